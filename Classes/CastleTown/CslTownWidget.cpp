/*
 * Runs the town HUD on the two layouts handed to setScreen and setGauges, keeping labels, bars,
 * icons and buttons in step with the player's data. The main screen's frame update drives
 * update(), which advances the tweens that the kick functions started. Help requests go out
 * through the town's command queue and return to recvGetHelpRequest by way of a separate receiver
 * object. A castle level-up spans many frames: addCastleExp locks the HUD and fills the bar,
 * finishLevelUp moves to the new level and opens the presentation, and onLevelUpPresentationGone
 * lifts the lock.
 */
#include "CastleTown/CslTownWidget.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "Animation/AnmNode.h"
#include "Animation/ParticleBatchNode.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ui/CsltClassUp2.h"
#include "CastleTown/CsltLevelUp.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "engine/ui/Label.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ShopItem.h"
#include "CastleTown/TouchUnits.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/ui/UIUtil.h"
#include "Event/UIOptionGraphic.h"
#include "Event/UITopix.h"
#include "GUI/GUIBase.h"
#include "GUI/GUIFadeNode.h"
#include "GUI/GUILeagueIcon.h"
#include "GUI/Text/GUIFont.h"
#include "GUI/Widgets/FlyingNode.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "GUI/Widgets/GUISpriteMarks.h"
#include "Util/AssetContainer.h"
#include "Util/JsonValue.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/base/Ref.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"

