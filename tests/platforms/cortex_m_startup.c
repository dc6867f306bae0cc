/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* Start-up for the contract test on bare-metal Cortex-M under QEMU, with
 * newlib's semihosting library, rdimon: output and the exit status go through
 * the debugger interface, so they reach QEMU's standard output and its exit
 * status.
 *
 * An M-profile core starts from a vector table: the initial stack pointer,
 * then the reset handler, here newlib's _start.  Every other exception is
 * unexpected: it is reported and the test exits with status 1, so a fault
 * never looks like a pass.
 *
 * On the Cortex-M3, qv_test_guarded places two no-access MPU regions around a
 * buffer, as guard pages do on an operating system: a read of one byte
 * outside the buffer faults.  The Cortex-M0 has no MPU here; there the test
 * proves results on a core that faults on unaligned word loads. */
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

extern void _start(void);
extern char __stack[];

/* Semihosting: write a zero-terminated string to the debugger's console. */
static void write0(const char *s)
{
    register int op __asm__("r0") = 0x04; /* SYS_WRITE0 */
    register const char *arg __asm__("r1") = s;
    __asm__ volatile("bkpt 0xab" : "+r"(op) : "r"(arg) : "memory");
}

/* The program may give a line that names what it was doing. */
static const char *(*fault_note)(void);
void qv_test_on_fault(const char *(*note)(void));
void qv_test_on_fault(const char *(*note)(void)) { fault_note = note; }

static void fault(void)
{
    static char message[] = "FAULT: exception 00, the test stops\n";
    unsigned ipsr;
    __asm__ volatile("mrs %0, ipsr" : "=r"(ipsr));
    message[17] = (char)('0' + ipsr / 10 % 10);
    message[18] = (char)('0' + ipsr % 10);
    write0(message);
    if (fault_note != NULL)
        write0(fault_note());
    _exit(1);
}

typedef void (*vector)(void);
__attribute__((section(".vectors"), used)) static const vector vectors[16] = {
    (vector)(uintptr_t)__stack, _start, fault, fault, fault, fault, fault, fault,
    fault, fault, fault, fault, fault, fault, fault, fault,
};

#define MPU_TYPE (*(volatile uint32_t *)0xE000ED90u)
#define MPU_CTRL (*(volatile uint32_t *)0xE000ED94u)
#define MPU_RBAR (*(volatile uint32_t *)0xE000ED9Cu)
#define MPU_RASR (*(volatile uint32_t *)0xE000EDA0u)
#define SCB_SHCSR (*(volatile uint32_t *)0xE000ED24u)

enum { guard = 32 }; /* the smallest MPU region */
static char arena[guard + 4096 + 2 * guard] __attribute__((aligned(guard)));

char *qv_test_guarded(size_t min_size, size_t *size);
char *qv_test_guarded(size_t min_size, size_t *size)
{
    char *begin = arena + guard;
    uint32_t region;
    *size = (min_size + guard - 1) / guard * guard;
    if ((MPU_TYPE >> 8 & 0xff) < 2 || *size + 2 * guard > sizeof arena)
        return NULL;
    /* Regions 0 and 1: 32 bytes each (SIZE field 4), no access (AP 0),
     * never executed (XN), enabled; the default memory map stays in force
     * everywhere else (PRIVDEFENA). */
    for (region = 0; region < 2; ++region) {
        const uintptr_t at = (uintptr_t)(region == 0 ? begin - guard : begin + *size);
        MPU_RBAR = (uint32_t)at | 1u << 4 | region;
        MPU_RASR = 1u << 28 | 4u << 1 | 1u;
    }
    SCB_SHCSR |= 1u << 16; /* report a violation as a MemManage fault */
    MPU_CTRL = 1u << 2 | 1u;
    __asm__ volatile("dsb\n\tisb" ::: "memory");
    return begin;
}
