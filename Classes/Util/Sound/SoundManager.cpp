/*
 * Decides what the game hears: play requests are filtered by the enabled flags and master volumes
 * and then handed to the adx2 functions. Play and stop calls that look up the live manager through
 * the Singleton do nothing without one. The scheduled update drives time: it counts down a music
 * fade, starts the music waiting behind it, and steps the audio kit last. mCurrentBGM names the
 * music wanted, even while music is muted, and decides whether a request has to start anything.
 */
#include "Util/Sound/SoundManager.h"

#include <algorithm>
#include <cstdio>

#include "Battle/Client/BattleFieldLayer.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/Rand.h"
#include "engine/base/Clock.h"
#include "engine/base/ResetRegistry.h"

namespace Sound {

// Each index picks the variant of one interface sound from the cue tables below; the Ok index
// reads the tap table. Valid values run from 0 to the table's length minus 1, and playUISE plays
// nothing for others.
int SoundManager::seBaseID_Tap = 0;
int SoundManager::seBaseID_Decide = 0;
int SoundManager::seBaseID_Ok = 0;
int SoundManager::seBaseID_Cancel = 0;
int SoundManager::seBaseID_Ng = 0;
int SoundManager::seBaseID_Open = 0;
int SoundManager::seBaseID_Close = 0;
int SoundManager::seBaseID_Caw = 0;
int SoundManager::seBaseID_Pig = 0;

namespace {

// The starting volume of the fixed tracks below and of music that returns after a mute; the master
// volume is multiplied on top.
constexpr float kBGMVolume = 0.7f;

// The table lengths are repeated as counts in the playSE4UI calls and as cycles in
// incUIBaseSEIndex, so a new variant has to be entered there too.
const char* const kTapSE[] = {"SE_TAP_VOICE1", "SE_TAP_VOICE2", "SE_TAP_VOICE3"};
const char* const kDecideSE[] = {"SE_DECIDE_VOICE1", "SE_DECIDE_VOICE2", "SE_DECIDE_VOICE3"};
const char* const kCancelSE[] = {"SE_CANCEL_VOICE1", "SE_CANCEL_VOICE2", "SE_CANCEL_VOICE3"};
const char* const kNgSE[] = {"SE_NG_VOICE1", "SE_NG_VOICE2", "SE_NG_VOICE3"};
const char* const kOpenSE[] = {"SE_OPEN_VOICE1", "SE_OPEN_VOICE2"};
const char* const kCloseSE[] = {"SE_CLOSE_VOICE1", "SE_CLOSE_VOICE2"};
const char* const kCawSE[] = {"SE_FOOD_CAW2", "SE_FOOD_CAW"};
const char* const kPigSE[] = {"SE_FOOD_PIG2", "SE_FOOD_PIG"};
const char* const kPresentFoodSE[] = {"SE_FOOD_CHICKEN", "SE_FOOD_EGG", "SE_FOOD_VAGE2", "SE_FOOD_PIG2",
                                      "SE_FOOD_CAW2"};

// Registers once per process, however many managers are created; the reset puts the indexes back
// to the first variants.
void registerReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::registerStateReset("Sound::SoundManager statics", [] {
        SoundManager::seBaseID_Tap = SoundManager::seBaseID_Decide = SoundManager::seBaseID_Ok = 0;
        SoundManager::seBaseID_Cancel = SoundManager::seBaseID_Ng = SoundManager::seBaseID_Open = 0;
        SoundManager::seBaseID_Close = SoundManager::seBaseID_Caw = SoundManager::seBaseID_Pig = 0;
    });
}

int clampVolume(int volume) { return std::max(0, std::min(100, volume)); }

SoundManager* live() { return Singleton<SoundManager>::mpInstance; }

// The unit kind's record (the table's empty record for a missing ID); null
// before the master data exists.
const DataBase::MasterUnitParameter* unitKind(int unitId) {
    DataBase::MasterData* data = DataBase::MasterData::existingMasterData();
    return data ? data->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitId, true) : nullptr;
}

}  // namespace

// --- creation and frame -------------------------------------------------------

SoundManager* SoundManager::create() {
    // An earlier manager is an engine object its owners still reference: it
    // is unregistered, not deleted under them.
    Singleton<SoundManager>::mpInstance = nullptr;
    auto* manager = new SoundManager();
    if (manager->init()) {
        manager->autorelease();
        return manager;
    }
    manager->release();
    return nullptr;
}

