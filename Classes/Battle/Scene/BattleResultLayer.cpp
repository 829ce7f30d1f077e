#include "Battle/Scene/BattleResultLayer.h"

#include "Battle/Scene/UIResultLeague.h"
#include "Battle/Scene/UIResultModes.h"

#include "Animation/AnmNode.h"
#include "Battle/Protocol/BattleCmdChunk.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/RestartData.h"
#include "Battle/Scene/UIResultBase.h"
#include "Battle/Scene/UISelectLeader.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/ActCmdBattleResult.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/MasterData/MasterBadge.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUIBase.h"
#include "Util/JsonValue.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/scene/Director.h"
#include "libs/LibPlatformMisc/UriEncode.h"

using Util::JsonValue;

namespace {

constexpr const char* kLogoModel = "RLT";
constexpr float kLogoFadeSeconds = 0.15f;
constexpr float kLogoMoveSeconds = 0.5f;
constexpr float kLogoMoveRate = 2.f;
constexpr float kLogoRaise = 244.f;
constexpr float kShadeDelay = 0.8f;
constexpr float kShadeSeconds = 0.2f;
constexpr uint8_t kShadeOpacity = 120;
constexpr uint8_t kLeaderShadeOpacity = 150;

const BattleClientInfo& info() { return gBattleClientInfo; }

void playSE(const char* cue) {
    if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE(cue, 1.f, 0.f);
}

}  // namespace

