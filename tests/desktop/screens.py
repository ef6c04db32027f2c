#!/usr/bin/env python3
"""Plays the screen tour in the window under Xvfb and checks the pictures it saves.

    screens.py FAREWAY SCRIPT OUTDIR

Every `screenshot NAME.png` of the script must come out as a 1280x720 PNG with
something on it, and the run must end without an error event. Exit 77 (skipped)
when Xvfb is not installed. To refresh the README's pictures:

    python3 tests/desktop/screens.py build/debug/fareway tests/desktop/screens.txt docs/screens
"""

import json
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 1280, 720


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def main():
    fareway, script, outdir = (os.path.abspath(a) for a in sys.argv[1:4])
    if not shutil.which("xvfb-run"):
        print("skipped: xvfb-run is not installed")
        return 77
    with open(script, encoding="utf-8") as f:
        shots = [line.split()[1] for line in f if line.strip().startswith("screenshot ")]
    os.makedirs(outdir, exist_ok=True)
    for name in shots:
        if os.path.exists(os.path.join(outdir, name)):
            os.remove(os.path.join(outdir, name))

    with tempfile.TemporaryDirectory() as data:
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", LANG="en_US.UTF-8")
        env.pop("SDL_VIDEODRIVER", None)
        run = subprocess.run(
            # A display number of our own: parallel runs starting at the same one can collide.
            ["xvfb-run", "-a", "-n", str(random.randint(100, 30000)), "-s", f"-screen 0 {WIDTH}x{HEIGHT}x24", fareway, "--script", script, "--data-dir", data,
             "--clock", "2026-03-01T10:00:00", "--seed", "7", "--lang", "en"],
            cwd=outdir, env=env, capture_output=True, text=True, timeout=900)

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
            failures.append(f"script line {e.get('line')}: {e.get('text')}")
    if not any(e.get("ev") == "log" and str(e.get("text", "")).startswith("Window: ") for e in events):
        failures.append("the game did not open its window")
    for name in shots:
        path = os.path.join(outdir, name)
        if not os.path.exists(path):
            failures.append(f"{name} was not saved")
            continue
        size = png_size(path)
        if size != (WIDTH, HEIGHT):
            failures.append(f"{name} is {size}, not {WIDTH}x{HEIGHT}")
        # A blank or single-colour frame compresses to almost nothing.
        if os.path.getsize(path) < 20000:
            failures.append(f"{name} looks empty ({os.path.getsize(path)} bytes)")

    if failures:
        print("\n".join(failures))
        if run.stderr:
            print("--- stderr:\n" + run.stderr[-3000:])
        return 1
    print(f"{len(shots)} screens saved in {outdir}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
