/* SPDX-License-Identifier: MIT */
/* SPDX-FileCopyrightText: 2026 the qv_strutils authors */
/* For qv_words_test.sh, loaded with LD_PRELOAD: a read from a regular file
 * whose name holds "read_fails" fails with EIO unless it starts at the
 * beginning of the file, so the first read delivers data and the second
 * fails, as a disk error in mid-file would.  Each failure creates NAME.failed,
 * which shows the test that the shim reached the program.  Every other read
 * is passed on. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

ssize_t read(int fd, void *buf, size_t count)
{
    static ssize_t (*next_read)(int, void *, size_t);
    struct stat st;
    char link[32];
    char name[4096];
    ssize_t length;

    if (next_read == NULL)
        *(void **)&next_read = dlsym(RTLD_NEXT, "read");
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && lseek(fd, 0, SEEK_CUR) > 0 &&
        (length = readlink(link, name, sizeof name - sizeof ".failed")) > 0) {
        name[length] = '\0';
        if (strstr(name, "read_fails") != NULL) {
            int marker;
            strcat(name, ".failed");
            marker = open(name, O_WRONLY | O_CREAT, 0644);
            if (marker >= 0)
                close(marker);
            errno = EIO;
            return -1;
        }
    }
    return next_read(fd, buf, count);
}
