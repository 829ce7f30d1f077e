/*
 * Takes the player from the connection to the start of the battle and then hands the executor to
 * the matching battle scene. After the enter transition initialize prepares the server instance,
 * and from then on update drives a step machine: requests are stored, taken over at the start of
 * the next updateStep, and each new step runs its entry action before its per-frame work. Server
 * commands, timeouts and dialog buttons act by requesting steps. Online modes pass through a join
 * or a tournament entry, while a replay goes directly to waiting in the room. The list of no-entry
 * users and the development server are class-wide and outlive a single scene.
 */
#include "Battle/Scene/BattleSceneWaiting.h"

#include <algorithm>
#include <cstdio>

#include "Animation/QuadSet.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleCommand.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Scene/BattleSceneReplay.h"
#include "Battle/Scene/BattleSceneStandAlone.h"
#include "Battle/Scene/RestartData.h"
#include "Battle/Scene/UITournament.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/CastleTownMain.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIBase.h"
#include "SceneUtil.h"
#include "Util/DateTime.h"
#include "Util/JsonValue.h"
#include "Util/TextManager.h"
#include "Util/net/JsonRPC.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

// Steps whose keep-alive requests go out.
constexpr bool kSendsNop[] = {false, false, true, true, true, true, false, false,
                              false, false, false, true, true, true, true};
// Indexed by step number, like kSendsNop and kStepTexts: a new step needs an entry at the same
// position in all three and a higher kStepCount. Step 5, for instance, is STEP_WAITING_IN_ROOM,
// and its requests go out.
constexpr const char* kStepNames[] = {
    "STEP_NULL",          "STEP_WAIT_CONNECT",       "STEP_DECLARE_JOIN",      "STEP_WAIT_JOIN",
    "STEP_APPEND_CPU_DUMMY", "STEP_WAITING_IN_ROOM", "STEP_READY_BATTLE",      "STEP_ERROR_DIALOG",
    "STEP_HOLD",          "STEP_EXIT_FOR_CANCEL",    "STEP_EXIT_TO_BATTLEMAIN", "STEP_TMT_ENTRY",
    "STEP_TMT_WAITING_START", "STEP_TMT_WAITING_REENTRY", "STEP_TMT_CELEMONY"};
constexpr const char* kStepTexts[] = {"無し",
                                      "接続待ち",
                                      "参加宣言",
                                      "参加受理待ち",
                                      "仮のCPU追加",
                                      "ルーム待機中",
                                      "バトルへの遷移準備",
                                      "エラーダイアログ表示中",
                                      "停止",
                                      "中断で遷移",
                                      "バトルメインへ遷移",
                                      "TMTエントリ受理待ち",
                                      "TMT開始待ち",
                                      "TMT復帰待ち",
                                      "TMT表彰画面"};
constexpr int kStepCount = 15;
constexpr int kArrivalTrophy = 7;
constexpr int kArrivalStadium = 8;
// The accept-join code of a tournament re-entry.
constexpr int kReEntryCode = 1;
// Leader ID that declareJoin sets for the stadium modes in place of the player's own.
constexpr int kLeaderInStadium = 10000;

// Only the first count entries of ids are valid. The effective flag is independent of the count:
// users may be listed without being used.
struct NoEntryUsers {
    unsigned ids[BattleSceneWaiting::kMaxNoEntryUsers] = {};
    int count = 0;
    bool effective = false;
};
NoEntryUsers& noEntryUsers() {
    // A function-local static is built on first use, so callers do not depend on the order in
    // which static objects are initialized.
    static NoEntryUsers users;
    return users;
}

struct DevelopmentServer {
    std::string host;
    int port = 0;
};
DevelopmentServer& developmentServer() {
    static DevelopmentServer server;
    return server;
}

// The class-wide data goes back to its start with the rest of the process's state.
void registerReset() {
    engine::registerStateReset("BattleSceneWaiting", [] {
        noEntryUsers() = NoEntryUsers();
        developmentServer() = DevelopmentServer();
        BattleSceneWaiting::sbDebugConnectToDorrinVM = false;
        BattleSceneWaiting::sbDevelopmentCpuJoin = false;
    });
}

