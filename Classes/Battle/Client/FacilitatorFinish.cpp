// What surrounds the fighting: shouts, the users' re-battle answers, the
// group-chat tournament's bracket and notices, the finish and each user's
// end response.

#include <string>

#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerCmdTeam.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Simulation/BattleRunningScene.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UnitQuery.h"
#include "Util/JsonValue.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/base/Log.h"

namespace BtlClient {

namespace {

// The numbers overlap: kShoutFit equals kFirstUnitShout and kShoutCannon lies above it.
// execCmdShout must therefore test the two exact values before the range, or both would be looked
// up as units.
constexpr int kShoutFit = 10000;
constexpr int kShoutCannon = 50000;
constexpr int kFirstUnitShout = 10000;
// The field type whose time-out plays the crowd.
constexpr int kStadiumFieldType = 11;

// A missing text becomes an empty string, since building a std::string from a null pointer is
// undefined.
std::string text(const char* id) {
    const char* found = Util::TextManager::getInstance()->getText(id);
    return found ? found : "";
}

// Every "%s" of the template becomes the name as it stands: a name from the
// server is never read as a format.
std::string fillName(std::string pattern, const std::string& name) {
    std::string out;
    for (size_t at = 0;;) {
        const size_t found = pattern.find("%s", at);
        if (found == std::string::npos) {
            out.append(pattern, at, std::string::npos);
            return out;
        }
        out.append(pattern, at, found - at);
        out += name;
        // The search goes on in the template, past the two characters of "%s", and does not look
        // at the inserted name. With "%s is here" and the name "A%s" the result is "A%s is here",
        // and a name holding the token cannot make the loop run on.
        at = found + 2;
    }
}

// Without player data the option counts as on.
bool isShoutOptionOn() {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    return player == nullptr || player->mOptionInfo.showShout != 0;
}

}  // namespace

// User 0 marks a notice from the battle itself, a nonzero user a player's shout. The option and
// the audience check hold back players' shouts alone, so notices still reach everyone. A shout
// that is held back returns true, because the command was understood.
bool Facilitator::execCmdShout(const CmdBase* cmd) {
    const BattleServerCmd::CmdShout* shout = cmd->classCmdShout();
    if (!shout) return false;
    const unsigned user = shout->getUserID();
    const int index = shout->getShoutIndex();
    if (user != 0) {
        if (!isShoutOptionOn() || gBattleClientInfo.isAudience()) return true;
        const DataBase::UserInfo* record = CLDB::GetUserInfo(user);
        if (!record) return true;
        std::string message;
        if (index == kShoutFit) {
            message = text("BTL_CHARA_SHOUT_FIT");
        } else if (index == kShoutCannon) {
            message = text("BTL_CHARA_SHOUT_CAN");
        } else if (index >= kFirstUnitShout) {
            // From 10000 up, apart from the two values tested above, the index is itself the
            // unit's ID. A unit without a name leaves the placeholder empty.
            const char* name = CslTown::GetUnitName(index, true);
            message = fillName(text("BTL_CHARA_SHOUT_ETC"), name ? name : "");
        } else {
            // Lower indexes pick one of the user's own texts. If that leaves the message empty, no
            // task is added below.
            record->getShoutText(message, index);
        }
        if (!message.empty()) appendDisplayTask(DisplayLayerTask::MakeDecoratedShout(user, message));
        return true;
    }
    if (index == BattleServerCmd::CmdShout::kHelpCannon) {
        // The name travels in a stream beside the command. When it is empty, the template without
        // a placeholder is used, so no gap shows where the name would be.
        const std::string name = takeStream(shout->getParamStreamIndex());
        const std::string message =
            name.empty() ? text("BTL_HELPCANNON_TELOP") : fillName(text("BTL_HELPCANNON_TELOP_WITH_NAME"), name);
        appendDisplayTask(DisplayLayerTask::MakeShout(0, message));
    } else if (index == BattleServerCmd::CmdShout::kFreeText) {
        appendDisplayTask(DisplayLayerTask::MakeShout(0, takeStream(shout->getParamStreamIndex())));
    }
    return true;
}

// Updates each listed user's answer and who pays, then adds one display task for the whole list.
// Audience clients leave before payRubyUserID is written. Null entries and users not known here
// are skipped without stopping the rest.
bool Facilitator::execCmdContinuanceStatus(const CmdBase* cmd) {
    const BattleServerCmd::CmdContinuanceStatus* status = cmd->classCmdContinuanceStatus();
    if (!status) return false;
    if (gBattleClientInfo.isAudience()) return true;
    payRubyUserID = status->getPayUserID();
    std::string line = "execCmdContinuanceStatus : PayRubyUserID=" + std::to_string(payRubyUserID) +
                       " Count=" + std::to_string(status->getCount());
    for (int i = 0; i < status->getCount(); ++i) {
        const BattleServerCmd::CmdContinuanceStatus::Entry* entry = status->getEntry(i);
        if (!entry) continue;
        DataBase::UserInfo* user = CLDB::GetUserInfo(entry->id);
        if (!user) continue;
        line += " (UserID=" + std::to_string(entry->id) + " Status=" + std::to_string(entry->st) + ")";
        // Any status other than OK or NG clears the stored answer, and only after such a clear can
        // a different one be taken. If OK is stored and NG arrives, the log gets " NG" for what
        // came and " ...OK" for what still holds.
        if (entry->st == DataBase::CONTINUANCE_REPLY_OK || entry->st == DataBase::CONTINUANCE_REPLY_NG) {
            // The first answer stands.
            if (user->continuanceReply == DataBase::CONTINUANCE_REPLY_NONE)
                user->continuanceReply = static_cast<int32_t>(entry->st);
            line += entry->st == DataBase::CONTINUANCE_REPLY_OK ? " OK" : " NG";
        } else {
            user->continuanceReply = DataBase::CONTINUANCE_REPLY_NONE;
            line += " Clr";
        }
        // Payer 0 sets the flag for every user handled here. With payer 7 and entries 7 and 9,
        // user 7 gets true and user 9 false.
        user->continuancePayRuby = payRubyUserID == 0 || payRubyUserID == entry->id;
        if (payRubyUserID == entry->id) line += "[PayRuby]";
        if (user->continuanceReply == DataBase::CONTINUANCE_REPLY_OK ||
            user->continuanceReply == DataBase::CONTINUANCE_REPLY_OK_FINAL)
            line += " ...OK";
        else if (user->continuanceReply == DataBase::CONTINUANCE_REPLY_NG)
            line += " ...NG";
    }
    engine::log("%s", line.c_str());
    // Added after the loop, so all the answers are settled by the time the display is told to
    // update.
    appendDisplayTask(DisplayLayerTask::MakeContinuanceUpdateStatus());
    return true;
}

bool Facilitator::execCmdTournamentTable(const CmdBase* cmd) {
    const BattleServerCmd::CmdTournamentTable* table = cmd->classCmdTournamentTable();
    if (!table) return false;
    // A stream index of 0 or below means no bracket came with the command. That, like an empty
    // stream, shows nothing but still counts as handled.
    if (table->getStreamIndex() > 0) {
        const std::string json = takeStream(static_cast<unsigned>(table->getStreamIndex()));
        if (!json.empty()) appendDisplayTask(DisplayLayerTask::MakeTournamentTable(table->getMaxEntry(), json));
    }
    return true;
}

// p0 and p1 change meaning with the event: a count, a switch, user IDs or a stream index. An event
// not listed is ignored and still returns true.
bool Facilitator::execCmdTournamentNotice(const CmdBase* cmd) {
    using Notice = BattleServerCmd::CmdTournamentNotice;
    const Notice* notice = cmd->classCmdTournamentNotice();
    if (!notice) return false;
    const int p0 = notice->getParam0();
    const int p1 = notice->getParam1();
    switch (notice->getEvent()) {
        case Notice::WaitCountDown:
            // A negative count is dropped and adds no task.
            if (p0 >= 0) appendDisplayTask(DisplayLayerTask::MakeTournamentCountDown(p0));
            break;
        case Notice::CloseEntryButtons:
            appendDisplayTask(DisplayLayerTask::MakeTournamentSetEntryButtonsEnabled(p0 != 0));
            break;
        case Notice::NextMatch:
            tournamentMatch[0] = p0;
            tournamentMatch[1] = p1;
            tournamentMatch[2] = notice->getParam2();
            // The counter is raised after this test, so with a counter of 0 the first notice just
            // stores its match and the second is the first to start a new one. The three match
            // values are stored before startNewMatch runs.
            if (tournamentResetCount >= 1) startNewMatch(false, 0);
            ++tournamentResetCount;
            break;
        case Notice::NextMatchPosIdx:
            appendDisplayTask(DisplayLayerTask::MakeTournamentNextMatch(p0, p1));
            break;
        case Notice::ClearUserInfo: {
            // Read before the users are cleared and the dummy ID changes, since the comparison
            // below needs the real player of this client.
            const unsigned townPlayer = CLDB::GetSourceCurrentUserID();
            CLDB::ClearAllUser();
            // p0 and p1 are the two fighters. With 5 and 8, player 5 takes part, while player 3
            // watches and gets 5 as the dummy current user.
            const bool watching = static_cast<unsigned>(p0) != townPlayer && static_cast<unsigned>(p1) != townPlayer;
            gBattleClientInfo.setAudience(watching);
            // The dummy of an earlier match is dropped in both cases, so someone who watched
            // before and now fights is the current user again.
            CLDB::ClearDummyCurrentUserIDForCheckReplay();
            if (watching) CLDB::SetDummyCurrentUserIDForCheckReplay(static_cast<unsigned>(p0));
            break;
        }
        case Notice::ResultMatch:
            appendDisplayTask(DisplayLayerTask::MakeTournamentResultMatch(p0, p1));
            break;
        case Notice::EvenLv:
            appendDisplayTask(DisplayLayerTask::MakeTournamentEvenLv(p0 != 0));
            break;
        case Notice::DispCeremony: {
            // p1 is a stream index here, and 0 means the ceremony has no text.
            const std::string ceremony = p1 != 0 ? takeStream(static_cast<unsigned>(p1)) : std::string();
            appendDisplayTask(DisplayLayerTask::MakeTournamentDispCeremony(static_cast<unsigned>(p0), ceremony));
            break;
        }
        default:
            break;
    }
    return true;
}

// Marks the battle as over, queues the logo and copies the result into gBattleClientInfo. The
// command reports by team, so the figures are split into this user's and the enemy's through mine
// and other.
bool Facilitator::execCmdFinishBattle(const CmdBase* cmd) {
    const BattleServerCmd::CmdFinishBattle* finish = cmd->classCmdFinishBattle();
    if (!finish) return false;
    battleFinished = 1;
    appendDisplayTask(DisplayLayerTask::MakeFinishBattleLogo(finish->winTeamIdx, finish->remainSec > 0));

    const int mine = CLDB::GetTeamIndexForCuurentUser();
    const int other = DataBase::GetEnemyTeamIndex(mine);
    BattleClientInfo& info = gBattleClientInfo;
    // 0 stands for no winning team, 1 for a win and 2 for a loss. With winTeamIdx 2 a team 2 user
    // gets 1 and a team 1 user gets 2.
    info.winLose = finish->winTeamIdx == 0 ? 0 : (finish->winTeamIdx == mine ? 1 : 2);
    info.remainSec = finish->remainSec;
    info.maxFortCount = finish->maxFortCount;
    info.fortCount = finish->getFort(mine);
    info.summonLSize = finish->getSmnLSize(mine);
    info.kindSummon = finish->getKindSmn(mine);
    info.setKeenActionCounter(finish->getKeenActionCounter(mine));
    info.enemyFortCount = finish->getFort(other);
    const Battle::KeenActionCounter* theirs = finish->getKeenActionCounter(other);
    // The enemy's counter may be null, and its wall damage then counts as 0.
    info.enemyDmgWall = theirs ? theirs->dmgWall : 0;

    if (finish->remainSec == 0 &&
        fieldInfo.getFieldType(DataBase::MasterData::existingMasterData()) == kStadiumFieldType) {
        // No winner sounds like a loss: the loud applause needs this user's team to have won. The
        // cheer effect needs a running online scene and is skipped without one.
        Sound::SoundManager::safePlay2dSE(finish->winTeamIdx == mine ? "SE_APPLAUSE_HIGH" : "SE_APPLAUSE_LOW");
        if (BattleSceneOnline* scene = Battle::GetRunningBSOPtr()) scene->dispStadiumAllCheerEffectForLSizeSummon();
    }
    return true;
}

bool Facilitator::execCmdEndResponse(const CmdBase* cmd) {
    const BattleServerCmd::CmdEndResponse* response = cmd->classCmdEndResponse();
    if (!response) return false;
    std::string body;
    // The body stays raw text until it is parsed. One that does not parse, or is not an object,
    // stores nothing yet returns true.
    getStreamString(static_cast<unsigned>(response->getStreamIndex()), body);
    Json::Value json;
    if (!Util::JsonValue::parse(body, json) || !json.isObject()) return true;
    const unsigned user = Util::JsonValue::getUInt(json, "userID");
    // The whole unparsed body is kept for this user's own response; for other users just the
    // leader's name is used.
    if (user == CLDB::GetCurrentUserID()) myEndResponse = body;
    DataBase::UserInfo* record = CLDB::GetUserInfo(user);
    // An absent name, or one that is not a string, leaves the stored one as it was.
    if (record && Util::JsonValue::isString(json, "leaderCustomNm"))
        record->leaderCustomName = Util::JsonValue::getString(json, "leaderCustomNm");
    return true;
}

}  // namespace BtlClient
