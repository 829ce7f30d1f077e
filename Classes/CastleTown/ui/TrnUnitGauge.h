#pragma once
// The unit bar over a training ground: the trainee's level and experience
// against the ground's level. It keeps the values it is given; the bar's
// drawing comes with the town's timers.

#include "engine/scene/Node.h"

namespace CslTown {

class MainController;

class TrnUnitGauge : public engine::Node {
public:
    // Auto-released.
    static TrnUnitGauge* create(MainController& controller);

    void setBldgLevel(int level) { mBldgLevel = level; }
    int getBldgLevel() const { return mBldgLevel; }
    // The trainee; `animate` lets the bar run up to the new value.
    void setLevelExpValue(int unitID, int level, int exp, bool animate);
    int getUnitID() const { return mUnitID; }
    int getLevel() const { return mLevel; }
    int getExp() const { return mExp; }

protected:
    explicit TrnUnitGauge(MainController& controller) : mController(controller) {}

    MainController& mController;

private:
    int mBldgLevel = 0;
    int mUnitID = 0;
    int mLevel = 0;
    int mExp = 0;
};

}  // namespace CslTown
