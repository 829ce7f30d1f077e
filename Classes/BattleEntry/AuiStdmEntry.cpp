/*
 * Drives two stadium screens: a front screen with a first-visit tutorial, and a main screen with a
 * single and a multi tab. The main screen stays hidden until the stadium information arrives, then
 * shows either the passes the player holds or, if a ticket is in use on that tab, its win and loss
 * record. Each update method is a step machine on mStep that waits for buttons, dialogs or server
 * answers before moving on. Widgets built for a tab are held in mCreated and must be dropped
 * before the next tab is built, while msLastTab outlives the screen.
 */
#include "BattleEntry/AuiStdmEntry.h"

#include <algorithm>
#include <cmath>

#include "BattleEntry/AuiActCmdCtrl.h"
#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/GUINode.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/ResetRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace kit = AuiEntryKit;
using engine::ui::Widget;

// Static, so a main screen created later opens on the tab shown last. changeTab writes it and
// init() reads it.
int AuiStadiumMain::msLastTab = AuiStadiumMain::TAB_SINGLE;

namespace {

// The pass dialog stands above the lobby's screens, among its top dialogs.
constexpr int kPassDialogTouchPriority = GUIBase::kTouchPriorityTopDialog + 5;

// The comma expression registers the reset during static initialisation and then yields true as
// the constant's value. The reset puts the remembered tab back to single.
const bool kResetRegistered =
    (engine::registerStateReset("CslTown::AuiStadiumMain", [] { AuiStadiumMain::msLastTab = AuiStadiumMain::TAB_SINGLE; }),
     true);

constexpr int kTitleIcon = 103;
constexpr int kTabIconSingle = 107;
constexpr int kTabIconMulti = 108;
// Counts and limits come from the server: a frame shows at most this many.
constexpr int kCountFrameMax = 99;
// Rewards taken from one answer at most.
constexpr size_t kRewardMax = 100;
constexpr const char* kCommentPath = "null.frame_comment.stm_pass_comment";
const engine::Color3B kCountColour(255, 255, 255);
const engine::Color3B kLimitColour(96, 96, 96);

// Matches part of a name because released names can carry a prefix such as the screen's name.
bool contains(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

void setTitle(const char* textID) {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, textID, nullptr);
}


// The result can be null for an unknown ID, so callers test it before reading names or models.
const DataBase::MasterItem* itemOf(int itemID) {
    return DataBase::MasterData::sharedMasterData()->mMasterItemArray.getRecord(itemID, false);
}

// Points into the current player's record and is null without a player. Callers then treat both
// match limits as 0.
const StadiumSchedule* stadiumSchedule() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? &player->mStadiumSchedule : nullptr;
}

const char* releasedName() {
    InputManager* input = InputManager::getInstance();
    return input ? input->getLastReleasedName(false) : nullptr;
}

}  // namespace

// --- requests

void ActCmdStadiumReceiveReward::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString(KeyStr::KEY_KIND)] = mKind;
}

void ActCmdStadiumCheckJoinBattle::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("battleMode")] = mBattleMode;
}

// --- the front screen

void AuiStadiumEntry::setStadiumLook() {
    // Used by both screens. The background is set only if none exists yet, so going from one
    // screen to the other does not set it again, while the music call is made each time.
    AuiCtrl* lobby = AuiCtrl::getInstance();
    if (lobby && !lobby->isExistSpecialBG()) lobby->setSpecialBG(kBackground);
    if (Sound::SoundManager* sound = Sound::SoundManager::mpInstance) sound->playStadiumMenuBGM();
}

// Reading the constant here uses the otherwise unreferenced registration flag.
AuiStadiumEntry::AuiStadiumEntry() : BuiBase(kScreenName, kLayoutFile), Singleton<AuiStadiumEntry>(this) {
    (void)kResetRegistered;
}

// The dialog's parent may be going down with this screen: let go only.
AuiStadiumEntry::~AuiStadiumEntry() {
    // Gives up this screen's own reference without detaching the dialog; onExit is where the
    // dialog is taken off its parent.
    if (mpTutorial) mpTutorial->release();
}

// Leaving the scene (the lobby's mode switch) takes the dialog along.
void AuiStadiumEntry::onExit() {
    // The dialog hangs on the dialog layer and not on this screen, so it would stay behind if it
    // were not removed here.
    closeTutorialDialog();
    BuiBase::onExit();
}

AuiStadiumEntry* AuiStadiumEntry::create() {
    return kit::makeScreen<AuiStadiumEntry>([] { return new AuiStadiumEntry(); });
}

