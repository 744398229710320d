#!/usr/bin/env python3
"""Generates the checkout, menu, UI, fx and house-ad SVGs.

Run from anywhere: python3 assets/art/tools/counter_ui_gen.py
World sprites use 100 SVG px per world unit; UI sprites use reference-screen
pixels (1200x800). Output goes to the sibling folders of tools/.
"""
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


# ================================================================ counter/

def counter_bg():
    W, H = 1050, 700
    b = rr(0, 0, W, H, 0, '#ffe9b8', None)
    for x in range(0, W, 100):
        b += rr(x + 25, 0, 50, H, 0, '#ffe1a3', None)
    # soft skirting under the shelves
    b += rr(0, 400, W, 70, 0, '#f6cf8a', None)
    # shelf units, kept low-contrast so sprites on top read clearly
    rnd = random.Random(7)
    pastel = ['#ffb3b8', '#ffd6a0', '#fff0a0', '#b8f0b0', '#a8e4f4', '#c9b8f8', '#ffc2e0']
    for x0 in (30, 730):
        b += rr(x0, 110, 290, 320, 14, '#e6b97a', OL, 4)
        b += rr(x0 + 12, 122, 266, 296, 8, '#f9dcae', None)
        for sy in (210, 310, 410):
            x = x0 + 18
            while x < x0 + 260:
                w = rnd.choice((30, 36, 44, 26))
                h = rnd.choice((50, 60, 70, 44))
                if x + w > x0 + 274:
                    break
                col = rnd.choice(pastel)
                if rnd.random() < 0.3:
                    b += circ(x + w / 2, sy - w / 2 - 2, w / 2, col, shade(col, 0.8), 3)
                else:
                    b += rr(x, sy - h, w, h, 6, col, shade(col, 0.8), 3)
                    b += rr(x + 5, sy - h + 10, w - 10, 8, 4, WHITE, None, 'opacity="0.6"')
                x += w + 6
            b += rr(x0 + 6, sy, 278, 14, 5, '#d29a55', OL, 3)
    # clock in the middle of the wall
    b += circ(525, 170, 64, '#ff8a8f', OL, 5) + circ(525, 170, 50, WHITE, OL, 3)
    for i in range(12):
        a = math.radians(i * 30)
        b += circ(525 + 40 * math.cos(a), 170 + 40 * math.sin(a), 3.5 if i % 3 else 5, OL, None)
    b += line('M525,170 L525,138', OL, 6) + line('M525,170 L548,182', OL, 6)
    b += circ(525, 170, 6, RED, OL, 2)
    # bunting across the top
    cols = [RED, YELLOW, GREEN, BLUE, PINK, ORANGE, PURPLE]
    b += line('M0,20 Q262,70 525,20 Q788,70 1050,20', '#8a6f5a', 4)
    for i in range(22):
        t = (i + 0.5) / 22
        x = t * W
        u = (t * 2) % 1
        y = 20 + 100 * u * (1 - u) - 1
        b += path(f'M{x - 18:.0f},{y:.0f} L{x + 18:.0f},{y:.0f} L{x:.0f},{y + 34:.0f} Z',
                  cols[i % len(cols)], OL, 3)
    # desk along the bottom third
    b += rr(-10, 452, W + 20, 40, 10, '#fbf6ee', OL, 5)
    b += rr(0, 458, W, 8, 4, WHITE, None, 'opacity="0.8"')
    b += rr(-10, 490, W + 20, 220, 0, '#36b8a8', OL, 5)
    b += rr(-10, 490, W + 20, 18, 0, '#2a9a8c', None)
    for x in range(20, W, 210):
        b += rr(x, 525, 190, 150, 20, '#4fd0bf', '#2a9a8c', 4)
        b += rr(x + 14, 535, 162, 14, 7, WHITE, None, 'opacity="0.25"')
    b += line('M-10,490 L1060,490', OL, 5)
    write('counter/counter_bg.svg', W, H, b)


def belt(frame):
    W, H = 500, 60
    clip = '<clipPath id="belt"><rect x="12" y="10" width="476" height="40" rx="20"/></clipPath>'
    b = rr(2, 2, W - 4, H - 4, 28, '#c3ccd8', OL, 4)
    b += rr(12, 10, 476, 40, 20, '#5d5868', OL, 3)
    stripes = ''
    for x in range(-60, W + 60, 30):
        x0 = x + frame * 10
        stripes += path(f'M{x0},10 L{x0 + 12},10 L{x0 + 2},50 L{x0 - 10},50 Z', '#7c7789', None)
    b += f'<g clip-path="url(#belt)">{stripes}' + rr(12, 10, 476, 8, 4, '#ffffff', None,
                                                        'opacity="0.12"') + '</g>'
    b += rr(12, 10, 476, 40, 20, 'none', OL, 3)
    for x in (30, 470):
        b += circ(x, 30, 7, '#e4e9f0', OL, 3)
    b += gloss(40, 4, 420, 4, 0.6)
    write(f'counter/belt_{frame}.svg', W, H, b, clip)


def calculator():
    W, H = 220, 260
    col = '#3a9ff0'
    b = rr(3, 10, 214, 247, 26, shade(col, 0.72), OL, 4)
    b += rr(3, 3, 214, 247, 26, col, OL, 4)
    b += gloss(30, 8, 160, 6, 0.45)
    # display window (engine draws the digits here)
    b += rr(16, 15, 188, 54, 10, '#2a5a8a', OL, 3)
    b += rr(20, 19, 180, 46, 7, '#d4f0c8', None)
    b += rr(24, 22, 172, 7, 3.5, WHITE, None, 'opacity="0.55"')
    # key well: keys are separate sprites laid on top
    b += rr(10, 78, 200, 172, 16, shade(col, 0.8), OL, 3)
    for cx in (35, 85, 135, 185):
        for cy in (99.5, 142.5, 185.5, 228.5):
            b += rr(cx - 22.5, cy - 20, 45, 40, 9, shade(col, 0.68), None)
    write('counter/calculator.svg', W, H, b)


def key(name, colour, symbol=''):
    W, H = 45, 40
    b = rr(1.5, 5, 42, 33.5, 8, shade(colour, 0.75), OL, 3)
    b += rr(1.5, 1.5, 42, 32.5, 8, colour, OL, 3)
    b += gloss(8, 4.5, 29, 4, 0.55)
    b += symbol
    write(f'counter/{name}.svg', W, H, b)


