"""The terms agreement popup: its card, the check boxes and their tick, the confirm and
read-more buttons. Texts are drawn by the game over these, so they hold no letters."""

from svgkit import Picture, group, path, rect, shade
from pictures.parts import CREAM, LEAF, ORANGE, SKY, WHITE, gloss


def panel(svg):
    """A big cream card with a soft orange border, roomy enough for three rows."""
    fill = svg.linear([(0, "#fffaf0"), (1, CREAM)])
    svg.add(group(rect(12, 10, 1016, 574, rx=58, fill=fill, stroke=ORANGE, stroke_width=14),
                  filter=svg.shadow(dy=8, blur=7, opacity=0.3)),
            rect(34, 30, 972, 534, rx=42, fill="none", stroke=shade(ORANGE, 0.55),
                 stroke_width=5, stroke_dasharray="2 16", stroke_linecap="round"),
            rect(60, 136, 920, 2, fill=shade(ORANGE, 0.6)))


def check_box(svg):
    """An empty white box with a thick sky-blue frame: clearly something to tap."""
    svg.add(group(rect(8, 6, 68, 68, rx=18, fill=WHITE, stroke=SKY, stroke_width=7),
                  filter=svg.shadow(dy=3, blur=2, opacity=0.25)),
            rect(16, 14, 52, 14, rx=7, fill=shade(SKY, 0.8), opacity=0.6))


def check_mark(svg):
    """A fat green tick, drawn to sit over the box in the same frame."""
    svg.add(group(path("M20,42 L36,58 L66,20", fill="none", stroke=LEAF, stroke_width=13,
                       stroke_linecap="round", stroke_linejoin="round"),
                  filter=svg.shadow(dy=2, blur=1.5, opacity=0.3)))


def _pill(svg, width, height, colour):
    body = svg.linear([(0, shade(colour, 0.3)), (0.55, colour), (1, shade(colour, -0.12))])
    r = (height - 16) / 2
    svg.add(group(rect(6, 5, width - 12, height - 14, rx=r, fill=body,
                       stroke=shade(colour, -0.3), stroke_width=5),
                  filter=svg.shadow(dy=4, blur=3, opacity=0.3)),
            gloss(width * 0.3, height * 0.28, width * 0.18, height * 0.1, opacity=0.45))


def btn_ok(svg):
    _pill(svg, 320, 100, LEAF)


def btn_link(svg):
    _pill(svg, 190, 70, SKY)


PICTURES = [
    Picture("images/policy/panel", 1040, 600, panel),
    Picture("images/policy/check_box", 84, 84, check_box),
    Picture("images/policy/check_mark", 84, 84, check_mark),
    Picture("images/policy/btn_ok", 320, 100, btn_ok),
    Picture("images/policy/btn_link", 190, 70, btn_link),
]
