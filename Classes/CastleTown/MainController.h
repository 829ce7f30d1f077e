#pragma once
// The castle town's controller, as far as the town's request traffic needs
// it: it owns the town's request queue and is the façade through which town
// code queues requests, forces them out and reads the virtual server time.
// One live instance while the town runs (absent outside the town).

#include <memory>
#include <string>
#include <vector>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/TrainingCtrl.h"
#include "Util/DateTime.h"
#include "Util/Singleton.h"
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace CslTown {

class ActCmdBase;
class ActCmdMgr;

// While it lives it is the API client's result delegate: a batch whose
// re-sends ran out lets its queue send again.
class MainController : public engine::Layer,
                       public Singleton<MainController>,
                       public HTTPDataMediator::ResultDelegate {
public:
    // A new controller with its own queue; it becomes the live instance.
    static MainController* create();
    bool init() override;
    ~MainController() override;

    // Hands a copy of the request, with its callback, to the town's queue;
    // nothing when there is no queue.
    void addActCmd(const ActCmdBase& cmd);
    // Sends what is queued at once.
    void sendActCmdForce();
    const Util::DateTime& getVServerTime() const;
    // Recomputes the badges over the town's buildings from the player state
    // (counted until the field exists).
    void refreshFieldBadge() { ++mFieldBadgeRefreshes; }
    // Updates the food storage's display after `n` food was added.
    void refreshStorageBox(int n) { mLastStorageBoxFood = n; }
    int getFieldBadgeRefreshCount() const { return mFieldBadgeRefreshes; }
    int getLastStorageBoxFood() const { return mLastStorageBoxFood; }

    // The training controller whose unit is `unitID`, or null. The town field
    // adds one per training ground.
    TrainingCtrl* getTrainingCtrl(int unitID) const;
    TrainingCtrl* addTrainingCtrl(int unitID);

    // Asks for the field badges again; without `force` nothing happens when
    // the last request is less than 180 seconds old (counted until the field
    // exists).
    void requestFieldBadgeCount(bool force);
    int getFieldBadgeRequestCount() const { return mFieldBadgeRequests; }

    // Shows `text` as a warning on the town screen for `seconds`.
    void setWarningText(const char* text, float seconds, const engine::Color3B& colour = engine::Color3B::white());
    const std::string& getWarningText() const { return mWarningText; }
    float getWarningSeconds() const { return mWarningSeconds; }

    ActCmdMgr* getActCmdMgr() const { return mpActCmdMgr; }

    // The town's retry-exhaustion handler: the lost batch no longer holds
    // the queue in flight.
    void onErrRetryMax(EPhpErrCode code) override;
    // The town's maintenance and version roads come with its scenes.
    void onResultMaintenance() override {}
    void onResultBattleMaintenance() override {}
    void onResultAppVersion() override {}
    void onResultAssetBundleVersion() override {}

    // The town's interface layer (retained while it is the controller's; null
    // for none). Flying effects and other screen-wide pictures go there.
    void setGUILayer(engine::Node* layer);
    engine::Node* getGUILayer() const { return mpGUILayer; }
    // Adds the node to the interface layer; nothing when there is none.
    void addNodeToGUILayer(engine::Node* node);

protected:
    MainController();

private:
    ActCmdMgr* mpActCmdMgr = nullptr;  // a child, retained
    engine::Node* mpGUILayer = nullptr;  // retained
    int mFieldBadgeRefreshes = 0;
    int mLastStorageBoxFood = 0;
    std::vector<std::unique_ptr<TrainingCtrl>> mTrainingCtrls;
    int mFieldBadgeRequests = 0;
    bool mFieldBadgeRequested = false;
    Util::DateTime mLastFieldBadgeRequest;
    std::string mWarningText;
    float mWarningSeconds = 0.f;
    engine::Color3B mWarningColour;
};

}  // namespace CslTown
