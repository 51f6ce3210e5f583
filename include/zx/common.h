#pragma once
// Console output, the shared formatting buffer, number formatting, engine
// constants and the assertion check every part of the engine uses.

#include <cstdarg>
#include <string>

extern const float ZX_PI;
extern const float ZX_2_PI;
extern const float ZX_4_PI;
extern const float ZX_PI_2;
extern const float ZX_PI_4;
extern const float ZX_SQRT2;
extern const float ZX_SQRT2_INV;
extern const float TILE_WIDTH_IN_PIXELS;
extern const float TILE_HEIGHT_IN_PIXELS;

// Formats into one shared 2048-byte buffer: the result is valid only until the
// next va/vva/Sys_Printf call anywhere in the program.
const char* va(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
const char* vva(const char* fmt, va_list args);

// Writes a formatted line (plus a newline of its own) to standard output.
int Sys_Printf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

int Log_WriteString(const char* text);
void Log_Open();
void Log_Close();
const char* Log_GetFileName();

// Decimal text with ',' thousands separators ("-1,234" for minus 1234).
std::string formatWithCommas(int value);

namespace Zx {
// Reports a failed check (condition, function, file, line) on stderr and lets
// the caller go on; returns false so call sites can guard with it.
bool reportAssertion(const char* condition, const char* function, const char* file, int line);
// Number of failed checks since start; lets tests see that a guard fired.
int assertionFailureCount();
}

#define ZX_ASSERT(cond) \
    ((cond) ? true : ::Zx::reportAssertion(#cond, __func__, __FILE__, __LINE__))
