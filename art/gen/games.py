#!/usr/bin/env python3
"""Writes the art of the park's seven games, "appapk/sxmodule/gameModule/game<N>.xml", and of the
park itself, "appapk/sxmodule/gameModule/gameModule.xml".

    games.py --list TABLE        print the sources this table makes
    games.py TABLE OUTDIR        write them

Every bundle holds the shell's panels (start menu with the game's title, help panel with the
game's own rules, difficulty menu where the table lists difficulties, and the shared pause
button, music switch, quit-midway dialog, result panel and ranking board of art/lib/games/shell)
over the game's own play area, drawn by one function per game below.
"""
import json
import os
import sys
from xml.sax.saxutils import escape

from common import write_if_changed

FONT = 'font="黑体"'
LABELS = {"jia": "加法", "jian": "减法", "jiajian": "加减混合", "cheng": "乘法", "chu": "除法", "chengchu": "乘除混合"}
STYLES = ["green", "blue", "orange", "red", "purple", "yellow"]


def out_rel(game):
    return f"appapk/sxmodule/gameModule/game{game['id']}.xml"


def text(x, y, w, h, size, color, body="", name=None, align="center", bold=True):
    n = f' name="{name}"' if name else ""
    b = ' bold="true"' if bold else ""
    return (f'<text{n} x="{x}" y="{y}" w="{w}" h="{h}" size="{size}" color="{color}" align="{align}" '
            f'{FONT}{b} selectable="false">{escape(body)}</text>')


def button(name, label, style, x, y, w=280, h=88, size=34):
    return f'<button name="{name}" style="{style}" label="{escape(label)}" w="{w}" h="{h}" size="{size}" {FONT} x="{x}" y="{y}"/>'


# ---- shell panels ----------------------------------------------------------------------------

def background(game):
    top, bottom = game["sky"]
    return f"""    <rect x="0" y="0" w="1280" h="800"><linear angle="90"><stop at="0" color="{top}"/><stop at="1" color="{bottom}"/></linear></rect>
    <ellipse x="640" y="860" rx="900" ry="190" fill="{game['ground']}"/>"""


def start_menu(game):
    has_ndxz = bool(game["difficulties"])
    names = [("play_btn", "开始游戏", "green"), ("help_btn", "游戏说明", "blue")]
    if has_ndxz:
        names.append(("ndxz_btn", "选择难度", "orange"))
    names += [("ph_btn", "排行榜", "yellow"), ("return_btn", "返回", "purple")]
    top = 330 - (len(names) - 4) * 50
    rows = "\n".join("      " + button(n, l, s, 500, top + k * 104) for k, (n, l, s) in enumerate(names))
    return f"""  <symbol name="Game_StartMenu">
{background(game)}
    <roundrect x="246" y="96" w="800" h="150" radius="40" fill="#000000" fillAlpha="0.15"/>
    <roundrect x="240" y="86" w="800" h="150" radius="40" fill="#FFFFFF" line="#5D4037" thickness="5"/>
    {text(240, 116, 800, 90, 64, "#E65100", game["title"])}
{rows}
  </symbol>"""


def help_panel(game):
    lines = "\n".join("    " + text(300, 230 + k * 56, 680, 44, 30, "#4E342E", line, align="left", bold=False)
                      for k, line in enumerate(game["help"]))
    return f"""  <symbol name="Game_Help">
    <place symbol="Game_Shade"/>
    <place symbol="Game_PanelBox" x="280" y="120"/>
    {text(280, 150, 720, 64, 44, "#E65100", "游戏说明")}
{lines}
    {button("play_btn", "开始游戏", "green", 350, 520, 260)}
    {button("return_btn", "返回", "purple", 670, 520, 260)}
  </symbol>"""


def difficulty_menu(game):
    ds = game["difficulties"]
    if not ds:
        return ""
    cells = []
    for k, d in enumerate(ds):
        col, row = k % 3, k // 3
        cells.append("    " + button(d, LABELS[d], STYLES[k % len(STYLES)], 320 + col * 220, 250 + row * 120, 200, 96))
    return f"""  <symbol name="Game_Difficulty">
    <place symbol="Game_Shade"/>
    <place symbol="Game_PanelBox" x="280" y="120"/>
    {text(280, 150, 720, 64, 44, "#E65100", "选择难度")}
{chr(10).join(cells)}
    {button("return_btn", "返回", "purple", 540, 520, 200)}
  </symbol>"""


def hud(score_color="#4E342E", box="#FFFFFF", countdown="60"):
    score = f"""    <roundrect x="20" y="14" w="230" h="76" radius="20" fill="{box}" fillAlpha="0.9" line="#5D4037" thickness="3"/>
    {text(30, 30, 90, 44, 30, score_color, "得分")}
    {text(120, 24, 120, 54, 40, "#E65100", "0", name="scores_txt")}"""
    if countdown is None:
        return score
    return f"""    <roundrect x="20" y="14" w="230" h="76" radius="20" fill="{box}" fillAlpha="0.9" line="#5D4037" thickness="3"/>
    {text(30, 30, 90, 44, 30, score_color, "得分")}
    {text(120, 24, 120, 54, 40, "#E65100", "0", name="scores_txt")}
    <roundrect x="270" y="14" w="230" h="76" radius="20" fill="{box}" fillAlpha="0.9" line="#5D4037" thickness="3"/>
    {text(280, 30, 90, 44, 30, score_color, "时间")}
    {text(370, 24, 120, 54, 40, "#1565C0", countdown, name="djs_txt")}"""


def panels(game):
    nd = '\n    <place symbol="Game_Difficulty" name="ndxz_mc"/>' if game["difficulties"] else ""
    return f"""    <place symbol="Game_Horn" name="horn" x="1176" y="8"/>
    <place symbol="Game_PauseBtn" name="exit_btn" x="1076" y="8"/>
    <place symbol="Game_QuitDialog" name="zttc_mc"/>
    <place symbol="Game_Result" name="gameOver_mc"/>
    <place symbol="Game_Help" name="help_mc"/>{nd}
    <place symbol="Game_StartMenu" name="gameStart_mc"/>
    <place symbol="Game_Board" name="phb_mc"/>"""


