"""Kitchen guidance: Maru's face in the corner that says the step's line again, and the
little sound waves beside it that tell a child it speaks."""

from svgkit import Picture, circle, group, path
from pictures.characters import body, cheeks, eye, hat, mouth

S = 180
CX, CY, R = 84, 104, 58


def btn_guide(svg):
    waves = [path(f"M{140 + k * 14},{92 - k * 10} Q{152 + k * 18},{104} {140 + k * 14},{116 + k * 10}",
                  fill="none", stroke="#59b8f0", stroke_width=7, stroke_linecap="round")
             for k in range(2)]
    face = group(body(svg, CX, CY, R), hat(CX, 4, 80),
                 eye("open", CX - 20, CY - 8, 1), eye("open", CX + 20, CY - 8, -1),
                 cheeks(CX, CY + 10, 34, size=0.6), mouth("smile", CX, CY + 18),
                 filter=svg.shadow(dy=4, blur=3, opacity=0.25))
    svg.add(circle(S / 2, S / 2, 86, fill="#ffffff", opacity=0.85, stroke="#ffd36b",
                   stroke_width=8),
            face, *waves)


PICTURES = [Picture("images/kitchen/btn_guide", S, S, btn_guide)]
