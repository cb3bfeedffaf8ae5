#!/usr/bin/env python3
"""kelvad-calc --explain --format json: every "substituted" expression is evaluated again here,
with an evaluator of this test's own (Python's arithmetic, trigonometry in degrees), and gives
its step's "value"; the last step of each quantity gives the value printed for it; a triangle
that does not exist names the failing quantity; an ambiguous one prints both triangles, each
with its own working. The sun's working ends on the hour angle, declination and equation of
time printed, on either model; each day found by a search has its own steps after the notes of
the searches.

Usage: working.py KELVAD_CALC DATA_DIR
"""
import ast
import json
import math
import os
import subprocess
import sys
import tempfile

from scratch_program import program_in

FUNCTIONS = {
    "sin": lambda x: math.sin(math.radians(x)),
    "cos": lambda x: math.cos(math.radians(x)),
    "tan": lambda x: math.tan(math.radians(x)),
    "asin": lambda x: math.degrees(math.asin(x)),
    "acos": lambda x: math.degrees(math.acos(x)),
    "atan": lambda x: math.degrees(math.atan(x)),
    "atan2": lambda y, x: math.degrees(math.atan2(y, x)),
    "sqrt": math.sqrt,
    "abs": abs,
}


def evaluate(text):
    """The value of a plain expression: numbers, + - * / ^, parentheses and FUNCTIONS."""
    tree = ast.parse(text.replace("°", "").replace("^", "**"), mode="eval")

    def value(node):
        if isinstance(node, ast.Expression):
            return value(node.body)
        if isinstance(node, ast.Constant) and isinstance(node.value, (int, float)):
            return float(node.value)
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, (ast.USub, ast.UAdd)):
            v = value(node.operand)
            return -v if isinstance(node.op, ast.USub) else v
        if isinstance(node, ast.BinOp):
            ops = {ast.Add: lambda a, b: a + b, ast.Sub: lambda a, b: a - b, ast.Mult: lambda a, b: a * b,
                   ast.Div: lambda a, b: a / b, ast.Pow: lambda a, b: a ** b}
            return ops[type(node.op)](value(node.left), value(node.right))
        if isinstance(node, ast.Call) and isinstance(node.func, ast.Name) and node.func.id in FUNCTIONS:
            return FUNCTIONS[node.func.id](*[value(a) for a in node.args])
        raise ValueError("not a plain expression: " + ast.dump(node))

    return value(tree)


def close(x, y):
    return abs(x - y) <= 1e-9 * max(1.0, abs(y))


def run(program, words):
    done = subprocess.run([program, "--explain", "--format", "json"] + words, capture_output=True,
                          cwd=os.path.dirname(program), timeout=60)
    return done.returncode, [json.loads(line) for line in done.stdout.decode("utf-8").splitlines()]


# (what, words, solutions printed)
SOLVED = [
    ("three sides", ["triangle", "a=50", "b=60", "c=70"], 1),
    ("two sides and the included angle", ["triangle", "a=50", "b=60", "C=40"], 1),
    ("the ambiguous case: two triangles", ["triangle", "a=50", "b=60", "A=40"], 2),
    ("three angles, through the polar triangle", ["triangle", "A=70", "B=80", "C=95"], 1),
    ("a side and two angles, through the polar triangle", ["triangle", "c=70", "A=60", "B=80"], 1),
    ("plane, two sides and the included angle", ["--plane", "triangle", "a=3", "b=4", "C=60"], 1),
    ("plane, the ambiguous case", ["--plane", "triangle", "a=3", "b=4", "A=30"], 2),
    ("plane, three angles", ["--plane", "triangle", "A=30", "B=60", "C=90"], 1),
    ("sight reduction: the true altitude", ["sight", "Hi=35°20", "eye=10", "limb=lower"], 1),
    ("dial: both signs of a root", ["dial", "G=1", "X=0.5", "site=40"], 2),
    ("dial: the shadow from the sun", ["dial", "G=1", "site=40", "azimuth=30"], 1),
]

# The dial's printed names and the symbols of its working.
SYMBOLS = {"azimuth": "Az", "site": "h"}

