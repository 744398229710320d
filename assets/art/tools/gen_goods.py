"""Goods sprites: 70x70 px (0.7 x 0.7 world units), pivot at the centre."""
from art_common import OL, svg, write, hl, limb, star, pts

W = H = 70
G = {}


def good(fn):
    G[fn.__name__.rstrip("_")] = fn
    return fn


@good
def apple():
    return (limb([(35, 22), (36, 15), (39, 9)], 3.5, "#7a4a26")
            + '<path d="M35 22 C27 14 10 17 10 37 C10 53 23 65 35 60 C47 65 60 53 60 37 '
              'C60 17 43 14 35 22Z" fill="#e8323c"/>'
            + '<path d="M39 16 C42 7 52 5 57 8 C54 16 46 19 39 16Z" fill="#5cc24a"/>'
            + hl(21, 33, 4, 8, 20))


@good
def banana():
    return ('<path d="M12 16 C8 44 30 66 60 56 C64 55 64 49 60 48 C38 52 24 36 22 16Z" '
            'fill="#ffd93b"/>'
            + '<path d="M20 26 C24 40 36 50 54 52" fill="none" stroke="#e8a91c" stroke-width="3"/>'
            + '<path d="M11 9 L21 8 L22 17 L12 17Z" fill="#8a5a2b"/>'
            + '<circle cx="61.5" cy="52" r="2.5" fill="#5a3a20" stroke="none"/>'
            + hl(17, 34, 2.5, 9, -15))


@good
def orange():
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="1.2" fill="#e07a10" stroke="none"/>'
                   for x, y in [(26, 44), (44, 48), (48, 34), (33, 54), (22, 34), (38, 40)])
    return ('<circle cx="35" cy="39" r="24" fill="#ff9a1f"/>' + dots
            + '<path d="M35 16 C38 8 48 7 52 9 C49 16 41 18 35 16Z" fill="#5cc24a"/>'
            + '<circle cx="35" cy="16" r="2.5" fill="#7a4a26"/>'
            + hl(25, 30, 5, 7, 30))


@good
def pear():
    return (limb([(35, 15), (35, 10), (38, 5)], 3.5, "#7a4a26")
            + '<path d="M35 13 C27 13 27 25 24 32 C13 42 15 63 35 63 C55 63 57 42 46 32 '
              'C43 25 43 13 35 13Z" fill="#b9d535"/>'
            + '<path d="M38 9 C42 3 50 3 53 5 C50 11 43 12 38 9Z" fill="#5cc24a"/>'
            + hl(26, 44, 4, 8, 15))


@good
def grapes():
    rows = [(22, [14, 28, 42, 56]), (34, [21, 35, 49]), (46, [28, 42]), (58, [35])]
    body = ""
    for y, xs in rows:
        for x in xs:
            body += f'<circle cx="{x}" cy="{y}" r="7.5" fill="#8e44ad"/>' + hl(x - 2.5, y - 2.5, 2, 2, 0, .6)
    return (limb([(35, 15), (35, 6)], 3.5, "#7a4a26")
            + '<path d="M36 12 C42 2 54 3 58 6 C54 14 44 16 36 12Z" fill="#5cc24a"/>' + body)


@good
def strawberry():
    seeds = "".join(f'<ellipse cx="{x}" cy="{y}" rx="1.3" ry="2" fill="#ffe45c" stroke="none"/>'
                    for x, y in [(24, 30), (35, 32), (46, 30), (28, 40), (42, 40), (35, 48), (20, 38),
                                 (50, 38), (31, 55), (39, 55)])
    return ('<path d="M35 64 C19 56 9 40 13 28 C16 19 28 19 35 22 C42 19 54 19 57 28 '
            'C61 40 51 56 35 64Z" fill="#f0303f"/>' + seeds
            + f'<polygon points="{star(35, 21, 14, 6, 5, -90)}" fill="#4cb848"/>'
            + limb([(35, 16), (36, 8)], 3.5, "#3f9a3a") + hl(21, 32, 3, 6, 20))


