#!/usr/bin/python3
"""End-to-end run of the real Kelvad binary, driven from outside through the accessibility
bus as a user would: tick a, b and A, type 50, 60 and 40, press "Calculer", choose the first
solution in the question, and read c, B and C back from the window's entries.

Usage: solve_triangle.py KELVAD_BINARY [SCREENSHOT_DIR]
Run inside an X server (xvfb-run) and a D-Bus session (dbus-run-session)."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi

TIMEOUT = 20.0


# The program under test: waiting stops at once when it has ended.
program = None


def wait_for(what, find, timeout=TIMEOUT):
    end = time.time() + timeout
    while time.time() < end:
        found = find()
        if found:
            return found
        if program is not None and program.poll() is not None:
            raise SystemExit(f"FAIL: Kelvad ended (exit status {program.returncode}) while waiting for {what}")
        time.sleep(0.1)
    raise SystemExit(f"FAIL: no {what} after {timeout} s")


def walk(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find_app(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def frames(app):
    return [app.getChildAtIndex(i) for i in range(app.childCount)]


def by_role(root, role, name=None):
    return [n for n in walk(root) if n.getRoleName() == role and (name is None or n.name == name)]


def position(node):
    ext = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return ext.x, ext.y


def row_entries(frame):
    """The six value entries of the main window, top to bottom (the single-line texts
    right of the parameter names; the description on the left is not one of them)."""
    texts = [n for n in by_role(frame, "text") if n.getState().contains(pyatspi.STATE_SINGLE_LINE)]
    texts.sort(key=lambda n: position(n)[1])
    return texts


def entry_text(node):
    t = node.queryText()
    return t.getText(0, t.characterCount)


def screenshot(directory, name):
    if directory:
        subprocess.run(["import", "-window", "root", os.path.join(directory, name)], check=False)


# What the build puts beside the program, except the settings file.
SHIPPED_FILES = ("Kelvad.cnf", "KelvadEN.cnf", "LangageEN.lng", "Lisezmoi.pdf", "LisezmoiEN.pdf")


def own_copy(binary, directory):
    """A copy of the program with the shipped files in a directory of its own: Kelvad finds
    its files beside its executable, so the run neither reads nor writes the settings beside
    the built program (the ones make run uses)."""
    copy = os.path.join(directory, os.path.basename(binary))
    shutil.copy2(binary, copy)
    for name in SHIPPED_FILES:
        source = os.path.join(os.path.dirname(os.path.realpath(binary)), name)
        if os.path.exists(source):
            shutil.copy2(source, directory)
    return copy


def main():
    with tempfile.TemporaryDirectory(prefix="kelvad-e2e-") as directory:
        return run(own_copy(sys.argv[1], directory), sys.argv[2] if len(sys.argv) > 2 else None)


def run(binary, shots):
    env = dict(os.environ, GTK_MODULES="gail:atk-bridge", NO_AT_BRIDGE="0")
    global program
    proc = program = subprocess.Popen([binary], env=env)
    try:
        app = wait_for("Kelvad on the accessibility bus", lambda: find_app(proc.pid))
        main_frame = wait_for("main window", lambda: next(
            (f for f in frames(app) if f.name.startswith("Kelvad")), None))
        entries = wait_for("six entries", lambda: (lambda e: e if len(e) == 6 else None)(row_entries(main_frame)))
        boxes = {name: by_role(main_frame, "check box", name) for name in ("a", "b", "A")}
        for name, found in boxes.items():
            if not found:
                raise SystemExit(f"FAIL: no check box {name}")
        for name, row, value in (("a", 0, "50"), ("b", 1, "60"), ("A", 3, "40")):
            box = boxes[name][0]
            box.queryAction().doAction(0)  # tick it
            wait_for(f"{name} ticked", lambda: box.getState().contains(pyatspi.STATE_CHECKED))
            entry = entries[row]
            wait_for(f"entry {name} editable", lambda: entry.getState().contains(pyatspi.STATE_EDITABLE))
            entry.queryComponent().grabFocus()
            entry.queryEditableText().setTextContents(value)
            box.queryComponent().grabFocus()  # leave the entry: it is read now
        screenshot(shots, "main-window.png")
        calc = by_role(main_frame, "push button", "Calculer")[0]
        calc.queryAction().doAction(0)

        def question():
            for f in frames(app):
                if f is not None and f.name == "Solution multiple":
                    return f
            return None
        dialog = wait_for("the two-solution question", question)
        buttons = by_role(dialog, "push button")
        buttons.sort(key=lambda n: position(n)[0])
        captions = [b.name for b in buttons]
        print("question buttons:", captions)
        screenshot(shots, "question.png")
        buttons[0].queryAction().doAction(0)
        wait_for("the question closed", lambda: question() is None)

        got = wait_for("results", lambda: (lambda v: v if all(v) else None)(
            [entry_text(entries[r]) for r in (2, 4, 5)]))
        print("c, B, C =", got)
        expected = (13.69, 133.39, 11.45)
        ok = all(abs(float(g) - e) < 0.01 for g, e in zip(got, expected))
        ok = ok and abs(float(captions[0]) - 13.69) < 0.01 and abs(float(captions[1]) - 92.30) < 0.01
        print("1 passed, 0 failed" if ok else "0 passed, 1 failed")
        return 0 if ok else 1
    finally:
        proc.terminate()
        proc.wait(timeout=10)


if __name__ == "__main__":
    sys.exit(main())
