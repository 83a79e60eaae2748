#!/usr/bin/env python3
"""Runs the shell transcripts of Markdown pages and compares what they print with what the pages show.

    run_transcripts.py --program PATH/identity-cli [--without-molecules] PAGE...

The rules, which the pages are written to:

- A transcript is a fenced code block (``` or ~~~) with at least one line that begins with "$ ".
  The rest of that line is a command; the lines after it, up to the next "$ " line or the end of
  the block, are what it prints. A transcript block holds nothing before its first command.
  Blocks without a "$ " line (usage lines, build commands, error lists) are not transcripts.
- Each block runs in a fresh temporary copy of docs/examples (as TMP/examples, so "../NAME" stays
  inside TMP too), its commands one after the other in the same copy, each as `sh -c COMMAND`
  with the folder of the program under test first on PATH, standard input empty and LC_ALL=C.
  Files the commands write never reach the tree.
- What a command prints is its standard output and standard error in the one stream a terminal
  shows, in the order they were written. Where that order would depend on timing (a message on
  standard error while the output goes through a pipe), the page redirects the output to a file
  and shows the file with a second command instead.
- The lines are compared exactly, trailing blanks and tabs included, except that a CR before a line
  end is dropped (the report's lines end in CR LF, which a page cannot show). The output must end
  with a line end.
- A command must end with status 0: a page that runs a failing command shows its status, as
  `COMMAND; echo "exit status $?"`, whose status is the echo's.
- With --without-molecules (a build without RDKit), a command that asks for a molecular identity
  (--compound-identity=smiles, standard or scaffold) or for fingerprints (--similarity) is skipped
  and said to be, once the program has confirmed that it has no RDKit. Nothing else is ever skipped.
- A page that holds no transcript is an error, so that a page listed here is never passed unread.

On any difference it prints the page, the line of the command and a unified diff (the page's lines
against the program's), and exits with status 1.
"""

import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile
from dataclasses import dataclass, field
from pathlib import Path

EXAMPLES = Path(__file__).resolve().parents[2] / "docs" / "examples"
PROMPT = "$ "
MOLECULAR = re.compile(r"--compound-identity[= ]?(smiles|standard|scaffold|generic-scaffold)\b|--similarity\b")
NO_RDKIT = "this build has no RDKit"
TIMEOUT_SECONDS = 120


@dataclass
class Command:
    line: int  # 1-based line of the "$ " line in the page
    text: str
    shown: list[str] = field(default_factory=list)


@dataclass
class Block:
    line: int  # the opening fence
    commands: list[Command] = field(default_factory=list)


class PageError(Exception):
    pass


def transcript_blocks(page: Path) -> list[Block]:
    """The page's fenced blocks that hold commands, each with its commands and their shown lines."""
    lines = page.read_text(encoding="utf-8").split("\n")
    blocks: list[Block] = []
    fence = None  # (character, length) of the open fence
    body: list[tuple[int, str]] = []
    opened_at = 0
    for number, line in enumerate(lines, start=1):
        stripped = line.lstrip(" ")
        indent = len(line) - len(stripped)
        if fence is None:
            match = re.match(r"(`{3,}|~{3,})", stripped) if indent <= 3 else None
            if match:
                fence = (match.group(1)[0], len(match.group(1)))
                opened_at, body = number, []
            continue
        closing = re.fullmatch(r"(`{3,}|~{3,})[ \t]*", stripped) if indent <= 3 else None
        if closing and closing.group(1)[0] == fence[0] and len(closing.group(1)) >= fence[1]:
            block = parse_block(page, opened_at, body)
            if block:
                blocks.append(block)
            fence = None
            continue
        body.append((number, line))
    if fence is not None:
        raise PageError(f"{page}:{opened_at}: the code block is never closed")
    return blocks


def parse_block(page: Path, opened_at: int, body: list[tuple[int, str]]) -> Block | None:
    if not any(line.startswith(PROMPT) for _, line in body):
        return None
    block = Block(opened_at)
    for number, line in body:
        if line.startswith(PROMPT):
            block.commands.append(Command(number, line[len(PROMPT):]))
        elif not block.commands:
            raise PageError(f"{page}:{number}: a transcript holds text before its first command, which "
                            "nothing would check")
        else:
            block.commands[-1].shown.append(line)
    return block


