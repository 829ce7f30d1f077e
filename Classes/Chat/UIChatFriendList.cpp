/*
 * Builds and runs the group chat's screens of people, from picking friends for a new room to
 * expelling members or appointing a host. setup() arranges the layout for one list type and fills
 * the scroll view with a cloned plate per person, and open() then shows the result. The user's ID
 * is written into the plates' and buttons' names, so update() can tell from the last released name
 * who was pressed. It leaves the outcome in fields that the owner polls through getters, some of
 * which clear what they return. The subclasses run the base setup() and update() first and add
 * their own rules on top, such as a stepwise confirmation dialog for expelling and appointing.
 */
#include "Chat/UIChatFriendList.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ui/UIFriendDialog.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUILeagueIcon.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Util/TextManager.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::Point;
using engine::Size;
using engine::ui::Widget;

namespace {

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(128, 128, 128);
constexpr int kFontType = 0;
// Stands in for a member whose leader unit ID is 0, so the plate still gets a picture.
constexpr int kDefaultLeaderUnitID = 10000;
// Indexed by list type in setup(): 0 takes chat_start_button, 1 member_plus_button and 2
// chat_ok_button. The order must follow EListType; update() treats a release of any of them as the
// same decision.
constexpr const char* kDecideButtons[] = {"CsltChatFrLst.chat_start_button", "CsltChatFrLst.member_plus_button",
                                         "CsltChatFrLst.chat_ok_button"};

struct TypeRow {
    int icon;
    const char* title;
};
// Indexed by EListType, so the rows must keep the enum's order, from LIST_TYPE_CREATE (0) to
// LIST_TYPE_APPOINTMENT (6). A new type needs a row here and a wider range check in setTitle().
const TypeRow kTypes[] = {{55, "GCHAT_TTL_MEMBER_SEL"},    {58, "GCHAT_TTL_INVITE_SEL"},
                          {57, "GCHAT_TTL_SETTING"},       {60, "GCHAT_HOST_SETTING"},
                          {58, "GCHAT_APPLY_LIST"},        {61, "GCHAT_MEMBER_DEPORTATION"},
                          {62, "GCHAT_HOST_APPOINTMENT"}};

// Accepts null, which lets callers pass the result of a widget lookup straight in when a layout
// may lack that widget.
void hideAndDisable(Widget* w) {
    if (!w) return;
    w->setVisible(false);
    w->setEnabled(false);
}

void showAndEnable(Widget* w, bool on) {
    if (!w) return;
    w->setVisible(on);
    w->setEnabled(on);
}

void setText(Widget* parent, const char* name, const std::string& value) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(parent, name)))
        label->setText(value);
}

}  // namespace

// Gives 0 when no master data exists yet, so callers need a fallback of their own, as the name
// length in setup() has.
int UIChatFriendList::masterValue(int id) {
    DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

const char* UIChatFriendList::text(const char* id) { return Util::TextManager::getInstance()->getText(id); }

// The list comes back autoreleased, or null when init() fails; a caller that keeps it must retain
// it or add it to a parent.
UIChatFriendList* UIChatFriendList::create(MainController& town) { return createList<UIChatFriendList>(town); }

// The edit box holds a plain pointer to this list as its delegate. Clearing it stops the box from
// calling into a destroyed object should it live longer.
UIChatFriendList::~UIChatFriendList() {
    if (mpNameEditBox) mpNameEditBox->setDelegate(nullptr);
}

// A layout without its scroll view still counts as a success: the list is marked broken and hidden
// but stays usable for the frame's back and close. It starts invisible, and open() shows it.
bool UIChatFriendList::init() {
    if (!GUIBase::init()) return false;
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(getRootWidget(), "ScrollView"));
    if (!mpScrollView) hideLayout();
    setVisible(false);
    return true;
}

// The flag is set even without a root widget, because update() relies on it to skip buttons and
// plates.
void UIChatFriendList::hideLayout() {
    mbBroken = true;
    if (Widget* root = getRootWidget()) hideAndDisable(root);
}

