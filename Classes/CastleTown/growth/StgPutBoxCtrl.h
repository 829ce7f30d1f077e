#pragma once
// The food boxes stacked beside the food storage: the fuller the storage,
// the more boxes. The controller places them at the positions of its own
// table ("MasterTownStgBoxPos.json", the rows of the storage's level) next to
// the storage's two anchors (tags 80000 and 80001 of the storage's scene),
// pops new ones up one after another when the storage keeper has carried food
// in, and takes boxes away after food was spent, once no town window is open
// and the keeper is not carrying. A growth controller without timing or taps;
// the skit manager knows it by its node tag.

#include <vector>

#include "CastleTown/MasterData/MasterTownStgBoxPos.h"
#include "CastleTown/growth/GrowCtrlBase.h"
#include "engine/base/Geometry.h"

namespace CslTown {

class StgPutBoxCtrl : public GrowCtrlBase {
public:
    static constexpr const char* kTableFile = "MasterTownStgBoxPos.json";
    static constexpr const char* kBoxModel = "FOOD_BOX";
    static constexpr const char* kStandAnm = "std01";
    static constexpr const char* kPopUpAnm = "pu01";
    static constexpr int kAnchorTag0 = 80000;
    static constexpr int kAnchorTag1 = 80001;
    // A new box pops up this long after the one before it.
    static constexpr float kPopUpInterval = 0.3f;
    // The area-1 boxes of the largest storage stand in front of its front piece.
    static constexpr int kTopLevel = 10;
    static constexpr int kTopLevelArea1Depth = 1469;

    // The positions and depths of one storage level's boxes, in table order.
    struct Places {
        std::vector<engine::Point> positions;
        std::vector<int> depths;
        int skipped = 0;  // rows of the level whose offsets are not numbers
    };
    // Where an anchor stands on the field; `found` false when the scene has none.
    struct Anchor {
        engine::Point position;
        bool found = false;
    };

    static StgPutBoxCtrl* create(MainController& controller) { return make<StgPutBoxCtrl>(controller); }
    ~StgPutBoxCtrl() override;

    using GrowCtrlBase::init;
    bool init() override;
    void update(float dt) override;
    // The boxes follow the food, not a clock.
    void refresh(int64_t) override {}

    // Food came in: the missing boxes pop up one after another.
    void putBoxByAddFood();
    // Food went out: boxes go at the next frame without a window or carrying.
    void updateBoxByDecrease() { mbDecrease = true; }
    void setFlagStgBoxDecrease(bool on) { mbDecrease = on; }
    bool getFlagStgBoxDecrease() const { return mbDecrease; }

    // The storage level, the food and its capacity taken anew, and the level's
    // slots, positions and depths.
    void setupForPutBox();
    void setMaxAreaNum();
    void setMaxPutBoxNum(int level);
    void setPutPosAndZOrderArr();
    // Position and depth of slot i; (0, 0) and 0 past the end.
    engine::Point getPutPosition(int i) const;
    int getZOrder(int i) const;

    // Places the boxes the food asks for; `initial` shows them at once.
    void procPutBox(bool initial);
    // Takes away the boxes beyond what the food asks for.
    void updateBoxByDecreaseAction();

    // The boxes the food asks for: food x slots / capacity, and at least one
    // while any food is stored; 0 for a capacity of 0 (no division).
    static int wantedBoxes(int food, int slots, int capacity);
    // The rows with IDs 0 to size - 1 of that level.
    static int slotsOfLevel(const DataBase::MasterTownStgBoxPosArray& table, int level);
    // The places of a level's boxes; a row whose offsets are not numbers, or
    // whose area is neither 0 nor 1, is skipped.
    static Places placesOfLevel(const DataBase::MasterTownStgBoxPosArray& table, int level, const Anchor& area0,
                                const Anchor& area1);
    // Whether a text is a whole decimal number ("12", "-4.5", " 3e2").
    static bool isNumberText(const std::string& text);

    const DataBase::MasterTownStgBoxPosArray& getTable() const { return mTable; }
    const std::vector<int>& getBoxTags() const { return mBoxTags; }
    int getPutBoxNum() const { return mPutBoxNum; }
    int getMaxPutBoxNum() const { return mMaxPutBoxNum; }
    int getMaxAreaNum() const { return mMaxAreaNum; }

private:
    friend class TouchNode;
    explicit StgPutBoxCtrl(MainController& controller) : GrowCtrlBase(controller) {}

    void createBox(const engine::Point& position, int depth, int order);
    Anchor findAnchor(int tag) const;

    DataBase::MasterTownStgBoxPosArray mTable;
    std::vector<int> mBoxTags;
    std::vector<engine::Point> mPositions;
    std::vector<int> mDepths;
    int mPutBoxNum = 0;
    int mMaxPutBoxNum = 0;
    int mFoodMax = 0;
    int mFoodNow = 0;
    int mStorageLv = 0;
    int mMaxAreaNum = 0;
    int mSkippedRows = 0;
    bool mbDecrease = false;
};

}  // namespace CslTown
