#!/usr/bin/env python3
"""Writes the practice screens of the two counting courses (1: one to five, 2: six to ten).

    counting_practices.py --list TABLE        print the sources this table makes
    counting_practices.py TABLE OUTDIR        write them

TABLE (JSON) holds each practice's prompt and the things it counts; the instance names are the
ones the practices look up:
  course 1 A  effect1..effect5 (effect k shows k things), number buttons s1..s5
  course 1 B  effect (frame 2 starts the listening cue), buttons s1..s5, listenAgain_btn
  course 1 C  picture cards tp1..tp5 (frame f: f things; button t_k, highlight kuang, tick gouzi),
              number cards sz1..sz5 (frame f: f; button s_k, highlight kuang), effect
  course 2 A  effect, scene clip fish (frame f: f + 5 fish), buttons s1..s5 showing 6..10
  course 2 B  effect, stones s6..s10 to tap, frogs m6..m10 that hop onto their stone, listenAgain_btn
  course 2 C  picture buttons t6..t10 (n animals), highlights k6..k10, ticks g6..g10,
              number cards sz6..sz10 (frame f: f + 5; button s_n, highlight kuang), effect
Every screen has tip_txt and exit_btn. Counted things share one size, lie in rows of at most five
and never touch.
"""
import json
import os
import sys
from xml.sax.saxutils import escape

from common import write_if_changed

BG, GROUND, DARK = "#E8F5E9", "#A5D6A7", "#2E7D32"


def rows(table):
    with open(table, encoding="utf-8") as f:
        return json.load(f)


def relpath(p):
    return f"appapk/sxmodule/courses/course{p['course']}/practice{p['slot']}.xml"


def text(x, y, w, h, size, colour, content, name=None, bold=True):
    named = f' name="{name}"' if name else ""
    weight = ' bold="true"' if bold else ""
    return (f'<text{named} x="{x}" y="{y}" w="{w}" h="{h}" size="{size}"{weight} '
            f'color="{colour}" align="center" selectable="false">{escape(content)}</text>')


def grid(symbol, count, cx, cy, step, scale=1.0, per_row=5):
    """Places `count` copies centred on cx, cy in rows of at most `per_row`."""
    out = []
    rows_ = (count + per_row - 1) // per_row
    for k in range(count):
        r, c = divmod(k, per_row)
        in_row = min(per_row, count - r * per_row)
        x = cx - (in_row - 1) * step / 2 + c * step
        y = cy - (rows_ - 1) * step / 2 + r * step
        out.append(f'<place symbol="{symbol}" x="{round(x)}" y="{round(y)}" scale="{scale}"/>')
    return "".join(out)


def effect_symbol(name, content=""):
    """An effect clip: idle on "normal", a tick from "right" to "rightOver", a cross from "wrong" to
    "wrongOver"; `content` is drawn under the mark on every frame."""
    c = content
    return f'''  <symbol name="{name}">
    <frame n="1" label="normal">{c}<stop/></frame>
    <frame n="11" label="right" tween="linear">{c}<place symbol="Fx_Tick" name="tick" scale="0.2" alpha="0.2"/></frame>
    <frame n="18" tween="linear">{c}<place symbol="Fx_Tick" name="tick" scale="1.15"/></frame>
    <frame n="21">{c}<place symbol="Fx_Tick" name="tick"/></frame>
    <frame n="24" label="rightOver">{c}<place symbol="Fx_Tick" name="tick"/><stop/></frame>
    <frame n="25" label="wrong" tween="linear">{c}<place symbol="Fx_Cross" name="cross" scale="0.6" alpha="0.3"/></frame>
    <frame n="29" tween="linear">{c}<place symbol="Fx_Cross" name="cross" x="-12"/></frame>
    <frame n="31" tween="linear">{c}<place symbol="Fx_Cross" name="cross" x="12"/></frame>
    <frame n="33" tween="linear">{c}<place symbol="Fx_Cross" name="cross" x="-8"/></frame>
    <frame n="35">{c}<place symbol="Fx_Cross" name="cross"/></frame>
    <frame n="38" label="wrongOver">{c}<place symbol="Fx_Cross" name="cross"/><stop/></frame>
  </symbol>'''


