#!/usr/bin/env python3
"""Checks that every class-wide value under src/ is declared with METRO_CLASS_VALUE or
METRO_HOST_VALUE (platform/ClassStatics.h), so a relaunch puts it back as a new process has it:
no plain static data member, no mutable value at namespace scope.

    python3 scripts/check-class-values.py
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# A static data member: `static [inline] Type name [= …|{…}];`, not a function, not a constant.
MEMBER = re.compile(r'^\s*(?:inline\s+)?static\s+(?:inline\s+)?(?!constexpr\b|const\b|constinit\b)'
                    r'[\w:<>,\s*&]+?\b\w+\s*(?:\[[^]]*\]\s*)?(?:=[^(]*|\{[^(]*\})?;')
# A mutable value at namespace scope (these files do not indent inside a namespace).
GLOBAL = re.compile(r'^(?!(?:const|constexpr|constinit|using|typedef|namespace|class|struct|enum|template|'
                    r'extern|friend|return|static_assert|inline\s+constexpr|__extension__)\b)'
                    r'(?:static\s+|inline\s+)*[A-Za-z_][\w:<>,\s*&]*?\b\w+\s*(?:\[[^]]*\]\s*)?'
                    r'(?:=[^(]*|\{[^(]*\})?;')
SELF = os.path.join("platform", "ClassStatics.h")


def problems(rel, text):
    out = []
    depth = 0  # of braces that are not a namespace's
    stack = []
    for no, line in enumerate(text.split("\n"), 1):
        code = re.sub(r'//.*', '', line)
        if rel != SELF and MEMBER.match(code) and stack and stack[-1] == "class":
            out.append("%s:%d: a class-wide value without METRO_CLASS_VALUE: %s" % (rel, no, line.strip()))
        elif rel != SELF and GLOBAL.match(code) and all(s == "namespace" for s in stack):
            out.append("%s:%d: a value at namespace scope without METRO_CLASS_VALUE: %s" % (rel, no, line.strip()))
        for ch in code:
            if ch == "{":
                head = code[:code.index("{")]
                if re.search(r'\bnamespace\b', head) and not stack_has_open(stack):
                    stack.append("namespace")
                elif re.search(r'\b(class|struct|union)\b', head) and "(" not in head:
                    stack.append("class")
                else:
                    stack.append("other")
            elif ch == "}" and stack:
                stack.pop()
    return out


def stack_has_open(stack):
    return bool(stack) and stack[-1] != "namespace"


def main():
    found = []
    src = os.path.join(ROOT, "src")
    for folder, _, files in os.walk(src):
        for f in sorted(files):
            if not f.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, f)
            with open(path, encoding="utf-8") as fh:
                found += problems(os.path.relpath(path, src), fh.read())
    for p in found:
        print(p)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
