"""The real-window harness: the real app in a real X server, driven by real input.

A session starts a private X server (Xvfb, key auto-repeat on at the X
default: 660 ms delay, 25 per second), a private session bus with the
accessibility bus on it, and the app (`vantor-setup --simulator` plus the
options given) on the xcb platform. Input goes through XTest (xdotool): key
presses, key holds (the server repeats a held key as it does for a real
keyboard) and mouse clicks. What the app shows is read without guessing
pixels where it can be: the accessibility tree (names, roles, states, the
focus; `session.a11y` is the AT-SPI walker of tests/a11y), the app's
diagnostic lines (`log_rules` switches `vantor.*` categories on; `wait_log`
waits for a line), and X screenshots (`screenshot()`) where only pixels tell.

    session = Session(app_path, ["--text-scale", "200"], log_rules="vantor.app.debug=true")
    session.start()
    session.a11y.press("Vantor One")           # through its accessible action
    session.click_node(node)                    # a real mouse click on its centre
    session.hold("Escape", 2.5)                 # keydown, real time, keyup
    session.wait("the pad to close", lambda: ...)
    session.screenshot().save_png("shot.png")
    session.stop()

`run(tests)` runs a test file's tests in one session each file and prints
their times; a failing test leaves a screenshot and the app's log in
$REALWINDOW_ARTIFACTS (default: a folder under the system's temp folder).
"""

import os
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import traceback
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "a11y"))

import atspi_walk  # noqa: E402  (the AT-SPI walker)
import private_desktop  # noqa: E402  (Xvfb and the buses)

# Generous: the machine may be loaded; polls return as soon as the condition holds.
WAIT_SECONDS = 30
REQUIRED_TOOLS = ("Xvfb", "dbus-daemon", "dbus-send", "xdotool", "xwd", "xset")
SKIPPED = 77


def log(*parts):
    print("[realwindow]", *parts, flush=True)


def missing_tools():
    return private_desktop.missing_tools(REQUIRED_TOOLS)


def wait(what, condition, timeout=WAIT_SECONDS, interval=0.05):
    """Polls condition until it is truthy and returns its value; raises
    TimeoutError, or AppExited at once when the app has ended."""
    def checked():
        try:
            return condition()
        except AppExited as error:
            return error
    result = private_desktop.poll(what, checked, timeout=timeout, interval=interval)
    if isinstance(result, AppExited):
        raise result
    return result


