#!/usr/bin/env python3
"""kelvad-calc figure: each view written to a file that its readers open (pdfinfo for PDF, an
XML parser for SVG, the PNG header), at the size the figure window exports it; the dial at true
size on its sheet, measured on the page: the equinox line and the solstice curves where the
noon line crosses them stand at the distances the gnomon's height and the latitude give, and
the red scale bar is as long as its label says; too large for A3, the dial is drawn reduced and
the scale is said, too small to read it is drawn enlarged and that is said. A file that cannot be written is an error that leaves any file already there
as it was and no partial file behind.

Usage: figure.py KELVAD_CALC DATA_DIR
"""
import math
import os
import re
import resource
import signal
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

from scratch_program import program_in

MM_PER_POINT = 25.4 / 72
A4 = (210.0, 297.0)
A3_ACROSS = (420.0, 297.0)
FIXED = (800, 600)  # the size of an exported picture that is not at true size


def run(program, words, limit_bytes=None):
    def limit():
        # A file size limit makes the writes fail as a full disk does (the signal ignored, the
        # write returns an error).
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
        resource.setrlimit(resource.RLIMIT_FSIZE, (limit_bytes, limit_bytes))

    done = subprocess.run([program] + words, capture_output=True, cwd=os.path.dirname(program), timeout=120,
                          preexec_fn=limit if limit_bytes else None)
    return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


def pdf_page_mm(path):
    """The page size of a PDF in millimetres, as pdfinfo reads it (None when it cannot)."""
    done = subprocess.run(["pdfinfo", path], capture_output=True, timeout=60)
    found = re.search(r"Page size:\s+([\d.]+) x ([\d.]+) pts", done.stdout.decode("utf-8", "replace"))
    if done.returncode != 0 or not found:
        return None
    return float(found.group(1)) * MM_PER_POINT, float(found.group(2)) * MM_PER_POINT


def pdf_text(path):
    done = subprocess.run(["pdftotext", "-enc", "UTF-8", path, "-"], capture_output=True, timeout=60)
    return done.stdout.decode("utf-8", "replace")


def svg_root(path):
    try:
        root = ElementTree.parse(path).getroot()
    except ElementTree.ParseError:
        return None
    return root if root.tag.endswith("svg") else None


def svg_length_mm(text):
    """An SVG width or height in millimetres: in points ("pt") or in pixels of 1/96 inch."""
    if text.endswith("pt"):
        return float(text[:-2]) * MM_PER_POINT
    return float(text.rstrip("px")) * 25.4 / 96


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def close_to(size, want, tolerance):
    return size is not None and all(abs(a - b) <= tolerance for a, b in zip(size, want))


# (what, words, file name, expected page size: in mm for PDF and SVG, in pixels for PNG)
FILES = [
    ("triangle, PDF", ["figure", "triangle", "a=50", "b=60", "A=40"], "t.pdf",
     (FIXED[0] * MM_PER_POINT, FIXED[1] * MM_PER_POINT)),
    ("triangle, SVG, the second solution", ["figure", "triangle", "a=50", "b=60", "A=40", "solution=2"], "t.svg",
     (FIXED[0] * MM_PER_POINT, FIXED[1] * MM_PER_POINT)),
    ("plane triangle, PNG", ["--plane", "figure", "triangle", "a=3", "b=4", "c=5"], "t.png", FIXED),
    ("sun's year, SVG", ["figure", "year", "--year", "2031"], "sun.svg", (FIXED[0] * MM_PER_POINT, FIXED[1] * MM_PER_POINT)),
    ("sun's year, precise sun, PDF", ["figure", "year", "--year", "2031", "--sun", "precise"], "sun.PDF",
     (FIXED[0] * MM_PER_POINT, FIXED[1] * MM_PER_POINT)),
    ("dial at true size, A4 upright", ["figure", "dial", "latitude=48°51", "gnomon=6.5"], "dial.pdf", A4),
    ("dial in clock time, SVG on A4", ["figure", "dial", "latitude=48.85", "gnomon=6.5", "longitude=-2.35",
                                       "zone=1:00", "civil", "half-hours", "--year", "2031"], "civil.svg", A4),
    # The dial sheet as PNG: A4 across at the sheet's 200 dots per inch.
    ("dial, PNG", ["figure", "dial", "latitude=-33.9", "gnomon=10"], "south.png",
     (round(A4[1] / 25.4 * 200), round(A4[0] / 25.4 * 200))),
    ("wall dial on the Letter sheet asked for", ["figure", "dial", "latitude=48.85", "gnomon=8", "wall=30",
                                                 "paper=Letter", "style=2"], "wall.pdf", (279.4, 215.9)),
    ("working, PDF", ["figure", "working", "a=50", "b=60", "A=40"], "w.pdf", A4),
]


