/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* Start-up for the contract test on bare-metal Xtensa lx106 (the call0 ABI,
 * no register windows), QEMU's sim board: output and the exit status through
 * the simulator's calls (simcall, with -semihosting), and a vector table
 * whose every entry goes to a handler that reports the exception's cause and
 * addresses and exits with status 1, so a fault never looks like a pass.
 *
 * The board loads the program where it is linked but starts the processor at
 * its reset vector, 0x50000000 in the system ROM, not at the program's entry
 * point: the program puts code there (.reset) that jumps to the start of RAM,
 * which the linker script holds for a jump to _start.  Neither jump can use
 * a literal (l32r reads below itself, and nothing lies below the ROM), so the
 * first builds the address by a shift.  _start sets a stack and the vector
 * base before any C code runs.  The
 * processor has no memory protection, so there are no guard regions here;
 * the byte-level check sees every read.  The rest of the C library the test
 * needs is freestanding/libc.c. */
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

int main(void);
void qv_target_write(const char *bytes, size_t size);
void qv_target_exit(int status) __attribute__((noreturn));
void qv_target_start(void) __attribute__((noreturn)); /* board_start.c */
void qv_board_write_hex(const char *label, uint32_t v); /* board_start.c */
void qv_target_trap(void) __attribute__((noreturn));

/* The vectors sit at fixed offsets from the vector base (debug, NMI, kernel,
 * user and double exception: 0x10 to 0x70 on lx106); at reset PS.EXCM is
 * set, so any exception takes the double-exception vector.  Each 16-byte slot
 * jumps to the one handler, whatever the offsets, which sets a stack of its
 * own and reports. */
__asm__(".section .reset, \"ax\"\n\tmovi a0, 0x600\n\tslli a0, a0, 20\n\tjx a0\n\t"
        ".section .text.entry, \"ax\"\n\t.globl qv_entry\nqv_entry:\n\tj _start\n\t"
        ".section .text.start, \"ax\"\n\t.globl _start\n\t.align 4\n_start:\n\t"
        "movi a1, __stack\n\tmovi a2, qv_vectors\n\twsr.vecbase a2\n\trsync\n\t"
        "movi a0, qv_target_start\n\tjx a0\n\t"
        ".balign 4096\nqv_vectors:\n\t"
        ".rept 16\n\t.balign 16\n\tj qv_trap_entry\n\t.endr\n\t"
        ".align 4\nqv_trap_entry:\n\t"
        "movi a1, __stack\n\tmovi a0, qv_target_trap\n\tjx a0\n\t.text\n");

/* The simulator's calls: the number in a2, the arguments from a3, the
 * result back in a2. */
enum { sys_exit = 1, sys_write = 4 };

static long simcall(long number, long a, long b, long c)
{
    register long a2 __asm__("a2") = number;
    register long a3 __asm__("a3") = a;
    register long a4 __asm__("a4") = b;
    register long a5 __asm__("a5") = c;
    __asm__ volatile("simcall" : "+r"(a2), "+r"(a3) : "r"(a4), "r"(a5) : "memory");
    return a2;
}

void qv_target_write(const char *bytes, size_t size)
{
    while (size > 0) {
        const long n = simcall(sys_write, 1, (long)(uintptr_t)bytes, (long)size);
        if (n <= 0)
            qv_target_exit(1);
        bytes += n;
        size -= (size_t)n;
    }
}

void qv_target_exit(int status)
{
    simcall(sys_exit, status, 0, 0);
    for (;;) {
    }
}


void qv_target_trap(void)
{
    uint32_t cause, epc, depc, vaddr;
    __asm__ volatile("rsr.exccause %0\n\trsr.epc1 %1\n\trsr.depc %2\n\trsr.excvaddr %3"
                     : "=r"(cause), "=r"(epc), "=r"(depc), "=r"(vaddr));
    qv_board_write_hex("\nTRAP: exccause 0x", cause);
    qv_board_write_hex(" epc1 0x", epc);
    qv_board_write_hex(" depc 0x", depc);
    qv_board_write_hex(" excvaddr 0x", vaddr);
    qv_target_write(", the test stops\n", 17);
    qv_target_exit(1);
}

/* Debian's libgcc for lx106 lacks three of the 32-bit division routines the
 * compiler calls (it has __modsi3, not __divsi3, __udivsi3 or __umodsi3):
 * here they are, by shift and subtraction. */
unsigned __udivsi3(unsigned n, unsigned d);
unsigned __umodsi3(unsigned n, unsigned d);
int __divsi3(int n, int d);

static unsigned divide(unsigned n, unsigned d, unsigned *remainder)
{
    unsigned q = 0, r = 0;
    int bit;
    for (bit = 31; bit >= 0; --bit) {
        r = r << 1 | (n >> bit & 1u);
        if (r >= d) {
            r -= d;
            q |= 1u << bit;
        }
    }
    *remainder = r;
    return q;
}

unsigned __udivsi3(unsigned n, unsigned d)
{
    unsigned r;
    return divide(n, d, &r);
}

unsigned __umodsi3(unsigned n, unsigned d)
{
    unsigned r;
    divide(n, d, &r);
    return r;
}

int __divsi3(int n, int d)
{
    const unsigned un = n < 0 ? 0u - (unsigned)n : (unsigned)n, ud = d < 0 ? 0u - (unsigned)d : (unsigned)d;
    unsigned r;
    const unsigned q = divide(un, ud, &r);
    return (n < 0) != (d < 0) ? (int)(0u - q) : (int)q;
}
