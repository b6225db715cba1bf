#!/usr/bin/env python3
"""Summarises a gcovr JSON report by folder of the game's code.

Usage: unreached.py coverage.json out_dir folder...
Writes out_dir/summary.txt (lines and functions reached, per folder) and out_dir/unreached.txt
(each class no run entered at all, then each function no run entered, by folder and class).
"""
import collections
import json
import re
import subprocess
import sys


def demangle(names):
    mangled = [n for n in names if n.startswith("_Z")]
    if not mangled:
        return {n: n for n in names}
    out = subprocess.run(["c++filt"], input="\n".join(mangled), capture_output=True, text=True, check=False)
    plain = dict(zip(mangled, out.stdout.splitlines())) if out.returncode == 0 else {}
    return {n: plain.get(n, n) for n in names}


def owner(name):
    """The class (or namespace) part of a qualified function name, template and argument lists cut."""
    depth, cut = 0, []
    for ch in name:
        if ch in "(<":
            depth += 1
        elif ch in ")>":
            depth -= 1
        elif depth == 0:
            cut.append(ch)
    bare = "".join(cut).split(" ")[-1]
    parts = [p for p in bare.split("::") if p]
    return "::".join(parts[:-1]) or "(free)"


def main():
    report, out_dir, folders = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(report, encoding="utf-8") as f:
        data = json.load(f)
    lines = collections.defaultdict(lambda: [0, 0])
    funcs = collections.defaultdict(lambda: [0, 0])
    # folder -> class -> [(file, line, name, reached)]
    by_class = collections.defaultdict(lambda: collections.defaultdict(list))
    entries = []
    for file in data["files"]:
        path = file["file"]
        folder = path.split("/", 1)[0]
        if folder not in folders:
            continue
        for line in file["lines"]:
            if line.get("gcovr/noncode"):
                continue
            lines[folder][1] += 1
            lines[folder][0] += 1 if line["count"] > 0 else 0
        for fn in file.get("functions", []):
            entries.append((folder, path, fn["lineno"], fn["name"], fn["execution_count"] > 0))
    names = demangle(sorted({e[3] for e in entries}))
    seen = set()
    for folder, path, lineno, name, reached in entries:
        plain = names[name]
        key = (path, lineno, plain)
        if key in seen:  # one function listed by several objects
            continue
        seen.add(key)
        funcs[folder][1] += 1
        funcs[folder][0] += 1 if reached else 0
        by_class[folder][owner(plain)].append((path, lineno, plain, reached))

    with open(f"{out_dir}/summary.txt", "w", encoding="utf-8") as out:
        out.write(f"{'folder':10} {'lines':>16} {'functions':>16} {'unreached classes':>18}\n")
        for folder in folders:
            hit, total = lines[folder]
            fhit, ftotal = funcs[folder]
            dead = sum(1 for fns in by_class[folder].values() if not any(r for *_, r in fns))
            pct = 100.0 * hit / total if total else 0.0
            fpct = 100.0 * fhit / ftotal if ftotal else 0.0
            out.write(f"{folder:10} {hit:6}/{total:6} {pct:3.0f}% {fhit:6}/{ftotal:6} {fpct:3.0f}% {dead:18}\n")

    with open(f"{out_dir}/unreached.txt", "w", encoding="utf-8") as out:
        for folder in folders:
            classes = by_class[folder]
            dead = sorted(c for c, fns in classes.items() if not any(r for *_, r in fns))
            out.write(f"== {folder}: classes no run entered ({len(dead)})\n")
            for c in dead:
                fns = classes[c]
                out.write(f"  {c}  ({len(fns)} functions, {fns[0][0]})\n")
            out.write(f"== {folder}: functions no run entered, in classes that were entered\n")
            for c in sorted(classes):
                if c in dead:
                    continue
                missed = [f for f in classes[c] if not f[3]]
                for path, lineno, plain, _ in sorted(missed):
                    plain = re.sub(r"\s+", " ", plain)
                    out.write(f"  {path}:{lineno}  {plain}\n")


if __name__ == "__main__":
    main()