BattleResultLayer* BattleResultLayer::createWithWinLose(int winLoseValue, bool timeUp) {
    auto* layer = new BattleResultLayer();
    if (!layer->initWithWinLose(winLoseValue, timeUp)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

BattleResultLayer::~BattleResultLayer() {
    HTTPDataMediator::clearResultDelegate(this);
    engine::safeRelease(resultScreen);
    engine::safeRelease(leaderPanel);
}

bool BattleResultLayer::initWithWinLose(int winLoseValue, bool timeUp) {
    if (!engine::LayerColor::initWithColor(engine::Color4B(0, 0, 0, 0))) return false;
    winLose = winLoseValue;
    timesUp = timeUp;
    screenSize = engine::Director::getInstance()->getWinSize();
    step = 0;
    resultRequestInFlight = false;
    scheduleUpdate();
    HTTPDataMediator::setResultDelegate(this);
    return true;
}

void BattleResultLayer::onExit() {
    HTTPDataMediator::clearResultDelegate(this);
    engine::LayerColor::onExit();
}

// --- what the scene hands over

void BattleResultLayer::setWatchReplayOfLastBattleEnabled(bool enabled) {
    watchReplayEnabled = enabled;
    if (resultScreen) resultScreen->setWatchReplayEnabled(enabled);
}

bool BattleResultLayer::giveReplayBinDataPtr(uint32_t userID, std::vector<uint8_t> bytes) {
    replayBytes.swap(bytes);
    replayUserID = userID;
    return !replayBytes.empty();
}

void BattleResultLayer::dispOffResultUI() {
    if (resultScreen) resultScreen->setVisible(false);
    if (logoNode) logoNode->setVisible(false);
}

void BattleResultLayer::setContinuanceCountDown(int count) {
    continuanceCountDown = count;
    if (resultScreen) resultScreen->setCountDown(count);
    if (leaderPanel) leaderPanel->setCountDown(count);
}

void BattleResultLayer::updateContinuanceStatus() {
    if (resultScreen) resultScreen->updateStatus();
}

CslTown::ActCmdMgr* BattleResultLayer::createActCmdMgr() {
    if (requestQueue == nullptr) {
        requestQueue = CslTown::ActCmdMgr::create();
        if (requestQueue) addChild(requestQueue);
    }
    return requestQueue;
}

// --- queries

bool BattleResultLayer::isReturnToCastle() const {
    return step == kFinalStep && resultScreen && resultScreen->getSelectedAction() == BtlClient::UIResultBase::kActionToCastle;
}

bool BattleResultLayer::isContinuancOk() const {
    if (step == 8) return true;
    return step == kFinalStep && resultScreen &&
           resultScreen->getSelectedAction() == BtlClient::UIResultBase::kActionContinue;
}

bool BattleResultLayer::isWatchReplayOfLastBattle() const {
    return step == kFinalStep && resultScreen &&
           resultScreen->getSelectedAction() == BtlClient::UIResultBase::kActionWatchReplay;
}

// --- per frame

void BattleResultLayer::update(float dt) {
    updateStep(dt);
    updateSaveReplay();
}

bool BattleResultLayer::isModeRecordingOfflineReplay() const {
    const Battle::BattleMode mode = info().battleMode;
    return Battle::IsOffline(mode) && !info().noReplay &&
           (Battle::IsModeSiege(mode) || Battle::IsModeSubdue(mode) || Battle::IsModeStruggle(mode));
}

AEAnm::AnmNode* BattleResultLayer::addLogo(const char* anmName, const engine::Point& at, int z) {
    if (anmName == nullptr) return nullptr;
    AEAnm::AnmNode* logo = AEAnm::AnmNode::createUnit(kLogoModel, anmName);
    if (logo == nullptr) return nullptr;
    logo->setAnmLoopEnabled(false);
    logo->setPosition(at);
    logo->setScale(getWidgetScaleOnScreen());
    addChild(logo, z);
    return logo;
}

void BattleResultLayer::updateStep(float dt) {
    const BattleClientInfo& bci = info();
    const Battle::BattleMode mode = bci.battleMode;
    const engine::Point centre(screenSize.width * 0.5f, screenSize.height * 0.5f);
    switch (step) {
    case 0: step = 1; break;
    case 1: {
        sendResultRequestOfMode();
        if (timesUp) {
            if (AEAnm::AnmNode* timeUp = addLogo("timeup", engine::Point(screenSize.width * 0.5f, screenSize.height * 0.75f),
                                                 kZOrderLogo)) {
                const float seconds = timeUp->getAnmFrameCount() * (1.f / 30.f);
                timeUp->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create()));
            }
        }
        step = 3;
        break;
    }
    case 3:
        stepTimer += dt;
        if (stepTimer >= kTimeUpSeconds) {
            step = 4;
            stepTimer = 0.f;
        }
        break;
    case 4:
        if (logoNode == nullptr && !bci.isAudience()) {
            if (Battle::IsModeReplay(mode) && bci.replayResultRank >= 0)
                logoNode = addLogo(BtlClient::GetBattleResult2ndLogoAnmNameWithRank(bci.replayResultRank), centre,
                                   kZOrderLogo);
            if (logoNode == nullptr)
                logoNode = addLogo(BtlClient::GetBattleResult1stLogoAnmName(winLose), centre, kZOrderLogo);
        }
        step = 5;
        break;
    case 5:
        if (logoNode != nullptr) {
            if (!logoNode->isAnmEndStop()) break;
            stepTimer += dt;
            if (stepTimer < kAfterLogoSeconds) break;
        }
        if (resultText.empty()) break;
        step = 6;
        break;
    case 6:
        if (screenWaitFrames == 0) stepResultShow();
        ++screenWaitFrames;
        if (screenWaitFrames >= (bci.isAudience() ? kAudienceScreenWaitFrames : kScreenWaitFrames)) stepOpenScreen();
        break;
    case 7: {
        if (resultScreen == nullptr) break;
        const int action = resultScreen->getSelectedAction();
        if (action == BtlClient::UIResultBase::kActionContinue && Battle::IsModeLeague(mode) && winLose == 2 &&
            !resultScreen->getParam().useDefenseDeck &&
            !Battle::IsEnableUseDefenseDeck(mode, static_cast<Battle::SubMode>(bci.memberCountA),
                                            DataBase::MasterData::sharedMasterData()) &&
            openLeaderPanel()) {
            step = 8;
            break;
        }
        if (action >= BtlClient::UIResultBase::kActionToCastle && action <= BtlClient::UIResultBase::kActionWatchReplay)
            step = 9;
        break;
    }
    case 8: {
        if (leaderPanel == nullptr) {
            step = 9;
            break;
        }
        DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
        if (me != nullptr && leaderPanel->getSelectedUnitID() != me->leaderUnitID) {
            me->leaderUnitID = leaderPanel->getSelectedUnitID();
            leaderChanged = true;
        } else if (leaderPanel->isDecided() || leaderPanel->getStep() == BtlClient::UISelectLeader::kStepFinished ||
                   leaderPanel->getParent() == nullptr) {
            // A panel that ran out of time keeps the current leader as the choice.
            step = 9;
        }
        break;
    }
    case 9:
        // An upload that can never start (no replay ID once answered, or no
        // bytes) does not hold the player.
        if (!replayUploadDone && !replayUploading && !resultRequestInFlight && (replayID == 0 || replayBytes.empty()))
            replayUploadDone = true;
        if (!replayUploading && replayUploadDone) step = kFinalStep;
        break;
    default: break;
    }
}

