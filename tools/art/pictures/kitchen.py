"""The kitchen's shared pictures: the background, the pizza layers, buttons, glow, gauge."""

import math

from svgkit import (Picture, Random, circle, ellipse, group, line, num, outline_of, path,
                    polar, rect, rounded_star_path, shade, blob_path)
from pictures.parts import (LEAF, ORANGE, SKY, SUN, gloss, icon_check,
                            icon_curl_arrow, round_button)

W, H = 1560, 720
WALL_TOP, WALL_BOTTOM = "#fff3da", "#ffe4bd"
COUNTER_Y = 455


# Background ----------------------------------------------------------------------------


def _window(svg, x, y, w, h):
    frame = "#ffffff"
    sky = svg.linear([(0, "#7fd0ff"), (1, "#d4f1ff")])
    inner = rect(x + 14, y + 14, w - 28, h - 28, rx=22, fill=sky)
    clip = svg.clip(rect(x + 14, y + 14, w - 28, h - 28, rx=22))
    sun_glow = svg.radial([(0, "#fff7c2"), (0.5, "#ffe680", 0.6), (1, "#ffe680", 0)])
    scene = group(
        circle(x + w - 80, y + 70, 70, fill=sun_glow),
        circle(x + w - 80, y + 70, 30, fill="#ffe14d"),
        _cloud(x + 90, y + 90, 1.0), _cloud(x + 200, y + 150, 0.7),
        ellipse(x + w * 0.3, y + h + 10, w * 0.5, 70, fill="#8fdc7a"),
        ellipse(x + w * 0.85, y + h + 20, w * 0.45, 80, fill="#74cf63"),
        clip_path=clip)
    bars = group(rect(x + w / 2 - 6, y + 14, 12, h - 28, fill=frame),
                 rect(x + 14, y + h / 2 - 6, w - 28, 12, fill=frame))
    curtain = "#ff8a7a"
    curtains = group(
        path(f"M{x - 18},{y - 10} L{x + 70},{y - 10} Q{x + 40},{y + 90} {x + 6},{y + 170}"
             f" Q{x - 10},{y + 120} {x - 18},{y + 60} Z", fill=curtain),
        path(f"M{x + w + 18},{y - 10} L{x + w - 70},{y - 10} Q{x + w - 40},{y + 90}"
             f" {x + w - 6},{y + 170} Q{x + w + 10},{y + 120} {x + w + 18},{y + 60} Z",
             fill=curtain),
        rect(x - 34, y - 26, w + 68, 26, rx=13, fill="#e8664f"),
        filter=svg.shadow(dy=4, blur=4, opacity=0.2))
    sill = rect(x - 20, y + h - 6, w + 40, 22, rx=11, fill="#f7e2c4",
                stroke="#d9b68c", stroke_width=4)
    svg.add(group(rect(x, y, w, h, rx=34, fill=frame, stroke="#e3c9a6", stroke_width=6),
                  filter=svg.shadow(dy=5, blur=5, opacity=0.18)),
            inner, scene, bars, curtains, sill, _flower_pot(svg, x + 70, y + h - 6))


def _cloud(x, y, s):
    return group(*(circle(x + dx * s, y + dy * s, r * s, fill="#ffffff")
                   for dx, dy, r in ((-40, 8, 24), (-12, -8, 32), (22, 0, 26), (46, 10, 18))),
                 rect(x - 62 * s, y + 8 * s, 124 * s, 24 * s, rx=12 * s, fill="#ffffff"))


def _flower_pot(svg, x, y):
    pot = path(f"M{x - 26},{y - 40} L{x + 26},{y - 40} L{x + 19},{y} L{x - 19},{y} Z",
               fill="#f08a4b", stroke=outline_of("#f08a4b"), stroke_width=4,
               stroke_linejoin="round")
    stem = path(f"M{x},{y - 40} Q{x - 4},{y - 70} {x},{y - 90}", fill="none", stroke=LEAF,
                stroke_width=6, stroke_linecap="round")
    leaves = group(ellipse(x - 14, y - 62, 14, 7, fill=LEAF, transform=f"rotate(-30 {x - 14} {y - 62})"),
                   ellipse(x + 14, y - 70, 14, 7, fill=LEAF, transform=f"rotate(30 {x + 14} {y - 70})"))
    petals = group(*(circle(*polar(x, y - 96, 12, a), 10, fill="#ff7aa8") for a in range(0, 360, 72)),
                   circle(x, y - 96, 8, fill=SUN))
    return group(stem, leaves, petals, pot, filter=svg.shadow(dy=3, blur=2, opacity=0.2))


