/*
 * Writes the JSON members of each matching request into an object supplied by the caller. Each
 * toJson puts in "act" first, through act() or host(), then adds its own fields with the small
 * helpers of the unnamed namespace. Host entries open with host() and carry a chat room, while
 * member entries carry a "token" and no "option". None of these requests overrides writeMembers,
 * so ActCmdBase::queue takes their members from toJson as a tree. That tree keeps its members
 * sorted by name, so the order of the assignments does not set the order of the output.
 */
#include "BattleEntry/MatchingActCmd.h"

#include <cstdio>

#include "BattleEntry/AuiActCmd.h"

namespace CslTown {

namespace {

// Sent as "unitID" by both stadium-versus entries, whose types have no leader field to fill.
constexpr int kDefaultLeaderUnitID = 10000;

// writeAct looks the action up through the virtual getCmdID, so a toJson inherited from a base
// still names the action of the object's own type.
void act(Json::Value& out, const ActCmdBase& cmd) { cmd.writeAct(out); }

// What every host entry opens with: the web mode and "option" 1.
void host(Json::Value& out, const ActCmdBase& cmd, int mode) {
    act(out, cmd);
    out[Json::StaticString("mode")] = mode;
    out[Json::StaticString("option")] = 1;
}

// Both coordinates are plain doubles, so a swapped pair would compile and go out unnoticed:
// latitude comes first here and in the callers.
void position(Json::Value& out, double lat, double lon) {
    out[Json::StaticString("dlat")] = ActCmdLocationBase::printDouble(lat);
    out[Json::StaticString("dlon")] = ActCmdLocationBase::printDouble(lon);
}

// Zero leaves the member out altogether instead of sending 0; any other value is written as it is.
void audience(Json::Value& out, int32_t value) {
    if (value != 0) out[Json::StaticString("audience")] = value;
}

// A negative code means none and adds no member, while 0 counts as a code and goes out as "00000".
// The code is sent as text padded to five digits: 42 becomes "00042", and 123456 keeps its six
// digits. The largest int32_t has ten digits, so 16 bytes hold every result with its terminator.
void entryCode(Json::Value& out, int32_t code) {
    if (code < 0) return;
    char text[16];
    std::snprintf(text, sizeof text, "%05d", code);
    // The value copies the characters, so the local buffer may end with the function.
    out[Json::StaticString("entryCode")] = text;
}

// Gives a JSON number. A bool assigned directly, as "inRoom" is below, becomes true or false
// instead, so the two forms are not interchangeable in the output.
int flag(bool on) { return on ? 1 : 0; }

// What the hosts share after their own first fields.
void room(Json::Value& out, const Json::Value& chatRoomID, int32_t roomMode, bool restriction, double lat, double lon) {
    // Taking the ID as a Json::Value lets one helper serve both widths: an int32_t arrives as a
    // signed number, a Json::UInt64 as an unsigned one.
    out[Json::StaticString("chatRoomID")] = chatRoomID;
    out[Json::StaticString("roomMode")] = roomMode;
    out[Json::StaticString("restriction")] = flag(restriction);
    position(out, lat, lon);
}

// The versus and stadium-versus hosts and members differ only in the leader.
void versusHost(Json::Value& out, const ActCmdBase& cmd, int mode, int32_t unitID, int32_t chatRoomID,
                int32_t roomMode, bool restriction, double lat, double lon, bool realEvent) {
    host(out, cmd, mode);
    out[Json::StaticString("unitID")] = unitID;
    room(out, chatRoomID, roomMode, restriction, lat, lon);
    out[Json::StaticString("realEvent")] = flag(realEvent);
}

void versusMember(Json::Value& out, const ActCmdBase& cmd, int mode, uint64_t token, int32_t unitID, int32_t team,
                  int32_t code, int32_t watching, bool realEvent) {
    act(out, cmd);
    out[Json::StaticString("mode")] = mode;
    // The cast picks the unsigned 64-bit constructor by name; on a platform where uint64_t is a
    // different type from Json::UInt64, the bare value could be ambiguous.
    out[Json::StaticString("token")] = Json::UInt64(token);
    out[Json::StaticString("unitID")] = unitID;
    out[Json::StaticString("team")] = team;
    audience(out, watching);
    entryCode(out, code);
    out[Json::StaticString("realEvent")] = flag(realEvent);
}

}  // namespace

void ActCmdWaitMatching::toJson(Json::Value& out) const { act(out, *this); }

void ActCmdLeaveMatching::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("chatRoomID")] = Json::UInt64(mChatRoomID);
}