void BattleResultLayer::stepResultShow() {
    const BattleClientInfo& bci = info();
    const Battle::BattleMode mode = bci.battleMode;
    if (Battle::IsModeReplay(mode)) {
        videoShareRequest = 1;
        logoPlaced = true;
    } else if (bci.isAudience()) {
        logoPlaced = true;
    } else {
        rankIndex = -1;
        Json::Value parsed;
        if (!resultText.empty() && resultText != "-" && JsonValue::parse(resultText, parsed) && parsed.isObject()) {
            if (Battle::IsModeSubdue(mode) && JsonValue::has(parsed, "battleResultDisplayType"))
                rankIndex = JsonValue::getInt(parsed, "battleResultDisplayType", -1);
            else if (!Battle::IsModeSubdue(mode) && JsonValue::has(parsed, "battleResult"))
                rankIndex = BtlClient::GetBattleResultRankIndexWithBattleResult(JsonValue::getInt(parsed, "battleResult"));
        }
        if (rankIndex == 6) winLose = 3;
        if (rankIndex < 0) {
            if (winLose == 0) rankIndex = 3;
            else if (winLose == 1) rankIndex = 10;
            else if (winLose == 2) rankIndex = 11;
        }
        const bool secondLogo = !Battle::IsModeGroupChatTournament(mode) || rankIndex == 7 || rankIndex == 8;
        if (secondLogo) {
            if (logoNode != nullptr) {
                logoNode->runAction(engine::Sequence::create(engine::FadeTo::create(kLogoFadeSeconds, 0),
                                                             engine::RemoveSelf::create()));
                logoNode = nullptr;
            }
            logoNode = addLogo(BtlClient::GetBattleResult2ndLogoAnmNameWithRank(rankIndex),
                               engine::Point(screenSize.width * 0.5f, screenSize.height * 0.5f), kZOrderLogo);
            const int sounding = winLose;
            runAction(engine::Sequence::create(engine::DelayTime::create(kResultSoundDelay), engine::CallFunc::create([sounding] {
                if (sounding == 1) playSE("SE_CLEAR");
                else if (sounding == 2) playSE("SE_FAULT");
                else if (sounding == 3) playSE("SE_HAPPY");
            })));
        }
        logoPlaced = true;
    }
    if (!Battle::IsModeReplay(mode)) {
        if (logoPlaced && logoNode != nullptr) {
            const engine::Point to(logoNode->getPositionX(),
                                   screenSize.height * 0.5f + kLogoRaise * getWidgetScaleOnScreen());
            logoNode->runAction(engine::EaseIn::create(engine::MoveTo::create(kLogoMoveSeconds, to), kLogoMoveRate));
        }
        runAction(engine::Sequence::create(engine::DelayTime::create(kShadeDelay),
                                           engine::FadeTo::create(kShadeSeconds, kShadeOpacity)));
    }
}

BattleResultLayer::ScreenKind BattleResultLayer::GetScreenKind() {
    const BattleClientInfo& bci = info();
    const Battle::BattleMode mode = bci.battleMode;
    if (Battle::IsModeGroupChatTournament(mode))
        return bci.isAudience() ? ScreenKind::TournamentAudience : ScreenKind::TournamentBattleUser;
    if (Battle::IsModeReplay(mode)) return ScreenKind::None;
    if (bci.isAudience()) return ScreenKind::Audience;
    if (Battle::IsModeLeague(mode)) return ScreenKind::League;
    if (Battle::IsModeSiege(mode)) return ScreenKind::Siege;
    if (Battle::IsModeSubdue(mode)) return ScreenKind::Subdue;
    if (Battle::IsModeTrophyBattle(mode)) return ScreenKind::TrophyBattle;
    if (Battle::IsModeStruggle(mode)) return ScreenKind::Struggle;
    if (Battle::IsModeStadium(mode)) return ScreenKind::Stadium;
    return ScreenKind::Versus;
}

