"""The round every end-to-end driver plays, written once: its steps in order,
what each does and what must be seen after it. same_steps.py plays it on X11
(real clicks, also under Wine, or AT-SPI's actions) and on Wayland,
web_round.py in the browsers; a step added here is played on each.

A step's action is ("press", NAME, SPOKEN): the main window's control NAME
(in the layout), SPOKEN the start of its accessible name, None where no screen
reader's action does the same (played with real input only); ("close help",):
the help window's 閉じる; or ("answer", "はい"|"いいえ"): the quit question's
answer (Enter or Esc). {face} stands for the rolled face, {fixed} and {free}
for that car's buttons in either area, {car} and {right} for its pictures
there, {other} for another space, empty all along.
A step keeps the windows in `keep` once the screen stops changing (a moving
step keeps nothing); `shows` are the windows then on view. Its checks look at
the main window's client area, at a place of the layout or "X Y W H":
    ("pixel", PLACE, DX, DY, COLOUR, WHAT)  the pixel is COLOUR (rrggbb), or is not ("!rrggbb")
    ("dark", PLACE, LEAST, MOST, WHAT)      nearly black (text) pixels, 4 pixels in (inside a focus frame)
    ("as at" | "not as at", STEP, PLACE, WHAT)  it looks (not) as after STEP
    ("runs", PLACE, WHAT)                   within a second it changes
    ("still", PLACE, WHAT)                  0.3 s on it has not changed
    ("keyboard", WHAT)                      the main window has the keyboard (where a driver can tell: X11)
and, where the driver reads the program as a screen reader does (AT-SPI):
    ("spoken", NAME, ROLE, STATE, WHAT)     a control on view called NAME, of ROLE, "enabled"/"disabled"
    ("not spoken", START, WHAT)             none on view is called START...
    ("spoken text", NAME, PARTS, LINES, WHAT)  the text of NAME, of LINES lines, holds each of PARTS
The last step ends the program; its drivers check it did, with status 0."""
import re
import subprocess
import time
from dataclasses import dataclass, field


@dataclass
class Step:
    name: str
    action: tuple
    checks: list = field(default_factory=list)
    keep: list = field(default_factory=lambda: ["main"])
    shows: list = field(default_factory=lambda: ["main"])


BLUE, CYAN = "0000ff", "00ffff"
NO_CAR = [("pixel", f"car{k}", 10, 12, "!" + BLUE, "no car before any is parked") for k in range(1, 13)]
ROUND = [
    Step("start", None, [
        ("pixel", "Image1", 15, 15, "ff0000", "face 1's red pip"),
        ("pixel", "Image1", 2, 2, "ffffff", "face 1's white corner"),
        ("pixel", "Label1", 7, 5, "ffff00", "the yellow title"),
        ("pixel", "80 400 1 1", 0, 0, "000000", "the left wall of the fixed-space area"),
        ("dark", "Label1", 50, None, "the title's text"),
        ("dark", "Labme1", 0, 0, "the first log cell, empty"),
        *NO_CAR,
        ("spoken", "サイコロころがる", "push button", "enabled", "roll at rest"),
        ("spoken", "サイコロ止まる", "push button", "disabled", "stop at rest"),
        ("spoken", "固定するとき 駐車位置3 空き", "push button", None, "a fixed space"),
        ("spoken", "固定しないとき 駐車位置1 空き", "push button", None, "a back-first space"),
        ("spoken", "固定するとき どかし回数 上へ 現在0", "push button", None, "a count's ↑"),
        ("spoken", "固定しないとき どかし回数 下へ 現在0", "push button", None, "a count's ↓"),
        ("spoken", "1回目 まだ振っていません", "label", None, "the first log cell"),
        ("spoken", "サイコロの目 1", "image", None, "the die"),
        ("spoken", "終了", "push button", "enabled", "quit"),
        # What cannot be seen is not told either.
        ("not spoken", "車（", "a hidden car's picture")]),
    Step("roll", ("press", "Command4", "サイコロころがる"), [
        ("runs", "Image1", "the die after roll"),
        ("spoken", "サイコロ止まる", "push button", "enabled", "stop while the die runs"),
        ("spoken", "サイコロころがる", "push button", "disabled", "roll while the die runs")], keep=[]),
    Step("result", ("press", "Command1", "サイコロ止まる"), [
        ("still", "Image1", "the die after stop"),
        ("dark", "Labme1", 6, None, "the rolled face in the first log cell"),
        ("dark", "Labme2", 0, 0, "the second log cell after one roll"), *NO_CAR]),
    Step("fixed", ("press", "Command{fixed}", "固定するとき 駐車位置{face}"), [
        ("pixel", "car{car}", 10, 12, BLUE, "the car parked in the left area"),
        ("pixel", "car{car}", 10, 5, CYAN, "its front window"),
        ("pixel", "car{other}", 10, 12, "!" + BLUE, "another space of the left area"),
        ("pixel", "car{right}", 10, 12, "!" + BLUE, "the right area before its press")]),
    Step("back-first", ("press", "Command{free}", "固定しないとき 駐車位置{face}"), [
        ("pixel", "car{right}", 10, 12, BLUE, "the car parked in the right area"),
        ("pixel", "car{car}", 10, 12, BLUE, "the left area's car"),
        ("dark", "Command{free}", 11, None, "the car's mark on the right button")]),
    Step("removed", ("press", "car{right}", None), [
        ("as at", "fixed", "car{right}", "the right area after its car's picture was clicked"),
        ("dark", "Command{free}", 0, 10, "the right button after the car's picture was clicked"),
        ("pixel", "car{car}", 10, 12, BLUE, "the left area's car after the right one's picture was clicked")]),
    Step("count-up", ("press", "Command11", "固定するとき どかし回数 上へ"), [
        ("not as at", "start", "Label11", "the left count after ↑")]),
    Step("count-down", ("press", "Command12", "固定するとき どかし回数 下へ"), [
        ("as at", "start", "Label11", "the left count after ↑ and ↓")]),
    Step("help", ("press", "Command21", "HELP"), [("spoken text", "設問と操作方法", ["【問　　題】", "【操作方法】"], 34, "the help text")],
         keep=["help"], shows=["main", "help"]),
    Step("after-help", ("close help",)),
    Step("question", ("press", "Command3", "終了"), keep=["question"], shows=["main", "question"]),
    Step("no", ("answer", "いいえ"), [("keyboard", "the main window after いいえ")], keep=[]),
    # はい ends the program with the help window open too.
    Step("help-again", ("press", "Command21", "HELP"), keep=[], shows=["main", "help"]),
    Step("asked-again", ("press", "Command3", "終了"), keep=[], shows=["main", "help", "question"]),
    Step("yes", ("answer", "はい"), keep=[], shows=[]),
]


