#!/usr/bin/python3
"""Accessibility walk through AT-SPI, the interface screen readers and switch
access use on Linux.

Starts a private X server (Xvfb), a private session bus with the
accessibility bus launcher on it, and the application on the simulated
devices with Qt's AT-SPI bridge switched on. Then, for the home screen and
every screen of the app's screen list (`vantor-setup --list-screens`, each
with its line in SCREENS), it goes back to the home screen, opens the screen
by pressing controls through their accessible actions only, and checks:

- the screen's title reached assistive technology: the focused object is the
  screen's heading (or, on screens without a title, a named control);
- every interactive element shown has a non-empty name and a target of at
  least 44 x 44 pixels;
- every text shown is exposed with its words (the screen's expected texts
  are found as static text or headings, and no text object is empty);
- what makes a screen reader's speech useful: every radio button (a choice
  of one of many) sits in a named group with at most one checked, and the
  screen's expected choices are checked; every explanation (a text of a
  sentence or more) is the description of a control (or the screen's
  title), so it is read with it; every slider describes its value with the
  unit it is shown with and has a true range; dialogs are announced once,
  under their title.

Then it runs the flows a screen-reader user runs by keyboard: a save keeps
the focus on a named control and announces its outcome; the unsaved-changes
dialog exposes its message once and, answered, leaves the focus on a named
control of the screen below. And it operates each kind of control through
its accessibility actions only, as switch-access and voice-control programs
do, checking the control's state and the screen's draft: Toggle on a switch
(Enable Gesture flips, the gesture settings appear, Save appears), Toggle and
Press on choices, Increase and Decrease on a slider (its value and
description, Save; the saved value shown when the screen opens again), Press
on a menu row and on a menu entry (the row shows the choice, Save appears).

Usage: atspi_walk.py PATH/TO/vantor-setup [APP OPTIONS...]
The options go to the app, for a walk in another display set-up
("--high-contrast --text-scale 200"); its remembered settings live in a
temporary folder, so a walk never changes the user's.
Exit status 0 when every screen passes; 1 with a list of problems otherwise;
77 when the machine lacks the tools (Xvfb, dbus-daemon, the bus launcher).
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from private_desktop import LAUNCHER_PATHS, WAIT_SECONDS, PrivateDesktop, missing_tools, poll  # noqa: E402,F401

# The screens to walk are the app's demo screen list (`vantor-setup
# --list-screens`, which the screenshot tool and the screen benchmark take
# too) and the home screen. Each has a line here, by its name: (title,
# presses from the home screen, texts the screen shows that must be exposed[,
# choices]); the walk fails for a listed screen without one. The title is the
# heading that must take the focus when the screen opens ("" for the home
# screen, which has no title bar). A press name ending in "*" matches a
# control whose name starts with the rest (rows whose names carry a current
# value); a name also matches a control named "NAME, more" (cards whose names
# add their state). `choices` maps a group's name to the one choice that must
# be checked when the screen opens.
HOME = "home"
CONNECT_TRACER_A = ["Vantor Connect", "Configure Tracers", "Tracer A, Mode: Proportional, Location: Head"]
CONNECT_NEW_ACTION = ["Vantor Connect", "Assign Actions", "Bluetooth Device 1*", "Add Action",
                      "Tracer A (Proportional, Head)"]
SCREENS = {
    HOME: ("", [], ["Refresh", "App Version"]),
    "display-settings": ("Settings", ["Settings"], ["High Contrast", "Text Size", "200 %", "Try Changes First",
                                                    "Switch Access"],
                         {"Text Size": "100 %"}),
    "vone-home": ("Vantor One", ["Vantor One"], ["App Version"]),
    "test-actions": ("Test Actions", ["Vantor One", "Test Actions"], ["Nothing received yet.", "Received Events"]),
    "vone-gesture": ("Configure Gesture", ["Vantor One", "Configure Gesture"], ["Duration Between Gestures"],
                     {"Gesture Behavior": "Simple"}),
    "vone-gesture-advanced": ("Advanced Settings", ["Vantor One", "Configure Gesture", "Advanced Settings"],
                              ["Sensitivity Range", "Motion Type", "Reset Gesture Settings"],
                              {"Motion Type": "Rotational"}),
    "vone-action-summary": ("Assign Actions", ["Vantor One", "Assign Actions"],
                            ["Link gestures to specific actions to control your target devices."]),
    "vone-bt-action": ("Bluetooth Device 1", ["Vantor One", "Assign Actions", "Bluetooth Device 1*"],
                       ["Assign an action to a gesture."]),
    "vone-bt-advanced": ("Advanced Settings", ["Vantor One", "Assign Actions", "Bluetooth Device 1*",
                                               "Advanced Settings"],
                         ["Single Click", "Keystroke", "Adjust action durations."]),
    "vone-gesture-select": ("Single Gesture", ["Vantor One", "Assign Actions", "Bluetooth Device 1*",
                                               "Single Gesture*"],
                            ["No Action", "Mouse", "Left Click"]),
    "vone-all-actions": ("All Actions", ["Vantor One", "Assign Actions", "Bluetooth Device 1*", "Single Gesture*",
                                         "All Actions"],
                         ["No Action", "Left Click", "Letters, collapsed"]),
    "vone-jack-action": ("Jack", ["Vantor One", "Assign Actions", "Jack*"], ["Assign a switch action to a gesture."]),
    "vone-jack-action-select": ("Single Gesture", ["Vantor One", "Assign Actions", "Jack*", "Single Gesture*"],
                                ["Short Press", "Long Press"]),
    "vone-jack-advanced": ("Advanced Settings", ["Vantor One", "Assign Actions", "Jack*", "Advanced Settings"],
                           ["Short Press", "Reset Jack Settings"]),
    "vone-device-info": ("Device Information", ["Vantor One", "Device Info"], ["Device Name", "Serial Number"]),
    "vone-backups": ("Backups", ["Vantor One", "Device Info", "Restore Backup…"], []),
    "vone-history": ("Change History", ["Vantor One", "Device Info", "Change History"], []),
    "vone-history-entry": ("Change", ["Vantor One", "Device Info", "Change History", "Tue 15 Dec*"],
                           ["Undo This Change", "Go Back to This Point"]),
    "vconnect-home": ("Vantor Connect", ["Vantor Connect"], ["App Version"]),
    "vconnect-tracer-summary": ("Configure Tracers", ["Vantor Connect", "Configure Tracers"],
                                ["Configure each tracer used for input control."]),
    "vconnect-tracer-detail": ("Tracer A", CONNECT_TRACER_A,
                               ["Select where the tracer is located on the body.", "Proportional Control"]),
    "vconnect-tracer-rom": ("Range of Motion", CONNECT_TRACER_A + [
        "Range of Motion, up 20 degrees, left 20 degrees, down 20 degrees, right 20 degrees"],
        ["Set maximum angles for comfortable proportional body movement.", "Tilt Up", "20 degrees"]),
    "vconnect-tracer-advanced": ("Advanced Settings", CONNECT_TRACER_A + ["Advanced Settings"],
                                 ["Proportional Control", "Tilt Left Deadzone", "50 %"]),
    "vconnect-action-summary": ("Actions", ["Vantor Connect", "Assign Actions"],
                                ["Link gestures to specific actions to control your target devices."]),
    "vconnect-action-list": ("General Actions", ["Vantor Connect", "Assign Actions", "General, 2 Actions"],
                             ["Add Action"]),
    # Reached once an action has become inactive: see INACTIVE_ACTION.
    "vconnect-action-inactive": ("Switch 2", ["Vantor Connect", "Assign Actions", "Bluetooth Device 1*",
                                              "2 Inactive Actions*", "Switch 2*"],
                                 ["Delete Action"]),
    "vconnect-action-advanced": ("Advanced Settings", ["Vantor Connect", "Assign Actions", "Bluetooth Device 1*",
                                                       "Advanced Settings"],
                                 ["Single Click", "Double Click", "Keystroke"]),
    "vconnect-tracer-selection": ("Select Tracer", ["Vantor Connect", "Assign Actions", "General, 2 Actions",
                                                    "Add Action"], []),
    "vconnect-action-selection": ("Select Action", CONNECT_NEW_ACTION, ["Mouse Left Click", "Switch 3"]),
    "vconnect-action-detail": ("Switch 3", CONNECT_NEW_ACTION + ["Switch 3"], ["Keyboard Action", "Mapping"]),
    "vconnect-system-action-detail": ("Sleep", ["Vantor Connect", "Assign Actions", "General, 2 Actions",
                                                "Add Action", "Tracer A (Proportional, Head)", "Sleep"],
                                      ["Select what tracer movement type will trigger this action."]),
    "vconnect-keyboard-picker": ("Keyboard Action", CONNECT_NEW_ACTION + ["Switch 3", "Keyboard Action*"],
                                 ["Letters, expanded", "Numbers, collapsed", "Function, collapsed"]),
    "vconnect-device-info": ("Device Information", ["Vantor Connect", "Device Info"],
                             ["User Feedback", "Tracer Indicators"]),
    "vconnect-backups": ("Backups", ["Vantor Connect", "Device Info", "Restore Backup…"], []),
    "vconnect-history": ("Change History", ["Vantor Connect", "Device Info", "Change History"], []),
}
# Screens the demo devices show only after a change: the walk makes it
# through the accessibility actions before the screen, and undoes it after.
# Tracer B without gestures leaves its switch actions inactive.
INACTIVE_ACTION = "vconnect-action-inactive"


def app_reached_the_bus(walker):
    """False when the app exits before it shows on the accessibility bus."""
    session = walker.session
    try:
        poll("the application on the accessibility bus",
             lambda: walker.app() or session.app.poll() is not None, timeout=60)
    except TimeoutError:
        return True  # still running: the caller's wait reports it
    return session.app.poll() is None


def listed_screens(app_path):
    """The app's demo screen list: (name, device, location) per screen."""
    out = subprocess.run([app_path, "--list-screens"], capture_output=True, text=True, timeout=60, check=True)
    return [tuple(line.split("\t")) for line in out.stdout.splitlines() if line.strip()]


