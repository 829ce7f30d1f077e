#pragma once
// What every battle scene shares: it registers itself with the battle host
// to receive the server commands of its battle, answers the unnumbered ones
// itself ("nop", "fop", "acceptJoin") and hands the numbered ones to its
// client executor, which it steps once a frame and whose display tasks it
// takes one a frame; it sends the keep-alive and debug requests; and when it
// leaves the battle it ends the channel, taking the local server's replay of
// an offline siege, subdue or struggle battle along for the result screen to
// upload.
//
// The HUD, the error dialog and the result screen come later: the tasks are
// taken but only the field's readiness acts so far, the dialog shows the
// text id kept here and the result screen takes the replay bytes.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Scene/BattleClientSceneInterface.h"
#include "Battle/Simulation/BattleMode.h"
#include "engine/scene/Layer.h"

namespace Battle {
class ReplayData;
}

namespace BtlClient {
class Facilitator;
}

class IRange;

class BattleSceneBase : public engine::Layer, public BattleClientSceneInterface {
public:
    // The system request code of the keep-alive.
    static constexpr uint32_t kSystemKeepAlive = 0;

    static BattleSceneBase* create(unsigned userID, Battle::BattleMode mode);
    // The start delay the scene gives its executor, in calls.
    static constexpr int kExecutorStartDelay = 3;

    BattleSceneBase();
    ~BattleSceneBase() override;
    bool init() override;

    // --- Settings (until the battle start parameters exist)
    // The town player's user ID: whom the scene sends for and which
    // addressed commands it takes as its own.
    void setUserID(unsigned id) { userID = id; }
    unsigned getUserID() const { return userID; }
    void setBattleMode(Battle::BattleMode mode) { battleMode = mode; }
    Battle::BattleMode getBattleMode() const { return battleMode; }

    // --- The battle host
    // Registers with the process-wide host; nothing without one.
    void setClientSceneToServerInstance();
    // Clears the registration when it is this scene's.
    void clearClientSceneFromServerInstance();
    bool isRegisteredToServerInstance() const;

    // --- Requests, sent through the process-wide host for the user ID
    void sendReqCmdNop();
    void sendReqCmdDebug(uint32_t code, int32_t p0, int32_t p1, int32_t p2);

    // --- Command intake
    // Numbered commands go to the executor's queue; "nop", "fop" and
    // "acceptJoin" are answered here; anything else unnumbered is deleted.
    void pushServerCmd(std::unique_ptr<BattleServerCmd::CmdBase> cmd) override;
    // The executor's queue.
    int getPushedServerCmdCount() const override;
    // The queued command of the lowest number, or null; popping hands it
    // over unrun.
    const BattleServerCmd::CmdBase* peekPushedServerCmd() const;
    std::unique_ptr<BattleServerCmd::CmdBase> popPushedServerCmd();
    BtlClient::Facilitator& getExecutor() { return *executor; }
    const BtlClient::Facilitator& getExecutor() const { return *executor; }
    // The highest command number taken in; 0 before any.
    int getMaxPushedCmdNumber() const { return maxPushedCmdNumber; }

    // Frames since the last "nop"; counted by update.
    int getSilenceCount() const { return silenceCount; }
    // Counts the silence, steps the executor and takes one display task.
    void update(float dt) override;
    // Display tasks taken so far.
    int getTakenDisplayTaskCount() const { return takenDisplayTasks; }

    // --- What the executor asks of a running battle scene
    // Flashes a Korpokkur summon range; kept until the HUD shows it.
    void flashSummonKorArea(const IRange& range, bool on);
    int getFlashedSummonKorAreaCount() const { return flashedSummonKorAreas; }

    // Accepted answers to the scene's own join declarations.
    int getEntryStep() const { return entryStep; }
    // An accepted tournament entry whose code marks it a re-entry.
    bool isReEntryAccepted() const { return reEntryAccepted; }
    // The text id of the error dialog of the last refusal; empty without one.
    const std::string& getErrorDialogTextID() const { return errorDialogTextID; }
    int getJoinErrorCode() const { return joinErrorCode; }
    // The join was refused and the scene has left the battle.
    bool isLeftBattle() const { return leftBattle; }
    // A forced disconnect for this scene's user (or for all) arrived.
    bool isDisconnected() const { return disconnected; }

    // --- Leaving the battle
    // Clears the registration and ends the channel; after an offline siege,
    // subdue or struggle battle first keeps the local server's replay (its
    // compressed saved form) and clears that recording.
    virtual void disconnect();
    // Whether leaving a battle of `mode` keeps the local replay.
    static bool isModeKeepingLocalReplay(Battle::BattleMode mode);
    // The saved replay for the result screen; empty when none was kept or
    // its copy failed.
    bool hasReplayBinData() const { return !replayBinData.empty(); }
    size_t getReplayBinDataSize() const { return replayBinData.size(); }
    // Hands the bytes over; the scene keeps none.
    std::vector<uint8_t> takeReplayBinData();

protected:
    // Compresses `recording`, copies its saved form into the buffer and
    // clears it; the buffer stays empty when the copy fails.
    void keepReplayBinData(Battle::ReplayData& recording);

    // One display task from the executor's queue; false when there is none.
    virtual bool takeDisplayTask();

private:
    void takeAcceptJoin(bool accepted, int errorCode);

    unsigned userID = 0;
    Battle::BattleMode battleMode = Battle::BattleMode::None;
    std::unique_ptr<BtlClient::Facilitator> executor;
    int maxPushedCmdNumber = 0;
    int takenDisplayTasks = 0;
    int flashedSummonKorAreas = 0;
    int silenceCount = 0;
    int entryStep = 0;
    bool reEntryAccepted = false;
    std::string errorDialogTextID;
    int joinErrorCode = 0;
    bool leftBattle = false;
    bool disconnected = false;
    std::vector<uint8_t> replayBinData;
};
