#!/usr/bin/env python3
"""What the page keeps, in headless Chromium over the DevTools protocol.

    keeping_test.py SITE_FOLDER

  - a new release reaches a returning player on a host that lets files be cached, at the
    next start of the page, and the origin's other caches stay;
  - names entered in two tabs are both in the table after the browser is killed, and each
    tab shows what the other entered;
  - recordings pushed out of the table, or cleared with it, leave storage and "Your games";
  - a tab that holds the storage lock for ever keeps no other tab from starting, which says
    so once, plays on, and keeps its entry (merged with the other's) once the lock is free;
  - with the quota below what the origin uses, the game plays on from memory and says so;
    that and another reason of the browser are said in the language shown;
  - with site data blocked, "Your games" lists the game just played;
  - Watch a recording reads the file: a large one or one that is no recording is refused,
    named as a file, and a recording is watched without a link.
"""
import functools
import http.server
import json
import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import zlib

HERE = pathlib.Path(__file__).resolve().parent
SOURCE = HERE.parents[1]
sys.path.insert(0, str(HERE))
import cdp  # noqa: E402
from browser_test import QuietHandler  # noqa: E402

SITE = None


class CachingHandler(QuietHandler):
    """A host that lets every file be cached for a day, as many do."""

    def end_headers(self):
        self.send_header("Cache-Control", "max-age=86400")
        super().end_headers()


class Host:
    def __init__(self, folder, handler=QuietHandler):
        served = functools.partial(handler, directory=str(folder))
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), served)
        self.url = f"http://127.0.0.1:{self.server.server_address[1]}/index.html"
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def started(page):
    page.wait_for("typeof DravikPage === 'object' && document.getElementById('status')"
                  ".textContent.length > 0 && typeof FS === 'object'")


def visit(page, url):
    page.navigate("about:blank")
    page.wait_for("document.readyState === 'complete' && location.href === 'about:blank'")
    page.navigate(url)
    started(page)


def notices(page):
    return page.evaluate("document.getElementById('notices').textContent")


VK_F2, VK_F4, VK_RETURN, VK_ESCAPE = 0x71, 0x73, 0x0D, 0x1B
HIGH_SCORES = "document.querySelector('[data-command=\"109\"]').run()"


def wait_modal(page, contains, timeout=40):
    page.wait_for(f"DravikPage.modals.length > 0 && DravikPage.modals.at(-1).box"
                  f".textContent.includes({contains!r})", timeout=timeout)


def wait_no_modal(page):
    page.wait_for("DravikPage.modals.length === 0")


def modal_text(page):
    return page.evaluate("DravikPage.modals.length ? DravikPage.modals.at(-1).box.textContent"
                         " : ''")


def play_and_enter(page, name):
    """The first idle game at Slow, to its crash; the name typed in; the table shown."""
    page.key("F2", virtual=VK_F2)
    wait_modal(page, "New game?")
    page.wait_for("DravikPage.modals.at(-1).box.contains(document.activeElement)")
    page.key("Enter", virtual=VK_RETURN)
    wait_no_modal(page)
    wait_modal(page, "High Score", timeout=60)
    page.wait_for("document.activeElement instanceof HTMLInputElement")
    page.type_text(name)
    page.key("Enter", virtual=VK_RETURN)
    wait_modal(page, name)


def close_modal(page):
    """Escape, once the box has the keyboard."""
    page.wait_for("DravikPage.modals.at(-1).box.contains(document.activeElement)")
    page.key("Escape", virtual=VK_ESCAPE)
    wait_no_modal(page)


def table_text(page):
    page.evaluate(HIGH_SCORES)
    wait_modal(page, "High Scores")
    text = modal_text(page)
    close_modal(page)
    return text


def listed_games(page):
    return page.evaluate("Array.from(document.querySelectorAll('#games li span'),"
                         " (item) => item.textContent)")


