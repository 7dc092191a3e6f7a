#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader finds in the main window, read through AT-SPI.

Starts the program on a private X display with its own accessibility bus:

    dbus-run-session -- scripts/with-xvfb.sh /usr/bin/python3 tests/screenreader.py <program> <databases folder>

and through AT-SPI (the interface the Orca screen reader reads) reads the clock,
the date, the chapter text and the notes file name, presses an arrow of the
record bar (whose description names its key) and the books picture, searches all
chapters (its rows and its count line read as text), types a reference there (the
verses like it, each with the words it shares), goes to a verse from a reference in
the notes by the Menu key, and checks what changed. Exits 0 when every
check holds; each failure is printed.
"""
import datetime
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Atspi

failures = []


def check(ok, what):
    print(("PASS: " if ok else "FAIL: ") + what)
    if not ok:
        failures.append(what)


def wait_for(find, what, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        try:
            found = find()
        except Exception:  # an object that went away while it was read
            found = None
        if found:
            return found
        time.sleep(0.1)
    raise SystemExit("FAIL: timed out waiting for " + what)


def find(root, role, name=None, description=None):
    """The first object under root with the role and, where given, name and description."""
    for child in root:
        if child is None:
            continue
        if (child.getRoleName() == role and (name is None or child.name == name)
                and (description is None or child.description == description)):
            return child
        below = find(child, role, name, description)
        if below is not None:
            return below
    return None


def text_of(obj):
    t = obj.queryText()
    return t.getText(0, t.characterCount)


def press(obj, modal=False):
    """Runs the object's press action. A press that opens a modal dialog is answered
    only when the dialog closes, so it is not waited for."""
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if modal:
        Atspi.set_timeout(1000, -1)
    try:
        action.doAction(names.index("Press"))
    except Exception:
        if not modal:
            raise
    finally:
        Atspi.set_timeout(25000, -1)


def main():
    program, databases = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp(prefix="quillmere-screenreader-")
    for name in ("pad.mdb", "pinfo.mdb", "phelp.mdb", "Pbook.mdb"):
        shutil.copy(os.path.join(databases, name), folder)
    # The state folder is the test's own: the notes it types are kept nowhere else.
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", LC_ALL="C", LANG="C",
               XDG_STATE_HOME=folder)
    env.pop("LANGUAGE", None)
    proc = subprocess.Popen([program], cwd=folder, env=env)
    try:
        run(folder)
    finally:
        proc.terminate()
        proc.wait(10)
        shutil.rmtree(folder, ignore_errors=True)


def run(folder):
    desktop = pyatspi.Registry.getDesktop(0)

    def main_window():
        for app in desktop:
            if app is not None and app.name == "Quillmere":
                for w in app:
                    if w is not None and (w.name or "").endswith("Version 1.1"):
                        return app, w
        return None

    app, main = wait_for(main_window, "the main window (after the splash)", seconds=60)

    # The clock and the date read as what they show.
    time_label = find(main, "label", description="time")
    date_label = find(main, "label", description="date")
    now = datetime.datetime.now()
    around = [now + datetime.timedelta(minutes=m) for m in (-1, 0, 1)]  # a minute may turn meanwhile
    check(time_label is not None and time_label.name in {t.strftime("%I:%M %p") for t in around},
          "the time label reads the time: %r" % (time_label and time_label.name))
    check(date_label is not None and date_label.name in {t.strftime("%A,%B %d, %Y") for t in around},
          "the date label reads the date: %r" % (date_label and date_label.name))

    # The chapter text and title.
    chapter = find(main, "text", name="Chapter text")
    title = find(main, "text", name="Chapter title")
    first_text = text_of(chapter)
    check(first_text.startswith("1 The proverbs of Solomon"), "the chapter text reads chapter 1: %r" % first_text[:40])
    check(text_of(title) == "Chapter 1", "the title reads Chapter 1")

    # An arrow of the record bar moves to the next chapter.
    bar = find(main, "filler", name="Proverbs chapters")
    arrows = [c.name for c in bar if c is not None and c.getRoleName() == "push button"]
    check(arrows == ["First record", "Previous record", "Next record", "Last record"],
          "the record bar holds four arrow buttons: %r" % arrows)
    next_arrow = find(bar, "push button", name="Next record")
    check("Alt+Right" in next_arrow.description, "the next arrow names its key: %r" % next_arrow.description)
    press(next_arrow)
    wait_for(lambda: text_of(title) == "Chapter 2", "the title to read Chapter 2")
    check(text_of(chapter) != first_text, "the next arrow brought another chapter text")

    # The notes file name: empty at first, the path after Save As.
    name_label = find(main, "label", description="notes file")
    check(name_label is not None and name_label.name == "", "no notes file name at start")
    press(find(main, "menu item", name="Save As"), modal=True)
    dialog = wait_for(lambda: find(app, "dialog", name="Save As"), "the Save As dialog")
    path = os.path.join(folder, "STUDY.TXT")
    find(dialog, "text", name="File name:").queryEditableText().setTextContents(path)
    press(find(dialog, "push button", name="Save"), modal=True)
    saved = wait_for(lambda: find(app, "alert", name="Quillmere"), "the Saving As message")
    check(find(saved, "label", name="Saving As: " + path) is not None, "the message names the path")
    press(find(saved, "push button", name="OK"))
    wait_for(lambda: name_label.name == path, "the file name label to read the path")
    check(os.path.isfile(path), "the notes were saved")

    # A reference in the notes: the Menu key with the caret in it offers "Go to" first,
    # which shows the verse selected in the chapter text while the notes keep the focus;
    # a screen reader finds the chapter, the selected verse and the notes as they were.
    notes = find(main, "text", name="Notes")
    notes.queryEditableText().setTextContents("see Prov 3:5 today")
    # There is no window manager to give the main window the keyboard.
    window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Version 1.1"],
                            capture_output=True, text=True).stdout.split()[0]
    subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
    notes.queryComponent().grabFocus()
    wait_for(lambda: notes.getState().contains(pyatspi.STATE_FOCUSED), "the notes to take the focus")
    notes.queryText().setCaretOffset(6)
    # The menu is a popup that the bridge does not list, so it is read by its effect.
    subprocess.run(["xdotool", "key", "Menu"], check=True)
    time.sleep(1)
    subprocess.run(["xdotool", "key", "Down", "Return"], check=True)
    wait_for(lambda: text_of(title) == "Chapter 3", "the title to read Chapter 3")
    chapter_text = chapter.queryText()
    start, end = chapter_text.getSelection(0) if chapter_text.getNSelections() else (0, 0)
    check(chapter_text.getText(start, end).startswith("Trust in the LORD with all thine heart"),
          "the verse is selected in the chapter text: %r" % chapter_text.getText(start, end)[:40])
    wait_for(lambda: notes.getState().contains(pyatspi.STATE_FOCUSED), "the notes to keep the focus")
    check(text_of(notes) == "see Prov 3:5 today", "the notes keep their text")

    # The books picture opens the information area.
    books = find(main, "push button", name="To Info Area")
    check(books is not None and "F2" in books.description, "the books picture names its key F2")
    press(books)

    def info_window():
        for w in app:
            if w is not None and (w.name or "").endswith("Information"):
                return w
        return None

    info = wait_for(info_window, "the information window")
    info_text = find(info, "text", name="Information text")
    check(text_of(info_text).startswith("THE BOOK OF PROVERBS"), "the information text is read")

    # Search All Chapters: the rows read as reference and verse, the count as its text.
    press(find(main, "menu item", name="Search All Chapters"))

    def find_all_window():
        for w in app:
            if w is not None and w.name == "Search All Chapters":
                return w
        return None

    find_all = wait_for(find_all_window, "the Search All Chapters window")
    find(find_all, "text", name="Words to find").queryEditableText().setTextContents("ant")
    hits = find(find_all, "list", name="Verses found")

    def rows():
        return [c.name for c in hits if c is not None and c.getRoleName() == "list item"]

    wait_for(lambda: len(rows()) == 2, "two rows in the list of verses")
    check(rows()[0].startswith("6:6, Go to the ant"), "the first row reads its reference and verse: %r" % rows()[0])
    count = find(find_all, "label", description="verses found")
    check(count is not None and count.name == "2 verses in 2 chapters",
          "the count line reads: %r" % (count and count.name))
    check(hits.description == "2 verses in 2 chapters", "the list tells the count: %r" % hits.description)

    # A reference typed: the verse, then the verses like it, each telling the words it shares.
    find(find_all, "text", name="Words to find").queryEditableText().setTextContents("16:25")
    wait_for(lambda: len(rows()) == 13, "the verse and twelve verses like it")
    check(rows()[1].startswith("14:12, There is a way which"), "the twin is read second: %r" % rows()[1])
    twin = [c for c in hits if c is not None and c.getRoleName() == "list item"][1]
    check(twin.description == "shares way, seemeth, right, man, end, thereof, ways, death",
          "the twin tells the words it shares: %r" % twin.description)
    check(hits.description == "16:25 and 12 verses like it", "the list tells what is listed: %r" % hits.description)


if __name__ == "__main__":
    main()
    print("screenreader: all checks hold" if not failures else "screenreader: %d check(s) failed" % len(failures))
    sys.exit(1 if failures else 0)
