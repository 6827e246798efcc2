#!/usr/bin/env python3
"""Writes the art of the logic hub, its level menus, the four logic games, their result panel and
the number-pattern worksheet, under "appapk/sxmodule/logicModule/".

    logic.py --list TABLE        print the sources this table makes
    logic.py TABLE OUTDIR        write them

Every scene comes from the table, so the answer the code judges is the one the picture shows:
game 1's odd one out is the table's "odd" item, game 2's answer continues the table's pattern (or
is the count of rolling objects), game 4's right piece has the target's own outline, and the
tangram pieces are the seven pieces of one square, their outlines the same polygons in place.
"""
import json
import math
import os
import sys
from xml.sax.saxutils import escape

from common import write_if_changed

FONT = 'font="黑体"'
ROOT = "appapk/sxmodule/logicModule"
OUTS = ["logicModule", "logicGames/gameOver", "guilv"] + \
       [f"logicGames/logicGame{g}/logicGameMenu" for g in range(1, 5)] + \
       [f"logicGames/logicGame{g}/logicGame" for g in range(1, 5)]
TITLES = {1: "找不同", 2: "找规律", 3: "七巧板", 4: "对对碰"}
LEVELS = {1: 3, 2: 2, 3: 2, 4: 2}
SKY = {1: ("#B3E5FC", "#E1F5FE"), 2: ("#FFE0B2", "#FFF8E1"), 3: ("#C8E6C9", "#F1F8E9"), 4: ("#E1BEE7", "#F3E5F5")}


def text(x, y, w, h, size, color, body="", name=None, align="center", bold=True):
    n = f' name="{name}"' if name else ""
    b = ' bold="true"' if bold else ""
    return (f'<text{n} x="{x}" y="{y}" w="{w}" h="{h}" size="{size}" color="{color}" align="{align}" '
            f'{FONT}{b} selectable="false">{escape(body)}</text>')


def button(name, label, style, x, y, w=280, h=88, size=34):
    return f'<button name="{name}" style="{style}" label="{escape(label)}" w="{w}" h="{h}" size="{size}" {FONT} x="{x}" y="{y}"/>'


def background(top="#B3E5FC", bottom="#E1F5FE", ground="#AED581"):
    return (f'<rect x="0" y="0" w="1280" h="800"><linear angle="90"><stop at="0" color="{top}"/>'
            f'<stop at="1" color="{bottom}"/></linear></rect>\n    <ellipse x="640" y="860" rx="900" ry="190" fill="{ground}"/>')


def title(body, y=40):
    return (f'<roundrect x="346" y="{y + 6}" w="600" h="110" radius="36" fill="#000000" fillAlpha="0.15"/>'
            f'<roundrect x="340" y="{y}" w="600" h="110" radius="36" fill="#FFFFFF" line="#5D4037" thickness="5"/>'
            + text(340, y + 22, 600, 70, 54, "#E65100", body))


def exit_button():
    return '<place symbol="Btn_Exit" name="exit_btn" x="1190" y="20"/>'


def bundle(body, symbols="", libs=("common/buttons", "common/shapes", "common/effects")):
    inc = "\n".join(f'  <include lib="{l}"/>' for l in libs)
    return f"""<?xml version="1.0" encoding="utf-8"?>
<!-- Written by art/gen/logic.py from logic.json. -->
<bundle fps="24">
{inc}
{symbols}
  <main>
    {body}
    <stop/>
  </main>
</bundle>
"""


# ---- hub, menus, result panel ------------------------------------------------------------------

