# Sourced by the tests of the set-up scripts: a work folder removed at the end, source files
# written below it, named checks, counted, and the summary that fails the test when any failed.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source_file() {  # <path below $work/tree> <lines...>
  mkdir -p "$(dirname "$work/tree/$1")"
  printf '%s\n' "${@:2}" > "$work/tree/$1"
}
passes=0 failures=0
check() {  # <description> <command...>
  if "${@:2}"; then echo "ok: $1"; passes=$((passes + 1)); else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
end_checks() {
  echo "$passes passed, $failures failed"
  [ "$failures" = 0 ]
}
