/*
 * Runs the screen that shows one enemy castle as an attack target, in four variants: two take the
 * target from a server list and can search on, two show a user already chosen. The target lives in
 * the static sGhostInfo, with a copy per list kind, so it outlives the screen and can be shown
 * again. update walks through mStep: 0 decides between the kept target and a request, 1 sends a
 * search, 2 waits for the list, 3 reads the buttons, 4 runs the food dialog, 7 waits on an error
 * and 8 is the end.
 */
#include "BattleEntry/AuiAttack.h"

#include "BattleEntry/AuiCtrl.h"
#include "BattleEntry/AuiEntryKit.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/DeployUnit.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/GUISpriteMarks.h"
#include "Tutorial/TutorialManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace CslTown {

namespace kit = AuiEntryKit;

AuiGhostInfo AuiGhostBase::sGhostInfo;
AuiGhostInfo AuiGhostBase::sGhostInfoBack[AuiActCmdCtrl::GHOST_KIND_COUNT];
int AuiGhostBase::sBeforeBattleMode = 0;

void AuiGhostBase::forgetTargets() {
    sGhostInfo.clear();
    for (AuiGhostInfo& kept : sGhostInfoBack) kept.clear();
    sBeforeBattleMode = 0;
}

namespace {

// Runs once while the program's statics are set up; the comma expression just gives the call a
// value to store. The callback clears the targets on a reset, as statics would otherwise keep the
// old enemy.
const bool kResetRegistered =
    (engine::registerStateReset("CslTown::AuiGhostBase", [] { AuiGhostBase::forgetTargets(); }), true);

constexpr int kTitleIcon = 1;
constexpr int kReleaseDelayFrames = 2;
constexpr int kFriendDefenseValue = 226;
constexpr int kRevengeDefenseValue = 227;
const engine::Color3B kYellow(255, 255, 0);

bool tutorialRuns() { return TutorialManager::isTutorialManagerEnabled(); }

int foodCount() {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->getFoodCount() : 0;
}

// Frames go first, because a cached frame holds its texture and the texture would still count as
// used.
void releaseUnusedPictures() {
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

// A level frame: its caption, "Lv" and the number.
void levelFrame(engine::ui::Widget* frame, const char* caption, const char* captionID, int level) {
    if (!frame) return;
    if (caption) kit::setText(frame, caption, kit::text(captionID));
    kit::textAt(frame, "NL_lv", "lvText", kit::text("UI_TXT_LV"));
    kit::numberAt(frame, "NL_number", "lvNumber", level, kit::kOpen);
}

}  // namespace

AuiGhostBase::AuiGhostBase() : BuiBase(kScreenName, kLayoutFile) {}

// The defence node hangs in the town window's background, not under this screen, so it wouldn't go
// away with it.
AuiGhostBase::~AuiGhostBase() { removeDefense(); }

AuiGhostBase* AuiGhostBase::create(int listKind) {
    auto* screen = new AuiGhostBase();
    screen->mListKind = listKind;
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    return screen;
}

bool AuiGhostBase::init() { return init("AUI_TXT_ATK", false, false, mListKind); }

bool AuiGhostBase::init(const char* titleTextID, bool trial, bool revenge, int listKind) {
    if (!BuiBase::init()) return false;
    mbTrial = trial;
    mbRevenge = revenge;
    mListKind = listKind;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, titleTextID, nullptr);
    // Stays out of view until showTarget moves it to the origin; the zeros written below are
    // placeholders that setupCastle1 replaces.
    setPosition(engine::Point(0.f, kHiddenY));
    mStep = 0;
    mPage = 0;
    levelFrame(widget("icon_castle"), nullptr, nullptr, 0);
    if (engine::ui::Widget* line = widget("line02")) {
        kit::setText(line, "text_capture", kit::text("AUI_TXT_STORE"));
        kit::numberAt(line, "NL_money", "money", 0, kYellow);
    }
    levelFrame(widget("gate_frame"), "text_gate", "FRI_WALL_C", 0);
    levelFrame(widget("wall_frame"), "text_wall", "FRI_WALL_S", 0);
    levelFrame(widget("cannon_frame"), "text_cannon", "FRI_CANNON", 0);
    if (engine::ui::Widget* attack = widget("AuiGhost.attack_button")) {
        if (engine::ui::Widget* food = getChildByNameRec(attack, "icon_food")) food->setOpacity(0);
        if (trial) kit::setText(attack, "text_attack_try", kit::text("FRI_TRY_ATTACK"));
        else kit::setText(attack, "text_attack", kit::text("AUI_TXT_ATK"));
        setVisibility(attack, trial ? "text_attack" : "text_attack_try", false);
    }
    if (engine::ui::Widget* search = widget("AuiGhost.search_button")) {
        // The tutorial leads through one target only.
        if (tutorialRuns()) {
            search->setVisible(false);
            search->setEnabled(false);
        } else {
            kit::setText(search, "text_search", kit::text("AUI_TXT_SEARCH_MORE"));
            if (engine::ui::Widget* food = getChildByNameRec(search, "icon_food")) food->setOpacity(0);
        }
    }
    return true;
}

