#pragma once
// The town's always-visible HUD: the player's name, castle level and
// castle-experience bar, league figures, the friend-help balls with the
// full-recovery buttons, the town's buttons, and the separate panel of
// resource gauges. The town scene polls the released button names; the HUD
// only shows state and animates changes (the counters ease to the player's
// values, the castle bar fills and, at a new castle level, hands over to the
// level-up presentation). One live instance while the town shows it
// (Singleton registration). Its two screens are made by the town's UI holder
// and handed over; without them the HUD keeps its state and counts what it
// was asked to show.

#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "CastleTown/HelpInfo.h"
#include "GUI/TweakValue.h"
#include "Util/Point.h"
#include "Util/Singleton.h"

namespace engine {
class Node;
namespace ui {
class Widget;
class LoadingBar;
}  // namespace ui
}  // namespace engine
class GUIBase;
class GUIAEAnm;
class GUIFadeNode;
class GUIShopNoticeIcon;
class GUILeagueIcon;

class CslTownWidget : public Singleton<CslTownWidget> {
public:
    static constexpr const char* kScreenName = "CastleTownMain";
    static constexpr const char* kLayoutFile = "castle_001_1.ExportJson";
    static constexpr const char* kGaugesName = "gauges";
    static constexpr const char* kGaugesLayoutFile = "gauges.ExportJson";
    static constexpr int kTouchPriority = 80;
    static constexpr int kZOffset = 100;
    // The help list keeps at most this many requests of an answer.
    static constexpr std::size_t kMaxHelpRequests = 200;
    // Save record 20: the egg IDs whose new-egg mark the shop has shown.
    static constexpr int kNewEggSaveRecord = 20;
    static constexpr const char* kNewEggSaveKey = "NEW_EGG_SHOP_I";
    // At most this many stored egg IDs are read back.
    static constexpr std::size_t kMaxStoredEggs = 1000;
    static constexpr int kTsuyoLeagueClassValueID = 455;
    static constexpr int kNewsSourceValueID = 588;
    static constexpr int kLeagueIconLevelValueID = 24;
    static constexpr float kLevelUpDim = 0.67f;
    static constexpr float kCastleIconDelay = 2.f;
    static constexpr float kHighlightDelay = 2.f;
    static constexpr float kBarDelay = 3.f;
    static constexpr float kBallSeconds = 2.f;
    static constexpr float kCPSeconds = 2.f;

    // Ball states of the friend-help row.
    enum EBallState { BALL_HIDDEN = 0, BALL_OFF = 1, BALL_GREY = 2, BALL_PINK = 3, BALL_ON = 4 };
    // The full-recovery button shown.
    enum EResetButton { RESET_STATIC = 0, RESET_ACTIVE = 1, RESET_PINK = 2 };

    CslTownWidget();
    ~CslTownWidget() override;

    // A HUD screen ("CastleTownMain") or gauge panel ("gauges") that runs the
    // HUD's per-frame update and takes touches only while the HUD's do;
    // null when the layout cannot be read.
    static GUIBase* createScreen(int touchPriority);
    static GUIBase* createGauges(int touchPriority);
    // Both screens to the node at z + 100 (panel first).
    void addTo(engine::Node* node, int z);

