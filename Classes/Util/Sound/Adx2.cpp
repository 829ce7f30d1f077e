/*
 * Keeps the audio kit's handles in one Module, built on first use, and drives the kit through free
 * functions. adx2_initialize creates the pools, the players and the music tween; adx_loadACB then
 * registers the project and fills the bank table, which stage banks share. A sound starts on its
 * group's player and is known afterwards by its playback id; a later change is written to the
 * player and pushed to that one playback with an Update call. Music differs: the wrapper remembers
 * its id and can fade it.
 */
#include "Util/Sound/Adx2.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "Util/AssetContainer.h"
#include "Util/FileManager.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/jni/JniHelper.h"
#include "libs/LibPlatformMisc/Secrets.h"

namespace {

// The engine's activity class, whose "getContext" gives the kit its packaged-asset access.
const char* const kEngineActivityClass = "vornhall/engine/lib/EngineActivity";

const char* const kProjectFile = "Vornhall.acf";
const char* const kCommonBanks[] = {"common.acb", "Main.acb", "Sub1.acb", "Sub2.acb", "Sub3.acb",
                                    "Sub4.acb",   "Sub5.acb", "Sub6.acb", "Sub7.acb"};

// Each default here means "not set up": a state reset assigns a fresh Module, so a new field needs
// a default of that kind too.
struct Module {
    bool gInit = false;
    CriAtomExPlayerHn players[kAdxPlayerGroupCount] = {nullptr, nullptr, nullptr};
    CriAtomExTweenHn bgmTween = nullptr;
    unsigned int bgmPlayback = kAdxInvalidPlaybackID;
    CriAtomExVoicePoolHn standardVoicePool = nullptr;
    CriAtomExVoicePoolHn hcaMxVoicePool = nullptr;
    CriAtomDbasId dbas = CRIATOMDBAS_ILLEGAL_ID;
    CriAtomExDecrypterHn decrypter = nullptr;
    void* decrypterWork = nullptr;
    std::vector<AdxAcbInfo> acbTable;
};

Module* gModule = nullptr;

// A reset replaces the contents of the object and not the object itself, so a Module reference
// stays usable across it, while references into acbTable do not.
Module& module() {
    if (!gModule) {
        gModule = new Module();
        // The kit's own state is reset beside this; only our memory is ours to free.
        engine::registerStateReset("adx2 wrapper", [] {
            // Freed before the assignment below, which overwrites the pointer to it; free accepts
            // null when no decrypter was made.
            std::free(gModule->decrypterWork);
            *gModule = Module();
        });
    }
    return *gModule;
}

void errorCallback(const CriChar8* errid, CriUint32 p1, CriUint32 p2, CriUint32*) {
    // Kit errors are not shown anywhere.
    (void)criErr_ConvertIdToMessage(errid, p1, p2);
}

void* atomMalloc(void*, CriUint32 size) { return std::malloc(size); }
void atomFree(void*, void* mem) { std::free(mem); }

// The player of a group; null for a group out of range or before set-up.
CriAtomExPlayerHn playerOf(AdxPlayerGroup group) {
    const int g = static_cast<int>(group);
    if (g < 0 || g >= kAdxPlayerGroupCount) return nullptr;
    return module().players[g];
}

// Gives channels 0 and 1 the same pan. Like the other player parameters it reaches a running
// playback only with the Update call the caller makes next.
void setPan(CriAtomExPlayerHn player, float pan) {
    criAtomExPlayer_SetPanAdx1Compatible(player, 0, pan);
    criAtomExPlayer_SetPanAdx1Compatible(player, 1, pan);
}

// The table entry of a loaded bank of that name; -1 when none.
int findLoaded(const char* name) {
    const std::vector<AdxAcbInfo>& table = module().acbTable;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].loaded && table[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// Loads a bank into a free entry. The entry is found before the kit loads
// anything, so a bank never stays loaded in the kit without an entry.
bool loadInto(const char* name, bool stage) {
    const int slot = _getEmptyACBIndex();
    if (slot < 0) return false;
    std::string path;
    if (!adx2_get_resource_path(name, path)) return false;
    CriAtomExAcbHn bank = criAtomExAcb_LoadAcbFile(nullptr, path.c_str(), nullptr, nullptr, nullptr, 0);
    if (!bank) return false;
    // The entry is filled in only after the kit accepted the bank, so a failure on the way leaves
    // it free for the next load.
    AdxAcbInfo& entry = module().acbTable[static_cast<std::size_t>(slot)];
    entry.stage = stage;
    entry.loaded = true;
    entry.bank = bank;
    entry.name = name;
    return true;
}

// Common path of the three cue functions: check that the cue exists, select it, start it, then
// tune the new playback. A missing player, an unknown cue or a refused start ends with
// kAdxInvalidPlaybackID.
unsigned int startCue(AdxPlayerGroup group, bool byName, const char* name, unsigned int cueId, float volume,
                      float pan, const float* aisac) {
    CriAtomExPlayerHn player = playerOf(group);
    if (!player) return kAdxInvalidPlaybackID;
    const CriAtomExCueId id = static_cast<CriAtomExCueId>(cueId);
    if (byName) {
        if (!name || !criAtomExAcb_ExistsName(nullptr, name)) return kAdxInvalidPlaybackID;
        criAtomExPlayer_SetCueName(player, nullptr, name);
    } else {
        if (!criAtomExAcb_ExistsId(nullptr, id)) return kAdxInvalidPlaybackID;
        criAtomExPlayer_SetCueId(player, nullptr, id);
    }
    const CriAtomExPlaybackId playback = criAtomExPlayer_Start(player);
    if (playback == CRIATOMEX_INVALID_PLAYBACK_ID) return kAdxInvalidPlaybackID;
    // Parameters follow the start so that a refused start leaves them as they were. They stay on
    // the player, which the whole group shares, so volume, pan and pitch are written each time;
    // pitch 0 replaces a value left by adx2_change_pitch.
    criAtomExPlayer_SetVolume(player, volume);
    setPan(player, pan);
    criAtomExPlayer_SetPitch(player, 0.f);
    if (aisac) criAtomExPlayer_SetAisacControlById(player, 0, *aisac);
    criAtomExPlayer_Update(player, playback);
    return playback;
}

}  // namespace

// The order matters: allocators before the libraries that allocate through them, the file library
// before the sound library, and pools, mixer and players after the sound library they belong to.
void adx2_initialize() {
    Module& m = module();
    if (m.gInit) return;
    m.gInit = true;
    m.acbTable.assign(kAdxAcbTableSize, AdxAcbInfo());

    criErr_SetCallback(errorCallback);
    criAtomEx_SetUserAllocator(atomMalloc, atomFree, nullptr);
    criFs_SetUserMallocFunction(atomMalloc, nullptr);
    criFs_SetUserFreeFunction(atomFree, nullptr);

    criFs_InitializeLibrary(nullptr, nullptr, 0);
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, kEngineActivityClass, "getContext",
                                                "()Landroid/content/Context;")) {
        // Without the context the packaged files are still reached by their
        // names: the desktop kit reads them through the engine's search paths.
        engine::log("adx2: no activity context; packaged sounds are read without it");
    }
    criFs_EnableAssetsAccess_ANDROID(nullptr, nullptr);

    CriAtomExConfig_ANDROID config;
    criAtomEx_SetDefaultConfig_ANDROID(&config, CRIATOMEX_ANDROID_VERSION_2_10_00);
    // The server frequency, output channels and output rate are repeated in the HCA-MX settings
    // below; change them in both places.
    config.server_frequency = 60.f;
    config.output_channels = 2;
    config.output_sampling_rate = 44100;
    criAtomEx_Initialize_ANDROID(&config, nullptr, 0);

    m.dbas = criAtomDbas_Create(nullptr, nullptr, 0);

    CriAtomExDecrypterConfig decrypter;
    decrypter.key = secrets::soundDecrypterKey();
    decrypter.authentication_file = nullptr;
    const CriSint32 workSize = criAtomExDecrypter_CalculateWorkSize(&decrypter);
    if (workSize > 0) {
        m.decrypterWork = std::malloc(static_cast<std::size_t>(workSize));
        m.decrypter = criAtomExDecrypter_Create(&decrypter, m.decrypterWork, workSize);
    }

    // Up to 16 voices at once, mono or stereo. The 88200 limit is twice the output rate, which
    // leaves room for a 44100 Hz sound played one octave higher.
    CriAtomExStandardVoicePoolConfig standard;
    standard.num_voices = 16;
    standard.player_config.max_channels = 2;
    standard.player_config.max_sampling_rate = 88200;
    standard.player_config.streaming_flag = CRI_FALSE;
    m.standardVoicePool = criAtomExVoicePool_AllocateStandardVoicePool(&standard, nullptr, 0);

    // The HCA-MX mixer has to exist before its voice pool can be allocated. Its 16 voices are
    // separate from the 16 of the standard pool.
    CriAtomExHcaMxConfig hcaMx;
    hcaMx.server_frequency = 60.f;
    hcaMx.num_mixers = 1;
    hcaMx.max_voices = 16;
    hcaMx.max_input_channels = 2;
    hcaMx.max_sampling_rate = 88200;
    hcaMx.output_channels = 2;
    hcaMx.output_sampling_rate = 44100;
    criAtomExHcaMx_Initialize(&hcaMx, nullptr, 0);
    CriAtomExHcaMxVoicePoolConfig hcaMxPool;
    hcaMxPool.num_voices = 16;
    hcaMxPool.player_config.max_channels = 2;
    hcaMxPool.player_config.max_sampling_rate = 88200;
    hcaMxPool.player_config.streaming_flag = CRI_FALSE;
    m.hcaMxVoicePool = criAtomExVoicePool_AllocateHcaMxVoicePool(&hcaMxPool, nullptr, 0);

    m.bgmPlayback = kAdxInvalidPlaybackID;
    CriAtomExPlayerConfig playerConfig;
    criAtomExPlayer_SetDefaultConfig(&playerConfig);
    playerConfig.voice_allocation_method = CRIATOMEX_ALLOCATE_VOICE_ONCE;
    playerConfig.max_path_strings = 1;
    playerConfig.max_path = 256;
    playerConfig.updates_time = CRI_TRUE;
    playerConfig.enable_audio_synced_timer = CRI_FALSE;
    for (CriAtomExPlayerHn& player : m.players) player = criAtomExPlayer_Create(&playerConfig, nullptr, 0);

    // Attached to the music player alone, so a fade leaves effects and voices at their level. The
    // tween works beside the player's own volume, so a fade does not overwrite that volume.
    CriAtomExTweenConfig tween;
    tween.id.parameter_id = CRIATOMEX_PARAMETER_ID_VOLUME;
    tween.parameter_type = CRIATOMEX_PARAMETER_TYPE_BASIC;
    m.bgmTween = criAtomExTween_Create(&tween, nullptr, 0);
    criAtomExPlayer_AttachTween(m.players[ADX_PLAYER_GROUP_BGM], m.bgmTween);
}

