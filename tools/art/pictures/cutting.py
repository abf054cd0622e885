"""Cutting step: the cut line, the pizza cutter and the burnt overlay."""

import math

from svgkit import (Picture, Random, blob_path, circle, group, outline_of, path,
                    polar, rect, shade)
from pictures.parts import TOMATO, gloss


def cut_line(svg):
    # A cut shows the pale dough under the sauce, with a thin shadow along one side.
    svg.add(rect(10, 5, 420, 14, rx=7, fill="#8a5a2e", opacity=0.35, filter=svg.blur(1.5)),
            rect(12, 6, 416, 10, rx=5, fill="#fff3d8"),
            rect(30, 8, 380, 3, rx=1.5, fill="#ffffff", opacity=0.9))


def cutter(svg):
    """A pizza cutter rolling down on its wheel, handle up to the right."""
    steel = "#c9d4dc"
    wheel = svg.radial([(0, "#ffffff"), (0.7, "#e4ebf0"), (1, "#b4c1cb")], cy=0.4)
    handle = svg.linear([(0, "#ff7a5c"), (1, "#d63c2a")], x1=0, y1=0, x2=1, y2=1)
    svg.add(group(
        # The metal fork that holds the wheel, then the wheel, then the handle.
        path("M44,74 L78,40", stroke=outline_of(steel), stroke_width=16, stroke_linecap="round"),
        path("M44,74 L78,40", stroke="#e8eef2", stroke_width=8, stroke_linecap="round"),
        circle(40, 78, 32, fill=wheel, stroke=outline_of(steel), stroke_width=5),
        circle(40, 78, 25, fill="none", stroke="#ffffff", stroke_width=3, opacity=0.9),
        circle(40, 78, 9, fill="#8a9aa6", stroke="#5e6e7a", stroke_width=3),
        path("M76,42 L106,12", stroke=outline_of(TOMATO), stroke_width=26,
             stroke_linecap="round"),
        path("M76,42 L106,12", stroke=handle, stroke_width=17, stroke_linecap="round"),
        path("M84,28 L92,36 M92,20 L100,28", stroke=shade(TOMATO, 0.35), stroke_width=4,
             stroke_linecap="round"),
        gloss(30, 66, 8, 5, opacity=0.9, rotate=-35),
        filter=svg.shadow(dy=3, blur=2.5, opacity=0.3)),
        # A little sparkle where the wheel cuts.
        path("M12,112 L16,104 L20,112 L28,114 L20,117 L16,120 L12,117 L4,114 Z",
             fill="#ffffff", opacity=0.95))


def burnt(svg):
    c = 210
    rng = Random(81)
    patches = []
    for _ in range(9):
        a, d = rng.uniform(0, 360), math.sqrt(rng.next()) * 150
        x, y = polar(c, c, d, a)
        r = rng.uniform(26, 44)
        patches.append(path(blob_path(x, y, r, 3, 0.1, phase=rng.uniform(0, 6)),
                            fill="#3b2418", opacity=0.5))
    crumbs = [circle(*polar(c, c, rng.uniform(20, 165), rng.uniform(0, 360)),
                     rng.uniform(3, 5), fill="#2a1a12", opacity=0.45) for _ in range(12)]
    # Soft grey puffs of smoke drifting up from the middle.
    smoke = []
    for dx, dy, r in ((-40, -40, 26), (-10, -80, 32), (30, -118, 26), (0, -150, 20)):
        smoke.append(circle(c + dx, c + dy, r, fill="#8d8a88", opacity=0.5))
        smoke.append(circle(c + dx - r * 0.3, c + dy - r * 0.3, r * 0.45, fill="#ffffff",
                            opacity=0.35))
    svg.add(group(*patches, filter=svg.blur(9)), *crumbs, group(*smoke, filter=svg.blur(2)))


PICTURES = [
    Picture("images/kitchen/cut/cut_line", 440, 24, cut_line),
    Picture("images/kitchen/cut/cutter", 120, 120, cutter),
    Picture("images/kitchen/cut/burnt", 420, 420, burnt),
]
