"""Shop floor pieces (world sprites, 100 px = 1 unit) and the shop floor's UI images
(screen sprites, 1 px = 1 px of the 1200x800 reference screen)."""
import re

from art_common import OL, SW, svg, write, hl, limb, pts, shade
import gen_goods

# Goods sit on these board top surfaces (px from the top) in both shelf.svg and fridge.svg.
BOARD_TOPS = (112, 198, 284)


def goods_icon(name, x, y, size):
    """Reuse a goods drawing as an icon (signs); ids are prefixed so they cannot clash."""
    body = gen_goods.G[name]()
    body = re.sub(r'id="(\w+)"', rf'id="{name}_\1"', body)
    body = re.sub(r'url\(#(\w+)\)', rf'url(#{name}_\1)', body)
    s = size / 70
    return (f'<g transform="translate({x} {y}) scale({s:.4f})" stroke="{OL}" stroke-width="{SW}" '
            f'stroke-linejoin="round" stroke-linecap="round">{body}</g>')


def wall_tile():
    w, h = 400, 440
    out = f'<rect width="{w}" height="{h}" fill="#d4f0e4"/>'
    out += "".join(f'<rect x="{x}" y="0" width="50" height="{h}" fill="#c8ebdc"/>' for x in range(0, w, 100))
    # tiny dots, period 100 so the tile repeats cleanly
    out += "".join(f'<circle cx="{x + 75}" cy="{y}" r="3" fill="#ffffff" fill-opacity=".55"/>'
                   for x in range(0, w, 100) for y in range(40, 300, 60))
    out += '<rect x="0" y="0" width="400" height="22" fill="#ffffff"/>'
    out += '<rect x="0" y="22" width="400" height="6" fill="#a9dcc8"/>'
    out += '<rect x="0" y="318" width="400" height="102" fill="#8fd0b8"/>'
    out += "".join(f'<rect x="{x + 12}" y="336" width="76" height="66" rx="8" fill="#9fd8c2" '
                   f'stroke="#7cc2a9" stroke-width="3"/>' for x in range(0, w, 100))
    out += '<rect x="0" y="308" width="400" height="14" fill="#ffffff"/>'
    out += '<rect x="0" y="320" width="400" height="4" fill="#7cc2a9"/>'
    out += '<rect x="0" y="420" width="400" height="20" fill="#6a5a78"/>'
    out += '<rect x="0" y="420" width="400" height="4" fill="#8a7a98"/>'
    return svg(w, h, out, stroke=False)


def floor_tile():
    w, h = 400, 200
    out = f'<rect width="{w}" height="{h}" fill="#fff1d2"/>'
    for j in range(4):
        for i in range(8):
            if (i + j) % 2:
                out += f'<rect x="{i * 50}" y="{j * 50}" width="50" height="50" fill="#ffd9a6"/>'
    out += "".join(f'<rect x="{x}" y="0" width="2" height="{h}" fill="#f2c48a" fill-opacity=".6"/>'
                   for x in range(0, w, 50))
    out += "".join(f'<rect x="0" y="{y}" width="{w}" height="2" fill="#f2c48a" fill-opacity=".6"/>'
                   for y in range(0, h, 50))
    # a soft shine band; spans the full width so the repeat has no seam
    out += '<rect x="0" y="6" width="400" height="14" fill="#ffffff" fill-opacity=".25"/>'
    return svg(w, h, out, stroke=False)


