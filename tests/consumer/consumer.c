/* Counts the words of its first argument and checks the count. */
#include <stdio.h>
#include <stdlib.h>

#include "qv_strutils.h"

int main(int argc, char **argv)
{
    const char *p;
    int words = 0;
    if (argc != 3)
        return 2;
    for (p = velkns_qv_find_non_white(argv[1]); *p != '\0'; p = velkns_qv_find_non_white(p)) {
        p = velkns_qv_find_white(p);
        ++words;
    }
    printf("c: %d words\n", words);
    return words == atoi(argv[2]) ? 0 : 1;
}
