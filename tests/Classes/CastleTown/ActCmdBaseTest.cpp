/*
 * Checks that a request's members, written straight as text, give the same batch body as its Json
 * tree. For each case a request is queued, one body is built from what queue() left in Queued and
 * another from the tree, and the two strings are compared. Queued holds either text or members:
 * text when the straight writing was accepted, the tree when it was not. The first test feeds
 * hand-written members through TextCmd, including ones that must be refused; the second compares
 * real requests, whose toJson() and straight writing must agree.
 */
#include "CastleTown/ActCmdBase.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ShopCtrl.h"
#include "CastleTown/growth/FoodGrowCtrl.h"
#include "CastleTown/growth/VaultCropCtrl.h"
#include "Util/JsonValue.h"
#include "engine/base/ResetRegistry.h"

namespace {

using CslTown::ActCmdText;

// A request whose straight members are given by the test, beside the tree
// they stand for.
class TextCmd : public CslTown::ActCmdBase {
public:
    TextCmd(Json::Value tree, std::function<bool(ActCmdText&)> write)
        : tree_(std::move(tree)), write_(std::move(write)) {}
    void toJson(Json::Value& out) const override { out = tree_; }
    int getCmdID() const override { return 3; }

protected:
    // Returning false declines the straight form, and queue() then keeps the tree, as the last
    // case expects.
    bool writeMembers(ActCmdText& out) const override { return write_(out); }

private:
    Json::Value tree_;
    std::function<bool(ActCmdText&)> write_;
};

class ActCmdBaseTest : public ::testing::Test {
protected:
    void SetUp() override { engine::resetAllState(); }
    void TearDown() override { engine::resetAllState(); }
};

Json::Value parse(const char* text) {
    Json::Value value;
    EXPECT_TRUE(Util::JsonValue::parse(text, value)) << text;
    return value;
}

std::string bodyOf(const HTTPDataMediator::BatchAction& action) {
    std::string body;
    HTTPDataMediator::makeBatchBody(&action, 1, true, body);
    return body;
}

// The straight text is sent only when it is the text of the tree; anything
// else falls back to the tree, so the body never changes.
TEST_F(ActCmdBaseTest, StraightMembersSendTheBodyOfTheirTree) {
    struct Case {
        const char* why;
        const char* tree;
        std::function<bool(ActCmdText&)> write;
        // True when queue() must keep the text and leave the tree null, false when it must do the
        // reverse.
        bool straight;
    };
    // The first lambda captures this array by reference, so it must outlive the loop. INT_MIN and
    // INT_MAX cover the longest numbers, such as -2147483648 with its sign.
    const int items[] = {3, INT_MIN, INT_MAX};
    const Case cases[] = {
        {"every kind of member, in name order",
         R"({"act":"user/getData","arr":[1,"x",null],"i":-5,"itemList":[3,-2147483648,2147483647],)"
         R"("name":"a b\"\\\u0001\u00e9/+%","obj":{"b":1,"a":2},"position":0,"s":"","zz":[]})",
         [&](ActCmdText& out) {
             out.member("act", "user/getData");
             out.member("arr", parse(R"([1,"x",null])"));
             out.member("i", -5);
             out.member("itemList", items, 3);
             out.member("name", std::string("a b\"\\\x01\xc3\xa9/+%"));
             out.member("obj", parse(R"({"b":1,"a":2})"));
             out.member("position", 0);
             out.member("s", "");
             out.member("zz", items, 0);
             return true;
         },
         true},
        {"members of the running fields' names give way to them",
         R"({"act":"a","id":99,"pastSec":-1,"vsvrTime":"x"})",
         [](ActCmdText& out) {
             out.member("act", "a");
             // The body carries its own id, pastSec and vsvrTime. With action id 7 the 99 here
             // must give way, and the text is still accepted because the names are in order.
             out.member("id", 99);
             out.member("pastSec", -1);
             out.member("vsvrTime", "x");
             return true;
         },
         true},
        {"names before and after every running field",
         R"({"":1,"AppVer":"x","zz":2,"\u00e9":3})",
         [](ActCmdText& out) {
             out.member("", 1);
             out.member("AppVer", "x");
             out.member("zz", 2);
             // Order is by unsigned byte: 0xc3 comes after the 'z' of "zz", though as a signed
             // char it would be negative and sort first.
             out.member("\xc3\xa9", 3);
             return true;
         },
         true},
        {"no members", "{}", [](ActCmdText&) { return true; }, true},
        {"out of order", R"({"name":"n","position":1})",
         [](ActCmdText& out) {
             out.member("position", 1);
             out.member("name", "n");
             return true;
         },
         false},
        {"a name before its prefix", R"({"item":1,"itemList":2})",
         [](ActCmdText& out) {
             // A name sorts before any longer name that starts with it, so "item" must come before
             // "itemList"; this order is refused.
             out.member("itemList", 2);
             out.member("item", 1);
             return true;
         },
         false},
        {"written twice", R"({"name":"b"})",
         [](ActCmdText& out) {
             out.member("name", "a");
             // An equal name is refused too, so names must rise strictly. The tree holds one
             // "name" with the later value, which text with both members could not match.
             out.member("name", "b");
             return true;
         },
         false},
        {"a null text", R"({"name":"n"})",
         [](ActCmdText& out) {
             out.member("name", static_cast<const char*>(nullptr));
             return true;
         },
         false},
        {"a null name", R"({"name":"n"})",
         [](ActCmdText& out) {
             out.member(nullptr, 1);
             return true;
         },
         false},
        {"a name of 47 bytes", R"({"a23456789b123456789c123456789d123456789e1234567":1})",
         [](ActCmdText& out) {
             out.member("a23456789b123456789c123456789d123456789e1234567", 1);
             return true;
         },
         true},
        {"a longer name", R"({"a23456789b123456789c123456789d123456789e12345678":1})",
         [](ActCmdText& out) {
             out.member("a23456789b123456789c123456789d123456789e12345678", 1);
             return true;
         },
         false},
        {"only the tree", R"({"act":"a","b":[1]})", [](ActCmdText&) { return false; }, false},
    };
    for (const Case& c : cases) {
        const Json::Value tree = parse(c.tree);
        TextCmd cmd(tree, c.write);
        CslTown::ActCmdBase::Queued queued;
        cmd.queue(7, queued);
        // Text must be non-empty even for the case without members, since an empty text is how
        // Queued shows that the tree is in use.
        EXPECT_EQ(!queued.text.empty(), c.straight) << c.why;
        EXPECT_EQ(queued.members.isNull(), c.straight) << c.why;
        // vsvrTime is taken from queued, so both bodies carry the same stamp and differ only if
        // the members do. BatchAction is given pointers, so tree and queued must live until
        // bodyOf() returns.
        const HTTPDataMediator::BatchAction byTree{&tree, 7, 12, queued.vsvrTime.c_str()};
        EXPECT_EQ(bodyOf(queued.batchAction(7, 12)), bodyOf(byTree)) << c.why;
        EXPECT_EQ(bodyOf(queued.batchAction(7, -3)), bodyOf({&tree, 7, -3, queued.vsvrTime.c_str()})) << c.why;
    }
}

