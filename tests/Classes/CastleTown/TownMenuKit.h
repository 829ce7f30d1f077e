#pragma once
// Building touch menus for the town's tests: a bare menu that is open or shut
// as the test says, a laboratory-like menu built on the menu base with a
// level-up controller that records what it is asked, and the fixture of a
// town controller with its field and interface layers on which they run.

#include <memory>
#include <string>
#include <vector>

#include "ApiFixture.h"
#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Util/JsonValue.h"
#include "GUI/InputManager.h"
#include "Tutorial/TutorialManager.h"
#include "Util/TextManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"

namespace apitest {

class TestBldgMenu : public CslTown::BldgTouchBase {
public:
    // Auto-released.
    static TestBldgMenu* create() {
        auto* menu = new TestBldgMenu();
        menu->init();
        menu->autorelease();
        return menu;
    }
};

// A level-up that records its calls and has `remain` seconds left while
// `building`.
class TestLvUpCtrl : public CslTown::BldgLvUpCtrl {
public:
    static TestLvUpCtrl* create(CslTown::BldgInfoBase* record, CslTown::MainController& controller) {
        auto* ctrl = new TestLvUpCtrl(record, controller);
        ctrl->init();
        ctrl->autorelease();
        return ctrl;
    }
    int getRemainSec() const override { return remain; }
    bool isBuilding() const override { return building; }
    std::string getEndImmDialogMsg() const override { return "finish the laboratory?"; }
    int tryStartLvUp(bool useRuby) override {
        starts.push_back(useRuby);
        return 0;
    }
    void doEndLvUp(bool immediately) override { ends.push_back(immediately); }

    int remain = 0;
    bool building = false;
    std::vector<bool> starts;
    std::vector<bool> ends;

private:
    TestLvUpCtrl(CslTown::BldgInfoBase* record, CslTown::MainController& controller)
        : BldgLvUpCtrl(CslTown::BUILDING_TYPE_LAB, record, controller) {}
};

// A laboratory-like menu on the base: the laboratory's rows, its key, the
// actions it waits for, and the names its buttons got.
class TestLabMenu : public CslTown::BldgTouchBase {
public:
    static TestLabMenu* create(CslTown::MainController& controller) {
        auto* menu = new TestLabMenu(controller);
        menu->init();
        menu->autorelease();
        return menu;
    }
    const char* getUIKey() const override { return "CsltLab"; }
    bool touched() override { return openWithWaitList(waitList, CslTown::BUILDING_TYPE_LAB); }
    using BldgTouchBase::getCloseName;
    using BldgTouchBase::getInfoDialog;
    using BldgTouchBase::getWorkerConfirm;
    using BldgTouchBase::isReopenPending;
    void openBldgUI() override {
        CslTown::BldgUI* menu = createUITemplate(getUIKey());
        if (!menu) return;
        setMenu(menu);
        mpController->addNodeToGUILayer(menu);
        ButtonInfoList rows = CslTown::BldgUI::copyButtons(CslTown::BldgUI::TABLE_LAB, {9, 10, 11});
        for (ButtonInfo& row : rows) setupBadgeInfo(row);
        setTitle(46, "MTL_LABO", "CsltLab.INF_labo_info", 3);
        setupButtonList(rows);
        ++opens;
    }
    bool buttonPushed(const char* name) override {
        pushed.emplace_back(name);
        return takes;
    }

