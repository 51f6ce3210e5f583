// The career challenges evaluated from synthetic run records: for every
// level's own challenges a run that completes each one and runs that miss it
// by the smallest margin, the score targets, and the framework around them.

#include <functional>
#include <string>
#include <vector>

#include "record_fixture.h"
#include "data/Challenges.h"
#include "data/LevelPlayed.h"
#include "ui/PopUpManager.h"

using MyPsVitaGame::Challenges;
using MyPsVitaGame::DataRecording;
using MyPsVitaGame::GameData;
using MyPsVitaGame::LevelPlayed;

namespace {

// Must stay outside the ids used in rows(), SPIN_IDS and addDistinctTricks(), because add() mixes
// it into the runs. If it counted as a trick, a run with n - 1 different tricks would reach n and
// stop being a miss.
const unsigned FILLER = 5;  // a rolling animation no challenge looks at

// What a run has recorded by the end of one frame.
struct RunState {
    // The values are totals since the start of the run, not changes since the last frame. A run of
    // several frames must therefore repeat the earlier list entries in each later state, or they
    // vanish when applyTo() replaces the recording's lists.
    int finished = 0;
    int comboEnded = 0;
    std::vector<unsigned> animations;
    // Grade 1 is what the perfect terms accept, and 2 is used as the nearest grade they refuse.
    std::vector<unsigned> grades;
    std::vector<unsigned> comboLengths;
    std::vector<unsigned> comboScores;
    std::vector<unsigned> grindBlocks;
    int score = 0;
    int distance = 0;
    int grinds = 0;
    int locked = 0;
    int collectables = 0, collected = 0;
    int gaps = 0, gapsCollected = 0;
    int grindBonuses = 0, grindBonusesCollected = 0;

