// The development server's answers to the invitation window. The sample
// player has brought two friends to the game (the bar's first reward point
// is reached); the code of any other known player can be named once as the
// inviter, the player's own code never.

#include "DevGameServer.h"

#include "Util/JsonValue.h"

namespace devserver {

namespace {

using Util::JsonValue;

constexpr int kSampleInviteCount = 2;
constexpr int kErrAlreadyInvited = 10044;
constexpr int kErrInvalidInvitedID = 10045;
constexpr int kErrInviteMyself = 10053;
constexpr int kErrRewardInvalid = 10049;
constexpr int kFirstPlayerID = 100001;

}  // namespace

void DevGameServer::scriptInvites() {
    game_->script("user/queryInviteInfo", parseSample(R"({"count": 2, "recvList": []})"));
    static_assert(kSampleInviteCount == 2, "the answer above counts two");
    // "user/invite" {"invitedID"}: the inviter's user ID.
    game_->scriptWith("user/invite", [this](const Json::Value& request) {
        testkit::ActionScript script;
        const Json::Value& id = JsonValue::member(request, "invitedID");
        if (!id.isUInt()) {
            script.err = kBadRequestErr;
            return script;
        }
        const unsigned inviter = id.asUInt();
        std::lock_guard<std::mutex> lock(mutex_);
        const unsigned self = playerID();
        const bool known = inviter >= kFirstPlayerID && inviter < nextUserID_;
        if (inviter == self) script.err = kErrInviteMyself;
        else if (invitedBy_ != 0) script.err = kErrAlreadyInvited;
        else if (!known && !isSamplePlayer(inviter)) script.err = kErrInvalidInvitedID;
        else invitedBy_ = inviter;
        return script;
    });
    // No reward point can be claimed here yet.
    game_->scriptWith("user/receiveInvitedBonus", [](const Json::Value& request) {
        testkit::ActionScript script;
        script.err = JsonValue::member(request, "recvid").isInt() ? kErrRewardInvalid : kBadRequestErr;
        return script;
    });
}

}  // namespace devserver
