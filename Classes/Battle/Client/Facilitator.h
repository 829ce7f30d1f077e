#pragma once
// The client's model of one running battle. The simulation talks to the
// client only through numbered server commands, each stamped with the frame
// at which it takes effect; the battle scene hands every numbered command to
// the executor, which keeps them in number order and, once per scene frame,
// runs them strictly in that order and never before their frame. Each
// command changes the client model (object records, team, cost and clock
// state, the battle's users) and queues display tasks for the scene. The
// executor also sends the client's requests.
//
// One executor per battle scene, on the main thread.

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Client/ObjectData.h"
#include "Battle/Scene/DisplayLayerTask.h"
#include "Battle/Simulation/BattleCost.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/FieldInfo.h"
#include "Battle/Simulation/GridVector.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace AEAnm {
class CreateInfo;
}

namespace BattleServerCmd {
class CmdBase;
class CmdBallCost;
class CmdStream;
}  // namespace BattleServerCmd

namespace BtlClient {

class DrawNodeBuilding;
class DrawNodeChr;
struct DrawBulletNodeCreateInfo;

struct Colour4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Facilitator {
public:
    using CmdBase = BattleServerCmd::CmdBase;
    using ObjectMap = std::map<uint32_t, ObjectData*>;

    static constexpr int kClientBattleVersion = 3080000;
    // Commands a frame step runs at most.
    static constexpr int kMaxCmdsPerStep = 100;
    // Steps a frame-sync notice ahead of its frame waits before it runs.
    static constexpr int kFrameSyncHoldSteps = 10;
    // One stream's text never grows past this; more of it is dropped.
    static constexpr size_t kMaxStreamBytes = 1u << 20;
    // The room uses a handful of stream indices and music keys; pieces for
    // more indices, and names for more keys, are dropped.
    static constexpr size_t kMaxStreams = 64;
    static constexpr size_t kMaxBgmNames = 64;
    // A server version below this shows the viewer's summon badge effect.
    static constexpr int kBadgeEffectServerVersion = 30500;
    // Commands the tournament re-entry skips at most.
    static constexpr int kMaxReEntrySkips = 1000;

    Facilitator();
    virtual ~Facilitator();
    Facilitator(const Facilitator&) = delete;
    Facilitator& operator=(const Facilitator&) = delete;

    // --- Life cycle
    void init(int startDelay, int width);
    bool isInitialized() const { return fieldWidth > 0; }
    void resetFrame(bool full);
    void releaseAll();

    // --- Commands
    // Takes ownership; a null command is logged and ignored, a number already
    // run (a repeat) is logged and dropped.
    void pushServerCmd(CmdBase* cmd);
    void pushServerCmd(std::unique_ptr<CmdBase> cmd) { pushServerCmd(cmd.release()); }
    void update(engine::Node* node, bool singleStep);
    // Runs one command through the handler chain; false when none took it.
    bool execServerCmd(const CmdBase* cmd, engine::Node* node);
    bool execPreBattleServerCmd(const CmdBase* cmd, engine::Node* node);
    bool checkToReEntryTournament(engine::Node* node, bool flag);
    int getFrameToLastCommand() const;
    int getPendingCmdCount() const { return static_cast<int>(pendingCmds.size()); }
    const CmdBase* peekPendingCmd() const { return pendingCmds.empty() ? nullptr : pendingCmds.front(); }
    // Hands the first queued command over without running it; null when none.
    std::unique_ptr<CmdBase> popPendingCmd();

    // --- Queries
    bool isRunningBattle() const { return summonEnabled && !battleFinished; }
    bool isFighting() const { return fighting && isRunningBattle(); }
    static bool isReplay();
    static int getReplaySpeed();
    static float getMoveTimeScale();

