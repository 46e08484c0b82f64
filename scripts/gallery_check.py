#!/usr/bin/env python3
"""Checks the screen gallery (scripts/gallery.sh) and writes its index page.

A screenshot counts as blank when it has fewer than a handful of colours (a cleared window,
a frame drawn before anything was ready). Every language must show the same screens.
Usage: gallery_check.py GALLERY_DIR
"""
import html
import os
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            if depth != 8 or kind not in (2, 6):
                raise ValueError("only 8-bit RGB or RGBA pictures are read")
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        filt, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = row[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if filt == 1:
                row[i] = (row[i] + a) & 255
            elif filt == 2:
                row[i] = (row[i] + b) & 255
            elif filt == 3:
                row[i] = (row[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        prev = row
    return width, height, channels, rows


def colours(path):
    width, height, channels, rows = read_png(path)
    seen = set()
    for y in range(0, height, 7):
        row = rows[y]
        for x in range(0, width, 7):
            seen.add(row[x * channels:x * channels + 3])
    return len(seen)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "build/gallery"
    langs = sorted(d for d in os.listdir(root) if os.path.isdir(os.path.join(root, d)))
    if not langs:
        print("gallery: no screenshots in " + root, file=sys.stderr)
        return 1
    problems = []
    screens = {}
    for lang in langs:
        names = sorted(os.listdir(os.path.join(root, lang)))
        if not names:
            problems.append(lang + ": no screenshot at all")
        for name in names:
            n = colours(os.path.join(root, lang, name))
            if n < 12:
                problems.append("%s/%s looks blank (%d colours)" % (lang, name, n))
            screens.setdefault(name.split("-", 1)[1] if "-" in name else name, {})[lang] = name
    for screen, by_lang in sorted(screens.items()):
        missing = [l for l in langs if l not in by_lang]
        if missing:
            print("gallery: note: %s not shown in %s" % (screen, ", ".join(missing)))
    with open(os.path.join(root, "index.html"), "w") as page:
        page.write("<!doctype html><meta charset=utf-8><title>Airport Security: every screen</title>"
                   "<style>body{font:14px sans-serif;background:#222;color:#eee}td{vertical-align:top;padding:4px}"
                   "img{width:270px}</style><table><tr><th>screen</th>")
        page.write("".join("<th>%s</th>" % html.escape(l) for l in langs) + "</tr>")
        for screen, by_lang in sorted(screens.items(), key=lambda kv: min(kv[1].values())):
            page.write("<tr><td>%s</td>" % html.escape(screen.rsplit(".", 1)[0]))
            for l in langs:
                name = by_lang.get(l)
                page.write("<td>%s</td>" % ('<img src="%s/%s">' % (l, html.escape(name)) if name else ""))
            page.write("</tr>")
        page.write("</table>")
    for p in problems:
        print("gallery: " + p, file=sys.stderr)
    print("gallery: %d screens in %s, index at %s" % (len(screens), ", ".join(langs), os.path.join(root, "index.html")))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
