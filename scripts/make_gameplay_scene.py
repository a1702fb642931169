#!/usr/bin/env python3
"""Writes the "GamePlay" scene: content/scenes/GamePlay.json and the prefabs it places
(content/prefabs/GamePlay*.json), and the props demo content/scenes/PropsDemo.json, from the
modules of scripts/gameplay_scene/ and the level table content/config/levels.json. Run it again after editing either and commit the output:

    python3 scripts/make_gameplay_scene.py            # into content/
    python3 scripts/make_gameplay_scene.py --out DIR  # into DIR/scenes and DIR/prefabs
    python3 scripts/make_gameplay_scene.py --check    # fails when content/ differs from it
    python3 scripts/make_gameplay_scene.py --table FILE --out DIR  # from another level table

A level table the generator cannot use (an unknown prefab, a field of the wrong type) stops it
with every error named, writing nothing.
"""

import argparse
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from gameplay_scene import build  # noqa: E402
from gameplay_scene.table import FILE, ROOT, Table  # noqa: E402
from gameplay_scene.writer import text  # noqa: E402

CONTENT = ROOT / "content"
GENERATED = ("scenes/GamePlay.json", "scenes/PropsDemo.json", "prefabs/GamePlay*.json")


def write(out, table=FILE):
    files = build(Table(table))
    for rel, value in files.items():
        path = out / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text(value))
    return sorted(files)


def check():
    """Regenerates into a temporary folder; lists every file that differs from content/."""
    with tempfile.TemporaryDirectory() as tmp:
        written = write(Path(tmp))
        committed = sorted({str(p.relative_to(CONTENT)) for g in GENERATED
                            for p in CONTENT.glob(g)})
        bad = [f"{rel}: not written by the generator" for rel in committed if rel not in written]
        for rel in written:
            mine, theirs = Path(tmp) / rel, CONTENT / rel
            if not theirs.exists():
                bad.append(f"{rel}: missing from content/")
            elif mine.read_text() != theirs.read_text():
                bad.append(f"{rel}: differs from what the generator writes")
    for line in bad:
        print(f"content/{line}", file=sys.stderr)
    if bad:
        print("run python3 scripts/make_gameplay_scene.py and commit the result", file=sys.stderr)
    return 1 if bad else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=CONTENT)
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--table", type=Path, default=FILE)
    args = parser.parse_args()
    if args.check:
        return check()
    for rel in write(args.out, args.table):
        print(f"wrote {args.out / rel}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
