/*
 * Builds the result screens for several battle modes, together with the button handling and reward
 * display they share. Each initWidget parses the result, fills in texts and numbers, and then
 * schedules its chapters with after() on a running time t, which stretches with the optional
 * chapters and with the length each count-up returns. If the result can't be parsed, most screens
 * skip that timeline and go straight to showUnparsed. Meanwhile update() polls the last released
 * button name, and acceptChoice stores a single action and closes the input.
 */
#include "Battle/Scene/UIResultModes.h"

#include <json/json.h>

#include "Animation/AnmNode.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "GUI/Widgets/ItemIcon.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionMotion.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

namespace BtlClient {

namespace {

// Takes ownership of a freshly allocated screen. A failed init deletes it and yields null, so
// callers of create must check the result. On success the screen is autoreleased, so the caller
// has to retain it or add it to a parent before the pool drains.
template <typename Screen, typename... Args>
Screen* makeScreen(Screen* screen, int winLose, int memberCount, const std::string& text, bool watch) {
    if (!screen->init(winLose, memberCount, text, watch)) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The product of a widget's scale and its ancestors' up to (not past) `root`.
float scaleUpTo(engine::Node* node, engine::Node* root) {
    // The root's own scale is part of the product: a node at 0.5 under a parent at 2 under a root
    // at 0.8 gives 0.8. A null node gives 1, and if root is not an ancestor the walk runs to the
    // top of the tree.
    float product = 1.f;
    for (engine::Node* n = node; n != nullptr; n = n->getParent()) {
        product *= n->getScale();
        if (n == root) break;
    }
    return product;
}

}  // namespace

// --- shared ----------------------------------------------------------------------

void UIResultModeScreen::update(float dt) {
    UIResultBase::update(dt);
    // The first update only moves the step from start to waiting, so button releases are looked at
    // from the following update on. Once a choice sets kStepDone, neither branch matches and later
    // releases are ignored.
    if (buttonStep == kStepStart) {
        buttonStep = kStepWaiting;
        return;
    }
    if (buttonStep != kStepWaiting) return;
    InputManager* input = Singleton<InputManager>::mpInstance;
    if (input == nullptr) return;
    const char* released = input->getLastReleasedName(false);
    if (released == nullptr || *released == '\0') return;
    // The release is cleared only when this screen handled it. A name it doesn't know stays in the
    // input manager and is tested again on the next update.
    if (takeReleased(released)) input->clearLastReleased();
}

// Returns whether the name belonged to this screen, not whether a choice was made. A button locked
// by the tutorial still returns true, so update() clears the release instead of testing the same
// one every frame.
bool UIResultModeScreen::takeReleased(const std::string& name) {
    if (!UIResultBase::isSameButtonName(name, getButtonNameToCastle())) return false;
    TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance;
    if (tutorial == nullptr || !tutorial->isLockedButton(name.c_str())) acceptChoice(kActionToCastle);
    return true;
}

// The single place where a choice becomes final: the action is stored in selectedAction, the left
// button stops reacting, and kStepDone keeps update() from accepting a second one.
void UIResultModeScreen::acceptChoice(int action) {
    selectedAction = action;
    setLeftButtonPushEnabled(false);
    buttonStep = kStepDone;
    Sound::SoundManager::playSE4UI_Ok();
}

// First step of each initWidget here. It fills param and sets parsed, which the rest of initWidget
// branches on. With a parsed result the left button is switched off here, because the timeline
// brings it back at its end through leftButtonAt.
bool UIResultModeScreen::beginInitWidget() {
    parsed = commonGetParamFromResJsonStr();
    setupTouchEvent();
    commonVisibilityOff();
    if (parsed) dispLeftButtonEnabled(false);
    commonSetConstText();
    return parsed;
}

// Without a parsed result there is no timeline to bring the button in, so it is enabled at once.
// In a tournament it stays off.
void UIResultModeScreen::showUnparsed() {
    dispLeftButtonEnabled(!isTournament());
}

// Delays count from the moment of this call, not from the previous step. All steps scheduled in
// one initWidget therefore share one time origin, and inserting a step means shifting the t of
// everything after it. The action runs on the screen itself, which the callbacks capture as this.
void UIResultModeScreen::after(float delay, std::function<void()> call) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(call))));
}

void UIResultModeScreen::setFixedTexts(const FixedText* texts, size_t count) {
    for (size_t i = 0; i < count; ++i)
        setLabelWithParent(texts[i].parent, texts[i].label, getConstText(texts[i].id), texts[i].decorated, false);
}

