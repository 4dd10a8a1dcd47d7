#!/usr/bin/python3
"""What a screen-reader user hears: the Orca screen reader, headless, with its
speech written to a file (orca/text_speech.py), drives the app on the
simulated devices by keys only and checks the utterances of the flows a blind
or keyboard user runs:

- a save whose trial is kept (the keep spoken, the focus back on the control
  edited, not on the save button that is gone);
- a trial that runs out (the countdown spoken every ten seconds, the restore
  spoken, the focus on the control edited);
- "Save and Continue" on a tried setting, leaving the screen;
- a firmware update (its progress spoken as it goes, then its end);
- the test pad, entered and left by keyboard;
- Device Information (its facts spoken on arrival and reached by Tab), and
  its support report read line by line with the Down arrow;
- the keyboard picker with a section opened (its state spoken) and a key
  chosen (never "not selected" on the way).

On the way it checks a slider step spoken once with its unit (not also as
the bare number) and a choice that is not offered yet ("Press and Hold
(Coming Soon)") heard on Tab.

A flow fails when an utterance it checks is missing (or one it must not hear
is spoken). Every utterance is printed as a transcript, flow by flow.

Usage: orca_check.py PATH/TO/vantor-setup
Exit status 0 when every flow passes; 1 with a list of problems otherwise;
77 when the machine lacks Orca or the tools of the AT-SPI walk.
"""

import os
import re
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from atspi_walk import Session, missing_tools, poll  # noqa: E402

ORCA = "/usr/bin/orca"
# Orca's modules and pyatspi are installed for the system's Python.
PYTHON = "/usr/bin/python3"
TRIAL_SECONDS = 20
# Generous: Orca speaks a moment after the app changes, more on a loaded machine.
SPEECH_WAIT = 15


def log(*parts):
    print("[orca-check]", *parts, flush=True)


class OrcaSession(Session):
    """The walk's X server, buses and app, with Orca beside them."""

    def start(self):
        self.start_x()
        self.start_buses()
        self._start_orca()
        self._start_app()

    def _start_orca(self):
        home = os.path.join(self.tmp, "home")
        os.makedirs(os.path.join(home, ".local", "share", "orca"))
        shutil.copy(os.path.join(HERE, "orca", "user-settings.conf"), os.path.join(home, ".local", "share", "orca"))
        self.speech_file = os.path.join(self.tmp, "spoken.txt")
        open(self.speech_file, "w").close()
        env = dict(self.env, HOME=home, PYTHONPATH=os.path.join(HERE, "orca"), ORCA_SPEECH_FILE=self.speech_file)
        self.orca = self.spawn([PYTHON, ORCA], env=env, stdout=subprocess.DEVNULL,
                               stderr=open(os.path.join(self.tmp, "orca.log"), "w"))
        poll("Orca to start speaking", lambda: "Screen reader on" in self.spoken(), timeout=60)

    def _start_app(self):
        self.app = self.spawn([self.app_path, "--simulator", "--trial-seconds", str(TRIAL_SECONDS)],
                              env=self.app_env(), stdout=subprocess.DEVNULL,
                              stderr=open(os.path.join(self.tmp, "app.log"), "w"))

    def spoken(self):
        with open(self.speech_file) as f:
            return f.read()


