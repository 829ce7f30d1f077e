/*
 * Hangs an animated clock model under a picture and hides the picture itself. `init` loads the
 * model before anything else is added, and `setAnmEnabled` relies on that: it takes the icon's
 * first child to be the model's node.
 */
#include "CastleTown/ui/CsltTimerIcon.h"

#include "Animation/ChrNode.h"
#include "CastleTown/ObjNode.h"
#include "GUI/GUINode.h"

CsltTimerIcon* CsltTimerIcon::create(engine::ui::Widget* parent) {
    auto* icon = new CsltTimerIcon();
    if (!icon->init(parent)) {
        icon->release();
        return nullptr;
    }
    icon->autorelease();
    return icon;
}

bool CsltTimerIcon::init(engine::ui::Widget* parent) {
    if (!parent || !Widget::init()) return false;
    mpImageView = parent;
    setName(kName);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    loadAnm(kModel, kAnm, 1.f);
    // A plain widget's children sit relative to its anchor point: the picture's centre.
    setPosition(engine::Point(0.f, 0.f));
    // The picture holds the icon from here on; the autorelease in `create` gives up only the
    // creator's own reference.
    parent->addChild(this);
    parent->setOpacity(0);
    const float laidOut = parent->getSize().width;
    const float natural = parent->getContentSize().width;
    // A picture 60 wide laid out at 30 gives a scale of 0.5; a width of zero on either side leaves
    // the scale alone.
    if (laidOut > 0.f && natural > 0.f) setScale(laidOut / natural);
    return true;
}

void CsltTimerIcon::loadAnm(const char* model, const char* anm, float) {
    CslTown::ObjNode* clock = CslTown::ObjNode::createWithEquipIdx(model, anm, 1);
    if (GUINode* node = clock ? GUINode::create(clock) : nullptr) addChild(node);
}

void CsltTimerIcon::setAnmEnabled(bool enabled) {
    const std::vector<engine::Node*>& children = getChildren();
    auto* node = children.empty() ? nullptr : dynamic_cast<GUINode*>(children.front());
    auto* clock = node ? dynamic_cast<CslTown::ObjNode*>(node->getNode()) : nullptr;
    if (AEAnm::ChrNode* anm = clock ? clock->getAnmNode() : nullptr) anm->setDirection(enabled ? 1 : 0);
}