bool SoundManager::init() {
    registerReset();
    mFadeRemaining = 0.f;
    mCurrentBGM.clear();
    mPendingBGM.clear();
    mPendingBGMVolume = 1.f;
    mLastBattleZoom = 1.f;
    mBGMEnabled = mSEEnabled = mEnvSEEnabled = true;
    mMasterVolumeBGM = mMasterVolumeSE = mMasterVolumeVoice = 100;
    if (!engine::Layer::init()) return false;
    clearPositionalState();
    adx2_initialize();
    // Handed out after the kit is set up, as getCueIDByName answers -1 until then.
    DataBase::MasterUnitParameter::setCueIDLookup(&SoundManager::getCueIDByName);
    schedule(schedule_selector(SoundManager::update), 0.033f);
    return true;
}

SoundManager::~SoundManager() { removeAllChildren(); }

// When a fade runs out, the remaining time is set to 0 before playBGM is called, otherwise the
// waiting music would be put back to waiting. stopBGM has cleared mCurrentBGM by then, so a cue
// with the same name as the faded one starts afresh.
void SoundManager::update(float dt) {
    if (mFadeRemaining > 0.f) {
        mFadeRemaining -= dt;
        if (mFadeRemaining <= 0.f) {
            mFadeRemaining = 0.f;
            stopBGM();
            if (!mPendingBGM.empty()) {
                const std::string cue = mPendingBGM;
                mPendingBGM.clear();
                playBGM(cue.c_str(), mPendingBGMVolume, 0.f);
            }
        }
    }
    updateRecentSE();
    updateCtrlSE(dt);
    updateDelayVoice(dt);
    adx2_update();
}

// --- music ----------------------------------------------------------------------

bool SoundManager::playBGM(const char* cue, float volume, float fade) {
    // With music A playing, a request for B with fade 2 sets the tween to 2000 ms, stores B and
    // returns true; update starts B when the 2 s are over. If no music is current or music is off,
    // no new fade begins and, with none running, the request is handled at once.
    const std::string name = cue ? cue : "";
    if (fade > 0.f) fadeBGM(fade);
    if (mFadeRemaining > 0.f) {
        // One request waits at a time: a later one during the fade replaces it, and an empty name
        // leaves silence after the fade.
        mPendingBGM = name;
        mPendingBGMVolume = volume;
        return true;
    }
    const std::string previous = mCurrentBGM;
    // Recorded even while music is off, so that muteBGM(false) can start it.
    if (!name.empty()) mCurrentBGM = name;
    if (!mBGMEnabled) return false;
    // The same music is already playing: leave it running instead of starting it from the
    // beginning.
    if (!previous.empty() && previous == name) return true;
    return adx2_play_bgm_by_name(name.c_str(), volume * getMasterVolume_BGM()) != kAdxInvalidPlaybackID;
}

// Returns whether music is enabled, not whether a fade began. mFadeRemaining counts the same time
// as the kit's tween, and update stops the music when it runs out.
bool SoundManager::fadeBGM(float sec) {
    if (mBGMEnabled && !mCurrentBGM.empty()) {
        if (sec > 0.f) {
            adx2_bgm_fadeOut(sec * 1000.f);
            mFadeRemaining = sec;
        } else {
            // A fade of no time would leave the music playing at volume 0.
            stopBGM();
        }
    }
    return mBGMEnabled;
}

void SoundManager::stopBGM() {
    mCurrentBGM.clear();
    if (mBGMEnabled) adx2_stop_bgm();
}

void SoundManager::muteBGM(bool mute) {
    if (mute) {
        if (!mCurrentBGM.empty()) {
            // stopBGM forgets the name, so it is held over the call and put back for the later
            // unmute. The flag falls last: with it already false, stopBGM would leave the kit
            // playing.
            const std::string held = mCurrentBGM;
            stopBGM();
            mCurrentBGM = held;
        }
        mBGMEnabled = false;
        return;
    }
    const bool wasEnabled = mBGMEnabled;
    mBGMEnabled = true;
    // Only music that the mute stopped starts again; music still playing is
    // not started a second time.
    if (!wasEnabled && !mCurrentBGM.empty()) adx2_play_bgm_by_name(mCurrentBGM.c_str(), kBGMVolume * getMasterVolume_BGM());
}