def lamps(n_lamps=3):
    """deng_mc: frame 1 all lamps lit, one more out on each frame; the last frame (all out) ends play."""
    frames = []
    for f in range(1, n_lamps + 2):
        lit = n_lamps + 1 - f
        cells = []
        for k in range(n_lamps):
            on = k < lit
            fill = "#FFEB3B" if on else "#78909C"
            glow = f'<circle x="{40 + k * 70}" y="40" r="34" fill="#FFF59D" fillAlpha="0.45"/>' if on else ""
            cells.append(f'{glow}<circle x="{40 + k * 70}" y="40" r="26" fill="{fill}" line="#5D4037" thickness="3"/>'
                         f'<rect x="{30 + k * 70}" y="64" w="20" h="12" fill="#8D6E63"/>')
        frames.append(f'      <frame n="{f}">{"".join(cells)}<stop/></frame>')
    return '  <symbol name="Game_Lamps">\n' + "\n".join(frames) + "\n  </symbol>"


# ---- game 1: operator choice -----------------------------------------------------------------

GLYPHS = ["+", "-", "×", "÷"]


def game1_symbols(game):
    slot = ['    <frame n="1"><roundrect x="0" y="0" w="120" h="120" radius="20" fill="#FFFFFF" line="#5D4037" thickness="4"/>'
            + text(0, 26, 120, 70, 56, "#B0BEC5", "?") + '<stop/></frame>']
    for k, g in enumerate(GLYPHS):
        slot.append(f'    <frame n="{k + 2}"><roundrect x="0" y="0" w="120" h="120" radius="20" fill="#FFF59D" line="#5D4037" thickness="4"/>'
                    + text(0, 20, 120, 80, 72, "#D84315", g) + '<stop/></frame>')
    keys = []
    for k, (n, g, s) in enumerate(zip(["jia_btn", "jian_btn", "cheng_btn", "chu_btn"], GLYPHS,
                                      ["orange", "blue", "green", "purple"])):
        keys.append(f'    <button name="{n}" style="{s}" label="{g}" w="130" h="120" size="72" {FONT} x="{k * 160}" y="0"/>')
    return f"""  <symbol name="Game1_Slot">
{chr(10).join(slot)}
  </symbol>
  <symbol name="Game1_Keys">
{chr(10).join(keys)}
  </symbol>
  <symbol name="Game1_CatFace" kind="shape">
    <polygon points="-58,-40 -40,-92 -12,-58" fill="#FFB74D" line="#5D4037" thickness="4"/>
    <polygon points="58,-40 40,-92 12,-58" fill="#FFB74D" line="#5D4037" thickness="4"/>
    <circle x="0" y="0" r="70" fill="#FFB74D" line="#5D4037" thickness="4"/>
    <ellipse x="0" y="24" rx="34" ry="24" fill="#FFF3E0"/>
    <circle x="-26" y="-12" r="9" fill="#3E2723"/>
    <circle x="26" y="-12" r="9" fill="#3E2723"/>
    <polygon points="-7,10 7,10 0,18" fill="#E91E63"/>
  </symbol>
  <symbol name="Game1_Smile" kind="shape"><path d="M -18 28 Q 0 44 18 28" line="#3E2723" thickness="4"/></symbol>
  <symbol name="Game1_Frown" kind="shape"><path d="M -18 40 Q 0 26 18 40" line="#3E2723" thickness="4"/></symbol>
  <symbol name="Game1_Mascot">
    <frame n="1" tween="linear"><place symbol="Game1_CatFace" name="face"/><place symbol="Game1_Smile" name="mouth"/></frame>
    <frame n="20" tween="linear"><place symbol="Game1_CatFace" name="face" y="-8"/><place symbol="Game1_Smile" name="mouth" y="-8"/></frame>
    <frame n="39"><place symbol="Game1_CatFace" name="face"/><place symbol="Game1_Smile" name="mouth"/></frame>
    <frame n="40" tween="linear"><place symbol="Game1_CatFace" name="face"/><place symbol="Game1_Smile" name="mouth"/><place symbol="Fx_Tick" name="mark" x="110" y="-70" scale="0.3"/></frame>
    <frame n="55" tween="linear"><place symbol="Game1_CatFace" name="face" y="-60"/><place symbol="Game1_Smile" name="mouth" y="-60"/><place symbol="Fx_Tick" name="mark" x="110" y="-90"/></frame>
    <frame n="70" tween="linear"><place symbol="Game1_CatFace" name="face"/><place symbol="Game1_Smile" name="mouth"/><place symbol="Fx_Tick" name="mark" x="110" y="-90"/></frame>
    <frame n="82"><place symbol="Game1_CatFace" name="face"/><place symbol="Game1_Smile" name="mouth"/><place symbol="Fx_Tick" name="mark" x="110" y="-90" alpha="0.3"/></frame>
    <frame n="83" tween="linear"><place symbol="Game1_CatFace" name="face"/><place symbol="Game1_Frown" name="mouth"/><place symbol="Fx_Cross" name="mark" x="110" y="-90" scale="0.4"/></frame>
    <frame n="95" tween="linear"><place symbol="Game1_CatFace" name="face" x="-16" rotation="-8"/><place symbol="Game1_Frown" name="mouth" x="-16"/><place symbol="Fx_Cross" name="mark" x="110" y="-90"/></frame>
    <frame n="108" tween="linear"><place symbol="Game1_CatFace" name="face" x="16" rotation="8"/><place symbol="Game1_Frown" name="mouth" x="16"/><place symbol="Fx_Cross" name="mark" x="110" y="-90"/></frame>
    <frame n="121" tween="linear"><place symbol="Game1_CatFace" name="face"/><place symbol="Game1_Frown" name="mouth"/><place symbol="Fx_Cross" name="mark" x="110" y="-90"/></frame>
    <frame n="134"><place symbol="Game1_CatFace" name="face"/><place symbol="Game1_Frown" name="mouth"/><place symbol="Fx_Cross" name="mark" x="110" y="-90" alpha="0.3"/></frame>
  </symbol>"""


