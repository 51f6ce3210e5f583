#include "world_levels.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "random.h"
#include "world_blocks.h"

namespace ContentGen {

namespace {

// ---------------------------------------------------------------------------
// Recipes. Distances are metres as the run record counts them: the skater's
// x is 60 m + 750 pixels.

enum class Style { normal, chain };
enum class Pickups { onRails, nearFloor, underLastRail, atDistances };

struct Recipe {
    int level;
    int finishBlock;          // index of the finish block in the list
    Style style;
    bool downhill;            // no pushing allowed: regular downhill rails
    bool noDescents;          // no roll-off anywhere
    int collectables;
    Pickups pickups;
    std::vector<int> distances;      // where the pickups lie (Pickups::atDistances)
    int grindGates;                  // on the gate blocks first, then on any rail
    std::vector<int> gateBlocks;     // set pieces that carry grind gates
    std::vector<int> gapBlocks;      // blocks that carry a gap gate each
    bool hidden;                     // one hidden bonus
    std::vector<std::pair<int, int>> fixed;  // (metres, block id) placed at that distance
    std::vector<int> pieces;         // further set pieces to sprinkle
    std::pair<int, int> chainZone{};  // metres kept off the floor by a chain of rails
};

// Block ids used by the recipes.
namespace B {
constexpr int bus = 100, roadSign = 102, roadBarrier = 103, benches = 104, kiosk = 106;
constexpr int forklift = 108, crane = 109, carWreck = 110, container = 111, schoolBus = 114, fence = 115;
constexpr int harbourCrane = 116, marketRoof = 117, boat = 118, tables = 119, cafeBenches = 120,
              monument = 121, narrowSign = 122, greenRoof = 123;
constexpr int bunker = 124, tower = 125, missile = 126, tank = 127, truck = 128, barracks = 130;
constexpr int kanji = 132, curvySign = 133, yellowSign = 134, highSign = 135, monster = 137, hugeRamp = 138;
constexpr int handrail = 17, handrailLong = 105, superGap = 86, spikes = 69, spikeField = 70;
constexpr int chainRail = 54, stepUp = 47;
}  // namespace B

std::vector<Recipe> recipeTable();

std::vector<Recipe> recipes() {
    std::vector<Recipe> table = recipeTable();
    // Stretches that ask for long combos or no landing at all.
    const std::map<int, std::pair<int, int>> zones = {
        {7, {150, 250}}, {15, {250, 320}}, {16, {150, 350}}, {21, {150, 300}},
        {25, {80, 400}}, {29, {315, 395}}, {36, {305, 615}},
    };
    for (Recipe& r : table)
        if (zones.count(r.level)) r.chainZone = zones.at(r.level);
    return table;
}

std::vector<Recipe> recipeTable() {
    using P = Pickups;
    const Style N = Style::normal, C = Style::chain;
    // level, finish, style, downhill, noDescents, pickups, how, distances, grind gates, gate blocks,
    // gap blocks, hidden, fixed, pieces
    return {
        {1, 40, N, false, true, 0, P::onRails, {}, 0, {}, {}, false, {}, {B::benches}},
        {2, 48, N, false, false, 0, P::onRails, {}, 4, {}, {}, false, {}, {B::handrailLong, B::bus}},
        {3, 50, N, false, false, 0, P::onRails, {}, 0, {}, {}, false, {}, {B::benches, B::kiosk}},
        {4, 52, N, true, false, 3, P::onRails, {}, 0, {}, {B::handrail}, false, {}, {B::handrailLong}},
        {5, 58, N, false, false, 3, P::onRails, {}, 1, {B::roadSign}, {}, true, {}, {B::bus}},
        {6, 56, N, false, true, 3, P::onRails, {}, 0, {}, {}, false, {}, {B::kiosk, B::benches}},
        {7, 56, N, true, false, 2, P::onRails, {}, 0, {}, {}, false, {}, {B::bus}},
        {8, 56, N, true, true, 1, P::onRails, {}, 0, {}, {}, false, {}, {B::benches}},
        {9, 60, N, true, false, 2, P::onRails, {}, 0, {}, {}, false, {}, {B::handrailLong, B::kiosk}},
        {10, 64, N, false, false, 3, P::onRails, {}, 1, {B::bus}, {B::roadBarrier}, false, {}, {B::kiosk}},
        {11, 56, N, false, false, 0, P::onRails, {}, 2, {B::forklift, B::forklift}, {}, false, {}, {B::fence}},
        {12, 58, N, false, true, 3, P::onRails, {}, 0, {}, {}, false, {}, {B::container, B::fence}},
        {13, 60, N, false, false, 1, P::onRails, {}, 3, {B::carWreck, B::forklift, B::schoolBus}, {}, false, {}, {}},
        {14, 62, N, false, false, 0, P::onRails, {}, 0, {}, {}, false, {}, {B::container, B::schoolBus}},
        {15, 64, N, true, false, 0, P::onRails, {}, 0, {}, {}, true, {}, {B::crane, B::fence}},
        {16, 70, N, false, false, 0, P::onRails, {}, 0, {}, {}, false, {}, {B::crane, B::fence, B::container}},
        {17, 62, N, false, false, 1, P::underLastRail, {}, 0, {}, {}, false, {}, {B::container, B::fence}},
        {18, 64, N, true, false, 0, P::onRails, {}, 0, {}, {}, false, {}, {B::schoolBus, B::crane}},
        {19, 66, N, false, true, 0, P::onRails, {}, 2, {B::crane, B::crane}, {}, false, {}, {B::fence}},
        {20, 64, C, false, false, 1, P::onRails, {}, 0, {}, {}, false, {}, {B::fence}},
        {21, 60, N, false, false, 0, P::onRails, {}, 0, {}, {B::tables}, false, {}, {B::cafeBenches, B::boat}},
        {22, 62, N, false, false, 3, P::onRails, {}, 3, {B::monument, B::monument, B::monument}, {}, false, {}, {}},
        {23, 46, N, false, false, 0, P::onRails, {}, 3, {B::greenRoof, B::greenRoof, B::greenRoof}, {}, false, {}, {}},
        {24, 62, N, false, false, 0, P::onRails, {}, 0, {}, {}, false, {}, {B::harbourCrane, B::boat}},
        {25, 64, N, false, false, 0, P::onRails, {}, 3, {B::greenRoof, B::kiosk, B::greenRoof}, {}, false, {}, {}},
        {26, 64, N, false, false, 0, P::onRails, {}, 3, {B::narrowSign, B::narrowSign, B::narrowSign}, {}, false, {}, {}},
        {27, 62, N, false, false, 1, P::onRails, {}, 0, {}, {}, false, {}, {B::marketRoof, B::boat}},
        {28, 66, N, false, false, 3, P::onRails, {}, 1, {B::marketRoof}, {}, false, {}, {B::cafeBenches}},
        {29, 70, N, false, false, 0, P::onRails, {}, 2, {B::cafeBenches, B::cafeBenches}, {}, false, {}, {B::marketRoof}},
        {30, 70, N, true, false, 0, P::onRails, {}, 0, {}, {B::superGap}, true, {}, {B::harbourCrane}},
        {31, 62, N, false, false, 0, P::onRails, {}, 2, {97, 98}, {}, false, {}, {B::truck}},
        {32, 64, N, false, false, 3, P::onRails, {}, 2, {B::tower, B::tower}, {}, false, {}, {B::bunker}},
        {33, 64, N, false, false, 1, P::onRails, {}, 0, {}, {B::bunker}, false, {}, {B::tank}},
        {34, 66, N, true, false, 1, P::onRails, {}, 0, {}, {}, false, {}, {B::missile, 99}},
        {35, 66, N, false, false, 3, P::onRails, {}, 0, {}, {}, false, {}, {B::barracks, B::tank}},
        {36, 100, N, false, false, 0, P::onRails, {}, 2, {B::bunker, B::bunker}, {}, false, {}, {B::barracks, B::tower}},
        {37, 70, C, false, false, 1, P::onRails, {}, 0, {}, {}, false, {{385, 97}, {410, 99}}, {}},
        {38, 70, N, false, false, 0, P::onRails, {}, 4, {B::tank, B::tower, B::missile, B::truck}, {}, false, {}, {}},
        {39, 84, N, false, false, 4, P::atDistances, {250, 320, 390, 480}, 0, {}, {}, true, {}, {B::barracks}},
        {40, 80, N, false, true, 6, P::onRails, {}, 0, {}, {}, false, {{450, 97}, {457, B::spikeField}}, {B::tank}},
        {41, 66, N, false, false, 1, P::onRails, {}, 1, {B::kanji}, {B::monster}, false, {}, {B::hugeRamp}},
        {42, 66, C, false, false, 0, P::onRails, {}, 1, {B::yellowSign}, {}, false, {}, {}},
        {43, 68, N, false, false, 4, P::nearFloor, {}, 1, {B::highSign}, {B::spikes}, false, {}, {}},
        {44, 70, C, false, false, 0, P::onRails, {}, 3, {B::kanji, B::kanji, B::kanji}, {}, true, {}, {}},
        {45, 70, N, false, false, 0, P::onRails, {}, 3, {B::highSign, B::highSign, B::highSign}, {B::curvySign}, false, {}, {}},
        {46, 72, N, false, false, 1, P::onRails, {}, 1, {B::kanji}, {}, false, {{391, B::spikes}}, {B::yellowSign}},
        {47, 72, N, false, false, 0, P::onRails, {}, 0, {}, {B::hugeRamp}, false, {}, {B::kanji, B::curvySign}},
        {48, 74, N, false, false, 0, P::onRails, {}, 1, {B::kanji}, {}, false, {}, {B::curvySign, B::highSign}},
        {49, 74, C, false, false, 0, P::onRails, {}, 2, {B::curvySign, B::curvySign}, {}, false, {}, {}},
        {50, 78, N, false, false, 0, P::onRails, {}, 6, {}, {}, false, {}, {B::kanji, B::yellowSign, B::highSign}},
    };
}

// ---------------------------------------------------------------------------
// Geometry of a placed list of blocks, in world pixels.

struct Span {
    int x0, x1;
    std::vector<int> top;  // top y per pixel from x0
    int topAt(int x) const { return top[std::clamp(x, x0, x1) - x0]; }
    int length() const { return x1 - x0 + 1; }
};

struct World {
    std::vector<int> blockX, blockTop;
    std::vector<int> floor;  // per world pixel
    std::vector<bool> hazard;
    std::vector<Span> grinds;
    int finishX = -1;

