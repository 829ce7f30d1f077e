#pragma once
// The server commands of a room's life around the simulation: keep-alive,
// forced disconnect, the answer to a join, the joined users, the end of
// joining, system notices and the battle's end. Each reads its JSON form
// through the lenient readers, so a malformed member reads as its default and
// never throws.

#include <json/json.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerCmd.h"

namespace Battle {
class KeenActionCounter;
}

class BattleCommand;

namespace BattleServerCmd {

// Little-endian image of a record, the byte form of a command's chunk.
class RecordBytes {
public:
    void u32(uint32_t v);
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void bytes(const void* data, size_t size);
    void zeros(size_t size);
    // The common part, written with the record's own length.
    void common(const t_CmdBase& base, uint32_t recordSize);
    const std::vector<uint8_t>& get() const { return out; }

private:
    std::vector<uint8_t> out;
};

// Reads a record image; past its end every number reads as 0 and ok() turns false.
class RecordReader {
public:
    RecordReader(const uint8_t* data, size_t size) : p(data), n(size) {}
    uint32_t u32();
    int32_t i32() { return static_cast<int32_t>(u32()); }
    void bytes(void* out, size_t size);
    void skip(size_t size);
    void common(t_CmdBase& base);
    bool ok() const { return good; }

private:
    const uint8_t* p;
    size_t n;
    size_t at = 0;
    bool good = true;
};

// ---------------------------------------------------------------------------

// "nop": keep-alive; takes no number and is never recorded.
class CmdNoOperation : public CmdBase, public t_CmdBase {
public:
    static constexpr int kCmdIdx = 10000;
    static constexpr const char* kCmdName = "nop";
    static constexpr uint32_t kRecordSize = 24;

    CmdNoOperation() { size = kRecordSize; }
    explicit CmdNoOperation(unsigned user) : CmdNoOperation() { userID = user; }

    bool isEffectiveCmdNumberAndExecFrame() const override { return false; }
    std::vector<uint8_t> recordBytes() const;
    static CmdNoOperation* recvJson(const Json::Value& json);
    static CmdNoOperation* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdNoOperation)
    // The chunk container of the record; returns its length.
    size_t serialize(std::vector<uint8_t>& out) const override;
    // Null for no bytes, a bad container or a first chunk shorter than the record.
    static std::unique_ptr<CmdNoOperation> parse(const std::vector<uint8_t>& bytes);
};

struct t_CmdForcedOperation : t_CmdBase {
    t_CmdForcedOperation() { size = 40; }
    int32_t cmdIdx = 0;
    int32_t param[3] = {0, 0, 0};
};

// "fop": an operation forced on a client; takes no number.
class CmdForcedOperation : public CmdBase, public t_CmdForcedOperation {
public:
    static constexpr int kCmdIdx = 10180;
    static constexpr const char* kCmdName = "fop";
    static constexpr uint32_t kRecordSize = 40;
    // The one operation in use: the addressed client (0: every client) leaves.
    static constexpr int kDisconnect = 100;

    CmdForcedOperation() = default;
    CmdForcedOperation(unsigned user, int operation, int p0 = 0, int p1 = 0, int p2 = 0);

    int getCmdIndex() const { return cmdIdx; }
    int getParam0() const { return param[0]; }
    int getParam1() const { return param[1]; }
    int getParam2() const { return param[2]; }
    // Whether the client of `ownUserID` must disconnect on this command.
    bool isDisconnectFor(unsigned ownUserID) const;

    bool isEffectiveCmdNumberAndExecFrame() const override { return false; }
    std::vector<uint8_t> recordBytes() const;
    static CmdForcedOperation* recvJson(const Json::Value& json);
    static CmdForcedOperation* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdForcedOperation)
    // The chunk container of the record; returns its length.
    size_t serialize(std::vector<uint8_t>& out) const override;
    // Null for no bytes, a bad container or a first chunk shorter than the record.
    static std::unique_ptr<CmdForcedOperation> parse(const std::vector<uint8_t>& bytes);
};

struct t_CmdAcceptJoin : t_CmdBase {
    t_CmdAcceptJoin() { size = 32; }
    uint32_t accept = 0;
    int32_t errCode = 0;
};

// "acceptJoin": the answer to the join declaration of "userID"; takes no number.
class CmdAcceptJoin : public CmdBase, public t_CmdAcceptJoin {
public:
    static constexpr int kCmdIdx = 10190;
    static constexpr const char* kCmdName = "acceptJoin";
    static constexpr uint32_t kRecordSize = 32;

    CmdAcceptJoin() = default;
    CmdAcceptJoin(unsigned user, bool accepted, int errorCode = 0);

