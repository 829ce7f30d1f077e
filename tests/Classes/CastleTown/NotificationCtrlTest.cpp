#include <gtest/gtest.h>

#include "CastleTown/NotificationCtrl.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

using CslTown::NotificationCtrl;

class NotificationCtrlTest : public testkit::EngineTest {};

// Notifications that open the application before a controller exists wait,
// a bounded few, and are handled once, oldest first, by the next controller.
TEST_F(NotificationCtrlTest, EarlyNotificationsWaitBoundedAndAreHandledOnce) {
    for (int id = 1; id <= static_cast<int>(NotificationCtrl::kMaxUnprocessed) + 3; ++id) {
        NotificationCtrl::notificationReceived(id);
    }
    ASSERT_EQ(NotificationCtrl::getUnprocessed().size(), NotificationCtrl::kMaxUnprocessed);
    EXPECT_EQ(NotificationCtrl::getUnprocessed().front(), 4) << "the oldest make room";

    engine::Scene* scene = startScene();
    NotificationCtrl* ctrl = NotificationCtrl::create();
    ASSERT_NE(ctrl, nullptr);
    scene->addChild(ctrl);
    EXPECT_EQ(NotificationCtrl::mpInstance, ctrl);
    ctrl->receiveUnprocessedNotifications();
    EXPECT_EQ(ctrl->getReceivedCount(), static_cast<int>(NotificationCtrl::kMaxUnprocessed));
    EXPECT_EQ(ctrl->getLastReceived(), static_cast<int>(NotificationCtrl::kMaxUnprocessed) + 3);
    EXPECT_TRUE(NotificationCtrl::getUnprocessed().empty());

    // With a controller alive a notification is handled at once.
    NotificationCtrl::notificationReceived(10000);
    EXPECT_EQ(ctrl->getLastReceived(), 10000);
    EXPECT_TRUE(NotificationCtrl::getUnprocessed().empty());
    ctrl->removeFromParent();
    pump.step();
    EXPECT_EQ(NotificationCtrl::mpInstance, nullptr);
}

}  // namespace
