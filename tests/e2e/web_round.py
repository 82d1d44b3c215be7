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


def touch_or_click(x, y):
    (browser.tap if touch else browser.click)(driver, x, y)


def page(seconds=None):
    """The page as it looks now, or once it stops changing."""
    path = os.path.join(out, "page.png")
    if seconds is None:
        driver.save_screenshot(path)
    else:
        browser.settled(driver, path, seconds)
    return path


def later(seconds):
    time.sleep(seconds)
    return client_area(page())


def client_area(shot):
    return Image(Image.read(shot).crop(0, 0, 490, 608))


def buttons_in(shot, box):
    """The boxes of the buttons in the client area BOX of a window in the
    page's shot, left to right: the parts that stand out from the window's
    own background whole, each of a button's size."""
    x, y, width, height = box
    background = subprocess.run(["convert", shot, "-crop", f"1x1+{x + 4}+{y + 4}", "-depth", "8", "txt:-"],
                                check=True, capture_output=True, text=True).stdout.split("#")[-1][:6]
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


def in_view(box, what):
    x, y, width, height = box
    inner = driver.execute_script("return [innerWidth, innerHeight]")
    if x < 0 or y < 0 or x + width > inner[0] or y + height > inner[1]:
        fail(f"{what} at {box} does not lie wholly in the page's {inner[0]} x {inner[1]}")


def act(action):
    if action[0] == "press":
        # A quarter down: the help window, when open, covers the lower half of the top bar.
        x, y, w, h = layout[checker.fill(action[1])]
        touch_or_click(x + w // 2, y + h // 4)
    elif action[0] == "close help" and touch:
        # The help window's close button, tapped where its layout puts it.
        x, y, w, h = layout["Form2.Command1"]
        browser.tap(driver, opened["help"][1][0] + x + w // 2, opened["help"][1][1] + y + h // 2)
    elif action[0] == "close help":
        browser.key(driver, browser.SPACE)  # its close button has the focus
    elif touch:
        browser.tap(driver, *browser.middle(answers[["はい", "いいえ"].index(action[1])]))
    else:
        browser.key(driver, {"はい": browser.ENTER, "いいえ": browser.ESCAPE}[action[1]])


os.makedirs(out, exist_ok=True)
server, url = browser.serve(web, frozen=True)
driver = browser.webkit(width, height) if engine == "webkit" else browser.chromium(touch=touch, width=width, height=height)
checker, opened, answers = Checker(layout, face), {}, None
try:
    driver.get(url)
    if not browser.program_shown(driver):
        fail(f"the program did not open: the page says {browser.status_text(driver)!r}")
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
                in_view(box[0], f"the {step.shows[-1]} window")
                if step.shows[-1] == "question" and touch:
                    answers = buttons_in(page(5), box[1])
                    if len(answers) != 2:
                        fail(f"the quit question shows {len(answers)} buttons, not はい and いいえ: {answers}")
        picture = None
        if step.keep:
            picture = client_area(page(5))
            if "main" in step.keep:
                with open(os.path.join(out, f"{step.name}-main.ppm"), "wb") as kept:
                    kept.write(picture.crop(0, 0, 490, 608))
        failed = checker.check(step, picture if "main" in step.keep else None, later)
        if failed:
            fail(f"after {step.name}: " + "; ".join(failed))
    print(f"{engine}: ok, rolled {face}; help window at {opened['help'][0]}, quit question at {opened['question'][0]}")
finally:
    driver.quit()
    server.shutdown()
