// Benchmarks: the word walk and each function alone, against what a C or C++
// programmer would use instead.  Every contender's walk is checked once to
// give the same words as ours before anything is timed.
//
//   qv_bench [benchmark flags] [FILE...]
//   qv_bench --scan-only white|non_white    (for callgrind; see callgrind.sh)
//
// FILEs add a walk over their text; line breaks (\n \r \v \f) become spaces,
// so that every contender, istringstream included, sees the same words.  At
// the end a table gives, for each workload, our speed over each contender's.

#include "qv_strutils.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef QV_BENCH_HAVE_ABSL
#include <absl/strings/str_split.h>
#endif
#ifdef QV_BENCH_HAVE_BOOST
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/range/iterator_range.hpp>
#endif

// The module's own loops, compiled into this file under other names, so that
// the compiler may inline them at the call site.
#define velkns_qv_find_non_white inline_find_non_white
#define velkns_qv_find_white inline_find_white
#include "qv_strutils.cpp" // NOLINT(bugprone-suspicious-include): the point
#undef velkns_qv_find_non_white
#undef velkns_qv_find_white

namespace {

// ---- contenders: each finds the words of a zero-terminated text ----------

// A plain loop that reads and tests one byte per iteration.
const char *byte_loop_non_white(const char *p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}
const char *byte_loop_white(const char *p)
{
    while (*p != '\0' && *p != ' ' && *p != '\t')
        ++p;
    return p;
}

// The portable C library approach: a 256-entry class table.
enum : unsigned char { k_end, k_blank, k_other };
struct ClassTable {
    unsigned char cls[256];
    ClassTable()
    {
        std::fill(std::begin(cls), std::end(cls), k_other);
        cls[0] = k_end;
        cls[static_cast<unsigned char>(' ')] = k_blank;
        cls[static_cast<unsigned char>('\t')] = k_blank;
    }
};
const ClassTable table;
const char *table_non_white(const char *p)
{
    while (table.cls[static_cast<unsigned char>(*p)] == k_blank)
        ++p;
    return p;
}
const char *table_white(const char *p)
{
    while (table.cls[static_cast<unsigned char>(*p)] == k_other)
        ++p;
    return p;
}

const char *strspn_non_white(const char *p) { return p + std::strspn(p, " \t"); }
const char *strcspn_white(const char *p) { return p + std::strcspn(p, " \t"); }

const char *qv_non_white(const char *p) { return velkns_qv_find_non_white(p); }
const char *qv_white(const char *p) { return velkns_qv_find_white(p); }

// The walk with a pair of scanning functions.
template <const char *(*NonWhite)(const char *), const char *(*White)(const char *), typename Sink>
void walk_with(const std::string &text, Sink &&sink)
{
    for (const char *p = NonWhite(text.c_str()); *p != '\0'; p = NonWhite(p)) {
        const char *end = White(p);
        sink(p, static_cast<std::size_t>(end - p));
        p = end;
    }
}

template <typename Sink>
void walk_string_view(const std::string &text, Sink &&sink)
{
    const std::string_view sv(text);
    for (std::size_t p = sv.find_first_not_of(" \t"); p != std::string_view::npos;
         p = sv.find_first_not_of(" \t", p)) {
        std::size_t end = sv.find_first_of(" \t", p);
        if (end == std::string_view::npos)
            end = sv.size();
        sink(sv.data() + p, end - p);
        p = end;
    }
}

template <typename Sink>
void walk_istringstream(const std::string &text, Sink &&sink)
{
    std::istringstream in(text);
    std::string word;
    while (in >> word)
        sink(word.data(), word.size());
}

// strtok_r writes into its text, so it gets a fresh copy, made untimed.
template <typename Sink>
void walk_strtok_r(std::string &copy, Sink &&sink)
{
    char *save = nullptr;
    for (char *w = strtok_r(copy.data(), " \t", &save); w != nullptr; w = strtok_r(nullptr, " \t", &save))
        sink(w, std::strlen(w));
}

#ifdef QV_BENCH_HAVE_ABSL
template <typename Sink>
void walk_absl(const std::string &text, Sink &&sink)
{
    for (absl::string_view w : absl::StrSplit(absl::string_view(text), absl::ByAnyChar(" \t"), absl::SkipEmpty()))
        sink(w.data(), w.size());
}
#endif

#ifdef QV_BENCH_HAVE_BOOST
template <typename Sink>
void walk_boost(const std::string &text, Sink &&sink)
{
    std::vector<boost::iterator_range<const char *>> parts;
    boost::split(parts, boost::make_iterator_range(text.data(), text.data() + text.size()),
                 boost::is_any_of(" \t"), boost::token_compress_on);
    for (const auto &w : parts)
        if (!w.empty())
            sink(w.begin(), w.size());
}
#endif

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

// ---- registration ------------------------------------------------------------

// Each contender's walk, with the sink inlined into it for timing.
struct Counts {
    std::size_t words = 0, bytes = 0;
};

template <typename Walk>
void time_walk(benchmark::State &state, const std::string &text, Walk walk, bool fresh_copy)
{
    std::string scratch = text;
    Counts c;
    for (auto _ : state) {
        if (fresh_copy) {
            state.PauseTiming();
            scratch.assign(text);
            state.ResumeTiming();
        }
        walk(text, scratch, [&c](const char *p, std::size_t n) {
            ++c.words;
            c.bytes += n;
            benchmark::DoNotOptimize(p);
        });
    }
    benchmark::DoNotOptimize(c);
    const auto words_per_walk = static_cast<double>(c.words) / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
    state.counters["words"] = words_per_walk;
    state.counters["s/word"] =
        benchmark::Counter(words_per_walk, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

#define QV_WALK(fn) [](const std::string &t, std::string &, auto &&sink) { fn(t, sink); }

template <typename Walk>
std::vector<std::string> words_of(const std::string &text, Walk walk)
{
    std::vector<std::string> words;
    std::string scratch = text;
    walk(text, scratch, [&words](const char *p, std::size_t n) { words.emplace_back(p, n); });
    return words;
}

bool all_ok = true;

// The fastest of the repetitions is the one least disturbed by the rest of the
// machine; the ratio table and the chart use it.
double fastest(const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); }

// Registers the walk of one text for every contender, after checking that
// each finds the same words as the module.
void register_walks(const std::string &workload, const std::string &text)
{
    const auto expected = words_of(text, QV_WALK((walk_with<qv_non_white, qv_white>)));
    auto add = [&](const char *contender, auto walk, bool fresh_copy = false) {
        if (words_of(text, walk) != expected) {
            std::fprintf(stderr, "qv_bench: %s finds other words than the module in %s\n", contender,
                         workload.c_str());
            all_ok = false;
            return;
        }
        benchmark::RegisterBenchmark(("walk/" + workload + "/" + contender).c_str(),
                                     [text, walk, fresh_copy](benchmark::State &state) {
                                         time_walk(state, text, walk, fresh_copy);
                                     })
            ->ComputeStatistics("min", fastest);
    };
    add("qv", QV_WALK((walk_with<qv_non_white, qv_white>)));
    add("inline", QV_WALK((walk_with<inline_find_non_white, inline_find_white>)));
    add("byte_loop", QV_WALK((walk_with<byte_loop_non_white, byte_loop_white>)));
    add("strspn", QV_WALK((walk_with<strspn_non_white, strcspn_white>)));
    add("table", QV_WALK((walk_with<table_non_white, table_white>)));
    add("string_view", QV_WALK(walk_string_view));
    add("istringstream", QV_WALK(walk_istringstream));
    add("strtok_r", [](const std::string &, std::string &copy, auto &&sink) { walk_strtok_r(copy, sink); }, true);
#ifdef QV_BENCH_HAVE_ABSL
    add("absl", QV_WALK(walk_absl));
#endif
#ifdef QV_BENCH_HAVE_BOOST
    add("boost", QV_WALK(walk_boost));
#endif
}

// One function alone over a run of the given length and its stopping byte.
template <typename Scan>
void time_run(benchmark::State &state, const std::string &text, Scan scan)
{
    const char *p = text.c_str();
    for (auto _ : state) {
        benchmark::DoNotOptimize(p);
        const char *q = scan(p);
        benchmark::DoNotOptimize(q);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}

std::size_t string_view_non_white(std::string_view sv) { return std::min(sv.find_first_not_of(" \t"), sv.size()); }
std::size_t string_view_white(std::string_view sv) { return std::min(sv.find_first_of(" \t"), sv.size()); }

void register_runs()
{
    for (const int n : {1, 2, 4, 8, 16, 64, 256, 4096}) {
        const auto len = static_cast<std::size_t>(n);
        std::string blanks(len, ' ');
        for (std::size_t i = 3; i < len; i += 5)
            blanks[i] = '\t';
        blanks += 'x';
        std::string word(len, 'w');
        word += ' ';
        const auto add = [](const std::string &name, const std::string &text, auto scan) {
            benchmark::RegisterBenchmark(name.c_str(),
                                         [text, scan](benchmark::State &state) { time_run(state, text, scan); })
                ->ComputeStatistics("min", fastest);
        };
        const std::string nw = "run/non_white/" + std::to_string(n) + "/";
        const std::string w = "run/white/" + std::to_string(n) + "/";
        add(nw + "qv", blanks, [](const char *p) { return velkns_qv_find_non_white(p); });
        add(nw + "inline", blanks, [](const char *p) { return inline_find_non_white(p); });
        add(nw + "byte_loop", blanks, byte_loop_non_white);
        add(nw + "strspn", blanks, strspn_non_white);
        add(nw + "table", blanks, table_non_white);
        add(nw + "string_view", blanks,
            [len](const char *p) { return p + string_view_non_white(std::string_view(p, len + 1)); });
        add(w + "qv", word, [](const char *p) { return velkns_qv_find_white(p); });
        add(w + "inline", word, [](const char *p) { return inline_find_white(p); });
        add(w + "byte_loop", word, byte_loop_white);
        add(w + "strspn", word, strcspn_white);
        add(w + "table", word, table_white);
        add(w + "string_view", word,
            [len](const char *p) { return p + string_view_white(std::string_view(p, len + 1)); });
    }
}

// ---- the ratio table -----------------------------------------------------------

// Shows the usual console output and keeps each benchmark's fastest time per
// iteration, by workload and contender.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs) {
            const bool fastest_of_repetitions = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (run.error_occurred || !(run.run_type == Run::RT_Iteration || fastest_of_repetitions))
                continue;
            const std::string name = run.run_name.str();
            const std::size_t slash = name.rfind('/');
            const std::string workload = name.substr(0, slash);
            if (times_.count(workload) == 0)
                order_.push_back(workload);
            const std::string contender = name.substr(slash + 1);
            const double t = run.GetAdjustedRealTime();
            auto &best = times_[workload][contender];
            if (best != 0 && best <= t)
                continue;
            best = t;
            const auto words = run.counters.find("words");
            if (words != run.counters.end() && contender == "qv")
                ns_per_word_[workload] = t * nanoseconds_per(run.time_unit) / words->second.value;
        }
    }