BtlClient::UIResultBase* BattleResultLayer::createResultScreen(ScreenKind kind, int winLose, int members,
                                                              const std::string& text, bool watch) {
    using namespace BtlClient;
    switch (kind) {
    case ScreenKind::TournamentAudience: return UIResultTournamentAudience::create(winLose, members, text);
    case ScreenKind::TournamentBattleUser: return UIResultTournamentBattleUser::create(winLose, members, text);
    case ScreenKind::None: return nullptr;
    case ScreenKind::Audience: return UIResultAudience::create(winLose, members, text);
    case ScreenKind::League: return UIResultLeague::create(winLose, members, text);
    case ScreenKind::Siege: return UIResultSiege::create(winLose, members, text, watch);
    case ScreenKind::Subdue: return UIResultSubdue::create(winLose, members, text, watch);
    case ScreenKind::TrophyBattle: return UIResultTrophyBattle::create(winLose, members, text, watch);
    case ScreenKind::Struggle: return UIResultStruggle::create(winLose, members, text, false);
    case ScreenKind::Stadium: return UIResultStadium::create(winLose, members, text, watch);
    case ScreenKind::Versus: return UIResultVersus::create(winLose, members, text, watch);
    }
    return nullptr;
}

void BattleResultLayer::stepOpenScreen() {
    const BattleClientInfo& bci = info();
    const Battle::BattleMode mode = bci.battleMode;
    const ScreenKind kind = GetScreenKind();
    if (kind != ScreenKind::None) {
        if (kind != ScreenKind::TournamentAudience) setUnitConditionToCslTownPlayerInfo(resultText);
        bool watch = false;
        if (kind == ScreenKind::Siege || kind == ScreenKind::Subdue || kind == ScreenKind::TrophyBattle ||
            kind == ScreenKind::Stadium || kind == ScreenKind::Versus)
            watch = watchReplayEnabled;
        BtlClient::UIResultBase* screen =
            createResultScreen(kind, winLose, bci.getMyTeamMemberCount(), resultText, watch);
        if (screen != nullptr) {
            engine::safeAssign(resultScreen, screen);
            addChild(screen, kZOrderScreen);
        }
    }
    if (!Battle::IsModeReplay(mode) && !Battle::IsModeGroupChatTournament(mode) && !bci.isAudience())
        CastleTownEntry::SetPrevBattleResult(winLose, static_cast<int>(mode));
    if (Battle::IsModeReplay(mode)) videoShareRequest = 2;
    step = 7;
}

bool BattleResultLayer::openLeaderPanel() {
    BtlClient::UISelectLeader::MapUnitID2UnitCondition conditions;
    if (const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo()) {
        for (const CslTown::UnitInfo* unit : player->getDeckInfo().mUnits) {
            if (unit) conditions.push(unit->getID(), unit->mUnitConditionLv, unit->mUnitConditionMode, unit->isOnHold());
        }
    }
    const DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
    BtlClient::UISelectLeader* panel = BtlClient::UISelectLeader::create(me ? me->leaderUnitID : 0, conditions);
    if (panel == nullptr) return false;
    engine::safeAssign(leaderPanel, panel);
    panel->setCountDown(continuanceCountDown);
    addChild(panel, kZOrderLeaderPanel);
    if (engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0))) {
        addChild(shade, kZOrderLeaderShade);
        shade->runAction(engine::FadeTo::create(kLogoFadeSeconds, kLeaderShadeOpacity));
    }
    return true;
}

// --- unit conditions

void BattleResultLayer::setUnitConditionToCslTownPlayerInfo(const std::string& text) {
    if (text == "-") return;
    Json::Value parsed;
    if (!JsonValue::parse(text, parsed)) return;
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (player == nullptr) return;
    const Json::Value& units = JsonValue::getArray(parsed, "unitList");
    for (Json::ArrayIndex i = 0; i < units.size(); ++i) {
        const Json::Value& entry = units[i];
        CslTown::UnitInfo* unit = player->getDeckInfo().mUnits.getByUnitID(JsonValue::getInt(entry, "unitID"));
        if (unit == nullptr) continue;
        unit->mUnitConditionMode = JsonValue::getInt(entry, "unitConditionMode", unit->mUnitConditionMode);
        unit->mUnitConditionLv = JsonValue::getInt(entry, "unitConditionLv", unit->mUnitConditionLv);
    }
}

