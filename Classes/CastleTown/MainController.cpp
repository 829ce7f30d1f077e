/*
 * Runs the castle town: it builds the field, routes taps, passes commands to the request queue,
 * shows warnings and badges, and opens the town's windows. Control starts in create, which makes
 * the queue and the skit manager; the second init then hands over the field and GUI layers that
 * setupTown and setupUI need. Touch nodes, building controllers and workers are kept as tags and
 * looked up at each use, so callers check for null where a node may have gone. Town actions such
 * as boosts and guards change the shared player state first and then refresh the nodes that show
 * it or queue a command.
 */
#include "CastleTown/MainController.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "Animation/AnmNode.h"
#include "BattleEntry/AuiTop.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslRanking4.h"
#include "CastleTown/CslTownAssistPtRecoveryCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ui/CsltAssistPointBuyCtrl.h"
#include "CastleTown/CsltUICastleEdit.h"
#include "CastleTown/CslTownUI.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/DeployUnitEditorMain.h"
#include "CastleTown/EventInfo.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/KeyStr.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/TipsUnit.h"
#include "CastleTown/TownGround.h"
#include "CastleTown/TownWeather.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/PreVersionUpInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/RubyShopCtrl.h"
#include "CastleTown/ShopCtrl.h"
#include "CastleTown/TouchNode.h"
#include "CastleTown/TouchUnits.h"
#include "CastleTown/UnitInfo.h"
#include "CastleTown/MasterData/MasterValue.h"
#include "CastleTown/MasterData/MasterUnitParameter.h"
#include "CastleTown/MasterData/MasterSkill.h"
#include "CastleTown/MasterData/MasterLeaderSkill.h"
#include "CastleTown/MasterData/MasterLab.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/UITips.h"
#include "CastleTown/ui/UIUtil.h"
#include "CastleTown/ui/CanSomethingIcon.h"
#include "CastleTown/FoodGrowCtrl.h"
#include "CastleTown/GuardCtrl.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/growth/StgPutBoxCtrl.h"
#include "Skit/SkitManager.h"
#include "CastleTown/ui/UIActivity.h"
#include "CastleTown/UIBtlReport.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/TrnUnitAvatar.h"
#include "CastleTown/UIChgEquipTop.h"
#include "CastleTown/UISelectUnit2.h"
#include "Chat/ChatCtrl.h"
#include "CastleTown/ExchangeCtrl.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/UICastleChange.h"
#include "CastleTown/UICastleRemodel.h"
#include "CastleTown/ui/UIChallengeTicketDialog.h"
#include "CastleTown/UIItemUseDialog.h"
#include "CastleTown/ui/UIClubCardDialog.h"
#include "CastleTown/ui/UIRampartFinishDialog.h"
#include "Chat/UIMailBox.h"
#include "Chat/UIPresentPageVer.h"
#include "Event/UIBaseCollaboEvent.h"
#include "CastleTown/UICollabo.h"
#include "Event/UIFesEntry.h"
#include "Event/UIFesQualify.h"
#include "Event/UINnkEvent.h"
#include "Event/UIOptionCtrl.h"
#include "Event/UITopix.h"
#include "Event/UITreasureResult.h"
#include "Event/UITreasureSelect.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "GUI/UITextDialog.h"
#include "GUI/Widgets/Badge.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Tutorial/TutorialManager.h"
#include "Util/JsonValue.h"
#include "Util/LabelASFont.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/actions/ActionAppearance.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/base/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"

using liblabelttfdecoration::LabelTTFDecoration;
using liblabelttfdecoration::LabelTTFDecorationTextDefinition;
using Util::JsonValue;

namespace CslTown {

namespace {

constexpr float kWarnCostSeconds = 2.f;
const engine::Color3B kWarnColour(255, 24, 24);
constexpr float kEffectRise = 120.f;
constexpr float kEffectEaseRate = 8.f;
constexpr int kDefaultNumberFontSize = 36;
constexpr int kSaveRecordNewCharaBadge = 25;
constexpr int kChatApplyValueID = 646;
// The castle level from which the league-open unit walks in.
constexpr int kLeagueOpenValueID = 24;

// A missing member and one of another type both give the fallback, so one bad member does not
// spoil the rest of an answer.
int intOr(const Json::Value& answer, const char* key, int fallback) {
    return JsonValue::isInt(answer, key) ? JsonValue::getInt(answer, key) : fallback;
}

}  // namespace

void ActCmdGetFieldBadge2::toJson(Json::Value& out) const { writeAct(out); }

bool ActCmdGetFieldBadge2::writeMembers(ActCmdText& out) const {
    out.member(KeyStr::KEY_ACT, getCmdString());
    return true;
}

// toJson and writeMembers give the same command in two forms, a JSON tree and direct text. A
// member added to one has to be added to the other, or the two forms differ.
void ActCmdChgUnit::toJson(Json::Value& out) const {
    writeAct(out);
    // Json::StaticString keeps the key's pointer without copying the text, so the key must outlive
    // the value, as a literal does.
    out[Json::StaticString("position")] = mPosition;
    out[Json::StaticString("unitID")] = mUnitID;
}

bool ActCmdChgUnit::writeMembers(ActCmdText& out) const {
    out.member(KeyStr::KEY_ACT, getCmdString());
    out.member("position", mPosition);
    out.member("unitID", mUnitID);
    return true;
}

void ActCmdFarmBoost::toJson(Json::Value& out) const {
    writeAct(out);
    out[Json::StaticString("farmID")] = mFarmID;
}

bool ActCmdFarmBoost::writeMembers(ActCmdText& out) const {
    out.member(KeyStr::KEY_ACT, getCmdString());
    out.member("farmID", mFarmID);
    return true;
}

// --- creation ---------------------------------------------------------------------------------

unsigned MainController::msGenerations = 0;

MainController::MainController() : Singleton<MainController>(this) {}

// Gives back the references taken by createWarningLabels, init and the setters. The sound timer is
// stopped first, so playEnvSE is not called on a controller that is being taken apart. A
// controller whose init failed halfway comes through here as well, so members may still be null.
MainController::~MainController() {
    unschedule(schedule_selector(MainController::playEnvSE));
    // A label that never reached a scene keeps its actions (and the
    // manager's hold on it) until they are stopped.
    for (auto*& label : mpWarningLabels) {
        if (label) label->stopAllActions();
        engine::safeRelease(label);
    }
    engine::safeRelease(mpWarningDefinition);
    for (Badge** badge : {&mpFriendBadge, &mpChatBadge, &mpChatApplyBadge, &mpSubLeaderBadge, &mpTrainingBadge})
        engine::safeRelease(*badge);
    engine::safeRelease(mpTaskBadge);
    for (auto& entry : mPlazaTouchNodes) engine::safeRelease(entry.second);
    engine::safeRelease(mpActCmdMgr);
    engine::safeRelease(mpSkitManager);
    engine::safeRelease(mpGUILayer);
}

MainController* MainController::create() {
    // A controller of an earlier town may still be owned by its scene: it is
    // unregistered, not deleted under its parent.
    Singleton<MainController>::mpInstance = nullptr;
    // A failed init deletes the object directly, since no pool or parent owns it yet. After
    // autorelease the caller has to add it to a parent or retain it, or the pool lets it go.
    auto* controller = new MainController();
    if (!controller->init()) {
        delete controller;
        return nullptr;
    }
    controller->autorelease();
    return controller;
}

// The queue and the skit manager are each held twice, by the member and as a child, so the member
// pointers stay good until the destructor even if the children are removed earlier. Returning
// false makes create delete the controller.
bool MainController::init() {
    if (!engine::Layer::init()) return false;
    ActCmdMgr* queue = ActCmdMgr::create();
    if (!queue) return false;
    engine::safeAssign(mpActCmdMgr, queue);
    addChild(queue);
    SkitManager* skits = SkitManager::create(*this);
    if (!skits) return false;
    engine::safeAssign(mpSkitManager, skits);
    addChild(skits);
    // The delegate is set after both creations have succeeded, so a failed init does not leave the
    // mediator with a pointer to a deleted controller.
    HTTPDataMediator::setResultDelegate(this);
    createWarningLabels();
    return true;
}

// Runs before a GUI layer is known, so the labels have no parent yet and are kept alive by the
// retain alone. The two-layer init attaches them later.
void MainController::createWarningLabels() {
    mpWarningDefinition = LabelTTFDecorationTextDefinition::create();
    mpWarningDefinition->retain();
    LabelTTFDecorationTextDefinition& def = *mpWarningDefinition;
    def.m_fontName = "Helvetica-Bold";
    def.m_fontSize = 50.f;
    def.m_textColor = engine::Color4F(1.f, 0.f, 0.f, 1.f);
    def.m_strokeEnabled = true;
    def.m_strokeSize = 0.75f;
    def.m_strokeStep = 5.5f;
    def.m_strokeRotateStep = 0.7853982f;
    def.m_strokeColor = engine::Color4F(0.f, 0.f, 0.f, 1.f);
    def.m_forcePadding = engine::Size(24.f, 24.f);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    for (int i = 0; i < kWarningLabelCount; ++i) {
        LabelTTFDecoration* label = LabelTTFDecoration::create(mpWarningDefinition);
        // A label that can't be made leaves its slot null, and setWarnText has to allow for that.
        if (!label) continue;
        label->retain();
        // The first label sits 74 below the top and each further one a quarter of the height less
        // 124 lower. For a window 1124 high the first three stand at 1050, 800 and 550.
        label->setPosition(
            engine::Point(win.width / 2.f, win.height - 74.f - static_cast<float>(i) * (win.height - 124.f) * 0.25f));
        label->setVisible(false);
        mpWarningLabels[i] = label;
    }
}

// The second stage, after create: it must run before setupTown and setupUI, which do nothing
// without their layer. The GUI layer is retained here, while the field layer is a plain pointer
// and has to outlive its use by this controller.
void MainController::init(engine::Node* fieldLayer, engine::Node* guiLayer) {
    mpFieldLayer = fieldLayer;
    setGUILayer(guiLayer);
    if (mpGUILayer) {
        // The parent check lets this run again without adding a label a second time, which the
        // engine doesn't allow.
        for (LabelTTFDecoration* label : mpWarningLabels)
            if (label && !label->getParent()) mpGUILayer->addChild(label, kWarningZ);
    }
    mbEnvSE = true;
    schedule(schedule_selector(MainController::playEnvSE), kEnvSEInterval);
}

// safeAssign swaps the hold from the old layer to the new one; the destructor releases the last.
void MainController::setGUILayer(engine::Node* layer) {
    engine::safeAssign(mpGUILayer, layer);
}

void MainController::setupTown() {
    if (!mpFieldLayer) return;
    // The town layout sizes the field from its strip; then the walls and
    // ground, the buildings and their labels, their population in the
    // buildings' order (the vault's ends with the cannon on the castle); the
    // badges come last.
    {
        ObjLocator locator(*this);
        mFieldSize = engine::Size(static_cast<float>(locator.getStripWidth() + 40), static_cast<float>(kFieldHeight));
        mpFieldLayer->setContentSize(mFieldSize);
        setupWallAndGround(*this, true, true, true);
        setupCloud(*this);
        setupSnow(*this);
        setupSakura(*this);
        setupMomiji(*this);
        locator.locateTown();
        locator.locateHQ();
        locator.locateFarm();
        locator.locateTraining();
        locator.locateLab();
        locator.locateVaultCtrl();
        locator.locateFoodStorageCtrl();
        locator.locateBar();
        locator.locateBldgTouchCtrl();
        locator.locateFriendCharacter();
        locator.locatePlaza();
    }
    setupTipsUnit(*this);
    setupHelpUnit(*this);
    setupLeagueOpen();
    // The actors stand: the skits of the jobs under way and the idle loops.
    mpSkitManager->setupInitialAndMidSkit(*this);
    // The refresh finds laboratory characters and icons by their registered tags, so it has to
    // follow the steps that create them.
    refreshFieldBadge();
}

// Picks which league unit walks in. The status icon goes before the opening flag: icon 1 gives
// kind 2, icon 2 gives kind 3, and the flag gives kind 1 if neither applies. With icon 2 and the
// flag both set, the kind is 3 and the flag stays for a later setup.
void MainController::setupLeagueOpen() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    if (!player || !master) return;
    if (player->mCastleInfo.mCastleLv < master->mMasterValueArray.getRecordValueByID(kLeagueOpenValueID, true)) return;
    LeaguePeriodInfo& league = player->mLeaguePeriodInfo;
    int kind = 0;
    if (league.mStatusIcon == 1) {
        kind = 2;
    } else if (league.mStatusIcon == 2) {
        kind = 3;
    } else if (league.mShowOpeningDialog == 1) {
        kind = 1;
        // Cleared in the player state, so the opening unit is not called in again by the next
        // setup of the town.
        league.mShowOpeningDialog = 0;
    }
    if (kind == 0 || !mpFieldLayer) return;
    if (setupLeagueOpenUnit(*this, kind)) frameInLeagueOpenUnit();
}