def keys():
    key('key', '#fffaf0')
    key('key_plus', ORANGE, icon_stroke('M22.5,9 V27 M13.5,18 H31.5', 5, WHITE, 2.5))
    key('key_equal', GREEN, icon_stroke('M13.5,13.5 H31.5 M13.5,22.5 H31.5', 5, WHITE, 2.5))
    key('key_clear', RED, icon_stroke('M29,11.5 A9,8.5 0 1 0 29,24.5', 5, WHITE, 2.5))


def till():
    W, H = 200, 160
    col = '#ff6b7a'
    b = rr(86, 30, 28, 26, 4, '#c9cfd8', OL, 3)
    b += rr(52, 3, 96, 38, 12, col, OL, 4)
    b += rr(60, 10, 80, 24, 6, '#d4f0c8', OL, 3)
    b += rr(64, 13, 72, 5, 2.5, WHITE, None, 'opacity="0.6"')
    b += path('M16,102 L40,50 L160,50 L184,102 Z', shade(col, 1.15), OL, 4)
    kc = [YELLOW, '#a8e4f4', WHITE, '#b8f0b0', '#ffd6a0']
    for row in range(3):
        y = 58 + row * 14
        inset = 38 - row * 6.5
        n = 5
        span = 200 - 2 * inset - 20
        for i in range(n):
            x = inset + 10 + i * span / (n - 1)
            b += rr(x - 8, y, 16, 9, 3, kc[(i + row) % len(kc)], OL, 2)
    b += rr(6, 98, 188, 58, 14, col, OL, 4)
    b += gloss(20, 103, 160, 5, 0.4)
    b += rr(20, 120, 160, 24, 8, shade(col, 0.75), OL, 3)
    b += rr(84, 128, 32, 8, 4, '#c9cfd8', OL, 2)
    write('counter/till.svg', W, H, b)


SLOT_X = [22 + 26 * i for i in range(7)]


def cash_drawer():
    W, H = 200, 50
    b = rr(2, 2, 196, 46, 9, '#c3ccd8', OL, 3.5)
    b += gloss(10, 3.5, 180, 2.5, 0.6)
    for x in SLOT_X:
        b += rr(x - 11.5, 6, 23, 38, 5, '#6f7b8f', OL, 2.5)
        b += rr(x - 9, 8, 18, 5, 2.5, '#4f5a6b', None)
    write('counter/cash_drawer.svg', W, H, b)


def drawer_slot():
    b = rr(1.5, 1.5, 23, 37, 5, '#6f7b8f', OL, 2.5)
    b += rr(4, 4, 18, 5, 2.5, '#4f5a6b', None)
    write('counter/drawer_slot.svg', 26, 40, b)


def receipt():
    W, H = 50, 80
    teeth = ' '.join(f'L{44 - 6 * i - 3},{77} L{44 - 6 * i - 6},{72}' for i in range(6))
    d = f'M6,3 L44,3 L44,72 {teeth} Z'
    b = path(d, WHITE, OL, 2.5)
    b += rr(12, 9, 26, 4, 2, '#b6aec0', None)
    for y in (19, 26, 33, 40):
        b += rr(11, y, 16, 3, 1.5, '#cfc8d6', None) + rr(31, y, 8, 3, 1.5, '#cfc8d6', None)
    b += line('M11,49 L39,49', '#b6aec0', 1.5, 'stroke-dasharray="2 3"')
    b += rr(11, 55, 14, 5, 2.5, '#7d7388', None) + rr(29, 55, 10, 5, 2.5, '#7d7388', None)
    write('counter/receipt.svg', W, H, b)


NOTE_COLOURS = {1: '#7fcf4f', 2: '#45b4f0', 5: '#a77cf2', 10: '#ff9f40',
                20: '#ff6fa8', 50: '#22b8a8', 100: '#e84f4f'}


def notes():
    # Upright notes, 0.4 units wide: the counter lays its note columns 0.41 apart, and a stack of one kind
    # fans upwards 0.21 a note, so each note shows its top while the top note shows whole.
    for v, col in NOTE_COLOURS.items():
        W, H = 40, 64
        b = rr(1.5, 1.5, 37, 61, 5, col, OL, 3)
        b += rr(5, 5, 30, 54, 3, 'none', WHITE, 1.5, 'opacity="0.6"')
        for y in (12, 52):
            b += circ(20, y, 5.5, shade(col, 1.35), None)
            b += path(star_pts(20, y + 0.5, 3.6, 1.6), WHITE, None)
        size = 15 if v == 100 else 19 if v >= 10 else 22
        extra = 'letter-spacing="-1"' if v == 100 else ''
        b += text(20, 32 + size * 0.36, str(v), size, WHITE, 4, extra=extra)
        write(f'counter/note_{v}.svg', W, H, b)


def purse():
    W, H = 100, 80
    b = path('M10,30 Q4,77 50,77 Q96,77 90,30 Z', '#ff77b7', OL, 3.5)
    b += path('M24,46 Q50,60 76,46', 'none', shade(PINK, 0.8), 3)
    b += path('M50,56 C44,48 36,54 42,62 L50,69 L58,62 C64,54 56,48 50,56 Z', WHITE,
              OL, 2.5)
    b += ell(24, 44, 5, 10, WHITE, 'opacity="0.4"')
    b += rr(7, 24, 86, 11, 5.5, GOLD, OL, 3)
    b += line('M44,25 L44,18 M56,25 L56,18', OL, 3)
    b += circ(43, 14, 6.5, GOLD, OL, 3) + circ(57, 14, 6.5, GOLD, OL, 3)
    b += circ(41, 12, 1.8, WHITE, None) + circ(55, 12, 1.8, WHITE, None)
    write('counter/purse.svg', W, H, b)


def bag():
    W, H = 130, 140
    kraft = '#dca36a'
    hd = 'M42,22 C42,0 88,0 88,22'
    b = line(hd, OL, 10) + line(hd, '#b47a44', 5)
    b += path('M14,16 L116,16 L122,36 L8,36 Z', '#9a6636', OL, 3.5)
    zig = ' L'.join(f'{8 + 9.5 * i:.1f},{30 if i % 2 == 0 else 36}' for i in range(13))
    b += path(f'M{zig} L116,137 L14,137 Z', kraft, OL, 3.5)
    b += line('M22,44 L24,128', shade(kraft, 0.85), 3)
    b += line('M108,44 L106,128', shade(kraft, 0.85), 3)
    b += circ(65, 86, 22, '#fff3d6', OL, 3)
    b += path('M65,98 C50,90 52,72 66,70 C80,72 80,90 65,98 Z', GREEN, OL, 2.5)
    b += line('M65,96 L66,76', shade(GREEN, 0.7), 2)
    write('counter/bag.svg', W, H, b)


