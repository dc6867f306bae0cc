/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* Start-up for the test programs on Linux targets that Debian has no C
 * library for (64-bit and 32-bit big-endian Arm, 32-bit RISC-V), run under
 * qemu-user: the program entry, raw system calls for output, exit and
 * memory, and qv_test_guarded, which puts a no-access page on each side of
 * a buffer so that a read of one byte outside it faults.  A fault kills the
 * program with SIGSEGV before it prints its summary line, so it fails;
 * qv_test_on_fault lets the program name what it was doing first.
 * mmap, mprotect and sysconf(_SC_PAGESIZE) are here too, for programs that
 * make guard pages of their own.  The rest of the C library they need is
 * freestanding/libc.c. */
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

int main(void);
void qv_target_write(const char *bytes, size_t size);
void qv_target_exit(int status) __attribute__((noreturn));
void qv_target_start(const uintptr_t *stack) __attribute__((noreturn));
char *qv_test_guarded(size_t min_size, size_t *size);
void qv_test_on_fault(const char *(*note)(void));

/* The entry point: the stack holds argc, argv, the environment and the
 * auxiliary vector; it is handed to qv_target_start as it is, with the frame
 * and return registers cleared so that a backtrace ends here. */
#if defined(__aarch64__)
__asm__(".text\n\t.globl _start\n\t.type _start, %function\n_start:\n\t"
        "mov x29, xzr\n\tmov x30, xzr\n\tmov x0, sp\n\tbl qv_target_start\n");
#define SYS_write 64
#define SYS_exit_group 94
#define SYS_mmap 222 /* mmap: offset in bytes */
#define SYS_mprotect 226
#define SYS_rt_sigaction 134
#elif defined(__arm__)
__asm__(".text\n\t.arm\n\t.globl _start\n\t.type _start, %function\n_start:\n\t"
        "mov fp, #0\n\tmov lr, #0\n\tmov r0, sp\n\tbl qv_target_start\n");
#define SYS_write 4
#define SYS_exit_group 248
#define SYS_mmap 192 /* mmap2: offset in pages */
#define SYS_mprotect 125
#define SYS_rt_sigaction 174
#elif defined(__riscv) && __riscv_xlen == 32
__asm__(".text\n\t.globl _start\n\t.type _start, %function\n_start:\n\t"
        "mv ra, zero\n\tmv s0, zero\n\tmv a0, sp\n\tcall qv_target_start\n");
#define SYS_write 64
#define SYS_exit_group 94
#define SYS_mmap 222 /* mmap2 on 32-bit: offset in pages */
#define SYS_mprotect 226
#define SYS_rt_sigaction 134
#else
#error "no start-up code for this processor"
#endif

/* A system call with up to six arguments; the kernel returns -errno. */
static long syscall6(long number, long a, long b, long c, long d, long e, long f)
{
#if defined(__aarch64__)
    register long x8 __asm__("x8") = number;
    register long x0 __asm__("x0") = a;
    register long x1 __asm__("x1") = b;
    register long x2 __asm__("x2") = c;
    register long x3 __asm__("x3") = d;
    register long x4 __asm__("x4") = e;
    register long x5 __asm__("x5") = f;
    __asm__ volatile("svc #0" : "+r"(x0) : "r"(x8), "r"(x1), "r"(x2), "r"(x3), "r"(x4), "r"(x5) : "memory");
    return x0;
#elif defined(__arm__)
    register long r7 __asm__("r7") = number;
    register long r0 __asm__("r0") = a;
    register long r1 __asm__("r1") = b;
    register long r2 __asm__("r2") = c;
    register long r3 __asm__("r3") = d;
    register long r4 __asm__("r4") = e;
    register long r5 __asm__("r5") = f;
    __asm__ volatile("svc #0" : "+r"(r0) : "r"(r7), "r"(r1), "r"(r2), "r"(r3), "r"(r4), "r"(r5) : "memory");
    return r0;
#else
    register long a7 __asm__("a7") = number;
    register long a0 __asm__("a0") = a;
    register long a1 __asm__("a1") = b;
    register long a2 __asm__("a2") = c;
    register long a3 __asm__("a3") = d;
    register long a4 __asm__("a4") = e;
    register long a5 __asm__("a5") = f;
    __asm__ volatile("ecall" : "+r"(a0) : "r"(a7), "r"(a1), "r"(a2), "r"(a3), "r"(a4), "r"(a5) : "memory");
    return a0;
#endif
}

