"""Mixing step: the bowl, what each ingredient looks like in it, the ingredient buttons,
the whisk and the bubble."""

from svgkit import (Picture, Random, circle, ellipse, group, num, outline_of, path, polar, rect,
                    shade, translate)
from pictures.parts import (GRAPE, BERRY, LEAF, SKY, SUN, TOMATO, gloss, icon_check, plate,
                            round_button)

INGREDIENTS = ["water", "flour", "oil", "salt", "sugar", "candy"]

BOWL_W, BOWL_H = 520, 400
CX, CY = 260, 150  # centre of the bowl's opening
RIM_RX, RIM_RY = 236, 72
IN_RX, IN_RY = 214, 58
BOWL = "#6cc3f2"


# The bowl --------------------------------------------------------------------------------


def bowl(svg):
    body_d = (f"M{CX - RIM_RX},{CY} C{CX - RIM_RX + 6},{CY + 150} {CX - 120},{CY + 200}"
              f" {CX},{CY + 205} C{CX + 120},{CY + 200} {CX + RIM_RX - 6},{CY + 150}"
              f" {CX + RIM_RX},{CY} Z")
    body = svg.linear([(0, shade(BOWL, 0.25)), (0.55, BOWL), (1, shade(BOWL, -0.2))],
                      x1=0, y1=0, x2=1, y2=0.4)
    foot = ellipse(CX, CY + 205, 96, 22, fill=shade(BOWL, -0.15), stroke=outline_of(BOWL),
                   stroke_width=7)
    dots = []
    for i, (dx, dy, r) in enumerate(((-150, 60, 14), (-80, 110, 12), (0, 128, 14), (80, 110, 12),
                                     (150, 60, 14), (-40, 70, 9), (40, 70, 9))):
        dots.append(circle(CX + dx, CY + dy, r, fill="#ffffff", opacity=0.55))
    interior = svg.linear([(0, shade(BOWL, -0.25)), (0.45, "#d8f0ff"), (1, "#f2faff")])
    svg.add(group(foot, path(body_d, fill=body, stroke=outline_of(BOWL), stroke_width=8,
                             stroke_linejoin="round"),
                  filter=svg.shadow(dy=10, blur=8, opacity=0.28)),
            *dots,
            gloss(CX - 160, CY + 70, 18, 50, opacity=0.45, rotate=20),
            ellipse(CX, CY, RIM_RX, RIM_RY, fill="#ffffff", stroke=outline_of(BOWL),
                    stroke_width=8),
            ellipse(CX, CY, IN_RX, IN_RY, fill=interior),
            ellipse(CX, CY, IN_RX, IN_RY, fill="none", stroke=shade(BOWL, -0.1), stroke_width=3,
                    opacity=0.6))


def _inside(svg, *content):
    """Clip bowl contents to the inside of the bowl, leaving room above the back rim for
    heaps, but never over the front rim."""
    clip = svg.clip(ellipse(CX, CY, IN_RX - 2, IN_RY - 2),
                    rect(CX - IN_RX + 20, 0, 2 * IN_RX - 40, CY))
    svg.add(group(*content, clip_path=clip))


def bowl_water(svg):
    water = svg.linear([(0, "#8fd6ff", 0.85), (1, "#4fb2f0", 0.85)])
    _inside(svg,
            ellipse(CX, CY + 12, IN_RX - 4, IN_RY - 10, fill=water),
            ellipse(CX - 40, CY + 6, 60, 10, fill="none", stroke="#ffffff", stroke_width=4,
                    opacity=0.8),
            ellipse(CX - 40, CY + 6, 100, 18, fill="none", stroke="#ffffff", stroke_width=3,
                    opacity=0.45),
            gloss(CX + 110, CY + 16, 26, 6, opacity=0.7))


def bowl_flour(svg):
    heap = path(f"M{CX - 150},{CY + 22} C{CX - 140},{CY - 30} {CX - 110},{CY - 62}"
                f" {CX - 70},{CY - 64} C{CX - 30},{CY - 62} {CX - 4},{CY - 30} {CX + 6},{CY + 22} Z",
                fill=svg.linear([(0, "#ffffff"), (1, "#efe6dc")]), stroke="#d8cabb",
                stroke_width=5, stroke_linejoin="round")
    rng = Random(3)
    dust = [circle(CX - 72 + rng.uniform(-90, 90), CY - 70 + rng.uniform(-40, 20),
                   rng.uniform(3, 7), fill="#ffffff", opacity=0.85) for _ in range(14)]
    _inside(svg, heap, gloss(CX - 100, CY - 30, 10, 22, opacity=0.9, rotate=25), *dust)


