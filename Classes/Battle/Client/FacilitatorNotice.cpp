// The room's system notices: the battle's phases, the clock, pause,
// re-battles, errors, log lines, music, castle equipment and per-user values.

#include <algorithm>

#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Simulation/BattleRunningScene.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterBadge.h"
#include "CastleTown/MasterData/MasterData.h"

namespace BtlClient {

namespace {

using Notice = BattleServerCmd::CmdSystemNotice;
// 2^30 is about half of the largest int, so small offsets such as the 10 frames
// setWaitFrameAfterRequest adds to execFrame cannot overflow.
constexpr int kMaxFrame = 1 << 30;
constexpr int kFoxSkillAction = DataBase::UserInfo::kFoxSkillAction;

// Both fields are set to -1 first, so whichever check returns early leaves the user without a
// badge instead of with the one from the previous deck. The new pair is written together, and just
// when unit and rank are both positive.
void resetBadge(DataBase::UserInfo& user, int deckIndex) {
    user.badgeUnitID = -1;
    user.badgeRank = -1;
    if (user.deck.badgeIDsByDeckIndex.empty()) return;
    const int badgeID = user.deck.getBadgeIDByDeckIndex(deckIndex);
    if (badgeID <= 0) return;
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    if (!master) return;
    const DataBase::MasterBadge* badge = master->mMasterBadgeArray.getRecord(badgeID, false);
    if (badge && badge->bdgUnitID > 0 && badge->bdgRank > 0) {
        user.badgeUnitID = badge->bdgUnitID;
        user.badgeRank = badge->bdgRank;
    }
}

}  // namespace

// Returns false solely for a command that is not a system notice. Events without a case are
// ignored but still count as handled.
bool Facilitator::execCmdSystemNotice(const CmdBase* cmd) {
    const Notice* notice = cmd->classCmdSystemNotice();
    if (!notice) return false;
    const unsigned user = notice->getUserID();
    const int p0 = notice->getParam0();
    const unsigned viewer = CLDB::GetCurrentUserID();
    const unsigned townPlayer = CLDB::GetSourceCurrentUserID();
    // User 0 addresses everybody. With viewer 7, notices for 0 and 7 pass and one for 8 does not.
    const bool forViewer = user == 0 || user == viewer;
    // Unlike forViewer this has no broadcast: a notice for user 0 does not reach viewer 7 through
    // it.
    const bool onlyViewer = user == viewer;
    // The town player can differ from the viewer, since the client may be watching the battle as
    // somebody else. Errors and the result screen follow the town player.
    const bool forTownPlayer = user == 0 || user == townPlayer;
    const bool spectator = gBattleClientInfo.isAudience();

    switch (notice->getEvent()) {
        case Notice::FinishReadyBattle:
            readyFinished = 1;
            if (gBattleClientInfo.isEnableDecisionUnitEffect())
                appendDisplayTask(DisplayLayerTask::MakeDecisionUnitEffect());
            break;
        case Notice::StartBattle:
            battleStarted = 1;
            fighting = 1;
            appendDisplayTask(DisplayLayerTask::MakeStartBattleLogo());
            break;
        case Notice::SummonEnabled:
            // This compares with the old flag, so it has to run before the assignment below. The
            // range change is queued on the step from off to on; a repeated "on" queues just the
            // select layer task.
            if (p0 != 0 && !summonEnabled)
                appendDisplayTask(DisplayLayerTask::MakeChangeSummonRange(CLDB::GetTeamIndexForCuurentUser()));
            summonEnabled = p0 != 0;
            appendDisplayTask(DisplayLayerTask::MakeDispUnitSelectLayer(p0 != 0));
            break;
        case Notice::DelayClientExecFrame:
            // A frame from the server is forced into 0 to 2^30: -5 becomes 0. Later sums on
            // execFrame rely on that range.
            execFrame = std::clamp(p0, 0, kMaxFrame);
            appendDisplayTask(DisplayLayerTask::MakeChangeClock());
            break;
        case Notice::StartFrame:
            clockStartFrame = p0;
            appendDisplayTask(DisplayLayerTask::MakeChangeClock());
            break;
        case Notice::FinishFrame:
            clockEndFrame = p0;
            appendDisplayTask(DisplayLayerTask::MakeChangeClock());
            break;
        case Notice::CountDown:
            appendDisplayTask(DisplayLayerTask::MakeCountDown(p0));
            break;
        case Notice::PauseEnabled:
            paused = p0 != 0;
            break;
        case Notice::ContinuanceStart:
            // Spectators have no say in a re-battle, so the waiting state, the countdown, the
            // result and the next battle are all skipped for them.
            if (!spectator) awaitingContinuance = 1;
            break;
        case Notice::ContinuanceTimerCount:
            if (!spectator) appendDisplayTask(DisplayLayerTask::MakeContinuanceCountDown(p0));
            break;
        case Notice::ContinuanceResult:
            // The result ends the wait opened by ContinuanceStart. A result addressed to another
            // user leaves both fields alone, so this client goes on waiting.
            if (!spectator && forViewer) {
                continuanceResult = p0;
                awaitingContinuance = 0;
            }
            break;
        case Notice::NextBattle:
            // The parameter is the ID of the next battle, and startNewMatch frees the object
            // records before anything else is reset.
            if (!spectator && forViewer) startNewMatch(true, p0);
            break;
        // The parameter is in seconds and the step is one divided by the frames they hold: 2
        // seconds give 1 / 60, so sixty steps add up to one whole point.
        case Notice::CostRecoverSec:
            // A recovery time under a second would divide the gauge's step by zero.
            if (forViewer && p0 >= 1) cost.setAddDecimalPerRecover(1.f / (static_cast<float>(p0) * 30.f));
            break;
        case Notice::ErrorDialog:
            // One code is kept, so a second error replaces the first if that has not been read
            // yet.
            if (forTownPlayer) errorCode = p0;
            break;
        case Notice::Log:
            if (forViewer) {
                // The parameter is not the text but the index of a string carried with the notice;
                // an empty string is not logged.
                std::string text;
                getStreamString(static_cast<unsigned>(p0), text);
                if (!text.empty()) appendDisplayTask(DisplayLayerTask::MakeAppendDebugLog(text));
            }
            break;
        case Notice::CostEffect:
            // Any value other than 2, including 0 and negative ones, selects mode 1.
            if (forViewer) costEffectMode = p0 == 2 ? 2 : 1;
            break;
        case Notice::BgmNameStream:
            // A number already in the map may be renamed at any time, while a new one is taken
            // just below the limit, so the notices cannot grow the map past kMaxBgmNames. The
            // parameter is the key here and the name is string 0.
            if (forViewer && (bgmNames.count(p0) != 0 || bgmNames.size() < kMaxBgmNames))
                getStreamString(0, bgmNames[p0]);
            break;
        case Notice::PlaySpecialBgm:
            if (forViewer) {
                // The lookup uses find because operator[] would insert an empty name for an
                // unknown number and use up one of the limited places. The BgmNameStream notice
                // for this number has to come first, or nothing plays.
                auto name = bgmNames.find(p0);
                if (name != bgmNames.end() && !name->second.empty())
                    appendDisplayTask(DisplayLayerTask::MakePlaySpecialBgm(name->second));
            }
            break;
        case Notice::DispResult:
            if (forTownPlayer) appendDisplayTask(DisplayLayerTask::MakeDispResult());
            break;
        case Notice::InkSplash:
            // Depends on the last InkStart: if that one was refused, inkShown is 0 and the splash
            // is dropped too.
            if (!spectator && onlyViewer && inkShown) appendDisplayTask(DisplayLayerTask::MakeDispSkillIkasumi(p0));
            break;
        case Notice::InkStart:
            // A new ink effect has to wait until the last one's start plus the parameter plus 10
            // frames has passed. With a last start at 300 and a parameter of 90, frame 400 is
            // refused and 401 accepted. The cast makes the sum 64 bits wide, so a large parameter
            // cannot overflow it.
            if (static_cast<int64_t>(p0) + inkShownFrame + 10 < execFrame) {
                appendDisplayTask(DisplayLayerTask::MakeDispIkasumiEffectOnName(user, p0));
                inkShown = 1;
                inkShownFrame = execFrame;
            } else {
                inkShown = 0;
            }
            break;
        case Notice::DeckIndexForBadge:
            if (isReplay() && onlyViewer) appendDisplayTask(DisplayLayerTask::MakeDispDeckForReplay(user, p0));
            if (onlyViewer) appendDisplayTask(DisplayLayerTask::MakeDispBadgeOnUnitIcon(user, p0));
            // The badge fields are refreshed for whichever user the notice names, while the two
            // display tasks above are for the viewer's own deck.
            if (DataBase::UserInfo* record = CLDB::GetUserInfo(user)) resetBadge(*record, p0);
            break;
        case Notice::RemoveInk:
            // The parameter is an object ID here, and the object must still be among the live
            // records; an unknown or dead one counts as not on the viewer's team.
            if (isSameTeamForCurrentUser(static_cast<uint32_t>(p0)) && inkShown) {
                appendDisplayTask(DisplayLayerTask::MakeDispIkasumiDelete());
                // With the start back at 0 the next InkStart is measured from frame 0: a parameter
                // of 90 passes from frame 101 on.
                inkShownFrame = 0;
            }
            break;
        case Notice::SpecialCostChange:
            if (onlyViewer) appendDisplayTask(DisplayLayerTask::MakeDispNKHCostChange(user, p0));
            break;
        case Notice::LeaderSkillEffect:
            appendDisplayTask(DisplayLayerTask::MakeDispLeaderSkillEffect(user));
            break;
        case Notice::EvenLevelFlag:
            // Exactly 1 switches the flag on; any other value switches it off.
            evenLevelLeaderSkill = p0 == 1;
            break;
        case Notice::DraculaThunder:
            appendDisplayTask(DisplayLayerTask::MakeDraculaThunderEffect(p0));
            break;
        case Notice::CastleCenterWall:
        case Notice::CastleSideWall:
        case Notice::CastleCannon: {
            // These carry a team in the user field.
            if ((user != 1 && user != 2) || p0 <= 0) break;
            // Three events share this code and differ just in the map they write, which is keyed
            // by team 1 or 2. Values of 0 or less were dropped above, so they do not clear an
            // earlier entry.
            std::map<int, int>& bugu = notice->getEvent() == Notice::CastleCenterWall ? castleCenterWallBugu
                                       : notice->getEvent() == Notice::CastleSideWall ? castleSideWallBugu
                                                                                      : castleCannonBugu;
            bugu[static_cast<int>(user)] = p0;
            break;
        }
        case Notice::FoxUnitID:
            // The ID is stored for any known user, but the icon belongs to the viewer's own deck.
            // It is updated when the deck holds a unit with the fox skill and a battle scene is
            // running.
            if (DataBase::UserInfo* record = CLDB::GetUserInfo(user)) {
                record->foxUnitID = p0;
                if (user == viewer) {
                    DataBase::UnitInfo* fox =
                        record->getUnitInfoInTheDeckBySkillAction(static_cast<DataBase::NeoSkillAction>(kFoxSkillAction));
                    if (fox) {
                        if (BattleSceneOnline* scene = Battle::GetRunningBSOPtr()) scene->updateFoxIcon(fox, p0);
                    }
                }
            }
            break;
        case Notice::StruggleInterface:
            appendDisplayTask(DisplayLayerTask::MakeStruggleUIProc());
            break;
        case Notice::StruggleHideCostBall:
            appendDisplayTask(DisplayLayerTask::MakeStruggleDispOffCostBall());
            if (isReplay()) gBattleClientInfo.replayMarker = BattleClientInfo::kReplayMarkerStruggle;
            break;
        case Notice::KorCannonChrID:
            if (DataBase::UserInfo* record = CLDB::GetUserInfo(user)) record->korCannonChrID = p0;
            break;
        case Notice::AbilityCountForLeaderSkill:
            leaderAbilityCount = p0;
            break;
        case Notice::KorSummonRangeMin:
        case Notice::KorSummonRangeMax:
            if (DataBase::UserInfo* record = CLDB::GetUserInfo(user)) {
                // The reference selects the end of the range that this event carries, so one body
                // serves both.
                int32_t& bound = notice->getEvent() == Notice::KorSummonRangeMin ? record->korSummonRange.min
                                                                                  : record->korSummonRange.max;
                if (bound != p0) bound = p0;
                if (user == viewer) {
                    // The area flashes on each of the two notices. After the first, the range
                    // still pairs the new bound with the old other one.
                    if (BattleSceneOnline* scene = Battle::GetRunningBSOPtr())
                        scene->flashSummonKorArea(record->korSummonRange, true);
                }
            }
            break;
        case Notice::StadiumLeader:
            appendDisplayTask(DisplayLayerTask::MakeChangeLeaderMarkForStadium(user, p0));
            break;
        case Notice::ServerVersion:
            serverBattleVersion = p0;
            break;
        default:
            break;
    }
    return true;
}

// Resets what the executor keeps about one match. The part before the branch is common; a
// re-battle also clears the vote and the CLDB state and marks the next match as pending, whereas
// otherwise those stay as they are.
void Facilitator::startNewMatch(bool rebattle, int battleID) {
    // Deletes the live and the dead records, so any ObjectData pointer taken earlier is invalid
    // from here on.
    releaseMapObjectData();
    resetFrame(false);
    preBattleOver = 1;
    dispTeamKeen = 0;
    usersChanged = 0;
    summonEnabled = 0;
    fighting = 0;
    cannonCount[DataBase::TEAM_INDEX_A] = 0;
    cannonCount[DataBase::TEAM_INDEX_B] = 0;
    if (rebattle) {
        continuanceResult = 0;
        payRubyUserID = 0;
        awaitingContinuance = 0;
        gBattleClientInfo.clearToContinuanceBattle(battleID);
        CLDB::ClearToContinuanceBattle();
        nextMatchPending = 1;
    } else {
        gBattleClientInfo.clearToContinuanceBattle(0);
    }
}

}  // namespace BtlClient
