#!/usr/bin/env python3
"""Checks the dependency rules of docs/architecture.md on the #include lines of src/, and that
src/, tools/ and app/ draw ranges through engine::RangeDraw, not the standard distributions.

The order of the subsystems is read from docs/architecture.md (its "Subsystems, lowest first"
line): a subsystem includes only those below it. Module files wire everything and are exempt.

    python3 scripts/check-includes.py
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Each standard library draws its own numbers from these, so a seed would play another game.
STD_DRAW = re.compile(r'\bstd::(\w+_distribution|generate_canonical)\b')
ORDER_LINE = re.compile(r'^Subsystems, lowest first: `([^`]+)`', re.M)

# Includes that still run against the order, each with why. Only ever remove entries: a listed
# include that is gone fails the check too, so the list cannot keep a stale pass.
UPWARD_ALLOWED = {
    ("company/ButtonColor_Controller3.cpp", "rent/RentManager.h"):
        "one colourer for the condition and the rent panels' buttons; it reads the rent's free places",
    ("state/SaveBackup.cpp", "economy/LargeVariable.h"):
        "a backup's one-line summary (the restore offer, metro-save list) shows its money",
    ("state/SaveBackup.cpp", "economy/AmountText.h"):
        "the same summary writes that money in the game's units",
}


def order():
    with open(os.path.join(ROOT, "docs", "architecture.md"), encoding="utf-8") as fh:
        m = ORDER_LINE.search(fh.read())
    if not m:
        raise SystemExit("docs/architecture.md: no 'Subsystems, lowest first: `a < b < ...`' line")
    return {name.strip(): rank for rank, name in enumerate(m.group(1).split("<"))}


def rules(rel, quoted, system, rank, used):
    """The broken rules of one file (rel: its path under src/)."""
    folder = rel.split("/")[0]
    name = os.path.basename(rel)
    out = []
    if folder not in rank:
        out.append("src/%s is not in the order of docs/architecture.md" % folder)
    elif folder != "scene" and not re.match(r"[A-Za-z]+Module\.(h|cpp)$", name):
        for q in quoted:
            other = q.split("/")[0]
            if other in rank and rank[other] > rank[folder]:
                if (rel, q) in UPWARD_ALLOWED:
                    used.add((rel, q))
                else:
                    out.append("%s includes %s, which sits above it in the order" % (folder, q))
    if not rel.startswith("platform/sdl/") and any(s.startswith("SDL") for s in system):
        out.append("only src/platform/sdl may include SDL")
    if folder == "platform" and not rel.startswith("platform/sdl/"):
        out += ["the engine layer includes %s, a game header" % q for q in quoted if not q.startswith("platform/")]
    if folder == "scene":
        pass  # the assembly sees everything
    elif re.match(r"[A-Za-z]+Module\.(h|cpp)$", name):
        out += ["a module file includes %s (modules see scene/SceneContext.h and scene/ComponentFactory.h only)" % q
                for q in quoted if q.startswith("scene/") and q not in ("scene/SceneContext.h", "scene/ComponentFactory.h")]
    else:
        out += ["%s reaches up into the scene (%s)" % (folder, q) for q in quoted if q.startswith("scene/")]
    if folder == "state" and (re.match(r".*Data\.h$", name) or rel.startswith("state/nrbf/")):
        out += ["a record or the stream format includes %s (records hold plain data)" % q
                for q in quoted if not (q.startswith("state/") or q.startswith("platform/"))]
    return out


def sources(top):
    for folder, _, files in os.walk(os.path.join(ROOT, top)):
        for f in sorted(files):
            if f.endswith((".h", ".cpp", ".inl")):
                path = os.path.join(folder, f)
                with open(path, encoding="utf-8") as fh:
                    yield os.path.relpath(path, ROOT).replace(os.sep, "/"), fh.read()


def main():
    problems = []
    rank = order()
    used = set()
    for top in ("src", "tools", "app"):
        for rel, text in sources(top):
            if top == "src":
                found = INCLUDE.findall(text)
                quoted = [p for kind, p in found if kind == '"']
                system = [p for kind, p in found if kind == "<"]
                problems += ["%s: %s" % (rel, p) for p in rules(rel[len("src/"):], quoted, system, rank, used)]
            problems += ["%s: std::%s draws differently on each standard library (use engine::RangeDraw)" % (rel, m)
                         for m in sorted(set(STD_DRAW.findall(text)))]
    problems += ["src/%s: the allowed include of %s is gone: remove it from UPWARD_ALLOWED" % k
                 for k in sorted(set(UPWARD_ALLOWED) - used)]
    for p in problems:
        print(p)
    print("dependency rules: %d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
