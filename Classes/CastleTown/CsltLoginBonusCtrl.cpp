/*
 * Opens as a touchable layer updated each frame, whose state turns closed on a touch or once the
 * summed frame times reach kShowSeconds; neither path removes the layer, it just changes what
 * getState reports.
 */
#include "CastleTown/CsltLoginBonusCtrl.h"

CsltLoginBonusCtrl* CsltLoginBonusCtrl::create() {
    auto* layer = new CsltLoginBonusCtrl();
    if (!layer->init()) {
        layer->release();
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CsltLoginBonusCtrl::init() {
    if (!engine::Layer::init()) return false;
    setTouchMode(engine::TouchMode::ONE_BY_ONE);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void CsltLoginBonusCtrl::update(float dt) {
    mShown += dt;
    if (mShown >= kShowSeconds) mState = kStateClosed;
}

bool CsltLoginBonusCtrl::ccTouchBegan(engine::Touch*, engine::Event*) {
    mState = kStateClosed;
    return true;
}
