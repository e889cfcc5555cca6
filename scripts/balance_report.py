"""The balance report's numbers and pages: win rates with Wilson intervals per
grid cell (level x card level x streak x skill), a verdict only where an
interval lies wholly outside its band, the streak's pull per card level, the
lifetime curves (win rate per window of rounds, card levels, gold, chests),
round lengths per skill, one line per goal, the markdown table and the HTML
page with its plots. Used by scripts/balance."""
import html
import itertools
import math
import statistics
from collections import defaultdict

# The goals a designer holds the game to.
GOALS = {
    "goodAtStreak0": (0.60, 0.90),  # good bot, every level, every card level of the grid
    "noviceAtStreak0": (0.30, 0.70),
    "streakDrop": 0.20,  # +3 at least this much harder than 0, at every card level (pooled over levels)
    "dropStreak": 3,
    "lifetimeBand": (0.40, 0.60),  # every window of a lifetime run, both skills
    "lifetimeWindow": 100,
    "medianSecondsMax": 150.0,  # every grid cell's median round
    "longestSecondsMax": 300.0,  # every round
}

SKILLS = ("novice", "good")
BAND_OF_SKILL = {"good": "goodAtStreak0", "novice": "noviceAtStreak0"}
Z95 = 1.959964


def wilson(wins, n, z=Z95):
    """95 % Wilson score interval of a win rate; [0, 1] when nothing was played."""
    if n <= 0:
        return [0.0, 1.0]
    p = wins / n
    denom = 1 + z * z / n
    centre = (p + z * z / (2 * n)) / denom
    half = z * math.sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / denom
    return [max(0.0, centre - half), min(1.0, centre + half)]


def difference_interval(wins_a, n_a, wins_b, n_b):
    """95 % interval of rate a minus rate b (Newcombe's hybrid of two Wilson intervals)."""
    pa, pb = wins_a / n_a, wins_b / n_b
    la, ua = wilson(wins_a, n_a)
    lb, ub = wilson(wins_b, n_b)
    d = pa - pb
    return [d - math.sqrt((pa - la) ** 2 + (ub - pb) ** 2), d + math.sqrt((ua - pa) ** 2 + (pb - lb) ** 2)]


def band_verdict(interval, lo, hi):
    """'low' or 'high' only where the whole interval lies outside [lo, hi];
    'in' where it lies inside; None (no verdict) where it straddles an edge."""
    if interval[1] < lo:
        return "low"
    if interval[0] > hi:
        return "high"
    if lo <= interval[0] and interval[1] <= hi:
        return "in"
    return None


def at_least_verdict(interval, floor):
    """'below' where the whole interval lies under `floor`, 'met' where all of it
    is at or above it, None where it straddles."""
    if interval[1] < floor:
        return "below"
    if interval[0] >= floor:
        return "met"
    return None


def _rate(rows):
    wins = sum(1 for r in rows if r["result"] == "victory")
    return wins, len(rows)


def _cell_stats(rows):
    wins, n = _rate(rows)
    secs = sorted(float(r["gameSeconds"]) for r in rows)
    return {
        "n": n,
        "wins": wins,
        "winRate": wins / n if n else 0.0,
        "ci95": wilson(wins, n),
        "medianSeconds": statistics.median(secs) if secs else 0.0,
        "maxSeconds": secs[-1] if secs else 0.0,
        "meanMerges": statistics.fmean(float(r["merges"]) for r in rows) if rows else 0.0,
        "meanMineIncome": statistics.fmean(float(r["mineIncome"]) for r in rows) if rows else 0.0,
    }


def _lost(row):
    """The round's prize chest found four full slots (a CSV holds the flag as text)."""
    return str(row.get("chestLost")).lower() in ("true", "1")


