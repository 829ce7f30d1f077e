#pragma once
// The town's battle report window in the shared window frame: the player's
// recent reports in five tabs (defence, attack, battle, other, assist), each
// tab loaded from its "news/" list requests when shown, with per-tab counts
// of new reports on the tab badges and the others' sum on the town's news
// object. A report's plate leads to its replay, a revenge, a defence reward
// or the other player's detail card. Driven by a step number from update();
// one live instance at a time.

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CastleTown/BtlReportInfo.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/ui/UIBattleRewardDialogs.h"
#include "GUI/GUIBase.h"
#include "Util/Singleton.h"

class GUIBadge;

namespace engine {
namespace ui {
class Label;
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

class UIBtlReport : public GUIBase, public Singleton<UIBtlReport> {
public:
    static constexpr const char* kScreenName = "BtlReport";
    static constexpr const char* kLayoutFile = "cos_report.ExportJson";
    static constexpr int kTouchPriority = 10;
    static constexpr int kTitleIcon = 139;
    static constexpr int kTabCount = 5;
    static constexpr int kMaxPlates = 20;
    static constexpr int kMaxEntries = 60;
    // Players below this ID (computer opponents, ghosts) have no detail card.
    static constexpr int kFirstRealUserID = 1000000;
    static constexpr int kErrIllegalReplay = 80000;
    static constexpr int kErrLoginUser = 10800;
    // The request result of a request dropped when the window left its parent.
    static constexpr int kErrDropped = -2;
    static constexpr int kLobbyModeRevenge = 16;
    static constexpr int kDetailMode = 8;
    // The master values that switch the optional report kinds on.
    static constexpr int kValueSubdue = 534;
    static constexpr int kValueTrophy = 535;
    static constexpr int kValueTournament = 536;
    static constexpr int kValueStadium = 620;
    static constexpr int kValueStVersus = 624;
    // The largest replay text taken from the server.
    static constexpr size_t kMaxReplayTextBytes = 16u << 20;

    // The kinds of the badge counting.
    enum EReportKind : int {
        REPORT_KIND_DEFENSE = 0,
        REPORT_KIND_ATTACK = 1,
        REPORT_KIND_SUBDUE = 2,
        REPORT_KIND_LEAGUE = 3,
        REPORT_KIND_TROPHY = 4,
        REPORT_KIND_VERSUS = 5,
        REPORT_KIND_TOURNAMENT = 6,
        REPORT_KIND_ASSIST = 7,
        REPORT_KIND_STADIUM = 8,
        REPORT_KIND_STVERSUS = 9,
        REPORT_KIND_COUNT = 10,
    };

    enum EStep : int {
        STEP_LOAD = 0,
        STEP_IDLE = 1,
        STEP_ERROR = 2,
        STEP_CLOSE = 3,
        STEP_LOADING = 4,
        STEP_RUBY = 5,
        STEP_AWARD_DIALOG = 6,
        STEP_ASSIST_USER = 7,
        STEP_OTHER_USER = 8,
        STEP_DETAIL = 9,
        STEP_REVENGE = 10,
        STEP_REPLAY = 12,
        STEP_VIDEO = 13,
        STEP_STRUGGLE = 14,
        STEP_REWARD_DIALOG = 15,
        STEP_ENDED = 16,
    };

    struct ReplayEntry {
        uint64_t replayID = 0;
        unsigned int viewerUserID = 0;
        int resultNumber = 0;
        int resultOption = 0;
        bool uploaded = false;
    };

    // The tab the window opens on; kept while the process runs.
    static int sTabNo;
    static engine::Point sScrollPoint;
    static engine::Size sBeforeScrollViewSize;
    // Restore the stored scroll position at the next list build.
    static bool sbScrollPositionRecover;
    // The defence report of the revenge attack in progress (the lobby sends it).
    static uint64_t sRevengeDefenseReportID;

