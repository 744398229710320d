#!/usr/bin/env python3
"""The app icon, put together from the game's own art: the trolley with goods in it on the title's sky.

    make_icon.py ART_DIR OUT.svg

Everything that matters sits inside the middle 80% circle, so the same picture serves as a maskable icon
(launchers cut it to a circle or a rounded square)."""
import re
import sys
from pathlib import Path

SIZE = 256


def placed(svg_file: Path, x: float, y: float, w: float) -> str:
    """The art file as a nested <svg> at (x, y), w wide, its own proportions kept."""
    text = svg_file.read_text(encoding="utf-8")
    text = re.sub(r"<\?xml[^>]*\?>", "", text).strip()
    m = re.match(r'<svg\b[^>]*\bwidth="([0-9.]+)"[^>]*\bheight="([0-9.]+)"', text)
    if not m:
        sys.exit(f"{svg_file}: no width and height on <svg>")
    h = w * float(m.group(2)) / float(m.group(1))
    # The art's own size attributes give way to the place it takes here; ids get a prefix so files don't clash.
    prefix = svg_file.stem + "_"
    text = re.sub(r'(<svg\b[^>]*?)\swidth="[0-9.]+"', r"\1", text, count=1)
    text = re.sub(r'(<svg\b[^>]*?)\sheight="[0-9.]+"', r"\1", text, count=1)
    text = text.replace("<svg", f'<svg x="{x:.1f}" y="{y:.1f}" width="{w:.1f}" height="{h:.1f}"', 1)
    text = re.sub(r'id="([^"]+)"', lambda g: f'id="{prefix}{g.group(1)}"', text)
    text = re.sub(r"url\(#([^)]+)\)", lambda g: f"url(#{prefix}{g.group(1)})", text)
    return text


def main() -> None:
    art, out = Path(sys.argv[1]), Path(sys.argv[2])
    goods = [("apple", 78, 70, 44), ("banana", 112, 62, 46), ("carrot", 146, 72, 40)]
    parts = [
        f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{SIZE}" height="{SIZE}" '
        f'viewBox="0 0 {SIZE} {SIZE}">',
        '<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#6ecbff"/><stop offset="1" stop-color="#d2f3ff"/></linearGradient></defs>',
        f'<rect width="{SIZE}" height="{SIZE}" fill="url(#sky)"/>',
        '<circle cx="186" cy="64" r="20" fill="#ffe066"/>',
    ]
    parts += [placed(art / "goods" / f"{name}.svg", x, y, w) for name, x, y, w in goods]
    parts.append(placed(art / "shop" / "trolley.svg", 50, 78, 164))
    parts.append("</svg>\n")
    out.write_text("\n".join(parts), encoding="utf-8")


if __name__ == "__main__":
    main()
