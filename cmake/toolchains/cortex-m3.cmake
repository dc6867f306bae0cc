# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Arm Cortex-M3 (ARMv7-M), bare metal, on QEMU's MPS2 AN385 board: 32-bit,
# little-endian, unsigned char, with an MPU for guard regions.
set(qv_cortex_m_cpu cortex-m3)
set(qv_cortex_m_machine -M mps2-an385)
include("${CMAKE_CURRENT_LIST_DIR}/arm-none-eabi.cmake")
