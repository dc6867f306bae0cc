// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the qv_strutils authors
// qv_words: prints every blank-separated word of its input, one per line.
//
//   qv_words [-h | --help | --version] [--] [FILE]...
//
// Only the first argument can be an option; every other one is a FILE.
// Reads each FILE in turn, or standard input when there is none or for "-".
// A blank is a space or a tab; a line feed ends a line, and a zero byte
// inside a line separates words like a blank.  Lines and words may be of any
// length: memory does not grow with them, since a word longer than the read
// buffer is written out in pieces.  The words of a line are written as soon
// as the line has arrived, so the program can sit at the end of a pipe that
// delivers lines slowly.
//
// A file that cannot be read is reported on stderr and the rest are still
// read; the exit status is then 1.  What was read before a read error is
// printed like any input, its last word on a line of its own, before the
// message.  A file that is the standard output itself, which would grow
// forever, is refused in the same way.  A failed write is reported and stops
// the program with status 1, except on a closed pipe, where the program ends
// quietly as other filters do: by SIGPIPE, or, where that signal is blocked,
// with status 1.

#include "qv_strutils.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifndef O_BINARY
#define O_BINARY 0
#endif

namespace {

const char usage[] = "usage: qv_words [-h | --help | --version] [--] [FILE]...\n"
                     "Print each blank-separated word of the FILEs (standard input\n"
                     "when none, or for -), one word per line.\n"
                     "  -h, --help  print this help and exit\n"
                     "  --version   print the version and exit\n"
                     "  --          end the options\n"
                     "Only the first argument is read as an option: every other\n"
                     "argument is a FILE, even one that begins with a dash.\n"
                     "Exit status:\n"
                     "  0  every FILE was read and every word written\n"
                     "  1  a FILE could not be read or was the standard output itself,\n"
                     "     or a write failed\n"
                     "  2  an unknown option\n";

// Input is read into in_buf; the byte after what was read is set to zero to
// stop the scans there.  Both buffers have slack at the end, so that a short
// word is copied as one fixed-size block.
constexpr std::size_t block = 32;
constexpr std::size_t in_size = std::size_t{1} << 17;
char in_buf[in_size + 1 + block];

// Output collects in out_buf and leaves it in large writes, and whenever the
// program is about to wait for input.
constexpr std::size_t out_size = std::size_t{1} << 16;
char out_buf[out_size];
std::size_t out_len = 0;

[[noreturn]] void write_failed(int error)
{
    if (error == EPIPE) // nobody reads any more, and SIGPIPE is blocked: nothing to say
        std::_Exit(1);
    std::fprintf(stderr, "qv_words: write error: %s\n", std::strerror(error));
    std::exit(1);
}

void write_all(const char *p, std::size_t n)
{
    while (n > 0) {
        const ssize_t done = ::write(STDOUT_FILENO, p, n);
        if (done < 0) {
            if (errno == EINTR)
                continue;
            write_failed(errno);
        }
        p += done;
        n -= static_cast<std::size_t>(done);
    }
}

void flush()
{
    write_all(out_buf, out_len);
    out_len = 0;
}

// Appends the n bytes at p to the output, then a line feed if end_line.
void put(const char *p, std::size_t n, bool end_line)
{
    if (n + 1 > out_size - out_len) {
        flush();
        if (n + 1 > out_size) { // too big to gather: straight out
            write_all(p, n);
            n = 0;
        }
    }
    std::memcpy(out_buf + out_len, p, n);
    out_len += n;
    if (end_line)
        out_buf[out_len++] = '\n';
}

// Appends the word [p, p + n) of in_buf and a line feed to the output.
inline void put_word(const char *p, std::size_t n)
{
    if (n < block && out_len + block <= out_size) {
        std::memcpy(out_buf + out_len, p, block); // in_buf's slack covers the excess
        out_buf[out_len + n] = '\n';
        out_len += n + 1;
    } else {
        put(p, n, true);
    }
}

// Prints the words of [p, stop), where *stop is a zero byte and any zero byte
// before stop separates two words.  When a word runs into stop and stop_cuts
// is set, that word may go on in the next read: it is not printed, and its
// start is returned.  Otherwise returns stop.
char *put_words(char *p, char *stop, bool stop_cuts)
{
    for (;;) {
        p = velkns_qv_find_non_white(p);
        if (*p == '\0') {
            if (p == stop)
                return stop;
            ++p;
            continue;
        }
        char *const word_end = velkns_qv_find_white(p);
        if (word_end == stop && stop_cuts)
            return p;
        put_word(p, static_cast<std::size_t>(word_end - p));
        p = word_end;
    }
}

// Prints the words of what fd delivers, as it arrives.  Returns 0, or the
// errno of a failed read.
int put_fd_words(int fd)
{
    std::size_t kept = 0;  // the start of a word cut by the end of the last read
    bool in_piece = false; // the start of the current word is already written
    for (;;) {
        if (out_len > 0) // the next read may wait: let the reader have the words
            flush();
        const ssize_t got = ::read(fd, in_buf + kept, in_size - kept);
        if (got <= 0) {
            const int error = got < 0 ? errno : 0;
            if (error == EINTR)
                continue;
            // The end of input, or a read error: a cut word is whole.
            if (kept > 0 || in_piece)
                put(in_buf, kept, true);
            return error;
        }
        char *const stop = in_buf + kept + static_cast<std::size_t>(got);
        *stop = '\0';
        // Words end at a line feed as at a zero byte.  This loop, unlike a
        // search for each line feed, compiles to vector instructions.
        for (char *q = in_buf + kept; q != stop; ++q)
            *q = *q == '\n' ? '\0' : *q;
        if (in_piece) {
            // The piece already written ends here unless this read goes on with it.
            in_piece = false;
            if (in_buf[0] == ' ' || in_buf[0] == '\t' || in_buf[0] == '\0')
                put(in_buf, 0, true);
        }
        char *const cut = put_words(in_buf, stop, true);
        kept = static_cast<std::size_t>(stop - cut);
        if (kept == in_size) { // one word fills the buffer: write what there is of it
            put(in_buf, kept, false);
            kept = 0;
            in_piece = true;
        } else if (kept > 0) {
            std::memmove(in_buf, cut, kept);
        }
    }
}

// The standard output, when it is a regular file: an input that is the same
// file is not read, since its words would be read again as they are written.
// (Where files have no serial numbers, as under Windows, none is refused.)
struct stat out_stat;
bool out_is_file = false;

// A name as a message gives it: 'NAME', where a quote, a backslash or a
// control byte (below 0x20, or DEL, 0x7f) is written as a backslash and
// three octal digits, so that no byte of a name acts on a terminal and
// every name, the empty one too, reads back exactly.
std::string quoted(const char *name)
{
    std::string text = "'";
    for (const char *p = name; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        if (byte == '\'' || byte == '\\' || byte < 0x20 || byte == 0x7f) {
            const char octal[] = {'\\', static_cast<char>('0' + (byte >> 6)),
                                  static_cast<char>('0' + ((byte >> 3) & 7)), static_cast<char>('0' + (byte & 7))};
            text.append(octal, sizeof octal);
        } else {
            text += *p;
        }
    }
    return text + "'";
}

// Writes "qv_words: ", the message and a line feed to stderr, in one piece.
void report(const std::string &message)
{
    const std::string line = "qv_words: " + message + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Prints the words of the file called name, or of standard input for "-";
// reports a file it cannot read and returns false.
bool words_of(const char *name)
{
    const bool is_stdin = std::strcmp(name, "-") == 0;
    const int fd = is_stdin ? STDIN_FILENO : ::open(name, O_RDONLY | O_BINARY);
    const char *reason = nullptr;
    if (fd < 0) {
        reason = std::strerror(errno);
    } else {
        struct stat in_stat;
        if (out_is_file && ::fstat(fd, &in_stat) == 0 && in_stat.st_dev == out_stat.st_dev &&
            in_stat.st_ino == out_stat.st_ino)
            reason = "input file is output file";
        else if (const int error = put_fd_words(fd))
            reason = std::strerror(error);
        if (!is_stdin)
            ::close(fd);
    }
    if (reason != nullptr) {
        // The words before the message come out before it, even where stdout
        // and stderr are one file.
        flush();
        report((is_stdin ? std::string("standard input") : quoted(name)) + ": " + reason);
    }
    return reason == nullptr;
}

} // namespace

int main(int argc, char **argv)
{
#ifdef SIGPIPE
    // A closed pipe ends the program quietly, whatever the caller ignored.
    std::signal(SIGPIPE, SIG_DFL);
#endif
    int first = 1;
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        put(usage, sizeof usage - 1, false);
        flush();
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        const char version[] = "qv_words (qv_strutils) " QV_WORDS_VERSION "\n";
        put(version, sizeof version - 1, false);
        flush();
        return 0;
    }
    if (argc > 1 && std::strcmp(argv[1], "--") == 0)
        first = 2;
    else if (argc > 1 && argv[1][0] == '-' && argv[1][1] != '\0') {
        report("unknown option " + quoted(argv[1]));
        std::fputs(usage, stderr);
        return 2;
    }

    // Words written to a closed standard output would be lost unseen.
    if (::fstat(STDOUT_FILENO, &out_stat) != 0)
        write_failed(errno);
    out_is_file = S_ISREG(out_stat.st_mode) && out_stat.st_ino != 0;
    bool ok = true;
    if (first >= argc)
        ok = words_of("-");
    for (int i = first; i < argc; ++i)
        ok = words_of(argv[i]) && ok;
    flush();
    return ok ? 0 : 1;
}
