"""Pictures used on several screens: home and close buttons, hint hand, particles, panel."""

from svgkit import (Picture, circle, group, num, outline_of, path, polar, rect,
                    rounded_star_path, shade)
from pictures.parts import (ORANGE, SUN, TOMATO, CREAM, gloss, icon_cross, icon_house,
                            round_button)


def btn_home(svg):
    round_button(svg, 160, ORANGE, icon_house())


def btn_close(svg):
    round_button(svg, 120, TOMATO, icon_cross())


GLOVE = "#ffffff"
GLOVE_LINE = "#8a6a58"


def _hand(svg, pressing):
    """A cartoon glove pointing up-left with its index finger; the fingertip is near the
    picture's top-left corner, so placing the picture beside a button points at it."""
    line = {"stroke": GLOVE_LINE, "stroke_width": 5, "stroke_linejoin": "round"}
    body = svg.linear([(0, "#ffffff"), (1, "#f1e9e4")])
    finger = path("M58,70 L58,26 Q58,12 70,12 Q82,12 82,26 L82,70 Z", fill=body, **line)
    knuckles = path("M82,62 Q84,50 94,50 Q104,50 104,62 Q106,54 114,55 Q123,57 122,68"
                    " Q128,64 133,70 Q138,78 134,88", fill=body, **line)
    palm = path("M58,62 Q44,62 40,76 Q36,92 46,104 L60,124 Q66,132 78,132 L112,132"
                " Q126,132 130,118 L136,88 Q138,72 126,68 L82,62 Z", fill=body, **line)
    thumb = path("M58,86 Q44,78 34,84 Q26,90 34,100 L52,116", fill=body, **line)
    folds = path("M96,66 L96,82 M116,70 L115,84", fill="none", stroke=GLOVE_LINE,
                 stroke_width=3.5, stroke_linecap="round", opacity=0.6)
    cuff = path("M62,128 L120,128 Q126,128 126,134 L126,144 L56,144 L56,134 Q56,128 62,128 Z",
                fill=SUN, stroke=outline_of(SUN), stroke_width=5, stroke_linejoin="round")
    shine = gloss(66, 32, 4, 10, opacity=0.9)
    hand = group(palm, thumb, knuckles, finger, folds, cuff, shine,
                 filter=svg.shadow(dy=4, blur=3, opacity=0.3))
    tip_x, tip_y = (30, 20) if pressing else (36, 26)
    svg.add(group(hand, transform=f"translate({tip_x} {tip_y}) rotate(-28) scale(0.88) "
                                  "translate(-70 -12)"))
    if pressing:
        ripple = []
        for radius, width, opacity in ((15, 6, 1.0), (26, 5, 0.65)):
            start = polar(tip_x, tip_y, radius, 150)
            end = polar(tip_x, tip_y, radius, 300)
            ripple.append(path(f"M{num(start[0])},{num(start[1])} A{radius},{radius} 0 0,1 "
                               f"{num(end[0])},{num(end[1])}", fill="none", stroke="#ffffff",
                               stroke_width=width, stroke_linecap="round", opacity=opacity))
        svg.add(group(*ripple, filter=svg.shadow(dy=1, blur=1.5, opacity=0.5)))


def hand(svg):
    _hand(svg, pressing=False)


def hand_press(svg):
    _hand(svg, pressing=True)


def star(svg):
    fill = svg.radial([(0, "#fff6b0"), (0.6, SUN), (1, "#ffb42e")], cy=0.4)
    svg.add(group(path(rounded_star_path(40, 42, 36, 17), fill=fill, stroke=outline_of(SUN),
                       stroke_width=4, stroke_linejoin="round"),
                  filter=svg.shadow(dy=2, blur=2, opacity=0.25)),
            gloss(32, 30, 8, 4, opacity=0.6, rotate=-30))


def sparkle(svg):
    glow = svg.radial([(0, "#ffffff", 0.9), (1, "#fff3b0", 0)])
    svg.add(circle(32, 32, 30, fill=glow),
            path("M32,4 Q35,29 60,32 Q35,35 32,60 Q29,35 4,32 Q29,29 32,4 Z", fill="#ffffff"))


def panel(svg):
    border = ORANGE
    fill = svg.linear([(0, "#fffaf0"), (1, CREAM)])
    svg.add(group(rect(14, 10, 772, 490, rx=56, fill=fill, stroke=border, stroke_width=14),
                  filter=svg.shadow(dy=8, blur=7, opacity=0.3)),
            rect(36, 30, 728, 450, rx=40, fill="none", stroke=shade(border, 0.55),
                 stroke_width=5, stroke_dasharray="2 16", stroke_linecap="round"))


def popup_panel(svg):
    """Tint-ready: white with a pale rim, so the simple popup's colour shows as chosen."""
    svg.add(group(rect(12, 10, 736, 396, rx=48, fill="#ffffff", stroke="#e6e6e6", stroke_width=10),
                  filter=svg.shadow(dy=8, blur=7, opacity=0.3, colour="#000000")))


def popup_button(svg):
    """Tint-ready: a white pill with a soft lower edge."""
    svg.add(rect(6, 10, 288, 84, rx=42, fill="#d9d9d9"),
            rect(6, 4, 288, 82, rx=41, fill="#ffffff"),
            rect(40, 14, 150, 16, rx=8, fill="#ffffff", opacity=0.6))


PICTURES = [
    Picture("images/common/btn_home", 160, 160, btn_home),
    Picture("images/common/btn_close", 120, 120, btn_close),
    Picture("images/tutorial/hand", 150, 150, hand),
    Picture("images/tutorial/hand_press", 150, 150, hand_press),
    Picture("images/common/star", 80, 80, star),
    Picture("images/common/sparkle", 64, 64, sparkle),
    Picture("images/common/panel", 800, 520, panel),
    Picture("images/common/popup_panel", 760, 420, popup_panel),
    Picture("images/common/popup_button", 300, 100, popup_button),
]
