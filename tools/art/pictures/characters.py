"""Maru, the game's round little chef: body, hat, faces, arms and the pizza slice it holds.

Every face is built from the same parts, so the nine reactions and the main-menu picture
are clearly one character."""

from svgkit import (circle, ellipse, group, num, outline_of, path, rect, rounded_star_path,
                    shade, translate)
from pictures.parts import INK, SUN, TOMATO, gloss

SKIN = "#ffd3a1"
SKIN_LINE = "#c9875a"
CHEEK = "#ff8fa3"
MOUTH = "#a83a3a"
TONGUE = "#ff8a9a"


def _stroke(width=7, colour=INK):
    return {"fill": "none", "stroke": colour, "stroke_width": width, "stroke_linecap": "round",
            "stroke_linejoin": "round"}


# Eyes (drawn around an eye centre) -------------------------------------------------------


def eye(style, x, y, mirror=1):
    if style == "open":
        return group(ellipse(x, y, 13, 17, fill=INK), circle(x - 4, y - 6, 5, fill="#ffffff"),
                     circle(x + 4, y + 6, 2.5, fill="#ffffff"))
    if style == "small":
        return group(ellipse(x, y + 2, 9, 11, fill=INK), circle(x - 3, y - 2, 3.5, fill="#ffffff"))
    if style == "happy":
        return path(f"M{x - 14},{y + 6} Q{x},{y - 16} {x + 14},{y + 6}", **_stroke())
    if style == "closed":
        return path(f"M{x - 14},{y - 2} Q{x},{y + 12} {x + 14},{y - 2}", **_stroke())
    if style == "squint":
        return path(f"M{x - 12 * mirror},{y - 11} L{x + 11 * mirror},{y} L{x - 12 * mirror},{y + 11}",
                    **_stroke())
    if style == "heart":
        return path(f"M{x},{y + 14} C{x - 24},{y} {x - 16},{y - 18} {x},{y - 8}"
                    f" C{x + 16},{y - 18} {x + 24},{y} {x},{y + 14} Z", fill="#ff4f7a",
                    stroke="#c92f56", stroke_width=3, stroke_linejoin="round")
    if style == "sad":
        return group(ellipse(x, y + 3, 11, 14, fill=INK), circle(x - 3, y - 2, 4.5, fill="#ffffff"),
                     path(f"M{x - 16 * mirror},{y - 17} L{x + 10 * mirror},{y - 27}", **_stroke(6)))
    raise ValueError(f"unknown eye style {style}")


def mouth(style, x, y):
    if style == "grin":
        return group(path(f"M{x - 30},{y - 4} Q{x},{y + 44} {x + 30},{y - 4} Z", fill=MOUTH,
                          stroke=INK, stroke_width=5, stroke_linejoin="round"),
                     path(f"M{x - 14},{y + 20} Q{x},{y + 8} {x + 14},{y + 20} Q{x},{y + 30}"
                          f" {x - 14},{y + 20} Z", fill=TONGUE))
    if style == "smile":
        return path(f"M{x - 22},{y} Q{x},{y + 22} {x + 22},{y}", **_stroke())
    if style == "lick":
        return group(path(f"M{x - 22},{y} Q{x},{y + 22} {x + 22},{y}", **_stroke()),
                     path(f"M{x + 6},{y + 9} Q{x + 14},{y + 26} {x + 24},{y + 14} Q{x + 22},{y + 6}"
                          f" {x + 16},{y + 6} Z", fill=TONGUE, stroke=INK, stroke_width=4,
                          stroke_linejoin="round"))
    if style == "pucker":
        return path(f"M{x - 16},{y + 6} Q{x - 8},{y - 4} {x},{y + 6} Q{x + 8},{y + 16}"
                    f" {x + 16},{y + 6}", **_stroke(6))
    if style == "shout":
        return group(ellipse(x, y + 12, 24, 22, fill=MOUTH, stroke=INK, stroke_width=5),
                     ellipse(x, y + 24, 13, 8, fill=TONGUE))
    if style == "frown":
        return path(f"M{x - 18},{y + 12} Q{x},{y - 4} {x + 18},{y + 12}", **_stroke())
    if style == "cough":
        return ellipse(x, y + 8, 11, 13, fill=MOUTH, stroke=INK, stroke_width=5)
    if style == "hmm":
        return path(f"M{x - 18},{y + 6} Q{x - 9},{y} {x},{y + 6} Q{x + 9},{y + 12} {x + 18},{y + 4}",
                    **_stroke(6))
    raise ValueError(f"unknown mouth style {style}")


# Body, hat, arms -----------------------------------------------------------------------------


