/*
 * Supplies random integers, a seed that can be pinned for repeatable runs, and in-place grouping
 * of number text. A pinned seed is only stored; it takes effect at the next seedRandomFromTime
 * call.
 */
#include "zx/math_tools.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "zx/clock.h"

namespace Zx {
namespace {
bool s_hasFixedSeed = false;
unsigned s_fixedSeed = 0;
}

// Both ends are included: for 0 to 5, n is 6, and a draw halfway through the range gives 3. The
// divisor is 2^31, which suits a rand() that reaches 2147483647.
int MathTools::getRandomInRange(int a, int b)
{
    float n = (float)(b - a + 1);
    float r = (float)rand() / 2147483648.0f;
    int result = a + (int)(n * r);
    // Single-precision rounding can make r exactly 1.0 for the largest draws.
    return result > b ? b : result;
}

void MathTools::formatWithCommas(char* text, unsigned size)
{
    unsigned len = (unsigned)strnlen(text, size);
    // A leading minus sign is not a digit: group only what follows it.
    unsigned sign = (len > 0 && text[0] == '-') ? 1 : 0;
    unsigned digits = len - sign;
    if (digits <= 3)
        return;

    const unsigned WORK_SIZE = 15;
    unsigned commas = (digits - 1) / 3;
    unsigned newLen = len + commas;
    // The extra 1 is the terminator, so a result may have at most 14 characters. When it does not
    // fit, the text is left unchanged.
    if (newLen + 1 > size || newLen + 1 > WORK_SIZE) {
        printf("FAIL in MathTools::formatWithCommas() - %s formatted to have commas is larger than arraySize of %i\n",
               text, (int)size);
        return;
    }

    char work[WORK_SIZE];
    memset(work, 0, sizeof(work));
    unsigned in = 0;
    unsigned out = 0;
    if (sign)
        work[out++] = text[in++];
    // Length of the first group: "1234567" has 7 digits, so 1 comes first and the result is
    // "1,234,567". A multiple of 3 starts with a full group, which avoids a leading comma.
    unsigned countdown = digits % 3 == 0 ? 3 : digits % 3;
    for (; out < newLen; ++out) {
        if (countdown > 0) {
            work[out] = text[in++];
            --countdown;
        } else {
            work[out] = ',';
            countdown = 3;
        }
    }
    work[newLen] = 0;
    memcpy(text, work, newLen + 1);
}

void MathTools::seedRandomFromTime()
{
    srand(s_hasFixedSeed ? s_fixedSeed : (unsigned)Clock::utcSeconds());
}

void MathTools::setFixedSeed(unsigned seed)
{
    s_hasFixedSeed = true;
    s_fixedSeed = seed;
}

void MathTools::clearFixedSeed() { s_hasFixedSeed = false; }

}  // namespace Zx