// Needs the user list to be filled beforehand and the base init to have run, since setupCastle1
// uses the widgets and mbTrial. Copies the first entry into sGhostInfo; on false nothing has
// changed and the caller's init has to fail. The defence frame is shown when the given master
// value is 1.
bool AuiGhostBase::takeUserTarget(int masterValueForDefense) {
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    if (!req || req->getGhostList(AuiActCmdCtrl::GHOST_KIND_USER).empty()) return false;
    sGhostInfo = req->getGhostList(AuiActCmdCtrl::GHOST_KIND_USER).front();
    setupCastle1();
    if (engine::ui::Widget* frame = widget("frame_defense")) frame->setVisible(kit::masterValue(masterValueForDefense) == 1);
    return true;
}

// Gives back the reference taken in setupCastle1 and may be called with nothing held. The pictures
// are released last, as they count as used while the node is alive.
void AuiGhostBase::removeDefense() {
    if (!mpDefense) return;
    mpDefense->removeFromParent();
    mpDefense->release();
    mpDefense = nullptr;
    releaseUnusedPictures();
}

// Writes sGhostInfo into the widgets and rebuilds the defence view. Both ways to a target end
// here: takeUserTarget calls it directly, the lists go through setupCastles.
void AuiGhostBase::setupCastle1() {
    const AuiGhostInfo& ghost = sGhostInfo;
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    const bool hidden = kit::masterValue(kStealthMasterValue) != 0 && req && req->mStealthUser;
    if (engine::ui::Widget* name = widget("text_name")) {
        (void)name;
        kit::setText(getRootWidget(), "text_name", hidden ? kit::text("AUI_TXT_DEF_LEAGUE_USER_NAME") : ghost.mName);
    }
    if (engine::ui::Widget* pivot = widget("pivot_friend")) {
        pivot->setOpacity(0);
        if (ghost.mIsFriend != 0) {
            if (!mpFriendMark) {
                mpFriendMark = GUIAEAnm::createWithoutInfo("UI_CST", "ICO_friend_in", 0);
                if (mpFriendMark) pivot->addChild(mpFriendMark);
            }
        } else if (mpFriendMark) {
            mpFriendMark->removeFromParent();
            mpFriendMark = nullptr;
        }
    }
    mCastleLvNum = ghost.mCastleLv;
    mGateLvNum = ghost.mCenterWallLv;
    mWallLvNum = ghost.mSideWallLv;
    mCannonLvNum = ghost.mCannonLv;
    mMoneyNum = ghost.mMoney;
    kit::numberAt(widget("icon_castle"), "NL_number", "lvNumber", mCastleLvNum, kit::kOpen);
    kit::numberAt(widget("gate_frame"), "NL_number", "lvNumber", mGateLvNum, kit::kOpen);
    kit::numberAt(widget("wall_frame"), "NL_number", "lvNumber", mWallLvNum, kit::kOpen);
    kit::numberAt(widget("cannon_frame"), "NL_number", "lvNumber", mCannonLvNum, kit::kOpen);
    if (engine::ui::Widget* line = widget("line02")) {
        if (mbTrial) kit::setText(line, "text_challenge", kit::text("AUI_TXT_NO_REWARD"));
        setVisibility(line, "text_challenge", mbTrial);
        kit::setText(line, "text_capture", kit::text("AUI_TXT_REWARD"));
        kit::numberAt(line, "NL_money", "money", mMoneyNum, kYellow);
    }
    if (!mbTrial) {
        if (engine::ui::Widget* attack = widget("AuiGhost.attack_button")) {
            // Having exactly the cost is enough: at a cost of 30, food of 30 keeps the open colour
            // and 29 gets the other. updateButtons uses the same limit.
            kit::numberAt(attack, "NC_food", "food", ghost.mCostOfFood,
                        foodCount() < ghost.mCostOfFood ? kit::kNoTickets : kit::kOpen);
        }
    }
    const bool event = !ghost.mEventName.empty();
    if (engine::ui::Widget* wood = widget("frame_wood")) {
        wood->setVisible(event);
        if (event) kit::setText(wood, "text_wood", ghost.mEventName);
    }
    setUnitIconToImageView(getRootWidget(), "unit", ghost.mLeaderUnitID, ghost.mLeaderUnitName.c_str(), true);

    // The old node has to go before mpDefense is overwritten, or its reference would be lost and
    // the old view would stay in the background.
    removeDefense();
    mpDefense = DeployUnit::createEnemyDefenseNode(kDefenseViewKind, ghost);
    if (mpDefense) {
        // This reference keeps the node valid even when there is no town window to add it to.
        mpDefense->retain();
        CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
        engine::Node* back = frame ? frame->getBackgroundNode() : nullptr;
        // The defence node holds a whole-window field view: it stays at the origin.
        if (back) back->addChild(mpDefense);
    }
    mReleaseFrames = kReleaseDelayFrames;
    if (CastleTownMain* town = CastleTownMain::mpInstance) {
        town->PauseField(true);
        town->setTouchEnabled(false);
        town->getTouchesController().setMoveLockOn();
    }
    setTouchEnabled(true);
}

