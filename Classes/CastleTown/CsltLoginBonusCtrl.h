#pragma once
// The log-in bonus presentation over the town, as far as the town's arrival
// waits for it: a layer whose state reaches kStateClosed when the player has
// closed it (a tap, or by itself after a while until its pictures exist).

#include "engine/scene/Layer.h"

class CsltLoginBonusCtrl : public engine::Layer {
public:
    static constexpr int kStateClosed = 3;
    static constexpr float kShowSeconds = 3.f;

    static CsltLoginBonusCtrl* create();
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override;
    int getState() const { return mState; }

private:
    int mState = 0;
    float mShown = 0.f;
};
