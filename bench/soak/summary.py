#!/usr/bin/env python3
"""Adds up the soak shards' reports: faults, memory per shard, matches per second, statistics."""
import pathlib
import re
import sys

label, folder = sys.argv[1], pathlib.Path(sys.argv[2])
status = 0
played = faults = 0
seconds = 0.0
levels = {}
memory = []
for out in sorted(folder.glob("shard*.out")):
    text = out.read_text()
    rc = int((out.with_suffix(".rc")).read_text().strip() or 1)
    err = out.with_suffix(".err").read_text()
    for line in text.splitlines():
        if line.startswith("match "):
            print(f"{out.stem}: {line}")
    m = re.search(r"matches (\d+)  faults (\d+)  seconds ([\d.]+)", text)
    if not m:
        print(f"{out.stem}: no report (status {rc})\n{err[-3000:]}")
        status = 1
        continue
    played += int(m[1])
    faults += int(m[2])
    seconds = max(seconds, float(m[3]))
    rss = re.search(r"rss after first match (\d+) kB  at end (\d+) kB  at end with free heap "
                    r"given back (\d+) kB", text)
    heap = re.search(r"heap in use after first match (\d+) bytes  at end (\d+) bytes", text)
    memory.append((out.stem, int(rss[1]), int(rss[2]), int(rss[3]), int(heap[1]), int(heap[2])))
    for row in re.finditer(r"^\s+(\d)\s+(\d+)\s+(\d+)\s+(\d+)\s+([\d.]+)\s+([\d.]+)\s+([\d.]+)\s+(\d+)$",
                           text, re.M):
        lv = levels.setdefault(int(row[1]), [0, 0, 0, 0.0, 0.0, 0.0, 0.0])
        n = int(row[2])
        lv[0] += n
        lv[1] += int(row[3])
        lv[2] += int(row[4])
        lv[3] += float(row[5]) * n
        lv[4] += float(row[6]) * n
        lv[5] += float(row[7]) * float(row[5]) * n
        lv[6] += float(row[8]) * n
    if "ERROR: AddressSanitizer" in err or "ERROR: LeakSanitizer" in err or "runtime error" in err:
        print(f"{out.stem}: sanitizer report\n{err[-4000:]}")
        status = 1
    if rc != 0:
        status = 1
rate = played / seconds if seconds else 0.0
print(f"{label}: {played} matches, {faults} broken rules, {seconds:.0f} s wall, "
      f"{rate:.1f} matches/s over all shards")
print("shard   rss first kB  rss end kB  rss end, free heap given back kB  heap first B  heap end B")
for name, r0, r1, r2, h0, h1 in memory:
    print(f"{name:7} {r0:12} {r1:11} {r2:34} {h0:13} {h1:11}")
print("level  matches  player wins  unfinished  rounds/match  rounds won  draws/round  frames/match")
for level in sorted(levels):
    n, wins, unfinished, rounds, won, draws, frames = levels[level]
    d = n or 1
    print(f"{level:5}  {n:7}  {wins:11}  {unfinished:10}  {rounds / d:12.2f}  {won / d:10.2f}  "
          f"{draws / rounds if rounds else 0:11.2f}  {frames / d:12.0f}")
if faults:
    status = 1
sys.exit(status)
