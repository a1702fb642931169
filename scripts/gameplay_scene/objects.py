"""Small builders for the scene format (docs/content.md): objects, components, prefab
instances and interface calls, as plain dicts ready for JSON."""


def _num(x):
    x = round(x, 3)
    return int(x) if x == int(x) else x


def _vec(v):
    return [_num(x) for x in v]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None,
        active=None, layer=None, parent=None):
    o = {"name": name}
    if parent:
        o["parent"] = parent  # a path inside the prefab instance this object is a child of
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = _vec(pos)
    if rot is not None:
        o["rotation"] = _vec(rot)
    if scale is not None:
        o["scale"] = _vec(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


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


def mesh(kind, material, static=False, shadows=True):
    c = {"type": "MeshRenderer", "mesh": kind, "materials": [material]}
    if static:
        c["static"] = True
    if not shadows:
        c["castShadows"] = False
    return c


def solid(name, pos, size, material, kind="box", static=True, rot=None, collider=True):
    comps = [mesh(kind, material, static)]
    if collider:
        comps.append({"type": "BoxCollider"})
    return obj(name, pos, rot, size, comps)


def scene_path(path):
    """A reference from inside a generated prefab to an object of the scene it is placed in."""
    return "/" + path


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


GPM = "GameManager"


def gpm_call(op, arg=None):
    """A call on the scene's GamePlayManager, from any file of the scene."""
    return call(scene_path(GPM), "GamePlayManager", op, arg)
