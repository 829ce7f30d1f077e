#pragma once
// The ice field: an ice area holds the grid of block slots and a batch of
// ice sheets laid on the field; each ice block sparkles while it freezes or
// thaws, smokes when it does, and shows a sheet whose frame says which of its
// sides touch frozen neighbours, so that neighbouring blocks join into one
// sheet. Driven by building events 13 (grid), 8 (slot) and 9 to 12.

#include <cstdint>
#include <string>
#include <vector>

#include "Battle/Client/BattleFieldQuicksand.h"
#include "Battle/Client/DrawNodeBuilding.h"

namespace BtlClient {

class DrawNodeBuildingIce;

// The four open sides of a block (no frozen block there).
struct IceSpriteName {
    bool openBack = false;
    bool openFront = false;
    bool openLeft = false;
    bool openRight = false;
    std::string getName() const;
};

class IceSprite : public BattleFieldLayerComponent::GridMappedSprite {
public:
    static IceSprite* createWithSpriteFrameName(const std::string& frameName, const FXYH& base);
    void updateIce();
    void fadeInIce();
    void fadeOutIce();
    void fadeOutIceDelete();
    const FXYH& getBase() const { return base; }

protected:
    IceSprite() = default;
    FXYH base;
};

class IceSpriteController : public engine::SpriteBatchNode {
public:
    static IceSpriteController* createWithSpriteFrame(const FXYH& pos);
    int getNextTag() { return ++lastTag; }
    void fadeInIce();
    void fadeOutIce();
    const FXYH& getPos() const { return pos; }

protected:
    IceSpriteController() = default;
    FXYH pos;
    int lastTag = 0;
};

class IceEffect : public BattleFieldPosNode {
public:
    static constexpr int kIdle = 0;
    static constexpr int kFreezing = 1;
    static constexpr int kFrozen = 2;
    static constexpr int kThawing = 3;
    static constexpr int kThawed = 4;

    static IceEffect* create();
    ~IceEffect() override;
    void update(float dt) override;
    void eventStartSignal(int frames);
    void eventStart();
    void eventEndSignal(int frames);
    void eventEnd();
    void createEffectKira(const char* name);
    void createEffectSmoke(const char* name);

    int getState() const { return state; }
    int getElapsed() const { return elapsed; }
    int getCountdown() const { return countdown; }

protected:
    IceEffect() = default;
    // A spot 0-2 cells along and 0-1 across from the effect.
    FXYH randomSpot() const;

    int state = kIdle;
    int elapsed = 0;
    int duration = 0;
    int countdown = 0;
};

class IceEffectController : public engine::Node {
public:
    static IceEffectController* create(const FXYH& pos);
    void initEffect(int countX, int countY);
    void addEffect(const FXYH& pos);
    void eventStartSignal(int frames);
    void eventStart();
    void eventEndSignal(int frames);
    void eventEnd();

protected:
    IceEffectController() = default;
    template <class F>
    void eachEffect(F f);
    FXYH pos;
};

class DrawNodeBuildingIceArea : public DrawNodeBuilding {
public:
    DrawNodeBuildingIceArea(Facilitator* facilitator, uint32_t id);
    ~DrawNodeBuildingIceArea() override;
    bool initLocObj(int team, bool mirrored, int type, int subKind, const FXYH& position, FXYH& offsetOut) override;
    void runAction_BuildingEvent(int event, int p1, int p2, int p3) override;
    void update(float dt) override;

    // Null for a cell outside the grid.
    const uint32_t* getIceInfo(int col, int row) const;
    void setIceInfo(int col, int row, uint32_t id);
    uint32_t getIceChrID(int col, int row) const;
    IceSpriteController* getIceSpriteController() const;
    // The side sign mirrors left and right for a viewer on team B.
    void getIceSpriteName(int col, int row, IceSpriteName& name, bool withReset);
    void resetIceInit(uint32_t id);
    void resetIce();
    void requestSmokeSE(const engine::Point& point);
    void updateSmokeSE();

    int getIceCols() const { return iceCols; }
    int getIceRows() const { return iceRows; }
    const std::vector<uint32_t>& getResetIds() const { return resetIds; }

protected:
    int iceCols = 0;
    int iceRows = 0;
    std::vector<uint32_t> iceInfo;
    std::vector<uint32_t> resetIds;
    std::vector<engine::Point> smokeRequests;
};

class DrawNodeBuildingIce : public DrawNodeBuilding {
public:
    DrawNodeBuildingIce(Facilitator* facilitator, uint32_t id);
    ~DrawNodeBuildingIce() override;
    bool initLocObj(int team, bool mirrored, int type, int subKind, const FXYH& position, FXYH& offsetOut) override;
    void runAction_BuildingEvent(int event, int p1, int p2, int p3) override;

    DrawNodeBuildingIceArea* getIceArea() const;
    IceSpriteController* getIceSpriteController() const;
    IceSprite* getIceSprite(int tag) const;
    bool createIceSprite(bool withReset);
    // A frozen block prepares a new sheet for a neighbour's change.
    bool resetIceInit();
    void resetIce();
    void eventStartSignal(int frames);
    void eventStart();
    void eventEndSignal(int frames);
    void eventEnd();

    int getSpriteTag() const { return spriteTag; }
    int getOldSpriteTag() const { return oldSpriteTag; }
    int getLastEvent() const { return lastEvent; }
    IceEffectController* getEffects() const { return effects; }

protected:
    IceEffectController* effects = nullptr;
    uint32_t areaId = 0;
    FXYH basePos;
    int cellX = 0;
    int cellY = 0;
    int spriteTag = 0;
    int oldSpriteTag = 0;
    int lastEvent = 0;
};

}  // namespace BtlClient