    explicit World(const std::vector<int>& ids) {
        int x = 0, track = 424;
        for (int id : ids) {
            const Block& b = allBlocks()[id];
            blockX.push_back(x);
            blockTop.push_back(track - b.ref);
            x += static_cast<int>(b.offsetX);
            track += static_cast<int>(b.offsetY);
        }
        floor.resize(x);
        hazard.resize(x);
        std::vector<std::vector<int>> grindCols(x);
        for (size_t i = 0; i < ids.size(); ++i) {
            const BlockGeometry& g = blockGeometry(ids[i]);
            for (int px = 0; px < kBlockWidth; ++px) {
                int wx = blockX[i] + px;
                floor[wx] = blockTop[i] + g.floor[px];
                hazard[wx] = g.hazard[px];
                for (int y : g.grindTops[px]) grindCols[wx].push_back(blockTop[i] + y);
            }
            if (g.finishColumn >= 0 && finishX < 0) finishX = blockX[i] + g.finishColumn;
        }
        grinds = spans(grindCols);
    }

    static std::vector<Span> spans(const std::vector<std::vector<int>>& cols) {
        std::vector<Span> done, open;
        for (int x = 0; x < static_cast<int>(cols.size()); ++x) {
            std::vector<Span> next;
            std::vector<bool> used(cols[x].size(), false);
            for (Span& s : open) {
                bool joined = false;
                for (size_t k = 0; k < cols[x].size(); ++k)
                    if (!used[k] && std::abs(cols[x][k] - s.top.back()) <= 12) {
                        used[k] = joined = true;
                        s.x1 = x;
                        s.top.push_back(cols[x][k]);
                        next.push_back(s);
                        break;
                    }
                if (!joined) done.push_back(s);
            }
            for (size_t k = 0; k < cols[x].size(); ++k)
                if (!used[k]) next.push_back(Span{x, x, {cols[x][k]}});
            open = std::move(next);
        }
        done.insert(done.end(), open.begin(), open.end());
        std::sort(done.begin(), done.end(), [](const Span& a, const Span& b) { return a.x0 < b.x0; });
        return done;
    }