def _shelf(svg, x, y, w):
    plank = rect(x, y, w, 24, rx=10, fill="#d89a5b", stroke=outline_of("#d89a5b"), stroke_width=4)
    brackets = group(path(f"M{x + 40},{y + 22} L{x + 40},{y + 60} L{x + 70},{y + 22} Z", fill="#c07f45"),
                     path(f"M{x + w - 40},{y + 22} L{x + w - 40},{y + 60} L{x + w - 70},{y + 22} Z",
                          fill="#c07f45"))
    jars = []
    for i, (lid, content, jw, jh) in enumerate((("#ef5b8f", "#ffd0de", 70, 96),
                                                 ("#59b8f0", "#fff2c4", 80, 120),
                                                 ("#5cc25a", "#ffe1a8", 66, 86))):
        jx = x + 36 + i * 100
        glass = svg.linear([(0, "#ffffff", 0.9), (1, "#eaf6ff", 0.8)], x1=0, y1=0, x2=1, y2=0)
        jars.append(group(
            rect(jx, y - jh, jw, jh, rx=18, fill=glass, stroke="#b9cbd6", stroke_width=4),
            rect(jx + 6, y - jh * 0.62, jw - 12, jh * 0.62 - 6, rx=12, fill=content),
            rect(jx - 4, y - jh - 18, jw + 8, 22, rx=8, fill=lid, stroke=outline_of(lid),
                 stroke_width=4),
            gloss(jx + 16, y - jh * 0.6, 5, jh * 0.22, opacity=0.8)))
    plant_x = x + w - 60
    plant = group(
        path(f"M{plant_x - 30},{y - 50} L{plant_x + 30},{y - 50} L{plant_x + 22},{y} L{plant_x - 22},{y} Z",
             fill="#ffffff", stroke="#d9c2a6", stroke_width=4, stroke_linejoin="round"),
        *(ellipse(plant_x + dx, y - 70 + dy, 12, 26, fill=shade(LEAF, t),
                  transform=f"rotate({a} {plant_x + dx} {y - 70 + dy})")
          for dx, dy, a, t in ((-18, 0, -30, -0.1), (0, -14, 0, 0.1), (18, 0, 30, 0), (-6, 6, -10, 0.2))))
    svg.add(group(brackets, plank, *jars, plant, filter=svg.shadow(dy=4, blur=3, opacity=0.2)))


