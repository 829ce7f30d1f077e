#pragma once
// The battle error layer: where a battle goes when its command channel
// fails. For now it only holds the reason flag; reporting the failure to the
// game server, the error dialog and the way back to the town come with the
// battle scenes.

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class BattleSceneError : public engine::Layer {
public:
    // A new scene holding one error layer created with the flag; the battle
    // channel passes true when its socket fails.
    static engine::Scene* scene(bool socketError);
    static BattleSceneError* create(bool socketError);
    virtual bool init(bool socketError);

    bool isSocketError() const { return socketError_; }

protected:
    BattleSceneError() = default;

private:
    using engine::Layer::init;
    bool socketError_ = false;
};
