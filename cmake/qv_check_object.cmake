# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The checks that every object the build can ship runs, and the one place
# that registers them: qv_strutils_check_object().  tests/CMakeLists.txt
# includes this file once, before its subdirectories, which use the single
# checks below for their negative cases (the wrong copies of the contract
# test, the broken objects and scans of the object checks).
#
# qv_strutils_check_object([NAME <name>] OBJECT_TARGET <target>
#                          [SHORT_STRINGS <n>] [NO_OBJECT_CHECK])
#   registers, for the object library (or the library) <target>, on every
#   target that runs them:
#     contract_test[_<name>]     tests/contract/contract_test.c linked with it;
#     exact_read[_<name>]        the byte-level read check (tests/object/
#                                exact_read/), with the short strings up to
#                                <n> bytes (default: the harness's own length),
#                                where the check runs;
#     check_object[_<name>]      tests/object/check_object.sh on it, or on
#     check_wasm_object[_<name>] WebAssembly check_wasm_object.sh on it and on
#                                it linked alone, where the object check runs
#                                and NO_OBJECT_CHECK is not given;
#     shared_link[_<name>]       tests/object/check_shared_link.sh: it links
#                                into a shared library that needs nothing, on
#                                Linux, with the object check.
#   The library is registered without NAME: its tests carry no suffix.
# qv_strutils_variant(NAME <name> LANGUAGE <CXX|C> [BUILD_TYPE <type>]
#                     [STANDARD <std>] [FLAGS <flag>...] [OPTIONS <option>...]
#                     [SHORT_STRINGS <n>] [NO_OBJECT_CHECK])
#   makes the object library qv_strutils_object_<name> in tests/object/variant
#   (whose CMakeLists.txt says what each argument does) and registers it.
#
# The single checks, each a test of one object:
#   qv_contract_test(<test> <object target> [<runner>...])
#   qv_exact_check(<test> <mode> <max_len> <object target>)
#   qv_check_elf_object(<test> <object target> [<message>])
#   qv_check_wasm_object(<test> <object file> <linked module> [<message>])
#   qv_check_shared_link(<test> <object target> [<part> <message>])
#   qv_wasm_alone(<name> <object files>)
# A message makes the check a negative case: the test passes only if the
# check refuses the object with that message (tests/object/expect_refusal.sh).
# The tests of qv_strutils_check_object() carry the labels of the folders
# their checks belong to (contract for the contract test, object for the
# others), so it is called from tests/, whose own folder labels nothing.

set(qv_check_contract_dir "${PROJECT_SOURCE_DIR}/tests/contract")
set(qv_check_object_dir "${PROJECT_SOURCE_DIR}/tests/object")
set(qv_check_exact_dir "${PROJECT_SOURCE_DIR}/tests/object/exact_read")

# ---- The contract test ----------------------------------------------------
set(QV_STRUTILS_TEST_SECONDS 120 CACHE STRING "Time limit of one contract test run, in seconds")

# Whether the target can forbid access to memory (docs/targets.md): the
# contract test then fails if it finds no guard regions.  The AVR,
# WebAssembly and the Xtensa core cannot, nor the Cortex-M0 board, which has
# no MPU.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(avr|wasm32|xtensa)$" OR qv_cortex_m_cpu STREQUAL "cortex-m0")
  set(qv_contract_guards 0)
else()
  set(qv_contract_guards 1)
endif()

