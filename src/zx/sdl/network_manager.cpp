/*
 * Derives a daily board number and a countdown from the UTC clock, and passes leaderboard queries
 * to an optional callback. Time flows from getTimeTick() into updateTime() and
 * getDaysSinceLaunch(), and the latter feeds getDailyGrindIndex(). The fields and the callback are
 * static, so shutdown() deletes the instance but resets none of them.
 */
#include "zx/network_manager.h"

#include "zx/clock.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

NetworkManager* NetworkManager::s_pInstance = nullptr;

Zx::Future<NetStateBasic> NetworkManager::m_state;
int NetworkManager::m_connectionStatus = 1;
int NetworkManager::m_psnStatus = 1;
int NetworkManager::m_connectionEvent = 0;
int NetworkManager::m_tempRank = 0;
int NetworkManager::m_tempRankIsHere = 0;
int NetworkManager::m_kingRanksAreHere = 0;
int NetworkManager::m_kingScore = -1;
char NetworkManager::m_kingName[16] = "";
int NetworkManager::m_boardId = 0;
int NetworkManager::m_mySolidRank = 0;
int NetworkManager::m_mySolidRankIsHere = 0;
char NetworkManager::s_timeChars[10] = "";

int NetworkManager::initialize()
{
    // A repeated call keeps the existing instance.
    if (!s_pInstance)
        s_pInstance = new NetworkManager();
    return 1;
}

void NetworkManager::shutdown()
{
    delete s_pInstance;
    s_pInstance = nullptr;
}

ZxRtcTick NetworkManager::getTimeTick() { return (ZxRtcTick)Zx::Clock::utcSeconds(); }

ZxRtcTick NetworkManager::getDirtyTimeTick() { return getTimeTick() + 300; }

const char* NetworkManager::updateTime()
{
    memset(s_timeChars, 0, sizeof(s_timeChars));
    const time_t now = (time_t)getTimeTick();
    struct tm utc;
    if (!gmtime_r(&now, &utc))
        return s_timeChars;
    // Counts down to 02:59:59 UTC. At 14:20:05, 2 - 14 is negative, so the hours become 26 - 14 =
    // 12 and the text reads 12:39:54.
    int hours = 2 - utc.tm_hour;
    if (hours < 0)
        hours = 26 - utc.tm_hour;
    char text[40];
    snprintf(text, sizeof(text), "%02d:%02d:%02d", hours, 59 - utc.tm_min, 59 - utc.tm_sec);
    // At most nine characters go in, so the last zero from the memset ends the string.
    memcpy(s_timeChars, text, strnlen(text, sizeof(s_timeChars) - 1));
    return s_timeChars;
}

int NetworkManager::getDaysSinceLaunch()
{
    const time_t now = (time_t)getTimeTick();
    struct tm launch;
    if (!gmtime_r(&now, &launch))
        return 0;
    // The launch moment is local midnight of 2013-10-01.
    launch.tm_year = 2013 - 1900;
    launch.tm_mon = 9;
    launch.tm_mday = 1;
    launch.tm_hour = 0;
    launch.tm_min = 0;
    launch.tm_sec = 0;
    launch.tm_isdst = 0;
    const double days = difftime(now, mktime(&launch)) / 86400.0;
    // A clock before the launch (a dead clock battery) counts as launch day;
    // the top keeps the daily board id an int.
    if (!(days > 0.0))
        return 0;
    if (days >= (double)(INT_MAX - DAILY_BOARD_BASE))
        return INT_MAX - DAILY_BOARD_BASE;
    // Whole days only: 36 hours give 1.5, which is cut to 1.
    return (int)days;
}

int NetworkManager::getDailyGrindIndex() { return getDaysSinceLaunch() + DAILY_BOARD_BASE; }

NetworkManager::LeaderboardService NetworkManager::s_leaderboardService = nullptr;

int NetworkManager::queryLeaderboardData(int board, LeaderboardType type, std::vector<LeaderboardEntry>& entries)
{
    // Without a service the result is 3 and entries stays untouched.
    return s_leaderboardService ? s_leaderboardService(board, type, entries) : 3;
}
