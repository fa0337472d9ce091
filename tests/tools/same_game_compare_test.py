#!/usr/bin/env python3
"""The comparisons of tools/same-game.sh on small made-up inputs: each must tell
two different runs apart and take two equal ones (timing aside) as the same.
tools/same-game.sh runs this before it trusts the comparer."""
import io
import os
import sys
import tempfile
import unittest

from PIL import Image

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import same_game_compare as compare  # noqa: E402


def picture(path, size=(8, 6), changes=()):
    image = Image.new("RGBA", size, (20, 40, 60, 255))
    for xy, colour in changes:
        image.putpixel(xy, colour)
    image.save(path)


class PixelsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.before = os.path.join(self.dir.name, "before")
        self.after = os.path.join(self.dir.name, "after")
        os.mkdir(self.before)
        os.mkdir(self.after)

    def tearDown(self):
        self.dir.cleanup()

    def run_compare(self):
        out = io.StringIO()
        return compare.compare_pixels(self.before, self.after, out), out.getvalue()

    def test_pictures_that_differ_are_named_with_their_count_of_pixels(self):
        cases = [  # name, the after picture's changes (or its size), what the report says
            ("one.png", [((3, 2), (21, 40, 60, 255))], "one.png: 1 of 48 pixels differ"),
            ("alpha.png", [((0, 0), (20, 40, 60, 254))], "alpha.png: 1 of 48 pixels differ"),
            ("corners.png", [((0, 0), (0, 0, 0, 255)), ((7, 5), (0, 0, 0, 255))], "corners.png: 2 of 48 pixels differ"),
            ("size.png", (9, 6), "size.png: size 8x6, after 9x6"),
        ]
        for name, change, said in cases:
            with self.subTest(name=name):
                picture(os.path.join(self.before, name))
                if isinstance(change, tuple):
                    picture(os.path.join(self.after, name), size=change)
                else:
                    picture(os.path.join(self.after, name), changes=change)
                status, report = self.run_compare()
                self.assertEqual(status, 1)
                self.assertIn(said + "\n", report)
                os.remove(os.path.join(self.before, name))
                os.remove(os.path.join(self.after, name))

    def test_equal_pixels_are_the_same_whatever_the_file_bytes(self):
        picture(os.path.join(self.before, "a.png"))
        # The same pixels written another way: as RGB, compressed harder.
        Image.new("RGB", (8, 6), (20, 40, 60)).save(os.path.join(self.after, "a.png"), compress_level=9)
        status, report = self.run_compare()
        self.assertEqual(status, 0, report)
        self.assertEqual(report, "pictures: 1 compared, 0 differ\n")

    def test_a_picture_in_one_folder_only_is_a_difference(self):
        picture(os.path.join(self.before, "gone.png"))
        picture(os.path.join(self.after, "new.png"))
        status, report = self.run_compare()
        self.assertEqual(status, 1)
        self.assertIn("gone.png: only before\n", report)
        self.assertIn("new.png: only after\n", report)


BALANCE = """[ 10%] Built target hollowcore
plan           J   P clean  +miss late games   median    worst  cpu s retry press   aim look ms  first miss of each game not won, by cause
good           0   0    10      0    0    10  179.6 s  181.3 s   8.12     0     0    18   4.123  
fires-first   30  12     9      1    0    10  192.1 s  195.4 s   8.68     0     2    16   3.900  the freeze wasted (no ice) 1
careless       0   0     0      0    0    10        -        -   2.01     0     0     0   4.000  the golem never burned 10
140 games of 140 asked, 6.20 s of processor time per game; clean: won with every step seen
balance: won 10 of 10 cleanly at J=30 P=12; careless lost 80 of 80
"""


class BalanceTest(unittest.TestCase):
    def compare_with(self, after_text, before_text=BALANCE):
        with tempfile.TemporaryDirectory() as d:
            paths = []
            for name, text in (("before.txt", before_text), ("after.txt", after_text)):
                paths.append(os.path.join(d, name))
                with open(paths[-1], "w", encoding="utf-8") as f:
                    f.write(text)
            out = io.StringIO()
            return compare.compare_balance(paths[0], paths[1], out), out.getvalue()

    def test_timing_and_build_lines_are_left_out(self):
        after = (BALANCE.replace("8.12", "9.50").replace("4.123", "7.777").replace("6.20 s", "7.01 s")
                 .replace("[ 10%] Built target hollowcore", "[ 12%] Built target hollowbase"))
        status, report = self.compare_with(after)
        self.assertEqual(status, 0, report)

    def test_what_the_games_did_is_compared(self):
        cases = [  # what changed, the before text, the after text
            ("clean wins", "    10      0    0    10  179.6", "     9      1    0    10  179.6"),
            ("game time", "179.6 s  181.3 s", "179.7 s  181.3 s"),
            ("presses again", "0     2    16", "0     3    16"),
            ("cause", "the freeze wasted (no ice) 1", "the crystal missed 1"),
            ("last line", "won 10 of 10", "won 9 of 10"),
        ]
        for what, old, new in cases:
            with self.subTest(what=what):
                self.assertIn(old, BALANCE)
                status, report = self.compare_with(BALANCE.replace(old, new, 1))
                self.assertEqual(status, 1, report)
                self.assertIn("1 differ", report)

    def test_a_table_that_stops_short_differs(self):
        status, report = self.compare_with(BALANCE.rsplit("balance:", 1)[0])
        self.assertEqual(status, 1)
        self.assertIn("(no line)", report)

    def test_output_without_a_table_is_refused(self):
        status, report = self.compare_with("make: *** [Makefile:1] Error 1\n")
        self.assertEqual(status, 2)
        self.assertIn("holds no balance table", report)


