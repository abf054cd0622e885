"""Ending step: the nine reactions of Maru to the pizza.

By ending index: 0 to 5 the sauce painted last (tomato, basil pesto, strawberry jam, lemon,
chocolate, hot sauce), 6 under-baked, 7 burnt, 8 no sauce."""

from svgkit import Picture, ellipse, group, path, translate
from pictures.characters import (arm, body, cheeks, drop, eye, flame, hat, heart, leaf, mouth,
                                 question_mark, slice_of_pizza, smoke, sparkle)
from pictures.parts import SAUCE_COLOURS

S = 420
CX, CY, R = 195, 255, 115
EYE_Y, EYE_DX = 232, 40
MOUTH_Y = 276


# Each reaction: eyes (left, right), mouth, slice kind, extras, cheek colour.
REACTIONS = [
    dict(eyes=("open", "open"), mouth="grin", slice="good",
         extras=lambda: [sparkle(62, 120, 22), sparkle(372, 96, 16), sparkle(388, 330, 14),
                         sparkle(40, 300, 12)]),
    dict(eyes=("happy", "happy"), mouth="grin", slice="good",
         extras=lambda: [leaf(60, 126, 20, -30), leaf(372, 110, 16, 40), leaf(50, 300, 14, 20),
                         sparkle(388, 320, 12)]),
    dict(eyes=("heart", "heart"), mouth="grin", slice="good",
         extras=lambda: [heart(66, 116, 18), heart(366, 92, 14), heart(44, 290, 12),
                         heart(392, 330, 11)]),
    dict(eyes=("squint", "squint"), mouth="pucker", slice="good",
         extras=lambda: [sparkle(62, 120, 20, "#ffe064"), sparkle(372, 96, 16, "#ffe064"),
                         drop(296, 190, 12), sparkle(40, 300, 12, "#ffe064")]),
    dict(eyes=("closed", "closed"), mouth="lick", slice="good",
         extras=lambda: [heart(66, 116, 16, "#b45d29"), sparkle(372, 96, 16),
                         sparkle(40, 300, 12), ellipse(CX - 66, 282, 12, 7, fill="#8a4a26",
                                                       opacity=0.8)]),
    dict(eyes=("squint", "squint"), mouth="shout", slice="good", cheek="#ff4a4a",
         extras=lambda: [flame(64, 140, 26), flame(330, 120, 22), flame(376, 170, 16),
                         drop(300, 196, 12), drop(88, 200, 10)]),
    dict(eyes=("sad", "sad"), mouth="frown", slice="raw",
         extras=lambda: [drop(CX - EYE_DX - 6, EYE_Y + 30, 10)]),
    dict(eyes=("squint", "squint"), mouth="cough", slice="burnt", cough=True,
         extras=lambda: [smoke(340, 150, 34), smoke(80, 150, 26, 0.7), smoke(370, 70, 20, 0.6),
                         smoke(258, 318, 12, 0.6)]),
    dict(eyes=("open", "small"), mouth="hmm", slice="plain", brow=True,
         extras=lambda: [question_mark(350, 96, 52)]),
]


def reaction(index):
    look = REACTIONS[index]

    def draw(svg):
        sauce = SAUCE_COLOURS[index] if index < 6 else SAUCE_COLOURS[0]
        held = translate(340, 236, slice_of_pizza(svg, sauce, look["slice"]), rotate=18,
                         scale=0.92)
        left_eye, right_eye = look["eyes"]
        face = [eye(left_eye, CX - EYE_DX, EYE_Y, 1), eye(right_eye, CX + EYE_DX, EYE_Y, -1),
                cheeks(CX, 270, 66, look.get("cheek", "#ff8fa3"),
                       1.3 if "cheek" in look else 1.0),
                mouth(look["mouth"], CX, MOUTH_Y)]
        if look.get("brow"):
            face.append(path(f"M{CX + EYE_DX - 16},{EYE_Y - 30} Q{CX + EYE_DX},{EYE_Y - 44}"
                             f" {CX + EYE_DX + 16},{EYE_Y - 32}", fill="none", stroke="#5a3416",
                             stroke_width=6, stroke_linecap="round"))
        if look.get("cough"):
            # One hand up at the mouth, the other holding the burnt slice.
            near_arm = arm(96, 312, -24, length=96, thickness=30)
        else:
            near_arm = arm(92, 300, 150)
        figure = group(body(svg, CX, CY, R), hat(CX, 22, 150), *face,
                       arm(292, 290, -34), near_arm, held,
                       filter=svg.shadow(dy=6, blur=5, opacity=0.22))
        svg.add(ellipse(CX, CY + R + 28, 120, 14, fill="#5a3416", opacity=0.15), figure,
                *look["extras"]())
    return draw


PICTURES = [Picture(f"images/kitchen/reaction/reaction_{i}", S, S, reaction(i))
            for i in range(len(REACTIONS))]
