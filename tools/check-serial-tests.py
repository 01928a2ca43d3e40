#!/usr/bin/env python3
"""Fails when a test that drives the desktop's shared input or needs a window in front may run
beside other tests.

Every test program under Wine shares one virtual desktop. Keys typed and clicks made through the
system's input go to whatever window is in front or under the pointer, so a window of another test
coming to the front takes them; a test that checks the focus or the front window loses it the same
way. Such a test must be RUN_SERIAL. Which tests are such is read from their sources, not from
anyone's memory: a test whose program's own sources call the system's input, pointer, focus or
front-window functions, or a helper of the test tree that calls them (found by following the
helpers' definitions), is one.

Usage: check-serial-tests.py <build tree>
The build tree's CMake file API tells each test program's sources; CTest tells each test's
command and properties.
"""
import json
import os
import re
import subprocess
import sys

# The system's own calls that make input, read or move the pointer, or ask or set which window is
# in front or has the focus.
SYSTEM_CALLS = {
    "SendInput", "keybd_event", "mouse_event", "SetCursorPos", "GetCursorPos", "WindowFromPoint",
    "SetForegroundWindow", "GetForegroundWindow", "SetActiveWindow", "GetActiveWindow",
    "GetFocus", "SetFocus", "GetGUIThreadInfo", "BlockInput", "ClipCursor",
}
# A program started on a virtual display of its own has that desktop to itself.
OWN_DISPLAY = "run_on_display.sh"

SOURCE_SUFFIXES = (".cpp", ".cc", ".c", ".h", ".hpp")
# A test's own file: the functions defined there serve that test alone.
TEST_SUFFIXES = ("_test.cpp",)
DEFINITION = re.compile(r"^[A-Za-z_][\w:<>,*&\s]*?\b([A-Za-z_]\w*)\s*\([^;]*$")


def words(text):
    """The names a piece of code uses: comments and string literals left out."""
    code = re.sub(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', " ", text, flags=re.S)
    return set(re.findall(r"[A-Za-z_]\w*", code))


def definitions(path):
    """(name, body) of the functions defined at the left margin of a source file."""
    try:
        lines = open(path, encoding="utf-8", errors="replace").read().split("\n")
    except OSError:
        return []
    found = []
    i = 0
    while i < len(lines):
        match = DEFINITION.match(lines[i])
        if not match or lines[i].startswith(("return", "if ", "else", "namespace", "#")):
            i += 1
            continue
        head = i
        while head < len(lines) and "{" not in lines[head] and ";" not in lines[head]:
            head += 1
        if head == len(lines) or ";" in lines[head].split("{")[0]:  # a declaration
            i = head + 1
            continue
        end = head
        while end < len(lines) and lines[end] != "}" and not lines[head].rstrip().endswith("}"):
            end += 1
        found.append((match.group(1), "\n".join(lines[i:end + 1])))
        i = end + 1
    return found


def reaching(names, bodies):
    """names, and every function among bodies that reaches one of them."""
    names = set(names)
    grew = True
    while grew:
        grew = False
        for name, body in bodies:
            if name not in names and words(body) & names:
                names.add(name)
                grew = True
    return names


def shared_helpers(tests_root):
    """The definitions of the test tree's shared helpers: every source that is no test's own."""
    bodies = []
    for folder, _, files in os.walk(tests_root):
        for name in files:
            if name.endswith(SOURCE_SUFFIXES) and not name.endswith(TEST_SUFFIXES):
                bodies.extend(definitions(os.path.join(folder, name)))
    return bodies


def code_model(tree):
    """Each program's path (relative to the tree) mapped to its own source files."""
    api = os.path.join(tree, ".cmake", "api", "v1")
    reply = os.path.join(api, "reply")
    if not os.path.isdir(reply):
        os.makedirs(os.path.join(api, "query"), exist_ok=True)
        open(os.path.join(api, "query", "codemodel-v2"), "w").close()
        subprocess.run(["cmake", tree], check=True, stdout=subprocess.DEVNULL)
    index = max(f for f in os.listdir(reply) if f.startswith("index-"))
    with open(os.path.join(reply, index)) as f:
        model_file = json.load(f)["reply"]["codemodel-v2"]["jsonFile"]
    with open(os.path.join(reply, model_file)) as f:
        model = json.load(f)
    source_root = model["paths"]["source"]
    programs = {}
    for target in model["configurations"][0]["targets"]:
        with open(os.path.join(reply, target["jsonFile"])) as f:
            detail = json.load(f)
        sources = [os.path.join(source_root, s["path"]) for s in detail.get("sources", [])]
        for artifact in detail.get("artifacts", []):
            programs[os.path.normpath(os.path.join(tree, artifact["path"]))] = sources
    return source_root, programs


def tests_of(tree):
    shown = subprocess.run(["ctest", "--test-dir", tree, "--show-only=json-v1"], check=True,
                           capture_output=True, text=True).stdout
    for test in json.loads(shown)["tests"]:
        properties = {p["name"]: p["value"] for p in test.get("properties", [])}
        yield test["name"], test.get("command", []), properties


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    tree = os.path.abspath(sys.argv[1])
    source_root, programs = code_model(tree)
    shared = reaching(SYSTEM_CALLS, shared_helpers(os.path.join(source_root, "tests")))
    checked = 0
    faults = []
    for test, command, properties in tests_of(tree):
        if not command:
            faults.append(f"{test}: its program is not built, so what it does cannot be read")
            continue
        if any(OWN_DISPLAY in part for part in command):
            continue
        sources = [s for part in command for s in programs.get(os.path.normpath(part), [])]
        # A shared helper built into the program is judged by its callers.
        own = [s for s in sources if s.endswith(TEST_SUFFIXES)] or sources
        names = reaching(shared, [d for source in own for d in definitions(source)])
        used = set()
        for source in own:
            try:
                used |= words(open(source, encoding="utf-8", errors="replace").read()) & names
            except OSError:
                pass
        if not used:
            continue
        checked += 1
        if properties.get("RUN_SERIAL") is not True:
            faults.append(f"{test}: uses {', '.join(sorted(used))} but is not RUN_SERIAL")
    for fault in faults:
        print(f"check-serial-tests: {fault}")
    if faults:
        print(f"check-serial-tests: {len(faults)} tests drive the shared desktop beside other tests")
        return 1
    print(f"check-serial-tests: {checked} tests drive the shared desktop, each alone")
    return 0


if __name__ == "__main__":
    sys.exit(main())
