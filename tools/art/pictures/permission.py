"""The one-time permission notice: its card, the heading, the two list titles, the optional
list's note, one row per permission (a round icon, the permission's name and why the game
uses it) and the confirm button. Texts are drawn once per language (res-ko, res-en, res-pt,
res-es); the card has no text."""

from svgkit import Picture, circle, group, line, path, rect, shade, text
from pictures.parts import CREAM, INK, LEAF, ORANGE, SKY, TOMATO, GRAPE, gloss

LANGUAGES = ["ko", "en", "pt", "es"]
FOLDER = "PermissionNotice/Images"

HEADING = {"ko": "앱 접근 권한 안내", "en": "What the app uses",
           "pt": "O que o app usa", "es": "Lo que usa la app"}
HEADING_NOTE = {"ko": "마룰로 피자는 아래의 권한을 사용해요.",
                "en": "Marulo Pizza uses the permissions below.",
                "pt": "Marulo Pizza usa as permissões abaixo.",
                "es": "Marulo Pizza usa los permisos de abajo."}
REQUIRED = {"ko": "필수 접근 권한", "en": "Required", "pt": "Obrigatórias", "es": "Obligatorios"}
OPTIONAL = {"ko": "선택 접근 권한", "en": "Optional", "pt": "Opcionais", "es": "Opcionales"}
OPTIONAL_NOTE = {"ko": "선택 권한은 허용하지 않아도 게임을 할 수 있어요.",
                 "en": "You can play without allowing the optional ones.",
                 "pt": "Dá para jogar sem permitir as opcionais.",
                 "es": "Puedes jugar sin permitir los opcionales."}
CONFIRM = {"ko": "확인", "en": "OK", "pt": "OK", "es": "OK"}

# name, colour, title by language, reason by language
ROWS = [
    ("lumopermission_internet", SKY,
     {"ko": "인터넷", "en": "Internet", "pt": "Internet", "es": "Internet"},
     {"ko": "새 콘텐츠와 업데이트를 받아요.", "en": "To fetch new content and updates.",
      "pt": "Para baixar conteúdo novo e atualizações.",
      "es": "Para descargar contenido nuevo y novedades."}),
    ("lumopermission_network_state", LEAF,
     {"ko": "네트워크 상태", "en": "Network state", "pt": "Estado da rede", "es": "Estado de la red"},
     {"ko": "인터넷에 연결되어 있는지 확인해요.", "en": "To check whether the device is online.",
      "pt": "Para ver se o aparelho está conectado.",
      "es": "Para saber si el dispositivo está conectado."}),
    ("lumopermission_camera", TOMATO,
     {"ko": "카메라", "en": "Camera", "pt": "Câmera", "es": "Cámara"},
     {"ko": "사진을 찍어 게임에서 써요.", "en": "To take pictures to use in the game.",
      "pt": "Para tirar fotos e usar no jogo.", "es": "Para hacer fotos y usarlas en el juego."}),
    ("lumopermission_record", GRAPE,
     {"ko": "마이크", "en": "Microphone", "pt": "Microfone", "es": "Micrófono"},
     {"ko": "목소리를 녹음해 들려줘요.", "en": "To record a voice and play it back.",
      "pt": "Para gravar a voz e tocar de novo.", "es": "Para grabar la voz y escucharla."}),
    ("lumopermission_write_external", ORANGE,
     {"ko": "저장 공간", "en": "Storage", "pt": "Armazenamento", "es": "Almacenamiento"},
     {"ko": "받은 콘텐츠를 기기에 저장해요.", "en": "To keep downloaded content on the device.",
      "pt": "Para guardar no aparelho o conteúdo baixado.",
      "es": "Para guardar en el dispositivo lo descargado."}),
]


def all_texts():
    tables = [HEADING, HEADING_NOTE, REQUIRED, OPTIONAL, OPTIONAL_NOTE, CONFIRM]
    tables += [row[2] for row in ROWS] + [row[3] for row in ROWS]
    return [table[language] for table in tables for language in LANGUAGES]


def _width_em(line_text):
    width = 0.0
    for ch in line_text:
        if "\uac00" <= ch <= "\ud7a3":
            width += 1.0
        elif ch == " ":
            width += 0.28
        elif ch.isupper():
            width += 0.7
        else:
            width += 0.58
    return width


def _fit(line_text, max_width, max_size):
    return min(max_size, max_width / max(_width_em(line_text), 0.1))


# The card ---------------------------------------------------------------------------------

CARD_W, CARD_H = 1200, 700


def card(svg):
    fill = svg.linear([(0, "#fffaf0"), (1, CREAM)])
    svg.add(group(rect(14, 10, CARD_W - 28, CARD_H - 28, rx=56, fill=fill, stroke=ORANGE,
                       stroke_width=10),
                  filter=svg.shadow(dy=8, blur=7, opacity=0.3)))
    svg.add(rect(60, 132, CARD_W - 120, 4, rx=2, fill="#ffd9a8"))


# Texts ------------------------------------------------------------------------------------

HEADING_W, HEADING_H = 1100, 110


def heading(language):
    def draw(svg):
        title = HEADING[language]
        svg.add(text(HEADING_W / 2, 56, title, _fit(title, 900, 52), INK))
        note = HEADING_NOTE[language]
        svg.add(text(HEADING_W / 2, 98, note, _fit(note, 960, 28), shade(INK, 0.25),
                     weight="normal"))
    return draw


LABEL_W, LABEL_H = 1080, 64


def list_title(table, colour):
    def make(language):
        def draw(svg):
            label = table[language]
            size = _fit(label, 360, 34)
            pill_w = _width_em(label) * size + 70
            svg.add(rect(40, 8, pill_w, 48, rx=24, fill=colour),
                    text(40 + pill_w / 2, 32 + size * 0.36, label, size, "#ffffff"))
        return draw
    return make


