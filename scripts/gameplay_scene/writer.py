"""JSON text for the generated files: a value that fits on one line stays on one line, so an
object reads as one line per leaf and a diff shows what changed."""

import json

WIDTH = 120
STEP = "  "


def _flat(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def dumps(value, indent="", lead=0):
    """`lead`: characters before the value on its first line (its key)."""
    flat = _flat(value)
    if len(indent) + lead + len(flat) <= WIDTH or not isinstance(value, (dict, list)) or not value:
        return flat
    inner = indent + STEP
    if isinstance(value, dict):
        items = [f"{inner}{_flat(k)}: {dumps(v, inner, len(_flat(k)) + 2)}"
                 for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + indent + "}"
    items = [inner + dumps(v, inner) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + indent + "]"


def text(value):
    return dumps(value) + "\n"
