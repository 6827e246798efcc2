#!/usr/bin/env python3
"""Writes the names the service serves from the content tables, as C++ initialiser lists.

    content_names.py --practices art/names/practices.tsv OUT.inc
        course<TAB>A<TAB>B<TAB>C, one row per course 1..101 -> {"A", "B", "C"},
    content_names.py --gifts art/gen/gifts.csv OUT.inc
        the gift table's id, name and condition columns -> {"name", "condition"},
"""
import csv
import os
import sys

COURSES = 101


def c_string(text):
    if any(ch in text for ch in '"\\\n'):
        raise SystemExit(f"content_names: unexpected character in {text!r}")
    return f'"{text}"'


def practices(path):
    rows = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            course, *names = line.split("\t")
            if len(names) != 3 or not all(names):
                raise SystemExit(f"{path}: course {course} needs three names")
            rows[int(course)] = names
    if sorted(rows) != list(range(1, COURSES + 1)):
        raise SystemExit(f"{path}: every course 1..{COURSES} once")
    return ["{" + ", ".join(c_string(n) for n in rows[c]) + "}," for c in range(1, COURSES + 1)]


def gifts(path):
    with open(path, encoding="utf-8", newline="") as f:
        rows = {int(r["id"]): r for r in csv.DictReader(f)}
    if sorted(rows) != list(range(1, COURSES + 1)):
        raise SystemExit(f"{path}: every gift 1..{COURSES} once")
    out = []
    for g in range(1, COURSES + 1):
        if not rows[g]["name"] or not rows[g]["condition"]:
            raise SystemExit(f"{path}: gift {g} needs a name and a condition")
        out.append("{" + c_string(rows[g]["name"]) + ", " + c_string(rows[g]["condition"]) + "},")
    return out


def main(argv):
    if len(argv) != 4 or argv[1] not in ("--practices", "--gifts"):
        print(__doc__, file=sys.stderr)
        return 2
    lines = practices(argv[2]) if argv[1] == "--practices" else gifts(argv[2])
    text = "// Written by server/content_names.py from " + os.path.basename(argv[2]) + "; do not edit.\n"
    text += "\n".join(lines) + "\n"
    os.makedirs(os.path.dirname(argv[3]) or ".", exist_ok=True)
    old = open(argv[3], encoding="utf-8").read() if os.path.exists(argv[3]) else None
    if old != text:
        with open(argv[3], "w", encoding="utf-8") as f:
            f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
