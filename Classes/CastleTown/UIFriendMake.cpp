/*
 * Builds the make-friends menu and the screen for a player without friends, and turns their
 * buttons into mode changes of the friend controller. The menu's init() asks for the bonus
 * information, and the answer's callback stores the counters before setUp() writes the texts and
 * bonus marks from them. Until that answer, the search button is the only one of the three given
 * its texts here. Both screens leave through switchMode().
 */
#include "CastleTown/UIFriendMake.h"

#include "CastleTown/ActCmdFriend.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIFriendFind.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Util/JsonValue.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

constexpr int kFontType = 1;
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
constexpr const char* kNearsButton = "UIFriendMake.frame1_button";
constexpr const char* kInviteButton = "UIFriendMake.frame2_button";
constexpr const char* kFindButton = "UIFriendMake.frame3_button";

void setButtonTexts(engine::ui::Widget* button, const char* titleID, const char* textID) {
    if (!button) return;
    GUIBase::setLabelText(button, "title", UIFriendBase::text(titleID), true, kBlack, 0.f);
    GUIBase::setLabelText(button, "text1", UIFriendBase::text(textID), true, kBlack, 0.f);
}

// Removes the number set by an earlier call first, so that calling again replaces the digits
// instead of drawing new ones over them. A missing holder only skips that removal.
void setNumber(engine::ui::Widget* mark, const char* name, int number) {
    if (engine::ui::Widget* holder = GUIBase::getChildByNameRec(mark, name)) {
        if (engine::Node* old = static_cast<engine::Node*>(holder)->getChildByName("number")) old->removeFromParent();
    }
    GUIBase::createGUIFontForNumberWithParent(mark, name, "number", number, kFontType, 0, kWhite);
}

// The friend screens move on: the controller replaces the current screen.
void switchMode(GUIBase* screen, int mode) {
    // The screen is called from its own update(), so it must outlive setMode(). autorelease() then
    // drops the extra reference later rather than on the spot, where it might be the last one.
    screen->retain();
    if (FriendCtrl* ctrl = FriendCtrl::mpInstance) ctrl->setMode(mode, 0);
    screen->autorelease();
}

}  // namespace

// --- the make-friends menu

UIFriendMake* UIFriendMake::create() { return createScreen(new UIFriendMake()); }

bool UIFriendMake::init() {
    if (!UIFriendBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "FRI_ADD", nullptr);
    createRedVortexText("lead_text", text("FRI_ADD_DESC"), 1, false, false, kBlack, 0.f);
    setButtonTexts(getChildByNameRec(getRootWidget(), kFindButton), "FRI_FIND", "FRI_FIND_DESC2");
    // The marks wait for the bonus answer.
    setVisibility("frame1_castle", false);
    // setUp() only ever shows the marks, so a mark whose bonus is not open stays hidden because of
    // these two lines.
    setVisibility("frame2_new", false);
    sendCmd_bonusInfo();
    scheduleUpdate();
    return true;
}

void UIFriendMake::sendCmd_bonusInfo() {
    // The mark stays up until recCmd_bonusInfoOneCallBack() takes it down, after the buttons have
    // been filled in.
    WaitingMark::waitOn();
    ActCmdFriendBonusInfo cmd;
    cmd.setAcceptEncoding(true);
    cmd.setCallback(this, actcmd_selector(UIFriendMake::recCmd_bonusInfoOneCallBack));
    if (MainController* town = MainController::mpInstance) {
        town->addActCmd(cmd);
        town->sendActCmdForce();
    }
}

void UIFriendMake::recCmd_bonusInfoOneCallBack(const Json::Value& answer) {
    // A failed answer keeps the counters the player had.
    if (PlayerInfo* player = GetCurrentPlayerInfo(); player && ActCmdMgr::msLastErr == 0)
        player->mFriends.setBonusData(answer);
    if (Util::JsonValue::has(answer, "friendRecommend")) {
        // Kept in the controller rather than here, since this menu is replaced when the search
        // opens.
        if (FriendCtrl* ctrl = FriendCtrl::mpInstance) ctrl->mFriendRecommend = answer["friendRecommend"];
    }
    // Must follow setBonusData(), whose counters it reads. It runs after a failed answer too, so
    // the nearby and invitation buttons get their texts either way.
    setUp();
    WaitingMark::waitOff();
}

