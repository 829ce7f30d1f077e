#pragma once
// The castle's defence editor as far as the town opens it today: a layer in
// the window frame that shows the player's saved placement and runs the
// editor's step machine from its start to its end. The placing, the unit
// bar, the cost gauge and the panels come with the editor's screens; until
// then the frame's back and close buttons (and the back key) lead out, and
// the town controller closes the editor once it has ended.

#include "engine/scene/Layer.h"

namespace DeployUnit {

class EditorMain : public engine::Layer {
public:
    enum EStep {
        STEP_START = 0,
        STEP_MUSIC = 1,
        STEP_WAIT_QUEUE = 2,
        STEP_VIEW = 7,
        STEP_LEAVE = 12,
        STEP_END = 14,
    };
    static constexpr int kTitleIcon = 39;
    static constexpr const char* kTitleText = "BTN_DEFENSE";

    // Auto-released.
    static EditorMain* create();
    bool init() override;
    void update(float dt) override;
    void onEnterTransitionDidFinish() override;

    int getStep() const { return mStep; }
    bool isEnd() const { return mStep == STEP_END; }
    bool isEndByClose() const { return isEnd() && mbEndByClose; }
    bool isEndByBack() const { return isEnd() && !mbEndByClose; }
    // Waiting for the town's queue: requests queued or a batch out.
    static bool isWaitingPhp();
    // The saved placement shown over the frame's background; null without one.
    engine::Node* getPlacementNode() const { return mpPlacement; }

protected:
    EditorMain() = default;
    ~EditorMain() override;

private:
    void updateUI();
    void updateStep();
    void showPlacement();

    int mStep = STEP_START;
    int mNextStep = STEP_MUSIC;
    bool mbEndByClose = false;
    bool mbEntered = false;
    bool mbBusy = false;
    engine::Node* mpPlacement = nullptr;  // retained; a child of the frame's background
};

}  // namespace DeployUnit
