#!/usr/bin/env python3
"""Runs one scenario script through the headless runner and checks its event stream.

    check.py FAREWAY SCRIPT

The script says what it expects in comments:
    # expect: {"ev": "scene", "name": "MenuScene"}   an event whose fields include these, after the previous match
    # expect-not: {"ev": "error"}                      no event anywhere matches
    # expect: {"data": {"speed": {">": 3}}}            a number compared: ">" or "<" a bound
    # expect-exit: 2                                   the runner's exit code (default 0)
    # args: --lang zh                                  more runner options ({here}: the script's folder)
    # deterministic                                    a second run prints the very same stream
    # fixture                                          serve the loopback HTTP fixture (fixture_server.py);
                                                       {server} anywhere in the script is its address
    # host-config: {"bundles": ["{server}/a.zip"]}     the host substitute's configuration, inline
    # launches: 2                                      launch again on the same data folder
Every run gets a fresh data folder and the clock 2026-03-01T10:00:00 unless the
script's args say otherwise. With several launches, each launch's events follow a
{"ev": "launch", "n": N} event; with the fixture, each launch ends with
{"ev": "fixture", "launch": N, "requests": COUNT, "paths": [...]}, what it was asked.
"""

import contextlib
import json
import os
import subprocess
import sys
import tempfile

from fixture_server import FixtureServer

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


COMPARE = {">": lambda a, b: a > b, "<": lambda a, b: a < b}


def compared(have, want):
    """True when want is a comparison ({">": 3}) that the number have meets."""
    return (isinstance(want, dict) and want and set(want) <= set(COMPARE)
            and isinstance(have, (int, float)) and not isinstance(have, bool)
            and all(COMPARE[op](have, bound) for op, bound in want.items()))


def matches(event, want):
    for key, value in want.items():
        if key not in event:
            return False
        if compared(event[key], value):
            continue
        if isinstance(value, dict) and isinstance(event[key], dict):
            if not matches(event[key], value):
                return False
        elif event[key] != value:
            return False
    return True


def main():
    fareway, script = sys.argv[1], sys.argv[2]
    with open(script, encoding="utf-8") as f:
        text = f.read()
    wants_fixture = any(line.strip() == "# fixture" for line in text.splitlines())
    with contextlib.ExitStack() as stack:
        work = stack.enter_context(tempfile.TemporaryDirectory())
        if wants_fixture:
            server = stack.enter_context(FixtureServer(ASSETS))
            text = text.replace("{server}", server.url)
            script = os.path.join(work, os.path.basename(script))
            with open(script, "w", encoding="utf-8") as f:
                f.write(text)
        else:
            server = None
        return check(fareway, script, text, server, work, os.path.dirname(os.path.abspath(sys.argv[2])))


def check(fareway, script, text, server, work, here):
    expects, forbidden, exit_code, extra, twice, launches = [], [], 0, [], False, 1
    for number, line in enumerate(text.splitlines(), 1):
        line = line.strip()
        for tag, sink in (("# expect:", expects), ("# expect-not:", forbidden)):
            if line.startswith(tag):
                sink.append((number, json.loads(line[len(tag):])))
        if line.startswith("# expect-exit:"):
            exit_code = int(line[len("# expect-exit:"):])
        if line == "# deterministic":
            twice = True
        if line.startswith("# launches:"):
            launches = int(line[len("# launches:"):])
        if line.startswith("# args:"):
            extra += line[len("# args:"):].replace("{here}", here).split()
        if line.startswith("# host-config:"):
            config = os.path.join(work, "host-config.json")
            with open(config, "w", encoding="utf-8") as f:
                f.write(line[len("# host-config:"):].replace("{here}", here))
            extra += ["--host-config", config]

    env = dict(os.environ)
    if server:  # a proxy from the environment never sees the loopback fixture
        env.update(no_proxy="127.0.0.1,localhost", NO_PROXY="127.0.0.1,localhost")

    def play():
        with tempfile.TemporaryDirectory() as data:
            args = [fareway, "--headless", "--script", script, "--data-dir", data]
            if "--clock" not in extra:
                args += ["--clock", "2026-03-01T10:00:00"]
            out, code = "", 0
            for n in range(1, launches + 1):
                if launches > 1:
                    out += json.dumps({"ev": "launch", "n": n}) + "\n"
                run = subprocess.run(args + extra, capture_output=True, text=True, timeout=600, env=env)
                out += run.stdout
                code = code or run.returncode
                if server:
                    paths = server.take_hits()
                    out += json.dumps({"ev": "fixture", "launch": n, "requests": len(paths), "paths": paths}) + "\n"
            return subprocess.CompletedProcess(args, code, out, run.stderr)

    run = play()

    events = []
    for raw in run.stdout.splitlines():
        try:
            events.append(json.loads(raw))
        except json.JSONDecodeError:
            print(f"not an event line: {raw}")
            return 1

    failures = []
    if twice:
        again = play()
        if again.stdout != run.stdout:
            first, second = run.stdout.splitlines(), again.stdout.splitlines()
            at = next((i for i in range(min(len(first), len(second))) if first[i] != second[i]), min(len(first), len(second)))
            failures.append(f"a second run differs from event {at}:\n  {first[at] if at < len(first) else '(end)'}\n  "
                            f"{second[at] if at < len(second) else '(end)'}")
    if run.returncode != exit_code:
        failures.append(f"exit code {run.returncode}, expected {exit_code}")
    position = 0
    for number, want in expects:
        found = next((i for i in range(position, len(events)) if matches(events[i], want)), None)
        if found is None:
            failures.append(f"line {number}: no event {json.dumps(want, ensure_ascii=False)} after event {position}")
        else:
            position = found + 1
    for number, bad in forbidden:
        for event in events:
            if matches(event, bad):
                failures.append(f"line {number}: unwanted event {json.dumps(event, ensure_ascii=False)}")
                break

    if failures:
        print("\n".join(failures))
        print("--- last events:")
        for event in events[-30:]:
            print(json.dumps(event, ensure_ascii=False))
        if run.stderr:
            print("--- stderr:\n" + run.stderr[-4000:])
        return 1
    print(f"{len(expects)} expectations met in {len(events)} events")
    return 0


if __name__ == "__main__":
    sys.exit(main())
