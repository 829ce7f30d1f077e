/*
 * Plays out the result of a friend's training: calcExp puts an experience ball on the field, then
 * a skit scene that is told the ball's tag, both at this controller's position. create hands out
 * the controller only once init has succeeded.
 */
#include "CastleTown/FriendTrainingCtrl.h"

#include "CastleTown/ExpBallCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ObjNode.h"
#include "Skit/SkitCtrl.h"
#include "Skit/SkitManager.h"

namespace CslTown {

FriendTrainingCtrl* FriendTrainingCtrl::create(AssistFriendInfo* info, MainController& controller) {
    if (!info) return nullptr;
    auto* ctrl = new FriendTrainingCtrl(info, controller);
    if (!ctrl->init()) {
        delete ctrl;
        return nullptr;
    }
    ctrl->setName(kNodeName);
    ctrl->autorelease();
    return ctrl;
}

int FriendTrainingCtrl::calcExp(int myUnitID, int unitTag, int friendUnitID, int result) {
    MainController& town = getController();
    // Stays -1 when no ball is made; the scene is given that value as well.
    int ballTag = -1;
    if (ExpBallCtrl* ball = ExpBallCtrl::create(myUnitID, mCtrlIndex)) {
        ballTag = town.getChrNodeTag();
        ball->setTag(ballTag);
        ball->setPosition(getPosition());
        town.addNodeToFieldLayer(ball, ObjNode::calcZOrder(getPositionY()));
        town.addExpBallNodeTag(ballTag);
    }
    SkitExe* scene = SkitExe::create(town);
    if (!scene) return ballTag;
    scene->addTargetTag(unitTag);
    scene->setMyUnitID(myUnitID);
    scene->setMyUnitTag(unitTag);
    scene->setCenterPos(getPosition());
    scene->setExpBallCtrlTag(ballTag);
    scene->setFriendTrainingResult(result);
    scene->setFriendTrnCtrlIndex(mCtrlIndex);
    if (friendUnitID > 0) scene->setFriendUnitID(friendUnitID);
    scene->setup(CHARA_DIRECTION_FRIEND_TRAINING);
    // A scene that has already ended after setup is not put on the field; the ball stays there and
    // its tag is still returned.
    if (!scene->hasEnded()) town.addNodeToFieldLayer(scene, -1);
    return ballTag;
}

}  // namespace CslTown
