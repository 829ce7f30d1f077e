/*
 * Shows a falling meteor from its fall to its removal, steered by the step numbers that reach
 * OnNeoSkillEffect. Step 2 chooses the smoke ring and starts the fall, step 3 stores the area and
 * sets off the burst, and step 7 crumbles the body and has it erased after a delay. The burst's
 * parts all read the same area members, so these must be set first. Centre flashes are children of
 * the meteor, while fragments and puffs are added to the shared field layer and move there on
 * their own.
 */
#include "Battle/Client/DrawNodeWitchMeteor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Battle/Client/DrawNodeChrKindKit.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Client/FieldActions.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
// Frame counts in this file are turned into seconds at 30 frames per second.
constexpr float kFrame = 1.f / 30.f;
constexpr float kCentreLifeSec = 0.8f;
constexpr float kCentreAreaScale = 0.25f;
constexpr float kSmokeDelaySec = 1.f / 15.f;
constexpr float kPuffFadeSec = 2.f / 3.f;
constexpr uint8_t kPuffOpacity = 172;
constexpr float kDegPerRad = 57.29579f;
// Serves both as the crumble time without a model and as the lower limit for a model's animation.
constexpr int kNoModelFrames = 30;
constexpr int kCrumbleExtraFrames = 10;

// End points of the puffs around the centre as factors of the area, so the ring stretches into an
// ellipse when width and depth differ.
const float kSmoke1[][2] = {{1.f, 0.f},    {0.7f, 0.7f},   {0.25f, 0.95f},  {-0.25f, 0.95f}, {-0.7f, 0.7f},
                            {-1.f, 0.f},   {-0.7f, -0.7f}, {-0.25f, -0.95f}, {0.25f, -0.95f}, {0.7f, -0.7f}};
const float kSmoke2[][2] = {{1.f, 0.f},   {0.7f, 0.5f},   {0.4f, 0.9f},   {0.f, 1.f},
                            {-0.4f, 0.9f}, {-0.7f, 0.5f},  {-1.f, 0.f},    {-0.7f, -0.5f},
                            {-0.4f, -0.9f}, {0.f, -1.f},   {0.4f, -0.9f},  {0.7f, -0.5f}};
const float kSmokeDefault[][2] = {{1.f, 0.f},  {0.6f, -0.8f},     {0.f, -1.f}, {-0.6f, -0.8f},
                                  {-1.f, 0.f}, {-0.707f, 0.707f}, {0.f, 1.f},  {0.707f, 0.707f}};

// A fragment's start share of its offset; an area without extent spreads nothing.
float startShare(float offset, float extent) { return extent != 0.f ? offset / extent : 0.f; }
}  // namespace

// --- the fragment ------------------------------------------------------------------------------

