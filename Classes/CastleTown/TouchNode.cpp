#include "CastleTown/TouchNode.h"

namespace CslTown {

TouchNode* TouchNode::create() {
    auto* node = new TouchNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

PlazaTouchNode* PlazaTouchNode::create(const std::string& name) {
    auto* node = new PlazaTouchNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->mPlazaName = name;
    node->autorelease();
    return node;
}

}  // namespace CslTown
