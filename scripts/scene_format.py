"""Small builders for the scene format (docs/content.md), shared by the scene generators:
objects, meshes, interface calls and interface parts, as plain dicts ready for JSON."""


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


def mesh(kind, material, static=False, shadows=True):
    c = {"type": "MeshRenderer", "mesh": kind, "materials": [material]}
    if static:
        c["static"] = True
    if not shadows:
        c["castShadows"] = False
    return c


def call(target, component, op, arg=None):
    c = {"target": target, "component": component, "op": op}
    if arg is not None:
        c["arg"] = arg
    return c


def rect(anchor, pivot, pos, size, anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor),
            "anchorMax": list(anchor_max or anchor), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill(margin=0, bleed=False):
    """Fills the parent; a fill that bleeds reaches the screen's edges past its canvas's safe
    or clear area (backgrounds and dimming shades; docs/ui.md)."""
    r = {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
         "sizeDelta": [-2 * margin, -2 * margin]}
    if bleed:
        r["bleed"] = True
    return r


def text(value, size=24, bold=False, align="middleCenter", color="#ffffffff", outline=True):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color}
    if bold:
        t["bold"] = True
    if outline:
        t["outline"] = True
    return t
