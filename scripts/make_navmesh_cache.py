#!/usr/bin/env python3
"""Writes the navigation meshes shipped with the content: content/navmesh/<key>.navmesh, one
for every scene whose static geometry gives one, so a fresh install loads them instead of
building them at start. Each is made by the game itself (a headless frame of the scene in an
empty data folder), keyed by the scene's geometry and the build settings.

Run it after changing a scene's static geometry, or the navigation settings, and commit both:
    python3 scripts/make_navmesh_cache.py [--binary build/release/skyguard]
`--check` writes nothing and exits 1 when a scene builds its mesh instead of loading the shipped
one (missing or stale) or a shipped file belongs to no scene.
"""

import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
CONTENT = ROOT / "content"
SHIPPED = CONTENT / "navmesh"
LOADED = "Navigation: mesh of "
FROM_SHIPPED = re.compile(r"shipped with the content \((\w+\.navmesh)\)")


def run_scene(binary, scene, data):
    """One headless frame of `scene`; the navigation log lines and the files it cached."""
    out = subprocess.run([binary, "--headless", "--scene", scene, "--frames", "1", "--content",
                          str(CONTENT), "--data-dir", str(data)],
                         capture_output=True, text=True, timeout=300)
    if out.returncode != 0:
        raise SystemExit(f"{scene}: the game ended with {out.returncode}:\n{out.stdout}"
                         f"{out.stderr}")
    lines = [line for line in (out.stdout + out.stderr).splitlines() if line.startswith(LOADED)]
    made = sorted((data / "navmesh").glob("*.navmesh")) if (data / "navmesh").exists() else []
    return lines, made


def main(argv):
    check = "--check" in argv
    binary = str(ROOT / "build" / "release" / "skyguard")
    if "--binary" in argv:
        binary = argv[argv.index("--binary") + 1]
    scenes = sorted(p.stem for p in (CONTENT / "scenes").glob("*.json"))
    if not check and SHIPPED.exists():
        shutil.rmtree(SHIPPED)
    problems, used, written = [], set(), []
    with tempfile.TemporaryDirectory() as tmp:
        for scene in scenes:
            data = Path(tmp) / scene
            lines, made = run_scene(binary, scene, data)
            used.update(m.group(1) for m in map(FROM_SHIPPED.search, lines) if m)
            if check:
                if made:
                    problems.append(f"{scene} built its navigation mesh: {lines}")
                continue
            SHIPPED.mkdir(parents=True, exist_ok=True)
            for f in made:
                shutil.copyfile(f, SHIPPED / f.name)
                written.append(f"{scene}: {(SHIPPED / f.name).relative_to(ROOT)}")
    if check:
        files = {f.name for f in SHIPPED.glob("*.navmesh")} if SHIPPED.exists() else set()
        for unused in sorted(files - used):
            problems.append(f"content/navmesh/{unused} belongs to no scene")
        if problems:
            print("navigation meshes out of date (run scripts/make_navmesh_cache.py):\n  " +
                  "\n  ".join(problems))
            return 1
        return 0
    print("\n".join(f"wrote {w}" for w in written))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
