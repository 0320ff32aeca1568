#!/usr/bin/env python3
"""What the page costs a phone's battery, beside a bare page measured in the same run.

    battery_bench.py SITE_FOLDER [SECONDS]

- In play: the CPU time of the page's renderer (and of the whole browser) while a game runs,
  as a ratio to a bare page that puts a whole 320 x 320 frame on a canvas of the same size
  twenty times a second. Goal: at most 1. Each page is measured alone, in turn, five times
  (a run on this shared machine moves by a fifth either way); the figures are the medians.
- In play: the program's timed waits a second. Goal: one a tick, 20.
- At the main screen: the renderer's CPU time and the timed waits over the same seconds.
  Goal: no timed wait.
- A cold visit (a fresh profile, nothing cached) with the CPU four times slower: the time
  from navigation to the first frame. Goal: at most 1 s, the bound of a warm visit at full
  speed (page_bench.py).

Headless Chromium draws without a GPU here, so all of it is the CPU's work.
"""
import pathlib
import statistics
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tests" / "web"))
import cdp  # noqa: E402
from browser_test import Site  # noqa: E402

CPU_RATIO_GOAL = 1.0
WAITS_GOAL = 20
FIRST_FRAME_GOAL_MS = 1000.0
ROUNDS = 5

# The same canvas as the page's at zoom 2, a whole frame put on it every 50 ms, two frames
# made in advance so that the bare page pays for drawing alone.
BARE_PAGE = """<!doctype html><meta charset="utf-8"><title>bare</title>
<body style="margin:0;background:#008080">
<canvas id="c" width="320" height="320" style="width:640px;height:640px;
 image-rendering:pixelated;display:block;margin:8px auto"></canvas>
<script>
const context = document.getElementById('c').getContext('2d', { alpha: false });
const frames = [0, 1].map((phase) => {
  const image = new ImageData(320, 320);
  for (let i = 0; i < image.data.length; i += 4) {
    const x = (i / 4) % 320, y = Math.floor(i / 4 / 320);
    image.data[i] = (x + phase * 7) & 255; image.data[i + 1] = (y * 3) & 255;
    image.data[i + 2] = ((x ^ y) + phase * 50) & 255; image.data[i + 3] = 255;
  }
  return image;
});
let shown = 0;
window.started = true;
setInterval(() => { context.putImageData(frames[shown ^= 1], 0, 0); }, 50);
</script>"""

COUNT_WAITS = ("(() => { const wait = DravikPage.wait; window.timedWaits = 0;"
               " DravikPage.wait = (ms) => { if (ms >= 0) ++timedWaits; return wait(ms); }; })()")


def cpu_seconds(browser):
    """The CPU time so far of each process of the browser, and which are renderers."""
    processes = browser.send("SystemInfo.getProcessInfo")["processInfo"]
    return {p["id"]: (p["cpuTime"], p["type"] == "renderer") for p in processes}


def measure(browser, seconds):
    """The CPU shares of the renderers and of the whole browser. Only the processes that ran
    throughout count: the renderer of a page closed before may end in between, and its time
    would be taken off."""
    before = cpu_seconds(browser)
    time.sleep(seconds)
    after = cpu_seconds(browser)
    spent = {key: after[key][0] - before[key][0] for key in after if key in before}
    renderers = sum(value for key, value in spent.items() if after[key][1])
    return [renderers / seconds, sum(spent.values()) / seconds]


def open_page(browser, url, ready):
    page = browser.new_page()
    page.send("Emulation.setDeviceMetricsOverride",
              {"width": 800, "height": 900, "deviceScaleFactor": 1, "mobile": False})
    page.navigate(url)
    page.wait_for(ready, timeout=60)
    return page


def close_page(browser, page):
    browser.send("Target.closeTarget", {"targetId": page.target})
    time.sleep(0.5)


def game_figures(browser, url, seconds):
    """The CPU shares and timed waits a second at the main screen and in play."""
    page = open_page(browser, url, "typeof DravikPage === 'object' && "
                                   "document.getElementById('status').textContent.length > 0")
    page.evaluate(COUNT_WAITS)
    time.sleep(1)
    page.evaluate("timedWaits = 0")
    resting = measure(browser, seconds)
    resting_waits = page.evaluate("timedWaits") / seconds
    page.key("F2", virtual=0x71)
    page.wait_for("DravikPage.modals.length > 0")
    page.key("Enter", virtual=0x0D)
    page.wait_for("document.getElementById('status').textContent === 'Playing'")
    time.sleep(0.5)
    page.evaluate("timedWaits = 0")
    playing = measure(browser, seconds)  # the first game of a launch lasts 12 s
    playing_waits = page.evaluate("timedWaits") / seconds
    close_page(browser, page)
    return resting, resting_waits, playing, playing_waits


def bare_figures(browser, url, seconds):
    page = open_page(browser, url, "window.started === true")
    time.sleep(1)
    figures = measure(browser, seconds)
    close_page(browser, page)
    return figures


def cold_first_frame(url):
    browser = cdp.Browser()
    try:
        page = browser.new_page()
        page.send("Emulation.setCPUThrottlingRate", {"rate": 4})
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
        page.navigate(url)
        return page.wait_for("typeof DravikPage === 'object' && DravikPage.firstFrameAt",
                             timeout=60)
    finally:
        browser.close()


def main():
    site_folder = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 8.0
    bare_folder = tempfile.mkdtemp(prefix="dravik-bare-")
    (pathlib.Path(bare_folder) / "index.html").write_text(BARE_PAGE)
    site, bare = Site(site_folder), Site(bare_folder)
    browser = cdp.Browser()
    games, bares = [], []
    try:
        for _ in range(ROUNDS):
            games.append(game_figures(browser, site.url, seconds))
            bares.append(bare_figures(browser, bare.url, seconds))
    finally:
        browser.close()
    first = cold_first_frame(site.url)
    site.close()
    bare.close()

    def median(values):
        return statistics.median(values)

    bare_renderer = median(b[0] for b in bares)
    bare_all = median(b[1] for b in bares)
    play_renderer = median(g[2][0] for g in games)
    play_all = median(g[2][1] for g in games)
    rest_renderer = median(g[0][0] for g in games)
    play_waits = median(g[3] for g in games)
    rest_waits = median(g[1] for g in games)
    ratio = play_renderer / bare_renderer
    print(f"bare page, 20 frames a second: renderer {100 * bare_renderer:.2f} % of a core,"
          f" whole browser {100 * bare_all:.2f} %")
    print(f"the page in play:             renderer {100 * play_renderer:.2f} %,"
          f" whole browser {100 * play_all:.2f} %")
    print(f"page in play / bare page (renderers): {ratio:.2f}  (goal <= {CPU_RATIO_GOAL})"
          f"; whole browsers {play_all / bare_all:.2f}")
    print(f"timed waits a second in play: {play_waits:.1f}  (goal {WAITS_GOAL})")
    print(f"at the main screen: renderer {100 * rest_renderer:.2f} %, timed waits a second"
          f" {rest_waits:.1f}  (goal 0)")
    print(f"first frame of a cold visit, CPU 4x slower: {first:.0f} ms"
          f"  (goal <= {FIRST_FRAME_GOAL_MS:.0f} ms)")
    good = (ratio <= CPU_RATIO_GOAL and play_waits <= WAITS_GOAL + 1 and rest_waits == 0
            and first <= FIRST_FRAME_GOAL_MS)
    return 0 if good else 1


if __name__ == "__main__":
    sys.exit(main())
