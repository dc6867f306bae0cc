# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 the qv_strutils authors
# Arm Cortex-M0 (ARMv6-M), bare metal, on QEMU's Stellaris board with an M0
# core: 32-bit, little-endian, unsigned char; an unaligned word load faults.
set(qv_cortex_m_cpu cortex-m0)
set(qv_cortex_m_machine -M lm3s6965evb -cpu cortex-m0)
include("${CMAKE_CURRENT_LIST_DIR}/arm-none-eabi.cmake")