def game1_play(game):
    box = '<roundrect x="{x}" y="250" w="170" h="120" radius="20" fill="#FFFFFF" line="#5D4037" thickness="4"/>'
    return f"""    <roundrect x="96" y="226" w="870" h="170" radius="36" fill="#000000" fillAlpha="0.12"/>
    <roundrect x="90" y="216" w="870" h="170" radius="36" fill="#FFFDE7" line="#5D4037" thickness="5"/>
    {box.format(x=120)}{text(120, 266, 170, 90, 72, "#3E2723", "", name="num1_txt")}
    <place symbol="Game1_Slot" name="fh_mc" x="320" y="250"/>
    {box.format(x=470)}{text(470, 266, 170, 90, 72, "#3E2723", "", name="num2_txt")}
    {text(650, 262, 100, 90, 72, "#3E2723", "=")}
    {box.format(x=760)}{text(760, 266, 170, 90, 72, "#3E2723", "", name="num3_txt")}
    <place symbol="Game1_Keys" name="jsq_mc" x="330" y="520"/>
    <place symbol="Game1_Mascot" name="mascot" x="1080" y="600"/>"""


# ---- game 2: bat shooting --------------------------------------------------------------------

def game2_symbols(game):
    wing_up = '<path d="M -20 -6 Q -60 -60 -100 -20 Q -80 -14 -76 4 Q -56 -6 -44 12 Z" fill="#4A148C" line="#1A0033" thickness="3" box="-100 -60 80 72"/>' \
              '<path d="M 20 -6 Q 60 -60 100 -20 Q 80 -14 76 4 Q 56 -6 44 12 Z" fill="#4A148C" line="#1A0033" thickness="3" box="20 -60 80 72"/>'
    wing_down = '<path d="M -20 -2 Q -60 40 -100 20 Q -80 8 -76 -6 Q -56 6 -40 -14 Z" fill="#4A148C" line="#1A0033" thickness="3" box="-100 -14 80 54"/>' \
                '<path d="M 20 -2 Q 60 40 100 20 Q 80 8 76 -6 Q 56 6 40 -14 Z" fill="#4A148C" line="#1A0033" thickness="3" box="20 -14 80 54"/>'
    body = '<polygon points="-22,-34 -12,-52 -4,-36" fill="#6A1B9A" line="#1A0033" thickness="3"/>' \
           '<polygon points="22,-34 12,-52 4,-36" fill="#6A1B9A" line="#1A0033" thickness="3"/>' \
           '<ellipse x="0" y="0" rx="40" ry="40" fill="#6A1B9A" line="#1A0033" thickness="4"/>' \
           '<circle x="-14" y="-18" r="7" fill="#FFEB3B"/><circle x="14" y="-18" r="7" fill="#FFEB3B"/>'
    number = '<place symbol="Game2_BatNumber" name="wb_txt" x="-40" y="-6"/>'
    return f"""  <symbol name="Game2_BatNumber" kind="text" w="80" h="40" size="32" color="#FFFFFF" align="center" font="黑体" bold="true" selectable="false"></symbol>
  <symbol name="Game2_WingsUp" kind="shape">{wing_up}</symbol>
  <symbol name="Game2_WingsDown" kind="shape">{wing_down}</symbol>
  <symbol name="Game2_Body" kind="shape">{body}</symbol>
  <symbol name="Game2_Flash" kind="shape"><star x="0" y="0" r="70" inner="30" points="8" fill="#FFEB3B" fillAlpha="0.8" line="#FF6F00" thickness="3"/></symbol>
  <symbol name="MoveObj">
    <frame from="1" to="8"><place symbol="Game2_WingsUp" name="wings"/><place symbol="Game2_Body" name="body"/>{number}</frame>
    <frame from="9" to="16"><place symbol="Game2_WingsDown" name="wings2"/><place symbol="Game2_Body" name="body"/>{number}</frame>
    <frame n="17" label="Right" tween="linear"><place symbol="Game2_Flash" name="flash" scale="0.3"/><place symbol="Game2_Body" name="body"/></frame>
    <frame n="26" tween="linear"><place symbol="Game2_Flash" name="flash" scale="1.2" alpha="0.6"/><place symbol="Game2_Body" name="body" y="40" rotation="90" scale="0.7"/></frame>
    <frame n="33"><place symbol="Game2_Flash" name="flash" scale="1.4" alpha="0"/><place symbol="Game2_Body" name="body" y="90" rotation="180" scale="0.3" alpha="0"/><stop/></frame>
    <frame n="34" label="Wrong" tween="linear"><place symbol="Game2_WingsUp" name="wings"/><place symbol="Game2_Body" name="body"/><place symbol="Fx_Cross" name="cross" y="-10" scale="0.5"/></frame>
    <frame n="38" tween="linear"><place symbol="Game2_WingsUp" name="wings" x="-12"/><place symbol="Game2_Body" name="body" x="-12"/><place symbol="Fx_Cross" name="cross" y="-10" scale="0.7"/></frame>
    <frame n="42" tween="linear"><place symbol="Game2_WingsUp" name="wings" x="12"/><place symbol="Game2_Body" name="body" x="12"/><place symbol="Fx_Cross" name="cross" y="-10" scale="0.7"/></frame>
    <frame n="45"><place symbol="Game2_WingsUp" name="wings"/><place symbol="Game2_Body" name="body"/><gotoAndStop frame="1"/></frame>
  </symbol>
  <symbol name="Game2_Cross">
    <frame n="1"><circle x="0" y="0" r="34" line="#FFFFFF" thickness="4"/><line x1="-48" y1="0" x2="-14" y2="0" line="#FFFFFF" thickness="4"/><line x1="14" y1="0" x2="48" y2="0" line="#FFFFFF" thickness="4"/><line x1="0" y1="-48" x2="0" y2="-14" line="#FFFFFF" thickness="4"/><line x1="0" y1="14" x2="0" y2="48" line="#FFFFFF" thickness="4"/><stop/></frame>
    <frame n="2"><circle x="0" y="0" r="34" line="#FF1744" thickness="6"/><line x1="-48" y1="0" x2="-14" y2="0" line="#FF1744" thickness="5"/><line x1="14" y1="0" x2="48" y2="0" line="#FF1744" thickness="5"/><line x1="0" y1="-48" x2="0" y2="-14" line="#FF1744" thickness="5"/><line x1="0" y1="14" x2="0" y2="48" line="#FF1744" thickness="5"/><stop/></frame>
  </symbol>
{lamps(3)}"""