// Picks the pivots by the number of rewards: one goes to null_item_02, two go to null_item_04 and
// null_item_05, and three use null_item_01 to null_item_03. From a longer list only the first
// three get an icon, and an empty list creates none.
void UIResultModeScreen::createRewardIcons() {
    const int n = static_cast<int>(param.rewardList.size());
    if (n == 1) {
        createBonusItemIcon(0, "null_item_02");
    } else if (n == 2) {
        createBonusItemIcon(0, "null_item_04");
        createBonusItemIcon(1, "null_item_05");
    } else {
        const char* const kPivots[] = {"null_item_01", "null_item_02", "null_item_03"};
        for (int i = 0; i < n && i < 3; ++i) createBonusItemIcon(i, kPivots[i]);
    }
}

float UIResultModeScreen::showRewardsFrom(float t, std::function<void()> chapter) {
    if (param.rewardList.empty()) return t;
    lineAt(t);
    after(t + 0.1f, std::move(chapter));
    t += 0.2f;
    if (param.getRewardNeoGetCount() > 0 || param.getRewardCannotGetCount() > 0) {
        after(t + 0.4f, [this] { dispRewardGet(); });
        t += 0.5f;
    }
    return t;
}

// --- siege -----------------------------------------------------------------------

UIResultSiege* UIResultSiege::create(int winLose, int memberCount, const std::string& text, bool watch) {
    return makeScreen(new UIResultSiege(), winLose, memberCount, text, watch);
}

void UIResultSiege::initWidget() {
    beginInitWidget();
    setButtonBrightAndPushEnabled("ResultSiege.button_news", false);
    setVisibility("ResultSiege.button_news", false);
    // Updates are scheduled before the parsed check, because the button that showUnparsed enables
    // also needs update() to notice its release.
    scheduleUpdate();
    if (!parsed) return showUnparsed();
    commonSetParamToLabelAS();
    const bool allShown = commonSetImageOfChapeterAll();
    lineAt(0.5f);
    after(0.6f, [this] { dispChapterBattle(); });
    // From here t is where the next dividing line goes; each optional chapter takes 0.2 seconds,
    // its line first and its content 0.1 later. With none of them the money line comes at 0.7, the
    // money frame at 0.8 and the count-up at 1.0. With the victory chapter alone, each of these
    // moves back by 0.2.
    float t = 0.7f;
    if (param.addMoneyTimeBonus + param.addMoneyFortBonus + param.addMoneyNoDamageBonus >= 1) {
        lineAt(0.7f);
        after(0.8f, [this] { dispChapterVictory(); });
        t = 0.9f;
    }
    if (allShown) {
        lineAt(t);
        after(t + 0.1f, [this] { dispChapterAll(); });
        t += 0.2f;
    }
    if (param.addMoneyPick != 0 || param.addMoneyHeal != 0) {
        lineAt(t);
        after(t + 0.1f, [this] { dispChapterSkill(); });
        t += 0.2f;
    }
    lineAt(t);
    after(t + 0.1f, [this] { dispChapterFrameMoney(); });
    const float money = runActionStartCountUp(t + 0.3f, "MONEY");
    // The button waits for the count-up: money is the length returned by runActionStartCountUp,
    // and the button follows 0.25 seconds after its end.
    leftButtonAt(t + 0.3f + money + 0.25f);
}

// --- struggle --------------------------------------------------------------------

UIResultStruggle* UIResultStruggle::create(int winLose, int memberCount, const std::string& text, bool watch) {
    return makeScreen(new UIResultStruggle(), winLose, memberCount, text, watch);
}

void UIResultStruggle::initWidget() {
    beginInitWidget();
    setLabelWithParent(getButtonNameToCastle(), "text_news", getConstText("BTLUI_RESULT_STRUGGLE_BTN_TO_NEWS"), true,
                       false);
    // This screen works on the siege layout's widgets, so it hides and disables button_castle and
    // uses button_news instead. The news button is visible straight away only for an unparsed
    // result; otherwise leftButtonAt ends the short timeline at 0.75.
    setVisibility("ResultSiege.button_castle", false);
    setButtonBrightAndPushEnabled("ResultSiege.button_castle", false);
    setButtonBrightAndPushEnabled("ResultSiege.button_news", true);
    setVisibility("ResultSiege.button_news", !parsed);
    scheduleUpdate();
    if (!parsed) return showUnparsed();
    commonSetParamToLabelAS();
    commonSetImageOfChapeterAll();
    leftButtonAt(0.75f);
}

// --- raid ------------------------------------------------------------------------

UIResultSubdue* UIResultSubdue::create(int winLose, int memberCount, const std::string& text, bool watch) {
    return makeScreen(new UIResultSubdue(), winLose, memberCount, text, watch);
}

