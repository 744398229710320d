"""The checkout and menu art's drawing kit: colours, SVG shapes, faces, the foods of the ads, round
buttons and the coin."""
import math
import os
import random

ART = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

OL = '#3a2e39'
WHITE = '#ffffff'
CREAM = '#fff6e0'
RED = '#ff5a5f'
ORANGE = '#ff9f1c'
YELLOW = '#ffd23f'
GOLD = '#ffc93c'
GREEN = '#5cc84a'
TEAL = '#2ec4b6'
BLUE = '#3a9ff0'
PURPLE = '#9b6cf0'
PINK = '#ff77b7'
FONT = "font-family=\"'DejaVu Sans'\" font-weight=\"bold\""


def shade(hex_colour, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    h = hex_colour.lstrip('#')
    r, g, b = (int(h[i:i + 2], 16) for i in (0, 2, 4))
    if f <= 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        t = f - 1
        r, g, b = (int(c + (255 - c) * t) for c in (r, g, b))
    return '#%02x%02x%02x' % (min(r, 255), min(g, 255), min(b, 255))


def svg(w, h, body, defs=''):
    d = f'<defs>{defs}</defs>\n' if defs else ''
    return (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
            f'width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{d}{body}\n</svg>\n')


def write(rel, w, h, body, defs=''):
    path = os.path.join(ART, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as f:
        f.write(svg(w, h, body, defs))


def rr(x, y, w, h, r, fill, stroke=OL, sw=4, extra=''):
    if isinstance(sw, str):  # rr(..., None, 'opacity=...') shorthand
        sw, extra = 4, sw
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
    return (f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" ry="{r}" '
            f'fill="{fill}"{s} stroke-linejoin="round" {extra}/>')


def circ(cx, cy, r, fill, stroke=OL, sw=4, extra=''):
    if isinstance(sw, str):
        sw, extra = 4, sw
    s = f' stroke="{stroke}" stroke-width="{sw}"' if stroke else ''
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s} {extra}/>'


def ell(cx, cy, rx, ry, fill, extra=''):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}" {extra}/>'


def path(d, fill, stroke=OL, sw=4, extra=''):
    if isinstance(sw, str):
        sw, extra = 4, sw
    s = (f' stroke="{stroke}" stroke-width="{sw}" stroke-linejoin="round" '
         f'stroke-linecap="round"') if stroke else ''
    return f'<path d="{d}" fill="{fill}"{s} {extra}/>'


def line(d, colour, w, extra=''):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{w}" '
            f'stroke-linecap="round" stroke-linejoin="round" {extra}/>')


def icon_stroke(d, w, colour=WHITE, sw=4):
    """A stroked icon line: outline pass then colour pass."""
    return line(d, OL, w + 2 * sw) + line(d, colour, w)


def icon_fill(d, colour=WHITE, sw=4):
    """A filled icon shape with a soft round outline that never eats the shape."""
    return path(d, OL, OL, 2 * sw) + path(d, colour, None)


def blob(shapes, fill, sw=4):
    """Merged silhouette of overlapping shapes with one outline around all."""
    out = ''.join(s.replace('/>', f' fill="{OL}" stroke="{OL}" stroke-width="{2 * sw}"/>')
                  for s in shapes)
    out += ''.join(s.replace('/>', f' fill="{fill}"/>') for s in shapes)
    return out


def c_(cx, cy, r):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}"/>'