def shelf():
    w, h = 400, 300
    wood, dark, back = "#e3a062", "#c9803f", "#fdebd0"
    out = f'<rect x="20" y="24" width="360" height="262" fill="{back}"/>'
    out += "".join(f'<line x1="{x}" y1="26" x2="{x}" y2="284" stroke="#f3d9b4" stroke-width="3"/>'
                   for x in range(80, 380, 60))
    for t in BOARD_TOPS:  # shadow each board casts on the back panel
        out += f'<rect x="20" y="{t - 10}" width="360" height="10" fill="#ecd0a8" stroke="none"/>'
        out += f'<rect x="20" y="{t + 14}" width="360" height="8" fill="#e2c096" stroke="none"/>'
    out += f'<rect x="20" y="24" width="360" height="262" fill="none"/>'
    out += f'<rect x="5" y="6" width="20" height="292" rx="5" fill="{wood}"/>'
    out += f'<rect x="375" y="6" width="20" height="292" rx="5" fill="{wood}"/>'
    out += f'<rect x="4" y="4" width="392" height="30" rx="9" fill="#ff8a5b"/>'
    out += '<rect x="16" y="11" width="368" height="6" rx="3" fill="#ffb08f" stroke="none"/>'
    for t in BOARD_TOPS:
        out += f'<rect x="8" y="{t}" width="384" height="14" rx="4" fill="{wood}"/>'
        out += f'<rect x="14" y="{t + 3}" width="372" height="3" rx="1.5" fill="#f4c48f" stroke="none"/>'
        out += f'<rect x="150" y="{t + 4}" width="100" height="7" rx="2" fill="#ffffff" stroke-width="2"/>'
    return svg(w, h, out, note="goods stand on board tops y=112,198,284; slot centres x=68,156,244,332")


def fridge_glass(full):
    """Glass, frame bars and handles; drawn again over the goods if the engine wants them behind glass."""
    out = ""
    if full:
        out += '<rect x="20" y="38" width="360" height="246" fill="#e6f6ff" fill-opacity=".18" stroke="none"/>'
    out += "".join(f'<path d="M{x} 40 L{x + 40} 40 L{x - 30} 282 L{x - 70} 282Z" fill="#ffffff" '
                   f'fill-opacity=".28" stroke="none"/>' for x in (110, 300))
    out += "".join(f'<path d="M{x} 40 L{x + 12} 40 L{x - 58} 282 L{x - 70} 282Z" fill="#ffffff" '
                   f'fill-opacity=".3" stroke="none"/>' for x in (165, 355))
    out += '<rect x="195" y="36" width="10" height="250" fill="#cfe3f2"/>'
    # handle sits on the middle bar, in the gap between goods slots
    out += '<rect x="192" y="140" width="16" height="40" rx="5" fill="#9fb8cc"/>'
    out += '<rect x="20" y="36" width="360" height="250" fill="none"/>'
    return out


def fridge(overlay=False):
    w, h = 400, 300
    if overlay:
        return svg(w, h, fridge_glass(False))
    out = '<rect x="4" y="4" width="392" height="294" rx="14" fill="#eef6fc"/>'
    out += '<rect x="20" y="36" width="360" height="250" fill="#bfe3f6"/>'
    out += '<rect x="20" y="36" width="360" height="26" fill="#d8f0fc" stroke="none"/>'
    for t in BOARD_TOPS[:2]:
        out += f'<rect x="20" y="{t + 8}" width="360" height="8" fill="#a9d3ea" stroke="none"/>'
        out += f'<rect x="20" y="{t}" width="360" height="8" fill="#e6f6ff" stroke-width="2.5"/>'
    out += f'<rect x="20" y="{BOARD_TOPS[2] - 6}" width="360" height="8" fill="#a9d3ea" stroke="none"/>'
    out += '<rect x="4" y="4" width="392" height="34" rx="14" fill="#4aa3e8"/>'
    out += '<rect x="4" y="24" width="392" height="14" fill="#4aa3e8" stroke="none"/>'
    out += '<line x1="4" y1="38" x2="396" y2="38"/>'
    # snowflake badges in the header
    for cx in (60, 200, 340):
        out += "".join(f'<line x1="{cx}" y1="21" x2="{cx + 11 * c}" y2="{21 + 11 * s}" stroke="#ffffff" '
                       f'stroke-width="3"/>' for c, s in [(1, 0), (-1, 0), (.5, .87), (-.5, -.87), (.5, -.87), (-.5, .87)])
    out += '<rect x="10" y="286" width="380" height="10" rx="3" fill="#9fb8cc"/>'
    out += "".join(f'<line x1="{x}" y1="289" x2="{x + 20}" y2="289" stroke="#6f879c" stroke-width="2"/>'
                   for x in range(40, 360, 40))
    out += fridge_glass(True)
    return svg(w, h, out, note="goods stand on y=112,198,284; slot centres x=68,156,244,332; fridge_glass.svg may be drawn over them")


