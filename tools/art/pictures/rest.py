"""The break after the play time a grown-up allowed: a calm night sky and Maru asleep on a
pillow, his hat beside him, with a few soft Z's rising."""

import math

from svgkit import Picture, circle, ellipse, group, path, rect, text
from pictures.characters import body, cheeks, eye, hat
from pictures.parts import INK

W, H = 1560, 720


def crescent(cx, cy, r, bx, by, br, fill):
    """The disc (cx, cy, r) less the disc (bx, by, br) that bites into it: the outer arc the
    long way round between the two crossings, back along the bite's arc inside the disc."""
    dx, dy = bx - cx, by - cy
    d = math.hypot(dx, dy)
    a = (r * r - br * br + d * d) / (2 * d)
    h = math.sqrt(r * r - a * a)
    mx, my = cx + a * dx / d, cy + a * dy / d
    p1 = (mx + h * dy / d, my - h * dx / d)
    p2 = (mx - h * dy / d, my + h * dx / d)
    return path(f"M{p1[0]:.2f},{p1[1]:.2f} A{r},{r} 0 1 0 {p2[0]:.2f},{p2[1]:.2f} "
                f"A{br},{br} 0 0 1 {p1[0]:.2f},{p1[1]:.2f} Z", fill=fill)


def bg_night(svg):
    sky = svg.linear([(0, "#1f2b5a"), (0.6, "#3b4a86"), (1, "#6a6fb0")])
    svg.add(rect(0, 0, W, H, fill=sky))
    stars = [(120, 90, 5), (260, 180, 3), (420, 70, 4), (610, 140, 3), (980, 80, 4),
             (1120, 170, 3), (1290, 60, 5), (1450, 150, 3), (600, 60, 3), (960, 200, 2.5),
             (200, 300, 2.5), (1380, 290, 3)]
    svg.add(*(circle(x, y, r, fill="#fff6c8", opacity=0.85) for x, y, r in stars))
    # A crescent moon, high in the middle: above the break's words on the right and Maru on
    # the left, whatever the screen crops.
    svg.add(crescent(780, 84, 56, 804, 66, 50, fill="#fff1a8"))
    # Soft hills, so the picture is a landscape and not only sky.
    svg.add(path(f"M0,600 Q390,520 780,590 T1560,570 L1560,{H} L0,{H} Z", fill="#2d3a6e"),
            path(f"M0,650 Q420,600 860,650 T1560,640 L1560,{H} L0,{H} Z", fill="#24305c"))


def maru_asleep(svg):
    cx, cy, r = 300, 250, 122
    pillow = ellipse(300, 372, 230, 58, fill="#f4efff", stroke="#b9b0d8", stroke_width=6)
    blanket = path("M96,330 Q300,270 504,330 L520,410 Q300,450 80,410 Z", fill="#8fb8ff",
                   stroke="#5e86cc", stroke_width=6, stroke_linejoin="round")
    dots = group(*(circle(x, y, 9, fill="#ffffff", opacity=0.7)
                   for x, y in ((160, 365), (240, 350), (330, 352), (420, 366), (200, 400),
                                (370, 402))))
    face = [eye("closed", cx - 42, 238), eye("closed", cx + 42, 238), cheeks(cx, 276, 70),
            path(f"M{cx - 12},{282} Q{cx},{292} {cx + 12},{282}", fill="none", stroke=INK,
                 stroke_width=6, stroke_linecap="round")]
    figure = group(pillow, body(svg, cx, cy, r), *face, blanket, dots,
                   filter=svg.shadow(dy=6, blur=5, opacity=0.22))
    resting_hat = group(hat(0, 0, 110), transform="translate(520 250) rotate(18)")
    zs = group(text(470, 120, "Z", 54, "#ffffff", opacity=0.9),
               text(520, 70, "z", 40, "#ffffff", opacity=0.75),
               text(556, 34, "z", 30, "#ffffff", opacity=0.6))
    svg.add(figure, resting_hat, zs)


PICTURES = [
    Picture("images/parents/bg_night", W, H, bg_night),
    Picture("images/parents/maru_asleep", 640, 460, maru_asleep),
]
