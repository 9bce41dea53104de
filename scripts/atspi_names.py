#!/usr/bin/env python3
"""Reads a running client over AT-SPI, as a screen reader does: fails on a control on screen
that has no name, then sets one's status with the toolbar's "Back in 5" and fails unless the
change is announced as a notification. usage: atspi_names.py PID"""
import sys
import time

import pyatspi
from gi.repository import GLib

# The roles a screen reader announces by name when they take the focus or are read out.
NAMED_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_TABLE,
    pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_IMAGE, pyatspi.ROLE_ICON, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_FRAME,
}
# Their cells are the lines of data; the list itself must be named.
NOT_INTO = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_LIST,
            pyatspi.ROLE_LIST_BOX}


def find_app(pid, deadline):
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid and app.childCount > 0:
                    return app
            except Exception as e:  # an application that went away while listed
                print(f"skipping an application: {e}", file=sys.stderr)
        time.sleep(0.5)
    return None


def walk(node, path, found, seen):
    try:
        role = node.getRole()
        name = node.name or ""
        showing = node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception as e:
        print(f"cannot read {' > '.join(path)}: {e}", file=sys.stderr)
        return
    here = path + [f"{node.getRoleName()} '{name}'"]
    if not showing and role != pyatspi.ROLE_APPLICATION:
        return
    seen.append(role)
    if role in NAMED_ROLES and not name.strip():
        found.append(" > ".join(here))
    if role in NOT_INTO:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            walk(child, here, found, seen)


def main():
    pid = int(sys.argv[1])
    deadline = time.time() + 90
    app = find_app(pid, deadline)
    if app is None:
        sys.exit("the client never appeared on the accessibility bus")
    # The board is up once its staff list is on screen.
    while True:
        found, seen = [], []
        walk(app, [], found, seen)
        if pyatspi.ROLE_TREE_TABLE in seen or pyatspi.ROLE_TABLE in seen or pyatspi.ROLE_TREE in seen:
            break
        if time.time() > deadline:
            sys.exit("the board's staff list never showed on the accessibility bus")
        time.sleep(0.5)
    print(f"{len(seen)} objects on screen")
    if found:
        print("controls without a name:")
        print("\n".join("  " + f for f in found))
        sys.exit(1)
    print("every control on screen has a name")
    check_announcement(app)


def find(node, wanted):
    try:
        if wanted(node):
            return node
        if node.getRole() in NOT_INTO:
            return None
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            found = find(child, wanted) if child is not None else None
            if found is not None:
                return found
    except Exception as e:
        print(f"cannot read an object: {e}", file=sys.stderr)
    return None


def check_announcement(app):
    wanted = "Your status: Back in 5"
    button = find(app, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == "Back in 5")
    if button is None:
        sys.exit('the toolbar\'s "Back in 5" was not found')
    heard = []

    def on_showing(event):
        try:
            if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
                heard.append(event.source.name)
                if wanted in heard:
                    pyatspi.Registry.stop()
        except Exception as e:
            print(f"cannot read an event: {e}", file=sys.stderr)

    def click():
        button.queryAction().doAction(0)
        return False

    def give_up():
        pyatspi.Registry.stop()
        return False

    # A reader follows name changes too, and so keeps the names it has read up to date.
    pyatspi.Registry.registerEventListener(lambda event: None, "object:property-change:accessible-name")
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    GLib.timeout_add(500, click)
    GLib.timeout_add(30000, give_up)
    pyatspi.Registry.start()
    if wanted not in heard:
        sys.exit(f"no notification \"{wanted}\" was announced; heard: {heard}")
    print(f"announced: {wanted}")


main()
