/*
 * Runs the result screen of a league battle, from the paced reveal of earnings to the player's
 * choice between the castle and another fight. Setup reads the result into param, picks a right
 * button mode from it and lays out a timeline of delayed calls, each step starting where the
 * previous count-up ends. Meanwhile updateStatus() polls the replies of both teams and redraws the
 * balloon, the teammate rows and, after a loss, the right button. update() turns a released button
 * name into one selectedAction and then stops listening. The shared state is rightButtonMode,
 * which decides what is shown, labelled and enabled, so it must be chosen before the widgets are
 * filled.
 */
#include "Battle/Scene/UIResultLeague.h"

#include <cstdio>

#include "Animation/AnmNode.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserRules.h"
#include "CastleTown/BattleUserSortedIDs.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "Util/LabelASFont.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

namespace BtlClient {

namespace {

constexpr int kRubyItemType = 6;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(128, 128, 128);

// The text with its first "%d" replaced by the number.
std::string withNumber(const char* text, int number) {
    // A null text becomes an empty string, because building a std::string from a null pointer is
    // undefined. A text without the placeholder comes back unchanged: "%d left" with 3 gives "3
    // left", "Last" stays "Last".
    std::string out = text ? text : "";
    const size_t at = out.find("%d");
    if (at != std::string::npos) out.replace(at, 2, std::to_string(number));
    return out;
}

// Both the plain and the final OK count as consent; any other reply, including none yet, does not.
bool agreed(int reply) { return reply == DataBase::CONTINUANCE_REPLY_OK || reply == DataBase::CONTINUANCE_REPLY_OK_FINAL; }

}  // namespace

// A failed init deletes the screen by hand, since it is not yet in the autorelease pool. A
// successful one is autoreleased, so the caller has to add it to a parent or retain it before the
// pool drains.
UIResultLeague* UIResultLeague::create(int winLose, int memberCount, const std::string& text) {
    auto* screen = new UIResultLeague();
    if (!screen->init(winLose, memberCount, text)) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

// The mode is cleared before the base init rather than after it, so a mode picked while that call
// runs is not wiped. The final false turns the replay option off for this screen.
bool UIResultLeague::init(int winLoseValue, int members, const std::string& text) {
    rightButtonMode = kModeNone;
    return UIResultBase::init(winLoseValue, members, text, false);
}

// These strings serve twice: to find the widget and, in update(), to recognise its release, so a
// rename must be made in both places. The end entry is an image that update() has no branch for,
// so it cannot lead to a continue. Modes outside the list give null, which callers with an
// uncertain mode must check.
const char* UIResultLeague::getRightButtonName(int mode) {
    switch (mode) {
    case kModeBattle: return "ResultLeague.button_battle";
    case kModeEnd: return "image_battle_end";
    case kModeRevenge: return "ResultLeague.button_revenge";
    case kModeRevengeFree: return "ResultLeague.button_revenge_free";
    case kModeRevengeShort: return "ResultLeague.button_revenge_short";
    case kModeRevengeLimit: return "ResultLeague.button_revenge_limit";
    case kModeWatch: return "ResultLeague.button_watch";
    case kModeRevengeTicket: return "ResultLeague.button_revenge_ticket";
    default: return nullptr;
    }
}

// winLose 1 and 3 are handled as wins and 2 as a loss; everything else ends. `continues` turns
// false only for a win that completes the series, and initCenterFrameLabels() later reads it to
// drop the count frame.
int UIResultLeague::ChooseRightButtonMode(int winLoseValue, const Param& p, bool& continues) {
    continues = true;
    if (winLoseValue == 0) return kModeEnd;
    if (winLoseValue == 1 || winLoseValue == 3) {
        // A negative limit means the result text gave none, so the master data supplies it;
        // without master data it is 0 and no further battle is offered. With a limit of 5,
        // winCount 4 still gives the battle button, while 5 gives the end image.
        int series = p.leagueMaxWinCount;
        if (series < 0) {
            const DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
            series = m ? m->mMasterValueArray.getRecordValue("LEAGUE_SERIAL_BATTLE_MAX_COUNT", true) : 0;
        }
        if (p.winCount < series) return kModeBattle;
        continues = false;
        return kModeEnd;
    }
    if (winLoseValue == 2) {
        // Rubies are compared first. With 2 rubies against a cost of 5, one rematch left and a
        // ticket held, the ticket button appears; without the ticket it is the short button.
        const bool ticket = p.leagueRematchTicketCount >= 1;
        const int left = p.rebattleAgainCount;
        if (p.haveRuby < p.revengeCost)
            return (left >= 1 && left < kNoRematchLimit && ticket) ? kModeRevengeTicket : kModeRevengeShort;
        // From here the cost is covered. A count at or above kNoRematchLimit means rematches are
        // not limited, so no remaining number needs showing. Below it, 0 left ends the series, and
        // 3 left gives the limited button, or the ticket button if a ticket is held.
        if (left >= kNoRematchLimit) return ticket ? kModeRevengeTicket : kModeRevenge;
        if (left < 1) return kModeEnd;
        return ticket ? kModeRevengeTicket : kModeRevengeLimit;
    }
    return kModeEnd;
}

// Every call starts its own sequence on this node, so delays are measured from the moment of the
// call and do not queue behind each other. Callers have to add up the times themselves.
void UIResultLeague::after(float delay, std::function<void()> call) {
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(call))));
}

