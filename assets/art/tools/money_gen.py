#!/usr/bin/env python3
"""Generates the play money of the checkout: notes and coins of the euro, the pound and the dollar, one SVG per
denomination, counter/<eur|gbp|usd>/<1|2|5|10|20|50|100>.svg.

Run from anywhere: python3 assets/art/tools/money_gen.py

Each money has a look of its own (colours a child of that country half knows, its sign, its coin shapes) drawn
as toys: big numbers, smiling motifs, no people, places, emblems or fine line-work of any real note.
A note is 40x64 and a coin 26 across, both in the middle of an 80x80 picture: the counter lays its columns 0.41
apart and stacks 0.21 apart, a coin in the drawer keeps to its slot (0.26 apart), and a child's finger gets the
same box whatever lies in it.
"""
import math
import os

from svg_kit import ART, OL, WHITE, circ, path, rr, shade, star_pts, text

NOTE_W, NOTE_H = 40, 64
COIN_R = 17  # drawn at this size, then shrunk to COIN_SIZE across
COIN_SIZE = 26
CX, CY = NOTE_W / 2, NOTE_H / 2

GOLD = '#f2c230'
GOLD_DARK = '#c9961a'
SILVER = '#d3d8e0'
SILVER_DARK = '#9aa3b0'


def write(rel, body):
    # The picture box is the finger's box: 80x80 around the note, as the other checkout art.
    os.makedirs(os.path.dirname(os.path.join(ART, rel)), exist_ok=True)
    with open(os.path.join(ART, rel), 'w') as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="80" height="80" '
                f'viewBox="-20 -8 80 80">\n{body}\n</svg>\n')


def numeral(v, y, colour=WHITE, scale=1.0):
    size = (15 if v >= 100 else 19 if v >= 10 else 22) * scale
    extra = 'letter-spacing="-1"' if v >= 100 else ''
    return text(CX, y + size * 0.36, str(v), round(size, 1), colour, 4, extra=extra)


def badge(x, y, r, fill, sign, sign_colour=OL):
    return circ(x, y, r, fill, OL, 1.5) + text(x, y + r * 0.55, sign, round(r * 1.45, 1), sign_colour)


def coin_face(v, sign):
    # A shine on the top left; the number fills the middle, the sign sits on the ring below it.
    b = path(f'M{CX - 8:.1f},{CY - 7:.1f} A10,10 0 0 1 {CX + 1:.1f},{CY - 10.5:.1f}', 'none', WHITE, 1.6,
             'opacity="0.8"')
    return b + text(CX, CY + 6.1, str(v), 17, WHITE, 3) + text(CX, CY + 15.9, sign, 6, OL)


def note_body(colour):
    b = rr(1.5, 1.5, 37, 61, 5, colour, OL, 3)
    b += rr(5, 5, 30, 54, 3, 'none', WHITE, 1.5, 'opacity="0.6"')
    return b


def sun(x, y, r):
    """A smiling sun: the euro's toy."""
    rays = ''.join(
        f'M{x + r * 1.15 * math.cos(a):.1f},{y + r * 1.15 * math.sin(a):.1f} '
        f'L{x + r * 1.6 * math.cos(a):.1f},{y + r * 1.6 * math.sin(a):.1f} '
        for a in (i * math.pi / 4 for i in range(8)))
    b = path(rays, 'none', '#ffe066', 1.4)
    b += circ(x, y, r, '#ffe066', OL, 1)
    b += circ(x - r * 0.35, y - r * 0.15, r * 0.12, OL, None) + circ(x + r * 0.35, y - r * 0.15, r * 0.12, OL, None)
    b += path(f'M{x - r * 0.4:.1f},{y + r * 0.25:.1f} Q{x:.1f},{y + r * 0.7:.1f} {x + r * 0.4:.1f},{y + r * 0.25:.1f}',
              'none', OL, 0.8)
    return b


def daisy(x, y, r):
    """A daisy: the pound's toy."""
    b = ''
    for i in range(6):
        a = i * math.pi / 3
        b += circ(x + r * 0.62 * math.cos(a), y + r * 0.62 * math.sin(a), r * 0.42, WHITE, OL, 0.8)
    return b + circ(x, y, r * 0.42, '#ffd23f', OL, 0.8)


def star(x, y, r, fill='#fff6c0'):
    """A round-cornered star: the dollar's toy."""
    return path(star_pts(x, y, r, r * 0.48), fill, OL, 1)


# ---------------------------------------------------------------- euro
EURO_NOTES = {5: '#8f9fb8', 10: '#f0605a', 20: '#4f8ff0', 50: '#ff9f40', 100: '#4fbf6a'}