// The order matters: the container is resized before the plates are placed, since the first row's
// height depends on the growth, and the plates exist before touch handling is set up. The list is
// left hidden, so setup() has to come before open().
void UIChatFriendList::setup(EListType type, const ChatMemberParamList& members, int count, int limit) {
    mListType = type;
    Widget* root = getRootWidget();
    if (!root) return;
    for (const char* name : {"line", "icon_push", "template", "icon_member", "icon_host_set", "button_group",
                             "btn_gc_create", "btn_gc_create_active", "btn_gc_list", "typo_frame"})
        hideAndDisable(getChildByNameRec(root, name));

    // A layout widget that is really named "null"; the label paths in the table below start from
    // it.
    Widget* null = getChildByNameRec(root, "null");
    static const LabelTextEntry kTexts[] = {
        {"frame_number_friend.friend_text", "GCHAT_TXT_LIST_MEMBER"},
        {"chat_start_button.text", "GCHAT_BTN_MAKE_GRP"},
        {"chat_ok_button.text", "GCHAT_BTN_OK"},
        {"member_plus_button.text", "GCHAT_BTN_ADD_MEMBER"},
        {"how_to.text", "GCHAT_LIST_TXT_FRI_INFO"},
        {"how_to.add_friend_button.lead_text", "GCHAT_LIST_TXT_FRI_ADD"},
        {"text_area_change.button_change.text_change", "UI_UNIVW_BTN_NAME"},
        {"text_area_change.button_ok.text_change", "UI_UNIVW_BTN_CHANGE"}};
    if (null) _setupLabelTextHierarchy(null, kTexts, static_cast<int>(sizeof(kTexts) / sizeof(kTexts[0])));

    // The group name: editable for a new room and the host, shown for the
    // member list, absent elsewhere.
    mpNameArea = getChildByNameRec(root, "text_area_change");
    mpNameLabel = getChildByNameRec(mpNameArea, "text");
    // The label is hidden for the types that have no editable name; the LIST_TYPE_SETTING branch
    // further down shows it again, read-only.
    if (type != LIST_TYPE_CREATE && type != LIST_TYPE_HOST_SETTING) hideAndDisable(mpNameLabel);
    if (type == LIST_TYPE_CREATE || type == LIST_TYPE_HOST_SETTING) {
        Widget* skeleton = getChildByNameRec(mpNameArea, "text_area_change_skeleton");
        mpNameEditBox = createEditBoxIrregular(this, skeleton, getChildByNameRec(skeleton, "text_skeleton"), "", 2);
        if (mpNameEditBox) {
            mpNameEditBox->setDelegate(this);
            // kMasterValueNameLength is the ID of a master record, not a length. The limit is
            // twice that record's value, so a value of 12 allows 24; a missing or non-positive
            // value falls back to 20.
            const int twice = 2 * masterValue(kMasterValueNameLength);
            mpNameEditBox->setMaxLength(twice > 0 ? twice : 20);
            mpNameEditBox->setEnabled(true);
            mpNameEditBox->setVisible(true);
        }
        showAndEnable(getChildByNameRec(mpNameArea, "text_frame_1"), true);
        hideAndDisable(getChildByNameRec(mpNameArea, "text_frame_2"));
    }
    // The member list shows the name as plain text: the change and OK buttons go, and the second
    // text frame replaces the first. The remaining types without an editable name lose the whole
    // name area.
    if (type == LIST_TYPE_SETTING) {
        for (const char* name : {"button_change", "button_ok"}) {
            Widget* b = getChildByNameRec(mpNameArea, name);
            if (b) b->setTouchEnabled(false);
            hideAndDisable(b);
        }
        showAndEnable(mpNameLabel, true);
        hideAndDisable(getChildByNameRec(mpNameArea, "text_frame_1"));
        showAndEnable(getChildByNameRec(mpNameArea, "text_frame_2"), true);
        hideAndDisable(getChildByNameRec(root, "friend_desc"));
    } else if (type != LIST_TYPE_CREATE && type != LIST_TYPE_HOST_SETTING) {
        hideAndDisable(mpNameArea);
        hideAndDisable(getChildByNameRec(root, "friend_desc"));
    }

    if (Widget* number = getChildByNameRec(root, "NC_number")) {
        char buffer[32];
        // Shows the caller's count, which need not equal the number of plates; 3 of 20 reads "
        // 3/20".
        std::snprintf(buffer, sizeof buffer, "%2d/%2d", count, limit);
        mCountLabelIndex = addLabelASWithWidget(number, "NC_number", buffer, kFontType, 1);
    }
    const int n = static_cast<int>(members.size());
    setupMemberNoneDesc(type, n);

    Widget* friendTemplate = getChildByNameRec(mpScrollView, "button_friend");
    Widget* demandTemplate = getChildByNameRec(mpScrollView, "button_demand");
    // Either template can stand in for the other, so the list breaks only when both are missing.
    // After the swap, testing friendTemplate covers the pair.
    if (!friendTemplate) friendTemplate = demandTemplate;
    if (!demandTemplate) demandTemplate = friendTemplate;
    // Leaves before the title, the plates and the decide button are set; hideLayout() has marked
    // the list broken, so update() won't go on without them.
    if (!friendTemplate || !mpScrollView) {
        hideLayout();
        return;
    }
    friendTemplate->setVisible(false);
    demandTemplate->setVisible(false);
    // The distance from one plate to the next is the template's size plus a gap of 24 across and
    // 16 down.
    const Size plate = friendTemplate->getSize();
    mPlateStep = Size(plate.width + 24.f, plate.height + 16.f);

    // Two plates a row; the container grows only past two rows.
    const int rows = (n + 1) / 2;
    const Size inner = mpScrollView->getInnerContainerSize();
    float grown = 0.f;
    // With 5 members there are 3 rows. At a step of 100 and an inner height of 250, the container
    // becomes 300 high and grown is 50.
    if (rows > 2) {
        const float height = static_cast<float>(rows) * mPlateStep.height;
        grown = height - inner.height;
        mpScrollView->setInnerContainerSize(Size(inner.width, height));
    }
    mpScrollView->jumpToTop();
    // Heights count up from the container's bottom, so the first row moves by the same amount as
    // the top edge and keeps its distance from it.
    mFirstRowY = friendTemplate->getPosition().y + grown;

    setTitle(type);

    clearPlates();
    for (int i = 0; i < n; ++i) {
        const ChatMemberParam& member = members[static_cast<size_t>(i)];
        // People who are not yet friends get the demand plate, but both kinds are placed by the
        // friend template's position and step so that they share one grid.
        Widget* templ = member.mStatus == FRIEND_STATUS_FRIEND ? friendTemplate : demandTemplate;
        Widget* copy = templ->clone();
        if (!copy) continue;
        mpScrollView->addChild(copy);
        // Even indexes go left and odd ones right: index 3 lands in column 1 of row 1, one step
        // right and one step down from the first plate.
        const Point at(friendTemplate->getPosition().x + static_cast<float>(i % 2) * mPlateStep.width,
                       mFirstRowY - static_cast<float>(i / 2) * mPlateStep.height);
        setupFriendPlate(copy, at, member);
        mPlateMap[member.mUserID] = copy;
        // Plates without a check box get no entry here, and setCheckUser() then answers false for
        // that user.
        if (auto* box = dynamic_cast<engine::ui::CheckBox*>(getChildByNameRec(copy, "CheckBox")))
            mCheckBoxMap[member.mUserID] = box;
        if (Widget* host = getChildByNameRec(copy, "icon_host")) host->setVisible(member.mbHost);
    }

    setupTouchEvent();
    scheduleUpdate();
    changeNameEditMode(false);

    for (const char* name : kDecideButtons) hideAndDisable(getChildByNameRec(root, name));
    // Types above LIST_TYPE_SETTING have no decide button, and the test also keeps the index
    // inside the three-entry table. The chosen button starts disabled; update() sets its state
    // again each frame.
    mpDecideButton = type <= LIST_TYPE_SETTING ? getChildByNameRec(root, kDecideButtons[type]) : nullptr;
    if (mpDecideButton) {
        showAndEnable(mpDecideButton, true);
        enableBtn(mpDecideButton, false);
    }
    setVisible(false);
}

