#pragma once
// The tips panel ("UITips" on "tips_castle.ExportJson"): the figure of who
// tells the tip in the "unit" placeholder and the tip's text in
// "text_tips". Opened by a tap on the tips character (which then stands
// paused) or from the HUD's tips button (the guide, without a character).
// A released button whose name begins "UITips.close" closes it; closing
// resumes the character and lets it ask for the tip's reward.

#include "GUI/GUIBase.h"

namespace CslTown {

class TipsUnit;

class UITips : public GUIBase {
public:
    static constexpr const char* kScreenName = "UITips";
    static constexpr const char* kLayoutFile = "tips_castle.ExportJson";
    static constexpr const char* kClosePrefix = "UITips.close";
    // The panel the HUD's tips button opens.
    static constexpr int kGuideKind = 1;
    static constexpr const char* kHUDTextID = "TIPS_UNI_99999_01";

    // Kind 1: the guide; any other kind: the player's look of that unit
    // kind. Null when the layout cannot be loaded.
    static UITips* create(int kind);
    // True when `name` begins with `prefix`.
    static bool checkBtn(const char* name, const char* prefix);

    ~UITips() override;
    bool init() override;
    void update(float dt) override;
    // Every touch goes to the panel's widgets, whatever the screen's touch
    // switch says.
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // The label "text_tips" shows the text of that id.
    virtual void setText(const char* textId);
    // The character behind the panel (retained while set; null for none).
    virtual void setTipsUnit(TipsUnit* unit);

    int getKind() const { return mKind; }
    TipsUnit* getTipsUnit() const { return mpTipsUnit; }
    engine::ui::Widget* getFigure() const { return mpFigure; }

protected:
    explicit UITips(int kind);

private:
    int mKind;
    TipsUnit* mpTipsUnit = nullptr;
    engine::ui::Widget* mpFigure = nullptr;  // a child of "unit"
};

}  // namespace CslTown
