// The own challenges (2, 3 and 4) of every career level. A condition that
// joins predicates with && stops at the first that fails; one with || is
// two tries at the same challenge, the second only when the first failed.

#include "ChallengesPerLevel.h"

#include "Challenges.h"

namespace MyPsVitaGame {

namespace {

constexpr GameData::AnimationName anim(unsigned id)
{
    return static_cast<GameData::AnimationName>(id);
}

const ChallengesPerLevel::Condition kConditions[Challenges::LEVELS][3] = {
    {nullptr, nullptr, nullptr},
    {
        // 1.2 No Sloppy Landings
        [](Challenges& c) { return c.checkAllLandings(0, 5) ? 1 : 0; },
        // 1.3 Land a Frontside Shove-It
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(20), Challenges::AT_LEAST) ? 1 : 0; },
        // 1.4 Land a Trick Perfect
        [](Challenges& c) { return c.checkLastLanding(1, 1) ? 1 : 0; },
    },
    {
        // 2.2 Do a Five-0 Grind
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(6), Challenges::AT_LEAST) ? 1 : 0; },
        // 2.3 Collect all the Grind Markers
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 2.4 Land a x5 Combo
        [](Challenges& c) { return c.checkComboSizeAndLanding(0, 5) ? 1 : 0; },
    },
    {
        // 3.2 Land a Kickflip
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(22), Challenges::AT_LEAST) ? 1 : 0; },
        // 3.3 Land 2 Tricks Perfect
        [](Challenges& c) { return c.checkForPerfectCombos(2) ? 1 : 0; },
        // 3.4 Pull a Perfect Grind
        [](Challenges& c) { return c.checkForLockGrind(1) ? 1 : 0; },
    },
    {
        // 4.2 Collect the Spray Cans & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 4.3 Gap the first Handrail
        [](Challenges& c) { return c.checkGapBonuses() ? 1 : 0; },
        // 4.4 Only Push twice
        [](Challenges& c) { return c.checkAnimations(3, anim(3), Challenges::AT_MOST) ? 1 : 0; },
    },
    {
        // 5.2 Grind the Road Closed sign
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 5.3 Grab all the Spray Cans & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 5.4 Score 5K in the first 200m
        [](Challenges& c) { return c.checkForDistanceAndScore(200, 5000) ? 1 : 0; },
    },
    {
        // 6.2 No Sketchy or Sloppy Landings
        [](Challenges& c) { return c.checkAnimations(0, anim(66), Challenges::EXACTLY) && c.checkAnimations(0, anim(12), Challenges::EXACTLY) ? 1 : 0; },
        // 6.3 No Trick or Combo under 1000 Points
        [](Challenges& c) { return c.checkMinimumComboScore(1000, 0) ? 1 : 0; },
        // 6.4 Grab the Spray Cans & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
    },
    {
        // 7.2 Collect the 2 Spray Cans & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 7.3 No Push allowed
        [](Challenges& c) { return c.checkAnimations(0, anim(3), Challenges::EXACTLY) ? 1 : 0; },
        // 7.4 Land a x10 Combo
        [](Challenges& c) { return c.checkComboSizeAndLanding(0, 10) ? 1 : 0; },
    },
    {
        // 8.2 Collect the Spray Can & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 8.3 Only Perfect Landings
        [](Challenges& c) { return c.checkAllLandings(1, 1) ? 1 : 0; },
        // 8.4 No Push allowed
        [](Challenges& c) { return c.checkAnimations(0, anim(3), Challenges::EXACTLY) ? 1 : 0; },
    },
    {
        // 9.2 Collect the 2 Spray Cans & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 9.3 Only 1 Push allowed
        [](Challenges& c) { return c.checkAnimations(1, anim(3), Challenges::AT_MOST) ? 1 : 0; },
        // 9.4 Pull 5 Perfect Grinds
        [](Challenges& c) { return c.checkForLockGrind(5) ? 1 : 0; },
    },
    {
        // 10.2 Grind the Bus
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 10.3 Collect the Spray Cans & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 10.4 Gap over the Road Closed sign
        [](Challenges& c) { return c.checkGapBonuses() ? 1 : 0; },
    },
    {
        // 11.2 No Trick or Combo under 200 Points
        [](Challenges& c) { return c.checkMinimumComboScore(200, 0) ? 1 : 0; },
        // 11.3 Grind both Forklifts
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 11.4 Land a Hardflip
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(31), Challenges::AT_LEAST) ? 1 : 0; },
    },
    {
        // 12.2 No Sloppy or Sketchy Landings
        [](Challenges& c) { return c.checkAllLandings(0, 5) && c.checkAllLandings(0, 4) ? 1 : 0; },
        // 12.3 Collect the Wrenches & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 12.4 Do a Nosegrind
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(7), Challenges::AT_LEAST) ? 1 : 0; },
    },
    {
        // 13.2 Grab the Wrench & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 13.3 Land a Varial Heelflip
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(34), Challenges::AT_LEAST) ? 1 : 0; },
        // 13.4 Grind all the Vehicles
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
    },
    {
        // 14.2 No Grinds in the first 300m
        [](Challenges& c) { return c.checkForDistanceAndGrinds(300, 0, Challenges::EXACTLY) ? 1 : 0; },
        // 14.3 Land a Frontside 360 Spin
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(61), Challenges::AT_LEAST) ? 1 : 0; },
        // 14.4 Land 2 Combos, both over 10K
        [](Challenges& c) { return c.checkMinimumComboScore(10000, 2) ? 1 : 0; },
    },
    {
        // 15.2 No Push allowed
        [](Challenges& c) { return c.checkAnimations(0, anim(3), Challenges::EXACTLY) ? 1 : 0; },
        // 15.3 Land an x18 Combo
        [](Challenges& c) { return c.checkComboSizeAndLanding(1, 18) ? 1 : 0; },
        // 15.4 Land a Backside 360 Shove-It
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(41), Challenges::AT_LEAST) ? 1 : 0; },
    },
    {
        // 16.2 Lock 10 Grinds
        [](Challenges& c) { return c.checkForLockGrind(10) ? 1 : 0; },
        // 16.3 Land a Frontside Flip
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(29), Challenges::AT_LEAST) ? 1 : 0; },
        // 16.4 Land a x40 Combo
        [](Challenges& c) { return c.checkComboSizeAndLanding(0, 40) ? 1 : 0; },
    },
    {
        // 17.2 Do 10 Spins or more & Finish
        [](Challenges& c) { return c.checkspins(10, Challenges::AT_LEAST) ? 1 : 0; },
        // 17.3 Grab the Wrench & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 17.4 Don't Kickflip or Heelflip
        [](Challenges& c) { return c.checkAnimDidntPlay(anim(22)) && c.checkAnimDidntPlay(anim(23)) ? 1 : 0; },
    },
    {
        // 18.2 Do a Boardslide
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(54), Challenges::AT_LEAST) ? 1 : 0; },
        // 18.3 Do 3 Combos over 15k
        [](Challenges& c) { return c.checkMinimumComboScore(15000, 3) ? 1 : 0; },
        // 18.4 Don't Push
        [](Challenges& c) { return c.checkAnimDidntPlay(anim(3)) ? 1 : 0; },
    },
    {
        // 19.2 100% Perfect Landings
        [](Challenges& c) { return c.checkAnimDidntPlay(anim(12)) && c.checkAnimDidntPlay(anim(66)) && c.checkAnimDidntPlay(anim(11)) && c.checkAnimDidntPlay(anim(65)) ? 1 : 0; },
        // 19.3 Grind both Cranes
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 19.4 Pull a Backside Flip to Five-0
        [](Challenges& c) { return c.checkTrickToGrind(anim(30), anim(6)) ? 1 : 0; },
    },
    {
        // 20.2 Collect the Wrench & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 20.3 Do a Bluntslide
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(8), Challenges::AT_LEAST) ? 1 : 0; },
        // 20.4 Finish in 1 Combo
        [](Challenges& c) { return c.checkNumberofLandings(1) ? 1 : 0; },
    },
    {
        // 21.2 Gap the Restaurant tables
        [](Challenges& c) { return c.checkGapBonuses() ? 1 : 0; },
        // 21.3 Do a Noseslide & a Tailslide
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(51), Challenges::AT_LEAST) && c.checkAnimationsCont(1, anim(9), Challenges::AT_LEAST) ? 1 : 0; },
        // 21.4 Land a x20 Combo
        [](Challenges& c) { return c.checkComboSizeAndLanding(0, 20) ? 1 : 0; },
    },
    {
        // 22.2 Grind the 3 Blocks
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 22.3 Grab all the Fish & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 22.4 Pull an Inward Heelflip to Tailslide
        [](Challenges& c) { return c.checkTrickToGrind(anim(37), anim(9)) ? 1 : 0; },
    },
    {
        // 23.2 Finish with 10k Score, no Grinds
        [](Challenges& c) { return c.checkForDistanceAndScore(400, 10000) && c.checkForGrinds(0, Challenges::EXACTLY) ? 1 : 0; },
        // 23.3 Grind all the Green Roofs
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 23.4 Land any 540 Spin
        [](Challenges& c) { return c.checkTwoConsecutiveAnims(anim(61), anim(60)) || c.checkTwoConsecutiveAnims(anim(60), anim(61)) ? 1 : 0; },
    },
    {
        // 24.2 Do 5 Perfect Grinds
        [](Challenges& c) { return c.checkForLockGrind(5) ? 1 : 0; },
        // 24.3 Pull a Frontside 360 Shove-It out of a Noseslide
        [](Challenges& c) { return c.checkTwoConsecutiveAnims(anim(51), anim(40)) ? 1 : 0; },
        // 24.4 Land 2 Combos, both over 30K
        [](Challenges& c) { return c.checkMinimumComboScore(30000, 2) ? 1 : 0; },
    },
    {
        // 25.2 Don't Grind (sorry)
        [](Challenges& c) { return c.checkForGrinds(0, Challenges::EXACTLY) ? 1 : 0; },
        // 25.3 Grind the Tricky Roofs
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 25.4 Finish in 1 Combo. Score 500k. Be a Ninja
        [](Challenges& c) { return c.checkMinimumComboScore(500000, 1) ? 1 : 0; },
    },
    {
        // 26.2 Grind the Narrow Signs
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 26.3 No Grinds in the first 160m
        [](Challenges& c) { return c.checkForDistanceAndGrinds(160, 0, Challenges::EXACTLY) ? 1 : 0; },
        // 26.4 Land 2 Frontside Bigspins
        [](Challenges& c) { return c.checkAnimationsCont(2, anim(45), Challenges::AT_LEAST) ? 1 : 0; },
    },
    {
        // 27.2 Find the Fish & Finish!
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 27.3 Only do 3 Grinds in the first 150m
        [](Challenges& c) { return c.checkForDistanceAndGrinds(150, 3, Challenges::EXACTLY) ? 1 : 0; },
        // 27.4 Pull a 360 Flip to Nosebluntslide
        [](Challenges& c) { return c.checkTrickToGrind(anim(42), anim(55)) ? 1 : 0; },
    },
    {
        // 28.2 Collect the Fish & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 28.3 Grind the Long Market Roof
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 28.4 Land a Hardflip 180 Spin
        [](Challenges& c) { return c.checkTwoConsecutiveAnims(anim(31), anim(60)) || c.checkTwoConsecutiveAnims(anim(31), anim(61)) ? 1 : 0; },
    },
    {
        // 29.2 Grind the Benches around the Cafe
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 29.3 Don't land between 330m & 380m
        [](Challenges& c) { return c.checkDistanceAndLandings(330, 380) ? 1 : 0; },
        // 29.4 Pull a Shove-It Flip to Smith Grind
        [](Challenges& c) { return c.checkTrickToGrind(anim(28), anim(52)) ? 1 : 0; },
    },
    {
        // 30.2 Clear the Super Gap!
        [](Challenges& c) { return c.checkGapBonuses() ? 1 : 0; },
        // 30.3 No Pushing!
        [](Challenges& c) { return c.checkAnimDidntPlay(anim(3)) ? 1 : 0; },
        // 30.4 Pull 2 Crooked Grinds
        [](Challenges& c) { return c.checkAnimationsCont(2, anim(57), Challenges::AT_LEAST) ? 1 : 0; },
    },
    {
        // 31.2 Grind the Helicopters
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 31.3 Pull a Laserflip out of a Five-0
        [](Challenges& c) { return c.checkTwoConsecutiveAnims(anim(6), anim(44)) ? 1 : 0; },
        // 31.4 No Trick or Combo under 500 Points
        [](Challenges& c) { return c.checkMinimumComboScore(500, 0) ? 1 : 0; },
    },
    {
        // 32.2 Grab the Uranium Rods & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 32.3 Grind both Guard Towers
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 32.4 Land an Impossible, twice!
        [](Challenges& c) { return c.checkAnimationsCont(2, anim(43), Challenges::AT_LEAST) ? 1 : 0; },
    },
    {
        // 33.2 Grab the Gap Marker
        [](Challenges& c) { return c.checkGapBonuses() ? 1 : 0; },
        // 33.3 Collect the Uranium Rod & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 33.4 Pull any 360 Spin to Noseslide
        [](Challenges& c) { return c.checkTrickToGrind(anim(61), anim(51)) || c.checkTrickToGrind(anim(60), anim(51)) ? 1 : 0; },
    },
    {
        // 34.2 Get the Uranium Rod & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 34.3 Land a 360 Flip, twice!
        [](Challenges& c) { return c.checkAnimationsCont(2, anim(42), Challenges::AT_LEAST) ? 1 : 0; },
        // 34.4 Only Push once
        [](Challenges& c) { return c.checkAnimations(1, anim(3), Challenges::AT_MOST) ? 1 : 0; },
    },
    {
        // 35.2 Pull a Hardflip out of a Nosegrind
        [](Challenges& c) { return c.checkTwoConsecutiveAnims(anim(7), anim(31)) ? 1 : 0; },
        // 35.3 Grab all the Uranium Rods & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 35.4 No Kickflips or Heelflips
        [](Challenges& c) { return c.checkAnimDidntPlay(anim(22)) && c.checkAnimDidntPlay(anim(23)) ? 1 : 0; },
    },
    {
        // 36.2 Grind the Bunkers
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 36.3 Land x2 Bigspin Flips
        [](Challenges& c) { return c.checkAnimationsCont(2, anim(47), Challenges::AT_LEAST) ? 1 : 0; },
        // 36.4 Don't touch the floor between 320m & 600m
        [](Challenges& c) { return c.checkDistanceAndLandings(320, 600) ? 1 : 0; },
    },
    {
        // 37.2 Finish in 1 Huge Combo
        [](Challenges& c) { return c.checkNumberofLandings(1) ? 1 : 0; },
        // 37.3 Grab that 1 Uranium Rod & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 37.4 Don't Grind Helicopters
        [](Challenges& c) { return c.checkNoGrindAreas(97) && c.checkNoGrindAreas(98) && c.checkNoGrindAreas(99) ? 1 : 0; },
    },
    {
        // 38.2 Grind all the Vehicles, Towers & Missiles!
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 38.3 Pull a Bigspin Heel to Nosegrind
        [](Challenges& c) { return c.checkTrickToGrind(anim(48), anim(7)) ? 1 : 0; },
        // 38.4 No Trick or Combo under 15K
        [](Challenges& c) { return c.checkMinimumComboScore(15000, 0) ? 1 : 0; },
    },
    {
        // 39.2 No Grinds for first 300m
        [](Challenges& c) { return c.checkForDistanceAndGrinds(300, 0, Challenges::EXACTLY) ? 1 : 0; },
        // 39.3 Collect all the Uranium Rods & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 39.4 Land x2 360 Inward Heelflips
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(50), Challenges::AT_LEAST) ? 1 : 0; },
    },
    {
        // 40.2 Grab the 6 Uranium Rods & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 40.3 Pull a Backside Bigspin to Five-0
        [](Challenges& c) { return c.checkTrickToGrind(anim(46), anim(6)) ? 1 : 0; },
        // 40.4 Only Sick & Perfect Landings
        [](Challenges& c) { return c.checkAllLandings(0, 5) && c.checkAllLandings(0, 4) && c.checkAllLandings(0, 3) ? 1 : 0; },
    },
    {
        // 41.2 Grind the High Pink Sign
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 41.3 Gap to the Godzilla
        [](Challenges& c) { return c.checkGapBonuses() ? 1 : 0; },
        // 41.4 Collect the Kitten Head & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
    },
    {
        // 42.2 Finish in 2 Huge Combos
        [](Challenges& c) { return c.checkNumberofLandings(2) ? 1 : 0; },
        // 42.3 Grind the Yellow/Green Sign
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 42.4 Land a 360 Hardflip
        [](Challenges& c) { return c.checkAnimationsCont(1, anim(49), Challenges::AT_LEAST) ? 1 : 0; },
    },
    {
        // 43.2 Gap the Spikes
        [](Challenges& c) { return c.checkGapBonuses() ? 1 : 0; },
        // 43.3 Find the 4 Kitten Heads & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 43.4 Grind the High Sign Gap
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
    },
    {
        // 44.2 Finish in 1 Big Combo
        [](Challenges& c) { return c.checkNumberofLandings(1) ? 1 : 0; },
        // 44.3 Grind the 3 High Pink Signs
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 44.4 Do 10 Perfect Grinds
        [](Challenges& c) { return c.checkForLockGrind(10) ? 1 : 0; },
    },
    {
        // 45.2 Grind all the High Signs
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 45.3 Pull 30 Spins or more & Finish
        [](Challenges& c) { return c.checkspins(30, Challenges::AT_LEAST) ? 1 : 0; },
        // 45.4 Gap from the Curvy Sign
        [](Challenges& c) { return c.checkGapBonuses() ? 1 : 0; },
    },
    {
        // 46.2 Pull a 360 Flip out of a Crooked Grind
        [](Challenges& c) { return c.checkTwoConsecutiveAnims(anim(57), anim(42)) ? 1 : 0; },
        // 46.3 Collect the Kitten Head & Finish
        [](Challenges& c) { return c.checkCollectables() ? 1 : 0; },
        // 46.4 Grind the Kanji Sign
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
    },
    {
        // 47.2 Land a Frontside Flip 360
        [](Challenges& c) { return c.checkTwoConsecutiveAnims(anim(29), anim(61)) ? 1 : 0; },
        // 47.3 Pull 10 different Tricks or more & Finish
        [](Challenges& c) { return c.checkDifferentTricks(10) ? 1 : 0; },
        // 47.4 Hit the Huge Ramp Gap
        [](Challenges& c) { return c.checkGapBonuses() ? 1 : 0; },
    },
    {
        // 48.2 Pull a Shove-It Flip to Boardslide
        [](Challenges& c) { return c.checkTrickToGrind(anim(28), anim(54)) ? 1 : 0; },
        // 48.3 Grind the Pink Kanji Sign
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 48.4 Pull 50 Spins or more & Finish
        [](Challenges& c) { return c.checkspins(50, Challenges::AT_LEAST) ? 1 : 0; },
    },
    {
        // 49.2 Land a Bigspin Heel 360 Spin
        [](Challenges& c) { return c.checkTwoConsecutiveAnims(anim(48), anim(61)) ? 1 : 0; },
        // 49.3 Grind the 2 Curvy Signs
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 49.4 Finish in 1 Massive Combo
        [](Challenges& c) { return c.checkNumberofLandings(1) ? 1 : 0; },
    },
    {
        // 50.2 Pull an Impossible to Nosebluntslide
        [](Challenges& c) { return c.checkTrickToGrind(anim(43), anim(55)) ? 1 : 0; },
        // 50.3 Follow the Grind Markers
        [](Challenges& c) { return c.checkGrindBonuses() ? 1 : 0; },
        // 50.4 Pull 15 different Tricks or more & Finish
        [](Challenges& c) { return c.checkDifferentTricks(15) ? 1 : 0; },
    },
};

}  // namespace