def euro_note(v):
    col = EURO_NOTES[v]
    b = note_body(col)
    # Soft bands across the note, a toy's pattern.
    for y in (20, 44):
        b += rr(5, y, 30, 3, 1.5, shade(col, 1.35), None)
    b += sun(20, 12.5, 4.2)
    b += numeral(v, 32)
    b += badge(20, 53, 5.5, WHITE, '€')
    return b


def euro_coin(v):
    # The 1 has its silver middle in a gold ring, the 2 the other way round, as children's coins at home do.
    ring, middle = (GOLD, SILVER) if v == 1 else (SILVER, GOLD)
    ring_dark = GOLD_DARK if v == 1 else SILVER_DARK
    b = circ(CX, CY, COIN_R, ring, OL, 2.5)
    b += circ(CX, CY, COIN_R - 2.6, 'none', ring_dark, 0.8, 'stroke-dasharray="1.5 2.2"')
    b += circ(CX, CY, COIN_R * 0.64, middle, ring_dark, 1.5)
    b += coin_face(v, '€')
    return b


# ---------------------------------------------------------------- pound
POUND_NOTES = {5: '#2fb5a0', 10: '#e8873a', 20: '#9b6cf0', 50: '#e0505f', 100: '#3b6fd0'}


def pound_note(v):
    col = POUND_NOTES[v]
    b = note_body(col)
    # A wavy ribbon across the top and the bottom.
    for y in (21, 45):
        b += path(f'M5,{y} q3.75,-3 7.5,0 t7.5,0 t7.5,0 t7.5,0', 'none', shade(col, 1.45), 2)
    b += daisy(20, 12, 5)
    b += numeral(v, 33)
    b += badge(20, 53.5, 5.5, '#fff6e0', '£')
    return b


def polygon(cx, cy, r, n, rot=-90):
    pts = [f'{cx + r * math.cos(math.radians(rot + i * 360 / n)):.2f},'
           f'{cy + r * math.sin(math.radians(rot + i * 360 / n)):.2f}' for i in range(n)]
    return 'M' + ' L'.join(pts) + ' Z'


def pound_coin(v):
    if v == 1:
        # Twelve sides, gold through and through.
        b = path(polygon(CX, CY, COIN_R, 12), GOLD, OL, 2.5)
        b += path(polygon(CX, CY, COIN_R - 3, 12), 'none', GOLD_DARK, 0.9)
    else:
        b = circ(CX, CY, COIN_R, GOLD, OL, 2.5)
        b += circ(CX, CY, COIN_R * 0.66, SILVER, GOLD_DARK, 1.5)
        b += circ(CX, CY, COIN_R - 2.5, 'none', GOLD_DARK, 0.8, 'stroke-dasharray="0.8 1.8"')
    b += coin_face(v, '£')
    return b


# ---------------------------------------------------------------- dollar
# Green notes, as at home, each with a colour of its own around the number so a child can tell them apart.
DOLLAR_BAND = {1: '#e4e4d8', 2: '#3fc4c0', 5: '#a77cf2', 10: '#ff9f40', 20: '#f4d03f', 50: '#ff6fa8',
               100: '#5aa8f0'}
DOLLAR_GREEN = '#6dbb6a'


def dollar_note(v):
    b = note_body(DOLLAR_GREEN)
    band = DOLLAR_BAND[v]
    b += rr(8, 19, 24, 26, 12, band, OL, 1.5)
    for x, y in ((10, 10), (30, 10), (10, 54), (30, 54)):
        b += circ(x, y, 3.2, shade(DOLLAR_GREEN, 1.4), None)
    b += star(20, 11, 5.5)
    b += numeral(v, 32, scale=0.8 if v >= 100 else 0.9)
    b += badge(20, 53.5, 5.5, '#eaf7de', '$')
    return b


def main():
    made = []
    # Euro and pound children pay their 1 and 2 in coins. American ones know the dollar as a note: the dollar
    # coin is rarely seen in a purse and there is no 2 coin, so the dollar's 1 and 2 stay notes.
    for code, note, coin in (('eur', euro_note, euro_coin), ('gbp', pound_note, pound_coin),
                             ('usd', dollar_note, None)):
        for v in (1, 2, 5, 10, 20, 50, 100):
            if coin and v <= 2:
                k = COIN_SIZE / (2 * COIN_R)
                body = f'<g transform="translate({CX} {CY}) scale({k:.4f}) translate({-CX} {-CY})">{coin(v)}</g>'
            else:
                body = note(v)
            write(f'counter/{code}/{v}.svg', body)
            made.append(f'counter/{code}/{v}')
    return made


if __name__ == '__main__':
    print(len(main()), 'money pictures')