@good
def watermelon():
    seeds = "".join(f'<ellipse cx="{x}" cy="{y}" rx="1.6" ry="2.6" fill="{OL}" stroke="none"/>'
                    for x, y in [(35, 28), (27, 38), (43, 38), (21, 47), (35, 47), (49, 47)])
    return ('<path d="M35 7 L5 48 Q35 72 65 48Z" fill="#3fae49"/>'
            + '<path d="M35 9 L8.5 46 Q35 65 61.5 46Z" fill="#d8f5a0" stroke="none"/>'
            + '<path d="M35 11 L11 44 Q35 60 59 44Z" fill="#ff4d5e" stroke="none"/>' + seeds
            + hl(28, 24, 2, 6, 35))


@good
def pineapple():
    leaves = ('<path d="M35 30 L26 10 L33 20 L35 3 L38 20 L45 9 L44 31Z" fill="#4cb848"/>'
              '<path d="M27 30 L16 16 L31 26Z M43 30 L55 16 L39 26Z" fill="#3f9a3a"/>')
    cross = "".join(f'<line x1="{x}" y1="28" x2="{x + 36}" y2="64"/><line x1="{x + 36}" y1="28" x2="{x}" y2="64"/>'
                    for x in range(-12, 60, 9))
    return (leaves + '<defs><clipPath id="pb"><ellipse cx="35" cy="47" rx="16" ry="19"/></clipPath></defs>'
            + '<ellipse cx="35" cy="47" rx="16" ry="19" fill="#ffc928"/>'
            + f'<g clip-path="url(#pb)" stroke="#d9901a" stroke-width="2">{cross}</g>'
            + '<ellipse cx="35" cy="47" rx="16" ry="19" fill="none"/>' + hl(27, 42, 3, 7, 10))


@good
def carrot():
    ridges = "".join(f'<line x1="{a}" y1="{b}" x2="{a + 6}" y2="{b + 5}" stroke="#d9650f" stroke-width="2.5"/>'
                     for a, b in [(36, 28), (27, 40), (21, 50), (42, 38)])
    return ('<path d="M44 18 C36 8 40 2 42 2 C46 6 46 12 46 18Z" fill="#4cb848"/>'
            '<path d="M46 20 C48 8 58 4 62 6 C60 14 54 20 48 22Z" fill="#5cc24a"/>'
            '<path d="M48 22 C56 18 66 22 66 26 C60 30 52 28 48 24Z" fill="#3f9a3a"/>'
            + '<path d="M38 18 C46 13 57 22 54 30 L18 63 C15 66 10 62 13 58Z" fill="#ff8a1f"/>'
            + ridges + hl(36, 26, 2.5, 7, 40))


@good
def tomato():
    return ('<ellipse cx="35" cy="41" rx="26" ry="21" fill="#f4432c"/>'
            + f'<polygon points="{star(35, 22, 13, 5, 5, -90)}" fill="#3f9a3a"/>'
            + limb([(35, 20), (36, 13)], 3.5, "#3f9a3a") + hl(22, 36, 4, 7, 30))


@good
def broccoli():
    flor = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#2e9e48"/>'
                   for x, y, r in [(19, 34, 10), (51, 34, 10), (26, 22, 11), (44, 22, 11),
                                   (35, 16, 11), (35, 32, 12)])
    dots = "".join(f'<circle cx="{x}" cy="{y}" r="1.8" fill="#6fd46a" stroke="none"/>'
                   for x, y in [(22, 18), (38, 11), (47, 19), (16, 30), (52, 31), (33, 28), (40, 34)])
    return ('<path d="M28 38 L24 63 C24 65 26 66 28 66 L42 66 C44 66 46 65 46 63 L42 38Z" fill="#a6d86e"/>'
            '<path d="M29 50 L22 44 M41 50 L48 44" fill="none"/>' + flor + dots)


