"""Helpers the art generators share: reading a table and writing a source only when it changed.

Not a generator itself (it has no table beside it); a generator in this folder imports it.
"""
import csv
import json
import os
import sys


def read_rows(table, key):
    """The table's rows as dicts, leaving out rows whose `key` column is empty."""
    with open(table, newline="", encoding="utf-8") as f:
        return [r for r in csv.DictReader(f) if r.get(key)]


def write_if_changed(path, text):
    """Writes `text` to `path` (making its folder); an unchanged file is only touched, so an edit
    of one row rebuilds one bundle."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    else:
        os.utime(path)


def run_sources_generator(argv, usage, sources):
    """The command line of a generator: `--list TABLE` names the sources sources(TABLE) yields as
    (path, make) pairs; `TABLE OUT_DIR` writes make() at each path below OUT_DIR."""
    if len(argv) == 3 and argv[1] == "--list":
        for path, _ in sources(argv[2]):
            print(path)
        return 0
    if len(argv) != 3:
        print(usage, file=sys.stderr)
        return 2
    for path, make in sources(argv[1]):
        write_if_changed(os.path.join(argv[2], path), make())
    return 0


def run_json_generator(argv, usage, relpath, build):
    """The command line of a generator over a JSON table, one source per row:
    `--list TABLE` names each row's source (relpath(row)); `TABLE OUT_DIR` writes build(row) there."""
    if len(argv) == 3 and argv[1] == "--list":
        with open(argv[2], encoding="utf-8") as f:
            for row in json.load(f):
                print(relpath(row))
        return 0
    if len(argv) != 3:
        print(usage, file=sys.stderr)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        table = json.load(f)
    for row in table:
        write_if_changed(os.path.join(argv[2], relpath(row)), build(row))
    return 0
