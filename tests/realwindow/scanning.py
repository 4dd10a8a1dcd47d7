"""Driving the app with one switch in a real window: the scanner's diagnostic
lines ("vantor.scanning.highlight") say where the highlight is, the switch is
a real key press through XTest."""

import re
import time

import realwindow

LOG_RULES = "vantor.scanning.highlight.debug=true"
LINE = re.compile(r"^vantor\.scanning\.highlight: (highlight|activate) (.*?)\s*$", re.M)


class Scan:
    def __init__(self, session, select="space", move="Tab"):
        self.session = session
        self.select = select
        self.move = move
        self.presses = 0

    def lines(self):
        return LINE.findall(self.session.log_text())

    def highlight(self):
        """The last highlight line: 'item "Name"', 'group "A|B"', 'leave', 'adjust Done' (and ' paused'),
        then where it is drawn (' at X Y W H in WIDTH HEIGHT')."""
        shown = [rest for kind, rest in self.lines() if kind == "highlight"]
        return shown[-1] if shown else None

    def highlight_count(self):
        return sum(1 for kind, _ in self.lines() if kind == "highlight")

    def press(self, key=None):
        self.presses += 1
        self.session.key(key or self.select)

    @staticmethod
    def what(highlight):
        """The highlight line without where it is drawn."""
        return re.sub(r" at -?\d+ -?\d+ \d+ \d+ in \d+ \d+$", "", highlight or "")

    @staticmethod
    def rect(highlight):
        """Where the highlight is drawn and the window's size: (x, y, w, h, width, height), or None."""
        match = re.search(r" at (-?\d+) (-?\d+) (\d+) (\d+) in (\d+) (\d+)$", highlight or "")
        return tuple(int(v) for v in match.groups()) if match else None

    @staticmethod
    def names(highlight):
        match = re.match(r'(item|group) "(.*)"', highlight or "")
        return (match.group(1), match.group(2).split("|")) if match else (None, [])

    def reach(self, name, step=False, timeout=60, activate=True):
        """Waits (or, step scanning, moves) until the highlight is on the
        control of that name, entering the groups that hold it; presses it."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.session.check_alive()
            shown = self.highlight()
            kind, names = self.names(shown)
            if shown and "paused" in shown:
                self.press_and_settle()
                continue
            if kind == "item" and names[0].startswith(name):
                if not activate:
                    return
                before = len(self.lines())
                self.press()
                try:
                    # A press in the first moments of a dialog is not taken: then again.
                    realwindow.wait("the press on %r" % name, lambda: any(
                        (k == "activate" and name in r) or r.startswith("adjust") for k, r in self.lines()[before:]),
                        timeout=1.5)
                    return
                except TimeoutError:
                    continue
            if kind == "group" and any(n.startswith(name) for n in names):
                self.press_and_settle()
                continue
            if step:
                self.press_and_settle(self.move)
            else:
                time.sleep(0.05)
        raise AssertionError("the highlight did not reach %r (last: %s)" % (name, self.highlight()))

    def wait_highlight(self, pattern, timeout=30):
        regex = re.compile(pattern)
        return self.session.wait("the highlight on %s" % pattern,
                                 lambda: self.highlight() is not None and regex.search(self.highlight()), timeout)

    def press_and_settle(self, key=None):
        """A press (the select switch, or that key), then the highlight's next line."""
        count = self.highlight_count()
        if key is None:
            self.press()
        else:
            self.session.key(key)
        try:
            realwindow.wait("the highlight to move", lambda: self.highlight_count() > count, timeout=1.5)
        except TimeoutError:
            pass
