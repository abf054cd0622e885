"""Renders every picture of the game: SVG text from the drawing code, PNG by rsvg-convert.

Run through tools/art/generate, which checks the tools first.
"""

import argparse
import base64
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from pictures import catalogue, titles  # noqa: E402
from svgkit import FONT, Svg, element, rect, text  # noqa: E402


def missing_glyphs(lines):
    """Characters of our texts that the bold face of FONT cannot draw (they would show as
    boxes). Asks fontconfig for the face's character set once."""
    result = subprocess.run(["fc-list", f"{FONT}:style=Bold", "charset"], capture_output=True,
                            text=True)
    covered = []
    for entry in result.stdout.split("=", 1)[-1].split():
        lo, _, hi = entry.partition("-")
        try:
            covered.append((int(lo, 16), int(hi or lo, 16)))
        except ValueError:
            continue
    wanted = sorted({ch for line in lines for ch in line if not ch.isspace()})
    return [ch for ch in wanted if not any(lo <= ord(ch) <= hi for lo, hi in covered)]


def render_one(picture, out_dir, work_dir, svg_dir):
    try:
        svg_text = picture.svg_text()
    except Exception:  # a broken drawing must name its picture, and not stop the others
        return f"{picture.path}: drawing failed:\n{traceback.format_exc()}"
    safe_name = picture.path.replace("/", "__").replace(" ", "_")
    svg_file = os.path.join(work_dir, safe_name + ".svg")
    with open(svg_file, "w", encoding="utf-8") as f:
        f.write(svg_text)
    if svg_dir:
        with open(os.path.join(svg_dir, safe_name + ".svg"), "w", encoding="utf-8") as f:
            f.write(svg_text)
    target = os.path.join(out_dir, picture.path + ".png")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    temporary = target + ".part"
    result = subprocess.run(
        ["rsvg-convert", "--format", "png", "--width", str(picture.width), "--height",
         str(picture.height), "--output", temporary, svg_file],
        capture_output=True, text=True)
    if result.returncode != 0 or not os.path.exists(temporary):
        if os.path.exists(temporary):
            os.remove(temporary)
        return f"{picture.path}: rsvg-convert failed: {result.stderr.strip()}"
    if result.stderr.strip():
        # rsvg-convert warns about things it could not draw; treat that as a broken source.
        os.remove(temporary)
        return f"{picture.path}: rsvg-convert warned: {result.stderr.strip()}"
    os.replace(temporary, target)
    return None


