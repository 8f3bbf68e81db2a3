# The page in headless Chromium against the headless program: first picture, a drawing made by real input, reload, drop, umlauts.
#
# Run: /usr/bin/python3 tests/web/browser_test.py --site build-web --meroda build/meroda
# Exits 77 (a skip for CTest) when the site has not been built or Chromium is missing.
import argparse
import base64
import functools
import http.server
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zipfile
import zlib
import io

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

SKIP = 77
HOME = "/meroda"  # the home inside the page's file system

# A drawing by real clicks and keys: the rectangle tool and a drag (with the
# right button a square), the text
# tool typing umlauts, ^S (the unnamed drawing is written to C:\NONAME.DRW).
DRAWING_SCRIPT = """wait 300
click 20 150
wait 50
drag 200 150 400 300
wait 100
drag 420 150 500 200 right
wait 100
click 20 66
wait 50
click 300 380
wait 50
type Grüße
wait 50
key Enter
wait 100
key ctrl+s
wait 300
"""

# Where a German keyboard has the characters `type` sends: (KeyboardEvent.code, shift).
GERMAN_POSITIONS = {"ü": ("BracketLeft", False), "ö": ("Semicolon", False), "ä": ("Quote", False),
                    "ß": ("Minus", False), "Ü": ("BracketLeft", True), "Ö": ("Semicolon", True),
                    "Ä": ("Quote", True), " ": ("Space", False), "z": ("KeyY", False), "y": ("KeyZ", False),
                    "Z": ("KeyY", True), "Y": ("KeyZ", True), ".": ("Period", False), ",": ("Comma", False),
                    "-": ("Slash", False), "_": ("Slash", True), ":": ("Period", True),
                    "\\": ("Minus", False)}  # AltGr+ß: Linux reports no modifier with the backslash
SPECIAL_KEYS = {"esc": ("Escape", "Escape", 27), "enter": ("Enter", "Enter", 13), "backspace": ("Backspace", "Backspace", 8),
                "tab": ("Tab", "Tab", 9), "del": ("Delete", "Delete", 46), "ins": ("Insert", "Insert", 45),
                "home": ("Home", "Home", 36), "end": ("End", "End", 35), "pgup": ("PageUp", "PageUp", 33),
                "pgdn": ("PageDown", "PageDown", 34), "left": ("ArrowLeft", "ArrowLeft", 37),
                "right": ("ArrowRight", "ArrowRight", 39), "up": ("ArrowUp", "ArrowUp", 38),
                "down": ("ArrowDown", "ArrowDown", 40)}
CDP_ALT, CDP_CTRL, CDP_SHIFT = 1, 2, 8


