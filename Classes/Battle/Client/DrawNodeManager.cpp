#include "Battle/Client/DrawNodeManager.h"

#include "Animation/AnmNode.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/DrawNodeBase.h"
#include "Battle/Client/DrawNodeChr.h"
#include "Battle/Client/DrawBulletNodeCreateInfo.h"
#include "Util/Rand.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Node.h"

namespace BtlClient {

namespace {
DrawNodeManager* gManager = nullptr;
}  // namespace

DrawNodeManager* DrawNodeManager::sharedManager() {
    if (!gManager) {
        gManager = new DrawNodeManager();
        engine::registerStateReset("BtlClient::DrawNodeManager", [] {
            delete gManager;
            gManager = nullptr;
        });
    }
    return gManager;
}

DrawNodeManager::~DrawNodeManager() { clear(); }

void DrawNodeManager::clear() {
    drawNodes.clear();
    announcedRings.clear();
}

void DrawNodeManager::append(uint32_t chrID, DrawNodeBase* node) { drawNodes[chrID] = node; }

void DrawNodeManager::remove(uint32_t chrID) { drawNodes.erase(chrID); }

void DrawNodeManager::remove(uint32_t chrID, const DrawNodeBase* node) {
    auto it = drawNodes.find(chrID);
    if (it != drawNodes.end() && it->second == node) drawNodes.erase(it);
}

DrawNodeBase* DrawNodeManager::get(uint32_t chrID) const {
    if (chrID == 0) return nullptr;
    auto it = drawNodes.find(chrID);
    return it == drawNodes.end() ? nullptr : it->second;
}

DrawNodeChr* DrawNodeManager::getChr(uint32_t chrID) const { return dynamic_cast<DrawNodeChr*>(get(chrID)); }

void DrawNodeManager::getAllDrawNode(std::vector<DrawNodeBase*>& out) const {
    out.clear();
    out.reserve(drawNodes.size());
    for (const auto& entry : drawNodes) out.push_back(entry.second);
}

engine::Node* DrawNodeManager::makeFieldEffect(const std::string& name, const FXYH& pos, int& zOrder) const {
    EffectWithParticleCache* catalogue = EffectWithParticleCache::sharedCache();
    engine::Node* effect = catalogue->createFloorEffectAnmNode(name);
    zOrder = BattleFieldPosNode::GetZOrderOnFloor();
    if (!effect) {
        effect = catalogue->creatNearEffect(name);
        zOrder = BattleFieldPosNode::GetZOrder(pos);
    }
    if (!effect) return nullptr;
    engine::Point point;
    fieldCoordInfo.getLayerPos(point, pos, true);
    effect->setPosition(point);
    return effect;
}

bool DrawNodeManager::createEffectOnField(const std::string& name, const FXYH& pos) {
    return createEffectOnFieldWithScale(name, pos, 1.f, 1.f);
}

bool DrawNodeManager::createEffectOnFieldWithScale(const std::string& name, const FXYH& pos, float scaleX,
                                                   float scaleY) {
    if (!drawNodeParent) return false;
    int zOrder = 0;
    engine::Node* effect = makeFieldEffect(name, pos, zOrder);
    if (!effect) return false;
    effect->setScale(scaleX, scaleY);
    drawNodeParent->addChild(effect, zOrder);
    return true;
}

bool DrawNodeManager::createEffectOnUnit(const std::string& name, const FXYH& pos, uint32_t chrID) {
    DrawNodeChr* unit = getChr(chrID);
    if (!unit) return false;
    int zOrder = 0;
    engine::Node* effect = makeFieldEffect(name, pos, zOrder);
    if (!effect) return false;
    engine::Point unitPoint;
    fieldCoordInfo.getLayerPos(unitPoint, unit->getBattleFieldPos(), true);
    effect->setPosition(effect->getPosition() - unitPoint);
    unit->addChild(effect, zOrder);
    return true;
}

BattleEffectNode* DrawNodeManager::createEffect(const std::string& name, const FXYH& pos, const engine::Point& point,
                                                int zOrder, float scaleX, float scaleY, float depthOffset,
                                                int frames) {
    if (!drawNodeParent) return nullptr;
    EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect(name);
    if (!effect) return nullptr;
    BattleEffectNode* holder = BattleEffectNode::create();
    if (!holder) return nullptr;
    holder->setBattleFieldPos(pos);
    holder->updateZOrder();
    effect->setPosition(point);
    effect->setScale(scaleX, scaleY);
    holder->addChild(effect, zOrder);
    if (frames > 0) holder->startZOrderOffsetGlide(depthOffset, frames);
    drawNodeParent->addChild(holder, holder->getLocalZOrder());
    return holder;
}

BattleDelayEffectNode* DrawNodeManager::createDelayEffect(const std::string& name, const FXYH& pos,
                                                          const engine::Point& point, int zOrder, float scaleX,
                                                          float scaleY, int delayFrames, float depthOffset,
                                                          int frames) {
    if (!drawNodeParent) return nullptr;
    BattleDelayEffectNode* holder = BattleDelayEffectNode::create();
    if (!holder) return nullptr;
    holder->initDelayEffect(name, point, zOrder, scaleX, scaleY, delayFrames, depthOffset, frames);
    holder->setBattleFieldPos(pos);
    holder->updateZOrder();
    drawNodeParent->addChild(holder, holder->getLocalZOrder());
    return holder;
}

// --- what the unit draw nodes ask ------------------------------------------------------------

namespace {
constexpr int kKorCannonPreviewTag = 1382;

float sizeScale(int unitSize) { return unitSize == 1 ? 0.5f : unitSize == 3 ? 1.5f : 1.f; }
}  // namespace

void DrawNodeManager::playAnmShotCannon(uint32_t chrID) {
    DrawNodeChr* cannon = getChr(chrID);
    if (!cannon) return;
    if (engine::Node* preview = cannon->getChildByTag(kKorCannonPreviewTag)) preview->setVisible(false);
}

bool DrawNodeManager::requestFireEffect(int, int, int) { return false; }

void DrawNodeManager::requestDRBWaterEffect(int x, int y, int unitSize) {
    const float k = sizeScale(unitSize);
    createDRBWaterEffect(FXYH(static_cast<float>(x), static_cast<float>(y), 0.f), k, k);
}

void DrawNodeManager::createDRBWaterEffect(const FXYH& pos, float minScale, float maxScale) {
    // Only seen: drawn from the presentation's source.
    const float s = minScale + (maxScale - minScale) * static_cast<float>(Util::PresentationRand(100)) / 100.f;
    const float sx = Util::PresentationRand(2) != 0 ? -s : s;
    createEffectOnFieldWithScale("DRB_sk_hit01", pos, sx, s);
}

}  // namespace BtlClient
