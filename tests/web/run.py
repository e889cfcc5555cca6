#!/usr/bin/env python3
"""The web build played in headless Chromium, checked against the native
programs: tests/web/run.py BUILD_DIR [--native-bin DIR] [--only NAME,...]

Every case starts its own browser with a new profile (one case shares a
profile across two browsers); one loopback file server serves BUILD_DIR.
One line per case; the exit code is 0 only if every case passed. Pictures
and logs of a failing case stay in the run's temporary folder, named at the end."""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import board  # noqa: E402
import png  # noqa: E402
import websocket_check  # noqa: E402
from browser import BrowserError, CdpError, Chromium, StaticServer, stop_process  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
REPLAYS = os.path.join(ROOT, "tests", "replays")  # the golden replays, served under /replays/
STEP = "0.0166667"  # the fixed frame step every compared run uses
BOT_STEP = "0.1"  # a coarser step for whole bot rounds: a sixth of the frames (same results both sides)
BOT_SEED = 1
SIM_SEEDS = (1, 2, 3)
PIXEL_LEVELS = 24  # a pixel is off when a channel differs by more than this
PIXEL_SHARE = 0.005  # ... and a picture matches when under this share of pixels are off
CASE_SECONDS = 420  # a case that takes longer fails (its browser is stopped)


class Failure(Exception):
    pass


class Run:
    """What the cases share: the server, the native programs, a scratch folder."""

    def __init__(self, build, native_bin, scratch, server):
        self.build, self.native_bin, self.scratch, self.server = build, native_bin, scratch, server
        self.played = None  # (profile folder, save record) once a bot round has been played

    def folder(self, name):
        path = os.path.join(self.scratch, name)
        os.makedirs(path, exist_ok=True)
        return path

    def native(self, program, args, timeout=180):
        return self.finish(self.start(program, args), timeout)

    def start(self, program, args):
        """A native program started in the background (finish() collects it)."""
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        env.pop("GUMBRAWL_DATA_DIR", None)
        cmd = [os.path.join(self.native_bin, program), *map(str, args)]
        proc = subprocess.Popen(
            cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, start_new_session=True
        )
        proc.cmd = cmd
        return proc

    def finish(self, proc, timeout):
        try:
            out, err = proc.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"native {' '.join(proc.cmd)} took over {timeout} s") from None
        finally:
            stop_process(proc)
        if proc.returncode != 0:
            raise Failure(f"native {' '.join(proc.cmd)} exited with {proc.returncode}: {' '.join(err.split())[-400:]}")
        return out

    def url(self, **options):
        parts = [key if value is True else f"{key}={value}" for key, value in options.items()]
        return self.server.url("index.html?" + "&".join(parts))


def round_lines(text):
    return [line.strip() for line in text.splitlines() if line.startswith(("round ", "summary "))]


def save_png(path, image):
    with open(path, "wb") as f:
        f.write(png.encode(image))


def play_to_exit(page, url, timeout, what):
    page.navigate(url)
    page.wait_until("window.gumbrawl && window.gumbrawl.exited", timeout, what)
    code = page.evaluate("window.gumbrawl.exitCode")
    if code != 0:
        raise Failure(f"{what} exited with {code}; last lines: {page.console[-5:]}")


def frame(page):
    return page.evaluate("window.gumbrawl ? window.gumbrawl.frame : 0") or 0


def wait_frames(page, n, timeout=60):
    """Waits for n more frames of the game (the game's time, whatever the frame rate)."""
    target = frame(page) + n
    page.wait_until(f"window.gumbrawl.frame >= {target}", timeout, f"{n} frames")


def compare_pictures(web, native, folder, name):
    off = png.compare(web, native, PIXEL_LEVELS)
    share = off / (web.width * web.height)
    if share >= PIXEL_SHARE:
        save_png(os.path.join(folder, f"{name}-web.png"), web)
        save_png(os.path.join(folder, f"{name}-native.png"), native)
        raise Failure(
            f"{share:.2%} of pixels differ by more than {PIXEL_LEVELS} levels (limit {PIXEL_SHARE:.1%}); "
            f"pictures in {folder}"
        )
    return share


