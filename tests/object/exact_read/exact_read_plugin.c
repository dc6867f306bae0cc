/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/*
 * A qemu TCG plugin (plugin interface version 1, as qemu 7.2 has it) that
 * checks, byte by byte, what the library's compiled code reads.
 *
 * It instruments the instructions of the two library functions and of the
 * harness's marker functions, found by their symbols, and sees every memory
 * access they make.  Each marker does one one-byte load, which announces an
 * address:
 *   qv_exact_frame(f)   a byte of the harness's frame: the library's own
 *                       stack traffic (return address, stack arguments,
 *                       spills) lies near it and is not the string's;
 *   qv_exact_open(p)    a window opens at p, the argument of the next call;
 *   qv_exact_close(s)   the window [p, s] closes: s is the stopping byte;
 *   qv_exact_faulty(p)  (a wrong copy's harness, before the close) the open
 *                       window is one where the copy is known to commit
 *                       its fault;
 *   qv_exact_done(f)    the end: the summary line is printed.
 * While a window is open the library must read every byte of [p, s] and
 * nothing else; any store, any read outside the window, any byte left unread
 * and any access with no window open is an error.  The library's accesses to
 * its own stack frame and its reads of constants placed in its code are not
 * the string's, and are left out.  Each window announced faulty must have an
 * error, and each other window none: the summary counts the windows where
 * that fails.
 *
 * The harness prints its own count of windows; the check holds only when the
 * two counts agree and the summary reports no error, which the runner script
 * checks.  Output goes to the host's standard error.
 *
 * qemu ships no header for this interface on Debian, so the declarations the
 * plugin uses are written here from the interface's documentation.
 */
#include <inttypes.h>
#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

typedef uint64_t qemu_plugin_id_t;
typedef uint32_t qemu_plugin_meminfo_t;
struct qemu_plugin_tb;
struct qemu_plugin_insn;
typedef struct {
    const char *target_name;
    struct {
        int min;
        int cur;
    } version;
} qemu_info_t; /* the leading members only; qemu owns the object */

enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS = 0 };
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 = 0 };
enum qemu_plugin_mem_rw { QEMU_PLUGIN_MEM_R = 1, QEMU_PLUGIN_MEM_W = 2, QEMU_PLUGIN_MEM_RW = 3 };

typedef void (*qemu_plugin_vcpu_tb_trans_cb_t)(qemu_plugin_id_t id, struct qemu_plugin_tb *tb);
typedef void (*qemu_plugin_vcpu_udata_cb_t)(unsigned int vcpu_index, void *userdata);
typedef void (*qemu_plugin_vcpu_mem_cb_t)(unsigned int vcpu_index, qemu_plugin_meminfo_t info,
                                          uint64_t vaddr, void *userdata);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_vcpu_tb_exec_cb(struct qemu_plugin_tb *tb, qemu_plugin_vcpu_udata_cb_t cb,
                                          enum qemu_plugin_cb_flags flags, void *userdata);
void qemu_plugin_register_vcpu_tb_exec_inline(struct qemu_plugin_tb *tb, enum qemu_plugin_op op, void *ptr,
                                              uint64_t imm);
size_t qemu_plugin_tb_n_insns(const struct qemu_plugin_tb *tb);
struct qemu_plugin_insn *qemu_plugin_tb_get_insn(const struct qemu_plugin_tb *tb, size_t idx);
uint64_t qemu_plugin_insn_vaddr(const struct qemu_plugin_insn *insn);
const char *qemu_plugin_insn_symbol(const struct qemu_plugin_insn *insn);
const void *qemu_plugin_insn_data(const struct qemu_plugin_insn *insn);
size_t qemu_plugin_insn_size(const struct qemu_plugin_insn *insn);
void qemu_plugin_register_vcpu_mem_cb(struct qemu_plugin_insn *insn, qemu_plugin_vcpu_mem_cb_t cb,
                                      enum qemu_plugin_cb_flags flags, enum qemu_plugin_mem_rw rw,
                                      void *userdata);
unsigned int qemu_plugin_mem_size_shift(qemu_plugin_meminfo_t info);
bool qemu_plugin_mem_is_store(qemu_plugin_meminfo_t info);

#define EXPORT __attribute__((visibility("default")))
EXPORT extern int qemu_plugin_version;
EXPORT int qemu_plugin_version = 1;
EXPORT int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info, int argc, char **argv);

