#pragma once
// The training ground's ordered selections on the unit selection layout:
// the bench (UISelectUnit2) and the sub-leaders (UISelectSubLeader). A tap
// on a unit's button ("unt<unit ID>") appends it with the next number or,
// when it is already chosen, takes it off and closes the gap; the detail
// panel beside the grid shows the last one added and its decide button
// sends the selection. The bench reaches the unit records once the server
// has taken it, as the sub-leaders do. The caller polls back and close;
// opened standalone, the bench closes and removes itself. One live
// instance while it exists.

#include <json/json.h>

#include <string>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/UISelectUnitElement.h"
#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

namespace engine {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

class MainController;
class UIUnitDetail;

class UISelectUnit2 : public GUIBase, public Singleton<UISelectUnit2> {
public:
    static constexpr const char* kName = "CsltSelUnt2";
    static constexpr const char* kLayoutFile = "cld_unit3.ExportJson";
    static constexpr int kTouchPriority = 10;
    static constexpr int kDefaultTitleIcon = 151;
    static constexpr float kExplainInterval = 3.f;
    static constexpr float kWarningSeconds = 2.f;
    // The bench is refused as too long.
    static constexpr int kErrOnHoldMax = 12000;

    struct Config {
        int mUnitID = 0;  // shown in the detail panel
        const char* mTitleKey = "UI_TTL_UNIT_SEL";
        int mTitleIcon = kDefaultTitleIcon;
        bool showDetailPanel = true;
        // Filled by the callers, not read here.
        int mValue1 = 1;
        int mValue2 = 1;
        int mValue3 = 0;
        int mValue4 = 0;
    };

    // Auto-released, hidden until opened; null when its layout cannot be
    // read. A live selection gives way first.
    static UISelectUnit2* create(MainController& controller);
    ~UISelectUnit2() override;
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

    virtual void setup(const UISelectUnitElement::UnitParamList& units, const Config& config);
    virtual void open();
    virtual void close();
    virtual bool isBackPushed() const;
    virtual bool isClosePushed() const;
    // Always 0 on these screens.
    virtual int getPushedUnitID() const { return 0; }
    virtual int getTemporaryUnitID() const { return mTemporaryUnitID; }
    virtual void clearResult() { mTemporaryUnitID = 0; }
    // Opened from the bench-unlock dialog: the HUD is hidden, the frame's
    // back and close are on, and back or close close the screen itself.
    void setStandalone(bool on) { mbStandalone = on; }
    bool isStandalone() const { return mbStandalone; }

    // "unt10001".
    static std::string unitButtonName(int unitID);
    engine::ui::Widget* getUnitButton(int unitID) const { return mGrid.getButton(unitID); }
    const UISelectUnitElement::UnitParamList& getWorkingList() const { return mWorking; }
    const UISelectUnitElement::UnitParamList& getSecondList() const { return mSecond; }
    UIUnitDetail* getDetailPanel() const { return mpDetail; }
    int getColumns() const { return mGrid.getColumns(); }
    int getSelectMax() const { return mOnHoldMax; }
    const std::vector<std::string>& getExplainTexts() const { return mExplainTexts; }
    // The unit last added, 0 when none is chosen.
    virtual int getLeftUnitID() const;

    // A downloadable format's first "%d" replaced by `a` and the next by `b`;
    // nothing else in it is read.
    static std::string formatNumbers(const std::string& format, int a, int b);
    static std::string formatNumber(const std::string& format, int a);

protected:
    explicit UISelectUnit2(MainController* controller);

    virtual void setupCloneButton(engine::ui::Widget* button, const engine::Point& place,
                                  const UISelectUnitElement::UnitParam& entry);
    virtual void setupUnitDetailPanel(const Config& config);
    virtual void setupSelectCountLabel();
    virtual void updateSelectCountLabel();
    virtual void setupExplainLabel();
    virtual void updateExplainLabel();
    // True when the selection changed.
    virtual bool unitButtonPushed(int unitID);
    virtual void refreshUnitButton(bool darken);
    virtual void setSelectNumber(engine::ui::Widget* button, int number);
    virtual void updateUnitInfo();
    virtual void send();
    void setupVer2(const UISelectUnitElement::UnitParamList& units, engine::ui::Widget* tabFrame);
    virtual void clearSelected();

