"""Plays the round (round.py) on the program and checks each step.
    same_steps.py x11|clicks|wayland FOLDER LAYOUT [--face K] [--wine]
                  [--names FILE] [--record FILE]
x11 presses through AT-SPI's actions and keeps each step's windows in FOLDER;
clicks does the same with real clicks and keys, on the program or, with
--wine, on its Windows build, which has no AT-SPI (the face is then given),
and on Linux checks where the window is and who has the keyboard; wayland
presses through AT-SPI and finds each area kept on X11 in FOLDER, pixel for
pixel, on the compositor's screen. --names keeps what a screen reader calls
each button at the start, --record what the null sink played around HELP."""
import argparse
import os
import re
import signal
import subprocess
import tempfile
import time

import pyatspi

import a11y_tree
from a11y_tree import children, fail, press, program, state, wait_for, walk
from round import ROUND, Checker, Image, read_layout, settled, until

parser = argparse.ArgumentParser()
parser.add_argument("mode", choices=["x11", "clicks", "wayland"])
parser.add_argument("folder")
parser.add_argument("layout")
parser.add_argument("--face", type=int)
parser.add_argument("--wine", action="store_true")
parser.add_argument("--names")
parser.add_argument("--record")
args = parser.parse_args()
mode, folder = args.mode, args.folder
layout = read_layout(args.layout)
reader = not args.wine  # Wine has no AT-SPI
a11y_tree.context = "wine" if args.wine else mode

# Title patterns of the windows as xdotool looks them up on X11, and the
# size of their client areas.
TITLES = {"main": "簡単なソラミネとシミュレーション", "help": "ヘルプ", "question": "^ソラミネの実験$"}
SIZES = {"main": layout["Form1"][2:], "help": layout["Form2"][2:]}
# The width of the frame around the focused control. Weston's headless backend
# has no keyboard, so no window there is active and no control shows the focus:
# the frame's ring, kept on X11, is left out of the comparison.
FOCUS_FRAME = 3


def run(*command, stdin=None):
    return subprocess.run(command, input=stdin, check=True, capture_output=True).stdout


def x11_window(window):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", TITLES[window]],
                           capture_output=True, text=True).stdout.split()
    if len(found) > 1:
        fail(f"{len(found)} visible windows are called {TITLES[window]}")
    return found[0] if found else None


def x11_geometry(window):
    """X, Y, WIDTH, HEIGHT of the window's client area on the screen: Wine
    draws the frame inside its X window, with even borders left, right and
    below."""
    shell = run("xdotool", "getwindowgeometry", "--shell", x11_window(window)).decode()
    values = dict(line.split("=") for line in shell.split())
    x, y, width, height = (int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))
    if window not in SIZES:
        return x, y, width, height
    inner_width, inner_height = SIZES[window]
    border = (width - inner_width) // 2
    if border < 0 or height - inner_height - border < 0:
        fail(f"a {window} window of {width} x {height} holds no {inner_width} x {inner_height} client area")
    return x + border, y + height - inner_height - border, inner_width, inner_height


def x11_shot():
    return Image(run("import", "-window", "root", "-depth", "8", "ppm:-"))


def wayland_shot():
    # Weston's own screenshot client writes into the current folder.
    with tempfile.TemporaryDirectory() as scratch:
        subprocess.run(["weston-screenshooter"], cwd=scratch, check=True, capture_output=True)
        return Image.read(os.path.join(scratch, os.listdir(scratch)[0]))


def atspi_window(window):
    return next((n for n in children(app) if re.search(TITLES[window], n.name) and state(n, pyatspi.STATE_SHOWING) and
                 (n.getRole() == pyatspi.ROLE_ALERT) == (window == "question")), None)


def on_view(window):
    return (atspi_window(window) if mode == "wayland" else x11_window(window)) is not None


def keep(step, shot):
    """X11: each window's client area kept, and where the focused control lies in it."""
    focused = ([n for n in walk(app) if state(n, pyatspi.STATE_FOCUSED)] or [None])[-1] if reader else None
    box = focused.queryComponent().getExtents(pyatspi.DESKTOP_COORDS) if focused else None
    for window in step.keep:
        x, y, width, height = x11_geometry(window)
        with open(os.path.join(folder, f"{step.name}-{window}.ppm"), "wb") as out:
            out.write(shot.crop(x, y, width, height))
        if box and x <= box.x and box.x + box.width <= x + width and y <= box.y and box.y + box.height <= y + height:
            with open(os.path.join(folder, f"{step.name}-{window}.focus"), "w") as out:
                out.write(f"{box.x - x} {box.y - y} {box.width} {box.height}")