// Adds what a searchable list needs to the target. Screens of a single user return at once:
// takeUserTarget has filled them already in init.
void AuiGhostBase::setupCastles(bool) {
    if (!mbListMode) return;
    setupCastle1();
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    if (!mbTrial) {
        const int cost = req ? req->mCostOfPaging[mListKind] : 0;
        const bool short_ = foodCount() < cost;
        if (engine::ui::Widget* search = widget("AuiGhost.search_button")) {
            // The grey first, so that the cost keeps its pink.
            setColorAll(search, short_ ? kit::kLocked : kit::kOpen);
            kit::numberAt(search, "NC_food", "food", cost, short_ ? kit::kNoTickets : kit::kOpen);
        }
    }
    if (mBattleKind == kOnlineKind && sGhostInfo.mMoneyScale > 1) {
        if (engine::ui::Widget* pivot = widget("pivot_money")) {
            if (engine::ui::Widget* old = pivot->getChildByName("moneyIcon")) old->removeFromParent();
            if (GUIMoneyUpIcon* mark = GUIMoneyUpIcon::create(sGhostInfo.mMoneyScale)) {
                mark->setName("moneyIcon");
                pivot->addChild(mark);
            }
        }
    }
}

// Order counts here. The battle is set up from sGhostInfo before the lobby changes mode, and the
// tutorial is asked before leaving but called back after it. Without the sound the release is
// cleared by hand, so the press isn't read again.
void AuiGhostBase::gotoNextMode(bool acceptSound) {
    if (acceptSound) accept(false);
    else if (InputManager* input = InputManager::getInstance()) input->clearLastReleased();
    if (AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance) req->setupGhostBattle(true, sGhostInfo);
    TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance;
    const bool tutorialGoesOn = tutorial && tutorial->isEnabled();
    leaveFor(getNextMode());
    if (tutorialGoesOn) tutorial->ghostCallback();
}

// setMode may drop the lobby's hold on this screen while one of its own methods is still running.
// The extra reference keeps the object alive through the call, and autorelease gives it back
// later, when the pool is drained, not on the spot.
void AuiGhostBase::leaveFor(int mode) {
    retain();
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->setMode(mode, 0);
    autorelease();
}

// Two cases need the server. A list screen not reached by going back asks when isPast3Min reports
// its list as old, or when there is no request object to tell. The online screen also asks when
// the last recorded battle kind was another one and the target left in sGhostInfo is a friend,
// even on the way back; after a solo list that ended on a friend, for example, it fetches its own.
bool AuiGhostBase::listNeeded() const {
    const AuiCtrl* lobby = AuiCtrl::getInstance();
    const AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    const bool back = lobby && (lobby->mbBackPressed || lobby->mbEnteredByBack);
    const auto kind = static_cast<AuiActCmdCtrl::EGhostKind>(mListKind);
    if (mbListMode && !back && (!req || req->isPast3Min(kind))) return true;
    return mBattleKind == kOnlineKind && sBeforeBattleMode != mBattleKind && sGhostInfo.mIsFriend != 0;
}

