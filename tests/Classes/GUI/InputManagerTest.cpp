/*
 * Checks how the input manager stores touch names, hands out back-key layers and lets a running
 * tutorial filter button releases. The fixture resets the engine state and fetches the manager
 * through its singleton. Names go in through touchEvent and are polled back out, with a flag that
 * says whether the read also consumes them. Tutorial and maintenance state is set directly on
 * objects that are not passed to the input manager, so it has to find them by itself. The last
 * test leaves the input manager out and asks a tutorial object directly.
 */
#include "GUI/InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CastleTown/MaintenanceInfo.h"
#include "Tutorial/TutorialManager.h"
#include "engine/base/ResetRegistry.h"

namespace {

class InputManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::resetAllState();
        input = InputManager::getInstance();
    }
    void TearDown() override {
        // The maintenance test leaves its tutorial alive, so it is deleted here; deleting a null
        // pointer does nothing.
        delete Singleton<TutorialManager>::mpInstance;
        // The maintenance record is shared between tests as well, and a flag left set would let
        // locked releases through in the next one.
        MaintenanceInfo::getInstance()->clear();
        engine::resetAllState();
    }
    InputManager* input = nullptr;
};

TEST_F(InputManagerTest, ReleasedNameIsPolledUntilClearedOrConsumed) {
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    // A touch that has only begun sets the touched name and leaves the released name null.
    input->touchEvent("Shop.buy", InputManager::TOUCH_EVENT_BEGAN);
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    EXPECT_STREQ(input->getLastTouchedName(false), "Shop.buy");
    // Moving and cancelling do not count as a release, so polling still gives null.
    input->touchEvent("Shop.buy", InputManager::TOUCH_EVENT_MOVED);
    input->touchEvent("Shop.buy", InputManager::TOUCH_EVENT_CANCELED);
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);

    input->touchEvent("Shop.buy", InputManager::TOUCH_EVENT_ENDED);
    input->touchEvent("Shop.close", InputManager::TOUCH_EVENT_ENDED);  // replaces the unread one
    EXPECT_STREQ(input->getLastReleasedName(false), "Shop.close");
    // Passing true returns the name and then forgets it, which is why the same call right after
    // gives null.
    EXPECT_STREQ(input->getLastReleasedName(true), "Shop.close");
    EXPECT_EQ(input->getLastReleasedName(true), nullptr);

    input->touchEvent("Shop.buy", InputManager::TOUCH_EVENT_ENDED);
    input->clearLastReleased();
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    // Clearing the released name leaves the touched name alone; the two are stored and consumed
    // separately.
    EXPECT_STREQ(input->getLastTouchedName(true), "Shop.buy");
    EXPECT_EQ(input->getLastTouchedName(false), nullptr);
}

TEST_F(InputManagerTest, ResetClearsNamesAndDialogFlags) {
    input->touchEvent("A.b", InputManager::TOUCH_EVENT_ENDED);
    // The third argument is the closed flag, the one that dialog_isClosed reports.
    input->setDialogResult(false, false, true);
    EXPECT_TRUE(input->dialog_isClosed());
    input->reset();
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);
    EXPECT_FALSE(input->dialog_isClosed());
    EXPECT_FALSE(input->dialog_isYes());
    EXPECT_FALSE(input->dialog_isNo());
}

TEST_F(InputManagerTest, OnlyTheNewestLayerTakesTheBackKey) {
    // With no layer registered, nobody may take the back key.
    EXPECT_FALSE(input->isAllowedBackButton(0, 1));
    EXPECT_EQ(input->getLayerID(0), 1);
    EXPECT_EQ(input->getLayerID(0), 2);
    EXPECT_EQ(input->getLayerID(0), 3);
    // Releasing 2 out of 1, 2, 3 leaves 1 and 3. Layer 3 stays the newest, and the next ID is 4
    // because the gap is not filled again.
    input->releaseLayerID(0, 2);
    input->releaseLayerID(0, 9);  // unknown: nothing
    EXPECT_TRUE(input->isAllowedBackButton(0, 3));
    EXPECT_FALSE(input->isAllowedBackButton(0, 1));
    EXPECT_EQ(input->getLayerID(0), 4);
    // Numbering starts again at 1 once the list has been cleared.
    input->clearLayerIDArr();
    EXPECT_EQ(input->getLayerID(0), 1);
}

TEST_F(InputManagerTest, ASecondManagerReplacesTheFirst) {
    // Constructing the object is enough to make it the instance. The fixture's pointer still holds
    // the first manager, so the checks compare with the new one.
    auto* second = new InputManager();
    EXPECT_EQ(Singleton<InputManager>::mpInstance, second);
    EXPECT_EQ(InputManager::getInstance(), second);
}

