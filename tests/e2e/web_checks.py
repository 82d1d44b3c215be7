"""What the web build does beside a round:
    web_checks.py offline WEB_FOLDER   in Chromium, opened on a high-density
                                       screen (2 device pixels a CSS pixel, as an
                                       iPad's); a new version on the server
                                       whose download breaks off, then goes
                                       through; the server stopped, opened again
    web_checks.py cue WEB_FOLDER LAYOUT  HELP pressed once in Chromium on DISPLAY,
                                       the chime's download 3 s slow (web.sh
                                       records what the sound server plays)
    web_checks.py pace WEB_FOLDER LAYOUT  the die's run, 100 faces a second, in
                                       Chromium and in WebKit on DISPLAY
    web_checks.py sizes WEB_FOLDER LAYOUT  on every page a pupil's device gives,
                                       and at browser zooms of 50 to 200 %, with a
                                       finger: the main window lies on the page
                                       with its pictures drawn, HELP's 閉じる can
                                       be tapped and closes it
    web_checks.py reader WEB_FOLDER NAMES  a screen reader's pass in Chromium:
                                       Qt's reader switch in Japanese first, then
                                       the page's accessibility tree holds each
                                       button by the name the Linux build gives
                                       it (NAMES, read over AT-SPI), presses go
                                       through it, and each is announced; the
                                       help window's text is read whole, each
                                       time it opens"""
import re
import subprocess
import sys
import tempfile
import time

import browser
from round import read_layout

check, web = sys.argv[1], sys.argv[2]


def fail(message):
    print(f"FAIL: {check}: {message}", file=sys.stderr)
    sys.exit(1)


def opened(driver, what):
    if not browser.program_shown(driver, 60):
        fail(f"{what}, the program did not open: the page says {browser.status_text(driver)!r}")


KEPT_CACHES = """const done = arguments[arguments.length - 1];
caches.keys().then(done, (error) => done(String(error)));"""

# The files the service worker keeps, all of them in its cache.
KEPT = """const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration()
  .then((registered) => registered ? caches.keys() : [])
  .then((names) => Promise.all(names.map((name) => caches.open(name).then((cache) => cache.keys()))))
  .then((lists) => done(lists.flat().map((request) => new URL(request.url).pathname)))
  .catch((error) => done(String(error)));"""


def pace(engine, layout):
    """The die's faces a second over 2 s of its run, in a page of 1024 x 768
    (an iPad's, a small laptop's), drawn without a GPU on this machine."""
    server, url = browser.serve(web, die_watch=True)
    width, height = 1024, 768
    driver = browser.webkit(width, height) if engine == "webkit" else browser.chromium(width=width, height=height)
    try:
        driver.get(url)
        opened(driver, engine)
        time.sleep(1)
        browser.click(driver, *browser.middle(layout["Command4"]))  # roll
        time.sleep(0.3)
        driver.execute_script("window.dieFaces = []")
        time.sleep(2)
        frames = driver.execute_script("const seen = window.dieFaces; window.dieFaces = null; return seen")
        try:
            rate = browser.faces_a_second(frames)
        except ValueError as error:
            fail(f"{engine}: the die's run: {error}")
        if not 90 <= rate <= 110:
            fail(f"{engine}: the die's run showed {rate:.0f} faces a second, not 100")
        print(f"pace: {engine}: {rate:.0f} faces a second, in {len(frames)} frames")
    finally:
        driver.quit()
        server.shutdown()


if check == "pace":
    layout = read_layout(sys.argv[3])
    for engine in ("chromium", "webkit"):
        pace(engine, layout)
    sys.exit(0)

# Presses the element of the program's accessibility tree that a screen
# reader calls arguments[0], as the reader's own press does (a click on it).
PRESS_NAMED = """const name = arguments[0];
const look = (root) => {
  for (const element of root.querySelectorAll("*")) {
    if (element.tagName == "BUTTON" && element.textContent == name && element.ariaHidden != "true")
      return element;
    const inner = element.shadowRoot && look(element.shadowRoot);
    if (inner)
      return inner;
  }
  return null;
};
const found = look(document);
if (found)
  found.click();
return !!found;"""


