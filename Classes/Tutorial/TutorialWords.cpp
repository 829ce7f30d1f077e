// The words of the tutorial script and the requests they send. A word is a
// row of one of the two tables below: the battle words, tried on the record
// that starts an iteration of a pass, and the main words, tried on the record
// that is current after them. A word outside both does nothing.

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "Chat/UIPresentPageVer.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIBtlReport.h"
#include "Tutorial/ActCmdTutorial.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialReplay.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "BattleEntry/AuiAttack.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownUI.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/CsltLevelUp.h"
#include "CastleTown/CsltUIDefense.h"
#include "CastleTown/DeployUnitEditorMain.h"
#include "CastleTown/TouchNode.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/UnitInfo.h"
#include "GUI/GUIBase.h"
#include "GUI/Widgets/Badge.h"
#include "Tutorial/TutorialCursor.h"
#include "Tutorial/TutorialUI.h"
#include "Util/Resource.h"
#include "Util/SaveData.h"
#include "Util/TextManager.h"
#include "engine/ui/Widget.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"

namespace {

// Parameters read as the C library reads them: empty or non-numeric text is 0.
int toInt(const std::string& text) { return std::atoi(text.c_str()); }

// The sub-mode of the tutorial's replay.
constexpr auto kReplaySubMode = static_cast<Battle::SubMode>(7);
constexpr auto kGhostBattleMode = Battle::BattleMode::SiegeOffline;

// Null outside the town, so each caller checks it before queueing a command.
CslTown::MainController* townController() { return CslTown::MainController::mpInstance; }

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

}  // namespace

using Record = DataBase::MasterTutorial;

// Built on the first call and kept for the program's life, so the returned reference stays valid.
const std::vector<TutorialManager::WordEntry>& TutorialManager::preWords() {
    static const std::vector<WordEntry> words = {
        {"goto", &TutorialManager::wordGoto},
        {"battleNoCountDown", &TutorialManager::wordBattleNoCountDown},
        {"battleGetFort", &TutorialManager::wordBattleGetFort},
        {"battleField", &TutorialManager::wordBattleField},
        {"battleStart", &TutorialManager::wordBattleStart},
        {"battleEndWait", &TutorialManager::wordBattleEndWait},
    };
    return words;
}

// Several words share one handler: "spotClear" and "clearSpot", and "naviOff", "clearNavi" and
// "naviClear". A change to such a handler changes every one of its words.
const std::vector<TutorialManager::WordEntry>& TutorialManager::mainWords() {
    // In the order the dispatcher tries them.
    static const std::vector<WordEntry> words = {
        {"setErrorJump", &TutorialManager::wordSetErrorJump},
        {"inputName", &TutorialManager::wordInputName},
        {"setInputName", &TutorialManager::wordSetInputName},
        {"closeBasis", &TutorialManager::wordCloseBasis},
        {"battleWait", &TutorialManager::wordBattleWait},
        {"buttonLock", &TutorialManager::wordButtonLock},
        {"harvest", &TutorialManager::wordHarvest},
        {"getExp", &TutorialManager::wordGetExp},
        {"defenseReport", &TutorialManager::wordDefenseReport},
        {"loser", &TutorialManager::wordLoser},
        {"treasure", &TutorialManager::wordTreasure},
        {"reentry", &TutorialManager::wordReentry},
        {"clearCursor", &TutorialManager::wordClearCursor},
        {"button", &TutorialManager::wordButton},
        {"addMoney100", &TutorialManager::wordAddMoney},
        {"addFood1000", &TutorialManager::wordAddFood},
        {"waitAppear", &TutorialManager::wordWaitAppear},
        {"buttonEx", &TutorialManager::wordButtonEx},
        {"hatchEx", &TutorialManager::wordHatchEx},
        {"buttonStock", &TutorialManager::wordButtonStock},
        {"forceCloseLevelUp", &TutorialManager::wordForceCloseLevelUp},
        {"setExp", &TutorialManager::wordSetExp},
        {"setFood", &TutorialManager::wordSetFood},
        {"foodMax", &TutorialManager::wordFoodMax},
        {"setTbox", &TutorialManager::wordSetTbox},
        {"selGhost", &TutorialManager::wordSelGhost},
        {"selLeader", &TutorialManager::wordSelLeader},
        {"buyEgg", &TutorialManager::wordBuyEgg},
        {"buyWorker", &TutorialManager::wordBuyWorker},
        {"makeBugu", &TutorialManager::wordMakeBugu},
        {"hatchEgg", &TutorialManager::wordHatchEgg},
        {"forceHatch", &TutorialManager::wordForceHatch},
        {"forceMake", &TutorialManager::wordForceMake},
        {"spotClear", &TutorialManager::wordSpotClear},
        {"clearSpot", &TutorialManager::wordSpotClear},
        {"spotInNode", &TutorialManager::wordSpotInNode},
        {"tapCursor", &TutorialManager::wordTapCursor},
        {"arrowCursor", &TutorialManager::wordArrowCursor},
        {"swipeCursor", &TutorialManager::wordSwipeCursor},
        {"setCursorScale", &TutorialManager::wordSetCursorScale},
        {"moreSearchGhost", &TutorialManager::wordMoreSearchGhost},
        {"selectUnit", &TutorialManager::wordSelectUnit},
        {"naviOn", &TutorialManager::wordNaviOn},
        {"naviOff", &TutorialManager::wordNaviOff},
        {"clearNavi", &TutorialManager::wordNaviOff},
        {"naviClear", &TutorialManager::wordNaviOff},
        {"clearText", &TutorialManager::wordClearText},
        {"clearMask", &TutorialManager::wordClearMask},
        {"battleSetSummonRect", &TutorialManager::wordBattleSetSummonRect},
        {"battleResetSummonRect", &TutorialManager::wordBattleResetSummonRect},
        {"battleSummonAreaFlashLoop", &TutorialManager::wordBattleSummonAreaFlashLoop},
        {"battlePause", &TutorialManager::wordBattlePause},
        {"battleCharaStop", &TutorialManager::wordBattleCharaStop},
        {"battleScroll", &TutorialManager::wordBattleScroll},
        {"scrollPointA", &TutorialManager::wordScrollPointA},
        {"ifSwiped", &TutorialManager::wordIfSwiped},
        {"battleInput", &TutorialManager::wordBattleInput},
        {"battleChangeUnit", &TutorialManager::wordBattleChangeUnit},
        {"waitTime", &TutorialManager::wordWaitTime},
        {"battlePlayerSummon", &TutorialManager::wordBattlePlayerSummon},
        {"battlePlayerSummonReq", &TutorialManager::wordBattlePlayerSummonReq},
        {"ifWorkerExist", &TutorialManager::wordIfWorkerExist},
        {"ifEquipedArmor", &TutorialManager::wordIfEquipedArmor},
        {"townCamera", &TutorialManager::wordTownCamera},
        {"resetCamera", &TutorialManager::wordResetCamera},
        {"bldgCamera", &TutorialManager::wordBldgCamera},
        {"battleCamera", &TutorialManager::wordBattleCamera},
        {"battleSummonEnemy", &TutorialManager::wordBattleSummonEnemy},
        {"battleSelectBeastUnit", &TutorialManager::wordBattleSelectBeastUnit},
        {"battleEndInterrupt", &TutorialManager::wordBattleEndInterrupt},
        {"battleNotEndInterrupt", &TutorialManager::wordBattleNotEndInterrupt},
        {"waitExpBall", &TutorialManager::wordWaitExpBall},
        {"defCameraEnabled", &TutorialManager::wordDefCameraEnabled},
        {"defUnitChange", &TutorialManager::wordDefUnitChange},
        {"defUnitSet", &TutorialManager::wordDefUnitSet},
        {"defSelectUnitWait", &TutorialManager::wordDefSelectUnitWait},
        {"defWaitPutUnit", &TutorialManager::wordDefWaitPutUnit},
        {"castleWakeup", &TutorialManager::wordCastleWakeup},
        {"castleTop", &TutorialManager::wordCastleTop},
        {"closeNews", &TutorialManager::wordCloseNews},
        {"naviSerif", &TutorialManager::wordNaviSerif},
        {"setFlag", &TutorialManager::wordSetFlag},
        {"save", &TutorialManager::wordSave},
        {"interrupt", &TutorialManager::wordInterrupt},
        {"battleReady", &TutorialManager::wordBattleReady},
        {"battlePlayerInv", &TutorialManager::wordBattlePlayerInv},
        {"uiPosHigh", &TutorialManager::wordUIPosHigh},
        {"uiPosUp", &TutorialManager::wordUIPosUp},
        {"uiPosDown", &TutorialManager::wordUIPosDown},
        {"pauseCastleLevelUp", &TutorialManager::wordPauseCastleLevelUp},
        {"branch", &TutorialManager::wordBranch},
        {"replay", &TutorialManager::wordReplay},
        {"multiToRight", &TutorialManager::wordMultiToRight},
        {"scrollLock", &TutorialManager::wordScrollLock},
        {"waitUIClose", &TutorialManager::wordWaitUIClose},
        {"waitPresent", &TutorialManager::wordWaitPresent},
        {"exp120", &TutorialManager::wordExp120},
        {"noSelectUnit", &TutorialManager::wordNoSelectUnit},
        {"end", &TutorialManager::wordEnd},
        // The town's own spotlight words (a widget of the HUD or the building menu).
        {"spotLight", &TutorialManager::wordSpotLight},
        {"spotLightClose", &TutorialManager::wordSpotLightClose},
    };
    return words;
}