namespace {

using engine::ui::Widget;

const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kRed(255, 0, 0);

// Panel icons: widget, x offset, model animations.
struct IconDef {
    // Looked up in the gauge layout; setupGauges skips a row whose widget is not there, and its
    // mpIcons entry then stays null.
    const char* widget;
    // Added to half the widget's width, so a negative value moves the model left: on a widget 200
    // wide, -72 puts it at x = 28.
    float offset;
    const char* stdAnm;
};
// The rows follow the ICON_ values below. The row number is also the index into mpIcons and
// mbIconGain, so a reordered row would play one counter's gain on another counter's icon.
const IconDef kIcons[4] = {{"icon_gauge_money", -72.f, "MENU_gicon_K01_std"},
                           {"icon_gauge_food", -72.f, "MENU_gicon_F01_std"},
                           {"icon_gauge_ruby", -64.f, "MENU_gicon_R01_std"},
                           {"icon_gauge_dragon", -52.f, "MENU_gicon_D01_std"}};
enum { ICON_KEEN = 0, ICON_FOOD = 1, ICON_RUBY = 2, ICON_DMEDAL = 3 };

CslTown::PlayerInfo* player() { return CslTown::GetCurrentPlayerInfo(); }
DataBase::MasterData* master() { return DataBase::MasterData::existingMasterData(); }

// Gives 0 while there is no master data. Callers that use the result as a limit or a time have to
// cope with that 0, as isHelpRequestPending does by raising it to 1.
int masterValue(int id) {
    DataBase::MasterData* m = master();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

int masterValue(const char* key) {
    DataBase::MasterData* m = master();
    return m ? m->mMasterValueArray.getRecordValue(key, true) : 0;
}

// Null without master data or, as the callers expect, without a record for the level.
// setupCastleExpGauge and finishLevelUp both have a fallback for it.
const DataBase::MasterCastle* castleRecord(int level) {
    DataBase::MasterData* m = master();
    return m ? m->mMasterCastleArray.getRecord(level, false) : nullptr;
}

// Without a text manager the id itself comes back, so a label gets something printable and not a
// null pointer.
const char* text(const char* id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts ? texts->getText(id) : id;
}

void playSE(const char* cue) {
    if (Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance) sound->playSE(cue, 1.f, 0.f);
}

// A null screen gives a null widget. That lets the HUD's functions run before setScreen or
// setGauges has been called, as long as they test the result.
Widget* find(GUIBase* screen, const char* name) {
    return screen ? GUIBase::getChildByNameRec(screen->getRootWidget(), name) : nullptr;
}

// Takes 64 bits because callers multiply by 100 before they divide: 30,000,000 * 100 is
// 3,000,000,000, more than a 32-bit int holds. The clamp shows a count above its maximum as a full
// bar and a negative one as an empty bar.
int clampPercent(long long percent) { return static_cast<int>(std::max(0LL, std::min(100LL, percent))); }

}  // namespace

// The answer's target: the request queue keeps it alive until the answer,
// which may come after the HUD is gone.
class CslTownWidget::HelpReceiver : public engine::Ref {
public:
    explicit HelpReceiver(CslTownWidget* hud) : mpHud(hud) {}
    void onAnswer(const Json::Value& response) {
        if (mpHud) mpHud->recvGetHelpRequest(response);
    }
    // Not owned. The HUD's destructor sets it to null, after which onAnswer drops what arrives.
    CslTownWidget* mpHud;
};

// The HUD's screens: the per-frame update and the touch gate of the HUD.
class CslTownHUDScreen : public GUIBase {
public:
    // With main false the same class serves the gauge panel, which then neither drives the HUD's
    // update nor refuses touches.
    CslTownHUDScreen(const char* name, const char* layout, int touchPriority, bool main)
        : GUIBase(name, layout, engine::Point(0.f, 0.f), 0, touchPriority), mbMain(main) {}
    void update(float dt) override {
        GUIBase::update(dt);
        CslTownWidget* hud = CslTownWidget::mpInstance;
        // Only the screen the HUD holds at the moment may drive it. A replaced screen still in the
        // scene would otherwise advance the tweens and timers a second time in the same frame.
        if (mbMain && hud && hud->getScreen() == this) hud->update(dt);
    }
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override {
        CslTownWidget* hud = CslTownWidget::mpInstance;
        // Refuses the touch before GUIBase sees it, so while the buttons are off nothing on the
        // main screen reacts, whatever the touch state of the single widgets.
        if (mbMain && hud && hud->getScreen() == this && !hud->isButtonEnabled()) return false;
        return GUIBase::ccTouchBegan(touch, event);
    }

private:
    bool mbMain;
};

namespace {

// A screen whose init fails is deleted here and null is returned. A good one is autoreleased, so
// the caller has to retain it or add it to a node before the pool drains. Only the main screen is
// scheduled, since the gauge panel has no per-frame work for the HUD.
GUIBase* makeScreen(const char* name, const char* layout, int touchPriority, bool main) {
    auto* screen = new CslTownHUDScreen(name, layout, touchPriority, main);
    if (!screen->init()) {
        delete screen;
        return nullptr;
    }
    screen->autorelease();
    screen->setupTouchEvent();
    screen->setTouchPriority(touchPriority);
    if (main) screen->scheduleUpdate();
    return screen;
}

}  // namespace

GUIBase* CslTownWidget::createScreen(int touchPriority) {
    return makeScreen(kScreenName, kLayoutFile, touchPriority, true);
}

GUIBase* CslTownWidget::createGauges(int touchPriority) {
    return makeScreen(kGaugesName, kGaugesLayoutFile, touchPriority, false);
}

// The receiver is created with the one reference that the destructor gives back. The request time
// starts at now, so an unforced help request waits a full interval from construction.
CslTownWidget::CslTownWidget()
    : Singleton<CslTownWidget>(this),
      mpHelpReceiver(new HelpReceiver(this)),
      mLastHelpRequestMillis(Util::DateTime::millisecNow()) {}

CslTownWidget::~CslTownWidget() {
    // Has to come before the release: a command still in the queue can keep the receiver alive,
    // and its answer would otherwise be passed on to a deleted HUD.
    mpHelpReceiver->mpHud = nullptr;
    mpHelpReceiver->release();
    if (mpFadeNode) mpFadeNode->release();
}

// A panel that already has a parent stays where it is, so a repeated call adds nothing twice. Both
// go in at the same z, where the node added later is drawn on top; adding the gauges first is what
// keeps them under the HUD.
void CslTownWidget::addTo(engine::Node* node, int z) {
    if (!node) return;
    if (mpGauges && !mpGauges->getParent()) node->addChild(mpGauges, z + kZOffset);
    if (mpScreen && !mpScreen->getParent()) node->addChild(mpScreen, z + kZOffset);
}

// --- help requests ------------------------------------------------------------------------------

int CslTownWidget::helpInfoWaitMillis() { return masterValue("HELPINFO_WAIT_TIME"); }

bool CslTownWidget::isHelpRequestPending() const {
    const CslTown::MainController* town = CslTown::MainController::mpInstance;
    // A request counts as pending just for the town generation that sent it. Once the generation
    // has changed, its answer is no longer waited for and a new request may go out.
    if (!mbHelpRequestPending || !town || mHelpRequestTown != town->getGeneration()) return false;
    // A lost answer would otherwise block every later request.
    return Util::DateTime::millisecNow() - mLastHelpRequestMillis < std::max(helpInfoWaitMillis(), 1);
}

void CslTownWidget::sendGetHelpRequest(bool force) {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    CslTown::ActCmdMgr* queue = town ? town->getActCmdMgr() : nullptr;
    // A queue that takes nothing (the town is leaving) would never answer.
    if (!queue || !queue->isEnable()) return;
    // At most one request is under way. A forced call during that time queues no second one but
    // asks the queue to send what it already has.
    if (isHelpRequestPending()) {
        if (force) town->sendActCmdForce();
        return;
    }
    // Force overrides the suspension here and the interval below, but not the checks above for a
    // working queue and a pending request.
    if (!force && mbHelpRequestSuspended) return;
    const int64_t now = Util::DateTime::millisecNow();
    if (!force && now - mLastHelpRequestMillis < helpInfoWaitMillis()) return;
    // This stamp serves twice: it starts the interval until the next unforced request and the
    // time-out in isHelpRequestPending. With a wait of 5000 ms, a request made at 20000 stops
    // blocking at 25000.
    mLastHelpRequestMillis = now;
    // The help screen answers by row while it holds the list. What was
    // answered stays answered in the next list (a cannon fires once).
    if (!mbHelpListHeld) {
        // Handled rows are set aside before the list is cleared, so recvGetHelpRequest can mark
        // the same requests again. While the list is held nothing is moved, and the marks are read
        // from mHelpList itself.
        for (const CslTown::HelpInfo& help : mHelpList)
            if (help.mbHandled && mHandledHelp.size() < kMaxHelpRequests) mHandledHelp.push_back(help);
        mHelpList.clear();
    }
    CslTown::ActCmdHelpInfo cmd;
    cmd.setCallback(mpHelpReceiver, actcmd_selector(HelpReceiver::onAnswer));
    // The flag and the generation are set before the command is queued. Set afterwards, they could
    // overwrite the reset made by an answer that came during the send, and the HUD would wait for
    // the time-out.
    mbHelpRequestPending = true;
    mHelpRequestTown = town->getGeneration();
    town->addActCmd(cmd);
    if (force) town->sendActCmdForce();
}

void CslTownWidget::recvGetHelpRequest(const Json::Value& response) {
    // Lowered before the error check, so a failed request does not block the next one. On an error
    // mHandledHelp also stays as it is, and its marks are still there for the next good answer.
    mbHelpRequestPending = false;
    if (CslTown::ActCmdMgr::msLastErr != 0) return;
    // Swapping the list now would change the rows under the help screen. The answer is parked
    // until holdHelpList(false) replays it; a second answer in the meantime replaces the first.
    if (mbHelpListHeld) {
        mHeldHelpAnswer = response;
        mbHelpAnswerHeld = true;
        return;
    }
    CslTown::HelpInfoList fresh;
    const Json::Value& list = Util::JsonValue::member(response, "helpInfo");
    if (list.isArray()) {
        for (const Json::Value& entry : list) {
            // The answer's length is not trusted to fit: rows past kMaxHelpRequests are dropped,
            // and entries that are not objects are skipped without using up a place.
            if (fresh.size() >= kMaxHelpRequests) break;
            if (!entry.isObject()) continue;
            CslTown::HelpInfo help;
            help.initWithJson(entry);
            // A request is the same one when user, kind and token agree. If it is marked handled
            // in either list, the fresh row starts as handled too, so a request answered moments
            // ago cannot be answered again just because the server still lists it.
            for (const CslTown::HelpInfoList* before : {&mHandledHelp, &mHelpList}) {
                for (const CslTown::HelpInfo& old : *before) {
                    if (old.mbHandled && old.mUserID == help.mUserID && old.mKind == help.mKind &&
                        old.mToken == help.mToken)
                        help.mbHandled = true;
                }
            }
            fresh.push_back(std::move(help));
        }
    }
    // Emptied only after the merge above, since from here on the fresh rows carry the marks
    // themselves.
    mHandledHelp.clear();
    mHelpList.swap(fresh);
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    if (!town) return;
    // The help unit comes in only while countAnswerableHelp finds a row to answer; a list with
    // handled rows alone sends it out.
    if (getHelpCount() > 0) {
        if (auto* unit = dynamic_cast<CslTown::HelpUnit*>(town->getHelpUnit())) {
            unit->setBadgeCount(static_cast<int>(mHelpList.size()));
        }
        town->frameInHelpUnit();
    } else {
        town->frameOutHelpUnit();
    }
}

int CslTownWidget::getHelpCount() const { return CslTown::countAnswerableHelp(mHelpList); }

void CslTownWidget::updateHelpInfoSec(float dt) {
    // sendGetHelpRequest empties the list until the answer is in. Returning here keeps the help
    // unit in place during that gap, where the check for running timers would send it away.
    if (mHelpList.empty()) return;
    int running = 0;
    for (CslTown::HelpInfo& help : mHelpList) {
        help.updateTimer(dt);
        if (help.mTimer > 0.f) ++running;
    }
    if (running > 0) return;
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    if (town && town->getHelpUnit()) town->frameOutHelpUnit();
}

// Holding just sets the flag. Letting go replays a parked answer, if one came, through the normal
// path, so the merge with handled rows and the help unit's update happen then.
void CslTownWidget::holdHelpList(bool hold) {
    mbHelpListHeld = hold;
    if (hold || !mbHelpAnswerHeld) return;
    mbHelpAnswerHeld = false;
    Json::Value answer;
    // The answer is moved out and its flag lowered before the replay, so the stored copy is
    // already empty when recvGetHelpRequest runs.
    answer.swap(mHeldHelpAnswer);
    // The error code is shared by all commands and may by now come from a later one. It is zeroed
    // for the replay, because recvGetHelpRequest would drop the answer otherwise, and then put
    // back for whoever still reads it.
    const int lastErr = CslTown::ActCmdMgr::msLastErr;
    CslTown::ActCmdMgr::msLastErr = 0;  // it was checked when it came
    recvGetHelpRequest(answer);
    CslTown::ActCmdMgr::msLastErr = lastErr;
}

// --- screens -------------------------------------------------------------------------------------

Widget* CslTownWidget::hudWidget(const char* name) const { return find(mpScreen, name); }
Widget* CslTownWidget::gaugeWidget(const char* name) const { return find(mpGauges, name); }
// The touch set-up gives the HUD's buttons the screen's name in front; a
// layout set up without it keeps the plain names.
Widget* CslTownWidget::button(const char* name) const {
    if (Widget* renamed = hudWidget((std::string(kScreenName) + "." + name).c_str())) return renamed;
    return hudWidget(name);
}

void CslTownWidget::setScreen(GUIBase* screen) {
    // Setting the same screen again must stop here: setupScreen would otherwise add its icons and
    // labels a second time.
    if (mpScreen == screen) return;
    mpScreen = screen;
    // Label indices count within one screen, and the icon pointers below lead to its children, so
    // neither may outlive the switch. setLabel ignores -1, which also covers the time in which no
    // screen is set.
    mLabelLv = mLabelNumber = mLabelUmap = mLabelLeaguePt = mLabelRanking = mLabelCP = mLabelTsuyo = mLabelTime = -1;
    mpCastleIcon = nullptr;
    mpShopNotice = nullptr;
    mpNoticeIcon = nullptr;
    mpCollaboClear = nullptr;
    mpLeagueIcon = nullptr;
    if (!mpScreen) return;
    mpScreen->setVisible(mbOpen);
    setupScreen();
}

void CslTownWidget::setGauges(GUIBase* gauges) {
    if (mpGauges == gauges) return;
    mpGauges = gauges;
    mLabelMoneyMax = mLabelMoney = mLabelFoodMax = mLabelFood = mLabelRuby = mLabelDragon = -1;
    for (GUIAEAnm*& icon : mpIcons) icon = nullptr;
    // A gain still marked here belonged to the old panel's icon. Left set, it would send the new
    // icon back to its standing animation without a gain having been shown.
    for (bool& gain : mbIconGain) gain = false;
    if (!mpGauges) return;
    mpGauges->setVisible(mbGaugesOpen);
    setupGauges();
}

bool CslTownWidget::reducedEffects() { return CslTown::UIOptionGraphic::isReducedEffects(); }

// Called by setScreen for a new screen. The order counts: setupLabels has to run before
// updatePlayerInfo, which writes through the label indices, and the mShown values have to be set
// before it displays them.
void CslTownWidget::setupScreen() {
    GUIBase* s = mpScreen;
    const std::string seen = Util::SaveData::getString(10, "INFO_HASH", "");
    // An empty stored hash means nothing has been seen, even when sInfoHash is empty too and the
    // two would compare equal.
    mbInfoSeen = !seen.empty() && seen == AssetContainer::sInfoHash;
    mNewsSource = masterValue(kNewsSourceValueID);
    mbLevelUpRunning = mbLevelUpHeld = false;

    if (Widget* activity = button("button_activity")) {
        GUIBase::tryBadge(activity, "activityBadge", 0, BADGE_TYPE_RED, 1, engine::Point(22.f, 23.f), 1.f);
        // The field badge answers count the tasks into it from the start.
        CslTown::MainController* town = CslTown::MainController::mpInstance;
        if (town) town->setTaskBadge(dynamic_cast<GUIBadge*>(activity->getChildByName("activityBadge")));
    }
    if (Widget* shop = button("shop")) {
        if (Widget* pivot = GUIBase::getChildByNameRec(shop, "pivot")) {
            pivot->setOpacity(0);
            if ((mpShopNotice = GUIShopNoticeIcon::create())) pivot->addChild(mpShopNotice);
        }
    }
    checkShopNewEggIconVisible(false);
    for (const char* name : {"button_reset_static", "button_reset_active", "button_reset_active_pink"}) {
        if (Widget* b = button(name)) b->setVisible(true);
    }
    if (Widget* collabo = button("button_collabo")) {
        // The layout position is kept because placeTsuyoRow moves the button later and measures
        // from this point each time.
        mCollaboX = collabo->getPositionX();
        mCollaboY = collabo->getPositionY();
        GUIBase::enableButton(collabo, false);
        setupCollaboIcons(collabo);
    }
    if (Widget* setting = button("setting")) {
        if (Widget* pivot = GUIBase::getChildByNameRec(setting, "pivot")) {
            pivot->setOpacity(0);
            if ((mpNoticeIcon = GUINoticeIcon::create())) pivot->addChild(mpNoticeIcon);
        }
    }
    visibleNoticeIcon();
    visibleFesBtn();
    setupFesEntryButton();
    // Kept as the fixed starting point for updateClubCard, which sets the card's height from it in
    // each frame.
    if (Widget* card = button("club_card")) mClubCardLayoutY = card->getPositionY();

    setupLabels();
    for (const auto& pair : {std::make_pair("NC_umap", "icon_umap"), std::make_pair("NC_leaguep", "icon_leaguep"),
                             std::make_pair("NC_tsuyop", "icon_tsuyop")}) {
        Widget* label = hudWidget(pair.first);
        Widget* icon = hudWidget(pair.second);
        if (!label || !icon) continue;
        // Anchored at its right edge, the number's widget reaches to the left of its position. The
        // icon moves right by half its own width to go with that: one 40 wide moves by 20.
        label->setAnchorPoint(engine::Point(1.f, 0.f));
        icon->setPositionX(icon->getPositionX() + icon->getContentSize().width * 0.5f);
    }
    // A negative count means none has been set so far. Otherwise a count given on an earlier
    // screen, or before there was one, is put on this screen's shop button.
    if (mShopBadgeCount >= 0) setShopBadgeCount(mShopBadgeCount);
    updateUserName();
    if (Widget* castle = hudWidget("icon_castle")) {
        if ((mpCastleIcon = GUIAEAnm::createWithoutInfo("MENU_eff", "MENU_gicon_CSLv01_std", 0))) castle->addChild(mpCastleIcon);
    }
    CslTown::PlayerInfo* p = player();
    mShownCastleLv = p ? p->getCastleLevel() : 0;
    mShownCastlePt = p ? p->getCastlePt() : 0;
    // The old side of the next level-up's comparison. finishLevelUp passes both maxima to the
    // presentation and then moves them on to the new values.
    mKeenMaxBefore = p ? p->getKeenMax() : 0;
    mFriendMaxBefore = p ? p->getFriendMax() : 0;
    setupCastleExpGauge(true);
    if (p) mCPTween.setValue(p->getCastlePt());
    updatePlayerInfo(true);
    CreateLeagueIcon();
    if (Widget* lock = hudWidget("league_lock")) {
        s->addLabelASWithWidget(lock, "SL_lv", text("UI_TXT_LV"), 1, 0, kRed);
        if (Widget* number = GUIBase::getChildByNameRec(lock, "NL_number")) {
            number->setPositionX(number->getPositionX() + 10.f);
            char value[16];
            std::snprintf(value, sizeof value, "%d", masterValue("LG_UNLOCK_CSL_LEVEL"));
            s->addLabelASWithWidget(lock, "NL_number", value, 2, 0, kRed);
        }
        lock->setTouchEnabled(false);
    }
    mLabelTime = s->addLabelASWithWidget(s->getRootWidget(), "NC_time", "", 1, 0, kWhite);
    // Forced, because the interval runs from the HUD's construction and would hold back an
    // ordinary request at this point.
    sendGetHelpRequest(true);
    visibleInfoButton();
    visibleCollaboBtn();
    checkAndChangeClubCard();
    // Lets updateClubCard start work; until the card's layout height was read above, it could not
    // place the card.
    mbClubCardRefresh = true;
}

// False means there is no icon to build: no player, or no record for the event's id. A running
// event, or id 7, takes the fixed sheet and frames; otherwise the master record names them.
bool CslTownWidget::collaboIconFrames(std::string& plist, std::string& buttonFrame, std::string& clearFrame) {
    CslTown::PlayerInfo* p = player();
    if (!p) return false;
    const CslTown::CollaboEventInfo& event = p->mCollaboEventInfo;
    if (event.isEvent() || event.getCollaboEventID() == 7) {
        plist = "ui_collabo.plist";
        buttonFrame = "ui_collabo_button";
        clearFrame = "ui_collabo_blowoff_clear";
        return true;
    }
    const int id = event.getCollaboEventID();
    const DataBase::MasterCollaboEvent* record =
        id != 0 && master() ? master()->mMasterCollaboEventArray.getRecord(id, false) : nullptr;
    if (!record) return false;
    plist = record->collaboIconPlist;
    // The length is tested first because size() - 6 would wrap around for a shorter name and
    // compare would throw. "ui_a" becomes "ui_a.plist", while "ui_a.plist" stays as it is.
    if (plist.size() < 6 || plist.compare(plist.size() - 6, 6, ".plist") != 0) plist += ".plist";
    buttonFrame = record->collaboButton;
    clearFrame = record->collaboBlowOffClear;
    return true;
}

void CslTownWidget::setupCollaboIcons(Widget* collabo) {
    std::string plist, buttonFrame, clearFrame;
    if (!collaboIconFrames(plist, buttonFrame, clearFrame)) return;
    if (GUICollaboIcon* icon = GUICollaboIcon::create(plist.c_str(), buttonFrame.c_str())) {
        icon->setScale(0.5f);
        collabo->addChild(icon, -1);
    }
    Widget* place = GUIBase::getChildByNameRec(collabo, "blowoff_clear");
    if (!place) return;
    if (GUICollaboMissionClearIcon* clear = GUICollaboMissionClearIcon::create(plist.c_str(), clearFrame.c_str())) {
        clear->setScale(0.5f);
        place->addChild(clear);
        clear->startAnime();
        // Kept so that visibleCollaboBtn can show or hide the mark with the button; setScreen
        // forgets it together with the screen.
        mpCollaboClear = clear;
    }
}

void CslTownWidget::setupFesEntryButton() {
    CslTown::PlayerInfo* p = player();
    auto* fes = dynamic_cast<engine::ui::Button*>(button("button_fes"));
    // The button keeps its layout look unless the player is in the entry time of a festival with a
    // positive id and the master table has a record for it.
    if (!p || !fes || !master() || !p->mFestivalInfoCastle.isEntryTime() || p->mFestivalInfoCastle.mEventID <= 0) return;
    const DataBase::MasterFestivalEventRes* record =
        master()->mMasterFestivalEventResArray.getRecord(p->mFestivalInfoCastle.mEventID, false);
    if (!record) return;
    std::string plist = record->entryBtnPlist;
    if (!plist.empty() && (plist.size() < 6 || plist.compare(plist.size() - 6, 6, ".plist") != 0)) plist += ".plist";
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The sheet is read only if it is not loaded yet and its file exists. The frame is then looked
    // up by name before it is used, so missing art leaves the button with the textures of the
    // layout.
    if (!plist.empty() && !frames->isSheetLoaded(plist) && engine::FileUtils::getInstance()->isFileExist(plist))
        frames->addSpriteFramesWithFile(plist);
    if (!record->entryBtnName.empty() && frames->spriteFrameByName(record->entryBtnName)) {
        fes->loadTextures(record->entryBtnName, record->entryBtnName, "", engine::ui::TextureResType::PLIST);
    }
    Widget* place = GUIBase::getChildByNameRec(fes, "blowoff_clear");
    if (!place) return;
    if (GUIFesEntryBalloonIcon* balloon = GUIFesEntryBalloonIcon::create(p->mFestivalInfoCastle.mEventID))
        place->addChild(balloon);
}

void CslTownWidget::setupLabels() {
    GUIBase* s = mpScreen;
    Widget* root = s->getRootWidget();
    mLabelLv = s->addLabelASWithWidget(root, "NL_lv", text("UI_TXT_LV"), 1, 0, kWhite);
    if (Widget* number = hudWidget("NL_number")) number->setPositionX(number->getPositionX() + 6.f);
    mLabelNumber = s->addLabelASWithWidget(root, "NL_number", "0", 1, 0, kWhite);
    mLabelUmap = s->addLabelASWithWidget(root, "NC_umap", "0", 1, 0, kWhite);
    mLabelLeaguePt = s->addLabelASWithWidget(root, "NC_leaguep", "0", 1, 0, kWhite);
    mLabelRanking = s->addLabelASWithWidget(root, "NC_ranking", "1", 1, 0, kWhite);
    mLabelCP = s->addLabelASWithWidget(root, "NR_cp", "0", 1, 0, kWhite);
    mLabelTsuyo = s->addLabelASWithWidget(root, "NC_tsuyop", "0", 1, 0, kWhite);
    // The row's layout position is the fixed origin from which placeTsuyoRow counts. Reading it
    // back later would give the already lowered position.
    if (Widget* row = hudWidget("null_umap")) {
        mbHaveNullUmapPos = true;
        mNullUmapX = row->getPositionX();
        mNullUmapY = row->getPositionY();
    }
}

void CslTownWidget::setupGauges() {
    GUIBase* g = mpGauges;
    Widget* root = g->getRootWidget();
    mLabelMoneyMax = g->addLabelASWithWidget(root, "NR_money_max", "0", 2, 0, kWhite);
    mLabelMoney = g->addLabelASWithWidget(root, "NR_money", "0", 1, 0, kWhite);
    mLabelFoodMax = g->addLabelASWithWidget(root, "NR_food_max", "0", 2, 0, kWhite);
    mLabelFood = g->addLabelASWithWidget(root, "NR_food", "0", 1, 0, kWhite);
    mLabelRuby = g->addLabelASWithWidget(root, "NR_ruby", "0", 1, 0, kWhite);
    mLabelDragon = g->addLabelASWithWidget(root, "NR_dragon", "0", 1, 0, kWhite);
    const bool reduced = reducedEffects();
    for (int i = 0; i < 4; ++i) {
        Widget* icon = gaugeWidget(kIcons[i].widget);
        if (!icon) continue;
        GUIAEAnm* anm = GUIAEAnm::createWithoutInfo("MENU_eff", kIcons[i].stdAnm, 0);
        if (!anm) continue;
        anm->setPosition(engine::Point(icon->getContentSize().width * 0.5f + kIcons[i].offset,
                                       icon->getContentSize().height * 0.5f));
        icon->addChild(anm, 10000);
        // With reduced effects the icon stands still from the start, and iconGain plays no gain on
        // it later.
        if (reduced && anm->getAnmNode()) {
            anm->getAnmNode()->pauseSchedulerAndActions();
            anm->getAnmNode()->setDirection(0);
        }
        mpIcons[i] = anm;
    }
    CslTown::PlayerInfo* p = player();
    if (!p) return;
    // A maximum of 0 (a table without the level) reads as 1.
    mShownKeenMax = std::max(p->getKeenMax(), 1);
    mShownFoodMax = std::max(p->getFoodMax(), 1);
    // Set directly and not run up: the panel opens on the current counts, and the next kick
    // measures its gain from these values.
    mKeenTween.setValue(p->getKeenCount());
    mFoodTween.setValue(p->getFoodCount());
    mRubyTween.setValue(p->getRubyCount());
    mDMedalTween.setValue(p->getDragonMedal());
    // For example 2,500 of 10,000: 2,500 * 100 / 10,000 fills the bar to 25. The divisor is at
    // least 1 because of the raised maximum above.
    setBarPercent(g, "gauge_money_color", clampPercent(static_cast<long long>(p->getKeenCount()) * 100 / mShownKeenMax));
    setBarPercent(g, "gauge_food_color", clampPercent(static_cast<long long>(p->getFoodCount()) * 100 / mShownFoodMax));
    setLabel(g, mLabelMoneyMax, mShownKeenMax);
    setLabel(g, mLabelFoodMax, p->getFoodMax());
    setLabel(g, mLabelMoney, p->getKeenCount());
    setLabel(g, mLabelFood, p->getFoodCount());
    setLabel(g, mLabelRuby, p->getRubyCount());
    setLabel(g, mLabelDragon, p->getDragonMedal());
}

void CslTownWidget::setLabel(GUIBase* screen, int index, int value) {
    // An index of -1 stands for a label that was not made on this screen, and a missing screen is
    // let pass as well, so callers need no checks of their own.
    if (screen && index >= 0) screen->setLabelValue(index, value);
}

void CslTownWidget::setBarPercent(GUIBase* screen, const char* name, int percent) {
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(find(screen, name))) bar->setPercent(percent);
}

