// The rankings cache: when requests go out, how answers are taken in, and
// the connection state.

#include <algorithm>
#include <string>
#include <vector>

#include "record_fixture.h"
#include "zx/network_manager.h"

using MyPsVitaGame::DataRecording;

namespace {

// Fixture for a record that counts as online. A test calls one of the update methods, which queue
// a board in m_ownRankRequests or m_kingRequests, then plays the service: answerOwnRank and
// answerKing fill NetworkManager's static fields, and networkCallbackChecks takes the answer in.
// In these tests status 1 means still waiting, 2 success and 3 failure; a handled answer puts the
// field back to 0.
class RankingsTest : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        // Settle the first status check, then pretend to be online.
        rec().networkCallbackChecks();
        // Must follow the check above: the first status check ends offline and would overwrite
        // this 1.
        rec().m_isOnline = 1;
        rec().m_rankingDataUpdated = 0;
    }
    void answerOwnRank(int status, int rank)
    {
        NetworkManager::m_tempRank = rank;
        NetworkManager::m_tempRankIsHere = status;
        rec().networkCallbackChecks();
    }
    void answerKing(int status, const char* name, int score, int board)
    {
        // The service's name field need not end with a zero.
        std::memset(NetworkManager::m_kingName, 0, sizeof(NetworkManager::m_kingName));
        // The copy stops at the field's size, so a name that fills the field leaves no terminating
        // zero from the memset.
        std::memcpy(NetworkManager::m_kingName, name, std::min(std::strlen(name), sizeof(NetworkManager::m_kingName)));
        NetworkManager::m_kingScore = score;
        NetworkManager::m_boardId = board;
        NetworkManager::m_kingRanksAreHere = status;
        rec().networkCallbackChecks();
    }
};

}  // namespace

// Built on RecordTest because RankingsTest's SetUp has already used up the first check.
TEST_F(RecordTest, FirstStatusCheckEndsOffline)
{
    for (int wanted : {1, 0}) {
        freshRecord();
        rec().m_connectRequested = wanted;
        rec().onUpdate();
        EXPECT_EQ(0, rec().m_isOnline) << wanted;
        EXPECT_EQ(1, rec().m_offlineNotice) << wanted;
        EXPECT_EQ(0, rec().m_firstNetCheck);
        EXPECT_EQ(0, rec().m_connectionChanged);
        EXPECT_EQ(0, NetworkManager::m_connectionStatus);
    }
}

TEST_F(RecordTest, OfflineUpdatesOnlyRaiseTheRefresh)
{
    // A score waiting for upload does not force a request while offline; the board is only
    // reported as ready to redraw from what is stored.
    rec().m_scoreToUpload[3] = 1;
    rec().updateScoresAndRankingLevel(3);
    EXPECT_EQ(1, rec().m_rankingDataUpdated);
    EXPECT_TRUE(rec().m_ownRankRequests.empty());
    EXPECT_EQ(0, rec().m_pendingRankingRequests);

    rec().m_rankingDataUpdated = 0;
    // Spot boards are passed by their full id: 53 is spot 3, since spots sit 50 above the level
    // numbers.
    rec().updateScoresAndRankingSpot(53);
    rec().updateKingOfLevelAndSpots(53);
    EXPECT_EQ(1, rec().m_rankingDataUpdated);
    EXPECT_TRUE(rec().m_kingRequests.empty());

    rec().m_rankingDataUpdated = 0;
    rec().updateDailyGrindRanking();
    // The daily update differs from the two above: offline it leaves the refresh flag alone.
    EXPECT_EQ(0, rec().m_rankingDataUpdated);
    EXPECT_TRUE(rec().m_ownRankRequests.empty());
}

