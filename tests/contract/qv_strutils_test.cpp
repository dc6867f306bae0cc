// SPDX-License-Identifier: MIT
// Contract tests for velkns_qv_find_non_white and velkns_qv_find_white.

#include "qv_strutils.h"

#include "contract_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>
#define QV_HAVE_MMAN 1
#endif
#if defined(__linux__) && defined(__aarch64__)
#include <sys/prctl.h>
#endif

namespace {

// An exact-size heap copy of bytes plus the terminating zero byte, so that a
// read past the end lands outside the allocation.
std::unique_ptr<char[]> exact_copy(const std::string &bytes)
{
    std::unique_ptr<char[]> buf(new char[bytes.size() + 1]);
    std::memcpy(buf.get(), bytes.data(), bytes.size());
    buf[bytes.size()] = '\0';
    return buf;
}

std::ptrdiff_t non_white_at(const char *s) { return velkns_qv_find_non_white(s) - s; }
std::ptrdiff_t white_at(const char *s) { return velkns_qv_find_white(s) - s; }

// The build may say which char signedness, pointer width and byte order it
// targets; the test proves the binary really has them.
TEST(Platform, IsTheOneConfigured)
{
    const unsigned int one = 1;
    unsigned char first_byte = 0;
    std::memcpy(&first_byte, &one, 1);
    std::string platform = std::string(std::numeric_limits<char>::is_signed ? "signed" : "unsigned") +
                           " char, " + std::to_string(sizeof(void *) * CHAR_BIT) + "-bit, " +
                           (first_byte == 1 ? "little" : "big") + "-endian";
#if defined(PR_GET_TAGGED_ADDR_CTRL) && defined(PR_MTE_TCF_SYNC)
    // The C library tags heap blocks and the processor checks every access.
    const int tagging = prctl(PR_GET_TAGGED_ADDR_CTRL, 0, 0, 0, 0);
    if (tagging != -1 && (tagging & PR_MTE_TCF_SYNC) != 0)
        platform += ", memory tagging";
#endif
    std::cout << "platform: " << platform << '\n';
    const char *expected = QV_STRUTILS_EXPECT_PLATFORM;
    if (*expected != '\0') {
        EXPECT_EQ(platform, expected);
    }
}

TEST(BlankScanning, EdgeCases)
{
    for (const qv_contract_case &c : qv_contract_cases) {
        SCOPED_TRACE(c.name);
        const auto buf = exact_copy(std::string(c.bytes, c.size));
        const char *s = buf.get();
        EXPECT_EQ(non_white_at(s), c.non_white);
        EXPECT_EQ(white_at(s), c.white);
        // Each function leaves its own result where it is.
        const char *nw = velkns_qv_find_non_white(s);
        const char *w = velkns_qv_find_white(s);
        EXPECT_EQ(velkns_qv_find_non_white(nw), nw);
        EXPECT_EQ(velkns_qv_find_white(w), w);
    }
}

TEST(BlankScanning, AlternatingWalkFindsEachWord)
{
    const auto buf = exact_copy("  alpha\tbeta  ");
    const char *s = buf.get();
    std::vector<std::ptrdiff_t> stops;
    const char *p = s;
    // Each stop but the last passes at least one byte, so there are at most
    // length + 1 of them; a scan that stands still ends the walk there.
    for (bool want_word = true; stops.size() <= std::strlen(s); want_word = !want_word) {
        p = want_word ? velkns_qv_find_non_white(p) : velkns_qv_find_white(p);
        stops.push_back(p - s);
        if (*p == '\0')
            break;
    }
    EXPECT_EQ(stops, (std::vector<std::ptrdiff_t>{2, 7, 8, 12, 14}));
}

TEST(BlankScanning, EveryByteValueIsClassified)
{
    for (int b = 1; b <= 0xff; ++b) {
        SCOPED_TRACE("byte " + std::to_string(b));
        const bool blank = b == 0x20 || b == 0x09;
        char s[] = {static_cast<char>(b), 'x', '\0'};
        char t[] = {static_cast<char>(b), '\0'};
        EXPECT_EQ(non_white_at(s), blank ? 1 : 0);
        EXPECT_EQ(white_at(t), blank ? 0 : 1);
        // The writable overloads agree and hand back a writable pointer.
        char *nw = velkns_qv_find_non_white(s);
        char *w = velkns_qv_find_white(t);
        EXPECT_EQ(nw, velkns_qv_find_non_white(static_cast<const char *>(s)));
        EXPECT_EQ(w, velkns_qv_find_white(static_cast<const char *>(t)));
    }
}

TEST(BlankScanning, MatchesStrspnOnRandomStrings)
{
    // Blanks, zero bytes and the bytes most easily mistaken for blanks are
    // drawn far more often than their share of 256.
    const char alphabet[] = {' ',  ' ',    '\t',   '\t',   '\0',   'a',    'Z',    '\n',
                             '\r', '\v',   '\f',   '\x01', '\x08', '\x0a', '\x1f', '\x21',
                             '~',  '\x7f', '\x80', '\xa0', '\xe9', '\xff'};
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<std::size_t> length(0, 48);
    std::uniform_int_distribution<std::size_t> pick(0, sizeof alphabet - 1);
    for (int round = 0; round < 3000; ++round) {
        std::string bytes(length(rng), ' ');
        std::generate(bytes.begin(), bytes.end(), [&] { return alphabet[pick(rng)]; });
        const auto buf = exact_copy(bytes);
        for (std::size_t at = 0; at <= bytes.size(); ++at) {
            const char *p = buf.get() + at;
            ASSERT_EQ(velkns_qv_find_non_white(p), p + std::strspn(p, " \t")) << round << '@' << at;
            ASSERT_EQ(velkns_qv_find_white(p), p + std::strcspn(p, " \t")) << round << '@' << at;
        }
    }
}

TEST(BlankScanning, ThreadsSharingOneStringAgree)
{
    std::mt19937 rng(7);
    std::string text;
    while (text.size() < (1 << 16)) {
        text.append(rng() % 3, ' ');
        text.append(rng() % 2, '\t');
        text.append(1 + rng() % 9, 'w');
    }
    // The word walk, bounded by the length of the text.
    auto walk = [&text] {
        std::vector<std::ptrdiff_t> stops;
        const char *s = text.c_str();
        for (const char *p = velkns_qv_find_non_white(s); *p != '\0' && stops.size() <= text.size();
             p = velkns_qv_find_non_white(p)) {
            stops.push_back(p - s);
            p = velkns_qv_find_white(p);
            stops.push_back(p - s);
        }
        return stops;
    };
    const std::vector<std::ptrdiff_t> expected = walk();
    std::vector<std::vector<std::ptrdiff_t>> got(8);
    std::vector<std::thread> threads;
    threads.reserve(got.size());
    for (auto &g : got)
        // cppcheck-suppress useStlAlgorithm
        threads.emplace_back([&g, &walk] {
            for (int i = 0; i < 20; ++i)
                g = walk();
        });
    for (auto &t : threads)
        t.join();
    for (const auto &g : got)
        EXPECT_EQ(g, expected);
}

#ifdef QV_HAVE_MMAN

// Readable pages with an inaccessible page before them and one after, so that
// a read of a single byte outside the readable ones faults.
class GuardedPages {
  public:
    explicit GuardedPages(std::size_t min_bytes)
    {
        page_ = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        size_ = (min_bytes + page_ - 1) / page_ * page_;
        // cppcheck-suppress invalidFunctionArg ; MAP_ANONYMOUS wants fd -1
        void *m = mmap(nullptr, size_ + 2 * page_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (m == MAP_FAILED)
            return;
        base_ = static_cast<char *>(m);
        if (mprotect(base_ + page_, size_, PROT_READ | PROT_WRITE) != 0) {
            munmap(base_, size_ + 2 * page_);
            base_ = nullptr;
        }
    }
    ~GuardedPages()
    {
        if (base_ != nullptr)
            munmap(base_, size_ + 2 * page_);
    }
    GuardedPages(const GuardedPages &) = delete;
    GuardedPages &operator=(const GuardedPages &) = delete;

    [[nodiscard]] bool ok() const { return base_ != nullptr; }
    [[nodiscard]] char *begin() const { return base_ + page_; }
    [[nodiscard]] char *end() const { return base_ + page_ + size_; }

  private:
    std::size_t page_ = 0;
    std::size_t size_ = 0;
    char *base_ = nullptr;
};

TEST(ExactReads, NothingBeforeTheArgumentIsRead)
{
    GuardedPages pages(1);
    ASSERT_TRUE(pages.ok());
    const struct {
        const char *text;
        std::ptrdiff_t non_white, white;
    } cases[] = {{"", 0, 0}, {" ", 1, 0}, {"\t x", 2, 0}, {"x y", 0, 1}, {"\n", 0, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        std::memcpy(pages.begin(), c.text, std::strlen(c.text) + 1);
        EXPECT_EQ(non_white_at(pages.begin()), c.non_white);
        EXPECT_EQ(white_at(pages.begin()), c.white);
    }
}

TEST(ExactReads, NothingAfterTheStoppingByteIsRead)
{
    constexpr std::ptrdiff_t max_run = 4096;
    GuardedPages pages(max_run + 1);
    ASSERT_TRUE(pages.ok());
    char *const last = pages.end() - 1; // the stopping byte's place

    const char blanks[] = " \t  \t\t ";
    const char non_blanks[] = "a\n\r\x80\xff\xa0Z~\x01\x1f\x21\x08\x0a\x7f";
    const struct {
        bool white; // velkns_qv_find_white, else velkns_qv_find_non_white
        const char *run; // bytes the scan passes over, cycled
        std::size_t run_len;
        char stop;
        const char *name;
    } kinds[] = {
        {false, blanks, sizeof blanks - 1, '\0', "non_white, zero byte"},
        {false, blanks, sizeof blanks - 1, 'x', "non_white, x"},
        {false, blanks, sizeof blanks - 1, '\n', "non_white, line feed"},
        {false, blanks, sizeof blanks - 1, '\xa0', "non_white, 0xa0"},
        {true, non_blanks, sizeof non_blanks - 1, '\0', "white, zero byte"},
        {true, non_blanks, sizeof non_blanks - 1, ' ', "white, space"},
        {true, non_blanks, sizeof non_blanks - 1, '\t', "white, tab"},
    };
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.name);
        for (char *p = pages.begin(); p < last; ++p)
            *p = k.run[static_cast<std::size_t>(p - pages.begin()) % k.run_len];
        *last = k.stop;
        for (std::ptrdiff_t run = 0; run <= max_run; ++run) {
            const char *p = last - run;
            ASSERT_EQ(k.white ? velkns_qv_find_white(p) : velkns_qv_find_non_white(p), last)
                << "run of " << run;
        }
    }
}

#endif // QV_HAVE_MMAN

} // namespace