def check_file(path, want):
    """A message when the file is not what its extension says, at the size expected."""
    ext = os.path.splitext(path)[1].lower()
    if ext == ".pdf":
        size = pdf_page_mm(path)
        return None if close_to(size, want, 0.05) else f"PDF page {size} mm, expected {want}"
    if ext == ".svg":
        root = svg_root(path)
        if root is None:
            return "not an SVG document"
        size = (svg_length_mm(root.get("width")), svg_length_mm(root.get("height")))
        return None if close_to(size, want, 0.05) else f"SVG page {size} mm, expected {want}"
    size = png_size(path)
    return None if size == tuple(want) else f"PNG of {size}, expected {want}"


# ---- The dial measured on its page ---------------------------------------------------------

NUMBER = r"-?\d+(?:\.\d+)?(?:e-?\d+)?"


def svg_paths(root, stroke):
    """The polylines of every path stroked in `stroke` ("rgb(...)"), in millimetres of the page."""
    lines = []
    for node in root.iter():
        style = dict(part.split(":", 1) for part in node.get("style", "").replace(" ", "").split(";") if ":" in part)
        if not node.tag.endswith("path") or style.get("stroke") != stroke:
            continue
        scale, dx, dy = 1.0, 0.0, 0.0
        matrix = re.match(rf"matrix\(({NUMBER}),0,0,({NUMBER}),({NUMBER}),({NUMBER})\)",
                          node.get("transform", "matrix(1,0,0,1,0,0)").replace(" ", ""))
        if matrix:
            scale, dx, dy = float(matrix.group(1)), float(matrix.group(3)), float(matrix.group(4))
        numbers = [float(n) for n in re.findall(NUMBER, re.sub(r"[A-Za-z]", " ", node.get("d", "")))]
        points = [((numbers[i] * scale + dx) * MM_PER_POINT, (numbers[i + 1] * scale + dy) * MM_PER_POINT)
                  for i in range(0, len(numbers) - 1, 2)]
        lines.append(points)
    return lines


def check_true_size(program, scratch, failures):
    """A horizontal dial of a 10 mm gnomon at 40° N: at noon the shadow's tip stands G tan(φ)
    north of the foot at the equinoxes, G tan(φ − ε) at the June solstice, G tan(φ + ε) at the
    December one, so the equinox line lies G (tan φ − tan(φ − ε)) from the June curve's
    nearest point and G (tan(φ + ε) − tan φ) from the December curve's."""
    gnomon, latitude, obliquity = 10.0, 40.0, 23.44
    svg = os.path.join(scratch, "measured.svg")
    pdf = os.path.join(scratch, "measured.pdf")
    for path in (svg, pdf):
        status, _, err = run(program, ["figure", "dial", f"latitude={latitude}", f"gnomon={gnomon}", "-o", path])
        if status != 0:
            failures.append(f"measured dial: status {status}: {err}")
            return
    root = svg_root(svg)
    if root is None:
        failures.append("measured dial: no SVG")
        return
    equinox = [p for line in svg_paths(root, "rgb(10%,55%,10%)") for p in line]
    june = [p for line in svg_paths(root, "rgb(85%,45%,0%)") for p in line]
    december = [p for line in svg_paths(root, "rgb(0%,30%,80%)") for p in line]
    if not equinox or not june or not december:
        failures.append(f"measured dial: curves not found ({len(equinox)}, {len(june)}, {len(december)} points)")
        return
    ys = [y for _, y in equinox]
    if max(ys) - min(ys) > 0.01:
        failures.append(f"measured dial: the equinox line is not straight east-west ({min(ys)}..{max(ys)} mm)")
    rad = math.radians
    # North is up the page: the June curve's noon point (its northernmost) lies below the
    # equinox line, between it and the foot; the December curve's (its southernmost) above it.
    june_gap = min(y for _, y in june) - ys[0]
    december_gap = ys[0] - max(y for _, y in december)
    want_june = gnomon * (math.tan(rad(latitude)) - math.tan(rad(latitude - obliquity)))
    want_december = gnomon * (math.tan(rad(latitude + obliquity)) - math.tan(rad(latitude)))
    for name, got, want in (("June", june_gap, want_june), ("December", december_gap, want_december)):
        if abs(got - want) > 0.05:
            failures.append(f"measured dial: equinox line {got:.3f} mm from the {name} curve, expected {want:.3f} mm")
    # The scale bar, as long on the page as its label says.
    bars = svg_paths(root, "rgb(80%,0%,0%)")
    label = re.search(r"(\d+(?:[.,]\d+)?) mm", pdf_text(pdf))
    if not bars or not label:
        failures.append(f"measured dial: scale bar {bars} or its label {label} not found")
        return
    (x0, _), (x1, _) = bars[0][0], bars[0][-1]
    if abs(abs(x1 - x0) - float(label.group(1).replace(",", "."))) > 0.05:
        failures.append(f"measured dial: scale bar {abs(x1 - x0):.3f} mm long, labelled {label.group(0)}")


