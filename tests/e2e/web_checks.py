"""What the web build does beside a round:
    web_checks.py offline WEB_FOLDER   in Chromium, opened on a high-density
                                       screen (2 device pixels a CSS pixel, as an
                                       iPad's), the server stopped, opened again
    web_checks.py cue WEB_FOLDER LAYOUT  HELP pressed once in Chromium on DISPLAY
                                       (web.sh records what the sound server plays)
    web_checks.py pace WEB_FOLDER LAYOUT  the die's run, 100 faces a second, in
                                       Chromium and in WebKit on DISPLAY
    web_checks.py reader WEB_FOLDER NAMES  a screen reader's pass in Chromium:
                                       Qt's reader switch in Japanese first, then
                                       the page's accessibility tree holds each
                                       button by the name the Linux build gives
                                       it (NAMES, read over AT-SPI), presses go
                                       through it, and each is announced"""
import re
import sys
import tempfile
import time

import browser

check, web = sys.argv[1], sys.argv[2]


def fail(message):
    print(f"FAIL: {check}: {message}", file=sys.stderr)
    sys.exit(1)


def opened(driver, what):
    if not browser.program_shown(driver, 60):
        fail(f"{what}, the program did not open: the page says {browser.status_text(driver)!r}")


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
    layout = browser.read_layout(sys.argv[3])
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

    def tree():
        nodes = driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        return [(node.get("role", {}).get("value"), node.get("name", {}).get("value", ""))
                for node in nodes if not node.get("ignored")]

    def buttons():
        return sorted(name for role, name in tree() if role == "button")

    def heard():
        return driver.execute_script("return document.getElementById('announcements').textContent")

    def press(name):
        if not driver.execute_script(PRESS_NAMED, name):
            fail(f"the page's accessibility tree has no button {name!r}: it has {buttons()}")
        time.sleep(0.3)

    def wait_until(what, test, seconds=5):
        end = time.monotonic() + seconds
        while not test():
            if time.monotonic() > end:
                fail(what)
            time.sleep(0.1)

    try:
        driver.execute_cdp_cmd("Accessibility.enable", {})
        driver.get(url)
        opened(driver, "for a screen reader")
        linux = sorted(open(names_file, encoding="utf-8").read().split("\n")[:-1])
        wait_until(f"the page's one button is {buttons()}, not the reader's switch",
                   lambda: buttons() == ["画面の読み上げを始める"])
        english = [name for role, name in tree() if re.search("[A-Za-z]{3}", name or "")]
        if english:
            fail(f"the page says {english} before the program, in English")
        press("画面の読み上げを始める")
        wait_until(f"the page's buttons are {buttons()}, where the Linux build's are {linux}",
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
        wait_until(f"parking car {face} was announced as {heard()!r}",
                   lambda: heard().strip() == f"固定するとき 駐車位置{face} 車{face}")
        if f"固定するとき 駐車位置{face} 車{face}" not in buttons():
            fail(f"the space's button is not read with its car: {buttons()}")
        press("終了")
        wait_until(f"終了 asked nothing a screen reader reads: {buttons()}",
                   lambda: {"はい", "いいえ"} <= set(buttons()))
        press("いいえ")
        wait_until("いいえ left the question", lambda: "いいえ" not in buttons())
        print(f"reader: ok, the switch in Japanese, then {len(linux)} buttons named as on Linux; rolled {face},"
              " parked it, 終了 and いいえ pressed through the page's accessibility tree, each announced")
    finally:
        driver.quit()
        server.shutdown()


if check == "reader":
    reader(sys.argv[3])
    sys.exit(0)

server, url = browser.serve(web)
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
            end = time.monotonic() + 30
            while not wanted <= set(kept := driver.execute_async_script(KEPT)):
                if time.monotonic() > end:
                    fail(f"the service worker keeps {kept}, not {sorted(wanted)}")
                time.sleep(0.5)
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
            time.sleep(1)
            browser.click(driver, *browser.middle(browser.read_layout(sys.argv[3])["Command21"]))  # HELP
            time.sleep(2)
            print("cue: HELP pressed")
    finally:
        driver.quit()
        server.shutdown()
