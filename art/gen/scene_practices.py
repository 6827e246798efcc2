#!/usr/bin/env python3
"""Writes the practice screens of the right-or-wrong scene practices: one prompt for the whole
practice, four scenes in `mc`, in each one choice `rightBtn` and the others `wrongBtn`.

    scene_practices.py --list TABLE        print the sources this table makes
    scene_practices.py TABLE OUTDIR        write them

TABLE (JSON) holds per practice its kind and, per scene, what each choice shows with the right
one first (the generator moves it to the table's `at` place). Kinds:
  order   two rows of three things; the right row keeps the order asked for
  pick    three cards, each a "dress" (plate, stone, shirt, lamp, ...) of one shape or solid
  pairs   two panels of pairings (animals and food, bottles and caps)
  money   the piglet's savings and three sums
  clock   a clock face (or a written time) and three cards
  route   two route maps over the same landmarks
Each choice lies in an unnamed clip of its own with a near-clear press area on top, so several
`wrongBtn` may share a frame and the named button is what a tap hits. Every screen has `tip_txt`,
`exit_btn` and the effect clip `effect`.
"""
import json
import math
import os
import sys

from common import write_if_changed, run_json_generator
from counting_practices import effect_symbol, text

SKY, GRASS, DARK, INK = "#E3F2FD", "#A5D6A7", "#2E7D32", "#37474F"
LIBS = ["course/things", "common/shapes", "common/effects", "common/buttons", "common/panels"]


def relpath(p):
    return f"appapk/sxmodule/courses/course{p['course']}/practice{p['slot']}.xml"


def place(symbol, x=0, y=0, name=None, scale=None, sx=None, sy=None):
    n = f' name="{name}"' if name else ""
    s = f' scale="{scale}"' if scale is not None else ""
    s += f' scaleX="{sx}"' if sx is not None else ""
    s += f' scaleY="{sy}"' if sy is not None else ""
    return f'<place symbol="{symbol}"{n} x="{round(x)}" y="{round(y)}"{s}/>'


def hit_symbol(name, w, h):
    return (f'  <symbol name="{name}" kind="button"><up><rect x="{-w // 2}" y="{-h // 2}" w="{w}" h="{h}" '
            f'radius="20" fill="#FFFFFF" fillAlpha="0.01"/></up></symbol>')


def card(w, h):
    return (f'<rect x="{-w // 2}" y="{-h // 2}" w="{w}" h="{h}" radius="24" fill="#FFFFFF" '
            f'line="#90A4AE" thickness="4"/>')


def choice(x, y, drawing, hit, right):
    """A choice in its own clip: the drawing, and on top the press area named for the answer."""
    return (f'<clip x="{round(x)}" y="{round(y)}">{drawing}'
            f'{place(hit, name="rightBtn" if right else "wrongBtn")}</clip>')


def label(x, y, w, h, size, content, colour=INK):
    return text(round(x - w / 2), round(y - h / 2), w, h, size, colour, content)


def arrange(items, at):
    """The right item (first in the table) moved to place `at`."""
    right, wrong = items[0], list(items[1:])
    wrong.insert(at, right)
    return [(item, k == at) for k, item in enumerate(wrong)]


# ---- flat shapes and solids, centred, `s` across -------------------------------------------------

def flat(kind, s, fill, line="#455A64", thick=4):
    a = f'fill="{fill}" line="{line}" thickness="{thick}"'
    h = s / 2
    if kind == "circle":
        return f'<circle x="0" y="0" r="{round(h)}" {a}/>'
    if kind == "oval":
        return f'<ellipse x="0" y="0" rx="{round(h)}" ry="{round(h * 0.58)}" {a}/>'
    if kind == "square":
        return f'<rect x="{round(-h)}" y="{round(-h)}" w="{round(s)}" h="{round(s)}" {a}/>'
    if kind == "rectangle":
        return f'<rect x="{round(-h)}" y="{round(-h * 0.55)}" w="{round(s)}" h="{round(s * 0.55)}" {a}/>'
    if kind == "trapezoid":
        return f'<polygon points="{round(-h * 0.5)},{round(-h * 0.6)} {round(h * 0.5)},{round(-h * 0.6)} {round(h)},{round(h * 0.6)} {round(-h)},{round(h * 0.6)}" {a}/>'
    if kind == "triangle":
        return f'<polygon points="0,{round(-h)} {round(h)},{round(h * 0.8)} {round(-h)},{round(h * 0.8)}" {a}/>'
    raise ValueError(kind)