bool AuiStadiumEntry::init() {
    if (!BuiBase::init()) return false;
    setTitle("STADIUM_TITLE");
    Widget* root = getRootWidget();
    kit::addChara(getChildByNameRec(root, "chara1"), "MENU_stadium", "btl_sta01");
    kit::addChara(getChildByNameRec(root, "chara2"), "MENU_stadium", "btl_sta02");
    if (Widget* reception = getChildByNameRec(root, "AuiStdmEntry.frame1_button")) {
        kit::setText(reception, "title1", kit::text("AUI_TXT_STDM_RECEPTION"));
        kit::setText(reception, "text1", kit::text("AUI_TXT_STDM_RECEPTION_DESC"));
        const PlayerInfo* player = GetCurrentPlayerInfo();
        // The badge shows both kinds together: 2 single and 1 multi pass give 3. Without a player
        // it gets 0.
        const int passes = player ? player->getStadiumPassTotalSingle() + player->getStadiumPassTotalMulti() : 0;
        kit::badge(getChildByNameRec(reception, "frame1"), "ticketBadge01", passes);
    }
    if (Widget* lounge = getChildByNameRec(root, "AuiStdmEntry.frame2_button")) {
        kit::setText(lounge, "title2", kit::text("AUI_TXT_STDM_LOUNGE"));
        kit::setText(lounge, "text2", kit::text("AUI_TXT_STDM_LOUNGE_DESC"));
        kit::lock(lounge);
        if (Widget* locked = getChildByNameRec(lounge, "frame2_panel")) {
            locked->setVisible(true);
            kit::setText(locked, "text_title", kit::text("AUI_TXT_STDM_LOUNGE_LOCKED"));
        }
    }
    if (Widget* info = createInfoAEAnm("AuiStdmEntry.ibtn_stm")) info->setScale(1.5f);
    if (Widget* lead = getChildByNameHierarchy(root, "null.stadium_menu.stadium_text.stadium_text")) {
        lead->setVisible(true);
        if (auto* label = dynamic_cast<engine::ui::Label*>(lead)) label->setText(kit::text("AUI_TXT_STDM_ENT_DESC"));
    }
    AuiStadiumEntry::setStadiumLook();
    // The tutorial opens by itself on the first visit only.
    const int step = Util::SaveData::getInt(kTutorialRecord, kTutorialKey, 0);
    // The record is raised only if the dialog really opened, so a failed opening leaves it at 0
    // and the next visit tries again. Once it is 1, createTutorialDialog returns null and nothing
    // is saved.
    if (createTutorialDialog(step)) {
        Util::SaveData::setInt(kTutorialRecord, kTutorialKey, step + 1);
        Util::SaveData::save();
    }
    mStep = 0;
    scheduleUpdate();
    return true;
}

// Opens the dialog for step 0 only, closing an earlier one first so that a single reference is
// held. The info button passes 0 directly and so gets the tutorial whatever the saved record says.
UIStadiumTutorialDialog* AuiStadiumEntry::createTutorialDialog(int step) {
    closeTutorialDialog();
    if (step != 0) return nullptr;
    UIStadiumTutorialDialog* dialog = UIStadiumTutorialDialog::create();
    engine::Node* parent = kit::dialogLayer();
    if (!dialog || !dialog->open(parent)) return nullptr;
    // The screen keeps its own reference, so mpTutorial remains valid for reading the last button
    // even if the parent lets the dialog go.
    dialog->retain();
    mpTutorial = dialog;
    return dialog;
}

// Detaches first and releases after, as the release may destroy the dialog. The pointer is
// cleared, which makes a second call harmless.
void AuiStadiumEntry::closeTutorialDialog() {
    if (!mpTutorial) return;
    mpTutorial->removeFromParent();
    mpTutorial->release();
    mpTutorial = nullptr;
}

// True means the tutorial is over. A missing dialog also counts as over, so step 1 cannot get
// stuck when the dialog failed to open.
bool AuiStadiumEntry::updateTutorialDialog(float) {
    if (mpTutorial && mpTutorial->getLastButton() == UIDialogBase::DLG_BTN_NONE) return false;
    closeTutorialDialog();
    return true;
}

// Step 0 goes to 1 if init opened the tutorial and to 2 otherwise. Step 1 waits for the dialog and
// step 2 takes button presses, so the buttons are not read here while the tutorial is up.
void AuiStadiumEntry::update(float dt) {
    BuiBase::update(dt);
    switch (mStep) {
    case 0: mStep = mpTutorial ? 1 : 2; break;
    case 1:
        if (updateTutorialDialog(dt)) mStep = 2;
        break;
    case 2: {
        const char* released = releasedName();
        if (!released) break;
        const std::string name = released;
        if (contains(name, "AuiStdmEntry.frame1_button")) {
            // Returns at once, because the screen is being left and must not process further
            // input.
            kit::leaveFor(this, 118);
            return;
        }
        if (contains(name, "AuiStdmEntry.frame2_button")) {
            accept(false);
        } else if (contains(name, "AuiStdmEntry.ibtn_stm")) {
            accept(false);
            createTutorialDialog(0);
            mStep = 1;
        }
        break;
    }
    default: break;
    }
}

// --- the main screen

AuiStadiumMain::AuiStadiumMain() : BuiBase(kScreenName, kLayoutFile), Singleton<AuiStadiumMain>(this) {}

// Balances the retain calls of openDialog and keep. Widgets are only released here, not detached.
AuiStadiumMain::~AuiStadiumMain() {
    if (mpDialog) mpDialog->release();
    for (Widget* made : mCreated) made->release();
}

AuiStadiumMain* AuiStadiumMain::create() {
    return kit::makeScreen<AuiStadiumMain>([] { return new AuiStadiumMain(); });
}

