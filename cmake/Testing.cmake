include(CTest)
include(GoogleTest)

# Every test runs under a bound on the memory of its processes (tools/memory-bound.py, bound set by
# the test command): past it the test is stopped and fails by its name, instead of taking the
# machine's memory. tools/check-memory-bound.py, a step of the test command, keeps it so.
find_program(SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(VIRELDAN_MEMORY_BOUND ${SYSTEM_PYTHON} ${CMAKE_SOURCE_DIR}/tools/memory-bound.py)

# Every Windows test program, whoever builds it, carries the watch that fails a test whose window
# nobody answers instead of letting it hang.
if(WIN32 AND TARGET GTest::gtest_main)
  set_property(TARGET GTest::gtest_main APPEND PROPERTY INTERFACE_SOURCES
               ${CMAKE_SOURCE_DIR}/tests/support/unanswered_window_watch.cpp)
endif()

# One GoogleTest program per group of related cases. Natively each case is its own CTest test;
# under Wine a program is one test, since every start of a Windows program costs a Wine start.
function(vireldan_add_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${target} COMMAND ${VIRELDAN_MEMORY_BOUND} ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:${target}>)
  else()
    # GoogleTest's discovery puts the target's emulator in front of every case it finds.
    set_target_properties(${target} PROPERTIES CROSSCOMPILING_EMULATOR "${VIRELDAN_MEMORY_BOUND}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

# The program's test folders: each *_test.cpp of the folder is one GoogleTest program linking the
# program's library; *_win_test.cpp programs (and *_win.cpp helpers) only in the Windows tree,
# where every test program also gets the program's resources (dialog templates), which a static
# library would not carry.
function(vireldan_add_program_tests)
  if(NOT TARGET vireldan_app)
    return()
  endif()
  file(GLOB programs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM support ${programs})
  set(resources)
  if(WIN32)
    set(resources ${CMAKE_SOURCE_DIR}/app/vireldan.rc)
  else()
    list(FILTER programs EXCLUDE REGEX "_win_test\\.cpp$")
    list(FILTER support EXCLUDE REGEX "_win\\.cpp$")
  endif()
  foreach(source ${programs})
    get_filename_component(name ${source} NAME_WE)
    vireldan_add_gtest(${name} SOURCES ${source} ${support} ${RECORDS_TEST_SUPPORT} ${resources}
                       LIBRARIES vireldan_app $<$<BOOL:${WIN32}>:ui_test_support>)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/records)
  endforeach()
endfunction()

# The shared records' tests link the records library alone, which proves it stands without the
# programs. Their cache fixtures serve the program tests too.
set(RECORDS_TEST_SUPPORT ${CMAKE_SOURCE_DIR}/tests/records/tnc_test_support.cpp)
function(vireldan_add_records_tests)
  file(GLOB programs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(REMOVE_ITEM support ${programs})
  if(NOT WIN32)
    list(FILTER programs EXCLUDE REGEX "_win_test\\.cpp$")
    list(FILTER support EXCLUDE REGEX "_win\\.cpp$")
  endif()
  foreach(source ${programs})
    get_filename_component(name ${source} NAME_WE)
    vireldan_add_gtest(${name} SOURCES ${source} ${support} LIBRARIES vireldan_records)
  endforeach()
endfunction()

# Tests that run a second process of themselves and kill it in the middle of a write.
function(vireldan_use_killed_child target)
  if(WIN32)
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/records/killed_child_win.cpp)
  else()
    target_sources(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests/records/killed_child_posix.cpp)
  endif()
endfunction()
