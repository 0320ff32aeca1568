#!/usr/bin/env python3
"""The page in every language, in headless Chromium over the DevTools protocol.

    language_test.py SITE_FOLDER [TEST_NAME...]

Checks:
  - fit: in the test language and in every shipped language, every menu (the Language list
    too), every box and every dialog is opened, and every text fits its control by the DOM's
    scroll sizes, no control overlaps another, and each fits a 1280 x 1024 viewport;
  - coverage: in the test language every visible text of the menus, panes, boxes, dialogs and
    the page around the game is a translated one (in the test language's brackets), but for
    numbers, names and the version;
  - the How to Play picture's labels are written in the language shown, and in English the
    picture is the art's own;
  - direction: in Arabic the menu bar reads from the right and the dialogs are mirrored, and
    the playfield shows the same pixels as in English;
  - the manifest the page links is the one of its language, its texts from the same
    catalogue, with the page's language and direction; in English it is the manifest as it is;
  - Watch a Game's rows show a player's name in any script as typed, in every language, and
    a name of Windows-1252 as they always did;
  - a notice or a verdict on the page follows a change of language, and back;
  - choice: the browser's languages choose the language, with fallback to English; ?lang=xx
    shows one for the visit; the Language menu overrides both at once, and is kept across a
    reload; System default gives the browser's language back.
"""
import base64
import gettext
import json
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import cdp  # noqa: E402
from browser_test import Site  # noqa: E402

SITE = None
ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE_MANIFEST = ROOT / "platform/web/site/manifest.webmanifest"
VK_ESCAPE, VK_F2 = 0x1B, 0x71
WIDTH, HEIGHT = 1280, 1024
PSEUDO = "qps"
IDM_NEW, IDM_ABOUT, IDM_EXIT, IDM_HOWTO, IDM_HIGHSCORES = 100, 101, 102, 108, 109
IDM_CLEARSCORES, IDM_REPLAYS = 112, 200
# The program's boxes and dialogs that open from the menu at the main screen.
MODALS = [("About", IDM_ABOUT), ("How to Play", IDM_HOWTO), ("the table", IDM_HIGHSCORES),
          ("Watch a Game", IDM_REPLAYS), ("Clear High Scores", IDM_CLEARSCORES),
          ("New game", IDM_NEW), ("Exit", IDM_EXIT)]

# What does not fit in a root: [what, scrollWidth, clientWidth, scrollHeight, clientHeight].
# Inline runs (no box of their own) and the playfield's canvas are not measured.
UNFIT = """((root) => Array.from(root.querySelectorAll('*')).filter((e) => {
  if (e.closest('[hidden]') || e.getClientRects().length === 0) return false;
  if (getComputedStyle(e).display === 'inline' || e instanceof HTMLCanvasElement) return false;
  if (!Array.from(e.childNodes).some((n) => n.nodeType === 3 && n.textContent.trim())
      && !e.querySelector('.caption')) return false;
  return e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1;
}).map((e) => [e.textContent, e.scrollWidth, e.clientWidth, e.scrollHeight, e.clientHeight]))"""

# The pairs of a dialog's controls that overlap (neither holding the other), by their places
# in the template (where a sentence over several texts is one, it is its first's); and whether
# the box reaches beyond the viewport.
OVERLAPS = """((box) => {
  const controls = Array.from(box.querySelectorAll('.client > .control'))
    .filter((e) => e.getClientRects().length)
    .map((e) => [e.dataset.index, e.getBoundingClientRect()]);
  const holds = (a, b) => a.left <= b.left + 1 && a.top <= b.top + 1 && a.right >= b.right - 1
                          && a.bottom >= b.bottom - 1;
  const found = [];
  controls.forEach(([i, a], n) => controls.forEach(([j, b], m) => {
    if (m <= n || holds(a, b) || holds(b, a)) return;
    if (Math.min(a.right, b.right) - Math.max(a.left, b.left) > 1
        && Math.min(a.bottom, b.bottom) - Math.max(a.top, b.top) > 1) {
      found.push(`${i}-${j}`);
    }
  }));
  return found;
})"""
OUTSIDE = """((box) => { const r = box.getBoundingClientRect();
  return r.left < 0 || r.top < 0 || r.right > innerWidth || r.bottom > innerHeight; })"""