void AuiStadiumMain::onExit() {
    closeDialog();
    BuiBase::onExit();
}

AuiStadiumMain* AuiStadiumMain::createDirect() { return create(); }

// Opens on the remembered tab; the overload below takes the tab explicitly.
bool AuiStadiumMain::init() { return init(msLastTab); }

bool AuiStadiumMain::init(int tab) {
    if (!BuiBase::init()) return false;
    setTitle("STADIUM_TITLE");
    // Any value other than TAB_MULTI falls back to the single tab, so mTab holds one of the two.
    mTab = tab == TAB_MULTI ? TAB_MULTI : TAB_SINGLE;
    setupView();
    setupTab();
    // Hidden until step 1 has the answer to the information request, because the player's
    // standings decide which panel is shown.
    setVisible(false);
    AuiStadiumEntry::setStadiumLook();
    if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->sendCmd_stadiumInfo();
    mStep = 1;
    scheduleUpdate();
    return true;
}

// Looks up the panels once and keeps them for every later rebuild. The pass template is a layout
// widget that setupPassButton clones and that is itself never shown as a button.
void AuiStadiumMain::setupView() {
    Widget* root = getRootWidget();
    mpPass = getChildByNameRec(root, "pass");
    mpRoom = getChildByNameRec(root, "room");
    mpPassTemplate = mpPass ? getChildByNameRec(mpPass, "AuiStdmEntry.stm_pass_area") : nullptr;
    setLabelTextWithWidget(getChildByNameRec(root, "AuiStdmEntry.btn_battle"), "text_battle",
                           kit::text("AUI_TXT_STDM_WAIT_BATTLE").c_str(), true, false);
    setLabelTextWithWidget(getChildByNameRec(root, "AuiStdmEntry.btn_bonus"), "text_battle",
                           kit::text("AUI_TXT_STDM_WAIT_REWARD").c_str(), true, false);
    // The width is taken before any resizing. setupMatchCountFrame computes from this value each
    // time, so repeated rebuilds do not make the background grow.
    if (Widget* bg = mpRoom ? getChildByNameHierarchy(mpRoom, "result.win.bg") : nullptr)
        mWinBgWidth = bg->getSize().width;
}

void AuiStadiumMain::setupTab() {
    // The order matters: each tab has its on widget followed by its off widget, single first, and
    // changeTab computes indices from that.
    static const char* const kNames[4] = {"AuiStdmEntry.tab1_on", "AuiStdmEntry.tab1_off", "AuiStdmEntry.tab2_on",
                                          "AuiStdmEntry.tab2_off"};
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int single = player ? player->getStadiumPassTotalSingle() : 0;
    const int multi = player ? player->getStadiumPassTotalMulti() : 0;
    for (int i = 0; i < 4; ++i) {
        mpTabs[i] = getChildByNameRec(getRootWidget(), kNames[i]);
        const bool first = i < 2;
        setupTabButton(mpTabs[i], first ? "AUI_TXT_STDM_MAIN_TAB_S" : "AUI_TXT_STDM_MAIN_TAB_M",
                       static_cast<EBasisIcon>(first ? kTabIconSingle : kTabIconMulti), first ? single : multi, 1.f);
    }
}

void AuiStadiumMain::setupEntryMark() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const char* const pivots[2] = {"tab1_text_pivot", "tab2_text_pivot"};
    for (int i = 0; i < 2; ++i) {
        Widget* pivot = getChildByNameRec(getRootWidget(), pivots[i]);
        if (!pivot) continue;
        pivot->setOpacity(0);
        const StadiumInfo::Standing* side =
            player ? (i == 0 ? &player->mStadiumInfo.mSingle : &player->mStadiumInfo.mMulti) : nullptr;
        // Ticket ID 0 means no pass is in use on that side, so its tab gets no mark.
        if (!side || side->ticketID == 0) continue;
        // Kept through the view changes that follow: the pivot holds it.
        if (GUIAEAnm* mark = GUIAEAnm::createWithoutInfo("stadium_pass", "ad_stadium_txt01", 0)) pivot->addChild(mark);
    }
}

// Returns a reference in every case: without a player it is a static default standing, so callers
// need no null test.
const StadiumInfo::Standing& AuiStadiumMain::sideOf(ETab tab) const {
    static const StadiumInfo::Standing kNone;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return kNone;
    return tab == TAB_MULTI ? player->mStadiumInfo.mMulti : player->mStadiumInfo.mSingle;
}

// Does nothing unless all four tab widgets exist. The first showing needs force, because init has
// already set mTab to the requested tab and the equality test would otherwise skip building the
// view.
void AuiStadiumMain::changeTab(ETab tab, bool force) {
    for (Widget* w : mpTabs)
        if (!w) return;
    if (!force && tab == mTab) return;
    mTab = msLastTab = tab;
    // Index of the pair to show as on and of the pair to show as off. For multi they are 2 and 0,
    // so widgets 2 and 1 become visible and 3 and 0 are hidden.
    const int on = tab == TAB_SINGLE ? 0 : 2;
    const int other = tab == TAB_SINGLE ? 2 : 0;
    mpTabs[on]->setVisible(true);
    mpTabs[on + 1]->setVisible(false);
    mpTabs[other]->setVisible(false);
    mpTabs[other + 1]->setVisible(true);
    // Only the off widget of the other tab reacts to touch, so the tab already open cannot be
    // pressed.
    for (Widget* w : mpTabs) w->setTouchEnabled(w == mpTabs[other + 1]);
    changeView(tab);
}

