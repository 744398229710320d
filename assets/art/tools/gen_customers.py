"""Customer figures: 140x260 px canvas (1.4 x 2.6 units), pivot at the centre.
Side views face right. Shoe soles touch y = GROUND in every file so frames line up."""
import math

from art_common import OL, svg, write, hl, limb, shade

W, H = 140, 260
GROUND = 256          # sole line
ANKLE = GROUND - 7    # ankle point, shoe is drawn around it
CX = 68               # body axis in side view (front view uses W/2)

BODY = {
    #          head_r head_cy shoulder hip  thigh shin  upper fore limb stride torso_w
    "adult": dict(r=27, hy=50, sh=88, hip=160, th=47, sn=47, ua=36, fa=34, lw=15, aw=13, st=26, tw=42),
    "kid": dict(r=26, hy=94, sh=126, hip=188, th=33, sn=33, ua=26, fa=24, lw=13, aw=12, st=19, tw=38),
}

CUSTOMERS = [
    dict(name="grandma", body="adult", skin="#f6d2b4", hair="#dcdce6", top="#9b6fd0", sleeves="long",
         bottom="#5a6fb8", style="skirt", shoe="#8a5a3a", extra="bun"),
    dict(name="boy_cap", body="kid", skin="#8d5a36", hair="#2a1d1a", top="#3f8fe8", sleeves="short",
         bottom="#f2b43c", style="shorts", shoe="#e8323c", extra="cap"),
    dict(name="girl_pigtails", body="kid", skin="#e0a874", hair="#3a2418", top="#ffcc33", sleeves="short",
         bottom="#ffcc33", style="dress", shoe="#ff6fa8", extra="pigtails"),
    dict(name="dad_beard", body="adult", skin="#f0c29a", hair="#7a4a26", top="#4cb848", sleeves="short",
         bottom="#3f5a8a", style="trousers", shoe="#5a4a58", extra="beard"),
    dict(name="lady_hat", body="adult", skin="#8f5b3a", hair="#2a1d1a", top="#ff6f91", sleeves="short",
         bottom="#ff6f91", style="dress", shoe="#ffd23f", extra="sunhat"),
    dict(name="kid_hoodie", body="kid", skin="#f7d5bc", hair="#e0782f", top="#ff9a2f", sleeves="long",
         bottom="#4a6ab8", style="trousers", shoe="#4cc45a", extra="hoodie"),
]


def ik(hip, ankle, a, b):
    """Two-bone leg: knee bends forward (+x), as for a figure facing right."""
    dx, dy = ankle[0] - hip[0], ankle[1] - hip[1]
    d = min(math.hypot(dx, dy), a + b - 0.5)
    th = math.atan2(dy, dx)
    al = math.acos(max(-1, min(1, (a * a + d * d - b * b) / (2 * a * d))))
    knee = (hip[0] + a * math.cos(th - al), hip[1] + a * math.sin(th - al))
    foot = (hip[0] + d * math.cos(th), hip[1] + d * math.sin(th))
    return knee, foot


def shoe(ax, ay, col, tilt=0):
    d = (f"M{ax - 9:.1f} {ay - 6:.1f} L{ax + 6:.1f} {ay - 6:.1f} C{ax + 14:.1f} {ay - 6:.1f} {ax + 17:.1f} {ay:.1f} "
         f"{ax + 17:.1f} {ay + 4:.1f} C{ax + 17:.1f} {ay + 7:.1f} {ax + 15:.1f} {ay + 7:.1f} {ax + 13:.1f} {ay + 7:.1f} "
         f"L{ax - 9:.1f} {ay + 7:.1f} C{ax - 11:.1f} {ay + 7:.1f} {ax - 11:.1f} {ay - 6:.1f} {ax - 9:.1f} {ay - 6:.1f}Z")
    t = f' transform="rotate({tilt} {ax:.1f} {ay:.1f})"' if tilt else ""
    return f'<path d="{d}" fill="{col}"{t}/>'


