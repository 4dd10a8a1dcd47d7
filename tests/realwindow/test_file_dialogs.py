#!/usr/bin/python3
"""Every file dialog of the app in a real window, completed and cancelled:
export and import of settings, the setup sheet saved as PDF, the support
report saved; and the print dialog opened and cancelled. A save is completed
under a new name typed into the dialog (the save dialog is a window of its
own); the import picks a file from the list. The app must stay up throughout
(a file dialog that cannot load once crashed it).

Usage: test_file_dialogs.py PATH/TO/vantor-setup"""

import os
import sys

import realwindow


def open_device_info(session):
    session.a11y.open("Device Information", ["Vantor One", "Device Info"])


def title_shown(walker, title):
    """The file dialog's title: a label in the Qt Quick dialog, the window's
    name in the widgets save dialog."""
    roles = {walker.at.ROLE_LABEL, walker.at.ROLE_DIALOG, walker.at.ROLE_FRAME, walker.at.ROLE_WINDOW}
    return walker.find(title, roles)


def wait_closed(session, title):
    session.wait("the file dialog %r to close" % title, lambda: title_shown(session.a11y, title) is None, timeout=10)


def file_dialog_field(session, title):
    """The file dialog of that title is open (its title and Cancel shown)."""
    walker = session.a11y
    session.wait("the file dialog %r" % title, lambda: title_shown(walker, title))
    session.wait_for("Cancel", walker.interactive)


def other_window(session):
    """A shown window of the app other than its main one (a dialog of its own)."""
    return session.wait("a window of the dialog", lambda: next(iter(
        w for w in session.xdotool("search", "--onlyvisible", "--pid", str(session.app.pid), check=False).split()
        if w != session.window), None))


def complete(session, title, name):
    """Types a new file's whole path into the save dialog and presses Enter;
    the file is written and the dialog closes."""
    path = os.path.join(session.tmp, name)
    if os.path.exists(path):
        os.remove(path)
    file_dialog_field(session, title)
    # No window manager gives the dialog's window the keyboard: give it.
    session.xdotool("windowfocus", "--sync", other_window(session))
    session.type_text(path)
    session.key("Return")
    session.wait("%s to be written" % name, lambda: os.path.exists(path) and os.path.getsize(path) > 0, timeout=10)
    wait_closed(session, title)
    session.focus_window()
    return path


def accept(session, title, name):
    """Picks the file from the list and accepts the dialog by real clicks."""
    walker = session.a11y
    file_dialog_field(session, title)
    entry = session.wait("%s in the file list" % name, lambda: walker.find(name, {walker.at.ROLE_LABEL}), timeout=10)
    session.click_node(entry)
    button = session.wait("the dialog's accept button", lambda: next(
        (n for n in walker.shown() if n.getRole() == walker.at.ROLE_PUSH_BUTTON and n.name.lower() in ("open", "save") and n.getState().contains(walker.at.STATE_SHOWING)
         and n.getState().contains(walker.at.STATE_ENABLED)), None), timeout=10)
    session.click_node(button)
    wait_closed(session, title)


def cancel(session, title):
    """Cancels the dialog by a real click on its Cancel; nothing is written."""
    walker = session.a11y
    file_dialog_field(session, title)
    before = set(os.listdir(session.tmp))
    cancel_button = session.wait_for("Cancel", walker.interactive)
    session.click_node(cancel_button)
    wait_closed(session, title)
    session.focus_window()
    # (Qt keeps the save dialog's last folder under the home's "config".)
    written = set(os.listdir(session.tmp)) - before - {"config"}
    if written:
        raise AssertionError("cancelling %r wrote %r" % (title, written))


def test_export_settings(session):
    open_device_info(session)
    session.a11y.press("Export Settings…")
    cancel(session, "Export Settings")
    session.a11y.press("Export Settings…")
    complete(session, "Export Settings", "profile.json")


def test_import_settings(session):
    open_device_info(session)
    if not os.path.exists(os.path.join(session.tmp, "profile.json")):
        session.a11y.press("Export Settings…")
        complete(session, "Export Settings", "profile.json")
    session.a11y.press("Import Settings…")
    cancel(session, "Import Settings")
    session.a11y.press("Import Settings…")
    accept(session, "Import Settings", "profile.json")
    # The screen of the changes opens (it asks before writing).
    session.wait_for("Import Settings", {session.a11y.at.ROLE_HEADING})


def test_setup_sheet_as_pdf(session):
    open_device_info(session)
    session.a11y.press("Print Setup Sheet")
    session.a11y.press("Save as PDF…")
    cancel(session, "Save Setup Sheet")
    session.a11y.press("Print Setup Sheet")
    session.a11y.press("Save as PDF…")
    path = complete(session, "Save Setup Sheet", "sheet.pdf")
    with open(path, "rb") as f:
        if f.read(5) != b"%PDF-":
            raise AssertionError("the saved sheet is no PDF")


def test_support_report(session):
    open_device_info(session)
    session.a11y.press("Save Support Report")
    session.a11y.press("Save…")
    cancel(session, "Save Support Report")
    session.a11y.press("Save Support Report")
    session.a11y.press("Save…")
    complete(session, "Save Support Report", "report.txt")


def test_print_dialog_opens_and_cancels(session):
    walker = session.a11y
    open_device_info(session)
    session.a11y.press("Print Setup Sheet")
    session.a11y.press("Print…")
    # The system's print dialog: a window of its own.
    window = session.wait("the print dialog's window", lambda: [
        w for w in session.xdotool("search", "--onlyvisible", "--pid", str(session.app.pid), check=False).split()
        if w != session.window])[0]
    session.xdotool("windowfocus", "--sync", window)
    session.key("Escape")
    session.wait("the print dialog to close", lambda: window not in session.xdotool(
        "search", "--onlyvisible", "--pid", str(session.app.pid), check=False).split())
    session.focus_window()
    session.wait_for("Print Setup Sheet", walker.interactive)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        print(__doc__)
        sys.exit(2)
    sys.exit(realwindow.run([test_export_settings, test_import_settings, test_setup_sheet_as_pdf, test_support_report,
                             test_print_dialog_opens_and_cancels],
                            lambda: realwindow.Session(sys.argv[1])))