// Sounds stop before the pools and banks they play from go, and the libraries themselves are shut
// down last. A second call returns at once because gInit is false by then.
void adx2_finalize() {
    Module& m = module();
    if (!m.gInit) return;
    for (CriAtomExPlayerHn player : m.players) {
        if (player) criAtomExPlayer_Stop(player);
    }
    m.bgmPlayback = kAdxInvalidPlaybackID;
    criAtomExHcaMx_Finalize();
    if (m.standardVoicePool) criAtomExVoicePool_Free(m.standardVoicePool);
    m.standardVoicePool = nullptr;
    for (AdxAcbInfo& entry : m.acbTable) {
        if (entry.loaded) criAtomExAcb_Release(entry.bank);
        entry = AdxAcbInfo();
    }
    criAtomEx_UnregisterAcf();
    if (m.dbas != CRIATOMDBAS_ILLEGAL_ID) criAtomDbas_Destroy(m.dbas);
    m.dbas = CRIATOMDBAS_ILLEGAL_ID;
    criAtom_DetachPerformanceMonitor();
    criFs_DisableAssetsAccess_ANDROID();
    criFs_FinalizeLibrary();
    criAtomEx_Finalize_ANDROID();
    m.gInit = false;
}

// Starts over with the banks: stage banks go too and must be loaded again. A project file or bank
// that cannot be found is passed over and the rest still load.
void adx_loadACB() {
    Module& m = module();
    if (!m.gInit) return;
    criAtomExAcb_ReleaseAll();
    // ReleaseAll made the stored bank handles invalid, so the table has to be emptied with it.
    m.acbTable.assign(kAdxAcbTableSize, AdxAcbInfo());
    std::string path;
    if (adx2_get_resource_path(kProjectFile, path)) criAtomEx_RegisterAcfFile(nullptr, path.c_str(), nullptr, 0);
    for (const char* name : kCommonBanks) loadInto(name, false);
}