// Two separate triggers lead to a new look at the connection: the record's own m_connectionChanged
// in the first half, NetworkManager's m_connectionEvent in the second. Each is cleared once
// handled, and m_psnStatus 0 gives online, 1 offline.
TEST_F(RankingsTest, ConnectionIsReevaluatedOnRequest)
{
    NetworkManager::m_psnStatus = 0;
    NetworkManager::m_connectionStatus = 0;
    rec().m_isOnline = 0;
    rec().m_offlinePopUpShown = 1;
    rec().m_connectionChanged = 1;
    rec().networkCallbackChecks();
    EXPECT_EQ(1, rec().m_isOnline);
    EXPECT_EQ(0, rec().m_offlinePopUpShown);
    EXPECT_EQ(0, rec().m_connectionChanged);

    NetworkManager::m_psnStatus = 1;
    NetworkManager::m_connectionEvent = 1;
    rec().m_offlineNotice = 0;
    rec().networkCallbackChecks();
    EXPECT_EQ(0, rec().m_isOnline);
    EXPECT_EQ(1, rec().m_offlineNotice);
    EXPECT_EQ(0, NetworkManager::m_connectionEvent);
}

TEST_F(RankingsTest, FreshCacheSendsNothingUntilFiveMinutesPass)
{
    // Marks board 3 as just fetched. The mark holds for 300 seconds, so a call at 299 still uses
    // the cache and one at 300 asks again.
    rec().m_rankExpiry[3] = NetworkManager::getDirtyTimeTick();
    rec().updateScoresAndRankingLevel(3);
    EXPECT_TRUE(rec().m_ownRankRequests.empty());
    EXPECT_EQ(1, rec().m_rankingDataUpdated);

    Zx::Clock::setUtcSeconds(START_UTC + 299);
    rec().updateScoresAndRankingLevel(3);
    EXPECT_TRUE(rec().m_ownRankRequests.empty());

    Zx::Clock::setUtcSeconds(START_UTC + 300);
    // The earlier calls left this flag at 1. It has to be cleared for the last check to show that
    // a real request holds the refresh back until its answer is in.
    rec().m_rankingDataUpdated = 0;
    rec().updateScoresAndRankingLevel(3);
    EXPECT_EQ(std::vector<unsigned>({3}), rec().m_ownRankRequests);
    EXPECT_EQ(1, rec().m_pendingRankingRequests);
    EXPECT_EQ(0, rec().m_rankingDataUpdated);
}

TEST_F(RankingsTest, NewBestScoreIsRegisteredEvenWhenFresh)
{
    rec().m_rankExpiry[55] = NetworkManager::getDirtyTimeTick();
    // The waiting score outranks freshness: board 55 was marked as just fetched, yet the request
    // goes out.
    rec().m_scoreToUpload[55] = 1;
    rec().updateScoresAndRankingSpot(55);
    EXPECT_EQ(std::vector<unsigned>({55}), rec().m_ownRankRequests);

    // Taking in the rank prints it to stdout, so the output is captured around the answer and
    // compared, trailing space included.
    testing::internal::CaptureStdout();
    answerOwnRank(2, 42);
    EXPECT_EQ("m_tempRank is: 42 \n", testing::internal::GetCapturedStdout());
    EXPECT_EQ(42, rec().m_ownRank[55]);
    EXPECT_EQ(0, rec().m_scoreToUpload[55]);
    // checkIsDirty gives 1 while the entry is still fresh and 0 when it is due for a new request.
    // The failed answer in the next test shows the 0.
    EXPECT_EQ(1, rec().checkIsDirty(rec().m_rankExpiry[55]));
    EXPECT_TRUE(rec().m_ownRankRequests.empty());
    EXPECT_EQ(0, NetworkManager::m_tempRankIsHere);
    // Its best player is still fresh: nothing more to ask.
    EXPECT_TRUE(rec().m_kingRequests.empty());
    EXPECT_EQ(0, rec().m_pendingRankingRequests);
    EXPECT_EQ(1, rec().m_rankingDataUpdated);
}

TEST_F(RankingsTest, FailedOwnRankKeepsTheCacheAndAsksForTheBestPlayer)
{
    rec().m_ownRank[4] = 9;
    rec().updateScoresAndRankingLevel(4);
    // Status 3 comes with rank 1 on purpose: the stored 9 must survive, and the board stays due
    // for another request. The failure still moves the chain on to the best player.
    answerOwnRank(3, 1);
    EXPECT_EQ(9, rec().m_ownRank[4]);
    EXPECT_EQ(0, rec().checkIsDirty(rec().m_rankExpiry[4]));
    EXPECT_EQ(std::vector<unsigned>({4}), rec().m_kingRequests);

    // A failed best player answer writes the placeholder name and score 0. It also closes the
    // chain: the pending count returns to 0 and the refresh is raised, although both answers
    // failed.
    answerKing(3, "", 0, 4);
    EXPECT_STREQ("...", rec().m_kingOfBoard[4].name);
    EXPECT_EQ(0, rec().m_kingOfBoard[4].score);
    EXPECT_EQ(0, rec().m_pendingRankingRequests);
    EXPECT_EQ(1, rec().m_rankingDataUpdated);
}