def shade(hex_colour, f):
    c = hex_colour.lstrip("#")
    r, g, b = (int(c[i:i + 2], 16) for i in (0, 2, 4))
    return "#%02X%02X%02X" % tuple(max(0, min(255, round(v * f))) for v in (r, g, b))


def solid(kind, s, fill, line="#37474F"):
    """A solid seen from the front, a little from above and the right."""
    a = f'line="{line}" thickness="3"'
    h, d = s / 2, s * 0.22  # d: the depth offset
    top, side = shade(fill, 1.25), shade(fill, 0.75)

    def box(w, hh):
        x0, y0 = -w / 2 - d / 2, -hh / 2 + d / 2
        pts = lambda *p: " ".join(f"{round(px)},{round(py)}" for px, py in p)
        return (f'<polygon points="{pts((x0, y0), (x0 + w, y0), (x0 + w, y0 + hh), (x0, y0 + hh))}" fill="{fill}" {a}/>'
                f'<polygon points="{pts((x0, y0), (x0 + d, y0 - d), (x0 + w + d, y0 - d), (x0 + w, y0))}" fill="{top}" {a}/>'
                f'<polygon points="{pts((x0 + w, y0), (x0 + w + d, y0 - d), (x0 + w + d, y0 + hh - d), (x0 + w, y0 + hh))}" fill="{side}" {a}/>')

    if kind == "cube":
        return box(s * 0.78, s * 0.78)
    if kind == "cuboid":
        return box(s * 0.95, s * 0.5)
    if kind == "sphere":
        return (f'<circle x="0" y="0" r="{round(h)}" {a}><radial><stop at="0" color="{top}"/>'
                f'<stop at="1" color="{side}"/></radial></circle>'
                f'<ellipse x="{round(-h * 0.35)}" y="{round(-h * 0.4)}" rx="{round(h * 0.3)}" ry="{round(h * 0.18)}" fill="#FFFFFF" fillAlpha="0.6"/>')
    if kind == "cylinder":
        w, hh, e = s * 0.7, s * 0.8, s * 0.14
        return (f'<rect x="{round(-w / 2)}" y="{round(-hh / 2)}" w="{round(w)}" h="{round(hh)}" fill="{fill}" {a}/>'
                f'<ellipse x="0" y="{round(hh / 2)}" rx="{round(w / 2)}" ry="{round(e)}" fill="{fill}" {a}/>'
                f'<rect x="{round(-w / 2 + 2)}" y="{round(-hh / 2)}" w="{round(w - 4)}" h="{round(hh)}" fill="{fill}"/>'
                f'<ellipse x="0" y="{round(-hh / 2)}" rx="{round(w / 2)}" ry="{round(e)}" fill="{top}" {a}/>')
    if kind == "cone":
        return (f'<polygon points="0,{round(-h)} {round(h * 0.7)},{round(h * 0.7)} {round(-h * 0.7)},{round(h * 0.7)}" fill="{fill}" {a}/>'
                f'<ellipse x="0" y="{round(h * 0.7)}" rx="{round(h * 0.7)}" ry="{round(s * 0.1)}" fill="{side}" {a}/>')
    raise ValueError(kind)


FLAT_COLOURS = {"circle": "#4FC3F7", "oval": "#CE93D8", "square": "#AED581", "rectangle": "#F48FB1",
                "trapezoid": "#FFAB91", "triangle": "#FFCA28"}
SOLID_COLOURS = {"cube": "#FFB74D", "cuboid": "#64B5F6", "sphere": "#81C784", "cylinder": "#BA68C8", "cone": "#FFD54F"}


# ---- dresses: one shape or solid made into a thing ----------------------------------------------

