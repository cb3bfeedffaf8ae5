#!/usr/bin/env python3
"""Writes cmake/kelvad_startup.ld: the functions Kelvad runs while it starts, laid out together.

The program's pages are mapped as they are first touched, and the kernel maps up to sixteen
neighbouring pages with each, so code run at start-up that lies scattered over the program
makes the whole of it resident. The link script this tool writes gathers the sections of the
functions run at start-up (every function has a section of its own) at the front of the
program's code; the rest follows in the linker's own order. A function missing from the list
only lies elsewhere: the program is the same, its start-up a little heavier.

    tools/startup_sections.py BUILD_DIR [SECONDS]

BUILD_DIR holds a kelvad built with the benchmark's configuration and without the order
(cmake -DCMAKE_BUILD_TYPE=Release -DKELVAD_BENCH=ON -DKELVAD_STARTUP_ORDER=OFF: valgrind names
no function outside the usual code section), with its link map kelvad.map (the build writes
it). The program runs under valgrind's callgrind on the current X display (a virtual one, as
the benchmark has: xvfb-run) for SECONDS (20 by default), long enough to show and draw its
window; the functions it ran are looked up in the link map.
"""
import bisect
import os
import re
import signal
import subprocess
import sys
import tempfile

LATER_DATA = [".rodata.*ryu*POW10*", ".rodata.*fast_float*power_of_five*"]
SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cmake", "kelvad_startup.ld")


def functions_run(program, seconds):
    """The symbols of `program` itself that ran, by their mangled names."""
    with tempfile.TemporaryDirectory() as scratch:
        out = os.path.join(scratch, "callgrind.out")
        run = subprocess.Popen(["valgrind", "--tool=callgrind", "--demangle=no", "--callgrind-out-file=" + out, program],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            run.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            run.send_signal(signal.SIGTERM)
            run.wait()
        objects, names, current, ran = {}, {}, None, []
        with open(out, errors="replace") as f:
            for line in f:
                m = re.match(r"^(ob|fn|cob|cfn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
                if not m:
                    continue
                kind, key, name = m.groups()
                if kind in ("ob", "cob"):
                    if name:
                        objects[key] = name
                    if kind == "ob":
                        current = objects.get(key)
                    continue
                if name:
                    names[key] = name
                if kind == "fn" and current and os.path.realpath(current) == os.path.realpath(program):
                    ran.append(names[key])
    return list(dict.fromkeys(ran))


def code_sections(link_map):
    """(address, size, name) of each code input section the link kept, by address."""
    with open(link_map) as f:
        text = f.read()
    lines = text[text.index("Linker script and memory map"):].split("\n")
    sections = []
    for i, line in enumerate(lines):
        m = re.match(r"^ (\.text\S*)(?:\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+\S+)?\s*$", line)
        if not m:
            continue
        if m.group(2) is None:
            if i + 1 >= len(lines):
                continue
            m2 = re.match(r"^\s+0x([0-9a-f]+)\s+0x([0-9a-f]+)\s+\S+", lines[i + 1])
            if not m2:
                continue
            address, size = int(m2.group(1), 16), int(m2.group(2), 16)
        else:
            address, size = int(m.group(2), 16), int(m.group(3), 16)
        if size > 0:
            sections.append((address, size, m.group(1)))
    return sorted(sections)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    build = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) == 3 else 20.0
    program = os.path.join(build, "kelvad")
    sections = code_sections(os.path.join(build, "kelvad.map"))
    starts = [s[0] for s in sections]
    symbols = {}
    for line in subprocess.run(["nm", program], capture_output=True, text=True, check=True).stdout.split("\n"):
        p = line.split()
        if len(p) == 3 and p[1] in "tTwW":
            symbols.setdefault(p[2], int(p[0], 16))
    chosen = {}
    for name in functions_run(program, seconds):
        address = symbols.get(name)
        if address is None:
            continue
        k = bisect.bisect_right(starts, address) - 1
        if k < 0 or not sections[k][0] <= address < sections[k][0] + sections[k][1]:
            continue
        # Sections that are not a function's own (the plain .text of an object) stay put.
        if sections[k][2] not in (".text", ".text.startup", ".text.kelvad_startup"):
            chosen[sections[k][2]] = sections[k][0]
    if not chosen:
        sys.exit("no function of the program ran: is a display set, and valgrind installed?")
    with open(SCRIPT, "w") as out:
        out.write("/* Written by tools/startup_sections.py: the code Kelvad runs while it starts, first in\n"
                  "   its code so that the start-up maps few of the program's pages (see that tool). */\n")
        out.write("SECTIONS\n{\n  .text.kelvad_startup :\n  {\n")
        for name in sorted(chosen, key=chosen.get):
            out.write("    *(%s)\n" % name)
        out.write("  }\n}\nINSERT BEFORE .text;\n\n")
        # The conversion tables of the standard library (read when a number is written with a
        # given precision or read in full) are large and rarely read: after the other
        # constants, so that those the start-up reads lie together.
        out.write("SECTIONS\n{\n  .rodata.kelvad_later :\n  {\n")
        for pattern in LATER_DATA:
            out.write("    *(%s)\n" % pattern)
        out.write("  }\n}\nINSERT AFTER .rodata;\n")
    print("%d sections written to %s" % (len(chosen), os.path.normpath(SCRIPT)))


if __name__ == "__main__":
    main()
