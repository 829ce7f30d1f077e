#pragma once
// The panel over the pre-battle cards while the deck spins: the deck rules,
// the opponents' leaders, a count-down and the buttons to keep the drawn
// deck or draw the next set. It only records what the player chose; the
// count-down running out keeps the deck.

#include <string>
#include <vector>

#include "Battle/Scene/UIBase.h"

namespace BtlClient {

class UIShuffle : public UIBase {
public:
    static constexpr const char* kName = "DeckShuffle";
    static constexpr const char* kLayoutFile = "BTL_shuffle.ExportJson";
    static constexpr const char* kEnterButton = "DeckShuffle.button_enter";
    static constexpr const char* kRetryButton = "DeckShuffle.button_retry";
    static constexpr const char* kRetrySeveralButton = "DeckShuffle.button_retry_several";
    static constexpr int kDefaultCountDown = 10;
    static constexpr int kDefaultFramesPerCount = 35;
    static constexpr int kTrophyLeaderUnitID = 2;

    static UIShuffle* create(int retries, const std::string& leadMessage);
    const char* getUIBaseName() const override { return kName; }
    void update(float dt) override;

    void setButtonPushEnabled(bool enabled);
    // Only while the count-down is above 0.
    void clearButtonPushed();
    void setMsgOfRetrySeveralButton(int n);
    void dispOnEnemyLeaderUnit();
    void dispOffEnemyLeaderUnit();
    void dispBadgeLabel();
    engine::ui::Widget* getWidgetBadgePivot();
    void dispOffBadge();
    void dispOffButtons();
    void dispOffAll();

    static int GetCountDownStartValue();
    static int GetWaitFrameOfCountDownOne();
    static const char* GetConstText(const char* textID) { return getConstText(textID); }
    static bool isDispEnemyLeaderUnitAtMulligan();
    // The opposing users' leaders (unit 2 for each in trophy battles); empty
    // unless there are one to three.
    static void getEnemyLeaderUnitIDs(std::vector<int>& out);

    void setActive(bool on) { active = on; }
    bool isActive() const { return active; }
    bool isDecidePushed() const { return decidePushed; }
    bool isRetryPushed() const { return retryPushed; }
    int getRetriesLeft() const { return retriesLeft; }
    int getCountDown() const { return countDown; }
    const std::string& getLeadMessage() const { return leadMessage; }

protected:
    UIShuffle() : UIBase(kName, kLayoutFile, engine::Point(0, 0), 0, 0, GUI_OPEN_EFFECT_SCALE) {}

private:
    using GUIBase::init;
    bool init(int retries, const std::string& message);
    void initWidget();
    void setButtonEnabled(const char* name, bool enabled);
    void setVisibleOf(const char* name, bool visible);
    void runScaleOf(const char* name, float seconds, float x, float y);

    int retriesLeft = 0;
    std::string leadMessage;
    int countDownLabel = -1;
    int countDown = kDefaultCountDown;
    int framesPerCount = kDefaultFramesPerCount;
    bool active = false;
    bool decidePushed = false;
    bool retryPushed = false;
    engine::ui::Widget* opponentPivot = nullptr;
};

}  // namespace BtlClient