def main():
    binary, data_dir = sys.argv[1:3]
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        program = program_in(scratch, binary, data_dir)

        for what, words, name, want in FILES:
            path = os.path.join(scratch, name)
            status, out, err = run(program, words + ["-o", path])
            if status != 0 or out or err:
                failures.append(f"{what}: status {status}, output {out!r}, errors {err!r}")
            elif (fault := check_file(path, want)) is not None:
                failures.append(f"{what}: {fault}")

        # The working as text: the given values and each triangle of the ambiguous case.
        text = os.path.join(scratch, "w.txt")
        status, _, err = run(program, ["--lang", "EN", "figure", "working", "a=50", "b=60", "A=40", "-o", text])
        lines = open(text, encoding="utf-8").read().splitlines() if status == 0 else []
        if status != 0 or not any(line.strip() == "A = 40°  (40°)" or line.strip().startswith("A = 40")
                                  for line in lines) or sum("olution" in line for line in lines) < 2:
            failures.append(f"working as text: status {status} {err!r}, lines {lines[:12]}")
        # A triangle with no solution: the working still says why, the status says none.
        status, _, err = run(program, ["figure", "working", "a=10", "b=20", "c=50", "-o", text])
        said = open(text, encoding="utf-8").read() if os.path.exists(text) else ""
        if status != 1 or "pas de triangle" not in said or "Pas de solution" not in err:
            failures.append(f"working with no triangle: status {status}, errors {err!r}, text {said[-200:]!r}")

        # Too large for A3 at true size (1131 x 774 mm): 1:3 on A3 across, and said.
        large = os.path.join(scratch, "large.pdf")
        status, out, err = run(program, ["figure", "dial", "latitude=48°51", "gnomon=40", "-o", large])
        if status != 0 or "1:3" not in err or "A3" not in err or not close_to(pdf_page_mm(large), A3_ACROSS, 0.05):
            failures.append(f"large dial: status {status}, errors {err!r}, page {pdf_page_mm(large)}")

        # Too small to read at true size (23 x 14 mm with a 1 mm gnomon): 5:1, said on standard
        # error and on the sheet.
        tiny = os.path.join(scratch, "tiny.pdf")
        status, out, err = run(program, ["figure", "dial", "latitude=48°51", "gnomon=1", "-o", tiny])
        printed = subprocess.run(["pdftotext", "-enc", "UTF-8", tiny, "-"], capture_output=True).stdout.decode("utf-8") \
            if os.path.exists(tiny) else ""
        if status != 0 or "agrandi à 5:1 sur A4" not in err or "Échelle 5:1" not in printed:
            failures.append(f"tiny dial: status {status}, errors {err!r}, sheet {printed!r}")

        check_true_size(program, scratch, failures)

        # A file that cannot be written: the message, status 2, and the file already there
        # whole, with nothing left beside it.
        keep = os.path.join(scratch, "keep.pdf")
        with open(keep, "wb") as f:
            f.write(b"the old figure")
        before = sorted(os.listdir(scratch))
        status, _, err = run(program, ["figure", "year", "--year", "2031", "-o", keep], limit_bytes=4096)
        if status != 2 or "keep.pdf" not in err or open(keep, "rb").read() != b"the old figure":
            failures.append(f"failed write: status {status}, errors {err!r}")
        if sorted(os.listdir(scratch)) != before:
            failures.append(f"failed write: files left {sorted(set(os.listdir(scratch)) - set(before))}")
        status, _, err = run(program, ["figure", "year", "-o", os.path.join(scratch, "no", "such", "y.svg")])
        if status != 2 or "y.svg" not in err:
            failures.append(f"write into no folder: status {status}, errors {err!r}")

    for failure in failures:
        print(failure)
    print(f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