class Image:
    """An X screenshot: RGB pixels, row by row."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def crop(self, x, y, width, height):
        x = max(0, x)
        y = max(0, y)
        width = min(width, self.width - x)
        height = min(height, self.height - y)
        rows = [self.rgb[((y + r) * self.width + x) * 3:((y + r) * self.width + x + width) * 3] for r in range(height)]
        return Image(width, height, b"".join(rows))

    def save_png(self, path):
        raw = b"".join(b"\0" + self.rgb[r * self.width * 3:(r + 1) * self.width * 3] for r in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0))
                    + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))

    @staticmethod
    def from_xwd(data, region=None):
        """A TrueColor ZPixmap XWD dump (what `xwd` writes for Xvfb's 24-bit
        screen), or the (x, y, width, height) region of it."""
        fields = struct.unpack(">25I", data[:100])
        header_size, pixmap_format, depth, width, height = fields[0], fields[2], fields[3], fields[4], fields[5]
        byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
        masks = fields[14:17]
        ncolors = fields[19]
        if pixmap_format != 2 or bits_per_pixel not in (24, 32) or depth < 24 \
                or any(m not in (0xFF, 0xFF00, 0xFF0000) for m in masks):
            raise ValueError("unsupported XWD image (format %d, %d bits)" % (pixmap_format, bits_per_pixel))
        size = bits_per_pixel // 8
        # Each 8-bit channel is one byte of the pixel: where it lies depends on the byte order.
        offsets = []
        for mask in masks:
            significance = (mask.bit_length() - 1) // 8
            offsets.append(significance if byte_order == 0 else size - 1 - significance)
        x, y, w, h = region or (0, 0, width, height)
        x, y = max(0, x), max(0, y)
        w, h = min(w, width - x), min(h, height - y)
        start = header_size + 12 * ncolors
        rgb = bytearray(w * h * 3)
        for row in range(h):
            line = data[start + (y + row) * bytes_per_line + x * size:start + (y + row) * bytes_per_line + (x + w) * size]
            out = memoryview(rgb)[row * w * 3:(row + 1) * w * 3]
            for channel, offset in enumerate(offsets):
                out[channel::3] = line[offset::size]
        return Image(w, h, bytes(rgb))


class Session(private_desktop.PrivateDesktop):
    """Xvfb, the buses and the app; real input and what the app shows."""

    def __init__(self, app_path, options=(), log_rules="", env=None, name="realwindow"):
        super().__init__("vantor-realwindow-")
        self.app_path = os.path.abspath(app_path)
        self.options = list(options)
        self.log_rules = log_rules
        self.extra_env = dict(env or {})
        self.name = name
        self.app = None
        self.window = None
        self.env["HOME"] = self.tmp  # file dialogs open here; nothing of the user's is touched
        self.log_path = os.path.join(self.tmp, "app.log")
        self._a11y = None

    # --- start and stop ---------------------------------------------------

    def start(self):
        self.start_x()
        # Key auto-repeat as on a desktop: 660 ms delay, then every 40 ms.
        subprocess.run(["xset", "r", "on"], env=self.env, check=True, timeout=10)
        subprocess.run(["xset", "r", "rate", "660", "25"], env=self.env, check=True, timeout=10)
        self.start_buses()
        self._start_app()
        return self

    def _start_app(self):
        env = self.app_env()
        env["QT_LOGGING_RULES"] = self.log_rules
        env.update(self.extra_env)
        self._log_file = open(self.log_path, "w")
        # File dialogs open in the working folder: the session's own.
        self.app = self.spawn([self.app_path, "--simulator"] + self.options, env=env, cwd=self.tmp,
                              stdout=self._log_file, stderr=subprocess.STDOUT)
        self.window = wait("the app's window", self._find_window)
        self.focus_window()

    def _find_window(self):
        self.check_alive()
        out = self.xdotool("search", "--onlyvisible", "--pid", str(self.app.pid), check=False)
        ids = out.split()
        return ids[0] if ids else None

    def restart_app(self):
        """A fresh app on the same X server and buses (after a test that broke it)."""
        if self.app.poll() is None:
            self.app.send_signal(signal.SIGTERM)
            try:
                self.app.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.app.kill()
                self.app.wait()
        self.processes.remove(self.app)
        self._log_file.close()
        self._start_app()

    def stop(self):
        super().stop()
        if getattr(self, "_log_file", None):
            self._log_file.close()

    def check_alive(self):
        """Raises when the app has ended (a crash shows as its exit status)."""
        if self.app is not None and self.app.poll() is not None:
            raise AppExited("the app exited with status %d: %s" % (self.app.returncode, self.log_text()[-2000:]))

    # --- what the app shows -----------------------------------------------

    @property
    def a11y(self):
        """The AT-SPI walker (tests/a11y/atspi_walk.py): find, press, focused, shown..."""
        if self._a11y is None:
            self._a11y = atspi_walk.Walker(self)
            wait("the app on the accessibility bus", lambda: self.check_alive() or self._a11y.app())
        return self._a11y

    def wait(self, what, condition, timeout=WAIT_SECONDS):
        """Polls condition (the app must stay alive) until truthy."""
        def alive_and(condition=condition):
            self.check_alive()
            return condition()
        try:
            return wait(what, alive_and, timeout=timeout)
        except TimeoutError:
            self.check_alive()
            raise

    def wait_for(self, name, roles=None, timeout=WAIT_SECONDS):
        """The shown accessible object of that name (and one of the roles)."""
        return self.wait("%r to show" % name, lambda: self.a11y.find(name, roles), timeout=timeout)

    def wait_gone(self, name, roles=None, timeout=WAIT_SECONDS):
        self.wait("%r to go" % name, lambda: self.a11y.find(name, roles) is None, timeout=timeout)

    def focused_name(self):
        node = self.a11y.focused()
        return node.name if node is not None else None

    def log_text(self):
        self._log_file.flush()
        with open(self.log_path, errors="replace") as f:
            return f.read()

    def wait_log(self, pattern, timeout=WAIT_SECONDS):
        """Waits until a line of the app's output matches the regular expression; returns the match."""
        regex = re.compile(pattern)
        return self.wait("a log line matching %r" % pattern, lambda: regex.search(self.log_text()), timeout=timeout)

    def geometry(self):
        """The window's (x, y, width, height) on the screen."""
        out = self.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def screenshot(self, window_only=True):
        """The screen (or the app's window) as it is now."""
        data = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True, check=True,
                              timeout=30).stdout
        return Image.from_xwd(data, self.geometry() if window_only else None)

    # --- real input -------------------------------------------------------

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True, text=True, timeout=30)
        if check and result.returncode != 0:
            raise RuntimeError("xdotool %s: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def focus_window(self):
        # No window manager gives the focus under a bare X server.
        self.xdotool("windowfocus", "--sync", self.window)

    def key(self, *keys):
        """Presses and releases each key (xdotool names: Tab, space, Escape, ctrl+s)."""
        self.xdotool("key", "--clearmodifiers", *keys)

    def type_text(self, text):
        self.xdotool("type", "--delay", "20", text)

    def key_down(self, key):
        self.xdotool("keydown", key)

    def key_up(self, key):
        self.xdotool("keyup", key)

    def hold(self, key, seconds):
        """Holds the key for real time; the X server repeats it meanwhile."""
        self.key_down(key)
        try:
            time.sleep(seconds)
        finally:
            self.key_up(key)

    def click(self, x, y, button=1):
        """A real click at (x, y) in the window."""
        self.xdotool("mousemove", "--window", self.window, "--sync", str(x), str(y))
        self.xdotool("click", str(button))

    def click_screen(self, x, y, button=1):
        # A synced move to where the pointer already is waits for a motion
        # that never comes (xdotool gives up after seconds): click there.
        here = dict(line.split("=", 1) for line in self.xdotool("getmouselocation", "--shell").split())
        if (int(here["X"]), int(here["Y"])) != (x, y):
            self.xdotool("mousemove", "--sync", str(x), str(y))
        self.xdotool("click", str(button))

    def click_node(self, node):
        """A real click on the centre of an accessible object's extents."""
        extents = node.queryComponent().getExtents(self.a11y.at.DESKTOP_COORDS)
        self.click_screen(extents.x + extents.width // 2, extents.y + extents.height // 2)

    def extents(self, node):
        """An accessible object's (x, y, width, height) in the window."""
        e = node.queryComponent().getExtents(self.a11y.at.DESKTOP_COORDS)
        wx, wy, _w, _h = self.geometry()
        return e.x - wx, e.y - wy, e.width, e.height


class AppExited(RuntimeError):
    pass


def artifacts_dir():
    path = os.environ.get("REALWINDOW_ARTIFACTS") or os.path.join(tempfile.gettempdir(), "vantor-realwindow")
    os.makedirs(path, exist_ok=True)
    return path


def run(tests, make_session):
    """Runs the test functions (each takes the session) in order in one
    session; after a failure the next test gets a fresh app.
    Exit status: 0 all passed, 1 a failure, 77 tools missing."""
    missing = missing_tools()
    if missing:
        log("skipped: missing", ", ".join(missing))
        return SKIPPED
    only = os.environ.get("REALWINDOW_ONLY")
    failures = []
    session = None
    started = time.monotonic()
    try:
        for test in tests:
            if only and only not in test.__name__:
                continue
            if session is None:
                session = make_session()
                session.start()
            begun = time.monotonic()
            try:
                test(session)
                log("PASS %s (%.1f s)" % (test.__name__, time.monotonic() - begun))
            except Exception as error:  # report, keep a picture and the log, go on
                failures.append(test.__name__)
                log("FAIL %s (%.1f s): %s" % (test.__name__, time.monotonic() - begun, error))
                traceback.print_exc()
                _keep_artifacts(session, test.__name__)
                session.restart_app()
    finally:
        if session is not None:
            session.stop()
    log("%d failed, %.1f s in all" % (len(failures), time.monotonic() - started))
    return 1 if failures else 0


def _keep_artifacts(session, name):
    folder = artifacts_dir()
    try:
        shutil.copy(session.log_path, os.path.join(folder, name + ".log"))
        print("--- app log (end) ---\n" + session.log_text()[-3000:], flush=True)
    except OSError:
        pass
    try:
        if session.app.poll() is None:
            session.screenshot(window_only=False).save_png(os.path.join(folder, name + ".png"))
            log("screenshot and log in", folder)
    except Exception as error:
        log("no screenshot:", error)
