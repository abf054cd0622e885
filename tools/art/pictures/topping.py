"""Topping step: twelve toppings, raw and baked, the jellybean colours, the button plate,
highlight and page arrows."""

import math

from svgkit import (Picture, Random, blob_path, circle, ellipse, group, mix, num, outline_of,
                    path, polar, rect, rounded_star_path, shade, translate)
from pictures.parts import (JELLY_COLOURS, ORANGE, gloss, icon_arrow, plate,
                            round_button)

S = 120
C = S / 2
NAMES = ["cheese", "mushroom", "pepperoni", "cookie", "marshmallow", "egg", "olive",
         "bell pepper", "shrimp", "fish", "popping candy", "jellybean"]


def _line(colour, width=4):
    return {"stroke": outline_of(colour), "stroke_width": width, "stroke_linejoin": "round",
            "stroke_linecap": "round"}


def _browned(colour, baked, amount=0.22):
    return shade(colour, -amount) if baked else colour


def cheese(svg, baked):
    if not baked:
        yellow = "#ffd84a"
        wedge = path("M18,84 L100,40 Q106,62 100,84 Z", fill=svg.linear([(0, "#ffe98a"), (1, yellow)]),
                     **_line(yellow))
        side = path("M18,84 L100,84 L100,96 L18,96 Z", fill=shade(yellow, -0.12), **_line(yellow))
        holes = [ellipse(x, y, r, r * 0.8, fill="#f5c22e") for x, y, r in
                 ((64, 72, 7), (86, 62, 5), (84, 78, 4), (46, 80, 4))]
        return group(side, wedge, *holes, gloss(72, 56, 10, 3, rotate=-28, opacity=0.6))
    gold = "#ffc93c"
    melt = path(blob_path(C, C, 44, 6, 0.12, phase=0.4), fill=svg.radial(
        [(0, "#fff0a0"), (0.7, gold), (1, "#f0a82a")]), **_line(gold))
    spots = [ellipse(x, y, r, r * 0.7, fill="#e59a2c", opacity=0.6) for x, y, r in
             ((44, 50, 6), (74, 70, 5), (62, 40, 4), (50, 76, 4))]
    bubbles = [circle(x, y, r, fill="#fff3b8", opacity=0.8) for x, y, r in
               ((70, 48, 4), (46, 64, 3), (78, 60, 2.5))]
    return group(melt, *spots, *bubbles, gloss(48, 44, 9, 4, rotate=-30, opacity=0.6))


def mushroom(svg, baked):
    cap, flesh = _browned("#b9784a", baked), _browned("#fbeedb", baked, 0.15)
    shape = ("M20,62 Q20,24 60,22 Q100,24 100,62 Q100,70 90,70 L76,70 L78,96 Q78,104 70,104"
             " L50,104 Q42,104 42,96 L44,70 L30,70 Q20,70 20,62 Z")
    inner = ("M30,60 Q32,32 60,31 Q88,32 90,60 L70,62 L71,94 L49,94 L50,62 Z")
    return group(path(shape, fill=cap, **_line(cap)), path(inner, fill=flesh),
                 path("M52,66 L52,90 M60,62 L60,92 M68,66 L68,90", stroke=shade(flesh, -0.12),
                      stroke_width=2.5, stroke_linecap="round"),
                 gloss(42, 36, 10, 4, rotate=-25, opacity=0.5))


def pepperoni(svg, baked):
    red = "#e0473c" if not baked else "#bf3428"
    body = svg.radial([(0, shade(red, 0.15)), (0.85, red), (1, shade(red, -0.2 if baked else -0.05))])
    rng = Random(51)
    fat = [ellipse(C + rng.uniform(-28, 28), C + rng.uniform(-28, 28), rng.uniform(4, 7),
                   rng.uniform(3, 5), fill="#ffb3a0" if not baked else "#e8806a", opacity=0.8)
           for _ in range(7)]
    parts = [circle(C, C, 44, fill=body, **_line(red, 5)), *fat]
    if baked:
        parts.append(circle(C, C, 39, fill="none", stroke=shade(red, -0.35), stroke_width=5,
                            opacity=0.5))
        parts.append(ellipse(48, 44, 12, 6, fill="#ffffff", opacity=0.45,
                             transform="rotate(-30 48 44)"))
    else:
        parts.append(gloss(46, 42, 10, 5, rotate=-30, opacity=0.5))
    return group(*parts)