void SoundManager::setBGMEnabled(bool enable) { muteBGM(!enable); }

bool SoundManager::setBGMVolume(float factor) {
    if (mBGMEnabled) adx2_bgm_change_volume(factor * getMasterVolume_BGM());
    return mBGMEnabled;
}

void SoundManager::changeVolume_BGM() { adx2_bgm_change_volume(getMasterVolume_BGM()); }

void SoundManager::updateBGMVolume(bool force) {
    BattleFieldLayer* field = BattleFieldLayer::mpInstance;
    if (!field) return;
    // A larger view scale makes the music quieter: scale 0.4 gives 1.1 / 1.1 = 1, scale 0.95 gives
    // 0.55 / 1.1 = 0.5, and scale 1.5 gives 0, raised to the floor of 0.3, which is reached from
    // about 1.17 on.
    const float zoom = std::max(0.4f, std::min(1.5f, field->getTouchesController().getScale()));
    const float factor = std::max(0.3f, std::min(1.f, (1.1f - (zoom - 0.4f)) / 1.1f));
    if (force || zoom != mLastBattleZoom) {
        setBGMVolume(factor);
        mLastBattleZoom = zoom;
    }
}

bool SoundManager::setBGMPitch(float pitch) {
    if (mBGMEnabled) adx2_bgm_setPitch(pitch);
    return mBGMEnabled;
}

// Limits the value to 0 to 100 and stores it: 130 becomes 100. Music already playing keeps its
// volume until changeVolume_BGM or setBGMVolume applies the new value.
void SoundManager::setMasterVolume_BGM(int volume) { mMasterVolumeBGM = clampVolume(volume); }

void SoundManager::setMasterVolume_SE_and_Voice(int volume) { mMasterVolumeSE = mMasterVolumeVoice = clampVolume(volume); }

// The fixed tracks ask for no fade of their own. Asked for while their music plays they change
// nothing; during a running fade they wait like any other request.
void SoundManager::playTownBGM() { playBGM("BGM_TITLE", kBGMVolume, 0.f); }
void SoundManager::playBattleBGM(bool boss) { playBGM(boss ? "BGM_BATTLE_BOSS1" : "BGM_BATTLE1", kBGMVolume, 0.f); }
void SoundManager::playBattleBGMOfDesert(bool second) {
    playBGM(second ? "BGM_BATTLE_DESERT2" : "BGM_BATTLE_DESERT", kBGMVolume, 0.f);
}
void SoundManager::playBattleBGMOfForest(bool second) {
    playBGM(second ? "BGM_BATTLE_FOREST2" : "BGM_BATTLE_FOREST", kBGMVolume, 0.f);
}
void SoundManager::playBattleBGMOfRuin(bool second) {
    playBGM(second ? "BGM_BATTLE_RUIN2" : "BGM_BATTLE_RUIN", kBGMVolume, 0.f);
}
void SoundManager::playBattleBGMOfNeve(bool second) {
    playBGM(second ? "BGM_BATTLE_NEVE2" : "BGM_BATTLE_NEVE", kBGMVolume, 0.f);
}
void SoundManager::playBattleBGMOfDracula(bool second) {
    playBGM(second ? "BGM_BATTLE_DRACULA2" : "BGM_BATTLE_DRACULA", kBGMVolume, 0.f);
}
void SoundManager::playBattleBGMOfBeach(bool second) {
    playBGM(second ? "BGM_BATTLE_BEACH2" : "BGM_BATTLE_BEACH", kBGMVolume, 0.f);
}
void SoundManager::playBattleBGMOfIce(bool second) {
    playBGM(second ? "BGM_BATTLE_ICE2" : "BGM_BATTLE_ICE", kBGMVolume, 0.f);
}
void SoundManager::playBattleBGMOfAOTeve(bool) { playBGM("BGM_BATTLE_AOTEVE", kBGMVolume, 0.f); }
void SoundManager::playBattleBGMOfStadium(bool) { playBGM("BGM_BATTLE_STADIUM", kBGMVolume, 0.f); }
void SoundManager::playChatBGM() { playBGM("BGM_CHATROOM", kBGMVolume, 0.f); }
void SoundManager::playNameInputBGM() { playBGM("BGM_CHATROOM", kBGMVolume, 0.f); }
void SoundManager::playBriefingBGM() { playBGM("BGM_BATTLE_LIGHT1", kBGMVolume, 0.f); }
void SoundManager::playStadiumMenuBGM() { playBGM("BGM_STADIUM", kBGMVolume, 0.f); }

