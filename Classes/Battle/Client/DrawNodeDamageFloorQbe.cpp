/*
 * Shows a rush of staggered images flying up the field, with cut sparks along the way and hit
 * sparks on the ground. Command 1 stores the rush's length, width and offset, then createEff()
 * launches image 0 at once and queues nine more. playMoveEff() builds each image on the field
 * layer with timed moves, scaling and a fade. The first image also gets a shadow and the cut
 * sparks, the last one the hit sparks. Both kinds read the carrying node's position when they
 * fire, so they follow its flight.
 */
#include "Battle/Client/DrawNodeDamageFloorQbe.h"

#include <cmath>

#include "Animation/AnmNode.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/FieldActions.h"
#include "Battle/Protocol/BattleServerCmdEffect.h"
#include "Battle/Simulation/Kinds/FloorShowTuning.h"
#include "Util/Rand.h"
#include "engine/actions/Actions.h"

namespace BtlClient {

namespace {
using namespace BattleChr;

constexpr float kFrame = 1.f / 30.f;
constexpr int kCutEvery = 5;
constexpr float kHitRowBack = 6.f;
constexpr int kShadowZ = 9;
// Seconds per row of the rush.
constexpr float kRowSec = QBE_MOVE_ONE_CELL_FRAME / 30.f;
// Frames image 0 spends waiting, rising and hovering before the rush. The cut sparks, its
// shrinking and its shadow all wait this long, so the sum must match the steps in playMoveEff().
constexpr int kLiftOffFrames = QBE_TAKEOFF_WAIT_FRAME + QBE_TAKEOFF_FRAME + QBE_MOVE_WAIT_FRAME;

// Row 0 belongs to image 0 alone; later images cycle through rows 1 to 3. The columns are the
// standing, start and end animations.
const char* const kImageAnms[4][3] = {
    {"sk_tama04", "sk_tama04_s", "sk_tama04_e"},
    {"sk_tama01", "sk_tama01_s", "sk_tama01_e"},
    {"sk_tama02", "sk_tama02_s", "sk_tama02_e"},
    {"sk_tama03", "sk_tama03_s", "sk_tama03_e"},
};

engine::Node* fieldLayer() { return DrawNodeManager::sharedManager()->getDrawNodeParent(); }

engine::CallFunc* removing(engine::Node* node) {
    return engine::CallFunc::create([node] { node->removeFromParentAndCleanup(true); });
}
}  // namespace

// --- the effect node -------------------------------------------------------------------------

QbeEffectNode* QbeEffectNode::create() {
    auto* node = new QbeEffectNode();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Queues all cuts up front, one every 5 frames from the end of the lift-off: a span of 12 frames
// gives cuts at 0, 5 and 10. They are actions of this node and end with it.
void QbeEffectNode::startParticleCut(int width_, int length_, float dir) {
    width = static_cast<float>(width_);
    length = static_cast<float>(length_);
    direction = dir;
    const int span = static_cast<int>((length + static_cast<float>(QBE_MOVE_LENGTH_FAR)) * QBE_MOVE_ONE_CELL_FRAME);
    for (int off = 0; off < span; off += kCutEvery) {
        runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(kLiftOffFrames + off) * kFrame),
                                           engine::CallFunc::create([this] { playParticleCut(); }), nullptr));
    }
}

// Full size before row 0, then a linear shrink towards half, and 0 from the last row on. With a
// length of 30, row 15 gives 15 * 0.5 / 30 + 0.5 = 0.75, while row 30 drops straight to 0.
float QbeEffectNode::sizeAtRow(float row, int length_) {
    const float l = static_cast<float>(length_);
    if (row >= l) return 0.f;
    if (row < 0.f) return 1.f;
    if (length_ <= 0) return 0.f;
    return (l - row) * 0.5f / l + 0.5f;
}

// Plays a one-shot animation at a field position. It hangs on the field layer, not on this node,
// so it stays where it was made while the node flies on. The returned model belongs to its holder;
// it is null when the layer, model or holder is missing.
AEAnm::AnmNode* QbeEffectNode::spark(const char* anm, const FXYH& at, float scaleX, float scaleY) {
    engine::Node* layer = fieldLayer();
    if (!layer) return nullptr;
    AEAnm::AnmNode* model = AEAnm::AnmNode::createUnit(modelName, std::string(anm));
    BattleEffectNode* holder = model ? BattleEffectNode::create() : nullptr;
    if (!holder) return nullptr;
    model->tryAnm(anm);
    model->setAnmLoopEnabled(false);
    model->setPosition(engine::Point(0.f, 0.f));
    model->setScale(scaleX, scaleY);
    // Kept 30 frames beyond the animation's own length: a 15-frame spark goes after 45 frames, or
    // 1.5 seconds.
    const int frames = model->getAnmFrameCount();
    model->runAction(engine::Sequence::create(engine::DelayTime::create(static_cast<float>(frames + 30) * kFrame),
                                              engine::RemoveSelf::create(), nullptr));
    holder->addChild(model, 0);
    holder->setBattleFieldPos(at);
    holder->updateZOrder();
    layer->addChild(holder, holder->getLocalZOrder());
    return model;
}

