#pragma once
// The unit bar over a training ground ("expbar.ExportJson"): the trainee's
// level ("Lv.%d") and its experience within that level ("%d/%d", "-/-" at
// the last level) with a bar, both red once the level reaches what the
// player's first training ground can train to. The level comes from the
// experience; a new unit jumps to its value, the same unit eases there in
// 0.33 s. Never takes a touch.

#include "GUI/GUIBase.h"
#include "GUI/TweakValue.h"

namespace engine {
namespace ui {
class LoadingBar;
}
}  // namespace engine

namespace CslTown {

class MainController;

class TrnUnitGauge : public GUIBase {
public:
    static constexpr const char* kLayoutFile = "expbar.ExportJson";
    static constexpr float kEaseSec = 0.33f;

    // Auto-released and shown; null when the layout cannot be read.
    static TrnUnitGauge* create(MainController& controller);
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return false; }

    // The level and experience labels, red when `atCap`.
    virtual void setLvStr(const char* text, bool atCap);
    virtual void setLvExpValueStr(const char* text, bool atCap);
    // The unit's experience; the level argument is not read (the experience
    // decides the level).
    virtual void setLevelExpValue(int unitID, int level, int exp, bool animate);
    // Over the point, 32 below it.
    virtual void setPos(const engine::Point& point);
    virtual void setBldgLevel(int level) { mBldgLevel = level; }
    virtual int getBldgLevel() const { return mBldgLevel; }
    // The texts and the bar of one experience value.
    virtual void _setLevelExpValue(int unitID, int level, int exp);

    int getUnitID() const { return mUnitID; }
    engine::ui::LoadingBar* getBar() const { return mpBar; }
    int getLvLabelIndex() const { return mLvLabelIndex; }
    int getExpLabelIndex() const { return mExpLabelIndex; }

protected:
    explicit TrnUnitGauge(MainController& controller);

private:
    void jumpTo(int exp);

    MainController& mController;
    engine::ui::Widget* mpExpFrame = nullptr;  // widgets of the layout
    engine::ui::LoadingBar* mpBar = nullptr;
    int mLvLabelIndex = -1;
    int mExpLabelIndex = -1;
    TweakValue mExpValue;
    int mUnitID = 0;
    int mBldgLevel = 0;
};

}  // namespace CslTown