enum role { LIBRARY = 1, FRAME, OPEN, CLOSE, FAULTY, DONE, LITERAL, ROLE_BITS = 3 };
static const struct {
    const char *name;
    enum role role;
} roles[] = {
    {"velkns_qv_find_non_white", LIBRARY}, {"velkns_qv_find_white", LIBRARY},
    {"qv_exact_frame", FRAME}, {"qv_exact_open", OPEN}, {"qv_exact_close", CLOSE},
    {"qv_exact_faulty", FAULTY}, {"qv_exact_done", DONE},
};

/* A window is at most MAX_WINDOW bytes long; reads up to twice that far from
 * its start are recorded byte by byte, and any further one is outside. */
enum {
    FRAME_REACH = 2048, CODE_SLACK = 4096, MAX_WINDOW = 512, MASK_WORDS = 2 * MAX_WINDOW / 64,
    MAX_REPORTS = 10
};

static uint64_t frame;         /* the harness's frame, 0 before it is announced */
static bool open_window;
static uint64_t start;         /* the open window's first byte */
static uint64_t read_mask[MASK_WORDS]; /* bytes read so far, as offsets from start (one per bit) */
static size_t mask_used;       /* the words of read_mask that may be non-zero */
static uint64_t outside_addr;  /* the first offending access of this window */
static unsigned outside_size;
static bool stored, outside, announced;
static uint64_t windows, errors, outside_reads, unread_bytes, stores, stray_accesses;
static uint64_t faulty, differing; /* windows announced faulty; windows whose finding is not as announced */
static const char *target = "?"; /* qemu's name for the target */
/* The span of the library's instructions seen so far, and CODE_SLACK bytes
 * past it: a read there is of a constant the compiler placed beside the code
 * (an Arm literal pool, up to 1 KiB past the load in Thumb code, 4 KiB in
 * Arm code), unless it lies near the open window, where no code is.
 * Xtensa's l32r loads its constant from below itself, as far as 256 KiB,
 * where the linker put the literal pool: a load by an l32r of the library
 * (LITERAL: the one instruction whose low four bits are 0001, which can
 * load nothing but a literal while LITBASE is off, as it is at reset) is
 * taken for such a read, unless it lies near the open window. */
static uint64_t code_lo = UINT64_MAX, code_hi, code_reads;
static bool xtensa;

/* qemu 7.2 may call an instruction's memory callback again for accesses that
 * other code makes through helpers after it ran (s390x's block moves, MIPS's
 * partial-word stores, m68k while the dynamic linker binds a symbol), until another instrumented
 * instruction replaces it.  Every translation block that starts counts
 * itself in blocks_run, inline in the others and in on_block in ours, so a
 * callback is the instruction's own only while the block that holds it is
 * the last one that started. */
static uint64_t blocks_run, live_block, live_count, next_block, late_calls;

static void report(const char *what, uint64_t from, uint64_t to, uint64_t addr, unsigned size)
{
    if (errors <= MAX_REPORTS)
        fprintf(stderr, "exact_read: window %" PRIu64 " [0x%" PRIx64 ", 0x%" PRIx64 "]: %s"
                " (0x%" PRIx64 ", %u bytes)\n", windows, from, to, what, addr, size);
}

static void on_library(qemu_plugin_meminfo_t info, uint64_t addr, bool literal)
{
    const unsigned size = 1u << qemu_plugin_mem_size_shift(info);
    uint64_t i;
    if (frame && addr + FRAME_REACH >= frame && addr <= frame + FRAME_REACH)
        return; /* the library's own stack frame */
    if (!qemu_plugin_mem_is_store(info) &&
        (literal ? size == 4 : addr >= code_lo && addr + size <= code_hi + CODE_SLACK) &&
        !(open_window && addr + size + MAX_WINDOW > start && addr < start + 2 * MAX_WINDOW)) {
        ++code_reads;
        return;
    }
    if (!open_window) {
        ++stray_accesses;
        ++errors;
        report("access with no window open", 0, 0, addr, size);
        return;
    }
    if (qemu_plugin_mem_is_store(info)) {
        if (!stored)
            outside_addr = addr, outside_size = size;
        stored = true;
        return;
    }
    for (i = 0; i < size; ++i) {
        const uint64_t at = addr + i - start;
        if (addr + i < start || at >= MAX_WINDOW * 2) {
            if (!outside && !stored)
                outside_addr = addr, outside_size = size;
            outside = true;
        } else {
            read_mask[at / 64] |= (uint64_t)1 << (at % 64);
            if (at / 64 >= mask_used)
                mask_used = (size_t)(at / 64 + 1);
        }
    }
}

