#pragma once
// The castle town's main scene layer. So far the least the town needs: the
// one live instance and the touch controller of the town field, whose screen
// points and scale place positional sounds; the field and interface layers
// with the town controller, which builds the town, runs every frame and
// hears the taps. The arrival sequence comes with the town's scenes.

#include <cstdint>

#include "GUI/UIDialogBase.h"
#include "Util/Singleton.h"
#include "Util/TouchesController.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}
namespace CslTown {
class MainController;
}

class CastleTownMain : public engine::LayerColor, public Singleton<CastleTownMain> {
public:
    // A new scene holding one CastleTownMain.
    static engine::Scene* scene();
    // Auto-released; null when init fails.
    static CastleTownMain* create();
    bool init() override;

    void update(float dt) override;
    void ccTouchesBegan(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesMoved(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesEnded(const engine::TouchList& touches, engine::Event* event) override;
    void ccTouchesCancelled(const engine::TouchList& touches, engine::Event* event) override;

    // Re-enters the town so that it is rebuilt (recorded until the re-entry
    // controller and the loading scene exist).
    void reentry(bool atOnce, bool resetTutorial);
    // The answer to a session-ending error dialog: whatever the button, the
    // town stops taking requests, sends what it holds and re-enters.
    void reentryDialogCallback(UIDialogBase::EDialogButton button);
    int getReentryCount() const { return mReentries; }
    bool wasLastReentryAtOnce() const { return mLastReentryAtOnce; }

    // What the town opens on arrival (0: nothing; 4: the rematch ...), set by
    // the scene that leaves for the town.
    static int msEntryUISituation;
    // The town is entered from a battle.
    static bool msbReplaceFromBattle;
    // The chat room the town returns to on arrival; 0 for none.
    static uint64_t msEntryChatID;

    // Widget touches reset the town's idle timer (nothing to reset yet).
    void clearUntouchTimer() {}

    CslTown::MainController* getController() const { return mpController; }
    engine::Node* getFieldLayer() const { return mpFieldLayer; }
    engine::Node* getGUILayer() const { return mpGUILayer; }

    Util::TouchesController& getTouchesController() { return mTouchesController; }
    const Util::TouchesController& getTouchesController() const { return mTouchesController; }

protected:
    CastleTownMain() : Singleton<CastleTownMain>(this) {}

private:
    Util::TouchesController mTouchesController;
    engine::Node* mpFieldLayer = nullptr;
    engine::Node* mpGUILayer = nullptr;
    CslTown::MainController* mpController = nullptr;
    int mReentries = 0;
    bool mLastReentryAtOnce = false;
};
