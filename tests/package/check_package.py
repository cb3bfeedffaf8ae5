#!/usr/bin/python3
"""Checks the Debian package that `make deb` built, as a user of it would meet it.

- Its contents: the programs in /usr/bin, the shipped files in /usr/share/kelvad, the manual
  page, the menu entry, the icons of the hicolor theme, the metainfo and the copyright file,
  and nothing outside /usr.
- Its dependencies: found by dpkg-shlibdeps (GTK 2, GLib, the C library).
- Its metainfo: accepted by `appstreamcli validate --no-net`.
- Unpacked (dpkg-deb -x) into a scratch root, with a home of its own: kelvad-calc solves a
  triangle from there; the window starts, the language is changed through its menu (driven
  through the accessibility bus), and the settings land in that home's configuration
  directory and nowhere else: nothing is written under the scratch root. kelvad-calc then
  follows the language chosen.
- A program directory of the user's own (the packaged kelvad-calc copied with its shipped
  files into a directory the user writes) keeps using the Kelvad.ini beside it.

Usage: check_package.py BUILD_DEB_DIR
Run inside an X server (xvfb-run) and a D-Bus session (dbus-run-session)."""

import glob
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import solve_triangle as e2e  # noqa: E402  (the accessibility helpers of the end-to-end run)

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
failures = []


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what)
    if not condition:
        failures.append(what)
    return condition


ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
EXPECTED_FILES = [
    "usr/bin/kelvad",
    "usr/bin/kelvad-calc",
    "usr/share/kelvad/Kelvad.ini",
    "usr/share/kelvad/Kelvad.cnf",
    "usr/share/kelvad/KelvadEN.cnf",
    "usr/share/kelvad/LangageEN.lng",
    "usr/share/kelvad/Lisezmoi.pdf",
    "usr/share/kelvad/LisezmoiEN.pdf",
    "usr/share/man/man1/kelvad-calc.1.gz",
    "usr/share/applications/kelvad.desktop",
    "usr/share/icons/hicolor/scalable/apps/kelvad.svg",
    "usr/share/doc/kelvad/copyright",
] + [f"usr/share/icons/hicolor/{s}x{s}/apps/kelvad.png" for s in ICON_SIZES]

TRIANGLE = "1: c=13.6881 B=133.391 C=11.4529\n2: c=92.3028 B=46.6089 C=123.026\n"


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, timeout=60, **kwargs)


def package_contents(deb):
    listing = run(["dpkg-deb", "-c", deb]).stdout.splitlines()
    files = set()
    for line in listing:
        name = line.split(None, 5)[5].split(" -> ")[0]
        if not name.endswith("/"):
            files.add(name[2:] if name.startswith("./") else name)
    return files


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def snapshot(root):
    """Every file and directory under root with its size and modification time."""
    seen = {}
    for directory, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(directory, name)
            st = os.lstat(path)
            seen[os.path.relpath(path, root)] = (st.st_size, st.st_mtime_ns)
    return seen


def user_env(home):
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_CONFIG") and not k.startswith("XDG_CACHE")
           and not k.startswith("XDG_DATA_HOME")}
    env["HOME"] = home
    env["LC_ALL"] = "C.UTF-8"
    return env


def check_contents(deb):
    files = package_contents(deb)
    missing = [f for f in EXPECTED_FILES if f not in files]
    check(not missing, "the package holds the programs and their files" + (f" (missing: {missing})" if missing else ""))
    metainfo = [f for f in files if f.startswith("usr/share/metainfo/") and f.endswith(".metainfo.xml")]
    check(len(metainfo) == 1, f"one metainfo file: {metainfo}")
    outside = sorted(f for f in files if not f.startswith("usr/"))
    check(not outside, f"nothing outside /usr: {outside}")
    check("usr/bin/Kelvad.ini" not in files, "no settings beside the programs")

    fields = run(["dpkg-deb", "-f", deb, "Package", "Version", "Architecture", "Depends"]).stdout
    print(fields.rstrip())
    depends = fields.split("Depends:", 1)[-1]
    for library in ("libgtk2.0-0", "libglib2.0-0", "libc6"):
        check(library in depends, f"Depends names {library}")
    return metainfo[0] if metainfo else None


