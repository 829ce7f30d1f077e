/*
 * Declares one small value type per form of matching request, each telling the queue its action
 * through getCmdID and its fields through toJson. The sized entries come in families: a base holds
 * the fields and the single toJson and leaves getMode pure, and WithMode closes it with a number,
 * so the sized types add no code. Host and member types of one family share the action ID and the
 * mode, so the fields written tell them apart. A field left unfilled is sent as its default, or
 * left out where toJson omits that value.
 */
#pragma once
// The matching requests: opening a waiting room as its host, joining a
// host's room, polling it until the battle server is assigned, starting,
// leaving, expelling a member, changing team and switching the even-level
// rule. Values with public fields; only the matchmaking poller fills and
// queues them.
//
// Widths follow the server: the chat room ID is an unsigned 64-bit number in
// the league, trophy, tournament and stadium hosts and in the leave, but the
// low 32 bits read as a signed number in the versus, stadium-versus, siege
// and raid hosts.

#include <cstdint>

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

// A family member that differs from its base only in its web mode.
template <class Base, int Mode>
class WithMode : public Base {
public:
    // The override keyword makes the compiler reject a Base without a virtual getMode. The family
    // bases leave it pure, so they cannot be created until a mode is supplied;
    // WithMode<ActCmdEntryLeagueParentBase, 13> is the league host whose toJson writes 13.
    int getMode() const override { return Mode; }
};

// The low word of a chat room ID as the 32-bit requests carry it.
inline int32_t chatRoomIDLow32(uint64_t id) { return static_cast<int32_t>(static_cast<uint32_t>(id)); }

