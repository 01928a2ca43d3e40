#!/usr/bin/env python3
"""Runs one test's command and stops it when its memory goes past a bound.

    memory-bound.py <command> [arguments...]

The bound is VIRELDAN_TEST_MEMORY_MB megabytes (2048 when unset), resident, summed over the
command's process and every process it starts, those that detach themselves included: Wine starts
each Windows program by forking twice, and this process takes such orphans in as their subreaper.
Past the bound every one of them is killed and the command fails with a line that names it and
says its peak, instead of taking the machine's memory until the kernel kills whatever it picks.
Otherwise the command's own exit status is passed on.
"""
import ctypes
import os
import signal
import sys
import time

PR_SET_CHILD_SUBREAPER = 36
# A process that allocates as fast as the machine lets it passes the bound by well under a
# gigabyte between two looks.
LOOK_EVERY = 0.1
PAGE = os.sysconf("SC_PAGE_SIZE")
MB = 1 << 20


def bound_mb():
    text = os.environ.get("VIRELDAN_TEST_MEMORY_MB", "2048")
    try:
        value = int(text)
    except ValueError:
        sys.exit(f"memory-bound: VIRELDAN_TEST_MEMORY_MB must be a number of megabytes, not '{text}'")
    if value <= 0:
        sys.exit("memory-bound: VIRELDAN_TEST_MEMORY_MB must be above 0")
    return value


def parents():
    """Every living process's parent, by process id (an ended one waiting to be reaped holds no
    memory and cannot be killed)."""
    found = {}
    for name in os.listdir("/proc"):
        if not name.isdigit():
            continue
        try:
            with open(f"/proc/{name}/stat", "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue  # gone meanwhile
        if fields[0] != b"Z":
            found[int(name)] = int(fields[1])
    return found


def descendants(of):
    parent_of = parents()
    children = {}
    for pid, parent in parent_of.items():
        children.setdefault(parent, []).append(pid)
    found, waiting = [], [of]
    while waiting:
        for child in children.get(waiting.pop(), []):
            found.append(child)
            waiting.append(child)
    return found


def resident_bytes(pids):
    total = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/statm", "rb") as statm:
                total += int(statm.read().split()[1]) * PAGE
        except (OSError, IndexError, ValueError):
            pass
    return total


def kill_all(pids):
    for pid in pids:
        try:
            os.kill(pid, signal.SIGKILL)
        except OSError:
            pass


def name_of(command):
    """The test's name as its command shows it: the Windows program run, or the program with
    the GoogleTest case it was given."""
    programs = [arg for arg in command if arg.lower().endswith(".exe")]
    if not programs and len(command) > 1 and os.path.basename(command[0]) in ("bash", "sh", "python3"):
        programs = [command[1]]  # the script run
    name = os.path.basename(programs[0] if programs else command[0])
    cases = [arg.split("=", 1)[1] for arg in command if arg.startswith("--gtest_filter=")]
    return f"{name} {cases[0]}" if cases else name


def reap(main):
    """Reaps every ended child, the orphans taken in among them; the main command's exit status
    when it was one of them."""
    status = None
    while True:
        try:
            pid, code = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return status
        if pid == 0:
            return status
        if pid == main:
            status = code


def exit_code(status):
    if os.WIFSIGNALED(status):
        return 128 + os.WTERMSIG(status)
    return os.WEXITSTATUS(status)


def main():
    command = sys.argv[1:]
    if not command:
        sys.exit(__doc__)
    bound = bound_mb()
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
    child = os.fork()
    if child == 0:
        try:
            os.execvp(command[0], command)
        except OSError as error:
            print(f"memory-bound: cannot run {command[0]}: {error}", file=sys.stderr)
            os._exit(127)

    def stop(signum, _frame):
        kill_all(descendants(os.getpid()))
        sys.exit(128 + signum)
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)

    peak = 0
    while True:
        status = reap(child)
        if status is not None:
            return exit_code(status)
        family = descendants(os.getpid())
        resident = resident_bytes(family)
        peak = max(peak, resident)
        if resident > bound * MB:
            # Killed until none is left: a process may start another while the first are killed.
            give_up = time.monotonic() + 10
            while family and time.monotonic() < give_up:
                kill_all(family)
                reap(child)
                family = descendants(os.getpid())
            print(f"memory-bound: {name_of(command)} went past its bound of {bound} MB resident "
                  f"(peak {peak // MB} MB) and was stopped", file=sys.stderr, flush=True)
            return 137
        time.sleep(LOOK_EVERY)


if __name__ == "__main__":
    sys.exit(main())
