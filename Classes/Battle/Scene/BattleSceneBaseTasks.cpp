// The battle scene's handling of the executor's display tasks, the error
// dialog of a battle and the exit to the castle town.

#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Scene/BattleUnitSelectLayer.h"
#include "Battle/Scene/BattleWidget.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "BattleEntry/AuiActCmdCtrl.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/MasterData/MasterData.h"
#include "GUI/ErrorDialog.h"
#include "SceneUtil.h"
#include "Animation/QuadSet.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"

namespace {

using Task = BtlClient::DisplayLayerTask;

// Matched against the type of the field's master record, mainly to pick the battle music. Types
// without a constant here, such as 1 or 5, get the default track.
constexpr int kFieldTypeDesert = 2;
constexpr int kFieldTypeForest = 3;
constexpr int kFieldTypeRuin = 4;
constexpr int kFieldTypeSnow = 6;
constexpr int kFieldTypeDracula = 7;
constexpr int kFieldTypeBeach = 8;
constexpr int kFieldTypeIce = 9;
constexpr int kFieldTypeCollaboration = 10;
constexpr int kFieldTypeStadium = 11;

// Shared by the notified track, the fanfare and the special music, so these three play equally
// loud.
constexpr float kMusicVolume = 0.7f;
// The owner's tuning value that shows every player's decorated shouts.
constexpr int kDecoratedShoutsForAll = 469;
// Passed as the last argument of playBGM for special music, which can replace a track already
// playing; the other playBGM calls here pass 0.
constexpr float kSpecialMusicFade = 2.f;
// Wait between the start logo and the battle music. It is short in the stadium, where the opening
// sounds are effects, and long elsewhere, where the fanfare itself occupies the music.
constexpr float kBattleMusicDelayStadium = 0.5f;
constexpr float kBattleMusicDelay = 4.5f;
// The town opens the rematch on arrival.
constexpr int kArrivalRematch = 4;

// Can be null while no sound manager exists, so callers test the pointer before each use.
Sound::SoundManager* sound() { return Singleton<Sound::SoundManager>::mpInstance; }

}  // namespace

// Looks up the record by the executor's field ID. Returns null without an executor or master data,
// and hands on whatever the lookup gives, so callers have to check the result.
const DataBase::MasterBtlField* BattleSceneBase::getMasterBtlField() const {
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (!executor || master == nullptr) return nullptr;
    return master->mMasterBtlFieldArray.getMasterBtlField(executor->fieldInfo.btlFldID);
}

// Returns 0 when there is no record. No field type constant has that value, so callers then take
// their ordinary, non-stadium path.
int BattleSceneBase::getFieldType() const {
    const DataBase::MasterBtlField* field = getMasterBtlField();
    return field ? field->type : 0;
}

// A track named by the executor comes first. If none is named, or playBGM reports that it did not
// start, the field type decides, so a bad name still leads to battle music.
void BattleSceneBase::startBattleBgm() {
    Sound::SoundManager* s = sound();
    if (s == nullptr) return;
    if (executor) {
        const std::string notified = executor->getNotifiedBgmNameToStartBattle();
        if (!notified.empty() && s->playBGM(notified.c_str(), kMusicVolume, 0.f)) return;
    }
    const bool trophy = Battle::IsModeTrophyBattle(battleMode);
    switch (getFieldType()) {
    case kFieldTypeDesert: s->playBattleBGMOfDesert(trophy); break;
    case kFieldTypeForest: s->playBattleBGMOfForest(trophy); break;
    case kFieldTypeRuin: s->playBattleBGMOfRuin(trophy); break;
    case kFieldTypeSnow: s->playBattleBGMOfNeve(trophy); break;
    case kFieldTypeDracula: s->playBattleBGMOfDracula(trophy); break;
    case kFieldTypeBeach: s->playBattleBGMOfBeach(trophy); break;
    case kFieldTypeIce: s->playBattleBGMOfIce(trophy); break;
    case kFieldTypeCollaboration: s->playBattleBGMOfAOTeve(trophy); break;
    case kFieldTypeStadium: s->playBattleBGMOfStadium(trophy); break;
    default: s->playBattleBGM(trophy); break;
    }
}