# qv_contract_test(<test> <library> [<runner>...]): the test <test>,
# contract_test.c linked with <library>: the library, or another object
# linked in its place.  The runner, sh by default, runs run_contract.sh.
# Under wine, every run needs the prefix that tests/contract's wine_prefix
# makes first.
if(QV_STRUTILS_TARGET_HARNESS STREQUAL "mingw-wine")
  # clang-cl has no C runtime here to link a program against; MinGW-w64 has
  # one, and the same x64 calling convention.  So MinGW-w64's gcc compiles
  # contract_test.c and links it with each clang-cl object, and wine runs
  # the program.  GNU ld reads linker directives only in its own form
  # (-export:), and warns at the /EXPORT: that the DLL's objects carry for
  # lld-link, which a program has no use for: the copy of the object linked
  # here leaves them out, its code and symbols unchanged.
  qv_strutils_tool(QV_STRUTILS_MINGW_CC NAMES x86_64-w64-mingw32-gcc PACKAGE gcc-mingw-w64-x86-64
    FOR "the contract test of the clang-cl objects" REQUIRED)
  qv_strutils_tool(QV_STRUTILS_MINGW_OBJCOPY NAMES x86_64-w64-mingw32-objcopy PACKAGE binutils-mingw-w64-x86-64
    FOR "the contract test of the clang-cl objects" REQUIRED)
  set(qv_mingw_flags -std=c99 -O2 ${qv_strutils_gnu_warning_flags})
  if(CMAKE_COMPILE_WARNING_AS_ERROR)
    list(APPEND qv_mingw_flags -Werror)
  endif()
  function(qv_contract_test test library)
    set(runner sh)
    if(ARGN)
      set(runner ${ARGN})
    endif()
    set(copy "${CMAKE_CURRENT_BINARY_DIR}/${test}_library.obj")
    set(program "${CMAKE_CURRENT_BINARY_DIR}/${test}.exe")
    set(dir "${qv_check_contract_dir}")
    add_custom_command(OUTPUT "${program}"
      COMMAND "${QV_STRUTILS_MINGW_OBJCOPY}" --remove-section=.drectve "$<TARGET_OBJECTS:${library}>" "${copy}"
      COMMAND "${QV_STRUTILS_MINGW_CC}" ${qv_mingw_flags} "-I${PROJECT_SOURCE_DIR}/src"
              "-DQV_EXPECT_PLATFORM=\"${QV_STRUTILS_EXPECT_PLATFORM}\"" -DQV_EXPECT_GUARDS=${qv_contract_guards}
              "${dir}/contract_test.c" "${copy}" -o "${program}"
      DEPENDS "${dir}/contract_test.c" "${dir}/contract_cases.h" "${dir}/contract_reference.h"
              "${PROJECT_SOURCE_DIR}/src/qv_strutils.h" "$<TARGET_OBJECTS:${library}>" ${library}
      COMMENT "Building ${test}.exe with MinGW-w64"
      VERBATIM)
    add_custom_target(qv_${test} ALL DEPENDS "${program}")
    add_test(NAME ${test}
      COMMAND ${runner} "${qv_strutils_platforms_dir}/run_contract.sh" "${QV_STRUTILS_TEST_SECONDS}"
              ${CMAKE_CROSSCOMPILING_EMULATOR} "${program}")
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine
      ENVIRONMENT "WINEPATH=$<TARGET_FILE_DIR:qv_strutils>")
  endfunction()
else()
  function(qv_contract_test test library)
    set(runner sh)
    if(ARGN)
      set(runner ${ARGN})
    endif()
    add_executable(qv_${test} "${qv_check_contract_dir}/contract_test.c")
    target_link_libraries(qv_${test} PRIVATE ${library})
    target_compile_definitions(qv_${test} PRIVATE "QV_EXPECT_PLATFORM=\"${QV_STRUTILS_EXPECT_PLATFORM}\""
      QV_EXPECT_GUARDS=${qv_contract_guards})
    # A C program links the library with the C driver alone: the module
    # needs nothing of the C++ runtime, which bare-metal toolchains may not
    # even have.
    set_target_properties(qv_${test} PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF
      LINKER_LANGUAGE C)
    qv_strutils_warnings(qv_${test})
    # Start-up code, memory map, output and exit where the target needs them
    # (cmake/qv_target_programs.cmake).
    qv_strutils_target_program(qv_${test})
    add_test(NAME ${test}
      COMMAND ${runner} "${qv_strutils_platforms_dir}/run_contract.sh" "${QV_STRUTILS_TEST_SECONDS}"
              ${CMAKE_CROSSCOMPILING_EMULATOR} "$<TARGET_FILE:qv_${test}>")
    if(WIN32)
      set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED wine
        ENVIRONMENT "WINEPATH=$<TARGET_FILE_DIR:qv_strutils>")
    endif()
  endfunction()
endif()