    int width() const { return static_cast<int>(floor.size()); }
    int floorAt(int x) const { return floor[std::clamp(x, 0, width() - 1)]; }
};

int metresToX(int m) { return 60 * m + 750; }

// Blocks of plain ground a career level opens with.
constexpr int kQuietLeadIn = 6;
// Most blocks one phrase can add (a run of platforms with safe blocks between).
constexpr int kLongestPhrase = 9;

// ---------------------------------------------------------------------------
// Building the block lists.

bool isDescent(int id) { return allBlocks()[id].offsetY > 0; }
bool hasHazard(int id) {
    const BlockGeometry& g = blockGeometry(id);
    return std::any_of(g.hazard.begin(), g.hazard.end(), [](bool h) { return h; });
}
bool isEvent(int id) { return isDescent(id) || hasHazard(id); }
// Highest grind or rest top above the track, in pixels.
int highestTop(int id) {
    const Block& b = allBlocks()[id];
    const BlockGeometry& g = blockGeometry(id);
    int best = 0;
    for (int px = 0; px < kBlockWidth; ++px) {
        for (int y : g.grindTops[px]) best = std::max(best, b.ref - y);
        for (int y : g.restTops[px]) best = std::max(best, b.ref - y);
    }
    return best;
}
// A top the skater comes down from in a long fall.
constexpr int kHighTop = 100;
bool selfStepped(int id) { return id == 93 || id == 94; }

class ListBuilder {
public:
    // Chains keep their rails going through the safe blocks they insert.
    ListBuilder(bool noDescents, bool chain) : m_noDescents(noDescents) { setChain(chain); }
    void setChain(bool chain) { m_safe = chain ? kChainSafe : kFlatSafe; }