// --- open and close ------------------------------------------------------------------------------

void CslTownWidget::open() {
    openWithoutGauges();
    sendGetHelpRequest(false);
}

void CslTownWidget::close() {
    // The open state is stored apart from the screen: setScreen gives it to a screen that arrives
    // later, and finishLevelUp takes the buttons' state from it.
    mbOpen = false;
    if (mpScreen) mpScreen->setVisible(false);
    setButtonEnabled(false, false);
}

void CslTownWidget::openWithoutGauges() {
    mbOpen = true;
    if (mpScreen) mpScreen->setVisible(true);
    setButtonEnabled(true, true);
}

void CslTownWidget::closeWithoutGauges() {
    // close() leaves the gauges as they were, so they are shown explicitly here and stay up after
    // the HUD has gone.
    close();
    openGauges();
}

void CslTownWidget::openGauges() {
    // Remembered even without a panel, so that setGauges can give a later one the right
    // visibility.
    mbGaugesOpen = true;
    if (mpGauges) mpGauges->setVisible(true);
}

void CslTownWidget::closeGauges() {
    mbGaugesOpen = false;
    if (mpGauges) mpGauges->setVisible(false);
}

void CslTownWidget::setButtonEnabled(bool enabled, bool) {
    for (const char* name : {"battle", "shop", "help", "league", "setting", "button_activity", "button_reset_static",
                             "button_reset_active", "button_reset_active_pink"}) {
        if (Widget* b = button(name)) b->setTouchEnabled(enabled);
    }
    // Both flags have to change before the calls below, which read mbButtonsEnabled. With the old
    // value the club card, collabo and festival buttons would stay off after an enable.
    mbButtonsEnabled = enabled;
    // Stops updateClubCard together with the buttons. Otherwise the card vanishing with a closed
    // HUD would look like a card that has run out, and its warning would appear.
    mbClubCardRefresh = enabled;
    if (enabled) {
        checkAndChangeClubCard();
        visibleInfoButton();
        visibleCollaboBtn();
        visibleFesBtn();
        // The loop above turned touch on for all three reset buttons; this leaves it on for the
        // one that applies and hides the other two.
        updateAssistBall();
        return;
    }
    for (const char* name : {"club_card", "button_collabo", "button_fes"}) GUIBase::enableButton(button(name), false);
    if (Widget* setting = button("setting")) setting->setTouchEnabled(false);
}