// Adapter with the float parameter that scheduleOnce requires; the elapsed time is not used. The
// track is chosen when the timer fires, not when it is scheduled, so a name notified in between
// still counts.
void BattleSceneBase::callbackPlayBattleBGM(float) { startBattleBgm(); }

// Judges the sender, not the viewer: a shout from an unknown user is hidden, one from a spectator
// or from the current user's team is shown. For example, an opponent's shout appears only if
// master data is loaded and the tuning value is not 0.
bool BattleSceneBase::isDecoratedShoutShown(unsigned userID) const {
    const DataBase::UserInfo* user = CLDB::GetUserInfo(userID);
    if (user == nullptr) return false;
    if (user->audience || CLDB::IsSameTeamForCurrentUser(userID)) return true;
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    return master != nullptr && master->mMasterValueArray.getRecordValueByID(kDecoratedShoutsForAll, true) != 0;
}

// Only ever switches the gestures on. When shouting is not allowed the current state stays as it
// is, so this can be called again on every count.
void BattleSceneBase::enableShoutsWhenAllowed() {
    if (gBattleClientInfo.isEnableShout()) setShoutOfLongTouchAndFlickEnabled(true);
}

// Runs one display task at once on the scene and its parts. What value, param, teamIndex and text
// mean depends on the kind of task. The summon bar, HUD and field layer may not exist yet, so
// cases test them before use; a skipped task is not kept for later.
void BattleSceneBase::handleDisplayLayerTask(const Task& task) {
    const bool own = task.userID == userID;
    switch (task.task) {
    case Task::ReadyUnit:
        // In development mode the task is ignored and no unit model is prepared here.
        if (!Battle::IsDevelopement(battleMode)) readyUnitModel(task.userID, task.param, nullptr);
        break;
    case Task::ReadyField:
        readyBattleField(executor->fieldInfo);
        break;
    case Task::ReadySoundBank:
        // Without a record or a bank name neither the stage sounds nor the unit voices are set up.
        // The master data pointer needs no test of its own inside, because getMasterBtlField
        // returns a record only when master data exists. Voices are set up even if there is no
        // sound manager.
        if (const DataBase::MasterBtlField* field = getMasterBtlField()) {
            if (!field->soundBank.empty()) {
                if (Sound::SoundManager* s = sound()) s->loadStageSoundData(field->soundBank.c_str());
                DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.setupVoiceWithSoundBankName(
                    field->soundBank);
            }
        }
        break;
    case Task::DecisionUnitEffect:
        if (!isReplay()) startDecisionUnitEffect();
        break;
    case Task::CountDown:
        // This task comes again for later counts; the flag keeps the one-time work, such as the
        // bonus display and the player names, to the first of them.
        if (!firstCountDownSeen) {
            firstCountDownSeen = true;
            firstCountDown();
            if (executor && getTrophyBonusFactor(executor->trophyBonus) != 0)
                scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&BattleSceneBase::dispTrophyBonusBattle), 0.6f);
            // The user table is complete once counting starts; the HUD
            // was built before the users arrived.
            updateDispPlayerName();
            setUserNameDispOnForTrophyBattle();
        }
        dispCountDown(task.value);
        if (Sound::SoundManager* s = sound()) s->playCountDownVoice(task.value);
        removeConnectingLabel();
        enableShoutsWhenAllowed();
        // Read by ChangeDeckInfoForReplay to decide whether a summon has to be paid for here. It
        // stays true until StartBattleLogo clears it.
        countingDown = true;
        break;
    case Task::StartBattleLogo:
        dispStartBattleLogo();
        if (Sound::SoundManager* s = sound()) {
            // Stops the waiting music before the opening sounds, so that it does not run on during
            // the delay before the battle track.
            s->stopBGM();
            // Whistle and applause are sound effects and can overlap with music, so the battle
            // track may follow after 0.5. The fanfare is played as music, and a battle track
            // started that early would replace it; hence the wait of 4.5.
            if (getFieldType() == kFieldTypeStadium) {
                s->playSE("SE_WHISTLE_START", 1.f, 0.f);
                s->playSE("SE_APPLAUSE_HIGH", 1.f, 0.f);
                scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&BattleSceneBase::callbackPlayBattleBGM),
                             kBattleMusicDelayStadium);
            } else {
                s->playBGM("BGM_BATTLE_FANFALE", kMusicVolume, 0.f);
                scheduleOnce(static_cast<engine::SEL_SCHEDULE>(&BattleSceneBase::callbackPlayBattleBGM),
                             kBattleMusicDelay);
            }
        }
        if (battleWidget != nullptr) {
            battleWidget->changeMode(BattleWidget::kModeRunning);
            battleWidget->setTimerIconMoveEnabled(true);
            // The bonus group is hidden first, then one label is selected, and the group is shown
            // again only for a factor other than 0. With factor 3, only typo_trophy_bonus_x3 of
            // the four labels becomes visible; with factor 0, or without an executor, all four and
            // the group stay hidden.
            battleWidget->setVisibleBonusBattle(false);
            const int factor = executor ? getTrophyBonusFactor(executor->trophyBonus) : 0;
            for (int f : {2, 3, 5, 10}) {
                const std::string name = "typo_trophy_bonus_x" + std::to_string(f);
                battleWidget->setVisibility(name.c_str(), f == factor);
            }
            if (factor != 0) battleWidget->setVisibleBonusBattle(true);
        }
        // Repeated from CountDown, so the label goes and shouting is enabled even if no count was
        // handled before the battle started.
        removeConnectingLabel();
        enableShoutsWhenAllowed();
        countingDown = false;
        break;
    case Task::FinishBattleLogo:
        dispFinishBattleLogo(task.teamIndex, task.value == 0);
        // The stadium effect is for the user's own team only. Index 0 is ruled out separately, so
        // a result with team 0 does not trigger it even when myTeam is also 0.
        if (fieldLayer != nullptr && getFieldType() == kFieldTypeStadium && task.teamIndex != 0 &&
            task.teamIndex == gBattleClientInfo.myTeam) {
            fieldLayer->dispStadiumKamifubuki(true);
        }
        // A value other than 0 marks an end with a destroyed wall: the view scrolls there, and the
        // logo above receives false as its second argument. With value 0 the view stays where it
        // is.
        if (task.value != 0) scrollFieldToDestroyedWall(task.teamIndex);
        if (battleWidget != nullptr) {
            battleWidget->changeMode(BattleWidget::kModeFinished);
            battleWidget->setTimerIconMoveEnabled(false);
        }
        if (executor) {
            executor->setWinLoseAnmToAllDrawChr(task.teamIndex);
            executor->stopSkillSeToAllDrawChr();
        }
        if (isReplay()) dispReplayWidgetToFinish();
        finishDarknessFilter();
        break;
    case Task::InitUnitSelectLayer:
        // In a replay the bar is not built here but by DispDeckForReplay, which knows the deck to
        // show. Spectators of a live battle get neither the bar nor the replay controls.
        if (isReplay()) dispReplayWidgetToPlay();
        else if (!gBattleClientInfo.isAudience()) initUnitSelectLayer(task.userID, 0);
        break;
    case Task::DispUnitSelectLayer:
        // Value 0 only disables the menu; any other value enables it and also removes the ready
        // layer, even if the bar does not exist.
        if (unitSelectLayer != nullptr) unitSelectLayer->setMenuInEnabled(task.value != 0);
        if (task.value != 0) removeReadyLayer();
        break;
    case Task::ChangeClock:
        updateDispRemainTime();
        break;
    case Task::ChangeScore:
        updateDispScore(task.teamIndex);
        break;
    case Task::ChangeGetKeen:
        // The other team's change is ignored, since this display belongs to the current user's
        // team.
        if (task.teamIndex == CLDB::GetTeamIndexForCuurentUser()) updateDispGetKeen(task.teamIndex);
        break;
    case Task::ChangeCastleHp:
        updateDispCastleHp(task.teamIndex);
        break;
    case Task::ChangeUsers:
        updateDispPlayerName();
        break;
    case Task::Shout:
        appendShout(task.userID, task.text);
        break;
    case Task::DecoratedShout:
        if (isDecoratedShoutShown(task.userID)) appendDecoratedShout(task.userID, task.text);
        break;
    case Task::DispSkillIkasumi:
        dispSkillIkasumi(task.value);
        break;
    case Task::DispIkasumiEffectOnName:
        dispIkasumiEffectOnName(task.userID, task.value);
        break;
    case Task::DispIkasumiDelete:
        dispIkasumiDelete();
        break;
    case Task::DispLeaderSkillEffect:
        dispLeaderSkillEffectOnUnitIcon(task.userID);
        break;
    case Task::ChangeSummonRange:
        // Only a change for the current user's team flashes the area; an opponent's range is not
        // revealed.
        if (executor && task.teamIndex == CLDB::GetTeamIndexForCuurentUser()) {
            const t_Range& range = executor->getTeamInfo(task.teamIndex).summonRange;
            flashSummonArea(IRange(range.min, range.max), true);
        }
        break;
    case Task::ChangeCostB:
        if (executor) updateDrawCost(executor->cost, task.value);
        break;
    case Task::CannotSummonUnit:
        if (unitSelectLayer != nullptr) unitSelectLayer->backSummonUnit(task.param);
        break;
    case Task::ChangeDeckInfoForReplay:
        // Keeps the bar in step with the recorded summons of the user being shown. During the
        // countdown the unit's cost is also taken off here: a unit of cost 3 lowers executor->cost
        // by 3. After the start logo only the bar is notified. An unknown unit costs nothing.
        if (isReplay() && own && unitSelectLayer != nullptr) {
            unitSelectLayer->notifySummonUnit(task.param);
            if (countingDown && executor) {
                if (const DataBase::UnitInfo* unit = CLDB::GetUnitInfoWithUnitID(userID, task.param))
                    executor->cost.sub(unit->getCost());
            }
        }
        break;
    case Task::DispDeckForReplay:
        // Builds the bar for the deck index in value and locks it, as a replay only shows the
        // recorded choices. The index is remembered even if no bar could be created.
        if (isReplay() && own) {
            if (BattleUnitSelectLayer* bar = initUnitSelectLayer(userID, task.value)) bar->setReplayLock(true);
            replayDeckIndex = task.value;
        }
        break;
    case Task::DispNKHCostChange:
        if (own && unitSelectLayer != nullptr) {
            unitSelectLayer->updateNKHSummonButton(task.value);
            // The button is updated for every value, but the sound needs value 1 and a widget that
            // reports the cannon as ready to fire. The bar's extra kind selects which of the two
            // sounds plays.
            if (task.value == 1 && battleWidget != nullptr && battleWidget->isEnableFireNKHCannon(task.userID)) {
                const bool lantern = unitSelectLayer->getExtraKind() == BattleUnitSelectLayer::kExtraLantern;
                if (Sound::SoundManager* s = sound()) s->playSE(lantern ? "SE_LANTERN_MAX" : "SE_NKH_VOICE1", 1.f, 0.f);
            }
        }
        break;
    case Task::StruggleUIProc:
        if (unitSelectLayer != nullptr) {
            unitSelectLayer->setVisible(false);
            unitSelectLayer->setButtonsEnabled(false);
        }
        procStruggleUI();
        break;
    case Task::ChangeLeaderMarkForStadium:
        changeLeaderMarkForStadium(task.userID, task.param);
        // The mark changes for whichever user the task names, while the bar's label follows only
        // in a replay. The user is compared with the source user from CLDB here, not with the
        // scene's userID as in `own`.
        if (isReplay() && task.userID == CLDB::GetSourceCurrentUserID() && unitSelectLayer != nullptr)
            unitSelectLayer->updateLeaderLabelForStadiumReplay(task.param);
        break;
    case Task::DispBadgeOnUnitIcon:
        if (own && unitSelectLayer != nullptr) unitSelectLayer->dispBadgeOnUnitIcon(task.value);
        break;
    case Task::ContinuanceCountDown:
        setContinuanceCountDown(task.value);
        break;
    case Task::ContinuanceUpdateStatus:
        updateContinuanceStatus();
        break;
    case Task::AppendDebugLog:
        addDebugLog(task.text);
        break;
    case Task::PlaySpecialBgm:
        // An empty name leaves the current music playing.
        if (!task.text.empty()) {
            if (Sound::SoundManager* s = sound()) s->playBGM(task.text.c_str(), kMusicVolume, kSpecialMusicFade);
        }
        break;
    case Task::DispResult:
        dispResult();
        break;
    case Task::TournamentTable:
        // The connecting label and the result display are cleared before the table is built, so
        // they do not remain on screen with it.
        removeConnectingLabel();
        dispOffResultUI();
        initUITournamentTable(task.value, task.text, kZOrderTournamentPanel);
        break;
    case Task::TournamentCountDown:
        setCountDownOnUITournamentTable(task.value);
        break;
    case Task::TournamentSetEntryButtonsEnabled:
        setEntryButtonsOnUITournamentTableEnable(task.value != 0);
        break;
    case Task::TournamentNextMatch:
        setDispMarkerOnNextMatchUserOfTournament(task.value, task.value2);
        break;
    case Task::TournamentResultMatch:
        setWinLoseEffectOnTournamentTable(task.value, task.value2);
        break;
    case Task::TournamentEvenLv:
        setEvenLvOnUITournamentTable(task.value != 0);
        break;
    case Task::TournamentDispCeremony:
        initUITournamentCeremony(task.userID, task.text);
        break;
    case Task::DraculaThunderEffect:
        setDraculaThunderEffectWithCount(task.value);
        break;
    case Task::ZeusEffectDark:
        if (fieldLayer != nullptr) {
            // The task carries whole thousandths. Dividing by a float keeps the fraction: 1500
            // becomes 1.5, where integer division would give 1.
            fieldLayer->startZeusFilterEffect(task.value / 1000.f, task.value2 / 1000.f, task.value3 / 1000.f,
                                              task.value4 / 1000.f);
        }
        break;
    // Both kinds also drive the ghost behind the field, with opposite flags: the alarm switches it
    // on, and the move towards a user switches it off. The widget and the field layer are handled
    // independently, so either may be missing.
    case Task::RuinClockStartAlarm:
    case Task::RuinClockGhostMove:
        if (battleWidget != nullptr) {
            if (task.task == Task::RuinClockStartAlarm) battleWidget->dispRuinClockGhost(task.value);
            else battleWidget->moveRuinClockGhostWithUserID(task.userID, task.value);
        }
        if (fieldLayer != nullptr) fieldLayer->dispRuinClockBackGhost(task.task == Task::RuinClockStartAlarm);
        break;
    case Task::StruggleDispOffCostBall:
        // Set before the gauge is looked up, so the request is recorded even when no gauge node
        // exists at this moment.
        costBallHidden = true;
        if (engine::Node* gauge = getChildByTag(kTagCostGauge)) gauge->setVisible(false);
        break;
    default:
        // Kinds without handling (15, 18, 21, 24, 47, unknown values) and
        // kinds whose target (HUD, summon bar, cost gauge, shouts, ink,
        // bracket) does not exist yet: dropped without effect.
        break;
    }
}

