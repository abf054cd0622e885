"""Main menu: the sunny background, the three big game buttons, Maru waving, the settings
button."""

from svgkit import (Picture, Random, circle, ellipse, group, num, outline_of, path, polar, rect,
                    translate)
from pictures.characters import arm, body, cheeks, eye, hat, mouth, sparkle
from pictures.parts import (LEAF, SUN, TOMATO, WHITE, icon_gear,
                            round_button)

W, H = 1560, 720


def _cloud(x, y, s, opacity=1.0):
    return group(*(circle(x + dx * s, y + dy * s, r * s, fill="#ffffff")
                   for dx, dy, r in ((-50, 10, 30), (-15, -12, 42), (28, 0, 34), (60, 14, 24))),
                 rect(x - 78 * s, y + 10 * s, 156 * s, 30 * s, rx=15 * s, fill="#ffffff"),
                 opacity=opacity)


def _shop(svg, x, y):
    """A little pizza shop on the hill: striped awning, round window, a pizza sign."""
    wall = "#fff1dc"
    awning = []
    for i in range(6):
        colour = TOMATO if i % 2 == 0 else "#ffffff"
        awning.append(path(f"M{x + i * 30},{y + 40} L{x + (i + 1) * 30},{y + 40}"
                           f" L{x + (i + 1) * 30},{y + 66} Q{x + i * 30 + 15},{y + 80} {x + i * 30},{y + 66} Z",
                           fill=colour))
    return group(
        rect(x + 6, y + 50, 168, 130, rx=10, fill=wall, stroke="#d9b68c", stroke_width=5),
        path(f"M{x - 10},{y + 44} L{x + 90},{y - 20} L{x + 190},{y + 44} Z", fill="#e8664f",
             stroke=outline_of("#e8664f"), stroke_width=5, stroke_linejoin="round"),
        *awning,
        rect(x, y + 36, 180, 8, rx=4, fill=outline_of(TOMATO)),
        rect(x + 30, y + 104, 44, 76, rx=20, fill="#c8874a", stroke=outline_of("#c8874a"),
             stroke_width=4),
        circle(x + 128, y + 126, 26, fill="#bfe8ff", stroke="#d9b68c", stroke_width=5),
        circle(x + 90, y + 2, 22, fill="#f2c16f", stroke=outline_of("#f2c16f"), stroke_width=4),
        circle(x + 90, y + 2, 15, fill="#f0543c"),
        *(circle(*polar(x + 90, y + 2, 8, a), 3.5, fill="#ffe27a") for a in (0, 120, 240)),
        filter=svg.shadow(dy=4, blur=3, opacity=0.2))


def _tree(x, y, s):
    return group(rect(x - 8 * s, y - 20 * s, 16 * s, 50 * s, rx=6 * s, fill="#b07a4a"),
                 circle(x, y - 40 * s, 36 * s, fill="#5cc25a"),
                 circle(x - 22 * s, y - 24 * s, 24 * s, fill="#4fb34f"),
                 circle(x + 22 * s, y - 26 * s, 24 * s, fill="#66c964"),
                 circle(x - 10 * s, y - 54 * s, 10 * s, fill="#8be07e", opacity=0.8))