// A second call does nothing once the UI stands. mpTownUI is set after init has succeeded, so a
// failed attempt can be repeated.
void MainController::setupUI() {
    if (!mpGUILayer || mpTownUI) return;
    auto ui = std::make_unique<CslTownUI>();
    if (ui->init(mpGUILayer)) mpTownUI = std::move(ui);
}

// Polls the deploy editor each frame and takes it down once it reports its end, then reopens what
// the player came from.
void MainController::update(float) {
    CslTownUI* ui = mpTownUI.get();
    DeployUnit::EditorMain* editor = ui ? ui->getDeployEditor() : nullptr;
    if (!editor || !editor->isEnd()) return;
    // Read before setupDeployMain(false), since the editor pointer must not be relied on after the
    // editor is taken down.
    const bool byBack = editor->isEndByBack();
    ui->setupDeployMain(false);
    CslTownWidget* hud = CslTownWidget::mpInstance;
    if (hud) hud->setRubyButtonEnabled(true);
    // Back returns to the castle's menu the editor was opened from; close to the town.
    if (HQTouchCtrl* castle = Singleton<HQTouchCtrl>::mpInstance; byBack && castle) {
        castle->openUI();
    } else if (hud) {
        hud->open();
    }
}

// --- taps -------------------------------------------------------------------------------------

bool MainController::isTouchLocked(engine::Node* node) const {
    if (CslTownWidget* hud = Singleton<CslTownWidget>::mpInstance; hud && hud->isLocked()) return true;
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance; tutorial && tutorial->isLockedTouchNode(node))
        return true;
    return false;
}

// Offers the tap to the help unit, the white flag, the tips unit, the experience balls, the touch
// nodes and last the plaza, and stops at the first that takes it. The order decides who wins where
// hit areas overlap.
void MainController::touchEnded(const engine::Point& point) {
    const unsigned long frame = engine::Director::getInstance()->getTotalFrames();
    // Several touches may end in one frame; the first is handled and the others dropped, so one
    // frame can't open two windows.
    if (frame == mLastTapFrame) return;
    mLastTapFrame = frame;
    // Cleared before the disable check, so even a tap that is then ignored resets the warning
    // flag.
    mbStorageMaxWarned = false;
    if (mbTapDisable) return;
    TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance;
    auto locked = [tutorial](const char* name) { return tutorial && tutorial->isLockedButton(name); };

    if (!locked("HelpUnit")) {
        if (TouchNode* help = getHelpUnit(); help && help->isHit(point)) {
            // With the shop open the tap is used up here: the help unit does nothing, and nothing
            // behind it gets the tap either.
            if (isShopCtrlOpen()) return;
            help->doAction();
            return;
        }
    }
    if (!locked("WhiteFlagUnit")) {
        if (TouchNode* flag = getWhiteFlagUnit(); flag && flag->isHit(point)) {
            flag->doAction();
            return;
        }
    }
    if (!locked("TipsUnit")) {
        // In a state other than 1 the tips unit lets the tap pass to what lies behind it.
        if (TouchNode* tips = getTipsUnit(); tips && tips->getState() == 1 && tips->isHit(point)) {
            tips->doAction();
            return;
        }
    }
    for (auto it = mExpBallNodeTags.begin(); it != mExpBallNodeTags.end(); ++it) {
        TouchNode* ball = getNodeByTag<TouchNode>(*it);
        if (!ball || !ball->isHit(point) || isTouchLocked(ball)) continue;
        if (ball->touched()) {
            // Erasing makes the iterator invalid, so the walk has to end here. A ball whose
            // touched() gives false keeps its tag, and the search goes on.
            mExpBallNodeTags.erase(it);
            return;
        }
    }
    mbTapPass = false;
    for (int tag : mTouchNodeTags) {
        TouchNode* node = getNodeByTag<TouchNode>(tag);
        // The menu check is repeated for each node that is hit, because a touched() that returned
        // false may still have opened something.
        if (!node || !node->isHit(point) || isTouchLocked(node) || !checkCastleTownTopMenu()) continue;
        if (node->touched()) return;
    }
    if (!checkCastleTownTopMenu()) return;
    for (int tag : mPlazaNodeTags) {
        auto* plaza = getNodeByTag<PlazaTouchNode>(tag);
        if (!plaza || !plaza->isHit(point) || isTouchLocked(plaza)) continue;
        const std::string& name = plaza->getPlazaName();
        // A plaza with another name is passed over rather than ending the walk, so one of these
        // three can still be found under the same point.
        if (name != "POS" && name != "INF" && name != "PRZ") continue;
        Sound::SoundManager::playSE4UI_Ok();
        if (name == "POS") {
            UIMailBox::create();
        } else if (name == "INF") {
            UIBtlReport::sbScrollPositionRecover = false;
            UIBtlReport::create();
        } else {
            UIPresentPageVer::create();
        }
        engine::log("MainController: the plaza's %s", name.c_str());
        return;
    }
}