    // What both screens share of set-up, refreshing and answering.
    void setupCommon(const UISelectUnitElement::UnitParamList& units, const Config& config);
    void setupDetailPanelAs(const Config& config, int displayType);
    // The position label under `frameName`: "UI_TXT_UNI_PAGES" with the count and the maximum.
    void writeCountLabel(const char* frameName, int count, int most);
    void setupExplainTexts(std::vector<std::string> ids, const char* frameName, const char* labelName);
    // Every button's number badge (`badge`, its label `labelName`) and the
    // marker `marker` shown with darkening, from `positionOf` an entry.
    template <class Position>
    void refreshButtons(bool darken, const char* badge, const char* labelName, const char* marker, Position positionOf);
    void setBadgeNumber(engine::ui::Widget* button, const char* badge, const char* labelName, int number);
    // The one who taps: the not-allowed sound and a two-second warning.
    void refuse(const char* textID);
    void afterChange();
    void showInPanel(int unitID);
    void showDialog(const char* dialogID);
    UISelectUnitElement::UnitParam* workingEntry(int unitID);
    // Sends the entries with a position from `positionOf` as `cmd`, with `callback`.
    template <class Cmd, class Position>
    void sendList(Cmd& cmd, Position positionOf, SEL_ActCmdCallback callback);

    MainController* mpController;
    UISelectUnitElement::UnitParamList mWorking;
    UISelectUnitElement::UnitParamList mSecond;
    UISelectUnitElement::UnitParamList mSent;  // as the last request carried it
    UISelectUnitElement::UnitParamList mDisplay;
    Config mConfig;
    std::string mTitleKey;
    UnitButtonGrid mGrid;
    int mSortType = 0;
    int mOnHoldMax = 0;
    int mTemporaryUnitID = 0;
    float mExtraWidth = 0.f;
    std::vector<std::string> mExplainTexts;
    std::string mExplainLabel;
    ExplainRotation mExplain;
    UIUnitDetail* mpDetail = nullptr;  // retained
    bool mbStandalone = false;

private:
    using GUIBase::init;
    void sendCallback(const Json::Value& response);
    void handleReleased();
};

class UISelectSubLeader : public UISelectUnit2 {
public:
    // The chosen sub-leaders are refused as too many.
    static constexpr int kErrSubLeaderMax = 15000;
    static constexpr int kPanelUnitValue = 537;
    static constexpr int kLargeSizeValue = 538;
    static constexpr int kLargeSize = 3;
    static constexpr int kExplainCount = 10;

    static UISelectSubLeader* create(MainController& controller);

    void setup(const UISelectUnitElement::UnitParamList& units, const Config& config) override;
    int getLeftUnitID() const override;
    bool checkLargeSizeUnitLimit(int unitID) const;
    // The maximum at the town's virtual server time.
    int getSubLeaderMax() const;

protected:
    explicit UISelectSubLeader(MainController* controller) : UISelectUnit2(controller) {}

    void setupCloneButton(engine::ui::Widget* button, const engine::Point& place,
                          const UISelectUnitElement::UnitParam& entry) override;
    void setupUnitDetailPanel(const Config& config) override;
    void setupSelectCountLabel() override;
    void updateSelectCountLabel() override;
    void setupExplainLabel() override;
    bool unitButtonPushed(int unitID) override;
    void refreshUnitButton(bool darken) override;
    void setSelectNumber(engine::ui::Widget* button, int number) override;
    void updateUnitInfo() override {}
    void send() override;
    void clearSelected() override;
    void updateUnitInfoForReal();

private:
    void sendCallback(const Json::Value& response);
};

}  // namespace CslTown
