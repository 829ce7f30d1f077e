#pragma once
// The shop's item list: one category's offers as a row of item buttons in the
// town's window frame, with the player's holdings in a lower band, the
// waiting and sales-period timers and each offer's marks. It reports a tapped
// item, a tapped cool-time reset and a used item to the shop controller,
// which polls it; it never buys anything itself.
//
// UIShopWorkerItemList shows categories 1 (workers, keen refills, holding
// increases, club cards) and 4 (boosts and unit-condition items),
// UIShopEggItemList category 2.

#include <memory>
#include <string>
#include <vector>

#include "CastleTown/ShopItem.h"
#include "GUI/GUIBase.h"
#include "Util/DateTime.h"
#include "Util/Singleton.h"

namespace CslTown {

class MainController;

class UIShopItemList : public GUIBase {
public:
    static constexpr const char* kScreenName = "CsltShopLst";
    static constexpr const char* kLayoutFile = "CS_Category_1.ExportJson";
    static constexpr float kInnerMargin = 48.f;
    enum ECanBuyErrReason {
        CAN_BUY = 0,
        ERR_NOT_IN_LIST = 1,
        ERR_BEFORE_SALE = 2,
        ERR_END_SALE = 3,
        ERR_WAIT_NEXT_BUY = 4,
    };

    // A button that waits for its next purchase (or its boost's end).
    class NextBuyTimeLabel {
    public:
        engine::ui::Widget* mpButton = nullptr;
        engine::ui::Widget* mpBadge = nullptr;
        engine::ui::Widget* mpCountText = nullptr;
        Util::DateTime mTime;
        engine::ui::Widget* mpTimeLabel = nullptr;  // "NC_time"
        bool mbGray = false;
        engine::ui::Widget* mpResetButton = nullptr;
        engine::ui::Widget* mpPivot = nullptr;
        int mResetItemID = 0;

        bool check() const { return mpTimeLabel && mTime.mPassedSec > 0; }
        void init(const Util::DateTime& now);
        void update(const Util::DateTime& now);

    private:
        void setGray(bool gray);
    };

    // The page of the category (1 and 4 workers, 2 eggs); null for others.
    static UIShopItemList* create(MainController& town, int category);
    ~UIShopItemList() override;

    virtual void setup(const std::vector<ShopItem>& list, int category, bool withWindow);
    virtual float setUpExtraItemList(engine::ui::Widget*, engine::ui::Widget*, const engine::Point&) { return 0.f; }
    virtual void open();
    virtual void close() { close(mbWindow); }
    virtual void close(bool withWindow);
    virtual bool isBackPushed();
    virtual bool isClosePushed();
    virtual int getPushedItemID() const { return mPushedItemID; }
    virtual int getPushedCoolTimeResetItemID() const { return mPushedCoolTimeResetID; }
    virtual void clearPushedItemID() { mPushedItemID = 0; }
    virtual void clearPushedCoolTimeResetItemID() { mPushedCoolTimeResetID = 0; }
    virtual int getUseItemID() const { return 0; }
    virtual void refreshRubyDetail();
    virtual void setCondUpperItemOnly(int) {}
    virtual bool isCondUpperItemOnly() const { return false; }
    virtual void copyShopItemList(const std::vector<ShopItem>& source, std::vector<ShopItem>& destination);
    virtual engine::ui::Widget* getCloneBaseButton() { return nullptr; }
    virtual void setupCloneButton(engine::ui::Widget*, const engine::Point&, const ShopItem&) {}
    virtual void setupSub(const std::vector<ShopItem>&, int) {}
    virtual void displayBeforeSaleDialog(const ShopItem* item);
    virtual bool isDisplayCPCount() const { return false; }
    virtual bool isDisplayRubyDetail() const;
    virtual void setupLowerFrame();
    virtual void setupHaveRubyCount(bool moveLeft);

