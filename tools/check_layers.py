#!/usr/bin/env python3
"""Fails on an include of src/ that goes up a layer.

The folders of src/, from the bottom up; a folder may include its own layer and those below.
The computing core must not include the window side at all, and kelvad-calc nothing of the
application. The window side is the toolkit, the application, the sources named *_window,
*_dialog(s) and *_gtk (the window library takes exactly those), and the headers of those
sources or that include the toolkit. The windows' sources in the folders of the core stand
with the drivers: they may include them, and nothing of the application or kelvad-calc.
The computations return their messages and questions as data: no file of theirs includes the
dialog port (messages/user_dialogs.h), which only the drivers and the window side speak
through; kelvad-calc, which prints what the computations return, takes no driver.
Prints the layer order and every include that breaks it; exits 1 when there is one.
"""
import pathlib
import re
import sys

LAYERS = [
    ["toolkit"],
    ["messages", "state"],
    ["values"],
    ["files"],
    ["solver", "ephemeris", "altitude", "gnomonic", "figure"],
    ["drivers"],
    ["calc", "app"],
]
COMPUTATIONS = {"values", "solver", "ephemeris", "altitude", "gnomonic", "figure"}
DIALOG_PORT = ("messages", "user_dialogs.h")
UI_FILE = re.compile(r"_(window|dialogs?|gtk)\.(h|cpp)$")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/([^"]+)"', re.M)


def layer_of(folder):
    for level, folders in enumerate(LAYERS):
        if folder in folders:
            return level
    return None


def is_ui(src, folder, name):
    if folder in ("toolkit", "app"):
        return True
    path = src / folder / name
    if path.suffix == ".cpp":
        return bool(UI_FILE.search(name))
    source = path.with_suffix(".cpp")
    if source.exists() and UI_FILE.search(source.name):
        return True
    text = path.read_text(encoding="utf-8") if path.exists() else ""
    return '#include "toolkit/' in text or "#include <gtk/" in text


def main():
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
    print("layers, from the bottom up: " + " < ".join("/".join(f) for f in LAYERS))
    faults = []
    files = 0
    for path in sorted(src.glob("*/*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        files += 1
        folder = path.parent.name
        own = layer_of(folder)
        if own is None:
            faults.append(f"{path}: folder {folder} has no layer")
            continue
        ui = is_ui(src, folder, path.name)
        if ui and folder not in ("toolkit", "app"):
            own = max(own, layer_of("drivers"))
        for target_folder, target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target_layer = layer_of(target_folder)
            where = f"{path}: includes {target_folder}/{target}"
            if target_layer is None:
                faults.append(f"{where} (a folder with no layer)")
            elif not ui and folder in COMPUTATIONS and (target_folder, target) == DIALOG_PORT:
                faults.append(f"{where}: a computation speaks through no dialog")
            elif folder == "calc" and target_folder == "drivers":
                faults.append(f"{where}: kelvad-calc prints what the computations return, it drives no window")
            elif target_layer > own:
                faults.append(f"{where}, a higher layer")
            elif not ui and is_ui(src, target_folder, target):
                faults.append(f"{where}, window code in the computing core")
            elif folder == "calc" and target_folder == "app":
                faults.append(f"{where}: kelvad-calc takes nothing of the application")
    for fault in faults:
        print(fault)
    print(f"{files} files checked, {len(faults)} includes going up")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
