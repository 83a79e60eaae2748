#!/usr/bin/env python3
"""Checks run_transcripts.py itself on the small pages of tests/docs/pages: a page whose transcript
differs from what the program prints, or that cannot be checked, fails and names the page and the
line; a page that matches passes; what the commands write never reaches the tree.

    runner_test.py RUNNER --program PATH/identity-cli [--without-molecules]

The options are the runner's: --without-molecules says that the program is built without RDKit.
"""

import argparse
import subprocess
import sys
from pathlib import Path

PAGES = Path(__file__).resolve().parent / "pages"
DOCS = Path(__file__).resolve().parents[2] / "docs"


def command_line(page: str, command: str) -> str:
    """How the runner names a command: the page as given, the line of its "$ " line, the command."""
    lines = (PAGES / page).read_text(encoding="utf-8").split("\n")
    return f"{PAGES / page}:{lines.index('$ ' + command) + 1}: $ {command}"


def tree_state() -> dict[str, tuple[int, int]]:
    return {str(path): (path.stat().st_size, path.stat().st_mtime_ns) for path in DOCS.rglob("*")}


def cases(without_molecules: bool) -> list[tuple[str, list[str], int, list[str], list[str]]]:
    """(page, runner options, exit status, what the output holds, what it must not hold)."""
    wrong = "identity-cli seed1.txt seed2.txt | sed -n 5p"
    rows = [
        ("wrong-output.md", [], 1,
         [command_line("wrong-output.md", wrong),
          "-                  Total set  :         41:         40:         40:       13:   32.5",
          "+                  Total set  :         40:         40:         40:       13:   32.5",
          "1 commands print what the page shows, 1 differ, 0 skipped"],
         [command_line("wrong-output.md", "identity-cli --check-compounds seed1.txt seed3.txt")]),
        ("unshown-status.md", [], 1,
         [command_line("unshown-status.md", "identity-cli seed1.txt missing.txt"),
          "ends with status 1, which the page does not show"], ["\n-", "\n+"]),
        ("no-line-end.md", [], 1,
         [command_line("no-line-end.md", "printf 'records: 40'"), "the output does not end with a line end"], []),
        ("no-transcript.md", [], 1, [f"{PAGES / 'no-transcript.md'}: the page holds no transcript"], []),
        ("text-before-command.md", [], 1,
         [f"{PAGES / 'text-before-command.md'}:4: a transcript holds text before its first command"], []),
        ("writes-files.md", [], 0, ["5 commands print what the page shows, 0 differ, 0 skipped"], []),
    ]
    leakage = "identity-cli --leakage --compound-identity=smiles leaky.csv 2>/dev/null; echo \"exit status $?\""
    similarity = "identity-cli --similarity --format=csv leaky.csv 2>/dev/null | head -n 1"
    if without_molecules:
        rows += [
            ("molecules.md", ["--without-molecules"], 0,
             [f"{PAGES / 'molecules.md'}:4: skipped, this build has no RDKit: $ {leakage}",
              f"{PAGES / 'molecules.md'}:9: skipped, this build has no RDKit: $ {similarity}",
              "0 commands print what the page shows, 0 differ, 2 skipped"], []),
            ("molecules.md", [], 1, [command_line("molecules.md", leakage), "+exit status 2"], []),
        ]
    else:
        rows += [
            ("molecules.md", [], 0, ["2 commands print what the page shows, 0 differ, 0 skipped"], []),
            # Told that a build with RDKit has none, the runner refuses rather than skip its transcripts.
            ("molecules.md", ["--without-molecules"], 1, ["the program does not say that it has no RDKit"], ["skipped"]),
        ]
    return rows


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("runner")
    parser.add_argument("--program", required=True)
    parser.add_argument("--without-molecules", action="store_true")
    arguments = parser.parse_args()
    runner, program, without_molecules = arguments.runner, arguments.program, arguments.without_molecules
    failures = 0
    for page, options, status, holds, lacks in cases(without_molecules):
        before = tree_state()
        result = subprocess.run([sys.executable, runner, "--program", program, *options, str(PAGES / page)],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, timeout=300)
        faults = [f"exit status {result.returncode}, not {status}"] if result.returncode != status else []
        faults += [f"no {text!r} in the output" for text in holds if text not in result.stdout]
        faults += [f"{text!r} in the output" for text in lacks if text in result.stdout]
        if tree_state() != before:
            faults.append("the files under docs/ changed")
        if faults:
            failures += 1
            print(f"{page} {' '.join(options)}: " + "; ".join(faults) + "\n" + result.stdout)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
