#!/usr/bin/env python3
"""Writes the race prefabs and every race map that has a description here (one module per build index)."""
import importlib
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [HERE, os.path.join(HERE, "..")]

from kit.docs import write as write_doc  # noqa: E402
import prefabs  # noqa: E402
import cannons  # noqa: E402

TOOL = "tools/maps/make_race_content.py"


def write(relative, header, doc):
    write_doc(relative, header, doc, TOOL)


def race_maps():
    """The map modules, mapNN.py, in build-index order."""
    names = sorted(f[:-3] for f in os.listdir(HERE) if f.startswith("map") and f.endswith(".py"))
    return [importlib.import_module(n) for n in names]


def main():
    prefabs.write_all(write)
    cannons.write_all(write)
    for m in race_maps():
        write("scenes/map%02d.json" % m.INDEX, "Build index %d, %s: %s." % (m.INDEX, m.TITLE, m.SUMMARY), m.build())


if __name__ == "__main__":
    main()
