# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
include(CMakeFindDependencyMacro)
find_dependency(qv_strutils 1.0 CONFIG)
include("${CMAKE_CURRENT_LIST_DIR}/qv_parent_targets.cmake")