bool adx2_loadStageACB(const char* name) {
    if (!module().gInit || !name || !*name) return false;
    if (const char* why = Util::FileManager::checkFileName(name, false)) {
        engine::log("adx2: stage bank name refused (%s)", why);
        return false;
    }
    if (findLoaded(name) >= 0) return false;
    return loadInto(name, true);
}

// Gives back one bank per call; to drop them all, call it until it returns false. Blanking the
// entry also clears its stage flag, so the next call moves on to another.
bool adx2_releaseStageACB() {
    for (AdxAcbInfo& entry : module().acbTable) {
        if (entry.loaded && entry.stage) {
            criAtomExAcb_Release(entry.bank);
            entry = AdxAcbInfo();
            return true;
        }
    }
    return false;
}

bool adx_isLoadedAcb() { return !module().acbTable.empty(); }

bool adx_isLoadedAcb(const char* name) { return name && findLoaded(name) >= 0; }

// The lowest free index, so a released entry is used again: with entries 0 to 9 loaded and 4
// released, the next bank goes into 4, not 10. -1 when the table is full or not yet set up.
int _getEmptyACBIndex() {
    const std::vector<AdxAcbInfo>& table = module().acbTable;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!table[i].loaded) return static_cast<int>(i);
    }
    return -1;
}

