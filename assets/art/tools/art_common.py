"""Shared bits for the Minimart art generators: palette, outline style, file output."""
import math
import os

OL = "#3a2e39"      # outline colour used everywhere
SW = 3.5            # outline width (SVG px)
ART = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


def svg(w, h, body, stroke=True, note=None):
    """Wrap body in a document. With stroke=True everything gets the soft outline by default;
    pieces that must not be outlined say stroke="none" themselves."""
    head = (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">\n')
    if note:
        head += f"<!-- {note} -->\n"
    if stroke:
        body = (f'<g stroke="{OL}" stroke-width="{SW}" stroke-linejoin="round" '
                f'stroke-linecap="round">\n{body}\n</g>')
    return head + body + "\n</svg>\n"


def write(rel, text):
    path = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    return path


def hl(cx, cy, rx, ry, rot=0, op=0.55):
    """Soft white highlight blob."""
    t = f' transform="rotate({rot} {cx} {cy})"' if rot else ""
    return (f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="#fff" '
            f'fill-opacity="{op}" stroke="none"{t}/>')


def pts(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


def limb(points, width, color, ol_extra=SW * 2):
    """A thick rounded stroke with its own outline (arms, legs, stems)."""
    p = pts(points)
    return (f'<polyline points="{p}" fill="none" stroke="{OL}" stroke-width="{width + ol_extra}"/>'
            f'<polyline points="{p}" fill="none" stroke="{color}" stroke-width="{width}"/>')


def star(cx, cy, r_out, r_in, n, rot=-90):
    out = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts(out)


def shade(hex_colour, f):
    """Darken (f<1) or lighten (f>1) a #rrggbb colour."""
    h = hex_colour.lstrip("#")
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f <= 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        k = f - 1
        r, g, b = (int(c + (255 - c) * k) for c in (r, g, b))
    return f"#{r:02x}{g:02x}{b:02x}"