# The menu at frame 60 as the native ES window draws it. Both runs take the
# same options, --screenshot included (the page writes that file into its own
# memory; the canvas keeps the frame, and the page's picture is compared).
PAGE_SHOT = "/tmp/frame.png"


def case_menu_screenshot(run):
    folder = run.folder("menu")
    native_png = os.path.join(folder, "native.png")
    run.native(
        "gumbrawl",
        ["--gles", "--screenshot", native_png, "--frames", 60, "--seed", 1, "--dt", STEP,
         "--data-dir", os.path.join(folder, "native-data"), "--size", "540x960"],
    )
    with Chromium() as browser:
        page = browser.new_page(540, 960)
        play_to_exit(page, run.url(seed=1, frames=60, dt=STEP, size="540x960", screenshot=PAGE_SHOT), 120,
                     "the menu's 60 frames")
        web = png.decode(page.screenshot())
    native = png.decode(open(native_png, "rb").read())
    share = compare_pictures(web, native, folder, "menu")
    return f"{share:.3%} of pixels off"


# Touch: a tap on PLAY starts the round; a drag merges two equal bought units.
PLAY = (270, 790)  # the PLAY button's centre at 540x960 (its bottom edge 230 of 1920 layout pixels up)
BUY = (418, 897)  # the round HUD's BUY UNIT button
UNIT_LIFT = 18  # a unit's body stands this far above its cell's centre on screen


def tap(page, x, y):
    page.touch("touchStart", x, y)
    wait_frames(page, 3)
    page.touch("touchEnd")
    wait_frames(page, 3)


