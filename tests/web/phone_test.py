#!/usr/bin/env python3
"""The page on a phone, in headless Chromium's mobile emulation with touch, over DevTools.

    phone_test.py SITE_FOLDER [TEST_NAME...]

build/release/bin/dravik-sim (DRAVIK_SIM overrides it) verifies and traces the recordings.
Checks, each in a fresh browser profile:
  - in a phone's metrics the playfield is wholly in view in exact square blocks, the page no
    wider than the phone, the controls beside it in landscape, and a turn keeps a pause;
  - a first game by touch alone, the name typed on the phone's keyboard (the box kept in view
    above it), shared through the phone's share sheet, as a link and, by Download, as its
    recording's file (downloaded where files cannot be shared, and on a desktop);
  - a game steered by touch records the held arrows of the touches and verifies as a match,
    and steering neither scrolls nor zooms the page;
  - every dialog button, menu item and touch control is a finger's size;
  - a key puts the touch controls aside and a touch brings them back;
  - at the main screen the page does no work, and the sound rests while nothing plays;
  - the screen stays on while the game runs, and a hidden page pauses it;
  - a vibration at the crash is off until the player chooses it, and is kept;
  - with the CPU four times slower, the game keeps 20 ticks a second with none lost;
  - the manifest has what a phone's install asks for, and its pictures are there.
"""
import json
import os
import pathlib
import subprocess
import sys
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import cdp  # noqa: E402
import browser_test  # noqa: E402
from browser_test import Site, recording_fields, uneven_blocks, read_png_bytes  # noqa: E402

SIM = None
PHONES = [("390 x 844 at 3", 390, 844, 3), ("360 x 800 at 2.625", 360, 800, 2.625)]
FINGER = 44
TICK_MS = 50


class Phone:
    """One page in a fresh browser, in a phone's metrics with a touch screen."""

    def __init__(self, site, width=390, height=844, ratio=3, before_load=None):
        self.browser = cdp.Browser()
        self.page = self.browser.new_page()
        self.page.send("Emulation.setTouchEmulationEnabled", {"enabled": True,
                                                               "maxTouchPoints": 5})
        self.turn(width, height, ratio)
        if before_load:
            self.page.send("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
        self.page.navigate(site.url)
        browser_test.PageTest.wait_started(self.page)

    def close(self):
        self.browser.close()

    def turn(self, width, height, ratio):
        self.ratio = ratio
        self.page.send("Emulation.setDeviceMetricsOverride",
                       {"width": width, "height": height, "deviceScaleFactor": ratio,
                        "mobile": True})

    def evaluate(self, expression, timeout=30):
        return self.page.evaluate(expression, timeout)

    def wait_for(self, expression, timeout=20):
        return self.page.wait_for(expression, timeout=timeout)

    def rect(self, selector):
        return self.evaluate(f"(() => {{ const r = document.querySelector({selector!r})"
                             ".getBoundingClientRect();"
                             " return [r.left, r.top, r.width, r.height]; })()")

    def touch(self, kind, points):
        self.page.send("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": i, "radiusX": 8,
                                           "radiusY": 8} for i, x, y in points]})

    def tap(self, selector):
        left, top, width, height = self.rect(selector)
        self.touch("touchStart", [(1, left + width / 2, top + height / 2)])
        self.touch("touchEnd", [])

    def tap_text(self, container, text):
        """Taps the button of the container that says text."""
        self.evaluate(f"(() => {{ for (const b of document.querySelectorAll({container!r}"
                      f" + ' button')) b.toggleAttribute('data-tap', b.textContent"
                      f".replace(/\\s+/g, ' ').trim() === {text!r}); }})()")
        self.tap(f"{container} button[data-tap]")

    def pad_point(self, right, down):
        """A point on the pad, in shares of its radius from the centre."""
        left, top, width, height = self.rect("#pad")
        return (left + width / 2 + right * width / 2, top + height / 2 + down * height / 2)

    def status(self):
        return self.evaluate("document.getElementById('status').textContent")

    def modal_text(self):
        return self.evaluate("DravikPage.modals.length ? DravikPage.modals.at(-1).box"
                             ".textContent : ''")

    def wait_modal(self, contains, timeout=40):
        self.wait_for(f"DravikPage.modals.length > 0 && DravikPage.modals.at(-1).box"
                      f".textContent.includes({contains!r})", timeout=timeout)

    def wait_no_modal(self):
        self.wait_for("DravikPage.modals.length === 0")

    def new_game_by_touch(self):
        self.tap("#pad")  # the first touch shows the controls
        self.wait_for("DravikPage.touch.shown")
        self.tap_text("#touch-buttons", "New")
        self.wait_modal("New game?")
        self.tap_text(".backdrop", "Yes")
        self.wait_no_modal()
        self.wait_for("document.getElementById('status').textContent === 'Playing'")

    def kept_file(self, path):
        """The file once the program has written it and the page has stored it."""
        self.wait_for(f"FS.analyzePath({path!r}).exists && DravikPage.storage.settled")
        return bytes(self.evaluate(f"Array.from(FS.readFile({path!r}))"))