void ActCmdExpelChild::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("targetUserID")] = mTargetUserID;
}

void ActCmdSetEvenLvVersus::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("flag")] = flag(mFlag);
}

// Also serves ActCmdEntryTeamStVersus, which inherits it and differs just in the action that act()
// writes.
void ActCmdEntryTeamVersus::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("token")] = Json::UInt64(mToken);
    out[Json::StaticString("team")] = mTeam;
}

void ActCmdDebugBattleRoomClear::toJson(Json::Value& out) const { act(out, *this); }

void ActCmdEntryLeague1vs1::toJson(Json::Value& out) const {
    act(out, *this);
    // A fixed mode, since this type stands outside the WithMode families and has no getMode.
    out[Json::StaticString("mode")] = 11;
    out[Json::StaticString("unitID")] = mLeaderUnitID;
    out[Json::StaticString("token")] = Json::UInt64(mToken);
    audience(out, mAudience);
}

void ActCmdEntryLeagueParentBase::toJson(Json::Value& out) const {
    // getMode is answered by the WithMode layer: for ActCmdEntryLeague2vs2Parent this sends mode
    // 13, for the 3vs3 type 14.
    host(out, *this, getMode());
    out[Json::StaticString("unitID")] = mLeaderUnitID;
    room(out, Json::UInt64(mChatRoomID), mRoomMode, mRestriction, mLat, mLon);
}

void ActCmdEntryLeagueChildBase::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("mode")] = getMode();
    out[Json::StaticString("token")] = Json::UInt64(mToken);
    out[Json::StaticString("unitID")] = mLeaderUnitID;
    audience(out, mAudience);
}

void ActCmdStartLeague::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("inRoom")] = mInRoom;
}

void ActCmdEntrySiegeParent::toJson(Json::Value& out) const {
    host(out, *this, 32);
    out[Json::StaticString("targetUserID")] = mTargetUserID;
    out[Json::StaticString("unitID")] = mLeaderUnitID;
    // mChatRoomID converts to a signed JSON number here, so a low word with its top bit set goes
    // out negative.
    room(out, mChatRoomID, mRoomMode, mRestriction, mLat, mLon);
}

void ActCmdEntrySiegeChild::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("mode")] = 32;
    out[Json::StaticString("token")] = Json::UInt64(mToken);
    out[Json::StaticString("unitID")] = mLeaderUnitID;
}

void ActCmdStartSiege::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("memberCount")] = mMemberCount;
    out[Json::StaticString("inRoom")] = mInRoom;
}

void ActCmdEntryVersusParentBase::toJson(Json::Value& out) const {
    versusHost(out, *this, getMode(), mLeaderUnitID, mChatRoomID, mRoomMode, mRestriction, mLat, mLon, mRealEvent);
}

void ActCmdEntryVersusChildBase::toJson(Json::Value& out) const {
    versusMember(out, *this, getMode(), mToken, mLeaderUnitID, mTeam, mEntryCode, mAudience, mRealEvent);
}

void ActCmdStartVersus::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("inRoom")] = mInRoom;
}

void ActCmdEntryStVersusParentBase::toJson(Json::Value& out) const {
    versusHost(out, *this, getMode(), kDefaultLeaderUnitID, mChatRoomID, mRoomMode, mRestriction, mLat, mLon,
               mRealEvent);
}