def game2_play(game):
    return f"""    <circle x="1040" y="150" r="70" fill="#FFF9C4"/>
    <circle x="1070" y="130" r="62" fill="#5E35B1"/>
    <star x="200" y="150" r="10" inner="4" fill="#FFF9C4"/><star x="420" y="110" r="8" inner="3" fill="#FFF9C4"/><star x="760" y="170" r="9" inner="4" fill="#FFF9C4"/>
    <roundrect x="440" y="110" w="400" h="84" radius="24" fill="#FFFFFF" fillAlpha="0.92" line="#1A0033" thickness="4"/>
    {text(440, 120, 400, 66, 50, "#311B92", "", name="tm_txt")}
    <clip name="objContainer"/>
    <place symbol="Game_Lamps" name="deng_mc" x="540" y="6"/>
    <place symbol="Game2_Cross" name="gun_mc" x="640" y="400"/>"""


# ---- game 3: item sum ------------------------------------------------------------------------

ITEMS = [("Apple", 1), ("Star", 2), ("Ball_Red", 3), ("Flower", 4), ("Balloon", 5), ("Fish", 6), ("Ball_Blue", 7), ("Ball_Yellow", 8)]


def game3_symbols(game):
    frames = []
    for k, (sym, value) in enumerate(ITEMS):
        frames.append(f'    <frame n="{k + 1}" label="{value}"><roundrect x="-70" y="-80" w="140" h="200" radius="24" fill="#FFFFFF" line="#5D4037" thickness="4"/>'
                      f'<place symbol="{sym}" y="-18"/><circle x="0" y="78" r="30" fill="#FFCA28" line="#5D4037" thickness="3"/>'
                      + text(-30, 56, 60, 44, 38, "#3E2723", str(value)) + '<stop/></frame>')
    keys = []
    for d in range(10):
        col, row = (d - 1) % 3, (d - 1) // 3
        if d == 0:
            col, row = 1, 3
        keys.append(f'    <button name="n{d}_btn" style="white" label="{d}" w="84" h="80" size="40" {FONT} x="{col * 104}" y="{row * 96}"/>')
    keys.append(f'    <button name="cancel_btn" style="red" label="清除" w="84" h="80" size="28" {FONT} x="0" y="288"/>')
    keys.append(f'    <button name="determine_btn" style="green" label="确定" w="84" h="80" size="28" {FONT} x="208" y="288"/>')

    def character(name, face, eyes):
        return f"""  <symbol name="{name}_Calm" kind="shape">{face}{eyes}<path d="M -16 22 Q 0 32 16 22" line="#3E2723" thickness="4"/></symbol>
  <symbol name="{name}_Glad" kind="shape">{face}{eyes}<path d="M -20 18 Q 0 40 20 18" line="#3E2723" thickness="5"/></symbol>
  <symbol name="{name}_Sad" kind="shape">{face}{eyes}<path d="M -16 32 Q 0 20 16 32" line="#3E2723" thickness="4"/></symbol>
  <symbol name="{name}">
    <frame n="1"><place symbol="{name}_Calm" name="calm"/><stop/></frame>
    <frame n="2" label="Right" tween="linear"><place symbol="{name}_Glad" name="c"/></frame>
    <frame n="8" tween="linear"><place symbol="{name}_Glad" name="c" y="-40"/><place symbol="Star" name="star" x="70" y="-80" scale="0.5"/></frame>
    <frame n="14"><place symbol="{name}_Glad" name="c"/><place symbol="Star" name="star" x="70" y="-80" scale="0.5"/></frame>
    <frame n="15" label="Wrong" tween="linear"><place symbol="{name}_Sad" name="d"/></frame>
    <frame n="19" tween="linear"><place symbol="{name}_Sad" name="d" x="-12" rotation="-6"/></frame>
    <frame n="23" tween="linear"><place symbol="{name}_Sad" name="d" x="12" rotation="6"/></frame>
    <frame n="26"><place symbol="{name}_Sad" name="d"/></frame>
  </symbol>"""
    boy = character("Game3_Boy", '<circle x="0" y="0" r="56" fill="#FFE0B2" line="#5D4037" thickness="4"/><path d="M -54 -14 Q -40 -66 0 -60 Q 40 -66 54 -14 Q 30 -40 0 -36 Q -30 -40 -54 -14 Z" fill="#4E342E" box="-54 -66 108 52"/>',
                    '<circle x="-20" y="-6" r="7" fill="#3E2723"/><circle x="20" y="-6" r="7" fill="#3E2723"/>')
    owl = character("Game3_Owl", '<polygon points="-44,-40 -30,-74 -14,-48" fill="#8D6E63" line="#4E342E" thickness="3"/><polygon points="44,-40 30,-74 14,-48" fill="#8D6E63" line="#4E342E" thickness="3"/><ellipse x="0" y="0" rx="54" ry="60" fill="#A1887F" line="#4E342E" thickness="4"/><ellipse x="0" y="24" rx="30" ry="30" fill="#D7CCC8"/>',
                    '<circle x="-20" y="-12" r="15" fill="#FFFFFF" line="#4E342E" thickness="2"/><circle x="20" y="-12" r="15" fill="#FFFFFF" line="#4E342E" thickness="2"/><circle x="-20" y="-12" r="6" fill="#3E2723"/><circle x="20" y="-12" r="6" fill="#3E2723"/><polygon points="-6,4 6,4 0,14" fill="#FF8F00"/>')
    return f"""  <symbol name="Game3_Item">
{chr(10).join(frames)}
  </symbol>
  <symbol name="Game3_Keys">
{chr(10).join(keys)}
  </symbol>
{boy}
{owl}
{lamps(3)}"""


