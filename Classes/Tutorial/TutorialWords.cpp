// The words of the tutorial script and the requests they send. A word is a
// row of one of the two tables below: the battle words, tried on the record
// that starts an iteration of a pass, and the main words, tried on the record
// that is current after them. A word outside both does nothing.

#include <cstdlib>

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Simulation/CLDB.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIBtlReport.h"
#include "Tutorial/ActCmdTutorial.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialReplay.h"
#include "Util/Resource.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"

namespace {

// Parameters read as the C library reads them: empty or non-numeric text is 0.
int toInt(const std::string& text) { return std::atoi(text.c_str()); }

// The sub-mode of the tutorial's replay.
constexpr auto kReplaySubMode = static_cast<Battle::SubMode>(7);
constexpr auto kGhostBattleMode = Battle::BattleMode::SiegeOffline;

CslTown::MainController* townController() { return CslTown::MainController::mpInstance; }

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

}  // namespace

using Record = DataBase::MasterTutorial;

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

const std::vector<TutorialManager::WordEntry>& TutorialManager::mainWords() {
    static const std::vector<WordEntry> words = {
        {"inputName", &TutorialManager::wordInputName},
        {"setInputName", &TutorialManager::wordSetInputName},
        {"battleWait", &TutorialManager::wordBattleWait},
        {"defenseReport", &TutorialManager::wordDefenseReport},
        {"addMoney100", &TutorialManager::wordAddMoney},
        {"addFood1000", &TutorialManager::wordAddFood},
        {"foodMax", &TutorialManager::wordFoodMax},
        {"setFlag", &TutorialManager::wordSetFlag},
        {"save", &TutorialManager::wordSave},
        {"interrupt", &TutorialManager::wordInterrupt},
        {"replay", &TutorialManager::wordReplay},
        {"end", &TutorialManager::wordEnd},
        {"noSelectUnit", &TutorialManager::wordNoSelectUnit},
        {"spotLight", &TutorialManager::wordSpotLight},
        {"spotLightClose", &TutorialManager::wordSpotLightClose},
    };
    return words;
}

// --- the battle words ---------------------------------------------------------------------------

bool TutorialManager::wordGoto(const Record& r, Pass& pass) {
    (void)pass;
    return !jumpToRecord(toInt(r.param1));
}

bool TutorialManager::wordBattleNoCountDown(const Record&, Pass&) {
    mbSkipCountDown = true;
    return false;
}

bool TutorialManager::wordNoSelectUnit(const Record& r, Pass&) {
    noSelectUnit = toInt(r.param1) != 0;
    return false;
}

// param1 the widget's full name, param2 the spot's factor in percent (100 when empty).
bool TutorialManager::wordSpotLight(const Record& r, Pass&) {
    const int percent = r.param2.empty() ? 100 : toInt(r.param2);
    setupSpotLight(r.param1.c_str(), static_cast<float>(percent) / 100.f);
    return false;
}

bool TutorialManager::wordSpotLightClose(const Record&, Pass&) {
    closeSpotLight();
    return false;
}

bool TutorialManager::wordBattleGetFort(const Record&, Pass& pass) {
    mWaitState = kStateFortCaptured;
    pass.stopping = true;
    return false;
}

bool TutorialManager::wordBattleField(const Record& r, Pass&) {
    mGhostBattleFieldID = toInt(r.param1);
    mGhostTargetUserID = static_cast<unsigned>(toInt(r.param2));
    return false;
}

bool TutorialManager::wordBattleStart(const Record& r, Pass& pass) {
    BattleClientInfo& info = gBattleClientInfo;
    info.clear(CslTown::GetCurrentUserID());
    info.setMode(kGhostBattleMode, Battle::SubMode::None);
    info.setLootTargetUserID(static_cast<uint32_t>(toInt(r.param1)));
    const int unit = toInt(r.param2);
    info.setMyUserParam(1, unit < 1 ? kDefaultUnitValue : unit);
    info.name = CslTown::GetCurrentUserName();
    info.setMemberCount(1, 1);
    const int field = toInt(r.param3);
    if (field >= 1) info.btlFieldID = field;
    mWaitState = kStateBattleReady;
    pass.stopping = true;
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
    mWaitState = kStateInputName;
    pass.result = kProcNameInput;
    return false;
}

bool TutorialManager::wordSetInputName(const Record& r, Pass&) {
    mbNameCheck = r.param1 == "on";
    return false;
}

bool TutorialManager::wordBattleWait(const Record& r, Pass&) {
    if (r.param1 == "input") mbNameCheck = true;
    mWaitState = kStateBattleWait;
    return true;
}

