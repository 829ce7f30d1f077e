#pragma once
// The audio kit behind a small set of free functions: one-time set-up, the
// sound project and banks, three players (music, effects, voices), cue
// playback by name or id, parameter changes on running playbacks, the music
// fade, cue lists and the kit's per-frame step. The sound manager is its
// regular user. Main thread only.

#include <string>
#include <vector>

#include "audio/AtomKit.h"

// Indexes the three players.
enum AdxPlayerGroup : int {
    ADX_PLAYER_GROUP_BGM = 0,
    ADX_PLAYER_GROUP_SE = 1,
    ADX_PLAYER_GROUP_VOICE = 2,
};
constexpr int kAdxPlayerGroupCount = 3;

// -1 as the wrapper's functions return it.
constexpr unsigned int kAdxInvalidPlaybackID = 0xFFFFFFFFu;

// One entry of the bank table; free while `loaded` is false.
struct AdxAcbInfo {
    bool stage = false;
    bool loaded = false;
    CriAtomExAcbHn bank = nullptr;
    std::string name;
};

// The bank table has this many entries from initialisation on.
constexpr int kAdxAcbTableSize = 16;
// The fade duration the kit can express, in milliseconds.
constexpr float kAdxMaxFadeMs = 65535.f;

// Set-up, once per process (later calls do nothing).
void adx2_initialize();
// Not called by the game; stops, releases and tears the kit down.
void adx2_finalize();

// Releases every bank, registers "Vornhall.acf" and loads the nine common banks.
void adx_loadACB();
// False when that name is loaded already, its path cannot be found, the kit
// cannot load it, or no table entry is free.
bool adx2_loadStageACB(const char* name);
// Releases the first loaded stage bank in table order; false when none.
bool adx2_releaseStageACB();
// Whether the bank table has entries (true from initialisation on).
bool adx_isLoadedAcb();
bool adx_isLoadedAcb(const char* name);
int _getEmptyACBIndex();
// The table itself, for debug screens.
const std::vector<AdxAcbInfo>& adx2_getAcbTable();

// kAdxInvalidPlaybackID when no loaded bank holds the cue or it cannot start;
// no player parameter changes then.
unsigned int adx2_play_cue_by_name(AdxPlayerGroup group, const char* cue, float volume, float pan);
unsigned int adx2_play_cue_by_id(AdxPlayerGroup group, unsigned int cueId, float volume, float pan);
unsigned int adx2_playAisac_cue_by_id(AdxPlayerGroup group, unsigned int cueId, float volume, float pan,
                                      float aisac);
unsigned int adx2_play_bgm_by_name(const char* cue, float volume);
unsigned int adx2_play_file(AdxPlayerGroup group, const char* path);

// The music tween to 0 over `ms`, within what the kit can express (0-65535 ms).
void adx2_bgm_fadeOut(float ms);
void adx2_bgm_change_volume(float volume);
void adx2_change_volume(AdxPlayerGroup group, unsigned int id, float volume);
void adx2_bgm_setPitch(float pitch);
void adx2_change_pitch(AdxPlayerGroup group, unsigned int id, float pitch);
void adx2_change_pan_volume(AdxPlayerGroup group, unsigned int id, float volume, float pan);
// Sets AISAC control 0 and the pan; the volume argument is not applied.
void adx2_change_pan_volume_aisac(AdxPlayerGroup group, unsigned int id, float volume, float pan, float aisac);

// False before initialisation or without music playing.
bool adx2_stop_bgm();
void adx2_stop_se();
void adx2_stop_all();
void adx2_stopWithPlaybackID(unsigned int id);
bool adx2_isValidPlaybackID(unsigned int id);

bool adx2_isExistsName(const char* cue);
int adx2_getIDByName(const char* cue);
int adx2_getPlaybacks(AdxPlayerGroup group);
// Every cue name of every loaded bank, bank by bank in table order; the texts
// belong to the banks and stay valid until their bank is released.
int adx2_get_queInfo(std::vector<const char*>& names);

// The path the kit is given for a sound file.
bool adx2_get_resource_path(const char* name, std::string& path);

// One execution step of the kit.
void adx2_update();
void adx_drawInfo();

// The running music's playback id; kAdxInvalidPlaybackID when none.
unsigned int adx2_getBgmPlaybackID();
