/*
 * Takes a player into a battle room and follows the room by repeated requests until a battle
 * server is assigned, the room closes or something fails. A factory picks an entry kind, which
 * selects the entry command, the start command and the battle mode. update sends one request at a
 * time through the town's command queue, and callbackActCmd turns each answer into the next
 * polling mode. On the way it refreshes the member map, and on a match it fills gBattleClientInfo
 * for the battle. Room wishes such as start, expel or team change are stored as flags or queued,
 * then sent by update ahead of the next poll. The poller created last holds mspRunning, and
 * answers that reach an older one are only counted.
 */
#include "BattleEntry/CslTownBtlEntryPolling.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "Battle/Simulation/BattleMode.h"
#include "Battle/Simulation/BattleRule.h"
#include "Battle/Simulation/CLDB.h"
#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/MatchingActCmd.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownLocation.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"

using CslTown::AuiActCmdCtrl;
using CslTown::AuiCtrl;
using Util::JsonValue;

// Set by the constructor and cleared by the destructor of the same poller. The callbacks compare
// it with this, so a replaced poller no longer acts on late answers.
CslTownBtlEntryPolling* CslTownBtlEntryPolling::mspRunning = nullptr;

// {battle mode, sub-mode} by entry kind.
const CslTownBtlEntryPolling::EntryKind CslTownBtlEntryPolling::kEntryKinds[kEntryKindCount] = {
    {4, 1},  {4, 2},  {4, 2},  {4, 3},  {4, 3},  {4, 0},  {7, 0},  {7, 0},  {8, 1},  {8, 1},
    {8, 2},  {8, 2},  {8, 3},  {8, 3},  {11, 0}, {11, 0}, {13, 1}, {13, 2}, {13, 2}, {13, 3},
    {13, 3}, {14, 5}, {14, 5}, {14, 6}, {14, 6}, {16, 0}, {16, 0}, {18, 1}, {18, 2}, {18, 2},
    {18, 3}, {18, 3}, {19, 1}, {19, 1}, {19, 2}, {19, 2}, {19, 3}, {19, 3},
};

namespace {

// The lambda runs once while the program's statics are initialised, which puts the reset in place
// before a poller is needed.
const bool kResetRegistered = [] {
    // A poller is a node of its room's scene; the reset only forgets the registration.
    engine::registerStateReset("CslTownBtlEntryPolling", [] { CslTownBtlEntryPolling::mspRunning = nullptr; });
    return true;
}();

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

// Reads 0 while there is no master data. Switches tested against 0 are then off, whereas the
// even-level test, which asks for anything but 1, is then on.
int masterValue(int id) {
    DataBase::MasterData* m = master();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

bool isOneOf(int kind, std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The guest kinds of the versus rooms; they may change team after entering. The next list is the
// same for the StVersus rooms, and the third holds the versus hosts, who may switch even level.
bool isTeamKindVersus(int kind) { return isOneOf(kind, {9, 11, 13}); }
bool isTeamKindStVersus(int kind) { return isOneOf(kind, {33, 35, 37}); }
bool isEvenLevelKind(int kind) { return isOneOf(kind, {8, 10, 12}); }

// In these web modes setClientInfoToMap takes the audience numbers from battleInfo; in the others
// it takes them from the player's own team record.
bool isVersusWebMode(int mode) { return (mode >= 51 && mode <= 53) || (mode >= 121 && mode <= 123); }

// Null unless the controller, its command manager and the manager's enabled state are all there.
// send treats null as "not now" and queues nothing.
CslTown::MainController* townQueue() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    if (!town || !town->getActCmdMgr() || !town->getActCmdMgr()->isEnable()) return nullptr;
    return town;
}

// "00731" and 731 both read 731; anything else is no code.
bool readEntryCode(const Json::Value& value, int& out) {
    // A negative number fails this test and is no string either, so it ends as no code.
    if (value.isIntegral() && value.isInt() && value.asInt() >= 0) {
        out = value.asInt();
        return true;
    }
    if (!value.isString()) return false;
    const std::string text = value.asString();
    // Nine digits at most keep the value within an int: 999999999 is below 2147483647, while ten
    // digits could overflow.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    out = static_cast<int>(std::strtol(text.c_str(), nullptr, 10));
    return true;
}

// The literal addresses no battle can be reached at: unspecified, limited
// broadcast and multicast (IPv4, IPv6 and IPv4 mapped into IPv6). Host names
// are left to the resolver.
bool isRefusedAddressLiteral(const std::string& text) {
    in_addr v4{};
    if (::inet_pton(AF_INET, text.c_str(), &v4) == 1) {
        const uint32_t a = ntohl(v4.s_addr);
        return (a >> 24) == 0 || a == 0xffffffffu || (a >> 28) == 0xe;
    }
    in6_addr v6{};
    if (::inet_pton(AF_INET6, text.c_str(), &v6) == 1) {
        const unsigned char* b = v6.s6_addr;
        static const unsigned char kZero[16] = {};
        // Sixteen zero bytes are the unspecified address, and a first byte of 0xff marks IPv6
        // multicast.
        if (std::memcmp(b, kZero, 16) == 0 || b[0] == 0xff) return true;
        static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
        if (std::memcmp(b, kMapped, 12) == 0) {
            const uint32_t a = (uint32_t(b[12]) << 24) | (uint32_t(b[13]) << 16) | (uint32_t(b[14]) << 8) | b[15];
            return (a >> 24) == 0 || a == 0xffffffffu || (a >> 28) == 0xe;
        }
    }
    return false;
}

// The length must stay below the buffer size to leave room for the terminator. A zero byte inside
// the text is refused because the address is handed on as a C string, which would end there and
// differ from the text tested here.
bool isUsableBattleServer(const std::string& ip, int port) {
    return !ip.empty() && ip.size() < BattleClientInfo::kIpAddrSize && ip.find('\0') == std::string::npos &&
           port >= 1 && port <= 65535 && !isRefusedAddressLiteral(ip);
}

// A missing or non-numeric mode gives -1, which lies outside both versus ranges and so counts as a
// non-versus mode.
int webModeOf(const Json::Value& team) {
    const Json::Value& mode = JsonValue::member(team, "mode");
    return mode.isNumeric() ? JsonValue::toInt(mode, -1) : -1;
}

// 0 stands for "no user" when the list is absent or empty; the callers test for it or store it as
// no target.
unsigned firstUserID(const Json::Value& answer, const char* key) {
    const Json::Value& ids = JsonValue::getArray(answer, key);
    return ids.empty() ? 0 : JsonValue::toUInt(ids[0]);
}

}  // namespace

// --- member record

CslTownBtlEntryPolling::ClientInfo::ClientInfo() { mEntryDate.setPastMsec(Util::DateTime::millisecNow()); }

// Starts from a blank record, so a field missing from this answer does not keep its value from an
// earlier poll. The team's win count and the team index are not read here: readTeam and
// setClientInfoToMap set them afterwards.
bool CslTownBtlEntryPolling::ClientInfo::decodeJson(const Json::Value& record, unsigned int userID, bool myTeam) {
    *this = ClientInfo();
    mUserID = userID;
    mbMyTeam = myTeam;
    int number = 0;
    if (JsonValue::readInt(record, "isMyFriend", number)) mbFriend = number != 0;
    if (JsonValue::isString(record, "leaderUnitName")) mLeaderUnitName = JsonValue::getString(record, "leaderUnitName");
    if (JsonValue::isString(record, "name")) mName = JsonValue::getString(record, "name");
    JsonValue::readInt(record, "leaderUnitID", mLeaderUnitID);
    JsonValue::readInt(record, "castleLv", mCastleLv);
    JsonValue::readInt(record, "winCount", mWinCount);
    if (JsonValue::isString(record, "entryDate")) mEntryDate.parse(JsonValue::getCString(record, "entryDate"));
    // A leader of 0, whether sent or left out, becomes the default unit, so the screens have a
    // unit to show.
    if (mLeaderUnitID == 0) mLeaderUnitID = kDefaultLeaderUnitID;
    const Json::Value& items = JsonValue::member(record, "items");
    if (items.isArray()) {
        for (const Json::Value& item : items) {
            // An item without an ID reads as -1 and matches neither kept item; the counts of other
            // items are ignored.
            const int id = JsonValue::getInt(item, "itemID", -1);
            if (id == 1) mItem1Count = JsonValue::getInt(item, "count");
            else if (id == 3) mItem3Count = JsonValue::getInt(item, "count");
        }
    }
    return true;
}

// --- life cycle

CslTownBtlEntryPolling::CslTownBtlEntryPolling() {
    (void)kResetRegistered;
    // Even level is on unless the master value is exactly 1.
    mbEvenLevel = masterValue(kMasterValueNoEvenLevel) != 1;
    mspRunning = this;
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) {
        // Both modes start equal, so httpOfPolling sees no change to send until one of them is
        // altered. Room mode 4 also takes over the code held by the lobby, which the guest entries
        // send as their entry code.
        mRoomMode = mRequestedRoomMode = AuiCtrl::siRoomMode;
        if (AuiCtrl::siRoomMode == 4) mEntryCode = lobby->mRoomCode;
        mViewer = AuiCtrl::sbViewerMode ? 1 : 0;
    }
}

