"""A small SVG writer for the game's pictures: shapes, gradients, soft shadows, colours.

Everything is plain text, and ids are numbered in drawing order, so the same drawing code
always writes the same SVG (and rsvg-convert then the same PNG bytes).
"""

import math
from dataclasses import dataclass
from typing import Callable

FONT = "Noto Sans CJK KR"


def num(value):
    """Short, stable number text: at most two decimals, no trailing zeros."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def _attrs(attrs):
    parts = []
    for key, value in attrs.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        if isinstance(value, float):
            value = num(value)
        parts.append(f'{name}="{value}"')
    return (" " + " ".join(parts)) if parts else ""


def element(tag, content=None, **attrs):
    if content is None:
        return f"<{tag}{_attrs(attrs)}/>"
    return f"<{tag}{_attrs(attrs)}>{content}</{tag}>"


def circle(cx, cy, r, **attrs):
    return element("circle", cx=float(cx), cy=float(cy), r=float(r), **attrs)


def ellipse(cx, cy, rx, ry, **attrs):
    return element("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **attrs)


def rect(x, y, w, h, rx=0, **attrs):
    return element("rect", x=float(x), y=float(y), width=float(w), height=float(h),
                   rx=float(rx), **attrs)


def path(d, **attrs):
    return element("path", d=d, **attrs)


def polygon(points, **attrs):
    return element("polygon", points=" ".join(f"{num(x)},{num(y)}" for x, y in points), **attrs)


def line(x1, y1, x2, y2, **attrs):
    return element("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), **attrs)


def group(*content, **attrs):
    return element("g", "".join(content), **attrs)


def translate(x, y, *content, rotate=0.0, scale=1.0, **attrs):
    transform = f"translate({num(x)} {num(y)})"
    if rotate:
        transform += f" rotate({num(rotate)})"
    if scale != 1.0:
        transform += f" scale({num(scale)})"
    return group(*content, transform=transform, **attrs)


def text(x, y, content, size, fill, weight="bold", anchor="middle", **attrs):
    escaped = content.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return element("text", escaped, x=float(x), y=float(y), font_family=FONT,
                   font_size=float(size), font_weight=weight, text_anchor=anchor, fill=fill,
                   **attrs)


# Colours -------------------------------------------------------------------------------


def rgb(hex_colour):
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hex_of(r, g, b):
    clamp = lambda v: max(0, min(255, int(round(v))))
    return f"#{clamp(r):02x}{clamp(g):02x}{clamp(b):02x}"


def mix(a, b, t):
    ra, ga, ba = rgb(a)
    rb, gb, bb = rgb(b)
    return hex_of(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


def shade(colour, amount):
    """Lighter towards white for amount > 0, darker towards a warm brown for amount < 0.

    Darkening towards brown rather than black keeps the outlines soft and warm."""
    if amount >= 0:
        return mix(colour, "#ffffff", amount)
    return mix(colour, "#3a1d0c", -amount)


def outline_of(colour):
    return shade(colour, -0.45)


# Geometry ------------------------------------------------------------------------------


def polar(cx, cy, r, degrees):
    a = math.radians(degrees)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def star_points(cx, cy, outer, inner, count=5, start=-90.0):
    points = []
    for i in range(count * 2):
        radius = outer if i % 2 == 0 else inner
        points.append(polar(cx, cy, radius, start + i * 180.0 / count))
    return points


def rounded_star_path(cx, cy, outer, inner, count=5, start=-90.0):
    """A star with round tips and round dips: quadratic curves through the corner points."""
    points = star_points(cx, cy, outer, inner, count, start)
    mids = [((points[i][0] + points[(i + 1) % len(points)][0]) / 2,
             (points[i][1] + points[(i + 1) % len(points)][1]) / 2) for i in range(len(points))]
    d = f"M{num(mids[-1][0])},{num(mids[-1][1])}"
    for i, (px, py) in enumerate(points):
        d += f" Q{num(px)},{num(py)} {num(mids[i][0])},{num(mids[i][1])}"
    return d + " Z"


def blob_path(cx, cy, radius, bumps, depth, phase=0.0, steps=96, squash=1.0):
    """A closed wavy outline: a circle whose radius swings `bumps` times by `depth`."""
    pts = []
    for i in range(steps):
        a = 2 * math.pi * i / steps
        r = radius * (1 + depth * math.sin(bumps * a + phase))
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a) * squash))
    return smooth_closed_path(pts)


def smooth_closed_path(pts):
    """Catmull-Rom through the points, written as cubic curves."""
    n = len(pts)
    d = f"M{num(pts[0][0])},{num(pts[0][1])}"
    for i in range(n):
        p0, p1, p2, p3 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += (f" C{num(c1[0])},{num(c1[1])} {num(c2[0])},{num(c2[1])}"
              f" {num(p2[0])},{num(p2[1])}")
    return d + " Z"


def ring_path(cx, cy, outer, inner):
    """A ring as one path (even-odd fill)."""
    return (f"M{num(cx - outer)},{num(cy)} a{num(outer)},{num(outer)} 0 1,0 {num(2 * outer)},0"
            f" a{num(outer)},{num(outer)} 0 1,0 {num(-2 * outer)},0 Z"
            f" M{num(cx - inner)},{num(cy)} a{num(inner)},{num(inner)} 0 1,1 {num(2 * inner)},0"
            f" a{num(inner)},{num(inner)} 0 1,1 {num(-2 * inner)},0 Z")


class Random:
    """A tiny fixed-seed generator (xorshift), so scattered details never move between runs."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 1) & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x / 0xFFFFFFFF

    def uniform(self, lo, hi):
        return lo + (hi - lo) * self.next()

    def choice(self, items):
        return items[int(self.next() * len(items)) % len(items)]


