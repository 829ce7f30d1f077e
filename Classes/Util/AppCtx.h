#pragma once
// A process-wide layer for application-level work that runs every frame: it
// registers itself as the one instance when its init succeeds and forgets
// itself when it goes. Its update has nothing to do yet.

#include "engine/scene/Layer.h"

class AppCtx : public engine::Layer {
public:
    static AppCtx* ms_pInstance;

    // Auto-released; null when init fails.
    static AppCtx* create();
    ~AppCtx() override;
    virtual void update(float dt) override;
    virtual bool init() override;

protected:
    AppCtx() = default;
};