def bowl_oil(svg):
    gold = svg.radial([(0, "#fff3a0"), (0.6, "#ffd23f"), (1, "#e9a923")], cy=0.35)
    drops = []
    for dx, dy, rx, ry in ((70, 18, 56, 16), (136, 4, 30, 10), (40, -2, 20, 7)):
        drops.append(group(ellipse(CX + dx, CY + dy, rx, ry, fill=gold, stroke="#d4951c",
                                   stroke_width=3),
                           gloss(CX + dx - rx * 0.35, CY + dy - ry * 0.3, rx * 0.3, ry * 0.3,
                                 opacity=0.85)))
    _inside(svg, *drops)


def bowl_salt(svg):
    rng = Random(5)
    pile = path(f"M{CX + 20},{CY - 4} Q{CX + 56},{CY - 40} {CX + 92},{CY - 4} Z", fill="#ffffff",
                stroke="#c9d3da", stroke_width=4, stroke_linejoin="round")
    grains = []
    for _ in range(40):
        x, y = CX + 56 + rng.uniform(-70, 70), CY + 4 + rng.uniform(-10, 26)
        grains.append(rect(x, y, 6, 6, rx=1.5, fill="#ffffff", stroke="#b8c4cc", stroke_width=1.5,
                           transform=f"rotate({num(rng.uniform(0, 90))} {num(x + 3)} {num(y + 3)})"))
    _inside(svg, pile, *grains)


def _cube(x, y, s, tilt):
    top = path(f"M{x},{y} L{x + s * 0.5},{y - s * 0.28} L{x + s},{y} L{x + s * 0.5},{y + s * 0.28} Z",
               fill="#ffffff")
    left = path(f"M{x},{y} L{x + s * 0.5},{y + s * 0.28} L{x + s * 0.5},{y + s * 1.05} L{x},{y + s * 0.77} Z",
                fill="#eef3f8")
    right = path(f"M{x + s},{y} L{x + s * 0.5},{y + s * 0.28} L{x + s * 0.5},{y + s * 1.05}"
                 f" L{x + s},{y + s * 0.77} Z", fill="#d9e3ec")
    edge = path(f"M{x},{y} L{x + s * 0.5},{y - s * 0.28} L{x + s},{y} L{x + s},{y + s * 0.77}"
                f" L{x + s * 0.5},{y + s * 1.05} L{x},{y + s * 0.77} Z", fill="none",
                stroke="#a9b9c8", stroke_width=3, stroke_linejoin="round")
    sparkle_dots = group(circle(x + s * 0.3, y + s * 0.45, 2, fill="#ffffff"),
                         circle(x + s * 0.72, y + s * 0.6, 2, fill="#ffffff"))
    return group(top, left, right, edge, sparkle_dots,
                 transform=f"rotate({num(tilt)} {num(x + s / 2)} {num(y + s / 2)})")


def bowl_sugar(svg):
    _inside(svg, _cube(CX - 10, CY - 26, 40, -8), _cube(CX + 36, CY - 18, 40, 10),
            _cube(CX + 12, CY - 52, 38, 4))


def _candy_piece(x, y, r, colour, rotate):
    return group(circle(x, y, r, fill=colour, stroke=outline_of(colour), stroke_width=3),
                 path(f"M{num(x - r * 0.6)},{num(y)} Q{num(x)},{num(y - r * 0.9)} {num(x + r * 0.6)},{num(y)}",
                      fill="none", stroke="#ffffff", stroke_width=3, opacity=0.7,
                      stroke_linecap="round"),
                 transform=f"rotate({num(rotate)} {num(x)} {num(y)})")


def bowl_candy(svg):
    pieces = []
    for dx, dy, r, colour, rot in ((-150, 0, 14, TOMATO, 10), (-120, -18, 13, SUN, -30),
                                   (-96, 6, 14, LEAF, 40), (-130, 20, 12, SKY, 0),
                                   (-170, 18, 11, GRAPE, 70), (-100, -34, 12, BERRY, -60),
                                   (-140, -40, 11, "#ff9a2e", 20)):
        pieces.append(_candy_piece(CX + dx, CY + dy, r, colour, rot))
    _inside(svg, *pieces)