def bg_kitchen(svg):
    svg.add(rect(0, 0, W, H, fill=svg.linear([(0, WALL_TOP), (1, WALL_BOTTOM)])))
    # Soft wallpaper stripes and a row of little dots between them.
    for i, x in enumerate(range(0, W, 80)):
        svg.add(rect(x, 0, 40, 300, fill="#ffffff", opacity=0.35))
    for x in range(60, W, 80):
        for y in range(40, 300, 80):
            svg.add(circle(x, y, 5, fill="#ffcf96", opacity=0.55))
    # Tiles behind the counter.
    tile_top = 300
    svg.add(rect(0, tile_top, W, COUNTER_Y - tile_top, fill="#fdf7ee"))
    size = 52
    for row in range(0, (COUNTER_Y - tile_top) // size + 1):
        for col in range(0, W // size + 1):
            if (row + col) % 2 == 0:
                svg.add(rect(col * size + 3, tile_top + row * size + 3, size - 6, size - 6, rx=8,
                             fill="#ffe9cc"))
    svg.add(rect(0, tile_top - 8, W, 16, fill="#ffb870"),
            rect(0, tile_top - 8, W, 5, fill="#ffd3a0"))
    _window(svg, 230, 54, 330, 220)
    _shelf(svg, 1080, 200, 420)
    # The counter: a wide wooden top seen from a little above, with its front edge.
    top = svg.linear([(0, "#dc9a5c"), (1, "#c98446")])
    svg.add(rect(0, COUNTER_Y, W, H - COUNTER_Y, fill=top))
    rng = Random(7)
    for i, y in enumerate(range(COUNTER_Y + 70, H, 70)):
        svg.add(line(0, y, W, y, stroke="#a8632e", stroke_width=3, opacity=0.45))
        offset = rng.uniform(0, 300)
        for x in range(int(offset), W, 420):
            svg.add(line(x, y - 70, x, y, stroke="#a8632e", stroke_width=3, opacity=0.35))
    for _ in range(26):
        x, y = rng.uniform(20, W - 20), rng.uniform(COUNTER_Y + 30, H - 20)
        svg.add(ellipse(x, y, rng.uniform(30, 70), 4, fill="#b8733a", opacity=0.3))
    svg.add(rect(0, COUNTER_Y - 6, W, 26, fill="#f2c48c"),
            rect(0, COUNTER_Y - 6, W, 7, fill="#fbdcb0"),
            rect(0, COUNTER_Y + 18, W, 8, fill="#9a5a2a", opacity=0.35))


# The pizza -------------------------------------------------------------------------------

C = 210  # centre of the 420 x 420 pizza frame
DOUGH_R = 184
CRUST_OUT, CRUST_IN = 206, 170
RAINBOW = ["#ff9aa2", "#ffc48a", "#ffe88a", "#a8e6a0", "#9ed2ff", "#cfaeff"]


def pizza_shadow(svg):
    svg.add(ellipse(C, C + 12, 196, 190, fill="#3b2210", opacity=0.45, filter=svg.blur(9)))


def _dough_spots(rng, count, colour, opacity, r_max=DOUGH_R - 30):
    spots = []
    for _ in range(count):
        a, d = rng.uniform(0, 360), math.sqrt(rng.next()) * r_max
        x, y = polar(C, C, d, a)
        spots.append(ellipse(x, y, rng.uniform(4, 9), rng.uniform(3, 6), fill=colour,
                             opacity=opacity, transform=f"rotate({num(a)} {num(x)} {num(y)})"))
    return spots


def _rainbow_wedges(svg, radius, colours, deep=0.0):
    """Soft pastel colour wedges around the centre, blurred into each other."""
    wedges = []
    step = 360 / len(colours)
    for i, colour in enumerate(colours):
        a0, a1 = -90 + i * step - 2, -90 + (i + 1) * step + 2
        p0, p1 = polar(C, C, radius + 40, a0), polar(C, C, radius + 40, a1)
        wedges.append(path(f"M{C},{C} L{num(p0[0])},{num(p0[1])} A{radius + 40},{radius + 40} 0 0,1"
                           f" {num(p1[0])},{num(p1[1])} Z", fill=shade(colour, -deep)))
    return group(*wedges, filter=svg.blur(26))


def _dough(svg, fill_stops, spot_colour, rainbow=False, baked=False):
    disc = circle(C, C, DOUGH_R)
    clip = svg.clip(disc)
    body = [circle(C, C, DOUGH_R, fill=svg.radial(fill_stops))]
    if rainbow:
        body.append(_rainbow_wedges(svg, DOUGH_R, RAINBOW, deep=0.12 if baked else 0.0))
        body.append(circle(C, C, DOUGH_R, fill=svg.radial(
            [(0, "#fff6e0", 0.7), (0.6, "#fff6e0", 0.3), (1, "#c98a3c", 0.2 if baked else 0.1)])))
        if baked:
            body.append(circle(C, C, DOUGH_R, fill="#f0b060", opacity=0.18))
    rng = Random(11 if not baked else 12)
    body.extend(_dough_spots(rng, 26, spot_colour, 0.35 if baked else 0.22))
    if baked:
        body.extend(_dough_spots(Random(13), 10, "#b8692a", 0.25))
    edge = outline_of(fill_stops[-1][1])
    svg.add(group(*body, clip_path=clip),
            circle(C, C, DOUGH_R - 1, fill="none", stroke=edge, stroke_width=4, opacity=0.45))


def pizza_dough(svg):
    _dough(svg, [(0, "#fdf0cf"), (0.75, "#f9e2ae"), (1, "#f0cd8a")], "#e8c48a")


def pizza_dough_baked(svg):
    _dough(svg, [(0, "#fbdc98"), (0.7, "#f3c274"), (1, "#e3a556")], "#d28f45", baked=True)


def pizza_dough_rainbow(svg):
    _dough(svg, [(0, "#fff4e4"), (1, "#ffe6c4")], "#ffffff", rainbow=True)


def pizza_dough_rainbow_baked(svg):
    _dough(svg, [(0, "#ffe9c4"), (1, "#f6cf90")], "#d6964f", rainbow=True, baked=True)


def _crust(svg, base, rainbow=False, baked=False):
    outer = blob_path(C, C, CRUST_OUT - 6, 18, 0.022)
    # The ring as one path: wavy outer edge and a round hole (even-odd).
    ring = outer + (f" M{C - CRUST_IN},{C} a{CRUST_IN},{CRUST_IN} 0 1,1 {2 * CRUST_IN},0"
                    f" a{CRUST_IN},{CRUST_IN} 0 1,1 {-2 * CRUST_IN},0 Z")
    clip = svg.clip(path(ring, clip_rule="evenodd"))
    puff = svg.radial([(0, shade(base, -0.25)), (CRUST_IN / CRUST_OUT, shade(base, -0.2)),
                       (0.9, shade(base, 0.25)), (1, shade(base, -0.1))], user=True, cx=C, cy=C,
                      r=CRUST_OUT)
    layers = [circle(C, C, CRUST_OUT + 4, fill=puff)]
    if rainbow:
        layers.append(group(_rainbow_wedges(svg, CRUST_OUT, RAINBOW, deep=0.25 if baked else 0.05),
                            opacity=0.85))
        layers.append(circle(C, C, CRUST_OUT + 4, fill=svg.radial(
            [(0, "#000000", 0), (0.84, "#7a4a1c", 0.18), (0.93, "#ffffff", 0.35),
             (1, "#7a4a1c", 0.2)], user=True, cx=C, cy=C, r=CRUST_OUT)))
    if baked:
        rng = Random(21)
        for _ in range(34):
            a = rng.uniform(0, 360)
            x, y = polar(C, C, rng.uniform(CRUST_IN + 8, CRUST_OUT - 8), a)
            layers.append(ellipse(x, y, rng.uniform(5, 10), rng.uniform(3, 5), fill="#8a4a1a",
                                  opacity=0.3, transform=f"rotate({num(a + 90)} {num(x)} {num(y)})"))
    # Shine along the upper left of the crust.
    s0, s1 = polar(C, C, CRUST_OUT - 14, 200), polar(C, C, CRUST_OUT - 14, 250)
    layers.append(path(f"M{num(s0[0])},{num(s0[1])} A{CRUST_OUT - 14},{CRUST_OUT - 14} 0 0,1"
                       f" {num(s1[0])},{num(s1[1])}", fill="none", stroke="#ffffff",
                       stroke_width=9, stroke_linecap="round", opacity=0.55))
    line_colour = outline_of(base) if not rainbow else "#a8744a"
    svg.add(group(group(*layers, clip_path=clip),
                  path(ring, fill="none", stroke=line_colour, stroke_width=5, fill_rule="evenodd",
                       stroke_linejoin="round"),
                  filter=svg.shadow(dy=3, blur=3, opacity=0.25)))


def pizza_crust(svg):
    _crust(svg, "#f2c16f")


def pizza_crust_baked(svg):
    _crust(svg, "#d98b3c", baked=True)


def pizza_crust_rainbow(svg):
    _crust(svg, "#f7d9a6", rainbow=True)


def pizza_crust_rainbow_baked(svg):
    _crust(svg, "#e0a35c", rainbow=True, baked=True)


# Buttons, glow and gauge ----------------------------------------------------------------

GREEN = "#42b84a"


def btn_check(svg):
    round_button(svg, 160, GREEN, icon_check())


def btn_undo(svg):
    round_button(svg, 160, SKY, icon_curl_arrow(-1))


def btn_redo(svg):
    round_button(svg, 160, SKY, icon_curl_arrow(1))


def glow(svg):
    svg.add(circle(100, 100, 100, fill=svg.radial(
        [(0, "#ffffff", 1), (0.35, "#fff6c8", 0.85), (0.7, "#ffe58a", 0.35),
         (1, "#ffe58a", 0)])))


GAUGE_W, GAUGE_H = 560, 72
FILL_W, FILL_H = 536, 44
FILL_X, FILL_Y = 12, 12  # where the fill sits inside the frame


def gauge_frame(svg):
    track = svg.linear([(0, "#f1e2cc"), (1, "#fff8ec")])
    svg.add(group(rect(4, 4, GAUGE_W - 8, GAUGE_H - 12, rx=(GAUGE_H - 12) / 2, fill="#ffffff",
                       stroke=outline_of("#f2b36b"), stroke_width=6),
                  filter=svg.shadow(dy=4, blur=3, opacity=0.25)),
            rect(FILL_X, FILL_Y, FILL_W, FILL_H, rx=FILL_H / 2, fill=track))


def gauge_fill(svg):
    bar = svg.linear([(0, ORANGE), (1, SUN)], x1=0, y1=0, x2=1, y2=0)
    svg.add(rect(0, 0, FILL_W, FILL_H, rx=FILL_H / 2, fill=bar),
            rect(14, 6, FILL_W - 28, 10, rx=5, fill="#ffffff", opacity=0.5))
    for x in range(40, FILL_W - 20, 56):
        svg.add(path(f"M{x},{FILL_H - 6} L{x + 18},6 L{x + 34},6 L{x + 16},{FILL_H - 6} Z",
                     fill="#ffffff", opacity=0.16))


def gauge_star(svg):
    fill = svg.radial([(0, "#fff6b0"), (0.6, SUN), (1, "#ffb42e")], cy=0.4)
    svg.add(group(path(rounded_star_path(48, 50, 43, 21), fill=fill, stroke=outline_of(SUN),
                       stroke_width=5, stroke_linejoin="round"),
                  filter=svg.shadow(dy=3, blur=2, opacity=0.25)),
            gloss(38, 36, 10, 5, opacity=0.6, rotate=-30))


PICTURES = [
    Picture("images/kitchen/bg_kitchen", W, H, bg_kitchen),
    Picture("images/kitchen/pizza_shadow", 420, 420, pizza_shadow),
    Picture("images/kitchen/pizza_dough", 420, 420, pizza_dough),
    Picture("images/kitchen/pizza_crust", 420, 420, pizza_crust),
    Picture("images/kitchen/pizza_dough_rainbow", 420, 420, pizza_dough_rainbow),
    Picture("images/kitchen/pizza_crust_rainbow", 420, 420, pizza_crust_rainbow),
    Picture("images/kitchen/pizza_dough_baked", 420, 420, pizza_dough_baked),
    Picture("images/kitchen/pizza_crust_baked", 420, 420, pizza_crust_baked),
    Picture("images/kitchen/pizza_dough_rainbow_baked", 420, 420, pizza_dough_rainbow_baked),
    Picture("images/kitchen/pizza_crust_rainbow_baked", 420, 420, pizza_crust_rainbow_baked),
    Picture("images/kitchen/btn_check", 160, 160, btn_check),
    Picture("images/kitchen/btn_undo", 160, 160, btn_undo),
    Picture("images/kitchen/btn_redo", 160, 160, btn_redo),
    Picture("images/kitchen/glow", 200, 200, glow),
    Picture("images/kitchen/gauge_frame", GAUGE_W, GAUGE_H, gauge_frame),
    Picture("images/kitchen/gauge_fill", FILL_W, FILL_H, gauge_fill),
    Picture("images/kitchen/gauge_star", 96, 96, gauge_star),
]