    // The filler after each animation keeps two added ids from ever standing next to each other.
    // Ids that must be adjacent are pushed directly instead. A count of zero or less adds nothing.
    void add(unsigned animation, int times)
    {
        for (int i = 0; i < times; ++i) {
            animations.push_back(animation);
            animations.push_back(FILLER);
        }
    }
    // Overwrites the run's counters and lists in the recording, so nothing of the previous frame's
    // values stays in these fields. Challenge statuses, best combos and what the challenges
    // remember between frames are left alone, which is what lets a sequence build up over several
    // calls.
    void applyTo(DataRecording& d) const
    {
        d.m_levelFinished = finished;
        d.m_comboEnded = comboEnded;
        d.m_animations = animations;
        // Landings are rebuilt from the grades alone, so the old ones must go first or they would
        // pile up from frame to frame. The first member of each landing is a fixed 0.
        d.m_landings.clear();
        for (unsigned g : grades)
            d.m_landings.push_back({0, g});
        d.m_comboLengths = comboLengths;
        d.m_comboScores = comboScores;
        d.m_grindBlocks = grindBlocks;
        d.m_score = score;
        d.m_distance = distance;
        d.m_grindCount = grinds;
        d.m_lockedGrindCount = locked;
        d.m_collectablesTotal = collectables;
        d.m_collectablesCollected = collected;
        d.m_gapBonusesTotal = gaps;
        d.m_gapBonusesCollected = gapsCollected;
        d.m_grindBonusesTotal = grindBonuses;
        d.m_grindBonusesCollected = grindBonusesCollected;
    }
};

typedef std::vector<RunState> Frames;

// The note beside each kind gives the meaning of a, b and c in that order. A new kind needs a case
// in gateOf() if it waits for an event, and cases in both pass() and misses(), or in sequences()
// if it counts across frames.
enum Kind {
    ALL_LANDINGS,      // (same, grade)
    ANIMS,             // (count, id, cmp), at the finish
    ANIMS_CONT,        // (count, id, cmp), at a combo end
    LAST_LANDING,      // (grade, count)
    GRIND_BONUSES,
    GAP_BONUSES,
    COLLECTABLES,
    COMBO_SIZE,        // (perfect, length)
    PERFECT_COMBOS,    // (count)
    LOCK_GRIND,        // (count)
    MIN_COMBO,         // (minimum, count)
    DIST_GRINDS,       // (distance, count, cmp)
    DIST_SCORE,        // (distance, score)
    FOR_GRINDS,        // (count, cmp)
    SPINS,             // (count, cmp)
    DIFFERENT_TRICKS,  // (count)
    DIDNT_PLAY,        // (id)
    NUM_LANDINGS,      // (count)
    NO_GRIND_AREA,     // (block)
    TWO_CONSECUTIVE,   // (first, second)
    TRICK_TO_GRIND,    // (trick, grind)
    DIST_LANDINGS      // (from, to)
};

// One condition of a challenge. The three numbers mean something different for each kind, and
// unused ones are written as 0 in the table.
struct Term {
    Kind kind;
    int a, b, c;
};

enum Gate { NO_GATE, FINISH, COMBO_END };

// Tells which event must be recorded before the term is judged. The gate has two uses: the
// snapshot runs raise the matching flag, and misses() adds one more run in which everything holds
// but the flag is down.
Gate gateOf(const Term& t)
{
    switch (t.kind) {
    case ALL_LANDINGS: case ANIMS: case COLLECTABLES: case FOR_GRINDS: case SPINS: case DIFFERENT_TRICKS:
    case DIDNT_PLAY: case NUM_LANDINGS: case NO_GRIND_AREA:
        return FINISH;
    case MIN_COMBO:
        // With a count of 0 the term asks that all combos reach the minimum, which can be known
        // only at the finish. With a positive count it is complete as soon as enough combos have
        // reached it.
        return t.b == 0 ? FINISH : NO_GATE;
    case ANIMS_CONT: case GAP_BONUSES: case LOCK_GRIND: case TWO_CONSECUTIVE: case TRICK_TO_GRIND:
        return COMBO_END;
    default:
        return NO_GATE;
    }
}

// The few terms that count across frames make their own frames.
bool isSequence(const Term& t)
{
    return t.kind == LAST_LANDING || t.kind == PERFECT_COMBOS || t.kind == DIST_LANDINGS ||
           (t.kind == MIN_COMBO && t.b > 0);
}

// The animation ids that the SPINS runs are built from. FILLER is not among them, so the spins in
// a run equal the number asked for.
const unsigned SPIN_IDS[] = {24, 25, 29, 30, 35, 36, 45, 46, 47, 48, 60, 61};

// Goes round the list when n is above 12, so repeats count as further spins: for 30 the list is
// used twice and then its first six ids again.
void addSpins(RunState& r, int n)
{
    for (int i = 0; i < n; ++i)
        r.add(SPIN_IDS[i % 12], 1);
}

// Uses a run of neighbouring ids from 19 up, so 15 tricks are the ids 19 to 33. Each id is new,
// which makes the number of different tricks exactly n.
void addDistinctTricks(RunState& r, int n)
{
    for (int i = 0; i < n; ++i)
        r.add(19 + i, 1);
}

// Count-compare terms: the count that holds, and the nearest ones that fail.
int passCount(int n) { return n; }
// For an exact count of 2 this gives 1 and 3. For an exact 0 it gives just 1, since nothing can be
// played fewer than zero times. An at-least term needs a count above 0, because a count of -1
// would add nothing and still hold.
std::vector<int> missCounts(int n, int cmp)
{
    if (cmp == Challenges::AT_LEAST)
        return {n - 1};
    if (cmp == Challenges::AT_MOST)
        return {n + 1};
    return n > 0 ? std::vector<int>{n - 1, n + 1} : std::vector<int>{n + 1};
}

// Puts a snapshot term's holding state into the run.
void pass(const Term& t, RunState& r)
{
    switch (t.kind) {
    // With same set, the landing gets the wanted grade. Otherwise the grade is a forbidden one,
    // and any other will do: 1, or 2 when 1 itself is forbidden. Rows that forbid 5, 4 and 3
    // together can thus all push a 1.
    case ALL_LANDINGS: r.grades.push_back(t.a ? (unsigned)t.b : (t.b == 1 ? 2u : 1u)); break;
    case ANIMS: case ANIMS_CONT: r.add(t.b, passCount(t.a)); break;
    case GRIND_BONUSES: r.grindBonuses = r.grindBonusesCollected = 3; break;
    case GAP_BONUSES: r.gaps = r.gapsCollected = 2; break;
    case COLLECTABLES: r.collectables = r.collected = 3; break;
    case COMBO_SIZE:
        r.grades.push_back(1);
        r.comboLengths.push_back(t.b);
        break;
    case LOCK_GRIND: r.locked = t.a; break;
    // The lower combo sits exactly on the minimum, so the run also shows that the limit itself is
    // enough: for 1000 the scores are 1000 and 1005.
    case MIN_COMBO: r.comboScores = {(unsigned)t.a, (unsigned)t.a + 5}; break;
    case DIST_GRINDS:
        // The distance must be passed, not just reached, so a limit of 300 is tried at 301 here
        // and at 300 as a miss.
        r.distance = t.a + 1;
        r.grinds = t.b;
        break;
    case DIST_SCORE:
        // Here the score has to be there before the distance is reached. For 200 and 5000 the run
        // has 5000 points at 199.
        r.distance = t.a - 1;
        r.score = t.b;
        break;
    case FOR_GRINDS: r.grinds = t.a; break;
    case SPINS: addSpins(r, t.a); break;
    case DIFFERENT_TRICKS: addDistinctTricks(r, t.a); break;
    // Plays some other trick, one that no DIDNT_PLAY row names, so that the run completes with a
    // trick on record and not because the list is empty.
    case DIDNT_PLAY: r.add(64, 1); break;
    case NUM_LANDINGS: r.grades.assign(t.a, 1); break;
    // The blocks lie just either side of the 97 to 99 that the table forbids. Assigning the list,
    // not adding to it, lets several such terms share one run.
    case NO_GRIND_AREA: r.grindBlocks = {96, 100}; break;
    case TWO_CONSECUTIVE:
        // Pushed without add(), since a filler between the two would break the pair, which is just
        // what the miss does.
        r.animations.push_back(t.a);
        r.animations.push_back(t.b);
        break;
    case TRICK_TO_GRIND:
        r.animations.push_back(t.a);
        // The grind has to come with one animation in between. Without this 14 the run would be
        // the same as the miss for this kind.
        r.animations.push_back(14);
        r.animations.push_back(t.b);
        break;
    default: ADD_FAILURE() << "sequence term used as a snapshot"; break;
    }
    // The flag goes up along with the state, so one frame is enough to judge the term. Ungated
    // terms leave both flags as they are.
    Gate g = gateOf(t);
    if (g == FINISH)
        r.finished = 1;
    if (g == COMBO_END)
        r.comboEnded = 1;
}

// The ways a snapshot term's state can fall just short; each replaces pass().
std::vector<std::function<void(RunState&)>> misses(const Term& t)
{
    std::vector<std::function<void(RunState&)>> out;
    // Wraps a miss so that its gate is still raised. Without that the challenge would not be
    // judged at all, and the run would miss for the wrong reason.
    auto withGate = [t](std::function<void(RunState&)> f) {
        return [t, f](RunState& r) {
            f(r);
            Gate g = gateOf(t);
            if (g == FINISH)
                r.finished = 1;
            if (g == COMBO_END)
                r.comboEnded = 1;
        };
    };
    switch (t.kind) {
    case ALL_LANDINGS:
        // One good landing comes first, so the run shows that a single bad one is enough to spoil
        // it. When one grade is wanted throughout, the pair 1 and 2 fails whichever grade that is.
        out.push_back(withGate([t](RunState& r) {
            r.grades.push_back(1);
            r.grades.push_back(t.a ? 2u : (unsigned)t.b);
        }));
        break;
    case ANIMS: case ANIMS_CONT:
        for (int n : missCounts(t.a, t.c))
            out.push_back(withGate([t, n](RunState& r) { r.add(t.b, n); }));
        break;
    case GRIND_BONUSES:
        out.push_back(withGate([](RunState& r) {
            r.grindBonuses = 3;
            r.grindBonusesCollected = 2;
        }));
        break;
    case GAP_BONUSES:
        out.push_back(withGate([](RunState& r) {
            r.gaps = 2;
            r.gapsCollected = 1;
        }));
        break;
    case COLLECTABLES:
        out.push_back(withGate([](RunState& r) {
            r.collectables = 3;
            r.collected = 2;
        }));
        break;
    case COMBO_SIZE:
        out.push_back(withGate([t](RunState& r) {
            r.grades.push_back(1);
            r.comboLengths.push_back(t.b - 1);
        }));
        // A perfect combo can fail in two ways: one trick too short with grade 1, or long enough
        // with grade 2. Without the perfect flag the second run would complete the challenge, so
        // it is left out.
        if (t.a)
            out.push_back(withGate([t](RunState& r) {
                r.grades.push_back(2);
                r.comboLengths.push_back(t.b);
            }));
        break;
    case LOCK_GRIND: out.push_back(withGate([t](RunState& r) { r.locked = t.a - 1; })); break;
    case MIN_COMBO:
        // The second combo is one point short while the first is on the limit, so one weak combo
        // must fail the whole run.
        out.push_back(withGate([t](RunState& r) { r.comboScores = {(unsigned)t.a, (unsigned)t.a - 1}; }));
        break;
    case DIST_GRINDS:
        // The first run has the right number of grinds but stands on the distance, not past it.
        // The second is past it with one grind too many. Term c is not read, so these runs suit
        // comparisons that fail on a higher count, not at-least ones.
        out.push_back(withGate([t](RunState& r) {
            r.distance = t.a;
            r.grinds = t.b;
        }));
        out.push_back(withGate([t](RunState& r) {
            r.distance = t.a + 1;
            r.grinds = t.b + 1;
        }));
        break;
    case DIST_SCORE:
        // For 200 and 5000 the misses are 4999 points at 199 and 5000 points at 200, so each limit
        // is tried with the other one met.
        out.push_back(withGate([t](RunState& r) {
            r.distance = t.a - 1;
            r.score = t.b - 1;
        }));
        out.push_back(withGate([t](RunState& r) {
            r.distance = t.a;
            r.score = t.b;
        }));
        break;
    // One grind too many, whatever the comparison in b says, so an at-least term would still hold
    // in this run.
    case FOR_GRINDS: out.push_back(withGate([t](RunState& r) { r.grinds = t.a + 1; })); break;
    case SPINS: out.push_back(withGate([t](RunState& r) { addSpins(r, t.a - 1); })); break;
    case DIFFERENT_TRICKS:
        // For 10 tricks the run has the ids 19 to 27, then 19 three more times. That is 12 tricks
        // played but 9 different ones, so a check that counted plays would wrongly complete.
        out.push_back(withGate([t](RunState& r) {
            addDistinctTricks(r, t.a - 1);
            r.add(19, 3);  // a repeated trick counts once
        }));
        break;
    case DIDNT_PLAY: out.push_back(withGate([t](RunState& r) { r.add(t.a, 1); })); break;
    case NUM_LANDINGS: out.push_back(withGate([t](RunState& r) { r.grades.assign(t.a + 1, 1); })); break;
    case NO_GRIND_AREA: out.push_back(withGate([t](RunState& r) { r.grindBlocks = {96, (unsigned)t.a, 100}; })); break;
    case TWO_CONSECUTIVE:
        out.push_back(withGate([t](RunState& r) {
            r.animations.push_back(t.a);
            r.animations.push_back(FILLER);
            r.animations.push_back(t.b);
        }));
        break;
    case TRICK_TO_GRIND:
        out.push_back(withGate([t](RunState& r) {
            r.animations.push_back(t.a);
            r.animations.push_back(t.b);
        }));
        break;
    default: break;
    }
    // The gate itself: everything in place but the finish or the combo end.
    Gate g = gateOf(t);
    // pass() raises the flag itself, so it has to be lowered afterwards. Ungated terms have no
    // such run, and a sequence kind that falls through the switch without a gate yields an empty
    // list, which the table test reports.
    if (g != NO_GATE)
        out.push_back([t, g](RunState& r) {
            pass(t, r);
            if (g == FINISH)
                r.finished = 0;
            else
                r.comboEnded = 0;
        });
    return out;
}

// Frames of a term that counts across frames; miss picks the variant (-1 passes).
std::vector<Frames> sequences(const Term& t, bool passing)
{
    std::vector<Frames> out;
    switch (t.kind) {
    case LAST_LANDING: {
        RunState r;
        r.grades = {passing ? (unsigned)t.a : (unsigned)t.a + 1};
        out.push_back({r});
        break;
    }
    case PERFECT_COMBOS: {
        RunState r;
        // In a miss just the last combo gets grade 2, so for a count of 2 the grades are 1 and 2
        // and the count stops at one.
        for (int i = 0; i < t.a; ++i) {
            r.comboLengths.push_back(3);
            r.grades.push_back(passing || i + 1 < t.a ? 1u : 2u);
        }
        Frames frames;
        RunState step;
        // Shows the combos one at a time: each frame holds the earlier ones plus one more, as a
        // recording that grows during play would.
        for (int i = 0; i < t.a; ++i) {
            step.comboLengths.push_back(r.comboLengths[i]);
            step.grades.push_back(r.grades[i]);
            frames.push_back(step);
        }
        out.push_back(frames);
        break;
    }
    case MIN_COMBO: {
        Frames frames;
        RunState step;
        for (int i = 0; i < t.b; ++i) {
            bool last = i + 1 == t.b;
            // For 10000 twice, the passing run scores 10000 and 10000, the miss 10000 and 9999.
            // With a count of 1 the single combo is also the last, so the miss is that one alone.
            step.comboScores.push_back(passing || !last ? (unsigned)t.a : (unsigned)t.a - 1);
            frames.push_back(step);
        }
        out.push_back(frames);
        break;
    }
    case DIST_LANDINGS: {
        // A passing run needs two frames, one inside the window and one beyond its end. For 330 to
        // 380 these are at 331 and 381.
        RunState inside;
        inside.distance = t.a + 1;
        inside.animations = {20};
        RunState past;
        past.distance = t.b + 1;
        past.animations = {20, FILLER};
        if (passing) {
            out.push_back({inside, past});
        } else {
            RunState landed = inside;
            // Animation 11 is the touch of the floor. The next frame's list no longer holds it, so
            // the run is missed only if the touch is remembered from this frame.
            landed.animations = {20, 11};
            out.push_back({landed, past});
            RunState atEnd = past;
            atEnd.distance = t.b;  // never past the window
            out.push_back({inside, atEnd});
        }
        break;
    }
    default: ADD_FAILURE() << "not a sequence term"; break;
    }
    return out;
}

// A challenge of one level, with challenge as the index into its five statuses. Indices 0 and 1
// are the score and combo targets, which have their own test, so rows use 2 to 4. Unless either is
// set, all terms must hold together.
struct Row {
    unsigned level;
    unsigned challenge;
    std::vector<Term> terms;
    bool either;  // the terms are alternatives
};

// Every career level's challenges 2, 3 and 4.
const std::vector<Row>& rows()
{
    // An example of how to read a row: level 27, challenge 3 has DIST_GRINDS with 150, 3, 2. It
    // completes at distance 151 with 3 grinds and is missed at 150 with 3 or at 151 with 4. Built
    // on the first call and then shared, so it must stay const.
    static const std::vector<Row> table = {
        {1, 2, {{ALL_LANDINGS, 0, 5, 0}}, false},
        {1, 3, {{ANIMS_CONT, 1, 20, 0}}, false},
        {1, 4, {{LAST_LANDING, 1, 1, 0}}, false},
        {2, 2, {{ANIMS_CONT, 1, 6, 0}}, false},
        {2, 3, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {2, 4, {{COMBO_SIZE, 0, 5, 0}}, false},
        {3, 2, {{ANIMS_CONT, 1, 22, 0}}, false},
        {3, 3, {{PERFECT_COMBOS, 2, 0, 0}}, false},
        {3, 4, {{LOCK_GRIND, 1, 0, 0}}, false},
        {4, 2, {{COLLECTABLES, 0, 0, 0}}, false},
        {4, 3, {{GAP_BONUSES, 0, 0, 0}}, false},
        {4, 4, {{ANIMS, 3, 3, 1}}, false},
        {5, 2, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {5, 3, {{COLLECTABLES, 0, 0, 0}}, false},
        {5, 4, {{DIST_SCORE, 200, 5000, 0}}, false},
        {6, 2, {{ANIMS, 0, 66, 2}, {ANIMS, 0, 12, 2}}, false},
        {6, 3, {{MIN_COMBO, 1000, 0, 0}}, false},
        {6, 4, {{COLLECTABLES, 0, 0, 0}}, false},
        {7, 2, {{COLLECTABLES, 0, 0, 0}}, false},
        {7, 3, {{ANIMS, 0, 3, 2}}, false},
        {7, 4, {{COMBO_SIZE, 0, 10, 0}}, false},
        {8, 2, {{COLLECTABLES, 0, 0, 0}}, false},
        {8, 3, {{ALL_LANDINGS, 1, 1, 0}}, false},
        {8, 4, {{ANIMS, 0, 3, 2}}, false},
        {9, 2, {{COLLECTABLES, 0, 0, 0}}, false},
        {9, 3, {{ANIMS, 1, 3, 1}}, false},
        {9, 4, {{LOCK_GRIND, 5, 0, 0}}, false},
        {10, 2, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {10, 3, {{COLLECTABLES, 0, 0, 0}}, false},
        {10, 4, {{GAP_BONUSES, 0, 0, 0}}, false},
        {11, 2, {{MIN_COMBO, 200, 0, 0}}, false},
        {11, 3, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {11, 4, {{ANIMS_CONT, 1, 31, 0}}, false},
        {12, 2, {{ALL_LANDINGS, 0, 5, 0}, {ALL_LANDINGS, 0, 4, 0}}, false},
        {12, 3, {{COLLECTABLES, 0, 0, 0}}, false},
        {12, 4, {{ANIMS_CONT, 1, 7, 0}}, false},
        {13, 2, {{COLLECTABLES, 0, 0, 0}}, false},
        {13, 3, {{ANIMS_CONT, 1, 34, 0}}, false},
        {13, 4, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {14, 2, {{DIST_GRINDS, 300, 0, 2}}, false},
        {14, 3, {{ANIMS_CONT, 1, 61, 0}}, false},
        {14, 4, {{MIN_COMBO, 10000, 2, 0}}, false},
        {15, 2, {{ANIMS, 0, 3, 2}}, false},
        {15, 3, {{COMBO_SIZE, 1, 18, 0}}, false},
        {15, 4, {{ANIMS_CONT, 1, 41, 0}}, false},
        {16, 2, {{LOCK_GRIND, 10, 0, 0}}, false},
        {16, 3, {{ANIMS_CONT, 1, 29, 0}}, false},
        {16, 4, {{COMBO_SIZE, 0, 40, 0}}, false},
        {17, 2, {{SPINS, 10, 0, 0}}, false},
        {17, 3, {{COLLECTABLES, 0, 0, 0}}, false},
        {17, 4, {{DIDNT_PLAY, 22, 0, 0}, {DIDNT_PLAY, 23, 0, 0}}, false},
        {18, 2, {{ANIMS_CONT, 1, 54, 0}}, false},
        {18, 3, {{MIN_COMBO, 15000, 3, 0}}, false},
        {18, 4, {{DIDNT_PLAY, 3, 0, 0}}, false},
        {19, 2, {{DIDNT_PLAY, 12, 0, 0}, {DIDNT_PLAY, 66, 0, 0}, {DIDNT_PLAY, 11, 0, 0}, {DIDNT_PLAY, 65, 0, 0}}, false},
        {19, 3, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {19, 4, {{TRICK_TO_GRIND, 30, 6, 0}}, false},
        {20, 2, {{COLLECTABLES, 0, 0, 0}}, false},
        {20, 3, {{ANIMS_CONT, 1, 8, 0}}, false},
        {20, 4, {{NUM_LANDINGS, 1, 0, 0}}, false},
        {21, 2, {{GAP_BONUSES, 0, 0, 0}}, false},
        {21, 3, {{ANIMS_CONT, 1, 51, 0}, {ANIMS_CONT, 1, 9, 0}}, false},
        {21, 4, {{COMBO_SIZE, 0, 20, 0}}, false},
        {22, 2, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {22, 3, {{COLLECTABLES, 0, 0, 0}}, false},
        {22, 4, {{TRICK_TO_GRIND, 37, 9, 0}}, false},
        {23, 2, {{DIST_SCORE, 400, 10000, 0}, {FOR_GRINDS, 0, 2, 0}}, false},
        {23, 3, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {23, 4, {{TWO_CONSECUTIVE, 61, 60, 0}, {TWO_CONSECUTIVE, 60, 61, 0}}, true},
        {24, 2, {{LOCK_GRIND, 5, 0, 0}}, false},
        {24, 3, {{TWO_CONSECUTIVE, 51, 40, 0}}, false},
        {24, 4, {{MIN_COMBO, 30000, 2, 0}}, false},
        {25, 2, {{FOR_GRINDS, 0, 2, 0}}, false},
        {25, 3, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {25, 4, {{MIN_COMBO, 500000, 1, 0}}, false},
        {26, 2, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {26, 3, {{DIST_GRINDS, 160, 0, 2}}, false},
        {26, 4, {{ANIMS_CONT, 2, 45, 0}}, false},
        {27, 2, {{COLLECTABLES, 0, 0, 0}}, false},
        {27, 3, {{DIST_GRINDS, 150, 3, 2}}, false},
        {27, 4, {{TRICK_TO_GRIND, 42, 55, 0}}, false},
        {28, 2, {{COLLECTABLES, 0, 0, 0}}, false},
        {28, 3, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {28, 4, {{TWO_CONSECUTIVE, 31, 60, 0}, {TWO_CONSECUTIVE, 31, 61, 0}}, true},
        {29, 2, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {29, 3, {{DIST_LANDINGS, 330, 380, 0}}, false},
        {29, 4, {{TRICK_TO_GRIND, 28, 52, 0}}, false},
        {30, 2, {{GAP_BONUSES, 0, 0, 0}}, false},
        {30, 3, {{DIDNT_PLAY, 3, 0, 0}}, false},
        {30, 4, {{ANIMS_CONT, 2, 57, 0}}, false},
        {31, 2, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {31, 3, {{TWO_CONSECUTIVE, 6, 44, 0}}, false},
        {31, 4, {{MIN_COMBO, 500, 0, 0}}, false},
        {32, 2, {{COLLECTABLES, 0, 0, 0}}, false},
        {32, 3, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {32, 4, {{ANIMS_CONT, 2, 43, 0}}, false},
        {33, 2, {{GAP_BONUSES, 0, 0, 0}}, false},
        {33, 3, {{COLLECTABLES, 0, 0, 0}}, false},
        {33, 4, {{TRICK_TO_GRIND, 61, 51, 0}, {TRICK_TO_GRIND, 60, 51, 0}}, true},
        {34, 2, {{COLLECTABLES, 0, 0, 0}}, false},
        {34, 3, {{ANIMS_CONT, 2, 42, 0}}, false},
        {34, 4, {{ANIMS, 1, 3, 1}}, false},
        {35, 2, {{TWO_CONSECUTIVE, 7, 31, 0}}, false},
        {35, 3, {{COLLECTABLES, 0, 0, 0}}, false},
        {35, 4, {{DIDNT_PLAY, 22, 0, 0}, {DIDNT_PLAY, 23, 0, 0}}, false},
        {36, 2, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {36, 3, {{ANIMS_CONT, 2, 47, 0}}, false},
        {36, 4, {{DIST_LANDINGS, 320, 600, 0}}, false},
        {37, 2, {{NUM_LANDINGS, 1, 0, 0}}, false},
        {37, 3, {{COLLECTABLES, 0, 0, 0}}, false},
        {37, 4, {{NO_GRIND_AREA, 97, 0, 0}, {NO_GRIND_AREA, 98, 0, 0}, {NO_GRIND_AREA, 99, 0, 0}}, false},
        {38, 2, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {38, 3, {{TRICK_TO_GRIND, 48, 7, 0}}, false},
        {38, 4, {{MIN_COMBO, 15000, 0, 0}}, false},
        {39, 2, {{DIST_GRINDS, 300, 0, 2}}, false},
        {39, 3, {{COLLECTABLES, 0, 0, 0}}, false},
        {39, 4, {{ANIMS_CONT, 1, 50, 0}}, false},
        {40, 2, {{COLLECTABLES, 0, 0, 0}}, false},
        {40, 3, {{TRICK_TO_GRIND, 46, 6, 0}}, false},
        {40, 4, {{ALL_LANDINGS, 0, 5, 0}, {ALL_LANDINGS, 0, 4, 0}, {ALL_LANDINGS, 0, 3, 0}}, false},
        {41, 2, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {41, 3, {{GAP_BONUSES, 0, 0, 0}}, false},
        {41, 4, {{COLLECTABLES, 0, 0, 0}}, false},
        {42, 2, {{NUM_LANDINGS, 2, 0, 0}}, false},
        {42, 3, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {42, 4, {{ANIMS_CONT, 1, 49, 0}}, false},
        {43, 2, {{GAP_BONUSES, 0, 0, 0}}, false},
        {43, 3, {{COLLECTABLES, 0, 0, 0}}, false},
        {43, 4, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {44, 2, {{NUM_LANDINGS, 1, 0, 0}}, false},
        {44, 3, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {44, 4, {{LOCK_GRIND, 10, 0, 0}}, false},
        {45, 2, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {45, 3, {{SPINS, 30, 0, 0}}, false},
        {45, 4, {{GAP_BONUSES, 0, 0, 0}}, false},
        {46, 2, {{TWO_CONSECUTIVE, 57, 42, 0}}, false},
        {46, 3, {{COLLECTABLES, 0, 0, 0}}, false},
        {46, 4, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {47, 2, {{TWO_CONSECUTIVE, 29, 61, 0}}, false},
        {47, 3, {{DIFFERENT_TRICKS, 10, 0, 0}}, false},
        {47, 4, {{GAP_BONUSES, 0, 0, 0}}, false},
        {48, 2, {{TRICK_TO_GRIND, 28, 54, 0}}, false},
        {48, 3, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {48, 4, {{SPINS, 50, 0, 0}}, false},
        {49, 2, {{TWO_CONSECUTIVE, 48, 61, 0}}, false},
        {49, 3, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {49, 4, {{NUM_LANDINGS, 1, 0, 0}}, false},
        {50, 2, {{TRICK_TO_GRIND, 43, 55, 0}}, false},
        {50, 3, {{GRIND_BONUSES, 0, 0, 0}}, false},
        {50, 4, {{DIFFERENT_TRICKS, 15, 0, 0}}, false},
    };
    return table;
}

// The runs that complete a row, and the runs that miss it.
std::vector<Frames> passingRuns(const Row& row)
{
    std::vector<Frames> out;
    if (row.terms.size() == 1 && isSequence(row.terms[0]))
        return sequences(row.terms[0], true);
    // Each alternative is enough alone, so each gets a run of its own. Putting them together would
    // not show which of them completed the challenge.
    if (row.either) {
        for (const Term& t : row.terms) {
            RunState r;
            pass(t, r);
            out.push_back({r});
        }
        return out;
    }
    // All terms write into the same state. Lists mostly grow, but single numbers are overwritten,
    // so two terms of a row must not need different values of the same number.
    RunState r;
    for (const Term& t : row.terms)
        pass(t, r);
    out.push_back({r});
    return out;
}

std::vector<Frames> missingRuns(const Row& row)
{
    if (row.terms.size() == 1 && isSequence(row.terms[0]))
        return sequences(row.terms[0], false);
    std::vector<Frames> out;
    if (row.either) {
        // Only the first alternative's misses are used, so they must not satisfy another one by
        // accident. With 61 then 60, or 60 then 61, the run 61, 5, 60 fails both.
        for (auto& miss : misses(row.terms[0])) {
            RunState r;
            miss(r);
            out.push_back({r});
        }
        return out;
    }
    // Spoils one term at a time while the others hold, so each term is shown to matter. Level 23,
    // challenge 2 gives four runs: two from its distance and score term, one with a grind, and one
    // without the finish.
    for (size_t i = 0; i < row.terms.size(); ++i)
        for (auto& miss : misses(row.terms[i])) {
            RunState r;
            for (size_t j = 0; j < row.terms.size(); ++j)
                if (j != i)
                    pass(row.terms[j], r);
            // Has to come after the other terms, because they may raise the finish flag that the
            // gate miss must lower.
            miss(r);
            out.push_back({r});
        }
    return out;
}

// Indexed by level number, with an unused 0 in front. Each line holds ten levels.
const int TARGET_SCORES[51] = {0,
    20000, 40000, 50000, 60000, 70000, 40000, 70000, 100000, 170000, 130000,
    90000, 100000, 120000, 140000, 160000, 700000, 140000, 150000, 200000, 550000,
    180000, 150000, 180000, 200000, 220000, 480000, 280000, 350000, 200000, 330000,
    230000, 250000, 260000, 280000, 300000, 750000, 700000, 420000, 400000, 350000,
    310000, 330000, 250000, 350000, 500000, 700000, 650000, 1000000, 1500000, 2000000};
// The single-combo targets, laid out like the scores above and compared with the level's stored
// best combo.
const int TARGET_COMBOS[51] = {0,
    6000, 14000, 10000, 30000, 35000, 15000, 40000, 35000, 70000, 130000,
    45000, 50000, 45000, 55000, 80000, 500000, 80000, 100000, 150000, 600000,
    100000, 80000, 90000, 150000, 140000, 450000, 200000, 350000, 75000, 200000,
    50000, 180000, 70000, 120000, 80000, 700000, 500000, 200000, 350000, 150000,
    250000, 400000, 100000, 600000, 500000, 500000, 600000, 800000, 2000000, 2500000};

class ChallengesTest : public RecordTest {
protected:
    void SetUp() override
    {
        RecordTest::SetUp();
        // A fatal check here keeps the test body from running, which matters because ch()
        // dereferences the instance without looking.
        ASSERT_EQ(1, Challenges::initialize());
        ASSERT_EQ(1, LevelPlayed::onActivate());
    }
    Challenges& ch() { return *Challenges::instance(); }

    // A new run of the level with every challenge completed but the open ones.
    void startRun(unsigned level, std::vector<unsigned> open)
    {
        rec().onReset();
        ch().onReset();
        // Clears the statuses of all levels, so nothing completed by an earlier row is carried
        // over when one test plays many runs.
        for (int l = 0; l < DataRecording::LEVELS; ++l)
            for (int c = 0; c < DataRecording::CHALLENGES; ++c)
                rec().m_challengeStatus[l][c] = 0;
        // Closes all five and then reopens the ones asked for, so no other challenge of the level
        // can complete and disturb the result.
        for (unsigned c = 0; c < 5; ++c)
            rec().m_challengeStatus[level][c] = 1;
        for (unsigned c : open)
            rec().m_challengeStatus[level][c] = 0;
        // A stored best combo could complete challenge 1 in the first frame. Tests that want one
        // must set it after this call.
        rec().m_bestCombo[level] = 0;
        LevelPlayed::instance()->setCurrentLevel(level);
        ch().m_currentLevel = level;
    }
    // Runs the frames through the per-frame check; the challenge's state after.
    int play(const Row& row, const Frames& frames)
    {
        startRun(row.level, {row.challenge});
        for (const RunState& r : frames) {
            r.applyTo(rec());
            ch().onUpdate();
        }
        return rec().getChallengeStatus(row.level, row.challenge);
    }
};

std::string name(const Row& r)
{
    return "level " + std::to_string(r.level) + " challenge " + std::to_string(r.challenge);
}

}  // namespace

TEST_F(ChallengesTest, EveryLevelChallengeCompletesAndIsMissedByTheSmallestMargin)
{
    // Fifty levels with three challenges each, so a row lost from the table is noticed.
    ASSERT_EQ(150u, rows().size());
    for (const Row& row : rows()) {
        for (const Frames& run : passingRuns(row))
            EXPECT_EQ(1, play(row, run)) << name(row) << " should complete";
        std::vector<Frames> missing = missingRuns(row);
        // Without this check, a kind that has no misses would skip the loop below and look tested.
        EXPECT_FALSE(missing.empty()) << name(row);
        for (size_t i = 0; i < missing.size(); ++i)
            EXPECT_EQ(0, play(row, missing[i])) << name(row) << " should be missed by run " << i;
    }
}

TEST_F(ChallengesTest, ScoreTargetsOfEveryLevel)
{
    for (unsigned level = 1; level <= 50; ++level) {
        struct Case {
            unsigned challenge;
            int score;
            int bestCombo;
            int completed;
        } cases[] = {
            {0, TARGET_SCORES[level], 0, 1},
            {0, TARGET_SCORES[level] - 1, 0, 0},
            {1, 0, TARGET_COMBOS[level], 1},
            {1, 0, TARGET_COMBOS[level] - 1, 0},
        };
        for (const Case& c : cases) {
            startRun(level, {c.challenge});
            rec().m_score = c.score;
            rec().m_bestCombo[level] = c.bestCombo;
            ch().onUpdate();
            EXPECT_EQ(c.completed, rec().getChallengeStatus(level, c.challenge))
                << "level " << level << " challenge " << c.challenge << " score " << c.score << " combo "
                << c.bestCombo;
        }
    }
}

TEST_F(ChallengesTest, OwnChallengeFirstThenTheScoreInTheNextFrame)
{
    // Level 1's challenge 3 wants animation 20 at a combo end, and its score target is 20000, so
    // both conditions hold from the first frame. The score still has to wait for a frame in which
    // no own challenge completes, and the third frame shows that neither is reported again.
    startRun(1, {0, 3});
    rec().m_score = 20000;
    rec().m_comboEnded = 1;
    rec().m_animations = {20};
    ch().onUpdate();
    EXPECT_EQ(std::vector<unsigned>({3}), ch().m_completedThisFrame);
    ch().onUpdate();
    EXPECT_EQ(std::vector<unsigned>({0}), ch().m_completedThisFrame);
    ch().onUpdate();
    EXPECT_TRUE(ch().m_completedThisFrame.empty());
}

TEST_F(ChallengesTest, SeveralInOneFrameCompleteInOrder)
{
    startRun(2, {2, 3, 4});
    rec().m_comboEnded = 1;
    rec().m_animations = {6};
    rec().m_grindBonusesTotal = rec().m_grindBonusesCollected = 1;
    // Grade 3 is not perfect, but level 2's combo challenge asks only for a length of 5, so the
    // landing still counts.
    rec().m_landings = {{0, 3}};
    rec().m_comboLengths = {5};
    ch().onUpdate();
    EXPECT_EQ(std::vector<unsigned>({2, 3, 4}), ch().m_completedThisFrame);
}

TEST_F(ChallengesTest, CompletedChallengesAreNotEvaluated)
{
    // Level 29's floor watch stops once its challenge is done.
    startRun(29, {});
    // Distance 350 lies inside the window of 330 to 380, and animation 11 is a touch of the floor.
    // The same frame is played again with the challenge open, which proves that the first result
    // came from the closed status.
    rec().m_distance = 350;
    rec().m_animations = {11};
    ch().onUpdate();
    EXPECT_EQ(0, rec().m_touchedFloor);
    startRun(29, {3});
    rec().m_distance = 350;
    rec().m_animations = {11};
    ch().onUpdate();
    EXPECT_EQ(1, rec().m_touchedFloor);

    // Level 14's combo counter does not move for a completed challenge.
    startRun(14, {});
    for (unsigned n = 1; n <= 2; ++n) {
        // Both scores are above the level's minimum of 10000, so an open challenge would have
        // counted them.
        rec().m_comboScores.push_back(20000);
        ch().onUpdate();
    }
    EXPECT_EQ(0u, ch().m_minComboScoreCount);
}

TEST_F(ChallengesTest, PerfectCombosCountAcrossABadOne)
{
    startRun(3, {3});
    const struct {
        unsigned length;
        unsigned grade;
    } combos[] = {{2, 1}, {4, 5}, {3, 1}};
    // Level 3 wants two perfect combos. The middle one has grade 5 and adds nothing, but it does
    // not set the count back, so the third combo completes the challenge.
    for (const auto& c : combos) {
        rec().m_comboLengths.push_back(c.length);
        rec().m_landings.push_back({0, c.grade});
        ch().onUpdate();
    }
    EXPECT_EQ(1, rec().getChallengeStatus(3, 3));
}

TEST_F(ChallengesTest, StoredBestComboCompletesInTheFirstFrame)
{
    startRun(7, {1});
    rec().m_bestCombo[7] = 40000;
    ch().onUpdate();
    EXPECT_EQ(1, rec().getChallengeStatus(7, 1));
}

TEST_F(ChallengesTest, AmateurChallengesUnlockTheProLevel)
{
    // Level 12 has four challenges done and the last one open, so the frame below makes it five.
    // The level unlocked is the one five places higher, 17.
    startRun(12, {4});
    rec().m_levelUnlocked[17] = 0;
    rec().m_comboEnded = 1;
    rec().m_animations = {7};
    ch().onUpdate();
    EXPECT_EQ(1, rec().m_levelUnlocked[17]);
    EXPECT_EQ(5, rec().m_challengesCompleted[12]);

    // A pro level's challenges are counted too, and unlock nothing.
    startRun(17, {3});
    rec().m_levelFinished = 1;
    rec().m_collectablesTotal = rec().m_collectablesCollected = 1;
    ch().onUpdate();
    // The four statuses that startRun() set directly are part of this count.
    EXPECT_EQ(5, rec().m_challengesCompleted[17]);
    EXPECT_EQ(0, rec().m_levelUnlocked[22]);
}

TEST_F(ChallengesTest, AllChallengesCompleteNeedsEveryOne)
{
    for (int l = 1; l < DataRecording::LEVELS; ++l)
        for (int c = 0; c < DataRecording::CHALLENGES; ++c)
            rec().m_challengeStatus[l][c] = 1;
    // One open challenge among all the levels is enough to hold the flag back.
    rec().m_challengeStatus[33][2] = 0;
    ch().checkAllChallengesComplete();
    EXPECT_EQ(0, rec().m_allChallengesComplete);
    rec().m_challengeStatus[33][2] = 1;
    ch().checkAllChallengesComplete();
    EXPECT_EQ(1, rec().m_allChallengesComplete);
    // Once set, the flag stays set, even if a status is open again later.
    rec().m_challengeStatus[33][2] = 0;
    ch().checkAllChallengesComplete();
    EXPECT_EQ(1, rec().m_allChallengesComplete);
}

TEST_F(ChallengesTest, NoChallengesOutsideTheCareer)
{
    for (unsigned level : {0u, 51u, 1000u}) {
        // Sets the level without startRun(), which would use these numbers as array indices.
        LevelPlayed::instance()->setCurrentLevel(level);
        // Above the highest score target, 2000000, so a target taken from any level by mistake
        // would complete a challenge.
        rec().m_score = 5000000;
        ch().onUpdate();
        EXPECT_TRUE(ch().m_completedThisFrame.empty()) << level;
    }
    EXPECT_EQ(0, rec().getChallengeStatus(0, 0));
}

TEST_F(ChallengesTest, FirstChallengePopUpsOncePerProgramRun)
{
    ASSERT_TRUE(MyPsVitaGame::PopUpManager::initialize());
    // Level 1 stands for the amateur levels and level 6 for the pro ones. Each has its own seen
    // flag and pop-up, so one call queues two.
    rec().m_challengeStatus[1][0] = 1;
    rec().m_challengeStatus[6][0] = 1;
    ch().checkFirstChallengeUnlocked();
    EXPECT_EQ(1, rec().m_firstAmateurChallengeSeen);
    EXPECT_EQ(1, rec().m_firstProChallengeSeen);
    EXPECT_EQ(1, rec().m_popUpShown[2]);
    EXPECT_EQ(1, rec().m_popUpShown[3]);
    EXPECT_EQ(2, MyPsVitaGame::PopUpManager::instance()->getQueueSize());

    // A reset of the saved data clears the shown flags, not the seen ones.
    rec().m_popUpShown[2] = 0;
    ch().checkFirstChallengeUnlocked();
    EXPECT_EQ(0, rec().m_popUpShown[2]);
    EXPECT_EQ(2, MyPsVitaGame::PopUpManager::instance()->getQueueSize());
}