def bench_report(title_ms, battle_ms, load=1.0):
    """A bench report whose bare loop took 2 and 9 ms, times the machine's load."""
    return ("[100%%] Built target hollowbench\n"
            "scene         frames |   mean median    p99  worst |   mean median    p99  worst |   mean median\n"
            "title            600 | %6.2f   2.00   3.00   4.00 | %6.2f   2.00   3.00   4.00 |   1.00   1.00\n"
            "battle 3x        600 | %6.2f   9.00   9.50  12.00 | %6.2f   9.00   9.50  12.00 |   1.00   1.00\n"
            % (title_ms, 2.0 * load, battle_ms, 9.0 * load))


class BenchTest(unittest.TestCase):
    def verdicts(self, before, after):
        """The status and, per figure ("ms", "/bare"), each scene's verdict."""
        with tempfile.TemporaryDirectory() as d:
            sides = []
            for side, rounds in (("before", before), ("after", after)):
                paths = []
                for i, figures in enumerate(rounds):
                    paths.append(os.path.join(d, "%s-%d.txt" % (side, i)))
                    with open(paths[-1], "w", encoding="utf-8") as f:
                        f.write(bench_report(*figures))
                sides.append(paths)
            out = io.StringIO()
            status = compare.compare_bench(0.02, sides[0], sides[1], out)
        verdicts, figure = {}, None
        for line in out.getvalue().splitlines():
            if line.startswith("scene "):
                figure = line.split()[2]
                verdicts[figure] = {}
            elif figure and not line.startswith("game "):
                scene = "battle 3x" if line.startswith("battle 3x") else line.split()[0]
                verdicts[figure][scene] = line.split("  ")[-1].strip()
        return status, verdicts, out.getvalue()

    def test_each_scene_judged_by_its_medians_and_spread(self):
        steady = [(2.00, 9.00), (2.01, 9.02), (1.99, 8.99)]
        cases = [  # what, before rounds, after rounds, status, {figure: (title's verdict, battle's)}
            ("the same", steady, [(2.01, 9.01), (2.00, 9.00), (2.02, 8.98)], 0,
             {"ms": ("same", "same"), "/bare": ("same", "same")}),
            ("one scene slower", steady, [(2.10, 9.00), (2.11, 9.01), (2.09, 9.02)], 1,
             {"ms": ("DIFFERENT", "same"), "/bare": ("DIFFERENT", "same")}),
            ("one scene faster", steady, [(2.00, 8.70), (2.01, 8.71), (2.00, 8.69)], 1,
             {"ms": ("same", "DIFFERENT"), "/bare": ("same", "DIFFERENT")}),
            ("noisy rounds", [(2.00, 9.00), (2.20, 9.01), (1.99, 9.00)], [(2.10, 9.00)] * 3, 3,
             {"ms": ("too noisy to judge", "same"), "/bare": ("too noisy to judge", "same")}),
            # The machine twice as busy in one round: the game and its bare loop slower alike.
            ("a busy round", steady, [(2.00, 9.00), (4.00, 18.00, 2.0), (2.01, 9.01)], 3,
             {"ms": ("too noisy to judge", "too noisy to judge"), "/bare": ("same", "same")}),
            ("a busy round and a slower scene", steady, [(2.10, 9.00), (4.20, 18.00, 2.0), (2.11, 9.01)], 1,
             {"ms": ("too noisy to judge", "too noisy to judge"), "/bare": ("DIFFERENT", "same")}),
        ]
        for what, before, after, status, expected in cases:
            with self.subTest(what=what):
                got, verdicts, report = self.verdicts(before, after)
                self.assertEqual(got, status, report)
                for figure, (title, battle) in expected.items():
                    self.assertEqual(verdicts[figure], {"title": title, "battle 3x": battle}, report)

    def test_a_report_without_scenes_is_refused(self):
        with tempfile.TemporaryDirectory() as d:
            empty = os.path.join(d, "empty.txt")
            with open(empty, "w") as f:
                f.write("hollowbench: the walk through the game stopped\n")
            self.assertEqual(compare.compare_bench(0.02, [empty], [empty], io.StringIO()), 2)


if __name__ == "__main__":
    unittest.main()