    // --- Voices, colours and music names
    // The flash colours of type advantage from the master battle values.
    void setBtlAdvantageColor();
    const Colour4B& getAdvantageColour() const { return advantageColour; }
    const Colour4B& getDisadvantageColour() const { return disadvantageColour; }
    // Digits rrrgggbbb into a colour of alpha 160; each component at most 255.
    static Colour4B decodeAdvantageColour(int value);
    void dispAdvantageColorToUnit(int team, int unitID);
    // The unit kind's voice delay of a group; false without the records.
    bool getDelayVoiceTime(int voiceGroup, uint32_t objectID, float& seconds) const;
    // The cue a voice group plays for an object; -1 when it has none.
    int getVoiceCue(int voiceGroup, uint32_t objectID) const;
    bool playVoice(int voiceGroup, uint32_t objectID, const engine::Point& at, float rate);
    // A cue already looked up (a delayed voice keeps its cue, so a unit that
    // has died meanwhile still speaks); false when the voice is not allowed.
    bool playVoiceCue(int voiceGroup, int cue, const engine::Point& at, float rate);
    void playHitSE(uint32_t objectID, const engine::Point& at);
    void setWinLoseAnmToAllDrawChr(int winner);
    void stopSkillSeToAllDrawChr();
    std::string getNotifiedBgmName(int key) const;
    std::string getNotifiedBgmNameToStartBattle() const { return getNotifiedBgmName(0); }

    // --- Change flags the scene polls and clears
    bool isChangedRemainSecond() const { return changedRemainSecond; }
    void clearChangedRemainSecond() { changedRemainSecond = false; }
    bool isChangedBattleFrame() const { return changedBattleFrame; }
    void clearChangedBattleFrame() { changedBattleFrame = false; }
    bool isChangedScore() const { return changedScore; }
    void clearChangedScore() { changedScore = false; }
    bool isChangedSmnCellRangeA() const { return changedSmnCellRangeA; }
    void clearChangedSmnCellRangeA() { changedSmnCellRangeA = false; }
    bool isChangedSmnCellRangeB() const { return changedSmnCellRangeB; }
    void clearChangedSmnCellRangeB() { changedSmnCellRangeB = false; }
    bool isChangedUserList() const { return changedUserList; }
    void clearChangedUserList() { changedUserList = false; }
    bool isChangedPause() const { return changedPause; }
    void clearChangedPause() { changedPause = false; }

    // --- Display tasks: appended at the back, taken from the front
    bool hasDisplayTask() const { return !displayTasks.empty(); }
    // The front task, removed; false when there is none.
    bool popDisplayTask(DisplayLayerTask& out);
    const std::deque<DisplayLayerTask>& getDisplayTasks() const { return displayTasks; }
    void appendDisplayTask(const DisplayLayerTask& task) { displayTasks.push_back(task); }

    // --- Streams
    bool execCmdStream(const CmdBase* cmd);
    void getStreamString(unsigned index, std::string& out) const;
    const std::vector<uint8_t>* getStreamPtr(unsigned index) const;
    void clearStream(unsigned index);
    void releaseMapStream();

    // --- Object records
    void appendObjectData(uint32_t objectID, ObjectData* record);
    void deadObjectData(uint32_t objectID);
    // The object leaves the field: its record goes to the dead and its draw
    // node, when there is one, goes at once.
    void eraseChr(uint32_t objectID);
    ObjectData* getObjectData(uint32_t objectID) const;
    ObjectData* getObjectDataDead(uint32_t objectID) const;
    // The live record, else the dead one, without a log line: a unit's
    // sounds (a hit landing as it falls, a voice it began) do not depend on
    // whether it still stands.
    const ObjectData* getObjectDataLiveOrDead(uint32_t objectID) const;
    // The live records by object ID.
    const ObjectMap& getObjectDataMap() const { return objects; }
    static ObjectData* getObjectDataFromMap(uint32_t objectID, const ObjectMap& map);
    const DataBase::UnitInfo* getUnitInfoPtr(uint32_t objectID) const;
    bool isSameTeamForCurrentUser(uint32_t objectID) const;
    bool isSameTeamForCurrentUserDeadUnit(uint32_t objectID) const;
    void releaseMapObjectData();
    bool getBattleFieldPosOfUnit(FXYH& out, uint32_t objectID, const IXYH& cell) const;
    int getUnitCount(int team) const;
    bool isExistUnitInRect(const FXYH& min, const FXYH& max) const;
    int calcUnitJamPos(IXYH& out, int viewTeam, int unitTeam, const IRange& xRange, const IRange& yRange) const;
    // x as the viewer sees a cell of `team`.
    int mirrorX(int x) const { return static_cast<int>(static_cast<int64_t>(fieldWidth) - x - 1); }

