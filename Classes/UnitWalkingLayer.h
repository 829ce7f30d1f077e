#pragma once
// The decoration of the town's loading scene: the player's units walk across
// a strip near the bottom of the screen, left to right (direction 1) or right
// to left after a battle (direction -1). A battle remembers its deck's units
// (SetWalkingUnit, at most 16) for the next strip; otherwise the strip shows
// units of the player's deck. Units fall into four categories (sizes 1, 2,
// 3 and flying size 2) picked 7 : 3 : 1 : 1 among those present; each unit
// can walk at most its maximum summon count of times over the strip's life.
// The walkers' quad sets stay protected from cache release while the strip
// lives.

#include <cstdint>
#include <map>
#include <vector>

#include "Animation/CreateInfo.h"
#include "Animation/QuadSet.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace AEAnm {
class AnmNode;
}

namespace UnitWalkingComponent {

class WalkUnitCreateInfo : public AEAnm::CreateInfo {
public:
    WalkUnitCreateInfo() = default;
    WalkUnitCreateInfo(const WalkUnitCreateInfo&) = default;
    WalkUnitCreateInfo& operator=(const WalkUnitCreateInfo&) = default;
    virtual ~WalkUnitCreateInfo();

    // Points moved per frame, before the direction's sign.
    float speed = 1.f;
    bool flying = false;
    // Walkers of this unit the strip may create in its life.
    int32_t maxCount = 10000;
    int32_t createdCount = 0;
};

// One walker: creates the unit's model (playing "walk") on its first frame,
// then moves speed x direction each frame and removes itself 100 points
// beyond either edge of the window.
class WalkUnitPosNode : public engine::Node {
public:
    // The strip scale of the last strip built.
    static float msfWidgetScale;

    static WalkUnitPosNode* createWithAEAnmCreateInfo(const WalkUnitCreateInfo& info, float direction);
    ~WalkUnitPosNode() override;
    void update(float dt) override;

    const WalkUnitCreateInfo& getCreateInfo() const { return mInfo; }
    float getDirection() const { return mDirection; }
    AEAnm::AnmNode* getModel() const { return mModel; }
    bool isModelCreated() const { return mModelCreated; }

protected:
    WalkUnitPosNode() = default;

private:
    void createModel();

    bool mModelCreated = false;
    float mLowerX = -100.f;
    float mUpperX = 0.f;
    WalkUnitCreateInfo mInfo;
    float mDirection = 1.f;
    AEAnm::AnmNode* mModel = nullptr;
};

}  // namespace UnitWalkingComponent

class UnitWalkingLayer : public engine::Layer {
public:
    static constexpr int kMaxWalkingUnits = 16;
    static constexpr int kCategoryCount = 4;
    static constexpr int kLeaderUnitID = 10000;

    static int32_t msWalkingUnits[kMaxWalkingUnits];
    static int32_t msiWalkingUnitsCount;

    // With the remembered units, which are then forgotten.
    static UnitWalkingLayer* create(int direction);
    // Null on failure.
    static UnitWalkingLayer* create(int direction, const std::vector<int32_t>& unitIDs);
    ~UnitWalkingLayer() override;

    // Remembers the leader and up to (getLoadingUnitCount(deck size) - 1)
    // others of these units, in random order, for the next strip.
    static void SetWalkingUnit(const std::vector<int32_t>& unitIDs);
    static void ClearWalkingUnit();
    // A 17th is dropped.
    static void AppendWalkingUnit(int32_t unitID);
    // How many walkers a deck of n units gives: at most master value 607
    // ("LOADING_CHR_NUM") when set above 0, else at most 5.
    static int getLoadingUnitCount(int deckUnitCount);

    float getUnitBasePointY(float offset) const;
    void pushProtectedHQuadSet(const AEAnm::HQuadSet& quadSet);
    void protectedOffHQuadSet();

    void update(float dt) override;
    void updateWalkingUnit();
    bool createOneUnit(const engine::Point& position, int direction, bool fullSize);

    float getStripScale() const { return mStripScale; }
    int getDirection() const { return mDirection; }
    int getSpawnCountdown() const { return mSpawnCountdown; }
    const std::vector<int32_t>& getWalkingUnitIDs() const { return mWalkingUnitIDs; }
    const std::vector<UnitWalkingComponent::WalkUnitCreateInfo>& getCategory(int category) const {
        return mCategories[category];
    }
    const std::vector<int32_t>& getCategoryPickList() const { return mCategoryPickList; }
    std::size_t getProtectedQuadSetCount() const { return mProtectedQuadSets.size(); }

protected:
    UnitWalkingLayer() = default;
    bool init(int direction, const std::vector<int32_t>& unitIDs);

private:
    using engine::Layer::init;
    void initCreateInfoArrayByPlayerInfo();
    void initLocateWalkingUnit();

    engine::Size mWinSize;
    float mStripScale = 1.f;
    int32_t mSpawnCountdown = 0;
    int32_t mDirection = 0;
    std::vector<int32_t> mWalkingUnitIDs;
    std::vector<UnitWalkingComponent::WalkUnitCreateInfo> mCategories[kCategoryCount];
    std::vector<int32_t> mCategoryPickList;
    std::map<AEAnm::HQuadSetValue, AEAnm::HQuadSet> mProtectedQuadSets;
};