def listening_effect():
    """The effect of the spoken-number practices: frame 2 starts a cue (a speaker sending out
    waves) that comes back to rest on "normal" through "normalOver"."""
    speaker = ('<place symbol="Speaker" x="0" y="0"/>')
    waves = lambda a: (f'<circle x="30" y="0" r="{a}" line="#1E88E5" thickness="5" lineAlpha="0.6"/>')
    cue = "".join(
        f'    <frame n="{f}">{speaker}<shape>{waves(30 + 10 * (f - 1))}</shape></frame>\n' for f in range(2, 10))
    body = effect_symbol("Listen_Effect", speaker)
    head, rest = body.split("\n", 2)[0], body.split("\n", 2)[2]
    return "\n".join([head, f'    <frame n="1" label="normal">{speaker}<stop/></frame>', cue.rstrip("\n"),
                      f'    <frame n="10" label="normalOver">{speaker}<gotoAndStop label="normal"/></frame>', rest])


def common_symbols():
    return '''  <symbol name="Speaker" kind="shape">
    <circle x="0" y="0" r="44" fill="#FFFFFF" line="#1565C0" thickness="4"/>
    <polygon points="-22,-10 -8,-10 8,-24 8,24 -8,10 -22,10" fill="#1E88E5"/>
  </symbol>
  <symbol name="TickMark" kind="clip">
    <frame n="1"><stop/></frame>
    <frame n="2"><circle x="0" y="0" r="26" fill="#43A047" line="#1B5E20" thickness="3"/><path d="M -12 0 L -3 10 L 14 -10" line="#FFFFFF" thickness="6"/><stop/></frame>
  </symbol>'''


def number_button(name, value, w=120, h=120, size=64):
    return (f'  <symbol name="{name}" kind="button"><up>'
            f'<rect x="0" y="0" w="{w}" h="{h}" radius="22" fill="#FFFFFF" line="#1E88E5" thickness="5"/>'
            + text(0, (h - size * 1.25) / 2, w, round(size * 1.25), size, "#1565C0", str(value)) + '</up></symbol>')


def hit_button(name, w, h):
    """A press area over a card: its drawn face is near clear, so the card shows through."""
    return (f'  <symbol name="{name}" kind="button"><up><rect x="0" y="0" w="{w}" h="{h}" radius="20" '
            f'fill="#FFFFFF" fillAlpha="0.01"/></up></symbol>')


def screen(p, symbols, content):
    libs = ["course/things", "common/shapes", "common/effects", "common/buttons"]
    return "\n".join([
        '<?xml version="1.0" encoding="utf-8"?>',
        f'<!-- Generated by art/gen/counting_practices.py: course {p["course"]} practice {p["slot"]}; '
        'edit the table, not this file. -->',
        '<bundle fps="24">', *[f'  <include lib="{lib}"/>' for lib in libs], common_symbols(), *symbols,
        '  <main>', '    <frame n="1">',
        f'      <rect x="0" y="0" w="1280" h="800" fill="{BG}"/>',
        f'      <rect x="0" y="700" w="1280" h="100" fill="{GROUND}"/>',
        '      <rect x="90" y="18" w="1060" h="84" radius="26" fill="#FFFFFF" line="#81C784" thickness="4"/>',
        '      ' + text(110, 32, 1020, 56, 34, DARK, "", name="tip_txt"),
        *["      " + c for c in content],
        '      <place symbol="Btn_Exit" name="exit_btn" x="1215" y="60"/>',
        '      <stop/>', '    </frame>', '  </main>', '</bundle>', ''])


def button_row(prefix, values, y, first=1):
    """Number buttons prefix+k (k from `first`) in a row, 120 wide with 56 between."""
    symbols, content = [], []
    x0 = 640 - (len(values) * 176 - 56) / 2
    for i, value in enumerate(values):
        sym = f"NumBtn_{value}"
        symbols.append(number_button(sym, value))
        content.append(f'<place symbol="{sym}" name="{prefix}{first + i}" x="{round(x0 + i * 176)}" y="{y}"/>')
    return symbols, content


def course1_a(p):
    thing = p["thing"]
    symbols = [effect_symbol(f"Scene{k}", grid(thing, k, 0, 0, 150, 1.4)) for k in range(1, 6)]
    content = [f'<place symbol="Scene{k}" name="effect{k}" x="640" y="330"/>' for k in range(1, 6)]
    s, c = button_row("s", list(range(1, 6)), 560)
    return screen(p, symbols + s, content + c)


