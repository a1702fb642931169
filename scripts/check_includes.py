#!/usr/bin/env python3
"""Checks the include rule of src/: the engine (src/platform/) never includes the game, an engine
folder includes only the engine folders it links (its DEPS in src/CMakeLists.txt), and a game
folder includes only the folders docs/architecture.md's layer picture draws an arrow to.

The picture is the one place the allowed edges are written down; this check keeps it true. It
also fails when the picture's engine arrows differ from the DEPS in src/CMakeLists.txt.
Usage: check_includes.py [--root DIR]   (default: the repository holding this script)"""

import argparse
import pathlib
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]', re.M)
PLATFORM_LIB = re.compile(r'sky_platform_library\((\w+)([^)]*)\)')
MERMAID = re.compile(r'```mermaid\n(.*?)```', re.S)
EDGE = re.compile(r'^\s*(\w+)\s*-->\s*(\w+)\s*$', re.M)


def engine_deps(cmake_text):
    deps = {}
    for name, rest in PLATFORM_LIB.findall(cmake_text):
        m = re.search(r'DEPS((?:\s+\w+)+?)(?:\s+LIBS|\s*$)', rest)
        deps[name] = set(m.group(1).split()) if m else set()
    return deps


def closure(graph, start):
    seen, todo = set(), [start]
    while todo:
        for nxt in graph.get(todo.pop(), ()):
            if nxt not in seen:
                seen.add(nxt)
                todo.append(nxt)
    return seen


def picture_edges(doc_text):
    blocks = MERMAID.findall(doc_text)
    return {(a, b) for block in blocks for a, b in EDGE.findall(block)}


def folder_of(parts):
    """'platform/core' for the engine, else the game folder ('hero')."""
    return f'platform/{parts[1]}' if parts[0] == 'platform' and len(parts) > 2 else parts[0]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--root', type=pathlib.Path,
                    default=pathlib.Path(__file__).resolve().parent.parent)
    root = ap.parse_args().root
    src = root / 'src'
    deps = engine_deps((src / 'CMakeLists.txt').read_text())
    engine = set(deps)
    game = {p.name for p in src.iterdir() if p.is_dir() and p.name != 'platform'}
    edges = picture_edges((root / 'docs' / 'architecture.md').read_text())
    problems = []

    drawn_engine = {(a, b) for a, b in edges if a in engine and b in engine}
    linked = {(a, b) for a, ds in deps.items() for b in ds}
    for a, b in sorted(drawn_engine - linked):
        problems.append(f'docs/architecture.md draws {a} --> {b}, which src/CMakeLists.txt '
                        f'does not link (DEPS of {a})')
    for a, b in sorted(linked - drawn_engine):
        problems.append(f'src/CMakeLists.txt links {a} to {b}; docs/architecture.md does not '
                        f'draw {a} --> {b}')
    for a, b in sorted(edges):
        for name in (a, b):
            if name not in engine | game | {'game', 'platform'}:
                problems.append(f'docs/architecture.md draws {name}, which is no folder of src/')

    def allowed(frm):
        if frm.startswith('platform/'):
            name = frm.split('/')[1]
            return {f'platform/{d}' for d in closure(deps, name) | {name}}
        ok = {frm}
        for a, b in edges:
            if a in (frm, 'game') and frm in game:
                ok |= {f'platform/{e}' for e in engine} if b == 'platform' else {b}
        return ok

    for f in sorted(src.rglob('*')):
        if f.suffix not in ('.h', '.cpp') or not f.is_file():
            continue
        parts = f.relative_to(src).parts
        frm = folder_of(parts)
        if frm.startswith('platform/') and frm.split('/')[1] not in engine:
            problems.append(f'{f.relative_to(root)}: src/{frm} is no engine library '
                            '(sky_platform_library in src/CMakeLists.txt)')
            continue
        ok = allowed(frm)
        text = f.read_text(encoding='utf-8', errors='replace')
        for m in INCLUDE.finditer(text):
            target = m.group(1).split('/')
            if len(target) < 2 or not (src / target[0]).is_dir():
                continue  # a system or library header
            to = folder_of(target)
            if to not in ok:
                line = text.count('\n', 0, m.start()) + 1
                if frm.startswith('platform/') and not to.startswith('platform/'):
                    why = 'the engine never includes the game'
                elif frm.startswith('platform/'):
                    why = (f'{frm} links only {", ".join(sorted(ok - {frm})) or "itself"} '
                           '(DEPS in src/CMakeLists.txt)')
                else:
                    others = sorted(x for x in ok - {frm} if '/' not in x)
                    why = f'{frm} may include only the engine and {", ".join(others) or "itself"}'

                problems.append(f'{f.relative_to(root)}:{line}: includes "{m.group(1)}": {why}')

    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f'{len(problems)} include rule problem(s); the allowed edges are drawn in '
              'docs/architecture.md', file=sys.stderr)
        return 1
    print(f'include rule holds over {sum(1 for _ in src.rglob("*.[hc]*"))} files')
    return 0


if __name__ == '__main__':
    sys.exit(main())
