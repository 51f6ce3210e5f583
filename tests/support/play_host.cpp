// The play host: fixture packages for the skater and the frame it plays.

#include "play_host.h"

#include <zip.h>

#include "app/ConfigManager.h"
#include "data/DataRecording.h"
#include "data/Lang.h"
#include "data/LevelInfo.h"
#include "data/LevelPlayed.h"
#include "data/game_data.h"
#include "world/Bonus.h"
#include "world/Collectable.h"
#include "world/GapBonus.h"
#include "world/GrindBonus.h"
#include "zx/clock.h"
#include "zx/network_manager.h"
#include "zx/renderer.h"
#include "zx/savedata.h"

using namespace MyPsVitaGame;
using Zx::InputManager;

namespace PlayHost {

namespace {

// Used both to bind the keys and to press them, so a button bit always reaches the game through
// the key bound to it.
const std::pair<InputManager::Button, SDL_Scancode> KEYS[] = {
    {InputManager::BUTTON_UP, SDL_SCANCODE_W},       {InputManager::BUTTON_DOWN, SDL_SCANCODE_S},
    {InputManager::BUTTON_LEFT, SDL_SCANCODE_A},     {InputManager::BUTTON_RIGHT, SDL_SCANCODE_D},
    {InputManager::BUTTON_CROSS, SDL_SCANCODE_DOWN}, {InputManager::BUTTON_L, SDL_SCANCODE_LEFT},
    {InputManager::BUTTON_R, SDL_SCANCODE_RIGHT},    {InputManager::BUTTON_RESTART, SDL_SCANCODE_R}};

// Writes a block as 25 lines of 20 cells, each cell as first:second and a comma. On flat ground
// rows 0 to 14 are repeats of "-1:0," and rows 15 to 24 repeats of "0:1,".
std::string blockText(const std::function<std::pair<int, int>(int, int)>& tile)
{
    std::string text;
    for (int r = 0; r < 25; ++r) {
        for (int c = 0; c < 20; ++c) {
            const std::pair<int, int> t = tile(r, c);
            text += std::to_string(t.first) + ":" + std::to_string(t.second) + ",";
        }
        text += "\n";
    }
    return text;
}

}  // namespace

void bindDefaultKeys()
{
    std::map<InputManager::Button, SDL_Scancode> keys(std::begin(KEYS), std::end(KEYS));
    InputManager::instance()->updateKeyboardMapping(keys);
}

void pressButtons(TestSupport::ScriptedInput& in, unsigned buttons)
{
    // Only adds presses: keys held from before stay down unless the caller releases them first, as
    // Host::frame() does.
    for (const auto& key : KEYS)
        if (buttons & key.first)
            in.press(key.second);
}

std::function<std::pair<int, int>(int, int)> flatGround(std::function<std::pair<int, int>(int, int)> more)
{
    return [more](int r, int c) {
        if (more) {
            // A cell from more wins only when its second number is not 0. So (3, 2) at row 16
            // replaces the ground, while (3, 0) there still gives (0, 1): more can add tiles but
            // cannot cut a hole.
            const std::pair<int, int> t = more(r, c);
            if (t.second != 0)
                return t;
        }
        return r >= 15 ? std::make_pair(0, 1) : std::make_pair(-1, 0);
    };
}

// Returns an empty string alike when the archive does not open, the entry is missing or the read
// fails.
std::string fileOfOurPackage(const std::string& name)
{
    const std::string path = TestSupport::buildDir() + "/pak0.pak";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return std::string();
    std::string bytes;
    zip_stat_t st;
    if (zip_stat(archive, name.c_str(), 0, &st) == 0) {
        if (zip_file_t* file = zip_fopen(archive, name.c_str(), 0)) {
            bytes.resize((size_t)st.size);
            const zip_int64_t got = zip_fread(file, &bytes[0], st.size);
            // Cut to what was really read; zip_fread gives -1 on an error, which leaves no bytes.
            bytes.resize(got > 0 ? (size_t)got : 0);
            zip_fclose(file);
        }
    }
    zip_close(archive);
    return bytes;
}

// Starts from the standard fixture and replaces its tricks, animations, blocks and levels. The
// maps are keyed by block or level number, and a level list refers to blocks by the ids used here.
ContentFixture::Package fixturePackage(const std::map<int, Block>& blocks, const std::map<int, std::string>& levelLists,
                                       const std::map<int, std::string>& entityLists)
{
    ContentFixture::Package p = ContentFixture::standard();
    // The skater's own animations and tricks, so timings are the game's.
    p.raw[ContentFixture::ANIMATIONS] = fileOfOurPackage(ContentFixture::ANIMATIONS);
    p.raw[ContentFixture::TRICKS] = fileOfOurPackage(ContentFixture::TRICKS);
    // Dropped so that each of these two names is supplied once, as raw bytes.
    p.ini.erase(ContentFixture::ANIMATIONS);
    p.ini.erase(ContentFixture::TRICKS);

    ContentFixture::Ini& settings = p.ini[ContentFixture::BLOCKS];
    for (const auto& b : blocks) {
        const unsigned id = (unsigned)b.first;
        const std::string file = ContentFixture::keyName("fixture%03u.txt", id);
        settings[ContentFixture::keyName("tileblocks.%03u.filename", id)] = file;
        settings[ContentFixture::keyName("tileblocks.%03u.offsetX", id)] = std::to_string(b.second.offsetX);
        settings[ContentFixture::keyName("tileblocks.%03u.offsetY", id)] = std::to_string(b.second.offsetY);
        settings[ContentFixture::keyName("tileblocks.%03u.refPointOffset", id)] = std::to_string(b.second.ref);
        p.raw["blocks/" + file] = blockText(b.second.tile);
    }

    // Levels 0 to 2 are always written. A list for level 5 alone gives a count of 6, with levels 0
    // to 4 filled by the one-block default; entity lists do not raise the number.
    int last = 2;
    for (const auto& l : levelLists)
        last = std::max(last, l.first);
    ContentFixture::Ini& levels = p.ini[ContentFixture::LEVELS];
    levels["levels.count"] = std::to_string(last + 1);
    for (int n = 0; n <= last; ++n) {
        const auto list = levelLists.find(n);
        const auto entities = entityLists.find(n);
        int count = 0;
        const std::string blocksOfLevel = list != levelLists.end() ? list->second : "0:0,";
        // Blocks are counted by their commas, so the last entry needs one too: "0:0,7:0," counts
        // as 2.
        for (char ch : blocksOfLevel)
            count += ch == ',' ? 1 : 0;
        levels[ContentFixture::keyName("levels.%03u.filename", (unsigned)n)] = ContentFixture::keyName("l%03u.txt", n);
        levels[ContentFixture::keyName("levels.%03u.entitiesFile", (unsigned)n)] =
            ContentFixture::keyName("e%03u.txt", n);
        levels[ContentFixture::keyName("levels.%03u.name", (unsigned)n)] = ContentFixture::keyName("Level %u", n);
        levels[ContentFixture::keyName("levels.%03u.numBlocks", (unsigned)n)] = std::to_string(count);
        // The same lists go under levels and spots, so a test can enter a number as either kind.
        p.raw[ContentFixture::keyName("levels/l%03u.txt", n)] = blocksOfLevel;
        p.raw[ContentFixture::keyName("spots/l%03u.txt", n)] = blocksOfLevel;
        p.raw[ContentFixture::keyName("levels/e%03u.txt", n)] = entities != entityLists.end() ? entities->second : "";
        p.raw[ContentFixture::keyName("spots/e%03u.txt", n)] = entities != entityLists.end() ? entities->second : "";
    }
    return p;
}

Host::Host() : m_held(0), m_started(false), m_spot(false), m_drawing(true)
{
}

Host::~Host()
{
    // The lists are static and hold plain pointers, some to m_player, so they are emptied before
    // this object's members go away.
    freeLevelEntities();
    GameEntity::m_entityList.clear();
    GameEntityCol::m_entityColList.clear();
    // With a harness, its own destructor shuts the application down and restores the clock; only
    // the start() path has to do it here.
    if (m_started && !m_harness) {
        DataRecording::shutdown();
        Zx::Clock::useSystem();
    }
}

bool Host::startOnOurPackage()
{
    m_harness.reset(new TestSupport::FrameHarness());
    if (!m_harness->start() || m_harness->framesToMenus() < 0)
        return false;
    m_started = true;
    bindDefaultKeys();
    return LevelPlayed::instance() != nullptr && DataRecording::instance() != nullptr;
}

bool Host::start(const ContentFixture::Package& package)
{
    Zx::Clock::useStepped(TestSupport::FrameHarness::UTC_START, true);
    if (!m_registry.mount(package))
        return false;
    if (m_registry.captured(4) != 1) {
        fprintf(stderr, "%s%s", m_registry.out.c_str(), m_registry.err.c_str());
        return false;
    }
    // Set before the remaining steps, so the destructor still closes the record and restores the
    // clock if one of them fails.
    m_started = true;
    bindDefaultKeys();
    NetworkManager::initialize();
    if (ConfigManager::initialize() != 1 || Zx::SaveData::initialize() != 1 || Lang::initialize() != 1 ||
        DataRecording::initialize() != 1)
        return false;
    return LevelPlayed::onActivate() == 1;
}

DataRecording& Host::record()
{
    return *DataRecording::instance();
}

// Must come before startRun(), which takes the level number and the kind of run from here. Until
// then block stream 0 is shown and the skater is the only entity.
void Host::enterLevel(unsigned level, bool spot)
{
    m_spot = spot;
    LevelPlayed* window = LevelPlayed::instance();
    window->setCurrentLevel(level);
    m_player.onLoad();
    freeLevelEntities();
    GameEntity::m_entityList.clear();
    GameEntity::m_entityList.push_back(&m_player);
    if (spot)
        window->setupSpotBlockStream(0);
    else
        window->setupBlockStream(0);
    window->setLevelTheme((unsigned)window->getStageIndex(-1));
    m_score.onReset();
}

void Host::startRun()
{
    LevelPlayed* window = LevelPlayed::instance();
    m_player.setGameStarted(1);
    if (m_spot)
        window->setupSpotBlockStream(window->getCurrentLevel());
    else
        window->setupBlockStream(window->getCurrentLevel());
    m_player.resetPlayer();
    // Reset before the run flags and the entity totals are written below, so it cannot wipe them.
    record().onReset();
    // A spot's play state says which run it is; other kinds are the caller's.
    if (m_spot) {
        record().m_isSpotRun = 1;
        record().m_isCareerRun = 0;
    }
    setupLevelEntities();
    m_score.onReset();
}

void Host::freeLevelEntities()
{
    // Holds only what setupLevelEntities() allocated. The skater is a member of the host and must
    // never be added, or it would be deleted here.
    for (GameEntity* entity : m_owned)
        delete entity;
    m_owned.clear();
}

void Host::setupLevelEntities()
{
    freeLevelEntities();
    GameEntity::m_entityList.clear();
    LevelPlayed* window = LevelPlayed::instance();
    GameData* data = GameData::instance();
    const LevelInfo* level = m_spot ? data->getSpot(window->getCurrentLevel()) : data->getLevel(window->getCurrentLevel());
    const int stage = window->getStageIndex(-1);
    unsigned collectables = 0, gaps = 0, grinds = 0;
    // The conditional yields a copy of the list that lives as long as the loop, and an empty one
    // when the level is not found.
    for (const LevelInfo::LevelEntity& e : level ? level->m_entities : std::vector<LevelInfo::LevelEntity>()) {
        GameEntity* made = nullptr;
        const float x = (float)e.x, y = (float)e.y;
        if (e.type == 0) {
            Collectable* c = new Collectable();
            c->onLoad();
            c->SetPos(x, y);
            c->SetAnimRow(stage);
            made = c;
            ++collectables;
        } else if (e.type == 2) {
            GapBonus* g = new GapBonus();
            g->onLoad();
            g->SetPos(x, y);
            made = g;
            ++gaps;
        } else if (e.type == 3) {
            GrindBonus* g = new GrindBonus();
            g->onLoad();
            g->SetPos(x, y, 0.0f);
            made = g;
            ++grinds;
        } else if (e.type == 19) {
            Bonus* b = new Bonus();
            b->onLoad();
            b->SetPos(x, y, 0.0f);
            made = b;
        }
        if (made)
            m_owned.push_back(made);
        // A type not made here still takes a null slot, keeping list positions equal to those in
        // the level. Types 0, 7, 3 give a collectable, null and a grind bonus, then the skater;
        // hence the null checks in frame().
        GameEntity::m_entityList.push_back(made);
    }
    // Type 19 adds to no total. A level without entities leaves the totals as the record's reset
    // left them.
    if (level && !level->m_entities.empty()) {
        record().setTotalCollectibles(collectables);
        record().setTotalGrindBonuses(grinds);
        record().setTotalGapBonuses(gaps);
    }
    // The skater goes last, so it updates and draws after the level's entities, and an entity a
    // test appends after startRun() runs after the skater.
    GameEntity::m_entityList.push_back(&m_player);
}

void Host::frame()
{
    TestSupport::ScriptedInput& in = input();
    // m_held is the whole state of the buttons for the frame: a key the test pressed directly on
    // the input is lost here.
    in.releaseAll();
    pressButtons(in, m_held);
    InputManager::instance()->update();

    // The order matters: the record moves on before the entities write this frame's events, and
    // the score updates after them and after the collisions, so it reads the finished frame.
    record().onUpdate();
    LevelPlayed::instance()->onUpdate();
    std::vector<GameEntity*>& list = GameEntity::m_entityList;
    // Goes by index and reads the size again each time, because an update may append to the list
    // and move its storage. An entity added that way is updated in the same frame.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i])
            list[i]->onUpdate();
    // The second of a pair is told only when the first accepts the collision. The list is emptied
    // afterwards, so a pair counts for one frame.
    for (const GameEntityCol& pair : GameEntityCol::m_entityColList)
        if (pair.first && pair.second && pair.first->onCollision(pair.second))
            pair.second->onCollision(pair.first);
    GameEntityCol::m_entityColList.clear();
    m_score.onUpdate();

    Zx::Renderer* renderer = Zx::Renderer::instance();
    if (!m_drawing) {
        // The clock's frame end is called on both paths, so a run takes the same game time with
        // drawing off.
        Zx::Clock::onFrameEnd();
        return;
    }
    renderer->beginFrame();
    renderer->clear(0);
    LevelPlayed::instance()->onRender();
    for (GameEntity* entity : list)
        if (entity)
            entity->onRender();
    renderer->endFrame();
    Zx::Clock::onFrameEnd();
}

void Host::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

int Host::runUntil(const std::function<bool()>& done, int limit)
{
    // The condition is tested before each frame, so the result is the number of frames run. With a
    // limit of 3, true from the start gives 0, true after the second frame 2, true only after the
    // third 3 through the last test, and otherwise -1.
    for (int i = 0; i < limit; ++i) {
        if (done())
            return i;
        frame();
    }
    return done() ? limit : -1;
}

}  // namespace PlayHost
