#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Battle/Client/BattleFieldLayer.h"
#include "support/FieldLayerKit.h"
#include "CastleTown/CastleTownMain.h"
#include "SoundFixture.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"

namespace {

using audio::StandIn;
using engine::Point;
using engine::Rect;
using Sound::SoundManager;

// Has to equal the screen width the sound code divides by, since the expected pans are fractions
// of it: x = 852 is 0.75 of the width, so the pan is (0.75 - 0.5) / 1.3333 = 0.1875.
constexpr float kW = 1136.f;
constexpr float kH = 640.f;

class SoundPositionalTest : public soundtest::ManagerTest {
protected:
    // A battle field shown at scale 1 from the picture origin (world = screen),
    // with limits wide enough that nothing is pulled back.
    BattleFieldLayer* addField() {
        // A test that calls this gets a view that takes part in placing sounds at once; the
        // pointer is needed only to change scale or scroll afterwards.
        BattleFieldLayer* field = testkit::createPicturelessFieldLayer();
        field->getTouchesController().init(Rect(-5000.f, -5000.f, 12000.f, 12000.f), Rect(0.f, 0.f, kW, kH));
        scene->addChild(field);
        return field;
    }
    // Volume factor at the left or right screen edge, half a width from the centre: 1 - 0.5 / 1.2
    // = 0.5833.
    static float edgeVolume() { return 1.f - 0.5f / 1.2f; }
};

// Pan is (x / width - 0.5) / 1.3333, held within -0.75 and 0.75, and volume is 1 - |x / width -
// 0.5| / 1.2, never under 0.2. For x = -2000 the offset is about -2.26 widths, giving a raw pan of
// -1.70 and a raw volume of -0.88, so both limits apply.
TEST_F(SoundPositionalTest, PanAndVolumeFollowThePlaceOnTheScreen) {
    addField();
    const struct {
        float x;
        float pan;
        float volume;
    } cases[] = {
        {kW / 2, 0.f, 1.f},
        {0.f, -0.375f, edgeVolume()},
        {kW, 0.375f, edgeVolume()},
        {kW * 0.75f, 0.1875f, 1.f - 0.25f / 1.2f},
        {-2000.f, -0.75f, 0.2f},
        {5000.f, 0.75f, 0.2f},
    };
    for (const auto& c : cases) {
        // The height is 100 and not the centre's 320, yet the middle case still expects full
        // volume: only the horizontal offset attenuates.
        const unsigned int id = manager->playSEWithPosition("SE_WEP_BOM", Point(c.x, 100.f), 1.f);
        ASSERT_NE(id, kAdxInvalidPlaybackID) << c.x;
        const audio::PlaybackRecord r = playback(id);
        EXPECT_EQ(r.player, ADX_PLAYER_GROUP_SE);
        EXPECT_EQ(r.cueName, "SE_WEP_BOM");
        EXPECT_NEAR(r.pan[0], c.pan, 1e-4) << c.x;
        EXPECT_NEAR(r.pan[1], c.pan, 1e-4) << c.x;
        EXPECT_NEAR(r.volume, c.volume, 1e-4) << c.x;
    }
}

// The volume is multiplied by the square of the scale, with the scale counted as at most 1: 0.8 *
// 0.5 * 0.5 = 0.2 when zoomed out, and still 0.8 at scale 2. Both points are picked to land on the
// screen's centre, so pan and distance add nothing.
TEST_F(SoundPositionalTest, ZoomedOutToAHalfAnEffectPlaysAtAQuarter) {
    BattleFieldLayer* field = addField();
    field->getTouchesController().setScale(0.5f);
    EXPECT_FLOAT_EQ(SoundManager::getScreenScale(), 0.5f);
    // The picture point now at the screen's centre.
    const unsigned int id = manager->playSEWithPosition("SE_WEP_BOM", Point(kW, kH), 0.8f);
    EXPECT_NEAR(playback(id).pan[0], 0.f, 1e-5);
    EXPECT_NEAR(playback(id).volume, 0.2f, 1e-5);
    field->getTouchesController().setScale(2.f);
    const unsigned int close = manager->playSEWithPosition("SE_WEP_BOM", Point(kW / 4, kH / 4), 0.8f);
    EXPECT_NEAR(playback(close).volume, 0.8f, 1e-5) << "zooming in does not make it louder";
}

// With neither view in the scene there is nothing to convert by, so the point becomes (0, 0) at
// scale 1. The effect still plays, but as if at the left edge: pan -0.375 and volume 0.5833,
// wherever the world point is.
TEST_F(SoundPositionalTest, OutsideTheFieldAndTheTownPointsSitAtTheScreenOrigin) {
    EXPECT_EQ(SoundManager::getScreenPoint(Point(500.f, 300.f)), Point());
    EXPECT_FLOAT_EQ(SoundManager::getScreenScale(), 1.f);
    const unsigned int id = manager->playSEWithPosition("SE_WEP_BOM", Point(500.f, 300.f), 1.f);
    EXPECT_NEAR(playback(id).pan[0], -0.375f, 1e-5);
    EXPECT_NEAR(playback(id).volume, edgeVolume(), 1e-5);
}

TEST_F(SoundPositionalTest, TheTownViewPlacesSoundsWhenNoBattleFieldExists) {
    CastleTownMain* town = CastleTownMain::create();
    scene->addChild(town);
    town->getTouchesController().setScale(1.f);
    // Scroll is added after scaling: 1136 * 1 - 568 = 568, half the width.
    town->getTouchesController().setScrollPos(Point(-kW / 2, 0.f));
    // Picture x 1136 is now at the screen's centre.
    const unsigned int id = manager->playSEWithPosition("SE_WEP_BOM", Point(kW, 100.f), 1.f);
    EXPECT_NEAR(playback(id).pan[0], 0.f, 1e-5);
    // The town stays in the scene, so both views could answer now. The field has no scroll, which
    // puts the same world point at x = 1136, the right edge, and tells the two views apart.
    BattleFieldLayer* field = addField();
    const unsigned int inBattle = manager->playSEWithPosition("SE_WEP_BOM", Point(kW, 100.f), 1.f);
    EXPECT_NEAR(playback(inBattle).pan[0], 0.375f, 1e-5) << "the battle field goes first";
    (void)field;
}

TEST_F(SoundPositionalTest, VolumeRulesForTheForcedAndTheRecordedForms) {
    addField();
    // Master volume is given in percent, so 50 halves whatever the position leaves.
    manager->setMasterVolume_SE_and_Voice(50);
    EXPECT_EQ(manager->playSEWithPosition("SE_WEP_BOM", Point(kW / 2, 0.f), 0.f), kAdxInvalidPlaybackID);
    EXPECT_EQ(manager->playSEWithPosition("SE_NOT_THERE", Point(kW / 2, 0.f), 1.f), kAdxInvalidPlaybackID);
    // Volume 0 makes the plain form return the invalid id without playing, while the forced form
    // starts a real playback.
    const unsigned int silent = manager->forcePlaySEWithPosition("SE_WEP_BOM", Point(kW / 2, 0.f), 0.f, 1.f);
    ASSERT_NE(silent, kAdxInvalidPlaybackID) << "the forced form plays at volume 0";
    EXPECT_FLOAT_EQ(playback(silent).volume, 0.f);
    // The last argument acts as a power on the distance attenuation: 0.5833 * 0.5833 * 0.5 master
    // = 0.1701. With 1 the edge factor would count once.
    const unsigned int squared = manager->forcePlaySEWithPosition("SE_WEP_BOM", Point(0.f, 0.f), 1.f, 2.f);
    EXPECT_NEAR(playback(squared).volume, edgeVolume() * edgeVolume() * 0.5f, 1e-5);
    // Forced playbacks stay out of the recent list; the plain form below does enter it.
    for (int i = 0; i < SoundManager::kRecentSECount; ++i) {
        EXPECT_NE(manager->getRecentSE(i).id, silent);
        EXPECT_NE(manager->getRecentSE(i).id, squared);
    }

    const unsigned int recorded = manager->playSEWithPosition("SE_WEP_BOM", Point(10.f, 20.f), 1.f);
    bool found = false;
    for (int i = 0; i < SoundManager::kRecentSECount; ++i) found |= manager->getRecentSE(i).id == recorded;
    EXPECT_TRUE(found);
    // Recent entries are short-lived: after sixteen steps each slot is back to id 0, the empty
    // mark.
    pump.step(16);
    for (int i = 0; i < SoundManager::kRecentSECount; ++i) EXPECT_EQ(manager->getRecentSE(i).id, 0u);
}

// Continuous effects share a ring of ten slots. A start takes the slot after the write index and
// moves the index there, so ten starts fill slots 1 to 9 and then 0. The eleventh comes round to
// slot 1 and stops the playback that held it, which is the oldest one.
TEST_F(SoundPositionalTest, AnEleventhContinuousEffectStopsTheOneAfterTheWriteIndex) {
    addField();
    std::vector<unsigned int> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(manager->playCtrlSE("SE_ENV_CRAFT", Point(10.f * i, 0.f), 0.3f, 1.f));
    for (int i = 0; i < 10; ++i) {
        // From the slot after the write index: the first goes to slot 1, the tenth to slot 0.
        EXPECT_EQ(manager->getCtrlSE((i + 1) % 10).id, ids[i]) << i;
        EXPECT_TRUE(manager->getCtrlSE((i + 1) % 10).follow);
        EXPECT_FALSE(manager->getCtrlSE((i + 1) % 10).environment);
    }
    EXPECT_EQ(manager->getCtrlSEWriteIndex(), 0);
    const unsigned int eleventh = manager->playCtrlSE("SE_ENV_CRAFT", Point(500.f, 0.f), 0.3f, 1.f);
    EXPECT_FALSE(adx2_isValidPlaybackID(ids[0]));
    EXPECT_EQ(manager->getCtrlSE(1).id, eleventh);
    EXPECT_EQ(manager->getCtrlSEWriteIndex(), 1);
    for (int i = 1; i < 10; ++i) EXPECT_TRUE(adx2_isValidPlaybackID(ids[i])) << i;
    // The index moves only once a playback has started. Otherwise a missing cue would push a
    // running effect out of its slot for nothing.
    EXPECT_EQ(manager->playCtrlSE("SE_NOT_THERE", Point(), 1.f, 1.f), kAdxInvalidPlaybackID);
    EXPECT_EQ(manager->getCtrlSEWriteIndex(), 1) << "a sound that did not start takes no slot";
}

// A continuous effect keeps its world point, and a timed follow-up recomputes pan and volume from
// the current view. Scrolling alone therefore changes nothing until the timer runs out.
TEST_F(SoundPositionalTest, ContinuousEffectsFollowTheViewAndLeaveWhenTheyEnd) {
    BattleFieldLayer* field = addField();
    const unsigned int id = manager->playCtrlSE("SE_ENV_CRAFT", Point(kW / 2, kH / 2), 1.f, 1.f);
    EXPECT_NEAR(playback(id).pan[0], 0.f, 1e-5);
    // Screen x becomes 568 + 568 = 1136, so the next follow-up should give the edge values.
    field->getTouchesController().setScrollPos(Point(kW / 2, 0.f));
    // The point is now at the right edge; the follow-up runs every 0.064 s.
    pump.step();
    EXPECT_NEAR(playback(id).pan[0], 0.f, 1e-5) << "not yet: the timer has not run out";
    pump.step();
    EXPECT_NEAR(playback(id).pan[0], 0.375f, 1e-5);
    EXPECT_NEAR(playback(id).volume, edgeVolume(), 1e-5);
    // Remembered to show below that an ended playback receives no further updates.
    const int updates = playback(id).updates;

    // Takes slot 2 and keeps running while the first one ends, so dropping slot 1 must leave it
    // alone.
    const unsigned int stopped = manager->playCtrlSE("SE_ENV_CRAFT", Point(), 1.f, 1.f);
    StandIn::finishPlayback(id);
    // Two steps were enough for a follow-up before, so three are sure to contain another one,
    // which is where the ended playback is noticed and its slot released.
    pump.step(3);
    EXPECT_FALSE(manager->getCtrlSE(1).active) << "an ended playback is dropped";
    EXPECT_EQ(playback(id).updates, updates);
    // Stopping by id frees the slot immediately, with no step needed.
    manager->stopSE(stopped);
    EXPECT_FALSE(manager->getCtrlSE(2).active);
    EXPECT_FALSE(adx2_isValidPlaybackID(stopped));
}

// Environment sounds use the same ten slots but get no distance or zoom attenuation; an AISAC
// control carries that instead, as 1 - (1 - |pan|) * 0.5 * scale. Here the pan is -0.225, so the
// value is 1 - 0.775 * 0.5 * 0.8 = 0.69, while the volume is just 0.6 * 0.5 master = 0.3.
TEST_F(SoundPositionalTest, EnvironmentSoundsGetAnAisacValueAndAreStartedOncePerCue) {
    BattleFieldLayer* field = addField();
    field->getTouchesController().setScale(0.8f);
    manager->setMasterVolume_SE_and_Voice(50);
    // Screen x = 0.8 * 284 = 227.2; pan = (0.2 - 0.5) / 1.3333.
    const Point world(284.f, 100.f);
    const float pan = (227.2f / kW - 0.5f) / 1.3333f;
    const unsigned int id = manager->playEnvSE("SE_ENV_WATER", world, 0.6f);
    ASSERT_NE(id, kAdxInvalidPlaybackID);
    audio::PlaybackRecord r = playback(id);
    EXPECT_NEAR(r.pan[0], pan, 1e-4);
    EXPECT_NEAR(r.volume, 0.3f, 1e-5) << "no screen attenuation for environment sounds";
    EXPECT_NEAR(r.aisac.at(0), 1.f - (1.f - std::fabs(pan)) * 0.5f * 0.8f, 1e-4);
    const SoundManager::CtrlSE& entry = manager->getCtrlSE(1);
    EXPECT_TRUE(entry.environment);
    // The stored volume already includes the master volume.
    EXPECT_FLOAT_EQ(entry.volume, 0.3f);
    EXPECT_FLOAT_EQ(entry.factor, 1.f);

    // The town asks again every few frames: the same playback moves.
    const int started = StandIn::startedCount();
    // A cue that is already playing as an environment sound is moved and its id returned, so
    // repeated calls don't pile up playbacks. The new screen x is 710 * 0.8 = 568, the centre.
    EXPECT_EQ(manager->playEnvSE("SE_ENV_WATER", Point(710.f, 100.f), 0.6f), id);
    EXPECT_EQ(StandIn::startedCount(), started);
    EXPECT_NEAR(playback(id).pan[0], 0.f, 1e-4);
    EXPECT_NEAR(playback(id).volume, 0.3f, 1e-5) << "moving an environment sound keeps its volume";
    const unsigned int other = manager->playEnvSE("SE_ENV_FARM", world, 1.f);
    EXPECT_NE(other, id);
    const unsigned int ctrl = manager->playCtrlSE("SE_ENV_CRAFT", world, 1.f, 1.f);

    manager->stopEnvSE();
    EXPECT_FALSE(adx2_isValidPlaybackID(id));
    EXPECT_FALSE(adx2_isValidPlaybackID(other));
    EXPECT_TRUE(adx2_isValidPlaybackID(ctrl)) << "only environment sounds stop";

    // At pan 0 and scale 4 the formula gives 1 - 0.5 * 4 = -1, which is raised to 0.
    field->getTouchesController().setScale(4.f);
    const unsigned int near = manager->playEnvSE("SE_ENV_TALK", Point(kW / 8, kH / 8), 1.f);
    EXPECT_NEAR(playback(near).pan[0], 0.f, 1e-4);
    EXPECT_FLOAT_EQ(playback(near).aisac.at(0), 0.f) << "close up the value stops at 0";
    // The next call uses the same cue, so without this stop it would move the running playback and
    // not start a new one.
    manager->stopEnvSE();

    manager->setEnvSEEnabled(false);
    // At scale 4 this point sits at the right edge, where the formula would end at 0 (1 - 0.625 *
    // 0.5 * 4 = -0.25). The expected 1 shows that the switch bypasses the formula.
    const unsigned int flat = manager->playEnvSE("SE_ENV_TALK", world, 1.f);
    EXPECT_FLOAT_EQ(playback(flat).aisac.at(0), 1.f);
}

// Three voices can wait at a time, and a further request returns false however short its delay is.
// A waiting voice frees its slot, marked by voice id -1, when it comes due. The last argument
// chooses between positional and two-dimensional playback.
TEST_F(SoundPositionalTest, AFourthDelayedVoiceIsDroppedAndWaitingOnesPlayOnTime) {
    addField();
    const int voice = adx2_getIDByName("SE_HUM1_VOICE1");
    const int death = adx2_getIDByName("SE_HUM2_DEATH1");
    const int attack = adx2_getIDByName("SE_HUM3_ATTACK1");
    EXPECT_TRUE(manager->playDelayVoiceWithPosition(voice, Point(0.f, 0.f), 0.09f, 1.f, true));
    EXPECT_TRUE(manager->playDelayVoiceWithPosition(death, Point(kW / 2, 0.f), 0.19f, 0.5f, false));
    EXPECT_TRUE(manager->playDelayVoiceWithPosition(attack, Point(kW / 2, 0.f), 0.45f, 1.f, true));
    EXPECT_FALSE(manager->playDelayVoiceWithPosition(voice, Point(), 0.1f, 1.f, true));
    EXPECT_EQ(manager->getDelayVoice(0).voiceId, voice);
    EXPECT_EQ(manager->getDelayVoice(2).voiceId, attack);
    EXPECT_EQ(StandIn::startedCount(), 0);

    pump.step(3);
    ASSERT_EQ(StandIn::startedCount(), 1);
    EXPECT_EQ(last().cueName, "SE_HUM1_VOICE1");
    EXPECT_EQ(last().player, ADX_PLAYER_GROUP_VOICE);
    EXPECT_NEAR(last().pan[0], -0.375f, 1e-5) << "positional";
    EXPECT_EQ(manager->getDelayVoice(0).voiceId, -1);
    pump.step(3);
    EXPECT_EQ(last().cueName, "SE_HUM2_DEATH1");
    EXPECT_FLOAT_EQ(last().pan[0], 0.f);
    EXPECT_FLOAT_EQ(last().volume, 0.5f) << "two-dimensional: no attenuation";
    EXPECT_TRUE(manager->playDelayVoiceWithPosition(voice, Point(), 0.09f, 1.f, true)) << "a slot is free again";
    // Long enough for both the 0.45 s voice, still waiting from the start, and the new 0.09 s one,
    // which brings the count to four.
    pump.step(12);
    EXPECT_EQ(StandIn::startedCount(), 4);
}

// Id 0 is a valid voice for immediate playback but is refused when a delay is given, and no slot
// is taken. Id -1 is refused even without a delay.
TEST_F(SoundPositionalTest, VoiceZeroIsNeverDelayedButPlaysAtOnceWithoutDelay) {
    writeBank("Stage00.acb", "{\"id\":0,\"name\":\"SE_ZERO_VOICE\"}");
    ASSERT_TRUE(manager->loadStageSoundData("Stage00.acb"));
    EXPECT_FALSE(manager->playDelayVoiceWithPosition(0, Point(), 0.5f, 1.f, false));
    EXPECT_EQ(manager->getDelayVoice(0).voiceId, -1);
    EXPECT_TRUE(manager->playDelayVoiceWithPosition(0, Point(), 0.f, 1.f, false));
    EXPECT_EQ(last().cueName, "SE_ZERO_VOICE");
    EXPECT_FALSE(manager->playDelayVoiceWithPosition(-1, Point(), 0.f, 1.f, true));

    // A voice that comes due while effects are off plays nothing.
    const int voice = adx2_getIDByName("SE_HUM1_VOICE1");
    EXPECT_TRUE(manager->playDelayVoiceWithPosition(voice, Point(), 0.1f, 1.f, false));
    // Effects are switched off after the voice was queued. The setting is looked at again when the
    // voice comes due, so the slot empties without a playback, and new requests are refused
    // meanwhile.
    manager->setSEEnabled(false);
    const int started = StandIn::startedCount();
    pump.step(5);
    EXPECT_EQ(StandIn::startedCount(), started);
    EXPECT_EQ(manager->getDelayVoice(0).voiceId, -1);
    EXPECT_FALSE(manager->playDelayVoiceWithPosition(voice, Point(), 0.1f, 1.f, false));
}

// Without a field, or at scale 0.45, the answer is no even at full weight. From 0.5 up, the limits
// in the table fit 30 + weight * 30 * min(zoom - 0.5, 1), cut to a whole number: zoom 0.75 gives
// 37.5, so 37, and zoom 4 with weight 2 gives 90.
TEST_F(SoundPositionalTest, BattleVoicesAreHeardByChanceGrowingWithTheZoom) {
    EXPECT_FALSE(manager->isPlayableBattleVoice(Point(), 1.f)) << "no battle field";
    BattleFieldLayer* field = addField();
    field->getTouchesController().setScale(0.45f);
    EXPECT_FALSE(manager->isPlayableBattleVoice(Point(), 1.f));
    const struct {
        float zoom;
        float weight;
        int limit;
    } cases[] = {{0.5f, 1.f, 30}, {0.75f, 1.f, 37}, {1.f, 1.f, 45}, {2.f, 1.f, 60}, {4.f, 2.f, 90}, {1.f, 0.f, 30}};
    for (const auto& c : cases) {
        field->getTouchesController().setScale(c.zoom);
        Util::InitPresentationRand(5u);
        std::vector<int> draws;
        for (int i = 0; i < 200; ++i) draws.push_back(Util::PresentationRand(100));
        Util::InitPresentationRand(5u);
        int heard = 0;
        for (int draw : draws) {
            // Must take exactly one number from the generator per call, or the remaining
            // comparisons slip out of step with the draws.
            const bool playable = manager->isPlayableBattleVoice(Point(), c.weight);
            EXPECT_EQ(playable, draw < c.limit) << c.zoom;
            heard += playable;
        }
        EXPECT_GT(heard, 0);
    }
}

// Slime as method 4 or as material 12 decides the cue alone and has two variants; other pairs have
// six. Unknown methods fall back to BEAT and unknown materials to WOOD, as 99 and -3 show. Several
// materials share a cue, such as 5 and 9 for METAL.
TEST_F(SoundPositionalTest, HitSoundsAreChosenByMethodAndMaterial) {
    addField();
    const struct {
        int method;
        int material;
        const char* base;
        int variants;
    } cases[] = {
        {4, 8, "SE_WEP_SLIME", 2},        {1, 4, "SE_WEP_BEAT_GOLD", 6},     {0, 0, "SE_WEP_BEAT_WOOD", 6},
        {2, 11, "SE_WEP_POKE_FLESH", 6},  {3, 5, "SE_WEP_SCRATCH_METAL", 6}, {2, 1, "SE_WEP_POKE_WOOD", 6},
        {1, 12, "SE_WEP_SLIME", 2},       {3, 6, "SE_WEP_SCRATCH_LEATHER", 6}, {2, 7, "SE_WEP_POKE_STONE", 6},
        {1, 10, "SE_WEP_BEAT_PLASTIC", 6}, {0, 9, "SE_WEP_BEAT_METAL", 6},   {99, -3, "SE_WEP_BEAT_WOOD", 6},
    };
    for (const auto& c : cases) {
        Util::InitPresentationRand(11u);
        std::vector<int> variants;
        // Cue names end in a number counted from 1, so a draw of 0 means variant 1.
        for (int i = 0; i < 12; ++i) variants.push_back(Util::PresentationRand(c.variants) + 1);
        Util::InitPresentationRand(11u);
        for (int v : variants) {
            const unsigned int id = manager->playHitSE(c.method, c.material, Point(kW / 2, 0.f), 1.f);
            ASSERT_NE(id, kAdxInvalidPlaybackID) << c.base;
            EXPECT_EQ(playback(id).cueName, std::string(c.base) + std::to_string(v));
        }
    }
}

// Each text goes through both lookups, so a method name has to give material 0 and the other way
// round; "slime" alone is known to both, as 4 and 12. Case is ignored, the whole word must match
// ("woods" gives 0), and null or empty text gives 0.
TEST_F(SoundPositionalTest, EquipmentTextsBecomeMethodAndMaterialIds) {
    const struct {
        const char* text;
        int method;
        int material;
    } cases[] = {
        {"beat", 1, 0},   {"POKE", 2, 0},   {"Scratch", 3, 0}, {"slime", 4, 12}, {"bone", 0, 1},   {"cloth", 0, 2},
        {"copper", 0, 3}, {"gold", 0, 4},   {"iron", 0, 5},    {"LEATHER", 0, 6}, {"stone", 0, 7}, {"wood", 0, 8},
        {"metal", 0, 9},  {"plastic", 0, 10}, {"flesh", 0, 11}, {"", 0, 0},       {"woods", 0, 0}, {nullptr, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SoundManager::getAttackMethodID(c.text), c.method) << (c.text ? c.text : "(null)");
        EXPECT_EQ(SoundManager::getBodyMaterialID(c.text), c.material) << (c.text ? c.text : "(null)");
    }
}

TEST_F(SoundPositionalTest, NamedEffectsReportOnlyAPlaybackThatStarted) {
    addField();
    const Point centre(kW / 2, 0.f);
    EXPECT_TRUE(manager->playRecallRingSE(2, centre));
    EXPECT_EQ(last().cueName, "SE_SUMMON2");
    EXPECT_TRUE(manager->playRecallRingSE(3, centre));
    EXPECT_EQ(last().cueName, "SE_SUMMON3");
    // A ring number other than 2 or 3, here 7, uses the first cue.
    EXPECT_TRUE(manager->playRecallRingSE(7, centre));
    EXPECT_EQ(last().cueName, "SE_SUMMON1");
    const struct {
        std::function<bool()> play;
        const char* cue;
    } named[] = {
        {[&] { return manager->playBombSE(centre, 0.5f); }, "SE_WEP_BOM"},
        {[&] { return manager->playExplosionSE(centre, 0.5f); }, "SE_WEP_EXPLOSION"},
        {[&] { return manager->playWaterBallSE(centre, 0.5f); }, "SE_WEP_WATER"},
        {[&] { return manager->playDGRFireBallSE(centre, 0.5f); }, "SE_WEP_FIREWALL"},
        {[&] { return manager->playSleepSE(centre, 0.5f); }, "SE_WEP_SLEEP"},
        {[&] { return manager->playZombieVirusSE(centre, 0.5f); }, "SE_WEP_VIRUS"},
        {[&] { return manager->playTreantBallSE(centre, "SE_WEP_INK", 0.5f); }, "SE_WEP_INK"},
        {[&] { return manager->playBalloonBallSE(centre, "SE_WEP_WATER", 0.5f); }, "SE_WEP_WATER"},
    };
    for (const auto& n : named) {
        EXPECT_TRUE(n.play()) << n.cue;
        EXPECT_EQ(last().cueName, n.cue);
        EXPECT_FLOAT_EQ(last().volume, 0.5f) << n.cue;
    }
    EXPECT_TRUE(manager->playBuildingDamageSE(centre, 0.1f));
    // Compares only the start of the name, because a variant number follows it.
    EXPECT_EQ(last().cueName.rfind("SE_WEP_CASTLE_DAMAGE", 0), 0u);
    EXPECT_FLOAT_EQ(last().volume, 1.f) << "the volume argument is not used";

    const int started = StandIn::startedCount();
    // A failed start is reported as -1, which would turn into true if the id were simply converted
    // to bool.
    EXPECT_FALSE(manager->playTreantBallSE(centre, "SE_NOT_LOADED", 1.f)) << "-1 is no success";
    EXPECT_FALSE(manager->playBalloonBallSE(centre, nullptr, 1.f));
    EXPECT_FALSE(manager->playWaterBallSE(centre, 0.f));
    // Called with effects still on and at full volume, so the unchanged count below shows that
    // these three start no playback.
    manager->playHealSE(centre, 1.f);
    manager->playBulletHitSE(centre, 1.f);
    manager->playFeatherSE(centre, 1.f);
    manager->setSEEnabled(false);
    EXPECT_FALSE(manager->playBombSE(centre, 1.f));
    EXPECT_FALSE(manager->playRecallRingSE(1, centre));
    EXPECT_EQ(StandIn::startedCount(), started);
    EXPECT_FLOAT_EQ(manager->getPanFromWorldPosition(centre), 0.f);
}

// Voices are placed by the same pan and distance rules as effects but play in the voice group,
// whether chosen by id or by name.
TEST_F(SoundPositionalTest, PositionalVoicesAndRandomPicks) {
    addField();
    const int voice = adx2_getIDByName("SE_HUM1_VOICE");
    EXPECT_TRUE(manager->playVoiceWithPosition(voice, Point(0.f, 0.f), 1.f));
    EXPECT_EQ(last().player, ADX_PLAYER_GROUP_VOICE);
    EXPECT_NEAR(last().pan[0], -0.375f, 1e-5);
    EXPECT_NEAR(last().volume, edgeVolume(), 1e-5);
    EXPECT_FALSE(manager->playVoiceWithPosition(-1, Point(), 1.f));
    EXPECT_FALSE(manager->playVoiceWithPosition(voice, Point(), 0.f));
    EXPECT_TRUE(manager->playVoiceWithPosition("SE_HUM2_VOICE", Point(kW, 0.f), 1.f));
    EXPECT_EQ(last().cueName, "SE_HUM2_VOICE");
    EXPECT_NEAR(last().pan[0], 0.375f, 1e-5);

    Util::InitPresentationRand(3u);
    std::vector<int> two, three;
    // All draws for two cues come before those for three, matching the order of the calls below.
    // Mixing the two loops would shift the sequence.
    for (int i = 0; i < 10; ++i) two.push_back(Util::PresentationRand(2));
    for (int i = 0; i < 10; ++i) three.push_back(Util::PresentationRand(3));
    Util::InitPresentationRand(3u);
    const char* cues[] = {"SE_WEP_BOM", "SE_WEP_WATER", "SE_WEP_SLEEP"};
    for (int d : two) {
        manager->playSEWithPositionRandom2(cues[0], cues[1], Point(), 1.f);
        // The draw is the index of the cue, so 0 picks the first argument.
        EXPECT_EQ(last().cueName, cues[d]);
    }
    for (int d : three) {
        manager->playSEWithPositionRandom3(cues[0], cues[1], cues[2], Point(), 1.f);
        EXPECT_EQ(last().cueName, cues[d]);
    }
}

}  // namespace