void UIResultLeague::initWidget() {
    const bool parsed = commonGetParamFromResJsonStr();
    // Needs the parsed param, and must precede the label setup below, which reads both the mode's
    // inputs and canContinue.
    rightButtonMode = ChooseRightButtonMode(winLose, param, canContinue);
    setupTouchEvent();
    commonVisibilityOff();
    if (parsed) dispLeftButtonEnabled(false);
    dispRightButtonEnabled(false);
    setVisibility("null_right", true);
    setVisibility("frame_enemy", false);
    dispSelectRightBalloon(kBalloonComment);
    setVisibility("pivot_challenge_bonus", false);
    commonSetConstText();
    initCenterFrameLabels();
    initRightButtonLabels();
    setLabelWithParent("icon_blue", "text_enemy",
                       getConstText(memberCount == 1 ? "BTLUI_CONTI_FRAME_ENEMY_TEAM_A" : "BTLUI_CONTI_FRAME_ENEMY_TEAM_B"),
                       false, false);
    setRightBalloonToSelecting();
    initRightMemberList(memberCount);
    // Scheduled before the early return, so that update() also handles the castle button when the
    // result text could not be read.
    scheduleUpdate();
    if (!parsed) {
        dispLeftButtonOn();
        return;
    }
    // runActionStartCountUp() returns the duration known at the time of its call, or 0 for an
    // unregistered name, so the values have to be in place before the timeline below is computed.
    commonSetParamToLabelAS();
    if (param.isDispKakuueStamp) dispKakuueStamp();
    after(0.5f, [this] { dispLineOne(); });
    after(0.6f, [this] { dispChapterUmap(); });
    // t is the time of the next free step. Without the split it stays 0.7; the fight line moves it
    // to 0.8 and the strong enemy line to 0.9, so a missing line leaves no gap.
    float t = 0.7f;
    if (hasUmapSplit) {
        after(0.7f, [this] { dispTextFightUmap(); });
        t = 0.8f;
        if (param.addUmapStrongEnemy != 0) {
            after(0.8f, [this] { dispTextBonusUmap(); });
            t = 0.9f;
        }
    }
    after(t, [this] { dispFrameUmap(); });
    // The count starts 0.2 s after its frame, and t moves to its end. With t = 0.7 and a count of
    // 1.0 s, it starts at 0.9 and t becomes 1.9.
    t = t + 0.2f + runActionStartCountUp(t + 0.2f, "UMAP");
    after(t, [this] { dispLineOne(); });
    t += 0.1f;
    // Schedules one chapter and its count-up, then moves t past both. t is captured by reference
    // for the running total, but the delayed call copies only `this` and `show`, because t is gone
    // by the time it fires. Chapters take their place at a shared layout cursor, so the order of
    // these calls is also their order down the screen.
    auto chapter = [this, &t](void (UIResultLeague::*show)(), const char* countUp) {
        after(t, [this, show] { (this->*show)(); });
        t = t + 0.2f + runActionStartCountUp(t + 0.2f, countUp);
    };
    // A solo battle shows its league points even when they are 0; a team battle only when they
    // changed.
    if (memberCount == 1 || param.addLeaguePt != 0) chapter(&UIResultLeague::dispChapterLeaguep, "LEAGUEP");
    if (param.addTeamPt != 0) {
        if (memberCount == 3)
            chapter(&UIResultLeague::dispChapterFrameTrio, "TRIO");
        else
            chapter(&UIResultLeague::dispChapterFrameTeamp, "TEAMP");
    }
    if (param.isGroupChatEntry) chapter(&UIResultLeague::dispChapterFrameGurutya, "GURUTYA");
    if (param.isTsuyoPt) chapter(&UIResultLeague::dispChapterFrameTsuyo, "TSUYO");
    if (param.isCharaPt) chapter(&UIResultLeague::dispChapterFrameKyara, "KYARAP");
    after(t, [this] { dispChapterLPTextWarning(); });
    t += 0.1f;
    // Skill money takes three steps 0.1 s apart, and the count starts at t + 0.4, again 0.2 s
    // after its frame.
    if (param.addMoneyPick != 0 || param.addMoneyHeal != 0) {
        after(t, [this] { dispLineOne(); });
        if (param.isGroupChatEntry)
            after(t + 0.1f, [this] { dispChapterSkillMulti(); });
        else
            after(t + 0.1f, [this] { dispChapterSkill(); });
        after(t + 0.2f, [this] { dispChapterFrameMoney(); });
        t = t + 0.4f + runActionStartCountUp(t + 0.4f, "MONEY");
    }
    // The buttons wait until the last count has finished plus 0.25 s. With winLose 0 there is
    // nothing to continue, so only the left button comes.
    if (winLose == 0)
        after(t + 0.25f, [this] { dispLeftButtonOn(); });
    else
        after(t + 0.25f, [this] { dispAllContinuanceButtonOn(); });
    // For winLose 0 the left button is also shown at once, undoing the hide above, so it does not
    // wait for the counts.
    if (winLose == 0) dispLeftButtonOn();
}

