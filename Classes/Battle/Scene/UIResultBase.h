#pragma once
// The base of every battle result screen. The result layer hands it the
// player's win/lose value, the side's member count and the result text
// (this player's JSON object of the battle's result, "-" for none). The
// base reads that text into Param, owns the common widgets of the result
// layouts (chapters that slide in one below the other, number labels,
// gauges, reward icons, rank images), runs the count-ups (numbers and
// gauges that count to their end over a time that grows with the distance,
// one after another, with a tick sound) and records the player's choice for
// the layer. Each mode screen gives the layout, the left button and the
// timed sequence of its chapters.
//
// One screen is live at a time: a new screen takes the earlier one out of
// its parent (never deletes it; whoever still holds it lets it go).

#include <list>
#include <map>
#include <string>
#include <vector>

#include <json/json.h>

#include "Battle/Scene/UIBase.h"

namespace engine {
namespace ui {
class LoadingBar;
}
}  // namespace engine
class GUIItemIcon;

namespace BtlClient {

// Rank indexes: 0 lose by perfect, 1 by wall, 2 by points, 3 draw, 4 win by
// points, 5 by wall, 6 perfect win, 7 lose by judgement, 8 win by judgement;
// 10 and 11 a plain win and a plain loss (logos only).
int GetBattleResultRankIndexWithBattleResult(int battleResult);
int GetBattleResultRankIndexWithDefResAndOption(int type, int option);
// The first index whose tuning threshold (+0.005) is above the coefficient.
int GetBattleResultRankIndex(float coefficient);
const char* GetBattleResult1stLogoAnmName(int winLose);
const char* GetBattleResult2ndLogoAnmNameWithRank(int rank);

class UIResultBase : public UIBase {
public:
    enum Action { kActionNone = 0, kActionToCastle = 1, kActionContinue = 2, kActionWatchReplay = 3 };
    enum RewardDisplay { kRewardCannotGet = 2, kRewardNeoGet = 3, kRewardAlreadyGet = 4 };

    struct Reward {
        int itemKind = 0;
        int itemID = 0;
        int itemNum = 0;
        int rewardDisplayType = 0;
        int starCount = 0;
    };

    struct Param {
        int battleResult = 0;  // "battleResult", afterwards "trophyPtScale"
        float memberRatio = 1.f;
        float coefficient = 0.f;
        int reward = 0;
        int addMoneyTimeBonus = 0;
        int addMoneyFortBonus = 0;
        int addMoneyNoDamageBonus = 0;
        int addMoneyPick = 0;
        int addMoneyHeal = 0;
        int addMoney = 0;
        int totalMoney = 0;
        int addMoneyOrigin = 0;
        int moneyScale = 0;
        int addUmap = 0;
        int addUmapBase = 0;
        int addUmapStrongEnemy = 0;
        int addLeaguePt = 0;
        int addRuby = 0;
        int resultRuby = 0;
        int ruby = 0;
        int addTeamPt = 0;
        int teamPt = 0;
        int resultTeamPt = 0;
        int addGroupChatTeamPt = 0;
        bool isGroupChatEntry = false;
        int winCount = 0;
        int revengeCost = 0;
        int haveRuby = 0;
        int addTsuyoPt = 0;
        bool isTsuyoPt = false;
        int openSubLeagueType = 0;
        int addTrophyPt = 0;
        int trophyPt = 0;
        int resultTrophyPt = 0;
        int maxTrophyPt = 0;
        int trophyIcon = 0;
        int addCharaPt = 0;
        bool isCharaPt = false;
        int rebattleAgainCount = 100;
        int battleResultDisplayType = 0;
        int leagueRematchTicketCount = 0;
        bool useDefenseDeck = false;
        int leagueMaxWinCount = -1;
        bool trophyScaleShown = false;
        int trophyScale = 0;
        int trophyScaledBase = 0;
        bool isDispKakuueStamp = false;
        int baseTrophyPt = 0;
        int ruby200TrophyPt = 0;
        int rookieBonusPoint = 0;
        int coinBattleResult = 0;
        int coinCharaBonus = 0;
        int coinWinCount = 0;
        std::vector<int> starList;
        std::vector<Reward> rewardList;
        bool displayText = false;

