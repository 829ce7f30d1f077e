#pragma once
// The friend request controller: the one object through which the friend
// screens and the badge exchange talk to the game server. A screen calls a
// send operation, polls isAccEnd() every frame, then reads the result code
// (-2 idle, -1 in flight, then the answer's error code, 0 for success) and,
// for searches, the found players. The answers also update the player's
// friend list and fill the badge exchange's list. The town's social
// buildings make sure it exists; once made it stays for the rest of the
// process (a state reset lets it go). One request at a time: the result and
// the target user are shared by all of them.

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CastleTown/FriendInfo.h"
#include "Util/DateTime.h"
#include "Util/Singleton.h"
#include "engine/scene/Node.h"

namespace DataBase {
class MasterBadge;
class MasterBadgeDispData;
}  // namespace DataBase

namespace CslTown {

// One player found by a search or by location.
struct NearsInfo {
    NearsInfo() { reset(); }
    // The values every record gets before an answer element is read into it.
    void reset();

    unsigned mUserID;
    int mUnitCount;
    int mLeaderUnitID;
    int mFriendCount;
    int mCannonLv;
    int mCastleLv;
    int mCenterWallLv;
    int mSideWallLv;
    int mIsFriend;
    int mLat;  // degrees x 10000
    int mLon;
    int mStatus;  // EFriendStatus
    int mUmap;
    int mTsuyoPt;
    int mMaxTsuyoPt;
    int mLeagueClass;
    WinLoseData mWinLose;
    std::string mLeaderUnitName;
    std::string mName;
    std::string mFriendCode;
    Util::DateTime mAccessTime;
    int mTrophyCount[3];
    int mHaveBadgeByRank[3];
};

struct CharaBadgeGainCond {
    int flag = 0;  // 1: met
    std::string text;
};

// One character badge of the exchange list.
struct CharaBadgeInfo {
    CharaBadgeInfo() { clean(); }
    void clean();

    int mBadgeID = 0;
    bool mbHave = false;
    bool mbComplete = false;
    const DataBase::MasterBadge* mpBadge = nullptr;
    const DataBase::MasterBadgeDispData* mpDispData = nullptr;
    std::vector<std::string> mEffectTextList;
    std::vector<CharaBadgeGainCond> mGainCondList;
};

class FriendActCmdCtrl : public engine::Node, public Singleton<FriendActCmdCtrl> {
public:
    static constexpr int kIdle = -2;
    static constexpr int kInFlight = -1;
    // "friend/friendSearch" finding nobody.
    static constexpr int kErrNobodyFound = 9999;
    // "exchange/exchangeBadge" answered without a badge.
    static constexpr int kErrNoBadge = 1;

    // The live controller, made (and kept for the process) when none exists.
    static FriendActCmdCtrl* create();
    ~FriendActCmdCtrl() override;
    void update(float dt) override;

    bool sendCmd_friendInfo();
    bool sendCmd_friendApply(unsigned userID, int applyType);
    bool sendCmd_friendApplyCancel(unsigned userID);
    bool sendCmd_friendApplyAllow(unsigned userID);
    bool sendCmd_friendApplyDeny(unsigned userID);
    bool sendCmd_friendDelete(unsigned userID);
    bool sendCmd_friendSearchByID(const char* publicUserID);
    bool sendCmd_friendSearchByName(const char* name);
    bool sendCmd_friendSearchByBattle();
    bool sendCmd_exchangeInfo();
    bool sendCmd_exchangeBadge(int badgeID);
    // Sends the last location fix; without one nothing is sent and the
    // request ends at once with an empty list.
    bool sendCmd_friendSendLocation();

    // Another account (or none) is signed in: the found players and the
    // player shown on the detail page go.
    static void forgetAccountRecords();

    bool isAccEnd() const { return mResult != kInFlight; }
    int getResult() const { return mResult; }
    void reset();
    // Found players get status 1 (they leave lists that show 0 and 2).
    void setRequestedStatus(unsigned userID);
    void ignoreUser(unsigned userID);
    bool selectNears(int index);
    const std::vector<NearsInfo>& getNearsList() const { return mNearsList; }
    void clearNearsList() { mNearsList.clear(); }
    const NearsInfo& getSelectedNears() const { return mSelectedNears; }
    unsigned getTargetUserID() const { return mTargetUserID; }

    static std::string getJsonString(const char* key, const Json::Value& object, const char* def);
    static int getJsonInt(const char* key, const Json::Value& object, int def);
    static unsigned getJsonU32(const char* key, const Json::Value& object, unsigned def);
    static uint64_t getJsonU64(const char* key, const Json::Value& object, uint64_t def);

    // The answers (the request queue calls them with the action's error in
    // ActCmdMgr::msLastErr).
    void friendApplyCallback(const Json::Value& answer);
    void friendApplyCancelCallback(const Json::Value& answer);
    void friendApplyAllowCallback(const Json::Value& answer);
    void friendApplyDenyCallback(const Json::Value& answer);
    void friendDeleteCallback(const Json::Value& answer);
    void friendInfoCallback(const Json::Value& answer);
    void friendSearchByIDCallback(const Json::Value& answer);
    void friendSearchByNameCallback(const Json::Value& answer);
    void friendSearchByBattleCallback(const Json::Value& answer);
    void friendSendLocationCallback(const Json::Value& answer);
    void exchangeInfoCallback(const Json::Value& answer);
    void exchangeBadgeCallback(const Json::Value& answer);

    // The found players of a successful search answer's "userList" replace
    // the list.
    void readSearchAnswer(const Json::Value& answer);
    // One found player of a search answer, and of a nearby answer.
    static void readSearchedUser(const Json::Value& element, NearsInfo& out);
    static void readNearUser(const Json::Value& element, NearsInfo& out);

private:
    FriendActCmdCtrl();
    void acc_ready();
    void acc_end();
    void searchAnswer(const Json::Value& answer);

    std::vector<NearsInfo> mNearsList;
    NearsInfo mSelectedNears;
    int mResult = kIdle;
    unsigned mTargetUserID = 0;
};

}  // namespace CslTown
