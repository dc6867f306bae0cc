/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* Memory map of the contract test on QEMU's Xtensa sim board with the lx106
 * core: everything in the first 16 MiB of its system RAM at 0x60000000, but
 * for the jump there at the reset vector, the start of its system ROM
 * (xtensa_sim_start.c says why).
 * QEMU loads each section where it is linked, so nothing is copied at
 * start-up; the start-up code clears .bss.  The literal pools (.literal),
 * which l32r reads at a lower address than the load, go with the code. */
MEMORY
{
    ROM (rx) : ORIGIN = 0x50000000, LENGTH = 4K
    RAM (rwx) : ORIGIN = 0x60000000, LENGTH = 16M
}
ENTRY(_start)

SECTIONS
{
    .reset : { KEEP(*(.reset)) } > ROM
    .text : {
        KEEP(*(.text.entry))
        KEEP(*(.literal.start .text.start))
        *(.literal .text .literal.* .text.*)
    } > RAM
    /* Data on pages of its own: QEMU drops the translated code of a page
     * that is written to, and the tests write to their buffers all the time. */
    .rodata ALIGN(4096) : { *(.rodata .rodata.*) } > RAM
    .data : { *(.data .data.*) } > RAM
    .bss (NOLOAD) : {
        __bss_start = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(16);
        __bss_end = .;
    } > RAM
    __stack = ORIGIN(RAM) + LENGTH(RAM);
}
ASSERT(qv_entry == 0x60000000, "the reset code jumps to 0x60000000: qv_entry must be there")
