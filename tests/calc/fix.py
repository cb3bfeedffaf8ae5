#!/usr/bin/env python3
"""kelvad-calc fix run as a user runs it. The sights are made from a known position with the
program's own commands: `sun` gives the sun's hour angle and declination there, this test works
out the true altitude, and `sight` turns it back into a sextant reading. The fix must give the
position back within 0.1′, in text and in JSON; a poor cut warns on standard error and still
prints the fix (status 0); one sight prints its line and no fix (status 1), as do lines that do
not meet, with nothing on standard output; a sight that cannot
be reduced is named on standard error (status 2) with nothing on standard output; --explain
lays out each sight's form, whose numbers give its values again.

Usage: fix.py KELVAD_CALC DATA_DIR
"""
import json
import math
import os
import re
import subprocess
import sys
import tempfile

from scratch_program import program_in
from working import close, evaluate

MINUTE = 1 / 60


def call(program, words, stdin=""):
    done = subprocess.run([program] + words, input=stdin.encode("utf-8"), capture_output=True,
                          cwd=os.path.dirname(program), timeout=60)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def number(program, words, name):
    status, out, err = call(program, ["--format", "json"] + words)
    assert status == 0, (words, out, err)
    return json.loads(out.splitlines()[0])["values"][name]["value"]


def sight_line(program, latitude, longitude, date, clock, zone, limb, eye):
    """A sight taken at the position (longitude west positive): the reading that gives the
    sun's true altitude there."""
    words = ["sun", date, "hour=" + clock, "zone=" + str(zone), "longitude=" + repr(longitude)]
    hour_angle = number(program, words, "hourangle")
    declination = number(program, words, "declination")
    rad = math.radians
    altitude = math.degrees(math.asin(math.sin(rad(latitude)) * math.sin(rad(declination)) +
                                      math.cos(rad(latitude)) * math.cos(rad(declination)) * math.cos(rad(hour_angle))))
    reading = number(program, ["sight", "Ht=" + repr(altitude), "eye=" + str(eye), "collimation=0", "limb=" + limb], "Hi")
    return f"date={date} time={clock} Hi={reading!r} limb={limb} eye={eye} zone={zone}"


# (what, true position, DR, sights as (date, clock, zone, limb, eye))
FIXES = [
    ("two sights, north, west", (47.25, 5.5), (47.5, 5.2),
     [("21/6/2024", "09:00:00", 0, "lower", 3), ("21/6/2024", "13:30:00", 0, "upper", 3)]),
    ("three sights, south, east, zone +10", (-33.8, -151.3), (-34.1, -150.9),
     [("10/1/2025", "08:30:00", 10, "lower", 2.5), ("10/1/2025", "11:00:00", 10, "lower", 2.5),
      ("10/1/2025", "13:00:00", 10, "lower", 2.5)]),
]

POOR_CUT = ("21/6/2024", "08:00:00", 0, "lower", 3), ("21/6/2024", "09:00:00", 0, "lower", 3)
# Morning and afternoon near the equator: azimuths nearly opposite. Read 3° high, their circles
# of equal altitude are apart.
APART = (0.5, 30), (0.6, 30.2), [("21/3/2024", "08:00:00", -2, "lower", 3), ("21/3/2024", "16:00:00", -2, "lower", 3)]

TEXT_SIGHT = re.compile(r"^sight=(\d+) Ho=(-?\d+\.\d+) Hc=(-?\d+\.\d+) intercept=(-?\d+\.\d+) Zn=(\d+\.\d+)$")
TEXT_FIX = re.compile(r"^latitude=(-?\d+\.\d+) longitude=(-?\d+\.\d+)$")


def near(what, got, want, failures):
    (lat, lon), (true_lat, true_lon) = got, want
    if abs(lat - true_lat) > 0.1 * MINUTE or abs(lon - true_lon) * math.cos(math.radians(true_lat)) > 0.1 * MINUTE:
        failures.append(f"{what}: fix {lat}, {lon}, expected {true_lat}, {true_lon}")


