/*
 * Puts a settings section above the plates of two chat list screens, notification switches on one,
 * host actions and recruitment buttons on the other. In both, setup notes how far parts of the
 * layout lie below the container's top, runs the base list's setup, resizes the container and
 * calls setupConfig, which clones the layout's template into rows. The room is looked up by its ID
 * whenever it is needed, and no pointer to it is kept. From then on update turns the last released
 * button name into a result or a mode for the caller to poll.
 */
#include "Chat/UIChatSetting.h"

#include <string>

#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/InputManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::Point;
using engine::Size;
using engine::ui::Widget;

namespace {

const engine::Color3B kGrey(128, 128, 128);

// Text IDs of a row's title and lead, looked up through text() when the row is filled.
struct Row {
    const char* title;
    const char* lead;
};
// The order is the setting's number less one: entry 0 is setting 1, the number used for the
// notification flag, the button names and mRows. The third entry is reached when recruitment is
// switched on.
const Row kSettings[] = {{"GCHAT_CNF_TITLE_1", "GCHAT_CNF_DETAIL_1"},
                         {"GCHAT_CNF_TITLE_2", "GCHAT_CNF_DETAIL_2"},
                         {"GCHAT_CNF_TITLE_3", "GCHAT_CNF_DETAIL_3"}};
// The order is tied to EMode: the row of entry 0 sets mode 1, MODE_DEPORTATION, and that of entry
// 1 sets mode 2, MODE_APPOINTMENT.
const Row kHostRows[] = {{"GCHAT_MEMBER_DEPORTATION", "GCHAT_MEMBER_DEPORTATION_DETAIL"},
                         {"GCHAT_HOST_APPOINTMENT", "GCHAT_HOST_APPOINTMENT_DETAIL"}};

float heightOf(const Widget* w) { return w ? w->getSize().height : 0.f; }

// Null without a player or when the player has no such room; callers then leave their widgets as
// they are.
const GroupChatInfo* roomOf(unsigned long long roomID) {
    const PlayerInfo* p = GetCurrentPlayerInfo();
    return p ? p->mGroupChats.findByID(roomID) : nullptr;
}

void setText(Widget* parent, const char* name, const char* value) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(parent, name)))
        label->setText(value ? value : "");
}

// Visibility and touch change together, while enabled is set in both cases so that an earlier
// setEnabled(false) can't keep the button from coming back.
void showTouchable(Widget* w, bool on) {
    if (!w) return;
    w->setEnabled(true);
    w->setVisible(on);
    w->setTouchEnabled(on);
}

// x and the distance of y below the container's top.
Point placeOf(const Widget* w, float top) { return w ? Point(w->getPosition().x, top - w->getPosition().y) : Point(); }

// The full name a button has once it is registered: screen name, dot, plain name. Both classes
// here go by the base list's screen name, so the prefix is the same for both.
std::string prefixed(const char* name) { return std::string(UIChatFriendList::kScreenName) + "." + name; }

}  // namespace

// --- the member list with the notification switches

float UIChatSetting::calcSpreadHeight() const {
    // Two settings share a line, rounded up: 3 settings take (3 + 1) / 2 = 2 lines, 2 settings
    // take 1.
    const int rows = (mRowCount + 1) / 2;
    float h = heightOf(mpIconPush) + static_cast<float>(rows) * heightOf(mpTemplate);
    // The 4 and 16 units match the gaps setupConfig leaves at the line and the member icon; change
    // them together.
    if (mpLine) h += heightOf(mpLine) + 4.f;
    if (mpIconMember) h += heightOf(mpIconMember) + 16.f;
    return h;
}

