#include "CastleTown/BuildingNode.h"

namespace CslTown {

BuildingNode* BuildingNode::create(EBuildingType kind, int index, bool friendTown) {
    auto* node = new BuildingNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->mKind = kind;
    node->mIndex = index;
    node->mbFriend = friendTown;
    node->autorelease();
    return node;
}

}  // namespace CslTown
