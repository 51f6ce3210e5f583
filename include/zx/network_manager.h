#pragma once
// Boundary to an online service for leaderboards, rankings and trophies. On
// the desktop there is none: every call answers locally at once. The status
// words below are what an asynchronous service would fill; here they keep
// their initial values. Time, though, is real: the daily challenge is
// numbered by the days since launch.

#include <cstdint>
#include <vector>

typedef uint64_t ZxRtcTick;

struct NetStateBasic {
    int state;
    NetStateBasic() : state(3) {}
    NetStateBasic* operator->() { return this; }
};

namespace Zx {
template <class T>
class Future {
public:
    Future() : m_value(), m_pending(0) {}
    virtual ~Future() {}
    T* get() { return &m_value; }

private:
    T m_value;
    int m_pending;
};
}  // namespace Zx

struct LeaderboardEntry {
    int rank;
    int score;
    char name[64];
    uint64_t userId;
};

class NetworkManager {
public:
    enum LeaderboardType { LEADERBOARD_GLOBAL = 1, LEADERBOARD_FRIENDS = 2 };

    // Board of the daily challenge on the launch day.
    static const int DAILY_BOARD_BASE = 101;

    static int initialize();
    static void shutdown();
    static NetworkManager* instance() { return s_pInstance; }

    static ZxRtcTick getTimeTick();
    // The end of the five-minute window in which a cached answer is fresh.
    static ZxRtcTick getDirtyTimeTick();
    // "hh:mm:ss" left until the next 03:00 UTC; the text lives until the next call.
    static const char* updateTime();
    // Whole days since the launch (0 for a clock before it).
    static int getDaysSinceLaunch();
    static int getDailyGrindIndex();

    static int getNetStatus() { return 0; }
    static int checkNetStatusCallback() { return 1; }
    static int networkCheckDialog() { return 1; }

    // Defined with the run record, which owns the trophy flags.
    static int isTrophyUnlocked(int id);
    static void initTrophies() {}
    static void unlockTrophy(int) {}
    static void indicateTrophyProgress(int, int, int) {}

    static void rankingRegisterScoreCallback(int, int, const char*, int) {}
    static void rankingDisplayOwnRankCallback(int) {}
    static void rankingDisplayRangeOfRanksCallback(int) {}
    // 2 would mean data ready; 3 is a failed query, the vector is left alone.
    static int queryLeaderboardData(int board, LeaderboardType type, std::vector<LeaderboardEntry>& entries);
    // Test seam: a service that answers the queries instead (null: the
    // platform's own answer, a failure).
    typedef int (*LeaderboardService)(int board, LeaderboardType type, std::vector<LeaderboardEntry>& entries);
    static void setLeaderboardService(LeaderboardService service) { s_leaderboardService = service; }
    static uint64_t getMyUserid() { return 0; }

    static Zx::Future<NetStateBasic> m_state;
    static int m_connectionStatus;
    static int m_psnStatus;
    static int m_connectionEvent;
    static int m_tempRank;
    static int m_tempRankIsHere;
    static int m_kingRanksAreHere;
    static int m_kingScore;
    static char m_kingName[16];
    static int m_boardId;
    static int m_mySolidRank;
    static int m_mySolidRankIsHere;
    static char s_timeChars[10];

private:
    NetworkManager() = default;
    static NetworkManager* s_pInstance;
    static LeaderboardService s_leaderboardService;
};