# ---- The byte-level exact-read check --------------------------------------
# exact_read.c runs both functions of an object on every short string over
# the bytes that matter and on long windows across page boundaries, under
# qemu with exact_read_plugin.so, which sees every byte they read.  It runs
# wherever the test programs run under qemu, natively on x86-64 Linux under
# qemu-x86_64, and on 32-bit x86 under qemu-i386 (the i686 presets' own
# runner is the host processor, which no plugin sees), and on bare metal
# under qemu-system the same way.  WebAssembly has a harness of its own to
# the same rules (wasm_exact_read.mjs), run under Node.js on the object
# linked alone with its loads and stores instrumented.  Elsewhere (simavr,
# wine) there is nothing to run it; nor where the build instruments its code,
# which then reads its shadow memory or counters as well.
# run_exact_read.sh judges every run.
set(QV_STRUTILS_EXACT_READ_SECONDS 300 CACHE STRING "Time limit of one exact-read run, in seconds")
set(qv_exact_read_runs OFF)
set(qv_exact_run sh "${qv_check_exact_dir}/run_exact_read.sh")
if(qv_strutils_instrumented)
  # nothing to run it
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
  set(qv_exact_read_runs ON)
else()
  # The command that runs a target program under qemu with the plugin,
  # built from the emulator the tests use: -plugin goes right after qemu's
  # name.  On x86 qemu emulates its most capable processor, so that a build
  # for a newer one than the baseline still runs where qemu can run it.
  set(qv_exact_plugin "${CMAKE_CURRENT_BINARY_DIR}/exact_read_plugin.so")
  set(qv_exact_runner "")
  if(NOT CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Linux"
     AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    qv_strutils_tool(QV_STRUTILS_QEMU_X86_64 NAMES qemu-x86_64 PACKAGE qemu-user
      FOR "the exact-read check (exact_read, its variants and broken copies)")
    if(QV_STRUTILS_QEMU_X86_64)
      set(qv_exact_runner "${QV_STRUTILS_QEMU_X86_64}" -cpu max -plugin "${qv_exact_plugin}")
    endif()
  elseif(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^i.86$")
    set(qv_exact_runner qemu-i386 -cpu max -plugin "${qv_exact_plugin}" -L "${CMAKE_FIND_ROOT_PATH}")
  elseif(CMAKE_CROSSCOMPILING)
    set(qv_exact_qemu OFF)
    foreach(word IN LISTS CMAKE_CROSSCOMPILING_EMULATOR)
      list(APPEND qv_exact_runner "${word}")
      if(word MATCHES "(^|/)qemu-[a-z0-9_-]+$")
        list(APPEND qv_exact_runner -plugin "${qv_exact_plugin}")
        set(qv_exact_qemu ON)
      endif()
    endforeach()
    if(NOT qv_exact_qemu)
      set(qv_exact_runner "")
    endif()
  endif()
  # 64-bit big-endian PowerPC (ELFv1): a function's symbol names its
  # descriptor, not its code, so qemu cannot tell which code is whose; the
  # runner tells the plugin, from nm's synthetic symbols of the program,
  # linked at fixed addresses for that.
  set(qv_exact_descriptors "")
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "ppc64")
    set(qv_exact_descriptors --descriptors "${CMAKE_NM}")
  endif()
  if(qv_exact_runner)
    set(qv_exact_read_runs ON)
  else()
    message(STATUS "qv_strutils: the exact-read check does not run here")
  endif()
endif()

# qv_exact_check(<test> <mode> <max_len> <object library>): the test <test>
# runs the check on the functions of the object library in the runner's
# <mode>, with every short string up to <max_len> bytes (empty: the default).
# A build whose instructions qemu cannot run is reported and skipped.
if(NOT qv_exact_read_runs)
  # nothing defined: callers ask qv_exact_read_runs first
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
  # The objects linked alone and instrumented by qv_wasm_alone (below).
  qv_strutils_tool(QV_STRUTILS_NODE NAMES node PACKAGE nodejs FOR "the WebAssembly tests" REQUIRED)
  function(qv_exact_check test mode max_len library)
    qv_wasm_alone(${test} "$<TARGET_OBJECTS:${library}>")
    add_dependencies(${test}_instrumented ${library})
    add_test(NAME ${test}
      COMMAND ${qv_exact_run} ${mode} "${QV_STRUTILS_EXACT_READ_SECONDS}" "${QV_STRUTILS_NODE}"
              "${qv_check_exact_dir}/wasm_exact_read.mjs"
              "${CMAKE_CURRENT_BINARY_DIR}/${test}_instrumented.wasm" ${max_len})
    set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE 77)
  endfunction()
