# One place for the flags and target shapes every folder uses.

add_library(corvane_warnings INTERFACE)
target_compile_options(corvane_warnings INTERFACE -Wall -Wextra -Werror)

add_library(corvane_flags INTERFACE)
# Hardware faults in guarded code are turned into C++ exceptions by the
# signal bridge; that needs unwind tables at every trapping instruction.
target_compile_options(corvane_flags INTERFACE -fnon-call-exceptions)
target_link_libraries(corvane_flags INTERFACE corvane_warnings)
# lld links the many test programs in a fraction of the default linker's
# time; without it the default one does.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld CORVANE_HAVE_LLD)
if(CORVANE_HAVE_LLD)
  target_link_options(corvane_flags INTERFACE -fuse-ld=lld)
endif()
if(CORVANE_SANITIZE)
  # The code under test is instrumented; the tests' own code (every target
  # below tests/, marked CORVANE_TEST_CODE) is compiled exactly as in the
  # plain build, so that the compiler cache hands it back instead of
  # compiling it a second time. The sanitizers' runtime is linked into every
  # program, so it watches the whole process all the same.
  # -O1 is what the sanitizers are meant to run at, and line tables (-g1) are
  # all their reports need. The instrumentation makes GCC's flow-based "may be
  # used uninitialized" guess wrong (in the standard library's own headers
  # too); the plain build keeps that warning as an error.
  set(_under_test "$<NOT:$<BOOL:$<TARGET_PROPERTY:CORVANE_TEST_CODE>>>")
  target_compile_options(corvane_flags INTERFACE
    "$<${_under_test}:-fsanitize=address,undefined;-fno-sanitize-recover=undefined;-fno-omit-frame-pointer;-O1;-g1;$<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized>>")
  target_link_options(corvane_flags INTERFACE -fsanitize=address,undefined)
  target_compile_definitions(corvane_flags INTERFACE "$<${_under_test}:CORVANE_SANITIZED=1>")
endif()

# corvane_mark_test_code(<target>)
# Marks a target of the tests' own code: built alike in every build folder
# (see above). Qt's test library would compile the build folder's path into
# it; nothing here looks up test data through Qt, so the source folder
# stands in.
function(corvane_mark_test_code name)
  set_target_properties(${name} PROPERTIES
    CORVANE_TEST_CODE ON
    QT_TESTCASE_BUILDDIR ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()

# corvane_in_tests(<variable>): whether the folder being read is below tests/.
function(corvane_in_tests variable)
  string(FIND "${CMAKE_CURRENT_SOURCE_DIR}/" "${PROJECT_SOURCE_DIR}/tests/" at)
  if(at EQUAL 0)
    set(${variable} TRUE PARENT_SCOPE)
  else()
    set(${variable} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Targets defined below tests/ are the tests' own code.
function(corvane_mark_if_test_code name)
  corvane_in_tests(in_tests)
  if(in_tests)
    corvane_mark_test_code(${name})
  endif()
endfunction()

# corvane_library(<name> [MOC] [SOURCES ...] [DEPS ...])
# A static library whose headers are included as "<folder>/<file>.h" from the
# repository root. MOC runs Qt's meta-object compiler over its classes with
# signals or slots (the header beside each source); only such libraries ask
# for it.
function(corvane_library name)
  cmake_parse_arguments(ARG "MOC" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC corvane_flags ${ARG_DEPS})
  if(ARG_MOC)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  corvane_mark_if_test_code(${name})
endfunction()

# corvane_version_definitions(<target>)
# The project's version as the target's own file version (App.Major, .Minor
# and .Revision): CORVANE_VERSION_MAJOR, _MINOR and _PATCH.
function(corvane_version_definitions name)
  set(_revision 0)
  if(PROJECT_VERSION_PATCH)
    set(_revision ${PROJECT_VERSION_PATCH})
  endif()
  target_compile_definitions(${name} PRIVATE
    CORVANE_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    CORVANE_VERSION_MINOR=${PROJECT_VERSION_MINOR}
    CORVANE_VERSION_PATCH=${_revision})
endfunction()

# Programs and libraries outside tests/ are part of the "programs" target.
function(corvane_part_of_programs name)
  corvane_in_tests(in_tests)
  if(NOT in_tests)
    add_dependencies(programs ${name})
  endif()
endfunction()

# corvane_module(<name> [SOURCES ...] [DEPS ...])
# A shared library loaded at run time (an in-process server or a plug-in).
function(corvane_module name)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME" "SOURCES;DEPS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE corvane_flags ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES
    LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  corvane_part_of_programs(${name})
  corvane_mark_if_test_code(${name})
  if(ARG_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${ARG_OUTPUT_NAME} PREFIX "")
  endif()
endfunction()

# corvane_com_server(<name> [OUTPUT_NAME <file>] [SOURCES ...] [DEPS ...])
# An in-process COM server: a module on the object model that exports only
# its entry points and the process-wide slots, registered into the build's
# test registry store after each build.
function(corvane_com_server name)
  corvane_module(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE platform_com)
  set(_exports ${PROJECT_BINARY_DIR}/ServerExports.map)
  get_property(_slots GLOBAL PROPERTY CORVANE_PROCESS_SLOTS)
  list(JOIN _slots "; " _slot_lines)
  set(_slot_lines "${_slot_lines};")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/ServerExports.map.in ${_exports} @ONLY)
  target_link_options(${name} PRIVATE -Wl,--version-script=${_exports})
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${_exports})
  add_dependencies(${name} corvane-regsvr)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E env CORVANE_REGISTRY=${PROJECT_BINARY_DIR}/test-registry
            $<TARGET_FILE:corvane-regsvr> $<TARGET_FILE:${name}>
    VERBATIM)