ChallengesPerLevel::Condition ChallengesPerLevel::condition(unsigned level, unsigned challenge)
{
    if (level < 1 || level >= (unsigned)Challenges::LEVELS || challenge < 2 || challenge > 4)
        return nullptr;
    return kConditions[level][challenge - 2];
}

int Challenges::checkUrbanOne() { return runLevelConditions(1); }
int Challenges::checkUrbanTwo() { return runLevelConditions(2); }
int Challenges::checkUrbanThree() { return runLevelConditions(3); }
int Challenges::checkUrbanFour() { return runLevelConditions(4); }
int Challenges::checkUrbanFive() { return runLevelConditions(5); }
int Challenges::checkUrbanProOne() { return runLevelConditions(6); }
int Challenges::checkUrbanProTwo() { return runLevelConditions(7); }
int Challenges::checkUrbanProThree() { return runLevelConditions(8); }
int Challenges::checkUrbanProFour() { return runLevelConditions(9); }
int Challenges::checkUrbanProFive() { return runLevelConditions(10); }
int Challenges::checkJunkOne() { return runLevelConditions(11); }
int Challenges::checkJunkTwo() { return runLevelConditions(12); }
int Challenges::checkJunkThree() { return runLevelConditions(13); }
int Challenges::checkJunkFour() { return runLevelConditions(14); }
int Challenges::checkJunkFive() { return runLevelConditions(15); }
int Challenges::checkJunkProOne() { return runLevelConditions(16); }
int Challenges::checkJunkProTwo() { return runLevelConditions(17); }
int Challenges::checkJunkProThree() { return runLevelConditions(18); }
int Challenges::checkJunkProFour() { return runLevelConditions(19); }
int Challenges::checkJunkProFive() { return runLevelConditions(20); }
int Challenges::checkMarsayOne() { return runLevelConditions(21); }
int Challenges::checkMarsayTwo() { return runLevelConditions(22); }
int Challenges::checkMarsayThree() { return runLevelConditions(23); }
int Challenges::checkMarsayFour() { return runLevelConditions(24); }
int Challenges::checkMarsayFive() { return runLevelConditions(25); }
int Challenges::checkMarsayProOne() { return runLevelConditions(26); }
int Challenges::checkMarsayProTwo() { return runLevelConditions(27); }
int Challenges::checkMarsayProThree() { return runLevelConditions(28); }
int Challenges::checkMarsayProFour() { return runLevelConditions(29); }
int Challenges::checkMarsayProFive() { return runLevelConditions(30); }
int Challenges::checkAirbaseOne() { return runLevelConditions(31); }
int Challenges::checkAirbaseTwo() { return runLevelConditions(32); }
int Challenges::checkAirbaseThree() { return runLevelConditions(33); }
int Challenges::checkAirbaseFour() { return runLevelConditions(34); }
int Challenges::checkAirbaseFive() { return runLevelConditions(35); }
int Challenges::checkAirbaseOnePro() { return runLevelConditions(36); }
int Challenges::checkAirbaseTwoPro() { return runLevelConditions(37); }
int Challenges::checkAirbaseThreePro() { return runLevelConditions(38); }
int Challenges::checkAirbaseFourPro() { return runLevelConditions(39); }
int Challenges::checkAirbaseFivePro() { return runLevelConditions(40); }
int Challenges::checkNeonOne() { return runLevelConditions(41); }
int Challenges::checkNeonTwo() { return runLevelConditions(42); }
int Challenges::checkNeonThree() { return runLevelConditions(43); }
int Challenges::checkNeonFour() { return runLevelConditions(44); }
int Challenges::checkNeonFive() { return runLevelConditions(45); }
int Challenges::checkNeonOnePro() { return runLevelConditions(46); }
int Challenges::checkNeonTwoPro() { return runLevelConditions(47); }
int Challenges::checkNeonThreePro() { return runLevelConditions(48); }
int Challenges::checkNeonFourPro() { return runLevelConditions(49); }
int Challenges::checkNeonFivePro() { return runLevelConditions(50); }

