#!/usr/bin/env python3
"""Fails when the source tree breaks its layering rules.

Each folder below src/ is a layer; a file may include headers of its own layer and of the
layers below it, never above. On top of that: no include cycles, sqlite3.h only in the
file engine, libpq-fe.h only in the server engine, QMessageBox only in the prompt service, no dialog includes the main window.
"""
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
# Lowest first; a file may include its own room and the rooms its room may use.
LAYERS = ["core/platform", "core/sql/engine", "core/sql/sqlite", "core/sql/postgres", "core/sql",
          "core/data", "core/journal", "core/staff", "core/groups", "core/messaging",
          "core/status", "core/board", "core/rollcall", "core/wall", "core", "gui/seams", "gui/widgets",
          "gui/dialogs", "gui/messaging", "gui/wall", "gui/main", "app"]
# The core's rooms side by side: what each may use besides itself. Reading the board and
# writing a status both stand on the journal and the staff records, never on each other.
_SQL = ["core/platform", "core/sql/engine", "core/sql"]
USES = {
    "core/platform": [],
    "core/sql/engine": ["core/platform"],
    "core/sql/sqlite": ["core/platform", "core/sql/engine"],
    "core/sql/postgres": ["core/platform", "core/sql/engine"],
    "core/sql": ["core/platform", "core/sql/engine", "core/sql/sqlite", "core/sql/postgres"],
    "core/data": _SQL,
    "core/journal": _SQL,
    "core/staff": _SQL + ["core/journal"],
    "core/groups": _SQL,
    "core/status": _SQL + ["core/data", "core/journal", "core/staff"],
    "core/board": _SQL + ["core/data", "core/journal", "core/staff", "core/groups",
                          "core/messaging"],
    "core/rollcall": _SQL + ["core/staff", "core/groups"],
    "core/wall": _SQL + ["core/data", "core/journal", "core/staff", "core/groups", "core/board",
                         "core/messaging"],
    "core/messaging": _SQL + ["core/staff"],
}
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)


def layer_of(rel):
    folder = os.path.dirname(rel)
    if folder not in LAYERS:
        return None
    return LAYERS.index(folder)


def main():
    problems = []
    graph = {}
    for top, _, files in os.walk(ROOT):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            rel = os.path.relpath(os.path.join(top, name), ROOT).replace(os.sep, "/")
            text = open(os.path.join(top, name), encoding="utf-8").read()
            own = layer_of(rel)
            if own is None:
                problems.append(f"{rel}: not in a known layer")
                continue
            graph[rel] = []
            for inc in INCLUDE.findall(text):
                if inc == "sqlite3.h" and not rel.startswith("core/sql/sqlite/"):
                    problems.append(f"{rel}: includes sqlite3.h outside core/sql/sqlite")
                if inc == "libpq-fe.h" and not rel.startswith("core/sql/postgres/"):
                    problems.append(f"{rel}: includes libpq-fe.h outside core/sql/postgres")
                if not os.path.exists(os.path.join(ROOT, inc)):
                    continue
                graph[rel].append(inc)
                target = layer_of(inc)
                if target is not None and target > own:
                    problems.append(f"{rel}: includes {inc}, a layer above it")
                room, used = LAYERS[own], os.path.dirname(inc)
                if room in USES and used != room and used not in USES[room]:
                    problems.append(f"{rel}: includes {inc}, a room {room} may not use")
                if rel.startswith("gui/dialogs/") and inc == "gui/main/BoardWindow.h":
                    problems.append(f"{rel}: a dialog includes the main window")
            if rel != "gui/seams/Prompts.cpp" and re.search(r"\bQMessageBox\b", text):
                problems.append(f"{rel}: uses QMessageBox outside the prompt service")

    # Include cycles, between headers and their own sources alike.
    state = {}

    def visit(node, stack):
        state[node] = 1
        for nxt in graph.get(node, []):
            if state.get(nxt) == 1:
                problems.append("include cycle: " + " -> ".join(stack[stack.index(nxt):] + [nxt]))
            elif state.get(nxt) is None:
                visit(nxt, stack + [nxt])
        state[node] = 2

    for node in sorted(graph):
        if state.get(node) is None:
            visit(node, [node])

    for p in sorted(set(problems)):
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