// Destroying a poller that is still polling gives up its room. After a match the mode is no longer
// POLLING, so the room is kept for the battle. The registration is cleared only if no newer poller
// has taken it.
CslTownBtlEntryPolling::~CslTownBtlEntryPolling() {
    leaveIfNecessery();
    if (mspRunning == this) mspRunning = nullptr;
}

bool CslTownBtlEntryPolling::init(int kind) {
    if (!engine::Node::init()) return false;
    // An unknown kind becomes kind 0, which keeps the later table lookup in range.
    mEntryKind = kind >= 0 && kind < kEntryKindCount ? kind : 0;
    mPollingMode = POLLING_MODE_ENTRY;
    mErrorCode = 0;
    mWaitTimer = 0.f;
    mRequestsInFlight = 0;
    mMyTeamMemberCount = 0;
    mbInRoom = mbFullMemberNotice = mbWaitingAnswer = false;
    mbStartRequested = mbTeamRequested = mbEvenLevelRequested = mbMemberInfoUpdated = false;
    DataBase::MasterData* m = master();
    mPollInterval = m ? m->mMasterValueArray.getRecordFloat1000(kPollIntervalKey, true) : 0.f;
    // Written as a negated comparison so that zero, negative values and NaN all fall back to the
    // default. An interval of 0 would send the next poll right after each answer.
    if (!(mPollInterval > 0.f)) mPollInterval = kDefaultPollInterval;
    scheduleUpdate();
    return true;
}

// Gives the battle mode and sub-mode for the hand-over. Kind 12, for instance, gives {8, 3}, and
// an index out of range gives the entry of kind 0.
const CslTownBtlEntryPolling::EntryKind& CslTownBtlEntryPolling::entryKind() const {
    return kEntryKinds[mEntryKind >= 0 && mEntryKind < kEntryKindCount ? mEntryKind : 0];
}

// The kinds that may expel a guest; httpExpelChild sends nothing for the others. The tournament
// parents 21 and 23 and the entries without guests, such as 0, 5, 16 and 27, are not in the list.
bool CslTownBtlEntryPolling::isHostKind(int kind) {
    return isOneOf(kind, {1, 3, 6, 8, 10, 12, 14, 17, 19, 25, 28, 30, 32, 34, 36});
}

// --- factories

CslTownBtlEntryPolling* CslTownBtlEntryPolling::createCommon(int kind, unsigned int targetUserID,
                                                             unsigned long long token, int team,
                                                             unsigned long long chatRoomID, bool realEvent) {
    // Each new entry clears this flag, so a rematch's setting does not carry over into an ordinary
    // entry.
    BattleSceneWaiting::SetEffectiveNoEntryUsers(false);
    auto* poller = new CslTownBtlEntryPolling();
    if (!poller->init(kind)) {
        // The poller is not yet in the autorelease pool here, so it has to be deleted directly.
        delete poller;
        return nullptr;
    }
    poller->mTargetUserID = targetUserID;
    poller->mToken = token;
    poller->mTeam = team;
    poller->mChatRoomID = chatRoomID;
    poller->mbRealEvent = realEvent;
    poller->mbEvenLevel = masterValue(kMasterValueNoEvenLevel) != 1;
    // The caller has to add the poller to a scene or retain it, or the pool will release it.
    poller->autorelease();
    return poller;
}

namespace {
// Marks whether httpOfPolling may pass on a changed room mode. Null goes through unchanged, so a
// failed creation reaches the caller as null.
CslTownBtlEntryPolling* switchable(CslTownBtlEntryPolling* poller, bool on) {
    if (poller) poller->mbRoomModeSwitchable = on;
    return poller;
}
bool leagueSwitchable() { return masterValue(CslTownBtlEntryPolling::kMasterValueSwitchable) != 0; }
// Adds the two values that the trophy entry commands carry beyond those of createCommon; null
// passes through as in switchable.
CslTownBtlEntryPolling* trophy(CslTownBtlEntryPolling* poller, int trophyID, int entryType) {
    if (poller) {
        poller->mTrophyID = trophyID;
        poller->mTrophyEntryType = entryType;
    }
    return poller;
}
}  // namespace