// --- the battle words ---------------------------------------------------------------------------

bool TutorialManager::wordGoto(const Record& r, Pass& pass) {
    (void)pass;
    // The result is inverted: a jump that succeeds returns false, one that fails returns true. An
    // empty param1 asks for record 0.
    return !jumpToRecord(toInt(r.param1));
}

bool TutorialManager::wordBattleNoCountDown(const Record&, Pass&) {
    // Only raised here; the word has no parameter to lower it again.
    mbSkipCountDown = true;
    return false;
}

bool TutorialManager::wordNoSelectUnit(const Record& r, Pass&) {
    // Any non-zero number turns it on; "0", an empty parameter or plain text turns it off.
    noSelectUnit = toInt(r.param1) != 0;
    return false;
}

// param1 the widget's full name, param2 the spot's factor in percent (100 when empty).
bool TutorialManager::wordSpotLight(const Record& r, Pass&) {
    // "150" gives the factor 1.5. Text that is not a number reads as 0 and gives 0, not the
    // default of 100.
    const int percent = r.param2.empty() ? 100 : toInt(r.param2);
    setupSpotLight(r.param1.c_str(), static_cast<float>(percent) / 100.f);
    return false;
}

bool TutorialManager::wordSpotLightClose(const Record&, Pass&) {
    closeSpotLight();
    return false;
}

bool TutorialManager::wordBattleGetFort(const Record&, Pass& pass) {
    // The battle words that wait ask for it through pass.stopping and return false, while most
    // main words that wait return true.
    mWaitState = kStateFortCaptured;
    pass.stopping = true;
    return false;
}

bool TutorialManager::wordBattleField(const Record& r, Pass&) {
    // Only remembers the field and the target user; no battle is set up by this word.
    mGhostBattleFieldID = toInt(r.param1);
    mGhostTargetUserID = static_cast<unsigned>(toInt(r.param2));
    return false;
}

bool TutorialManager::wordBattleStart(const Record& r, Pass& pass) {
    BattleClientInfo& info = gBattleClientInfo;
    // The clear has to come first, as everything set below would be lost to it.
    info.clear(CslTown::GetCurrentUserID());
    info.setMode(kGhostBattleMode, Battle::SubMode::None);
    info.setLootTargetUserID(static_cast<uint32_t>(toInt(r.param1)));
    const int unit = toInt(r.param2);
    // A missing, zero or negative param2 falls back to the default: "" and "-3" both give
    // kDefaultUnitValue, "7" gives 7.
    info.setMyUserParam(1, unit < 1 ? kDefaultUnitValue : unit);
    info.name = CslTown::GetCurrentUserName();
    info.setMemberCount(1, 1);
    const int field = toInt(r.param3);
    // Without a field of 1 or more, btlFieldID keeps the value that clear left.
    if (field >= 1) info.btlFieldID = field;
    mWaitState = kStateBattleReady;
    pass.stopping = true;
    // The result tells the caller that a battle is to be started; the wait state alone would not.
    pass.result = kProcBattleStart;
    return false;
}

bool TutorialManager::wordBattleEndWait(const Record&, Pass& pass) {
    mWaitState = kStateBattleEnd;
    pass.stopping = true;
    return false;
}

// --- the main words -----------------------------------------------------------------------------

bool TutorialManager::wordInputName(const Record&, Pass& pass) {
    // Unlike "battleWait" this returns false: the request for the name input travels in
    // pass.result.
    mWaitState = kStateInputName;
    pass.result = kProcNameInput;
    return false;
}

bool TutorialManager::wordSetInputName(const Record& r, Pass&) {
    // Only the exact text "on" turns the check on; "1", "ON" or an empty parameter turns it off.
    mbNameCheck = r.param1 == "on";
    return false;
}

bool TutorialManager::wordBattleWait(const Record& r, Pass&) {
    // Other values leave the name check as it was, so this word can turn it on but not off.
    if (r.param1 == "input") mbNameCheck = true;
    mWaitState = kStateBattleWait;
    return true;
}

