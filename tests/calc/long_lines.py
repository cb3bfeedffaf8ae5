#!/usr/bin/env python3
"""kelvad-calc's batch against lines no one types: a line far longer than the longest one it
keeps, and a word too long to quote whole. The line is skipped with a message, the next line
is still solved, and the program's memory does not grow with the line.

Usage: long_lines.py KELVAD_CALC DATA_DIR
"""
import os
import resource
import subprocess
import sys
import tempfile

from scratch_program import program_in

SOLVED = "1: c=13.6881 B=133.391 C=11.4529"
# Far above what the program needs for a 1 MiB line, far below what 64 MB of short words cost
# when they are all kept (over a gigabyte); room is left for a sanitized build.
MAX_RSS_MB = 400


def run(program, stdin):
    run = subprocess.run([program, "triangle"], input=stdin, capture_output=True,
                         cwd=tempfile.gettempdir(), timeout=300)
    return run.returncode, run.stdout.decode("utf-8", "replace"), run.stderr.decode("utf-8", "replace")


def main():
    binary, data_dir = sys.argv[1:3]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        program = program_in(scratch, binary, data_dir)

        # 64 MB of two-byte words without a newline in them, then a problem.
        huge = b"x " * (32 << 20)
        status, out, err = run(program, huge + b"\na=50 b=60 A=40\n")
        peak_mb = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024
        if status != 2 or err.strip() != "kelvad-calc: ligne 1 : ligne de plus de 1048576 octets, ignorée":
            failures.append(f"64 MB line: status {status}, stderr {err[:300]!r}")
        if SOLVED not in out.splitlines():
            failures.append(f"64 MB line: the next line is not solved; stdout {out[:300]!r}")
        if peak_mb > MAX_RSS_MB:
            failures.append(f"64 MB line: peak memory {peak_mb:.0f} MB, expected below {MAX_RSS_MB} MB")

        # The same 64 MB as the last line, without a newline at its end.
        status, out, err = run(program, b"a=50 b=60 A=40\n" + huge)
        if status != 2 or err.strip() != "kelvad-calc: ligne 2 : ligne de plus de 1048576 octets, ignorée" \
                or SOLVED not in out.splitlines():
            failures.append(f"64 MB last line: status {status}, stdout {out[:200]!r}, stderr {err[:300]!r}")

        # A line just at the limit is still read: its 1 MiB word is refused as a word, quoted
        # by its first 40 characters only (two bytes each: the cut keeps them whole).
        word = "a=" + "é" * (((1 << 20) - 2) // 2)
        status, out, err = run(program, word.encode() + b"\na=50 b=60 A=40\n")
        expected = "kelvad-calc: ligne 1 : valeur illisible « " + "é" * 40 + "… » pour a ; Format : [-]dd°mm°ss"
        if status != 2 or err.strip() != expected or SOLVED not in out.splitlines():
            failures.append(f"1 MiB word: status {status}, stdout {out[:200]!r}, stderr {err[:300]!r}")

    for f in failures:
        print(f)
    print("long lines: " + ("as expected" if not failures else f"{len(failures)} failure(s)"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
