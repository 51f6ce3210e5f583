#include "zx/misc.h"

int isSoundcardPresent() { return 1; }

// Always English here; the game maps other codes itself.
int ZxGetSystemLang() { return 1; }

int ZxGetContentRatingFlag(int* restricted, int* age)
{
    if (restricted)
        *restricted = 0;
    if (age)
        *age = 0;
    return 0;
}