bool TutorialManager::wordDefenseReport(const Record&, Pass&) {
    // The wait state is set whether or not a request could be sent, since createDefenseReport
    // returns quietly outside the town.
    createDefenseReport();
    mWaitState = kStateDefenseReport;
    return true;
}

bool TutorialManager::wordAddMoney(const Record&, Pass&) {
    addTutorialMoney();
    return false;
}

bool TutorialManager::wordAddFood(const Record&, Pass&) {
    addTutorialFood();
    return false;
}

bool TutorialManager::wordFoodMax(const Record&, Pass&) {
    setFoodMax();
    return false;
}

bool TutorialManager::wordSetFlag(const Record& r, Pass&) {
    // Needed because an empty parameter would read as 0 and set bit 0.
    if (r.param1.empty()) return false;
    const int bit = toInt(r.param1);
    // The flags are a 64-bit word, so 0 to 63 are the valid bits; a shift outside that range would
    // be undefined.
    if (bit < 0 || bit > 63) return false;
    setTutorialFlag(bit);
    // Keeps the player's copy equal to the manager's. Nothing is sent here: the new flag travels
    // with the next save command.
    if (CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo())
        player->mTutorialFlag = static_cast<int64_t>(mTutorialFlags);
    return false;
}

bool TutorialManager::wordSave(const Record& r, Pass&) {
    // An empty param1 becomes -1, which saveFlag reads as the current step. A written "0" is a
    // different case: saveFlag returns at once and saves nothing.
    saveFlag(r.param1.empty() ? -1 : toInt(r.param1), mTutorialFlags);
    return false;
}

bool TutorialManager::wordInterrupt(const Record&, Pass&) {
    sceneChangeProc();
    // When the tutorial does not end at this point, the script just goes idle and the step is left
    // as it is.
    if (!checkEndAtInterruptCommand()) {
        mWaitState = kStateIdle;
        return true;
    }
    setCurrentStep(0);
    if (CslTown::MainController* town = townController()) {
        // The command is built here rather than through saveFlag, because saveFlag ignores step 0
        // and the end of the tutorial is stored as exactly that step.
        mbSavePending = true;
        CslTown::ActCmdTutorialSave cmd(0, mTutorialFlags);
        cmd.setCallback(this, actcmd_selector(TutorialManager::saveTutorialCallback));
        town->addActCmd(cmd);
        town->sendActCmdForce();
    }
    // Runs with or without a town; outside it only the save command is left out.
    theEnd();
    return true;
}

bool TutorialManager::wordReplay(const Record& r, Pass& pass) {
    // Set before the load, so the jump step is stored even when the replay is refused.
    // "battleNotEndInterrupt" writes the same member, and the later of the two words wins.
    mBattleNotEndJumpStep = toInt(r.param1);
    if (!loadReplay()) {
        // Nothing to watch: the script goes on as if the record did not wait.
        pass.skipWait = true;
        return false;
    }
    mWaitState = kStateBattleReady;
    return true;
}

bool TutorialManager::wordEnd(const Record&, Pass& pass) {
    theEnd();
    // The result reports to the caller that the script is finished; "interrupt" ends the tutorial
    // too but leaves pass.result alone.
    pass.result = kProcDone;
    return true;
}

bool TutorialManager::loadReplay() {
    BattleClientInfo& info = gBattleClientInfo;
    // Empties the shared battle info first, so that nothing of an earlier battle mixes with the
    // replay.
    info.clear(CslTown::GetCurrentUserID());
    Util::Resource file;
    std::string error = "missing";
    // If the file cannot be loaded, the && stops there and error keeps the text "missing";
    // otherwise the replay loader can put its own reason in it. kMaxReplayTextSize is handed over
    // as the limit for the text.
    const bool loaded = file.load(kReplayFile) && info.loadReplayToWatch(file.getBytes(), file.getSize(),
                                                                         kMaxReplayTextSize, kReplaySubMode,
                                                                         CLDB::GetSourceCurrentUserID(), error);
    if (!loaded) {
        engine::log("TutorialManager: %s refused (%s); the script goes on", kReplayFile, error.c_str());
        // A refused load may have filled part of the shared info; clearing it again leaves no
        // half-read battle behind.
        info.clear(CslTown::GetCurrentUserID());
        return false;
    }
    return true;
}

// --- requests -----------------------------------------------------------------------------------