void UIResultLeague::initCenterFrameLabels() {
    engine::ui::Widget* centre = findWidget("null_center");
    auto show = [centre](const char* name, bool on) {
        if (engine::ui::Widget* w = getChildByNameRec(centre, name)) w->setVisible(on);
    };
    const bool won = winLose == 1 || winLose == 3;
    // Reached only after a win that completes the series: no next battle is being waited for, so
    // neither the countdown frame nor the bonus is shown.
    if (!canContinue) {
        show("frame_count", false);
        show("type_bonus", false);
    } else if (won) {
        show("type_bonus", true);
        setLabelWithParent(centre, "text_count", getConstText("BTLUI_CONTI_FRAME_COUNT_ARROW_W"), false, false);
    } else {
        show("type_challenge", true);
        show("type_bonus", false);
        setLabelWithParent(centre, "text_count", getConstText("BTLUI_CONTI_FRAME_COUNT_ARROW_L"), false, false);
    }
    // Creates the number label with a starting value of 10, which stays until setCountDown()
    // brings another.
    setCenterFrameCountDown(10);
}

void UIResultLeague::setCenterFrameCountDown(int count) {
    // A negative index means the label does not exist yet. The first call adds it and keeps its
    // index; later calls only change the value, so labels do not pile up.
    if (countDownLabelIndex < 0) {
        countDownLabelIndex = addLabelASValue(findWidget("null_center"), "NC_count", count);
        return;
    }
    setLabelASValue(countDownLabelIndex, count, false);
}

void UIResultLeague::setCountDown(int count) {
    // Below zero the display holds at 0 and stays silent, so -1 shows 0 without a tick.
    if (count < 0) {
        setCenterFrameCountDown(0);
        return;
    }
    setCenterFrameCountDown(count);
    // The tick is tied to the left button being shown, which keeps it from sounding over the
    // count-ups while that button is still hidden.
    if (isDispLeftButton())
        if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE("SE_COUNT", 1.f, 0.f);
}