// --- result requests

namespace {

int usedBadgeOf(const DataBase::UserInfo* user) {
    if (user == nullptr || user->badgeUnitID <= 0 || user->badgeRank <= 0) return 0;
    const DataBase::MasterBadge* badge =
        DataBase::MasterData::sharedMasterData()->mMasterBadgeArray.getRecordWithUnitIDAndRank(user->badgeUnitID,
                                                                                                user->badgeRank);
    if (badge == nullptr || !badge->isUsed()) return 0;
    return badge->bdgID > 0 ? badge->bdgID : 0;
}

void fillCommon(CslTown::ActCmdBattleResultBase& cmd) {
    const BattleClientInfo& bci = info();
    cmd.opponentUserID = bci.enemyUserID;
    cmd.winLose = bci.winLose;
    cmd.fortCount = bci.fortCount;
    cmd.enemyFortCount = bci.enemyFortCount;
    cmd.counter = bci.getKeenActionCounter();
    cmd.remainSec = bci.remainSec;
    cmd.maxFortCount = bci.maxFortCount;
    cmd.castleDamage = bci.enemyDmgWall / 1000;
    cmd.tutorial = false;
    cmd.summonLSize = bci.summonLSize;
    cmd.summonKind = bci.kindSummon;
    cmd.summonUnitCount = bci.summonUnitCount;
    cmd.summonSumCost = bci.summonSumCost;
    cmd.cannonShotCount = bci.cannonShotCount;
    cmd.usedBadgeID = BattleResultLayer::getUsedBadgeIDForResult();
}

}  // namespace

int BattleResultLayer::getUsedBadgeIDForResult() {
    const unsigned me = CLDB::GetCurrentUserID();
    return me == 0 ? 0 : usedBadgeOf(CLDB::GetUserInfo(me));
}

int BattleResultLayer::getEnemyUsedBadgeIDForResult(uint32_t userID) {
    return userID == 0 ? 0 : usedBadgeOf(CLDB::GetUserInfo(userID));
}

void BattleResultLayer::sendResultRequestOfMode() {
    const Battle::BattleMode mode = info().battleMode;
    bool sent = false;
    if (Battle::IsModeSiege(mode)) {
        if (Battle::IsOffline(mode)) sendPhpQuestMultiResult(), sent = true;
    } else if (Battle::IsModeSubdue(mode)) {
        if (Battle::IsOffline(mode)) sendPhpSubdueResult(), sent = true;
    } else if (Battle::IsModeStruggle(mode)) {
        sendPhpStruggleResult();
        sent = true;
    }
    if (sent && isModeRecordingOfflineReplay()) replayUploadDone = false;
}

void BattleResultLayer::afterResultRequestSent() {
    requestQueue->sendImmediately();
    resultRequestInFlight = true;
    // A finished battle is never offered for resumption.
    BtlClient::RestartData::setSaveEnabled(false);
    BtlClient::RestartData::eraseRestartFlag();
}

void BattleResultLayer::sendPhpQuestMultiResult() {
    if (createActCmdMgr() == nullptr) return;
    CslTown::ActCmdQuestMultiResult cmd;
    fillCommon(cmd);
    cmd.currentUserID = CLDB::GetCurrentUserID();
    cmd.opponentUsedBadgeID = getEnemyUsedBadgeIDForResult(info().enemyUserID);
    cmd.setCallback(this, actcmd_selector(BattleResultLayer::callbackPhpResult));
    requestQueue->add(cmd);
    afterResultRequestSent();
}

void BattleResultLayer::sendPhpSubdueResult() {
    if (createActCmdMgr() == nullptr) return;
    const BattleClientInfo& bci = info();
    CslTown::ActCmdSubdueResult plain;
    CslTown::ActCmdSpecialSubdueResult special;
    CslTown::ActCmdSubdueResult& cmd = Battle::IsModeSubdueSpecial(bci.battleMode) ? special : plain;
    fillCommon(cmd);
    cmd.stageID = bci.subdueStageID;
    const Battle::KeenActionCounter* counter = bci.getKeenActionCounter();
    cmd.bossDefeated = (counter ? counter->defeatBossC : 0) >= bci.subdueBossCount;
    cmd.setCallback(this, actcmd_selector(BattleResultLayer::callbackPhpResult));
    requestQueue->add(cmd);
    afterResultRequestSent();
}

