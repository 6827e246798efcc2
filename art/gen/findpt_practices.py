#!/usr/bin/env python3
"""Writes the practice screens of the number-finding and scene-series practices.

    findpt_practices.py --list TABLE        print the sources this table makes
    findpt_practices.py TABLE OUTDIR        write them

TABLE (JSON) holds one entry per practice: its course, slot, kind and the kind's data. Kinds:
  places    one scene of buttons "btn<n>" (a row of buttons or animals, a lift, number buttons)
  groups    four scenes of three groups of animals, each group the button "btn<count>"
  heights   four scenes of three animals by a height chart, each the button "btn<height>"
  gap       five scenes: a row of three numbers with a gap, two candidates in `effect1` and
            `effect2`, the one that fills the gap holding `rightBtn`, the other `wrongBtn`
  doors     four scenes of three doorways `rightBtn`, `wrongBtn1`, `wrongBtn2` and the clip
            `effects` with an effect clip over each (frames "rightBtn", "wrongBtn1", "wrongBtn2")
  cards     one scene per prompt (four or five): an optional picture to read on the left and
            cards to choose, the right one first in the table (moved to place `at`); the right
            card is `rightBtn`, the others `wrongBtn`
Every screen has `tip_txt` and `exit_btn`; all but `gap` and `doors` have the top-level effect
clip `effect`. Both module roots get each screen (the build copies the module's art to the remote
root and signs it there).
"""
import json
import math
import os
import sys

from common import write_if_changed, run_json_generator
from counting_practices import effect_symbol, text

SKY, GRASS, DARK, INK, RED = "#E3F2FD", "#A5D6A7", "#2E7D32", "#37474F", "#C62828"
LIBS = ["course/things", "common/shapes", "common/effects", "common/buttons", "common/panels"]
CX, CY = 640, 440  # where the scene clip stands


def relpath(p):
    return f"appapk/sxmodule/courses/course{p['course']}/practice{p['slot']}.xml"


def r(v):
    return round(v)


def place(symbol, x=0, y=0, name=None, scale=None):
    n = f' name="{name}"' if name else ""
    s = f' scale="{scale}"' if scale is not None else ""
    return f'<place symbol="{symbol}"{n} x="{r(x)}" y="{r(y)}"{s}/>'


def label(x, y, w, h, size, content, colour=INK, name=None):
    return text(r(x - w / 2), r(y - h / 2), w, h, size, colour, content, name=name)


def hit_symbol(name, w, h):
    return (f'  <symbol name="{name}" kind="button"><up><rect x="{-w // 2}" y="{-h // 2}" w="{w}" h="{h}" '
            f'radius="20" fill="#FFFFFF" fillAlpha="0.01"/></up></symbol>')


def card(w, h, fill="#FFFFFF", line="#90A4AE"):
    return f'<rect x="{-w // 2}" y="{-h // 2}" w="{w}" h="{h}" radius="24" fill="{fill}" line="{line}" thickness="4"/>'


def arrange(items, at):
    """The right item (first in the table) moved to place `at`."""
    right, wrong = items[0], list(items[1:])
    wrong.insert(at, right)
    return [(item, k == at) for k, item in enumerate(wrong)]


def clip(body, x=0, y=0, scale=None):
    s = f' scale="{scale}"' if scale is not None else ""
    return f'<clip x="{r(x)}" y="{r(y)}"{s}>{body}</clip>'


# ---- pictures drawn here (the countable animals and things come from course/things) -------------

def pig():
    return ('<ellipse x="0" y="10" rx="46" ry="36" fill="#F8BBD0" line="#AD1457" thickness="3"/>'
            '<polygon points="-34,-20 -22,-44 -12,-22" fill="#F48FB1" line="#AD1457" thickness="3"/>'
            '<polygon points="34,-20 22,-44 12,-22" fill="#F48FB1" line="#AD1457" thickness="3"/>'
            '<ellipse x="0" y="18" rx="18" ry="12" fill="#F48FB1" line="#AD1457" thickness="3"/>'
            '<circle x="-6" y="18" r="3" fill="#AD1457"/><circle x="6" y="18" r="3" fill="#AD1457"/>'
            '<circle x="-16" y="-4" r="4" fill="#212121"/><circle x="16" y="-4" r="4" fill="#212121"/>')


def lion():
    mane = "".join(f'<circle x="{r(math.cos(a / 8 * math.pi) * 44)}" y="{r(math.sin(a / 8 * math.pi) * 44)}" r="18" '
                   f'fill="#EF6C00" line="#BF360C" thickness="2"/>' for a in range(16))
    return (mane + '<circle x="0" y="0" r="40" fill="#FFCA28" line="#BF360C" thickness="3"/>'
            '<circle x="-14" y="-8" r="5" fill="#212121"/><circle x="14" y="-8" r="5" fill="#212121"/>'
            '<polygon points="-8,6 8,6 0,16" fill="#6D4C41"/>'
            '<path d="M -12 22 Q 0 30 12 22" line="#6D4C41" thickness="3"/>')


