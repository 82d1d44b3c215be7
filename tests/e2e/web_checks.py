"""What the web build does beside a round, each in a browser of its own:
    web_checks.py pace WEB_FOLDER LAYOUT    the die's run in Chromium and in WebKit on DISPLAY
    web_checks.py sizes WEB_FOLDER LAYOUT   every page and zoom a pupil's device gives, with a finger
    web_checks.py reader WEB_FOLDER NAMES   a screen reader's pass in Chromium, NAMES the Linux
                                            build's button names (read over AT-SPI)
    web_checks.py offline WEB_FOLDER        the service worker's cache, a new version, the server gone
    web_checks.py cue WEB_FOLDER LAYOUT     HELP pressed once in Chromium on DISPLAY (web.sh records
                                            what the sound server plays)
What each asks of the page is told by its function below."""
import re
import subprocess
import sys
import time

import browser
from round import read_layout

check, web = sys.argv[1], sys.argv[2]


def fail(message):
    print(f"FAIL: {check}: {message}", file=sys.stderr)
    sys.exit(1)


def pace(layout_file):
    """The die's run shows 100 faces a second over 2 s, in Chromium and in
    WebKit, in a page of 1024 x 768 (an iPad's, a small laptop's), drawn
    without a GPU on this machine."""
    for engine in ("chromium", "webkit"):
        with browser.opened(web, engine, die_watch=True) as (driver, _, _):
            time.sleep(1)
            browser.click(driver, *browser.middle(read_layout(layout_file)["Command4"]))  # roll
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


def reader(names_file):
    """A screen reader's pass in Chromium: Qt's reader switch in Japanese
    first, then the page's accessibility tree holds each button by the name
    the Linux build gives it (NAMES_FILE), presses go through it, as the
    reader's own press does, and each is announced; the help window's text is
    read whole, each time it opens."""
    with browser.opened(web, frozen=True) as (driver, _, _):
        def nodes():
            """(role, name, node) of each node of the page's accessibility tree."""
            return [(node.get("role", {}).get("value"), node.get("name", {}).get("value", ""), node)
                    for node in driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
                    if not node.get("ignored")]

        def buttons():
            return sorted(name for role, name, _ in nodes() if role == "button")

        def help_text():
            return next((node.get("value", {}).get("value", "") for _, _, node in nodes()
                         if node.get("description", {}).get("value") == "設問と操作方法"), None)

        def heard():
            return driver.execute_script("return document.getElementById('announcements').textContent")

        def press(name):
            button = next((node for role, named, node in nodes() if role == "button" and named == name), None)
            if not button:
                fail(f"the page's accessibility tree has no button {name!r}: it has {buttons()}")
            element = driver.execute_cdp_cmd("DOM.resolveNode", {"backendNodeId": button["backendDOMNodeId"]})
            driver.execute_cdp_cmd("Runtime.callFunctionOn", {"objectId": element["object"]["objectId"],
                                                              "functionDeclaration": "function() { this.click(); }"})
            time.sleep(0.3)

        def wait_until(what, test):
            if not browser.until(test, 5):
                fail(what())

        driver.execute_cdp_cmd("Accessibility.enable", {})
        linux = sorted(open(names_file, encoding="utf-8").read().split("\n")[:-1])
        wait_until(lambda: f"the page's one button is {buttons()}, not the reader's switch",
                   lambda: buttons() == ["画面の読み上げを始める"])
        english = [name for _, name, _ in nodes() if re.search("[A-Za-z]{3}", name or "")]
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
        if f"1回目 {face}" not in [name for _, name, _ in nodes()]:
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


# Pages as a pupil's device gives them, CSS pixels and the browser's zoom:
# a phone, an iPad in Split View, in portrait, a 1366 x 768 Chromebook at
# 150 %, an iPad in landscape, a Chromebook, and that Chromebook zoomed.
PAGES = [(360, 640, 1), (507, 768, 1), (768, 954, 1), (910, 455, 1), (1024, 698, 1), (1366, 650, 1),
         (1366, 650, 0.5), (1366, 650, 0.67), (1366, 650, 0.9), (1366, 650, 1.25), (1366, 650, 1.5),
         (1366, 650, 2)]


