#pragma once
// The battle's cost gauge: a column of balls at the left of the screen with a
// seconds counter under it. Completed groups of ten points stack as group
// balls; the row of ten single balls counts up the current group, and while
// every group is complete it shows only the top group's slots. The defence
// editor uses the same gauge without the counter.
//
// Child tags: group balls filled 1000 + i (1000 nearest the single row),
// empty 1100 + i; single balls filled 1200 + j, empty 1300 + j.

#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}
namespace Util {
class LabelASFont;
}

namespace BtlClient {

class CostBallGauge : public engine::Node {
public:
    enum {
        kTagGroupFilled = 1000,
        kTagGroupEmpty = 1100,
        kTagSingleFilled = 1200,
        kTagSingleEmpty = 1300,
    };
    static constexpr int kSingleBalls = 10;
    static constexpr const char* kSheet = "UI_BTL.plist";

    static CostBallGauge* createWithCost(int currentCost, int maxCost, bool withSecLabel, bool wide);
    bool initWithCost(int currentCost, int maxCost, bool withSecLabel, bool wide);

    // `seconds` below 0 empties the counter; `effect` 1 the refill effect, 2 the lost ball.
    void updateCurrentCost(int currentCost, int seconds, int effect);
    // The counter exists and shows nothing.
    bool isEmptySecLabel() const;
    // The number the counter shows; 0 without one.
    int getSecLabelNumber() const;

    int getMaxCost() const { return maxCost; }
    Util::LabelASFont* getSecLabel() const { return secLabel; }
    engine::Sprite* getLastBall() const { return lastBall; }
    // Group balls below the top group: (maxCost - 1) / 10.
    int getGroupCount() const { return (maxCost - 1) / 10; }

protected:
    CostBallGauge() = default;
    engine::Sprite* makeBall(bool filled, bool lastGroup, float scale);

    int maxCost = 30;
    Util::LabelASFont* secLabel = nullptr;
    engine::Sprite* lastBall = nullptr;
};

}  // namespace BtlClient