void ActCmdEntryStVersusChildBase::toJson(Json::Value& out) const {
    versusMember(out, *this, getMode(), mToken, kDefaultLeaderUnitID, mTeam, mEntryCode, mAudience, mRealEvent);
}

void ActCmdStartStVersus::toJson(Json::Value& out) const { act(out, *this); }

void ActCmdEntrySubdueParent::toJson(Json::Value& out) const {
    host(out, *this, webMode());
    out[Json::StaticString("stageID")] = mStageID;
    out[Json::StaticString("unitID")] = mLeaderUnitID;
    // Written out field by field because room() would add "restriction", which this request has no
    // field for.
    out[Json::StaticString("chatRoomID")] = mChatRoomID;
    out[Json::StaticString("roomMode")] = mRoomMode;
    position(out, mLat, mLon);
}

void ActCmdEntrySubdueChild::toJson(Json::Value& out) const {
    act(out, *this);
    // webMode gives 62, or 64 when the type is wrapped in SpecialRaid; act() above picks up that
    // wrapper's action in the same way, so the two change together.
    out[Json::StaticString("mode")] = webMode();
    out[Json::StaticString("token")] = Json::UInt64(mToken);
    out[Json::StaticString("unitID")] = mLeaderUnitID;
}

void ActCmdStartSubdue::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("memberCount")] = mMemberCount;
    out[Json::StaticString("inRoom")] = mInRoom;
}

void ActCmdStartSubdueSpecial::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("memberCount")] = mMemberCount;
}

void ActCmdEntryTrophyBattle1vs1::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("mode")] = 71;
    out[Json::StaticString("trophyID")] = mTrophyID;
    out[Json::StaticString("unitID")] = mLeaderUnitID;
    out[Json::StaticString("entryType")] = mEntryType;
}

void ActCmdEntryTrophyBattleParentBase::toJson(Json::Value& out) const {
    host(out, *this, getMode());
    out[Json::StaticString("trophyID")] = mTrophyID;
    out[Json::StaticString("unitID")] = mLeaderUnitID;
    room(out, Json::UInt64(mChatRoomID), mRoomMode, mRestriction, mLat, mLon);
    out[Json::StaticString("entryType")] = mEntryType;
}

void ActCmdEntryTrophyBattleChildBase::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("mode")] = getMode();
    out[Json::StaticString("token")] = Json::UInt64(mToken);
    out[Json::StaticString("trophyID")] = mTrophyID;
    out[Json::StaticString("unitID")] = mLeaderUnitID;
    out[Json::StaticString("entryType")] = mEntryType;
}

void ActCmdStartTrophyBattle::toJson(Json::Value& out) const { act(out, *this); }

void ActCmdEntryGroupChatTournamentParentBase::toJson(Json::Value& out) const {
    host(out, *this, getMode());
    out[Json::StaticString("unitID")] = mLeaderUnitID;
    room(out, Json::UInt64(mChatRoomID), mRoomMode, mRestriction, mLat, mLon);
}

void ActCmdEntryGroupChatTournamentChildBase::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("mode")] = getMode();
    out[Json::StaticString("token")] = Json::UInt64(mToken);
    out[Json::StaticString("unitID")] = mLeaderUnitID;
}

// Unlike the league 1vs1 entry, this sends neither a unit nor a token, so the fixed mode is its
// one field beside "act".
void ActCmdEntryStadium1vs1::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("mode")] = 111;
}

void ActCmdEntryStadiumParentBase::toJson(Json::Value& out) const {
    host(out, *this, getMode());
    room(out, Json::UInt64(mChatRoomID), mRoomMode, mRestriction, mLat, mLon);
}

void ActCmdEntryStadiumChildBase::toJson(Json::Value& out) const {
    act(out, *this);
    out[Json::StaticString("mode")] = getMode();
    out[Json::StaticString("token")] = Json::UInt64(mToken);
}

void ActCmdStartStadium::toJson(Json::Value& out) const { act(out, *this); }

}  // namespace CslTown
