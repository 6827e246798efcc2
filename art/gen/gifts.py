#!/usr/bin/env python3
"""Writes the picture of every gift, one bundle each under the remote library root.

    gifts.py --list TABLE        print the sources this table makes
    gifts.py TABLE OUTDIR        write them

Table columns: id (the course that earns it, 1 to 101), name (as the service names it), picture
(symbols of the shared libraries: "Apple" one large, "Apple*3" three side by side, "Star+Moon" two
different ones side by side; every gift's picture is its own), fill (the card's colour), condition
(how it is earned, as the service says it). The picture is a 300 x 300 card with a ribbon, the
things large in the middle and the gift's name beneath.
"""
import os
import sys

from common import read_rows, write_if_changed, run_sources_generator


LIBS = ["common/shapes", "common/toys", "course/things"]


def placements(spec):
    """The things of a picture spec as (symbol, x, y, scale) around the card's middle (150, 134)."""
    if "*" in spec:
        symbol, count = spec.split("*")
        symbols = [symbol] * int(count)
    else:
        symbols = spec.split("+")
    if len(symbols) == 1:
        return [(symbols[0], 150, 134, 1.5)]
    if len(symbols) == 2:
        return [(symbols[0], 100, 134, 1.0), (symbols[1], 200, 134, 1.0)]
    return [(symbols[0], 150, 100, 0.75), (symbols[1], 95, 165, 0.75), (symbols[2], 205, 165, 0.75)]


def picture(row):
    things = "\n".join(f'    <place symbol="{s}" x="{x}" y="{y}" scale="{k}"/>' for s, x, y, k in placements(row["picture"]))
    includes = "\n".join(f'  <include lib="{lib}"/>' for lib in LIBS)
    return f'''<?xml version="1.0" encoding="utf-8"?>
<!-- Gift {row["id"]}: {row["name"]}. -->
<bundle fps="24">
{includes}
  <main>
    <rect x="4" y="6" w="300" h="300" radius="28" fill="#000000" fillAlpha="0.2"/>
    <rect x="0" y="0" w="300" h="300" radius="28" fill="{row["fill"]}" line="#8D6E63" thickness="5"/>
    <rect x="138" y="0" w="24" h="70" fill="#E53935"/>
    <circle x="150" y="24" r="18" fill="#C62828"/>
    <circle x="150" y="134" r="78" fill="#FFFFFF" fillAlpha="0.7"/>
{things}
    <text x="10" y="226" w="280" h="52" size="34" bold="true" color="#3E2723" align="center" font="黑体">{row["name"]}</text>
    <stop/>
  </main>
</bundle>
'''


def sources(table):
    for row in read_rows(table, "id"):
        yield f"site/android/sxlib/swf/gifts/{row['id']}.xml", lambda row=row: picture(row)


def main(argv):
    return run_sources_generator(argv, __doc__, sources)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