WitEffectNode* WitEffectNode::create() {
    // A node whose init fails is deleted here and null is returned. Otherwise it is autoreleased,
    // so the caller has to add it to a parent to keep it.
    auto* node = new WitEffectNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Null before createEffect has added a fragment and again after its flight has ended.
AEAnm::AnmNode* WitEffectNode::getFragment() const {
    return dynamic_cast<AEAnm::AnmNode*>(getChildByTag(kFragmentTag));
}

// The flight is split in two: this node moves straight to the target over the field, while its
// child hops up and back to (0, 0) in the same time. Together they draw an arc that ends exactly
// on the target, so both actions must share one duration.
void WitEffectNode::createEffect(int index_, const FXYH& target, int startFrame, int frames, const std::string& model) {
    index = index_;
    // The first update then only records a point, as there is no earlier one to take a direction
    // from.
    lastPointValid = false;
    AEAnm::AnmNode* fragment = AEAnm::AnmNode::createUnit(model, "hit_effA01");
    if (!fragment) return;
    fragment->setScale(0.8f + Util::PresentationRandf(0.3f));
    fragment->setAnmLoopEnabled(false);
    fragment->tryAnm("hit_effA01");
    // Each fragment begins at a different frame, so the pieces do not tumble in unison.
    fragment->setCurrentFrame(startFrame);
    const float seconds = static_cast<float>(frames) * kFrame;
    fragment->runAction(
        engine::JumpTo::create(seconds, engine::Point(0.f, 0.f), 350.f + Util::PresentationRandf(100.f), 1));
    runAction(engine::Sequence::create(MoveTo::create(seconds, target), engine::CallFunc::create([this] {
                                           // Looked up by tag rather than captured, so a fragment
                                           // that is already gone does no harm.
                                           if (engine::Node* f = getChildByTag(kFragmentTag)) f->removeFromParent();
                                       }),
                                       nullptr));
    addChild(fragment, 0, kFragmentTag);
}

void WitEffectNode::update(float dt) {
    if (engine::Node* fragment = getChildByTag(kFragmentTag)) {
        // Travel of the node and hop of the child are added, since only their sum is the visible
        // path.
        const engine::Point p = getPosition() + fragment->getPosition();
        // Turns the fragment along its last movement. The y difference is negated because rotation
        // counts clockwise: moving right gives 90 degrees, straight up 0 and straight down 180.
        if (lastPointValid) fragment->setRotation(90.f + std::atan2(-(p.y - lastPoint.y), p.x - lastPoint.x) * kDegPerRad);
        lastPoint = p;
        lastPointValid = true;
    }
    BattleEffectNode::update(dt);
}

// --- the meteor --------------------------------------------------------------------------------

void DrawNodeWitchMeteor::OnNeoSkillEffect(int step, int a, int b, const DataBase::UnitInfo*, ObjectData*,
                                           const BattleServerCmd::CmdNeoSkillEffect*) {
    switch (step) {
        case 1:
            setVisible(false);
            break;
        case 2:
            // Values above 2 become 0, and getSmokeDirections answers anything other than 1 and 2
            // with the default ring; a = 5 therefore gives eight puffs.
            smokeKind = a <= 2 ? a : 0;
            setVisible(true);
            tryAnmSafe("fall", "std");
            kindkit::playSE(this, "SE_WITM_FALL");
            break;
        case 3:
            // Both are distances from the centre, not full sizes. They have to be stored before
            // createEffectExplosion, which reads them at once and again in the delayed smoke.
            areaWidth = static_cast<float>(a);
            areaDepth = static_cast<float>(b);
            createEffectExplosion();
            kindkit::playSE(this, "SE_WITM_HIT");
            break;
        case 6:
            setVisible(true);
            tryAnmSafe("std");
            break;
        case 7: {
            int frames = kNoModelFrames;
            if (chrNode) {
                chrNode->setAnmLoopEnabled(false);
                tryAnmSafe("dead_self");
                // The body stays for at least 30 frames, plus 10 more: an animation of 45 frames
                // is erased after 55 frames, one of 12 after 40.
                frames = std::max(chrNode->getAnmFrameCount(), kNoModelFrames);
            }
            runAction(engine::Sequence::create(
                engine::DelayTime::create(static_cast<float>(frames + kCrumbleExtraFrames) * kFrame),
                engine::CallFunc::create([this] { deleteMeteor(); }), nullptr));
            kindkit::playSE(this, "SE_WITM_OUT");
            break;
        }
        default:
            break;
    }
}

// While the body falls or crumbles the answer is true without asking the base class; in other
// states, and without a model, the base class decides.
bool DrawNodeWitchMeteor::requestAnm_NormalSpecial() {
    if (chrNode && (chrNode->isCurrentAnm("dead_self") || chrNode->isCurrentAnm("fall"))) return true;
    return DrawNodeChr::requestAnm_NormalSpecial();
}

void DrawNodeWitchMeteor::deleteMeteor() {
    // Removal goes through the facilitator by objectID instead of detaching the node here.
    if (facilitator) facilitator->eraseChr(objectID);
}

void DrawNodeWitchMeteor::createEffectExplosion() {
    createCenterEffect();
    createFlyEffect();
    DrawNodeManager::sharedManager()->createEffectOnField("WIT_sk_effC", battleFieldPos);
    if (chrNode) {
        // The smoke follows two frames after the flashes. The action runs on the model node, so a
        // meteor without a model bursts without a smoke ring.
        chrNode->runAction(engine::Sequence::create(engine::DelayTime::create(kSmokeDelaySec),
                                                    engine::CallFunc::create([this] { playSmoke(); }), nullptr));
    }
}

void DrawNodeWitchMeteor::createCenterEffect() {
    const float facing = static_cast<float>(getDir());
    // Multiplying by the facing mirrors the flashes when the meteor looks the other way.
    const float sx = getScaleX() * facing;
    const float sy = getScaleY();
    if (AEAnm::AnmNode* b = createUnitAnm("floor_effB01")) {
        b->setPosition(engine::Point(0.f, 0.f));
        b->setScale(sx, sy);
        b->setAnmLoopEnabled(false);
        addChild(b, kCentreBZ);
        kindkit::removeAfter(b, kCentreLifeSec);
    }
    if (AEAnm::AnmNode* a = createUnitAnm("floor_effA01")) {
        // Only the width scales this flash, so it keeps its proportions: width 4 shows it at
        // normal size, width 6 at 1.5. The other flash ignores the area and is drawn beneath it.
        const float k = areaWidth * kCentreAreaScale;
        a->setPosition(engine::Point(0.f, 0.f));
        a->setScale(sx * k, sy * k);
        a->setAnmLoopEnabled(false);
        addChild(a, kCentreAZ);
        kindkit::removeAfter(a, kCentreLifeSec);
    }
}

void DrawNodeWitchMeteor::createFlyEffect() {
    engine::Node* layer = DrawNodeManager::sharedManager()->getDrawNodeParent();
    if (!layer) return;
    std::string model = chrNode ? chrNode->getModelName() : std::string();
    if (model.empty()) model = "WITm";
    // Fragments fly beyond the smoke, up to twice the area's reach.
    const float w = 2.f * areaWidth;
    const float d = 2.f * areaDepth;
    // Each factor is drawn once and shared by opposite fragments, which keeps the burst symmetric.
    // The four on the axes go 0.9 to 1 of the reach, the four diagonal ones 0.55 to 0.65 on each
    // axis.
    const float g = 0.9f + Util::PresentationRandf(0.1f);
    const float l = 0.9f + Util::PresentationRandf(0.1f);
    const float o = 0.55f + Util::PresentationRandf(0.1f);
    const float u = 0.55f + Util::PresentationRandf(0.1f);
    const float offsets[kFragmentCount][2] = {{w * g, 0.f},  {-w * g, 0.f}, {0.f, d * l},   {0.f, -d * l},
                                              {w * o, d * u}, {w * o, -d * u}, {-w * o, d * u}, {-w * o, -d * u}};
    int order[kFragmentCount];
    for (int i = 0; i < kFragmentCount; ++i) order[i] = i;
    // A Fisher-Yates shuffle. Flight time depends on the loop index below, so shuffling the
    // offsets changes which direction gets the fast fragments each time.
    for (int i = kFragmentCount - 1; i >= 1; --i) std::swap(order[i], order[Util::PresentationRand(i + 1)]);
    const FXYH& m = battleFieldPos;
    for (int i = 0; i < kFragmentCount; ++i) {
        const float px = offsets[order[i]][0];
        const float py = offsets[order[i]][1];
        const float rx = 1.f + 0.1f * static_cast<float>(Util::PresentationRand(6));
        const float ry = 1.f + 0.1f * static_cast<float>(Util::PresentationRand(6));
        // Dividing by the reach leaves just the random factor, so fragments start about a cell
        // from the centre however large the area is. With g = 0.95 and rx = 1.2 the start lies
        // 1.14 cells to the side. All begin one cell above the meteor's height.
        const FXYH start(m.x + startShare(px, w) * rx, m.y + startShare(py, d) * ry - 0.25f, m.h + 1.f);
        WitEffectNode* node = WitEffectNode::create();
        if (!node) continue;
        node->setBattleFieldPos(start);
        // The position must be set first, then the order updated, because addChild below takes the
        // resulting z-order.
        node->updateZOrder();
        // Later fragments are faster: index 0 flies for 30 frames, index 7 for 16.
        node->createEffect(i, FXYH(m.x + px, m.y + py, m.h), i, 30 - 2 * i, model);
        layer->addChild(node, node->getLocalZOrder());
    }
}

// Hands out a pointer to a static table, which the caller must not free. The count comes from the
// table itself, so added rows are picked up.
int DrawNodeWitchMeteor::getSmokeDirections(int kind, const float (**directions)[2]) {
    switch (kind) {
        case 1:
            *directions = kSmoke1;
            return static_cast<int>(sizeof kSmoke1 / sizeof kSmoke1[0]);
        case 2:
            *directions = kSmoke2;
            return static_cast<int>(sizeof kSmoke2 / sizeof kSmoke2[0]);
        default:
            *directions = kSmokeDefault;
            return static_cast<int>(sizeof kSmokeDefault / sizeof kSmokeDefault[0]);
    }
}

void DrawNodeWitchMeteor::playSmoke() {
    const float (*directions)[2] = nullptr;
    const int count = getSmokeDirections(smokeKind, &directions);
    const FXYH& m = battleFieldPos;
    for (int i = 0; i < count; ++i) {
        const float ox = directions[i][0] * areaWidth;
        const float oy = directions[i][1] * areaDepth;
        // Puffs start at 40 percent of their way: with width 5 the first one runs from 2 to 5
        // cells beside the centre.
        FXYH from(m.x + 0.4f * ox, m.y + 0.4f * oy, m.h);
        FXYH to(m.x + ox, m.y + oy, m.h);
        playMoveSmokeEff(from, to, static_cast<float>(kPuffFrames));
    }
}

void DrawNodeWitchMeteor::playMoveSmokeEff(FXYH& from, FXYH& to, float frames) {
    DrawNodeManager* registry = DrawNodeManager::sharedManager();
    engine::Node* layer = registry->getDrawNodeParent();
    if (!layer) return;
    AEAnm::AnmNode* puff = AEAnm::AnmNode::createUnit("WITm", "hit_effB01");
    if (!puff) return;
    puff->tryAnm("hit_effB01");
    puff->setPosition(engine::Point(0.f, 0.f));
    const float s = 0.8f + static_cast<float>(Util::PresentationRand(100)) * 0.4f / 100.f;
    puff->setScale(Util::PresentationRand(2) == 1 ? -s : s, s);
    puff->setAnmLoopEnabled(false);
    puff->setOpacity(kPuffOpacity);
    // Puffs stay on the field, wherever the meteor lies.
    to.x = std::clamp(to.x, 0.f, static_cast<float>(registry->getFieldCoordInfo().getTotalWidth()));
    // The end point is changed through the reference, so the caller's value is altered too.
    to.y = std::min(to.y, static_cast<float>(registry->getFieldCoordInfo().depth));
    const float seconds = frames * kFrame;
    // Wait and fade match the holder's move and pause below, so the puff is fully faded when it is
    // removed.
    puff->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::FadeTo::create(kPuffFadeSec, 0),
                                             nullptr));
    BattleEffectNode* holder = BattleEffectNode::create();
    if (!holder) return;
    holder->setBattleFieldPos(from);
    holder->updateZOrder();
    holder->addChild(puff, 0);
    layer->addChild(holder, holder->getLocalZOrder());
    holder->runAction(engine::Sequence::create(MoveTo::create(seconds, to), engine::DelayTime::create(kPuffFadeSec),
                                               engine::CallFunc::create([puff] { puff->removeFromParent(); }),
                                               nullptr));
}

}  // namespace BtlClient