void AuiGhostBase::showTarget() { setPosition(engine::Point(0.f, 0.f)); }

// Called in step 2 on each frame until the answer is in. kListFullError is tested before the
// general error because it also clears the kept lists and has its own dialog. The failures end in
// step 7, where update waits for the dialog and then leaves.
void AuiGhostBase::updateList() {
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    if (!req) return;
    if (!req->isAccEnd()) return;
    const int err = req->getAccResult();
    if (err == kListFullError) {
        req->clearGhostList();
        req->createErrorDialog(err);
        mStep = 7;
        return;
    }
    if (err != 0 || !req->mGhostListReceived[mListKind]) {
        ErrorDialog::createForCurScene("DLT_LG_NO_ENEMY", -1, nullptr, nullptr);
        mStep = 7;
        return;
    }
    showTarget();
    const auto& list = req->getGhostList(static_cast<AuiActCmdCtrl::EGhostKind>(mListKind));
    if (list.empty()) {
        ErrorDialog::createForCurScene("DLT_ERR_CONNECT", err, nullptr, nullptr);
        mStep = 7;
        return;
    }
    sGhostInfo = list.front();
    // The copy per kind lets step 0 show this target again later, even if another screen has
    // replaced sGhostInfo meanwhile.
    sGhostInfoBack[mListKind] = sGhostInfo;
    setupCastles(false);
    mStep = 3;
}

void AuiGhostBase::updateButtons() {
    InputManager* input = InputManager::getInstance();
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released) return;
    const std::string name = released;
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (name.find("AuiGhost.search_button") != std::string::npos) {
        AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
        const int cost = req ? req->mCostOfPaging[mListKind] : 0;
        if (player && req && player->getFoodCount() >= cost) {
            // Taken at once: the next list's answer brings the server's count.
            player->addFoodCount(-cost, 0);
            // Remembered so that step 1 can give it back: with 50 food and a cost of 20, the
            // player has 30 at once and 50 again if the request isn't sent. The page moves from 0
            // to 1 and back in the same way.
            mSearchFood = cost;
            ++mPage;
            accept(false);
            mStep = 1;
        } else {
            // Cleared although nothing happens, or the same release would be handled again on the
            // next frame.
            input->clearLastReleased();
        }
        return;
    }
    if (name.find("AuiGhost.attack_button") != std::string::npos) {
        const int have = foodCount();
        if (mbTrial || have >= sGhostInfo.mCostOfFood) {
            gotoNextMode(true);
            return;
        }
        refuse();
        // Asks for the shortfall: a cost of 30 with 10 in stock gives 20. Step 4 then keeps
        // updateButtons from running until the dialog is done.
        setupConfirmCtrl(sGhostInfo.mCostOfFood - have);
        mStep = 4;
    }
}