// Records a widget for removal at the next rebuild. The extra reference keeps the pointer valid
// even if the parent drops the widget earlier; each one is paired with a release in removeCreated
// or the destructor.
void AuiStadiumMain::keep(Widget* made) {
    if (!made) return;
    made->retain();
    mCreated.push_back(made);
}

// Touch registration goes first, then the parent link, and the release last, since it may destroy
// the widget. The name table is cleared too, because its entries belong to the buttons just
// removed.
void AuiStadiumMain::removeCreated() {
    InputManager* input = InputManager::getInstance();
    for (Widget* made : mCreated) {
        if (input) input->removeTouchEvent(made);
        made->removeFromParent();
        made->release();
    }
    mCreated.clear();
    mPassButtons.clear();
}

// Rebuilds everything that depends on the tab. If either panel is missing from the layout, the
// whole screen is hidden instead.
void AuiStadiumMain::changeView(ETab tab) {
    if (!mpPass || !mpRoom) {
        setVisible(false);
        return;
    }
    // The remembered touch may refer to a widget that removeCreated is about to drop, so it is
    // forgotten first.
    if (InputManager* input = InputManager::getInstance()) input->clearLastTouched();
    removeCreated();
    const StadiumInfo::Standing& side = sideOf(tab);
    // Exactly one panel is visible: the pass list for ticket ID 0, the waiting room for any other.
    mpPass->setVisible(side.ticketID == 0);
    mpRoom->setVisible(side.ticketID != 0);
    buildView(side);
}

void AuiStadiumMain::setComment(const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(getChildByNameHierarchy(getRootWidget(), kCommentPath)))
        label->setText(text);
}

// Fills the panel that changeView made visible and sets the two action buttons to match. It
// expects removeCreated to have run, or marks and pictures would pile up.
void AuiStadiumMain::buildView(const StadiumInfo::Standing& side) {
    Widget* battle = getChildByNameRec(getRootWidget(), "AuiStdmEntry.btn_battle");
    Widget* bonus = getChildByNameRec(getRootWidget(), "AuiStdmEntry.btn_bonus");
    const StadiumSchedule* limits = stadiumSchedule();
    if (side.ticketID != 0) {
        setTitle("STADIUM_WAITINT_ROOM");
        const DataBase::MasterItem* item = itemOf(side.ticketID);
        if (Widget* name = getChildByNameRec(mpRoom, "pass_name")) {
            // This label is not in mCreated; it is found again by the name given below and removed
            // before a new one is made.
            if (Widget* old = getChildByNameRec(name, "pass_label_name")) old->removeFromParent();
            if (GUINode* label = setLabelTextWithStretch(name, "text", item ? kit::text(item->nameTid.c_str()).c_str() : "",
                                                         true, false, true, false, true))
                label->setName("pass_label_name");
        }
        if (Widget* unit = getChildByNameRec(mpRoom, "unit"); unit && item && !item->modelName.empty()) {
            unit->setOpacity(0);
            if (GUIAEAnm* picture = GUIAEAnm::createWithoutInfo(item->modelName.c_str(), item->animeName.c_str(), 0)) {
                unit->addChild(picture);
                keep(picture);
            }
        }
        // Started only if nothing is running on the image, because this runs again on each tab
        // change and a second loop would add to the first. The moves of 6 and -6 cancel out, so
        // the image ends each round where it began.
        if (Widget* used = getChildByNameRec(mpRoom, "image_pass_use"); used && used->getNumberOfRunningActions() == 0) {
            used->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::MoveBy::create(0.1f, engine::Point(0.f, 6.f)), engine::MoveBy::create(0.1f, engine::Point(0.f, -6.f)),
                engine::DelayTime::create(0.6f))));
        }
        setupMatchResult(side);
        // One of the two buttons is enabled at a time: battle while the entry is still running,
        // bonus once it is not.
        const bool fight = side.isBattleEntry != 0;
        enableButton(battle, fight);
        enableButton(bonus, !fight);
        const int winMax = limits ? limits->mPassWinMax : 0;
        const int loseMax = limits ? limits->mPassLoseMax : 0;
        // The text is put together from number, phrase, number, phrase, with the win limit first
        // and the loss limit second. Missing schedule data shows both as 0.
        setComment(std::to_string(winMax) + kit::text("AUI_TXT_STDM_WAIT_DESC_1") + std::to_string(loseMax) +
                   kit::text("AUI_TXT_STDM_WAIT_DESC_2"));
    } else {
        setTitle("STADIUM_RECEPTION");
        setupPassButton();
        // With no ticket on this tab there is neither a battle to join nor a reward to collect, so
        // both buttons stop taking touches.
        if (battle) battle->setTouchEnabled(false);
        if (bonus) bonus->setTouchEnabled(false);
        setComment(kit::text("AUI_TXT_STDM_RECEP_DESC"));
    }
    if (mpPassTemplate) {
        mpPassTemplate->setVisible(false);
        mpPassTemplate->setTouchEnabled(false);
    }
}