    std::vector<int> waitList;
    std::vector<std::string> pushed;
    bool takes = true;
    int opens = 0;

private:
    explicit TestLabMenu(CslTown::MainController& controller) : BldgTouchBase(controller) {}
};

// The town controller as the main scene drives it, with the HUD, texts for
// the menus and a laboratory record; menus are put on its field by a fresh
// tag, as the town's population puts them. The sample master tables, a
// player made from "playerinfo" text and the requests forced out to the fake
// game server are there for the buildings' own menus.
class TownMenuTest : public ApiTest {
protected:
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "town";
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("nc_cmn_marks.plist");
        master = DataBase::MasterData::sharedMasterData();
        player = CslTown::GetCurrentPlayerInfo();
        scene = startScene();
        field = engine::Layer::create();
        gui = engine::Layer::create();
        scene->addChild(field, 0);
        scene->addChild(gui, 1);
        controller = CslTown::MainController::create();
        scene->addChild(controller);
        controller->init(field, gui);
        hud = std::make_unique<CslTownWidget>();
    }
    void TearDown() override {
        tutorial.reset();
        ApiTest::TearDown();
        hud.reset();
    }
    template <class T>
    T* put(T* menu) {
        menu->setTag(controller->getChrNodeTag());
        controller->addNodeToFieldLayer(menu, 0);
        return menu;
    }
    TestLabMenu* putLab() { return put(TestLabMenu::create(*controller)); }
    TestLvUpCtrl* putLvUp() { return put(TestLvUpCtrl::create(&lab, *controller)); }
    // The packaged texts, dialog records and items the town's dialogs show.
    void loadDialogTexts() {
        InputManager::getInstance();
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonFile("text_chs.json"));
        ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonFile("sys_chs.json"));
        ASSERT_TRUE(master->mMasterDialogArray.initWithJsonFile("MasterDialog.json"));
        ASSERT_TRUE(master->mMasterItemArray.initWithJsonFile("MasterItem.json"));
    }
    // How often the fake game server got the action, and its last one.
    int count(const std::string& act) {
        int n = 0;
        for (const auto& envelope : server.envelopes())
            for (const std::string& a : envelope.acts()) n += a == act;
        return n;
    }
    Json::Value lastAction(const std::string& act) {
        Json::Value found;
        for (const auto& envelope : server.envelopes())
            if (!envelope.action(act).isNull()) found = envelope.action(act);
        return found;
    }
    // A button's release as the input manager records it, then a frame.
    void release(const std::string& name) {
        InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
        pump.step(1);
    }
    // The game server's last time, as "YYYY-MM-DD hh:mm:ss".
    static void setServerTime(const char* text) {
        Util::DateTime server;
        server.parse(text);
        HTTPDataMediator::setLastServerTime(server);
    }
    // Master value records ({"id": .., "value": ..}, ...).
    void setValues(const std::string& records) {
        ASSERT_TRUE(master->mMasterValueArray.initWithJsonText("{\"ParamArray\": [" + records + "]}"));
    }
    // Castle levels 1 to 10 holding at most `moneyMax` keen.
    void setCastles(int moneyMax) {
        std::string records;
        for (int lv = 1; lv <= 10; ++lv)
            records += (lv > 1 ? "," : "") + std::string("{\"id\": ") + std::to_string(lv) + ", \"lv\": " +
                       std::to_string(lv) + ", \"moneyMax\": " + std::to_string(moneyMax) + "}";
        ASSERT_TRUE(master->mMasterCastleArray.initWithJsonText("{\"ParamArray\": [" + records + "]}"));
    }
    void setShop(const std::string& records) {
        ASSERT_TRUE(master->mMasterShopArray.initWithJsonText("{\"ParamArray\": [" + records + "]}"));
    }
    // The sample master tables the building menus price and count from.
    void loadSampleTables() {
        for (auto [table, file] : std::initializer_list<std::pair<DataBase::MasterBaseArray*, const char*>>{
                 {&master->mMasterLabArray, "MasterLab.json"},
                 {&master->mMasterTrainingArray, "MasterTraining.json"},
                 {&master->mMasterVaultArray, "MasterVault.json"},
                 {&master->mMasterStorageArray, "MasterStorage.json"},
                 {&master->mMasterFarmArray, "MasterFarm.json"},
                 {&master->mMasterWallArray, "MasterWall.json"},
                 {&master->mMasterCannonArray, "MasterCannon.json"},
                 {&master->mMasterSkillArray, "MasterSkill.json"},
                 {&master->mMasterCastleArray, "MasterCastle.json"}})
            ASSERT_TRUE(table->initWithJsonFile(file)) << file;
        ASSERT_TRUE(master->mMasterUnitBuguArray.initWithJsonFile("MasterUnitBugu.json"));
        ASSERT_TRUE(master->mMasterBuguCastleArray.initWithJsonFile("MasterBuguCastle.json"));
        setValues("");
    }
    // The virtual server time at `msec`, on the test kit's clock.
    static void serverTimeAt(int64_t msec) {
        HTTPDataMediator::msLastServerTime.setPastMsec(msec);
        HTTPDataMediator::msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
    }
    int64_t now() const { return controller->getVServerTime().getPastMsec(); }
    // The player from "playerinfo" members, on top of what it holds.
    void setPlayer(const std::string& playerInfo) { player->initWithJson(parse(playerInfo)); }
    // `count` units of kinds 20001, 20002, ... at level 1, each seen at training.
    void setUnitCount(int count) {
        std::string units = "[";
        for (int i = 0; i < count; ++i)
            units += (i ? "," : "") + std::string("{\"unitID\": ") + std::to_string(20001 + i) + ", \"lv\": 1}";
        player->mDeck.mUnits.releaseArray();
        setPlayer("{\"unit\": " + units + "]}");
        for (CslTown::UnitInfo* unit : player->mDeck.mUnits) unit->mCheckedAtTraining = true;
    }
    // Forces the queued requests out and returns the actions of the batch.
    Json::Value sendAndReadActions() {
        const size_t before = server.envelopeCount();
        controller->sendActCmdForce();
        if (!waitFor([&] { return server.envelopeCount() > before && idle(); })) return Json::Value();
        return server.envelopes().back().actions();
    }
    // A tutorial in that wait state, everything locked when `lockAll`.
    void useTutorial(int waitState, bool lockAll) {
        tutorial.reset();
        tutorial = std::make_unique<TutorialManager>();
        tutorial->mWaitState = waitState;
        tutorial->mbLockAll = lockAll;
    }

    DataBase::MasterData* master = nullptr;
    CslTown::PlayerInfo* player = nullptr;
    engine::Scene* scene = nullptr;
    engine::Layer* field = nullptr;
    engine::Layer* gui = nullptr;
    CslTown::MainController* controller = nullptr;
    std::unique_ptr<CslTownWidget> hud;
    std::unique_ptr<TutorialManager> tutorial;
    CslTown::LabInfo lab;
};

}  // namespace apitest
