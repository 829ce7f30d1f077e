/*
 * Builds the animated figures of the town field and drives their depth, actions and effects. The
 * static create functions allocate a node, run the matching init and return it autoreleased, or
 * null when no model could be made; adoptModel is the common step that attaches the model and
 * starts per-frame updates. ChrNode adds a level label and a bubble, and its update keeps depth
 * and bubble in step with the moving character. Wandering is one endless action sequence whose
 * steps call back into the node's virtual callbacks. The entrance and level-up effects run partly
 * on the node and partly on its model.
 */
#include "CastleTown/ObjNode.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "Animation/ChrNode.h"
#include "Animation/CreateInfo.h"
#include "Animation/EffectWithParticle.h"
#include "Animation/ParticleBatchNode.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/TouchUnits.h"
#include "GUI/Shader/MonochromaticColorTo.h"
#include "Util/LabelASFont.h"
#include "Util/Rand.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"

namespace CslTown {

namespace {

const engine::Color4B kOpaqueWhite(255, 255, 255, 255);
const engine::Color4B kClearWhite(255, 255, 255, 0);
// The direction and animation names the action callbacks carry.
int kFaceRight = 1;
// These have static storage because the wander sequence reads them through pointers long after
// wander has returned. They are not const because the callbacks take void*.
int kFaceLeft = -1;
char kWalk[] = "walk";
char kAtk[] = "atk";
char kShot[] = "shot_m";

}  // namespace

// --- ObjNode --------------------------------------------------------------------------------------

int ObjNode::calcZOrder(float y) {
    // The cast drops the fraction: y = 350.7 gives 1650, and y = 1999 gives 1, which is raised to
    // 2. The floor of 2 leaves room for appearAction to put its ring one step lower.
    const int z = 2000 - static_cast<int>(y);
    return z < 2 ? 2 : z;
}

// The result is autoreleased, so the caller must add it to a parent or retain it to keep it.
ObjNode* ObjNode::create(const char* model, const char* anm) {
    auto* node = new ObjNode();
    if (!node->init(model, anm)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ObjNode* ObjNode::createWithEquipIdx(const char* model, const char* anm, int equipIndex) {
    auto* node = new ObjNode();
    if (!node->initWithEquipIdx(model, anm, equipIndex)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ObjNode* ObjNode::create(const AEAnm::CreateInfo& request) {
    auto* node = new ObjNode();
    if (!node->init(request)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Last step of each init that makes a model. The depth is computed from the position the node has
// now, so a plain ObjNode positioned later needs updateZOrder. scheduleUpdate is what makes
// ChrNode::update run each frame.
bool ObjNode::adoptModel(AEAnm::ChrNode* model, bool placeAtOrigin) {
    if (!model) return false;
    mpAnmNode = model;
    if (placeAtOrigin) model->setPosition(engine::Point(0.f, 0.f));
    addChild(model);
    setLocalZOrder(calcZOrder());
    scheduleUpdate();
    mModelSize = model->getDefRect().size;
    return true;
}

bool ObjNode::init(const char* model, const char* anm) {
    // An existing model makes init fail, so a node can't be given a second one.
    if (mpAnmNode || !model || !engine::Node::init()) return false;
    return adoptModel(AEAnm::ChrNode::createUnit(model, anm ? anm : ""), true);
}

bool ObjNode::initWithEquipIdx(const char* model, const char* anm, int equipIndex) {
    if (mpAnmNode || !model || !engine::Node::init()) return false;
    AEAnm::CreateInfo request;
    request.setModelName(model);
    request.addEquipItem("Main", equipIndex);
    const std::string name = anm ? anm : "";
    AEAnm::ChrNode* node = AEAnm::ChrNode::createUnit(request, std::vector<std::string>{name});
    // The null check has to come before setAnm; adoptModel then turns a null model into a failed
    // init.
    if (node) node->setAnm(name);
    return adoptModel(node, true);
}

bool ObjNode::init(const AEAnm::CreateInfo& request) {
    if (mpAnmNode || !engine::Node::init()) return false;
    // Unlike the other two forms, this one leaves the model where createUnit put it.
    return adoptModel(AEAnm::ChrNode::createUnit(request), false);
}

// With a parent the change must go through reorderChild so that the siblings are sorted again;
// without one, only the value is stored.
void ObjNode::updateZOrder() {
    const int z = calcZOrder();
    if (z == getLocalZOrder()) return;
    if (engine::Node* parent = getParent()) parent->reorderChild(this, z);
    else setLocalZOrder(z);
}

void ObjNode::setDir(int direction) {
    if (mpAnmNode) mpAnmNode->setDir(direction);
}

int ObjNode::getDir() const { return mpAnmNode ? mpAnmNode->getDir() : 0; }

// Answers 0 without a model, which wander reads as "no such animation".
float ObjNode::getAnmMaxSec(const std::string& anm) const { return mpAnmNode ? mpAnmNode->getAnmMaxSec(anm) : 0.f; }

bool ObjNode::isAnmEndStop() const { return mpAnmNode && mpAnmNode->isAnmEndStop(); }

void ObjNode::setSpriteScale(float scale) {
    if (mpAnmNode) mpAnmNode->setScale(scale);
}

// --- ChrNode --------------------------------------------------------------------------------------

ChrNode* ChrNode::create(const AEAnm::CreateInfo& request, MainController& controller, EBubbleType bubble) {
    auto* node = new ChrNode(controller);
    if (!node->init(request, bubble)) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

// Only a missing model makes this fail. The label and the bubble are optional, and their users
// check for null.
bool ChrNode::init(const AEAnm::CreateInfo& request, EBubbleType bubble) {
    if (!engine::Node::init()) return false;
    if (!mpAnmNode) {
        if (AEAnm::ChrNode* model = AEAnm::ChrNode::createUnit(request)) {
            model->setAnm("std");
            adoptModel(model, true);
        }
    }
    mpLevelLabel = Util::LabelASFont::create("", 1, 20.f);
    if (mpLevelLabel) {
        mpLevelLabel->setPosition(engine::Point(0.f, 0.f));
        // Anchored at its top centre, the text hangs below the node's origin.
        mpLevelLabel->setAnchorPoint(engine::Point(0.5f, 1.f));
        addChild(mpLevelLabel);
    }
    const char* bubbleAnm = bubble == BUBBLE_EXP ? "BT_exp" : bubble == BUBBLE_NOTICE ? "BT_noticeC" : nullptr;
    if (bubbleAnm) {
        mpBubble = AEAnm::AnmNode::createUnit("UI_CST", bubbleAnm);
        if (mpBubble) {
            mpBubble->setPosition(engine::Point(0.f, 0.f));
            addChild(mpBubble, 1);
            // The bubble sits at the model's "hpbar" point and stays hidden until setVisibleBubble
            // shows it.
            engine::Point head;
            getNodePoint(head, "hpbar", false);
            mpBubble->setPosition(head);
            mpBubble->setVisible(false);
        }
    }
    return mpAnmNode != nullptr;
}

void ChrNode::update(float) {
    updateZOrder();
    // The "hpbar" point can move with the animation, so it is read again each frame, but only
    // while the bubble shows.
    if (mpBubble && mpBubble->isVisible()) {
        engine::Point head;
        getNodePoint(head, "hpbar", false);
        mpBubble->setPosition(head);
    }
}

void ChrNode::stand() {
    if (mpAnmNode && !mpAnmNode->isCurrentAnm("std")) mpAnmNode->tryAnm("std");
}

// Effects run on both nodes, so both are counted: after appearAction the node's scaling ends at
// 0.75 s, while the model's colour fade goes on until 1.15 s. A wandering character always counts
// as running.
bool ChrNode::isRunningActions() const {
    if (!mpAnmNode) return false;
    return getNumberOfRunningActions() > 0 || mpAnmNode->getNumberOfRunningActions() > 0;
}

void ChrNode::setVisibleBubble(bool visible) {
    if (mpBubble) mpBubble->setVisible(visible);
}

bool ChrNode::isVisibleBubble() const { return mpBubble && mpBubble->isVisible(); }

void ChrNode::getBubbleOfs(engine::Point& out) const {
    out = mpBubble ? mpBubble->getPosition() : engine::Point(0.f, 0.f);
}

// Without a model, out is left as the caller set it.
void ChrNode::getNodePoint(engine::Point& out, const std::string& name, bool nextFrame) const {
    if (mpAnmNode) mpAnmNode->getNodePoint(out, name, nextFrame);
}

void ChrNode::setLevelExp(int unitID, int level, int exp) {
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    if (!master || !mpLevelLabel || level < 1 || exp >= 0) return;
    // The table answers its empty record for a level it lacks.
    const DataBase::MasterUnitLevel* record = master->mMasterUnitLevelArray.getMasterUnitLevelWithUnitID(unitID, level);
    if (!record || record == &DataBase::MasterUnitLevel::empty()) return;
    char text[32];
    std::snprintf(text, sizeof text, "Lv.%d", level);
    mpLevelLabel->setString(text);
}

// direction must point to an int that is still alive when the action fires.
void ChrNode::changeDirCallback(engine::Node*, void* direction) {
    if (!mpAnmNode || !direction) return;
    const int dir = *static_cast<int*>(direction);
    if (mpAnmNode->getDir() != dir) mpAnmNode->setDir(dir);
}

void ChrNode::changeAnmCallback(engine::Node*, void* anmName) {
    if (!mpAnmNode || !anmName) return;
    const char* name = static_cast<const char*>(anmName);
    if (mpAnmNode->isCurrentAnm(name)) return;
    // A random start frame keeps characters that begin walking together from stepping in unison.
    if (mpAnmNode->tryAnm(name)) mpAnmNode->setRandomFrame();
}

void ChrNode::tryAnmCallback(engine::Node*, void* anmName) {
    if (mpAnmNode && anmName) mpAnmNode->tryAnm(static_cast<const char*>(anmName));
}

// Builds four legs once and repeats them for ever, so the random distances and pauses are the same
// in each round. The targets alternate around the centre: with centre x 100, radius 40 and varied
// off they are 140, 60, 140, 60. This needs a radius above 0.
void ChrNode::wander(const engine::Point& centre, float radius, int voiceUnitID, bool varied) {
    if (!mpAnmNode) return;
    // Ends a previous wander loop, and any other action on this node, such as the scaling of
    // appearAction. Actions on the model go on.
    stopAllActions();
    engine::Point from = getPosition();
    engine::Point target = centre;
    std::vector<engine::FiniteTimeAction*> legs;
    for (int i = 0; i < 4; ++i) {
        const float r = varied ? radius * (Util::PresentationRandf(1.f) + 0.5f) : radius;
        // The target starts at the centre, which isn't greater than itself, so the first leg goes
        // right.
        target.x = target.x > centre.x ? centre.x - r : centre.x + r;
        target.y = centre.y;
        // The direction is worked out now and captured by value, since from and target change with
        // the next leg.
        legs.push_back(engine::CallFuncN::create([this, right = from.x < target.x](engine::Node* n) {
            changeDirCallback(n, right ? &kFaceRight : &kFaceLeft);
        }));
        legs.push_back(engine::CallFuncN::create([this](engine::Node* n) { changeAnmCallback(n, kWalk); }));
        const float dx = target.x - from.x, dy = target.y - from.y;
        // Time is distance over speed: 80 units at 20 per second take 4 seconds.
        legs.push_back(engine::MoveTo::create(std::sqrt(dx * dx + dy * dy) / kWalkSpeed, target));
        legs.push_back(engine::CallFunc::create([this] { endWalkCallback(); }));
        // A pause of 0.75 seconds plus a random part, spent in the "std" animation that
        // endWalkCallback started.
        legs.push_back(engine::DelayTime::create(0.75f + Util::PresentationRandf(3.f)));
        if (varied && (i == 0 || i == 3)) {
            if (voiceUnitID > 0) {
                legs.push_back(engine::CallFunc::create([voiceUnitID] {
                    // Looked up when the step runs, not when it is built, as the manager may be
                    // absent at that moment.
                    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance)
                        sound->playNormalUnitVoice2D(voiceUnitID);
                }));
            }
            // "atk" is preferred and "shot_m" stands in for it; a model with neither gets no
            // attack step. The delay lasts as long as the animation, so the next leg's walk
            // doesn't cut it short.
            const float atk = getAnmMaxSec(kAtk), shot = getAnmMaxSec(kShot);
            if (atk > 0.f || shot > 0.f) {
                char* anm = atk > 0.f ? kAtk : kShot;
                legs.push_back(engine::CallFuncN::create([this, anm](engine::Node* n) { tryAnmCallback(n, anm); }));
                legs.push_back(engine::DelayTime::create(atk > 0.f ? atk : shot));
            }
        }
        from = target;
    }
    runAction(engine::RepeatForever::create(engine::Sequence::create(legs)));
}

void ChrNode::dbgAround(const engine::Point& centre, float radius, int voiceUnitID) {
    wander(centre, radius, voiceUnitID, true);
}

void ChrNode::dbgAround2(const engine::Point& centre, float radius) { wander(centre, radius, 0, false); }

void ChrNode::appearAction(int ringKind, float ringScale) {
    // Zero width hides the character for half a second, then it unfolds sideways to full size in a
    // quarter.
    setScaleX(0.f);
    setScaleY(1.f);
    runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.25f, 1.f, 1.f)));
    if (mpAnmNode) {
        mpAnmNode->setMonoColor(kOpaqueWhite);
        // The two delays match the node's wait and unfolding, so the figure stays white until it
        // has full width and then fades to its own colours in 0.4 seconds.
        mpAnmNode->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::DelayTime::create(0.25f),
                                                      MonochromaticColorTo::create(0.4f, kClearWhite)));
    }
    if (ringScale < 0.f) return;
    // The ring lies on the ground under the character, drawn just behind it.
    if (RecallRingNode* ring = RecallRingNode::create(ringKind, ringScale)) {
        ring->setPosition(getPosition());
        // The ring goes to the field layer, not under this node, so the sideways scaling doesn't
        // squash it. At y = 350 the character has depth 1650 and the ring 1649.
        mController.addNodeToFieldLayer(ring, calcZOrder(getPositionY()) - 1);
    }
}

void ChrNode::setLvUpEff() {
    engine::Point head;
    getNodePoint(head, "hpbar", false);
    const engine::Rect rect = mpAnmNode ? mpAnmNode->getDefRect() : engine::Rect();
    setLvUpEff(this, mpAnmNode, head, engine::Point(rect.getMidX(), rect.getMidY()), rect.size);
}

// Each part is optional: an effect that can't be created is skipped, and a null model only loses
// the flash. Points are in the parent's coordinates.
void ChrNode::setLvUpEff(engine::Node* parent, AEAnm::ChrNode* model, const engine::Point& effectPoint,
                         const engine::Point& sparklePoint, const engine::Size& sparkleSize) {
    if (!parent) return;
    if (EffectWithParticle* effect = EffectWithParticleCache::sharedCache()->createEffect("MENU_eff_Lvup01")) {
        effect->setPosition(effectPoint);
        effect->setScale(2.f);
        parent->addChild(effect);
    }
    if (AEAnm::ParticleBatchNode* sparkle =
            AEAnm::ParticleBatchNode::createWithSizeAndParticleMaxRatio("PCSTKira", sparkleSize, 1.f)) {
        sparkle->lockOfCache(true);
        sparkle->setPosition(sparklePoint);
        parent->addChild(sparkle, 1);
    }
    if (model) {
        // The flash rises to alpha 224 in 0.25 seconds, holds for 0.1 and falls back in 0.15,
        // ending at alpha 0 so that no tint stays on the model.
        model->setMonoColor(kClearWhite);
        model->runAction(engine::Sequence::create(MonochromaticColorTo::create(0.25f, 255, 255, 255, 224),
                                                  engine::DelayTime::create(0.1f),
                                                  MonochromaticColorTo::create(0.15f, kClearWhite)));
    }
}

}  // namespace CslTown