def game3_play(game):
    items = "\n".join(f'    <place symbol="Game3_Item" name="w{k}_mc" x="{110 + (k - 1) * 160}" y="230"/>' for k in range(1, 7))
    return f"""    <roundrect x="20" y="120" w="990" h="260" radius="30" fill="#FFFFFF" fillAlpha="0.55" line="#FFB74D" thickness="3"/>
{items}
    {text(60, 420, 280, 50, 34, "#4E342E", "一共是：")}
    <roundrect x="330" y="410" w="260" h="90" radius="20" fill="#FFFFFF" line="#5D4037" thickness="4"/>
    {text(330, 420, 260, 70, 56, "#E65100", "0", name="xs_txt")}
        <place symbol="Game3_Keys" name="jsq_mc" x="950" y="400"/>
    <place symbol="Game3_Boy" name="boy_mc" x="200" y="660"/>
    <place symbol="Game3_Owl" name="dc_mc" x="620" y="650"/>
    <place symbol="Game_Lamps" name="deng_mc" x="540" y="6"/>"""


# ---- game 4: missing digit -------------------------------------------------------------------

def game4_symbols(game):
    nums = []
    for n in range(1, 19):
        nums.append(f'    <frame n="{n}"><roundrect x="0" y="0" w="150" h="130" radius="20" fill="#FFFFFF" line="#5D4037" thickness="4"/>'
                    + text(0, 22, 150, 90, 76, "#3E2723", str(n)) + '<stop/></frame>')
    nums.append('    <frame n="19"><roundrect x="0" y="0" w="150" h="130" radius="20" fill="#FFF9C4" line="#F57F17" thickness="5"/>'
                '<roundrect x="20" y="18" w="110" h="94" radius="14" fill="#FFFFFF" line="#FFB300" thickness="3"/><stop/></frame>')
    tiles = []
    for d in range(1, 10):
        tiles.append(f'    <frame n="{d}"><roundrect x="0" y="0" w="96" h="96" radius="18" fill="#42A5F5" line="#0D47A1" thickness="4"/>'
                     + text(0, 14, 96, 70, 60, "#FFFFFF", str(d)) + '<stop/></frame>')
    frog = '<ellipse x="0" y="10" rx="70" ry="54" fill="#66BB6A" line="#1B5E20" thickness="4"/>' \
           '<circle x="-32" y="-40" r="22" fill="#66BB6A" line="#1B5E20" thickness="4"/><circle x="32" y="-40" r="22" fill="#66BB6A" line="#1B5E20" thickness="4"/>' \
           '<circle x="-32" y="-40" r="12" fill="#FFFFFF"/><circle x="32" y="-40" r="12" fill="#FFFFFF"/><circle x="-32" y="-40" r="6" fill="#1B1B1B"/><circle x="32" y="-40" r="6" fill="#1B1B1B"/>'
    smile = '<path d="M -34 16 Q 0 46 34 16" line="#1B5E20" thickness="5"/>'
    frown = '<path d="M -30 34 Q 0 14 30 34" line="#1B5E20" thickness="5"/>'
    head = '<circle x="0" y="0" r="52" fill="#FFE0B2" line="#5D4037" thickness="4"/><path d="M -50 -12 Q -30 -64 0 -56 Q 30 -64 50 -12 Q 24 -36 0 -32 Q -24 -36 -50 -12 Z" fill="#F4511E" box="-50 -64 100 52"/>' \
           '<circle x="-18" y="-4" r="6" fill="#3E2723"/><circle x="18" y="-4" r="6" fill="#3E2723"/>'
    bubble = '<roundrect x="60" y="-110" w="220" h="84" radius="30" fill="#FFFFFF" line="#5D4037" thickness="4"/><polygon points="80,-32 100,-30 62,-6" fill="#FFFFFF" line="#5D4037" thickness="3"/>'
    speech = '<place symbol="Game4_Speech" name="wb_txt" x="70" y="-98"/>'
    return f"""  <symbol name="Game4_Number">
{chr(10).join(nums)}
  </symbol>
  <symbol name="Game4_Sign">
    <frame n="1"><roundrect x="0" y="0" w="110" h="110" radius="55" fill="#FFF59D" line="#5D4037" thickness="4"/>{text(0, 16, 110, 80, 70, "#D84315", "+")}<stop/></frame>
    <frame n="2"><roundrect x="0" y="0" w="110" h="110" radius="55" fill="#FFF59D" line="#5D4037" thickness="4"/>{text(0, 12, 110, 80, 76, "#D84315", "−")}<stop/></frame>
  </symbol>
  <symbol name="Game4_Tile">
{chr(10).join(tiles)}
  </symbol>
  <symbol name="Game4_FrogCalm" kind="shape">{frog}<path d="M -30 20 Q 0 34 30 20" line="#1B5E20" thickness="5"/></symbol>
  <symbol name="Game4_FrogSad" kind="shape">{frog}{frown}</symbol>
  <symbol name="Game4_FrogGlad" kind="shape">{frog}{smile}</symbol>
  <symbol name="Game4_Frog">
    <frame n="1"><place symbol="Game4_FrogCalm" name="calm"/><stop/></frame>
    <frame n="2" tween="linear"><place symbol="Game4_FrogSad" name="w"/><place symbol="Fx_Cross" name="m" x="110" y="-70" scale="0.3"/></frame>
    <frame n="12" tween="linear"><place symbol="Game4_FrogSad" name="w" x="-14" rotation="-8"/><place symbol="Fx_Cross" name="m" x="110" y="-70" scale="0.8"/></frame>
    <frame n="22" tween="linear"><place symbol="Game4_FrogSad" name="w" x="14" rotation="8"/><place symbol="Fx_Cross" name="m" x="110" y="-70" scale="0.8"/></frame>
    <frame n="34"><place symbol="Game4_FrogSad" name="w"/><place symbol="Fx_Cross" name="m" x="110" y="-70" scale="0.8" alpha="0.4"/></frame>
    <frame n="35"><place symbol="Game4_FrogCalm" name="calm"/><stop/></frame>
    <frame n="36" tween="linear"><place symbol="Game4_FrogGlad" name="r"/><place symbol="Fx_Tick" name="m2" x="110" y="-70" scale="0.3"/></frame>
    <frame n="48" tween="linear"><place symbol="Game4_FrogGlad" name="r" y="-70"/><place symbol="Fx_Tick" name="m2" x="110" y="-90" scale="0.9"/></frame>
    <frame n="64"><place symbol="Game4_FrogGlad" name="r"/><place symbol="Fx_Tick" name="m2" x="110" y="-90" scale="0.9" alpha="0.4"/></frame>
  </symbol>
  <symbol name="Game4_Speech" kind="text" w="200" h="56" size="40" color="#D84315" align="center" font="黑体" bold="true" selectable="false"></symbol>
  <symbol name="Game4_HeadFace" kind="shape">{head}</symbol>
  <symbol name="Game4_Bubble" kind="shape">{bubble}</symbol>
  <symbol name="Game4_MouthShut" kind="shape"><path d="M -14 20 L 14 20" line="#3E2723" thickness="4"/></symbol>
  <symbol name="Game4_MouthOpen" kind="shape"><ellipse x="0" y="22" rx="12" ry="9" fill="#C62828"/></symbol>
  <symbol name="Game4_Head">
    <frame n="1"><place symbol="Game4_HeadFace" name="face"/><place symbol="Game4_MouthShut" name="shut"/><place symbol="Game4_Bubble" name="bubble" visible="false"/>{speech}<stop/></frame>
    <frame from="2" to="4"><place symbol="Game4_HeadFace" name="face"/><place symbol="Game4_MouthOpen" name="open"/><place symbol="Game4_Bubble" name="bubble"/>{speech}</frame>
    <frame from="5" to="7"><place symbol="Game4_HeadFace" name="face"/><place symbol="Game4_MouthShut" name="shut"/><place symbol="Game4_Bubble" name="bubble"/>{speech}</frame>
    <frame from="8" to="10"><place symbol="Game4_HeadFace" name="face"/><place symbol="Game4_MouthOpen" name="open"/><place symbol="Game4_Bubble" name="bubble"/>{speech}</frame>
    <frame from="11" to="12"><place symbol="Game4_HeadFace" name="face"/><place symbol="Game4_MouthShut" name="shut"/><place symbol="Game4_Bubble" name="bubble"/>{speech}</frame>
  </symbol>"""