class Listener:
    """Keys to the app's window, utterances from Orca's speech file."""

    def __init__(self, session):
        self.session = session
        self.mark = 0
        self.problems = []
        self.flow = ""

    def _lines(self):
        return self.session.spoken().splitlines()

    def said(self):
        """The utterances since the mark: (kind, text)."""
        result = []
        for line in self._lines()[self.mark:]:
            parts = line.split(" ", 2)
            if len(parts) == 3 and parts[1].startswith("SAY"):
                text = parts[2]
                if text.startswith("(interrupt) "):
                    text = text[len("(interrupt) "):]
                result.append(text[1:-1] if len(text) > 1 and text[0] in "'\"" else text)
        return result

    def focus_window(self):
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Vantor", "windowfocus", "--sync"],
                       env=self.session.env, check=True, stdout=subprocess.DEVNULL, timeout=60)

    def key(self, *keys):
        for k in keys:
            subprocess.run(["xdotool", "key", k], env=self.session.env, check=True, timeout=30)
            time.sleep(0.2)

    def begin(self, flow):
        self.flow = flow
        self.mark = len(self._lines())
        log("flow", flow)

    def hear(self, text, timeout=SPEECH_WAIT, start=None):
        """Waits until an utterance since the mark (or since `start`) holds `text`; a problem if none does."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if any(text in u for u in self._since(start)):
                return True
            time.sleep(0.1)
        self.problems.append("%s: never heard %r" % (self.flow, text))
        return False

    def _since(self, start):
        if start is None:
            return self.said()
        mark, self.mark = self.mark, start
        try:
            return self.said()
        finally:
            self.mark = mark

    def position(self):
        return len(self._lines())

    def key_and_hear(self, key, text, timeout=SPEECH_WAIT):
        start = self.position()
        self.key(key)
        return self.hear(text, timeout, start)

    def tab_to(self, text, limit=25, backwards=False):
        """Tab (or Shift+Tab) until the focused control's utterance holds `text`."""
        for _ in range(limit):
            start = self.position()
            subprocess.run(["xdotool", "key", "shift+Tab" if backwards else "Tab"], env=self.session.env, check=True)
            deadline = time.monotonic() + 3
            while time.monotonic() < deadline:
                # What the focus move says (a late notification is not it).
                heard = [u for u in self._since(start) if not u.startswith("notification")]
                if heard:
                    time.sleep(0.15)
                    if any(text in u for u in self._since(start) if not u.startswith("notification")):
                        return True
                    break
                time.sleep(0.05)
        raise RuntimeError("Tab never reached %r" % text)

    def not_said_exactly(self, text, start=None):
        """A problem if an utterance since the mark (or `start`) is `text` itself."""
        if any(u.strip(" .") == text for u in self._since(start)):
            self.problems.append("%s: heard %r on its own, which must not be said here" % (self.flow, text))

    def not_heard(self, text, start=None):
        if any(text in u for u in self._since(start)):
            self.problems.append("%s: heard %r, which must not be said here" % (self.flow, text))

    def count(self, pattern):
        return sum(1 for u in self.said() if re.search(pattern, u))

    def transcript(self):
        return self.said()


def open_screen(ear, *presses):
    """From the home screen: each name is Tabbed to and pressed; the screen opens with its heading."""
    for name in presses:
        if not ear.tab_to(name):
            raise RuntimeError("%s not reached" % name)
        ear.key_and_hear("space", "heading")


def go_home(ear):
    for _ in range(9):
        ear.key("Escape")
    time.sleep(0.5)


def flow_trial_kept(ear):
    ear.begin("a save whose trial is kept")
    go_home(ear)
    open_screen(ear, "Vantor One", "Configure Gesture")
    ear.tab_to("Duration Between Gestures slider")
    ear.hear("Press and Hold (Coming Soon), unavailable")
    ear.hear("from 25 ms to 2000 ms")
    stepped = ear.position()
    ear.key_and_hear("Right", "notification 275 ms")
    ear.not_said_exactly("275", start=stepped)
    ear.tab_to("Save Changes push button")
    ear.key("space")
    ear.hear("Keep These Settings? dialog")
    ear.hear("Keep Settings push button")
    ear.not_heard("Settings saved successfully")
    answered = ear.position()
    ear.key("space")
    ear.hear("Settings kept")
    ear.hear("Duration Between Gestures slider", start=answered)
    ear.not_heard("Save Changes push button.", start=answered)
    # The next Tab goes on from the slider.
    ear.key_and_hear("Tab", "Advanced Settings push button")


def flow_trial_runs_out(ear):
    ear.begin("a trial that runs out")
    ear.tab_to("Duration Between Gestures slider", backwards=True)
    ear.key_and_hear("Right", "300")
    ear.tab_to("Save Changes push button")
    ear.key("space")
    ear.hear("Keep These Settings? dialog")
    ear.hear("in 10 seconds", timeout=TRIAL_SECONDS)
    ear.hear("Previous settings restored. dialog", timeout=TRIAL_SECONDS)
    ear.hear("OK push button")
    answered = ear.position()
    ear.key("space")
    ear.hear("Duration Between Gestures slider", start=answered)
    ear.not_heard("Save Changes push button.", start=answered)
    ear.not_heard("Settings saved successfully")


def flow_save_and_continue(ear):
    ear.begin("Save and Continue on a tried setting")
    ear.key_and_hear("Right", "300")
    ear.key("Escape")
    ear.hear("Unsaved Changes dialog")
    ear.tab_to("Save and Continue push button")
    ear.key("space")
    ear.hear("Keep These Settings? dialog")
    ear.hear("Keep Settings push button")
    ear.key("space")
    ear.hear("Settings kept")
    ear.hear("Configure Gesture push button")
    ear.not_heard("Settings saved successfully")