// Makes one button per valid pass the player holds, laid out from left to right. It reads mTab, so
// changeTab must have set that before the view is built.
void AuiStadiumMain::setupPassButton() {
    auto* scroll = mpPass ? dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(mpPass, "ScrollView")) : nullptr;
    if (!mpPassTemplate || !scroll) return;
    const StadiumSchedule* limits = stadiumSchedule();
    std::vector<int> passes;
    if (limits)
        passes = mTab == TAB_MULTI ? limits->getValidPassItemIDListMulti() : limits->getValidPassItemIDListSingle();
    // Sorting by ID gives the buttons the same order on every rebuild, whatever order the schedule
    // lists them in.
    std::sort(passes.begin(), passes.end());
    InputManager* input = InputManager::getInstance();
    const engine::Point origin = mpPassTemplate->getPosition();
    float widths = 0.f;
    int made = 0;
    for (int id : passes) {
        const DataBase::MasterItem* item = itemOf(id);
        const int held = kit::itemCount(id);
        // Passes without item data or with none in stock get no button and take up no width.
        if (!item || held < 1) continue;
        const std::string key = std::string(kScreenName) + "." + kPassButtonPrefix + std::to_string(id);
        if (mPassButtons.count(key)) continue;  // listed twice
        Widget* button = mpPassTemplate->clone();
        if (!button) continue;
        button->setName(std::string(kPassButtonPrefix) + std::to_string(id));
        button->setPosition(origin + engine::Point(widths, 0.f));
        // A clone can come from an already hidden template, as buildView hides it after the first
        // build, so visibility is set explicitly.
        button->setVisible(true);
        if (!item->modelName.empty()) {
            if (Widget* unit = getChildByNameRec(button, "unit")) {
                unit->setOpacity(0);
                if (GUIAEAnm* picture = GUIAEAnm::createWithoutInfo(item->modelName.c_str(), item->animeName.c_str(), 0))
                    unit->addChild(picture);
            }
        }
        setLabelTextWithStretch(button, "stm_pass_name", kit::text(item->nameTid.c_str()).c_str(), true, false, true,
                                false, true);
        setLabelTextWithWidget(button, "stm_pass_text", kit::text(item->detailTid.c_str()).c_str(), true, false);
        button->setTouchEnabled(true);
        if (input) input->setupTouchEvent(button, kScreenName);
        // Stored after setupTouchEvent and under the name the button has at that point, because
        // updateStadiumPass looks up the released name in this table exactly as it comes.
        mPassButtons[button->getName()] = id;
        if (Widget* active = getChildByNameRec(button, "scroll_frame_active")) {
            const engine::Size s = active->getSize();
            tryBadge(active, "passBadge", held, 0, 1, engine::Point(0.85f * s.width / 2.f, 0.85f * s.height / 2.f),
                     0.955f);
        }
        scroll->addChild(button);
        keep(button);
        // The running sum is the next button's offset: three buttons 200 wide stand at 0, 200 and
        // 400 from the template, and the inner container becomes 600 + 96 = 696 wide.
        widths += button->getSize().width;
        ++made;
    }
    const engine::Size inner = scroll->getInnerContainerSize();
    scroll->setInnerContainerSize(engine::Size(widths + 96.f, inner.height));
    // The label stays between rebuilds, so the notice must be overwritten with a blank when at
    // least one button was made.
    setLabelTextWithWidget(mpPass, "text_pass", made > 0 ? " " : kit::text("AUI_TXT_STDM_PASS_NONE").c_str(), true,
                           false);
}

void AuiStadiumMain::setupMatchResult(const StadiumInfo::Standing& side) {
    if (Widget* play = getChildByNameHierarchy(mpRoom, "result.play")) {
        // A negative handle means the number label does not exist yet. It is made once and only
        // gets new values afterwards, so it is not part of mCreated.
        if (mWinLabel < 0) mWinLabel = addLabelASForNumberWithWidget(play, "NC_num_win", side.winCount, 1, 0, kCountColour);
        else setLabelValue(mWinLabel, side.winCount);
        if (mLoseLabel < 0)
            mLoseLabel = addLabelASForNumberWithWidget(play, "NC_num_lose", side.loseCount, 1, 0, kCountColour);
        else setLabelValue(mLoseLabel, side.loseCount);
    }
    const StadiumSchedule* limits = stadiumSchedule();
    setupMatchCountFrame("result.win", side.winCount, limits ? limits->mPassWinMax : 0, true);
    setupMatchCountFrame("result.lose", side.loseCount, limits ? limits->mPassLoseMax : 0, false);
}