// The touch registration goes before the plate leaves its parent, while the pointer is still
// valid. Both maps are emptied together because the check boxes are children of the plates.
void UIChatFriendList::clearPlates() {
    for (auto& entry : mPlateMap) {
        InputManager::getInstance()->removeTouchEvent(entry.second);
        entry.second->removeFromParent();
    }
    mPlateMap.clear();
    mCheckBoxMap.clear();
}

// The range check guards the index into kTypes. The list is also put one step above the frame's
// background so that it draws in front of it.
void UIChatFriendList::setTitle(EListType type) {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame || type < LIST_TYPE_CREATE || type > LIST_TYPE_APPOINTMENT) return;
    frame->setTitle(kTypes[type].icon, kTypes[type].title, nullptr);
    setLocalZOrder(frame->getBGZ() + 1);
}

// Decides what an empty list says. The how-to panel survives only for a new room without friends,
// where it gets two animated figures, the second mirrored; the invite list changes the description
// text instead, and the settings list blanks it.
void UIChatFriendList::setupMemberNoneDesc(EListType type, int count) {
    Widget* root = getRootWidget();
    Widget* howTo = getChildByNameRec(root, "how_to");
    auto removeHowTo = [&] {
        if (!howTo) return;
        InputManager::getInstance()->removeTouchEvent(howTo);
        howTo->removeFromParent();
        howTo = nullptr;
    };
    switch (type) {
        case LIST_TYPE_CREATE:
            if (count > 0) {
                removeHowTo();
            } else {
                addGUIAEAnm(howTo, "image_navigator1", "FIT", "std", false);
                addGUIAEAnm(howTo, "image_navigator2", "FIT", "std", true);
            }
            break;
        case LIST_TYPE_INVITE:
            removeHowTo();
            if (count == 0) setText(root, "friend_desc", text("GCHAT_LIST_TXT_INV_NONE"));
            break;
        case LIST_TYPE_SETTING:
            removeHowTo();
            if (count == 0) setText(root, "friend_desc", "");
            break;
        default: removeHowTo(); break;
    }
}

