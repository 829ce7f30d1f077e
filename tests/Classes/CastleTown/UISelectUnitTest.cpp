#include "CastleTown/UISelectUnit.h"

#include <gtest/gtest.h>

#include <string>

#include "ApiFixture.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "GUI/InputManager.h"
#include "support/UnitSelectorKit.h"
#include "support/WidgetTap.h"

namespace apitest {
namespace {

using CslTown::UISelectUnit;
using CslTown::UISelectUnitElement;

class SelectUnitTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        scene = startScene();
    }
    // A selector over units {ID, on-hold index}, opened on the scene.
    UISelectUnit* openSelector(std::initializer_list<std::pair<int, int>> units, const UISelectUnit::Config& config) {
        UISelectUnit* selector = UISelectUnit::create(nullptr);
        if (!selector) return nullptr;
        scene->addChild(selector);
        UISelectUnitElement::UnitParamList list;
        for (const auto& [id, onHold] : units) {
            UISelectUnitElement::UnitParam param;
            param.mUnitID = id;
            param.mOnHoldIndex = onHold;
            list.push_back(param);
        }
        selector->setup(list, config);
        selector->open();
        return selector;
    }
    static engine::ui::Widget* widget(const std::string& name) { return testkit::unitSelectorWidget(name); }
    bool tap(const std::string& name) {
        if (!testkit::tapWidget(widget(name))) return false;
        pump.step(1);
        return true;
    }
    static bool shown(const std::string& name) {
        engine::ui::Widget* w = widget(name);
        return w && w->isVisible() && w->isEnabledThroughAncestors();
    }

    engine::Scene* scene = nullptr;
};

TEST_F(SelectUnitTest, ATapHoldsAUnitAndDecidePushesItOrATapPushesWithoutTheDetail) {
    for (const bool detail : {true, false}) {
        SCOPED_TRACE(detail ? "with the detail" : "without the detail");
        UISelectUnit::Config config;
        config.mbShowDetail = detail;
        UISelectUnit* selector = openSelector({{10002, 0}, {10007, 0}}, config);
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(shown("decide"), detail);
        EXPECT_FALSE(shown("cond_up")) << "condition marks are off by default";
        ASSERT_TRUE(tap("unit_10007"));
        EXPECT_EQ(selector->getTemporaryUnitID(), 10007);
        EXPECT_EQ(selector->getPushedUnitID(), detail ? 0 : 10007);
        if (detail) {
            ASSERT_TRUE(tap("decide"));
            EXPECT_EQ(selector->getPushedUnitID(), 10007);
        }
        selector->clearResult();
        EXPECT_EQ(selector->getPushedUnitID(), 0);
        EXPECT_EQ(selector->getTemporaryUnitID(), 10007) << "the held unit stays";
        selector->removeFromParent();
    }
}

TEST_F(SelectUnitTest, AUnitOnHoldIsNotPushedButOffersTheShop) {
    UISelectUnit* selector = openSelector({{10002, 1}, {10007, 0}}, UISelectUnit::Config());
    ASSERT_NE(selector, nullptr);
    EXPECT_FALSE(shown("onhold"));
    ASSERT_TRUE(tap("unit_10002"));
    ASSERT_TRUE(tap("decide"));
    EXPECT_EQ(selector->getPushedUnitID(), 0);
    EXPECT_TRUE(shown("onhold"));
    ASSERT_TRUE(tap("onhold_close"));
    EXPECT_FALSE(shown("onhold"));
    EXPECT_FALSE(selector->isGoToShop());

    ASSERT_TRUE(tap("decide"));
    ASSERT_TRUE(tap("onhold_shop"));
    EXPECT_TRUE(selector->isGoToShop());
    EXPECT_FALSE(shown("onhold"));
    selector->clearResult();
    EXPECT_FALSE(selector->isGoToShop());
}

TEST_F(SelectUnitTest, ItsOwnBackAndCloseServeOnlyOutsideTheWindowFrame) {
    UISelectUnit* selector = openSelector({{10002, 0}}, UISelectUnit::Config());
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(shown("back") && shown("close"));
    ASSERT_TRUE(tap("back"));
    EXPECT_TRUE(selector->isBackPushed());
    EXPECT_FALSE(selector->isClosePushed());
    ASSERT_TRUE(tap("close"));
    EXPECT_TRUE(selector->isClosePushed());
    selector->clearResult();
    EXPECT_FALSE(selector->isBackPushed() || selector->isClosePushed());

    // Closed, it takes no tap.
    selector->close();
    EXPECT_FALSE(tap("unit_10002") && selector->getTemporaryUnitID() != 0);
    EXPECT_EQ(selector->getTemporaryUnitID(), 0);

    CslTownBasisWindow* frame = CslTownBasisWindow::create();
    scene->addChild(frame);
    frame->open(true, true, false);
    selector->open();
    EXPECT_FALSE(shown("back") || shown("close"));
}

TEST_F(SelectUnitTest, ASetupReplacesTheListAndHoldsTheChosenUnitWhenListed) {
    UISelectUnit::Config config;
    config.mSelectedUnitID = 10007;
    UISelectUnit* selector = openSelector({{10002, 0}, {10007, 0}}, config);
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getTemporaryUnitID(), 10007);

    UISelectUnitElement::UnitParamList list(2);
    list[0].mUnitID = 10003;
    list[1].mUnitID = 10004;
    config.mSelectedUnitID = 10002;  // no longer listed
    selector->setup(list, config);
    EXPECT_EQ(selector->getTemporaryUnitID(), 0);
    EXPECT_EQ(widget("unit_10002"), nullptr);
    EXPECT_EQ(widget("unit_10007"), nullptr);
    EXPECT_NE(widget("unit_10003"), nullptr);
    ASSERT_TRUE(tap("unit_10003"));
    EXPECT_EQ(selector->getTemporaryUnitID(), 10003);

    // A tap on a name that only looks like another listed unit's holds nothing.
    InputManager::getInstance()->touchEvent(std::string(UISelectUnit::kName) + ".unit_10004x",
                                            InputManager::TOUCH_EVENT_ENDED);
    selector->clearResult();
    pump.step(1);
    EXPECT_EQ(selector->getTemporaryUnitID(), 10003);
}

TEST_F(SelectUnitTest, ASecondSelectorTakesOverFromOneStillOnTheScene) {
    UISelectUnit* first = openSelector({{10002, 0}}, UISelectUnit::Config());
    ASSERT_NE(first, nullptr);
    first->retain();
    UISelectUnit* second = openSelector({{10007, 0}}, UISelectUnit::Config());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(UISelectUnit::mpInstance, second);
    EXPECT_EQ(first->getParent(), nullptr);
    first->release();
    pump.step(1);
    EXPECT_EQ(UISelectUnit::mpInstance, second);
}

}  // namespace
}  // namespace apitest