def kept_steps():
    return [step.name for step in ROUND if "main" in step.keep]


def read_layout(path):
    """The layout table (tests/layout_table): NAME -> (x, y, width, height)."""
    return {name: tuple(map(int, box)) for name, *box in map(str.split, open(path, encoding="utf-8"))}


def until(test, seconds):
    """What test() returns once it is true, polled every 50 ms; None when it
    is not true within the given seconds."""
    end = time.monotonic() + seconds
    while not (found := test()):
        if time.monotonic() > end:
            return None
        time.sleep(0.05)
    return found


def settled(shoot, pause, seconds=5):
    """What shoot() gives (the screen) once it stops changing, looked at
    every PAUSE seconds."""
    shot, end = shoot(), time.monotonic() + seconds
    while time.monotonic() < end:
        time.sleep(pause)
        previous, shot = shot, shoot()
        if shot == previous:
            break
    return shot


class Image:
    """An RGB picture, as ImageMagick's binary PPM."""

    def __init__(self, ppm):
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        self.width, self.height = int(header[1]), int(header[2])
        self.data = ppm[header.end():]

    def __eq__(self, other):
        return self.data == other.data

    @classmethod
    def read(cls, path):
        return cls(subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True, capture_output=True).stdout)

    def row(self, y, x=0, width=None):
        start = (y * self.width + x) * 3
        return self.data[start:start + (self.width - x if width is None else width) * 3]

    def crop(self, x, y, width, height):
        rows = b"".join(self.row(y + line, x, width) for line in range(height))
        return f"P6\n{width} {height}\n255\n".encode() + rows

    def pixel(self, x, y):
        return self.row(y, x, 1).hex()

    def dark(self, x, y, width, height):
        """Pixels darker than 40 % grey: the strokes of text."""
        rows = (self.row(y + line, x, width) for line in range(height))
        return sum(0.2126 * r + 0.7152 * g + 0.0722 * b < 102 for row in rows for r, g, b in zip(*[iter(row)] * 3))


class Checker:
    """The checks of the round's steps on the main window's client area."""

    def __init__(self, layout, face=None):
        self.layout, self.face, self.seen, self.last = layout, face, {}, None

    def fill(self, text):
        """TEXT with {face}, {fixed}, ... filled in once the face was rolled."""
        k = self.face
        return text.format(face=k, fixed=4 + k, free=14 + k, car=k, right=6 + k, other=(k + 1) % 6 + 1) if k else text

    def place(self, name):
        name = self.fill(name)
        return tuple(map(int, name.split())) if " " in name else self.layout[name]

    def region(self, picture, name):
        return picture.crop(*self.place(name))

    def check(self, step, picture, later=None):
        """The failures of STEP's checks on PICTURE (an Image; None for a
        moving step); LATER(SECONDS) gives the client area again that long
        on, for "runs" and "still"."""
        failed, picture = [], picture or self.last
        for check in step.checks:
            kind, what = check[0], self.fill(check[-1])
            if kind == "pixel":
                x, y, _, _ = self.place(check[1])
                seen, colour = picture.pixel(x + check[2], y + check[3]), check[4]
                if (seen == colour) != (not colour.startswith("!")):
                    failed.append(f"{what}: pixel ({x + check[2]}, {y + check[3]}) is {seen}, {'not ' * (colour[0] != '!')}{colour.strip('!')}")
            elif kind == "dark":
                x, y, w, h = self.place(check[1])
                dark, least, most = picture.dark(x + 4, y + 4, w - 8, h - 8), check[2], check[3]
                if dark < least or (most is not None and dark > most):
                    failed.append(f"{what}: {dark} dark pixels in {check[1]}")
            elif kind in ("as at", "not as at"):
                same = self.region(picture, check[2]) == self.region(self.seen[check[1]], check[2])
                if same != (kind == "as at"):
                    failed.append(f"{what}: {self.fill(check[2])} {'differs from' if kind == 'as at' else 'is as'} after {check[1]}")
            elif kind == "runs":
                if not any(self.region(later(0.1), check[1]) != self.region(picture, check[1]) for _ in range(10)):
                    failed.append(f"{what}: {check[1]} does not change")
            elif kind == "still":
                if self.region(later(0.3), check[1]) != self.region(picture, check[1]):
                    failed.append(f"{what}: {check[1]} still changes")
        if "main" in step.keep:
            self.seen[step.name] = self.last = picture
        return failed
