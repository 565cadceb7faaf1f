#!/usr/bin/env python3
"""Reads `winedump dump` of a bare MSFT type library on standard input and prints one line per
type in the form of `tlwalk --summary`: "T<i> <kind> <funcs> <vars> {guid} name".

Name offsets are recomputed from the name table (12-byte entry headers, names padded to 4);
names that winedump prints with escapes come out as "?" and match any name.

With --compare FILE, compares those lines with FILE (the output of tlwalk --summary) instead
of printing them, prints each difference and exits with status 1 when there is one."""
import re
import sys

def main():
    types, guids, names = [], [], []
    block, current = None, None
    name_offset = 0
    for line in sys.stdin:
        line = line.rstrip("\n")
        m = re.match(r"^(TypeInfoBase|GuidEntry|Name) (\d+) \{$", line)
        if m:
            block = m.group(1)
            current = {}
            if block == "TypeInfoBase":
                types.append(current)
            continue
        if line == "}":
            if block == "Name" and current is not None:
                length = current.get("namelen", 0) & 0xFF
                names.append((name_offset, current.get("name", "?")))
                name_offset += 12 + ((length + 3) & ~3)
            block, current = None, None
            continue
        if block is None:
            continue
        m = re.match(r"^\s+(\w+) = (.*)$", line)
        if not m:
            continue
        key, value = m.group(1), m.group(2)
        if block == "TypeInfoBase":
            if key == "typekind":
                current["kind"] = value.split(",")[0]
            elif key in ("cElement", "posguid", "NameOffset"):
                current[key] = int(value.rstrip("h"), 16)
        elif block == "GuidEntry" and key == "guid":
            guids.append(value.strip("{}"))
        elif block == "Name":
            if key == "namelen":
                current["namelen"] = int(value.rstrip("h"), 16)
            elif key == "name":
                q = re.match(r'^"(.*)"', value)
                text = q.group(1) if q else "?"
                current["name"] = "?" if "\\" in text else text
    by_offset = dict(names)
    lines = []
    for i, t in enumerate(types):
        posguid = t.get("posguid", 0xFFFFFFFF)
        guid = "00000000-0000-0000-0000-000000000000"
        if posguid != 0xFFFFFFFF and posguid % 24 == 0 and posguid // 24 < len(guids):
            guid = guids[posguid // 24]
        element = t.get("cElement", 0)
        name = by_offset.get(t.get("NameOffset", -1), "?")
        lines.append(f"T{i} {t.get('kind', '?')} {element & 0xFFFF} {element >> 16} {{{guid}}} {name}")
    return lines

def same(theirs, ours):
    a, b = theirs.split(" ", 5), ours.split(" ", 5)
    return len(a) == len(b) == 6 and a[:5] == b[:5] and (a[5] == "?" or a[5] == b[5])

def compare(theirs, path):
    with open(path, encoding="utf-8", errors="replace") as f:
        ours = [line.rstrip("\n") for line in f if line.startswith("T")]
    bad = 0
    for i in range(max(len(theirs), len(ours))):
        a = theirs[i] if i < len(theirs) else "(none)"
        b = ours[i] if i < len(ours) else "(none)"
        if not same(a, b):
            print(f"  winedump: {a}\n  tlwalk:   {b}")
            bad += 1
    return 1 if bad else 0

if __name__ == "__main__":
    result = main()
    if len(sys.argv) == 3 and sys.argv[1] == "--compare":
        sys.exit(compare(result, sys.argv[2]))
    print("\n".join(result))