else()
  # The plugin is loaded by qemu, so it is built for the build machine with
  # its compiler, whatever the target.
  qv_strutils_tool(QV_STRUTILS_HOST_CC NAMES cc gcc clang PACKAGE gcc FOR "the exact-read plugin" REQUIRED)
  set(qv_exact_plugin_flags -std=c99 -O2 -shared -fPIC -fvisibility=hidden
      -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
  if(CMAKE_COMPILE_WARNING_AS_ERROR)
    list(APPEND qv_exact_plugin_flags -Werror)
  endif()
  add_custom_command(OUTPUT "${qv_exact_plugin}"
    COMMAND "${QV_STRUTILS_HOST_CC}" ${qv_exact_plugin_flags} -o "${qv_exact_plugin}"
            "${qv_check_exact_dir}/exact_read_plugin.c"
    DEPENDS "${qv_check_exact_dir}/exact_read_plugin.c"
    COMMENT "Building the exact-read qemu plugin for the build machine"
    VERBATIM)
  add_custom_target(qv_exact_read_plugin ALL DEPENDS "${qv_exact_plugin}")

  # The harness with the object linked into the program even when the build
  # makes a shared library: qemu knows the symbols of the program alone.
  function(qv_exact_check test mode max_len library)
    set(harness qv_${test})
    add_executable(${harness} "${qv_check_exact_dir}/exact_read.c" "$<TARGET_OBJECTS:${library}>")
    set_target_properties(${harness} PROPERTIES C_STANDARD 99 C_STANDARD_REQUIRED ON C_EXTENSIONS OFF
      LINKER_LANGUAGE C)
    target_include_directories(${harness} PRIVATE "${PROJECT_SOURCE_DIR}/src")
    qv_strutils_warnings(${harness})
    if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
      target_compile_definitions(${harness} PRIVATE _DEFAULT_SOURCE) # MAP_ANONYMOUS
    endif()
    if(max_len)
      target_compile_definitions(${harness} PRIVATE QV_EXACT_MAX_LEN=${max_len})
    endif()
    if(mode MATCHES "^broken-")
      target_compile_definitions(${harness} PRIVATE QV_EXACT_BROKEN) # announces the copy's faulty windows
    endif()
    add_dependencies(${harness} qv_exact_read_plugin)
    if(qv_exact_descriptors)
      target_link_options(${harness} PRIVATE -no-pie)
    endif()
    # Bare metal, and Linux targets with no C library: the board support.
    qv_strutils_target_program(${harness})
    add_test(NAME ${test}
      COMMAND ${qv_exact_run} ${qv_exact_descriptors} ${mode} "${QV_STRUTILS_EXACT_READ_SECONDS}"
              ${qv_exact_runner} "$<TARGET_FILE:${harness}>")
    set_tests_properties(${test} PROPERTIES SKIP_RETURN_CODE 77)
  endfunction()
endif()

# ---- The object check -----------------------------------------------------
# The object as the compiler made it: its symbols, sections, code and
# identification string, read with the binutils of the compiler in use
# (check_object.sh), or for WebAssembly, which has no ELF sections, with
# wabt's wasm-objdump (check_wasm_object.sh).  Instrumented code calls and
# holds what instruments it, so there is nothing to check then.
# qv_object_check_kind says which check runs: elf, wasm, or empty for none.
set(qv_object_check_kind "")
if(qv_strutils_instrumented)
  # nothing to check
elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "wasm32")
  set(qv_object_check_kind wasm)
elseif(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND CMAKE_NM AND CMAKE_OBJDUMP)
  set(qv_object_check_kind elf)
endif()

if(qv_object_check_kind STREQUAL "wasm")
  # The module check reads the object, and the object linked alone with the
  # two functions exported and the memory imported; the byte-level read
  # check runs that module instrumented by binaryen's wasm-opt.
  qv_strutils_tool(QV_STRUTILS_WASM_OBJDUMP NAMES wasm-objdump PACKAGE wabt FOR "the WebAssembly object check" REQUIRED)
  qv_strutils_tool(QV_STRUTILS_WASM_LD NAMES wasm-ld wasm-ld-14 PACKAGE lld FOR "the WebAssembly exact-read check"
    REQUIRED)
  qv_strutils_tool(QV_STRUTILS_WASM_OPT NAMES wasm-opt PACKAGE binaryen FOR "the WebAssembly exact-read check"
    REQUIRED)
