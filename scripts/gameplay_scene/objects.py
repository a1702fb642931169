"""Small builders for the scene format (docs/content.md): objects, components, prefab
instances and interface calls, as plain dicts ready for JSON."""

from scene_format import call, mesh, obj  # noqa: F401 (the generator's modules import them from here)


def instance(prefab, name=None, pos=None, rot=None, scale=None, overrides=None, comps=None,
             children=None, tag=None, active=None):
    """A placed copy of content/prefabs/<prefab>.json; `overrides` are (path, component, field,
    value) tuples, paths below the instance."""
    o = {"prefab": prefab}
    o.update(obj(name or prefab, pos, rot, scale, comps, children, tag, active))
    if name is None:
        del o["name"]  # keeps the prefab root's name
    if overrides:
        o["overrides"] = [{"path": p, "component": c, "field": f, "value": v}
                          for p, c, f, v in overrides]
    return o


def solid(name, pos, size, material, kind="box", static=True, rot=None, collider=True,
          shadows=True):
    comps = [mesh(kind, material, static, shadows)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, pos, rot, size, comps)


def scene_path(path):
    """A reference from inside a generated prefab to an object of the scene it is placed in."""
    return "/" + path


GPM = "GameManager"


def gpm_call(op, arg=None):
    """A call on the scene's GamePlayManager, from any file of the scene."""
    return call(scene_path(GPM), "GamePlayManager", op, arg)
