/*
 * Reacts to the app leaving and returning to the foreground during a battle. The node listens from
 * init until its destructor and is expected to be a direct child of the battle scene, which it
 * reaches through getParent. For an offline siege it writes the restart record on leaving and
 * erases the restart flag on return. For an online battle it notes the time on leaving and, after
 * too long an absence, closes the connection and exits the scene.
 */
#include "Battle/Scene/BattleNotificationCtrl.h"

#include <vector>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Scene/RestartData.h"
#include "Battle/Server/BattleServerFacilitator.h"
#include "Battle/Simulation/BattleData.h"
#include "Battle/Simulation/BattleMode.h"
#include "Battle/Simulation/BattleQuestLocData.h"
#include "Battle/Simulation/BattleRecords.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/net/JsonRPC.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/notifications/NotificationCenter.h"
#include "libs/LibAppNotification/AppNotificationBody.h"

namespace Battle {

namespace {

bool isRestartableMode() {
    const BattleMode mode = gBattleClientInfo.battleMode;
    return IsOffline(mode) && IsModeSiege(mode);
}

bool isConnectionOpen() { return Util::JsonRPC::getStatus() == Util::JsonRPC::kStatusConnected; }

// Without master data the allowance is 0, so any measurable absence exceeds it.
int awaySecondsAllowed() {
    const DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    return m ? m->mMasterValueArray.getRecordValue(NotificationCtrl::kMasterValueAwaySeconds, true) : 0;
}

}  // namespace

NotificationCtrl* NotificationCtrl::create() {
    auto* node = new NotificationCtrl();
    if (!node->init()) {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

bool NotificationCtrl::init() {
    if (!engine::Node::init()) return false;
    // Both flags are fixed here from gBattleClientInfo, so the battle's mode and noCountDown must
    // be set before this node is created.
    restartOfOffline = isRestartableMode() && !gBattleClientInfo.noCountDown;
    disconnectOfOnline = IsOnline(gBattleClientInfo.battleMode);
    engine::NotificationCenter::getInstance().addObserver(
        this, callfuncO_selector(NotificationCtrl::notificationListener), LibAppNotification::kNotification);
    return true;
}

// The observer must go with the node, or the notification centre would call into a destroyed
// object.
NotificationCtrl::~NotificationCtrl() { engine::NotificationCenter::getInstance().removeAllObservers(this); }

void NotificationCtrl::notificationListener(engine::Ref* message) {
    auto* body = dynamic_cast<LibAppNotification::AppNotificationBody*>(message);
    if (body == nullptr) return;
    const std::string& name = body->getName();
    if (name == LibAppNotification::kApplicationWillResignActive) {
        // The message is marked processed only when one of the two handlers acted on it.
        if (notificationAapplicationWillResignActive()) body->setProcessed();
    } else if (name == LibAppNotification::kApplicationDidBecomeActive) {
        if (notificationApplicationDidBecomeActive()) body->setProcessed();
    } else if (name == LibAppNotification::kLaunchWithURIScheme) {
        // A battle is no place to follow a link: taken, and left alone.
        body->setProcessed();
    }
}

bool NotificationCtrl::notificationAapplicationWillResignActive() {
    // Both handlers run before the results are joined; calling them inside the || would skip the
    // second whenever the first returned true.
    const bool restart = willResignActive_RestartOfOffline();
    const bool online = willResignActive_DisconnectOfOnline();
    return restart || online;
}

bool NotificationCtrl::notificationApplicationDidBecomeActive() {
    const bool restart = didBecomeActive_RestartOfOffline();
    const bool online = didBecomeActive_DisconnectOfOnline();
    return restart || online;
}

bool NotificationCtrl::willResignActive_RestartOfOffline() {
    // The mode is tested again because the global record can change after init.
    if (!restartOfOffline || !isRestartableMode()) return false;
    BattleClientInfo& info = gBattleClientInfo;
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    BtlServer::BattleServerFacilitator* room = host ? host->getBattleServerFacilitatorPtr() : nullptr;
    // This getter does not create a backup, unlike restartBackupData. Without one the details are
    // skipped, but the record is still saved below.
    if (info.getRestartBackup() != nullptr) {
        // What the local server kept (answers, selections, badges) goes with the record.
        if (room) BtlClient::KeepReadyStartParamsInRestartBackup(room->refReadyStartParams(), info);
        ::BattleData* data = host ? host->getBattleDataPtr() : nullptr;
        auto* scene = dynamic_cast<BattleSceneOnline*>(getParent());
        PauseParams params;
        std::vector<UnitLocationInfo> units;
        std::vector<BulletLocationInfo> bullets;
        BattleQuestLocData subdue;
        // The room fills the parameters, units and bullets first, then the scene adds its part to
        // the same parameters. They are stored only when both succeed, so a half-filled state
        // never replaces what the backup already holds.
        if (room && data && scene && room->getPauseParamsAndUnitLocationAndBullet(params, units, bullets, *data) &&
            scene->getPauseParams(params)) {
            info.backupedPauseParams(params);
            info.backupedUnitLocation(units);
            info.backupedBulletLocation(bullets);
            if (subdue.isEffective()) info.backupedSubdueLocData(subdue);
        }
    }
    BtlClient::RestartData::saveRestartData(info);
    return true;
}

bool NotificationCtrl::willResignActive_DisconnectOfOnline() {
    if (!disconnectOfOnline || !isConnectionOpen()) return false;
    // A monotonic clock keeps the measured absence right even if the device's date or time is
    // changed meanwhile.
    resignTime = engine::Clock::monotonicSeconds();
    return true;
}

bool NotificationCtrl::didBecomeActive_RestartOfOffline() {
    if (!restartOfOffline) return false;
    // The process survived the absence, so the battle carries on from memory.
    BtlClient::RestartData::eraseRestartFlag();
    return true;
}

bool NotificationCtrl::didBecomeActive_DisconnectOfOnline() {
    // A negative resignTime means no departure was noted, so there is no absence to measure.
    if (!disconnectOfOnline || !isConnectionOpen() || resignTime < 0.0) return false;
    const double away = engine::Clock::monotonicSeconds() - resignTime;
    // Only an absence above the allowance ends the battle: with 30 allowed, 30.0 s goes on and
    // 30.5 s gives up.
    if (away <= static_cast<double>(awaySecondsAllowed())) return false;
    engine::log("Battle::NotificationCtrl: away %.0f s, the online battle is given up", away);
    // The connection is closed and the scene's updates stopped before the replacement is
    // requested, so the scene is not stepped again on a closed connection.
    Util::JsonRPC::end(nullptr);
    if (engine::Node* scene = getParent()) scene->unscheduleUpdate();
    BattleSceneBase::sReplaceSceneToExit();
    return true;
}

void NotificationCtrl::setPauseOnBattleScene() {
    // Does nothing when the node has no parent or the parent is another kind of scene.
    if (auto* scene = dynamic_cast<BattleSceneOnline*>(getParent())) scene->setPause(true);
}

void NotificationCtrl::setPauseOffBattleSceneIfEnable() {
    if (auto* scene = dynamic_cast<BattleSceneOnline*>(getParent())) scene->setPauseOffIfEnable();
}

}  // namespace Battle
