#!/usr/bin/python3
"""What a screen reader is given of the module, read over the desktop's accessibility bus.

Run inside a D-Bus session of its own on an X server, with Qt's accessibility switched on:
the module publishes its widgets on the accessibility bus and this script reads them as a screen
reader does, through the AT-SPI client library.

  screens   Starts the module at every screen of the catalogue on the return RETURN and reads the
            whole tree of each: every focusable control must have a name, every radio button
            must be heard with its question (a named container above it, or its description
            starting with a text shown before it), every table must be named by the whole text
            before it, every link must have words and take the focus, and no name or column
            title may hold a control character.
  claim     Plays a scenario script and checks what is announced at each focus change: the
            control that takes the focus has a name (an empty table cell its column title), a
            radio button its question, and a box its text.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

READ_TIMEOUT = 20  # seconds for a screen to appear on the bus

TEXT_ROLES = {pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC}
# A message box is published as an alert (a question or input box as a dialog) holding its text.
BOX_ROLES = {pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG}
WINDOW_ROLES = {pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_DIALOG,
                pyatspi.ROLE_ALERT, pyatspi.ROLE_APPLICATION}


def words(text):
    return " ".join((text or "").split())


def has_control_character(text):
    return any(ord(c) < 0x20 or 0x7F <= ord(c) < 0xA0 for c in text or "")


def role_name(node):
    try:
        return node.getRoleName()
    except Exception:  # the object went away
        return "?"


def describe(node):
    return "%s %r" % (role_name(node), node.name)


def walk(node, depth=0):
    """The objects below node, in document order (a container before its children)."""
    yield node
    if depth > 60:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def showing(node):
    states = node.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def column_titles(table):
    """The title a screen reader reads for each column: its header cell, else its description."""
    face = table.queryTable()
    titles = []
    for column in range(face.nColumns):
        header = face.getColumnHeader(column)
        title = header.name if header is not None else ""
        titles.append(title or face.getColumnDescription(column) or "")
    return titles


def cell_column_title(cell):
    """The title of a table cell's column, as a screen reader reads it for an empty cell."""
    table = cell.parent
    if table is None or table.getRole() != pyatspi.ROLE_TABLE:
        return ""
    face = table.queryTable()
    column = face.getColumnAtIndex(cell.getIndexInParent())
    header = face.getColumnHeader(column) if column >= 0 else None
    return words(header.name if header is not None else face.getColumnDescription(column))


def texts_before(window, target):
    """The words of the texts a window shows before target, in document order."""
    texts = set()
    if window is None:
        return texts
    for node in walk(window):
        if node == target:
            break
        if node.getRole() in TEXT_ROLES and showing(node):
            texts.add(words(node.name))
    return texts


def heard_with_question(radio, texts):
    """A radio button says which question it answers: a container above it is named by a text
    shown before it (so not the screen's hint, which comes last), or its own description starts
    with one."""
    description = words(radio.description)
    if any(text and description.startswith(text) for text in texts):
        return True
    above = radio.parent
    while above is not None and above.getRole() not in WINDOW_ROLES:
        if words(above.name) in texts and words(above.name):
            return True
        above = above.parent
    return False


def check_window(window, where):
    """The faults a screen reader user meets in a window; also counts what was read."""
    faults = []
    counts = {"focusable": 0, "radio": 0, "table": 0, "link": 0}
    texts_before = set()
    last_text = ""
    for node in walk(window):
        role = node.getRole()
        if role in TEXT_ROLES:
            if showing(node):
                last_text = words(node.name)
                texts_before.add(last_text)
            continue
        if not showing(node):
            continue
        name = node.name or ""
        if has_control_character(name):
            faults.append("%s: a name with a control character: %s" % (where, describe(node)))
        states = node.getState()
        if role == pyatspi.ROLE_TABLE:
            counts["table"] += 1
            if not words(name) or words(name) != last_text:
                faults.append("%s: table %r is not named by its heading %r"
                              % (where, name, last_text))
            for column, title in enumerate(column_titles(node)):
                if has_control_character(title):
                    faults.append("%s: table %r: column %d's title %r holds a control character"
                                  % (where, name, column, title))
        if role == pyatspi.ROLE_LINK:
            # A link in a screen's text is heard by its words and reached with the keyboard.
            counts["link"] += 1
            if not words(name) or not states.contains(pyatspi.STATE_FOCUSABLE):
                faults.append("%s: link %r without words or out of the keyboard's reach"
                              % (where, name))
        if role == pyatspi.ROLE_RADIO_BUTTON:
            counts["radio"] += 1
            if not heard_with_question(node, texts_before):
                faults.append("%s: radio button %r is heard without its question "
                              "(description %r)" % (where, name, node.description))
        if (states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_ENABLED)
                and role != pyatspi.ROLE_TABLE_CELL):
            counts["focusable"] += 1
            if not words(name):
                faults.append("%s: focusable %s without a name" % (where, role_name(node)))
    return faults, counts


def app_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def wait_for_screen(process, screen):
    """The module's application on the bus once the frame shows `screen` (its number label)."""
    deadline = time.monotonic() + READ_TIMEOUT
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise RuntimeError("the host ended (%d) before screen %d appeared"
                               % (process.returncode, screen))
        app = app_of(process.pid)
        if app is not None:
            try:
                for node in walk(app):
                    if node.getRole() in TEXT_ROLES and node.name == str(screen):
                        return app
            except Exception:
                pass  # the tree changed while it was read
        time.sleep(0.2)
    raise RuntimeError("screen %d did not appear on the accessibility bus" % screen)


