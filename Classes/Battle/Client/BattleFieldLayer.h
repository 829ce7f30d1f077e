#pragma once
// The scrollable and zoomable picture of a battle field: the parallax planes
// built from the two picture files, the floor plane's node under which the
// battle's draw nodes live with the cell grid, the touch controller that
// turns touches into scrolling, zooming and taps, the camera presets, and
// the field-specific effects (thunder, Zeus darkening, ruin-clock ghosts,
// stadium cheering and confetti, beach decoration). The sound manager and
// the field coordinates read the live layer (the one made last).

#include <memory>
#include <string>
#include <vector>

#include "Battle/Client/BattleFieldPlane.h"
#include "Util/TouchesController.h"
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace BattleFieldLayerComponent {
class Grid;
class ZeusEffectFilter;
}  // namespace BattleFieldLayerComponent

namespace BtlClient {
class FieldCoordInfo;
}

namespace Util {
class ScrollController;
}

class BattleFieldLayer : public engine::Layer {
public:
    using TapCallback = void (engine::Ref::*)(BattleFieldLayer*);

    static constexpr int kGridZOrder = 1;
    static constexpr int kTagSkyPolygon = 93;
    static constexpr int kTagCloudObjects = 95;
    static constexpr int kTagGhostContainer = 95;
    static constexpr int kTagZeusFilter = 96;
    static constexpr int kTagStadiumWall = 150;
    static constexpr int kTagStadiumKamifubuki = 151;
    static constexpr int kTagStadiumCheerFirst = 152;
    static constexpr int kTagStadiumCheerSecond = 153;
    static constexpr float kBottomBand = 140.f;
    static constexpr float kStartScale = 0.8f;
    static constexpr float kLongTouchTime = 0.4f;

    // The layer made last by createLayer; null outside a battle.
    static BattleFieldLayer* mpInstance;
    // The field's ambient colour, which tints the units on it; white until a
    // field sets its own.
    static engine::Color3B msFieldAmbientRGB;

    // Auto-released; becomes mpInstance and is updated every frame. Null when
    // neither side names a picture.
    static BattleFieldLayer* createLayer(const BattleFieldLayerComponent::CreateBattleFieldInfo& info,
                                         bool touchEnabled);
    virtual bool initLayer(const BattleFieldLayerComponent::CreateBattleFieldInfo& info, bool touchEnabled);
    ~BattleFieldLayer() override;

    // One picture file into planes; false for an empty name, an unreadable or
    // non-JSON file, or one without "planeArray".
    bool setupPlane(const std::string& fileName, float x, bool isRightSide);
    void releaseAllPlane();

    BattleFieldLayerComponent::Plane* getPlaneByLocType(int kind) const;
    BattleFieldLayerComponent::Plane* getFieldPlane() const { return getPlaneByLocType(1); }
    BattleFieldLayerComponent::Plane* getSkyPolygonPlane() const { return getPlaneByLocType(6); }
    BattleFieldLayerComponent::Plane* getMoonPlane() const { return getPlaneByLocType(7); }
    BattleFieldLayerComponent::Plane* getZeusFilterPlane() const { return getPlaneByLocType(8); }
    BattleFieldLayerComponent::Plane* getOneObjectPlane() const { return getPlaneByLocType(12); }
    BattleFieldLayerComponent::Plane* getSunPlane() const { return getPlaneByLocType(13); }
    // The n-th stadium wall plane (from 0) whose node has a child with `tag`.
    BattleFieldLayerComponent::Plane* getStadiumWall(int tag, int n) const;
    const std::vector<std::unique_ptr<BattleFieldLayerComponent::Plane>>& getPlanes() const { return planes; }
    void setScrollPosAndScaleToAllPlane(const engine::Point& pos, float scale);

    // --- camera
    void setScrollPosAndFieldScale(const engine::Point& pos, float scale);
    float getInsidePosXToCalcScrollPos() const;
    void calcScrollPosAndScaleWithFieldPosAndScrAnchor(engine::Point& outPos, float& outScale,
                                                       const BtlClient::FieldCoordInfo& coords,
                                                       const engine::Point& fieldPos,
                                                       const engine::Point& screenAnchor) const;
    void calcScrollPosAndScaleOfFieldLBToStartBattle(engine::Point& outPos, float& outScale,
                                                     const BtlClient::FieldCoordInfo& coords) const;
    void calcScrollPosAndScaleOfFieldLBToFinishBattle(engine::Point& outPos, float& outScale,
                                                      const BtlClient::FieldCoordInfo& coords) const;
    void calcScrollPosAndScaleOfFieldRBToFinishBattle(engine::Point& outPos, float& outScale,
                                                      const BtlClient::FieldCoordInfo& coords) const;
    void getScreenPointWithPicturePos(engine::Point& out, const engine::Point& picturePos) const;
    void getScreenAcnhorWithPicturePos(engine::Point& out, const engine::Point& picturePos) const;
    Util::ScrollController* getScrollControllerNode();
    void setScrollAndZoomByUserEnabled(bool enabled);
    void resetScale() {}
    void debugBoldLine(engine::Node*) {}

    // --- touches
    void update(float dt) override;
    void ccTouchesBegan(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesMoved(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesEnded(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesCancelled(const engine::TouchList& touches, engine::Event* event) override;
    void setTouchScrollEnabled(bool enabled);
    void setLongTouchAndFlickEnabled(bool enabled);
    void clearTouchInfo();
    void setTapCallBack(engine::Ref* target, TapCallback callback);

    // --- effects and decorations
    void startThunder(float delay, float fadeTime);
    void startZeusFilterEffect(float delay, float fadeIn, float hold, float fadeOut);
    void dispRuinClockBackGhost(bool show);
    void dispStadiumEffect(bool show);
    void dispStadiumAllCheerEffect();
    void dispStadiumKamifubuki(bool show);
    void dispBeachDecoration(bool show);
    void setVisibleObjectPlane(int tag, bool visible);
    void getConstSpotInfoData(std::vector<BattleFieldLayerComponent::ConstSpotInfoData>& out) const;

    // The floor plane's node, parent of the battle's draw nodes; null without a floor.
    engine::Node* getFieldNode() const { return fieldNode; }
    // Off until switched on; a child of the field node.
    BattleFieldLayerComponent::Grid* getGrid() const { return grid; }
    Util::TouchesController& getTouchesController() { return touchesController; }
    const Util::TouchesController& getTouchesController() const { return touchesController; }

protected:
    BattleFieldLayer();

    std::vector<std::unique_ptr<BattleFieldLayerComponent::Plane>> planes;
    engine::Node* fieldNode = nullptr;
    BattleFieldLayerComponent::Grid* grid = nullptr;
    Util::ScrollController* scrollControllerNode = nullptr;
    // Touches reach the controller only while set.
    bool touchEnabled = true;
    engine::Ref* tapTarget = nullptr;
    TapCallback tapCallback = nullptr;
    Util::TouchesController touchesController;

private:
    void addGhostRow(engine::Node* container, const BattleFieldLayerComponent::ZeusEffectFilter* filter);
};
