#!/usr/bin/env python3
"""Figures of the web build: bench/web/measure.py BUILD_DIR [--runs N] [--native-bin DIR]

  download size, raw and gzip, of each file the page loads, and in total;
  navigation to the first frame on screen in headless Chromium;
  menu and round (bot) frame rates in headless Chromium at 540x960
  (WebGL through SwiftShader: CPU rendering);
  the node sim's wall time against the native sim's for the same bot rounds.

Medians of N runs (default 5; 3 for the frame rates). Not a test: it asserts
nothing, it prints a table."""

import argparse
import gzip
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tests", "web"))

from browser import Chromium, StaticServer  # noqa: E402

SIZE_GOAL = 2.0e6  # bytes of gzip in total
SIM_ARGS = ["--bot", "--rounds", "20", "--seed", "1"]


def sizes(build):
    """Every file beside index.html: what a static host serves to the page (sim/ is for node)."""
    rows, raw_total, gz_total = [], 0, 0
    for name in sorted(n for n in os.listdir(build) if os.path.isfile(os.path.join(build, n))):
        path = os.path.join(build, name)
        data = open(path, "rb").read()
        packed = len(gzip.compress(data, 9))
        rows.append((name, len(data), packed))
        raw_total += len(data)
        gz_total += packed
    return rows, raw_total, gz_total


def first_frame_ms(server):
    with Chromium() as browser:  # a new profile: nothing cached
        page = browser.new_page(540, 960)
        page.navigate(server.url("index.html?seed=1&size=540x960"))
        return page.wait_until("window.gumbrawl && window.gumbrawl.firstFrame", 120, "the first frame")


def frame_rate(page, seconds):
    f0, t0 = page.evaluate("[window.gumbrawl.frame, performance.now()]")
    time.sleep(seconds)
    f1, t1 = page.evaluate("[window.gumbrawl.frame, performance.now()]")
    return (f1 - f0) / ((t1 - t0) / 1000.0)


def menu_fps(server, seconds):
    with Chromium() as browser:
        page = browser.new_page(540, 960)
        page.navigate(server.url("index.html?seed=1&size=540x960"))
        page.wait_until("window.gumbrawl && window.gumbrawl.frame >= 60", 120, "60 menu frames")
        return frame_rate(page, seconds)


def round_fps(server, seconds):
    with Chromium() as browser:
        page = browser.new_page(540, 960)
        page.navigate(server.url("index.html?bot&rounds=1&seed=1&size=540x960"))
        page.wait_for_line(lambda l: "Scene 'setting_" in l and "loaded" in l, 120, "the round's scene")
        # Past the opponent-search screen: the bot is playing.
        start = page.evaluate("window.gumbrawl.frame")
        page.wait_until(f"window.gumbrawl.frame >= {start + 300}", 120, "the round's first 300 frames")
        return frame_rate(page, seconds)


def wall_time(cmd, cwd):
    started = time.monotonic()
    done = subprocess.run(cmd, cwd=cwd, capture_output=True, text=True, timeout=600)
    elapsed = time.monotonic() - started
    if done.returncode != 0 or "summary" not in done.stdout:
        raise SystemExit(f"measure.py: {' '.join(cmd)} failed ({done.returncode}): {done.stderr.strip()[-300:]}")
    return elapsed


def sim_times(build, native_bin, runs, scratch):
    node = shutil.which(os.environ.get("NODE", "node"))
    script = os.path.join(build, "sim", "gumbrawl-sim.js")
    native, web = [], []
    for i in range(runs):
        data = os.path.join(scratch, f"sim-{i}")
        native_cmd = [os.path.join(native_bin, "gumbrawl-sim"), *SIM_ARGS, "--data-dir", data + "-n"]
        native.append(wall_time(native_cmd, scratch))
        # Run beside its .data package, wherever that one is looked for.
        web_cmd = [node, "--no-experimental-fetch", script, *SIM_ARGS, "--data-dir", data + "-w"]
        web.append(wall_time(web_cmd, os.path.dirname(script)))
    return statistics.median(native), statistics.median(web)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--fps-runs", type=int, default=3)
    parser.add_argument("--fps-seconds", type=float, default=8.0)
    parser.add_argument(
        "--native-bin",
        default=os.path.join(ROOT, "build", "release", "app"),
        help="the native gumbrawl-sim to compare with (default: the release build)",
    )
    opts = parser.parse_args()
    build = os.path.abspath(opts.build)
    if not os.access(os.path.join(opts.native_bin, "gumbrawl-sim"), os.X_OK):
        subprocess.run([os.path.join(ROOT, "scripts", "build"), "release", "gumbrawl-sim"], check=True)

    rows, raw_total, gz_total = sizes(build)
    print(f"{'file':<22}{'bytes':>12}{'gzip -9':>12}")
    for name, raw, packed in rows:
        print(f"{name:<22}{raw:>12,}{packed:>12,}")
    verdict = "within" if gz_total <= SIZE_GOAL else "over"
    print(f"{'total':<22}{raw_total:>12,}{gz_total:>12,}  ({gz_total / 1e6:.2f} MB gzip, {verdict} the 2.0 MB goal)")
    print(flush=True)

    scratch = tempfile.mkdtemp(prefix="gumbrawl-webbench-")
    try:
        with StaticServer(build) as server:
            first = [first_frame_ms(server) for _ in range(opts.runs)]
            menu = [menu_fps(server, opts.fps_seconds) for _ in range(opts.fps_runs)]
            play = [round_fps(server, opts.fps_seconds) for _ in range(opts.fps_runs)]
        native, web = sim_times(build, opts.native_bin, opts.runs, scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)

    def spread(values, unit, digits=0):
        return f"{statistics.median(values):.{digits}f} {unit}  (runs: {', '.join(f'{v:.{digits}f}' for v in values)})"

    print(f"{'navigation to first frame':<34}{spread(first, 'ms')}")
    print(f"{'menu fps, 540x960, SwiftShader':<34}{spread(menu, 'fps', 1)}")
    print(f"{'round fps (bot), 540x960':<34}{spread(play, 'fps', 1)}")
    print(f"{'sim ' + ' '.join(SIM_ARGS):<34}native {native:.2f} s, node {web:.2f} s: "
          f"{web / native:.2f}x native (goal 1.5x; medians of {opts.runs})")


if __name__ == "__main__":
    main()