def leg(c, b, hip, ankle, far, tilt=0):
    knee, foot = ik(hip, ankle, b["th"], b["sn"])
    dk = (lambda col: shade(col, .82)) if far else (lambda col: col)
    skin, low = dk(c["skin"]), dk(c["bottom"])
    if c["style"] == "trousers":
        out = limb([hip, knee, foot], b["lw"], low)
    elif c["style"] == "shorts":
        out = limb([knee, foot], b["lw"] - 2, skin) + limb([hip, knee], b["lw"] + 3, low)
    else:  # skirt or dress: bare legs under the hem
        out = limb([hip, knee, foot], b["lw"] - 2, skin)
    return out + shoe(foot[0], foot[1], dk(c["shoe"]), tilt)


def arm(c, b, sh, ang, far):
    a1 = math.radians(ang)
    a2 = math.radians(ang + 28)
    el = (sh[0] + b["ua"] * math.sin(a1), sh[1] + b["ua"] * math.cos(a1))
    ha = (el[0] + b["fa"] * math.sin(a2), el[1] + b["fa"] * math.cos(a2))
    dk = (lambda col: shade(col, .82)) if far else (lambda col: col)
    top, skin = dk(c["top"]), dk(c["skin"])
    if c["sleeves"] == "long":
        out = limb([sh, el, ha], b["aw"], top)
    else:
        out = limb([el, ha], b["aw"] - 2, skin) + limb([sh, el], b["aw"] + 1, top)
    return out + f'<circle cx="{ha[0]:.1f}" cy="{ha[1]:.1f}" r="{b["aw"] * .55:.1f}" fill="{skin}"/>'


def torso_side(c, b, dy, sway):
    x0, x1 = CX - b["tw"] / 2, CX + b["tw"] / 2
    top, bot = b["sh"] - 4 + dy, b["hip"] + 8 + dy
    out = f'<rect x="{x0}" y="{top}" width="{b["tw"]}" height="{bot - top}" rx="15" fill="{c["top"]}"/>'
    if c["style"] in ("skirt", "dress"):
        col = c["bottom"]
        wy = b["hip"] - 10 + dy
        hem = b["hip"] + b["th"] * .8 + dy
        out += (f'<path d="M{x0 + 1} {wy} L{x1 - 1} {wy} L{x1 + 10 + sway} {hem} '
                f'Q{CX + sway} {hem + 6} {x0 - 10 + sway} {hem}Z" fill="{col}"/>')
        out += f'<path d="M{x0 + 2} {wy + 10} L{x1 - 2} {wy + 10}" fill="none" stroke="{shade(col, .8)}" stroke-width="3"/>'
    else:
        out += f'<path d="M{x0 + 3} {b["hip"] - 2 + dy} L{x1 - 3} {b["hip"] - 2 + dy}" fill="none" stroke="{shade(c["top"], .8)}" stroke-width="3"/>'
    if c["extra"] == "bun":  # cardigan buttons
        out += "".join(f'<circle cx="{x1 - 7}" cy="{y + dy}" r="2.6" fill="#ffe08a" stroke-width="2"/>'
                       for y in (b["sh"] + 14, b["sh"] + 32, b["sh"] + 50))
    if c["extra"] == "hoodie":
        out += (f'<path d="M{x1 - 4} {b["sh"] + 34 + dy} L{CX} {b["sh"] + 34 + dy} L{CX - 2} {b["hip"] - 6 + dy} '
                f'L{x1 - 2} {b["hip"] - 6 + dy}" fill="{shade(c["top"], .88)}" stroke-width="2.5"/>')
    if c["extra"] == "cap":  # tee stripe
        out += f'<rect x="{x0 + 1.5}" y="{b["sh"] + 22 + dy}" width="{b["tw"] - 3}" height="7" fill="#ffffff" stroke="none"/>'
    if c["extra"] == "beard":
        out += f'<circle cx="{x1 - 9}" cy="{b["sh"] + 20 + dy}" r="5" fill="#ffe066" stroke-width="2"/>'
    return out