def drag(page, start, end, steps=12):
    (x0, y0), (x1, y1) = start, end
    page.touch("touchStart", x0, y0)
    wait_frames(page, 3)
    for i in range(1, steps + 1):
        page.touch("touchMove", x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
        wait_frames(page, 1)
    wait_frames(page, 6)
    page.touch("touchEnd")


def board_now(page):
    return board.read_board(png.decode(page.screenshot()))


def body_of(cell):
    x, y = board.CELLS[cell[1]][cell[0]]
    return x, y - UNIT_LIFT


def equal_pair(units, bought):
    """A bought unit and another unit of its colour, or None."""
    for cell in bought:
        for other, colour in units.items():
            if other != cell and colour == units.get(cell):
                return cell, other
    return None


def case_touch_play_and_merge(run):
    with Chromium() as browser:
        page = browser.new_page(540, 960, scale=1, mobile=True, touch=True)
        page.navigate(run.url(seed=1, dt=STEP))
        page.wait_until("window.gumbrawl && window.gumbrawl.frame >= 30", 90, "the menu's first 30 frames")
        tap(page, *PLAY)
        page.wait_for_line(lambda l: "Scene 'MainMenu' unloaded" in l, 60, "the menu to unload after the tap on PLAY")
        scene = page.wait_for_line(
            lambda l: "Scene '" in l and "' loaded" in l and "MainMenu" not in l, 60, "the round's scene to load"
        )
        deadline = time.monotonic() + 90
        while True:
            shot = png.decode(page.screenshot())
            if board.round_hud_visible(shot) and board.camera_settled(shot):
                break
            if time.monotonic() > deadline:
                raise Failure("the round's HUD did not come up over a settled board within 90 s of the scene loading")
            wait_frames(page, 10)
        wait_frames(page, 20)
        start = board_now(page)
        bought, pair = [], None
        for _ in range(6):  # five colours: six units always hold an equal pair
            before = board_now(page)
            tap(page, *BUY)
            wait_frames(page, 30)
            after = board_now(page)
            new = [cell for cell in after if cell not in before]
            if not new:
                wait_frames(page, 150)  # short of money: an income tick is 2.5 s of game time
                continue
            bought += new
            pair = equal_pair(after, bought)
            if pair:
                break
        if not pair:
            raise Failure(f"no two equal units after buying {len(bought)} (board {board_now(page)}, start {start})")
        source, target = pair
        before = board_now(page)
        drag(page, body_of(source), body_of(target))
        wait_frames(page, 40)
        for _ in range(30):  # the camera leans towards the lanes while a unit is held, then glides back
            if board.camera_settled(png.decode(page.screenshot())):
                break
            wait_frames(page, 10)
        after = board_now(page)
        merged = source not in after and after.get(target) == before[target] and len(after) == len(before) - 1
        if not merged:
            save_png(os.path.join(run.folder("touch"), "after-drag.png"), png.decode(page.screenshot()))
            raise Failure(
                f"dragging the {before[source]} unit of cell {source} onto cell {target} did not merge them: "
                f"board before {before}, after {after}"
            )
    return f"round scene {scene.split(chr(39))[1]}, merged {before[source]} {source} into {target}"


# A bot round to its end, with the native round line at the same step.
# Its browser profile, with the round's save in it, is kept for the reload case.
SAVED_FILE = """(async () => {
  // The data folder's files as the page keeps them: IndexedDB, a store per mount.
  const ask = r => new Promise((ok, no) => { r.onsuccess = () => ok(r.result); r.onerror = () => no(r.error); });
  for (const {name} of await indexedDB.databases()) {
    const db = await ask(indexedDB.open(name));
    try {
      if (![...db.objectStoreNames].includes('FILE_DATA')) continue;
      const store = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA');
      for (const key of await ask(store.getAllKeys()))
        if (/\\/save$/.test(key)) return new TextDecoder().decode((await ask(store.get(key))).contents);
    } finally { db.close(); }
  }
  return null;
})()"""
ROUND_KEYS = ("lastCompletedLevel", "attempts", "winCombo", "chestsJsons", "gold")


def saved_record(page):
    text = page.evaluate(SAVED_FILE)
    try:
        return json.loads(text) if text else None
    except ValueError:
        raise Failure(f"the save in IndexedDB is not JSON: {text[:200]!r}") from None


def play_bot_round(run):
    """A bot round in a new kept profile: its round line, and its save once it reached IndexedDB."""
    profile = run.folder("bot-profile")
    with Chromium(profile=profile) as browser:
        page = browser.new_page(540, 960)
        play_to_exit(page, run.url(bot=True, rounds=1, seed=BOT_SEED, dt=BOT_STEP, size="540x960"), 360, "a bot round")
        lines = [line for line in round_lines("\n".join(page.console)) if line.startswith("round ")]
        deadline = time.monotonic() + 30
        while True:  # a round counts an attempt or completes a level: then the save holds the round
            record = saved_record(page)
            if record and (record.get("attempts", 0) > 0 or record.get("lastCompletedLevel", -1) >= 0):
                break
            if time.monotonic() > deadline:
                raise Failure(f"30 s after the round the save in IndexedDB does not hold it: {record}")
            page.idle(0.2)
    run.played = (profile, record)
    return lines


def case_bot_round(run):
    folder = run.folder("bot")
    # The native window plays the same round meanwhile (a given --dt steps every frame by it).
    native = run.start(
        "gumbrawl",
        ["--gles", "--bot", "--rounds", 1, "--seed", BOT_SEED, "--dt", BOT_STEP, "--size", "540x960",
         "--data-dir", os.path.join(folder, "native-data")],
    )
    try:
        got = play_bot_round(run)
        expected = round_lines(run.finish(native, timeout=300))
    finally:
        stop_process(native)
    if got != expected[:1] or not got:
        raise Failure(f"the browser's round line {got} differs from the native window's {expected[:1]}")
    return got[0]


# A second page load, in a new browser on the same profile, finds the save
# the bot round left: the game says it loaded it and keeps what the round wrote.
def case_save_survives_reload(run):
    if not run.played:
        play_bot_round(run)
    profile, first = run.played
    with Chromium(profile=profile) as browser:
        page = browser.new_page(540, 960)
        play_to_exit(page, run.url(seed=1, frames=30, dt=STEP, size="540x960"), 120, "the second load")
        second = list(page.console)
        record = saved_record(page)
    if not any("SaveController: loaded the save" in line for line in second) or any(
        "no save file yet" in line for line in second
    ):
        raise Failure(f"the second load did not find the first one's save: {second[:8]}")
    changed = {k: (first.get(k), (record or {}).get(k)) for k in ROUND_KEYS if first.get(k) != (record or {}).get(k)}
    if changed:
        raise Failure(f"after the second load the save lost the round's values (first, now): {changed}")
    return f"read back: attempts {first.get('attempts')}, last completed level {first.get('lastCompletedLevel')}"


# A phone: 390x844 CSS pixels at ratio 3, touch; the page is the game, nothing else.
PHONE = (390, 844, 3)


def case_phone_layout(run):
    width, height, ratio = PHONE
    folder = run.folder("phone")
    with Chromium() as browser:
        page = browser.new_page(width, height, scale=ratio, mobile=True, touch=True)
        play_to_exit(page, run.url(seed=1, frames=60, dt=STEP, screenshot=PAGE_SHOT), 120, "the phone menu's 60 frames")
        m = page.evaluate(
            """(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
                 window.scrollTo(0, 400);
                 const d = document.scrollingElement || document.documentElement;
                 return {x: r.left, y: r.top, w: r.width, h: r.height, cw: c.width, ch: c.height,
                         iw: innerWidth, ih: innerHeight, sw: d.scrollWidth, sh: d.scrollHeight,
                         sy: scrollY, sx: scrollX, dpr: devicePixelRatio}; })()"""
        )
        if (m["x"], m["y"], m["w"], m["h"]) != (0, 0, width, height) or (m["iw"], m["ih"]) != (width, height):
            raise Failure(f"the canvas does not fill the {width}x{height} viewport: {m}")
        used = m["cw"] / width
        if not (1 < used <= ratio) or abs(m["ch"] - round(height * used)) > 1:
            raise Failure(f"the canvas's drawing buffer {m['cw']}x{m['ch']} is not the viewport at a pixel ratio "
                          f"above 1 and at most {ratio}")
        if m["sw"] > width or m["sh"] > height or m["sx"] or m["sy"]:
            raise Failure(f"the page scrolls: {m}")
        # At the canvas's own resolution: one picture pixel per drawn pixel.
        web = png.decode(page.screenshot(scale=used / ratio))
        # A finger swiping up the page, as a player scrolls: the page stays put, unzoomed.
        page.touch("touchStart", width / 2, height * 0.8)
        for i in range(1, 11):
            page.touch("touchMove", width / 2, height * (0.8 - 0.06 * i))
        page.touch("touchEnd")
        page.idle(0.5)
        moved = page.evaluate("[scrollX, scrollY, visualViewport.pageTop, visualViewport.scale]")
        if moved != [0, 0, 0, 1]:
            raise Failure(f"a swipe scrolled or zoomed the page (scrollX, scrollY, viewport top, scale: {moved})")
    size = f"{m['cw']}x{m['ch']}"
    if (web.width, web.height) != (m["cw"], m["ch"]):
        raise Failure(f"the screenshot is {web.width}x{web.height}, not the canvas's {size}")
    native_png = os.path.join(folder, "native.png")
    run.native(
        "gumbrawl",
        ["--gles", "--screenshot", native_png, "--frames", 60, "--seed", 1, "--dt", STEP,
         "--data-dir", os.path.join(folder, "native-data"), "--size", size],
    )
    native = png.decode(open(native_png, "rb").read())
    share = compare_pictures(web, native, folder, "phone")
    problems = layout_problems(menu_button_boxes(web), web.width, web.height) + lineup_problems(web)
    if problems:
        save_png(os.path.join(folder, "phone-web.png"), web)
        raise Failure("; ".join(problems) + f" (the picture is the native {size} one's: {share:.3%} of pixels off)")
    return f"canvas {size} at ratio {used:g}, no scroll, {share:.3%} of pixels off the native {size}"


# The menu's bottom buttons, each a flat colour: found from a seed point by
# flood fill, they must lie inside the picture and not overlap.
MENU_BUTTONS = {"PLAY": (61, 199, 97), "COLLECTION": (64, 140, 242), "SHOP": (250, 148, 51)}


def menu_button_boxes(image):
    boxes = {}
    for name, colour in MENU_BUTTONS.items():
        near = lambda p: max(abs(a - b) for a, b in zip(p, colour)) <= 12  # noqa: E731
        # The seed: the lowest matching pixel on the button's column band in the lower third.
        seeds = [
            (x, y)
            for y in range(image.height * 2 // 3, image.height, 4)
            for x in range(0, image.width, 4)
            if near(image.pixel(x, y))
        ]
        if not seeds:
            boxes[name] = None
            continue
        boxes[name] = flood_box(image, seeds[len(seeds) // 2], near)
    return boxes


def flood_box(image, seed, near):
    stack, seen = [seed], {seed}
    x0 = x1 = seed[0]
    y0 = y1 = seed[1]
    while stack:
        x, y = stack.pop()
        x0, x1, y0, y1 = min(x0, x), max(x1, x), min(y0, y), max(y1, y)
        for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
            if 0 <= nx < image.width and 0 <= ny < image.height and (nx, ny) not in seen and near(image.pixel(nx, ny)):
                seen.add((nx, ny))
                stack.append((nx, ny))
    return x0, y0, x1, y1


def layout_problems(boxes, width, height):
    problems = []
    for name, box in boxes.items():
        if box is None:
            problems.append(f"no {name} button in the picture")
        elif box[0] <= 0 or box[1] <= 0 or box[2] >= width - 1 or box[3] >= height - 1:
            problems.append(f"the {name} button {box} touches the edge of the {width}x{height} canvas (clipped)")
        elif (box[2] - box[0]) < width * 0.2 or (box[3] - box[1]) < height * 0.03:
            problems.append(f"the {name} button {box} is too small to be the whole button")
    found = [(n, b) for n, b in boxes.items() if b]
    for i, (a, ba) in enumerate(found):
        for b, bb in found[i + 1 :]:
            if ba[0] <= bb[2] and bb[0] <= ba[2] and ba[1] <= bb[3] and bb[1] <= ba[3]:
                problems.append(f"the {a} button {ba} overlaps the {b} button {bb}")
    return problems


def lineup_problems(image):
    """The menu's five lineup units stand on their platforms in front of the
    stage's curtain, between the title and the chest slots; on a canvas that
    shows them whole, both edge columns are the plain stage floor from the
    curtain's hem down to the slots (a unit cut by an edge cuts its platform;
    the stage's thin rim line, which spans the whole width, is not a cut)."""
    band = range(image.height * 46 // 100, image.height * 58 // 100)
    problems = []
    for side, x in (("left", 0), ("right", image.width - 1)):
        floor = image.pixel(x, band[-1])
        cut = sum(1 for y in band if max(abs(a - b) for a, b in zip(image.pixel(x, y), floor)) > PIXEL_LEVELS)
        if cut > 3:
            problems.append(f"the lineup is cut by the {side} edge ({cut} pixels of its edge column are not the floor)")
    return problems


# A wrong option in the query ends the program as on the command line: the
# page learns its exit code and shows the error, it does not wait forever.
def case_bad_option_ends_the_page(run):
    with Chromium() as browser:
        page = browser.new_page(540, 960)
        page.navigate(run.url(rounds=0))
        page.wait_until("window.gumbrawl && window.gumbrawl.exited", 30, "the page to report the program's end")
        code = page.evaluate("window.gumbrawl.exitCode")
    said = [line for line in page.console if "--rounds" in line]
    if code != 2 or not said:
        raise Failure(f"?rounds=0 ended with {code} (native: 2) and printed {page.console[-3:]}")
    return f"exit 2: {said[0]}"


# The browser's language is the game's system language: a Russian browser
# starts the game in Russian (no language chosen in its settings yet).
def case_browser_language(run):
    with Chromium(extra_flags=["--lang=ru-RU", "--accept-lang=ru-RU,ru"]) as browser:
        page = browser.new_page(540, 960)
        page.navigate(run.url())
        line = page.wait_for_line(lambda l: "Texts in" in l, 60, "the game to say its language")
        languages = page.evaluate("navigator.languages.join(',')")
    if "Texts in ru" not in line:
        raise Failure(f"the browser's languages {languages} gave '{line}'")
    return f"navigator.languages {languages}: {line.strip()}"


# The headless sim under node gives the native sim's round lines.
def case_node_sim(run):
    node = shutil.which(os.environ.get("NODE", "node"))
    if not node:
        raise Failure("no node on PATH (set NODE)")
    script = os.path.join(run.build, "sim", "gumbrawl-sim.js")
    if not os.path.exists(script):
        raise Failure(f"{script} is missing")
    for seed in SIM_SEEDS:
        folder = run.folder(f"sim-{seed}")
        args = ["--bot", "--rounds", 3, "--seed", seed]
        expected = round_lines(run.native("gumbrawl-sim", [*args, "--data-dir", os.path.join(folder, "native")]))
        cmd = [node, "--no-experimental-fetch", script, *map(str, args), "--data-dir", os.path.join(folder, "node")]
        try:
            done = subprocess.run(cmd, capture_output=True, text=True, timeout=180, cwd=folder)
        except subprocess.TimeoutExpired:
            raise Failure(f"node sim (seed {seed}) took over 180 s") from None
        if done.returncode != 0:
            raise Failure(f"node sim (seed {seed}) exited with {done.returncode}: {' '.join(done.stderr.split())[-400:]}")
        got = round_lines(done.stdout)
        if not got:
            said = " ".join(done.stderr.split())[-300:]
            raise Failure(f"seed {seed}: node printed no round line (exit {done.returncode}): {said}")
        if got != expected:
            raise Failure(f"seed {seed}: node printed {got}, native {expected}")
    return f"seeds {', '.join(map(str, SIM_SEEDS))}: 3 rounds each as native"


# Replays cross between the builds: node's simulation plays every golden replay
# recorded natively, and one it records plays natively, fingerprints and all.
def case_node_replays(run):
    node = shutil.which(os.environ.get("NODE", "node"))
    if not node:
        raise Failure("no node on PATH (set NODE)")
    script = os.path.join(run.build, "sim", "gumbrawl-sim.js")
    folder = run.folder("node-replays")

    def node_sim(*args):
        done = subprocess.run([node, "--no-experimental-fetch", script, *args], capture_output=True, text=True,
                              timeout=180, cwd=folder)
        if done.returncode != 0:
            raise Failure(f"node sim {' '.join(args)} exited with {done.returncode}: {' '.join(done.stderr.split())[-300:]}")
        return done.stdout

    goldens = sorted(f for f in os.listdir(REPLAYS) if f.endswith(".replay"))
    for name in goldens:
        said = node_sim("--replay", os.path.join(REPLAYS, name))
        if "matches the recording" not in said or "all match" not in said:
            raise Failure(f"node plays {name} otherwise: {said.strip().splitlines()[-3:]}")
    recorded = os.path.join(folder, "node.replay")
    node_sim("--bot", "--seed", "7", "--record", recorded)
    said = run.native("gumbrawl-sim", ["--replay", recorded])
    if "matches the recording" not in said or "all match" not in said:
        raise Failure(f"the native sim plays node's recording otherwise: {said.strip().splitlines()[-3:]}")
    return f"{len(goldens)} golden replays as recorded; node's recording plays natively"


# The page plays a golden replay fetched from its site (never from another),
# and what it records with ?record= is handed to the player as a file that the
# native sim plays.
def case_page_replays(run):
    with Chromium() as browser:
        page = browser.new_page(270, 480)
        page.navigate(run.url(replay="http://example.invalid/x.replay"))
        page.wait_until("((document.getElementById('message') || {}).textContent || '').indexOf('only from this site') >= 0",
                        30, "a replay from another site refused")
        play_to_exit(page, run.url(replay="replays/won-round.replay", frames=240, size="270x480"), 240,
                     "a golden replay in the page")
        said = "\n".join(page.console)
        if "all match" not in said:
            raise Failure(f"the page played the golden replay otherwise: {page.console[-3:]}")
        page = browser.new_page(270, 480)
        play_to_exit(page, run.url(bot=True, seed=5, frames=300, dt=BOT_STEP, size="270x480", record="page.replay"),
                     240, "a recorded bot session in the page")
        data = page.evaluate("Array.from(window.gumbrawl.replays['page.replay'] || [])")
    if not data:
        raise Failure("the page kept no recording of its session")
    recorded = os.path.join(run.folder("page-replays"), "page.replay")
    with open(recorded, "wb") as f:
        f.write(bytes(data))
    native = run.native("gumbrawl-sim", ["--replay", recorded])
    if "matches the recording" not in native or "all match" not in native:
        raise Failure(f"the native sim plays the page's recording otherwise: {native.strip().splitlines()[-3:]}")
    return f"the golden round plays in the page; the page's {len(data)}-byte recording plays natively"


def case_websocket_client(run):
    return websocket_check.check()


CASES = [
    ("websocket_client", case_websocket_client),
    ("menu_screenshot", case_menu_screenshot),
    ("touch_play_and_merge", case_touch_play_and_merge),
    ("bot_round", case_bot_round),
    ("save_survives_reload", case_save_survives_reload),
    ("phone_layout", case_phone_layout),
    ("bad_option_ends_the_page", case_bad_option_ends_the_page),
    ("browser_language", case_browser_language),
    ("node_sim", case_node_sim),
    ("node_replays", case_node_replays),
    ("page_replays", case_page_replays),
]


class CaseTimeout(Exception):
    pass


def _on_alarm(signum, frame):
    raise CaseTimeout()


def native_programs(bin_dir):
    wanted = ("gumbrawl", "gumbrawl-sim")
    if all(os.access(os.path.join(bin_dir, p), os.X_OK) for p in wanted):
        return
    default = os.path.join(ROOT, "build", "debug", "app")
    if os.path.abspath(bin_dir) != default:
        raise SystemExit(f"run.py: {bin_dir} lacks {' or '.join(wanted)}")
    print("building the native debug programs (scripts/build debug)", flush=True)
    subprocess.run([os.path.join(ROOT, "scripts", "build"), "debug", *wanted], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build", help="the web build's folder (index.html, gumbrawl.js/.wasm/.data, sim/)")
    parser.add_argument("--native-bin", default=os.path.join(ROOT, "build", "debug", "app"))
    parser.add_argument("--only", help="comma-separated case names")
    opts = parser.parse_args()
    build = os.path.abspath(opts.build)
    if not os.path.exists(os.path.join(build, "index.html")):
        raise SystemExit(f"run.py: no index.html in {build}")
    native_programs(opts.native_bin)
    chosen = CASES
    if opts.only:
        names = opts.only.split(",")
        unknown = set(names) - {n for n, _ in CASES}
        if unknown:
            raise SystemExit(f"run.py: no case named {', '.join(sorted(unknown))}")
        chosen = [(n, f) for n, f in CASES if n in names]

    scratch = tempfile.mkdtemp(prefix="gumbrawl-webtest-")
    failed = []
    signal.signal(signal.SIGALRM, _on_alarm)
    # Stopped from outside (a CI timeout): unwind, so the browser and the server are stopped too.
    for sig in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, lambda signum, frame: sys.exit(128 + signum))
    try:
        with StaticServer(build, replays=REPLAYS) as server:
            run = Run(build, os.path.abspath(opts.native_bin), scratch, server)
            for name, case in chosen:
                started = time.monotonic()
                signal.alarm(CASE_SECONDS)
                try:
                    detail = case(run)
                    verdict = "ok  "
                except CaseTimeout:
                    detail, verdict = f"took over {CASE_SECONDS} s, stopped", "FAIL"
                except (Failure, AssertionError, BrowserError, CdpError, TimeoutError, png.PngError) as e:
                    detail, verdict = str(e), "FAIL"
                finally:
                    signal.alarm(0)
                if verdict == "FAIL":
                    failed.append(name)
                print(f"{verdict} {name:<26} {time.monotonic() - started:6.1f} s  {detail}", flush=True)
    finally:
        if failed:
            print(f"{len(failed)} of {len(chosen)} failed: {', '.join(failed)}; their files are in {scratch}")
        else:
            shutil.rmtree(scratch, ignore_errors=True)
            print(f"all {len(chosen)} passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