    // --- Team, cost, keen, score and clock
    void addCost(int amount);
    void addDispCurrentTeamKeen(int amount);
    void updateMilliScore(int teamA, int teamB);
    void updateBattleFrames(int start, int end);
    const Battle::TeamInfo& getTeamInfo_Mine() const;
    const Battle::TeamInfo& getTeamInfo_Enemy() const;
    const Battle::TeamInfo& getTeamInfo(int team) const;
    void correctSmnCellRange_Enemy_forOffLine();
    // The clock as the scene shows it: "%1d:%02d", or "-:--" without a limit.
    std::string getRemainTimeText() const;

    // --- The handler chain, in its order (field handlers come with the field view)
    bool execCmdBallCost(const CmdBase* cmd);
    bool execCmdBallCostArray(const CmdBase* cmd);
    bool execCmdUnitWalk(const CmdBase* cmd, engine::Node* node);
    bool execCmdUnitWalkArray(const CmdBase* cmd, engine::Node* node);
    bool execCmdUnitSlide(const CmdBase* cmd, engine::Node* node);
    bool execCmdStartAtk(const CmdBase* cmd, engine::Node* node);
    bool execCmdStartAtkArray(const CmdBase* cmd, engine::Node* node);
    bool execCmdDamage(const CmdBase* cmd, engine::Node* node);
    bool execCmdRecover(const CmdBase* cmd, engine::Node* node);
    bool execCmdOccupy(const CmdBase* cmd, engine::Node* node);
    bool execCmdSummonUnit(const CmdBase* cmd, engine::Node* node);
    bool execCmdShotBulletToCell(const CmdBase* cmd, engine::Node* node);
    bool execCmdShotBulletToUnit(const CmdBase* cmd, engine::Node* node);
    bool execCmdCreateDamageFloor(const CmdBase* cmd, engine::Node* node);
    bool execCmdDamageFloorEffect(const CmdBase* cmd, engine::Node* node);
    bool execCmdChangeCondition(const CmdBase* cmd, engine::Node* node);
    bool execCmdSwitchSide(const CmdBase* cmd, engine::Node* node);
    bool execCmdSkillGrab(const CmdBase* cmd, engine::Node* node);
    bool execCmdSetParent(const CmdBase* cmd, engine::Node* node);
    bool execCmdNeoSkillEffect(const CmdBase* cmd, engine::Node* node);
    bool execCmdCreateUnit(const CmdBase* cmd, engine::Node* node);
    bool execCmdCreateUnitSpecial(const CmdBase* cmd, engine::Node* node);
    bool execCmdRelocateAllUnit(const CmdBase* cmd, engine::Node* node);
    bool execCmdBuildBuilding(const CmdBase* cmd, engine::Node* node);
    bool execCmdFinishBattle(const CmdBase* cmd);
    bool execCmdBuildDeck(const CmdBase* cmd);
    bool execCmdBuildDeckExtend(const CmdBase* cmd);
    bool execCmdBuildDeckSelectedSubLeader(const CmdBase* cmd);
    bool execCmdUnitStatus(const CmdBase* cmd);
    bool execCmdUnitEquipment(const CmdBase* cmd, engine::Node* node);
    bool execCmdFieldBasicInfo(const CmdBase* cmd);
    bool execCmdKeenCalcFactor(const CmdBase* cmd);
    bool execCmdSystemNotice(const CmdBase* cmd);
    bool execCmdTeamInfo(const CmdBase* cmd);
    bool execCmdKeen(const CmdBase* cmd);
    bool execCmdPlayClientInfo(const CmdBase* cmd);
    bool execCmdEndResponse(const CmdBase* cmd);
    bool execCmdContinuanceStatus(const CmdBase* cmd);
    bool execCmdShout(const CmdBase* cmd);
    bool execCmdBuildingEvent(const CmdBase* cmd, engine::Node* node);
    bool execCmdFortAction(const CmdBase* cmd, engine::Node* node);
    bool execCmdBadgeShuffle(const CmdBase* cmd);
    bool execCmdJoinClientBasicInfo(const CmdBase* cmd);
    bool execCmdTournamentTable(const CmdBase* cmd);
    bool execCmdTournamentNotice(const CmdBase* cmd);
    bool execCmdCloseJoin(const CmdBase* cmd);