// --- counters ------------------------------------------------------------------------------------

float CslTownWidget::getEffecTime(float x) {
    // Turns a change in a counter into seconds. 0 gives 0, a gain of 1 gives 0.1 and a gain of 2
    // or more gives the full second. A loss is halved and made positive first, so -3 becomes 1.5
    // and also takes one second.
    if (x < 0.f) x = -x / 2.f;
    if (x < 0.1f) return 0.f;
    if (x < 0.3f) return 0.3f;
    if (x > 1.f) return 1.f;
    return x * 0.1f;
}

void CslTownWidget::iconGain(int index, const char* getAnm, const char* particle) {
    GUIAEAnm* icon = mpIcons[index];
    // The sound and the running number come from the callers, so with reduced effects or without
    // an icon only the animation and the particles are left out.
    if (!icon || reducedEffects()) return;
    if (icon->getAnmNode()) icon->getAnmNode()->tryAnm(getAnm);
    // Tells the counter's update to put the icon back to its standing animation once the tween has
    // ended.
    mbIconGain[index] = true;
    if (!CslTown::MainController::mpInstance || !mpScreen) return;
    AEAnm::ParticleBatchNode* burst = AEAnm::ParticleBatchNode::createSimple(particle);
    if (!burst) return;
    burst->setScale(getWidgetScaleOnScreen());
    burst->lockOfCache(true);
    // The burst is a child of the HUD's screen and not of the icon, hence the icon's world
    // position and the explicit scale.
    burst->setPosition(icon->getWorldPosition());
    mpScreen->addChild(burst, 10000);
}

void CslTownWidget::kickLimitedEffect(int index, int value, int max, int& shownMax, int maxLabel, TweakValue& tween,
                                      const char* sound, const char* getAnm, const char* particle) {
    // The remembered maximum is never below 1 either, so a maximum of 0 compares as equal and is
    // not taken for a change on every kick.
    const int m = std::max(max, 1);
    if (m != shownMax) {
        // A changed maximum (a level-up, a storage) jumps without a sound.
        setLabel(mpGauges, maxLabel, m);
        shownMax = m;
        tween.lerp(static_cast<float>(value), 0.f, TweakValue::TWEAK_LINEAR);
        tween.setValue(value);
        return;
    }
    // The gain is measured from the number on show, not from where the tween was heading. If the
    // counter passes 120 on its way to 150 and the value is now 160, d is 40.
    const int d = value - static_cast<int>(tween.getValue());
    tween.lerp(static_cast<float>(value), getEffecTime(static_cast<float>(d)), TweakValue::TWEAK_LINEAR);
    // A loss still runs the number down through the lerp above, but without sound, animation or
    // particles.
    if (d < 1) return;
    if (sound) playSE(sound);
    iconGain(index, getAnm, particle);
}

void CslTownWidget::kickUnlimitedEffect(int index, int value, TweakValue& tween, const char* sound,
                                        const char* getAnm, const char* particle) {
    // Works as kickLimitedEffect does for a counter without a maximum, so there is neither a bar
    // nor a jump when a limit changes.
    const int d = value - static_cast<int>(tween.getValue());
    tween.lerp(static_cast<float>(value), getEffecTime(static_cast<float>(d)), TweakValue::TWEAK_LINEAR);
    if (d < 1) return;
    playSE(sound);
    iconGain(index, getAnm, particle);
}

void CslTownWidget::kickKeenEffect() {
    ++mKeenEffects;
    CslTown::PlayerInfo* p = player();
    if (!p) return;
    kickLimitedEffect(ICON_KEEN, p->getKeenCount(), p->getKeenMax(), mShownKeenMax, mLabelMoneyMax, mKeenTween,
                      "SE_COIN", "MENU_gicon_K01_get", "MENU_eff_getK01_02");
}

void CslTownWidget::kickFoodEffect(int cropSEType) {
    ++mFoodEffects;
    mLastFoodSE = cropSEType;
    CslTown::PlayerInfo* p = player();
    if (!p) return;
    // Food passes no sound, which kickLimitedEffect accepts. Only type 1 picks the F01 burst; the
    // other types, such as the 5 from finishLevelUp, get the F02 one.
    kickLimitedEffect(ICON_FOOD, p->getFoodCount(), p->getFoodMax(), mShownFoodMax, mLabelFoodMax, mFoodTween,
                      nullptr, "MENU_gicon_F01_get", cropSEType == 1 ? "MENU_eff_getF01_02" : "MENU_eff_getF02_02");
}

