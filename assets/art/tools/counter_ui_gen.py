#!/usr/bin/env python3
"""Generates the checkout, menu, UI, fx and house-ad SVGs.

Run from anywhere: python3 assets/art/tools/counter_ui_gen.py
World sprites use 100 SVG px per world unit; UI sprites use reference-screen
pixels (1200x800). Output goes to the sibling folders of tools/.
"""
import random

from menu_art import *  # noqa: F401,F403
from svg_kit import *  # noqa: F401,F403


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


# The notes and coins of the payment are each money's own: money_gen.py.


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


# The change drawer of the give-change levels: two rows of four cells, 0.96 apart, each 0.84 across, so a finger
# hits one note kind at a time; the eighth cell holds the check key.
CHANGE_CELL, CHANGE_PITCH = 84, 96


def change_drawer():
    W, H = 4 * CHANGE_PITCH + 20, 2 * CHANGE_PITCH + 20
    b = rr(2, 2, W - 4, H - 4, 16, '#c3ccd8', OL, 4)
    b += gloss(14, 4, W - 28, 3, 0.6)
    write('counter/change_drawer.svg', W, H, b)


def change_slot():
    C = CHANGE_CELL
    b = rr(2, 2, C - 4, C - 4, 10, '#6f7b8f', OL, 3)
    b += rr(8, 6, C - 16, 6, 3, '#4f5a6b', None)
    write('counter/change_slot.svg', C, C, b)


def change_check():
    C = CHANGE_CELL
    b = rr(2, 2, C - 4, C - 4, 14, GREEN, OL, 4)
    b += gloss(10, 6, C - 20, 5, 0.45)
    b += line('M22,44 L36,58 L62,28', OL, 13) + line('M22,44 L36,58 L62,28', WHITE, 7)
    write('counter/change_check.svg', C, C, b)


def change_hand():
    # An open hand, palm up, reaching in from the customer's side: the change is laid on the palm.
    W, H = 220, 140
    skin, dark = '#f6c7a0', '#d99a6c'
    b = path('M10,70 C10,40 40,28 70,30 L168,30 C188,30 198,42 198,56 C198,66 192,72 184,74 '
             'L206,78 C216,80 216,96 206,98 L150,104 C150,118 138,130 118,130 L58,130 C30,130 10,108 10,70 Z',
             skin, OL, 4)
    b += path('M40,60 C70,52 130,50 170,54', 'none', dark, 3)
    b += path('M44,96 C80,104 120,104 150,98', 'none', dark, 3)
    b += rr(0, 52, 16, 56, 8, '#7fb0f0', OL, 4)
    write('counter/change_hand.svg', W, H, b)


# ===================================================================== ui/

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
    change_drawer()
    change_slot()
    change_check()
    change_hand()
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