def scanner():
    W, H = 90, 60
    body = '#ffb020'
    b = path('M42,24 L64,24 L80,54 Q81,58 76,58 L62,58 Q58,58 57,54 Z', '#5d5868', OL, 3.5)
    b += path('M50,30 Q44,38 50,42', 'none', OL, 3)
    b += rr(4, 5, 70, 26, 13, body, OL, 3.5)
    b += rr(3, 9, 12, 18, 5, '#ff3b3b', OL, 3)
    b += rr(5, 12, 4, 6, 2, WHITE, None, 'opacity="0.7"')
    b += gloss(22, 9, 40, 4, 0.5)
    b += rr(36, 16, 26, 8, 4, shade(body, 0.8), None)
    write('counter/scanner.svg', W, H, b)


def scanner_light():
    W, H = 50, 12
    grad = ('<linearGradient id="beam" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#ff2a2a" stop-opacity="0.1"/>'
            '<stop offset="1" stop-color="#ff2a2a" stop-opacity="0.85"/></linearGradient>')
    b = path('M50,4 L0,0 L0,12 L50,8 Z', 'url(#beam)', None)
    b += line('M2,6 L49,6', '#ffd0d0', 1.5, 'opacity="0.9"')
    write('counter/scanner_light.svg', W, H, b, grad)


def barcode_tag():
    W, H = 50, 30
    b = rr(1.5, 1.5, 47, 27, 4, WHITE, OL, 2.5)
    widths = [2, 1, 1, 2, 1, 3, 1, 1, 2, 1, 2, 1, 1, 3, 1, 2, 1]
    x = 25 - sum(w * 1.2 + 0.8 for w in widths) / 2 + 0.4
    for i, w in enumerate(widths):
        if i % 2 == 0:
            b += f'<rect x="{x}" y="6" width="{w * 1.2:.1f}" height="15" fill="{OL}"/>'
        x += w * 1.2 + 0.8
    b += rr(9, 23.5, 32, 2, 1, '#9a90a4', None)
    write('counter/barcode_tag.svg', W, H, b)


def patience():
    W, H = 300, 40
    b = rr(2, 2, 296, 36, 18, '#4b3f4d', OL, 4)
    b += rr(6, 6, 288, 28, 14, '#5e5262', None)
    b += rr(14, 7, 272, 5, 2.5, WHITE, None, 'opacity="0.15"')
    write('counter/patience_frame.svg', W, H, b)
    f = rr(6, 6, 288, 28, 14, '#6fdc5a', None)
    f += rr(6, 24, 288, 10, 5, '#4fbf3f', None)
    f += rr(14, 9, 272, 6, 3, WHITE, None, 'opacity="0.5"')
    write('counter/patience_fill.svg', W, H, f)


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


def powerups():
    # robot helper
    r = (rr(58, 12, 4, 18, 2, OL, None) + circ(60, 13, 7, RED, OL, 3)
         + rr(24, 46, 10, 22, 4, '#b8c4d0', OL, 3) + rr(86, 46, 10, 22, 4, '#b8c4d0', OL, 3)
         + rr(30, 30, 60, 50, 14, '#e4ebf2', OL, 4)
         + circ(47, 50, 8, '#4fe0ff', OL, 3) + circ(73, 50, 8, '#4fe0ff', OL, 3)
         + circ(45, 48, 2.5, WHITE, None) + circ(71, 48, 2.5, WHITE, None)
         + rr(44, 64, 32, 9, 4.5, OL, None)
         + ''.join(rr(47 + 7 * i, 66, 5, 5, 1.5, '#ffd23f', None) for i in range(4))
         + gloss(38, 33, 40, 5, 0.7))
    round_button(110, '#3a9ff0', r, 'counter/robot.svg')
    # spiral lollipop
    pts = []
    for i in range(60):
        t = i / 59 * 3.2 * math.pi
        rad = 2 + t * 2.1
        pts.append(f'{55 + rad * math.cos(t):.1f},{45 + rad * math.sin(t):.1f}')
    lp = (rr(51, 58, 8, 40, 4, WHITE, OL, 3)
          + circ(55, 45, 25, '#ff4f8a', OL, 4)
          + line('M' + ' L'.join(pts), '#fff0f6', 5)
          + ell(44, 34, 6, 4, WHITE, 'opacity="0.6"')
          + path('M48,70 L62,70 L66,78 L44,78 Z', '#7ee0ff', OL, 2.5))
    round_button(110, '#ffd23f', lp, 'counter/lollipop.svg')


def coin_badge():
    W, H = 200, 70
    b = rr(30, 9, 166, 52, 26, CREAM, OL, 4)
    b += rr(46, 14, 136, 7, 3.5, WHITE, None, 'opacity="0.9"')
    c = 35
    b += circ(c, 35, 30, '#f0a818', OL, 4) + circ(c, 33, 25, GOLD, None)
    b += circ(c, 35, 19, 'none', '#e39a10', 3)
    b += path(star_pts(c, 36, 13, 5.5), '#ffe68a', '#e39a10', 2)
    b += path('M13,28 A21,21 0 0 1 28,13', 'none', WHITE, 4, 'opacity="0.8"')
    write('counter/coin_badge.svg', W, H, b)


def price_tag():
    W, H = 45, 30
    b = path('M14,2 H40 Q43,2 43,5 V25 Q43,28 40,28 H14 L2,15 Z', '#ffe066', OL, 2.5)
    b += circ(11, 15, 2.6, '#fff8d8', OL, 1.5)
    b += rr(17, 5, 22, 2.5, 1.25, WHITE, None, 'opacity="0.7"')
    write('counter/price_tag.svg', W, H, b)


# ===================================================================== ui/