void UIResultSubdue::initWidget() {
    beginInitWidget();
    setVisibility("chapter_money", false);
    setVisibility("frame_money", false);
    setVisibility("frame_children", param.displayText);
    // These pivots start fully transparent. dispStar later sets the opacity of its own star pivot
    // back to 255, so a star stays unseen until its turn.
    for (const char* pivot :
         {"pivot_star_toride", "pivot_star_rakujo", "pivot_star_boss", "pivot_star_text", "pivot_bonus"})
        setOpacityByNameRec(mpRootWidget, pivot, 0);
    static const FixedText kTexts[] = {
        {"null", "text_caution", "BTLUI_SUBDUE_TEXT_CAUTION", true},
        {"chapter_money", "text_title", "BTLUI_SUBDUE_MONEY_TITLE", true},
        {"frame_money", "text_money", "BTLUI_SUBDUE_MONEY_FRAME", false},
        {"chapter_bonus", "text_bonus", "BTLUI_SUBDUE_BONUS_TITLE", false},
        {"chapter_bonus", "text_lead", "BTLUI_SUBDUE_BONUS_LEAD", false},
        {"chapter_bonus", "text_children", "BTLUI_SUBDUE_BONUS_CHILDREN", false},
        {"chapter_comment", "text_comment", "BTLUI_SUBDUE_BONUS_COMMENT", false},
        {"ResultSubdue.button_subdue", "text_subdue", "BTLUI_SUBDUE_BTN_END", true},
    };
    setFixedTexts(kTexts);
    engine::ui::Widget* bonus = findWidget("chapter_bonus");
    createGUIAEAnm(bonus, "pivot_bonus", "RLT", "bonus", true, engine::Point());
    const char* const kItems[] = {"null_item_01", "null_item_02", "null_item_03"};
    const char* const kStars[] = {"star01", "star02", "star03"};
    for (int i = 0; i < 3; ++i) createGUIAEAnm(bonus, kItems[i], "ITEM_ICON", kStars[i], true, engine::Point(0, 15));
    for (int i = 0; i < 3; ++i) createBonusItemIcon(i, kItems[i]);
    scheduleUpdate();
    if (!parsed) return showUnparsed();
    commonSetParamToLabelAS();
    float t = 0.5f;
    if (!param.starList.empty()) {
        after(0.5f, [this] { dispChapterStar(); });
        // k is captured by value because the callbacks run long after the loop has ended. The
        // three stars appear at 0.9, 1.0 and 1.1, before the caution text at 1.2.
        for (int k = 0; k < 3; ++k) after(0.9f + 0.1f * k, [this, k] { dispStar(k); });
        after(1.2f, [this] { dispTextCaution(); });
        t = 1.7f;
    }
    lineAt(t);
    after(t + 0.1f, [this] { dispChapterSubdueMoney(); });
    after(t + 0.2f, [this] { dispFrameSubdueMoney(); });
    // u is the time just after the money count-up, and v is the time the closing steps are
    // measured from. With stars, t is 1.7, so counting starts at 2.1; a count of 1 second gives u
    // = 3.2 and v = 3.4, and the button comes at 3.65. Reward marks would add another 0.5.
    const float u = t + 0.4f + runActionStartCountUp(t + 0.4f, "MONEY") + 0.1f;
    float v = u + 0.2f;
    lineAt(u);
    // The chapters for rewards and for the comment exclude each other and share the same time
    // slot, so v holds for both.
    if (param.rewardList.empty()) {
        after(u + 0.1f, [this] { dispChapterComment(); });
    } else {
        after(u + 0.1f, [this] { dispChapterBonus(); });
        if (param.getRewardNeoGetCount() > 0 || param.getRewardCannotGetCount() > 0) {
            after(v + 0.4f, [this] { dispRewardGet(); });
            v += 0.5f;
        }
    }
    leftButtonAt(v + 0.25f);
}

// Shows star k, earned or not. A starList shorter than three is allowed: an index past its end
// counts as not earned and gets the "starA" animation, so a list holding just one non-zero entry
// shows the first star as earned and the other two as starA.
void UIResultSubdue::dispStar(int k) {
    static const char* const kPivots[] = {"pivot_star_toride", "pivot_star_rakujo", "pivot_star_boss"};
    static const char* const kEarned[] = {"star_toride", "star_rakujo", "star_boss"};
    const bool earned = k < static_cast<int>(param.starList.size()) && param.starList[k] != 0;
    engine::ui::Widget* chapter = findWidget("chapter_star");
    engine::ui::Widget* pivot = getChildByNameRec(chapter, kPivots[k]);
    if (pivot != nullptr) pivot->setOpacity(255);
    createGUIAEAnm(chapter, kPivots[k], "RLT", earned ? kEarned[k] : "starA", false, engine::Point());
    if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE("SE_COUNT", 1.f, 0.f);
}

// --- trophy battle ---------------------------------------------------------------

UIResultTrophyBattle* UIResultTrophyBattle::create(int winLose, int memberCount, const std::string& text,
                                                   bool watch) {
    return makeScreen(new UIResultTrophyBattle(), winLose, memberCount, text, watch);
}