def catalogue_screens(source):
    """The screen numbers of the catalogue, as its table in the interview's source lists them."""
    with open(source, encoding="utf-8") as catalogue:
        return [int(n) for n in re.findall(r"^\s*\{(\d{4}), \"", catalogue.read(), re.M)]


def run_screens(options):
    screens = catalogue_screens(options.catalogue)
    if not screens:
        print("no screen numbers found in", options.catalogue)
        return 1
    faults = []
    totals = {"focusable": 0, "radio": 0, "table": 0, "link": 0}
    work = tempfile.mkdtemp(prefix="ftb-access-")
    try:
        for screen in screens:
            copy = os.path.join(work, "RETURN.TAX")
            shutil.copyfile(options.ret, copy)
            process = subprocess.Popen(
                [options.host, "--module", options.module, "--file", copy,
                 "--key", options.key, "--screen", str(screen)],
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=work)
            try:
                app = wait_for_screen(process, screen)
                for i in range(app.childCount):
                    window = app.getChildAtIndex(i)
                    if window is None or not showing(window):
                        continue
                    found, counts = check_window(window, "screen %d" % screen)
                    faults += found
                    for key in totals:
                        totals[key] += counts[key]
            except RuntimeError as error:
                faults.append(str(error))
            finally:
                process.terminate()
                process.wait(timeout=10)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("read %d screens: %d focusable controls, %d radio buttons, %d tables, %d links"
          % (len(screens), totals["focusable"], totals["radio"], totals["table"], totals["link"]))
    for fault in faults:
        print("FAULT:", fault)
    if 0 in (totals["radio"], totals["table"], totals["focusable"], totals["link"]):
        print("FAULT: the tree held no radio buttons, tables, links or focusable controls")
        return 1
    return 1 if faults else 0


class FocusLog:
    """Reads what a screen reader announces as the focus moves: the focused control's name,
    role and description, and the names of the containers it sits in."""

    def __init__(self):
        self.announced = []
        self.faults = []
        self.gone = 0
        self.boxes = 0

    def on_focus(self, event):
        if not event.type.startswith("object:state-changed:focused") or event.detail1 != 1:
            return
        node = event.source
        try:
            role = node.getRole()
            name = words(node.name)
            description = words(node.description)
            context = []
            above = node.parent
            while above is not None and above.getRole() not in WINDOW_ROLES:
                if words(above.name):
                    context.append(words(above.name))
                above = above.parent
            if not name and role == pyatspi.ROLE_TABLE_CELL:
                name = cell_column_title(node)  # an empty cell is read by its column's title
            question_heard = True
            if role == pyatspi.ROLE_RADIO_BUTTON:
                question_heard = heard_with_question(node, texts_before(above, node))
            box = above if above is not None and above.getRole() in BOX_ROLES else None
            box_text = ""
            if box is not None:
                box_text = " ".join(words(n.name) for n in walk(box)
                                    if n.getRole() in TEXT_ROLES and words(n.name))
        except Exception:
            self.gone += 1  # gone before it could be read: the next screen replaced it
            return
        said = " | ".join([name, role_name(node), description] + context)
        if box is not None:
            said += " | in %s %r: %s" % (role_name(box), words(box.name), box_text)
            self.boxes += 1
            if not box_text:
                self.faults.append("focus in a box whose text is not read: %s" % said)
        self.announced.append(said)
        if role in (pyatspi.ROLE_ROOT_PANE, pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW):
            return
        if not name:
            self.faults.append("focus on %s without a name: %s" % (role_name(node), said))
        if has_control_character(name):
            self.faults.append("focus on a name with a control character: %r" % name)
        if not question_heard:
            self.faults.append("focus on radio button %r without its question: %s" % (name, said))


def run_claim(options):
    log = FocusLog()
    pyatspi.Registry.registerEventListener(log.on_focus, "object:state-changed:focused")
    process = subprocess.Popen([options.host, "--module", options.module, "--play",
                                options.script])
    outcome = {}

    def ended(pid, status):
        outcome["status"] = status
        pyatspi.Registry.stop()

    GLib.child_watch_add(GLib.PRIORITY_DEFAULT, process.pid, ended)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(log.on_focus, "object:state-changed:focused")
    status = outcome.get("status", -1)
    for said in log.announced:
        print("announced:", said)
    print("%d focus changes announced (%d in boxes), %d gone before they were read"
          % (len(log.announced), log.boxes, log.gone))
    for fault in log.faults:
        print("FAULT:", fault)
    if status != 0:
        print("FAULT: the scenario failed (status %d)" % status)
        return 1
    if not log.announced:
        print("FAULT: no focus change reached the accessibility bus")
        return 1
    return 1 if log.faults else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--host", required=True)
    parser.add_argument("--module", required=True)
    sub = parser.add_subparsers(dest="mode", required=True)
    screens = sub.add_parser("screens")
    screens.add_argument("--return", dest="ret", required=True)
    screens.add_argument("--key", default="876543210")
    screens.add_argument("--catalogue", required=True)
    claim = sub.add_parser("claim")
    claim.add_argument("--script", required=True)
    options = parser.parse_args()
    return run_screens(options) if options.mode == "screens" else run_claim(options)


if __name__ == "__main__":
    sys.exit(main())