// The named widget serves as an anchor: its own picture is made transparent and the animation is
// attached to it. A negative x scale turns the figure the other way.
void UIChatFriendList::addGUIAEAnm(Widget* parent, const char* child, const char* model, const char* anim,
                                   bool mirror) {
    Widget* holder = getChildByNameRec(parent, child);
    if (!holder) return;
    holder->setOpacity(0);
    GUIAEAnm* anm = GUIAEAnm::createWithoutInfo(model, anim, 0);
    if (!anm) return;
    anm->setPosition(Point(0.f, -56.f));
    anm->setScaleX(mirror ? -1.f : 1.f);
    holder->addChild(anm);
}

// User 1234's plate is renamed "fri1234" and its details button "dtl1234", the names update()
// reads back through getButtonID(). Whether the plate can be touched and shows a check box is left
// to the virtual isTouchableFriendBtn() and isDisplayCheckBox().
void UIChatFriendList::setupFriendPlate(Widget* plate, const Point& position, const ChatMemberParam& member) {
    setEnabledAndVisibility(plate, true, true);
    Widget* card = getChildByNameRec(plate, "friend_list");
    setText(card, "user_name", member.mName);
    if (Widget* details = getChildByNameRec(plate, "details_friend_button")) {
        setText(details, "text", text("FRI_BTN_DETAIL"));
        details->setName("dtl" + std::to_string(member.mUserID));
    }
    std::string login;
    member.mAccessTime.getLastLoginFormatString(HTTPDataMediator::getVirtualServerTime(), login, true, true, true);
    setText(card, "login_text", login);
    plate->setName("fri" + std::to_string(member.mUserID));
    plate->setPosition(position);
    plate->setBright(true);
    plate->setTouchEnabled(isTouchableFriendBtn());
    const int unit = member.mLeaderUnitID != 0 ? member.mLeaderUnitID : kDefaultLeaderUnitID;
    // Fitted to its view, which the low-definition pictures need as well.
    setUnitIconToImageView(plate, "unit", unit, member.mLeaderUnitName.c_str(), true);
    createGUIFontForNumberWithParent(card, "NL_number", "castleLv", member.mCastleLv, kFontType, 0, kWhite);
    createGUIFontWithParent(card, "SL_lv", "lv", text("UI_TXT_LV"), kFontType, 0, kWhite);
    if (Widget* holder = getChildByNameRec(card, "class")) {
        if (GUILeagueIcon* icon = GUILeagueIcon::create(1, member.mLeagueClass)) holder->addChild(icon);
    }
    if (Widget* out = getChildByNameRec(plate, "friend_list_out")) out->setVisible(false);
    if (Widget* box = getChildByNameRec(plate, "CheckBox")) box->setVisible(isDisplayCheckBox());
    // The expel button stays only on the expulsion list and the appoint button only on the
    // appointment list, so the type given to setup() must match the subclass that uses the button.
    if (mListType != LIST_TYPE_DEPORTATION) hideAndDisable(getChildByNameRec(plate, "member_kick_button"));
    if (mListType != LIST_TYPE_APPOINTMENT) hideAndDisable(getChildByNameRec(plate, "member_appoint_button"));
    if (Widget* champ = getChildByNameRec(plate, "icon_tnm_champ")) champ->setVisible(false);
}