MIN_TARGET = 44


def log(*parts):
    print("[a11y-walk]", *parts, flush=True)


class Session(PrivateDesktop):
    """The private X server, session bus, accessibility bus and the app."""

    def __init__(self, app_path, app_options=()):
        super().__init__("vantor-a11y-")
        self.app_path = app_path
        self.app_options = list(app_options)

    def start(self):
        self.start_x()
        log("X display", self.env["DISPLAY"])
        self.start_buses()
        self._start_app()

    def _start_app(self):
        # Saves are walked without the keep-or-revert question (it has tests of its own).
        self.app = self.spawn([self.app_path, "--simulator", "--trial-seconds", "0"] + self.app_options,
                              env=self.app_env(), stdout=subprocess.DEVNULL,
                              stderr=open(os.path.join(self.tmp, "app.log"), "w"))
        log("app pid", self.app.pid)

    def restart_display_and_app(self):
        self.start_x()
        self._start_app()

    def app_log(self):
        try:
            with open(os.path.join(self.tmp, "app.log")) as f:
                return f.read()[-4000:]
        except OSError:
            return ""


class Flows:
    """The keyboard flows of a screen-reader user (mixed into Walker)."""

    def find_any(self, name, roles):
        """Shown, or scrolled out of view on the top screen (large text)."""
        return self.find(name, roles) or self.find_scrolled_away(name, roles)

    def focused_control(self):
        node = self.focused()
        if node is not None and node.getRole() in self.interactive and node.name.strip():
            return node
        return None

    def flow_save(self):
        """Configure Gesture: choose Multi-Switch, save; the focus stays on a named control."""
        problems = []
        label = "save flow"
        self.open("Configure Gesture", ["Vantor One", "Configure Gesture"])
        choice = poll("the choice Multi-Switch", lambda: self.find_any("Multi-Switch", {self.at.ROLE_RADIO_BUTTON}))
        self.activate(choice)
        poll("Multi-Switch to be checked", lambda: choice.getState().contains(self.at.STATE_CHECKED))
        self.press("Save Changes")
        saved = poll("the announcement of the save",
                     lambda: self.find("Settings saved successfully", {self.at.ROLE_NOTIFICATION}), interval=0.05)
        if saved is None:
            problems.append("%s: the save was not announced" % label)
        poll("the save button to go", lambda: self.find("Save Changes", self.interactive) is None)
        control = poll("a named control to hold the focus after the save", self.focused_control)
        if control.name != "Multi-Switch":
            problems.append("%s: after the save the focus is on %r, not on the choice edited" % (label, control.name))
        # Back to how it was, for the walks that follow.
        self.activate(poll("the choice Simple", lambda: self.find_any("Simple", {self.at.ROLE_RADIO_BUTTON})))
        self.press("Save Changes")
        poll("the second save", lambda: self.find("Save Changes", self.interactive) is None)
        return problems

    def flow_unsaved_dialog(self):
        """Configure Gesture: an edit, Back; the dialog speaks once; Save and Continue leaves the focus on a control."""
        problems = []
        label = "unsaved-changes flow"
        self.open("Configure Gesture", ["Vantor One", "Configure Gesture"])
        self.activate(poll("the choice Multi-Switch", lambda: self.find_any("Multi-Switch", {self.at.ROLE_RADIO_BUTTON})))
        poll("the save button", lambda: self.find("Save Changes", self.interactive))
        self.press("Back")
        dialog = poll("the unsaved-changes dialog", lambda: self.find("Unsaved Changes", {self.at.ROLE_DIALOG}))
        dialogs = [n for n in self.shown() if n.getRole() in (self.at.ROLE_DIALOG, self.at.ROLE_ALERT)]
        if len(dialogs) != 1:
            problems.append("%s: %d dialogs are exposed: %r" % (label, len(dialogs), [d.name for d in dialogs]))
        message = "You have unsaved changes. Are you sure you want to go back?"
        texts = [n for n in self.shown() if n.getRole() in self.texts and message in n.name]
        if len(texts) != 1:
            problems.append("%s: the message is exposed %d times" % (label, len(texts)))
        if dialog.description not in ("", message):
            problems.append("%s: the dialog's description is %r" % (label, dialog.description))
        first = poll("the focus on the dialog's first action", self.focused_control)
        if first.name != "Save and Continue":
            problems.append("%s: the dialog opened with the focus on %r" % (label, first.name))
        self.press("Save and Continue")
        poll("the screen below", lambda: self.find("Unsaved Changes", {self.at.ROLE_DIALOG}) is None
             and self.find("Configure Gesture", {self.at.ROLE_HEADING}) is None)
        control = poll("a named control to hold the focus after the dialog", self.focused_control)
        if control.name != "Configure Gesture":
            problems.append("%s: back on the Vantor One, the focus is on %r, not on what opened the screen" % (
                label, control.name))
        # Back to how it was.
        self.open("Configure Gesture", ["Vantor One", "Configure Gesture"])
        self.activate(poll("the choice Simple", lambda: self.find_any("Simple", {self.at.ROLE_RADIO_BUTTON})))
        self.press("Save Changes")
        poll("the save", lambda: self.find("Save Changes", self.interactive) is None)
        return problems


    def checked(self, node):
        return node.getState().contains(self.at.STATE_CHECKED)

    def act(self, node, action):
        """Runs the object's accessible action of that name (as switch access
        and voice control programs do); False when it has none."""
        actions = node.queryAction()
        names = [actions.getName(i).lower() for i in range(actions.nActions)]
        if action not in names:
            return False
        actions.doAction(names.index(action))
        return True

    def save_button(self):
        return self.find("Save Changes", self.interactive)

    def save(self):
        self.press("Save Changes")
        poll("the save", lambda: self.save_button() is None)

    def set_tracer_gesture(self, tracer, on):
        """A tracer's Enable Gesture through its Toggle action, saved."""
        self.open(tracer.rstrip("*"), ["Vantor Connect", "Configure Tracers", tracer])
        switch = poll("the Enable Gesture switch", lambda: self.find_any("Enable Gesture", {self.at.ROLE_CHECK_BOX}))
        if self.checked(switch) == on:
            return
        if not self.act(switch, "toggle"):
            raise RuntimeError("Enable Gesture has no toggle action")
        poll("Enable Gesture to follow its toggle", lambda: self.checked(switch) == on)
        self.save()

    def flow_switch_toggle(self):
        """Tracer A: the Toggle action of Enable Gesture flips it, the gesture settings appear, the draft follows."""
        problems = []
        label = "switch toggle flow"
        self.open("Tracer A", CONNECT_TRACER_A)
        switch = poll("the Enable Gesture switch", lambda: self.find_any("Enable Gesture", {self.at.ROLE_CHECK_BOX}))
        was = self.checked(switch)
        if not self.act(switch, "toggle"):
            return ["%s: the switch has no toggle action" % label]
        try:
            poll("the draft to follow the toggle", self.save_button, timeout=5)
        except TimeoutError:
            problems.append("%s: toggling Enable Gesture changed nothing to save" % label)
        if self.checked(switch) == was:
            problems.append("%s: Enable Gesture did not flip" % label)
        gesture_settings = lambda: self.find_any("Gesture Behavior", {self.at.ROLE_HEADING})  # noqa: E731
        if not was:
            try:
                poll("the gesture settings to appear", gesture_settings, timeout=5)
            except TimeoutError:
                problems.append("%s: Enable Gesture on, the gesture settings did not appear" % label)
        self.act(switch, "toggle")
        poll("the draft back as it was", lambda: self.save_button() is None)
        if not was:
            # The section leaves the tree a moment after the draft changes.
            try:
                poll("the gesture settings to go",
                     lambda: self.find("Gesture Behavior", {self.at.ROLE_HEADING}) is None, timeout=5)
            except TimeoutError:
                problems.append("%s: Enable Gesture off again, the gesture settings still show" % label)
        return problems

    def flow_choice(self):
        """Configure Gesture: a choice through its Toggle action, another through Press; state and draft follow."""
        problems = []
        label = "choice flow"
        self.open("Configure Gesture", ["Vantor One", "Configure Gesture"])
        simple = poll("the choice Simple", lambda: self.find_any("Simple", {self.at.ROLE_RADIO_BUTTON}))
        multi = poll("the choice Multi-Switch", lambda: self.find_any("Multi-Switch", {self.at.ROLE_RADIO_BUTTON}))
        if not self.act(multi, "toggle"):
            return ["%s: the choice has no toggle action" % label]
        try:
            poll("Multi-Switch to be checked alone", lambda: self.checked(multi) and not self.checked(simple), timeout=5)
            poll("the draft to follow the choice", self.save_button, timeout=5)
        except TimeoutError as error:
            problems.append("%s: choosing Multi-Switch by its toggle action: %s" % (label, error))
        if not self.act(simple, "press"):
            problems.append("%s: the choice has no press action" % label)
            self.activate(simple)
        try:
            poll("Simple to be checked again", lambda: self.checked(simple) and not self.checked(multi), timeout=5)
            poll("the draft back as it was", lambda: self.save_button() is None, timeout=5)
        except TimeoutError as error:
            problems.append("%s: choosing Simple by its press action: %s" % (label, error))
        return problems

    def flow_slider(self):
        """Configure Gesture: the slider's Increase and Decrease actions move it a step; the draft saves the value."""
        problems = []
        label = "slider flow"
        name = "Duration Between Gestures"
        self.open("Configure Gesture", ["Vantor One", "Configure Gesture"])
        slider = poll("the slider", lambda: self.find_any(name, {self.at.ROLE_SLIDER}))
        value = slider.queryValue()
        start, step = value.currentValue, value.minimumIncrement or 1
        if not self.act(slider, "increase"):
            return ["%s: the slider has no increase action" % label]
        try:
            poll("a step up", lambda: abs(slider.queryValue().currentValue - (start + step)) < 1e-6, timeout=5)
            poll("the new value in the description", lambda: slider.description.startswith("%g " % (start + step)),
                 timeout=5)
            poll("the draft to follow the slider", self.save_button, timeout=5)
        except TimeoutError as error:
            problems.append("%s: after Increase: %s" % (label, error))
        self.act(slider, "decrease")
        try:
            poll("a step down", lambda: abs(slider.queryValue().currentValue - start) < 1e-6, timeout=5)
            poll("the draft back as it was", lambda: self.save_button() is None, timeout=5)
        except TimeoutError as error:
            problems.append("%s: after Decrease: %s" % (label, error))
        # Raised and saved, the screen shows the saved value when it opens again.
        self.act(slider, "increase")
        poll("the save button", self.save_button)
        self.save()
        self.open("Configure Gesture", ["Vantor One", "Configure Gesture"])
        slider = poll("the slider", lambda: self.find_any(name, {self.at.ROLE_SLIDER}))
        if abs(slider.queryValue().currentValue - (start + step)) > 1e-6:
            problems.append("%s: saved %g, the screen shows %g when opened again" % (
                label, start + step, slider.queryValue().currentValue))
        self.act(slider, "decrease")
        poll("the save button", self.save_button)
        self.save()
        return problems

    def flow_menu(self):
        """Tracer A: a row's Press opens its menu; an entry's Press chooses it, the row and the draft follow."""
        problems = []
        label = "menu flow"
        self.open("Tracer A", CONNECT_TRACER_A)
        entries = {self.at.ROLE_MENU_ITEM, self.at.ROLE_RADIO_MENU_ITEM, self.at.ROLE_CHECK_MENU_ITEM}
        for choice, changed in (("Cheek", True), ("Head", False)):
            row = poll("the Tracer Location row", lambda: self.find_any("Tracer Location*", self.interactive))
            self.activate(row)
            entry = poll("the menu entry %r" % choice, lambda: self.find(choice, entries))
            if not self.act(entry, "press"):
                return problems + ["%s: the menu entry %r has no press action" % (label, entry.name)]
            try:
                poll("the menu to close", lambda: self.find(choice, entries) is None, timeout=5)
                poll("the row to show %r" % choice,
                     lambda: self.find_any("Tracer Location, %s" % choice, self.interactive), timeout=5)
                poll("the draft to follow", lambda: (self.save_button() is not None) == changed, timeout=5)
            except TimeoutError as error:
                problems.append("%s: choosing %r: %s" % (label, choice, error))
                break
        return problems


