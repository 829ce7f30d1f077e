/*
 * Holds what the friend screens share: placement on the town's frame, common labels, and the rows
 * of found players from building to removal. A row's buttons carry the player's list index in
 * their names, written by makeFoundRow and read back by rowIndexOf when a name comes in from a
 * release. The players come from the request controller's list through foundPlayers, and
 * answerFoundPlayer sends the matching request for one of them.
 */
#include "CastleTown/UIFriendBase.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "Chat/FriendActCmdCtrl.h"
#include "GUI/UIDialogBase.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/TextManager.h"
#include "engine/ui/Widget.h"

namespace CslTown {

UIFriendBase::UIFriendBase(const char* name, const char* layout)
    : GUIBase(name ? name : "", layout ? layout : "", engine::Point(0.f, 0.f), 0, kTouchPriorityWindow) {}

UIFriendBase* UIFriendBase::create() { return create("UIFriendBase", ""); }

UIFriendBase* UIFriendBase::create(const char* name, const char* layout) {
    auto* screen = new UIFriendBase(name, layout);
    // A screen that fails init has not been autoreleased yet, so it is deleted directly. A
    // successful one is handed out autoreleased.
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool UIFriendBase::init() {
    if (!GUIBase::init()) return false;
    placeOnTownFrame(*this);
    return true;
}

// Static and taking any GUIBase, so it also serves screens that do not derive from this class.
// Without a frame the screen keeps its own depth and touch priority.
void UIFriendBase::placeOnTownFrame(GUIBase& screen) {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) {
        // Added to the screen's present order: 0 with a frame background at 10 gives 11, one above
        // it. A second call would raise the screen again, so place a screen once.
        screen.setLocalZOrder(screen.getLocalZOrder() + frame->getBGZ() + 1);
        screen.setTouchPriority(frame->getTouchPriority());
    }
    if (screen.getRootWidget()) {
        screen.setupTouchEvent();
        screen.setTouchEnabled(true);
    }
    if (MainController* town = MainController::mpInstance) town->addNodeToGUILayer(&screen);
}

// Never returns null, so callers can pass the result straight on to the label functions.
const char* UIFriendBase::text(const char* id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    const char* t = texts ? texts->getText(id) : nullptr;
    return t ? t : "";
}

// Touch-begins reach the layout's widgets.
bool UIFriendBase::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Naming TouchGroup calls its version directly and bypasses any override in the classes
    // between.
    return engine::ui::TouchGroup::ccTouchBegan(touch, event);
}

bool UIFriendBase::setFriendUnitIcon(engine::ui::Widget* view, const char* widgetName, int unitID,
                                     const char* leaderUnitName) {
    return setUnitIconToImageView(view, widgetName, unitID, leaderUnitName ? leaderUnitName : "", false);
}

namespace {
constexpr int kFontType = 1;
constexpr int kDefaultLeaderUnitID = 10000;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Point kReqMarkPos(60.f, 56.f);
}  // namespace

void UIFriendBase::setFriendCountLabels() {
    setLabelText("friend_text", text("FRI_FRIEND"), true);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    char count[32];
    // Two digits at least: 5 friends of 50 give "05/50", and without a player the label reads
    // "00/00".
    std::snprintf(count, sizeof count, "%02d/%02d", player ? player->getFriendCount() : 0,
                  player ? player->getFriendMax() : 0);
    // The previous count label is removed first, otherwise each refresh would put another one on
    // top of it.
    engine::ui::Widget* holder = getChildByNameRec(getRootWidget(), "NC_number");
    if (engine::Node* old = holder ? static_cast<engine::Node*>(holder)->getChildByName("count") : nullptr)
        old->removeFromParent();
    createGUIFontWithParent(getRootWidget(), "NC_number", "count", count, kFontType, 0, kWhite);
}

// Clones the template and fills in the copy, which is not attached to anything yet; placeFoundRow
// does that. Null when there is no template or the clone fails.
engine::ui::Widget* UIFriendBase::makeFoundRow(engine::ui::Widget* templ, const NearsInfo& player, int index,
                                               const char* requestButton, const char* requestTextID, bool refuse) {
    engine::ui::Widget* row = templ ? templ->clone() : nullptr;
    if (!row) return nullptr;
    setLabelText(row, "user_name", player.mName, true, kBlack, 0.f);
    createGUIFontWithParent(row, "SL_lv", "lv", text("UI_TXT_LV"), kFontType, 0, kWhite);
    createGUIFontForNumberWithParent(row, "NL_number", "castleLv", player.mCastleLv, kFontType, 0, kWhite);
    // A leader unit ID of 0 means none is set, so the default unit's icon is shown.
    const int unit = player.mLeaderUnitID != 0 ? player.mLeaderUnitID : kDefaultLeaderUnitID;
    setFriendUnitIcon(row, "unit", unit, player.mLeaderUnitName.c_str());
    const std::string screen = getScreenName() + ".";
    // Finds a button by its layout name, the screen name plus a dot and the button, then renames
    // it to the prefix and a four-digit index. Index 7 with prefix ACC becomes "ACC0007". The new
    // name is what ties a release to its player, so the lookup has to come before the rename.
    auto label = [&](const char* button, const char* textID, const char* prefix) {
        engine::ui::Widget* b = getChildByNameRec(row, screen + button);
        if (!b) return;
        setLabelText(b, "text", text(textID), true, kBlack, 0.f);
        char name[32];
        std::snprintf(name, sizeof name, "%s%04d", prefix, index);
        b->setName(name);
    };
    label("details_friend_button", "FRI_BTN_DETAIL", "DET");
    label(requestButton, requestTextID, "ACC");
    if (refuse) {
        label("refuse_friend_short_button", "FRI_BTN_REFUSE", "REF");
        if (GUIFriendReqMark* mark = GUIFriendReqMark::create()) {
            mark->setPosition(kReqMarkPos);
            row->addChild(mark);
        }
    }
    return row;
}