def sim(*args):
    return subprocess.run([str(SIM), *args], capture_output=True, text=True, check=False)


class PhoneTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site(browser_test.SITE)

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def phone(self, *args, **kwargs):
        phone = Phone(self.site, *args, **kwargs)
        self.addCleanup(phone.close)
        return phone

    @staticmethod
    def reload(phone):
        """The browser's reload, as a player gives it: the page never hears of an Exit."""
        phone.evaluate("window.beforeReload = true")
        phone.page.send("Page.reload")
        phone.wait_for("typeof beforeReload === 'undefined'", timeout=60)
        browser_test.PageTest.wait_started(phone.page)

    def assert_field_exact(self, phone, where):
        """Wholly in view, a whole number of device pixels a game pixel, each block square."""
        ratio = phone.ratio
        left, top, width, height = phone.rect("#field")
        view = phone.evaluate("[innerWidth, innerHeight]")
        self.assertGreaterEqual(left, 0, where)
        self.assertGreaterEqual(top, 0, where)
        self.assertLessEqual(left + width, view[0], where)
        self.assertLessEqual(top + height, view[1], where)
        zoom = phone.evaluate("DravikPage.stage.zoom")
        self.assertEqual(round(width * ratio), 320 * zoom, where)
        self.assertEqual(round(height * ratio), 320 * zoom, where)
        _, _, rows = read_png_bytes(phone.page.screenshot())
        fewest = 320 * 320
        for dx in (0, 1, -1):
            for dy in (0, 1, -1):
                origin = (int(left * ratio) + dx, int(top * ratio) + dy)
                fewest = min(fewest, uneven_blocks(rows, origin, zoom, give_up=fewest))
        self.assertEqual(fewest, 0, f"{where}: zoom {zoom}")
        return zoom

    def test_1_in_the_hand_the_playfield_fills_the_width_in_exact_blocks(self):
        for name, width, height, ratio in PHONES:
            with self.subTest(name):
                phone = self.phone(width, height, ratio)
                phone.tap("#field")
                phone.wait_for("DravikPage.touch.shown")
                zoom = self.assert_field_exact(phone, name)
                # As large as fits the width: one more would not.
                self.assertGreater(320 * (zoom + 1), width * ratio, name)
                self.assertEqual(phone.evaluate("document.documentElement.scrollWidth"), width)
                field = phone.rect("#field")
                controls = phone.rect("#touch")
                self.assertGreaterEqual(controls[1], field[1] + field[3], "controls below")
                self.assertLessEqual(controls[1] + controls[3], height, "controls in view")

        phone = self.phone(390, 844, 3)
        phone.new_game_by_touch()
        phone.tap_text("#touch-buttons", "Pause")
        phone.wait_for("document.getElementById('status').textContent === 'Game Paused'")
        phone.turn(844, 390, 3)
        phone.wait_for("innerWidth === 844")
        time.sleep(0.5)
        self.assert_field_exact(phone, "turned to landscape")
        field = phone.rect("#field")
        self.assertGreaterEqual(phone.rect("#touch")[0], field[0] + field[2], "controls beside")
        self.assertEqual(phone.evaluate("document.documentElement.scrollWidth"), 844)
        self.assertEqual(phone.status(), "Game Paused")

    def test_2_a_first_game_by_touch_alone_enters_the_table(self):
        phone = self.phone()
        phone.new_game_by_touch()
        phone.wait_modal("High Score", timeout=60)
        phone.wait_for("document.activeElement instanceof HTMLInputElement")
        # The phone's keyboard comes up and leaves the upper 200 pixels in view: the name
        # box moves into them.
        phone.evaluate("Object.defineProperty(visualViewport, 'height', { value: 200 });"
                       " visualViewport.dispatchEvent(new Event('resize'))")
        box = phone.evaluate("(() => { const r = DravikPage.modals.at(-1).box"
                             ".getBoundingClientRect(); return [r.top, r.bottom]; })()")
        self.assertGreaterEqual(box[0], 0)
        self.assertLessEqual(box[1], 200)
        phone.page.send("Input.insertText", {"text": "Ada"})
        phone.tap_text(".backdrop", "OK")
        phone.wait_modal("Ada")  # the table, with the new name in it
        phone.tap_text(".backdrop", "OK")
        phone.wait_no_modal()
        end, score, ticks = recording_fields(phone.kept_file("/dravik/replays/last.dvr"))
        self.assertEqual((end, ticks), (browser_test.GAME_END_CRASH, 242))
        self.assertGreater(score, 0)
        # Shared from the phone's own share sheet, as a link that holds the game.
        phone.evaluate("navigator.canShare = () => true; navigator.share = (data) =>"
                       " { window.shared = data; return Promise.resolve(); }")
        phone.wait_for("document.querySelectorAll('#games button').length > 0")
        phone.tap_text("#games li", "Share this game")
        self.assertIn("#watch=", phone.wait_for("window.shared && shared.url"))
        # Download gives the recording's file to the share sheet, where the browser can share
        # files; the recording whose row it is, by its name, type and bytes.
        phone.evaluate("window.shared = null; navigator.canShare = (data) =>"
                       " (data.files ?? []).every((file) => file instanceof File);"
                       " HTMLAnchorElement.prototype.click = function () {"
                       " window.downloaded = this.download; }")
        phone.tap_text("#games li:first-child", "Download")
        shared = phone.wait_for("window.shared && shared.files && Promise.all(shared.files.map("
                                "async (file) => [file.name, file.type,"
                                " Array.from(new Uint8Array(await file.arrayBuffer()))]))")
        last = phone.kept_file("/dravik/replays/last.dvr")
        self.assertEqual(shared, [["last.dvr", "application/octet-stream", list(last)]])
        self.assertIsNone(phone.evaluate("window.downloaded ?? null"))
        # Where files cannot be shared, and on a desktop's screen, it is downloaded.
        phone.evaluate("window.shared = null; navigator.canShare = (data) => !data.files")
        phone.tap_text("#games li:first-child", "Download")
        self.assertEqual(phone.wait_for("window.downloaded"), "last.dvr")
        phone.evaluate("window.downloaded = null; navigator.canShare = () => true")
        phone.page.send("Emulation.setTouchEmulationEnabled", {"enabled": False})
        phone.wait_for("!matchMedia('(pointer: coarse)').matches")
        phone.evaluate("document.querySelector('#games li:first-child button:last-child')"
                       ".click()")
        self.assertEqual(phone.wait_for("window.downloaded"), "last.dvr")
        self.assertIsNone(phone.evaluate("window.shared"))

    def test_3_a_game_steered_by_touch_records_its_arrows_and_verifies(self):
        phone = self.phone()
        # Long enough to scroll, so that a scroll would show.
        phone.evaluate("document.body.style.paddingBottom = '1500px'; scrollTo(0, 40)")
        phone.new_game_by_touch()
        where = "[scrollX, scrollY, visualViewport.scale, visualViewport.offsetTop]"
        before = phone.evaluate(where)
        # A thumb to the right, slid round to the upper left, then lifted; meanwhile a second
        # finger lands and lifts again, and a palm lies on the pad.
        phone.touch("touchStart", [(1, *phone.pad_point(0.7, 0))])
        time.sleep(0.6)
        phone.touch("touchMove", [(1, *phone.pad_point(0.6, -0.5))])
        time.sleep(0.4)
        phone.touch("touchMove", [(1, *phone.pad_point(-0.5, -0.5))])
        time.sleep(0.6)
        phone.touch("touchMove", [(1, *phone.pad_point(-1.6, -1.4))])  # off the pad
        time.sleep(0.3)
        phone.touch("touchEnd", [])
        self.assertEqual(phone.evaluate("document.getElementById('pad').dataset.held"), "")
        # Two fingers spread apart, as a pinch would, hold no arrow and zoom nothing.
        phone.touch("touchStart", [(2, *phone.pad_point(-0.1, 0)), (3, *phone.pad_point(0.1, 0))])
        phone.touch("touchMove", [(2, *phone.pad_point(-0.15, 0)), (3, *phone.pad_point(0.15, 0))])
        phone.touch("touchEnd", [])
        self.assertEqual(phone.evaluate(where), before, "scroll and zoom")
        phone.tap_text("#touch-buttons", "Stop")
        phone.wait_modal("?")
        phone.tap_text(".backdrop", "Yes")
        phone.wait_no_modal()
        path = pathlib.Path(browser_test.PageTest.site_tmp) / "steered.dvr"
        recording = phone.kept_file("/dravik/replays/last.dvr")
        path.write_bytes(recording)
        verified = sim("--verify", str(path))
        self.assertEqual(verified.returncode, 0, verified.stdout + verified.stderr)
        self.assertIn("match", verified.stdout)
        self.assertEqual(held_sets(recording),
                         [{"right"}, {"right", "up"}, {"left", "up"}], "held arrows")

    def test_4_every_button_and_touch_control_is_a_finger_s_size(self):
        for name, width, height, ratio in PHONES:
            with self.subTest(name):
                phone = self.phone(width, height, ratio)
                phone.tap("#field")
                phone.wait_for("DravikPage.touch.shown")
                self.assert_finger_sized(phone, "#touch button, #pad", "touch controls")
                self.assert_finger_sized(phone, "#menubar > .menu > button", "menu titles")
                phone.tap("#menubar > .menu > button")
                self.assert_finger_sized(phone, ".popup:not([hidden]) button", "menu items")
                phone.tap("#status")  # beside the menu, which closes
                # Every dialog and a question, opened as their menu items open them.
                for item in (101, 108, 109, 200, 100):
                    phone.evaluate(f"document.querySelector('[data-command=\"{item}\"]').run()")
                    phone.wait_for("DravikPage.modals.length > 0")
                    time.sleep(0.2)
                    self.assert_finger_sized(phone, ".backdrop button", phone.modal_text()[:30])
                    phone.page.key("Escape", virtual=0x1B)
                    phone.wait_no_modal()

    def assert_finger_sized(self, phone, selector, what):
        sizes = phone.evaluate(f"Array.from(document.querySelectorAll({selector!r}))"
                               ".filter((e) => e.getClientRects().length)"
                               ".map((e) => { const r = e.getBoundingClientRect();"
                               " return [e.textContent.trim().slice(0, 20), r.width, r.height]; })")
        self.assertTrue(sizes, what)
        small = [size for size in sizes if size[1] < FINGER or size[2] < FINGER]
        self.assertEqual(small, [], what)

    def test_5_a_key_puts_the_touch_controls_aside_and_a_touch_brings_them_back(self):
        phone = self.phone()
        hidden = "document.getElementById('touch').hidden"
        self.assertTrue(phone.evaluate(hidden), "before any touch")
        phone.tap("#field")
        phone.wait_for(f"!{hidden}")
        phone.page.key("ArrowLeft", virtual=0x25)
        phone.wait_for(hidden)
        phone.tap("#field")
        phone.wait_for(f"!{hidden}")

    def test_6_at_the_main_screen_the_page_rests_and_so_does_the_sound(self):
        counting = ("window.padPolls = 0; const read = navigator.getGamepads.bind(navigator);"
                    " navigator.getGamepads = () => { ++padPolls; return read(); };")
        phone = self.phone(before_load=counting)
        phone.evaluate("(() => { const wait = DravikPage.wait; window.timedWaits = 0;"
                       " DravikPage.wait = (ms) => { if (ms >= 0) ++timedWaits;"
                       " return wait(ms); }; })()")
        polls = phone.evaluate("padPolls")
        time.sleep(10)
        self.assertEqual(phone.evaluate("[timedWaits, padPolls - " + str(polls) + "]"), [0, 0])
        # A first key, with Sound and Music off as on a first start: the context wakes for it
        # and rests again, as nothing plays.
        phone.page.key("Shift", virtual=0x10)
        phone.wait_for("DravikPage.sound.context.state === 'suspended'"
                       " && DravikPage.sound.unlocked", timeout=1.5)

    def test_6b_the_screen_stays_on_while_the_game_runs_and_a_hidden_page_pauses(self):
        # A wake lock that says when it is held, as a phone's would.
        lock = ("window.screenHeld = 0; Object.defineProperty(navigator, 'wakeLock', { value:"
                " { request: () => { ++screenHeld; const sentinel = new EventTarget();"
                " sentinel.release = () => { --screenHeld;"
                " sentinel.dispatchEvent(new Event('release')); return Promise.resolve(); };"
                " return Promise.resolve(sentinel); } } });")
        phone = self.phone(before_load=lock)
        self.assertEqual(phone.evaluate("screenHeld"), 0, "at the main screen")
        phone.new_game_by_touch()
        phone.wait_for("screenHeld === 1 && DravikPage.screenKeptOn")
        phone.tap_text("#touch-buttons", "Pause")
        phone.wait_for("screenHeld === 0 && !DravikPage.screenKeptOn")
        phone.tap_text("#touch-buttons", "Pause")
        phone.wait_for("screenHeld === 1")
        # Another app in front, a call or the screen off: the page is hidden, the game pauses.
        phone.evaluate("Object.defineProperty(document, 'hidden', { value: true,"
                       " configurable: true });"
                       " document.dispatchEvent(new Event('visibilitychange'))")
        phone.wait_for("document.getElementById('status').textContent === 'Game Paused'")
        phone.wait_for("screenHeld === 0")

    def test_6c_a_vibration_at_the_crash_is_off_until_chosen_and_then_kept(self):
        motor = ("window.vibrations = []; navigator.vibrate = (pattern) =>"
                 " { vibrations.push(pattern); return true; };")
        phone = self.phone(before_load=motor)
        item = "Array.from(document.querySelectorAll('.page-items button'))[0]"
        self.assertEqual(phone.evaluate(f"{item}.getAttribute('aria-checked')"), "false")
        # Left alone, the settings a leaving page stores have no such value.
        self.reload(phone)
        self.assertNotIn(b"Vibrate", phone.kept_file("/dravik/registry.reg"))
        phone.tap("#menubar > .menu:nth-child(3) > button")  # Options
        phone.tap(".page-items button")
        self.assertEqual(phone.evaluate(f"{item}.getAttribute('aria-checked')"), "true")
        phone.new_game_by_touch()
        phone.wait_modal("High Score", timeout=60)
        self.assertEqual(phone.evaluate("vibrations.length"), 1, "one at the crash")
        # Kept under the program's key when the page is left, and shown checked again.
        self.reload(phone)
        self.assertEqual(phone.evaluate(f"{item}.getAttribute('aria-checked')"), "true")
        self.assertIn(b'"Vibrate"=hex:01,00,00,00', phone.kept_file("/dravik/registry.reg"))

    def test_7_four_times_slower_it_keeps_20_ticks_a_second_with_none_lost(self):
        phone = self.phone()
        phone.page.send("Emulation.setCPUThrottlingRate", {"rate": 4})
        ticks = lost = 0
        # The first game of a launch, left alone, lasts 242 ticks: five of them are a minute.
        for game in range(5):
            if game:
                self.reload(phone)
            # The score pane counts the ticks of play: a point a tick at Slow. After each tick
            # the program waits for the next one, due on its grid of 50 ms: the time it waits
            # for, read as it begins to wait, is where the grid stands. A tick it lost moves
            # the grid on by one more step; a tick late, however late, does not.
            phone.evaluate("(() => { const set = DravikPage.setPaneText; window.dues = [];"
                           " let points = 0, ticked = false;"
                           " DravikPage.setPaneText = (pane, value) => {"
                           " if (pane === 1 && value !== window.lastScore) {"
                           " window.lastScore = value; ++points; ticked = true; }"
                           " return set(pane, value); };"
                           " const wait = DravikPage.wait; DravikPage.wait = (ms) => {"
                           " if (ticked && ms > 0) dues.push([points, performance.now() + ms]);"
                           " ticked = false; return wait(ms); }; })()")
            phone.page.key("F2", virtual=0x71)
            phone.wait_modal("New game?")
            phone.page.key("Enter", virtual=0x0D)
            phone.wait_modal("High Score", timeout=90)
            # From the first point of play to the last.
            dues = phone.evaluate("dues.slice(1)")
            (first, first_due), (last, last_due) = dues[0], dues[-1]
            ticks += last - first + 1
            lost += round((last_due - first_due) / TICK_MS) - (last - first)
        self.assertGreaterEqual(ticks, 20 * 60)
        self.assertEqual(lost, 0)