// --- Error dialog

const char* BattleSceneBase::getErrorDialogTextID(int code, bool audience, bool* toRematch, bool* withParent) {
    // These defaults hold for most codes. Only 6 and 7 for a player set rematch, and only an
    // unlisted code for a player clears parent. Code 6 gives a player the LESSENEMYUSERS text with
    // rematch true; a spectator gets DLT_MSG_not_audience with rematch false.
    bool rematch = false;
    bool parent = true;
    const char* id = nullptr;
    switch (code) {
    case 1: id = "DLT_BTLERR_CANNOT_START_BY_CLIENT_SHORTAGE"; break;
    case 2: id = "DLT_BTLERR_CANNOT_START_ILLEGAL_MEMBER_COUNT"; break;
    case 3:
    case 11: id = "DLT_BTLERR_CANNOT_START_BATTLE"; break;
    case 4: id = "DLT_BTLERR_CANNOT_REBATTLE"; break;
    case 5: id = "DLT_BTLERR_CANNOT_REMATCH"; break;
    case 6:
    case 7:
        if (audience) {
            id = "DLT_MSG_not_audience";
        } else {
            id = code == 6 ? "DLT_BTLERR_TOREMATCH_LESSENEMYUSERS" : "DLT_BTLERR_TOREMATCH_DISCONNECTENEMYUSERS";
            rematch = true;
        }
        break;
    case 8: id = "DLT_BTLERR_EXITTOCASTLE_LESSTEAMMATES"; break;
    case 9: id = "DLT_BTLERR_EXITTOCASTLE_DISCONNECTTEAMMATES"; break;
    case 12: id = "DLT_MSG_BTL_BACK_TO_CASTLE_B"; break;
    // Codes such as 0 or 10 end up here. A player sees the same text as for 3 and 11, but in a
    // dialog not attached to the scene. Every branch assigns an ID, so the result is never null.
    default:
        if (audience) {
            id = "DLT_MSG_not_audience";
        } else {
            id = "DLT_BTLERR_CANNOT_START_BATTLE";
            parent = false;
        }
        break;
    }
    // Both outputs are optional; a caller that needs only the text can pass null.
    if (toRematch) *toRematch = rematch;
    if (withParent) *withParent = parent;
    return id;
}

