#!/usr/bin/env python3
"""Draws the frames of the studio intro: a smiling tomato hops along and stamps out the
letters of "Marulo", lands as the last letter, the word waves and sparkles, and the picture
fades into the light blue that the launch scene shows after the video.

Every frame is an SVG file; tools/video/generate renders them with rsvg-convert and
encodes them with ffmpeg. The letters are drawn strokes, not a font, so the picture does
not depend on which fonts a machine has. Numbers are written with fixed decimals, so the
same arguments always give the same files.
"""

import argparse
import math
import pathlib
import sys

FPS = 30
FRAMES = 108  # 3.6 seconds

# The light blue the launch scene's camera clears to once the video ends (0.48, 0.87, 1).
SKY = "#7ADEFF"
OUTLINE = "#2F3B6B"
STROKE = 54  # letter stroke width, in logo units
OUTLINE_EXTRA = 22  # how much wider the dark outline stroke is

# Logo units: baseline at y = 0, x-height 150, tall letters 235. The word is centred on
# x = 0 when drawn.
X_HEIGHT = 150.0
TALL = 235.0
TOMATO_R = 100.0
# Half a letter stroke: how far the letters reach below the baseline and above their tops.
HALF_STROKE = 27.0


def f(value):
    return f"{value:.2f}"


class Letter:
    def __init__(self, name, colour, path_d, top, centre_x, half_width):
        self.name = name
        self.half_width = half_width  # half the drawn width, strokes included
        self.colour = colour
        self.path_d = path_d
        self.top = top  # y of the letter's highest point (negative: above the baseline)
        self.centre_x = centre_x


def letters():
    """The five drawn letters of "Marul"; the "o" is the tomato itself."""
    out = []
    x = 0.0
    # M: two legs and a valley in the middle.
    out.append(Letter("M", "#FF5A4E",
                      f"M {f(x)} 0 L {f(x)} {f(-TALL)} L {f(x + 78)} {f(-95)} "
                      f"L {f(x + 156)} {f(-TALL)} L {f(x + 156)} 0", -TALL, x + 78, 78 + HALF_STROKE))
    x += 156 + 104
    # a: a round bowl with its stem on the right.
    r = 72.0
    cx, cy = x + r, -X_HEIGHT / 2
    out.append(Letter("a", "#FF9F1C",
                      f"M {f(cx + r)} {f(cy)} A {f(r)} {f(X_HEIGHT / 2)} 0 1 0 {f(cx - r)} {f(cy)} "
                      f"A {f(r)} {f(X_HEIGHT / 2)} 0 1 0 {f(cx + r)} {f(cy)} "
                      f"M {f(cx + r)} {f(-X_HEIGHT)} L {f(cx + r)} 0", -X_HEIGHT, cx, r + HALF_STROKE))
    x += 2 * r + 104
    # r: a stem with a shoulder curling to the right.
    out.append(Letter("r", "#FFD23F",
                      f"M {f(x)} 0 L {f(x)} {f(-X_HEIGHT)} "
                      f"M {f(x)} {f(-80)} Q {f(x + 6)} {f(-X_HEIGHT)} {f(x + 88)} {f(-X_HEIGHT + 4)}",
                      -X_HEIGHT, x + 44, 44 + HALF_STROKE))
    x += 88 + 100
    # u: a cup with its stem on the right.
    r = 70.0
    out.append(Letter("u", "#34C76F",
                      f"M {f(x)} {f(-X_HEIGHT)} L {f(x)} {f(-r)} "
                      f"A {f(r)} {f(r)} 0 0 0 {f(x + 2 * r)} {f(-r)} L {f(x + 2 * r)} {f(-X_HEIGHT)} "
                      f"M {f(x + 2 * r)} {f(-X_HEIGHT)} L {f(x + 2 * r)} 0", -X_HEIGHT, x + r, r + HALF_STROKE))
    x += 2 * r + 104
    # l: one tall stroke.
    out.append(Letter("l", "#A463F2", f"M {f(x)} {f(-TALL)} L {f(x)} 0", -TALL, x, HALF_STROKE))
    # The tomato keeps the same gap to the "l" as the letters keep between themselves.
    tomato_x = x + 104 - 2 * HALF_STROKE + HALF_STROKE + TOMATO_R
    width = tomato_x + TOMATO_R
    shift = -width / 2
    for letter in out:
        letter.path_d = shift_path(letter.path_d, shift)
        letter.centre_x += shift
    return out, tomato_x + shift


