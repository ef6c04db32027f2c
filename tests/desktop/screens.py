#!/usr/bin/env python3
"""Plays screen tours in the window under Xvfb and checks the pictures they save.

    screens.py [--shapes TAGS] FAREWAY OUTDIR SCRIPT [SCRIPT...]

Every `screenshot NAME.png` of a script must come out as a 1280x720 PNG with
something on it, and each run must end without an error event. Right after each
one the window takes the other shapes phones come in (`screen W H` resizes it) and
saves OUTDIR/shapes/NAME_<tag>.png at each: 4x3, 19.5x9, 20x9 and 21x9, all 720
high; then it goes back to 1280x720 and the tour goes on. --shapes picks some of
them (comma-separated tags) or none. A script's "# args:" comment adds runner
options (paths relative to the script; English unless they name a --lang). A
"# serve: DIR" comment serves that folder (relative to the script) over HTTP on
127.0.0.1 while the tour runs; "{port}" in the script's lines is its port. Exit 77
(skipped) when Xvfb is not installed. To refresh the README's pictures (smooth
edges even on software GL):

    FAREWAY_MSAA=4 python3 tests/desktop/screens.py build/release/fareway docs/screens \
        tests/desktop/*.txt
"""

import functools
import http.server
import json
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import threading

WIDTH, HEIGHT = 1280, 720
# Landscape phones and tablets, by aspect: (tag, width, height).
SHAPES = [("4x3", 960, 720), ("19.5x9", 1560, 720), ("20x9", 1600, 720), ("21x9", 1680, 720)]
SCREEN = "1920x1080x24"  # the virtual display: room for the widest shape


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    """A loopback HTTP server for folder, running in a thread; shut it down after."""
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def shape_name(name, tag):
    stem, ext = os.path.splitext(name)
    return os.path.join("shapes", f"{stem}_{tag}{ext}")


def with_shapes(lines, shapes):
    """The script with every screenshot followed by its shape variants."""
    out = []
    for raw in lines:
        out.append(raw)
        line = raw.strip()
        if line.startswith("screenshot ") and shapes:
            name = line.split()[1]
            for tag, w, h in shapes:
                out += [f"screen {w} {h}\n", "frames 2\n", f"screenshot {shape_name(name, tag)}\n"]
            out += [f"screen {WIDTH} {HEIGHT}\n", "frames 2\n"]
    return out


def run_tour(fareway, script, outdir, shapes):
    """The failures of one script's run."""
    shots, extra, served = [], [], None
    base = os.path.dirname(script)
    with open(script, encoding="utf-8") as f:
        lines = f.readlines()
    for line in lines:
        line = line.strip()
        if line.startswith("# serve:"):
            served = os.path.join(base, line[len("# serve:"):].strip())
        if line.startswith("screenshot "):
            shots.append((line.split()[1], WIDTH, HEIGHT))
            shots += [(shape_name(line.split()[1], tag), w, h) for tag, w, h in shapes]
        if line.startswith("# args:"):
            for arg in line[len("# args:"):].split():
                extra.append(os.path.join(base, arg) if arg.endswith(".json") else arg)
    for name, _, _ in shots:
        if os.path.exists(os.path.join(outdir, name)):
            os.remove(os.path.join(outdir, name))
    if shapes:
        os.makedirs(os.path.join(outdir, "shapes"), exist_ok=True)

    server = serve(served) if served else None
    with tempfile.TemporaryDirectory() as data:
        played = os.path.join(data, os.path.basename(script))
        with open(played, "w", encoding="utf-8") as f:
            text = "".join(with_shapes(lines, shapes))
            f.write(text.replace("{port}", str(server.server_address[1])) if server else text)
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", LANG="en_US.UTF-8")
        env.pop("SDL_VIDEODRIVER", None)
        run = subprocess.run(
            # A display number of our own: parallel runs starting at the same one can collide.
            ["xvfb-run", "-a", "-n", str(random.randint(100, 30000)), "-s", f"-screen 0 {SCREEN}",
             fareway, "--script", played, "--data-dir", os.path.join(data, "profile"),
             "--clock", "2026-03-01T10:00:00", "--seed", "7"]
            + ([] if "--lang" in extra else ["--lang", "en"]) + extra,
            cwd=outdir, env=env, capture_output=True, text=True, timeout=900)
    if server:
        server.shutdown()

    failures = []
    events = []
    for raw in run.stdout.splitlines():
        try:
            events.append(json.loads(raw))
        except json.JSONDecodeError:
            pass
    if run.returncode != 0:
        failures.append(f"exit code {run.returncode}")
    for e in events:
        if e.get("ev") == "error":
            failures.append(f"line {e.get('line')}: {e.get('text')}")
    if not any(e.get("ev") == "log" and str(e.get("text", "")).startswith("Window: ") for e in events):
        failures.append("the game did not open its window")
    for name, w, h in shots:
        path = os.path.join(outdir, name)
        if not os.path.exists(path):
            failures.append(f"{name} was not saved")
            continue
        size = png_size(path)
        if size != (w, h):
            failures.append(f"{name} is {size}, not {w}x{h}")
        # A blank or single-colour frame compresses to almost nothing.
        if os.path.getsize(path) < 20000:
            failures.append(f"{name} looks empty ({os.path.getsize(path)} bytes)")
    if failures and run.stderr:
        failures.append("--- stderr:\n" + run.stderr[-3000:])
    return [f"{os.path.basename(script)}: {f}" for f in failures], len(shots)


def main():
    args = sys.argv[1:]
    shapes = SHAPES
    if len(args) >= 2 and args[0] == "--shapes":
        wanted = [] if args[1] == "none" else args[1].split(",")
        unknown = [t for t in wanted if t not in {tag for tag, _, _ in SHAPES}]
        if unknown:
            print(f"unknown shapes {unknown}; the shapes are {[tag for tag, _, _ in SHAPES]} or none")
            return 2
        shapes = [s for s in SHAPES if s[0] in wanted]
        args = args[2:]
    fareway, outdir = os.path.abspath(args[0]), os.path.abspath(args[1])
    scripts = [os.path.abspath(a) for a in args[2:]]
    if not shutil.which("xvfb-run"):
        print("skipped: xvfb-run is not installed")
        return 77
    os.makedirs(outdir, exist_ok=True)
    failures, saved = [], 0
    for script in scripts:
        bad, shots = run_tour(fareway, script, outdir, shapes)
        failures += bad
        saved += shots
    if failures:
        print("\n".join(failures))
        return 1
    print(f"{saved} screens saved in {outdir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
