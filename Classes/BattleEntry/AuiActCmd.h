/*
 * Declares the lobby's server requests as small value objects that are filled by their constructor
 * and not changed afterwards. A request gives its command ID through getCmdID and its fields
 * through toJson. Three bases hold what requests share: the position, the absence of fields, and a
 * single int with a key. The controller builds a request on the stack, queues it with a callback
 * and later uses the class's kCmdID to find the pending entry that an answer belongs to.
 */
#pragma once
// The lobby's requests to the game server: each names its action and writes
// its own fields. Values; the lobby request controller builds and queues them.

#include <cstdint>
#include <string>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/ActCmdBuyShortage.h"
#include "Util/DateTime.h"

namespace CslTown {

// The position requests' common part: the mode, the position as "%lf"
// texts and a date-time that nothing sets (its print is that of a cleared
// date-time).
class ActCmdLocationBase : public ActCmdBase {
public:
    ActCmdLocationBase(int mode, double lat, double lon) : mMode(mode), mLat(lat), mLon(lon) {}
    // "%lf": six decimals.
    static std::string printDouble(double v);

protected:
    // Derived toJson methods call this first and then add their own fields.
    void writePosition(Json::Value& out) const;
    int mMode;
    double mLat;
    double mLon;
    Util::DateTime mModifiedTime;
};

// "gps/sendLocation": reports the position only.
class ActCmdSendLocationDouble : public ActCmdLocationBase {
public:
    // The controller's callbacks look up pending requests by this constant, so it has to equal
    // what getCmdID returns; otherwise an answer would not find its request.
    static constexpr int kCmdID = 103;
    ActCmdSendLocationDouble(int mode, double lat, double lon, int unitID)
        : ActCmdLocationBase(mode, lat, lon), mUnitID(unitID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    // The controller passes its current leader unit here.
    int mUnitID;
};

// "gps/info2": asks for the rooms near the player.
class ActCmdGpsInfoDouble : public ActCmdLocationBase {
public:
    static constexpr int kCmdID = 104;
    ActCmdGpsInfoDouble(int mode, double lat, double lon, int trophyID, bool audience, int selectMode, int searchKind)
        : ActCmdLocationBase(mode, lat, lon),
          mTrophyID(trophyID),
          mAudience(audience),
          mSelectMode(selectMode),
          mSearchKind(searchKind) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    // Sent with whatever value it has, zero included.
    int mTrophyID;
    // Written only when true; false leaves the key out.
    bool mAudience;
    int mSelectMode;
    int mSearchKind;
};

// "battle/questMultiStart": the siege start; the free-battle flag only above
// 0 and the revenge's defence report only when there is one.
class ActCmdQuestMultiStart : public ActCmdBase {
public:
    // Shared by the attack on a listed castle and the attack on a friend's castle, which also
    // share a callback, so one ID is enough to match either answer.
    static constexpr int kCmdID = 74;
    // Pass 0 for a flag or report that does not apply; toJson then leaves the key out. The report
    // comes last and is 64 bits wide, so swapping it with the flag would still compile.
    ActCmdQuestMultiStart(uint32_t userID, int unitID, int freeBattleFlg, uint64_t defenseReportID)
        : mUserID(userID), mUnitID(unitID), mFreeBattleFlg(freeBattleFlg), mDefenseReportID(defenseReportID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    uint32_t mUserID;
    int mUnitID;
    // The controller passes 0 for an ordinary siege and 1 for an attack on a friend's castle.
    int mFreeBattleFlg;
    // 0 means that the siege is not a revenge.
    uint64_t mDefenseReportID;
};

// "battle/getCastleAttackUser": target castles (web mode 31 solo, 32 online).
class ActCmdGetCastleAttackList : public ActCmdBase {
public:
    // Answers to this request and to the one for a named player reach the same callback, which
    // tells them apart by the queue's last command ID.
    static constexpr int kCmdID = 99;
    ActCmdGetCastleAttackList(int count, int mode) : mCount(count), mMode(mode) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    int mCount;
    int mMode;
};

// "battle/getCastleAttackForUserID": one named player's castle.
class ActCmdGetCastleAttackForUserID : public ActCmdBase {
public:
    static constexpr int kCmdID = 100;
    ActCmdGetCastleAttackForUserID(uint32_t targetUserID, bool freeBattle, bool revenge)
        : mTargetUserID(targetUserID), mFreeBattle(freeBattle), mRevenge(revenge) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    // In the tutorial the controller fills this with the tutorial's own target instead of one the
    // player picked.
    uint32_t mTargetUserID;
    bool mFreeBattle;
    bool mRevenge;
};

// "battle/subdueStart" and, with the special flag, "battle/subdueSpecialStart".
class ActCmdSubdueStart : public ActCmdBase {
public:
    // The special start derives from this class, so a change to the fields or to toJson alters
    // both requests.
    static constexpr int kCmdID = 76;
    ActCmdSubdueStart(uint32_t userID, int unitID, int stageID) : mUserID(userID), mUnitID(unitID), mStageID(stageID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    uint32_t mUserID;
    int mUnitID;
    int mStageID;
};

// Sends the same fields as the plain start and replaces only the command ID, so it needs neither
// members nor a toJson.
class ActCmdSpecialSubdueStart : public ActCmdSubdueStart {
public:
    // Hides the base's constant: ActCmdSubdueStart::kCmdID stays 76 while this class has 208.
    static constexpr int kCmdID = 208;
    using ActCmdSubdueStart::ActCmdSubdueStart;
    // Needed beside the constant, because the inherited getCmdID would still return the base's 76.
    int getCmdID() const override { return kCmdID; }
};

// "battle/struggleStart".
class ActCmdStruggleStart : public ActCmdBase {
public:
    static constexpr int kCmdID = 217;
    explicit ActCmdStruggleStart(uint32_t userID) : mUserID(userID) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    // The opponent is the one field of this start; neither a leader unit nor a stage goes with it.
    uint32_t mUserID;
};

// "matching/checkEntryCode".
class ActCmdCheckEntryCode : public ActCmdBase {
public:
    static constexpr int kCmdID = 196;
    // Taken by value and moved, so a temporary text is not copied a second time.
    explicit ActCmdCheckEntryCode(std::string code) : mCode(std::move(code)) {}
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }

private:
    std::string mCode;
};

// Requests without fields of their own.
class ActCmdNoFields : public ActCmdBase {
public:
    // Writes the action alone. A derived class supplies getCmdID and nothing else.
    void toJson(Json::Value& out) const override;
};

// "league/info".
class ActCmdLeagueInfo : public ActCmdNoFields {
public:
    static constexpr int kCmdID = 162;
    int getCmdID() const override { return kCmdID; }
};

// "matching/isRoomUse".
class ActCmdIsRoomUse : public ActCmdNoFields {
public:
    static constexpr int kCmdID = 94;
    int getCmdID() const override { return kCmdID; }
};

// "battle/eventSchedule".
class ActCmdBattleEvent : public ActCmdNoFields {
public:
    static constexpr int kCmdID = 174;
    int getCmdID() const override { return kCmdID; }
};

// "battle/getLeaderBattle".
class ActCmdGetLeaderBattle : public ActCmdNoFields {
public:
    static constexpr int kCmdID = 102;
    int getCmdID() const override { return kCmdID; }
};

// "matching/switchRecruitmentCond".
class ActCmdSwitchRecruitmentCond : public ActCmdNoFields {
public:
    // This request and the variant with a room kind (178) share one callback, which therefore asks
    // the queue which of the two was answered.
    static constexpr int kCmdID = 177;
    int getCmdID() const override { return kCmdID; }
};

// "trophy/releaseVersion".
class ActCmdTrophyReleaseVersion : public ActCmdNoFields {
public:
    static constexpr int kCmdID = 192;
    int getCmdID() const override { return kCmdID; }
};

// "groupChatTournament/info".
class ActCmdGCTInfo : public ActCmdNoFields {
public:
    static constexpr int kCmdID = 193;
    int getCmdID() const override { return kCmdID; }
};

// "battle/festivalInfo".
class ActCmdFestivalInfo : public ActCmdNoFields {
public:
    static constexpr int kCmdID = 197;
    int getCmdID() const override { return kCmdID; }
};

// "stadium/getInfo".
class ActCmdStadiumGetInfo : public ActCmdNoFields {
public:
    static constexpr int kCmdID = 221;
    int getCmdID() const override { return kCmdID; }
};

// Requests of one int field.
class ActCmdOneInt : public ActCmdBase {
public:
    // Explicit, so that a bare int is not turned into a request by accident. The derived classes
    // inherit this constructor.
    explicit ActCmdOneInt(int value) : mValue(value) {}
    void toJson(Json::Value& out) const override;
    // The name of the JSON field for mValue. It must be a valid text, since toJson uses it as the
    // key without a check.
    virtual const char* getKey() const = 0;

protected:
    int mValue;
};

// "subdue/info" with "subdueID".
class ActCmdSubdueInfo : public ActCmdOneInt {
public:
    // One of four query IDs (175, 176, 206 and 207) that share a callback. The callback keeps its
    // own list of them, so another query of this kind has to be added there or its answer is taken
    // for a 175.
    static constexpr int kCmdID = 175;
    using ActCmdOneInt::ActCmdOneInt;
    int getCmdID() const override { return kCmdID; }
    const char* getKey() const override;
};

// "subdue/infoMulti" with "subdueID".
class ActCmdSubdueInfoMulti : public ActCmdOneInt {
public:
    static constexpr int kCmdID = 176;
    using ActCmdOneInt::ActCmdOneInt;
    int getCmdID() const override { return kCmdID; }
    const char* getKey() const override;
};

// "subdueSpecial/info" with "subdueID".
class ActCmdSpecialSubdueInfo : public ActCmdOneInt {
public:
    static constexpr int kCmdID = 206;
    using ActCmdOneInt::ActCmdOneInt;
    int getCmdID() const override { return kCmdID; }
    const char* getKey() const override;
};

// "subdueSpecial/infoMulti" with "subdueID".
class ActCmdSpecialSubdueInfoMulti : public ActCmdOneInt {
public:
    static constexpr int kCmdID = 207;
    using ActCmdOneInt::ActCmdOneInt;
    int getCmdID() const override { return kCmdID; }
    const char* getKey() const override;
};

// "matching/switchRecruitmentCond2" with "roomKind".
class ActCmdSwitchRecruitmentCond2 : public ActCmdOneInt {
public:
    static constexpr int kCmdID = 178;
    using ActCmdOneInt::ActCmdOneInt;
    int getCmdID() const override { return kCmdID; }
    const char* getKey() const override;
};

// "trophy/getList" with "kind".
class ActCmdTrophyGetList : public ActCmdOneInt {
public:
    // The controller also remembers the kind it asked for and marks each received trophy with it.
    static constexpr int kCmdID = 191;
    using ActCmdOneInt::ActCmdOneInt;
    int getCmdID() const override { return kCmdID; }
    const char* getKey() const override;
};

// "stadium/usePass" with "stadiumPass".
class ActCmdStadiumUsePass : public ActCmdOneInt {
public:
    // The controller refuses pass values below 1 before it builds this request.
    static constexpr int kCmdID = 222;
    using ActCmdOneInt::ActCmdOneInt;
    int getCmdID() const override { return kCmdID; }
    const char* getKey() const override;
};

}  // namespace CslTown