def dress(kind, shape):
    """The drawing of a thing of `kind` in `shape`, about 200 points across, centred."""
    if kind == "plate":
        return flat(shape, 190, "#FAFAFA", "#78909C", 5) + flat(shape, 130, "#E1F5FE", "#B0BEC5", 3)
    if kind == "stone":
        return (flat(shape, 180, "#9E9E9E", "#424242", 5) + '<circle x="-30" y="-10" r="6" fill="#757575"/>'
                '<circle x="24" y="14" r="8" fill="#757575"/><circle x="6" y="-24" r="4" fill="#BDBDBD"/>')
    if kind == "picture":
        return (flat(shape, 190, "#8D6E63", "#4E342E", 5) + flat(shape, 150, "#BBDEFB", "#6D4C41", 3) +
                '<circle x="-20" y="-12" r="16" fill="#FFCA28"/><path d="M -50 30 Q -10 0 40 30 Z" fill="#66BB6A"/>')
    if kind == "biscuit":
        dots = "".join(f'<circle x="{x}" y="{y}" r="5" fill="#8D6E63"/>' for x, y in ((-30, -12), (0, 10), (30, -12), (-14, 24), (16, 24)))
        return flat(shape, 180, "#E0B06A", "#8D6E63", 5) + dots
    if kind == "shirt":
        body = ('<polygon points="-40,-80 -90,-50 -70,-10 -50,-24 -50,80 50,80 50,-24 70,-10 90,-50 40,-80 '
                '20,-64 -20,-64" fill="#FFF9C4" line="#5D4037" thickness="4"/>')
        marks = "".join(f'<clip x="{x}" y="{y}" scale="0.3">{flat(shape, 140, FLAT_COLOURS[shape], "#4A148C", 6)}</clip>'
                        for x, y in ((-22, -24), (22, 8), (-22, 40), (22, 56)))
        return body + marks
    if kind == "pattern":
        return (flat(shape, 190, FLAT_COLOURS[shape], "#4A148C", 6) + flat(shape, 120, "#FFFFFF", "#4A148C", 3) +
                '<star x="0" y="0" r="26" inner="12" fill="#FFCA28" line="#E65100" thickness="2"/>')
    if kind == "lamp":
        return ('<rect x="-5" y="10" w="10" h="70" fill="#78909C"/><rect x="-50" y="78" w="100" h="14" radius="6" '
                'fill="#546E7A"/>' + f'<clip y="-30">{flat(shape, 150, "#FFE082", "#F57F17", 5)}</clip>')
    if kind == "podium":
        return (f'<clip y="10">{flat(shape, 180, "#FFD54F", "#E65100", 5)}</clip>'
                + label(0, 10, 80, 60, 44, "1", "#BF360C") +
                '<star x="0" y="-80" r="22" inner="10" fill="#FFCA28" line="#E65100" thickness="2"/>')
    if kind == "object":
        return solid(shape, 170, SOLID_COLOURS[shape])
    if kind == "daily":
        return solid(shape, 170, SOLID_COLOURS[shape]) + DAILY_MARKS[shape]
    if kind == "steps":
        # Six blocks as a staircase: three, two, one.
        out = ""
        for row, count in enumerate((3, 2, 1)):
            for k in range(count):
                out += f'<clip x="{-64 + k * 64 + row * 32}" y="{60 - row * 62}">{solid(shape, 64, SOLID_COLOURS[shape])}</clip>'
        return out
    if kind == "monster":
        return (solid(shape, 160, SOLID_COLOURS[shape]) + '<circle x="-22" y="-8" r="14" fill="#FFFFFF" line="#212121" thickness="3"/>'
                '<circle x="22" y="-8" r="14" fill="#FFFFFF" line="#212121" thickness="3"/><circle x="-20" y="-6" r="6" fill="#212121"/>'
                '<circle x="24" y="-6" r="6" fill="#212121"/><path d="M -20 24 Q 0 38 20 24" line="#212121" thickness="4"/>'
                '<path d="M -30 70 L -30 96 M 30 70 L 30 96" line="#212121" thickness="6"/>')
    if kind == "carriage":
        return (f'<clip y="-16">{solid(shape, 170, SOLID_COLOURS[shape])}</clip>'
                '<rect x="-96" y="62" w="196" h="8" fill="#455A64"/>'
                '<circle x="-44" y="70" r="18" fill="#424242" line="#212121" thickness="3"/>'
                '<circle x="40" y="70" r="18" fill="#424242" line="#212121" thickness="3"/>')
    if kind == "iron":
        return solid(shape, 160, "#90A4AE", "#263238") + '<circle x="20" y="22" r="5" fill="#546E7A"/><circle x="-18" y="30" r="4" fill="#546E7A"/>'
    if kind == "icecream":
        cone = ('<polygon points="-44,10 44,10 0,100" fill="#FFCC80" line="#8D6E63" thickness="4"/>'
                '<path d="M -26 30 L 16 80 M 26 30 L -16 80" line="#8D6E63" thickness="2"/>')
        return cone + f'<clip y="-36">{solid(shape, 110, "#F48FB1", "#AD1457")}</clip>'
    raise ValueError(kind)


