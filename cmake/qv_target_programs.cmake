# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# qv_strutils_target_program(<target>): makes <target>, a C test program,
# run on the target the build is for, with the board support it needs from
# tests/platforms: start-up code, memory map, output and exit, and, where the
# target has no C library, the little of one that the tests use.  It defines
# QV_TEST_GUARD_HOOK where the support provides qv_test_guarded (guard
# regions or pages around a buffer).
function(qv_strutils_target_program target)
  set(dir "${qv_strutils_platforms_dir}")
  if(CMAKE_SYSTEM_NAME STREQUAL "Generic" AND CMAKE_SYSTEM_PROCESSOR STREQUAL "arm")
    # Cortex-M: a vector table, a fault handler, MPU guard regions, and
    # newlib's semihosting for output and the exit status.
    target_sources(${target} PRIVATE "${dir}/cortex_m_startup.c")
    target_compile_definitions(${target} PRIVATE QV_TEST_GUARD_HOOK)
    target_link_options(${target} PRIVATE --specs=rdimon.specs "-T${dir}/cortex_m.ld")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${dir}/cortex_m.ld")
  elseif(CMAKE_SYSTEM_NAME STREQUAL "Generic" AND CMAKE_SYSTEM_PROCESSOR STREQUAL "avr")
    target_sources(${target} PRIVATE "${dir}/avr_harness.c")
  elseif(QV_STRUTILS_TARGET_HARNESS MATCHES "^(linux-freestanding|riscv32-virt|xtensa-sim)$")
    # No C library: system calls on Linux; on the RISC-V board its UART, its
    # test device for the exit status, and PMP guard regions; on the Xtensa
    # board the simulator's calls, and no guard regions.
    if(QV_STRUTILS_TARGET_HARNESS STREQUAL "linux-freestanding")
      target_sources(${target} PRIVATE "${dir}/linux_start.c")
    else()
      string(REPLACE "-" "_" board "${QV_STRUTILS_TARGET_HARNESS}")
      target_sources(${target} PRIVATE "${dir}/${board}_start.c" "${dir}/board_start.c")
      target_link_options(${target} PRIVATE "-T${dir}/${board}.ld")
      set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${dir}/${board}.ld")
      target_link_libraries(${target} PRIVATE gcc)
    endif()
    target_sources(${target} PRIVATE "${dir}/freestanding/libc.c")
    target_include_directories(${target} SYSTEM BEFORE PRIVATE "${dir}/freestanding/include")
    target_compile_options(${target} PRIVATE -ffreestanding)
    # GCC would make the loops of memset and memcpy into calls to themselves.
    if(CMAKE_C_COMPILER_ID STREQUAL "GNU")
      set_source_files_properties("${dir}/freestanding/libc.c" TARGET_DIRECTORY ${target}
        PROPERTIES COMPILE_OPTIONS -fno-tree-loop-distribute-patterns)
    endif()
    if(NOT QV_STRUTILS_TARGET_HARNESS STREQUAL "xtensa-sim")
      target_compile_definitions(${target} PRIVATE QV_TEST_GUARD_HOOK)
    endif()
  endif()
endfunction()
