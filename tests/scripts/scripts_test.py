#!/usr/bin/env python3
"""The scripts' own behaviour: the bench table's verdicts and exit status, by hand and in CI, against a
benchmark program that gives what a case asks of it; and every script's --help, which prints its usage and
does nothing else."""

import ast
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest

CHECKOUT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# A benchmark program in Google Benchmark's manner: it lists the cases it registers under a filter
# (--benchmark_list_tests) and writes the JSON report that --benchmark_out names, one case named for the
# program whose figures FAKE_CASE chooses, as a first run and as a run of that case alone when timed again.
FAKE_PROGRAM = textwrap.dedent("""\
    #!/usr/bin/env python3
    import json, os, re, signal, subprocess, sys, time
    kind = os.environ["FAKE_CASE"]
    name = "BM_" + os.path.basename(sys.argv[0]).removeprefix("bench_") + "/manual_time"
    registered = [] if kind == "no case" else [name]
    if kind == "fewer cases than it registers":
        registered.append("BM_lost/manual_time")
    name_filter = next((a.split("=", 1)[1] for a in sys.argv if a.startswith("--benchmark_filter=")), "")
    registered = [case for case in registered if re.search(name_filter, case)]
    if "--benchmark_list_tests=true" in sys.argv:
        print("\\n".join(registered))
        sys.exit(0)
    out = next(a.split("=", 1)[1] for a in sys.argv if a.startswith("--benchmark_out="))
    again = name_filter.startswith("^")
    case = {"name": name, "run_name": name, "label": "100 ms",
            "real_time": 10, "time_unit": "ms", "action_ms": 10, "floor_ms": 5, "ratio": 2}
    if kind == "floor slower":
        case.update(floor_ms=20, ratio=0.5)
    elif kind == "floor slower within the noise":
        case.update(floor_ms=11, ratio=0.9)
    elif kind == "over its line":
        case.update(action_ms=200, floor_ms=100)
    elif kind == "own floor":
        case.update(floor_ms=9, ratio=1.1, own_floor=1)
    elif kind == "own floor, floor slower within the noise":
        case.update(floor_ms=11, ratio=0.9, own_floor=1)
    elif kind == "own floor, floor slower beyond the noise":
        case.update(floor_ms=20, ratio=0.5, own_floor=1)
    elif kind == "slower floor mended when timed again":
        case.update(floor_ms=5 if again else 20, ratio=2 if again else 0.5)
    elif kind == "errored":
        case = {"name": name, "run_name": name, "error_occurred": True,
                "error_message": "a timed run of the action did no work"}
    elif kind == "crashes when timed again":
        case.update(floor_ms=20, ratio=0.5)
        if again:
            os.kill(os.getpid(), signal.SIGSEGV)
    elif kind == "fails":
        sys.exit(3)
    elif kind == "hangs":
        # and so does a process it started, which must be stopped with it
        child = subprocess.Popen([sys.executable, "-c", "import time; time.sleep(600)"])
        with open(os.environ["FAKE_CHILD"], "w") as handle:
            handle.write(str(child.pid))
        time.sleep(600)
    reported = [] if kind == "reports none of its cases" else [case]
    with open(out, "w") as handle:
        json.dump({"benchmarks": reported}, handle)
""")


def ended(pid):
    """Whether the process `pid` is gone (or a zombie nobody has waited for yet)."""
    try:
        with open(f"/proc/{pid}/stat") as handle:
            return handle.read().rsplit(")", 1)[1].split()[0] in ("Z", "X")
    except FileNotFoundError:
        return True