def shift_path(d, dx):
    """Moves every x coordinate of a path made of M, L, Q and A commands."""
    tokens = d.split()
    result = []
    i = 0
    while i < len(tokens):
        cmd = tokens[i]
        result.append(cmd)
        i += 1
        if cmd in ("M", "L"):
            pairs = 1
        elif cmd == "Q":
            pairs = 2
        elif cmd == "A":
            result.extend(tokens[i:i + 5])
            i += 5
            pairs = 1
        else:
            raise ValueError(f"unexpected path command {cmd}")
        for _ in range(pairs):
            result.append(f(float(tokens[i]) + dx))
            result.append(tokens[i + 1])
            i += 2
    return " ".join(result)


def clamp(v, lo=0.0, hi=1.0):
    return max(lo, min(hi, v))


def ease_out_back(t):
    """0 to 1 with an overshoot of about 10 %, for letters that pop up."""
    c1 = 1.70158
    c3 = c1 + 1
    return 1 + c3 * (t - 1) ** 3 + c1 * (t - 1) ** 2


def smoothstep(t):
    t = clamp(t)
    return t * t * (3 - 2 * t)


FIRST_LANDING = 0.45  # seconds
HOP = 0.30  # seconds between landings
POP = 0.32  # seconds a letter takes to pop up
SQUASH = 0.16  # seconds of squash after a landing
HOP_HEIGHT = 120.0  # logo units above the higher of two landings
FADE_START, FADE_END = 3.15, 3.55


def landing_time(i):
    return FIRST_LANDING + HOP * i


def tomato_state(t, word, tomato_x):
    """Centre, squash (x and y scale) and tilt of the tomato at time t. The squash keeps
    the bottom of the tomato where it is, on whatever it landed on."""
    stops = [(letter.centre_x, letter.top - HALF_STROKE - TOMATO_R) for letter in word]
    # The last hop lands it as the "o", its bottom level with the bottoms of the letters.
    stops.append((tomato_x, HALF_STROKE - TOMATO_R))
    start = (word[0].centre_x - 520.0, -620.0)
    times = [landing_time(i) for i in range(len(stops))]

    if t < times[0]:
        # Falls in from the upper left onto the "M".
        u = clamp(t / times[0])
        x = start[0] + (stops[0][0] - start[0]) * u
        y = start[1] + (stops[0][1] - start[1]) * u * u
        return x, y, 1.0, 1.0, -25.0 * (1 - u)
    for i in range(len(stops) - 1):
        if t < times[i + 1]:
            u = (t - times[i]) / HOP
            (x0, y0), (x1, y1) = stops[i], stops[i + 1]
            x = x0 + (x1 - x0) * u
            apex = min(y0, y1) - HOP_HEIGHT
            # A parabola through both landings that peaks HOP_HEIGHT above the higher one.
            y = (1 - u) ** 2 * y0 + 2 * (1 - u) * u * (2 * apex - (y0 + y1) / 2) + u * u * y1
            sx, sy = squash(t - times[i])
            return x, y, sx, sy, 14.0 * math.sin(math.pi * u)
    sx, sy = squash(t - times[-1], settle=True)
    return stops[-1][0], stops[-1][1], sx, sy, 0.0


def squash(dt, settle=False):
    """Wider and flatter just after touching down, springing back (a wobble when settling)."""
    length = SQUASH * (2.5 if settle else 1.0)
    if dt < 0 or dt > length:
        return 1.0, 1.0
    u = dt / length
    amount = 0.24 * math.cos(u * math.pi * (2.5 if settle else 0.5)) * (1 - u)
    return 1 + amount, 1 - amount


def letter_scale(t, i):
    dt = t - landing_time(i) - 0.02
    if dt <= 0:
        return 0.0
    return ease_out_back(clamp(dt / POP))


def wave_offset(t, i):
    """After the word is complete, each letter bobs once, left to right."""
    dt = t - 2.45 - 0.08 * i
    if dt < 0 or dt > 0.45:
        return 0.0
    return -16.0 * math.sin(math.pi * dt / 0.45)