class Walker(Flows):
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
        panes = self.screens()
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

    def screens(self):
        """The screens shown (the top one last): named plain containers."""
        return [node for node in self.shown() if node.getRole() == self.at.ROLE_FILLER and node.name]

    def find_scrolled_away(self, name, roles):
        for node in self.top_screen():
            if self._matches(node.name, name) and node.getRole() in roles:
                return node
        return None

    @staticmethod
    def _matches(node_name, name):
        if name.endswith("*"):
            return node_name.startswith(name[:-1])
        return node_name == name or node_name.startswith(name + ", ")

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
        self.activate(node)

    def activate(self, node):
        """As a keyboard user does: the focus onto the control, then its press
        (or toggle) action."""
        try:
            node.queryComponent().grabFocus()
        except Exception:
            pass
        action = node.queryAction()
        names = [action.getName(i).lower() for i in range(action.nActions)]
        index = next((names.index(n) for n in ("press", "toggle") if n in names), 0)
        action.doAction(index)

    def at_home(self):
        return self.find("Refresh", self.interactive) is not None and self.find("Back", self.interactive) is None

    def go_home(self):
        for _ in range(10):
            if self.at_home():
                return
            # The action test pad has no Back: it closes on "Stop Testing". A
            # flow cut short may leave the unsaved-changes question open.
            back = (self.find("Discard Changes", self.interactive) or self.find("Back", self.interactive)
                    or self.find("Stop Testing", self.interactive))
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

    def check(self, label, texts, choices=None):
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
        return problems + self.check_speech(label, choices or {})

    def _ancestors(self, node):
        found = []
        parent = node.parent
        while parent is not None and len(found) < 60:
            found.append(parent)
            parent = parent.parent
        return found

    def group_of(self, node, screen):
        """The named group a choice belongs to (not the screen itself)."""
        for ancestor in self._ancestors(node):
            if ancestor == screen:
                return None
            if ancestor.getRole() in (self.at.ROLE_PANEL, self.at.ROLE_GROUPING, self.at.ROLE_FILLER) \
                    and ancestor.name.strip():
                return ancestor
        return None

    def check_speech(self, label, choices):
        """What a screen reader needs to speak the screen well."""
        problems = []
        panes = self.screens()
        screen = panes[-1] if panes else None
        nodes = self.top_screen() if screen is not None else self.shown()
        checked = self.at.STATE_CHECKED
        groups = {}
        descriptions = []
        for node in nodes:
            role = node.getRole()
            if node.description.strip():
                descriptions.append(" ".join(node.description.lower().split()))
            if role == self.at.ROLE_RADIO_BUTTON:
                group = self.group_of(node, screen)
                if group is None:
                    problems.append("%s: the choice %r is in no named group" % (label, node.name))
                    continue
                groups.setdefault(group.name, []).append(node)
            elif role == self.at.ROLE_SLIDER:
                value = node.queryValue()
                if not value.maximumValue > value.minimumValue:
                    problems.append("%s: the slider %r has the range %g..%g" % (
                        label, node.name, value.minimumValue, value.maximumValue))
                if not any(c.isdigit() for c in node.description):
                    problems.append("%s: the slider %r does not describe its value (%r)" % (
                        label, node.name, node.description))
        for node in nodes:
            # A choice that cannot be chosen says so (Qt 6.4 reports every
            # Quick item as enabled and every radio button as focusable).
            if "Coming Soon" in node.name and node.getRole() in self.interactive \
                    and not node.name.endswith(", unavailable"):
                problems.append("%s: %r is exposed as available" % (label, node.name))
        for name, members in groups.items():
            on = [m.name for m in members if m.getState().contains(checked)]
            if len(on) > 1:
                problems.append("%s: the group %r has %d choices checked: %s" % (label, name, len(on), on))
        for name, expected in choices.items():
            on = [m.name for m in groups.get(name, []) if m.getState().contains(checked)]
            if on != [expected]:
                problems.append("%s: in the group %r %r should be the one checked, not %r" % (label, name, expected, on))
        # An explanation is read with what it explains: a text of a sentence
        # or more is some object's description (its control's, the title's).
        for node in nodes:
            if node.getRole() not in (self.at.ROLE_STATIC, self.at.ROLE_LABEL):
                continue
            text = " ".join(node.name.split())
            if len(text.split()) < 8 or any(self._is_interactive_named(text, n) for n in nodes):
                continue
            # A dialog's (or progress layer's) texts are read with it.
            if any(a.getRole() in (self.at.ROLE_DIALOG, self.at.ROLE_ALERT) for a in self._ancestors(node)):
                continue
            if not any(text.lower() in d or d in text.lower() for d in descriptions if len(d) > 20):
                problems.append("%s: the explanation %r describes no control" % (label, text[:60]))
        return problems

    def _is_interactive_named(self, text, node):
        return node.getRole() in self.interactive and text in node.name


