#pragma once
// The darkness of a dark battle field: the field is dimmed to `brightness`
// and light falls round the units, bullets and buildings that report a spot,
// on fixed spots added for one frame, and in front of the two castles.
// Thunder lights the field up for a moment; fadeOut lights it for good.
// Spots grow in over 0.25 s and are forgotten 0.2 s after their object stops
// reporting one.

#include <cstdint>
#include <map>
#include <vector>

#include "Util/DarknessFilter.h"
#include "engine/base/Geometry.h"

namespace engine {
class Sprite;
}

namespace BattleFieldLayerComponent {

class BattleDarknessFilter;

// A parent of the filter that adds the field picture's fixed light spots
// each frame (the running battle scene).
class DarknessConstSpotSource {
public:
    virtual ~DarknessConstSpotSource() = default;
    virtual void setDarknessConstSpotToBattleDarknessFilter() = 0;
};

class BattleDarknessFilter : public Util::DarknessFilter {
public:
    static constexpr int kShapeCount = 9;
    static constexpr float kTextureDownScale = 8.f;

    struct MaskInfo {
        engine::Point worldPos;
        engine::Point worldSize;
        engine::Point localPos;
        engine::Size size;
        engine::Size targetSize;
        int32_t shape = 0;
        float progress = 0.f;
        int32_t generation = -1;
        bool fading = false;
        // Grows towards the target by the share `step` of the time left.
        void updateSize(float step);
        bool isEnableDisp(int32_t current) const;
    };
    struct ConstSpotInfo {
        engine::Point point;
        engine::Point size;
        int32_t shape = 0;
    };
    struct SpotNode {
        engine::Node* container = nullptr;  // retained
        float scale = 1.f;
    };

    // Null when the texture cannot be made.
    static BattleDarknessFilter* createWithColorRatio(float brightness, float flashBrightness,
                                                      float fadeStartBrightness, uint8_t opacityA, uint8_t opacityB);
    ~BattleDarknessFilter() override;
    bool initWithColorRatio(float brightness, float flashBrightness, float fadeStartBrightness, uint8_t opacityA,
                            uint8_t opacityB);

    void setThunder(float holdSec, float fadeSec);
    void fadeOut(float sec);
    // A spot for this frame only, in window points.
    void addConstSpot(int shape, const engine::Point& point, const engine::Point& size);
    void setCastleFrontSpotPlusCellX(int fieldWidth, int plusA, int plusB);
    void update(float dt) override;
    void releaseSpotNodeDataArray();

    // The alpha the mask is cleared to this frame.
    float getCurrentAlpha() const { return mDarkness; }
    float getBrightness() const { return brightness; }
    bool isThunderRunning() const { return thunderTime >= 0.f; }
    bool isFadingOut() const { return fadeOutSec > 0.f; }
    const std::map<uint32_t, MaskInfo>& getMasks() const { return masks; }
    const std::vector<ConstSpotInfo>& getConstSpots() const { return constSpots; }
    const SpotNode& getSpotNode(int shape) const { return spotNodes[shape]; }
    engine::Sprite* getFrontSpotSpriteA() const { return frontSpotSpriteA; }
    engine::Sprite* getFrontSpotSpriteB() const { return frontSpotSpriteB; }
    // Spots drawn by the last mask: draw-node spots and fixed spots.
    int getDrawnSpotCount() const { return drawnSpots; }

protected:
    BattleDarknessFilter() = default;
    void visitAllMaskObject() override;
    void makeSpotNodeDataArray();
    void updateDraknessColorRatioLikeThunder(float dt);
    void updateMaskInfoByAllDrawNode(float dt);
    void updateToDisappear(float dt);
    void visitOneMask(int shape, const engine::Point& pos, const engine::Point& size);

private:
    uint32_t generation = 0;
    float brightness = 0.5f;
    float flashBrightness = 1.f;
    float fadeStartBrightness = 1.f;
    float thunderTime = -1.f;
    float thunderHoldSec = 0.f;
    float thunderFadeSec = 0.f;
    uint8_t frontSpotOpacityA = 255;
    uint8_t frontSpotOpacityB = 255;
    engine::Sprite* frontSpotSpriteA = nullptr;
    engine::Sprite* frontSpotSpriteB = nullptr;
    float fadeOutSec = 0.f;
    float fadeOutElapsed = 0.f;
    std::map<uint32_t, MaskInfo> masks;
    SpotNode spotNodes[kShapeCount];
    std::vector<ConstSpotInfo> constSpots;
    int drawnSpots = 0;
};

}  // namespace BattleFieldLayerComponent