def page_panel():
    W, H = 700, 520
    b = rr(10, 52, 680, 462, 40, shade(CREAM, 0.88), OL, 5)
    b += rr(10, 46, 680, 458, 40, CREAM, OL, 5)
    b += rr(30, 66, 640, 418, 28, 'none', '#f2d9a6', 4, 'stroke-dasharray="14 10"')
    # header ribbon with folded tails
    rib = '#ff6b6b'
    b += path('M80,30 L150,30 L150,92 L80,92 L100,61 Z', shade(rib, 0.75), OL, 5)
    b += path('M620,30 L550,30 L550,92 L620,92 L600,61 Z', shade(rib, 0.75), OL, 5)
    b += path('M130,80 L150,92 L150,80 Z M570,80 L550,92 L550,80 Z', shade(rib, 0.55), OL, 3)
    b += path('M130,8 L570,8 L570,80 L130,80 Z', rib, OL, 5)
    b += rr(146, 14, 408, 8, 4, WHITE, None, 'opacity="0.35"')
    write('ui/page_panel.svg', W, H, b)


def ui_buttons():
    S = 120
    cx, cy = 60, 57
    round_button(S, GREEN, icon_play(cx + 3, cy, 1.15), 'ui/btn_play.svg')
    round_button(S, ORANGE, icon_fill(f'M40,36 H53 V78 H40 Z') + icon_fill('M67,36 H80 V78 H67 Z'),
                 'ui/btn_pause.svg')
    round_button(S, BLUE, icon_play(cx + 3, cy, 1.0),
                 'ui/btn_resume.svg')
    rc, rad = (60, 58), 22
    a0, a1 = math.radians(30), math.radians(-80)
    p0 = (rc[0] + rad * math.cos(a0), rc[1] + rad * math.sin(a0))
    p1 = (rc[0] + rad * math.cos(a1), rc[1] + rad * math.sin(a1))
    tx, ty = -math.sin(a1), math.cos(a1)      # clockwise tangent at the end
    nx, ny = math.cos(a1), math.sin(a1)
    tip = (p1[0] + tx * 14, p1[1] + ty * 14)
    c1 = (p1[0] - tx * 2 + nx * 13, p1[1] - ty * 2 + ny * 13)
    c2 = (p1[0] - tx * 2 - nx * 13, p1[1] - ty * 2 - ny * 13)
    arc = f'M{p0[0]:.1f},{p0[1]:.1f} A{rad},{rad} 0 1 1 {p1[0]:.1f},{p1[1]:.1f}'
    head = (f'M{tip[0]:.1f},{tip[1]:.1f} L{c1[0]:.1f},{c1[1]:.1f} '
            f'L{c2[0]:.1f},{c2[1]:.1f} Z')
    rep = line(arc, OL, 18) + path(head, OL, OL, 8) + line(arc, WHITE, 10)
    rep += path(head, WHITE, WHITE, 2)
    round_button(S, '#a77cf2', rep, 'ui/btn_replay.svg')
    grid = ''
    for i in range(3):
        for j in range(3):
            grid += rr(34 + i * 19, 31 + j * 19, 14, 14, 3.5, WHITE, OL, 3)
    round_button(S, TEAL, grid, 'ui/btn_levels.svg')
    house = icon_fill('M60,29 L90,55 L81,55 L81,82 L39,82 L39,55 L30,55 Z')
    house += rr(53, 62, 14, 20, 4, '#ff9f40', None)
    round_button(S, '#ff6fa8', house, 'ui/btn_home.svg')
    round_button(S, ORANGE, icon_stroke('M82,57 L40,57 M56,40 L39,57 L56,74', 12),
                 'ui/btn_back.svg')
    spk = icon_fill('M30,47 H42 L58,33 V81 L42,67 H30 Z')
    round_button(S, BLUE, spk + icon_stroke('M68,46 Q74,57 68,68', 6)
                 + icon_stroke('M77,38 Q89,57 77,76', 6), 'ui/btn_sound_on.svg')
    round_button(S, '#9a90a4', spk + icon_stroke('M70,48 L88,66 M88,48 L70,66', 7),
                 'ui/btn_sound_off.svg')
    check = icon_stroke('M38,58 L53,73 L83,41', 13)
    round_button(S, BLUE, check, 'ui/btn_ok.svg')
    round_button(S, GREEN, check, 'ui/btn_yes.svg')
    round_button(S, RED, icon_stroke('M42,39 L78,75 M78,39 L42,75', 13), 'ui/btn_no.svg')


def btn_wide():
    W, H = 300, 100
    b = rr(3, 12, 294, 85, 32, shade(GREEN, 0.72), OL, 4)
    b += rr(3, 3, 294, 85, 32, GREEN, OL, 4)
    b += gloss(36, 10, 228, 10, 0.4)
    write('ui/btn_wide.svg', W, H, b)


def stars():
    d = star_pts(55, 59, 50, 23)
    full = path(d, '#f0a818', OL, 5) + path(star_pts(55, 58, 40, 18), GOLD, None)
    full += path(star_pts(55, 60, 18, 8), '#ffe68a', None)
    full += ell(47, 46, 6, 3.5, WHITE, 'opacity="0.7" transform="rotate(-35 47 46)"')
    write('ui/star_full.svg', 110, 110, full)
    empty = path(d, '#c9c0d4', OL, 5) + path(star_pts(55, 60, 38, 17), '#ddd6e6', None)
    empty += path(star_pts(55, 61, 24, 11), '#b3a9c0', None, extra='opacity="0.6"')
    write('ui/star_empty.svg', 110, 110, empty)


def ribbon(name, col, yt, bend, deco):
    """Banner band bent by `bend` (negative arches up) with notched tails."""
    W, H, h = 520, 120, 70
    tail = shade(col, 0.72)
    t0, t1 = yt + 12 + bend * 0.1, yt + h + 12 + bend * 0.1
    tm = (t0 + t1) / 2
    b = path(f'M4,{t0} L84,{t0} L84,{t1} L4,{t1} L26,{tm} Z', tail, OL, 5)
    b += path(f'M516,{t0} L436,{t0} L436,{t1} L516,{t1} L494,{tm} Z', tail, OL, 5)
    b += path(f'M60,{yt} Q260,{yt + bend} 460,{yt} L460,{yt + h} '
              f'Q260,{yt + h + bend} 60,{yt + h} Z', col, OL, 5)
    b += path(f'M80,{yt + 11} Q260,{yt + 11 + bend} 440,{yt + 11}', 'none', WHITE, 6,
              'opacity="0.35"')
    b += deco
    write(name, W, H, b)