def bg_main(svg):
    svg.add(rect(0, 0, W, H, fill=svg.linear([(0, "#7fcfff"), (0.7, "#c8ecff"), (1, "#e8f7ff")])))
    sun_glow = svg.radial([(0, "#fff8c8"), (0.4, "#fff0a0", 0.7), (1, "#fff0a0", 0)])
    svg.add(circle(160, 110, 170, fill=sun_glow), circle(160, 110, 60, fill="#ffe14d"),
            circle(160, 110, 46, fill="#fff07a"))
    for i in range(12):
        x1, y1 = polar(160, 110, 78, i * 30)
        x2, y2 = polar(160, 110, 104, i * 30)
        svg.add(path(f"M{num(x1)},{num(y1)} L{num(x2)},{num(y2)}", stroke="#ffe14d",
                     stroke_width=10, stroke_linecap="round", opacity=0.8))
    svg.add(_cloud(520, 110, 1.1), _cloud(1000, 70, 0.8, 0.9), _cloud(1360, 150, 1.0),
            _cloud(780, 210, 0.6, 0.8))
    # Rolling hills, far to near.
    svg.add(path(f"M0,470 Q260,380 560,440 Q860,500 1100,420 Q1340,350 {W},420 L{W},{H} L0,{H} Z",
                 fill="#a6e38f"),
            _shop(svg, 1220, 250),
            _tree(1150, 440, 1.0), _tree(1450, 430, 0.8), _tree(90, 470, 0.9),
            path(f"M0,560 Q300,470 700,540 Q1100,610 {W},510 L{W},{H} L0,{H} Z", fill="#7fd46a"),
            path(f"M0,650 Q400,590 800,640 Q1200,690 {W},620 L{W},{H} L0,{H} Z", fill="#66c457"))
    rng = Random(91)
    for _ in range(40):
        x, y = rng.uniform(10, W - 10), rng.uniform(580, H - 10)
        colour = rng.choice(["#ffffff", "#ffe14d", "#ff8fb0", "#ffb347"])
        svg.add(group(*(circle(*polar(x, y, 6, a), 5, fill=colour) for a in range(0, 360, 72)),
                      circle(x, y, 4, fill="#ffb42e" if colour == "#ffffff" else "#ffffff")))


def _pizza_icon():
    """A whole pizza in a -1..1 box, in colour."""
    crust, sauce = "#f2b45c", "#f0543c"
    toppings = []
    for a, d in ((20, 0.45), (140, 0.5), (260, 0.45), (80, 0.15), (200, 0.2)):
        x, y = polar(0, 0, d, a)
        toppings.append(circle(x, y, 0.15, fill="#c23a2e", stroke="#8a241a", stroke_width=0.04))
    cheese = [ellipse(*polar(0, 0, d, a), 0.12, 0.07, fill="#ffe27a")
              for a, d in ((60, 0.55), (180, 0.6), (300, 0.55), (320, 0.2), (120, 0.3))]
    leaves = [translate(*polar(0, 0, d, a), ellipse(0, 0, 0.1, 0.05, fill=LEAF), rotate=a)
              for a, d in ((0, 0.25), (230, 0.62), (100, 0.6))]
    return group(circle(0, 0, 0.98, fill=crust, stroke="#b8702c", stroke_width=0.07),
                 circle(0, 0, 0.8, fill=sauce),
                 *cheese, *toppings, *leaves,
                 path("M-0.6,-0.62 Q0,-1.0 0.6,-0.62", fill="none", stroke="#ffffff",
                      stroke_width=0.07, stroke_linecap="round", opacity=0.6))


def btn_pizza(svg):
    round_button(svg, 320, SUN, _pizza_icon(), icon_scale=0.82)


def _sneaker_icon():
    shoe = "#ff5d5d"
    return group(
        *(path(f"M{x0},{y} L{x1},{y}", stroke=WHITE, stroke_width=0.11, stroke_linecap="round")
          for x0, x1, y in ((-1.0, -0.62, -0.2), (-0.92, -0.5, 0.08), (-1.05, -0.6, 0.36))),
        path("M-0.42,-0.42 Q-0.34,-0.62 -0.1,-0.56 L0.12,-0.3 Q0.5,-0.2 0.78,0.02 Q0.98,0.18 0.9,0.32"
             " L-0.46,0.32 Q-0.56,0.0 -0.42,-0.42 Z", fill=shoe, stroke=outline_of(shoe),
             stroke_width=0.07, stroke_linejoin="round"),
        path("M-0.5,0.3 L0.92,0.3 Q0.94,0.5 0.78,0.52 L-0.44,0.52 Q-0.56,0.5 -0.5,0.3 Z",
             fill=WHITE, stroke="#c9b8a8", stroke_width=0.06, stroke_linejoin="round"),
        path("M-0.12,-0.36 L0.06,-0.46 M0.0,-0.24 L0.18,-0.34 M0.12,-0.12 L0.3,-0.22",
             stroke=WHITE, stroke_width=0.07, stroke_linecap="round"),
        circle(0.5, 0.05, 0.08, fill=SUN))