void UIChatSetting::setup(EListType type, const ChatMemberParamList& members, int count, int limit) {
    // Has to be set before calcSpreadHeight, which counts the lines from it.
    mRowCount = masterValue(kMasterValueRecruitment) != 0 ? 3 : 2;
    if (mpScrollView) {
        mContainerSize = mpScrollView->getInnerContainerSize();
        mpIconPush = getChildByNameRec(mpScrollView, "icon_push");
        mpIconMember = getChildByNameRec(mpScrollView, "icon_member");
        mpTemplate = getChildByNameRec(mpScrollView, "template");
        mpLine = getChildByNameRec(mpScrollView, "line");
        // y counts up from the container's bottom, so a part would lose its place at the top once
        // the container grows. The distance below the top is kept instead: a part at 560 in a
        // container of 600 lies 40 down, and in one of 900 it goes to 860.
        mPushPlace = placeOf(mpIconPush, mContainerSize.height);
        mTemplatePlace = placeOf(mpTemplate, mContainerSize.height);
    }
    // Taken from the layout's widget heights before the base setup runs, then added to whatever
    // container height that setup leaves.
    const float spread = calcSpreadHeight();
    UIChatFriendList::setup(type, members, count, limit);
    if (!mpScrollView || isBroken()) return;
    const Size inner = mpScrollView->getInnerContainerSize();
    mpScrollView->setInnerContainerSize(Size(inner.width, inner.height + spread));
    mpScrollView->jumpToTop();
    setupConfig();
}

// Null for a setting without a row, which lets refreshButton ask for all kSettingCount settings
// though the third may be absent.
Widget* UIChatSetting::getRow(int settingID) const {
    auto it = mRows.find(settingID);
    return it == mRows.end() ? nullptr : it->second;
}

// The button shown stands for the present state: button_on while the flag is on, button_off while
// it is off. Both names carry the setting's number, so the buttons must have been renamed first.
void UIChatSetting::showSwitches(Widget* row, int settingID, bool on) {
    const std::string onName = prefixed(("button_on" + std::to_string(settingID)).c_str());
    const std::string offName = prefixed(("button_off" + std::to_string(settingID)).c_str());
    showTouchable(getChildByNameRec(row, onName), on);
    showTouchable(getChildByNameRec(row, offName), !on);
}

// Builds the section downward: the push icon, the settings two a line, then the line and the
// member icon. Runs after setup has resized the container, as places are counted from its top.
// Without a room no row is made and the map stays empty.
void UIChatSetting::setupConfig() {
    mRows.clear();
    const GroupChatInfo* room = roomOf(mRoomID);
    if (!mpScrollView || !mpTemplate || !room) return;
    setText(mpIconPush, "text_title", text("GCHAT_SETTING_TTL_CONFIG"));
    setText(mpIconMember, "text_title", text("GCHAT_SETTING_TTL_MEMBER"));
    const Size inner = mpScrollView->getInnerContainerSize();
    const float top = inner.height;
    if (mpIconPush) {
        mpIconPush->setEnabled(true);
        mpIconPush->setVisible(true);
        mpIconPush->setPosition(Point(mPushPlace.x, top - mPushPlace.y));
    }
    const float rowHeight = mpTemplate->getSize().height;
    const float firstY = top - mTemplatePlace.y;
    InputManager* input = InputManager::getInstance();
    for (int k = 0; k < mRowCount; ++k) {
        const int id = k + 1;
        Widget* row = mpTemplate->clone();
        // A setting whose clone fails is left out of mRows, and getRow then gives null for it.
        if (!row) continue;
        mpScrollView->addChild(row);
        mRows[id] = row;
        row->setEnabled(true);
        row->setVisible(true);
        // Even k goes to the left column, odd k half the container's width to the right, and the
        // line is k / 2: k = 2 takes the left place of the second line.
        row->setPosition(Point(mTemplatePlace.x + inner.width * 0.5f * static_cast<float>(k % 2),
                               firstY - static_cast<float>(k / 2) * rowHeight));
        setText(row, "text_title", text(kSettings[k].title));
        setText(row, "text_lead", text(kSettings[k].lead));
        const bool on = room->checkNotificationFlagByType(static_cast<unsigned>(id));
        // The template was registered with the list; each switch is named
        // again with its setting and registered under the screen's name.
        if (Widget* b = getChildByNameRec(row, prefixed("button_on"))) {
            b->setName("button_on" + std::to_string(id));
            input->setupTouchEvent(b, kScreenName);
        }
        if (Widget* b = getChildByNameRec(row, prefixed("button_off"))) {
            b->setName("button_off" + std::to_string(id));
            input->setupTouchEvent(b, kScreenName);
        }
        // Comes after the renaming, since showSwitches finds the buttons by their numbered names.
        showSwitches(row, id, on);
        if (Widget* host = getChildByNameRec(row, prefixed("button_host_set"))) {
            host->setVisible(false);
            host->setEnabled(false);
        }
    }
    mpTemplate->setVisible(false);
    const float lineHeight = heightOf(mpLine);
    // The lower edge of the last line of rows, taking y as a row's middle. With rows 100 high, the
    // first at 500 and 3 settings, it is 500 - 100 - 50 = 350.
    const float d = firstY - rowHeight * static_cast<float>((mRowCount - 1) / 2) - rowHeight * 0.5f;
    if (mpLine) {
        mpLine->setPosition(Point(mpLine->getPosition().x, d - lineHeight * 0.5f - 4.f));
        mpLine->setEnabled(true);
        mpLine->setVisible(true);
    }
    if (mpIconMember) {
        const float below = mpLine ? d - lineHeight * 0.5f : d;
        mpIconMember->setPosition(
            Point(mpIconMember->getPosition().x, below - heightOf(mpIconMember) * 0.5f - 16.f));
        mpIconMember->setEnabled(true);
        mpIconMember->setVisible(true);
    }
}

