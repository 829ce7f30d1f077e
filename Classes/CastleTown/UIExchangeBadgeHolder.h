#pragma once
// The badge holder (exchange mode 5): a grid with the badge each unit shows
// (its best owned grade, else its lowest one, dark), the owned counts by
// grade, new marks on the badges not seen before and a flag on the badges
// whose next grade can be exchanged now. A cell opens the badge's detail.
// The badge in view, its unit and the grid's scroll position outlive the
// screen.

#include <vector>

#include "CastleTown/UIExchangeBase.h"
#include "Util/Singleton.h"
#include "engine/base/Geometry.h"

namespace engine::ui {
class ScrollView;
}

namespace CslTown {

class UIExchangeBadgeHolder : public UIExchangeBase, public Singleton<UIExchangeBadgeHolder> {
public:
    static constexpr const char* kScreenName = "UIExchange";
    static constexpr const char* kLayoutFile = "cex_badge_holder.ExportJson";
    static constexpr const char* kCellTemplate = "UIExchange.button_active";
    static constexpr const char* kCellPrefix = "CB_";
    static constexpr int kTitleIcon = 115;
    static constexpr float kColumnWidth = 121.f;
    static constexpr float kCellStepX = 121.5f;
    static constexpr float kCellStepY = 118.f;
    static constexpr float kFirstCellX = 60.f;
    static constexpr float kFirstCellTop = 63.f;
    static constexpr float kIconScale = 5.f / 9.f;
    static constexpr float kUnownedDark = 0.15f;

    // The badge in view and its unit; the grid's scroll position.
    static int sCharaBadgeID;
    static int sUnitID;
    static engine::Point sScrollPoint;
    static bool sScrollPositionReset;
    static bool sScrollPositionAdjust;

    static UIExchangeBadgeHolder* create();
    ~UIExchangeBadgeHolder() override;
    bool init() override;
    void update(float dt) override;

    void setupCharaBadge();
    // The badge in view steps through the holder's order, wrapping; nothing
    // with fewer than two badges. Whether it changed.
    static bool nextCharaBadge();
    static bool preCharaBadge();

    const CharaBadgeDispInfoList& getDispList() const { return mDispList; }
    const std::vector<engine::ui::Widget*>& getCells() const { return mCells; }
    engine::ui::ScrollView* getScrollView() const { return mpScrollView; }
    int getStep() const { return mStep; }

private:
    UIExchangeBadgeHolder();
    void clearCells();
    engine::ui::Widget* makeCell(const CharaBadgeDispInfo& entry, int index);
    void updateInput();
    static bool stepCharaBadge(int direction);

    int mStep = 0;
    engine::ui::ScrollView* mpScrollView = nullptr;
    engine::Size mInnerSize;
    engine::ui::Widget* mpTemplate = nullptr;
    engine::ui::Widget* mpCurrentCell = nullptr;
    CharaBadgeDispInfoList mDispList;
    std::vector<engine::ui::Widget*> mCells;  // children of the scroll view
};

}  // namespace CslTown