void UIResultLeague::initRightButtonLabels() {
    std::printf("UIResultLeague::initRightButtonLabels : WinCount=%d RevengeRuby=%d HaveRuby=%d\n", param.winCount,
                param.revengeCost, param.haveRuby);
    engine::ui::Widget* battle = findWidget(getRightButtonName(kModeBattle));
    setLabelWithParent(battle, "text_ticket", getConstText("BTLUI_CONTI_BTN_NOTICKET"), false, false);
    // Four or more wins replace the number with the "last" text; at 3 the button still shows the
    // number 3.
    if (param.winCount > 3) {
        addLabelASString(battle, "NC_last", getConstText("BTLUI_CONTI_BTN_BATTLE_LAST"));
    } else {
        addLabelASValue(battle, "NC_number", param.winCount);
        setLabelWithParent(battle, "text_battle", getConstText("BTLUI_CONTI_BTN_BATTLE_WIN"), true, false);
    }
    engine::ui::Widget* end = findWidget(getRightButtonName(kModeEnd));
    setLabelWithParent(end, "text_end", getConstText(winLose == 2 ? "BTLUI_CONTI_BTN_END_2" : "BTLUI_CONTI_BTN_END"),
                       false, false);
    if (engine::ui::Widget* text = getChildByNameRec(end, "text_end")) text->setColor(engine::Color3B(166, 166, 166));
    // The three ruby buttons all get the same price, grey on the one the player cannot afford.
    // They are filled whatever the current mode is.
    for (int mode : {kModeRevenge, kModeRevengeLimit, kModeRevengeShort}) {
        engine::ui::Widget* button = findWidget(getRightButtonName(mode));
        if (engine::ui::Widget* ruby = getChildByNameRec(button, "NC_ruby"))
            CslTown::UIUtil::setupLabelASAndIcon(this, ruby, kRubyItemType, param.revengeCost,
                                                 mode == kModeRevengeShort ? kGrey : kWhite);
    }
    const std::string limit = withNumber(getConstText("BTLUI_RESULT_BTN_REBATTLE_LIMIT"), param.rebattleAgainCount);
    setLabelWithParent(getRightButtonName(kModeRevengeLimit), "text_limit", limit.c_str(), false, false);

    engine::ui::Widget* ticket = findWidget(getRightButtonName(kModeRevengeTicket));
    engine::ui::Widget* ticketLimit = getChildByNameRec(ticket, "text_limit");
    const std::string ticketText =
        withNumber(getConstText("BTLUI_RESULT_BTN_REBATTLE_TICKET"), param.leagueRematchTicketCount);
    setLabelWithParent(ticket, "text_ticket", ticketText.c_str(), false, false);
    engine::ui::Widget* ticketCount = getChildByNameRec(ticket, "text_ticket");
    // With limited rematches the ticket button has two texts to show in one place; without a limit
    // the remaining count is hidden and the ticket count stays.
    if (param.rebattleAgainCount < kNoRematchLimit) {
        const std::string text = withNumber(getConstText("BTLUI_RESULT_BTN_REBATTLE_LIMIT_2"), param.rebattleAgainCount);
        setLabelWithParent(ticket, "text_limit", text.c_str(), false, false);
        ticketLimit = getChildByNameRec(ticket, "text_limit");
        // The rematches left and the tickets held take turns.
        auto blink = [](engine::ui::Widget* w, bool firstShown) {
            if (w == nullptr) return;
            w->setVisible(firstShown);
            // Both texts toggle at the same interval from opposite starting states, so one is
            // visible whenever the other is not. The action runs on the very widget its callback
            // captures.
            w->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::DelayTime::create(kBlinkSeconds),
                engine::CallFunc::create([w] { w->setVisible(!w->isVisible()); }))));
        };
        blink(ticketLimit, true);
        blink(ticketCount, false);
    } else if (ticketLimit != nullptr) {
        ticketLimit->setVisible(false);
    }
    setLabelWithParent(getRightButtonName(kModeWatch), "text_watch", getConstText("BTLUI_CONTI_BTN_WATCH"), true,
                       false);
}

void UIResultLeague::dispRightButtonEnabled(bool on) {
    if (on) {
        dispSelectRightButton(rightButtonMode);
        return;
    }
    // The loop relies on consecutive mode values between these two bounds. A new mode outside
    // them, or without a name in getRightButtonName(), would not be hidden properly.
    for (int mode = kModeBattle; mode <= kModeRevengeTicket; ++mode) setVisibility(getRightButtonName(mode), false);
}

// Final step of the timeline when winLose is not 0: everything needed for the decision appears
// together, once the earnings have been counted.
void UIResultLeague::dispAllContinuanceButtonOn() {
    dispLeftButtonOn();
    setLeftButtonPushEnabled(true);
    dispRightButtonEnabled(true);
    dispRightBalloon(true);
    dispCenterFrame(true);
}