// Null counts as an empty name, which keeps the decide button disabled for types other than the
// invite list. The pending name in mChangedName is not touched here.
void UIChatFriendList::setGroupName(const char* name) {
    mGroupName = name ? name : "";
    if (auto* label = dynamic_cast<engine::ui::Label*>(mpNameLabel)) label->setText(mGroupName);
}

// Copies the current name as the starting point for edits, so setGroupName() should be called
// before this.
void UIChatFriendList::open() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->closeGauges();
    mChangedName = mGroupName;
    guiOpen();
    setVisible(true);
}

// Does nothing until enableCloseWithBasis(true) has been called, so the list can be dismissed
// while the frame stays open and the gauges stay closed.
void UIChatFriendList::close() {
    if (!mbCloseWithBasis) return;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->openGauges();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
}

bool UIChatFriendList::isBackPushed() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame || !frame->isBackPushed()) return false;
    frame->clearPushed();
    return true;
}

bool UIChatFriendList::isClosePushed() {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame || !frame->isClosePushed()) return false;
    frame->clearPushed();
    return true;
}

// Changes the box and the plate's grey mask together; setting the box alone would leave the
// plate's colour out of step.
bool UIChatFriendList::setCheckUser(unsigned userID, bool on) {
    auto it = mCheckBoxMap.find(userID);
    if (it == mCheckBoxMap.end()) return false;
    it->second->setSelectedState(on);
    setFriendPlateMask(userID, on);
    return true;
}

bool UIChatFriendList::isCheckedUser(unsigned userID) const {
    auto it = mCheckBoxMap.find(userID);
    return it != mCheckBoxMap.end() && it->second->getSelectedState();
}

// Appends to out without emptying it first.
void UIChatFriendList::getCheckedUserID(std::vector<unsigned>& out) const {
    for (const auto& entry : mCheckBoxMap)
        if (entry.second->getSelectedState()) out.push_back(entry.first);
}

// Zero means that no details button was pressed. Passing true consumes the value, so the next poll
// does not see the same press again.
int UIChatFriendList::getDetailUserID(bool clear) {
    const int id = mDetailUserID;
    if (clear) mDetailUserID = 0;
    return id;
}

int UIChatFriendList::getChangedConfigID(bool clear) {
    const int id = mChangedConfigID;
    if (clear) mChangedConfigID = 0;
    return id;
}

int UIChatFriendList::getResult(bool clear) {
    const int result = mResult;
    if (clear) mResult = RESULT_NONE;
    return result;
}

// A prefix match: any released name that starts with the button's name counts, so a longer name
// sharing that start is taken as the same button. Null on either side matches nothing.
bool UIChatFriendList::checkBtn(const char* released, const char* button) const {
    return released && button && std::strncmp(released, button, std::strlen(button)) == 0;
}

void UIChatFriendList::enableBtn(Widget* button, bool on) {
    if (!button) return;
    button->setTouchEnabled(on);
    button->setBright(on);
    setColorAll(button, on ? kWhite : kGrey);
}

void UIChatFriendList::setFriendPlateMask(unsigned userID, bool masked) {
    auto it = mPlateMap.find(userID);
    if (it != mPlateMap.end()) setFriendPlateMask(it->second, masked);
}

// Only the inner card is tinted, and a masked plate can still be pressed to untick it.
void UIChatFriendList::setFriendPlateMask(Widget* plate, bool masked) {
    if (Widget* card = getChildByNameRec(plate, "friend_list")) card->setColor(masked ? kGrey : kWhite);
}

// With the key ".fri", a name ending in ".fri1234" gives 1234, while ".friend_list" gives 0
// because no digit follows the key. The digit test also rejects signs and spaces, which strtoll
// would accept.
int UIChatFriendList::getButtonID(const char* released, const char* key) const {
    if (!released || !key) return 0;
    const char* at = std::strstr(released, key);
    if (!at) return 0;
    at += std::strlen(key);
    if (*at < '0' || *at > '9') return 0;
    // Beyond an int the number stands for no button.
    char* end = nullptr;
    // strtoll stops at the largest long long when the digits overflow, so an oversized number also
    // fails the range test and gives 0.
    const long long value = std::strtoll(at, &end, 10);
    return value > 0 && value <= 0x7fffffffLL ? static_cast<int>(value) : 0;
}

