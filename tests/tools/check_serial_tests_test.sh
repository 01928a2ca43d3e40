#!/usr/bin/env bash
# The check of tests that drive the shared desktop, on a small CMake project made for it: which
# tests it names, from their own sources and the shared helpers they call.
# Usage: check_serial_tests_test.sh <source dir>
set -uo pipefail
script="$1/tools/check-serial-tests.py"

. "$(dirname "$0")/script_checks.sh"
run() {
  cmake -S "$work/tree" -B "$work/build" -G Ninja > "$work/cmake.log" 2>&1 || { cat "$work/cmake.log"; echo 2 > "$work/rc"; return; }
  # CTest names a program only once it exists; the check never runs one.
  for name in types focus presses depth; do touch "$work/build/$name"; chmod +x "$work/build/$name"; done
  python3 "$script" "$work/build" > "$work/out" 2>&1
  echo $? > "$work/rc"
}
not_in_output() { ! grep -q "check-serial-tests: $1:" "$work/out"; }
says() { grep -qxF "$1" "$work/out" || { echo "  expected: $1"; sed 's/^/  got: /' "$work/out"; false; }; }

# A shared helper that types through the system's input, and one that only looks at windows.
source_file tests/support/driver.cpp \
  'void TypeLetter(char letter) {' '  INPUT input = {};' '  ::SendInput(1, &input, sizeof input);' '}' \
  'HWND Caption(const char* text);' 'void Press(HWND button) {' '  ::PostMessageA(button, BM_CLICK, 0, 0);' '}'
source_file types_test.cpp 'TEST(A, B) { TypeLetter(65); }'
source_file focus_test.cpp 'bool Focused(HWND w) {' '  return ::GetFocus() == w;' '}' 'TEST(A, B) { Focused(0); }'
source_file presses_test.cpp '// Not SendInput, not TypeLetter: a posted click.' \
  'TEST(A, B) { Press(Caption("SendInput")); }'
source_file depth_test.cpp 'TEST(A, B) { TypeLetter(66); }'
source_file CMakeLists.txt 'cmake_minimum_required(VERSION 3.20)' 'project(serial CXX)' 'enable_testing()' \
  'foreach(name types focus presses depth)' \
  '  add_executable(${name} ${name}_test.cpp tests/support/driver.cpp)' 'endforeach()' \
  'add_test(NAME types COMMAND $<TARGET_FILE:types>)' 'add_test(NAME focus COMMAND sh -c "exec \"$0\"" $<TARGET_FILE:focus>)' \
  'add_test(NAME presses COMMAND $<TARGET_FILE:presses>)' \
  'add_test(NAME depth COMMAND bash run_on_display.sh 16 $<TARGET_FILE:depth>)'
run
check "tests that drive the desktop beside others fail the check" test "$(cat "$work/rc")" = 1
check "a test using a shared helper that types is named" says "check-serial-tests: types: uses TypeLetter but is not RUN_SERIAL"
check "a test whose own helper asks for the focus is named, through a wrapper" \
  says "check-serial-tests: focus: uses Focused, GetFocus but is not RUN_SERIAL"
check "names in comments and strings, and posted clicks, are not input" not_in_output presses
check "a test on a display of its own is not named" not_in_output depth
check "the count ends the report" says "check-serial-tests: 2 tests drive the shared desktop beside other tests"

printf '%s\n' 'set_tests_properties(types focus PROPERTIES RUN_SERIAL TRUE)' >> "$work/tree/CMakeLists.txt"
run
check "serialized, they pass" test "$(cat "$work/rc")" = 0
check "the pass counts them" says "check-serial-tests: 2 tests drive the shared desktop, each alone"

end_checks
