#pragma once
// A boost's timer over the training ground: a meal that speeds up the
// ground's training for a while. It shows the boost's time left on its own
// bar, titled with the boost's percentage, and when the boost runs out it
// starts the ground's boost-ended skit, once. It may stand without a boost
// record until the training ground hands it one.

#include <string>

#include "CastleTown/growth/GrowCtrlBase.h"
#include "CastleTown/TownJobInfo.h"

namespace CslTown {

class BoostCtrl : public GrowCtrlBase {
public:
    // The skit of a boost that ran out.
    static constexpr int kBoostEndSkit = 25;

    static BoostCtrl* create(MainController& controller, BoostInfo* boost) {
        return make<BoostCtrl>(controller, boost);
    }
    using engine::Node::init;
    bool init() override;
    void update(float dt) override;
    void refresh(int64_t now) override;
    // "UI_TM_GAUGE_GOHAN" with its first "%d" the boost's percentage; empty
    // without a record.
    std::string getRemainGaugeTitle() const override;
    // That title for a record; the town's loading draws it ahead.
    static std::string titleOf(const BoostInfo* boost);

    // A record whose end has not come (seconds of the virtual server time).
    bool isActive() const;
    // The player state's record, or null.
    void setBoostInfo(BoostInfo* boost) { mpBoost = boost; }
    BoostInfo* getBoostInfo() const { return mpBoost; }
    BoostInfo* getRecord() const { return mpBoost; }

private:
    friend class TouchNode;
    BoostCtrl(MainController& controller, BoostInfo* boost) : GrowCtrlBase(controller), mpBoost(boost) {}

    BoostInfo* mpBoost;  // the player state's, or null
    bool mbWasActive = false;
};

}  // namespace CslTown