void UIResultTrophyBattle::initWidget() {
    beginInitWidget();
    for (const char* name : {"chapter_money", "frame_money", "chapter_umap2", "frame_umap2"})
        setVisibility(name, false);
    setOpacityByNameRec(mpRootWidget, "pivot_bonus", 0);
    static const FixedText kTexts[] = {
        {"chapter_money", "text_title", "BTLUI_TROPHYBTL_MONEY_TITLE", true},
        {"frame_money", "text_money", "BTLUI_TROPHYBTL_MONEY_FRAME", false},
        {"chapter_torop", "text_battle", "BTLUI_TROPHYBTL_TOROP_TITLE", true},
        {"frame_torop", "text_torop", "BTLUI_TROPHYBTL_TOROP_FRAME", false},
        {"chapter_exp", "text_exp", "BTLUI_TROPHYBTL_EXP_TITLE", true},
        {"gauge_exp", "NC_exp", "BTLUI_TROPHYBTL_EXP_MAX", false},
        {"chapter_bonus", "text_bonus", "BTLUI_TROPHYBTL_BONUS_TITLE", false},
        {"chapter_bonus", "text_lead", "BTLUI_TROPHYBTL_BONUS_LEAD", false},
        {"ResultTrophy.button_trophy", "text_trophy", "BTLUI_TROPHYBTL_BTN_TROPHY", true},
    };
    setFixedTexts(kTexts);
    createGUIAEAnm(findWidget("chapter_bonus"), "pivot_bonus", "RLT", "bonus", true, engine::Point());
    expGauge = dynamic_cast<engine::ui::LoadingBar*>(getChildByNameRec(findWidget("gauge_exp"), "ProgressBar"));
    if (expGauge != nullptr) expGauge->setPercent(30);
    createRewardIcons();
    scheduleUpdate();
    if (!parsed) return showUnparsed();
    commonSetParamToLabelAS();
    addLabelASValueToCountUp("UMAP", "frame_umap2", "NR_umap2", param.addUmap, engine::Color3B(220, 120, 120), true);
    setCountUpSpeed("UMAP", 1, 0.01f, 25, 1.0f);
    setLabelWithParent("chapter_umap2", "text_battle", getConstText("BTLUI_RESULT_TITLE_UMAP"), true, false);
    setLabelWithParent("frame_umap2", "text_umap2", getConstText("BTLUI_RESULT_FRAME_UMAP"), false, false);

    trophyIconState = TrophyIconState(param);
    // The icon is created hidden now and revealed by dispTrophyIcon at the end of the timeline. In
    // the other states, for an icon number below 1 or without the pivot, none is created here, and
    // dispTrophyIcon returns early on a null icon.
    if ((trophyIconState == kIconNewlyReached || trophyIconState == kIconAlreadyReached) && param.trophyIcon >= 1) {
        if (engine::ui::Widget* pivot = findWidget("pivot_trophy")) {
            trophyIcon = GUITrophyIcon::create(param.trophyIcon, true);
            if (trophyIcon != nullptr) {
                trophyIcon->setVisible(false);
                pivot->addChild(trophyIcon);
            }
        }
    }

    lineAt(0.5f);
    after(0.6f, [this] { dispChapterUmapForTrophyBattle(); });
    after(0.7f, [this] { dispFrameUmapForTrophyBattle(); });
    float t = 0.9f + runActionStartCountUp(0.9f, "UMAP");
    lineAt(t);
    after(t + 0.1f, [this] { dispChapterSubdueMoney(); });
    after(t + 0.2f, [this] { dispFrameSubdueMoney(); });
    t = t + 0.4f + runActionStartCountUp(t + 0.4f, "MONEY");
    lineAt(t);
    after(t + 0.1f, [this] { dispChapterTorop(); });
    after(t + 0.2f, [this] { dispDetailBaseTorop(); });
    // The detail lines that don't apply take no time. Counted from the chapter's dividing line,
    // without any of them the offset comes at 0.3, the total frame at 0.4 and the count-up at 0.6.
    // With the ruby, rookie and bonus lines all present, the total frame comes at 0.7 and the
    // count-up at 0.9.
    t += 0.3f;
    if (param.ruby200TrophyPt >= 1) {
        after(t, [this] { dispDetailRuby200Torop(); });
        t += 0.1f;
    }
    if (param.rookieBonusPoint > 0) {
        after(t, [this] { dispRookieBonusTorop(); });
        t += 0.1f;
    }
    after(t, [this] { dispOffsetForTrophyBattle(); });
    t += 0.1f;
    if (param.trophyScaleShown) {
        after(t, [this] { dispTrophyBattleBonus(); });
        t += 0.1f;
    }
    after(t, [this] { dispFrameTorop(); });
    t = t + 0.2f + runActionStartCountUp(t + 0.2f, "TOROP");
    lineAt(t);
    after(t + 0.1f, [this] { dispChapterToroExp(); });
    after(t + 0.2f, [this] { dispGaugeToroExp(); });
    t += 0.3f;
    // The experience gauge is counted up only when the battle changed the points; with zero the
    // timeline goes on without that wait.
    if (param.addTrophyPt != 0) t = t + 0.1f + runActionStartCountUp(t + 0.1f, "TOROEXP");
    t += 0.1f;
    t = showRewardsFrom(t, [this] { dispChapterBonusForTrophy(); });
    after(t + 0.2f, [this] { dispTrophyIcon(); });
    leftButtonAt(t + 0.55f);
}