def stored_paths(page):
    """The paths kept in the browser's database, as a fresh tab would read them."""
    return page.evaluate(
        "new Promise((resolve) => { const open = indexedDB.open('/dravik');"
        " open.onsuccess = () => { const request = open.result.transaction('FILE_DATA')"
        ".objectStore('FILE_DATA').getAllKeys(); request.onsuccess = () => {"
        " open.result.close(); resolve(request.result); }; }; })")


def stored_file(page, path):
    return bytes(page.evaluate(
        "new Promise((resolve) => { const open = indexedDB.open('/dravik');"
        " open.onsuccess = () => { const request = open.result.transaction('FILE_DATA')"
        f".objectStore('FILE_DATA').get({path!r}); request.onsuccess = () => {{"
        " open.result.close(); resolve(Array.from(request.result.contents)); }; }; })"))


def recording(score, name, end=1, ticks=0):
    """A recording's bytes, with a checksum that fits."""
    body = bytearray(80 + (ticks + 1) // 2)
    body[0:8] = b"DRAVIKRC"
    struct.pack_into("<HBB", body, 8, 1, end, 0)
    struct.pack_into("<QiiiIq", body, 12, 1, 3, 0, score, ticks, 1767225600)
    body[44:49] = b"1.0.0"
    body[60:60 + len(name)] = name
    return bytes(body) + struct.pack("<I", zlib.crc32(body) & 0xFFFFFFFF)


def entry(name, score, level=1):
    return name.ljust(20, b"\0") + struct.pack("<ii", score, level)


def settings_file(entries):
    lines = ["REGEDIT4", "", r"[HKEY_LOCAL_MACHINE\Software\Tamberlyn\DRAVIK2]"]
    for value, data in zip(["FirstGame", "SecondGame", "ThirdGame", "FourthGame", "FifthGame"],
                           entries):
        lines.append(f'"{value}"=hex:' + ",".join(f"{b:02x}" for b in data))
    return ("\r\n".join(lines) + "\r\n").encode()


def keep_files(page, files):
    """Files put in the browser's database as an earlier visit left them there: its paths,
    each with its time, mode and bytes, and the folders above them."""
    page.evaluate(
        "new Promise((resolve) => { const open = indexedDB.open('/dravik');"
        " open.onsuccess = () => { const db = open.result;"
        " const store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');"
        " const now = new Date();"
        " store.put({ timestamp: now, mode: 0o40777 }, '/dravik/replays');"
        f" for (const [path, bytes] of {json.dumps([[p, list(b)] for p, b in files])})"
        " store.put({ timestamp: now, mode: 0o100666, contents: new Uint8Array(bytes) }, path);"
        " store.transaction.oncomplete = () => { db.close(); resolve(true); }; }; })")


class ReleaseTest(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="dravik-site-"))
        shutil.copytree(SITE, self.folder, dirs_exist_ok=True)
        self.host = Host(self.folder, CachingHandler)
        self.browser = cdp.Browser()

    def tearDown(self):
        self.browser.close()
        self.host.close()
        shutil.rmtree(self.folder, ignore_errors=True)

    def release_with_a_changed_page(self):
        """The same build with one file changed, its worker named again as the build does."""
        with open(self.folder / "page.js", "a") as page_js:
            page_js.write("\nwindow.siteEdition = 2;\n")
        subprocess.run(["cmake", f"-DSITE={self.folder}",
                        f"-DWORKER={SOURCE / 'platform/web/site/sw.js'}",
                        "-P", str(SOURCE / "platform/web/worker_cache_name.cmake")], check=True)

    def test_a_new_release_takes_over_at_the_next_start_and_other_caches_stay(self):
        page = self.browser.new_page()
        visit(page, self.host.url)
        page.wait_for("navigator.serviceWorker.ready.then(() => true)", timeout=30)
        first = page.wait_for("caches.keys().then((names) => names.find("
                              "(name) => name.startsWith('dravik-')))", timeout=30)
        page.evaluate("caches.open('another-app').then((cache) => cache.put('/other',"
                      " new Response('kept'))).then(() => true)")
        # The second visit is the first under the worker; the browser's own cache holds
        # every file of the first release now.
        visit(page, self.host.url)
        page.wait_for("navigator.serviceWorker.controller !== null")

        self.release_with_a_changed_page()
        visit(page, self.host.url)
        page.wait_for("document.getElementById('notices').textContent.includes('new version')",
                      timeout=60)
        self.assertIsNone(page.evaluate("window.siteEdition ?? null"),
                          "the release waits for the next start")

        visit(page, self.host.url)
        page.wait_for("window.siteEdition === 2", timeout=60)
        started(page)
        names = page.evaluate("caches.keys()")
        self.assertIn("another-app", names)
        self.assertNotIn(first, names)
        self.assertEqual(page.evaluate("caches.open('another-app').then((c) => c.match('/other'))"
                                       ".then((r) => r.text())"), "kept")