// --- interface effects ---------------------------------------------------------

unsigned int SoundManager::playUISE(const char* const* table, int count, int base) {
    SoundManager* manager = live();
    if (!manager || base < 0 || base >= count) return kAdxInvalidPlaybackID;
    return manager->playSE(table[base], 1.f, 0.f);
}

unsigned int SoundManager::playSE4UI_Tap() { return playUISE(kTapSE, 3, seBaseID_Tap); }
unsigned int SoundManager::playSE4UI_Decide() { return playUISE(kDecideSE, 3, seBaseID_Decide); }
// The index is fixed, so this is the second variant whatever seBaseID_Decide holds.
unsigned int SoundManager::playSE4UI_Decide2() { return playUISE(kDecideSE, 3, 1); }
unsigned int SoundManager::playSE4UI_Ok() { return playUISE(kTapSE, 3, seBaseID_Ok); }
unsigned int SoundManager::playSE4UI_Cancel() { return playUISE(kCancelSE, 3, seBaseID_Cancel); }
unsigned int SoundManager::playSE4UI_Ng() { return playUISE(kNgSE, 3, seBaseID_Ng); }
unsigned int SoundManager::playSE4UI_Open() { return playUISE(kOpenSE, 2, seBaseID_Open); }
unsigned int SoundManager::playSE4UI_Close() { return playUISE(kCloseSE, 2, seBaseID_Close); }
unsigned int SoundManager::playSE4UI_Close2() { return playUISE(kCloseSE, 2, 1); }
unsigned int SoundManager::playSE4UI_Caw() { return playUISE(kCawSE, 2, seBaseID_Caw); }
unsigned int SoundManager::playSE4UI_Pig() { return playUISE(kPigSE, 2, seBaseID_Pig); }

unsigned int SoundManager::playFoodSEForPresent() {
    SoundManager* manager = live();
    if (!manager) return kAdxInvalidPlaybackID;
    return manager->playSE(kPresentFoodSE[Util::PresentationRand(5)], 1.f, 0.f);
}

void SoundManager::incUIBaseSEIndex(int type) {
    registerReset();
    // Each type's base index and the length of its cycle.
    int* const bases[] = {&seBaseID_Tap,  &seBaseID_Ok,    &seBaseID_Cancel, &seBaseID_Ng,
                          &seBaseID_Open, &seBaseID_Close, &seBaseID_Caw,    &seBaseID_Pig};
    // Types 0 to 7 follow the order of bases; the decide sound is not among them. Tap at 2 goes to
    // (2 + 1) % 3 = 0, open at 0 goes to 1.
    const int cycles[] = {3, 3, 3, 3, 2, 2, 2, 2};
    if (type < 0 || type > 7) return;
    *bases[type] = (*bases[type] + 1) % cycles[type];
}

// --- effects and voices in two dimensions ----------------------------------------

unsigned int SoundManager::playSE(const char* cue, float volume, float pan) {
    const float v = volume * getMasterVolume_SE();
    // Written as !(v > 0) so that a NaN volume is refused as well as zero and negative ones.
    if (!mSEEnabled || !(v > 0.f)) return kAdxInvalidPlaybackID;
    return adx2_play_cue_by_name(ADX_PLAYER_GROUP_SE, cue, v, pan);
}

unsigned int SoundManager::safePlay2dSE(const char* cue) {
    SoundManager* manager = live();
    if (!manager || !manager->mSEEnabled) return kAdxInvalidPlaybackID;
    return manager->playSE(cue, 1.f, 0.f);
}

void SoundManager::safeStopSE(unsigned int id) {
    SoundManager* manager = live();
    if (manager && manager->mSEEnabled) manager->stopSE(id);
}

void SoundManager::stopSE(unsigned int id) {
    if (!mSEEnabled) return;
    adx2_stopWithPlaybackID(id);
    if (id == kAdxInvalidPlaybackID) return;
    // The controlled-effect slots with this id are blanked too, so none keeps a playback that has
    // been stopped.
    for (CtrlSE& entry : mCtrlSE) {
        if (entry.active && entry.id == id) entry = CtrlSE();
    }
}