def reader(names_file):
    """A screen reader's pass through the page, in Chromium: what its
    accessibility tree holds, a press through it, and what is announced."""
    server, url = browser.serve(web, frozen=True)
    driver = browser.chromium(width=1024, height=768)

    def nodes():
        return [node for node in driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
                if not node.get("ignored")]

    def tree():
        return [(node.get("role", {}).get("value"), node.get("name", {}).get("value", "")) for node in nodes()]

    def buttons():
        return sorted(name for role, name in tree() if role == "button")

    def help_text():
        return next((node.get("value", {}).get("value", "") for node in nodes()
                     if node.get("description", {}).get("value") == "設問と操作方法"), None)

    def heard():
        return driver.execute_script("return document.getElementById('announcements').textContent")

    def press(name):
        if not driver.execute_script(PRESS_NAMED, name):
            fail(f"the page's accessibility tree has no button {name!r}: it has {buttons()}")
        time.sleep(0.3)

    def wait_until(what, test):
        if not browser.until(test, 5):
            fail(what())

    try:
        driver.execute_cdp_cmd("Accessibility.enable", {})
        driver.get(url)
        opened(driver, "for a screen reader")
        linux = sorted(open(names_file, encoding="utf-8").read().split("\n")[:-1])
        wait_until(lambda: f"the page's one button is {buttons()}, not the reader's switch",
                   lambda: buttons() == ["画面の読み上げを始める"])
        english = [name for role, name in tree() if re.search("[A-Za-z]{3}", name or "")]
        if english:
            fail(f"the page says {english} before the program, in English")
        press("画面の読み上げを始める")
        wait_until(lambda: f"the page's buttons are {buttons()}, where the Linux build's are {linux}",
                   lambda: buttons() == linux)

        press("サイコロころがる")
        press("サイコロ止まる")
        said = re.fullmatch(r"出た目 ([1-6])、1回目", heard().strip())
        if not said:
            fail(f"after stop the page's live region says {heard()!r}")
        face = said.group(1)
        if f"1回目 {face}" not in [name for role, name in tree()]:
            fail(f"the log's first cell is not read as 1回目 {face}")
        press(f"固定するとき 駐車位置{face} 空き")
        wait_until(lambda: f"parking car {face} was announced as {heard()!r}",
                   lambda: heard().strip() == f"固定するとき 駐車位置{face} 車{face}")
        if f"固定するとき 駐車位置{face} 車{face}" not in buttons():
            fail(f"the space's button is not read with its car: {buttons()}")
        # The help window, opened twice: its close button and the help text,
        # read whole (the window's lines as a read-only text box).
        for opening in ("first", "second"):
            press("HELP")
            wait_until(lambda: f"HELP opened, for the {opening} time, nothing a screen reader reads: {buttons()}"
                               f" ({browser.status_text(driver)!r})",
                       lambda: "閉じる" in buttons() and help_text())
            text = help_text()
            if "【問　　題】" not in text or "【操作方法】" not in text or len(text.split("\n")) != 34:
                fail(f"the help text reads {text[:80]!r}, in {len(text.split(chr(10)))} lines")
            press("閉じる")
            wait_until(lambda: "閉じる did not close the help window", lambda: "閉じる" not in buttons())
        press("終了")
        wait_until(lambda: f"終了 asked nothing a screen reader reads: {buttons()}",
                   lambda: {"はい", "いいえ"} <= set(buttons()))
        press("いいえ")
        wait_until(lambda: "いいえ did not close the question", lambda: "いいえ" not in buttons())
        print(f"reader: ok, the switch in Japanese, then {len(linux)} buttons named as on Linux; rolled {face},"
              " parked it, the help text read twice, 終了 and いいえ pressed through the page's accessibility tree,"
              " each announced")
    finally:
        driver.quit()
        server.shutdown()


# Pages as a pupil's device gives them, CSS pixels and the browser's zoom:
# a phone, an iPad in Split View, in portrait, a 1366 x 768 Chromebook at
# 150 %, an iPad in landscape, a Chromebook, and that Chromebook zoomed.
PAGES = [(360, 640, 1), (507, 768, 1), (768, 954, 1), (910, 455, 1), (1024, 698, 1), (1366, 650, 1),
         (1366, 650, 0.5), (1366, 650, 0.67), (1366, 650, 0.9), (1366, 650, 1.25), (1366, 650, 1.5),
         (1366, 650, 2)]


