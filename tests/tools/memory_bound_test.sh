#!/usr/bin/env bash
# The test command's bound on a test's memory (tools/memory-bound.py), run on programs that
# allocate without end in a process they start and detach, as Wine starts each Windows program:
# stopped within seconds, named with their peak, nothing of them left; a command within the bound
# keeps its output and exit status.
# Usage: memory_bound_test.sh <source dir> [<emulator...> <endless_allocation.exe>]
#   With the Windows program (and the emulator that runs it) the allocating runs under Wine.
set -uo pipefail
bound=("$1/tools/memory-bound.py")
shift

. "$(dirname "$0")/script_checks.sh"
if [ $# -gt 0 ]; then
  endless=("$@")
  name=$(basename "${!#}")
else
  cat > "$work/endless_allocation.py" <<'PY'
import os, time
if os.fork() == 0:
    if os.fork() == 0:
        os.setsid()
        held = []
        while True:
            held.append(bytearray(16 << 20))
    os._exit(0)
time.sleep(600)
PY
  endless=(python3 "$work/endless_allocation.py")
  name=endless_allocation.py
fi

start=$SECONDS
VIRELDAN_TEST_MEMORY_MB=256 timeout 120 "${bound[@]}" "${endless[@]}" > "$work/out" 2>&1
status=$?
took=$((SECONDS - start))
sed 's/^/  | /' "$work/out"
check "the allocating program is stopped, and fails" test "$status" != 0 -a "$status" != 124
check "within seconds ($took s)" test "$took" -lt 60
check "the failure names it and says its peak past the bound" \
  grep -Eq "^memory-bound: $name went past its bound of 256 MB resident \(peak (2[5-9][0-9]|[3-9][0-9]{2}|[0-9]{4,}) MB\) and was stopped$" "$work/out"
none_left() {  # <name>: no process but this script and the bound around it shows the name
  pgrep -f "$1" > "$work/left"
  ! grep -vxq -e "$$" -e "$PPID" "$work/left"
}
check "none of its processes is left" none_left "$name"

VIRELDAN_TEST_MEMORY_MB=256 "${bound[@]}" sh -c 'echo within; exit 3' > "$work/out" 2>&1
check "a command within the bound keeps its exit status and output" test $? = 3 -a "$(cat "$work/out")" = within

VIRELDAN_TEST_MEMORY_MB=lots "${bound[@]}" true > "$work/out" 2>&1
check "a bound that is no number is refused" \
  grep -qx "memory-bound: VIRELDAN_TEST_MEMORY_MB must be a number of megabytes, not 'lots'" "$work/out"

end_checks
