# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# @rules_java//java:defs.bzl: the rules Bazel's own packages load, which are
# Bazel's built-in ones.
java_import = native.java_import
java_runtime = native.java_runtime
java_toolchain = native.java_toolchain
