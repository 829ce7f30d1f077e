#pragma once
// The development texture test: an ETC1 texture (a ".pkm" file with its
// alpha in the right half) beside the same picture as PNG, over a
// background that each tap switches between black, white and a test
// picture. On creation it also writes ten values into the key/value store
// under keys of its own, flushing after each, and reads them back; the ten
// keys stay in the store.

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class ETC1TestScene : public engine::Layer {
public:
    static constexpr const char* kBackgroundPicture = "shader_test_bg_out.png";
    static constexpr const char* kEtcTexture = "512x512_test_texture_out_as.pkm";
    static constexpr const char* kPngTexture = "nc_512x512_test_texture_out.png";
    static constexpr float kTextureScale = 0.9375f;
    static constexpr int kStoreChecks = 10;

    static engine::Scene* scene();
    static ETC1TestScene* create();
    ~ETC1TestScene() override;
    bool init() override;

    // Shows the background of the current mode: 0 black, 1 white, 2 the picture.
    static void updateBgMode();
    // The store check's i-th key, none of the game's.
    static std::string StoreKey(int i);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

    // The class-wide state: the mode for the whole process, the picture and
    // colour layer of the last layer made (children of it; null once it is gone).
    static int msBgMode;
    static engine::Sprite* mspBgPicture;
    static engine::LayerColor* mspBgColorLayer;

protected:
    ETC1TestScene() = default;
};
