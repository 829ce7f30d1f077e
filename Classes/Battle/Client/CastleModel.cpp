/*
 * Builds an autoreleased container node and spreads a tint from it to its direct children, found
 * by a cast to the tint interface.
 */
#include "Battle/Client/CastleModel.h"

namespace BtlClient {

CastleModel* CastleModel::create() {
    auto* node = new CastleModel();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

CastleModel::~CastleModel() = default;

bool CastleModel::init() { return engine::Node::init(); }

void CastleModel::setMonoColor(const engine::Color4B& colour) {
    // Only children present at the call get the colour; a part added later needs another call.
    MonochromaticProtocol::setMonoColor(colour);
    for (engine::Node* child : getChildren()) {
        if (auto* tintable = dynamic_cast<MonochromaticProtocol*>(child)) tintable->setMonoColor(colour);
    }
}

}  // namespace BtlClient