class InstalledAppTest(unittest.TestCase):
    def test_the_manifest_has_what_a_phone_installs(self):
        site = Site(browser_test.SITE)
        self.addCleanup(site.close)
        phone = Phone(site)
        self.addCleanup(phone.close)
        manifest = phone.page.send("Page.getAppManifest")
        self.assertEqual(manifest.get("errors"), [])
        data = json.loads(manifest["data"])
        self.assertEqual((data["id"], data["orientation"], data["display"]),
                         ("./", "any", "fullscreen"))
        self.assertTrue(data["theme_color"] and data["background_color"])
        self.assertIn("maskable", [icon.get("purpose") for icon in data["icons"]])
        self.assertEqual({shot["form_factor"] for shot in data["screenshots"]},
                         {"narrow", "wide"})
        # Each picture is there, at the size the manifest gives.
        for picture in data["icons"] + data["screenshots"]:
            with self.subTest(picture["src"]):
                size = phone.evaluate(
                    f"new Promise((done) => {{ const image = new Image();"
                    f" image.onload = () =>"
                    f" done(`${{image.naturalWidth}}x${{image.naturalHeight}}`);"
                    f" image.onerror = () => done('missing'); image.src = {picture['src']!r}; }})")
                self.assertEqual(size, picture["sizes"])


def held_sets(recording):
    """The distinct sets of held arrows of a recorded game, in the order they were held: a
    nibble a tick (right, left, down, up from the lowest bit) before the checksum."""
    _, _, ticks = recording_fields(recording)
    nibbles = recording[-4 - (ticks + 1) // 2:-4]
    sets = []
    for index in range(ticks):
        bits = nibbles[index // 2] >> (4 * (index % 2)) & 0x0F
        held = {name for bit, name in ((1, "right"), (2, "left"), (4, "down"), (8, "up"))
                if bits & bit}
        if held and (not sets or sets[-1] != held):
            sets.append(held)
    return sets


if __name__ == "__main__":
    import tempfile
    browser_test.SITE = pathlib.Path(sys.argv[1]).resolve()
    root = pathlib.Path(__file__).resolve().parents[2]
    SIM = pathlib.Path(os.environ.get("DRAVIK_SIM", root / "build/release/bin/dravik-sim"))
    browser_test.PageTest.site_tmp = tempfile.mkdtemp(prefix="dravik-phone-")
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])
