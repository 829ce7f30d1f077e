/*
 * Runs the part of a battle that its scenes share. Commands pushed in are split in two: numbered
 * ones wait in the executor's queue, unnumbered ones are answered on the spot. Each frame then
 * advances the shared counters, steps the executor and takes at most one display task from it. The
 * field layer exists only after readyBattleField has succeeded, and the camera and draw-node code
 * depends on it. The host's client-scene registration decides who may end the channel, so it is
 * cleared only while it points at this scene. The executor can be moved out to a following scene,
 * which is why its uses here test for null.
 */
#include "Battle/Scene/BattleSceneBase.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "Animation/Creator.h"
#include "Animation/EffectWithParticle.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/BattleFieldGrid.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleCmdBase.h"
#include "Battle/Protocol/BattleReqCmd.h"
#include "Battle/Protocol/BattleServerCmdRoom.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Protocol/BattleServerLayer.h"
#include "Battle/Protocol/ReplayData.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleUnitSelectLayer.h"
#include "Battle/Scene/CostBallGauge.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/TownPreload.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/render/Sprite.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Tutorial/TutorialManager.h"
#include "Util/ScrollController.h"
#include "Util/net/JsonRPC.h"
#include "engine/actions/ActionMotion.h"
#include "engine/render/LabelTTF.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace {
// An accepted tournament entry answered with this code was a re-entry.
constexpr int kReEntryCode = 1;
// The packaged model lists and the effect catalogue the field's pictures use.
const char* const kBattleModelLists[] = {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"};
const char* const kEffectCatalogue = "EffectList.json";
// The share of the window below the field's bottom row.
constexpr float kFieldBottomMargin = 0.12f;
// Layer points below the field's bottom row, and above its top row for the castles.
constexpr float kFieldBottomRow = 84.f;
constexpr float kFieldHeadroom = 260.f;

// Loaded once a process: a later battle finds them in place.
void loadBattleDrawResources() {
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    // One model stands for the whole set: when FIT is known, both init and the lists are skipped.
    // A list that cannot be read is logged and the remaining ones are still tried.
    if (!creator->isExistModel("FIT")) {
        creator->init();
        for (const char* list : kBattleModelLists) {
            if (!creator->appendByJson(list)) engine::log("BattleSceneBase : model list %s not read", list);
        }
        creator->setUpCrMdlModels();
    }
    EffectWithParticleCache* effects = EffectWithParticleCache::sharedCache();
    std::vector<std::string> names;
    // The catalogue is read only when the cache reports no effect names; the && keeps initByJson
    // from running over a filled cache.
    if (effects->getEffectNames(names) == 0 && !effects->initByJson(kEffectCatalogue))
        engine::log("BattleSceneBase : effect catalogue %s not read", kEffectCatalogue);
}
}  // namespace

void BattleSceneBase::loadFieldDrawResources() { loadBattleDrawResources(); }

// The user and mode are set before init, replacing what the constructor took from
// gBattleClientInfo, so init already works with the caller's values. Until autorelease the scene
// belongs to this function, hence the plain delete when init fails. Afterwards the caller must add
// it to a parent or retain it to keep it.
BattleSceneBase* BattleSceneBase::create(unsigned userID, Battle::BattleMode mode) {
    auto* scene = new BattleSceneBase();
    scene->setUserID(userID);
    scene->setBattleMode(mode);
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

// The battle start parameters name the player and the mode unless a caller sets others.
BattleSceneBase::BattleSceneBase()
    : userID(gBattleClientInfo.myUserID),
      battleMode(gBattleClientInfo.battleMode),
      executor(std::make_unique<BtlClient::Facilitator>()) {}

// Undoes the process-wide links that point at this scene, each only if it still does. It does not
// end the channel: disconnect has to be called for that while the scene is still registered.
BattleSceneBase::~BattleSceneBase() {
    // The host must never hand a command to a scene that has gone.
    clearClientSceneFromServerInstance();
    // Nor may the draw nodes be given a field layer that has gone.
    BtlClient::DrawNodeManager* registry = BtlClient::DrawNodeManager::sharedManager();
    // The registry may hold either the layer or its floor plane, the two answers of
    // getFieldDrawNodeParent, so both are compared. If a following scene has already put its own
    // field there, neither matches and its parent and grid stay.
    if (fieldLayer != nullptr && (registry->getDrawNodeParent() == fieldLayer ||
                                  registry->getDrawNodeParent() == fieldLayer->getFieldNode())) {
        registry->setDrawNodeParent(nullptr);
        registry->setGrid(nullptr);
    }
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) {
        // A following scene's init may already have named itself to the tutorial; clearing without
        // this test would cut that scene off.
        if (tutorial->getBattleSceneBase() == this) tutorial->setBattleSceneBase(nullptr);
    }
}

