#pragma once
// The requests that buy a missing amount of keen, food or castle points with
// rubies ("count": the amount bought). A spending screen queues them ahead of
// its own request, so the server has the amount before it is spent; they are
// sent without a callback, the answer's "playerinfo" brings the new counts.

#include "CastleTown/ActCmdBase.h"

namespace CslTown {

class ActCmdBuyShortageBase : public ActCmdBase {
public:
    explicit ActCmdBuyShortageBase(int count) : mCount(count) {}
    void toJson(Json::Value& out) const override;
    int getCount() const { return mCount; }

private:
    int mCount;
};

// "shop/buyShortageMoney"
class ActCmdBuyShortageMoney : public ActCmdBuyShortageBase {
public:
    static constexpr int kCmdID = 110;
    using ActCmdBuyShortageBase::ActCmdBuyShortageBase;
    int getCmdID() const override { return kCmdID; }
};

// "shop/buyShortageFood"
class ActCmdBuyShortageFood : public ActCmdBuyShortageBase {
public:
    static constexpr int kCmdID = 111;
    using ActCmdBuyShortageBase::ActCmdBuyShortageBase;
    int getCmdID() const override { return kCmdID; }
};

// "shop/buyShortageCP"
class ActCmdBuyShortageCastlePt : public ActCmdBuyShortageBase {
public:
    static constexpr int kCmdID = 112;
    using ActCmdBuyShortageBase::ActCmdBuyShortageBase;
    int getCmdID() const override { return kCmdID; }
};

}  // namespace CslTown