@good
def corn():
    ker = ""
    for row, y in enumerate(range(12, 52, 6)):
        for x in (29, 35, 41):
            ker += f'<rect x="{x - 2.4}" y="{y}" width="4.8" height="4.4" rx="1.8" fill="#ffe98a" stroke="none"/>'
    return ('<path d="M35 5 C46 5 48 20 48 34 C48 50 43 60 35 60 C27 60 22 50 22 34 C22 20 24 5 35 5Z" fill="#ffd43b"/>'
            + ker
            + '<path d="M35 66 C16 62 10 44 14 28 C20 42 27 52 36 56Z" fill="#6cc04a"/>'
            + '<path d="M35 66 C54 62 60 44 56 28 C50 42 43 52 34 56Z" fill="#4cb848"/>')


@good
def potato():
    spots = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#9e6a38" stroke="none"/>'
                    for x, y, r in [(24, 34, 1.8), (42, 28, 1.5), (48, 42, 2), (32, 48, 1.6), (38, 38, 1.2)])
    return ('<path d="M10 40 C8 24 24 16 38 18 C54 18 62 28 60 40 C58 54 46 58 32 56 C18 56 11 50 10 40Z" '
            'fill="#c9955a"/>' + spots + hl(22, 28, 4, 6, 50))


@good
def onion():
    return ('<path d="M35 10 C37 18 42 22 50 28 C61 36 59 56 35 60 C11 56 9 36 20 28 C28 22 33 18 35 10Z" '
            'fill="#c96fb0"/>'
            + '<path d="M35 20 C30 32 30 48 35 58 M35 20 C40 32 40 48 35 58 M30 24 C20 34 20 50 28 57 '
              'M40 24 C50 34 50 50 42 57" fill="none" stroke="#e9a9d6" stroke-width="2.2"/>'
            + '<path d="M30 60 L27 66 M35 60 L35 67 M40 60 L43 66" fill="none" stroke="#a87a40"/>'
            + limb([(35, 12), (37, 4)], 3, "#8fce5a") + hl(22, 38, 3, 7, 15))


@good
def pepper():
    return (limb([(35, 22), (35, 14), (41, 8)], 4, "#2f7d33")
            + '<path d="M17 28 C13 42 17 60 28 61 C32 61 33 58 35 58 C37 58 38 61 42 61 '
              'C53 60 57 42 53 28 C49 19 41 21 35 23 C29 21 21 19 17 28Z" fill="#37b24d"/>'
            + '<path d="M35 26 C33 38 33 50 35 58" fill="none" stroke="#2a8f3b" stroke-width="2.5"/>'
            + '<path d="M26 22 C31 18 39 18 44 22 C40 26 30 26 26 22Z" fill="#2f7d33"/>'
            + hl(24, 40, 3, 10, 5))


@good
def bread():
    return ('<path d="M7 44 C7 26 20 16 35 16 C50 16 63 26 63 44 L63 55 C63 59 61 61 57 61 '
            'L13 61 C9 61 7 59 7 55Z" fill="#d9934a"/>'
            + '<path d="M9 44 L61 44" fill="none" stroke="#b8762e" stroke-width="2.5"/>'
            + ''.join(f'<path d="M{x} 36 C{x + 4} 30 {x + 8} 26 {x + 12} 24" fill="none" stroke="#f5cd86" '
                      f'stroke-width="4"/>' for x in (16, 29, 42))
            + hl(16, 30, 2.5, 5, 40))


@good
def croissant():
    import math
    # bands across a crescent, ends first so the fat middle overlaps them
    segs = [(192, 8, 8), (348, 8, 8), (230, 11, 12), (310, 11, 12), (270, 13, 16)]
    out = ""
    for ang, rt, rr in segs:
        a = math.radians(ang)
        x, y = 35 + 21 * math.cos(a), 56 + 21 * math.sin(a)
        rot = ang - 90
        out += (f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rt}" ry="{rr}" fill="#e99a3a" '
                f'transform="rotate({rot} {x:.1f} {y:.1f})"/>'
                + hl(x + 0.3 * rr * math.cos(a), y + 0.3 * rr * math.sin(a), rt * .35, rr * .3, rot, .45))
    return out