def printed_lines(output: bytes) -> tuple[list[str], bool]:
    """The lines as a terminal shows them, and whether the output ended with a line end."""
    text = output.decode("utf-8", errors="backslashreplace").replace("\r\n", "\n")
    if not text:
        return [], True
    lines = text.split("\n")
    ends_with_line_end = lines[-1] == ""
    if ends_with_line_end:
        lines.pop()
    return lines, ends_with_line_end


def run(command: str, folder: Path, env: dict[str, str]) -> subprocess.CompletedProcess:
    return subprocess.run(["sh", "-c", command], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT, timeout=TIMEOUT_SECONDS)


def confirm_no_rdkit(env: dict[str, str]) -> None:
    """A build said to lack RDKit must say so itself, or skipping its molecule transcripts would hide them."""
    with tempfile.TemporaryDirectory() as scratch:
        probe = run("printf '+1 CCO\\n' | identity-cli --leakage --compound-identity=smiles -", Path(scratch), env)
    if probe.returncode != 2 or NO_RDKIT.encode() not in probe.stdout:
        raise PageError("--without-molecules was given, but the program does not say that it has no RDKit "
                        f"(exit status {probe.returncode}): {probe.stdout.decode(errors='backslashreplace')!r}")


def check_command(page: Path, command: Command, folder: Path, env: dict[str, str]) -> list[str]:
    """The faults found in one command's output, as lines to print; none when it printed what the page shows."""
    try:
        result = run(command.text, folder, env)
    except subprocess.TimeoutExpired:
        return [f"{page}:{command.line}: $ {command.text}", f"  did not end within {TIMEOUT_SECONDS} s"]
    printed, ended = printed_lines(result.stdout)
    faults = []
    if printed != command.shown:
        faults.extend(difflib.unified_diff(command.shown, printed, lineterm="",
                                           fromfile=f"{page}:{command.line} (as the page shows it)",
                                           tofile="as the command prints it"))
    if not ended:
        faults.append("  the output does not end with a line end")
    if result.returncode != 0:
        faults.append(f"  the command ends with status {result.returncode}, which the page does not show "
                      "(end it with: ; echo \"exit status $?\")")
    if faults:
        faults.insert(0, f"{page}:{command.line}: $ {command.text}")
    return faults


def check_page(page: Path, env: dict[str, str], without_molecules: bool) -> tuple[list[str], dict[str, int]]:
    """The faults of one page, and how many of its commands passed, differed and were skipped."""
    blocks = transcript_blocks(page)
    if not blocks:
        raise PageError(f"{page}: the page holds no transcript (no code block with a \"{PROMPT}\" line)")
    faults: list[str] = []
    counts = {"passed": 0, "differ": 0, "skipped": 0}
    for block in blocks:
        with tempfile.TemporaryDirectory(prefix="transcript-") as scratch:
            folder = Path(scratch) / "examples"
            shutil.copytree(EXAMPLES, folder)
            for command in block.commands:
                if without_molecules and MOLECULAR.search(command.text):
                    print(f"{page}:{command.line}: skipped, this build has no RDKit: $ {command.text}")
                    counts["skipped"] += 1
                    continue
                found = check_command(page, command, folder, env)
                faults.extend(found)
                counts["differ" if found else "passed"] += 1
    return faults, counts


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, type=Path, help="the identity-cli under test")
    parser.add_argument("--without-molecules", action="store_true",
                        help="the program is built without RDKit: skip the molecular identities")
    parser.add_argument("pages", nargs="+", type=Path)
    arguments = parser.parse_args()

    # Not resolved: the transcripts call the program by the name it has in its folder.
    program = Path(os.path.abspath(arguments.program))
    if not os.access(program, os.X_OK) or program.name != "identity-cli":
        print(f"run_transcripts: {arguments.program}: no identity-cli program", file=sys.stderr)
        return 1
    env = dict(os.environ, PATH=f"{program.parent}{os.pathsep}{os.environ.get('PATH', '')}", LC_ALL="C")

    failed = False
    try:
        if arguments.without_molecules:
            confirm_no_rdkit(env)
        for page in arguments.pages:
            try:
                faults, counts = check_page(page, env, arguments.without_molecules)
            except (PageError, OSError) as error:
                print(error)
                failed = True
                continue
            for fault in faults:
                print(fault)
            failed |= bool(faults)
            print(f"{page}: {counts['passed']} commands print what the page shows, {counts['differ']} differ, "
                  f"{counts['skipped']} skipped")
    except PageError as error:
        print(error)
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