SPARKLES = [  # (x, y in logo units, appearance time, size, colour)
    (-560, -300, 2.30, 34, "#FFFFFF"),
    (520, -330, 2.42, 40, "#FFF3A0"),
    (-300, 80, 2.55, 26, "#FFFFFF"),
    (610, 40, 2.62, 30, "#FFFFFF"),
    (90, -360, 2.70, 28, "#FFF3A0"),
    (-640, -60, 2.80, 24, "#FFF3A0"),
]

CLOUDS = [  # (x, y as fractions of the frame, width in logo units, drift per second)
    (0.12, 0.16, 260, 14.0),
    (0.78, 0.17, 320, -10.0),
    (0.58, 0.88, 240, 8.0),
    (0.22, 0.84, 200, -12.0),
]


def sparkle(x, y, size, colour, u):
    """A four-pointed star that grows, turns a little and fades."""
    s = size * math.sin(math.pi * clamp(u))
    if s <= 0.01:
        return ""
    k = s * 0.28
    d = (f"M 0 {f(-s)} Q {f(k)} {f(-k)} {f(s)} 0 Q {f(k)} {f(k)} 0 {f(s)} "
         f"Q {f(-k)} {f(k)} {f(-s)} 0 Q {f(-k)} {f(-k)} 0 {f(-s)} Z")
    return (f'<path transform="translate({f(x)} {f(y)}) rotate({f(30 * u)})" d="{d}" '
            f'fill="{colour}" opacity="{f(1 - 0.3 * u)}"/>')


def cloud(cx, cy, w):
    h = w * 0.34
    parts = [
        (cx - w * 0.25, cy, h * 0.55),
        (cx + w * 0.05, cy - h * 0.25, h * 0.75),
        (cx + w * 0.3, cy + h * 0.02, h * 0.5),
    ]
    circles = "".join(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}"/>' for x, y, r in parts)
    base = (f'<rect x="{f(cx - w * 0.45)}" y="{f(cy)}" width="{f(w * 0.9)}" '
            f'height="{f(h * 0.55)}" rx="{f(h * 0.27)}"/>')
    return f'<g fill="#FFFFFF" opacity="0.55">{circles}{base}</g>'


def tomato(x, y, sx, sy, tilt, blink):
    """The mascot: a round tomato with a leafy top and a smiling face."""
    r = TOMATO_R
    leaf = " ".join(
        f"L {f(math.cos(a) * rr)} {f(-r * 0.92 + math.sin(a) * rr * 0.55)}"
        for a, rr in ((math.pi * k / 5 - math.pi / 2, 40 if k % 2 == 0 else 14) for k in range(10))
    )
    eye_h = 3.0 if blink else 13.0
    return (
        f'<g transform="translate({f(x)} {f(y + r)}) rotate({f(tilt)}) '
        f'scale({f(sx)} {f(sy)}) translate(0 {f(-r)})">'
        f'<circle r="{f(r + OUTLINE_EXTRA / 2)}" fill="{OUTLINE}"/>'
        f'<circle r="{f(r)}" fill="#F2433A"/>'
        f'<ellipse cx="{f(-r * 0.38)}" cy="{f(-r * 0.42)}" rx="{f(r * 0.22)}" ry="{f(r * 0.13)}" '
        f'fill="#FFFFFF" opacity="0.6" transform="rotate(-30 {f(-r * 0.38)} {f(-r * 0.42)})"/>'
        f'<ellipse cx="{f(-r * 0.3)}" cy="{f(-r * 0.05)}" rx="9" ry="{f(eye_h)}" fill="{OUTLINE}"/>'
        f'<ellipse cx="{f(r * 0.3)}" cy="{f(-r * 0.05)}" rx="9" ry="{f(eye_h)}" fill="{OUTLINE}"/>'
        f'<circle cx="{f(-r * 0.55)}" cy="{f(r * 0.22)}" r="11" fill="#FF9AA8" opacity="0.8"/>'
        f'<circle cx="{f(r * 0.55)}" cy="{f(r * 0.22)}" r="11" fill="#FF9AA8" opacity="0.8"/>'
        f'<path d="M {f(-r * 0.25)} {f(r * 0.22)} Q 0 {f(r * 0.52)} {f(r * 0.25)} {f(r * 0.22)}" '
        f'fill="none" stroke="{OUTLINE}" stroke-width="8" stroke-linecap="round"/>'
        f'<path d="M 0 {f(-r * 0.92)} {leaf} Z" fill="#3BB54A" stroke="{OUTLINE}" '
        f'stroke-width="7" stroke-linejoin="round"/>'
        f'<path d="M 0 {f(-r * 0.95)} Q 4 {f(-r * 1.2)} 16 {f(-r * 1.3)}" fill="none" '
        f'stroke="#2E8B3A" stroke-width="9" stroke-linecap="round"/>'
        "</g>"
    )