CslTownBtlEntryPolling* CslTownBtlEntryPolling::createLeague1vs1Parent() { return createCommon(0, 0, 0, 0, 0, false); }
// An audience member uses the same kind 0 as a player. The token names the room to watch, while a
// player's token is 0.
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createLeague1vs1Audience(unsigned long long token) {
    return createCommon(0, 0, token, 0, 0, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createLeague2vs2Parent(unsigned long long chatRoomID) {
    // A league room can change its recruiting mode only when the master value allows it; siege,
    // versus and subdue hosts can do so regardless.
    return switchable(createCommon(1, 0, 0, 0, chatRoomID, false), leagueSwitchable());
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createLeague2vs2Child(unsigned long long token) {
    return createCommon(2, 0, token, 0, 0, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createLeague3vs3Parent(unsigned long long chatRoomID) {
    return switchable(createCommon(3, 0, 0, 0, chatRoomID, false), leagueSwitchable());
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createLeague3vs3Child(unsigned long long token) {
    return createCommon(4, 0, token, 0, 0, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createLeagueRematching() {
    CslTownBtlEntryPolling* poller = createCommon(5, 0, 0, 0, 0, false);
    // This has to follow createCommon, which has just set the flag to false.
    BattleSceneWaiting::SetEffectiveNoEntryUsers(true);
    return poller;
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createSiegeParent(unsigned int targetUserID,
                                                                  unsigned long long chatRoomID) {
    // The target is known from the start on the host's side. A siege guest starts with 0 and
    // learns it in setResultForBattle from the first enemy member.
    return switchable(createCommon(6, targetUserID, 0, 0, chatRoomID, false), true);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createSiegeChild(unsigned long long token) {
    return createCommon(7, 0, token, 0, 0, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createVersus1vs1Parent(unsigned long long chatRoomID, bool realEvent) {
    // Teams are numbered 1 and 2 in the poller: the host takes team 1, and a 1vs1 guest below
    // takes team 2.
    return switchable(createCommon(8, 0, 0, 1, chatRoomID, realEvent), true);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createVersus1vs1Child(unsigned long long token, bool) {
    return createCommon(9, 0, token, 2, 0, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createVersus2vs2Parent(unsigned long long chatRoomID, bool realEvent) {
    return switchable(createCommon(10, 0, 0, 1, chatRoomID, realEvent), true);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createVersus2vs2Child(unsigned long long token, bool realEvent) {
    // In 2vs2 and 3vs3 a guest starts in team 1 beside the host and can move with
    // requestTeamOfVersus.
    return createCommon(11, 0, token, 1, 0, realEvent);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createVersus3vs3Parent(unsigned long long chatRoomID, bool realEvent) {
    return switchable(createCommon(12, 0, 0, 1, chatRoomID, realEvent), true);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createVersus3vs3Child(unsigned long long token, bool realEvent) {
    return createCommon(13, 0, token, 1, 0, realEvent);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createSubdueParent(int stageID, unsigned long long chatRoomID) {
    DataBase::MasterData* m = master();
    const DataBase::MasterSubdueStage* stage = m ? m->mMasterSubdueStageArray.getRecord(stageID) : nullptr;
    // An unknown stage, or absent master data, gives no poller, since the stage supplies the enemy
    // used as the target.
    if (!stage) return nullptr;
    // The special flag is read at creation and fixes the kind, so it has to be set before this
    // call. Changing it later does not affect a poller that exists. Guests choose between 26 and
    // 15 in the same way.
    CslTownBtlEntryPolling* poller = createCommon(AuiCtrl::mbSpecialSubdue ? 25 : 14,
                                                  static_cast<unsigned>(stage->enemyID), 0, 0, chatRoomID, false);
    if (poller) {
        poller->mStageID = stageID;
        poller->mbRoomModeSwitchable = true;
    }
    return poller;
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createSubdueChild(unsigned long long token) {
    return createCommon(AuiCtrl::mbSpecialSubdue ? 26 : 15, 0, token, 0, 0, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createTrophyBattle1vs1(int trophyID, int entryType) {
    return trophy(createCommon(16, 0, 0, 0, 0, false), trophyID, entryType);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createTrophyBattle2vs2Parent(int trophyID,
                                                                             unsigned long long chatRoomID,
                                                                             int entryType) {
    // Trophy rooms are not marked switchable by their factories, and neither are the tournament
    // and stadium rooms.
    return trophy(createCommon(17, 0, 0, 0, chatRoomID, false), trophyID, entryType);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createTrophyBattle2vs2Child(int trophyID, unsigned long long token,
                                                                            int entryType) {
    return trophy(createCommon(18, 0, token, 0, 0, false), trophyID, entryType);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createTrophyBattle3vs3Parent(int trophyID,
                                                                             unsigned long long chatRoomID,
                                                                             int entryType) {
    return trophy(createCommon(19, 0, 0, 0, chatRoomID, false), trophyID, entryType);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createTrophyBattle3vs3Child(int trophyID, unsigned long long token,
                                                                            int entryType) {
    return trophy(createCommon(20, 0, token, 0, 0, false), trophyID, entryType);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createGroupChatTournament_4_Parent(unsigned long long chatRoomID) {
    return createCommon(21, 0, 0, 0, chatRoomID, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createGroupChatTournament_4_Child(unsigned long long token) {
    return createCommon(22, 0, token, 0, 0, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createGroupChatTournament_8_Parent(unsigned long long chatRoomID) {
    return createCommon(23, 0, 0, 0, chatRoomID, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createGroupChatTournament_8_Child(unsigned long long token) {
    return createCommon(24, 0, token, 0, 0, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createStadium1vs1Parent() { return createCommon(27, 0, 0, 0, 0, false); }
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createStadium2vs2Parent(unsigned long long chatRoomID) {
    return createCommon(28, 0, 0, 0, chatRoomID, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createStadium2vs2Child(unsigned long long token) {
    return createCommon(29, 0, token, 0, 0, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createStadium3vs3Parent(unsigned long long chatRoomID) {
    return createCommon(30, 0, 0, 0, chatRoomID, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createStadium3vs3Child(unsigned long long token) {
    return createCommon(31, 0, token, 0, 0, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createStVersus1vs1Parent(unsigned long long chatRoomID,
                                                                         bool realEvent) {
    return switchable(createCommon(32, 0, 0, 1, chatRoomID, realEvent), false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createStVersus1vs1Child(unsigned long long token, bool) {
    return createCommon(33, 0, token, 2, 0, false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createStVersus2vs2Parent(unsigned long long chatRoomID,
                                                                         bool realEvent) {
    return switchable(createCommon(34, 0, 0, 1, chatRoomID, realEvent), false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createStVersus2vs2Child(unsigned long long token, bool realEvent) {
    return createCommon(35, 0, token, 1, 0, realEvent);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createStVersus3vs3Parent(unsigned long long chatRoomID,
                                                                         bool realEvent) {
    return switchable(createCommon(36, 0, 0, 1, chatRoomID, realEvent), false);
}
CslTownBtlEntryPolling* CslTownBtlEntryPolling::createStVersus3vs3Child(unsigned long long token, bool realEvent) {
    return createCommon(37, 0, token, 1, 0, realEvent);
}

// --- leaving

void CslTownBtlEntryPolling::LeaveMatching(unsigned long long chatRoomID, bool force) {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    // Without a town controller there is no queue to carry the command, so the call does nothing.
    if (!town) return;
    CslTown::ActCmdLeaveMatching cmd;
    cmd.mChatRoomID = chatRoomID;
    town->addActCmd(cmd);
    // With force the queue is sent at once; without it the command waits for the queue's next
    // sending.
    if (force) town->sendActCmdForce();
}

// Builds the JSON itself and hands it straight to the HTTP layer. It therefore needs neither the
// town controller nor an enabled queue, unlike LeaveMatching.
void CslTownBtlEntryPolling::LeaveMatchingImmediately(unsigned long long chatRoomID) {
    CslTown::ActCmdLeaveMatching cmd;
    cmd.mChatRoomID = chatRoomID;
    Json::Value action(Json::objectValue);
    cmd.toJson(action);
    HTTPDataMediator::requestImmediately(action, false);
}

void CslTownBtlEntryPolling::debugStartBattleRoomClear() {
#ifndef NDEBUG
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    if (!town) return;
    CslTown::ActCmdDebugBattleRoomClear cmd;
    town->addActCmd(cmd);
    town->sendActCmdForce();
#endif
}

// Drops the room mark first, then sends the leave command if the poller is still polling. The mode
// ends as END, and callbackActCmd overwrites that with FAILED when an error was the cause.
void CslTownBtlEntryPolling::leave() {
    mbInRoom = false;
    leaveIfNecessery();
}

void CslTownBtlEntryPolling::leaveIfNecessery() {
    // Before the entry is sent there is no room to leave, and after a match or a failure the room
    // is no longer this method's concern. Setting END afterwards means a second call, such as the
    // destructor's, sends nothing.
    if (mPollingMode != POLLING_MODE_POLLING && mPollingMode != POLLING_MODE_LEAVING) return;
    LeaveMatching(mChatRoomID, true);
    mPollingMode = POLLING_MODE_END;
}

// Works under the same conditions as leaveIfNecessery, but the request skips the queue.
void CslTownBtlEntryPolling::leaveForNoticication() {
    if (mPollingMode != POLLING_MODE_POLLING && mPollingMode != POLLING_MODE_LEAVING) return;
    LeaveMatchingImmediately(mChatRoomID);
    mPollingMode = POLLING_MODE_END;
}

bool CslTownBtlEntryPolling::isHideUser() const {
    // The master value is the main switch: at 0 the user is shown whatever the lobby or the server
    // says. Otherwise either the lobby's flag or the latest "stealth" value in an answer hides the
    // user.
    if (masterValue(kMasterValueStealth) == 0) return false;
    AuiActCmdCtrl* lobby = AuiActCmdCtrl::mpInstance;
    if (lobby && lobby->mStealthUser) return true;
    return mStealth != 0;
}

// --- room wishes

void CslTownBtlEntryPolling::requestTeamOfVersus(int team) {
    if (!isTeamKindVersus(mEntryKind)) return;
    // The wish is only stored here and sent by a later update. Two calls before that send one
    // request, with the last team given.
    mTeam = team;
    mbTeamRequested = true;
}

void CslTownBtlEntryPolling::requestTeamOfStVersus(int team) {
    if (!isTeamKindStVersus(mEntryKind)) return;
    mTeam = team;
    mbTeamRequested = true;
}

void CslTownBtlEntryPolling::setEvenLevelEnabled(bool enabled) {
    if (!isEvenLevelKind(mEntryKind)) return;
    // Takes effect locally at once; an "evenLv" in a later answer replaces it with the server's
    // value.
    mbEvenLevel = enabled;
    mbEvenLevelRequested = true;
}

// --- the per-frame step

void CslTownBtlEntryPolling::requestSent(float wait) {
    // Called only after a send succeeded, so that each count is matched by one answer. update
    // neither sends nor runs down the timer while the count is above 0, so the wait starts at the
    // answer: with an interval of 3 seconds and an answer after 2, the next poll goes out about 5
    // seconds after the last.
    ++mRequestsInFlight;
    mWaitTimer = wait;
}

// Finished modes do nothing. LEAVING sends one leave command and ends. Otherwise at most one
// request goes out per call, in this order: entry, even level, start, expel, team, poll. Each
// branch returns, so a later wish waits until the earlier one has been answered.
void CslTownBtlEntryPolling::update(float dt) {
    switch (mPollingMode) {
    case POLLING_MODE_MATCHED:
    case POLLING_MODE_ROOM_CLOSED:
    case POLLING_MODE_END:
    case POLLING_MODE_FAILED: return;
    case POLLING_MODE_LEAVING:
        LeaveMatching(mChatRoomID, true);
        mPollingMode = POLLING_MODE_END;
        return;
    default: break;
    }
    // One request out at a time: the next waits for the answer.
    if (mRequestsInFlight > 0) return;
    if (mPollingMode == POLLING_MODE_ENTRY) {
        // While the queue is not ready the entry is tried again on the next frame. The mode
        // changes only after a successful send, and it has to be POLLING by the time the answer
        // arrives, because callbackActCmd ignores answers in other modes.
        if (httpOfEntry()) {
            mPollingMode = POLLING_MODE_POLLING;
            requestSent(mPollInterval);
        }
        return;
    }
    if (mbWaitingAnswer) {
        if (mWaitTimer > 0.f) mWaitTimer -= dt;
        return;
    }
    if (mbEvenLevelRequested) {
        // The flag is cleared before sending. If it stayed set for a kind that cannot send the
        // request, this branch would return on every frame and the polls below would stop.
        mbEvenLevelRequested = false;
        if (httpSetEvenLv()) requestSent(mPollInterval);
        return;
    }
    if (mbStartRequested) {
        mbStartRequested = false;
        if (httpOfStartBattle()) requestSent(mPollInterval);
        return;
    }
    if (!mExpelQueue.empty()) {
        const int user = mExpelQueue.front();
        // Expulsions go out one by one in the order they were asked for, each followed by its own
        // wait before polling goes on.
        mExpelQueue.erase(mExpelQueue.begin());
        if (httpExpelChild(user)) requestSent(kExpelWait);
        return;
    }
    if (mbTeamRequested) {
        mbTeamRequested = false;
        if (httpTeam()) requestSent(mPollInterval);
        return;
    }
    if (mWaitTimer > 0.f) mWaitTimer -= dt;
    // If nothing could be queued the timer stays at or below 0, so the poll is tried again on the
    // next frame.
    if (mWaitTimer <= 0.f && httpOfPolling()) requestSent(mPollInterval);
}

// Every request goes through here. False means that nothing was queued and no answer will come, so
// the caller must not count a request. The waiting flag is set in both cases to match.
bool CslTownBtlEntryPolling::send(CslTown::ActCmdBase& cmd, Callback callback) {
    CslTown::MainController* town = townQueue();
    mbWaitingAnswer = town != nullptr;
    if (!town) return false;
    cmd.setCallback(this, static_cast<CslTown::SEL_ActCmdCallback>(callback));
    town->addActCmd(cmd);
    town->sendActCmdForce();
    return true;
}

namespace {

// Copies the settings shared by most host commands. The subdue command is filled separately in
// httpOfEntry and carries no restriction.
template <class Cmd>
void fillHost(Cmd& cmd, const CslTownBtlEntryPolling& p, double lat, double lon) {
    cmd.mRoomMode = p.mRoomMode;
    cmd.mRestriction = p.mbRestriction;
    cmd.mLat = lat;
    cmd.mLon = lon;
}

}  // namespace

// Picks the entry command by kind and fills it from the members the factory set. Each lambda
// serves one family through its base class, so the 2vs2 and 3vs3 forms share one set of fields and
// a new size needs only a case below.
bool CslTownBtlEntryPolling::httpOfEntry() {
    double lat = 0.0, lon = 0.0;
    AuiActCmdCtrl::requestPosition(lat, lon);
    const Callback cb = &CslTownBtlEntryPolling::callbackActCmd;
    // The versus, StVersus, siege and subdue commands carry the chat room as a 32-bit value; the
    // league, trophy, tournament and stadium commands carry the full 64-bit ID.
    const int32_t chatLow = CslTown::chatRoomIDLow32(mChatRoomID);
    auto leagueParent = [&](CslTown::ActCmdEntryLeagueParentBase&& cmd) {
        cmd.mLeaderUnitID = mLeaderUnitID;
        cmd.mChatRoomID = mChatRoomID;
        fillHost(cmd, *this, lat, lon);
        return send(cmd, cb);
    };
    auto leagueChild = [&](CslTown::ActCmdEntryLeagueChildBase&& cmd) {
        cmd.mToken = mToken;
        cmd.mLeaderUnitID = mLeaderUnitID;
        cmd.mAudience = mViewer;
        return send(cmd, cb);
    };
    auto versusParent = [&](CslTown::ActCmdEntryVersusParentBase&& cmd) {
        cmd.mLeaderUnitID = mLeaderUnitID;
        cmd.mChatRoomID = chatLow;
        cmd.mRealEvent = mbRealEvent;
        fillHost(cmd, *this, lat, lon);
        return send(cmd, cb);
    };
    // The team is passed as the server counts it, from 0. The 1vs1 case passes 1, the second team;
    // the larger rooms pass mTeam - 1, so team 1 is sent as 0 and team 2 as 1.
    auto versusChild = [&](CslTown::ActCmdEntryVersusChildBase&& cmd, int team) {
        cmd.mToken = mToken;
        cmd.mLeaderUnitID = mLeaderUnitID;
        cmd.mTeam = team;
        cmd.mEntryCode = mEntryCode;
        cmd.mAudience = mViewer;
        cmd.mRealEvent = mbRealEvent;
        return send(cmd, cb);
    };
    // The StVersus and stadium commands are sent without a leader unit.
    auto stVersusParent = [&](CslTown::ActCmdEntryStVersusParentBase&& cmd) {
        cmd.mChatRoomID = chatLow;
        cmd.mRealEvent = mbRealEvent;
        fillHost(cmd, *this, lat, lon);
        return send(cmd, cb);
    };
    auto stVersusChild = [&](CslTown::ActCmdEntryStVersusChildBase&& cmd, int team) {
        cmd.mToken = mToken;
        cmd.mTeam = team;
        cmd.mEntryCode = mEntryCode;
        cmd.mAudience = mViewer;
        cmd.mRealEvent = mbRealEvent;
        return send(cmd, cb);
    };
    auto subdueParent = [&](CslTown::ActCmdEntrySubdueParent&& cmd) {
        cmd.mStageID = mStageID;
        cmd.mLeaderUnitID = mLeaderUnitID;
        cmd.mChatRoomID = chatLow;
        cmd.mRoomMode = mRoomMode;
        cmd.mLat = lat;
        cmd.mLon = lon;
        return send(cmd, cb);
    };
    auto subdueChild = [&](CslTown::ActCmdEntrySubdueChild&& cmd) {
        cmd.mToken = mToken;
        cmd.mLeaderUnitID = mLeaderUnitID;
        return send(cmd, cb);
    };
    auto trophyParent = [&](CslTown::ActCmdEntryTrophyBattleParentBase&& cmd) {
        cmd.mTrophyID = mTrophyID;
        cmd.mLeaderUnitID = mLeaderUnitID;
        cmd.mChatRoomID = mChatRoomID;
        cmd.mEntryType = mTrophyEntryType;
        fillHost(cmd, *this, lat, lon);
        return send(cmd, cb);
    };
    auto trophyChild = [&](CslTown::ActCmdEntryTrophyBattleChildBase&& cmd) {
        cmd.mToken = mToken;
        cmd.mTrophyID = mTrophyID;
        cmd.mLeaderUnitID = mLeaderUnitID;
        cmd.mEntryType = mTrophyEntryType;
        return send(cmd, cb);
    };
    auto gctParent = [&](CslTown::ActCmdEntryGroupChatTournamentParentBase&& cmd) {
        cmd.mLeaderUnitID = mLeaderUnitID;
        cmd.mChatRoomID = mChatRoomID;
        fillHost(cmd, *this, lat, lon);
        return send(cmd, cb);
    };
    auto gctChild = [&](CslTown::ActCmdEntryGroupChatTournamentChildBase&& cmd) {
        cmd.mToken = mToken;
        cmd.mLeaderUnitID = mLeaderUnitID;
        return send(cmd, cb);
    };
    auto stadiumParent = [&](CslTown::ActCmdEntryStadiumParentBase&& cmd) {
        cmd.mChatRoomID = mChatRoomID;
        fillHost(cmd, *this, lat, lon);
        return send(cmd, cb);
    };
    auto stadiumChild = [&](CslTown::ActCmdEntryStadiumChildBase&& cmd) {
        cmd.mToken = mToken;
        return send(cmd, cb);
    };

    switch (mEntryKind) {
    case 0: {
        // Player and audience share this command; the viewer flag and the token tell them apart.
        CslTown::ActCmdEntryLeague1vs1 cmd;
        cmd.mLeaderUnitID = mLeaderUnitID;
        cmd.mAudience = mViewer;
        cmd.mToken = mToken;
        return send(cmd, cb);
    }
    case 1: return leagueParent(CslTown::ActCmdEntryLeague2vs2Parent());
    case 2: return leagueChild(CslTown::ActCmdEntryLeague2vs2Child());
    case 3: return leagueParent(CslTown::ActCmdEntryLeague3vs3Parent());
    case 4: return leagueChild(CslTown::ActCmdEntryLeague3vs3Child());
    case 5: {
        // A rematch has no entry command of its own: it begins with the league start command, and
        // its answer is handled like that of an entry.
        CslTown::ActCmdStartLeague cmd;
        cmd.mInRoom = AuiCtrl::InRoom;
        return send(cmd, cb);
    }
    case 6: {
        mRoomMode = AuiCtrl::siRoomMode;
        // Mode 1 is sent as 5 while the second recruitment form is enabled; other modes go
        // unchanged.
        if (mRoomMode == 1 && masterValue(kMasterValueRecruitment2) != 0) mRoomMode = 5;
        CslTown::ActCmdEntrySiegeParent cmd;
        cmd.mTargetUserID = mTargetUserID;
        cmd.mLeaderUnitID = mLeaderUnitID;
        cmd.mChatRoomID = chatLow;
        fillHost(cmd, *this, lat, lon);
        return send(cmd, cb);
    }
    case 7: {
        CslTown::ActCmdEntrySiegeChild cmd;
        cmd.mToken = mToken;
        cmd.mLeaderUnitID = mLeaderUnitID;
        return send(cmd, cb);
    }
    case 8: return versusParent(CslTown::ActCmdEntryVersus1vs1Parent());
    case 9: return versusChild(CslTown::ActCmdEntryVersus1vs1Child(), 1);
    case 10: return versusParent(CslTown::ActCmdEntryVersus2vs2Parent());
    case 11: return versusChild(CslTown::ActCmdEntryVersus2vs2Child(), mTeam - 1);
    case 12: return versusParent(CslTown::ActCmdEntryVersus3vs3Parent());
    case 13: return versusChild(CslTown::ActCmdEntryVersus3vs3Child(), mTeam - 1);
    case 14: return subdueParent(CslTown::ActCmdEntrySubdueParent());
    case 15: return subdueChild(CslTown::ActCmdEntrySubdueChild());
    case 16: {
        CslTown::ActCmdEntryTrophyBattle1vs1 cmd;
        cmd.mTrophyID = mTrophyID;
        cmd.mLeaderUnitID = mLeaderUnitID;
        cmd.mEntryType = mTrophyEntryType;
        return send(cmd, cb);
    }
    case 17: return trophyParent(CslTown::ActCmdEntryTrophyBattle2vs2Parent());
    case 18: return trophyChild(CslTown::ActCmdEntryTrophyBattle2vs2Child());
    case 19: return trophyParent(CslTown::ActCmdEntryTrophyBattle3vs3Parent());
    case 20: return trophyChild(CslTown::ActCmdEntryTrophyBattle3vs3Child());
    case 21: return gctParent(CslTown::ActCmdEntryGroupChatTournament_4_Parent());
    case 22: return gctChild(CslTown::ActCmdEntryGroupChatTournament_4_Child());
    case 23: return gctParent(CslTown::ActCmdEntryGroupChatTournament_8_Parent());
    case 24: return gctChild(CslTown::ActCmdEntryGroupChatTournament_8_Child());
    case 25: return subdueParent(CslTown::ActCmdEntrySpecialSubdueParent());
    case 26: return subdueChild(CslTown::ActCmdEntrySpecialSubdueChild());
    case 27: {
        CslTown::ActCmdEntryStadium1vs1 cmd;
        return send(cmd, cb);
    }
    case 28: return stadiumParent(CslTown::ActCmdEntryStadium2vs2Parent());
    case 29: return stadiumChild(CslTown::ActCmdEntryStadium2vs2Child());
    case 30: return stadiumParent(CslTown::ActCmdEntryStadium3vs3Parent());
    case 31: return stadiumChild(CslTown::ActCmdEntryStadium3vs3Child());
    case 32: return stVersusParent(CslTown::ActCmdEntryStVersus1vs1Parent());
    case 33: return stVersusChild(CslTown::ActCmdEntryStVersus1vs1Child(), 1);
    case 34: return stVersusParent(CslTown::ActCmdEntryStVersus2vs2Parent());
    case 35: return stVersusChild(CslTown::ActCmdEntryStVersus2vs2Child(), mTeam - 1);
    case 36: return stVersusParent(CslTown::ActCmdEntryStVersus3vs3Parent());
    case 37: return stVersusChild(CslTown::ActCmdEntryStVersus3vs3Child(), mTeam - 1);
    default: return false;
    }
}

bool CslTownBtlEntryPolling::httpOfPolling() {
    CslTown::ActCmdWaitMatching cmd;
    cmd.setAcceptEncoding(true);
    // A changed mode is sent just ahead of the poll, and only by pollers marked switchable. The
    // master value chooses between the command that names the new mode and the one that takes no
    // argument. Copying the mode afterwards keeps the next poll from sending it again, unless an
    // answer has brought a different one.
    if (mbRoomModeSwitchable && mRoomMode != mRequestedRoomMode) {
        if (AuiActCmdCtrl* lobby = AuiActCmdCtrl::mpInstance) {
            if (masterValue(kMasterValueRecruitment2) != 0) lobby->sendCmd_SwitchRecruitmentCond2(mRequestedRoomMode);
            else lobby->sendCmd_SwitchRecruitmentCond();
        }
        mRoomMode = mRequestedRoomMode;
    }
    return send(cmd, &CslTownBtlEntryPolling::callbackActCmd);
}

// Only kinds that can start a battle have a case. Guests, the rematch, the 1vs1 trophy entry and
// the tournaments get false, and update then simply goes on polling.
bool CslTownBtlEntryPolling::httpOfStartBattle() {
    const Callback cb = &CslTownBtlEntryPolling::callbackActCmd;
    switch (mEntryKind) {
    case 0:
    case 1:
    case 3: {
        CslTown::ActCmdStartLeague cmd;
        cmd.mInRoom = AuiCtrl::InRoom;
        return send(cmd, cb);
    }
    case 6: {
        CslTown::ActCmdStartSiege cmd;
        // The count comes from the last answer read by setClientInfoToMap, so it is 0 until one
        // has arrived.
        cmd.mMemberCount = mMyTeamMemberCount;
        cmd.mInRoom = AuiCtrl::InRoom;
        return send(cmd, cb);
    }
    case 14: {
        CslTown::ActCmdStartSubdue cmd;
        cmd.mMemberCount = mMyTeamMemberCount;
        cmd.mInRoom = AuiCtrl::InRoom;
        return send(cmd, cb);
    }
    case 8:
    case 10:
    case 12: {
        CslTown::ActCmdStartVersus cmd;
        cmd.mInRoom = AuiCtrl::InRoom;
        return send(cmd, cb);
    }
    case 17:
    case 19: {
        CslTown::ActCmdStartTrophyBattle cmd;
        return send(cmd, cb);
    }
    case 25: {
        CslTown::ActCmdStartSubdueSpecial cmd;
        cmd.mMemberCount = mMyTeamMemberCount;
        return send(cmd, cb);
    }
    case 27:
    case 28:
    case 30: {
        CslTown::ActCmdStartStadium cmd;
        return send(cmd, cb);
    }
    case 32:
    case 34:
    case 36: {
        CslTown::ActCmdStartStVersus cmd;
        return send(cmd, cb);
    }
    default: return false;
    }
}

bool CslTownBtlEntryPolling::httpExpelChild(int userID) {
    if (!isHostKind(mEntryKind)) return false;
    CslTown::ActCmdExpelChild cmd;
    cmd.mTargetUserID = userID;
    // The other callback takes an answer as a full description of the room; this one only closes
    // the request.
    return send(cmd, &CslTownBtlEntryPolling::callbackActCmdNoResponse);
}

bool CslTownBtlEntryPolling::httpTeam() {
    const Callback cb = &CslTownBtlEntryPolling::callbackActCmd;
    if (isTeamKindVersus(mEntryKind)) {
        CslTown::ActCmdEntryTeamVersus cmd;
        cmd.mToken = mToken;
        // Teams 1 and 2 become 0 and 1 for the server. The entry token goes along to name the
        // room.
        cmd.mTeam = mTeam - 1;
        return send(cmd, cb);
    }
    if (isTeamKindStVersus(mEntryKind)) {
        CslTown::ActCmdEntryTeamStVersus cmd;
        cmd.mToken = mToken;
        cmd.mTeam = mTeam - 1;
        return send(cmd, cb);
    }
    return false;
}

bool CslTownBtlEntryPolling::httpSetEvenLv() {
    if (!isEvenLevelKind(mEntryKind)) return false;
    CslTown::ActCmdSetEvenLvVersus cmd;
    // Sends the value that setEvenLevelEnabled has already stored.
    cmd.mFlag = mbEvenLevel;
    return send(cmd, &CslTownBtlEntryPolling::callbackActCmd);
}

// --- answers

void CslTownBtlEntryPolling::answerCounted() {
    // The count stops at its maximum and so cannot overflow. It runs before the mspRunning check
    // in both callbacks, so it includes answers that are then ignored.
    if (mAnswerCount < kAnswerCountMax) ++mAnswerCount;
}

void CslTownBtlEntryPolling::callbackActCmdNoResponse(const Json::Value&) {
    answerCounted();
    if (mspRunning != this) return;
    // Frees the next request without reading the answer; a failed expulsion therefore does not end
    // the polling.
    if (mRequestsInFlight > 0) --mRequestsInFlight;
    mbWaitingAnswer = false;
}

void CslTownBtlEntryPolling::callbackActCmd(const Json::Value& answer) {
    answerCounted();
    if (mspRunning != this) return;
    mbWaitingAnswer = false;
    // An answer that arrives after the room was left or the poller ended is dropped here.
    // Otherwise it could bring a finished poller back into a room.
    if (mPollingMode != POLLING_MODE_POLLING) return;
    if (mRequestsInFlight > 0) --mRequestsInFlight;

    // A null answer means that the request itself failed, and the reason is in the command
    // manager's last error. Code 600 ends the poller without a leave request. Code 601 only raises
    // a notice for a player already in the room, who goes on polling, and fails one who is not.
    if (answer.isNull()) {
        mErrorCode = CslTown::ActCmdMgr::msLastErr;
        if (mErrorCode == 600) {
            mPollingMode = POLLING_MODE_FAILED;
        } else if (mErrorCode == 601) {
            if (mbInRoom) {
                mErrorCode = 0;
                mbFullMemberNotice = true;
            } else {
                mPollingMode = POLLING_MODE_FAILED;
            }
        } else {
            // Codes the lobby does not accept, and 0, become 1, so a failed poller has an error
            // code that is not 0.
            if (AuiActCmdCtrl::mpInstance && !AuiActCmdCtrl::isValidError(mErrorCode)) mErrorCode = 1;
            if (mErrorCode == 0) mErrorCode = 1;
            mPollingMode = POLLING_MODE_FAILED;
            LeaveMatching(mChatRoomID, true);
        }
        return;
    }

    JsonValue::readInt(answer, "stealth", mStealth);
    // Starts as an error, so an answer without "errorCode" counts as failed.
    mErrorCode = 1;
    JsonValue::readInt(answer, "errorCode", mErrorCode);
    if (JsonValue::isString(answer, "text1")) {
        mText1 = JsonValue::getString(answer, "text1");
        mbHasText1 = true;
    }
    if (mErrorCode != 0) {
        // leave has to run while the mode is still POLLING, since it sends nothing otherwise. It
        // sets END, so FAILED is written after it.
        leave();
        mPollingMode = POLLING_MODE_FAILED;
        return;
    }
    // Tournament answers have no team or member part, so they skip everything below. The returned
    // mode replaces POLLING whatever it is, so one answer decides the entry.
    if (entryKind().battleMode == static_cast<int>(Battle::BattleMode::GroupChatTournament)) {
        mPollingMode = setResultForGroupChatTournament(answer);
        mbInRoom = mPollingMode == POLLING_MODE_MATCHED;
        return;
    }
    const Json::Value& myTeam = JsonValue::getObject(answer, "myTeamInfo");
    // No team record, or state 0, means the player is no longer in a room. There is nothing to
    // leave, so the poller ends without a request.
    if (!myTeam.isObject() || JsonValue::getInt(myTeam, "state") == 0) {
        mPollingMode = POLLING_MODE_END;
        mbInRoom = false;
        return;
    }
    mRoomState = JsonValue::getInt(myTeam, "state");
    mbInRoom = true;
    if (JsonValue::has(answer, "rewards")) mRewardMoney = JsonValue::getInt(JsonValue::member(answer, "rewards"), "getMoney");
    int code = 0;
    if (readEntryCode(JsonValue::member(myTeam, "entryCode"), code)) {
        mEntryCode = code;
        // The lobby gets the code too; a poller created later in room mode 4 reads it from there.
        if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->mRoomCode = code;
    }
    // Done before the tests below, so the member list is up to date even when the room has just
    // closed or has no server yet.
    setClientInfoToMap(answer);
    if (mRoomState == 20) {
        mPollingMode = POLLING_MODE_ROOM_CLOSED;
        return;
    }
    const Json::Value& room = JsonValue::member(answer, "roomInfo");
    // No battle server has been assigned yet: the mode stays POLLING and the next poll asks again.
    if (room.isNull() || (room.isArray() && room.empty())) return;
    // A player has to appear in the member list before the hand-over, which is built from that
    // list. Viewers are not members, so they are let through.
    if (mViewer == 0 && mMembers.find(CslTown::GetCurrentUserID()) == mMembers.end()) return;
    mPollingMode = setResultForBattle(answer);
}

// --- the member list

void CslTownBtlEntryPolling::readTeam(const Json::Value& answer, const char* idsKey, const char* listKey, bool myTeam,
                                      std::vector<unsigned int>& collected) {
    // Without both the ID list and the records nothing is collected for this team, and
    // setClientInfoToMap then removes its members from the map.
    if (!JsonValue::has(answer, idsKey) || !JsonValue::has(answer, listKey)) return;
    JsonValue::readInt(JsonValue::member(answer, "myTeamInfo"), "winCount", mMyTeamWinCount);
    JsonValue::readInt(JsonValue::member(answer, "enemyTeamInfo"), "winCount", mEnemyTeamWinCount);
    const int teamWins = myTeam ? mMyTeamWinCount : mEnemyTeamWinCount;
    const Json::Value& ids = JsonValue::getArray(answer, idsKey);
    const Json::Value& list = JsonValue::member(answer, listKey);
    for (const Json::Value& idValue : ids) {
        const unsigned int user = JsonValue::toUInt(idValue);
        // The records are keyed by the ID in signed form, so user 4294967295 is looked up as "-1".
        const std::string key = std::to_string(static_cast<int>(user));
        const Json::Value& record = JsonValue::member(list, key);
        auto known = mMembers.find(user);
        if (known == mMembers.end()) {
            // A user seen for the first time needs a record to be added; one already in the map
            // stays a member without it.
            if (!JsonValue::has(list, key.c_str())) continue;
            known = mMembers.emplace(user, ClientInfo()).first;
        }
        known->second.decodeJson(record, user, myTeam);
        known->second.mWinCount = teamWins;
        collected.push_back(user);
    }
}

void CslTownBtlEntryPolling::copyAudience(const Json::Value& from) {
    const Json::Value& max = JsonValue::member(from, "audienceMax");
    if (max.isNumeric()) mAudienceMax = JsonValue::toInt(max);
    const Json::Value& num = JsonValue::member(from, "audienceNum");
    // The current number is taken only when the answer gives a maximum as well, so the pair shown
    // in the lobby belongs together.
    if (num.isNumeric() && !max.isNull()) mAudienceNum = JsonValue::toInt(num);
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) {
        lobby->mAudienceNum = mAudienceNum;
        lobby->mAudienceMax = mAudienceMax;
    }
}

// Brings the member map in line with one answer: both teams are read, members named in neither are
// removed, and then sides, audience and room settings follow. setResultForBattle relies on the
// sides set here, so this has to run first.
void CslTownBtlEntryPolling::setClientInfoToMap(const Json::Value& answer) {
    mbMemberInfoUpdated = true;
    std::vector<unsigned int> collected;
    readTeam(answer, "myTeamMemberIDArray", "myTeamMemberList", true, collected);
    // Taken between the two calls, while the list holds only the player's own team.
    mMyTeamMemberCount = static_cast<int>(collected.size());
    readTeam(answer, "enemyTeamMemberIDArray", "enemyTeamMemberList", false, collected);
    for (auto it = mMembers.begin(); it != mMembers.end();) {
        if (std::find(collected.begin(), collected.end(), it->first) == collected.end()) it = mMembers.erase(it);
        else ++it;
    }
    const Json::Value& myTeam = JsonValue::member(answer, "myTeamInfo");
    const Json::Value& enemyTeam = JsonValue::member(answer, "enemyTeamInfo");
    if (JsonValue::has(answer, "battleInfo")) {
        const Json::Value& battle = JsonValue::member(answer, "battleInfo");
        const unsigned teamA = JsonValue::getUInt(battle, "teamID1");
        auto sideOf = [teamA](const Json::Value& team) {
            if (team.isNull()) return 0;
            // Side 1 is the team listed first in battleInfo, side 2 the other, and 0 means there
            // is no team record. With teamID1 70, a player in team 71 gets side 2 and the
            // opponents in team 70 get side 1.
            return JsonValue::getUInt(team, "teamID") == teamA ? 1 : 2;
        };
        const int mySide = sideOf(myTeam);
        const int otherSide = sideOf(enemyTeam);
        if (isVersusWebMode(webModeOf(myTeam))) copyAudience(battle);
        for (auto& member : mMembers) member.second.mTeamIndex = member.second.mbMyTeam ? mySide : otherSide;
    }
    if (myTeam.isObject()) {
        // Each when the record holds it: a poll that does not name the room
        // kind must not look like a change of it.
        if (JsonValue::isString(myTeam, "createDate")) mCreateDate = JsonValue::getString(myTeam, "createDate");
        JsonValue::readInt(myTeam, "stageID", mStageID);
        JsonValue::readInt(myTeam, "subdueID", mSubdueID);
        JsonValue::readInt(myTeam, "roomMode", mRoomMode);
        if (JsonValue::has(myTeam, "mode") && !isVersusWebMode(webModeOf(myTeam))) copyAudience(myTeam);
    }
    const Json::Value& battle = JsonValue::member(answer, "battleInfo");
    // The server's value replaces the local one, including a wish made by setEvenLevelEnabled.
    if (battle.isObject() && JsonValue::has(battle, "evenLv")) mbEvenLevel = JsonValue::getInt(battle, "evenLv") != 0;
}

// --- hand-overs

void CslTownBtlEntryPolling::failRefusedAddress() {
    engine::log("CslTownBtlEntryPolling : the battle server address is refused; the room is left");
    // Shared by both hand-overs. It reports the general error 1 and leaves the room at once; the
    // caller returns FAILED, which also keeps the destructor from sending a second leave.
    mErrorCode = 1;
    mbInRoom = false;
    LeaveMatching(mChatRoomID, true);
}

// Checks the answer, then fills gBattleClientInfo for the battle scene and returns the mode the
// poller should take. The order matters: the global is cleared first, then the mode is set, then
// the address, and the later steps refine what those set.
CslTownBtlEntryPolling::PollingMode CslTownBtlEntryPolling::setResultForBattle(const Json::Value& answer) {
    const Json::Value& room = JsonValue::member(answer, "roomInfo");
    const Json::Value& myTeam = JsonValue::member(answer, "myTeamInfo");
    const Json::Value& enemyTeam = JsonValue::member(answer, "enemyTeamInfo");
    const Json::Value& battle = JsonValue::member(answer, "battleInfo");
    // All four records are needed for the values below; if one is missing the poller ends without
    // a match.
    if (room.isNull() || myTeam.isNull() || enemyTeam.isNull() || battle.isNull()) return POLLING_MODE_END;

    const std::string ip = JsonValue::getString(room, "ip_addr");
    const int port = JsonValue::getInt(room, "port");
    if (!isUsableBattleServer(ip, port)) {
        failRefusedAddress();
        return POLLING_MODE_FAILED;
    }
    const unsigned teamA = JsonValue::getUInt(battle, "teamID1");
    const unsigned teamB = JsonValue::getUInt(battle, "teamID2");
    const bool sideA = JsonValue::getUInt(myTeam, "teamID") == teamA;
    const int mySide = sideA ? 1 : 2;
    const int myCount = JsonValue::getInt(myTeam, "memberNum");
    const int enemyCount = JsonValue::getInt(enemyTeam, "memberNum");
    // The counts are reordered from mine and theirs to first and second team. If my team of 2 is
    // the second team and faces 3, then mySide is 2, countA is 3 and countB is 2.
    const int countA = sideA ? myCount : enemyCount;
    const int countB = sideA ? enemyCount : myCount;

    const EntryKind& kind = entryKind();
    const auto mode = static_cast<Battle::BattleMode>(kind.battleMode);
    // Nothing from an earlier battle may remain, because some fields below are set only under
    // conditions.
    gBattleClientInfo.clear(CslTown::GetCurrentUserID());
    gBattleClientInfo.setMode(mode, static_cast<Battle::SubMode>(kind.subMode), mbEvenLevel);
    gBattleClientInfo.setTeamID_AB(teamA, teamB);
    if (!gBattleClientInfo.setIpAddrAndPort(ip.c_str(), port, JsonValue::getInt(myTeam, "battleID"),
                                            JsonValue::getInt(room, "roomID"), countA, countB)) {
        // Clears the mode and team IDs set just above, so a refused address leaves no half-filled
        // battle behind.
        gBattleClientInfo.clear(CslTown::GetCurrentUserID());
        failRefusedAddress();
        return POLLING_MODE_FAILED;
    }

    const bool disconnectRule = Battle::IsLeague1vs1DisconnectUserStartBattle(master());
    // The rematch kind has sub-mode 0 in the table because its size is not known at entry. One
    // member on each side, with both teams reporting the 1vs1 web mode, settles it as 1vs1 when
    // the disconnect rule is on.
    if (mEntryKind == 5 && countA == 1 && countB == 1) {
        const int league1vs1 = Battle::GetWebBattleModeValue(Battle::BattleMode::League, Battle::SubMode::OneVsOne, 1);
        if (webModeOf(myTeam) == league1vs1 && webModeOf(enemyTeam) == league1vs1 &&
            gBattleClientInfo.subMode == Battle::SubMode::None && disconnectRule)
            gBattleClientInfo.subMode = Battle::SubMode::OneVsOne;
    }
    // Depends on the sub-mode, so it has to come after the rematch has been settled above.
    if (Battle::IsModeLeague(mode) && gBattleClientInfo.subMode == Battle::SubMode::OneVsOne && disconnectRule &&
        JsonValue::has(enemyTeam, "userID"))
        gBattleClientInfo.enemyUserID = JsonValue::getUInt(enemyTeam, "userID");

    if (mViewer != 0) {
        gBattleClientInfo.setAudience(true);
        // A viewer takes no part, so the first member of the watched team is set as the dummy
        // current user; an empty list leaves it alone.
        if (const unsigned first = firstUserID(answer, "myTeamMemberIDArray"))
            CLDB::SetDummyCurrentUserIDForCheckReplay(first);
    }
    int audience = 0;
    if (Battle::IsModeVersus(mode) && JsonValue::has(battle, "audienceNum")) {
        audience = JsonValue::getInt(battle, "audienceNum");
    } else {
        // Outside versus, or when the battle record has no number, the viewers of both teams are
        // added: 3 and 4 give 7.
        audience = JsonValue::getInt(myTeam, "audienceNum") + JsonValue::getInt(enemyTeam, "audienceNum");
    }
    gBattleClientInfo.setAudienceMemberCount(audience);
    gBattleClientInfo.setMyUserParam(mySide, mLeaderUnitID);

    if (Battle::IsModeSiege(mode) || Battle::IsModeSubdue(mode)) {
        // Guests enter without a target, so the first enemy member is used and kept. A host's
        // target, given to its factory, is not replaced.
        if (mTargetUserID == 0) mTargetUserID = firstUserID(answer, "enemyTeamMemberIDArray");
        if (Battle::IsModeSiege(mode)) gBattleClientInfo.setLootTargetUserID(mTargetUserID);
        else gBattleClientInfo.setSubdueTargetUserIDAndStageID(mTargetUserID, mStageID);
    }
    const auto me = mMembers.find(CslTown::GetCurrentUserID());
    // A viewer has no entry in the map, so the name is not set for one.
    if (me != mMembers.end()) gBattleClientInfo.name = me->second.mName;
    gBattleClientInfo.clearClientInfo();
    for (const auto& member : mMembers) gBattleClientInfo.addClientInfo(member.first, member.second.mTeamIndex);
    // With this mode update stops sending, and the destructor no longer leaves the room.
    return POLLING_MODE_MATCHED;
}

// The tournament hand-over. It differs from setResultForBattle in taking the player's name, castle
// level and leader from the local player data, as these answers bring no member list.
CslTownBtlEntryPolling::PollingMode CslTownBtlEntryPolling::setResultForGroupChatTournament(
    const Json::Value& answer) {
    const Json::Value& room = JsonValue::member(answer, "roomInfo");
    const Json::Value& tournament = JsonValue::member(answer, "tournamentInfo");
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // Without a room, tournament data or a current player there is nothing to hand over, and the
    // poller ends.
    if (!room.isObject() || tournament.isNull() || !player) return POLLING_MODE_END;
    const std::string ip = JsonValue::getString(room, "ip_addr");
    const int port = JsonValue::getInt(room, "port");
    if (!isUsableBattleServer(ip, port)) {
        failRefusedAddress();
        return POLLING_MODE_FAILED;
    }
    const int leader = mLeaderUnitID < 1 ? kDefaultLeaderUnitID : mLeaderUnitID;
    const std::string leaderName = player->getUnitCustomName(leader);
    // The parent kinds 21 and 23 are the four- and eight-entry forms; 22 and 24 are their guests.
    const bool parent = mEntryKind == 21 || mEntryKind == 23;
    const Json::Value& rewards = JsonValue::member(answer, "rewardInfo");
    // The reward list is passed on as compact JSON text, and only when it is a non-empty array.
    const std::string reward = rewards.isArray() && !rewards.empty() ? JsonValue::toCompactString(rewards) : "";
    gBattleClientInfo.clear(CslTown::GetCurrentUserID());
    // The sub-mode comes from the table, 5 for kinds 21 and 22 and 6 for 23 and 24. Even level is
    // off here whatever mbEvenLevel says.
    gBattleClientInfo.setMode(Battle::BattleMode::GroupChatTournament, static_cast<Battle::SubMode>(entryKind().subMode),
                              false);
    if (!gBattleClientInfo.setIpAddrAndPortAndTournamentParameter(
            ip.c_str(), port, JsonValue::getInt(room, "roomID"), JsonValue::getUInt64(tournament, "chatRoomID"),
            JsonValue::getUInt64(tournament, "tournamentID"), parent, CslTown::GetCurrentUserName(), leader,
            leaderName, static_cast<unsigned>(player->getCastleLevel()), reward)) {
        // As in setResultForBattle, a refused address leaves the battle data cleared and the room
        // left.
        gBattleClientInfo.clear(CslTown::GetCurrentUserID());
        failRefusedAddress();
        return POLLING_MODE_FAILED;
    }
    return POLLING_MODE_MATCHED;
}