void UIChatSetting::refreshButton() {
    const GroupChatInfo* room = roomOf(mRoomID);
    if (!room) return;
    for (int id = 1; id <= kSettingCount; ++id)
        if (Widget* row = getRow(id)) showSwitches(row, id, room->checkNotificationFlagByType(static_cast<unsigned>(id)));
}

void UIChatSetting::update(float dt) {
    UIChatFriendList::update(dt);
    if (isBroken()) return;
    const char* released = InputManager::getInstance()->getLastReleasedName(false);
    if (!released || !*released) return;
    if (const int id = getButtonID(released, "button_on"); id > 0) {
        mChangedConfigID = id;
        // Pressing button_on asks for the opposite, as it is the one shown while the setting is
        // on. The flag itself isn't changed here: the switch turns over when refreshButton reads a
        // changed room record.
        mResult = RESULT_CONFIG_OFF;
        accept(true);
    } else if (const int id = getButtonID(released, "button_off"); id > 0) {
        mChangedConfigID = id;
        mResult = RESULT_CONFIG_ON;
        accept(true);
    }
}

// --- the host's settings

float UIChatHostSetting::calcSpreadHeight() const {
    // A correction to the height, not the section's full height: a quarter of the two heights less
    // 32. Heights of 60 and 100 give 160 / 4 - 32 = 8, while a sum under 128 gives a negative
    // value and the container shrinks.
    if (!mpScrollView) return -32.f;
    return (heightOf(mpIconHostSet) + heightOf(mpTemplate)) * 0.25f - 32.f;
}

// Gives the full name, prefix included. setupConfig names the buttons with it and update compares
// presses with it, so both have to go through here.
std::string UIChatHostSetting::hostButtonName(int row) const {
    return prefixed("button_host_set") + "_" + std::to_string(row);
}

void UIChatHostSetting::setup(EListType type, int count, int limit) {
    if (mpScrollView) {
        mContainerSize = mpScrollView->getInnerContainerSize();
        mpIconHostSet = getChildByNameRec(mpScrollView, "icon_host_set");
        mpIconMember = getChildByNameRec(mpScrollView, "icon_member");
        mpTemplate = getChildByNameRec(mpScrollView, "template");
        mpLine = getChildByNameRec(mpScrollView, "line");
        mpButtonGroup = getChildByNameRec(mpScrollView, "button_group");
        mHostPlace = placeOf(mpIconHostSet, mContainerSize.height);
        mTemplatePlace = placeOf(mpTemplate, mContainerSize.height);
    }
    const float spread = calcSpreadHeight();
    UIChatFriendList::setup(type, ChatMemberParamList(), count, limit);
    if (!mpScrollView || isBroken()) return;
    // The buttons were named with the screen's prefix by the base setup.
    mpCreate = getChildByNameRec(mpButtonGroup, prefixed("btn_gc_create"));
    mpCreateActive = getChildByNameRec(mpButtonGroup, prefixed("btn_gc_create_active"));
    mpList = getChildByNameRec(mpButtonGroup, prefixed("btn_gc_list"));
    mpTypoFrame = getChildByNameRec(mpButtonGroup, "typo_frame");
    const Size inner = mpScrollView->getInnerContainerSize();
    mpScrollView->setInnerContainerSize(Size(inner.width, inner.height + spread));
    setupConfig();
}