SIGNS = {  # name: (board colour, icon good, word)
    "fruit": ("#4cb848", "apple", "FRUIT"),
    "veg": ("#2e9e48", "carrot", "VEG"),
    "dairy": ("#3f8fe8", "milk", "DAIRY"),
    "frozen": ("#36b6d8", "icecream", "FROZEN"),
    "bakery": ("#e8913a", "bread", "BAKERY"),
    "toys": ("#e8456f", "teddy", "TOYS"),
    "home": ("#8a5cd0", "soap", "HOME"),
}


def sign(name):
    col, icon, word = SIGNS[name]
    w, h = 200, 60
    fs = 27 if len(word) < 6 else 24
    out = (f'<rect x="3" y="3" width="194" height="54" rx="16" fill="{col}"/>'
           f'<rect x="9" y="9" width="182" height="42" rx="11" fill="none" stroke="#ffffff" '
           f'stroke-opacity=".6" stroke-width="2.5"/>'
           f'<circle cx="32" cy="30" r="23" fill="#fffdf3"/>'
           + goods_icon(icon, 13, 11, 38)
           + f'<text x="118" y="41" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
             f'font-size="{fs}" fill="{shade(col, .55)}" stroke="none">{word}</text>'
           + f'<text x="117" y="39" text-anchor="middle" font-family="DejaVu Sans" font-weight="bold" '
             f'font-size="{fs}" fill="#ffffff" stroke="none">{word}</text>')
    return svg(w, h, out)


def entrance_door():
    w, h = 250, 350
    out = '<rect x="8" y="40" width="234" height="312" rx="6" fill="#8fa3b8"/>'
    out += '<rect x="20" y="56" width="210" height="296" fill="#bfe6fb"/>'
    out += "".join(f'<path d="M{x} 58 L{x + 26} 58 L{x - 24} 350 L{x - 50} 350Z" fill="#ffffff" '
                   f'fill-opacity=".4" stroke="none"/>' for x in (70, 180))
    out += '<rect x="20" y="56" width="210" height="296" fill="none"/>'
    out += '<rect x="121" y="56" width="8" height="296" fill="#8fa3b8"/>'
    out += '<rect x="98" y="170" width="8" height="70" rx="4" fill="#ffd23f"/>'
    out += '<rect x="144" y="170" width="8" height="70" rx="4" fill="#ffd23f"/>'
    # awning with scalloped edge
    stripes = "".join(f'<rect x="{x}" y="6" width="26" height="40" fill="{c}" stroke="none"/>'
                      for x, c in zip(range(4, 250, 26), ["#ff5a5f", "#ffffff"] * 6))
    scallop = "M4 6 L246 6 L246 40 " + " ".join(
        f"Q{246 - 13 - 26 * i} 60 {246 - 26 * (i + 1)} 40" for i in range(9)) + " L4 40Z"
    scallop = scallop.replace("L4 40Z", "Z")
    out += f'<defs><clipPath id="aw"><path d="{scallop}"/></clipPath></defs>'
    out += f'<g clip-path="url(#aw)">{stripes}</g>'
    out += f'<path d="{scallop}" fill="none"/>'
    out += '<rect x="0" y="0" width="250" height="10" rx="5" fill="#c93a40"/>'
    out += '<circle cx="125" cy="100" r="22" fill="#4cc45a"/>'
    out += (f'<path d="M113 100 L133 100 M125 91 L135 100 L125 109" fill="none" stroke="#ffffff" '
            f'stroke-width="5"/>')
    return svg(w, h, out)


def window():
    w, h = 200, 160
    out = '<rect x="6" y="6" width="188" height="138" rx="10" fill="#ffffff"/>'
    out += '<rect x="18" y="18" width="164" height="114" rx="4" fill="#9fdcff"/>'
    out += '<circle cx="146" cy="46" r="16" fill="#ffd23f" stroke="none"/>'
    out += ('<path d="M34 80 C30 66 48 60 54 68 C58 56 78 58 78 72 C88 70 92 82 84 86 L38 86 '
            'C30 86 30 80 34 80Z" fill="#ffffff" stroke="none"/>')
    out += ('<path d="M18 112 C50 96 80 104 100 110 C130 98 160 100 182 108 L182 132 L18 132Z" '
            'fill="#8fd86a" stroke="none"/>')
    out += "".join(f'<path d="M{x} 18 L{x + 24} 18 L{x - 20} 132 L{x - 44} 132Z" fill="#ffffff" '
                   f'fill-opacity=".3" stroke="none"/>' for x in (70, 150))
    out += '<rect x="18" y="18" width="164" height="114" rx="4" fill="none"/>'
    out += '<rect x="96" y="18" width="8" height="114" fill="#ffffff"/>'
    out += '<rect x="18" y="71" width="164" height="8" fill="#ffffff"/>'
    out += '<rect x="0" y="138" width="200" height="18" rx="6" fill="#f2c48a"/>'
    return svg(w, h, out)