    const ShopItem* getShopItem(int itemID) const;
    bool canBuyItem(int itemID, ECanBuyErrReason* reason) const;
    int getCategory() const { return mCategory; }
    const std::vector<ShopItem>& getList() const { return mList; }
    const std::vector<NextBuyTimeLabel>& getNextBuyTimeLabels() const { return mNextBuyTimeLabels; }
    // The title text id set on the window frame for the page's category.
    void setupTitle();
    void update(float dt) override;

protected:
    UIShopItemList(MainController& town);
    // The taps on item buttons.
    void updateTaps();
    Util::DateTime now() const;
    static void warn(const char* textID);
    // The paid-rubies-only (greyed off sale on worker pages), bonus (egg pages only) and
    // remaining-purchases balloons at `at`, cycled one after the other by a badge-change animation
    // the page holds.
    void addBalloons(engine::ui::Widget* button, const ShopItem& item, const engine::Point& at, bool eggPage);

    MainController& mTown;
    int mPushedItemID = 0;
    int mCastlePtLabel = -1;
    bool mbWindow = true;
    std::vector<ShopItem> mList;
    std::vector<NextBuyTimeLabel> mNextBuyTimeLabels;
    int mCategory = 0;
    int mFreeRubyLabel = -1;
    int mPaidRubyLabel = -1;
    int mPushedCoolTimeResetID = 0;
};

class UIShopWorkerItemList : public UIShopItemList, public Singleton<UIShopWorkerItemList> {
public:
    static constexpr const char* kConditionButtonPrefix = "conditionItemUse_";
    // The unit-condition items, in the order they are offered.
    static constexpr int kConditionItems[4] = {19, 18, 17, 16};

    static UIShopWorkerItemList* create(MainController& town);

    float setUpExtraItemList(engine::ui::Widget* scroll, engine::ui::Widget* base,
                             const engine::Point& position) override;
    int getUseItemID() const override { return mUseItemID; }
    void setCondUpperItemOnly(int unitID) override;
    bool isCondUpperItemOnly() const override { return mCondUnitID > 0; }
    void copyShopItemList(const std::vector<ShopItem>& source, std::vector<ShopItem>& destination) override;
    engine::ui::Widget* getCloneBaseButton() override;
    void setupCloneButton(engine::ui::Widget* button, const engine::Point& position, const ShopItem& item) override;
    void setupSub(const std::vector<ShopItem>& list, int category) override;
    void setupLowerFrame() override;
    void update(float dt) override;

    static std::string getExtraItemBtnName(int itemID);

private:
    explicit UIShopWorkerItemList(MainController& town);
    void useConditionItem(int itemID);

    int mUseItemID = 0;
    int mCondUnitID = 0;
};

class UIShopEggItemList : public UIShopItemList, public Singleton<UIShopEggItemList> {
public:
    // An egg with a sales period: the frames before its start and until its end.
    class SalesPeriodLabel {
    public:
        engine::ui::Widget* mpButton = nullptr;
        Util::DateTime mStart;
        Util::DateTime mEnd;
        engine::ui::Widget* mpBeforeFrame = nullptr;  // "frame_stone"
        engine::ui::Widget* mpUntilFrame = nullptr;   // "frame_wood"
        engine::ui::Widget* mpBeforeTime = nullptr;
        engine::ui::Widget* mpUntilTime = nullptr;
        bool mbGray = false;

        bool check() const {
            return mpBeforeFrame && mpUntilFrame && mpBeforeTime && mpUntilTime && mStart.mPassedSec > 0 && mEnd.mPassedSec > 0;
        }
        void update(const Util::DateTime& now);
    };

    static UIShopEggItemList* create(MainController& town);

    engine::ui::Widget* getCloneBaseButton() override;
    void setupCloneButton(engine::ui::Widget* button, const engine::Point& position, const ShopItem& item) override;
    void displayBeforeSaleDialog(const ShopItem* item) override;
    bool isDisplayCPCount() const override { return true; }
    void update(float dt) override;

    const std::vector<SalesPeriodLabel>& getSalesPeriodLabels() const { return mSalesPeriodLabels; }

private:
    explicit UIShopEggItemList(MainController& town);

    std::vector<SalesPeriodLabel> mSalesPeriodLabels;
};

}  // namespace CslTown
