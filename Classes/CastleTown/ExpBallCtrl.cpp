/*
 * Builds the touchable experience ball, a 40 by 40 node that starts hidden and takes itself out of
 * its parent when touched.
 */
#include "CastleTown/ExpBallCtrl.h"

#include "Animation/AnmNode.h"

namespace CslTown {

namespace {

constexpr float kBallSize = 40.f;

}  // namespace

ExpBallCtrl* ExpBallCtrl::create(int selectedCharaID, int ctrlIndex) {
    return make<ExpBallCtrl>(selectedCharaID, ctrlIndex);
}

bool ExpBallCtrl::init() {
    if (!TouchNode::init()) return false;
    setContentSize(engine::Size(kBallSize, kBallSize));
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    // The ball's picture: the town interface model's experience bubble.
    if (AEAnm::AnmNode* ball = AEAnm::AnmNode::createUnit("UI_CST", "BT_exp")) {
        // Half the size puts the picture on the middle of the node, (20, 20).
        ball->setPosition(engine::Point(kBallSize / 2.f, kBallSize / 2.f));
        addChild(ball);
    }
    setVisible(false);
    return true;
}

bool ExpBallCtrl::touched() {
    if (!isTouchable()) return false;
    // The parent may hold the last reference, so no member is used after this.
    removeFromParent();
    return true;
}

}  // namespace CslTown
