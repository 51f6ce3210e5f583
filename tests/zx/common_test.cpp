/*
 * Checks number formatting, console output, random numbers, timers and assertions. The random
 * seed, the clock and the print buffer are shared by the whole process, so a test that depends on
 * the seed or the clock sets it first. Timers run on a clock moved by hand, which makes elapsed
 * times exact.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "zx/clock.h"
#include "zx/common.h"
#include "zx/math_tools.h"
#include "zx/timer.h"

TEST(FormatWithCommas, StringForm)
{
    struct Case { int value; const char* expected; };
    // The sign is not a digit: counting it in -999 would give "-,999". The lowest int is written
    // as a subtraction because 2147483648 does not fit an int, which also means the value cannot
    // simply be negated.
    const Case cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"},
        {1000000, "1,000,000"}, {-1234, "-1,234"}, {-123456, "-123,456"},
        {-999, "-999"}, {2147483647, "2,147,483,647"}, {-2147483647 - 1, "-2,147,483,648"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatWithCommas(c.value), c.expected) << c.value;
}

TEST(FormatWithCommas, InPlaceForm)
{
    struct Case { const char* input; const char* expected; };
    const Case cases[] = {
        {"999", "999"}, {"1000", "1,000"}, {"123456", "123,456"},
        {"2147483647", "2,147,483,647"}, {"-123456", "-123,456"}, {"-1000", "-1,000"},
        {"-100", "-100"}, {"", ""},
    };
    for (const Case& c : cases) {
        // The longest result, "2,147,483,647", needs 14 bytes with its terminator.
        char text[Zx::MathTools::MAX_SCORE_LENGTH];
        strcpy(text, c.input);
        Zx::MathTools::formatWithCommas(text, sizeof(text));
        EXPECT_STREQ(text, c.expected) << c.input;
    }
}

TEST(FormatWithCommas, InPlaceRefusesWhatDoesNotFit)
{
    char text[8] = "123456";  // "123,456" needs 8 bytes with its terminator: fits
    Zx::MathTools::formatWithCommas(text, sizeof(text));
    EXPECT_STREQ(text, "123,456");

    // Six digits and the terminator fill all seven bytes, so the comma has no room. The text must
    // stay whole, not be cut.
    char small[7] = "123456";
    testing::internal::CaptureStdout();
    Zx::MathTools::formatWithCommas(small, sizeof(small));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_STREQ(small, "123456");
    EXPECT_NE(out.find("FAIL in MathTools::formatWithCommas() - 123456 formatted to have commas is larger than arraySize of 7"),
              std::string::npos);
}

TEST(SysPrintf, AddsItsOwnNewlineAndSharesTheBuffer)
{
    testing::internal::CaptureStdout();
    Sys_Printf("a\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "a\n\n");

    // va returns a pointer into the buffer that Sys_Printf also writes, so a result must be copied
    // before the next print. The added newline goes to the output only: the buffer then reads
    // "other".
    const char* text = va("%d", 42);
    EXPECT_STREQ(text, "42");
    testing::internal::CaptureStdout();
    Sys_Printf("other");
    testing::internal::GetCapturedStdout();
    EXPECT_STREQ(text, "other");
}

TEST(SysPrintf, CutsLongOutput)
{
    std::string longText(5000, 'x');
    const char* text = va("%s", longText.c_str());
    EXPECT_EQ(strlen(text), 2046u);
}

TEST(RandomInRange, StaysInTheClosedRange)
{
    // seedRandomFromTime uses the fixed seed once one is set, so this order makes the run
    // repeatable.
    Zx::MathTools::setFixedSeed(7);
    Zx::MathTools::seedRandomFromTime();
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Zx::MathTools::getRandomInRange(0, 2);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 2);
        seen.insert(v);
        // A range of one value has to work too, although high minus low is 0.
        EXPECT_EQ(Zx::MathTools::getRandomInRange(5, 5), 5);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST(RandomInRange, FixedSeedRepeats)
{
    Zx::MathTools::setFixedSeed(1234);
    Zx::MathTools::seedRandomFromTime();
    int first[8];
    for (int& v : first)
        v = Zx::MathTools::getRandomInRange(0, 1000000);
    // The fixed seed stays set, so seeding again restarts the same sequence.
    Zx::MathTools::seedRandomFromTime();
    for (int v : first)
        EXPECT_EQ(Zx::MathTools::getRandomInRange(0, 1000000), v);
}

TEST(Timer, SteppedClockQueries)
{
    Zx::Clock::useStepped(1000, false);
    Zx::Timer timer;
    timer.start();
    EXPECT_EQ(timer.queryMicros64(), 0u);
    Zx::Clock::stepMicros(1500000);
    EXPECT_EQ(timer.querySeconds64(), 1u);
    EXPECT_EQ(timer.queryMillis(), 1500u);
    EXPECT_NEAR(timer.querySecondsFloat(), 1.5f, 1e-6f);
    timer.start();
    EXPECT_EQ(timer.queryMicros64(), 0u);
    // A sixtieth of a second is no whole number of microseconds. Steps cut to 16,666 would add up
    // to 999,960 and read as 999 ms.
    for (int i = 0; i < 60; ++i)
        Zx::Clock::stepFrame();
    EXPECT_EQ(timer.queryMillis(), 1000u);
    // Restarting the timer does not move the clock: 1000 + 1.5 + 1 seconds is 1002.5, cut to 1002.
    EXPECT_EQ(Zx::Clock::utcSeconds(), 1002u);
}

TEST(Timer, AutoStepAdvancesOneFramePerFrameEnd)
{
    // With true, each onFrameEnd moves the clock by one frame, so 30 frames make half a second.
    Zx::Clock::useStepped(0, true);
    Zx::Timer timer;
    timer.start();
    for (int i = 0; i < 30; ++i)
        Zx::Clock::onFrameEnd();
    EXPECT_EQ(timer.queryMillis(), 500u);
}

TEST(Assertion, ReportsAndLetsTheCallerGuard)
{
    // The count is a running total, so only its growth is compared.
    int before = Zx::assertionFailureCount();
    testing::internal::CaptureStderr();
    const char* name = nullptr;
    // A failed assertion reports the expression's text and yields false instead of stopping, so
    // the caller can branch on it.
    bool ok = ZX_ASSERT(name);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(ok);
    EXPECT_EQ(Zx::assertionFailureCount(), before + 1);
    EXPECT_NE(err.find("Assertion failed: name"), std::string::npos);
    EXPECT_TRUE(ZX_ASSERT(before >= 0));
}
