// The audio kit stand-in: the kit's state as the sound wrapper uses it, with
// a record of every playback. Objects handed out as handles stay allocated
// until the state reset (released ones are only marked dead), so a stale
// handle is recognised instead of touching freed memory.

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/AtomKit.h"
#include "audio/AtomKitStandIn.h"
#include "audio/SoundBank.h"
#include "engine/base/Clock.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"

// Answers the audio library's C calls by keeping state instead of producing sound. Calls work on
// one shared Kit, and those that fail a check of the library state, a handle or an argument go
// through report(). A player holds a source and parameters; starting it copies both into a
// Playback in the live map, which later moves to a bounded list of ended records. Time advances
// just when criAtomEx_ExecuteMain runs or the output is stopped, so playbacks and tweens stand
// still between those calls. The StandIn methods read the same state back for inspection, and the
// library must be initialised before handles can be created.
struct CriAtomExAcbObj {
    bool alive = true;
    std::string fileName;
    audio::SoundBank data;
};

// One linear fade. While moving is set, value runs from `from` to `target` over durationMs;
// otherwise value holds still. The starting value 1 is neutral, because the value is used as a
// factor on the volume.
struct CriAtomExTweenObj {
    bool alive = true;
    CriAtomExTweenConfig config{};
    float value = 1.f;
    float from = 1.f;
    float target = 1.f;
    double durationMs = 0.0;
    double elapsedMs = 0.0;
    bool moving = false;
    // Clock reading, in seconds, up to which elapsedMs has been counted. The next advance adds
    // just the time since then.
    double lastTick = 0.0;
};

// What the next start will use. Changing these fields does not touch playbacks already running:
// they carry their own copy, which the two update calls refresh.
struct CriAtomExPlayerObj {
    bool alive = true;
    int index = 0;
    CriAtomExPlayerConfig config{};
    enum class Source { None, Cue, File } source = Source::None;
    // A copy of the bank's cue, valid when source is Cue. It does not point into the bank, whose
    // data is replaced on release.
    audio::CueDefinition cue;
    // Not owned. The bank the cue came from, set to null by releaseBank and by choosing a file.
    CriAtomExAcbObj* bank = nullptr;
    std::string file;
    float volume = 1.f;
    float pitch = 0.f;
    float pan[2] = {0.f, 0.f};
    std::map<CriAtomExAisacControlId, float> aisac;
    // Not owned, and may be shared with other players. criAtomExTween_Destroy clears it in each
    // player that holds it.
    CriAtomExTweenObj* tween = nullptr;
    // Set when a playback of this player runs out, cleared by the next successful start. It tells
    // PLAYEND from STOP once nothing is playing.
    bool playedToEnd = false;
};

struct CriAtomExVoicePoolObj {
    bool alive = true;
};

struct CriAtomExDecrypterObj {
    bool alive = true;
};

namespace audio {

namespace {

// Upper limit on the ended records. Past it the oldest goes first, and looking up its id then
// finds nothing.
constexpr std::size_t kEndedKept = 4096;
constexpr CriSint32 kDecrypterWorkSize = 256;

// A running playback: the record shown to callers plus the links the kit needs to end it with its
// player or its bank. Ended playbacks keep just the record, so they hold no pointers to either.
struct Playback {
    PlaybackRecord record;
    CriAtomExPlayerObj* player = nullptr;
    CriAtomExAcbObj* bank = nullptr;
    double lastTick = 0.0;
};

struct Kit {
    LibrarySetup setup;
    CriErrCbFunc errorCallback = nullptr;
    std::vector<std::string> errors;
    // Buffer behind the pointer criErr_ConvertIdToMessage returns.
    std::string message;

    bool acfRegistered = false;
    std::string acfName;
    SoundProject project;

    // Handles are the raw addresses of these objects. Holding them by unique_ptr keeps the
    // addresses fixed when a vector grows, and entries are not erased one by one, so a player's
    // index stays its position.
    std::vector<std::unique_ptr<CriAtomExAcbObj>> banks;
    std::vector<std::unique_ptr<CriAtomExPlayerObj>> players;
    std::vector<std::unique_ptr<CriAtomExTweenObj>> tweens;
    std::vector<std::unique_ptr<CriAtomExVoicePoolObj>> pools;
    std::vector<std::unique_ptr<CriAtomExDecrypterObj>> decrypters;
    std::set<CriAtomDbasId> dbas;
    CriAtomDbasId nextDbas = 0;

    std::map<CriAtomExPlaybackId, Playback> live;
    std::deque<PlaybackRecord> ended;
    // The id the next playback gets. It starts at 1, so nextId - 1 is 0 until something has
    // started.
    CriAtomExPlaybackId nextId = 1;
    int started = 0;

