#!/usr/bin/python3
"""A change to switch access in a real window at 200 % text, real time: the
keep-or-revert dialog opens with the focus and the highlight on "Revert Now",
so the first press (with scanning turned off, an ordinary Space) reverts it;
a change is kept only by moving to "Keep Settings" with the new settings in
force and pressing it there.

Usage: test_scanning_trial.py PATH/TO/vantor-setup"""

import sys
import time

import realwindow
from scanning import LOG_RULES, Scan

INTERVAL = 700
GUARD_SECONDS = 0.6  # presses in the first 500 ms of a dialog are not taken


def choose_scanning(session, entry):
    walker = session.a11y
    if walker.find("Scanning", walker.interactive) is None:
        walker.open(None, ["Settings"])
    walker.press("Scanning")
    session.wait_for(entry, walker.interactive)
    walker.press(entry)
    session.wait_for("Keep Settings", walker.interactive)
    session.wait("the focus on 'Revert Now'", lambda: session.focused_name() == "Revert Now")


def test_turning_scanning_off_with_one_press_reverts(session):
    scan = Scan(session)
    scan.wait_highlight(r"^(item|group) ")
    choose_scanning(session, "Off")
    time.sleep(GUARD_SECONDS)
    session.key("space")
    session.wait_for("Previous settings restored.", None)
    # Scanning is back, and answers the notice.
    scan.reach("OK")
    session.wait_gone("Previous settings restored.", None)


def test_scanning_turned_off_is_kept_by_tab_and_space(session):
    scan = Scan(session)
    scan.wait_highlight(r"^(item|group) ")
    choose_scanning(session, "Off")
    # Scanning is off now: Tab is an ordinary key, and goes round the dialog's actions.
    session.key("Tab")
    session.wait("the focus on 'Keep Settings'", lambda: session.focused_name() == "Keep Settings", timeout=5)
    session.key("space")
    session.wait_gone("Keep Settings", session.a11y.interactive)
    if session.a11y.find("Previous settings restored.", None) is not None:
        raise AssertionError("scanning turned off was reverted")
    # Scanning on again for the next test (--scan auto holds for one run).
    session.restart_app()


def test_a_change_is_kept_by_scanning_to_keep_settings(session):
    scan = Scan(session)
    scan.wait_highlight(r"^(item|group) ")
    choose_scanning(session, "Step Scanning")
    scan.wait_highlight(r'^item "Revert Now"')
    time.sleep(GUARD_SECONDS)
    # The new settings in force: Tab moves, Space keeps.
    scan.reach("Keep Settings", step=True)
    session.wait_gone("Keep Settings", session.a11y.interactive)
    if session.a11y.find("Previous settings restored.", None) is not None:
        raise AssertionError("the change was reverted")
    # Still step scanning: nothing moves by itself.
    shown = scan.highlight_count()
    time.sleep(INTERVAL * 2 / 1000)
    if scan.highlight_count() != shown:
        raise AssertionError("the highlight moved by itself after Step Scanning was kept")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(realwindow.run([test_turning_scanning_off_with_one_press_reverts,
                             test_scanning_turned_off_is_kept_by_tab_and_space,
                             test_a_change_is_kept_by_scanning_to_keep_settings],
                            lambda: realwindow.Session(sys.argv[1], ["--scan", "auto", "--scan-interval", str(INTERVAL),
                                                                     "--text-scale", "200"],
                                                       log_rules=LOG_RULES, name="scanning-trial")))