// Reached means that this battle crossed the maximum: 90 points before, a maximum of 100 and 105
// after. With 100 or more before the battle it is false, and the reward flags alone decide the
// state. The closing test gives a crossing priority over whatever those flags selected.
int UIResultTrophyBattle::TrophyIconState(const Param& p) {
    const bool reached = p.trophyPt < p.maxTrophyPt && p.maxTrophyPt <= p.resultTrophyPt;
    int state = kIconNone;
    if (p.isAllRewardNeoGet() && reached)
        state = kIconNewlyReached;
    else if (p.isAllRewardAlreadyGet())
        state = kIconAlreadyReached;
    else if (p.isAllRewardCannotGet())
        state = kIconNotReachable;
    if (reached) state = kIconNewlyReached;
    return state;
}

void UIResultTrophyBattle::dispTrophyIcon() {
    if (trophyIcon == nullptr) return;
    if (trophyIconState != kIconNewlyReached && trophyIconState != kIconAlreadyReached) return;
    // An action object keeps its own progress and can't appear twice in a sequence, so the sound
    // callback is used once directly and cloned for the other two bounces.
    auto count = engine::CallFunc::create([] {
        if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE("SE_COUNT", 1.f, 0.f);
    });
    // The falling entrance depends on the points before the battle, not on trophyIconState. Below
    // the maximum the icon drops from y 550 to 50, bounces twice with a sound at each landing and
    // then receives its mark; otherwise it is simply placed at y 50.
    if (param.trophyPt < param.maxTrophyPt) {
        trophyIcon->setPosition(engine::Point(0, 550));
        // Falls use EaseIn, which speeds up towards the ground, and rises use EaseOut, which slows
        // down towards the top. The explicit return type is needed because the two easings are
        // different classes.
        auto move = [](float sec, float y, bool easeIn) -> engine::FiniteTimeAction* {
            engine::ActionInterval* m = engine::MoveTo::create(sec, engine::Point(0, y));
            if (easeIn) return engine::EaseIn::create(m, 2.8f);
            return engine::EaseOut::create(m, 2.8f);
        };
        trophyIcon->runAction(engine::Sequence::create(
            move(0.5f, 50, true), count, move(0.2f, 100, false), move(0.2f, 50, true), count->clone(),
            move(0.1f, 60, false), move(0.1f, 50, true), count->clone(), engine::DelayTime::create(0.2f),
            engine::CallFunc::create([this] { dispGetMarkOnTrophyIcon(); })));
    } else {
        trophyIcon->setPosition(engine::Point(0, 50));
    }
    trophyIcon->setVisible(true);
    // Growing from zero runs as a separate action in parallel with the drop, so the icon reaches
    // full size within the first 0.1 seconds of the fall. A negative x scale mirrors it.
    trophyIcon->setScale(0.f);
    const float x = param.trophyIcon >= kMirroredIconFrom ? -1.2f : 1.2f;  // the later icons face the other way
    trophyIcon->runAction(engine::ScaleTo::create(0.1f, x, 1.2f));
}

void UIResultTrophyBattle::dispGetMarkOnTrophyIcon() {
    if (trophyIcon == nullptr) return;
    if (GUIAEAnm* mark = createGUIAEAnm(trophyIcon, "ITEM_ICON", "getmark", false, engine::Point()))
        mark->setScale(trophyIcon->getScale());
    if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE("SE_TROPHY", 1.f, 0.f);
}

// --- stadium ---------------------------------------------------------------------

UIResultStadium* UIResultStadium::create(int winLose, int memberCount, const std::string& text, bool watch) {
    return makeScreen(new UIResultStadium(), winLose, memberCount, text, watch);
}