    bool getAccept() const { return accept != 0; }
    int getErrorCode() const { return errCode; }
    // The text id of the dialog a refusal with `errorCode` shows.
    static const char* getRejectTextID(int errorCode);

    bool isEffectiveCmdNumberAndExecFrame() const override { return false; }
    std::vector<uint8_t> recordBytes() const;
    static CmdAcceptJoin* recvJson(const Json::Value& json);
    static CmdAcceptJoin* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdAcceptJoin)
    // The chunk container of the record; returns its length.
    size_t serialize(std::vector<uint8_t>& out) const override;
    // Null for no bytes, a bad container or a first chunk shorter than the record.
    static std::unique_ptr<CmdAcceptJoin> parse(const std::vector<uint8_t>& bytes);
};

// One joined user as "joinCBasic" lists it; 96 bytes in the chunk form.
struct UserBasicInfo {
    static constexpr size_t kNameBytes = 64;
    static constexpr uint32_t kRecordSize = 96;

    uint32_t userID = 0;
    uint32_t teamIdx = 0;
    uint32_t cc = 0;
    int32_t leadUnitID = 0;
    int32_t uma = 0;
    int32_t consWin = 0;
    // Zero-terminated and zero-padded: at most 63 bytes of text.
    char name[kNameBytes] = {};
    int32_t cslLv = 1;
    uint32_t reserved = 0;

    // Cut to 63 bytes on a character boundary.
    void setName(const std::string& text);
    std::string getName() const;

    void exportToJsonValue(Json::Value& json) const;
    // Absent keys read as 0, an empty name and castle level 1.
    void decodeFromJsonValue(const Json::Value& json);
    void appendRecordBytes(RecordBytes& out) const;
};

struct t_CmdJoinClientBasicInfo : t_CmdBase {
    static constexpr int kMaxUsers = 6;
    t_CmdJoinClientBasicInfo() { size = 608; }
    UserBasicInfo users[kMaxUsers];
    uint32_t cnt = 0;
    uint32_t reservedJoin = 0;
};

// "joinCBasic": the users of the room, at most six.
class CmdJoinClientBasicInfo : public CmdBase, public t_CmdJoinClientBasicInfo {
public:
    static constexpr int kCmdIdx = 10200;
    static constexpr const char* kCmdName = "joinCBasic";
    static constexpr uint32_t kRecordSize = 608;

    CmdJoinClientBasicInfo() = default;
    explicit CmdJoinClientBasicInfo(unsigned user) { userID = user; }

    bool isEnableAppendUserBasicInfo() const { return cnt < static_cast<uint32_t>(kMaxUsers); }
    // False, changing nothing, when six are held.
    bool appendUserBasicInfo(const UserBasicInfo& info);
    int getUserCount() const { return static_cast<int>(cnt); }
    // Null outside 0 .. count - 1.
    const UserBasicInfo* getUserBasicInfo(int index) const;

    // The record (608 bytes), then the count (4) and the six entries (576).
    std::vector<uint8_t> recordBytes() const;
    std::vector<uint8_t> countBytes() const;
    std::vector<uint8_t> usersBytes() const;
    static CmdJoinClientBasicInfo* recvJson(const Json::Value& json);
    static CmdJoinClientBasicInfo* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdJoinClientBasicInfo)
    // The chunk container of the record; returns its length.
    size_t serialize(std::vector<uint8_t>& out) const override;
    // Null for no bytes, a bad container or a first chunk shorter than the record.
    static std::unique_ptr<CmdJoinClientBasicInfo> parse(const std::vector<uint8_t>& bytes);
};

// "closeJoin": the room takes no more joins.
class CmdCloseJoin : public CmdBase, public t_CmdBase {
public:
    static constexpr int kCmdIdx = 10210;
    static constexpr const char* kCmdName = "closeJoin";
    static constexpr uint32_t kRecordSize = 24;

    CmdCloseJoin() { size = kRecordSize; }
    explicit CmdCloseJoin(unsigned user) : CmdCloseJoin() { userID = user; }

    std::vector<uint8_t> recordBytes() const;
    static CmdCloseJoin* recvJson(const Json::Value& json);
    static CmdCloseJoin* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdCloseJoin)
    // The chunk container of the record; returns its length.
    size_t serialize(std::vector<uint8_t>& out) const override;
    // Null for no bytes, a bad container or a first chunk shorter than the record.
    static std::unique_ptr<CmdCloseJoin> parse(const std::vector<uint8_t>& bytes);
};

struct t_CmdSystemNotice : t_CmdBase {
    t_CmdSystemNotice() { size = 32; }
    uint32_t ev = 0;
    int32_t p0 = 0;
};