void BattleSceneBase::createErrorDialog(int code) {
    bool rematch = false;
    bool parent = true;
    const char* id = getErrorDialogTextID(code, gBattleClientInfo.isAudience(), &rematch, &parent);
    // Set before the dialog opens, because isErrorDialogOver also reads it to decide whether the
    // dialog may end by itself. Other codes leave the earlier value untouched.
    if (rematch) CastleTownMain::msEntryUISituation = kArrivalRematch;
    engine::log("BattleSceneBase::createErrorDialog : code=%d (%s)", code, id);
    // The unparented dialog still shows, on whatever scene runs.
    if (parent) ErrorDialog::create(id, this, nullptr, nullptr);
    else ErrorDialog::createForCurScene(id, -1, nullptr, nullptr);
}

// True once a button has replaced the open marker, or, for a rematch, once the dialog has been up
// longer than kRematchDialogFrames. A code 1 dialog normally waits for the user, while a code 6
// dialog shown to a player also ends without a press. The caller counts the frames.
bool BattleSceneBase::isErrorDialogOver(int dialogFrames) {
    constexpr int kDialogOpen = 27;
    return ErrorDialog::sLastButton != kDialogOpen ||
           (CastleTownMain::msEntryUISituation == kArrivalRematch && dialogFrames > kRematchDialogFrames);
}