const std::vector<AdxAcbInfo>& adx2_getAcbTable() { return module().acbTable; }

unsigned int adx2_play_cue_by_name(AdxPlayerGroup group, const char* cue, float volume, float pan) {
    return startCue(group, true, cue, 0, volume, pan, nullptr);
}

unsigned int adx2_play_cue_by_id(AdxPlayerGroup group, unsigned int cueId, float volume, float pan) {
    return startCue(group, false, nullptr, cueId, volume, pan, nullptr);
}

// The AISAC value goes by pointer so that startCue can tell a value of 0 from no value at all.
unsigned int adx2_playAisac_cue_by_id(AdxPlayerGroup group, unsigned int cueId, float volume, float pan,
                                      float aisac) {
    return startCue(group, false, nullptr, cueId, volume, pan, &aisac);
}

// Unlike startCue it does not ask beforehand whether the cue exists; a refused start leaves the
// remembered music id as it was.
unsigned int adx2_play_bgm_by_name(const char* cue, float volume) {
    Module& m = module();
    CriAtomExPlayerHn player = m.players[ADX_PLAYER_GROUP_BGM];
    if (!player || !cue) return kAdxInvalidPlaybackID;
    criAtomExPlayer_SetCueName(player, nullptr, cue);
    const CriAtomExPlaybackId playback = criAtomExPlayer_Start(player);
    if (playback == CRIATOMEX_INVALID_PLAYBACK_ID) return kAdxInvalidPlaybackID;
    m.bgmPlayback = playback;
    // A fade-out leaves the tween at 0, and without this jump back to 1 in 0 ms the new music
    // would be silent.
    criAtomExTween_MoveTo(m.bgmTween, 0, 1.f);
    criAtomExPlayer_SetPitch(player, 0.f);
    criAtomExPlayer_SetVolume(player, volume);
    criAtomExPlayer_Update(player, playback);
    return playback;
}

