#!/usr/bin/env python3
"""Regenerates every generated data file into a temporary folder and compares it with what is
committed: a generator changed without rerunning it, or a generated file edited by hand, fails.

    python3 scripts/check-generated.py

Each generated file names its command in its first key ("_generated"); a committed file naming
a command that no longer writes it fails too.
"""
import filecmp
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")
# Command, the folder under data/ it writes to.
GENERATORS = [
    ("scripts/gen-lines.py", ""),
    ("scripts/gen-network-layouts.py", "layouts"),
    ("scripts/gen-network2-layouts.py", "layouts"),
    ("scripts/gen-statusboard-layout.py", "layouts"),
    ("scripts/gen-reward-layouts.py", "layouts"),
    ("scripts/gen-bank-layouts.py", "layouts"),
]


def generated_by(path):
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except (OSError, ValueError):
        return None
    return doc.get("_generated") if isinstance(doc, dict) else None


def main():
    problems = []
    written = set()
    with tempfile.TemporaryDirectory() as tmp:
        for script, sub in GENERATORS:
            out = os.path.join(tmp, script.replace("/", "_"))
            target = os.path.join(out, sub) if sub else out
            run = subprocess.run([sys.executable, os.path.join(ROOT, script), "--out", target],
                                 cwd=ROOT, capture_output=True, text=True)
            if run.returncode != 0:
                problems.append("%s failed:\n%s" % (script, run.stderr))
                continue
            for folder, _, files in os.walk(out):
                for name in files:
                    fresh = os.path.join(folder, name)
                    rel = os.path.relpath(fresh, out)
                    written.add(rel)
                    committed = os.path.join(DATA, rel)
                    if not os.path.exists(committed):
                        problems.append("data/%s: %s writes it but it is not committed" % (rel, script))
                    elif not filecmp.cmp(fresh, committed, shallow=False):
                        problems.append("data/%s differs from what %s writes now (rerun it)" % (rel, script))
                    elif generated_by(fresh) != "python3 " + script:
                        problems.append("data/%s does not name its command in its first key" % rel)
    for folder, _, files in os.walk(DATA):
        for name in files:
            if not name.endswith(".json"):
                continue
            rel = os.path.relpath(os.path.join(folder, name), DATA)
            if generated_by(os.path.join(folder, name)) and rel not in written:
                problems.append("data/%s says it is generated, but no generator writes it" % rel)
    for p in problems:
        print(p)
    print("generated files: %d checked, %d problems" % (len(written), len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