// The game's requests that write their members straight.
TEST_F(ActCmdBaseTest, RequestsWrittenStraightSendTheBodyOfTheirTree) {
    using namespace CslTown;
    const ActCmdGetFood food(11, -2, 1);
    const ActCmdCropKeen keen(5, 0, true);
    const ActCmdCropKeen keenWithoutRuby(5, 3, false);
    const ActCmdGetFieldBadge2 badge;
    const ActCmdChgUnit unit(2, 10031);
    const ActCmdFarmBoost farm(INT_MIN);
    const ActCmdShopItemList shopList;
    const ActCmdShopBuy buy(700, true);
    const ActCmdShopBuy buyWithoutRuby(701, false);
    const ActCmdShopBuyOne buyOne(51, INT_MAX);
    const ActCmdBase* const requests[] = {&food, &keen, &keenWithoutRuby, &badge, &unit,
                                          &farm, &shopList, &buy, &buyWithoutRuby, &buyOne};
    for (const ActCmdBase* request : requests) {
        const std::string act = request->getCmdString();
        ActCmdBase::Queued queued;
        request->queue(3, queued);
        // Without this check a request that fell back to its tree would pass the comparison below
        // and hide that its straight writing was refused.
        EXPECT_FALSE(queued.text.empty()) << act;
        Json::Value tree(Json::objectValue);
        request->toJson(tree);
        EXPECT_EQ(bodyOf(queued.batchAction(3, 40)), bodyOf({&tree, 3, 40, queued.vsvrTime.c_str()})) << act;
    }
}

}  // namespace
