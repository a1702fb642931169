"""What the modules build into: the top-level objects of content/scenes/GamePlay.json, in
order, and the generated prefabs ("parts") that the scene places once each. A module adds
objects to the scene or to a part; it never edits what another module wrote."""

from .objects import obj


class Part:
    """content/prefabs/<prefab>.json: one root object, placed in the scene under its name.
    References inside it are paths below its root; scene objects are reached with
    objects.scene_path()."""

    def __init__(self, prefab, root):
        self.prefab = prefab
        self.root = root

    def add(self, *objects):
        self.root.setdefault("children", []).extend(objects)
        return self

    def child(self, name):
        for c in self.root.get("children", []):
            if c.get("name") == name:
                return c
        raise KeyError(f"{self.prefab}: no child named {name}")


class Scene:
    def __init__(self, table):
        self.table = table  # content/config/levels.json
        self.objects = []
        self.parts = {}
        self.prefabs = {}  # generated prefabs that other files place (not the scene itself)
        self.scenes = {}  # other generated scenes

    def add(self, *objects):
        self.objects.extend(objects)

    def part(self, prefab, name, **fields):
        """The part `prefab`, made (and placed here in the scene's order) on first use."""
        if prefab not in self.parts:
            self.parts[prefab] = Part(prefab, obj(name, **fields))
            self.objects.append({"name": name, "prefab": prefab})
        return self.parts[prefab]

    def prefab(self, name, root):
        """content/prefabs/<name>.json, placed by the generated files rather than by the scene."""
        self.prefabs[name] = root
        return name

    def other_scene(self, name, objects):
        """content/scenes/<name>.json, a small scene of its own built with the GamePlay's
        prefabs (a demo reachable with --scene)."""
        self.scenes[name] = objects
        return name

    def level(self, n):
        """The root of level n (shown only while that level is played)."""
        return self.parts["GamePlayLevels"].child(f"Level{n}")

    def files(self):
        """Relative path under content/ -> JSON value."""
        out = {"scenes/GamePlay.json": {"objects": self.objects}}
        for part in self.parts.values():
            out[f"prefabs/{part.prefab}.json"] = {"root": part.root}
        for name, root in self.prefabs.items():
            out[f"prefabs/{name}.json"] = {"root": root}
        for name, objects in self.scenes.items():
            out[f"scenes/{name}.json"] = {"objects": objects}
        return out
