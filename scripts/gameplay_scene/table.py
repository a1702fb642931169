"""The per-level table, content/config/levels.json: the places of the city and, for each level,
its place, start, cut-scene cast and the values the game reads. The generator and
docs/gameplay_scene.md take the places, starts and casts from here."""

import json
from pathlib import Path

from .table_check import check

ROOT = Path(__file__).resolve().parents[2]
FILE = ROOT / "content" / "config" / "levels.json"


class Table:
    def __init__(self, path=FILE):
        try:
            data = json.loads(Path(path).read_text())
        except (OSError, ValueError) as e:
            raise SystemExit(f"{path}: cannot be read as JSON: {e}")
        errors = check(data, path)
        if errors:
            raise SystemExit("\n".join(errors + ["the scene was not written"]))
        self.path = path
        self.places = {name: tuple(p["centre"]) for name, p in data["places"].items()}
        self.place_info = data["places"]
        self.levels = data["levels"]

    def numbers(self):
        return [row["level"] for row in self.levels]

    def row_where(self, test, what):
        """The one level whose row passes `test` (a mission found by its rule, not its number);
        `what` names the rule in the error when there is none or more than one."""
        rows = [row for row in self.levels if test(row)]
        if len(rows) != 1:
            raise SystemExit(f"{self.path}: one level {what} expected, found "
                             f"{[row['level'] for row in rows]}; the scene was not written")
        return rows[0]

    def level_at(self, place):
        """The number of the one level played at `place`."""
        return self.row_where(lambda r: r["place"] == place, f'at "{place}"')["level"]

    def has_cut_scene(self, row):
        """Levels whose opening shows a scene with its own camera before play."""
        return row["opening"]["kind"] in ("CutScene", "Accident")

    def entrance(self, place):
        """Where a place is reached on foot ([x, z]): before its door, or its centre."""
        return tuple(self.place_info[place].get("entrance", self.places[place]))

    def has_cut_scene_object(self, row):
        """Levels whose root holds Cut<n>, which the civilian's pick-up hides: those with a
        cut-scene, and those whose own scripted scene names one (`cutSceneObject`)."""
        return self.has_cut_scene(row) or row.get("cutSceneObject", False)

    def ground(self, place):
        """Height the level's place stands on (a roof for the skyscraper)."""
        return self.place_info[place].get("ground", 0)