void qv_target_write(const char *bytes, size_t size)
{
    while (size > 0) {
        const long n = syscall6(SYS_write, 1, (long)(uintptr_t)bytes, (long)size, 0, 0, 0);
        if (n <= 0)
            return;
        bytes += n;
        size -= (size_t)n;
    }
}

void qv_target_exit(int status)
{
    for (;;)
        syscall6(SYS_exit_group, status, 0, 0, 0, 0, 0);
}

static size_t page_size = 4096;

void qv_target_start(const uintptr_t *stack)
{
    /* Past argc, argv and its null, the environment and its null: the
     * auxiliary vector, pairs of type and value up to type 0. */
    const uintptr_t *p = stack + 1 + stack[0] + 1;
    while (*p != 0)
        ++p;
    for (++p; p[0] != 0; p += 2) {
        if (p[0] == 6) /* AT_PAGESZ */
            page_size = p[1];
    }
    exit(main());
}

void *mmap(void *at, size_t size, int prot, int flags, int fd, long offset)
{
    long base;
#if !defined(__aarch64__)
    offset /= 4096; /* mmap2 counts in 4 KiB units */
#endif
    base = syscall6(SYS_mmap, (long)(uintptr_t)at, (long)size, prot, flags, fd, offset);
    return base < 0 && base > -4096 ? MAP_FAILED : (void *)(uintptr_t)base;
}

int mprotect(void *at, size_t size, int prot)
{
    return syscall6(SYS_mprotect, (long)(uintptr_t)at, (long)size, prot, 0, 0, 0) == 0 ? 0 : -1;
}

long sysconf(int name)
{
    return name == _SC_PAGESIZE ? (long)page_size : -1;
}

char *qv_test_guarded(size_t min_size, size_t *size)
{
    char *base;
    *size = (min_size + page_size - 1) / page_size * page_size;
    /* cppcheck-suppress invalidFunctionArg ; an anonymous mapping takes the descriptor -1 */
    base = (char *)mmap(NULL, *size + 2 * page_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED || mprotect(base, page_size, PROT_NONE) != 0 ||
        mprotect(base + page_size + *size, page_size, PROT_NONE) != 0)
        return NULL;
    return base + page_size;
}

/* On SIGSEGV or SIGBUS, the program's line and then the default action: the
 * handler is reset as it runs (SA_RESETHAND) and the signal left unblocked
 * (SA_NODEFER), so the faulting instruction, run again on return, ends the
 * program by the signal as before.  The kernel's struct sigaction on these
 * processors: handler, flags, then the restorer where there is one and the
 * mask, all left zero. */
static const char *(*fault_note)(void);

static void on_fault(int sig)
{
    const char *note = fault_note();
    (void)sig;
    qv_target_write(note, strlen(note));
}

void qv_test_on_fault(const char *(*note)(void))
{
    static const long signals[] = {11, 7}; /* SIGSEGV, SIGBUS */
    unsigned long action[6] = {0, 0x80000000ul | 0x40000000ul, 0, 0, 0, 0};
    size_t i;
    fault_note = note;
    action[0] = (unsigned long)(uintptr_t)on_fault;
    for (i = 0; i < sizeof signals / sizeof signals[0]; ++i)
        (void)syscall6(SYS_rt_sigaction, signals[i], (long)(uintptr_t)action, 0, 8, 0, 0);
}
