#!/usr/bin/env bash
# A CPU load beside a test run, to show that green does not depend on an idle machine: one busy
# process per processor (or as many as asked), at normal priority, each ending by itself after
# three hours at the latest.
# Usage: tools/cpu-load.sh start [processes]   starts them, writes their ids to build/cpu-load.pids
#        tools/cpu-load.sh stop                ends the processes named there
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
pids="$top/build/cpu-load.pids"

case ${1:-} in
  start)
    count=${2:-$(nproc)}
    mkdir -p "$top/build"
    for _ in $(seq "$count"); do
      timeout 3h sh -c 'while :; do :; done' </dev/null >/dev/null 2>&1 &
      echo $! >> "$pids"
    done
    echo "cpu-load: $count busy processes started ($(tr '\n' ' ' < "$pids"))"
    ;;
  stop)
    [ -f "$pids" ] || { echo "cpu-load: none running"; exit 0; }
    # Only our own: a process id written here may since have been given to another program.
    while read -r pid; do
      [ "$(ps -o args= -p "$pid" 2>/dev/null)" = "timeout 3h sh -c while :; do :; done" ] && kill "$pid"
    done < "$pids"
    rm -f "$pids"
    echo "cpu-load: stopped"
    ;;
  *) echo "usage: $0 start [processes] | stop" >&2; exit 2 ;;
esac
