/*
 * Builds a scene that shows an ETC1 texture beside its PNG counterpart, and runs a small write and
 * read exercise on the key/value store while it does so. The layer's init makes the backgrounds
 * and sprites, then does the store work before it returns. A tap advances the class-wide mode and
 * updateBgMode applies it through two static pointers to children of the newest layer. The mode
 * outlives the layer, while the destructor drops the pointers.
 */
#include "Debug/ETC1TestScene.h"

#include <cstdio>

#include "engine/base/ResetRegistry.h"
#include "engine/io/UserDefault.h"
#include "engine/render/DrawPrimitives.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

int ETC1TestScene::msBgMode = 0;
engine::Sprite* ETC1TestScene::mspBgPicture = nullptr;
engine::LayerColor* ETC1TestScene::mspBgColorLayer = nullptr;

engine::Scene* ETC1TestScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    ETC1TestScene* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

ETC1TestScene* ETC1TestScene::create() {
    auto* layer = new ETC1TestScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // A layer whose init failed was not autoreleased, so the reference from new is given back
    // here.
    layer->release();
    return nullptr;
}

ETC1TestScene::~ETC1TestScene() {
    // The class-wide pointers name children of the last layer made: a later
    // updateBgMode must not reach them once that layer is gone.
    if (mspBgPicture && mspBgPicture->getParent() == this) mspBgPicture = nullptr;
    // The parent test matters when a second layer is made before this one goes: the pointers then
    // name the newer layer's children and must stay.
    if (mspBgColorLayer && mspBgColorLayer->getParent() == this) mspBgColorLayer = nullptr;
}

std::string ETC1TestScene::StoreKey(int i) {
    char key[48];
    std::snprintf(key, sizeof key, "devtool_etc1_test_store_%d", i);
    return key;
}

bool ETC1TestScene::init() {
    if (!Layer::init()) return false;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // The mode lives for the process; the test kit starts it again.
        engine::registerStateReset("ETC1TestScene", [] {
            msBgMode = 0;
            mspBgPicture = nullptr;
            mspBgColorLayer = nullptr;
        });
    }
    setTouchMode(engine::TouchMode::ONE_BY_ONE);
    setTouchEnabled(true);

    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Point origin = director->getVisibleOrigin();
    engine::DrawPrimitives::setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());

    mspBgPicture = nullptr;
    // The layer starts green, a colour of none of the modes, because init does not call
    // updateBgMode. The first tap after a reset moves the mode from 0 to 1, so white comes before
    // black.
    mspBgColorLayer = engine::LayerColor::create(engine::Color4B(0, 255, 0, 255), visible.width, visible.height);
    if (mspBgColorLayer) {
        mspBgColorLayer->setPosition(origin);
        addChild(mspBgColorLayer, 0);
    }
    // A missing picture shows nothing.
    if ((mspBgPicture = engine::Sprite::create(kBackgroundPicture))) {
        mspBgPicture->setPosition(engine::Point(visible.width / 2.f, visible.height / 2.f));
        addChild(mspBgPicture, 0);
    }
    if (engine::Sprite* etc = engine::Sprite::create(kEtcTexture)) {
        etc->setAnchorPoint(engine::Point(0.f, 0.f));
        etc->setPosition(engine::Point(0.f, 100.f));
        // At 0.9375 a picture 512 wide covers 480, which is the x at which the PNG sprite starts,
        // so the two stand edge to edge.
        etc->setScale(kTextureScale);
        addChild(etc, 0);
    }
    if (engine::Sprite* png = engine::Sprite::create(kPngTexture)) {
        png->setAnchorPoint(engine::Point(0.f, 0.f));
        png->setPosition(engine::Point(480.f, 100.f));
        png->setScale(kTextureScale);
        addChild(png, 0);
    }

    engine::UserDefault* store = engine::UserDefault::getInstance();
    for (int i = 0; i < kStoreChecks; ++i) {
        char value[32];
        std::snprintf(value, sizeof value, "data - %d", i);
        // The keys depend only on the index, so making the layer again overwrites the same entries
        // and adds no new ones.
        store->setStringForKey(StoreKey(i), value);
        store->flush();
    }
    for (int i = 0; i < kStoreChecks; ++i) (void)store->getStringForKey(StoreKey(i), "");
    return true;
}

// Either pointer may be null. With no picture, mode 2 still hides the colour layer and shows no
// background at all; the hidden layer keeps its white until mode 0 paints it black.
void ETC1TestScene::updateBgMode() {
    const bool picture = msBgMode == 2;
    if (mspBgPicture) mspBgPicture->setVisible(picture);
    if (!mspBgColorLayer) return;
    mspBgColorLayer->setVisible(!picture);
    if (msBgMode == 0) mspBgColorLayer->setColor(engine::Color3B(0, 0, 0));
    if (msBgMode == 1) mspBgColorLayer->setColor(engine::Color3B(255, 255, 255));
}

bool ETC1TestScene::ccTouchBegan(engine::Touch*, engine::Event*) {
    msBgMode = msBgMode >= 2 ? 0 : msBgMode + 1;
    updateBgMode();
    return true;
}

void ETC1TestScene::ccTouchMoved(engine::Touch*, engine::Event*) {}
void ETC1TestScene::ccTouchEnded(engine::Touch*, engine::Event*) {}
void ETC1TestScene::ccTouchCancelled(engine::Touch*, engine::Event*) {}