// With recruitment on there are two rows and the button group. Without it there is one row, the
// group is hidden, and the host icon takes the height of the push icon, which this screen hides.
void UIChatHostSetting::setupConfig() {
    const GroupChatInfo* room = roomOf(mRoomID);
    if (!mpScrollView || !mpTemplate || !room) return;
    Widget* root = getRootWidget();
    Widget* push = getChildByNameRec(root, "icon_push");
    if (push) {
        push->setVisible(false);
        push->setEnabled(false);
    }
    if (mpIconHostSet) {
        mpIconHostSet->setEnabled(true);
        mpIconHostSet->setVisible(true);
        setText(mpIconHostSet, "text_title", text("GCHAT_HOST_SETTING_AUTHORITY"));
    }
    const Size inner = mpScrollView->getInnerContainerSize();
    const float top = inner.height;
    float rowY = top - mTemplatePlace.y;
    // A pivot in the layout, if there is one, sets the rows' height in place of the template. The
    // branch without recruitment goes back to the template's own place.
    if (Widget* pivot = getChildByNameRec(mpScrollView, "template_pivot_btm")) rowY = pivot->getPosition().y;
    const bool recruitment = masterValue(kMasterValueRecruitment) != 0;
    if (recruitment) {
        if (mpButtonGroup) {
            mpButtonGroup->setEnabled(true);
            mpButtonGroup->setVisible(true);
        }
        if (mpList) {
            mpList->setEnabled(true);
            mpList->setVisible(true);
        }
        // Set ahead of setupRecruitmentButton, which picks the buttons from this flag and
        // mbRecruiting.
        mbDenied = room->mIsRecruitDeny != 0;
        setText(mpCreate, "text", text(mbDenied ? "GCHAT_BUTTON_RECRUIT_BAN" : "GCHAT_BUTTON_RECRUIT"));
        setText(mpCreateActive, "text", text("GCHAT_BUTTON_RECRUIT_ACTIVE"));
        setText(mpList, "text", text("GCHAT_BUTTON_APPLICATION"));
        setText(mpTypoFrame, "text", text("GCHAT_HOST_RECRUIT_EXPIRE"));
        if (mRecruitment.valid && mRecruitment.chatRoomApplyCount > 0) {
            tryBadge(mpList, "badge", mRecruitment.chatRoomApplyCount, 0, 0, Point(-16.f, -16.f), 1.5f);
        } else if (mpList) {
            // No applications, or no valid record: the button stays in view but grey and takes no
            // press.
            mpList->setTouchEnabled(false);
            setColorAll(mpList, kGrey);
        }
        // A recruitment counts as running when it isn't denied, its record is valid with status 1,
        // and its end is still ahead by the server's clock. The timer is started with that same
        // end.
        if (!mbDenied && mRecruitment.valid && mRecruitment.status == 1 &&
            HTTPDataMediator::getVirtualServerTime() < mRecruitment.expireDate) {
            mbRecruiting = true;
            mTimer.init(mRecruitment.expireDate, this, mpTypoFrame, "NC_time", "", 1.f);
            setRecruitmentFlag(true);
        }
        setupRecruitmentButton();
        if (mpIconHostSet) mpIconHostSet->setPosition(Point(mHostPlace.x, top - mHostPlace.y));
    } else {
        if (mpButtonGroup) {
            mpButtonGroup->setVisible(false);
            mpButtonGroup->setEnabled(false);
        }
        if (mpIconHostSet && push) mpIconHostSet->setPosition(Point(mHostPlace.x, push->getPosition().y));
        rowY = top - mTemplatePlace.y;
    }
    mRowCount = recruitment ? 2 : 1;
    InputManager* input = InputManager::getInstance();
    const float rowHeight = mpTemplate->getSize().height;
    for (int k = 0; k < mRowCount; ++k) {
        Widget* row = mpTemplate->clone();
        if (!row) continue;
        mpScrollView->addChild(row);
        row->setEnabled(true);
        row->setVisible(true);
        // There are at most two rows, so k % 2 sets them side by side and one height serves both.
        row->setPosition(Point(mTemplatePlace.x + inner.width * 0.5f * static_cast<float>(k % 2), rowY));
        setText(row, "text_title", text(kHostRows[k].title));
        setText(row, "text_lead", text(kHostRows[k].lead));
        for (const char* name : {"button_on", "button_off"})
            if (Widget* b = getChildByNameRec(row, prefixed(name))) {
                // The clone brings the template's on and off switches along; a host row has a
                // single action button in their place.
                b->setVisible(false);
                b->setTouchEnabled(false);
            }
        if (Widget* host = getChildByNameRec(row, prefixed("button_host_set"))) {
            showTouchable(host, true);
            host->setName(hostButtonName(k + 1));
            // The name already holds the screen's prefix, so no screen name is passed, unlike for
            // the notification switches.
            input->setupTouchEvent(host, nullptr);
        }
    }
    mpTemplate->setVisible(false);
    const float lineHeight = heightOf(mpLine);
    if (mpLine) {
        mpLine->setPosition(Point(mpLine->getPosition().x, rowY - rowHeight * 0.5f - lineHeight * 0.5f - 4.f));
        mpLine->setEnabled(true);
        mpLine->setVisible(true);
    }
    if (mpIconMember) {
        const float d = rowY - rowHeight * 0.5f;
        const float below = mpLine ? d - lineHeight * 0.5f : d;
        mpIconMember->setPosition(
            Point(mpIconMember->getPosition().x, below - heightOf(mpIconMember) * 0.5f - 16.f));
        // Placed but kept hidden, as this screen lists no members.
        mpIconMember->setVisible(false);
    }
}

