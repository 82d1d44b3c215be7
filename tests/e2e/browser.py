"""Drives the program's web build in a real browser: the folder served by a
web server on 127.0.0.1, Debian's Chromium (headless, or on the X server of
DISPLAY) through chromium-driver, WebKitGTK's MiniBrowser on DISPLAY through
its WebDriver. Shared by the web round (web_round.py) and its benchmark."""
import contextlib
import functools
import http.server
import io
import re
import socket
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service as ChromeService
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions import interaction
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.pointer_input import PointerInput

from round import settled as stops_changing, until

# The wall clock the page sees, frozen at the time the Linux round runs on
# (faketime), so that both builds roll the same face; timers run on.
FROZEN_CLOCK = """<script>
(() => {
  const Real = Date, frozen = new Real(2026, 11, 9, 10, 0, 0).getTime();
  class Frozen extends Real {
    constructor(...given) { super(...(given.length ? given : [frozen])); }
    static now() { return frozen; }
  }
  Date = Frozen;
})();
</script>"""

# The face the die shows in each frame the program draws, while
# window.dieFaces is a list: [time in ms, face] per frame, face 0 where no die
# face is seen. Qt's web platform hands each frame of a window to its canvas
# whole (putImageData), so the face is read off those pixels, without making
# the page wait for what the canvas draws. The die stands
# at (384, 256) of the main window, the page's top left; a face is told by
# its pips.
DIE_WATCH = """<script>
(() => {
  const look = (image, x, y) => {
    const scale = window.devicePixelRatio;
    const at = (px, py) => {
      const i = ((Math.round((256 + py) * scale) - y) * image.width + Math.round((384 + px) * scale) - x) * 4;
      return image.data.slice(i, i + 3);
    };
    const black = (px, py) => at(px, py).every((v) => v < 64);
    const [r, g, b] = at(15, 15);
    if (!at(1, 1).every((v) => v > 192))
      return 0;
    // Face 1's red pip: red in the first byte or the third, as the
    // platform orders its pixels.
    if (g < 64 && Math.min(r, b) < 64 && Math.max(r, b) > 192)
      return 1;
    return {1: 2, 5: 3, 9: 4, 13: 5, 11: 6}[black(7, 7) * 8 + black(15, 15) * 4 + black(9, 16) * 2 + black(23, 7)] || 0;
  };
  const real = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function(image, x, y) {
    const scale = window.devicePixelRatio;
    if (window.dieFaces && image.width >= 408 * scale && image.height >= 280 * scale)
      window.dieFaces.push([performance.now(), look(image, x, y)]);
    return real.apply(this, arguments);
  };
})();
</script>"""


# The program's windows on the page, as Qt's web platform lays them out:
# each shown window's frame and its client area (x, y, width, height).
WINDOWS = """const root = document.getElementById("qt-shadow-container").shadowRoot;
const box = (r) => [r.x, r.y, r.width, r.height].map(Math.round);
return [...root.querySelectorAll(".qt-window")].filter((w) => w.style.display != "none")
  .map((w) => [w.id, box(w.getBoundingClientRect()), box(w.querySelector("canvas.qt-window-content").getBoundingClientRect())]);"""


def windows(driver):
    """NAME -> (frame, client area) of each window the page shows."""
    return {name: (frame, client) for name, frame, client in driver.execute_script(WINDOWS)}


def faces_a_second(frames):
    """The faces a second of the die's run, from the frames DIE_WATCH saw.
    The faces come in turn, 1 to 6 and round again, so between two frames
    less than 50 ms apart (fewer than six faces at the run's 100 a second)
    the step from one face to the next is the number passed; longer gaps are
    left out. Raises ValueError where a frame showed no face, or where the
    frames kept span less than a second."""
    shown = dict(frames)
    if 0 in shown.values():
        raise ValueError(f"{list(shown.values()).count(0)} of {len(shown)} frames showed no die face")
    passed = ms = 0
    times = sorted(shown)
    for before, after in zip(times, times[1:]):
        if after - before < 50:
            passed += (shown[after] - shown[before]) % 6
            ms += after - before
    if ms < 1000:
        raise ValueError(f"the run was drawn in too few frames to tell its pace ({len(frames)})")
    return passed * 1000 / ms


def off_page(driver, box):
    """The page's size where BOX (x, y, width, height) does not lie wholly on
    the page, else None."""
    x, y, width, height = box
    inner = driver.execute_script("return [innerWidth, innerHeight]")
    return None if x >= 0 and y >= 0 and x + width <= inner[0] and y + height <= inner[1] else inner


def middle(box):
    x, y, width, height = box
    return x + width // 2, y + height // 2