bool MainController::isShopCtrlOpen() { return ShopCtrl::mpInstance != nullptr; }

bool MainController::isTownWindowOpen() {
    // The shop top and the collaboration list join here as their windows are built.
    return UIBaseCollaboEvent::mpInstance || UINnkEvent::mpInstance || UICollabo::mpInstance || UISelectUnit::mpInstance || UISelectUnit2::mpInstance ||
           UIChgEquipTop::mpInstance || ShopCtrl::mpInstance || RubyShopCtrl::mpInstance || FriendCtrl::mpInstance ||
           UIPresentPageVer::mpInstance || UIMailBox::mpInstance || CslRanking4::mpInstance ||
           UIBtlReport::mpInstance || AuiTop::mpInstance || UITopix::mpInstance || ChatCtrl::mpInstance ||
           ExchangeCtrl::mpInstance || UIActivity::mpInstance;
}

// True while no asked building menu and no town window is open; touchEnded uses it to keep taps
// from reaching the town behind them. Kind 4 is not among those asked, so a menu of that kind does
// not block taps.
bool MainController::checkCastleTownTopMenu() const {
    for (int kind : {0, 1, 2, 3, 5, 6, 7}) {
        if (BldgTouchBase* ctrl = getBldgTouchCtrlPtr(kind, 1); ctrl && ctrl->isMenuOpen()) return false;
    }
    return !isTownWindowOpen();
}

// --- requests ---------------------------------------------------------------------------------

void MainController::onErrRetryMax(EPhpErrCode) {
    if (mpActCmdMgr) mpActCmdMgr->clearStatusForError();
}

// This and the other queue wrappers do nothing, or answer false or 0, while there is no queue, so
// callers need no check of their own.
void MainController::addActCmd(const ActCmdBase& cmd) {
    if (mpActCmdMgr) mpActCmdMgr->add(cmd);
}

void MainController::sendActCmdForce() {
    if (mpActCmdMgr) mpActCmdMgr->sendImmediately();
}

void MainController::setEnableActCmdMgr(bool enable) {
    if (mpActCmdMgr) mpActCmdMgr->setEnable(enable);
}

bool MainController::isEnableActCmdMgr() const { return mpActCmdMgr && mpActCmdMgr->isEnable(); }

void MainController::removeActCmdByTarget(engine::Ref* target) {
    if (mpActCmdMgr) mpActCmdMgr->removeByTarget(target);
}

void MainController::clearActCmdStatusForError() {
    if (mpActCmdMgr) mpActCmdMgr->clearStatusForError();
}

bool MainController::isActCmdSending() const { return mpActCmdMgr && mpActCmdMgr->isInFlight(); }

int MainController::getActCmdCount() const { return mpActCmdMgr ? mpActCmdMgr->getCmdCount() : 0; }

bool MainController::isIncludeActCmd(int actionID) const {
    return mpActCmdMgr && mpActCmdMgr->isIncludeActCmd(actionID);
}

bool MainController::isIncludeActCmd(const std::vector<int>& actionIDs) const {
    return mpActCmdMgr && mpActCmdMgr->isIncludeActCmd(actionIDs);
}

const Util::DateTime& MainController::getVServerTime() const { return HTTPDataMediator::getVirtualServerTime(); }

// --- layers and registries ----------------------------------------------------------------------

void MainController::addNodeToFieldLayer(engine::Node* node, int z) {
    if (!mpFieldLayer || !node) return;
    // A negative z asks for the order already set on the node, as locateExpBoostMark does with -1.
    // A negative order can therefore not be passed as the argument; it has to be set on the node.
    if (z < 0) {
        mpFieldLayer->addChild(node, node->getLocalZOrder());
    } else {
        mpFieldLayer->addChild(node, z);
    }
}

void MainController::addNodeToGUILayer(engine::Node* node) {
    if (mpGUILayer && node) mpGUILayer->addChild(node);
}

// Makes an animation that plays once and removes itself after its own length. It is not added to a
// layer here; the caller has to do that, and the actions run once the node is in a running scene.
AEAnm::AnmNode* MainController::createAnmNodeOneShot(const char* model, const char* anm) {
    if (!model || !anm) return nullptr;
    AEAnm::AnmNode* node = AEAnm::AnmNode::createUnit(model, anm);
    if (!node) return nullptr;
    node->setAnmLoopEnabled(false);
    node->runAction(engine::Sequence::create(engine::DelayTime::create(node->getAnmMaxSec(anm)),
                                             engine::RemoveSelf::create()));
    return node;
}

DataBase::MasterData* MainController::getMasterData() { return DataBase::MasterData::sharedMasterData(); }

// The drawing order comes from the height on the field, so the node has to be reordered if it is
// later moved up or down. The node is returned without a parent, and without a tag from here if
// withTag is false.
ChrNode* MainController::createChrNode(const engine::Point& point, const AEAnm::CreateInfo& request, bool withTag,
                                       int bubbleType) {
    ChrNode* node = ChrNode::create(request, *this, static_cast<ChrNode::EBubbleType>(bubbleType));
    if (!node) return nullptr;
    node->setPosition(point);
    node->setLocalZOrder(ObjNode::calcZOrder(point.y));
    if (withTag) node->setTag(getChrNodeTag());
    return node;
}

ChrNode* MainController::createChrNode(const engine::Point& point, const std::string& modelName, bool withTag,
                                       int bubbleType) {
    AEAnm::CreateInfo request;
    // An empty model name falls back to "FIT", so a missing name still gives a figure.
    request.setModelName(modelName.empty() ? "FIT" : modelName);
    request.addEquipItem("Main", 1);
    return createChrNode(point, request, withTag, bubbleType);
}

// The tag list mixes kinds of touch nodes, and the typed lookup picks out the food controllers.
// The time is read once, so the controllers are all brought to the same moment.
void MainController::refreshFood() {
    const int64_t now = getVServerTime().getPastMsec();
    for (int tag : mTouchNodeTags)
        if (auto* food = getNodeByTag<FoodGrowCtrl>(tag)) food->refresh(now);
}

void MainController::refreshStorageBox(int n) {
    // Acts on 0 or a negative number; a positive n leaves the boxes as they are.
    if (n >= 1 || !mpSkitManager) return;
    const int tag = mpSkitManager->getStgPutBoxTag();
    if (tag <= 0) return;
    if (auto* boxes = getNodeByTag<StgPutBoxCtrl>(tag)) boxes->updateBoxByDecrease();
}

void MainController::addBuildingNode(BuildingNode* node) {
    if (node) mBuildingNodes.push_back(node);
}

// Takes out each entry for the node, so one added twice goes completely, and an unknown node
// changes nothing.
void MainController::removeBuildingNode(BuildingNode* node) {
    mBuildingNodes.erase(std::remove(mBuildingNodes.begin(), mBuildingNodes.end(), node), mBuildingNodes.end());
}

BuildingNode* MainController::getBldgNode(int kind, int index) const {
    return mBuildingNodes.getOwnByType(kind, index);
}

BuildingNode* MainController::getFriendBldgNode(int kind, int index) const {
    return mBuildingNodes.getFriendByType(kind, index);
}

void MainController::setBldgTouchCtrlPtr(int kind, int index, BldgTouchBase* ctrl) {
    // The tag is copied now, so the controller must have its final tag before it is registered. A
    // null controller stores 0, which the getter reads as none.
    mBldgTouchCtrlTags[key(kind, index)] = ctrl ? ctrl->getTag() : 0;
}

BldgTouchBase* MainController::getBldgTouchCtrlPtr(int kind, int index) const {
    auto it = mBldgTouchCtrlTags.find(key(kind, index));
    return it != mBldgTouchCtrlTags.end() && it->second != 0 ? getNodeByTag<BldgTouchBase>(it->second) : nullptr;
}

void MainController::setPlazaTouchNode(const std::string& name, PlazaTouchNode* node) {
    // The first use of a name creates a null entry, which safeAssign then fills. Passing null
    // drops the hold but leaves the name in the map.
    engine::safeAssign(mPlazaTouchNodes[name], node);
}

