"""The program's icon on a desktop: Maru's round face under his chef's hat on a warm rounded
square, drawn once on a 256 grid and rendered at each size a desktop's icon theme asks for,
so that the small sizes are drawn, not shrunk from a big picture."""

from svgkit import Picture, circle, group, path, rect
from pictures.characters import cheeks, eye, hat
from pictures.parts import INK

GRID = 256
SIZES = (16, 32, 48, 64, 128, 256)


def icon(svg):
    tile = svg.linear([(0, "#ffb347"), (1, "#ff7a3d")])
    face = svg.radial([(0, "#ffe6c6"), (0.7, "#ffd3a1"), (1, "#f2b985")], cx=0.42, cy=0.38, r=0.7)
    parts = [
        rect(8, 8, 240, 240, rx=56, fill=tile, stroke="#e0602a", stroke_width=6),
        circle(128, 150, 84, fill=face, stroke="#c9875a", stroke_width=7),
        eye("open", 100, 142), eye("open", 156, 142),
        cheeks(128, 172, 50),
        path("M110,182 Q128,204 146,182", fill="none", stroke=INK, stroke_width=7,
             stroke_linecap="round"),
        hat(128, 14, 112),
    ]
    svg.add(group(*parts, transform=f"scale({svg.width / GRID})"))


PICTURES = [Picture(f"images/app/icon_{size}", size, size, icon) for size in SIZES]