def sizes(layout_file):
    """On each of PAGES, with a finger: the main window lies on the page with
    its pictures drawn, HELP's 閉じる lies on the page and a tap on it closes
    the help window."""
    layout = read_layout(layout_file)
    with browser.opened(web, "chromium-touch") as (driver, _, url):
        for width, height, zoom in PAGES:
            page = f"{width} x {height} at {zoom:.0%}"
            # A browser's zoom: fewer CSS pixels to the page, more device
            # pixels to each.
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                   {"width": round(width / zoom), "height": round(height / zoom),
                                    "deviceScaleFactor": zoom, "mobile": True})
            driver.get(url)
            browser.shown(driver, page)
            time.sleep(0.5)
            (main, (_, client)), = browser.windows(driver).items()
            if inner := browser.off_page(driver, client):
                fail(f"{page}: the main window at {client} does not lie on the page of {inner}")
            scale = client[2] / layout["Form1"][2]
            shot = driver.get_screenshot_as_png()

            def measure(*arguments):
                return float(subprocess.run(["convert", "png:-", *arguments, "info:"], input=shot, check=True,
                                            capture_output=True).stdout)
            # Drawn right: the title's yellow and the die's red pip are
            # there, where a garbled page lost them.
            yellow = measure("-crop", f"{round(client[2] * zoom)}x{round(client[3] * zoom)}+0+0", "-fuzz", "10%",
                             "-fill", "black", "+opaque", "#ffff00", "-format", "%[fx:mean]")
            pip = measure("-fuzz", "15%", "-fill", "black", "+opaque", "#ff0000", "-format", "%[fx:maxima]")
            if yellow < 0.003 or pip == 0:
                fail(f"{page}: the main window is not drawn right (yellow {yellow}, red {pip})")
            x, y = browser.middle(layout["Command21"])
            browser.click(driver, client[0] + x * scale, client[1] + y * scale, True)  # HELP
            time.sleep(0.5)
            shown = {name: box for name, box in browser.windows(driver).items() if name != main}
            if len(shown) != 1:
                fail(f"{page}: HELP opened {len(shown)} windows: {shown}")
            (frame, help_client), = shown.values()
            x, y = browser.middle(layout["Form2.Command1"])
            close = (help_client[0] + x * scale, help_client[1] + y * scale)
            if inner := browser.off_page(driver, (*close, 1, 1)):
                fail(f"{page}: 閉じる at {close} lies off the page of {inner}")
            browser.click(driver, *close, True)
            time.sleep(0.3)
            if len(browser.windows(driver)) != 1:
                fail(f"{page}: a tap on 閉じる left the help window open")
        print(f"sizes: ok, {len(PAGES)} pages and zooms")


# The service worker's caches, each with the paths of the files it keeps;
# none while no worker is registered.
KEPT = """const done = arguments[arguments.length - 1];
navigator.serviceWorker.getRegistration()
  .then((registered) => registered ? caches.keys() : [])
  .then((names) => Promise.all(names.map((name) => caches.open(name).then((cache) => cache.keys())
    .then((requests) => [name, requests.map((request) => new URL(request.url).pathname)]))))
  .then((kept) => done(Object.fromEntries(kept)), (error) => done(String(error)));"""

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


def kept(driver):
    """The files the service worker keeps, all of its caches'."""
    return sorted(path for paths in driver.execute_async_script(KEPT).values() for path in paths)


