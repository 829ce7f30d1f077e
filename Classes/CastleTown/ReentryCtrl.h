#pragma once
// The dark overlay the town puts over its main scene before it leaves it:
// it takes every touch, stops the request queue from taking more, forces
// out what is queued, shows the busy mark until no batch is in flight, and
// only then changes the scene. The subclasses lead to the maintenance scene
// and to the start-up scene instead of the loading scene.

#include "engine/scene/Layer.h"

namespace CslTown {

class ReentryCtrl : public engine::LayerColor {
public:
    enum Step { kStepStart = 0, kStepWait = 1, kStepDone = 9999 };
    static constexpr float kFadeSeconds = 0.25f;

    // Auto-released, over the whole window in (0, 0, 0, 192); null when its
    // set-up fails.
    template <class T>
    static T* create(bool resetTutorial) {
        T* overlay = new T(resetTutorial);
        if (!overlay->initWithColor(engine::Color4B(0, 0, 0, 192))) {
            overlay->release();
            return nullptr;
        }
        overlay->autorelease();
        return overlay;
    }

    bool initWithColor(const engine::Color4B& color) override;
    void update(float dt) override;
    // Nothing below the overlay gets a touch while it stands.
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    virtual void changeScene();
    int getStep() const { return mStep; }

    explicit ReentryCtrl(bool resetTutorial) : mbResetTutorial(resetTutorial) {}

protected:
    bool mbResetTutorial;
    int mStep = kStepStart;
};

class MainteEntryCtrl : public ReentryCtrl {
public:
    using ReentryCtrl::ReentryCtrl;
    void changeScene() override;
};

class EntrySceneEntryCtrl : public ReentryCtrl {
public:
    using ReentryCtrl::ReentryCtrl;
    void changeScene() override;
};

}  // namespace CslTown