def contact_sheet(pictures, out_dir, sheet_file, work_dir):
    """All pictures on one page, on a checkerboard so that transparency shows."""
    cell, label_h, columns = 200, 34, 10
    rows = (len(pictures) + columns - 1) // columns
    svg = Svg(columns * cell, rows * (cell + label_h))
    svg.add(rect(0, 0, svg.width, svg.height, fill="#e9e4da"))
    for i, picture in enumerate(pictures):
        x = (i % columns) * cell
        y = (i // columns) * (cell + label_h)
        for cy in range(0, cell, 20):
            for cx in range(0, cell, 20):
                if (cx + cy) // 20 % 2 == 0:
                    svg.add(rect(x + cx, y + cy, 20, 20, fill="#d6d0c4"))
        with open(os.path.join(out_dir, picture.path + ".png"), "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        scale = min((cell - 10) / picture.width, (cell - 10) / picture.height)
        w, h = picture.width * scale, picture.height * scale
        svg.add(element("image", x=x + (cell - w) / 2, y=y + (cell - h) / 2, width=w, height=h,
                        href=f"data:image/png;base64,{data}"))
        name = picture.path.replace("images/", "")
        svg.add(text(x + cell / 2, y + cell + 14, name[-34:], 11, "#3a2a1a", weight="normal"),
                text(x + cell / 2, y + cell + 28, f"{picture.width}x{picture.height}", 10,
                     "#7a6a5a", weight="normal"))
    svg_file = os.path.join(work_dir, "sheet.svg")
    with open(svg_file, "w", encoding="utf-8") as f:
        f.write(svg.to_string())
    subprocess.run(["rsvg-convert", "--format", "png", "--output", sheet_file, svg_file],
                   check=True)


def workers():
    """How many pictures render at once: $MARULO_JOBS, else every core."""
    jobs = os.environ.get("MARULO_JOBS", "")
    return int(jobs) if jobs.isdigit() and int(jobs) > 0 else (os.cpu_count() or 4)


# The folders of assets/ that hold pictures; every PNG in them is drawn by a source here.
PICTURE_FOLDERS = ("images", "Graphics", "PermissionNotice")


def check(pictures, assets_dir):
    """Renders every picture again and reports each committed PNG that differs, is missing,
    or has no source any more."""
    with tempfile.TemporaryDirectory(prefix="marulo-art-check-") as scratch:
        work_dir = os.path.join(scratch, "svg")
        os.makedirs(work_dir)
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers()) as pool:
            errors = [e for e in pool.map(lambda p: render_one(p, scratch, work_dir, None),
                                          pictures) if e]
        problems = list(errors)
        for p in pictures:
            committed = os.path.join(assets_dir, p.path + ".png")
            fresh = os.path.join(scratch, p.path + ".png")
            if not os.path.exists(committed):
                problems.append(f"{p.path}: not in {assets_dir}")
            elif os.path.exists(fresh):
                with open(committed, "rb") as a, open(fresh, "rb") as b:
                    if a.read() != b.read():
                        problems.append(f"{p.path}: differs from its source; rerun tools/art/generate")
    known = {p.path + ".png" for p in catalogue()}
    for top in PICTURE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(assets_dir, top)):
            for name in files:
                relative = os.path.relpath(os.path.join(folder, name), assets_dir)
                if name.endswith(".png") and relative not in known:
                    problems.append(f"{relative}: no source in tools/art")
    for problem in sorted(problems):
        print(problem, file=sys.stderr)
    print(f"{len(pictures)} pictures checked, {len(problems)} problems")
    return 1 if problems else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the assets folder")
    parser.add_argument("--svg-dir", help="also keep each picture's SVG text here")
    parser.add_argument("--sheet", help="also write a contact sheet PNG here")
    parser.add_argument("--only", default="", help="render only paths starting with this")
    parser.add_argument("--list", action="store_true", help="print the catalogue and stop")
    parser.add_argument("--check", action="store_true",
                        help="render into a scratch folder and compare with the committed PNGs")
    args = parser.parse_args()

    pictures = [p for p in catalogue() if p.path.startswith(args.only)]
    if args.list:
        try:
            for p in pictures:
                print(f"{p.path}\t{p.width}x{p.height}")
            sys.stdout.flush()
        except BrokenPipeError:
            # A reader that stopped early (`--list | head`) is not a failure; the output is
            # pointed at nothing so that the closing flush cannot complain again.
            os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())
        return 0
    if not pictures:
        print(f"no picture path starts with '{args.only}'", file=sys.stderr)
        return 1
    missing = missing_glyphs(titles.all_texts())
    if missing:
        print(f"the font {FONT} has no glyph for: {' '.join(missing)}", file=sys.stderr)
        return 1
    if args.svg_dir:
        os.makedirs(args.svg_dir, exist_ok=True)
    if args.check:
        return check(pictures, args.out)

    with tempfile.TemporaryDirectory(prefix="marulo-art-") as work_dir:
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers()) as pool:
            errors = [e for e in pool.map(
                lambda p: render_one(p, args.out, work_dir, args.svg_dir), pictures) if e]
        for error in errors:
            print(error, file=sys.stderr)
        if errors:
            return 1
        if args.sheet:
            contact_sheet(pictures, args.out, args.sheet, work_dir)
    total = sum(os.path.getsize(os.path.join(args.out, p.path + ".png")) for p in pictures)
    print(f"{len(pictures)} pictures, {total / 1024:.0f} KiB, font {FONT}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
