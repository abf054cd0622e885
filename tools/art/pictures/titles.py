"""Localized title pictures: the start-up logo, the coming-soon title and speech bubble, and
the runner's box-choice title, each once per content language (res-ko, res-en, res-pt,
res-es)."""

from svgkit import (Picture, group, outline_of, path, rect,
                    rounded_star_path, shade, text, translate)
from pictures.characters import body, cheeks, eye, hat, mouth, slice_of_pizza, sparkle
from pictures.parts import INK, ORANGE, SUN, TOMATO, gloss

LANGUAGES = ["ko", "en", "pt", "es"]

# The game's name is the same brand everywhere; "Pizza" is the word of each language.
BRAND = {"ko": "마룰로", "en": "Marulo", "pt": "Marulo", "es": "Marulo"}
PIZZA = {"ko": "피자", "en": "PIZZA", "pt": "PIZZA", "es": "PIZZA"}
TAGLINE = {"ko": "맛있는 피자를 만들어요!", "en": "Let's make a yummy pizza!",
           "pt": "Vamos fazer uma pizza gostosa!", "es": "¡Hagamos una pizza riquísima!"}
COMING_SOON = {"ko": "곧 만나요!", "en": "Coming soon!", "pt": "Em breve!", "es": "¡Muy pronto!"}
NEW_GAME = {"ko": "새로운 놀이가\n곧 찾아와요!", "en": "A new game\nis on its way!",
            "pt": "Um jogo novo\nestá chegando!", "es": "¡Un juego nuevo\nestá en camino!"}
PICK_A_BOX = {"ko": "상자를 골라요!", "en": "Pick a box!", "pt": "Escolha uma caixa!",
              "es": "¡Elige una caja!"}


def all_texts():
    """Every text drawn into a picture, for the glyph check of the renderer."""
    tables = [BRAND, PIZZA, TAGLINE, COMING_SOON, NEW_GAME, PICK_A_BOX]
    return [table[language] for table in tables for language in LANGUAGES]


def text_width_em(line):
    """A careful guess of a line's width in em for the bold face: Hangul is square, Latin
    narrower. Erring wide keeps text inside its picture."""
    width = 0.0
    for ch in line:
        if "\uac00" <= ch <= "\ud7a3" or "\u1100" <= ch <= "\u11ff":
            width += 1.0
        elif ch == " ":
            width += 0.26
        elif ch in "!¡?¿.,'":
            width += 0.32
        elif ch.isupper():
            width += 0.7
        else:
            width += 0.58
    return width


def fit(line, max_width, max_size):
    return min(max_size, max_width / max(text_width_em(line), 0.1))


def outlined(x, y, line, size, fill, outline, **attrs):
    """Bold text with a white halo and a coloured outline behind its letters (strokes are
    painted under the fill), both in proportion to the letter size so counters stay open."""
    return group(text(x, y, line, size, fill, stroke="#ffffff", stroke_width=size * 0.2,
                      stroke_linejoin="round", paint_order="stroke", **attrs),
                 text(x, y, line, size, fill, stroke=outline, stroke_width=size * 0.075,
                      stroke_linejoin="round", paint_order="stroke", **attrs))


# The start-up title -------------------------------------------------------------------------

SPLASH_W, SPLASH_H = 1000, 460


def _small_maru(svg):
    face = [eye("open", -34, -18), eye("open", 34, -18), cheeks(0, 18, 56), mouth("grin", 0, 20)]
    return group(body(svg, 0, 0, 96), hat(0, -194, 124), *face)


def splash_title(language):
    def draw(svg):
        cx = SPLASH_W / 2
        plaque = svg.linear([(0, "#fffaf0"), (1, "#ffeccc")])
        svg.add(group(rect(150, 24, 700, 300, rx=110, fill=plaque, stroke=ORANGE,
                           stroke_width=12),
                      filter=svg.shadow(dy=8, blur=7, opacity=0.25)))
        svg.add(translate(118, 240, _small_maru(svg), scale=0.84,
                          filter=svg.shadow(dy=5, blur=4, opacity=0.22)))
        svg.add(translate(880, 200, slice_of_pizza(svg, "#f0543c"), rotate=20, scale=1.25,
                          filter=svg.shadow(dy=5, blur=4, opacity=0.22)))
        brand = BRAND[language]
        size = fit(brand, 520, 170)
        fill = svg.linear([(0, "#ffb347"), (1, "#f0543c")])
        svg.add(outlined(cx, 190, brand, size, fill, outline_of(TOMATO)))
        # Ribbon with the word "pizza".
        ribbon = TOMATO
        svg.add(group(
            path(f"M{cx - 300},232 L{cx - 250},232 L{cx - 250},300 L{cx - 300},300 L{cx - 276},266 Z",
                 fill=shade(ribbon, -0.2), stroke=outline_of(ribbon), stroke_width=6,
                 stroke_linejoin="round"),
            path(f"M{cx + 300},232 L{cx + 250},232 L{cx + 250},300 L{cx + 300},300 L{cx + 276},266 Z",
                 fill=shade(ribbon, -0.2), stroke=outline_of(ribbon), stroke_width=6,
                 stroke_linejoin="round"),
            rect(cx - 260, 218, 520, 72, rx=20, fill=ribbon, stroke=outline_of(ribbon),
                 stroke_width=6),
            filter=svg.shadow(dy=4, blur=3, opacity=0.25)))
        word = PIZZA[language]
        svg.add(text(cx, 276, word, fit(word, 400, 58), "#ffffff", letter_spacing=6),
                sparkle(cx - 200, 254, 12, "#ffffff"), sparkle(cx + 200, 254, 12, "#ffffff"))
        tagline = TAGLINE[language]
        tag_size = fit(tagline, 680, 46)
        tag_w = min(860, text_width_em(tagline) * tag_size + 80)
        svg.add(group(rect(cx - tag_w / 2, 350, tag_w, 78, rx=39, fill="#ffffff",
                           stroke="#ffc98a", stroke_width=6),
                      filter=svg.shadow(dy=4, blur=3, opacity=0.2)),
                text(cx, 389 + tag_size * 0.36, tagline, tag_size, INK))
    return draw