def dr_words(dr):
    return ["--dr", repr(dr[0]), repr(dr[1])]


def main():
    binary, data_dir = sys.argv[1:3]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        program = program_in(scratch, binary, data_dir)

        for what, truth, dr, shots in FIXES:
            sights = "".join(sight_line(program, *truth, *shot) + "\n" for shot in shots)
            status, out, err = call(program, ["fix"] + dr_words(dr), sights)
            lines = out.splitlines()
            if status != 0 or err or len(lines) != len(shots) + 1:
                failures.append(f"{what}: status {status}, stdout {out!r}, stderr {err!r}")
                continue
            for k, line in enumerate(lines[:-1]):
                m = TEXT_SIGHT.match(line)
                if not m or int(m.group(1)) != k + 1:
                    failures.append(f"{what}: sight line {line!r}")
                elif abs(60 * (float(m.group(2)) - float(m.group(3))) - float(m.group(4))) > 0.01:
                    failures.append(f"{what}: the intercept of {line!r} is not 60 (Ho − Hc)")
            m = TEXT_FIX.match(lines[-1])
            if not m:
                failures.append(f"{what}: fix line {lines[-1]!r}")
            else:
                near(what + " (text)", (float(m.group(1)), float(m.group(2))), truth, failures)

            # JSON: numbers at full precision, the sights' working when asked.
            status, out, err = call(program, ["--format", "json", "--explain", "fix"] + dr_words(dr), sights)
            records = [json.loads(line) for line in out.splitlines()]
            if status != 0 or len(records) != len(shots) + 1:
                failures.append(f"{what} (json): status {status}, stdout {out!r}, stderr {err!r}")
                continue
            for record in records[:-1]:
                if not close(record["intercept"], 60 * (record["Ho"] - record["Hc"])):
                    failures.append(f"{what} (json): intercept {record}")
                if abs(record["residual"]) > 0.05:
                    failures.append(f"{what} (json): residual {record['residual']}")
                last = {}
                for step in record.get("working", []):
                    if step["substituted"] is not None:
                        last[step["quantity"]] = step["value"]
                        if not close(evaluate(step["substituted"]), step["value"]):
                            failures.append(f"{what}: {step['substituted']} does not give {step['value']}")
                for name, symbol in (("Ho", "Ho"), ("Hc", "Hc"), ("Zn", "Zn"), ("intercept", "a"), ("LHA", "LHA")):
                    if symbol not in last or not close(last[symbol], record[name]):
                        failures.append(f"{what}: the form ends {symbol} at {last.get(symbol)}, printed {record[name]}")
            fix = records[-1]
            near(what + " (json)", (fix["latitude"], fix["longitude"]), truth, failures)

        # Sights saved by an editor that writes a byte order mark and CR LF: the same fix.
        truth, dr = FIXES[0][1], FIXES[0][2]
        sights = "".join(sight_line(program, *truth, *shot) + "\n" for shot in FIXES[0][3])
        plain = call(program, ["fix"] + dr_words(dr), sights)
        marked = call(program, ["fix"] + dr_words(dr), "\ufeff" + sights.replace("\n", "\r\n"))
        if plain[0] != 0 or marked != plain:
            failures.append(f"byte order mark: {marked!r}, without it {plain!r}")

        # CSV: a row a sight, then the fix.
        truth, dr = FIXES[1][1], FIXES[1][2]
        sights = "".join(sight_line(program, *truth, *shot) + "\n" for shot in FIXES[1][3])
        status, out, err = call(program, ["--format", "csv", "fix"] + dr_words(dr), sights)
        rows = [line.split(",") for line in out.splitlines()]
        if status != 0 or [row[:2] for row in rows] != [["sight", "1"], ["sight", "2"], ["sight", "3"], ["fix", "latitude"]]:
            failures.append(f"csv: status {status}, stdout {out!r}, stderr {err!r}")
        else:
            near("csv", (float(rows[-1][2]), float(rows[-1][4])), truth, failures)

        # --explain in text: each sight's line followed by its form.
        truth, dr = FIXES[0][1], FIXES[0][2]
        sights = "".join(sight_line(program, *truth, *shot) + "\n" for shot in FIXES[0][3])
        status, out, err = call(program, ["--lang", "EN", "--explain", "fix"] + dr_words(dr), sights)
        if status != 0 or "Sight 2: on 21/6/2024" not in out or "Computed altitude Hc" not in out or \
                not TEXT_FIX.match(out.splitlines()[-1]):
            failures.append(f"explain: status {status}, stdout {out!r}")

        # A poor cut: the warning on standard error, the fix still printed, status 0.
        sights = "".join(sight_line(program, *truth, *shot) + "\n" for shot in POOR_CUT)
        status, out, err = call(program, ["fix"] + dr_words(dr), sights)
        lines = out.splitlines()
        if status != 0 or not err.startswith("kelvad-calc: avertissement : mauvais croisement") or len(lines) != 3:
            failures.append(f"poor cut: status {status}, stdout {out!r}, stderr {err!r}")
        else:
            near("poor cut", tuple(float(x) for x in TEXT_FIX.match(lines[-1]).groups()), truth, failures)

        # One sight: its line, no fix, status 1.
        one = sight_line(program, *truth, *FIXES[0][3][0]) + "\n"
        for lang, said in (([], "une seule droite de hauteur"), (["--lang", "EN"], "one line of position only")):
            status, out, err = call(program, lang + ["fix"] + dr_words(dr), one)
            if status != 1 or not TEXT_SIGHT.match(out.strip()) or err != f"kelvad-calc: {said}\n":
                failures.append(f"one sight {lang}: status {status}, stdout {out!r}, stderr {err!r}")

        # Lines that do not meet: no fix made up, status 1, the poor cut still a warning.
        apart_truth, apart_dr, apart_shots = APART
        sights = "".join(re.sub(r"Hi=(\S+)", lambda m: f"Hi={float(m.group(1)) + 3!r}",
                                sight_line(program, *apart_truth, *shot)) + "\n" for shot in apart_shots)
        status, out, err = call(program, ["fix"] + dr_words(apart_dr), sights)
        said = err.splitlines()
        if status != 1 or out or len(said) != 2 or not said[0].startswith("kelvad-calc: avertissement : mauvais croisement") \
                or not said[1].startswith("kelvad-calc: les droites de hauteur ne se coupent pas"):
            failures.append(f"lines apart: status {status}, stdout {out!r}, stderr {err!r}")

        # Bad input: the sight named, nothing printed, status 2.
        good = sight_line(program, *truth, *FIXES[0][3][0])
        bad = [
            ("a date out of range", good + "\n" + good.replace("21/6/2024", "21/6/2100"), "Visée 2 : date"),
            ("the sun below the horizon", good.replace("09:00:00", "23:00:00") + "\n" + good,
             "Visée 1 : le Soleil est sous l’horizon"),
            ("an unreadable reading", good + "\n" + good.replace("Hi=", "Hi=x"), "ligne 2 : valeur illisible"),
            ("a sight without its eye height", re.sub(r" eye=\S+", "", good), "ligne 1 : visée sans eye"),
        ]
        for what, stdin, said in bad:
            status, out, err = call(program, ["fix"] + dr_words(dr), stdin)
            if status != 2 or out or not err.startswith("kelvad-calc: " + said):
                failures.append(f"{what}: status {status}, stdout {out!r}, stderr {err!r}")
        for what, words, said in (("no DR", ["fix"], "fix demande la position estimée"),
                                  ("course without speed", ["fix", "--course", "45"] + dr_words(dr),
                                   "--course et --speed vont ensemble")):
            status, out, err = call(program, words, good + "\n")
            if status != 2 or out or not err.startswith("kelvad-calc: " + said):
                failures.append(f"{what}: status {status}, stdout {out!r}, stderr {err!r}")

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
