# Figures of the page in headless Chromium: load to first picture, a drag frame's main-thread time, idle CPU, the site's size.
#
# Run: /usr/bin/python3 tests/web/figures.py --site build-web [--runs 5]
# Not a test: it prints what it measured, for the notes.
import argparse
import gzip
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import browser_test  # noqa: E402


def metric(page, name):
    for m in page.browser.call("Performance.getMetrics")["metrics"]:
        if m["name"] == name:
            return m["value"]
    raise KeyError(name)


def chromium_cpu_seconds(browser):
    """User and system CPU time of the browser and all its child processes so far."""
    ticks = os.sysconf("SC_CLK_TCK")
    pids = [browser.process.pid]
    out = subprocess.run(["ps", "-o", "pid=", "--ppid", str(browser.process.pid)], capture_output=True, text=True).stdout
    pids += [int(p) for p in out.split()]
    total = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            total += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return total / ticks


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10.0)
    args = parser.parse_args()
    site = browser_test.Site(os.path.abspath(args.site))
    first, reloaded, drag, idle_task, idle_cpu = [], [], [], [], []
    try:
        for _ in range(args.runs):
            page = browser_test.Page(site)  # a fresh profile: the first start fills the home
            try:
                first.append(page.evaluate("merodaPage.firstPicture"))
                page.reload()
                reloaded.append(page.evaluate("merodaPage.firstPicture"))
                page.browser.call("Performance.enable", timeDomain="threadTicks")
                # idle: nothing happens for a while
                page.settle(quiet=1.0)
                t0, c0, w0 = metric(page, "TaskDuration"), chromium_cpu_seconds(page.browser), time.time()
                time.sleep(args.idle)
                t1, c1, w1 = metric(page, "TaskDuration"), chromium_cpu_seconds(page.browser), time.time()
                idle_task.append(100 * (t1 - t0) / (w1 - w0))
                idle_cpu.append(100 * (c1 - c0) / (w1 - w0))
                # a rubber band dragged with the rectangle tool, a move a display frame
                page.run_script("click 20 150\nwait 100\n")
                page.mouse("mouseMoved", 200, 150)
                page.mouse("mousePressed", 200, 150, "left")
                time.sleep(0.5)
                page.settle(quiet=0.3)
                moves = 120
                t0 = metric(page, "TaskDuration")
                for i in range(moves):
                    page.mouse("mouseMoved", 200 + i * 2, 150 + i, "left")
                    time.sleep(1 / 60)
                page.settle(quiet=0.3)
                t1 = metric(page, "TaskDuration")
                page.mouse("mouseReleased", 200 + moves * 2, 150 + moves, "left")
                drag.append(1000 * (t1 - t0) / moves)
            finally:
                page.close()
    finally:
        site.close()
    raw = packed = 0
    for name in sorted(os.listdir(args.site)):
        with open(os.path.join(args.site, name), "rb") as f:
            data = f.read()
        raw += len(data)
        packed += len(gzip.compress(data, 9))
    med = statistics.median
    print("runs: %d (fresh profile each)" % args.runs)
    print("load to first picture, first start: median %.0f ms (%s)" % (med(first), ", ".join("%.0f" % v for v in first)))
    print("load to first picture, reload:      median %.0f ms (%s)" % (med(reloaded), ", ".join("%.0f" % v for v in reloaded)))
    print("drag frame main-thread time:        median %.2f ms a move (%s)" % (med(drag), ", ".join("%.2f" % v for v in drag)))
    print("idle main-thread busy:              median %.3f %% (%s)" % (med(idle_task), ", ".join("%.3f" % v for v in idle_task)))
    print("idle CPU of all Chromium processes: median %.2f %% of a core (%s)" % (med(idle_cpu), ", ".join("%.2f" % v for v in idle_cpu)))
    print("site: %d bytes, %d bytes gzip -9 (what a compressing server transfers)" % (raw, packed))


if __name__ == "__main__":
    main()