def serve(folder, frozen=False, die_watch=False, changed=None):
    """A web server on 127.0.0.1 for FOLDER, on a port of its own; with
    frozen, the page's clock is frozen, with die_watch the page has
    DIE_WATCH. CHANGED, a dict that may change while the server runs, gives
    files served instead of the folder's: PATH -> its bytes, None for a
    download that breaks off halfway, or a number of seconds the folder's
    file waits before it is sent (a slow network); the page with the frozen
    clock or DIE_WATCH is put there as /index.html. Returns the server and its
    address."""
    changed = {} if changed is None else changed
    scripts = (FROZEN_CLOCK if frozen else "") + (DIE_WATCH if die_watch else "")
    if scripts:
        with open(f"{folder}/index.html", "rb") as page:
            changed["/index.html"] = page.read().replace(b"<head>", b"<head>" + scripts.encode(), 1)

    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                          ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

        def log_message(self, *args):
            pass

        def send_head(self):
            path = re.sub(r"/$", "/index.html", self.path.split("?")[0])
            if isinstance(changed.get(path), (int, float)):
                time.sleep(changed[path])
            elif path in changed:
                body = changed[path]
                whole = body if body is not None else open(f"{folder}{path}", "rb").read()
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(path))
                self.send_header("Content-Length", str(len(whole)))
                self.end_headers()
                if body is None:
                    self.wfile.write(whole[:len(whole) // 2])
                    self.wfile.flush()
                    self.close_connection = True
                    self.connection.shutdown(socket.SHUT_RDWR)
                    return None
                return io.BytesIO(body)
            return super().send_head()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Handler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def chromium(headless=True, width=1024, height=768, touch=False, profile=None, scale=1):
    """Debian's Chromium with a viewport of WIDTH x HEIGHT CSS pixels, SCALE
    device pixels each."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ["--no-sandbox", "--use-gl=swiftshader", "--enable-unsafe-swiftshader", "--hide-scrollbars",
                     "--no-first-run", "--disable-features=Translate", "--force-device-scale-factor=1",
                     *["--headless=new"] * headless, *["--touch-events=enabled"] * touch,
                     *[f"--user-data-dir={profile}"] * bool(profile)]:
        options.add_argument(argument)
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=ChromeService("/usr/bin/chromedriver"), options=options)
    # With touch, a mobile device's viewport: the page's own zoom and scroll
    # rules apply, as on a tablet.
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": touch})
    if touch:
        driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return driver


def webkit(width=1024, height=768):
    """WebKitGTK's MiniBrowser on DISPLAY, as Safari on an iPad, its window
    sized so that the page has WIDTH x HEIGHT CSS pixels."""
    options = webdriver.WebKitGTKOptions()
    options.binary_location = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
    # What Safari on an iPad calls itself: the page and Qt see an iPad's browser.
    for argument in ["--automation", "--enable-webgl=true", "--user-agent=Mozilla/5.0 (iPad; CPU OS 17_6 like Mac OS X)"
                     " AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.6 Mobile/15E148 Safari/604.1"]:
        options.add_argument(argument)
    driver = webdriver.WebKitGTK(executable_path="/usr/bin/WebKitWebDriver", options=options)
    inner = driver.execute_script("return [innerWidth, innerHeight]")
    outer = driver.get_window_size()
    driver.set_window_size(outer["width"] + width - inner[0], outer["height"] + height - inner[1])
    return driver


@contextlib.contextmanager
def opened(folder, engine="chromium", width=1024, height=768, headless=True, scale=1, **served):
    """The program's page from FOLDER, served (serve's options SERVED), in
    ENGINE: chromium, chromium-touch (a finger's) or webkit, of WIDTH x HEIGHT
    CSS pixels (SCALE device pixels each, in Chromium). Yields the driver, the
    server and its address once the program shows; ends both."""
    server, url = serve(folder, **served)
    driver = webkit(width, height) if engine == "webkit" else \
        chromium(headless, width, height, engine == "chromium-touch", scale=scale)
    try:
        driver.get(url)
        shown(driver, f"in {engine}")
        yield driver, server, url
    finally:
        driver.quit()
        server.shutdown()


def shown(driver, what):
    """Waits until the program shows (the loader's text gone); the test fails
    where it does not within a minute."""
    if not until(lambda: driver.execute_script("const s = document.getElementById('status'); return s && s.hidden"),
                 60):
        raise SystemExit(f"FAIL: {what}, the program did not open: the page says {status_text(driver)!r}")


def status_text(driver):
    return driver.execute_script(
        "const s = document.getElementById('status');"
        "return s.hidden ? '' : document.getElementById('message').textContent")


def settled(driver, seconds=5):
    """The page's screenshot (PNG) once it stops changing."""
    return stops_changing(driver.get_screenshot_as_png, 0.15, seconds)


def click(driver, x, y, finger=False):
    """A real mouse click at X, Y of the page (CSS pixels), or a finger's tap."""
    actions = ActionBuilder(driver, mouse=PointerInput(interaction.POINTER_TOUCH, "finger") if finger else None)
    actions.pointer_action.move_to_location(x, y).pointer_down().pause(0.05).pointer_up()
    actions.perform()
    time.sleep(0.15)


def key(driver, name):
    """A real key press (Keys.SPACE, Keys.ENTER, ...), to the focused window."""
    ActionChains(driver).send_keys(name).perform()
    time.sleep(0.15)
