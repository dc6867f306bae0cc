// Upper-cases the first letter of each word of its argument in place, through
// the char * overloads, and checks the result.
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "qv_strutils.h"

static_assert(std::is_same<decltype(velkns_qv_find_white(static_cast<char *>(nullptr))), char *>::value,
              "a char * argument gives a char * result");

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    for (char *p = velkns_qv_find_non_white(argv[1]); *p != '\0'; p = velkns_qv_find_non_white(p)) {
        if (*p >= 'a' && *p <= 'z')
            *p = static_cast<char>(*p - 'a' + 'A');
        p = velkns_qv_find_white(p);
    }
    const char *text = argv[1];
    const char *first_end = velkns_qv_find_white(velkns_qv_find_non_white(text));
    std::printf("c++: %s (first word ends at %d)\n", argv[1], static_cast<int>(first_end - text));
    return std::strcmp(argv[1], argv[2]) == 0 ? 0 : 1;
}
