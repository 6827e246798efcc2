#!/usr/bin/env python3
"""Writes the course map's art: six page frames of `mapMc` and one clip per course, "mc1" to "mc101".

    map.py --list TABLE        print the sources this table makes
    map.py TABLE OUTDIR        write them

Table columns: page, first, last (the page's courses, inclusive), title, sky_top, sky_bottom, ground,
path (colours of the page's scenery). Each course clip has three frames the map picks by code:
1 learnt (green, a star, "练习"), 2 current (orange, larger, "开始学习" and "练习"), 3 ahead (grey, a lock).
The hub buttons sit on a bar along the bottom; the menu fills the bar along the top at run time.
"""
import csv
import os
import sys
from xml.sax.saxutils import escape, quoteattr

OUT = "appapk/sxmodule/map.xml"

# Hub buttons: instance name, label, colour style, x of the left edge.
HUB = [
    ("pass1_btn", "小班闯关", "green"),
    ("pass2_btn", "中班闯关", "orange"),
    ("pass3_btn", "大班闯关", "blue"),
    ("mp_btn", "数学星球", "purple"),
    ("logicModule_btn", "逻辑练习", "yellow"),
    ("operationModule_btn", "算术练习", "red"),
    ("gameModule_btn", "游乐园", "green"),
    ("examModule_btn", "考试", "blue"),
]

COLS, ROW_Y = 7, [250, 410, 570]


def rows(table):
    with open(table, newline="", encoding="utf-8") as f:
        return [r for r in csv.DictReader(f) if r.get("page")]


def slot(k):
    """Position of the k-th course of a page (from 0) on a winding path: rows alternate direction."""
    row, col = divmod(k, COLS)
    if row % 2:
        col = COLS - 1 - col
    return 170 + col * 157, ROW_Y[row]


def course_symbol(n):
    num = f'<text x="-50" y="-34" w="100" h="52" size="40" bold="true" color="{{c}}" align="center" selectable="false">{n}</text>'
    cap = f'<text x="-60" y="16" w="120" h="26" size="17" color="{{c}}" align="center" selectable="false">第{n}课</text>'
    learnt = f"""    <frame n="1">
      <place symbol="Course_BodyLearnt" name="body"/>
      {num.format(c="#FFFFFF")}
      {cap.format(c="#1B5E20")}
      <place symbol="Star" x="40" y="-40" scale="0.45"/>
      <place symbol="Course_Practice" name="practice_btn" x="-40" y="54"/>
      <stop/>
    </frame>"""
    current = f"""    <frame n="2">
      <place symbol="Course_BodyCurrent" name="body"/>
      {num.format(c="#FFFFFF")}
      {cap.format(c="#BF360C")}
      <place symbol="Course_Task" name="task_btn" x="-58" y="58"/>
      <place symbol="Course_PracticeSmall" name="practice_btn" x="30" y="-84"/>
      <stop/>
    </frame>"""
    ahead = f"""    <frame n="3">
      <place symbol="Course_BodyAhead" name="body"/>
      {num.format(c="#ECEFF1")}
      {cap.format(c="#546E7A")}
      <place symbol="Course_Lock" x="40" y="-40"/>
      <stop/>
    </frame>"""
    return f'  <symbol name="Course_{n}">\n{learnt}\n{current}\n{ahead}\n  </symbol>'


def page_frame(p):
    first, last = int(p["first"]), min(int(p["last"]), 101)
    courses = list(range(first, last + 1))
    pts = " ".join(f"{x},{y}" for x, y in (slot(k) for k in range(len(courses))))
    dark = int(p["page"]) >= 4
    title_color = "#FFFFFF" if dark else "#5D4037"
    out = [f'    <frame n="{p["page"]}">',
           '      <rect x="0" y="100" w="1280" h="580">',
           f'        <linear angle="90"><stop at="0" color="{p["sky_top"]}"/><stop at="1" color="{p["sky_bottom"]}"/></linear>',
           '      </rect>',
           f'      <ellipse x="640" y="700" rx="760" ry="150" fill="{p["ground"]}"/>']
    if dark:
        for k, (x, y) in enumerate([(90, 150), (1190, 170), (160, 620), (1120, 610), (640, 130), (980, 260)]):
            out.append(f'      <star x="{x}" y="{y}" r="{10 + k % 3 * 4}" fill="#FFF59D" fillAlpha="0.8"/>')
        out.append('      <circle x="1150" y="180" r="46" fill="#FFB74D" line="#FFE0B2" thickness="6"/>')
    else:
        out.append('      <circle x="1170" y="160" r="44" fill="#FFEB3B" line="#FFF59D" thickness="8"/>')
        out.append('      <ellipse x="170" y="160" rx="80" ry="30" fill="#FFFFFF" fillAlpha="0.9"/>')
    out.append(f'      <path d="M {pts.replace(" ", " L ")}" line="{p["path"]}" thickness="14" lineAlpha="0.9"/>')
    out.append(f'      <text x="340" y="104" w="600" h="44" size="32" bold="true" color="{title_color}" '
               f'align="center" selectable="false">{escape(p["title"])}</text>')
    for k, n in enumerate(courses):
        x, y = slot(k)
        out.append(f'      <place symbol="Course_{n}" name="mc{n}" x="{x}" y="{y}"/>')
    out.append('      <stop/>')
    out.append('    </frame>')
    return "\n".join(out)