// One call starts a chain of five: each of the first four answers queues the board of the day
// before, and only the fifth raises the refresh. The scores 100 to 104 tie each answer to its day,
// so today holds 100 and today - 4 holds 104.
TEST_F(RankingsTest, DailyBestPlayersComeForFiveDaysWithOneRefresh)
{
    const int today = NetworkManager::getDailyGrindIndex();
    rec().updateKingOfLevelAndSpots(today);
    std::vector<unsigned> asked;
    for (int answer = 0; answer < 5; ++answer) {
        // A fatal check, because front() on an empty vector is undefined.
        ASSERT_FALSE(rec().m_kingRequests.empty());
        asked.push_back(rec().m_kingRequests.front());
        EXPECT_EQ(0, rec().m_rankingDataUpdated) << answer;
        answerKing(2, "Ace", 100 + answer, (int)asked.back());
    }
    EXPECT_EQ(std::vector<unsigned>({(unsigned)today, (unsigned)today - 1, (unsigned)today - 2,
                                     (unsigned)today - 3, (unsigned)today - 4}),
              asked);
    EXPECT_TRUE(rec().m_kingRequests.empty());
    EXPECT_EQ(1, rec().m_rankingDataUpdated);
    EXPECT_EQ(0, rec().m_pendingRankingRequests);
    EXPECT_EQ(100, rec().m_kingOfBoard[today].score);
    EXPECT_EQ(104, rec().m_kingOfBoard[today - 4].score);
    // Freshness of the daily boards is kept in slot 101, not under the day's own id.
    EXPECT_EQ(1, rec().checkIsDirty(rec().m_rankExpiry[101]));
}

TEST_F(RankingsTest, BestPlayerIsStoredUnderTheBoardAskedFor)
{
    rec().updateKingOfLevelAndSpots(5);
    // The answer claims board 7 while 5 was asked for; the request at the front of the queue
    // decides. The name has 17 characters and is stored as its first 16.
    answerKing(2, "NameOfSeventeen17", 777, 7);
    EXPECT_STREQ("NameOfSeventeen1", rec().m_kingOfBoard[5].name);
    EXPECT_EQ(777, rec().m_kingOfBoard[5].score);
    EXPECT_EQ(0, rec().m_kingOfBoard[7].score);
    EXPECT_EQ(1, rec().checkIsDirty(rec().m_rankExpiry[5]));
}

TEST_F(RankingsTest, AnswersWithoutARequestAreDropped)
{
    // A count above zero lets a wrong decrement show: three stray answers arrive, their fields are
    // cleared, and the 2 has to stay.
    rec().m_pendingRankingRequests = 2;
    NetworkManager::m_tempRankIsHere = 2;
    NetworkManager::m_kingRanksAreHere = 3;
    NetworkManager::m_mySolidRankIsHere = 3;
    testing::internal::CaptureStdout();
    rec().networkCallbackChecks();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(0, NetworkManager::m_tempRankIsHere);
    EXPECT_EQ(0, NetworkManager::m_kingRanksAreHere);
    EXPECT_EQ(0, NetworkManager::m_mySolidRankIsHere);
    EXPECT_EQ(2, rec().m_pendingRankingRequests);
    EXPECT_TRUE(rec().m_kingRequests.empty());
}