static unsigned ones(uint64_t bits)
{
    unsigned n = 0;
    for (; bits; bits &= bits - 1)
        ++n;
    return n;
}

/* The window [start, stop] closes: every byte of it must have been read,
 * and no other.  The words of read_mask are taken whole: the window's own
 * bits are its first len, anything above them is a read past the stop. */
static void close_window(uint64_t stop)
{
    uint64_t missing = 0, len;
    size_t w;
    bool beyond = outside;
    if (!open_window || stop < start || stop - start >= MAX_WINDOW) {
        ++errors;
        report("window closed that was not open, or too long", start, stop, stop, 1);
        open_window = false;
        return;
    }
    len = stop - start + 1;
    for (w = 0; w < MASK_WORDS; ++w) {
        const uint64_t lo = (uint64_t)w * 64;
        const uint64_t own = len >= lo + 64 ? ~(uint64_t)0 : len > lo ? ((uint64_t)1 << (len - lo)) - 1 : 0;
        const uint64_t past = read_mask[w] & ~own;
        if (own)
            missing += ones(own & ~read_mask[w]);
        if (past && !beyond) {
            unsigned bit = 0;
            while (!(past >> bit & 1u))
                ++bit;
            if (!stored)
                outside_addr = start + lo + bit, outside_size = 1;
            beyond = true;
        }
        if (!own && w >= mask_used)
            break;
    }
    ++windows;
    faulty += announced;
    if (announced != (stored || beyond || missing)) {
        ++differing;
        if (announced && differing <= MAX_REPORTS)
            fprintf(stderr, "exact_read: window %" PRIu64 " [0x%" PRIx64 ", 0x%" PRIx64 "]: no fault found"
                    " where the wrong copy commits one\n", windows, start, stop);
    }
    if (stored || beyond || missing) {
        ++errors;
        outside_reads += beyond;
        stores += stored;
        unread_bytes += missing;
        if (stored)
            report("store", start, stop, outside_addr, outside_size);
        else if (beyond)
            report("read outside the window", start, stop, outside_addr, outside_size);
        else
            report("bytes of the window left unread", start, stop, start, (unsigned)missing);
    }
    open_window = false;
}

static void on_block(unsigned int vcpu, void *data)
{
    (void)vcpu;
    live_block = (uintptr_t)data;
    live_count = ++blocks_run;
}

static void on_access(unsigned int vcpu, qemu_plugin_meminfo_t info, uint64_t addr, void *data)
{
    const enum role role = (enum role)((uintptr_t)data & ((1u << ROLE_BITS) - 1u));
    (void)vcpu;
    if ((uintptr_t)data >> ROLE_BITS != live_block || blocks_run != live_count) {
        ++late_calls;
        return;
    }
    if (role == LIBRARY || role == LITERAL) {
        on_library(info, addr, role == LITERAL);
        return;
    }
    /* A marker's announcement is its one-byte load; its other accesses
     * (stack arguments, the return address) are the ABI's. */
    if (qemu_plugin_mem_size_shift(info) != 0 || qemu_plugin_mem_is_store(info))
        return;
    if (role == FRAME) {
        frame = addr;
    } else if (role == OPEN) {
        if (open_window) {
            ++errors;
            report("window opened twice", start, start, addr, 1);
        }
        open_window = true;
        start = addr;
        memset(read_mask, 0, mask_used * sizeof read_mask[0]);
        mask_used = 0;
        stored = outside = announced = false;
    } else if (role == CLOSE) {
        close_window(addr);
    } else if (role == FAULTY) {
        if (!open_window) {
            ++errors;
            report("a fault announced with no window open", 0, 0, addr, 1);
        }
        announced = true;
    } else {
        fprintf(stderr, "exact_read: %" PRIu64 " windows checked, %" PRIu64 " errors (%" PRIu64
                " with reads outside, %" PRIu64 " bytes unread, %" PRIu64 " with stores, %" PRIu64
                " accesses with no window open; %" PRIu64 " windows announced faulty, %" PRIu64
                " found otherwise; %" PRIu64 " reads of constants in the code, %" PRIu64
                " late callbacks ignored) on %s\n",
                windows, errors, outside_reads, unread_bytes, stores, stray_accesses, faulty, differing, code_reads,
                late_calls, target);
        fflush(stderr);
    }
}