def hub():
    cards = [("guilv_btn", "数字找规律", "orange", 140, 220)]
    for g in range(1, 5):
        cards.append((f"logicGame{g}_btn", TITLES[g], ["green", "blue", "purple", "red"][g - 1],
                      140 + (g % 3) * 360, 220 + (g // 3) * 200))
    rows = "\n    ".join(button(n, l, s, x, y, 320, 150, 44) for n, l, s, x, y in cards)
    return bundle(f"""{background()}
    {title("逻辑练习")}
    {rows}
    {exit_button()}""")


def menu(game):
    levels = LEVELS[game]
    names = ["第一关", "第二关", "第三关"]
    left = 640 - levels * 170
    rows = "\n    ".join(button(f"level{k + 1}_btn", names[k], ["green", "orange", "red"][k], left + k * 340 + 20, 340, 300, 130, 44)
                         for k in range(levels))
    top, bottom = SKY[game]
    return bundle(f"""{background(top, bottom)}
    {title(TITLES[game])}
    {text(240, 200, 800, 60, 32, "#4E342E", "选一关开始吧！")}
    {rows}
    {exit_button()}""")


def game_over():
    return bundle(f"""<rect x="0" y="0" w="1280" h="800" fill="#000000" fillAlpha="0.45"/>
    <roundrect x="340" y="150" w="600" h="480" radius="40" fill="#FFFDE7" line="#5D4037" thickness="6"/>
    {text(340, 180, 600, 70, 54, "#E65100", "完成啦！")}
    {text(400, 290, 200, 50, 36, "#4E342E", "用时")}
    {text(600, 284, 280, 60, 44, "#1565C0", "00:00:00", name="time_txt")}
    {text(400, 380, 200, 50, 36, "#4E342E", "得分")}
    {text(600, 374, 280, 60, 44, "#E65100", "0", name="score_txt")}
    {button("playAgain_btn", "再玩一次", "green", 380, 500, 240, 90)}
    {button("exit_btn", "返回", "purple", 660, 500, 240, 90)}""")


def hud():
    return f"""<roundrect x="20" y="14" w="260" h="76" radius="20" fill="#FFFFFF" fillAlpha="0.9" line="#5D4037" thickness="3"/>
    {text(30, 30, 90, 44, 30, "#4E342E", "得分")}
    {text(120, 24, 150, 54, 40, "#E65100", "0分", name="score_txt")}
    <roundrect x="300" y="14" w="280" h="76" radius="20" fill="#FFFFFF" fillAlpha="0.9" line="#5D4037" thickness="3"/>
    {text(310, 30, 90, 44, 30, "#4E342E", "时间")}
    {text(400, 24, 170, 54, 36, "#1565C0", "00:00:00", name="time_txt")}
    {exit_button()}"""


def effect_symbol(name="Logic_Effect", inner=""):
    """The effect clip of a play: "normal" (idle), "right" .. "rightOver", "wrong" .. "wrongOver";
    `inner` stays on every frame (the tangram's outlines)."""
    tick = '<place symbol="Fx_Tick" name="tick" x="640" y="420"/>'
    cross = '<place symbol="Fx_Cross" name="cross" x="640" y="420"/>'
    return f"""  <symbol name="{name}">
    <frame n="1" label="normal">{inner}<stop/></frame>
    <frame n="2" label="right">{inner}<place symbol="Fx_Tick" name="tick" x="640" y="420" scale="0.3"/></frame>
    <frame n="12" label="rightOver">{inner}{tick}<stop/></frame>
    <frame n="13" label="wrong">{inner}<place symbol="Fx_Cross" name="cross" x="640" y="420" scale="0.5"/></frame>
    <frame n="24" label="wrongOver">{inner}{cross}<stop/></frame>
  </symbol>"""


def prompt(body):
    return (f'<roundrect x="190" y="108" w="900" h="70" radius="24" fill="#FFFFFF" fillAlpha="0.9" line="#5D4037" thickness="3"/>'
            + text(190, 120, 900, 50, 34, "#4E342E", body))


def pick_button(name, content, x, y, w=180, h=180):
    # Each button in a holder of its own: several wrong choices share the name "wrongBtn".
    return (f'<clip x="{x}" y="{y}"><button name="{name}"><up><roundrect x="{-w // 2}" y="{-h // 2}" w="{w}" h="{h}" radius="26" '
            f'fill="#FFFFFF" line="#5D4037" thickness="4"/>{content}</up></button></clip>')


def ring(x, y, r=110):
    return f'<circle x="{x}" y="{y}" r="{r}" line="#FF1744" thickness="8"/>'


# ---- game 1: odd one out -------------------------------------------------------------------------

def dots(n, shape="Ball_Red"):
    spots = {1: [(0, 0)], 2: [(-36, 0), (36, 0)], 3: [(-40, 30), (40, 30), (0, -36)], 4: [(-36, -36), (36, -36), (-36, 36), (36, 36)]}
    return "".join(f'<place symbol="{shape}" x="{x}" y="{y}" scale="0.45"/>' for x, y in spots[n])


def game1(t):
    levels = t["game1"]["levels"]
    clips = []
    for li, level in enumerate(levels):
        frames = []
        for fi, (scene, odd) in enumerate(zip(level["scenes"], level["odd"])):
            base, other = scene
            cells = []
            for k in range(4):
                x, y = 250 + k * 260, 440
                item = other if k == odd else base
                inner = dots(item) if level["kind"] == "count" else f'<place symbol="{item}" scale="1.4"/>'
                cells.append(pick_button("rightBtn" if k == odd else "wrongBtn", inner, x, y, 200, 200))
            rx = 250 + odd * 260
            mark = f'<clip name="rightMC" x="{rx}" y="440"><frame><stop/></frame><frame>{ring(0, 0, 125)}<stop/></frame></clip>'
            frames.append(f'      <frame n="{fi + 1}">{prompt(level["name"])}{"".join(cells)}{mark}<stop/></frame>')
        clips.append(f'  <symbol name="Logic1_Level{li + 1}">\n' + "\n".join(frames) + "\n  </symbol>")
    holder = "".join(f'<place symbol="Logic1_Level{k + 1}" name="mc{k + 1}"/>' for k in range(len(levels)))
    symbols = "\n".join(clips) + "\n" + effect_symbol() + f'\n  <symbol name="Logic1_Holder">{holder}</symbol>'
    return bundle(f"""{background(*SKY[1])}
    <place symbol="Logic1_Holder" name="mc"/>
    <place symbol="Logic_Effect" name="effect"/>
    {hud()}""", symbols)


# ---- game 2: what comes next / count the rolling objects ------------------------------------------

def game2(t):
    g = t["game2"]
    shapes = t["shapes"]
    frames1, frames2 = [], []
    for fi, pattern in enumerate(g["patterns"]):
        row = "".join(f'<place symbol="{pattern[k % len(pattern)]}" x="{170 + k * 135}" y="300"/>' for k in range(6))
        row += (f'<roundrect x="{170 + 6 * 135 - 55}" y="245" w="110" h="110" radius="18" fill="#FFFFFF" line="#E65100" thickness="4"/>'
                + text(170 + 6 * 135 - 55, 270, 110, 60, 48, "#E65100", "?"))
        answer = pattern[6 % len(pattern)]
        wrongs = [s for s in shapes if s not in pattern][:2] if len(set(pattern)) < len(shapes) - 1 else shapes[:2]
        options = [answer] + wrongs
        order = [fi % 3, (fi + 1) % 3, (fi + 2) % 3]
        cells = []
        for slot, opt_index in enumerate(order):
            opt = options[opt_index]
            cells.append(pick_button("rightBtn" if opt_index == 0 else "wrongBtn", f'<place symbol="{opt}" scale="1.3"/>',
                                     390 + slot * 250, 560))
        frames1.append(f'      <frame n="{fi + 1}">{prompt("下一个应该是什么？")}{row}{"".join(cells)}<stop/></frame>')
    for fi, (count, shape) in enumerate(g["counts"]):
        objs = "".join(f'<place symbol="{shape}" name="o{k}" x="{-220 + (k % 4) * 140}" y="{-60 + (k // 4) * 120}" scale="0.8"/>'
                       for k in range(count))
        numbers = [count, count + 1 if fi % 2 else max(1, count - 1), count + 2]
        if numbers[1] == numbers[0]:
            numbers[1] = count + 3
        order = [fi % 3, (fi + 1) % 3, (fi + 2) % 3]
        cells = []
        for slot, opt_index in enumerate(order):
            n = numbers[opt_index]
            cells.append(pick_button("rightBtn" if opt_index == 0 else "wrongBtn", text(-90, -40, 180, 80, 64, "#D84315", str(n)),
                                     1000, 260 + slot * 190, 160, 160))
        frames2.append(f'      <frame n="{fi + 1}">{prompt("框里一共有几个？")}<clip name="objs_mc" x="470" y="470">{objs}</clip>'
                       f'{"".join(cells)}<stop/></frame>')
    symbols = (f'  <symbol name="Logic2_Level1">\n' + "\n".join(frames1) + "\n  </symbol>\n"
               f'  <symbol name="Logic2_Level2">\n' + "\n".join(frames2) + "\n  </symbol>\n"
               + effect_symbol() + '\n  <symbol name="Logic2_Holder"><place symbol="Logic2_Level1" name="mc1"/>'
               '<place symbol="Logic2_Level2" name="mc2"/></symbol>'
               '\n  <symbol name="Logic2_Box" kind="shape"><roundrect x="0" y="0" w="640" h="440" radius="24" fill="#FFFFFF" fillAlpha="0.6" line="#5D4037" thickness="5"/></symbol>')
    return bundle(f"""{background(*SKY[2])}
    <place symbol="Logic2_Box" name="kuang_mc" x="150" y="250"/>
    <place symbol="Logic2_Holder" name="mc"/>
    <place symbol="Logic_Effect" name="effect"/>
    {hud()}""", symbols)


# ---- game 3: tangram ---------------------------------------------------------------------------------

UNIT = 50
# The seven pieces of a 4 x 4 square, in units.
PIECES = [
    [(0, 0), (4, 0), (2, 2)],
    [(0, 0), (2, 2), (0, 4)],
    [(4, 2), (4, 4), (2, 4)],
    [(4, 0), (4, 2), (3, 1)],
    [(2, 2), (3, 3), (1, 3)],
    [(2, 2), (3, 1), (4, 2), (3, 3)],
    [(0, 4), (1, 3), (3, 3), (2, 4)],
]
COLOURS = ["#EF5350", "#42A5F5", "#FFCA28", "#66BB6A", "#AB47BC", "#FF7043", "#26C6DA"]
# Figures: the square turned and mirrored; (rotation in degrees, mirrored).
FIGURES = {1: [(0, False), (90, False), (180, False), (270, False), (45, False)],
           2: [(0, True), (90, True), (180, True), (270, True), (45, True)]}
STARTS = [(1000, 200), (1160, 260), (1000, 380), (1170, 440), (1010, 560), (1150, 620), (1040, 700)]
FIG_CENTRE = (420, 450)


def transform(pts, rot, mirror):
    out = []
    a = math.radians(rot)
    for x, y in pts:
        x, y = (x - 2) * UNIT, (y - 2) * UNIT
        if mirror:
            x = -x
        out.append((x * math.cos(a) - y * math.sin(a), x * math.sin(a) + y * math.cos(a)))
    return out


def centroid(pts):
    return (sum(p[0] for p in pts) / len(pts), sum(p[1] for p in pts) / len(pts))


def poly(pts, origin, fill=None, line="#5D4037", thickness=3, dash=False):
    p = " ".join(f"{x - origin[0]:.3f},{y - origin[1]:.3f}" for x, y in pts)
    f = f' fill="{fill}"' if fill else ' fill="#FFFFFF" fillAlpha="0.5"'
    return f'<polygon points="{p}"{f} line="{line}" thickness="{thickness}"/>'


def game3(t):
    symbols = []
    for level in (1, 2):
        frames = []
        for fi, (rot, mirror) in enumerate(FIGURES[level]):
            outlines, pieces = [], []
            for k, piece in enumerate(PIECES):
                pts = transform(piece, rot, mirror)
                c = centroid(pts)
                tx, ty = FIG_CENTRE[0] + c[0], FIG_CENTRE[1] + c[1]
                sym = f"Tan{level}_{fi + 1}_{k + 1}"
                symbols.append(f'  <symbol name="{sym}" kind="shape">{poly(pts, c, COLOURS[k])}</symbol>')
                symbols.append(f'  <symbol name="{sym}_K" kind="shape">{poly(pts, c, None, "#795548", 3)}</symbol>')
                outlines.append(f'<place symbol="{sym}_K" name="kuang{k + 1}" x="{tx:.3f}" y="{ty:.3f}"/>')
                sx, sy = STARTS[(k + fi) % 7]
                pieces.append(f'<clip name="dragObj{k + 1}" x="{sx}" y="{sy}"><place symbol="{sym}"/></clip>')
            effect = f"Tan{level}_{fi + 1}_Effect"
            symbols.append(effect_symbol(effect, "".join(outlines)))
            frames.append(f'      <frame n="{fi + 1}"><clip name="container"><place symbol="{effect}" name="effect"/>'
                          f'{"".join(pieces)}</clip><stop/></frame>')
        symbols.append(f'  <symbol name="Logic3_Level{level}">\n' + "\n".join(frames) + "\n  </symbol>")
    return bundle(f"""{background(*SKY[3])}
    {prompt("把七块拼板拖进图形里，拼成这幅图！")}
    <place symbol="Logic3_Level1" name="mc1"/>
    <place symbol="Logic3_Level2" name="mc2"/>
    {hud()}""", "\n".join(symbols))


# ---- game 4: the piece that fits the target ---------------------------------------------------------

def shape_points(kind, r):
    if kind == "star":
        return [(r * (1 if i % 2 == 0 else 0.45) * math.sin(math.pi * i / 5), -r * (1 if i % 2 == 0 else 0.45) * math.cos(math.pi * i / 5)) for i in range(10)]
    if kind == "triangle":
        return [(0, -r), (r * 0.95, r * 0.7), (-r * 0.95, r * 0.7)]
    if kind == "square":
        return [(-r * 0.8, -r * 0.8), (r * 0.8, -r * 0.8), (r * 0.8, r * 0.8), (-r * 0.8, r * 0.8)]
    if kind == "hexagon":
        return [(r * math.cos(math.pi * i / 3), r * math.sin(math.pi * i / 3)) for i in range(6)]
    if kind == "diamond":
        return [(0, -r), (r * 0.7, 0), (0, r), (-r * 0.7, 0)]
    if kind == "heart":
        return [(0, r * 0.9), (-r, -r * 0.1), (-r * 0.7, -r * 0.8), (0, -r * 0.4), (r * 0.7, -r * 0.8), (r, -r * 0.1)]
    if kind == "moon":
        return [(r * math.cos(a), r * math.sin(a)) for a in [math.pi * (0.3 + 1.4 * i / 12) for i in range(13)]] + \
               [(r * 0.6 * math.cos(a) - r * 0.35, r * 0.6 * math.sin(a)) for a in [math.pi * (1.7 - 1.4 * i / 12) for i in range(13)]]
    return None


def shape_draw(kind, r, fill, line="#3E2723"):
    if kind == "circle":
        return f'<circle x="0" y="0" r="{r}" fill="{fill}" line="{line}" thickness="4"/>'
    pts = " ".join(f"{x:.2f},{y:.2f}" for x, y in shape_points(kind, r))
    return f'<polygon points="{pts}" fill="{fill}" line="{line}" thickness="4"/>'


def game4(t):
    g = t["game4"]
    kinds = g["shapes"]
    colours = ["#FFCA28", "#42A5F5", "#66BB6A", "#EF5350", "#EC407A", "#AB47BC", "#26C6DA", "#FFA726"]
    symbols = [effect_symbol()]
    for kind, colour in zip(kinds, colours):
        symbols.append(f'  <symbol name="Piece_{kind}" kind="shape">{shape_draw(kind, 70, colour)}</symbol>')
        symbols.append(f'  <symbol name="Hole_{kind}"><frame>{shape_draw(kind, 78, "#5D4037")}<stop/></frame>'
                       f'<frame>{shape_draw(kind, 78, colour)}<place symbol="Fx_Stars" scale="0.6"/><stop/></frame></symbol>')
    for level in (1, 2):
        frames = []
        for fi, (scene, slot) in enumerate(zip(g["scenes"], g["rightSlot"])):
            right, w1, w2 = (kinds[i] for i in scene)
            slots = [None, None, None]
            slots[slot] = ("rightMC", right)
            rest = [("wrongMC1", w1), ("wrongMC2", w2)]
            for k in range(3):
                if slots[k] is None:
                    slots[k] = rest.pop(0)
            cands = "".join(f'<clip name="{n}" x="{340 + k * 300}" y="600"><place symbol="Piece_{kind}"/></clip>'
                            for k, (n, kind) in enumerate(slots))
            frames.append(f'      <frame n="{fi + 1}"><place symbol="Hole_{right}" name="destMC" x="640" y="300"/>{cands}<stop/></frame>')
        symbols.append(f'  <symbol name="Logic4_Level{level}">\n' + "\n".join(frames) + "\n  </symbol>")
    symbols.append('  <symbol name="Logic4_Holder"><place symbol="Logic4_Level1" name="mc1"/><place symbol="Logic4_Level2" name="mc2"/></symbol>')
    return bundle(f"""{background(*SKY[4])}
    {prompt("哪一块能放进上面的洞里？点一点它！")}
    <place symbol="Logic4_Holder" name="mc"/>
    <place symbol="Logic_Effect" name="effect"/>
    {hud()}""", "\n".join(symbols))


# ---- the number-pattern worksheet -------------------------------------------------------------------

def guilv():
    def choice(name, label, x, y):
        return (f'<clip name="{name}" x="{x}" y="{y}"><frame><roundrect x="0" y="0" w="220" h="90" radius="20" fill="#FFFFFF" line="#5D4037" thickness="4"/>'
                + text(0, 22, 220, 50, 34, "#4E342E", label) + '<stop/></frame><frame><roundrect x="0" y="0" w="220" h="90" radius="20" fill="#FFB74D" line="#E65100" thickness="6"/>'
                + text(0, 22, 220, 50, 34, "#FFFFFF", label) + '<stop/></frame></clip>')
    options = "".join(choice(f"difficulty_{k}_3", l, 260 + k * 270, 300) for k, l in enumerate(["简单", "困难", "混合"]))
    options += "".join(choice(f"size_{k}_2", l, 395 + k * 270, 470) for k, l in enumerate(["20以内", "100以内"]))
    rows = "".join(f'<roundrect x="240" y="{170 + 90 * k}" w="800" h="76" radius="16" fill="#FFFFFF" fillAlpha="0.8" line="#BCAAA4" thickness="2"/>'
                   + text(170, 186 + 90 * k, 60, 44, 32, "#8D6E63", f"{k + 1}.")
                   + text(1050, 186 + 90 * k, 100, 44, 32, "#2E7D32", "", name=f"a{k}") for k in range(5))
    tips = "".join(text(180, 180 + 90 * k, 920, 50, 28, "#4E342E", "", name=f"t{k}", align="left", bold=False) for k in range(5))
    symbols = """  <symbol name="DC">
    <frame><stop/></frame>
    <frame><path d="M 2 -14 L 9 -5 L 22 -24" line="#43A047" thickness="5"/><stop/></frame>
    <frame><path d="M 4 -24 L 20 -6 M 20 -24 L 4 -6" line="#E53935" thickness="5"/><stop/></frame>
  </symbol>
  <symbol name="Caret" kind="shape"><rect x="0" y="0" w="3" h="36" fill="#1565C0"/></symbol>"""
    return bundle(f"""{background("#FFF8E1", "#FFECB3", "#FFE082")}
    {title("数字找规律", 30)}
    <clip name="xx_mc">{text(240, 230, 800, 50, 32, "#4E342E", "选难度")}{text(240, 410, 800, 50, 32, "#4E342E", "选范围")}{options}{button("start_btn", "开始", "green", 520, 600, 240, 90)}</clip>
    <clip name="show_mc">{rows}{text(870, 60, 120, 44, 30, "#4E342E", "用时")}{text(980, 54, 200, 54, 36, "#1565C0", "00:00:00", name="time")}{button("ok_btn", "检查", "green", 260, 640, 200, 86)}{button("next_btn", "下一组", "blue", 500, 640, 200, 86)}{button("tip_btn", "提示", "orange", 740, 640, 200, 86)}</clip>
    <clip name="tip_mc"><roundrect x="150" y="150" w="980" h="480" radius="30" fill="#FFFDE7" line="#5D4037" thickness="5"/>{tips}{button("return_btn", "返回", "purple", 540, 650, 200, 86)}</clip>
    <place symbol="Caret" name="cursor_mc" x="-20" y="0"/>
    {exit_button()}""", symbols, libs=("common/buttons", "common/effects"))


def sources(table):
    return {
        "logicModule": hub(),
        "logicGames/gameOver": game_over(),
        "guilv": guilv(),
        **{f"logicGames/logicGame{g}/logicGameMenu": menu(g) for g in range(1, 5)},
        "logicGames/logicGame1/logicGame": game1(table),
        "logicGames/logicGame2/logicGame": game2(table),
        "logicGames/logicGame3/logicGame": game3(table),
        "logicGames/logicGame4/logicGame": game4(table),
    }


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        for o in OUTS:
            print(f"{ROOT}/{o}.xml")
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        table = json.load(f)
    for rel, body in sources(table).items():
        write_if_changed(os.path.join(argv[2], f"{ROOT}/{rel}.xml"), body)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
