#!/usr/bin/python3
"""Accessibility walk through AT-SPI, the interface screen readers and switch
access use on Linux.

Starts a private X server (Xvfb), a private session bus with the
accessibility bus launcher on it, and the application on the simulated
devices with Qt's AT-SPI bridge switched on. Then, for every screen in
SCREENS, it goes back to the home screen, opens the screen by pressing
controls through their accessible actions only, and checks:

- the screen's title reached assistive technology: the focused object is the
  screen's heading (or, on screens without a title, a named control);
- every interactive element shown has a non-empty name and a target of at
  least 44 x 44 pixels;
- every text shown is exposed with its words (the screen's expected texts
  are found as static text or headings, and no text object is empty).

Usage: atspi_walk.py PATH/TO/vantor-setup [APP OPTIONS...]
The options go to the app, for a walk in another display set-up
("--high-contrast --text-scale 200"); its remembered settings live in a
temporary folder, so a walk never changes the user's.
Exit status 0 when every screen passes; 1 with a list of problems otherwise;
77 when the machine lacks the tools (Xvfb, dbus-daemon, the bus launcher).
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Every built screen, one line each: (title, presses from the home screen,
# texts the screen shows that must be exposed). The title is the heading that
# must take the focus when the screen opens ("" for the home screen, which
# has no title bar). A press name ending in "*" matches a control whose name
# starts with the rest (rows whose names carry a current value). New screens
# join here.
SCREENS = [
    ("", [], ["Refresh", "App Version"]),
    ("Settings", ["Settings"], ["High Contrast", "Text Size", "200 %", "Try Changes First", "Time to Keep"]),
    ("Vantor One", ["Vantor One"], ["App Version"]),
    ("Assign Actions", ["Vantor One", "Assign Actions"],
     ["Link gestures to specific actions to control your target devices."]),
    ("Device Information", ["Vantor One", "Device Info"], ["Device Name", "Serial Number"]),
    ("Configure Gesture", ["Vantor One", "Configure Gesture"], ["Duration Between Gestures"]),
    ("Advanced Settings", ["Vantor One", "Configure Gesture", "Advanced Settings"],
     ["Sensitivity Range", "Motion Type", "Reset Gesture Settings"]),
    ("Bluetooth Device 1", ["Vantor One", "Assign Actions", "Bluetooth Device 1*"],
     ["Assign an action to a gesture."]),
    ("Single Gesture", ["Vantor One", "Assign Actions", "Bluetooth Device 1*", "Single Gesture*"],
     ["No Action", "Mouse", "Left Click"]),
    ("Advanced Settings", ["Vantor One", "Assign Actions", "Bluetooth Device 1*", "Advanced Settings"],
     ["Single Click", "Keystroke", "Adjust action durations."]),
    ("Jack", ["Vantor One", "Assign Actions", "Jack*"], ["Assign a switch action to a gesture."]),
    ("Single Gesture", ["Vantor One", "Assign Actions", "Jack*", "Single Gesture*"], ["Short Press", "Long Press"]),
    ("Advanced Settings", ["Vantor One", "Assign Actions", "Jack*", "Advanced Settings"],
     ["Short Press", "Reset Jack Settings"]),
    ("Vantor Connect", ["Vantor Connect"], ["App Version"]),
    ("Device Information", ["Vantor Connect", "Device Info"], ["User Feedback", "Tracer Indicators"]),
    ("Backups", ["Vantor Connect", "Device Info", "Restore Backup…"], []),
    ("Actions", ["Vantor Connect", "Assign Actions"],
     ["Link gestures to specific actions to control your target devices."]),
    ("General Actions", ["Vantor Connect", "Assign Actions", "General, 2 Actions"], ["Add Action"]),
    ("Select Tracer", ["Vantor Connect", "Assign Actions", "General, 2 Actions", "Add Action"], []),
    ("Sleep", ["Vantor Connect", "Assign Actions", "General, 2 Actions", "Add Action",
               "Tracer A (Proportional, Head)", "Sleep"],
     ["Select what tracer movement type will trigger this action."]),
    ("Configure Tracers", ["Vantor Connect", "Configure Tracers"], ["Configure each tracer used for input control."]),
    ("Tracer A", ["Vantor Connect", "Configure Tracers", "Tracer A, Mode: Proportional, Location: Head"],
     ["Select where the tracer is located on the body.", "Proportional Control"]),
    ("Range of Motion", ["Vantor Connect", "Configure Tracers", "Tracer A, Mode: Proportional, Location: Head",
                         "Range of Motion, U 20 deg, L 20 deg, D 20 deg, R 20 deg"],
     ["Set maximum angles for comfortable proportional body movement.", "Tilt Up", "20 degrees"]),
    ("Advanced Settings", ["Vantor Connect", "Configure Tracers", "Tracer A, Mode: Proportional, Location: Head",
                           "Advanced Settings"],
     ["Proportional Control", "Tilt Left Deadzone", "50 %"]),
]

# Generous: the machine running this may be loaded.
WAIT_SECONDS = 30
MIN_TARGET = 44

LAUNCHER_PATHS = ["/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher"]


def log(*parts):
    print("[a11y-walk]", *parts, flush=True)


def poll(what, condition, timeout=WAIT_SECONDS, interval=0.2):
    """Calls condition until it returns something truthy; raises on time-out."""
    deadline = time.monotonic() + timeout
    last_error = None
    while time.monotonic() < deadline:
        try:
            result = condition()
            if result:
                return result
        except Exception as error:  # the tree changes under us while screens switch
            last_error = error
        time.sleep(interval)
    raise TimeoutError("timed out waiting for %s%s" % (what, " (%s)" % last_error if last_error else ""))


class Session:
    """The private X server, session bus, accessibility bus and the app."""

    def __init__(self, app_path, app_options=()):
        self.app_path = app_path
        self.app_options = list(app_options)
        self.processes = []
        self.tmp = tempfile.mkdtemp(prefix="vantor-a11y-")
        self.env = dict(os.environ)

    def start(self):
        self._start_x()
        self._start_bus()
        self._start_launcher()
        self._start_app()

    def _spawn(self, args, **kwargs):
        process = subprocess.Popen(args, env=self.env, **kwargs)
        self.processes.append(process)
        return process

    def _start_x(self):
        read_fd, write_fd = os.pipe()
        self._spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                    pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number
        log("X display", self.env["DISPLAY"])

    def _start_bus(self):
        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                          stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise RuntimeError("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        # No desktop settings may switch accessibility off again.
        self.env.pop("NO_AT_BRIDGE", None)
        self.env["XDG_RUNTIME_DIR"] = self.tmp

    def _start_launcher(self):
        launcher = next(p for p in LAUNCHER_PATHS if os.path.exists(p))
        self._spawn([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def bus_ready():
            reply = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
                                    "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
                                   env=self.env, capture_output=True, text=True, timeout=10)
            return reply.returncode == 0 and "string" in reply.stdout

        poll("the accessibility bus", bus_ready)

    def _start_app(self):
        env = dict(self.env)
        env.update({"QT_QPA_PLATFORM": "xcb", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                    "QT_ACCESSIBILITY": "1", "XDG_CONFIG_HOME": os.path.join(self.tmp, "config")})
        self.app = subprocess.Popen([self.app_path, "--simulator"] + self.app_options, env=env,
                                    stdout=subprocess.DEVNULL, stderr=open(os.path.join(self.tmp, "app.log"), "w"))
        self.processes.append(self.app)
        log("app pid", self.app.pid)

    def app_log(self):
        try:
            with open(os.path.join(self.tmp, "app.log")) as f:
                return f.read()[-4000:]
        except OSError:
            return ""

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.send_signal(signal.SIGTERM)
        for process in reversed(self.processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        shutil.rmtree(self.tmp, ignore_errors=True)


class Walker:
    """Reads and drives the app's accessibility tree through pyatspi."""

    def __init__(self, session):
        # pyatspi finds the accessibility bus through the environment at import.
        os.environ.update(session.env)
        import pyatspi
        self.at = pyatspi
        self.session = session
        self.interactive = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
                            pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_SLIDER, pyatspi.ROLE_MENU_ITEM,
                            pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LINK,
                            pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM}
        self.texts = {pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL, pyatspi.ROLE_HEADING, pyatspi.ROLE_TEXT}

    def app(self):
        desktop = self.at.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            child = desktop.getChildAtIndex(i)
            if child is not None and child.get_process_id() == self.session.app.pid:
                return child
        return None

    def shown(self):
        """Every object on screen: showing and visible, depth first."""
        found = []

        def visit(node, depth):
            if node is None or depth > 60:
                return
            states = node.getState()
            if node.getRole() != self.at.ROLE_APPLICATION and not (
                    states.contains(self.at.STATE_SHOWING) and states.contains(self.at.STATE_VISIBLE)):
                return
            found.append(node)
            for i in range(node.childCount):
                visit(node.getChildAtIndex(i), depth + 1)

        visit(self.app(), 0)
        return found

    def find(self, name, roles=None):
        for node in self.shown():
            if self._matches(node.name, name) and (roles is None or node.getRole() in roles):
                return node
        return None

    def top_screen(self):
        """Every object of the screen on top, also those scrolled out of view
        (large text makes screens scroll; Qt then reports them neither showing
        nor visible, like the screens below in the stack, so this stays inside
        the top screen's pane)."""
        panes = [node for node in self.shown() if node.getRole() == self.at.ROLE_PANEL and node.name]
        found = []

        def visit(node, depth):
            if node is None or depth > 60:
                return
            found.append(node)
            for i in range(node.childCount):
                visit(node.getChildAtIndex(i), depth + 1)

        if panes:
            visit(panes[-1], 0)
        return found

    def find_scrolled_away(self, name, roles):
        for node in self.top_screen():
            if self._matches(node.name, name) and node.getRole() in roles:
                return node
        return None

    @staticmethod
    def _matches(node_name, name):
        if name.endswith("*"):
            return node_name.startswith(name[:-1])
        return node_name == name

    def focused(self):
        """The innermost focused object (the focus scopes around it count as focused too)."""
        found = None
        for node in self.shown():
            if node.getState().contains(self.at.STATE_FOCUSED):
                found = node
        return found

    def press(self, name):
        node = poll("a control named %r" % name,
                    lambda: self.find(name, self.interactive) or self.find_scrolled_away(name, self.interactive))
        action = node.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        index = names.index("Press") if "Press" in names else 0
        action.doAction(index)

    def at_home(self):
        return self.find("Refresh", self.interactive) is not None and self.find("Back", self.interactive) is None

    def go_home(self):
        for _ in range(10):
            if self.at_home():
                return
            back = self.find("Back", self.interactive)
            if back is not None:
                back.queryAction().doAction(0)
            time.sleep(0.3)
        poll("the home screen", self.at_home)

    def open(self, title, presses):
        self.go_home()
        for name in presses:
            self.press(name)
            # Each press opens a screen: wait until its title bar (or a new control) shows.
            poll("the screen after pressing %r" % name,
                 lambda: self.find(name, self.interactive) is None or not self.at_home())
        if title:
            poll("the heading %r to take the focus" % title, lambda: self._title_focused(title))
        else:
            poll("the focus on a named control", lambda: self._control_focused())

    def _title_focused(self, title):
        node = self.focused()
        return node is not None and node.getRole() == self.at.ROLE_HEADING and node.name == title

    def _control_focused(self):
        node = self.focused()
        return node is not None and node.getRole() in self.interactive and node.name.strip() != ""

    def check(self, label, texts):
        problems = []
        shown = self.shown()
        for node in shown:
            role = node.getRole()
            if role in self.interactive:
                extents = node.queryComponent().getExtents(self.at.DESKTOP_COORDS)
                if not node.name.strip():
                    problems.append("%s: a %s without a name" % (label, node.getRoleName()))
                if extents.width < MIN_TARGET or extents.height < MIN_TARGET:
                    problems.append("%s: %r is %dx%d, smaller than %dx%d" % (
                        label, node.name, extents.width, extents.height, MIN_TARGET, MIN_TARGET))
            elif role in self.texts and not node.name.strip():
                problems.append("%s: a %s without words" % (label, node.getRoleName()))
        exposed = [node.name for node in shown + self.top_screen() if node.getRole() in self.texts | self.interactive]
        for text in texts:
            if not any(text.lower() in name.lower() for name in exposed):
                problems.append("%s: the text %r is not exposed" % (label, text))
        return problems


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    for tool in ("Xvfb", "dbus-daemon", "dbus-send"):
        if shutil.which(tool) is None:
            log("skipped: %s is missing" % tool)
            return 77
    if not any(os.path.exists(p) for p in LAUNCHER_PATHS):
        log("skipped: at-spi-bus-launcher is missing")
        return 77

    session = Session(os.path.abspath(sys.argv[1]), sys.argv[2:])
    if sys.argv[2:]:
        log("app options", " ".join(sys.argv[2:]))
    problems = []
    try:
        session.start()
        walker = Walker(session)
        poll("the application on the accessibility bus", walker.app, timeout=60)
        # The simulated devices are listed on the first refresh.
        poll("the simulated devices", lambda: walker.find("Vantor One", walker.interactive))
        for title, presses, texts in SCREENS:
            label = " > ".join(["Home"] + presses)
            log("screen", label)
            try:
                walker.open(title, presses)
                problems += walker.check(label, texts)
            except TimeoutError as error:
                problems.append("%s: %s" % (label, error))
    except Exception as error:
        problems.append("walk failed: %r" % (error,))
    finally:
        app_log = session.app_log()
        session.stop()

    if problems:
        for problem in problems:
            print("PROBLEM:", problem, flush=True)
        if app_log.strip():
            print("--- application log (end) ---\n" + app_log, flush=True)
        return 1
    log("all %d screens pass" % len(SCREENS))
    return 0


if __name__ == "__main__":
    sys.exit(main())