// The path goes to the kit as given, without adx2_get_resource_path. No volume, pan or pitch is
// set, so the file plays with what the player last held.
unsigned int adx2_play_file(AdxPlayerGroup group, const char* path) {
    CriAtomExPlayerHn player = playerOf(group);
    if (!player || !path) return kAdxInvalidPlaybackID;
    criAtomExPlayer_SetFile(player, nullptr, path);
    const CriAtomExPlaybackId playback = criAtomExPlayer_Start(player);
    return playback == CRIATOMEX_INVALID_PLAYBACK_ID ? kAdxInvalidPlaybackID : playback;
}

void adx2_bgm_fadeOut(float ms) {
    Module& m = module();
    if (!m.bgmTween) return;
    // The kit counts in 16 bits: a longer fade is held at the longest one
    // instead of wrapping round to a short one.
    float clamped = std::isnan(ms) ? 0.f : ms;
    // NaN was replaced first because it would pass both comparisons unchanged. A fade of 70 s asks
    // for 70000 ms and is held at 65535; a negative one becomes 0, an immediate drop to silence.
    if (clamped < 0.f) clamped = 0.f;
    if (clamped > kAdxMaxFadeMs) clamped = kAdxMaxFadeMs;
    criAtomExTween_MoveTo(m.bgmTween, static_cast<CriUint16>(clamped), 0.f);
}

void adx2_bgm_change_volume(float volume) {
    Module& m = module();
    CriAtomExPlayerHn player = m.players[ADX_PLAYER_GROUP_BGM];
    if (!player) return;
    criAtomExPlayer_SetVolume(player, volume);
    criAtomExPlayer_Update(player, m.bgmPlayback);
}

// The group's player is only the carrier: Update applies its parameters to the playback with this
// id, and other running sounds of the group keep theirs.
void adx2_change_volume(AdxPlayerGroup group, unsigned int id, float volume) {
    CriAtomExPlayerHn player = playerOf(group);
    if (!player) return;
    criAtomExPlayer_SetVolume(player, volume);
    criAtomExPlayer_Update(player, id);
}

void adx2_bgm_setPitch(float pitch) {
    Module& m = module();
    CriAtomExPlayerHn player = m.players[ADX_PLAYER_GROUP_BGM];
    if (!player || m.bgmPlayback == kAdxInvalidPlaybackID) return;
    criAtomExPlayer_SetPitch(player, pitch);
    criAtomExPlayer_Update(player, m.bgmPlayback);
}

void adx2_change_pitch(AdxPlayerGroup group, unsigned int id, float pitch) {
    CriAtomExPlayerHn player = playerOf(group);
    if (!player) return;
    criAtomExPlayer_SetPitch(player, pitch);
    criAtomExPlayer_Update(player, id);
}

void adx2_change_pan_volume(AdxPlayerGroup group, unsigned int id, float volume, float pan) {
    CriAtomExPlayerHn player = playerOf(group);
    if (!player) return;
    criAtomExPlayer_SetVolume(player, volume);
    setPan(player, pan);
    criAtomExPlayer_Update(player, id);
}

void adx2_change_pan_volume_aisac(AdxPlayerGroup group, unsigned int id, float, float pan, float aisac) {
    CriAtomExPlayerHn player = playerOf(group);
    if (!player) return;
    criAtomExPlayer_SetAisacControlById(player, 0, aisac);
    setPan(player, pan);
    criAtomExPlayer_Update(player, id);
}

