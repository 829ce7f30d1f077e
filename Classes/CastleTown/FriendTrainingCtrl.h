#pragma once
// The controller of one visiting friend's training on the town field, as far
// as the town's scene meets it: a growth controller named "BldgFriend" that
// keeps running while the field is paused (the friend's training goes on
// behind a window). The town population makes one per visiting friend with a
// unit; its training, experience and gauge come with the growth controllers.

#include "CastleTown/growth/GrowCtrlBase.h"

namespace CslTown {

class AssistFriendInfo;

class FriendTrainingCtrl : public GrowCtrlBase {
public:
    static constexpr const char* kNodeName = "BldgFriend";

    // Auto-released; null without a friend.
    static FriendTrainingCtrl* create(AssistFriendInfo* info, MainController& controller);

    // The friend's index among the visitors (0 for the first).
    void setCtrlIndex(int index) { mCtrlIndex = index; }
    int getCtrlIndex() const { return mCtrlIndex; }

    // The training's result: the experience ball (hidden, untouchable) and
    // the sparring scene of the unit shown at the slot (node `unitTag`) with
    // the friend's unit. The ball's tag, or -1.
    int calcExp(int myUnitID, int unitTag, int friendUnitID, int result);

protected:
    FriendTrainingCtrl(AssistFriendInfo* info, MainController& controller) : GrowCtrlBase(controller), mpInfo(info) {}

private:
    AssistFriendInfo* mpInfo;  // the player state's record
    int mCtrlIndex = 0;
};

}  // namespace CslTown