// Places a cut two rows ahead of the node, at the node's height, and doubles its size while it
// plays. With c = 0.75 it grows from 0.6 to 1.2; direction only mirrors the horizontal part.
void QbeEffectNode::playParticleCut() {
    FXYH at = battleFieldPos;
    at.y += 2.f;
    const int l = static_cast<int>(length);
    const float c = sizeAtRow(at.y, l);
    AEAnm::AnmNode* model = spark("sk_cut", at, 0.8f * c * direction, 0.8f * c);
    // The two sizes are equal only when c is 0, past the end of the rush, where there is nothing
    // to grow.
    if (!model || 1.6f * c == 0.8f * c) return;
    const int frames = model->getAnmFrameCount();
    // An animation without frames leaves no time to grow in, so the final size is set at once.
    if (frames == 0) {
        model->setScale(1.6f * c * direction, 1.6f * c);
    } else {
        model->runAction(engine::ScaleTo::create(static_cast<float>(frames) * kFrame, 1.6f * c * direction, 1.6f * c));
    }
}

// Queues one hit per frame for the whole path, the extra rows at both ends included. startDelay
// must be set before this call, as playMoveEff() does, because it goes into every delay here.
void QbeEffectNode::startParticleHit(int width_, int length_, float dir) {
    width = static_cast<float>(width_);
    length = static_cast<float>(length_);
    direction = dir;
    hitCount = 0;
    const int count =
        static_cast<int>((length + static_cast<float>(QBE_MOVE_LENGTH_NEAR + QBE_MOVE_LENGTH_FAR)) * QBE_MOVE_ONE_CELL_FRAME) +
        1;
    for (int i = 0; i < count; ++i) {
        const bool last = i == count - 1;
        runAction(engine::Sequence::create(
            engine::DelayTime::create((static_cast<float>(i) + startDelay) * kFrame),
            engine::CallFunc::create([this, last] { playParticleHit(last); }), nullptr));
    }
}

// Steps each index by 1 or 2 modulo 3, so the same offset never comes twice in a row: from 1 it
// goes to 2 or 0. An index outside 0 to 2 counts as not yet drawn and gets any of the three.
void QbeEffectNode::updateHitIndex() {
    for (int32_t& index : hitIndex) {
        index = index < 0 || index > 2 ? Util::PresentationRand(3) : (index + 1 + Util::PresentationRand(2)) % 3;
    }
}

// Keeps sparks off the side edges and draws the rest towards the middle, by nothing at the centre
// and by one column at the limit. With a width of 52 the last column is 51 and the centre 25.5:
// column 1 becomes 3, column 50 becomes 48 and column 10 becomes 10 + 15.5 / 23.5, about 10.66.
float QbeEffectNode::pullColumnIntoField(float column, int width_) {
    if (column < 2.f) return 3.f;
    const float f = static_cast<float>(width_ - 1);
    if (column > f - 2.f) return f - 3.f;
    const float g = f * 0.5f;
    // A field narrow enough to make a divisor 0 keeps the column.
    if (column < g) return g - 2.f != 0.f ? column + (g - column) / (g - 2.f) : column;
    return f - 2.f - g != 0.f ? column - (column - g) / (f - 2.f - g) : column;
}

void QbeEffectNode::playParticleHit(bool last) {
    static const float kColumnOffsets[3] = {-1.f, 0.f, 1.f};
    static const float kRowOffsets[3] = {-0.5f, 0.f, 0.5f};
    updateHitIndex();
    FXYH at(battleFieldPos.x, battleFieldPos.y, 0.f);
    // Every second hit falls 6 rows behind the node, so that two trails run at once.
    if (hitCount % 2 == 1) at.y -= kHitRowBack;
    ++hitCount;
    // The final hit is not scattered.
    if (!last) {
        at.x += kColumnOffsets[hitIndex[0]];
        at.y += kRowOffsets[hitIndex[1]];
    }
    at.x = pullColumnIntoField(at.x, static_cast<int>(width));
    const int l = static_cast<int>(length);
    const int r = Util::PresentationRand(3);
    // Hits at or past the rush's length get scale 0. Others draw 1, 0.9 or 0.8 and, from row 0 on,
    // shrink as in sizeAtRow(): with a length of 30, row 15 and r = 1 give 0.9 * 0.75 = 0.675.
    float s = 0.f;
    if (at.y < length) {
        s = 1.f - 0.1f * static_cast<float>(r);
        if (at.y >= 0.f) s *= l <= 0 ? 0.f : (length - at.y) * 0.5f / length + 0.5f;
    }
    spark("sk_hit", at, s, s);
}

