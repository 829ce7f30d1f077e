/*
 * Shows one recruitment in a scrolling page and reports the player's decision as a result code.
 * After init() has registered the widgets, setup() picks texts and buttons by mode, fills the page
 * and shifts its parts to fit the body's real height and a hidden memo. setupDialog() can put a
 * confirmation dialog on top. update() watches the buttons and the dialog's answer until mResult
 * is set, and then ignores further input.
 */
#include "Chat/UIChatRecruitmentDetail.h"

#include <cstdio>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MainController.h"
#include "CastleTown/ui/UIChatRecruitmentDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUIScrollbar.h"
#include "GUI/InputManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::Point;
using engine::Size;
using engine::ui::Widget;

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// One row per mode, indexed directly by setup(), so the rows must keep the order of EMode.
const struct {
    int icon;
    const char* title;
    const char* ok;
    const char* cancel;  // null: the single OK button
    bool memo;
} kModes[] = {{57, "GCHAT_RECRUITMENT_CONFIRMATION", "GCHAT_RECRUITMENT_BTN_START", "GCHAT_RECRUITMENT_BTN_MODIFY", true},
              {57, "GCHAT_RECRUITMENT_NOTICE", "GCHAT_RECRUITMENT_BTN_STOP", nullptr, false},
              {63, "GCHAT_RECRUITMENT_DETAIL", "GCHAT_ENTRY_APPLICATION", nullptr, false}};

// Ignores null; a negative amount moves the widget down.
void moveUp(Widget* w, float by) {
    if (w) w->setPositionY(w->getPositionY() + by);
}

}  // namespace

// Drops the reference setupDialog() took if removeDialog() has not already done so.
UIChatRecruitmentDetail::~UIChatRecruitmentDetail() { engine::safeRelease(mpDialog); }

// Puts a space into empty lines, so "a\n\nb" becomes "a\n \nb" and a leading break gets one too.
// An empty last line stays empty, because a space is added only in front of a break.
std::string UIChatRecruitmentDetail::spacedBody(const std::string& body) {
    std::string out;
    out.reserve(body.size() + 8);
    bool afterBreak = true;  // the start counts as one
    for (char ch : body) {
        if (ch == '\n' && afterBreak) out += ' ';
        out += ch;
        afterBreak = ch == '\n';
    }
    return out;
}

bool UIChatRecruitmentDetail::init() {
    if (!GUIBase::init()) return false;
    // Loaded before setup() calls showBounds(), which takes its league pictures from sprite
    // frames.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_rank_info.plist");
    // A general title that holds until setup() sets the one for the mode.
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(54, "GCHAT_TTL_MAIN", nullptr);
    static const LabelTextEntry kLabels[] = {{"style_text", "GCHAT_RECRUITMENT_STYLE"},
                                             {"time_text", "GCHAT_RECRUITMENT_ACTIVITY_TIME"},
                                             {"class_text", "GCHAT_RECRUITMENT_CLASS"},
                                             {"tsuyop_text", "GCHAT_RECRUITMENT_TSUYOP"}};
    _setupLabelText(kLabels, 4);
    // "null" is the name of a widget in the layout, not a null pointer.
    if (Widget* null = getChildByNameRec(getRootWidget(), "null"))
        setDecorated(null, "frame_number_friend.friend_text", "GCHAT_TXT_LIST_MEMBER");
    setupTouchEvent();
    scheduleUpdate();
    return true;
}