def listening_screen(p, buttons, extra_symbols=(), extra=()):
    symbols = [listening_effect(), '  <symbol name="Again_Btn" style="blue" label="再听一遍" w="200" h="80" size="30"/>']
    content = ['<place symbol="Listen_Effect" name="effect" x="640" y="240"/>',
               '<place symbol="Again_Btn" name="listenAgain_btn" x="1010" y="200"/>']
    return screen(p, symbols + list(extra_symbols) + buttons[0], content + list(extra) + buttons[1])


def course1_b(p):
    symbols, content = [], []
    for k in range(1, 6):
        sym = f"ShellBtn_{k}"
        symbols.append(f'  <symbol name="{sym}" kind="button"><up><rect x="0" y="0" w="150" h="150" radius="26" '
                       f'fill="#FFFFFF" line="#FFB74D" thickness="4"/><place symbol="Shell" x="75" y="62" scale="1.2"/>'
                       + text(0, 96, 150, 54, 44, "#E65100", str(k)) + '</up></symbol>')
        content.append(f'<place symbol="{sym}" name="s{k}" x="{95 + (k - 1) * 230}" y="470"/>')
    return listening_screen(p, (symbols, content))


def picture_card(name, thing, counts, button, w=200, h=200, scale=0.6, step=62):
    """A card clip whose frame f shows counts[f-1] things, with its highlight, tick and press area."""
    frames = []
    for f, count in enumerate(counts, start=1):
        things = grid(thing, count, w / 2, h / 2, step, scale, per_row=3 if count <= 5 else 5)
        frames.append(f'    <frame n="{f}"><rect x="0" y="0" w="{w}" h="{h}" radius="24" fill="#FFFFFF" '
                      f'line="#81C784" thickness="4"/>{things}'
                      f'<place symbol="Hilite_{w}x{h}" name="kuang"/><place symbol="TickMark" name="gouzi" x="{w - 18}" y="18"/>'
                      f'<place symbol="Hit_{w}x{h}" name="{button}"/><stop/></frame>')
    return "\n".join([f'  <symbol name="{name}">', *frames, '  </symbol>'])


def number_card(name, values, button, w=150, h=150):
    frames = [f'    <frame n="{f}"><rect x="0" y="0" w="{w}" h="{h}" radius="24" fill="#FFFFFF" line="#1E88E5" '
              f'thickness="5"/>' + text(0, 25, w, 100, 80, "#1565C0", str(v)) +
              f'<place symbol="Hilite_{w}x{h}" name="kuang"/><place symbol="Hit_{w}x{h}" name="{button}"/><stop/></frame>'
              for f, v in enumerate(values, start=1)]
    return "\n".join([f'  <symbol name="{name}">', *frames, '  </symbol>'])


def hilite_symbol(w, h):
    """A highlight ring around a w x h card: frame 1 off, frame 2 on. Only its ring takes the
    pointer, so the card under it can still be pressed."""
    return (f'  <symbol name="Hilite_{w}x{h}">\n    <frame n="1"><stop/></frame>\n'
            f'    <frame n="2"><rect x="-7" y="-7" w="{w + 14}" h="{h + 14}" radius="28" line="#FFB300" '
            f'thickness="8"/><stop/></frame>\n  </symbol>')


def course1_c(p):
    thing = p["thing"]
    symbols = [effect_symbol("Match_Effect"), hit_button("Hit_200x200", 200, 200), hit_button("Hit_150x150", 150, 150),
               hilite_symbol(200, 200), hilite_symbol(150, 150)]
    content = ['<place symbol="Match_Effect" name="effect" x="640" y="400"/>']
    for k in range(1, 6):
        symbols.append(picture_card(f"PicCard{k}", thing, [1, 2, 3, 4, 5], f"t{k}"))
        content.append(f'<place symbol="PicCard{k}" name="tp{k}" x="{90 + (k - 1) * 224}" y="140"/>')
        symbols.append(number_card(f"NumCard{k}", [1, 2, 3, 4, 5], f"s{k}"))
        content.append(f'<place symbol="NumCard{k}" name="sz{k}" x="{115 + (k - 1) * 224}" y="500"/>')
    return screen(p, symbols, content)