# Ingredient buttons ------------------------------------------------------------------------

S = 180
M = S / 2


def _jug(svg):
    glass = svg.linear([(0, "#ffffff", 0.95), (1, "#dff3ff", 0.95)], x1=0, y1=0, x2=1, y2=0)
    water = svg.linear([(0, "#8ad5ff"), (1, "#3ea6ec")])
    body = f"M58,50 L122,50 L128,136 Q128,148 116,148 L64,148 Q52,148 52,136 Z"
    return group(
        path("M122,64 Q150,66 148,96 Q146,122 124,124", fill="none", stroke="#9fc6dc",
             stroke_width=10, stroke_linecap="round"),
        path(body, fill=glass),
        path("M56,84 L124,84 L128,136 Q128,148 116,148 L64,148 Q52,148 52,136 Z", fill=water),
        path("M60,84 Q76,92 90,84 Q104,76 124,84", fill="none", stroke="#ffffff", stroke_width=4,
             opacity=0.7),
        path(body, fill="none", stroke="#7fb0cc", stroke_width=6, stroke_linejoin="round"),
        path("M52,50 L128,50 L120,38 L60,38 Z", fill="#ffffff", stroke="#7fb0cc", stroke_width=5,
             stroke_linejoin="round"),
        gloss(70, 110, 5, 22, opacity=0.8),
        circle(100, 118, 5, fill="#ffffff", opacity=0.7), circle(110, 102, 3, fill="#ffffff",
                                                                   opacity=0.7))


def _sack(svg):
    cloth = svg.linear([(0, "#fff8ea"), (1, "#efdcbd")])
    body = ("M56,64 Q40,96 44,130 Q48,152 90,152 Q132,152 136,130 Q140,96 124,64"
            " Q112,56 90,58 Q68,56 56,64 Z")
    top = "M62,64 Q56,40 70,30 Q80,40 90,28 Q100,40 110,30 Q124,40 118,64 Z"
    wheat = group(path("M90,136 L90,88", stroke="#d39a3c", stroke_width=4, stroke_linecap="round"),
                  *(ellipse(90 + sx * 8, 96 + i * 12, 7, 11, fill="#f2b84b",
                            transform=f"rotate({sx * 30} {90 + sx * 8} {96 + i * 12})")
                    for i in range(3) for sx in (-1, 1)),
                  ellipse(90, 86, 6, 10, fill="#f2b84b"))
    return group(path(top, fill=cloth, stroke="#c9a77a", stroke_width=5, stroke_linejoin="round"),
                 path(body, fill=cloth, stroke="#c9a77a", stroke_width=6, stroke_linejoin="round"),
                 rect(60, 58, 60, 12, rx=6, fill=TOMATO, stroke=outline_of(TOMATO), stroke_width=3),
                 wheat, circle(70, 40, 6, fill="#ffffff"), circle(80, 30, 4, fill="#ffffff"))


def _bottle(svg):
    gold = svg.linear([(0, "#ffe27a"), (0.5, "#ffc933"), (1, "#eea51c")], x1=0, y1=0, x2=1, y2=0)
    body = ("M78,40 L102,40 L102,62 Q124,76 124,100 L124,140 Q124,152 112,152 L68,152"
            " Q56,152 56,140 L56,100 Q56,76 78,62 Z")
    return group(path(body, fill=gold, stroke="#c98a1a", stroke_width=6, stroke_linejoin="round"),
                 rect(76, 22, 28, 22, rx=6, fill="#c98a4a", stroke=outline_of("#c98a4a"),
                      stroke_width=4),
                 rect(62, 100, 56, 34, rx=10, fill="#ffffff", stroke="#e7c27a", stroke_width=3),
                 path("M90,106 Q100,118 96,124 Q90,130 84,124 Q80,118 90,106 Z", fill="#ffc933",
                      stroke="#c98a1a", stroke_width=2.5),
                 gloss(68, 90, 5, 18, opacity=0.8))