        int getRewardNeoGetCount() const { return countRewards(kRewardNeoGet); }
        int getRewardCannotGetCount() const { return countRewards(kRewardCannotGet); }
        int getRewardAlreadyGetCount() const { return countRewards(kRewardAlreadyGet); }
        bool isAllRewardNeoGet() const { return getRewardNeoGetCount() == static_cast<int>(rewardList.size()); }
        bool isAllRewardAlreadyGet() const {
            return getRewardAlreadyGetCount() == static_cast<int>(rewardList.size());
        }
        bool isAllRewardCannotGet() const {
            return getRewardCannotGetCount() == static_cast<int>(rewardList.size());
        }

    private:
        int countRewards(int type) const;
    };

    struct CountUpInfo {
        bool active = false;
        int value = 0;
        int from = 0;
        int to = 0;
        int gaugeMax = 0;
        int nearDistance = 1;
        int farDistance = 100;
        float nearSeconds = 0.1f;
        float farSeconds = 1.0f;
        float elapsed = 0.f;
        float duration = 1.0f;
        int labelIndex = -1;
        bool isSigned = false;
        engine::ui::LoadingBar* gauge = nullptr;
        int gaugeLabelIndex = -1;
        std::string gaugeFullText;
    };

    static UIResultBase* mpInstance;
    static constexpr int kCountSoundCooldown = 2;
    static constexpr float kLineAdvance = 15.f;

    ~UIResultBase() override;

    // --- what the layer and the scene call
    virtual void setCountDown(int count) { (void)count; }
    virtual void updateStatus() {}
    virtual bool isPressedVideoShare() const { return false; }
    virtual bool init(int winLose, int memberCount, const std::string& resultText, bool watchReplayEnabled);
    virtual void initWidget() = 0;
    virtual const char* getButtonNameToCastle() const = 0;
    virtual bool isTournament() const { return false; }
    void update(float dt) override;

    int getSelectedAction() const { return selectedAction; }
    int getWinLose() const { return winLose; }
    int getMemberCount() const { return memberCount; }
    int getRankIndex() const { return rankIndex; }
    const std::string& getResultText() const { return resultText; }
    const Param& getParam() const { return param; }
    bool hasUmapSplitText() const { return hasUmapSplit; }
    bool isWatchReplayEnabled() const { return watchReplayEnabled; }
    void setWatchReplayEnabled(bool on) { watchReplayEnabled = on; }
    const engine::Point& getLayoutCursor() const { return layoutCursor; }
    const std::map<std::string, CountUpInfo>& getCountUps() const { return countUps; }
    const std::list<std::string>& getCountUpQueue() const { return countUpQueue; }
    const std::vector<GUIItemIcon*>& getBonusItemIcons() const { return bonusItemIcons; }

    // Reads a result text: false for "-" or text that is not a JSON object,
    // leaving `out` at its defaults. rankIndex -1 without "battleResult".
    static bool ParseResultText(const std::string& text, Param& out, int& rankIndex, bool& hasUmapSplit);
    // d <= near: near seconds; d >= far: far seconds; linear between.
    static float calcEndSec(const CountUpInfo& info);
    static float CalcGaugePercent(int value, int max);
    static const char* GetConstText(const char* textID) { return getConstText(textID); }
    // Released widget names match a button's name whatever their case.
    static bool isSameButtonName(const std::string& released, const char* button);

protected:
    // A shown copy of the model widget `modelName`, added beside it at the
    // layout cursor; null when the model, its parent or the copy is missing.
    engine::ui::Widget* addLineAtCursor(const char* modelName);
    UIResultBase(const std::string& name, const std::string& layoutFile);

    // --- the common set-up of initWidget
    bool commonGetParamFromResJsonStr();
    void commonVisibilityOff();
    void commonSetConstText();
    void commonSetParamToLabelAS();
    bool commonSetImageOfChapeterAll();

