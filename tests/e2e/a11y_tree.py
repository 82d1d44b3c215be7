"""The end-to-end tests' harness over AT-SPI: finds the program and its
windows in the accessibility tree, presses a named control, waits for a
condition, and fails with a message. The program runs with
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 on the test's own session bus."""
import sys

import pyatspi

from round import until

# Said before every failure, to tell apart runs of one script (set by it).
context = ""


def fail(message):
    print(f"FAIL{f' ({context})' if context else ''}: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, find, seconds=10.0):
    """What find() returns once it is true, polled every 50 ms; fails after
    the given seconds with "no WHAT"."""
    return until(find, seconds) or fail("no " + what)


def children(node):
    return (child for child in map(node.getChildAtIndex, range(node.childCount)) if child is not None)


def program(seconds=20.0):
    """The program's application object, once it is on the accessibility bus."""
    return wait_for("program on the accessibility bus", lambda: next(
        (app for app in children(pyatspi.Registry.getDesktop(0)) if app.name == "parking-dice"), None), seconds)


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def state(node, which):
    return node.getState().contains(which)


def press(window, name):
    """Runs the Press action of the push button in window whose accessible
    name starts with name, as a screen reader's user does."""
    node = window and next((n for n in walk(window) if n.name.startswith(name) and
                            n.getRole() == pyatspi.ROLE_PUSH_BUTTON), None)
    if node is None:
        fail(f"no control {name} to press")
    action = node.queryAction()
    names = [action.getName(i).lower() for i in range(action.nActions)]
    if "press" not in names:
        fail("no press action on " + node.name)
    action.doAction(names.index("press"))
