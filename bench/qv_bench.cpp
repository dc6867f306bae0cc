// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the qv_strutils authors
// Benchmarks: the word walk and each function alone, against what a C or C++
// programmer would use instead.  Every contender's walk is checked once on
// every text to give the same words as ours before anything is timed.
//
//   qv_bench [benchmark flags] [FILE...]
//   qv_bench --count=N [benchmark flags] [FILE...]
//
// FILEs add one walk over all their text; line breaks (\n \r \v \f) become
// spaces, so that every contender, istringstream included, sees the same
// words.
//
// A walk's figure is what a program that walks its text once would see: no
// sample lets the branch predictor learn the text it times.  The prose and
// the code walks each take the next of four distinct 1 MiB texts on every
// iteration, so that a text comes round again only after 3 MiB of other
// text, far more than a predictor holds.  The files are one text, so before
// each timed walk of them the same contender walks 2 MiB of generated prose
// and code, untimed.  Every contender walks alike.  The functions alone
// (run/...) repeat one run on purpose: a caller that scans runs of one length.
//
// Each sample records the state of the core it ran on (the canary, below) and
// its time in cycles; bench/report.py keeps the samples from a free core and
// prints the ratios.  The JSON's context names the contenders, the walks and
// the run lengths, so report.py knows them from the output alone.  --count=N
// runs every selected benchmark for exactly N iterations, once, unchecked,
// without the canary and without the untimed walks: bench/counts.py runs it
// under cachegrind to count instructions and branch mispredicts.

#include "contenders.h"
#include "qv_strutils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#ifdef QV_BENCH_HAVE_ABSL
#include <absl/base/config.h>
#include <absl/strings/str_split.h>
#endif
#ifdef QV_BENCH_HAVE_BOOST
#include <boost/version.hpp>
#endif

// The library's own loops, compiled into this file under other names and
// forced inline, so that the `inline` contender has no call at all: what the
// library's call boundary costs is the gap between it and `qv`.
#define velkns_qv_find_non_white inline_find_non_white
#define velkns_qv_find_white inline_find_white
#if defined(__GNUC__)
#define QV_BENCH_INLINE [[gnu::always_inline]] inline
#else
#define QV_BENCH_INLINE inline
#endif
QV_BENCH_INLINE static const char *inline_find_non_white(const char *p) noexcept;
QV_BENCH_INLINE static const char *inline_find_white(const char *p) noexcept;
#include "qv_strutils.cpp" // NOLINT(bugprone-suspicious-include): the point
#undef velkns_qv_find_non_white
#undef velkns_qv_find_white