// Disconnects in every case, even if there is no executor to report an error; the result then is
// false and no dialog opens.
bool BattleSceneBase::openExecutorErrorDialog() {
    disconnect();
    if (!executor) return false;
    createErrorDialog(executor->errorCode);
    // Cleared only after the dialog has taken the code, so the same error is not found pending
    // again.
    executor->errorCode = 0;
    return true;
}

// Wraps a layer in a new named scene. Returns null if the layer is null or the scene cannot be
// created, in which case the layer has been added to nothing.
engine::Scene* BattleSceneBase::sceneWithLayer(engine::Layer* layer, const char* name) {
    if (layer == nullptr) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    scene->setName(name);
    scene->addChild(layer);
    return scene;
}

// Falls back to a direct switch when no transition can be created. The system layer is attached to
// the target scene, not to the transition, so it is still there after the transition has ended.
void BattleSceneBase::replaceSceneThroughTransition(engine::Scene* next) {
    engine::Director* director = engine::Director::getInstance();
    if (engine::TransitionScene* transition = CreateTransition(next)) director->replaceScene(transition);
    else director->replaceScene(next);
    AddChildSystemLayer(next);
}

// --- Exit to the castle town

void BattleSceneBase::replaceSceneToExit() { sReplaceSceneToExit(); }

// Uses no member of the battle scene, only shared objects. If the town scene cannot be created, no
// switch takes place, but the remaining steps still run.
void BattleSceneBase::sReplaceSceneToExit() {
    AEAnm::QuadSetCache::sharedCache()->lockOffAll();
    if (engine::Scene* town = CastleTownEntry::scene(false)) replaceSceneThroughTransition(town);
    // Set after the town scene has been created, so code that runs inside CastleTownEntry::scene
    // still sees the earlier value.
    CastleTownMain::msbReplaceFromBattle = true;
    // Drops the recorded replay, if a battle server instance exists, so that it does not outlast
    // this battle.
    if (BattleServerInstance* host = BattleServerInstance::getInstanceQQ()) host->getRecordReplay().clear();
    // Hands the leader unit of this battle back to the entry control, if there is one.
    if (CslTown::AuiActCmdCtrl* entry = Singleton<CslTown::AuiActCmdCtrl>::mpInstance)
        entry->setLeaderUnitID(gBattleClientInfo.leaderUnitID);
}