def check_unpacked(root, metainfo):
    if metainfo:
        validation = run(["appstreamcli", "validate", "--no-net", os.path.join(root, metainfo)])
        print(validation.stdout.rstrip())
        check(validation.returncode == 0, "appstreamcli validate --no-net accepts the metainfo")
    for size in ICON_SIZES:
        path = os.path.join(root, f"usr/share/icons/hicolor/{size}x{size}/apps/kelvad.png")
        check(os.path.exists(path) and png_size(path) == (size, size), f"the {size}x{size} icon is {size} pixels wide")
    with open(os.path.join(root, "usr/share/doc/kelvad/copyright"), encoding="utf-8") as f:
        copyright_text = f.read()
    check(copyright_text.startswith("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
          "the copyright file is in the machine-readable format")
    # The stand-alone license paragraph holds LICENSE: one space before each line, " ." for a blank one.
    paragraph = copyright_text.split("\nLicense: GPL-3+\n ", 1)[-1].rstrip("\n").split("\n")
    carried = "\n".join("" if line == " ." else line[1:] for line in paragraph[1:])
    carried = paragraph[0] + "\n" + carried
    with open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as f:
        license_text = "\n".join(line.rstrip() for line in f.read().strip().split("\n"))
    check(carried == license_text.lstrip(), "the copyright file carries LICENSE whole")


def check_calc(root, home):
    calc = os.path.join(root, "usr/bin/kelvad-calc")
    got = run([calc, "triangle", "a=50", "b=60", "A=40"], env=user_env(home), cwd=home)
    check(got.returncode == 0 and got.stdout == TRIANGLE, f"kelvad-calc solves a triangle from the package: {got.stdout!r}")
    route = run([calc, "--config", "Orthodromie", "φD=48°51.4", "φA=40°42.8", "G=76°21.5"], env=user_env(home), cwd=home)
    check(route.stdout == "Dist=3149.71@M Rf=233.704 Ri=291.794\n",
          f"kelvad-calc reads the shipped configurations: {route.stdout!r} {route.stderr!r}")


def no_solution_text(calc, home):
    got = run([calc, "triangle", "a=50", "b=60", "A=170"], env=user_env(home), cwd=home)
    return (got.stdout + got.stderr).strip()


def change_language_in_window(root, home):
    """Starts the unpacked Kelvad, chooses English in its Language menu and answers the
    message; returns when the program has been closed."""
    env = dict(user_env(home), GTK_MODULES="gail:atk-bridge", NO_AT_BRIDGE="0")
    proc = e2e.program = subprocess.Popen([os.path.join(root, "usr/bin/kelvad")], env=env, cwd=home)
    try:
        app = e2e.wait_for("Kelvad on the accessibility bus", lambda: e2e.find_app(proc.pid))
        frame = e2e.wait_for("main window", lambda: next(
            (f for f in e2e.frames(app) if f.name.startswith("Kelvad")), None))
        english = e2e.wait_for("the English item of the Language menu",
                               lambda: next(iter(e2e.by_role(frame, "check menu item", "English")
                                                 + e2e.by_role(frame, "menu item", "English")), None))
        english.queryAction().doAction(0)

        def message():
            return next((f for f in e2e.frames(app) if f is not None and f.name == "Information"), None)
        dialog = e2e.wait_for("the language message", message)
        e2e.by_role(dialog, "push button")[0].queryAction().doAction(0)
        settings = os.path.join(home, ".config/kelvad/Kelvad.ini")
        e2e.wait_for("the settings written", lambda: os.path.exists(settings)
                     and "Lng_ind=2" in open(settings, encoding="utf-8").read())
    finally:
        proc.terminate()
        proc.wait(timeout=10)
        e2e.program = None


def check_window(root, home):
    before = snapshot(root)
    change_language_in_window(root, home)
    after = snapshot(root)
    changed = sorted(k for k in set(before) | set(after) if before.get(k) != after.get(k))
    check(not changed, f"nothing written under the scratch root: {changed}")
    settings = os.path.join(home, ".config/kelvad/Kelvad.ini")
    with open(settings, encoding="utf-8") as f:
        text = f.read()
    check("Lng_ind=2" in text and "Lng2=English" in text,
          "the settings, started from the shipped defaults, land in ~/.config/kelvad")
    written = sorted(os.path.relpath(os.path.join(d, n), home) for d, _, names in os.walk(home) for n in names)
    # The accessibility bus that drives the window keeps its socket in the home's cache.
    ours = [w for w in written if not w.startswith(".cache/at-spi")]
    check(ours == [".config/kelvad/Kelvad.ini"], f"Kelvad wrote only its settings file in the home: {ours}")
    calc = os.path.join(root, "usr/bin/kelvad-calc")
    check(no_solution_text(calc, home) == "No solution", "kelvad-calc follows the language chosen in the window")


def check_own_directory(root, scratch):
    """The packaged kelvad-calc copied with its shipped files into a directory of the user's
    own: the Kelvad.ini beside it is the one read, and nothing goes to the home."""
    own = os.path.join(scratch, "own")
    home = os.path.join(scratch, "own-home")
    os.makedirs(home)
    shutil.copytree(os.path.join(root, "usr/share/kelvad"), own)
    shutil.copy2(os.path.join(root, "usr/bin/kelvad-calc"), own)
    calc = os.path.join(own, "kelvad-calc")
    check(no_solution_text(calc, home) == "Pas de solution", "own directory: the French defaults beside the program")
    # English chosen in the settings beside the program.
    with open(os.path.join(own, "Kelvad.ini"), encoding="utf-8") as f:
        text = f.read().replace("Lng_ind=1", "Lng_ind=2")
    with open(os.path.join(own, "Kelvad.ini"), "w", encoding="utf-8") as f:
        f.write(text)
    check(no_solution_text(calc, home) == "No solution", "own directory: the Kelvad.ini beside the program is read")
    check(os.listdir(home) == [], "own directory: nothing in the home")


def main():
    debs = glob.glob(os.path.join(sys.argv[1], "kelvad_*_amd64.deb"))
    if not check(len(debs) == 1, f"one package kelvad_VERSION_amd64.deb: {debs}"):
        return 1
    metainfo = check_contents(debs[0])
    with tempfile.TemporaryDirectory(prefix="kelvad-package-") as scratch:
        root = os.path.join(scratch, "root")
        home = os.path.join(scratch, "home")
        os.makedirs(home)
        subprocess.run(["dpkg-deb", "-x", debs[0], root], check=True)
        check_unpacked(root, metainfo)
        check_calc(root, home)
        check_window(root, home)
        check_own_directory(root, scratch)
    print(f"{len(failures)} failed" if failures else "package checks passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