def ribbons():
    # win: arched band, text centre ~(260, 52)
    deco = ''.join(path(star_pts(x, 64, 18, 8), YELLOW, OL, 3) for x in (100, 420))
    ribbon('ui/ribbon_win.svg', '#ff5a5f', 34, -34, deco)
    # lose: drooping band, text centre ~(260, 66)
    deco2 = ''
    for x in (100, 420):
        deco2 += path(f'M{x},40 Q{x + 12},60 {x},68 Q{x - 12},60 {x},40 Z', '#bfe6ff', OL, 3)
    ribbon('ui/ribbon_lose.svg', '#7f8fc8', 14, 34, deco2)


def dialog_box():
    W, H = 600, 380
    b = rr(4, 14, 592, 362, 38, shade(CREAM, 0.86), OL, 5)
    b += rr(4, 4, 592, 362, 38, CREAM, OL, 5)
    b += rr(22, 22, 556, 326, 26, 'none', '#f2d9a6', 4)
    b += rr(60, 12, 480, 8, 4, WHITE, None, 'opacity="0.9"')
    write('ui/dialog_box.svg', W, H, b)


RATE_STARS = [(280 + (i - 2) * 82, 250) for i in range(5)]


def rate_box():
    W, H = 560, 340
    b = rr(4, 14, 552, 322, 36, shade(CREAM, 0.86), OL, 5)
    b += rr(4, 4, 552, 322, 36, CREAM, OL, 5)
    b += rr(22, 22, 516, 286, 24, 'none', '#f2d9a6', 4)
    b += rr(40, 200, 480, 100, 30, '#ffe9b8', None)
    for x, y in RATE_STARS:
        b += path(star_pts(x, y, 32, 14), '#f0a818', OL, 4)
        b += path(star_pts(x, y - 1, 24, 11), GOLD, None)
        b += ell(x - 9, y - 13, 4, 2.5, WHITE, 'opacity="0.7"')
    write('ui/rate_box.svg', W, H, b)


def padlock(cx, cy, s, body=GOLD):
    """Padlock centred on its body; s=1 is ~54px wide."""
    out = line(f'M{cx - 15 * s},{cy - 10 * s} V{cy - 22 * s} A{15 * s},{15 * s} 0 0 1 '
               f'{cx + 15 * s},{cy - 22 * s} V{cy - 10 * s}', OL, 15 * s)
    out += line(f'M{cx - 15 * s},{cy - 10 * s} V{cy - 22 * s} A{15 * s},{15 * s} 0 0 1 '
                f'{cx + 15 * s},{cy - 22 * s} V{cy - 10 * s}', '#c9cfd8', 7 * s)
    out += rr(cx - 27 * s, cy - 14 * s, 54 * s, 42 * s, 10 * s, body, OL, 4 * s)
    out += rr(cx - 20 * s, cy - 10 * s, 40 * s, 5 * s, 2.5 * s, WHITE, None, 'opacity="0.5"')
    out += circ(cx, cy + 3 * s, 6 * s, OL, None)
    out += rr(cx - 3 * s, cy + 4 * s, 6 * s, 13 * s, 3 * s, OL, None)
    return out


def lock_badge():
    write('ui/lock_badge.svg', 70, 80, padlock(35, 47, 1.0))


def hand():
    skin = '#ffd3a8'
    b = rr(24, 2, 44, 18, 6, BLUE, OL, 3.5)
    b += rr(28, 5, 36, 4, 2, WHITE, None, 'opacity="0.4"')
    b += rr(38, 36, 18, 52, 9, skin, OL, 3.5)          # pointing finger
    b += rr(20, 16, 52, 38, 16, skin, OL, 3.5)         # back of the hand
    b += rr(38, 36, 18, 22, 9, skin, None)             # join finger into the hand
    for i, x in enumerate((54, 63)):                   # curled fingers
        b += rr(x, 42 - i * 2, 11, 17, 5.5, skin, OL, 3)
    b += ell(25, 44, 7, 11, skin, f'stroke="{OL}" stroke-width="3" transform="rotate(25 25 44)"')
    b += line('M42,80 Q47,84 52,80', '#e8b088', 2.5)
    b += ell(34, 26, 8, 4, WHITE, 'opacity="0.4"')
    write('ui/hand.svg', 90, 90, b)


def dim():
    write('ui/dim.svg', 16, 16, '<rect x="0" y="0" width="16" height="16" fill="#000000"/>')


# ================================================================= menus/

def cloud(x, y, s):
    parts = [c_(x, y, 30 * s), c_(x + 34 * s, y - 14 * s, 36 * s), c_(x + 72 * s, y, 30 * s),
             f'<rect x="{x}" y="{y - 4 * s}" width="{72 * s}" height="{34 * s}" rx="{17 * s}"/>']
    return blob(parts, WHITE, 2.5)


def shop_front(x, y, w, h, wall, awn, sign, rnd, door=True):
    b = rr(x, y, w, h, 10, wall, OL, 5)
    b += rr(x + 20, y + 16, w - 40, 58, 14, sign, OL, 5)
    b += rr(x + 34, y + 24, w - 68, 8, 4, WHITE, None, 'opacity="0.4"')
    # striped scalloped awning
    ay = y + 96
    n = max(4, int(w / 60))
    sw_ = (w + 20) / n
    for i in range(n):
        cx0 = x - 10 + i * sw_
        col = awn if i % 2 == 0 else WHITE
        b += path(f'M{cx0:.1f},{ay} L{cx0 + sw_:.1f},{ay} L{cx0 + sw_:.1f},{ay + 40} '
                  f'A{sw_ / 2:.1f},{sw_ / 2.6:.1f} 0 0 1 {cx0:.1f},{ay + 40} Z', col, OL, 4)
    # windows with goods
    wy = ay + 70
    wh = h - (wy - y) - 20
    if door:
        dw = 90
        dx = x + w / 2 - dw / 2
        wins = [(x + 24, dx - 20), (dx + dw + 20, x + w - 24)]
    else:
        wins = [(x + 24, x + w - 24)]
    goods = [RED, ORANGE, YELLOW, GREEN, PINK, BLUE, PURPLE]
    for x0, x1 in wins:
        b += rr(x0, wy, x1 - x0, wh, 10, '#bfeaff', OL, 4)
        gx = x0 + 16
        while gx < x1 - 30:
            col = rnd.choice(goods)
            if rnd.random() < 0.5:
                b += circ(gx + 12, wy + wh - 22, 12, col, OL, 3)
            else:
                b += rr(gx, wy + wh - 44, 24, 34, 5, col, OL, 3)
            gx += 32
        b += rr(x0 + 2, wy + wh - 12, x1 - x0 - 4, 8, 4, '#e6b97a', None)
        b += line(f'M{x0 + 14},{wy + 30} L{x0 + 40},{wy + 10}', WHITE, 6, 'opacity="0.7"')
    if door:
        b += rr(dx, wy - 10, dw, h - (wy - 10 - y), 12, '#ffb6c9', OL, 5)
        b += rr(dx + 12, wy + 2, dw - 24, wh * 0.7, 8, '#bfeaff', OL, 3)
        b += circ(dx + dw - 18, wy + wh * 0.8, 5, GOLD, OL, 2)
    return b


