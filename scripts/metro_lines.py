"""The lines and regions every generator shares, read from the line data.

data/lines/index.json (written by scripts/gen-lines.py) lists the lines in the order of the
`Line` enumeration of src/network/Line.h and the regions of the menus; a test checks that the
two agree. Each line's own file gives its name, colour, slots and sections, and data/Json its
station names.
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")


def _read(*path):
    with open(os.path.join(DATA, *path), encoding="utf-8") as f:
        return json.load(f)


_INDEX = _read("lines", "index.json")
# Enumeration names, in enumeration order (the index of every per-line array).
ENUMS = list(_INDEX["lines"])
# (name, range of line indices), in menu order.
REGIONS = []
for _region in _INDEX["regions"]:
    _first = ENUMS.index(_region["lines"][0])
    REGIONS.append((_region["name"], range(_first, _first + len(_region["lines"]))))


def line_file(enum):
    """The raw data/lines/<enum>.json of one line."""
    return _read("lines", enum + ".json")


def load_lines():
    """Every line with what the layouts show of it, in enumeration order."""
    lines = []
    for i, enum in enumerate(ENUMS):
        line = line_file(enum)
        names = []
        if line["stationFileName"]:
            names = [s["name"] for s in _read("Json", line["stationFileName"] + ".json")["stations"]]
        lines.append(dict(index=i, enum=enum, name=line["lineName"], color=line["lineColor"] + "FF",
                          slots=line["stationSlots"], sections=line["priceData"]["sections"], stations=names,
                          data=line))
    return lines


def out_dir(argv, default):
    """Where a generator writes: `--out DIR` (the drift test's temporary folder) or `default`."""
    if "--out" in argv:
        return argv[argv.index("--out") + 1]
    return default
