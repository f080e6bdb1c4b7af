#!/usr/bin/env python3
"""Build steps of the browser site (cmake/WebDeps.cmake runs them).

    web_site.py fonts OUT_DIR SOURCE_DIR FONT.ttf...
        Each font cut down to the characters the game can show: printable ASCII and any
        other character written in the game's sources (so a new string's glyphs come along
        by themselves). No hinting: stb_truetype draws the outlines unhinted.
    web_site.py finish SITE_DIR FILE...
        Removes what is not one of FILEs (a test script an older build shipped), writes build.js (the build's name and every file's size, read by the page and the
        service worker), then a brotli and a gzip copy of every file, which scripts/serve-web
        sends to a browser that accepts them.
"""
import gzip
import hashlib
import json
import os
import subprocess
import sys

# Never compressed: already compressed, or the copies themselves.
KEEP = (".br", ".gz", ".png")


def game_characters(source_dir):
    chars = {chr(c) for c in range(0x20, 0x7F)}
    for top, _, names in os.walk(source_dir):
        for n in names:
            if n.endswith((".cpp", ".hpp")):
                with open(os.path.join(top, n), encoding="utf-8") as f:
                    chars.update(c for c in f.read() if ord(c) > 0x7F)
    return "".join(sorted(chars))


def fonts(out_dir, source_dir, paths):
    from fontTools import subset
    os.makedirs(out_dir, exist_ok=True)
    text = game_characters(source_dir)
    for path in paths:
        options = subset.Options()
        options.hinting = False
        options.desubroutinize = True
        options.layout_features = ["kern"]  # stb_truetype reads kerning, nothing else
        options.name_IDs = [1, 2]           # family and style: all a reader needs
        options.drop_tables += ["GSUB", "MATH"]  # ligatures and formulae: never drawn
        font = subset.load_font(path, options)
        sub = subset.Subsetter(options)
        sub.populate(text=text)
        sub.subset(font)
        out = os.path.join(out_dir, os.path.basename(path))
        subset.save_font(font, out + ".tmp", options)
        os.replace(out + ".tmp", out)


def served_files(site):
    out = []
    for top, _, names in os.walk(site):
        for n in names:
            p = os.path.relpath(os.path.join(top, n), site)
            if not p.endswith((".br", ".gz", ".tmp")) and p not in ("build.js", "sw.js"):
                out.append(p)
    return sorted(out)


def write_if_changed(path, data):
    if os.path.isfile(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path + ".tmp", "wb") as f:
        f.write(data)
    os.replace(path + ".tmp", path)


def finish(site, wanted):
    keep = set(wanted) | {"build.js"}
    for p in served_files(site) + ["build.js", "sw.js"]:
        for q in (p, p + ".br", p + ".gz"):
            if p not in keep and os.path.isfile(os.path.join(site, q)):
                os.remove(os.path.join(site, q))
    files = served_files(site)
    digest = hashlib.sha256()
    sizes = {}
    for p in files:
        with open(os.path.join(site, p), "rb") as f:
            data = f.read()
        digest.update(p.encode() + b"\0" + hashlib.sha256(data).digest())
        sizes[p] = len(data)
    # The service worker's cache is named by this: a new build, a new cache.
    build = {"id": digest.hexdigest()[:16], "files": sizes}
    write_if_changed(os.path.join(site, "build.js"),
                     ("// Made by the build: its name and the site's files with their sizes.\n"
                      "self.RS_BUILD = " + json.dumps(build, indent=1, sort_keys=True) +
                      ";\n").encode())
    for p in files + ["build.js", "sw.js"]:
        src = os.path.join(site, p)
        if p.endswith(KEEP) or not os.path.isfile(src):
            continue
        mtime = os.stat(src).st_mtime_ns
        br, gz = src + ".br", src + ".gz"
        if not (os.path.isfile(br) and os.stat(br).st_mtime_ns >= mtime):
            subprocess.run(["brotli", "-f", "-q", "11", "-o", br, src], check=True)
        if not (os.path.isfile(gz) and os.stat(gz).st_mtime_ns >= mtime):
            with open(src, "rb") as f:
                data = gzip.compress(f.read(), 9, mtime=0)
            write_if_changed(gz, data)
            os.utime(gz)


def main():
    if len(sys.argv) >= 4 and sys.argv[1] == "fonts":
        fonts(sys.argv[2], sys.argv[3], sys.argv[4:])
    elif len(sys.argv) >= 3 and sys.argv[1] == "finish":
        site = sys.argv[2]
        inside = os.path.abspath(site) + os.sep
        finish(site, [os.path.relpath(os.path.abspath(p), site)
                      if os.path.abspath(p).startswith(inside) else os.path.basename(p)
                      for p in sys.argv[3:]])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