    void print_ratios() const
    {
        static const char *const contenders[] = {"inline", "byte_loop", "strspn", "table", "string_view",
                                                 "istringstream", "strtok_r", "absl", "boost"};
        std::printf("\nOur speed over each contender's (above 1: we are faster)\n%-22s %8s", "workload", "ns/word");
        for (const char *c : contenders)
            std::printf(" %9.9s", c);
        std::printf("\n");
        for (const std::string &workload : order_) {
            const auto &times = times_.at(workload);
            const auto ours = times.find("qv");
            if (ours == times.end())
                continue;
            const auto npw = ns_per_word_.find(workload);
            if (npw != ns_per_word_.end())
                std::printf("%-22.22s %8.2f", workload.c_str(), npw->second);
            else
                std::printf("%-22.22s %8s", workload.c_str(), "");
            for (const char *c : contenders) {
                const auto t = times.find(c);
                if (t == times.end())
                    std::printf(" %9s", "-");
                else
                    std::printf(" %9.2f", t->second / ours->second);
            }
            std::printf("\n");
        }
    }

  private:
    static double nanoseconds_per(benchmark::TimeUnit unit)
    {
        switch (unit) {
        case benchmark::kNanosecond: return 1;
        case benchmark::kMicrosecond: return 1e3;
        case benchmark::kMillisecond: return 1e6;
        default: return 1e9;
        }
    }

