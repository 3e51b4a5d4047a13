#!/usr/bin/env python3
"""Checks the dependency rules of docs/architecture.md on the #include lines of src/, and that
src/, tools/ and app/ draw ranges through engine::RangeDraw, not the standard distributions.

    python3 scripts/check-includes.py
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)
# Each standard library draws its own numbers from these, so a seed would play another game.
STD_DRAW = re.compile(r'\bstd::(\w+_distribution|generate_canonical)\b')


def rules(rel, quoted, system):
    """The broken rules of one file (rel: its path under src/)."""
    folder = rel.split("/")[0]
    name = os.path.basename(rel)
    out = []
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
    for top in ("src", "tools", "app"):
        for rel, text in sources(top):
            if top == "src":
                found = INCLUDE.findall(text)
                quoted = [p for kind, p in found if kind == '"']
                system = [p for kind, p in found if kind == "<"]
                problems += ["%s: %s" % (rel, p) for p in rules(rel[len("src/"):], quoted, system)]
            problems += ["%s: std::%s draws differently on each standard library (use engine::RangeDraw)" % (rel, m)
                         for m in sorted(set(STD_DRAW.findall(text)))]
    for p in problems:
        print(p)
    print("dependency rules: %d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