// "matching/waitMatching": one poll.
class ActCmdWaitMatching : public ActCmdBase {
public:
    // getCmdString turns this number into the "act" text through ActCmdMgr, so it has to match the
    // action table.
    static constexpr int kCmdID = 91;
    // The base constructor stamps the creation time, which queue() then reads, so a poll queued
    // from a reused object would carry the time of the first.
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

// "matching/leave".
class ActCmdLeaveMatching : public ActCmdBase {
public:
    static constexpr int kCmdID = 92;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    uint64_t mChatRoomID = 0;
};

// "matching/expel": the host rejects a member.
class ActCmdExpelChild : public ActCmdBase {
public:
    static constexpr int kCmdID = 93;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    // Signed here, whereas the siege host's field of the same name is unsigned; a value above
    // 2147483647 does not fit.
    int32_t mTargetUserID = 0;
};

// "matching/setEvenLvVersus".
class ActCmdSetEvenLvVersus : public ActCmdBase {
public:
    static constexpr int kCmdID = 87;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    bool mFlag = false;
};

// "matching/entryTeamVersus": a versus member changes team (0 A, 1 B).
class ActCmdEntryTeamVersus : public ActCmdBase {
public:
    static constexpr int kCmdID = 86;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    uint64_t mToken = 0;
    int32_t mTeam = 0;
};

// "matching/entryTeamStVersus".
class ActCmdEntryTeamStVersus : public ActCmdEntryTeamVersus {
public:
    static constexpr int kCmdID = 233;
    // Redeclaring kCmdID alone would change nothing for the queue: the base's getCmdID returns the
    // base's constant, so this override is what sends 233 in place of 86.
    int getCmdID() const override { return kCmdID; }
};

// "debug/battleRoomClear": asks a development server to clear its rooms.
class ActCmdDebugBattleRoomClear : public ActCmdBase {
public:
    static constexpr int kCmdID = 97;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

// --- league

class ActCmdEntryLeague1vs1 : public ActCmdBase {
public:
    // 82 is shared by the 1vs1, host and member forms of the league entry, so code that needs to
    // know the form cannot rely on the ID alone.
    static constexpr int kCmdID = 82;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    int32_t mLeaderUnitID = 0;
    // 0 drops the member from the JSON, so it cannot be told apart there from a field that was not
    // set.
    int32_t mAudience = 0;
    uint64_t mToken = 0;
};

class ActCmdEntryLeagueParentBase : public ActCmdBase {
public:
    static constexpr int kCmdID = 82;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    virtual int getMode() const = 0;
    int32_t mLeaderUnitID = 0;
    // Kept at full width: 4294967297 goes out as that number, where chatRoomIDLow32 would leave 1.
    uint64_t mChatRoomID = 0;
    int32_t mRoomMode = 0;
    bool mRestriction = false;
    double mLat = 0.0;
    double mLon = 0.0;
};
// Host and member types of the same size carry the same mode, 13 for 2vs2 and 14 for 3vs3.
class ActCmdEntryLeague2vs2Parent : public WithMode<ActCmdEntryLeagueParentBase, 13> {};
class ActCmdEntryLeague3vs3Parent : public WithMode<ActCmdEntryLeagueParentBase, 14> {};

class ActCmdEntryLeagueChildBase : public ActCmdBase {
public:
    static constexpr int kCmdID = 82;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    virtual int getMode() const = 0;
    uint64_t mToken = 0;
    int32_t mLeaderUnitID = 0;
    int32_t mAudience = 0;
};
class ActCmdEntryLeague2vs2Child : public WithMode<ActCmdEntryLeagueChildBase, 13> {};
class ActCmdEntryLeague3vs3Child : public WithMode<ActCmdEntryLeagueChildBase, 14> {};

// "matching/startLeague"; also the league re-matching's entry.
class ActCmdStartLeague : public ActCmdBase {
public:
    static constexpr int kCmdID = 83;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    bool mInRoom = false;
};

// --- siege

class ActCmdEntrySiegeParent : public ActCmdBase {
public:
    static constexpr int kCmdID = 80;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    // Unsigned, so an ID above 2147483647 stays positive in the JSON.
    uint32_t mTargetUserID = 0;
    int32_t mLeaderUnitID = 0;
    // Has room for what chatRoomIDLow32 returns: 4294967297 becomes 1, and 3000000000 becomes
    // -1294967296. The cut loses the high half, so the full ID cannot be rebuilt from this field.
    int32_t mChatRoomID = 0;
    int32_t mRoomMode = 0;
    bool mRestriction = false;
    double mLat = 0.0;
    double mLon = 0.0;
};

// Mode 32 is written as a constant in toJson for host and member alike, so siege entries need no
// WithMode layer.
class ActCmdEntrySiegeChild : public ActCmdBase {
public:
    static constexpr int kCmdID = 80;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    uint64_t mToken = 0;
    int32_t mLeaderUnitID = 0;
};

class ActCmdStartSiege : public ActCmdBase {
public:
    static constexpr int kCmdID = 81;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    int32_t mMemberCount = 0;
    bool mInRoom = false;
};

// --- versus

class ActCmdEntryVersusParentBase : public ActCmdBase {
public:
    static constexpr int kCmdID = 84;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    // Answers 51 to 53 in the types below, the last digit matching the team size.
    virtual int getMode() const = 0;
    int32_t mLeaderUnitID = 0;
    int32_t mChatRoomID = 0;
    int32_t mRoomMode = 0;
    bool mRestriction = false;
    bool mRealEvent = false;
    double mLat = 0.0;
    double mLon = 0.0;
};
class ActCmdEntryVersus1vs1Parent : public WithMode<ActCmdEntryVersusParentBase, 51> {};
class ActCmdEntryVersus2vs2Parent : public WithMode<ActCmdEntryVersusParentBase, 52> {};
class ActCmdEntryVersus3vs3Parent : public WithMode<ActCmdEntryVersusParentBase, 53> {};

// Adds three things the league member form lacks: a team, an entry code and the real-event flag.
// The team is written even when it is 0.
class ActCmdEntryVersusChildBase : public ActCmdBase {
public:
    static constexpr int kCmdID = 84;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    virtual int getMode() const = 0;
    uint64_t mToken = 0;
    int32_t mLeaderUnitID = 0;
    int32_t mTeam = 0;
    // -1: no code.
    int32_t mEntryCode = -1;
    int32_t mAudience = 0;
    bool mRealEvent = false;
};
class ActCmdEntryVersus1vs1Child : public WithMode<ActCmdEntryVersusChildBase, 51> {};
class ActCmdEntryVersus2vs2Child : public WithMode<ActCmdEntryVersusChildBase, 52> {};
class ActCmdEntryVersus3vs3Child : public WithMode<ActCmdEntryVersusChildBase, 53> {};

class ActCmdStartVersus : public ActCmdBase {
public:
    static constexpr int kCmdID = 85;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    bool mInRoom = false;
};

// --- stadium versus: the leader is always the default one

class ActCmdEntryStVersusParentBase : public ActCmdBase {
public:
    static constexpr int kCmdID = 225;
    // There is no leader field to fill: toJson passes a default leader to the helper it shares
    // with the versus hosts.
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    virtual int getMode() const = 0;
    int32_t mChatRoomID = 0;
    int32_t mRoomMode = 0;
    bool mRestriction = false;
    bool mRealEvent = false;
    double mLat = 0.0;
    double mLon = 0.0;
};
class ActCmdEntryStVersus1vs1Parent : public WithMode<ActCmdEntryStVersusParentBase, 121> {};
class ActCmdEntryStVersus2vs2Parent : public WithMode<ActCmdEntryStVersusParentBase, 122> {};
class ActCmdEntryStVersus3vs3Parent : public WithMode<ActCmdEntryStVersusParentBase, 123> {};

class ActCmdEntryStVersusChildBase : public ActCmdBase {
public:
    static constexpr int kCmdID = 225;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    virtual int getMode() const = 0;
    uint64_t mToken = 0;
    int32_t mTeam = 0;
    // -1 sends no "entryCode"; 0 is a code of its own and is sent as "00000", so a cleared field
    // must go back to -1.
    int32_t mEntryCode = -1;
    int32_t mAudience = 0;
    bool mRealEvent = false;
};
class ActCmdEntryStVersus1vs1Child : public WithMode<ActCmdEntryStVersusChildBase, 121> {};
class ActCmdEntryStVersus2vs2Child : public WithMode<ActCmdEntryStVersusChildBase, 122> {};
class ActCmdEntryStVersus3vs3Child : public WithMode<ActCmdEntryStVersusChildBase, 123> {};

// Carries "act" alone: unlike ActCmdStartVersus, it has no inRoom field.
class ActCmdStartStVersus : public ActCmdBase {
public:
    static constexpr int kCmdID = 226;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

// --- raids

class ActCmdEntrySubdueParent : public ActCmdBase {
public:
    static constexpr int kCmdID = 78;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    int32_t mStageID = 0;
    int32_t mLeaderUnitID = 0;
    int32_t mChatRoomID = 0;
    int32_t mRoomMode = 0;
    double mLat = 0.0;
    double mLon = 0.0;

protected:
    // Has a default instead of being pure, so the plain raid types can be created directly, while
    // SpecialRaid overrides it. Both raid entries need this virtual function under the same name
    // for that template to compile.
    virtual int webMode() const { return 62; }
};

class ActCmdEntrySubdueChild : public ActCmdBase {
public:
    static constexpr int kCmdID = 78;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    uint64_t mToken = 0;
    int32_t mLeaderUnitID = 0;

protected:
    virtual int webMode() const { return 62; }
};

// The special raid's form of a raid entry: its own action and web mode.
template <class Base>
class SpecialRaid : public Base {
public:
    // Hides the base's 78 for code that names the constant, while the override below changes what
    // an object reports; both are needed to keep the two in agreement.
    static constexpr int kCmdID = 210;
    int getCmdID() const override { return kCmdID; }

protected:
    // Works for host and member because the toJson of both bases asks webMode for the "mode"
    // value, so the special raid needs no toJson of its own.
    int webMode() const override { return 64; }
};
class ActCmdEntrySpecialSubdueParent : public SpecialRaid<ActCmdEntrySubdueParent> {};
class ActCmdEntrySpecialSubdueChild : public SpecialRaid<ActCmdEntrySubdueChild> {};

class ActCmdStartSubdue : public ActCmdBase {
public:
    static constexpr int kCmdID = 79;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    int32_t mMemberCount = 0;
    bool mInRoom = false;
};

// A separate type and not a SpecialRaid wrapping of ActCmdStartSubdue: it sends no "inRoom", and
// the plain start has no webMode for that template to override.
class ActCmdStartSubdueSpecial : public ActCmdBase {
public:
    static constexpr int kCmdID = 211;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    int32_t mMemberCount = 0;
};

// --- trophy battles

class ActCmdEntryTrophyBattle1vs1 : public ActCmdBase {
public:
    static constexpr int kCmdID = 88;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    int32_t mTrophyID = 0;
    int32_t mLeaderUnitID = 0;
    int32_t mEntryType = 0;
};

// Trophy hosts send the league host's fields plus a trophy ID and an entry type. The member form
// repeats those two beside its token, so both sides have to fill them.
class ActCmdEntryTrophyBattleParentBase : public ActCmdBase {
public:
    static constexpr int kCmdID = 88;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    virtual int getMode() const = 0;
    int32_t mTrophyID = 0;
    int32_t mLeaderUnitID = 0;
    uint64_t mChatRoomID = 0;
    int32_t mRoomMode = 0;
    bool mRestriction = false;
    double mLat = 0.0;
    double mLon = 0.0;
    int32_t mEntryType = 0;
};
// These continue the 71 that the 1vs1 entry's toJson writes as a constant.
class ActCmdEntryTrophyBattle2vs2Parent : public WithMode<ActCmdEntryTrophyBattleParentBase, 72> {};
class ActCmdEntryTrophyBattle3vs3Parent : public WithMode<ActCmdEntryTrophyBattleParentBase, 73> {};

class ActCmdEntryTrophyBattleChildBase : public ActCmdBase {
public:
    static constexpr int kCmdID = 88;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    virtual int getMode() const = 0;
    uint64_t mToken = 0;
    int32_t mTrophyID = 0;
    int32_t mLeaderUnitID = 0;
    int32_t mEntryType = 0;
};
class ActCmdEntryTrophyBattle2vs2Child : public WithMode<ActCmdEntryTrophyBattleChildBase, 72> {};
class ActCmdEntryTrophyBattle3vs3Child : public WithMode<ActCmdEntryTrophyBattleChildBase, 73> {};

class ActCmdStartTrophyBattle : public ActCmdBase {
public:
    static constexpr int kCmdID = 89;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

// --- group-chat tournaments

class ActCmdEntryGroupChatTournamentParentBase : public ActCmdBase {
public:
    static constexpr int kCmdID = 90;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    virtual int getMode() const = 0;
    int32_t mLeaderUnitID = 0;
    uint64_t mChatRoomID = 0;
    int32_t mRoomMode = 0;
    bool mRestriction = false;
    double mLat = 0.0;
    double mLon = 0.0;
};
// The mode is all that separates the 4 and 8 forms, 81 against 82; their fields and action are the
// same.
class ActCmdEntryGroupChatTournament_4_Parent : public WithMode<ActCmdEntryGroupChatTournamentParentBase, 81> {};
class ActCmdEntryGroupChatTournament_8_Parent : public WithMode<ActCmdEntryGroupChatTournamentParentBase, 82> {};

// Has no audience field, unlike the league member form that it otherwise matches.
class ActCmdEntryGroupChatTournamentChildBase : public ActCmdBase {
public:
    static constexpr int kCmdID = 90;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    virtual int getMode() const = 0;
    uint64_t mToken = 0;
    int32_t mLeaderUnitID = 0;
};
class ActCmdEntryGroupChatTournament_4_Child : public WithMode<ActCmdEntryGroupChatTournamentChildBase, 81> {};
class ActCmdEntryGroupChatTournament_8_Child : public WithMode<ActCmdEntryGroupChatTournamentChildBase, 82> {};

// --- stadium

class ActCmdEntryStadium1vs1 : public ActCmdBase {
public:
    static constexpr int kCmdID = 219;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

// Stadium entries send no unit at all, unlike stadium-versus entries, which send the default
// leader.
class ActCmdEntryStadiumParentBase : public ActCmdBase {
public:
    static constexpr int kCmdID = 219;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    virtual int getMode() const = 0;
    uint64_t mChatRoomID = 0;
    int32_t mRoomMode = 0;
    bool mRestriction = false;
    double mLat = 0.0;
    double mLon = 0.0;
};
class ActCmdEntryStadium2vs2Parent : public WithMode<ActCmdEntryStadiumParentBase, 112> {};
class ActCmdEntryStadium3vs3Parent : public WithMode<ActCmdEntryStadiumParentBase, 113> {};

class ActCmdEntryStadiumChildBase : public ActCmdBase {
public:
    static constexpr int kCmdID = 219;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
    virtual int getMode() const = 0;
    uint64_t mToken = 0;
};
class ActCmdEntryStadium2vs2Child : public WithMode<ActCmdEntryStadiumChildBase, 112> {};
class ActCmdEntryStadium3vs3Child : public WithMode<ActCmdEntryStadiumChildBase, 113> {};

// The start needs no fields of its own; the type serves to give the queue a different action, 220
// in place of the entry's 219.
class ActCmdStartStadium : public ActCmdBase {
public:
    static constexpr int kCmdID = 220;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

}  // namespace CslTown
