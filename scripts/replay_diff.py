#!/usr/bin/env python3
"""Reads two replays (docs/replays.md) and prints what differs between them:
the head (version, data, save), the state fingerprints from the first frame
they differ, and the outcome's lines. Exit 0 when the outcomes are the same.

  scripts/replay_diff.py OLD NEW
"""
import struct
import sys

STEP, END, STEP_TIME, MOUSE, BUTTONS, TOUCHES, KEYS, TEXT, SCREEN, CLOCK, CHECKPOINT = (
    0x01, 0x02, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x20)


def varint(data, at):
    value, shift = 0, 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        if not byte & 0x80:
            return value, at
        shift += 7


def read(path):
    data = open(path, "rb").read()
    head, files, at = {}, {}, 0
    while True:
        end = data.index(b"\n", at)
        line = data[at:end].decode()
        at = end + 1
        if line == "input":
            break
        key, _, rest = line.partition(" ")
        if key == "file":
            name, size = rest.split()
            files[name] = data[at:at + int(size)]
            at += int(size) + 1
        else:
            head[key] = rest
    frame, checkpoints = 0, []
    while True:
        tag = data[at]
        at += 1
        if tag == END:
            break
        if tag == STEP:
            n, at = varint(data, at)
            frame += n
        elif tag == CHECKPOINT:
            checkpoints.append((frame, struct.unpack_from("<Q", data, at)[0]))
            at += 8
        elif tag in (STEP_TIME,):
            at += 4
        elif tag == MOUSE:
            at += 8
        elif tag in (BUTTONS, KEYS):
            at += 1
        elif tag == TOUCHES:
            count = data[at]
            at += 1
            for _ in range(count):
                _, at = varint(data, at)
                at += 9
        elif tag == TEXT:
            n, at = varint(data, at)
            at += n
        elif tag == SCREEN:
            _, at = varint(data, at)
            _, at = varint(data, at)
        elif tag == CLOCK:
            _, at = varint(data, at)
        else:
            raise SystemExit(f"{path}: unknown record {tag:#x}")
    tail = data[at:].decode(errors="replace").splitlines()
    outcome = next((l.split()[1] for l in tail if l.startswith("outcome ")), None)
    lines = [l[2:] for l in tail if l.startswith("  ")]
    return {"head": head, "files": files, "frames": frame, "checkpoints": checkpoints,
            "outcome": outcome, "lines": lines}


def main():
    old, new = read(sys.argv[1]), read(sys.argv[2])
    for key in ("game", "assets", "seed", "step"):
        if old["head"].get(key) != new["head"].get(key):
            print(f"  {key}: {old['head'].get(key)} -> {new['head'].get(key)}")
    if old["files"] != new["files"]:
        changed = sorted(n for n in set(old["files"]) | set(new["files"]) if old["files"].get(n) != new["files"].get(n))
        print(f"  start files changed: {', '.join(changed)}")
    if old["frames"] != new["frames"]:
        print(f"  frames: {old['frames']} -> {new['frames']}")
    first = next((f for (f, a), (_, b) in zip(old["checkpoints"], new["checkpoints"]) if a != b), None)
    if first is None and len(old["checkpoints"]) != len(new["checkpoints"]):
        first = min(old["checkpoints"][-1][0] if old["checkpoints"] else 0,
                    new["checkpoints"][-1][0] if new["checkpoints"] else 0)
    if first is not None:
        print(f"  state fingerprints differ from frame {first}")
    if old["outcome"] == new["outcome"]:
        print(f"  outcome {new['outcome']} unchanged")
        return 0
    print(f"  outcome {old['outcome']} -> {new['outcome']}")
    for i in range(max(len(old["lines"]), len(new["lines"]))):
        was = old["lines"][i] if i < len(old["lines"]) else "(none)"
        now = new["lines"][i] if i < len(new["lines"]) else "(none)"
        if was != now:
            print(f"    was: {was}\n    now: {now}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