def _lifetime(rows, window):
    """Per skill: the runs' rounds in order, pooled into windows of `window` rounds."""
    out = {}
    by_skill = defaultdict(lambda: defaultdict(list))
    for r in rows:
        by_skill[r["skill"]][r["run"]].append(r)
    for skill, runs in sorted(by_skill.items()):
        for rs in runs.values():
            rs.sort(key=lambda r: int(r["round"]))
        length = max(len(rs) for rs in runs.values())
        windows = []
        for start in range(0, length, window):
            at = [r for rs in runs.values() for r in rs[start:start + window]]
            wins, n = _rate(at)
            ci = wilson(wins, n)
            windows.append({"from": start + 1, "to": min(start + window, length), "n": n, "wins": wins,
                            "winRate": wins / n if n else 0.0, "ci95": ci,
                            "verdict": band_verdict(ci, *GOALS["lifetimeBand"])})
        per_round = []
        for i in range(length):
            at = [rs[i] for rs in runs.values() if i < len(rs)]
            per_round.append({
                "round": i + 1,
                "winRate": sum(1 for r in at if r["result"] == "victory") / len(at),
                "cardLevelMean": statistics.fmean(float(r.get("cardLevelMean") or 0) for r in at),
                "gold": statistics.fmean(float(r.get("gold") or 0) for r in at),
                "streak": statistics.fmean(float(r["streak"]) for r in at),
                "chestsOpened": statistics.fmean(float(r.get("chestsOpened") or 0) for r in at),
                "chestsLost": statistics.fmean(1.0 if _lost(r) else 0.0 for r in at),
            })
        all_rounds = [r for rs in runs.values() for r in rs]
        wins, n = _rate(all_rounds)
        longest_run_of_wins = 0
        for rs in runs.values():
            current = 0
            for r in rs:
                current = current + 1 if r["result"] == "victory" else 0
                longest_run_of_wins = max(longest_run_of_wins, current)
        out[skill] = {
            "runs": len(runs),
            "rounds": n,
            "winRate": wins / n if n else 0.0,
            "ci95": wilson(wins, n),
            "windows": windows,
            "perRound": per_round,
            "chestsOpened": sum(int(float(r.get("chestsOpened") or 0)) for r in all_rounds),
            "chestsLost": sum(1 for r in all_rounds if _lost(r)),
            "finalCardLevelMean": per_round[-1]["cardLevelMean"] if per_round else 0.0,
            "longestWinRun": longest_run_of_wins,
            "maxSeconds": max((float(r["gameSeconds"]) for r in all_rounds), default=0.0),
        }
    return out