    // Asks "help/info" for the help requests through the town's queue (at
    // once when forced); nothing without a town or while one is pending, and
    // unforced nothing until "HELPINFO_WAIT_TIME" ms of the local clock have
    // passed since the last request (or the HUD's construction). The list
    // empties until the answer.
    void sendGetHelpRequest(bool force);
    // Only the live town's request counts: one that a town took with it when
    // it went (a failed batch, a re-entry) is never answered. An answer that
    // never comes blocks the next request for one wait time only.
    bool isHelpRequestPending() const;
    CslTown::HelpInfoList& getHelpInfoList() { return mHelpList; }
    // The answer's "helpInfo" fills the list; the town's help character comes
    // with the count when getHelpCount() is above 0 and goes otherwise.
    void recvGetHelpRequest(const Json::Value& response);
    void helpInfoCallback(const Json::Value& response) { recvGetHelpRequest(response); }
    // The requests the help character announces (handled cannon and
    // struggle requests left out).
    int getHelpCount() const;
    // The per-frame countdown of the requests; with none left running the
    // help character goes.
    void updateHelpInfoSec(float dt);
    // The wait between unforced requests, in milliseconds.
    static int helpInfoWaitMillis();
    // While set (a screen that covers the town, the treasure selection), the
    // unforced requests wait; a forced one still goes.
    void setHelpRequestSuspended(bool on) { mbHelpRequestSuspended = on; }
    bool isHelpRequestSuspended() const { return mbHelpRequestSuspended; }
    // While the help screen shows the list it answers by row: an answer that
    // comes meanwhile waits and replaces the list when the hold ends.
    void holdHelpList(bool hold);

    // Shows and hides the HUD's screen (screens that cover the town close
    // it); a hidden screen takes no touch. The gauges keep their state.
    void open();
    void close();
    void openWithoutGauges();
    // Hides the screen and shows the gauges (screens that keep the resource
    // gauges in sight).
    void closeWithoutGauges();
    void openGauges();
    void closeGauges();
    bool isOpen() const { return mbOpen; }
    bool isGaugesOpen() const { return mbGaugesOpen; }
    void setButtonEnabled(bool enabled, bool unused);
    bool isButtonEnabled() const { return mbButtonsEnabled; }

    // --- counters and castle experience
    // The easing time for a change of `x` units.
    static float getEffecTime(float x);
    void kickKeenEffect();
    void kickFoodEffect(int cropSEType);
    void kickRubyEffect();
    void kickDMedalEffect();
    void kickCPEffect();
    // Castle points, keen, food (of that kind), rubies, dragon medals.
    void kickAllGaugesEffect(int kind);
    void updateRubyShow();
    // A gain the player state has applied: the ball flies from the field
    // point to the castle icon; with a level-up the HUD locks and the
    // presentation follows the full bar.
    void addCastleExp(int exp, bool levelUp, const Util::Point& pos);
    void setupCastleExpGauge(bool now);
    void pauseCastleLevelUp(bool hold) { mbLevelUpHeld = hold; }
    // While locked, taps on the town field reach no field node: while the
    // town scene holds the lock, and from a castle level-up gain until its
    // presentation has gone (or the town scene releases the lock).
    bool isLocked() const;
    void setLocked(bool locked) {
        mbLocked = locked;
        if (!locked) mbLevelUpLock = false;
    }
    // The presentation tells when it goes.
    void onLevelUpPresentationGone();

    // Per frame (the HUD screen's update calls it).
    void update(float dt);

    // --- state shown
    void updatePlayerInfo(bool all);
    // The user name label shows the player's name again.
    void updateUserName();
    void setShopBadgeCount(int count);
    void setActivityBadgeCount(int count);
    void setRubyButtonEnabled(bool enabled);
    void setBuyAssistButtonGrayOut(bool gray);
    void CreateLeagueIcon();
    void setLockLeagueIcon();
    void visibleInfoButton();
    void visibleNoticeIcon();
    void visibleNoticeIconMaintenaince();
    void visibleNoticeIconAsset();
    void visibleCollaboBtn();
    void hideCollaboBtn();
    void visibleFesBtn();
    void checkAndChangeClubCard();
    void updateClubCard();
    static bool isEnableTomoClubCardButton();
    void updateAssistBall();
    static void updateButtonState(engine::ui::Widget* button, bool on);
    // The state of ball i (1-based) for P points of M, R reserved, F full-
    // recovery points and U of them reserved.
    static EBallState ballState(int i, int p, int m, int r, int f, int u);
    // The full-recovery button for P of M with A of item 15 and B of item 26.
    static EResetButton resetButton(int p, int m, int a, int b, bool fastFriendTraining);

    // The collaboration button's sheet and frames for the player's event;
    // false without an event.
    static bool collaboIconFrames(std::string& plist, std::string& buttonFrame, std::string& clearFrame);

