#!/usr/bin/env python3
"""Lists the folder-to-folder #include edges below a source folder.

    tools/include-edges/include_edges.py game/services          # one line per edge
    tools/include-edges/include_edges.py game/services --cycles # and the cycles among them

A folder is a first-level folder of the root (deeper folders count as their first-level
one); the files at the root's top form the folder ".". An edge "a -> b (n)" says that n
#include lines of files under a name a file under b. Includes outside the root are ignored.
Run from the repository's top folder (the include paths are relative to it).
"""
import argparse
import collections
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = {".cpp", ".hpp", ".h", ".cc"}


def folder_of(root: pathlib.PurePosixPath, path: pathlib.PurePosixPath):
    try:
        rest = path.relative_to(root)
    except ValueError:
        return None
    return rest.parts[0] if len(rest.parts) > 1 else "."


def edges(root: pathlib.Path):
    counts = collections.Counter()
    base = pathlib.PurePosixPath(root.as_posix())
    for file in sorted(root.rglob("*")):
        if file.suffix not in SOURCES or not file.is_file():
            continue
        source = folder_of(base, pathlib.PurePosixPath(file.as_posix()))
        for line in file.read_text(encoding="utf-8", errors="replace").splitlines():
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of(base, pathlib.PurePosixPath(match.group(1)))
            if target is not None and target != source:
                counts[(source, target)] += 1
    return counts


def cycles(counts):
    graph = collections.defaultdict(set)
    for a, b in counts:
        graph[a].add(b)
    found = []
#Each strongly connected component of more than one folder is a cycle(Tarjan).
    index, low, stack, on_stack, counter = {}, {}, [], set(), [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph[node]):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                top = stack.pop()
                on_stack.discard(top)
                component.append(top)
                if top == node:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for node in sorted(set(graph) | {b for _, b in counts}):
        if node not in index:
            visit(node)
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", help="source folder, relative to the repository's top")
    parser.add_argument("--cycles", action="store_true", help="also list the folders in cycles")
    args = parser.parse_args()
    root = pathlib.Path(args.root)
    if not root.is_dir():
        print(f"include_edges: {root} is not a folder", file=sys.stderr)
        return 2
    counts = edges(root)
    for (a, b), n in sorted(counts.items()):
        print(f"{a} -> {b} ({n})")
    print(f"{len(counts)} edges")
    if args.cycles:
        found = cycles(counts)
        for component in found:
            print("cycle: " + ", ".join(component))
        print(f"{len(found)} cycles")
    return 0


if __name__ == "__main__":
    sys.exit(main())
