"""The round (round.py) on the program's web build in a real browser, with
real input events: clicks (or a finger's taps) on the controls, keys on the
help window and the quit question. Keeps the main window's client area after
each step (STEP-main.ppm) for web.sh to compare with the Linux build's, checks
each step and that every window lies wholly on the page, and that the program
ends on はい.
    web_round.py ENGINE WIDTHxHEIGHT WEB_FOLDER LAYOUT FACE OUT
ENGINE is chromium (mouse), chromium-touch (a finger's taps) or webkit; the
page is WIDTH x HEIGHT CSS pixels."""
import os
import subprocess
import sys
import time

from selenium.webdriver.common.keys import Keys

import browser
from round import ROUND, Checker, Image, read_layout

engine, size, web, layout_file, face, out = sys.argv[1:7]
width, height, face = *map(int, size.split("x")), int(face)
ENDED = "プログラムは終わりました。"
layout = read_layout(layout_file)
touch = engine == "chromium-touch"


def fail(message):
    print(f"FAIL: {engine}: {message} (the page as it was: {out}/failed.png)", file=sys.stderr)
    driver.save_screenshot(os.path.join(out, "failed.png"))
    for entry in driver.get_log("browser") if engine.startswith("chromium") else []:
        print("  console:", entry["message"][:300], file=sys.stderr)
    sys.exit(1)


def page(settle=True):
    """The page as it looks now, or once it stops changing: its file."""
    path = os.path.join(out, "page.png")
    with open(path, "wb") as shot:
        shot.write(browser.settled(driver) if settle else driver.get_screenshot_as_png())
    return path


def later(seconds):
    time.sleep(seconds)
    return client_area(page(False))


def client_area(shot):
    return Image(Image.read(shot).crop(0, 0, 490, 608))


def buttons_in(shot, box):
    """The boxes of the buttons in the client area BOX of a window in the
    page's shot, left to right: the parts that stand out from the window's
    own background whole, each of a button's size."""
    x, y, width, height = box
    background = Image.read(shot).pixel(x + 4, y + 4)
    parts = subprocess.run(["convert", shot, "-crop", f"{width}x{height}+{x}+{y}", "+repage", "-fuzz", "3%",
                            "-fill", "white", "-opaque", f"#{background}", "-fill", "black", "+opaque", "white",
                            "-define", "connected-components:verbose=true", "-connected-components", "8", "null:"],
                           check=True, capture_output=True, text=True).stdout.splitlines()[1:]
    buttons = []
    for part in parts:
        _, place, _, _, colour = part.split()
        w, h, left, top = map(int, place.replace("+", "x").split("x"))
        if colour == "srgb(0,0,0)" and w >= 40 and h >= 20 and w < width - 20:
            buttons.append((x + left, y + top, w, h))
    return sorted(buttons)


def act(action):
    if action[0] == "press":
        # A quarter down: the help window, when open, covers the lower half of the top bar.
        x, y, w, h = layout[checker.fill(action[1])]
        browser.click(driver, x + w // 2, y + h // 4, touch)
    elif action[0] == "close help" and touch:
        # The help window's close button, tapped where its layout puts it.
        x, y, w, h = layout["Form2.Command1"]
        browser.click(driver, opened["help"][1][0] + x + w // 2, opened["help"][1][1] + y + h // 2, True)
    elif action[0] == "close help":
        browser.key(driver, Keys.SPACE)  # its close button has the focus
    elif touch:
        browser.click(driver, *browser.middle(answers[["はい", "いいえ"].index(action[1])]), True)
    else:
        browser.key(driver, {"はい": Keys.ENTER, "いいえ": Keys.ESCAPE}[action[1]])


os.makedirs(out, exist_ok=True)
checker, opened, answers = Checker(layout, face), {}, None
with browser.opened(web, engine, width, height, frozen=True) as (driver, _, _):
    if driver.title != "簡単なソラミネとシミュレーション":
        fail(f"the page is called {driver.title!r}")
    for step in ROUND:
        before = browser.windows(driver)
        if step.action:
            act(step.action)
        if not step.shows:
            if not browser.until(lambda: browser.status_text(driver) == ENDED, 10):
                fail(f"after はい the page says {browser.status_text(driver)!r}, not {ENDED!r}")
            break
        # The window the step opened, if any, is the one the step shows last.
        shown = browser.until(lambda: len(windows := browser.windows(driver)) == len(step.shows) and windows, 3)
        if not shown:
            fail(f"after {step.name} the page shows {len(browser.windows(driver))} windows, not {step.shows}")
        for name, box in shown.items():
            if name not in before:
                opened[step.shows[-1]] = box
                if inner := browser.off_page(driver, box[0]):
                    fail(f"the {step.shows[-1]} window at {box[0]} does not lie wholly in the page's {inner}")
                if step.shows[-1] == "question" and touch:
                    answers = buttons_in(page(), box[1])
                    if len(answers) != 2:
                        fail(f"the quit question shows {len(answers)} buttons, not はい and いいえ: {answers}")
        picture = None
        if step.keep:
            picture = client_area(page())
            if "main" in step.keep:
                with open(os.path.join(out, f"{step.name}-main.ppm"), "wb") as kept:
                    kept.write(picture.crop(0, 0, 490, 608))
        failed = checker.check(step, picture if "main" in step.keep else None, later)
        if failed:
            fail(f"after {step.name}: " + "; ".join(failed))
    print(f"{engine}: ok, rolled {face}; help window at {opened['help'][0]}, quit question at {opened['question'][0]}")