@good
def milk():
    return ('<path d="M16 26 L16 64 L54 64 L54 26Z" fill="#fdfdfd"/>'
            '<path d="M16 26 L24 12 L46 12 L54 26Z" fill="#dce9fb"/>'
            '<rect x="23" y="5" width="24" height="7" rx="1.5" fill="#fdfdfd"/>'
            '<rect x="16" y="36" width="38" height="20" fill="#3f8fe8"/>'
            '<path d="M35 38 C31 44 29 47 29 50 C29 53 32 55 35 55 C38 55 41 53 41 50 C41 47 39 44 35 38Z" '
            'fill="#fff" stroke-width="2.5"/>' + hl(21, 30, 2, 4, 0, .9))


@good
def cheese():
    holes = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * .9}" fill="#e8b020" stroke="none"/>'
                    for x, y, r in [(18, 46, 4), (34, 50, 3), (48, 42, 5), (54, 53, 2.5), (26, 38, 2)])
    return ('<path d="M6 38 L48 12 L64 30 L64 58 L6 58Z" fill="#ffd23f"/>'
            '<path d="M6 38 L48 12 L64 30Z" fill="#ffe57f"/>' + holes
            + '<ellipse cx="46" cy="22" rx="3" ry="1.6" fill="#efc040" stroke="none"/>')


@good
def eggs():
    out = ""
    for x in (18, 35, 52):
        out += f'<ellipse cx="{x}" cy="32" rx="9" ry="12" fill="#fff6e6"/>' + hl(x - 3, 27, 2, 4, 0, .9)
    return (out + '<path d="M5 38 Q11.5 44 18 38 Q26.5 44 35 38 Q43.5 44 52 38 Q58.5 44 65 38 '
            'L61 58 C60 61 58 62 56 62 L14 62 C12 62 10 61 9 58Z" fill="#c8ab86"/>'
            + '<path d="M18 46 L17 60 M35 46 L35 60 M52 46 L53 60" fill="none" stroke="#a88c68" stroke-width="2.5"/>')


@good
def juice():
    return (limb([(42, 16), (46, 4), (56, 2)], 3.5, "#ff5a6e")
            + '<path d="M18 18 L18 64 L46 64 L46 18Z" fill="#4cc45a"/>'
            + '<path d="M18 18 L26 12 L54 12 L46 18Z" fill="#8ee08e"/>'
            + '<path d="M46 18 L54 12 L54 58 L46 64Z" fill="#34a046"/>'
            + '<circle cx="32" cy="42" r="10" fill="#ff9a1f"/>'
            + '<path d="M32 32 C34 28 38 28 40 29 C38 33 35 33 32 32Z" fill="#3f9a3a" stroke-width="2"/>'
            + hl(28, 39, 2, 3, 0, .7))


@good
def cereal():
    flakes = "".join(f'<ellipse cx="{x}" cy="{y}" rx="3.5" ry="2.3" fill="#ffc33b" stroke-width="1.8" '
                     f'transform="rotate({r} {x} {y})"/>' for x, y, r in
                     [(24, 37, 20), (31, 35, -15), (38, 37, 30), (28, 40, 0), (35, 40, 60)])
    return ('<path d="M12 12 L12 66 L48 66 L48 12Z" fill="#e8456f"/>'
            '<path d="M12 12 L20 5 L56 5 L48 12Z" fill="#ff8fb0"/>'
            '<path d="M48 12 L56 5 L56 59 L48 66Z" fill="#c02f58"/>'
            '<rect x="16" y="15" width="28" height="8" rx="4" fill="#ffd23f" stroke-width="2.5"/>'
            + flakes + '<path d="M18 40 L42 40 C42 50 37 55 30 55 C23 55 18 50 18 40Z" fill="#fff"/>'
            + '<path d="M20 58 C26 61 34 61 40 58" fill="none" stroke="#fff" stroke-width="2.5"/>')


