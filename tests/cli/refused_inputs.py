#!/usr/bin/env python3
"""The runner refuses a script or host configuration it cannot read whole.

    refused_inputs.py FAREWAY

Each case must end before the game starts: exit 2, no event, and one line on
standard error naming the input and the reason.
"""

import subprocess
import sys
import tempfile

CAP = 16 << 20

CASES = [
    # (what, runner arguments, standard input, part of the error line)
    ("an endless device as the script", ["--script", "/dev/zero"], b"",
     "cannot read the script /dev/zero: not a regular file"),
    ("a folder as the script", ["--script", "/"], b"", "cannot read the script /: not a regular file"),
    ("a missing script", ["--script", "/nonexistent/script.txt"], b"",
     "cannot read the script /nonexistent/script.txt: No such file or directory"),
    ("standard input past the cap", ["--script", "-"], b"frames 1\n" + b"#" * CAP,
     "cannot read the script -: larger than 16 MiB"),
    ("an endless device as the host configuration", ["--host-config", "/dev/zero"], b"",
     "cannot read the host configuration /dev/zero: not a regular file"),
]


def main():
    fareway = sys.argv[1]
    failures = []
    for what, args, stdin, reason in CASES:
        with tempfile.TemporaryDirectory() as data:
            run = subprocess.run([fareway, "--headless", "--data-dir", data] + args, input=stdin,
                                 capture_output=True, timeout=60)
        stderr = run.stderr.decode(errors="replace")
        if run.returncode != 2 or run.stdout or reason not in stderr:
            failures.append(f"{what}: exit {run.returncode}, {len(run.stdout)} bytes of events, "
                            f"stderr {stderr[-500:]!r}")
    for failure in failures:
        print(failure)
    if not failures:
        print(f"{len(CASES)} inputs refused")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
