#!/usr/bin/env python3
"""Runs the table of kelvad-calc command lines in a case file against the real binary.

The binary is copied with the shipped data files into a scratch program directory of its
own, so no test reads or writes the files beside the built program.

Case file grammar, one case after another:
    $ kelvad-calc WORDS...    the command line (shell quoting)
    ini: LINE                 a line of Kelvad.ini in the program directory for this case
    < TEXT                    a line of standard input
    <\ TEXT                   a line of standard input with backslash escapes (\0, \x01, \r...)
    > TEXT                    an expected line of standard output (exactly, in order)
    ! TEXT                    an expected line of standard error (exactly, in order)
    = N                       the expected exit status; ends the case
Lines starting with "#" and blank lines between cases are ignored.
"""
import codecs
import os
import shlex
import subprocess
import sys
import tempfile

from scratch_program import program_in


def parse(path):
    cases, case = [], None
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if case is None:
                if not line.strip() or line.startswith("#"):
                    continue
                if not line.startswith("$ "):
                    raise SystemExit(f"{path}:{number}: a case starts with '$ '")
                case = {"line": number, "args": shlex.split(line[2:])[1:], "ini": [], "stdin": [],
                        "out": [], "err": []}
                continue
            tag, _, text = line.partition(" ")
            if tag == "ini:":
                case["ini"].append(text)
            elif tag == "<":
                case["stdin"].append(text.encode())
            elif tag == "<\\":
                case["stdin"].append(codecs.escape_decode(text.encode())[0])
            elif tag == ">":
                case["out"].append(text)
            elif tag == "!":
                case["err"].append(text)
            elif tag == "=":
                case["status"] = int(text)
                cases.append(case)
                case = None
            elif line.startswith("#"):
                continue
            else:
                raise SystemExit(f"{path}:{number}: unknown line {line!r}")
    if case is not None:
        raise SystemExit(f"{path}: the last case has no '= status' line")
    return cases


def main():
    binary, case_file, data_dir = sys.argv[1:4]
    cases = parse(case_file)
    failures = 0
    with tempfile.TemporaryDirectory() as scratch:
        program = program_in(scratch, binary, data_dir)
        ini = os.path.join(scratch, "Kelvad.ini")
        for case in cases:
            if case["ini"]:
                with open(ini, "w", encoding="utf-8") as f:
                    f.write("\n".join(case["ini"]) + "\n")
            elif os.path.exists(ini):
                os.remove(ini)
            stdin = b"".join(l + b"\n" for l in case["stdin"])
            # Another working directory than the program's: the files are found beside it.
            run = subprocess.run([program] + case["args"], input=stdin, capture_output=True,
                                 cwd=tempfile.gettempdir(), timeout=60)
            out = run.stdout.decode("utf-8", "replace").splitlines()
            err = run.stderr.decode("utf-8", "replace").splitlines()
            if out != case["out"] or err != case["err"] or run.returncode != case["status"]:
                failures += 1
                print(f"{case_file}:{case['line']}: kelvad-calc {shlex.join(case['args'])}")
                print(f"  status {run.returncode}, expected {case['status']}")
                for tag, got, want in (("stdout", out, case["out"]), ("stderr", err, case["err"])):
                    if got != want:
                        print(f"  {tag} got:")
                        print("".join(f"    {l}\n" for l in got), end="")
                        print(f"  {tag} expected:")
                        print("".join(f"    {l}\n" for l in want), end="")
    print(f"{len(cases) - failures} of {len(cases)} command lines as expected")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