@good
def yogurt():
    return ('<path d="M15 24 L55 24 L49 63 C49 64 48 65 46 65 L24 65 C22 65 21 64 21 63Z" fill="#fde6f0"/>'
            '<path d="M17 36 L53 36 L51 50 L19 50Z" fill="#ff7fae" stroke="none"/>'
            '<path d="M15 24 L55 24 L49 63 C49 64 48 65 46 65 L24 65 C22 65 21 64 21 63Z" fill="none"/>'
            '<rect x="11" y="17" width="48" height="9" rx="4" fill="#c9d6e8"/>'
            '<circle cx="35" cy="43" r="5" fill="#f0303f" stroke-width="2"/>'
            '<path d="M33 38 L35 36 L37 38" fill="none" stroke="#3f9a3a" stroke-width="2"/>'
            + hl(21, 30, 1.8, 3, 0, .9))


@good
def butter():
    return ('<path d="M4 48 L66 48 L60 60 C59 62 58 62 56 62 L14 62 C12 62 11 62 10 60Z" fill="#6fb7f0"/>'
            '<path d="M14 30 L52 30 L52 50 L14 50Z" fill="#ffe066"/>'
            '<path d="M14 30 L24 20 L62 20 L52 30Z" fill="#fff29e"/>'
            '<path d="M52 30 L62 20 L62 40 L52 50Z" fill="#f2c230"/>'
            '<path d="M22 40 L44 40" fill="none" stroke="#f2c230" stroke-width="3"/>')


@good
def honey():
    return ('<path d="M14 30 C8 44 12 63 35 63 C58 63 62 44 56 30Z" fill="#f7a21b"/>'
            '<rect x="18" y="20" width="34" height="11" rx="3" fill="#c9803a"/>'
            '<path d="M18 30 L52 30 L52 34 C50 40 48 40 47 34 C45 38 43 44 41 34 C38 38 34 38 32 34 '
            'C30 44 27 42 26 34 C24 38 21 38 18 34Z" fill="#ffc94a" stroke-width="2.5"/>'
            + limb([(44, 22), (58, 6)], 4, "#b07a46")
            + '<ellipse cx="22" cy="48" rx="4" ry="7" fill="#fff" fill-opacity=".45" stroke="none"/>'
            + '<ellipse cx="38" cy="50" rx="7" ry="5" fill="#ffd86a" stroke-width="2.2"/>'
            + '<path d="M38 45 L38 55 M34 47 L34 53 M42 47 L42 53" fill="none" stroke-width="1.8"/>')


@good
def jam():
    checks = "".join(f'<rect x="{x}" y="{y}" width="5" height="5" fill="#ff6b7a" stroke="none"/>'
                     for i, x in enumerate(range(15, 55, 5)) for y in (14 + 5 * (i % 2), 24 - 5 * (i % 2))
                     if y < 26)
    return ('<rect x="17" y="25" width="36" height="39" rx="7" fill="#d6264f"/>'
            + '<defs><clipPath id="jl"><path d="M13 12 L57 12 L57 24 Q51 30 46 24 Q40 30 35 24 Q29 30 24 24 '
              'Q18 30 13 24Z"/></clipPath></defs>'
            + '<path d="M13 12 L57 12 L57 24 Q51 30 46 24 Q40 30 35 24 Q29 30 24 24 Q18 30 13 24Z" fill="#fff"/>'
            + f'<g clip-path="url(#jl)">{checks}</g>'
            + '<path d="M13 12 L57 12 L57 24 Q51 30 46 24 Q40 30 35 24 Q29 30 24 24 Q18 30 13 24Z" fill="none"/>'
            + '<ellipse cx="35" cy="45" rx="11" ry="9" fill="#fff"/>'
            + '<path d="M35 51 C30 48 28 45 28 43 C28 40 32 39 35 42 C38 39 42 40 42 43 C42 45 40 48 35 51Z" '
              'fill="#f0303f" stroke-width="2"/>' + hl(22, 40, 2, 6, 0, .5))