// Matches by prefix: a stored "INF" is found for "INF" and also for "INF01". If one stored name
// begins another, the first in the map's order wins, so stored names should not begin alike.
PlazaTouchNode* MainController::getPlazaTouchNode(const std::string& name) const {
    for (const auto& [stored, node] : mPlazaTouchNodes)
        if (name.compare(0, stored.size(), stored) == 0) return node;
    return nullptr;
}

void MainController::setCanSomethingIconTag(int kind, int index, int tag) {
    // A tag of 0 or less is ignored, so the icon registered earlier for this place stays.
    if (tag > 0) mCanSomethingIconTags[key(kind, index)] = tag;
}

int MainController::getCanSomethingIconTag(int kind, int index) const {
    auto it = mCanSomethingIconTags.find(key(kind, index));
    return it != mCanSomethingIconTags.end() ? it->second : 0;
}

TouchNode* MainController::getHelpUnit() const { return mHelpUnitTag ? getNodeByTag<TouchNode>(mHelpUnitTag) : nullptr; }
TouchNode* MainController::getWhiteFlagUnit() const {
    return mWhiteFlagUnitTag ? getNodeByTag<TouchNode>(mWhiteFlagUnitTag) : nullptr;
}
TouchNode* MainController::getTipsUnit() const { return mTipsUnitTag ? getNodeByTag<TouchNode>(mTipsUnitTag) : nullptr; }
TouchNode* MainController::getLeagueOpenUnit() const {
    return mLeagueOpenUnitTag ? getNodeByTag<TouchNode>(mLeagueOpenUnitTag) : nullptr;
}

void MainController::frameInHelpUnit() {
    TouchNode* unit = getHelpUnit();
    // The help unit comes in from states 1 and 4 and goes out from 2 and 3, so repeating either
    // call in the other states does not start the move again.
    if (unit && (unit->getState() == 1 || unit->getState() == 4)) unit->frameIn();
}

void MainController::frameOutHelpUnit() {
    TouchNode* unit = getHelpUnit();
    if (unit && (unit->getState() == 2 || unit->getState() == 3)) unit->frameOut();
}

void MainController::frameInWhiteFlagUnit() {
    if (TouchNode* unit = getWhiteFlagUnit()) unit->frameIn();
}
void MainController::frameOutWhiteFlagUnit() {
    if (TouchNode* unit = getWhiteFlagUnit()) unit->frameOut();
}
void MainController::frameInLeagueOpenUnit() {
    if (TouchNode* unit = getLeagueOpenUnit()) unit->frameIn();
}
void MainController::frameOutLeagueOpenUnit() {
    if (TouchNode* unit = getLeagueOpenUnit()) unit->frameOut();
}

// Returns the first controller that trains the unit, whereas updateTrainingChrInfoText refreshes
// each one that does.
TrainingCtrl* MainController::getTrainingCtrl(int unitID) const {
    for (int tag : mTrnCtrlNodeTags) {
        TrainingCtrl* ctrl = getNodeByTag<TrainingCtrl>(tag);
        if (ctrl && ctrl->getUnitID() == unitID) return ctrl;
    }
    return nullptr;
}

void MainController::updateTrainingChrInfoText(int unitID) {
    for (int tag : mTrnCtrlNodeTags) {
        TrainingCtrl* ctrl = getNodeByTag<TrainingCtrl>(tag);
        if (ctrl && ctrl->getUnitID() == unitID) ctrl->updateChrInfoText();
    }
}

std::vector<int> MainController::getWorkerNodeTags(int workerKind) const {
    std::vector<int> tags;
    for (const Worker& worker : mWorkers)
        if (worker.kind == workerKind) tags.push_back(worker.tag);
    return tags;
}

void MainController::setLabChrNode(int slot, int labID, ChrNode* node) {
    // Laboratory and slot share one key: laboratory 2 with slot 3 gives 23. Slots must stay within
    // 0 to 9, or slot 10 of laboratory 2 would meet slot 0 of laboratory 3.
    mLabChrTags[labID * 10 + slot] = node ? node->getTag() : 0;
}

ChrNode* MainController::getLabChrNode(int slot, int labID) const {
    auto it = mLabChrTags.find(labID * 10 + slot);
    return it != mLabChrTags.end() && it->second != 0 ? getNodeByTag<ChrNode>(it->second) : nullptr;
}

// --- texts and effects --------------------------------------------------------------------------

void MainController::setWarningText(const char* text, float seconds, const engine::Color3B& colour) {
    setWarnText(text, seconds, colour);
}

LabelTTFDecoration* MainController::getWarningLabel(int index) const {
    return index >= 0 && index < kWarningLabelCount ? mpWarningLabels[index] : nullptr;
}

// Chooses a label, redraws it and shows it for the given seconds. With the first three labels
// present and hidden it starts at label 2; otherwise it takes the next in turn, so warnings that
// follow closely don't cover each other until the turn comes round.
void MainController::setWarnText(const char* text, float seconds, const engine::Color3B& colour) {
    bool anyBusy = false;
    // A null slot counts as busy, so if one of the first three labels is missing, the choice goes
    // by turn.
    for (int i = 0; i < 3; ++i) anyBusy = anyBusy || !mpWarningLabels[i] || mpWarningLabels[i]->isVisible();
    const int index = anyBusy ? mNextWarningLabel : 2;
    LabelTTFDecoration* label = mpWarningLabels[index];
    // Moved on before the null check, so an empty slot costs one warning and the next call tries
    // another label.
    mNextWarningLabel = (index + 1) % kWarningLabelCount;
    if (!label) return;
    // The labels share this one definition, so text and colour are written right before this label
    // is updated from it.
    mpWarningDefinition->m_text = text ? text : "";
    mpWarningDefinition->m_textColor = engine::Color4F(colour.r / 255.f, colour.g / 255.f, colour.b / 255.f, 1.f);
    label->updateTextDefinition(mpWarningDefinition, true);
    if (engine::Texture2D* texture = label->getTexture()) texture->setAntiAliasTexParameters();
    label->setVisible(true);
    // A label used again may still have the Hide of its earlier warning pending, which would cut
    // the new text short.
    label->stopAllActions();
    label->runAction(
        engine::Sequence::create(engine::Show::create(), engine::DelayTime::create(seconds), engine::Hide::create()));
}

void MainController::setWarnTextCost(int kind) {
    // Kinds other than 1 and 2 have no text and show nothing.
    const char* id = kind == 1 ? "WARN_LESS_KEEN_MAX" : kind == 2 ? "WARN_LESS_FOOD_MAX" : nullptr;
    if (!id) return;
    setWarnText(Util::TextManager::getInstance()->getText(id), kWarnCostSeconds, kWarnColour);
}

void MainController::setTextEff(const engine::Point& point, const char* text, int fontSize, float seconds) {
    if (!mpFieldLayer) return;
    engine::LabelTTF* label = engine::LabelTTF::create(text ? text : "", "Helvetica-Bold", static_cast<float>(fontSize));
    if (!label) return;
    label->setAnchorPoint(engine::Point(0.5f, 0.f));
    label->setPosition(point);
    // MoveTo takes an end point, so the text rises from the given point by kEffectRise: from y 300
    // to y 420. It removes itself at the end, so callers keep no pointer to it.
    label->runAction(engine::Sequence::create(
        engine::EaseOut::create(engine::MoveTo::create(seconds, engine::Point(point.x, point.y + kEffectRise)),
                                kEffectEaseRate),
        engine::RemoveSelf::create()));
    mpFieldLayer->addChild(label, kEffectZ);
}

// Builds the signed text for setNumberEff. With grouping, 1234567 becomes "+1 234 567" and -1234
// becomes "-1 234"; 0 has no sign, and magnitudes below 1000 get no gap.
std::string MainController::numberEffText(int value, bool grouping) {
    if (value == 0) return "0";
    // Widened before the sign is dropped, because the smallest int has no positive counterpart of
    // its own type.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    std::string digits = std::to_string(magnitude);
    if (grouping && magnitude >= 1000) {
        std::string grouped;
        const int n = static_cast<int>(digits.size());
        for (int i = 0; i < n; ++i) {
            // A gap goes where a multiple of three digits is left. For seven digits that is before
            // index 1 and index 4; the i > 0 test keeps six digits from starting with a gap.
            if (i > 0 && (n - i) % 3 == 0) grouped += ' ';
            grouped += digits[static_cast<size_t>(i)];
        }
        digits = grouped;
    }
    return (value > 0 ? "+" : "-") + digits;
}