void AuiGhostBase::update(float dt) {
    BuiBase::update(dt);
    if (mReleaseFrames > 0 && --mReleaseFrames == 0) releaseUnusedPictures();
    AuiActCmdCtrl* req = AuiActCmdCtrl::mpInstance;
    switch (mStep) {
    case 0:
        if (listNeeded()) {
            // Recorded before sending, so the friend case in listNeeded doesn't hold a second time
            // for the same kind.
            sBeforeBattleMode = mBattleKind;
            if (req && req->sendCmd_getCastleAttackList(static_cast<AuiActCmdCtrl::EGhostKind>(mListKind), mPage,
                                                        mBattleKind)) {
                mStep = 2;
            } else {
                ErrorDialog::createForCurScene("DLT_LG_NO_ENEMY", -1, nullptr, nullptr);
                mStep = 7;
            }
            break;
        }
        if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->mbBackPressed = lobby->mbEnteredByBack = false;
        // A friend or revenge screen may have written its own user into sGhostInfo, so list
        // screens take back theirs by kind; the user screens keep what takeUserTarget set.
        if (mbListMode) sGhostInfo = sGhostInfoBack[mListKind];
        setupCastles(false);
        showTarget();
        mStep = 3;
        break;
    case 1:
        if (req && req->sendCmd_getCastleAttackList(static_cast<AuiActCmdCtrl::EGhostKind>(mListKind), mPage,
                                                    mBattleKind)) {
            mStep = 2;
        } else {
            // Not sent: nothing was searched, so the food and the page go back.
            if (PlayerInfo* player = GetCurrentPlayerInfo()) player->addFoodCount(mSearchFood, 0);
            --mPage;
            mStep = 3;
        }
        mSearchFood = 0;
        break;
    case 2:
        updateList();
        break;
    case 3:
        updateButtons();
        return;
    case 4: {
        // A result of 3 starts the battle, 13 goes back to the buttons, and other values keep the
        // dialog running.
        const int result = updateConfirmCtrl();
        if (result == 3) {
            gotoNextMode(false);
            return;
        }
        if (result == 13) mStep = 3;
        break;
    }
    case 7:
        if (ErrorDialog::sLastButton != UIDialogBase::DLG_BTN_NONE) {
            // Step 8 has no case of its own in the switch, so a further update can't leave twice.
            mStep = 8;
            leaveFor(mBattleKind == kSoloKind ? 8 : 26);
            return;
        }
        break;
    default:
        break;
    }
}

// --- the four screens

AuiAloneGhost* AuiAloneGhost::create() {
    return kit::makeScreen<AuiAloneGhost>([] { return new AuiAloneGhost(); });
}

// No target is taken here: the first update finds out whether to fetch a list or show the kept
// one.
bool AuiAloneGhost::init() {
    setBattleKind(kSoloKind);
    if (!AuiGhostBase::init("AUI_TXT_ATK", false, false, AuiActCmdCtrl::GHOST_KIND_SOLO)) return false;
    setVisibility("frame_defense", false);
    scheduleUpdate();
    return true;
}

AuiGhost* AuiGhost::create() { return kit::makeScreen<AuiGhost>([] { return new AuiGhost(); }); }

// The online kind switches on the friend case in listNeeded and, after an error, sends the player
// to mode 26 in place of 8.
bool AuiGhost::init() {
    setBattleKind(kOnlineKind);
    if (!AuiGhostBase::init("AUI_TXT_ATK", false, false, AuiActCmdCtrl::GHOST_KIND_ONLINE)) return false;
    setVisibility("frame_defense", false);
    scheduleUpdate();
    return true;
}

AuiFriendGhost* AuiFriendGhost::create() {
    AuiFriendGhost* screen = kit::makeScreen<AuiFriendGhost>([] { return new AuiFriendGhost(); });
    if (screen) screen->setVisibility("AuiGhost.search_button", false);
    return screen;
}

bool AuiFriendGhost::init() {
    setBattleKind(kSoloKind);
    // Without list mode, step 0 asks for no list and goes on to the buttons with the target taken
    // below.
    setListMode(false);
    if (!AuiGhostBase::init("FRI_TRY_ATTACK", true, false, AuiActCmdCtrl::GHOST_KIND_USER)) return false;
    if (!takeUserTarget(kFriendDefenseValue)) {
        // Already in the interface layer: leaves it so that the failed screen goes.
        removeFromParent();
        return false;
    }
    scheduleUpdate();
    return true;
}

AuiRevengeGhost* AuiRevengeGhost::create() {
    // Taken back before the screen is made, so the request is used up even if creation fails.
    if (AuiCtrl* lobby = AuiCtrl::getInstance()) lobby->mbRevenge = false;
    AuiRevengeGhost* screen = kit::makeScreen<AuiRevengeGhost>([] { return new AuiRevengeGhost(); });
    if (screen) screen->setVisibility("AuiGhost.search_button", false);
    return screen;
}

bool AuiRevengeGhost::init() {
    setBattleKind(kSoloKind);
    setListMode(false);
    if (!AuiGhostBase::init("UI_TXT_REVENGE", false, true, AuiActCmdCtrl::GHOST_KIND_USER)) return false;
    if (!takeUserTarget(kRevengeDefenseValue)) {
        // Already in the interface layer: leaves it so that the failed screen goes.
        removeFromParent();
        return false;
    }
    scheduleUpdate();
    return true;
}

}  // namespace CslTown
