/*
 * Builds a scene of one colour layer whose column menu starts the development tools, and handles
 * the presses of that menu. init notes whether a player is signed in, then initMenu picks one of
 * three row tables; whoever changes a mode flag calls reinitMenu to swap the menu. Most handlers
 * make the target scene and pass it to replaceWith, which puts it in place of this one. The battle
 * handlers first fill the shared gBattleClientInfo, beginning with clear, and open the waiting
 * scene last. A per-frame update keeps a count of live engine objects in the corner.
 */
#include "Debug/DebugLayer.h"

#include <cstdio>

#include "BattleEntry/CslTownBtlEntryPolling.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/DeployUnitEditorMain.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/PlayerInfo.h"
#include "Debug/AccountSelector.h"
#include "Debug/ChrViewer.h"
#include "Debug/DebugFunctions.h"
#include "Debug/DebugMenu.h"
#include "Debug/DevelopmentServers.h"
#include "Debug/IconViewers.h"
#include "Debug/ParticleTest04.h"
#include "Debug/ScrollTest03.h"
#include "Debug/SoundTest.h"
#include "Entry.h"
#include "SceneUtil.h"
#include "Tutorial/TutorialManager.h"
#include "Util/AssetLoader.h"
#include "Util/SaveData.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "Util/net/JsonRPC.h"
#include "engine/base/Log.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

namespace {

using Row = DebugMenu::DebugMenuItem;
// Each row made here carries tag 0, which menuDebugSwitchOnOff reads as "leave the switch mode".
#define ROW(label, handler) \
    { label, menu_selector(DebugLayer::handler), 0 }
#define GAP \
    { nullptr, nullptr, 0 }

// Gaps do the vertical layout: at the default gap height of 20 points, the twelve in a row set the
// delete entry 240 points below the particle entry, away from a stray press.
const Row kNotSignedInMenu[] = {
    GAP,
    ROW("Pevra Test04 Particle", menuPevraTestParticle),
    GAP, GAP, GAP, GAP, GAP, GAP, GAP, GAP, GAP, GAP, GAP, GAP,
    ROW("セーブデータ削除", menuRemoveSaveData),
    {DebugMenu::kNextColumn, nullptr, 0},
    ROW("ログイン", intoCastle),
    GAP, GAP,
    ROW("アカウント選択", menuAccountSelector),
    GAP,
    ROW("Chr Viewer", menuChrViewer),
    GAP,
    ROW("Trophy Viewer", menuTrophyViewer),
    ROW("Badge Viewer", menuCharaBadgeViewer),
    ROW("Sound Test", menuSoundTest),
    GAP, GAP,
};

// The column marker restarts at the top, so logout stands level with the return to the castle
// town.
const Row kSignedInMenu[] = {
    ROW("城下町に戻る", menuTestCastletown),
    GAP, GAP, GAP,
    ROW("アセットリスト取得", menuTestGetAssetList),
    ROW("ダウンロード", menuTestDownload),
    ROW("ロードテスト", menuTestLoadFileInZip),
    GAP, GAP, GAP, GAP, GAP, GAP, GAP, GAP, GAP, GAP, GAP,
    {DebugMenu::kNextColumn, nullptr, 0},
    ROW("ログアウト", menuClearUserID),
    GAP, GAP, GAP,
    ROW("PEVRA OFF-Battle", menuTestBattleSceneOffline),
    GAP, GAP, GAP, GAP, GAP, GAP,
};

// The marker comes first, so the only entry stands in the second column. Its tag of 0 turns the
// switch mode off again.
const Row kSwitchMenu[] = {
    {DebugMenu::kNextColumn, nullptr, 0},
    ROW("        [Back]", menuDebugSwitchOnOff),
};

#undef ROW
#undef GAP

// Takes the array by reference, so the count comes from the table itself; a plain pointer would
// not compile here.
template <size_t N>
constexpr int rows(const Row (&)[N]) {
    return static_cast<int>(N);
}
// Gaps and column markers count as rows. Adding or removing any row stops the build until the
// number here is changed to match.
static_assert(rows(kNotSignedInMenu) == 28 && rows(kSignedInMenu) == 30, "the menu tables' rows");

constexpr const char* kCountCaption = "Live objects";

// A scene that could not be made leaves the current one running. The system layer is added after
// the switch, to the new scene itself.
void replaceWith(engine::Scene* scene) {
    if (!scene) return;
    engine::Director::getInstance()->replaceScene(scene);
    AddChildSystemLayer(scene);
}

}  // namespace

