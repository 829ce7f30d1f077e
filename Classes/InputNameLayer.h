#pragma once
// The window in which a new player chooses the player name. The town's
// loading scene pushes it as a scene of its own (scene(), which pops itself
// when the name is taken); the town's main scene adds it as a child when the
// tutorial asks for the name (create(), removed by the town once it sees the
// name accepted). The name goes to the game server as "user/rename": queued
// in the town, a single request before the town exists. The name becomes the
// player's (current user name, save record 12's "UNM", the SDK's role name)
// only once the server has accepted it, so a refused name leaves nothing
// behind. One live instance at a time.

#include <json/json.h>

#include <string>

#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

namespace engine {
class EditBox;
class Scene;
namespace ui {
class ImageView;
}
}  // namespace engine

namespace CslTown {
class UIOptionDataChange;
}

class GUIStFont;

class InputNameLayer : public GUIBase, public Singleton<InputNameLayer> {
public:
    static constexpr const char* kScreenName = "InputNameLayer";
    static constexpr const char* kLayoutFile = "input_name_1.ExportJson";
    static constexpr int kZOrder = 999;
    static constexpr int kErrNgName = 10006;
    static constexpr int kErrLength = 10100;

    enum Step {
        kStepInput = 0,
        kStepDataChange = 1,
        kStepSend = 2,
        kStepWait = 3,
        kStepError = 4,
        kStepDone = 5,
    };

    // A new scene holding a new layer that pops the scene when done; null
    // when it cannot be made (also while another name entry lives).
    static engine::Scene* scene();
    // A new layer at drawing order 999; null when init fails or another name
    // entry lives (one at a time: the live one is never replaced).
    static InputNameLayer* create();
    ~InputNameLayer() override;

    bool init() override;
    void update(float dt) override;

    // The icon left of the title, the title text and the lead text (ids;
    // null for none).
    void setTitle(int iconKind, const char* titleId, const char* leadId);

    // The data take-over page in the town's window frame, and back.
    void createDataChangePage();
    void returnInputPage();
    void removeDataChangePage();

    // The answer of the single request (the whole answer) and of the queued
    // one (its response; the code in the queue's last error).
    void actCmdRenameCallback(void* result, int length, const char* tag, void* userData);
    void actCmdRenameCallback2(const Json::Value& response);

    int getStep() const { return mStep; }
    bool isNameAccepted() const { return mbNameAccepted; }
    bool isOwnScene() const { return mbOwnScene; }
    const std::string& getName() const { return mName; }
    engine::EditBox* getEditBox() const { return mpEditBox; }
    CslTown::UIOptionDataChange* getDataChangePage() const { return mpDataChange; }

protected:
    InputNameLayer();

private:
    // The server's code for the rename: 0 accepted; refusals empty the box.
    void onRenameResult(int err, bool accepted);
    void acceptName();
    void setInputEnabled(bool on);

    std::string mName;
    int mStep = kStepInput;
    bool mbNameAccepted = false;
    bool mbOwnScene = false;
    bool mbPopped = false;
    GUIStFont* mpTitleText = nullptr;
    engine::ui::ImageView* mpTitleIcon = nullptr;  // retained
    int mTitleIconKind = 0;
    engine::EditBox* mpEditBox = nullptr;
    CslTown::UIOptionDataChange* mpDataChange = nullptr;  // retained while open
};