# Every visible text of the page, the open menus and boxes, as its element shows it: a
# label's caption whole (its access letter is an element of its own), a shortcut apart.
VISIBLE_TEXTS = """(() => {
  const texts = [];
  for (const e of document.body.querySelectorAll('*')) {
    if (e.closest('[hidden], script, style') || e.getClientRects().length === 0) continue;
    if (e.closest('.caption') && !e.classList.contains('caption')) continue;
    const own = e.classList.contains('caption') ? e.textContent
      : Array.from(e.childNodes).filter((n) => n.nodeType === 3).map((n) => n.textContent)
          .join('');
    if (own.trim()) texts.push(own.trim());
  }
  return texts;
})()"""


def catalogue(language):
    """The translation po/LANGUAGE.po, compiled as the build compiles it."""
    with tempfile.TemporaryDirectory() as folder:
        compiled = pathlib.Path(folder) / "catalogue.mo"
        subprocess.run(["msgfmt", "--check", "-o", str(compiled),
                        str(ROOT / "po" / f"{language}.po")], check=True)
        with compiled.open("rb") as read:
            return gettext.GNUTranslations(read)


def filled(message, values):
    """A message with its placeholders (%d, %s, %2$d) filled, as the program fills them."""
    order = iter(range(len(values)))
    return re.sub(r"%(?:(\d)\$)?[ds]", lambda found: values[int(found[1]) - 1 if found[1]
                                                              else next(order)], message)


def shipped_languages(page):
    return page.evaluate(
        "DravikPage.language.choices.map((choice) => choice.code).filter(Boolean)")


def start_desktop_browser(test_class):
    """The site served and a browser of its own, with one page in a desktop's metrics."""
    test_class.site = Site(SITE)
    test_class.browser = cdp.Browser()
    test_class.page = test_class.browser.new_page()
    test_class.page.send("Emulation.setDeviceMetricsOverride",
                         {"width": WIDTH, "height": HEIGHT, "deviceScaleFactor": 1,
                          "mobile": False})


class LanguageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        start_desktop_browser(cls)
        cls.user_agent = cls.browser.send("Browser.getVersion")["userAgent"]

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()

    def prefer(self, *languages):
        """The browser's languages, as navigator.languages gives them to the page."""
        self.page.send("Emulation.setUserAgentOverride",
                       {"userAgent": self.user_agent, "acceptLanguage": ",".join(languages)})

    def show(self, query=""):
        self.page.navigate("about:blank")
        self.page.wait_for("location.href === 'about:blank'")
        self.page.navigate(self.site.url + query)
        self.page.wait_for("typeof DravikPage === 'object' && document.getElementById('status')"
                           ".textContent.length > 0 && typeof FS === 'object'")

    def reload(self):
        """A reload once what the page keeps is stored, as a player's later visit finds it."""
        self.page.wait_for("DravikPage.storage.settled")
        self.page.evaluate("window.beforeReload = true")
        self.page.send("Page.reload")
        self.page.wait_for("typeof beforeReload === 'undefined' && typeof DravikPage === "
                           "'object' && document.getElementById('status').textContent.length")

    def language(self):
        return self.page.evaluate("[document.documentElement.lang, document.documentElement.dir]")

    def open_menu(self, index, page=None):
        (page or self.page).evaluate(
            f"document.querySelectorAll('#menubar .menu > button')[{index}]"
            ".dispatchEvent(new MouseEvent('mousedown', { bubbles: true }))")

    def open_language_list(self, page=None):
        """Options, then its Language item: the list of languages opens in place."""
        page = page or self.page
        titles = page.evaluate("document.querySelectorAll('#menubar .menu > button').length")
        for index in range(titles):
            self.open_menu(index, page)
            if page.evaluate("!!document.querySelector('#menubar .popup:not([hidden])"
                             " .language-menu')"):
                page.evaluate("document.querySelector('.language-menu')"
                              ".dispatchEvent(new MouseEvent('mouseup'))")
                return
        self.fail("no menu has the Language item")

    def choose_language(self, name, page=None):
        page = page or self.page
        self.open_language_list(page)
        page.evaluate(
            "Array.from(document.querySelectorAll('.language-items button'))"
            f".find((b) => b.textContent.trim() === {name!r})"
            ".dispatchEvent(new MouseEvent('mouseup'))")

    def open_modal(self, command):
        self.page.evaluate(f"document.querySelector('[data-command=\"{command}\"]').run()")
        self.page.wait_for("DravikPage.modals.length > 0 && document.activeElement !== document"
                           ".body")

    def close_modals(self):
        for _ in range(3):
            if not self.page.evaluate("DravikPage.modals.length"):
                return
            self.page.key("Escape", virtual=VK_ESCAPE)
            self.page.wait_for("DravikPage.modals.length === 0 || document.activeElement")
        self.page.wait_for("DravikPage.modals.length === 0")

    # ---- Fit --------------------------------------------------------------------------------
    def assert_menus_fit(self, where):
        titles = self.page.evaluate("document.querySelectorAll('#menubar .menu > button').length")
        self.assertEqual(self.page.evaluate(f"{UNFIT}(document.getElementById('menubar'))"), [],
                         f"{where}: the menu bar")
        for index in range(titles):
            self.open_menu(index)
            popup = "document.querySelector('#menubar .popup:not([hidden])')"
            self.assertEqual(self.page.evaluate(f"{UNFIT}({popup})"), [], f"{where}: menu {index}")
            self.assertFalse(self.page.evaluate(f"{OUTSIDE}({popup})"), f"{where}: menu {index}")
        self.open_language_list()
        popup = "document.querySelector('#menubar .popup:not([hidden])')"
        self.assertTrue(self.page.evaluate("document.querySelectorAll('.language-items button')"
                                           ".length > 1"))
        self.assertEqual(self.page.evaluate(f"{UNFIT}({popup})"), [], f"{where}: Language")
        self.assertFalse(self.page.evaluate(f"{OUTSIDE}({popup})"), f"{where}: Language")
        self.page.key("Escape", virtual=VK_ESCAPE)
        self.page.key("Escape", virtual=VK_ESCAPE)

    def top_modal_overlaps(self):
        return set(self.page.evaluate(f"{OVERLAPS}(DravikPage.modals.at(-1).box)"))

    def assert_top_modal_fits(self, where, english_overlaps=frozenset()):
        """Every text fits; no controls overlap but those the template itself lays so."""
        box = "DravikPage.modals.at(-1).box"
        self.assertEqual(self.page.evaluate(f"{UNFIT}({box})"), [], where)
        self.assertLessEqual(self.top_modal_overlaps(), english_overlaps, where)
        self.assertFalse(self.page.evaluate(f"{OUTSIDE}({box})"), where)

    def test_every_menu_box_and_dialog_fits_in_every_language(self):
        self.prefer("en-US")
        self.show()
        languages = [PSEUDO, *shipped_languages(self.page)]
        languages.remove("en")
        english = {}
        for name, command in MODALS:
            self.open_modal(command)
            english[name] = self.top_modal_overlaps()
            self.close_modals()
        for language in languages:
            with self.subTest(language):
                self.show(f"?lang={language}")
                self.assertEqual(self.language()[0], language.replace("_", "-"))
                self.assert_menus_fit(language)
                for name, command in MODALS:
                    self.open_modal(command)
                    self.assert_top_modal_fits(f"{language}: {name}", english[name])
                    self.close_modals()
                self.assertEqual(self.page.evaluate(f"{UNFIT}(document.getElementById('kept'))"),
                                 [], f"{language}: the page below the game")

    def test_the_grown_name_entry_fits_and_english_dialogs_keep_their_size(self):
        self.prefer("en-US")
        sizes = {}
        for language in ("en", PSEUDO):
            self.show(f"?lang={language}")
            self.open_modal(IDM_ABOUT)
            sizes[language] = self.page.evaluate(
                "(() => { const r = DravikPage.modals.at(-1).box.querySelector('.client')"
                ".getBoundingClientRect(); return [r.width, r.height]; })()")
            self.close_modals()
        self.show()
        self.open_modal(IDM_ABOUT)
        self.assertEqual(self.page.evaluate(
            "(() => { const r = DravikPage.modals.at(-1).box.querySelector('.client')"
            ".getBoundingClientRect(); return [r.width, r.height]; })()"), sizes["en"])
        self.close_modals()
        self.assertGreater(sizes[PSEUDO][0] * sizes[PSEUDO][1], 212 * 372)
        # The name entry, at the end of a first game (the slowest dialog to reach).
        self.show(f"?lang={PSEUDO}")
        self.page.key("F2", virtual=VK_F2)
        self.page.wait_for("DravikPage.modals.length > 0")
        self.page.key("Enter", virtual=0x0D)
        self.page.wait_for("document.activeElement instanceof HTMLInputElement", timeout=60)
        self.assert_top_modal_fits("the name entry")
        self.close_modals()

    # ---- Coverage ---------------------------------------------------------------------------
    def assert_translated(self, where):
        names = set(self.page.evaluate(
            "DravikPage.language.choices.slice(1).map((choice) => choice.name)"))
        for text in self.page.evaluate(VISIBLE_TEXTS):
            if text in names or text.strip("'") == "DRAVIK" or not any(c.isalpha() for c in text) \
                    or text.rstrip("x").isdigit():
                continue
            with self.subTest(where=where, text=text):
                self.assertTrue(text.startswith("[") and text.endswith("]"), text)

    def test_in_the_test_language_every_visible_text_is_translated(self):
        self.show(f"?lang={PSEUDO}")
        self.assert_translated("the page")
        titles = self.page.evaluate("document.querySelectorAll('#menubar .menu > button').length")
        for index in range(titles):
            self.open_menu(index)
            self.assert_translated(f"menu {index}")
        self.page.key("Escape", virtual=VK_ESCAPE)
        self.page.key("Escape", virtual=VK_ESCAPE)
        for name, command in MODALS:
            self.open_modal(command)
            self.assert_translated(name)
            self.close_modals()
        # The texts the page shows once something happened: a game kept, its share link.
        self.page.key("F2", virtual=VK_F2)
        self.page.wait_for("DravikPage.modals.length > 0")
        self.page.key("Enter", virtual=0x0D)
        self.page.wait_for("document.activeElement instanceof HTMLInputElement", timeout=60)
        self.assert_translated("the name entry")
        self.page.type_text("Ada")
        self.page.key("Enter", virtual=0x0D)
        self.page.wait_for("DravikPage.modals.length > 0 && !(document.activeElement instanceof"
                           " HTMLInputElement)")
        self.close_modals()
        self.page.wait_for("document.querySelectorAll('#games li').length > 0")
        self.page.evaluate("document.querySelector('#games button').click()")
        self.assert_translated("a game kept")

    def key_picture(self):
        self.open_modal(IDM_HOWTO)
        pixels = self.page.evaluate(
            "(() => { const c = DravikPage.modals.at(-1).box.querySelector('button.picture canvas');"
            " return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data)"
            ".join(','); })()")
        self.close_modals()
        return pixels

    def test_the_how_to_play_picture_is_labelled_in_the_language_shown(self):
        pictures = {}
        for language in ("en", PSEUDO, "ja"):
            self.show(f"?lang={language}")
            pictures[language] = self.key_picture()
        self.assertNotEqual(pictures[PSEUDO], pictures["en"])
        self.assertNotEqual(pictures["ja"], pictures["en"])
        self.assertNotEqual(pictures["ja"], pictures[PSEUDO])
        # Back in English, the picture is the art's own again.
        self.choose_language("English")
        self.page.wait_for("document.documentElement.lang === 'en'")
        self.assertEqual(self.key_picture(), pictures["en"])

    # ---- Direction --------------------------------------------------------------------------
    def canvas_picture(self):
        rect = self.page.evaluate("(() => { const r = document.getElementById('field')"
                                  ".getBoundingClientRect(); return [r.x, r.y, r.width,"
                                  " r.height]; })()")
        shot = self.page.send("Page.captureScreenshot", {"format": "png", "clip": {
            "x": rect[0], "y": rect[1], "width": rect[2], "height": rect[3], "scale": 1}})
        return base64.b64decode(shot["data"])

    def test_arabic_reads_from_the_right_but_the_playfield_does_not(self):
        self.show("?lang=en")
        english = self.canvas_picture()
        self.open_modal(IDM_HOWTO)
        leading = self.page.evaluate(
            "(() => { const box = DravikPage.modals.at(-1).box.querySelector('.client')"
            ".getBoundingClientRect(); const icon = DravikPage.modals.at(-1).box"
            ".querySelector('img').getBoundingClientRect();"
            " return [icon.left - box.left, box.right - icon.right]; })()")
        self.close_modals()
        self.show("?lang=ar")
        self.assertEqual(self.language(), ["ar", "rtl"])
        titles = self.page.evaluate("Array.from(document.querySelectorAll('#menubar .menu >"
                                    " button')).map((b) => b.getBoundingClientRect().left)")
        self.assertEqual(titles, sorted(titles, reverse=True), "the first menu is at the right")
        self.open_modal(IDM_HOWTO)
        mirrored = self.page.evaluate(
            "(() => { const box = DravikPage.modals.at(-1).box.querySelector('.client')"
            ".getBoundingClientRect(); const icon = DravikPage.modals.at(-1).box"
            ".querySelector('img').getBoundingClientRect();"
            " return [icon.left - box.left, box.right - icon.right]; })()")
        self.close_modals()
        self.assertLess(leading[0], leading[1])
        self.assertLess(mirrored[1], mirrored[0], "the icon is at the dialog's right")
        self.assertEqual(self.canvas_picture(), english)
        self.assertEqual(self.page.evaluate("getComputedStyle(document.getElementById('field'))"
                                            ".transform"), "none")

    # ---- The manifest -----------------------------------------------------------------------
    def linked_manifest(self):
        """The manifest the page links, as the browser reads it for an install."""
        href = self.page.evaluate("document.querySelector('link[rel=\"manifest\"]').href")
        read = self.page.send("Page.getAppManifest")
        self.assertEqual((read["url"], read.get("errors")), (href, []))
        return json.loads(read["data"])

    def test_the_manifest_the_page_links_is_in_its_language(self):
        self.show("?lang=en")
        english = SOURCE_MANIFEST.read_text(encoding="utf-8")
        self.assertEqual(self.linked_manifest(), json.loads(english))
        self.assertEqual(self.page.evaluate("fetch(document.querySelector('link[rel=\"manifest\"]')"
                                            ".href).then((r) => r.text())"), english)
        shown = {}
        for language in ("de", "ja", "ar"):
            with self.subTest(language):
                self.show(f"?lang={language}")
                manifest = self.linked_manifest()
                say = catalogue(language).gettext
                wanted = json.loads(english)
                self.assertEqual((manifest["name"], manifest["short_name"]),
                                 (say(wanted["name"]), say(wanted["short_name"])))
                self.assertEqual(manifest["description"], say(wanted["description"]))
                self.assertNotEqual(manifest["description"], wanted["description"])
                self.assertEqual([shot["label"] for shot in manifest["screenshots"]],
                                 [say(shot["label"]) for shot in wanted["screenshots"]])
                self.assertEqual([manifest["lang"], manifest["dir"]], self.language())
                for field in wanted.keys() - {"name", "short_name", "description", "lang",
                                              "dir", "screenshots"}:
                    self.assertEqual(manifest[field], wanted[field], field)
                shown[language] = manifest["description"]
        # A change in the Language menu links the manifest of the language chosen, and back.
        self.choose_language("Deutsch")
        self.page.wait_for("document.documentElement.lang === 'de'")
        self.assertEqual(self.linked_manifest()["description"], shown["de"])
        self.choose_language("English")
        self.page.wait_for("document.documentElement.lang === 'en'")
        self.assertEqual(self.linked_manifest(), json.loads(english))
        # Every other shipped language has one, with the page's language and direction.
        for language in set(shipped_languages(self.page)) - {"en"}:
            with self.subTest(language):
                self.show(f"?lang={language}")
                manifest = self.linked_manifest()
                self.assertEqual([manifest["lang"], manifest["dir"]], self.language())

    # ---- Notices and verdicts ---------------------------------------------------------------
    def test_a_notice_and_a_verdict_follow_a_change_of_language(self):
        # Site data blocked, so that the program says it keeps nothing; a link to watch.
        profile = tempfile.mkdtemp(prefix="dravik-profile-")
        self.addCleanup(shutil.rmtree, profile, True)
        (pathlib.Path(profile) / "Default").mkdir()
        (pathlib.Path(profile) / "Default" / "Preferences").write_text(json.dumps(
            {"profile": {"default_content_setting_values": {"cookies": 2}}}))
        browser = cdp.Browser(profile=profile)
        self.addCleanup(browser.close)
        page = browser.new_page()
        link = base64.urlsafe_b64encode(recording(1234, b"Ada")).decode()
        page.navigate(f"{self.site.url}?lang=en#watch={link.rstrip('=')}")
        page.wait_for("!document.getElementById('verdict').hidden", timeout=40)
        # The page's own notice: full screen asked for without a gesture is refused.
        page.evaluate("document.getElementById('fullscreen').click()")
        page.wait_for("document.getElementById('notices').children.length === 2")
        shown = ("[Array.from(document.getElementById('notices').children, (l) => l.textContent)"
                 ", document.getElementById('verdict').textContent]")
        english = page.evaluate(shown)
        scores = re.findall(r"\d+", english[1])
        self.assertEqual(len(scores), 2, english[1])
        verdict = re.sub(r"\d+", "%d", english[1])
        self.assertIn(verdict, ("Recorded score %d, replayed score %d: match",
                                "Recorded score %d, replayed score %d: mismatch"))
        german = catalogue("de").gettext
        self.choose_language("Deutsch", page)
        page.wait_for("document.documentElement.lang === 'de'")
        self.assertEqual(page.evaluate(shown),
                         [[german(line) for line in english[0]], filled(german(verdict), scores)])
        self.assertNotEqual(page.evaluate(shown), english)
        self.choose_language("English", page)
        page.wait_for("document.documentElement.lang === 'en'")
        self.assertEqual(page.evaluate(shown), english)

    # ---- Choice -----------------------------------------------------------------------------
    def test_the_browser_chooses_the_menu_overrides_and_is_kept(self):
        cases = [(("de-DE", "de"), "de"), (("fr-CA", "en"), "fr"), (("pt",), "pt-BR"),
                 (("zh-Hans-CN", "zh"), "zh-CN"), (("xx-YY", "tlh"), "en"), (("en-GB", "de"), "en")]
        for preferred, shown in cases:
            with self.subTest(preferred=preferred):
                self.prefer(*preferred)
                self.show()
                self.assertEqual(self.language()[0], shown)
        for asked, shown in (("ja", "ja"), ("he", "he"), ("zz", "en"), ("pt_BR", "pt-BR")):
            with self.subTest(asked=asked):
                self.show(f"?lang={asked}")
                self.assertEqual(self.language()[0], shown)

        self.prefer("de-DE", "de")
        self.show()
        self.assertEqual(self.language()[0], "de")
        game_menu = "document.querySelector('#menubar .menu > button').textContent"
        german = self.page.evaluate(game_menu)
        self.choose_language("Español")
        self.page.wait_for("document.documentElement.lang === 'es'")
        self.assertNotEqual(self.page.evaluate(game_menu), german, "shown at once")
        self.open_language_list()
        self.assertEqual(self.page.evaluate(
            "document.querySelector('.language-items [aria-checked=\"true\"]').textContent"),
            "Español")
        self.page.key("Escape", virtual=VK_ESCAPE)
        self.page.key("Escape", virtual=VK_ESCAPE)
        self.reload()
        self.assertEqual(self.language()[0], "es", "kept across a reload")
        self.assertIn(b'"Language"=hex:65,73', bytes(self.page.evaluate(
            "Array.from(FS.readFile('/dravik/registry.reg'))")).replace(b"\r", b""))
        # The address's language is for the visit alone.
        self.show("?lang=ko")
        self.assertEqual(self.language()[0], "ko")
        self.show()
        self.assertEqual(self.language()[0], "es")
        # System default: the browser's language again, and kept so.
        self.choose_language(self.page.evaluate(
            "DravikPage.language.choices[0].name"))
        self.page.wait_for("document.documentElement.lang === 'de'")
        self.reload()
        self.assertEqual(self.language()[0], "de")