def plant():
    w, h = 100, 140
    leaves = [(50, 50, 10, 34, 0), (34, 62, 9, 28, -35), (66, 62, 9, 28, 35), (36, 84, 7, 16, -55),
              (64, 84, 7, 16, 55), (42, 46, 8, 28, -15), (58, 46, 8, 28, 15)]
    out = ""
    for x, y, rx, ry, r in leaves:
        out += (f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#4cb848" '
                f'transform="rotate({r} {x} {y + ry})"/>'
                f'<line x1="{x}" y1="{y - ry + 6}" x2="{x}" y2="{y + ry - 2}" stroke="#3a9a3e" stroke-width="2" '
                f'transform="rotate({r} {x} {y + ry})"/>')
    out += '<g transform="translate(10 0)">'
    out += '<path d="M14 94 L66 94 L60 136 C60 137 59 138 57 138 L23 138 C21 138 20 137 20 136Z" fill="#e8794a"/>'
    out += '<rect x="10" y="90" width="60" height="12" rx="4" fill="#ff9a6a"/>'
    out += hl(26, 116, 3, 10, 0, .35) + '</g>'
    return svg(w, h, out)


def lamp():
    w, h = 120, 160
    out = ('<defs><radialGradient id="gl" cx="50%" cy="50%" r="50%">'
           '<stop offset="0" stop-color="#fff3a0" stop-opacity=".8"/>'
           '<stop offset="1" stop-color="#fff3a0" stop-opacity="0"/></radialGradient></defs>'
           '<ellipse cx="60" cy="118" rx="58" ry="40" fill="url(#gl)" stroke="none"/>')
    out += f'<line x1="60" y1="0" x2="60" y2="58" stroke="{OL}" stroke-width="4"/>'
    out += '<rect x="52" y="54" width="16" height="12" rx="3" fill="#6f879c"/>'
    out += '<circle cx="60" cy="108" r="11" fill="#fff7b0"/>'
    out += '<path d="M14 108 C14 80 34 64 60 64 C86 64 106 80 106 108Z" fill="#36b6d8"/>'
    out += '<path d="M12 104 L108 104 L108 110 L12 110Z" fill="#ffd23f"/>'
    out += hl(36, 84, 5, 10, 40, .5)
    return svg(w, h, out)


def lock():
    w, h = 36, 36
    out = ('<path d="M10 17 L10 11 C10 5 26 5 26 11 L26 17" fill="none" stroke="#3a2e39" stroke-width="8.5"/>'
           '<path d="M10 17 L10 11 C10 5 26 5 26 11 L26 17" fill="none" stroke="#c9d6e8" stroke-width="3.5"/>'
           '<rect x="4" y="15" width="28" height="19" rx="5" fill="#ffc928" stroke-width="3"/>'
           f'<circle cx="18" cy="23" r="3" fill="{OL}" stroke="none"/>'
           f'<rect x="16.5" y="24" width="3" height="6" rx="1.2" fill="{OL}" stroke="none"/>')
    return svg(w, h, out)


# trolley geometry, shared by the full sprite and the front overlay
BASKET = [(30, 24), (134, 24), (122, 80), (44, 80)]


def trolley_front():
    """Front mesh and rim only: drawn over goods so they look inside the basket."""
    out = f'<defs><clipPath id="bk"><polygon points="{pts(BASKET)}"/></clipPath></defs>'
    out += '<g clip-path="url(#bk)" stroke="#ffffff" stroke-width="3" stroke-opacity=".9">'
    out += "".join(f'<line x1="{x}" y1="20" x2="{x + 6}" y2="84"/>' for x in range(38, 136, 12))
    out += '<line x1="20" y1="52" x2="140" y2="52"/></g>'
    out += f'<polygon points="{pts(BASKET)}" fill="none" stroke-width="9"/>'
    out += f'<polygon points="{pts(BASKET)}" fill="none" stroke="#ff5a5f" stroke-width="4"/>'
    out += '<rect x="26" y="19" width="112" height="9" rx="4.5" fill="#ff5a5f"/>'
    return out