def sizes(layout):
    server, url = browser.serve(web)
    driver = browser.chromium(touch=True)
    try:
        for width, height, zoom in PAGES:
            page = f"{width} x {height} at {zoom:.0%}"
            # A browser's zoom: fewer CSS pixels to the page, more device
            # pixels to each.
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": round(width / zoom), "height": round(height / zoom),
                                    "deviceScaleFactor": zoom, "mobile": True})
            driver.get(url)
            opened(driver, page)
            time.sleep(0.5)
            inner = driver.execute_script("return [innerWidth, innerHeight]")
            (main, (_, client)), = browser.windows(driver).items()
            if client[0] < 0 or client[1] < 0 or client[0] + client[2] > inner[0] or client[1] + client[3] > inner[1]:
                fail(f"{page}: the main window at {client} does not lie on the page of {inner}")
            scale = client[2] / layout["Form1"][2]
            shot = driver.get_screenshot_as_png()
            with tempfile.NamedTemporaryFile(suffix=".png") as file:
                file.write(shot)
                file.flush()
                # Drawn right: the title's yellow and the die's red pip are
                # there, where a garbled page lost them.
                colours = subprocess.run(["convert", file.name, "-crop", "x".join(map(str, [round(client[2] * zoom), round(client[3] * zoom)])) + "+0+0",
                                          "-fuzz", "10%", "-fill", "black", "+opaque", "#ffff00", "-format", "%[fx:mean]", "info:"],
                                         check=True, capture_output=True, text=True).stdout
                pip = subprocess.run(["convert", file.name, "-fuzz", "15%", "-fill", "black", "+opaque", "#ff0000",
                                      "-format", "%[fx:maxima]", "info:"], check=True, capture_output=True, text=True).stdout
            if float(colours) < 0.003 or float(pip) == 0:
                fail(f"{page}: the main window is not drawn right (yellow {colours}, red {pip})")
            x, y = browser.middle(layout["Command21"])
            browser.tap(driver, client[0] + x * scale, client[1] + y * scale)  # HELP
            time.sleep(0.5)
            shown = {name: box for name, box in browser.windows(driver).items() if name != main}
            if len(shown) != 1:
                fail(f"{page}: HELP opened {len(shown)} windows: {shown}")
            (frame, help_client), = shown.values()
            x, y = browser.middle(layout["Form2.Command1"])
            close = (help_client[0] + x * scale, help_client[1] + y * scale)
            if not (0 <= close[0] < inner[0] and 0 <= close[1] < inner[1]):
                fail(f"{page}: 閉じる at {close} lies off the page of {inner}")
            browser.tap(driver, *close)
            time.sleep(0.3)
            if len(browser.windows(driver)) != 1:
                fail(f"{page}: a tap on 閉じる left the help window open")
        print(f"sizes: ok, {len(PAGES)} pages and zooms")
    finally:
        driver.quit()
        server.shutdown()


if check == "sizes":
    sizes(read_layout(sys.argv[3]))
    sys.exit(0)

if check == "reader":
    reader(sys.argv[3])
    sys.exit(0)

# Asks the browser to look for a new version of the service worker, as it
# does when the page opens, and waits until a new worker has installed
# (activated) or failed (redundant); "none" where there is no new one.
NEW_WORKER = """const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration().then((registered) => registered.update().then(() => {
  const worker = registered.installing || registered.waiting;
  const ended = () => worker.state == "activated" || worker.state == "redundant";
  if (!worker)
    return done("none");
  if (ended())
    return done(worker.state);
  worker.addEventListener("statechange", () => ended() && done(worker.state));
})).catch((error) => done(String(error)));"""


