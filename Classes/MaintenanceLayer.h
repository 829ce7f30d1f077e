#pragma once
// The screen shown while the game server is in maintenance: the server's
// message in a scrolling panel with the promotional video banner and the
// partner apps' banners, and a retry button that asks the server again
// ("castle/connect"). Still in maintenance, a fresh maintenance screen
// follows; otherwise the start-up scene. The retry stays disabled while its
// request is out.

#include <string>
#include <vector>

#include "CastleTown/HTTPDataMediator.h"
#include "GUI/GUIBase.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

class GUIStFont2Cache;

class MaintenanceLayer : public GUIBase, public HTTPDataMediator::ResultDelegate {
public:
    static constexpr const char* kScreenName = "MaintenanceLayer";
    static constexpr const char* kLayoutFile = "ct_mainte.ExportJson";
    static constexpr const char* kBackgroundLayout = "window_low.ExportJson";
    static constexpr float kTopMargin = 48.f;
    static constexpr float kGap = 32.f;

    static engine::Scene* scene();
    static MaintenanceLayer* create();
    ~MaintenanceLayer() override;

    bool init() override;
    void update(float dt) override;

    void setTitle(int icon, const char* titleId, const char* leadId);
    void sendCmd_IsMaintenance();
    void recCmd_IsMaintenanceCallBack(void* result, int length, const char* tag, void* userData);

    void onResultMaintenance() override {}
    void onResultBattleMaintenance() override {}
    void onResultAppVersion() override {}
    void onResultAssetBundleVersion() override;
    void onResultUnknown() override {}
    // The retry given up: the button is offered again.
    void onErrRetryMax(EPhpErrCode code) override;

    bool isSetUp() const { return mbSetUp; }
    bool isRetryOut() const { return mbRetryOut; }
    engine::ui::ScrollView* getScrollView() const { return mpScrollView; }
    const std::vector<engine::ui::Widget*>& getMessageLines() const { return mMessageLines; }

protected:
    MaintenanceLayer();

private:
    void setUp();
    engine::ui::Widget* addBanner(engine::Sprite* sprite, const char* name, float centreX, float centreY);
    void setRetryEnabled(bool on);

    bool mbSetUp = false;
    bool mbRetryOut = false;
    engine::ui::ScrollView* mpScrollView = nullptr;
    engine::ui::Widget* mpMessageTemplate = nullptr;
    engine::ui::Widget* mpLine02 = nullptr;
    GUIBase* mpBackground = nullptr;
    std::vector<engine::ui::Widget*> mMessageLines;
    GUIStFont2Cache* mpRetryText = nullptr;
};
