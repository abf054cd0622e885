"""Oven step: the oven and its lit window, the hotter and cooler buttons, the thermometer
with its green zone and marker, and the clock."""

from svgkit import (Picture, circle, ellipse, group, num, outline_of, path, polar, rect, shade,
                    translate)
from pictures.parts import (SKY, SUN, TOMATO, gloss, icon_arrow, icon_flame, icon_snowflake,
                            round_button)

OVEN_W, OVEN_H = 760, 640
BODY = "#f26b4f"
WINDOW = (150, 250, 460, 260)  # x, y, width, height of the door glass


def oven(svg):
    body = svg.linear([(0, shade(BODY, 0.2)), (1, shade(BODY, -0.1))])
    panel = svg.linear([(0, "#fff6e6"), (1, "#ffe6c6")])
    glass = svg.linear([(0, "#5b3b38"), (1, "#3a2624")])
    x, y, w, h = WINDOW
    line = outline_of(BODY)
    feet = group(rect(110, 580, 70, 44, rx=16, fill="#8a4a34"),
                 rect(580, 580, 70, 44, rx=16, fill="#8a4a34"))
    knobs = []
    for i, kx in enumerate((200, 300, 460)):
        knobs.append(group(circle(kx, 140, 30, fill="#ffffff", stroke="#c9a07a", stroke_width=6),
                           rect(kx - 5, 116, 10, 26, rx=5, fill=TOMATO,
                                transform=f"rotate({(-40, 20, 60)[i]} {kx} 140)")))
    svg.add(group(feet, rect(60, 60, 640, 540, rx=70, fill=body, stroke=line, stroke_width=10),
                  filter=svg.shadow(dy=10, blur=9, opacity=0.3)),
            rect(96, 88, 568, 104, rx=34, fill=panel, stroke=shade(BODY, -0.25), stroke_width=6),
            *knobs,
            # The timer light and a little flame sign beside the knobs.
            circle(560, 140, 18, fill=SUN, stroke="#d69a1c", stroke_width=5),
            translate(620, 140, icon_flame(TOMATO), scale=30),
            # Door with its handle.
            rect(x - 34, y - 36, w + 68, h + 70, rx=50, fill=shade(BODY, 0.1), stroke=line,
                 stroke_width=8),
            rect(x + 40, y - 56, w - 80, 22, rx=11, fill="#fff1dc", stroke="#b68a5e",
                 stroke_width=6),
            rect(x, y, w, h, rx=40, fill=glass, stroke=shade(BODY, -0.35), stroke_width=8),
            path(f"M{x + 40},{y + 40} L{x + 120},{y + 40} L{x + 40},{y + 140} Z", fill="#ffffff",
                 opacity=0.12),
            path(f"M{x + w - 130},{y + h - 30} L{x + w - 40},{y + h - 120} L{x + w - 40},{y + h - 30} Z",
                 fill="#ffffff", opacity=0.08),
            gloss(150, 110, 40, 12, opacity=0.45, rotate=-8))


def oven_baking(svg):
    x, y, w, h = WINDOW
    heat = svg.radial([(0, "#fff1a8"), (0.5, "#ffb44a"), (1, "#e8602c")], cy=0.7, r=0.7)
    clip = svg.clip(rect(x, y, w, h, rx=40))
    flames = []
    for i, fx in enumerate(range(x + 30, x + w - 10, 50)):
        height = 46 + (i % 3) * 14
        flame = group(path("M0,-1 C0.6,-0.2 0.55,0.5 0,1 C-0.55,0.5 -0.6,-0.2 0,-1 Z",
                           fill="#ff7a2e"),
                      path("M0,-0.4 C0.35,0 0.3,0.6 0,0.9 C-0.3,0.6 -0.35,0 0,-0.4 Z",
                           fill="#ffe066"))
        flames.append(group(flame, transform=f"translate({fx} {num(y + h - height / 2 + 4)})"
                                             f" scale({num(height * 0.45)} {num(height / 2)})"))
    # The child's own pizza is laid on the rack by the game; here only its warm shadow.
    pizza = ellipse(x + w / 2, y + h - 70, 160, 22, fill="#8a3a1a", opacity=0.35)
    waves = [path(f"M{x + w / 2 + dx},{y + 120} q12,-14 0,-28 q-12,-14 0,-28", fill="none",
                  stroke="#ffffff", stroke_width=7, stroke_linecap="round", opacity=0.55)
             for dx in (-80, 0, 80)]
    # The rack the pizza sits on.
    rack = rect(x + 30, y + h - 70, w - 60, 10, rx=5, fill="#a86a4a", opacity=0.8)
    svg.add(group(rect(x, y, w, h, fill=heat), rack, pizza, *flames, *waves, clip_path=clip),
            rect(x, y, w, h, rx=40, fill="none", stroke=shade(BODY, -0.35), stroke_width=8),
            path(f"M{x + 40},{y + 40} L{x + 120},{y + 40} L{x + 40},{y + 140} Z", fill="#ffffff",
                 opacity=0.2))