def butterfly():
    return ('<ellipse x="-26" y="-16" rx="26" ry="22" fill="#F06292" line="#880E4F" thickness="3"/>'
            '<ellipse x="26" y="-16" rx="26" ry="22" fill="#F06292" line="#880E4F" thickness="3"/>'
            '<ellipse x="-20" y="20" rx="18" ry="16" fill="#BA68C8" line="#4A148C" thickness="3"/>'
            '<ellipse x="20" y="20" rx="18" ry="16" fill="#BA68C8" line="#4A148C" thickness="3"/>'
            '<ellipse x="0" y="2" rx="6" ry="32" fill="#4E342E"/>'
            '<path d="M -2 -28 Q -10 -46 -18 -48 M 2 -28 Q 10 -46 18 -48" line="#4E342E" thickness="3"/>')


def penguin():
    return ('<ellipse x="0" y="4" rx="34" ry="46" fill="#263238" line="#000000" thickness="3"/>'
            '<ellipse x="0" y="14" rx="22" ry="34" fill="#FFFFFF"/>'
            '<circle x="-10" y="-22" r="5" fill="#FFFFFF"/><circle x="10" y="-22" r="5" fill="#FFFFFF"/>'
            '<circle x="-10" y="-22" r="2" fill="#000000"/><circle x="10" y="-22" r="2" fill="#000000"/>'
            '<polygon points="-8,-12 8,-12 0,-2" fill="#FFA000"/>'
            '<ellipse x="-14" y="50" rx="12" ry="5" fill="#FFA000"/><ellipse x="14" y="50" rx="12" ry="5" fill="#FFA000"/>')


def geese():
    """Wild geese flying in a V."""
    goose = ('<path d="M -22 0 Q -11 -14 0 0 Q 11 -14 22 0" line="#5D4037" thickness="5"/>'
             '<ellipse x="0" y="1" rx="5" ry="4" fill="#5D4037"/>')
    return "".join(clip(goose, x, y) for x, y in ((-56, -26), (-28, -6), (0, 14), (28, -6), (56, -26)))


def tree(crown, ground=None, fruit=None):
    out = ('<rect x="-12" y="0" w="24" h="70" fill="#8D6E63" line="#4E342E" thickness="3"/>'
           f'<circle x="0" y="-30" r="52" fill="{crown}" line="#33691E" thickness="3"/>')
    if fruit:
        out += "".join(f'<circle x="{x}" y="{y}" r="9" fill="{fruit}"/>' for x, y in ((-24, -44), (20, -52), (-6, -14), (26, -16), (-30, -14)))
    return out


def season(name):
    """A season's picture, 300 by 220, centred."""
    box = lambda sky, ground: (f'<rect x="-150" y="-110" w="300" h="220" radius="18" fill="{sky}"/>'
                               f'<rect x="-150" y="50" w="300" h="60" radius="18" fill="{ground}"/>')
    if name == "spring":
        flowers = "".join(place("Flower", x, 70, scale=0.45) for x in (-110, -60, 40, 100))
        return box("#E1F5FE", "#AED581") + clip(tree("#A5D6A7", fruit="#F48FB1"), -30, -10) + flowers + clip(butterfly(), 90, -50, 0.5)
    if name == "summer":
        rays = "".join(f'<line x1="{r(math.cos(a) * 34)}" y1="{r(math.sin(a) * 34)}" x2="{r(math.cos(a) * 50)}" '
                       f'y2="{r(math.sin(a) * 50)}" line="#FFB300" thickness="5"/>' for a in (k * math.pi / 4 for k in range(8)))
        sun = clip(f'<circle x="0" y="0" r="28" fill="#FFD600" line="#FF8F00" thickness="3"/>{rays}', 90, -55)
        return box("#81D4FA", "#66BB6A") + clip(tree("#2E7D32"), -60, -10) + sun + \
            '<ellipse x="70" y="78" rx="40" ry="22" fill="#43A047" line="#1B5E20" thickness="3"/><ellipse x="70" y="74" rx="32" ry="14" fill="#E53935"/>'
    if name == "autumn":
        leaves = "".join(place("Leaf", x, y, scale=0.35) for x, y in ((60, -40), (100, 10), (30, 40), (120, -70)))
        return box("#FFF3E0", "#D7CCC8") + clip(tree("#FF8F00", fruit="#D84315"), -50, -10) + leaves
    if name == "winter":
        snow = "".join(f'<circle x="{x}" y="{y}" r="5" fill="#FFFFFF" line="#90A4AE" thickness="1"/>'
                       for x, y in ((-120, -80), (-70, -40), (-20, -90), (40, -60), (110, -90), (130, -30), (-100, 10), (10, -20)))
        man = ('<circle x="70" y="40" r="36" fill="#FFFFFF" line="#78909C" thickness="3"/>'
               '<circle x="70" y="-12" r="24" fill="#FFFFFF" line="#78909C" thickness="3"/>'
               '<circle x="62" y="-16" r="3" fill="#212121"/><circle x="78" y="-16" r="3" fill="#212121"/>'
               '<polygon points="70,-8 88,-4 70,-2" fill="#FF7043"/><rect x="50" y="-46" w="40" h="14" fill="#E53935"/>')
        return box("#CFD8DC", "#FFFFFF") + clip(tree("#ECEFF1"), -70, -10) + snow + man
    raise ValueError(name)