def recording(score, name, exact=b"", ticks=0):
    """A recording's bytes, of a game at Slow from random state 1 hit on its tick `ticks`, the
    name as typed kept beside the record's (version 2) where `exact` is given."""
    body = bytearray(80)
    body[0:8] = b"DRAVIKRC"
    struct.pack_into("<HBB", body, 8, 2 if exact else 1, 1, 0)
    struct.pack_into("<QiiiIq", body, 12, 1, 3, 0, score, ticks, 1767225600)
    body[44:49] = b"1.0.0"
    body[60:60 + len(name)] = name
    if exact:
        body += bytes([len(exact)]) + exact
    body += bytes((ticks + 1) // 2)
    return bytes(body) + struct.pack("<I", zlib.crc32(body) & 0xFFFFFFFF)


def settings_file(rows):
    """The table: each row its record's name, score and speed, and the name as typed."""
    lines = ["REGEDIT4", "", r"[HKEY_LOCAL_MACHINE\Software\Tamberlyn\DRAVIK2]"]
    for value, (record, score, exact) in zip(
            ["FirstGame", "SecondGame", "ThirdGame", "FourthGame", "FifthGame"], rows):
        data = record.ljust(20, b"\0") + struct.pack("<ii", score, 1)
        lines.append(f'"{value}"=hex:' + ",".join(f"{b:02x}" for b in data))
        if exact:
            lines.append(f'"{value}Name"=hex:' + ",".join(f"{b:02x}" for b in exact.encode()))
    return ("\r\n".join(lines) + "\r\n").encode()


class WatchListTest(unittest.TestCase):
    """Watch a Game's rows with names of any script, in a browser of its own."""
    # A game left alone at Slow from random state 1 is hit on its tick 93.
    SCORE = 93
    NAMES = [("\u0141ukasz", b"Lukasz"), ("\u0395\u03bb\u03ad\u03bd\u03b7", b"?????"),
             ("\u674e\u5c0f\u9f8d", b"???"), ("\u0645\u062d\u0645\u062f", b"????"),
             ("\u0926\u0947\u0935\u0940", b"??")]

    @classmethod
    def setUpClass(cls):
        start_desktop_browser(cls)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.site.close()

    show = LanguageTest.show
    open_modal = LanguageTest.open_modal
    close_modals = LanguageTest.close_modals

    def keep_table(self, rows):
        """The table and each row's recording, as an earlier visit left them in the browser."""
        self.show()
        files = [("/dravik/registry.reg", settings_file(rows))]
        files += [(f"/dravik/replays/game-1767225600-{self.SCORE}-{n}.dvr",
                   recording(self.SCORE, record, exact.encode() if exact else b"", self.SCORE))
                  for n, (record, _, exact) in enumerate(rows)]
        self.page.evaluate(
            "new Promise((resolve) => { const open = indexedDB.open('/dravik');"
            " open.onsuccess = () => { const db = open.result;"
            " const store = db.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');"
            " const now = new Date();"
            f" for (const [path, bytes] of {json.dumps([[p, list(b)] for p, b in files])})"
            " store.put({ timestamp: now, mode: 0o100666, contents: new Uint8Array(bytes) },"
            " path); store.transaction.oncomplete = () => { db.close(); resolve(true); }; }; })")

    def rows(self, language):
        """The list's rows of the table, as its buttons show them (and a reader reads them)."""
        self.show(f"?lang={language}")
        self.open_modal(IDM_REPLAYS)
        rows = self.page.evaluate("[1101, 1102, 1103, 1104, 1105].map((id) =>"
                                  " DravikPage.modals.at(-1).items.get(id).textContent)")
        self.close_modals()
        return rows

    def test_each_row_shows_its_name_as_typed_in_every_script(self):
        self.keep_table([(record, self.SCORE, exact) for exact, record in self.NAMES])
        for language, speed in (("en", "Slow"), ("de", "Langsam")):
            with self.subTest(language):
                self.assertEqual(self.rows(language),
                                 [f"{n}.  {exact}   {self.SCORE}   {speed}"
                                  for n, (exact, _) in enumerate(self.NAMES, 1)])

    def test_a_row_with_a_name_of_the_code_page_is_as_it_always_was(self):
        self.keep_table([(b"Ada", self.SCORE, None), (b"Zo\xeb", self.SCORE, None)])
        self.assertEqual(self.rows("en")[:2], [f"1.  Ada   {self.SCORE}   Slow",
                                               f"2.  Zo\u00eb   {self.SCORE}   Slow"])


if __name__ == "__main__":
    SITE = pathlib.Path(sys.argv[1]).resolve()
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])