endfunction()

# corvane_program(<name> [SOURCES ...] [DEPS ...])
function(corvane_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE corvane_flags ${ARG_DEPS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  corvane_part_of_programs(${name})
  corvane_mark_if_test_code(${name})
endfunction()

# corvane_test_code(<target>)
# The tests' own code is built for a quick build: their test macros cost the
# optimiser most of its time and gain nothing from it, and line tables are
# all a failure's backtrace needs. The code under test keeps the build's own
# flags, and benchmarks are not test code.
function(corvane_test_code name)
  target_compile_options(${name} PRIVATE -O1 -g1)
endfunction()

# corvane_test(<name> [X11] [SOURCES ...] [DEPS ...])
# One GoogleTest executable; each test case becomes a CTest test. Widget
# tests run offscreen, and no test touches the user's own registry store or
# prints into the user's documents. X11 tests need a real X server with a
# window manager (how a window is framed and placed exists only there): they
# run on the display in DISPLAY, carry the label "x11", and scripts/test.sh
# runs them on an Xvfb and openbox of their own.
function(corvane_test name)
  cmake_parse_arguments(ARG "X11" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE corvane_flags ${ARG_DEPS} GTest::gtest GTest::gtest_main)
  corvane_test_code(${name})
  corvane_mark_test_code(${name})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  set(_platform offscreen)
  if(ARG_X11)
    set(_platform xcb)
  endif()
  # Test discovery passes only the first entry of an ENVIRONMENT list on to
  # the tests it finds, so the environment is set by running each test
  # through "cmake -E env" instead.
  set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
    "${CMAKE_COMMAND};-E;env;QT_QPA_PLATFORM=${_platform};CORVANE_REGISTRY=${PROJECT_BINARY_DIR}/test-registry;CORVANE_PDF_FOLDER=${PROJECT_BINARY_DIR}/test-pdf;CORVANE_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
  if(ARG_X11)
    # One display for all of them: windows of two tests at once would push
    # each other about.
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/tests
      PROPERTIES LABELS x11 RUN_SERIAL TRUE)
  else()
    gtest_discover_tests(${name}
      DISCOVERY_MODE PRE_TEST
      WORKING_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  endif()
endfunction()

# corvane_benchmark(<name> [SOURCES ...] [DEPS ...])
# Built by every build so they never rot; run by hand.
function(corvane_benchmark name)
  if(NOT CORVANE_BENCHMARKS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE corvane_flags ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# corvane_fuzz_target(<name> SOURCE <file> DEPS ... INSTRUMENT <libraries>)
# A libFuzzer target in build/fuzz/, for a clang build with CORVANE_FUZZ=ON
# (scripts/fuzz.sh); the INSTRUMENT libraries get the coverage the fuzzer
# steers by.
function(corvane_fuzz_target name)
  cmake_parse_arguments(ARG "" "SOURCE" "DEPS;INSTRUMENT" ${ARGN})
  foreach(lib ${ARG_INSTRUMENT})
    target_compile_options(${lib} PRIVATE -fsanitize=fuzzer-no-link)
  endforeach()
  add_executable(${name} ${ARG_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
endfunction()