def game4_play(game):
    tiles = "\n".join(f'    <place symbol="Game4_Tile" name="s{d}_mc" x="{112 + (d - 1) * 118}" y="560"/>' for d in range(1, 10))
    return f"""    <roundrect x="146" y="186" w="880" h="200" radius="36" fill="#000000" fillAlpha="0.12"/>
    <roundrect x="140" y="176" w="880" h="200" radius="36" fill="#FFFDE7" line="#5D4037" thickness="5"/>
    <place symbol="Game4_Number" name="num1_mc" x="190" y="212"/>
    <place symbol="Game4_Sign" name="fh_mc" x="380" y="222"/>
    <place symbol="Game4_Number" name="num2_mc" x="530" y="212"/>
    {text(700, 222, 100, 90, 76, "#3E2723", "=")}
    <place symbol="Game4_Number" name="num3_mc" x="820" y="212"/>
    <roundrect x="90" y="540" w="1100" h="140" radius="30" fill="#FFFFFF" fillAlpha="0.6" line="#81C784" thickness="3"/>
{tiles}
    <place symbol="Game4_Frog" name="dc_mc" x="1040" y="460"/>
    <place symbol="Game4_Head" name="head_mc" x="760" y="110"/>"""

# ---- game 5: number blocks -------------------------------------------------------------------

BLOCK_LOOKS = [("#81D4FA", "#0277BD"), ("#A5D6A7", "#2E7D32"), ("#FFCC80", "#EF6C00")]


def game5_symbols(game):
    # Placed text symbols, so that each block keeps one number field and one points field on all frames.
    fields = '<place symbol="Game5_Num" name="num_txt" y="12"/><place symbol="Game5_Fen" name="fen_txt" y="16"/>'

    frames = []
    for k, (fill, line) in enumerate(BLOCK_LOOKS):
        frames.append(f'    <frame n="{k + 1}"><roundrect x="0" y="0" w="84" h="80" radius="16" fill="{fill}" line="{line}" thickness="4"/>{fields}<stop/></frame>')
    frames.append(f'    <frame n="4"><roundrect x="0" y="0" w="84" h="80" radius="16" fill="#FFF176" line="#D84315" thickness="6"/>{fields}<stop/></frame>')
    frames.append(f'    <frame n="5"><roundrect x="0" y="0" w="84" h="80" radius="16" fill="#FFFFFF" fillAlpha="0.35" line="#BDBDBD" thickness="2"/>{fields}<stop/></frame>')
    return f"""  <symbol name="Game5_Num" kind="text" w="84" h="56" size="44" color="#3E2723" align="center" font="黑体" bold="true" selectable="false"></symbol>
  <symbol name="Game5_Fen" kind="text" w="84" h="48" size="30" color="#E65100" align="center" font="黑体" bold="true" selectable="false"></symbol>
  <symbol name="Game5_Block">
{chr(10).join(frames)}
  </symbol>
  <symbol name="Game5_BarFill" kind="shape"><rect x="0" y="0" w="380" h="36" radius="18" fill="#FF7043"/></symbol>
  <symbol name="Game5_Bar">
    <frame n="1"><place symbol="Game5_BarFill" name="fill"/><stop/></frame>
    <frame n="2" tween="linear"><place symbol="Game5_BarFill" name="fill"/></frame>
    <frame n="900"><place symbol="Game5_BarFill" name="fill" scaleX="0"/></frame>
  </symbol>"""


