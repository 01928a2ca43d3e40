#!/usr/bin/env bash
# Runs the Windows tests that tools/test.sh built, several rounds in a row, with CTest at twice the
# processor count and one busy process per processor beside it (tools/cpu-load.sh): what a busy
# CI machine does to them. Ends with the rounds that failed, if any.
# Usage: tools/loaded-run.sh [rounds] [more ctest arguments, e.g. -R name --repeat until-fail:20]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
. tools/windows-tree.sh
choose_run_tree
[ -f "build/$run_tree/CTestTestfile.cmake" ] || { echo "build/$run_tree is not built: run tools/test.sh first" >&2; exit 2; }
rounds=${1:-3}
shift || true
jobs=$((2 * $(nproc)))

. tools/session.sh
start_display
start_wine "build/$run_tree/wineprefix"
tools/cpu-load.sh start
trap 'tools/cpu-load.sh stop; stop_session' EXIT

failed=()
for round in $(seq "$rounds"); do
  echo "== round $round of $rounds: build/$run_tree, ctest -j$jobs beside $(nproc) busy processes"
  empty_recycle_bin
  ctest --test-dir "build/$run_tree" -j"$jobs" --timeout 300 --output-on-failure "$@" || failed+=("$round")
done
[ ${#failed[@]} -eq 0 ] || { echo "loaded-run: rounds that failed: ${failed[*]}" >&2; exit 1; }
echo "loaded-run: $rounds rounds green"
