/*
 * Fills three windows with figures about the player. The medal window copies its counts from the
 * current player and draws them during init(). The ruby and trophy windows build on
 * UIOptionRequestScreen: init() sets the fixed texts, send() queues one command and turns the
 * waiting mark on, and the callback asks answered() for the outcome before it reads the JSON and
 * draws the numbers. Values that are missing or of the wrong type are read as 0, and a failed
 * request is drawn as zeros.
 */
#include "Event/UIOptionRecords.h"

#include <algorithm>
#include <string>

#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/WaitingMark.h"
#include "Util/JsonValue.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;
using Util::JsonValue;

namespace {

const engine::Color3B kWhite(255, 255, 255);
constexpr int kDragonMedalItemType = 11;

// A key that isInt() refuses gives 0, so one bad field does not spoil the others of the same
// answer.
int intOf(const Json::Value& json, const char* key) {
    return JsonValue::isInt(json, key) ? JsonValue::getInt(json, key) : 0;
}

}  // namespace

void ActCmdRubyDetail::toJson(Json::Value& out) const { writeAct(out); }

void ActCmdGetTotalTrophyPoint::toJson(Json::Value& out) const { writeAct(out); }

// --- dragon medals --------------------------------------------------------------------------------

UIOptionMedal* UIOptionMedal::create() { return made(new UIOptionMedal()); }

bool UIOptionMedal::init() {
    if (!initScreen(92, "OPTION_ITEM_DRAGON_MEDAL")) return false;
    // Read before setUp(), which draws these counts. Without a player they stay 0 and the window
    // still opens.
    if (const PlayerInfo* p = GetCurrentPlayerInfo()) {
        mHeld = p->mDragonMedalCount;
        mUsed = p->mDragonMedalUsed;
        mTotal = p->mDragonMedalTotal;
        mRemainExchange = p->mDragonMedalRemainExchange;
    }
    setUp();
    scheduleUpdate();
    return true;
}

void UIOptionMedal::setUp() {
    setText(mpRootWidget, "text_title", "OPTION_MEDAL_DETAIL");
    setText(mpRootWidget, "text_lead", "OPTION_MEDAL");
    if (Widget* second = find("text_caution_2")) {
        second->setVisible(true);
        setText(second, "text_caution_2", "OPTION_MEDAL_HELP2");
    }
    const struct {
        const char* name;
        const char* textID;
        int count;
    } lines[] = {{"text_pos", "OPTION_MEDAL_HAVE", mHeld},
                 {"text_used", "OPTION_MEDAL_USE", mUsed},
                 {"text_total", "OPTION_MEDAL_TOTAL", mTotal}};
    for (const auto& line : lines) {
        Widget* w = find(line.name);
        // setText() compares the parent's own name first, so passing the row's name again sets the
        // text on the row widget itself. It also accepts a missing row, while the number below
        // needs the check.
        setText(w, line.name, line.textID);
        if (w) addLabelASForNumberWithWidget(w, "NR_number", line.count, 2, 1, kWhite);
    }
    if (Widget* caution = find("text_caution")) {
        setText(caution, "text_l", "OPTION_MEDAL_CAUTION_L");
        setText(caution, "text_r", "OPTION_MEDAL_CAUTION_R");
        if (Widget* medal = getChildByNameRec(caution, "NC_medal"))
            UIUtil::setupLabelASAndIcon(this, medal, kDragonMedalItemType, mRemainExchange, kWhite);
    }
}

// --- the request screens --------------------------------------------------------------------------

