#!/usr/bin/env python3
"""The scene generator checks the level table as the game's loader does: a table it cannot
use stops it with a non-zero exit and errors naming the file, the level and the field, and
nothing is written. Run by CTest (scene_generator_input)."""

import copy
import json
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
GENERATOR = ROOT / "scripts" / "make_gameplay_scene.py"
TABLE = json.loads((ROOT / "content" / "config" / "levels.json").read_text())


def level(table, n):
    return table["levels"][n - 1]


CASES = [
    ("unknown enemy prefab",
     lambda t: level(t, 1)["enemies"][0].update(prefab="EnemyRobott"),
     'level 1: field "enemies[0].prefab": no prefab named "EnemyRobott"'),
    ("unknown cast prefab",
     lambda t: level(t, 2)["cast"][0].update(prefab="Gangstar"),
     'level 2: field "cast[0].prefab": no prefab named "Gangstar"'),
    ("enemies not a list", lambda t: level(t, 1).update(enemies=5),
     'level 1: field "enemies": expected a list'),
    ("position of one number",
     lambda t: level(t, 1)["parkedCars"][0].update(position=[3]),
     'level 1: field "parkedCars[0].position": expected [x, z], two numbers'),
    ("unknown place", lambda t: level(t, 3).update(place="Mars"),
     "level 3: field \"place\": no place named 'Mars'"),
    ("start missing", lambda t: level(t, 4).pop("start"),
     'level 4: field "start": expected an object'),
    ("no title", lambda t: level(t, 2).pop("title"),
     'level 2: field "title": expected a non-empty string'),
    ("next button not a flag", lambda t: level(t, 8).update(nextButton="no"),
     'level 8: field "nextButton": expected true or false'),
    ("third garbage collection", lambda t: level(t, 4).update(garbageCollections=3),
     'level 4: field "garbageCollections": expected a whole number from 0 to 2'),
    ("garbage truck without a place", lambda t: level(t, 7)["garbageTruck"].pop("position"),
     'level 7: field "garbageTruck.position": expected [x, z], two numbers'),
    ("two drives", lambda t: level(t, 8).update(drive=level(t, 9)["drive"]),
     'one level with a "drive" expected, found [8, 9]'),
    ("no burning building", lambda t: level(t, 10).update(place="Hospital"),
     'one level at "BurningBuilding" expected, found []'),
    ("no accident", lambda t: level(t, 5)["opening"].update(kind="PlacementOnly"),
     'one level opening with the accident expected, found []'),
    ("levels not a list", lambda t: t.update(levels={}),
     '"levels": expected a list of levels'),
]


def run(table, out):
    path = Path(out) / "levels.json"
    path.write_text(json.dumps(table))
    return subprocess.run([sys.executable, str(GENERATOR), "--table", str(path), "--out",
                           str(Path(out) / "written")], capture_output=True, text=True), path


def main():
    failures = []
    for what, change, expected in CASES:
        table = copy.deepcopy(TABLE)
        change(table)
        with tempfile.TemporaryDirectory() as out:
            result, path = run(table, out)
            written = list((Path(out) / "written").rglob("*.json"))
        if result.returncode == 0:
            failures.append(f"{what}: exit 0")
        if f"{path}: {expected}" not in result.stderr and expected not in result.stderr:
            failures.append(f"{what}: stderr lacks {expected!r}:\n{result.stderr}")
        if "Traceback" in result.stderr:
            failures.append(f"{what}: a Python error:\n{result.stderr}")
        if written:
            failures.append(f"{what}: wrote {len(written)} files")
    with tempfile.TemporaryDirectory() as out:  # the game's own table is sound
        result, _ = run(copy.deepcopy(TABLE), out)
        if result.returncode != 0:
            failures.append(f"the game's table: exit {result.returncode}:\n{result.stderr}")
    for f in failures:
        print(f, file=sys.stderr)
    print(f"{len(CASES) + 1} cases, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