namespace {
// The rank tables and the progress arrays behind them: an answer for a board
// outside the cache must write none of it (the daily board's freshness excepted).
struct RankTablesAndNeighbours {
    // The span relies on the member order in DataRecording: it runs from m_ownRank to the eighth
    // entry of m_tutorialLessonPassed, and moving members changes what is watched. The pointers
    // refer to the live record, so it must not be replaced while this object exists.
    explicit RankTablesAndNeighbours(DataRecording& record)
        : begin(reinterpret_cast<char*>(record.m_ownRank)),
          end(reinterpret_cast<char*>(record.m_tutorialLessonPassed + 8)),
          dailyExpiry(reinterpret_cast<char*>(&record.m_rankExpiry[DataRecording::DAILY_BOARD])),
          before(begin, end)
    {
    }
    // Offset of the first byte written, or -1.
    long firstChanged() const
    {
        for (char* p = begin; p < end; ++p) {
            if (p >= dailyExpiry && p < dailyExpiry + sizeof(ZxRtcTick))
                continue;
            // Compares final bytes only. A slot set and then put back, or rewritten with its old
            // value, does not count as changed.
            if (*p != before[(size_t)(p - begin)])
                return (long)(p - begin);
        }
        return -1;
    }
    char* begin;
    char* end;
    char* dailyExpiry;
    // Declared after begin and end because members are initialised in declaration order and this
    // copy reads both.
    std::vector<char> before;
};
}  // namespace

TEST_F(RankingsTest, DailyBoardsOutsideTheCacheAreNeverCached)
{
    // About 30 years after the launch the daily board id passes 10000.
    Zx::Clock::setUtcSeconds(START_UTC + 30ull * 365 * 86400);
    // 30 years of 365 days are 10950 days, which takes the id past 10000.
    const int today = NetworkManager::getDailyGrindIndex();
    ASSERT_GT(today, 10000);
    RankTablesAndNeighbours tables(rec());
    rec().m_dailyOfficialScore = 1234;
    // The upload flag sits in slot 101 while the request carries the real id of the day.
    rec().m_scoreToUpload[101] = 1;
    rec().updateDailyGrindRanking();
    ASSERT_EQ(std::vector<unsigned>({(unsigned)today}), rec().m_ownRankRequests);
    testing::internal::CaptureStdout();
    answerOwnRank(2, 8);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(1, rec().m_dailyRegistered);
    EXPECT_EQ(0, rec().m_scoreToUpload[101]);
    // Its best player is asked for; the answer has no slot and is dropped.
    ASSERT_EQ(std::vector<unsigned>({(unsigned)today}), rec().m_kingRequests);
    answerKing(2, "Far", 5, today);
    // Dropping the answer does not stop the walk back through the days.
    EXPECT_EQ(std::vector<unsigned>({(unsigned)today - 1}), rec().m_kingRequests);
    NetworkManager::m_mySolidRank = 3;
    // This kind of answer names its own board, so the id would otherwise serve directly as an
    // index into the rank table.
    NetworkManager::m_boardId = today;
    NetworkManager::m_mySolidRankIsHere = 2;
    rec().networkCallbackChecks();
    EXPECT_EQ(-1, tables.firstChanged());

    // A clock before the launch date counts day 0.
    Zx::Clock::setUtcSeconds(86400);
    EXPECT_EQ(101, NetworkManager::getDailyGrindIndex());
}

// An own rank request can also be settled through the m_mySolidRank fields. The board then comes
// from m_boardId, and the chain goes on to the best player as after the other kind of answer.
TEST_F(RankingsTest, SolidRankAnswerFillsTheAnsweredBoard)
{
    rec().updateScoresAndRankingLevel(6);
    NetworkManager::m_boardId = 6;
    NetworkManager::m_mySolidRank = 3;
    NetworkManager::m_mySolidRankIsHere = 2;
    rec().networkCallbackChecks();
    EXPECT_EQ(3, rec().m_ownRank[6]);
    EXPECT_TRUE(rec().m_ownRankRequests.empty());
    EXPECT_EQ(std::vector<unsigned>({6}), rec().m_kingRequests);
    EXPECT_EQ(1, rec().checkIsDirty(rec().m_rankExpiry[6]));
}

TEST_F(RankingsTest, AnswerPendingMeansNoNewRequest)
{
    // Status 1 blocks new requests, but the refresh is still raised.
    NetworkManager::m_mySolidRankIsHere = 1;
    rec().updateScoresAndRankingLevel(2);
    EXPECT_TRUE(rec().m_ownRankRequests.empty());
    EXPECT_EQ(1, rec().m_rankingDataUpdated);
    // The field is static and outlives this test's record, so it is put back by hand.
    NetworkManager::m_mySolidRankIsHere = 0;
}