    // In the window frame with the HUD closed; null when the layout lacks
    // "ScrollView" or "base_list". A live window goes first.
    static UIBtlReport* create();
    ~UIBtlReport() override;
    bool init() override;
    void update(float dt) override;
    void onExit() override;
    // The back key pushes the frame's back button: the window leaves from
    // its idle step, never with a request out.
    void keyBackClicked() override;
    // Leaves as the frame's close does: out of its parent, the frame closed,
    // the HUD open.
    void close();

    // Tab n (1..5) selected; false above 5; 0 or less keeps the tab.
    bool setTab(int n);
    void sendApiRequest();
    void updateBadgeCount(const Json::Value& answer, EReportKind kind);
    void setupBadge();
    void clearClones();
    void stockScrollPoint();
    static bool canShareVideo(uint64_t replayID, bool uploaded);
    static bool canShareVideo(const ReportBaseInfo& report);
    void setVisibleVideoShareBalloon(engine::ui::Widget* plate, bool visible);
    // The plates of the merged list, at most 20, newest first.
    void createCurrentTabReport();
    // One plate of a kind at the running position `y` (moved down by a
    // plate); false when the template lacks the kind's part, or a raid's
    // stage or boss is unknown.
    bool createDefenseReport(DefenseInfo& report, float& y, int index);
    bool createAttackReport(AttackInfo& report, float& y, int index);
    bool createLeagueReport(LeagueInfo& report, float& y, int index);
    bool createTrophyReport(TrophyInfo& report, float& y, int index);
    bool createVersusReport(VersusInfo& report, float& y, int index);
    bool createSubdueReport(SubdueInfo& report, float& y, int index);
    bool createTournamentReport(TournamentInfo& report, float& y, int index);
    bool createAssistReport(FriendAssistInfo& report, float& y, int index);
    bool createStadiumReport(StadiumRepInfo& report, float& y, int index);
    // The untouchable "BREP_OLD_DATA" plate of a report that cannot be shown.
    bool createEmptyReport(float& y, int index);
    static void setupResultOption(engine::ui::Widget* plate, int result, int option);
    // The named child out of its parent, when there is one.
    static void DeleteWidget(engine::ui::Widget* plate, const char* name);
    // The rotating reward captions: `setup` shows the first page; otherwise
    // the page timer runs down by `dt` and the page turns when it runs out.
    void setupLeagueReward(engine::ui::Widget* plate, LeagueInfo& report, float dt, bool setup);
    void setupTrophyReward(engine::ui::Widget* plate, TrophyInfo& report, float dt, bool setup);
    void setupStadiumReward(engine::ui::Widget* plate, StadiumRepInfo& report, float dt, bool setup);
    // The idle step's turn of the league and trophy captions (battle tab only).
    void advanceRewardCaptions(float dt);
    static constexpr float kCaptionSeconds = 1.2f;
    // A new mark's place on its plate.
    static constexpr float kNewMarkX = 370.f;
    static constexpr float kNewMarkY = 72.f;
    // From this many seconds on a defence can no longer be revenged.
    static constexpr long long kRevengeSeconds = 259200;
    // Loads a replay's Base64 text into the battle start parameters; false
    // for text that is no Base64 or no replay (nothing kept then).
    static bool loadReplayText(const Json::Value& answer);

    void DefenseInfoCallback(const Json::Value& answer);
    void AttackInfoCallback(const Json::Value& answer);
    void LeagueInfoCallback(const Json::Value& answer);
    void VersusInfoCallback(const Json::Value& answer);
    void TrophyInfoCallback(const Json::Value& answer);
    void SubdueInfoCallback(const Json::Value& answer);
    void TournamentInfoCallback(const Json::Value& answer);
    void AssistInfoCallback(const Json::Value& answer);
    void StadiumRepInfoCallback(const Json::Value& answer);
    void StVersusInfoCallback(const Json::Value& answer);
    void getRubyCallback(const Json::Value& answer);
    void getStruggleRewardCallback(const Json::Value& answer);
    void getReplayDataCallback(const Json::Value& answer);
    void newsGetUserDataCallback(const Json::Value& answer);

    void acc_start() { mAccResult = -1; }
    void acc_end();
    bool isAccEnd() const { return mAccResult != -1; }