def course2_a(p):
    thing = p["thing"]
    frames = [f'    <frame n="{f}">{grid(thing, f + 5, 0, 0, 130, 1.2)}<stop/></frame>' for f in range(1, 6)]
    symbols = [effect_symbol("Fish_Effect"), "\n".join(['  <symbol name="Fish_Scene">', *frames, '  </symbol>'])]
    content = ['<rect x="140" y="120" w="1000" h="390" radius="40" fill="#B3E5FC" line="#4FC3F7" thickness="4"/>',
               '<place symbol="Fish_Scene" name="fish" x="640" y="315"/>',
               '<place symbol="Fish_Effect" name="effect" x="640" y="315"/>']
    s, c = button_row("s", list(range(6, 11)), 560)
    return screen(p, symbols + s, content + c)


def course2_b(p):
    order = [8, 6, 10, 7, 9]  # the stones lie out of order, so the child must find the number
    symbols, content = [], []
    content.append('<rect x="0" y="390" w="1280" h="230" fill="#81D4FA"/>')
    for i, n in enumerate(order):
        x = 150 + i * 245
        symbols.append(f'  <symbol name="StoneBtn_{n}" kind="button"><up>'
                       f'<place symbol="Stone" x="80" y="60" scaleX="1.8" scaleY="1.6"/>'
                       + text(0, 20, 160, 80, 60, "#263238", str(n)) + '</up></symbol>')
        content.append(f'<place symbol="StoneBtn_{n}" name="s{n}" x="{x - 80}" y="420"/>')
        # The frog waits on the bank and hops onto its stone when its number is found.
        symbols.append(f'''  <symbol name="Hop_{n}">
    <frame n="1"><place symbol="Frog" name="frog" x="0" y="0" scale="0.8"/><stop/></frame>
    <frame n="2" tween="linear"><place symbol="Frog" name="frog" x="0" y="0" scale="0.8"/></frame>
    <frame n="8" tween="linear"><place symbol="Frog" name="frog" x="0" y="-140" scale="0.9"/></frame>
    <frame n="14"><place symbol="Frog" name="frog" x="0" y="-190" scale="0.8"/><stop/></frame>
  </symbol>''')
        content.append(f'<place symbol="Hop_{n}" name="m{n}" x="{x}" y="680"/>')
    return listening_screen(p, (symbols, content))


def course2_c(p):
    thing = p["thing"]
    symbols = [effect_symbol("Match_Effect"), hit_button("Hit_150x150", 150, 150), hilite_symbol(150, 150),
               hilite_symbol(210, 210)]
    content = ['<place symbol="Match_Effect" name="effect" x="640" y="420"/>']
    for i, n in enumerate(range(6, 11)):
        x = 70 + i * 234
        symbols.append(f'  <symbol name="AnimalsBtn_{n}" kind="button"><up><rect x="0" y="0" w="210" h="210" radius="24" '
                       f'fill="#FFFFFF" line="#81C784" thickness="4"/>{grid(thing, n, 105, 105, 40, 0.5)}</up></symbol>')
        content.append(f'<place symbol="AnimalsBtn_{n}" name="t{n}" x="{x}" y="130"/>')
        content.append(f'<place symbol="Hilite_210x210" name="k{n}" x="{x}" y="130"/>')
        content.append(f'<place symbol="TickMark" name="g{n}" x="{x + 192}" y="148"/>')
        symbols.append(number_card(f"NumCard{n}", list(range(6, 11)), f"s{n}"))
        content.append(f'<place symbol="NumCard{n}" name="sz{n}" x="{x + 30}" y="520"/>')
    return screen(p, symbols, content)


BUILDERS = {(1, "A"): course1_a, (1, "B"): course1_b, (1, "C"): course1_c,
            (2, "A"): course2_a, (2, "B"): course2_b, (2, "C"): course2_c}


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        for p in rows(argv[2]):
            print(relpath(p))
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    table, outdir = argv[1], argv[2]
    for p in rows(table):
        write_if_changed(os.path.join(outdir, relpath(p)), BUILDERS[(p["course"], p["slot"])](p))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