    // --- the shop's new-egg mark
    bool checkShopNewEggIconVisible(bool noShow);
    void setShopNewEggIconVisible(bool on);
    void checkAndUpdateShopNoticeIcon() { checkShopNewEggIconVisible(false); }
    static void loadShopNewEggIconFlag(std::vector<int>& out);
    static void saveShopNewEggIconFlag();

    // The HUD's screen ("CastleTownMain"), when the town UI made one; it
    // takes the HUD's shown or hidden state and is set up from the player.
    void setScreen(GUIBase* screen);
    GUIBase* getScreen() const { return mpScreen; }
    void setGauges(GUIBase* gauges);
    GUIBase* getGauges() const { return mpGauges; }
    // The league's class-up presentation (CsltClassUp2).
    void openClassUpWindow();
    // The layer town dialogs open on (none until the HUD's widgets exist).
    engine::Node* getLayer() const { return mpLayer; }

    // Shown values.
    int getShownKeenMax() const { return mShownKeenMax; }
    int getShownFoodMax() const { return mShownFoodMax; }
    int getShownCastleLevel() const { return mShownCastleLv; }
    const TweakValue& getKeenTween() const { return mKeenTween; }
    const TweakValue& getFoodTween() const { return mFoodTween; }
    const TweakValue& getRubyTween() const { return mRubyTween; }
    const TweakValue& getDMedalTween() const { return mDMedalTween; }
    const TweakValue& getCPTween() const { return mCPTween; }
    const TweakValue& getCastleBarTween() const { return mCastleBarTween; }
    const TweakValue& getCastleHighlightTween() const { return mCastleHighlightTween; }
    bool isLevelUpRunning() const { return mbLevelUpRunning; }
    int getCastleExpSpan() const { return mCastleExpSpan; }
    float getHighlightAlpha() const { return mHighlightAlpha; }
    GUIFadeNode* getFadeNode() const { return mpFadeNode; }
    bool isIconGainPlaying(int index) const { return index >= 0 && index < 4 && mbIconGain[index]; }
    // The castle bar's percent for a bar value (experience x 100 in the
    // level) and span; a span of 0 or less (the top level) is a full bar.
    static int castleBarPercent(float value, int span);

    engine::Node* mpLayer = nullptr;
    bool mbOpen = true;
    bool mbGaugesOpen = true;

    // How often each effect was asked for (the town's callers are many).
    int mKeenEffects = 0;
    int mFoodEffects = 0;
    int mLastFoodSE = 0;
    int mRubyEffects = 0;
    int mDMedalEffects = 0;
    int mCPEffects = 0;
    int mAllGaugesEffects = 0;
    int mLastAllGaugesKind = 0;
    int mCastleExpEffects = 0;
    int mLastCastleExp = 0;
    bool mLastCastleLevelUp = false;
    Util::Point mLastCastleExpPos;
    int mShopBadgeCount = -1;
    bool mbLocked = false;
    bool mbRubyButtonEnabled = true;
    bool mbBuyAssistGrayOut = false;
    bool mbCollaboBtnVisible = true;
    GUIBase* mpScreen = nullptr;  // a child of the interface layer
    GUIBase* mpGauges = nullptr;  // the same

private:
    class HelpReceiver;
    // Widget lookups in the screen or the panel; null when absent.
    engine::ui::Widget* hudWidget(const char* name) const;
    engine::ui::Widget* gaugeWidget(const char* name) const;
    engine::ui::Widget* button(const char* name) const;
    void setupScreen();
    void setupGauges();
    void setupLabels();
    void setupCollaboIcons(engine::ui::Widget* collabo);
    void setupFesEntryButton();
    void setLabel(GUIBase* screen, int index, int value);
    void kickLimitedEffect(int index, int value, int max, int& shownMax, int maxLabel, TweakValue& tween,
                           const char* sound, const char* getAnm, const char* particle);
    void kickUnlimitedEffect(int index, int value, TweakValue& tween, const char* sound, const char* getAnm,
                             const char* particle);
    void iconGain(int index, const char* getAnm, const char* particle);
    void updateLimitedCounter(int index, float dt, TweakValue& tween, int shownMax, int label, const char* bar,
                              const char* stdAnm);
    void updateUnlimitedCounter(int index, float dt, TweakValue& tween, int label, const char* stdAnm);
    void updateCastleExpEffect(float dt);
    void updateKeenEffect(float dt);
    void updateFoodEffect(float dt);
    void updateRubyEffect(float dt);
    void updateDMedalEffect(float dt);
    void updateCPEffect(float dt);
    void updateCastleExpWhiteAlpha();
    void finishLevelUp();
    void setBarPercent(GUIBase* screen, const char* name, int percent);
    void placeTsuyoRow();
    static bool reducedEffects();

