// The header under C++11: the overloads keep constness, are noexcept, and
// a const string can never yield a writable pointer.

#include "qv_strutils.h"

#include <type_traits>
#include <utility>

namespace {

using std::declval;
using std::is_same;

static_assert(is_same<decltype(velkns_qv_find_non_white(declval<const char *>())), const char *>::value,
              "const char * in, const char * out");
static_assert(is_same<decltype(velkns_qv_find_white(declval<const char *>())), const char *>::value,
              "const char * in, const char * out");
static_assert(is_same<decltype(velkns_qv_find_non_white(declval<char *>())), char *>::value,
              "char * in, char * out");
static_assert(is_same<decltype(velkns_qv_find_white(declval<char *>())), char *>::value,
              "char * in, char * out");
static_assert(noexcept(velkns_qv_find_non_white(declval<const char *>())) &&
                  noexcept(velkns_qv_find_white(declval<char *>())),
              "both are noexcept");

} // namespace

int main()
{
    char text[] = "  to be";
    char *word = velkns_qv_find_non_white(text);
    char *end = velkns_qv_find_white(word);
    *end = '\0'; // writable, because text is
    const char *rest = velkns_qv_find_non_white(static_cast<const char *>(end + 1));
    return word == text + 2 && end == text + 4 && rest == text + 5 ? 0 : 1;
}
