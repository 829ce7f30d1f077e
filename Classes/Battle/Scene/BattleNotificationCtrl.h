#pragma once
// The running battle's answer to the application leaving and regaining the
// foreground, as the platform side posts it on the app-message topic. An
// offline siege is saved for a restart when the application resigns and no
// longer offered once it is back; an online battle is given up when the
// player stayed away longer than the master value allows, because the battle
// server has gone on without the client. Scheme launches during a battle are
// marked processed and otherwise ignored. A child node of the online battle
// scene. The time away is measured on the monotonic clock: the wall clock
// can jump while the application sleeps.

#include "engine/scene/Node.h"

namespace Battle {

class NotificationCtrl : public engine::Node {
public:
    static constexpr const char* kMasterValueAwaySeconds = "SECONDS_BEFORE_DISCONNECT_ONLINE_BATTLE";

    static NotificationCtrl* create();
    bool init() override;
    ~NotificationCtrl() override;

    // One app message (a LibAppNotification::AppNotificationBody); others are ignored.
    void notificationListener(engine::Ref* message);

    // Resign: each answers whether it acted.
    bool willResignActive_RestartOfOffline();
    bool willResignActive_DisconnectOfOnline();
    // Become active: each answers whether it acted.
    bool didBecomeActive_RestartOfOffline();
    bool didBecomeActive_DisconnectOfOnline();

    // The running online battle scene paused or resumed.
    void setPauseOnBattleScene();
    void setPauseOffBattleSceneIfEnable();

    bool isRestartOfOffline() const { return restartOfOffline; }
    bool isDisconnectOfOnline() const { return disconnectOfOnline; }
    // Monotonic seconds of the last resign with the connection open; below 0 before one.
    double getResignTime() const { return resignTime; }

protected:
    NotificationCtrl() = default;

private:
    bool notificationAapplicationWillResignActive();
    bool notificationApplicationDidBecomeActive();

    bool restartOfOffline = false;
    bool disconnectOfOnline = false;
    double resignTime = -1.0;
};

}  // namespace Battle
