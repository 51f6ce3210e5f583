#pragma once

namespace Zx {

class MathTools {
public:
    static const unsigned MAX_SCORE_LENGTH = 15;

    // An integer in the closed range [a, b], drawn from the C library's rand.
    static int getRandomInRange(int a, int b);

    // Inserts ',' separators into a zero-terminated decimal text in place.
    static void formatWithCommas(char* text, unsigned size);

    // Seeds rand from the clock, or with the seed a test fixed.
    static void seedRandomFromTime();
    static void setFixedSeed(unsigned seed);
    static void clearFixedSeed();
};

}  // namespace Zx
