# SPDX-License-Identifier: MIT
# The object checks, included by the test suite and by the portable tests
# alike.  They read the objects with the binutils of the compiler in use.  The
# identification string is made on the build machine, so a cross build checks
# that its object carries it, not how git feeds it.  Sanitizer and coverage
# builds (qv_strutils_instrumented) put calls and data into the object and
# are left out.
set(qv_strutils_object_dir "${CMAKE_CURRENT_LIST_DIR}")
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" OR NOT CMAKE_NM OR NOT CMAKE_OBJDUMP
   OR NOT (CMAKE_READELF OR WIN32) OR qv_strutils_instrumented)
  return()
endif()

# Each check takes its expected identification string from the generator,
# run by this build's cmake.
function(qv_strutils_check_object test target)
  add_test(NAME ${test}
    COMMAND sh "${qv_strutils_object_dir}/check_object.sh" "${CMAKE_NM}" "${CMAKE_READELF}"
            "$<TARGET_OBJECTS:${target}>" "${PROJECT_SOURCE_DIR}/src/qv_strutils.cpp" "${CMAKE_OBJDUMP}")
  set_tests_properties(${test} PROPERTIES ENVIRONMENT "CMAKE=${CMAKE_COMMAND}" LABELS object)
endfunction()
qv_strutils_check_object(object_symbols_and_ident qv_strutils)
# The same checks on the objects that the other build types make with
# this compiler and flags (this build's own object stands for its type),
# and on the source compiled strictly as C99 and as C++11, the standards
# it is written to: each is built with the library's options, and a
# construct of a later standard fails the build.
set(qv_variant_language CXX)
set(qv_variant_standard "")
set(qv_variant_options "")
foreach(qv_variant_build_type Debug Release MinSizeRel)
  if(NOT qv_variant_build_type STREQUAL CMAKE_BUILD_TYPE)
    string(TOLOWER "${qv_variant_build_type}" type)
    set(qv_variant qv_strutils_object_${type})
    add_subdirectory("${qv_strutils_object_dir}/variant" ${type})
    qv_strutils_check_object(check_object_${type} ${qv_variant})
  endif()
endforeach()
set(qv_variant_build_type "")
set(qv_variant_options -pedantic-errors)
foreach(qv_variant_language C CXX)
  if(qv_variant_language STREQUAL "C")
    set(qv_variant_standard 99)
    if(NOT CMAKE_C_COMPILER_ID MATCHES "GNU|Clang")
      continue()
    endif()
  else()
    set(qv_variant_standard 11)
  endif()
  string(TOLOWER "${qv_variant_language}${qv_variant_standard}" standard)
  set(qv_variant qv_strutils_object_${standard})
  add_subdirectory("${qv_strutils_object_dir}/variant" ${standard})
  qv_strutils_check_object(check_object_${standard} ${qv_variant})
endforeach()

# x86-64: the build starts each function a 64-byte block (CMakeLists.txt).
if(CMAKE_SIZEOF_VOID_P EQUAL 8 AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND CMAKE_OBJDUMP)
  add_test(NAME function_alignment
    COMMAND sh "${qv_strutils_object_dir}/function_alignment.sh" "${CMAKE_OBJDUMP}" "${CMAKE_NM}"
            "$<TARGET_OBJECTS:qv_strutils>" 64)
  set_tests_properties(function_alignment PROPERTIES LABELS object)
endif()

# clang compiles for many targets with no more than its own binary: the
# library's object for each, at three optimisation levels, read with the
# target's binutils.  Its flags are its own, so one build type runs it.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT CMAKE_CROSSCOMPILING AND CMAKE_BUILD_TYPE STREQUAL "Release")
  add_test(NAME clang_targets
    COMMAND sh "${qv_strutils_object_dir}/clang_targets.sh" "${CMAKE_CXX_COMPILER}" "${PROJECT_SOURCE_DIR}"
            "${qv_strutils_ident_dir}" "${CMAKE_CURRENT_BINARY_DIR}/clang_targets_work")
  set_tests_properties(clang_targets PROPERTIES ENVIRONMENT "CMAKE=${CMAKE_COMMAND}" LABELS object
    SKIP_RETURN_CODE 77)
endif()

# A build that asks for link-time optimisation still ships machine code.
if(NOT CMAKE_CROSSCOMPILING AND CMAKE_BUILD_TYPE STREQUAL "Release" AND CMAKE_AR AND CMAKE_OBJDUMP)
  add_test(NAME lto_test
    COMMAND sh "${qv_strutils_object_dir}/lto_test.sh" "${CMAKE_COMMAND}" "${PROJECT_SOURCE_DIR}"
            "${CMAKE_CURRENT_BINARY_DIR}/lto_work" "${CMAKE_CXX_COMPILER}" "${CMAKE_NM}" "${CMAKE_READELF}"
            "${CMAKE_OBJDUMP}" "${CMAKE_AR}" "${CMAKE_CXX_FLAGS}")
  set_tests_properties(lto_test PROPERTIES LABELS object)
endif()