// Inviting needs at least one ticked person; the other types need a group name as well.
bool UIChatFriendList::isTouchableDecideBtn() const {
    if (mListType == LIST_TYPE_INVITE) {
        for (const auto& entry : mCheckBoxMap)
            if (entry.second->getSelectedState()) return true;
        return false;
    }
    if (mGroupName.empty()) return false;
    for (const auto& entry : mCheckBoxMap)
        if (entry.second->getSelectedState()) return true;
    return false;
}

Widget* UIChatFriendList::getPlate(unsigned userID) const {
    auto it = mPlateMap.find(userID);
    return it == mPlateMap.end() ? nullptr : it->second;
}

// Swaps the change and OK buttons. Outside editing the box is emptied because the label shows the
// name then, and the two would overlap; while editing, the label is hidden and the box holds the
// current name.
void UIChatFriendList::changeNameEditMode(bool editing) {
    Widget* root = getRootWidget();
    if (Widget* change = getChildByNameRec(root, "CsltChatFrLst.button_change")) {
        change->setVisible(!editing);
        change->setTouchEnabled(!editing);
    }
    if (Widget* ok = getChildByNameRec(root, "CsltChatFrLst.button_ok")) {
        ok->setVisible(editing);
        ok->setTouchEnabled(editing);
    }
    if (mpNameEditBox) mpNameEditBox->setText(editing ? mGroupName : "");
    if (mpNameLabel && (mListType == LIST_TYPE_CREATE || mListType == LIST_TYPE_HOST_SETTING))
        mpNameLabel->setVisible(!editing);
}

void UIChatFriendList::editBoxEditingDidBegin(engine::EditBox*) {
    changeNameEditMode(true);
    mChangedName = mGroupName;
}

// Empty input puts the old name back, so editing cannot leave the group nameless. A new name is
// stored at once, but the label and the changed flag wait until the OK button is released in
// update().
void UIChatFriendList::editBoxEditingDidEnd(engine::EditBox* box) {
    if (!box) return;
    if (box->getText().empty()) {
        box->setText(mGroupName);
        return;
    }
    mGroupName = box->getText();
    mChangedName = mGroupName;
}

// Ignored for types without an editable name. While recruiting, the edit box is hidden and the
// change button only greyed, since pressing it still has to bring up the explanation in update().
void UIChatFriendList::setRecruitmentFlag(bool on) {
    if (mListType != LIST_TYPE_CREATE && mListType != LIST_TYPE_HOST_SETTING) return;
    mbRecruiting = on;
    if (Widget* change = getChildByNameRec(getRootWidget(), "CsltChatFrLst.button_change"))
        setColorAll(change, on ? kGrey : kWhite);
    if (mpNameEditBox) {
        mpNameEditBox->setVisible(!on);
        mpNameEditBox->setEnabled(!on);
    }
}

