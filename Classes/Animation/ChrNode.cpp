/*
 * Builds character nodes and adds facing, depth order and node points to the base animation. Each
 * createUnit hands its Creator call to one shared helper that handles ownership, and the model
 * data is stored only after that call succeeds. The facing direction is applied at draw time and
 * again when a point is queried, so the two must stay in step.
 */
#include "Animation/ChrNode.h"

#include <algorithm>
#include <cmath>

#include "Animation/Creator.h"

namespace AEAnm {

namespace {

// The extra reference keeps the node alive while initialise runs. Both paths give it back, which
// leaves the node to the autorelease pool, so the caller must retain it or add it to a parent to
// keep it.
template <class F>
ChrNode* makeChrNode(F&& initialise) {
    ChrNode* node = ChrNode::create();
    node->retain();
    if (!initialise(node)) {
        node->unscheduleUpdate();
        node->release();
        return nullptr;
    }
    node->release();
    return node;
}

}  // namespace

ChrNode* ChrNode::create() {
    auto* node = new ChrNode();
    node->init();
    node->autorelease();
    return node;
}

ChrNode* ChrNode::createUnit(const std::string& modelName, const std::string& anmName) {
    return makeChrNode([&](ChrNode* n) {
        if (!Creator::sharedCreator()->initUnit(n, modelName, anmName)) return false;
        n->m_modelName = modelName;
        return true;
    });
}

ChrNode* ChrNode::createUnit(const std::string& modelName) {
    return makeChrNode([&](ChrNode* n) {
        if (!Creator::sharedCreator()->initUnit(n, modelName)) return false;
        n->m_modelName = modelName;
        return true;
    });
}

ChrNode* ChrNode::createUnit(const std::string& modelName, const UseAnmMap& useAnmMap) {
    return makeChrNode([&](ChrNode* n) {
        if (!Creator::sharedCreator()->initUnit(n, modelName, useAnmMap)) return false;
        n->m_modelName = modelName;
        return true;
    });
}

ChrNode* ChrNode::createUnit(const CreateInfo& request) {
    return createUnit(request, std::vector<std::string>());
}

ChrNode* ChrNode::createUnit(const CreateInfo& request, const std::vector<std::string>& confineList) {
    return makeChrNode([&](ChrNode* n) {
        if (!Creator::sharedCreator()->initUnit(n, request, confineList)) return false;
        n->setModelParamWithCreateInfo(request);
        return true;
    });
}

ChrNode::~ChrNode() = default;

bool ChrNode::init() { return AnmNode::init(); }

void ChrNode::update(float dt) {
    // The z-order follows the position as it is after the base update; a move made later shows in
    // the next one.
    AnmNode::update(dt);
    updateZOrder();
}

void ChrNode::setModelParamWithCreateInfo(const CreateInfo& request) {
    m_modelName = request.getModelName();
    m_equipMain = request.getEquipItemIndexWithLocName("Main");
    m_equipBody = request.getEquipItemIndexWithLocName("Body");
    m_equipHead = request.getEquipItemIndexWithLocName("Head");
}

int ChrNode::calcZOrder() const {
    // For example, y = 250.7 gives 1000 - 250 = 750, and y = 1200 gives 0 rather than -200.
    return std::max(0, kZOrderBase - static_cast<int>(getPositionY()));
}

void ChrNode::updateZOrder() {
    if (!m_zOrderByY) return;
    const int z = calcZOrder();
    if (z != getLocalZOrder()) setLocalZOrder(z);
}

void ChrNode::visit() {
    if (m_dir >= 0) {
        AnmNode::visit();
        return;
    }
    // Mirrored only while drawn: everyone else keeps seeing the real scale.
    const float scaleX = getScaleX();
    const float y = getPositionY();
    setScaleX(-scaleX);
    AnmNode::visit();
    setScaleX(scaleX);
    setPositionY(y);
}

bool ChrNode::getNodePoint(engine::Point& point, const std::string& nodeName, bool nextFrame) {
    const bool found = AnmNode::getNodePoint(point, nodeName, nextFrame);
    const float rotation = getRotation();
    if (found && rotation != 0.f) {
        // The sign flips when facing left because the mirroring below reverses the sense of the
        // turn. With rotation 90 and point (10, 0), facing right gives (0, -10) and facing left
        // gives (0, 10).
        const float r = m_dir < 0 ? -rotation : rotation;
        const float a = -r * 3.141592f / 180.f;
        const float c = std::cos(a);
        const float s = std::sin(a);
        point = engine::Point(point.x * c - point.y * s, point.y * c + point.x * s);
    }
    if (m_dir < 0) point.x = -point.x;
    return found;
}

}  // namespace AEAnm
