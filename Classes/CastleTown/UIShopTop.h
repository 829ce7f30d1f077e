#pragma once
// The shop's first page: the castle (workers) and egg buttons with a count
// badge or a new mark, and the player's castle points. It only reports the
// button pressed; the shop controller polls it.

#include <vector>

#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

namespace CslTown {

class MainController;

class UIShopTop : public GUIBase, public Singleton<UIShopTop> {
public:
    static constexpr const char* kScreenName = "CsltShopTop";
    static constexpr const char* kLayoutFile = "CS_Main_1.ExportJson";
    static constexpr int kTitleIcon = 16;
    enum EButtonType { BUTTON_CASTLE = 0, BUTTON_EGG = 1, BUTTON_NONE = 3 };
    enum EResult { RESULT_NONE = 0, RESULT_CASTLE = 2, RESULT_EGG = 3 };
    struct ButtonSetupParam {
        int type = BUTTON_NONE;
        const char* widget = "";
        const char* title = "";
        const char* detail = "";
    };
    struct BadgeParam {
        int type = BUTTON_NONE;
        int count = 0;
        bool newMark = false;
    };

    static UIShopTop* create(MainController& town);
    bool init() override;

    virtual void setup(const std::vector<BadgeParam>& badges);
    virtual void open();
    virtual void close();
    virtual bool isBackPushed();
    virtual bool isClosePushed();
    virtual int getResult() const { return mResult; }
    void update(float dt) override;

    // The table row of a button type; false (a type-3 setting) outside it.
    static bool getButtonSetupParam(int type, ButtonSetupParam& out);

private:
    explicit UIShopTop(MainController& town);
    void setupButton(const ButtonSetupParam* setting, const BadgeParam& badge, bool touchable);

    MainController& mTown;
    int mResult = RESULT_NONE;
    int mCastlePtLabel = -1;
};

}  // namespace CslTown