namespace {

// The sheets the battle scene's first frame builds from (the HUD, the field,
// the castles, the units' common models) and the count-down's logos.
constexpr const char* kBattleSheets[] = {"UI_BTL.plist",  "gui_widgets.plist", "FNT01.plist",  "bf_field.plist",
                                         "chr_hum.plist", "CSL_wood.plist",    "ui_cst.plist", "ETC.plist",
                                         "map_objects.plist", "MENU01.plist",   "ui_result.plist"};

}  // namespace

void BattleSceneBase::readSheetsAhead() {
    // The first call builds the list and later calls only step it until it is done. updateBase
    // steps an existing list but never starts one, so a scene has to call this itself once, or be
    // handed a list by the scene before it.
    if (!sheetsAhead) {
        sheetsAhead = std::make_unique<CslTown::TownPreload>();
        std::vector<std::string> sheets;
        for (const char* sheet : kBattleSheets) {
            // Sheets that are not found are left out here, so the preload is never asked for them.
            if (engine::FileUtils::getInstance()->isFileExist(sheet)) sheets.push_back(sheet);
        }
        sheetsAhead->add(sheets);
    }
    if (!sheetsAhead->done()) sheetsAhead->step(0);
}

void BattleSceneBase::handSheetsAheadTo(engine::Scene* next) {
    // The battle scene is expected as the first child of the next scene. With any other
    // arrangement nothing moves and this scene keeps its sheets. After a hand-over sheetsAhead is
    // null here, so updateBase no longer steps it.
    if (!sheetsAhead || next == nullptr || next->getChildren().empty()) return;
    if (auto* battle = dynamic_cast<BattleSceneBase*>(next->getChildren().front()))
        battle->sheetsAhead = std::move(sheetsAhead);
}

bool BattleSceneBase::init() {
    if (!engine::Layer::init()) return false;
    windowSize = engine::Director::getInstance()->getVisibleSize();
    debugLabelNode = engine::Node::create();
    if (debugLabelNode == nullptr) return false;
    addChild(debugLabelNode, kZOrderDebugLabels);
    debugLabelNode->setVisible(true);
    // The instance pointer is read directly, so no tutorial manager comes into being just because
    // a battle starts.
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) tutorial->setBattleSceneBase(this);
    // The engine steps the scene, and with it the executor, every frame it is shown.
    scheduleUpdate();
    return true;
}

// --- The battle host

void BattleSceneBase::setClientSceneToServerInstance() {
    if (BattleServerInstance* host = BattleServerInstance::getInstanceQQ()) host->setClientScene(this);
}

void BattleSceneBase::clearClientSceneFromServerInstance() {
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    // Another scene may have registered since; leave its registration alone.
    if (host != nullptr && host->getClientScene() == this) host->setClientScene(nullptr);
}

bool BattleSceneBase::isRegisteredToServerInstance() const {
    const BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    return host != nullptr && host->getClientScene() == this;
}

// --- Requests

void BattleSceneBase::sendReqCmdNop() {
    BattleClientReqCmd::ReqCmdSystem req;
    req.userID = userID;
    req.cmdIdx = kSystemKeepAlive;
    req.prm0 = 0;
    req.sendCmd();
}