void UIResultLeague::dispSelectRightButton(int mode) {
    // Hides and disables every other button while showing the chosen one, so two right buttons are
    // not up together. The stored push flag is applied here, so an earlier disable survives a
    // redraw.
    for (int m = kModeBattle; m <= kModeRevengeTicket; ++m) {
        const char* name = getRightButtonName(m);
        setVisibility(name, m == mode);
        setButtonBrightAndPushEnabled(name, m == mode && rightButtonPushEnabled);
    }
    engine::ui::Widget* button = findWidget(getRightButtonName(mode));
    auto follow = [button](const char* child, bool on) {
        if (engine::ui::Widget* w = getChildByNameRec(button, child)) w->setVisible(on);
    };
    switch (mode) {
    case kModeRevenge: follow("NC_ruby", rightButtonPushEnabled); break;
    case kModeRevengeLimit:
        // Tightens what the loop has just set, so it must come after it: the button also needs at
        // least one rematch left.
        setButtonBrightAndPushEnabled(getRightButtonName(mode), rightButtonPushEnabled && param.rebattleAgainCount > 0);
        follow("NC_ruby", rightButtonPushEnabled);
        follow("text_limit", rightButtonPushEnabled);
        break;
    case kModeRevengeTicket:
        setButtonBrightAndPushEnabled(getRightButtonName(mode), rightButtonPushEnabled && param.rebattleAgainCount > 0);
        break;
    case kModeRevengeShort:
        // The tint only marks the price as out of reach; update() consumes this button's release
        // without choosing an action.
        if (button != nullptr) button->setColor(kGrey);
        break;
    default: break;
    }
}

void UIResultLeague::setRightButtonPushEnabled(bool on) {
    // Stored even when no button is current, so that the next dispSelectRightButton() honours it.
    rightButtonPushEnabled = on;
    const char* name = getRightButtonName(rightButtonMode);
    if (name == nullptr) return;
    setButtonBrightAndPushEnabled(name, on);
    if (rightButtonMode == kModeRevengeLimit) {
        engine::ui::Widget* button = findWidget(name);
        for (const char* child : {"NC_ruby", "text_limit"})
            if (engine::ui::Widget* w = getChildByNameRec(button, child)) w->setVisible(on);
    }
}

// The three contents share one balloon, so each call sets all of them, and a type matching none
// leaves it empty.
void UIResultLeague::dispSelectRightBalloon(int type) {
    engine::ui::Widget* balloon = findWidget("frame_enemy");
    auto show = [balloon](const char* name, bool on) {
        if (engine::ui::Widget* w = getChildByNameRec(balloon, name)) w->setVisible(on);
    };
    show("text_comment", type == kBalloonComment);
    show("type_battle", type == kBalloonNextBattle);
    show("type_revenge", type == kBalloonRevenge);
}

void UIResultLeague::setRightBalloonToSelecting() {
    dispSelectRightBalloon(kBalloonComment);
    setLabelWithParent("frame_enemy", "text_comment", getConstText("BTLUI_CONTI_FRAME_ENEMY_COMMENT_A"), false, false);
}

void UIResultLeague::setRightBalloonToCastle() {
    dispSelectRightBalloon(kBalloonComment);
    setLabelWithParent("frame_enemy", "text_comment", getConstText("BTLUI_CONTI_FRAME_ENEMY_COMMENT_B"), false, false);
}

void UIResultLeague::appendUserInfoToMemberWidget(const DataBase::UserInfo& user, engine::ui::Widget* row) {
    MemberWidget member;
    member.userID = user.userID;
    member.row = row;
    members.push_back(member);
}

