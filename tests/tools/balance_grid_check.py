#!/usr/bin/python3
"""The balance report end to end on a tiny grid: scripts/balance runs 2 levels x
seeds 5..6 x both bot skills on a local Dask cluster of real gumbrawl-sim
processes, plus a two-round lifetime run per skill, and the CSV, the JSON
summary and the HTML page it writes must agree with each other and with a
round played again directly by the same program.

  balance_grid_check.py ROOT GUMBRAWL_SIM

Everything it writes stays in one temporary folder (the report, the cluster's
scratch space, matplotlib's cache)."""
import csv
import html
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

LEVELS = [1, 2]
SEEDS = [5, 6]  # any range, not only 1..N
SKILLS = ["novice", "good"]
DT = "0.05"  # a coarse step keeps the check quick; the rounds are still whole rounds

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)
        print(f"FAIL: {what}", file=sys.stderr)


def main(root, sim):
    with tempfile.TemporaryDirectory(prefix="gumbrawl-balance-check-") as tmp:
        tmp = Path(tmp)
        out = tmp / "report"
        env = dict(os.environ, TMPDIR=str(tmp), MPLCONFIGDIR=str(tmp / "mpl"), DASK_CONFIG=str(tmp / "dask"),
                   DASK_TEMPORARY_DIRECTORY=str(tmp / "dask-scratch"))
        cmd = [str(root / "scripts" / "balance"), "--levels", ",".join(map(str, LEVELS)),
               "--seeds", f"{SEEDS[0]}..{SEEDS[-1]}", "--card-levels", "0", "--streaks", "0",
               "--skills", ",".join(SKILLS), "--lifetime-runs", "1", "--lifetime-rounds", "2", "--workers", "3",
               "--dt", DT, "--sim", str(sim), "--out", str(out)]
        proc = subprocess.run(cmd, cwd=tmp, env=env, capture_output=True, text=True, timeout=900)
        sys.stderr.write(proc.stderr[-3000:])
        check(proc.returncode == 0, f"scripts/balance exited {proc.returncode}")
        if proc.returncode != 0:
            return
        check("runs on a local cluster of 3 workers" in proc.stderr, "it names the local cluster it runs on")
        runs = len(LEVELS) * len(SEEDS) * len(SKILLS) + len(SKILLS)
        check(f"{runs}/{runs} runs" in proc.stderr, "progress reaches every run")
        check("dashboard" not in proc.stderr, "no dashboard unless asked for")

        with open(out / "rounds.csv", newline="") as f:
            rows = list(csv.DictReader(f))
        grid = [r for r in rows if r["kind"] == "grid"]
        lifetime = [r for r in rows if r["kind"] == "lifetime"]
        cells = sorted((int(r["level"]), r["skill"], int(r["seed"])) for r in grid)
        expected = sorted((lv, sk, sd) for lv in LEVELS for sk in SKILLS for sd in SEEDS)
        check(cells == expected, f"one grid round per level, skill and seed: {cells}")
        for skill in SKILLS:
            mine = [r for r in lifetime if r["skill"] == skill]
            check([int(r["round"]) for r in mine] == [1, 2], f"the {skill} lifetime run's two rounds in order")
            check(int(mine[0]["seed"]) == SEEDS[0], f"the {skill} lifetime run takes the range's first seed")
            check(int(mine[0]["gold"]) > 0 and mine[0]["chestLost"] in ("True", "False"),
                  f"the lifetime rows carry gold and chests: {mine[0]}")
        for r in grid:
            check(r["result"] in ("victory", "defeat"), f"a result: {r}")
            check(int(r["cardLevel"]) == 0 and int(r["streak"]) == 0, f"a fresh profile: {r}")
            check(0 < float(r["gameSeconds"]) <= 300, f"a round that ended within five minutes: {r}")
            won = r["result"] == "victory"
            check((int(r["enemyHealthLeft"]) == 0) == won, f"the loser's health is gone: {r}")
            check(int(r["unitsBought"]) >= 0 and int(r["sent"]) > 0, f"the bot bought and sent units: {r}")

        summary = json.loads((out / "summary.json").read_text())
        check(summary["run"]["gridRounds"] == len(expected), "the summary counts the grid's rounds")
        check(summary["run"]["lifetimeRounds"] == 2 * len(SKILLS), "the summary counts the lifetime rounds")
        check(summary["run"]["seeds"] == [SEEDS[0], SEEDS[-1]], "the summary names the seed range")
        check([g["goal"] for g in summary["verdicts"]] ==
              ["goodAtStreak0", "noviceAtStreak0", "streakDrop", "lifetime", "roundLengths"], "one verdict per goal")
        check(summary["run"]["workers"] == 3 and summary["run"]["scheduler"] == "local", "the summary names the cluster")
        for lv in LEVELS:
            for sk in SKILLS:
                cell = [c for c in summary["cells"] if c["level"] == lv and c["skill"] == sk]
                wins = sum(1 for r in grid if int(r["level"]) == lv and r["skill"] == sk and r["result"] == "victory")
                check(len(cell) == 1 and cell[0]["n"] == len(SEEDS) and cell[0]["wins"] == wins,
                      f"level {lv} {sk}: the summary's wins match the CSV ({wins})")
                if cell:
                    lo, hi = cell[0]["ci95"]
                    check(0 <= lo <= cell[0]["winRate"] <= hi <= 1, f"level {lv} {sk}: an interval around the rate")
        for skill in SKILLS:
            windows = summary["lifetime"][skill]["windows"]
            check(len(windows) == 1 and windows[0]["n"] == 2, f"the {skill} lifetime in one window of two rounds")

        page = (out / "index.html").read_text()
        check("<table>" in page, "the page holds the table")
        for goal in summary["verdicts"]:
            check(html.escape(goal["text"]) in page, f"the page's top names the goal {goal['goal']}")
        for png in ("win_rates.png", "round_lengths.png", "lifetime.png"):
            check(png in page and (out / png).stat().st_size > 1000, f"the page shows {png}")

        # The cluster passed each round's settings through: playing one cell again gives the same round.
        again = subprocess.run([str(sim), "--json", "--data-dir", str(tmp / "again"), "--level", "2", "--seed", "6",
                                "--bot-skill", "good", "--card-level", "0", "--win-combo", "0", "--dt", DT],
                               capture_output=True, text=True, timeout=600, env=env)
        line = json.loads(again.stdout.strip().splitlines()[-1])
        row = next(r for r in grid if r["level"] == "2" and r["seed"] == "6" and r["skill"] == "good")
        check(line["result"] == row["result"] and abs(line["gameSeconds"] - float(row["gameSeconds"])) < 1e-6,
              f"the same round when played again: {line} vs {row}")


if __name__ == "__main__":
    main(Path(sys.argv[1]), Path(sys.argv[2]))
    print("balance grid: " + ("ok" if not failures else f"{len(failures)} failures"))
    sys.exit(1 if failures else 0)
