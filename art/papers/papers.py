#!/usr/bin/env python3
"""Builds everything of the 48 exam papers from papers.json, the one place they are written.

    papers.py --list TABLE          the paper art sources this table makes, one per line
    papers.py TABLE OUTDIR          write the art sources (question copy paper1, answer copy paper2)
    papers.py --xml TABLE OUTDIR    write the paper XMLs <id>.xml
    papers.py --names TABLE OUT     write the C++ table of paper names the learning service serves

Every paper has four topics: 1 fill in the blanks (40 points, 4 blanks), 2 draw lines (20 points,
4 rows), 3 choose one (20 points, 2 groups), 4 drag into the basket (20 points, 2 groups), so the
shares are whole and add up to 100. Instance names follow the paper format: A1_<k>, B2_r<k> /
B2_l<k> / B2_g<k>, C3_<k> and C3_<k>_<i>_<n>, D4_box<k> and D4_o<k>_<i>.
"""
import json
import os
import random
import sys
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gen"))
from common import write_if_changed  # noqa: E402

ART_FOLDER = "site/android/sxlib/swf/papers"
SCORES = {"A": 40, "B": 20, "C": 20, "D": 20}
FONT = "黑体"


def papers(table):
    with open(table, encoding="utf-8") as f:
        data = json.load(f)["papers"]
    check(data)
    return data


def check(data):
    """The source itself must be sound: 48 papers, right answers that are right."""
    if [p["id"] for p in data] != list(range(1, 49)):
        raise SystemExit("papers.json must hold papers 1 to 48 in order")
    for p in data:
        for b in p["blanks"]:
            if str(value(b["q"].rstrip(" ="))) != b["answer"]:
                raise SystemExit(f"paper {p['id']}: {b['q']} is not {b['answer']}")
        for pr in p["pairs"]:
            if str(value(pr["left"])) != pr["right"]:
                raise SystemExit(f"paper {p['id']}: {pr['left']} is not {pr['right']}")
        for c in p["choices"]:
            if str(value(c["q"].split("=")[0].strip())) != c["options"][c["right"]]:
                raise SystemExit(f"paper {p['id']}: choice {c['q']} is wrong")
        for d in p["drags"]:
            target = int(d["q"].split()[1])
            for card in d["cards"]:
                if (value(card["text"]) == target) != bool(card["dest"]):
                    raise SystemExit(f"paper {p['id']}: card {card['text']} is marked wrongly")


def value(expression):
    for op, fn in (("+", lambda a, b: a + b), ("-", lambda a, b: a - b), ("×", lambda a, b: a * b)):
        if op in expression:
            a, b = expression.split(op)
            return fn(int(a), int(b))
    return int(expression)


def right_order(p):
    """Where each row's right item stands: shuffled, so the lines cross, the same every build."""
    order = list(range(len(p["pairs"])))
    random.Random(p["id"]).shuffle(order)
    if order == sorted(order):
        order.reverse()
    return order


def paper_xml(p):
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           f'<!-- Paper {p["id"]}, built from art/papers/papers.json; edit the table, not this file. -->',
           f'<Paper id="{p["id"]}">',
           f'  <Topic type="A" id="1" scores="{SCORES["A"]}">']
    for k, b in enumerate(p["blanks"], 1):
        out.append(f'    <Text id="{k}" answer={quoteattr(b["answer"])}/>')
    out.append('  </Topic>')
    out.append(f'  <Topic type="B" id="2" scores="{SCORES["B"]}">')
    out.append('    <Group>')
    for k in range(1, len(p["pairs"]) + 1):
        out.append(f'      <Object id1="r{k}" id2="l{k}" id3="g{k}"/>')
    out.append('    </Group>')
    out.append('  </Topic>')
    out.append(f'  <Topic type="C" id="3" scores="{SCORES["C"]}">')
    for k, c in enumerate(p["choices"], 1):
        out.append(f'    <Group id="{k}" itmeNum="{len(c["options"])}" destIndex="{c["right"]}"/>')
    out.append('  </Topic>')
    out.append(f'  <Topic type="D" id="4" scores="{SCORES["D"]}">')
    for k, d in enumerate(p["drags"], 1):
        out.append(f'    <Group destBoxID="box{k}">')
        for i, card in enumerate(d["cards"], 1):
            out.append(f'      <DragObject id="o{k}_{i}" isDest="{card["dest"]}"/>')
        out.append('    </Group>')
    out.append('  </Topic>')
    out.append('</Paper>')
    return "\n".join(out) + "\n"