    std::vector<std::string> order_; // workloads in the order they ran
    std::map<std::string, std::map<std::string, double>> times_;
    std::map<std::string, double> ns_per_word_;
};

} // namespace

// For instruction counts under callgrind: 1000 scans of a 4096-byte run.
int scan_only(const std::string &which)
{
    const bool white = which == "white";
    std::string run(4096, white ? 'w' : ' ');
    run += white ? ' ' : 'x';
    std::size_t total = 0;
    for (int i = 0; i < 1000; ++i) {
        const char *p = run.c_str();
        benchmark::DoNotOptimize(p);
        total += static_cast<std::size_t>((white ? velkns_qv_find_white(p) : velkns_qv_find_non_white(p)) - p);
    }
    std::printf("scanned %zu bytes\n", total);
    return 0;
}

int main(int argc, char **argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--scan-only") == 0)
        return scan_only(argv[2]);
    benchmark::Initialize(&argc, argv);
    register_walks("prose", prose_text(1 << 20, 1));
    register_walks("code", code_text(1 << 20, 2));
    for (int i = 1; i < argc; ++i) {
        bool ok = false;
        const std::string text = file_text(argv[i], ok);
        if (!ok) {
            std::fprintf(stderr, "qv_bench: %s: cannot read\n", argv[i]);
            all_ok = false;
            continue;
        }
        std::string name = argv[i];
        name = "file:" + name.substr(name.find_last_of('/') + 1);
        register_walks(name, text);
    }
    register_runs();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return all_ok ? 0 : 1;
}