void CslTownWidget::kickRubyEffect() {
    ++mRubyEffects;
    CslTown::PlayerInfo* p = player();
    if (!p) return;
    kickUnlimitedEffect(ICON_RUBY, p->getRubyCount(), mRubyTween, "SE_MONEY", "MENU_gicon_R01_get",
                        "MENU_eff_getR02_02");
}

void CslTownWidget::kickDMedalEffect() {
    ++mDMedalEffects;
    CslTown::PlayerInfo* p = player();
    if (!p) return;
    kickUnlimitedEffect(ICON_DMEDAL, p->getDragonMedal(), mDMedalTween, "SE_MEDAL", "MENU_gicon_D01_get",
                        "MENU_eff_getD01_02");
}

void CslTownWidget::kickCPEffect() {
    ++mCPEffects;
    CslTown::PlayerInfo* p = player();
    if (!p) return;
    // Runs for a fixed time whatever the difference is. updateCPEffect copies each step into
    // mShownCastlePt, so a full updatePlayerInfo during the run repeats the running number and not
    // the final one.
    mCPTween.lerp(static_cast<float>(p->getCastlePt()), kCPSeconds, TweakValue::TWEAK_LINEAR);
}

void CslTownWidget::kickAllGaugesEffect(int kind) {
    ++mAllGaugesEffects;
    mLastAllGaugesKind = kind;
    // The kicks do not depend on one another. Counters whose value has not grown stay silent, so
    // this can be called without knowing which of them changed.
    kickCPEffect();
    kickKeenEffect();
    kickFoodEffect(kind);
    kickRubyEffect();
    kickDMedalEffect();
}

void CslTownWidget::updateRubyShow() {
    // Writes the label past the tween. mRubyTween keeps its own value, so a later kickRubyEffect
    // still measures the gain from there.
    if (CslTown::PlayerInfo* p = player()) setLabel(mpGauges, mLabelRuby, p->getRubyCount());
}

void CslTownWidget::updateLimitedCounter(int index, float dt, TweakValue& tween, int shownMax, int label,
                                         const char* bar, const char* stdAnm) {
    // While the tween moves, label and bar follow it. The first call after it has stopped sends
    // the icon back to standing and clears the flag, so that the animation is not restarted in
    // each later frame.
    if (tween.update(dt)) {
        const int value = static_cast<int>(tween.getValue());
        setLabel(mpGauges, label, value);
        setBarPercent(mpGauges, bar, clampPercent(static_cast<long long>(value) * 100 / std::max(shownMax, 1)));
        return;
    }
    if (!mbIconGain[index]) return;
    if (mpIcons[index] && mpIcons[index]->getAnmNode()) mpIcons[index]->getAnmNode()->tryAnm(stdAnm);
    mbIconGain[index] = false;
}

void CslTownWidget::updateUnlimitedCounter(int index, float dt, TweakValue& tween, int label, const char* stdAnm) {
    if (tween.update(dt)) {
        setLabel(mpGauges, label, static_cast<int>(tween.getValue()));
        return;
    }
    if (!mbIconGain[index]) return;
    if (mpIcons[index] && mpIcons[index]->getAnmNode()) mpIcons[index]->getAnmNode()->tryAnm(stdAnm);
    mbIconGain[index] = false;
}

void CslTownWidget::updateCPEffect(float dt) {
    if (!mCPTween.update(dt)) return;
    mShownCastlePt = static_cast<int>(mCPTween.getValue());
    setLabel(mpScreen, mLabelCP, mShownCastlePt);
}

// --- castle experience ---------------------------------------------------------------------------

int CslTownWidget::castleBarPercent(float value, int span) {
    // The top level has no span: its bar stays full.
    if (span <= 0) return 100;
    // The value is experience times 100, so dividing by the span already gives percent: 50 points
    // in a span of 200 come in as 5000, and 5000 / 200 is 25.
    return clampPercent(static_cast<long long>(value) / span);
}

void CslTownWidget::setupCastleExpGauge(bool now) {
    CslTown::PlayerInfo* p = player();
    if (!p) return;
    const int level = p->getCastleLevel();
    // The nexp column is used as a running total up to the end of a level, so a level starts where
    // the previous record ends, and level 1 at 0. With 100 before, 300 now and 150 points owned,
    // the span is 200, the recorded part 50 and the target 5000, a quarter of the bar.
    const DataBase::MasterCastle* previous = level > 1 ? castleRecord(level - 1) : nullptr;
    const DataBase::MasterCastle* current = castleRecord(level);
    mCastleLevelStart = previous ? previous->nexp : 0;
    // Without a record for the level, end equals start. The span is then 0 and castleBarPercent
    // shows a full bar.
    mCastleLevelEnd = current ? current->nexp : mCastleLevelStart;
    mCastleExpSpan = mCastleLevelEnd - mCastleLevelStart;
    mCastleExpRecorded = p->mCastleInfo.mCastleExp - mCastleLevelStart;
    const float target = static_cast<float>(mCastleExpRecorded) * 100.f;
    // With now the bars stand at the target at once. Otherwise both start from empty and take 0.3
    // seconds.
    if (now) {
        mCastleBarTween.setValue(target);
        mCastleHighlightTween.setValue(target);
    } else {
        mCastleBarTween.setValue(0);
        mCastleHighlightTween.setValue(0);
        mCastleBarTween.lerp(target, 0.3f, TweakValue::TWEAK_LINEAR);
        mCastleHighlightTween.lerp(target, 0.3f, TweakValue::TWEAK_LINEAR);
    }
    setBarPercent(mpScreen, "ProgressBar", castleBarPercent(mCastleBarTween.getValue(), mCastleExpSpan));
    setBarPercent(mpScreen, "EffectBar", castleBarPercent(mCastleHighlightTween.getValue(), mCastleExpSpan));
}

void CslTownWidget::addCastleExp(int exp, bool levelUp, const Util::Point& pos) {
    ++mCastleExpEffects;
    mLastCastleExp = exp;
    mLastCastleLevelUp = levelUp;
    mLastCastleExpPos = pos;
    CslTown::PlayerInfo* p = player();
    if (!p) return;
    playSE("SE_POINT_BALL");
    FlyingObjInfo info;
    info.kind = 2;
    info.modelOrEffectName = "MENU_eff_Lvupball01";
    info.count = 1;
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    // The flying ball is decoration: if there is no town or no ball could be made, the gauge still
    // runs below.
    if (town) {
        if (FlyingNode* ball = FlyingNode::create(info)) {
            town->addNodeToGUILayer(ball);
            ball->setZOrder(20000);
            // The ball flies to the castle icon, whose place is taken once here; the start is
            // converted from the caller's position to the screen's.
            const engine::Point to = mpCastleIcon ? mpCastleIcon->getWorldPosition() : engine::Point(0.f, 0.f);
            ball->setMoveAction(FlyingNode::convertToScreenPosition(engine::Point(pos.x, pos.y)), to,
                                FLYING_ORBIT_CURVE, kBallSeconds);
        }
    }
    if (!levelUp) {
        // The experience within the level, as setupCastleExpGauge records it.
        mCastleExpRecorded = p->mCastleInfo.mCastleExp - mCastleLevelStart;
        const int d = mCastleExpRecorded;
        if (d > 0) {
            const float t = getEffecTime(static_cast<float>(d));
            mCastleBarTween.lerp(static_cast<float>(d) * 100.f, t, TweakValue::TWEAK_LINEAR);
            mCastleHighlightTween.lerp(static_cast<float>(d) * 100.f, t, TweakValue::TWEAK_LINEAR);
            mCastleIconTimer = kCastleIconDelay;
            mLastEffectTime = t;
        } else {
            // Nothing gained within the level yet, so the bars are set to empty and there is no
            // run or icon animation.
            mCastleBarTween.setValue(0);
            mCastleHighlightTween.setValue(0);
        }
        mCastleHighlightTween.setDelay(kHighlightDelay);
        mCastleBarTween.setDelay(kBarDelay);
        return;
    }
    // Raised at once, so isLocked holds through the dimming, the bar's run and the presentation
    // without a gap between them.
    mbLevelUpLock = true;
    // The HUD keeps its own reference until finishLevelUp gives it back. A further level-up before
    // that finds the node here and uses it again instead of laying a second one over the town.
    if (!mpFadeNode && mpScreen) {
        if ((mpFadeNode = GUIFadeNode::create(0.f))) {
            mpFadeNode->retain();
            Widget* bg = hudWidget("null_bg");
            if (bg) bg->addChild(mpFadeNode);
            else mpScreen->addChild(mpFadeNode, -1);
        }
    }
    if (mpFadeNode) mpFadeNode->beBlack(2.f, kLevelUpDim);
    CsltLevelUp::forceClose();
    // What is left of the old level, both sides within it.
    const int c = mCastleLevelEnd - (mCastleLevelStart + mCastleExpRecorded);
    if (c < 1) {
        mCastleBarTween.setValue(0);
        mCastleHighlightTween.setValue(0);
        setupCastleExpGauge(true);
        mbLevelUpRunning = false;
        mbButtonsEnabled = mbOpen;
        // No presentation follows that could end the lock.
        mbLevelUpLock = false;
        return;
    }
    const float t = getEffecTime(static_cast<float>(c));
    // Based on the level's total end and not its span, so the target is at or beyond a full bar;
    // clampPercent holds what is shown at 100.
    const float full = static_cast<float>(mCastleLevelEnd) * 100.f;
    mCastleBarTween.lerp(full, t, TweakValue::TWEAK_LINEAR);
    mCastleHighlightTween.lerp(full, t, TweakValue::TWEAK_LINEAR);
    mLastEffectTime = t;
    mCastleIconTimer = kCastleIconDelay;
    mCastleHighlightTween.setDelay(kHighlightDelay);
    mCastleBarTween.setDelay(kBarDelay);
    mbLevelUpRunning = true;
    // The new side of the comparison is captured now, so finishLevelUp shows the values of this
    // level-up even if the player's data changes while the bar runs.
    mKeenMaxAfter = p->getKeenMax();
    mCastleLvAfter = p->getCastleLevel();
    mCastlePtAfter = p->getCastlePt();
    mFriendMaxAfter = p->getFriendMax();
}