void MainController::setNumberEff(const engine::Point& point, int value, const engine::Color3B& colour, bool grouping,
                                  int fontSize, float delay, float rise, float seconds) {
    if (!mpFieldLayer) return;
    // A size of 0 or less asks for the default of 36.
    const float size = static_cast<float>(fontSize > 0 ? fontSize : kDefaultNumberFontSize);
    Util::LabelASFont* label = Util::LabelASFont::create(numberEffText(value, grouping).c_str(), 1, size);
    if (!label) return;
    label->setAnchorPoint(engine::Point(0.5f, 0.f));
    label->setPosition(point);
    label->setColor(colour);
    // Stays hidden through the delay until Show runs; otherwise the number would stand still at
    // its start point first.
    label->setVisible(false);
    label->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::Show::create(),
        engine::EaseOut::create(engine::MoveBy::create(seconds, engine::Point(0.f, rise)), kEffectEaseRate),
        engine::FadeOut::create(0.1f), engine::RemoveSelf::create()));
    mpFieldLayer->addChild(label, kEffectZ);
}

// --- badges -------------------------------------------------------------------------------------

void MainController::setFriendBadge(Badge* badge) { engine::safeAssign(mpFriendBadge, badge); }
// Like its neighbours it swaps the held badge and accepts null. Until a badge is set, the count
// setters do nothing and the count getters give 0.
void MainController::setChatBadge(Badge* badge) { engine::safeAssign(mpChatBadge, badge); }
void MainController::setChatApplyBadge(Badge* badge) { engine::safeAssign(mpChatApplyBadge, badge); }
void MainController::setSubLeaderBadge(Badge* badge) { engine::safeAssign(mpSubLeaderBadge, badge); }
void MainController::setTaskBadge(GUIScale9Sprite* badge) { engine::safeAssign(mpTaskBadge, badge); }
void MainController::setTrainingBadge(Badge* badge) { engine::safeAssign(mpTrainingBadge, badge); }

void MainController::setFriendBadgeCount(int n) {
    if (mpFriendBadge) mpFriendBadge->setNumber(n);
}
void MainController::setChatBadgeCount(int n) {
    if (mpChatBadge) mpChatBadge->setNumber(n);
}
void MainController::setChatApplyBadgeCount(int n) {
    if (mpChatApplyBadge) mpChatApplyBadge->setNumber(n);
}
void MainController::setSubLeaderBadgeCount(int n) {
    if (mpSubLeaderBadge) mpSubLeaderBadge->setNumber(n);
}
void MainController::setTaskBadgeCount(int n) {
    if (mpTaskBadge) mpTaskBadge->setNumber(n);
}
int MainController::getFriendBadgeCount() const { return mpFriendBadge ? mpFriendBadge->getNumber() : 0; }
int MainController::getChatBadgeCount() const { return mpChatBadge ? mpChatBadge->getNumber() : 0; }
int MainController::getChatApplyBadgeCount() const { return mpChatApplyBadge ? mpChatApplyBadge->getNumber() : 0; }

void MainController::setPlazaBadgeCount(const std::string& name, int n, bool withAnimation) {
    PlazaTouchNode* node = getPlazaTouchNode(name);
    if (!node) return;
    // The number is set in either case; the animation follows it when asked for, with "act" for a
    // count above 0 and "std" otherwise.
    node->setBadgeCount(n);
    if (withAnimation) node->playAnm(n > 0 ? "act" : "std");
}

void MainController::setPlazaTouchNodeAnm(const std::string& name, bool act) {
    if (PlazaTouchNode* node = getPlazaTouchNode(name)) node->playAnm(act ? "act" : "std");
}

// Subtracts the units found through the saved badge list from the badge count. The set counts a
// unit once however many of its badges are saved: with a count of 5 and three saved badges, two of
// them for the same unit, the result is 3.
int MainController::getExchangeBadgeCount() const {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return 0;
    std::set<int> units;
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const Json::Value* record = Util::SaveData::get(kSaveRecordNewCharaBadge);
    if (master && record) {
        for (const Json::Value& id : JsonValue::getArray(*record, "NEW_CHARA_BADGE")) {
            // Saved IDs whose record has gone from the master data, or has no positive ID, take
            // nothing off.
            const DataBase::MasterBadge* badge = master->mMasterBadgeArray.getRecord(JsonValue::toInt(id), true);
            if (badge && badge->bdgID > 0) units.insert(badge->bdgUnitID);
        }
    }
    return player->mExchangeMasterInfo.mExchangeMstBadgeCount - static_cast<int>(units.size());
}

void MainController::requestFieldBadgeCount(bool force) {
    const Util::DateTime& now = getVServerTime();
    // Requests closer together than kBadgeRequestSeconds are dropped unless forced. The flag lets
    // the first one through, when there is no earlier time to compare with.
    if (!force && mFieldBadgeRequested &&
        static_cast<int64_t>(now.mPassedSec) - mLastFieldBadgeRequest.mPassedSec < kBadgeRequestSeconds)
        return;
    ActCmdGetFieldBadge2 cmd;
    cmd.setCallback(this, actcmd_selector(MainController::requestFieldBadgeCountCallback));
    addActCmd(cmd);
    mFieldBadgeRequested = true;
    // The time of asking is kept, not that of the answer, so a failed request also waits for the
    // interval; a forced one starts it again.
    mLastFieldBadgeRequest = now;
}

void MainController::requestFieldBadgeCountCallback(const Json::Value& answer) {
    // On an error or an answer that is no object, the badges keep the counts they show.
    if (ActCmdMgr::msLastErr != 0 || !answer.isObject()) return;
    const int friendCount = intOr(answer, "friendCount", 0);
    const int chatCount = intOr(answer, "chatMessageCount", 0);
    const int newsCount = intOr(answer, "newsCount", 0);
    const int mailboxCount = intOr(answer, "mailboxCount", 0);
    const int presentCount = intOr(answer, "presentCount", 0);
    const int newsCountWin = intOr(answer, "newsCountWin", 0);
    const int mailAnm = intOr(answer, "mailAnm", 0);
    const int newsAnm = intOr(answer, "newsAnm", 0);
    // This count and the on-hold count keep their old value if the answer leaves them out, unlike
    // the ones above, which fall to 0.
    if (JsonValue::has(answer, "gohanBoostCount")) mGohanBoostCount = intOr(answer, "gohanBoostCount", 0);
    if (JsonValue::has(answer, "onHoldCount")) setAbleOnHoldCount(intOr(answer, "onHoldCount", 0));
    // -1 marks a count that was not sent, since 0 is a real answer and is treated differently
    // below.
    const int defenseWin = JsonValue::has(answer, "defenseNewsCountWin") ? intOr(answer, "defenseNewsCountWin", 0) : -1;
    const int defense = JsonValue::has(answer, "defenseNewsCount") ? intOr(answer, "defenseNewsCount", 0) : -1;
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const bool chatApply = master && master->mMasterValueArray.getRecordValueByID(kChatApplyValueID, true) != 0;
    const int chatApplyCount = chatApply ? intOr(answer, "chatApplyCount", 0) : 0;

    setFriendBadgeCount(friendCount);
    setChatBadgeCount(chatCount);
    setChatApplyBadgeCount(chatApplyCount);
    setTaskBadgeCount(intOr(answer, "gainTaskCount", 0));
    setPlazaBadgeCount("INF", newsCount, true);
    setPlazaBadgeCount("POS", mailboxCount, true);
    setPlazaBadgeCount("PRZ", presentCount, true);
    // Comes after the badge counts because it replaces the animation they chose: with a newsCount
    // of 3 and a newsAnm of 0, the badge shows 3 but the node plays "std". "PRZ" has no such flag
    // and keeps the one chosen by its count.
    setPlazaTouchNodeAnm("INF", newsAnm > 0);
    setPlazaTouchNodeAnm("POS", mailAnm > 0);
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) tutorial->presentCallback();
    else TutorialManager::setPresentReadyValue(true);

    // The defence counts decide when both were sent; otherwise the general news counts do. A count
    // of 5 with 3 wins leaves 2 and gives kind 2, while 5 with 5 wins gives kind 1. A flag unit
    // that already stands is not replaced.
    if (defense != -1 && defenseWin != -1) {
        if (defense != 0 && !getWhiteFlagUnit()) setupWhiteFlag(defense - defenseWin > 0 ? 2 : 1);
    } else if (newsCount > 0 && !getWhiteFlagUnit()) {
        setupWhiteFlag(newsCount - newsCountWin > 0 ? 2 : 1);
    }
}

void MainController::setupWhiteFlag(int kind) {
    if (mpFieldLayer) setupWhiteFlagUnit(*this, kind);
}