// Collects the player's own side without the audience. The sorted IDs come first to fix the row
// order, then the full user list adds those the sorted one lacks, with duplicates dropped by ID.
// Sorted 7, 4 and a full list of 4, 7, 9 give rows 7, 4, 9.
void UIResultLeague::initRightMemberList(int count) {
    members.clear();
    const unsigned me = CLDB::GetCurrentUserID();
    auto consider = [this, me](DataBase::UserInfo* user) {
        if (user == nullptr || user->audience || !CLDB::IsSameTeam(user->userID, me)) return;
        for (const MemberWidget& m : members)
            if (m.userID == user->userID) return;
        appendUserInfoToMemberWidget(*user, nullptr);
    };
    for (unsigned id : getBattleUserSortedIDs()) consider(CLDB::GetUserInfo(id));
    std::vector<DataBase::UserInfo*> users;
    CLDB::GetUserInfoPtrArray(users);
    for (DataBase::UserInfo* user : users) consider(user);

    setVisibility("frame_friend_two", count == 2);
    setVisibility("frame_friend_three", count == 3);
    engine::ui::Widget* frame = findWidget(count == 3 ? "frame_friend_three" : "frame_friend_two");
    // A solo battle has no friend frame. Its members keep null rows, which dispRightMember()
    // skips.
    if (frame == nullptr || (count != 2 && count != 3)) return;
    setLabelWithParent(frame, "text_friend", getConstText("BTLUI_CONTI_FRAME_FRIEND_TITLE_FRIEND"), false, false);
    static const char* const kRows[] = {"icon_red_player_01", "icon_red_player_02", "icon_red_player_03"};
    for (int i = 0; i < count; ++i) {
        engine::ui::Widget* row = getChildByNameRec(frame, kRows[i]);
        if (row == nullptr) continue;
        // Rows are assigned by position: members beyond the row count stay without a widget, and
        // rows beyond the member count are hidden.
        if (i < static_cast<int>(members.size())) {
            members[i].row = row;
            initRightMember(members[i]);
        } else {
            row->setVisible(false);
        }
    }
}

// The name is written once here, while the state part is redrawn on each updateStatus().
void UIResultLeague::initRightMember(MemberWidget& member) {
    const DataBase::UserInfo* user = CLDB::GetUserInfo(member.userID);
    if (user != nullptr) setLabelWithParent(member.row, "text_player", user->name.c_str(), false, false);
    dispRightMember(member);
}

void UIResultLeague::dispRightMemberOff(engine::ui::Widget* row) {
    for (const char* name : {"text_player", "text_comment", "type_battle", "type_revenge", "type_revenge_free"})
        if (engine::ui::Widget* w = getChildByNameRec(row, name)) w->setVisible(false);
}

void UIResultLeague::dispRightMember(MemberWidget& member) {
    if (member.row == nullptr) return;
    // Everything is hidden first, because a reply can change between calls and the old comment or
    // icon would otherwise remain beside the new one.
    dispRightMemberOff(member.row);
    auto show = [&member](const char* name) {
        if (engine::ui::Widget* w = getChildByNameRec(member.row, name)) w->setVisible(true);
    };
    show("text_player");
    // Looked up by ID on every redraw instead of keeping a pointer. When the user is no longer
    // found, the row shows just the name.
    const DataBase::UserInfo* user = CLDB::GetUserInfo(member.userID);
    if (user == nullptr) return;
    if (agreed(user->continuanceReply)) {
        if (winLose == 1 || winLose == 3) show("type_battle");
        if (winLose == 2) show("type_revenge");
        return;
    }
    // A refusal takes precedence over a lost connection, so a teammate who declined and then left
    // still reads as declined. The last text covers those who are connected and undecided.
    const char* comment = user->continuanceReply == DataBase::CONTINUANCE_REPLY_NG ? "BTLUI_CONTI_FRAME_FRIEND_COMMENT_B"
                          : user->isDisconnectedUser()                    ? "BTLUI_CONTI_FRAME_FRIEND_COMMENT_C"
                                                                          : "BTLUI_CONTI_FRAME_FRIEND_COMMENT_A";
    setLabelWithParent(member.row, "text_comment", getConstText(comment), false, false);
    show("text_comment");
}

void UIResultLeague::dispKakuueStamp() {
    engine::ui::Widget* stamp = getChildByNameRec(findWidget("null"), "pivot_challenge_bonus");
    if (stamp == nullptr) return;
    stamp->setVisible(true);
    createGUIAEAnm(stamp, "RLT", "kakuue", false, engine::Point());
}

