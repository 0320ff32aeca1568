#!/usr/bin/python3
# What a screen reader finds in the running game, read over AT-SPI: the playfield's name, the
# menu items' names, key bindings and roles, the dialogs in the order of their templates with
# each group box holding its items, and the panes telling of every change of their text.
#   usage: check_accessibility.py   (with the game running on this session's bus)
import sys
import time

import pyatspi
from gi.repository import GLib

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL: " + what, file=sys.stderr)


def wait_for(find, what, timeout=20):
    end = time.time() + timeout
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.1)
    sys.exit("FAIL: no " + what)


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "dravik":
            return app
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def find(root, role, name):
    for node in walk(root):
        if node.getRoleName() == role and node.name == name:
            return node
    return None


def window(app, title):
    return next((w for w in app if w is not None and w.name == title), None)


def press(node):
    node.queryAction().doAction(0)


def key_bindings(node):
    action = node.queryAction()
    return action.getKeyBinding(0) if action.nActions else ""


app = wait_for(find_app, "dravik on the accessibility bus")
main = wait_for(lambda: window(app, "DRAVIK"), "main window")

# The playfield.
check(any(n.name == "Playfield" for n in walk(main)), "the playfield has no name")

# The menus: names without the key hints, which are key bindings; check and radio items.
menu_bar = next(n for n in walk(main) if n.getRoleName() == "menu bar")
items = [n for n in walk(menu_bar) if n.getRoleName() in ("menu item", "check box", "radio button")]
check(not [n.name for n in items if "\t" in n.name],
      "menu item names hold key hints: %r" % [n.name for n in items if "\t" in n.name])
new = find(menu_bar, "menu item", "New")
check(new is not None and key_bindings(new).split(";") == ["N", "F2"],
      "New's key bindings: %r" % (new and key_bindings(new)))
exit_item = find(menu_bar, "menu item", "Exit")
check(exit_item is not None and key_bindings(exit_item) == "F4", "Exit's key binding")
for name in ("Sound", "Music"):
    node = next((n for n in items if n.name == name), None)
    check(node is not None and node.getRoleName() == "check box",
          "%s is a %s" % (name, node and node.getRoleName()))
for name in ("Slow", "Medium", "Fast"):
    node = next((n for n in items if n.name == name), None)
    check(node is not None and node.getRoleName() == "radio button",
          "%s is a %s" % (name, node and node.getRoleName()))


def read_dialog(menu_item, title, close_with="OK"):
    press(find(menu_bar, "menu item", menu_item))
    dialog = wait_for(lambda: window(app, title), "dialog " + title)
    nodes = list(walk(dialog))
    names = [n.name for n in nodes if n.name]
    groups = {n.name: [c.name for c in walk(n) if c is not n]
              for n in nodes if n.getRoleName() in ("panel", "grouping") and n.name}
    press(find(dialog, "push button", close_with))
    wait_for(lambda: None if window(app, title) else True, "closed " + title)
    return names, groups


def in_order(names, expected):
    positions = [names.index(e) if e in names else -1 for e in expected]
    return -1 not in positions and positions == sorted(positions)


names, groups = read_dialog("High Scores", "High Scores")
check(in_order(names, ["1.", "2.", "3.", "4.", "5.", "OK"]),
      "High Scores reads out of order: %r" % names)
check(all(rank in groups.get("Name:", []) for rank in ["1.", "2.", "3.", "4.", "5."]),
      "the Name group box does not hold its rows: %r" % groups)

names, groups = read_dialog("About", "About DRAVIK")
check(in_order(names, ["OK", "'DRAVIK'", "Written by", "This game is free.",
                       "Thank you for playing!", "Credits"]),
      "About reads out of order: %r" % names)
check("Written by" in groups.get("'DRAVIK'", []), "the 'DRAVIK' group box: %r" % groups)

# The panes tell of each change: a game's score counts up.
changes = []


def on_change(event):
    source = event.source
    if source is not None and source.getRoleName() == "label":
        changes.append((source.description, source.name))


def yes_button():
    for top in app:
        if top is not None and top.name != "DRAVIK":
            button = find(top, "push button", "Yes") or find(top, "push button", "&Yes")
            if button is not None:
                return button
    return None


press(new)
press(wait_for(yes_button, "question before a new game"))
pyatspi.Registry.registerEventListener(on_change, "object:property-change:accessible-name")
GLib.timeout_add(1500, pyatspi.Registry.stop)
pyatspi.Registry.start()
scores = {name for pane, name in changes if pane == "Score pane"}
check(len(scores) >= 3, "the Score pane told of %d changes: %r" % (len(scores), changes[:5]))

if failures:
    sys.exit(1)
print("accessibility: ok")
