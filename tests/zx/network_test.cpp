/*
 * Puts a hand-driven clock in place of the system one and checks what NetworkManager derives from
 * it: the day count since launch, the board index, the countdown text and the ticks. The clock is
 * shared by the whole process, so a test sets it before it asks the manager, and the fixture puts
 * the system clock back afterwards. The last test needs no clock: it walks the manager from
 * initialize to shutdown and checks its fixed local answers.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "zx/clock.h"
#include "zx/network_manager.h"

namespace {

// 2013-10-01 00:00:00 UTC; the tests run with TZ=UTC, so it is also the
// local launch midnight.
const uint64_t LAUNCH = 1380585600ULL;
const uint64_t DAY = 86400ULL;

class Network : public testing::Test {
protected:
    void SetUp() override
    {
        // The 1 overwrites a TZ already in the environment; tzset then makes the C library's
        // local-time calls use it.
        setenv("TZ", "UTC", 1);
        tzset();
    }
    // Without this a stepped clock would stay in place for whichever test runs next.
    void TearDown() override { Zx::Clock::useSystem(); }
};

}  // namespace

TEST_F(Network, DailyIndexCountsDaysSinceLaunch)
{
    struct Case {
        uint64_t utc;
        int days;
    };
    const Case cases[] = {
        {LAUNCH, 0},
        {LAUNCH + 1, 0},
        {LAUNCH + DAY - 1, 0},
        {LAUNCH + DAY, 1},
        {LAUNCH + 365 * DAY + 12 * 3600, 365},
        // A clock before the launch counts as the launch day.
        {LAUNCH - 1, 0},
        {LAUNCH - 3 * DAY, 0},
        {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc);
        Zx::Clock::useStepped(c.utc, false);
        EXPECT_EQ(c.days, NetworkManager::getDaysSinceLaunch());
        // The index is the day count plus 101, so the launch day gives 101 and day 365 gives 466.
        EXPECT_EQ(c.days + 101, NetworkManager::getDailyGrindIndex());
    }
}

TEST_F(Network, DailyIndexMovesAcrossTheDayBoundaryWithTheClock)
{
    Zx::Clock::useStepped(LAUNCH + DAY - 2, false);
    EXPECT_EQ(101, NetworkManager::getDailyGrindIndex());
    // The start is two seconds before the boundary: this step leaves one second, the next lands
    // exactly on day 1.
    Zx::Clock::stepMicros(1000000);
    EXPECT_EQ(101, NetworkManager::getDailyGrindIndex());
    Zx::Clock::stepMicros(1000000);
    EXPECT_EQ(102, NetworkManager::getDailyGrindIndex());
    for (int frame = 0; frame < 60 * 60; ++frame)
        Zx::Clock::stepFrame();
    EXPECT_EQ(102, NetworkManager::getDailyGrindIndex());
    Zx::Clock::setUtcSeconds(LAUNCH + 2 * DAY);
    EXPECT_EQ(103, NetworkManager::getDailyGrindIndex());
}

TEST_F(Network, FarFutureClockKeepsTheBoardIdAnInt)
{
    // 2^50 seconds are about 13 billion days, more than an int holds, so only the sign and the
    // lower bound are checked.
    Zx::Clock::useStepped(1ULL << 50, false);
    const int index = NetworkManager::getDailyGrindIndex();
    EXPECT_GT(index, 101);
    EXPECT_GE(NetworkManager::getDaysSinceLaunch(), 0);
}

TEST_F(Network, CountdownRunsTo0300Utc)
{
    struct Case {
        int h, m, s;
        const char* text;
    };
    const Case cases[] = {
        {0, 30, 15, "02:29:44"}, {3, 0, 0, "23:59:59"},  {2, 59, 59, "00:00:00"},
        {0, 0, 0, "02:59:59"},   {12, 0, 0, "14:59:59"}, {23, 59, 59, "03:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // LAUNCH is a midnight, so adding whole days leaves the time of day to h, m and s alone.
        Zx::Clock::useStepped(LAUNCH + 10 * DAY + c.h * 3600 + c.m * 60 + c.s, false);
        // The text is the time left minus one second: at 00:30:15 there are 02:29:45 to go, shown
        // as 02:29:44.
        EXPECT_STREQ(c.text, NetworkManager::updateTime());
    }

    // Across midnight the countdown goes on; at 03:00 it starts again.
    Zx::Clock::useStepped(LAUNCH + 20 * DAY - 1, false);
    EXPECT_STREQ("03:00:00", NetworkManager::updateTime());
    Zx::Clock::stepMicros(1000000);
    EXPECT_STREQ("02:59:59", NetworkManager::updateTime());
    Zx::Clock::setUtcSeconds(LAUNCH + 20 * DAY + 3 * 3600 - 1);
    EXPECT_STREQ("00:00:00", NetworkManager::updateTime());
    Zx::Clock::stepMicros(1000000);
    EXPECT_STREQ("23:59:59", NetworkManager::updateTime());
}

TEST_F(Network, TicksComeFromTheClock)
{
    Zx::Clock::useStepped(LAUNCH + 42, false);
    EXPECT_EQ(LAUNCH + 42, NetworkManager::getTimeTick());
    // This tick runs 300 seconds ahead of the plain one.
    EXPECT_EQ(LAUNCH + 342, NetworkManager::getDirtyTimeTick());
}

TEST_F(Network, AnswersLocally)
{
    EXPECT_EQ(nullptr, NetworkManager::instance());
    EXPECT_EQ(1, NetworkManager::initialize());
    EXPECT_NE(nullptr, NetworkManager::instance());

    // The statics a service would fill keep what makes the online paths idle.
    EXPECT_EQ(3, NetworkManager::m_state.get()->state);
    EXPECT_EQ(3, (*NetworkManager::m_state.get())->state);
    EXPECT_EQ(1, NetworkManager::m_connectionStatus);
    EXPECT_EQ(1, NetworkManager::m_psnStatus);
    EXPECT_EQ(-1, NetworkManager::m_kingScore);
    EXPECT_EQ(0, NetworkManager::m_tempRankIsHere);

    EXPECT_EQ(0, NetworkManager::getNetStatus());
    EXPECT_EQ(1, NetworkManager::checkNetStatusCallback());
    EXPECT_EQ(1, NetworkManager::networkCheckDialog());
    EXPECT_EQ(0u, NetworkManager::getMyUserid());
    std::vector<LeaderboardEntry> entries(1);
    // The 7 is a marker: the query must leave both the size of the vector and this entry as they
    // were.
    entries[0].rank = 7;
    EXPECT_EQ(3, NetworkManager::queryLeaderboardData(5, NetworkManager::LEADERBOARD_GLOBAL, entries));
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(7, entries[0].rank);

    NetworkManager::shutdown();
    EXPECT_EQ(nullptr, NetworkManager::instance());
}