def game5_play(game):
    blocks = "\n".join(f'    <place symbol="Game5_Block" name="k{r}{c}_mc" x="{36 + c * 92}" y="{112 + r * 96}"/>'
                       for r in range(7) for c in range(8))
    return f"""    <roundrect x="20" y="100" w="766" h="690" radius="30" fill="#FFFFFF" fillAlpha="0.45" line="#F48FB1" thickness="3"/>
{blocks}
    <roundrect x="826" y="130" w="420" h="250" radius="36" fill="#FFFFFF" line="#5D4037" thickness="5"/>
    {text(826, 150, 420, 50, 36, "#4E342E", "凑出这个数")}
    {text(826, 206, 420, 150, 120, "#D81B60", "", name="num_txt")}
    {text(826, 420, 420, 44, 30, "#4E342E", "时间")}
    <roundrect x="840" y="470" w="392" h="48" radius="24" fill="#FFFFFF" line="#5D4037" thickness="3"/>
    <place symbol="Game5_Bar" name="h_mc" x="846" y="476"/>"""


# ---- game 6: falling answer ------------------------------------------------------------------

def game6_symbols(game):
    kid = {1: ("#FFE0B2", "#42A5F5", "#5D4037"), 2: ("#FFCCBC", "#EF5350", "#212121"),
           3: ("#FFE0B2", "#66BB6A", "#FF8F00"), 4: ("#D7CCC8", "#AB47BC", "#3E2723")}
    out = []
    for n, (skin, shirt, hair) in kid.items():
        body = (f'<roundrect x="54" y="172" w="92" h="110" radius="30" fill="{shirt}" line="#3E2723" thickness="4"/>'
                f'<circle x="100" y="128" r="44" fill="{skin}" line="#3E2723" thickness="4"/>'
                f'<path d="M 58 118 Q 64 78 100 80 Q 136 78 142 118 Q 120 96 100 98 Q 80 96 58 118 Z" fill="{hair}" box="58 78 84 40"/>'
                '<circle x="84" y="128" r="6" fill="#3E2723"/><circle x="116" y="128" r="6" fill="#3E2723"/>')
        out.append(f'  <symbol name="Game6_Body{n}" kind="shape">{body}<path d="M 86 148 Q 100 156 114 148" line="#3E2723" thickness="4"/></symbol>')
        out.append(f'  <symbol name="Game6_Glad{n}" kind="shape">{body}<path d="M 82 144 Q 100 166 118 144" line="#3E2723" thickness="5"/></symbol>')
        out.append(f'  <symbol name="Game6_Sad{n}" kind="shape">{body}<path d="M 86 156 Q 100 144 114 156" line="#3E2723" thickness="4"/></symbol>')
        board = '<place symbol="Game6_Board" name="pz_mc"/>'
        out.append(f"""  <symbol name="Game6_Kid{n}">
    <frame n="1" tween="linear"><place symbol="Game6_Body{n}" name="b"/>{board}</frame>
    <frame n="15" tween="linear"><place symbol="Game6_Body{n}" name="b" y="6"/>{board}</frame>
    <frame n="29"><place symbol="Game6_Body{n}" name="b"/>{board}</frame>
    <frame n="30" tween="linear"><place symbol="Game6_Glad{n}" name="g"/>{board}<place symbol="Fx_Tick" name="m" x="150" y="90" scale="0.3"/></frame>
    <frame n="50" tween="linear"><place symbol="Game6_Glad{n}" name="g" y="-40"/>{board}<place symbol="Fx_Tick" name="m" x="150" y="80" scale="0.8"/></frame>
    <frame n="79"><place symbol="Game6_Glad{n}" name="g"/>{board}<place symbol="Fx_Tick" name="m" x="150" y="90" scale="0.8" alpha="0.3"/></frame>
    <frame n="80" tween="linear"><place symbol="Game6_Sad{n}" name="s"/>{board}<place symbol="Fx_Cross" name="x" x="150" y="90" scale="0.3"/></frame>
    <frame n="95" tween="linear"><place symbol="Game6_Sad{n}" name="s" x="-10"/>{board}<place symbol="Fx_Cross" name="x" x="150" y="90" scale="0.8"/></frame>
    <frame n="110" tween="linear"><place symbol="Game6_Sad{n}" name="s" x="10"/>{board}<place symbol="Fx_Cross" name="x" x="150" y="90" scale="0.8"/></frame>
    <frame n="129"><place symbol="Game6_Sad{n}" name="s"/>{board}<place symbol="Fx_Cross" name="x" x="150" y="90" scale="0.8" alpha="0.3"/></frame>
  </symbol>""")
    return f"""  <symbol name="Game6_Board">
    <roundrect x="0" y="0" w="200" h="72" radius="20" fill="#FFFDE7" line="#5D4037" thickness="4"/>
    {text(0, 10, 200, 52, 40, "#3E2723", "", name="tm_txt")}
  </symbol>
{chr(10).join(out)}
{lamps(3)}"""


def game6_play(game):
    kids = "\n".join(f'    <place symbol="Game6_Kid{n}" name="boy{n}_mc" x="{cx - 100}" y="380"/>'
                     for n, cx in zip(range(1, 5), [215, 475, 775, 1044]))
    steer = "\n".join("    " + button(n, l, s, x, 694, 200, 92, 36)
                      for n, l, s, x in [("left_btn", "向左", "blue", 330), ("down_btn", "向下", "orange", 540),
                                         ("right_btn", "向右", "green", 750)])
    return f"""    <circle x="1100" y="170" r="60" fill="#FFF59D"/>
{kids}
    <text name="answer_txt" x="0" y="0" w="100" h="64" size="52" color="#D84315" align="center" {FONT} bold="true" selectable="false"></text>
{steer}
    <place symbol="Game_Lamps" name="deng_mc" x="540" y="6"/>"""


# ---- game 7: question bubbles ----------------------------------------------------------------