void BattleSceneBase::sendReqCmdDebug(uint32_t code, int32_t p0, int32_t p1, int32_t p2) {
    BattleClientReqCmd::ReqCmdDebug req;
    req.userID = userID;
    req.cmdIdx = code;
    req.p0 = p0;
    req.p1 = p1;
    req.p2 = p2;
    req.sendCmd();
}

// --- Command intake

void BattleSceneBase::pushServerCmd(std::unique_ptr<BattleServerCmd::CmdBase> cmd) {
    // After a forced stop every command is deleted unread.
    if (!cmd || disconnected) return;
    // The number is read before the move, because cmd is empty after it. The maximum is kept
    // rather than the latest: pushes of 5, 7 and 6 leave 7. Without an executor a numbered command
    // falls through to the tests below and is deleted at the end.
    if (cmd->isEffectiveCmdNumberAndExecFrame() && executor) {
        const int number = cmd->getCmdNumber();
        maxPushedCmdNumber = std::max(maxPushedCmdNumber, number);
        executor->pushServerCmd(std::move(cmd));
        return;
    }
    // Only a "nop" restarts the silence count; numbered commands have returned above without
    // touching it.
    if (cmd->classCmdNoOperation() != nullptr) {
        silenceCount = 0;
    } else if (execCmdAcceptJoin(*cmd)) {
        // answered
    } else if (const auto* fop = cmd->classCmdForcedOperation()) {
        // This only sets the flag that turns away later pushes. Commands already in the executor's
        // queue stay there and still run, and the channel is not closed here.
        if (fop->isDisconnectFor(userID)) disconnected = true;
    }
    // Unnumbered commands end here.
}

bool BattleSceneBase::execCmdAcceptJoin(const BattleServerCmd::CmdBase& cmd) {
    const auto* answer = cmd.classCmdAcceptJoin();
    if (answer == nullptr) return false;
    // An answer meant for another user changes nothing, yet the result is still true, because the
    // command was recognised and needs no further test.
    if (answer->getUserID() == userID) takeAcceptJoin(answer->getAccept(), answer->getErrorCode());
    return true;
}

// From here on this scene has no executor: update stops after updateBase, the queue count is 0 and
// numbered commands are dropped. getExecutor dereferences the pointer untested, so ask hasExecutor
// first.
std::unique_ptr<BtlClient::Facilitator> BattleSceneBase::releaseExecutor() { return std::move(executor); }

void BattleSceneBase::adoptExecutor(std::unique_ptr<BtlClient::Facilitator> next) { executor = std::move(next); }

void BattleSceneBase::takeAcceptJoin(bool accepted, int errorCode) {
    if (accepted) {
        ++entryStep;
        // Each acceptance advances entryStep, but the re-entry code has a meaning only in the
        // group chat tournament; in other modes it is ignored.
        if (errorCode == kReEntryCode && Battle::IsModeGroupChatTournament(battleMode)) reEntryAccepted = true;
        return;
    }
    // The refusal is recorded in full before disconnect is called. That method is virtual, so an
    // override can already read the error code, the text id and leftBattle.
    joinErrorCode = errorCode;
    errorDialogTextID = BattleServerCmd::CmdAcceptJoin::getRejectTextID(errorCode);
    engine::log("BattleSceneBase : join refused, errCode=%d (%s)", errorCode, errorDialogTextID.c_str());
    leftBattle = true;
    disconnect();
}

int BattleSceneBase::getPushedServerCmdCount() const { return executor ? executor->getPendingCmdCount() : 0; }

const BattleServerCmd::CmdBase* BattleSceneBase::peekPushedServerCmd() const {
    return executor ? executor->peekPendingCmd() : nullptr;
}

std::unique_ptr<BattleServerCmd::CmdBase> BattleSceneBase::popPushedServerCmd() {
    return executor ? executor->popPendingCmd() : nullptr;
}