void CslTownWidget::updateCastleExpEffect(float dt) {
    // Delays the castle icon's animation and the gauge sound after addCastleExp. Setting the timer
    // to exactly 0 makes them happen once per start.
    if (mCastleIconTimer > 0.f) {
        mCastleIconTimer -= dt;
        if (mCastleIconTimer <= 0.f) {
            mCastleIconTimer = 0.f;
            if (mpCastleIcon && mpCastleIcon->getAnmNode())
                mpCastleIcon->getAnmNode()->tryAnm2("MENU_gicon_CSLv01_get", "MENU_gicon_CSLv01_std");
            playSE("SE_POINT_GAUGE");
        }
    }
    // The three branches are a sequence: the highlight moves only in frames in which the bar
    // itself has nothing to do, and the level-up ends only when neither moves. While mbLevelUpHeld
    // is set, that end waits.
    if (mCastleBarTween.update(dt)) {
        setBarPercent(mpScreen, "ProgressBar", castleBarPercent(mCastleBarTween.getValue(), mCastleExpSpan));
    } else if (mCastleHighlightTween.update(dt)) {
        setBarPercent(mpScreen, "EffectBar", castleBarPercent(mCastleHighlightTween.getValue(), mCastleExpSpan));
    } else if (!mbLevelUpHeld && mbLevelUpRunning && mCastleBarTween.isEnd()) {
        finishLevelUp();
    }
    updateCastleExpWhiteAlpha();
}

void CslTownWidget::finishLevelUp() {
    // Moves the bar's start, end and span from the old level to the new one. It clears the running
    // state only further down, which is what keeps updateCastleExpEffect from calling this again
    // in the next frame.
    setupCastleExpGauge(true);
    kickKeenEffect();
    kickFoodEffect(5);
    kickCPEffect();
    mbLevelUpRunning = false;
    mbButtonsEnabled = mbOpen;
    CslTown::PlayerInfo* p = player();
    // Has to be read before mShownCastleLv moves on below, since the castle points before the
    // level-up are found by taking off the old level's cp: 70 now with a cp of 20 gives 50.
    // Without a record, the number on show is used.
    const DataBase::MasterCastle* old = castleRecord(mShownCastleLv);
    const int cpBefore = old && p ? p->getCastlePt() - old->cp : mShownCastlePt;
    mShownCastleLv = mCastleLvAfter;
    setLabel(mpScreen, mLabelNumber, mShownCastleLv);
    CsltLevelUp* presentation =
        CsltLevelUp::create(mKeenMaxBefore, mKeenMaxAfter, cpBefore, mCastlePtAfter, mFriendMaxBefore, mFriendMaxAfter);
    if (CslTown::MainController* town = CslTown::MainController::mpInstance) town->reformBuilding(CslTown::BUILDING_TYPE_CASTLE, 0);
    // The release gives back only the HUD's own reference. The parent still holds the node, which
    // clears over half a second and then takes itself out. The null pointer lets the next level-up
    // make a new one.
    if (mpFadeNode) {
        mpFadeNode->beClear(0.5f);
        mpFadeNode->setRemoveWhenFaded(true);
        mpFadeNode->release();
        mpFadeNode = nullptr;
    }
    mKeenMaxBefore = mKeenMaxAfter;
    mFriendMaxBefore = mFriendMaxAfter;
    // Without a presentation onLevelUpPresentationGone would not be called, so the lock has to end
    // here or the HUD would stay locked.
    if (!presentation) {
        mbLevelUpLock = false;
        return;
    }
    mbPresentationUp = true;
    if (mpScreen) mpScreen->addChild(presentation, 10000);
    else if (mpLayer) mpLayer->addChild(presentation, 10000);
}

void CslTownWidget::onLevelUpPresentationGone() {
    mbPresentationUp = false;
    mbLevelUpLock = false;
    // The castle's new level may have reached the one that opens the league, so the lock mark and
    // the grey are worked out again.
    setLockLeagueIcon();
}

void CslTownWidget::updateCastleExpWhiteAlpha() {
    // The highlight's opacity swings between 100 and 255. At 250 with a step of 10 it would reach
    // 260, is set to 255 and turns round, so the next frame gives 245. The step is per call, so
    // the speed follows the frame rate.
    mHighlightAlpha += mHighlightStep;
    if (mHighlightAlpha <= 100.f) {
        mHighlightAlpha = 100.f;
        mHighlightStep = -mHighlightStep;
    } else if (mHighlightAlpha >= 255.f) {
        mHighlightAlpha = 255.f;
        mHighlightStep = -mHighlightStep;
    }
    if (Widget* bar = hudWidget("EffectBar")) bar->setOpacity(static_cast<unsigned char>(mHighlightAlpha));
}

bool CslTownWidget::isLocked() const {
    // Four separate reasons: an outside lock, the level-up from its start, the bar's run, and a
    // presentation that exists whether or not this HUD opened it.
    return mbLocked || mbLevelUpLock || mbLevelUpRunning || CsltLevelUp::mpInstance != nullptr;
}

// --- per frame -----------------------------------------------------------------------------------

void CslTownWidget::update(float dt) {
    updateHelpInfoSec(dt);
    updateCastleExpEffect(dt);
    updateKeenEffect(dt);
    updateFoodEffect(dt);
    updateRubyEffect(dt);
    updateDMedalEffect(dt);
    updateCPEffect(dt);
    // With false the money, food, ruby and dragon labels are left to the counters above. With true
    // each frame would write the final number over a running one.
    updatePlayerInfo(false);
    updateClubCard();
    // These two only ever turn the mark on. Hiding it is left to visibleNoticeIcon, so a notice
    // that turns up while the HUD is open appears without a new set-up.
    visibleNoticeIconMaintenaince();
    visibleNoticeIconAsset();
}

void CslTownWidget::updateKeenEffect(float dt) {
    updateLimitedCounter(ICON_KEEN, dt, mKeenTween, mShownKeenMax, mLabelMoney, "gauge_money_color",
                         "MENU_gicon_K01_std");
}

void CslTownWidget::updateFoodEffect(float dt) {
    updateLimitedCounter(ICON_FOOD, dt, mFoodTween, mShownFoodMax, mLabelFood, "gauge_food_color",
                         "MENU_gicon_F01_std");
}

void CslTownWidget::updateRubyEffect(float dt) {
    updateUnlimitedCounter(ICON_RUBY, dt, mRubyTween, mLabelRuby, "MENU_gicon_R01_std");
}

void CslTownWidget::updateDMedalEffect(float dt) {
    updateUnlimitedCounter(ICON_DMEDAL, dt, mDMedalTween, mLabelDragon, "MENU_gicon_D01_std");
}

// --- state shown ---------------------------------------------------------------------------------

void CslTownWidget::updatePlayerInfo(bool all) {
    CslTown::PlayerInfo* p = player();
    if (!p) return;
    // Shows the remembered maximum and castle level, not the player's own. During a level-up the
    // player's data is already ahead, and the HUD changes over only when the bar has run.
    setLabel(mpGauges, mLabelMoneyMax, mShownKeenMax);
    setLabel(mpScreen, mLabelNumber, mShownCastleLv);
    setLabel(mpGauges, mLabelFoodMax, p->getFoodMax());
    if (all) {
        setLabel(mpGauges, mLabelMoney, p->getKeenCount());
        setLabel(mpGauges, mLabelFood, p->getFoodCount());
        setLabel(mpGauges, mLabelRuby, p->getRubyCount());
        setLabel(mpGauges, mLabelDragon, p->getDragonMedal());
        setLabel(mpScreen, mLabelCP, mShownCastlePt);
    }
    updateAssistBall();
    if (!mpScreen) return;
    setLabel(mpScreen, mLabelUmap, p->mUmapCount);
    setLabel(mpScreen, mLabelLeaguePt, p->mLeaguePt);
    if (mLabelRanking >= 0) {
        // Rank 0 means no rank, so a text takes the number's place.
        if (p->mLeagueRank == 0) mpScreen->setLabelString(mLabelRanking, text("DATA_NONE"));
        else setLabel(mpScreen, mLabelRanking, p->mLeagueRank);
    }
    // This runs in each frame, so the icon's state is asked first; starting an animation that
    // already plays would set it back to its beginning again and again.
    if (mpLeagueIcon && p->getCastleLevel() >= masterValue(kLeagueIconLevelValueID)) {
        const bool running = CslTown::MainController::mpInstance &&
                             p->mLeaguePeriodInfo.mEndDate > CslTown::MainController::mpInstance->getVServerTime();
        if (running && !mpLeagueIcon->isPulsing()) mpLeagueIcon->startAnime();
        if (!running && mpLeagueIcon->isPulsing()) mpLeagueIcon->stopAnime();
    }
    placeTsuyoRow();
}