// Draws two rows over each other: numbered slots up to the limit at depth 1, and marks for the
// matches counted so far at depth 10, which cover the slots from the left. Both numbers are
// clamped to 0 to 99, which bounds the widgets made from server values.
void AuiStadiumMain::setupMatchCountFrame(const char* path, int count, int limit, bool highlight) {
    Widget* frame = mpRoom ? getChildByNameHierarchy(mpRoom, path) : nullptr;
    if (!frame) return;
    count = std::clamp(count, 0, kCountFrameMax);
    limit = std::clamp(limit, 0, kCountFrameMax);
    Widget* num = getChildByNameRec(frame, "count_num");
    Widget* no = getChildByNameRec(frame, "count_no");
    // The mark's width is the spacing for both rows and for the background, so marks and slots
    // line up.
    const float step = num ? num->getSize().width : 0.f;
    if (num) {
        for (int i = 0; i < count; ++i) {
            Widget* mark = num->clone();
            if (!mark) break;
            mark->setName("count_num" + std::to_string(i + 1));
            createGUIFontForNumberWithParent(mark, "NC_num", "count", i + 1, 1, 1, kCountColour);
            mark->setPosition(num->getPosition() + engine::Point(step * i, 0.f));
            mark->setVisible(true);
            mark->setScale(0.f);
            // Marks pop in one after another: the first starts at once and the tenth after 0.034 *
            // 9 = 0.306, each taking 0.34 to grow to full size.
            engine::FiniteTimeAction* in = engine::Sequence::create(
                engine::DelayTime::create(0.034f * i), engine::EaseBackOut::create(engine::ScaleTo::create(0.34f, 1.f)));
            // The win that reaches the limit keeps pulsing after it has popped in. The repeat
            // count is finite so that it fits in a sequence, yet at 0.4 a round it outlasts any
            // visit to the screen.
            if (highlight && i + 1 == limit) {
                in = engine::Sequence::create(
                    in, engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(0.1f, 0.9f),
                                                                        engine::ScaleTo::create(0.1f, 1.f),
                                                                        engine::ScaleTo::create(0.1f, 1.1f),
                                                                        engine::ScaleTo::create(0.1f, 1.f)),
                                               1073741824));
            }
            mark->runAction(in);
            frame->addChild(mark, 10);
            keep(mark);
        }
        // The original serves only as a pattern; it is hidden even when the count is 0.
        num->setVisible(false);
    }
    if (no) {
        for (int i = 0; i < limit; ++i) {
            Widget* mark = no->clone();
            if (!mark) break;
            mark->setName("count_no" + std::to_string(i + 1));
            createGUIFontForNumberWithParent(mark, "NC_num", "count", i + 1, 1, 1, kLimitColour);
            mark->setPosition(no->getPosition() + engine::Point(step * i, 0.f));
            mark->setVisible(true);
            frame->addChild(mark, 1);
            keep(mark);
        }
        no->setVisible(false);
    }
    if (Widget* bg = getChildByNameRec(frame, "bg")) {
        const engine::Size s = bg->getSize();
        // The base width already covers one slot, so only limit - 1 steps are added: base 60, step
        // 40 and limit 5 give 60 + 160 = 220. A limit of 0 keeps the base width instead of
        // shrinking it.
        bg->setSize(engine::Size(mWinBgWidth + step * std::max(limit - 1, 0), s.height));
    }
}

// Chooses a sound by the number of wins, with the limits as thresholds when a win limit is known.
// The loss count and the flag have no influence on the choice.
const char* AuiStadiumMain::rewardSE(int win, int winLimit, int, int loseLimit, bool) {
    if (winLimit > 0) {
        if (win <= 0) return "SE_FAULT";
        if (win >= winLimit) return "SE_VICTORY";
        if (win < loseLimit) return "SE_CLEAR";
        // The midpoint of the two limits, rounded half up. Limits of 12 wins and 3 losses give
        // floor(7.5 + 0.5) = 8, so 1 and 2 wins are SE_CLEAR, 3 to 7 SE_HAPPY, 8 to 11
        // SE_LVUP_INSTITUTION and 12 SE_VICTORY.
        const int high = static_cast<int>(std::floor(0.5f * static_cast<float>(winLimit + loseLimit) + 0.5f));
        if (win >= high) return "SE_LVUP_INSTITUTION";
        return "SE_HAPPY";
    }
    // Without a win limit fixed bounds apply: 1 to 2, 3 to 4, 5 to 7, and 8 or more.
    if (win <= 0) return "SE_FAULT";
    if (win <= 2) return "SE_CLEAR";
    if (win <= 4) return "SE_HAPPY";
    if (win <= 7) return "SE_LVUP_INSTITUTION";
    return "SE_VICTORY";
}

void AuiStadiumMain::playRewardSE(int win, int winLimit, int lose, int loseLimit, bool flag) {
    Sound::SoundManager::safePlay2dSE(rewardSE(win, winLimit, lose, loseLimit, flag));
}

// --- the screen's own requests

void AuiStadiumMain::acc_ready() {
    // Sets the result to -1 before a request goes out, so the outcome of an earlier one cannot be
    // taken for the new one.
    mAccResult = -1;
    WaitingMark::waitOn();
}

void AuiStadiumMain::acc_end() {
    // Copies the error of the command just answered while still inside its callback, before
    // another command can change that shared value.
    mAccResult = ActCmdMgr::msLastErr;
    WaitingMark::waitOff();
}