// Null when either part fails, so callers check before replacing their own scene. Each call makes
// a new layer, which reads the user id afresh and so shows the table that fits by then.
engine::Scene* DebugLayer::scene() {
    engine::Scene* scene = engine::Scene::create();
    DebugLayer* layer = create();
    if (!scene || !layer) return nullptr;
    scene->addChild(layer);
    return scene;
}

// A constructor cannot report failure, so the work that may fail sits in init. On success the
// autorelease pool takes over the creating reference; on failure it is dropped here.
DebugLayer* DebugLayer::create() {
    auto* layer = new DebugLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    layer->release();
    return nullptr;
}

// Gives up the busy node if no answer did so earlier. deleteUserCallback nulls the pointer after
// its own release, so the node is not released twice.
DebugLayer::~DebugLayer() { engine::safeRelease(mpBusyNode); }

bool DebugLayer::init() {
    if (!engine::LayerColor::initWithColor(engine::Color4B(10, 50, 160, 255))) return false;
    // Id 0 means nobody is signed in. This is a snapshot that initMenu reads, so it has to be set
    // before that call; a later change of the id does not alter the menu by itself.
    mbSignedIn = CslTown::GetCurrentUserID() != 0;
    // Needed by initMenu for the menu's place and later by update for the count label.
    mWinSize = engine::Director::getInstance()->getWinSize();
    initMenu();
    initLabels();
    scheduleUpdate();
    return true;
}

void DebugLayer::initMenu() {
    // This font becomes the default for text items made later. The menu below is built with
    // DebugMenu's own settings, and the builder puts these values back afterwards.
    engine::MenuItemFont::setFontName("Helvetica-Bold");
    engine::MenuItemFont::setFontSize(35.f);
    const Row* table = kNotSignedInMenu;
    int count = rows(kNotSignedInMenu);
    // The switch mode wins over the signed-in state.
    if (mbSwitchMode) {
        table = kSwitchMenu;
        count = rows(kSwitchMenu);
    } else if (mbSignedIn) {
        // No battle channel of the signed-in player stays open under the menu.
        Util::JsonRPC::end(nullptr);
        table = kSignedInMenu;
        count = rows(kSignedInMenu);
    }
    mpMenu = DebugMenu::CreateDebugMenu(table, count, this, 0.f);
    if (mpMenu) {
        // In a 960 x 640 window the menu's origin is (160, 520), and its second column starts at x
        // = 610.
        mpMenu->setPosition(engine::Point(mWinSize.width / 6.f, mWinSize.height * 13.f / 16.f));
        addChild(mpMenu, kMenuZ);
    }
    // Runs on each rebuild too, so switching tables also silences whatever was playing.
    Sound::SoundManager::stopAll();
}

void DebugLayer::removeMenu() {
    if (!mpMenu) return;
    mpMenu->removeFromParent();
    // The parent held the menu, so the pointer may dangle after the removal; null also lets a
    // second call pass.
    mpMenu = nullptr;
}

// Set mbSwitchMode and mbSignedIn before calling: initMenu chooses the table from them.
void DebugLayer::reinitMenu() {
    removeMenu();
    initMenu();
}

void DebugLayer::updateLabels() {
    if (!mpUserIDLabel) return;
    // Ample room: a 32-bit id has at most ten digits, which makes 20 bytes with the prefix and the
    // terminator.
    char text[64];
    const unsigned id = CslTown::GetCurrentUserID();
    if (id != 0) {
        std::snprintf(text, sizeof text, "UserID = %u", id);
    } else {
        std::snprintf(text, sizeof text, "UserID = Unknown");
    }
    mpUserIDLabel->setString(text);
}

// The label becomes a child of this layer, so the returned pointer is only borrowed. Null when the
// label cannot be made.
engine::LabelTTF* DebugLayer::addLabel(const std::string& text, const engine::Point& anchor,
                                       const engine::Point& position, const engine::Color3B& colour) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, "Helvetica-Bold", 30.f);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setColor(colour);
    addChild(label);
    return label;
}

void DebugLayer::setColorToMenuItem(engine::Menu* menu, int tag, const engine::Color3B& colour) {
    if (!menu) return;
    // A missing child or one that is not a menu item gives null from the cast and is passed over.
    if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag))) item->setColor(colour);
}

