"""The slicing puzzle: pizza tops its 3D pizzas wear, a picture of each level's pizza, the
tablecloth, stars, buttons, plates and the finger's stroke."""

import math

from svgkit import (Picture, Random, circle, ellipse, group, outline_of, path, polar,
                    polygon, rect, rounded_star_path, shade, translate)
from pictures.parts import (BERRY, CREAM, GRAPE, INK, LEAF, ORANGE, SKY, SUN, TOMATO, WOOD,
                            gloss, icon_arrow, icon_curl_arrow, icon_gear, round_button)

CRUST = "#e8a95c"
CRUST_DARK = "#c27c38"
CHEESE = "#ffd66b"
SAUCE = "#e2482f"

# The toppings of each pizza top: (colour, kind) scattered over the cheese.
TOPPINGS = {
    "a": [("#c8322a", "pepperoni"), (LEAF, "basil")],
    "b": [("#3a3330", "olive"), ("#f58e3a", "pepper"), (LEAF, "basil")],
    "c": [("#ff6f91", "ham"), ("#ffe9a8", "mushroom"), ("#c8322a", "pepperoni")],
}


def topping(kind, colour, x, y, size, rng):
    turn = rng.uniform(0, 360)
    if kind == "pepperoni":
        return group(circle(x, y, size, fill=colour, stroke=shade(colour, -0.25),
                            stroke_width=size * 0.15),
                     circle(x - size * 0.3, y - size * 0.3, size * 0.18, fill="#ffffff",
                            opacity=0.35))
    if kind == "olive":
        return group(circle(x, y, size * 0.6, fill=colour),
                     circle(x, y, size * 0.25, fill=CHEESE))
    if kind == "basil":
        return translate(x, y, ellipse(0, 0, size * 0.9, size * 0.45, fill=colour,
                                       stroke=shade(colour, -0.3), stroke_width=size * 0.08),
                         rotate=turn)
    if kind == "pepper":
        return translate(x, y, path(f"M{-size},0 Q0,{-size * 1.2} {size},0", fill="none",
                                    stroke=colour, stroke_width=size * 0.35,
                                    stroke_linecap="round"), rotate=turn)
    if kind == "ham":
        return translate(x, y, rect(-size * 0.7, -size * 0.7, size * 1.4, size * 1.4,
                                    rx=size * 0.3, fill=colour, opacity=0.95), rotate=turn)
    # mushroom
    return translate(x, y, group(
        path(f"M{-size},0 Q0,{-size * 1.3} {size},0 Z", fill=colour,
             stroke=shade(colour, -0.3), stroke_width=size * 0.1),
        rect(-size * 0.3, 0, size * 0.6, size * 0.7, rx=size * 0.2, fill=colour,
             stroke=shade(colour, -0.3), stroke_width=size * 0.1)), rotate=turn)


def pizza_top(svg, width, height, kind, round_edge):
    """A pizza seen from above filling the picture: a crust band at the edge (round or
    along the sides), sauce, melted cheese and toppings. The bottom row is plain crust for
    the rims and backs of the 3D pizzas."""
    w, h = width, height
    rng = Random(hash_kind(kind, round_edge, w))
    svg.add(rect(0, 0, w, h, fill=CRUST))
    band = min(w, h) * 0.06
    if round_edge:
        c, r = w / 2, w / 2
        svg.add(circle(c, c, r - band * 0.2, fill=CRUST_DARK, opacity=0.35),
                circle(c, c, r - band, fill=SAUCE),
                circle(c, c, r - band * 1.5, fill=CHEESE))
        inside = lambda x, y: math.hypot(x - c, y - c) < r - band * 2.4  # noqa: E731
    else:
        svg.add(rect(band * 0.3, band * 0.3, w - band * 0.6, h - band * 0.6, rx=band,
                     fill=CRUST_DARK, opacity=0.35),
                rect(band, band, w - 2 * band, h - 2 * band, rx=band * 0.8, fill=SAUCE),
                rect(band * 1.5, band * 1.5, w - 3 * band, h - 3 * band, rx=band * 0.6,
                     fill=CHEESE))
        inside = lambda x, y: band * 2.4 < x < w - band * 2.4 and band * 2.4 < y < h - band * 2.4  # noqa: E731,E501
    # Golden melted spots, then the toppings.
    spots = []
    for _ in range(40):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        if inside(x, y):
            spots.append(circle(x, y, rng.uniform(6, 16) * w / 512, fill="#f2b64a",
                                opacity=0.45))
    svg.add(group(*spots, filter=svg.blur(3)))
    size = 22 * min(w, h) / 512 if w == h else 22 * h / 256
    placed = []
    tries = 0
    toppings = TOPPINGS[kind]
    target = int(w * h / (512 * 512) * 26) + 6
    while len(placed) < target and tries < 2000:
        tries += 1
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        if not inside(x, y) or any(math.hypot(x - px, y - py) < size * 2.3 for px, py in placed):
            continue
        placed.append((x, y))
        colour, shape = toppings[len(placed) % len(toppings)]
        svg.add(topping(shape, colour, x, y, size, rng))
    svg.add(rect(0, h - 6, w, 6, fill=CRUST))