void BattleResultLayer::sendPhpStruggleResult() {
    if (createActCmdMgr() == nullptr) return;
    CslTown::ActCmdStruggleResult cmd;
    fillCommon(cmd);
    cmd.struggleEventID = info().struggleEventID;
    cmd.struggleBattleID = info().struggleBattleID;
    cmd.setCallback(this, actcmd_selector(BattleResultLayer::callbackPhpResult));
    requestQueue->add(cmd);
    afterResultRequestSent();
}

void BattleResultLayer::ReadResultAnswer(const Json::Value& answer, uint32_t userID, bool takeReplayID,
                                         std::string& text, uint64_t& id) {
    if (answer.isObject()) {
        if (takeReplayID) id = JsonValue::getUInt64(answer, "replayID", 0);
        const Json::Value& users = JsonValue::member(answer, "userData");
        if (users.isArray()) {
            for (Json::ArrayIndex i = 0; i < users.size(); ++i) {
                const Json::Value& user = users[i];
                if (!JsonValue::has(user, "userID")) continue;
                if (JsonValue::getUInt(user, "userID") != userID) continue;
                Json::StreamWriterBuilder writer;
                writer["indentation"] = "";
                text = Json::writeString(writer, user);
            }
        }
    }
    if (text.empty()) text = "-";
}

void BattleResultLayer::callbackPhpResult(const Json::Value& answer) {
    ReadResultAnswer(answer, CLDB::GetCurrentUserID(), isModeRecordingOfflineReplay(), resultText, replayID);
    // A later answer naming the replay already stored uploads nothing again.
    if (replayID != 0 && replayID == uploadedReplayID) replayID = 0;
    resultRequestInFlight = false;
}

// --- the replay upload

void BattleResultLayer::updateSaveReplay() {
    if (replayUploading || replayID == 0 || replayBytes.empty()) return;
    sendPhpSetReplayData();
}

void BattleResultLayer::sendPhpSetReplayData() {
    if (createActCmdMgr() == nullptr) return;
    CslTown::ActCmdSetReplayData cmd;
    cmd.replayID = replayID;
    cmd.userID = replayUserID;
    cmd.replayData = libplatformmisc::uriEncode(::base64_encode(replayBytes.data(), replayBytes.size()));
    cmd.setCallback(this, actcmd_selector(BattleResultLayer::callbackSetReplayData));
    requestQueue->add(cmd);
    requestQueue->sendImmediately();
    sentReplayID = replayID;
    replayID = 0;
    replayUploading = true;
    replayUploadDone = false;
}

void BattleResultLayer::callbackSetReplayData(const Json::Value&) {
    replayUploading = false;
    replayUploadDone = true;
    // The server refused the upload: say so; the player may still leave.
    if (CslTown::ActCmdMgr::msLastErr != 0) {
        ErrorDialog::createWithErrorCode(kRetryDialogTextID, CslTown::ActCmdMgr::msLastErr, this, nullptr, nullptr);
        return;
    }
    uploadedReplayID = sentReplayID;
}

// --- the result delegate

void BattleResultLayer::onErrRetryMax(EPhpErrCode code) {
    ErrorDialog::createWithErrorCode(kRetryDialogTextID, code, this, this,
                                     dialogbutton_selector(BattleResultLayer::callbackErrorDialog));
}

void BattleResultLayer::callbackErrorDialog(UIDialogBase::EDialogButton) {
    if (requestQueue != nullptr) {
        requestQueue->clearStatusForError();
        requestQueue->clearReqCmdArr();
    }
    // A lost upload gets no answer: the result request of the mode goes
    // again, and its answer's replay ID starts the upload anew.
    replayUploading = false;
    const Battle::BattleMode mode = info().battleMode;
    if (Battle::IsModeSiege(mode)) sendPhpQuestMultiResult();
    else if (Battle::IsModeSubdue(mode)) sendPhpSubdueResult();
    else if (Battle::IsModeStruggle(mode)) sendPhpStruggleResult();
}

void BattleResultLayer::onResultMaintenance() {
    replayUploading = false;
    replayUploadDone = true;
}
