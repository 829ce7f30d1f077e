#include "app/DevelopmentStart.h"

#include <cstdlib>

#include "Animation/Creator.h"
#include "BattleEntry/CslTownBtlCloseBattleRoom.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/UICollabo.h"
#include "CastleTown/PlayerInfo.h"
#include "SceneUtil.h"
#ifdef VORNHALL_DEVELOPMENT_TOOLS
#include "Debug/DebugLayer.h"
#include "Debug/DevelopmentServers.h"
#include "Debug/ETC1TestScene.h"
#include "Debug/ScrollTest03.h"
#include "Debug/UnitSelectLayer.h"
#include "Debug/VideoSharingTest.h"
#endif
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "Util/net/HttpManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace host {

namespace {

bool masterDataReady() {
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    if (master->isLoaded()) return true;
    if (master->initMasterData()) return true;
    engine::log("development start: the packaged master data did not load");
    return false;
}

// The packaged model lists, as the loading scene fills the registry: the
// result logos and the icons are drawn from them.
void modelsReady() {
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    if (creator->isExistModel("RLT")) return;
    creator->init();
    for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"}) {
        if (!creator->appendByJson(list)) engine::log("development start: the model list %s did not load", list);
    }
    creator->setUpCrMdlModels();
}

// The player signed in for the battle: the one signed in, else `fallback`.
// Above the start-up scene's own layers.
constexpr int kClosingToolZ = 10000;
constexpr int kAttachTries = 3;

// The launch only names the scene to run; it runs from the first frame on.
void attachWhenRunning(engine::Node* tool, int tries) {
    engine::Director::performFunctionInMainThread([tool, tries] {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (running) {
            tool->setPosition(engine::Point(40.f, running->getContentSize().height - 40.f));
            running->addChild(tool, kClosingToolZ);
        } else if (tries > 0) {
            attachWhenRunning(tool, tries - 1);
            return;
        }
        tool->release();
    });
}

// The sound project and its fixed banks, as the start-up scene loads them:
// the menu's sound test lists what is loaded.
void soundReady() {
    Sound::SoundManager* sound = Singleton<Sound::SoundManager>::mpInstance;
    std::vector<const char*> cues;
    if (sound && sound->getResourceInfo(cues) == 0) sound->loadSoundData();
}

std::string& developmentGameServer() {
    static std::string host;
    return host;
}

// The battle's user data comes from the game server named for the run (else
// the built-in host); a battle without it plays the room's minimum decks.
void gameServerReady() {
    if (!developmentGameServer().empty()) Util::HttpManager::getInstance()->setDomain(developmentGameServer());
}

unsigned playerID(unsigned fallback) {
    if (CslTown::GetCurrentUserID() == 0) CslTown::SetCurrentUserID(fallback);
    return CslTown::GetCurrentUserID();
}

// The waiting scene in place of whatever runs, without a transition.
bool openWaitingScene() {
    engine::Scene* waiting = BattleSceneWaiting::scene();
    if (waiting == nullptr) return false;
    engine::Director::getInstance()->replaceScene(waiting);
    AddChildSystemLayer(waiting);
    return true;
}

}  // namespace

void setDevelopmentGameServer(const std::string& host) { developmentGameServer() = host; }

bool startDevelopmentOfflineBattle() {
    if (!masterDataReady()) return false;
    modelsReady();
    gameServerReady();
    BattleClientInfo& info = gBattleClientInfo;
    info.clear(playerID(kDevelopmentOfflineUserID));
    info.setMode(Battle::BattleMode::Offline, Battle::SubMode::OneVsOne);
    info.setMyUserParam(1, BattleClientInfo::kDefaultLeaderUnitID);
    // The signed-in player's name; the battle's user data from the game server names the player too.
    info.name = CslTown::GetCurrentUserName().empty() ? "UserName" : CslTown::GetCurrentUserName();
    info.setMemberCount(1, 1);
    // With a game server named, a computer player the room asks it for, so
    // that the computer fights with a deck of its own.
    if (!developmentGameServer().empty()) info.setLootTargetUserID(kDevelopmentCpuUserID);
    info.btlFieldID = kDevelopmentFieldID;
    BattleSceneWaiting::sbDevelopmentCpuJoin = true;
    return openWaitingScene();
}

bool startDevelopmentVersusBattle(const std::string& address) {
    const size_t colon = address.rfind(':');
    if (colon == std::string::npos) return false;
    if (!masterDataReady()) return false;
    modelsReady();
    BattleClientInfo& info = gBattleClientInfo;
    const unsigned me = playerID(kDevelopmentOnlineUserID);
    info.clear(me);
    info.setMode(Battle::BattleMode::Versus, Battle::SubMode::OneVsOne);
    info.setMyUserParam(1, BattleClientInfo::kDefaultLeaderUnitID);
    info.name = "UserName";
    info.setMemberCount(1, 1);
    info.clearClientInfo();
    info.addClientInfo(me, 1);
    info.addClientInfo(kDevelopmentCpuUserID, 2);
    // Through the development server setting: the start parameters hold no address.
    BattleSceneWaiting::SetDevelopmentServer(address.substr(0, colon), std::atoi(address.c_str() + colon + 1));
    BattleSceneWaiting::sbDebugConnectToDorrinVM = true;
    return openWaitingScene();
}