# The outlines of the 3D pizzas, as the level table draws them: counter-clockwise points of
# a unit shape, and how far it reaches from its middle across and up.
def unit_outline(shape, aspect=1.0):
    if shape == "circle":
        return [(math.cos(2 * math.pi * i / 64), math.sin(2 * math.pi * i / 64)) for i in range(64)]
    if shape == "octagon":
        return [(math.cos(2 * math.pi * i / 8), math.sin(2 * math.pi * i / 8)) for i in range(8)]
    if shape == "flower":
        pts = []
        for i in range(96):
            a = 2 * math.pi * i / 96
            r = 1 + 0.12 * math.cos(8 * a)
            pts.append((r * math.cos(a), r * math.sin(a)))
        return pts
    if shape == "star":
        pts = []
        for i in range(16):
            a = 2 * math.pi * i / 16
            r = 1.0 if i % 2 == 0 else 0.78
            pts.append((r * math.cos(a), r * math.sin(a)))
        return pts
    return [(x * aspect, y) for x, y in ((1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1),
                                         (0, -1), (1, -1))]


def unit_extent(shape, aspect=1.0):
    return {"flower": (1.12, 1.12), "rect": (aspect, 1.0)}.get(shape, (1.0, 1.0))


def inside_polygon(poly, x, y):
    inside = False
    j = len(poly) - 1
    for i in range(len(poly)):
        (xi, yi), (xj, yj) = poly[i], poly[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            inside = not inside
        j = i
    return inside


def shaped_top(svg, width, height, shape, kind, hole=0.0, aspect=1.0):
    """A pizza top made for one outline of the 3D pizzas: the picture spans the outline's
    reach (the part's own frame, before it is turned), so the crust follows the pizza's
    edge, and a hole, if any, gets a crust of its own. Toppings lie wholly on the cheese,
    never across the rim or the hole. The bottom row is plain crust for the rims, backs and
    cut faces of the pieces."""
    w, h = width, height
    ex, ey = unit_extent(shape, aspect)
    unit = unit_outline(shape, aspect)
    sx, sy = w / (2 * ex), h / (2 * ey)  # pixels per unit across and up

    def to_px(x, y):
        return w / 2 + x * sx, h / 2 - y * sy

    def shape_path(scale, centre_hole=None):
        d = "M" + " L".join(f"{to_px(x * scale, y * scale)[0]:.2f},"
                            f"{to_px(x * scale, y * scale)[1]:.2f}" for x, y in unit) + " Z"
        if centre_hole:
            d += " M" + " L".join(f"{to_px(x * centre_hole, y * centre_hole)[0]:.2f},"
                                  f"{to_px(x * centre_hole, y * centre_hole)[1]:.2f}"
                                  for x, y in reversed(unit)) + " Z"
        return d

    # The rim's width, in units of the shape's size (the shorter reach for a long one).
    band = 0.1 if shape != "rect" else 0.16
    rng = Random(hash_kind(kind, shape != "square", w) + int(hole * 100) + len(unit))
    svg.add(rect(0, 0, w, h, fill=CRUST))
    rim_hole = hole + band * 0.9 if hole else None
    svg.add(path(shape_path(0.99, hole + band * 0.2 if hole else None), fill=CRUST_DARK,
                 opacity=0.35, fill_rule="evenodd"),
            path(shape_path(1 - band, rim_hole), fill=SAUCE, fill_rule="evenodd"),
            path(shape_path(1 - band * 1.5, hole + band * 1.4 if hole else None), fill=CHEESE,
                 fill_rule="evenodd"))
    # Where cheese is: inside the sauce's edge, outside the hole's crust.
    cheese_out = [(x * (1 - band * 1.6), y * (1 - band * 1.6)) for x, y in unit]
    cheese_in = [(x * (hole + band * 1.5), y * (hole + band * 1.5)) for x, y in unit] if hole else None

    def on_cheese(x, y):
        return inside_polygon(cheese_out, x, y) and not (cheese_in and inside_polygon(cheese_in, x, y))

    size = 22 * min(w, h) / 512 if shape != "rect" else 22 * h / 256
    if hole:
        # A thin ring gets smaller toppings, so they still fit between its two crusts.
        cheese_width = ((1 - band * 1.6) - (hole + band * 1.5)) * min(sx, sy)
        size = min(size, cheese_width * 0.38)
    reach = size * 1.25  # a topping's furthest point from its middle, in pixels

    def fits(px, py):
        for k in range(9):
            if k == 8:
                qx, qy = px, py
            else:
                qx, qy = polar(px, py, reach, 45 * k)
            if not on_cheese((qx - w / 2) / sx, (h / 2 - qy) / sy):
                return False
        return True

    spots = []
    for _ in range(60):
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        if fits(x, y):
            spots.append(circle(x, y, rng.uniform(6, 16) * min(w, h) / 512, fill="#f2b64a",
                                opacity=0.45))
    svg.add(group(*spots, filter=svg.blur(3)))
    placed = []
    tries = 0
    toppings = TOPPINGS[kind]
    target = int(w * h / (512 * 512) * 24) + 6
    while len(placed) < target and tries < 4000:
        tries += 1
        x, y = rng.uniform(0, w), rng.uniform(0, h)
        if not fits(x, y) or any(math.hypot(x - px, y - py) < size * 2.3 for px, py in placed):
            continue
        placed.append((x, y))
        colour, kind_of = toppings[len(placed) % len(toppings)]
        svg.add(topping(kind_of, colour, x, y, size, rng))
    svg.add(rect(0, h - 6, w, 6, fill=CRUST))


def hash_kind(kind, round_edge, w):
    return (ord(kind) * 31 + (7 if round_edge else 3)) * 1000 + w


# The levels' pizzas, as the level table lays them out: (outline, hole, turn, two pizzas).
LEVELS = [
    ("circle", 0, 0, False), ("square", 0, 0, False), ("long", 0, 0, False),
    ("circle", 0.42, 0, False), ("circle", 0, 0, False), ("circle", 0, 0, True),
    ("octagon", 0, 0, False), ("flower", 0, 0, False), ("square", 0, 45, False),
    ("wide", 0, 0, False), ("star", 0, 0, False), ("square", 0.45, 0, False),
    ("square", 0, 15, False), ("square", 0, 0, True), ("long", 0, 20, False),
    ("circle", 0.42, 0, False), ("octagon", 0, 22.5, False), ("circle", 0.38, 0, True),
    ("flower", 0, 22.5, False), ("square", 0, 30, False), ("circle", 0.62, 0, False),
    ("flower", 0, 0, True), ("octagon", 0.45, 0, False), ("star", 0, 0, True),
    ("star", 0.4, 22.5, False),
]


def outline_points(kind, cx, cy, r, turn):
    pts = []
    if kind in ("circle", "flower"):
        for i in range(96):
            a = 360 * i / 96
            rr = r * (1 + 0.12 * math.cos(math.radians(8 * a))) / 1.12 if kind == "flower" else r
            pts.append(polar(cx, cy, rr, a - turn))
    elif kind in ("octagon", "star"):
        n = 8 if kind == "octagon" else 16
        for i in range(n):
            rr = r if kind == "octagon" or i % 2 == 0 else r * 0.78
            pts.append(polar(cx, cy, rr, 360 * i / n - turn))
    else:
        aspect = {"square": 1, "long": 4, "wide": 2}[kind]
        hw, hh = (r, r / aspect) if aspect > 1 else (r * 0.78, r * 0.78)
        for x, y in ((hw, hh), (-hw, hh), (-hw, -hh), (hw, -hh)):
            a = math.radians(-turn)
            pts.append((cx + x * math.cos(a) - y * math.sin(a),
                        cy + x * math.sin(a) + y * math.cos(a)))
    return pts


def level_picture(number):
    kind, hole, turn, two = LEVELS[number - 1]

    def draw(svg):
        s = 160
        places = [(50, 56, 40), (110, 104, 40)] if two else [(80, 80, 70)]
        cheese = svg.radial([(0, "#ffe79a"), (0.8, CHEESE), (1, "#f6b94f")], cy=0.4)
        rng = Random(number * 17)
        for cx, cy, r in places:
            outer = outline_points(kind, cx, cy, r, turn)
            d = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in outer) + " Z"
            if hole:
                inner = outline_points(kind, cx, cy, r * hole, turn)
                d += " M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in reversed(inner)) + " Z"
            svg.add(group(path(d, fill=CRUST, fill_rule="evenodd", stroke=CRUST_DARK,
                               stroke_width=4, stroke_linejoin="round"),
                          filter=svg.shadow(dy=4, blur=3, opacity=0.3)))
            inner_outline = outline_points(kind, cx, cy, r * 0.86, turn)
            d2 = "M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in inner_outline) + " Z"
            if hole:
                hole_outline = outline_points(kind, cx, cy, r * hole * 1.14, turn)
                d2 += " M" + " L".join(f"{x:.2f},{y:.2f}" for x, y in reversed(hole_outline)) + " Z"
            svg.add(path(d2, fill=SAUCE, fill_rule="evenodd"))
            svg.add(path(d2, fill=cheese, fill_rule="evenodd", transform=f"translate({cx * 0.04:.2f},{cy * 0.04:.2f}) scale(0.96)"))
            for _ in range(5 if not two else 3):
                a, dist = rng.uniform(0, 360), rng.uniform(r * (hole + 0.25 if hole else 0.15), r * 0.6)
                x, y = polar(cx, cy, dist, a)
                svg.add(circle(x, y, r * 0.1, fill="#c8322a", stroke="#9e2520",
                               stroke_width=1.5))
        _ = s
    return Picture(f"Graphics/Pizza/{number}", 160, 160, draw)