def game7_symbols(game):
    plate = '<place symbol="Game7_Plate" name="pp_mc" x="8" y="52"/>'
    ball = '<circle x="76" y="76" r="72" fill="#B3E5FC" fillAlpha="0.55" line="#0288D1" thickness="4"/><ellipse x="48" y="40" rx="20" ry="12" fill="#FFFFFF" fillAlpha="0.8"/>'
    return f"""  <symbol name="Game7_Plate">
    <roundrect x="0" y="0" w="136" h="48" radius="14" fill="#FFFFFF" line="#0277BD" thickness="3"/>
    {text(0, 6, 136, 38, 30, "#01579B", "", name="tm_txt")}
  </symbol>
  <symbol name="Game7_Ball" kind="shape">{ball}</symbol>
  <symbol name="Game7_Pop" kind="shape"><star x="76" y="76" r="76" inner="40" points="10" fill="#FFF59D" fillAlpha="0.7" line="#0288D1" thickness="3"/></symbol>
  <symbol name="Bub">
    <frame n="1" tween="linear"><place symbol="Game7_Ball" name="ball"/>{plate}</frame>
    <frame n="12" tween="linear"><place symbol="Game7_Ball" name="ball" x="4" y="4" scale="0.95"/>{plate}</frame>
    <frame n="24"><place symbol="Game7_Ball" name="ball"/>{plate}</frame>
    <frame n="25" label="burst" tween="linear"><place symbol="Game7_Pop" name="pop" x="38" y="38" scale="0.5"/>{plate}</frame>
    <frame n="45" tween="linear"><place symbol="Game7_Pop" name="pop" scale="1.0" alpha="0.6"/>{plate}</frame>
    <frame n="61"><place symbol="Game7_Pop" name="pop" x="-20" y="-20" scale="1.25" alpha="0"/>{plate}</frame>
  </symbol>
  <symbol name="Game7_Entry">
    <roundrect x="0" y="0" w="300" h="80" radius="18" fill="#FFFFFF" line="#5D4037" thickness="4"/>
    <text name="wb_txt" type="input" restrict="0-9" x="8" y="14" w="284" h="56" size="44" color="#3E2723" {FONT} maxChars="6"></text>
  </symbol>
  <symbol name="Game7_Cursor" kind="shape"><rect x="0" y="0" w="4" h="48" fill="#D84315"/></symbol>
{lamps(3)}"""


def game7_play(game):
    return f"""    <rect x="0" y="680" w="1280" h="4" fill="#FFFFFF" fillAlpha="0.7"/>
    {text(940, 520, 300, 40, 28, "#4E342E", "输入答案：", align="left")}
    <place symbol="Game7_Entry" name="srk_mc" x="940" y="566"/>
    {button("btn", "确定", "green", 960, 666, 260, 88, 36)}
    <place symbol="Game7_Cursor" name="cursor_mc" x="-20" y="583"/>
    <place symbol="Game_Lamps" name="deng_mc" x="540" y="6"/>"""


# ---- the park ---------------------------------------------------------------------------------

def park_source(games):
    cards = []
    for k, g in enumerate(games):
        col, row = k % 4, k // 4
        x, y = 70 + col * 290, 200 + row * 250
        cards.append(f'    <button name="game{g["id"]}_btn" style="{STYLES[k % len(STYLES)]}" label="{escape(g["title"])}" '
                     f'w="260" h="200" size="34" {FONT} x="{x}" y="{y}"/>')
    return f"""<?xml version="1.0" encoding="utf-8"?>
<!-- Written by art/gen/games.py from games.json: the game park, one button per game. -->
<bundle fps="24">
  <include lib="common/buttons"/>
  <include lib="common/shapes"/>
  <main>
    <rect x="0" y="0" w="1280" h="800"><linear angle="90"><stop at="0" color="#81D4FA"/><stop at="1" color="#E1F5FE"/></linear></rect>
    <ellipse x="640" y="880" rx="900" ry="230" fill="#9CCC65"/>
    <place symbol="Balloon" x="1180" y="130"/>
    <place symbol="Star" x="120" y="110"/>
    <roundrect x="346" y="46" w="600" h="110" radius="40" fill="#000000" fillAlpha="0.15"/>
    <roundrect x="340" y="36" w="600" h="110" radius="40" fill="#FFFFFF" line="#5D4037" thickness="5"/>
    {text(340, 54, 600, 76, 60, "#E65100", "数学游乐园")}
{chr(10).join(cards)}
    {button("exit_btn", "返回", "purple", 940, 690, 260, 88)}
    <stop/>
  </main>
</bundle>
"""


BODIES = {1: (game1_symbols, game1_play), 2: (game2_symbols, game2_play), 3: (game3_symbols, game3_play),
          4: (game4_symbols, game4_play), 5: (game5_symbols, game5_play), 6: (game6_symbols, game6_play),
          7: (game7_symbols, game7_play)}
PARK_REL = "appapk/sxmodule/gameModule/gameModule.xml"


def source(game):
    symbols, play = BODIES[game["id"]]
    parts = [start_menu(game), help_panel(game), difficulty_menu(game), symbols(game)]
    return f"""<?xml version="1.0" encoding="utf-8"?>
<!-- Written by art/gen/games.py from games.json: game {game['id']}, {escape(game['title'])}. -->
<bundle fps="24">
  <include lib="common/buttons"/>
  <include lib="common/shapes"/>
  <include lib="common/effects"/>
  <include lib="games/shell"/>
{chr(10).join(p for p in parts if p)}
  <main>
{background(game)}
{play(game)}
{hud(countdown=game.get("countdown", "60"))}
{panels(game)}
    <stop/>
  </main>
</bundle>
"""


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        with open(argv[2], encoding="utf-8") as f:
            for g in json.load(f)["games"]:
                print(out_rel(g))
        print(PARK_REL)
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        games = json.load(f)["games"]
    for g in games:
        write_if_changed(os.path.join(argv[2], out_rel(g)), source(g))
    write_if_changed(os.path.join(argv[2], PARK_REL), park_source(games))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
