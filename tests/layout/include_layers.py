#!/usr/bin/env python3
"""Checks that the faces stand side by side on the core: their includes run down, never across or back up.

    include_layers.py ROOT

Every `#include "..."` that names a file of ROOT (by its path from ROOT) is an edge from the
including file's folder to the included file's. The core includes only the core; the command
line, the window and the Python module include the core and themselves, never one another; the
window's program includes the window. No folder reaches itself again through other folders' includes.
Each fault is printed with its file and line, and the status is 1.
"""

import re
import sys
from pathlib import Path

# What each top folder may include besides itself.
MAY_INCLUDE = {
    "core": set(),
    "cli": {"core"},
    "ui": {"core"},
    "python": {"core"},
    "app": {"ui", "core"},
    "bench": {"core"},
}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = {".h", ".hpp", ".c", ".cc", ".cpp"}


def folder_edges(root: Path, faults: list[str]) -> dict[str, set[str]]:
    edges: dict[str, set[str]] = {}
    for top in MAY_INCLUDE:
        for path in sorted((root / top).rglob("*")):
            if path.suffix not in SOURCES:
                continue
            source = path.relative_to(root)
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or not (root / match.group(1)).is_file():
                    continue  # a system header, or a file generated into the build
                target = Path(match.group(1))
                if target.parts[0] != top and target.parts[0] not in MAY_INCLUDE[top]:
                    faults.append(f"{source}:{number}: {top}/ includes {target}, which it may not")
                if target.parent != source.parent:
                    edges.setdefault(str(source.parent), set()).add(str(target.parent))
    return edges


def cycles(edges: dict[str, set[str]]) -> list[list[str]]:
    """The folders that reach one another, each group once (Tarjan's strongly connected components)."""
    index: dict[str, int] = {}
    low: dict[str, int] = {}
    stack: list[str] = []
    groups: list[list[str]] = []

    def visit(folder: str) -> None:
        index[folder] = low[folder] = len(index)
        stack.append(folder)
        for target in sorted(edges.get(folder, ())):
            if target not in index:
                visit(target)
                low[folder] = min(low[folder], low[target])
            elif target in stack:
                low[folder] = min(low[folder], index[target])
        if low[folder] == index[folder]:
            group = []
            while True:
                member = stack.pop()
                group.append(member)
                if member == folder:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for folder in sorted(edges):
        if folder not in index:
            visit(folder)
    return groups


def main() -> int:
    root = Path(sys.argv[1])
    faults: list[str] = []
    edges = folder_edges(root, faults)
    if not edges:
        faults.append(f"{root}: no includes between folders found: is it the source root?")
    faults += [f"folders that include one another: {', '.join(group)}" for group in cycles(edges)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