    HelpReceiver* mpHelpReceiver = nullptr;  // retained; outlives the HUD while an answer is due
    CslTown::HelpInfoList mHelpList;
    CslTown::HelpInfoList mHandledHelp;  // answered requests of the list a request emptied, until its answer
    bool mbHelpRequestPending = false;
    int64_t mLastHelpRequestMillis = 0;  // local clock
    bool mbHelpRequestSuspended = false;
    bool mbHelpListHeld = false;
    bool mbHelpAnswerHeld = false;
    Json::Value mHeldHelpAnswer;
    unsigned mHelpRequestTown = 0;  // the generation of the town whose queue took it

    // Level-up.
    bool mbLevelUpRunning = false;
    bool mbLevelUpHeld = false;
    bool mbPresentationUp = false;
    bool mbLevelUpLock = false;
    // Eased counters: keen, food, rubies, dragon medals, castle points.
    TweakValue mKeenTween, mFoodTween, mRubyTween, mDMedalTween, mCPTween;
    // Icon animations of the panel (keen, food, ruby, dragon medal) and their gain marks.
    GUIAEAnm* mpIcons[4] = {};
    bool mbIconGain[4] = {};
    GUIAEAnm* mpCastleIcon = nullptr;
    TweakValue mCastleBarTween, mCastleHighlightTween;
    int mCastleExpRecorded = 0;
    int mCastleExpSpan = 1;
    int mCastleLevelStart = 0;
    int mCastleLevelEnd = 0;
    float mCastleIconTimer = 0.f;
    float mLastEffectTime = 0.f;
    GUIFadeNode* mpFadeNode = nullptr;  // retained while shown
    // Label indices (-1 when absent): panel, then HUD.
    int mLabelMoneyMax = -1, mLabelMoney = -1, mLabelFoodMax = -1, mLabelFood = -1, mLabelRuby = -1,
        mLabelDragon = -1;
    int mLabelLv = -1, mLabelNumber = -1, mLabelUmap = -1, mLabelLeaguePt = -1, mLabelRanking = -1, mLabelCP = -1,
        mLabelTsuyo = -1, mLabelTime = -1;
    int mShownKeenMax = 0, mShownFoodMax = 0, mShownCastleLv = 0, mShownCastlePt = 0;
    int mKeenMaxBefore = 0, mKeenMaxAfter = 0, mCastleLvAfter = 0, mCastlePtAfter = 0, mFriendMaxBefore = 0,
        mFriendMaxAfter = 0;
    float mHighlightAlpha = 255.f;
    float mHighlightStep = -50.f;

    bool mbButtonsEnabled = true;
    bool mbInfoSeen = false;
    bool mbClubCardRefresh = true;
    bool mbClubCardWasTouchable = false;
    int mNewsSource = 0;
    float mClubCardLayoutY = 0.f;
    bool mbHaveNullUmapPos = false;
    float mNullUmapX = 0.f, mNullUmapY = 0.f, mCollaboX = 0.f, mCollaboY = 0.f;
    GUIShopNoticeIcon* mpShopNotice = nullptr;
    engine::ui::Widget* mpNoticeIcon = nullptr;
    GUILeagueIcon* mpLeagueIcon = nullptr;
    engine::ui::Widget* mpCollaboClear = nullptr;
};
