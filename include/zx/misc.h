#pragma once
// Platform queries: system language, content rating, sound hardware.

int isSoundcardPresent();
int ZxGetSystemLang();
int ZxGetContentRatingFlag(int* restricted, int* age);
