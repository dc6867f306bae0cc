/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* Start-up for the contract test on bare-metal 32-bit RISC-V, QEMU's virt
 * board, in machine mode: output through the board's NS16550 UART, the exit
 * status through its test device (which ends QEMU with that status), and a
 * trap handler that reports the cause and address of any exception and exits
 * with status 1, so a fault never looks like a pass.
 *
 * qv_test_guarded places two locked PMP regions with no permissions around a
 * buffer, as guard pages do on an operating system.  A locked region binds
 * machine mode too, so a read of one byte outside the buffer faults (load
 * access fault, cause 5).  The rest of the C library the test needs is
 * freestanding/libc.c. */
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

int main(void);
void qv_target_write(const char *bytes, size_t size);
void qv_target_exit(int status) __attribute__((noreturn));
void qv_target_start(void) __attribute__((noreturn)); /* board_start.c */
void qv_board_write_hex(const char *label, uint32_t v); /* board_start.c */
void qv_target_trap(void) __attribute__((noreturn));
char *qv_test_guarded(size_t min_size, size_t *size);
void qv_test_on_fault(const char *(*note)(void));

/* The board starts the first hart at the start of memory, where the linker
 * script puts _start, and the other harts too: they wait for ever.  The gp
 * register must be set before the linker may relax accesses against it. */
__asm__(".section .text.start, \"ax\"\n\t.option push\n\t.option arch, +zicsr\n\t.globl _start\n_start:\n\t"
        "csrr t0, mhartid\n\tbnez t0, 1f\n\t"
        ".option push\n\t.option norelax\n\tla gp, __global_pointer$\n\t.option pop\n\t"
        "la sp, __stack\n\tla t0, qv_trap_entry\n\tcsrw mtvec, t0\n\tj qv_target_start\n"
        "1:\n\twfi\n\tj 1b\n\t"
        ".balign 4\nqv_trap_entry:\n\tla sp, __stack\n\tj qv_target_trap\n\t.option pop\n\t.text\n");

#define UART_THR (*(volatile uint8_t *)0x10000000u)
#define UART_LSR (*(volatile uint8_t *)0x10000005u)
#define TEST_DEVICE (*(volatile uint32_t *)0x00100000u)

void qv_target_write(const char *bytes, size_t size)
{
    for (; size > 0; --size, ++bytes) {
        while ((UART_LSR & 0x20u) == 0) { /* until the transmitter holds no byte */
        }
        UART_THR = (uint8_t)*bytes;
    }
}

void qv_target_exit(int status)
{
    /* 0x5555 ends QEMU with status 0, (status << 16) | 0x3333 with status. */
    TEST_DEVICE = status == 0 ? 0x5555u : (uint32_t)(status & 0xffff) << 16 | 0x3333u;
    for (;;) {
    }
}


/* The program may give a line that names what it was doing. */
static const char *(*fault_note)(void);
void qv_test_on_fault(const char *(*note)(void)) { fault_note = note; }

void qv_target_trap(void)
{
    uint32_t cause, epc, tval;
    __asm__ volatile(".option push\n\t.option arch, +zicsr\n\tcsrr %0, mcause\n\tcsrr %1, mepc\n\tcsrr %2, mtval\n\t.option pop" : "=r"(cause), "=r"(epc), "=r"(tval));
    qv_board_write_hex("\nTRAP: mcause 0x", cause);
    qv_board_write_hex(" mepc 0x", epc);
    qv_board_write_hex(" mtval 0x", tval);
    qv_target_write(", the test stops\n", 17);
    if (fault_note != NULL) {
        const char *note = fault_note();
        qv_target_write(note, __builtin_strlen(note));
    }
    qv_target_exit(1);
}

/* Regions of one 4 KiB page each, in the naturally aligned power-of-two
 * form: the address register holds base / 4 with its low bits set to
 * size / 8 - 1, the configuration byte Locked | NAPOT and no read, write or
 * execute.  (Regions down to 8 bytes work as well, but QEMU then checks
 * every access to a page they share with the buffer the slow way, and the
 * test takes seconds instead of a fraction of one.) */
enum { guard = 4096, pmp_locked_napot = 0x98 };
static char arena[guard + 8192 + guard] __attribute__((aligned(guard)));
static size_t guarded_size;

char *qv_test_guarded(size_t min_size, size_t *size)
{
    char *begin = arena + guard;
    const size_t rounded = (min_size + guard - 1) / guard * guard;
    uint32_t before, after;
    if (guarded_size != 0) { /* locked until reset: the one buffer again */
        *size = guarded_size;
        return rounded <= guarded_size ? begin : NULL;
    }
    if (rounded + 2 * guard > sizeof arena)
        return NULL;
    *size = guarded_size = rounded;
    before = (uint32_t)(uintptr_t)(begin - guard) >> 2 | (guard / 8 - 1);
    after = (uint32_t)(uintptr_t)(begin + rounded) >> 2 | (guard / 8 - 1);
    __asm__ volatile(".option push\n\t.option arch, +zicsr\n\tcsrw pmpaddr0, %0\n\tcsrw pmpaddr1, %1\n\tcsrw pmpcfg0, %2\n\tfence\n\t.option pop"
                     :
                     : "r"(before), "r"(after), "r"((uint32_t)pmp_locked_napot << 8 | pmp_locked_napot)
                     : "memory");
    return begin;
}
