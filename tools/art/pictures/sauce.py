"""Sauce step: six sauce buttons (a bowl of the sauce with its ingredient beside it) and the
selection highlight."""

from svgkit import (Picture, circle, ellipse, group, num, outline_of, path, polar, rect, shade,
                    translate)
from pictures.parts import LEAF, SAUCE_COLOURS, gloss, plate

S = 180


def _sauce_bowl(svg, colour):
    """A small white bowl, seen from a little above, brimming with sauce."""
    body = svg.linear([(0, "#ffffff"), (1, "#e9e2da")])
    sauce = svg.radial([(0, shade(colour, 0.35)), (0.7, colour), (1, shade(colour, -0.15))],
                       cy=0.4)
    return group(
        path("M30,104 Q34,152 90,154 Q146,152 150,104 Z", fill=body, stroke="#b9aa9a",
             stroke_width=6, stroke_linejoin="round"),
        ellipse(90, 104, 62, 22, fill="#ffffff", stroke="#b9aa9a", stroke_width=6),
        ellipse(90, 104, 52, 16, fill=sauce),
        path("M64,100 Q80,92 100,96", fill="none", stroke="#ffffff", stroke_width=5,
             stroke_linecap="round", opacity=0.7),
        gloss(52, 130, 5, 10, opacity=0.9, rotate=-20))


def _tomato():
    red = "#f24a3a"
    leaves = group(*(ellipse(*polar(0, -30, 10, a), 11, 4.5, fill=LEAF,
                             transform=f"rotate({a} {num(polar(0, -30, 10, a)[0])}"
                                       f" {num(polar(0, -30, 10, a)[1])})")
                     for a in (-90, -18, 54, 126, 198)))
    return group(circle(0, 0, 30, fill=red, stroke=outline_of(red), stroke_width=5),
                 leaves, circle(0, -30, 4, fill="#3d9a3d"), gloss(-12, -10, 8, 5, rotate=-30))


def _basil():
    leaf = "#45b24a"
    def one(rot):
        return group(path("M0,0 Q-20,-22 0,-52 Q20,-22 0,0 Z", fill=leaf,
                          stroke=outline_of(leaf), stroke_width=4, stroke_linejoin="round"),
                     path("M0,-4 L0,-44", stroke="#9be07e", stroke_width=3,
                          stroke_linecap="round"),
                     transform=f"rotate({rot})")
    return translate(0, 24, one(-32), one(28), one(0))


def _strawberry():
    red = "#f2445e"
    body = path("M0,30 Q-30,6 -28,-10 Q-26,-26 -10,-26 Q0,-20 0,-20 Q0,-20 10,-26"
                " Q26,-26 28,-10 Q30,6 0,30 Z", fill=red, stroke=outline_of(red), stroke_width=5,
                stroke_linejoin="round")
    seeds = [ellipse(x, y, 2, 3, fill="#ffe36b") for x, y in
             ((-14, -8), (0, -6), (14, -8), (-8, 6), (8, 6), (0, 18), (-18, 4), (18, 4))]
    top = path("M-16,-24 L-6,-20 L0,-32 L6,-20 L16,-24 L8,-14 L-8,-14 Z", fill=LEAF,
               stroke=outline_of(LEAF), stroke_width=3, stroke_linejoin="round")
    return group(body, *seeds, top, gloss(-14, -12, 6, 4, rotate=-30))


def _lemon():
    yellow = "#ffd93b"
    segments = []
    for i in range(8):
        a0, a1 = i * 45 + 4, (i + 1) * 45 - 4
        p0, p1 = polar(0, 0, 22, a0), polar(0, 0, 22, a1)
        segments.append(path(f"M{num(polar(0, 0, 4, (a0 + a1) / 2)[0])},"
                             f"{num(polar(0, 0, 4, (a0 + a1) / 2)[1])}"
                             f" L{num(p0[0])},{num(p0[1])} A22,22 0 0,1 {num(p1[0])},{num(p1[1])} Z",
                             fill="#fff3a6"))
    return group(circle(0, 0, 32, fill=yellow, stroke=outline_of(yellow), stroke_width=5),
                 circle(0, 0, 26, fill="#fffbe0"), *segments)


def _chocolate():
    brown = "#8a4a26"
    squares = [rect(-24 + col * 25, -30 + row * 22, 21, 18, rx=4, fill=shade(brown, 0.12))
               for row in range(3) for col in range(2)]
    return group(rect(-30, -36, 56, 72, rx=9, fill=brown, stroke=outline_of(brown),
                      stroke_width=5),
                 *squares, rect(-22, -28, 6, 14, rx=3, fill="#ffffff", opacity=0.35),
                 transform="rotate(14)")


def _chili():
    red = "#e8323c"
    return group(path("M-22,-18 Q-30,20 10,34 Q30,38 28,30 Q0,18 2,-14 Q-6,-28 -22,-18 Z",
                      fill=red, stroke=outline_of(red), stroke_width=5, stroke_linejoin="round"),
                 path("M-10,-20 Q-10,-34 4,-38", fill="none", stroke="#3d9a3d", stroke_width=7,
                      stroke_linecap="round"),
                 path("M-20,-16 Q-4,-26 4,-14 Q-8,-8 -20,-16 Z", fill=LEAF,
                      stroke=outline_of(LEAF), stroke_width=3),
                 path("M-16,0 Q-14,14 -2,22", fill="none", stroke="#ffffff", stroke_width=4,
                      stroke_linecap="round", opacity=0.6))


BESIDE = [_tomato, _basil, _strawberry, _lemon, _chocolate, _chili]


def sauce_button(index):
    def draw(svg):
        plate(svg, S)
        colour = SAUCE_COLOURS[index]
        svg.add(group(_sauce_bowl(svg, colour),
                      translate(120, 64, BESIDE[index](), scale=0.85),
                      filter=svg.shadow(dy=3, blur=2, opacity=0.22)))
    return draw


def sauce_select(svg):
    glow = svg.radial([(0, "#fff3a0", 0), (0.72, "#fff3a0", 0), (0.82, "#ffe14d", 0.95),
                       (0.9, "#ffd23f", 0.8), (1, "#ffd23f", 0)])
    svg.add(circle(100, 100, 100, fill=glow),
            circle(100, 100, 86, fill="none", stroke="#ffffff", stroke_width=6, opacity=0.9))


PICTURES = (
    [Picture(f"images/kitchen/sauce/sauce_{i}", S, S, sauce_button(i)) for i in range(6)]
    + [Picture("images/kitchen/sauce/sauce_select", 200, 200, sauce_select)]
)