int ChallengesPerLevel::checkLevel(Challenges& challenges, unsigned level)
{
    switch (level) {
    case 1: return challenges.checkUrbanOne();
    case 2: return challenges.checkUrbanTwo();
    case 3: return challenges.checkUrbanThree();
    case 4: return challenges.checkUrbanFour();
    case 5: return challenges.checkUrbanFive();
    case 6: return challenges.checkUrbanProOne();
    case 7: return challenges.checkUrbanProTwo();
    case 8: return challenges.checkUrbanProThree();
    case 9: return challenges.checkUrbanProFour();
    case 10: return challenges.checkUrbanProFive();
    case 11: return challenges.checkJunkOne();
    case 12: return challenges.checkJunkTwo();
    case 13: return challenges.checkJunkThree();
    case 14: return challenges.checkJunkFour();
    case 15: return challenges.checkJunkFive();
    case 16: return challenges.checkJunkProOne();
    case 17: return challenges.checkJunkProTwo();
    case 18: return challenges.checkJunkProThree();
    case 19: return challenges.checkJunkProFour();
    case 20: return challenges.checkJunkProFive();
    case 21: return challenges.checkMarsayOne();
    case 22: return challenges.checkMarsayTwo();
    case 23: return challenges.checkMarsayThree();
    case 24: return challenges.checkMarsayFour();
    case 25: return challenges.checkMarsayFive();
    case 26: return challenges.checkMarsayProOne();
    case 27: return challenges.checkMarsayProTwo();
    case 28: return challenges.checkMarsayProThree();
    case 29: return challenges.checkMarsayProFour();
    case 30: return challenges.checkMarsayProFive();
    case 31: return challenges.checkAirbaseOne();
    case 32: return challenges.checkAirbaseTwo();
    case 33: return challenges.checkAirbaseThree();
    case 34: return challenges.checkAirbaseFour();
    case 35: return challenges.checkAirbaseFive();
    case 36: return challenges.checkAirbaseOnePro();
    case 37: return challenges.checkAirbaseTwoPro();
    case 38: return challenges.checkAirbaseThreePro();
    case 39: return challenges.checkAirbaseFourPro();
    case 40: return challenges.checkAirbaseFivePro();
    case 41: return challenges.checkNeonOne();
    case 42: return challenges.checkNeonTwo();
    case 43: return challenges.checkNeonThree();
    case 44: return challenges.checkNeonFour();
    case 45: return challenges.checkNeonFive();
    case 46: return challenges.checkNeonOnePro();
    case 47: return challenges.checkNeonTwoPro();
    case 48: return challenges.checkNeonThreePro();
    case 49: return challenges.checkNeonFourPro();
    case 50: return challenges.checkNeonFivePro();
    default: return 0;
    }
}

}  // namespace MyPsVitaGame