def hair_back_side(c, b, hx, hy):
    r, col = b["r"], c["hair"]
    e = c["extra"]
    if e == "bun":
        return f'<circle cx="{hx - r * .7:.1f}" cy="{hy - r * .75:.1f}" r="12" fill="{col}"/>'
    if e == "pigtails":
        return (f'<ellipse cx="{hx - r - 4:.1f}" cy="{hy + 8:.1f}" rx="9" ry="14" fill="{col}" '
                f'transform="rotate(20 {hx - r - 4:.1f} {hy + 8:.1f})"/>'
                f'<circle cx="{hx - r + 2:.1f}" cy="{hy - 2:.1f}" r="4" fill="#ff5a8a" stroke-width="2.5"/>')
    if e == "sunhat":
        return f'<path d="M{hx - r + 4} {hy - 10} C{hx - r - 14} {hy + 10} {hx - r - 8} {hy + 40} {hx - r + 10} {hy + 46} L{hx} {hy + 20}Z" fill="{col}"/>'
    if e == "hoodie":
        return f'<circle cx="{hx - 6}" cy="{hy}" r="{r + 6}" fill="{shade(c["top"], .85)}"/>'
    return ""


def cap_hair_side(hx, hy, r, col):
    """Hair covering the top and back of a right-facing head."""
    return (f'<path d="M{hx + r * .62:.1f} {hy - r * .78:.1f} A{r + 2} {r + 2} 0 0 0 {hx - r * .98:.1f} {hy + r * .42:.1f} '
            f'L{hx - r * .45:.1f} {hy + r * .32:.1f} Q{hx - r * .15:.1f} {hy - r * .35:.1f} {hx + r * .62:.1f} {hy - r * .78:.1f}Z" '
            f'fill="{col}"/>')