void UIResultStadium::initWidget() {
    beginInitWidget();
    for (const char* name : {"chapter_coin", "text_bonus_badge_coin", "frame_badge_coin"}) setVisibility(name, false);
    setLabelWithParent("chapter_coin", "text_exp", getConstText("BTLUI_RESULT_STADIUM_COIN_TITLE"), true, false);
    setLabelWithParent("frame_badge_coin", "text_badge_coin", getConstText("BTLUI_RESULT_STADIUM_COIN_FRAME"), false,
                       true);
    setLabelWithParent("chapter_bonus", "text_bonus", getConstText("BTLUI_RESULT_STADIUM_BONUS_TITLE"), false, false);
    setLabelWithParent("chapter_bonus", "text_lead", getConstText("BTLUI_RESULT_STADIUM_BONUS_LEAD"), false, false);
    setLabelWithParent(getButtonNameToCastle(), "text_stm", getConstText("BTLUI_RESULT_STADIUM_BTN_TO_STADIUM"), true,
                       false);
    createGUIAEAnm(findWidget("chapter_bonus"), "pivot_bonus", "RLT", "bonus", true, engine::Point());
    createRewardIcons();
    scheduleUpdate();
    if (!parsed) return showUnparsed();
    commonSetParamToLabelAS();
    // The frame counts up to the sum of the three parts, the same parts that dispTextCoin lists
    // line by line. The whole coin section is tied to coinBattleResult, however: when that is
    // below 1, no coin step is scheduled and t stays at 0.5.
    coinTotal = param.coinBattleResult + param.coinCharaBonus + param.coinWinCount;
    addLabelASValueToCountUp("COIN", "frame_badge_coin", "NR_badge_coin", coinTotal, kCoinColour, true);
    setCountUpSpeed("COIN", 1, 0.01f, 25, 1.0f);
    float t = 0.5f;
    if (param.coinBattleResult >= 1) {
        lineAt(0.5f);
        after(0.6f, [this] { dispChapter("chapter_coin", 15, 0); });
        after(0.7f, [this] { dispTextCoin("BTLUI_RESULT_STADIUM_COIN_DETAIL_RESULT", param.coinBattleResult); });
        after(0.8f, [this] { dispTextCoin("BTLUI_RESULT_STADIUM_COIN_DETAIL_CHARA", param.coinCharaBonus); });
        after(0.9f, [this] { dispTextCoin("BTLUI_RESULT_STADIUM_COIN_DETAIL_WIN", param.coinWinCount); });
        // coinLineShown is read when this callback runs, not when it is scheduled. It must
        // therefore stay later than the detail lines at 0.7 to 0.9, which set the flag and so
        // decide the frame's offset.
        after(1.0f, [this] { dispChapter("frame_badge_coin", coinLineShown ? -8.f : 0.f, 60); });
        t = 1.2f + runActionStartCountUp(1.2f, "COIN");
    }
    const float v = showRewardsFrom(t + 0.1f, [this] { dispChapterBonus(); });
    leftButtonAt(v + 0.25f);
}

// A part with a value below 1 gets no line and leaves the cursor alone, so the lines that follow
// close up without a gap. For a shown line the cursor moves down by its height plus 8.
void UIResultStadium::dispTextCoin(const char* textID, int value) {
    if (value < 1) return;
    engine::ui::Widget* line = addLineAtCursor("text_bonus_badge_coin");
    if (line == nullptr) return;
    layoutCursor.y -= line->getContentSize().height + 8;
    setLabelWithParent(line, "text_badge_coin", getConstText(textID), true, false);
    addLabelASValueColor(line, "NR_badge_coin", value, kCoinColour, true);
    coinLineShown = true;
}

void UIResultStadium::acceptChoice(int action) {
    UIResultModeScreen::acceptChoice(action);
    if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->stopBGM();
}

// --- versus and the tournament player --------------------------------------------

UIResultVersus* UIResultVersus::create(int winLose, int memberCount, const std::string& text, bool watch) {
    return makeScreen(new UIResultVersus(), winLose, memberCount, text, watch);
}

UIResultTournamentBattleUser* UIResultTournamentBattleUser::create(int winLose, int memberCount,
                                                                   const std::string& text) {
    return makeScreen(new UIResultTournamentBattleUser(), winLose, memberCount, text, false);
}

// Handles two buttons, the castle button and the replay button, and returns false for other names
// so that their release is left uncleared.
bool UIResultVersus::takeReleased(const std::string& name) {
    // No tutorial runs on this screen.
    if (UIResultBase::isSameButtonName(name, getButtonNameToCastle())) {
        acceptChoice(kActionToCastle);
        return true;
    }
    if (UIResultBase::isSameButtonName(name, kReplayButton)) {
        acceptChoice(kActionWatchReplay);
        return true;
    }
    return false;
}

void UIResultVersus::acceptChoice(int action) {
    // The replay button is locked along with the left one, so neither reacts once a choice has
    // been made.
    setReplayButtonPushEnabled(false);
    UIResultModeScreen::acceptChoice(action);
}