def _goal_lines(cells, drops, lifetime, grid_rows, all_rows):
    """One line per goal: FAIL where some interval lies wholly outside its band,
    else PASS (the cells whose interval straddles an edge are counted, with no
    verdict), OPEN where nothing was played for it."""
    goals = []

    def line(name, failing, open_count, total, what):
        status = "FAIL" if failing else ("PASS" if total else "OPEN")
        text = (f"{what}: {total - len(failing) - open_count} of {total} wholly inside, {open_count} too close to "
                f"call, {len(failing)} outside")
        if failing:
            text += ": " + ", ".join(failing[:12]) + (" ..." if len(failing) > 12 else "")
        goals.append({"goal": name, "status": status, "text": text})

    for skill in ("good", "novice"):
        lo, hi = GOALS[BAND_OF_SKILL[skill]]
        picked = [c for c in cells if c["skill"] == skill and c["streak"] == 0]
        failing = [f"L{c['level']}/card {c['cardLevel']} {100 * c['winRate']:.0f} % ({c['verdict']})" for c in picked
                   if c["verdict"] in ("low", "high")]
        open_count = sum(1 for c in picked if c["verdict"] is None)
        line(f"{skill}AtStreak0", failing, open_count, len(picked),
             f"{skill} bot at streak 0, each level and card level, within {lo:.0%}-{hi:.0%}")

    failing = [f"{d['skill']} card {d['cardLevel']} drop {100 * d['drop']:.0f} pts" for d in drops
               if d["verdict"] == "below"]
    open_count = sum(1 for d in drops if d["verdict"] is None)
    line("streakDrop", failing, open_count, len(drops),
         f"streak +{GOALS['dropStreak']} at least {GOALS['streakDrop']:.0%} points harder than 0, each card level "
         "and skill")

    windows = [(skill, w) for skill, lt in sorted(lifetime.items()) for w in lt["windows"]]
    failing = [f"{skill} rounds {w['from']}-{w['to']} {100 * w['winRate']:.0f} %" for skill, w in windows
               if w["verdict"] in ("low", "high")]
    open_count = sum(1 for _, w in windows if w["verdict"] is None)
    lo, hi = GOALS["lifetimeBand"]
    line("lifetime", failing, open_count, len(windows),
         f"lifetime, every {GOALS['lifetimeWindow']}-round window of both skills, within {lo:.0%}-{hi:.0%}")

    slow = [f"L{c['level']}/card {c['cardLevel']}/{c['streak']:+d} {c['skill']} {c['medianSeconds']:.0f} s"
            for c in cells if c["medianSeconds"] > GOALS["medianSecondsMax"]]
    longest = max((float(r["gameSeconds"]) for r in all_rows), default=0.0)
    too_long = sum(1 for r in all_rows if float(r["gameSeconds"]) > GOALS["longestSecondsMax"])
    status = "FAIL" if slow or too_long else ("PASS" if all_rows else "OPEN")
    text = (f"round lengths: every cell's median at most {GOALS['medianSecondsMax']:.0f} s "
            f"({len(cells) - len(slow)} of {len(cells)}), no round over {GOALS['longestSecondsMax']:.0f} s "
            f"(longest {longest:.0f} s, {too_long} over)")
    if slow:
        text += "; slow: " + ", ".join(slow[:8])
    goals.append({"goal": "roundLengths", "status": status, "text": text})
    return goals


def summarize(rows, levels, args, wall_seconds, workers):
    grid = [r for r in rows if r["kind"] == "grid"]
    life_rows = [r for r in rows if r["kind"] == "lifetime"]
    cells = defaultdict(list)
    for r in grid:
        cells[(int(r["level"]), int(r["cardLevel"]), int(r["streak"]), r["skill"])].append(r)
    cell_list = []
    for (level, card, streak, skill), rs in sorted(cells.items()):
        c = {"level": level, "cardLevel": card, "streak": streak, "skill": skill, **_cell_stats(rs)}
        c["verdict"] = band_verdict(c["ci95"], *GOALS[BAND_OF_SKILL[skill]]) if streak == 0 else None
        cell_list.append(c)

    # The streak's pull per card level and skill, pooled over the levels.
    drops = []
    pooled = defaultdict(list)
    for r in grid:
        pooled[(int(r["cardLevel"]), r["skill"], int(r["streak"]))].append(r)
    for card in sorted({k[0] for k in pooled}):
        for skill in SKILLS:
            base, hard = pooled.get((card, skill, 0)), pooled.get((card, skill, GOALS["dropStreak"]))
            if not base or not hard:
                continue
            (wa, na), (wb, nb) = _rate(base), _rate(hard)
            ci = difference_interval(wa, na, wb, nb)
            drops.append({"cardLevel": card, "skill": skill, "rate0": wa / na, "rateHard": wb / nb,
                          "drop": wa / na - wb / nb, "ci95": ci, "verdict": at_least_verdict(ci, GOALS["streakDrop"])})

    lengths = {}
    for skill in SKILLS:
        secs = sorted(float(r["gameSeconds"]) for r in rows if r["skill"] == skill)
        if secs:
            lengths[skill] = {"rounds": len(secs), "medianSeconds": statistics.median(secs),
                              "p90Seconds": secs[min(len(secs) - 1, int(0.9 * len(secs)))], "maxSeconds": secs[-1]}

    lifetime = _lifetime(life_rows, GOALS["lifetimeWindow"])
    goals = _goal_lines(cell_list, drops, lifetime, grid, rows)
    rps = len(rows) / wall_seconds if wall_seconds > 0 else 0.0
    return {
        "run": {
            "rounds": len(rows),
            "gridRounds": len(grid),
            "lifetimeRounds": len(life_rows),
            "wallSeconds": round(wall_seconds, 2),
            "workers": workers,
            "roundsPerSecond": rps,
            "dt": args.dt,
            "seeds": [args.seeds[0], args.seeds[-1]],
            "levels": levels,
            "cardLevels": args.card_levels,
            "streaks": args.streaks,
            "scheduler": args.scheduler or ("serial" if args.serial else "local"),
        },
        "goals": GOALS,
        "verdicts": goals,
        "cells": cell_list,
        "streakDrops": drops,
        "roundLengths": lengths,
        "lifetime": lifetime,
        "checks": {"allPass": all(g["status"] != "FAIL" for g in goals),
                   "failures": [g["text"] for g in goals if g["status"] == "FAIL"]},
    }


