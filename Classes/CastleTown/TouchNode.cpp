/*
 * Creates the tappable field nodes in two phases, handing back an auto-released node or null, and
 * keeps a plaza node's badge and animation in step with its stored values.
 */
#include "CastleTown/TouchNode.h"

#include "Animation/ChrNode.h"
#include "CastleTown/ObjNode.h"
#include "GUI/Widgets/Badge.h"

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

PlazaTouchNode* PlazaTouchNode::create(const engine::Rect& rect) {
    auto* node = new PlazaTouchNode();
    if (!node->init(rect)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool PlazaTouchNode::init(const engine::Rect& rect) {
    if (!engine::Node::init()) return false;
    setRect(rect);
    return true;
}

void PlazaTouchNode::setBadgeCount(int n) {
    mBadgeCount = n;
    // The count is kept even without a badge; setBadge does not pass it on, so call this again
    // after setting one.
    if (mpBadge) mpBadge->setNumber(n);
}

void PlazaTouchNode::playAnm(const char* name) {
    mAnm = name ? name : "";
    // A null name is stored as empty text and leaves the piece's current animation running.
    if (mpPlazaObject && mpPlazaObject->getAnmNode() && !mAnm.empty()) mpPlazaObject->getAnmNode()->tryAnm(mAnm);
}

}  // namespace CslTown
