// The leaderboard cache: requests to the network layer when a screen or a
// finished run needs fresh rankings, and the answers it leaves behind.

#include <cstdio>
#include <cstring>

#include "DataRecording.h"
#include "ui/PopUpManager.h"
#include "zx/misc.h"

namespace MyPsVitaGame {

namespace {

const int kAnswerArrived = 2;
const int kAnswerFailed = 3;
const int kNetStateReady = 3;
const int kNoRestrictionAbove = 6;
// The best players of the four days before today are fetched after today's.
const int kDailyHistory = 4;
// Higher numbers are daily boards, one for each day, which share slot 101 for their upload mark
// and the freshness of their best players.
const int kLastCareerBoard = 100;

bool requestsPermitted()
{
    int restricted = 0;
    int age = 0;
    ZxGetContentRatingFlag(&restricted, &age);
    // With a restriction set, an age of 6 is refused and 7 is let through. Without one the age
    // does not matter.
    return !restricted || age > kNoRestrictionAbove;
}

}  // namespace

int DataRecording::checkIsDirty(ZxRtcTick tick) const
{
    // Despite the name, the result is 1 while the entry is still fresh, meaning its expiry lies in
    // the future. A board never answered has a zero expiry and so counts as stale.
    return NetworkManager::getTimeTick() < tick;
}

void DataRecording::updateScoresAndRankingLevel(int board)
{
    int score = (board >= 0 && board < LEVELS) ? m_bestScore[board] : 0;
    requestOwnRank(board, score);
}

void DataRecording::updateScoresAndRankingSpot(int board)
{
    // Undoes the shift made in setHighScore: board 57 is the spot of level 7.
    int level = board - 50;
    int score = (level >= 0 && level < LEVELS) ? m_bestSpotScore[level] : 0;
    requestOwnRank(board, score);
}

void DataRecording::requestOwnRank(int board, int score)
{
    // A daily board past the cache is never fresh, so it is asked for each time.
    int fresh = isCachedBoard(board) && checkIsDirty(m_rankExpiry[board]);
    if (NetworkManager::m_mySolidRankIsHere == 0 && m_isOnline) {
        bool upload = board >= 0 && board < UPLOAD_BOARDS && m_scoreToUpload[board];
        // A score waiting for upload goes out even when the cached rank is fresh.
        if (upload || !fresh) {
            NetworkManager::networkCheckDialog();
            if (!requestsPermitted())
                return;
            // Queued before the call goes out. Answers are matched to the front of this queue, so
            // the order of requests has to be kept.
            m_ownRankRequests.push_back((unsigned)board);
            ++m_pendingRankingRequests;
            if (upload)
                NetworkManager::rankingRegisterScoreCallback(board, score, "", 0);
            else
                NetworkManager::rankingDisplayOwnRankCallback(board);
            // The updated flag is not raised here; finishRequest does that once the answers are
            // in.
            return;
        }
    }
    // Nothing had to be asked, so readers can use the cached values at once.
    m_rankingDataUpdated = 1;
}

void DataRecording::updateKingOfLevelAndSpots(int board)
{
    // Daily board 350 checks the freshness of slot 101, while board 57 checks its own.
    int slot = board > kLastCareerBoard ? DAILY_BOARD : board;
    int fresh = isCachedBoard(slot) && checkIsDirty(m_rankExpiry[slot]);
    if (NetworkManager::m_kingRanksAreHere != 0 || fresh || !m_isOnline) {
        m_rankingDataUpdated = 1;
        return;
    }
    if (m_networkCheckRequested) {
        NetworkManager::networkCheckDialog();
        m_networkCheckRequested = 0;
    }
    if (!requestsPermitted())
        return;
    m_kingRequests.push_back((unsigned)board);
    ++m_pendingRankingRequests;
    NetworkManager::rankingDisplayRangeOfRanksCallback(board);
    // Only today's board is asked for now. networkCallbackChecks sends the four earlier days one
    // by one as answers come in.
    if (board > kLastCareerBoard)
        m_dailyKingRequests = kDailyHistory;
}

void DataRecording::updateDailyGrindRanking()
{
    int fresh = checkIsDirty(m_rankExpiry[DAILY_BOARD]);
    if (NetworkManager::m_mySolidRankIsHere != 0 || !m_isOnline)
        return;
    // A fresh entry is enough only when today's score is already registered; otherwise the score
    // is sent regardless.
    if (m_dailyRegistered && fresh) {
        m_rankingDataUpdated = 1;
        return;
    }
    NetworkManager::networkCheckDialog();
    if (!requestsPermitted())
        return;
    int today = NetworkManager::getDailyGrindIndex();
    m_ownRankRequests.push_back((unsigned)today);
    ++m_pendingRankingRequests;
    NetworkManager::rankingRegisterScoreCallback(today, m_dailyOfficialScore, "", 0);
}

void DataRecording::finishRequest(std::vector<unsigned>& queue)
{
    if (queue.empty())
        return;
    queue.erase(queue.begin());
    if (m_pendingRankingRequests > 0)
        --m_pendingRankingRequests;
    // The count covers both queues, so the flag is raised only when neither own ranks nor best
    // players are outstanding.
    if (m_pendingRankingRequests == 0)
        m_rankingDataUpdated = 1;
}

void DataRecording::networkCallbackChecks()
{
    // Connection: the first status answer, then every change.
    if (NetworkManager::checkNetStatusCallback() && m_firstNetCheck) {
        if (NetworkManager::m_state.get()->state == kNetStateReady)
            NetworkManager::m_connectionStatus = 0;
        if (NetworkManager::m_psnStatus == 1) {
            m_isOnline = 0;
            m_offlineNotice = 1;
        }
        m_firstNetCheck = 0;
        // Makes the block below run in this same call, even if the network layer reported no
        // event.
        m_connectionChanged = 1;
    }
    if (NetworkManager::m_connectionEvent || m_connectionChanged) {
        // Going online needs both statuses at 0 and a wanted connection; a single 1 means offline.
        // With both at 0 but no connection wanted, m_isOnline keeps its value.
        if (NetworkManager::m_psnStatus == 0 && NetworkManager::m_connectionStatus == 0 && m_connectRequested) {
            m_isOnline = 1;
        } else if (NetworkManager::m_psnStatus == 1 || NetworkManager::m_connectionStatus == 1) {
            m_isOnline = 0;
            m_offlineNotice = 1;
        }
        NetworkManager::m_connectionEvent = 0;
        m_connectionChanged = 0;
        if (m_isOnline && m_offlinePopUpShown) {
            if (PopUpManager* popUps = PopUpManager::instance())
                popUps->killPopUp(Lang::POPUP_NOT_CONNECTED);
            m_offlinePopUpShown = 0;
        }
    }

    // Own rank after a registered score or a rank query.
    if (NetworkManager::m_tempRankIsHere == kAnswerArrived || NetworkManager::m_tempRankIsHere == kAnswerFailed) {
        bool arrived = NetworkManager::m_tempRankIsHere == kAnswerArrived;
        // Cleared at once so that the same answer is not handled again in the next frame.
        NetworkManager::m_tempRankIsHere = 0;
        if (arrived) {
            printf("m_tempRank is: %d \n", NetworkManager::m_tempRank);
            fflush(stdout);
        }
        if (!m_ownRankRequests.empty()) {
            int board = (int)m_ownRankRequests.front();
            if (arrived && isCachedBoard(board))
                m_ownRank[board] = NetworkManager::m_tempRank;
            // Must come before the expiry is renewed below, or a career or spot board would look
            // fresh and its best player would not be asked for. It also comes before
            // finishRequest, so the pending count cannot reach zero between the two requests.
            updateKingOfLevelAndSpots(board);
            if (arrived) {
                if (isCachedBoard(board))
                    m_rankExpiry[board] = NetworkManager::getDirtyTimeTick();
                if (board > kLastCareerBoard)
                    m_dailyRegistered = 1;
                // A daily board such as 350 has its upload mark in slot 101. After a failed answer
                // the mark stays, and the score is sent with a later request.
                int upload = board > kLastCareerBoard ? DAILY_BOARD : board;
                if (upload >= 0)
                    m_scoreToUpload[upload] = 0;
            }
            finishRequest(m_ownRankRequests);
        }
    }

    // The best player of a board.
    if (NetworkManager::m_kingRanksAreHere == kAnswerArrived || NetworkManager::m_kingRanksAreHere == kAnswerFailed) {
        bool arrived = NetworkManager::m_kingRanksAreHere == kAnswerArrived;
        NetworkManager::m_kingRanksAreHere = 0;
        if (!m_kingRequests.empty()) {
            int board = (int)m_kingRequests.front();
            // Name, score and freshness all belong to the board that was asked for.
            if (isCachedBoard(board)) {
                KingOfBoard& king = m_kingOfBoard[board];
                std::memset(king.name, 0, KING_NAME_SIZE);
                if (arrived) {
                    strncpy(king.name, NetworkManager::m_kingName, KING_NAME_STORED);
                    // strncpy adds no closing zero when the name has 16 characters or more.
                    king.name[KING_NAME_STORED] = 0;
                    king.score = NetworkManager::m_kingScore;
                } else {
                    strcpy(king.name, "...");
                    king.score = 0;
                }
            }
            if (arrived) {
                // For a daily request, slot 101 becomes fresh only with the last day of the chain,
                // so a broken-off chain is asked for again.
                if (board > kLastCareerBoard && m_dailyKingRequests == 0)
                    m_rankExpiry[DAILY_BOARD] = NetworkManager::getDirtyTimeTick();
                else if (board >= 0 && board <= kLastCareerBoard)
                    m_rankExpiry[board] = NetworkManager::getDirtyTimeTick();
            }
            // Starting at board 350 with four days to go, the answers for 350, 349, 348 and 347
            // each ask for the day before. The answer for 346 finds the counter at 0 and ends the
            // chain. A failed answer does not stop it.
            if (m_dailyKingRequests > 0) {
                NetworkManager::rankingDisplayRangeOfRanksCallback(board - 1);
                m_kingRequests.push_back((unsigned)(board - 1));
                // Counted before finishRequest takes one off, so the total stays above zero until
                // the chain is done.
                ++m_pendingRankingRequests;
                --m_dailyKingRequests;
            }
            finishRequest(m_kingRequests);
        }
    }

    // Own rank on the board last asked about.
    if (NetworkManager::m_mySolidRankIsHere == kAnswerArrived ||
        NetworkManager::m_mySolidRankIsHere == kAnswerFailed) {
        bool arrived = NetworkManager::m_mySolidRankIsHere == kAnswerArrived;
        NetworkManager::m_mySolidRankIsHere = 0;
        // An arrived answer names its own board. A failed one is taken to be for the oldest
        // request, or for none when the queue is empty.
        int board = arrived ? NetworkManager::m_boardId
                            : (m_ownRankRequests.empty() ? -1 : (int)m_ownRankRequests.front());
        if (arrived && isCachedBoard(board))
            m_ownRank[board] = NetworkManager::m_mySolidRank;
        // As above, the best player is asked for before the expiry is renewed.
        if (board >= 0)
            updateKingOfLevelAndSpots(board);
        if (arrived && isCachedBoard(board))
            m_rankExpiry[board] = NetworkManager::getDirtyTimeTick();
        finishRequest(m_ownRankRequests);
    }
}

}  // namespace MyPsVitaGame