void UIResultVersus::initWidget() {
    beginInitWidget();
    if (isTournament()) dispLeftButtonEnabled(false);
    setReplayButtonPushEnabled(watchReplayEnabled);
    setLabelWithParent("null_center", "text_replay", getConstText("BTLUI_RESULT_BTN_REPLAY"), true, false);
    setLabelWithParent("chapter_judgment", "text_title", getConstText("BTLUI_JUDGE_TITLE"), true, false);
    setVisibility("chapter_judgment", false);
    setVisibility("null_judgment", false);
    scheduleUpdate();
    if (!parsed) return showUnparsed();
    commonSetParamToLabelAS();
    float t = 0.5f;
    if (param.addMoneyPick != 0 || param.addMoneyHeal != 0) {
        lineAt(0.5f);
        after(0.6f, [this] { dispChapterSkill(); });
        after(0.7f, [this] { dispChapterFrameMoney(); });
        t = 0.9f + runActionStartCountUp(0.9f, "MONEY");
    }
    // The rows must be built before the steps below are scheduled, since their number sets the
    // length of the timeline. With no skill chapter and two rows, the title comes at 0.6, the rows
    // at 0.7 and 0.8, the left button at 1.15 and the replay button at 1.25.
    if (rankIndex == 7 || rankIndex == 8) makeJudgementInfoDisp();
    if (!judgementRows.empty()) {
        lineAt(t);
        after(t + 0.1f, [this] { dispJudgementTitle(); });
        t += 0.2f;
        for (size_t i = 0; i < judgementRows.size(); ++i) {
            after(t, [this] { dispJudgementInfo(); });
            t += 0.1f;
        }
        if (engine::ui::Widget* null = findWidget("null")) {
            engine::Node* parent = null->getParent();
            engine::Node* grand = parent ? parent->getParent() : nullptr;
            // Divides out the scale of the two nearest ancestors so that the container ends up at
            // the on-screen scale. With a screen scale of 0.8, a parent at 0.5 and a grandparent
            // at 1, its own scale is multiplied by 1.6. A zero product is skipped to avoid
            // dividing by it.
            const float product = (parent ? parent->getScale() : 1.f) * (grand ? grand->getScale() : 1.f);
            if (product != 0.f) null->setScale(null->getScale() * getWidgetScaleOnScreen() / product);
        }
    }
    // In a tournament neither the left nor the replay button is scheduled here.
    if (isTournament()) return;
    leftButtonAt(t + 0.25f);
    after(t + 0.35f, [this] { dispReplayButtonOn(); });
}

// Reads the "judgement" array from the result text and adds rows up to the first criterion that
// differs. For a user on team 1, a 3 to 3 entry followed by 5 to 2 gives a draw row and a winning
// row, and later entries are not read. For the other team a and b swap roles. Malformed entries
// are skipped.
void UIResultVersus::makeJudgementInfoDisp() {
    Json::Value root;
    if (!Util::JsonValue::parse(resultText, root) || !root.isObject()) return;
    const Json::Value& list = root["judgement"];
    if (!list.isArray()) return;
    const bool sideA = CLDB::GetTeamIndexForCuurentUser() == 1;
    for (const Json::Value& e : list) {
        if (!e.isObject() || !e["nm"].isString() || !e["a"].isNumeric() || !e["b"].isNumeric()) continue;
        const int a = e["a"].asInt();
        const int b = e["b"].asInt();
        const int mine = sideA ? a : b;
        const int theirs = sideA ? b : a;
        appendJudgementInfoDisp(e["nm"].asString(), mine, theirs);
        if (mine != theirs) break;  // the deciding criterion
    }
}

// Clones the model row for one criterion and leaves it hidden until dispJudgementInfo shows it. A
// name without a matching text gets no row, so the list may be shorter than the data.
void UIResultVersus::appendJudgementInfoDisp(const std::string& name, int mine, int theirs) {
    const std::string textID = "BTLUI_JUDGE_LIST_" + name;
    Util::TextManager* texts = Util::TextManager::getInstance();
    if (texts == nullptr || !texts->isExist(textID.c_str())) return;
    engine::ui::Widget* model = findWidget("null_judgment");
    engine::Node* parent = model ? model->getParent() : nullptr;
    if (parent == nullptr) return;
    engine::ui::Widget* row = model->clone();
    if (row == nullptr) return;
    row->setVisible(false);
    setLabelWithParent(row, "text_list", getConstText(textID.c_str()), true, false);
    // The "av" criterion gets no score text, only its mark. Of the three marks exactly one is
    // switched on.
    if (name != "av") {
        const std::string score = IntToString(mine) + " " + getConstText("BTLUI_JUDGE_VS") + " " + IntToString(theirs);
        setLabelWithParent(row, "text_score", score.c_str(), true, false);
    }
    auto mark = [row](const char* widget, bool on) {
        if (engine::ui::Widget* w = getChildByNameRec(row, widget)) w->setVisible(on);
    };
    mark("typo_victory", mine > theirs);
    mark("typo_lose", mine < theirs);
    mark("typo_draw", mine == theirs);
    parent->addChild(row);
    judgementRows.push_back(row);
}

// Each call shows the next hidden row, so the scheduled callbacks need no index; initWidget
// schedules one call per row.
void UIResultVersus::dispJudgementInfo() {
    if (nextJudgementRow >= static_cast<int>(judgementRows.size())) return;
    layoutCursor.y += 10;
    dispWidget(judgementRows[nextJudgementRow++], 40);
}

// --- spectators ------------------------------------------------------------------

UIResultAudience* UIResultAudience::create(int winLose, int memberCount, const std::string& text) {
    return makeScreen(new UIResultAudience(), winLose, memberCount, text, false);
}