// "sys": one event of the room with one parameter, addressed by "userID"
// (0: every client; a team index for the castle equipment events).
class CmdSystemNotice : public CmdBase, public t_CmdSystemNotice {
public:
    static constexpr int kCmdIdx = 10220;
    static constexpr const char* kCmdName = "sys";
    static constexpr uint32_t kRecordSize = 32;

    enum Event : uint32_t {
        FinishReadyBattle = 1,
        StartBattle = 2,
        FinishBattle = 3,
        SummonEnabled = 4,
        // The frame-sync notice: it may run before its frame.
        DelayClientExecFrame = 5,
        StartFrame = 6,
        FinishFrame = 7,
        CountDown = 8,
        PauseEnabled = 9,
        ContinuanceStart = 10,
        ContinuanceTimerCount = 11,
        ContinuanceResult = 12,
        NextBattle = 13,
        CostRecoverSec = 14,
        ErrorDialog = 15,
        Log = 16,
        CostEffect = 18,
        BgmNameStream = 19,
        PlaySpecialBgm = 20,
        DispResult = 21,
        InkSplash = 22,
        InkStart = 23,
        DeckIndexForBadge = 24,
        RemoveInk = 25,
        SpecialCostChange = 26,
        LeaderSkillEffect = 27,
        EvenLevelFlag = 28,
        DraculaThunder = 29,
        CastleCenterWall = 30,
        CastleSideWall = 31,
        CastleCannon = 32,
        FoxUnitID = 33,
        StruggleInterface = 34,
        StruggleHideCostBall = 35,
        KorCannonChrID = 36,
        AbilityCountForLeaderSkill = 37,
        KorSummonRangeMin = 38,
        KorSummonRangeMax = 39,
        StadiumLeader = 40,
        ServerVersion = 41,
    };
    // p0 of the server-version notice.
    static constexpr int kServerVersion = 3080000;

    CmdSystemNotice() = default;
    CmdSystemNotice(uint32_t event, int param0);
    CmdSystemNotice(unsigned user, uint32_t event, int param0);

    uint32_t getEvent() const { return ev; }
    int getParam0() const { return p0; }
    // Events 1 to 41 but 17; the client ignores every other code.
    static bool isKnownEvent(uint32_t event);
    // The castle equipment events carry a team index in "userID".
    static bool isTeamAddressed(uint32_t event);

    std::vector<uint8_t> recordBytes() const;
    static CmdSystemNotice* recvJson(const Json::Value& json);
    static CmdSystemNotice* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdSystemNotice)
    // The chunk container of the record; returns its length.
    size_t serialize(std::vector<uint8_t>& out) const override;
    // Null for no bytes, a bad container or a first chunk shorter than the record.
    static std::unique_ptr<CmdSystemNotice> parse(const std::vector<uint8_t>& bytes);
};

struct t_CmdFinishBattle : t_CmdBase {
    static constexpr uint32_t kCounterBytes = 136;

    t_CmdFinishBattle();
    // Copies the counters with their contents.
    t_CmdFinishBattle(const t_CmdFinishBattle& other);
    t_CmdFinishBattle& operator=(const t_CmdFinishBattle& other);
    ~t_CmdFinishBattle();

    int32_t winTeamIdx = 0;
    int32_t remainSec = 0;
    int32_t maxFortCount = 3;
    // [0] team 1 ("A"), [1] team 2 ("B").
    int32_t fort[2] = {0, 0};
    int32_t smnLSize[2] = {-1, -1};
    int32_t kindSmn[2] = {-1, -1};
    uint32_t reservedFinish = 0;
    // Null until set or received: a counter drawn anew would take a number
    // from the shared random source.
    std::unique_ptr<Battle::KeenActionCounter> counter[2];
};

// "finishBtl": the battle's end with each team's results.
class CmdFinishBattle : public CmdBase, public t_CmdFinishBattle {
public:
    static constexpr int kCmdIdx = 10002;
    static constexpr const char* kCmdName = "finishBtl";
    static constexpr uint32_t kRecordSize = 336;

    CmdFinishBattle() = default;
    CmdFinishBattle(int winTeam, int remainSeconds, int fortCount);

    // Team 1 or 2; other teams read -1 / 0 / null and set nothing.
    void setTeamResult(int team, int occupiedForts, int largeSummons, int kindSummons);
    int getFort(int team) const;
    int getSmnLSize(int team) const;
    int getKindSmn(int team) const;
    void setKeenActionCounter(int team, const Battle::KeenActionCounter& value);
    const Battle::KeenActionCounter* getKeenActionCounter(int team) const;

    std::vector<uint8_t> recordBytes() const;
    static CmdFinishBattle* recvJson(const Json::Value& json);
    static CmdFinishBattle* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdFinishBattle)
    // The chunk container of the record; returns its length.
    size_t serialize(std::vector<uint8_t>& out) const override;
    // Null for no bytes, a bad container or a first chunk shorter than the record.
    static std::unique_ptr<CmdFinishBattle> parse(const std::vector<uint8_t>& bytes);
};

