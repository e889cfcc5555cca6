"""The balance report's numbers and pages: win rates with Wilson intervals per
grid cell, the content targets per level, the long-run streak figures, the
markdown table and the HTML page with its plots. Used by scripts/balance."""
import html
import math
import statistics
from collections import defaultdict

# What every shipped level must meet for a new player (card level 0).
TARGETS = {
    "goodAtStreak0": (0.60, 0.90),
    "noviceAtStreak0": (0.30, 0.70),
    "goodDropAtStreak3": 0.20,
    "medianSecondsMax": 150.0,
    "longestSecondsMax": 300.0,
}


def wilson(wins, n, z=1.96):
    """95 % Wilson score interval of a win rate."""
    if n == 0:
        return [0.0, 1.0]
    p = wins / n
    centre = (p + z * z / (2 * n)) / (1 + z * z / n)
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n)
    return [max(0.0, centre - half), min(1.0, centre + half)]


def _cell_stats(rows):
    wins = sum(1 for r in rows if r["result"] == "victory")
    secs = sorted(float(r["gameSeconds"]) for r in rows)
    return {
        "n": len(rows),
        "wins": wins,
        "winRate": wins / len(rows) if rows else 0.0,
        "ci95": wilson(wins, len(rows)),
        "medianSeconds": statistics.median(secs) if secs else 0.0,
        "p90Seconds": secs[min(len(secs) - 1, int(0.9 * len(secs)))] if secs else 0.0,
        "maxSeconds": secs[-1] if secs else 0.0,
        "meanMerges": statistics.fmean(r["merges"] for r in rows) if rows else 0.0,
        "meanMineIncome": statistics.fmean(r["mineIncome"] for r in rows) if rows else 0.0,
    }