def cookie(svg, baked):
    dough = "#e9b66a" if not baked else "#d39448"
    body = path(blob_path(C, C, 42, 7, 0.04, phase=0.3), fill=svg.radial(
        [(0, shade(dough, 0.2)), (1, dough)]), **_line(dough, 5))
    chips = [path(f"M{x - 6},{y + 4} Q{x},{y - 8} {x + 6},{y + 4} Z", fill="#6b3a1e",
                  stroke="#4e2612", stroke_width=2, stroke_linejoin="round")
             for x, y in ((44, 46), (70, 40), (56, 64), (80, 66), (40, 72), (64, 84))]
    return group(body, *chips, gloss(44, 36, 9, 4, rotate=-30, opacity=0.5))


def marshmallow(svg, baked):
    side = "#ffd6e4"
    top_fill = svg.radial([(0, "#ffffff"), (1, "#ffe8f0")]) if not baked else svg.radial(
        [(0, "#fff3d6"), (0.6, "#f6c27a"), (1, "#d9893e")])
    return group(rect(26, 40, 68, 56, rx=26, fill=side, **_line("#f4a6c0")),
                 ellipse(C, 44, 34, 20, fill=top_fill, **_line("#f4a6c0" if not baked else "#d9893e")),
                 gloss(48, 40, 10, 4, rotate=-12, opacity=0.8),
                 rect(34, 60, 8, 24, rx=4, fill="#ffffff", opacity=0.6))


def egg(svg, baked):
    white = "#ffffff" if not baked else "#fff4dc"
    edge = "#d9cfc3" if not baked else "#e0a85a"
    yolk = "#ffb21e" if not baked else "#f39214"
    body = path(blob_path(C, C + 2, 44, 5, 0.1, phase=1.2), fill=white, stroke=edge,
                stroke_width=5, stroke_linejoin="round")
    parts = [body]
    if baked:
        parts.append(path(blob_path(C, C + 2, 40, 5, 0.1, phase=1.2), fill="none",
                          stroke="#f2c27a", stroke_width=6, opacity=0.6))
    parts += [circle(C - 4, C - 4, 20, fill=svg.radial([(0, shade(yolk, 0.35)), (1, yolk)],
                                                          cy=0.35), **_line(yolk)),
              gloss(C - 11, C - 12, 6, 4, rotate=-30, opacity=0.85)]
    return group(*parts)


def olive(svg, baked):
    dark = "#5e4a6e" if not baked else "#4a3858"
    ring = path(f"M{C - 36},{C} a36,32 0 1,0 72,0 a36,32 0 1,0 -72,0 Z"
                f" M{C - 14},{C} a14,12 0 1,1 28,0 a14,12 0 1,1 -28,0 Z",
                fill=svg.radial([(0, shade(dark, 0.35)), (1, dark)]), fill_rule="evenodd",
                **_line(dark, 5))
    return group(ring, path(f"M{C - 24},{C - 12} Q{C - 14},{C - 26} {C + 4},{C - 27}", fill="none",
                            stroke="#ffffff", stroke_width=5, stroke_linecap="round",
                            opacity=0.55))


def bell_pepper(svg, baked):
    green = "#4cbf4a" if not baked else "#3b9a3a"
    outer = blob_path(C, C, 42, 4, 0.08, phase=0.6)
    inner = blob_path(C, C, 30, 4, 0.1, phase=0.6)
    parts = [path(outer + " " + inner, fill=svg.linear([(0, shade(green, 0.2)), (1, green)]),
                  fill_rule="evenodd", **_line(green, 5)),
             path(inner, fill="none", stroke=shade(green, 0.45), stroke_width=3)]
    if baked:
        rng = Random(61)
        for _ in range(5):
            x, y = polar(C, C, 36, rng.uniform(0, 360))
            parts.append(ellipse(x, y, 5, 3, fill="#2a5a22", opacity=0.5))
    parts.append(path(f"M{C - 30},{C - 14} Q{C - 20},{C - 34} {C},{C - 38}", fill="none",
                      stroke="#ffffff", stroke_width=4, stroke_linecap="round", opacity=0.5))
    return group(*parts)