void SoundManager::stopSE() {
    SoundManager* manager = live();
    if (!manager || !manager->mSEEnabled) return;
    adx2_stop_se();
    manager->clearCtrlSE();
}

void SoundManager::setSEEnabled(bool enable) {
    // Stops before the flag changes, because stopSE does nothing once effects are off. It ends
    // voices as well, which obey the same flag.
    if (!enable) stopSE();
    mSEEnabled = enable;
}

bool SoundManager::setPitch(AdxPlayerGroup group, unsigned int id, float pitch) {
    if (!mSEEnabled) return false;
    adx2_change_pitch(group, id, pitch);
    return true;
}

// True says that the request was passed on, not that the cue was found; the playback id is
// dropped.
bool SoundManager::playVoice(const char* cue, float volume, float pan) {
    const float v = volume * getMasterVolume_Voice();
    if (!mSEEnabled || !(v > 0.f)) return false;
    adx2_play_cue_by_name(ADX_PLAYER_GROUP_VOICE, cue, v, pan);
    return true;
}

bool SoundManager::playVoice2D(int voiceId, float volume) {
    const float v = volume * getMasterVolume_Voice();
    // The sign is checked before the cast below, which would turn -1 into a huge cue id.
    if (voiceId < 0 || !mSEEnabled || !(v > 0.f)) return false;
    adx2_play_cue_by_id(ADX_PLAYER_GROUP_VOICE, static_cast<unsigned int>(voiceId), v, 0.f);
    return true;
}

void SoundManager::playNormalUnitVoice2D(int unitId) {
    if (!mSEEnabled) return;
    const DataBase::MasterUnitParameter* unit = unitKind(unitId);
    if (!unit) return;
    // A unit with a non-zero selVoice asks with 1, the same first argument as its attack voice,
    // others with 0. A negative id means there is nothing to play.
    const int id = unit->getVoiceID(unit->selVoice != 0 ? 1 : 0, 0);
    if (id >= 0) playVoice2D(id, 1.f);
}

void SoundManager::playAttackUnitVoice2D(int unitId) {
    if (!mSEEnabled) return;
    const DataBase::MasterUnitParameter* unit = unitKind(unitId);
    if (!unit) return;
    const int id = unit->getVoiceID(1, 0);
    if (id >= 0) playVoice2D(id, 1.f);
}

void SoundManager::playChgEquipUnitVoice2D(int unitId, int n) {
    if (!mSEEnabled) return;
    const DataBase::MasterUnitParameter* unit = unitKind(unitId);
    if (!unit) return;
    const int id = unit->getChgEquipVoiceID(n);
    if (id >= 0) playVoice2D(id, 1.f);
}

bool SoundManager::playCountDownVoice(int n) {
    if (n < 1 || n > 10) return false;
    char cue[32];
    // Two digits, padded with zero: 3 gives voice_number03, 10 gives voice_number10.
    std::snprintf(cue, sizeof cue, "voice_number%02d", n);
    return playVoice(cue, 1.f, 0.f);
}

void SoundManager::stopAll() {
    SoundManager* manager = live();
    if (!manager) return;
    adx2_stop_all();
    // With the name kept, the next playBGM of the same cue would take it as still playing and
    // start nothing.
    manager->mCurrentBGM.clear();
    manager->clearCtrlSE();
}

// --- banks and queries ------------------------------------------------------------

void SoundManager::loadSoundData() {
    // Playbacks go first because adx_loadACB releases the banks they play from.
    stopAll();
    adx_loadACB();
}

bool SoundManager::isLoadedSoundData() const { return adx_isLoadedAcb(); }

bool SoundManager::loadStageSoundData(const char* name) { return adx2_loadStageACB(name); }

bool SoundManager::releaseStageSoundData() { return adx2_releaseStageACB(); }

int SoundManager::getResourceInfo(std::vector<const char*>& names) { return adx2_get_queInfo(names); }

int SoundManager::getCueIDByName(const char* cue) { return adx2_getIDByName(cue); }

int SoundManager::getSEPlaybackCount() const { return adx2_getPlaybacks(ADX_PLAYER_GROUP_SE); }

double SoundManager::getTime() { return static_cast<double>(engine::Clock::wallMillis()) / 1000.0; }

}  // namespace Sound