def _long_run(rows):
    runs = defaultdict(list)
    for r in rows:
        runs[r["run"]].append(r)
    if not runs:
        return None
    for rs in runs.values():
        rs.sort(key=lambda r: r["round"])
    all_rounds = [r for rs in runs.values() for r in rs]
    wins = sum(1 for r in all_rounds if r["result"] == "victory")
    length = max(len(rs) for rs in runs.values())
    by_round, streak_by_round = [], []
    for i in range(length):
        at = [rs[i] for rs in runs.values() if i < len(rs)]
        by_round.append(sum(1 for r in at if r["result"] == "victory") / len(at))
        streak_by_round.append(statistics.fmean(r["streak"] for r in at))
    half = [r for rs in runs.values() for r in rs[len(rs) // 2:]]
    half_wins = sum(1 for r in half if r["result"] == "victory")
    streaks = defaultdict(int)
    for r in all_rounds:
        streaks[int(r["streak"])] += 1
    return {
        "runs": len(runs),
        "rounds": len(all_rounds),
        "winRate": wins / len(all_rounds),
        "ci95": wilson(wins, len(all_rounds)),
        "secondHalfWinRate": half_wins / len(half) if half else 0.0,
        "secondHalfCi95": wilson(half_wins, len(half)),
        "winRateByRound": by_round,
        "meanStreakByRound": streak_by_round,
        "streakCounts": {str(k): v for k, v in sorted(streaks.items())},
        "levelsPlayed": sorted({int(r["level"]) for r in all_rounds}),
    }


def summarize(rows, levels, args, wall_seconds, workers):
    grid = [r for r in rows if r["kind"] == "grid"]
    cells = defaultdict(list)
    for r in grid:
        cells[(int(r["level"]), r["skill"], int(r["cardLevel"]), int(r["streak"]))].append(r)
    cell_list = []
    for (level, skill, card, streak), rs in sorted(cells.items()):
        cell_list.append({"level": level, "skill": skill, "cardLevel": card, "streak": streak, **_cell_stats(rs)})

    def rate(level, skill, streak):
        rs = cells.get((level, skill, 0, streak))
        return _cell_stats(rs)["winRate"] if rs else None

    per_level, failures = [], []
    for level in levels:
        rs = [r for r in grid if int(r["level"]) == level]
        if not rs:
            continue
        stats = _cell_stats(rs)
        entry = {"level": level, "good0": rate(level, "good", 0), "novice0": rate(level, "novice", 0),
                 "good3": rate(level, "good", 3), "medianSeconds": stats["medianSeconds"],
                 "maxSeconds": stats["maxSeconds"]}
        entry["drop3"] = entry["good0"] - entry["good3"] if None not in (entry["good0"], entry["good3"]) else None
        checks = {}
        lo, hi = TARGETS["goodAtStreak0"]
        if entry["good0"] is not None:
            checks["good0"] = lo <= entry["good0"] <= hi
        lo, hi = TARGETS["noviceAtStreak0"]
        if entry["novice0"] is not None:
            checks["novice0"] = lo <= entry["novice0"] <= hi
        if entry["drop3"] is not None:
            checks["drop3"] = entry["drop3"] >= TARGETS["goodDropAtStreak3"] - 1e-9
        checks["median"] = entry["medianSeconds"] <= TARGETS["medianSecondsMax"]
        checks["longest"] = entry["maxSeconds"] <= TARGETS["longestSecondsMax"]
        entry["checks"] = checks
        failures += [f"level {level}: {name}" for name, ok in checks.items() if not ok]
        per_level.append(entry)

    long_rows = [r for r in rows if r["kind"] == "longrun"]
    game_seconds = sum(float(r["gameSeconds"]) for r in rows)
    rps = len(rows) / wall_seconds if wall_seconds > 0 else 0.0
    return {
        "run": {
            "rounds": len(rows),
            "gridRounds": len(grid),
            "longRunRounds": len(long_rows),
            "wallSeconds": round(wall_seconds, 2),
            "workers": workers,
            "roundsPerSecond": rps,
            "roundsPerSecondPerWorker": rps / workers if workers else None,
            "gameSecondsSimulated": round(game_seconds, 1),
            "dt": args.dt,
            "seeds": args.seeds,
            "scheduler": args.scheduler or ("serial" if args.serial else "local"),
        },
        "targets": TARGETS,
        "cells": cell_list,
        "levels": per_level,
        "longRun": _long_run(long_rows),
        "checks": {"allPass": not failures, "failures": failures},
    }


def _pct(x):
    return "-" if x is None else f"{100 * x:.0f} %"


def table(summary):
    lines = ["| level | good @0 | novice @0 | good @+3 | drop | median s | longest s | ok |",
             "|---:|---:|---:|---:|---:|---:|---:|:--|"]
    for e in summary["levels"]:
        ok = "yes" if all(e["checks"].values()) else "no: " + ", ".join(k for k, v in e["checks"].items() if not v)
        lines.append(f"| {e['level']} | {_pct(e['good0'])} | {_pct(e['novice0'])} | {_pct(e['good3'])} | "
                     f"{_pct(e['drop3'])} | {e['medianSeconds']:.0f} | {e['maxSeconds']:.0f} | {ok} |")
    lr = summary["longRun"]
    if lr:
        lines.append("")
        lines.append(f"long run: {lr['runs']} runs x {lr['rounds'] // max(1, lr['runs'])} rounds, won "
                     f"{_pct(lr['winRate'])} (95 % {_pct(lr['ci95'][0])}-{_pct(lr['ci95'][1])}), second half "
                     f"{_pct(lr['secondHalfWinRate'])}")
    return "\n".join(lines)


# ---- plots and page

def _plots(out, rows, summary):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    made = []
    cells = summary["cells"]
    levels = [e["level"] for e in summary["levels"]]
    streaks = sorted({c["streak"] for c in cells if c["cardLevel"] == 0})

    # Win rate per level and skill, one panel per streak, with 95 % intervals.
    if cells and levels:
        fig, axes = plt.subplots(1, max(1, len(streaks)), figsize=(6 * max(1, len(streaks)), 4), squeeze=False)
        for ax, streak in zip(axes[0], streaks):
            for i, (skill, colour) in enumerate((("novice", "tab:orange"), ("good", "tab:blue"))):
                pts = [c for c in cells if c["skill"] == skill and c["streak"] == streak and c["cardLevel"] == 0]
                if not pts:
                    continue
                xs = [c["level"] + (i - 0.5) * 0.25 for c in pts]
                ys = [c["winRate"] for c in pts]
                err = [[c["winRate"] - c["ci95"][0] for c in pts], [c["ci95"][1] - c["winRate"] for c in pts]]
                ax.errorbar(xs, ys, yerr=err, fmt="o", capsize=3, color=colour, label=skill)
            ax.axhspan(0.6, 0.9, color="tab:blue", alpha=0.08)
            ax.axhspan(0.3, 0.7, color="tab:orange", alpha=0.06)
            ax.set_ylim(-0.02, 1.02)
            ax.set_xticks(levels)
            ax.set_xlabel("level")
            ax.set_ylabel("win rate (95 % interval)")
            ax.set_title(f"card level 0, streak {streak:+d}")
            ax.legend()
        fig.tight_layout()
        fig.savefig(out / "win_rates.png", dpi=90)
        plt.close(fig)
        made.append(("win_rates.png", "Win rate per level and bot skill (shaded: the target bands)"))

    # Round lengths per level.
    grid = [r for r in rows if r["kind"] == "grid"]
    if grid and levels:
        fig, ax = plt.subplots(figsize=(10, 4))
        data = [[float(r["gameSeconds"]) for r in grid if int(r["level"]) == lv] for lv in levels]
        ax.boxplot(data, labels=[str(lv) for lv in levels], showfliers=True)
        ax.axhline(150, color="tab:red", linestyle="--", linewidth=1, label="150 s median limit")
        ax.axhline(300, color="black", linestyle=":", linewidth=1, label="5 min limit")
        ax.set_xlabel("level")
        ax.set_ylabel("game seconds")
        ax.legend()
        fig.tight_layout()
        fig.savefig(out / "round_lengths.png", dpi=90)
        plt.close(fig)
        made.append(("round_lengths.png", "Round lengths per level (every round of the grid)"))

    # The streak's effect on the good bot.
    if len(streaks) > 1:
        fig, ax = plt.subplots(figsize=(7, 4))
        for lv in levels:
            pts = sorted((c for c in cells if c["level"] == lv and c["skill"] == "good" and c["cardLevel"] == 0),
                         key=lambda c: c["streak"])
            if pts:
                ax.plot([c["streak"] for c in pts], [c["winRate"] for c in pts], marker="o", label=f"level {lv}")
        ax.set_xlabel("streak at the start of the round")
        ax.set_ylabel("good bot win rate")
        ax.set_ylim(-0.02, 1.02)
        ax.legend(ncol=3, fontsize="small")
        fig.tight_layout()
        fig.savefig(out / "streak_effect.png", dpi=90)
        plt.close(fig)
        made.append(("streak_effect.png", "The streak's effect (good bot, card level 0)"))

    lr = summary["longRun"]
    if lr:
        fig, (ax1, ax2) = plt.subplots(1, 2, figsize=(11, 4))
        rates = lr["winRateByRound"]
        window = 5
        rolling = [sum(rates[max(0, i - window + 1):i + 1]) / len(rates[max(0, i - window + 1):i + 1])
                   for i in range(len(rates))]
        ax1.plot(range(1, len(rates) + 1), rolling, label=f"win rate ({window}-round mean over runs)")
        ax1.axhline(0.5, color="grey", linestyle="--", linewidth=1)
        ax1.set_ylim(-0.02, 1.02)
        ax1.set_xlabel("round of the run")
        ax1.set_ylabel("win rate")
        ax1b = ax1.twinx()
        ax1b.plot(range(1, len(rates) + 1), lr["meanStreakByRound"], color="tab:green", label="mean streak")
        ax1b.set_ylabel("mean streak", color="tab:green")
        ax1.legend(loc="lower left")
        ks = sorted(int(k) for k in lr["streakCounts"])
        ax2.bar(ks, [lr["streakCounts"][str(k)] for k in ks])
        ax2.set_xlabel("streak at the start of a round")
        ax2.set_ylabel("rounds")
        fig.tight_layout()
        fig.savefig(out / "long_run.png", dpi=90)
        plt.close(fig)
        made.append(("long_run.png", "Long run: a fresh profile plays the random level order, the streak moves"))
    return made


def write_html(out, rows, summary):
    plots = _plots(out, rows, summary)
    run = summary["run"]
    esc = html.escape
    parts = ["<!doctype html><meta charset='utf-8'><title>Gumbrawl balance report</title>",
             "<style>body{font-family:sans-serif;max-width:1150px;margin:2em auto;color:#222}"
             "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:3px 8px;text-align:right}"
             ".bad{background:#fdd}.ok{background:#dfd}img{max-width:100%}</style>",
             "<h1>Gumbrawl balance report</h1>",
             f"<p>{run['rounds']} rounds ({run['gridRounds']} in the grid, {run['longRunRounds']} in long runs), "
             f"{run['wallSeconds']} s wall on {esc(str(run['scheduler']))} with {run['workers'] or '?'} workers, "
             f"{run['roundsPerSecond']:.1f} rounds/s, step {run['dt']:.4f} s, {run['seeds']} seeds per cell.</p>",
             "<h2>Levels at card level 0</h2><table><tr><th>level</th><th>good @0</th><th>novice @0</th>"
             "<th>good @+3</th><th>drop</th><th>median s</th><th>longest s</th></tr>"]
    for e in summary["levels"]:
        c = e["checks"]

        def cell(text, name):
            cls = "" if name not in c else (" class='ok'" if c[name] else " class='bad'")
            return f"<td{cls}>{text}</td>"
        median, longest = f"{e['medianSeconds']:.0f}", f"{e['maxSeconds']:.0f}"
        parts.append(f"<tr><td>{e['level']}</td>{cell(_pct(e['good0']), 'good0')}{cell(_pct(e['novice0']), 'novice0')}"
                     f"<td>{_pct(e['good3'])}</td>{cell(_pct(e['drop3']), 'drop3')}"
                     f"{cell(median, 'median')}{cell(longest, 'longest')}</tr>")
    parts.append("</table>")
    t = summary["targets"]
    parts.append(f"<p>Targets: good bot {t['goodAtStreak0'][0]:.0%}-{t['goodAtStreak0'][1]:.0%} and novice "
                 f"{t['noviceAtStreak0'][0]:.0%}-{t['noviceAtStreak0'][1]:.0%} at streak 0; the good bot at least "
                 f"{t['goodDropAtStreak3']:.0%} lower at streak +3; median round at most {t['medianSecondsMax']:.0f} s, "
                 f"none beyond {t['longestSecondsMax']:.0f} s.</p>")
    failures = summary["checks"]["failures"]
    parts.append("<p><b>All targets met.</b></p>" if not failures else
                 "<p><b>Missed:</b> " + esc(", ".join(failures)) + "</p>")
    lr = summary["longRun"]
    if lr:
        parts.append(f"<h2>Long run</h2><p>{lr['runs']} runs, {lr['rounds']} rounds: won {_pct(lr['winRate'])} "
                     f"(95 % {_pct(lr['ci95'][0])}-{_pct(lr['ci95'][1])}); second half of each run "
                     f"{_pct(lr['secondHalfWinRate'])} (95 % {_pct(lr['secondHalfCi95'][0])}-"
                     f"{_pct(lr['secondHalfCi95'][1])}). Levels played: {', '.join(map(str, lr['levelsPlayed']))}.</p>")
    for name, caption in plots:
        parts.append(f"<h3>{esc(caption)}</h3><img src='{esc(name)}' alt='{esc(caption)}'>")
    parts.append("<p>Every round is in <a href='rounds.csv'>rounds.csv</a>; the numbers in "
                 "<a href='summary.json'>summary.json</a>.</p>")
    (out / "index.html").write_text("\n".join(parts) + "\n")