DAILY_MARKS = {
    # a die, a tissue box, a ball, a tin
    "cube": '<circle x="-14" y="0" r="7" fill="#FFFFFF"/><circle x="10" y="24" r="7" fill="#FFFFFF"/><circle x="-38" y="-24" r="7" fill="#FFFFFF"/>',
    "cuboid": '<ellipse x="-8" y="-46" rx="30" ry="6" fill="#FFFFFF" line="#0D47A1" thickness="2"/>',
    "sphere": '<path d="M -85 0 Q 0 40 85 0" line="#FFFFFF" thickness="6"/>',
    "cylinder": '<rect x="-59" y="-10" w="118" h="30" fill="#FFFFFF" fillAlpha="0.7"/>',
    "cone": '<star x="0" y="-10" r="14" inner="6" fill="#FFFFFF"/>',
}


# ---- scene kinds ---------------------------------------------------------------------------------

def scene_pick(p, scene):
    """Three cards across; each a dress of one shape (right first in the table)."""
    body = ""
    for k, (shape, right) in enumerate(arrange(scene["shapes"], scene["at"])):
        body += choice(-390 + k * 390, 20, card(330, 330) + f'<clip scale="1.25">{dress(p["dress"], shape)}</clip>',
                       "Card_Hit", right)
    return body


ROW_THINGS = {
    # name: (drawing at size 1 with its bottom at 0, how a size changes it)
    "mushroom": lambda s: place("Mushroom", 0, -45 * s, scale=s),
    "car": lambda s: place("Car", 0, -40, sx=s, sy=1.0),
    "pillar": lambda s: f'<rect x="{round(-14 * s)}" y="-170" w="{round(28 * s)}" h="170" fill="#A1887F" line="#4E342E" thickness="3"/>',
    "book": lambda s: (f'<rect x="-90" y="{round(-22 * s)}" w="180" h="{round(22 * s)}" fill="#4FC3F7" line="#01579B" thickness="3"/>'
                       f'<rect x="-90" y="{round(-22 * s)}" w="16" h="{round(22 * s)}" fill="#0288D1"/>'),
}


def row_item(thing, size):
    if thing in ROW_THINGS:
        return ROW_THINGS[thing](size)
    return place(thing, 0, -45 * size, scale=size)  # a library thing, `size` its scale


def scene_order(p, scene):
    """Two rows of three; the right row keeps the order asked for."""
    body = ""
    for k, (row, right) in enumerate(arrange(scene["rows"], scene["at"])):
        y = -140 + k * 290
        items = "".join(f'<clip x="{-300 + j * 300}" y="95">{row_item(t, s)}</clip>' for j, (t, s) in enumerate(row))
        lane = '<rect x="-470" y="-120" w="940" h="240" radius="24" fill="#FFFFFF" fillAlpha="0.75" line="#90A4AE" thickness="4"/>'
        body += choice(0, y, lane + items + '<rect x="-440" y="95" w="880" h="6" fill="#8D6E63"/>', "Row_Hit", right)
    return body