void UIOptionRequestScreen::send(ActCmdBase& cmd, SEL_ActCmdCallback callback) {
    MainController* town = MainController::mpInstance;
    // Nothing is sent without the town, and the mark stays off because no callback would come to
    // clear it. The numbers are then not drawn at all, since the callbacks do that.
    if (!town) return;
    WaitingMark::waitOn();
    // Records that this screen has turned the mark on. answered() clears it, so the matching
    // waitOff() happens once, whether the answer or onExit() comes first.
    mbWaiting = true;
    HTTPDataMediator::msbAcceptEncodeing = true;
    cmd.setAcceptEncoding(true);
    cmd.setCallback(this, callback);
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

bool UIOptionRequestScreen::answered() {
    if (mbWaiting) {
        mbWaiting = false;
        WaitingMark::waitOff();
    }
    // msLastErr is shared by all commands rather than kept per request, so a callback has to ask
    // for it at once, while it still belongs to its own answer.
    return ActCmdMgr::msLastErr == 0;
}

void UIOptionRequestScreen::onExit() {
    // A screen that has left hears no answer, and its busy mark goes.
    if (MainController* town = MainController::mpInstance) town->removeActCmdByTarget(this);
    // Called only for the waiting mark, in case the screen leaves before its answer; the result is
    // of no use here.
    answered();
    GUIBase::onExit();
}

// --- rubies ---------------------------------------------------------------------------------------

UIOptionRuby::Counts UIOptionRuby::readCounts(const Json::Value& response) {
    Counts c;
    if (!response.isObject()) return c;
    c.paid = intOf(response, "rubyCount");
    c.free = intOf(response, "freeRubyCount");
    return c;
}

UIOptionRuby* UIOptionRuby::create() { return made(new UIOptionRuby()); }

bool UIOptionRuby::init() {
    if (!initScreen(82, "OPTION_ITEM_RUBY_DETAUL")) return false;
    // The fixed texts are set before the request goes out, so the window is readable while it
    // waits.
    setUp();
    sendCmd_ruby_detail();
    scheduleUpdate();
    return true;
}

void UIOptionRuby::setUp() {
    setText(mpRootWidget, "text_title", "OPTION_RUBY_DETAIL");
    setText(mpRootWidget, "text_lead", "OPTION_RUBY");
    setText(mpRootWidget, "text_caution", "OPTION_RUBY_HELP");
    if (Widget* second = find("text_caution_2")) {
        second->setVisible(true);
        setText(second, "text_caution_2", "OPTION_RUBY_HELP2");
    }
    setText(mpRootWidget, "text_pay", "OPTION_RUBY_PAY");
    setText(mpRootWidget, "text_free", "OPTION_RUBY_FREE");
    setText(mpRootWidget, "text_total", "OPTION_RUBY_TOTAL");
}

void UIOptionRuby::sendCmd_ruby_detail() {
    ActCmdRubyDetail cmd;
    send(cmd, actcmd_selector(UIOptionRuby::recCmd_ruby_detailCallBack));
}

void UIOptionRuby::recCmd_ruby_detailCallBack(const Json::Value& response) {
    // A failed request gives zeros in all three places instead of leaving them without a number.
    // With 120 paid and 30 free, the total shows 150.
    const Counts c = answered() ? readCounts(response) : Counts();
    mPaid = c.paid;
    mFree = c.free;
    SetRuby("text_pay", mPaid);
    SetRuby("text_free", mFree);
    SetRuby("text_total", c.total());
}

void UIOptionRuby::SetRuby(const char* widgetName, int count) {
    if (Widget* w = find(widgetName))
        addLabelASWithWidget(w, "NR_number", std::to_string(count).c_str(), 1, 1, kWhite);
}

// --- trophy points --------------------------------------------------------------------------------

UIOptionTrophyPt::Points UIOptionTrophyPt::readPoints(const Json::Value& response) {
    Points p;
    // Checked first, because JsonCpp's access by key fails on arrays, strings and numbers.
    if (!response.isObject()) return p;
    const Json::Value& list = response["totalTrophyPointList"];
    // A missing list comes back as a null value, which is no object, so solo and multi stay 0
    // while the trophy counts are still read.
    if (list.isObject()) {
        p.solo = intOf(list, "1");
        p.multi = intOf(list, "2");
    }
    p.grade[0] = intOf(response, "trophyCountD1");
    p.grade[1] = intOf(response, "trophyCountD2");
    p.grade[2] = intOf(response, "trophyCountD3");
    return p;
}

int UIOptionTrophyPt::remaining(int total) {
    // Computed in 64 bits, so that a negative total cannot overflow. With a limit of 5000, a total
    // of 1200 leaves 3800, and a total of 6000 gives -1000, which is raised to 0. With a limit of
    // 2147483647 and a total of -1, the result is held at 2147483647.
    const long long left = static_cast<long long>(masterValue(636)) - total;
    return static_cast<int>(std::max(0LL, std::min<long long>(left, 0x7fffffff)));
}

UIOptionTrophyPt* UIOptionTrophyPt::create() { return made(new UIOptionTrophyPt()); }

bool UIOptionTrophyPt::init() {
    if (!initScreen(101, "OPTION_ITEM_TRP_PT")) return false;
    setup();
    sendCmd_trophyDetail();
    scheduleUpdate();
    return true;
}

void UIOptionTrophyPt::setup() {
    // The dotted paths start below the widget "null", not at the root of the layout; setupValue()
    // uses the same starting point.
    static const LabelTextEntry kTexts[] = {
        {"icon_mark.text_lead", "OPTION_TRP_PT_HELP_TEXT"},
        {"icon_torop.text_title", "OPTION_TRP_PT_TITLE"},
        {"torop.text_solo", "OPTION_TRP_TOTAL_S"},
        {"torop.text_multi", "OPTION_TRP_TOTAL_M"},
        {"torop.text_cate.text_solo", "OPTION_TRP_REMAIN_1"},
        {"torop.text_cate.text_multi", "OPTION_TRP_REMAIN_2"},
        {"torop.text_cate.text2", "OPTION_TRP_REMAIN_3"},
        {"torop.text_cate.text3", "OPTION_TRP_DETAIL"},
        {"trophy_status.unit_text", "OPTION_TRP_GET_TOTAL"},
    };
    if (Widget* root = find("null")) _setupLabelTextHierarchy(root, kTexts, sizeof kTexts / sizeof kTexts[0]);
}

void UIOptionTrophyPt::sendCmd_trophyDetail() {
    ActCmdGetTotalTrophyPoint cmd;
    send(cmd, actcmd_selector(UIOptionTrophyPt::trophyDetailCallback));
}

void UIOptionTrophyPt::trophyDetailCallback(const Json::Value& response) {
    // The points are replaced as a whole, so nothing from an earlier answer remains after a
    // failure.
    mPoints = answered() ? readPoints(response) : Points();
    setupValue();
}

void UIOptionTrophyPt::setupValue() {
    Widget* root = find("null");
    if (!root) return;
    // A path names the widget and the placeholder names the spot in it, which is why
    // "torop.text_cate" can appear twice. Solo and multi are each measured on their own against
    // the same limit, not as a sum.
    const struct {
        const char* path;
        const char* placeholder;
        int number;
    } values[] = {
        {"torop.text_solo", "NR_num_solo", mPoints.solo},
        {"torop.text_multi", "NR_num_multi", mPoints.multi},
        {"torop.text_cate", "NR_torop_solo", remaining(mPoints.solo)},
        {"torop.text_cate", "NR_torop_multi", remaining(mPoints.multi)},
        {"trophy_status.icon_trophy_d1", "NL_number", mPoints.grade[0]},
        {"trophy_status.icon_trophy_d2", "NL_number", mPoints.grade[1]},
        {"trophy_status.icon_trophy_d3", "NL_number", mPoints.grade[2]},
    };
    // A path that the layout does not have is skipped, and the other numbers are still drawn.
    for (const auto& v : values)
        if (Widget* w = getChildByNameHierarchy(root, v.path))
            addLabelASForNumberWithWidget(w, v.placeholder, v.number, 1, 1, kWhite);
}

}  // namespace CslTown