def body(svg, cx, cy, r):
    skin = svg.radial([(0, shade(SKIN, 0.45)), (0.7, SKIN), (1, shade(SKIN, -0.08))],
                      cx=0.42, cy=0.35, r=0.7)
    scarf = TOMATO
    feet = group(ellipse(cx - r * 0.42, cy + r * 0.95, r * 0.3, r * 0.16, fill=shade(SKIN, -0.1),
                         stroke=SKIN_LINE, stroke_width=6),
                 ellipse(cx + r * 0.42, cy + r * 0.95, r * 0.3, r * 0.16, fill=shade(SKIN, -0.1),
                         stroke=SKIN_LINE, stroke_width=6))
    return group(
        feet,
        circle(cx, cy, r, fill=skin, stroke=SKIN_LINE, stroke_width=7),
        # Red chef's neckerchief: a band across the lower body with a knot.
        path(f"M{num(cx - r * 0.78)},{num(cy + r * 0.55)} Q{num(cx)},{num(cy + r * 0.78)}"
             f" {num(cx + r * 0.78)},{num(cy + r * 0.55)} L{num(cx + r * 0.66)},{num(cy + r * 0.72)}"
             f" Q{num(cx)},{num(cy + r * 0.95)} {num(cx - r * 0.66)},{num(cy + r * 0.72)} Z",
             fill=scarf, stroke=outline_of(scarf), stroke_width=5, stroke_linejoin="round"),
        path(f"M{num(cx + r * 0.1)},{num(cy + r * 0.74)} l{num(r * 0.16)},{num(r * 0.3)}"
             f" l{num(r * 0.14)},{num(-r * 0.12)} Z", fill=scarf, stroke=outline_of(scarf),
             stroke_width=5, stroke_linejoin="round"),
        gloss(cx - r * 0.45, cy - r * 0.5, r * 0.2, r * 0.1, opacity=0.5, rotate=-35))


def hat(cx, top, width):
    """A puffy white chef's hat whose band sits at `top` + 0.9 * width."""
    w = width
    puffs = group(*(circle(cx + dx * w, top + dy * w, rr * w, fill="#ffffff", stroke="#c9b8a8",
                           stroke_width=6)
                    for dx, dy, rr in ((-0.3, 0.42, 0.26), (0.3, 0.42, 0.26), (0, 0.3, 0.32))))
    band = rect(cx - w * 0.42, top + w * 0.56, w * 0.84, w * 0.34, rx=w * 0.08, fill="#ffffff",
                stroke="#c9b8a8", stroke_width=6)
    pleats = path(f"M{num(cx - w * 0.18)},{num(top + w * 0.62)} L{num(cx - w * 0.18)},{num(top + w * 0.84)}"
                  f" M{num(cx + w * 0.18)},{num(top + w * 0.62)} L{num(cx + w * 0.18)},{num(top + w * 0.84)}",
                  stroke="#e4d8cc", stroke_width=5, stroke_linecap="round")
    cover = rect(cx - w * 0.38, top + w * 0.45, w * 0.76, w * 0.2, fill="#ffffff")
    return group(puffs, cover, band, pleats,
                 gloss(cx - w * 0.1, top + w * 0.12, w * 0.12, w * 0.05, opacity=0.9, rotate=-20))


def arm(x, y, angle, length=58, thickness=26):
    return translate(x, y, ellipse(length / 2 - 6, 0, length / 2, thickness / 2, fill=SKIN,
                                   stroke=SKIN_LINE, stroke_width=6), rotate=angle)


def cheeks(cx, cy, spread, colour=CHEEK, size=1.0):
    return group(ellipse(cx - spread, cy, 16 * size, 10 * size, fill=colour, opacity=0.75),
                 ellipse(cx + spread, cy, 16 * size, 10 * size, fill=colour, opacity=0.75))


# The slice ---------------------------------------------------------------------------------


def slice_of_pizza(svg, sauce, kind="good"):
    """A slice pointing down, crust on top, around (0, 0), about 110 x 130.

    kind: "good" (baked, sauce and cheese), "plain" (baked, no sauce), "raw" (pale and
    floppy), "burnt" (dark)."""
    if kind == "raw":
        dough, crust = "#fbeccb", "#f6dfae"
        shape = "M-52,-44 Q0,-40 52,-44 Q34,10 8,52 Q0,70 -8,60 Q-30,12 -52,-44 Z"
    else:
        dough = {"burnt": "#6a4530"}.get(kind, "#f4c878")
        crust = {"burnt": "#4a2c1e"}.get(kind, "#e29a48")
        shape = "M-54,-44 L54,-44 L4,62 Q0,68 -4,62 Z"
    parts = [path(shape, fill=dough, stroke=outline_of(crust), stroke_width=6,
                  stroke_linejoin="round")]
    if kind == "good":
        parts.append(path("M-42,-36 L42,-36 L3,48 Q0,52 -3,48 Z", fill=sauce))
        parts += [ellipse(x, y, rx, ry, fill="#ffe27a", opacity=0.95) for x, y, rx, ry in
                  ((-20, -20, 11, 7), (12, -8, 10, 6), (-4, 14, 8, 5), (24, -28, 8, 5))]
    if kind == "burnt":
        parts += [ellipse(x, y, 10, 6, fill="#2e1a10", opacity=0.6) for x, y in
                  ((-20, -18), (14, -4), (-2, 20))]
    crust_fill = svg.linear([(0, shade(crust, 0.25)), (1, crust)])
    parts.append(path("M-60,-44 Q0,-76 60,-44 Q62,-30 52,-28 Q0,-46 -52,-28 Q-62,-30 -60,-44 Z",
                      fill=crust_fill, stroke=outline_of(crust), stroke_width=6,
                      stroke_linejoin="round"))
    if kind != "burnt":
        parts.append(path("M-36,-50 Q0,-64 30,-54", **_stroke(5, "#ffffff"), opacity=0.6))
    return group(*parts)