def calf():
    return ('<path d="M -30 -26 Q -44 -46 -36 -54 M 30 -26 Q 44 -46 36 -54" line="#FFF8E1" thickness="7"/>'
            '<ellipse x="-40" y="-14" rx="14" ry="8" fill="#8D6E63" line="#4E342E" thickness="2"/>'
            '<ellipse x="40" y="-14" rx="14" ry="8" fill="#8D6E63" line="#4E342E" thickness="2"/>'
            '<ellipse x="0" y="0" rx="32" ry="36" fill="#FFFFFF" line="#4E342E" thickness="3"/>'
            '<ellipse x="-12" y="-14" rx="10" ry="12" fill="#6D4C41"/>'
            '<circle x="-10" y="-8" r="4" fill="#212121"/><circle x="12" y="-8" r="4" fill="#212121"/>'
            '<ellipse x="0" y="20" rx="22" ry="14" fill="#F8BBD0" line="#4E342E" thickness="2"/>'
            '<circle x="-7" y="20" r="3" fill="#4E342E"/><circle x="7" y="20" r="3" fill="#4E342E"/>')


def rocket():
    return ('<path d="M 0 -50 Q 24 -24 20 30 L -20 30 Q -24 -24 0 -50 Z" fill="#ECEFF1" line="#37474F" thickness="3"/>'
            '<circle x="0" y="-8" r="9" fill="#4FC3F7" line="#37474F" thickness="3"/>'
            '<polygon points="-20,10 -36,40 -20,30" fill="#E53935" line="#37474F" thickness="2"/>'
            '<polygon points="20,10 36,40 20,30" fill="#E53935" line="#37474F" thickness="2"/>'
            '<polygon points="-10,30 10,30 0,52" fill="#FFB300"/>')


def planet(kind):
    colours = {"mars": ("#E57373", "#B71C1C"), "saturn": ("#FFE082", "#F57F17"), "neptune": ("#5C6BC0", "#1A237E"),
               "uranus": ("#80DEEA", "#00838F"), "earth": ("#64B5F6", "#0D47A1")}
    fill, line = colours[kind]
    out = f'<circle x="0" y="0" r="34" fill="{fill}" line="{line}" thickness="3"/>'
    if kind == "saturn":
        out += f'<ellipse x="0" y="0" rx="56" ry="12" line="{line}" thickness="5"/>'
    if kind == "mars":
        out += '<circle x="-10" y="-8" r="6" fill="#C62828"/><circle x="12" y="10" r="4" fill="#C62828"/>'
    return out


