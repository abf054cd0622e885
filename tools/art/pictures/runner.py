"""The runner: sky, ground tiles with a pit, hurdles, the flying bee, Maru running, the score
board, hearts, the start button, the game-over panels and the second-chance boxes."""

from svgkit import Picture, Random, circle, ellipse, group, num, outline_of, path, polar, rect
from pictures.characters import arm, body, cheeks, eye, hat, heart, mouth, sparkle
from pictures.parts import (LEAF, SKY, SUN, TOMATO, WHITE, gloss, icon_curl_arrow,
                            round_button)

W, H = 1560, 720


def _cloud(x, y, s):
    return group(*(circle(x + dx * s, y + dy * s, r * s, fill="#ffffff")
                   for dx, dy, r in ((-50, 10, 30), (-15, -12, 42), (28, 0, 34), (60, 14, 24))),
                 rect(x - 78 * s, y + 10 * s, 156 * s, 30 * s, rx=15 * s, fill="#ffffff"))


def sky(svg):
    svg.add(rect(0, 0, W, H, fill=svg.linear([(0, "#6cc6ff"), (0.75, "#c6ecff"), (1, "#eaf8ff")])))
    svg.add(circle(1230, 270, 70, fill="#ffe14d"), circle(1230, 270, 54, fill="#fff07a"))
    svg.add(_cloud(260, 120, 1.0), _cloud(760, 80, 0.8), _cloud(1080, 170, 0.7),
            _cloud(520, 230, 0.55))
    svg.add(path(f"M0,520 Q300,430 640,500 Q980,570 1260,470 Q1420,420 {W},460 L{W},{H} L0,{H} Z",
                 fill="#a6e38f"),
            path(f"M0,600 Q420,540 820,590 Q1200,640 {W},570 L{W},{H} L0,{H} Z", fill="#8bd776"))


TILE_W, TILE_H = 1480, 150  # shown at twice the size: 29.6 x 3 units


def _ground(svg, rng):
    svg.add(rect(0, 18, TILE_W, TILE_H - 18, fill="#c98a4e"),
            rect(0, 0, TILE_W, 30, fill="#5cc25a"),
            rect(0, 22, TILE_W, 10, fill="#48a848"))
    for _ in range(36):
        x, y = rng.uniform(10, TILE_W - 10), rng.uniform(50, TILE_H - 10)
        svg.add(ellipse(x, y, rng.uniform(6, 14), rng.uniform(4, 8), fill="#b07440", opacity=0.7))
    for i in range(0, TILE_W, 74):
        svg.add(circle(i + 30, 6, 5, fill="#ff8fb0"), circle(i + 30, 6, 2.5, fill="#ffffff"))


def ground_tile(svg):
    _ground(svg, Random(31))


def pit(svg):
    """The hole in the ground, drawn over a tile: dark earth with a grassy rim."""
    svg.add(path("M8,0 L142,0 L130,150 L20,150 Z", fill="#6b3f1f"),
            path("M24,0 L126,0 L116,150 L34,150 Z", fill="#4a2a12"),
            rect(0, 0, 20, 34, rx=8, fill="#5cc25a"), rect(130, 0, 20, 34, rx=8, fill="#5cc25a"))


def pit_pop(svg):
    """A puff of dust and stars that pops out of the pit when Maru falls in."""
    svg.add(*(circle(x, y, r, fill="#f3dcb4", stroke="#d7b07a", stroke_width=4)
              for x, y, r in ((50, 80, 34), (90, 60, 40), (130, 82, 32), (90, 94, 30))),
            sparkle(40, 30, 20), sparkle(140, 26, 18), sparkle(92, 14, 14, colour="#ff8fb0"))


def _hurdle(svg, colour, w, h):
    stripes = [rect(14 + i * (w - 28) / 4, 26, (w - 28) / 8, 34, fill=WHITE) for i in range(4)]
    svg.add(rect(18, 30, 18, h - 30, rx=8, fill="#8a5a32"), rect(w - 36, 30, 18, h - 30, rx=8,
                                                                  fill="#8a5a32"),
            rect(6, 22, w - 12, 42, rx=20, fill=colour, stroke=outline_of(colour), stroke_width=5),
            *stripes, gloss(w * 0.3, 32, w * 0.18, 5, opacity=0.5))


def hurdle(svg):
    _hurdle(svg, TOMATO, 140, 150)