void CslTownWidget::placeTsuyoRow() {
    CslTown::PlayerInfo* p = player();
    Widget* tsuyo = hudWidget("null_tsuyop");
    Widget* umap = hudWidget("null_umap");
    if (!p || mLabelTsuyo < 0 || !tsuyo || !umap) return;
    setLabel(mpScreen, mLabelTsuyo, p->mTsuyoPt);
    Widget* collabo = button("button_collabo");
    Widget* fes = button("button_fes");
    auto placeRows = [&](float drop) {
        // Measured from the stored layout positions, so repeated calls do not add up. With a row
        // 30 high, a layout height of 200 becomes 170 and stays there.
        umap->setPosition(engine::Point(mNullUmapX, mNullUmapY - drop));
        for (Widget* b : {collabo, fes}) {
            if (b && b->isVisible()) b->setPosition(engine::Point(mCollaboX, mCollaboY - drop));
        }
    };
    // Below this league class the points are grey, and the row is left out altogether at 0 or
    // less, with the rows under it back in their layout places. From the class on, the row is
    // shown even at 0.
    if (p->mLeagueClass < masterValue(kTsuyoLeagueClassValueID)) {
        mpScreen->setLabelColor(mLabelTsuyo, kGrey);
        if (p->mTsuyoPt <= 0) {
            tsuyo->setVisible(false);
            placeRows(0.f);
            return;
        }
    } else {
        mpScreen->setLabelColor(mLabelTsuyo, kWhite);
    }
    tsuyo->setVisible(true);
    placeRows(tsuyo->getContentSize().height);
}

CslTownWidget::EBallState CslTownWidget::ballState(int i, int p, int m, int r, int f, int u) {
    // The order of the tests matters, as each one assumes that the earlier ones failed. With p 5,
    // m 8, r 1, f 2 and u 0: ball 9 is hidden, 6 to 8 are off, 5 is grey for the planned point, 4
    // and 3 are pink, and 2 and 1 are on.
    if (i > m) return BALL_HIDDEN;
    if (i > p) return BALL_OFF;
    if (i > p - r) return BALL_GREY;
    if (i > p - r + (u - f)) return BALL_PINK;
    return BALL_ON;
}

CslTownWidget::EResetButton CslTownWidget::resetButton(int p, int m, int a, int b, bool fast) {
    // Full points leave nothing to refill, so the static button shows. In fast mode a has to reach
    // m, or b has to reach m * m: with m 5, that is 5 of the one or 25 of the other. Otherwise a
    // single item of either is enough.
    if (p == m) return RESET_STATIC;
    if (fast) return a >= m || b >= m * m ? RESET_PINK : RESET_STATIC;
    return a > 0 || b > 0 ? RESET_ACTIVE : RESET_STATIC;
}

void CslTownWidget::updateAssistBall() {
    CslTown::PlayerInfo* pl = player();
    // While the buttons are off nothing is touched, so the reset buttons are not switched back on
    // behind setButtonEnabled.
    if (!mbButtonsEnabled || !pl || !mpScreen) return;
    const int p = pl->getAssistPt(), m = pl->getAssistPtMax();
    const int r = pl->mAssistPtUsePlan, f = pl->mAssistPtFullCount, u = pl->mFullAssistPtUsePlan;
    Widget* help = button("help");
    Widget* first = hudWidget("icon_friend_on_01");
    const float ballWidth = first ? first->getContentSize().width : 0.f;
    const float helpWidth = help ? help->getContentSize().width : 0.f;
    // The balls and the help button are centred as one row. With balls 20 wide, a maximum of 5 and
    // a help button of 60 the row is 160 wide, and the first ball's centre lies at -80 + 10 = -70.
    const float width = ballWidth * static_cast<float>(std::max(m, 0)) + helpWidth;
    float x = -width / 2.f + ballWidth / 2.f;
    float lastBallX = x;
    for (int i = 1;; ++i) {
        char on[40], off[40], grey[40], pink[40];
        std::snprintf(on, sizeof on, "icon_friend_on_%02d", i);
        std::snprintf(off, sizeof off, "icon_friend_off_%02d", i);
        std::snprintf(grey, sizeof grey, "icon_friend_glay_%02d", i);
        std::snprintf(pink, sizeof pink, "icon_friend_on_%02d_pink", i);
        Widget* w[4] = {hudWidget(off), hudWidget(grey), hudWidget(pink), hudWidget(on)};
        // The layout sets the number of balls: the loop ends at the first number that lacks one of
        // its four pictures. Running past the maximum is intended, since ballState hides those
        // balls.
        if (!w[0] || !w[1] || !w[2] || !w[3]) break;
        const EBallState state = ballState(i, p, m, r, f, u);
        for (int k = 0; k < 4; ++k) {
            // The array's order off, grey, pink, on has to match the values of EBallState from 1
            // up, as the picture is chosen by that number. A hidden ball has to match none of
            // them.
            w[k]->setVisible(state == k + 1);
            w[k]->setPositionX(x);
        }
        if (i == 1) {
            if (Widget* font = hudWidget("castle_help_font")) font->setPositionX(x);
            for (const char* name : {"button_reset_static", "button_reset_active", "button_reset_active_pink"}) {
                if (Widget* b = button(name)) b->setPositionX(x - b->getContentSize().width + 2.f);
            }
        }
        if (i == m) lastBallX = x;
        x += ballWidth;
    }
    // Follows the last ball within the maximum, not the last one in the layout. In the example
    // above that ball is at 10, so the help button goes to 10 + 30 - 8 = 32.
    if (help) help->setPositionX(lastBallX + helpWidth / 2.f - 8.f);
    const EResetButton shown = resetButton(p, m, pl->getItemCount(15), pl->getItemCount(26),
                                           CslTown::isMoreFastFriendTraining());
    updateButtonState(button("button_reset_static"), shown == RESET_STATIC);
    updateButtonState(button("button_reset_active"), shown == RESET_ACTIVE);
    updateButtonState(button("button_reset_active_pink"), shown == RESET_PINK);

    Widget* icon = hudWidget("icon_count");
    Widget* frame = hudWidget("frame_count");
    const Util::DateTime next = pl->getOneAssistPtRecoveryTime();
    if (mLabelTime < 0) return;
    // No recovery is running, so the countdown, its icon and its frame all disappear together.
    if (next.mPassedSec <= 0) {
        mpScreen->setLabelString(mLabelTime, "");
        if (icon) icon->setVisible(false);
        if (frame) frame->setVisible(false);
        return;
    }
    const CslTown::MainController* town = CslTown::MainController::mpInstance;
    // The remaining time is counted on the server's clock, so a wrongly set device clock does not
    // change it. The device's own time is used only without a town.
    const int64_t now = town ? town->getVServerTime().getPastMsec() : Util::DateTime::millisecNow();
    std::string left;
    CslTown::UIUtil::remainMsecToString(next.getPastMsec() - now, left);
    mpScreen->setLabelString(mLabelTime, left.c_str());
    Widget* label = mpScreen->getNumberFont(mLabelTime);
    const float labelWidth = label ? label->getContentSize().width : 0.f;
    if (label) label->setPositionX(icon ? icon->getContentSize().width / 2.f : 0.f);
    if (icon) {
        icon->setVisible(true);
        icon->setPositionX(-labelWidth / 2.f);
    }
    if (frame) frame->setVisible(true);
}

void CslTownWidget::updateButtonState(Widget* b, bool on) {
    if (!b) return;
    // Called in each frame by way of updateAssistBall, so the widget is only written to when its
    // state differs.
    if (b->isTouchEnabled() != on) b->setTouchEnabled(on);
    if (b->isVisible() != on) b->setVisible(on);
}

void CslTownWidget::updateUserName() {
    if (!mpScreen) return;
    Widget* root = mpScreen->getRootWidget();
    auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(root, "Username"));
    if (!label) label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(root, "user_name"));
    if (!label) return;
    // A long name is squeezed into the label's width in the decorated font.
    if (engine::Node* old = label->getChildByName(GUIBase::kStFont2Name)) old->removeFromParent();
    // The name is drawn by the child node made in the next step. The label's own text is emptied,
    // or the name would appear twice.
    label->setText("");
    GUIBase::createGUIStFont2CacheWithStretch(label, CslTown::GetCurrentUserName().c_str(), true, false);
}

void CslTownWidget::setShopBadgeCount(int count) {
    mShopBadgeCount = count;
    if (Widget* shop = button("shop"))
        GUIBase::tryBadge(shop, "shopBadge", count, BADGE_TYPE_RED, 1, engine::Point(50.f, 50.f), 1.5f);
}

void CslTownWidget::setActivityBadgeCount(int count) {
    if (Widget* activity = button("button_activity"))
        GUIBase::tryBadge(activity, "activityBadge", count, BADGE_TYPE_RED, 1, engine::Point(22.f, 23.f), 1.f);
}

void CslTownWidget::setRubyButtonEnabled(bool enabled) {
    mbRubyButtonEnabled = enabled;
    if (Widget* ruby = button("ruby")) ruby->setTouchEnabled(enabled);
}

void CslTownWidget::setBuyAssistButtonGrayOut(bool gray) {
    mbBuyAssistGrayOut = gray;
    if (Widget* help = button("help")) GUIBase::setColorAll(help, gray ? kGrey : kWhite);
}

void CslTownWidget::CreateLeagueIcon() {
    Widget* league = button("league");
    if (!league) return;
    // The old icon has to go before the pointer is replaced; nothing else would take it off the
    // button, and each call would add one more.
    if (mpLeagueIcon) mpLeagueIcon->removeFromParent();
    mpLeagueIcon = GUILeagueIcon::create(GUILeagueIcon::KIND_EMBLEM, GUILeagueIcon::kCurrentLeague);
    if (mpLeagueIcon) {
        mpLeagueIcon->attach(league);
        mpLeagueIcon->setName("gui_league_icon");
    }
    setLockLeagueIcon();
}

