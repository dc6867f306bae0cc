# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Install rules: the header, the library, a CMake package whose target is
# velkns::qv_strutils, a pkg-config file, the manual pages and the licence, all
# under GNUInstallDirs paths.  Three components: runtime is what a program
# built against the shared library needs at run time (the .so.* files),
# development the rest of the library, qv_words the tool (tools/qv_words); each
# carries the licence.
#
# A static and a shared build install into one prefix side by side, in either
# order: each has its own targets file, qv_strutils-static-targets.cmake or
# qv_strutils-shared-targets.cmake, and every other file is the same from
# both, so the second install leaves the first one's library usable.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(qv_strutils_cmake_dir "${CMAKE_INSTALL_LIBDIR}/cmake/qv_strutils")
if(qv_strutils_type STREQUAL "SHARED_LIBRARY")
  set(qv_strutils_flavour shared)
else()
  set(qv_strutils_flavour static)
endif()
set(qv_strutils_export qv_strutils_${qv_strutils_flavour}_targets)

target_include_directories(qv_strutils PUBLIC "$<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>")
install(TARGETS qv_strutils EXPORT ${qv_strutils_export}
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT development
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}" COMPONENT runtime NAMELINK_COMPONENT development
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT runtime)
install(FILES "${PROJECT_SOURCE_DIR}/src/qv_strutils.h" DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}"
  COMPONENT development)
install(EXPORT ${qv_strutils_export}
  NAMESPACE velkns::
  FILE qv_strutils-${qv_strutils_flavour}-targets.cmake
  DESTINATION "${qv_strutils_cmake_dir}"
  COMPONENT development)
# The build tree is a package too: -Dqv_strutils_DIR=<build dir> finds it.
export(EXPORT ${qv_strutils_export} NAMESPACE velkns::
  FILE "${PROJECT_BINARY_DIR}/qv_strutils-${qv_strutils_flavour}-targets.cmake")

# qv_words is built with the examples.  Without them its component installs
# nothing: asked for alone, it fails and says why; a full install says that
# it leaves qv_words out.
set(qv_strutils_components runtime development)
if(QV_STRUTILS_BUILD_EXAMPLES)
  list(APPEND qv_strutils_components qv_words)
else()
  install(CODE [[
    set(qv_words_missing "qv_words was not built (configure with -DQV_STRUTILS_BUILD_EXAMPLES=ON to build it)")
    if(CMAKE_INSTALL_COMPONENT STREQUAL "qv_words")
      message(FATAL_ERROR "${qv_words_missing}: nothing to install")
    endif()
    message(STATUS "${qv_words_missing}: not installed")
  ]] COMPONENT qv_words)
endif()
# Each component carries the licence; a full install installs it once, with
# the first.
set(qv_strutils_licence_all "")
foreach(component IN LISTS qv_strutils_components)
  install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" DESTINATION "${CMAKE_INSTALL_DOCDIR}" COMPONENT ${component}
    ${qv_strutils_licence_all})
  set(qv_strutils_licence_all EXCLUDE_FROM_ALL)
endforeach()

# qv_strutils(3) is also found under each function's name: through links,
# made here and installed as links, or copies where links cannot be made.
set(qv_strutils_man3 "${PROJECT_SOURCE_DIR}/man/qv_strutils.3")
install(FILES "${qv_strutils_man3}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man3" COMPONENT development)
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/man")
foreach(name velkns_qv_find_non_white velkns_qv_find_white)
  file(CREATE_LINK qv_strutils.3 "${PROJECT_BINARY_DIR}/man/${name}.3" RESULT link_failed SYMBOLIC)
  if(link_failed)
    install(FILES "${qv_strutils_man3}" DESTINATION "${CMAKE_INSTALL_MANDIR}/man3" RENAME "${name}.3"
      COMPONENT development)
  else()
    install(FILES "${PROJECT_BINARY_DIR}/man/${name}.3" DESTINATION "${CMAKE_INSTALL_MANDIR}/man3"
      COMPONENT development)
  endif()
endforeach()

configure_package_config_file("${CMAKE_CURRENT_LIST_DIR}/qv_strutilsConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/qv_strutilsConfig.cmake"
  INSTALL_DESTINATION "${qv_strutils_cmake_dir}")
