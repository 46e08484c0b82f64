#!/usr/bin/env python3
"""Renders the game's sharp pictures into content/resources/Icons/generated/ (never committed).

  emoji/<code points>.png   the Fluent 3D emoji (npm @lobehub/fluent-emoji-3d, 256 px WebP,
                            decoded with dwebp from Debian's webp) of every emoji the game
                            names in its sources and content; the desktop front end prefers
                            them to the 64 px Twemoji.
  weapons/<name>.png        weapons from the Game-icons set (npm @iconify-json/game-icons,
                            SVG in Iconify JSON), drawn as brushed steel with a dark outline
                            and rendered with rsvg-convert (Debian's librsvg2-bin) at 256 px.

Run by scripts/setup.sh after `npm install`; safe to run again (only missing or older files
are redone). Exits non-zero, naming what is missing, when a tool or a package is absent.
    scripts/icons.py [--force]
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content", "resources", "Icons", "generated")
FLUENT = os.path.join(ROOT, "node_modules", "@lobehub", "fluent-emoji-3d", "assets")
GAME_ICONS = os.path.join(ROOT, "node_modules", "@iconify-json", "game-icons", "icons.json")
SIZE = 256

# Output name -> Game-icons name. The product table (game/scene/ProductIcons.cpp) names these
# as "Icons/generated/weapons/<name>".
WEAPONS = {
    "pistol": "pistol-gun",
    "shotgun": "sawed-off-shotgun",
    "uzi": "uzi",
    "assault-rifle": "ak47",
    "katana": "katana",
    "knife": "bowie-knife",
    "brass-knuckles": "brass-knuckles",
    "cannon": "cannon",
}

# Where the game names emoji: quoted code points ("1f52b", "emoji:2708-fe0f").
SOURCES = ["game", "frontends", "content/data", "content/resources"]
EMOJI = re.compile(r'"(?:emoji:)?([0-9a-f]{4,5}(?:-[0-9a-f]{2,5})*)"')


def used_emoji():
    codes = set()
    for top in SOURCES:
        for folder, dirs, files in os.walk(os.path.join(ROOT, top)):
            dirs[:] = [d for d in dirs if d != "generated"]
            for name in files:
                if not name.endswith((".cpp", ".h", ".json")):
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    codes.update(EMOJI.findall(f.read()))
    return sorted(codes)


def fluent_file(code):
    """The Fluent picture of `code`, with or without the emoji presentation selector."""
    for stem in (code, code + "-fe0f", code.replace("-fe0f", "")):
        path = os.path.join(FLUENT, stem + ".webp")
        if os.path.isfile(path):
            return path
    return None


def stale(target, source, force):
    return force or not os.path.isfile(target) or os.path.getmtime(target) < os.path.getmtime(source)


def weapon_svg(body):
    # A steel gradient, a dark outline drawn under the fill, and a soft drop shadow.
    body = body.replace('fill="currentColor"', "")
    return (
        '<svg xmlns="http://www.w3.org/2000/svg" viewBox="-24 -24 560 560" width="%d" height="%d">'
        "<defs>"
        '<linearGradient id="steel" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#c9d2dd"/><stop offset="0.45" stop-color="#7d8896"/>'
        '<stop offset="1" stop-color="#3a424d"/></linearGradient>'
        "</defs>"
        '<g transform="translate(10 14)" fill="#000" fill-opacity="0.28">%s</g>'
        '<g fill="none" stroke="#1b2330" stroke-width="26" stroke-linejoin="round">%s</g>'
        '<g fill="url(#steel)">%s</g>'
        "</svg>" % (SIZE, SIZE, body, body, body)
    )


def main():
    force = "--force" in sys.argv[1:]
    missing = [tool for tool in ("dwebp", "rsvg-convert") if not shutil.which(tool)]
    if missing:
        print("icons: missing %s (Debian packages webp and librsvg2-bin)" % ", ".join(missing), file=sys.stderr)
        return 1
    for path, package in ((FLUENT, "@lobehub/fluent-emoji-3d"), (GAME_ICONS, "@iconify-json/game-icons")):
        if not os.path.exists(path):
            print("icons: the npm package %s is not installed (npm install)" % package, file=sys.stderr)
            return 1

    os.makedirs(os.path.join(OUT, "emoji"), exist_ok=True)
    os.makedirs(os.path.join(OUT, "weapons"), exist_ok=True)
    made = 0
    without = []
    for code in used_emoji():
        source = fluent_file(code)
        if not source:
            without.append(code)
            continue
        target = os.path.join(OUT, "emoji", code + ".png")
        if stale(target, source, force):
            subprocess.run(["dwebp", "-quiet", source, "-o", target], check=True)
            made += 1

    with open(GAME_ICONS, encoding="utf-8") as f:
        icons = json.load(f)["icons"]
    for name, icon in WEAPONS.items():
        if icon not in icons:
            print("icons: Game-icons has no '%s'" % icon, file=sys.stderr)
            return 1
        target = os.path.join(OUT, "weapons", name + ".png")
        if not stale(target, GAME_ICONS, force):
            continue
        with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as svg:
            svg.write(weapon_svg(icons[icon]["body"]))
        try:
            subprocess.run(["rsvg-convert", "-w", str(SIZE), "-h", str(SIZE), "-o", target, svg.name], check=True)
        finally:
            os.unlink(svg.name)
        made += 1
    print("icons: %d pictures rendered into %s" % (made, os.path.relpath(OUT, ROOT)))
    if without:
        print("icons: no Fluent 3D picture for %s (Twemoji is drawn)" % " ".join(without))
    return 0


if __name__ == "__main__":
    sys.exit(main())
