"""The menus', pages', effects' and house ads' SVGs, for counter_ui_gen.py."""
import random

from svg_kit import *  # noqa: F401,F403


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