FriendActCmdCtrl* UIFriendBase::requests() { return FriendActCmdCtrl::mpInstance; }

// True when the player had already sent a request, which is then accepted; `applyType` plays no
// part in that case. False when a new application goes out instead.
bool UIFriendBase::answerFoundPlayer(FriendActCmdCtrl& requests, const NearsInfo& player, int applyType) {
    if (player.mStatus == FRIEND_STATUS_REQUEST) {
        requests.sendCmd_friendApplyAllow(player.mUserID);
        return true;
    }
    requests.sendCmd_friendApply(player.mUserID, applyType);
    return false;
}

// The reverse of the naming in makeFoundRow: "ACC0012" with prefix ACC gives 12 if `count` is
// above 12, otherwise -1. Exactly four digits are required, so indexes from 0 to 9999 can be read
// back and atoi cannot overflow.
int UIFriendBase::rowIndexOf(const std::string& name, const char* prefix, size_t count) {
    const size_t len = std::strlen(prefix);
    if (name.size() != len + 4 || name.compare(0, len, prefix) != 0) return -1;
    // atoi alone would accept a sign or stop at the first letter, so a name like "ACC12x4" would
    // pass as 12.
    for (size_t k = len; k < name.size(); ++k)
        if (name[k] < '0' || name[k] > '9') return -1;
    const int index = std::atoi(name.c_str() + len);
    return static_cast<size_t>(index) < count ? index : -1;
}

// `index` is the place in the player list and goes into the name, while `cell` is the place on
// screen and picks the column. They differ once players are left out of the display.
void UIFriendBase::placeFoundRow(engine::ui::Widget* scroll, engine::ui::Widget* row, int index, int cell, float left,
                                 float& y, std::vector<engine::ui::Widget*>& rows) {
    const bool right = (cell % 2) == 1;
    row->setPosition(engine::Point(right ? left + kColumnGap : left, y));
    // Only the right cell moves `y` down: cells 0 and 1 share a line and cell 2 starts the next.
    // Callers must pass the same `y` through with consecutive cells.
    if (right) y -= kCellHeight;
    char name[32];
    std::snprintf(name, sizeof name, "nears%03d", index);
    row->setName(name);
    scroll->addChild(row);
    row->setVisible(true);
    rows.push_back(row);
    if (InputManager* input = InputManager::getInstance()) input->setupTouchEvent(row, nullptr);
}

bool UIFriendBase::isShownPlayer(const NearsInfo& player) {
    return player.mStatus == FRIEND_STATUS_NONE || player.mStatus == FRIEND_STATUS_REQUEST;
}

const std::vector<NearsInfo>& UIFriendBase::foundPlayers(int& shown) {
    // Static because a reference to it is returned when there is no request controller.
    static const std::vector<NearsInfo> kNobody;
    const FriendActCmdCtrl* req = FriendActCmdCtrl::mpInstance;
    const std::vector<NearsInfo>& found = req ? req->getNearsList() : kNobody;
    shown = 0;
    // Adds 1 for each player to be shown, so `shown` can be smaller than the list's size. Callers
    // must still test isShownPlayer while walking the list.
    for (const NearsInfo& n : found) shown += isShownPlayer(n);
    return found;
}

void UIFriendBase::removeRows(std::vector<engine::ui::Widget*>& rows) {
    for (engine::ui::Widget* row : rows) {
        // Unregistered before it is detached, since `rows` holds no reference and removal from the
        // parent may free the row.
        if (InputManager* input = InputManager::getInstance()) input->removeTouchEvent(row);
        if (row->getParent()) row->removeFromParent();
    }
    rows.clear();
}

void UIFriendBase::removeDialog(UIDialogBase*& dialog) {
    if (!dialog) return;
    // The dialog may have left its parent already; the caller's reference is still released in
    // that case.
    if (dialog->getParent()) dialog->removeFromParent();
    engine::safeRelease(dialog);
}

}  // namespace CslTown