# Coming-soon title and speech bubble ---------------------------------------------------------

TITLE_W, TITLE_H = 640, 170


def popup_title(language):
    def draw(svg):
        line = COMING_SOON[language]
        size = fit(line, 450, 100)
        fill = svg.linear([(0, "#fff07a"), (1, "#ffb42e")])
        svg.add(outlined(TITLE_W / 2, 85 + size * 0.36, line, size, fill, outline_of(ORANGE)),
                _star(svg, 40, 60, 24), _star(svg, 604, 112, 20), _star(svg, 596, 40, 12))
    return draw


def _star(svg, x, y, r):
    return group(path(rounded_star_path(x, y, r, r * 0.48), fill=SUN, stroke=outline_of(SUN),
                      stroke_width=4, stroke_linejoin="round"),
                 filter=svg.shadow(dy=2, blur=1.5, opacity=0.25))


BUBBLE_W, BUBBLE_H = 660, 280


def speech_bubble(language):
    def draw(svg):
        shape = ("M60,20 L600,20 Q640,20 640,60 L640,180 Q640,220 600,220 L200,220 L120,266"
                 " L134,220 L60,220 Q20,220 20,180 L20,60 Q20,20 60,20 Z")
        svg.add(group(path(shape, fill="#ffffff", stroke="#ffb35c", stroke_width=10,
                           stroke_linejoin="round"),
                      filter=svg.shadow(dy=6, blur=5, opacity=0.22)),
                gloss(110, 50, 50, 10, opacity=0.6))
        lines = NEW_GAME[language].split("\n")
        size = min(fit(line, 540, 62) for line in lines)
        top = 120 - (len(lines) - 1) * size * 0.62
        for i, line in enumerate(lines):
            svg.add(text(BUBBLE_W / 2, top + i * size * 1.24 + size * 0.36, line, size, INK))
    return draw


# Box-choice title -----------------------------------------------------------------------------


def _gift_box():
    box, ribbon = "#ffb347", "#ef5b8f"
    return group(
        rect(-46, -18, 92, 70, rx=10, fill=box, stroke=outline_of(box), stroke_width=6),
        rect(-54, -40, 108, 28, rx=8, fill=shade(box, 0.15), stroke=outline_of(box), stroke_width=6),
        rect(-10, -40, 20, 92, fill=ribbon),
        path("M0,-40 Q-36,-78 -40,-52 Q-40,-36 0,-40 Z M0,-40 Q36,-78 40,-52 Q40,-36 0,-40 Z",
             fill=ribbon, stroke=outline_of(ribbon), stroke_width=5, stroke_linejoin="round"),
        gloss(-28, 0, 6, 14, opacity=0.6))


def box_title(language):
    def draw(svg):
        svg.add(translate(78, 96, _gift_box(), filter=svg.shadow(dy=3, blur=2.5, opacity=0.25)))
        line = PICK_A_BOX[language]
        size = fit(line, 460, 92)
        x = 150 + 240
        fill = svg.linear([(0, "#9fdcff"), (1, "#4aa0f0")])
        svg.add(outlined(x, 85 + size * 0.36, line, size, fill, outline_of("#4aa0f0")))
    return draw


PICTURES = (
    [Picture(f"images/splash/res-{lang}/img_title", SPLASH_W, SPLASH_H, splash_title(lang))
     for lang in LANGUAGES]
    + [Picture(f"images/popup/res-{lang}/img_title", TITLE_W, TITLE_H, popup_title(lang))
       for lang in LANGUAGES]
    + [Picture(f"images/popup/res-{lang}/img_speech bubble", BUBBLE_W, BUBBLE_H,
               speech_bubble(lang)) for lang in LANGUAGES]
    + [Picture(f"images/box/res-{lang}/img_box_title", TITLE_W, TITLE_H, box_title(lang))
       for lang in LANGUAGES]
)