def text(x, y, w, h, s, size=28, color="#3E2723", align="left", name=None):
    n = f' name="{name}"' if name else ""
    return (f'<text{n} x="{x}" y="{y}" w="{w}" h="{h}" size="{size}" font="{FONT}" color="{color}" '
            f'align="{align}" selectable="false">{escape(s)}</text>')


def copy_symbol(p):
    """One copy of the paper; the bundle places it twice (paper1, paper2)."""
    s = [f'  <symbol name="Paper{p["id"]}">',
         '    <rect x="0" y="0" w="940" h="1760" radius="18" fill="#FFFDF5" line="#FFB300" thickness="4"/>',
         '    ' + text(0, 18, 940, 44, p["name"], 32, "#BF360C", "center"),
         '    ' + text(30, 80, 600, 40, "一、填一填（40分）", 28, "#1565C0")]
    for k, b in enumerate(p["blanks"], 1):
        y = 130 + (k - 1) * 70
        s.append('    ' + text(80, y, 220, 44, f'({k})  {b["q"]}', 30))
        s.append(f'    <place symbol="Blank" name="A1_{k}" x="310" y="{y - 4}"/>')
    s.append('    ' + text(30, 420, 600, 40, "二、连一连（20分）", 28, "#1565C0"))
    order = right_order(p)
    for k, pr in enumerate(p["pairs"], 1):
        y = 470 + (k - 1) * 100
        s.append(f'    <place symbol="Revoke" name="B2_r{k}" x="30" y="{y}"/>')
        s.append(f'    <place symbol="Item_{p["id"]}_l{k}" name="B2_l{k}" x="150" y="{y}"/>')
        ry = 470 + order[k - 1] * 100
        s.append(f'    <place symbol="Item_{p["id"]}_g{k}" name="B2_g{k}" x="620" y="{ry}"/>')
    s.append('    ' + text(30, 880, 600, 40, "三、选一选（20分）", 28, "#1565C0"))
    for k, c in enumerate(p["choices"], 1):
        y = 930 + (k - 1) * 130
        s.append('    ' + text(80, y + 18, 260, 44, f'({k})  {c["q"]}', 30))
        n = len(c["options"])
        for i, _ in enumerate(c["options"]):
            s.append(f'    <place symbol="Option_{p["id"]}_{k}_{i}" name="C3_{k}_{i}_{n}" x="{360 + i * 150}" y="{y}"/>')
        s.append(f'    <place symbol="Mark" name="C3_{k}" x="830" y="{y + 20}"/>')
    s.append('    ' + text(30, 1190, 700, 40, "四、拖一拖（20分）", 28, "#1565C0"))
    for k, d in enumerate(p["drags"], 1):
        y = 1240 + (k - 1) * 255
        s.append('    ' + text(60, y, 820, 40, f'({k})  {d["q"]}', 28))
        s.append(f'    <place symbol="Basket" name="D4_box{k}" x="520" y="{y + 50}"/>')
        for i, _ in enumerate(d["cards"], 1):
            s.append(f'    <place symbol="Card_{p["id"]}_{k}_{i}" name="D4_o{k}_{i}" x="{40 + (i - 1) * 150}" y="{y + 90}"/>')
    s.append('  </symbol>')
    return s


def item_symbol(name, label, w=200):
    # Frame 1 normal, frame 2 picked; the mark dc sits at the item's corner.
    return [f'  <symbol name="{name}">',
            f'    <frame><roundrect x="0" y="0" w="{w}" h="80" radius="16" fill="#FFFFFF" line="#42A5F5" thickness="4"/>'
            + text(0, 18, w, 44, label, 32, "#0D47A1", "center")
            + f'<place symbol="Mark" name="dc" x="{w - 10}" y="4"/><stop/></frame>',
            f'    <frame><roundrect x="0" y="0" w="{w}" h="80" radius="16" fill="#FFF59D" line="#F57F17" thickness="5"/>'
            + text(0, 18, w, 44, label, 32, "#0D47A1", "center")
            + f'<place symbol="Mark" name="dc" x="{w - 10}" y="4"/><stop/></frame>',
            '  </symbol>']