def title_bg():
    W, H = 1200, 800
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#6ecbff"/><stop offset="1" stop-color="#d2f3ff"/>'
            '</linearGradient>')
    rnd = random.Random(3)
    b = '<rect x="0" y="0" width="1200" height="800" fill="url(#sky)"/>'
    for i in range(12):
        a = math.radians(i * 30)
        b += line(f'M{120 + 70 * math.cos(a):.0f},{110 + 70 * math.sin(a):.0f} '
                  f'L{120 + 96 * math.cos(a):.0f},{110 + 96 * math.sin(a):.0f}', '#ffe066', 10)
    b += circ(120, 110, 56, '#ffe066', '#f5b82e', 5) + face(120, 108, 1.1)
    b += cloud(880, 90, 1.2) + cloud(420, 60, 0.8) + cloud(1010, 220, 0.7)
    # far hills and houses
    b += path('M0,420 Q200,330 420,400 Q640,320 860,390 Q1040,330 1200,380 L1200,620 L0,620 Z',
              '#a8e6a0', None)
    for x, hgt, col in ((20, 180, '#c9d8ff'), (150, 140, '#ffd0e0'), (1040, 170, '#ffe0b0'),
                        (1120, 130, '#d8c9ff')):
        b += rr(x, 600 - hgt, 110, hgt, 8, col, shade(col, 0.75), 4)
        for wy in range(600 - hgt + 24, 570, 44):
            b += rr(x + 20, wy, 24, 24, 5, WHITE, shade(col, 0.75), 3)
            b += rr(x + 66, wy, 24, 24, 5, WHITE, shade(col, 0.75), 3)
    # side shops and the minimart in the middle
    b += shop_front(40, 330, 250, 280, '#c9e9ff', BLUE, '#3a9ff0', rnd, door=False)
    b += shop_front(910, 330, 250, 280, '#d8f7c8', GREEN, '#4fb83f', rnd, door=False)
    b += shop_front(320, 290, 560, 320, '#ffe6a8', RED, '#ff5a5f', rnd)
    for i in range(3):
        b += path(star_pts(520 + i * 80, 335, 16, 7), YELLOW, OL, 3)
    # pavement and road
    b += rr(-10, 606, 1220, 84, 0, '#efe2cc', OL, 5)
    for x in range(0, 1200, 80):
        b += line(f'M{x},610 L{x - 20},686', '#dccbb0', 3)
    b += rr(-10, 688, 1220, 122, 0, '#8a8f9e', OL, 5)
    for x in range(20, 1200, 160):
        b += rr(x, 740, 90, 14, 7, WHITE, None, 'opacity="0.85"')
    # trees and flower pots
    for x in (300, 900):
        b += rr(x - 10, 520, 20, 90, 6, '#a06a3c', OL, 4)
        b += blob([c_(x, 470, 44), c_(x - 36, 500, 32), c_(x + 36, 500, 32)], '#4fbf5a', 2.5)
        b += circ(x - 16, 456, 10, '#7ed88a', None)
        for k in range(4):
            b += circ(x - 30 + rnd.random() * 60, 470 + rnd.random() * 40, 6, RED, OL, 2)
    for x in (500, 700):
        b += path(f'M{x - 26},580 L{x + 26},580 L{x + 18},612 L{x - 18},612 Z', '#ff9f40', OL, 4)
        b += blob([c_(x - 14, 568, 14), c_(x + 14, 568, 14), c_(x, 556, 16)], '#5cc84a', 2.5)
        for dx, col in ((-14, PINK), (10, YELLOW), (0, '#ff6b6b')):
            b += circ(x + dx, 556 + abs(dx) * 0.6, 6, col, OL, 2)
    write('menus/title_bg.svg', W, H, b, defs)


def title_logo():
    W, H = 720, 220
    letters = 'Minimart'
    cols = [RED, ORANGE, YELLOW, GREEN, TEAL, BLUE, PURPLE, PINK]
    # backing plate so the word reads on any background
    b = rr(20, 34, 680, 170, 85, '#fff6e0', OL, 6)
    b += rr(20, 24, 680, 170, 85, WHITE, OL, 6)
    b += rr(70, 34, 580, 14, 7, '#e9f6ff', None)
    spans = ''.join(f'<tspan fill="{c}">{ch}</tspan>' for ch, c in zip(letters, cols))
    base = f'x="360" y="150" font-size="110" {FONT} text-anchor="middle"'
    b += (f'<text {base} dx="0" dy="6" fill="{OL}" stroke="{OL}" stroke-width="24" '
          f'stroke-linejoin="round">{letters}</text>')
    b += (f'<text {base} fill="{OL}" stroke="{OL}" stroke-width="16" '
          f'stroke-linejoin="round">{letters}</text>')
    b += f'<text {base}>{spans}</text>'
    b += path(star_pts(48, 44, 26, 11), YELLOW, OL, 4)
    b += path(star_pts(676, 180, 20, 9), YELLOW, OL, 4)
    b += path(star_pts(690, 48, 14, 6), PINK, OL, 3)
    write('menus/title_logo.svg', W, H, b)


def level_buttons():
    S = 150
    b = rr(4, 14, 142, 132, 30, shade(YELLOW, 0.72), OL, 5)
    b += rr(4, 4, 142, 132, 30, YELLOW, OL, 5)
    b += rr(18, 18, 114, 104, 20, shade(YELLOW, 1.35), None)
    b += gloss(30, 10, 90, 8, 0.5)
    write('menus/level_button.svg', S, S, b)
    grey = '#b9b3c2'
    b = rr(4, 14, 142, 132, 30, shade(grey, 0.72), OL, 5)
    b += rr(4, 4, 142, 132, 30, grey, OL, 5)
    b += rr(18, 18, 114, 104, 20, shade(grey, 1.25), None)
    b += gloss(30, 10, 90, 8, 0.4)
    b += padlock(75, 78, 1.15, '#ffc93c')
    write('menus/level_button_locked.svg', S, S, b)