void BattleSceneBase::update(float dt) {
    updateBase(dt);
    if (!executor) return;
    // Until this scene has a field layer, the executor is given the current
    // BattleFieldLayer::mpInstance instead. The display task is taken after the step, so one
    // queued in this step into an empty queue is handled in the same frame, while three waiting
    // tasks need three frames.
    executor->update(fieldLayer != nullptr ? getFieldDrawNodeParent() : BattleFieldLayer::mpInstance, false);
    takeDisplayTask();
}

// The time step is ignored: both counters count frames, not seconds. Concrete scenes with their
// own update must call this once a frame, or the silence count and the keep-alive stand still.
void BattleSceneBase::updateBase(float) {
    if (sheetsAhead) readSheetsAhead();
    if (isEnableIncreaseNopFrame()) ++silenceCount;
    if (isEnableSendReqCmdNop()) {
        ++keepAliveCount;
        // The counter is raised before the test, so 30 does not send and 31 does. While
        // isEnableSendReqCmdNop says no, the counter keeps its value and later goes on from there.
        if (keepAliveCount > kKeepAliveFrames) {
            sendReqCmdNop();
            keepAliveCount = 0;
        }
    }
    flashSelectionFeedback();
}

bool BattleSceneBase::isExistDisplayLayerTask() const { return executor != nullptr && executor->hasDisplayTask(); }

void BattleSceneBase::doOneDisplayLayerTask() { takeDisplayTask(); }

bool BattleSceneBase::takeDisplayTask() {
    if (!executor || !executor->hasDisplayTask()) return false;
    // Handled while it is still the front, removed afterwards.
    const BtlClient::DisplayLayerTask task = executor->getDisplayTasks().front();
    // The handler gets a copy, so changes to the queue cannot alter the task it is working on.
    // During the call hasDisplayTask still counts this task. The executor must still be in place
    // afterwards, since the pop below uses it.
    handleDisplayLayerTask(task);
    BtlClient::DisplayLayerTask taken;
    executor->popDisplayTask(taken);
    ++takenDisplayTasks;
    return true;
}


// --- Leaving the battle

bool BattleSceneBase::isModeKeepingLocalReplay(Battle::BattleMode mode) {
    return Battle::IsOffline(mode) &&
           (Battle::IsModeSiege(mode) || Battle::IsModeSubdue(mode) || Battle::IsModeStruggle(mode));
}

// The order matters: the replay is saved first, the registration is cleared next, and the channel
// ends last. The replay step does not ask for the registration, so a scene that has been replaced
// can still collect a recording but gets no further.
void BattleSceneBase::disconnect() {
    BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    if (host == nullptr) return;
    // Ending the channel lets the local server go, and its recording with it.
    if (isModeKeepingLocalReplay(battleMode)) {
        BattleServerLayer* server = host->getBattleServerLayer();
        // A recording already taken is not taken again over the bytes kept.
        if (server != nullptr && server->getReplayData().isEffective()) {
            keepReplayBinData(server->getReplayData());
            if (hasReplayBinData()) giveReplayDataToResultLayer();
        }
    }
    // Only the registered scene ends the battle: a scene left behind must
    // not close the channel of the one that replaced it.
    if (host->getClientScene() != this) return;
    // Cleared before the battle ends, so whatever the ending sets off no longer finds this scene
    // registered. It also makes a second call stop at the test above.
    host->setClientScene(nullptr);
    host->endOnlineBattle();
}