def _shaker(svg):
    glass = svg.linear([(0, "#ffffff"), (1, "#e8f2f8")], x1=0, y1=0, x2=1, y2=0)
    cap = svg.linear([(0, "#e9eef2"), (0.5, "#ffffff"), (1, "#b8c4cc")], x1=0, y1=0, x2=1, y2=0)
    body = "M60,70 L120,70 L126,140 Q126,152 114,152 L66,152 Q54,152 54,140 Z"
    return group(path(body, fill=glass, stroke="#9fb3c0", stroke_width=6, stroke_linejoin="round"),
                 path("M58,100 L122,100 L126,140 Q126,152 114,152 L66,152 Q54,152 54,140 Z",
                      fill="#ffffff", stroke="#c9d6de", stroke_width=3),
                 *(circle(70 + (i * 13) % 46, 112 + (i * 7) % 30, 2.2, fill="#c9d6de")
                   for i in range(12)),
                 path("M60,70 Q60,34 90,34 Q120,34 120,70 Z", fill=cap, stroke="#8fa1ad",
                      stroke_width=6, stroke_linejoin="round"),
                 *(circle(78 + i * 12, 52 - (1 if i == 1 else 0) * 4, 3.5, fill="#7b8d99")
                   for i in range(3)),
                 gloss(66, 104, 4, 16, opacity=0.9))


def _cubes(svg):
    return group(_cube(40, 100, 50, 0), _cube(92, 100, 50, 0), _cube(66, 58, 50, 0),
                 translate(128, 52, path("M0,-12 L3,-3 L12,0 L3,3 L0,12 L-3,3 L-12,0 L-3,-3 Z",
                                         fill=SUN)))


def _wrapped_candy(svg):
    wrap = "#ff7aa8"
    ends = group(path("M52,90 L22,64 Q16,90 22,116 Z", fill=wrap, stroke=outline_of(wrap),
                      stroke_width=5, stroke_linejoin="round"),
                 path("M128,90 L158,64 Q164,90 158,116 Z", fill=wrap, stroke=outline_of(wrap),
                      stroke_width=5, stroke_linejoin="round"))
    clip = svg.clip(circle(90, 90, 40))
    colours = [TOMATO, "#ff9a2e", SUN, LEAF, SKY, GRAPE]
    swirl = []
    for i, colour in enumerate(colours):
        a0, a1 = i * 60, (i + 1) * 60
        p0, p1, pm = polar(90, 90, 60, a0), polar(90, 90, 60, a1), polar(90, 90, 30, a0 + 40)
        swirl.append(path(f"M90,90 Q{num(pm[0])},{num(pm[1])} {num(p0[0])},{num(p0[1])}"
                          f" L{num(p1[0])},{num(p1[1])} Z", fill=colour))
    return group(ends, group(*swirl, clip_path=clip),
                 circle(90, 90, 40, fill="none", stroke="#b8476e", stroke_width=5),
                 gloss(76, 72, 12, 7, opacity=0.7, rotate=-30))


OBJECTS = {"water": _jug, "flour": _sack, "oil": _bottle, "salt": _shaker, "sugar": _cubes,
           "candy": _wrapped_candy}
BOWL_CONTENTS = {"water": bowl_water, "flour": bowl_flour, "oil": bowl_oil, "salt": bowl_salt,
                 "sugar": bowl_sugar, "candy": bowl_candy}


def ingredient(name):
    def draw(svg):
        plate(svg, S)
        svg.add(group(OBJECTS[name](svg), filter=svg.shadow(dy=3, blur=2, opacity=0.22)))
    return draw


# Whisk and bubble ------------------------------------------------------------------------


def whisk(svg):
    steel = "#b8c7d2"
    wires = []
    for w in (18, 42, 64):
        d = f"M90,150 C{90 - w},190 {90 - w * 1.1},300 90,306 C{90 + w * 1.1},300 {90 + w},190 90,150"
        wires.append(path(d, fill="none", stroke=outline_of(steel), stroke_width=9))
        wires.append(path(d, fill="none", stroke="#eef4f8", stroke_width=4.5))
    handle_fill = svg.linear([(0, "#ff7a5c"), (0.5, TOMATO), (1, "#d63c2a")], x1=0, y1=0, x2=1,
                             y2=0)
    handle = group(rect(66, 14, 48, 150, rx=24, fill=handle_fill, stroke=outline_of(TOMATO),
                        stroke_width=6),
                   circle(90, 36, 8, fill="#ffffff", stroke=outline_of(TOMATO), stroke_width=4),
                   rect(76, 56, 10, 86, rx=5, fill="#ffffff", opacity=0.45),
                   rect(62, 150, 56, 18, rx=8, fill="#dfe7ed", stroke="#7d8f9c", stroke_width=5))
    svg.add(group(*wires, handle, filter=svg.shadow(dy=5, blur=4, opacity=0.3)))