def shrimp(svg, baked):
    pink = "#ff9a86" if not baked else "#ff6e4a"
    body = ("M86,34 Q104,56 92,80 Q78,104 50,98 Q30,92 28,74 Q44,84 58,80 Q76,74 76,58"
            " Q76,46 66,38 Q76,28 86,34 Z")
    tail = "M30,74 Q14,70 12,84 Q22,80 26,90 Q30,82 36,82 Z"
    stripes = [path(d, fill="none", stroke=shade(pink, 0.4), stroke_width=3.5, stroke_linecap="round")
               for d in ("M74,40 Q84,38 90,46", "M78,56 Q88,58 94,54", "M74,72 Q82,78 88,76",
                         "M62,84 Q66,92 72,94", "M48,86 Q48,94 52,96")]
    return group(path(tail, fill=shade(pink, 0.1), **_line(pink)),
                 path(body, fill=svg.linear([(0, shade(pink, 0.2)), (1, pink)]), **_line(pink)),
                 *stripes, circle(78, 36, 3.5, fill="#5a3416"),
                 path("M84,32 Q96,18 108,20 M82,30 Q88,14 98,10", fill="none",
                      stroke=outline_of(pink), stroke_width=2.5, stroke_linecap="round"))


def fish(svg, baked):
    blue = "#8cc8ea" if not baked else "#e8a85a"
    belly = "#e8f6ff" if not baked else "#ffe2a8"
    body = "M18,60 Q40,30 74,36 Q92,40 98,60 Q92,80 74,84 Q40,90 18,60 Z"
    tail = "M96,60 L114,42 Q118,60 114,78 Z"
    parts = [path(tail, fill=shade(blue, -0.05), **_line(blue)),
             path(body, fill=svg.linear([(0, shade(blue, 0.1)), (0.6, blue), (1, belly)]),
                  **_line(blue)),
             path("M56,40 Q62,60 56,80", fill="none", stroke=shade(blue, -0.2), stroke_width=3,
                  stroke_linecap="round"),
             circle(34, 56, 6, fill="#ffffff", stroke=outline_of(blue), stroke_width=2),
             circle(35, 56, 3, fill="#3a2a20"),
             path("M24,68 Q28,71 32,69", fill="none", stroke=outline_of(blue), stroke_width=2.5,
                  stroke_linecap="round")]
    if baked:
        parts += [path(f"M{x},44 L{x - 10},78", stroke="#a8642c", stroke_width=5, opacity=0.55,
                       stroke_linecap="round") for x in (70, 84)]
    return group(*parts)


def popping_candy(svg, baked):
    colours = ["#ff5d8f", "#ffd23f", "#5cc8ff", "#7ed957", "#c38bff", "#ff9a2e"]
    rng = Random(71 if not baked else 72)
    bits = []
    for i in range(11):
        a, d = rng.uniform(0, 360), math.sqrt(rng.next()) * 34
        x, y = polar(C, C, d, a)
        colour = colours[i % len(colours)]
        if baked:
            colour = shade(colour, -0.12)
        r = rng.uniform(7, 11) * (0.85 if baked else 1.0)
        rot = rng.uniform(0, 90)
        bits.append(group(path(f"M{num(x)},{num(y - r)} L{num(x + r * 0.8)},{num(y)} L{num(x)},"
                               f"{num(y + r)} L{num(x - r * 0.8)},{num(y)} Z", fill=colour,
                               **_line(colour, 2.5)),
                          circle(x - r * 0.2, y - r * 0.35, r * 0.18, fill="#ffffff",
                                 opacity=0.8),
                          transform=f"rotate({num(rot)} {num(x)} {num(y)})"))
    sparks = [] if baked else [
        path(rounded_star_path(x, y, 6, 2, 4), fill="#ffffff", opacity=0.9)
        for x, y in ((22, 30), (96, 26), (98, 92), (24, 94))]
    return group(*bits, *sparks)


