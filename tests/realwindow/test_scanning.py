#!/usr/bin/python3
"""Automatic and step scanning with one key (and Tab) in a real window, real
time: scanning starts by itself, the One, its gesture screen, the slider's
adjust mode, Save, and "Keep Settings" reached by the scan in the dialog that
follows (a press just after it opens acts neither behind it nor in it).

Usage: test_scanning.py PATH/TO/vantor-setup"""

import sys
import time

import realwindow
from scanning import LOG_RULES, Scan

INTERVAL = 700


def test_automatic_scanning_starts_by_itself(session):
    scan = Scan(session)
    # No press: the highlight appears on the first item and moves on.
    scan.wait_highlight(r"^(item|group) ")
    first = scan.highlight_count()
    session.wait("the scan to move by itself", lambda: scan.highlight_count() > first, timeout=10)


def test_test_pad_lists_the_switch_and_stops_on_one_press(session):
    scan = Scan(session)
    scan.wait_highlight(r"^(item|group) ")
    session.a11y.open(None, ["Vantor One", "Test Actions"])
    session.wait_for("Stop Testing", session.a11y.interactive)
    opened = len(scan.lines())
    # Between its visits to "Stop Testing" the highlight rests where a press is only listed.
    scan.reach("Try your switch here")
    session.wait_for("Space (select switch)*", {session.a11y.at.ROLE_LIST_ITEM})
    # More than the loops that pause other screens: the scan goes on here.
    loops = 3
    session.wait("%d loops over the pad" % loops, lambda: sum(
        1 for kind, rest in scan.lines()[-2 * loops - 1:] if kind == "highlight" and "Stop Testing" in rest) > loops,
        timeout=2 * loops * INTERVAL / 1000 + 10)
    if any("paused" in rest for _, rest in scan.lines()[opened:]):
        raise AssertionError("the scan paused on the test pad")
    before = scan.presses
    scan.reach("Stop Testing")
    session.wait_gone("Stop Testing", session.a11y.interactive)
    if scan.presses - before != 1:
        raise AssertionError("stopping the pad took %d presses" % (scan.presses - before))


def save_gesture_duration_and_keep(session, scan, step):
    scan.reach("Vantor One", step=step)
    session.wait_for("Configure Gesture", session.a11y.interactive)
    scan.reach("Configure Gesture", step=step)
    # The slider's adjust mode: one step up, then Done.
    scan.reach("Duration Between Gestures", step=step)
    scan.wait_highlight(r"^adjust Increase")
    scan.press()
    if step:
        session.key("Tab")
        session.key("Tab")
    scan.wait_highlight(r"^adjust Done")
    scan.press()
    scan.reach("Save Changes", step=step)
    # The trial of the new setting: a press at once is meant for the screen
    # and is taken by nothing; the scan starts on "Keep Settings".
    session.wait_for("Keep Settings", session.a11y.interactive)
    before = scan.presses
    scan.press()
    time.sleep(0.3)
    if session.a11y.find("Keep Settings", session.a11y.interactive) is None:
        raise AssertionError("a press just after the dialog opened answered it")
    if session.a11y.find("Configure Gesture", session.a11y.interactive) is not None:
        raise AssertionError("a press just after the dialog opened acted behind it")
    scan.wait_highlight(r'^item "Keep Settings"')
    scan.presses = before
    scan.reach("Keep Settings", step=step)
    session.wait_gone("Keep Settings", session.a11y.interactive)
    return scan.presses


def test_automatic_scanning_saves_and_keeps_a_gesture_setting(session):
    save_gesture_duration_and_keep(session, Scan(session), step=False)


def test_step_scanning_saves_and_keeps_a_gesture_setting(session):
    session.options = ["--scan", "step"]
    session.restart_app()
    save_gesture_duration_and_keep(session, Scan(session), step=True)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(realwindow.run([test_automatic_scanning_starts_by_itself,
                             test_automatic_scanning_saves_and_keeps_a_gesture_setting,
                             test_test_pad_lists_the_switch_and_stops_on_one_press,
                             test_step_scanning_saves_and_keeps_a_gesture_setting],
                            lambda: realwindow.Session(sys.argv[1], ["--scan", "auto", "--scan-interval", str(INTERVAL)],
                                                       log_rules=LOG_RULES, name="scanning")))