namespace {

DataBase::MasterData* masterData() { return DataBase::MasterData::sharedMasterData(); }

// A leader skill above the unit's level that the laboratory can teach now.
bool canLearnLeaderSkill(const PlayerInfo& player, const UnitInfo& unit, int labLevel) {
    const DataBase::MasterBattleValueArray& battle = masterData()->mMasterBattleValueArray;
    // A missing flag counts as switched off, and so does a value other than 1.
    if (!battle.isExist("BTLFLAG_LEADER_SKILL") || battle.getRecordValue("BTLFLAG_LEADER_SKILL") != 1) return false;
    const DataBase::MasterUnitParameter* param =
        masterData()->mMasterUnitParameterArray.getMasterUnitParameterWithID(unit.mUnitID, false);
    if (!param) return false;
    const DataBase::MasterLeaderSkill* skills[3] = {};
    // Three records at most are looked at, counted from the unit's present level; a skill further
    // ahead doesn't matter here.
    const int n = masterData()->mMasterLeaderSkillArray.getLeaderSkillsWithBaseID(param->leaderSkillID,
                                                                                  unit.mLeaderSkillLevel, skills, 3);
    for (int i = 0; i < n; ++i) {
        const DataBase::MasterLeaderSkill* s = skills[i];
        // Unit level, laboratory level and the player's map count must all be reached by the same
        // record; one that fails leaves the next to be tried.
        if (s && s->leaderSkillUnitLv <= unit.mLv && s->leaderSkillLabLv <= labLevel &&
            s->leaderSkillUmap <= player.mUmapCount)
            return true;
    }
    return false;
}

// The unit's special skill can be raised at the laboratory's level.
bool canRaiseSkill(const UnitInfo& unit, int labLevel) {
    const DataBase::MasterSkill* skill = GetUnitSkillParameter(unit.mUnitID, unit.mSkillLevel);
    // A record with no positive price can't be raised further, and the unit must have reached the
    // level the record asks for.
    if (!skill || skill->nskillLvUpKeen <= 0 || skill->nskillUnitLv > unit.mLv) return false;
    const DataBase::MasterLab* lab = masterData()->mMasterLabArray.getRecord(labLevel, false);
    // The laboratory's record caps the skill level: with a skillLv of 5, a skill at 4 can be
    // raised and one at 5 cannot. Without a record the answer is no.
    return lab && unit.mSkillLevel < lab->skillLv;
}

}  // namespace

void MainController::refreshLabBubbles() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player || player->mLabs.empty() || !player->mLabs[0]) return;
    const LabInfo& lab = *player->mLabs[0];
    const bool building = lab.isBuild();
    // The egg keeper: eggs wait to be hatched.
    if (ChrNode* keeper = getLabChrNode(kLabChrEggKeeper, lab.getID()))
        keeper->setVisibleBubble(!building && !player->mDeck.mEggs.empty());
    if (player->mDeck.mUnits.empty()) return;
    // A skill the laboratory can improve now, looking from the last unit.
    // (No town skit runs while the town shows, so the laboratory's own skit
    // of kind 62 never holds the bubble back.)
    bool possible = false;
    if (!building) {
        const auto& units = player->mDeck.mUnits;
        // The search ends with the first unit that qualifies, as the bubble needs just a yes or
        // no. Null entries are passed over.
        for (auto it = units.rbegin(); it != units.rend() && !possible; ++it) {
            if (*it) possible = canLearnLeaderSkill(*player, **it, lab.mLv) || canRaiseSkill(**it, lab.mLv);
        }
    }
    if (ChrNode* skillChr = getLabChrNode(kLabChrSkill, lab.getID())) skillChr->setVisibleBubble(possible);
}

void MainController::refreshFieldBadge() {
    ++mFieldBadgeRefreshes;
    // An index below 1 stands for every icon, so the 14 does not narrow this call.
    refreshCanSomethingIcon(14, 0);
    refreshLabBubbles();
    if (!mpSubLeaderBadge) return;
    PlayerInfo* player = GetCurrentPlayerInfo();
    int count = 0;
    // With fewer than 8 units the badge shows 0. Otherwise it shows the free places: a maximum of
    // 4 with 1 sub-leader gives 3, and more sub-leaders than places give 0 rather than a negative
    // number.
    if (player && static_cast<int>(player->mDeck.mUnits.size()) >= 8) {
        count = player->mSubleaderMaxCount - player->getSubLeaderCount();
        if (count < 0) count = 0;
    }
    // The number is set just on a change, so frequent refreshes leave an unchanged badge alone.
    if (mpSubLeaderBadge->getNumber() != count) mpSubLeaderBadge->setNumber(count);
}

void MainController::refreshCanSomethingIcon(int kind, int index) {
    const bool every = kind == BUILDING_TYPE_NONE || index < 1;
    for (const auto& [at, tag] : mCanSomethingIconTags) {
        // The map key combines kind and index, so a single icon is found by comparing keys.
        if (!every && at != key(kind, index)) continue;
        if (auto* icon = getNodeByTag<CanSomethingIcon>(tag)) icon->refresh();
    }
}

// --- ambient sounds -----------------------------------------------------------------------------

void MainController::playEnvSE(float) {
    // The timer keeps running while the sounds are off, so switching the flag back on is enough to
    // hear them again.
    if (!mbEnvSE) return;
    Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance;
    if (!sound) return;
    static const struct {
        EBuildingType kind;
        const char* cue;
    } kSounds[] = {{BUILDING_TYPE_BAR_LOWER, "SE_ENV_WATER"},
                   {BUILDING_TYPE_BAR_UPPER, "SE_ENV_TALK"},
                   {BUILDING_TYPE_FARM, "SE_ENV_FARM"}};
    for (const auto& s : kSounds) {
        BuildingNode* node = getBldgNode(s.kind, 0);
        // A building that isn't standing is silent, and the others still play. The sound's place
        // is the middle of the building's touch area, read afresh each time.
        if (!node) continue;
        const engine::Rect& r = node->getTouchRect();
        sound->playEnvSE(s.cue, engine::Point(r.getMidX(), r.getMidY()), 1.f);
    }
}

// With no earlier class recorded there is nothing to compare with, so the answer is 0 even if the
// changed mark is set.
int MainController::checkClassUpOpenFlag() const {
    const ClassUpInfo& change = GetCurrentPlayerInfo()->mClassUpInfo;
    return change.mBeforeClass != 0 ? static_cast<int>(change.mIsClassChanged) : 0;
}

bool MainController::checkChallengeItem() const {
    return GetCurrentPlayerInfo()->mLeagueUseItem.mShowChallengeItem == 1;
}

int MainController::openClassUpWindow() {
    const int flag = checkClassUpOpenFlag();
    if (flag == 0) return 0;
    // The widget is opened before its class window. Without a widget no window opens, yet the flag
    // is still returned, so the result tells that a change is pending.
    if (CslTownWidget* hud = CslTownWidget::mpInstance) {
        hud->open();
        hud->openClassUpWindow();
    }
    return flag;
}

bool MainController::openUseChallengeWindow() {
    if (!checkChallengeItem()) return false;
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->open();
    UIChallengeTicketDialog::create();
    return true;
}

// Returns true when a notice was due. A coming maintenance goes before the hint about a new
// version, which is looked at just when the first does not apply.
bool MainController::openMaintenanceNotice(bool onlyOnce) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    const MaintenanceInfo* mainte = MaintenanceInfo::getInstance();
    engine::Node* layer = CastleTownMain::mpInstance;
    // The notice is for a maintenance that is announced but hasn't begun. With onlyOnce, the mark
    // in the player state holds it back after the first time; without it the notice comes again.
    if (mainte->mbNoticeMainte && !mainte->mbMainte && !(onlyOnce && player->mMaintenanceNoticeShown)) {
        player->mMaintenanceNoticeShown = true;
        player->mMaintenanceNoticeTime = getVServerTime();
        const char* id = "DLT_MSG_maintenance_notice_all_ver2";
        UITextDialog* dialog =
            UITextDialog::createAndOpen(id, layer, this, dialogbutton_selector(MainController::maintenanceDialogCallBack));
        const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
        const DataBase::MasterDialog* record = master ? master->mMasterDialogArray.getRecord(id, true) : nullptr;
        const char* text = record ? Util::TextManager::getInstance()->getText(record->dlgTID) : nullptr;
        if (dialog && text) {
            std::string start, end, message;
            mainte->mStartTime.getResionString(start);
            mainte->mEndTime.getResionString(end);
            // This relies on replaceString filling one "%s" per call: the start time goes into the
            // first and the end time into the one that is left, so swapping the calls would swap
            // the times in the text.
            UIUtil::replaceString(text, "%s", start, message);
            std::string both;
            UIUtil::replaceString(message, "%s", end, both);
            dialog->setMsgText(both);
        }
        // Stays set until maintenanceDialogCallBack clears it, and isn't set if no dialog was
        // made.
        mbMaintenanceNoticeOpen = dialog != nullptr;
        return true;
    }
    if (PreVersionUpInfo::getInstance()->isPreVersionUp()) {
        UITextDialog::createAndOpen("DLT_ERR_APP_VERSION_PRE_UP", layer, nullptr, nullptr);
        return true;
    }
    return false;
}

