#pragma once
// The experience ball a friend's training leaves on the field: a touch node
// the town knows by tag (MainController's ball tags). It is hidden and
// untouchable until the training scene hands it over, then floats over the
// trained character; tapping it collects it. Its experience comes with the
// growth controllers.

#include "CastleTown/TouchNode.h"

namespace AEAnm {
class AnmNode;
}

namespace CslTown {

class ExpBallCtrl : public TouchNode {
public:
    // Auto-released; the ball of the selected character and the training
    // controller's index.
    static ExpBallCtrl* create(int selectedCharaID, int ctrlIndex);
    bool init() override;

    void setTouchable(bool on) { mbTouchable = on; }
    bool isTouchable() const override { return mbTouchable && isVisible(); }
    // Collects the ball: it leaves the field.
    bool touched() override;
    int getMySelectedCharaID() const { return mSelectedCharaID; }
    int getCtrlIndex() const { return mCtrlIndex; }
    // The character it floats over.
    void setMyCharaTag(int tag) { mCharaTag = tag; }
    int getMyCharaTag() const { return mCharaTag; }

private:
    friend class TouchNode;
    ExpBallCtrl(int selectedCharaID, int ctrlIndex) : mSelectedCharaID(selectedCharaID), mCtrlIndex(ctrlIndex) {}

    int mSelectedCharaID;
    int mCtrlIndex;
    int mCharaTag = -1;
    bool mbTouchable = false;
};

}  // namespace CslTown
