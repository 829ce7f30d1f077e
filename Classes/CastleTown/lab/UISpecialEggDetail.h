#pragma once
// The contents of a special egg offered in the shop: the egg, its price
// button (rubies, castle points or keen) and the rows of what the egg
// holds. It reports a press on the price button through isDecidePushed;
// the special egg purchase confirmation polls it. It lives in the town's
// window frame.

#include <string>

#include "GUI/GUIBase.h"

namespace CslTown {

class ShopItem;

class UISpecialEggDetail : public GUIBase {
public:
    static constexpr const char* kName = "SpecialEggDetail";
    static constexpr const char* kLayoutFile = "CSL_view.ExportJson";
    static constexpr const char* kBackdropSheet = "ui_view_egg01.plist";
    static constexpr const char* kBackdropFrame = "ui_view_egg01";
    static constexpr int kTitleIcon = 18;
    static constexpr int kTouchPriority = 10;
    // Eggs below this tuning value's type show the special egg title.
    static constexpr int kEggTypeValue = 361;

    // Initialised, in the window frame with the HUD closed; null when the layout cannot be read.
    static UISpecialEggDetail* create();
    ~UISpecialEggDetail() override;
    bool init() override;
    void update(float dt) override;

    virtual void setUp(const ShopItem* item);
    virtual bool isDecidePushed(bool clear);
    virtual void clearDecidePush() { mbDecide = false; }

    // A contents row's title: the item title, a space, and for kinds 0, 1 and
    // 6 the amount with its unit and "×" with the count when it is above 1.
    static std::string rowTitle(const std::string& title, int kind, int itemID, int value, int count);
    // "x%d" of value × count (the value alone below a count of 2).
    static std::string rowNumber(int value, int count);

protected:
    UISpecialEggDetail();

private:
    using GUIBase::init;
    void setupPriceButton(const ShopItem& item);
    void setupContents(const ShopItem& item);

    bool mbDecide = false;
    std::string mLoadedSheet;
};

}  // namespace CslTown