void MainController::maintenanceDialogCallBack(UIDialogBase::EDialogButton) { mbMaintenanceNoticeOpen = false; }

// --- windows ------------------------------------------------------------------------------------

void MainController::openShop(int kind, bool a, bool b) {
    // Kind 3 has a window class of its own, which takes neither of the two flags.
    if (kind == 3) {
        if (RubyShopCtrl* shop = RubyShopCtrl::create(this)) {
            addNodeToGUILayer(shop);
            shop->open(true);
        }
        return;
    }
    if (ShopCtrl* shop = ShopCtrl::create(*this)) {
        addNodeToGUILayer(shop);
        shop->open(kind, a, b);
    }
}

void MainController::openUnitConditionUpShop(int unitID) {
    openShop(4, false, false);
    // openShop returns nothing, so the window is fetched through its instance, which may be null
    // if it could not be made. The filter comes after open because the shop has to exist first.
    if (ShopCtrl* shop = ShopCtrl::mpInstance) shop->setCondUpperItemOnly(unitID);
}

void MainController::openRanking(BldgTouchBase* menu, bool flag) {
    if (CslRanking4* ranking = CslRanking4::create(*this)) {
        ranking->setOpener(menu, flag);
        ranking->open();
    }
}

// Chooses one of three windows. A running event or event 7 opens the first; failing that, event 0
// or a player outside the qualifying league gets the second, and the rest the qualifying window.
void MainController::openCollabo() {
    const CollaboEventInfo& event = GetCurrentPlayerInfo()->mCollaboEventInfo;
    const int eventID = event.getCollaboEventID();
    if (event.isEvent() || eventID == 7) {
        UINnkEvent::create();
        return;
    }
    if (eventID == 0 || !event.isFesQualifyLeague()) {
        UIBaseCollaboEvent::create(eventID);
        return;
    }
    // The window fills the frame over the paused field, without the HUD.
    if (UIFesQualify* qualify = UIFesQualify::create()) CslTownBasisWindow::openWithContent(qualify);
}

void MainController::openFesEntry() { UIFesEntry::create(GetCurrentPlayerInfo()->mFestivalInfoCastle.mEventID); }

void MainController::openTopix() { UITopix::create(); }

void MainController::openActivity() { UIActivity::create(); }

void MainController::openOption(BldgTouchBase* menu, int page, bool flag) {
    // One option window at a time: a second request is dropped and the open one keeps its opener.
    if (UIOptionCtrl::mpInstance) return;
    if (UIOptionCtrl* option = UIOptionCtrl::create(menu, page)) option->setOpener(menu, flag);
}

// addNodeToGUILayer ignores null, so a window that can't be created just doesn't open. The other
// openers that pass a fresh create straight in rely on this too.
void MainController::openCastleEdit() { addNodeToGUILayer(CsltUICastleEdit::create(this)); }

void MainController::openTreasureSelect(BldgTouchBase* menu) {
    if (UITreasureSelect* select = UITreasureSelect::create()) select->setTouchCtrl(menu);
}

void MainController::openTresureResult() { UITreasureResult::create(); }

void MainController::openAssistPt() { addNodeToGUILayer(CsltAssistPointBuyCtrl::create()); }

void MainController::openRecoveryAssistPtCtrl() { CslTownAssistPtRecoveryCtrl::create(); }

void MainController::openItemUseDialog(int itemId, int detailOnly) { UIItemUseDialog::create(itemId, detailOnly); }

void MainController::openClubCardDetailDialog() {
    if (UIClubCardDialog* dialog = UIClubCardDialog::create()) dialog->openUI(UIClubCardDialog::VIEW_DETAIL);
}

void MainController::openCastleRemodel() { addNodeToGUILayer(UICastleRemodel::create()); }

void MainController::openCastleChange() { addNodeToGUILayer(UICastleChange::create()); }

void MainController::openSchemePresentDialog() {
    UITextDialog* dialog = UITextDialog::createAndOpen("DLT_MSG_scheme_present", CastleTownMain::mpInstance, this,
                                                       dialogbutton_selector(MainController::schemeDialogCallBack));
    // Without the main scene nothing opens, so no callback would clear it.
    mbSchemePresentDialogOpen = dialog && dialog->getParent();
}

void MainController::schemeDialogCallBack(UIDialogBase::EDialogButton) { mbSchemePresentDialogOpen = false; }

void MainController::openRampartFinishDialog(int part) {
    if (UIRampartFinishDialog* dialog = UIRampartFinishDialog::create()) dialog->openUI(part, mpGUILayer);
}

void MainController::openRemodelFinishDialog(int castleEquipID) {
    if (UIRemodelFinishDialog* dialog = UIRemodelFinishDialog::create()) dialog->openUI(castleEquipID, mpGUILayer);
}

void MainController::openTips(const char* textID) {
    // The guide's panel, with no character behind it: closing it sends nothing.
    UITips* panel = UITips::create(UITips::kGuideKind);
    if (!panel) return;
    panel->setText(textID);
    addNodeToGUILayer(panel);
}

// --- town actions -------------------------------------------------------------------------------

namespace {

constexpr int kExpBoostSkit = 24;
constexpr int kMinutesPerDay = 1440;

}  // namespace

// Puts another unit into a training place: the record first, then the figure and the gauge, and
// last the command and the notification. An unknown training or one without a controller changes
// nothing.
void MainController::changeTrnUnit(int trainingID, int unitID) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player || !player->getTrainingInfo(trainingID)) return;
    TrainingCtrl* ctrl = nullptr;
    for (int tag : mTrnCtrlNodeTags) {
        TrainingCtrl* c = getNodeByTag<TrainingCtrl>(tag);
        if (c && c->getRecord() && c->getRecord()->mID == trainingID) ctrl = c;
    }
    if (!ctrl) return;
    TrainingInfo* record = ctrl->getRecord();
    record->mUnitID = unitID;
    record->setStartDateTime(getVServerTime());
    rebuildTrnUnitAvatar(*this, *ctrl, unitID);
    // Refreshing at the start time just set means no time has passed, so the new unit begins with
    // nothing gained.
    ctrl->refresh(record->mStartTime.getPastMsec());
    addActCmd(ActCmdChgUnit(record->mID, unitID));
    // Has to come last, as setTrnPush works from the unit and start time stored in the training
    // record.
    setTrnPush(trainingID);
}

// Works out when the gauge will be full and schedules the notification for it. With a gauge of 600
// and 10 a minute it takes 3600 seconds. A boost of 20 minutes at scale 200 gains 400 in that time
// and leaves 200 at normal speed: 1200 plus 1200 makes 2400 seconds.
void MainController::setTrnPush(int trainingID) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const TrainingInfo* training = player ? player->getTrainingInfo(trainingID) : nullptr;
    if (!training || !master) return;
    const UnitInfo* unit = player->mDeck.mUnits.getByUnitID(training->mUnitID);
    // A unit that isn't in the deck is reckoned at level 1.
    const DataBase::MasterUnitLevel* level =
        master->mMasterUnitLevelArray.getMasterUnitLevelWithUnitID(training->mUnitID, unit ? unit->mLv : 1);
    const auto notification = static_cast<ENotificationID>(kTrainingDoneNotification);
    // Cancelled before the early return below, so the notification for a former unit doesn't stay
    // when the new one schedules none.
    NotificationCtrl::cancel(notification);
    const int64_t gauge = level ? level->ultExpGauge : 0;  // experience to fill
    const int64_t perMinute = level ? level->ultExpAdd : 0;
    // A unit that gains nothing a minute is never done: nothing to schedule.
    if (perMinute <= 0) return;
    const BoostInfo* boost = player->getBoostInfoForTraining(trainingID);
    // Counted in whole minutes from the start of the training, not from now. A boost that ended
    // before the start gives 0 or less, and the unboosted formula is used.
    const int64_t boostedMinutes =
        boost ? (static_cast<int64_t>(boost->mBoostEndTime.mPassedSec) - training->mStartTime.mPassedSec) / 60 : 0;
    // The scale is in hundredths and becomes a whole factor: 200 gives 2.
    const int64_t scale = boost ? boost->mEffScale / 100 : 0;
    int64_t seconds = 0;
    if (boostedMinutes <= 0) {
        seconds = 60 * gauge / perMinute;
    } else {
        const int64_t boosted = boostedMinutes * scale * perMinute;  // gained while boosted
        // The boost covers the whole gauge. With 40 boosted minutes in the example above, 800 is
        // more than 600, and 600 divided by 20 a minute gives 30 minutes, or 1800 seconds.
        if (boosted >= gauge) {
            // Reached with a factor of 0 when the gauge is 0 too; the division below would then
            // fail.
            if (scale * perMinute <= 0) return;
            seconds = 60 * (gauge / (scale * perMinute));
        } else {
            seconds = 60 * boostedMinutes + 60 * (gauge - boosted) / perMinute;
        }
    }
    if (seconds < 0) seconds = 0;
    NotificationCtrl::schedule(notification, seconds > INT32_MAX ? INT32_MAX : static_cast<int>(seconds));
}