bool startBattleRoomClosing(const std::vector<std::string>& addresses) {
    std::vector<CslTownBtlCloseBattleRoom::IpAddrPort> servers;
    for (const std::string& address : addresses) {
        const size_t colon = address.rfind(':');
        if (colon == std::string::npos) return false;
        servers.push_back({address.substr(0, colon), std::atoi(address.c_str() + colon + 1)});
    }
    CslTownBtlCloseBattleRoom* tool = CslTownBtlCloseBattleRoom::create(servers);
    if (!tool) {
        engine::log("host: the battle-room closing cannot run (a release build, or a battle connection is open)");
        return false;
    }
    tool->retain();
    attachWhenRunning(tool, kAttachTries);
    return true;
}

bool openDevelopmentCollaboList() {
    CslTown::MainController* town = CslTown::MainController::mpInstance;
    if (!CastleTownMain::mpInstance || !town || !CslTownWidget::mpInstance || !CslTownBasisWindow::mpInstance) return false;
    if (!town->checkCastleTownTopMenu() || CslTownBasisWindow::mpInstance->isOpen()) return false;
    if (!CslTown::UICollabo::create()) return false;
    engine::log("development start: the collaboration list");
    return true;
}

bool openDebugMenu() {
#ifdef VORNHALL_DEVELOPMENT_TOOLS
    engine::Scene* menu = DebugLayer::scene();
    if (!menu) return false;
    engine::Director::getInstance()->replaceScene(menu);
    AddChildSystemLayer(menu);
    engine::log("host: the debug menu");
    return true;
#else
    return false;
#endif
}

#ifdef VORNHALL_DEVELOPMENT_TOOLS
namespace {

// The picker's owner: polls it each frame and closes it with its result.
class UnitPickerOwner : public engine::Node {
public:
    static UnitPickerOwner* create(CslTownUnitSelLayer* picker) {
        auto* owner = new UnitPickerOwner();
        owner->mpPicker = picker;
        owner->autorelease();
        owner->scheduleUpdate();
        return owner;
    }
    void update(float) override {
        if (!mpPicker) return;
        if (mpPicker->getSelectedUnitID() == 0 && !mpPicker->isCancel()) return;
        if (mpPicker->isCancel()) {
            engine::log("host: the unit picker was cancelled");
        } else {
            engine::log("host: the unit picker chose %d", mpPicker->getSelectedUnitID());
        }
        mpPicker->endSelect();
        mpPicker = nullptr;
    }

private:
    CslTownUnitSelLayer* mpPicker = nullptr;  // a sibling, gone with endSelect
};

}  // namespace
#endif

bool openDebugTool(const std::string& name) {
#ifdef VORNHALL_DEVELOPMENT_TOOLS
    engine::Director* director = engine::Director::getInstance();
    // The tools no menu row opens, each a scene of its own.
    const struct {
        const char* name;
        engine::Scene* (*scene)();
        const char* log;
    } kScenes[] = {{"video-sharing-test", &VideoSharingTest::scene, "host: the video sharing test"},
                   {"texture-test", &ETC1TestScene::scene, "host: the texture test"},
                   {"scroll-test", &ScrollTest03::scene, "host: the scroll test"}};
    for (const auto& tool : kScenes) {
        if (name != tool.name) continue;
        engine::Scene* scene = tool.scene();
        if (!scene) return false;
        director->replaceScene(scene);
        AddChildSystemLayer(scene);
        engine::log("%s", tool.log);
        return true;
    }
    if (name == "unit-picker") {
        // A menu scene of its own with the overlay on it, in place of the one just opened.
        engine::Scene* scene = DebugLayer::scene();
        CslTownUnitSelLayer* picker = CslTownUnitSelLayer::create(true);
        if (!scene || !picker) return false;
        scene->addChild(picker, kClosingToolZ);
        scene->addChild(UnitPickerOwner::create(picker));
        director->replaceScene(scene);
        AddChildSystemLayer(scene);
        engine::log("host: the unit picker");
        return true;
    }
    return false;
#else
    (void)name;
    return false;
#endif
}

bool startDebugMenu(const std::string& battleHost) {
#ifdef VORNHALL_DEVELOPMENT_TOOLS
    if (!battleHost.empty() && !DevelopmentServers::SetAddress(battleHost)) return false;
    // The menu's battles play from the packaged tables, as the battle starts above.
    if (!masterDataReady()) return false;
    modelsReady();
    gameServerReady();
    soundReady();
    return openDebugMenu();
#else
    (void)battleHost;
    engine::log("host: this build has no development tools (DEVELOPMENT_TOOLS=OFF)");
    return false;
#endif
}

}  // namespace host
