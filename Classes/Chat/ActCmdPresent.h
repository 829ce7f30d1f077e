#pragma once
// The present box's requests: "presentBox/info2" {"pageNum"},
// "presentBox/receive" {"presentID"} and "presentBox/receiveAll" {"pageNum"}.

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/KeyStr.h"

namespace CslTown {

// A request of its action and the page it is about.
template <int ID>
class ActCmdPresentPage : public ActCmdBase {
public:
    static constexpr int kCmdID = ID;
    explicit ActCmdPresentPage(int pageNum) : mPageNum(pageNum) {}
    void toJson(Json::Value& out) const override {
        writeAct(out);
        out[Json::StaticString("pageNum")] = mPageNum;
    }
    int getCmdID() const override { return kCmdID; }

private:
    int mPageNum;
};

using ActCmdPresentListPageVer = ActCmdPresentPage<148>;
using ActCmdPresentGetMax2 = ActCmdPresentPage<150>;

class ActCmdPresentGetOne : public ActCmdBase {
public:
    static constexpr int kCmdID = 149;
    explicit ActCmdPresentGetOne(unsigned int presentID) : mPresentID(presentID) {}
    void toJson(Json::Value& out) const override {
        writeAct(out);
        out[Json::StaticString("presentID")] = Json::Value(static_cast<Json::UInt>(mPresentID));
    }
    int getCmdID() const override { return kCmdID; }

private:
    unsigned int mPresentID;
};

}  // namespace CslTown
