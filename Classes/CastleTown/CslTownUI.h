#pragma once
// The holder of the town's HUD and its window frame on the interface layer:
// the HUD's screen "CastleTownMain" with the buttons the main scene polls,
// the HUD's state (CslTownWidget) and the shared window frame. The HUD's
// gauges, badges and the defence editor come with the HUD's own screens.

#include <memory>

namespace engine {
class Node;
}
class CslTownBasisWindow;
class CslTownWidget;
class GUIBase;

class CslTownUI {
public:
    static constexpr const char* kScreenName = "CastleTownMain";
    static constexpr const char* kLayoutFile = "CastleTownMain.ExportJson";
    static constexpr int kHUDZ = 10;

    CslTownUI() = default;
    ~CslTownUI();
    CslTownUI(const CslTownUI&) = delete;
    CslTownUI& operator=(const CslTownUI&) = delete;

    // Builds the HUD on the layer; false (and nothing built) when its layout
    // cannot be read.
    bool init(engine::Node* guiLayer);
    // Opens or closes the defence editor the town UI holds.
    void setupDeployMain(bool open);

    CslTownWidget* getWidget() const { return mpWidget; }
    CslTownBasisWindow* getBasisWindow() const { return mpBasisWindow; }
    GUIBase* getScreen() const { return mpScreen; }

private:
    // The town UI that deletes the live HUD state it made; null when the
    // live one was made elsewhere.
    static CslTownUI* sWidgetOwner;
    CslTownWidget* mpWidget = nullptr;
    GUIBase* mpScreen = nullptr;        // retained
    CslTownBasisWindow* mpBasisWindow = nullptr;  // retained
};