void BattleSceneBase::keepReplayBinData(Battle::ReplayData& recording) {
    // The uncompressed size serves only the log and has to be read before compression. The save
    // size is asked for afterwards, as the buffer must fit the compressed form.
    const uint32_t sourceSize = recording.getSourceSaveDataSize();
    recording.compressAppendedData();
    const uint32_t saveSize = recording.getSaveDataSize();
    engine::log("BattleSceneBase::disconnect : iSourceReplayDataSize=%u miReplayBinDataSize=%u", sourceSize,
                saveSize);
    replayBinData.assign(saveSize, 0);
    if (!recording.getSaveData(replayBinData.data(), replayBinData.size())) {
        // Swapping with a temporary releases the memory, which clear() need not do. The empty
        // buffer is how hasReplayBinData learns that no replay was kept.
        std::vector<uint8_t>().swap(replayBinData);
    }
    // The recording is cleared even when the copy failed, so there is no second chance to read it.
    recording.clearData();
}

std::vector<uint8_t> BattleSceneBase::takeReplayBinData() {
    std::vector<uint8_t> bytes;
    // The swap leaves the member empty: hasReplayBinData turns false and a second call returns no
    // bytes.
    bytes.swap(replayBinData);
    return bytes;
}

// --- The field

bool BattleSceneBase::readyBattleField(const Battle::FieldInfo& info) {
    // A scene builds its field once. To a caller false can mean that a field is already there or
    // that the layer could not be made; getFieldLayer tells the two apart.
    if (fieldLayer != nullptr) return false;
    if (info.sRResFile[0] != '\0') fieldCoordInfo.set(info);
    else fieldCoordInfo.setLeftOnly(info.iDepth, info.iLTrr);
    // The draw nodes of the new field are placed with its coordinates.
    BtlClient::DrawNodeManager* registry = BtlClient::DrawNodeManager::sharedManager();
    // The registry is shared by the whole process, so leftovers of an earlier field go before the
    // new coordinates come in. If the layer cannot be created below, the registry and
    // fieldCoordInfo have already changed, but fieldLayer stays null and a later call may try
    // again.
    registry->clear();
    registry->setFieldCoordInfo(fieldCoordInfo);
    BattleFieldLayer* layer = createFieldLayer(info);
    if (layer == nullptr) return false;
    loadBattleDrawResources();
    // Set before the registry is given its parent, because getFieldDrawNodeParent reads this
    // member and would answer null.
    fieldLayer = layer;
    addChild(layer, kZOrderFieldLayer);
    // The draw nodes live on the floor plane, which scrolls with the picture.
    registry->setDrawNodeParent(getFieldDrawNodeParent());
    registry->setGrid(layer->getGrid());
    // Dark lines on the two fields whose ground is light.
    const int fieldType = getFieldType();
    const float shade = fieldType == 8 || fieldType == 9 ? 0.f : 1.f;
    if (layer->getGrid() != nullptr) layer->getGrid()->setLineColour(engine::Color4F(shade, shade, shade, 0.5f));
    registry->initEffectOnField(fieldType);
    layer->setTapCallBack(this, static_cast<BattleFieldLayer::TapCallback>(&BattleSceneBase::callbackTouchField));
    decorateFieldLayer(*layer, fieldType);
    // A left-only field counts no right half, so that width cannot enter the sums below. With
    // halves of 500 and 500 the field width is 1120; left-only with 500 it is 620.
    const float rightHalf = fieldCoordInfo.isLeftOnly() ? 0.f : fieldCoordInfo.rightHalf;
    fieldWidth = fieldCoordInfo.leftHalf + rightHalf + kFieldWidthMargin;
    // The whole field in view, its centre line in the middle of the window.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    const float fieldHeight = kFieldBottomRow + static_cast<float>(fieldCoordInfo.depth) *
                                                     BtlClient::FieldCoordInfo::getOneCellPixelDepth() + kFieldHeadroom;
    // A window or field without size leaves the camera as it was. The field height needs no such
    // test: even with 0 rows it is 84 + 260 = 344.
    if (fieldWidth > 0.f && win.width > 0.f && win.height > 0.f) {
        // The smaller ratio wins, so the field fits both ways. For a window of 1136 by 640, a
        // field width of 1120 and a field height of 704, the width allows about 1.01 and the
        // height 0.88 * 640 / 704 = 0.8, so the scale is 0.8.
        const float scale = std::min(win.width / fieldWidth, (1.f - kFieldBottomMargin) * win.height / fieldHeight);
        // Equal halves cancel out and the centre line stands mid-window. For a left-only field of
        // 500 at scale 0.8 in a window 1136 wide it moves to 568 + 200 = 768; the picture's half
        // then spans 368 to 768, again around the middle.
        const float centre = 0.5f * win.width + 0.5f * scale * (fieldCoordInfo.leftHalf - rightHalf);
        // Through the camera: the picture's planes scroll and zoom with it.
        layer->setScrollPosAndFieldScale(engine::Point(centre, kFieldBottomMargin * win.height), scale);
        // The planes take the scroll position read back from the touches controller, not the point
        // computed above, so they agree with what the controller holds.
        layer->setScrollPosAndScaleToAllPlane(layer->getTouchesController().getScrollPos(), scale);
    }
    // The executor now knows the width for mirroring cells.
    if (executor) executor->init(kExecutorStartDelay, fieldCoordInfo.getTotalWidth());
    initDarknessFilterInDraculaField(info);
    return true;
}