    bool outputStopped = false;
    int executeCount = 0;
    bool performanceMonitor = false;
    CriAtomPerformanceInfo performance{};
};

Kit* gKit = nullptr;

// Creates the state on first use and registers the reset at that moment. The reset puts a new Kit
// in place instead of null, so the registration is not repeated. References and handles taken from
// the old Kit do not survive a reset.
Kit& kit() {
    if (!gKit) {
        gKit = new Kit();
        engine::registerStateReset("audio kit stand-in", [] {
            delete gKit;
            gKit = new Kit();
        });
    }
    return *gKit;
}

double now() { return engine::Clock::monotonicSeconds(); }

// --- errors -----------------------------------------------------------------

struct ErrorText {
    const char* id;
    const char* text;
};
constexpr ErrorText kErrorTexts[] = {
    {"E1001", "the library is not initialised"},
    {"E1002", "the handle is not alive"},
    {"E1003", "no loaded bank holds the cue"},
    {"E1004", "the file cannot be read"},
    {"E1005", "the file is not a sound bank"},
    {"E1006", "the file is not a sound project"},
    {"E1007", "the player has nothing to play"},
    {"E1008", "the playback belongs to another player"},
    {"E1009", "an argument is out of range"},
    {"E1010", "the library is initialised already"},
};

// Builds the text as id, known meaning and detail, for example "E1004: the file cannot be read (no
// file a.acb)". The full text goes to the error list; the callback receives just the id and the
// two numbers.
void report(const char* id, const std::string& detail, CriUint32 p1 = 0, CriUint32 p2 = 0) {
    Kit& k = kit();
    std::string text = id;
    for (const ErrorText& e : kErrorTexts) {
        if (text == e.id) {
            text += std::string(": ") + e.text;
            break;
        }
    }
    if (!detail.empty()) text += " (" + detail + ")";
    k.errors.push_back(text);
    // Keeps the newest 1000 messages.
    if (k.errors.size() > 1000) k.errors.erase(k.errors.begin());
    if (k.errorCallback) k.errorCallback(id, p1, p2, nullptr);
}

bool requireInit(const char* what) {
    if (kit().setup.initialized) return true;
    report("E1001", what);
    return false;
}

// Compares addresses without reading through the handle, so a pointer that never belonged to the
// list is answered with false. The alive flag is read from the list's own entry. Null is not
// alive.
template <class T>
bool alive(const std::vector<std::unique_ptr<T>>& list, const T* handle) {
    if (!handle) return false;
    for (const auto& p : list) {
        if (p.get() == handle) return p->alive;
    }
    return false;
}

// Common entry check of the player calls: the library state comes first, so after finalising even
// a good handle gives E1001 and not E1002. Null means an error was already reported and the caller
// just returns.
CriAtomExPlayerObj* livePlayer(CriAtomExPlayerHn player, const char* what) {
    if (!requireInit(what)) return nullptr;
    if (!alive(kit().players, player)) {
        report("E1002", what);
        return nullptr;
    }
    return player;
}

CriAtomExTweenObj* liveTween(CriAtomExTweenHn tween, const char* what) {
    if (!requireInit(what)) return nullptr;
    if (!alive(kit().tweens, tween)) {
        report("E1002", what);
        return nullptr;
    }
    return tween;
}

// --- files ------------------------------------------------------------------

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path as the kit's file system finds it: packaged assets (the engine's
// search paths) for relative names once asset access is on.
std::string resolve(const char* path) {
    if (!path || !*path) return std::string();
    if (path[0] == '/' || !kit().setup.assetsAccess) return path;
    return engine::FileUtils::getInstance()->fullPathForFilename(path);
}

// Directories and other special files are refused here, since opening a directory as a stream can
// succeed and fail only on reading.
bool isRegularFile(const std::string& path) {
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// On failure `why` holds the reason for the error text. A null or empty path resolves to an empty
// string and ends at the first check, so callers may use the path as a C string in their later
// messages once this has succeeded.
bool readWhole(const char* path, std::string& out, std::string& why) {
    const std::string full = resolve(path);
    if (!isRegularFile(full)) {
        why = std::string("no file ") + (path ? path : "(null)");
        return false;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        why = "cannot open " + full;
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // tellg gives -1 when seeking failed. Both that and the size limit are checked before the
    // buffer is allocated.
    if (size < 0 || static_cast<std::size_t>(size) > kMaxSoundFileBytes) {
        why = "too large: " + full;
        return false;
    }
    in.seekg(0, std::ios::beg);
    out.assign(static_cast<std::size_t>(size), '\0');
    // An empty file skips the read and succeeds with no bytes; whether that is acceptable is left
    // to the parser.
    if (size > 0 && !in.read(&out[0], size)) {
        why = "cannot read " + full;
        return false;
    }
    return true;
}

// --- playbacks --------------------------------------------------------------

float tweenFactor(const CriAtomExPlayerObj* player) {
    if (!player || !player->tween || !player->tween->alive) return 1.f;
    const CriAtomExTweenConfig& c = player->tween->config;
    if (c.id.parameter_id != CRIATOMEX_PARAMETER_ID_VOLUME || c.parameter_type != CRIATOMEX_PARAMETER_TYPE_BASIC) {
        return 1.f;
    }
    return player->tween->value;
}

// The effective volume is computed when the record is read, not stored while playing. A live
// playback with volume 0.5 under a tween at 0.6 shows 0.3, and shows another value once the tween
// has advanced.
PlaybackRecord snapshot(const Playback& p) {
    PlaybackRecord r = p.record;
    r.effectiveVolume = r.volume * tweenFactor(p.player);
    return r;
}

// Moves one playback from the live map to the ended list. The iterator is invalid afterwards.
// ranOut separates reaching the end from being stopped: only the former marks the player as played
// to its end.
void endPlayback(std::map<CriAtomExPlaybackId, Playback>::iterator it, bool ranOut) {
    Kit& k = kit();
    Playback& p = it->second;
    if (ranOut && p.player) p.player->playedToEnd = true;
    // Taken before the erase, so the record keeps the tween's value at the moment of ending and no
    // longer follows it.
    PlaybackRecord r = snapshot(p);
    r.status = CRIATOMEXPLAYBACK_STATUS_REMOVED;
    k.ended.push_back(std::move(r));
    if (k.ended.size() > kEndedKept) k.ended.pop_front();
    k.live.erase(it);
}

// Ends each live playback the predicate picks, as stopped and not as run out.
template <class Pred>
void endWhere(Pred pred) {
    Kit& k = kit();
    for (auto it = k.live.begin(); it != k.live.end();) {
        // Erasing from a map invalidates just the erased iterator, so the successor is fetched
        // before the playback may go.
        auto next = std::next(it);
        if (pred(it->second)) endPlayback(it, false);
        it = next;
    }
}

// Copies the whole parameter set, replacing the record's AISAC map instead of merging into it. The
// tween is not part of this: snapshot() reads it from the player.
void applyPlayerParameters(const CriAtomExPlayerObj& player, PlaybackRecord& r) {
    r.volume = player.volume;
    r.pitch = player.pitch;
    r.pan[0] = player.pan[0];
    r.pan[1] = player.pan[1];
    r.aisac = player.aisac;
}

// Linear interpolation. From 1 to 0 over 500 ms, after 0.2 s: elapsed is 200, the ratio 0.4 and
// the value 1 + (0 - 1) * 0.4 = 0.6. The division cannot meet zero, because a move of 0 ms never
// sets moving.
void advanceTween(CriAtomExTweenObj& t, double seconds) {
    if (!t.moving) return;
    t.elapsedMs += seconds * 1000.0;
    if (t.elapsedMs >= t.durationMs) {
        // Takes the target itself, so a late call neither overshoots nor leaves a rounding
        // remainder.
        t.value = t.target;
        t.moving = false;
    } else {
        t.value = t.from + static_cast<float>((t.target - t.from) * (t.elapsedMs / t.durationMs));
    }
}

// Everything advances to `at`; nothing moves while the output is stopped.
void advanceAll(double at) {
    Kit& k = kit();
    // Tweens go first, so a playback that ends in this pass is recorded with the tween's new
    // value.
    for (auto& t : k.tweens) {
        if (!t->alive) continue;
        if (!k.outputStopped) advanceTween(*t, std::max(0.0, at - t->lastTick));
        // Updated even while the output is stopped, so that the stopped time is dropped and not
        // added later.
        t->lastTick = at;
    }
    for (auto it = k.live.begin(); it != k.live.end();) {
        auto next = std::next(it);
        Playback& p = it->second;
        if (!k.outputStopped) p.record.elapsedSeconds += std::max(0.0, at - p.lastTick);
        p.lastTick = at;
        // A loop never runs out and has to be stopped or finished explicitly. For others the end
        // is inclusive: with a length of 1000 ms, 0.99 s keeps it and 1.0 s ends it.
        if (!p.record.loop && p.record.elapsedSeconds * 1000.0 >= p.record.lengthMs) endPlayback(it, true);
        it = next;
    }
}

// Drops the time since the last advance without changing any progress. Used when the library or
// the output comes back, so that the pause does not count as playing time.
void restartClocks(double at) {
    Kit& k = kit();
    for (auto& t : k.tweens) t->lastTick = at;
    for (auto& [id, p] : k.live) p.lastTick = at;
}

// With a null bank the live banks are searched in load order and the first match wins, so a name
// held by two banks comes from the one loaded earlier. `in` may be null; it is written only on a
// match. The result points into the bank's data and must not be kept past its release.
const CueDefinition* findCue(CriAtomExAcbHn acb, const CriChar8* name, CriAtomExAcbObj** in) {
    if (!name) return nullptr;
    for (auto& b : kit().banks) {
        if (!b->alive || (acb && b.get() != acb)) continue;
        if (const CueDefinition* cue = b->data.findByName(name)) {
            if (in) *in = b.get();
            return cue;
        }
    }
    return nullptr;
}

const CueDefinition* findCue(CriAtomExAcbHn acb, CriAtomExCueId id, CriAtomExAcbObj** in) {
    for (auto& b : kit().banks) {
        if (!b->alive || (acb && b.get() != acb)) continue;
        if (const CueDefinition* cue = b->data.findById(id)) {
            if (in) *in = b.get();
            return cue;
        }
    }
    return nullptr;
}

// A given bank handle must be alive; null searches all.
bool bankArgumentOk(CriAtomExAcbHn acb, const char* what) {
    if (!acb || alive(kit().banks, acb)) return true;
    report("E1002", what);
    return false;
}

// The playbacks go first because they point to the bank. Then the players that chose a cue from it
// lose their source, so a later start reports E1007. The small object stays for handle checks
// while its cue data is freed.
void releaseBank(CriAtomExAcbObj* bank) {
    endWhere([bank](const Playback& p) { return p.bank == bank; });
    for (auto& player : kit().players) {
        if (player->bank == bank) {
            player->bank = nullptr;
            player->source = CriAtomExPlayerObj::Source::None;
        }
    }
    bank->alive = false;
    bank->data = SoundBank();
}

}  // namespace

// --- StandIn ------------------------------------------------------------------

const LibrarySetup& StandIn::setup() { return kit().setup; }

std::string StandIn::registeredAcf() { return kit().acfRegistered ? kit().acfName : std::string(); }

// Live banks in load order, by file name without the folder. A file loaded twice appears twice,
// since loading does not look for duplicates.
std::vector<std::string> StandIn::loadedBanks() {
    std::vector<std::string> out;
    for (const auto& b : kit().banks) {
        if (b->alive) out.push_back(b->fileName);
    }
    return out;
}

bool StandIn::outputStopped() { return kit().outputStopped; }

int StandIn::executeCount() { return kit().executeCount; }

// Ended and live playbacks together. Ids count up, so sorting by id gives the order of starting
// until the counter wraps.
std::vector<PlaybackRecord> StandIn::playbacks() {
    Kit& k = kit();
    std::vector<PlaybackRecord> out(k.ended.begin(), k.ended.end());
    for (const auto& [id, p] : k.live) out.push_back(snapshot(p));
    std::sort(out.begin(), out.end(), [](const PlaybackRecord& a, const PlaybackRecord& b) { return a.id < b.id; });
    return out;
}

// A negative index selects the playbacks of all players.
std::vector<PlaybackRecord> StandIn::playing(int player) {
    std::vector<PlaybackRecord> out;
    for (const auto& [id, p] : kit().live) {
        if (player < 0 || p.record.player == player) out.push_back(snapshot(p));
    }
    return out;
}

std::optional<PlaybackRecord> StandIn::findPlayback(CriAtomExPlaybackId id) {
    Kit& k = kit();
    auto it = k.live.find(id);
    if (it != k.live.end()) return snapshot(it->second);
    for (const PlaybackRecord& r : k.ended) {
        if (r.id == id) return r;
    }
    return std::nullopt;
}

// The counter is ahead by one, hence nextId - 1. The result is also empty when that record has
// already dropped out of the ended list.
std::optional<PlaybackRecord> StandIn::lastStarted() {
    Kit& k = kit();
    if (k.started == 0) return std::nullopt;
    return findPlayback(k.nextId - 1);
}

int StandIn::startedCount() { return kit().started; }

// The index is the creation position, which later players do not reuse. A destroyed player gives
// no state.
std::optional<StandIn::PlayerState> StandIn::player(int index) {
    for (const auto& p : kit().players) {
        if (p->index != index || !p->alive) continue;
        PlayerState s;
        s.volume = p->volume;
        s.pitch = p->pitch;
        s.pan[0] = p->pan[0];
        s.pan[1] = p->pan[1];
        s.aisac = p->aisac;
        s.hasTween = p->tween && p->tween->alive;
        s.tweenValue = tweenFactor(p.get());
        return s;
    }
    return std::nullopt;
}

// Ends a playback as if it had run its length, loops included, so the player can report PLAYEND.
// An id that is not live is ignored.
void StandIn::finishPlayback(CriAtomExPlaybackId id) {
    Kit& k = kit();
    auto it = k.live.find(id);
    if (it != k.live.end()) endPlayback(it, true);
}

// The reference points into the current state: clearErrors() empties it and a state reset ends its
// life.
const std::vector<std::string>& StandIn::errors() { return kit().errors; }

void StandIn::clearErrors() { kit().errors.clear(); }

}  // namespace audio

using audio::kit;
using audio::report;
using audio::requireInit;

// --- errors and memory ------------------------------------------------------

void criErr_SetCallback(CriErrCbFunc cbf) {
    kit().errorCallback = cbf;
    kit().setup.errorCallbackSet = cbf != nullptr;
}

// The pointer stays valid until the next call, which overwrites the shared buffer. "E1009" with 3
// and 0 gives "E1009: an argument is out of range [3, 0]"; the brackets are left out when both
// numbers are 0, and an unknown id comes back without a meaning.
const CriChar8* criErr_ConvertIdToMessage(const CriChar8* errid, CriUint32 p1, CriUint32 p2) {
    std::string& m = kit().message;
    m = errid ? errid : "(null)";
    for (const audio::ErrorText& e : audio::kErrorTexts) {
        if (errid && m == e.id) {
            m += std::string(": ") + e.text;
            break;
        }
    }
    if (p1 || p2) m += " [" + std::to_string(p1) + ", " + std::to_string(p2) + "]";
    return m.c_str();
}

void criAtomEx_SetUserAllocator(CriAtomMallocFunc mallocFunc, CriAtomFreeFunc freeFunc, void*) {
    kit().setup.atomAllocatorSet = mallocFunc && freeFunc;
}

void criFs_SetUserMallocFunction(CriFsMallocFunc func, void*) { kit().setup.fsAllocatorSet = func != nullptr; }

// Leaves the flag as the allocation call set it, or clears it on null. It cannot set the flag by
// itself, so the allocation function has to be given first.
void criFs_SetUserFreeFunction(CriFsFreeFunc func, void*) {
    kit().setup.fsAllocatorSet = kit().setup.fsAllocatorSet && func != nullptr;
}

// --- file system ------------------------------------------------------------

void criFs_SetDefaultConfig(CriFsConfig* config) {
    if (!config) return;
    config->num_binders = 16;
    config->num_loaders = 16;
    config->max_path = 256;
}

void criFs_InitializeLibrary(const CriFsConfig*, void*, CriSint32) { kit().setup.fsInitialized = true; }

void criFs_FinalizeLibrary() {
    kit().setup.fsInitialized = false;
    // Asset access ends with the file system; it must be enabled again after the next
    // initialisation, and until then relative paths are used as they are.
    kit().setup.assetsAccess = false;
}

void criFs_EnableAssetsAccess_ANDROID(void*, void*) {
    if (!kit().setup.fsInitialized) {
        report("E1001", "file system");
        return;
    }
    kit().setup.assetsAccess = true;
}

void criFs_DisableAssetsAccess_ANDROID() { kit().setup.assetsAccess = false; }

// --- library ----------------------------------------------------------------

void criAtomEx_SetDefaultConfig_ANDROID(CriAtomExConfig_ANDROID* config, CriUint32 version) {
    if (!config) return;
    config->version = version;
    config->server_frequency = 60.f;
    config->max_players = 16;
    config->max_virtual_voices = 32;
    config->output_channels = 2;
    config->output_sampling_rate = 44100;
}

void criAtomEx_Initialize_ANDROID(const CriAtomExConfig_ANDROID* config, void*, CriSint32) {
    audio::Kit& k = kit();
    // A second initialisation reports an error and leaves the first configuration in force.
    if (k.setup.initialized) {
        report("E1010", "initialize");
        return;
    }
    CriAtomExConfig_ANDROID c;
    if (config) {
        c = *config;
    } else {
        criAtomEx_SetDefaultConfig_ANDROID(&c, CRIATOMEX_ANDROID_VERSION_2_10_00);
    }
    k.setup.config = c;
    k.setup.initialized = true;
    // Tweens survive finalising, so without this a moving one would jump by the time the library
    // was down.
    audio::restartClocks(audio::now());
}

// Ends the playbacks but leaves banks, players and tweens alive. Their handles work again after
// the next initialisation; until then the player and tween calls report E1001.
void criAtomEx_Finalize_ANDROID() {
    audio::Kit& k = kit();
    if (!k.setup.initialized) return;
    audio::endWhere([](const audio::Playback&) { return true; });
    k.setup.initialized = false;
}

CriBool criAtomEx_IsInitialized() { return kit().setup.initialized ? CRI_TRUE : CRI_FALSE; }

// The regular tick. A playback past its length still counts as playing until this runs, so status
// queries depend on it being called.
void criAtomEx_ExecuteMain() {
    audio::Kit& k = kit();
    if (!k.setup.initialized) return;
    ++k.executeCount;
    audio::advanceAll(audio::now());
    if (k.performanceMonitor) ++k.performance.server_process_count;
}

void criAtom_SetSoundBufferingTime_ANDROID(CriSint32 ms) { kit().setup.soundBufferingTimeMs = ms; }

void criAtom_SetSoundStartBufferingTime_ANDROID(CriSint32 ms) { kit().setup.soundStartBufferingTimeMs = ms; }

void criAtomEx_StopSound_ANDROID() {
    audio::Kit& k = kit();
    if (k.outputStopped) return;
    // Counts the time up to this moment while the output is still running. Once the flag is set,
    // advanceAll would discard it.
    if (k.setup.initialized) audio::advanceAll(audio::now());
    k.outputStopped = true;
}

void criAtomEx_StartSound_ANDROID() {
    audio::Kit& k = kit();
    // Without this return, a call while the output runs would restart the clocks and lose the time
    // since the last tick.
    if (!k.outputStopped) return;
    k.outputStopped = false;
    audio::restartClocks(audio::now());
}

void criAtom_AttachPerformanceMonitor() { kit().performanceMonitor = true; }

void criAtom_DetachPerformanceMonitor() { kit().performanceMonitor = false; }

void criAtom_GetPerformanceInfo(CriAtomPerformanceInfo* info) {
    if (info) *info = kit().performance;
}

// --- D-BAS, decrypter, voice pools, HCA-MX ----------------------------------

CriAtomDbasId criAtomDbas_Create(const CriAtomDbasConfig*, void*, CriSint32) {
    if (!requireInit("D-BAS")) return CRIATOMDBAS_ILLEGAL_ID;
    audio::Kit& k = kit();
    // Ids start at 0 and are not reused after a destroy, so an old id is recognised as gone.
    const CriAtomDbasId id = k.nextDbas++;
    k.dbas.insert(id);
    ++k.setup.dbasCount;
    return id;
}

void criAtomDbas_Destroy(CriAtomDbasId id) {
    audio::Kit& k = kit();
    if (k.dbas.erase(id) == 0) {
        report("E1002", "D-BAS");
        return;
    }
    --k.setup.dbasCount;
}

CriSint32 criAtomExDecrypter_CalculateWorkSize(const CriAtomExDecrypterConfig* config) {
    return config ? audio::kDecrypterWorkSize : -1;
}

// The caller supplies the work area, which must be at least as large as
// criAtomExDecrypter_CalculateWorkSize says. It is only checked here, not used for storage.
CriAtomExDecrypterHn criAtomExDecrypter_Create(const CriAtomExDecrypterConfig* config, void* work,
                                               CriSint32 workSize) {
    if (!requireInit("decrypter")) return nullptr;
    if (!config || !work || workSize < audio::kDecrypterWorkSize) {
        report("E1009", "decrypter work area");
        return nullptr;
    }
    audio::Kit& k = kit();
    k.decrypters.push_back(std::make_unique<CriAtomExDecrypterObj>());
    k.setup.decrypterCreated = true;
    k.setup.decrypterKey = config->key;
    return k.decrypters.back().get();
}

void criAtomExDecrypter_Destroy(CriAtomExDecrypterHn decrypter) {
    if (!audio::alive(kit().decrypters, decrypter)) {
        report("E1002", "decrypter");
        return;
    }
    decrypter->alive = false;
}

CriAtomExVoicePoolHn criAtomExVoicePool_AllocateStandardVoicePool(const CriAtomExStandardVoicePoolConfig* config,
                                                                  void*, CriSint32) {
    if (!requireInit("standard voice pool")) return nullptr;
    if (!config || config->num_voices <= 0) {
        report("E1009", "standard voice pool");
        return nullptr;
    }
    audio::Kit& k = kit();
    k.setup.standardVoicePools.push_back(*config);
    k.pools.push_back(std::make_unique<CriAtomExVoicePoolObj>());
    return k.pools.back().get();
}

CriAtomExVoicePoolHn criAtomExVoicePool_AllocateHcaMxVoicePool(const CriAtomExHcaMxVoicePoolConfig* config, void*,
                                                               CriSint32) {
    if (!requireInit("HCA-MX voice pool")) return nullptr;
    // HCA-MX must be initialised before its voice pool; a missing initialisation is reported as
    // E1009, like a bad config, and not as E1001.
    if (!config || config->num_voices <= 0 || !kit().setup.hcaMxInitialized) {
        report("E1009", "HCA-MX voice pool");
        return nullptr;
    }
    audio::Kit& k = kit();
    k.setup.hcaMxVoicePools.push_back(*config);
    k.pools.push_back(std::make_unique<CriAtomExVoicePoolObj>());
    return k.pools.back().get();
}

void criAtomExVoicePool_Free(CriAtomExVoicePoolHn pool) {
    if (!audio::alive(kit().pools, pool)) {
        report("E1002", "voice pool");
        return;
    }
    // setup keeps the pool's config, as it records what was requested and not what is still
    // allocated.
    pool->alive = false;
}

void criAtomExHcaMx_Initialize(const CriAtomExHcaMxConfig* config, void*, CriSint32) {
    if (!requireInit("HCA-MX")) return;
    if (!config) {
        report("E1009", "HCA-MX");
        return;
    }
    kit().setup.hcaMx = *config;
    kit().setup.hcaMxInitialized = true;
}

void criAtomExHcaMx_Finalize() { kit().setup.hcaMxInitialized = false; }

// --- project file and banks -------------------------------------------------

CriBool criAtomEx_RegisterAcfFile(CriFsBinderHn, const CriChar8* path, void*, CriSint32) {
    if (!requireInit("register ACF")) return CRI_FALSE;
    std::string bytes, why;
    if (!audio::readWhole(path, bytes, why)) {
        report("E1004", why);
        return CRI_FALSE;
    }
    // Parsed into a local first, so a file that fails leaves the project registered before in
    // place.
    audio::SoundProject project;
    if (!audio::parseSoundProject(bytes.data(), bytes.size(), &project, &why)) {
        report("E1006", std::string(path) + ": " + why);
        return CRI_FALSE;
    }
    audio::Kit& k = kit();
    k.acfRegistered = true;
    k.acfName = audio::baseName(path);
    k.project = std::move(project);
    return CRI_TRUE;
}

void criAtomEx_UnregisterAcf() {
    audio::Kit& k = kit();
    k.acfRegistered = false;
    k.acfName.clear();
    k.project = audio::SoundProject();
}

CriAtomExAcbHn criAtomExAcb_LoadAcbFile(CriFsBinderHn, const CriChar8* acbPath, CriFsBinderHn, const CriChar8*,
                                        void*, CriSint32) {
    if (!requireInit("load ACB")) return nullptr;
    std::string bytes, why;
    if (!audio::readWhole(acbPath, bytes, why)) {
        report("E1004", why);
        return nullptr;
    }
    // The bank joins the list only after parsing has succeeded; on failure the unique_ptr frees it
    // and no handle exists.
    auto bank = std::make_unique<CriAtomExAcbObj>();
    if (!audio::parseSoundBank(bytes.data(), bytes.size(), &bank->data, &why)) {
        report("E1005", std::string(acbPath) + ": " + why);
        return nullptr;
    }
    bank->fileName = audio::baseName(acbPath);
    kit().banks.push_back(std::move(bank));
    return kit().banks.back().get();
}

void criAtomExAcb_Release(CriAtomExAcbHn acb) {
    if (!audio::alive(kit().banks, acb)) {
        report("E1002", "release ACB");
        return;
    }
    audio::releaseBank(acb);
}

void criAtomExAcb_ReleaseAll() {
    for (auto& b : kit().banks) {
        // releaseBank only marks a bank dead and does not shorten the list, so this loop's
        // iterator stays valid.
        if (b->alive) audio::releaseBank(b.get());
    }
}

CriBool criAtomExAcb_ExistsName(CriAtomExAcbHn acb, const CriChar8* name) {
    if (!audio::bankArgumentOk(acb, "exists name")) return CRI_FALSE;
    return audio::findCue(acb, name, nullptr) ? CRI_TRUE : CRI_FALSE;
}

CriBool criAtomExAcb_ExistsId(CriAtomExAcbHn acb, CriAtomExCueId id) {
    if (!audio::bankArgumentOk(acb, "exists id")) return CRI_FALSE;
    return audio::findCue(acb, id, nullptr) ? CRI_TRUE : CRI_FALSE;
}

// -1 stands both for a dead bank and for a name not found, but only the dead bank is also reported
// as an error.
CriAtomExCueId criAtomExAcb_GetCueIdByName(CriAtomExAcbHn acb, const CriChar8* name) {
    if (!audio::bankArgumentOk(acb, "cue id by name")) return -1;
    const audio::CueDefinition* cue = audio::findCue(acb, name, nullptr);
    return cue ? cue->id : -1;
}

// Needs one particular bank: null is reported as E1002 here, while the lookups by name and id take
// it as all banks.
CriSint32 criAtomExAcb_GetNumCues(CriAtomExAcbHn acb) {
    if (!audio::alive(kit().banks, acb)) {
        report("E1002", "number of cues");
        return -1;
    }
    return static_cast<CriSint32>(acb->data.cues.size());
}

CriBool criAtomExAcb_GetCueInfoByIndex(CriAtomExAcbHn acb, CriSint32 index, CriAtomExCueInfo* info) {
    if (!audio::alive(kit().banks, acb)) {
        report("E1002", "cue info");
        return CRI_FALSE;
    }
    if (!info || index < 0 || static_cast<std::size_t>(index) >= acb->data.cues.size()) {
        report("E1009", "cue index");
        return CRI_FALSE;
    }
    const audio::CueDefinition& cue = acb->data.cues[static_cast<std::size_t>(index)];
    info->id = cue.id;
    // c_str() points into the bank's own cue, which releaseBank replaces.
    info->name = cue.name.c_str();
    // -1 marks a loop, which has no end of its own.
    info->length = cue.loop ? -1 : cue.lengthMs;
    return CRI_TRUE;
}

// --- tweens -----------------------------------------------------------------

CriAtomExTweenHn criAtomExTween_Create(const CriAtomExTweenConfig* config, void*, CriSint32) {
    if (!requireInit("tween")) return nullptr;
    if (!config) {
        report("E1009", "tween config");
        return nullptr;
    }
    audio::Kit& k = kit();
    auto tween = std::make_unique<CriAtomExTweenObj>();
    tween->config = *config;
    tween->lastTick = audio::now();
    k.setup.tweens.push_back(*config);
    k.tweens.push_back(std::move(tween));
    return k.tweens.back().get();
}

void criAtomExTween_Destroy(CriAtomExTweenHn tween) {
    if (!audio::alive(kit().tweens, tween)) {
        report("E1002", "destroy tween");
        return;
    }
    // Players let go of the tween before it is marked dead, so their volume factor returns to 1.
    for (auto& p : kit().players) {
        if (p->tween == tween) p->tween = nullptr;
    }
    tween->alive = false;
}

// The move starts from the current value, so retargeting in mid-fade does not jump: at 0.6, a move
// to 1 over 1000 ms stands at 0.8 after 500 ms. A duration of 0 sets the value at once, without
// waiting for a tick.
void criAtomExTween_MoveTo(CriAtomExTweenHn tween, CriUint16 durationMs, CriFloat32 value) {
    CriAtomExTweenObj* t = audio::liveTween(tween, "tween move");
    if (!t) return;
    t->from = t->value;
    t->target = value;
    t->durationMs = durationMs;
    t->elapsedMs = 0.0;
    // Otherwise the next tick would also count the time between the previous tick and this call.
    t->lastTick = audio::now();
    t->moving = durationMs > 0;
    if (!t->moving) t->value = value;
}

// Freezes the value where the last tick left it; the target is not applied.
void criAtomExTween_Stop(CriAtomExTweenHn tween) {
    if (CriAtomExTweenObj* t = audio::liveTween(tween, "tween stop")) t->moving = false;
}

CriFloat32 criAtomExTween_GetValue(CriAtomExTweenHn tween) {
    CriAtomExTweenObj* t = audio::liveTween(tween, "tween value");
    return t ? t->value : 0.f;
}

// --- players and playbacks --------------------------------------------------

void criAtomExPlayer_SetDefaultConfig(CriAtomExPlayerConfig* config) {
    if (!config) return;
    config->voice_allocation_method = CRIATOMEX_ALLOCATE_VOICE_ONCE;
    config->max_path_strings = 1;
    config->max_path = 0;
    config->updates_time = CRI_TRUE;
    config->enable_audio_synced_timer = CRI_FALSE;
}

CriAtomExPlayerHn criAtomExPlayer_Create(const CriAtomExPlayerConfig* config, void*, CriSint32) {
    if (!requireInit("create player")) return nullptr;
    audio::Kit& k = kit();
    auto player = std::make_unique<CriAtomExPlayerObj>();
    if (config) {
        player->config = *config;
    } else {
        criAtomExPlayer_SetDefaultConfig(&player->config);
    }
    // Taken before the push, so it equals the player's position in the list and that of its config
    // in setup.
    player->index = static_cast<int>(k.players.size());
    k.setup.players.push_back(player->config);
    k.players.push_back(std::move(player));
    return k.players.back().get();
}

void criAtomExPlayer_Destroy(CriAtomExPlayerHn player) {
    CriAtomExPlayerObj* p = audio::livePlayer(player, "destroy player");
    if (!p) return;
    // Has to come while the player is still alive and attached: ending a playback reads the
    // player's tween for the final volume.
    audio::endWhere([p](const audio::Playback& pb) { return pb.player == p; });
    p->alive = false;
}

void criAtomExPlayer_SetCueName(CriAtomExPlayerHn player, CriAtomExAcbHn acb, const CriChar8* name) {
    CriAtomExPlayerObj* p = audio::livePlayer(player, "set cue name");
    if (!p || !audio::bankArgumentOk(acb, "set cue name")) return;
    CriAtomExAcbObj* bank = nullptr;
    const audio::CueDefinition* cue = audio::findCue(acb, name, &bank);
    if (!cue) {
        // A failed lookup clears the source, so a following start reports E1007 instead of playing
        // the cue chosen before.
        p->source = CriAtomExPlayerObj::Source::None;
        report("E1003", name ? name : "(null)");
        return;
    }
    p->source = CriAtomExPlayerObj::Source::Cue;
    p->cue = *cue;
    p->bank = bank;
}

void criAtomExPlayer_SetCueId(CriAtomExPlayerHn player, CriAtomExAcbHn acb, CriAtomExCueId id) {
    CriAtomExPlayerObj* p = audio::livePlayer(player, "set cue id");
    if (!p || !audio::bankArgumentOk(acb, "set cue id")) return;
    CriAtomExAcbObj* bank = nullptr;
    const audio::CueDefinition* cue = audio::findCue(acb, id, &bank);
    if (!cue) {
        p->source = CriAtomExPlayerObj::Source::None;
        // The id also goes to the error callback as its first number.
        report("E1003", "id " + std::to_string(id), static_cast<CriUint32>(id));
        return;
    }
    p->source = CriAtomExPlayerObj::Source::Cue;
    p->cue = *cue;
    p->bank = bank;
}

void criAtomExPlayer_SetFile(CriAtomExPlayerHn player, CriFsBinderHn, const CriChar8* path) {
    CriAtomExPlayerObj* p = audio::livePlayer(player, "set file");
    if (!p) return;
    // releaseBank clears the source of each player that still points to the bank. Keeping the old
    // pointer would let the release of an earlier cue's bank cancel this file.
    p->bank = nullptr;
    if (!path || !*path) {
        p->source = CriAtomExPlayerObj::Source::None;
        report("E1009", "empty file path");
        return;
    }
    p->source = CriAtomExPlayerObj::Source::File;
    // The file is looked up at each start and not here, so a missing one is reported as E1004 only
    // then.
    p->file = path;
}

// Checks the source first and takes an id only after that, so a failed start uses no id and leaves
// the started count alone. A player may have several playbacks running at once, since earlier ones
// are not stopped.
CriAtomExPlaybackId criAtomExPlayer_Start(CriAtomExPlayerHn player) {
    CriAtomExPlayerObj* p = audio::livePlayer(player, "start");
    if (!p) return CRIATOMEX_INVALID_PLAYBACK_ID;
    audio::Playback pb;
    pb.player = p;
    pb.lastTick = audio::now();
    audio::PlaybackRecord& r = pb.record;
    r.player = p->index;
    switch (p->source) {
    case CriAtomExPlayerObj::Source::None:
        report("E1007", "start");
        return CRIATOMEX_INVALID_PLAYBACK_ID;
    case CriAtomExPlayerObj::Source::Cue:
        if (!p->bank || !p->bank->alive) {
            report("E1007", "bank released");
            return CRIATOMEX_INVALID_PLAYBACK_ID;
        }
        pb.bank = p->bank;
        r.cueName = p->cue.name;
        r.cueId = p->cue.id;
        r.bank = p->bank->fileName;
        r.loop = p->cue.loop;
        r.lengthMs = p->cue.lengthMs;
        break;
    case CriAtomExPlayerObj::Source::File: {
        const std::string full = audio::resolve(p->file.c_str());
        if (!audio::isRegularFile(full)) {
            report("E1004", "no file " + p->file);
            return CRIATOMEX_INVALID_PLAYBACK_ID;
        }
        r.cueName = audio::baseName(p->file);
        r.file = p->file;
        // Files are not decoded; each one plays for a fixed 1000 ms and does not loop.
        r.lengthMs = 1000;
        break;
    }
    }
    audio::Kit& k = kit();
    r.id = k.nextId++;
    // Skips the value reserved for "no playback" when the counter wraps.
    if (k.nextId == CRIATOMEX_INVALID_PLAYBACK_ID) k.nextId = 1;
    audio::applyPlayerParameters(*p, r);
    r.status = CRIATOMEXPLAYBACK_STATUS_PLAYING;
    ++k.started;
    p->playedToEnd = false;
    // r refers into pb, which is moved from on the next line, so the id is copied out first.
    const CriAtomExPlaybackId id = r.id;
    k.live.emplace(id, std::move(pb));
    return id;
}

void criAtomExPlayer_Stop(CriAtomExPlayerHn player) {
    CriAtomExPlayerObj* p = audio::livePlayer(player, "stop");
    if (!p) return;
    audio::endWhere([p](const audio::Playback& pb) { return pb.player == p; });
}

// Takes effect on the next start or update. A playback started at 1 stays at 1 after setting 0.5,
// until one of the update calls copies the new value.
void criAtomExPlayer_SetVolume(CriAtomExPlayerHn player, CriFloat32 volume) {
    if (CriAtomExPlayerObj* p = audio::livePlayer(player, "set volume")) p->volume = volume;
}

void criAtomExPlayer_SetPitch(CriAtomExPlayerHn player, CriFloat32 pitch) {
    if (CriAtomExPlayerObj* p = audio::livePlayer(player, "set pitch")) p->pitch = pitch;
}

void criAtomExPlayer_SetPanAdx1Compatible(CriAtomExPlayerHn player, CriSint32 channel, CriFloat32 pan) {
    CriAtomExPlayerObj* p = audio::livePlayer(player, "set pan");
    if (!p) return;
    // The channel indexes a two-element array, so anything but 0 and 1 is refused before the
    // write.
    if (channel < 0 || channel > 1) {
        report("E1009", "pan channel " + std::to_string(channel));
        return;
    }
    p->pan[channel] = pan;
}

void criAtomExPlayer_SetAisacControlById(CriAtomExPlayerHn player, CriAtomExAisacControlId controlId,
                                         CriFloat32 value) {
    if (CriAtomExPlayerObj* p = audio::livePlayer(player, "set AISAC")) p->aisac[controlId] = value;
}

void criAtomExPlayer_Update(CriAtomExPlayerHn player, CriAtomExPlaybackId id) {
    CriAtomExPlayerObj* p = audio::livePlayer(player, "update");
    if (!p) return;
    auto it = kit().live.find(id);
    if (it == kit().live.end()) return;  // ended already: nothing to change
    // Without this check one player's parameters would be written into another player's playback.
    if (it->second.player != p) {
        report("E1008", "update " + std::to_string(id), id);
        return;
    }
    audio::applyPlayerParameters(*p, it->second.record);
    ++it->second.record.updates;
}

void criAtomExPlayer_UpdateAll(CriAtomExPlayerHn player) {
    CriAtomExPlayerObj* p = audio::livePlayer(player, "update all");
    if (!p) return;
    for (auto& [id, pb] : kit().live) {
        if (pb.player != p) continue;
        audio::applyPlayerParameters(*p, pb.record);
        ++pb.record.updates;
    }
}

CriSint32 criAtomExPlayer_GetNumPlaybacks(CriAtomExPlayerHn player) {
    CriAtomExPlayerObj* p = audio::livePlayer(player, "number of playbacks");
    if (!p) return 0;
    CriSint32 n = 0;
    for (const auto& [id, pb] : kit().live) {
        if (pb.player == p) ++n;
    }
    return n;
}

CriAtomExPlayerStatus criAtomExPlayer_GetStatus(CriAtomExPlayerHn player) {
    CriAtomExPlayerObj* p = audio::livePlayer(player, "player status");
    if (!p) return CRIATOMEXPLAYER_STATUS_ERROR;
    // A running playback outweighs one that has run out, so PLAYEND appears only when the last is
    // gone. Stopping does not clear playedToEnd: a player whose playback ran out still answers
    // PLAYEND after a stop.
    if (criAtomExPlayer_GetNumPlaybacks(player) > 0) return CRIATOMEXPLAYER_STATUS_PLAYING;
    return p->playedToEnd ? CRIATOMEXPLAYER_STATUS_PLAYEND : CRIATOMEXPLAYER_STATUS_STOP;
}

void criAtomExPlayer_AttachTween(CriAtomExPlayerHn player, CriAtomExTweenHn tween) {
    CriAtomExPlayerObj* p = audio::livePlayer(player, "attach tween");
    CriAtomExTweenObj* t = audio::liveTween(tween, "attach tween");
    // A player holds one tween, so attaching replaces the former one. It affects running playbacks
    // at once, because the factor is read through the player and needs no update call.
    if (p && t) p->tween = t;
}

void criAtomExPlayer_DetachTweenAll(CriAtomExPlayerHn player) {
    if (CriAtomExPlayerObj* p = audio::livePlayer(player, "detach tweens")) p->tween = nullptr;
}

void criAtomExPlayback_Stop(CriAtomExPlaybackId id) {
    audio::Kit& k = kit();
    auto it = k.live.find(id);
    if (it != k.live.end()) audio::endPlayback(it, false);
}

// Ended ids and ids never handed out both answer REMOVED, so this cannot tell them apart.
CriAtomExPlaybackStatus criAtomExPlayback_GetStatus(CriAtomExPlaybackId id) {
    audio::Kit& k = kit();
    auto it = k.live.find(id);
    return it == k.live.end() ? CRIATOMEXPLAYBACK_STATUS_REMOVED : it->second.record.status;
}