// Rebuilds the reply display from the current user data and can be called repeatedly; the one-time
// rematch effect is guarded by revengeShown.
void UIResultLeague::updateStatus() {
    const int myTeam = CLDB::GetTeamIndexForCuurentUser();
    const int theirTeam = CLDB::GetEnemyTeamIndexForCuurentUser();
    // The player is counted among the agreeing users of the side; a teammate is another one.
    int mates = 0;
    // Leaves the player out of the count: agreeing users {me, 8} give 1 mate, {me} gives 0.
    std::vector<unsigned> ok;
    CLDB::GetConnectingAndContinuanceOkUsers(ok, myTeam);
    for (unsigned id : ok) mates += id != CLDB::GetCurrentUserID() ? 1 : 0;
    const int theirOk = CLDB::GetContinuanceUserCount(theirTeam, true);
    const int theirNo = CLDB::GetContinuanceUserCount(theirTeam, false);
    // After a loss, one agreeing teammate is enough to swap the paid rematch for the free one, as
    // long as the player has not chosen. The mode is not set back here if that teammate drops out
    // later.
    if (winLose == 2 && selectedAction == kActionNone && mates >= 1) {
        rightButtonMode = kModeRevengeFree;
        dispRightButtonEnabled(true);
    }
    if (theirOk == 0) {
        // The other side counts as gone only when all have refused. With 3 members, two refusals
        // still show the selecting text and the third switches it to the castle text.
        if (theirNo < memberCount)
            setRightBalloonToSelecting();
        else
            setRightBalloonToCastle();
    } else if (winLose == 1 || winLose == 3) {
        setRightBalloonToRevenge();
        if (!revengeShown) {
            // Set before the effect is built, so the animation and the sound are tried once,
            // however often this method runs.
            revengeShown = true;
            if (engine::Node* parent = getParent()) {
                GUIAEAnm* anm = GUIAEAnm::createWithoutInfo("RLT", "revenge", 0);
                if (anm != nullptr) {
                    if (anm->getAnmNode()) anm->getAnmNode()->setAnmLoopEnabled(false);
                    const engine::Size size = engine::Director::getInstance()->getWinSize();
                    anm->setPosition(engine::Point(size.width * 0.5f, size.height * 0.5f));
                    // Added to the parent one step above this screen, so it is drawn over the
                    // whole result and not as part of it. Without a parent only the sound plays.
                    parent->addChild(anm, getLocalZOrder() + 1);
                }
            }
            if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE("SE_REMATCH", 1.f, 0.f);
        }
    } else {
        setRightBalloonToNextBattle();
    }
    for (MemberWidget& m : members) dispRightMember(m);
}

// Makes the choice final: both buttons are disabled, and a buttonStep other than 0 or 1 makes
// update() return before it reads input. The non-empty selectedAction also keeps updateStatus()
// from bringing up the free button again.
void UIResultLeague::accept(int action) {
    selectedAction = action;
    Sound::SoundManager::playSE4UI_Ok();
    setLeftButtonPushEnabled(false);
    if (const char* right = getRightButtonName(rightButtonMode)) setButtonBrightAndPushEnabled(right, false);
    buttonStep = 4;
}

void UIResultLeague::update(float dt) {
    UIResultBase::update(dt);
    // The first update only arms the buttons and reads no release, so input is looked at from the
    // second one on.
    if (buttonStep == 0) {
        buttonStep = 1;
        return;
    }
    if (buttonStep != 1) return;
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (released == nullptr || *released == '\0') return;
    const std::string name = released;
    // An exact match is enough: 5 rubies cover a cost of 5, and a cost of 0 is always covered when
    // the balance is not negative.
    const bool affordable = param.haveRuby >= param.revengeCost;
    int action = kActionNone;
    const auto is = [&name](const char* button) { return isSameButtonName(name, button); };
    if (is(getButtonNameToCastle())) {
        action = kActionToCastle;
    } else if (is("ResultLeague.button_revenge")) {
        if (affordable) action = kActionContinue;
    } else if (is("ResultLeague.button_revenge_limit")) {
        if (param.rebattleAgainCount >= 1 && affordable) action = kActionContinue;
    } else if (is("ResultLeague.button_revenge_ticket")) {
        // The ticket stands in for the rubies, so only the remaining rematches are checked, not
        // the price.
        if (param.rebattleAgainCount >= 1) action = kActionContinue;
    } else if (is("ResultLeague.button_revenge_short")) {
    } else if (is("ResultLeague.button_battle") || is("ResultLeague.button_revenge_free") ||
               is("ResultLeague.button_watch")) {
        action = kActionContinue;
    } else {
        // Returns before the clear below, so the release stays available to whichever panel it
        // belongs to.
        return;  // another panel's button
    }
    // Cleared for refused presses too; otherwise the same release would be read again on the next
    // update.
    input->clearLastReleased();
    if (action != kActionNone) accept(action);
}

}  // namespace BtlClient