engine::Node* BattleSceneBase::getFieldDrawNodeParent() const {
    if (fieldLayer == nullptr) return nullptr;
    if (engine::Node* floor = fieldLayer->getFieldNode()) return floor;
    return fieldLayer;
}

// The widths come from fieldCoordInfo and only the picture names from `info`, so the coordinates
// must be set first, as readyBattleField does.
BattleFieldLayer* BattleSceneBase::createFieldLayer(const Battle::FieldInfo& info) const {
    BattleFieldLayerComponent::CreateBattleFieldInfo picture;
    const bool leftOnly = fieldCoordInfo.isLeftOnly();
    // A field naming no left picture shows the default one rather than no field at all.
    const char* left = info.sLResFile[0] != '\0' ? info.sLResFile : Battle::FieldInfo::kDefaultResFile;
    picture.dmyInit(left, fieldCoordInfo.leftHalf, leftOnly ? "" : info.sRResFile,
                    leftOnly ? 0.f : fieldCoordInfo.rightHalf, kFieldPictureExtraWidth);
    return BattleFieldLayer::createLayer(picture, true);
}

void BattleSceneBase::decorateFieldLayer(BattleFieldLayer& layer, int fieldType) {
    if (fieldType == kFieldTypeBeachPicture) layer.dispBeachDecoration(true);
    if (fieldType == kFieldTypeStadiumPicture) {
        layer.dispStadiumEffect(true);
        layer.dispStadiumKamifubuki(false);
    }
}

// --- Queries

bool BattleSceneBase::isConnected() const {
    if (!isOnline()) return true;
    return Util::JsonRPC::getStatus() == kChannelConnected;
}

// The battle mode is not tested here; the caller has to decide whether a pause is allowed.
void BattleSceneBase::setPauseServerForOffline(bool pause) {
    if (BattleServerInstance* host = BattleServerInstance::getInstanceQQ()) host->setPause(pause);
}

bool BattleSceneBase::isPausedServerForOffline() const {
    const BattleServerInstance* host = BattleServerInstance::getInstanceQQ();
    return host != nullptr && host->isPaused();
}

bool BattleSceneBase::isInSummonRect(int x, int y) const {
    // Only x is looked at to recognise "no limit", the state left by
    // tutorialResetRectOfSummonUnit. Otherwise all four edges belong to the rectangle: from (2, 1)
    // to (4, 3), x = 4 passes and x = 5 does not.
    if (summonRectMin.x > summonRectMax.x) return true;
    return x >= summonRectMin.x && x <= summonRectMax.x && y >= summonRectMin.y && y <= summonRectMax.y;
}

// --- Debug labels and log