/* The role of the function an instruction belongs to: its symbol is one of
 * the names, or a part the compiler split off one (name.cold, name.part.0). */
static enum role role_of(const char *symbol)
{
    size_t i;
    if (!symbol)
        return 0;
    for (i = 0; i < sizeof roles / sizeof roles[0]; ++i) {
        const size_t n = strlen(roles[i].name);
        if (strncmp(symbol, roles[i].name, n) == 0 && (symbol[n] == '\0' || symbol[n] == '.'))
            return roles[i].role;
    }
    return 0;
}

/* Where a function's symbol does not cover its code (64-bit PowerPC ELFv1,
 * whose symbols name function descriptors), the runner gives its code as
 * arguments code=NAME:ADDRESS:SIZE. */
enum { MAX_RANGES = 8 };
static struct {
    uint64_t lo, size;
    enum role role;
} ranges[MAX_RANGES];
static size_t n_ranges;

static int add_range(const char *arg)
{
    char name[64];
    unsigned long long lo, size;
    if (n_ranges == MAX_RANGES || sscanf(arg, "code=%63[^:]:%llx:%llx", name, &lo, &size) != 3 ||
        !role_of(name))
        return 0;
    ranges[n_ranges].lo = lo;
    ranges[n_ranges].size = size;
    ranges[n_ranges++].role = role_of(name);
    return 1;
}

static enum role role_at(const struct qemu_plugin_insn *insn)
{
    const uint64_t at = qemu_plugin_insn_vaddr(insn);
    size_t i;
    for (i = 0; i < n_ranges; ++i)
        if (at - ranges[i].lo < ranges[i].size)
            return ranges[i].role;
    return role_of(qemu_plugin_insn_symbol(insn));
}

static void on_translate(qemu_plugin_id_t id, struct qemu_plugin_tb *tb)
{
    const size_t n = qemu_plugin_tb_n_insns(tb);
    const uintptr_t block = (uintptr_t)++next_block;
    bool ours = false;
    size_t i;
    (void)id;
    for (i = 0; i < n; ++i) {
        struct qemu_plugin_insn *insn = qemu_plugin_tb_get_insn(tb, i);
        enum role role = role_at(insn);
        if (role == LIBRARY && xtensa && qemu_plugin_insn_size(insn) == 3 &&
            (*(const unsigned char *)qemu_plugin_insn_data(insn) & 0x0fu) == 0x01u)
            role = LITERAL;
        if (role) {
            qemu_plugin_register_vcpu_mem_cb(insn, on_access, QEMU_PLUGIN_CB_NO_REGS, QEMU_PLUGIN_MEM_RW,
                                             (void *)(block << ROLE_BITS | role));
            ours = true;
            if (role == LIBRARY || role == LITERAL) {
                const uint64_t at = qemu_plugin_insn_vaddr(insn);
                code_lo = at < code_lo ? at : code_lo;
                code_hi = at > code_hi ? at : code_hi;
            }
        }
    }
    if (ours)
        qemu_plugin_register_vcpu_tb_exec_cb(tb, on_block, QEMU_PLUGIN_CB_NO_REGS, (void *)block);
    else
        qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &blocks_run, 1);
}

int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t *info, int argc, char **argv)
{
    int i;
    for (i = 0; i < argc; ++i) {
        if (!add_range(argv[i])) {
            fprintf(stderr, "exact_read: not an argument code=NAME:ADDRESS:SIZE (hexadecimal): %s\n", argv[i]);
            return 1;
        }
    }
    if (info->version.min > 1 || info->version.cur < 1) {
        fprintf(stderr, "exact_read: qemu's plugin interfaces %d to %d leave out 1\n", info->version.min,
                info->version.cur);
        return 1;
    }
    target = info->target_name;
    xtensa = strncmp(target, "xtensa", 6) == 0;
    qemu_plugin_register_vcpu_tb_trans_cb(id, on_translate);
    return 0;
}
