#!/usr/bin/env python3
"""Compares winedump's dump of an SLTG type library (standard input) with tlwalk's reading of
the same file (the output of `tlwalk --summary --list FILE`, named as the argument): the
function and variable counts of each type block, in order, and the set of compressed doc
strings. Prints each difference; exit status 1 when there is one."""
import re
import sys


def theirs(text):
    counts, funcs, docs = [], None, set()
    for line in text.splitlines():
        m = re.match(r"^\s+cFuncs = ([0-9a-f]+)h$", line)
        if m:
            funcs = int(m.group(1), 16)
            continue
        m = re.match(r"^\s+cVars = ([0-9a-f]+)h$", line)
        if m and funcs is not None:
            counts.append((funcs, int(m.group(1), 16)))
            funcs = None
            continue
        m = re.match(r'^\s+helpstring: "(.*)"$', line)
        if m and m.group(1):
            docs.add(m.group(1))
    return counts, docs


def ours(text):
    counts, docs = [], set()
    for line in text.splitlines():
        if re.match(r"^T\d+ ", line):
            fields = line.split(" ")
            counts.append((int(fields[2]), int(fields[3])))
        elif not line.startswith("library ") and not line.startswith("ok "):
            docs.update(re.findall(r' doc "((?:[^"\\]|\\.)*)"', line))
    return counts, docs


def main():
    dump = sys.stdin.read()
    with open(sys.argv[1], encoding="utf-8", errors="replace") as f:
        walk = f.read()
    (their_counts, their_docs), (our_counts, our_docs) = theirs(dump), ours(walk)
    bad = 0
    if their_counts != our_counts:
        print(f"  member counts: winedump {their_counts}\n                 tlwalk   {our_counts}")
        bad = 1
    if their_docs != our_docs:
        print(f"  doc strings: winedump {sorted(their_docs)}\n               tlwalk   {sorted(our_docs)}")
        bad = 1
    return bad


if __name__ == "__main__":
    sys.exit(main())