struct t_CmdEndResponse : t_CmdBase {
    t_CmdEndResponse() { size = 32; }
    int32_t strIdx = 0;
    uint32_t reservedEnd = 0;
};

// "endRes": the end result text is complete in the stream it names.
class CmdEndResponse : public CmdBase, public t_CmdEndResponse {
public:
    static constexpr int kCmdIdx = 10270;
    static constexpr const char* kCmdName = "endRes";
    static constexpr uint32_t kRecordSize = 32;
    // The stream the room puts the result text in.
    static constexpr int kResultStream = 5;

    CmdEndResponse() = default;
    CmdEndResponse(unsigned user, int streamIndex) {
        userID = user;
        strIdx = streamIndex;
    }

    int getStreamIndex() const { return strIdx; }

    std::vector<uint8_t> recordBytes() const;
    static CmdEndResponse* recvJson(const Json::Value& json);
    static CmdEndResponse* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdEndResponse)
    size_t serialize(std::vector<uint8_t>& out) const override;
    static std::unique_ptr<CmdEndResponse> parse(const std::vector<uint8_t>& bytes);
};

struct t_CmdPlayClientInfo : t_CmdBase {
    static constexpr size_t kNameBytes = 64;
    t_CmdPlayClientInfo() { size = 104; }
    int32_t maxCost = 0;
    // On receipt: the number of "shouts2" entries, kept or not.
    uint32_t shoutCount = 0;
    float fAddCost = 0.f;
    uint32_t reservedPlay = 0;
    char name[kNameBytes] = {};
};

// "playCInfo": a playing user's name, cost limit and preset shouts. No chunk form.
class CmdPlayClientInfo : public CmdBase, public t_CmdPlayClientInfo {
public:
    static constexpr int kCmdIdx = 10280;
    static constexpr const char* kCmdName = "playCInfo";

    CmdPlayClientInfo() = default;
    explicit CmdPlayClientInfo(unsigned user) { userID = user; }

    // Cut to 63 bytes on a character boundary.
    void setName(const std::string& text);
    std::string getName() const;
    int getMaxCost() const { return maxCost; }
    float getAddCost() const { return fAddCost; }
    uint32_t getShoutCount() const { return shoutCount; }
    // Only a non-zero ID with a non-empty text is kept.
    void setShout(int id, const std::string& text);
    const std::map<int, std::string>& getShouts() const { return shouts; }

    static CmdPlayClientInfo* recvJson(const Json::Value& json);
    static CmdPlayClientInfo* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdPlayClientInfo)

private:
    std::map<int, std::string> shouts;
};

struct t_CmdContinuanceStatus : t_CmdBase {
    static constexpr int kMaxEntries = 12;
    struct Entry {
        uint32_t id = 0;
        // 0 undecided, 1 accepted, 2 declined or gone.
        uint32_t st = 0;
    };

    t_CmdContinuanceStatus() { size = 128; }
    t_CmdContinuanceStatus(const t_CmdContinuanceStatus& other);
    t_CmdContinuanceStatus& operator=(const t_CmdContinuanceStatus& other);

    Entry entries[kMaxEntries];
    uint32_t cnt = 0;
    uint32_t payUserID = 0;
};

// "cntSts": the users' answers to the offer of a further battle, at most twelve.
class CmdContinuanceStatus : public CmdBase, public t_CmdContinuanceStatus {
public:
    static constexpr int kCmdIdx = 10290;
    static constexpr const char* kCmdName = "cntSts";
    static constexpr uint32_t kRecordSize = 128;

    CmdContinuanceStatus() = default;
    explicit CmdContinuanceStatus(unsigned user) { userID = user; }

    // False, changing nothing, when twelve are held.
    bool addStatus(unsigned user, unsigned status);
    int getCount() const { return static_cast<int>(cnt); }
    // Null outside 0 .. count - 1.
    const Entry* getEntry(int index) const;
    unsigned getPayUserID() const { return payUserID; }

    std::vector<uint8_t> recordBytes() const;
    static CmdContinuanceStatus* recvJson(const Json::Value& json);
    static CmdContinuanceStatus* recvCmd(const BattleCommand& cmd, const Json::Value& json);
    BATTLE_SERVER_CMD_ACCESSORS()
    BATTLE_SERVER_CMD_CLASS_TEST(CmdContinuanceStatus)
    size_t serialize(std::vector<uint8_t>& out) const override;
    static std::unique_ptr<CmdContinuanceStatus> parse(const std::vector<uint8_t>& bytes);
};

}  // namespace BattleServerCmd