def loading_bar():
    W, H = 600, 60
    b = rr(3, 3, 594, 54, 27, '#4b3f4d', OL, 5)
    b += rr(9, 9, 582, 42, 21, '#5e5262', None)
    b += rr(24, 10, 552, 6, 3, WHITE, None, 'opacity="0.15"')
    write('menus/loading_bar_frame.svg', W, H, b)
    clip = '<clipPath id="fill"><rect x="9" y="9" width="582" height="42" rx="21"/></clipPath>'
    stripes = ''.join(path(f'M{x},9 L{x + 22},9 L{x + 2},51 L{x - 20},51 Z', '#ffe066', None)
                      for x in range(-20, 620, 44))
    f = rr(9, 9, 582, 42, 21, '#ffb020', None)
    f += f'<g clip-path="url(#fill)">{stripes}</g>'
    f += rr(9, 38, 582, 13, 6.5, '#f08a00', None, 'opacity="0.45"')
    f += rr(24, 13, 552, 7, 3.5, WHITE, None, 'opacity="0.5"')
    write('menus/loading_bar_fill.svg', W, H, f, clip)


def selection_bg():
    W, H = 1200, 800
    rnd = random.Random(11)
    defs = '<filter id="soft" x="-5%" y="-5%" width="110%" height="110%">' \
           '<feGaussianBlur stdDeviation="5"/></filter>'
    b = rr(0, 0, W, H, 0, '#ffe9f2', None)
    for x in range(0, W, 120):
        b += rr(x, 0, 60, H, 0, '#ffe0ec', None)
    pastel = ['#ffb3b8', '#ffd6a0', '#fff0a0', '#b8f0b0', '#a8e4f4', '#c9b8f8', '#ffc2e0']
    sh = ''
    for sy in (230, 480, 730):
        x = 10
        while x < W:
            w = rnd.choice((50, 60, 70, 44, 80))
            h = rnd.choice((80, 100, 120, 70))
            col = rnd.choice(pastel)
            if rnd.random() < 0.3:
                sh += circ(x + w / 2, sy - w / 2, w / 2, col, shade(col, 0.85), 4)
            else:
                sh += rr(x, sy - h, w, h, 10, col, shade(col, 0.85), 4)
                sh += rr(x + 8, sy - h + 16, w - 16, 12, 6, WHITE, None, 'opacity="0.6"')
            x += w + 14
        sh += rr(-10, sy, W + 20, 24, 8, '#e8c8a0', '#d0a878', 4)
    b += f'<g filter="url(#soft)">{sh}</g>'
    b += rr(0, 0, W, H, 0, WHITE, None, 'opacity="0.35"')
    write('menus/selection_bg.svg', W, H, b, defs)


def privacy_panel():
    W, H = 800, 600
    b = rr(4, 14, 792, 582, 40, '#e3dce8', OL, 5)
    b += rr(4, 4, 792, 582, 40, WHITE, OL, 5)
    b += rr(70, 12, 660, 8, 4, '#eef4ff', None)
    write('menus/privacy_panel.svg', W, H, b)


def btn_privacy():
    sh = 'M55,22 L82,32 Q82,72 55,88 Q28,72 28,32 Z'
    icon = icon_fill(sh) + path('M55,28 L76,36 Q76,68 55,81 Z', '#d8f0ff', None)
    icon += icon_stroke('M43,55 L52,64 L68,46', 6, GREEN, 2.5)
    round_button(110, TEAL, icon, 'menus/btn_privacy.svg')


# ==================================================================== fx/

def fx():
    cols = [RED, YELLOW, BLUE, GREEN, PINK]
    for i, col in enumerate(cols):
        if i == 2:
            b = path('M3,2 Q9,6 4,10 Q-1,14 6,18 L10,17 Q3,14 8,10 Q13,6 7,2 Z', col, OL, 1.5)
        elif i == 4:
            b = ell(6, 10, 4.8, 8.5, col, f'stroke="{OL}" stroke-width="1.5"')
        else:
            b = rr(1, 1, 10, 18, 2.5, col, OL, 1.5)
            b += rr(3, 3, 2.5, 12, 1.25, WHITE, None, 'opacity="0.5"')
        write(f'fx/confetti_{i}.svg', 12, 20, b)
    sp = path('M15,1 Q17,13 29,15 Q17,17 15,29 Q13,17 1,15 Q13,13 15,1 Z', '#fff38a', '#ffb400', 1.5)
    sp += circ(15, 15, 3.5, WHITE, None)
    write('fx/sparkle.svg', 30, 30, sp)
    coin_art(25, 'fx/coin_fx.svg', 2)


# =================================================================== ads/

def cart(x, y, s):
    """Shopping cart with goods, ~200px wide at s=1, origin at basket top-left."""
    body = (line('M-30,-10 L0,-10 L14,20', OL, 12) + line('M-30,-10 L0,-10 L14,20', '#9a90a4', 6)
            + line('M30,92 L38,106 L168,106', OL, 12) + line('M30,92 L38,106 L168,106', '#9a90a4', 6)
            + circ(40, 118, 14, '#5d5868', OL, 4) + circ(150, 118, 14, '#5d5868', OL, 4)
            + circ(40, 118, 5, WHITE, None) + circ(150, 118, 5, WHITE, None)
            + g(60, -8, 0.55, apple()) + g(108, -14, 0.55, banana(), -10)
            + g(150, -8, 0.5, orange_fruit()) + g(86, -30, 0.5, carrot(), 30)
            + path('M10,10 L200,10 L180,92 L30,92 Z', RED, OL, 5))
    for i in range(5):
        xx = 40 + i * 30
        body += line(f'M{xx},18 L{xx + (100 - xx) * 0.1:.0f},84', shade(RED, 0.78), 5)
    body += line('M24,50 L190,50', shade(RED, 0.78), 5)
    body += gloss(30, 16, 150, 6, 0.45)
    return g(x, y, s, body)


