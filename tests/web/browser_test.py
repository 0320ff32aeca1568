#!/usr/bin/env python3
"""The page in headless Chromium, driven over the DevTools protocol.

    browser_test.py SITE_FOLDER

Serves the built site on a free local port and checks, in one fresh browser profile:
  - the first game at Slow with an idle ship crashes on tick 242;
  - the typed name enters the table, and a reload keeps it;
  - a share link of that game says "match", and one with a forged score "mismatch";
  - a hostile link gets a message and the normal page;
  - without storage the game plays at 20 ticks a second, says once that nothing is kept, and
    a lost focus pauses it; stopped or paused, the program is not woken for ticks;
  - zoom gives exact square blocks at devicePixelRatio 1 and 1.5;
  - a dialog works with the keyboard alone, and keeps it wherever the player clicks;
  - after the first visit the page plays offline;
  - full screen shows the menu bar, the panes and every box, at the largest zoom that fits;
  - a box takes the keyboard from the game, so Clear High Scores pauses it;
  - the zoom follows each change of the pixel ratio; the game's keys work after the buttons
    below it; the menu items are read as they show; the page keeps its security policy;
  - in play the score pane is read by its text and changes no attribute of the page, and the
    ticks run while the program's loop waits for the page's next event;
  - the playfield is shown before the panes are made, as it stays once they are.
"""
import functools
import http.server
import pathlib
import struct
import sys
import threading
import time
import unittest
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "icons"))
import cdp  # noqa: E402
from png_file import read_png  # noqa: E402

SITE = None
VK_F1, VK_F2, VK_RETURN, VK_ESCAPE, VK_TAB = 0x70, 0x71, 0x0D, 0x1B, 0x09
GAME_END_CRASH = 1


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def log_message(self, *args):
        pass


def recording_fields(data):
    """The header fields the tests look at: how the game ended, its score and its ticks."""
    end = data[10]
    score, ticks = struct.unpack_from("<iI", data, 28)
    return end, score, ticks


def forged(data, score):
    """The same game with another score and a checksum made to fit, as a forger would."""
    body = bytearray(data[:-4])
    struct.pack_into("<i", body, 28, score)
    return bytes(body) + struct.pack("<I", zlib.crc32(body) & 0xFFFFFFFF)


