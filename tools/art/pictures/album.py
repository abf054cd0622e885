"""The pizza album: its button in the main menu, the page a pizza lies on, the empty page
with Maru and the big button to the kitchen, the copy-to-computer button and the tick shown
after a copy."""

from svgkit import Picture, circle, ellipse, group, path, rect
from pictures.characters import arm, body, cheeks, eye, hat, mouth, sparkle
# The menu's own kitchen pizza, so the album's way to the kitchen looks like the menu's.
from pictures.main_menu import _pizza_icon as kitchen_pizza
from pictures.parts import (BERRY, DOUGH, LEAF, SKY, SUN, WHITE, gloss, icon_check,
                            round_button)


def _pizza_icon(cx, cy, r):
    return group(circle(cx, cy, r, fill="#e9a24e", stroke="#b8702c", stroke_width=r * 0.08),
                 circle(cx, cy, r * 0.8, fill="#f25a34"),
                 *(circle(cx + dx * r, cy + dy * r, r * 0.14, fill="#ffd84a")
                   for dx, dy in ((-0.35, -0.3), (0.3, -0.2), (0.05, 0.35), (-0.3, 0.3))),
                 *(circle(cx + dx * r, cy + dy * r, r * 0.1, fill="#b8302a")
                   for dx, dy in ((0.35, 0.3), (-0.05, -0.45), (0.1, 0.0))))


def btn_album(svg):
    """A picture book with a pizza on its cover."""
    shadow = svg.shadow(dy=6, blur=5, opacity=0.3)
    svg.add(group(rect(26, 30, 128, 124, rx=18, fill=BERRY, stroke="#b73a68", stroke_width=7),
                  rect(34, 40, 10, 104, rx=5, fill="#ffffff", opacity=0.5),
                  filter=shadow),
            rect(52, 44, 92, 96, rx=14, fill="#fff6e6", stroke="#f2c6d6", stroke_width=4),
            _pizza_icon(98, 92, 34),
            gloss(70, 44, 22, 8, opacity=0.5, rotate=-10))


def page_frame(svg):
    """The album's page: a round plate on a soft card, where the pizza is laid."""
    svg.add(group(rect(20, 20, 600, 600, rx=60, fill="#fffaf0", stroke="#f2d3a2", stroke_width=10),
                  filter=svg.shadow(dy=8, blur=7, opacity=0.25)),
            circle(320, 320, 262, fill="#ffffff", stroke="#e8dcc8", stroke_width=8),
            circle(320, 320, 232, fill="none", stroke="#f3ebdd", stroke_width=5))


def empty_page(svg):
    """No pizza yet: a dashed pizza outline waiting to be filled; the button to the kitchen
    sits in its middle."""
    svg.add(circle(200, 200, 180, fill="none", stroke="#e0b070", stroke_width=12,
                   stroke_dasharray="34 22", stroke_linecap="round"),
            circle(200, 200, 160, fill=DOUGH, opacity=0.35))


def empty_maru(svg):
    """Maru beside the empty page, smiling and pointing to his right at the way to the
    kitchen."""
    cx, cy, r = 150, 250, 112
    face = [eye("open", cx - 38, 228), eye("open", cx + 38, 228), cheeks(cx, 264, 64),
            mouth("grin", cx, 266)]
    figure = group(body(svg, cx, cy, r), hat(cx, 24, 148), *face,
                   arm(252, 232, -20, length=74, thickness=30), arm(56, 290, 150),
                   filter=svg.shadow(dy=6, blur=5, opacity=0.22))
    # Little motion lines by the pointing hand: "over there!"
    lines = group(*(path(d, fill="none", stroke=SUN, stroke_width=7, stroke_linecap="round")
                    for d in ("M306,186 L322,174", "M314,208 L334,206", "M308,232 L324,244")))
    svg.add(ellipse(cx, cy + r + 24, 118, 13, fill="#3a2a1a", opacity=0.18), figure, lines,
            sparkle(40, 120, 14))


def btn_cook(svg):
    """To the kitchen: the menu's pizza on a big warm button, with a green "go" arrow."""
    round_button(svg, 300, SUN, kitchen_pizza(), icon_scale=0.78)
    go = group(circle(236, 236, 44, fill=LEAF, stroke="#3a8a38", stroke_width=7),
               path("M222,212 L258,236 L222,260 Z", fill=WHITE, stroke=WHITE, stroke_width=6,
                    stroke_linejoin="round"),
               filter=svg.shadow(dy=4, blur=3, opacity=0.3))
    svg.add(go)


def btn_to_computer(svg):
    """A picture with an arrow into it: the pizza goes to the computer's pictures."""
    icon = group(rect(-0.62, -0.5, 1.24, 0.95, rx=0.14, fill="#ffffff"),
                 circle(-0.25, -0.18, 0.14, fill=SUN),
                 path("M-0.55,0.38 L-0.15,-0.02 L0.12,0.22 L0.3,0.06 L0.55,0.38 Z", fill=LEAF),
                 path("M0,-0.95 L0,-0.55 M-0.18,-0.72 L0,-0.5 L0.18,-0.72", fill="none",
                      stroke="#ffffff", stroke_width=0.12, stroke_linecap="round",
                      stroke_linejoin="round"))
    round_button(svg, 160, SKY, icon)


def saved_mark(svg):
    round_button(svg, 120, LEAF, icon_check())


PICTURES = [
    Picture("images/main/btn_album", 180, 180, btn_album),
    Picture("images/album/page_frame", 640, 640, page_frame),
    Picture("images/album/empty_page", 400, 400, empty_page),
    Picture("images/album/empty_maru", 340, 400, empty_maru),
    Picture("images/album/btn_cook", 300, 300, btn_cook),
    Picture("images/album/btn_to_computer", 160, 160, btn_to_computer),
    Picture("images/album/saved_mark", 120, 120, saved_mark),
]