# The document --------------------------------------------------------------------------


class Svg:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self._defs = []
        self._body = []
        self._count = 0

    def _id(self, prefix):
        self._count += 1
        return f"{prefix}{self._count}"

    def add(self, *content):
        self._body.extend(content)
        return self

    def linear(self, stops, x1=0.0, y1=0.0, x2=0.0, y2=1.0, user=False):
        """stops: list of (offset, colour) or (offset, colour, opacity). Vertical by default."""
        gid = self._id("lg")
        units = "userSpaceOnUse" if user else None
        self._defs.append(element("linearGradient", _stops(stops), id=gid, x1=float(x1),
                                  y1=float(y1), x2=float(x2), y2=float(y2),
                                  gradientUnits=units))
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self._id("rg")
        units = "userSpaceOnUse" if user else None
        self._defs.append(element("radialGradient", _stops(stops), id=gid, cx=float(cx),
                                  cy=float(cy), r=float(r),
                                  fx=None if fx is None else float(fx),
                                  fy=None if fy is None else float(fy), gradientUnits=units))
        return f"url(#{gid})"

    def shadow(self, dx=0.0, dy=6.0, blur=5.0, opacity=0.28, colour="#5a3416"):
        """A soft drop shadow under whatever the filter is applied to."""
        fid = self._id("sh")
        body = (element("feGaussianBlur", in_="SourceAlpha", stdDeviation=float(blur)) +
                element("feOffset", dx=float(dx), dy=float(dy), result="off") +
                element("feFlood", flood_color=colour, flood_opacity=float(opacity)) +
                element("feComposite", in2="off", operator="in", result="sh") +
                element("feMerge", element("feMergeNode", in_="sh") +
                        element("feMergeNode", in_="SourceGraphic")))
        self._defs.append(element("filter", body, id=fid, x="-30%", y="-30%", width="160%",
                                  height="160%"))
        return f"url(#{fid})"

    def blur(self, amount):
        fid = self._id("bl")
        self._defs.append(element("filter", element("feGaussianBlur", stdDeviation=float(amount)),
                                  id=fid, x="-50%", y="-50%", width="200%", height="200%"))
        return f"url(#{fid})"

    def clip(self, *shapes):
        cid = self._id("cp")
        self._defs.append(element("clipPath", "".join(shapes), id=cid))
        return f"url(#{cid})"

    def to_string(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" '
                f'height="{self.height}" viewBox="0 0 {self.width} {self.height}">'
                f'<defs>{"".join(self._defs)}</defs>{"".join(self._body)}</svg>\n')


def _stops(stops):
    out = []
    for stop in stops:
        offset, colour = stop[0], stop[1]
        opacity = stop[2] if len(stop) > 2 else None
        out.append(element("stop", offset=float(offset), stop_color=colour,
                           stop_opacity=None if opacity is None else float(opacity)))
    return "".join(out)


@dataclass(frozen=True)
class Picture:
    """One PNG of the game: its resource path (no extension), pixel size and drawing."""

    path: str
    width: int
    height: int
    draw: Callable[[Svg], None]

    def svg_text(self):
        svg = Svg(self.width, self.height)
        self.draw(svg)
        return svg.to_string()
