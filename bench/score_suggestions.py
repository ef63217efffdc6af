#!/usr/bin/env python3
"""How often the word meant comes first, among the first five and among the first ten (and how
often there is no suggestion at all), in the suggestions of
dictionary-query (its JSON lines) or of aspell -a (its pipe output), for "TYPED MEANT" pairs.

  score_suggestions.py PAIRS tool|aspell OUTPUT
"""
import json
import sys


def tool_lists(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        for line in f:
            yield json.loads(line).get("suggestions") or []


def aspell_lists(path):
    with open(path, encoding="utf-8", errors="surrogateescape") as f:
        lines = f.read().split("\n")[1:]  # the banner first
    for line in lines:
        if line.startswith("&"):
            yield [s.strip() for s in line.split(":", 1)[1].split(",")]
        elif line.startswith("#"):
            yield []
        elif line.startswith("*"):
            yield None  # aspell takes the typed text as a word


def main():
    pairs_path, kind, output = sys.argv[1:4]
    with open(pairs_path, encoding="utf-8", errors="surrogateescape") as f:
        pairs = [line.split() for line in f if line.strip()]
    lists = list(tool_lists(output) if kind == "tool" else aspell_lists(output))
    if len(lists) != len(pairs):
        sys.exit(f"score_suggestions.py: {len(pairs)} pairs but {len(lists)} answers")
    first = five = ten = none = 0
    for (typed, meant), found in zip(pairs, lists):
        found = found or []
        first += bool(found) and found[0] == meant
        five += meant in found[:5]
        ten += meant in found[:10]
        none += not found
    n = len(pairs)
    print(f"{100.0 * first / n:5.1f}% {100.0 * five / n:5.1f}% {100.0 * ten / n:5.1f}%"
          f" (none {100.0 * none / n:.1f}%)")


main()