def icon(kind):
    """A small picture, about 100 across, centred."""
    if kind in ("mars", "saturn", "neptune", "uranus"):
        return planet(kind)
    if kind == "dance":
        return ('<path d="M -20 30 L -20 -30 L 30 -40 L 30 20" line="#6A1B9A" thickness="6"/>'
                '<ellipse x="-28" y="30" rx="12" ry="9" fill="#6A1B9A"/><ellipse x="22" y="20" rx="12" ry="9" fill="#6A1B9A"/>')
    if kind == "swing":
        return ('<path d="M -44 40 L -30 -40 L 30 -40 L 44 40" line="#6D4C41" thickness="6"/>'
                '<path d="M -14 -40 L -14 16 M 14 -40 L 14 16" line="#795548" thickness="3"/>'
                '<rect x="-22" y="14" w="44" h="10" fill="#FF7043"/>')
    if kind == "story":
        return place("Book", 0, 0, scale=1.1)
    if kind == "seesaw":
        return ('<polygon points="0,10 -16,36 16,36" fill="#8D6E63" line="#4E342E" thickness="3"/>'
                '<polygon points="-54,-6 54,22 52,30 -56,2" fill="#FFB74D" line="#E65100" thickness="3"/>')
    if kind == "maths":
        return card(100, 80, "#FFF8E1", "#F9A825") + label(0, 0, 96, 60, 36, "1+2", RED)
    if kind == "reading":
        return place("Book", 0, 0, scale=1.1)
    if kind == "sports":
        return place("Ball_Red", 0, 0, scale=0.9)
    if kind == "drawing":
        return place("Pencil", 0, 0, scale=1.1)
    if kind == "kite":
        return ('<polygon points="0,-44 32,0 0,44 -32,0" fill="#4FC3F7" line="#01579B" thickness="3"/>'
                '<path d="M 0 44 Q 10 60 0 76 Q -10 90 4 100" line="#01579B" thickness="3"/>')
    if kind == "tree":
        return clip(tree("#66BB6A"), 0, 0, 0.8)
    if kind in ("butterfly", "penguin", "geese", "pig", "lion", "calf", "rocket"):
        return globals()[kind]()
    if kind in ("spring", "summer", "autumn", "winter"):
        return season(kind)
    return place(kind, 0, 0, scale=1.2)  # a library thing


# ---- card contents ------------------------------------------------------------------------------

