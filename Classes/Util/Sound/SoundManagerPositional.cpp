// The positional half of the sound manager: effects and voices placed at a
// point of the battle field or the town. The point's place on the screen gives
// the pan and attenuates the volume, the view's zoom attenuates it further,
// and sounds that last follow their point as the view moves.

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Battle/Client/BattleFieldLayer.h"
#include "CastleTown/CastleTownMain.h"
#include "Util/Rand.h"
#include "Util/Sound/SoundManager.h"
#include "engine/scene/Director.h"

namespace Sound {

namespace {

// The controller of the view that shows world points: the battle field's
// while one exists, else the town's.
const Util::TouchesController* viewController() {
    // A battle field wins over the town when both exist. The pointer is looked up again on each
    // call and belongs to the view, so callers use it at once and don't keep it; null means
    // neither view exists.
    if (BattleFieldLayer* field = BattleFieldLayer::mpInstance) return &field->getTouchesController();
    if (CastleTownMain* town = Singleton<CastleTownMain>::mpInstance) return &town->getTouchesController();
    return nullptr;
}

// The screen point's x as a fraction of the window width.
float screenFraction(const engine::Point& screen) {
    // A point off the left side gives a value below 0 and one off the right side a value above 1;
    // the callers do their own clamping. The width test keeps a zero-width window from dividing by
    // zero.
    const float width = engine::Director::getInstance()->getWinSize().width;
    return width > 0.f ? screen.x / width : 0.f;
}

// Both the kit's invalid id and 0 count as "nothing plays", which turns an id into the bool of the
// named effects.
bool started(unsigned int id) { return id != kAdxInvalidPlaybackID && id != 0; }

// Hit-sound base names by material row and attack method.
const char* const kHitRows[][5] = {
    {"SE_WEP_BEAT_WOOD", "SE_WEP_BEAT_WOOD", "SE_WEP_POKE_WOOD", "SE_WEP_SCRATCH_WOOD", "SE_WEP_SLIME"},
    {"SE_WEP_BEAT_FLESH", "SE_WEP_BEAT_FLESH", "SE_WEP_POKE_FLESH", "SE_WEP_SCRATCH_FLESH", "SE_WEP_SLIME"},
    {"SE_WEP_BEAT_METAL", "SE_WEP_BEAT_METAL", "SE_WEP_POKE_METAL", "SE_WEP_SCRATCH_METAL", "SE_WEP_SLIME"},
    {"SE_WEP_BEAT_GOLD", "SE_WEP_BEAT_GOLD", "SE_WEP_POKE_GOLD", "SE_WEP_SCRATCH_GOLD", "SE_WEP_SLIME"},
    {"SE_WEP_BEAT_LEATHER", "SE_WEP_BEAT_LEATHER", "SE_WEP_POKE_LEATHER", "SE_WEP_SCRATCH_LEATHER", "SE_WEP_SLIME"},
    {"SE_WEP_BEAT_STONE", "SE_WEP_BEAT_STONE", "SE_WEP_POKE_STONE", "SE_WEP_SCRATCH_STONE", "SE_WEP_SLIME"},
    {"SE_WEP_BEAT_PLASTIC", "SE_WEP_BEAT_PLASTIC", "SE_WEP_POKE_PLASTIC", "SE_WEP_SCRATCH_PLASTIC", "SE_WEP_SLIME"},
    {"SE_WEP_SLIME", "SE_WEP_SLIME", "SE_WEP_SLIME", "SE_WEP_SLIME", "SE_WEP_SLIME"},
};
// Material 0-12 -> row of kHitRows.
constexpr int kHitRowOfMaterial[13] = {0, 0, 1, 2, 3, 2, 4, 5, 0, 2, 6, 1, 7};

// These two equal the last index that indexOfName can return for the method and material lists.
// playHitSE uses them both as slime markers and as upper bounds, so a longer name list means
// changing them and the row map together.
constexpr int kMethodSlime = 4;
constexpr int kMaterialSlime = 12;

int indexOfName(const char* name, const char* const* names, int count) {
    // The result is one-based because 0 is kept for "none", which null, empty and unknown names
    // all give. Case is ignored, so "Beat" and "beat" both give 1.
    if (!name || !*name) return 0;
    for (int i = 0; i < count; ++i) {
        if (strcasecmp(name, names[i]) == 0) return i + 1;
    }
    return 0;
}

}  // namespace

// --- geometry -----------------------------------------------------------------

engine::Point SoundManager::getScreenPoint(const engine::Point& world) {
    const Util::TouchesController* controller = viewController();
    return controller ? controller->getScreenPoint(world) : engine::Point();
}

float SoundManager::getScreenScale() {
    const Util::TouchesController* controller = viewController();
    return controller ? controller->getScale() : 1.f;
}

float SoundManager::getPan(const engine::Point&, const engine::Point& screen) const {
    // The centre of the screen gives 0 and the right edge (1 - 0.5) / 1.3333 = 0.375. The limit of
    // 0.75 is reached about one window width from the centre, so a sound far outside the view
    // still isn't panned fully to one side.
    const float pan = (screenFraction(screen) - 0.5f) / 1.3333f;
    return std::max(-0.75f, std::min(0.75f, pan));
}

float SoundManager::getVolumeByLayerScale(float volume, const engine::Point& screen, float factor) const {
    // The loss grows with the horizontal distance from the centre only: none in the middle, about
    // 0.417 at either edge, and at most 0.8. A point far off screen therefore keeps a fifth of its
    // volume before zoom is applied.
    const float c = std::min(0.8f, std::fabs((screenFraction(screen) - 0.5f) / 1.2f));
    float v = volume * (1.f - c);
    const float zoom = getScreenScale();
    // Zooming out weakens the sound by the square of the scale, so 0.5 leaves a quarter; zooming
    // in past 1 adds nothing.
    if (zoom < 1.f) v *= zoom * zoom;
    // A factor above 1 isn't multiplied in; it only switches on the squaring of the result. With
    // volume 1 at the screen edge and zoom 0.5, v is 0.583 * 0.25 = 0.146, and squared about
    // 0.021. The squaring comes before the clamp, so a v above 1 grows first and is then cut to 1.
    if (factor > 1.f) v *= v;
    return std::max(0.f, std::min(1.f, v));
}

float SoundManager::getAisac(const engine::Point& world) const {
    if (!mEnvSEEnabled) return 1.f;
    const float pan = getPan(world, getScreenPoint(world));
    // At scale 1 a point in the centre gives 0.5 and one at the edge, with pan 0.375, gives
    // 0.6875. The value falls as the view zooms in and reaches 0 at scale 2 in the centre, where
    // the lower clamp takes over.
    return std::max(0.f, 1.f - (1.f - std::fabs(pan)) * 0.5f * getScreenScale());
}

float SoundManager::getPanFromWorldPosition(const engine::Point&) const { return 0.f; }

bool SoundManager::checkValidSE(const char*, const engine::Point&) const { return true; }

// --- effects ------------------------------------------------------------------

unsigned int SoundManager::playSEWithPosition(const char* cue, const engine::Point& world, float volume) {
    if (!mSEEnabled || !checkValidSE(cue, world)) return kAdxInvalidPlaybackID;
    const engine::Point screen = getScreenPoint(world);
    // Position, zoom and master volume are all folded in before the cue is looked up, so a sound
    // that would be silent costs no playback. Writing the test as !(v > 0) also turns away a NaN
    // volume.
    const float v = getVolumeByLayerScale(volume, screen, 1.f) * getMasterVolume_SE();
    if (!(v > 0.f)) return kAdxInvalidPlaybackID;
    const int cueId = adx2_getIDByName(cue);
    if (cueId < 0) return kAdxInvalidPlaybackID;
    const unsigned int id =
        adx2_play_cue_by_id(ADX_PLAYER_GROUP_SE, static_cast<unsigned int>(cueId), v, getPan(world, screen));
    // Only effects started through here enter the recent ring; forcePlaySEWithPosition leaves it
    // alone.
    if (id != kAdxInvalidPlaybackID) recordRecentSE(id, world);
    return id;
}

unsigned int SoundManager::playSEWithPositionRandom2(const char* a, const char* b, const engine::Point& world,
                                                     float volume) {
    // The switch is tested before the draw, so no random number is used up while effects are off.
    if (!mSEEnabled) return kAdxInvalidPlaybackID;
    return playSEWithPosition(Util::PresentationRand(2) == 1 ? b : a, world, volume);
}

unsigned int SoundManager::playSEWithPositionRandom3(const char* a, const char* b, const char* c,
                                                     const engine::Point& world, float volume) {
    if (!mSEEnabled) return kAdxInvalidPlaybackID;
    const int pick = Util::PresentationRand(3);
    return playSEWithPosition(pick == 0 ? a : pick == 1 ? b : c, world, volume);
}

unsigned int SoundManager::forcePlaySEWithPosition(const char* cue, const engine::Point& world, float volume,
                                                   float factor) {
    if (!mSEEnabled) return kAdxInvalidPlaybackID;
    const engine::Point screen = getScreenPoint(world);
    // Unlike playSEWithPosition, a volume of 0 doesn't stop the start. A lasting effect may begin
    // out of earshot and become audible once the view moves towards it.
    const float v = getVolumeByLayerScale(volume, screen, factor) * getMasterVolume_SE();
    const int cueId = adx2_getIDByName(cue);
    if (cueId < 0) return kAdxInvalidPlaybackID;
    return adx2_play_cue_by_id(ADX_PLAYER_GROUP_SE, static_cast<unsigned int>(cueId), v, getPan(world, screen));
}

unsigned int SoundManager::playCtrlSE(const char* cue, const engine::Point& world, float volume, float factor) {
    const unsigned int id = forcePlaySEWithPosition(cue, world, volume, factor);
    // The caller's volume and factor are stored without attenuation or master volume, because
    // changeSEPosition works both out afresh at each update. A failed start is ignored by addCse,
    // so no check is needed here.
    addCse(id, world, volume, factor, false, cue);
    return id;
}

unsigned int SoundManager::playEnvSE(const char* cue, const engine::Point& world, float volume) {
    if (!mSEEnabled || !cue) return kAdxInvalidPlaybackID;
    const float v = volume * getMasterVolume_SE();
    // The town asks for its ambient sounds again every few frames: one that
    // still plays moves to the point instead of starting over.
    for (CtrlSE& entry : mCtrlSE) {
        // The cue is compared by its text, and the id must still be playing. An entry whose
        // playback has ended is passed over, so the sound starts again below with a new id.
        if (entry.active && entry.environment && entry.cue == cue && adx2_isValidPlaybackID(entry.id)) {
            entry.point = world;
            entry.volume = v;
            changeSEPosition(entry.id, world, v, 1.f, true);
            return entry.id;
        }
    }
    const int cueId = adx2_getIDByName(cue);
    if (cueId < 0) return kAdxInvalidPlaybackID;
    const unsigned int id = adx2_playAisac_cue_by_id(ADX_PLAYER_GROUP_SE, static_cast<unsigned int>(cueId), v,
                                                     getPan(world, getScreenPoint(world)), getAisac(world));
    addCse(id, world, v, 1.f, true, cue);
    return id;
}

bool SoundManager::changeSEPosition(unsigned int id, const engine::Point& world, float volume, float factor,
                                    bool environment) {
    // Pan and volume are worked out from the present view, so calling this again with the same
    // point is enough to follow a scroll, a zoom or a new master volume. The result is true in
    // every case and says nothing about whether the id still plays.
    const engine::Point screen = getScreenPoint(world);
    const float pan = getPan(world, screen);
    const float v = getVolumeByLayerScale(volume, screen, factor) * getMasterVolume_SE();
    if (environment) {
        adx2_change_pan_volume_aisac(ADX_PLAYER_GROUP_SE, id, v, pan, getAisac(world));
    } else {
        adx2_change_pan_volume(ADX_PLAYER_GROUP_SE, id, v, pan);
    }
    return true;
}

void SoundManager::stopEnvSE() {
    for (CtrlSE& entry : mCtrlSE) {
        // Effects from playCtrlSE share this list and keep playing. Resetting the entry after the
        // stop frees its slot and makes the next playEnvSE of that cue start a new playback.
        if (!entry.active || !entry.environment) continue;
        adx2_stopWithPlaybackID(entry.id);
        entry = CtrlSE();
    }
}

// This starts and stops nothing. getAisac reads the flag, so environment sounds already playing
// take up the change at their next position update.
void SoundManager::setEnvSEEnabled(bool enable) { mEnvSEEnabled = enable; }

// --- voices -------------------------------------------------------------------

bool SoundManager::playVoiceWithPosition(int voiceId, const engine::Point& world, float volume) {
    if (!mSEEnabled || voiceId < 0) return false;
    const engine::Point screen = getScreenPoint(world);
    const float v = getVolumeByLayerScale(volume, screen, 1.f) * getMasterVolume_Voice();
    if (!(v > 0.f)) return false;
    // The playback id is dropped: true means that the request passed the switch, id and volume
    // checks, not that the kit started a voice.
    adx2_play_cue_by_id(ADX_PLAYER_GROUP_VOICE, static_cast<unsigned int>(voiceId), v, getPan(world, screen));
    return true;
}

bool SoundManager::playVoiceWithPosition(const char* cue, const engine::Point& world, float volume) {
    if (!mSEEnabled || !cue) return false;
    const engine::Point screen = getScreenPoint(world);
    const float v = getVolumeByLayerScale(volume, screen, 1.f) * getMasterVolume_Voice();
    if (!(v > 0.f)) return false;
    adx2_play_cue_by_name(ADX_PLAYER_GROUP_VOICE, cue, v, getPan(world, screen));
    return true;
}

bool SoundManager::playDelayVoiceWithPosition(int voiceId, const engine::Point& world, float delay, float volume,
                                              bool positional) {
    // With no delay the voice plays at once and takes no slot, under the checks of the immediate
    // methods.
    if (!(delay > 0.f)) {
        return positional ? playVoiceWithPosition(voiceId, world, volume) : playVoice2D(voiceId, volume);
    }
    if (!mSEEnabled || voiceId < 1) return false;
    // The wait list holds three voices. When all are waiting, the new one is dropped and false is
    // returned; nothing is pushed out. The volume is stored as given, since position and master
    // volume count only at the moment of playing.
    for (DelayVoice& slot : mDelayVoice) {
        if (slot.voiceId != -1) continue;
        slot.point = world;
        slot.voiceId = voiceId;
        slot.volume = volume;
        slot.delay = delay;
        slot.positional = positional;
        return true;
    }
    return false;
}

bool SoundManager::isPlayableBattleVoice(const engine::Point&, float weight) {
    if (!BattleFieldLayer::mpInstance) return false;
    const float zoom = getScreenScale();
    if (zoom < 0.5f) return false;
    const float z = std::min(zoom, 1.5f);
    // This only decides and plays nothing. The threshold is 30 at zoom 0.5 whatever the weight;
    // with weight 1 it rises to 45 at zoom 1 and to 60 at 1.5, where the zoom is capped. The point
    // has no influence.
    return Util::PresentationRand(100) < static_cast<int>(30.f + (z - 0.5f) * 30.f * weight);
}

// --- hit sounds and named effects ----------------------------------------------

int SoundManager::getAttackMethodID(const char* name) {
    static const char* const kMethods[] = {"beat", "poke", "scratch", "slime"};
    return indexOfName(name, kMethods, 4);
}

int SoundManager::getBodyMaterialID(const char* name) {
    static const char* const kMaterials[] = {"bone", "cloth",   "copper", "gold",  "iron",  "leather",
                                             "stone", "wood",   "metal",  "plastic", "flesh", "slime"};
    return indexOfName(name, kMaterials, 12);
}

unsigned int SoundManager::playHitSE(int attackMethod, int bodyMaterial, const engine::Point& world, float volume) {
    if (!mSEEnabled) return kAdxInvalidPlaybackID;
    // Values outside the table count as none.
    const int method = (attackMethod >= 0 && attackMethod <= kMethodSlime) ? attackMethod : 0;
    // Out-of-range values become 0 before either table is indexed, which keeps both lookups in
    // bounds. Material 0 shares the wood row, and method 0 has the same names as method 1.
    const int material = (bodyMaterial >= 0 && bodyMaterial <= kMaterialSlime) ? bodyMaterial : 0;
    char cue[48];
    // Slime on either side overrides the other and has two variants, while the rest have six.
    // Method 2 on material 3 reads row 2 and gives "SE_WEP_POKE_METAL" plus a digit from 1 to 6. A
    // cue missing from the banks makes playSEWithPosition return the invalid id.
    if (method == kMethodSlime || material == kMaterialSlime) {
        std::snprintf(cue, sizeof cue, "%s%d", "SE_WEP_SLIME", Util::PresentationRand(2) + 1);
    } else {
        std::snprintf(cue, sizeof cue, "%s%d", kHitRows[kHitRowOfMaterial[material]][method], Util::PresentationRand(6) + 1);
    }
    return playSEWithPosition(cue, world, volume);
}

unsigned int SoundManager::playNamedSE(const char* cue, const engine::Point& world, float volume) {
    return playSEWithPosition(cue, world, volume);
}

bool SoundManager::playRecallRingSE(int kind, const engine::Point& world) {
    // Kinds other than 2 and 3 all take the first summon sound. The effect switch is left to
    // playSEWithPosition.
    const char* cue = kind == 2 ? "SE_SUMMON2" : kind == 3 ? "SE_SUMMON3" : "SE_SUMMON1";
    return started(playNamedSE(cue, world, 1.f));
}

bool SoundManager::playBombSE(const engine::Point& world, float volume) {
    if (!mSEEnabled) return false;
    return started(playNamedSE("SE_WEP_BOM", world, volume));
}

bool SoundManager::playExplosionSE(const engine::Point& world, float volume) {
    if (!mSEEnabled) return false;
    return started(playNamedSE("SE_WEP_EXPLOSION", world, volume));
}

bool SoundManager::playWaterBallSE(const engine::Point& world, float volume) {
    return started(playNamedSE("SE_WEP_WATER", world, volume));
}

bool SoundManager::playDGRFireBallSE(const engine::Point& world, float volume) {
    return started(playNamedSE("SE_WEP_FIREWALL", world, volume));
}

bool SoundManager::playSleepSE(const engine::Point& world, float volume) {
    return started(playNamedSE("SE_WEP_SLEEP", world, volume));
}

bool SoundManager::playZombieVirusSE(const engine::Point& world, float volume) {
    return started(playNamedSE("SE_WEP_VIRUS", world, volume));
}

bool SoundManager::playTreantBallSE(const engine::Point& world, const char* cue, float volume) {
    return started(playNamedSE(cue, world, volume));
}

bool SoundManager::playBalloonBallSE(const engine::Point& world, const char* cue, float volume) {
    return started(playNamedSE(cue, world, volume));
}

bool SoundManager::playBuildingDamageSE(const engine::Point& world, float) {
    if (!mSEEnabled) return false;
    char cue[32];
    // One of six variants is drawn for each hit, and it plays at a base volume of 1 whatever
    // volume the caller passes.
    std::snprintf(cue, sizeof cue, "SE_WEP_CASTLE_DAMAGE%d", Util::PresentationRand(6) + 1);
    return started(playNamedSE(cue, world, 1.f));
}

void SoundManager::playHealSE(const engine::Point&, float) {}

void SoundManager::playBulletHitSE(const engine::Point&, float) {}

void SoundManager::playFeatherSE(const engine::Point&, float) {}

// --- the lists ------------------------------------------------------------------

void SoundManager::clearCtrlSE() {
    // Only the list is emptied. The playbacks aren't stopped here and no longer follow their
    // points, so a caller that wants silence must stop them as well.
    for (CtrlSE& entry : mCtrlSE) entry = CtrlSE();
}

void SoundManager::clearPositionalState() {
    for (RecentSE& entry : mRecentSE) entry = RecentSE();
    mRecentSEIndex = 0;
    clearCtrlSE();
    mCtrlSEIndex = 0;
    mCtrlSETimer = kCtrlSEUpdateInterval;
    // Delayed voices that aren't due yet are dropped and never play.
    for (DelayVoice& slot : mDelayVoice) slot = DelayVoice();
}

void SoundManager::addCse(unsigned int id, const engine::Point& world, float volume, float factor, bool environment,
                          const char* cue) {
    if (id == kAdxInvalidPlaybackID) return;
    int slot = -1;
    // The search begins just after the write index and tests that slot itself last, so all ten are
    // looked at. With index 3 the order is 4, 5, ... 9, 0, ... 3.
    for (int i = 1; i <= kCtrlSECount; ++i) {
        const int candidate = (mCtrlSEIndex + i) % kCtrlSECount;
        if (!mCtrlSE[candidate].active) {
            slot = candidate;
            break;
        }
    }
    if (slot < 0) {
        // All in use: the one after the write index gives way.
        slot = (mCtrlSEIndex + 1) % kCtrlSECount;
        // The old playback has to be stopped before its entry is overwritten, because the list
        // would otherwise lose its id and the sound could no longer be moved or stopped through
        // it.
        adx2_stopWithPlaybackID(mCtrlSE[slot].id);
    }
    CtrlSE& entry = mCtrlSE[slot];
    entry.active = 1;
    entry.id = id;
    entry.point = world;
    entry.volume = volume;
    entry.factor = factor;
    entry.follow = true;
    entry.environment = environment;
    // A std::string can't be built from a null pointer, so a null cue is stored as empty text.
    entry.cue = cue ? cue : "";
    // The index moves on by one for each added effect, even when the free slot was found further
    // along. With index 3, slot 4 busy and slot 5 free, the effect goes into 5 and the index
    // becomes 4.
    mCtrlSEIndex = (mCtrlSEIndex + 1) % kCtrlSECount;
}

void SoundManager::recordRecentSE(unsigned int id, const engine::Point& world) {
    // The index moves first, so it points at the newest entry after the call. Once the ring has
    // gone round, the oldest record is overwritten, even if it is still within its keeping time.
    mRecentSEIndex = (mRecentSEIndex + 1) % kRecentSECount;
    RecentSE& entry = mRecentSE[mRecentSEIndex];
    entry.id = id;
    entry.point = world;
    entry.time = getTime();
}

void SoundManager::updateRecentSE() {
    const double now = getTime();
    for (RecentSE& entry : mRecentSE) {
        // Only the id is cleared, and 0 marks the entry as empty. Point and time keep their old
        // values, so a reader must test the id first.
        if (entry.id != 0 && now - entry.time > kRecentSEKeepSeconds) entry.id = 0;
    }
}

void SoundManager::updateCtrlSE(float dt) {
    mCtrlSETimer -= dt;
    if (mCtrlSETimer > 0.f) return;
    // The timer restarts at the full interval and doesn't carry over the overshoot. At 60 frames a
    // second, 0.064 runs out on the fourth frame, so the positions are refreshed every fourth
    // frame.
    mCtrlSETimer = kCtrlSEUpdateInterval;
    for (CtrlSE& entry : mCtrlSE) {
        if (!entry.active || entry.id == kAdxInvalidPlaybackID || !entry.follow) continue;
        // A playback that ended by itself gives its slot back here, so an entry can stay marked
        // active for up to one interval after its sound is over.
        if (!adx2_isValidPlaybackID(entry.id)) {
            entry = CtrlSE();
            continue;
        }
        changeSEPosition(entry.id, entry.point, entry.volume, entry.factor, entry.environment);
    }
}

void SoundManager::playDelayedNow(const DelayVoice& voice) {
    if (voice.positional) {
        playVoiceWithPosition(voice.voiceId, voice.point, voice.volume);
    } else {
        playVoice2D(voice.voiceId, voice.volume);
    }
}

void SoundManager::updateDelayVoice(float dt) {
    for (DelayVoice& slot : mDelayVoice) {
        if (slot.voiceId == -1) continue;
        slot.delay -= dt;
        if (slot.delay > 0.f) continue;
        // The voice is copied so that its slot can be freed before it plays; the reset would
        // otherwise wipe the values still needed. A voice refused at this point, for example
        // because effects were switched off meanwhile, is not tried again.
        const DelayVoice due = slot;
        slot = DelayVoice();
        playDelayedNow(due);
    }
}

}  // namespace Sound
