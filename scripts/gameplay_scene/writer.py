"""JSON text for the generated files: a value that fits on one line stays on one line, so an
object reads as one line per leaf and a diff shows what changed. A long list of numbers or
of vectors (a path's points) fills its lines instead of taking one line per item."""

import json

WIDTH = 120
STEP = "  "


def _whole(value):
    """Numbers that are whole written without a fraction (-152.0 as -152)."""
    if isinstance(value, float) and value.is_integer():
        return int(value)
    if isinstance(value, list):
        return [_whole(v) for v in value]
    if isinstance(value, dict):
        return {k: _whole(v) for k, v in value.items()}
    return value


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
    if all(_is_vector(v) or _is_scalar(v) for v in value):
        return "[\n" + _packed([_flat(v) for v in value], inner) + "\n" + indent + "]"
    items = [inner + dumps(v, inner) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + indent + "]"


def _is_scalar(v):
    return not isinstance(v, (dict, list))


def _is_vector(v):
    return isinstance(v, list) and all(_is_scalar(x) for x in v)


def _packed(items, indent):
    """Items separated by ", ", as many to a line as fit."""
    lines, line = [], ""
    for item in items:
        if line and len(indent) + len(line) + 2 + len(item) + 1 > WIDTH:
            lines.append(indent + line + ",")
            line = item
        else:
            line = f"{line}, {item}" if line else item
    lines.append(indent + line)
    return "\n".join(lines)


def text(value):
    return dumps(_whole(value)) + "\n"
