#pragma once
// The laboratory of a friend placed in the player's town: a tap opens that
// friend's details in the window frame. A friend who is not among the
// assisting friends shows as the "???" placeholder.

#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/FriendInfo.h"

namespace CslTown {

class FriendLabTouchCtrl : public BldgTouchBase {
public:
    static constexpr const char* kUIKey = "CsltFriendLab";
    static constexpr int kDetailMode = 9;

    static FriendLabTouchCtrl* create(MainController& controller) { return make<FriendLabTouchCtrl>(controller); }
    bool init() override;
    bool touched() override;
    const char* getUIKey() const override { return kUIKey; }
    bool buttonPushed(const char*) override { return false; }

    // The assisting friend of that user ID, or the placeholder.
    void setFriendID(unsigned int userID);
    unsigned int getFriendID() const { return mFriendInfo.mUserID; }
    void resetParams();
    // Prepares the details from the friend shown and opens the detail window.
    void setupDetailInfo();
    const FriendInfo& getFriendInfo() const { return mFriendInfo; }
    // The detail type of a friend status: 3 for 1, 0 for 3, else 1.
    static int detailTypeOf(int status);

private:
    friend class TouchNode;
    explicit FriendLabTouchCtrl(MainController& controller);

    FriendInfo mFriendInfo;
};

}  // namespace CslTown
