#pragma once
// Where a battle goes when the socket of its command channel fails. After a
// short delay it reports the failure to the game server when the master
// value asks for it (waiting at most 1200 frames for the answer), shows the
// error dialog and returns to the castle town through its loading scene.
// A plain layer: no executor, no HUD, no battle host.

#include <json/json.h>

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

namespace CslTown {
class ActCmdMgr;
}

class BattleSceneError : public engine::Layer {
public:
    static constexpr int kStartDelay = 10;
    static constexpr int kReportFrames = 1200;
    static constexpr const char* kDefaultTextID = "DLT_BTLERR_DISCONNECT_SERVER";
    static constexpr const char* kFallbackTextID = "DLT_BTLERR_DISCONNECTED_00";
    // A usable text of a formed id holds at least this many bytes.
    static constexpr size_t kMinTextBytes = 5;
    static constexpr const char* kMasterValueSendReport = "SEND_REPORT_AT_ERROR_OF_JSONRPC";

    // A new scene holding one error layer; `report`: send a battle report first.
    static engine::Scene* scene(bool report);
    static BattleSceneError* create(bool report);
    virtual bool init(bool report);

    void update(float dt) override;

    // The request manager, made and added as a child on first use.
    CslTown::ActCmdMgr* createActCmdMgr();
    // Queues the report and sends it at once; nothing when the master value
    // is 0 or there is no request manager.
    void sendPhpReport();
    // The report's answer: an integral "err" picks the dialog text.
    void callbackPhpReport(const Json::Value& answer);

    bool isReportWanted() const { return reportWanted; }
    int getStep() const { return step; }
    int getErrorCode() const { return errorCode; }
    int getReportFrames() const { return reportFrames; }
    bool isReportInFlight() const { return reportInFlight; }
    const std::string& getDialogTextID() const { return dialogTextID; }

protected:
    BattleSceneError() = default;

private:
    using engine::Layer::init;
    // The town's loading scene through the shared transition.
    void leaveToTown();

    bool reportWanted = false;
    int step = 0;
    int startDelay = kStartDelay;
    int errorCode = 0;
    int reportFrames = 0;
    CslTown::ActCmdMgr* requestManager = nullptr;  // a child once made
    bool reportInFlight = false;
    std::string dialogTextID = kDefaultTextID;
};