// Picks one of three states. Denied shows the create button grey and dead; running shows the
// active button and the time frame; otherwise the create button stands alone.
void UIChatHostSetting::setupRecruitmentButton() {
    if (mbDenied) {
        if (mpCreate) {
            mpCreate->setEnabled(true);
            mpCreate->setVisible(true);
            mpCreate->setTouchEnabled(false);
            setColorAll(mpCreate, kGrey);
        }
    } else if (mpCreate) {
        mpCreate->setEnabled(!mbRecruiting);
        mpCreate->setVisible(!mbRecruiting);
    }
    const bool running = !mbDenied && mbRecruiting;
    for (Widget* w : {mpCreateActive, mpTypoFrame}) {
        if (!w) continue;
        w->setEnabled(running);
        w->setVisible(running);
    }
}

void UIChatHostSetting::update(float dt) {
    UIChatFriendList::update(dt);
    if (isBroken()) return;
    InputManager* input = InputManager::getInstance();
    // A mode is held until clearMode. Presses made meanwhile are passed over, so one action is
    // handled at a time.
    if (mMode == MODE_NONE) {
        const char* name = input->getLastReleasedName(false);
        const std::string released = name ? name : "";
        if (!released.empty()) {
            for (int k = 1; k <= mRowCount; ++k) {
                // The released name is looked for inside the button's full name, not the other way
                // round. An empty name would be found in every button, hence the check before the
                // loop.
                if (hostButtonName(k).find(released) == std::string::npos) continue;
                mMode = k;
                accept(false);
                break;
            }
        }
        if (mMode == MODE_NONE && !released.empty()) {
            auto in = [&](Widget* w) { return w && w->getName().find(released) != std::string::npos; };
            if (in(mpList)) {
                mMode = MODE_APPLICATIONS;
                accept(false);
            } else if (in(mpCreate)) {
                // Before the running one: its name holds this one's.
                mMode = MODE_RECRUIT;
                accept(true);
            } else if (in(mpCreateActive)) {
                mMode = MODE_RECRUITING;
                accept(true);
            }
        }
    }
    // Checked whatever the mode is. Once the timer reports its end the create button comes back,
    // and clearing mbRecruiting keeps this block from running again.
    if (masterValue(kMasterValueRecruitment) != 0 && mbRecruiting && !mTimer.update()) {
        mbRecruiting = false;
        setupRecruitmentButton();
        setRecruitmentFlag(false);
    }
}

}  // namespace CslTown
