#!/usr/bin/env python3
"""Writes the picture of every gift, one bundle each under the remote library root.

    gifts.py --list TABLE        print the sources this table makes
    gifts.py TABLE OUTDIR        write them

Table columns: id (the course that earns it, 1 to 101), name (as the service names it), shape (a
symbol of common/shapes), fill (the card's colour). The picture is a 300 x 300 card with a ribbon,
the shape large in the middle and the gift's name beneath.
"""
import os
import sys

from common import read_rows, write_if_changed


def picture(row):
    return f'''<?xml version="1.0" encoding="utf-8"?>
<!-- Gift {row["id"]}: {row["name"]}. -->
<bundle fps="24">
  <include lib="common/shapes"/>
  <main>
    <rect x="4" y="6" w="300" h="300" radius="28" fill="#000000" fillAlpha="0.2"/>
    <rect x="0" y="0" w="300" h="300" radius="28" fill="{row["fill"]}" line="#8D6E63" thickness="5"/>
    <rect x="138" y="0" w="24" h="70" fill="#E53935"/>
    <circle x="150" y="24" r="18" fill="#C62828"/>
    <circle x="150" y="134" r="78" fill="#FFFFFF" fillAlpha="0.7"/>
    <place symbol="{row["shape"]}" x="150" y="134" scale="1.5"/>
    <text x="10" y="226" w="280" h="52" size="34" bold="true" color="#3E2723" align="center" font="黑体">{row["name"]}</text>
    <stop/>
  </main>
</bundle>
'''


def sources(table):
    for row in read_rows(table, "id"):
        yield f"site/android/sxlib/swf/gifts/{row['id']}.xml", lambda row=row: picture(row)


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        for path, _ in sources(argv[2]):
            print(path)
        return 0
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    for path, make in sources(argv[1]):
        write_if_changed(os.path.join(argv[2], path), make())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