class KeptGamesTest(unittest.TestCase):
    """Each case in a browser of its own, on the site as built."""

    def setUp(self):
        self.host = Host(SITE)
        self.profile = tempfile.mkdtemp(prefix="dravik-profile-")
        self.browser = None

    def tearDown(self):
        if self.browser:
            self.browser.close()
        self.host.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def start_browser(self):
        self.browser = cdp.Browser(profile=self.profile)
        return self.browser

    def open_tab(self):
        page = self.browser.new_page()
        visit(page, self.host.url)
        return page

    def test_names_of_two_tabs_survive_a_killed_browser(self):
        self.start_browser()
        first = self.open_tab()
        second = self.open_tab()
        first.send("Page.bringToFront")
        play_and_enter(first, "Ada")
        close_modal(first)
        # The tab that was open all along shows the new table, and keeps it.
        second.send("Page.bringToFront")
        self.assertIn("Ada", table_text(second))
        play_and_enter(second, "Ben")
        time.sleep(0.5)
        self.browser.kill()

        self.start_browser()
        page = self.open_tab()
        table = table_text(page)
        self.assertIn("Ada", table)
        self.assertIn("Ben", table)
        self.assertEqual(sorted(listed_games(page)),
                         ["A table entry, score 242", "A table entry, score 242",
                          "The last game"])

    def test_a_tab_shown_and_left_removes_nothing_another_tab_kept(self):
        self.start_browser()
        first = self.open_tab()
        second = self.open_tab()
        first.send("Page.bringToFront")
        play_and_enter(first, "Ada")
        close_modal(first)
        # Shown, then hidden again, the second tab stores what it has.
        second.send("Page.bringToFront")
        second.wait_for("document.visibilityState === 'visible'")
        first.send("Page.bringToFront")
        second.wait_for("document.visibilityState === 'hidden'")
        time.sleep(1)
        second.wait_for("DravikPage.storage.settled")
        stored = stored_paths(first)
        self.assertIn(b"41,64,61,00", stored_file(first, "/dravik/registry.reg"))
        self.assertIn("/dravik/replays/last.dvr", stored)
        self.assertEqual(len([path for path in stored if "/game-" in path]), 1)

    def test_a_tab_that_keeps_the_lock_for_ever_stops_no_other_and_loses_no_entry(self):
        self.start_browser()
        # A tab of the site stopped in the middle of a change: it holds the storage lock.
        holder = self.browser.new_page()
        holder.navigate(self.host.url.rsplit("/", 1)[0] + "/manifest.webmanifest")
        holder.wait_for("document.readyState === 'complete'")
        holder.evaluate("new Promise((held) => { navigator.locks.request('dravik-settings',"
                        " () => new Promise((done) => { window.letGo = done; held(true); }));"
                        " })")
        page = self.open_tab()  # starts all the same, after a few seconds
        waited = "Another tab of DRAVIK"
        page.wait_for(f"document.getElementById('notices').textContent.includes({waited!r})")
        play_and_enter(page, "Ada")
        close_modal(page)
        self.assertIn("Ada", table_text(page))
        self.assertNotIn("/dravik/registry.reg", stored_paths(page), "stored without the lock")
        # Meanwhile the stopped tab had finished its own change with Ben's entry in it.
        keep_files(page, [("/dravik/registry.reg", settings_file([entry(b"Ben", 500)]))])
        holder.evaluate("letGo()")
        page.wait_for("!DravikPage.storage.waiting")
        deadline = time.monotonic() + 20
        while b"41,64,61,00" not in stored_file(page, "/dravik/registry.reg"):
            self.assertLess(time.monotonic(), deadline, "Ada's entry is stored")
            time.sleep(0.1)
        self.assertEqual(notices(page).count(waited), 1)
        # Both entries are kept, with Ada's recording, as a later visit finds them.
        later = self.open_tab()
        table = table_text(later)
        self.assertIn("Ada", table)
        self.assertIn("Ben", table)
        self.assertIn("A table entry, score 242", listed_games(later))

    def test_recordings_leave_with_their_entries(self):
        self.start_browser()
        page = self.open_tab()
        names = [b"Eve", b"Fay", b"Gus", b"Hal", b"Ivy"]
        kept = [(f"/dravik/replays/game-1767225600-{score}.dvr", recording(score, name))
                for score, name in zip((50, 40, 30, 20, 10), names)]
        table = [entry(name, score) for score, name in zip((50, 40, 30, 20, 10), names)]
        keep_files(page, [("/dravik/registry.reg", settings_file(table))] + kept)
        visit(page, self.host.url)
        self.assertEqual(len(listed_games(page)), 5)

        play_and_enter(page, "Ada")
        close_modal(page)
        page.wait_for("DravikPage.storage.settled")
        pushed_out = kept[-1][0]
        self.assertNotIn(pushed_out, stored_paths(page))
        self.assertNotIn("A table entry, score 10", listed_games(page))
        self.assertIn("A table entry, score 242", listed_games(page))

        page.evaluate("document.querySelector('[data-command=\"112\"]').run()")
        wait_modal(page, "clear the High Scores")
        page.wait_for("DravikPage.modals.at(-1).box.contains(document.activeElement)")
        page.key("Enter", virtual=VK_RETURN)
        wait_no_modal(page)
        page.wait_for("DravikPage.storage.settled && document.querySelectorAll('#games li')"
                      ".length === 1")
        self.assertEqual(listed_games(page), ["The last game"])
        self.assertEqual([path for path in stored_paths(page) if path.endswith(".dvr")],
                         ["/dravik/replays/last.dvr"])

    def test_a_full_quota_plays_on_from_memory_and_says_so_once(self):
        self.start_browser()
        page = self.browser.new_page()
        origin = self.host.url.rsplit("/", 1)[0]
        page.send("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 1})
        visit(page, self.host.url)
        play_and_enter(page, "Ada")
        page.wait_for("document.getElementById('notices').textContent.includes('refused')")
        close_modal(page)
        self.assertIn("Ada", table_text(page))
        self.assertIn("A table entry, score 242", listed_games(page))
        page.key("F2", virtual=VK_F2)
        wait_modal(page, "New game?")
        close_modal(page)
        page.key("F4", virtual=VK_F4)
        wait_modal(page, "leave")
        close_modal(page)
        self.assertEqual(notices(page).count("refused"), 1)

    def notice_after_a_switch(self, page, url, expression):
        """The notice said once the Sound switch, changed, is not kept."""
        visit(page, url)
        page.evaluate("document.querySelector('[data-command=\"110\"]').run()")
        page.wait_for(f"document.getElementById('notices').textContent.includes({expression!r})")
        return notices(page)

    def test_what_keeps_a_change_from_being_kept_is_said_in_the_language(self):
        """A full quota is said as the browser's refusal, in the language shown; another
        reason the browser gives is named in the language's words for it."""
        self.start_browser()
        origin = self.host.url.rsplit("/", 1)[0]
        refused = {"en": "The browser refused to keep more: your results from now on will not"
                         " be kept.",
                   "de": "Der Browser hat weiteres Speichern verweigert: Deine Ergebnisse werden"
                         " ab jetzt nicht mehr gespeichert."}
        for language, says in refused.items():
            with self.subTest(language):
                page = self.browser.new_page()
                page.send("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 1})
                self.assertIn(says, self.notice_after_a_switch(
                    page, f"{self.host.url}?lang={language}", says))
        page.send("Storage.overrideQuotaForOrigin", {"origin": origin})
        # A disk that fails under the browser's database.
        page = self.browser.new_page()
        page.send("Page.enable")
        page.send("Page.addScriptToEvaluateOnNewDocument", {"source": """
          const transaction = IDBDatabase.prototype.transaction;
          IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
            if (mode === 'readwrite') throw new DOMException('The disk failed.', 'UnknownError');
            return transaction.call(this, stores, mode, ...rest);
          };"""})
        says = ("Der Browser hat deine Ergebnisse nicht gespeichert (Ein-/Ausgabefehler): Ab"
                " jetzt werden sie nicht mehr gespeichert.")
        self.assertIn(says, self.notice_after_a_switch(page, f"{self.host.url}?lang=de", says))

    def test_with_site_data_blocked_your_games_lists_the_game_just_played(self):
        default = pathlib.Path(self.profile) / "Default"
        default.mkdir(parents=True)
        (default / "Preferences").write_text(json.dumps(
            {"profile": {"default_content_setting_values": {"cookies": 2}}}))
        self.start_browser()
        page = self.open_tab()
        page.wait_for("document.getElementById('notices').textContent.includes('not be kept')")
        play_and_enter(page, "Ada")
        close_modal(page)
        page.wait_for("document.querySelectorAll('#games li').length === 2")
        self.assertEqual(sorted(listed_games(page)), ["A table entry, score 242", "The last game"])

    def open_file(self, page, path):
        node = page.send("Runtime.evaluate",
                         {"expression": "document.getElementById('open-file')"})["result"]
        page.send("DOM.enable")
        page.send("DOM.setFileInputFiles", {"files": [str(path)], "objectId": node["objectId"]})

    def test_watch_a_recording_reads_the_file_and_names_what_is_wrong_with_it(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="dravik-files-"))
        self.addCleanup(shutil.rmtree, folder, True)
        large = folder / "large.dvr"
        with open(large, "wb") as out:
            out.truncate(20 << 20)
        (folder / "notes.txt").write_text("not a game\n")
        # A name in other scripts keeps every letter in the box.
        (folder / "\u0141ukasz \u674e.txt").write_text("not a game\n")
        (folder / "stopped.dvr").write_bytes(recording(0, b"", end=2))
        self.start_browser()
        page = self.open_tab()
        for name, says in [("large.dvr", "large.dvr: too large: 20971520 bytes"),
                           ("notes.txt", "notes.txt: not a DRAVIK recording"),
                           ("\u0141ukasz \u674e.txt",
                            "\u0141ukasz \u674e.txt: not a DRAVIK recording")]:
            with self.subTest(name):
                self.open_file(page, folder / name)
                wait_modal(page, says)
                self.assertNotIn("link", modal_text(page))
                close_modal(page)
                self.assertTrue(page.evaluate("location.href.endsWith('/index.html')"))
                page.key("F2", virtual=VK_F2)
                wait_modal(page, "New game?")
                close_modal(page)
        self.open_file(page, folder / "stopped.dvr")
        page.wait_for("!document.getElementById('verdict').hidden", timeout=30)
        self.assertEqual(page.evaluate("document.getElementById('verdict').textContent"),
                         "Recorded score 0, replayed score 0: match")
        self.assertEqual(page.evaluate("location.hash"), "")


if __name__ == "__main__":
    SITE = pathlib.Path(sys.argv[1]).resolve()
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])