// --- the floor -------------------------------------------------------------------------------

void DrawNodeDamageFloorQbe::OnDamageFloorEffect(const BattleServerCmd::CmdDamageFloorEffect* cmd) {
    if (!cmd) return;
    switch (cmd->p1) {
        case 1:
            rushLength = cmd->p2;
            fieldWidth = cmd->p3;
            // p4 counts half columns, so 3 shifts the rush by 1.5 columns. playMoveEff()
            // multiplies the shift by side().
            columnOffset = cmd->p4 != 0 ? static_cast<float>(cmd->p4) * 0.5f : 0.f;
            createEff();
            break;
        case 5:
            setEndAnm(floorType);
            break;
        default:
            break;
    }
}

// Needs the values of command 1, which the queued images read only when they start. Image 0 alone
// passes 1 as its third argument and so begins one row further back.
void DrawNodeDamageFloorQbe::createEff() {
    if (QbeEffectNode* first = playMoveEff(0, 0.f, 1.f)) first->startParticleCut(fieldWidth, rushLength, side());
    stagger = kStagger;
    const float s = static_cast<float>(stagger);
    struct Wave {
        float sec;
        void (DrawNodeDamageFloorQbe::*image)();
    };
    // Three groups start at frames 15, 20 and 25, and the images within a group are one stagger
    // apart. For a stagger of 2 the first group would start at frames 15, 17 and 19.
    const Wave waves[] = {
        {0.5f, &DrawNodeDamageFloorQbe::playMoveEff1},
        {(s + 15.f) / 30.f, &DrawNodeDamageFloorQbe::playMoveEff2},
        {(2.f * s + 15.f) / 30.f, &DrawNodeDamageFloorQbe::playMoveEff3},
        {2.f / 3.f, &DrawNodeDamageFloorQbe::playMoveEff4},
        {(s + 20.f) / 30.f, &DrawNodeDamageFloorQbe::playMoveEff5},
        {(2.f * s + 20.f) / 30.f, &DrawNodeDamageFloorQbe::playMoveEff6},
        {0.8333334f, &DrawNodeDamageFloorQbe::playMoveEff7},
        {(s + 25.f) / 30.f, &DrawNodeDamageFloorQbe::playMoveEff8},
        {(2.f * s + 25.f) / 30.f, &DrawNodeDamageFloorQbe::playMoveEff9},
    };
    for (const Wave& wave : waves) {
        auto image = wave.image;
        runAction(engine::Sequence::create(engine::DelayTime::create(wave.sec),
                                           engine::CallFunc::create([this, image] { (this->*image)(); }), nullptr));
    }
}

// The 25 serves twice: it holds the image back for 26 frames and, as startDelay, makes the hit
// sparks wait for it.
void DrawNodeDamageFloorQbe::playMoveEff9() {
    if (QbeEffectNode* last = playMoveEff(9, 25.f, 0.f)) last->startParticleHit(fieldWidth, rushLength, side());
}