bool adx2_stop_bgm() {
    Module& m = module();
    if (!m.gInit || m.bgmPlayback == kAdxInvalidPlaybackID) return false;
    criAtomExTween_Stop(m.bgmTween);
    criAtomExPlayer_Stop(m.players[ADX_PLAYER_GROUP_BGM]);
    m.bgmPlayback = kAdxInvalidPlaybackID;
    return true;
}

// Voices are stopped along with the effects; music plays on.
void adx2_stop_se() {
    Module& m = module();
    if (!m.gInit) return;
    criAtomExPlayer_Stop(m.players[ADX_PLAYER_GROUP_SE]);
    criAtomExPlayer_Stop(m.players[ADX_PLAYER_GROUP_VOICE]);
}

void adx2_stop_all() {
    Module& m = module();
    if (!m.gInit) return;
    for (CriAtomExPlayerHn player : m.players) criAtomExPlayer_Stop(player);
    // The music is gone with its player: a later adx2_stop_bgm has nothing to stop.
    criAtomExTween_Stop(m.bgmTween);
    m.bgmPlayback = kAdxInvalidPlaybackID;
}

void adx2_stopWithPlaybackID(unsigned int id) {
    if (!module().gInit) return;
    criAtomExPlayback_Stop(id);
}

// Turns false once the kit has removed the playback, which also happens when a sound ends on its
// own.
bool adx2_isValidPlaybackID(unsigned int id) {
    return criAtomExPlayback_GetStatus(id) != CRIATOMEXPLAYBACK_STATUS_REMOVED;
}

bool adx2_isExistsName(const char* cue) {
    return module().gInit && cue && criAtomExAcb_ExistsName(nullptr, cue);
}

int adx2_getIDByName(const char* cue) {
    if (!module().gInit || !cue) return -1;
    return criAtomExAcb_GetCueIdByName(nullptr, cue);
}

int adx2_getPlaybacks(AdxPlayerGroup group) {
    CriAtomExPlayerHn player = playerOf(group);
    return player ? criAtomExPlayer_GetNumPlaybacks(player) : 0;
}

// Cues whose info cannot be read are left out, so the count can be lower than the banks' cue
// totals.
int adx2_get_queInfo(std::vector<const char*>& names) {
    names.clear();
    names.reserve(200);
    for (const AdxAcbInfo& entry : module().acbTable) {
        if (!entry.loaded) continue;
        const CriSint32 count = criAtomExAcb_GetNumCues(entry.bank);
        for (CriSint32 i = 0; i < count; ++i) {
            CriAtomExCueInfo info;
            if (criAtomExAcb_GetCueInfoByIndex(entry.bank, i, &info)) names.push_back(info.name);
        }
    }
    return static_cast<int>(names.size());
}

// Without an AssetContainer the name itself is the path and the result is true whether or not the
// file exists; otherwise the container decides both.
bool adx2_get_resource_path(const char* name, std::string& path) {
    if (!name || !*name) return false;
    AssetContainer* container = Singleton<AssetContainer>::mpInstance;
    if (!container) {
        path = name;
        return true;
    }
    // A downloaded copy in the asset cache, else the packaged file (by its
    // name, which the kit's file system finds through the search paths).
    return container->getAcbFilePath(name, path);
}

// Called at the end of each SoundManager::update, about 30 times a second; the kit relies on this
// regular step.
void adx2_update() {
    if (!module().gInit) return;
    criAtomEx_ExecuteMain();
}

void adx_drawInfo() {
    CriAtomPerformanceInfo info;
    criAtom_GetPerformanceInfo(&info);
    char text[64];
    std::snprintf(text, sizeof text, "AVERAGE SERVER TIME: %03d", static_cast<int>(info.average_server_time));
    (void)text;
}

// Holds the id of the last music started until it is stopped, torn down or reset. A cue that ends
// on its own does not clear it; adx2_isValidPlaybackID tells whether it still runs.
unsigned int adx2_getBgmPlaybackID() { return module().bgmPlayback; }