class BenchTable(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        os.makedirs(os.path.join(self.folder, "bench"))
        self.add_program("bench_fake")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def add_program(self, name):
        program = os.path.join(self.folder, "bench", name)
        with open(program, "w") as handle:
            handle.write(FAKE_PROGRAM)
        os.chmod(program, 0o755)

    def table(self, kind, *options):
        completed = subprocess.run(
            [sys.executable, os.path.join(CHECKOUT, "scripts", "bench"), "--build", self.folder, *options],
            capture_output=True, text=True, timeout=60,
            env=dict(os.environ, FAKE_CASE=kind, FAKE_CHILD=os.path.join(self.folder, "child")))
        return completed.returncode, completed.stdout + completed.stderr

    def test_verdicts_by_hand_and_in_ci(self):
        # (case, options, exit status by hand, in CI, what the table, its summary or its error says)
        cases = [
            ("within its line", (), 0, 0, "within"),
            ("over its line", (), 0, 0, "OVER"),
            ("own floor", (), 0, 0, "action is its own floor"),
            ("own floor, floor slower within the noise", (), 0, 0, "floor slower (noise)"),
            ("slower floor mended when timed again", (), 0, 0, "0 faults"),
            ("own floor, floor slower beyond the noise", (), 1, 0, None),
            ("floor slower within the noise", (), 1, 0, None),
            ("floor slower", (), 1, 0, None),
            ("errored", (), 1, 1, "FAULT: a timed run of the action did no work"),
            ("crashes when timed again", (), 1, 1, "(timing a case again)"),
            ("fails", (), 1, 1, "ended with status 3"),
            ("no case", (), 1, 1, "bench_fake registers no case"),
            ("reports none of its cases", (), 1, 1, "bench_fake reported 0 of the 1 cases it registers"),
            ("fewer cases than it registers", (), 1, 1,
             "bench_fake reported 1 of the 2 cases it registers; not reported: lost"),
            ("within its line", ("--filter", "nothing like it"), 2, 2, "matches no case of bench_fake"),
            ("within its line", ("--filter", "fake"), 0, 0, "1 cases in 3 rounds"),
            ("hangs", ("--limit", "1"), 1, 1, "bench_fake: stopped after 1 s"),
        ]
        for kind, options, by_hand, in_ci, says in cases:
            with self.subTest(kind, options=options):
                status, hand_table = self.table(kind, "--quick", *options)
                self.assertEqual(status, by_hand, hand_table)
                status, ci_table = self.table(kind, "--quick", "--ci", *options)
                self.assertEqual(status, in_ci, ci_table)
                if says:
                    self.assertIn(says, hand_table)
                    self.assertIn(says, ci_table)

    def test_a_floor_slower_than_its_action_is_a_fault_by_hand_and_a_counted_timing_in_ci(self):
        for kind in ("floor slower", "floor slower within the noise", "own floor, floor slower beyond the noise"):
            with self.subTest(kind):
                _, hand_table = self.table(kind)
                self.assertIn("FAULT: floor slower", hand_table)
                self.assertIn("1 faults of the benchmarks", hand_table)
                _, ci_table = self.table(kind, "--ci")
                self.assertNotIn("FAULT", ci_table)
                self.assertRegex(ci_table, r"floor slower \((11|20) ms\)")
                self.assertIn("1 other floors slower than their action (timings, reported)", ci_table)
                self.assertIn("0 faults of the benchmarks", ci_table)

    def test_a_filter_runs_the_programs_it_matches_cases_of(self):
        self.add_program("bench_other")
        status, output = self.table("within its line", "--quick", "--filter", "other")
        self.assertEqual(status, 0, output)
        self.assertIn("running bench_other", output)
        self.assertNotIn("running bench_fake", output)
        self.assertIn("1 cases in 3 rounds", output)

    def test_a_program_past_its_limit_is_stopped_with_the_processes_it_started(self):
        status, output = self.table("hangs", "--limit", "1")
        self.assertEqual(status, 1, output)
        with open(os.path.join(self.folder, "child")) as handle:
            child = int(handle.read())
        for _ in range(50):
            if ended(child):
                break
            time.sleep(0.1)
        self.assertTrue(ended(child), f"process {child}, started by the program, still runs")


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

    def test_the_bench_table_s_rules_are_its_help(self):
        with open(os.path.join(CHECKOUT, "scripts", "bench")) as handle:
            rules = ast.get_docstring(ast.parse(handle.read()))
        completed = subprocess.run([os.path.join(CHECKOUT, "scripts", "bench"), "--help"], capture_output=True,
                                   text=True, timeout=30)
        self.assertIn(" ".join(rules.split()), " ".join(completed.stdout.split()))


if __name__ == "__main__":
    unittest.main(verbosity=2)
