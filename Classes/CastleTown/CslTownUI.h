#pragma once
// The holder of the town's HUD and its window frame on the interface layer:
// the HUD's screen "CastleTownMain" with the buttons the main scene polls,
// the HUD's state (CslTownWidget), the shared window frame and, while it is
// open, the castle's defence editor. The HUD's gauge panel ("gauges") lies
// just under the HUD.

#include <memory>

namespace engine {
class Node;
}
namespace DeployUnit {
class EditorMain;
}
class CslTownBasisWindow;
class CslTownWidget;
class GUIBase;

class CslTownUI {
public:
    static constexpr const char* kScreenName = "CastleTownMain";
    static constexpr const char* kLayoutFile = "castle_001_1.ExportJson";
    // The frame's dimming background at 10, the HUD and its gauge panel at
    // 100 and the frame itself at 110 (CslTownBasisWindow::addTo); the town's
    // windows (TownWindow::kZOrder) between the HUD and the frame.
    static constexpr int kFrameZ = 10;
    static constexpr int kHUDZ = 100;

    CslTownUI() = default;
    ~CslTownUI();
    CslTownUI(const CslTownUI&) = delete;
    CslTownUI& operator=(const CslTownUI&) = delete;

    // Builds the HUD on the layer; false (and nothing built) when its layout
    // cannot be read.
    bool init(engine::Node* guiLayer);
    // Opening: the ambient sounds stop, the window frame opens without its
    // background over the paused field, the HUD keeps only its gauges (the ruby button off),
    // unused sheets and textures go, and the defence editor lies just above
    // the frame's background. Closing undoes it (the HUD is the closer's).
    void setupDeployMain(bool open);
    // The open defence editor; null while none is.
    DeployUnit::EditorMain* getDeployEditor() const { return mpDeployEditor; }

    CslTownWidget* getWidget() const { return mpWidget; }
    CslTownBasisWindow* getBasisWindow() const { return mpBasisWindow; }
    GUIBase* getScreen() const { return mpScreen; }

private:
    // The town UI that deletes the live HUD state it made; null when the
    // live one was made elsewhere.
    static CslTownUI* sWidgetOwner;
    CslTownWidget* mpWidget = nullptr;
    GUIBase* mpScreen = nullptr;        // retained
    GUIBase* mpGauges = nullptr;        // retained
    CslTownBasisWindow* mpBasisWindow = nullptr;  // retained
    engine::Node* mpGUILayer = nullptr;
    DeployUnit::EditorMain* mpDeployEditor = nullptr;  // retained
};