void CslTownWidget::setLockLeagueIcon() {
    CslTown::PlayerInfo* p = player();
    Widget* lock = hudWidget("league_lock");
    Widget* league = button("league");
    // Without player data the league counts as open. Only the look changes here: the button's
    // touch state is left alone.
    const bool locked = p && p->getCastleLevel() < masterValue("LG_UNLOCK_CSL_LEVEL");
    if (lock) lock->setVisible(locked);
    if (league) league->setColor(locked ? kGrey : kWhite);
}

void CslTownWidget::visibleInfoButton() {
    if (Widget* setting = button("setting")) {
        setting->setVisible(true);
        // Turns touch on only while the buttons are enabled and does not turn it off, which
        // setButtonEnabled does itself.
        if (mbButtonsEnabled) setting->setTouchEnabled(true);
    }
}

void CslTownWidget::visibleNoticeIcon() {
    if (!mpNoticeIcon) return;
    // Source 0 asks for the one kind of news alone; with another source, either of two signs is
    // enough.
    const bool unread = mNewsSource == 0 ? CslTown::UITopix::getNew()
                                         : HTTPDataMediator::isNextInfo(true) || CslTown::UITopix::getNew2();
    mpNoticeIcon->setVisible(unread);
    // Comes last because a maintenance notice has to show even when there is no unread news and
    // the line above has just hidden the mark.
    visibleNoticeIconMaintenaince();
}

void CslTownWidget::visibleNoticeIconMaintenaince() {
    MaintenanceInfo* mainte = MaintenanceInfo::getInstance();
    if (mpNoticeIcon && mainte && mainte->mbNoticeMainte) mpNoticeIcon->setVisible(true);
}

void CslTownWidget::visibleNoticeIconAsset() {
    // mbInfoSeen is worked out once per screen, in setupScreen, so news already seen then does not
    // turn the mark on here.
    if (mpNoticeIcon && HTTPDataMediator::isNextInfo(mNewsSource != 0) && !mbInfoSeen)
        mpNoticeIcon->setVisible(true);
}

void CslTownWidget::visibleCollaboBtn() {
    CslTown::PlayerInfo* p = player();
    // While the tutorial stands between 1 and 9999 the button stays as it is; setupScreen has
    // switched it off.
    if (p && p->mTutorial != 0 && p->mTutorial < 10000) return;
    Widget* collabo = button("button_collabo");
    if (!collabo) return;
    const bool on = p && (p->mCollaboEventInfo.isEvent() || p->mCollaboEventInfo.getCollaboEventID() != 0);
    mbCollaboBtnVisible = on && mbButtonsEnabled;
    GUIBase::enableButton(collabo, mbCollaboBtnVisible);
    // p may be null at this point, but mbCollaboBtnVisible is then false and the second half is
    // not evaluated. The test order has to stay as it is.
    if (mpCollaboClear) mpCollaboClear->setVisible(mbCollaboBtnVisible && p->mCollaboEventInfo.mMissionCompleteView == 1);
}

void CslTownWidget::hideCollaboBtn() {
    mbCollaboBtnVisible = false;
    GUIBase::enableButton(button("button_collabo"), false);
}

void CslTownWidget::visibleFesBtn() {
    CslTown::PlayerInfo* p = player();
    const bool entry = p && p->mFestivalInfoCastle.isEntryTime();
    // Depends on two things that change at different times, so it has to be called again after
    // either; setButtonEnabled does that for the buttons.
    GUIBase::enableButton(button("button_fes"), entry && mbButtonsEnabled);
}

bool CslTownWidget::isEnableTomoClubCardButton() {
    CslTown::PlayerInfo* p = player();
    return p && p->haveTomotoreMemberCard() != nullptr;
}

void CslTownWidget::checkAndChangeClubCard() {
    Widget* card = button("club_card");
    if (!card) return;
    CslTown::PlayerInfo* p = player();
    const CslTown::MemberCardInfo* held = p ? p->haveTomotoreMemberCard() : nullptr;
    if (!held || !mbButtonsEnabled) {
        GUIBase::enableButton(card, false);
        return;
    }
    // The pictures are chosen only when the button goes from off to on. updateClubCard calls this
    // in each frame, and the walk through the card table would otherwise run each time.
    if (!card->isVisible() || !card->isTouchEnabled()) {
        GUIBase::enableButton(card, true);
        if (DataBase::MasterData* m = master()) {
            // Every card type has its own child on the button. All are hidden first and then the
            // held card's is shown, so a picture from an earlier card does not stay.
            for (const auto& entry : m->mMasterMembersCardArray.getRecordMap()) {
                auto* record = static_cast<const DataBase::MasterMembersCard*>(entry.second.get());
                if (Widget* child = GUIBase::getChildByNameRec(card, record->csltBtnName.c_str())) child->setVisible(false);
            }
            const DataBase::MasterMembersCard* mine = m->mMasterMembersCardArray.getRecord(held->mID, false);
            if (mine) {
                if (Widget* child = GUIBase::getChildByNameRec(card, mine->csltBtnName.c_str())) child->setVisible(true);
            }
        }
    }
}

void CslTownWidget::updateClubCard() {
    if (!mbClubCardRefresh) return;
    Widget* card = button("club_card");
    if (!card) return;
    // Always counted from the layout height, so the 75 is taken off once and not again in each
    // frame.
    card->setPositionY(mClubCardLayoutY - 75.f);
    // The state before and after the check tells when a card has just run out: usable before and
    // not afterwards. The warning therefore appears once, in the frame of the change.
    const bool before = card->isVisible() && card->isTouchEnabled();
    checkAndChangeClubCard();
    const bool after = card->isVisible() && card->isTouchEnabled();
    if (before && !after) {
        if (CslTown::MainController* town = CslTown::MainController::mpInstance)
            town->setWarningText(text("WARN_CLUB_CARD_FRI_TRN_END"), 2.f, kWhite);
    }
}

// --- the shop's new-egg mark ---------------------------------------------------------------------

void CslTownWidget::loadShopNewEggIconFlag(std::vector<int>& out) {
    // Emptied first, so nothing stored, text that does not parse or a value that is not an array
    // all give an empty list. Entries that are not integers are skipped.
    out.clear();
    const std::string stored = Util::SaveData::getString(kNewEggSaveRecord, kNewEggSaveKey, "");
    if (stored.empty()) return;
    Json::Value ids;
    if (!Util::JsonValue::parse(stored, ids) || !ids.isArray()) return;
    for (const Json::Value& id : ids) {
        if (out.size() >= kMaxStoredEggs) break;
        if (id.isInt()) out.push_back(id.asInt());
    }
}

void CslTownWidget::saveShopNewEggIconFlag() {
    std::vector<int> stored;
    loadShopNewEggIconFlag(stored);
    std::vector<int> fresh;
    CslTown::GetEggNewList(fresh);
    // The set joins the ids stored before with the ones new now and drops doubles: 3 and 7 with 7
    // and 9 are saved as 3, 7, 9. From then on checkShopNewEggIconVisible finds none of them new.
    std::set<int> all(stored.begin(), stored.end());
    all.insert(fresh.begin(), fresh.end());
    if (all.empty()) return;
    Json::Value ids(Json::arrayValue);
    for (int id : all) ids.append(id);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    Util::SaveData::setString(kNewEggSaveRecord, kNewEggSaveKey, Json::writeString(writer, ids));
    Util::SaveData::save();
}

bool CslTownWidget::checkShopNewEggIconVisible(bool noShow) {
    std::vector<int> stored;
    loadShopNewEggIconFlag(stored);
    std::vector<int> fresh;
    CslTown::GetEggNewList(fresh);
    bool found = false;
    for (int id : fresh) {
        // One new egg that has not been stored is enough for the mark, so the search stops at the
        // first.
        if (std::find(stored.begin(), stored.end(), id) == stored.end()) {
            found = true;
            break;
        }
    }
    // With noShow the answer is only returned, and the mark on the shop button keeps its state.
    if (!noShow) setShopNewEggIconVisible(found);
    return found;
}

void CslTownWidget::setShopNewEggIconVisible(bool on) {
    // The mark has a mode and is not simply hidden; without a notice icon on this screen the call
    // does nothing.
    if (mpShopNotice) mpShopNotice->setDisplayMode(on ? GUIShopNoticeIcon::MODE_NEW_EGG : GUIShopNoticeIcon::MODE_HIDE);
}

void CslTownWidget::openClassUpWindow() {
    CsltClassUp2* layer = CsltClassUp2::create();
    if (!layer) return;
    // From the battle-entry top (origin 2) it stands in the frame that screen lives in.
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // Without player data the origin is 0, which leads to the ordinary parent below.
    const int origin = player ? player->mClassUpInfo.mPresentationState : 0;
    engine::Node* parent = nullptr;
    if (origin == 2) parent = CslTownBasisWindow::mpInstance;
    // Each step is a fallback for the one before: the frame for origin 2, the town's interface
    // layer, the HUD's own layer and last the running scene. A frame that does not exist leaves
    // the parent null and so falls through to the town's layer.
    if (!parent) {
        CslTown::MainController* town = CslTown::MainController::mpInstance;
        parent = town && town->getGUILayer() ? town->getGUILayer() : mpLayer;
    }
    if (!parent) parent = engine::Director::getInstance()->getRunningScene();
    if (parent) parent->addChild(layer, CsltClassUp2::kZOrder);
}
