#!/usr/bin/env python3
"""Checks the dependency rules of docs/architecture.md on the #include lines of src/.

    python3 scripts/check-includes.py
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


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


def main():
    problems = []
    for folder, _, files in os.walk(SRC):
        for f in files:
            if not f.endswith((".h", ".cpp", ".inl")):
                continue
            path = os.path.join(folder, f)
            rel = os.path.relpath(path, SRC).replace(os.sep, "/")
            with open(path, encoding="utf-8") as fh:
                found = INCLUDE.findall(fh.read())
            quoted = [p for kind, p in found if kind == '"']
            system = [p for kind, p in found if kind == "<"]
            problems += ["src/%s: %s" % (rel, p) for p in rules(rel, quoted, system)]
    for p in problems:
        print(p)
    print("dependency rules: %d problems" % len(problems))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