def read_png_rgb(path):
    """Width, height and RGB bytes of a non-interlaced 8-bit palette, RGB or RGBA PNG (alpha dropped)."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, palette = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 3, 6) and interlace == 0, "unexpected PNG kind"
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    channels = {2: 3, 3: 1, 6: 4}[colour]
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = prev[i], prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    pixels = b"".join(rows)
    if colour == 3:
        pixels = b"".join(palette[3 * i:3 * i + 3] for i in pixels)
    elif colour == 6:
        pixels = bytes(b for i, b in enumerate(pixels) if i % 4 != 3)
    return width, height, pixels


class Site:
    """build-web/ served on a free port of 127.0.0.1 for the test's run."""

    def __init__(self, directory):
        class Quiet(http.server.SimpleHTTPRequestHandler):
            def log_message(self, *args):
                pass
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=directory))
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/index.html?clock=fixed" % self.server.server_port

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class Page:
    """The program's page in a fresh headless Chromium, driven by real input through DevTools."""

    def __init__(self, site):
        import devtools
        self.browser = devtools.Browser()
        self.site = site
        self.buttons = 0
        self.open()

    def open(self):
        self.browser.call("Page.navigate", url=self.site.url)
        self.wait_started()

    def reload(self):
        self.evaluate("window.merodaBeforeReload = true")  # gone once the new page is there
        self.browser.call("Page.reload", ignoreCache=True)
        self.wait_started()

    def wait_started(self):
        self.browser.wait_for("!window.merodaBeforeReload && window.merodaPage && merodaPage.running && "
                              "merodaPage.firstPicture > 0", 30, "the program's first picture")
        self.settle()

    def settle(self, quiet=0.5, timeout=20):
        """Waits until the program has taken every event and nothing reached the canvas for a while."""
        self.browser.evaluate("merodaPage.lastPixels = performance.now(); true")
        self.browser.evaluate("""(() => { if (merodaPage.watching) return true; merodaPage.watching = true;
            const put = merodaPage.putPixels;
            merodaPage.putPixels = function () { merodaPage.lastPixels = performance.now(); return put.apply(this, arguments); };
            return true; })()""")
        self.browser.wait_for("merodaPage.events.length === 0 && performance.now() - merodaPage.lastPixels > %d" % (quiet * 1000),
                              timeout, "the page to settle")

    def evaluate(self, expression):
        return self.browser.evaluate(expression)

    def canvas_rgb(self):
        """The canvas read back: width, height and its RGB bytes."""
        value = self.evaluate("""(() => { const c = document.getElementById('screen');
            const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
            const rgb = new Uint8Array(c.width * c.height * 3);
            for (let i = 0, j = 0; i < d.length; i += 4) { rgb[j++] = d[i]; rgb[j++] = d[i + 1]; rgb[j++] = d[i + 2]; }
            let s = ''; for (let i = 0; i < rgb.length; i += 0x8000) s += String.fromCharCode.apply(null, rgb.subarray(i, i + 0x8000));
            return [c.width, c.height, btoa(s)]; })()""")
        return value[0], value[1], base64.b64decode(value[2])

    def file(self, path):
        """A file of the page's home, or None."""
        value = self.evaluate("""(() => { try { const b = Module.FS.readFile(%r); let s = '';
            for (let i = 0; i < b.length; i += 0x8000) s += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000));
            return btoa(s); } catch (e) { return null; } })()""" % path)
        return None if value is None else base64.b64decode(value)

    # ---- real input ----------------------------------------------------------------------------

    def css_point(self, x, y):
        r = self.evaluate("""(() => { const r = document.getElementById('screen').getBoundingClientRect();
            return [r.left, r.top, r.width, r.height, merodaPage.frameW, merodaPage.frameH]; })()""")
        return r[0] + (x + 0.5) * r[2] / r[4], r[1] + (y + 0.5) * r[3] / r[5]

    def mouse(self, kind, x, y, button="none"):
        cx, cy = self.css_point(x, y)
        bit = {"left": 1, "right": 2}.get(button, 0)
        if kind == "mousePressed":
            self.buttons |= bit
        elif kind == "mouseReleased":
            self.buttons &= ~bit
        self.browser.call("Input.dispatchMouseEvent", type=kind, x=cx, y=cy, button=button, buttons=self.buttons,
                          clickCount=1 if kind != "mouseMoved" else 0)
        self.x, self.y = x, y

    def key(self, code, key, modifiers=0, text=None, vk=0):
        params = dict(code=code, key=key, modifiers=modifiers, windowsVirtualKeyCode=vk)
        down = dict(params, type="keyDown" if text else "rawKeyDown")
        if text:
            down["text"] = text
        self.browser.call("Input.dispatchKeyEvent", **down)
        self.browser.call("Input.dispatchKeyEvent", type="keyUp", **params)

    def named_key(self, name):
        modifiers, parts = 0, name.lower().split("+")
        for p in parts[:-1]:
            modifiers |= {"ctrl": CDP_CTRL, "alt": CDP_ALT, "shift": CDP_SHIFT}[p]
        base = parts[-1]
        if base in SPECIAL_KEYS:
            code, key, vk = SPECIAL_KEYS[base]
            self.key(code, key, modifiers, text="\r" if base == "enter" and not modifiers else None, vk=vk)
        elif len(base) == 2 and base[0] == "f" or base in ("f10", "f11", "f12"):
            self.key(base.upper(), base.upper(), modifiers, vk=111 + int(base[1:]))
        elif len(base) == 1 and base.isalpha():
            code = GERMAN_POSITIONS.get(base, ("Key" + base.upper(), False))[0]
            key = base.upper() if modifiers & CDP_SHIFT else base
            self.key(code, key, modifiers, text=key if not modifiers & (CDP_CTRL | CDP_ALT) else None, vk=ord(base.upper()))
        elif len(base) == 1 and base.isdigit():
            self.key("Digit" + base, base, modifiers, text=base if not modifiers else None, vk=ord(base))
        else:
            raise ValueError("no key " + name)

    def type_german(self, text):
        """Each character as a German keyboard types it: its key's position and the character."""
        for ch in text:
            if ch in GERMAN_POSITIONS:
                code, shift = GERMAN_POSITIONS[ch]
            elif ch.isalpha() and ch.isascii():
                code, shift = "Key" + ch.upper(), ch.isupper()
            elif ch.isdigit():
                code, shift = "Digit" + ch, False
            else:
                raise ValueError("no German key for %r" % ch)
            self.key(code, ch, CDP_SHIFT if shift else 0, text=ch)

    def run_script(self, script):
        """The lines of a headless script as real input; waits are real time."""
        for line in script.splitlines():
            words = line.split(" ", 1)
            command, rest = words[0], words[1] if len(words) > 1 else ""
            args = rest.split()
            if not command or command.startswith("#"):
                continue
            if command == "wait":
                time.sleep(int(args[0]) / 1000)
            elif command == "move":
                self.mouse("mouseMoved", int(args[0]), int(args[1]))
            elif command == "click":
                button = args[2] if len(args) > 2 else "left"
                self.mouse("mouseMoved", int(args[0]), int(args[1]))
                self.mouse("mousePressed", int(args[0]), int(args[1]), button)
                self.mouse("mouseReleased", int(args[0]), int(args[1]), button)
            elif command == "drag":
                x1, y1, x2, y2 = map(int, args[:4])
                button = args[4] if len(args) > 4 else "left"
                self.mouse("mouseMoved", x1, y1)
                self.mouse("mousePressed", x1, y1, button)
                time.sleep(0.4)
                steps = 8
                for s in range(1, steps + 1):
                    self.mouse("mouseMoved", x1 + (x2 - x1) * s // steps, y1 + (y2 - y1) * s // steps, button)
                    time.sleep(0.02)
                self.mouse("mouseReleased", x2, y2, button)
            elif command == "wheel":
                notches = int(args[1]) if len(args) > 1 else 1
                dx, dy = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}[args[0]]
                cx, cy = self.css_point(self.x, self.y)
                for _ in range(notches):
                    self.browser.call("Input.dispatchMouseEvent", type="mouseWheel", x=cx, y=cy, deltaX=100 * dx,
                                      deltaY=100 * dy)
                    time.sleep(0.05)
            elif command == "key":
                self.named_key(args[0])
            elif command == "type":
                self.type_german(rest)
            else:
                raise ValueError("no such command in the page: " + line)

    def drop(self, path):
        """Drops a file of the test's disk onto the page, as a user drags it from the file manager."""
        cx, cy = self.css_point(320, 240)
        data = {"items": [], "files": [path], "dragOperationsMask": 1}
        for kind in ("dragEnter", "dragOver", "drop"):
            self.browser.call("Input.dispatchDragEvent", type=kind, x=cx, y=cy, data=data)

    def screenshot(self, name):
        """With MERODA_WEB_SHOTS set, the whole page as the browser shows it, for a look by eye."""
        folder = os.environ.get("MERODA_WEB_SHOTS")
        if not folder:
            return
        shot = self.browser.call("Page.captureScreenshot", format="png")
        with open(os.path.join(folder, name + ".png"), "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def download(self, button, name, timeout=20):
        """Presses a download button of the page; the bytes of the file the browser saved."""
        folder = tempfile.mkdtemp(prefix="meroda-download-")
        try:
            self.browser.browser_call("Browser.setDownloadBehavior", behavior="allow", downloadPath=folder)
            self.evaluate("document.getElementById(%r).click(); true" % button)
            path, deadline = os.path.join(folder, name), time.time() + timeout
            while not os.path.exists(path) and time.time() < deadline:
                time.sleep(0.05)
            time.sleep(0.2)
            if not os.path.exists(path):
                raise AssertionError("%s: no download of %s (the folder holds %s)" % (button, name, os.listdir(folder)))
            with open(path, "rb") as f:
                return f.read()
        finally:
            shutil.rmtree(folder, ignore_errors=True)

    def close(self):
        self.browser.close()


class Headless:
    """The desktop program's headless run in a fresh home of its own."""

    def __init__(self, meroda):
        self.meroda = meroda
        self.dir = tempfile.mkdtemp(prefix="meroda-web-")
        self.home = os.path.join(self.dir, "home")
        os.makedirs(self.home)

    def run(self, script, in_home=False):
        """Runs the script; in_home starts it in the home, as the page does (no drive D:)."""
        path = os.path.join(self.dir, "script.txt")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script)
        shot = os.path.join(self.dir, "shot.png")
        subprocess.run([self.meroda, "--headless", "--home", self.home, "--script", path, "--screenshot", shot],
                       check=True, cwd=self.home if in_home else self.dir, timeout=120, stdout=subprocess.DEVNULL)
        return read_png_rgb(shot)

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)