def _pct(x):
    return "-" if x is None else f"{100 * x:.0f} %"


def _ci(c):
    return f"{100 * c['winRate']:.0f} ({100 * c['ci95'][0]:.0f}-{100 * c['ci95'][1]:.0f})"


def _mark(verdict):
    return {"low": " LOW", "high": " HIGH", "below": " BELOW"}.get(verdict, "")


def table(summary):
    """The page's top lines and grid as markdown: win rate % (95 % interval) per level."""
    lines = [f"{g['status']}: {g['text']}" for g in summary["verdicts"]]
    cells = summary["cells"]
    cards = sorted({c["cardLevel"] for c in cells})
    streaks = sorted({c["streak"] for c in cells})
    for card in cards:
        cols = [(skill, streak) for streak in streaks for skill in ("good", "novice")]
        lines += ["", f"card level {card}: win % (95 % interval) per level",
                  "| level | " + " | ".join(f"{sk} {st:+d}" for sk, st in cols) + " | median s |",
                  "|---:|" + "---:|" * len(cols) + "---:|"]
        for level in sorted({c["level"] for c in cells}):
            row = [f"| {level} "]
            medians = []
            for skill, streak in cols:
                c = next((c for c in cells if c["level"] == level and c["cardLevel"] == card and c["skill"] == skill
                          and c["streak"] == streak), None)
                row.append("-" if not c else _ci(c) + _mark(c["verdict"]))
                if c:
                    medians.append(c["medianSeconds"])
            lines.append(" | ".join(row) + f" | {max(medians):.0f} |" if medians else " | ".join(row) + " | - |")
    if summary["streakDrops"]:
        lines += ["", "| card level | skill | @0 | @+3 | drop (95 %) |", "|---:|:--|---:|---:|---:|"]
        for d in summary["streakDrops"]:
            lines.append(f"| {d['cardLevel']} | {d['skill']} | {_pct(d['rate0'])} | {_pct(d['rateHard'])} | "
                         f"{100 * d['drop']:.0f} ({100 * d['ci95'][0]:.0f} to {100 * d['ci95'][1]:.0f})"
                         f"{_mark(d['verdict'])} |")
    for skill, lt in sorted(summary["lifetime"].items()):
        lines += ["", f"lifetime {skill}: {lt['runs']} runs, {lt['rounds']} rounds, won {_pct(lt['winRate'])}, "
                  f"longest win run {lt['longestWinRun']}, mean card level at the end {lt['finalCardLevelMean']:.1f}, "
                  f"chests opened {lt['chestsOpened']}, lost to full slots {lt['chestsLost']}"]
        lines.append("| rounds | " + " | ".join(f"{w['from']}-{w['to']}" for w in lt["windows"]) + " |")
        lines.append("|:--|" + "---:|" * len(lt["windows"]) + "")
        lines.append("| win % | " + " | ".join(_ci(w) + _mark(w["verdict"]) for w in lt["windows"]) + " |")
    lengths = summary["roundLengths"]
    if lengths:
        lines += ["", "round lengths: " + "; ".join(
            f"{skill} median {v['medianSeconds']:.0f} s, p90 {v['p90Seconds']:.0f} s, longest {v['maxSeconds']:.0f} s"
            for skill, v in sorted(lengths.items()))]
    return "\n".join(lines)