def update(driver, changed):
    """A new version on the server: while its program's download breaks off,
    the page opens whole from the version kept before, which stays the one
    kept; once the download goes through, the next opening takes the new
    version whole."""
    (before,) = driver.execute_async_script(KEPT)
    worker = open(f"{web}/service-worker.js", encoding="utf-8").read()
    if before not in worker:
        fail(f"the service worker's cache {before} is not the one it names")
    changed["/service-worker.js"] = worker.replace(before, before + "-new").encode()
    changed["/parking-dice.js"] = open(f"{web}/parking-dice.js", "rb").read() + b"\nwindow.parkingVersion = 'new';\n"
    changed["/parking-dice.wasm"] = None
    for download, installed, cache in (("broken off", "redundant", before), ("whole", "activated", before + "-new")):
        driver.refresh()
        browser.shown(driver, f"with the new version's download {download}")
        version = driver.execute_script("return window.parkingVersion || 'old'")
        worker = driver.execute_async_script(NEW_WORKER)
        names = list(driver.execute_async_script(KEPT))
        if (version, worker in (installed, "none"), names) != ("old", True, [cache]):
            fail(f"with the new version's download {download}, the page ran the {version} program, the new"
                 f" worker ended {worker}, and the page keeps {names}: not the old program, {installed}, [{cache}]")
        changed.pop("/parking-dice.wasm", None)
    driver.refresh()
    browser.shown(driver, "once the new version was kept")
    if driver.execute_script("return window.parkingVersion || 'old'") != "new":
        fail("once the new version was kept whole, the page did not open it")
    print("offline: a new version's download broken off left the kept one whole; taken once whole")


def offline():
    """On a high-density screen (2 device pixels a CSS pixel, as an iPad's):
    the page drawn sharp, the service worker keeping every file; a new
    version (update); then the server stopped, the page opens again as
    before, its chime too from the cache."""
    changed = {}
    with browser.opened(web, scale=2, changed=changed) as (driver, server, _):
        driver.set_script_timeout(30)
        # Drawn at the screen's own pixels, so sharp: each window's canvas
        # holds two device pixels for each CSS pixel it covers.
        canvases = driver.execute_script(
            "const root = document.getElementById('qt-shadow-container').shadowRoot;"
            "return [...root.querySelectorAll('canvas')].map((c) => [c.width, c.height, c.clientWidth, c.clientHeight])")
        if not canvases or any(w != 2 * cw or h != 2 * ch for w, h, cw, ch in canvases):
            fail(f"on a screen of 2 device pixels a CSS pixel, the canvases hold {canvases}")
        wanted = {"/", "/index.html", "/parking-dice.wasm", "/parking-dice.js", "/qtloader.js",
                  "/sounds/pinpon.wav", "/sounds/endpinpon.wav", "/manifest.webmanifest", "/icons/192.png"}
        files = browser.until(lambda: wanted <= set(files := kept(driver)) and files, 30)
        if not files:
            fail(f"the service worker keeps {kept(driver)}, not {sorted(wanted)}")
        update(driver, changed)
        online = browser.settled(driver)
        server.shutdown()
        server.server_close()
        driver.refresh()
        browser.shown(driver, "with the server stopped")
        status = driver.execute_async_script(
            "fetch('sounds/pinpon.wav').then((r) => arguments[0](r.status), (e) => arguments[0](String(e)))")
        if status != 200:
            fail(f"offline, the chime's fetch gave {status}")
        if browser.settled(driver) != online:
            fail("opened offline, the page is not as online")
        print(f"offline: ok, {len(files)} files kept, the page opened again with the server stopped")


def cue(layout_file):
    """On a slow network (the chime's answer 3 s late, beyond the cue's 1 s
    bound), once the page is kept: HELP pressed, the chime comes from the kept
    copy (web.sh hears it whole)."""
    changed = {}
    with browser.opened(web, headless=False, changed=changed) as (driver, _, _):
        driver.set_script_timeout(30)
        if not browser.until(lambda: "/sounds/pinpon.wav" in kept(driver)
                             and driver.execute_script("return !!navigator.serviceWorker.controller"), 30):
            fail("the service worker did not keep the chime, or does not answer the page")
        changed["/sounds/pinpon.wav"] = 3
        time.sleep(1)
        browser.click(driver, *browser.middle(read_layout(layout_file)["Command21"]))  # HELP
        time.sleep(2)
        print("cue: HELP pressed")


{"pace": pace, "sizes": sizes, "reader": reader, "offline": offline, "cue": cue}[check](*sys.argv[3:])