namespace {

// ---- the state of the core ---------------------------------------------------

// When this core is shared with a sibling hardware thread, branchy byte loops
// slow down by 20-35% while the C library's vector code hardly moves.  A loop
// of one taken branch per iteration, timed against a chain of dependent adds,
// tells the two states apart: it reads about 1.0 on a free core and about 2.0
// on a shared one, where the threads take turns at fetching.  The chain runs
// one add a cycle, so it also gives the length of a cycle.  Each loop starts
// a 64-byte block: one that straddles two reads slower wherever it runs.
struct CoreState {
    double canary = 0;   // 0: not measured on this processor
    double cycle_ns = 0; // 0: not measured on this processor
};

#if defined(__x86_64__)
#define QV_BENCH_FOUR_ADDS "add $1, %1\n\tadd $1, %1\n\tadd $1, %1\n\tadd $1, %1\n\t"
void taken_branches(std::uint64_t n) { asm volatile(".p2align 6\n1:\n\tdec %0\n\tjnz 1b" : "+r"(n) : : "cc"); }
void dependent_adds(std::uint64_t n)
{
    std::uint64_t x = 0;
    n /= 8;
    asm volatile(".p2align 6\n1:\n\t" QV_BENCH_FOUR_ADDS QV_BENCH_FOUR_ADDS "dec %0\n\tjnz 1b"
                 : "+r"(n), "+r"(x) : : "cc");
}
#elif defined(__aarch64__)
#define QV_BENCH_FOUR_ADDS "add %1, %1, #1\n\tadd %1, %1, #1\n\tadd %1, %1, #1\n\tadd %1, %1, #1\n\t"
void taken_branches(std::uint64_t n) { asm volatile(".p2align 6\n1:\n\tsubs %0, %0, #1\n\tb.ne 1b" : "+r"(n) : : "cc"); }
void dependent_adds(std::uint64_t n)
{
    std::uint64_t x = 0;
    n /= 8;
    asm volatile(".p2align 6\n1:\n\t" QV_BENCH_FOUR_ADDS QV_BENCH_FOUR_ADDS "subs %0, %0, #1\n\tb.ne 1b"
                 : "+r"(n), "+r"(x) : : "cc");
}
#endif

using Clock = std::chrono::steady_clock;
double ns_between(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::nano>(b - a).count();
}

// The best of five pairs of 65536-cycle loops, about 0.2 ms in all.
CoreState core_state()
{
    CoreState s;
#ifdef QV_BENCH_FOUR_ADDS
    constexpr std::uint64_t n = 1 << 16;
    double branches = 1e300;
    double adds = 1e300;
    for (int i = 0; i < 5; ++i) {
        const auto t0 = Clock::now();
        taken_branches(n);
        const auto t1 = Clock::now();
        dependent_adds(n);
        const auto t2 = Clock::now();
        branches = std::min(branches, ns_between(t0, t1));
        adds = std::min(adds, ns_between(t1, t2));
    }
    s.canary = branches / adds;
    s.cycle_ns = adds / n;
#endif
    return s;
}

int fixed_iterations = 0; // --count=N

// Runs the benchmark's loop, which returns the nanoseconds it timed, and
// records the core's state before and after it: the canary (the worse of the
// two), the length of a cycle and the time of one iteration in cycles.  Under
// --count the loop runs alone.
template <typename Loop>
void sample(benchmark::State &state, Loop loop)
{
    if (fixed_iterations != 0) {
        loop();
        return;
    }
    const CoreState before = core_state();
    const double ns = loop();
    const CoreState after = core_state();
    const double cycle_ns = (before.cycle_ns + after.cycle_ns) / 2;
    state.counters["canary"] = std::max(before.canary, after.canary);
    state.counters["cycle_ns"] = cycle_ns;
    state.counters["cycles"] = cycle_ns > 0 ? ns / static_cast<double>(state.iterations()) / cycle_ns : 0;
}

// ---- contenders: each finds the words of a zero-terminated text ------------

// What a walk gives each word: counted for timing, digested for the check.
struct Counts {
    std::size_t words = 0, bytes = 0;
    void operator()(const char *p, std::size_t n)
    {
        ++words;
        bytes += n;
        benchmark::DoNotOptimize(p);
    }
};
// The check's digest of the words found: their number and a 64-bit FNV-1a
// hash of each word's length and bytes, in order.  A text holds fewer words
// than bytes, so a walk that finds more, such as one whose scans stopped
// advancing, ends the program rather than running on.
struct Digest {
    std::size_t limit;
    std::size_t words = 0;
    std::uint64_t hash = 14695981039346656037U;
    explicit Digest(std::size_t text_bytes = 0) : limit(text_bytes) {}
    void mix(std::uint64_t v) { hash = (hash ^ v) * 1099511628211U; }
    void operator()(const char *p, std::size_t n)
    {
        if (++words > limit) {
            std::fprintf(stderr, "qv_bench: a walk finds more words than its text has bytes, so it never ends\n");
            std::exit(1);
        }
        mix(n);
        for (std::size_t i = 0; i < n; ++i)
            mix(static_cast<unsigned char>(p[i]));
    }
    bool operator==(const Digest &o) const { return words == o.words && hash == o.hash; }
};

// The scanning contenders: a pair of functions with the signature of those in
// contenders.h.  The library's two and inline's are adapted to it here.
using Scan = const char *(*)(const char *p, const char *end);
const char *qv_non_white(const char *p, const char * /*end*/) { return velkns_qv_find_non_white(p); }
const char *qv_white(const char *p, const char * /*end*/) { return velkns_qv_find_white(p); }
const char *inline_non_white(const char *p, const char * /*end*/) { return inline_find_non_white(p); }
const char *inline_white(const char *p, const char * /*end*/) { return inline_find_white(p); }

// The walk with a pair of scanning functions, as the library's callers write it.
template <Scan NonWhite, Scan White, typename Sink>
void walk_with(const std::string &text, std::string & /*scratch*/, Sink &sink)
{
    const char *end = text.data() + text.size();
    for (const char *p = NonWhite(text.c_str(), end); *p != '\0'; p = NonWhite(p, end)) {
        const char *w = White(p, end);
        sink(p, static_cast<std::size_t>(w - p));
        p = w;
    }
}

// The other contenders walk in their own way.
template <typename Sink>
void walk_istringstream(const std::string &text, std::string & /*scratch*/, Sink &sink)
{
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        sink(word.data(), word.size());
}

// strtok_r writes into its text, so every walk begins by copying it.
template <typename Sink>
void walk_strtok_r(const std::string &text, std::string &scratch, Sink &sink)
{
    scratch.assign(text);
    char *save = nullptr;
    for (char *w = strtok_r(scratch.data(), " \t", &save); w != nullptr; w = strtok_r(nullptr, " \t", &save))
        sink(w, std::strlen(w));
}

#ifdef QV_BENCH_HAVE_ABSL
template <typename Sink>
void walk_absl(const std::string &text, std::string & /*scratch*/, Sink &sink)
{
    for (absl::string_view w : absl::StrSplit(absl::string_view(text), absl::ByAnyChar(" \t"), absl::SkipEmpty()))
        sink(w.data(), w.size());
}
#endif

#ifdef QV_BENCH_HAVE_BOOST
template <typename Sink>
void walk_boost(const std::string &text, std::string & /*scratch*/, Sink &sink)
{
    std::vector<boost::iterator_range<const char *>> parts;
    boost_split(parts, text.data(), text.data() + text.size());
    for (const auto &w : parts)
        if (!w.empty())
            sink(w.begin(), w.size());
}
#endif

// One function alone: a scan of a run of blanks or of word bytes and the
// byte that stops it.
template <Scan S>
void time_scan(benchmark::State &state, const std::string &run)
{
    const char *p = run.c_str();
    const char *end = p + run.size();
    sample(state, [&] {
        const auto start = Clock::now();
        for (auto _ : state) {
            benchmark::DoNotOptimize(p);
            const char *q = S(p, end);
            benchmark::DoNotOptimize(q);
        }
        return ns_between(start, Clock::now());
    });
    state.counters["bytes"] = static_cast<double>(run.size());
}

struct Contender {
    const char *name;
    void (*walk)(const std::string &, std::string &, Counts &);
    void (*digest)(const std::string &, std::string &, Digest &);
    // Each function alone; null for the contenders that only walk.
    void (*non_white)(benchmark::State &, const std::string &);
    void (*white)(benchmark::State &, const std::string &);
};

template <Scan NonWhite, Scan White>
constexpr Contender scans(const char *name)
{
    return {name, walk_with<NonWhite, White, Counts>, walk_with<NonWhite, White, Digest>, time_scan<NonWhite>,
            time_scan<White>};
}

// The library first: the others are checked against it and compared with it.
const Contender contenders[] = {
    scans<qv_non_white, qv_white>("qv"),
    scans<inline_non_white, inline_white>("inline"),
    scans<byte_loop_non_white, byte_loop_white>("byte_loop"),
    scans<strspn_non_white, strcspn_white>("strspn"),
    scans<table_non_white, table_white>("table"),
    scans<string_view_non_white, string_view_white>("string_view"),
    {"istringstream", walk_istringstream<Counts>, walk_istringstream<Digest>, nullptr, nullptr},
    {"strtok_r", walk_strtok_r<Counts>, walk_strtok_r<Digest>, nullptr, nullptr},
#ifdef QV_BENCH_HAVE_ABSL
    {"absl", walk_absl<Counts>, walk_absl<Digest>, nullptr, nullptr},
#endif
#ifdef QV_BENCH_HAVE_BOOST
    {"boost", walk_boost<Counts>, walk_boost<Digest>, nullptr, nullptr},
#endif
};

// ---- workloads -------------------------------------------------------------

// Prose: word lengths as in English text, mostly single spaces, two after
// some full stops, and a tab to indent each paragraph.
std::string prose_text(std::size_t size, unsigned seed)
{
    static const double length_weights[] = {0, 3, 17, 21, 16, 11, 9, 8, 6, 4, 3, 2, 1, 1};
    std::mt19937 rng(seed);
    std::discrete_distribution<int> length(std::begin(length_weights), std::end(length_weights));
    std::uniform_int_distribution<int> percent(0, 99);
    std::string s;
    while (s.size() < size) {
        s += '\t';
        for (int words = 40 + percent(rng); words > 0; --words) {
            s.append(static_cast<std::size_t>(length(rng)), static_cast<char>('a' + percent(rng) % 26));
            const int r = percent(rng);
            if (r < 6)
                s += r < 3 ? ".  " : ". ";
            else if (r < 12)
                s += ", ";
            else
                s += ' ';
        }
    }
    return s;
}

// Code: lines indented by 0 to 4 levels of four spaces or a tab, then short
// tokens one space apart; a line break is a space, as for files.
std::string code_text(std::size_t size, unsigned seed)
{
    static const char *const tokens[] = {"if", "(x", "==", "0)", "{", "}", "return", "i;", "=",  "+",
                                         "int", "n", "for", "++i)", "const", "auto", "&", "p->next;",
                                         "std::size_t", "value);", "//", "TODO:", "else", "while"};
    std::mt19937 rng(seed);
    std::uniform_int_distribution<std::size_t> token(0, std::size(tokens) - 1);
    std::uniform_int_distribution<int> depth(0, 4);
    std::uniform_int_distribution<int> count(1, 7);
    std::uniform_int_distribution<int> coin(0, 1);
    std::string s;
    bool tabs = false;
    while (s.size() < size) {
        if (s.size() % 4096 < 64)
            tabs = coin(rng) == 1; // files differ in how they indent
        const int d = depth(rng);
        s.append(static_cast<std::size_t>(tabs ? d : 4 * d), tabs ? '\t' : ' ');
        for (int n = count(rng); n > 0; --n) {
            s += tokens[token(rng)];
            s += ' ';
        }
    }
    return s;
}

std::string file_text(const char *name, bool &ok)
{
    std::ifstream in(name, std::ios::binary);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ok = static_cast<bool>(in) || in.eof();
    s.resize(std::min(s.find('\0'), s.size()));
    std::replace_if(s.begin(), s.end(), [](char c) { return c == '\n' || c == '\r' || c == '\v' || c == '\f'; }, ' ');
    return s;
}

// The runs each function scans alone: n bytes it passes, then one that stops it.
std::string word_run(std::size_t n) { return std::string(n, 'w') + ' '; }
std::string space_run(std::size_t n) { return std::string(n, ' ') + 'x'; }
std::string tab_run(std::size_t n) { return std::string(n, '\t') + 'x'; }
std::string mixed_run(std::size_t n)
{
    std::string s(n, ' ');
    for (std::size_t i = 3; i < n; i += 5)
        s[i] = '\t';
    return s + 'x';
}

// ---- registration ------------------------------------------------------------

bool all_ok = true;

using Texts = std::vector<std::shared_ptr<const std::string>>;

benchmark::internal::Benchmark *add(const std::string &name, std::function<void(benchmark::State &)> fn)
{
    auto *b = benchmark::RegisterBenchmark(name.c_str(), std::move(fn));
    if (fixed_iterations != 0)
        b->Iterations(fixed_iterations)->Repetitions(1);
    return b;
}

// The walks of one workload for every contender, each first checked to find
// the same words as the library in every text (not under --count).  An
// iteration walks the next of the texts, after an untimed walk of the next of
// the scrub texts, if any, by the same contender (not under --count); only
// the walk of the text is timed.
void register_walks(const std::string &workload, const Texts &texts, const Texts &scrub)
{
    std::string scratch;
    std::vector<Digest> expected;
    for (std::size_t i = 0; fixed_iterations == 0 && i < texts.size(); ++i) {
        expected.emplace_back(texts[i]->size());
        contenders[0].digest(*texts[i], scratch, expected[i]);
    }
    for (const Contender &c : contenders) {
        bool same = true;
        for (std::size_t i = 0; fixed_iterations == 0 && same && i < texts.size(); ++i) {
            Digest found(texts[i]->size());
            c.digest(*texts[i], scratch, found);
            same = found == expected[i];
        }
        if (!same) {
            std::fprintf(stderr, "qv_bench: %s finds other words than the library in %s\n", c.name,
                         workload.c_str());
            all_ok = false;
            continue;
        }
        add("walk/" + workload + "/" + c.name, [texts, scrub, walk = c.walk](benchmark::State &state) {
            std::string copy;
            Counts counts;
            Counts scrubbed;
            std::size_t next = 0;
            sample(state, [&] {
                double ns = 0;
                for (auto _ : state) {
                    if (fixed_iterations == 0 && !scrub.empty())
                        walk(*scrub[next % scrub.size()], copy, scrubbed);
                    const std::string &text = *texts[next % texts.size()];
                    ++next;
                    const auto start = Clock::now();
                    walk(text, copy, counts);
                    const auto stop = Clock::now();
                    ns += ns_between(start, stop);
                    state.SetIterationTime(ns_between(start, stop) * 1e-9);
                }
                return ns;
            });
            benchmark::DoNotOptimize(counts);
            benchmark::DoNotOptimize(scrubbed);
            state.counters["words"] = static_cast<double>(counts.words) / static_cast<double>(state.iterations());
        })->UseManualTime();
    }
}

void register_runs()
{
    const std::vector<int> all_lengths = {1, 2, 4, 8, 16, 64, 256, 4096};
    const std::vector<int> long_only = {4096};
    const struct {
        const char *name;
        const char *title; // for the report: what n counts
        std::string (*run)(std::size_t);
        bool white;
        const std::vector<int> &lengths;
    } kinds[] = {
        {"non_white", "`find_non_white`, n mixed blanks", mixed_run, false, all_lengths},
        {"white", "`find_white`, n word bytes", word_run, true, all_lengths},
        {"non_white_spaces", "`find_non_white`, n spaces", space_run, false, long_only},
        {"non_white_tabs", "`find_non_white`, n tabs", tab_run, false, long_only},
    };
    std::string names;
    for (const auto &kind : kinds) {
        names += std::string(names.empty() ? "" : " ") + kind.name;
        std::string lengths;
        for (const int n : kind.lengths)
            lengths += (lengths.empty() ? "" : " ") + std::to_string(n);
        benchmark::AddCustomContext(std::string("run.") + kind.name, kind.title);
        benchmark::AddCustomContext(std::string("run_lengths.") + kind.name, lengths);
    }
    benchmark::AddCustomContext("runs", names);
    for (const auto &kind : kinds)
        for (const int n : kind.lengths)
            for (const Contender &c : contenders) {
                auto *time = kind.white ? c.white : c.non_white;
                if (time == nullptr)
                    continue;
                add("run/" + std::string(kind.name) + "/" + std::to_string(n) + "/" + c.name,
                    [run = kind.run(static_cast<std::size_t>(n)), time](benchmark::State &state) {
                        time(state, run);
                    });
            }
}

// Takes --count=N out of the arguments.
void take_count_flag(int &argc, char **argv)
{
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--count=", 8) == 0)
            fixed_iterations = std::max(1, std::atoi(argv[i] + 8));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
}

// The context that bench/report.py reads: who runs, in the order of the
// tables, and what built and ran them.
void describe()
{
    std::string walkers;
    std::string scanners;
    for (const Contender &c : contenders) {
        walkers += (walkers.empty() ? "" : " ") + std::string(c.name);
        if (c.non_white != nullptr)
            scanners += (scanners.empty() ? "" : " ") + std::string(c.name);
    }
    benchmark::AddCustomContext("contenders", walkers);
    benchmark::AddCustomContext("scanners", scanners);
    benchmark::AddCustomContext("library", contenders[0].name);
    benchmark::AddCustomContext("inlined", "inline");
    benchmark::AddCustomContext("c_library", "strspn");
#if defined(__clang__)
    benchmark::AddCustomContext("compiler", "clang++ " __clang_version__);
#elif defined(__GNUC__)
    benchmark::AddCustomContext("compiler", "g++ " __VERSION__);
#endif
#ifdef ABSL_LTS_RELEASE_VERSION
    benchmark::AddCustomContext("absl", std::to_string(ABSL_LTS_RELEASE_VERSION));
#endif
#ifdef QV_BENCH_HAVE_BOOST
    benchmark::AddCustomContext("boost", BOOST_LIB_VERSION);
#endif
    std::ifstream cpuinfo("/proc/cpuinfo");
    for (std::string line; std::getline(cpuinfo, line);)
        if (line.compare(0, 10, "model name") == 0) {
            benchmark::AddCustomContext("processor", line.substr(line.find(':') + 2));
            break;
        }
}

// Four distinct texts made by one generator.
Texts generated(std::string (*make)(std::size_t, unsigned), unsigned seed)
{
    Texts texts;
    for (unsigned i = 0; i < 4; ++i)
        texts.push_back(std::make_shared<const std::string>(make(1 << 20, seed + 16 * i)));
    return texts;
}

} // namespace