endif()
# qv_wasm_alone(<name> <objects>): <name>.wasm, the objects linked alone,
# and <name>_instrumented.wasm, the same with its accesses instrumented.
# A wrong copy of exact_read/broken_scans.c exports its qv_broken_faulty()
# as well, for the harness.
function(qv_wasm_alone name objects)
  set(alone "${CMAKE_CURRENT_BINARY_DIR}/${name}.wasm")
  set(instrumented "${CMAKE_CURRENT_BINARY_DIR}/${name}_instrumented.wasm")
  add_custom_command(OUTPUT "${alone}" "${instrumented}"
    COMMAND "${QV_STRUTILS_WASM_LD}" --no-entry --export=velkns_qv_find_non_white --export=velkns_qv_find_white
            --export-if-defined=qv_broken_faulty
            --import-memory --initial-memory=131072 --max-memory=131072 "${objects}" -o "${alone}"
    COMMAND "${QV_STRUTILS_WASM_OPT}" --instrument-memory "${alone}" -o "${instrumented}"
    DEPENDS "${objects}"
    COMMENT "Linking ${name} alone and instrumenting its memory accesses"
    VERBATIM)
  add_custom_target(${name}_instrumented ALL DEPENDS "${instrumented}")
endfunction()
# qv_check_wasm_object(<test> <object> <linked module> [<message>]):
# check_wasm_object.sh on them, which, given a message, must refuse them
# with it.
function(qv_check_wasm_object test object linked)
  set(refusal "")
  if(ARGC GREATER 3)
    set(refusal sh "${qv_check_object_dir}/expect_refusal.sh" "${ARGV3}")
  endif()
  add_test(NAME ${test}
    COMMAND ${refusal} sh "${qv_check_object_dir}/check_wasm_object.sh" "${QV_STRUTILS_WASM_OBJDUMP}"
            "${object}" "${PROJECT_SOURCE_DIR}/src/qv_strutils.cpp" ${linked})
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "CMAKE=${CMAKE_COMMAND}")
endfunction()
# qv_check_elf_object(<test> <target> [<message>]): check_object.sh on the
# target's object, which, given a message, it must refuse with it.  Each
# check takes its expected identification string from the generator, run by
# this build's cmake.
function(qv_check_elf_object test target)
  set(refusal "")
  if(ARGC GREATER 2)
    set(refusal sh "${qv_check_object_dir}/expect_refusal.sh" "${ARGV2}")
  endif()
  add_test(NAME ${test}
    COMMAND ${refusal} sh "${qv_check_object_dir}/check_object.sh" "${CMAKE_NM}" "${CMAKE_READELF}"
            "$<TARGET_OBJECTS:${target}>" "${PROJECT_SOURCE_DIR}/src/qv_strutils.cpp" "${CMAKE_OBJDUMP}")
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "CMAKE=${CMAKE_COMMAND}")
endfunction()

# ---- The shared library ---------------------------------------------------
# qv_check_shared_link(<test> <target> [<part> <message>]): the object
# linked into a shared library, alone and as the compiler links one
# (tests/object/check_shared_link.sh), on Linux where the compiler links
# shared libraries against a C library of the target's.  Given a part and a
# message, the check of that part must refuse the object with it.
set(qv_shared_link_runs OFF)
if(qv_object_check_kind STREQUAL "elf" AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT QV_STRUTILS_TARGET_HARNESS)
  set(qv_shared_link_runs ON)
endif()
function(qv_check_shared_link test target)
  set(refusal "")
  set(part "")
  if(ARGC GREATER 3)
    set(part "${ARGV2}")
    set(refusal sh "${qv_check_object_dir}/expect_refusal.sh" "${ARGV3}")
  endif()
  add_test(NAME ${test}
    COMMAND ${refusal} sh "${qv_check_object_dir}/check_shared_link.sh" "${CMAKE_CXX_COMPILER}" "${CMAKE_CXX_FLAGS}" "${CMAKE_READELF}"
            "$<TARGET_OBJECTS:${target}>" "${CMAKE_CURRENT_BINARY_DIR}/${test}_work" ${part})