def ad_text(x, y, s, size, fill=WHITE):
    return text(x, y, s, size, fill, max(6, size // 6))


def banners():
    W, H = 728, 90
    defs = ('<linearGradient id="bg" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#8fe07a"/><stop offset="1" stop-color="#3fbf8a"/>'
            '</linearGradient>')
    b = rr(2, 2, 724, 86, 14, 'url(#bg)', OL, 4)
    b += g(50, 46, 0.62, apple()) + g(112, 44, 0.58, orange_fruit())
    b += g(174, 48, 0.58, banana()) + g(236, 46, 0.6, broccoli()) + g(296, 46, 0.58, grapes())
    b += ad_text(520, 60, 'Eat a rainbow!', 40)
    write('ads/banner_0.svg', W, H, b, defs)
    defs = ('<linearGradient id="bg" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#ffd76a"/><stop offset="1" stop-color="#ff9f5a"/>'
            '</linearGradient>')
    b = rr(2, 2, 724, 86, 14, 'url(#bg)', OL, 4)
    b += cart(38, 28, 0.34)
    for i, x in enumerate((150, 186, 222)):
        b += circ(x, 52 - i * 4, 16, GOLD, OL, 3.5) + path(star_pts(x, 52 - i * 4, 8, 3.5), '#ffe68a', '#e39a10', 1.5)
    b += ad_text(458, 57, 'Shop, count and pay!', 34)
    b += path(star_pts(698, 45, 15, 6.5), WHITE, OL, 3)
    write('ads/banner_1.svg', W, H, b, defs)


def ad_card(W, H, top, bottom, border):
    defs = ('<linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            '</linearGradient>')
    b = rr(4, 4, W - 8, H - 8, 40, 'url(#bg)', OL, 6)
    b += rr(22, 22, W - 44, H - 44, 28, 'none', border, 5, 'stroke-dasharray="18 12"')
    return b, defs


def interstitials():
    W, H = 1000, 700
    # 0: eat a rainbow
    b, defs = ad_card(W, H, '#bfeaff', '#fff6e0', WHITE)
    bands = [RED, ORANGE, YELLOW, GREEN, BLUE, PURPLE]
    for i, col in enumerate(bands):
        r = 300 - i * 32
        b += (f'<path d="M{500 - r},470 A{r},{r} 0 0 1 {500 + r},470" fill="none" '
              f'stroke="{OL}" stroke-width="38"/>')
    for i, col in enumerate(bands):
        r = 300 - i * 32
        b += (f'<path d="M{500 - r},470 A{r},{r} 0 0 1 {500 + r},470" fill="none" '
              f'stroke="{col}" stroke-width="29"/>')
    b += cloud(150, 455, 1.3) + cloud(740, 455, 1.3)
    foods = [tomato(), carrot(), banana(), broccoli(), blueberries(), grapes()]
    for i, fd in enumerate(foods):
        b += g(175 + i * 130, 545, 1.05, fd, -8 if i % 2 else 8)
    b += ad_text(500, 120, 'Eat a rainbow!', 84)
    b += ad_text(500, 655, 'Fruit and veg every day', 40, '#ff8a3d')
    write('ads/interstitial_0.svg', W, H, b, defs)

    # 1: veggie friends
    b, defs = ad_card(W, H, '#d8f7c8', '#fff6e0', WHITE)
    b += path('M40,560 Q500,470 960,560 L960,660 Q500,690 40,660 Z', '#8fd673', None)
    b += g(330, 370, 3.0, carrot(4 / 3, 'M4,12 L10,12 M-8,26 L-2,26'), -6)
    b += face(326, 312, 1.9)
    # stubby arms flexing
    b += icon_stroke('M270,360 Q230,350 236,310', 10, '#ffb020', 4)
    b += icon_stroke('M392,360 Q432,350 428,310', 10, '#ffb020', 4)
    b += circ(236, 304, 11, '#ffb020', OL, 4) + circ(428, 304, 11, '#ffb020', OL, 4)
    b += g(660, 380, 3.1, broccoli(4 / 3)) + face(660, 340, 2.0)
    b += g(500, 520, 1.2, apple())
    b += ad_text(500, 128, 'Veggies make you strong!', 58)
    b += ad_text(500, 640, 'Crunch a carrot today', 40, '#ff8a3d')
    write('ads/interstitial_1.svg', W, H, b, defs)

    # rewarded: the game itself
    b, defs = ad_card(W, H, '#ffe0ec', '#fff6e0', WHITE)
    b += cart(275, 270, 2.0)
    for i, (x, y) in enumerate(((760, 470), (820, 420), (800, 520), (150, 480), (200, 540))):
        b += circ(x, y, 34, '#f0a818', OL, 5) + circ(x, y - 2, 28, GOLD, None)
        b += path(star_pts(x, y, 16, 7), '#ffe68a', '#e39a10', 3)
    for x, y in ((170, 260), (860, 250), (720, 200)):
        b += path(star_pts(x, y, 24, 10), YELLOW, OL, 4)
    b += ad_text(500, 140, 'Shop, count and pay!', 72)
    b += ad_text(500, 650, 'Play more Minimart', 40, '#ff8a3d')
    write('ads/rewarded_0.svg', W, H, b, defs)


def btn_close():
    S = 64
    b = circ(32, 35, 27, shade(RED, 0.72), OL, 4) + circ(32, 31, 27, RED, OL, 4)
    b += ell(32, 17, 14, 5, WHITE, 'opacity="0.35"')
    b += icon_stroke('M22,21 L42,41 M42,21 L22,41', 7, WHITE, 3)
    write('ads/btn_close.svg', S, S, b)


def main():
    counter_bg()
    for i in range(3):
        belt(i)
    calculator()
    keys()
    till()
    cash_drawer()
    drawer_slot()
    receipt()
    notes()
    purse()
    bag()
    scanner()
    scanner_light()
    barcode_tag()
    patience()
    coin_art(40, 'counter/coin.svg', 3)
    powerups()
    coin_badge()
    price_tag()
    page_panel()
    ui_buttons()
    btn_wide()
    stars()
    ribbons()
    dialog_box()
    rate_box()
    lock_badge()
    hand()
    dim()
    title_bg()
    title_logo()
    level_buttons()
    loading_bar()
    selection_bg()
    privacy_panel()
    btn_privacy()
    fx()
    banners()
    interstitials()
    btn_close()


if __name__ == '__main__':
    main()