void TutorialManager::saveFlag(int step, uint64_t flags) {
    // Step 0 is no request at all, and a negative step stands for the current one. With
    // mCurrentStep at 12, saveFlag(-1, flags) saves 12 and saveFlag(0, flags) does nothing.
    if (step == 0) return;
    if (step < 0) step = mCurrentStep;
    // A successful pass through here replaces the error jump: the resume step is dropped and the
    // new step remembered, even when there is no town to send from.
    mErrorResumeStep = 0;
    mSavedStep = step;
    CslTown::MainController* town = townController();
    if (!town) {
        // No queue to carry it: the step reaches the server with the player's next save.
        engine::log("TutorialManager: step %d not saved outside the town", step);
        return;
    }
    // Raised before the command is sent: if the callback ran during the send, raising it
    // afterwards would leave the flag up with nothing to lower it.
    mbSavePending = true;
    CslTown::ActCmdTutorialSave cmd(step, flags);
    cmd.setCallback(this, actcmd_selector(TutorialManager::saveTutorialCallback));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

// The reply's content is not looked at; its arrival alone ends the pending state.
void TutorialManager::saveTutorialCallback(const Json::Value&) { mbSavePending = false; }

void TutorialManager::addTutorialMoney() {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    CslTown::MainController* town = townController();
    DataBase::MasterData* m = master();
    if (!player || !town || !m) return;
    // The grant comes from the master data. A player who already holds more than that amount gets
    // nothing; one who holds exactly that amount still does.
    int amount = m->mMasterValueArray.getRecordValueByID(kMasterValueTutorialMoney, true);
    const int money = player->getKeenCount();
    if (amount < money) return;
    const int capacity = player->getKeenMax();
    // Cuts the grant to the free room. With a grant of 100, 30 held and a capacity of 120, 130
    // would be too much, so 90 is added. At full capacity the amount drops to 0 and the next check
    // leaves without a command.
    if (money + amount > capacity) amount = capacity - money;
    if (amount < 1) return;
    // The local count rises at once, without waiting for a reply. The command is given no amount,
    // so the cut-down figure stays on this side.
    player->addKeenCount(amount);
    CslTown::ActCmdAddTutorialMoney cmd;
    cmd.setCallback(this, actcmd_selector(TutorialManager::tutorialCallbackAddMoney));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

// Nothing is left to do on the reply, as the money was already added locally.
void TutorialManager::tutorialCallbackAddMoney(const Json::Value&) {}

void TutorialManager::addTutorialFood() {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    CslTown::MainController* town = townController();
    DataBase::MasterData* m = master();
    if (!player || !town || !m) return;
    // Only a player below the master value gets food, so repeating the word once that level is
    // reached sends nothing. Unlike the money, the local count is not changed in this method.
    if (player->getFoodCount() >= m->mMasterValueArray.getRecordValue(kMasterValueTutorialFood, true)) return;
    CslTown::ActCmdAddTutorialFood cmd;
    cmd.setCallback(this, actcmd_selector(TutorialManager::tutorialCallbackAddFood));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void TutorialManager::tutorialCallbackAddFood(const Json::Value&) {}

void TutorialManager::setFoodMax() {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    CslTown::MainController* town = townController();
    // With no free room there is no command and no sound either.
    if (!player || !town || player->getFoodMax() - player->getFoodCount() <= 0) return;
    CslTown::ActCmdTutorialFoodMax cmd;
    town->addActCmd(cmd);
    town->sendActCmdForce();
    // The command goes out first, then the local store is filled without waiting for an answer.
    town->setFoodMaxLocal();
    Sound::SoundManager::safePlay2dSE(kFoodMaxSE);
}

void TutorialManager::createDefenseReport() {
    mbReportCreated = true;
    // A static member, so the tab can be reset before any report window exists. This happens even
    // without a town.
    CslTown::UIBtlReport::sTabNo = 0;
    CslTown::MainController* town = townController();
    if (!town) return;
    CslTown::ActCmdCreateDefenseReport cmd;
    cmd.setCallback(this, actcmd_selector(TutorialManager::createDefenseReportCallback));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void TutorialManager::createDefenseReportCallback(const Json::Value&) { mbReportCreated = true; }

// --- the words of the town, the overlay, the battle and the defence editor ---------------------

namespace {

// Takes fractions, unlike toInt: "0.5" gives 0.5 here and 0 there. Empty or non-numeric text is 0.
float toFloat(const std::string& text) { return static_cast<float>(std::atof(text.c_str())); }
// The script has two kinds of switch. This one is numeric, so "1" is true and "on" is false; isOn
// is the reverse, with "on" true and "1" false. Each word accepts only its own kind.
bool toFlag(const std::string& text) { return toInt(text) != 0; }
bool isOn(const std::string& text) { return text == "on"; }

CastleTownMain* townScene() { return CastleTownMain::mpInstance; }

// Walks from the town to its UI to the editor and gives null as soon as one is missing. It is
// looked up again on each call, so no word holds on to an editor that has been closed.
DeployUnit::EditorMain* defenseEditor() {
    CslTown::MainController* town = townController();
    CslTownUI* ui = town ? town->getTownUI() : nullptr;
    return ui ? ui->getDeployEditor() : nullptr;
}

}  // namespace

bool TutorialManager::wordSetErrorJump(const Record& r, Pass&) {
    // Empty or "0" removes the jump; saveFlag removes it as well, so the word has to follow a
    // "save" to stay in force.
    mErrorResumeStep = toInt(r.param1);
    return false;
}

bool TutorialManager::wordCloseBasis(const Record&, Pass&) {
    // The script is set running even when no window is open to be closed.
    mWaitState = kStateRunning;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->pushClose();
    return false;
}

bool TutorialManager::wordButtonLock(const Record& r, Pass&) {
    // Stays locked until another "buttonLock" record with "0" or an empty parameter.
    mbLockAll = toFlag(r.param1);
    return false;
}

// "harvest", "getExp" and "treasure" wait only while the navigator window is there.
bool TutorialManager::waitWithNavigator(int state) {
    TutorialUI* ui = getTutorialUI();
    if (!ui) return false;
    // With its touch on, the window would take every touch and the player could not reach the
    // thing being waited for.
    ui->setTouchEnabledCustom(false);
    mbAwaiting = true;
    mWaitState = state;
    return true;
}

bool TutorialManager::wordHarvest(const Record&, Pass&) { return waitWithNavigator(kStateHarvest); }

bool TutorialManager::wordGetExp(const Record&, Pass&) { return waitWithNavigator(kStateGetExp); }

bool TutorialManager::wordTreasure(const Record&, Pass&) { return waitWithNavigator(kStateTreasure); }

bool TutorialManager::wordLoser(const Record&, Pass&) {
    if (CslTown::MainController* town = townController()) town->setupWhiteFlag(2);
    return false;
}

bool TutorialManager::wordReentry(const Record& r, Pass& pass) {
    mWaitState = kStateRunning;
    // The script moves to the next record, and the saved step with it, before the scene is left;
    // otherwise a resumed script would meet this same word again. At the end of the script there
    // is no next record and the step becomes 0.
    const Record* next = mScript.getNextRecord(mCurrentStep);
    mpCurrent = next;
    setCurrentStep(next ? next->id : 0);
    mSavedStep = mCurrentStep;
    // With 1 the player stays and only the defence editor is re-entered, if there is one; any
    // other value leaves for the entry scene below.
    if (toInt(r.param1) == 1) {
        if (DeployUnit::EditorMain* editor = defenseEditor()) editor->tutorialReentry();
        removeTutorialUI();
        return true;
    }
    mbEndRequest = true;
    removeTutorialUI();
    // Removal from the parent drops the parent's reference. Without this retain the manager could
    // be destroyed in the middle of the method.
    retain();
    removeFromParentAndCleanup(false);
    Sound::SoundManager::stopAll();
    if (CastleTownMain* scene = townScene()) scene->changeEntryScene(false);
    // Gives back the reference taken above, after which this object may be gone. Only pass, which
    // belongs to the caller, is written from here on.
    release();
    pass.result = kProcDone;
    return true;
}

bool TutorialManager::wordClearCursor(const Record&, Pass&) {
    releaseCursor();
    return false;
}

bool TutorialManager::wordButton(const Record& r, Pass&) {
    // Without the navigator window the name is not allowed either; "buttonStock" is the word that
    // adds a name regardless.
    if (TutorialUI* ui = getTutorialUI()) {
        ui->setTouchEnabledCustom(false);
        mAllowedNames.push_back(r.param1);
    }
    return false;
}

bool TutorialManager::wordWaitAppear(const Record& r, Pass&) {
    mWaitAppearName = r.param1;
    mWaitState = kStateWaitAppear;
    return true;
}

bool TutorialManager::wordButtonEx(const Record& r, Pass&) {
    if (TutorialUI* ui = getTutorialUI()) ui->setTouchEnabledCustom(false);
    // Differs from "button" in two ways: it marks the script as awaiting, and it needs no
    // navigator window. An empty param1 adds no name but still awaits.
    mbAwaiting = true;
    if (!r.param1.empty()) mAllowedNames.push_back(r.param1);
    return false;
}

bool TutorialManager::wordHatchEx(const Record& r, Pass&) {
    if (TutorialUI* ui = getTutorialUI()) ui->setTouchEnabledCustom(false);
    mbAwaiting = true;
    // Both names are fixed, so the record's parameters are free for the two jump steps.
    mAllowedNames.push_back("EggHatchCtrl");
    mAllowedNames.push_back("BldgLab");
    mbHatchException = true;
    // Two separate targets: param1 is kept for the lab, param2 for a finished hatch. The steps are
    // only stored here, nothing jumps yet.
    mHatchLabJumpStep = toInt(r.param1);
    mHatchFinishedJumpStep = toInt(r.param2);
    return false;
}

bool TutorialManager::wordButtonStock(const Record& r, Pass&) {
    // Adds to the list without touching the window or the awaiting flag, so several records can
    // each allow one more name.
    mAllowedNames.push_back(r.param1);
    return false;
}

bool TutorialManager::wordForceCloseLevelUp(const Record&, Pass&) {
    CsltLevelUp::forceClose();
    return false;
}

bool TutorialManager::wordSetExp(const Record& r, Pass&) {
    // Experience, crops and treasure boxes have a switch each, all read by isOn: anything but "on"
    // forbids.
    mbExpAllowed = isOn(r.param1);
    return false;
}

bool TutorialManager::wordSetFood(const Record& r, Pass&) {
    mbCropAllowed = isOn(r.param1);
    return false;
}

bool TutorialManager::wordSetTbox(const Record& r, Pass&) {
    mbTboxAllowed = isOn(r.param1);
    return false;
}

// The words that only wait for their callback.
#define TUTORIAL_WAIT_WORD(name, state)                 \
    bool TutorialManager::name(const Record&, Pass&) { \
        mWaitState = state;                             \
        return true;                                    \
    }
// Each row makes one handler that sets its state and returns true. A word that must do more than
// that, such as reading a parameter, needs a function of its own instead.
TUTORIAL_WAIT_WORD(wordSelGhost, kStateSelGhost)
TUTORIAL_WAIT_WORD(wordSelLeader, kStateSelLeader)
TUTORIAL_WAIT_WORD(wordBuyEgg, kStateBuyEgg)
TUTORIAL_WAIT_WORD(wordBuyWorker, kStateBuyWorker)
TUTORIAL_WAIT_WORD(wordMakeBugu, kStateMakeBugu)
TUTORIAL_WAIT_WORD(wordHatchEgg, kStateHatchEgg)
TUTORIAL_WAIT_WORD(wordForceHatch, kStateForceHatch)
TUTORIAL_WAIT_WORD(wordForceMake, kStateForceMake)
TUTORIAL_WAIT_WORD(wordWaitExpBall, kStateExpBall)
TUTORIAL_WAIT_WORD(wordCastleTop, kStateCastleTop)
TUTORIAL_WAIT_WORD(wordBattleReady, kStateBattleReady)
TUTORIAL_WAIT_WORD(wordWaitPresent, kStatePresentReady)
#undef TUTORIAL_WAIT_WORD

bool TutorialManager::wordSpotClear(const Record&, Pass&) {
    closeSpotLight();
    return false;
}

bool TutorialManager::wordSpotInNode(const Record& r, Pass&) {
    // The factor is given directly, not in percent: "1.5" here equals "150" in "spotLight". The
    // offset is read as whole numbers, so "12.7" counts as 12.
    setupSpotLight(r.param1.c_str(), toFloat(r.param2),
                   engine::Point(static_cast<float>(toInt(r.param3)), static_cast<float>(toInt(r.param4))));
    return false;
}

// The cursor words: p1 target, p2 distance, p3 angle, p4 and p5 the offset.
void TutorialManager::cursorWord(int kind, const Record& r) {
    // All numbers are whole; an empty field is 0, so a record with only a target gets no distance,
    // angle or offset.
    setupCursor(kind, r.param1.c_str(), toInt(r.param2), toInt(r.param3),
                engine::Point(static_cast<float>(toInt(r.param4)), static_cast<float>(toInt(r.param5))));
}

bool TutorialManager::wordTapCursor(const Record& r, Pass&) {
    cursorWord(TutorialCursor::CURSOR_TAP, r);
    return false;
}

bool TutorialManager::wordArrowCursor(const Record& r, Pass&) {
    cursorWord(TutorialCursor::CURSOR_ARROW, r);
    return false;
}

bool TutorialManager::wordSwipeCursor(const Record& r, Pass&) {
    cursorWord(TutorialCursor::CURSOR_SWIPE, r);
    return false;
}

bool TutorialManager::wordSetCursorScale(const Record& r, Pass&) {
    // Only stores the scale and touches no cursor itself. An empty parameter stores 0, not a
    // default.
    mCursorScale = toFloat(r.param1);
    return false;
}

bool TutorialManager::wordMoreSearchGhost(const Record& r, Pass&) {
    mbMoreGhostSearch = toFlag(r.param1);
    if (!mbMoreGhostSearch) {
        // Turning the search off hides the button of an open ghost window at once. Turning it on
        // only sets the flag and does not show the button again here.
        if (CslTown::AuiGhost* ghost = CslTown::AuiGhost::mpInstance) ghost->setVisibility("AuiGhost.search_button", false);
    }
    return false;
}

bool TutorialManager::wordSelectUnit(const Record& r, Pass&) {
    const int unit = toInt(r.param1);
    // Keeps an empty parameter from overwriting the unit stored earlier.
    if (unit == 0) return false;
    // Both keys get the same unit, so the equipment and the lab entries agree; save then writes
    // the two together.
    Util::SaveData::setInt(kUnitSaveRecord, "LAST_EQ_UNIT", unit);
    Util::SaveData::setInt(kUnitSaveRecord, "LAST_LAB_UNIT", unit);
    Util::SaveData::save();
    return false;
}

bool TutorialManager::wordNaviOn(const Record& r, Pass&) {
    // The animation is in param2, the same column "naviSerif" uses for it.
    if (TutorialUI* ui = createTutorialUI()) ui->setNavi(r.param2.c_str());
    return false;
}

bool TutorialManager::wordNaviOff(const Record&, Pass&) {
    if (TutorialUI* ui = getTutorialUI()) {
        // Clears mask, character and text, but the window itself stays, and so does its touch
        // setting.
        ui->clearMask();
        ui->clearNavi();
        ui->setTextEnabled(false);
    }
    return false;
}

bool TutorialManager::wordClearText(const Record&, Pass&) {
    if (TutorialUI* ui = getTutorialUI()) {
        // Only text and mask go: the character stays, and touch is left as it was.
        ui->setTextEnabled(false);
        ui->clearMask();
    }
    return false;
}

bool TutorialManager::wordClearMask(const Record&, Pass&) {
    if (TutorialUI* ui = getTutorialUI()) {
        ui->clearMask();
        // Besides the mask this gives touches back to what lies below the window, which
        // "clearText" does not do.
        ui->setTouchEnabledCustom(false);
    }
    return false;
}

bool TutorialManager::wordBattleSetSummonRect(const Record& r, Pass&) {
    if (BattleSceneBase* battle = mpBattleSceneBase) {
        battle->tutorialRectOfSummonUnit(IXYH(toInt(r.param1), toInt(r.param2), 0),
                                         IXYH(toInt(r.param3), toInt(r.param4), 0));
        // Keeps the two rows for "battleSummonAreaFlashLoop". For the corners (1, 10) and (5, 20)
        // the rows are 10 and 20. Without a battle the earlier rows remain.
        mSummonRows[0] = static_cast<float>(toInt(r.param2));
        mSummonRows[1] = static_cast<float>(toInt(r.param4));
    }
    return false;
}

bool TutorialManager::wordBattleResetSummonRect(const Record&, Pass&) {
    // Drops the battle's rectangle only; the rows remembered in mSummonRows stay.
    if (BattleSceneBase* battle = mpBattleSceneBase) battle->tutorialResetRectOfSummonUnit();
    return false;
}

bool TutorialManager::wordBattleSummonAreaFlashLoop(const Record& r, Pass&) {
    BattleSceneBase* battle = mpBattleSceneBase;
    if (!battle) return false;
    if (toFlag(r.param1)) {
        // The Size is just a carrier for two rows, not a width and height, and it lives only to
        // the end of this block. The rows must come from an earlier "battleSetSummonRect"; with
        // param2 off, null is passed instead.
        engine::Size rows(mSummonRows[0], mSummonRows[1]);
        battle->tutorialFlashSummonArea(toFlag(r.param2) ? &rows : nullptr);
    } else {
        // Ending the flash also lifts the summon rectangle, as "battleResetSummonRect" does. A
        // script that still needs the rectangle must set it again.
        battle->tutorialResetRectOfSummonUnit();
    }
    return false;
}

bool TutorialManager::wordBattlePause(const Record& r, Pass&) {
    if (BattleSceneBase* battle = mpBattleSceneBase) battle->setPause(toFlag(r.param1));
    return false;
}

bool TutorialManager::wordBattleCharaStop(const Record& r, Pass&) {
    // The sense is reversed on the way: "1" stops the characters and so passes false, "0" or an
    // empty parameter lets them act again.
    if (BattleSceneBase* battle = mpBattleSceneBase) battle->tutorialCpuThinkAndAllUnitActionEnabled(toInt(r.param1) == 0);
    return false;
}

bool TutorialManager::wordBattleScroll(const Record& r, Pass&) {
    // Shares the camera switch with "battleInput", so of the two words the later one decides.
    if (BattleSceneBase* battle = mpBattleSceneBase) battle->tutorialCameraControlByUserEnabled(toFlag(r.param1));
    return false;
}

bool TutorialManager::wordScrollPointA(const Record&, Pass&) {
    // Without a battle or its field layer the point from an earlier call is kept.
    if (mpBattleSceneBase && mpBattleSceneBase->getFieldLayer()) mScrollPointA = battleCameraPoint();
    return false;
}

bool TutorialManager::wordIfSwiped(const Record& r, Pass&) {
    // A record with a "wait" is not measured here: it leaves the swipe state to be resolved later.
    if (!r.wait.empty()) {
        mWaitState = kStateSwipe;
        return true;
    }
    const engine::Point at = battleCameraPoint();
    const float dx = at.x - mScrollPointA.x, dy = at.y - mScrollPointA.y;
    // Compares the straight distance from the stored point. From (100, 200) to (130, 240) it is
    // 50: param1 "50" jumps, "51" does not. An empty param1 is 0, which any distance meets. The
    // result is inverted as in "goto".
    if (std::sqrt(dx * dx + dy * dy) >= static_cast<float>(toInt(r.param1))) return !jumpToRecord(toInt(r.param2));
    return false;
}

bool TutorialManager::wordBattleInput(const Record& r, Pass&) {
    // Remembered even without a battle; the battle itself is told only if there is one.
    mbBattleInput = toFlag(r.param1);
    if (BattleSceneBase* battle = mpBattleSceneBase) {
        // Summoning and camera go on or off together. To allow summoning with a fixed camera, a
        // "battleScroll" with "0" has to come after this word.
        battle->tutorialSummonUnitEnabled(mbBattleInput);
        battle->tutorialCameraControlByUserEnabled(mbBattleInput);
    }
    return false;
}

bool TutorialManager::wordBattleChangeUnit(const Record& r, Pass&) {
    if (BattleSceneBase* battle = mpBattleSceneBase) battle->tutorialSelectUnitEnabled(toFlag(r.param1));
    return false;
}

bool TutorialManager::wordWaitTime(const Record& r, Pass&) {
    // In seconds, fractions allowed; an empty parameter gives a timer of 0.
    mWaitTimer = toFloat(r.param1);
    mWaitState = kStateTimer;
    return true;
}

bool TutorialManager::wordBattlePlayerSummon(const Record& r, Pass&) {
    // "battlePlayerSummonReq" uses the same target member, and only the wait state tells whether
    // units or attempts are meant.
    mSummonTarget = toInt(r.param1);
    mWaitState = kStatePlayerUnits;
    return true;
}

bool TutorialManager::wordBattlePlayerSummonReq(const Record& r, Pass&) {
    mSummonTarget = toInt(r.param1);
    mWaitState = kStateSummonAttempts;
    return true;
}

// The two jumps only move the current step: the pass goes on with the record
// after their target, whatever the target's own "wait".
bool TutorialManager::wordIfWorkerExist(const Record& r, Pass&) {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const int step = toInt(r.param2);
    // A step of 0 means that the record names no target, so nothing moves. The same holds without
    // a player.
    if (!player || step == 0 || !player->mCastleInfo.getWorkerFlag(toInt(r.param1))) return false;
    setCurrentStep(step);
    return false;
}

bool TutorialManager::wordIfEquipedArmor(const Record& r, Pass&) {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    const int step = toInt(r.param3);
    if (!player || step == 0) return false;
    const CslTown::UnitInfo* unit = player->getDeckInfo().mUnits.getByUnitID(toInt(r.param1));
    // Follows the unit to the piece it wears of kind kArmorKind. A unit the player does not have,
    // or one wearing nothing of that kind, counts as not equipped and the script does not jump.
    const DataBase::MasterUnitBugu* worn = unit ? unit->getEquipBugu(kArmorKind) : nullptr;
    if (!worn || worn->bguID != toInt(r.param2)) return false;
    setCurrentStep(step);
    return false;
}

bool TutorialManager::wordTownCamera(const Record& r, Pass&) {
    CastleTownMain* scene = townScene();
    if (!scene) return false;
    const float seconds = toFloat(r.param4);
    // The scale in the script is multiplied by the tablet factor: "1.2" with a factor of 1.5 gives
    // 1.8.
    scene->tutorialCameraMove(engine::Point(toFloat(r.param1), toFloat(r.param2)),
                              toFloat(r.param3) * getTabletWidgetScaleOnScreen(), seconds);
    // The timer gets the same length as the camera move, so the script waits as long as the move
    // was asked to take. With no scene there is neither move nor wait.
    mWaitTimer = seconds;
    mWaitState = kStateTimer;
    return true;
}

bool TutorialManager::wordResetCamera(const Record& r, Pass&) {
    CastleTownMain* scene = townScene();
    if (!scene) return false;
    const float seconds = toFloat(r.param1);
    const engine::Point home = scene->getInitialScrollPos();
    // The target lies 80 to the right of the scene's start position: (500, 300) becomes (580,
    // 300). The start scale is used as it is, without the tablet factor that "townCamera" applies.
    scene->tutorialCameraMove(engine::Point(home.x + 80.f, home.y), scene->getInitialScale(), seconds);
    mWaitTimer = seconds;
    mWaitState = kStateTimer;
    return true;
}

bool TutorialManager::wordBldgCamera(const Record& r, Pass&) {
    CastleTownMain* scene = townScene();
    if (!scene) return false;
    engine::Point centre;
    // centre is filled by the call, and param2 and param3 are offsets from it. For a building at
    // (400, 250), "-50" and "30" send the camera to (350, 280).
    getBldgNodePosition(r.param1.c_str(), false, centre);
    const float seconds = toFloat(r.param5);
    scene->tutorialCameraMove(engine::Point(centre.x + toFloat(r.param2), centre.y + toFloat(r.param3)),
                              toFloat(r.param4) * getTabletWidgetScaleOnScreen(), seconds);
    mWaitTimer = seconds;
    mWaitState = kStateTimer;
    return true;
}

bool TutorialManager::wordBattleCamera(const Record& r, Pass&) {
    BattleSceneBase* battle = mpBattleSceneBase;
    // Outside a battle the word returns false without setting a timer, so the script does not sit
    // out a move that never takes place.
    if (!battle) return false;
    const float seconds = toFloat(r.param4);
    battle->tutorialCameraMove(engine::Point(toFloat(r.param1), toFloat(r.param2)),
                               toFloat(r.param3) * getTabletWidgetScaleOnScreen(), seconds);
    mWaitTimer = seconds;
    mWaitState = kStateTimer;
    return true;
}

bool TutorialManager::wordBattleSummonEnemy(const Record& r, Pass&) {
    if (BattleSceneBase* battle = mpBattleSceneBase)
        battle->tutorialCpuSummonUnit(kEnemySummonUnitID, IXYH(toInt(r.param1), toInt(r.param2), 0));
    return false;
}

bool TutorialManager::wordBattleSelectBeastUnit(const Record&, Pass&) {
    // Without a battle there would be nobody to select the unit, so no wait is set up.
    if (!mpBattleSceneBase) return false;
    mWaitState = kStateSpecialUnit;
    return true;
}

bool TutorialManager::wordBattleEndInterrupt(const Record& r, Pass&) {
    // Stored only during a battle, while "battleNotEndInterrupt" stores its step at any time.
    if (mpBattleSceneBase) mBattleEndJumpStep = toInt(r.param1);
    return false;
}

bool TutorialManager::wordBattleNotEndInterrupt(const Record& r, Pass&) {
    mBattleNotEndJumpStep = toInt(r.param1);
    return false;
}

bool TutorialManager::wordDefCameraEnabled(const Record& r, Pass&) {
    if (DeployUnit::EditorMain* editor = defenseEditor()) {
        // param1 steers the camera only. The button below is switched off for "1" and "0" alike,
        // and no word here switches it on again.
        editor->tutorialCameraControlByUserEnabled(toFlag(r.param1));
        // The cost raise is no lesson of the tutorial's: shown, but dim and dead.
        CsltUIDefenseMain* panel = CsltUIDefenseMain::mpInstance;
        if (engine::ui::Widget* raise = panel ? panel->findWidget("summons_button") : nullptr) {
            raise->setTouchEnabled(false);
            raise->setBright(false);
        }
    }
    return false;
}

bool TutorialManager::wordDefUnitChange(const Record& r, Pass&) {
    // Decides whether the player may select another unit; "defUnitSet" separately decides whether
    // one may be placed. Both do nothing while the editor is closed.
    if (DeployUnit::EditorMain* editor = defenseEditor()) editor->tutorialSelectUnitEnabled(toFlag(r.param1));
    return false;
}

bool TutorialManager::wordDefUnitSet(const Record& r, Pass&) {
    if (DeployUnit::EditorMain* editor = defenseEditor()) editor->tutorialLocateUnitEnabled(toFlag(r.param1));
    return false;
}

bool TutorialManager::wordDefSelectUnitWait(const Record&, Pass&) {
    // Unlike the words made by the macro above, the two editor waits also mark the script as
    // awaiting, which is why they are written out.
    mbAwaiting = true;
    mWaitState = kStateDefSelectUnit;
    return true;
}

bool TutorialManager::wordDefWaitPutUnit(const Record&, Pass&) {
    mbAwaiting = true;
    mWaitState = kStateDefPutUnit;
    return true;
}

bool TutorialManager::wordCastleWakeup(const Record& r, Pass&) {
    // Same rule as "battleWait": only "input" matters, and it can only turn the check on.
    if (r.param1 == "input") mbNameCheck = true;
    mWaitState = kStateCastleWakeup;
    return true;
}

bool TutorialManager::wordCloseNews(const Record&, Pass&) {
    CslTown::UIBtlReport* report = CslTown::UIBtlReport::mpInstance;
    // With no report open, the frame and the HUD are left alone, so the word may be repeated.
    if (!report) return false;
    report->removeFromParent();
    // The report goes first, then the frame that stood around it, and the HUD opens last, when
    // nothing covers the town any more.
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(false);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->open();
    return false;
}

bool TutorialManager::wordNaviSerif(const Record& r, Pass&) {
    // param1 is the key of the text; without it no window is made.
    if (r.param1.empty()) return false;
    TutorialUI* ui = createTutorialUI();
    if (!ui) return false;
    // An empty param5 puts the window back up, whatever an earlier record chose. A word that
    // matches none of the four cases leaves it where it is.
    if (r.param5.empty()) ui->setUIPosition(TutorialUI::NAVI_POS_UP);
    else if (r.param5 == "BATTLE") ui->setUIPosition(TutorialUI::NAVI_POS_BATTLE);
    else if (r.param5 == "HIGH") ui->setUIPosition(TutorialUI::NAVI_POS_HIGH);
    else if (r.param5 == "DOWN") ui->setUIPosition(TutorialUI::NAVI_POS_DOWN);
    ui->setVisible(true);
    const bool waits = !r.wait.empty();
    if (waits) {
        // A tap left from an earlier line would otherwise be taken for this one and skip it.
        ui->clearTap();
        // Holds back taps for kNaviCursorDelay, so that a player tapping quickly does not pass the
        // line before it can be read.
        ui->createWindowCursor(kNaviCursorDelay);
        ui->setTouchEnabledCustom(true);
        mWaitState = kStateNaviTap;
        // The screen darkens only for lines that wait, and any text in param4 keeps it light.
        if (r.param4.empty()) ui->setMask();
        else ui->clearMask();
    } else {
        // A line that does not wait must not stand in the way: the mask fades and touches reach
        // the game again.
        ui->clearMask();
        ui->setTouchEnabledCustom(false);
    }
    ui->setNavi(r.param2.empty() ? "std" : r.param2.c_str());
    ui->setTextEnabled(true);
    // A missing text gives an empty line rather than a null string.
    const char* found = Util::TextManager::getInstance()->getText(r.param1);
    std::string text = found ? found : "";
    // Only the first mark is replaced, so a text that names the player twice would keep the second
    // mark.
    if (const size_t at = text.find(kUserNameMark); at != std::string::npos)
        text.replace(at, std::strlen(kUserNameMark), CslTown::GetCurrentUserName());
    ui->setText(text.c_str());
    if (!r.param3.empty()) playVoice();
    // The same flag that set up the tap wait is returned, so state and result cannot disagree.
    return waits;
}

bool TutorialManager::wordBattlePlayerInv(const Record&, Pass&) {
    if (BattleSceneBase* battle = mpBattleSceneBase) battle->tutorialCastleWallNoDamage(1);
    return false;
}

bool TutorialManager::wordUIPosHigh(const Record&, Pass&) {
    // The three position words move an existing window and never make one. A later "naviSerif"
    // sets the position again from its own param5, so they have to come after it.
    if (TutorialUI* ui = getTutorialUI()) ui->setUIPosition(TutorialUI::NAVI_POS_HIGH);
    return false;
}

bool TutorialManager::wordUIPosUp(const Record&, Pass&) {
    if (TutorialUI* ui = getTutorialUI()) ui->setUIPosition(TutorialUI::NAVI_POS_UP);
    return false;
}

bool TutorialManager::wordUIPosDown(const Record&, Pass&) {
    if (TutorialUI* ui = getTutorialUI()) ui->setUIPosition(TutorialUI::NAVI_POS_DOWN);
    return false;
}

bool TutorialManager::wordPauseCastleLevelUp(const Record& r, Pass&) {
    // Any non-zero number pauses the castle's level-up, "0" or an empty parameter lets it go on;
    // without the HUD nothing happens.
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->pauseCastleLevelUp(toFlag(r.param1));
    return false;
}

bool TutorialManager::branchHolds(const std::string& condition) const {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // These first four conditions are tested ahead of the player check below, so a missing player
    // does not by itself make them false.
    if (condition == "eggHatch") return isHatching();
    if (condition == "hatchEnd") return isHatchFinished();
    if (condition == "noPresent") {
        CslTown::MainController* town = townController();
        CslTown::PlazaTouchNode* present = town ? town->getPlazaTouchNode("PRZ") : nullptr;
        // Holds only when the badge is there and shows 0. A missing town, node or badge counts as
        // not known to be empty and gives false.
        return present && present->getBadge() && present->getBadge()->getNumber() < 1;
    }
    if (condition == "noPresent2") {
        const CslTown::UIPresentPageVer* box = CslTown::UIPresentPageVer::mpInstance;
        // Asks the open present window itself instead of the badge, so it is false while that
        // window is closed.
        return box && box->getPresentList().empty();
    }
    if (!player) return false;
    const CslTown::DeckInfo& deck = player->getDeckInfo();
    if (condition == "haveUnit2") return deck.mUnits.size() >= 2;
    if (condition == "haveUnit3") return deck.mUnits.size() >= 3;
    if (condition == "egg") return !deck.mEggs.empty();
    // Strictly more: 500 does not hold, 501 does.
    if (condition == "food500") return player->getFoodCount() > 500;
    if (condition == "castleLv2") return player->getCastleLevel() > 1;
    if (condition == "haveExpBall") return player->getAssistPt() > 0;
    // An unknown or misspelt condition never holds, so its branch is simply not taken.
    return false;
}

bool TutorialManager::wordBranch(const Record& r, Pass& pass) {
    if (!branchHolds(r.param1)) return false;
    // The target itself runs next.
    setCurrentStep(toInt(r.param2));
    // Sets this word apart from "ifWorkerExist", after which the record behind the target runs.
    // Here param2 is not tested for 0, so a record with a branch must name a step.
    pass.jumpTo = true;
    return false;
}

bool TutorialManager::wordMultiToRight(const Record& r, Pass&) {
    // Cleared before the window is looked up, so it happens even when there is none to move.
    CslTown::AuiCtrl::InRoom = false;
    CslTown::AuiCtrl* multi = CslTown::AuiCtrl::mpInstance;
    if (!multi) return false;
    const float seconds = toFloat(r.param1);
    multi->tutorialCameraMove(toInt(r.param2), seconds);
    // As with the camera words, the wait lasts as long as the move; without the window the script
    // goes straight on.
    mWaitTimer = seconds;
    mWaitState = kStateTimer;
    return true;
}

bool TutorialManager::wordScrollLock(const Record& r, Pass&) {
    CslTown::AuiCtrl::InRoom = false;
    // The parameters are passed in reverse order: param1 is the name, param2 the lock. "1" locks
    // scrolling, "0" or an empty parameter frees it.
    if (CslTown::AuiCtrl* multi = CslTown::AuiCtrl::mpInstance) multi->setScrollEnabled(toInt(r.param2) == 0, r.param1.c_str());
    return false;
}

bool TutorialManager::wordWaitUIClose(const Record& r, Pass&) {
    mWaitUIClose = r.param1;
    // Only the exact text "cantclose" chooses the locked state; everything else, empty included,
    // gives the ordinary wait for the window named in param1.
    mWaitState = r.param2 == "cantclose" ? kStateUICloseLocked : kStateUIClose;
    return true;
}

bool TutorialManager::wordExp120(const Record& r, Pass&) {
    // A plain switch that stays as set until another "exp120" record changes it.
    exp120 = toFlag(r.param1);
    return false;
}