    int getStep() const { return mStep; }
    const CommonInfoArr& getMergedList() const { return mMergedList; }
    const std::vector<engine::ui::Widget*>& getPlates() const { return mPlates; }
    const std::vector<ReplayEntry>& getReplayEntries() const { return mReplayEntries; }
    const std::vector<EPhpApiID>& getRequestQueue() const { return mRequestQueue; }
    int getNewCount(int tab) const { return tab >= 0 && tab < kTabCount ? mNewCounts[tab] : 0; }
    int getOtherTabsNewCount() const { return mOtherTabsNewCount; }
    GUIBadge* getTabBadge(int tab, bool selected) const;
    UIDialogBase* getRewardDialog() const { return mpRewardDialog; }
    const FriendInfo& getLookedUpUser() const { return mLookedUpUser; }
    engine::ui::ScrollView* getScrollView() const { return mpScrollView; }

    // The answer's "rewardList" (at most 40; anything else reads as none).
    static void readStruggleRewards(const Json::Value& answer, UIStruggleRewardDialog::RewardInfoList& out);
    static constexpr size_t kStruggleRewardMax = 40;
    // The tab a badge kind counts on, and its "badgeCount" key.
    static int tabOfKind(EReportKind kind);
    static const char* badgeKey(EReportKind kind);

protected:
    UIBtlReport();

private:
    using GUIBase::init;
    void listAnswered(const Json::Value& answer, EPhpApiID kind);
    void loadTab();
    void finishLoading();
    void handleTouch();
    bool isShown(int n) const;
    void lookUpUser(int userID, int nextStep);
    void receiveReward(const std::string& button, int n);
    void launchReplay(int n);
    void revenge(int n);
    void openVideo();
    void openDetail(int type);
    void showConnectionError(int code);
    void showError(const char* id, int code);
    void showRewardDialog(UIDialogBase* dialog);
    void greyRememberedButton();
    // The report whose reward is being received; null when it left the list.
    CommonInfo* receivingEntry();
    // The remembered button greyed and the report's reward no longer receivable.
    void rewardReceived();
    // The answer is in and succeeded; a failure shows the connection error.
    bool answeredWell();
    // A clone of the template with the kind's part, placed, named and
    // filled with what every kind shows first; null without the part.
    engine::ui::Widget* beginPlate(const char* part, const char* prefix, const ReportBaseInfo& report, int result,
                                   float& y, int index);
    // The replay button, the elapsed time, the share balloon and the touch.
    void endPlate(engine::ui::Widget* plate, const ReportBaseInfo& report, const Util::DateTime& date,
                  int result, bool replay);
    bool buildPlate(CommonInfo& entry, int index, float& y);
    bool isKindEnabled(EReportKind kind) const;

    int mStep = STEP_LOAD;
    bool mbFirstAnswer = true;
    std::vector<EPhpApiID> mRequestQueue;
    int mRequestPos = 0;
    GUIBadge* mTabBadges[2][kTabCount] = {};  // children of the tab images
    std::vector<engine::ui::Widget*> mPlates;
    int mAccResult = 0;
    CommonInfoArr mMergedList;
    engine::ui::Widget* mpTemplate = nullptr;  // retained, out of the tree
    engine::Size mPlateSize;
    engine::Size mInitInnerSize;
    int mReceivingIndex = -1;
    int mRubies = 0;
    std::string mReceivingButton;
    int mLookedUpUserID = 0;
    FriendInfo mLookedUpUser;
    std::vector<ReplayEntry> mReplayEntries;
    UIDialogBase* mpRewardDialog = nullptr;  // retained while shown
    engine::ui::ScrollView* mpScrollView = nullptr;
    engine::ui::Label* mpNoDataLabel = nullptr;
    int mNewCounts[kTabCount] = {};
    int mOtherTabsNewCount = 0;
    bool mFlags[REPORT_KIND_COUNT] = {};
    UIStruggleRewardDialog::RewardInfoList mStruggleRewards;
};

}  // namespace CslTown