// Must follow init(), since the buttons are looked up by their registered names. Positions are
// changed relative to where the widgets stand and a scrollbar is added at the end, so it expects a
// freshly created screen.
void UIChatRecruitmentDetail::setup(EMode mode, const ChatRecruitmentParams& params, int memberCount) {
    // A mode outside the enum's range is treated as MODE_CONFIRM, which keeps the table index
    // valid.
    const int m = mode >= MODE_CONFIRM && mode <= MODE_APPLY ? mode : MODE_CONFIRM;
    const auto& look = kModes[m];
    Widget* root = getRootWidget();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(look.icon, look.title, nullptr);

    Widget* single = getChildByNameRec(root, "ChatRecruitmentDetail.chat_ok_button");
    Widget* ok = getChildByNameRec(root, "ChatRecruitmentDetail.chat_ok_button_r");
    Widget* cancel = getChildByNameRec(root, "ChatRecruitmentDetail.chat_cancel_button_l");
    const bool pair = look.cancel != nullptr;
    // Either the single button or the pair is active. The others are disabled as well as hidden,
    // so they do not take touches.
    for (Widget* w : {single}) if (w) setEnabledAndVisibility(w, !pair, !pair);
    for (Widget* w : {ok, cancel}) if (w) setEnabledAndVisibility(w, pair, pair);
    if (pair) {
        if (ok) setDecorated(ok, "text", look.ok);
        if (cancel) setDecorated(cancel, "text", look.cancel);
    } else if (single) {
        setDecorated(single, "text", look.ok);
    }

    if (Widget* number = getChildByNameRec(root, "frame_number_friend")) {
        char buffer[32];
        // Padded to two places: 5 members with a limit of 30 give " 5/30". Two ints of any size
        // fit the buffer.
        std::snprintf(buffer, sizeof buffer, "%2d/%2d", memberCount, masterValue(kMasterValueMemberLimit));
        addLabelASWithWidget(number, "NC_number", buffer, 1, 1, kWhite);
    }
    if (Widget* group = getChildByNameRec(root, "group_name"))
        setLabelTextWithWidget(group, "text", params.chatRoomName.c_str(), true, false);

    auto* page = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(root, "ScrollView_page"));
    // Without the scroll view only the title, buttons, member number and group name are filled in.
    if (!page) return;
    setLabelText(page, "title_text", params.title, true, kBlack, 1.f);

    // How much taller the body became than the layout planned; negative for a shorter text.
    float d = 0.f;
    auto* body = dynamic_cast<engine::ui::Label*>(getChildByNameRec(page, "contents_text"));
    if (body) {
        const float width = body->getSize().width;
        const float laidOut = body->getSize().height;
        const bool half = body->isHighResolution();
        // Height 0 leaves the area open, so the text wraps at the fixed width and its full height
        // can be measured. A high-resolution label is laid out at double size, hence the factor 2
        // here and the halving below.
        body->setTextAreaSize(Size(half ? width * 2.f : width, 0.f));
        body->setText(spacedBody(params.body));
        float height = body->getVirtualRendererSize().height;
        if (half) height *= 0.5f;
        body->setTextAreaSize(Size(half ? width * 2.f : width, half ? height * 2.f : height));
        body->setSize(Size(width, height));
        // With a planned height of 100 and a rendered 480 at high resolution, height is 240 and d
        // is 140.
        d = height - laidOut;
        // Keeps the bottom edge in place so the body grows upwards: with anchor y 1 it moves up by
        // the full 140, with 0.5 by 70. What lies below the body therefore needs no shift for d.
        body->setPositionY(body->getPositionY() + d * body->getAnchorPoint().y);
    }

    const std::string style = "GCHAT_RECRUITMENT_STYLE_" + std::to_string(params.styleType);
    const std::string time = "GCHAT_RECRUITMENT_ACTIVITY_TIME_" + std::to_string(params.activeTimeType);
    // Only the styles and times the tables hold have a text.
    if (params.styleType >= 1 && params.styleType <= 3)
        setLabelTextWithWidget(page, "frame_style_text", text(style.c_str()), true, false);
    if (params.activeTimeType >= 1 && params.activeTimeType <= 5)
        setLabelTextWithWidget(page, "frame_time_text", text(time.c_str()), true, false);

    // A range that is not set is passed as 0, which showBounds() draws as "-", whatever the stored
    // limits hold.
    const bool c = params.leagueClassRangeSet, t = params.tsuyoPtRangeSet;
    showBounds(page, c ? params.leagueClassMin : 0, c ? params.leagueClassMax : 0, t ? params.tsuyoPtMin : 0,
               t ? params.tsuyoPtMax : 0, true);

    float memoShift = 0.f;
    Widget* memo = getChildByNameRec(page, "memo_text");
    Widget* line3 = getChildByNameRec(page, "line_03");
    if (look.memo) {
        if (line3) line3->setVisible(true);
        if (memo) {
            setLabelText(page, "memo_text", text("GCHAT_RECRUITMENT_NOTE"), true, kBlack, 1.f);
            memo->setVisible(true);
        }
    } else {
        if (line3) line3->setVisible(false);
        if (memo) {
            memo->setVisible(false);
            // Closes the gap the hidden memo leaves at the bottom. With y 40, height 60 and anchor
            // 0.5 its top edge is at 70, so the shift is -70.
            memoShift = -(memo->getPositionY() + memo->getSize().height * memo->getAnchorPoint().y);
        }
    }
    // Title and first line lie above the body and take both changes: d = 140 and memoShift = -70
    // move them up by 70.
    const float g = d + memoShift;
    if (g != 0.f) {
        moveUp(getChildByNameRec(page, "title_text"), g);
        moveUp(getChildByNameRec(page, "line_01"), g);
    }
    // The body and what lies below it follow only the memo, as the body's growth was already
    // handled by its own position.
    if (memoShift != 0.f) {
        moveUp(body, memoShift);
        moveUp(getChildByNameRec(page, "line_02"), memoShift);
        moveUp(getChildByNameRec(page, "frame_select"), memoShift);
    }
    if (g != 0.f) {
        const Size inner = page->getInnerContainerSize();
        // The scrollable height changes by the same amount as the topmost parts moved.
        page->setInnerContainerSize(Size(inner.width, inner.height + g));
    }
    // Comes last so that the scrollbar is created from a page with its final inner height.
    if (Widget* bar = getChildByNameRec(root, "scrol_bar_chat")) {
        if (GUIScrollbar* scrollbar = GUIScrollbar::create(bar, page)) bar->addChild(scrollbar);
    }
}