# (what, words, solutions printed, printed name -> symbol of the working, searches noted)
SUN = [
    ("sun: the instant known, compact model",
     ["sun", "11/2/2024", "hour=9:30", "zone=1", "longitude=170"], 1,
     {"hourangle": "H", "declination": "δ", "eot": "E"}, False),
    ("sun: the instant known, precise model",
     ["--sun", "precise", "sun", "11/2/2024", "hour=9:30", "zone=1", "longitude=170"], 1,
     {"hourangle": "H", "declination": "δ", "eot": "E"}, False),
    ("sun: the days of a declination, each with its hour angle",
     ["--year", "2024", "sun", "declination=10", "zone=1", "longitude=-20"], 2, {"hourangle": "H"}, True),
    ("sun: the days of an equation of time",
     ["--year", "2024", "sun", "eot=-1"], 4, {}, True),
]

# (what, words, text the failing step says)
NO_TRIANGLE = [
    ("a side longer than the half sum", ["triangle", "a=10", "b=20", "c=50"], "c = 50° ≥ s"),
    ("plane, a shorter than b sin A", ["--plane", "triangle", "a=1", "b=4", "A=30"], "a = 1 m < b sin A"),
]


def results_of(program, what, words, count, failures):
    """The results of a problem that must be solved with `count` solutions, each with a working."""
    status, results = run(program, words)
    if status != 0 or len(results) != count:
        failures.append(f"{what}: status {status}, {len(results)} results, expected {count}")
        return []
    for result in results:
        if not result.get("working"):
            failures.append(f"{what}: solution {result['solution']} has no working")
    return [result for result in results if result.get("working")]


def check_steps(what, working, failures, found_values=False):
    """Evaluates every substituted step again; returns the last value of each quantity (also of
    the steps without a formula, a search's result, when `found_values`)."""
    last = {}
    for step in working:
        if step["value"] is not None and (found_values or step["substituted"] is not None):
            last[step["quantity"]] = step["value"]
        if step["substituted"] is None:
            continue
        got = evaluate(step["substituted"])
        if not close(got, step["value"]):
            failures.append(f"{what}: {step['substituted']} gives {got}, the step says {step['value']}")
    return last


def main():
    binary, data_dir = sys.argv[1:3]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        program = program_in(scratch, binary, data_dir)

        for what, words, count in SOLVED:
            results = results_of(program, what, words, count, failures)
            for result in results:
                last = check_steps(what, result["working"], failures)
                for name, printed in result["values"].items():
                    if not isinstance(printed, dict):
                        continue
                    name = SYMBOLS.get(name, name)
                    if name not in last:
                        failures.append(f"{what}: no step gives {name}")
                    elif not close(last[name], printed["value"]):
                        failures.append(f"{what}: the working ends {name} at {last[name]}, printed {printed['value']}")
            if count == 2 and len({json.dumps(r["working"]) for r in results}) != 2:
                failures.append(f"{what}: the two triangles have the same working")

        for what, words, count, symbols, searched in SUN:
            results = results_of(program, what, words, count, failures)
            for result in results:
                working = result["working"]
                last = check_steps(what, working, failures, found_values=True)
                for name, symbol in symbols.items():
                    printed = result["values"].get(name)
                    if not isinstance(printed, dict) or symbol not in last:
                        failures.append(f"{what}: {name} printed as {printed}, working symbols {sorted(last)}")
                    elif not close(last[symbol], printed["value"]):
                        failures.append(f"{what}: the working ends {symbol} at {last[symbol]}, printed {printed['value']}")
                noted = any(step["substituted"] is None and step["quantity"] == "d" for step in working)
                if noted != searched:
                    failures.append(f"{what}: searches noted {noted}, expected {searched}")
            if symbols and count > 1 and len({json.dumps(r["working"]) for r in results}) != count:
                failures.append(f"{what}: the days offered share one working")

        for what, words, said in NO_TRIANGLE:
            status, results = run(program, words)
            if status != 1 or len(results) != 1 or results[0]["solution"] != 0:
                failures.append(f"{what}: status {status}, results {results}")
                continue
            rules = " | ".join(step["rule"] for step in results[0].get("working", []))
            if said not in rules or "pas de triangle" not in rules:
                failures.append(f"{what}: the working does not say «{said} : pas de triangle»: {rules}")

    for failure in failures:
        print(failure)
    print(f"{len(SOLVED) + len(SUN) + len(NO_TRIANGLE)} problems, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