std::string matchingResponseTime() { return Util::DateTime::now().toString(); }

// The join (or entry) of `userID` just sent waits for the server's
// acceptance, for as long as the scene waits for it.
void awaitAcceptJoin(unsigned userID) {
    using Util::JsonValue;
    // Turns the frame limit into seconds. With an interval of 1/60 s, 600 frames would be 10
    // seconds. The wait thus matches the frame count that updateStep's timeout uses.
    const double seconds = BattleSceneWaiting::kAcceptFrames * engine::Director::getInstance()->getAnimationInterval();
    Util::JsonRPC::awaitAnswer(
        [userID](const Json::Value& params, unsigned) {
            // The message is the first parameter. Command, inner command and user ID must all
            // match, so an acceptance for another player does not end this wait.
            const Json::Value& message = JsonValue::at(params, 0);
            const Json::Value& param = JsonValue::member(message, "param");
            return JsonValue::getString(message, "command") == Battle::COMMAND_SERVERCMD &&
                   JsonValue::getString(param, "cmd") == BattleServerCmd::CmdAcceptJoin::kCmdName &&
                   JsonValue::getUInt(param, "userID") == userID;
        },
        seconds);
}

}  // namespace

bool BattleSceneWaiting::sbDebugConnectToDorrinVM = false;
bool BattleSceneWaiting::sbDevelopmentCpuJoin = false;

// --- Class-wide data

void BattleSceneWaiting::AppendNoEntryUserID(unsigned userID) {
    registerReset();
    NoEntryUsers& users = noEntryUsers();
    // Users beyond kMaxNoEntryUsers are dropped silently; duplicates are not filtered out.
    if (users.count < kMaxNoEntryUsers) users.ids[users.count++] = userID;
}

void BattleSceneWaiting::ClearNoEntryUsers() {
    // Resetting the count is enough, as the getter does not read past it.
    noEntryUsers().count = 0;
    noEntryUsers().effective = false;
}

void BattleSceneWaiting::SetEffectiveNoEntryUsers(bool on) { noEntryUsers().effective = on; }
int BattleSceneWaiting::GetNoEntryUserCount() { return noEntryUsers().count; }
unsigned BattleSceneWaiting::GetNoEntryUserID(int index) {
    // An index outside the list gives 0.
    return index >= 0 && index < noEntryUsers().count ? noEntryUsers().ids[index] : 0;
}
bool BattleSceneWaiting::IsEffectiveNoEntryUsers() { return noEntryUsers().effective; }

void BattleSceneWaiting::SetDevelopmentServer(const std::string& host, int port) {
    registerReset();
    developmentServer().host = host;
    developmentServer().port = port;
}
const std::string& BattleSceneWaiting::GetDevelopmentServerHost() { return developmentServer().host; }

// Out-of-range steps give an empty string, not null, so the result can be passed straight to a
// format.
const char* BattleSceneWaiting::getStepName(int n) { return n >= 0 && n < kStepCount ? kStepNames[n] : ""; }
const char* BattleSceneWaiting::getStepDebugText(int n) { return n >= 0 && n < kStepCount ? kStepTexts[n] : ""; }

// --- Creation

engine::Scene* BattleSceneWaiting::scene() {
    return sceneWithLayer(create(), "BattleSceneWaiting");
}