def frame_svg(n, width, height, scale, baseline, word, tomato_x):
    t = n / FPS
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">',
        f'<rect width="{width}" height="{height}" fill="{SKY}"/>',
    ]
    fade = 1.0 - smoothstep((t - FADE_START) / (FADE_END - FADE_START))
    if fade > 0:
        parts.append(f'<g opacity="{f(fade)}">')
        for fx, fy, w, drift in CLOUDS:
            parts.append(cloud(fx * width + drift * t * scale, fy * height, w * scale))
        parts.append(f'<g transform="translate({f(width / 2)} {f(baseline)}) scale({f(scale)})">')
        # A soft shadow under each letter, growing with it.
        for i, letter in enumerate(word):
            s = letter_scale(t, i)
            if s > 0:
                parts.append(f'<ellipse cx="{f(letter.centre_x)}" cy="40" '
                             f'rx="{f(letter.half_width * 1.15 * min(s, 1.0))}" ry="16" '
                             f'fill="{OUTLINE}" opacity="0.12"/>')
        if t >= landing_time(len(word)):
            parts.append(f'<ellipse cx="{f(tomato_x)}" cy="40" rx="{f(TOMATO_R * 1.1)}" ry="16" '
                         f'fill="{OUTLINE}" opacity="0.12"/>')
        for i, letter in enumerate(word):
            s = letter_scale(t, i)
            if s <= 0:
                continue
            dy = wave_offset(t, i)
            # Grows out of the baseline under the letter's middle.
            parts.append(
                f'<g transform="translate({f(letter.centre_x)} {f(dy)}) scale({f(s)}) '
                f'translate({f(-letter.centre_x)} 0)">'
                f'<path d="{letter.path_d}" fill="none" stroke="{OUTLINE}" '
                f'stroke-width="{STROKE + OUTLINE_EXTRA}" stroke-linecap="round" stroke-linejoin="round"/>'
                f'<path d="{letter.path_d}" fill="none" stroke="{letter.colour}" '
                f'stroke-width="{STROKE}" stroke-linecap="round" stroke-linejoin="round"/>'
                f'<path d="{letter.path_d}" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" '
                f'stroke-width="10" stroke-linecap="round" stroke-linejoin="round" '
                f'transform="translate(-9 -9)"/>'
                "</g>")
        x, y, sx, sy, tilt = tomato_state(t, word, tomato_x)
        y += wave_offset(t, len(word))
        blink = 2.95 <= t < 3.05
        parts.append(tomato(x, y, sx, sy, tilt, blink))
        for sx_, sy_, start, size, colour in SPARKLES:
            u = (t - start) / 0.5
            if 0 <= u <= 1:
                parts.append(sparkle(sx_, sy_, size, colour, u))
        parts.append("</g></g>")
    parts.append("</svg>")
    return "\n".join(parts) + "\n"


LAYOUTS = {
    # frame size, logo scale, baseline height (the word sits a little below the middle,
    # leaving room above for the tomato's hops)
    "landscape": (1560, 720, 0.95, 530),
    "portrait": (720, 1560, 0.48, 860),
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("layout", choices=sorted(LAYOUTS))
    parser.add_argument("out_dir", type=pathlib.Path)
    args = parser.parse_args()
    width, height, scale, baseline = LAYOUTS[args.layout]
    word, tomato_x = letters()
    args.out_dir.mkdir(parents=True, exist_ok=True)
    for n in range(FRAMES):
        (args.out_dir / f"frame_{n:04d}.svg").write_text(
            frame_svg(n, width, height, scale, baseline, word, tomato_x), encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