def _sliced_pizza_icon():
    """A pizza cut into eight equal slices, one slice pulled out toward the lower right, in a
    -1..1 box: the slicing puzzle."""
    crust, sauce = "#f2b45c", "#f0543c"

    def sector(r, a0, a1, dx, dy, **attrs):
        x0, y0 = polar(dx, dy, r, a0)
        x1, y1 = polar(dx, dy, r, a1)
        return path(f"M{num(dx)},{num(dy)} L{num(x0)},{num(y0)} A{num(r)},{num(r)} 0 0 1 "
                    f"{num(x1)},{num(y1)} Z", **attrs)

    pieces = []
    for k in range(8):
        a0, a1 = 45 * k - 22.5, 45 * k + 22.5
        dx, dy = polar(0, 0, 0.28, 45 * k) if k == 1 else (0.0, 0.0)
        x, y = polar(dx, dy, 0.5, 45 * k)
        cx, cy = polar(dx, dy, 0.3, 45 * k + 12)
        piece = group(
            sector(0.98, a0, a1, dx, dy, fill=crust, stroke="#b8702c", stroke_width=0.05,
                   stroke_linejoin="round"),
            sector(0.8, a0 + 2, a1 - 2, dx, dy, fill=sauce),
            ellipse(cx, cy, 0.1, 0.06, fill="#ffe27a"),
            circle(x, y, 0.13, fill="#c23a2e", stroke="#8a241a", stroke_width=0.04),
            translate(*polar(dx, dy, 0.68, 45 * k - 12), ellipse(0, 0, 0.08, 0.04, fill=LEAF),
                      rotate=45 * k))
        pieces.append(piece)
    return group(*pieces[:1], *pieces[2:], pieces[1])


def btn_slice(svg):
    round_button(svg, 320, "#ff8a5c", _sliced_pizza_icon(), icon_scale=0.74)


def btn_run(svg):
    round_button(svg, 320, "#4fc46a", _sneaker_icon(), icon_scale=0.8)


def btn_info(svg):
    round_button(svg, 120, "#7fa8d0", icon_gear())


def character(svg, eyes="open"):
    cx, cy, r = 180, 262, 122
    face = [eye(eyes, cx - 42, 238), eye(eyes, cx + 42, 238), cheeks(cx, 276, 70),
            mouth("grin", cx, 280)]
    wave_lines = group(*(path(d, fill="none", stroke="#ffffff", stroke_width=6,
                              stroke_linecap="round")
                         for d in ("M326,96 Q340,110 338,130", "M344,84 Q362,106 358,134")),
                       opacity=0.9)
    figure = group(body(svg, cx, cy, r), hat(cx, 18, 160), *face,
                   arm(292, 236, -62, length=70, thickness=30), arm(74, 300, 150),
                   filter=svg.shadow(dy=6, blur=5, opacity=0.22))
    svg.add(ellipse(cx, cy + r + 26, 124, 14, fill="#3a5a2a", opacity=0.18), figure, wave_lines,
            sparkle(40, 140, 16), sparkle(330, 340, 12))


PICTURES = [
    Picture("images/main/bg_main", W, H, bg_main),
    Picture("images/main/btn_pizza", 320, 320, btn_pizza),
    Picture("images/main/btn_run", 320, 320, btn_run),
    Picture("images/main/btn_slice", 320, 320, btn_slice),
    Picture("images/main/character", 360, 420, character),
    # The same Maru with his eyes shut, shown for a moment when he blinks.
    Picture("images/main/character_blink", 360, 420, lambda svg: character(svg, eyes="closed")),
    Picture("images/main/btn_info", 120, 120, btn_info),
]
