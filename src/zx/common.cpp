/*
 * Provides shared constants, printf-style formatting, log output to stdout and a count of failed
 * assertions. va(), vva() and Sys_Printf() all write into one static buffer, so a returned text is
 * valid only until the next of these calls.
 */
#include "zx/common.h"

#include <cstdio>
#include <locale>
#include <sstream>

const float ZX_PI = 3.1415927f;
const float ZX_2_PI = 6.2831855f;
const float ZX_4_PI = 12.566371f;
const float ZX_PI_2 = 1.5707963f;
const float ZX_PI_4 = 0.78539819f;
const float ZX_SQRT2 = 1.4142137f;
const float ZX_SQRT2_INV = 0.70710671f;
const float TILE_WIDTH_IN_PIXELS = 20.0f;
const float TILE_HEIGHT_IN_PIXELS = 20.0f;

namespace {
char s_formatBuffer[2048];
int s_assertionFailures = 0;

class comma_numpunct : public std::numpunct<char> {
public:
    // A reference count of 0 hands the facet to the locale, which deletes it.
    comma_numpunct() : std::numpunct<char>((size_t)0) {}

protected:
    char do_thousands_sep() const override { return ','; }
    // The last group size repeats, so 1234567 becomes 1,234,567.
    std::string do_grouping() const override { return "\3"; }
};
}

const char* vva(const char* fmt, va_list args)
{
    // Longer text is cut off at 2046 characters.
    vsnprintf(s_formatBuffer, sizeof(s_formatBuffer) - 1, fmt, args);
    return s_formatBuffer;
}

const char* va(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const char* text = vva(fmt, args);
    va_end(args);
    return text;
}

int Sys_Printf(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    const char* text = vva(fmt, args);
    va_end(args);
    return Log_WriteString(text);
}

int Log_WriteString(const char* text)
{
    // puts adds a newline, so the text needs none of its own. The flush makes the line appear at
    // once.
    int result = puts(text);
    fflush(stdout);
    return result;
}

void Log_Open() {}
void Log_Close() {}
const char* Log_GetFileName() { return nullptr; }

std::string formatWithCommas(int value)
{
    std::stringstream stream;
    stream.imbue(std::locale(std::locale(), new comma_numpunct()));
    // The facet groups the magnitude; the sign goes in front by hand so that
    // negative numbers read "-1,234" and not "-,1,234".
    long long magnitude = value;
    // The wider type matters for the lowest int, whose magnitude does not fit in an int.
    if (magnitude < 0) {
        stream << '-';
        magnitude = -magnitude;
    }
    stream << magnitude;
    return stream.str();
}

namespace Zx {
bool reportAssertion(const char* condition, const char* function, const char* file, int line)
{
    ++s_assertionFailures;
    fprintf(stderr, "Assertion failed: %s in %s (%s:%d)\n", condition, function, file, line);
    // The program goes on after a failure; the false result lets the calling code take its error
    // path.
    return false;
}

int assertionFailureCount() { return s_assertionFailures; }
}
