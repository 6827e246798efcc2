#!/usr/bin/env python3
"""Writes the task screen's pictures of every course: the theme card and one stage strip for each
stage code the service can hold (1 to 5, 8, 9), under the remote library root.

    course_cards.py --list TABLE        print the sources this table makes
    course_cards.py TABLE OUTDIR        write them

Table columns: first, last (courses, inclusive), band (the age band's name), fill, line (colours).
The theme card (400 x 240) names the course and its band; the strip (760 x 80) shows the six
stages with the ones done ticked and the next one lit.
"""
import os
import sys

from common import read_rows, write_if_changed, run_sources_generator

# 6 is held by the client only; its strip is drawn too, so a task screen opened on it still shows.
STAGE_CODES = [1, 2, 3, 4, 5, 6, 8, 9]
STEPS = ["动画", "学习", "练习一", "练习二", "练习三", "动画"]


def courses(table):
    for row in read_rows(table, "first"):
        for n in range(int(row["first"]), int(row["last"]) + 1):
            yield n, row


def base(n):
    return f"site/android/sxlib/swf/courses/course{n}"


def theme(n, row):
    stars = "\n".join(
        f'    <place symbol="Star" x="{70 + k * 65}" y="190" scale="0.55"/>' for k in range(min(5, 1 + (n - 1) % 5)))
    return f'''<?xml version="1.0" encoding="utf-8"?>
<!-- Theme card of course {n}. -->
<bundle fps="24">
  <include lib="common/shapes"/>
  <main>
    <rect x="0" y="0" w="400" h="240" radius="16" fill="{row["fill"]}" line="{row["line"]}" thickness="4"/>
    <text x="0" y="18" w="400" h="40" size="30" color="{row["line"]}" align="center" font="黑体">{row["band"]}</text>
    <text x="0" y="64" w="400" h="96" size="80" bold="true" color="#3E2723" align="center" font="黑体">第{n}课</text>
{stars}
    <stop/>
  </main>
</bundle>
'''


def strip(n, code):
    done = 6 if code >= 6 else code - 1
    parts = []
    for k, label in enumerate(STEPS):
        x = k * 128
        if k < done:
            fill, line, color = "#C8E6C9", "#2E7D32", "#1B5E20"
        elif k == done:
            fill, line, color = "#FFE082", "#E65100", "#3E2723"
        else:
            fill, line, color = "#EEEEEE", "#9E9E9E", "#424242"
        parts.append(f'    <rect x="{x}" y="0" w="116" h="76" radius="14" fill="{fill}" line="{line}" thickness="3"/>')
        parts.append(f'    <text x="{x}" y="18" w="116" h="40" size="26" color="{color}" align="center" font="黑体">{label}</text>')
        if k < done:
            parts.append(f'    <path d="M {x + 88} 10 L {x + 96} 20 L {x + 110} 4" line="#2E7D32" thickness="4"/>')
    body = "\n".join(parts)
    return f'''<?xml version="1.0" encoding="utf-8"?>
<!-- Stage strip of course {n} at stage code {code}. -->
<bundle fps="24">
  <main>
{body}
    <stop/>
  </main>
</bundle>
'''


def sources(table):
    for n, row in courses(table):
        yield f"{base(n)}/theme.xml", lambda n=n, row=row: theme(n, row)
        for code in STAGE_CODES:
            yield f"{base(n)}/p{code}.xml", lambda n=n, code=code: strip(n, code)


def main(argv):
    return run_sources_generator(argv, __doc__, sources)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
