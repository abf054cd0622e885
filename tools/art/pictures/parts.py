"""Pieces shared by many pictures: round buttons, gloss, white icons, the warm palette."""

from svgkit import (circle, ellipse, group, num, outline_of, path, polar, polygon, rect,
                    shade, translate)

# The kitchen palette: warm, bright, friendly.
TOMATO = "#f0543c"
ORANGE = "#ff9a2e"
SUN = "#ffd23f"
CREAM = "#fff4dc"
LEAF = "#5cc25a"
SKY = "#59b8f0"
BERRY = "#ef5b8f"
GRAPE = "#9b6ad8"
WOOD = "#c8874a"
DOUGH = "#f7dca0"
INK = "#5a3416"  # the darkest brown used for faces and fine lines

# The six sauces (the brush colours of the game) and the four jellybean colours.
SAUCE_COLOURS = ["#ff5d2b", "#c2ea53", "#ff98c6", "#ffe064", "#b45d29", "#de3945"]
JELLY_COLOURS = ["#f2202b", "#ffc217", "#4cc420", "#c330e2"]


def gloss(cx, cy, rx, ry, opacity=0.45, rotate=0.0):
    """A soft white shine, the sign of a smooth round surface."""
    shine = ellipse(0, 0, rx, ry, fill="#ffffff", opacity=opacity)
    return translate(cx, cy, shine, rotate=rotate)


def round_button(svg, size, colour, icon, radius_ratio=0.43, icon_scale=0.62):
    """A round glossy button filling a square of `size`, with `icon` (SVG text drawn in a
    unit box of -1..1 around the centre, scaled to the button) on top."""
    c = size / 2
    r = size * radius_ratio
    base = svg.radial([(0, shade(colour, 0.35)), (0.7, colour), (1, shade(colour, -0.12))],
                      cx=0.45, cy=0.3, r=0.75)
    drop = svg.shadow(dy=size * 0.035, blur=size * 0.025, opacity=0.3)
    icon_shadow = svg.shadow(dy=size * 0.018, blur=size * 0.01, opacity=0.35,
                             colour=shade(colour, -0.5))
    svg.add(
        group(circle(c, c - size * 0.01, r, fill=base, stroke=outline_of(colour),
                     stroke_width=size * 0.04), filter=drop),
        circle(c, c - size * 0.01, r * 0.86, fill="none", stroke=shade(colour, 0.35),
               stroke_width=size * 0.015, opacity=0.7),
        gloss(c - r * 0.25, c - r * 0.55, r * 0.5, r * 0.22, opacity=0.4, rotate=-18),
        group(translate(c, c - size * 0.01, icon, scale=r * icon_scale), filter=icon_shadow),
    )


# White icons in a -1..1 box --------------------------------------------------------------

WHITE = "#ffffff"


def icon_check():
    return path("M-0.62,0.02 L-0.18,0.46 L0.66,-0.42", fill="none", stroke=WHITE,
                stroke_width=0.3, stroke_linecap="round", stroke_linejoin="round")


def icon_house():
    roof = path("M-0.8,-0.02 L0,-0.74 L0.8,-0.02", fill="none", stroke=WHITE,
                stroke_width=0.22, stroke_linecap="round", stroke_linejoin="round")
    body = path("M-0.52,-0.12 L-0.52,0.62 Q-0.52,0.72 -0.42,0.72 L-0.14,0.72 L-0.14,0.3"
                " Q-0.14,0.18 0,0.18 Q0.14,0.18 0.14,0.3 L0.14,0.72 L0.42,0.72"
                " Q0.52,0.72 0.52,0.62 L0.52,-0.12 L0,-0.56 Z", fill=WHITE)
    return group(body, roof)


def icon_curl_arrow(direction):
    """Undo (direction -1, curling back to the left) or redo (+1)."""
    s = -direction
    arc = path(f"M{num(0.55 * s)},0.5 Q{num(0.75 * s)},-0.25 {num(0.05 * s)},-0.3 "
               f"L{num(-0.3 * s)},-0.3", fill="none", stroke=WHITE, stroke_width=0.24,
               stroke_linecap="round", stroke_linejoin="round")
    head = polygon([(-0.72 * s, -0.3), (-0.22 * s, -0.72), (-0.22 * s, 0.12)], fill=WHITE,
                   stroke=WHITE, stroke_width=0.12, stroke_linejoin="round")
    return group(arc, head)


def icon_arrow(degrees):
    """A fat arrow pointing right, turned by `degrees` (clockwise, SVG style)."""
    shape = path("M-0.62,-0.2 L0.05,-0.2 L0.05,-0.56 L0.7,0 L0.05,0.56 L0.05,0.2 L-0.62,0.2 Z",
                 fill=WHITE, stroke=WHITE, stroke_width=0.16, stroke_linejoin="round")
    return group(shape, transform=f"rotate({num(degrees)})")


def icon_cross():
    return path("M-0.5,-0.5 L0.5,0.5 M0.5,-0.5 L-0.5,0.5", stroke=WHITE, stroke_width=0.3,
                stroke_linecap="round")


def icon_gear():
    teeth = []
    for i in range(8):
        x, y = polar(0, 0, 0.62, i * 45)
        teeth.append(translate(x, y, rect(-0.16, -0.14, 0.32, 0.28, rx=0.07, fill=WHITE),
                               rotate=i * 45))
    return group(*teeth, circle(0, 0, 0.56, fill=WHITE),
                 circle(0, 0, 0.22, fill="#8aa4b8"))


def icon_flame(colour=WHITE):
    return path("M0,-0.6 C0.35,-0.2 0.45,0.05 0.4,0.25 C0.35,0.5 0.15,0.6 0,0.6 "
                "C-0.2,0.6 -0.4,0.45 -0.4,0.2 C-0.4,0.0 -0.25,-0.1 -0.2,-0.3 "
                "C-0.05,-0.15 0.02,-0.3 0,-0.6 Z", fill=colour)


def icon_snowflake(colour=WHITE):
    arms = []
    for i in range(6):
        arms.append(group(path("M0,0 L0,-0.6 M0,-0.38 L-0.16,-0.52 M0,-0.38 L0.16,-0.52",
                               fill="none", stroke=colour, stroke_width=0.11,
                               stroke_linecap="round"), transform=f"rotate({i * 60})"))
    return group(*arms)


def soft_outline(colour):
    """Stroke attributes for a thick, warm outline that matches `colour`."""
    return {"stroke": outline_of(colour), "stroke_linejoin": "round", "stroke_linecap": "round"}


def plate(svg, size, rim="#ffc98a"):
    """A round cream plate filling a square of `size`: the backdrop of the kitchen's picture
    buttons, so every button reads as one big round thing to press."""
    c = size / 2
    r = size * 0.45
    face = svg.radial([(0, "#fffdf6"), (0.75, "#fff3dc"), (1, "#ffe6c0")], cy=0.42)
    svg.add(group(circle(c, c - size * 0.01, r, fill=face, stroke=rim, stroke_width=size * 0.045),
                  filter=svg.shadow(dy=size * 0.03, blur=size * 0.022, opacity=0.26)),
            circle(c, c - size * 0.01, r * 0.84, fill="none", stroke="#ffffff",
                   stroke_width=size * 0.018, opacity=0.9))