def content(items, w, h):
    """Items stacked down the card: ["t", text, size], ["p", picture, scale], ["tag", text]."""
    heights = []
    for it in items:
        if it[0] == "t":
            heights.append(it[2] + 16)
        elif it[0] == "p":
            heights.append((220 if it[1] in ("spring", "summer", "autumn", "winter") else 110) * (it[2] if len(it) > 2 else 1) + 10)
        else:
            heights.append(0)
    y = -sum(heights) / 2
    out = ""
    for it, hh in zip(items, heights):
        mid = y + hh / 2
        if it[0] == "t":
            out += label(0, mid, w - 24, it[2] + 12, it[2], it[1], it[3] if len(it) > 3 else INK)
        elif it[0] == "p":
            out += clip(icon(it[1]), 0, mid, it[2] if len(it) > 2 else None)
        elif it[0] == "tag":  # a ribbon across the top corner
            out += (f'<rect x="{w // 2 - 112}" y="{-h // 2 + 10}" w="100" h="40" radius="10" fill="#E53935"/>'
                    + label(w // 2 - 62, -h // 2 + 30, 96, 36, 26, it[1], "#FFFFFF"))
        y += hh
    return out


def calendar(year, month, mark=None):
    """A month page: title, weekdays, days; `mark` circled. 7 columns of 62."""
    import calendar as cal
    first, days = cal.monthrange(year, month)  # Monday 0
    first = (first + 1) % 7  # Sunday first
    out = card(470, 560, "#FFFFFF", "#455A64") + '<rect x="-235" y="-280" w="470" h="70" radius="24" fill="#EF5350"/>'
    out += label(0, -245, 440, 50, 34, f"{year}年{month}月", "#FFFFFF")
    for k, d in enumerate("日一二三四五六"):
        out += label(-186 + k * 62, -180, 60, 36, 26, d, RED if k in (0, 6) else INK)
    for day in range(1, days + 1):
        row, col = divmod(first + day - 1, 7)
        x, y = -186 + col * 62, -120 + row * 62
        if day == mark:
            out += f'<circle x="{x}" y="{y}" r="27" fill="#FFF59D" line="#F9A825" thickness="4"/>'
        out += label(x, y, 60, 40, 28, str(day), RED if col in (0, 6) else INK)
    return out


def month_page(name, days):
    """A page of a tear-off month: the month big, and its days as dots to count in rows of seven."""
    out = card(420, 520, "#FFFFFF", "#455A64") + '<rect x="-210" y="-260" w="420" h="90" radius="24" fill="#42A5F5"/>'
    out += label(0, -215, 400, 70, 52, name, "#FFFFFF")
    for d in range(days):
        row, col = divmod(d, 7)
        out += label(-162 + col * 54, -120 + row * 62, 50, 40, 26, str(d + 1))
    return out


def year_page():
    out = card(420, 520, "#FFFFFF", "#455A64") + '<rect x="-210" y="-260" w="420" h="90" radius="24" fill="#42A5F5"/>'
    out += label(0, -215, 400, 70, 48, "一年", "#FFFFFF")
    for m in range(12):
        row, col = divmod(m, 3)
        out += (f'<rect x="{-170 + col * 120}" y="{-150 + row * 100}" w="100" h="80" radius="12" fill="#E3F2FD" line="#90CAF9" thickness="3"/>'
                + label(-120 + col * 120, -110 + row * 100, 96, 40, 30, f"{m + 1}月"))
    return out


def leaf(date):
    """A tear-off calendar leaf as a card's content: year and month, the day big."""
    y, m, d = date
    return (label(0, -70, 260, 40, 30, f"{y}年", INK) + label(0, -28, 260, 40, 30, f"{m}月", INK)
            + label(0, 50, 260, 100, 84, str(d), RED) + '<rect x="-120" y="-130" w="240" h="20" radius="6" fill="#EF5350"/>')


def week_board(title, rows, face=None):
    """A week plan: per row a picture, what happens and the weekday; whose plan it is by the title."""
    h = 110 * len(rows) + 90
    out = card(520, h, "#FFFDE7", "#8D6E63") + label(0, -h / 2 + 40, 480, 50, 34, title, "#5D4037")
    if face:
        out += clip(icon(face), -200, -h / 2 + 40, 0.7)
    for k, (pic, what, day) in enumerate(rows):
        y = -h / 2 + 130 + k * 110
        out += (f'<rect x="-240" y="{r(y - 48)}" w="480" h="96" radius="16" fill="#FFFFFF" line="#D7CCC8" thickness="3"/>'
                + clip(icon(pic), -180, y, 0.8) + label(-20, y, 200, 50, 34, what) + label(160, y, 140, 50, 34, day, RED))
    return out


def context(c):
    k = c["kind"]
    if k == "calendar":
        return calendar(c["year"], c["month"], c.get("mark"))
    if k == "month":
        return month_page(c["name"], c["days"])
    if k == "year":
        return year_page()
    if k == "board":
        return week_board(c["title"], c["rows"], c.get("face"))
    raise ValueError(k)


# ---- scene kinds --------------------------------------------------------------------------------

def scene_cards(p, scene, hits):
    w, h = p["card"]
    body = ""
    # Cards whose order means something (days in a row) stand as listed, `right` the answer.
    if "right" in scene:
        cards = [(c, k == scene["right"]) for k, c in enumerate(scene["cards"])]
    else:
        cards = arrange(scene["cards"], scene["at"])
    if "context" in scene:  # the picture to read on the left, the cards down the right
        body += clip(context(scene["context"]), -300, 20)
        xs = [(300, 20 + (k - (len(cards) - 1) / 2) * (h + 24)) for k in range(len(cards))]
    else:
        cols = min(len(cards), p.get("cols", len(cards)))
        rows = (len(cards) + cols - 1) // cols
        xs = [(((k % cols) - (cols - 1) / 2) * (w + 40), 20 + ((k // cols) - (rows - 1) / 2) * (h + 30)) for k in range(len(cards))]
    for (items, right), (x, y) in zip(cards, xs):
        face = leaf(items) if p.get("face") == "leaf" else content(items, w, h)
        body += clip(card(w, h) + face + place(hits, name="rightBtn" if right else "wrongBtn"), x, y)
    return body


def scene_groups(p, counts, hits):
    """Three cards, each a group of animals in rows of five (a ten-frame pattern); the card is the
    button "btn" + its count."""
    body = ""
    for k, (n, animal) in enumerate(zip(counts, p["animals"])):
        x = (k - 1) * 400
        rows = (n + 4) // 5
        grid = ""
        for i in range(n):
            row, col = divmod(i, 5)
            grid += place(animal, -128 + col * 64, -((rows - 1) * 64) / 2 + row * 64, scale=0.62)
        body += clip(card(370, 400) + clip(grid, 0, 0) + place(hits, name=f"btn{n}"), x, 30)
    return body


def giraffe(h, scarf):
    """A young giraffe `h` points tall, its feet at 0."""
    legs = "".join(f'<rect x="{r(x)}" y="{r(-0.4 * h)}" w="14" h="{r(0.4 * h)}" radius="6" fill="#FFCA28" line="#8D6E63" thickness="2"/>'
                   for x in (-0.16 * h, -0.1 * h, 0.04 * h, 0.1 * h))
    body = f'<ellipse x="0" y="{r(-0.45 * h)}" rx="{r(0.2 * h)}" ry="{r(0.09 * h)}" fill="#FFCA28" line="#8D6E63" thickness="3"/>'
    neck = (f'<polygon points="{r(0.08 * h)},{r(-0.46 * h)} {r(0.18 * h)},{r(-0.5 * h)} {r(0.24 * h)},{r(-0.88 * h)} '
            f'{r(0.17 * h)},{r(-0.9 * h)}" fill="#FFCA28" line="#8D6E63" thickness="3"/>')
    head = (f'<path d="M {r(0.18 * h)} {r(-0.93 * h)} L {r(0.18 * h)} {r(-h)} M {r(0.24 * h)} {r(-0.93 * h)} L {r(0.24 * h)} {r(-h)}" '
            'line="#6D4C41" thickness="5"/>'
            f'<ellipse x="{r(0.23 * h)}" y="{r(-0.91 * h)}" rx="{r(0.07 * h)}" ry="{r(0.045 * h)}" fill="#FFCA28" line="#8D6E63" thickness="3"/>'
            f'<circle x="{r(0.25 * h)}" y="{r(-0.92 * h)}" r="4" fill="#212121"/>')
    spots = "".join(f'<circle x="{r(x * h)}" y="{r(y * h)}" r="{r(0.025 * h)}" fill="#A1887F"/>'
                    for x, y in ((-0.1, -0.46), (0.02, -0.42), (0.1, -0.47), (0.17, -0.62), (0.2, -0.76)))
    collar = f'<ellipse x="{r(0.15 * h)}" y="{r(-0.52 * h)}" rx="22" ry="10" fill="{scarf}" line="#37474F" thickness="2"/>'
    return legs + body + neck + spots + collar + head


SCARVES = ["#E53935", "#1E88E5", "#8E24AA"]


def scene_heights(p, heights, symbols):
    """Three young giraffes by a wall chart marked in centimetres from the floor; each giraffe is
    the button "btn" + its height."""
    per_cm, floor = 28, 300
    body = f'<rect x="-600" y="{floor}" w="1200" h="10" fill="#8D6E63"/>'
    body += f'<rect x="-600" y="{floor - 20 * per_cm - 24}" w="96" h="{20 * per_cm + 24}" radius="10" fill="#FFF8E1" line="#8D6E63" thickness="3"/>'
    for cm in range(0, 21):
        y = floor - cm * per_cm
        long_ = cm % 5 == 0
        body += f'<line x1="-600" y1="{y}" x2="{-560 if long_ else -575}" y2="{y}" line="#5D4037" thickness="3"/>'
        if cm % 2 == 0:
            body += label(-532, y, 52, 28, 24, str(cm), "#5D4037")
    for k, n in enumerate(heights):
        x = -250 + k * 330
        h = n * per_cm
        hit = f"Giraffe_Hit_{n}"
        if not any(f'name="{hit}"' in s for s in symbols):
            symbols.append(hit_symbol(hit, 240, h + 20))
        body += (f'<line x1="-504" y1="{floor - h}" x2="{x + r(0.26 * h)}" y2="{floor - h}" line="#E53935" thickness="3" lineAlpha="0.7"/>'
                 + clip(giraffe(h, SCARVES[k]), x, floor) + clip(place(hit, name=f"btn{n}"), x + 20, floor - h / 2))
    return body


def scene_gap(p, scene, f, symbols):
    """A row of three numbers with a gap, and the two candidates below, each in its effect clip."""
    row = scene["row"]
    gap = row.index(None)
    # The right candidate (first in the table) must be the one number that fills the gap.
    known = [(k, n) for k, n in enumerate(row) if n is not None]
    k0, n0 = known[0]
    if scene["choices"][0] != n0 + (gap - k0) or len(set(scene["choices"])) != len(scene["choices"]):
        raise ValueError(f"course {p['course']} {p['slot']} scene {f}: {scene['choices'][0]} does not fill the gap of {row}")
    body = ""
    for k, n in enumerate(row):
        x = (k - 1) * 200
        if n is None:
            body += (f'<rect x="{x - 70}" y="-290" w="140" h="140" radius="20" fill="#FFFFFF" line="#E53935" thickness="5"/>'
                     + label(x, -220, 120, 100, 80, "?", RED))
        else:
            body += (f'<rect x="{x - 70}" y="-290" w="140" h="140" radius="20" fill="#FFF8E1" line="#F9A825" thickness="5"/>'
                     + label(x, -220, 120, 100, 80, str(n)))
    thing = p["thing"]
    for k, (n, right) in enumerate(arrange(scene["choices"], scene["at"])):
        inner = (card(360, 330, "#FFFFFF", "#90A4AE") + clip(icon(thing), 0, -30, p.get("thingScale", 2.2))
                 + f'<circle x="0" y="{100}" r="44" fill="#FFFFFF" line="#1E88E5" thickness="5"/>'
                 + label(0, 100, 80, 70, 56, str(n), "#0D47A1") + place("Gap_Hit", name="rightBtn" if right else "wrongBtn"))
        sym = f"Gap_{f}_{k + 1}"
        symbols.append(effect_symbol(sym, inner))
        body += place(sym, (k * 2 - 1) * 260, 110, name=f"effect{k + 1}")
    return body


def door(kind, shape):
    """A doorway of `shape`, about 200 tall, its bottom at 100."""
    fill, line = ("#8D6E63", "#3E2723") if kind == "door" else ("#263238", "#000000")
    a = f'fill="{fill}" line="{line}" thickness="6"'
    if shape == "rectangle":
        d = f'<rect x="-70" y="-100" w="140" h="200" {a}/>'
    elif shape == "square":
        d = f'<rect x="-90" y="-80" w="180" h="180" {a}/>'
    elif shape == "circle":
        d = f'<circle x="0" y="0" r="100" {a}/>'
    elif shape == "oval":
        d = f'<ellipse x="0" y="0" rx="70" ry="100" {a}/>'
    elif shape == "triangle":
        d = f'<polygon points="0,-100 100,100 -100,100" {a}/>'
    elif shape == "trapezoid":
        d = f'<polygon points="-50,-90 50,-90 100,100 -100,100" {a}/>'
    else:
        raise ValueError(shape)
    if kind == "door":
        d += '<circle x="40" y="20" r="10" fill="#FFD54F" line="#F57F17" thickness="3"/>'
    return d


def scene_doors(p, scene, f, symbols):
    kind = p["door"]
    wall = "#FFCCBC" if kind == "door" else "#A1887F"
    body = f'<rect x="-600" y="-300" w="1200" h="580" radius="30" fill="{wall}" line="#6D4C41" thickness="4"/>'
    if kind == "passage":  # rocks of the hill
        body += "".join(f'<ellipse x="{x}" y="{y}" rx="40" ry="22" fill="#8D6E63"/>' for x, y in ((-520, -240), (-200, -260), (160, -240), (500, -250), (-560, 200), (540, 210)))
    names = ["rightBtn", "wrongBtn1", "wrongBtn2"]
    order = arrange(scene["shapes"], scene["at"])
    wrong = iter(names[1:])
    spots = []
    for k, (shape, right) in enumerate(order):
        x = (k - 1) * 380
        name = "rightBtn" if right else next(wrong)
        spots.append((name, x))
        body += clip(door(kind, shape) + place("Door_Hit", name=name), x, 20)
    fx = f"Doors_Fx_{f}"
    frames = [f'    <frame n="1"><stop/></frame>']
    for k, name in enumerate(names):
        x = dict(spots)[name]
        frames.append(f'    <frame n="{k + 2}" label="{name}">{place("Door_Effect", x, 20, name="effect")}<stop/></frame>')
    symbols.append(f'  <symbol name="{fx}">\n' + "\n".join(frames) + '\n  </symbol>')
    return body + place(fx, 0, 0, name="effects")


def scene_places(p):
    """The one scene of the find-the-place practices, top-level."""
    hits = "Place_Hit"
    out = ""
    if p["form"] == "buttons":  # five round buttons in a row, arrows saying which way to count
        colours = ["#EF5350", "#FFCA28", "#66BB6A", "#42A5F5", "#AB47BC"]
        out += label(130, 300, 120, 50, 36, "左", INK) + label(1150, 300, 120, 50, 36, "右", INK)
        out += '<path d="M 200 360 L 1080 360" line="#78909C" thickness="6"/><polygon points="1080,344 1110,360 1080,376" fill="#78909C"/>'
        for k, c in enumerate(colours):
            x = 240 + k * 200
            out += clip(f'<circle x="0" y="0" r="78" fill="#ECEFF1" line="#546E7A" thickness="5"/>'
                        f'<circle x="0" y="-6" r="60" fill="{c}" line="#37474F" thickness="4"/>'
                        + place("Round_Hit", name=f"btn{k + 1}"), x, 520)
        return out, [hit_symbol("Round_Hit", 170, 170)]
    if p["form"] == "animals":
        out += label(130, 300, 120, 50, 36, "左", INK) + label(1150, 300, 120, 50, 36, "右", INK)
        out += '<path d="M 200 360 L 1080 360" line="#78909C" thickness="6"/><polygon points="1080,344 1110,360 1080,376" fill="#78909C"/>'
        for k, a in enumerate(p["animals"]):
            x = 240 + k * 200
            out += clip(place(a, 0, 0, scale=1.8) + place(hits, name=f"btn{k + 1}"), x, 540)
        return out, [hit_symbol(hits, 170, 180)]
    if p["form"] == "lift":  # the lift's panel, floor 10 at the top, the piglet beside it
        out += '<rect x="330" y="130" w="320" h="600" radius="24" fill="#B0BEC5" line="#455A64" thickness="6"/>'
        out += '<rect x="350" y="150" w="280" h="560" radius="12" fill="#CFD8DC"/>'
        for k, n in enumerate(sorted(p["floors"], reverse=True)):
            y = 200 + k * 116
            out += clip(f'<circle x="0" y="0" r="46" fill="#FFFFFF" line="#37474F" thickness="5"/>'
                        + label(0, 0, 90, 60, 44, str(n), "#0D47A1") + place("Floor_Hit", name=f"btn{n}"), 490, y)
        out += clip(pig(), 900, 520, 2.6) + label(900, 700, 300, 50, 32, "小猪", INK)
        return out, [hit_symbol("Floor_Hit", 96, 96)]
    if p["form"] == "numbers":  # the number buttons in two rows, mixed up
        for k, n in enumerate(p["numbers"]):
            row, col = divmod(k, 5)
            x, y = 240 + col * 200, 330 + row * 240
            out += clip(f'<rect x="-80" y="-80" w="160" h="160" radius="28" fill="#FFF8E1" line="#F57F17" thickness="5"/>'
                        + label(0, 0, 150, 90, 72, str(n), "#BF360C") + place("Number_Hit", name=f"btn{n}"), x, y)
        return out, [hit_symbol("Number_Hit", 160, 160)]
    raise ValueError(p["form"])


def effect_at(p):
    """Where the outcome mark shows: over no answer, so a tick never lies on a wrong choice and a
    cross never on the right one."""
    if "effect" in p:
        return tuple(p["effect"])
    if p["kind"] == "cards" and "context" not in p["scenes"][0]:
        h = p["card"][1]
        rows = (len(p["scenes"][0]["cards"]) + p.get("cols", 99) - 1) // p.get("cols", 99)
        top = CY + 20 - (rows * h + (rows - 1) * 30) / 2
        return CX, max(170, top - 64)
    return CX, CY


def main_frame(inner, effect_place):
    return "\n".join([
        '  <main>', '    <frame n="1">',
        f'      <rect x="0" y="0" w="1280" h="800" fill="{SKY}"/>',
        f'      <rect x="0" y="680" w="1280" h="120" fill="{GRASS}"/>',
        f'      {inner}',
        '      <rect x="90" y="18" w="1060" h="84" radius="26" fill="#FFFFFF" line="#81C784" thickness="4"/>',
        '      ' + text(110, 32, 1020, 56, 32, DARK, "", name="tip_txt"),
        f'      {effect_place}',
        '      <place symbol="Btn_Exit" name="exit_btn" x="1215" y="60"/>',
        '      <stop/>', '    </frame>', '  </main>'])


def scenes_symbol(frames):
    return '  <symbol name="Scenes">\n' + "\n".join(f'    <frame n="{f}">{b}<stop/></frame>' for f, b in enumerate(frames, 1)) + '\n  </symbol>'


def practice(p):
    kind = p["kind"]
    symbols, effect = [], True
    if kind == "places":
        inner, hits = scene_places(p)
        symbols += hits
    else:
        frames = []
        if kind == "cards":
            w, h = p["card"]
            symbols.append(hit_symbol("Card_Hit", w, h))
            frames = [scene_cards(p, s, "Card_Hit") for s in p["scenes"]]
        elif kind == "groups":
            symbols.append(hit_symbol("Group_Hit", 370, 400))
            frames = [scene_groups(p, counts, "Group_Hit") for counts in p["scenes"]]
        elif kind == "heights":
            frames = [scene_heights(p, hs, symbols) for hs in p["scenes"]]
        elif kind == "gap":
            effect = False
            symbols.append(hit_symbol("Gap_Hit", 360, 330))
            frames = [scene_gap(p, s, f, symbols) for f, s in enumerate(p["scenes"], 1)]
        elif kind == "doors":
            effect = False
            symbols += [hit_symbol("Door_Hit", 220, 220), effect_symbol("Door_Effect")]
            frames = [scene_doors(p, s, f, symbols) for f, s in enumerate(p["scenes"], 1)]
        else:
            raise ValueError(kind)
        if len(frames) != p["frames"]:
            raise ValueError(f"course {p['course']} {p['slot']}: {p['frames']} scenes wanted")
        symbols.append(scenes_symbol(frames))
        inner = place("Scenes", CX, CY, "mc")
    if effect:
        symbols.append(effect_symbol("Practice_Effect"))
    return "\n".join([
        '<?xml version="1.0" encoding="utf-8"?>',
        f'<!-- Generated by art/gen/findpt_practices.py: course {p["course"]} practice {p["slot"]}; '
        'edit the table, not this file. -->',
        '<bundle fps="24">', *[f'  <include lib="{lib}"/>' for lib in LIBS], *symbols,
        main_frame(inner, place("Practice_Effect", *effect_at(p), "effect") if effect else ""), '</bundle>', ''])


def main(argv):
    return run_json_generator(argv, __doc__, relpath, practice)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