def panel_pairs(p, pairs):
    """A panel: the given left things, and the right things drawn across with a line to each."""
    out = '<rect x="-270" y="-230" w="540" h="460" radius="24" fill="#FFFFFF" line="#90A4AE" thickness="4"/>'
    if p["pairing"] == "food":
        for k, (animal, food) in enumerate(pairs):
            y = -150 + k * 150
            out += (f'<line x1="-110" y1="{y}" x2="110" y2="{y}" line="#FF7043" thickness="6"/>'
                    + place(animal, -170, y, scale=1.3) + place(food, 170, y, scale=1.3))
    else:  # bottles and caps: `pairs` is the caps on each bottle
        for k, caps in enumerate(pairs):
            x = -180 + k * 120
            out += place("Bottle", x, 80, scale=2.0)
            for c in range(caps):
                out += place("Bottle_Cap", x, -10 - c * 30, scale=2.0)
    return out


def scene_pairs(p, scene):
    body = ""
    for k, (pairs, right) in enumerate(arrange(scene["panels"], scene["at"])):
        body += choice(-300 + k * 600, 20, panel_pairs(p, pairs), "Panel_Hit", right)
    return body


def money_piece(value):
    if value >= 5:  # a note
        return ('<rect x="-70" y="-36" w="140" h="72" radius="6" fill="#A5D6A7" line="#1B5E20" thickness="4"/>'
                + label(0, 0, 130, 50, 34, f"{value}元", "#1B5E20"))
    return ('<circle x="0" y="0" r="40" fill="#FFD54F" line="#FF8F00" thickness="4"/>'
            + label(0, 0, 80, 44, 28, f"{value}元", "#8D4A00"))


def scene_money(p, scene):
    coins = scene["money"]
    body = '<rect x="-560" y="-250" w="1120" h="230" radius="24" fill="#FFFFFF" fillAlpha="0.8" line="#F48FB1" thickness="4"/>'
    body += place("Piggy_Bank", -440, -135, scale=1.8)
    width = sum(210 if v >= 5 else 130 for v in coins)
    x = -300 + (820 - width) / 2
    for v in coins:
        w = 210 if v >= 5 else 130
        body += f'<clip x="{round(x + w / 2)}" y="-135" scale="1.4">{money_piece(v)}</clip>'
        x += w
    for k, (total, right) in enumerate(arrange(scene["sums"], scene["at"])):
        body += choice(-360 + k * 360, 150, card(260, 150) + label(0, 0, 240, 80, 56, f"{total}元"), "Sum_Hit", right)
    return body


def clock_face(h, m, r=110):
    out = f'<circle x="0" y="0" r="{r}" fill="#FFFFFF" line="#5D4037" thickness="8"/>'
    for n in range(1, 13):
        a = math.radians(n * 30)
        out += label(math.sin(a) * r * 0.78, -math.cos(a) * r * 0.78, 50, 36, round(r * 0.22), str(n))
    ma = math.radians(m * 6)
    ha = math.radians((h % 12) * 30 + m * 0.5)
    out += (f'<line x1="0" y1="0" x2="{round(math.sin(ha) * r * 0.5)}" y2="{round(-math.cos(ha) * r * 0.5)}" line="#212121" thickness="10"/>'
            f'<line x1="0" y1="0" x2="{round(math.sin(ma) * r * 0.78)}" y2="{round(-math.cos(ma) * r * 0.78)}" line="#1E88E5" thickness="6"/>'
            f'<circle x="0" y="0" r="9" fill="#E53935"/>')
    return out


def time_words(h, m):
    return f"{h}时半" if m == 30 else f"{h}时"


def digital(h, m):
    return ('<rect x="-120" y="-60" w="240" h="120" radius="18" fill="#263238" line="#90A4AE" thickness="6"/>'
            + label(0, 0, 220, 90, 64, f"{h}:{m:02d}", "#76FF03"))


def scene_clock(p, scene):
    h, m = scene["time"]
    form = p["ask"]
    body = ""
    if form == "digital":  # a written time above, clock faces to choose
        body += digital(h, m)[:0] + f'<clip x="0" y="-170">{digital(h, m)}</clip>'
        for k, ((ch, cm), right) in enumerate(arrange(scene["choices"], scene["at"])):
            body += choice(-390 + k * 390, 120, card(330, 330) + clock_face(ch, cm, 130), "Card_Hit", right)
        return body
    body += f'<clip x="0" y="-150">{clock_face(h, m, 115)}</clip>'
    for k, (c, right) in enumerate(arrange(scene["choices"], scene["at"])):
        if form == "words":
            face = label(0, 0, 260, 90, 56, time_words(*c))
        else:  # a lesson card: its time and subject
            face = label(0, -36, 260, 70, 48, time_words(c[0], c[1])) + label(0, 40, 260, 70, 48, c[2], "#C62828")
        body += choice(-390 + k * 390, 200, card(300, 200) + face, "Time_Hit", right)
    return body


