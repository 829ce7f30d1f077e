#pragma once
// A scripted client of the battle host, for the end-to-end tests, the
// development server's checks and the room benchmark.
//
// RecordingScene stands where the battle scene stands: the host hands it
// every server command it receives, and it keeps each one as its JSON text
// (written again by the command's own writer), its number, its execute frame
// and the host frame it arrived in.
//
// runOfflineBattle plays a whole offline battle through the real path: the
// host opens the loop-back channel and the local server, the client declares
// its join (and the second user's, a CPU user or a second scripted player),
// reports ready once the room has prepared the battle, sends its summons at
// scripted frames after the start, and the host is stepped 1/30 s at a time
// until the room has closed.

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Battle/Scene/BattleClientSceneInterface.h"

class BattleServerInstance;

namespace DataBase {
class UserInfo;
}

namespace Battle {
class ReplayData;
}

namespace battlekit {

struct PushedCmd {
    std::string name;
    int cmdNumber = 0;
    int execFrame = 0;
    unsigned userID = 0;
    // The host frame (offline) or the playback clock (replay) it arrived at.
    int frame = 0;
    // Compact JSON, as the command writes itself.
    std::string text;
};

class RecordingScene : public BattleClientSceneInterface {
public:
    RecordingScene();
    ~RecordingScene() override;

    void pushServerCmd(std::unique_ptr<BattleServerCmd::CmdBase> cmd) override;
    // The next scene's count when commands go on to one.
    int getPushedServerCmdCount() const override { return next ? next->getPushedServerCmdCount() : 0; }
    // Each command, once recorded, goes on to `scene` (a battle scene with
    // its executor); null keeps them here only.
    void setNext(BattleClientSceneInterface* scene) { next = scene; }

    // The frame stamped on the commands pushed from now on.
    void setFrame(int frame) { currentFrame = frame; }
    // With deferral on (and no next scene), the texts of the commands the
    // script does not read wait until writeDeferredTexts: the benchmark keeps
    // writing them out of its timed part.
    void setDeferTexts(bool on) { deferTexts = on; }
    void writeDeferredTexts();
    const std::vector<PushedCmd>& getCmds() const { return cmds; }
    std::vector<PushedCmd>& refCmds() { return cmds; }
    // The commands of that name, in arrival order.
    std::vector<const PushedCmd*> find(const std::string& name) const;
    // The parsed JSON of one command.
    static Json::Value json(const PushedCmd& cmd);

private:
    std::vector<PushedCmd> cmds;
    int currentFrame = 0;
    BattleClientSceneInterface* next = nullptr;
    // Writes a received command again, with its number and frame unchanged.
    std::unique_ptr<BattleServerInstance> writer;
    // What the writer wrote for the command being pushed.
    std::string writtenText;
    bool deferTexts = false;
    // Commands whose texts wait, with their index in cmds.
    std::vector<std::pair<size_t, std::unique_ptr<BattleServerCmd::CmdBase>>> deferred;
};

struct ScriptedSummon {
    // Frames after the start notice arrived.
    int afterStart = 0;
    // Index into the player's deck as its "buildDeck" announced it.
    int deckIndex = 0;
    int x = 3;
    int y = 2;
    // A unit named by its ID instead (0: by deckIndex).
    int unitID = 0;
};

struct OfflineBattlePlan {
    unsigned seed = 1;
    unsigned playerID = 101;
    unsigned opponentID = 202;
    // The opponent is a CPU user played by the room, or a second scripted
    // player (thinking then off, so both sides are the script's).
    bool opponentIsCpu = true;
    int battleMode = 3;  // offline
    int battleID = 1;
    int roomID = 1;
    // Seconds of battle and of count-down.
    int battleSeconds = 20;
    int countDownSeconds = 3;
    std::vector<ScriptedSummon> summons;
    // The opponent's summons (a scripted opponent only), on its own side.
    std::vector<ScriptedSummon> opponentSummons;
    // Unit IDs both users' decks are given before the room prepares the
    // battle (empty: the room's minimum decks); area texts per unit go with
    // them when the master data has none.
    std::vector<int> deck;
    bool sampleAreas = false;
    // Host frames before giving up.
    int frameLimit = 20000;
    // The host's recorder is readied, so the battle is kept as a replay.
    bool record = true;
    // See RecordingScene::setDeferTexts; the caller writes them.
    bool deferTexts = false;
    // Called after each host frame (inspection in tests).
    std::function<void(BattleServerInstance& host, int frame)> onFrame;
    // Asked before each scripted summon is sent; false skips that summon
    // (a benchmark keeping the field at a number of live units). Unset: all are sent.
    std::function<bool(BattleServerInstance& host, unsigned userID)> summonGate;
    // Where the recording scene passes the commands on (see RecordingScene::setNext).
    BattleClientSceneInterface* nextScene = nullptr;
    // A host kept from battle to battle, as the process's one host is; null
    // makes one for this battle alone.
    BattleServerInstance* host = nullptr;
};

struct OfflineBattleRun {
    RecordingScene scene;
    // The room's state after each host frame, and the distinct states in order.
    std::vector<int> states;
    std::vector<int> phases;
    int hostFrames = 0;
    bool closed = false;
    int winTeam = -1;
    // The host's recording in its two saved forms, and its texts.
    std::vector<uint8_t> plainReplay;
    std::vector<uint8_t> compressedReplay;
    std::vector<std::string> recordedTexts;
    // What the local server recorded of what it sent.
    std::vector<std::string> serverTexts;
    // Simulation frames the room stepped in the battle state.
    int battleFrames = 0;
};

// Replaces the user's deck with these units (of the loaded master data); with
// sampleAreas each also gets the small reaching area of the kit's tests.
void giveDeck(DataBase::UserInfo& user, const std::vector<int>& units, bool sampleAreas);

// Plays the plan to its end; the master data must be loaded.
std::unique_ptr<OfflineBattleRun> runOfflineBattle(const OfflineBattlePlan& plan);

// Plays a saved replay through a fresh host into `scene`, one host frame at a
// time, until every entry is pushed (or frameLimit frames). Commands are
// stamped with the playback clock. False when the bytes do not load.
bool playReplay(const std::vector<uint8_t>& bytes, RecordingScene& scene, int frameLimit = 20000);

// The texts of a replay's entries.
std::vector<std::string> replayTexts(const Battle::ReplayData& replay);

}  // namespace battlekit