def head_side(c, b, dy):
    r = b["r"]
    hx, hy = CX + 4, b["hy"] + dy
    skin, e = c["skin"], c["extra"]
    out = hair_back_side(c, b, hx, hy)
    out += f'<rect x="{hx - 9}" y="{hy + r - 8}" width="14" height="{b["sh"] - b["hy"] - r + 10}" fill="{skin}"/>'
    out += f'<circle cx="{hx + r - 2}" cy="{hy + 5}" r="5.5" fill="{skin}"/>'
    out += f'<circle cx="{hx}" cy="{hy}" r="{r}" fill="{skin}"/>'
    out += f'<circle cx="{hx + 7}" cy="{hy + 10}" r="4.5" fill="#ff7a8a" fill-opacity=".45" stroke="none"/>'
    out += f'<ellipse cx="{hx + 12}" cy="{hy - 2}" rx="3.2" ry="4.2" fill="{OL}" stroke="none"/>'
    out += f'<circle cx="{hx + 13}" cy="{hy - 3.3}" r="1.3" fill="#ffffff" stroke="none"/>'
    if e == "beard":
        out += (f'<path d="M{hx - 6} {hy + 2} C{hx - 4} {hy + r + 8} {hx + r - 2} {hy + r + 4} {hx + r - 1} {hy + 9} '
                f'C{hx + 14} {hy + 11} {hx + 6} {hy + 11} {hx + 2} {hy + 6}Z" fill="{c["hair"]}"/>')
        out += f'<path d="M{hx + 10} {hy + 16} Q{hx + 14} {hy + 19} {hx + 18} {hy + 16}" fill="none" stroke="#ffd9c0" stroke-width="2.5"/>'
    else:
        out += f'<path d="M{hx + 9} {hy + 14} Q{hx + 14} {hy + 18} {hx + 19} {hy + 13}" fill="none" stroke-width="2.5"/>'
    if e == "bun":  # glasses
        out += (f'<circle cx="{hx + 13}" cy="{hy - 2}" r="6.5" fill="#ffffff" fill-opacity=".3" stroke-width="2.5"/>'
                f'<path d="M{hx + 6.5} {hy - 3} L{hx - 4} {hy - 2}" fill="none" stroke-width="2.5"/>')
    # ear and hair or headwear
    if e == "hoodie":
        out += (f'<path d="M{hx + r * .55:.1f} {hy - r * .9:.1f} A{r + 3} {r + 3} 0 0 0 {hx - r * .8:.1f} {hy + r * .8:.1f}" '
                f'fill="none" stroke="{OL}" stroke-width="15"/>'
                f'<path d="M{hx + r * .55:.1f} {hy - r * .9:.1f} A{r + 3} {r + 3} 0 0 0 {hx - r * .8:.1f} {hy + r * .8:.1f}" '
                f'fill="none" stroke="{c["top"]}" stroke-width="8"/>')
        out += f'<path d="M{hx + 2} {hy - r + 6} Q{hx + 10} {hy - r + 10} {hx + 16} {hy - r + 8} Q{hx + 8} {hy - r + 1} {hx + 2} {hy - r + 6}Z" fill="{c["hair"]}" stroke-width="2.5"/>'
        return out
    if e == "cap":  # only a short nape shows under the cap
        out += (f'<path d="M{hx - r - 1} {hy - 5} L{hx - 9} {hy - 5} Q{hx - 11} {hy + 5} {hx - r * .72:.1f} {hy + r * .5:.1f} '
                f'Q{hx - r - 2} {hy + 8} {hx - r - 1} {hy - 5}Z" fill="{c["hair"]}"/>')
    else:
        out += cap_hair_side(hx, hy, r, c["hair"])
    out += f'<ellipse cx="{hx - 5}" cy="{hy + 3}" rx="5" ry="7" fill="{skin}"/>'
    if e == "cap":
        out += (f'<path d="M{hx + r - 6} {hy - 11} Q{hx + r + 16} {hy - 12} {hx + r + 14} {hy - 6} L{hx + r - 6} {hy - 5}Z" fill="{shade(c["shoe"], .85)}"/>'
                f'<path d="M{hx - r - 1} {hy - 4} C{hx - r} {hy - r - 8} {hx + r} {hy - r - 8} {hx + r + 1} {hy - 7} Z" fill="{c["shoe"]}"/>'
                f'<circle cx="{hx}" cy="{hy - r - 2}" r="3" fill="{c["shoe"]}" stroke-width="2.5"/>')
    if e == "pigtails":
        out += f'<path d="M{hx + r * .62:.1f} {hy - r * .78:.1f} Q{hx + r * .85:.1f} {hy - r * .35:.1f} {hx + r * .72:.1f} {hy - r * .15:.1f} Q{hx + r * .3:.1f} {hy - r * .3:.1f} {hx + r * .2:.1f} {hy - r * .7:.1f}Z" fill="{c["hair"]}" stroke-width="2.5"/>'
    if e == "sunhat":
        out += (f'<ellipse cx="{hx + 2}" cy="{hy - r * .45:.1f}" rx="{r + 18}" ry="8" fill="#ffe08a"/>'
                f'<path d="M{hx - r + 3} {hy - r * .45:.1f} C{hx - r + 3} {hy - r - 14} {hx + r - 1} {hy - r - 14} {hx + r - 1} {hy - r * .45:.1f}Z" fill="#ffe08a"/>'
                f'<path d="M{hx - r + 4} {hy - r * .45 - 4:.1f} L{hx + r - 2} {hy - r * .45 - 4:.1f} L{hx + r - 3} {hy - r * .45 - 11:.1f} L{hx - r + 5} {hy - r * .45 - 11:.1f}Z" fill="#e8456f" stroke-width="2.5"/>'
                f'<circle cx="{hx - r + 10}" cy="{hy - r * .45 - 8:.1f}" r="5" fill="#ffffff" stroke-width="2.5"/>'
                f'<circle cx="{hx - r + 10}" cy="{hy - r * .45 - 8:.1f}" r="2" fill="#ffd23f" stroke="none"/>')
    return out


# walk cycle: (near ankle dx, near lifted, far ankle dx, far lifted, body drop, near arm angle)
CYCLE = [(1, False, -1, False, 4, -28), (0, False, -.2, True, 0, 0),
         (-1, False, 1, False, 4, 28), (-.2, True, 0, False, 0, 0)]


