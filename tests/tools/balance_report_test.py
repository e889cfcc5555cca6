#!/usr/bin/python3
"""The balance report's statistics: the Wilson interval against published
values, verdicts only where an interval lies wholly outside its band, the
streak drop's interval, the lifetime windows and the goal lines built from a
small hand-made set of rounds.

  balance_report_test.py ROOT"""
import sys
import unittest
from pathlib import Path
from types import SimpleNamespace

sys.path.insert(0, str(Path(sys.argv.pop(1)).resolve() / "scripts"))
import balance_report as br  # noqa: E402


def rounds(kind, wins, losses, seconds=60.0, **fields):
    out = []
    for i, result in enumerate(["victory"] * wins + ["defeat"] * losses):
        row = {"kind": kind, "result": result, "gameSeconds": seconds, "merges": 0, "mineIncome": 0, "round": i + 1,
               "streak": 0, "cardLevel": 0, "level": 1, "skill": "good", "run": "r", "seed": 1}
        row.update(fields)
        out.append(row)
    return out


class WilsonInterval(unittest.TestCase):
    def test_published_values(self):
        cases = [  # wins, n, low, high (95 %)
            (8, 10, 0.4902, 0.9433),
            (0, 10, 0.0, 0.2775),
            (10, 10, 0.7225, 1.0),
            (50, 100, 0.4038, 0.5962),
            (1, 1, 0.2065, 1.0),
        ]
        for wins, n, lo, hi in cases:
            with self.subTest(wins=wins, n=n):
                got = br.wilson(wins, n)
                self.assertAlmostEqual(got[0], lo, places=3)
                self.assertAlmostEqual(got[1], hi, places=3)

    def test_nothing_played_tells_nothing(self):
        self.assertEqual(br.wilson(0, 0), [0.0, 1.0])
        self.assertIsNone(br.band_verdict(br.wilson(0, 0), 0.6, 0.9))


class Verdicts(unittest.TestCase):
    def test_a_verdict_only_where_the_interval_lies_outside(self):
        cases = [  # wins of 40, verdict against 60-90 %
            (40, "high"),  # 100 %: interval 91-100
            (37, None),  # 92 %: interval reaches under 90
            (32, "in"),  # 80 %: 65-90
            (30, None),  # 75 %: 59.8-86
            (26, None),  # 65 %: interval reaches under 60
            (17, "low"),  # 42 %: interval 28-58
        ]
        for wins, verdict in cases:
            with self.subTest(wins=wins):
                self.assertEqual(br.band_verdict(br.wilson(wins, 40), 0.6, 0.9), verdict)

    def test_the_streak_drop_needs_its_whole_interval(self):
        clear = br.difference_interval(320, 400, 80, 400)  # 80 % to 20 %
        self.assertEqual(br.at_least_verdict(clear, 0.2), "met")
        none = br.difference_interval(200, 400, 196, 400)  # 50 % to 49 %
        self.assertEqual(br.at_least_verdict(none, 0.2), "below")
        close = br.difference_interval(30, 40, 20, 40)  # 25 points on 40 rounds each
        self.assertIsNone(br.at_least_verdict(close, 0.2))
        self.assertLess(close[0], 0.25)
        self.assertGreater(close[1], 0.25)


class Summary(unittest.TestCase):
    def summarize(self, rows):
        args = SimpleNamespace(dt=1 / 60, seeds=[1, 40], card_levels=[0], streaks=[0, 3], scheduler=None,
                               serial=True)
        return br.summarize(rows, [1], args, 1.0, 1)

    def test_goal_lines_fail_only_where_an_interval_lies_outside(self):
        rows = (rounds("grid", 30, 10, skill="good")  # 75 %: in band
                + rounds("grid", 4, 36, skill="good", streak=3)  # the streak pulls 65 points
                + rounds("grid", 2, 38, skill="novice", seconds=170.0)  # 5 %: too hard; slow
                + rounds("grid", 0, 40, skill="novice", streak=3))
        # Lifetime: a window of 100 at 50 %, then one at 80 %.
        life = rounds("lifetime", 50, 50) + rounds("lifetime", 80, 20)
        for i, r in enumerate(life):
            r["round"] = i + 1
        status = {g["goal"]: g["status"] for g in self.summarize(rows + life)["verdicts"]}
        self.assertEqual(status["goodAtStreak0"], "PASS", "75 % of 40 straddles 60 %: no verdict, no failure")
        self.assertEqual(status["noviceAtStreak0"], "FAIL")
        self.assertEqual(status["streakDrop"], "FAIL", "the novice's 5 points: its whole interval under 20")
        self.assertEqual(status["lifetime"], "FAIL")
        self.assertEqual(status["roundLengths"], "FAIL")

    def test_lifetime_windows_pool_runs_and_keep_their_order(self):
        a = rounds("lifetime", 60, 40, run="a")
        b = rounds("lifetime", 40, 60, run="b")
        for rs in (a, b):
            for i, r in enumerate(rs):
                r["round"] = i + 1
        lt = self.summarize(a + b)["lifetime"]["good"]
        self.assertEqual(lt["runs"], 2)
        [window] = lt["windows"]
        self.assertEqual((window["from"], window["to"], window["n"], window["wins"]), (1, 100, 200, 100))
        self.assertEqual(window["verdict"], "in")
        self.assertEqual(lt["longestWinRun"], 60, "wins in a row counted inside a run")


if __name__ == "__main__":
    unittest.main(verbosity=1)
