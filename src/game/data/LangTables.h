#pragma once
// What each language file hands to Lang at start-up: its general texts and
// the lines in which the Xbox-style and keyboard wordings differ from the
// base pad wording.

#include <cstddef>

#include "Lang.h"

namespace MyPsVitaGame {
namespace LangTables {

struct Text {
    int id;
    const char* text;
};

// A line of a variant table: (step, line) for tutorial steps and tips,
// (type, lesson, line) for feedback.
struct Line {
    int a;
    int b;
    int c;
    const char* text;
};

struct Language {
    const Text* strings;
    size_t stringCount;
    const Line* goalXbox;
    size_t goalXboxCount;
    const Line* goalKeyboard;
    size_t goalKeyboardCount;
    const Line* feedbackXbox;
    size_t feedbackXboxCount;
    const Line* feedbackKeyboard;
    size_t feedbackKeyboardCount;
    const Line* tipsKeyboard;
    size_t tipsKeyboardCount;
    const Line* tipsXbox;
    size_t tipsXboxCount;
};

template <typename T, size_t N>
constexpr size_t count(const T (&)[N])
{
    return N;
}

// Fills the general-text table ("#N/A#" where the language has no text) and
// builds the variant tables from the base wording plus the language's lines.
void install(const Language& language, const Lang::Tables& tables, const char** strings);

}  // namespace LangTables
}  // namespace MyPsVitaGame