def bubble(svg):
    film = svg.radial([(0, "#ffffff", 0.05), (0.7, "#d8f0ff", 0.35), (1, "#9fd6ff", 0.8)])
    svg.add(circle(40, 40, 34, fill=film, stroke="#8fc9ee", stroke_width=4),
            path("M20,34 A22,22 0 0,1 34,18", fill="none", stroke="#ffffff", stroke_width=6,
                 stroke_linecap="round"),
            circle(54, 54, 4, fill="#ffffff", opacity=0.8))


# The dough that forms as the child stirs -------------------------------------------------


def _dough_ball(svg, colours):
    """A soft round dough ball sitting in the bowl, a little squashed, with a shine."""
    if len(colours) == 1:
        fill = svg.radial([(0, "#fff6dc"), (0.6, colours[0]), (1, "#e3b86a")], cx=0.4, cy=0.3)
    else:
        stops = [(i / (len(colours) - 1), c) for i, c in enumerate(colours)]
        fill = svg.linear(stops, x1=0, y1=0, x2=1, y2=1)
    ball = path(f"M{CX - 150},{CY + 10} C{CX - 150},{CY - 90} {CX - 60},{CY - 118} {CX},{CY - 118}"
                f" C{CX + 70},{CY - 118} {CX + 152},{CY - 86} {CX + 150},{CY + 10}"
                f" C{CX + 120},{CY + 40} {CX - 120},{CY + 40} {CX - 150},{CY + 10} Z",
                fill=fill, stroke="#c9944a", stroke_width=6, stroke_linejoin="round")
    dimples = [ellipse(CX + dx, CY + dy, 10, 5, fill="#c9944a", opacity=0.25)
               for dx, dy in ((-60, -40), (40, -70), (80, -20), (-10, -10))]
    face = group(circle(CX - 34, CY - 52, 7, fill="#5a3416"), circle(CX + 34, CY - 52, 7,
                                                                     fill="#5a3416"),
                 path(f"M{CX - 18},{CY - 32} Q{CX},{CY - 18} {CX + 18},{CY - 32}", fill="none",
                      stroke="#5a3416", stroke_width=5, stroke_linecap="round"),
                 ellipse(CX - 62, CY - 36, 12, 7, fill="#ff8fa3", opacity=0.6),
                 ellipse(CX + 62, CY - 36, 12, 7, fill="#ff8fa3", opacity=0.6))
    _inside(svg, ball, *dimples, face, gloss(CX - 80, CY - 70, 26, 12, opacity=0.7, rotate=-25))


def bowl_dough(svg):
    _dough_ball(svg, ["#f7dca0"])


def used_tick(svg):
    """On an ingredient button once it is in the bowl: a green badge with a white tick, in a
    white ring so it reads on every ingredient's colours."""
    svg.add(circle(48, 47, 44, fill="#ffffff"))
    round_button(svg, 96, LEAF, icon_check(), radius_ratio=0.4)


def bowl_dough_rainbow(svg):
    _dough_ball(svg, ["#ff8a8a", "#ffc46b", "#fff07a", "#9be38a", "#8ccfff", "#c7a2ff"])


PICTURES = (
    [Picture("images/kitchen/mix/bowl", BOWL_W, BOWL_H, bowl)]
    + [Picture(f"images/kitchen/mix/bowl_{n}", BOWL_W, BOWL_H, BOWL_CONTENTS[n])
       for n in INGREDIENTS]
    + [Picture(f"images/kitchen/mix/ingredient_{n}", S, S, ingredient(n)) for n in INGREDIENTS]
    + [Picture("images/kitchen/mix/whisk", 180, 320, whisk),
       Picture("images/kitchen/mix/bubble", 80, 80, bubble),
       Picture("images/kitchen/mix/used_tick", 96, 96, used_tick),
       Picture("images/kitchen/mix/bowl_dough", BOWL_W, BOWL_H, bowl_dough),
       Picture("images/kitchen/mix/bowl_dough_rainbow", BOWL_W, BOWL_H, bowl_dough_rainbow)]
)
