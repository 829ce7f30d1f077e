/*
 * Runs a battle host without a screen and records what it sends to its scene, either by playing a
 * scripted offline battle or by playing back a saved replay. In a battle, each pass of the loop
 * steps the host, reads the commands newly recorded by the scene, and answers them with ready
 * requests and summons that go out through the process-wide host. The recorded commands are thus
 * both the result and the script's only source for the decks, the prepare notice and the start.
 * The scene must be attached before the host starts and is detached before the host is ended.
 */
#include "ScriptedBattle.h"

#include <algorithm>

#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Protocol/ReplayData.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/AllUsers.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "Battle/Simulation/UserRules.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "Util/JsonValue.h"
#include "Util/Rand.h"

namespace battlekit {

namespace {

using BtlServer::BattleServerFacilitator;
constexpr float kFrameSeconds = 1.0f / 30.0f;

// The sample master data's area texts carry no grid: small ones that reach.
void giveSampleAreas(DataBase::UnitInfo& info) {
    // A unit without a master record keeps the area it has. Otherwise bit 2 of atkType chooses
    // between the two area texts.
    const DataBase::MasterUnitParameter* m = info.getMasterUnitParameter();
    if (!m) return;
    info.setOfsArrayWithStr(0, (m->atkType & 2) ? ".SSSScc|*SSSScc|.SSSScc" : "..ccc|*AAcc|..ccc", m->mvTypeLand,
                            m->atkLevelType);
}

// Requests go out through the process-wide host, as a battle scene's do.
class HostAsInstance {
public:
    // Remembers the current process-wide host before replacing it, and the destructor puts it back
    // on every way out, early returns included.
    explicit HostAsInstance(BattleServerInstance* host) : kept(BattleServerInstance::getInstanceQQ()) {
        BattleServerInstance::setInstance(host);
    }
    ~HostAsInstance() { BattleServerInstance::setInstance(kept); }
    HostAsInstance(const HostAsInstance&) = delete;
    HostAsInstance& operator=(const HostAsInstance&) = delete;

private:
    BattleServerInstance* kept;
};

// The real flag also picks the name: user 101 becomes "Player101" when real, and user 202 becomes
// "CPU202" when not.
BattleClientReqCmd::ReqCmdDeclareJoinBattle declaration(const OfflineBattlePlan& plan, unsigned user, int team,
                                                        bool real) {
    BattleClientReqCmd::ReqCmdDeclareJoinBattle decl;
    decl.userID = user;
    decl.joinUserID = user;
    decl.btlID = plan.battleID;
    decl.roomID = plan.roomID;
    decl.btlMode = static_cast<uint32_t>(plan.battleMode);
    decl.subMode = 1;
    decl.teamIdx = static_cast<uint32_t>(team);
    decl.real = real;
    decl.dmyUserName = real ? "Player" + std::to_string(user) : "CPU" + std::to_string(user);
    decl.leadUnitID = 10000;
    decl.enemyUserID = 0;
    decl.memA = 1;
    decl.memB = 1;
    return decl;
}

void sendReady(unsigned user) {
    BattleClientReqCmd::ReqCmdSystem ready;
    ready.userID = user;
    ready.cmdIdx = 200;
    ready.sendCmd();
}

void sendSummon(unsigned user, int unitID, int x, int y) {
    BattleClientReqCmd::ReqCmdSummonUnit summon;
    summon.userID = user;
    summon.id = unitID;
    summon.pos = {x, y, 0, 0};
    summon.sendCmd();
}

// What one scripted side has learnt from the commands addressed to it.
struct Side {
    // An empty deck means no "buildDeck" has been read for this side yet. The summons stay in the
    // plan, which must outlive this struct.
    unsigned userID = 0;
    std::vector<int> deck;
    const std::vector<ScriptedSummon>* summons = nullptr;
    size_t nextSummon = 0;
};

}  // namespace

// --- RecordingScene

RecordingScene::RecordingScene() : writer(std::make_unique<BattleServerInstance>()) {
    // The writer host serves only to turn commands into JSON. Its observer captures this scene's
    // address, so the scene must not move; OfflineBattleRun is handed out by pointer, which keeps
    // that address fixed.
    writer->setSentServerCmdObserver([this](const Json::Value& json) { writtenText = Util::JsonValue::toCompactString(json); });
}
RecordingScene::~RecordingScene() = default;

// Records the command under the frame last given to setFrame, so callers set the frame before
// stepping the host.
void RecordingScene::pushServerCmd(std::unique_ptr<BattleServerCmd::CmdBase> cmd) {
    if (!cmd) return;
    PushedCmd pushed;
    pushed.name = cmd->getCmdName();
    pushed.cmdNumber = cmd->getCmdNumber();
    pushed.execFrame = cmd->getExecFrame();
    pushed.userID = cmd->getUserID();
    pushed.frame = currentFrame;
    // The script reads only the deck announcements and the notices.
    if (deferTexts && !next && pushed.name != "buildDeck" && pushed.name != "sys") {
        // The index is taken before the push, so it is the slot the next line fills. An index
        // stays valid when cmds grows and reallocates, where a pointer would not.
        deferred.emplace_back(cmds.size(), std::move(cmd));
        cmds.push_back(std::move(pushed));
        return;
    }
    // A host without a local server writes the command as it came.
    writtenText.clear();
    cmd->sendCmd(writer.get());
    pushed.text = std::move(writtenText);
    // A moved-from string has unspecified contents, so it is cleared before reuse.
    writtenText.clear();
    cmds.push_back(std::move(pushed));
    // Ownership passes on here, so this must come after the last use of cmd.
    if (next) next->pushServerCmd(std::move(cmd));
}

// Fills the waiting texts in place. The saved indexes hold only while no caller has removed or
// reordered entries through refCmds. A second call finds nothing left to write.
void RecordingScene::writeDeferredTexts() {
    for (auto& [index, cmd] : deferred) {
        writtenText.clear();
        cmd->sendCmd(writer.get());
        cmds[index].text = std::move(writtenText);
    }
    writtenText.clear();
    deferred.clear();
}

// The pointers refer into cmds, so a later push may invalidate them.
std::vector<const PushedCmd*> RecordingScene::find(const std::string& name) const {
    std::vector<const PushedCmd*> found;
    for (const PushedCmd& cmd : cmds) {
        if (cmd.name == name) found.push_back(&cmd);
    }
    return found;
}

// A deferred command has an empty text until writeDeferredTexts has run, so parse it only after
// that.
Json::Value RecordingScene::json(const PushedCmd& cmd) {
    Json::Value value;
    Util::JsonValue::parse(cmd.text, value);
    return value;
}

// --- The offline battle

void giveDeck(DataBase::UserInfo& user, const std::vector<int>& units, bool sampleAreas) {
    // The old deck is cleared even when the list is empty. An ID for which no unit comes back is
    // passed over.
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    user.deck.clearAllUnit();
    for (int unit : units) {
        DataBase::UnitInfo* info = user.deck.appendUnitWithUnitID(unit, master);
        if (info && sampleAreas) giveSampleAreas(*info);
    }
}

std::vector<std::string> replayTexts(const Battle::ReplayData& replay) {
    std::vector<std::string> texts;
    for (size_t i = 0; i < replay.getProtocolCount(); ++i) texts.push_back(replay.getProtocolString(i));
    return texts;
}

// The run is returned even when the battle did not finish: closed stays false if frameLimit ran
// out, and without a room or world the result fields keep their defaults.
std::unique_ptr<OfflineBattleRun> runOfflineBattle(const OfflineBattlePlan& plan) {
    auto run = std::make_unique<OfflineBattleRun>();
    // Seeding comes before the host is created, so its setup draws from the seeded sequence too.
    Util::InitRand(plan.seed);

    std::unique_ptr<BattleServerInstance> ownHost;
    if (!plan.host) ownHost = std::make_unique<BattleServerInstance>();
    BattleServerInstance* host = plan.host ? plan.host : ownHost.get();
    // Declared after ownHost and so destroyed before it: the process-wide pointer is restored
    // while the battle's own host still exists.
    HostAsInstance asInstance(host);
    host->setClientScene(&run->scene);
    run->scene.setNext(plan.nextScene);
    run->scene.setDeferTexts(plan.deferTexts);
    if (plan.record) host->getRecordReplay().ready();
    host->preBattleInitForOffline(plan.playerID);
    BattleServerFacilitator* room = host->getBattleServerFacilitatorPtr();
    BattleData* world = host->getBattleDataPtr();
    if (!room || !world) return run;

    // What the battle waiting scene sets before the room's first frame: the
    // field's length of battle and the count-down.
    Battle::FieldInfo field = world->getFieldInfo();
    // Only the length changes in this copy; the other field settings go back as they were.
    field.btlSec = plan.battleSeconds;
    world->initFieldInfo(field);
    world->clearObjectArray();
    room->setCountDownSecOverride(plan.countDownSeconds);
    room->setLocalPlayerUserID(plan.playerID);
    if (!plan.opponentIsCpu) room->setCpuThinkEnabled(false);

    declaration(plan, plan.playerID, DataBase::TEAM_INDEX_A, true).sendCmd();
    declaration(plan, plan.opponentID, DataBase::TEAM_INDEX_B, !plan.opponentIsCpu).sendCmd();

    Side sides[2];
    sides[0].userID = plan.playerID;
    sides[0].summons = &plan.summons;
    sides[1].userID = plan.opponentID;
    sides[1].summons = &plan.opponentSummons;
    // A CPU opponent is left out of the script, so it sends no ready request and its
    // opponentSummons are ignored.
    const int scripted = plan.opponentIsCpu ? 1 : 2;

    size_t seen = 0;
    // An empty plan deck counts as already given, which leaves the room's own decks in place.
    bool decksGiven = plan.deck.empty();
    bool readySent = false;
    int startFrame = -1;
    for (int frame = 1; frame <= plan.frameLimit; ++frame) {
        run->scene.setFrame(frame);
        host->update(kFrameSeconds);
        run->hostFrames = frame;
        const int state = room->getState();
        run->states.push_back(state);
        // A state is added only when it differs from the last one, so states 1, 1, 2, 2, 1 give
        // phases 1, 2, 1.
        if (run->phases.empty() || run->phases.back() != state) run->phases.push_back(state);
        if (state == BattleServerFacilitator::kStateBattle) ++run->battleFrames;

        // The decks the offline user data would bring, before the room prepares the battle.
        if (!decksGiven && state >= BattleServerFacilitator::kStateJoinClosed) {
            decksGiven = true;
            for (unsigned id : {plan.playerID, plan.opponentID}) {
                if (DataBase::UserInfo* user = host->SVDB()->GetUserInfo(id))
                    giveDeck(*user, plan.deck, plan.sampleAreas);
            }
        }

        const std::vector<PushedCmd>& cmds = run->scene.getCmds();
        bool prepared = false;
        // The position in seen lasts from frame to frame, so each command is read once.
        for (; seen < cmds.size(); ++seen) {
            const PushedCmd& cmd = cmds[seen];
            if (cmd.name == "buildDeck") {
                for (int s = 0; s < scripted; ++s) {
                    // The first non-empty deck announced for a side is kept; later announcements
                    // are skipped.
                    if (cmd.userID != sides[s].userID || !sides[s].deck.empty()) continue;
                    const Json::Value json = RecordingScene::json(cmd);
                    for (const Json::Value& id : Util::JsonValue::member(json, "units"))
                        sides[s].deck.push_back(id.asInt());
                }
            } else if (cmd.name == "sys") {
                const Json::Value json = RecordingScene::json(cmd);
                const int event = Util::JsonValue::getInt(json, "ev");
                if (event == 1) prepared = true;
                // Only the first start notice sets the origin that summon times are counted from.
                if (event == 2 && startFrame < 0) startFrame = frame;
            }
        }
        if (prepared && !readySent) {
            readySent = true;
            for (int s = 0; s < scripted; ++s) sendReady(sides[s].userID);
        }
        if (startFrame >= 0) {
            for (int s = 0; s < scripted; ++s) {
                Side& side = sides[s];
                // Sends every summon that has come due, several in one frame if need be. The loop
                // stops at the first one not yet due, so the list must be sorted by afterStart.
                // With the start at frame 100, afterStart 5 goes out in frame 105.
                while (side.nextSummon < side.summons->size() &&
                       startFrame + (*side.summons)[side.nextSummon].afterStart <= frame) {
                    // The position advances before the checks below, so a summon refused for want
                    // of a deck or by the gate is dropped, not tried again later.
                    const ScriptedSummon& summon = (*side.summons)[side.nextSummon++];
                    if (side.deck.empty()) continue;
                    if (plan.summonGate && !plan.summonGate(*host, side.userID)) continue;
                    // The index wraps round the deck: deckIndex 9 in a deck of 8 picks entry 1.
                    // The empty-deck check above keeps the divisor from being zero.
                    const int unit = summon.unitID != 0
                                         ? summon.unitID
                                         : side.deck[static_cast<size_t>(summon.deckIndex) % side.deck.size()];
                    sendSummon(side.userID, unit, summon.x, summon.y);
                }
            }
        }
        // Called before the close check, so the callback also sees the frame in which the room
        // closes.
        if (plan.onFrame) plan.onFrame(*host, frame);
        if (host->isEnableClose()) {
            run->closed = true;
            break;
        }
    }
    run->winTeam = room->getWinTeamIndex();

    Battle::ReplayData* recording = host->getRecordReplay().getData();
    if (recording && host->getRecordReplay().isRecording()) {
        run->recordedTexts = replayTexts(*recording);
        // The plain form is saved first because compressing changes the recording itself, which is
        // also why the size is asked for again afterwards. A failed save leaves an empty buffer.
        run->plainReplay.resize(recording->getSaveDataSize());
        if (!recording->getSaveData(run->plainReplay.data(), run->plainReplay.size())) run->plainReplay.clear();
        if (recording->compressAppendedData() > 0) {
            run->compressedReplay.resize(recording->getSaveDataSize());
            if (!recording->getSaveData(run->compressedReplay.data(), run->compressedReplay.size()))
                run->compressedReplay.clear();
        }
    }
    if (BattleServerLayer* server = host->getBattleServerLayer())
        run->serverTexts = replayTexts(server->getReplayData());
    // Detached so that a host kept by the caller holds no pointer to a scene that is destroyed
    // with the run.
    host->setClientScene(nullptr);
    host->endOnlineBattle();
    return run;
}

// False means only that the bytes were empty or did not load; stopping at frameLimit still returns
// true. The replay is declared before the host that reads it, so it outlives that host.
bool playReplay(const std::vector<uint8_t>& bytes, RecordingScene& scene, int frameLimit) {
    Battle::ReplayData replay;
    if (bytes.empty() || !replay.setSaveData(bytes.data(), bytes.size())) return false;
    BattleServerInstance host;
    host.setClientScene(&scene);
    host.startReplayData(&replay);
    for (int frame = 0; frame < frameLimit; ++frame) {
        // Pushed commands are stamped with the clock they were pushed at.
        scene.setFrame(host.getReplayFrame());
        host.update(kFrameSeconds);
        // Having taken the last entry is not enough, since it may still be pending; the loop ends
        // once nothing waits to be pushed.
        if (static_cast<size_t>(host.getReplayPosition()) >= replay.getProtocolCount() && !host.getPendingReplayCmd())
            break;
    }
    host.setClientScene(nullptr);
    host.endOnlineBattle();
    return true;
}

}  // namespace battlekit
