#!/usr/bin/python3
"""Writes the web page's fonts: NanumGothic (regular, bold) and the DejaVu Sans fallback cut
down to the characters the game can show, so the first load of the page stays small.

    /usr/bin/python3 scripts/web-font.py OUT_DIR

The characters are every one in the game's data and sources, printable ASCII, the Hangul
letters an input method shows while composing, and the 2,350 common Hangul syllables
(KS X 1001), which any Korean word typed into a field is made of in practice.
"""
import os
import sys

from fontTools import subset

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONTS = [
    ("/usr/share/fonts/truetype/nanum/NanumGothic.ttf", "NanumGothic.ttf"),
    ("/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf", "NanumGothicBold.ttf"),
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVuSans.ttf"),
]


def characters():
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars.update(chr(c) for c in range(0x3131, 0x3190))  # compatibility jamo
    for c in range(0xAC00, 0xD7A4):
        try:
            chr(c).encode("euc-kr")
            chars.add(chr(c))
        except UnicodeEncodeError:
            pass
    for folder in ("data", "src", "web"):
        for base, dirs, files in os.walk(os.path.join(ROOT, folder)):
            dirs[:] = [d for d in dirs if d not in ("node_modules", "test")]  # the page's own texts only
            for f in files:
                if f.endswith((".json", ".cpp", ".h", ".inl", ".md", ".js", ".html")):
                    with open(os.path.join(base, f), encoding="utf-8", errors="ignore") as fh:
                        chars.update(ch for ch in fh.read() if ord(ch) >= 0x20)
    return "".join(sorted(chars))


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    text = characters()
    for src, name in FONTS:
        options = subset.Options()
        options.layout_features = ["*"]
        options.name_IDs = ["*"]
        options.notdef_outline = True
        options.hinting = False  # the renderer hints lightly itself (FreeType's own)
        font = subset.load_font(src, options)
        sub = subset.Subsetter(options)
        sub.populate(text=text)
        sub.subset(font)
        subset.save_font(font, os.path.join(out, name), options)


if __name__ == "__main__":
    main()