void BattleSceneBase::setDebugLabel(int n, const std::string& text) {
    if (debugLabelNode == nullptr) return;
    // `n` serves as the child's tag and as its row. Row 3 is placed 70 + 60 = 130 points below the
    // top, and later calls with the same number only change the text.
    auto* label = dynamic_cast<engine::LabelTTF*>(debugLabelNode->getChildByTag(n));
    if (label == nullptr) {
        label = engine::LabelTTF::create(text, "Helvetica-Bold", 20.f);
        if (label == nullptr) return;
        label->setAnchorPoint(engine::Point(0.5f, 1.f));
        label->setPosition(engine::Point(0.5f * windowSize.width, windowSize.height - 70.f - 20.f * n));
        label->setColor(engine::Color3B(255, 255, 255));
        label->enableShadow(engine::Size(2.f, -2.f), 1.f, 0.f);
        debugLabelNode->addChild(label, 0, n);
        return;
    }
    label->setString(text);
}

void BattleSceneBase::setDebugLabelf(int n, const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts the text to the buffer, so at most 255 characters and the terminator are
    // shown.
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    setDebugLabel(n, buffer);
}

void BattleSceneBase::addDebugLog(const std::string& text) {
    if (debugLabelNode == nullptr) return;
    // A full log holds tags 3 to 22. The line with tag 3 goes, tags 4 to 22 become 3 to 21 and
    // slide up by 20 points, the row spacing of setDebugLabel, and the new text takes tag 22.
    // Fixed labels should keep to numbers outside that range, or they overwrite log lines.
    if (debugLogLines >= kDebugLogMaxLines) {
        if (engine::Node* oldest = debugLabelNode->getChildByTag(kDebugLogFirstTag)) oldest->removeFromParent();
        // Upward order is needed: each line moves into a tag that has just become free. Going
        // down, two lines would share a tag and the lookup could pick the wrong one.
        for (int tag = kDebugLogFirstTag + 1; tag < kDebugLogFirstTag + debugLogLines; ++tag) {
            engine::Node* line = debugLabelNode->getChildByTag(tag);
            if (line == nullptr) continue;
            line->setTag(tag - 1);
            line->runAction(engine::MoveBy::create(0.1f, engine::Point(0.f, 20.f)));
        }
        debugLogLines = kDebugLogMaxLines - 1;
    }
    setDebugLabel(kDebugLogFirstTag + debugLogLines, text);
    ++debugLogLines;
}

// --- The tutorial's hooks

void BattleSceneBase::tutorialSelectUnitEnabled(bool on) {
    if (unitSelectLayer != nullptr) unitSelectLayer->setButtonsEnabled(on);
}

void BattleSceneBase::tutorialCameraControlByUserEnabled(bool on) {
    if (fieldLayer) fieldLayer->getTouchesController().setScrollAndZoomByUserEnabled(on);
}

void BattleSceneBase::tutorialCameraMove(const engine::Point& point, float scale, float seconds) {
    if (fieldLayer == nullptr) return;
    Util::TouchesController& controller = fieldLayer->getTouchesController();
    // The scroll is worked out for the target scale, not the present one, so it is right only once
    // that scale has been reached.
    const engine::Point scroll = controller.calcScrollPosWithWinAnchorAndScale(engine::Point(0.5f, 0.5f), point, scale);
    if (seconds <= 0.f) {
        controller.setScale(scale);
        controller.setScrollPos(scroll);
        return;
    }
    // One camera child is kept under its tag and reused, so repeated moves do not pile up
    // controllers on the field layer.
    auto* camera = dynamic_cast<Util::ScrollController*>(fieldLayer->getChildByTag(kTagTutorialCamera));
    if (camera == nullptr) {
        camera = Util::ScrollController::createWithTouchesController(&controller);
        if (camera == nullptr) return;
        fieldLayer->addChild(camera, 0, kTagTutorialCamera);
    }
    camera->runAction_ScaleAndMoveTo(seconds, scale, scroll);
}

// The corners are stored as given, without sorting. A min.x above max.x lifts the limit in
// isInSummonRect, although tutorialRectInForce still reports a rectangle.
void BattleSceneBase::tutorialRectOfSummonUnit(const IXYH& min, const IXYH& max) {
    summonRectMin = min;
    summonRectMax = max;
    tutorialRectInForce = true;
}