void DebugLayer::update(float) {
    ++mFrames;
    // The first ten updates stop here; the eleventh makes the label. If making it fails, the next
    // update tries again.
    if (mFrames < kCountLabelFrame) return;
    if (!mpCountLabel) {
        // Anchored at its lower right corner, 20 points in from both edges, so a longer number
        // grows to the left.
        mpCountLabel = addLabel("", engine::Point(1.f, 0.f), engine::Point(mWinSize.width - 20.f, 20.f),
                                engine::Color3B(0, 255, 0));
        if (!mpCountLabel) return;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%s = %d", kCountCaption, static_cast<int>(engine::Ref::liveObjectCount()));
    mpCountLabel->setString(text);
}

// --- The entries

void DebugLayer::notBuilt(const char* tool) { engine::log("DebugLayer: the %s is not in this build", tool); }

void DebugLayer::menuPevraTestParticle(engine::Ref*) { replaceWith(ParticleTest04::scene()); }
void DebugLayer::menuChrViewer(engine::Ref*) { replaceWith(ChrViewer::scene()); }
void DebugLayer::menuTrophyViewer(engine::Ref*) { replaceWith(TrophyTest::scene()); }
void DebugLayer::menuCharaBadgeViewer(engine::Ref*) { replaceWith(CharaBadgeTest::scene()); }
void DebugLayer::menuSoundTest(engine::Ref*) { replaceWith(SoundTest::scene()); }
void DebugLayer::menuPevraTest03Scroll(engine::Ref*) {
    engine::Scene* test = ScrollTest03::scene();
    if (!test) return;
    // The director gets the transition, but the system layer goes onto the test scene itself.
    engine::Director::getInstance()->replaceScene(CreateTransition(test));
    AddChildSystemLayer(test);
}
void DebugLayer::menuPushDeployUnit(engine::Ref*) {
    // Pushed: the debug menu stays underneath.
    engine::Scene* editor = DeployUnit::scene();
    if (!editor) return;
    engine::Director::getInstance()->pushScene(CreateTransition(editor));
    AddChildSystemLayer(editor);
}

// Clears the stored records and the values in memory alike: with only the records gone, the user
// id, authentication id and session key would live on until the program ends.
void DebugLayer::menuRemoveSaveData(engine::Ref*) {
    CslTown::ClearCurrentPlayerInfo();
    // Every stored record, loaded this run or not.
    Util::SaveData::remove(0);
    HTTPDataMediator::mAuthID.clear();
    CslTown::SetCurrentUserID(0);
    HTTPDataMediator::mSessionKey = 0;
    // Resets a tutorial manager that already exists; none is made for this.
    if (TutorialManager* tutorial = Singleton<TutorialManager>::mpInstance) tutorial->mCurrentStep = 0;
}

void DebugLayer::intoCastle(engine::Ref*) { replaceWith(Entry::scene()); }

void DebugLayer::menuAccountSelector(engine::Ref*) { replaceWith(AccountSelector::scene()); }

void DebugLayer::menuTestCastletown(engine::Ref*) {
    engine::Scene* town = CastleTownEntry::scene(false);
    if (!town) return;
    engine::Director::getInstance()->replaceScene(CreateTransition(town));
    AddChildSystemLayer(town);
}

void DebugLayer::menuTestGetAssetList(engine::Ref*) {
    // A loader still alive is detached before its successor is made.
    if (AssetLoader* live = Singleton<AssetLoader>::mpInstance) live->removeFromParent();
    AssetLoader* loader = AssetLoader::create();
    engine::Scene* running = engine::Director::getInstance()->getRunningScene();
    // The loader hangs on the running scene rather than on this layer.
    if (loader && running) running->addChild(loader);
}

void DebugLayer::menuTestDownload(engine::Ref* sender) {
    menuTestGetAssetList(sender);
    // The step above returns nothing, so the new loader is reached through its singleton pointer,
    // which may be null if none could be made.
    if (AssetLoader* loader = Singleton<AssetLoader>::mpInstance) loader->kickLocalizeZipDownload();
}

void DebugLayer::menuClearUserID(engine::Ref*) {
    // Must precede reinitMenu, which would otherwise pick the signed-in table again.
    mbSignedIn = false;
    reinitMenu();
    updateLabels();
}

void DebugLayer::openBattleWaiting() { replaceWith(BattleSceneWaiting::scene()); }

void DebugLayer::menuTestBattleSceneOffline(engine::Ref*) {
    BattleClientInfo& info = gBattleClientInfo;
    const unsigned me = CslTown::GetCurrentUserID();
    // With nobody signed in the id is 0, and 999998 stands in for it.
    info.clear(me != 0 ? me : kOfflineUserID);
    info.setMode(Battle::BattleMode::DevelopOffline, Battle::SubMode::None);
    info.setMyUserParam(1, 0);
    // The development start: a computer player joins team B, and the room
    // starts once the two sides are in (a room declared with no members waits).
    BattleSceneWaiting::sbDevelopmentCpuJoin = true;
    info.name = "UserName";
    info.setMemberCount(1, 1);
    openBattleWaiting();
}

// Without a development address nothing is touched. If the address is refused later, the menu
// stays, but gBattleClientInfo has already been cleared and given its mode.
void DebugLayer::onlineBattle(const char* name, bool audience) {
    if (!DevelopmentServers::HasAddress("the online battle entry")) return;
    BattleClientInfo& info = gBattleClientInfo;
    info.clear(CslTown::GetCurrentUserID());
    info.setMode(Battle::BattleMode::DevelopOnline, Battle::SubMode::None);
    if (!info.setIpAddrAndPort(g_szDevelIP, DevelopmentServers::kDevelopmentBattlePort, 0, 0, 0, 0)) return;
    info.setMyUserParam(1, 26000);
    BattleSceneWaiting::sbDevelopmentCpuJoin = true;
    info.name = name;
    if (audience) info.setAudience(true);
    openBattleWaiting();
}

void DebugLayer::menuTestBattleSceneWaiting(engine::Ref*) { onlineBattle("UserName", false); }
void DebugLayer::menuTestBattleSceneAudience(engine::Ref*) { onlineBattle("Audience", true); }

// Both entries take the same path; `parent` is passed on and also picks the values that differ,
// 10100 and 12 for the parent against 10000 and 13 for the child, besides the text.
void DebugLayer::tournamentEntry(bool parent) {
    if (!DevelopmentServers::HasAddress("the tournament entry")) return;
    BattleClientInfo& info = gBattleClientInfo;
    info.clear(CslTown::GetCurrentUserID());
    info.setMode(Battle::BattleMode::GroupChatTournament, Battle::SubMode::Tournament4);
    if (!info.setIpAddrAndPortAndTournamentParameter(g_szDevelIP, g_iDevelPort, 1, 0, 0, parent,
                                                     CslTown::GetCurrentUserName(), parent ? 10100 : 10000,
                                                     parent ? "ごぶごぶ" : "けんけんぱ", parent ? 12 : 13, ""))
        return;
    openBattleWaiting();
}

void DebugLayer::menuTestTournament8EntryParent(engine::Ref*) { tournamentEntry(true); }
void DebugLayer::menuTestTournament8EntryChild(engine::Ref*) { tournamentEntry(false); }

void DebugLayer::menuDebugSwitchOnOff(engine::Ref* sender) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    // A sender that is null or not a node counts as tag 0 and ends the switch mode.
    mbSwitchMode = node && node->getTag() != 0;
    reinitMenu();
}

void DebugLayer::menuDebugSwitchItem(engine::Ref* sender) {
    // The flags stay as they are, so this redraws the same table.
    if (dynamic_cast<engine::Node*>(sender)) reinitMenu();
}

void DebugLayer::menuTestConnectToDorrinVM(engine::Ref* sender) {
    // Set before the town is opened. The flag is static and nothing in this class clears it, so it
    // outlasts this layer.
    BattleSceneWaiting::sbDebugConnectToDorrinVM = true;
    menuTestCastletown(sender);
}

void DebugLayer::menuTestBtlEntryDebugRoomClear(engine::Ref*) { CslTownBtlEntryPolling::debugStartBattleRoomClear(); }

void DebugLayer::menuLeakCheck(engine::Ref*) { LeakCheck(); }

// Success and failure are treated alike, as the arguments are ignored. A second answer finds null
// and does nothing.
void DebugLayer::deleteUserCallback(void*, int, const char*, void*) {
    if (!mpBusyNode) return;
    // The layer's own reference keeps the node alive while its parent lets go, so the release
    // comes afterwards.
    mpBusyNode->removeFromParent();
    mpBusyNode->release();
    mpBusyNode = nullptr;
}
