#include "GUI/InputManager.h"

#include <gtest/gtest.h>

#include "engine/base/ResetRegistry.h"

namespace {

class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetAllState();
        input = InputManager::getInstance();
    }
    void TearDown() override { engine::resetAllState(); }
    InputManager* input = nullptr;
};

TEST_F(InputManagerTest, ReleasedNameIsPolledUntilClearedOrConsumed) {
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    input->touchEvent("Shop.buy", InputManager::TOUCH_EVENT_BEGAN);
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    EXPECT_STREQ(input->getLastTouchedName(false), "Shop.buy");
    input->touchEvent("Shop.buy", InputManager::TOUCH_EVENT_MOVED);
    input->touchEvent("Shop.buy", InputManager::TOUCH_EVENT_CANCELED);
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);

    input->touchEvent("Shop.buy", InputManager::TOUCH_EVENT_ENDED);
    input->touchEvent("Shop.close", InputManager::TOUCH_EVENT_ENDED);  // replaces the unread one
    EXPECT_STREQ(input->getLastReleasedName(false), "Shop.close");
    EXPECT_STREQ(input->getLastReleasedName(true), "Shop.close");
    EXPECT_EQ(input->getLastReleasedName(true), nullptr);

    input->touchEvent("Shop.buy", InputManager::TOUCH_EVENT_ENDED);
    input->clearLastReleased();
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    EXPECT_STREQ(input->getLastTouchedName(true), "Shop.buy");
    EXPECT_EQ(input->getLastTouchedName(false), nullptr);
}

TEST_F(InputManagerTest, ResetClearsNamesAndDialogFlags) {
    input->touchEvent("A.b", InputManager::TOUCH_EVENT_ENDED);
    input->setDialogResult(false, false, true);
    EXPECT_TRUE(input->dialog_isClosed());
    input->reset();
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    EXPECT_FALSE(input->dialog_isClosed());
    EXPECT_FALSE(input->dialog_isYes());
    EXPECT_FALSE(input->dialog_isNo());
}

TEST_F(InputManagerTest, OnlyTheNewestLayerTakesTheBackKey) {
    EXPECT_FALSE(input->isAllowedBackButton(0, 1));
    EXPECT_EQ(input->getLayerID(0), 1);
    EXPECT_EQ(input->getLayerID(0), 2);
    EXPECT_EQ(input->getLayerID(0), 3);
    input->releaseLayerID(0, 2);
    input->releaseLayerID(0, 9);  // unknown: nothing
    EXPECT_TRUE(input->isAllowedBackButton(0, 3));
    EXPECT_FALSE(input->isAllowedBackButton(0, 1));
    EXPECT_EQ(input->getLayerID(0), 4);
    input->clearLayerIDArr();
    EXPECT_EQ(input->getLayerID(0), 1);
}

TEST_F(InputManagerTest, ASecondManagerReplacesTheFirst) {
    auto* second = new InputManager();
    EXPECT_EQ(Singleton<InputManager>::mpInstance, second);
    EXPECT_EQ(InputManager::getInstance(), second);
}

}  // namespace