def update(driver):
    """A new version on the server: while its program's download breaks off,
    the page opens whole from the version kept before, which stays the one
    kept; once the download goes through, the next opening takes the new
    version whole."""
    (before,) = driver.execute_async_script(KEPT_CACHES)
    worker = open(f"{web}/service-worker.js", encoding="utf-8").read()
    if before not in worker:
        fail(f"the service worker's cache {before} is not the one it names")
    changed["/service-worker.js"] = worker.replace(before, before + "-new").encode()
    changed["/parking-dice.js"] = open(f"{web}/parking-dice.js", "rb").read() + b"\nwindow.parkingVersion = 'new';\n"
    changed["/parking-dice.wasm"] = None
    for download, installed, kept in (("broken off", "redundant", before), ("whole", "activated", before + "-new")):
        driver.refresh()
        opened(driver, f"with the new version's download {download}")
        version = driver.execute_script("return window.parkingVersion || 'old'")
        worker = driver.execute_async_script(NEW_WORKER)
        names = driver.execute_async_script(KEPT_CACHES)
        if (version, worker in (installed, "none"), names) != ("old", True, [kept]):
            fail(f"with the new version's download {download}, the page ran the {version} program, the new"
                 f" worker ended {worker}, and the page keeps {names}: not the old program, {installed}, [{kept}]")
        changed.pop("/parking-dice.wasm", None)
    driver.refresh()
    opened(driver, "once the new version was kept")
    if driver.execute_script("return window.parkingVersion || 'old'") != "new":
        fail("once the new version was kept whole, the page did not open it")
    print("offline: a new version's download broken off left the kept one whole; taken once whole")


changed = {}
server, url = browser.serve(web, changed=changed)
with tempfile.TemporaryDirectory() as profile:
    driver = browser.chromium(headless=check != "cue", profile=profile)
    try:
        driver.set_script_timeout(30)
        if check == "offline":
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": 1024, "height": 768, "deviceScaleFactor": 2, "mobile": False})
        driver.get(url)
        opened(driver, "online")
        if check == "offline":
            # Drawn at the screen's own pixels, so sharp: each window's canvas
            # holds two device pixels for each CSS pixel it covers.
            canvases = driver.execute_script(
                "const root = document.getElementById('qt-shadow-container').shadowRoot;"
                "return [...root.querySelectorAll('canvas')].map((c) => [c.width, c.height, c.clientWidth, c.clientHeight])")
            if not canvases or any(w != 2 * cw or h != 2 * ch for w, h, cw, ch in canvases):
                fail(f"on a screen of 2 device pixels a CSS pixel, the canvases hold {canvases}")
            wanted = {"/", "/index.html", "/parking-dice.wasm", "/parking-dice.js", "/qtloader.js",
                      "/sounds/pinpon.wav", "/sounds/endpinpon.wav", "/manifest.webmanifest", "/icons/192.png"}
            kept = browser.until(lambda: (files := driver.execute_async_script(KEPT)) and wanted <= set(files)
                                 and files, 30)
            if not kept:
                fail(f"the service worker keeps {driver.execute_async_script(KEPT)}, not {sorted(wanted)}")
            update(driver)
            browser.settled(driver, "/dev/null")
            online = driver.get_screenshot_as_png()
            server.shutdown()
            server.server_close()
            driver.refresh()
            opened(driver, "with the server stopped")
            # The chime too comes from the cache.
            status = driver.execute_async_script(
                "fetch('sounds/pinpon.wav').then((r) => arguments[0](r.status), (e) => arguments[0](String(e)))")
            if status != 200:
                fail(f"offline, the chime's fetch gave {status}")
            browser.settled(driver, "/dev/null")
            if driver.get_screenshot_as_png() != online:
                fail("opened offline, the page is not as online")
            print(f"offline: ok, {len(kept)} files kept, the page opened again with the server stopped")
        else:
            # On a slow network (the chime's answer 3 s late, beyond the cue's
            # 1 s bound), once the page is kept: the chime comes from the kept
            # copy and is heard whole.
            if not browser.until(lambda: "/sounds/pinpon.wav" in driver.execute_async_script(KEPT)
                                 and driver.execute_script("return !!navigator.serviceWorker.controller"), 30):
                fail("the service worker did not keep the chime, or does not answer the page")
            changed["/sounds/pinpon.wav"] = 3
            time.sleep(1)
            browser.click(driver, *browser.middle(read_layout(sys.argv[3])["Command21"]))  # HELP
            time.sleep(2)
            print("cue: HELP pressed")
    finally:
        driver.quit()
        server.shutdown()
