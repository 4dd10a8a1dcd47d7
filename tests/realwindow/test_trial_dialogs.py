#!/usr/bin/python3
"""The keep-or-revert dialog of a tried setting in a real window, at 200 %
text in the default window: drawn on its card, inside the window, kept by a
real mouse click; and after "Save and Continue" in the unsaved-changes
dialog, the keep dialog holds the focus and a key press answers it.

Usage: test_trial_dialogs.py PATH/TO/vantor-setup"""

import sys
import time

import realwindow

OPTIONS = ["--text-scale", "200", "--trial-seconds", "20"]
BRIGHT = 235  # the card (#F9F9FB); the scrim darkens whatever lies below to at most ~166


def choose_on_configure_gesture(session, choice):
    walker = session.a11y
    walker.open("Configure Gesture", ["Vantor One", "Configure Gesture"])
    node = session.wait("the choice %s" % choice, lambda: walker.find_any(choice, {walker.at.ROLE_RADIO_BUTTON}))
    walker.activate(node)
    session.wait("%s to be checked" % choice, lambda: walker.checked(node))
    return node


def keep_dialog(session):
    walker = session.a11y
    keep = session.wait_for("Keep Settings", walker.interactive)
    revert = session.wait_for("Revert Now", walker.interactive)
    return keep, revert


def assert_on_card_in_window(session, keep, revert):
    """Both actions inside the window, and the card drawn behind the dialog."""
    _x, _y, width, height = session.geometry()
    for node in (keep, revert):
        x, y, w, h = session.extents(node)
        if x < 0 or y < 0 or x + w > width or y + h > height:
            raise AssertionError("%r lies outside the %dx%d window at %r" % (node.name, width, height, (x, y, w, h)))
    time.sleep(0.2)  # the frame after the dialog's layout settles
    image = session.screenshot()
    x, y, w, _h = session.extents(keep)
    row = y - 8  # the space above the hairline over the actions
    bright = sum(1 for px in range(x + 6, x + w - 6) if min(image.pixel(px, row)) >= BRIGHT)
    if bright < 0.9 * (w - 12):
        raise AssertionError("no card behind the dialog: %d of %d pixels above its actions are the card's" % (
            bright, w - 12))


def save_back_to_simple(session):
    walker = session.a11y
    choose_on_configure_gesture(session, "Simple")
    walker.press("Save Changes")
    keep, _revert = keep_dialog(session)
    walker.activate(keep)
    session.wait_gone("Keep Settings", walker.interactive)


def test_keep_dialog_on_its_card_in_the_window_kept_by_mouse(session):
    walker = session.a11y
    multi = choose_on_configure_gesture(session, "Multi-Switch")
    walker.press("Save Changes")
    keep, revert = keep_dialog(session)
    assert_on_card_in_window(session, keep, revert)
    session.click_node(keep)
    session.wait_gone("Keep Settings", walker.interactive, timeout=10)
    session.wait_gone("Keep These Settings?", timeout=10)
    if not walker.checked(multi) or walker.find("Save Changes", walker.interactive) is not None:
        raise AssertionError("after Keep Settings the screen does not show Multi-Switch as saved")
    save_back_to_simple(session)


def test_save_and_continue_leaves_the_keep_dialog_focused(session):
    walker = session.a11y
    choose_on_configure_gesture(session, "Multi-Switch")
    walker.press("Back")
    session.wait_for("Unsaved Changes", {walker.at.ROLE_DIALOG})
    session.wait("the focus on Save and Continue", lambda: session.focused_name() == "Save and Continue")
    session.focus_window()
    session.key("space")
    keep, revert = keep_dialog(session)
    session.wait_gone("Unsaved Changes", {walker.at.ROLE_DIALOG})
    session.wait("the focus on Keep Settings", lambda: session.focused_name() == "Keep Settings", timeout=5)
    assert_on_card_in_window(session, keep, revert)
    session.key("space")  # a key press reaches the focused action
    session.wait_gone("Keep Settings", walker.interactive, timeout=10)
    save_back_to_simple(session)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(realwindow.run([test_keep_dialog_on_its_card_in_the_window_kept_by_mouse,
                             test_save_and_continue_leaves_the_keep_dialog_focused],
                            lambda: realwindow.Session(sys.argv[1], OPTIONS)))
