# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Emscripten: emcc, through the toolchain file Emscripten ships, with the
# programs (a .js file and its .wasm module) run under Node.js.  32-bit,
# little-endian, signed char; the objects are WebAssembly modules, checked as
# wasm32-wasi's are (processor wasm32).
#
# Two things Debian's packages need: Emscripten's JavaScript optimiser,
# which a link at -O2 or above runs, finds Debian's acorn module only through
# NODE_PATH; and Node.js 18 or later loads the .wasm module with fetch(),
# which takes a path for a URL and fails, unless --no-experimental-fetch.
# Emscripten's cache is a directory in the build tree, with the prebuilt
# sysroot of the cache Emscripten came with linked in, so that whatever emcc
# writes to its cache stays inside the build (Debian's is frozen: emcc writes
# nothing to it).  Every compile and link runs with both variables set; the
# environment's EM_CACHE or NODE_PATH, where it sets one, wins.
set(QV_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where Emscripten is installed")
set(QV_EMSCRIPTEN_NODE_PATH /usr/share/nodejs CACHE PATH "Where Node.js finds the acorn module")
set(EMSCRIPTEN_SYSTEM_PROCESSOR wasm32)
include("${QV_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake")

# The top-level build sets the cache up; a try_compile inside it (which reads
# this file again, in the same process) finds it in the environment.
if(NOT DEFINED ENV{EM_CACHE})
  set(qv_em_cache "${CMAKE_BINARY_DIR}/emscripten-cache")
  file(MAKE_DIRECTORY "${qv_em_cache}")
  foreach(entry sysroot sysroot_install.stamp)
    if(NOT EXISTS "${qv_em_cache}/${entry}" AND EXISTS "${QV_EMSCRIPTEN_ROOT}/cache/${entry}")
      file(CREATE_LINK "${QV_EMSCRIPTEN_ROOT}/cache/${entry}" "${qv_em_cache}/${entry}" SYMBOLIC)
    endif()
  endforeach()
  set(ENV{EM_CACHE} "${qv_em_cache}")
endif()
if(NOT DEFINED ENV{NODE_PATH})
  set(ENV{NODE_PATH} "${QV_EMSCRIPTEN_NODE_PATH}")
endif()
set(qv_em_env "${CMAKE_COMMAND}" -E env "EM_CACHE=$ENV{EM_CACHE}" "NODE_PATH=$ENV{NODE_PATH}")
foreach(lang C CXX)
  set(CMAKE_${lang}_COMPILER_LAUNCHER ${qv_em_env})
  set(CMAKE_${lang}_LINKER_LAUNCHER ${qv_em_env})
endforeach()
# Without optimisation the library's locals would live in a shadow stack in
# linear memory (wasm32-wasi.cmake says why that is refused); emcc has no
# -Og, so a Debug build is optimised at -O1.
set(CMAKE_C_FLAGS_DEBUG_INIT "-O1")
set(CMAKE_CXX_FLAGS_DEBUG_INIT "-O1")
set(CMAKE_CROSSCOMPILING_EMULATOR node --no-experimental-fetch)
