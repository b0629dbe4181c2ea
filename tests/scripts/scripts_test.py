#!/usr/bin/env python3
"""The scripts' own behaviour: the bench table's verdicts and exit status, by hand and in CI, against a
benchmark program that gives what a case asks of it; and every script's --help, which prints its usage and
does nothing else."""

import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

CHECKOUT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# A benchmark program in Google Benchmark's manner: it writes the JSON report that --benchmark_out names,
# one case whose figures FAKE_CASE chooses, as a first run and as a run of that case alone
# (--benchmark_filter) when timed again.
FAKE_PROGRAM = textwrap.dedent('''\
    #!/usr/bin/env python3
    import json, os, signal, sys
    out = next(a.split("=", 1)[1] for a in sys.argv if a.startswith("--benchmark_out="))
    again = any(a.startswith("--benchmark_filter=") for a in sys.argv)
    kind = os.environ["FAKE_CASE"]
    case = {"name": "BM_case/manual_time", "run_name": "BM_case/manual_time", "label": "100 ms",
            "real_time": 10, "time_unit": "ms", "action_ms": 10, "floor_ms": 5, "ratio": 2}
    if kind == "floor slower":
        case.update(floor_ms=20, ratio=0.5)
    elif kind == "floor slower within the noise":
        case.update(floor_ms=11, ratio=0.9)
    elif kind == "over its line":
        case.update(action_ms=200, floor_ms=100)
    elif kind == "own floor":
        case.update(floor_ms=9, ratio=1.1, own_floor=1)
    elif kind == "errored":
        case = {"name": case["name"], "run_name": case["run_name"], "error_occurred": True,
                "error_message": "a timed run of the action did no work"}
    elif kind == "crashes when timed again":
        case.update(floor_ms=20, ratio=0.5)
        if again:
            os.kill(os.getpid(), signal.SIGSEGV)
    elif kind == "fails":
        sys.exit(3)
    with open(out, "w") as handle:
        json.dump({"benchmarks": [case]}, handle)
''')


class BenchTable(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        program = os.path.join(self.folder, "bench", "bench_fake")
        os.makedirs(os.path.dirname(program))
        with open(program, "w") as handle:
            handle.write(FAKE_PROGRAM)
        os.chmod(program, 0o755)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def table(self, kind, *options):
        completed = subprocess.run(
            [sys.executable, os.path.join(CHECKOUT, "scripts", "bench"), "--build", self.folder, *options],
            capture_output=True, text=True, env=dict(os.environ, FAKE_CASE=kind), timeout=60)
        return completed.returncode, completed.stdout

    def test_verdicts_by_hand_and_in_ci(self):
        # (case, exit status by hand, in CI, what its row or the summary says)
        cases = [
            ("within its line", 0, 0, "within"),
            ("over its line", 0, 0, "OVER"),
            ("floor slower within the noise", 0, 0, "floor slower (noise)"),
            ("own floor", 0, 0, "action is its own floor"),
            ("floor slower", 1, 0, None),
            ("errored", 1, 1, "FAULT: a timed run of the action did no work"),
            ("crashes when timed again", 1, 1, "(timing a case again)"),
            ("fails", 1, 1, "ended with status 3"),
        ]
        for kind, by_hand, in_ci, says in cases:
            with self.subTest(kind):
                status, hand_table = self.table(kind, "--quick")
                self.assertEqual(status, by_hand, hand_table)
                status, ci_table = self.table(kind, "--quick", "--ci")
                self.assertEqual(status, in_ci, ci_table)
                if says:
                    self.assertIn(says, hand_table)
                    self.assertIn(says, ci_table)

    def test_a_floor_slower_beyond_the_noise_is_a_fault_by_hand_and_a_counted_timing_in_ci(self):
        _, hand_table = self.table("floor slower")
        self.assertIn("FAULT: floor slower", hand_table)
        self.assertIn("1 faults of the benchmarks", hand_table)
        _, ci_table = self.table("floor slower", "--ci")
        self.assertIn("floor slower beyond the noise (20 ms)", ci_table)
        self.assertIn("1 beyond it (timings, reported)", ci_table)
        self.assertIn("0 faults of the benchmarks", ci_table)


class Help(unittest.TestCase):
    SCRIPTS = ["scripts/bench", "scripts/build", "scripts/fuzz", "scripts/run", "scripts/screenshots",
               "scripts/setup", "scripts/test", ".ci/run", "resources/make_pictures.py"]

    def test_every_script_prints_its_usage_and_does_nothing_else(self):
        for script in self.SCRIPTS:
            for option in ("--help", "-h"):
                with self.subTest(script=script, option=option):
                    # A copy of the scripts alone, so that anything a script made would be seen.
                    folder = tempfile.mkdtemp()
                    try:
                        for part in ("scripts", ".ci"):
                            shutil.copytree(os.path.join(CHECKOUT, part), os.path.join(folder, part))
                        # make_pictures.py alone: the pictures it would write land beside it.
                        os.mkdir(os.path.join(folder, "resources"))
                        shutil.copy(os.path.join(CHECKOUT, "resources", "make_pictures.py"),
                                    os.path.join(folder, "resources"))
                        before = sorted(os.walk(folder))
                        completed = subprocess.run([os.path.join(folder, script), option], capture_output=True,
                                                   text=True, timeout=30, cwd=folder, stdin=subprocess.DEVNULL)
                        self.assertEqual(completed.returncode, 0, completed.stderr)
                        name = os.path.basename(script)
                        self.assertTrue(name in completed.stdout or "CI" in completed.stdout, completed.stdout)
                        self.assertEqual(sorted(os.walk(folder)), before)
                    finally:
                        shutil.rmtree(folder)


if __name__ == "__main__":
    unittest.main(verbosity=2)