def trolley(front_only=False):
    w, h = 140, 120
    if front_only:
        return svg(w, h, trolley_front())
    out = f'<polygon points="{pts(BASKET)}" fill="#ffd9db" fill-opacity=".55"/>'
    out += limb([(34, 26), (40, 96), (128, 96)], 5, "#8fa3b8")
    out += limb([(122, 80), (120, 96)], 5, "#8fa3b8")
    out += limb([(30, 24), (14, 11)], 5, "#8fa3b8")
    out += '<rect x="4" y="6" width="18" height="10" rx="5" fill="#ff5a5f" transform="rotate(-40 13 11)"/>'
    for cx in (46, 118):
        out += limb([(cx, 96), (cx, 104)], 4, "#8fa3b8")
        out += f'<circle cx="{cx}" cy="108" r="10" fill="{OL}"/><circle cx="{cx}" cy="108" r="4" fill="#c9d6e8" stroke="none"/>'
    out += trolley_front()
    return svg(w, h, out, note="handle grip ~(13,11); basket opening y=24 x=30..134; wheels touch y=118")


def basket_glow():
    w, h = 160, 100
    out = ('<defs><radialGradient id="bg" cx="50%" cy="50%" r="50%">'
           '<stop offset="0" stop-color="#fff36a" stop-opacity=".9"/>'
           '<stop offset=".6" stop-color="#ffe14a" stop-opacity=".45"/>'
           '<stop offset="1" stop-color="#ffd23f" stop-opacity="0"/></radialGradient></defs>'
           '<ellipse cx="80" cy="50" rx="80" ry="50" fill="url(#bg)"/>')
    return svg(w, h, out, stroke=False)


# ---- screen UI -------------------------------------------------------------------------------

def ui_demand_panel():
    w, h = 460, 110
    out = '<rect x="6" y="16" width="450" height="92" rx="20" fill="#3a2e39" fill-opacity=".18" stroke="none"/>'
    out += '<rect x="3" y="10" width="450" height="92" rx="20" fill="#fffdf3"/>'
    out += '<rect x="3" y="10" width="450" height="22" rx="20" fill="#ffd23f"/>'
    out += '<rect x="5" y="22" width="446" height="12" fill="#ffd23f" stroke="none"/>'
    out += '<line x1="3" y1="33" x2="453" y2="33"/>'
    out += "".join(f'<line x1="18" y1="{y}" x2="438" y2="{y}" stroke="#cfe3f5" stroke-width="2"/>'
                   for y in (56, 78))
    out += "".join(f'<rect x="{x - 5}" y="2" width="10" height="22" rx="5" fill="#c9d6e8" stroke-width="3"/>'
                   for x in range(40, 440, 47))
    return svg(w, h, out)


def ui_walk(direction):
    w, h = 130, 130
    flip = '' if direction == "right" else ' transform="translate(130 0) scale(-1 1)"'
    arrow = 'M36 54 L66 54 L66 36 L98 62 L66 88 L66 70 L36 70Z'
    out = (f'<circle cx="65" cy="68" r="58" fill="#e0781f" stroke="none"/>'
           f'<circle cx="65" cy="62" r="58" fill="#ff9a2f"/>'
           f'<path d="M22 50 C28 24 60 10 88 20" fill="none" stroke="#ffffff" stroke-opacity=".45" stroke-width="7"/>'
           f'<g{flip}><path d="{arrow}" fill="#ffffff" stroke-width="4"/></g>')
    return svg(w, h, out)


def ui_next():
    w, h = 180, 110
    out = ('<rect x="4" y="12" width="172" height="94" rx="40" fill="#2f9a3e" stroke="none"/>'
           '<rect x="4" y="4" width="172" height="94" rx="40" fill="#4cc45a"/>'
           '<path d="M26 30 C40 16 120 14 150 24" fill="none" stroke="#ffffff" stroke-opacity=".45" stroke-width="7"/>'
           '<path d="M54 40 L96 40 L96 24 L132 51 L96 78 L96 62 L54 62Z" fill="#ffffff" stroke-width="4"/>')
    return svg(w, h, out)


