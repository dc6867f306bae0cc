# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# qv_strutils_distribution_flags(<debian var> <fedora var>): the flags two
# kinds of distribution build the library with, for the target this build is
# for, each a list of compile flags, with every flag the target's compiler
# refuses (an error or a warning) left out:
#   <debian var>  a Debian package build's defaults with all hardening
#                 (dpkg-buildflags, DEB_BUILD_MAINT_OPTIONS=hardening=+all):
#                 its CXXFLAGS and the CPPFLAGS that debhelper adds to them for
#                 CMake, for the target's Debian architecture.  A target that
#                 Debian has no architecture for takes those of the same
#                 processor (big-endian 64-bit Arm arm64's, bare-metal and
#                 big-endian 32-bit Arm armel's, 32-bit RISC-V riscv64's)
#                 or, where there is none (AVR, WebAssembly, Windows), the
#                 build machine's.  Empty where dpkg-buildflags is missing,
#                 which fails a CI build.
#   <fedora var>  the set of Fedora's redhat-rpm-config defaults that changes
#                 the code, with -mbranch-protection=standard on 64-bit Arm.
# Each list comes with a line of the configure output.
include(CheckCXXSourceCompiles)

# qv_strutils_accepted_flags(<out> <flag>...): the flags with which the
# target's compiler compiles the library's own source (a flag may pass on an
# empty program and still fail on code: -fstack-clash-protection for Thumb-1
# is "unimplemented"), each tried alone.
function(qv_strutils_accepted_flags out)
  set(accepted "")
  # With the optimisation a package build uses (_FORTIFY_SOURCE warns
  # without it) and -Wall, which both sets turn on (-Werror=format-security
  # warns without it), and any warning counted as a refusal.
  set(CMAKE_REQUIRED_INCLUDES "${PROJECT_SOURCE_DIR}/src" "${qv_strutils_ident_dir}")
  # As C++11, as the library is compiled (try_compile takes these).
  set(CMAKE_CXX_STANDARD 11)
  set(CMAKE_CXX_STANDARD_REQUIRED ON)
  set(CMAKE_CXX_EXTENSIONS OFF)
  set(CMAKE_REQUIRED_QUIET ON)
  foreach(flag IN LISTS ARGN)
    string(MAKE_C_IDENTIFIER "QV_STRUTILS_COMPILES_WITH${flag}" var)
    set(CMAKE_REQUIRED_FLAGS "-O2 -Wall -Werror ${flag}")
    check_cxx_source_compiles("#include \"${PROJECT_SOURCE_DIR}/src/qv_strutils.cpp\"
int main(void) { return *velkns_qv_find_white(\"a b\") != 0; }" ${var})
    if(${var})
      list(APPEND accepted "${flag}")
    endif()
  endforeach()
  set(${out} ${accepted} PARENT_SCOPE)
endfunction()

function(qv_strutils_distribution_flags debian_var fedora_var)
  # The Debian architecture: dpkg's own for the compiler's target triple,
  # else the processor's.
  set(arch "")
  if(CMAKE_CROSSCOMPILING)
    set(triple "${CMAKE_CXX_COMPILER_TARGET}")
    if(NOT triple)
      execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -dumpmachine
        OUTPUT_VARIABLE triple OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    find_program(QV_STRUTILS_DPKG_ARCHITECTURE dpkg-architecture)
    if(QV_STRUTILS_DPKG_ARCHITECTURE AND triple)
      execute_process(COMMAND "${QV_STRUTILS_DPKG_ARCHITECTURE}" "-t${triple}" -qDEB_HOST_ARCH
        OUTPUT_VARIABLE arch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        set(arch "")
      endif()
    endif()
    if(arch)
      # dpkg's own
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)")
      set(arch arm64)
    elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
      set(arch armel)
    elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL "riscv32")
      set(arch riscv64)
    endif()
  endif()
  set(debian "")
  set(debian_from "")
  qv_strutils_tool(QV_STRUTILS_DPKG_BUILDFLAGS NAMES dpkg-buildflags PACKAGE dpkg-dev
    FOR "the library built with a Debian package build's flags (the debian_flags object's checks)")
  if(QV_STRUTILS_DPKG_BUILDFLAGS)
    set(env "${CMAKE_COMMAND}" -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all --unset=DEB_BUILD_OPTIONS)
    foreach(kind CXXFLAGS CPPFLAGS)
      foreach(how SET STRIP APPEND PREPEND)
        list(APPEND env --unset=DEB_${kind}_${how})
      endforeach()
    endforeach()
    if(arch)
      list(APPEND env DEB_HOST_ARCH=${arch})
      set(debian_from "for ${arch}")
    else()
      list(APPEND env --unset=DEB_HOST_ARCH)
      set(debian_from "for the build machine's architecture")
    endif()
    foreach(kind CXXFLAGS CPPFLAGS)
      # From the source directory, as a package build runs it (its
      # -ffile-prefix-map names that directory).
      execute_process(COMMAND ${env} "${QV_STRUTILS_DPKG_BUILDFLAGS}" --get ${kind}
        WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
      if(NOT status EQUAL 0)
        message(FATAL_ERROR "dpkg-buildflags --get ${kind} ${debian_from} failed (${status})")
      endif()
      separate_arguments(flags UNIX_COMMAND "${flags}")
      list(APPEND debian ${flags})
    endforeach()
  endif()

  set(fedora -O2 -g -pipe -Wall -Werror=format-security -Wp,-D_FORTIFY_SOURCE=3 -Wp,-D_GLIBCXX_ASSERTIONS
             -fexceptions -fstack-protector-strong -fstack-clash-protection -fcf-protection
             -fasynchronous-unwind-tables -funwind-tables)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)")
    list(APPEND fedora -mbranch-protection=standard)
  endif()

  set(debian_from " ${debian_from}")
  set(fedora_from "")
  foreach(kind debian fedora)
    if(NOT ${kind})
      continue()
    endif()
    qv_strutils_accepted_flags(accepted ${${kind}})
    set(refused ${${kind}})
    if(accepted)
      list(REMOVE_ITEM refused ${accepted})
    endif()
    list(JOIN accepted " " shown)
    set(line "qv_strutils: ${kind} flags${${kind}_from}: ${shown}")
    if(refused)
      list(JOIN refused " " shown)
      string(APPEND line " (refused here: ${shown})")
    endif()
    message(STATUS "${line}")
    set(${kind} ${accepted})
  endforeach()
  set(${debian_var} ${debian} PARENT_SCOPE)
  set(${fedora_var} ${fedora} PARENT_SCOPE)
endfunction()
