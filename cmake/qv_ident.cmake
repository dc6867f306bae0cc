# Writes the identification string of one source file into a C header:
#
#   cmake -DSOURCE=<file> -DOUTPUT=<header> -P qv_ident.cmake
#
# The string reads
#   $Id: <name> <revision> <YYYY/MM/DD> <HH:MM:SS> <author> <state> $
# for the last commit that changed SOURCE: its abbreviated hash, its date and
# time in UTC, the local part of its author's e-mail, and Exp when the file is
# as committed or Mod when it has uncommitted changes.  A field that git cannot
# tell (no git, no checkout, a file never committed) reads "unknown".  The
# header is rewritten only when the string changes, so an unchanged string
# rebuilds nothing.

cmake_minimum_required(VERSION 3.25)

get_filename_component(name "${SOURCE}" NAME)
get_filename_component(dir "${SOURCE}" DIRECTORY)

set(revision unknown)
set(date unknown)
set(time unknown)
set(author unknown)
set(state unknown)

find_package(Git QUIET)
if(GIT_FOUND)
  set(ENV{TZ} UTC)
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" log -1 --format=%h|%ad|%ae
            --date=format-local:%Y/%m/%d|%H:%M:%S -- "${name}"
    WORKING_DIRECTORY "${dir}"
    RESULT_VARIABLE log_failed
    OUTPUT_VARIABLE log
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET)
  if(NOT log_failed AND log MATCHES "^([0-9a-f]+)\\|([^|]+)\\|([^|]+)\\|([^@]*)")
    set(revision "${CMAKE_MATCH_1}")
    set(date "${CMAKE_MATCH_2}")
    set(time "${CMAKE_MATCH_3}")
    # Keep the author to characters that need no quoting in C or assembly.
    string(REGEX REPLACE "[^A-Za-z0-9._+-]" "_" author "${CMAKE_MATCH_4}")
    if(author STREQUAL "")
      set(author unknown)
    endif()
    execute_process(
      COMMAND "${GIT_EXECUTABLE}" diff --quiet HEAD -- "${name}"
      WORKING_DIRECTORY "${dir}"
      RESULT_VARIABLE modified
      OUTPUT_QUIET ERROR_QUIET)
    if(modified EQUAL 0)
      set(state Exp)
    elseif(modified EQUAL 1)
      set(state Mod)
    endif()
  endif()
endif()

set(ident "$Id: ${name} ${revision} ${date} ${time} ${author} ${state} $")
set(text "/* Generated from ${name} by qv_ident.cmake; do not edit. */\n#define QV_STRUTILS_IDENT \"${ident}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