# Little extras around the character --------------------------------------------------------


def sparkle(x, y, size, colour=SUN):
    return path(rounded_star_path(x, y, size, size * 0.42, 4, start=-90), fill=colour,
                stroke=outline_of(colour), stroke_width=3, stroke_linejoin="round")


def heart(x, y, size, colour="#ff6b8f"):
    s = size
    return path(f"M{x},{num(y + s)} C{num(x - s * 1.6)},{num(y)} {num(x - s)},{num(y - s * 1.2)}"
                f" {x},{num(y - s * 0.5)} C{num(x + s)},{num(y - s * 1.2)} {num(x + s * 1.6)},{num(y)}"
                f" {x},{num(y + s)} Z", fill=colour, stroke=outline_of(colour), stroke_width=3,
                stroke_linejoin="round")


def drop(x, y, size, colour="#7fd0ff"):
    s = size
    return path(f"M{x},{num(y - s)} Q{num(x + s * 0.8)},{num(y)} {num(x + s * 0.6)},{num(y + s * 0.5)}"
                f" Q{x},{num(y + s * 1.1)} {num(x - s * 0.6)},{num(y + s * 0.5)}"
                f" Q{num(x - s * 0.8)},{y} {x},{num(y - s)} Z", fill=colour,
                stroke=outline_of(colour), stroke_width=3, stroke_linejoin="round")


def leaf(x, y, size, angle, colour="#5cc25a"):
    return translate(x, y, path(f"M0,{num(size)} Q{num(-size * 0.8)},0 0,{num(-size)}"
                                f" Q{num(size * 0.8)},0 0,{num(size)} Z", fill=colour,
                                stroke=outline_of(colour), stroke_width=3),
                     rotate=angle)


def flame(x, y, size):
    s = size
    return group(path(f"M{x},{num(y - s)} C{num(x + s * 0.7)},{num(y - s * 0.2)} {num(x + s * 0.6)},{num(y + s * 0.6)}"
                      f" {x},{num(y + s * 0.8)} C{num(x - s * 0.6)},{num(y + s * 0.6)} {num(x - s * 0.7)},"
                      f"{num(y - s * 0.2)} {x},{num(y - s)} Z", fill="#ff7a2e",
                      stroke="#d9481c", stroke_width=3, stroke_linejoin="round"),
                 path(f"M{x},{num(y - s * 0.2)} C{num(x + s * 0.35)},{num(y + s * 0.2)} {num(x + s * 0.3)},"
                      f"{num(y + s * 0.6)} {x},{num(y + s * 0.65)} C{num(x - s * 0.3)},{num(y + s * 0.6)}"
                      f" {num(x - s * 0.35)},{num(y + s * 0.2)} {x},{num(y - s * 0.2)} Z",
                      fill="#ffe066"))


def smoke(x, y, size, opacity=0.85):
    s = size
    return group(*(circle(x + dx * s, y + dy * s, r * s, fill="#a9a4a0", opacity=opacity)
                   for dx, dy, r in ((-0.6, 0.1, 0.55), (0, -0.25, 0.7), (0.65, 0.05, 0.55),
                                     (0.1, 0.35, 0.6))),
                 circle(x - 0.2 * s, y - 0.45 * s, 0.25 * s, fill="#ffffff", opacity=0.5))


def question_mark(x, y, size, colour="#59b8f0"):
    s = size
    return group(path(f"M{num(x - s * 0.45)},{num(y - s * 0.45)} Q{num(x - s * 0.45)},{num(y - s)}"
                      f" {x},{num(y - s)} Q{num(x + s * 0.5)},{num(y - s)} {num(x + s * 0.5)},"
                      f"{num(y - s * 0.5)} Q{num(x + s * 0.5)},{num(y - s * 0.1)} {x},{num(y + s * 0.1)}"
                      f" L{x},{num(y + s * 0.35)}", **_stroke(s * 0.28, colour)),
                 circle(x, y + s * 0.78, s * 0.16, fill=colour))