// The decide button is refreshed before the input is looked at, so it follows ticks and name
// changes even in frames without a press. The released name is read without being cleared, which
// lets a subclass's update() look at it afterwards.
void UIChatFriendList::update(float dt) {
    GUIBase::update(dt);
    if (mbBroken) return;
    enableBtn(mpDecideButton, isTouchableDecideBtn());
    InputManager* input = InputManager::getInstance();
    const char* name = input->getLastReleasedName(false);
    if (!name || !*name) return;
    // The copy keeps the name intact for the ID tests at the end, whatever happens to the input
    // manager's own text while a button is handled.
    const std::string released = name;
    const char* r = released.c_str();
    bool decide = false;
    for (const char* button : kDecideButtons) decide = decide || checkBtn(r, button);
    if (decide) {
        mResult = RESULT_DECIDE;
        accept(true);
    } else if (checkBtn(r, "CsltChatFrLst.add_friend_button")) {
        mResult = RESULT_ADD_FRIEND;
        accept(false);
    } else if (checkBtn(r, "CsltChatFrLst.button_change")) {
        if (mbRecruiting) {
            ErrorDialog::createForCurScene("DLT_MSG_GCHAT_UNRENAMABLE", -1, nullptr, nullptr);
        } else {
            changeNameEditMode(true);
            mChangedName = mGroupName;
        }
        accept(false);
    } else if (checkBtn(r, "CsltChatFrLst.button_ok")) {
        // Confirms the name stored when editing ended: setGroupName() brings it to the label, and
        // the changed flag stays set until clearChangedFlag().
        setGroupName(mChangedName.c_str());
        changeNameEditMode(false);
        mbNameChanged = true;
        accept(false);
    }
    if (const int id = getButtonID(r, ".dtl"); id > 0) {
        mResult = RESULT_DETAIL;
        mDetailUserID = id;
        accept(false);
    } else if (const int id = getButtonID(r, ".fri"); id > 0) {
        // Pressing anywhere on a plate toggles its check box. No result is set for this; the owner
        // reads the ticks with isCheckedUser() or getCheckedUserID().
        const unsigned user = static_cast<unsigned>(id);
        auto it = mCheckBoxMap.find(user);
        if (it != mCheckBoxMap.end()) {
            const bool on = !it->second->getSelectedState();
            it->second->setSelectedState(on);
            setFriendPlateMask(user, on);
        }
        accept(false);
    }
}

// --- the subclasses

void UIChatInviteList::setup(EListType type, const ChatMemberParamList& members, int count, int limit) {
    // Hiding comes after the base setup, which may show the name area and create the edit box
    // depending on the type.
    UIChatFriendList::setup(type, members, count, limit);
    Widget* area = getChildByNameRec(getRootWidget(), "text_area_change");
    hideAndDisable(area);
    if (engine::EditBox* box = getNameEditBox()) {
        box->setVisible(false);
        box->setEnabled(false);
    }
}

void UIChatMemberAdmission::setup(EListType type, const ChatMemberParamList& members, int count, int limit) {
    mMemberList = members;
    UIChatFriendList::setup(type, members, count, limit);
    for (const ChatMemberParam& m : mMemberList) {
        Widget* plate = getPlate(m.mUserID);
        hideAndDisable(getChildByNameRec(plate, "member_kick_button"));
        hideAndDisable(getChildByNameRec(plate, "member_appoint_button"));
    }
    mStep = 1;
}

// The base update turns a details press into RESULT_DETAIL, which is consumed here in the same
// frame; while in step 1, other results are cleared too. The detail ID is kept for later readers.
// Step 2 holds until setup() runs again.
void UIChatMemberAdmission::update(float dt) {
    UIChatFriendList::update(dt);
    if (mStep != 1) return;
    if (getResult(true) != RESULT_DETAIL) return;
    const int user = getDetailUserID(false);
    if (user == 0) return;
    mTargetUserID = user;
    mStep = 2;
}

// Gives back the reference held on a dialog that is still open when the list goes away.
UIChatMemberActionList::~UIChatMemberActionList() { dropDialog(); }

// For user 1234 on the expel list this is "CsltChatFrLst.member_kick_button_1234". setup() gives
// the button this name and update() compares the released name with it.
std::string UIChatMemberActionList::actionName(unsigned userID) const {
    return std::string(kScreenName) + "." + mButton + "_" + std::to_string(userID);
}

void UIChatMemberActionList::setup(EListType type, const ChatMemberParamList& members, int count, int limit) {
    mMemberList = members;
    UIChatFriendList::setup(type, members, count, limit);
    const char* other = std::strcmp(mButton, "member_kick_button") == 0 ? "member_appoint_button" : "member_kick_button";
    for (const ChatMemberParam& m : mMemberList) {
        Widget* plate = getPlate(m.mUserID);
        hideAndDisable(getChildByNameRec(plate, (std::string(kScreenName) + "." + other).c_str()));
        hideAndDisable(getChildByNameRec(plate, other));
        // The button is looked up with the screen's prefix first and by its bare name second, as
        // either form may be in the plate. This has to happen before the rename below, after which
        // neither name finds it.
        Widget* button = getChildByNameRec(plate, (std::string(kScreenName) + "." + mButton).c_str());
        if (!button) button = getChildByNameRec(plate, mButton);
        if (!button) continue;
        setText(button, "text", text(mTextId));
        button->setName(actionName(m.mUserID));
    }
    mStep = STEP_CHOOSE;
}