# ---- plots and page

def _plots(out, rows, summary):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    made = []
    cells = summary["cells"]
    levels = sorted({c["level"] for c in cells})
    cards = sorted({c["cardLevel"] for c in cells})
    streaks = sorted({c["streak"] for c in cells})
    colours = {"novice": "tab:orange", "good": "tab:blue"}

    # Win rate per level and skill with 95 % intervals: one row per card level, one column per streak.
    if cells:
        fig, axes = plt.subplots(len(cards), len(streaks), figsize=(5.5 * len(streaks), 3.4 * len(cards)),
                                 squeeze=False)
        for i, card in enumerate(cards):
            for j, streak in enumerate(streaks):
                ax = axes[i][j]
                for k, skill in enumerate(SKILLS):
                    pts = [c for c in cells if c["skill"] == skill and c["streak"] == streak and c["cardLevel"] == card]
                    if not pts:
                        continue
                    xs = [c["level"] + (k - 0.5) * 0.25 for c in pts]
                    ys = [c["winRate"] for c in pts]
                    err = [[c["winRate"] - c["ci95"][0] for c in pts], [c["ci95"][1] - c["winRate"] for c in pts]]
                    ax.errorbar(xs, ys, yerr=err, fmt="o", capsize=3, color=colours[skill], label=skill)
                if streak == 0:
                    ax.axhspan(*GOALS["goodAtStreak0"], color="tab:blue", alpha=0.08)
                    ax.axhspan(*GOALS["noviceAtStreak0"], color="tab:orange", alpha=0.06)
                ax.set_ylim(-0.02, 1.02)
                ax.set_xticks(levels)
                ax.set_title(f"card level {card}, streak {streak:+d}")
                if i == len(cards) - 1:
                    ax.set_xlabel("level")
                if j == 0:
                    ax.set_ylabel("win rate (95 %)")
                ax.legend(fontsize="small")
        fig.tight_layout()
        fig.savefig(out / "win_rates.png", dpi=80)
        plt.close(fig)
        made.append(("win_rates.png", "Win rate per level, skill, card level and streak (shaded: the bands)"))

    # Round lengths per skill: grid cells by card level, then the lifetime runs.
    if rows:
        fig, axes = plt.subplots(1, len(SKILLS), figsize=(12, 4), squeeze=False)
        for ax, skill in zip(axes[0], SKILLS):
            groups, labels = [], []
            for card in cards:
                secs = [float(r["gameSeconds"]) for r in rows
                        if r["kind"] == "grid" and r["skill"] == skill and int(r["cardLevel"]) == card]
                if secs:
                    groups.append(secs)
                    labels.append(f"card {card}")
            secs = [float(r["gameSeconds"]) for r in rows if r["kind"] == "lifetime" and r["skill"] == skill]
            if secs:
                groups.append(secs)
                labels.append("lifetime")
            if groups:
                ax.boxplot(groups, labels=labels, showfliers=True)
            ax.axhline(GOALS["medianSecondsMax"], color="tab:red", linestyle="--", linewidth=1, label="150 s median")
            ax.axhline(GOALS["longestSecondsMax"], color="black", linestyle=":", linewidth=1, label="300 s limit")
            ax.set_title(f"{skill} bot")
            ax.set_ylabel("game seconds")
            ax.legend(fontsize="small")
        fig.tight_layout()
        fig.savefig(out / "round_lengths.png", dpi=80)
        plt.close(fig)
        made.append(("round_lengths.png", "Round lengths per skill"))

    lifetime = summary["lifetime"]
    if lifetime:
        fig, axes = plt.subplots(1, 4, figsize=(20, 4))
        for skill, lt in sorted(lifetime.items()):
            c = colours.get(skill, "grey")
            mids = [(w["from"] + w["to"]) / 2 for w in lt["windows"]]
            ys = [w["winRate"] for w in lt["windows"]]
            err = [[w["winRate"] - w["ci95"][0] for w in lt["windows"]],
                   [w["ci95"][1] - w["winRate"] for w in lt["windows"]]]
            axes[0].errorbar(mids, ys, yerr=err, fmt="o-", capsize=3, color=c, label=f"{skill} ({lt['runs']} runs)")
            rounds = [p["round"] for p in lt["perRound"]]
            axes[1].plot(rounds, [p["cardLevelMean"] for p in lt["perRound"]], color=c, label=skill)
            axes[2].plot(rounds, [p["gold"] for p in lt["perRound"]], color=c, label=skill)
            opened, lost = itertools.accumulate(p["chestsOpened"] for p in lt["perRound"]), \
                itertools.accumulate(p["chestsLost"] for p in lt["perRound"])
            axes[3].plot(rounds, list(opened), color=c, label=f"{skill}: opened")
            axes[3].plot(rounds, list(lost), color=c, linestyle="--", label=f"{skill}: lost to full slots")
        axes[0].axhspan(*GOALS["lifetimeBand"], color="tab:green", alpha=0.1)
        axes[0].set_ylim(-0.02, 1.02)
        axes[0].set_xlabel("round")
        axes[0].set_ylabel(f"win rate per {GOALS['lifetimeWindow']} rounds (95 %)")
        axes[1].set_xlabel("round")
        axes[1].set_ylabel("lineup's mean card level")
        axes[2].set_xlabel("round")
        axes[2].set_ylabel("gold at the round's start")
        axes[3].set_xlabel("round")
        axes[3].set_ylabel("chests per run, so far")
        for ax in axes:
            ax.legend(fontsize="small")
        fig.tight_layout()
        fig.savefig(out / "lifetime.png", dpi=80)
        plt.close(fig)
        made.append(("lifetime.png", "Lifetime: win rate per window (band shaded), card levels, gold and chests over "
                                     "rounds (means over the runs)"))
    return made