// The index is the place in the list of training controllers, not a training ID. Missing data
// gives a silent false, while too few rubies or a boost that hasn't ended give the refusal sound
// as well.
bool MainController::setExpBoost(int trainingIndex, int shopItemID) {
    if (trainingIndex < 0 || trainingIndex >= static_cast<int>(mTrnCtrlNodeTags.size())) return false;
    TrainingCtrl* ctrl = getNodeByTag<TrainingCtrl>(mTrnCtrlNodeTags[static_cast<size_t>(trainingIndex)]);
    TrainingInfo* record = ctrl ? ctrl->getRecord() : nullptr;
    PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    if (!record || !player || !master) return false;
    // The price follows the level of the training place, and the length below comes from the shop
    // item.
    const int cost = master->mMasterTrainingArray.getRecord(record->mLv, true)->boostRuby;
    const Util::DateTime now = getVServerTime();
    if (player->getRubyCount() < cost || !(record->mBoostEndTime < now)) {
        Sound::SoundManager::playSE4UI_Ng();
        return false;
    }
    const int seconds = getBoostSec(shopItemID);
    record->mBoostSec += seconds;
    Util::DateTime end = record->mBoostEndTime;
    if (end < now) {
        end.setPastSec(now.mPassedSec + seconds);
        record->mBoostStartTime = now;
    } else {
        end.setPastSec(end.mPassedSec + seconds);
    }
    record->mBoostEndTime = end;
    // The gauge is refreshed after the new end time is stored, so that it shows the boost at once.
    ctrl->refresh(now.getPastMsec());
    player->decreaseRuby(cost);
    mpSkitManager->runSkit(kExpBoostSkit);
    locateExpBoostMark(now, end, ctrl->getBoostMarkPosition());
    return true;
}

void MainController::setFarmBoost() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    if (!player || !master) return;
    FarmInfo& farm = player->mFarm;
    const DataBase::MasterFarm* record = master->mMasterFarmArray.getRecord(farm.mLv, false);
    if (!record) return;
    // Checked before anything is changed, so a refusal leaves both the farm and the rubies as they
    // were.
    if (player->getRubyCount() < record->boostRuby) return;
    const Util::DateTime now = getVServerTime();
    const int seconds = record->boostTime * 60;
    // A running boost is extended, not restarted: with 10 minutes left, a boostTime of 60 makes it
    // end 70 minutes from now. An expired one counts from now.
    const int32_t base = farm.mBoostEndTime < now ? now.mPassedSec : farm.mBoostEndTime.mPassedSec;
    farm.mBoostEndTime.setPastSec(base + seconds);
    // A negative total counts as 0 before the new seconds are added, so it can't eat into them.
    farm.mBoostSec = (farm.mBoostSec < 0 ? 0 : farm.mBoostSec) + seconds;
    player->decreaseRuby(record->boostRuby);
    addActCmd(ActCmdFarmBoost(farm.mID));
}

// Extends the first guard and passes the result through the same JSON update that player data
// takes, so the guard list is filled in one way. The first argument is not used.
void MainController::setGuard(int, int placeFlag, int minutes) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    const Util::DateTime now = getVServerTime();
    GuardInfo* first = player->mGuards.empty() ? nullptr : player->mGuards[0];
    // A guard that still runs is lengthened from its end: 30 minutes left and 60 more give 90.
    // With no guard or an expired one, the time counts from now.
    Util::DateTime until = first && first->mGuardTime > now ? first->mGuardTime : now;
    until.setPastSec(until.mPassedSec + minutes * 60);
    Json::Value guard(Json::objectValue);
    guard["guardTime"] = until.toString(0);
    guard["placeFlg"] = placeFlag;
    Json::Value info(Json::objectValue);
    info["guard"].append(guard);
    UpdateCurrentUserWithJson(info);
    // Fetched again because the update may have rebuilt the guard list, and the earlier pointer
    // may no longer be good.
    first = player->mGuards.empty() ? nullptr : player->mGuards[0];
    for (int tag : mGuardCtrlNodeTags) {
        if (auto* ctrl = getNodeByTag<GuardCtrl>(tag)) {
            ctrl->setInfo(first, false);
            ctrl->refresh(now.getPastMsec());
        }
    }
}

int MainController::getBoostDay(int shopItemID) const {
    // Whole days of the item's minutes, whatever the device's time zone and
    // however long the boost.
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const int minutes = master ? master->mMasterShopArray.getRecord(shopItemID, true)->itemNum : 0;
    // Part days are dropped: 4320 minutes give 3, 1500 give 1, and anything below 1440 gives 0.
    return minutes > 0 ? minutes / kMinutesPerDay : 0;
}

// Places a mark on the field that removes itself when the boost ends. If until is not after from,
// no removal is set up and the mark stays until something else takes it away.
AEAnm::AnmNode* MainController::locateExpBoostMark(const Util::DateTime& from, const Util::DateTime& until,
                                                   const engine::Point& point) {
    AEAnm::CreateInfo request;
    request.setModelName("FOOD");
    request.addEquipItem("Main", 1);
    AEAnm::AnmNode* mark = AEAnm::AnmNode::createUnit(request);
    if (!mark) return nullptr;
    mark->setAnm("std");
    mark->setPosition(point);
    mark->setLocalZOrder(ObjNode::calcZOrder(point.y));
    if (from < until) {
        // The difference is taken in milliseconds and turned into seconds for the delay: 90000
        // becomes 90.
        const float seconds = static_cast<float>(until.getPastMsec() - from.getPastMsec()) / 1000.f;
        mark->runAction(engine::Sequence::create(engine::DelayTime::create(seconds), engine::RemoveSelf::create()));
    }
    addNodeToFieldLayer(mark, -1);
    return mark;
}

void MainController::setFoodMaxLocal() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    // Adds just what is missing: with a maximum of 500 and 420 in store, 80. A store that is full
    // or above its maximum is left alone, so nothing is taken away.
    const int missing = player->getFoodMax() - player->getFoodCount();
    if (missing >= 1) player->addFoodCount(missing, 1);
}

// Redraws buildings after their look has changed. Walls are redrawn one at a time by index, with a
// shape that comes from the equipped castle skin; for other kinds the index isn't used, and the
// player's buildings of that kind are redrawn in turn by their own levels.
void MainController::reformBuilding(EBuildingType kind, int index) {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    std::string scene;
    std::string sheet;
    if (kind == BUILDING_TYPE_SIDE_WALL || kind == BUILDING_TYPE_CENTER_WALL) {
        const int skin = getBuguCastleID(kind);
        // Without a skin or a shape for it, the wall keeps its present look.
        if (skin <= 0 || !getBuguCastleShapeName(kind, skin, scene, sheet)) return;
        if (BuildingNode* node = getBldgNode(kind, index))
            node->reformCenterWallScene(*this, skin, getBuildingLevel(kind, index), scene, sheet, true, true);
        return;
    }
    const int count = player->getBldgCountByType(kind);
    for (int i = 0; i < count; ++i) {
        const int level = getBuildingLevel(kind, i);
        // A level without a shape skips that building alone, and the rest are still redrawn.
        if (!getBuildingShapeName(kind, level, scene, sheet)) continue;
        if (BuildingNode* node = getBldgNode(kind, i)) node->reform(*this, level, scene, sheet, true, true);
    }
}

void MainController::setWorkerVisibility(int workerKind, bool visible) {
    for (const Worker& worker : mWorkers) {
        if (worker.kind != workerKind) continue;
        engine::Node* node = getNodeByTag<engine::Node>(worker.tag);
        if (!node) return;  // the first that has gone ends the walk
        node->setVisible(visible);
    }
}

}  // namespace CslTown