// Common path for this screen's own requests: mark as pending, attach the callback, queue, send.
// The steps that follow wait for the result to be set.
void AuiStadiumMain::send(ActCmdBase& cmd, SEL_ActCmdCallback callback, bool badges) {
    MainController* town = MainController::mpInstance;
    acc_ready();
    if (!town) {
        // No callback will come without a controller, so the failure is recorded here and the
        // waiting mark that acc_ready put up is taken down again.
        mAccResult = AuiActCmdCtrl::kBadAnswer;
        WaitingMark::waitOff();
        return;
    }
    cmd.setCallback(this, callback);
    town->addActCmd(cmd);
    if (badges) town->requestFieldBadgeCount(true);
    town->sendActCmdForce();
}

void AuiStadiumMain::sendCmd_stadiumReceiveReward(bool single) {
    // The reward request numbers the tabs 0 for single and 1 for multi, unlike the battle request
    // below, which uses 1 and 2.
    ActCmdStadiumReceiveReward cmd(single ? 0 : 1);
    send(cmd, actcmd_selector(AuiStadiumMain::stadiumReceiveRewardCallback), true);
}

void AuiStadiumMain::sendCmd_stadiumAbleBattle(bool single) {
    ActCmdStadiumCheckJoinBattle cmd(single ? 1 : 2);
    send(cmd, actcmd_selector(AuiStadiumMain::stadiumAbleBattleCallback), false);
}

void AuiStadiumMain::stadiumReceiveRewardCallback(const Json::Value& answer) {
    // acc_end has to come first, because it sets the result tested below. The rewards are cleared
    // in either case, so a failed answer leaves none from an earlier request.
    acc_end();
    mRewards.clear();
    if (mAccResult == 0) readRewards(answer, mRewards);
}

void AuiStadiumMain::readRewards(const Json::Value& answer,
                                 std::vector<UIStadiumResultRewardDialog::RewardInfo>& out) {
    out.clear();
    // Anything but an array yields no rewards, and at most 100 records are taken from one.
    if (!answer.isArray()) return;
    for (const Json::Value& record : answer) {
        if (out.size() >= kRewardMax) break;
        out.emplace_back(record);
    }
}

// Only the result code matters; step 7 reads it and ignores the rest of the answer.
void AuiStadiumMain::stadiumAbleBattleCallback(const Json::Value&) { acc_end(); }

// --- the step machine

void AuiStadiumMain::openDialog(UIDialogBase* dialog) {
    // Replaces the dialog in use, so one is held at a time. Null is accepted and leaves mpDialog
    // empty, which steps 3 and 6 treat as a reason to return to step 2.
    closeDialog();
    if (!dialog) return;
    dialog->retain();
    mpDialog = dialog;
}

void AuiStadiumMain::closeDialog() {
    if (!mpDialog) return;
    mpDialog->removeFromParent();
    mpDialog->release();
    mpDialog = nullptr;
}

// Keeps no pointer to the error dialog, which is why step 9 looks at the dialog class's static
// last button.
void AuiStadiumMain::errorText(int code) {
    ErrorDialog::createWithErrorText(code, kit::dialogLayer(), nullptr, nullptr);
}

// Reacts to the off widgets only and reports whether the press was used up, so update can skip its
// other buttons for this frame.
bool AuiStadiumMain::updateTab(float) {
    const char* released = releasedName();
    if (!released) return false;
    const std::string name = released;
    ETab tab;
    if (contains(name, "AuiStdmEntry.tab1_off")) tab = TAB_SINGLE;
    else if (contains(name, "AuiStdmEntry.tab2_off")) tab = TAB_MULTI;
    else return false;
    accept(false);
    changeTab(tab, false);
    return true;
}

bool AuiStadiumMain::updateStadiumPass(float) {
    const char* released = releasedName();
    if (!released) return false;
    // An exact lookup rather than a search for a part, because pass 10 would otherwise also match
    // the button of pass 101.
    const auto found = mPassButtons.find(released);
    if (found == mPassButtons.end()) return false;
    mChosenPass = found->second;
    accept(false);
    return true;
}