endfunction()

# ---- One object, every check ----------------------------------------------
function(qv_strutils_check_object)
  cmake_parse_arguments(PARSE_ARGV 0 arg "NO_OBJECT_CHECK" "NAME;OBJECT_TARGET;SHORT_STRINGS" "")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_OBJECT_TARGET)
    message(FATAL_ERROR "qv_strutils_check_object: OBJECT_TARGET <target> and at most NAME, SHORT_STRINGS, "
      "NO_OBJECT_CHECK, not: ${ARGN}")
  endif()
  set(object ${arg_OBJECT_TARGET})
  set(suffix "")
  if(arg_NAME)
    set(suffix _${arg_NAME})
  endif()
  qv_contract_test(contract_test${suffix} ${object})
  set_tests_properties(contract_test${suffix} PROPERTIES LABELS contract)
  if(arg_NAME AND TARGET qv_contract_test${suffix})
    # contract_test.c is compiled as for contract_test: clang-tidy, which
    # reads compile_commands.json, need not read it once per object.
    set_target_properties(qv_contract_test${suffix} PROPERTIES EXPORT_COMPILE_COMMANDS OFF)
  endif()
  if(qv_exact_read_runs)
    qv_exact_check(exact_read${suffix} exact "${arg_SHORT_STRINGS}" ${object})
    set_tests_properties(exact_read${suffix} PROPERTIES LABELS object)
  endif()
  if(arg_NO_OBJECT_CHECK)
    return()
  endif()
  if(qv_object_check_kind STREQUAL "wasm")
    qv_wasm_alone(${object}_alone "$<TARGET_OBJECTS:${object}>")
    add_dependencies(${object}_alone_instrumented ${object})
    qv_check_wasm_object(check_wasm_object${suffix} "$<TARGET_OBJECTS:${object}>"
      "${CMAKE_CURRENT_BINARY_DIR}/${object}_alone.wasm")
    set_tests_properties(check_wasm_object${suffix} PROPERTIES LABELS object)
  elseif(qv_object_check_kind STREQUAL "elf")
    qv_check_elf_object(check_object${suffix} ${object})
    set_tests_properties(check_object${suffix} PROPERTIES LABELS object)
  endif()
  if(qv_shared_link_runs)
    qv_check_shared_link(shared_link${suffix} ${object})
    set_tests_properties(shared_link${suffix} PROPERTIES LABELS object)
  endif()
endfunction()

# ---- Another object of the library ----------------------------------------
function(qv_strutils_variant)
  cmake_parse_arguments(PARSE_ARGV 0 arg "NO_OBJECT_CHECK" "NAME;LANGUAGE;BUILD_TYPE;STANDARD;SHORT_STRINGS"
    "FLAGS;OPTIONS")
  if(arg_UNPARSED_ARGUMENTS OR NOT arg_NAME OR NOT arg_LANGUAGE MATCHES "^(CXX|C)$")
    message(FATAL_ERROR "qv_strutils_variant: NAME <name> LANGUAGE <CXX|C> and the documented options, not: ${ARGN}")
  endif()
  # The variables that tests/object/variant/CMakeLists.txt reads; it sees
  # this function's scope.
  set(qv_variant qv_strutils_object_${arg_NAME})
  set(qv_variant_language ${arg_LANGUAGE})
  set(qv_variant_build_type "${arg_BUILD_TYPE}")
  set(qv_variant_standard "${arg_STANDARD}")
  set(qv_variant_flags ${arg_FLAGS})
  set(qv_variant_options ${arg_OPTIONS})
  add_subdirectory("${qv_check_object_dir}/variant" "${PROJECT_BINARY_DIR}/tests/object/${arg_NAME}")
  set(no_object_check "")
  if(arg_NO_OBJECT_CHECK)
    set(no_object_check NO_OBJECT_CHECK)
  endif()
  qv_strutils_check_object(NAME ${arg_NAME} OBJECT_TARGET ${qv_variant} SHORT_STRINGS "${arg_SHORT_STRINGS}"
    ${no_object_check})
endfunction()
