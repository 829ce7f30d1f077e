/*
 * Builds a pair of matching animated rings and runs their life from update. Opening and looping
 * are queued at init; disappearAndRemove only records a request and starts a timer, and update
 * later plays the closing animation and calls leaveField once it has stopped. The plain model's
 * animation decides each change of state, and the glow follows it.
 */
#include "Battle/Client/DrawNodeRecallRing.h"

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "Battle/Client/DrawNodeManager.h"
#include "CastleTown/HTTPDataMediator.h"

namespace BtlClient {

DrawNodeRecallRing* DrawNodeRecallRing::create(bool sameTeam, int size) {
    auto* ring = new DrawNodeRecallRing();
    if (!ring->init(sameTeam, size)) {
        delete ring;
        return nullptr;
    }
    ring->autorelease();
    return ring;
}

// Also runs for a ring whose init failed, since create deletes it.
DrawNodeRecallRing::~DrawNodeRecallRing() { DrawNodeManager::sharedManager()->forgetRecallRing(this); }

// Size 2, index 3 with glow gives "recallM01C_kasan".
std::string DrawNodeRecallRing::getAnmName(int ringSize, int index, bool glow) {
    static const char* const kSizes[] = {"S", "M", "L"};
    static const char* const kParts[] = {"A", "B", "C"};
    if (ringSize < 1 || ringSize > 3 || index < 1 || index > 3) return std::string();
    std::string name = std::string("recall") + kSizes[ringSize - 1] + "01" + kParts[index - 1];
    if (glow) name += "_kasan";
    return name;
}

bool DrawNodeRecallRing::init(bool same, int ringSize) {
    if (!DrawNodeBase::init()) return false;
    sameTeam = same;
    size = ringSize >= 1 && ringSize <= 3 ? ringSize : 1;
    // initModel can fail with just one of the two nodes built, so both are dropped and nulled
    // together.
    if (!initModel()) {
        if (model) model->removeFromParent();
        if (glow) glow->removeFromParent();
        model = glow = nullptr;
        return false;
    }
    setAnm12();
    setScaleX(kScaleX);
    setScaleY(kScaleY);
    scheduleUpdate();
    return true;
}

bool DrawNodeRecallRing::initModel() {
    AEAnm::CreateInfo info;
    info.setModelName("ETC");
    info.addEquipItem("Main", size);
    info.setTeam(sameTeam ? 1 : 2);
    model = AEAnm::AnmNode::createUnit(info);
    glow = AEAnm::AnmNode::createUnit(info);
    if (!model || !glow) return false;
    for (AEAnm::AnmNode* node : {model, glow}) node->lockOfCache(true);
    glow->setAdditionalBlend();
    if (g_isUseSDResource) {
        model->setPremultipliedLastBlend();
        glow->setPremultipliedLastBlend();
    }
    addChild(model, 0);
    addChild(glow, 1);
    return true;
}

void DrawNodeRecallRing::setAnm12() {
    model->tryAnm2(getAnmName(size, 1, false), getAnmName(size, 2, false));
    glow->tryAnm2(getAnmName(size, 1, true), getAnmName(size, 2, true));
}

void DrawNodeRecallRing::disappearAndRemove() {
    // A repeated request must not restart the timer, nor pull a closing ring back to an earlier
    // state.
    if (state != kShowing) return;
    state = kCloseRequested;
    timer = kCloseDelaySec;
}

bool DrawNodeRecallRing::setAnm3NoLoop() {
    if (!model || !glow) return false;
    const bool played = model->tryAnm(getAnmName(size, 3, false));
    glow->tryAnm(getAnmName(size, 3, true));
    if (played) {
        model->setAnmLoopEnabled(false);
        glow->setAnmLoopEnabled(false);
    }
    return played;
}

bool DrawNodeRecallRing::isAnm2() const { return model && model->isCurrentAnm(getAnmName(size, 2, false)); }

bool DrawNodeRecallRing::isAnmEndStop() const { return model && model->isAnmEndStop(); }

void DrawNodeRecallRing::update(float dt) {
    if (!model || !glow) state = kFinished;
    if (timer > 0.f) timer -= dt;
    if (state == kCloseRequested) {
        // Tested again each frame until all three hold. A request 0.1 s into an opening that lasts
        // 0.8 s has its delay over at 0.6 s, but closing waits until the loop becomes current at
        // 0.8 s.
        if (timer <= 0.f && isAnm2() && setAnm3NoLoop()) state = kClosing;
    }
    if (state == kClosing && isAnmEndStop()) state = kFinished;
    if (state != kShowing && state != kCloseRequested && state != kClosing) leaveField();
}

}  // namespace BtlClient
