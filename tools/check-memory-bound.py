#!/usr/bin/env python3
"""Fails when a test of a build tree would run without the bound on its memory.

    check-memory-bound.py <build tree>

Every test's command must start with tools/memory-bound.py (cmake/Testing.cmake puts it there);
a test registered some other way could take the machine's memory unchecked.
"""
import json
import os
import subprocess
import sys

BOUND = "memory-bound.py"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    listing = subprocess.run(["ctest", "--show-only=json-v1", "--test-dir", sys.argv[1]],
                             check=True, capture_output=True, text=True).stdout
    tests = json.loads(listing).get("tests", [])
    unbounded = [test["name"] for test in tests
                 if not any(os.path.basename(arg) == BOUND for arg in test.get("command", [])[:2])]
    for name in unbounded:
        print(f"{sys.argv[1]}: test {name} runs without tools/{BOUND}", file=sys.stderr)
    if not tests:
        sys.exit(f"{sys.argv[1]}: no tests listed")
    if unbounded:
        sys.exit(1)
    print(f"{sys.argv[1]}: all {len(tests)} tests run under the memory bound")


if __name__ == "__main__":
    main()