class Site:
    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/index.html"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site(SITE)
        cls.browser = cdp.Browser()
        cls.page = cls.browser.new_page()
        cls.show(cls.page, ratio=1)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()

    @staticmethod
    def show(page, ratio, link=""):
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 800, "height": 900, "deviceScaleFactor": ratio, "mobile": False})
        page.navigate("about:blank")
        page.wait_for("document.readyState === 'complete' && location.href === 'about:blank'")
        page.navigate(PageTest.site.url + link)
        PageTest.wait_started(page)

    @staticmethod
    def wait_started(page):
        page.wait_for("typeof DravikPage === 'object' && document.getElementById('status')"
                      ".textContent.length > 0 && typeof FS === 'object'")

    def reload(self):
        """The browser's reload, as a player gives it: the page never hears of an Exit."""
        self.page.evaluate("window.beforeReload = true")
        self.page.send("Page.reload")
        self.page.wait_for("typeof beforeReload === 'undefined'")
        self.wait_started(self.page)

    def assert_table_has(self, name):
        self.page.evaluate("document.querySelector('[data-command=\"109\"]').run()")
        self.wait_modal(name)
        self.page.key("Escape", virtual=VK_ESCAPE)
        self.wait_no_modal()

    def status(self):
        return self.page.evaluate("document.getElementById('status').textContent")

    def modal_text(self):
        return self.page.evaluate(
            "DravikPage.modals.length ? DravikPage.modals.at(-1).box.textContent : ''")

    def wait_modal(self, contains, timeout=40):
        self.page.wait_for(f"DravikPage.modals.length > 0 && DravikPage.modals.at(-1).box"
                           f".textContent.includes({contains!r})", timeout=timeout)

    def wait_no_modal(self):
        self.page.wait_for("DravikPage.modals.length === 0")

    def kept_file(self, path):
        return bytes(self.page.evaluate(f"Array.from(FS.readFile({path!r}))"))

    def wait_saved(self):
        self.page.wait_for("DravikPage.storage.settled")

    def play_first_game(self):
        """An idle game at Slow from a fresh profile, to its crash and the name entry."""
        self.page.key("F2", virtual=VK_F2)
        self.wait_modal("New game?")
        self.page.key("Enter", virtual=VK_RETURN)
        self.wait_no_modal()
        self.assertEqual(self.status(), "Playing")
        self.wait_modal("High Score", timeout=60)

    def test_1_first_idle_game_crashes_on_tick_242_and_its_name_is_kept(self):
        self.play_first_game()
        self.page.wait_for("document.activeElement instanceof HTMLInputElement")
        # The prompt ends a few pixels before the box it names, whatever its font's width.
        gap = self.page.evaluate(
            "(() => { const box = DravikPage.modals.at(-1).box, edit = box.querySelector('input');"
            " const prompt = Array.from(box.querySelectorAll('.text'))"
            ".find((t) => t.textContent.includes('Name')), words = document.createRange();"
            " words.selectNodeContents(prompt);"
            " return edit.getBoundingClientRect().left - words.getBoundingClientRect().right; })()")
        self.assertGreaterEqual(gap, 2)
        self.page.type_text("Ada")
        self.page.key("Enter", virtual=VK_RETURN)
        self.wait_modal("Ada")  # the table, with the new name in it
        self.page.key("Escape", virtual=VK_ESCAPE)
        self.wait_no_modal()
        self.wait_saved()
        last = self.kept_file("/dravik/replays/last.dvr")
        end, score, ticks = recording_fields(last)
        self.assertEqual((end, ticks), (GAME_END_CRASH, 242))
        self.assertGreater(score, 0)
        # The canvas takes only the rows that changed: after a game and its explosion it
        # still shows the whole of the last frame.
        self.assertTrue(self.page.evaluate(
            "(() => { const frame = DravikPage.lastFrame;"
            " const shown = DravikPage.stage.context.getImageData(0, 0, 320, 320).data;"
            " return frame.length === shown.length && frame.every((v, i) => v === shown[i]); })()"))
        type(self).last_game = last

        # Reloading the tab is its close box: the table is kept without an Exit.
        self.reload()
        self.assert_table_has("Ada")

        # And when the program ends: Exit, then a visit anew.
        self.page.key("F4", virtual=0x73)
        self.wait_modal("leave")
        self.page.key("Enter", virtual=VK_RETURN)
        self.page.wait_for("DravikPage.closed && !document.getElementById('closed').hidden")
        self.wait_saved()
        self.assertIn(b"REGEDIT4", self.kept_file("/dravik/registry.reg"))
        self.show(self.page, ratio=1)
        self.assert_table_has("Ada")

    def test_1b_a_name_in_any_script_is_kept_and_shown_again_exactly(self):
        name = "\u674e\u5c0f\u9f8d"
        self.play_first_game()  # 242 at Slow again: above Ada, in the first row
        self.page.wait_for("document.activeElement instanceof HTMLInputElement")
        self.page.send("Input.insertText", {"text": name})  # as an input method commits it
        self.page.key("Enter", virtual=VK_RETURN)
        self.wait_modal(name)
        self.page.key("Escape", virtual=VK_ESCAPE)
        self.wait_no_modal()
        self.wait_saved()
        last = self.kept_file("/dravik/replays/last.dvr")
        self.assertEqual(last[8], 2)  # the format's version that keeps the exact name
        self.assertIn(name.encode(), last)
        self.reload()
        self.assert_table_has(name)
        settings = self.kept_file("/dravik/registry.reg")
        # The record keeps its closest form, the exact name stands beside it.
        self.assertIn(b'"FirstGame"=hex:3f,3f,3f,00,', settings)
        self.assertIn(b'"FirstGameName"=hex:e6,9d,8e,e5,b0,8f,e9,be,8d', settings)

    def test_2_a_shared_game_says_match_and_a_forged_one_mismatch(self):
        last = type(self).last_game
        _, score, _ = recording_fields(last)
        cases = [("the real game", last, f"Recorded score {score}, replayed score {score}: match"),
                 ("a forged score", forged(last, score + 500),
                  f"Recorded score {score + 500}, replayed score {score}: mismatch")]
        for name, data, verdict in cases:
            with self.subTest(name):
                link = self.page.evaluate(
                    f"DravikPage.shareLink(new Uint8Array({list(data)}))")
                self.assertLess(len(link), 4 * 1024 + 200)
                self.show(self.page, ratio=1, link=link[link.index("#"):])
                self.page.wait_for("!document.getElementById('verdict').hidden", timeout=60)
                self.assertEqual(self.page.evaluate(
                    "document.getElementById('verdict').textContent"), verdict)
        # The verdict is of the linked game: the next game takes it away.
        self.page.key("F2", virtual=VK_F2)
        self.wait_modal("New game?")
        self.page.key("Enter", virtual=VK_RETURN)
        self.page.wait_for("document.getElementById('verdict').hidden")

    def test_3_a_hostile_link_says_so_and_the_page_plays_on(self):
        one_more = "#watch=" + self.page.evaluate(
            f"DravikPage.toBase64Url(new Uint8Array({list(type(self).last_game + b'x')}))")
        for name, link, said in [("bad base64", "#watch=%%%not-base64", "damaged"),
                                 ("truncated", "#watch=RFJBVklLUkMBAAEA", "truncated"),
                                 ("a byte too many", one_more, "1 byte after the end"),
                                 ("huge", "#watch=" + "A" * 1300000, "too long")]:
            with self.subTest(name):
                self.show(self.page, ratio=1, link=link)
                self.page.wait_for("DravikPage.modals.length > 0", timeout=20)
                self.assertIn(said, self.modal_text())
                # The link has left the address: a reload brings the page alone.
                self.assertEqual(self.page.evaluate("location.hash"), "")
                self.page.key("Enter", virtual=VK_RETURN)
                self.wait_no_modal()
                self.page.key("F2", virtual=VK_F2)
                self.wait_modal("New game?")
                self.page.key("Escape", virtual=VK_ESCAPE)
                self.wait_no_modal()
        self.reload()
        time.sleep(0.5)
        self.assertEqual(self.page.evaluate("DravikPage.modals.length"), 0)

    def test_3b_without_storage_it_plays_20_ticks_a_second_says_so_once_and_pauses(self):
        page = self.browser.new_page()
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source":
                  "Object.defineProperty(window, 'indexedDB', { value: undefined });"})
        self.show(page, ratio=1)
        page.wait_for("document.getElementById('notices').textContent.includes('will not be kept')")
        self.assertEqual(page.evaluate("document.getElementById('notices').children.length"), 1)
        # The program's waits that end on a timeout: one for every tick while ticks matter.
        page.evaluate("(() => { const wait = DravikPage.wait; window.timedWaits = 0;"
                      " DravikPage.wait = (ms) => { if (ms >= 0) ++timedWaits;"
                      " return wait(ms); }; })()")
        waits = "window.timedWaits"

        def timed_waits_in_a_second():
            before = page.evaluate(waits)
            time.sleep(1)
            return page.evaluate(waits) - before

        self.assertEqual(timed_waits_in_a_second(), 0, "stopped")
        page.key("F2", virtual=VK_F2)
        page.wait_for("DravikPage.modals.length > 0")
        page.key("Enter", virtual=VK_RETURN)
        page.wait_for("document.getElementById('status').textContent === 'Playing'")
        # 20 ticks a second, a point each: three seconds of play are about 60 points.
        score = "Number(document.getElementById('score').textContent.replace(/\\D/g, ''))"
        before = page.evaluate(score)
        time.sleep(3)
        self.assertAlmostEqual(page.evaluate(score) - before, 60, delta=8)
        # A tick puts on the canvas only the rectangle around what moved, and the new score
        # has the browser compute no style: the pane's font and colour are read beforehand.
        page.evaluate("(() => { window.puts = []; window.styleReads = 0;"
                      " const context = DravikPage.stage.context;"
                      " const put = context.putImageData.bind(context);"
                      " context.putImageData = (...all) => { puts.push(all.slice(3));"
                      " return put(...all); };"
                      " const computed = window.getComputedStyle;"
                      " window.getComputedStyle = (...all) => { ++styleReads;"
                      " return computed(...all); }; })()")
        time.sleep(1)
        puts = page.evaluate("puts")
        self.assertTrue(puts)
        self.assertTrue(all(0 < width < 320 and 0 < height < 320 for _, _, width, height in puts),
                        puts)
        self.assertEqual(page.evaluate("styleReads"), 0)
        # A lost focus pauses the game, as in the window.
        page.evaluate("window.dispatchEvent(new Event('blur'))")
        page.wait_for("document.getElementById('status').textContent === 'Game Paused'")
        self.assertEqual(timed_waits_in_a_second(), 0, "paused")
        page.evaluate("window.dispatchEvent(new Event('focus'))")
        page.key("p", virtual=ord("P"), text="p")
        page.wait_for("document.getElementById('status').textContent === 'Playing'")
        # At least one a tick (a timeout that ends a little early waits once more).
        self.assertGreaterEqual(timed_waits_in_a_second(), 15, "playing again")
        self.browser.send("Target.closeTarget", {"targetId": page.target})

    def test_4_zoom_gives_exact_square_blocks(self):
        for ratio in (1, 1.5):
            with self.subTest(ratio=ratio):
                page = self.browser.new_page()
                self.show(page, ratio=ratio)
                zoom = page.evaluate("DravikPage.stage.zoom")
                box = page.evaluate("(() => { const r = document.getElementById('field')"
                                    ".getBoundingClientRect(); return [r.left, r.top, r.width]; "
                                    "})()")
                self.assertEqual(round(box[2] * ratio), 320 * zoom)
                _, _, rows = read_png_bytes(page.screenshot())
                # The browser puts the canvas on whole device pixels, within one of where the
                # layout says; at the right one every game pixel is a zoom x zoom square.
                origins = [(int(box[0] * ratio) + dx, int(box[1] * ratio) + dy)
                           for dx in (0, 1, -1, 2) for dy in (0, 1, -1, 2)]
                fewest = 320 * 320
                for origin in origins:
                    fewest = min(fewest, uneven_blocks(rows, origin, zoom, give_up=fewest))
                self.assertEqual(fewest, 0, f"zoom {zoom} at ratio {ratio}")
                self.browser.send("Target.closeTarget", {"targetId": page.target})

    def test_5_a_dialog_works_with_the_keyboard_alone(self):
        self.show(self.page, ratio=1)
        self.page.key("Alt", virtual=0x12)
        self.page.wait_for("document.activeElement.getAttribute('role') === 'menuitem'")
        self.page.key("h", virtual=ord("H"), text="h")
        self.page.key("a", virtual=ord("A"), text="a")
        self.wait_modal("About")
        dialog = "DravikPage.modals.at(-1).box"
        # A page has no command line: About says how the page watches a game.
        self.assertNotIn("--", self.modal_text())
        self.assertIn("below the game", self.modal_text())
        self.assertEqual(self.page.evaluate(f"{dialog}.getAttribute('role')"), "dialog")
        self.assertEqual(self.page.evaluate(f"{dialog}.getAttribute('aria-modal')"), "true")
        self.page.wait_for(f"{dialog}.contains(document.activeElement)")
        first = self.page.evaluate("document.activeElement.id")
        self.page.key("Tab", virtual=VK_TAB)
        self.assertTrue(self.page.evaluate(f"{dialog}.contains(document.activeElement)"))
        self.page.key("Tab", virtual=VK_TAB, modifiers=8)
        self.assertEqual(self.page.evaluate("document.activeElement.id"), first)
        self.page.key("Enter", virtual=VK_RETURN)
        self.wait_no_modal()
        self.assertIn(self.status(), ("Stopped", "Status"))

    def test_6_after_the_first_visit_the_page_plays_offline(self):
        page = self.browser.new_page()
        self.show(page, ratio=1)
        page.wait_for("navigator.serviceWorker.ready.then(() => true)", timeout=30)
        page.wait_for("caches.keys().then((names) => caches.open(names[0])).then((c) => c.keys())"
                      ".then((kept) => kept.length >= 14)", timeout=30)
        page.send("Network.enable")
        page.send("Network.emulateNetworkConditions", {"offline": True, "latency": 0,
                                                       "downloadThroughput": -1,
                                                       "uploadThroughput": -1})
        self.show(page, ratio=1)
        self.assertEqual(page.evaluate("document.getElementById('score').textContent"), "Score")
        page.key("F2", virtual=VK_F2)
        page.wait_for("DravikPage.modals.length > 0")
        self.browser.send("Target.closeTarget", {"targetId": page.target})

    def test_7_full_screen_shows_the_window_and_every_box(self):
        page = self.browser.new_page()
        # A 1280 x 720 screen: at zoom 2 the playfield leaves 80 pixels for the menu bar and
        # the panes, at zoom 3 it does not fit.
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 1280, "height": 720, "deviceScaleFactor": 1, "mobile": False,
                   "screenWidth": 1280, "screenHeight": 720})
        page.navigate(self.site.url)
        self.wait_started(page)
        page.evaluate_as_gesture("document.getElementById('fullscreen').click()")
        page.wait_for("document.fullscreenElement !== null && DravikPage.stage.zoom > 1")
        layout = page.evaluate(
            "(() => { const box = (id) => document.getElementById(id).getBoundingClientRect();"
            " const [bar, field, status] = [box('menubar'), box('field'), box('status')];"
            " return { width: innerWidth, height: innerHeight, zoom: DravikPage.stage.zoom,"
            " bar: [bar.top, bar.width, bar.height], field: [field.left, field.right],"
            " rest: bar.height + box('panel').height, bottom: status.bottom,"
            " focused: document.activeElement.id }; })()")
        with self.subTest("everything fits, at the largest zoom that does"):
            self.assertLessEqual(layout["bottom"], layout["height"])
            self.assertGreaterEqual(layout["field"][0], 0)
            self.assertLessEqual(layout["field"][1], layout["width"])
            self.assertGreater(320 * (layout["zoom"] + 1) + layout["rest"], layout["height"])
        with self.subTest("the menu bar across the top, dark letters on its light face"):
            top, width, height = layout["bar"]
            self.assertEqual((top, width), (0, layout["width"]))
            _, _, rows = read_png_bytes(page.screenshot())
            shades = [sum(rows[y][x][:3]) for y in range(int(height)) for x in range(300)]
            self.assertGreater(sum(shade > 500 for shade in shades), len(shades) // 2)
            self.assertGreater(sum(shade < 200 for shade in shades), 20)
        with self.subTest("the game has the keyboard"):
            self.assertEqual(layout["focused"], "field")

        shown_and_focused = (
            "(() => { const box = DravikPage.modals.at(-1).box, at = box.getBoundingClientRect();"
            " const seen = document.elementFromPoint(at.left + at.width / 2, at.top + 8);"
            " return box.contains(seen) && box.contains(document.activeElement)"
            " && at.left >= 0 && at.top >= 0 && at.right <= innerWidth"
            " && at.bottom <= innerHeight; })()")
        for name, key, virtual, text, answer in [
                ("a question", "F2", VK_F2, "New game?", "Enter"),
                ("a dialog", "F1", VK_F1, "About", "Escape")]:
            with self.subTest(name):
                page.key(key, virtual=virtual)
                page.wait_for(f"DravikPage.modals.length > 0 && DravikPage.modals.at(-1).box"
                              f".textContent.includes({text!r})")
                page.wait_for(shown_and_focused)
                page.key(answer, virtual=VK_RETURN if answer == "Enter" else VK_ESCAPE)
                page.wait_for("DravikPage.modals.length === 0")
        self.assertEqual(page.evaluate("document.getElementById('status').textContent"),
                         "Playing")
        with self.subTest("the name entry after a crash takes what is typed"):
            page.wait_for("DravikPage.modals.length > 0 && DravikPage.modals.at(-1).box"
                          ".textContent.includes('High Score!')", timeout=60)
            page.wait_for(shown_and_focused)
            page.type_text("Fay")
            page.key("Enter", virtual=VK_RETURN)
            page.wait_for("DravikPage.modals.length > 0 && DravikPage.modals.at(-1).box"
                          ".textContent.includes('Fay')")
            page.wait_for(shown_and_focused)
            page.key("Escape", virtual=VK_ESCAPE)
            page.wait_for("DravikPage.modals.length === 0")
        with self.subTest("a box open when full screen ends stays in view, with the keyboard"):
            page.key("F2", virtual=VK_F2)
            page.wait_for("DravikPage.modals.length > 0")
            page.evaluate("document.exitFullscreen()")
            page.wait_for("document.fullscreenElement === null")
            page.wait_for(shown_and_focused)
            page.key("Escape", virtual=VK_ESCAPE)
            page.wait_for("DravikPage.modals.length === 0")
        self.browser.send("Target.closeTarget", {"targetId": page.target})

    def test_8_a_dialog_keeps_the_keyboard(self):
        self.show(self.page, ratio=1)
        in_top_box = "DravikPage.modals.at(-1).box.contains(document.activeElement)"
        self.page.key("F1", virtual=VK_F1)
        self.wait_modal("About")
        self.page.wait_for(in_top_box)
        for name, part, key in [("its title, then Tab", ".title", "Tab"),
                                ("a text, then Enter", ".text", "Enter")]:
            with self.subTest(name):
                click_on(self.page, f"DravikPage.modals.at(-1).box.querySelector({part!r})")
                self.assertTrue(self.page.evaluate(in_top_box))
                if key == "Tab":
                    self.page.key("Tab", virtual=VK_TAB)
                    self.assertTrue(self.page.evaluate(in_top_box))
                else:
                    self.page.key("Enter", virtual=VK_RETURN)
                    self.wait_no_modal()

        with self.subTest("a box opened the moment a dialog is"):
            # The picture is clicked as soon as How to Play is on the page.
            self.page.evaluate(
                "new MutationObserver((changes, watch) => {"
                " const picture = document.querySelector('.backdrop button.picture');"
                " if (picture) { watch.disconnect(); picture.click(); }"
                "}).observe(document.body, { childList: true, subtree: true })")
            self.page.key("?", virtual=0xBF, text="?")
            self.wait_modal("The Key")
            time.sleep(0.3)
            self.assertTrue(self.page.evaluate(in_top_box))
            self.page.key("Enter", virtual=VK_RETURN)
            self.page.wait_for("DravikPage.modals.length === 1")
            self.page.wait_for(in_top_box)
            self.page.key("Escape", virtual=VK_ESCAPE)
            self.wait_no_modal()

    def test_9_clear_high_scores_pauses_a_running_game(self):
        page = self.browser.new_page()
        page.send("Emulation.setFocusEmulationEnabled", {"enabled": True})
        self.show(page, ratio=1)
        status = "document.getElementById('status').textContent"
        score = "document.getElementById('score').textContent"
        page.key("F2", virtual=VK_F2)
        page.wait_for("DravikPage.modals.length > 0")
        page.key("Enter", virtual=VK_RETURN)
        page.wait_for(f"{status} === 'Playing'")
        page.evaluate("document.querySelector('[data-command=\"112\"]').run()")
        page.wait_for("DravikPage.modals.length > 0 && DravikPage.modals.at(-1).box"
                      ".textContent.includes('clear')")
        page.wait_for(f"{status} === 'Game Paused'")
        before = page.evaluate(score)
        time.sleep(0.5)
        self.assertEqual(page.evaluate(score), before)
        page.key("Escape", virtual=VK_ESCAPE)
        page.wait_for("DravikPage.modals.length === 0")
        self.assertEqual(page.evaluate(status), "Game Paused")
        # The window has the keyboard again: a later loss of the focus pauses the game too.
        page.key("p", virtual=ord("P"), text="p")
        page.wait_for(f"{status} === 'Playing'")
        page.evaluate("window.dispatchEvent(new Event('blur'))")
        page.wait_for(f"{status} === 'Game Paused'")
        self.browser.send("Target.closeTarget", {"targetId": page.target})

    def test_9b_the_zoom_follows_every_change_of_the_pixel_ratio(self):
        page = self.browser.new_page()
        self.show(page, ratio=1)
        for ratio in (2, 1.5, 3):
            with self.subTest(ratio=ratio):
                page.send("Emulation.setDeviceMetricsOverride",
                          {"width": 800, "height": 900, "deviceScaleFactor": ratio,
                           "mobile": False})
                # The browser tells the page of the new ratio as it draws a frame.
                page.screenshot()
                # Shown at the largest zoom that fits, in device pixels.
                page.wait_for(f"Math.round(document.getElementById('field').getBoundingClientRect()"
                              f".width * {ratio}) === 320 * DravikPage.stage.zoom"
                              f" && DravikPage.stage.zoom === Math.floor(750 * {ratio} / 320)")
        self.browser.send("Target.closeTarget", {"targetId": page.target})

    def test_9c_after_a_button_below_the_game_its_keys_reach_it(self):
        self.show(self.page, ratio=1)
        for button in ("Share this game", "Download"):
            with self.subTest(button):
                click_on(self.page, f"Array.from(document.querySelectorAll('#games button'))"
                                    f".find((b) => b.textContent === {button!r})")
                self.page.key("F2", virtual=VK_F2)
                self.wait_modal("New game?")
                self.page.key("Escape", virtual=VK_ESCAPE)
                self.wait_no_modal()

    def test_9d_every_menu_item_is_read_as_its_text(self):
        self.show(self.page, ratio=1)
        page = self.page
        page.send("Accessibility.enable")
        # The caption and the shortcut at its right, as they read.
        shown = ("Array.from(document.querySelectorAll('#menubar .popup:not([hidden]) button'))"
                 ".map((item) => { const hint = item.querySelector('.shortcut')?.textContent"
                 " ?? ''; const words = item.textContent.slice(0, item.textContent.length"
                 " - hint.length); return [words.trim(), hint.trim()].filter(Boolean)"
                 ".join(' '); })")
        titles = page.evaluate("document.querySelectorAll('#menubar .menu > button').length")
        for index in range(titles):
            page.evaluate(f"document.querySelectorAll('#menubar .menu > button')[{index}]"
                          f".dispatchEvent(new MouseEvent('mousedown', {{ bubbles: true }}))")
            expected = page.evaluate(shown)
            nodes = page.send("Accessibility.getFullAXTree")["nodes"]
            names = [node.get("name", {}).get("value") for node in nodes
                     if node.get("role", {}).get("value", "").startswith("menuitem")
                     and not node.get("ignored")]
            for text in expected:
                with self.subTest(text):
                    self.assertIn(text, names)
        page.key("Escape", virtual=VK_ESCAPE)
        page.key("Escape", virtual=VK_ESCAPE)
        headings = [(node.get("name", {}).get("value"), property["value"]["value"])
                    for node in page.send("Accessibility.getFullAXTree")["nodes"]
                    if node.get("role", {}).get("value") == "heading"
                    for property in node.get("properties", []) if property["name"] == "level"]
        self.assertIn(("DRAVIK", 1), headings)
        # With About open, a name is given only to what may carry one.
        page.key("F1", virtual=VK_F1)
        self.wait_modal("About")
        labelled = page.send("Runtime.evaluate", {"expression":
                             "Array.from(document.querySelectorAll('[aria-label]'))"})
        elements = page.send("Runtime.getProperties",
                             {"objectId": labelled["result"]["objectId"], "ownProperties": True})
        for element in elements["result"]:
            if not element["name"].isdigit():
                continue
            node = page.send("Accessibility.getPartialAXTree",
                             {"objectId": element["value"]["objectId"],
                              "fetchRelatives": False})["nodes"][0]
            if node.get("ignored"):
                continue  # not shown now, so not read either
            with self.subTest(node.get("name", {}).get("value")):
                self.assertNotIn(node.get("role", {}).get("value"),
                                 ("generic", "none", "presentation"))
        page.key("Escape", virtual=VK_ESCAPE)
        self.wait_no_modal()

    def test_9e_the_page_plays_under_its_content_security_policy(self):
        page = self.browser.new_page()
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source":
                  "window.refused = []; document.addEventListener('securitypolicyviolation',"
                  " (event) => refused.push(event.violatedDirective + ' ' + event.blockedURI));"})
        self.show(page, ratio=1)
        page.key("F2", virtual=VK_F2)
        page.wait_for("DravikPage.modals.length > 0")
        page.key("Enter", virtual=VK_RETURN)
        page.wait_for("DravikPage.lastFrame !== null")
        page.key("?", virtual=0xBF, text="?")
        page.wait_for("document.querySelector('.backdrop button.picture canvas') !== null")
        page.key("Escape", virtual=VK_ESCAPE)
        page.wait_for("DravikPage.modals.length === 0")
        self.assertEqual(page.evaluate("refused"), [])
        # The policy holds: a script written into the page is not run.
        page.evaluate("(() => { const s = document.createElement('script');"
                      " s.textContent = 'window.injected = true'; document.head.append(s); })()")
        page.wait_for("refused.length > 0")
        self.assertIsNone(page.evaluate("window.injected"))
        self.browser.send("Target.closeTarget", {"targetId": page.target})


    def test_9f_in_play_the_score_is_read_by_its_text_and_changes_no_attribute(self):
        page = self.browser.new_page()
        self.show(page, ratio=1)
        page.key("F2", virtual=VK_F2)
        page.wait_for("DravikPage.modals.length > 0")
        page.key("Enter", virtual=VK_RETURN)
        page.wait_for("document.getElementById('status').textContent === 'Playing'")
        # An attribute changed every tick has the browser look at the page's style again.
        page.evaluate("(() => { window.changedAttributes = [];"
                      " new MutationObserver((changes) => changedAttributes.push("
                      "...changes.map((change) => change.attributeName)))"
                      ".observe(document.getElementById('score'),"
                      " { attributes: true, subtree: true }); })()")
        score = "document.getElementById('score').textContent"
        before = page.evaluate(score)
        time.sleep(1)
        shown = page.evaluate(score)
        self.assertNotEqual(shown, before)
        self.assertEqual(page.evaluate("changedAttributes"), [])
        page.send("Accessibility.enable")
        canvas = page.send("Runtime.evaluate",
                           {"expression": "document.querySelector('#score canvas')"})
        node = page.send("Accessibility.getPartialAXTree",
                         {"objectId": canvas["result"]["objectId"],
                          "fetchRelatives": False})["nodes"][0]
        self.assertEqual(node["role"]["value"], "image")
        self.assertRegex(node["name"]["value"], r"^Score: \d+$")
        self.browser.send("Target.closeTarget", {"targetId": page.target})

    def test_9g_in_play_the_ticks_run_while_the_programs_loop_waits(self):
        page = self.browser.new_page()
        self.show(page, ratio=1)
        page.key("F2", virtual=VK_F2)
        page.wait_for("DravikPage.modals.length > 0")
        page.key("Enter", virtual=VK_RETURN)
        page.wait_for("document.getElementById('status').textContent === 'Playing'")
        # Each turn of the program's loop looks for the page's events first.
        page.evaluate("(() => { const take = DravikPage.takeEvent; window.turns = 0;"
                      " DravikPage.takeEvent = (out) => { ++turns; return take(out); }; })()")
        score = "Number(document.getElementById('score').textContent.replace(/\\D/g, ''))"
        before = page.evaluate(score)
        time.sleep(2)
        self.assertAlmostEqual(page.evaluate(score) - before, 40, delta=8)
        self.assertLessEqual(page.evaluate("turns"), 2)
        # An event resumes the loop, which takes it at once: P pauses the game.
        page.key("p", virtual=ord("P"), text="p")
        page.wait_for("document.getElementById('status').textContent === 'Game Paused'")
        self.assertGreater(page.evaluate("turns"), 0)
        self.browser.send("Target.closeTarget", {"targetId": page.target})

    def test_9h_the_playfield_is_shown_before_the_panes_are_made_and_as_it_stays(self):
        page = self.browser.new_page()
        # The first frame the program puts, and what the panes said then.
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": """
          Object.defineProperty(window, 'DravikPage', { configurable: true, get() {},
            set(glue) {
              const present = glue.present;
              glue.present = (...all) => {
                const result = present(...all);
                if (!window.firstPut) {
                  const canvas = document.getElementById('field');
                  window.firstPut = { score: document.getElementById('score').textContent,
                                      size: all.slice(5),
                                      pixels: Array.from(canvas.getContext('2d')
                                        .getImageData(0, 0, 320, 320).data) };
                }
                return result;
              };
              Object.defineProperty(window, 'DravikPage',
                                    { value: glue, writable: true, configurable: true });
            } });"""})
        self.show(page, ratio=1)
        first = page.evaluate("window.firstPut")
        self.assertEqual(first["score"], "")
        self.assertEqual(first["size"], [320, 320])
        shown = page.evaluate("Array.from(document.getElementById('field').getContext('2d')"
                              ".getImageData(0, 0, 320, 320).data)")
        self.assertEqual(first["pixels"], shown)
        self.browser.send("Target.closeTarget", {"targetId": page.target})

def click_on(page, element):
    """A click with the mouse in the middle of the element that the expression gives."""
    at = page.evaluate(f"(() => {{ const r = ({element}).getBoundingClientRect();"
                       f" return [r.left + r.width / 2, r.top + r.height / 2]; }})()")
    page.click(*at)


def uneven_blocks(rows, origin, zoom, give_up):
    """How many game pixels are not one square of one colour; counting stops at give_up."""
    left, top = origin
    uneven = 0
    for y in range(top, top + 320 * zoom, zoom):
        for x in range(left, left + 320 * zoom, zoom):
            first = rows[y][x]
            if any(rows[y + dy][x + dx] != first for dy in range(zoom) for dx in range(zoom)):
                uneven += 1
                if uneven >= give_up:
                    return uneven
    return uneven


def read_png_bytes(data):
    path = pathlib.Path(PageTest.site_tmp) / "shot.png"
    path.write_bytes(data)
    return read_png(path)


if __name__ == "__main__":
    import tempfile
    SITE = pathlib.Path(sys.argv[1]).resolve()
    PageTest.site_tmp = tempfile.mkdtemp(prefix="dravik-shots-")
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])