def retried(what, step):
    """Runs step once more when an object vanished while it was read (a
    short-lived announcement, on a loaded machine)."""
    for attempt in (1, 2):
        try:
            return step()
        except TimeoutError:
            raise
        except Exception as error:
            if attempt == 2 or "No such object path" not in repr(error):
                raise
            log("retry", what, repr(error))


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    missing = missing_tools(("Xvfb", "dbus-daemon", "dbus-send"))
    if missing:
        log("skipped: %s missing" % ", ".join(missing))
        return 77

    app_path = os.path.abspath(sys.argv[1])
    problems = []
    listed = [name for name, _device, _location in listed_screens(app_path)]
    for name in listed:
        if name not in SCREENS:
            problems.append("the screen %r of the app's screen list has no line in SCREENS" % name)
    for name in SCREENS:
        if name != HOME and name not in listed:
            problems.append("SCREENS names %r, which the app's screen list does not hold" % name)
    walked = [HOME] + [name for name in listed if name in SCREENS]

    if sys.argv[2:]:
        log("app options", " ".join(sys.argv[2:]))
    session = Session(app_path, sys.argv[2:])
    try:
        session.start()
        walker = Walker(session)
        if not app_reached_the_bus(walker):
            # A fresh X server can lose its socket to one shutting down at the
            # same moment; the app then exits at once. Once more on a new one.
            log("the app exited before it reached the bus:", session.app_log().strip())
            session.restart_display_and_app()
        poll("the application on the accessibility bus", walker.app, timeout=60)
        # The simulated devices are listed on the first refresh.
        poll("the simulated devices", lambda: walker.find("Vantor One", walker.interactive))
        options = sys.argv[2:]
        scale = options[options.index("--text-scale") + 1] if "--text-scale" in options[:-1] else "100"
        for name in walked:
            title, presses, texts, *choices = SCREENS[name]
            label = " > ".join(["Home"] + presses)
            if choices and "Text Size" in choices[0]:
                # The text size the walk's app runs with is the one chosen.
                choices = [dict(choices[0], **{"Text Size": "%s %%" % scale})]
            log("screen", name, "-", label)
            try:
                if name == INACTIVE_ACTION:
                    retried(name, lambda: walker.set_tracer_gesture("Tracer B*", False))

                def walk_screen():
                    walker.open(title, presses)
                    return walker.check(label, texts, choices[0] if choices else None)

                problems += retried(name, walk_screen)
            except TimeoutError as error:
                problems.append("%s: %s" % (label, error))
            finally:
                if name == INACTIVE_ACTION:
                    retried(name, lambda: walker.set_tracer_gesture("Tracer B*", True))
        for flow in (walker.flow_save, walker.flow_unsaved_dialog, walker.flow_switch_toggle, walker.flow_choice,
                     walker.flow_slider, walker.flow_menu):
            log("flow", flow.__doc__.strip().splitlines()[0])
            try:
                problems += retried(flow.__name__, flow)
            except TimeoutError as error:
                problems.append("%s: %s" % (flow.__name__, error))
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
    log("all %d screens pass" % len(walked))
    return 0


if __name__ == "__main__":
    sys.exit(main())