def _badge_icon(arrow_degrees, badge):
    return group(translate(0, -0.08, icon_arrow(arrow_degrees), scale=0.92),
                 translate(0.62, 0.62, badge, scale=0.34))


def btn_up(svg):
    round_button(svg, 160, TOMATO, _badge_icon(-90, icon_flame()))


def btn_down(svg):
    round_button(svg, 160, SKY, _badge_icon(90, icon_snowflake()))


# Thermometer, green zone, marker (world sprites, 100 px per unit) -----------------------

THERMO_W, THERMO_H = 160, 680
SCALE_BOTTOM = THERMO_H - 110  # pixel row of marker y = -2.68
SCALE_TOP = SCALE_BOTTOM - 480  # pixel row of marker y = 2.12


def thermometer(svg):
    cx = 80
    tube = svg.linear([(0, "#e8452f"), (0.3, "#ff9a2e"), (0.55, "#7fd45a"), (0.8, "#5cc8ff"),
                       (1, "#4aa0f0")], x1=0, y1=SCALE_TOP, x2=0, y2=SCALE_BOTTOM, user=True)
    glass = svg.linear([(0, "#ffffff"), (1, "#eef4f8")], x1=0, y1=0, x2=1, y2=0)
    ticks = []
    for i in range(0, 9):
        ty = SCALE_BOTTOM - i * 60
        ticks.append(rect(cx - 62, ty - 3, 22 if i % 2 == 0 else 14, 6, rx=3, fill="#b9a48e"))
    svg.add(group(
        rect(cx - 36, SCALE_TOP - 40, 72, SCALE_BOTTOM - SCALE_TOP + 80, rx=36, fill=glass,
             stroke="#a88c74", stroke_width=7),
        circle(cx, THERMO_H - 60, 52, fill=glass, stroke="#a88c74", stroke_width=7),
        filter=svg.shadow(dy=5, blur=4, opacity=0.25)))
    svg.add(rect(cx - 36 + 4, SCALE_TOP - 36, 64, SCALE_BOTTOM - SCALE_TOP + 100, rx=32,
                 fill=glass),
            rect(cx - 18, SCALE_TOP - 12, 36, SCALE_BOTTOM - SCALE_TOP + 60, rx=18, fill=tube),
            circle(cx, THERMO_H - 60, 40, fill=svg.radial([(0, "#ff8a6a"), (1, "#e23a24")],
                                                          cy=0.35)),
            gloss(cx - 14, THERMO_H - 74, 10, 7, opacity=0.7, rotate=-30),
            rect(cx - 12, SCALE_TOP, 8, SCALE_BOTTOM - SCALE_TOP, rx=4, fill="#ffffff",
                 opacity=0.45),
            *ticks)


def green_zone(svg):
    svg.add(rect(6, 6, 108, 118, rx=24, fill="#5cd65a", opacity=0.45),
            rect(6, 6, 108, 118, rx=24, fill="none", stroke="#2fa83a", stroke_width=8),
            rect(16, 16, 88, 98, rx=16, fill="none", stroke="#ffffff", stroke_width=4,
                 opacity=0.8))


INK = "#5a3416"


def _marker_body(svg, colour, light):
    return path("M6,35 L40,8 Q44,5 50,5 L132,5 Q146,5 146,19 L146,51 Q146,65 132,65 L50,65"
                " Q44,65 40,62 Z", fill=svg.linear([(0, light), (1, colour)]),
                stroke=outline_of(colour), stroke_width=6, stroke_linejoin="round")


def _cheeks(colour="#ff8a8a"):
    return group(ellipse(68, 44, 6, 4, fill=colour, opacity=0.7),
                 ellipse(118, 44, 6, 4, fill=colour, opacity=0.7))


def _marker(svg, colour, light, face):
    svg.add(group(_marker_body(svg, colour, light), face,
                  filter=svg.shadow(dy=3, blur=2, opacity=0.3)),
            gloss(70, 14, 24, 4, opacity=0.6))


def marker(svg):
    """Just right: a smile."""
    face = group(circle(78, 30, 5, fill=INK), circle(108, 30, 5, fill=INK),
                 path("M82,42 Q93,52 104,42", fill="none", stroke=INK, stroke_width=4,
                      stroke_linecap="round"),
                 _cheeks())
    _marker(svg, SUN, "#fff08a", face)


