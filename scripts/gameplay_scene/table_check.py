"""Checks the level table (content/config/levels.json) for what the generator reads, as the
game's loader checks what it reads: every error names the file, the level and the field, and
the generator stops with all of them instead of writing a scene from a bad table (or failing
half-way with a Python error)."""

from pathlib import Path

PREFABS = Path(__file__).resolve().parents[2] / "content" / "prefabs"


def _is_number(v):
    return isinstance(v, (int, float)) and not isinstance(v, bool)


def _point(v):
    return isinstance(v, list) and len(v) == 2 and all(_is_number(x) for x in v)


class _Checker:
    def __init__(self, path, prefabs):
        self.path, self.prefabs, self.errors = path, prefabs, []

    def fail(self, where, field, what):
        self.errors.append(f"{self.path}: {where}: field \"{field}\": {what}")

    def obj(self, where, field, v):
        if not isinstance(v, dict):
            self.fail(where, field, "expected an object")
            return False
        return True

    def items(self, where, field, v, fields):
        """A list of objects, each with `fields` (name -> check) present and sound."""
        if not isinstance(v, list):
            self.fail(where, field, "expected a list")
            return
        for i, item in enumerate(v):
            at = f"{field}[{i}]"
            if not self.obj(where, at, item):
                continue
            for name, check in fields.items():
                if name not in item:
                    self.fail(where, f"{at}.{name}", "missing")
                else:
                    check(where, f"{at}.{name}", item[name])

    def text(self, where, field, v):
        if not isinstance(v, str) or not v:
            self.fail(where, field, "expected a non-empty string")

    def number(self, where, field, v):
        if not _is_number(v):
            self.fail(where, field, "expected a number")

    def point(self, where, field, v):
        if not _point(v):
            self.fail(where, field, "expected [x, z], two numbers")

    def prefab(self, where, field, v):
        if not isinstance(v, str) or not v:
            self.fail(where, field, "expected a prefab name")
        elif v not in self.prefabs:
            self.fail(where, field, f"no prefab named \"{v}\" in content/prefabs")


def check(data, path, prefabs=None):
    """The errors of the table `data` read from `path` (an empty list when it is sound)."""
    if prefabs is None:
        prefabs = {p.stem for p in PREFABS.glob("*.json")}
    c = _Checker(path, prefabs)
    if not isinstance(data, dict):
        return [f"{path}: expected an object with \"places\" and \"levels\""]
    places = data.get("places")
    if not isinstance(places, dict) or not places:
        c.errors.append(f"{path}: \"places\": expected an object naming the places")
        places = {}
    for name, p in places.items():
        if not c.obj(f"place {name}", "place", p):
            continue
        c.point(f"place {name}", "centre", p.get("centre"))
        for key in ("entrance",):
            if key in p:
                c.point(f"place {name}", key, p[key])
        if "ground" in p:
            c.number(f"place {name}", "ground", p["ground"])
    levels = data.get("levels")
    if not isinstance(levels, list) or not levels:
        c.errors.append(f"{path}: \"levels\": expected a list of levels")
        return c.errors
    placed = {"position": c.point, "yaw": c.number}
    for i, row in enumerate(levels):
        where = f"level {i + 1}"
        if not c.obj(where, "level", row):
            continue
        if row.get("level") != i + 1:
            c.fail(where, "level", f"expected {i + 1}: the levels are listed in order from 1")
        for key in ("place", "dropOff"):
            if key in row or key == "place":
                v = row.get(key)
                if not isinstance(v, str) or v not in places:
                    c.fail(where, key, f"no place named {v!r}")
        if c.obj(where, "start", row.get("start")):
            for name, check in placed.items():
                check(where, f"start.{name}", row["start"].get(name))
        if c.obj(where, "opening", row.get("opening")):
            kind = row["opening"].get("kind")
            if not isinstance(kind, str):
                c.fail(where, "opening.kind", "expected a string")
            elif kind == "Accident":
                for name in ("fadeAfter", "resumeAfter"):
                    c.number(where, f"opening.{name}", row["opening"].get(name))
        c.items(where, "cast", row.get("cast", []), {"name": c.text, "prefab": c.prefab})
        for i_cast, who in enumerate(row.get("cast", []) if isinstance(row.get("cast"), list)
                                     else []):
            if isinstance(who, dict) and "overrides" in who and not isinstance(
                    who["overrides"], list):
                c.fail(where, f"cast[{i_cast}].overrides", "expected a list")
        c.items(where, "enemies", row.get("enemies", []),
                {"prefab": c.prefab, "name": c.text, **placed})
        c.items(where, "parkedCars", row.get("parkedCars", []), {"name": c.text, **placed})
        c.items(where, "fires", row.get("fires", []), {"name": c.text, "position": c.point})
        if "cutCamera" in row and c.obj(where, "cutCamera", row["cutCamera"]):
            for name, v in row["cutCamera"].items():
                if name not in ("radius", "height"):
                    c.fail(where, f"cutCamera.{name}", "unknown")
                else:
                    c.number(where, f"cutCamera.{name}", v)
        if "cutSceneObject" in row and not isinstance(row["cutSceneObject"], bool):
            c.fail(where, "cutSceneObject", "expected true or false")
        if "drive" in row:
            c.obj(where, "drive", row["drive"])
        c.text(where, "title", row.get("title"))
        if "nextButton" in row and not isinstance(row["nextButton"], bool):
            c.fail(where, "nextButton", "expected true or false")
        collections = row.get("garbageCollections", 0)
        if type(collections) is not int or not 0 <= collections <= 2:
            c.fail(where, "garbageCollections", "expected a whole number from 0 to 2")
        if "garbageTruck" in row and c.obj(where, "garbageTruck", row["garbageTruck"]):
            for name, check in placed.items():
                check(where, f"garbageTruck.{name}", row["garbageTruck"].get(name))
    return c.errors