// Builds one image and its flight. b is an extra wait in frames, used for every image but 0, and
// first adds rows before the field. Returns null when the layer, model or node is missing or the
// image is out of range, so callers check before adding sparks.
QbeEffectNode* DrawNodeDamageFloorQbe::playMoveEff(int image, float b, float first) {
    engine::Node* layer = fieldLayer();
    if (!layer || image < 0 || image >= kImageCount) return nullptr;
    const std::string modelName = getMakerModelCode("QBE");
    const char* const* anms = kImageAnms[image == 0 ? 0 : (image - 1) % 3 + 1];
    AEAnm::UseAnmMap map;
    map["sk_std"] = anms[0];
    map["sk_start"] = anms[1];
    map["sk_end"] = anms[2];
    AEAnm::AnmNode* model = AEAnm::AnmNode::createUnit(modelName, map);
    QbeEffectNode* node = model ? QbeEffectNode::create() : nullptr;
    if (!node) return nullptr;
    const float d = side();
    model->tryAnm2("sk_start", "sk_std");
    model->setPosition(engine::Point(0.f, 0.f));
    model->setScale(d, 1.f);

    const float x = battleFieldPos.x + d * columnOffset;
    // The path starts n rows before the field and ends far rows past the rush, m rows in all. Two
    // thirds are flown level at height 4, then two sixths go down, the second more steeply. With n
    // = 4, far = 2 and l = 30, m is 36 and the rows are -4, 20, 26 and 32.
    const float n = static_cast<float>(QBE_MOVE_LENGTH_NEAR) + first;
    const float far = static_cast<float>(QBE_MOVE_LENGTH_FAR);
    const float l = static_cast<float>(rushLength);
    const float m = n + far + l;
    const float o = m * 4.f / 6.f;
    const FXYH s(x, -n, 4.f);
    const FXYH p1(x, o - n, 4.f);
    const FXYH p2(x, o - n + m / 6.f, 2.6666667f);
    const FXYH p3(x, l + far, 0.f);
    const float t1 = o * kRowSec;
    const float t2 = m / 6.f * kRowSec;
    // Shrinking takes u and fading w, together the time for m rows, just as t1 and twice t2 do.
    // The image is therefore fully faded when the path ends and removes it.
    const float u = l * kRowSec;
    const float w = (n + far) * kRowSec;

    node->setModelName(modelName);
    node->setStartDelay(b);
    node->addChild(model, 0);
    // Run once per call, in whichever branch is taken, to append the same flight after a different
    // wait.
    auto path = [&] {
        return engine::Sequence::create(MoveTo::create(t1, p1), MoveTo::create(t2, p2), MoveTo::create(t2, p3),
                                        removing(model), nullptr);
    };
    if (image != 0) {
        node->setBattleFieldPos(s);
        const float wait = (1.f + b) * kFrame;
        model->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                                  engine::ScaleTo::create(u, 0.5f * d, 0.5f), engine::FadeTo::create(w, 0),
                                                  nullptr));
        node->runAction(engine::Sequence::create(engine::DelayTime::create(wait), path(), nullptr));
    } else {
        const FXYH ground(x, -n, 0.f);
        node->setBattleFieldPos(ground);
        const float liftOff = static_cast<float>(kLiftOffFrames) * kFrame;
        model->runAction(engine::Sequence::create(engine::DelayTime::create(liftOff),
                                                  engine::ScaleTo::create(u, 0.5f * d, 0.5f), engine::FadeTo::create(w, 0),
                                                  nullptr));
        // These three steps add up to liftOff, which keeps the flight in step with the model's
        // shrinking above.
        node->runAction(engine::Sequence::create(
            engine::DelayTime::create(static_cast<float>(QBE_TAKEOFF_WAIT_FRAME) * kFrame),
            MoveTo::create(static_cast<float>(QBE_TAKEOFF_FRAME) * kFrame, s),
            engine::DelayTime::create(static_cast<float>(QBE_MOVE_WAIT_FRAME) * kFrame), path(), nullptr));

        // The shadow grows under the take-off and runs along the ground.
        AEAnm::AnmNode* shadowModel = AEAnm::AnmNode::createUnit(modelName, std::string("sk_sdw"));
        QbeEffectNode* shadow = shadowModel ? QbeEffectNode::create() : nullptr;
        if (shadow) {
            shadowModel->tryAnm("sk_sdw");
            shadowModel->setPosition(engine::Point(0.f, 0.f));
            shadowModel->setScale(0.f);
            shadow->setModelName(modelName);
            shadow->addChild(shadowModel, kShadowZ);
            shadow->setBattleFieldPos(ground);
            // The shadow's two legs take the time of l + n and far rows, again m in all, so it
            // disappears together with the image although it covers less ground.
            const float runSec = (l + n) * kRowSec;
            const float tailSec = far * kRowSec;
            shadowModel->runAction(engine::Sequence::create(
                engine::DelayTime::create(static_cast<float>(QBE_TAKEOFF_WAIT_FRAME) * kFrame),
                engine::ScaleTo::create(static_cast<float>(QBE_TAKEOFF_FRAME) * kFrame, d, 1.f),
                engine::DelayTime::create(static_cast<float>(QBE_MOVE_WAIT_FRAME) * kFrame),
                engine::ScaleTo::create(runSec, 0.5f * d, 0.5f), engine::ScaleTo::create(tailSec, 0.f), nullptr));
            shadow->runAction(engine::Sequence::create(engine::DelayTime::create(liftOff),
                                                       MoveTo::create(runSec, FXYH(p1.x, p1.y, 0.f)),
                                                       MoveTo::create(tailSec, FXYH(p2.x, p2.y, 0.f)),
                                                       engine::RemoveSelf::create(), nullptr));
            shadow->updateZOrder();
            layer->addChild(shadow, shadow->getLocalZOrder());
        }
    }
    // The order is updated from the position set above before it is read for the layer.
    node->updateZOrder();
    layer->addChild(node, node->getLocalZOrder());
    return node;
}

}  // namespace BtlClient