def hurdle_03(svg):
    """The big one: a round yellow haystack with a happy face."""
    svg.add(ellipse(90, 150, 80, 16, fill="#3a5a2a", opacity=0.2),
            path("M14,150 Q10,40 90,22 Q170,40 166,150 Z", fill=SUN, stroke=outline_of(SUN),
                 stroke_width=6, stroke_linejoin="round"))
    for i in range(7):
        x = 30 + i * 20
        svg.add(path(f"M{x},140 Q{x + 6},90 {x + 2},50", stroke="#e0a820", stroke_width=4,
                     fill="none", stroke_linecap="round"))
    svg.add(eye("open", 70, 88), eye("open", 110, 88), mouth("smile", 90, 110))


def flyer(svg):
    """A round, smiling bee that buzzes in from the right."""
    svg.add(ellipse(64, 34, 28, 20, fill="#ffffff", opacity=0.85, stroke="#bfe2ff",
                    stroke_width=4),
            ellipse(94, 30, 24, 18, fill="#ffffff", opacity=0.85, stroke="#bfe2ff",
                    stroke_width=4),
            ellipse(80, 76, 62, 42, fill=SUN, stroke=outline_of(SUN), stroke_width=6),
            path("M66,38 Q58,76 66,114", stroke="#5a3416", stroke_width=12, fill="none"),
            path("M96,38 Q88,76 96,114", stroke="#5a3416", stroke_width=12, fill="none"),
            path("M140,76 L160,70 L140,90 Z", fill="#5a3416"),
            eye("open", 38, 70), cheeks(40, 92, 14, size=0.6), mouth("smile", 32, 90))


def _mox(svg, face_eyes, face_mouth, arms=(-40, 200)):
    cx, cy, r = 130, 180, 100
    figure = group(body(svg, cx, cy, r), hat(cx, 0, 128),
                   eye(face_eyes, cx - 34, 160), eye(face_eyes, cx + 34, 160),
                   cheeks(cx, 192, 58), mouth(face_mouth, cx, 196),
                   arm(cx + 88, cy - 10, arms[0], length=56), arm(cx - 88, cy + 10, arms[1],
                                                                    length=56))
    svg.add(figure)


def mox(svg):
    _mox(svg, "open", "grin")


def mox_happy(svg):
    _mox(svg, "happy", "grin", arms=(-70, 250))
    svg.add(sparkle(26, 40, 18), sparkle(236, 30, 16), heart(238, 110, 14))


def mox_sad(svg):
    _mox(svg, "sad", "frown", arms=(40, 140))


def score_board(svg):
    svg.add(rect(6, 6, 408, 108, rx=54, fill="#ffffff", stroke="#ffc98a", stroke_width=8),
            path("M60,86 L60,34 L100,34 L96,56 L60,56", fill="none", stroke="#4fc46a",
                 stroke_width=10, stroke_linecap="round", stroke_linejoin="round"),
            circle(60, 90, 8, fill="#4fc46a"))


def best_badge(svg):
    svg.add(rect(6, 6, 268, 88, rx=44, fill="#fff4dc", stroke=SUN, stroke_width=7))
    svg.add(path("M22,68 L26,30 L40,46 L50,24 L60,46 L74,30 L78,68 Z", fill=SUN,
                 stroke=outline_of(SUN), stroke_width=4, stroke_linejoin="round"))


def heart_on(svg):
    svg.add(heart(45, 46, 26, colour="#ff4f7a"), gloss(32, 30, 8, 5, opacity=0.7, rotate=-30))


def heart_off(svg):
    svg.add(heart(45, 46, 26, colour="#d9cfd6"))


def btn_go(svg):
    round_button(svg, 300, "#4fc46a",
                 path("M-0.4,-0.62 L0.7,0 L-0.4,0.62 Z", fill=WHITE, stroke=WHITE,
                      stroke_width=0.14, stroke_linejoin="round"), icon_scale=0.75)


def btn_replay(svg):
    round_button(svg, 170, SKY, icon_curl_arrow(-1))


def _box_icon(lid_open=False, colour="#ff7fb0"):
    parts = [rect(-0.7, -0.15, 1.4, 0.95, rx=0.12, fill=colour, stroke=outline_of(colour),
                  stroke_width=0.07),
             rect(-0.12, -0.15, 0.24, 0.95, fill=SUN)]
    if lid_open:
        parts.append(rect(-0.82, -0.75, 1.64, 0.3, rx=0.1, fill=colour, stroke=outline_of(colour),
                          stroke_width=0.07, transform="rotate(-18)"))
    else:
        parts.append(rect(-0.82, -0.42, 1.64, 0.32, rx=0.1, fill=colour,
                          stroke=outline_of(colour), stroke_width=0.07))
        parts.append(path("M0,-0.42 Q-0.4,-0.85 -0.3,-0.5 M0,-0.42 Q0.4,-0.85 0.3,-0.5",
                          stroke=SUN, stroke_width=0.1, fill="none"))
    return group(*parts)


