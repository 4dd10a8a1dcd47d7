#!/usr/bin/python3
"""Groups of the scan in a real window, real keys (step scanning: Tab moves,
Space selects): the ring stands out from the dark-blue device card, every
group is scrolled fully into view before it is highlighted (the keyboard
picker's last letters, Tracer A's first places), "Leave group" is labelled
inside the window and goes on to the group's next neighbour, and after a
section opens or a return from the picker the scan goes on at the control
used. A save dialog opens inside the window, where the scan reaches it.

Usage: test_scanning_groups.py PATH/TO/vantor-setup"""

import re
import sys

import realwindow
from scanning import LOG_RULES, Scan

import atspi_walk  # noqa: E402  (on the path realwindow gives)


def luminance(rgb):
    def channel(c):
        c = c / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def move_to(scan, pattern, most=40):
    """Tab until the highlight line matches (a regular expression)."""
    regex = re.compile(pattern)
    for _ in range(most):
        if scan.highlight() and regex.search(scan.highlight()):
            return scan.highlight()
        scan.press_and_settle("Tab")
    raise AssertionError("the highlight did not reach %s (last: %s)" % (pattern, scan.highlight()))


# The part of the letters that ends in W X Y Z (not the whole section).
LAST_LETTERS = r'^group "(?!Letters)[^"]*W\|X\|Y\|Z"'


def select(scan):
    scan.press_and_settle("space")


def assert_in_view(scan):
    """The highlighted control or group is drawn whole inside the window
    (from its top, when it is taller than the window)."""
    rect = Scan.rect(scan.highlight())
    if rect is None:
        raise AssertionError("no place for the highlight %s" % scan.highlight())
    x, y, w, h, width, height = rect
    if x < 0 or y < 0 or x + w > width or (y + h > height and h <= height):
        raise AssertionError("the highlight is not shown whole in the window: %s" % scan.highlight())


def test_ring_stands_out_on_the_dark_blue_card(session):
    scan = Scan(session)
    scan.wait_highlight(r"^(item|group) ")
    move_to(scan, r'^item "Vantor One')
    card = session.wait_for("Vantor One", session.a11y.interactive)
    x, y, w, h = session.extents(card)
    # The ring: 8 px outside the card, a white band of 3 px, a black one of 4 px.
    shot = session.wait("the ring drawn", lambda: (lambda s: s if s.pixel(x - 7, y + h // 2)[0] > 200 else None)(
        session.screenshot()), timeout=5)
    for side in ((x - 8, y + h // 2, 1, 0), (x + w // 2, y - 8, 0, 1)):
        sx, sy, dx, dy = side
        white = shot.pixel(sx + dx, sy + dy)
        black = shot.pixel(sx + 5 * dx, sy + 5 * dy)
        for beside in (shot.pixel(sx - 2 * dx, sy - 2 * dy), shot.pixel(sx + 9 * dx, sy + 9 * dy)):
            best = max(contrast(white, beside), contrast(black, beside))
            if best < 3:
                raise AssertionError("ring %s/%s against %s: %.2f:1" % (white, black, beside, best))


def test_keyboard_picker_groups_leave_and_resume(session):
    scan = Scan(session)
    session.a11y.open(None, atspi_walk.CONNECT_NEW_ACTION + ["Switch 3"])
    session.focus_window()
    # The picker opened by the scan, so the scan knows the control used.
    scan.reach("Keyboard Action", step=True, timeout=20)
    session.wait_for("Letters*", session.a11y.interactive)
    # The letters: their last part is shown whole when highlighted.
    move_to(scan, r'^group "Letters')
    select(scan)
    move_to(scan, LAST_LETTERS)
    assert_in_view(scan)
    scan.press_and_settle("Tab")
    neighbour = Scan.what(scan.highlight())
    # Moving on from "Leave group" stays in the group: round to the last letters again.
    move_to(scan, LAST_LETTERS, most=8)
    select(scan)
    move_to(scan, r"^leave")
    label = session.wait_for("Leave group", None, timeout=5)
    _x, _y, width, height = session.geometry()
    lx, ly, lw, lh = session.extents(label)
    if lx < 0 or ly < 0 or lx + lw > width or ly + lh > height:
        raise AssertionError("'Leave group' is drawn outside the window: %s" % ((lx, ly, lw, lh),))
    select(scan)
    if Scan.what(scan.highlight()) != neighbour:
        raise AssertionError("Leave group went to %s, not the group's next neighbour %s" % (scan.highlight(), neighbour))

    # Out of the letters (their own "Leave group"), on to the section toggles.
    select(scan)
    # A section opened: the scan goes on at it, not at the screen's top.
    move_to(scan, r'^item "Function, collapsed', most=8)
    before = len(scan.lines())
    select(scan)
    session.wait("the section to open", lambda: any("Function, expanded" in rest for _k, rest in scan.lines()[before:]),
                 timeout=5)
    shown = [rest for kind, rest in scan.lines()[before:] if kind == "highlight"]
    if not shown or "Function" not in shown[-1]:
        raise AssertionError("after the section opened the highlight went to %s" % shown)
    # F12 chosen: back on the action, the scan goes on at the row that opened the picker.
    move_to(scan, r"^leave", most=8)
    select(scan)
    move_to(scan, r'^group "F12', most=8)
    select(scan)
    scan.reach("F12", step=True, timeout=10)
    scan.wait_highlight(r'^item "Keyboard Action', timeout=10)


def test_tracer_a_places_in_view(session):
    scan = Scan(session)
    session.a11y.open(None, atspi_walk.CONNECT_TRACER_A)
    session.focus_window()
    for _ in range(3):
        assert_in_view(scan)
        scan.press_and_settle("Tab")


def test_save_dialog_stays_where_the_scan_reaches(session):
    """With scanning on, "Export Settings…" opens the in-window save dialog,
    not the widgets one (a window of its own, out of the scan's reach)."""
    walker = session.a11y
    walker.open(None, ["Vantor One", "Device Info"])
    session.wait_for("Export Settings…", walker.interactive)
    walker.press("Export Settings…")
    session.wait("the save dialog inside the window",
                 lambda: walker.find("Export Settings", {walker.at.ROLE_LABEL}), timeout=10)
    others = [w for w in session.xdotool("search", "--onlyvisible", "--pid", str(session.app.pid), check=False).split()
              if w != session.window]
    if others:
        raise AssertionError("the save dialog opened a window of its own: %r" % others)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(realwindow.run([test_ring_stands_out_on_the_dark_blue_card,
                             test_keyboard_picker_groups_leave_and_resume,
                             test_tracer_a_places_in_view,
                             test_save_dialog_stays_where_the_scan_reaches],
                            lambda: realwindow.Session(sys.argv[1], ["--scan", "step"], log_rules=LOG_RULES,
                                                       name="scanning-groups")))