int main(int argc, char **argv)
{
    take_count_flag(argc, argv);
    benchmark::Initialize(&argc, argv);
    describe();
    const Texts prose = generated(prose_text, 1);
    const Texts code = generated(code_text, 2);
    register_walks("prose", prose, {});
    register_walks("code", code, {});
    benchmark::AddCustomContext("walk.prose", "4 distinct MiB of generated prose, in turn");
    benchmark::AddCustomContext("walk.code", "4 distinct MiB of generated code, in turn");
    std::string walks = "prose code";
    std::string files;
    std::string names;
    for (int i = 1; i < argc; ++i) {
        bool ok = false;
        files += file_text(argv[i], ok) + ' ';
        names += std::string(names.empty() ? "" : " ") + argv[i];
        if (!ok) {
            std::fprintf(stderr, "qv_bench: %s: cannot read\n", argv[i]);
            all_ok = false;
        }
    }
    if (argc > 1) {
        benchmark::AddCustomContext("files", names);
        benchmark::AddCustomContext("files_bytes", std::to_string(files.size()));
        Texts scrub;
        for (std::size_t i = 0; i < prose.size(); ++i)
            scrub.push_back(std::make_shared<const std::string>(*prose[i] + *code[i]));
        register_walks("files", {std::make_shared<const std::string>(files)}, scrub);
        walks += " files";
    }
    benchmark::AddCustomContext("walks", walks);
    register_runs();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return all_ok ? 0 : 1;
}