def option_symbol(name, label):
    return [f'  <symbol name="{name}">',
            '    <frame><roundrect x="0" y="0" w="120" h="80" radius="40" fill="#FFFFFF" line="#7E57C2" thickness="4"/>'
            + text(0, 18, 120, 44, label, 32, "#311B92", "center") + '<stop/></frame>',
            '    <frame><roundrect x="0" y="0" w="120" h="80" radius="40" fill="#D1C4E9" line="#4527A0" thickness="6"/>'
            + text(0, 18, 120, 44, label, 32, "#311B92", "center") + '<stop/></frame>',
            '  </symbol>']


def card_symbol(name, label):
    return [f'  <symbol name="{name}">',
            '    <roundrect x="0" y="0" w="130" h="80" radius="14" fill="#FFE0B2" line="#EF6C00" thickness="4"/>',
            '    ' + text(0, 18, 130, 44, label, 30, "#BF360C", "center"),
            '  </symbol>']


def paper_art(p):
    out = ['<?xml version="1.0" encoding="utf-8"?>',
           f'<!-- Paper {p["id"]}: the question copy paper1 and the answer copy paper2. Generated by',
           '     art/papers/papers.py from papers.json; edit the table, not this file. -->',
           '<bundle fps="24">',
           # Marks: 1 none, 2 right, 3 wrong.
           '  <symbol name="Mark">',
           '    <frame><stop/></frame>',
           '    <frame><path d="M 2 -14 L 9 -5 L 22 -24" line="#43A047" thickness="5"/><stop/></frame>',
           '    <frame><path d="M 4 -24 L 20 -6 M 20 -24 L 4 -6" line="#E53935" thickness="5"/><stop/></frame>',
           '  </symbol>',
           '  <symbol name="Blank">',
           '    <rect x="0" y="0" w="140" h="52" fill="#FFFFFF" line="#8D6E63" thickness="2"/>',
           '    <text name="txt" x="6" y="6" w="128" h="42" size="30" font="黑体" color="#C62828" align="left"/>',
           '    <place symbol="Mark" name="dc" x="150" y="40"/>',
           '  </symbol>',
           '  <symbol name="Revoke" kind="button">',
           '    <up><roundrect x="0" y="0" w="90" h="80" radius="14" fill="#EF9A9A" line="#C62828" thickness="3"/>'
           + text(0, 20, 90, 40, "撤销", 26, "#FFFFFF", "center") + '</up>',
           '  </symbol>',
           '  <symbol name="Basket">',
           '    <roundrect x="0" y="0" w="400" h="190" radius="24" fill="#E8F5E9" line="#2E7D32" thickness="4"/>',
           '    ' + text(0, 150, 400, 36, "篮子", 24, "#2E7D32", "center"),
           '    <place symbol="Mark" name="dc" x="410" y="30"/>',
           '  </symbol>']
    for k, pr in enumerate(p["pairs"], 1):
        out += item_symbol(f'Item_{p["id"]}_l{k}', pr["left"])
        out += item_symbol(f'Item_{p["id"]}_g{k}', pr["right"], 160)
    for k, c in enumerate(p["choices"], 1):
        for i, o in enumerate(c["options"]):
            out += option_symbol(f'Option_{p["id"]}_{k}_{i}', o)
    for k, d in enumerate(p["drags"], 1):
        for i, card in enumerate(d["cards"], 1):
            out += card_symbol(f'Card_{p["id"]}_{k}_{i}', card["text"])
    out += copy_symbol(p)
    out += ['  <main>',
            f'    <place symbol="Paper{p["id"]}" name="paper1" x="0" y="0"/>',
            f'    <place symbol="Paper{p["id"]}" name="paper2" x="0" y="0"/>',
            '  </main>',
            '</bundle>']
    return "\n".join(out) + "\n"


def names_inc(data):
    lines = ["// Generated by art/papers/papers.py from papers.json: the names of papers 1 to 48."]
    lines += [f'"{p["name"]}",' for p in data]
    return "\n".join(lines) + "\n"


def main(argv):
    if argv[0] == "--list":
        for p in papers(argv[1]):
            print(f'{ART_FOLDER}/{p["id"]}.xml')
    elif argv[0] == "--xml":
        for p in papers(argv[1]):
            write_if_changed(os.path.join(argv[2], f'{p["id"]}.xml'), paper_xml(p))
    elif argv[0] == "--names":
        write_if_changed(argv[2], names_inc(papers(argv[1])))
    else:
        for p in papers(argv[0]):
            write_if_changed(os.path.join(argv[1], ART_FOLDER, f'{p["id"]}.xml'), paper_art(p))


if __name__ == "__main__":
    main(sys.argv[1:])
