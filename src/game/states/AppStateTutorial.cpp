// The tutorial state: lesson pages, attempts, goals, hints and the reports.
#include "AppStateTutorial.h"

#include "PlayWorld.h"
#include "app/AppStateManager.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "data/LevelInfo.h"
#include "data/LevelPlayed.h"
#include "hud/GUI.h"
#include "hud/TutorialGUI.h"
#include "menus/MenuManager.h"
#include "sound/SoundManager.h"
#include "ui/PopUpManager.h"
#include "ui/TextElement.h"
#include "world/HintTriggers.h"
#include "zx/bitmap_font.h"
#include "zx/input_manager.h"
#include "zx/savedata.h"

namespace MyPsVitaGame {

// The one instance, which instance() hands out. Its constructor only zeroes the counters; loading
// waits for onActivate, so nothing here depends on other statics being ready.
AppStateTutorial AppStateTutorial::s_Instance;

// Both tables are indexed by lesson and must change together: a lesson's first page is the
// previous first page plus the previous page count. Lesson 3 starts at 6 + 4 = 10, and lesson 7
// starts at 20 + 3 = 23 and ends on page 26.
const unsigned AppStateTutorial::instructionPagesPerLevel[LESSON_COUNT] = {2, 4, 4, 4, 3, 3, 3, 4};
const unsigned AppStateTutorial::firstPageIndexPerLevel[LESSON_COUNT] = {0, 2, 6, 10, 14, 17, 20, 23};

namespace {

// Skater states the tutorial reads.
enum : unsigned {
    STATE_CHARGING = 4,
    STATE_FALLING = 6,
    STATE_GRINDING = 7,
    STATE_BAIL = 11,
    STATE_SLAM_FALL = 12,
    STATE_SLAM_LAND = 13
};

const unsigned PUSH_ANIMATION = 3;
// Level entity types 7 to 18 are the tutorial's triggers. TRIGGER_WIDTHS is indexed by type minus
// 7, so type 9 is 800 wide and type 18 is 420. Widening the range means adding widths as well.
const unsigned TRIGGER_FIRST = 7, TRIGGER_LAST = 18;
const int TRIGGER_HEIGHT = 100;
const int TRIGGER_WIDTHS[TRIGGER_LAST - TRIGGER_FIRST + 1] = {320, 160, 800, 320, 160, 320,
                                                             320, 320, 160, 160, 160, 420};
// The only lesson that may keep the second hint on screen; onUpdate hides it in the others.
const unsigned SPIN_LESSON = 7;

// Tricks whose landings do not count for the tricks lesson.
bool isPlainTrick(unsigned trick) { return trick == 1 || trick == 4 || trick == 5 || trick == 35; }

bool isSpinAnimation(unsigned animation)
{
    static const unsigned SPINS[] = {24, 25, 29, 30, 35, 36, 45, 46, 47, 48, 60, 61};
    for (unsigned spin : SPINS) {
        if (spin == animation)
            return true;
    }
    return false;
}

// Hint texts.
const int TEXT_HOLD = 84, TEXT_LET_GO = 85, TEXT_LAUNCH = 86, TEXT_TRICK = 87;

// What a touched trigger shows. A look with row -1 leaves the hint's cell
// and visibility alone and only gives it its text.
struct HintLook {
    // A row of 0 or more picks the hint's cell and makes the hint visible.
    int row, column;
    int text0, text1;  // -1: none
};
// Row -2 differs from the text-only -1: updateButtonHint skips such a hint altogether, so its cell
// and visibility stay as they were.
const HintLook NO_LOOK = {-2, 0, -1, -1};

enum Condition { ALWAYS, FALLING, CHARGING, GRINDING, R_HELD };
// What to hide when a rule matches the trigger and lesson but its condition fails. MISS_NOTHING
// leaves the hints' visibility from an earlier touch in place.
enum Miss { MISS_NOTHING, MISS_HIDE_HINT1, MISS_HIDE_HINT2 };

struct HintRule {
    unsigned type;
    unsigned firstLesson, lastLesson;
    Condition when;
    HintLook hint1, hint2;
    Miss miss;
};

// The first row whose type and lesson range fit is the one used, so rows of one type need ranges
// that do not overlap: type 8 has one row for lesson 1 and another for lessons 2 to 7. Types 15 to
// 17 have no row, and touching one only clears the hint texts. Lesson 0 never reaches this table.
const HintRule HINT_RULES[] = {
    {7, 1, 7, FALLING, {0, 2, TEXT_HOLD, -1}, NO_LOOK, MISS_HIDE_HINT1},
    {8, 1, 1, CHARGING, {7, 1, TEXT_LET_GO, -1}, NO_LOOK, MISS_HIDE_HINT1},
    {8, 2, 7, ALWAYS, {7, 2, TEXT_LAUNCH, TEXT_TRICK}, {6, 0, TEXT_HOLD, -1}, MISS_NOTHING},
    {9, 1, 7, FALLING, {6, 1, -1, -1}, NO_LOOK, MISS_HIDE_HINT1},
    {10, 1, 7, FALLING, {0, 2, TEXT_HOLD, -1}, NO_LOOK, MISS_NOTHING},
    {11, 1, 7, GRINDING, {7, 1, TEXT_LET_GO, -1}, NO_LOOK, MISS_HIDE_HINT1},
    {12, 1, 7, ALWAYS, {1, 0, TEXT_HOLD, -1}, NO_LOOK, MISS_NOTHING},
    {13, 1, 7, ALWAYS, {0, 2, TEXT_HOLD, -1}, NO_LOOK, MISS_NOTHING},
    {14, 1, 7, ALWAYS, {0, 1, TEXT_HOLD, -1}, NO_LOOK, MISS_NOTHING},
    {18, 1, 7, R_HELD, {-1, 0, TEXT_LET_GO, -1}, {6, 0, TEXT_LET_GO, -1}, MISS_HIDE_HINT2},
};

// Judges the skater by the state of the current frame. R_HELD reads the pad instead, and fails
// when there is no input manager.
bool conditionHolds(Condition when, unsigned skaterState)
{
    Zx::InputManager* input = Zx::InputManager::instance();
    switch (when) {
    case ALWAYS: return true;
    case FALLING: return skaterState == STATE_FALLING;
    case CHARGING: return skaterState == STATE_CHARGING;
    case GRINDING: return skaterState == STATE_GRINDING;
    case R_HELD: return input && input->isButtonDown(Zx::InputManager::BUTTON_R);
    }
    return false;
}

DataRecording* record() { return DataRecording::instance(); }
TutorialGUI* overlay() { return TutorialGUI::instance(); }

}  // namespace

AppStateTutorial::AppStateTutorial()
    : m_pushCount(0), m_attempts(0), m_grindGoalCount(0), m_landingCount(0), m_trickCount(0), m_spinCount(0),
      m_lastListSize(0), m_animationScanIndex(0), m_longComboCount(0), m_lastFrameState(0), m_endReported(0),
      m_goalMet(0), m_sloppyLanding(0), m_stateBeforeCrash(0), m_pagesLeft(0), m_page(0), m_lastReport(REPORT_NONE)
{
}

int AppStateTutorial::stateValue() const { return AppStateManager::STATE_TUTORIAL; }

// Keeps table lookups in range: level 9 gives lesson 7, and a missing LevelPlayed gives lesson 0.
// checkTutorialGoals and updateButtonHint read the unclamped level instead.
unsigned AppStateTutorial::lesson()
{
    const unsigned current = LevelPlayed::instance() ? LevelPlayed::instance()->getCurrentLevel() : 0;
    return current < LESSON_COUNT ? current : LESSON_COUNT - 1;
}

// Clears what belongs to one attempt. m_attempts is left alone on purpose of its use: it has to
// survive a reset so that the reports can count tries at the same lesson. m_lastListSize and
// m_animationScanIndex go back to zero together with the counts, because they are positions in the
// run record's lists, which are reset too.
void AppStateTutorial::clearLessonCounters()
{
    m_pushCount = 0;
    m_grindGoalCount = 0;
    m_landingCount = 0;
    m_trickCount = 0;
    m_spinCount = 0;
    m_lastListSize = 0;
    m_animationScanIndex = 0;
    m_longComboCount = 0;
    m_goalMet = 0;
    m_sloppyLanding = 0;
    m_endReported = 0;
    m_lastReport = REPORT_NONE;
}

// Prepares the reading phase: the skater is loaded but not started, so onUpdate checks no goals
// until startAttempt. The hints and the skater are members, listed here by address; they are never
// added to m_ownedEntities, whose entries get deleted.
void AppStateTutorial::onActivate()
{
    if (Lang::instance())
        Lang::instance()->updateStrings();
    m_stateId = stateValue();
    for (Hint* hint : {&m_hint1, &m_hint2}) {
        hint->setRenderScale(0.5f, 0.5f);
        hint->onLoad();
        GameEntity::m_entityList.push_back(hint);
    }
    m_player.onLoad();
    m_player.setGameStarted(0);
    GameEntity::m_entityList.push_back(&m_player);
    clearLessonCounters();
    // Entering the state starts a new count of tries, unlike onReset, which keeps it.
    m_attempts = 0;
    m_stateBeforeCrash = 0;
    LevelPlayed* level = LevelPlayed::instance();
    if (level) {
        level->setupBlockStream(0);
        level->setCurrentLevel(level->getCurrentLevel());
        level->setLevelTheme(0);
    }
    m_background.onLoad(0);
    const unsigned a = lesson();
    // Holds the full count for a moment and is lowered by one below. Lesson 1 ends up with page 2
    // and three pages left, so three presses of next reach page 5 and the fourth starts the
    // attempt.
    m_pagesLeft = (int)instructionPagesPerLevel[a];
    m_page = (int)firstPageIndexPerLevel[a];
    if (TutorialGUI::initialize() && overlay())
        overlay()->setInstructionText((unsigned)m_page);
    if (GUI::instance())
        GUI::instance()->onReset();
    --m_pagesLeft;  // the first page is showing
    if (SoundManager::instance())
        SoundManager::instance()->onActivate();
}

// Resets first, which also stops the voices and empties the run record, then drops the hint texts,
// and only then lets the base class leave the state.
void AppStateTutorial::onDeactivate()
{
    onReset();
    m_hint1.m_textHolder.onCleanUp();
    m_hint2.m_textHolder.onCleanUp();
    AppStateGame::onDeactivate();
}

void AppStateTutorial::renderInterface()
{
    if (overlay())
        overlay()->onRender();
}

// Returns to the first page of the same lesson with the skater not started. It serves the reset
// button as well as leaving the state. A run abandoned this way is not added to m_attempts, since
// only reportAttemptEnd raises it.
void AppStateTutorial::onReset()
{
    clearLessonCounters();
    const unsigned a = lesson();
    m_page = (int)firstPageIndexPerLevel[a];
    // One less than the page count, as in onActivate, because the first page is set below.
    m_pagesLeft = (int)instructionPagesPerLevel[a] - 1;
    m_player.resetPlayer();
    m_player.setGameStarted(0);
    m_hint1.resetHint();
    m_hint2.resetHint();
    if (record())
        record()->onReset();
    m_background.onReset();
    if (SoundManager::instance())
        SoundManager::instance()->stopAllVoices();
    if (LevelPlayed::instance())
        LevelPlayed::instance()->setupBlockStream(0);
    if (overlay()) {
        overlay()->onReset();
        overlay()->setInstructionText((unsigned)m_page);
    }
    if (GUI::instance())
        GUI::instance()->onReset();
    if (PopUpManager::instance())
        PopUpManager::instance()->onReset();
}

// Runs one frame in a fixed order. The record is updated before the goals are read from it,
// entities move before the hints are placed, and collisions are handed out before the hint rules
// read the touched trigger. The attempt's end is reported last of these, when the goal flag and
// the crash state are up to date.
void AppStateTutorial::onUpdate()
{
    if (record())
        record()->onUpdate();
    // Stops once the goal is met, so a met goal cannot be lost or counted again later in the same
    // attempt.
    if (m_player.getGameStarted() && !m_goalMet)
        checkTutorialGoals();
    // A press here may start or reset the attempt in the middle of the frame, which is why the
    // later steps ask getGameStarted again instead of keeping the value.
    onInput();
    if (LevelPlayed::instance())
        LevelPlayed::instance()->onUpdate();
    m_background.onUpdate(m_player.getPlayerSpeedX(), m_player.getPlayerSpeedY());
    PlayWorld::updateEntities();
    // Comes after the entity updates so that the hints sit beside the skater's position of this
    // frame, not the last one.
    placeHints();
    PlayWorld::dispatchCollisions();
    PlayWorld::copyStance(m_player);
    if (m_player.getGameStarted())
        updateButtonHint();
    // Has to follow updateButtonHint, which may just have shown this hint: trigger 8 in lesson 3
    // sets both hints, and the second is hidden again here.
    if (lesson() != SPIN_LESSON)
        m_hint2.m_isShown = 0;
    // Also placed after the rules, so the end of a combo wins over a trigger touched in the same
    // frame.
    if (record() && record()->m_comboEnded) {
        m_hint1.m_isShown = 0;
        m_hint2.m_isShown = 0;
    }
    const unsigned state = (unsigned)m_player.getCurrentState();
    // Keeps the last state that is not part of a crash. A skater who goes from grinding, 7,
    // through 11, 12 and 13 leaves 7 here, which tells the overlay what was being done when it
    // went wrong.
    if (state != STATE_BAIL && state != STATE_SLAM_FALL && state != STATE_SLAM_LAND)
        m_stateBeforeCrash = state;
    reportAttemptEnd();
    if (overlay())
        overlay()->onUpdate();
    m_lastFrameState = (unsigned)m_player.getCurrentState();
    if (SoundManager::instance())
        SoundManager::instance()->onUpdate();
}

// Both layouts keep the hints 100 units apart. With the skater at y = 300, the spin lesson puts
// them at 350 and 250, around the skater, and other lessons at 300 and 200.
void AppStateTutorial::placeHints()
{
    const float x = m_player.getPosX();
    const float y = m_player.getPosY();
    if (lesson() == SPIN_LESSON) {
        m_hint1.SetPos(x - 100.0f, y + 50.0f);
        m_hint2.SetPos(x - 100.0f, y - 50.0f);
    } else {
        m_hint1.SetPos(x - 100.0f, y);
        m_hint2.SetPos(x - 100.0f, y - 100.0f);
    }
}

// Reports an attempt once, in the frame the skater is first seen dead. The dead flag covers
// finishing as well as crashing, so the finished flag and m_goalMet decide between crash, missed
// goal and pass. Without an overlay it returns before setting m_endReported, and the report stays
// pending.
void AppStateTutorial::reportAttemptEnd()
{
    if (m_endReported || !m_player.getIsDead() || !overlay())
        return;
    m_endReported = 1;
    if (!m_player.getFinishedLevel()) {
        // Every attempt that ends without a pass counts, the one just ended included.
        ++m_attempts;
        m_lastReport = REPORT_CRASH;
        overlay()->onPlayerCrashed((int)m_stateBeforeCrash, m_attempts);
    } else if (!m_goalMet) {
        // A crash followed by a missed goal gives the overlay 1 and then 2; a pass puts the count
        // back to 0.
        ++m_attempts;
        m_lastReport = REPORT_FAIL;
        overlay()->onGoalFailed(m_sloppyLanding, m_attempts);
    } else {
        m_attempts = 0;
        m_lastReport = REPORT_PASS;
        if (record()) {
            // The flag is set before the save data is updated, and the autosave comes after that,
            // so the pass can be part of what is stored.
            record()->m_tutorialLessonPassed[lesson()] = 1;
            record()->updateSaveData();
            record()->checkTrophies();
        }
        if (Zx::SaveData::instance())
            Zx::SaveData::instance()->autoSaveGame();
        overlay()->onGoalAchieved();
    }
    if (SoundManager::instance())
        SoundManager::instance()->StopVoicesFromTo(0, SoundManager::RUN_VOICES_LAST);
}

// Handles the overlay's buttons, and does nothing while a menu is active. Next and skip work only
// before an attempt has started; reset works at any time, from the overlay or the restart button.
void AppStateTutorial::onInput()
{
    TutorialGUI* tut = overlay();
    if (MenuManager::getIsActive() || !tut)
        return;
    // Read once for the next button. The skip test below asks again, so if next has just started
    // the attempt, a skip in the same frame does not start it a second time.
    const int running = m_player.getGameStarted();
    if (fired(&tut->m_nextButton) && !running) {
        // Acknowledges the press, since a fired Button stays fired until onFire is called and
        // would otherwise turn another page on the next frame.
        tut->m_nextButton.onFire();
        if (m_pagesLeft > 0) {
            if (Lang::instance())
                Lang::instance()->updateStrings();
            --m_pagesLeft;
            ++m_page;
            tut->setInstructionText((unsigned)m_page);
        } else {
            startAttempt();
        }
    }
    if (fired(&tut->m_skipButton) && !m_player.getGameStarted()) {
        tut->m_skipButton.onFire();
        startAttempt();
    }
    if (fired(&tut->m_resetButton) || pressed(Zx::InputManager::BUTTON_RESTART)) {
        tut->m_resetButton.onFire();
        onReset();
    }
}

// Goes from the instruction pages to the course. The skater is reset first because the hints are
// placed from its position, and the record is emptied so that the goals see only this run. The
// lesson counters are not cleared here; onActivate or onReset must have done that.
void AppStateTutorial::startAttempt()
{
    m_player.resetPlayer();
    m_hint1.resetHint();
    m_hint2.resetHint();
    m_hint1.SetPos(m_player.getPosX() - 100.0f, m_player.getPosY());
    m_hint2.SetPos(m_player.getPosX() - 100.0f, m_player.getPosY() - 100.0f);
    if (LevelPlayed::instance())
        LevelPlayed::instance()->setupTutBlockStream(LevelPlayed::instance()->getCurrentLevel());
    if (record())
        record()->onReset();
    if (overlay())
        overlay()->onStartRun();
    m_player.setGameStarted(1);
    setupLevelEntities();
}

// The triggers are the state's own; the hints and the skater are members and
// only listed.
void AppStateTutorial::setupLevelEntities()
{
    // The list is emptied before the triggers are deleted, so it never holds a pointer to a
    // deleted one.
    GameEntity::m_entityList.clear();
    PlayWorld::deleteOwned(m_ownedEntities);
    LevelInfo* info = LevelPlayed::instance() ? LevelPlayed::instance()->getLevelInfo() : nullptr;
    if (info) {
        for (const LevelInfo::LevelEntity& e : info->m_entities) {
            HintTriggers* trigger = nullptr;
            // Types outside 7 to 18 build nothing here, but still take a slot below, as null.
            // Entry i of the world list therefore matches entry i of the level's entities, and
            // code that walks the list has to skip nulls, as PlayWorld does.
            if (e.type >= (int)TRIGGER_FIRST && e.type <= (int)TRIGGER_LAST) {
                trigger = new HintTriggers();
                trigger->onLoad();
                trigger->SetPos((float)e.x, (float)e.y);
                trigger->setCollisionBox(TRIGGER_WIDTHS[e.type - (int)TRIGGER_FIRST], TRIGGER_HEIGHT);
                trigger->setType((unsigned)e.type);
                m_ownedEntities.push_back(trigger);
            }
            GameEntity::m_entityList.push_back(trigger);
        }
    }
    // Added after the level's own entities, so in each frame the triggers update first, then the
    // hints, and the skater last.
    GameEntity::m_entityList.push_back(&m_hint2);
    GameEntity::m_entityList.push_back(&m_hint1);
    GameEntity::m_entityList.push_back(&m_player);
}

// Picks the one check that belongs to the level. Only one check runs per attempt, which lets most
// of them share m_lastListSize although they measure different lists. A level above 7 has no goal.
int AppStateTutorial::checkTutorialGoals()
{
    const unsigned current = LevelPlayed::instance() ? LevelPlayed::instance()->getCurrentLevel() : 0;
    int met = 0;
    switch (current) {
    case 0: met = checkPushGoal(2, PUSH_ANIMATION); break;
    case 1: met = checkLanding(2); break;
    case 2: met = checkDifferentTricks(2); break;
    case 3:
    case 4: met = checkGrinds(2); break;
    case 5: met = checkCombos(2); break;
    case 6: met = checkLockedGrinds(1); break;
    case 7: met = checkSpinTricks(2); break;
    default: break;
    }
    if (met) {
        // Marks the level finished together with the goal, which is the pair reportAttemptEnd
        // needs to report a pass.
        m_player.setFinishedLevel(1);
        m_goalMet = 1;
        if (record())
            record()->m_tutorialGoalMet = 1;
    }
    return met;
}

// Judges the newest landing only. Grades 1 to 4 are valid; any other grade sets m_sloppyLanding,
// which stays set until the counters are cleared and is passed on if the goal is missed. An empty
// list returns 0 without marking anything.
int AppStateTutorial::checkValidLanding()
{
    const DataRecording* rec = record();
    if (!rec || rec->m_landings.empty())
        return 0;
    const unsigned grade = rec->m_landings.back().grade;
    if (grade >= 1 && grade <= 4)
        return 1;
    m_sloppyLanding = 1;
    return 0;
}

int AppStateTutorial::checkPushGoal(unsigned count, unsigned animation)
{
    const DataRecording* rec = record();
    if (!rec)
        return 0;
    const std::vector<unsigned>& animations = rec->m_animations;
    // The size test makes one entry count once, although this runs every frame. With push as 3,
    // the list 3 gives one push, 3 5 adds none, and 3 5 3 gives the second. If several entries
    // arrive between two calls, only the last is looked at.
    if (!animations.empty() && animations.size() != m_lastListSize && animations.back() == animation) {
        ++m_pushCount;
        m_lastListSize = (unsigned)animations.size();
    }
    return m_pushCount >= count;
}

int AppStateTutorial::checkLanding(unsigned count)
{
    const DataRecording* rec = record();
    if (!rec || rec->m_landings.empty())
        return 0;
    const int valid = checkValidLanding();
    // m_lastListSize moves only when a landing counts. With grades 2, 5, 3 the first counts at
    // size 1, the second only marks the run sloppy, and the third counts at size 3.
    if (rec->m_landings.size() != m_lastListSize && valid) {
        ++m_landingCount;
        m_lastListSize = (unsigned)rec->m_landings.size();
    }
    // Equality is enough because a call adds at most one and the checks stop once the goal is met.
    return m_landingCount == (int)count;
}

// Works like checkLanding, but also passes over tricks 1, 4, 5 and 35. The trick is not compared
// with earlier ones, so the same trick landed twice counts twice.
int AppStateTutorial::checkDifferentTricks(unsigned count)
{
    const DataRecording* rec = record();
    if (!rec || rec->m_landings.empty())
        return 0;
    const int valid = checkValidLanding();
    if (rec->m_landings.size() != m_lastListSize && valid && !isPlainTrick(rec->m_landings.back().trick)) {
        ++m_trickCount;
        m_lastListSize = (unsigned)rec->m_landings.size();
    }
    return m_trickCount == (int)count;
}

int AppStateTutorial::checkGrinds(unsigned count)
{
    const DataRecording* rec = record();
    if (!rec)
        return 0;
    // Compares with the record's own grind total, not a list size. While the combo is ended and
    // the last landing is valid, the count climbs by one per call until it equals that total: two
    // grinds in one combo need two such calls, and one grind stops it at 1.
    if (rec->m_grindCount != (int)m_grindGoalCount && rec->m_comboEnded && checkValidLanding())
        ++m_grindGoalCount;
    return m_grindGoalCount >= count;
}

int AppStateTutorial::checkCombos(unsigned count)
{
    const DataRecording* rec = record();
    if (!rec)
        return 0;
    if (!rec->m_comboLengths.empty()) {
        const int valid = checkValidLanding();
        // Only combos of five or more count. Lengths 3, 5, 6 with valid landings give 0, 1 and 2.
        if (rec->m_comboLengths.size() != m_lastListSize && valid && rec->m_comboLengths.back() > 4) {
            ++m_longComboCount;
            m_lastListSize = (unsigned)rec->m_comboLengths.size();
        }
    }
    // The combo must also be over, so the goal is not met in the middle of a run of tricks.
    return m_longComboCount >= count && rec->m_comboEnded;
}

// Keeps no counter and does not look at the landing grade; the record's total, reset at the start
// of the attempt, is the whole test.
int AppStateTutorial::checkLockedGrinds(unsigned count)
{
    const DataRecording* rec = record();
    return rec && rec->m_lockedGrindCount >= (int)count && rec->m_comboEnded;
}

// Waits for the combo to end, then counts at most one spin for the newest landing, however many
// spin animations the combo held.
int AppStateTutorial::checkSpinTricks(unsigned count)
{
    const DataRecording* rec = record();
    if (!rec || rec->m_landings.empty() || !rec->m_comboEnded)
        return 0;
    const int valid = checkValidLanding();
    const bool changed = rec->m_landings.size() != m_lastListSize;
    const std::vector<unsigned>& animations = rec->m_animations;
    bool spin = false;
    // The next scan starts again at the last entry examined.
    for (size_t i = m_animationScanIndex < 0 ? 0 : (size_t)m_animationScanIndex; i < animations.size(); ++i) {
        // Set to the last entry even if the loop breaks early. With six entries and a spin at
        // index 3, the next scan starts at 5, not 4. It moves on after a bad landing too, so
        // earlier spins from that combo are not credited to a later one.
        m_animationScanIndex = (int)animations.size() - 1;
        if (isSpinAnimation(animations[i])) {
            spin = true;
            break;
        }
    }
    if (changed && valid && spin) {
        ++m_spinCount;
        m_lastListSize = (unsigned)rec->m_landings.size();
    }
    return m_spinCount == (int)count;
}

// Adds up to two lines of text, 30 units apart, placed 10 higher in number when a gamepad is
// connected. The lines are added to those already there, so the caller must clean up the text
// holder first. An id of -1, or no Lang, adds no line.
void AppStateTutorial::showHint(Hint& hint, int row, int column, int text0, int text1)
{
    const bool pad = Zx::InputManager::gamepadConnected();
    const float y0 = pad ? 0.0f : -10.0f;
    const float y1 = pad ? 30.0f : 20.0f;
    if (row >= 0) {
        hint.setCurrentFrameRowCol(row, column);
        hint.m_isShown = 1;
    }
    const Lang* lang = Lang::instance();
    const int texts[2] = {text0, text1};
    const float ys[2] = {y0, y1};
    for (int i = 0; i < 2; ++i) {
        if (texts[i] < 0 || !lang)
            continue;
        // The text holder takes ownership of the new element, and its onCleanUp is what removes
        // it.
        hint.m_textHolder.addChild(new TextElement(lang->get(texts[i]), Zx::F::fs(20, 68, 1), 50.0f, ys[i], 0, 0),
                                   1, 1);
    }
}

// Lesson 0 decides its push icon from the skater's state every frame. The other lessons act only
// when a trigger has been touched, and otherwise leave the hints as the last touch set them.
void AppStateTutorial::updateButtonHint()
{
    m_hint1.setRenderScale(0.5f, 0.5f);
    m_hint2.setRenderScale(0.5f, 0.5f);
    const unsigned state = (unsigned)m_player.getCurrentState();
    const unsigned current = LevelPlayed::instance() ? LevelPlayed::instance()->getCurrentLevel() : 0;
    if (current == 0) {
        m_hint1.m_textHolder.onCleanUp();
        m_hint2.m_textHolder.onCleanUp();
        // The push icon shows while the skater rolls and may push.
        static const unsigned NO_PUSH_STATES[] = {0, 1, 3, 5, 6, 8, 10};
        bool canPush = m_player.getGameStarted() && !m_player.getFinishedLevel() && !m_player.getIsDead();
        for (unsigned s : NO_PUSH_STATES)
            canPush = canPush && state != s;
        if (canPush)
            showHint(m_hint1, 6, 1, -1, -1);
        else
            m_hint1.m_isShown = 0;
        return;
    }
    const int touched = m_player.getColidedWith();
    if (touched == -1)
        return;
    m_hint1.m_textHolder.onCleanUp();
    m_hint2.m_textHolder.onCleanUp();
    for (const HintRule& rule : HINT_RULES) {
        // Trigger 8 skips the first type 8 row in lesson 3 and takes the second. The first fitting
        // row ends the search even when its condition fails, and then only its miss action
        // applies: trigger 7 touched while not falling hides the first hint, trigger 10 hides
        // nothing.
        if ((int)rule.type != touched || current < rule.firstLesson || current > rule.lastLesson)
            continue;
        if (conditionHolds(rule.when, state)) {
            if (rule.hint1.row != NO_LOOK.row)
                showHint(m_hint1, rule.hint1.row, rule.hint1.column, rule.hint1.text0, rule.hint1.text1);
            if (rule.hint2.row != NO_LOOK.row)
                showHint(m_hint2, rule.hint2.row, rule.hint2.column, rule.hint2.text0, rule.hint2.text1);
        } else if (rule.miss == MISS_HIDE_HINT1) {
            m_hint1.m_isShown = 0;
        } else if (rule.miss == MISS_HIDE_HINT2) {
            m_hint2.m_isShown = 0;
        }
        break;
    }
    // Uses up the touch, so the texts are not torn down and rebuilt each frame until another one
    // is recorded.
    m_player.setColidedWith(-1);
}

}  // namespace MyPsVitaGame
