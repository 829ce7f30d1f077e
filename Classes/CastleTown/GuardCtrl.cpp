/*
 * Sets up a guard's controller: the base first, then its one child node.
 */
#include "CastleTown/GuardCtrl.h"

namespace CslTown {

bool GuardCtrl::init() {
    if (!GrowCtrlBase::init()) return false;
    mpChildNode = engine::Node::create();
    if (!mpChildNode) return false;
    addChild(mpChildNode);
    return true;
}

}  // namespace CslTown
