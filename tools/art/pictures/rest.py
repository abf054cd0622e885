"""The break after the play time a grown-up allowed: a calm night sky and Maru asleep on a
pillow, his hat beside him, with a few soft Z's rising."""

from svgkit import Picture, circle, ellipse, group, path, rect, text
from pictures.characters import body, cheeks, eye, hat
from pictures.parts import INK

W, H = 1560, 720


def bg_night(svg):
    sky = svg.linear([(0, "#1f2b5a"), (0.6, "#3b4a86"), (1, "#6a6fb0")])
    svg.add(rect(0, 0, W, H, fill=sky))
    stars = [(120, 90, 5), (260, 180, 3), (420, 70, 4), (610, 140, 3), (980, 80, 4),
             (1120, 170, 3), (1290, 60, 5), (1450, 150, 3), (600, 60, 3), (960, 200, 2.5),
             (200, 300, 2.5), (1380, 290, 3)]
    svg.add(*(circle(x, y, r, fill="#fff6c8", opacity=0.85) for x, y, r in stars))
    # A crescent moon: a full disc with the sky's colour bitten out of it. High in the middle,
    # above the break's words on the right and Maru on the left, whatever the screen crops.
    svg.add(circle(780, 84, 56, fill="#fff1a8"), circle(804, 66, 50, fill="#24306a"))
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
