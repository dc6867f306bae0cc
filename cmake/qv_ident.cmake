# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Writes the identification string of one source file into a C header:
#
#   cmake -DSOURCE=<file> -DOUTPUT=<header> -P qv_ident.cmake
#
# The string reads
#   $Id: <name> <revision> <YYYY/MM/DD> <HH:MM:SS> <author> <state> $
# for the last commit that changed SOURCE: its abbreviated hash, its date and
# time in UTC, the local part of its author's e-mail, and Exp when the file is
# as committed or Mod when it has uncommitted changes.  The header is
# rewritten only when the string changes, so an unchanged string rebuilds
# nothing.
#
# git speaks for the file only in this project's own repository, one whose
# top level is the project's directory (PROJECT_DIR, by default the one
# above this script): a clone, a submodule, a FetchContent checkout.  A
# release unpacked into another project's repository (as a packaging
# repository imports it) is that project's file there, and git would name
# that project's commit and author.
#
# Where git has nothing to say (no git, no checkout of this project, a file
# it does not track), the fields come from qv_ident_fields.txt beside this
# script, which a release tarball carries; Mod then means that the file no
# longer has the content the tarball gave it.  Without that file either,
# every field reads "unknown".  In a shallow clone whose history stops
# before the last change of the file, git cannot tell that change: revision,
# date, time and author read "unknown", and the state is still Exp or Mod.
#
#   cmake -DSOURCE=<file> -DFIELDS_OUTPUT=<file> [-DPROJECT_DIR=<checkout>] -P qv_ident.cmake
#
# writes the line of qv_ident_fields.txt for SOURCE as committed at HEAD
#   <name> <revision> <YYYY/MM/DD> <HH:MM:SS> <author> <SHA-256 of the file>
# for a release tarball made from HEAD.

cmake_minimum_required(VERSION 3.25)

get_filename_component(name "${SOURCE}" NAME)
get_filename_component(dir "${SOURCE}" DIRECTORY)
set(fields_file "${CMAKE_CURRENT_LIST_DIR}/qv_ident_fields.txt")
if(DEFINED PROJECT_DIR)
  set(project_dir "${PROJECT_DIR}")
else()
  get_filename_component(project_dir "${CMAKE_CURRENT_LIST_DIR}" DIRECTORY)
endif()
file(REAL_PATH "${project_dir}" project_dir)

set(revision unknown)
set(date unknown)
set(time unknown)
set(author unknown)
set(state unknown)

find_package(Git QUIET)
set(git_knows_file OFF)
include("${CMAKE_CURRENT_LIST_DIR}/qv_own_repository.cmake")
qv_strutils_own_repository(own_repository "${dir}" "${project_dir}")
if(own_repository)
  set(ENV{TZ} UTC)
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" log -1 --format=%h%n%ad%n%ae%n%P
            --date=format-local:%Y/%m/%d%n%H:%M:%S -- "${name}"
    WORKING_DIRECTORY "${dir}"
    RESULT_VARIABLE log_failed
    OUTPUT_VARIABLE log
    ERROR_QUIET)
  # One field a line: an e-mail may hold any other byte, and git keeps line
  # feeds out of it.
  if(NOT log_failed AND log MATCHES "^([0-9a-f]+)\n([^\n]+)\n([^\n]+)\n([^\n]*)\n([^\n]*)\n$")
    set(git_knows_file ON)
    set(revision "${CMAKE_MATCH_1}")
    set(date "${CMAKE_MATCH_2}")
    set(time "${CMAKE_MATCH_3}")
    set(email "${CMAKE_MATCH_4}")
    set(parents "${CMAKE_MATCH_5}")
    # The author is the local part of the e-mail, what precedes its first @
    # (git's %al), kept to characters that need no quoting in C or assembly.
    string(FIND "${email}" "@" at)
    if(NOT at EQUAL -1)
      string(SUBSTRING "${email}" 0 ${at} email)
    endif()
    string(REGEX REPLACE "[^A-Za-z0-9._+-]" "_" author "${email}")
    if(author STREQUAL "")
      set(author unknown)
    endif()
    # A commit with no parents in a shallow clone may be where the clone's
    # history was cut, not where the file was added: its change is unknown.
    if(parents STREQUAL "")
      execute_process(
        COMMAND "${GIT_EXECUTABLE}" rev-parse --is-shallow-repository
        WORKING_DIRECTORY "${dir}"
        OUTPUT_VARIABLE shallow
        OUTPUT_STRIP_TRAILING_WHITESPACE
        ERROR_QUIET)
      if(NOT shallow STREQUAL "false")
        set(revision unknown)
        set(date unknown)
        set(time unknown)
        set(author unknown)
      endif()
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

if(DEFINED FIELDS_OUTPUT)
  if(NOT git_knows_file)
    message(FATAL_ERROR "${SOURCE} is not a file git tracks in the repository of ${project_dir}: "
      "no release fields to write")
  endif()
  # The file as a checkout of HEAD, and so the archive, holds it.
  execute_process(
    COMMAND "${GIT_EXECUTABLE}" cat-file --filters "HEAD:./${name}"
    WORKING_DIRECTORY "${dir}"
    OUTPUT_FILE "${FIELDS_OUTPUT}.blob"
    COMMAND_ERROR_IS_FATAL ANY)
  file(SHA256 "${FIELDS_OUTPUT}.blob" sha256)
  file(REMOVE "${FIELDS_OUTPUT}.blob")
  file(WRITE "${FIELDS_OUTPUT}" "${name} ${revision} ${date} ${time} ${author} ${sha256}\n")
  return()
endif()

if(NOT git_knows_file AND EXISTS "${fields_file}")
  file(STRINGS "${fields_file}" lines)
  foreach(line IN LISTS lines)
    string(REPLACE " " ";" line "${line}")
    list(LENGTH line count)
    if(count EQUAL 6)
      list(GET line 0 line_name)
      if(line_name STREQUAL name)
        list(GET line 1 revision)
        list(GET line 2 date)
        list(GET line 3 time)
        list(GET line 4 author)
        list(GET line 5 sha256)
        foreach(field revision date time author)
          string(REGEX REPLACE "[^A-Za-z0-9._+/:-]" "_" ${field} "${${field}}")
        endforeach()
        file(SHA256 "${SOURCE}" now)
        if(now STREQUAL sha256)
          set(state Exp)
        else()
          set(state Mod)
        endif()
      endif()
    endif()
  endforeach()
endif()

set(ident "$Id: ${name} ${revision} ${date} ${time} ${author} ${state} $")
set(text "/* Generated from ${name} by qv_ident.cmake; do not edit. */\n#define QV_STRUTILS_IDENT \"${ident}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