def side(c, frame):
    b = BODY[c["body"]]
    na, nl, fa, fl, dy, arm_ang = CYCLE[frame]
    st = b["st"]
    hip = (CX, b["hip"] + dy)
    sh = (CX + 2, b["sh"] + 8 + dy)

    def foot(dx, lifted):
        return ((CX + dx * st - (6 if lifted else 0), ANKLE - (16 if lifted else 0)), 18 if lifted else 0)

    (nf, nt), (ff, ft) = foot(na, nl), foot(fa, fl)
    sway = [-3, 0, 3, 0, 0][frame]
    out = arm(c, b, (sh[0] - 2, sh[1]), -arm_ang, True)
    out += leg(c, b, (hip[0] - 3, hip[1]), ff, True, ft)
    out += leg(c, b, (hip[0] + 2, hip[1]), nf, False, nt)
    out += torso_side(c, b, dy, sway)
    out += head_side(c, b, dy)
    out += arm(c, b, sh, arm_ang, False)
    return svg(W, H, out, note=f"faces right; soles on y={GROUND}, body axis x={CX}")


# ---- front view ---------------------------------------------------------------------------

def front(c):
    b = BODY[c["body"]]
    m, r, e = W / 2, b["r"], c["extra"]
    hy = b["hy"]
    skin, top = c["skin"], c["top"]
    out = ""
    # legs and shoes
    for s in (-1, 1):
        x = m + s * 11
        out_leg = [(x, b["hip"]), (x, ANKLE)]
        if c["style"] == "trousers":
            out += limb(out_leg, b["lw"], c["bottom"])
        elif c["style"] == "shorts":
            out += limb(out_leg, b["lw"] - 2, skin) + limb([(x, b["hip"]), (x, b["hip"] + b["th"] * .75)], b["lw"] + 3, c["bottom"])
        else:
            out += limb(out_leg, b["lw"] - 2, skin)
        out += f'<ellipse cx="{x + s * 4}" cy="{ANKLE + 1}" rx="12" ry="7" fill="{c["shoe"]}"/>'
    # hair behind the head
    if e == "bun":
        out += f'<circle cx="{m}" cy="{hy - r - 4}" r="12" fill="{c["hair"]}"/>'
    if e == "pigtails":
        out += "".join(f'<ellipse cx="{m + s * (r + 8)}" cy="{hy + 6}" rx="9" ry="14" fill="{c["hair"]}" '
                       f'transform="rotate({-s * 20} {m + s * (r + 8)} {hy + 6})"/>' for s in (-1, 1))
    if e == "sunhat":
        out += f'<path d="M{m - r - 2} {hy - 8} C{m - r - 10} {hy + 20} {m - r - 6} {hy + 42} {m - r + 6} {hy + 46} L{m + r - 6} {hy + 46} C{m + r + 6} {hy + 42} {m + r + 10} {hy + 20} {m + r + 2} {hy - 8}Z" fill="{c["hair"]}"/>'
    if e == "hoodie":
        out += f'<circle cx="{m}" cy="{hy - 2}" r="{r + 8}" fill="{shade(top, .85)}"/>'
    # torso
    tw = b["tw"] + 12
    out += f'<rect x="{m - 7}" y="{hy + r - 8}" width="14" height="{b["sh"] - hy - r + 10}" fill="{skin}"/>'
    out += f'<rect x="{m - tw / 2}" y="{b["sh"] - 4}" width="{tw}" height="{b["hip"] - b["sh"] + 12}" rx="16" fill="{top}"/>'
    if c["style"] in ("skirt", "dress"):
        wy, hem = b["hip"] - 10, b["hip"] + b["th"] * .8
        out += (f'<path d="M{m - tw / 2 + 1} {wy} L{m + tw / 2 - 1} {wy} L{m + tw / 2 + 10} {hem} '
                f'Q{m} {hem + 6} {m - tw / 2 - 10} {hem}Z" fill="{c["bottom"]}"/>')
        out += f'<path d="M{m - tw / 2 + 2} {wy + 10} L{m + tw / 2 - 2} {wy + 10}" fill="none" stroke="{shade(c["bottom"], .8)}" stroke-width="3"/>'
    else:
        out += f'<path d="M{m - tw / 2 + 3} {b["hip"] - 2} L{m + tw / 2 - 3} {b["hip"] - 2}" fill="none" stroke="{shade(top, .8)}" stroke-width="3"/>'
    if e == "bun":
        out += f'<line x1="{m}" y1="{b["sh"] + 2}" x2="{m}" y2="{b["hip"] - 12}" stroke="{shade(top, .75)}" stroke-width="2.5"/>'
        out += "".join(f'<circle cx="{m + 5}" cy="{y}" r="2.6" fill="#ffe08a" stroke-width="2"/>'
                       for y in (b["sh"] + 14, b["sh"] + 32, b["sh"] + 50))
    if e == "hoodie":
        out += (f'<line x1="{m - 6}" y1="{b["sh"]}" x2="{m - 6}" y2="{b["sh"] + 22}" stroke-width="2.5"/>'
                f'<line x1="{m + 6}" y1="{b["sh"]}" x2="{m + 6}" y2="{b["sh"] + 22}" stroke-width="2.5"/>')
    if e == "cap":
        out += f'<rect x="{m - tw / 2 + 1.5}" y="{b["sh"] + 22}" width="{tw - 3}" height="7" fill="#ffffff" stroke="none"/>'
    if e == "beard":
        out += f'<circle cx="{m + 12}" cy="{b["sh"] + 18}" r="5" fill="#ffe066" stroke-width="2"/>'
    # arms: down the sides, hands meeting in front of the tummy
    for s in (-1, 1):
        shp = (m + s * (tw / 2 - 4), b["sh"] + 6)
        el = (m + s * (tw / 2 + 2), b["sh"] + b["ua"])
        ha = (m + s * 9, b["hip"] - 14)
        if c["sleeves"] == "long":
            out += limb([shp, el, ha], b["aw"], top)
        else:
            out += limb([el, ha], b["aw"] - 2, skin) + limb([shp, el], b["aw"] + 1, top)
        out += f'<circle cx="{ha[0]}" cy="{ha[1]}" r="{b["aw"] * .55:.1f}" fill="{skin}"/>'
    # head
    if e != "hoodie":
        out += "".join(f'<ellipse cx="{m + s * r}" cy="{hy + 3}" rx="5" ry="7" fill="{skin}"/>' for s in (-1, 1))
    out += f'<circle cx="{m}" cy="{hy}" r="{r}" fill="{skin}"/>'
    for s in (-1, 1):
        out += f'<circle cx="{m + s * 15}" cy="{hy + 9}" r="4.5" fill="#ff7a8a" fill-opacity=".45" stroke="none"/>'
        out += f'<ellipse cx="{m + s * 9}" cy="{hy - 1}" rx="3.2" ry="4.2" fill="{OL}" stroke="none"/>'
        out += f'<circle cx="{m + s * 9 + 1}" cy="{hy - 2.3}" r="1.3" fill="#ffffff" stroke="none"/>'
    out += f'<path d="M{m - 2} {hy + 4} Q{m} {hy + 7} {m + 2} {hy + 4}" fill="none" stroke-width="2.2"/>'
    if e == "beard":
        out += (f'<path d="M{m - r + 1} {hy} C{m - r + 2} {hy + r + 12} {m + r - 2} {hy + r + 12} {m + r - 1} {hy} '
                f'C{m + 14} {hy + 12} {m - 14} {hy + 12} {m - r + 1} {hy}Z" fill="{c["hair"]}"/>')
        out += f'<path d="M{m - 6} {hy + 15} Q{m} {hy + 19} {m + 6} {hy + 15}" fill="none" stroke="#ffd9c0" stroke-width="2.5"/>'
    else:
        out += f'<path d="M{m - 7} {hy + 12} Q{m} {hy + 18} {m + 7} {hy + 12}" fill="none" stroke-width="2.5"/>'
    if e == "bun":
        out += "".join(f'<circle cx="{m + s * 9}" cy="{hy - 1}" r="6.5" fill="#ffffff" fill-opacity=".3" stroke-width="2.5"/>'
                       for s in (-1, 1))
        out += f'<path d="M{m - 2.5} {hy - 2} L{m + 2.5} {hy - 2}" fill="none" stroke-width="2.5"/>'
    # hair / headwear on top
    hair = (f'<path d="M{m - r - 2} {hy + 4} A{r + 2} {r + 2} 0 0 1 {m + r + 2} {hy + 4} '
            f'C{m + r - 2} {hy - r * .4:.1f} {m + 8} {hy - r * .75:.1f} {m} {hy - r * .55:.1f} '
            f'C{m - 8} {hy - r * .75:.1f} {m - r + 2} {hy - r * .4:.1f} {m - r - 2} {hy + 4}Z" fill="{c["hair"]}"/>')
    if e == "hoodie":
        rim = f'M{m - r - 2} {hy + r * .7:.1f} A{r + 3} {r + 3} 0 1 1 {m + r + 2} {hy + r * .7:.1f}'
        out += (f'<path d="{rim}" fill="none" stroke="{OL}" stroke-width="15"/>'
                f'<path d="{rim}" fill="none" stroke="{top}" stroke-width="8"/>')
        out += f'<path d="M{m - 14} {hy - r + 8} Q{m} {hy - r + 16} {m + 14} {hy - r + 8} Q{m} {hy - r + 1} {m - 14} {hy - r + 8}Z" fill="{c["hair"]}" stroke-width="2.5"/>'
    else:
        out += hair
    if e == "cap":
        out += (f'<path d="M{m - r - 1} {hy - 4} C{m - r} {hy - r - 8} {m + r} {hy - r - 8} {m + r + 1} {hy - 4} Z" fill="{c["shoe"]}"/>'
                f'<path d="M{m - r + 2} {hy - 6} Q{m} {hy + 2} {m + r - 2} {hy - 6} Q{m} {hy - 10} {m - r + 2} {hy - 6}Z" fill="{shade(c["shoe"], .85)}"/>'
                f'<circle cx="{m}" cy="{hy - r - 2}" r="3" fill="{c["shoe"]}" stroke-width="2.5"/>')
    if e == "pigtails":
        out += "".join(f'<circle cx="{m + s * (r + 1)}" cy="{hy - 4}" r="4" fill="#ff5a8a" stroke-width="2.5"/>' for s in (-1, 1))
    if e == "sunhat":
        out += (f'<ellipse cx="{m}" cy="{hy - r * .45:.1f}" rx="{r + 20}" ry="9" fill="#ffe08a"/>'
                f'<path d="M{m - r + 2} {hy - r * .45:.1f} C{m - r + 2} {hy - r - 14} {m + r - 2} {hy - r - 14} {m + r - 2} {hy - r * .45:.1f}Z" fill="#ffe08a"/>'
                f'<path d="M{m - r + 3} {hy - r * .45 - 4:.1f} L{m + r - 3} {hy - r * .45 - 4:.1f} L{m + r - 4} {hy - r * .45 - 11:.1f} L{m - r + 4} {hy - r * .45 - 11:.1f}Z" fill="#e8456f" stroke-width="2.5"/>'
                f'<circle cx="{m + r - 10}" cy="{hy - r * .45 - 8:.1f}" r="5" fill="#ffffff" stroke-width="2.5"/>'
                f'<circle cx="{m + r - 10}" cy="{hy - r * .45 - 8:.1f}" r="2" fill="#ffd23f" stroke="none"/>')
    return svg(W, H, out, note=f"front view; soles on y={GROUND}, body axis x={W // 2}")


def main():
    files = []
    for i, c in enumerate(CUSTOMERS, 1):
        for f in range(4):
            files.append(write(f"customers/c{i}_walk_{f}.svg", side(c, f)))
        files.append(write(f"customers/c{i}_idle.svg", side_idle(c)))
        files.append(write(f"customers/c{i}_front.svg", front(c)))
    return files


def side_idle(c):
    """Standing: feet a little apart, arms hanging."""
    saved = CYCLE[:]
    CYCLE.append((.35, False, -.35, False, 0, -4))
    try:
        return side(c, len(CYCLE) - 1)
    finally:
        CYCLE[:] = saved


if __name__ == "__main__":
    print(len(main()), "customer files")