UIResultTournamentAudience* UIResultTournamentAudience::create(int winLose, int memberCount,
                                                               const std::string& text) {
    return makeScreen(new UIResultTournamentAudience(), winLose, memberCount, text, false);
}

void UIResultAudience::initWidget() {
    beginInitWidget();
    setVisibility("list_red", false);
    setVisibility("list_blue", false);
    setOpacityByNameRec(mpRootWidget, "pivot_result", 0);
    otherVisibilityOff();
    if (isTournament()) dispLeftButtonEnabled(false);
    scheduleUpdate();
    // A tournament goes on even when the result can't be parsed, because the winner list comes
    // from winLose and the user data rather than from param. Only the labels that need param are
    // left out in that case.
    if (!parsed && !isTournament()) return showUnparsed();
    if (parsed) commonSetParamToLabelAS();
    const int n = makeIconAndUserList();
    // One call per widget, 0.1 seconds apart. With four widgets they appear at 0.5 to 0.8, and
    // outside a tournament the button follows at 1.15.
    for (int i = 0; i < n; ++i) after(0.5f + 0.1f * i, [this] { dispWidgetOfIconAndUserList(); });
    if (!isTournament()) leftButtonAt(0.5f + 0.1f * n + 0.25f);
}

// Collects the result animation and one row per member of the winning team into resultWidgets, all
// hidden, and returns how many there are. The order of that list is the order in which they
// appear.
int UIResultAudience::makeIconAndUserList() {
    resultWidgets.clear();
    nextResultWidget = 0;
    // Values 1 and 3 take the current user's team as the winner and 2 takes the opposing team. For
    // any other value winner stays 0, which means no rows, just the animation.
    int winner = 0;
    if (winLose == 1 || winLose == 3) winner = CLDB::GetTeamIndexForCuurentUser();
    if (winLose == 2) winner = CLDB::GetEnemyTeamIndexForCuurentUser();
    engine::ui::Widget* parent = findWidget(getParentWidgetName());
    if (parent != nullptr) {
        const float product = scaleUpTo(parent, mpRootWidget);
        if (product != 0.f) parent->setScale(getWidgetScaleOnScreen() / product);
    }
    engine::ui::Widget* pivot = findWidget("pivot_result");
    if (GUIAEAnm* anm = createGUIAEAnm(pivot, "RLT", winLose == 0 ? "draw01" : "winner01", false, engine::Point())) {
        anm->setVisible(false);
        resultWidgets.push_back(anm);
    }
    int rows = 0;
    if (winner != 0 && parent != nullptr) {
        // The red list serves the current user's team and, in a tournament, whichever team won.
        // The same flag decides which way the icons face.
        const bool red = winner == CLDB::GetTeamIndexForCuurentUser() || isTournament();
        engine::ui::Widget* model = getChildByNameRec(parent, red ? "list_red" : "list_blue");
        if (model != nullptr) {
            std::vector<DataBase::UserInfo*> users;
            CLDB::GetUserInfoPtrArray(users);
            engine::Point at = model->getPosition();
            // Users are walked from last to first, so the last matching one takes the model's
            // position and appears first. Users of the other team and null entries use up no row
            // position.
            for (auto it = users.rbegin(); it != users.rend(); ++it) {
                DataBase::UserInfo* user = *it;
                if (user == nullptr || user->teamIndex != winner) continue;
                engine::ui::Widget* row = model->clone();
                if (row == nullptr) continue;
                UIUserListParam p(*user);
                if (!isTournament()) p.castleLevel = 0;
                p.iconFacesLeft = !red;
                setUserListToWidget(row, p);
                row->setVisible(false);
                row->setPosition(at);
                at.y -= kRowSpacing;
                model->getParent()->addChild(row);
                resultWidgets.push_back(row);
                ++rows;
            }
        }
    }
    // Shifts everything by the same amount, the animation included, so the spacing between them is
    // kept. Three rows move by twice kRaisePerRow; a single row or none stays where it is.
    if (rows > 1)
        for (engine::ui::Widget* w : resultWidgets)
            w->setPosition(w->getPosition() + engine::Point(0, kRaisePerRow * (rows - 1)));
    return static_cast<int>(resultWidgets.size());
}

void UIResultAudience::dispWidgetOfIconAndUserList() {
    if (nextResultWidget >= static_cast<int>(resultWidgets.size())) return;
    engine::ui::Widget* w = resultWidgets[nextResultWidget++];
    w->setVisible(true);
    // The animation needs more than being made visible: its pivot was made transparent in
    // initWidget and has to be opaque again, and looping is switched off so that it plays once.
    // Plain rows skip this block.
    if (auto* anm = dynamic_cast<GUIAEAnm*>(w)) {
        if (w->getParent() != nullptr) w->getParent()->setOpacity(255);
        if (AEAnm::AnmNode* node = anm->getAnmNode()) node->setAnmLoopEnabled(false);
    }
}

}  // namespace BtlClient