def _bean(colour, baked, tint_ready):
    if tint_ready:
        light, body_colour, line_colour = "#ffffff", "#dcdcdc", "#7c7c7c"
    else:
        light, body_colour, line_colour = shade(colour, 0.45), colour, outline_of(colour)
    if baked:
        body_colour = mix(body_colour, "#8a8a8a" if tint_ready else shade(colour, -0.3), 0.2)
    body = ("M26,70 Q18,44 40,34 Q56,28 64,42 Q70,52 84,44 Q100,38 104,56 Q108,84 74,90"
            " Q38,96 26,70 Z")
    return body, light, body_colour, line_colour


def jellybean_drawing(colour, baked=False, tint_ready=False):
    def draw_parts(svg):
        body, light, body_colour, line_colour = _bean(colour, baked, tint_ready)
        fill = svg.radial([(0, light), (0.75, body_colour), (1, shade(body_colour, -0.12))],
                          cx=0.4, cy=0.35)
        return group(path(body, fill=fill, stroke=line_colour, stroke_width=5,
                          stroke_linejoin="round"),
                     path("M36,56 Q40,42 54,40", fill="none", stroke="#ffffff", stroke_width=6,
                          stroke_linecap="round", opacity=0.9),
                     circle(88, 56, 4, fill="#ffffff", opacity=0.8))
    return draw_parts


def jellybean(svg, baked):
    return jellybean_drawing("#ffffff", baked, tint_ready=True)(svg)


DRAWINGS = [cheese, mushroom, pepperoni, cookie, marshmallow, egg, olive, bell_pepper, shrimp,
            fish, popping_candy, jellybean]


def topping(index, baked):
    def draw(svg):
        svg.add(group(DRAWINGS[index](svg, baked), filter=svg.shadow(dy=3, blur=2.5, opacity=0.3)))
    return draw


def jelly_colour(index):
    def draw(svg):
        svg.add(group(jellybean_drawing(JELLY_COLOURS[index])(svg),
                      filter=svg.shadow(dy=3, blur=2.5, opacity=0.3)))
    return draw


def jellybean_icon(svg):
    beans = []
    for colour, x, y, rot in ((JELLY_COLOURS[3], 74, 36, -25), (JELLY_COLOURS[2], 38, 62, 20),
                              (JELLY_COLOURS[0], 72, 84, -5)):
        bean = group(jellybean_drawing(colour)(svg), transform="translate(-64 -62)")
        beans.append(translate(x, y, bean, rotate=rot, scale=0.6))
    svg.add(group(*beans, filter=svg.shadow(dy=3, blur=2.5, opacity=0.3)))


def btn_bg(svg):
    plate(svg, 170)


def topping_select(svg):
    glow = svg.radial([(0, "#fff3a0", 0), (0.72, "#fff3a0", 0), (0.82, "#ffe14d", 0.95),
                       (0.9, "#ffd23f", 0.8), (1, "#ffd23f", 0)])
    svg.add(circle(95, 95, 95, fill=glow),
            circle(95, 95, 82, fill="none", stroke="#ffffff", stroke_width=6, opacity=0.9))


def arrow(direction):
    def draw(svg):
        round_button(svg, 140, ORANGE, icon_arrow(180 if direction < 0 else 0))
    return draw


PICTURES = (
    [Picture(f"images/kitchen/topping/topping_{i:02d}", S, S, topping(i, False)) for i in range(12)]
    + [Picture(f"images/kitchen/topping/topping_baked_{i:02d}", S, S, topping(i, True))
       for i in range(12)]
    + [Picture(f"images/kitchen/topping/jellybean_{i}", S, S, jelly_colour(i)) for i in range(4)]
    + [Picture("images/kitchen/topping/jellybean_icon", S, S, jellybean_icon),
       Picture("images/kitchen/topping/btn_bg", 170, 170, btn_bg),
       Picture("images/kitchen/topping/topping_select", 190, 190, topping_select),
       Picture("images/kitchen/topping/btn_arrow_left", 140, 140, arrow(-1)),
       Picture("images/kitchen/topping/btn_arrow_right", 140, 140, arrow(1))]
)