void UIChatRecruitmentDetail::setupDialog(const ChatRecruitmentParams& params) {
    // Removes an earlier dialog first, so the screen holds at most one.
    removeDialog();
    UIChatRecruitmentDialog* dialog = UIChatRecruitmentDialog::create();
    if (!dialog) return;
    dialog->setup(params);
    // Holds a reference, so the dialog stays valid for update() even after it has left its parent.
    engine::safeAssign(mpDialog, dialog);
    dialog->open(getController().getGUILayer());
    // Lets update() read the answer; until then the dialog is not polled.
    dialog->setAwaited(true);
}

void UIChatRecruitmentDetail::removeDialog() {
    if (!mpDialog) return;
    mpDialog->closeAndRemove(false);
    // One closed by the back key has already closed: it leaves too.
    if (mpDialog->getParent()) mpDialog->removeFromParent();
    // Released last, because the calls above still use the dialog.
    engine::safeRelease(mpDialog);
}

void UIChatRecruitmentDetail::update(float dt) {
    GUIBase::update(dt);
    // The first result stands: later releases and answers are not looked at.
    if (mResult != RESULT_NONE) return;
    InputManager* input = InputManager::getInstance();
    const char* released = input->getLastReleasedName(false);
    // A null name becomes an empty string, which equals no button's name. Names are compared whole
    // here, so "chat_ok_button" is not confused with "chat_ok_button_r".
    const std::string name = released ? released : "";
    if (name == "ChatRecruitmentDetail.chat_ok_button" || name == "ChatRecruitmentDetail.chat_ok_button_r") {
        accept(true);
        mResult = RESULT_OK;
    } else if (name == "ChatRecruitmentDetail.chat_cancel_button_l") {
        cancel();
        mResult = RESULT_CANCEL;
    }
    // Runs after the buttons in the same pass, so an answer arriving together with a button
    // release overrides that result.
    if (mpDialog && mpDialog->isAwaited()) {
        const int answer = mpDialog->getAnswer();
        // Cleared as soon as it is read, so an answer is handled once.
        mpDialog->setAnswer(UIChatRecruitmentDialog::ANSWER_NONE);
        if (answer == UIChatRecruitmentDialog::ANSWER_YES) {
            accept(true);
            mResult = RESULT_APPLY;
        } else if (answer == UIChatRecruitmentDialog::ANSWER_NO) {
            cancel();
            mResult = RESULT_REFUSE;
        }
        // Other values leave the dialog open and awaited. The flag is cleared before
        // removeDialog(), which gives up the reference.
        if (answer == UIChatRecruitmentDialog::ANSWER_YES || answer == UIChatRecruitmentDialog::ANSWER_NO) {
            mpDialog->setAwaited(false);
            removeDialog();
        }
    }
}

}  // namespace CslTown