def flow_firmware_update(ear):
    ear.begin("a firmware update")
    ear.tab_to("Check For Firmware Update push button")
    ear.key("space")
    ear.hear("Update Available dialog")
    ear.tab_to("Update push button")
    ear.key("space")
    ear.hear("Update In Progress dialog")
    ear.hear("% complete", timeout=60)
    ear.hear("Update Complete dialog", timeout=90)
    if ear.count(r"Update \d+ % complete") < 3:
        ear.problems.append("%s: its progress was spoken fewer than three times" % ear.flow)
    ear.hear("Back push button")
    ear.key("space")
    ear.hear("Device Info push button")


def flow_device_information(ear):
    ear.begin("Device Information")
    open_screen(ear, "Device Info")
    # Spoken with the heading as the screen opens.
    ear.hear("Device Name: Vantor One. Battery Level: 87 %. Serial Number")
    # The support report (near the end: backwards), line by line.
    ear.tab_to("Save Support Report push button", backwards=True)
    ear.key_and_hear("space", "Support Report dialog")
    ear.tab_to("Support report read only text", backwards=True)
    ear.key_and_hear("Down", "Created: ")
    ear.key("Escape")
    ear.hear("Save Support Report push button")
    for fact in ("Battery Level", "Serial Number", "Firmware Version"):
        ear.tab_to(fact)


def flow_test_pad(ear):
    ear.begin("the test pad, entered and left")
    ear.tab_to("Test Actions push button", backwards=True)
    ear.key_and_hear("space", "Test Actions heading")
    ear.hear("To stop, press Tab")
    ear.tab_to("Stop Testing push button")
    ear.key("space")
    ear.hear("Testing stopped")


def flow_keyboard_picker(ear):
    ear.begin("the keyboard picker with a section opened")
    go_home(ear)
    open_screen(ear, "Vantor Connect", "Assign Actions", "Bluetooth Device 1", "Add Action", "Tracer A (Proportional",
                "Switch 3", "Keyboard Action")
    # Letters opens expanded: closed, then Numbers opened, each state spoken.
    ear.tab_to("Letters, expanded")
    ear.key_and_hear("space", "collapsed")
    ear.tab_to("Numbers, collapsed")
    ear.key_and_hear("space", "expanded")
    ear.tab_to("1")
    chosen = ear.position()
    ear.key_and_hear("space", "Keyboard Action")
    ear.not_heard("not selected", start=chosen)


def print_flow(flow, said):
    print("\n== %s" % flow)
    for utterance in said:
        print("   " + utterance)
    print(flush=True)


# Each flow goes on from where the one before it ended.
FLOWS = (flow_trial_kept, flow_trial_runs_out, flow_save_and_continue, flow_device_information, flow_firmware_update,
         flow_test_pad, flow_keyboard_picker)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    missing = missing_tools(("Xvfb", "dbus-daemon", "dbus-send", "xdotool", ORCA))
    if missing:
        log("skipped: %s missing" % ", ".join(missing))
        return 77
    only = sys.argv[2:]
    session = OrcaSession(os.path.abspath(sys.argv[1]))
    ear = Listener(session)
    transcript = []
    started = time.monotonic()
    try:
        session.start()
        ear.begin("the app starts")
        ear.focus_window()
        ear.hear("paired over Bluetooth push button")
        transcript.append((ear.flow, ear.transcript()))
        print_flow(*transcript[-1])
        for flow in FLOWS:
            if only and flow.__name__ not in only:
                continue
            try:
                flow(ear)
            except Exception as error:
                ear.problems.append("%s: %r" % (ear.flow, error))
            time.sleep(0.5)
            transcript.append((ear.flow, ear.transcript()))
            print_flow(*transcript[-1])
    except Exception as error:
        ear.problems.append("check failed: %r" % (error,))
    finally:
        app_log = session.app_log()
        session.stop()
    log("took %.0f s" % (time.monotonic() - started))
    if ear.problems:
        for problem in ear.problems:
            print("PROBLEM:", problem, flush=True)
        if app_log.strip():
            print("--- application log (end) ---\n" + app_log, flush=True)
        return 1
    log("every flow passes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
