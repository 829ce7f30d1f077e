#pragma once
// The battle scene of an offline battle: the online scene's steps against
// the battle host's local server in this process, which it can pause.

#include <memory>

#include "Battle/Scene/BattleSceneOnline.h"

class BattleSceneStandAlone : public BattleSceneOnline {
public:
    static engine::Scene* scene(std::unique_ptr<BtlClient::Facilitator> executor);
    static BattleSceneStandAlone* create(std::unique_ptr<BtlClient::Facilitator> executor);

    // Asks the host to pause or resume its local server; the executor's
    // paused flag follows once the server's state equals the request.
    void setPause(bool on) override;
    // The executor's paused flag; false without executor.
    bool isPaused() const override;

protected:
    BattleSceneStandAlone() = default;
};
