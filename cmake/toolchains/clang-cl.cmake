# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# The Microsoft ABI (x86-64 Windows, MSVC's object and calling conventions)
# through clang-cl and lld-link.  There is no Microsoft C runtime or Windows
# SDK here: the library is compiled at /W4, its object is checked, and it is
# linked as a DLL with no entry point and no default library, whose exports
# are checked.  /Zl leaves the C runtime's library names out of the object,
# which otherwise asks the linker for libcmt (or msvcrt) and oldnames though
# it uses nothing of them.  The contract test runs on its objects linked by
# MinGW-w64 into a program (the same x64 calling convention) under wine
# (tests/contract/CMakeLists.txt).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_C_COMPILER clang-cl-14)
set(CMAKE_CXX_COMPILER clang-cl-14)
set(CMAKE_C_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_CXX_COMPILER_TARGET x86_64-pc-windows-msvc)
set(CMAKE_LINKER lld-link CACHE FILEPATH "")
set(CMAKE_AR llvm-lib CACHE FILEPATH "")
set(CMAKE_RC_COMPILER llvm-rc CACHE FILEPATH "")
set(CMAKE_MT llvm-mt CACHE FILEPATH "")
# GNU objdump reads PE/COFF for the object and DLL checks.
set(CMAKE_NM llvm-nm-14 CACHE FILEPATH "")
set(CMAKE_OBJDUMP objdump CACHE FILEPATH "")
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
set(CMAKE_C_FLAGS_INIT "/Zl")
set(CMAKE_CXX_FLAGS_INIT "/Zl")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "/noentry /nodefaultlib")
set(CMAKE_C_STANDARD_LIBRARIES "" CACHE STRING "")
set(CMAKE_CXX_STANDARD_LIBRARIES "" CACHE STRING "")
set(QV_STRUTILS_TARGET_HARNESS mingw-wine)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