def _unit_heart(x, y, s):
    return path(f"M{num(x)},{num(y + s)} C{num(x - s * 1.6)},{num(y)} {num(x - s)},{num(y - s * 1.2)}"
                f" {num(x)},{num(y - s * 0.5)} C{num(x + s)},{num(y - s * 1.2)} {num(x + s * 1.6)},{num(y)}"
                f" {num(x)},{num(y + s)} Z", fill="#ff4f7a", stroke="#ffffff", stroke_width=0.06)


def btn_ads(svg):
    round_button(svg, 200, "#4fc46a", group(_box_icon(), _unit_heart(0.0, 0.3, 0.26)),
                 icon_scale=0.8)


def btn_ads_press(svg):
    round_button(svg, 200, "#3ea858", group(_box_icon(), _unit_heart(0.0, 0.3, 0.26)),
                 icon_scale=0.72)


def _box(svg, state):
    svg.add(ellipse(110, 204, 84, 12, fill="#3a5a2a", opacity=0.2))
    colour = "#9b6ad8" if state == "closed" else "#ff7fb0"
    body_ = rect(30, 96, 160, 104, rx=16, fill=colour, stroke=outline_of(colour), stroke_width=6)
    ribbon = rect(98, 96, 24, 104, fill=SUN)
    if state == "closed":
        svg.add(body_, ribbon,
                rect(20, 66, 180, 40, rx=14, fill=colour, stroke=outline_of(colour),
                     stroke_width=6), rect(98, 66, 24, 40, fill=SUN),
                path("M110,66 Q70,20 80,58 M110,66 Q150,20 140,58", stroke=SUN, stroke_width=10,
                     fill="none", stroke_linecap="round"),
                circle(110, 150, 22, fill="#ffffff", opacity=0.9),
                path("M102,142 Q104,132 112,134 Q122,138 112,150 L110,160", stroke="#9b6ad8",
                     stroke_width=7, fill="none", stroke_linecap="round"),
                circle(110, 170, 4, fill="#9b6ad8"))
        return
    svg.add(body_, ribbon,
            group(rect(20, 40, 180, 40, rx=14, fill=colour, stroke=outline_of(colour),
                       stroke_width=6), transform="rotate(-20 110 60)"))
    if state == "heart":
        svg.add(circle(110, 90, 70, fill="#fff3a0", opacity=0.6), heart(110, 96, 40,
                                                                       colour="#ff4f7a"),
                sparkle(40, 40, 16), sparkle(186, 60, 14), sparkle(160, 14, 10))
    else:
        svg.add(path("M80,104 Q110,84 140,104", stroke="#ffffff", stroke_width=8, fill="none",
                     stroke_linecap="round", opacity=0.8),
                circle(70, 60, 10, fill="#d9cfd6"), circle(150, 50, 7, fill="#d9cfd6"))


def box_closed(svg):
    _box(svg, "closed")


def box_heart(svg):
    _box(svg, "heart")


def box_empty(svg):
    _box(svg, "empty")


def count_bubble(svg):
    svg.add(circle(110, 110, 100, fill="#ffffff", stroke=SUN, stroke_width=12),
            sparkle(30, 30, 18), sparkle(196, 190, 14))


PICTURES = [
    Picture("images/run/sky", W, H, sky),
    Picture("images/run/ground_tile", TILE_W, TILE_H, ground_tile),
    Picture("images/run/pit", 150, 150, pit),
    Picture("images/run/pit_pop", 180, 120, pit_pop),
    Picture("images/run/hurdle", 140, 150, hurdle),
    Picture("images/run/hurdle_03", 180, 160, hurdle_03),
    Picture("images/run/flyer", 170, 130, flyer),
    Picture("images/run/mox", 260, 290, mox),
    Picture("images/run/mox_happy", 260, 290, mox_happy),
    Picture("images/run/mox_sad", 260, 290, mox_sad),
    Picture("images/run/score_board", 420, 120, score_board),
    Picture("images/run/best_badge", 280, 100, best_badge),
    Picture("images/run/heart_on", 90, 84, heart_on),
    Picture("images/run/heart_off", 90, 84, heart_off),
    Picture("images/run/btn_go", 300, 300, btn_go),
    Picture("images/run/btn_replay", 170, 170, btn_replay),
    Picture("images/run/btn_ads", 200, 200, btn_ads),
    Picture("images/run/btn_ads_press", 200, 200, btn_ads_press),
    Picture("images/run/box_closed", 220, 220, box_closed),
    Picture("images/run/box_heart", 220, 220, box_heart),
    Picture("images/run/box_empty", 220, 220, box_empty),
    Picture("images/run/count_bubble", 220, 220, count_bubble),
]