def marker_worried(svg):
    """Too hot: round eyes, raised brows, a wobbly mouth and a drop of sweat."""
    face = group(circle(78, 31, 6, fill=INK), circle(108, 31, 6, fill=INK),
                 circle(80, 29, 2, fill="#ffffff"), circle(110, 29, 2, fill="#ffffff"),
                 path("M70,19 L85,15", stroke=INK, stroke_width=4, stroke_linecap="round"),
                 path("M101,15 L116,19", stroke=INK, stroke_width=4, stroke_linecap="round"),
                 path("M83,48 Q88,42 93,48 Q98,54 103,48", fill="none", stroke=INK,
                      stroke_width=4, stroke_linecap="round"),
                 path("M132,16 Q138,26 132,30 Q126,26 132,16 Z", fill="#7cc8ff",
                      stroke="#3f8fd0", stroke_width=2),
                 _cheeks("#ff6a5a"))
    _marker(svg, "#ff8a4a", "#ffd0a0", face)


def marker_sleepy(svg):
    """Too cool: closed eyes, a small yawn and a little z."""
    face = group(path("M72,31 Q78,36 84,31", fill="none", stroke=INK, stroke_width=4,
                      stroke_linecap="round"),
                 path("M102,31 Q108,36 114,31", fill="none", stroke=INK, stroke_width=4,
                      stroke_linecap="round"),
                 ellipse(93, 47, 5, 6, fill=INK),
                 path("M124,12 L134,12 L124,22 L134,22", fill="none", stroke="#3f6fd0",
                      stroke_width=3, stroke_linecap="round", stroke_linejoin="round"),
                 _cheeks("#c8b0ff"))
    _marker(svg, "#8cc8ff", "#e0f2ff", face)


# Clock ------------------------------------------------------------------------------------

CLOCK = 220
CC = CLOCK / 2


def clock(svg):
    rim = TOMATO
    ticks = []
    for i in range(10):
        x, y = polar(CC, CC, 62, -90 + i * 36)
        ticks.append(circle(x, y, 7 if i == 0 else 5, fill="#ff9a2e" if i else "#f0543c"))
    svg.add(group(rect(CC - 16, 2, 32, 24, rx=8, fill="#d9d2c8", stroke="#9a8a7a",
                       stroke_width=4),
                  circle(CC, CC, 90, fill=rim, stroke=outline_of(rim), stroke_width=8),
                  filter=svg.shadow(dy=5, blur=4, opacity=0.28)),
            circle(CC, CC, 74, fill=svg.radial([(0, "#ffffff"), (1, "#fff1dc")]),
                   stroke=shade(rim, -0.2), stroke_width=4),
            *ticks,
            gloss(CC - 40, CC - 60, 22, 9, opacity=0.5, rotate=-30))


def clock_hand(svg):
    ink = "#5a3416"
    svg.add(group(
        path(f"M{CC - 8},{CC + 14} L{CC - 5},{CC - 58} Q{CC},{CC - 68} {CC + 5},{CC - 58}"
             f" L{CC + 8},{CC + 14} Z", fill=ink, stroke=ink, stroke_width=3,
             stroke_linejoin="round"),
        circle(CC, CC, 14, fill=TOMATO, stroke=ink, stroke_width=4),
        circle(CC - 3, CC - 3, 4, fill="#ffffff", opacity=0.7),
        filter=svg.shadow(dy=2, blur=1.5, opacity=0.3)))


PICTURES = [
    Picture("images/kitchen/oven/oven", OVEN_W, OVEN_H, oven),
    Picture("images/kitchen/oven/oven_baking", OVEN_W, OVEN_H, oven_baking),
    Picture("images/kitchen/oven/btn_up", 160, 160, btn_up),
    Picture("images/kitchen/oven/btn_down", 160, 160, btn_down),
    Picture("images/kitchen/oven/thermometer", THERMO_W, THERMO_H, thermometer),
    Picture("images/kitchen/oven/green_zone", 120, 130, green_zone),
    Picture("images/kitchen/oven/marker", 150, 70, marker),
    Picture("images/kitchen/oven/marker_worried", 150, 70, marker_worried),
    Picture("images/kitchen/oven/marker_sleepy", 150, 70, marker_sleepy),
    Picture("images/kitchen/oven/clock", CLOCK, CLOCK, clock),
    Picture("images/kitchen/oven/clock_hand", CLOCK, CLOCK, clock_hand),
]