@good
def cookies():
    def cookie(cx, cy, r, chips):
        c = f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#dc9d57"/>'
        c += "".join(f'<ellipse cx="{cx + dx}" cy="{cy + dy}" rx="2.8" ry="2.2" fill="#6b3e1e" stroke="none"/>'
                     for dx, dy in chips)
        return c + hl(cx - r * .45, cy - r * .45, r * .18, r * .12, -45, .5)
    return (cookie(45, 26, 18, [(-6, -6), (6, -2), (-2, 6), (8, 8)])
            + cookie(29, 42, 22, [(-9, -8), (5, -10), (-2, 2), (10, 4), (-10, 8), (3, 13)]))


@good
def cake():
    return ('<ellipse cx="35" cy="62" rx="31" ry="5" fill="#dfe7f5"/>'
            '<path d="M9 36 L9 56 C9 62 61 62 61 56 L61 36Z" fill="#f7d08a"/>'
            '<path d="M9 46 C20 50 50 50 61 46" fill="none" stroke="#fff" stroke-width="4"/>'
            '<path d="M8 36 C8 28 62 28 62 36 L62 40 C60 45 57 45 55 40 C53 46 48 46 46 41 C44 46 39 47 37 42 '
            'C35 47 30 47 28 42 C26 46 21 46 19 41 C17 45 13 45 12 41 C10 44 8 42 8 40Z" fill="#ff8fb8"/>'
            '<rect x="32" y="14" width="6" height="18" rx="2" fill="#7fc8ff"/>'
            '<path d="M35 4 C39 9 39 12 35 13 C31 12 31 9 35 4Z" fill="#ffb320" stroke-width="2.5"/>'
            '<circle cx="20" cy="32" r="4" fill="#e8323c" stroke-width="2.5"/>'
            '<circle cx="50" cy="32" r="4" fill="#e8323c" stroke-width="2.5"/>')


@good
def icecream():
    waffle = ('<defs><clipPath id="cn"><path d="M20 36 L50 36 L35 67Z"/></clipPath></defs>'
              '<g clip-path="url(#cn)" stroke="#c98a36" stroke-width="2">'
              + "".join(f'<line x1="{x}" y1="30" x2="{x + 30}" y2="70"/><line x1="{x + 30}" y1="30" x2="{x}" y2="70"/>'
                        for x in range(0, 60, 8)) + '</g>')
    return ('<path d="M20 36 L50 36 L35 67Z" fill="#f2b45c"/>' + waffle
            + '<path d="M20 36 L50 36 L35 67Z" fill="none"/>'
            + '<circle cx="35" cy="31" r="14" fill="#ff8fb8"/>'
            + '<circle cx="35" cy="17" r="11" fill="#8fe3c0"/>'
            + '<circle cx="36" cy="6" r="4" fill="#e8323c" stroke-width="2.5"/>'
            + hl(29, 27, 3, 4, 0, .6) + hl(30, 14, 2.5, 3, 0, .6))


@good
def pizza():
    pep = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#e0483c" stroke-width="2.5"/>'
                  for x, y, r in [(24, 26, 5), (44, 24, 5), (35, 40, 4.5), (32, 54, 3)])
    return ('<path d="M8 18 Q35 8 62 18 L35 66Z" fill="#ffd23f"/>' + pep
            + '<path d="M48 33 C48 38 46 40 45 36" fill="#ffd23f" stroke="none"/>'
            + '<path d="M5 18 Q35 3 65 18 L62 25 Q35 13 8 25Z" fill="#e0a04a"/>'
            + '<circle cx="20" cy="38" r="1.6" fill="#3f9a3a" stroke="none"/>'
            + '<circle cx="42" cy="48" r="1.6" fill="#3f9a3a" stroke="none"/>')


