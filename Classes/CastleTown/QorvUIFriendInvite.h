#pragma once
// The invitation window (friend mode 22). The player's invitation code is
// the player's own user ID, shown and shared through the social-sharing
// SDK; a player who was invited types the inviter's code and sends it. A
// bar shows the invitations counted for the player against the reward
// points of "MasterFriendInvite.json", each point with its rewards.

#include <json/json.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "CastleTown/UIFriendBase.h"

namespace CslTown {

class QorvUIFriendInvite : public UIFriendBase {
public:
    static constexpr const char* kScreenName = "QorvUIFriendInvite";
    static constexpr const char* kLayoutFile = "qorv_cfr_invitation.ExportJson";
    static constexpr const char* kRewardFile = "MasterFriendInvite.json";
    static constexpr int kTitleIcon = 7;
    // The bar's span in points, centred on its middle.
    static constexpr float kBarWidth = 740.f;
    static constexpr float kBarHalf = 370.f;
    static constexpr float kShareMenuX = 100.f;
    static constexpr float kShareMenuY = 100.f;
    // The sharing SDK's platforms offered, and the one that needs its app.
    static constexpr int kSharePlatforms[] = {22, 23, 24, 6};
    static constexpr int kSharePlatformWithApp = 1;

    // Shared by every window: the last invitation info answer, the reward
    // rows and their thresholds, and the award icons by kind.
    static Json::Value sInviteInfo;
    static Json::Value sAwardRows;
    static std::vector<int> sThresholds;
    static std::map<std::string, std::string> sAwardIcons;
    // Another account signs in: its invitation info goes.
    static void forgetAccountRecords();

    // The reward rows of the file's text with their thresholds; false (both
    // left alone) when it is not a table with at least one row whose last
    // threshold is above 0.
    static bool readRewardTable(const std::string& text, Json::Value& rows, std::vector<int>& thresholds);
    // The (kind, count) pairs of an award text such as "1,100;5,10";
    // rewards that are not two parts keep their place as empty pairs.
    static std::vector<std::pair<std::string, std::string>> splitAwards(const std::string& awards);
    // The typed inviter code: a whole decimal number from 1 to 4294967295,
    // else 0.
    static unsigned parseInvitedID(const std::string& typed);

    static QorvUIFriendInvite* create();
    bool init() override;
    void update(float dt) override;

    void sendCmd_queryInviteInfo();
    void sendCmd_invite(unsigned invitedID);
    // Claims a reward point; no control of the window sends it yet.
    void sendCmd_receiveInvitedBonus(int recvid);
    void recCmd_queryInviteInfoCallBack(const Json::Value& answer);
    void recCmd_inviteCallBack(const Json::Value& answer);
    void recCmd_receiveInvitedBonusCallBack(const Json::Value& answer);
    void share();

private:
    QorvUIFriendInvite();
    void _initAwardPoints();
    void _initAwardIconAndNum(engine::ui::Widget* point, const std::string& awards);
    void _initProgressBar();
    void _updateAwardBtns() {}
};

}  // namespace CslTown