def part_row_spans(width, k, ring):
    """The stretches [a, b) of row k that are compared: all of it but the ring."""
    x, y, w, h = ring or (0, 0, 0, 0)
    if not y <= k < y + h:
        return [(0, width)]
    inside = [(x + FOCUS_FRAME, x + w - FOCUS_FRAME)] if y + FOCUS_FRAME <= k < y + h - FOCUS_FRAME else []
    return [(0, x), *inside, (x + w, width)]


def find(screen, part, ring=None):
    """Where part lies on the screen, pixel for pixel, or None; the pixels of
    the ring (x, y, width, height), a focus frame, are left out."""
    rows = [part_row_spans(part.width, k, ring) for k in range(part.height)]
    anchor = next(k for k, spans in enumerate(rows) if spans == [(0, part.width)])
    first = part.row(anchor)
    for y in range(screen.height - part.height + 1):
        line, start = screen.row(y + anchor), 0
        while (x := line.find(first, start)) >= 0:
            start = x + 1
            if x % 3 == 0 and all(screen.row(y + k, x // 3 + a, b - a) == part.row(k, a, b - a)
                                  for k in range(part.height) for a, b in rows[k]):
                return x // 3, y
    return None


main_at = None


def match(step):
    """Wayland: every area kept on X11 after the step on the screen within 5 s."""
    global main_at
    parts = {w: Image(open(os.path.join(folder, f"{step.name}-{w}.ppm"), "rb").read()) for w in step.keep}
    rings = {w: focus_ring(step.name, w) for w in step.keep}

    def look():
        screen = wayland_shot()
        found = {window: find(screen, part, rings[window]) for window, part in parts.items()}
        return all(found.values()) and (screen, found)
    screen, found = until(look, 5) or fail(f"after {step.name}, the client area of {', '.join(parts)} is not as on X11")
    if "main" in found:
        if main_at is None:
            main_at = found["main"]
            check_frame(screen, main_at, parts["main"])
        elif found["main"] != main_at:
            fail(f"the main window moved from {main_at} to {found['main']}")
    if "question" in found:
        # The compositor places the question, a dialog of the main window; found
        # whole where it overlaps the main window, it stands on top of it.
        (x, y), part, (width, height) = found["question"], parts["question"], SIZES["main"]
        if not (x < main_at[0] + width and main_at[0] < x + part.width and
                y < main_at[1] + height and main_at[1] < y + part.height):
            fail(f"the quit question at {x}, {y} is not over the main window at {main_at}")
    print(f"{step.name}: as on X11, at {found}")
    return screen


def focus_ring(step, window):
    path = os.path.join(folder, f"{step}-{window}.focus")
    return tuple(map(int, open(path).read().split())) if os.path.exists(path) else None


def check_frame(screen, at, part):
    """The main window alone on the screen: its client area is the whole of it
    but the frame the client draws, of even width on the left, right and bottom
    (the title bar above), so the client area is no larger than on X11."""
    box = run("convert", "ppm:-", "-format", "%@", "info:", stdin=screen.crop(0, 0, screen.width, screen.height)).decode()
    size, x, y = box.replace("+", " ").split()
    width, height = map(int, size.split("x"))
    left, right = at[0] - int(x), int(x) + width - at[0] - part.width
    bottom = int(y) + height - at[1] - part.height
    if not left == right == bottom >= 0:
        fail(f"the window around the client area ({box}) has borders {left}, {right}, {bottom}")


def client_area(screen):
    x, y = main_at if mode == "wayland" else x11_geometry("main")[:2]
    return Image(screen.crop(x, y, *SIZES["main"]))


def later(seconds):
    time.sleep(seconds)
    return client_area(wayland_shot() if mode == "wayland" else x11_shot())


def click(window, name):
    """A real click on the middle of the window's control NAME."""
    if args.wine and window == "main" and x11_window("help"):
        # The help window's frame covers the top bar: the main window is
        # brought to the front first, as by a click on its title bar.
        run("xdotool", "windowraise", x11_window("main"))
    x, y, _, _ = x11_geometry(window)
    left, top, width, height = layout[name if window == "main" else f"Form2.{name}"]
    # A quarter down: the help window, when open, covers the lower half of the top bar.
    run("xdotool", "mousemove", str(x + left + width // 2), str(y + top + height // 4), "click", "1")


def act(kind, name=None, spoken=None):
    if mode != "clicks":
        window = {"press": "main", "close help": "help", "answer": "question"}[kind]
        press(atspi_window(window), "閉じる" if kind == "close help" else checker.fill(spoken or name))
    elif kind == "answer":
        # The key on the question, the X focus given first, as no window
        # manager gives it to Wine: Enter answers its default, はい.
        key = {"はい": "Return", "いいえ": "Escape"}[name]
        run("xdotool", "windowfocus", "--sync", x11_window("question"), "key", key)
    elif kind == "press":
        click("main", checker.fill(name))
    else:
        click("help", "Command1")


def recording(path):
    """Records what the null sink plays, a silent stream keeping it busy (an
    idle null sink's monitor delivers nothing). Returns how to stop."""
    players = [subprocess.Popen(["pacat", "--playback", "--raw", "--rate=48000", "/dev/zero"]),
               subprocess.Popen(["parecord", "--latency-msec=20", "--device=test_null.monitor", "--file-format=wav", path])]
    wait_for("recording", lambda: os.path.exists(path) and os.path.getsize(path) > 20000, 3)
    return lambda: [player.send_signal(signal.SIGINT) or player.wait() for player in reversed(players)]


# The round's roles, compared as AT-SPI's roles: their names changed with
# AT-SPI's versions ("push button" is "button" on Debian 13).
ROLES = {"push button": pyatspi.ROLE_PUSH_BUTTON, "label": pyatspi.ROLE_LABEL, "image": pyatspi.ROLE_IMAGE}


def told(step):
    """The failures of the step's checks of what a screen reader is told."""
    failed = []
    nodes = {n.name: n for n in walk(app) if n.name and state(n, pyatspi.STATE_SHOWING)}
    for kind, name, *rest in step.checks:
        node = nodes.get(checker.fill(name))
        if kind == "spoken" and (node is None or node.getRole() != ROLES[rest[0]] or
                                 rest[1] and state(node, pyatspi.STATE_ENABLED) != (rest[1] == "enabled")):
            failed.append(f"{rest[-1]}: {f'{node.getRoleName()} ' if node else 'nothing '}called {name}")
        elif kind == "not spoken" and any(other.startswith(name) for other in nodes):
            failed.append(f"{rest[-1]} on view: " + next(other for other in nodes if other.startswith(name)))
        elif kind == "spoken text":
            text = node and node.queryText().getText(0, -1)
            if not text or not all(part in text for part in rest[0]) or len(text.split("\n")) != rest[1]:
                failed.append(f"{rest[-1]} reads {text[:80] if text else None!r}")
    return failed


checker = Checker(layout, args.face)
os.makedirs(folder, exist_ok=True)
if reader:
    app = program()
wait_for("main window on view", lambda: on_view("main"), 60)
time.sleep(0.3)  # the first paint
if mode == "clicks" and not args.wine:
    # With no window manager the window opens where the program places it.
    if x11_geometry("main") != (257, 99, 490, 608):
        fail(f"the main window's client area is at {x11_geometry('main')}, not 490 x 608 at 257, 99")
if args.names:
    with open(args.names, "w") as out:
        buttons = wait_for("push button", lambda: [n.name for n in walk(app) if n.getRole() == pyatspi.ROLE_PUSH_BUTTON])
        out.write("\n".join(sorted(buttons)) + "\n")
for step in ROUND:
    if step.action and step.action[0] == "press" and step.action[2] is None and mode != "clicks":
        print(f"{step.name}: no screen reader's action does the same")
        continue
    stop_recording = args.record and step.name == "help" and recording(args.record)
    if step.action:
        act(*step.action)
    if not step.shows:
        break  # the program ends: play checks how
    if step.name == "result" and not checker.face:
        # The first log cell once it holds the rolled face, "1回目 K".
        cell = wait_for("result", lambda: next((n for n in walk(app) if re.fullmatch("1回目 [1-6]", n.name)), None))
        checker.face = int(cell.name[-1])
    for window in TITLES:
        wait_for(f"{window} window {'on view' if window in step.shows else 'closed'} after {step.name}",
                 lambda: on_view(window) == (window in step.shows), 5)
    picture = None
    if step.keep:
        if mode == "wayland":
            screen = match(step)
        else:
            screen = settled(x11_shot, 0.1)
            keep(step, screen)
        picture = client_area(screen) if "main" in step.keep else None
    if stop_recording:
        time.sleep(1.2)
        stop_recording()
    failed = checker.check(step, picture, later)
    if reader and not until(lambda: not told(step), 3):  # the names follow what the window shows
        failed += told(step)
    if mode == "clicks" and not args.wine and any(check[0] == "keyboard" for check in step.checks):
        window = x11_window("main")
        if not until(lambda: run("xdotool", "getwindowfocus").decode().strip() == window, 5):
            failed.append("the main window did not get the keyboard back")
    if failed:
        fail(f"after {step.name}: " + "; ".join(failed))
    print(f"{step.name}: ok")
print(f"{mode}: ok, rolled {checker.face}")