def tablecloth(svg):
    w, h = 1560, 720
    svg.add(rect(0, 0, w, h, fill="#fff3df"))
    cell = 80
    bands = []
    for i in range(0, w // cell + 1, 2):
        bands.append(rect(i * cell, 0, cell, h, fill="#f6a28a", opacity=0.45))
    for j in range(0, h // cell + 1, 2):
        bands.append(rect(0, j * cell, w, cell, fill="#f6a28a", opacity=0.45))
    svg.add(group(*bands))
    # A wooden board under the pizza, so the cuts have somewhere to land.
    board = svg.radial([(0, "#f3c58c"), (0.8, "#e0a564"), (1, "#c98648")], cy=0.45)
    svg.add(group(ellipse(w / 2, h / 2 + 18, 560, 300, fill=board, stroke=outline_of(WOOD),
                          stroke_width=10), filter=svg.shadow(dy=10, blur=10, opacity=0.3)))
    rng = Random(5)
    grain = []
    for _ in range(14):
        y = rng.uniform(h / 2 - 220, h / 2 + 250)
        grain.append(path(f"M{w / 2 - 560:.1f},{y:.1f} Q{w / 2:.1f},{y + rng.uniform(-20, 20):.1f} "
                          f"{w / 2 + 560:.1f},{y:.1f}", fill="none", stroke="#c98648",
                          stroke_width=3, opacity=0.35))
    svg.add(group(*grain, clip_path=svg.clip(ellipse(w / 2, h / 2 + 18, 548, 288))))


def star_shape(cx, cy, r, fill, stroke, svg=None, filt=None):
    return path(rounded_star_path(cx, cy, r, r * 0.48), fill=fill, stroke=stroke,
                stroke_width=r * 0.14, stroke_linejoin="round")


def stars_row(earned, width, height, big):
    def draw(svg):
        gold = svg.radial([(0, "#fff6a8"), (0.6, SUN), (1, "#f5a623")], cy=0.35)
        empty = "#e9dcc6"
        r = height * (0.38 if big else 0.4)
        centres = [(width * 0.2, height * 0.58), (width * 0.5, height * 0.45),
                   (width * 0.8, height * 0.58)] if big else \
            [(width * 0.2, height * 0.5), (width * 0.5, height * 0.5), (width * 0.8, height * 0.5)]
        for i, (cx, cy) in enumerate(centres):
            rr = r * (1.15 if big and i == 1 else 1)
            on = earned is not None and i < earned
            svg.add(group(star_shape(cx, cy, rr, gold if on else empty,
                                     "#d98a1c" if on else "#cdbb9f"),
                          filter=svg.shadow(dy=height * 0.03, blur=height * 0.02, opacity=0.3)))
            if on:
                svg.add(gloss(cx - rr * 0.2, cy - rr * 0.3, rr * 0.3, rr * 0.13, rotate=-20))
    return draw


def button(size, colour, icon, scale=0.62):
    return lambda svg: round_button(svg, size, colour, icon, icon_scale=scale)


def icon_play():
    return path("M-0.38,-0.62 L0.66,0 L-0.38,0.62 Z", fill="#ffffff", stroke="#ffffff",
                stroke_width=0.18, stroke_linejoin="round")


def icon_grid():
    return group(*[rect(-0.66 + 0.46 * (i % 3), -0.66 + 0.46 * (i // 3), 0.36, 0.36, rx=0.08,
                        fill="#ffffff") for i in range(9)])


def icon_frame():
    return group(rect(-0.7, -0.55, 1.4, 1.1, rx=0.12, fill="none", stroke="#ffffff",
                      stroke_width=0.16),
                 path("M-0.55,0.4 L-0.15,-0.05 L0.1,0.2 L0.3,0.0 L0.55,0.4 Z", fill="#ffffff"),
                 circle(0.3, -0.25, 0.12, fill="#ffffff"))


def icon_note():
    return group(path("M-0.2,0.45 L-0.2,-0.55 L0.55,-0.7 L0.55,0.3", fill="none",
                      stroke="#ffffff", stroke_width=0.16, stroke_linejoin="round"),
                 ellipse(-0.38, 0.47, 0.24, 0.18, fill="#ffffff"),
                 ellipse(0.37, 0.32, 0.24, 0.18, fill="#ffffff"))


def icon_speaker():
    return group(path("M-0.7,-0.25 L-0.35,-0.25 L0.05,-0.6 L0.05,0.6 L-0.35,0.25 L-0.7,0.25 Z",
                      fill="#ffffff", stroke="#ffffff", stroke_width=0.08,
                      stroke_linejoin="round"),
                 path("M0.28,-0.3 Q0.48,0 0.28,0.3 M0.45,-0.52 Q0.8,0 0.45,0.52", fill="none",
                      stroke="#ffffff", stroke_width=0.13, stroke_linecap="round"))


def off_mark(svg):
    s = 120
    svg.add(path(f"M{s * 0.22},{s * 0.22} L{s * 0.78},{s * 0.78}", stroke="#ffffff",
                 stroke_width=s * 0.16, stroke_linecap="round"),
            path(f"M{s * 0.22},{s * 0.22} L{s * 0.78},{s * 0.78}", stroke="#e23b2e",
                 stroke_width=s * 0.09, stroke_linecap="round"))


def lock(svg):
    s = 62
    body = svg.linear([(0, "#ffd76a"), (1, "#f0a92a")])
    svg.add(group(path(f"M{s * 0.3},{s * 0.48} L{s * 0.3},{s * 0.32} Q{s * 0.3},{s * 0.1} "
                       f"{s * 0.5},{s * 0.1} Q{s * 0.7},{s * 0.1} {s * 0.7},{s * 0.32} "
                       f"L{s * 0.7},{s * 0.48}", fill="none", stroke="#9aa7b0",
                       stroke_width=s * 0.1),
                  rect(s * 0.18, s * 0.44, s * 0.64, s * 0.46, rx=s * 0.1, fill=body,
                       stroke=outline_of("#f0a92a"), stroke_width=s * 0.05),
                  circle(s * 0.5, s * 0.63, s * 0.07, fill=INK),
                  rect(s * 0.47, s * 0.64, s * 0.06, s * 0.14, fill=INK),
                  filter=svg.shadow(dy=2, blur=1.5, opacity=0.35)))


def board(width, height, rim="#ffc98a", radius=36):
    def draw(svg):
        face = svg.linear([(0, "#fffdf6"), (1, "#fff0d4")])
        m = 8
        svg.add(group(rect(m, m, width - 2 * m, height - 2 * m, rx=radius, fill=face,
                           stroke=rim, stroke_width=8),
                      filter=svg.shadow(dy=6, blur=5, opacity=0.25)),
                rect(m + 12, m + 12, width - 2 * m - 24, height - 2 * m - 24, rx=radius * 0.7,
                     fill="none", stroke="#ffffff", stroke_width=4, opacity=0.9))
    return draw


def counter(icon_kind):
    def draw(svg):
        board(220, 84, radius=30)(svg)
        if icon_kind == "pizza":
            svg.add(path("M30,20 L76,20 Q80,48 53,70 Z", fill=CHEESE, stroke=CRUST_DARK,
                         stroke_width=4, stroke_linejoin="round"),
                    rect(28, 14, 50, 10, rx=5, fill=CRUST, stroke=CRUST_DARK, stroke_width=3),
                    circle(47, 34, 5, fill="#c8322a"), circle(60, 44, 4, fill="#c8322a"))
        else:
            steel = svg.radial([(0, "#ffffff"), (1, "#b8c4cc")])
            svg.add(circle(48, 44, 22, fill=steel, stroke="#7d8b95", stroke_width=4),
                    circle(48, 44, 6, fill="#7d8b95"),
                    path("M62,30 L82,12", stroke=TOMATO, stroke_width=12, stroke_linecap="round"))
    return draw


def progress_frame(svg):
    board(560, 64, radius=30)(svg)
    svg.add(rect(14, 12, 532, 40, rx=20, fill="#f1e2c8"))


def progress_fill(svg):
    fill = svg.linear([(0, "#ffe27a"), (1, "#ffb43c")])
    svg.add(rect(0, 0, 532, 40, rx=20, fill=fill),
            rect(10, 6, 512, 10, rx=5, fill="#ffffff", opacity=0.5))


def stroke_picture(svg):
    # A bright band with soft edges across its height: stretched along the finger's path.
    # A thin warm shadow either side keeps it clear on pale cheese as on dark sauce.
    glow = svg.linear([(0, "#8a4a1c", 0), (0.12, "#8a4a1c", 0.45), (0.3, "#ffffff", 1),
                       (0.7, "#fffbe6", 1), (0.88, "#8a4a1c", 0.45), (1, "#8a4a1c", 0)])
    svg.add(rect(0, 0, 200, 100, fill=glow))


PICTURES = [
    Picture("Graphics/Pizza/Textures/round_a", 512, 512, lambda s: pizza_top(s, 512, 512, "a", True)),
    Picture("Graphics/Pizza/Textures/round_b", 512, 512, lambda s: pizza_top(s, 512, 512, "b", True)),
    Picture("Graphics/Pizza/Textures/round_c", 512, 512, lambda s: pizza_top(s, 512, 512, "c", True)),
    Picture("Graphics/Pizza/Textures/square_a", 512, 512, lambda s: pizza_top(s, 512, 512, "a", False)),
    Picture("Graphics/Pizza/Textures/square_b", 512, 512, lambda s: pizza_top(s, 512, 512, "c", False)),
    Picture("Graphics/Pizza/Textures/long_a", 1024, 256,
            lambda s: shaped_top(s, 1024, 256, "rect", "b", aspect=4)),
    Picture("Graphics/Pizza/Textures/wide_a", 1024, 512,
            lambda s: shaped_top(s, 1024, 512, "rect", "a", aspect=2)),
    Picture("Graphics/Pizza/Textures/ring_38", 512, 512,
            lambda s: shaped_top(s, 512, 512, "circle", "a", hole=0.38)),
    Picture("Graphics/Pizza/Textures/ring_42", 512, 512,
            lambda s: shaped_top(s, 512, 512, "circle", "b", hole=0.42)),
    Picture("Graphics/Pizza/Textures/ring_62", 512, 512,
            lambda s: shaped_top(s, 512, 512, "circle", "c", hole=0.62)),
    Picture("Graphics/Pizza/Textures/square_ring_45", 512, 512,
            lambda s: shaped_top(s, 512, 512, "square", "b", hole=0.45)),
    Picture("Graphics/Pizza/Textures/octagon_a", 512, 512,
            lambda s: shaped_top(s, 512, 512, "octagon", "b")),
    Picture("Graphics/Pizza/Textures/octagon_ring_45", 512, 512,
            lambda s: shaped_top(s, 512, 512, "octagon", "c", hole=0.45)),
    Picture("Graphics/Pizza/Textures/flower_a", 512, 512,
            lambda s: shaped_top(s, 512, 512, "flower", "c")),
    Picture("Graphics/Pizza/Textures/star_a", 512, 512,
            lambda s: shaped_top(s, 512, 512, "star", "a")),
    Picture("Graphics/Pizza/Textures/star_ring_40", 512, 512,
            lambda s: shaped_top(s, 512, 512, "star", "a", hole=0.4)),
    Picture("Graphics/UI/Background", 1560, 720, tablecloth),
    Picture("Graphics/UI/Stars Inactive", 132, 48, stars_row(None, 132, 48, False)),
    Picture("Graphics/UI/Button Play", 210, 210, button(210, LEAF, icon_play())),
    Picture("Graphics/UI/Button Levels", 150, 150, button(150, SKY, icon_grid(), 0.6)),
    Picture("Graphics/UI/Button Gallery", 150, 150, button(150, BERRY, icon_frame(), 0.62)),
    Picture("Graphics/UI/Button Settings", 120, 120, button(120, "#8aa4b8", icon_gear())),
    Picture("Graphics/UI/Button Music", 120, 120, button(120, GRAPE, icon_note())),
    Picture("Graphics/UI/Button Sound", 120, 120, button(120, ORANGE, icon_speaker())),
    Picture("Graphics/UI/Button Back", 100, 100, button(100, SKY, icon_arrow(180))),
    Picture("Graphics/UI/Button Next", 140, 140, button(140, LEAF, icon_arrow(0))),
    Picture("Graphics/UI/Button Restart", 140, 140, button(140, ORANGE, icon_curl_arrow(-1))),
    Picture("Graphics/UI/Off Mark", 120, 120, off_mark),
    Picture("Graphics/UI/Lock", 62, 62, lock),
    Picture("Graphics/UI/Panel", 760, 560, board(760, 560)),
    Picture("Graphics/UI/Settings Panel", 380, 190, board(380, 190)),
    Picture("Graphics/UI/Level Plate", 256, 108, board(256, 108, radius=28)),
    Picture("Graphics/UI/Gallery Plate", 220, 110, board(220, 110, radius=28)),
    Picture("Graphics/UI/Counter Pizza", 220, 84, counter("pizza")),
    Picture("Graphics/UI/Counter Cuts", 220, 84, counter("cuts")),
    Picture("Graphics/UI/Progress Frame", 560, 64, progress_frame),
    Picture("Graphics/UI/Progress Fill", 532, 40, progress_fill),
    Picture("Graphics/UI/Stroke", 200, 100, stroke_picture),
]
PICTURES += [Picture(f"Graphics/UI/Stars {n}", 420, 150, stars_row(n, 420, 150, True))
             for n in range(4)]
PICTURES += [Picture(f"Graphics/UI/Stars Level {n}", 132, 48, stars_row(n, 132, 48, False))
             for n in range(4)]
PICTURES += [level_picture(n) for n in range(1, 26)]