TEST_F(InputManagerTest, TutorialLocksDecideWhichReleasesAreKept) {
    struct Case {
        const char* name;
        int waitState;
        bool lockAll;
        std::vector<std::string> allowed;
        const char* button;
        bool recorded;
        bool waitEnds;
        // Only the last row overrides this default: there Scr.b is listed but not awaited, so a
        // release of Scr.a is still recorded.
        bool awaiting = true;  // the listed names are awaited ("buttonEx"), not only listed ("button")
    } cases[] = {
        {"idle tutorial", 0, true, {}, "Scr.a", true, false},
        {"wait state 29", 29, true, {}, "Scr.a", true, false},
        {"wait state 31", 31, true, {"Scr.b"}, "Scr.a", true, false},
        {"error dialog buttons", 7, true, {}, "ErrorDlg.dialog_ok", true, false},
        {"everything locked", 7, true, {}, "Scr.a", false, false},
        {"waiting for another button", 7, false, {"Scr.b"}, "Scr.a", false, false},
        {"the awaited button", 7, true, {"Scr.b", "Scr.a"}, "Scr.a", true, true},
        {"waiting without names", 7, false, {}, "Scr.a", true, false},
        {"wait state 30 still locks", 30, true, {}, "Scr.a", false, false},
        {"names listed but not awaited", 7, false, {"Scr.b"}, "Scr.a", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the name recorded by the previous row, which would otherwise look like a release
        // kept in this one.
        input->reset();
        auto* tutorial = new TutorialManager();
        tutorial->mWaitState = c.waitState;
        tutorial->mbLockAll = c.lockAll;
        tutorial->mAllowedNames = c.allowed;
        // A row without names never awaits, whatever its flag says. With names 'Scr.b' and 'Scr.a'
        // awaited, releasing Scr.a is recorded, empties the list and ends the wait.
        tutorial->mbAwaiting = c.awaiting && !c.allowed.empty();
        input->touchEvent(c.button, InputManager::TOUCH_EVENT_ENDED);
        EXPECT_EQ(input->getLastReleasedName(false) != nullptr, c.recorded);
        EXPECT_EQ(tutorial->mAllowedNames.empty(), c.allowed.empty() || c.waitEnds);
        // The awaited button runs the script on, here to its end.
        EXPECT_EQ(tutorial->mWaitState, c.waitEnds ? TutorialManager::kStateEnded : c.waitState);
        // A null name does not count as locked, even in the rows that lock everything.
        EXPECT_FALSE(tutorial->isLockedButton(nullptr));
        delete tutorial;
    }
}

TEST_F(InputManagerTest, AServerMaintenanceLetsLockedReleasesThrough) {
    auto* tutorial = new TutorialManager();
    tutorial->mWaitState = 7;
    tutorial->mbLockAll = true;
    MaintenanceInfo::getInstance()->mbMainte = true;
    input->touchEvent("Scr.a", InputManager::TOUCH_EVENT_ENDED);
    // The consuming read matters: a name left over from here would make the null check below fail.
    EXPECT_STREQ(input->getLastReleasedName(true), "Scr.a");
    MaintenanceInfo::getInstance()->mbMainte = false;
    // The same touch in the same tutorial state is dropped as soon as the maintenance flag is off.
    input->touchEvent("Scr.a", InputManager::TOUCH_EVENT_ENDED);
    EXPECT_EQ(input->getLastReleasedName(true), nullptr);
}

TEST(TutorialBasisLockTest, TheBasicInterfaceIsLockedOutsideTheFreeWaitStates) {
    struct Case {
        int waitState;
        bool names;
        bool locked;
    } cases[] = {
        {0, false, false}, {0, true, true},   {5, false, true},   {28, false, true}, {29, false, false},
        {30, false, false}, {32, false, false}, {33, false, true}, {35, false, false}, {36, false, true},
        {31, true, true},
    };
    // Without names, states 0, 29, 30, 32 and 35 are free and 5, 28, 33 and 36 are locked. A
    // listed name locks even state 0. State 30 is free here, although a release in that state is
    // refused in the table above when everything is locked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waitState);
        TutorialManager tutorial;
        tutorial.mWaitState = c.waitState;
        if (c.names) tutorial.mAllowedNames = {"Scr.a"};
        EXPECT_EQ(tutorial.isBasisLocked(), c.locked);
    }
}

}  // namespace