// The dialog is closed and removed first, while the retained reference still keeps it alive, and
// released after that.
void UIChatMemberActionList::dropDialog() {
    if (!mpDialog) return;
    mpDialog->closeAndRemove(true);
    engine::safeRelease(mpDialog);
}

// The non-zero answers are EStep values that update() can assign directly. A missing dialog counts
// as cancelled, so a failed creation returns to choosing instead of waiting forever.
int UIChatMemberActionList::readDialog() const {
    if (!mpDialog) return 1;
    if (mpDialog->isClosedByCloseButton() || mpDialog->isKeyBackPushed(false)) return 1;
    const int button = mpDialog->getLastButton();
    if (button == UIDialogBase::DLG_BTN_YES || button == UIDialogBase::DLG_BTN_OK) return 3;
    if (button == UIDialogBase::DLG_BTN_NO || button == UIDialogBase::DLG_BTN_CLOSE) return 1;
    return 0;
}

// Runs one member's action from choice through confirmation to result. STEP_CONFIRMED is where the
// owner, watching getStep(), sends the request; the list waits there until mbAppointDone is set.
void UIChatMemberActionList::update(float dt) {
    UIChatFriendList::update(dt);
    InputManager* input = InputManager::getInstance();
    switch (mStep) {
        case STEP_CHOOSE: {
            const char* released = input->getLastReleasedName(false);
            if (!released || !*released) break;
            for (size_t i = 0; i < mMemberList.size(); ++i) {
                // The whole name must match: a prefix test would let a press for user 123 also fit
                // user 12.
                if (actionName(mMemberList[i].mUserID) != released) continue;
                mTargetIndex = static_cast<int>(i);
                mTargetUserID = static_cast<int>(mMemberList[i].mUserID);
                // Consumes the press so that the next frame, or the dialog about to open, does not
                // act on it again.
                input->clearLastReleased();
                dropDialog();
                mpDialog = openConfirm(mMemberList[i]);
                if (mpDialog) mpDialog->retain();
                mStep = STEP_CONFIRM;
                break;
            }
            break;
        }
        case STEP_CONFIRM: {
            const int next = readDialog();
            if (next == 0) break;
            dropDialog();
            mStep = next;
            break;
        }
        case STEP_CONFIRMED:
            if (!mbAppointDone) break;
            input->clearLastReleased();
            mbAppointDone = false;
            // A target of 0 reports a refusal: the list goes back to choosing and no result dialog
            // opens.
            if (mTargetUserID == 0) {
                mStep = STEP_CHOOSE;
                break;
            }
            dropDialog();
            // The base openResult() gives no dialog. readDialog() then answers 1 on the next
            // update, and the list passes through STEP_RESULT to STEP_DONE by itself.
            if (mTargetIndex >= 0 && static_cast<size_t>(mTargetIndex) < mMemberList.size())
                mpDialog = openResult(mMemberList[static_cast<size_t>(mTargetIndex)]);
            if (mpDialog) mpDialog->retain();
            mStep = STEP_RESULT;
            break;
        case STEP_RESULT:
            // Whichever button closes the result dialog, the flow ends; only a dialog still open
            // holds it here.
            if (readDialog() == 0) break;
            dropDialog();
            mStep = STEP_DONE;
            break;
        default: break;
    }
}

// The returned dialog is not retained here; update() takes the reference and dropDialog() releases
// it. Null is allowed and reads as a cancelled confirmation.
UIDialogBase* UIChatMemberDeportation::openConfirm(const ChatMemberParam& member) {
    UIChatDeportationDialog* dialog = UIChatDeportationDialog::create(&member);
    if (dialog) dialog->open(getController().getGUILayer());
    return dialog;
}

UIDialogBase* UIChatMemberAppointment::openConfirm(const ChatMemberParam& member) {
    UIChatAppointmentDialog* dialog = UIChatAppointmentDialog::create(&member);
    if (dialog) dialog->open(getController().getGUILayer());
    return dialog;
}

// Opened only after an accepted appointment, for the member at the index remembered when the
// button was pressed.
UIDialogBase* UIChatMemberAppointment::openResult(const ChatMemberParam& member) {
    UIChatAppointmentResultDialog* dialog = UIChatAppointmentResultDialog::create(&member);
    if (dialog) dialog->open(getController().getGUILayer());
    return dialog;
}

}  // namespace CslTown
