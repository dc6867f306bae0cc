// qv_words: prints every blank-separated word of its input, one per line.
//
//   qv_words [--help | --version] [--] [FILE]...
//
// Reads each FILE in turn, or standard input when there is none or for "-".
// A blank is a space or a tab; lines may be of any length, and a zero byte
// inside a line separates words like a blank.  A file that cannot be read is
// reported on stderr and the rest are still read; the exit status is then 1.
// A failed write stops the program with status 1.

#include "qv_strutils.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char usage[] = "usage: qv_words [--help | --version] [--] [FILE]...\n"
                     "Print each blank-separated word of the FILEs (standard input\n"
                     "when none, or for -), one word per line.\n"
                     "  --help     print this help and exit\n"
                     "  --version  print the version and exit\n";

[[noreturn]] void write_failed()
{
    std::fprintf(stderr, "qv_words: write error: %s\n", std::strerror(errno));
    std::exit(1);
}

// Prints the words of the line [p, end); *end is the zero byte that ends it,
// and any zero byte before end separates two words.
void put_words(const char *p, const char *end)
{
    for (;;) {
        p = velkns_qv_find_non_white(p);
        if (*p == '\0') {
            if (p == end)
                return;
            ++p;
            continue;
        }
        const char *word_end = velkns_qv_find_white(p);
        const auto n = static_cast<std::size_t>(word_end - p);
        if (std::fwrite(p, 1, n, stdout) != n || std::putchar('\n') == EOF)
            write_failed();
        p = word_end;
    }
}

// Prints the words of every line of in; returns false on a read error.
bool put_file_words(std::FILE *in)
{
    static char buf[1 << 16];
    std::string partial; // the start of a line that runs past buf
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, in)) > 0) {
        char *line = buf;
        char *const stop = buf + n;
        while (char *nl = static_cast<char *>(std::memchr(line, '\n', static_cast<std::size_t>(stop - line)))) {
            *nl = '\0';
            if (partial.empty()) {
                put_words(line, nl);
            } else {
                partial.append(line, nl);
                put_words(partial.c_str(), partial.c_str() + partial.size());
                partial.clear();
            }
            line = nl + 1;
        }
        partial.append(line, stop);
    }
    if (!partial.empty()) // a last line with no line feed
        put_words(partial.c_str(), partial.c_str() + partial.size());
    return std::ferror(in) == 0;
}

// Prints the words of the file called name, or of standard input for "-";
// reports a file it cannot read and returns false.
bool words_of(const char *name)
{
    const bool is_stdin = std::strcmp(name, "-") == 0;
    std::FILE *in = is_stdin ? stdin : std::fopen(name, "rb");
    bool ok = in != nullptr;
    if (ok) {
        errno = 0;
        ok = put_file_words(in);
        const int read_errno = errno;
        if (!is_stdin)
            std::fclose(in);
        errno = read_errno;
    }
    if (!ok)
        std::fprintf(stderr, "qv_words: %s: %s\n", is_stdin ? "standard input" : name,
                     errno != 0 ? std::strerror(errno) : "read error");
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
#ifdef SIGPIPE
    // A closed pipe is a write error to report, not a silent death.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::fputs(usage, stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::fputs("qv_words (qv_strutils) " QV_WORDS_VERSION "\n", stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (argc > 1 && std::strcmp(argv[1], "--") == 0)
        first = 2;
    else if (argc > 1 && argv[1][0] == '-' && argv[1][1] != '\0') {
        std::fprintf(stderr, "qv_words: unknown option %s\n%s", argv[1], usage);
        return 2;
    }

    bool ok = true;
    if (first >= argc)
        ok = words_of("-");
    for (int i = first; i < argc; ++i)
        ok = words_of(argv[i]) && ok;
    if (std::fflush(stdout) != 0)
        write_failed();
    return ok ? 0 : 1;
}
