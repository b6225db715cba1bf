#!/usr/bin/env python3
"""Checks every project #include against the CMake link graph.

A file may include a project header only when the header's target is the file's own target, one
it links, or one those pass on to their users (PUBLIC or INTERFACE links, transitively); and no
platform/ target may reach a target outside platform/ at all, the game's floor (FLOOR) no other game
target, no layered game target (LAYERS) one above it, and nothing but the executable (and the test,
benchmark and fuzz programs) a target of scenes/ or app/ (TOP). A header belongs to the targets of
its folder and to those that compile its own .cpp. Fixture headers under tests/ and bench/ serve
every test and benchmark program, and are checked against the programs that include them. The graph is the link-graph.txt
that cmake/Ostr.cmake writes into a configured build folder.

Usage: include_check.py <build folder>     exit 0 when clean, 1 with one line per fault
"""
import os
import re
import subprocess
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
CPP = (".h", ".hpp", ".cpp", ".cc", ".inl")
# Game libraries stacked in layers: a lower one never links a higher one (it reaches it only
# through the interfaces it declares, found as components).
LAYERS = [
    ("battle_characters", "battle_skills", "battle_flow"),
    ("battle_flow", "ui_battle", "scenes"),
    ("network_protocol", "network_server", "network_client"),
    ("network_client", "ui_lobby", "scenes"),
    ("ui_framework", "ui_title", "scenes"),
]
# The game's own floor: it links platform/ targets only.
FLOOR = "base"
# The folders whose targets compose the game; only the executable links them.
TOP = ("scenes", "app")
EXECUTABLE = "ostrelvane"
PROGRAMS = ("tests", "bench", "fuzz")


def read_graph(path, root):
    targets = {}  # name -> source folder, relative to the root
    sources = defaultdict(list)
    link = defaultdict(set)
    interface = defaultdict(set)
    with open(path) as f:
        for line in f:
            kind, name, rest = line.rstrip("\n").split(" ", 2)
            if kind == "target":
                _, folder = rest.split(" ", 1)
                targets[name] = os.path.relpath(folder, root)
            elif kind == "source":
                sources[name].append(rest)
            elif kind == "link":
                link[name].add(rest)
            elif kind == "interface":
                interface[name].add(rest)
    return targets, sources, link, interface


def allowed_targets(name, link, interface):
    """The target itself, what it links, and what those pass on, transitively."""
    seen = {name}
    stack = list(link[name])
    while stack:
        t = stack.pop()
        if t in seen:
            continue
        seen.add(t)
        stack.extend(interface[t])
    return seen


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    root = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", ".."))
    graph = os.path.join(sys.argv[1], "link-graph.txt")
    if not os.path.exists(graph):
        sys.exit(f"include check: {graph} is missing (configure the build first)")
    targets, sources, link, interface = read_graph(graph, root)

    # The targets of each folder; a header belongs to those of the nearest folder that has any.
    by_folder = defaultdict(set)
    for name, folder in targets.items():
        by_folder[folder].add(name)

    def owners(rel):
        folder = os.path.dirname(rel)
        while True:
            if folder in by_folder:
                return by_folder[folder]
            if folder in ("", "."):
                return set()
            folder = os.path.dirname(folder)

    # Every compiled source belongs to its target; headers to the targets of their folder.
    file_targets = defaultdict(set)
    for name, files in sources.items():
        base = os.path.join(root, targets[name])
        for s in files:
            rel = os.path.relpath(os.path.join(base, s), root)
            file_targets[rel].add(name)
    tracked = subprocess.run(["git", "ls-files"], cwd=root, capture_output=True, text=True, check=True)
    for rel in tracked.stdout.split():
        if rel.endswith(CPP) and rel not in file_targets:
            file_targets[rel] = owners(rel)

    def provided_by(header):
        """The targets of its folder, and those that compile its own source file."""
        found = set(owners(header))
        stem = os.path.splitext(header)[0]
        for ext in (".cpp", ".cc"):
            found |= file_targets.get(stem + ext, set())
        return found

    allowed = {t: allowed_targets(t, link, interface) for t in targets}
    faults = []
    for name in sorted(targets):
        if targets[name].split(os.sep)[0] != "platform":
            continue
        for dep in sorted(allowed[name]):
            if dep in targets and targets[dep].split(os.sep)[0] != "platform":
                faults.append(f"{targets[name]}: platform target {name} links game target {dep}")

    def top_folder(name):
        return targets[name].split(os.sep)[0]

    game = {t for t in targets if top_folder(t) not in ("platform",) + PROGRAMS}
    if FLOOR in allowed:
        for dep in sorted(allowed[FLOOR] & game - {FLOOR}):
            faults.append(f"{targets[FLOOR]}: {FLOOR}, the game's floor, links game target {dep}")
    for name in sorted(game - {EXECUTABLE}):
        for dep in sorted(allowed[name] - {name}):
            if dep in targets and top_folder(dep) in TOP:
                faults.append(f"{targets[name]}: {name} links {dep}, which only the executable may link")

    for stack in LAYERS:
        for i, low in enumerate(stack):
            for high in stack[i + 1:]:
                if low in allowed and high in allowed[low]:
                    faults.append(f"{targets[low]}: {low} links {high}, a layer above it")

    texts = {}
    for rel in file_targets:
        if os.path.exists(os.path.join(root, rel)):
            with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
                texts[rel] = f.read()

    def fixture(rel):
        return rel.startswith(("tests/", "bench/")) and not rel.endswith((".cpp", ".cc"))

    # A test or benchmark fixture header is checked as part of the programs that include it.
    included_by = defaultdict(set)
    for rel, text in texts.items():
        for m in INCLUDE.finditer(text):
            included_by[m.group(1)].add(rel)

    def fixture_users(rel, seen):
        users = set()
        for includer in included_by.get(rel, ()):
            if includer in seen:
                continue
            seen.add(includer)
            users |= fixture_users(includer, seen) if fixture(includer) else file_targets[includer]
        return users

    for rel in sorted(texts):
        users = fixture_users(rel, {rel}) if fixture(rel) else file_targets[rel]
        if not users:
            continue
        may = set().union(*(allowed[u] for u in users))
        text = texts[rel]
        for m in INCLUDE.finditer(text):
            inc = m.group(1)
            if not os.path.isfile(os.path.join(root, inc)):
                continue  # not a project path (a system header in quotes)
            providers = provided_by(inc)
            if providers & may:
                continue
            # Fixtures serve every test and benchmark program (the linker checks the rest).
            if fixture(inc) and rel.startswith(("tests/", "bench/")):
                continue
            line = text.count("\n", 0, m.start()) + 1
            who = ", ".join(sorted(users))
            got = ", ".join(sorted(providers)) or "no target"
            faults.append(f"{rel}:{line}: includes {inc} of {got}, which {who} does not link")

    for fault in faults:
        print(fault)
    if faults:
        print(f"include check: {len(faults)} include(s) not allowed by the link graph")
        return 1
    print(f"include check: {len(file_targets)} files clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
