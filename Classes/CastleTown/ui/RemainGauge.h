#pragma once
// The remaining-time bar over a building: a screen of its own on the town
// field ("growbars.ExportJson") that the growth controllers of the building
// share. While a job runs, the working frame shows the job's title, the bar
// filled by the elapsed fraction and the time left; once the time is up the
// finished frame with its pulsing picture takes its place until the job's
// controller hides the bar. Hidden until a job shows it; never takes a touch.

#include "GUI/GUIBase.h"

class GUIStFont2Cache;

namespace engine {
namespace ui {
class LoadingBar;
}
}  // namespace engine

namespace CslTown {

class MainController;

class RemainGauge : public GUIBase {
public:
    static constexpr const char* kLayoutFile = "growbars.ExportJson";
    static constexpr const char* kTimeLabel = "SC_time";

    // Auto-released and hidden; null when the layout cannot be read.
    static RemainGauge* create(MainController& controller);
    bool init() override;
    using GUIBase::update;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return false; }
    // Shown or hidden: either way the next job writes its own title.
    void setVisible(bool visible) override;

    // The title of both frames; without `force` only the first since the
    // bar was last shown or hidden is written.
    virtual void setTitleStr(const char* title, bool force);
    // Draws the working or the finished frame's decorated `title` as
    // setTitleStr would, on a copy of the layout that goes with this frame:
    // a bar titled so later copies the picture.
    static void drawTitleAhead(const std::string& title, bool finishFrame);
    // The working frame while time is left, else the finished one; the bar
    // at progress x 100 and the time label at the remaining time.
    virtual void setRemain(long long remainMsec, float progress);

    bool isFinishedShown() const;
    bool isWorkingShown() const;
    engine::ui::LoadingBar* getBar() const { return mpBar; }
    int getTimeLabelIndex() const { return mTimeLabelIndex; }

protected:
    explicit RemainGauge(MainController& controller);

private:
    // A decorated title on the frame's label in place of the one before.
    GUIStFont2Cache* retitle(engine::ui::Widget* label, GUIStFont2Cache* old, const char* title, bool fit);

    MainController& mController;
    engine::ui::Widget* mpGrowFrame = nullptr;    // widgets of the layout
    engine::ui::Widget* mpFinishFrame = nullptr;
    engine::ui::LoadingBar* mpBar = nullptr;
    engine::ui::Widget* mpGrowTitle = nullptr;
    engine::ui::Widget* mpFinishTitle = nullptr;
    bool mbTitleSet = false;
    GUIStFont2Cache* mpGrowTitleText = nullptr;   // children of the title labels
    GUIStFont2Cache* mpFinishTitleText = nullptr;
    int mTimeLabelIndex = -1;
};

}  // namespace CslTown