    // Appends a block, inserting what the rules need before it: a safe block
    // between two events (drops, stairs, obstacles) and a step up before a
    // surface too high to reach from the ground.
    void add(int id) {
        if (m_noDescents && isDescent(id)) return;
        // Room to land and ollie again between two events; an ollie off a
        // drop or a high top lands far on, so those need twice the room.
        if (!m_ids.empty() && isEvent(id)) {
            const int last = m_ids.back();
            const bool far = isDescent(last) || highestTop(last) >= kHighTop;
            if (isEvent(last) || far) m_ids.push_back(safeBlock());
            if (far) m_ids.push_back(safeBlock());
        }
        int reach = (m_ids.empty() ? 0 : highestTop(m_ids.back())) + 120;
        if (highestTop(id) > reach && !selfStepped(id)) {
            if (!m_ids.empty() && isEvent(m_ids.back())) m_ids.push_back(safeBlock());
            m_ids.push_back(B::stepUp);
        }
        m_ids.push_back(id);
    }
    void addSafe() { m_ids.push_back(safeBlock()); }
    // Plain ground up to the sixth block: the skater takes the stick about
    // 1750 pixels in, so nothing before it can be cleared or ridden.
    void padLeadIn() {
        while (size() < kQuietLeadIn) add(0);
    }
    size_t size() const { return m_ids.size(); }
    std::vector<int>& ids() { return m_ids; }

private:
    static constexpr int kFlatSafe[4] = {0, 1, 3, 144};
    static constexpr int kChainSafe[4] = {B::chainRail, B::fence, B::chainRail, 96};
    int safeBlock() { return m_safe[(m_safeIndex++) % 4]; }
    bool m_noDescents;
    const int* m_safe;
    std::vector<int> m_ids;
    int m_safeIndex = 0;
};

// A random phrase for an ordinary level.
void addPhrase(ListBuilder& list, Random& rnd, int stage, int level, bool downhill) {
    bool pro = level % 10 == 0 || level % 10 > 5;
    int hazardChance = 8 + stage * 3 + (pro ? 8 : 0);
    int roll = rnd.between(0, 99);
    if (downhill && rnd.between(0, 2) == 0) {
        list.add(rnd.between(0, 1) ? rnd.between(57, 60) : rnd.between(17, 24));
    } else if (roll < 26) {
        list.add(rnd.between(29, 44));  // rail or ledge
    } else if (roll < 36) {
        list.add(rnd.between(45, 52));  // platform
    } else if (roll < 46) {
        int n = rnd.between(2, 4);
        for (int i = 0; i < n; ++i) list.add(rnd.between(53, 55));
    } else if (roll < 56) {
        list.add(rnd.between(13, 28));  // stairs
    } else if (roll < 62) {
        list.add(rnd.between(77, 85));  // drop
    } else if (roll < 62 + hazardChance) {
        int hazard = rnd.between(61, 75);  // obstacles, but no spike field: those are placed on purpose
        list.add(hazard >= B::spikeField ? hazard + 1 : hazard);
    } else if (roll < 88) {
        list.add(100 + stage * 8 + rnd.between(0, 7));
    } else {
        list.add(rnd.between(87, 96));
    }
    if (rnd.between(0, 2) == 0) list.addSafe();
}

// A chain of grindable tops 80 pixels up, so that a whole level can be one
// combo; stairs carry handrails at the same height.
void addChainPhrase(ListBuilder& list, Random& rnd) {
    static const int chain[] = {B::chainRail, B::chainRail, 96, B::fence, B::monument, B::bunker, 20, 21, 22};
    list.add(chain[rnd.between(0, 8)]);
}

std::vector<int> buildList(const Recipe& r, Random& rnd) {
    int stage = (r.level - 1) / 10;
    ListBuilder list(r.noDescents, r.style == Style::chain);
    for (int id : {0, 0, 2 + stage % 3, 0}) list.add(id);
    // A chain's rails are no obstacle: they start at once.
    if (r.style != Style::chain) list.padLeadIn();
    // Required pieces spread over the course, fixed ones at their distance.
    std::vector<int> required = r.gateBlocks;
    required.insert(required.end(), r.gapBlocks.begin(), r.gapBlocks.end());
    required.insert(required.end(), r.pieces.begin(), r.pieces.end());
    if (r.downhill) required.push_back(57);
    std::vector<std::pair<int, int>> fixed = r.fixed;
    std::sort(fixed.begin(), fixed.end());
    size_t nextRequired = 0, nextFixed = 0;
    int span = r.finishBlock - 4;
    int lastDownhill = 0;
    while (static_cast<int>(list.size()) < r.finishBlock) {
        int here = static_cast<int>(list.size());
        if (nextFixed < fixed.size()) {
            // The block whose centre lies nearest the piece's distance.
            const int due = (metresToX(fixed[nextFixed].first) - kBlockWidth / 2 + kBlockWidth - 1) / kBlockWidth - 1;
            if (here >= due) {
                list.add(fixed[nextFixed++].second);
                continue;
            }
            // A phrase can add several blocks: plain ground keeps the piece on its mark.
            if (here + kLongestPhrase > due) {
                list.addSafe();
                continue;
            }
        }
        if (nextRequired < required.size() &&
            here >= 4 + static_cast<int>((nextRequired + 1) * span / (required.size() + 1))) {
            list.add(required[nextRequired++]);
            continue;
        }
        if (r.downhill && here - lastDownhill > 6) {
            list.add(r.noDescents ? rnd.between(57, 60) : rnd.between(17, 24));
            lastDownhill = here;
            continue;
        }
        // A phrase may add a few blocks, so the chain starts a little early.
        int metres = (here * kBlockWidth - 750) / 60, ahead = ((here + 4) * kBlockWidth - 750) / 60;
        bool inZone = ahead >= r.chainZone.first && metres < r.chainZone.second;
        list.setChain(r.style == Style::chain || inZone);
        if (r.style == Style::chain || inZone)
            addChainPhrase(list, rnd);
        else
            addPhrase(list, rnd, stage, r.level, r.downhill);
        for (size_t k = static_cast<size_t>(here); k < list.size(); ++k) {
            int id = list.ids()[k];
            if ((id >= 57 && id <= 60) || (id >= 17 && id <= 24) || id == B::missile || id == B::curvySign)
                lastDownhill = static_cast<int>(k);
        }
    }
    std::vector<int>& ids = list.ids();
    ids.resize(static_cast<size_t>(r.finishBlock));
    if (isEvent(ids.back())) ids.back() = r.style == Style::chain ? B::chainRail : 0;
    ids.push_back(BlockId::finish);
    for (int i = 0; i < 3; ++i) ids.push_back(0);
    return ids;
}

// ---------------------------------------------------------------------------
// Entities.

std::vector<int> occurrences(const std::vector<int>& ids, int id) {
    std::vector<int> out;
    for (size_t i = 0; i < ids.size(); ++i)
        if (ids[i] == id) out.push_back(static_cast<int>(i));
    return out;
}

const Span* longestGrindIn(const World& w, int x0, int x1) {
    const Span* best = nullptr;
    for (const Span& s : w.grinds)
        if (s.x0 >= x0 && s.x0 < x1 && (!best || s.length() > best->length())) best = &s;
    return best;
}

void addGrindGate(std::vector<LevelEntity>& out, const Span& s) {
    int x = s.x0 + std::max(0, (s.length() - 80) / 2);
    out.push_back({Entity::grindGate, x, s.topAt(x + 40) - 174});
}

// Flat, hazard-free spots of the floor (block centres), for scenery.
std::vector<int> flatSpots(const World& w, const std::vector<int>& ids) {
    std::vector<int> out;
    for (size_t i = 4; i < ids.size(); ++i)
        if (!isEvent(ids[i]) && ids[i] != BlockId::finish) out.push_back(w.blockX[i] + kBlockWidth / 2);
    return out;
}

template <typename T>
std::vector<T> spread(const std::vector<T>& from, int n) {
    std::vector<T> out;
    if (from.empty() || n <= 0) return out;
    for (int k = 0; k < n; ++k) out.push_back(from[(from.size() * (2 * k + 1)) / (2 * n)]);
    return out;
}

void addScenery(std::vector<LevelEntity>& out, const World& w, const std::vector<int>& ids, int stage, Random& rnd) {
    std::vector<int> spots = flatSpots(w, ids);
    static const int decalHeight[5] = {40, 40, 20, 60, 80};
    for (int x : spread(spots, std::max(1, static_cast<int>(spots.size()) / 4))) {
        int dx = x + rnd.between(-120, 80);
        int lift = stage == 1 ? 177 : 174;
        out.push_back({Entity::decal, dx, w.floorAt(dx) - lift - decalHeight[stage]});
        if (stage == 4 && rnd.between(0, 1)) out.push_back({Entity::decalB, dx + 90, w.floorAt(dx + 90) - 174 - 80});
    }
    for (int x : spread(spots, std::max(1, static_cast<int>(spots.size()) / 9)))
        out.push_back({Entity::birds, x + 60, w.floorAt(x + 60) - 174});
    int crowdX = w.finishX > 0 ? w.finishX - 300 : w.width() / 2;
    out.push_back({Entity::crowd, crowdX, w.floorAt(crowdX) - 174});
    if (spots.size() > 2) out.push_back({Entity::crowd, spots[spots.size() / 2], w.floorAt(spots[spots.size() / 2]) - 174});
}

std::vector<LevelEntity> buildEntities(const Recipe& r, const std::vector<int>& ids, Random& rnd) {
    World w(ids);
    std::vector<LevelEntity> out;
    int stage = (r.level - 1) / 10;
    int lastX = w.finishX > 0 ? w.finishX : w.width();
    std::vector<const Span*> rails;
    for (const Span& s : w.grinds)
        if (s.x0 > 4 * kBlockWidth && s.x1 < lastX && s.length() >= 100) rails.push_back(&s);

    // Grind gates: on the named set pieces, then spread over the other rails.
    int gates = 0;
    std::map<int, size_t> used;
    for (int id : r.gateBlocks) {
        std::vector<int> at = occurrences(ids, id);
        size_t& k = used[id];
        if (k < at.size()) {
            int i = at[k++];
            if (const Span* s = longestGrindIn(w, w.blockX[i], w.blockX[i] + kBlockWidth)) {
                addGrindGate(out, *s);
                ++gates;
            }
        }
    }
    for (const Span* s : spread(rails, r.grindGates - gates)) addGrindGate(out, *s);

    // Gap gates over their obstacle, 160 pixels above the floor.
    used.clear();
    for (int id : r.gapBlocks) {
        std::vector<int> at = occurrences(ids, id);
        if (id == B::handrail) {
            // "The first handrail": whichever flight with a handrail comes first.
            at.clear();
            for (size_t i = 0; i < ids.size(); ++i)
                if (ids[i] >= 17 && ids[i] <= 24) at.push_back(static_cast<int>(i));
        }
        size_t& k = used[id];
        if (k >= at.size()) continue;
        int i = at[k++];
        int x = w.blockX[i] + kBlockWidth / 2;
        for (int px = w.blockX[i]; px < w.blockX[i] + kBlockWidth; ++px)
            if (w.hazard[px]) {
                x = px + 10;
                break;
            }
        if (allBlocks()[id].offsetY > 0 && id != B::handrail) x = w.blockX[i] + kBlockWidth + 120;
        out.push_back({Entity::gapGate, x, w.floorAt(x) - 334});
    }

    // Pickups, centred 40 pixels above where the skater passes.
    auto pickupAt = [&](int x, int surface) { out.push_back({Entity::collectable, x, surface - 40 - 174}); };
    switch (r.pickups) {
    case Pickups::onRails: {
        std::vector<const Span*> free;
        for (const Span* s : rails)
            if (std::none_of(out.begin(), out.end(), [&](const LevelEntity& e) {
                    return e.type == Entity::grindGate && e.x >= s->x0 && e.x <= s->x1;
                }))
                free.push_back(s);
        if (static_cast<int>(free.size()) < r.collectables) free = rails;
        for (const Span* s : spread(free, r.collectables)) {
            int x = (s->x0 + s->x1) / 2;
            pickupAt(x, s->topAt(x));
        }
        break;
    }
    case Pickups::nearFloor:
        for (int x : spread(flatSpots(w, ids), r.collectables)) pickupAt(x, w.floorAt(x));
        break;
    case Pickups::underLastRail:
        if (!rails.empty()) {
            int x = (rails.back()->x0 + rails.back()->x1) / 2;
            pickupAt(x, w.floorAt(x));
        }
        break;
    case Pickups::atDistances:
        for (int m : r.distances) {
            int x = metresToX(m);
            while (w.hazard[x]) x += 20;
            pickupAt(x, w.floorAt(x));
        }
        break;
    }

    if (r.hidden) {
        int x = w.blockX[ids.size() * 3 / 5] + 200;
        out.push_back({Entity::hiddenBonus, x, w.floorAt(x) - 194 - 160});
    }
    addScenery(out, w, ids, stage, rnd);
    return out;
}

const char* const kStageNames[5] = {"Urban", "Junkyard", "Port", "Base", "Neon City"};

LevelLayout preRun() {
    LevelLayout l;
    l.name = "Warm Up";
    l.blocks = {BlockId::preRun, 0, 0, 0, 144, 0, 0, 0, 0, 0};
    return l;
}

// Spots: a short run-up, then chains of rails and ledges (the run ends at
// the first landing). Each lists as many blocks as its level.
LevelLayout buildSpot(int n, size_t count) {
    LevelLayout l;
    l.name = std::string(kStageNames[(n - 1) / 10]) + " Spot " + std::to_string((n - 1) % 10 + 1);
    l.stage = (n - 1) / 10;
    Random rnd("spot/" + std::to_string(n));
    ListBuilder list(false, true);
    list.add(BlockId::spotStart);
    list.padLeadIn();
    static const int chain[] = {53, 54, 55, 96, 95, 89, 90, 91, 92, 104, 115, 121, 20, 21};
    while (list.size() < count) {
        int roll = rnd.between(0, 9);
        if (roll < 8)
            list.add(chain[rnd.between(0, 13)]);
        else
            list.add(100 + l.stage * 8 + rnd.between(0, 7));
    }
    l.blocks = list.ids();
    l.blocks.resize(count);
    World w(l.blocks);
    Random scenery("spot-scenery/" + std::to_string(n));
    addScenery(l.entities, w, l.blocks, l.stage, scenery);
    return l;
}

// ---------------------------------------------------------------------------
// Tutorial lessons: a flat run-up, the lesson's feature repeated, a finish.

// A hint trigger: its type, where its box starts relative to the feature
// block, and how far above the floor its 100-pixel-high box begins.
struct TriggerSpot {
    int type, dx, lift;
};

struct LessonRecipe {
    const char* name;
    std::vector<int> features;         // block ids, cycled
    std::vector<TriggerSpot> triggers;  // placed around each feature
    size_t run = 1;                     // features placed back to back
};

// Boxes: 80 up meets a rolling skater, 140 up one on a low rail, 240 up one
// in the air.
std::vector<LessonRecipe> lessonRecipes() {
    const std::vector<TriggerSpot> basics = {{8, -400, 80}, {9, 0, 220}};
    const std::vector<TriggerSpot> grinds = {{7, -200, 240}, {11, 160, 140}, {9, 380, 220}};
    return {
        {"Pushing", {}, {}},
        {"The Basics", {}, basics},
        {"Advanced Tricks", {}, basics},
        {"Grinds", {37, 39, 104, 38}, grinds},
        {"Rails & Ledges", {17, 25, 18, 26}, grinds},
        // Chain rails in pairs, a lower one first: a trick off the first
        // comes down on the second, more than four tricks in one combo.
        {"Combos", {53, 54, 53, 55}, {{12, -400, 80}, {13, 0, 240}, {14, 400, 80}}, 2},
        {"Perfect Grinds", {37, 39, 31}, {{10, -100, 240}, {7, 60, 240}, {11, 200, 140}}},
        {"Spins", {}, {{18, -400, 80}, {8, 0, 80}}},
    };
}

LevelLayout buildLesson(const LessonRecipe& r) {
    LevelLayout l;
    l.name = r.name;
    ListBuilder list(false, false);
    list.add(BlockId::lessonStart);
    list.padLeadIn();
    size_t k = 0;
    while (list.size() < 34) {
        for (size_t i = 0; i < r.run && !r.features.empty(); ++i) list.add(r.features[k++ % r.features.size()]);
        list.add(0);
        list.add(144);
    }
    l.blocks = list.ids();
    l.blocks.resize(34);
    if (isEvent(l.blocks.back())) l.blocks.back() = 0;
    l.blocks.push_back(BlockId::finish);
    for (int i = 0; i < 3; ++i) l.blocks.push_back(0);
    World w(l.blocks);
    for (size_t i = kQuietLeadIn; i + 4 < l.blocks.size(); ++i) {
        bool feature = std::find(r.features.begin(), r.features.end(), l.blocks[i]) != r.features.end();
        if (!(feature || (r.features.empty() && i % 4 == 0))) continue;
        for (const TriggerSpot& t : r.triggers) {
            int x = w.blockX[i] + t.dx;
            l.entities.push_back({t.type, x, w.floorAt(x) - t.lift - 174});
        }
    }
    return l;
}

}  // namespace

const std::vector<LevelLayout>& careerLevels() {
    static const std::vector<LevelLayout> levels = [] {
        std::vector<LevelLayout> out(51);
        out[0] = preRun();
        for (const Recipe& r : recipes()) {
            Random rnd("level/" + std::to_string(r.level));
            LevelLayout& l = out[static_cast<size_t>(r.level)];
            l.stage = (r.level - 1) / 10;
            l.name = std::string(kStageNames[l.stage]) + " " + std::to_string((r.level - 1) % 10 + 1);
            l.blocks = buildList(r, rnd);
            l.entities = buildEntities(r, l.blocks, rnd);
        }
        return out;
    }();
    return levels;
}

const std::vector<LevelLayout>& spotLevels() {
    static const std::vector<LevelLayout> spots = [] {
        std::vector<LevelLayout> out(51);
        out[0] = preRun();
        for (int n = 1; n <= 50; ++n) out[n] = buildSpot(n, careerLevels()[n].blocks.size());
        return out;
    }();
    return spots;
}

const std::vector<LevelLayout>& lessonLevels() {
    static const std::vector<LevelLayout> lessons = [] {
        std::vector<LevelLayout> out;
        for (const LessonRecipe& lesson : lessonRecipes()) out.push_back(buildLesson(lesson));
        return out;
    }();
    return lessons;
}

std::string blockListText(const LevelLayout& level) {
    std::string out;
    for (size_t i = 0; i < level.blocks.size(); ++i) {
        out += "0:" + std::to_string(level.blocks[i]) + ",";
        if (i % 10 == 9) out += "\n";
    }
    out += "\n";
    return out;
}

std::string entityListText(const LevelLayout& level) {
    std::string out;
    for (const LevelEntity& e : level.entities)
        out += std::to_string(e.type) + ";" + std::to_string(e.x) + ";" + std::to_string(e.y) + ",\n";
    return out;
}

}  // namespace ContentGen