void BattleSceneBase::tutorialResetRectOfSummonUnit() {
    // A min x of 1 above a max x of 0 is the "no limit" mark, the same values the members start
    // with.
    summonRectMin = IXYH(1, 1, 0);
    summonRectMax = IXYH(0, 0, 0);
    tutorialRectInForce = false;
}

// The computer player is steered by debug requests sent through the executor; no state of the
// scene changes here or in the three methods that follow.
void BattleSceneBase::tutorialCpuSummonUnit(int unitID, const IXYH& cell) {
    if (executor) executor->sendReqCmdDebug_DbCpuSummon(unitID, cell);
}

void BattleSceneBase::tutorialCpuThinkAndAllUnitActionEnabled(bool on) {
    if (executor) executor->sendReqCmdDebug_DbCpuThinkEnabled(on);
}

void BattleSceneBase::tutorialCpuRecoverCostEnabled(bool on) {
    if (executor) executor->sendReqCmdDebug_DbCpuRecoverCostEnabled(on);
}

void BattleSceneBase::tutorialCastleWallNoDamage(int team) {
    if (executor) executor->sendReqCmdDebug_DbCastleWallNoDmg(team);
}

int BattleSceneBase::tutorialGetUnitCount(int team) const { return executor ? executor->getUnitCount(team) : 0; }

// The summon bar's answers; those of no bar without one.
int BattleSceneBase::tutorialGetSelectedUnitID() const {
    return unitSelectLayer != nullptr ? unitSelectLayer->getSelectedUnitID() : 0;
}
int BattleSceneBase::tutorialGetUnitButtonCount() const {
    return unitSelectLayer != nullptr ? unitSelectLayer->getUnitBtnCount() : 0;
}
engine::Point BattleSceneBase::tutorialGetUnitButtonScreenPos(int index) const {
    if (unitSelectLayer == nullptr) return engine::Point();
    const int count = unitSelectLayer->getUnitBtnCount();
    if (index < 0 || index >= count) return engine::Point();
    // Buttons are numbered from the opposite end to the bar's icons: with 5 buttons, index 0 is
    // icon 4 and index 4 is icon 0. A bad index or a missing icon gives a default point, which
    // does not say that anything went wrong, so compare with tutorialGetUnitButtonCount first.
    const UnitIcon* icon = unitSelectLayer->getUnitIconPtrWithIdx(count - 1 - index);
    return icon != nullptr ? icon->convertToWorldSpace(engine::Point()) : engine::Point();
}
float BattleSceneBase::tutorialGetUnitIconScale() const {
    return unitSelectLayer != nullptr ? unitSelectLayer->getUiScale() : 1.f;
}
// Place 0: the cost gauge's last ball; 1: the button of the player's leader.
// Places 2 and 3 (marked parts of that button) wait for the pieces that mark them.
engine::Point BattleSceneBase::tutorialGetScreenPos(int place) const {
    if (place == 0) {
        const auto* gauge = dynamic_cast<const BtlClient::CostBallGauge*>(getChildByTag(kTagCostGauge));
        if (gauge == nullptr || gauge->getLastBall() == nullptr) return engine::Point();
        return gauge->getLastBall()->convertToWorldSpace(engine::Point()) + engine::Point(3.f, -4.f);
    }
    if (place == 1 && unitSelectLayer != nullptr) {
        // The leader is that of CLDB's current user, not of this scene's userID, which a caller
        // can set separately.
        const DataBase::UserInfo* me = CLDB::GetUserInfo(CLDB::GetCurrentUserID());
        const UnitIcon* icon = me ? unitSelectLayer->getUnitIconPtrWithUnitID(me->leaderUnitID) : nullptr;
        if (icon != nullptr) return icon->convertToWorldSpace(engine::Point());
    }
    return engine::Point();
}