bool TutorialManager::wordDefenseReport(const Record&, Pass&) {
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
    if (r.param1.empty()) return false;
    const int bit = toInt(r.param1);
    if (bit < 0 || bit > 63) return false;
    setTutorialFlag(bit);
    if (CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo())
        player->mTutorialFlag = static_cast<int64_t>(mTutorialFlags);
    return false;
}

bool TutorialManager::wordSave(const Record& r, Pass&) {
    saveFlag(r.param1.empty() ? -1 : toInt(r.param1), mTutorialFlags);
    return false;
}

bool TutorialManager::wordInterrupt(const Record&, Pass&) {
    sceneChangeProc();
    if (!checkEndAtInterruptCommand()) {
        mWaitState = kStateIdle;
        return true;
    }
    setCurrentStep(0);
    if (CslTown::MainController* town = townController()) {
        mbSavePending = true;
        CslTown::ActCmdTutorialSave cmd(0, mTutorialFlags);
        cmd.setCallback(this, actcmd_selector(TutorialManager::saveTutorialCallback));
        town->addActCmd(cmd);
        town->sendActCmdForce();
    }
    theEnd();
    return true;
}

bool TutorialManager::wordReplay(const Record& r, Pass& pass) {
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
    pass.result = kProcDone;
    return true;
}

bool TutorialManager::loadReplay() {
    BattleClientInfo& info = gBattleClientInfo;
    info.clear(CslTown::GetCurrentUserID());
    Util::Resource file;
    std::string error = "missing";
    const bool loaded = file.load(kReplayFile) && info.loadReplayToWatch(file.getBytes(), file.getSize(),
                                                                         kMaxReplayTextSize, kReplaySubMode,
                                                                         CLDB::GetSourceCurrentUserID(), error);
    if (!loaded) {
        engine::log("TutorialManager: %s refused (%s); the script goes on", kReplayFile, error.c_str());
        info.clear(CslTown::GetCurrentUserID());
        return false;
    }
    return true;
}

// --- requests -----------------------------------------------------------------------------------

void TutorialManager::saveFlag(int step, uint64_t flags) {
    if (step == 0) return;
    if (step < 0) step = mCurrentStep;
    mErrorResumeStep = 0;
    mSavedStep = step;
    CslTown::MainController* town = townController();
    if (!town) {
        // No queue to carry it: the step reaches the server with the player's next save.
        engine::log("TutorialManager: step %d not saved outside the town", step);
        return;
    }
    mbSavePending = true;
    CslTown::ActCmdTutorialSave cmd(step, flags);
    cmd.setCallback(this, actcmd_selector(TutorialManager::saveTutorialCallback));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void TutorialManager::saveTutorialCallback(const Json::Value&) { mbSavePending = false; }

void TutorialManager::addTutorialMoney() {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    CslTown::MainController* town = townController();
    DataBase::MasterData* m = master();
    if (!player || !town || !m) return;
    int amount = m->mMasterValueArray.getRecordValueByID(kMasterValueTutorialMoney, true);
    const int money = player->getKeenCount();
    if (amount < money) return;
    const int capacity = player->getKeenMax();
    if (money + amount > capacity) amount = capacity - money;
    if (amount < 1) return;
    player->addKeenCount(amount);
    CslTown::ActCmdAddTutorialMoney cmd;
    cmd.setCallback(this, actcmd_selector(TutorialManager::tutorialCallbackAddMoney));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void TutorialManager::tutorialCallbackAddMoney(const Json::Value&) {}

void TutorialManager::addTutorialFood() {
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    CslTown::MainController* town = townController();
    DataBase::MasterData* m = master();
    if (!player || !town || !m) return;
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
    if (!player || !town || player->getFoodMax() - player->getFoodCount() <= 0) return;
    CslTown::ActCmdTutorialFoodMax cmd;
    town->addActCmd(cmd);
    town->sendActCmdForce();
    town->setFoodMaxLocal();
    Sound::SoundManager::safePlay2dSE(kFoodMaxSE);
}

void TutorialManager::createDefenseReport() {
    mbReportCreated = true;
    CslTown::UIBtlReport::sTabNo = 0;
    CslTown::MainController* town = townController();
    if (!town) return;
    CslTown::ActCmdCreateDefenseReport cmd;
    cmd.setCallback(this, actcmd_selector(TutorialManager::createDefenseReportCallback));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

void TutorialManager::createDefenseReportCallback(const Json::Value&) { mbReportCreated = true; }
