"""Shaping step: five dough shapes from a ball to a flat base (plain and rainbow), and the
rolling pin."""

import math

from svgkit import (Picture, Random, blob_path, circle, ellipse, group, num, outline_of, path,
                    polar, rect, shade)
from pictures.kitchen import RAINBOW

S = 480
C = S / 2
DOUGH = "#f8e1a8"

# Per shape: radius x, radius y, waviness, roundness (how much it still looks like a ball).
SHAPES = [(100, 94, 0.02, 1.0), (128, 118, 0.018, 0.75), (156, 148, 0.014, 0.5),
          (182, 176, 0.01, 0.3), (204, 201, 0.006, 0.15)]


def _shape_path(rx, ry, wave, index):
    return blob_path(C, C, rx, 5, wave, phase=index * 0.9, squash=ry / rx)


def _rainbow_body(svg, rx):
    wedges = []
    step = 360 / len(RAINBOW)
    for i, colour in enumerate(RAINBOW):
        a0, a1 = -60 + i * step - 2, -60 + (i + 1) * step + 2
        # Curved wedges give the marbled swirl of dough kneaded with candy.
        p0, p1 = polar(C, C, rx + 60, a0), polar(C, C, rx + 60, a1)
        pm = polar(C, C, rx * 0.55, a0 + step * 0.9)
        wedges.append(path(f"M{num(C)},{num(C)} Q{num(pm[0])},{num(pm[1])} {num(p0[0])},{num(p0[1])}"
                           f" L{num(p1[0])},{num(p1[1])} Z", fill=colour))
    return group(*wedges, filter=svg.blur(rx * 0.12))


def dough_shape(index, rainbow):
    rx, ry, wave, roundness = SHAPES[index]

    def draw(svg):
        outline = _shape_path(rx, ry, wave, index)
        clip = svg.clip(path(outline))
        base = svg.radial([(0, shade(DOUGH, 0.45)), (0.8, DOUGH), (1, shade(DOUGH, -0.08))])
        layers = [path(outline, fill=base)]
        if rainbow:
            layers.append(group(_rainbow_body(svg, rx), opacity=0.9))
            layers.append(path(outline, fill="#fff6e6", opacity=0.25))
        # Light from the upper left: a ball is strongly shaded, a flat base hardly at all.
        light = svg.radial([(0, "#ffffff", 0.75 * roundness + 0.15), (0.45, "#ffffff", 0),
                            (0.8, "#a0602a", 0), (1, "#a0602a", 0.35 * roundness + 0.05)],
                           cx=0.5, cy=0.5, r=0.55, fx=0.36, fy=0.3)
        layers.append(path(outline, fill=light))
        rng = Random(31 + index)
        for _ in range(6 + index * 4):
            a, d = rng.uniform(0, 360), math.sqrt(rng.next()) * rx * 0.75
            x, y = polar(C, C, d, a)
            layers.append(circle(x, y, rng.uniform(2, 4.5), fill="#ffffff", opacity=0.7))
        if roundness < 0.5:
            # A flattened dough gets the soft raised edge that will become the crust.
            layers.append(path(_shape_path(rx - 14, ry - 14, wave, index), fill="none",
                               stroke="#ffffff", stroke_width=6, opacity=0.35))
        line_colour = "#c99a62" if not rainbow else "#b38a6a"
        svg.add(group(group(*layers, clip_path=clip),
                      path(outline, fill="none", stroke=line_colour, stroke_width=6),
                      filter=svg.shadow(dy=8, blur=7, opacity=0.25)))
        svg.add(ellipse(C - rx * 0.35, C - ry * 0.42, rx * 0.2, ry * 0.09, fill="#ffffff",
                        opacity=0.35 + 0.35 * roundness,
                        transform=f"rotate(-30 {num(C - rx * 0.35)} {num(C - ry * 0.42)})"))
    return draw


def stick(svg):
    wood = "#e3a662"
    barrel = svg.linear([(0, shade(wood, 0.4)), (0.35, shade(wood, 0.15)), (1, shade(wood, -0.2))])
    handle = svg.linear([(0, shade("#c77d3e", 0.3)), (1, shade("#c77d3e", -0.2))])
    line_colour = outline_of(wood)
    rng = Random(41)
    grain = []
    for i in range(5):
        y = 44 + i * 12 + rng.uniform(-3, 3)
        x0 = 160 + rng.uniform(0, 60)
        grain.append(path(f"M{num(x0)},{num(y)} Q{num(x0 + 120)},{num(y - 6)} {num(x0 + 260)},{num(y + 2)}",
                          fill="none", stroke=shade(wood, -0.25), stroke_width=2.5, opacity=0.45,
                          stroke_linecap="round"))
    svg.add(group(
        rect(20, 50, 130, 40, rx=20, fill=handle, stroke=line_colour, stroke_width=6),
        rect(470, 50, 130, 40, rx=20, fill=handle, stroke=line_colour, stroke_width=6),
        circle(28, 70, 26, fill=handle, stroke=line_colour, stroke_width=6),
        circle(592, 70, 26, fill=handle, stroke=line_colour, stroke_width=6),
        rect(130, 22, 360, 96, rx=40, fill=barrel, stroke=line_colour, stroke_width=7),
        *grain,
        rect(160, 34, 300, 14, rx=7, fill="#ffffff", opacity=0.45),
        ellipse(20, 62, 8, 6, fill="#ffffff", opacity=0.5),
        ellipse(584, 62, 8, 6, fill="#ffffff", opacity=0.5),
        filter=svg.shadow(dy=6, blur=5, opacity=0.3)))


PICTURES = (
    [Picture(f"images/kitchen/dough/dough_{i + 1}", S, S, dough_shape(i, False)) for i in range(5)]
    + [Picture(f"images/kitchen/dough/dough_rainbow_{i + 1}", S, S, dough_shape(i, True))
       for i in range(5)]
    + [Picture("images/kitchen/dough/stick", 620, 140, stick)]
)
