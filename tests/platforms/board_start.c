/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* What the boards with no C library (riscv32_virt_start.c, xtensa_sim_start.c)
 * do alike: their start-up code jumps to qv_target_start, which zeroes .bss,
 * runs main and exits with its status; and their trap handlers write the
 * registers they report with qv_board_write_hex. */
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

int main(void);
void qv_target_write(const char *bytes, size_t size);
void qv_target_start(void) __attribute__((noreturn));
void qv_board_write_hex(const char *label, uint32_t v);

extern char __bss_start[], __bss_end[];

void qv_target_start(void)
{
    const size_t bss_size = (size_t)((uintptr_t)__bss_end - (uintptr_t)__bss_start);
    size_t i;
    for (i = 0; i < bss_size; ++i)
        __bss_start[i] = 0;
    exit(main());
}

/* LABEL, then V as eight hexadecimal digits. */
void qv_board_write_hex(const char *label, uint32_t v)
{
    char text[8];
    int i;
    qv_target_write(label, __builtin_strlen(label));
    for (i = 7; i >= 0; --i, v >>= 4)
        text[i] = "0123456789abcdef"[v & 15u];
    qv_target_write(text, sizeof text);
}
