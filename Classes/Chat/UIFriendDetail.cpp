/*
 * Shows one player's details as a page of the friend screens and carries out what its buttons
 * offer: befriending, deleting, refusing, inviting, chatting and trial attacks. The player and the
 * page type sit in the statics sInfo and sType, which have to be filled before create, because
 * init picks title, panels and buttons from them. update then drives the page as a state machine
 * over mStep: updateInput turns a released button into a dialog or a server request, and later
 * steps poll for the dialog's button or the request's end. The outcome is left in the static
 * sUIResult, and changeUIMode hands control back to FriendCtrl, after which update does nothing
 * more.
 */
#include "Chat/UIFriendDetail.h"

#include <cstdio>
#include <string>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/UIFriendBase.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UIBtlReport.h"
#include "CastleTown/WidgetSwitchingDisplayCtrl.h"
#include "CastleTown/ui/UIFriendDialog.h"
#include "GUI/ErrorDialog.h"
#include "GUI/GUILeagueIcon.h"
#include "GUI/InputManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/ui/Widget.h"

namespace CslTown {

// These are static so that they outlive a page: the setup functions fill sInfo and sType when no
// page exists yet, and sUIResult can still be read once the page is gone.
NearsInfo UIFriendDetail::sInfo;
int UIFriendDetail::sType = UIFriendDetail::DETAIL_TYPE_FRIEND;
int UIFriendDetail::sUIResult = UIFriendDetail::RESULT_REFUSE_FAILED;

namespace {

// The comma expression runs the registration during static initialization and yields true, so the
// constant exists for its side effect. The callback puts the three statics back, since they would
// otherwise carry one session's player over a state reset.
const bool kResetRegistered = (engine::registerStateReset("CslTown::UIFriendDetail",
                                                          [] {
                                                              UIFriendDetail::sInfo = NearsInfo();
                                                              UIFriendDetail::sType = 0;
                                                              UIFriendDetail::sUIResult =
                                                                  UIFriendDetail::RESULT_REFUSE_FAILED;
                                                          }),
                               true);

// These names serve twice: init and setupPanels look the widgets up by them, and updateInput
// compares them with the name of the released widget. A rename in the layout has to be followed
// here, or the button loses both its caption and its action.
constexpr const char* kRequestButton = "FriendDetail.request_friend_long_button";
constexpr const char* kDemandButton = "FriendDetail.demand_friend_long_button";
constexpr const char* kDeleteButton = "FriendDetail.delete_friend_long_button";
constexpr const char* kRefuseButton = "FriendDetail.refuse_friend_long_button";
constexpr const char* kInviteButton = "FriendDetail.invite_friend_long_button";
constexpr const char* kAttackButton = "FriendDetail.try_attack_long_button";
constexpr const char* kChatButton = "FriendDetail.chat_friend_long_button";
constexpr const char* kAdmissionNo = "FriendDetail.admission_no_button";
constexpr const char* kAdmissionOk = "FriendDetail.admission_ok_button";
constexpr int kFontType = 1;
// Answer to a friend request (step 8) that is reported with the "already requested" message
// instead of the general connection error.
constexpr int kErrRequested = 10121;
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kBlack(0, 0, 0);

const auto text = &UIFriendBase::text;

int masterValue(int id) { return DataBase::MasterData::valueOf(id); }

int friendMode() { return FriendCtrl::mpInstance ? FriendCtrl::mpInstance->getMode() : 0; }

// Either sign is enough. A record converted from FriendInfo gets mIsFriend from its status, while
// a NearsInfo is taken over as it came, so the two fields need not agree there.
bool shownIsFriend() { return UIFriendDetail::sInfo.mIsFriend != 0 || UIFriendDetail::sInfo.mStatus == 3; }

// Enabled, touchable and white, or untouchable and grey.
void setButtonUsable(engine::ui::Widget* button, bool usable) {
    if (!button) return;
    button->setTouchEnabled(usable);
    GUIBase::setColorAll(button, usable ? kWhite : kGrey);
}

// "%d" placeholders replaced in order.
std::string fillNumbers(const char* format, std::initializer_list<int> numbers) {
    // The search restarts at the front each time, which works because a replaced number contains
    // no "%d" itself. "%dW %dL %dD" with 5, 2, 1 becomes "5W 2L 1D". Surplus numbers are dropped,
    // surplus placeholders stay in the text, and a null format gives an empty string.
    std::string out = format ? format : "";
    for (int n : numbers) {
        const size_t at = out.find("%d");
        if (at == std::string::npos) break;
        out.replace(at, 2, std::to_string(n));
    }
    return out;
}

}  // namespace

UIFriendDetail::UIFriendDetail() : UIFriendBase(kScreenName, kLayoutFile), Singleton<UIFriendDetail>(this) {
    (void)kResetRegistered;
    // Constructing a page wipes the previous page's outcome, so whoever needs that result has to
    // read it before the next page is created.
    sUIResult = RESULT_NONE;
}

UIFriendDetail::~UIFriendDetail() { removeDialog(); }

// --- the shown player

void UIFriendDetail::setupInfoFromFriendInfo(EDetailType type, const FriendInfo* r) {
    // A null record is allowed and leaves a blank player. A live page gets its values refreshed
    // through updateInfo, but its title, panels and buttons were chosen in init and do not follow
    // a changed type; that takes a new page.
    sType = type;
    NearsInfo n;
    if (r) {
        n.mUserID = r->mUserID;
        n.mLeaderUnitID = r->mLeaderUnitID;
        n.mCastleLv = r->mCastleLv;
        n.mCannonLv = r->mCannonLv;
        n.mLeagueClass = r->mLeagueClass;
        n.mUmap = r->mUmapCount;
        n.mTsuyoPt = r->mTsuyoPt;
        n.mMaxTsuyoPt = r->mMaxTsuyoPt;
        n.mCenterWallLv = r->mCenterWallLv;
        n.mSideWallLv = r->mSideWallLv;
        n.mUnitCount = r->mUnitCount;
        n.mAccessTime = r->mAccessTime;
        n.mName = r->mName;
        n.mFriendCode = r->mFriendCode;
        n.mLeaderUnitName = r->mLeaderUnitName;
        n.mStatus = r->mStatus;
        n.mWinLose = r->mWinLose;
        for (int i = 0; i < 3; ++i) {
            n.mTrophyCount[i] = r->mTrophyCount[i];
            // The badge counts come through FriendInfo's accessor here, while copyDetail2Friend
            // writes them straight into the array. Index i means the same rank in both directions.
            n.mHaveBadgeByRank[i] = r->getCharaBadgeByRank(i);
        }
        // NearsInfo has a friend flag of its own, which is derived from the status so that
        // shownIsFriend and the title agree with it.
        n.mIsFriend = r->mStatus == FRIEND_STATUS_FRIEND ? 1 : 0;
    }
    sInfo = n;
    if (mpInstance) mpInstance->updateInfo();
}

void UIFriendDetail::setupInfoFromNearsInfo(EDetailType type, const NearsInfo* r) {
    sType = type;
    sInfo = r ? *r : NearsInfo();
    if (mpInstance) mpInstance->updateInfo();
}

// The reverse of setupInfoFromFriendInfo, used to hand the shown player to dialogs that take a
// FriendInfo. mIsFriend is not carried over; mStatus holds that knowledge on the FriendInfo side.
// A field added to one of the two functions belongs in the other as well.
void UIFriendDetail::copyDetail2Friend(FriendInfo& out) {
    const NearsInfo& n = sInfo;
    out.mUserID = n.mUserID;
    out.mLeaderUnitID = n.mLeaderUnitID;
    out.mCastleLv = n.mCastleLv;
    out.mCannonLv = n.mCannonLv;
    out.mLeagueClass = n.mLeagueClass;
    out.mUmapCount = n.mUmap;
    out.mTsuyoPt = n.mTsuyoPt;
    out.mMaxTsuyoPt = n.mMaxTsuyoPt;
    out.mCenterWallLv = n.mCenterWallLv;
    out.mSideWallLv = n.mSideWallLv;
    out.mUnitCount = n.mUnitCount;
    out.mAccessTime = n.mAccessTime;
    out.mName = n.mName;
    out.mFriendCode = n.mFriendCode;
    out.mLeaderUnitName = n.mLeaderUnitName;
    out.mStatus = n.mStatus;
    out.mWinLose = n.mWinLose;
    for (int i = 0; i < 3; ++i) {
        out.mTrophyCount[i] = n.mTrophyCount[i];
        out.mHaveBadgeByRank[i] = n.mHaveBadgeByRank[i];
    }
}

void UIFriendDetail::copyDetail2Nears(NearsInfo& out) { out = sInfo; }

// --- the page

UIFriendDetail* UIFriendDetail::create(EDetailControlType control, bool inviteEnabled) {
    // One page lives at a time. The instance pointer is cleared before the old page is detached,
    // so it is null when the new page's Singleton base is constructed.
    if (UIFriendDetail* live = mpInstance) {
        mpInstance = nullptr;
        if (live->getParent()) live->removeFromParent();
    }
    auto* page = new UIFriendDetail();
    // On failure the page has not been given to autorelease yet, so it is deleted directly, after
    // leaving any parent it may have got. Calling autorelease before init would make this delete a
    // double release.
    if (!page->init(control, inviteEnabled)) {
        if (page->getParent()) page->removeFromParent();
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool UIFriendDetail::init(EDetailControlType control, bool inviteEnabled) {
    // Everything below looks widgets up under the root, so a layout that did not load ends the
    // setup here and create returns null.
    if (!UIFriendBase::init() || !getRootWidget()) return false;
    mControl = control;
    mbInviteEnabled = inviteEnabled;
    mStep = 0;
    engine::ui::Widget* root = getRootWidget();
    setLabelText("friend_text", text("FRI_FRIEND"), true);
    // The count is padded to two digits, so 7 friends of 50 show as "07/50". Without player data
    // the number is left out.
    if (const PlayerInfo* player = GetCurrentPlayerInfo()) {
        char count[32];
        std::snprintf(count, sizeof count, "%02d/%02d", player->getFriendCount(), player->getFriendMax());
        createGUIFontWithParent(root, "NC_number", "count", count, kFontType, 0, kWhite);
    }
    setupTitle();

    engine::ui::Widget* details = getChildByNameRec(root, "details");
    static const LabelTextEntry kDetailTexts[] = {
        {"rede_text", "FRI_UNIT_DESC"},           {"castle_status.castle_text", "FRI_CASTLE"},
        {"gun_status.gun_text", "FRI_CANNON"},    {"wall1_status.wall1_text", "FRI_WALL_C"},
        {"wall2_status.wall2_text", "FRI_WALL_S"}, {"unit_status.unit_text", "FRI_UNIT_COUNT"},
        {"gun_status.attack_text", "FRI_CANNON_ATK"}, {"wall1_status.defense_text", "FRI_WALL_DEF"},
        {"wall2_status.defense_text", "FRI_WALL_DEF"},
    };
    _setupLabelTextHierarchy(details, kDetailTexts, static_cast<int>(sizeof kDetailTexts / sizeof kDetailTexts[0]));
    // Four status rows get an "LV" label. unit_status is missing from the list because its number
    // is a count of units, not a level.
    for (const char* status : {"castle_status", "gun_status", "wall1_status", "wall2_status"})
        createGUIFontWithParent(getChildByNameRec(details, status), "SR_lv", "lv", text("UI_TXT_LV"), kFontType, 0,
                                kWhite);

    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (engine::ui::Widget* attack = getChildByNameRec(root, kAttackButton)) {
        createGUIFontForNumberWithParent(attack, "NR_try", "try", player ? player->mFriendAttackCount : 0, kFontType,
                                         0, kWhite);
        setLabelText(attack, "text", text("FRI_TRY_ATTACK"), true, kBlack, 0.f);
    }
    static const struct {
        const char* button;
        const char* textID;
    } kButtons[] = {{kDeleteButton, "FRI_DETAIL_BTN_DELETE"}, {kDemandButton, "FRI_BTN_ACCEPT"},
                    {kRequestButton, "FRI_DETAIL_BTN_REQUEST"}, {kChatButton, "FRI_DETAIL_BTN_CHAT"},
                    {kInviteButton, "FRI_DETAIL_BTN_INVITE"}, {kRefuseButton, "FRI_DETAIL_BTN_REFUSE"},
                    {kAdmissionNo, "FRI_BTN_REFUSE"}, {kAdmissionOk, "FRI_BTN_ACCEPT"}};
    // Captions go on all of these buttons, whatever the page type; which of them can be seen is
    // settled further down by setupPanels and the attack button's own branch.
    for (const auto& b : kButtons) setLabelText(getChildByNameRec(root, b.button), "text", text(b.textID), true, kBlack, 0.f);
    setInviteBtnEnabled(inviteEnabled);

    // The order matters: setupPanels may set this friend mark again for the invite and ranking
    // types, so it has to run after this line.
    setVisibility("image_symbol_friend", shownIsFriend());
    for (const char* hidden : {"FriendDetail.chat_start_button", "FriendDetail.member_plus_button",
                               "FriendDetail.chat_ok_button", "gauge_frame", "frame_invite_id"})
        setEnabledAndVisibility(hidden, false, false);
    setupPanels();

    engine::ui::Widget* attack = getChildByNameRec(root, kAttackButton);
    // The battle record and the trial attack belong to the plain friend page. This block runs
    // after setupPanels so that it has the last word on the attack button.
    if (sType == DETAIL_TYPE_FRIEND) {
        const WinLoseData& wl = sInfo.mWinLose;
        setLabelText("text_fight", fillNumbers(text("FRI_RECORD"), {wl.winCount, wl.loseCount, wl.drawCount}), true);
        setVisibility("text_fight", true);
        if (attack) {
            attack->setVisible(true);
            // The button stays visible but grey and untouchable once the player's
            // mIsPlayFriendAttack is 1. Without player data it counts as usable.
            setButtonUsable(attack, !(player && player->mIsPlayFriendAttack == 1));
        }
    } else {
        if (attack) {
            attack->setVisible(false);
            attack->setTouchEnabled(false);
        }
        setVisibility("text_fight", false);
    }
    updateInfo();
    scheduleUpdate();
    return true;
}

// Chooses two texts separately: desc explains the page inside the layout, and title goes to the
// town's window frame. The controller's mode decides first and the page type second; the switch at
// the end may then replace the frame title by type alone.
void UIFriendDetail::setupTitle() {
    const char* title = "FRI_FRIEND";
    const char* desc = nullptr;
    const int mode = friendMode();
    const bool isFriend = shownIsFriend();
    // Friendship outranks the report type: a friend opened from a battle report gets the ordinary
    // friend description and keeps the default title. A stranger of type DETAIL_TYPE_REPORT_SIEGE
    // gets BREP_SIEGE_TARGET and FRI_DETAIL_DESC_EN instead.
    if (mode == FriendCtrl::MODE_DETAIL_REPORT) {
        if (isFriend) desc = "FRI_DETAIL_DESC";
        else if (sType == DETAIL_TYPE_REPORT_DEF_SINGLE) title = "BREP_DEF_SINGLE", desc = "FRI_DETAIL_DESC_EN";
        else if (sType == DETAIL_TYPE_REPORT_SIEGE) title = "BREP_SIEGE_TARGET", desc = "FRI_DETAIL_DESC_EN";
        else if (sType == DETAIL_TYPE_REPORT_OPPONENT) title = "BREP_OPPONENT", desc = "FRI_DETAIL_DESC_EN";
        else if (sType == DETAIL_TYPE_REPORT_DETAIL) title = "BREP_FRI_DETAIL_TITLE", desc = "FRI_DETAIL_DESC_AT";
        else title = "FRI_NOT_FRIEND", desc = "FRI_DETAIL_DESC_AT";
    } else if (mode == FriendCtrl::MODE_DETAIL_FIND) {
        desc = "FRI_FOUND_USER_DESC";
    } else if (sType == DETAIL_TYPE_APPLICANT) {
        title = "GCHAT_FRI_DETAIL_TITLE", desc = "GCHAT_FRI_DETAIL_DESC";
    } else {
        desc = isFriend || sType == DETAIL_TYPE_FRIEND ? "FRI_DETAIL_DESC" : "FRI_DETAIL_DESC_NP";
    }
    if (engine::ui::Widget* holder = getChildByNameRec(getRootWidget(), "null"))
        setLabelTextByNameHierarchy(holder, "icon_mark.text", text(desc), true, false);

    int icon = 6;
    // Types without a case keep icon 6 and the title chosen above. A DETAIL_TYPE_FOUND page in
    // find mode, for instance, keeps FRI_FOUND_USER_DESC as its description, but the frame shows
    // icon 7 and FRI_ADD.
    const char* frameTitle = title;
    switch (sType) {
        case DETAIL_TYPE_NOT_FRIEND:
        case DETAIL_TYPE_REQUEST_DISABLED: icon = 7, frameTitle = "FRI_NOT_FRIEND"; break;
        case DETAIL_TYPE_REQUESTED: icon = 7; break;
        case DETAIL_TYPE_CHAT_INVITE: frameTitle = "GCHAT_TTL_INVITE_SEL"; break;
        case DETAIL_TYPE_FOUND: icon = 7, frameTitle = "FRI_ADD"; break;
        case DETAIL_TYPE_APPLICANT: icon = 58; break;
        default: break;
    }
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(icon, frameTitle, nullptr);
}

void UIFriendDetail::setupPanels() {
    const char* panels[] = {"request", "friend", "waiting", "demand", "invite", "chat"};
    // Types ordered after DETAIL_TYPE_APPLICANT leave the panels untouched. The test relies on the
    // order of the enum, so a new type's position decides whether it takes part in the switching
    // below.
    if (sType > DETAIL_TYPE_APPLICANT) return;
    auto shown = [](const char* panel) {
        const std::string p = panel;
        switch (sType) {
            case DETAIL_TYPE_FRIEND: return p == "friend";
            case DETAIL_TYPE_NOT_FRIEND:
            case DETAIL_TYPE_REQUEST_DISABLED:
            case DETAIL_TYPE_FOUND: return p == "request";
            case DETAIL_TYPE_REQUESTED: return p == "waiting";
            // The one type that shows two panels at once. The friend panel's own actions make no
            // sense while choosing whom to invite, so they are switched off after the loop.
            case DETAIL_TYPE_CHAT_INVITE: return p == "friend" || p == "invite";
            case DETAIL_TYPE_RANKING: return p == "friend";
            case DETAIL_TYPE_APPLICANT: return p == "chat";
            default: return false;
        }
    };
    for (const char* panel : panels) setEnabledAndVisibility(panel, shown(panel), shown(panel), true);
    engine::ui::Widget* root = getRootWidget();
    // Has to follow the loop, which has just enabled the request panel; the button then stays
    // visible but grey and cannot be pressed.
    if (sType == DETAIL_TYPE_REQUEST_DISABLED) setButtonUsable(getChildByNameRec(root, kRequestButton), false);
    if (sType == DETAIL_TYPE_CHAT_INVITE || sType == DETAIL_TYPE_RANKING) {
        // On a ranking page the friend mark is shown whatever the record says; on an invite page
        // it depends on the actual friendship.
        setVisibility("image_symbol_friend", sType == DETAIL_TYPE_RANKING || shownIsFriend());
        for (const char* b : {kDeleteButton, kChatButton, kAttackButton}) setEnabledAndVisibility(b, false, false);
    }
}

void UIFriendDetail::setInviteBtnEnabled(bool enabled) {
    // The wish is remembered even when the layout has no such button.
    mbInviteEnabled = enabled;
    engine::ui::Widget* button = getChildByNameRec(getRootWidget(), kInviteButton);
    if (!button) return;
    button->setEnabled(enabled);
    setButtonUsable(button, enabled);
}

// Writes the values of sInfo into the widgets. It runs once from init and again whenever new data
// arrives for a live page, so each part has to remove what an earlier run created before adding
// its own.
void UIFriendDetail::updateInfo() {
    engine::ui::Widget* root = getRootWidget();
    if (!root) return;
    const NearsInfo& n = sInfo;
    setLabelText("user_name", n.mName, true);
    engine::ui::Widget* details = getChildByNameRec(root, "details");
    std::string login;
    n.mAccessTime.getLastLoginFormatString(HTTPDataMediator::getVirtualServerTime(), login, true, true, true);
    setLabelText(details, "login_text", login, true, kBlack, 0.f);
    // A record without a leader unit, such as the blank one left by a null setup, shows unit 10000
    // instead.
    setFriendUnitIcon(details, "unit", n.mLeaderUnitID > 0 ? n.mLeaderUnitID : 10000, n.mLeaderUnitName.c_str());
    const struct {
        const char* status;
        const char* name;
        int value;
    } kLevels[] = {{"castle_status", "castleLv", n.mCastleLv}, {"gun_status", "cannonLv", n.mCannonLv},
                   {"wall1_status", "wall1Lv", n.mCenterWallLv}, {"wall2_status", "wall2Lv", n.mSideWallLv},
                   {"unit_status", "unitCount", n.mUnitCount}};
    for (const auto& l : kLevels) {
        engine::ui::Widget* status = getChildByNameRec(details, l.status);
        if (!status) continue;
        // The number widgets are found again by the name given at creation. Without this removal a
        // second run would draw the new level on top of the old one.
        if (engine::ui::Widget* old = getChildByNameRec(status, l.name)) old->removeFromParent();
        createGUIFontForNumberWithParent(status, "NL_number", l.name, l.value, kFontType, 0, kWhite);
    }

    // The points, one after another.
    if (mpSwitcher) {
        // The switcher refers to the frames of the previous run, so it is dropped and built anew;
        // which frames take part can change with the player's league class.
        mpSwitcher->removeFromParent();
        mpSwitcher = nullptr;
    }
    // Strength points appear from a league class set in the master data. Below it just the uma
    // points take part; at or above it the current strength joins, and the highest strength too
    // unless it is negative. With a highest value of -1, two frames take turns.
    const bool strength = n.mLeagueClass >= masterValue(kValueStrengthClass);
    const struct {
        const char* frame;
        const char* placeholder;
        const char* name;
        int value;
        bool shown;
    } kPoints[] = {{"class_headline", "NR_umap", "umaPoint", n.mUmap, true},
                   {"frame_tsuyop", "NR_tsuyop", "tsuyoPoint", n.mTsuyoPt, strength},
                   {"frame_tsuyop_highest", "NR_tsuyop", "mtsuyoPoint", n.mMaxTsuyoPt, strength && n.mMaxTsuyoPt >= 0}};
    WidgetSwitchingDisplayCtrl* switcher = WidgetSwitchingDisplayCtrl::create(kPointSwitchFrames);
    for (const auto& p : kPoints) {
        engine::ui::Widget* frame = getChildByNameRec(root, p.frame);
        if (!frame) continue;
        if (engine::ui::Widget* old = getChildByNameRec(frame, p.name)) old->removeFromParent();
        createGUIFontForNumberWithParent(frame, p.placeholder, p.name, p.value, kFontType, 0, kWhite);
        // Frames that are not shown still get their number but are hidden and kept out of the
        // switcher, so it cannot bring them up.
        frame->setVisible(p.shown);
        if (p.shown && switcher) switcher->setBadge(frame);
    }
    if (switcher) {
        switcher->start();
        addChild(switcher);
        mpSwitcher = switcher;
    }

    if (engine::ui::Widget* holder = getChildByNameRec(root, "image_class")) {
        holder->removeAllChildren();
        if (GUILeagueIcon* icon = GUILeagueIcon::create(0, n.mLeagueClass)) holder->addChild(icon);
    }

    // Fills a row of three icons with three counts. Trophies and badges use the same icon names
    // but opposite orders: for trophies values[0] goes to icon_trophy_d1, for badges (reversed)
    // values[0] goes to icon_trophy_d3 and values[2] to icon_trophy_d1.
    auto counts = [&](const char* statusName, const char* textID, const int (&values)[3], bool reversed) {
        engine::ui::Widget* status = getChildByNameRec(root, statusName);
        if (!status) return;
        status->setVisible(true);
        setLabelText(status, "unit_text", text(textID), true, kBlack, 0.f);
        static const char* const kIcons[] = {"icon_trophy_d1", "icon_trophy_d2", "icon_trophy_d3"};
        for (int i = 0; i < 3; ++i) {
            engine::ui::Widget* icon = getChildByNameRec(status, kIcons[reversed ? 2 - i : i]);
            if (!icon) continue;
            if (engine::ui::Widget* old = getChildByNameRec(icon, "number")) old->removeFromParent();
            createGUIFontForNumberWithParent(icon, "NL_number", "number", values[i], kFontType, 0, kWhite);
        }
    };
    if (masterValue(kValueTrophies) != 0) counts("trophy_status", "TRP_GET_TROPHY", n.mTrophyCount, false);
    if (masterValue(kValueBadges) == 0) setVisibility("badge_status", false);
    else counts("badge_status", "FRI_BADGE", n.mHaveBadgeByRank, true);
}

// --- steps

void UIFriendDetail::openDialog(UIDialogBase* dialog, bool opened) {
    removeDialog();
    if (!dialog || !opened) return;
    engine::safeAssign(mpDialog, dialog);
}

// Detaches the dialog and gives up the reference taken in openDialog. It is harmless without a
// dialog, so the destructor and openDialog can call it unconditionally.
void UIFriendDetail::removeDialog() {
    if (!mpDialog) return;
    if (mpDialog->getParent()) mpDialog->removeFromParent();
    engine::safeRelease(mpDialog);
}

// The error dialog is not kept in mpDialog. Steps 12 and 14 wait for it through the static
// ErrorDialog::sLastButton, so a caller also has to set one of those steps.
void UIFriendDetail::showError(const char* textID, int code, bool withCode) {
    engine::Node* frame = CslTownBasisWindow::mpInstance;
    if (withCode) ErrorDialog::createWithErrorCode(textID, code, frame, nullptr, nullptr);
    else ErrorDialog::create(textID, frame, nullptr, nullptr);
}

void UIFriendDetail::changeUIMode(int mode) {
    // The controller replaces this page.
    retain();
    if (FriendCtrl* ctrl = FriendCtrl::mpInstance) {
        if (mode == FriendCtrl::MODE_BACK) ctrl->backMode();
        else ctrl->setMode(mode, 0);
    }
    // From here on update leaves at once, so a replaced page that is still alive cannot send
    // requests or read input.
    mbModeChanged = true;
    autorelease();
}

void UIFriendDetail::goBack() { changeUIMode(FriendCtrl::MODE_BACK); }

// Handles the end of both accept requests, steps 4 and 7. The "friends already" codes count as
// success, since the wanted state exists, and lead to the done dialog and step 5. A full friend
// list gets its own message without a code, any other failure the connection error with its code;
// both pass through step 12 back to input.
void UIFriendDetail::allowAnswered(int result) {
    if (result == 0 || result == kErrFriendsAlready || result == kErrFriendsAlready2) {
        UIFriendDoneDialog* done = UIFriendDoneDialog::create(&sInfo, true);
        openDialog(done, done && done->open(CslTownBasisWindow::mpInstance));
        mStep = 5;
    } else if (result == kErrFriendFull || result == kErrFriendFull2) {
        showError(result == kErrFriendFull ? "DLT_MSG_friend_full" : "DLT_MSG_friend_full2", result, false);
        mStep = 12;
    } else {
        showError("DLT_ERR_CONNECT", result, true);
        mStep = 12;
    }
}

void UIFriendDetail::updateInput() {
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || !*released) return;
    // Copied so that the comparisons below do not depend on a buffer owned by the input manager.
    const std::string name = released;
    FriendActCmdCtrl* req = requests();
    engine::Node* frame = CslTownBasisWindow::mpInstance;
    const unsigned user = sInfo.mUserID;
    FriendInfo record;
    copyDetail2Friend(record);
    if (name == kRequestButton) {
        accept(true);
        if (!req) return;
        // The same button has two meanings. If a request between the two players is already
        // recorded in the status, it is allowed (step 4) instead of a new one being sent (step 8).
        if (sInfo.mStatus == FRIEND_STATUS_REQUEST) {
            req->sendCmd_friendApplyAllow(user);
            mStep = 4;
        } else {
            req->sendCmd_friendApply(user, 0);
            mStep = 8;
        }
    } else if (name == kDemandButton) {
        UIFriendAcceptDialog* d = UIFriendAcceptDialog::create(&record);
        openDialog(d, d && d->open(frame));
        accept(true);
        // Nothing is sent yet: the request goes out in update once the dialog is answered with
        // yes. If the dialog did not open, the step stays at 1 and the page keeps taking input.
        // The delete, refuse and admission buttons work the same way.
        if (mpDialog) mStep = 6;
    } else if (name == kDeleteButton) {
        UIFriendDeleteDialog* d = UIFriendDeleteDialog::create(&record);
        openDialog(d, d && d->open(frame));
        acceptCloseVoice2();
        if (mpDialog) mStep = 2;
    } else if (name == kRefuseButton) {
        UIFriendDenyDialog* d = UIFriendDenyDialog::create(&record);
        openDialog(d, d && d->open(frame));
        accept(false);
        if (mpDialog) mStep = 10;
    } else if (name == kInviteButton) {
        accept(false);
        changeUIMode(FriendCtrl::MODE_EXIT);
        sUIResult = RESULT_INVITE;
        mStep = 19;
    } else if (name == kAttackButton) {
        // The battle entry controller may not exist yet, so it is created on demand. A refused
        // send is reported right away, as step 15 would otherwise wait for a request that was not
        // started.
        AuiActCmdCtrl* entry = AuiActCmdCtrl::mpInstance ? AuiActCmdCtrl::mpInstance : AuiActCmdCtrl::create();
        accept(false);
        if (entry && entry->sendCmd_getCastleAttackForUserID(AuiActCmdCtrl::GHOST_KIND_USER, user, true, false)) {
            mStep = 15;
        } else {
            showError("DLT_ERR_CONNECT", 0, true);
            mStep = 12;
        }
    } else if (name == kChatButton) {
        BarTouchCtrl* bar = BarTouchCtrl::mpInstance;
        // Checked before the mode changes, because afterwards the page is replaced and there would
        // be no chat to go to.
        if (!bar) {
            cancel();
            return;
        }
        accept(false);
        // This branch may detach the page twice over, by the mode change and again when a battle
        // report is open, so it holds a reference of its own until the end. The getParent test
        // covers a page the controller has already removed.
        retain();
        changeUIMode(FriendCtrl::MODE_BAR);
        bar->openChat(user, true);
        if (UIBtlReport* report = UIBtlReport::mpInstance) {
            report->close();
            if (getParent()) removeFromParent();
        }
        autorelease();
    } else if (name == kAdmissionNo) {
        UIAdmissionDenyDialog* d = UIAdmissionDenyDialog::create(&record);
        openDialog(d, d && d->open(frame));
        accept(false);
        if (mpDialog) mStep = 17;
    } else if (name == kAdmissionOk) {
        UIAdmissionAcceptDialog* d = UIAdmissionAcceptDialog::create(&record);
        openDialog(d, d && d->open(frame));
        accept(true);
        if (mpDialog) mStep = 18;
    }
}

// Runs one step a frame. Step 1 takes input; 2, 6, 10, 17 and 18 wait for a yes or no; 3, 4, 7, 8,
// 11 and 15 wait for a server answer; 5, 9 and 13 wait for a closing notice; 12 and 14 wait for an
// error dialog. Step 19 has no case, so a finished page idles there until it is removed.
void UIFriendDetail::update(float dt) {
    UIFriendBase::update(dt);
    if (mbModeChanged) return;
    FriendActCmdCtrl* req = requests();
    const unsigned user = sInfo.mUserID;
    // Read before the switch because removeDialog drops the dialog the answer comes from. Without
    // a dialog it reads as unanswered.
    const int button = mpDialog ? mpDialog->getLastButton() : UIDialogBase::DLG_BTN_NONE;
    const bool answered = button != UIDialogBase::DLG_BTN_NONE;
    const bool yes = button == UIDialogBase::DLG_BTN_YES;
    switch (mStep) {
        case 0: mStep = 1; break;
        case 1: updateInput(); break;
        case 2:
        case 6:
        case 10:
        case 17:
        case 18:
            if (!answered) return;
            removeDialog();
            // Any answer other than yes cancels and returns to input. After a yes, the step number
            // tells which dialog it was: 2 deletes, 6 allows and 10 refuses a friend, and each
            // moves on to the step that waits for the answer.
            if (!yes) {
                mStep = 1;
                return;
            }
            if (mStep == 2 && req) {
                req->sendCmd_friendDelete(user);
                mStep = 3;
            } else if (mStep == 6 && req) {
                req->sendCmd_friendApplyAllow(user);
                mStep = 7;
            } else if (mStep == 10 && req) {
                req->sendCmd_friendApplyDeny(user);
                mStep = 11;
            } else if (mStep == 17 || mStep == 18) {
                Sound::SoundManager::playSE4UI_Ok();
                sUIResult = mStep == 17 ? RESULT_ADMISSION_REFUSED : RESULT_ADMISSION_ACCEPTED;
                mStep = 19;
            } else {
                mStep = 1;
            }
            break;
        case 3:
            if (!req || !req->isAccEnd()) return;
            if (req->getResult() != 0) {
                // The friend stays: the page shows why and takes input again.
                showError("DLT_ERR_CONNECT", req->getResult(), true);
                mStep = 12;
                return;
            }
            // Done after the server has confirmed the deletion; on failure the step has already
            // gone to 12 with the friend untouched.
            req->ignoreUser(user);
            if (FriendCtrl* ctrl = FriendCtrl::mpInstance) ctrl->setReentry();
            sUIResult = RESULT_DELETED;
            mStep = 19;
            goBack();
            break;
        case 4:
        case 7:
            if (!req || !req->isAccEnd()) return;
            allowAnswered(req->getResult());
            break;
        case 5:
        case 9:
        case 13:
            if (!answered) return;
            if (req) req->ignoreUser(user);
            // A friendship completed by an accept reloads the town when the
            // friend screens are left.
            if (FriendCtrl* ctrl = FriendCtrl::mpInstance; ctrl && mStep == 5) ctrl->setReentry();
            removeDialog();
            // mStep is still the step being left, so it has to be read before it becomes 19. Step
            // 9 ends a sent request with RESULT_REQUESTED; steps 5 and 13 both mean the two are
            // friends.
            sUIResult = mStep == 9 ? RESULT_REQUESTED : RESULT_FRIENDS;
            mStep = 19;
            goBack();
            break;
        case 8: {
            if (!req || !req->isAccEnd()) return;
            const int result = req->getResult();
            if (result == 0) {
                UIFriendRequestDialog* d = UIFriendRequestDialog::create(&sInfo);
                openDialog(d, d && d->open(CslTownBasisWindow::mpInstance));
                // When the notice cannot be opened, there is nothing to wait for, so the page
                // returns to input instead of entering step 9.
                mStep = mpDialog ? 9 : 1;
            } else if (result == kErrRequested) {
                showError("DLT_MSG_friend_requested", result, false);
                mStep = 14;
            } else if (result == kErrFriendsAlready || result == kErrFriendsAlready2) {
                UIFriendDoneDialog* done = UIFriendDoneDialog::create(&sInfo, true);
                openDialog(done, done && done->open(CslTownBasisWindow::mpInstance));
                mStep = mpDialog ? 13 : 1;
            } else if (result == kErrFriendFull || result == kErrFriendFull2) {
                showError(result == kErrFriendFull ? "DLT_MSG_friend_full" : "DLT_MSG_friend_full2", result, false);
                mStep = 14;
            } else {
                mStep = 19;
                goBack();
            }
            break;
        }
        case 11:
            if (!req || !req->isAccEnd()) return;
            mStep = 19;
            if (req->getResult() == 0) {
                // After a successful refusal the page goes to the list instead of one mode back. A
                // failure is recorded in sUIResult first and then returns to the previous screen.
                changeUIMode(FriendCtrl::MODE_LIST);
            } else {
                sUIResult = RESULT_REFUSE_FAILED;
                goBack();
            }
            break;
        case 12:
        case 14:
            if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) return;
            mStep = 1;
            break;
        case 15: {
            AuiActCmdCtrl* entry = AuiActCmdCtrl::mpInstance;
            if (!entry || !entry->isAccEnd()) return;
            const int result = entry->getAccResult();
            if (result == 0) {
                mStep = 19;
                changeUIMode(FriendCtrl::MODE_BATTLE);
            } else {
                // The login error has a text of its own and is shown without a code; other
                // failures use the connection text with the code. Both return to input through
                // step 12.
                showError(result == kErrLoginUser ? "DLT_ERR_LOGIN_USER" : "DLT_ERR_CONNECT", result,
                          result != kErrLoginUser);
                mStep = 12;
            }
            break;
        }
        default: break;
    }
}

}  // namespace CslTown