NOTE_W, NOTE_H = 1080, 52


def optional_note(language):
    def draw(svg):
        note = OPTIONAL_NOTE[language]
        svg.add(text(48, 34, note, _fit(note, 980, 28), shade(INK, 0.25), weight="normal",
                     anchor="start"))
    return draw


# Rows -------------------------------------------------------------------------------------

ROW_W, ROW_H = 1000, 200


def _icon(name, cx, cy):
    """White pictograms drawn on the row's coloured disc."""
    white = {"fill": "none", "stroke": "#ffffff", "stroke_width": 9, "stroke_linecap": "round",
             "stroke_linejoin": "round"}
    if name == "lumopermission_internet":  # a globe
        return group(circle(cx, cy, 38, **white),
                     path(f"M{cx},{cy - 38} C{cx - 26},{cy - 14} {cx - 26},{cy + 14} {cx},{cy + 38}",
                          **white),
                     path(f"M{cx},{cy - 38} C{cx + 26},{cy - 14} {cx + 26},{cy + 14} {cx},{cy + 38}",
                          **white),
                     line(cx - 38, cy, cx + 38, cy, **white))
    if name == "lumopermission_network_state":  # signal waves
        return group(circle(cx, cy + 28, 8, fill="#ffffff"),
                     path(f"M{cx - 22},{cy + 8} A30,30 0 0 1 {cx + 22},{cy + 8}", **white),
                     path(f"M{cx - 40},{cy - 10} A56,56 0 0 1 {cx + 40},{cy - 10}", **white))
    if name == "lumopermission_camera":
        return group(rect(cx - 42, cy - 24, 84, 58, rx=12, **white),
                     rect(cx - 16, cy - 36, 32, 12, rx=4, fill="#ffffff"),
                     circle(cx, cy + 5, 15, **white))
    if name == "lumopermission_record":  # a microphone
        return group(rect(cx - 15, cy - 40, 30, 52, rx=15, fill="#ffffff"),
                     path(f"M{cx - 30},{cy} A30,30 0 0 0 {cx + 30},{cy}", **white),
                     line(cx, cy + 30, cx, cy + 42, **white))
    # a folder for storage
    return group(path(f"M{cx - 42},{cy - 26} L{cx - 12},{cy - 26} L{cx - 2},{cy - 14} "
                      f"L{cx + 42},{cy - 14} L{cx + 42},{cy + 32} L{cx - 42},{cy + 32} Z", **white))


def row(name, colour, titles, reasons):
    def make(language):
        def draw(svg):
            svg.add(group(rect(16, 14, ROW_W - 32, ROW_H - 36, rx=40, fill="#ffffff",
                               stroke=shade(colour, 0.35), stroke_width=6),
                          filter=svg.shadow(dy=4, blur=3, opacity=0.18)))
            disc = svg.radial([(0, shade(colour, 0.3)), (1, colour)])
            svg.add(circle(110, ROW_H / 2 - 4, 62, fill=disc, stroke=shade(colour, -0.2),
                           stroke_width=5),
                    gloss(96, ROW_H / 2 - 40, 30, 12, opacity=0.35),
                    _icon(name, 110, ROW_H / 2 - 4))
            title = titles[language]
            svg.add(text(205, 88, title, _fit(title, 700, 46), INK, anchor="start"))
            reason = reasons[language]
            svg.add(text(205, 138, reason, _fit(reason, 740, 32), shade(INK, 0.25),
                         weight="normal", anchor="start"))
        return draw
    return make


BUTTON_W, BUTTON_H = 320, 100


def confirm_button(language):
    def draw(svg):
        fill = svg.linear([(0, shade(LEAF, 0.25)), (1, shade(LEAF, -0.1))])
        svg.add(group(rect(10, 8, BUTTON_W - 20, BUTTON_H - 22, rx=38, fill=fill,
                           stroke=shade(LEAF, -0.3), stroke_width=6),
                      filter=svg.shadow(dy=5, blur=3, opacity=0.25)),
                gloss(BUTTON_W / 2, 28, 110, 10, opacity=0.35))
        label = CONFIRM[language]
        size = _fit(label, 220, 48)
        svg.add(text(BUTTON_W / 2, 47 + size * 0.36, label, size, "#ffffff"))
    return draw


PICTURES = (
    [Picture(f"{FOLDER}/notice_card", CARD_W, CARD_H, card)]
    + [Picture(f"{FOLDER}/res-{lang}/notice_heading", HEADING_W, HEADING_H, heading(lang))
       for lang in LANGUAGES]
    + [Picture(f"{FOLDER}/res-{lang}/required_title", LABEL_W, LABEL_H,
               list_title(REQUIRED, TOMATO)(lang)) for lang in LANGUAGES]
    + [Picture(f"{FOLDER}/res-{lang}/optional_title", LABEL_W, LABEL_H,
               list_title(OPTIONAL, SKY)(lang)) for lang in LANGUAGES]
    + [Picture(f"{FOLDER}/res-{lang}/optional_desc", NOTE_W, NOTE_H, optional_note(lang))
       for lang in LANGUAGES]
    + [Picture(f"{FOLDER}/res-{lang}/{name}", ROW_W, ROW_H, row(name, colour, t, r)(lang))
       for name, colour, t, r in ROWS for lang in LANGUAGES]
    + [Picture(f"{FOLDER}/res-{lang}/btn_confirm", BUTTON_W, BUTTON_H, confirm_button(lang))
       for lang in LANGUAGES]
)