@good
def fish():
    return ('<path d="M48 35 L65 20 L62 35 L65 50Z" fill="#2f86d8"/>'
            '<path d="M5 35 C15 17 40 15 52 35 C40 55 15 53 5 35Z" fill="#4fb0f5"/>'
            '<path d="M24 22 C28 14 36 16 38 22Z" fill="#2f86d8"/>'
            '<path d="M28 30 Q32 35 28 40 M36 30 Q40 35 36 40" fill="none" stroke="#9ad6ff" stroke-width="2.5"/>'
            '<circle cx="17" cy="32" r="4.5" fill="#fff" stroke-width="2.5"/>'
            f'<circle cx="16.5" cy="32" r="2" fill="{OL}" stroke="none"/>'
            '<path d="M9 40 C11 42 13 42 15 41" fill="none" stroke-width="2.2"/>')


@good
def chicken():
    return (limb([(40, 40), (54, 54)], 9, "#fff6e2")
            + '<circle cx="58" cy="52" r="5.5" fill="#fff6e2"/><circle cx="52" cy="59" r="5.5" fill="#fff6e2"/>'
            + '<rect x="48" y="50" width="8" height="6" fill="#fff6e2" stroke="none" '
              'transform="rotate(45 52 53)"/>'
            + '<path d="M10 30 C8 14 26 6 38 10 C50 14 54 28 46 40 C40 48 30 50 22 46 C14 42 11 38 10 30Z" '
              'fill="#d0803e"/>'
            + '<path d="M16 26 C18 16 28 12 34 14" fill="none" stroke="#eeab66" stroke-width="4"/>')


@good
def soap():
    bub = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#e9f8ff" stroke-width="2.5"/>'
                  + hl(x - r * .35, y - r * .35, r * .25, r * .25, 0, .9)
                  for x, y, r in [(20, 20, 6.5), (34, 10, 4.5), (50, 17, 7.5)])
    return ('<rect x="8" y="30" width="54" height="30" rx="13" fill="#7fd3f7"/>'
            '<path d="M14 44 C14 36 20 35 30 35" fill="none" stroke="#c4ecff" stroke-width="4"/>'
            '<ellipse cx="40" cy="47" rx="11" ry="5" fill="#5cbfec" stroke="none"/>' + bub)


@good
def toothpaste():
    return ('<path d="M6 26 L42 22 C50 24 52 46 42 48 L6 44Z" fill="#fdfdfd"/>'
            '<path d="M10 31 L44 28 M10 39 L45 42" fill="none" stroke="#3f8fe8" stroke-width="4"/>'
            '<path d="M20 34 L38 34" fill="none" stroke="#e8323c" stroke-width="4"/>'
            '<path d="M6 26 L42 22 C50 24 52 46 42 48 L6 44Z" fill="none"/>'
            '<rect x="4" y="24" width="6" height="22" rx="1.5" fill="#dfe7f5"/>'
            '<rect x="49" y="28" width="15" height="14" rx="3" fill="#3f8fe8"/>'
            '<path d="M53 29 L53 41 M57 29 L57 41 M61 29 L61 41" fill="none" stroke="#2b6fc0" stroke-width="1.6"/>')


@good
def teddy():
    b, m = "#b5763f", "#f0c89a"
    return (f'<ellipse cx="35" cy="51" rx="16" ry="14" fill="{b}"/>'
            f'<ellipse cx="35" cy="53" rx="8" ry="7" fill="{m}" stroke="none"/>'
            f'<ellipse cx="17" cy="48" rx="6" ry="8" fill="{b}" transform="rotate(30 17 48)"/>'
            f'<ellipse cx="53" cy="48" rx="6" ry="8" fill="{b}" transform="rotate(-30 53 48)"/>'
            f'<ellipse cx="24" cy="63" rx="8" ry="5.5" fill="{b}"/><ellipse cx="46" cy="63" rx="8" ry="5.5" fill="{b}"/>'
            f'<circle cx="21" cy="13" r="7.5" fill="{b}"/><circle cx="49" cy="13" r="7.5" fill="{b}"/>'
            f'<circle cx="21" cy="13" r="3.5" fill="{m}" stroke="none"/><circle cx="49" cy="13" r="3.5" fill="{m}" stroke="none"/>'
            f'<circle cx="35" cy="25" r="16" fill="{b}"/>'
            f'<ellipse cx="35" cy="31" rx="8" ry="6" fill="{m}"/>'
            f'<ellipse cx="35" cy="28.5" rx="3" ry="2.2" fill="{OL}" stroke="none"/>'
            f'<path d="M32 33 Q35 35.5 38 33" fill="none" stroke-width="2"/>'
            f'<circle cx="28" cy="21" r="2.2" fill="{OL}" stroke="none"/><circle cx="42" cy="21" r="2.2" fill="{OL}" stroke="none"/>'
            '<path d="M29 40 L35 44 L41 40 L41 46 L35 43 L29 46Z" fill="#e8323c" stroke-width="2"/>')


