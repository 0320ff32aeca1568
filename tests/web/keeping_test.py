#!/usr/bin/env python3
"""What the page keeps, in headless Chromium over the DevTools protocol.

    keeping_test.py SITE_FOLDER

  - a new release reaches a returning player on a host that lets files be cached, at the
    next start of the page, and the origin's other caches stay;
"""
import functools
import http.server
import pathlib
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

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


if __name__ == "__main__":
    SITE = pathlib.Path(sys.argv[1]).resolve()
    unittest.main(argv=[sys.argv[0], "-v", *sys.argv[2:]])