    // --- Units on the field
    void makeAEAnmCreateInfo(AEAnm::CreateInfo& info, const DataBase::UnitInfo* unit, bool mine,
                             bool faceToUnit) const;
    static void exchangeModelNameForBattle(AEAnm::CreateInfo& info, const DataBase::UnitInfo* unit);
    bool execCmdCreateUnit(engine::Node* node, uint32_t objectID, unsigned userID, int unitID, const IXYH& cell,
                           int team, unsigned makerID, int cuType, int p1, int p2, int p3);

    // --- Hits, healing and removal
    void damageChr(const CmdBase* cmd, DrawNodeChr* unit);
    void damageBuilding(const CmdBase* cmd, DrawNodeBuilding* building);
    bool recoverChr(uint32_t objectID, int dmgType, int value, int newHp);

    // --- Bullets
    static int getBulletLevel(int bulletType, const DataBase::UnitInfo* shooter);
    int getBulletLevel(int bulletType, uint32_t shooterID) const;
    void setElfSkillBallParamsToDrawBulletNodeCreateInfo(DrawBulletNodeCreateInfo& info, uint32_t shooterID) const;
    // atan2 in degrees, rounded up; dx and dy negated for a shooter facing left.
    static int getRotateDegreeForBalloonWeapon(float dx, float dy, int dir);
    void rotateBalloonWeapon_ShotToCell(const CmdBase* cmd, uint32_t objectID, const DrawBulletNodeCreateInfo& info);
    void rotateBalloonWeapon_ShotToUnit(const CmdBase* cmd, uint32_t objectID, const DrawBulletNodeCreateInfo& info);

    // --- Skill steps
    // The skill's start presentation over the unit: its start effect and name.
    static void runSkillStart(DrawNodeChr* chr, const DataBase::UnitInfo* unit);
    // The per-frame pull of a swallowed unit over `frames`; fewer than one frame pulls at once.
    static float getVacuumSpeedOfFrames(int frames) { return frames >= 1 ? 1.f / static_cast<float>(frames) : 1.f; }

    // --- Castle equipment the notices changed; 0 for none or another team
    int getChangeCastleCenterWallBuguID(int team) const;
    int getChangeCastleSideWallBuguID(int team) const;
    int getChangeCastleCannonBuguID(int team) const;

    // --- Requests, sent at once over the command channel
    void sendReqCmdSummonUnit(unsigned userID, int unitID, const IXYH& cell);
    void sendReqCmdShotCannonball(unsigned userID, const IXYH& cell);
    void sendReqCmdSummonDamageFloor(unsigned userID, int unitID, const IXYH& cell);
    void sendReqCmdShout(unsigned userID, int index);
    void sendReqCmdReadyToStartBattle(unsigned userID);
    void sendReqContinuanceStatus(unsigned userID, bool yes);
    void sendReqContinuanceEnd(unsigned userID);
    void sendReqSelectedLeaderUnitID(unsigned userID, int unitID);
    void sendReqCmdSetOfDeckIndex(unsigned userID, int deckIndex);
    void sendReqTournamentExit();
    void sendReqTournamentRejectUserWithPosIdx(int position);
    void sendReqTournamentStart();
    void sendReqTournamentChangeEvenLv(bool on);
    void sendReqCmdDebug_DbFaster(int steps);
    void sendReqCmdDebug_DbCpuSummon(int unit);
    void sendReqCmdDebug_DbCpuHelpCannon();
    void sendReqCmdDebug_DbCpuSummon(int unit, const IXYH& cell);
    void sendReqCmdDebug_DbCpuThinkEnabled(bool on);
    void sendReqCmdDebug_DbCastleWallNoDmg(int team);
    void sendReqCmdDebug_DbSkillLevelMax();
    void sendReqCmdDebug_DbTimeUp();
    void sendReqCmdDebug_DbDeadAllChara();
    void sendReqCmdDebug_DbSetCondition(int a, int b, int c);
    void sendReqCmdDebug_DbUnitLevelMax();
    void sendReqCmdDebug_DbEnableMustSkill(bool on);
    void sendReqCmdDebug_DbEnableNoSkill(bool on, int team);
    void sendReqCmdDebug_DbEnableNoResistSkill(bool on);
    void sendReqCmdDebug_DbUseDefenseUnit();
    void sendReqCmdDebug_DbCpuRecoverCostEnabled(bool) {}
    void sendReqCmdDebug_SendChrDebug() {}
    void sendReqCmdDebug_DebugDPS() {}
    void sendReqCmdDebug_DbCpuSummonDPS1(int, const IXYH&) {}
    void sendReqCmdDebug_DbCpuSummonDPS2(int, const IXYH&) {}
    void sendReqCmdDebug_DbDeleteChrCollision() {}
    void sendReqCmdDebug_DebugGridPos(const IXYH&) {}