def test_picture_png():
    """A 120 x 90 RGB PNG: colour ramps across a checkerboard of blue squares."""
    w, h = 120, 90
    rows = b""
    for y in range(h):
        rows += b"\0" + b"".join(bytes([x * 255 // (w - 1), y * 255 // (h - 1), 255 if (x // 15 + y // 15) % 2 else 40])
                                for x in range(w))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


# "Pixelgrafik einbinden" from the Datei menu, the picture's name typed into
# the selector, its frame dragged, ^S.
IMPORT_SCRIPT = """wait 100
click 28 7
wait 300
click 44 77
wait 300
type karte.png
key alt+o
wait 300
drag 200 150 440 330
wait 300
key ctrl+s
wait 300
"""

# "Öffnen" (^O) of a name on drive D:, which the page does not map (its own
# files, the bundled ones in /bundled among them, stay out of reach): the
# selector's message, as in a desktop program started in its home.
SELECTOR_SCRIPT = """wait 100
key ctrl+o
wait 300
"""
DRIVE_D_SCRIPT = """type d:\\bundled\\sample
key alt+o
wait 300
"""


def mean_difference(a, b):
    """The mean difference of two pictures' bytes of the same size (0..255)."""
    assert len(a) == len(b), "pictures of different sizes"
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


def differing_pixels(a, b):
    return sum(1 for i in range(0, min(len(a), len(b)), 3) if a[i:i + 3] != b[i:i + 3])


class BrowserTest(unittest.TestCase):
    site = None
    meroda = None

    def setUp(self):
        self.page = Page(self.site)
        self.headless = Headless(self.meroda)

    def tearDown(self):
        self.page.close()
        self.headless.close()

    def assertSamePicture(self, page_picture, headless_picture):
        pw, ph, prgb = page_picture
        hw, hh, hrgb = headless_picture
        self.assertEqual((pw, ph), (hw, hh))
        self.assertEqual(differing_pixels(prgb, hrgb), 0, "pixels differ between the page and the headless program")

    def test_first_picture_is_the_headless_programs(self):
        self.page.screenshot("first-picture")
        self.assertSamePicture(self.page.canvas_rgb(), self.headless.run(""))

    def test_drawing_by_real_input_saves_the_headless_bytes_and_survives_a_reload(self):
        self.page.run_script(DRAWING_SCRIPT)
        self.page.settle()
        self.page.screenshot("drawing")
        saved = self.page.file(HOME + "/NONAME.DRW")
        self.assertIsNotNone(saved, "^S wrote no C:\\NONAME.DRW in the page")
        self.headless.run(DRAWING_SCRIPT)
        with open(os.path.join(self.headless.home, "NONAME.DRW"), "rb") as f:
            expected = f.read()
        self.assertEqual(saved, expected)
        self.assertIn("Grüße".encode("cp437"), saved, "the typed umlauts as code page 437")
        # "Download": the newest drawing as it is, and the whole home as a zip
        self.page.browser.wait_for("document.getElementById('drawings').selectedOptions[0].textContent === 'C:\\\\NONAME.DRW'",
                                   10, "C:\\NONAME.DRW chosen for Download")
        self.assertEqual(self.page.download("download-drw", "NONAME.DRW"), expected)
        with zipfile.ZipFile(io.BytesIO(self.page.download("download-zip", "MERODA.zip"))) as home:
            self.assertIsNone(home.testzip())
            self.assertEqual(home.read("MERODA/NONAME.DRW"), expected)
            self.assertIn("MERODA/SAMPLE.DRW", home.namelist())
            self.assertTrue(all(i.compress_type == zipfile.ZIP_STORED for i in home.infolist()))
        # the open drawing as SVG is meroda-export's SVG of the saved file; the PNG is that page drawn by the browser
        export = os.path.join(os.path.dirname(self.meroda), "tools", "meroda-export")
        saved_path = os.path.join(self.headless.home, "NONAME.DRW")
        subprocess.run([export, saved_path, os.path.join(self.headless.dir, "export.svg")], check=True, timeout=60)
        with open(os.path.join(self.headless.dir, "export.svg"), "rb") as f:
            self.assertEqual(self.page.download("download-svg", "NONAME.svg"), f.read())
        png = os.path.join(self.headless.dir, "page.png")
        with open(png, "wb") as f:
            f.write(self.page.download("download-png", "NONAME.png"))
        width, height, rgb = read_png_rgb(png)
        self.assertEqual((width, height), (210 * 4, 297 * 4), "an A4 page at 4 pixels a millimetre")
        subprocess.run([export, saved_path, os.path.join(self.headless.dir, "export.png")], check=True, timeout=60)
        self.assertLess(mean_difference(rgb, read_png_rgb(os.path.join(self.headless.dir, "export.png"))[2]), 2.0,
                        "the browser's PNG of the page looks as meroda-export's")
        # stored in the browser: a reload of the page finds it in the home
        self.page.browser.wait_for("merodaPage.stored > 0 && !merodaPage.storing", 10, "the home stored")
        self.page.reload()
        self.page.screenshot("reloaded")
        self.assertEqual(self.page.file(HOME + "/NONAME.DRW"), expected)
        self.assertIn("C:\\NONAME.DRW", self.page.evaluate(
            "Array.from(document.getElementById('drawings').options).map(o => o.textContent)"))

    def test_dropped_drawing_opens_as_in_the_headless_program(self):
        sample = os.path.join(os.path.dirname(self.meroda), "home", "SAMPLE.DRW")
        drop_dir = os.path.join(self.headless.home, "DROP")
        os.makedirs(drop_dir)
        dropped = os.path.join(drop_dir, "SAMPLE.DRW")
        shutil.copy(sample, dropped)
        self.page.drop(sample)
        self.page.browser.wait_for("(() => { try { return Module.FS.stat('%s/DROP/SAMPLE.DRW').size > 0; } catch (e) { return false; } })()" % HOME,
                                   10, "the dropped file in C:\\DROP")
        self.page.settle(quiet=1.0)
        self.page.screenshot("dropped")
        with open(sample, "rb") as f:
            self.assertEqual(self.page.file(HOME + "/DROP/SAMPLE.DRW"), f.read())
        self.assertSamePicture(self.page.canvas_rgb(), self.headless.run("wait 300\ndrop %s\nwait 500\n" % dropped))
        # another file of the same name does not replace the first, which the user may have changed
        other = os.path.join(self.headless.dir, "other", "SAMPLE.DRW")
        os.makedirs(os.path.dirname(other))
        with open(os.path.join(os.path.dirname(self.meroda), "home", "SYMBOLE.DRW"), "rb") as f:
            other_bytes = f.read()
        with open(other, "wb") as f:
            f.write(other_bytes)
        self.page.drop(other)
        self.page.browser.wait_for("Module.FS.analyzePath('%s/DROP/SAMPLE1.DRW').exists" % HOME, 10, "C:\\DROP\\SAMPLE1.DRW")
        self.page.settle(quiet=1.0)
        self.assertEqual(self.page.file(HOME + "/DROP/SAMPLE1.DRW"), other_bytes)
        with open(sample, "rb") as f:
            self.assertEqual(self.page.file(HOME + "/DROP/SAMPLE.DRW"), f.read())
        self.page.drop(sample)  # the same bytes again: the file already there opens
        self.page.settle(quiet=1.0)
        self.assertFalse(self.page.evaluate("Module.FS.analyzePath('%s/DROP/SAMPLE2.DRW').exists" % HOME))
        # the drawing opened last comes first for "Download"
        self.page.browser.wait_for("document.getElementById('drawings').selectedOptions[0].textContent === 'C:\\\\DROP\\\\SAMPLE.DRW'",
                                   10, "C:\\DROP\\SAMPLE.DRW chosen for Download")

    def test_imported_png_is_converted_as_in_the_headless_program(self):
        picture = test_picture_png()
        with open(os.path.join(self.headless.home, "KARTE.PNG"), "wb") as f:
            f.write(picture)
        self.page.evaluate("Module.FS.writeFile('%s/KARTE.PNG', Uint8Array.from(atob('%s'), c => c.charCodeAt(0))); true"
                           % (HOME, base64.b64encode(picture).decode()))
        self.page.run_script(IMPORT_SCRIPT)
        self.page.settle()
        self.page.screenshot("imported")
        saved = self.page.file(HOME + "/NONAME.DRW")
        self.assertIsNotNone(saved, "^S wrote no C:\\NONAME.DRW in the page")
        self.headless.run(IMPORT_SCRIPT)
        with open(os.path.join(self.headless.home, "NONAME.DRW"), "rb") as f:
            expected = f.read()
        self.assertGreater(len(expected), 294 + 1000, "the headless program placed no picture")
        self.assertEqual(saved, expected)

    def test_drives_and_their_messages_are_the_desktop_programs(self):
        # the selector offers A:, B: and C: only
        self.page.run_script(SELECTOR_SCRIPT)
        self.page.settle()
        self.assertSamePicture(self.page.canvas_rgb(), self.headless.run(SELECTOR_SCRIPT, in_home=True))
        self.page.run_script(DRIVE_D_SCRIPT)
        self.page.settle()
        self.page.screenshot("drive-d")
        self.assertSamePicture(self.page.canvas_rgb(), self.headless.run(SELECTOR_SCRIPT + DRIVE_D_SCRIPT, in_home=True))

    def test_drop_over_unsaved_work_asks_first(self):
        sample = os.path.join(os.path.dirname(self.meroda), "home", "SAMPLE.DRW")
        os.makedirs(os.path.join(self.headless.home, "DROP"))
        dropped = os.path.join(self.headless.home, "DROP", "SAMPLE.DRW")
        shutil.copy(sample, dropped)
        rectangle = "wait 300\nclick 20 150\nwait 50\ndrag 200 150 400 300\nwait 300\n"
        self.page.run_script(rectangle)
        self.page.drop(sample)
        self.page.settle(quiet=1.0)
        self.page.screenshot("drop-question")
        # the unsaved-changes question, over the rectangle, as in the desktop program
        self.assertSamePicture(self.page.canvas_rgb(), self.headless.run(rectangle + "drop %s\nwait 500\n" % dropped))

    def test_keys_and_the_wheel_show_what_the_desktop_program_shows(self):
        steps = [("menu", "wait 300\nkey alt+d\nwait 300\n"),            # Alt+letter: the Datei menu
                 ("help", "key esc\nwait 200\nkey f1\nwait 500\n"),      # F1: help for where you are
                 ("wheel", "key esc\nwait 300\nmove 300 250\nwheel down 3\nwheel right 2\nwait 500\n")]
        script, before = "", self.page.canvas_rgb()
        for name, step in steps:
            script += step
            self.page.run_script(step)
            self.page.settle()
            self.page.screenshot("keys-" + name)
            picture = self.page.canvas_rgb()
            self.assertNotEqual(picture[2], before[2], name + " changed nothing")
            self.assertSamePicture(picture, self.headless.run(script))
            before = picture

    def test_leaving_with_unsaved_changes_asks_first(self):
        self.page.run_script("wait 300\nclick 20 150\nwait 50\ndrag 200 150 400 300\nwait 300\n")
        self.page.settle()
        self.page.browser.events.clear()
        self.page.browser.call("Page.reload")
        dialog = self.page.browser.wait_event("Page.javascriptDialogOpening", 10)
        self.assertEqual(dialog["params"]["type"], "beforeunload")
        self.page.browser.call("Page.handleJavaScriptDialog", accept=False)
        time.sleep(0.3)
        self.assertTrue(self.page.evaluate("merodaPage.running"), "the page stayed with its drawing")
        # saved, it goes without a question
        self.page.run_script("key ctrl+s\nwait 300\n")
        self.page.settle()
        self.page.reload()
        self.assertTrue(self.page.evaluate("merodaPage.running"))

    def test_german_keys_arrive_as_typed(self):
        self.page.run_script("click 20 66\nwait 50\nclick 300 200\nwait 50\n")
        self.page.type_german("Grüße")
        self.page.run_script("wait 50\nkey Enter\nwait 100\nkey ctrl+s\nwait 300\n")
        self.page.settle()
        saved = self.page.file(HOME + "/NONAME.DRW")
        self.assertIsNotNone(saved)
        self.assertIn("Grüße".encode("cp437"), saved)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--meroda", required=True)
    args, rest = parser.parse_known_args()
    if not os.path.exists(os.path.join(args.site, "index.html")):
        print("browser tests skipped: no site in %s (run make web)" % args.site)
        return SKIP
    import devtools
    if not os.path.exists(devtools.CHROMIUM):
        print("browser tests skipped: no %s" % devtools.CHROMIUM)
        return SKIP
    try:
        import websocket  # noqa: F401
    except ImportError:
        print("browser tests skipped: python3-websocket is missing")
        return SKIP
    site = Site(os.path.abspath(args.site))
    BrowserTest.site = site
    BrowserTest.meroda = os.path.abspath(args.meroda)
    try:
        result = unittest.main(argv=[sys.argv[0]] + rest, exit=False, verbosity=2).result
    finally:
        site.close()
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