void UIFriendMake::setUp() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const bool bonusOn = DataBase::MasterData::valueOf(kMasterValueBonusOn) != 0;
    engine::ui::Widget* root = getRootWidget();
    setButtonTexts(getChildByNameRec(root, kNearsButton), "FRI_NEARS", "FRI_NEARS_DESC");
    engine::ui::Widget* castle = getChildByNameRec(root, "frame1_castle");
    // The nearby mark needs bonuses left as well as the master switch: with 3 left and the switch
    // on it appears with a 3 in "NC_last"; with 0 left or the switch off it stays hidden.
    if (player && player->mFriends.mShortRemainNum > 0 && bonusOn && castle) {
        castle->setVisible(true);
        createGUIFontWithParent(castle, "NL_lv", "lv", text("UI_TXT_LV"), kFontType, 0, kWhite);
        // The level comes from the master data and is the same for all players, while the two
        // numbers after it are this player's counters.
        setNumber(castle, "NC_number", DataBase::MasterData::valueOf(kMasterValueBonusCastleLv));
        setNumber(castle, "NL_ruby", player->mFriends.mShortBonusNum);
        setNumber(castle, "NC_last", player->mFriends.mShortRemainNum);
    }
    setButtonTexts(getChildByNameRec(root, kInviteButton), "FRI_INVITE", "FRI_INVITE_DESC");
    engine::ui::Widget* fresh = getChildByNameRec(root, "frame2_new");
    // The invitation mark follows the same rule with the long-term counters, and has no castle
    // level to show.
    if (player && player->mFriends.mLongRemainNum > 0 && bonusOn && fresh) {
        fresh->setVisible(true);
        setNumber(fresh, "NL_ruby", player->mFriends.mLongBonusNum);
        setNumber(fresh, "NC_last", player->mFriends.mLongRemainNum);
    }
}

void UIFriendMake::update(float dt) {
    UIFriendBase::update(dt);
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || !*released) return;
    const std::string name = released;
    // MODE_NONE stands for a release that belongs to none of the three buttons; such a release is
    // dropped before accept() and the mode change.
    int mode = FriendCtrl::MODE_NONE;
    if (name == kNearsButton) mode = FriendCtrl::MODE_NEARS;
    else if (name == kInviteButton) mode = FriendCtrl::MODE_INVITE;
    else if (name == kFindButton) mode = FriendCtrl::MODE_FIND;
    if (mode == FriendCtrl::MODE_NONE) return;
    accept(false);
    // Must be set before the switch, because UIFriendFind reads it while being created. A false
    // left by an earlier detail page would otherwise bring the old results back.
    if (mode == FriendCtrl::MODE_FIND) UIFriendFind::sbClear = true;
    switchMode(this, mode);
}

// --- the no-friends screen

UIFriendNone* UIFriendNone::create() { return createScreen(new UIFriendNone()); }

bool UIFriendNone::init() {
    if (!UIFriendBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, "FRI_ADD", nullptr);
    setLabelText("frame_title", text("FRI_ADD"), true);
    setLabelText("lead_text", text("FRI_MAKE_DESC"), true);
    setLabelText("text", text("FRI_NO_FRIEND"), true);
    if (engine::ui::Widget* add = getChildByNameRec(getRootWidget(), "FriendNone.add_friend_button"))
        setLabelText(add, "text", text("FRI_ADD"), true, kBlack, 0.f);
    setFriendCountLabels();
    for (const char* name : {"image_navigator1", "image_navigator2"}) {
        engine::ui::Widget* view = getChildByNameRec(getRootWidget(), name);
        if (!view) continue;
        // The layout's picture is made transparent, as the view serves only as the place to which
        // the animated model is attached.
        view->setOpacity(0);
        GUIAEAnm* model = GUIAEAnm::create("FIT", "std", kNavigatorUnitID, 0, true);
        // A model that can't be made is skipped, and the rest of the screen is still set up.
        if (!model) continue;
        // The second looks at the first.
        if (view->getName() == std::string("image_navigator2")) model->setScaleX(-1.f);
        view->addChild(model);
    }
    scheduleUpdate();
    return true;
}

void UIFriendNone::update(float dt) {
    UIFriendBase::update(dt);
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    // The released name carries the screen name as its prefix. The pointer is turned into a string
    // so that the characters are compared, not the addresses.
    if (!released || std::string(released) != "FriendNone.add_friend_button") return;
    accept(false);
    switchMode(this, FriendCtrl::MODE_MAKE);
}

}  // namespace CslTown