LANDMARKS = {"home": "House", "tree": "Tree", "bridge": "Bridge", "school": "School"}


def route_map(spots, order):
    out = '<rect x="-270" y="-230" w="540" h="460" radius="24" fill="#F1F8E9" line="#90A4AE" thickness="4"/>'
    pts = [spots[s] for s in order]
    d = "M " + " L ".join(f"{x} {y}" for x, y in pts)
    out += f'<path d="{d}" line="#E53935" thickness="8"/>'
    for name, (x, y) in spots.items():
        out += place(LANDMARKS[name], x, y, scale=1.2)
    # an arrow head at the end of the route
    (x0, y0), (x1, y1) = pts[-2], pts[-1]
    a = math.atan2(y1 - y0, x1 - x0)
    tip = (x1 - math.cos(a) * 60, y1 - math.sin(a) * 60)
    l = (tip[0] - math.cos(a - 0.5) * 34, tip[1] - math.sin(a - 0.5) * 34)
    r = (tip[0] - math.cos(a + 0.5) * 34, tip[1] - math.sin(a + 0.5) * 34)
    out += f'<polygon points="{round(tip[0])},{round(tip[1])} {round(l[0])},{round(l[1])} {round(r[0])},{round(r[1])}" fill="#E53935"/>'
    return out


def scene_route(p, scene):
    spots = {k: tuple(v) for k, v in scene["spots"].items()}
    body = ""
    for k, (order, right) in enumerate(arrange(scene["orders"], scene["at"])):
        body += choice(-300 + k * 600, 20, route_map(spots, order), "Panel_Hit", right)
    return body


KINDS = {"pick": scene_pick, "order": scene_order, "pairs": scene_pairs, "money": scene_money,
         "clock": scene_clock, "route": scene_route}
HITS = [hit_symbol("Card_Hit", 330, 330), hit_symbol("Row_Hit", 940, 240), hit_symbol("Panel_Hit", 540, 460),
        hit_symbol("Sum_Hit", 260, 150), hit_symbol("Time_Hit", 300, 200)]


def practice(p):
    build = KINDS[p["kind"]]
    frames = [f'    <frame n="{f}">{build(p, scene)}<stop/></frame>' for f, scene in enumerate(p["scenes"], start=1)]
    if len(frames) != 4:
        raise ValueError(f"course {p['course']} {p['slot']}: four scenes")
    symbols = HITS + [effect_symbol("Scene_Effect"), '  <symbol name="Scenes">', *frames, '  </symbol>']
    return "\n".join([
        '<?xml version="1.0" encoding="utf-8"?>',
        f'<!-- Generated by art/gen/scene_practices.py: course {p["course"]} practice {p["slot"]}; '
        'edit the table, not this file. -->',
        '<bundle fps="24">', *[f'  <include lib="{lib}"/>' for lib in LIBS], *symbols,
        '  <main>', '    <frame n="1">',
        f'      <rect x="0" y="0" w="1280" h="800" fill="{SKY}"/>',
        f'      <rect x="0" y="660" w="1280" h="140" fill="{GRASS}"/>',
        f'      {place("Scenes", 640, 430, "mc")}',
        '      <rect x="90" y="18" w="1060" h="84" radius="26" fill="#FFFFFF" line="#81C784" thickness="4"/>',
        '      ' + text(110, 32, 1020, 56, 32, DARK, "", name="tip_txt"),
        f'      {place("Scene_Effect", 640, 430, "effect")}',
        '      <place symbol="Btn_Exit" name="exit_btn" x="1215" y="60"/>',
        '      <stop/>', '    </frame>', '  </main>', '</bundle>', ''])


def main(argv):
    return run_json_generator(argv, __doc__, relpath, practice)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