def star_pts(cx, cy, R, r, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        rad = R if i % 2 == 0 else r
        pts.append(f'{cx + rad * math.cos(a):.1f},{cy + rad * math.sin(a):.1f}')
    return 'M' + ' L'.join(pts) + ' Z'


def text(x, y, s, size, fill=WHITE, sw=0, anchor='middle', extra=''):
    base = f'x="{x}" y="{y}" font-size="{size}" {FONT} text-anchor="{anchor}" {extra}'
    out = ''
    if sw:
        out += (f'<text {base} fill="{OL}" stroke="{OL}" stroke-width="{sw}" '
                f'stroke-linejoin="round">{s}</text>')
    return out + f'<text {base} fill="{fill}">{s}</text>'


def gloss(x, y, w, h, op=0.35):
    return rr(x, y, w, h, h / 2, WHITE, None, extra=f'opacity="{op}"')


def face(cx, cy, s=1.0, smile=True):
    """Cheerful eyes and a smile; s scales from a ~40px wide face."""
    e = 5 * s
    out = ell(cx - 12 * s, cy, e * 0.8, e, OL) + ell(cx + 12 * s, cy, e * 0.8, e, OL)
    out += circ(cx - 13 * s, cy - 2 * s, 1.6 * s, WHITE, None)
    out += circ(cx + 11 * s, cy - 2 * s, 1.6 * s, WHITE, None)
    if smile:
        out += line(f'M{cx - 9 * s},{cy + 9 * s} Q{cx},{cy + 18 * s} {cx + 9 * s},{cy + 9 * s}',
                    OL, 3.5 * s)
    out += ell(cx - 20 * s, cy + 8 * s, 5 * s, 3 * s, '#ff8fa3', 'opacity="0.7"')
    out += ell(cx + 20 * s, cy + 8 * s, 5 * s, 3 * s, '#ff8fa3', 'opacity="0.7"')
    return out


# ---------------------------------------------------------------- foods (ads)
# Each is drawn in a ~100x100 box centred on (0,0); place with g().

def g(x, y, s, body, rot=0):
    return f'<g transform="translate({x},{y}) rotate({rot}) scale({s})">{body}</g>'


def apple(sw=4):
    body = ('M0,-28 C25,-48 56,-24 45,10 C38,40 15,50 0,42 '
            'C-15,50 -38,40 -45,10 C-56,-24 -25,-48 0,-28 Z')
    return (line('M0,-28 Q2,-44 9,-52', '#7a4b2a', 7)
            + path('M4,-40 C14,-58 34,-54 36,-46 C26,-38 12,-38 4,-40 Z', GREEN, OL, sw)
            + path(body, '#ff4d4d', OL, sw)
            + ell(-24, -8, 8, 14, WHITE, 'opacity="0.5" transform="rotate(20 -24 -8)"'))


def orange_fruit(sw=4):
    return (circ(0, 4, 42, ORANGE, OL, sw)
            + ''.join(circ(x, y, 1.8, '#e07b00', None) for x, y in
                      ((-18, 0), (14, 18), (20, -10), (-6, 24), (-22, 20), (4, -8)))
            + path('M2,-36 C10,-54 30,-52 32,-44 C22,-36 10,-34 2,-36 Z', GREEN, OL, sw)
            + ell(-20, -14, 9, 12, WHITE, 'opacity="0.45"'))


def banana(sw=4):
    return (path('M-46,-20 Q-6,62 46,-30 Q50,-38 42,-36 Q0,22 -38,-26 Q-46,-30 -46,-20 Z',
                 YELLOW, OL, sw)
            + line('M-30,-8 Q0,26 32,-16', '#f0b400', 4)
            + path('M42,-36 L48,-44 L52,-38 L46,-30 Z', '#7a4b2a', OL, sw * 0.7))


def broccoli(sw=4):
    florets = [c_(-24, -6, 22), c_(0, -22, 26), c_(24, -6, 22), c_(-10, 4, 20), c_(12, 4, 20)]
    return (path('M-12,4 L-16,46 Q0,52 16,46 L12,4 Z', '#9be07a', OL, sw)
            + blob(florets, '#3fa34d', sw / 2)
            + circ(-8, -28, 6, '#63c46e', None) + circ(18, -14, 5, '#63c46e', None)
            + circ(-26, -10, 5, '#63c46e', None))


def grapes(sw=4):
    pts = [(-16, -14), (0, -16), (16, -14), (-8, 2), (8, 2), (-16, 16), (16, 16),
           (0, 18), (-8, 32), (8, 32), (0, 44)]
    grapes_ = [c_(x, y, 12) for x, y in pts]
    return (line('M0,-26 Q2,-40 -4,-50', '#7a4b2a', 6)
            + path('M2,-34 C14,-52 36,-46 36,-38 C24,-30 12,-30 2,-34 Z', GREEN, OL, sw)
            + blob(grapes_, PURPLE, sw / 2)
            + ''.join(circ(x - 4, y - 4, 3, WHITE, None, 'opacity="0.55"') for x, y in pts))


def carrot(sw=4, stripes='M-12,-14 L-4,-14 M4,2 L10,2 M-8,18 L-2,18'):
    return (path('M-4,-36 Q-20,-58 -14,-62 Q0,-56 0,-40 Q6,-62 18,-58 Q16,-44 4,-36 Z',
                 GREEN, OL, sw)
            + path('M-22,-34 Q0,-42 22,-34 Q10,16 3,46 Q0,52 -3,46 Q-10,16 -22,-34 Z',
                   ORANGE, OL, sw)
            + line(stripes, '#d9730d', 3.5))


def blueberries(sw=4):
    out = ''
    for x, y in ((-20, 10), (18, 12), (0, -12)):
        out += circ(x, y, 20, '#4466dd', OL, sw)
        out += path(star_pts(x, y - 6, 6, 3), '#2a3f9a', None)
        out += circ(x - 8, y - 8, 4, WHITE, None, 'opacity="0.5"')
    return out


def tomato(sw=4):
    return (circ(0, 6, 40, '#ff3b3b', OL, sw)
            + path(star_pts(0, -30, 18, 7, 5), GREEN, OL, sw * 0.7)
            + ell(-18, -6, 8, 12, WHITE, 'opacity="0.45"'))


# ------------------------------------------------------------ round buttons

def round_button(size, colour, icon, name):
    """size ~120 button: darker lip below, face, gloss, icon on top."""
    c = size / 2
    r = size / 2 - 6
    cy = c - 3
    body = (circ(c, cy + 6, r, shade(colour, 0.72), OL, 4)
            + circ(c, cy, r, colour, OL, 4)
            + ell(c, cy - r * 0.55, r * 0.6, r * 0.22, WHITE, 'opacity="0.35"')
            + icon)
    write(name, size, size, body)


def icon_play(cx, cy, s=1.0):
    d = f'M{cx - 12 * s},{cy - 22 * s} L{cx + 22 * s},{cy} L{cx - 12 * s},{cy + 22 * s} Z'
    return icon_fill(d) + path(d, WHITE, WHITE, 8 * s)


def coin_art(S, name, sw):
    c = S / 2
    r = S / 2 - sw / 2 - 0.5
    b = circ(c, c, r, '#f0a818', OL, sw)
    b += circ(c, c - S * 0.03, r * 0.86, GOLD, None)
    b += circ(c, c, r * 0.66, 'none', '#e39a10', max(1.0, S * 0.05))
    b += path(star_pts(c, c + S * 0.01, r * 0.45, r * 0.2), '#ffe68a', '#e39a10', S * 0.03)
    b += path(f'M{c - r * 0.62:.1f},{c - r * 0.25:.1f} A{r * 0.66:.1f},{r * 0.66:.1f} 0 0 1 '
              f'{c - r * 0.1:.1f},{c - r * 0.66:.1f}', 'none', WHITE, S * 0.06,
              'opacity="0.8"')
    write(name, S, S, b)
