#!/usr/bin/python3
"""Saved web pages in a real browser: headless Chromium (software WebGL) opens the
pages that `vortan3d --export OUT.html` writes and takes screenshots, which are
laid over the program's own pictures of the same view.

usage: web_page_browser.py VORTAN3D SAMPLE_DIR
Exit 77 (skipped) when Chromium, Pillow or Debian's three.js are missing."""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIP = 77
SIZE = (800, 600)
INK = 60                      # a pixel this far from white counts as drawn
REACH = 2                     # pixels within which two drawings count as the same
CONTROLS = (0, SIZE[1] - 60, 260, SIZE[1])  # the page's buttons, left out of comparisons

try:
    from PIL import Image, ImageFilter
except ImportError:
    print("skipped: python3-pil is missing")
    sys.exit(SKIP)


def chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def run(cmd):
    result = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=120)
    if result.returncode != 0:
        raise SystemExit("failed: %s\n%s" % (" ".join(cmd), result.stdout))
    return result.stdout


def screenshot(browser, page, action, out, profile, extra=()):
    url = "file://" + os.path.abspath(page) + ("#" + action if action else "")
    run([browser] + list(extra) + [ "--headless", "--no-sandbox", "--disable-gpu", "--use-gl=angle", "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--disable-background-networking", "--disable-component-update",
         "--disable-sync", "--no-first-run", "--hide-scrollbars", "--force-device-scale-factor=1",
         "--user-data-dir=" + profile, "--virtual-time-budget=5000",
         "--window-size=%d,%d" % SIZE, "--screenshot=" + out, url])
    return out


def ink(path):
    """The drawn pixels of a picture as a black-and-white mask (255 = drawn)."""
    image = Image.open(path).convert("L").crop((0, 0) + SIZE)
    mask = image.point(lambda v: 255 if v < 255 - INK else 0)
    mask.paste(0, CONTROLS)
    return mask


def overlap(a, b):
    """The share of a's drawn pixels that b draws too, within REACH pixels."""
    grown = b.filter(ImageFilter.MaxFilter(2 * REACH + 1))
    pa = a.getdata()
    pg = grown.getdata()
    total = sum(1 for v in pa if v)
    both = sum(1 for v, w in zip(pa, pg) if v and w)
    return both / total if total else 0.0


def only_in(a, b):
    """a's drawn pixels that b does not draw within REACH pixels."""
    grown = b.filter(ImageFilter.MaxFilter(2 * REACH + 1))
    mask = Image.new("L", a.size, 0)
    mask.putdata([255 if v and not w else 0 for v, w in zip(a.getdata(), grown.getdata())])
    return mask


def requests(log):
    """The addresses that a page opened from a file asked for, as the browser's network
    log shows them: such a page's requests come from the opaque origin "null"; the
    browser's own background requests come from no origin at all."""
    with open(log, encoding="utf-8", errors="replace") as f:
        text = f.read().rstrip().rstrip(",")
    if not text.endswith("}"):
        text = text.rstrip("]") + "]}"
    events = json.loads(text).get("events", [])
    return sorted({e["params"]["url"] for e in events
                   if isinstance(e.get("params"), dict) and e["params"].get("initiator") == "null" and "url" in e["params"]})


def similarity(a, b):
    """Overlap both ways: each picture's drawing found in the other."""
    return min(overlap(a, b), overlap(b, a))


failures = []


def check(name, ok, detail):
    print("%s %s: %s" % ("ok  " if ok else "FAIL", name, detail))
    if not ok:
        failures.append(name)


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    vortan, samples = sys.argv[1], sys.argv[2]
    browser = chromium()
    if browser is None:
        print("skipped: chromium is missing")
        return SKIP
    if not os.path.exists("/usr/share/javascript/three/three.min.js"):
        print("skipped: libjs-three is missing")
        return SKIP
    work = tempfile.mkdtemp(prefix="vortan-web-")
    try:
        return checks(vortan, samples, browser, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def export(vortan, out, project, *options):
    run([vortan, "--export", out, project, "--size", "%dx%d" % SIZE] + list(options))
    return out


def checks(vortan, samples, browser, work):
    profile = os.path.join(work, "profile")
    saddle = os.path.join(samples, "saddle.vt3")
    revolution = os.path.join(samples, "revolution.vt3")
    view = "30,20,25,30"
    turned = "-30,20,25,30"  # a drag of 120 pixels to the right turns the view by 60 degrees

    page = export(vortan, os.path.join(work, "saddle.html"), saddle, "--view", view)
    text = open(page, encoding="utf-8").read()
    # Nothing in the page's markup points outside it, and the browser asks for nothing but the page.
    outside = re.findall(r"""<(?:script|link|img|iframe)[^>]*\b(?:src|href)\s*=|url\(\s*["']?(?!data:)|@import""", text)
    log = os.path.join(work, "net.json")
    first = ink(screenshot(browser, page, "", os.path.join(work, "first.png"), profile, ["--log-net-log=" + log]))
    asked = [u for u in requests(log) if u != "file://" + os.path.abspath(page) and not u.startswith("data:")]
    check("no reference outside the page", not outside and not asked,
          "markup %s, requests %s" % (outside[:3], asked[:3]))

    program = ink(export(vortan, os.path.join(work, "saddle.png"), saddle, "--view", view))
    same = similarity(program, first)
    check("first picture lies where the program draws", same > 0.8, "overlap %.2f" % same)

    programTurned = ink(export(vortan, os.path.join(work, "turned.png"), saddle, "--view", turned))
    dragged = ink(screenshot(browser, page, "drag=120,0", os.path.join(work, "dragged.png"), profile))
    before, after = similarity(first, dragged), similarity(programTurned, dragged)
    check("a drag turns the picture as the graph window does", after > 0.8 and after - before > 0.2,
          "overlap with the turned view %.2f, with the first picture %.2f" % (after, before))

    movie = export(vortan, os.path.join(work, "revolution.html"), revolution, "--view", view, "--animate",
                   "a=0:2:5")
    # What the program draws for a=2 and not for a=0: the page shows it after the slider moves, not before.
    last = ink(export(vortan, os.path.join(work, "a2.png"), revolution, "--view", view, "--set", "a=2"))
    zero = ink(export(vortan, os.path.join(work, "a0.png"), revolution, "--view", view, "--set", "a=0"))
    moving = only_in(last, zero)
    start = ink(screenshot(browser, movie, "", os.path.join(work, "frame0.png"), profile))
    moved = ink(screenshot(browser, movie, "frame=4", os.path.join(work, "frame4.png"), profile))
    before, after = overlap(moving, start), overlap(moving, moved)
    check("the slider moves the figure to the program's picture of its value", after > 0.8 and before < 0.4,
          "the moving part of a=2 found in the last frame %.2f, in the first %.2f" % (after, before))

    print("%d passed, %d failed" % (4 - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