// Step 1 waits for the stadium information and 2 takes input. Steps 3 and 4 confirm and use a
// pass, 5 and 6 collect and show rewards, 7 waits for leave to battle, and 9 waits for the error
// dialog. Step 8 has no case of its own: it is set before a mode switch so that any further update
// does nothing.
void AuiStadiumMain::update(float dt) {
    BuiBase::update(dt);
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    engine::Node* frame = kit::dialogLayer();
    const bool single = mTab == TAB_SINGLE;
    switch (mStep) {
    case 1:
        // Compares nothing until the request has ended, as the result is read only after that.
        if (!req || !req->isAccEnd()) break;
        if (req->getAccResult() != 0) {
            errorText(req->getAccResult());
            mStep = 9;
            break;
        }
        mStep = 2;
        setVisible(true);
        setupEntryMark();
        // Forced, since mTab already equals this tab and no view has been built yet.
        changeTab(static_cast<ETab>(mTab), true);
        break;
    case 2: {
        // An information dialog closed.
        if (mpDialog && mpDialog->getLastButton() != UIDialogBase::DLG_BTN_NONE) closeDialog();
        if (updateTab(dt)) return;
        if (updateStadiumPass(dt)) {
            UIStadiumPassDialog* dialog = UIStadiumPassDialog::create(engine::Point(0.f, 0.f), 0, kPassDialogTouchPriority);
            if (dialog) dialog->openForConfirmation(mChosenPass, kit::itemCount(mChosenPass), frame, nullptr, nullptr);
            openDialog(dialog);
            mStep = 3;
            break;
        }
        const char* released = releasedName();
        if (!released) break;
        const std::string name = released;
        if (contains(name, "AuiStdmEntry.btn_battle")) {
            accept(false);
            sendCmd_stadiumAbleBattle(single);
            mStep = 7;
        } else if (contains(name, "AuiStdmEntry.btn_bonus")) {
            accept(false);
            sendCmd_stadiumReceiveReward(single);
            mStep = 5;
        } else if (contains(name, "AuiStdmEntry.btn_info")) {
            accept(false);
            // The information dialog shows the ticket in use on this tab. The step stays at 2, and
            // its closing is handled at the top of this case.
            const int pass = sideOf(static_cast<ETab>(mTab)).ticketID;
            UIStadiumPassDialog* dialog = UIStadiumPassDialog::create(engine::Point(0.f, 0.f), 0, kPassDialogTouchPriority);
            if (dialog) dialog->openForInformation(pass, kit::itemCount(pass), frame, nullptr, nullptr);
            openDialog(dialog);
        }
        break;
    }
    case 3: {
        // Waits while the dialog is open and unanswered. If it could not be created, the code goes
        // on with no button pressed and ends in the cancel branch.
        if (mpDialog && mpDialog->getLastButton() == UIDialogBase::DLG_BTN_NONE) break;
        const int button = mpDialog ? mpDialog->getLastButton() : UIDialogBase::DLG_BTN_NONE;
        closeDialog();
        // All conditions must hold, and the request is the last of them, so it goes out only after
        // an OK for a real pass. If it is not accepted, the choice is dropped as if cancelled.
        if (button == UIDialogBase::DLG_BTN_OK && mChosenPass > 0 && req && req->sendCmd_stadiumUsePass(mChosenPass)) {
            mStep = 4;
        } else {
            mChosenPass = -1;
            mStep = 2;
        }
        break;
    }
    case 4: {
        if (!req || !req->isAccEnd()) break;
        // The choice is forgotten whatever the answer says, so a failure brings the player back to
        // step 2 with nothing selected.
        mChosenPass = -1;
        const int code = req->getAccResult();
        if (code == 0) {
            mStep = 8;
            Sound::SoundManager::safePlay2dSE("SE_ENTRY_STADIUM");
            kit::switchMode(this, 118);
            return;
        }
        // Having no pass left gets its own message; other codes use the general error text.
        if (code == kNoPassCode) ErrorDialog::createWithErrorCode("DLT_MSG_stdm_pass_none", -1, frame, nullptr, nullptr);
        else errorText(code);
        mStep = 2;
        break;
    }
    case 5: {
        if (!isAccEnd()) break;
        if (mAccResult != 0) {
            errorText(mAccResult);
            mStep = 2;
            break;
        }
        const StadiumInfo::Standing& side = sideOf(static_cast<ETab>(mTab));
        UIStadiumResultRewardDialog* dialog = UIStadiumResultRewardDialog::create(frame, side.ticketID, mRewards);
        if (dialog) {
            const StadiumSchedule* limits = stadiumSchedule();
            // The sound is chosen from the standing of the open tab, and only if the dialog was
            // created.
            playRewardSE(side.winCount, limits ? limits->mPassWinMax : 0, side.loseCount,
                         limits ? limits->mPassLoseMax : 0, false);
        }
        openDialog(dialog);
        mStep = 6;
        break;
    }
    case 6:
        if (!mpDialog) {
            mStep = 2;
            break;
        }
        if (mpDialog->getLastButton() == UIDialogBase::DLG_BTN_NONE) break;
        closeDialog();
        mStep = 8;
        // Closing the reward dialog leaves this screen, so the view is not rebuilt with the
        // collected ticket.
        kit::switchMode(this, 117);
        return;
    case 7:
        if (!isAccEnd()) break;
        if (mAccResult != 0) {
            errorText(mAccResult);
            mStep = 2;
            break;
        }
        mStep = 8;
        Sound::SoundManager::safePlay2dSE("SE_GO_STADIUM");
        // The single tab leads to mode 120 and the multi tab to 123; the tab was read at the start
        // of this update.
        kit::switchMode(this, single ? 120 : 123);
        return;
    case 9:
        // Reached when the information request failed. The screen is still hidden at this point,
        // so the only way on is to mode 7 once the dialog has been answered.
        if (ErrorDialog::sLastButton == UIDialogBase::DLG_BTN_NONE) break;
        mStep = 8;
        kit::switchMode(this, 7);
        return;
    default: break;
    }
}

}  // namespace CslTown