write_basic_package_version_file("${PROJECT_BINARY_DIR}/qv_strutilsConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion)
install(FILES "${PROJECT_BINARY_DIR}/qv_strutilsConfig.cmake"
              "${PROJECT_BINARY_DIR}/qv_strutilsConfigVersion.cmake"
  DESTINATION "${qv_strutils_cmake_dir}"
  COMPONENT development)

# The .pc file finds its prefix from where it lies, so an install with
# --prefix or DESTDIR stays right; absolute install dirs are used as given.
# Under /usr and /usr/local, though, it names its directories literally:
# pkg-config leaves out the -I and -L of the system's own directories only
# where it sees them as such, and a -L of one early on a link line can change
# which copy of another library the link takes.  The prefix an install is
# made to (cmake --install --prefix) decides which file it gets.
set(qv_strutils_pc_dir "${CMAKE_INSTALL_LIBDIR}/pkgconfig")
if(IS_ABSOLUTE "${qv_strutils_pc_dir}")
  set(qv_strutils_pc_prefixes "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH qv_strutils_up "/${qv_strutils_pc_dir}" "/")
  string(REGEX REPLACE "/$" "" qv_strutils_up "${qv_strutils_up}")
  set(qv_strutils_pc_prefixes "\${pcfiledir}/${qv_strutils_up}" /usr /usr/local)
endif()
# The first is qv_strutils.pc, the literal ones are pc/usr/ and pc/usr/local/.
set(qv_strutils_pc "${PROJECT_BINARY_DIR}/qv_strutils.pc")
foreach(prefix IN LISTS qv_strutils_pc_prefixes)
  if(IS_ABSOLUTE "${prefix}" AND NOT IS_ABSOLUTE "${qv_strutils_pc_dir}")
    set(qv_strutils_pc "${PROJECT_BINARY_DIR}/pc${prefix}/qv_strutils.pc")
  endif()
  set(QV_STRUTILS_PC_PREFIX "${prefix}")
  foreach(dir LIBDIR INCLUDEDIR)
    if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
      set(QV_STRUTILS_PC_${dir} "${CMAKE_INSTALL_${dir}}")
    else()
      set(QV_STRUTILS_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
    endif()
  endforeach()
  # pkg-config reads a blank in a path as a backslash and a blank.
  foreach(var PREFIX LIBDIR INCLUDEDIR)
    string(REPLACE " " "\\ " QV_STRUTILS_PC_${var} "${QV_STRUTILS_PC_${var}}")
  endforeach()
  # One .pc file serves both libraries, so it is the same from either build:
  # -lqv_strutils links the shared library where there is one, and the static
  # one when the link asks for archives (-static, or -Wl,-Bstatic around it).
  # It passes no QV_STRUTILS_SHARED, which no caller of either library needs
  # (packaging/README.md, "The shared library's macros").
  configure_file("${CMAKE_CURRENT_LIST_DIR}/qv_strutils.pc.in" "${qv_strutils_pc}" @ONLY)
endforeach()
if(IS_ABSOLUTE "${qv_strutils_pc_dir}")
  install(FILES "${PROJECT_BINARY_DIR}/qv_strutils.pc" DESTINATION "${qv_strutils_pc_dir}"
    COMPONENT development)
else()
  install(CODE "set(qv_strutils_pc_build [==[${PROJECT_BINARY_DIR}]==])
    set(qv_strutils_pc_dir [==[${qv_strutils_pc_dir}]==])" COMPONENT development)
  install(CODE [[
    set(qv_strutils_pc "${qv_strutils_pc_build}/qv_strutils.pc")
    string(REGEX REPLACE "(.)/+$" "\\1" qv_strutils_pc_prefix "${CMAKE_INSTALL_PREFIX}")
    if(qv_strutils_pc_prefix MATCHES "^/usr(/local)?$")
      set(qv_strutils_pc "${qv_strutils_pc_build}/pc${qv_strutils_pc_prefix}/qv_strutils.pc")
    endif()
    file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${qv_strutils_pc_dir}" TYPE FILE
      FILES "${qv_strutils_pc}")
  ]] COMPONENT development)
endif()