def source(pages):
    symbols = [course_symbol(n) for n in range(1, 102)]
    hub = []
    for k, (name, label, style) in enumerate(HUB):
        hub.append(f'    <place symbol="Hub_{name}" name={quoteattr(name)} x="{28 + k * 156}" y="694"/>')
    hub_syms = [f'  <symbol name="Hub_{name}" style="{style}" label={quoteattr(label)} w="144" h="88" size="28"/>'
                for name, label, style in HUB]
    return "\n".join([
        '<?xml version="1.0" encoding="utf-8"?>',
        '<!-- Generated by art/gen/map.py from map.csv; edit the table or the script, not this file. -->',
        '<bundle fps="24">',
        '  <include lib="common/shapes"/>',
        '  <include lib="common/buttons"/>',
        '  <symbol name="Course_BodyLearnt">',
        '    <circle x="0" y="0" r="50" fill="#66BB6A" line="#2E7D32" thickness="5"/>',
        '    <circle x="0" y="-8" r="38" fill="#81C784"/>',
        '  </symbol>',
        '  <symbol name="Course_BodyCurrent">',
        '    <circle x="0" y="0" r="64" fill="#FFE082" fillAlpha="0.6"/>',
        '    <circle x="0" y="0" r="56" fill="#FF9800" line="#E65100" thickness="6"/>',
        '    <circle x="0" y="-8" r="42" fill="#FFB74D"/>',
        '  </symbol>',
        '  <symbol name="Course_BodyAhead">',
        '    <circle x="0" y="0" r="48" fill="#B0BEC5" line="#78909C" thickness="4"/>',
        '    <circle x="0" y="-6" r="36" fill="#CFD8DC"/>',
        '  </symbol>',
        '  <symbol name="Course_Lock" kind="shape">',
        '    <path d="M -10 -4 L -10 -14 Q -10 -26 0 -26 Q 10 -26 10 -14 L 10 -4" line="#546E7A" thickness="5"/>',
        '    <rect x="-16" y="-6" w="32" h="26" radius="5" fill="#78909C"/>',
        '  </symbol>',
        '  <symbol name="Course_Task" style="red" label="开始学习" w="116" h="40" size="22"/>',
        '  <symbol name="Course_PracticeSmall" style="white" label="练习" w="64" h="28" size="17"/>',
        '  <symbol name="Course_Practice" style="white" label="练习" w="80" h="34" size="20"/>',
        *symbols,
        '  <symbol name="Lib_MapPages">',
        *[page_frame(p) for p in PAGES],
        '  </symbol>',
        *hub_syms,
        '  <main>',
        '    <frame n="1">',
        '      <rect x="0" y="0" w="1280" h="800" fill="#FFF8E1"/>',
        '      <place symbol="Lib_MapPages" name="mapMc"/>',
        '      <rect x="0" y="680" w="1280" h="120" fill="#8D6E63"/>',
        '      <rect x="0" y="680" w="1280" h="8" fill="#6D4C41"/>',
        *hub,
        '      <place symbol="Btn_PagePrev" name="prev_btn" x="56" y="400"/>',
        '      <place symbol="Btn_PageNext" name="next_btn" x="1224" y="400"/>',
        '      <stop/>',
        '    </frame>',
        '  </main>',
        '</bundle>',
        '',
    ])


PAGES = []


def main(argv):
    global PAGES
    if len(argv) == 3 and argv[1] == "--list":
        print(OUT)
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    PAGES = rows(argv[1])
    path = os.path.join(argv[2], OUT)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = source(PAGES)
    old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
    if old != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        os.utime(path)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
