/*
 * Turns a table of short recipes into the tile grids of the course blocks, and measures each grid
 * to find where a skater can stand, grind or crash. Small helpers such as rail() and platform()
 * describe features, templates() lists them per block, and build() paints the ground first and
 * then the features in list order, so later ones cover earlier ones. A block's id is its place in
 * the table, so the order of the table matters as much as its contents. Both the grids and the
 * measurements are made once, on first use, and then shared by reference.
 */
#include "world_blocks.h"

#include <cstdio>
#include <cstdlib>

#include "world_tiles.h"

namespace ContentGen {

namespace {

namespace R = TileRole;
namespace T = TileType;

// Flat blocks keep 15 rows of room above the track for rails and set
// pieces; stairs keep only 4 so that their steps stay above the filler the
// game draws under descending track.
constexpr int kFlatRef = 300;
// This puts the track on row 4. The deepest flight here, 160 pixels, ends on row 12, so its lower
// landing and the ground under it still fit in the 25 rows.
constexpr int kStairRef = 80;

// Platform, barrier and roof share one branch of paintFeature() and differ only in the values
// stored in Feature; the two slopes share another.
enum class Kind { rail, slopeRail, ledge, slopeLedge, platform, roof, sign, barrier, spikes, prop, lamp, finish, heli };

// One feature of a block template. Columns are inclusive; heights are
// pixels above the track (multiples of 20); for slopes `span` is the number
// of 40-pixel pairs over which the top drops by 20 pixels each.
struct Feature {
    // The helpers below fill a Feature by position, so a new field belongs at the end; one
    // inserted in the middle would shift every value after it.
    Kind kind;
    int c0 = 0, c1 = 0;
    // A tile is 20 pixels high, so a height of 60 on a flat block, with its track on row 15, puts
    // the top on row 12.
    int height = 0;
    // Signs reuse this for the number of face rows under the top.
    int span = 0;
    // `upper` is for the row right under the top, and 0 there means that this row gets `body` like
    // the others. `bottom` is for the row that rests on the track.
    int top = 0, upper = 0, body = 0, bottom = 0;  // tile roles
    // Rows beneath the top don't take this type: the painters mark them as air, or as landing when
    // they are close under a ground top.
    int type = 0;                                  // type of the top row
    bool deadly = false;                           // wall tiles at the floor
};

// On stairs the painter ignores the columns and fits the rail to the flight, which is why the
// stair templates pass 0, 0.
Feature rail(int c0, int c1, int h) { return {Kind::rail, c0, c1, h, 0, R::rail, 0, R::post, 0, T::rail}; }
// Each pair is two columns wide and drops one row, so slopeRail(2, 160, 6) covers columns 2 to 13
// and comes down to 40, the height at which the flat rail in the same template takes over.
Feature slopeRail(int c0, int h, int pairs, int type = T::rail) {
    return {Kind::slopeRail, c0, c0 + pairs * 2 - 1, h, pairs, R::railSlopeA, 0, R::post, 0, type};
}
Feature ledge(int c0, int c1, int h, int top = R::ledgeTop) {
    return {Kind::ledge, c0, c1, h, 0, top, 0, R::ledgeBody, R::ledgeBody, T::ledge};
}
Feature slopeLedge(int c0, int h, int pairs) {
    return {Kind::slopeLedge, c0, c0 + pairs * 2 - 1, h, pairs, R::ledgeSlopeA, 0, R::ledgeBody, 0, T::ledge};
}
// The top is of type ground, so analyse() lists it among the surfaces to land on, not among the
// grindable ones as it does for a roof.
Feature platform(int c0, int c1, int h, int body = R::platBody, int upper = R::platWindow) {
    return {Kind::platform, c0, c1, h, 0, R::platTop, upper, body, body, T::ground};
}
// A grindable top over a body that stands on the ground (vehicles, roofs).
Feature roof(int c0, int c1, int h, int top, int upper, int body, int bottom, int type = T::roof) {
    return {Kind::roof, c0, c1, h, 0, top, upper, body, bottom, type};
}
// A floating sign: grindable top, `rows` rows of face, one pole.
Feature sign(int c0, int c1, int h, int rows, int top = R::neonTop, int body = R::neon) {
    return {Kind::sign, c0, c1, h, rows, top, 0, body, R::post, T::sign};
}
// The final `true` makes the painter replace the ground under the barrier with wall tiles, which
// analyse() reports as a hazard. The top itself stays a surface to land on.
Feature barrier(int c0, int c1, int h, int body = R::barrierBody) {
    return {Kind::barrier, c0, c1, h, 0, R::barrierTop, 0, body, body, T::ground, true};
}
// Both the spikes and the floor tiles under them become wall, so unlike a barrier they offer no
// surface on top to land on.
Feature spikes(int c0, int c1) { return {Kind::spikes, c0, c1, 20, 0, R::spikes, 0, 0, 0, T::wall, true}; }
// `rows` stacks the same tile upwards from the floor of that column, which on stairs is the step
// found there.
Feature prop(int c, int role, int rows = 1) { return {Kind::prop, c, c, rows * 20, 0, role, 0, role}; }
Feature lamp(int c) { return {Kind::lamp, c, c, 120, 0, R::lampHead, 0, R::lampPole}; }
Feature finishLine(int c) { return {Kind::finish, c, c + 1}; }
// `h` is the height of the skids, not of the roof. The rotor is drawn five rows above them, so on
// a flat block an `h` over 200 would push it out of the grid.
Feature heli(int c0, int h, int body) { return {Kind::heli, c0, c0 + 13, h, 0, R::rail, 0, body, 0, T::roof}; }

struct Template {
    const char* name;
    unsigned drop;      // offsetY: how much lower the track continues
    // Where this is set it must equal `drop` and be a multiple of 20: the flight ends this far
    // below the track, and that is where the next block has to begin.
    unsigned stairs;    // >0: the block is a flight of stairs of this drop
    unsigned material;  // grind-sound material digits, one per stage
    std::vector<Feature> features;
};

// Materials (digits 0..8 pick the grind sounds, one digit per stage).
constexpr unsigned kGround = 66666, kMetal = 11111, kConcrete = 22222, kWood = 33333, kSteel = 44444,
                   kNeon = 55555, kCanvas = 77777;

std::vector<Template> templates() {
    std::vector<Template> t;
    // The id is the index at which a template is pushed, so one added in the middle renumbers all
    // that follow, including those named in BlockId.
    auto add = [&](const char* name, unsigned drop, unsigned stairs, unsigned material, std::vector<Feature> f) {
        t.push_back({name, drop, stairs, material, std::move(f)});
    };
    // 0-12: flat ground, then props and low platforms (safe to roll through).
    add("flat", 0, 0, kGround, {});
    add("cones", 0, 0, kGround, {prop(5, R::cone), prop(14, R::cone)});
    add("bins", 0, 0, kGround, {prop(4, R::bin), prop(12, R::bin), prop(13, R::box)});
    add("bushes", 0, 0, kGround, {prop(3, R::bush), prop(9, R::bush), prop(15, R::bush)});
    add("lamp", 0, 0, kGround, {lamp(10), prop(2, R::fringe), prop(3, R::fringe)});
    add("barrels", 0, 0, kGround, {prop(6, R::barrel), prop(7, R::tyre), prop(16, R::barrel)});
    // The third prop repeats the box in column 8 and puts another on it, which makes a stack of
    // two beside a single box.
    add("boxes", 0, 0, kGround, {prop(8, R::box), prop(9, R::box), prop(8, R::box, 2)});
    add("low deck", 0, 0, kConcrete, {platform(4, 15, 40)});
    add("deck", 0, 0, kConcrete, {platform(2, 17, 60)});
    add("short deck", 0, 0, kConcrete, {platform(6, 13, 40)});
    add("step deck", 0, 0, kConcrete, {platform(3, 10, 60), prop(15, R::bush)});
    add("planter", 0, 0, kConcrete, {platform(5, 14, 40, R::wood, R::wood), prop(16, R::bush)});
    add("bench deck", 0, 0, kWood, {platform(8, 17, 60, R::wood, R::wood)});
    // 13-28: stairs (tumble blocks), plain, with handrails, with sloped ledges.
    for (unsigned d : {80u, 120u, 160u}) add("stairs", d, d, kConcrete, {});
    add("stairs with bins", 160, 160, kConcrete, {prop(0, R::bin)});
    // 80 is the tallest handrail that fits a flight: with the track on row 4 its upper end already
    // lies on row 0.
    for (int h : {60, 80})
        for (unsigned d : {80u, 120u, 160u}) add("handrail stairs", d, d, kMetal, {rail(0, 0, h)});
    add("handrail stairs", 120, 120, kMetal, {rail(0, 0, 60), prop(19, R::cone)});
    add("handrail stairs", 160, 160, kMetal, {rail(0, 0, 60), prop(0, R::bush)});
    for (unsigned d : {80u, 120u, 160u}) add("ledge stairs", d, d, kConcrete, {ledge(0, 0, 40)});
    add("ledge stairs", 160, 160, kConcrete, {ledge(0, 0, 60)});
    // 29-36: flat rails; 37-44: ledges; 45-52: platforms.
    for (int h : {40, 60, 80, 100}) {
        add("rail", 0, 0, kMetal, {rail(2, 17, h)});
        add("short rail", 0, 0, kMetal, {rail(5, 14, h)});
    }
    for (int h : {40, 60, 80, 100}) {
        add("ledge", 0, 0, kConcrete, {ledge(2, 17, h)});
        add("short ledge", 0, 0, kConcrete, {ledge(5, 14, h)});
    }
    for (int h : {60, 100, 140, 180}) {
        add("platform", 0, 0, kConcrete, {platform(2, 17, h)});
        add("short platform", 0, 0, kConcrete, {platform(6, 13, h)});
    }
    // 53-56: rails that nearly fill the block, for chains of grinds.
    for (int h : {60, 80, 100, 140}) add("chain rail", 0, 0, kMetal, {rail(0, 15, h)});
    // 57-60: downhill rails on flat ground (speed without pushing).
    add("downhill rail", 0, 0, kMetal, {slopeRail(2, 160, 6), rail(14, 15, 40)});
    // Five pairs take the rail from 140 down to 40 over columns 2 to 11, and the flat piece
    // carries on at column 12 without a gap.
    add("downhill rail", 0, 0, kMetal, {slopeRail(2, 140, 5), rail(12, 15, 40)});
    add("downhill rail", 0, 0, kMetal, {slopeRail(1, 180, 7), rail(15, 16, 40)});
    add("downhill rail", 0, 0, kMetal, {slopeRail(2, 200, 8)});
    // 61-76: deadly obstacles with landable tops; the run-up is the block before.
    add("barrier", 0, 0, kSteel, {barrier(9, 10, 40)});
    add("wide barrier", 0, 0, kSteel, {barrier(9, 11, 40)});
    add("barrier", 0, 0, kSteel, {barrier(9, 10, 60)});
    add("wide barrier", 0, 0, kSteel, {barrier(9, 11, 60)});
    add("tall barrier", 0, 0, kSteel, {barrier(8, 10, 80)});
    add("tall barrier", 0, 0, kSteel, {barrier(9, 10, 80)});
    add("spikes", 0, 0, kGround, {spikes(9, 10)});
    add("spikes", 0, 0, kGround, {spikes(9, 11)});
    add("spikes", 0, 0, kGround, {spikes(8, 11)});
    // The spikes cover all 20 columns, so the track offers no floor without a hazard for the whole
    // 400 pixels.
    add("spike field", 0, 0, kGround, {spikes(0, 19)});
    add("crates", 0, 0, kWood, {barrier(9, 10, 40, R::crate)});
    add("crate stack", 0, 0, kWood, {barrier(8, 10, 60, R::crate)});
    add("parked car", 0, 0, kSteel, {barrier(8, 11, 60, R::paintA)});
    add("skip", 0, 0, kSteel, {barrier(8, 10, 60, R::paintB)});
    add("crates and rail", 0, 0, kWood, {barrier(5, 6, 40, R::crate), rail(10, 17, 80)});
    add("barrier and rail", 0, 0, kSteel, {barrier(5, 6, 40), rail(10, 17, 80)});
    // 77-96: drops at the block's end, and set-ups for gaps.
    for (unsigned d : {100u, 140u, 180u, 220u, 260u, 300u}) add("drop", d, 0, kGround, {});
    // The rail runs to the last column, so a grind can carry on right to the edge of the drop.
    add("drop with rail", 100, 0, kMetal, {rail(10, 19, 60)});
    add("drop with rail", 140, 0, kMetal, {rail(10, 19, 60)});
    add("drop with ledge", 200, 0, kConcrete, {ledge(10, 19, 40)});
    add("super gap", 300, 0, kConcrete, {platform(8, 19, 100)});
    // The second rail is 80 pixels higher than the first and starts after two empty columns, so
    // getting from one to the other takes a jump.
    for (int h : {60, 80}) add("double rail", 0, 0, kMetal, {rail(1, 8, h), rail(11, 18, h + 80)});
    for (int h : {60, 100}) add("rail and deck", 0, 0, kMetal, {platform(1, 7, h), rail(10, 18, h + 40)});
    add("ledge and rail", 0, 0, kConcrete, {ledge(1, 8, 60), rail(11, 18, 100)});
    add("ledge and rail", 0, 0, kConcrete, {ledge(1, 8, 40), rail(11, 18, 60)});
    add("high rail", 0, 0, kMetal, {platform(1, 6, 100), rail(9, 18, 180)});
    add("high ledge", 0, 0, kConcrete, {platform(1, 6, 100), ledge(9, 18, 160)});
    add("twin ledges", 0, 0, kConcrete, {ledge(1, 8, 40), ledge(11, 18, 40)});
    add("twin rails", 0, 0, kMetal, {rail(1, 8, 80), rail(11, 18, 80)});
    // 97-99: helicopters (grind the skids).
    add("helicopter", 0, 0, kSteel, {heli(3, 120, R::camo)});
    add("helicopter", 0, 0, kSteel, {heli(3, 140, R::paintA)});
    add("helicopter", 0, 0, kSteel, {heli(3, 100, R::camo)});
    // 100-107: Urban set pieces.
    add("bus", 0, 0, kSteel, {roof(1, 18, 140, R::metalTop, R::window, R::paintA, R::wheel)});
    add("bus", 0, 0, kSteel, {roof(1, 18, 140, R::metalTop, R::window, R::paintB, R::wheel)});
    add("road closed sign", 0, 0, kNeon, {sign(7, 12, 100, 2, R::metalTop, R::barrierBody)});
    add("road closed barrier", 0, 0, kSteel, {barrier(9, 11, 60)});
    add("benches", 0, 0, kWood, {ledge(3, 8, 40, R::woodTop), ledge(12, 17, 40, R::woodTop)});
    add("long handrail", 0, 0, kMetal, {rail(0, 17, 60)});
    add("kiosk", 0, 0, kCanvas, {roof(5, 14, 120, R::canvasTop, R::canvas, R::paintB, R::dark)});
    add("dumpster", 0, 0, kSteel, {roof(7, 12, 60, R::metalTop, R::paintB, R::paintB, R::paintB)});
    // 108-115: Junkyard.
    add("forklift", 0, 0, kSteel, {rail(2, 7, 40), roof(8, 12, 100, R::metalTop, R::window, R::paintB, R::wheel)});
    // Nine rows of post fill rows 6 to 14, exactly the room between the rail on row 5 and the
    // track on row 15.
    add("scrap crane", 0, 0, kSteel, {rail(0, 19, 200), prop(3, R::post, 9)});
    add("car wreck", 0, 0, kSteel, {roof(6, 13, 60, R::metalTop, R::window, R::paintA, R::wheel)});
    add("container", 0, 0, kSteel, {platform(2, 17, 120, R::metal, R::metal)});
    add("tyre pile", 0, 0, kGround, {ledge(6, 13, 40, R::metalTop), prop(4, R::tyre), prop(15, R::tyre)});
    add("scrap ramp", 0, 0, kSteel, {slopeLedge(2, 120, 4)});
    add("school bus", 0, 0, kSteel, {roof(1, 18, 140, R::metalTop, R::window, R::paintB, R::wheel)});
    add("fence", 0, 0, kMetal, {rail(0, 17, 80)});
    // 116-123: Port.
    add("harbour crane", 0, 0, kSteel, {rail(2, 19, 200), prop(4, R::post, 9)});
    add("market roof", 0, 0, kCanvas, {roof(0, 19, 120, R::canvasTop, R::canvas, R::wood, R::wood)});
    add("boat", 0, 0, kWood, {roof(2, 17, 100, R::woodTop, R::paintB, R::paintA, R::paintA)});
    add("restaurant tables", 0, 0, kCanvas, {barrier(8, 10, 60, R::canvas)});
    add("cafe benches", 0, 0, kWood, {ledge(3, 8, 40, R::woodTop), ledge(12, 17, 40, R::woodTop)});
    add("monument block", 0, 0, kConcrete, {ledge(4, 15, 80)});
    add("narrow sign", 0, 0, kNeon, {sign(8, 11, 140, 2)});
    add("green roof", 0, 0, kCanvas, {roof(2, 17, 100, R::canvasTop, R::canvas, R::paintB, R::dark)});
    // 124-131: Base.
    add("bunker", 0, 0, kConcrete, {roof(3, 16, 80, R::metalTop, R::camo, R::camo, R::dark)});
    add("guard tower", 0, 0, kSteel, {sign(6, 13, 200, 2, R::metalTop, R::camo)});
    add("missile", 0, 0, kSteel, {slopeRail(2, 160, 6, T::roof), rail(14, 15, 40)});
    add("tank", 0, 0, kSteel, {roof(4, 15, 80, R::metalTop, R::camo, R::camo, R::wheel)});
    add("truck", 0, 0, kSteel, {roof(2, 15, 100, R::metalTop, R::window, R::camo, R::wheel)});
    add("radar", 0, 0, kMetal, {rail(4, 15, 120), prop(9, R::post, 5)});
    add("barracks roof", 0, 0, kSteel, {roof(0, 19, 100, R::metalTop, R::window, R::camo, R::dark)});
    add("barbed wire", 0, 0, kGround, {spikes(8, 10)});
    // 132-139: Neon City.
    add("kanji sign", 0, 0, kNeon, {sign(6, 13, 200, 3)});
    add("curvy sign", 0, 0, kNeon, {slopeRail(1, 180, 7, T::sign), rail(15, 16, 40)});
    add("yellow sign", 0, 0, kNeon, {sign(5, 14, 160, 2, R::neonTop, R::paintB)});
    add("high sign", 0, 0, kNeon, {sign(10, 19, 180, 2)});
    add("neon ledge", 0, 0, kNeon, {ledge(2, 17, 60, R::neonTop)});
    add("monster", 0, 0, kNeon, {barrier(11, 13, 80, R::camo)});
    add("huge ramp", 0, 0, kConcrete, {platform(0, 9, 100)});
    // The cones come after the rail on purpose of order: the one in column 13 replaces the lowest
    // tile of the rail post that stands there.
    add("pylons", 0, 0, kMetal, {rail(2, 17, 100), prop(6, R::cone), prop(13, R::cone)});
    // 140: finish; 141-144: starters.
    add("finish", 0, 0, kGround, {finishLine(9)});
    add("pre-run", 0, 0, kGround, {});
    add("spot start", 0, 0, kGround, {prop(4, R::cone)});
    add("lesson start", 0, 0, kGround, {prop(16, R::cone)});
    add("flat", 0, 0, kGround, {prop(10, R::fringe), prop(11, R::fringe)});
    return t;
}

// Cells outside the grid are dropped silently, so a painter may run over an edge. at() makes no
// such check, so writes by the painters go through here.
void set(Block& b, int c, int r, int index, int type) {
    if (c < 0 || c >= kBlockColumns || r < 0 || r >= kBlockRows) return;
    b.at(c, r) = {index, type};
}

// Track row (first row of the walking surface) at column c.
int floorRow(const Template& t, int trackRow, int c) {
    if (t.stairs == 0) return trackRow;
    int steps = static_cast<int>(t.stairs) / 20;
    // The flight is centred and each step is two columns wide. A drop of 120 gives 6 steps on
    // columns 4 to 15, with four flat columns on either side.
    int s0 = (kBlockColumns - 2 * steps) / 2;
    if (c < s0) return trackRow;
    if (c >= s0 + 2 * steps) return trackRow + steps;
    // The first step already lies one row below the track. With a drop of 120, columns 4 and 5 are
    // on row 5, and columns 14 and 15 are on row 10, level with the lower landing.
    return trackRow + (c - s0) / 2 + 1;
}

// Has to run before the features, because barriers and spikes replace some of these floor tiles
// and must not be painted over again.
void paintGround(Block& b, const Template& t, int trackRow) {
    for (int c = 0; c < kBlockColumns; ++c) {
        int f = floorRow(t, trackRow, c);
        // The lowest step is level with the landing after it and is drawn as plain ground. On a
        // flat block no column counts as a step.
        bool step = f != trackRow && f != floorRow(t, trackRow, kBlockColumns - 1);
        set(b, c, f, step ? R::stepTop : ((c * 7 + b.id) % 5 == 0 ? R::groundTopAlt : R::groundTop), T::ground);
        // Two rows of body are drawn. The cells below them keep the ground type but have no image,
        // and solidAt() treats a cell without an image as not solid.
        for (int r = f + 1; r < kBlockRows; ++r) set(b, c, r, r <= f + 2 ? R::groundBody : -1, T::ground);
    }
}

// Posts from under a top at row r down to the floor, every few columns.
void posts(Block& b, const Template& t, int trackRow, int c, int r) {
    // Only cells without an image get a post, so posts seem to pass behind whatever was painted
    // before. The cell is read through at(), so column and row must lie inside the grid.
    for (int rr = r + 1; rr < floorRow(t, trackRow, c); ++rr)
        if (b.at(c, rr).index == -1) set(b, c, rr, R::post, T::air);
}

// Rails, ledges and props adapt to a flight of stairs. Platforms, barriers and roofs are filled
// down to the upper track row only, so they belong on flat blocks.
void paintFeature(Block& b, const Template& t, int trackRow, const Feature& f) {
    auto topRow = [&](int h) { return trackRow - h / 20; };
    switch (f.kind) {
    case Kind::rail: {
        int c1 = f.c1;
        int r = topRow(f.height);
        if (t.stairs > 0) {
            // A handrail follows the stairs: flat at both ends, 1:2 over the steps.
            int steps = static_cast<int>(t.stairs) / 20;
            int s0 = (kBlockColumns - 2 * steps) / 2;
            // Two flat columns lead in and two lead out. A drop of 160 leaves exactly two free
            // columns at each end, so a longer flight would have no room for them.
            for (int c = s0 - 2; c < s0; ++c) set(b, c, r, R::rail, f.type);
            for (int k = 0; k < steps; ++k) {
                set(b, s0 + 2 * k, r + k, R::railSlopeA, f.type);
                set(b, s0 + 2 * k + 1, r + k, R::railSlopeB, f.type);
            }
            for (int c = s0 + 2 * steps; c < s0 + 2 * steps + 2; ++c) set(b, c, r + steps, R::rail, f.type);
            // This repeats the path painted above so that each post starts right under the rail.
            // For a drop of 80 and a height of 60 that is row 1 up to column 5, row 3 at column 10
            // and row 5 from column 14.
            auto railRow = [&](int c) { return c < s0 ? r : (c >= s0 + 2 * steps ? r + steps : r + (c - s0) / 2); };
            for (int c = s0 - 1; c < s0 + 2 * steps + 2; c += 4) posts(b, t, trackRow, c, railRow(c));
            return;
        }
        for (int c = f.c0; c <= c1; ++c) set(b, c, r, R::rail, f.type);
        // Posts start one column in and repeat every five; the call after the loop adds one near
        // the far end whatever the length. rail(2, 17, h) gets them in columns 3, 8, 13 and 16.
        for (int c = f.c0 + 1; c < c1; c += 5) posts(b, t, trackRow, c, r);
        posts(b, t, trackRow, c1 - 1, r);
        return;
    }
    case Kind::slopeRail:
    case Kind::slopeLedge: {
        bool isLedge = f.kind == Kind::slopeLedge;
        int r0 = topRow(f.height);
        for (int k = 0; k < f.span; ++k) {
            int ca = f.c0 + 2 * k, r = r0 + k;
            set(b, ca, r, isLedge ? R::ledgeSlopeA : R::railSlopeA, f.type);
            set(b, ca + 1, r, isLedge ? R::ledgeSlopeB : R::railSlopeB, f.type);
            for (int c : {ca, ca + 1}) {
                if (isLedge) {
                    // The body is filled in both columns of the pair, so the slope has no holes
                    // under it, whereas a sloped rail just gets a thin post now and then.
                    for (int rr = r + 1; rr < floorRow(t, trackRow, c); ++rr) set(b, c, rr, R::ledgeBody, T::air);
                } else if (k % 2 == 0 && c == ca) {
                    posts(b, t, trackRow, c, r);
                }
            }
        }
        return;
    }
    case Kind::ledge: {
        int r = topRow(f.height);
        if (t.stairs > 0) {
            // A ledge beside the stairs: its coping runs parallel to the steps.
            int steps = static_cast<int>(t.stairs) / 20;
            int s0 = (kBlockColumns - 2 * steps) / 2;
            for (int c = s0 - 2; c < s0 + 2 * steps + 2; ++c) {
                // k is -1 on the upper landing, `steps` on the lower one, and the number of the
                // step in between, so the next two lines can pick row and tile from it.
                int k = c < s0 ? -1 : (c >= s0 + 2 * steps ? steps : (c - s0) / 2);
                int row = k < 0 ? r : (k >= steps ? r + steps : r + k);
                int role = k < 0 || k >= steps ? f.top : ((c - s0) % 2 == 0 ? R::ledgeSlopeA : R::ledgeSlopeB);
                set(b, c, row, role, f.type);
                // The fill stops at the floor of this very column, so the ledge keeps its
                // thickness while the steps fall away under it.
                for (int rr = row + 1; rr < floorRow(t, trackRow, c); ++rr) set(b, c, rr, R::ledgeBody, T::air);
            }
            return;
        }
        for (int c = f.c0; c <= f.c1; ++c) {
            set(b, c, r, f.top, f.type);
            for (int rr = r + 1; rr < trackRow; ++rr) set(b, c, rr, f.body, T::air);
        }
        return;
    }
    case Kind::platform:
    case Kind::barrier:
    case Kind::roof: {
        int r = topRow(f.height);
        for (int c = f.c0; c <= f.c1; ++c) {
            set(b, c, r, f.top, f.type);
            for (int rr = r + 1; rr < trackRow; ++rr) {
                // The bottom role is tested first and wins where the body is a single row. A
                // platform of 40 therefore shows no window row, while one of 60 has it on row 13
                // with the body on row 14.
                int role = rr == trackRow - 1 ? f.bottom : (rr == r + 1 && f.upper ? f.upper : f.body);
                // Just under a landable top the body counts for the landing grade.
                int type = f.type == T::ground && rr <= r + 2 ? T::landing : T::air;
                set(b, c, rr, role, type);
            }
            // Replaces the ground tile on the track row, so the floor that analyse() finds in this
            // column is a wall.
            if (f.deadly) set(b, c, trackRow, R::hazardBase, T::wall);
        }
        return;
    }
    case Kind::sign: {
        int r = topRow(f.height);
        for (int c = f.c0; c <= f.c1; ++c) {
            set(b, c, r, f.top, f.type);
            for (int k = 1; k <= f.span; ++k) set(b, c, r + k, f.body, T::air);
        }
        // The pole starts below the last row of the face. A sign on columns 7 to 12 at height 100
        // with two rows gets it in column 9, on rows 13 and 14.
        posts(b, t, trackRow, (f.c0 + f.c1) / 2, r + f.span);
        return;
    }
    case Kind::spikes:
        for (int c = f.c0; c <= f.c1; ++c) {
            set(b, c, trackRow - 1, R::spikes, T::wall);
            set(b, c, trackRow, R::hazardBase, T::wall);
        }
        return;
    case Kind::prop: {
        int rows = f.height / 20;
        // Counting up from floorRow() instead of the track row sets a prop at the foot of a flight
        // on the lower landing: column 19 of a 120 drop has its floor on row 10, so a cone goes on
        // row 9.
        for (int k = 0; k < rows; ++k) set(b, f.c0, floorRow(t, trackRow, f.c0) - 1 - k, f.top, T::air);
        return;
    }
    case Kind::lamp: {
        int top = trackRow - f.height / 20;
        set(b, f.c0, top, R::lampHead, T::air);
        for (int rr = top + 1; rr < trackRow; ++rr) set(b, f.c0, rr, R::lampPole, T::air);
        return;
    }
    case Kind::finish:
        for (int c = f.c0; c <= f.c1; ++c)
            for (int rr = 0; rr < trackRow; ++rr) {
                // Cells without an image still carry the finish type, so both columns are finish
                // from row 0 down to the track. With the track on row 15 the flag takes rows 3 and
                // 4.
                int role = rr < trackRow - 10 && rr >= trackRow - 12 ? R::finishFlag : (c == f.c0 ? R::finishPole : -1);
                set(b, c, rr, role, T::finish);
            }
        return;
    case Kind::heli: {
        int skid = topRow(f.height);
        // Only the skids get the grindable type; struts, body, tail and rotor are air.
        for (int c = f.c0 + 1; c <= f.c0 + 8; ++c) set(b, c, skid, R::rail, f.type);
        for (int c : {f.c0 + 2, f.c0 + 7}) set(b, c, skid - 1, R::post, T::air);
        for (int c = f.c0; c <= f.c0 + 9; ++c)
            for (int rr = skid - 4; rr <= skid - 2; ++rr)
                set(b, c, rr, (rr == skid - 4 && c >= f.c0 + 6 && c <= f.c0 + 8) ? R::window : f.body, T::air);
        for (int c = f.c0 + 10; c <= f.c1; ++c) set(b, c, skid - 3, f.body, T::air);
        // The rotor starts two columns ahead of the body, so c0 must be at least 2 for all of it
        // to be drawn.
        for (int c = f.c0 - 2; c <= f.c0 + 11; ++c) set(b, c, skid - 5, R::rotor, T::air);
        return;
    }
    }
}

Block build(int id, const Template& t) {
    Block b;
    b.id = id;
    b.name = t.name;
    b.offsetY = t.drop;
    b.ref = t.stairs > 0 ? kStairRef : kFlatRef;
    b.material = t.material;
    // Both reference heights are multiples of 20, so the track line falls exactly on the top edge
    // of this row.
    int trackRow = b.ref / 20;
    paintGround(b, t, trackRow);
    for (const Feature& f : t.features) paintFeature(b, t, trackRow, f);
    return b;
}

// Types that analyse() accepts as a floor; it reports 2 and 3 among them as a hazard.
bool blocksDown(int type) { return type == 1 || type == 2 || type == 3 || (type >= 14 && type <= 16); }
bool grindable(int type) { return type == 5 || type == 6 || type == 7 || type == 8 || type == 10 || type == 13; }

// The index test comes first because an empty cell has -1, which must not reach the mask table.
// Masks are 20 x 20 and stored row by row: pixel (45, 310) is column 2, row 15, mask entry 10 * 20
// + 5 = 205.
bool solidAt(const Block& b, int x, int y) {
    const Tile& t = b.at(x / 20, y / 20);
    return t.index >= 0 && tileMasks()[t.index][(y % 20) * 20 + (x % 20)];
}

// Walks down each pixel column once and notes where solid runs begin. It works on mask pixels, not
// whole tiles, so sloped tiles can give a different height in each column.
BlockGeometry analyse(const Block& b) {
    BlockGeometry g;
    for (int x = 0; x < kBlockWidth; ++x) {
        // BlockGeometry gives these two arrays no starting values, so they are set here for each
        // column. A floor of -1 remains where nothing solid is found.
        g.floor[x] = -1;
        g.hazard[x] = false;
        bool inGrind = false, inRest = false;
        for (int y = 0; y < kBlockRows * 20; ++y) {
            const Tile& t = b.at(x / 20, y / 20);
            bool solid = solidAt(b, x, y);
            bool grind = solid && grindable(t.type);
            bool rest = solid && blocksDown(t.type);
            // The search begins at the track line, so a deck above the track is not taken for the
            // floor.
            if (y >= b.ref && rest && g.floor[x] < 0) {
                g.floor[x] = y;
                g.hazard[x] = t.type == 2 || t.type == 3;
            }
            // A top is noted only where a run begins: grindable tiles that touch make one entry,
            // and two rails above each other make two.
            if (grind && !inGrind) g.grindTops[x].push_back(y);
            // Landing tiles right under a deck do not add an entry of their own, since the run has
            // to begin with a ground tile.
            if (rest && !inRest && y < b.ref && t.type == T::ground) g.restTops[x].push_back(y);
            inGrind = grind;
            inRest = rest;
        }
    }
    // Looking at row 0 is enough because the finish is painted from the top row down; the loop
    // stops at its leftmost column.
    for (int c = 0; c < kBlockColumns; ++c)
        if (b.at(c, 0).type == T::finish) {
            g.finishColumn = c * 20;
            break;
        }
    return g;
}

}  // namespace

const std::vector<Block>& allBlocks() {
    // A static local is built on the first call, and other threads calling at that moment wait for
    // it. The vector is not changed afterwards, so references to its blocks stay valid until the
    // program ends.
    static const std::vector<Block> blocks = [] {
        std::vector<Template> t = templates();
        // A wrong count suggests that ids have shifted, so the tool stops here before any block is
        // built from the table.
        if (t.size() != kBlockCount) {
            std::fprintf(stderr, "contentgen: %zu block templates, expected %d\n", t.size(), kBlockCount);
            std::abort();
        }
        std::vector<Block> out;
        for (size_t i = 0; i < t.size(); ++i) out.push_back(build(static_cast<int>(i), t[i]));
        return out;
    }();
    return blocks;
}

const BlockGeometry& blockGeometry(int id) {
    static const std::vector<BlockGeometry> all = [] {
        std::vector<BlockGeometry> g;
        for (const Block& b : allBlocks()) g.push_back(analyse(b));
        return g;
    }();
    // at() throws std::out_of_range for an unknown id; a negative one becomes a huge index through
    // the cast and is caught in the same way.
    return all.at(static_cast<size_t>(id));
}

std::string blockFileText(const Block& block) {
    std::string out;
    for (int r = 0; r < kBlockRows; ++r) {
        for (int c = 0; c < kBlockColumns; ++c) {
            const Tile& t = block.at(c, r);
            // Every entry ends in a comma, the last of a row too. A cell that was not painted is
            // written as "-1:0,".
            out += std::to_string(t.index) + ":" + std::to_string(t.type) + ",";
        }
        out += "\n";
    }
    return out;
}

}  // namespace ContentGen