def write_html(out, rows, summary):
    plots = _plots(out, rows, summary)
    run = summary["run"]
    esc = html.escape
    css = {"PASS": "ok", "FAIL": "bad", "OPEN": "open"}
    parts = ["<!doctype html><meta charset='utf-8'><title>Gumbrawl balance report</title>",
             "<style>body{font-family:sans-serif;max-width:1250px;margin:2em auto;color:#222}"
             "table{border-collapse:collapse;margin:.5em 0}td,th{border:1px solid #ccc;padding:3px 7px;"
             "text-align:right}.bad{background:#fdd}.ok{background:#dfd}.open{background:#ffd}img{max-width:100%}"
             "</style>",
             "<h1>Gumbrawl balance report</h1><ul>"]
    for g in summary["verdicts"]:
        parts.append(f"<li class='{css[g['status']]}'><b>{g['status']}</b> {esc(g['text'])}</li>")
    parts.append("</ul>")
    parts.append(f"<p>{run['rounds']} rounds ({run['gridRounds']} in the grid, {run['lifetimeRounds']} in lifetime "
                 f"runs), seeds {run['seeds'][0]}..{run['seeds'][1]}, {run['wallSeconds']} s wall on "
                 f"{esc(str(run['scheduler']))} with {run['workers'] or '?'} workers, {run['roundsPerSecond']:.1f} "
                 f"rounds/s, step {run['dt']:.4f} s. A verdict (red) only where the 95 % Wilson interval lies wholly "
                 "outside the band; yellow: the interval straddles an edge.</p>")
    cells = summary["cells"]
    streaks = sorted({c["streak"] for c in cells})
    for card in sorted({c["cardLevel"] for c in cells}):
        cols = [(skill, streak) for streak in streaks for skill in ("good", "novice")]
        parts.append(f"<h2>Card level {card}</h2><table><tr><th>level</th>" +
                     "".join(f"<th>{sk} {st:+d}</th>" for sk, st in cols) + "<th>median s</th><th>longest s</th></tr>")
        for level in sorted({c["level"] for c in cells}):
            tds, med, longest = [], 0.0, 0.0
            for skill, streak in cols:
                c = next((c for c in cells if c["level"] == level and c["cardLevel"] == card and c["skill"] == skill
                          and c["streak"] == streak), None)
                if not c:
                    tds.append("<td>-</td>")
                    continue
                cls = {"low": "bad", "high": "bad", "in": "ok", None: "open" if streak == 0 else ""}[c["verdict"]]
                tds.append(f"<td class='{cls}'>{_ci(c)}</td>")
                med, longest = max(med, c["medianSeconds"]), max(longest, c["maxSeconds"])
            bad = " class='bad'" if med > GOALS["medianSecondsMax"] else ""
            parts.append(f"<tr><td>{level}</td>{''.join(tds)}<td{bad}>{med:.0f}</td><td>{longest:.0f}</td></tr>")
        parts.append("</table>")
    if summary["streakDrops"]:
        parts.append(f"<h2>The streak's pull</h2><table><tr><th>card level</th><th>skill</th><th>@0</th>"
                     f"<th>@+{GOALS['dropStreak']}</th><th>drop, points (95 %)</th></tr>")
        for d in summary["streakDrops"]:
            cls = {"below": "bad", "met": "ok", None: "open"}[d["verdict"]]
            parts.append(f"<tr><td>{d['cardLevel']}</td><td>{d['skill']}</td><td>{_pct(d['rate0'])}</td>"
                         f"<td>{_pct(d['rateHard'])}</td><td class='{cls}'>{100 * d['drop']:.0f} "
                         f"({100 * d['ci95'][0]:.0f} to {100 * d['ci95'][1]:.0f})</td></tr>")
        parts.append("</table>")
    for skill, lt in sorted(summary["lifetime"].items()):
        parts.append(f"<h2>Lifetime, {esc(skill)} bot</h2><p>{lt['runs']} runs from a fresh profile, {lt['rounds']} "
                     f"rounds in the game's own level order with chests and upgrades: won {_pct(lt['winRate'])}; "
                     f"longest win run {lt['longestWinRun']}; mean card level at the end "
                     f"{lt['finalCardLevelMean']:.1f}; chests opened {lt['chestsOpened']}, lost to full slots "
                     f"{lt['chestsLost']}.</p><table><tr><th>rounds</th>" +
                     "".join(f"<th>{w['from']}-{w['to']}</th>" for w in lt["windows"]) + "</tr><tr><td>win %</td>")
        for w in lt["windows"]:
            cls = {"low": "bad", "high": "bad", "in": "ok", None: "open"}[w["verdict"]]
            parts.append(f"<td class='{cls}'>{_ci(w)}</td>")
        parts.append("</tr></table>")
    lengths = summary["roundLengths"]
    if lengths:
        parts.append("<h2>Round lengths</h2><table><tr><th>skill</th><th>rounds</th><th>median s</th><th>p90 s</th>"
                     "<th>longest s</th></tr>")
        for skill, v in sorted(lengths.items()):
            parts.append(f"<tr><td>{skill}</td><td>{v['rounds']}</td><td>{v['medianSeconds']:.0f}</td>"
                         f"<td>{v['p90Seconds']:.0f}</td><td>{v['maxSeconds']:.0f}</td></tr>")
        parts.append("</table>")
    for name, caption in plots:
        parts.append(f"<h3>{esc(caption)}</h3><img src='{esc(name)}' alt='{esc(caption)}'>")
    parts.append("<p>Every round is in <a href='rounds.csv'>rounds.csv</a>; the numbers in "
                 "<a href='summary.json'>summary.json</a>.</p>")
    (out / "index.html").write_text("\n".join(parts) + "\n")
