#pragma once
// The controller of one visiting friend's training on the town field, as far
// as the town's scene meets it: a touch node named "BldgFriend" that keeps
// running while the field is paused (the friend's training goes on behind a
// window). The town population makes one per visiting friend with a unit;
// its training, experience and gauge come with the growth controllers.

#include "CastleTown/TouchNode.h"

namespace CslTown {

class AssistFriendInfo;
class MainController;

class FriendTrainingCtrl : public TouchNode {
public:
    static constexpr const char* kNodeName = "BldgFriend";

    // Auto-released; null without a friend.
    static FriendTrainingCtrl* create(AssistFriendInfo* info, MainController& controller);

    // The tag of the friend's character on the field.
    void setAnmNodeTag(int tag) { mAnmNodeTag = tag; }
    // The friend's index among the visitors (0 for the first).
    void setCtrlIndex(int index) { mCtrlIndex = index; }

protected:
    explicit FriendTrainingCtrl(AssistFriendInfo* info) : mpInfo(info) {}

private:
    AssistFriendInfo* mpInfo;  // the player state's record
    int mAnmNodeTag = 0;
    int mCtrlIndex = 0;
};

}  // namespace CslTown