BattleSceneWaiting* BattleSceneWaiting::create() {
    auto* layer = new BattleSceneWaiting();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The executor comes with initialize, once the scene is shown.
BattleSceneWaiting::BattleSceneWaiting() { releaseExecutor(); }

BattleSceneWaiting::~BattleSceneWaiting() {
    // After handOver the executor belongs to the battle scene, so the test fails and the
    // connection stays open for the battle. When the player leaves instead, this is where it is
    // closed.
    if (hasExecutor()) disconnect();
    // The list is meant for one waiting room; clearing it here keeps it out of the next one when
    // the CPU step was not reached.
    ClearNoEntryUsers();
}

bool BattleSceneWaiting::init() {
    registerReset();
    if (!BattleSceneBase::init()) return false;
    // Nothing steps before the enter transition has finished.
    unscheduleUpdate();
    if (engine::Node* labels = getDebugLabelNode()) labels->setVisible(Battle::IsDevelopement(getBattleMode()));
    const bool stadium = Battle::IsModeStadium(getBattleMode());
    if (engine::Sprite* panel = CreateBackGroundPanel(stadium ? CREATE_BG_PANEL_STADIUM : CREATE_BG_PANEL_WINDOW))
        addChild(panel, 0);
    // The sheets read here are passed on to the battle scene by handOver.
    readSheetsAhead();
    // Only an offline siege may be resumed after the application was ended.
    const Battle::BattleMode mode = gBattleClientInfo.battleMode;
    // Set in both directions, so a battle of another mode also switches off what an earlier siege
    // had enabled.
    BtlClient::RestartData::setSaveEnabled(Battle::IsOffline(mode) && Battle::IsModeSiege(mode));
    if (Battle::IsModeTrophyBattle(getBattleMode())) CastleTownMain::msEntryUISituation = kArrivalTrophy;
    // Written after the trophy value, so the stadium wins if a mode should count as both.
    if (stadium) CastleTownMain::msEntryUISituation = kArrivalStadium;
    return true;
}

void BattleSceneWaiting::onEnterTransitionDidFinish() {
    BattleSceneBase::onEnterTransitionDidFinish();
    // STEP_READY_BATTLE waits for this flag before it lets the scene be replaced.
    entered = true;
    initialize();
}

void BattleSceneWaiting::initialize() {
    adoptExecutor(std::make_unique<BtlClient::Facilitator>());
    setClientSceneToServerInstance();
    // The connecting label's dots count the users of both teams, so users of an earlier battle
    // must be gone before the first update.
    CLDB::ClearAllUser();
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    BattleClientInfo& info = gBattleClientInfo;
    if (isOnline()) {
        // The development switch replaces the address once, and only with one set.
        if (sbDebugConnectToDorrinVM) {
            // Switched off before the address is looked at, so the switch is used up even when no
            // host was set.
            sbDebugConnectToDorrinVM = false;
            const DevelopmentServer& dev = developmentServer();
            if (!dev.host.empty()) {
                info.setIpAddrAndPort(dev.host.c_str(), dev.port, info.battleID, info.roomID, info.memberCountA,
                                      info.memberCountB);
            }
        }
        if (host) host->preBattleInitForOnline(info.ipAddr, info.port, info.battleID, info.roomID, info.myUserID);
        Util::TextManager* texts = Util::TextManager::getInstance();
        if (texts && texts->isExist("BTL_CONNECTING_LABEL_0B")) {
            const std::string text = texts->getText("BTL_CONNECTING_LABEL_0B");
            // A text of a single blank counts as no text, and no label is made for it.
            if (!text.empty() && text != " ") {
                if (engine::LabelTTF* label = engine::LabelTTF::create(text, "Helvetica-Bold", 25.f)) {
                    const engine::Size& win = getWindowSize();
                    label->setPosition(engine::Point(0.5f * win.width, 0.4f * win.height));
                    label->setScale(getWidgetScaleOnScreen());
                    // The tag lets the tournament re-entry find and remove this label later.
                    addChild(label, kZOrderConnectingLabel, kTagConnectingLabel);
                }
            }
        }
        // Its dots count the players who have come in (update).
        if (texts && texts->isExist("BTL_CONNECTING_LABEL_0"))
            appendConnectingLabel(texts->getText("BTL_CONNECTING_LABEL_0"), 0);
    } else if (host) {
        host->preBattleInitForOffline(info.myUserID);
        if (isReplay()) {
            host->startReplayData(&info.replayData);
            // A replay has no join to declare, so it skips the steps before the room and waits
            // there until the executor reports runEnabled.
            requestStep(STEP_WAITING_IN_ROOM);
        } else if (BtlServer::BattleServerFacilitator* room = host->getBattleServerFacilitatorPtr()) {
            // The room in this process must know which user is the local player; the battle's
            // rules are copied into it from the client info below.
            room->setLocalPlayerUserID(info.myUserID);
            // A field the start parameters name; 0 leaves the choice to the room.
            if (info.btlFieldID > 0) room->refReadyStartParams().fieldID = info.btlFieldID;
            // The event the battle belongs to shapes the room's rules.
            room->setUseDefenseDeck(info.useDefenseDeck);
            room->setUserSpAntiParameter(info.useSpAntiParam);
            room->setSubLeaderLimit(info.subLeaderMaxCount);
            room->setLeaderAbilityCount(info.subLeaderAbilityCount);
            room->setHighLevelSelectOverride(info.selectMaxLevelUnitCount);
            room->setBaseHp(info.overWriteFortHp);
            // A restarted battle: the kept selections and answers, and the snapshot of one in the middle.
            BtlClient::GiveRestartBackupToReadyStartParams(info, room->refReadyStartParams());
        }
    }
    drawNode = engine::Node::create();
    if (drawNode) addChild(drawNode, 0);
    // Updates start last, when the executor, the server instance and the draw node have been set
    // up, because the steps use them.
    scheduleUpdate();
}

// --- Per frame

void BattleSceneWaiting::update(float dt) {
    // The cache is cleaned on the first frame alone; frameCounter is raised right afterwards.
    if (frameCounter == 0) RemoveUnusedResourceCache();
    ++frameCounter;
    updateBase(dt);
    updateStep(dt);
    // Counted after the step has run, so players who joined during this frame already show as
    // dots.
    setDotOfConnectingLabel(CLDB::GetUserCountOfTeam(DataBase::TEAM_INDEX_A) +
                            CLDB::GetUserCountOfTeam(DataBase::TEAM_INDEX_B));
}

// The range test comes first because the step is used as an index into the table.
bool BattleSceneWaiting::isEnableSendReqCmdNop() const { return step >= 0 && step < kStepCount && kSendsNop[step]; }

void BattleSceneWaiting::updateStep(float) {
    // Raised before the step change, which sets it back to 0. A new step thus sees 0 in the frame
    // it begins, 1 in the next, and so on.
    ++framesInStep;
    if (isForcedStop()) {
        disconnect();
        const auto held = [](int s) {
            return s == STEP_ERROR_DIALOG || s == STEP_HOLD || s == STEP_EXIT_FOR_CANCEL || s == STEP_TMT_CELEMONY;
        };
        // Both the current and the requested step are tested: an exit that is already under way,
        // an open dialog or the ceremony must not be cut short by a second scene change. The hold
        // requested here is taken over just below in the same call.
        if (!held(step) && !held(requestedStep)) {
            replaceSceneToExit();
            requestStep(STEP_HOLD);
        }
    }
    if (requestedStep != STEP_NULL && requestedStep != step) {
        const int next = requestedStep;
        // Emptied before the entry action, so that any value found afterwards was requested by the
        // action itself. The step requested in this way becomes current without running an entry
        // action of its own; the ones requested here, STEP_WAIT_JOIN and STEP_HOLD, have none.
        requestedStep = STEP_NULL;
        runEntryAction(next);
        // What the entry action asked for becomes current (2 leaves 3, 9 leaves 8).
        step = requestedStep != STEP_NULL ? requestedStep : next;
        requestedStep = STEP_NULL;
        framesInStep = 0;
        setDebugLabel(1, getStepDebugText(step));
        engine::log("BattleSceneWaiting : %s", getStepName(step));
    } else if (requestedStep == step) {
        // Asking for the current step is dropped: its entry action is not repeated and its frame
        // count runs on.
        requestedStep = STEP_NULL;
    }
    setDebugLabelf(0, "%s %d Nop=%d", getStepName(step), frameCounter, getSilenceCount());
    runStep();
    if (hasExecutor() && getExecutor().errorCode > 0) requestStep(STEP_ERROR_DIALOG);
}

void BattleSceneWaiting::runEntryAction(int next) {
    switch (next) {
    case STEP_DECLARE_JOIN:
        declareJoin();
        if (Battle::IsModeVersus(getBattleMode()) || Battle::IsModeStVersus(getBattleMode())) {
            // Versus battles are recorded, and the recorder is made ready here, before the server
            // can accept the join.
            if (BattleServerInstance* host = BattleServerInstance::getInstanceQQ()) host->getRecordReplay().ready();
        }
        requestStep(STEP_WAIT_JOIN);
        break;
    case STEP_ERROR_DIALOG:
        // The count for isErrorDialogOver starts again when a dialog was really opened.
        if (openExecutorErrorDialog()) dialogFrames = 0;
        break;
    case STEP_EXIT_FOR_CANCEL:
        replaceSceneToExit();
        requestStep(STEP_HOLD);
        break;
    case STEP_EXIT_TO_BATTLEMAIN: handOver(); break;
    case STEP_TMT_ENTRY: entryTournament(); break;
    case STEP_TMT_WAITING_REENTRY:
        // The connecting label makes way for the waiting card.
        removeChildByTag(kTagConnectingLabel);
        initUITournamentWaiting();
        break;
    default: break;
    }
}

void BattleSceneWaiting::runStep() {
    engine::Node* node = drawNode;
    switch (step) {
    case STEP_WAIT_CONNECT:
        if (isConnected()) {
            // Group chat tournaments enter with their own request; the other modes declare a join.
            requestStep(Battle::IsModeGroupChatTournament(getBattleMode()) ? STEP_TMT_ENTRY : STEP_DECLARE_JOIN);
            // This counter is separate from framesInStep and is not cleared by a step change, so
            // it is reset by hand once the connection stands.
            connectFrames = 0;
        } else if (++connectFrames > kConnectFrames) {
            const char* second = "DLT_BTLERR_CANNOT_CONNECT_SERVER_02";
            Util::TextManager* texts = Util::TextManager::getInstance();
            // The second text is optional: it is shown if it exists and is not a single blank,
            // otherwise the general message is used.
            const bool hasSecond = texts && texts->isExist(second) && std::string(texts->getText(second)) != " ";
            dispGuiDialogAndExitScene(hasSecond ? second : "DLT_BTLERR_CANNOT_CONNECT_SERVER");
        }
        break;
    case STEP_WAIT_JOIN:
    case STEP_TMT_ENTRY:
        // Both steps wait for an acceptance, and framesInStep has counted since the request went
        // out. The dialog requests STEP_HOLD, so the timeout fires once.
        if (framesInStep > kAcceptFrames) dispGuiDialogAndExitScene("DLT_BTLERR_REJECT_TO_CONNECT");
        break;
    case STEP_APPEND_CPU_DUMMY:
        // Waits until the second update after the one in which the step began, as framesInStep
        // reads 0, 1 and then 2.
        if (framesInStep >= 2) {
            const BattleClientInfo& info = gBattleClientInfo;
            if (info.isNeedCpuAtTeamB() || sbDevelopmentCpuJoin) testSendCpu(info.enemyUserID, DataBase::TEAM_INDEX_B);
            // The listed users are filled in as CPU players on the player's own team, and just for
            // an online league with the list switched on. A list prepared for something else is
            // discarded below.
            if (isOnline() && Battle::IsModeLeague(getBattleMode()) && IsEffectiveNoEntryUsers()) {
                for (int i = 0; i < GetNoEntryUserCount(); ++i) testSendCpu(GetNoEntryUserID(i), info.myTeam);
            }
            // Emptied once the joins are sent, so the same users are not sent again.
            ClearNoEntryUsers();
            requestStep(STEP_WAITING_IN_ROOM);
        }
        break;
    case STEP_WAITING_IN_ROOM:
        if (!hasExecutor()) break;
        getExecutor().update(node, false);
        // The executor handles the room's commands until one of them sets runEnabled; that is the
        // sign to leave for the battle.
        if (getExecutor().runEnabled) requestStep(STEP_READY_BATTLE);
        break;
    case STEP_READY_BATTLE:
        if (entered) requestStep(STEP_EXIT_TO_BATTLEMAIN);
        break;
    case STEP_ERROR_DIALOG:
        if (isErrorDialogOver(++dialogFrames)) {
            replaceSceneToExit();
            requestStep(STEP_HOLD);
        }
        break;
    case STEP_TMT_WAITING_START:
        if (!hasExecutor()) break;
        getExecutor().update(node, false);
        if (getExecutor().runEnabled) {
            requestStep(STEP_READY_BATTLE);
            // Stored at the moment the tournament battle starts, while gBattleClientInfo still
            // describes it.
            BtlClient::SaveBattleClientInfoOfTournament();
        }
        while (isExistDisplayLayerTask()) doOneDisplayLayerTask();
        // The display tasks just run may have requested another step, such as the ceremony. The
        // table's buttons are then no longer read.
        if (requestedStep == STEP_NULL) updateForTournamentEntry();
        break;
    case STEP_TMT_WAITING_REENTRY:
        // While re-entry is pending the executor does this check instead of its normal update;
        // when it succeeds, the usual waiting for the start takes over.
        if (hasExecutor() && getExecutor().checkToReEntryTournament(node, false)) requestStep(STEP_TMT_WAITING_START);
        while (isExistDisplayLayerTask()) doOneDisplayLayerTask();
        break;
    case STEP_TMT_CELEMONY:
        if (hasExecutor()) getExecutor().update(node, false);
        while (isExistDisplayLayerTask()) doOneDisplayLayerTask();
        // The panel is asked for its kind, because the ceremony step can also find no panel or one
        // of another kind.
        if (BtlClient::UITournamentBase* panel = getTournamentPanel()) {
            BtlClient::UITournamentWinner* winner = panel->classUITournamentWinner();
            if (winner != nullptr && winner->isChatPushed()) {
                // Cleared before leaving, so one press on the chat button causes one exit.
                winner->clearChatPushed();
                replaceSceneToExit();
                requestStep(STEP_HOLD);
            }
        }
        break;
    default: break;
    }
}

// --- Server commands

bool BattleSceneWaiting::execCmdAcceptJoin(const BattleServerCmd::CmdBase& cmd) {
    const auto* answer = cmd.classCmdAcceptJoin();
    // False tells the caller that the command was not an acceptance of a join; the cases below
    // return true, including those without effect.
    if (answer == nullptr) return false;
    // Answers to the computer players' joins are not ours.
    if (answer->getUserID() != CLDB::GetSourceCurrentUserID()) return true;
    // The current step decides what an acceptance leads to. In STEP_TMT_ENTRY error code 1 means a
    // return to a running tournament and leads to STEP_TMT_WAITING_REENTRY; any other code leads
    // to STEP_TMT_WAITING_START. In other steps a late acceptance changes nothing.
    if (answer->getAccept()) {
        if (step == STEP_WAIT_JOIN) requestStep(STEP_APPEND_CPU_DUMMY);
        else if (step == STEP_TMT_ENTRY)
            requestStep(answer->getErrorCode() == kReEntryCode ? STEP_TMT_WAITING_REENTRY : STEP_TMT_WAITING_START);
        return true;
    }
    // A refusal is not tied to a step: it opens the dialog and holds the scene whenever it
    // arrives.
    dispGuiDialogAndExitScene(getRefusalTextID(answer->getErrorCode()));
    return true;
}

const char* BattleSceneWaiting::getRefusalTextID(int errorCode) {
    return BattleServerCmd::CmdAcceptJoin::getRejectTextID(errorCode);
}

void BattleSceneWaiting::dispGuiDialogAndExitScene(const char* textID) {
    engine::log("BattleSceneWaiting : %s", textID);
    ErrorDialog::create(textID, this, this, dialogbutton_selector(BattleSceneWaiting::onErrorDialogButtonSel));
    // Holding stops the timeouts and the room updates while the player reads the message. The
    // button then requests STEP_EXIT_FOR_CANCEL, whose entry action leaves the scene.
    requestStep(STEP_HOLD);
}

void BattleSceneWaiting::onErrorDialogButtonSel(UIDialogBase::EDialogButton) { requestStep(STEP_EXIT_FOR_CANCEL); }

void BattleSceneWaiting::initUITournamentCeremony(unsigned userID, const std::string& text) {
    // The step changes only out of the waiting for the start; in another step the panel is still
    // built but the step stays.
    if (step == STEP_TMT_WAITING_START) requestStep(STEP_TMT_CELEMONY);
    BattleSceneBase::initUITournamentCeremony(userID, text);
}

// Turns the player's choice on the bracket table into a request to the server. Leaving is open to
// everyone, while refusing a player, starting and changing the level setting are sent for the
// organiser alone.
void BattleSceneWaiting::updateForTournamentEntry() {
    BtlClient::UITournamentTable* table = getTournamentTable();
    if (!hasExecutor() || table == nullptr) return;
    BtlClient::Facilitator& executor = getExecutor();
    const bool organiser = gBattleClientInfo.tournamentParent;
    switch (table->getResult()) {
    case BtlClient::UITournamentTable::kResultLeave: executor.sendReqTournamentExit(); break;
    // Places count from 1 up to and including the place count: of 8 places, 1 and 8 pass, while 0
    // and 9 send nothing.
    case BtlClient::UITournamentTable::kResultRefuse:
        // The table only reports places it holds.
        if (organiser && table->getRefusedPlace() >= 1 && table->getRefusedPlace() <= table->getPlaceCount())
            executor.sendReqTournamentRejectUserWithPosIdx(table->getRefusedPlace());
        break;
    case BtlClient::UITournamentTable::kResultDecide:
        if (organiser) executor.sendReqTournamentStart();
        break;
    default:
        // Reached when no button was chosen, so a level change made in the same frame as a choice
        // is not sent in that pass.
        if (organiser && table->isEvenLevelChangedByUser()) executor.sendReqTournamentChangeEvenLv(table->isEvenLevel());
        break;
    }
    // Cleared after each pass, sent or not, so a choice is turned into a request at most once.
    table->clearChoice();
}

// --- Joins

void BattleSceneWaiting::sendJoin(unsigned joinUserID, int team, const std::string& name, bool real,
                                  int leaderUnitID, bool audience, bool evenLevel, bool rendezvous) {
    const BattleClientInfo& info = gBattleClientInfo;
    BattleClientReqCmd::ReqCmdDeclareJoinBattle req;
    // The sender, which is this client even when it joins a CPU player; joinUserID below names the
    // one who comes in. For the player's own join the two describe the same user.
    req.userID = CLDB::GetSourceCurrentUserID();
    req.btlVer = Battle::BATTLE_VERSION;
    req.platform = kPlatform;
    req.joinUserID = joinUserID;
    req.btlID = info.battleID;
    req.roomID = info.roomID;
    req.btlMode = static_cast<uint32_t>(info.battleMode);
    req.subMode = static_cast<uint32_t>(info.subMode);
    req.evenLv = evenLevel;
    req.rdzv = rendezvous;
    req.tmIDA = info.teamIDA;
    req.tmIDB = info.teamIDB;
    req.teamIdx = static_cast<uint32_t>(team);
    req.dmyUserName = name;
    req.real = real;
    req.leadUnitID = leaderUnitID;
    req.audience = audience;
    req.enemyUserID = info.enemyUserID;
    req.subdueStageID = info.subdueStageID;
    req.memA = info.memberCountA;
    req.memB = info.memberCountB;
    req.audiCnt = info.audienceMemberCount;
    req.subLeaderUnitIDs = info.getCombineStrSubLeaderIDs();
    req.matchingResTime = matchingResponseTime();
    req.sendCmd();
}

void BattleSceneWaiting::declareJoin() {
    BattleClientInfo& info = gBattleClientInfo;
    // Must come before sendJoin, which is given the leader from the same client info.
    if (Battle::IsModeStadium(info.battleMode) || Battle::IsModeStVersus(info.battleMode))
        info.setMyUserParam(info.myTeam, kLeaderInStadium);
    sendJoin(info.myUserID, info.myTeam, info.name, true, info.leaderUnitID, info.audience, info.evenLv,
             info.fromRendezvous);
    // Begins right after the player's own join; the CPU joins below are sent without such a wait.
    awaitAcceptJoin(info.myUserID);
    if (!needSendCpu()) return;
    for (const auto& [userID, team] : info.clientKinds) {
        // IDs up to kCpuUserID stand for CPU players in the client list; higher ones are real
        // players, who declare themselves.
        if (userID <= kCpuUserID) testSendCpu(userID, team);
    }
}

void BattleSceneWaiting::testSendCpu(unsigned userID, int team) {
    // A user ID of 0 is replaced by kCpuUserID, so the opponent's ID can be passed in even when it
    // is not set. The join is marked as not real and carries no leader unit.
    sendJoin(userID == 0 ? kCpuUserID : userID, team, "CPU", false, 0, false, false, false);
}

// Picks one client of the room to send the CPU joins, so they do not arrive once per player. Modes
// other than league, online siege and versus do not send them this way.
bool BattleSceneWaiting::needSendCpu() {
    const BattleClientInfo& info = gBattleClientInfo;
    switch (info.battleMode) {
    case Battle::BattleMode::League:
    case Battle::BattleMode::SiegeOnline:
    case Battle::BattleMode::Versus: break;
    default: return false;
    }
    // The client list is ordered by user ID: its first real ID is the smallest.
    for (const auto& entry : info.clientKinds) {
        // With real players 5000 and 7000, both above kCpuUserID, the first real entry is 5000:
        // client 5000 finds 5000 >= 5000 and sends, client 7000 finds 5000 >= 7000 false and does
        // not. A list without real players gives false.
        if (entry.first > kCpuUserID) return entry.first >= info.myUserID;
    }
    return false;
}

// The tournament's counterpart of declareJoin: it sends a single entry for this player and no CPU
// joins.
void BattleSceneWaiting::entryTournament() {
    const BattleClientInfo& info = gBattleClientInfo;
    BattleClientReqCmd::ReqCmdTournamentEntry req;
    req.userID = CLDB::GetSourceCurrentUserID();
    req.btlVer = Battle::BATTLE_VERSION;
    req.platform = kPlatform;
    req.chatRoomID = info.chatRoomID;
    req.tmtID = info.tournamentID;
    req.roomID = info.roomID;
    req.subMode = static_cast<uint32_t>(info.subMode);
    req.parent = info.tournamentParent;
    req.userName = info.name;
    req.leadUnitID = info.leaderUnitID;
    req.leadUnitName = info.leaderUnitName;
    req.castleLv = static_cast<int32_t>(info.castleLv);
    req.matchingResTime = matchingResponseTime();
    // Tells the server that the player is coming back.
    req.reentry = info.tournamentReEntry;
    req.sendCmd();
    // Entries are answered with the same accept command as joins, so the same wait and
    // execCmdAcceptJoin serve both.
    awaitAcceptJoin(req.userID);
}

// --- Hand-over

void BattleSceneWaiting::handOver() {
    AEAnm::QuadSetCache::sharedCache()->lockOffAll();
    // Ownership moves to the next scene. From here on hasExecutor is false, which keeps this
    // scene's destructor from closing the connection.
    std::unique_ptr<BtlClient::Facilitator> executor = releaseExecutor();
    engine::Scene* next = nullptr;
    // Online is tested first, then replay; whatever remains is an offline battle against the local
    // server.
    if (isOnline()) next = BattleSceneOnline::scene(std::move(executor));
    else if (isReplay())
        next = BattleSceneReplay::scene(std::move(executor),
                                        static_cast<int>(gBattleClientInfo.subMode) ==
                                            BattleSceneReplay::kSubModeVideoShare);
    else next = BattleSceneStandAlone::scene(std::move(executor));
    if (next == nullptr) return;
    // Passed on before the scenes are exchanged, while this scene still holds the sheets it read
    // in init.
    handSheetsAheadTo(next);
    // The waiting scene no longer takes commands; the battle scene registered itself.
    engine::Director::getInstance()->replaceScene(next);
    AddChildSystemLayer(next);
}