@good
def ball():
    return ('<circle cx="35" cy="36" r="27" fill="#ffd23f"/>'
            '<path d="M35 9 A27 27 0 0 0 35 63 C21 50 21 22 35 9Z" fill="#e8323c"/>'
            '<path d="M35 9 A27 27 0 0 1 35 63 C49 50 49 22 35 9Z" fill="#3f8fe8"/>'
            '<circle cx="35" cy="36" r="27" fill="none"/>'
            '<ellipse cx="35" cy="11" rx="5" ry="3" fill="#fff" stroke-width="2.5"/>'
            + hl(21, 26, 4, 8, 35, .5))


@good
def toy_car():
    return ('<path d="M20 32 L26 16 C27 14 28 14 30 14 L44 14 C46 14 47 14 48 16 L55 32Z" fill="#ff4f4f"/>'
            '<path d="M25 30 L29 19 L36 19 L36 30Z M40 30 L40 19 L45 19 L50 30Z" fill="#bfe9ff" stroke-width="2.5"/>'
            '<path d="M6 38 C6 33 10 31 16 31 L58 31 C63 31 65 34 65 38 L65 46 C65 48 64 50 62 50 L8 50 '
            'C6 50 6 48 6 46Z" fill="#ff4f4f"/>'
            '<rect x="58" y="35" width="6" height="5" rx="2" fill="#ffe066" stroke-width="2"/>'
            '<path d="M12 38 L30 38" fill="none" stroke="#ff9a9a" stroke-width="3"/>'
            f'<circle cx="20" cy="50" r="9" fill="{OL}"/><circle cx="52" cy="50" r="9" fill="{OL}"/>'
            '<circle cx="20" cy="50" r="3.5" fill="#c9d6e8" stroke="none"/>'
            '<circle cx="52" cy="50" r="3.5" fill="#c9d6e8" stroke="none"/>')


@good
def water():
    body = ('M27 18 L43 18 L44 26 C50 30 51 34 51 40 L51 60 C51 63 49 65 46 65 L24 65 C21 65 19 63 19 60 '
            'L19 40 C19 34 20 30 26 26Z')
    return (f'<path d="{body}" fill="#d7f1ff"/>'
            + f'<defs><clipPath id="wb"><path d="{body}"/></clipPath></defs>'
            + '<rect x="0" y="38" width="70" height="30" fill="#8fd3ff" stroke="none" clip-path="url(#wb)"/>'
            + '<rect x="19" y="42" width="32" height="12" fill="#3f8fe8" stroke-width="2.5"/>'
            + '<path d="M23 48 Q27 44 31 48 Q35 52 39 48 Q43 44 47 48" fill="none" stroke="#fff" stroke-width="2.5"/>'
            + f'<path d="{body}" fill="none"/>'
            + '<rect x="27" y="6" width="16" height="12" rx="2.5" fill="#2f7fe0"/>'
            + '<path d="M31 7 L31 17 M35 7 L35 17 M39 7 L39 17" fill="none" stroke="#1f5fb0" stroke-width="1.6"/>'
            + hl(24, 34, 2, 5, 0, .9))


def main():
    for name, fn in G.items():
        write(f"goods/{name}.svg", svg(W, H, fn()))
    return sorted(G)


if __name__ == "__main__":
    print(len(main()), "goods")