def ui_timer():
    w, h = 220, 80
    ticks = "".join(f'<line x1="40" y1="17" x2="40" y2="21" stroke-width="2.5" transform="rotate({a} 40 40)"/>'
                    for a in range(0, 360, 90))
    out = ('<rect x="6" y="9" width="210" height="68" rx="22" fill="#3a2e39" fill-opacity=".18" stroke="none"/>'
           '<rect x="3" y="5" width="210" height="68" rx="22" fill="#fffdf3"/>'
           '<circle cx="40" cy="40" r="31" fill="#ff5a5f"/>'
           '<circle cx="40" cy="40" r="23" fill="#ffffff"/>' + ticks
           + '<line x1="40" y1="40" x2="40" y2="25" stroke-width="3.5"/>'
           + '<line x1="40" y1="40" x2="50" y2="45" stroke-width="3.5"/>'
           + f'<circle cx="40" cy="40" r="3" fill="{OL}" stroke="none"/>'
           + '<rect x="34" y="2" width="12" height="8" rx="3" fill="#ff5a5f" stroke-width="3"/>')
    return svg(w, h, out)


def ui_customer_count():
    w, h = 170, 70
    out = ('<rect x="6" y="8" width="160" height="60" rx="22" fill="#3a2e39" fill-opacity=".18" stroke="none"/>'
           '<rect x="3" y="4" width="160" height="60" rx="22" fill="#fffdf3"/>'
           '<circle cx="34" cy="34" r="25" fill="#8a5cd0"/>'
           '<circle cx="34" cy="26" r="8.5" fill="#ffffff" stroke-width="2.5"/>'
           '<path d="M19 50 C19 38 49 38 49 50 Z" fill="#ffffff" stroke-width="2.5"/>')
    return svg(w, h, out)


def ui_hand():
    w, h = 90, 90
    skin = "#ffd6b0"
    out = ('<rect x="24" y="2" width="40" height="16" rx="4" fill="#3f8fe8"/>'
           f'<path d="M22 18 L64 18 C70 18 72 24 72 30 L72 44 C72 52 66 56 58 56 L30 56 C24 56 20 50 20 44 '
           f'L20 26 C20 20 20 18 22 18Z" fill="{skin}"/>'
           f'<rect x="37" y="38" width="15" height="48" rx="7.5" fill="{skin}"/>'
           f'<path d="M52 52 C58 52 62 50 62 46 M62 50 C68 50 72 48 72 42" fill="none" stroke-width="3"/>'
           f'<path d="M22 30 C14 32 12 40 16 44 C20 48 26 46 28 42" fill="{skin}"/>'
           f'<path d="M40 78 C42 80 47 80 49 78" fill="none" stroke="#f0b088" stroke-width="2.5"/>'
           + hl(31, 30, 5, 7, 0, .5))
    return svg(w, h, out)


def main():
    files = {
        "shop/wall_tile.svg": wall_tile(), "shop/floor_tile.svg": floor_tile(),
        "shop/shelf.svg": shelf(), "shop/fridge.svg": fridge(), "shop/fridge_glass.svg": fridge(True),
        "shop/entrance_door.svg": entrance_door(), "shop/window.svg": window(),
        "shop/plant.svg": plant(), "shop/lamp.svg": lamp(), "shop/lock.svg": lock(),
        "shop/trolley.svg": trolley(), "shop/trolley_front.svg": trolley(True),
        "shop/basket_glow.svg": basket_glow(),
        "shop/ui_demand_panel.svg": ui_demand_panel(),
        "shop/ui_walk_left.svg": ui_walk("left"), "shop/ui_walk_right.svg": ui_walk("right"),
        "shop/ui_next.svg": ui_next(), "shop/ui_timer.svg": ui_timer(),
        "shop/ui_customer_count.svg": ui_customer_count(), "shop/ui_hand.svg": ui_hand(),
    }
    for name in SIGNS:
        files[f"shop/sign_{name}.svg"] = sign(name)
    for rel, text in files.items():
        write(rel, text)
    return sorted(files)


if __name__ == "__main__":
    print(len(main()), "shop files")