    // --- chapters
    void dispWidget(engine::ui::Widget* widget, float advance);
    void dispWidget(const char* name, float advance);
    void dispChapter(const char* name, float before, float advance);
    void dispLine();
    void dispLineOne() { dispLine(); }
    void dispChapterBattle() { dispChapter("chapter_battle", 10, 85); }
    void dispChapterVictory() { dispChapter("chapter_victory", 25, 115); }
    void dispChapterSkill() { dispChapter("chapter_skill", 25, 85); }
    void dispChapterSkillMulti() { dispChapter("chapter_skill_multi", 25, 25); }
    void dispChapterAll() { dispChapter("chapter_all", 25, 150); }
    void dispChapterFrameMoney() { dispChapter("frame_money", 10, 70); }
    void dispChapterUmap();
    void dispFrameUmap();
    void dispTextFightUmap() { dispChapter("text_fight_umap", 10, 40); }
    void dispTextBonusUmap() { dispChapter("text_bonus_umap", 10, 40); }
    void dispChapterFrameTeamp() { dispChapter("frame_teamp", 5, 60); }
    void dispChapterFrameTrio() { dispChapter("frame_trio", 5, 60); }
    void dispChapterFrameGurutya() { dispChapter("frame_gurutyap", 5, 60); }
    void dispChapterFrameTsuyo() { dispChapter(tsuyoFrameName(), 5, 60); }
    void dispChapterFrameKyara() { dispChapter("frame_kyarap", 5, 60); }
    void dispChapterLeaguep() { dispChapter("chapter_leaguep", 10, 60); }
    void dispChapterLPTextWarning() { dispChapter("text_waring", 70, 90); }
    void dispChapterStar();
    void dispTextCaution() { dispChapter("text_caution", 12, 32); }
    void dispChapterSubdueMoney() { dispChapter("chapter_money", 10, 10); }
    void dispFrameSubdueMoney() { dispChapter("frame_money", 10, 60); }
    void dispChapterComment() { dispChapter("chapter_comment", 20, 60); }
    void dispTrophyBattleBonus();
    void dispChapterTorop() { dispChapter("chapter_torop", 10, 10); }
    void dispFrameTorop() { dispChapter("frame_torop", 10, 60); }
    void dispChapterToroExp() { dispChapter("chapter_exp", 10, 10); }
    void dispGaugeToroExp() { dispChapter("gauge_exp", 10, 60); }
    void dispChapterUmapForTrophyBattle() { dispChapter("chapter_umap2", 10, 10); }
    void dispFrameUmapForTrophyBattle() { dispChapter("frame_umap2", 10, 60); }
    void dispChapterBonus() { dispBonusChapter(20); }
    void dispChapterBonusForTrophy() { dispBonusChapter(30); }
    void dispOffsetForTrophyBattle() { layoutCursor.y -= 20; }
    void dispDetailBaseTorop();
    void dispDetailRuby200Torop();
    void dispRookieBonusTorop();

    // --- timing and count-ups
    using Member = void (UIResultBase::*)();
    void runActionDelayCallFunc(float delay, Member member);
    // The named count-up's duration; 0 (nothing queued) when not registered.
    float runActionStartCountUp(float delay, const std::string& name);
    void startNextCountUp();
    void updateCountUp(float dt);
    void setCountUpSpeed(const std::string& name, int nearDistance, float nearSeconds, int farDistance,
                         float farSeconds);
    void addLabelASValueToCountUp(const std::string& name, const char* frameName, const char* labelName, int to,
                                  const engine::Color3B& colour, bool isSigned);
    void addGaugeASValueToCountUp(const std::string& name, const char* gaugeName, const char* labelName,
                                  const std::string& fullText, int from, int to, int max,
                                  const engine::Color3B& colour);

    // --- the left button
    void dispLeftButtonEnabled(bool on);
    void dispLeftButtonOn() { dispLeftButtonEnabled(true); }
    void setLeftButtonPushEnabled(bool on) { setButtonBrightAndPushEnabled(getButtonNameToCastle(), on); }
    bool isDispLeftButton() const;

    // --- rewards
    GUIItemIcon* createItemIcon(engine::ui::Widget* parent, const char* pivotName, int itemKind, int itemID,
                                int itemNum, bool flag);
    GUIItemIcon* createItemIcon(const char* parentName, const char* pivotName, int itemKind, int itemID,
                                int itemNum, bool flag);
    void createBonusItemIcon(int index, const char* pivotName);
    void dispRewardGet();

    int winLose = 0;
    int memberCount = 1;
    std::string resultText;
    engine::Point layoutCursor;
    int rankIndex = -1;
    int selectedAction = kActionNone;
    Param param;
    bool hasUmapSplit = false;
    std::map<std::string, CountUpInfo> countUps;
    std::list<std::string> countUpQueue;
    int countSoundCooldown = 0;
    std::vector<GUIItemIcon*> bonusItemIcons;
    bool watchReplayEnabled = false;

private:
    using GUIBase::init;
    const char* tsuyoFrameName() const;
    void dispBonusChapter(float before);
    void dispTrophyLine(const char* textID, int number, const char* name);
    void tickSound();

    // The layout position of each widget a chapter function has shown.
    std::map<engine::ui::Widget*, engine::Point> layoutPositions;
    bool tickCooling = false;
    // Which reward each bonus icon shows.
    std::map<GUIItemIcon*, int> rewardOfIcon;
};

}  // namespace BtlClient