    // --- State, in the record's order (the scene and the draw nodes read it)
    int32_t clientBattleVersion = kClientBattleVersion;
    int32_t serverBattleVersion = 0;
    uint8_t readyFinished = 0;
    uint8_t battleStarted = 0;
    uint8_t battleFinished = 0;
    uint8_t runEnabled = 0;
    uint8_t paused = 0;
    int32_t nextCmdNumber = -1;
    int32_t execFrame = 0;
    int32_t stepsPerCall = 1;
    int32_t startDelayCount = 5;
    int32_t clockStartFrame = 100;
    int32_t clockEndFrame = -1;
    int32_t costWaitFrame = 0;
    int32_t inkShownFrame = 0;
    uint8_t inkShown = 0;
    uint8_t evenLevelLeaderSkill = 0;
    int32_t leaderAbilityCount = 0;
    int32_t errorCode = 0;
    int32_t dispTeamKeen = 0;
    // The trophy battle's point factor x 1000 (2000 doubles); 0 for none.
    int32_t trophyBonus = 0;
    Colour4B advantageColour{255, 128, 0, 160};
    Colour4B disadvantageColour{100, 255, 255, 160};
    int32_t startDelayFrames = 0;
    int32_t fieldWidth = 0;
    std::vector<IXYH> baseCells;
    int32_t frameSyncHoldCount = 0;
    uint8_t unusedFlag = 0;
    uint8_t preBattleOver = 0;
    uint8_t usersChanged = 0;
    uint8_t summonEnabled = 0;
    uint8_t fighting = 0;
    uint8_t awaitingContinuance = 0;
    int32_t continuanceResult = 0;
    uint32_t payRubyUserID = 0;
    uint8_t nextMatchPending = 0;
    Battle::FieldInfo fieldInfo;
    Battle::TeamInfo teamInfo[3];
    BattleCost cost{25};
    int32_t costEffectMode = 0;
    std::string myEndResponse;
    std::vector<FXYH> unitLocationCells[3];
    int32_t cannonCount[3] = {0, 0, 0};
    std::map<int, std::string> bgmNames;
    int32_t pointScale = 0;
    int32_t tournamentMatch[3] = {0, 0, 0};
    int32_t tournamentResetCount = 0;
    int32_t closeJoinCount = 0;
    std::map<int, int> castleCenterWallBugu;
    std::map<int, int> castleSideWallBugu;
    std::map<int, int> castleCannonBugu;

private:
    // One frame step: runs what is due; the number of commands run.
    void stepFrame(engine::Node* node, int limit);
    bool runFront(engine::Node* node);
    // The model back to the pre-run state of a new match: a re-battle
    // (system notice) or the next tournament match.
    void startNewMatch(bool rebattle, int battleID);
    void applyBallCost(const BattleServerCmd::CmdBallCost& cmd);
    void setWaitFrameAfterRequest();
    std::string takeStream(unsigned index);

    std::list<CmdBase*> pendingCmds;
    ObjectMap objects;
    ObjectMap deadObjects;
    std::deque<DisplayLayerTask> displayTasks;
    std::map<unsigned, std::vector<uint8_t>*> streams;
    bool nullCmdWarned = false;
    // The flags of the table the scene polls.
    bool changedRemainSecond = false;
    bool changedBattleFrame = false;
    bool changedScore = false;
    bool changedSmnCellRangeA = false;
    bool changedSmnCellRangeB = false;
    bool changedUserList = false;
    bool changedPause = false;
};

}  // namespace BtlClient
