#!/usr/bin/python3
"""The action test pad in a real window: held Escape ends it with X key
auto-repeat on (the server sends the hold as repeated release/press pairs).

Usage: test_test_pad.py PATH/TO/vantor-setup"""

import sys
import time

import realwindow

HOLD_SECONDS = 2.6  # the pad ends on 2 s; a little over, for a loaded machine


def open_test_pad(session):
    walker = session.a11y
    walker.open("Test Actions", ["Vantor One", "Test Actions"])
    session.wait_for("Stop Testing", walker.interactive)


def test_escape_held_with_key_repeat_closes_the_pad(session):
    open_test_pad(session)
    session.focus_window()
    session.hold("Escape", HOLD_SECONDS)
    session.wait_gone("Stop Testing", session.a11y.interactive, timeout=10)
    # Back on the Vantor One screen: the repeats of the hold reached no screen below the pad.
    session.wait_for("Test Actions", session.a11y.interactive)
    if session.a11y.at_home():
        raise AssertionError("the held Escape went on past the pad to the home screen")


def test_short_escape_presses_keep_the_pad_open(session):
    open_test_pad(session)
    session.focus_window()
    for _ in range(5):
        session.hold("Escape", 0.45)  # below the repeat delay: each is a press of its own
        time.sleep(0.2)
    if session.a11y.find("Stop Testing", session.a11y.interactive) is None:
        raise AssertionError("short presses of Escape (2.25 s together) closed the pad")
    session.a11y.press("Stop Testing")
    session.wait_gone("Stop Testing", session.a11y.interactive)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(realwindow.run([test_escape_held_with_key_repeat_closes_the_pad,
                             test_short_escape_presses_keep_the_pad_open],
                            lambda: realwindow.Session(sys.argv[1])))
