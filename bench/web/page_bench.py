#!/usr/bin/env python3
"""The page's figures, measured in one run beside the window's own.

    page_bench.py SITE_FOLDER BENCH_WINDOW_TICK [TICKS]

- One tick plus a frame in the page (the timer handler of a game in play, its frame put on
  the canvas), as a ratio to the same handler in the program's window, timed natively by
  bench_window_tick (Qt's offscreen platform) in the same run. Goal: at most 2. The page's
  clock is too coarse for one handler, so the page times them in batches of 25: its median
  is that of the batches, its mean that of the whole run.
- The time from navigation to the first frame on the canvas, served from this machine.
  Goal: at most 1 s.

Headless Chromium draws without a GPU here, as bench_window_tick draws offscreen; both are
the CPU's work.
"""
import json
import pathlib
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parents[1] / "tests" / "web"))
import cdp  # noqa: E402
from browser_test import Site  # noqa: E402

RATIO_GOAL = 2.0
FIRST_FRAME_GOAL_MS = 1000.0


def native_tick_microseconds(program, ticks):
    out = subprocess.run([program, "--benchmark_format=json"], check=True, capture_output=True,
                         text=True, env={"QT_QPA_PLATFORM": "offscreen", "PATH": "/usr/bin"}).stdout
    run = json.loads(out)["benchmarks"][0]
    return run["p50_us"], run["real_time"]  # the median, and the mean of the manual times


def page_figures(site_folder, ticks):
    site = Site(site_folder)
    browser = cdp.Browser()
    try:
        page = browser.new_page()
        page.send("Emulation.setDeviceMetricsOverride",
                  {"width": 800, "height": 900, "deviceScaleFactor": 1, "mobile": False})
        # The first visit warms the caches: the figure is the player's second and later visits.
        firsts = []
        for _ in range(3):
            page.navigate("about:blank")
            page.wait_for("location.href === 'about:blank' && document.readyState === 'complete'")
            page.navigate(site.url)
            page.wait_for("typeof DravikPage === 'object' && DravikPage.firstFrameAt !== null")
            firsts.append(page.evaluate("DravikPage.firstFrameAt"))
        page.navigate(site.url + f"?bench={ticks}")
        bench = page.wait_for("typeof DravikPage === 'object' && DravikPage.bench", timeout=120)
        return firsts, bench
    finally:
        browser.close()
        site.close()


def main():
    site_folder, program = sys.argv[1], sys.argv[2]
    ticks = int(sys.argv[3]) if len(sys.argv) > 3 else 4000
    native_median, native_mean = native_tick_microseconds(program, ticks)
    firsts, bench = page_figures(site_folder, ticks)
    ratio = bench["mean"] / native_mean
    first = sorted(firsts)[len(firsts) // 2]
    print(f"tick + frame, window (native): median {native_median:.1f} us, mean {native_mean:.1f} us")
    print(f"tick + frame, page:            median {bench['median']:.1f} us, "
          f"mean {bench['mean']:.1f} us")
    print(f"page / window (means): {ratio:.2f}  (goal <= {RATIO_GOAL})")
    print(f"first frame after navigation: {first:.0f} ms (of {', '.join(f'{f:.0f}' for f in firsts)})"
          f"  (goal <= {FIRST_FRAME_GOAL_MS:.0f} ms)")
    return 0 if ratio <= RATIO_GOAL and first <= FIRST_FRAME_GOAL_MS else 1


if __name__ == "__main__":
    sys.exit(main())
