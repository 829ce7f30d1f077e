// The town field's buildings, layout, strips and characters, built by the
// town controller from the sample master data, scenes and sheets.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "ApiFixture.h"
#include <type_traits>
#include <typeinfo>
#include "Util/TextManager.h"
#include "GUI/Text/LabelTTFDecorationCache.h"
#include "Animation/AnmNode.h"
#include "Animation/ChrNode.h"
#include "Animation/Creator.h"
#include "Animation/EffectWithParticle.h"
#include "Util/LabelASFont.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/SceneReader.h"
#include "CastleTown/AssistFriendInfoArr.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/FriendTrainingCtrl.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/TownGround.h"
#include "support/SampleTownTables.h"
#include "Skit/SkitStgCrop.h"
#include "Skit/SkitCtrl.h"
#include "Skit/SkitManager.h"
#include "CastleTown/VaultGrowCtrls.h"
#include "CastleTown/ui/TrnUnitGauge.h"
#include "CastleTown/TrainingCtrl.h"
#include "CastleTown/growth/StgPutBoxCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "support/FramePump.h"
#include "CastleTown/ui/RemainGauge.h"
#include "CastleTown/LabGrowCtrls.h"
#include "CastleTown/growth/SkillLvUpCtrl.h"
#include "CastleTown/growth/BuguMakeCtrl.h"
#include "CastleTown/growth/EggHatchCtrl.h"
#include "CastleTown/GuardCtrl.h"
#include "CastleTown/FoodGrowCtrl.h"
#include "CastleTown/ui/CanSomethingIcon.h"
#include "CastleTown/BoostCtrl.h"
#include "CastleTown/BarTouchCtrl.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/LabTouchCtrl.h"
#include "CastleTown/TrainingTouchCtrls.h"
#include "CastleTown/FriendLabTouchCtrl.h"
#include "CastleTown/SignTouchCtrl.h"
#include "CastleTown/BldgLvUpCtrl.h"
#include "CastleTown/TipsUnit.h"
#include "CastleTown/TouchUnits.h"
#include "CastleTown/UnitQuery.h"
#include "CastleTown/TownWeather.h"
#include "CastleTown/UIAvatarGetDialog.h"
#include "CastleTown/UITips.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "Util/Rand.h"
#include "Util/SaveData.h"
#include "Util/TextManager.h"
#include "BattleEntry/AuiCtrl.h"
#include "Chat/UIMailBox.h"
#include "GUI/Shader/MonochromaticProtocol.h"
#include "GUI/Widgets/Badge.h"
#include "engine/base/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Armature.h"

namespace apitest {
namespace {

using CslTown::BuildingNode;
using CslTown::MainController;
using CslTown::ObjNode;

// Lines caught by captureLog since the last clear. The vector is at namespace scope because the
// sink handed to setLogSink is a plain function that can't carry a fixture pointer. It outlives a
// single test, so SetUp empties it, and tests that count or exclude lines clear it again just
// before the step they watch.
std::vector<std::string> gLogLines;
// Copies the text into a std::string, so an entry stays valid after the logger reuses or frees its
// own buffer.
void captureLog(const char* line) { gLogLines.emplace_back(line); }

// Fixture holding a real MainController over two bare layers: the field (z 0) takes buildings,
// characters and controllers, and the interface layer (z 1) takes panels and dialogs. SetUp stops
// short of setupTown(), so a test can first change master tables, friends, skins or options and
// then build either the whole town or just one piece through ObjLocator. Several tests call
// TearDown() and SetUp() again in their body to get a second fresh town. Both must therefore stay
// repeatable, and pointers taken before such a restart refer to the old scene.
class TownBuildTest : public ApiTest {
protected:
    // The order matters: the resource root and the test's folder come before the tables, the
    // tables before the player's values, and the skins before the controller. An ASSERT here
    // returns from SetUp, and GoogleTest then skips the test body. When a test calls SetUp()
    // itself, a failed ASSERT just returns to that body.
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "town";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        // Puts the test's own folder on the search path, so files written by writeScene, writeTips
        // or useModelsLike are opened by their bare name, just like packaged ones. The storage-box
        // tests also rely on a table written here being read in place of the packaged one.
        files->addSearchPath(root + "/", true);
        master = DataBase::MasterData::sharedMasterData();
        ASSERT_TRUE(towntest::loadSampleTownTables(*master, false));
        // Starts from an empty master value list, so a test sees the built-in defaults unless it
        // sets a value. Without record 330, for example, the number of friends shown falls back to
        // 5.
        setValues({});
        player = CslTown::GetCurrentPlayerInfo();
        ASSERT_NE(player, nullptr);
        // The title test depends on this level: with KANBAN_LV at 1 a castle of level 1 still
        // shows titles, and level 2 no longer does.
        player->setCastleLevel(1);
        // Skins 1 and 3 are the ones getBuguCastleID answers for the centre wall and the cannon.
        // They are equipped before the controller exists, so a plain setupTown() finds walls and a
        // cannon to draw.
        wearSkins("[{\"buguID\": 1, \"equip\": 1}, {\"buguID\": 2, \"equip\": 1}, {\"buguID\": 3, \"equip\": 1}]");
        scene = startScene();
        field = engine::Layer::create();
        gui = engine::Layer::create();
        scene->addChild(field, 0);
        scene->addChild(gui, 1);
        controller = MainController::create();
        scene->addChild(controller);
        controller->init(field, gui);
        // Cleared after the controller is ready and before the sink is set, so a test sees just
        // the lines its own steps cause and logged() can't match a line from an earlier test.
        gLogLines.clear();
        engine::setLogSink(captureLog);
    }
    void TearDown() override {
        // Takes the sink away before the base class tears down, so lines logged during the
        // teardown don't land in the vector.
        engine::setLogSink(nullptr);
        ApiTest::TearDown();
    }

    // Master values by key ("id" numbers are not needed by these tests).
    void setValues(const std::vector<std::pair<std::string, int>>& values) {
        Json::Value root(Json::objectValue);
        // The array is created even when there are no values, so setValues({}) sends
        // {"ParamArray": []} and not a document without that member.
        root["ParamArray"] = Json::Value(Json::arrayValue);
        // The numbers just keep the records apart: {"KANBAN_LV", 1}, {"FRIEND_BONUS_NUM", 5}
        // become IDs 1000 and 1001. Starting at 1000 also keeps them clear of the values the tests
        // address by number, such as 330, 543, 544 and 646.
        int id = 1000;
        for (const auto& [key, value] : values) {
            Json::Value record(Json::objectValue);
            record["id"] = id++;
            record["key"] = key;
            record["value"] = value;
            root["ParamArray"].append(record);
        }
        ASSERT_TRUE(master->mMasterValueArray.initWithJsonText(Util::JsonValue::toCompactString(root)));
    }
    void setValueByID(int id, int value) {
        Json::Value root(Json::objectValue);
        Json::Value record(Json::objectValue);
        record["id"] = id;
        record["value"] = value;
        // The record has no "key", because this helper serves values that are looked up by ID.
        // Appending to the still missing "ParamArray" member turns it into an array, as JsonCpp
        // does for a null value.
        root["ParamArray"].append(record);
        ASSERT_TRUE(master->mMasterValueArray.initWithJsonText(Util::JsonValue::toCompactString(root)));
    }
    // The player's castle skins (walls and road, side wall, cannon).
    void wearSkins(const std::string& records) {
        // The old list is released first, so wearSkins("[]") really leaves the player without
        // skins. The wall and cannon tests use that to reach the fallback on the castle part's
        // level.
        player->mBuguCastles.releaseArray();
        player->mBuguCastles.initArray(parse("{\"list\": " + records + "}"), "list", "buguID");
    }
    // Assisting friends from JSON records.
    void setFriends(const std::string& records) {
        // This list gives the friends' columns in the town and is separate from the friend list
        // filled by setFriendCount, which decides on the signboard. It has to be set before
        // setupTown(), because the layout counts its entries and stores the built laboratory and
        // training ground nodes in its records.
        CslTown::AssistFriendInfoArr* list = CslTown::AssistFriendInfoArr::forceCreateInstance();
        list->initArray(parse("{\"list\": " + records + "}"), "list", "userID");
    }
    void setFriendCount(int friends) {
        // Builds one record per friend with user IDs counting up from 300000. Two friends, for
        // instance, give [{"userID": 300000, "status": 3},{"userID": 300001, "status": 3}]. The
        // count compared with getFriendMax() is the point; the friends' buildings come from
        // setFriends.
        std::string list = "[";
        for (int i = 0; i < friends; ++i)
            list += (i ? "," : "") + std::string("{\"userID\": ") + std::to_string(300000 + i) + ", \"status\": 3}";
        player->mFriends.releaseArray();
        player->mFriends.initArray(parse("{\"list\": " + list + "]}"), "list", "userID");
    }
    // The packaged model lists, as the start-up scene reads them; the models
    // named in `without` left out.
    void useSampleModels(const std::vector<std::string>& without = {}) {
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"}) {
            // With nothing to leave out, the creator reads the packaged list by name. Otherwise
            // the list is parsed here, the named models are dropped and the rest is handed over as
            // a value, so both ways end in the same four lists being appended.
            if (without.empty()) {
                ASSERT_TRUE(creator->appendByJson(list)) << list;
                continue;
            }
            Json::Value models = parse(engine::FileUtils::getInstance()->getStringFromFile(list));
            Json::Value kept(Json::arrayValue);
            for (const Json::Value& m : models["ModelArray"])
                if (std::find(without.begin(), without.end(), m["ChrType"].asString()) == without.end()) kept.append(m);
            // Replacing the array inside the parsed document keeps the file's other members as
            // they were.
            models["ModelArray"] = kept;
            ASSERT_TRUE(creator->appendByJsonValue(models)) << list;
        }
        // Runs once after the four lists are in, so it sees the complete set of models.
        creator->setUpCrMdlModels();
    }
    // The sample models plus copies of the sample model `like` (from its
    // list) under each of `names`: the town's workers, guards and crops.
    void useModelsLike(const char* like, const char* list, std::initializer_list<const char*> names) {
        // Loads the normal models first and then adds copies that differ from the original in
        // "ChrType" alone. A worker made this way has the animations of its original. An animation
        // that is missing there is missing on the copy too, which the worker test uses to see the
        // fall back to "std".
        useSampleModels();
        Json::Value models = parse(engine::FileUtils::getInstance()->getStringFromFile(list));
        Json::Value copies(Json::arrayValue);
        for (const Json::Value& m : models["ModelArray"]) {
            if (m["ChrType"].asString() != like) continue;
            for (const char* name : names) {
                Json::Value copy = m;
                copy["ChrType"] = name;
                copies.append(copy);
            }
        }
        // Holds when `like` stands in the list exactly once: a name that isn't found gives no
        // copies, and one found twice gives two sets.
        ASSERT_EQ(copies.size(), names.size()) << like;
        Json::Value file(Json::objectValue);
        file["ModelArray"] = copies;
        const std::string name = std::string("AnmLike") + like + ".json";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the creator opens it below. Kept in a named variable, it could still
        // hold unwritten text at that point.
        std::ofstream(root + "/" + name) << Util::JsonValue::toCompactString(file);
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        ASSERT_TRUE(creator->appendByJson(name.c_str()));
        // The call inside useSampleModels came before the copies existed, so it is made again for
        // the extended set.
        creator->setUpCrMdlModels();
    }
    // The town's workers, guard and a crop drawn as the sample "FIT".
    void useWorkerModels() {
        // One model under ten names is enough for tests about position, visibility, tags and skit
        // roles. Tests that need the true animations of a worker use useSampleModels instead.
        useModelsLike("FIT", "AnmM01.json",
                      {"CST_RES", "CST_BSM", "CST_EGG", "CST_FRM", "CST_TRN", "CST_GRD", "CST_BRD", "CST_STG",
                       "CST_BNY", "CROP_A"});
    }
    // A scene file of our own in the test's folder, named CST_<name>.json.
    void writeScene(const std::string& name, const std::string& rootJson) {
        std::ofstream(root + "/CST_" + name + ".json") << "{\"root\": " << rootJson << "}";
    }
    // Level 9 of the kind's table draws the scene `name` on the vault's sheet.
    void useScene(CslTown::EBuildingType kind, const std::string& name) {
        // The same name goes under both shape keys, so one record text serves the four tables. A
        // building created at level 9 then draws the test's own scene, while levels without a
        // record name no scene at all.
        const std::string record = R"({"ParamArray": [{"lv": 9, "id": 9, "shape": ")" + name +
                                   R"(", "plist": "vault01", "hqShape": ")" + name + R"(", "hqPlist": "vault01"}]})";
        switch (kind) {
            case CslTown::BUILDING_TYPE_LAB: ASSERT_TRUE(master->mMasterLabArray.initWithJsonText(record)); break;
            case CslTown::BUILDING_TYPE_CASTLE: ASSERT_TRUE(master->mMasterCastleArray.initWithJsonText(record)); break;
            case CslTown::BUILDING_TYPE_VAULT: ASSERT_TRUE(master->mMasterVaultArray.initWithJsonText(record)); break;
            case CslTown::BUILDING_TYPE_FARM: ASSERT_TRUE(master->mMasterFarmArray.initWithJsonText(record)); break;
            // A kind without a case fails the test here, so it can't go on with the packaged
            // shapes unnoticed.
            default: FAIL() << "no table for kind " << kind;
        }
    }
    BuildingNode* makeBuilding(CslTown::EBuildingType kind, int level, unsigned int owner = 0, float x = 500.f) {
        // Creates the building as the layout does, but at a free x and without registering it:
        // getBldgNode() doesn't know it until the test calls addBuildingNode. Owner 0 stands for
        // the player, which also goes into createDrawNodes as its last argument; another owner
        // makes it a friend's building with its name board showing. Returns null when the kind
        // can't be created.
        BuildingNode* node = BuildingNode::create(0, kind, level, "", *controller, engine::Point(x, -312.f), owner, 0);
        if (!node) return nullptr;
        // Put on the field before the drawing nodes are made, since the pieces of a building are
        // children of the field and not of the building node.
        controller->addNodeToFieldLayer(node, -1);
        // The drawing starts at the slot's x plus the item's draw offset. The depth test relies on
        // it: a building made at 500 has its root piece at 500 + drawOffsetX.
        const engine::Point origin(x + node->getItem()->drawOffsetX, -312.f);
        node->createDrawNodes(*controller, &origin, owner == 0);
        return node;
    }
    // The slot point a building node was placed at.
    static float slotX(const BuildingNode* node) {
        // Undoes the placement, in which a node's x is the slot's x plus the draw offset minus the
        // building's width. The layout tests can thus compare with the table's slot values,
        // whatever the size of the building.
        return node->getPositionX() - node->getItem()->drawOffsetX + node->getWidth();
    }
    bool logged(const std::string& part) const {
        // Matches any part of a line, so a test can name the reporter or the subject without
        // fixing the whole wording.
        return std::any_of(gLogLines.begin(), gLogLines.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }
    // Unit kinds with their walk frames, unit 10000 drawn as the sample "FIT".
    void useUnits(const std::string& records = R"({"ID": 10000, "mcode": "FIT", "frmMoveN": 25, "cstScale": 100})") {
        // The default record gives unit 10000 a model that is packaged and 25 walk frames. Passing
        // other records replaces the default text entirely, so a test that still needs unit 10000
        // has to list it itself.
        ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText("{\"ParamArray\": [" + records + "]}"));
    }
    // Master value records as JSON text ({"id": .., "key": .., "value": ..}, ...).
    void setValueRecords(const std::string& records) {
        ASSERT_TRUE(master->mMasterValueArray.initWithJsonText("{\"ParamArray\": [" + records + "]}"));
    }
    // The tips the tips character loads, in the test's own folder.
    void writeTips(const std::string& records) {
        // An empty string writes {"ParamArray": []}, a valid file with no tips. The file has to be
        // written before a tips character is created, since that is when it is read.
        std::ofstream(root + "/MasterTownTips.json") << "{\"ParamArray\": [" << records << "]}";
    }
    // The player's units ({"unitID", "lv"} records, in deck order).
    void setUnits(const std::string& units) {
        // The deck is released first because the order and number of units decide which tip is
        // chosen, so units from an earlier case must not remain.
        player->mDeck.release();
        player->mDeck.initWithJson(parse("{\"unit\": " + units + "}"));
    }
    // The tip a fresh tips character chooses; 0 for none.
    int chosenTip() {
        // A new character per call, so nothing of an earlier choice carries over. It isn't put on
        // the field: setup() alone makes the choice. That choice takes numbers from the
        // presentation source, so a test that predicts it has to seed just before this call.
        CslTown::TipsUnit* unit = CslTown::TipsUnit::create(*controller);
        unit->setup();
        return unit->getTipRecord() ? unit->getTipRecord()->id : 0;
    }
    // The tips panels on the interface layer.
    std::vector<CslTown::UITips*> panels() const {
        std::vector<CslTown::UITips*> out;
        for (engine::Node* child : gui->getChildren())
            if (auto* panel = dynamic_cast<CslTown::UITips*>(child)) out.push_back(panel);
        return out;
    }
    // The released close button of the open panel, one frame for the panel to see it.
    void closePanel() {
        InputManager::getInstance()->touchEvent("UITips.close", InputManager::TOUCH_EVENT_ENDED);
        pump.step(1);
    }
    // The sample player as the development server answers it: every worker
    // hired, a guard, a crowd of three guests (and one empty entry), the
    // records of the vault (ID 7) and the food storage (ID 8); unit 10000's
    // default look is Main 3, Body 2.
    void useSamplePlayer(bool light) {
        // Fills what the full population reads: units, equipment, models, marks, hired workers,
        // guards, guests and the IDs under which the vault (7) and the storage (8) register their
        // touch controllers. Call it before setupTown() or the locate functions, since they read
        // these records while they place the characters.
        useUnits(R"({"ID": 10000, "mcode": "FIT", "frmMoveN": 25, "cstScale": 100, "dmyEqMain": "3,4",
                     "dmyEqBody": "2"})");
        ASSERT_TRUE(master->mMasterUnitBuguArray.initWithJsonFile("MasterUnitBugu.json"));
        useSampleModels();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("nc_cmn_marks.plist");
        // 255 has bits 0 to 7 set, so each of the eight worker kinds counts as hired. Tests that
        // hide one kind clear its bit: 255 & ~(1 << 4) is 239, for example, and hides the
        // storekeeper.
        player->mCastleInfo.initWithJson(parse(R"({"castleLv": 1, "cannonLv": 1, "workerFlag": 255})"));
        player->mGuards.releaseArray();
        player->mGuards.initArray(parse(R"({"guard": [{"placeFlg": 1}]})"), "guard", "placeFlg");
        // Four entries of which one is empty, so the full crowd has three guests; the empty one
        // shows that it takes no place.
        player->mBarMobChrInfoArr.initWithJson(parse(R"({"buguInfo": [[11, 12], [], [11], [12]]})"), "buguInfo");
        player->mVault.mID = 7;
        player->mFoodStorage.mID = 8;
        // Light graphics is option value 1. The crowd, the weather, the smoke and the friends'
        // actors all read it when they are set up, so changing it later has no effect on what
        // already stands.
        player->mOptionInfo.graphicRender = light ? 1 : 0;
    }
    // A castle at x 1000 and the bar's lower part at x 400, the walking units' ends.
    void makeCastleAndBar() {
        castle = makeBuilding(CslTown::BUILDING_TYPE_CASTLE, 1, 0, 1000.f);
        bar = makeBuilding(CslTown::BUILDING_TYPE_BAR_LOWER, 1, 0, 400.f);
        ASSERT_NE(castle, nullptr);
        ASSERT_NE(bar, nullptr);
        // The walking units find their turning points through the controller, so both buildings
        // have to be registered and not just drawn. Without this step the units keep their default
        // points, as the test without castle and bar shows.
        controller->addBuildingNode(castle);
        controller->addBuildingNode(bar);
    }
    // Frames until the unit's state is `state`; false after a minute.
    bool pumpUntilState(const CslTown::TouchNode* unit, int state) {
        // At 30 frames a second this is 1800 frames. The state is looked at before each step, so a
        // state already reached costs no frame, and the check after the loop covers one reached on
        // the last step.
        for (int frame = 0; frame < 30 * 60; ++frame) {
            if (unit->getState() == state) return true;
            pump.step();
        }
        return unit->getState() == state;
    }
    // Collects the direct children of the field that are a T or derived from it, in the field's
    // child order. Sprites inside a batch node are not direct children, so the weather tests go
    // through the batches for those.
    template <class T>
    std::vector<T*> fieldChildren() const {
        std::vector<T*> out;
        for (engine::Node* child : field->getChildren())
            if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
        return out;
    }

    // The town characters put on the field since `before`, in the order made
    // (their tags count up).
    std::vector<CslTown::ChrNode*> placedSince(const std::vector<CslTown::ChrNode*>& before) const {
        // Compares with the list taken before, so one test can place the same workers several
        // times and look just at the last round. Sorting by tag gives the order of creation,
        // whatever order the field keeps its children in by depth.
        std::vector<CslTown::ChrNode*> out;
        for (CslTown::ChrNode* chr : fieldChildren<CslTown::ChrNode>())
            if (std::find(before.begin(), before.end(), chr) == before.end()) out.push_back(chr);
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->getTag() < b->getTag(); });
        return out;
    }

    // The shared master data. The helpers overwrite single tables of it, and SetUp loads the
    // sample tables again.
    DataBase::MasterData* master = nullptr;
    CslTown::PlayerInfo* player = nullptr;
    engine::Scene* scene = nullptr;
    engine::Layer* field = nullptr;
    engine::Layer* gui = nullptr;
    // Owned by the scene, like the two layers; the fixture just keeps the address. It is
    // registered as a child before init() receives the layers.
    MainController* controller = nullptr;
    // Set by makeCastleAndBar and by nothing else in the fixture. SetUp doesn't reset these two
    // pointers, so they must be set again after a test restarts the town.
    BuildingNode* castle = nullptr;
    BuildingNode* bar = nullptr;
};

// --- the layout ---------------------------------------------------------------------------------

TEST_F(TownBuildTest, WithoutFriendsAndAFullFriendListTheStripIs1516AndTheColumnsStandWhereTheTableSays) {
    // A full friend list leaves no room for another friend, so no signboard is planned, and with
    // no assisting friends there are no friend columns either. That gives the shortest strip.
    setFriendCount(player->getFriendMax());
    CslTown::ObjLocator locator(*controller);
    EXPECT_EQ(locator.getSlots().size(), 35u);
    EXPECT_EQ(locator.getStripWidth(), 1516);
    controller->setupTown();
    // The field is 40 wider than the strip: 1516 + 40 = 1556. The test with two friends keeps the
    // same margin, 2676 + 40 = 2716.
    EXPECT_EQ(controller->getFieldSize().width, 1556.f);
    EXPECT_EQ(controller->getFieldSize().height, 920.f);
    const struct {
        CslTown::EBuildingType kind;
        int index;
        float x;
    } columns[] = {
        {CslTown::BUILDING_TYPE_SIDE_WALL, 0, 1136.f},   {CslTown::BUILDING_TYPE_CENTER_WALL, 0, 1136.f},
        {CslTown::BUILDING_TYPE_CASTLE, 0, 1146.f},      {CslTown::BUILDING_TYPE_VAULT, 0, 1146.f},
        {CslTown::BUILDING_TYPE_LAB, 0, 820.f},          {CslTown::BUILDING_TYPE_TRAINING, 0, 820.f},
        {CslTown::BUILDING_TYPE_FOOD_STORAGE, 0, 380.f}, {CslTown::BUILDING_TYPE_FARM, 0, 380.f},
        {CslTown::BUILDING_TYPE_BAR_UPPER, 0, 100.f},    {CslTown::BUILDING_TYPE_BAR_LOWER, 0, 100.f},
        {CslTown::BUILDING_TYPE_SIDE_WALL, 1, -250.f},   {CslTown::BUILDING_TYPE_CENTER_WALL, 1, -250.f},
    };
    // Buildings come in pairs sharing one x, such as castle and vault at 1146, and the walls close
    // the strip at both ends, told apart by index 0 and 1. slotX removes the width and draw
    // offset, so the values are the pure cursor positions.
    for (const auto& c : columns) {
        BuildingNode* node = controller->getBldgNode(c.kind, c.index);
        ASSERT_NE(node, nullptr) << c.kind << "/" << c.index;
        EXPECT_EQ(slotX(node), c.x) << c.kind << "/" << c.index;
        EXPECT_EQ(node->getPositionY(), -312.f);
    }
    EXPECT_EQ(controller->getBldgNode(CslTown::BUILDING_TYPE_SIGNBOARD, 0), nullptr) << "the friend list is full";
    // Ten kinds stand in the town, and the two wall kinds stand twice, which gives 10 + 2 = 12
    // nodes.
    EXPECT_EQ(controller->getBuildingNodes().size(), 10u + 2u);
    // The cursor started at 1136 and ends at -380: the left wall's 80 and five spacers.
    EXPECT_EQ(slotX(controller->getBldgNode(CslTown::BUILDING_TYPE_CENTER_WALL, 1)) - 80.f - 50.f, -380.f);
}

// Each friend adds a laboratory and a training ground at one x, and the free place in the friend
// list adds the signboard. The strip grows by 2676 - 1516 = 1160, and the start moves right by the
// same amount, 2296 - 1136. The town's left end therefore stays at 2296 - 2676 = -380.
TEST_F(TownBuildTest, TwoFriendsWithUnitsAndRoomForMoreAddTwoColumnsAndTheSignboard) {
    setFriends(R"([{"userID": 200001, "name": "ALDER", "unitID": 10000, "labLv": 1, "trainingCenterLv": 1},
                   {"userID": 200002, "name": "BRIAR", "unitID": 10000, "labLv": 1, "trainingCenterLv": 1}])");
    setFriendCount(2);
    ASSERT_LT(player->getFriendCount(), player->getFriendMax());
    CslTown::ObjLocator locator(*controller);
    EXPECT_EQ(locator.getSlots().size(), 35u + 4u + 1u);
    EXPECT_EQ(locator.getStripWidth(), 2676);
    controller->setupTown();
    EXPECT_EQ(controller->getFieldSize().width, 2716.f);
    EXPECT_EQ(slotX(controller->getBldgNode(CslTown::BUILDING_TYPE_SIDE_WALL, 0)), 2296.f) << "the cursor's start";
    const float leftWall = slotX(controller->getBldgNode(CslTown::BUILDING_TYPE_CENTER_WALL, 1));
    BuildingNode* first = controller->getFriendBldgNode(CslTown::BUILDING_TYPE_LAB, 0);
    BuildingNode* second = controller->getFriendBldgNode(CslTown::BUILDING_TYPE_TRAINING, 1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The first friend's column stands 130 left of the left wall's slot and each further one 440
    // more. With the wall at 910 the columns are at 780 and 340, and the signboard follows one
    // more step of 440 down at -100.
    EXPECT_EQ(slotX(first), leftWall - 130.f);
    EXPECT_EQ(slotX(second), leftWall - 130.f - 440.f);
    EXPECT_EQ(first->getOwnerID(), 200001u);
    EXPECT_EQ(second->getOwnerID(), 200002u);
    BuildingNode* sign = controller->getBldgNode(CslTown::BUILDING_TYPE_SIGNBOARD, 0);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(slotX(sign), -100.f);
    EXPECT_EQ(sign->getLevel(), 1);
    EXPECT_EQ(sign->getSceneName(), "signboard01");
    EXPECT_EQ(sign->getSheetName(), "signboard");
}

// Guards the difference between a friend's place in the list and the number of its column. As the
// first friend is skipped, column 0 belongs to list entry 1, and anything that paired columns and
// records by the same index would give the buildings to the wrong owner.
TEST_F(TownBuildTest, SkippedFriendsTakeNoColumnAndEveryColumnPairsWithItsOwnersRecord) {
    // The first friend has no unit: the second friend's buildings are column 0.
    setFriends(R"([{"userID": 200001, "name": "ALDER", "unitID": 0},
                   {"userID": 200002, "name": "BRIAR", "unitID": 10000, "status": 1}])");
    controller->setupTown();
    const CslTown::AssistFriendInfoArr& friends = *CslTown::AssistFriendInfoArr::mpInstance;
    BuildingNode* lab = controller->getFriendBldgNode(CslTown::BUILDING_TYPE_LAB, 0);
    BuildingNode* training = controller->getFriendBldgNode(CslTown::BUILDING_TYPE_TRAINING, 0);
    ASSERT_NE(lab, nullptr);
    EXPECT_EQ(lab->getOwnerID(), 200002u);
    // The record holds the very node that stands in the column. Later steps, such as the friend's
    // training controller, go through this pointer, so it must stay null for a friend without
    // buildings.
    EXPECT_EQ(friends.findByID(200002)->mpLabNode, lab);
    EXPECT_EQ(friends.findByID(200002)->mpTrainingNode, training);
    EXPECT_EQ(friends.findByID(200001)->mpLabNode, nullptr) << "a skipped friend keeps no building";
    EXPECT_EQ(friends.findByID(200001)->mpTrainingNode, nullptr);
    EXPECT_EQ(controller->getFriendBldgNode(CslTown::BUILDING_TYPE_LAB, 1), nullptr);
    // The name on the board is the owner's.
    bool named = false;
    for (auto* label : fieldChildren<engine::LabelTTF>())
        named = named || label->getString() == "BRIAR";
    EXPECT_TRUE(named);
}

// The number shown is the smaller of the limit and the list's length. With eight friends, no value
// gives the default 5, a value of 3 gives 3, and a value of 20 is held down to the 8 that exist.
TEST_F(TownBuildTest, FriendsShownAreCappedByMasterValue330AndFiveWhenItIsZero) {
    std::string list = "[";
    for (int i = 0; i < 8; ++i)
        list += (i ? "," : "") + std::string(R"({"unitID": 10000, "userID": )") + std::to_string(200001 + i) + "}";
    setFriends(list + "]");
    EXPECT_EQ(CslTown::ObjLocator::getArrangedFriendMax(), 5);
    setValueByID(330, 3);
    EXPECT_EQ(CslTown::ObjLocator::getArrangedFriendMax(), 3);
    setValueByID(330, 20);
    EXPECT_EQ(CslTown::ObjLocator::getArrangedFriendMax(), 8);
    // Deleting the list is how the test gets a town without one; the question must then be
    // answered with 0.
    delete CslTown::AssistFriendInfoArr::mpInstance;
    EXPECT_EQ(CslTown::ObjLocator::getArrangedFriendMax(), 0) << "no list, no friend columns";
}

TEST_F(TownBuildTest, TitlesStandOverTheBuildingsUpToKanbanLvAndTheSignboardShowsTheFriendCount) {
    setValues({{"KANBAN_LV", 1}, {"FRIEND_BONUS_NUM", 5}});
    setFriendCount(2);
    controller->setupTown();
    BuildingNode* castle = controller->getBldgNode(CslTown::BUILDING_TYPE_CASTLE, 0);
    // Titles belong to a building and are shown while the castle's level is not above KANBAN_LV,
    // here 1 against 1. They are centred on the touch rectangle and not on the node's position,
    // which lies at the building's corner.
    ASSERT_NE(castle->getTitleLabel(), nullptr);
    EXPECT_EQ(castle->getTitleLabel()->getLocalZOrder(), CslTown::ObjLocator::kTitleZ);
    EXPECT_FLOAT_EQ(castle->getTitleLabel()->getPositionX(), castle->getTouchRect().getMidX());
    EXPECT_FLOAT_EQ(castle->getTitleLabel()->getPositionY(), 640.f);
    EXPECT_FLOAT_EQ(castle->getTitleLabel()->getScale(), 2.f / 3.f);
    // These kinds carry no title even when titles are on. The signboard shows its friend count in
    // a label of its own, looked for below.
    for (CslTown::EBuildingType kind : {CslTown::BUILDING_TYPE_BAR_LOWER, CslTown::BUILDING_TYPE_CENTER_WALL,
                                        CslTown::BUILDING_TYPE_SIGNBOARD})
        EXPECT_EQ(controller->getBldgNode(kind, 0)->getTitleLabel(), nullptr) << kind;
    // The signboard's count label under its title.
    bool counted = false;
    for (auto* label : fieldChildren<Util::LabelASFont>())
        counted = counted || label->getString() == "2/" + std::to_string(player->getFriendMax());
    EXPECT_TRUE(counted);

    // Above the value no titles.
    TearDown();
    // The tables and the player start anew here, so KANBAN_LV has to be set again. With castle
    // level 2 above the value 1, no building may carry a title.
    SetUp();
    setValues({{"KANBAN_LV", 1}});
    player->setCastleLevel(2);
    controller->setupTown();
    for (BuildingNode* node : controller->getBuildingNodes()) EXPECT_EQ(node->getTitleLabel(), nullptr);
}

// --- buildings ----------------------------------------------------------------------------------

TEST_F(TownBuildTest, EveryKindAtLevelOneDrawsItsSampleSceneAndThePlayersOwnBoardIsHidden) {
    // Walks the complete town once and asks that each building got at least one piece and that the
    // pieces hang on the field directly, which is what lets them be sorted by depth among
    // characters and other buildings.
    controller->setupTown();
    for (BuildingNode* node : controller->getBuildingNodes()) {
        EXPECT_FALSE(node->getPieces().empty()) << node->getBldgType() << " " << node->getSceneName();
        for (engine::Node* piece : node->getPieces()) EXPECT_EQ(piece->getParent(), field);
    }
    // The reader reports a scene it can't load, so no line with its name means the scene files of
    // the town were found and parsed.
    EXPECT_FALSE(logged("SceneReader")) << (gLogLines.empty() ? "" : gLogLines[0]);
    BuildingNode* lab = controller->getBldgNode(CslTown::BUILDING_TYPE_LAB, 0);
    const std::vector<engine::Node*> boards = lab->getPiecesByTag(CslTown::kTagNameBoard);
    ASSERT_EQ(boards.size(), 1u);
    EXPECT_FALSE(boards[0]->isVisible());
    // Hiding the board doesn't hide what was below it in the scene file, because each piece was
    // moved to the field as a node of its own. The name label's visibility therefore has to be
    // switched separately.
    for (engine::Node* piece : lab->getPieces()) {
        if (piece->getTag() == CslTown::kTagFriendName) {
            EXPECT_FALSE(piece->isVisible()) << "the board's children too";
        }
    }
    EXPECT_EQ(lab->getNameBoardWidth(), 0.f);
    // Kinds 4, 5 and 12 need no table.
    std::string scene, sheet;
    // Level 77 has no record in the tables. The bar still gets its fixed name, the laboratory
    // answers true with an empty name, and an unknown kind answers false. A caller has to tell the
    // last two apart: a true result alone doesn't mean there is something to load.
    EXPECT_TRUE(CslTown::getBuildingShapeName(CslTown::BUILDING_TYPE_BAR_LOWER, 77, scene, sheet));
    EXPECT_EQ(scene + "/" + sheet, "barD/bar");
    EXPECT_TRUE(CslTown::getBuildingShapeName(CslTown::BUILDING_TYPE_LAB, 77, scene, sheet));
    EXPECT_EQ(scene, "") << "a level without a record names nothing";
    EXPECT_FALSE(CslTown::getBuildingShapeName(CslTown::BUILDING_TYPE_NONE, 1, scene, sheet));
    EXPECT_EQ(BuildingNode::create(0, static_cast<CslTown::EBuildingType>(11), 1, "", *controller,
                                   engine::Point(0, -312), 0, 0),
              nullptr)
        << "a kind without an item row";
}

// The board of a friend's laboratory is pushed back by an amount that depends on the scene's name:
// a board at z 5 goes to -295 in the first scene and to -95 in "labo04". The measured width, 48,
// is that of the crate sprite on the board.
TEST_F(TownBuildTest, AFriendsLaboratoryKeepsItsBoardFurtherBackAndMeasuresIt) {
    for (const auto& [scene, back] : {std::pair<const char*, int>{"labo01", 300}, {"labo04", 100}}) {
        writeScene(scene == std::string("labo04") ? "labo04" : "t_labo01", R"({"children": [
            {"tag": 50000, "z": 5, "children": [{"type": "sprite", "frame": "vault01_crate"}, {"tag": 50001}]}]})");
        useScene(CslTown::BUILDING_TYPE_LAB, scene == std::string("labo04") ? "labo04" : "t_labo01");
        BuildingNode* friendLab = makeBuilding(CslTown::BUILDING_TYPE_LAB, 9, 200001);
        ASSERT_NE(friendLab, nullptr);
        const std::vector<engine::Node*> boards = friendLab->getPiecesByTag(CslTown::kTagNameBoard);
        ASSERT_EQ(boards.size(), 1u) << scene;
        EXPECT_TRUE(boards[0]->isVisible());
        EXPECT_EQ(boards[0]->getLocalZOrder(), 5 - back) << scene;
        EXPECT_EQ(friendLab->getNameBoardWidth(), 48.f);
    }
}

// Pins the depth rules for pieces, including which rule wins when two apply. The six equal sprites
// differ only in height and in their place in the collected order, so each expected number can be
// traced to one of the two.
TEST_F(TownBuildTest, PiecesTakeTheirDepthsByTheRulesInOrder) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("CST_vault01.plist");
    // Six holders, each with a 48x40 sprite anchored at its bottom, y = 400
    // + 10 i in the scene (field y = 89 + 10 i); the last sprite is tagged 90000.
    std::string children;
    for (int i = 0; i < 6; ++i) {
        children += std::string(i ? "," : "") + R"({"position": [0, )" + std::to_string(400 + 10 * i) +
                    R"(], "children": [{"type": "sprite", "frame": "vault01_crate", "anchor": [0.5, 0])" +
                    (i == 5 ? R"(, "tag": 90000)" : "") + "}]}";
    }
    writeScene("t_depth", "{\"children\": [" + children + "]}");
    // The scene's y 400 lands at 89 on the field, as the root stands at -311. Sprite 2 has its
    // bottom at 109, which gives 2000 - 109 = 1891, and one more for a piece, 1892.
    auto byBottom = [](int i) { return ObjNode::calcZOrder(89.f + 10.f * i) - 0 + 1; };
    // Collected order: root 0, holder 1, sprite 2, holder 3, sprite 4, ...
    const struct {
        CslTown::EBuildingType kind;
        std::vector<int> sprites;  // the depths of the six sprites
    } cases[] = {
        {CslTown::BUILDING_TYPE_FARM, {2, 2, 2, 2, 2, 7000}},
        {CslTown::BUILDING_TYPE_LAB, {1000, 1000, byBottom(2), byBottom(3), byBottom(4), 7000}},
        {CslTown::BUILDING_TYPE_CASTLE, {1001, byBottom(1), byBottom(2), byBottom(3), byBottom(4), 7000}},
        {CslTown::BUILDING_TYPE_VAULT, {1000, byBottom(1), byBottom(2), byBottom(3), byBottom(4), 7000}},
    };
    // The tag 90000 wins over the kind's own rule and gives 7000, even on the farm, where the
    // other sprites lie flat at 2. The laboratory fixes its first two sprites at 1000, the vault
    // its first one, and the castle its first one at 1001. Whatever is left sorts by its bottom
    // edge, so characters can walk in front of it or behind it.
    for (const auto& c : cases) {
        useScene(c.kind, "t_depth");
        BuildingNode* node = makeBuilding(c.kind, 9);
        ASSERT_NE(node, nullptr);
        std::vector<int> depths;
        for (engine::Node* piece : node->getPieces())
            if (dynamic_cast<engine::Sprite*>(piece)) depths.push_back(piece->getLocalZOrder());
        EXPECT_EQ(depths, c.sprites) << "kind " << c.kind;
        ASSERT_FALSE(node->getPieces().empty());
        // The root stands at -311, so its depth is 2000 + 311 = 2311.
        EXPECT_EQ(node->getPieces()[0]->getLocalZOrder(), ObjNode::calcZOrder(-311.f)) << "the root by its y";
        EXPECT_EQ(node->getPieces()[0]->getPositionX(), 500.f + node->getItem()->drawOffsetX);
    }
    // The walls draw from complete file names; the centre wall sorts 300 lower.
    for (CslTown::EBuildingType kind : {CslTown::BUILDING_TYPE_SIDE_WALL, CslTown::BUILDING_TYPE_CENTER_WALL}) {
        BuildingNode* wall = BuildingNode::create(0, kind, 1, "", *controller, engine::Point(0, -312), 0, 1);
        controller->addNodeToFieldLayer(wall, -1);
        // A wall scene is given by full file names, so neither prefix nor ending is added to them;
        // the scene name kept by the node shows that.
        wall->reformCenterWallScene(*controller, 1, 1, "CST_t_depth.json", "CST_vault01.plist", true, false);
        std::vector<int> depths;
        for (engine::Node* piece : wall->getPieces())
            if (dynamic_cast<engine::Sprite*>(piece)) depths.push_back(piece->getLocalZOrder());
        ASSERT_EQ(depths.size(), 6u);
        // Sorting the centre wall as if it stood 300 higher lowers its depth by 300. The first
        // sprite gets 2000 - 89 + 1 = 1912 on the side wall and 2000 - 389 + 1 = 1612 on the
        // centre wall.
        const float lift = kind == CslTown::BUILDING_TYPE_CENTER_WALL ? 300.f : 0.f;
        EXPECT_EQ(depths[0], ObjNode::calcZOrder(89.f + lift) + 1) << kind;
        EXPECT_EQ(wall->getSceneName(), "CST_t_depth.json") << "the name is used unchanged";
    }
}

TEST_F(TownBuildTest, ArmaturesStayWithTheirParentsAndTakeTheDepthOfTheSpriteBefore) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("CST_vault01.plist");
    writeScene("t_arm", R"({"children": [{"children": [{"type": "sprite", "frame": "vault01_crate", "position": [0, 300],
        "children": [{"type": "armature", "frames": ["vault01_crate", "vault01_roof"],
                      "children": [{"type": "sprite", "frame": "vault01_crate", "tag": 7}]}]}]}]})");
    std::vector<engine::Node*> collected;
    engine::Node* tree = engine::SceneReader::getInstance()->createNodeWithSceneFile("CST_t_arm.json");
    ASSERT_NE(tree, nullptr);
    // The walk collects a node and then its children, but stops at an armature. Its inner parts
    // are moved by the animation and have to stay below it, so taking them out as pieces would
    // break it apart.
    BuildingNode::getChildNodeCount(0, tree, collected);
    ASSERT_EQ(collected.size(), 4u) << "root, holder, sprite, armature; not the armature's children";
    EXPECT_NE(dynamic_cast<engine::Armature*>(collected[3]), nullptr);

    // Runs the same scene in full and in light graphics. In both, the armature stays a child of
    // the sprite it was drawn under and doesn't count as a piece; the option only decides whether
    // its animation runs.
    for (int light : {0, 1}) {
        player->mOptionInfo.graphicRender = light;
        useScene(CslTown::BUILDING_TYPE_VAULT, "t_arm");
        BuildingNode* node = makeBuilding(CslTown::BUILDING_TYPE_VAULT, 9);
        ASSERT_EQ(node->getPieces().size(), 3u) << "the armature is not a piece";
        engine::Node* sprite = node->getPieces()[2];
        auto armatures = sprite->getChildrenOfType<engine::Armature>();
        ASSERT_EQ(armatures.size(), 1u);
        EXPECT_EQ(armatures[0]->isAnimationPaused(), light != 0) << "light graphics stand armatures still";
    }
}

TEST_F(TownBuildTest, HiddenTagsAndSmokeFollowTheGraphicsOption) {
    useSampleModels();
    // The chimney's smoke is made from the effect list, so the list has to be loaded before the
    // town is set up.
    ASSERT_TRUE(EffectWithParticleCache::sharedCache()->initByJson("EffectList.json"));
    controller->setupTown();
    BuildingNode* castle = controller->getBldgNode(CslTown::BUILDING_TYPE_CASTLE, 0);
    for (engine::Node* piece : castle->getPieces()) {
        // Pieces with this tag are invisible, and so is whatever still hangs below them.
        if (piece->getTag() != CslTown::kTagHidden1) continue;
        EXPECT_FALSE(piece->isVisible());
        for (engine::Node* child : piece->getChildren()) EXPECT_FALSE(child->isVisible());
    }
    ASSERT_EQ(castle->getPiecesByTag(CslTown::kTagSmokeFirst).size(), 1u) << "the sample castle has a chimney";
    ASSERT_EQ(castle->getParticles().size(), 1u);
    engine::Node* smoke = castle->getParticles()[0];
    EXPECT_EQ(smoke->getParent(), field);
    // The smoke sorts as if it stood 280 lower than it does, which raises its depth by 280 and
    // brings it in front of pieces at its own height.
    EXPECT_EQ(smoke->getLocalZOrder(), ObjNode::calcZOrder(smoke->getPositionY() - 280.f));
    player->mOptionInfo.graphicRender = 1;
    // Draws the castle again at its own origin, which throws away the old pieces and emitters and
    // reads the graphics option afresh.
    castle->createDrawNodes(*controller, &castle->getDrawOrigin(), true);
    EXPECT_TRUE(castle->getParticles().empty()) << "no smoke in light graphics";
    EXPECT_EQ(smoke->getParent(), nullptr) << "the old emitter went with the rebuild";
}

TEST_F(TownBuildTest, AnEventModelStandsOnItsBuildingWhileTheEventRunsAndLeavesAfter) {
    useSampleModels();
    // Both events name building 7 and the same model. The second one is tied to the master value
    // EVT_OFF, for which no record exists, so it counts as 0 and keeps the model away.
    ASSERT_TRUE(master->mMasterEventArray.initWithJsonText(R"({"ParamArray": [
        {"id": 1, "platform": 2, "bldg": 7, "mdl": "SHOP_UNIT", "anm": "std", "ox": 10, "oy": 20, "oz": 3,
         "startDate": "2030-01-01 00:00:00", "endDate": "2030-01-02 00:00:00"},
        {"id": 2, "platform": 2, "bldg": 7, "mdl": "SHOP_UNIT", "anm": "std", "valname": "EVT_OFF",
         "startDate": "2030-01-01 00:00:00", "endDate": "2030-01-02 00:00:00"}]})"));
    Util::DateTime now;
    now.parse("2030-01-01 12:00:00");
    // Whether an event runs is judged by the server's time and not by the machine's clock, so the
    // test can move it freely.
    HTTPDataMediator::setLastServerTime(now);
    controller->setupTown();
    BuildingNode* farm = controller->getBldgNode(CslTown::BUILDING_TYPE_FARM, 0);
    // The model isn't part of the building's drawing. The building compares events and time while
    // it updates, so it takes a frame until the model appears or leaves.
    pump.step();
    ObjNode* model = farm->getEventModel(1);
    ASSERT_NE(model, nullptr);
    // Without this reference the node could be freed when it removes itself, and its parent
    // couldn't be asked for afterwards. It is given back at the end of the test.
    model->retain();  // to look at it after it went
    EXPECT_EQ(model->getParent(), field);
    EXPECT_EQ(model->getPosition(), farm->getTouchRect().origin + engine::Point(10.f, 20.f));
    EXPECT_EQ(model->getLocalZOrder(), ObjNode::calcZOrder(model->getPositionY()) + 3);
    EXPECT_EQ(farm->getEventModel(2), nullptr) << "gated by a master value of 0";
    EXPECT_EQ(controller->getBldgNode(CslTown::BUILDING_TYPE_VAULT, 0)->getEventModel(1), nullptr);
    // Exactly the event's end time, which no longer belongs to the event. The building drops its
    // link to the model on the next frame, while the model itself still needs up to a second to
    // shrink and leave the field.
    now.parse("2030-01-02 00:00:00");
    HTTPDataMediator::setLastServerTime(now);
    pump.step();
    EXPECT_EQ(farm->getEventModel(1), nullptr);
    pump.runSeconds(1.f);
    EXPECT_EQ(model->getParent(), nullptr) << "it shrinks away and removes itself";
    model->release();
}

TEST_F(TownBuildTest, AReformWithTheSameSceneOnlySparklesAndAMissingOrBrokenSceneGivesNoPieces) {
    controller->setupTown();
    BuildingNode* vault = controller->getBldgNode(CslTown::BUILDING_TYPE_VAULT, 0);
    // Keeps the addresses of the pieces. Comparing the lists afterwards shows that the same nodes
    // still stand and not equal ones made anew.
    const std::vector<engine::Node*> before = vault->getPieces();
    ASSERT_FALSE(before.empty());
    vault->reform(*controller, 1, vault->getSceneName(), vault->getSheetName(), true, true);
    EXPECT_EQ(vault->getPieces(), before) << "nothing rebuilt";
    bool tinting = false;
    for (engine::Node* piece : before) tinting = tinting || piece->getNumberOfRunningActions() > 0;
    EXPECT_TRUE(tinting) << "the sparkle tints the pieces";

    // A level whose scene file is missing, then one that is not JSON.
    std::ofstream(root + "/CST_t_broken.json") << "{\"root\": [";
    // A missing file and a file that isn't valid JSON end alike: the old pieces go, no new ones
    // come, and the log names the scene. The building node itself stays and can be reformed again.
    for (const char* name : {"t_missing", "t_broken"}) {
        useScene(CslTown::BUILDING_TYPE_VAULT, name);
        gLogLines.clear();
        vault->reform(*controller, 9, name, "vault01", true, false);
        EXPECT_TRUE(vault->getPieces().empty()) << name;
        EXPECT_TRUE(logged(std::string("CST_") + name)) << name;
    }
    for (engine::Node* piece : before) EXPECT_EQ(piece->getParent(), nullptr) << "the old pieces are gone";
}

TEST_F(TownBuildTest, NamesFromDownloadableDataMustStayInsideTheAssetFolders) {
    const struct {
        std::string name;
        bool loadable;
    } cases[] = {{"CST_labo01.json", true}, {"CST_../../etc/passwd.json", false}, {"/etc/passwd", false},
                 {"sub/CST_x.json", false}, {"", false}, {"a\\b.plist", false}};
    // A loadable name is a plain file name. An empty one, or one with a slash or backslash in it,
    // is refused, whether it is absolute, climbs upward or just names a subfolder.
    for (const auto& c : cases) EXPECT_EQ(CslTown::isLoadableAssetName(c.name), c.loadable) << c.name;
    // A master shape that climbs out is refused with a log line and draws nothing.
    useScene(CslTown::BUILDING_TYPE_VAULT, "../../outside");
    // The refusal shows in the log and in the missing pieces, yet the building is still created,
    // so one bad table entry doesn't stop the town from being built.
    gLogLines.clear();
    BuildingNode* vault = makeBuilding(CslTown::BUILDING_TYPE_VAULT, 9);
    EXPECT_TRUE(vault->getPieces().empty());
    EXPECT_TRUE(logged("refused"));
    // So is a wall skin whose sheet names a path.
    ASSERT_TRUE(master->mMasterBuguCastleArray.initWithJsonText(
        R"({"ParamArray": [{"id": 1, "type": 1, "plist": "../bgcsl_1", "wallScnU": "U1", "wallScnD": "D1"}]})"));
    std::string scene, sheet;
    // Looking up the skin's names succeeds and merely passes on what the table says. The check of
    // a name is a separate step, so code that takes names from here has to make it before it loads
    // them.
    ASSERT_TRUE(CslTown::getBuguCastleShapeName(CslTown::BUILDING_TYPE_CENTER_WALL, 1, scene, sheet));
    EXPECT_EQ(scene, "CST_D1.json");
    EXPECT_FALSE(CslTown::isLoadableAssetName(sheet));
}

TEST_F(TownBuildTest, WallsFollowTheCastleSkinsAndASkinBelowOneLeavesTheWallEmpty) {
    EXPECT_EQ(CslTown::getBuguCastleID(CslTown::BUILDING_TYPE_CENTER_WALL), 1) << "the equipped skin";
    EXPECT_EQ(CslTown::getBuguCastleID(CslTown::BUILDING_TYPE_CANNON), 3) << "the equipped skin";
    // A kind that is neither wall nor cannon has no castle skin, and 0 stands for none.
    EXPECT_EQ(CslTown::getBuguCastleID(CslTown::BUILDING_TYPE_VAULT), 0);
    // Without skins: the wall and cannon levels' skins (levels 2 and 3 name 1 and 3), else none.
    wearSkins("[]");
    // Without an equipped skin the level decides. At level 1 neither part names a skin, at level 2
    // the wall names skin 1 and at level 3 the cannon names skin 3. The side wall follows the
    // centre wall's level here, as mCenterWallLv is the value that changes its answer.
    EXPECT_EQ(CslTown::getBuguCastleID(CslTown::BUILDING_TYPE_SIDE_WALL), 0);
    EXPECT_EQ(CslTown::getBuguCastleID(CslTown::BUILDING_TYPE_CANNON), 0);
    player->mCastleInfo.mCenterWallLv = 2;
    player->mCastleInfo.mCannonLv = 3;
    EXPECT_EQ(CslTown::getBuguCastleID(CslTown::BUILDING_TYPE_SIDE_WALL), 1);
    EXPECT_EQ(CslTown::getBuguCastleID(CslTown::BUILDING_TYPE_CANNON), 3);
    // Back to the state SetUp made, so the town built below stands on equipped skins again.
    player->mCastleInfo.mCenterWallLv = 1;
    player->mCastleInfo.mCannonLv = 1;
    wearSkins("[{\"buguID\": 1, \"equip\": 1}, {\"buguID\": 2, \"equip\": 1}, {\"buguID\": 3, \"equip\": 1}]");
    std::string scene, sheet;
    EXPECT_TRUE(CslTown::getBuguCastleShapeName(CslTown::BUILDING_TYPE_SIDE_WALL, 1, scene, sheet));
    EXPECT_EQ(scene + " " + sheet, "CST_U1.json bgcsl_1.plist");
    // A skin fits just the parts of its type: skin 2 exists but doesn't dress this wall, so the
    // question is answered with false.
    EXPECT_FALSE(CslTown::getBuguCastleShapeName(CslTown::BUILDING_TYPE_SIDE_WALL, 2, scene, sheet)) << "type 2";
    EXPECT_FALSE(CslTown::getBuguCastleShapeName(CslTown::BUILDING_TYPE_VAULT, 1, scene, sheet));
    controller->setupTown();
    BuildingNode* wall = controller->getBldgNode(CslTown::BUILDING_TYPE_CENTER_WALL, 0);
    ASSERT_FALSE(wall->getPieces().empty());
    EXPECT_EQ(wall->getSkinID(), 1);
    // The skin ID is 0 while the scene name is filled in. The ID decides: the wall is emptied and
    // the file name isn't used.
    wall->reformCenterWallScene(*controller, 0, 1, "CST_D2.json", "bgcsl_1.plist", true, true);
    EXPECT_TRUE(wall->getPieces().empty());
}

TEST_F(TownBuildTest, TheFlashRunsOneCycleAtATimeAndEndsAtItsEndOrAtOnce) {
    controller->setupTown();
    BuildingNode* farm = controller->getBldgNode(CslTown::BUILDING_TYPE_FARM, 0);
    // The tint strength of the farm's first piece that can be tinted, or 255 if there is none, so
    // the later comparisons with 0 would fail and not pass by accident.
    auto tint = [farm] {
        for (engine::Node* piece : farm->getPieces())
            if (auto* t = dynamic_cast<MonochromaticProtocol*>(piece)) return t->getMonoColor().a;
        return uint8_t(255);
    };
    // Counts the pieces on which the flash action is running. A flash started twice on the same
    // pieces leaves this number alone; a second action would otherwise fight with the first over
    // the tint.
    auto cycles = [farm] {
        unsigned n = 0;
        for (engine::Node* piece : farm->getPieces()) n += piece->getActionByTag(BuildingNode::kFlashActionTag) != nullptr;
        return n;
    };
    farm->flash();
    const unsigned running = cycles();
    ASSERT_GT(running, 0u);
    farm->flash();
    EXPECT_EQ(cycles(), running) << "a second flash starts no second cycle";
    EXPECT_TRUE(farm->isFlashRunning() && farm->isFlashRequested());
    pump.runSeconds(0.35f);
    EXPECT_GT(tint(), 60) << "towards white at alpha 90";
    // A requested stop only takes back the request. The running cycle goes on to its end so the
    // tint fades out evenly, and only then does the flash count as no longer running.
    farm->stopFlash();
    EXPECT_TRUE(farm->isFlashRunning()) << "ending: the cycle finishes";
    pump.runSeconds(1.4f);
    EXPECT_FALSE(farm->isFlashRunning());
    EXPECT_EQ(cycles(), 0u);
    EXPECT_EQ(tint(), 0);
    farm->flash();
    pump.runSeconds(0.3f);
    // The immediate stop removes the actions and sets the tint back to 0 itself, as no cycle is
    // left that would bring it down.
    farm->stopFlashNow();
    EXPECT_EQ(tint(), 0);
    EXPECT_EQ(cycles(), 0u);
    EXPECT_FALSE(farm->isFlashRequested() || farm->isFlashRunning());
}

TEST_F(TownBuildTest, HarvestEventsGiveThePercentageOfTheHighestIDAndAGatingValueOfZeroShowsNothing) {
    // The five events cover the filters one by one: two running events of one type, one tied to a
    // master value, one with another platform number and a plain one.
    ASSERT_TRUE(master->mMasterEventArray.initWithJsonText(R"({"ParamArray": [
        {"id": 1, "platform": 2, "hvstType": 5, "effScale": 150, "startDate": "2020-01-01 00:00:00", "endDate": "2040-01-01 00:00:00"},
        {"id": 2, "platform": 2, "hvstType": 5, "effScale": 200, "startDate": "2020-01-01 00:00:00", "endDate": "2040-01-01 00:00:00"},
        {"id": 3, "platform": 2, "hvstType": 6, "effScale": 300, "valname": "EVT_ON", "startDate": "2020-01-01 00:00:00", "endDate": "2040-01-01 00:00:00"},
        {"id": 4, "platform": 1, "hvstType": 7, "effScale": 400, "startDate": "2020-01-01 00:00:00", "endDate": "2040-01-01 00:00:00"},
        {"id": 5, "platform": 2, "hvstType": 8, "effScale": 500, "startDate": "2020-01-01 00:00:00", "endDate": "2040-01-01 00:00:00"}]})"));
    Util::DateTime now;
    now.parse("2030-01-01 00:00:00");
    HTTPDataMediator::setLastServerTime(now);
    const struct {
        int type;
        bool enabled;
        int percent;
    } cases[] = {{5, true, 200}, {6, false, 100}, {7, false, 100}, {8, true, 500}, {9, false, 100}};
    // For type 5 both events run and the higher ID, 2, gives 200. Type 6 is held back by EVT_ON
    // being 0, type 7 by its platform, and type 9 has no event. In those cases the percentage is
    // still written as 100, so a caller may multiply with it without looking at the result first;
    // the starting -1 shows that it was written.
    for (const auto& c : cases) {
        int percent = -1;
        EXPECT_EQ(isCastleTownEventEnabled(c.type, percent), c.enabled) << c.type;
        EXPECT_EQ(percent, c.percent) << c.type;
    }
    // With the gating value at 1 the same event counts and gives its 300.
    setValues({{"EVT_ON", 1}});
    int percent = 0;
    EXPECT_TRUE(isCastleTownEventEnabled(6, percent));
    EXPECT_EQ(percent, 300);
}

// --- strips and cannon --------------------------------------------------------------------------

TEST_F(TownBuildTest, StripsCoverTheFieldTheSkyFollowsTheSeasonAndTheCannonStandsOnTheVault) {
    // The count depends on the field's width and the sprite's width. For the road, 13 sprites of
    // 256 starting at -600 place the last one at -600 + 12 * 256 = 2472, well past the field's
    // 1556, so no gap shows when the view moves.
    EXPECT_EQ(CslTown::stripSpriteCount(1556.f, 512.f), 7);
    EXPECT_EQ(CslTown::stripSpriteCount(1556.f, 256.f), 13);
    const struct {
        int season;
        const char* frame;
    } skies[] = {{1, "CST_sky_snow"}, {0, "CST_sky01"}, {2, "CST_sky01"}, {3, "CST_sky01"}, {7, "CST_sky01"}};
    // Season 1 alone has a sky of its own; an unknown number such as 7 falls back to the plain
    // one.
    for (const auto& s : skies) EXPECT_STREQ(CslTown::skyFrameName(s.season), s.frame) << s.season;

    setFriendCount(player->getFriendMax());
    controller->setupTown();
    ASSERT_EQ(controller->getFieldSize().width, 1556.f);
    auto strips = fieldChildren<engine::SpriteBatchNode>();
    std::vector<size_t> counts;
    // Depth 1 picks out the four background strips. Weather batches, which have a depth of 6000,
    // are not counted.
    for (auto* strip : strips)
        if (strip->getLocalZOrder() == 1) counts.push_back(strip->getChildren().size());
    // Sky and back ground (512 wide): 7 each; the road and the side wall (256 wide): 13.
    EXPECT_EQ(counts, (std::vector<size_t>{7, 7, 13, 13}));
    ASSERT_NE(controller->getSideWallStrip(), nullptr);
    ASSERT_NE(controller->getRoadStrip(), nullptr);
    EXPECT_FLOAT_EQ(controller->getRoadStrip()->getChildren()[0]->getPositionX(), -600.f);
    EXPECT_FLOAT_EQ(controller->getRoadStrip()->getChildren()[1]->getPositionX(), -600.f + 256.f);
    EXPECT_FLOAT_EQ(controller->getRoadStrip()->getChildren()[0]->getPositionY(), 321.f + 32.f);

    engine::Node* cannon = controller->getCannonSprite();
    ASSERT_NE(cannon, nullptr);
    BuildingNode* vault = controller->getBldgNode(CslTown::BUILDING_TYPE_VAULT, 0);
    // The cannon hangs on the vault's position, so it moves with the column when friends lengthen
    // the town. With the vault at y -312 it stands at 547, and its depth is 2000 - 547 + 1000 =
    // 2453.
    EXPECT_EQ(cannon->getPosition(), vault->getPosition() + engine::Point(543.f, 859.f));
    EXPECT_EQ(cannon->getLocalZOrder(), ObjNode::calcZOrder(cannon->getPositionY()) + 1000);

    // Skin 0 means none: the strip is removed from the field and the controller's pointer is
    // cleared along with it, so nobody keeps the address of the removed node.
    CslTown::reformSideWall2(*controller, 0, false);
    EXPECT_EQ(controller->getSideWallStrip(), nullptr);
    EXPECT_EQ(fieldChildren<engine::SpriteBatchNode>().size(), strips.size() - 1) << "the old strip is removed";
    // The two calls take different numbers. reformCannon2 gets a skin, reformCannon a cannon level
    // that is first turned into a skin. Level 2 therefore removes the cannon because it names no
    // skin, and level 3 brings back skin 3.
    CslTown::reformCannon2(*controller, 1, false);
    EXPECT_EQ(controller->getCannonSprite(), nullptr) << "skin 1 is no cannon";
    CslTown::reformCannon(*controller, 2, false);
    EXPECT_EQ(controller->getCannonSprite(), nullptr) << "cannon level 2 names no skin";
    CslTown::reformCannon(*controller, 3, true);
    EXPECT_NE(controller->getCannonSprite(), nullptr) << "cannon level 3 names skin 3";
}

// A level-up's end shows at once: the vault's pieces sparkle in the shape
// of the new level, and the cannon of level 3 stands on the castle in the
// skin that level names, with its sparkle.
TEST_F(TownBuildTest, AFinishedLevelUpRebuildsTheBuildingAndTheCannonAtOnceWithTheirSparkle) {
    controller->setupTown();
    // Enough of both currencies that the level-ups can't fail for lack of means; starting one
    // answers 0 when it went through.
    player->mKeenCount = player->mFoodCount = 100000;
    CslTown::VaultInfo& vault = player->mVault;
    BuildingNode* node = controller->getBldgNode(CslTown::BUILDING_TYPE_VAULT, 0);
    ASSERT_NE(node, nullptr);
    auto* vaultUp = CslTown::VaultLvUpCtrl::create(&vault, *controller);
    field->addChild(vaultUp);
    ASSERT_EQ(vaultUp->tryStartLvUp(false), 0);
    pump.runSeconds(1.f);  // the pieces' own actions settle
    // Actions left over from setting up would make the check below pass on their own. After this
    // step a running action on a piece can only come from the finished level-up.
    for (engine::Node* piece : node->getPieces()) piece->stopAllActions();
    vaultUp->doEndLvUp(true);
    bool sparkling = false;
    for (engine::Node* piece : node->getPieces()) sparkling = sparkling || piece->getNumberOfRunningActions() > 0;
    EXPECT_TRUE(sparkling) << "the vault is rebuilt for its new level";

    auto* cannonUp = CslTown::CannonLvUpCtrl::create(&vault, *controller);
    field->addChild(cannonUp);
    player->mCastleInfo.mCannonLv = 2;
    // With no cannon to begin with, the one found after the level-up must have been made by it.
    controller->setCannonSprite(nullptr);
    ASSERT_EQ(cannonUp->tryStartLvUp(false), 0);
    cannonUp->doEndLvUp(true);
    EXPECT_EQ(player->mCastleInfo.mCannonLv, 3);
    engine::Node* cannon = controller->getCannonSprite();
    ASSERT_NE(cannon, nullptr) << "level 3's skin stands at once";
    EXPECT_GT(cannon->getNumberOfRunningActions(), 0) << "with its sparkle";
}

TEST_F(TownBuildTest, TheSnowySeasonDrawsTheSnowySky) {
    setValueByID(543, 1);
    controller->setupTown();
    engine::SpriteFrame* snow = engine::SpriteFrameCache::getInstance()->spriteFrameByName("CST_sky_snow");
    ASSERT_NE(snow, nullptr);
    // Looks for a sprite that shows this very frame, since a strip doesn't tell which picture it
    // was built with.
    bool snowy = false;
    for (auto* strip : fieldChildren<engine::SpriteBatchNode>())
        for (engine::Node* child : strip->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child))
                snowy = snowy || sprite->isFrameDisplayed(snow);
    EXPECT_TRUE(snowy);
}

// --- the sky and weather ------------------------------------------------------------------------

// The town's sky, its tips character and its crowd are only seen: a battle
// left from the town draws from the game's source where a seeded start left
// it, however long the town lived, whatever it showed.
TEST_F(TownBuildTest, TheTownsLifeLeavesTheGamesDrawsAlone) {
    // The season and the number of sprites are chosen so that clouds and blossoms both come, and
    // two tips make the choice a real draw.
    setValueRecords(R"({"id": 543, "key": "SEASON", "value": 2}, {"id": 544, "key": "SPRITES", "value": 20})");
    writeTips(R"({"id": 1, "preCon1": "NONE"}, {"id": 2, "preCon1": "NONE"})");
    // The reference: the first eight numbers of the game's source after seed 7, with no town in
    // between. The same seed is set again before the town is built, so an extra draw from this
    // source would shift the second list.
    Util::InitRand(7u);
    std::vector<int> alone;
    for (int i = 0; i < 8; ++i) alone.push_back(Util::Rand(1000000));

    Util::InitRand(7u);
    controller->setupTown();
    // These checks make the comparison mean something: clouds, twenty petals and a chosen tip show
    // that random choices were in fact made, from the presentation source.
    ASSERT_FALSE(fieldChildren<CslTown::CloudSprite>().empty());
    size_t petals = 0;
    for (auto* batch : fieldChildren<engine::SpriteBatchNode>())
        for (engine::Node* child : batch->getChildren()) petals += dynamic_cast<CslTown::SakuraSprite*>(child) != nullptr;
    ASSERT_EQ(petals, 20u);
    EXPECT_NE(chosenTip(), 0);
    pump.runSeconds(3.f);
    std::vector<int> after;
    for (int i = 0; i < 8; ++i) after.push_back(Util::Rand(1000000));
    EXPECT_EQ(after, alone);
}

// Each case runs the four set-up functions together, as the town does, so each of them has to
// decide for itself whether the season is its own. The presentation source is seeded once, which
// keeps the drawn positions and scales the same from run to run.
TEST_F(TownBuildTest, TheSeasonChoosesCloudsAndFallingSpritesSpreadAlongTheTopAndTheLightModeShowsNone) {
    Util::InitPresentationRand(5);
    const float width = controller->getFieldSize().width;
    const struct {
        const char* values;
        int graphics;
        size_t clouds;
        int falling;
        std::vector<const char*> frames;  // the falling sprites' frames, repeating
    } cases[] = {
        // No sprites: only the back sheet's frames are loaded.
        {R"({"id": 543, "key": "SEASON", "value": 2}, {"id": 544, "key": "SPRITES", "value": 0})", 0, 12, 0, {}},
        {R"({"id": 543, "key": "SEASON", "value": 1}, {"id": 544, "key": "SPRITES", "value": 40})", 0, 0, 40, {"CST_snow01"}},
        {R"({"id": 543, "key": "SEASON", "value": 2}, {"id": 544, "key": "SPRITES", "value": 5})", 0, 12, 5, {"CST_sakura01"}},
        {R"({"id": 543, "key": "SEASON", "value": 3}, {"id": 544, "key": "SPRITES", "value": 6})", 0, 12, 6,
         {"CST_momiji01", "CST_momiji02", "CST_momiji03"}},
        {R"({"id": 543, "key": "SEASON", "value": 7}, {"id": 544, "key": "SPRITES", "value": 10})", 0, 12, 0, {}},
        {R"({"id": 544, "key": "SPRITES", "value": 10})", 0, 12, 0, {}},
        {R"({"id": 543, "key": "SEASON", "value": 2}, {"id": 544, "key": "SPRITES", "value": -3})", 0, 12, 0, {}},
        {R"({"id": 543, "key": "SEASON", "value": 1}, {"id": 544, "key": "SPRITES", "value": 40})", 1, 0, 0, {}},
        {R"({"id": 543, "key": "SEASON", "value": 3}, {"id": 544, "key": "SPRITES", "value": 6})", 2, 0, 0, {}},
    };
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // Season 1 has snow and no clouds, 2 blossoms, 3 leaves, and the other numbers just clouds. A
    // count of 0 or below, or a missing season, gives no batch. Graphics options 1 and 2 both turn
    // off everything, clouds included.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values + std::string(" graphics ") + std::to_string(c.graphics));
        // Clears what the case before put on the field, as the set-up functions add to the field
        // and the counts below are totals.
        field->removeAllChildren();
        setValueRecords(c.values);
        player->mOptionInfo.graphicRender = c.graphics;
        CslTown::setupCloud(*controller);
        CslTown::setupSnow(*controller);
        CslTown::setupSakura(*controller);
        CslTown::setupMomiji(*controller);
        if (c.graphics == 0) {
            EXPECT_NE(frames->spriteFrameByName("CST_sakura01"), nullptr) << "the back sheet";
        }

        const auto clouds = fieldChildren<CslTown::CloudSprite>();
        ASSERT_EQ(clouds.size(), c.clouds);
        for (size_t i = 0; i < clouds.size(); ++i) {
            const CslTown::CloudSprite* cloud = clouds[i];
            // The twelve clouds go round the three cloud pictures in turn, so cloud 3 shows the
            // first picture again.
            const std::string frame = "MAP_grass_cld0" + std::to_string(i % 3 + 1);
            EXPECT_TRUE(cloud->isFrameDisplayed(frames->spriteFrameByName(frame))) << i;
            EXPECT_GE(cloud->getHome().x, 0.f);
            EXPECT_LT(cloud->getHome().x, width);
            EXPECT_GE(cloud->getHome().y, 800.f);
            EXPECT_LT(cloud->getHome().y, 920.f);
            EXPECT_GE(cloud->getScale(), 0.5f);
            EXPECT_LT(cloud->getScale(), 1.1f);
            EXPECT_EQ(cloud->getAnchorPoint(), engine::Point(0.5f, 0.5f));
            EXPECT_EQ(cloud->getLocalZOrder(), 1);
        }

        std::vector<engine::SpriteBatchNode*> batches;
        // The weather lies at 6000 in front of buildings and characters, whose depths come from
        // their heights; this also tells its batch from the background strips.
        for (auto* batch : fieldChildren<engine::SpriteBatchNode>())
            if (batch->getLocalZOrder() == 6000) batches.push_back(batch);
        if (c.falling == 0) {
            EXPECT_TRUE(batches.empty());
            continue;
        }
        ASSERT_EQ(batches.size(), 1u) << "one batch in front of the whole field";
        const auto& sprites = batches[0]->getChildren();
        ASSERT_EQ(static_cast<int>(sprites.size()), c.falling);
        for (int i = 0; i < c.falling; ++i) {
            auto* sprite = dynamic_cast<CslTown::FallingSprite*>(sprites[static_cast<size_t>(i)]);
            ASSERT_NE(sprite, nullptr) << i;
            // The homes divide the width evenly, each in the middle of its share: with five
            // sprites they are at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width. The upper end is 900
            // for all of them.
            EXPECT_EQ(sprite->getHome(), engine::Point(width / static_cast<float>(c.falling) * (i + 0.5f), 900.f)) << i;
            EXPECT_FALSE(sprite->isVisible()) << "waits hidden for its first fall";
            // The pictures repeat in order. Six leaves show 01, 02, 03, 01, 02, 03; snow and
            // blossoms have one picture each.
            EXPECT_TRUE(sprite->isFrameDisplayed(frames->spriteFrameByName(c.frames[i % c.frames.size()]))) << i;
        }
    }
}

TEST_F(TownBuildTest, TheTownSetUpPutsTheSeasonsWeatherOnTheField) {
    setValueRecords(R"({"id": 543, "key": "SEASON", "value": 1}, {"id": 544, "key": "SPRITES", "value": 40})");
    controller->setupTown();
    EXPECT_TRUE(fieldChildren<CslTown::CloudSprite>().empty()) << "no clouds while it snows";
    int flakes = 0;
    for (auto* batch : fieldChildren<engine::SpriteBatchNode>())
        if (batch->getLocalZOrder() == 6000) flakes += static_cast<int>(batch->getChildren().size());
    EXPECT_EQ(flakes, 40);

    // Emptying the field and setting the town up again shows that the weather is chosen anew from
    // the present season and not kept from the first set-up.
    field->removeAllChildren();
    setValueRecords(R"({"id": 543, "key": "SEASON", "value": 0})");
    controller->setupTown();
    EXPECT_EQ(fieldChildren<CslTown::CloudSprite>().size(), 12u) << "the plain season has its clouds";
}

TEST_F(TownBuildTest, ACloudDriftsLeftThroughItsHomeFadingInAndOutThenStartsAgainRightOfIt) {
    Util::InitPresentationRand(7);
    CslTown::setupCloud(*controller);
    auto clouds = fieldChildren<CslTown::CloudSprite>();
    ASSERT_EQ(clouds.size(), 12u);
    // The quickest drift of the twelve, measured over its first frame.
    std::vector<float> starts;
    for (auto* cloud : clouds) starts.push_back(cloud->getPositionX());
    // Two frames give the actions a start and a first measurable movement.
    pump.step(2);
    size_t fastest = 0;
    for (size_t i = 0; i < clouds.size(); ++i) {
        EXPECT_LT(clouds[i]->getPositionX(), starts[i]) << "drifts left";
        EXPECT_LT(clouds[i]->getOpacity(), 255) << "fades in";
        const float distance = starts[i] - clouds[i]->getHome().x;
        EXPECT_GE(distance, 500.f);
        EXPECT_LT(distance, 2000.f);
        EXPECT_EQ(clouds[i]->getPositionY(), clouds[i]->getHome().y);
        // Compares the share of the way already covered and not the speed, because the distances
        // differ. The cloud with the largest share finishes its drift first, which keeps the wait
        // below short.
        if ((starts[i] - clouds[i]->getPositionX()) / (starts[i] - clouds[i]->getHome().x) >
            (starts[fastest] - clouds[fastest]->getPositionX()) / (starts[fastest] - clouds[fastest]->getHome().x))
            fastest = i;
    }
    CslTown::CloudSprite* cloud = clouds[fastest];
    const engine::Point home = cloud->getHome();
    const float distance = starts[fastest] - home.x;
    // The distance moved in those first frames serves as the tolerance later, since the last
    // position seen may lie up to a frame short of the true end.
    float lowest = cloud->getPositionX(), step = starts[fastest] - lowest;
    int brightest = 0, last = 255;
    bool restarted = false;
    for (int frame = 0; frame < 30 * 600 && !restarted; ++frame) {
        // A drift only goes left, so the first step to the right means that the cloud has started
        // over. The opacity is read before the step and thus belongs to the last frame of the old
        // drift and not to the new one.
        const float before = cloud->getPositionX();
        last = cloud->getOpacity();
        pump.step(1);
        restarted = cloud->getPositionX() > before;
        if (restarted) break;
        lowest = cloud->getPositionX();
        brightest = std::max(brightest, static_cast<int>(cloud->getOpacity()));
    }
    ASSERT_TRUE(restarted);
    // Home lies in the middle of the way. A cloud with its home at 700 that starts at 1700 ends at
    // -300.
    EXPECT_NEAR(lowest, home.x - distance, step + 0.01f) << "as far left of home as it started right";
    EXPECT_EQ(brightest, 255);
    EXPECT_EQ(last, 0) << "faded out before the end of the move";
    const float next = cloud->getPositionX() - home.x;
    EXPECT_GE(next, 500.f);
    EXPECT_LT(next, 2000.f);
    EXPECT_EQ(cloud->getPositionY(), home.y);
}

TEST_F(TownBuildTest, AFlakeFallsFromNearHomeAndSwaysByTheFrameWhateverTheFramesLength) {
    Util::InitPresentationRand(11);
    setValueRecords(R"({"id": 543, "key": "SEASON", "value": 1}, {"id": 544, "key": "SPRITES", "value": 4})");
    CslTown::setupSnow(*controller);
    std::vector<CslTown::SnowSprite*> flakes;
    for (auto* batch : fieldChildren<engine::SpriteBatchNode>())
        for (engine::Node* child : batch->getChildren())
            if (auto* flake = dynamic_cast<CslTown::SnowSprite*>(child)) flakes.push_back(flake);
    ASSERT_EQ(flakes.size(), 4u);
    // The wait before the first fall differs from flake to flake. After 29 frames, still under a
    // second, none may show; after 29 + 122 = 151 frames, just over five seconds, all four must.
    pump.step(29);
    for (auto* flake : flakes) EXPECT_FALSE(flake->isVisible()) << "at least a second hidden";
    pump.step(30 * 4 + 2);
    for (auto* flake : flakes) EXPECT_TRUE(flake->isVisible()) << "falling within five seconds";

    CslTown::SnowSprite* flake = flakes[0];
    // Starts a new fall by hand, so that the values checked next belong to a fall of which no part
    // has passed yet.
    flake->resetMove();
    const engine::Point home = flake->getHome(), start = flake->getPosition();
    EXPECT_GE(start.x, home.x - 100.f);
    EXPECT_LT(start.x, home.x + 100.f);
    EXPECT_GE(start.y, home.y - 50.f);
    EXPECT_LT(start.y, home.y + 50.f);
    EXPECT_GE(flake->getScale(), 0.5f);
    EXPECT_LT(flake->getScale(), 0.85f);
    EXPECT_EQ(flake->getOpacity(), 0);
    const float seconds = flake->getFallSeconds();
    // The fall lasts between 7 / 3.33, about 2.1 s, and 10 / 3.33, about 3.0 s. The speed is set
    // so that 200 to 600 units are covered in that time, which is why the limits below are divided
    // by the duration.
    EXPECT_GE(seconds, 7.f / 3.33f);
    EXPECT_LT(seconds, 10.f / 3.33f);
    EXPECT_EQ(flake->getVelocity().x, 0.f);
    EXPECT_LE(flake->getVelocity().y, -200.f / seconds);
    EXPECT_GT(flake->getVelocity().y, -600.f / seconds);
    EXPECT_GE(flake->getSwayAmplitude(), 1.f);
    EXPECT_LT(flake->getSwayAmplitude(), 2.f);
    // The two lengths show which parts depend on time. The height changes by speed times dt, while
    // the sway moves by one step per call and its angle by 0.1 per call, whether the frame lasted
    // 1/30 s or a quarter of a second.
    for (float dt : {1.f / 30.f, 0.25f}) {
        const engine::Point p = flake->getPosition();
        const float angle = flake->getSwayAngle();
        flake->update(dt);
        EXPECT_NEAR(flake->getPositionX(), p.x + std::cos(angle) * flake->getSwayAmplitude(), 1e-3f) << dt;
        EXPECT_NEAR(flake->getPositionY(), p.y + flake->getVelocity().y * dt, 1e-3f) << dt;
        EXPECT_NEAR(flake->getSwayAngle(), angle + 0.1f, 1e-5f);
    }
    // The next fall starts 0.05 s after this one has faded out.
    const int frames = static_cast<int>(std::ceil((seconds + 0.05f) * 30.f));
    pump.step(frames - 2);
    EXPECT_EQ(flake->getFallSeconds(), seconds) << "still the same fall";
    pump.step(3);
    // The duration is drawn anew for each fall, so a changed value is the sign of a restart.
    EXPECT_NE(flake->getFallSeconds(), seconds) << "a new fall";
    // The tolerance is the 50 by which a start may lie off its home, plus 20 for the way already
    // fallen since the restart.
    EXPECT_NEAR(flake->getPositionY(), home.y, 50.f + 600.f / 30.f);
}

TEST_F(TownBuildTest, BlossomsAndLeavesTurnAsTheyFallAndDriftHalfAUnitRightEachFrame) {
    const struct {
        int season;
        float smallest;
    } kinds[] = {{2, 0.4f}, {3, 0.8f}};
    // Blossoms and leaves share their movement and differ in picture and smallest scale: 0.4 to
    // 0.8 for blossoms, 0.8 to 1.2 for leaves. Both set-up functions are called and the season
    // lets just one of them act.
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.season);
        Util::InitPresentationRand(13);
        field->removeAllChildren();
        setValueRecords("{\"id\": 543, \"key\": \"SEASON\", \"value\": " + std::to_string(k.season) +
                        "}, {\"id\": 544, \"key\": \"SPRITES\", \"value\": 20}");
        CslTown::setupSakura(*controller);
        CslTown::setupMomiji(*controller);
        std::vector<CslTown::PetalSprite*> petals;
        for (auto* batch : fieldChildren<engine::SpriteBatchNode>())
            for (engine::Node* child : batch->getChildren())
                if (auto* petal = dynamic_cast<CslTown::PetalSprite*>(child)) petals.push_back(petal);
        ASSERT_EQ(petals.size(), 20u);
        EXPECT_EQ(dynamic_cast<CslTown::SakuraSprite*>(petals[0]) != nullptr, k.season == 2);
        int left = 0, right = 0;
        for (CslTown::PetalSprite* petal : petals) {
            petal->resetMove();
            const float seconds = petal->getFallSeconds();
            EXPECT_GE(seconds, 35.f / 3.33f);
            // These fall for 35 / 3.33 to 38 / 3.33 seconds, about 10.5 to 11.4, several times as
            // long as a snowflake.
            EXPECT_LT(seconds, 38.f / 3.33f);
            EXPECT_GE(petal->getScale(), k.smallest);
            EXPECT_LT(petal->getScale(), k.smallest + 0.4f);
            EXPECT_LE(petal->getVelocity().y, -400.f / seconds);
            EXPECT_GT(petal->getVelocity().y, -900.f / seconds);
            EXPECT_GE(petal->getSwayAmplitude(), 3.f);
            EXPECT_LT(petal->getSwayAmplitude(), 5.f);
            EXPECT_GE(std::fabs(petal->getTurnSpeed()), 8.f);
            EXPECT_LT(std::fabs(petal->getTurnSpeed()), 13.f);
            (petal->getTurnSpeed() < 0.f ? left : right)++;
            const engine::Point p = petal->getPosition();
            const float angle = petal->getSwayAngle(), turn = petal->getTurn();
            petal->update(0.5f);
            // The half unit to the right is added per call, just like the sway; a dt of 0.5
            // changes the height alone. The turn also grows by its full speed per call and is
            // copied into the node's rotation.
            EXPECT_NEAR(petal->getPositionX(), p.x + std::cos(angle) * petal->getSwayAmplitude() + 0.5f, 1e-3f);
            EXPECT_NEAR(petal->getPositionY(), p.y + petal->getVelocity().y * 0.5f, 1e-3f);
            // Unlike the snow's fixed 0.1, the step of the sway angle lies between 0.03 and 0.05.
            EXPECT_GE(petal->getSwayAngle() - angle, 0.03f - 1e-5f);
            EXPECT_LT(petal->getSwayAngle() - angle, 0.05f + 1e-5f);
            EXPECT_NEAR(petal->getTurn(), turn + petal->getTurnSpeed(), 1e-3f);
            EXPECT_NEAR(petal->getRotation(), petal->getTurn(), 1e-3f);
        }
        EXPECT_GT(left, 0) << "some turn one way";
        EXPECT_GT(right, 0) << "and some the other";
    }
}

// --- characters ---------------------------------------------------------------------------------

TEST_F(TownBuildTest, TheDepthRuleIsTwoThousandLessTheTruncatedHeightAndAtLeastTwo) {
    const struct {
        float y;
        int z;
    } cases[] = {{100.7f, 1900}, {-0.9f, 2000}, {-5000.f, 7000}, {1999.5f, 2}, {1998.f, 2}, {1997.f, 3}, {0.f, 2000}};
    // The height is cut towards zero before the subtraction: 100.7 counts as 100 and gives 1900,
    // and -0.9 counts as 0 and gives 2000, not 2001. 1999.5 would give 1 and is raised to 2, so
    // nothing on the field sinks below that depth.
    for (const auto& c : cases) EXPECT_EQ(ObjNode::calcZOrder(c.y), c.z) << c.y;
}

TEST_F(TownBuildTest, ACharacterWandersRightFirstWithinHalfToOneAndAHalfRadiiAndReSortsAsItWalks) {
    useSampleModels();
    CslTown::ChrNode* chr =
        controller->createChrNode(engine::Point(400.f, 100.f), "SHOP_UNIT", true, CslTown::ChrNode::BUBBLE_NONE);
    ASSERT_NE(chr, nullptr);
    EXPECT_EQ(chr->getLocalZOrder(), 1900);
    EXPECT_GE(chr->getTag(), MainController::kFirstChrNodeTag);
    engine::Point bubble(1.f, 1.f);
    // Starts from a value other than zero, so the check shows that the offset is really written
    // for a character without a bubble.
    chr->getBubbleOfs(bubble);
    EXPECT_EQ(bubble, engine::Point(0.f, 0.f)) << "no bubble";
    controller->addNodeToFieldLayer(chr, -1);
    // This walk has fixed legs: out to the radius on the right, across to the same distance on the
    // left, and so on.
    chr->dbgAround2(engine::Point(400.f, 100.f), 40.f);
    // Legs alternate: right, left, right, left.
    std::vector<int> sides;
    float lastX = 400.f;
    for (int frame = 0; frame < 30 * 40 && sides.size() < 5; ++frame) {
        pump.step();
        const float x = chr->getPositionX();
        // A turn is a frame in which the character stands still at the full radius. The pause
        // lasts more than one frame, so a side is noted only when it differs from the one noted
        // last.
        if (std::fabs(x - 400.f) >= 40.f - 0.01f && std::fabs(x - lastX) < 0.01f) {
            const int side = x > 400.f ? 1 : -1;
            if (sides.empty() || sides.back() != side) sides.push_back(side);
        }
        lastX = x;
    }
    EXPECT_EQ(sides, (std::vector<int>{1, -1, 1, -1, 1}));

    chr->stopAllActions();
    chr->setPosition(engine::Point(400.f, 100.f));
    // The second walk draws its distance for each leg. With radius 40 the turns lie between half
    // of it, 20, and one and a half times, 60, from the centre.
    chr->dbgAround(engine::Point(400.f, 100.f), 40.f, 0);
    float furthest = 0.f, nearestTurn = 1e9f;
    for (int frame = 0; frame < 30 * 60; ++frame) {
        pump.step();
        const float d = std::fabs(chr->getPositionX() - 400.f);
        furthest = std::max(furthest, d);
        // Standing still near the centre isn't a turn but the wait at the start, so distances up
        // to 1 are left out.
        if (std::fabs(chr->getPositionX() - lastX) < 0.001f && d > 1.f) nearestTurn = std::min(nearestTurn, d);
        lastX = chr->getPositionX();
        // Checked on each frame: the depth has to follow the height while walking, or the
        // character would pass behind things it stands in front of.
        EXPECT_EQ(chr->getLocalZOrder(), ObjNode::calcZOrder(chr->getPositionY()));
    }
    EXPECT_LE(furthest, 60.f + 0.01f);
    EXPECT_GE(nearestTurn, 20.f - 0.01f);
}

TEST_F(TownBuildTest, TheLevelLabelShowsOnlyForANegativeExpAndAnExistingLevel) {
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
        {"ID": 10000, "levelTableID": 3}]})")));
    ASSERT_TRUE(master->mMasterUnitLevelArray.initWithJsonText(std::string(R"({"ParamArray":[
        {"ultID": 3, "ultLevel": 3, "ultExp": 60}]})")));
    useSampleModels();
    CslTown::ChrNode* chr =
        controller->createChrNode(engine::Point(0.f, 0.f), "SHOP_UNIT", false, CslTown::ChrNode::BUBBLE_EXP);
    ASSERT_NE(chr, nullptr);
    ASSERT_NE(chr->getLevelLabel(), nullptr);
    const struct {
        int unit, level, exp;
        const char* shown;
    } cases[] = {{10000, 3, 0, ""}, {10000, 3, 5, ""}, {10000, 0, -1, ""}, {99999, 3, -1, ""}, {10000, 3, -1, "Lv.3"}};
    // One case per reason for an empty label: an experience of 0 or more, a level without a
    // record, and a unit without a record. Only the last case has a negative experience together
    // with unit 10000's level 3 in table 3, and shows "Lv.3".
    for (const auto& c : cases) {
        chr->setLevelExp(c.unit, c.level, c.exp);
        EXPECT_EQ(chr->getLevelLabel()->getString(), c.shown) << c.unit << " " << c.level << " " << c.exp;
    }
    EXPECT_FALSE(chr->isVisibleBubble()) << "the bubble starts hidden";
    chr->setVisibleBubble(true);
    // A model can come without a bubble, in which case asking for it to show has no effect and the
    // answer stays false.
    EXPECT_EQ(chr->isVisibleBubble(), chr->getBubble() != nullptr);
}

// --- the walking units ---------------------------------------------------------------------------

TEST_F(TownBuildTest, TheHelpCountShowsTheNumberUpTo99AndThen99Plus) {
    useUnits();
    useSampleModels();
    CslTown::HelpUnit* unit = CslTown::HelpUnit::create(*controller);
    ASSERT_NE(unit, nullptr);
    unit->setup(10000);
    const struct {
        int count;
        const char* shown;
    } cases[] = {{0, "0"}, {7, "7"}, {99, "99"}, {100, "99+"}, {12345, "99+"}, {-1234567, "-1234567"}};
    // The text is cut at 99 while getHelpCount() keeps the true number. Negative numbers are not
    // shortened, so "-1234567" with its 8 characters and the ending zero is the longest case here,
    // and the buffer size has to allow for it.
    for (const auto& c : cases) {
        unit->setBadgeCount(c.count);
        // Filled with other text first, so a call that wrote nothing would be noticed.
        char text[CslTown::HelpUnit::kCountTextSize] = "x";
        unit->setBadgeCountBuff(text);
        EXPECT_STREQ(text, c.shown) << c.count;
        EXPECT_EQ(unit->getHelpCount(), c.count);
        if (unit->getCountLabel()) {
            EXPECT_EQ(unit->getCountLabel()->getString(), c.shown);
        }
    }
}

TEST_F(TownBuildTest, PatrolsTakeTheUnitsWalkFramesAndRunsAreFasterWithOneSecondForNoDistance) {
    useUnits(R"({"ID": 10000, "frmMoveN": 30}, {"ID": 20, "frmMoveN": 25}, {"ID": 21, "frmMoveN": 0},
                {"ID": 22, "frmMoveN": -4}, {"ID": 23, "frmMoveN": 100})");
    const struct {
        int unit;
        float distance, seconds;
    } patrols[] = {{20, 720.f, 10.f}, {21, 204.8f, 10.f}, {22, 204.8f, 10.f}, {23, 180.f, 10.f}, {99, 720.f, 10.f}};
    // The speed is 1800 divided by the walk frames: 25 frames give 72 units a second, so 720 units
    // take 10 s, and 100 frames give 18. A count of 0 or less falls back to 20.48 units a second,
    // while a unit without a record counts as one with 25 frames.
    for (const auto& c : patrols)
        EXPECT_NEAR(CslTown::WalkUnit::getPatrolDuration(c.unit, c.distance), c.seconds, 1e-4f) << c.unit;
    // Unit 10000 at 30 * 0.3 = 9 frames a step runs 200 units a second.
    EXPECT_NEAR(CslTown::WalkUnit::getDuration(engine::Point(0.f, 340.f), engine::Point(600.f, 340.f)), 3.f, 1e-4f);
    // No distance still takes one second, so a movement is never made with a duration of zero.
    EXPECT_FLOAT_EQ(CslTown::WalkUnit::getDuration(engine::Point(5.f, 340.f), engine::Point(5.f, 340.f)), 1.f);
    // The run uses 0.3 of the frames of unit 10000. With that unit missing, 25 * 0.3 = 7.5 frames
    // give 1800 / 7.5 = 240 units a second, so 480 units take 2 s.
    useUnits(R"({"ID": 1, "frmMoveN": 30})");
    // Without unit 10000 the run counts 25 frames: 240 units a second.
    EXPECT_NEAR(CslTown::WalkUnit::getDuration(engine::Point(0.f, 0.f), engine::Point(480.f, 0.f)), 2.f, 1e-4f);
}

TEST_F(TownBuildTest, TheHelpUnitWaitsRightOfTheCastleWalksInPatrolsAndWalksOutAgain) {
    useUnits();
    useSampleModels();
    makeCastleAndBar();
    CslTown::HelpUnit* unit = CslTown::setupHelpUnit(*controller);
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(controller->getHelpUnit(), unit);
    ASSERT_NE(unit->getCharacter(), nullptr);
    const float castleX = castle->getTouchRect().getMidX(), barX = bar->getTouchRect().getMidX();
    EXPECT_EQ(unit->getName(), "HELP_UNIT");
    EXPECT_TRUE(unit->isTouchable());
    EXPECT_TRUE(unit->touched());
    EXPECT_EQ(unit->getHelpUnitState(), CslTown::WalkUnit::STATE_WAIT);
    EXPECT_EQ(unit->getCharacter()->getPosition(), engine::Point(castleX + 500.f, 340.f));
    // The two walking points hold their defaults until a walk begins, and are set again from the
    // castle and the bar at the start of each phase.
    EXPECT_EQ(unit->getWalkFrom(), engine::Point(128.f, 340.f));
    EXPECT_EQ(unit->getWalkTo(), engine::Point(512.f, 340.f));
    EXPECT_TRUE(unit->isHit(unit->getCharacter()->getPosition() + engine::Point(0.f, 1.f)));

    // The four phases follow each other as wait, enter, patrol, leave and wait again. A request
    // that doesn't fit the phase is ignored: leaving while waiting, and entering while already
    // entering or patrolling. The calls can therefore be repeated without restarting a walk.
    controller->frameOutHelpUnit();
    EXPECT_EQ(unit->getState(), CslTown::WalkUnit::STATE_WAIT) << "not out while waiting";
    controller->frameInHelpUnit();
    EXPECT_EQ(unit->getState(), CslTown::WalkUnit::STATE_ENTER);
    EXPECT_EQ(unit->getWalkFrom().x, castleX + 300.f);
    EXPECT_EQ(unit->getWalkTo().x, barX + 235.f);
    controller->frameInHelpUnit();
    EXPECT_EQ(unit->getState(), CslTown::WalkUnit::STATE_ENTER) << "not restarted while entering";
    // 12 s in, 1 s standing, then the patrol from the bar to the castle.
    pump.step(30 * 12);
    EXPECT_EQ(unit->getState(), CslTown::WalkUnit::STATE_ENTER);
    ASSERT_TRUE(pumpUntilState(unit, CslTown::WalkUnit::STATE_PATROL));
    EXPECT_EQ(unit->getWalkFrom().x, barX + 235.f);
    EXPECT_EQ(unit->getWalkTo().x, castleX);
    float furthest = 0.f;
    // Twenty seconds cover the way to the castle, so the largest x seen is the turning point. The
    // touch rectangle is compared on each frame, because a tap has to hit the figure where it is
    // drawn now.
    for (int frame = 0; frame < 30 * 20; ++frame) {
        pump.step();
        furthest = std::max(furthest, unit->getCharacter()->getPositionX());
        EXPECT_NEAR(unit->getTouchRect().getMidX(), unit->getCharacter()->getPositionX(), 0.01f);
    }
    EXPECT_NEAR(furthest, castleX, 1.f) << "the patrol turns at the castle";

    controller->frameInHelpUnit();
    EXPECT_EQ(unit->getState(), CslTown::WalkUnit::STATE_PATROL) << "not restarted while patrolling";
    controller->frameOutHelpUnit();
    EXPECT_EQ(unit->getState(), CslTown::WalkUnit::STATE_LEAVE);
    if (unit->getBalloon()) {
        EXPECT_FALSE(unit->getBalloon()->isVisible());
    }
    // Leaving ends at the same waiting point right of the castle from which the unit can be called
    // in again.
    ASSERT_TRUE(pumpUntilState(unit, CslTown::WalkUnit::STATE_WAIT));
    EXPECT_EQ(unit->getCharacter()->getPosition(), engine::Point(castleX + 500.f, 340.f));
}

TEST_F(TownBuildTest, WithoutCastleOrBarTheUnitsKeepTheirPointsAndLeaveToTheOrigin) {
    useUnits();
    useSampleModels();
    CslTown::HelpUnit* unit = CslTown::setupHelpUnit(*controller);
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->getCharacter(), nullptr);
    // Without the castle there is nothing to measure from, so the unit waits at the origin and
    // returns there. Its patrol keeps the default points 128 and 512.
    EXPECT_EQ(unit->getCharacter()->getPosition(), engine::Point(0.f, 0.f));
    unit->frameIn();
    ASSERT_TRUE(pumpUntilState(unit, CslTown::WalkUnit::STATE_PATROL));
    EXPECT_EQ(unit->getWalkFrom(), engine::Point(128.f, 340.f));
    EXPECT_EQ(unit->getWalkTo(), engine::Point(512.f, 340.f));
    unit->frameOut();
    ASSERT_TRUE(pumpUntilState(unit, CslTown::WalkUnit::STATE_WAIT));
    EXPECT_EQ(unit->getCharacter()->getPosition(), engine::Point(0.f, 0.f));
}

TEST_F(TownBuildTest, AUnitWithoutAModelStaysInvisibleAndOnlyChangesState) {
    useUnits();
    useSampleModels();
    makeCastleAndBar();
    // The league unit's and the special white flag's models are not packaged here.
    CslTown::WhiteFlagUnit* flag = CslTown::setupWhiteFlagUnit(*controller, 2);
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getCharacter(), nullptr);
    EXPECT_EQ(flag->getName(), "WHITEFLAG_UNIT");
    // The set-up already sends this unit in, unlike the help unit, which waits to be called.
    EXPECT_EQ(flag->getWhiteFlagUnitState(), CslTown::WalkUnit::STATE_ENTER);
    // Without a figure there is no movement whose end could be awaited. Each phase change happens
    // at once, and leaving goes straight to waiting without the leave state in between.
    flag->actWalk(nullptr, nullptr);
    EXPECT_EQ(flag->getState(), CslTown::WalkUnit::STATE_PATROL);
    flag->frameOut();
    EXPECT_EQ(flag->getState(), CslTown::WalkUnit::STATE_WAIT);
    EXPECT_FALSE(flag->isHit(engine::Point(500.f, 500.f)));
}

TEST_F(TownBuildTest, TapsOpenTheHelpScreenOrTheReportsAndTheLeagueUnitDoesNothing) {
    useUnits();
    useSampleModels();
    makeCastleAndBar();
    // Both values start as the opposite of what the tap sets, so the checks can't pass on
    // leftovers.
    CslTown::AuiCtrl::InRoom = true;
    CslTown::AuiCtrl::sLastCreateMode = 0;
    CslTown::HelpUnit* help = CslTown::setupHelpUnit(*controller);
    ASSERT_NE(help, nullptr);
    help->doAction();
    EXPECT_EQ(CslTown::AuiCtrl::sLastCreateMode, 114);
    EXPECT_FALSE(CslTown::AuiCtrl::InRoom);

    CslTown::WhiteFlagUnit* flag = CslTown::setupWhiteFlagUnit(*controller, 1);
    ASSERT_NE(flag, nullptr);
    ASSERT_EQ(controller->getWhiteFlagUnit(), flag);
    EXPECT_EQ(flag->getKind(), 1);
    ASSERT_NE(flag->getCharacter(), nullptr) << "the player's leader";
    ASSERT_TRUE(pumpUntilState(flag, CslTown::WalkUnit::STATE_PATROL));
    flag->doAction();
    EXPECT_TRUE(logged("battle reports"));
    // Opening the reports also sends this unit away. The help unit stays in its patrol after a
    // tap.
    EXPECT_EQ(flag->getState(), CslTown::WalkUnit::STATE_LEAVE) << "walks out after opening the reports";

    CslTown::LeagueOpenUnit* league = CslTown::setupLeagueOpenUnit(*controller, 7);
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->getName(), "LEAGUEOPEN_UNIT");
    // The number 7 isn't a known variant and is taken as 1, so the unit can still be made.
    EXPECT_EQ(league->getVariant(), 1) << "an unknown variant counts as 1";
    const int before = league->getLeagueOpenUnitState();
    gLogLines.clear();
    league->doAction();
    EXPECT_EQ(league->getState(), before);
    EXPECT_TRUE(gLogLines.empty());
}

// --- the tips character -------------------------------------------------------------------------

TEST_F(TownBuildTest, TheTipIsAThankYouTipInDeckOrderFirstElseOneWhoseConditionThePlayerMeets) {
    // Two thank-you tips: the tip's own "unit" is a unit number, and the player has to own that
    // unit at the given level. The table below checks which one wins and when neither counts.
    const std::string thanks = R"({"id": 1, "unit": "20", "preCon1": "UNIT", "preCon2": "20", "unitLv": 3},
                                  {"id": 2, "unit": "30", "preCon1": "UNIT", "preCon2": "30", "unitLv": 2})";
    const std::string bias = R"({"id": 424, "key": "TIPS_BIAS", "value": 1}, {"id": 425, "key": "TIPS_BIAS_UNITS",
                                 "value": 1}, {"id": 2001, "key": "TIPS_BIAS_RATIO_1", "value": 10000})";
    // In the expected column 0 means that no tip was found, in which case the character would not
    // come at all.
    const struct {
        const char* what;
        std::string tips;
        const char* units;
        const char* read;
        int worker;  // the worker flag set, -1 for none
        std::string values;
        const char* hatched;
        int tip;  // 0: none, and no character
    } cases[] = {
        {"deck order", thanks, R"([{"unitID": 30, "lv": 2}, {"unitID": 20, "lv": 3}])", "[]", -1, "", "[]", 2},
        {"deck order again", thanks, R"([{"unitID": 20, "lv": 3}, {"unitID": 30, "lv": 2}])", "[]", -1, "", "[]", 1},
        {"level below", thanks, R"([{"unitID": 20, "lv": 2}, {"unitID": 30, "lv": 2}])", "[]", -1, "", "[]", 2},
        {"read", thanks, R"([{"unitID": 20, "lv": 3}, {"unitID": 30, "lv": 2}])", "[1]", -1, "", "[]", 2},
        {"all read: a condition", thanks, R"([{"unitID": 20, "lv": 3}])", "[1, 2]", -1, "", "[]", 1},
        {"a guide is never thanks", R"({"id": 3, "unit": "CST_DOC", "preCon1": "UNIT", "preCon2": "20",
                                        "unitLv": 9})",
         R"([{"unitID": 20, "lv": 3}])", "[]", -1, "", "[]", 0},
        {"hired worker", R"({"id": 4, "unit": "CST_DOC", "preCon1": "MACHIBITO", "preCon2": "PEOPLE_FARM"})",
         "[]", "[]", 1, "", "[]", 4},
        {"worker not hired", R"({"id": 4, "unit": "CST_DOC", "preCon1": "MACHIBITO", "preCon2": "PEOPLE_FARM"})",
         "[]", "[]", 0, "", "[]", 0},
        {"no such worker", R"({"id": 4, "unit": "CST_DOC", "preCon1": "MACHIBITO", "preCon2": "PEOPLE_GUARD"})",
         "[]", "[]", 6, "", "[]", 0},
        {"any level", R"({"id": 5, "unit": "20", "preCon1": "UNIT", "preCon2": "20", "unitLv": 0})",
         R"([{"unitID": 20, "lv": 1}])", "[]", -1, "", "[]", 5},
        {"level too low", R"({"id": 6, "unit": "CST_DOC", "preCon1": "UNIT", "preCon2": "20", "unitLv": 5})",
         R"([{"unitID": 20, "lv": 3}])", "[]", -1, "", "[]", 0},
        {"unit not owned", R"({"id": 6, "unit": "CST_DOC", "preCon1": "UNIT", "preCon2": "20"})", "[]", "[]", -1,
         "", "[]", 0},
        {"unknown and lower-case kinds", R"({"id": 7, "preCon1": "LEVEL"}, {"id": 8, "preCon1": "none"})", "[]",
         "[]", -1, "", "[]", 0},
        {"only the empty record", "", "[]", "[]", -1, "", "[]", 0},
        {"the favoured unit has no tip", R"({"id": 9, "preCon1": "NONE"}, {"id": 10, "unit": "30",
                                             "preCon1": "UNIT", "preCon2": "30"})",
         R"([{"unitID": 30, "lv": 1}, {"unitID": 20, "lv": 1}])", "[]", -1, bias, "[20]", 0},
        {"the favoured unit's tip", R"({"id": 9, "preCon1": "NONE"}, {"id": 11, "unit": "20", "preCon1": "UNIT",
                                        "preCon2": "20"})",
         R"([{"unitID": 20, "lv": 1}])", "[]", -1, bias, "[20]", 11},
        {"too few units for the bias", R"({"id": 9, "preCon1": "NONE"})", R"([{"unitID": 20, "lv": 1}])", "[]", -1,
         R"({"id": 424, "key": "TIPS_BIAS", "value": 1}, {"id": 425, "key": "TIPS_BIAS_UNITS", "value": 2},
            {"id": 2001, "key": "TIPS_BIAS_RATIO_1", "value": 10000})",
         "[20]", 9},
        {"no hatched unit at the place", R"({"id": 9, "preCon1": "NONE"})", R"([{"unitID": 20, "lv": 1}])", "[]",
         -1, bias, "[]", 9},
    };
    // The deck is gone through in order and the first unit with an unread tip and a sufficient
    // level wins: with 30 before 20, tip 2 is taken although tip 1 stands first in the file. If
    // none is left, a tip whose condition holds is drawn, read or not, so "all read" still answers
    // 1. Tip 2 fails there because unit 30 isn't in the deck.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeTips(c.tips);
        setUnits(c.units);
        player->mThankyouTipsInfo.initWithJson(parse(std::string("{\"thankyouTipsList\": ") + c.read + "}"));
        // Sets all eight flags, so exactly the worker of this case is hired, and none when the
        // number is -1.
        for (int i = 0; i < 8; ++i) player->mCastleInfo.setWorkerFlag(i, i == c.worker);
        setValueRecords(c.values);
        // Slot 14 of the save data is the list of last hatched units that getLastHatchUnitID
        // reads. The bias cases favour the unit at a place of this list.
        Util::SaveData::set(14, parse(c.hatched));
        // With a weight of 10000 out of 10000 the bias is certain to strike. It then settles the
        // matter: if the favoured unit has no tip, none is shown, even though tip 9 would fit. A
        // deck smaller than value 425 asks for, or no hatched unit at the drawn place, leaves the
        // choice unbiased.
        EXPECT_EQ(chosenTip(), c.tip);
    }
}

TEST_F(TownBuildTest, TheDrawsChooseAmongTheCandidatesAndTheKeptWeightsStandForTheHatchedPlacesInTurn) {
    writeTips(R"({"id": 1, "preCon1": "NONE"}, {"id": 2, "preCon1": "NONE"}, {"id": 3, "preCon1": "NONE"})");
    std::vector<int> seen;
    for (unsigned seed = 1; seed <= 6; ++seed) {
        Util::InitPresentationRand(seed);
        // Predicts the choice by drawing the same number from the same seed and then seeding
        // again. This works only while the choice makes this draw first, so an added draw before
        // it would shift the results.
        const int pick = Util::PresentationRand(3);
        Util::InitPresentationRand(seed);
        EXPECT_EQ(chosenTip(), pick + 1) << seed;
        seen.push_back(pick);
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 1) << "the draw decides";

    writeTips(R"({"id": 21, "unit": "20", "preCon1": "UNIT", "preCon2": "20"},
                 {"id": 22, "unit": "30", "preCon1": "UNIT", "preCon2": "30"}, {"id": 23, "preCon1": "NONE"})");
    setUnits(R"([{"unitID": 20, "lv": 1}, {"unitID": 30, "lv": 1}])");
    Util::SaveData::set(14, parse("[20, 30]"));
    const unsigned seed = 17;
    Util::InitPresentationRand(seed);
    // With the bias on, two draws follow each other: one of 10000 against the weights and, if no
    // weight is reached, one among the three tips. Both are taken here in that order.
    const int r = Util::PresentationRand(10000);
    const int unbiased = Util::PresentationRand(3);
    // One case uses r itself as a weight, and a weight of 0 would be skipped instead of counted.
    ASSERT_GT(r, 0);
    const auto weight = [](int k, int value) {
        return ", {\"id\": " + std::to_string(2000 + k) + ", \"key\": \"TIPS_BIAS_RATIO_" + std::to_string(k) +
               "\", \"value\": " + std::to_string(value) + "}";
    };
    const std::string on = R"({"id": 424, "key": "A", "value": 1}, {"id": 425, "key": "B", "value": 2})";
    const struct {
        const char* what;
        std::string weights;
        int tip;
    } cases[] = {
        {"the draw reaches the first weight", weight(1, r + 1) + weight(3, 100), 21},
        {"number 2 missing: number 3 stands for the second place", weight(1, r) + weight(3, 10000 - r), 22},
        {"a weight of 0 or less is skipped", weight(1, -5) + weight(2, r + 1), 21},
        {"weights short of the draw leave it unbiased", weight(1, r), 21 + unbiased},
    };
    // The weights are added up until the sum passes the draw r. A first weight of r + 1 does so at
    // once and gives place 0, unit 20, tip 21. With r it just fails, and the next kept weight
    // leads to place 1, unit 30, tip 22. Places count kept weights and not key numbers, so a
    // missing or negative one moves the later ones forward. A total of r reaches nothing and
    // leaves the unbiased draw.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setValueRecords(on + c.weights);
        Util::InitPresentationRand(seed);
        EXPECT_EQ(chosenTip(), c.tip);
    }
}

TEST_F(TownBuildTest, TheBalloonAndTapsComeWithAThankYouTipOrADrawUnder20AndTheDrawIsAlwaysMade) {
    // Neither character has a packaged model: only the choice's draws are made.
    writeTips(R"({"id": 1, "unit": "CST_DOC", "preCon1": "NONE"})");
    bool both[2] = {false, false};
    for (unsigned seed = 1; seed <= 40; ++seed) {
        Util::InitPresentationRand(seed);
        // Repeats the character's own draws: first the choice among the single candidate, then the
        // draw of 100 that decides on the balloon.
        Util::PresentationRand(1);
        const int draw = Util::PresentationRand(100);
        Util::InitPresentationRand(seed);
        CslTown::TipsUnit* unit = CslTown::TipsUnit::create(*controller);
        unit->setup();
        // A draw under 20 lets the character show its balloon and take taps (state 1); otherwise
        // it only walks (state 0).
        EXPECT_EQ(unit->getState(), draw < 20 ? 1 : 0) << seed;
        both[draw < 20] = true;
    }
    EXPECT_TRUE(both[0] && both[1]);

    writeTips(R"({"id": 2, "unit": "20", "preCon1": "UNIT", "preCon2": "20", "unitLv": 1})");
    setUnits(R"([{"unitID": 20, "lv": 1}])");
    for (unsigned seed = 1; seed <= 10; ++seed) {
        Util::InitPresentationRand(seed);
        // For a thank-you tip there is no draw among candidates, since the deck's order decides.
        // The draw of 100 is still made though its result isn't needed, so the numbers that follow
        // are the same as they would be otherwise.
        Util::PresentationRand(100);
        const int next = Util::PresentationRand(1000);
        Util::InitPresentationRand(seed);
        CslTown::TipsUnit* unit = CslTown::TipsUnit::create(*controller);
        unit->setup();
        EXPECT_EQ(unit->getState(), 1) << "a thank-you tip always takes taps";
        EXPECT_EQ(Util::PresentationRand(1000), next) << "one draw of 100 all the same";
    }
}

TEST_F(TownBuildTest, TheLastHatchedListAnswersAnIntegerEntryOnlyWhenItsFirstIsOne) {
    const struct {
        const char* saved;
        int index;
        int unit;
    } cases[] = {
        {"[20, 30]", 0, 20}, {"[20, 30]", 1, 30}, {"[20, 30]", 2, 0}, {"[20, 30]", -1, 0},
        {"[]", 0, 0},        {R"(["x", 30])", 1, 0}, {R"([20, "y"])", 1, 0}, {R"({"a": 1})", 0, 0},
    };
    // An index outside the list gives 0. The first entry vouches for the whole list: if it isn't
    // an integer, even a good later entry answers 0. An entry that is text, or saved data that
    // isn't a list, gives 0 as well.
    for (const auto& c : cases) {
        Util::SaveData::set(14, parse(c.saved));
        EXPECT_EQ(CslTown::EggHatchCtrl::getLastHatchUnitID(c.index), c.unit) << c.saved << " " << c.index;
    }
    EXPECT_EQ(CslTown::EggHatchCtrl::getLastHatchUnitIDListCount(), 8);
}

TEST_F(TownBuildTest, BadOrEmptyTipsGiveNoCharacterAndNoTag) {
    // Text that isn't JSON, a member of the wrong type, a bare array and an empty list end alike:
    // no character, nothing registered at the controller and nothing on the field.
    for (const char* text : {"not json at all", "{\"ParamArray\": 5}", "[]", "{\"ParamArray\": []}"}) {
        SCOPED_TRACE(text);
        std::ofstream(root + "/MasterTownTips.json") << text;
        EXPECT_EQ(CslTown::setupTipsUnit(*controller), nullptr);
        EXPECT_EQ(controller->getTipsUnit(), nullptr);
        EXPECT_EQ(field->getChildByName("TIPS_UNIT"), nullptr);
    }
}

TEST_F(TownBuildTest, TheTipsCharacterWalksToTheCastlesCentreAndBackAndATapPausesItUnderThePanel) {
    useUnits(R"({"ID": 10000, "mcode": "FIT", "frmMoveN": 25, "cstScale": 100, "menuScale": 50})");
    useSampleModels();
    makeCastleAndBar();
    writeTips(R"({"id": 1, "unit": "10000", "preCon1": "UNIT", "preCon2": "10000", "unitLv": 2,
                  "detailTid": "TIPS_ONE"})");
    setUnits(R"([{"unitID": 10000, "lv": 2}])");
    Util::TextManager::getInstance()->initWithJsonText(R"({"ParamArray": [{"tid": "TIPS_ONE", "txtString": "Feed"}]})");
    CslTown::TipsUnit* unit = CslTown::setupTipsUnit(*controller);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(controller->getTipsUnit(), unit);
    EXPECT_EQ(unit->getName(), "TIPS_UNIT");
    EXPECT_EQ(unit->getParent(), field);
    EXPECT_EQ(unit->getState(), 1);
    EXPECT_TRUE(unit->touched());
    CslTown::ChrNode* chr = unit->getCharacter();
    ASSERT_NE(chr, nullptr);
    EXPECT_EQ(chr->getParent(), field);
    EXPECT_EQ(chr->getPosition(), engine::Point(128.f, 340.f));
    EXPECT_EQ(unit->getLocalZOrder(), ObjNode::calcZOrder(340.f));
    EXPECT_EQ(unit->getUnitID(), 10000);
    const float castleX = castle->getTouchRect().getMidX();
    EXPECT_EQ(unit->getWalkFrom(), engine::Point(128.f, 340.f));
    EXPECT_EQ(unit->getWalkTo(), engine::Point(castleX, 340.f));
    // The balloon above the head belongs to what can be tapped, so its height is added to the
    // model's; the width stays that of the model.
    engine::Size touch = chr->getModelSize();
    if (unit->getBalloon()) touch.height += unit->getBalloon()->getMaxRectOfCurrentAnm().size.height;
    EXPECT_EQ(unit->getTouchSize(), touch);

    // 25 frames a step: 72 units a second to the castle's centre.
    const float leg = (castleX - 128.f) / 72.f;
    EXPECT_NEAR(CslTown::WalkUnit::getPatrolDuration(10000, castleX - 128.f), leg, 1e-3f);
    float furthest = 0.f;
    int furthestFrame = 0;
    // Runs one second longer than the way to the castle takes and notes the largest x and the
    // frame it was reached. That gives the turning point and the pace in one go, and leaves the
    // character already walking back.
    for (int frame = 1; frame <= static_cast<int>(leg * 30.f) + 30; ++frame) {
        pump.step();
        if (chr->getPositionX() > furthest) {
            furthest = chr->getPositionX();
            furthestFrame = frame;
        }
        const engine::Rect rect = unit->getTouchRect();
        EXPECT_FLOAT_EQ(rect.getMidX(), chr->getPositionX());
        EXPECT_FLOAT_EQ(rect.getMinY(), chr->getPositionY());
        EXPECT_EQ(rect.size, unit->getTouchSize());
    }
    // Positions are seen once per frame, so the true turning point can be missed by one step of 72
    // / 30 = 2.4 units.
    EXPECT_NEAR(furthest, castleX, 72.f / 30.f + 0.01f) << "within a frame's step";
    EXPECT_NEAR(furthestFrame, leg * 30.f, 2.f);
    EXPECT_EQ(chr->getDir(), -1) << "turned back";

    const engine::Point at = chr->getPosition();
    // The touch rectangle begins at the character's feet, so a point 2 above its position is
    // inside it.
    controller->touchEnded(at + engine::Point(0.f, 2.f));
    ASSERT_EQ(panels().size(), 1u);
    CslTown::UITips* panel = panels()[0];
    EXPECT_EQ(panel->getKind(), 10000);
    EXPECT_EQ(panel->getTipsUnit(), unit);
    EXPECT_EQ(panel->getStoredTouchPriority(), 30);
    EXPECT_EQ(testkit::labelText(panel, "text_tips"), "Feed");
    // The teller's figure in the placeholder, at its menu scale; only the
    // placeholder's own drawing is cleared.
    ASSERT_NE(panel->getFigure(), nullptr);
    EXPECT_FLOAT_EQ(panel->getFigure()->getScale(), 0.5f);
    auto* holder = dynamic_cast<engine::ui::Widget*>(panel->getFigure()->getParent());
    ASSERT_NE(holder, nullptr);
    // The placeholder is made transparent and the figure put below it, which works only because
    // the opacity isn't passed on to children.
    EXPECT_EQ(holder->getOpacity(), 0);
    EXPECT_EQ(panel->getFigure()->getDisplayedOpacity(), 255);
    pump.step(30);
    // The character must stand still for as long as the panel is open, and go on from the same
    // spot afterwards.
    EXPECT_EQ(chr->getPosition(), at) << "paused under the panel";
    // Buttons are compared by the beginning of their name, so this longer name closes the panel
    // too.
    InputManager::getInstance()->touchEvent("UITips.close_x", InputManager::TOUCH_EVENT_ENDED);
    pump.step(1);
    EXPECT_TRUE(panels().empty()) << "any name beginning UITips.close";
    pump.step(5);
    EXPECT_LT(chr->getPositionX(), at.x) << "walks on";
    EXPECT_EQ(unit->getState(), 1) << "and can be tapped again";
}

TEST_F(TownBuildTest, WithoutACastleTheTipsCharacterWalks384UnitsEachWayAtTheDefaultPace) {
    useUnits();
    useSampleModels();
    writeTips(R"({"id": 1, "unit": "10000", "preCon1": "UNIT", "preCon2": "10000", "unitLv": 1})");
    setUnits(R"([{"unitID": 10000, "lv": 1}])");
    CslTown::TipsUnit* unit = CslTown::setupTipsUnit(*controller);
    ASSERT_NE(unit, nullptr);
    ASSERT_NE(unit->getCharacter(), nullptr);
    // The points stay at 128 and 512, which is 384 units. The pace is the default 20.48 units a
    // second here and not the 72 that unit 10000's 25 frames would give.
    EXPECT_EQ(unit->getWalkTo(), engine::Point(512.f, 340.f));
    // 384 / 20.48 = 18.75 s a leg.
    pump.step(static_cast<int>(18.75f * 30.f) + 1);
    EXPECT_NEAR(unit->getCharacter()->getPositionX(), 512.f, 3.f);
    pump.step(static_cast<int>(18.75f * 30.f) + 1);
    EXPECT_NEAR(unit->getCharacter()->getPositionX(), 128.f, 3.f);
}

TEST_F(TownBuildTest, WithoutItsBalloonTheTipsCharacterOnlyWalksAndTapsPassIt) {
    useUnits();
    useSampleModels();
    // With a level of 0 this is an ordinary tip. At level 1 it would be a thank-you tip for this
    // unit and would take taps whatever the draw.
    writeTips(R"({"id": 1, "unit": "10000", "preCon1": "UNIT", "preCon2": "10000", "unitLv": 0})");
    setUnits(R"([{"unitID": 10000, "lv": 1}])");
    CslTown::TipsUnit* unit = nullptr;
    // Tries seeds until the balloon draw fails, which happens four times in five, so twenty tries
    // are plenty. The field is emptied each time, so the last character made is the one left
    // standing.
    for (unsigned seed = 1; seed <= 20 && !unit; ++seed) {
        Util::InitPresentationRand(seed);
        field->removeAllChildren();
        CslTown::TipsUnit* made = CslTown::setupTipsUnit(*controller);
        ASSERT_NE(made, nullptr);
        if (made->getState() == 0) unit = made;
    }
    ASSERT_NE(unit, nullptr) << "four towns in five";
    if (unit->getBalloon()) {
        EXPECT_FALSE(unit->getBalloon()->isVisible());
    }
    pump.step(10);
    const engine::Point at = unit->getCharacter()->getPosition();
    // A tap on the figure, and even a direct call of its action, opens nothing in this state, and
    // the walk isn't paused.
    controller->touchEnded(at + engine::Point(0.f, 2.f));
    unit->doAction();
    EXPECT_TRUE(panels().empty());
    pump.step(5);
    EXPECT_GT(unit->getCharacter()->getPositionX(), at.x) << "still walking";
}

TEST_F(TownBuildTest, ClosingThePanelAsksOnceForAMissingRewardAndTheAnswerMarksOrGivesIt) {
    useUnits();
    useSampleModels();
    InputManager::getInstance();
    // The closing brace is left off on purpose, so a case can add members such as "getWeaponIDs"
    // before it ends the record. The level tells the two apart: 1 makes a thank-you tip, 0 an
    // ordinary one.
    const std::string thanks = R"({"id": 1, "unit": "10000", "preCon1": "UNIT", "preCon2": "10000", "unitLv": 1)";
    const std::string plain = R"({"id": 2, "unit": "10000", "preCon1": "UNIT", "preCon2": "10000", "unitLv": 0)";
    const struct {
        const char* what;
        std::string tip;
        const char* owned;    // equipment owned before
        const char* answer;   // null: nothing is to be sent
        int err;
        const char* bugu;     // equipment the answer adds
        bool read;
        const char* dialog;   // "" for none
        bool reward;
    } cases[] = {
        {"thanks with its message", thanks + "}", "[]", R"({"messageTid": "DLT_TIP_THANKS"})", 0, "", true,
         "DLT_TIP_THANKS", false},
        {"thanks without a message", thanks + "}", "[]", R"({"messageTid": 5})", 0, "", true, "", false},
        {"thanks refused", thanks + "}", "[]", "{}", 3, "", false, "DLT_ERR_CONNECT", false},
        {"no equipment to give", plain + R"(, "getWeaponIDs": ""})", "[]", nullptr, 0, "", false, "", false},
        {"equipment missing", plain + R"(, "getWeaponIDs": "11,12", "getIconName": "icon_bugu"})",
         R"([{"buguID": 11}])", "{}", 0, R"([{"buguID": 12}])", false, "", true},
        {"equipment all owned", plain + R"(, "getWeaponIDs": "11,12"})", R"([{"buguID": 11}, {"buguID": 12}])",
         nullptr, 0, "", false, "", false},
        {"equipment refused", plain + R"(, "getWeaponIDs": "11"})", "[]", "{}", 3, "", false, "DLT_ERR_CONNECT",
         false},
    };
    // Two rules decide whether closing the panel asks the server. A thank-you tip asks as long as
    // it is unread, an ordinary tip only if it names equipment the player lacks. Owning 11 of
    // "11,12" therefore still asks, owning both doesn't.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Leftover characters and dialogs are cleared, as the counts of panels and rewards below
        // look at whole layers.
        field->removeAllChildren();
        for (auto* dialog : gui->getChildrenOfType<UIDialogBase>()) dialog->removeFromParent();
        writeTips(c.tip);
        setUnits(R"([{"unitID": 10000, "lv": 1}])");
        player->mThankyouTipsInfo.initWithJson(parse(R"({"thankyouTipsList": []})"));
        player->mBugus.releaseArray();
        player->mBugus.initArray(parse(std::string("{\"bugu\": ") + c.owned + "}"), "bugu", "buguID");
        const size_t before = server.envelopeCount();
        testkit::ActionScript script;
        if (c.answer) script.response = parse(c.answer);
        script.err = c.err;
        // The answer can carry new equipment for the player, and the reward window appears once
        // that equipment has arrived.
        if (*c.bugu) script.answerMembers["playerinfo"]["bugu"] = parse(c.bugu);
        server.script("castle/setTips", script);

        CslTown::TipsUnit* unit = CslTown::setupTipsUnit(*controller);
        ASSERT_NE(unit, nullptr);
        unit->setState(1);  // whatever the draw, the balloon shows
        controller->touchEnded(unit->getCharacter()->getPosition() + engine::Point(0.f, 2.f));
        ASSERT_EQ(panels().size(), 1u);
        closePanel();
        EXPECT_TRUE(panels().empty());
        // Waits a second and for the network to fall idle before comparing, so a request sent late
        // would still be noticed. The busy mark must not stay on either, or it would cover the
        // town for good.
        if (!c.answer) {
            pump.step(30);
            ASSERT_TRUE(waitFor([&] { return idle(); }));
            EXPECT_EQ(server.envelopeCount(), before) << "nothing sent";
            EXPECT_TRUE(!WaitingMark::mpInstance || WaitingMark::mpInstance->getState() != WaitingMark::STATE_ON);
            continue;
        }
        ASSERT_NE(WaitingMark::mpInstance, nullptr);
        EXPECT_EQ(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON) << "busy while it asks";
        ASSERT_TRUE(waitFor([&] { return server.envelopeCount() == before + 1 && idle(); }));
        net.step(2);
        const testkit::GameEnvelope sent = server.envelopes().back();
        EXPECT_EQ(sent.acts(), std::vector<std::string>{"castle/setTips"});
        EXPECT_EQ(sent.action("castle/setTips")["tipsID"], parse(c.tip)["id"]);
        // A thank-you tip is marked as read after a successful answer. Ordinary tips are not
        // marked, and a refusal changes nothing.
        EXPECT_EQ(player->mThankyouTipsInfo.isRead(static_cast<unsigned>(parse(c.tip)["id"].asInt())), c.read);
        EXPECT_EQ(testkit::lastDialogID(), c.dialog);
        const auto rewards = gui->getChildrenOfType<UIAvatarGetDialog>();
        ASSERT_EQ(rewards.size(), c.reward ? 1u : 0u);
        if (c.reward) {
            EXPECT_EQ(rewards[0]->getDialogID(), "DLT_MSG_avatar_get");
            EXPECT_EQ(rewards[0]->getIconName(), "icon_bugu");
            EXPECT_NE(player->getBuguInfo(12), nullptr) << "the answer's equipment";
        }
        EXPECT_NE(WaitingMark::mpInstance->getState(), WaitingMark::STATE_ON) << "the busy mark goes";
        // A second close asks again only while something is still missing.
        controller->touchEnded(unit->getCharacter()->getPosition() + engine::Point(0.f, 2.f));
        closePanel();
        pump.step(30);
        ASSERT_TRUE(waitFor([&] { return idle(); }));
        // After a success the tip is read or the equipment is owned, so the second close sends
        // nothing. After a refusal the reason to ask still holds, which makes two requests in
        // total.
        EXPECT_EQ(server.envelopeCount(), before + (c.err != 0 ? 2 : 1));
    }
}

TEST_F(TownBuildTest, TheGuidesPanelFromTheHUDShowsItsTextAndClosesWithoutAsking) {
    InputManager::getInstance();
    Util::TextManager::getInstance()->initWithJsonText(
        R"({"ParamArray": [{"tid": "TIPS_UNI_99999_01", "txtString": "Welcome"}]})");
    // The text is opened from the interface and not by a character, so the panel has no unit to
    // pause or resume and nothing to report to the server when it closes.
    controller->openTips(CslTown::UITips::kHUDTextID);
    ASSERT_EQ(panels().size(), 1u);
    CslTown::UITips* panel = panels()[0];
    EXPECT_EQ(panel->getKind(), 1);
    EXPECT_EQ(panel->getTipsUnit(), nullptr);
    EXPECT_EQ(testkit::labelText(panel, "text_tips"), "Welcome");
    // The button's name has to begin with the wanted one. A name that is too short fails, and null
    // is answered with false.
    EXPECT_TRUE(CslTown::UITips::checkBtn("UITips.close", "UITips.close"));
    EXPECT_FALSE(CslTown::UITips::checkBtn("UITips.clos", "UITips.close"));
    EXPECT_FALSE(CslTown::UITips::checkBtn(nullptr, "UITips.close"));
    InputManager::getInstance()->touchEvent("UITips.other", InputManager::TOUCH_EVENT_ENDED);
    pump.step(2);
    EXPECT_EQ(panels().size(), 1u) << "another button leaves it open";
    // The panel looks at the last released button on its frames. Clearing it keeps the ignored one
    // from being seen again in place of the close button.
    InputManager::getInstance()->clearLastReleased();
    closePanel();
    EXPECT_TRUE(panels().empty());
    pump.step(30);
    EXPECT_EQ(server.envelopeCount(), 0u);
}

TEST_F(TownBuildTest, TheSummonRingIsSmallUpToOneMediumAtTwoLargeFromThreeAndRemovesItselfAtItsEnd) {
    const struct {
        int kind;
        const char* a;
        const char* glowC;
    } cases[] = {{-3, "recallS01A", "recallS01C_kasan"}, {0, "recallS01A", "recallS01C_kasan"},
                 {1, "recallS01A", "recallS01C_kasan"}, {2, "recallM01A", "recallM01C_kasan"},
                 {3, "recallL01A", "recallL01C_kasan"}, {5, "recallL01A", "recallL01C_kasan"}};
    // The name is built from the size letter, "01", the part's letter and, for the glow, "_kasan".
    // Sizes go by kind: up to 1 it is S, 2 is M and from 3 on L, so numbers beyond the known kinds
    // still find an animation.
    for (const auto& c : cases) {
        EXPECT_EQ(CslTown::RecallRingNode::anmName(c.kind, 'A', false), c.a) << c.kind;
        EXPECT_EQ(CslTown::RecallRingNode::anmName(c.kind, 'C', true), c.glowC) << c.kind;
    }
    // Asked for before the models are loaded on the next line, which is the only moment this test
    // can see the refusal.
    EXPECT_EQ(CslTown::RecallRingNode::create(1, 0.1f), nullptr) << "no model, no ring";

    useSampleModels();
    CslTown::RecallRingNode* ring = CslTown::RecallRingNode::create(3, 0.1f);
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->getStep(), CslTown::RecallRingNode::STEP_WAIT);
    // Half as high as wide, so the ring looks as if it lies on the ground.
    EXPECT_FLOAT_EQ(ring->getScaleX(), 0.4f);
    EXPECT_FLOAT_EQ(ring->getScaleY(), 0.2f);
    field->addChild(ring);
    // The ring removes itself from the field when it is done. The extra reference keeps it alive
    // so that its parent can still be asked for.
    ring->retain();
    for (int frame = 0; frame < 30 * 30 && ring->getParent(); ++frame) pump.step();
    EXPECT_EQ(ring->getParent(), nullptr) << "removed after its end";
    ring->release();

    CslTown::RecallRingNode* broken = CslTown::RecallRingNode::create(2, 5.f);
    ASSERT_NE(broken, nullptr);
    field->addChild(broken);
    broken->retain();
    // Takes away one of the ring's own animation nodes. The ring then has to end early, since it
    // could wait for the end of that animation without limit.
    broken->getGlowNode()->removeFromParent();
    pump.step(2);
    EXPECT_EQ(broken->getParent(), nullptr) << "a missing animation node ends the ring";
    broken->release();
}

TEST_F(TownBuildTest, TheAppearEffectPutsARingUnderTheCharacterOnlyForAScaleOfZeroOrMore) {
    useSampleModels();
    const struct {
        int kind;
        float seconds;
        bool ring;
    } cases[] = {{2, 0.5f, true}, {3, 0.f, true}, {1, -1.f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CslTown::ChrNode* chr = controller->createChrNode(engine::Point(300.f, 120.f), "CST_RES", true, 0);
        ASSERT_NE(chr, nullptr);
        controller->addNodeToFieldLayer(chr, ObjNode::calcZOrder(120.f));
        const std::size_t rings = fieldChildren<CslTown::RecallRingNode>().size();
        // A time of 0 still makes a ring; a negative one is the way to ask for the effect without
        // it.
        chr->appearAction(c.kind, c.seconds);
        const auto after = fieldChildren<CslTown::RecallRingNode>();
        ASSERT_EQ(after.size(), rings + (c.ring ? 1 : 0));
        if (!c.ring) continue;
        const CslTown::RecallRingNode* ring = after.back();
        EXPECT_EQ(ring->getKind(), c.kind);
        EXPECT_EQ(ring->getPosition(), chr->getPosition());
        // The character's depth is 2000 - 120 = 1880, so the ring at 1879 is drawn just before it
        // and lies under its feet.
        EXPECT_EQ(ring->getLocalZOrder(), ObjNode::calcZOrder(120.f) - 1) << "just behind the character";
    }
}

// Every model the population places, with the animations it plays on it,
// is in the packaged model lists; the people carry a head point for their
// bubbles above their feet.
TEST_F(TownBuildTest, TheSampleModelsHoldEveryWorkerGuardEggAndPlazaPieceWithTheAnimationsTheTownPlays) {
    useSampleModels();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("cst_worker.plist");
    const struct {
        const char* model;
        std::vector<const char*> anms;
        bool person;
    } cases[] = {
        {"CST_RES", {"std"}, true},           {"CST_BSM", {"std"}, true},
        {"CST_EGG", {"std"}, true},           {"CST_DOC", {"std"}, true},
        {"CST_FRM", {"bst_sow"}, true},       {"CST_BRD", {"act"}, true},
        {"CST_TRN", {"act"}, true},           {"CST_ADV", {"act"}, true},
        {"CST_ADV2", {"stdB02", "act"}, true}, {"CST_BLD", {"std04B", "act04"}, true},
        {"CST_EXP", {"std"}, true},           {"CST_STG", {"act"}, true},
        {"CST_BNY", {"std"}, true},           {"CST_GRD", {"std", "act"}, true},
        {"EGG", {"std01"}, false},            {"POS", {"std", "act"}, false},
        {"INF", {"std", "act"}, false},       {"PRZ", {"std", "act"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        AEAnm::CreateInfo request;
        // A main item is asked for as the town does it, so the model is checked in a dressed
        // state.
        request.setModelName(c.model);
        request.addEquipItem("Main", 1);
        AEAnm::ChrNode* node = AEAnm::ChrNode::createUnit(request);
        ASSERT_NE(node, nullptr);
        for (const char* anm : c.anms) {
            // Both answers are needed: the first says the animation was accepted, the second that
            // it is the one now playing and not a fallback.
            EXPECT_TRUE(node->tryAnm(anm)) << anm;
            EXPECT_TRUE(node->isCurrentAnm(anm)) << anm;
        }
        EXPECT_GT(node->getDefRect().size.height, 0.f);
        if (!c.person) continue;
        engine::Point head;
        // The point named "hpbar" is where a bubble is hung. For people it must lie well above the
        // feet, otherwise the bubble would cover the figure; eggs and plaza pieces don't need it.
        ASSERT_TRUE(node->getNodePoint(head, "hpbar", false));
        EXPECT_GT(head.y, 40.f);
    }
}

// --- the population -------------------------------------------------------------------------------

TEST_F(TownBuildTest, EveryFriendsTrainingControllerStandsOnItsOwnersTrainingGroundNotByListPosition) {
    useUnits();
    useSampleModels();
    // The first friend has no unit and takes no column: the second friend's
    // ground is column 0, yet its controller keeps list position 1.
    setFriends(R"([{"userID": 200001, "name": "ALDER", "unitID": 0},
                   {"userID": 200002, "name": "BRIAR", "unitID": 10000, "lv": 4},
                   {"userID": 200003, "name": "CEDAR", "unitID": 10000, "lv": 2}])");
    controller->setupTown();
    const CslTown::AssistFriendInfoArr& friends = *CslTown::AssistFriendInfoArr::mpInstance;
    std::vector<CslTown::FriendTrainingCtrl*> ctrls = fieldChildren<CslTown::FriendTrainingCtrl>();
    ASSERT_EQ(ctrls.size(), 2u);
    const struct {
        unsigned int owner;
    } expected[] = {{200002}, {200003}};
    // The expected owners are found by user ID. Columns and controllers both leave out the first
    // friend, but the list keeps it, so comparing by list position would look at the wrong ground.
    for (size_t i = 0; i < ctrls.size(); ++i) {
        const BuildingNode* ground = friends.findByID(expected[i].owner)->mpTrainingNode;
        ASSERT_NE(ground, nullptr);
        EXPECT_EQ(ctrls[i]->getTouchRect().origin, ground->getTouchRect().origin) << expected[i].owner;
        EXPECT_EQ(ctrls[i]->getTouchRect().size, ground->getTouchRect().size) << expected[i].owner;
        // The controller and the unit stand 40 below the middle of the ground, and the depth is
        // taken from that point.
        EXPECT_EQ(ctrls[i]->getPosition(),
                  engine::Point(ground->getTouchRect().getMidX(), ground->getTouchRect().getMidY() - 40.f));
        EXPECT_EQ(ctrls[i]->getLocalZOrder(), ObjNode::calcZOrder(ctrls[i]->getPositionY()));
    }
    // Registered as touchable, each with a fresh tag.
    EXPECT_NE(ctrls[0]->getTag(), ctrls[1]->getTag());
    // The friend's unit stands where its controller does, then wanders.
    for (CslTown::FriendTrainingCtrl* ctrl : ctrls) {
        // No frame has passed since the town was set up, so the unit hasn't wandered off yet and
        // can be found by its position.
        int units = 0;
        for (CslTown::ChrNode* chr : fieldChildren<CslTown::ChrNode>()) units += chr->getPosition() == ctrl->getPosition();
        EXPECT_EQ(units, 1);
    }
}

TEST_F(TownBuildTest, ModelRequestsTakeTheUnitsCodeItsEquipmentItsDefaultLookOrItsEgg) {
    useUnits(R"({"ID": 10000, "mcode": "FIT", "eggEqType": 7, "dmyEqMain": "3,5", "dmyEqBody": "",
                 "dmyEqHead": "12", "dmyEqSub": ",4", "dmyEqFace": "2"})");
    ASSERT_TRUE(master->mMasterUnitBuguArray.initWithJsonText(std::string(R"({"BuguArray": [
        {"bguID": 501, "bguPPos1": "Main", "bguPIdx1": 2}, {"bguID": 502, "bguPPos1": "Main", "bguPIdx1": 6},
        {"bguID": 503, "bguPPos1": "Head", "bguPIdx1": 9}]})")));
    AEAnm::CreateInfo worn;
    // Item by item: 501 puts index 2 on "Main", 999 has no record and is passed over, 503 fills
    // "Head", and 502 replaces the main index with 6. The unit's record gives the model's name, so
    // without one the request fails.
    ASSERT_TRUE(CslTown::ObjLocator::initCreateInfo(worn, {501, 999, 503, 502}, 10000));
    EXPECT_EQ(worn.getModelName(), "FIT");
    EXPECT_EQ(worn.getEquipItemIndexWithLocName("Main"), 6) << "a later item of the same place replaces";
    EXPECT_EQ(worn.getEquipItemIndexWithLocName("Head"), 9);
    AEAnm::CreateInfo none;
    EXPECT_FALSE(CslTown::ObjLocator::initCreateInfo(none, {501}, 4242)) << "no unit record";

    AEAnm::CreateInfo look;
    CslTown::ObjLocator::initDefaultEquipCreateInfo(look, 10000);
    const struct {
        const char* location;
        int index;
    } parts[] = {{"Main", 3}, {"Body", 0}, {"Head", 12}, {"Sub", 0}, {"Face", 2}};
    // A default look may list several indexes separated by commas, and the first one counts: "3,5"
    // gives 3. An empty text and one that starts with a comma both give 0.
    for (const auto& c : parts) EXPECT_EQ(look.getEquipItemIndexWithLocName(c.location), c.index) << c.location;

    AEAnm::CreateInfo egg;
    // An egg is the same model for each unit; what differs is the item on "Main", taken here from
    // the unit's egg type 7.
    CslTown::ObjLocator::initEggCreateInfo(egg, 10000);
    EXPECT_EQ(egg.getModelName(), "EGG");
    EXPECT_EQ(egg.getEquipItemIndexWithLocName("Main"), 7);
}

TEST_F(TownBuildTest, ThePlazaStandsBeforeTheBarAt1800WithItsTouchRectanglesAndAMissingModelIsLeftOut) {
    // The sample plaza models, except the present box, which stays missing.
    useSampleModels({"PRZ"});
    makeCastleAndBar();

    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("nc_cmn_marks.plist");
    CslTown::ObjLocator locator(*controller);
    locator.locatePlaza();
    const engine::Point centre(bar->getTouchRect().getMidX(), bar->getTouchRect().getMidY());
    const struct {
        const char* name;
        engine::Point offset;
        engine::Rect area;
    } cases[] = {{"POS", {-128.f, -99.f}, {-50.f, 0.f, 100.f, 200.f}},
                 {"INF", {-3.f, -100.f}, {-60.f, -10.f, 120.f, 260.f}}};
    // The offsets are counted from the middle of the bar's lower part, and the touch areas from
    // the piece itself. The post, for example, stands 99 below that middle and can be tapped from
    // 50 left to 50 right of it and up to 200 above it.
    for (const auto& c : cases) {
        CslTown::PlazaTouchNode* node = controller->getPlazaTouchNode(c.name);
        ASSERT_NE(node, nullptr) << c.name;
        const engine::Point at = centre + c.offset;
        EXPECT_EQ(node->getName(), c.name);
        EXPECT_EQ(node->getPosition(), at);
        ASSERT_NE(node->getPlazaObject(), nullptr);
        EXPECT_EQ(node->getPlazaObject()->getPosition(), at);
        // The plaza has a fixed depth and isn't sorted by its height.
        EXPECT_EQ(node->getPlazaObject()->getLocalZOrder(), 1800);
        EXPECT_EQ(node->getTouchRect().origin, engine::Point(at.x + c.area.origin.x, at.y + c.area.origin.y));
        EXPECT_EQ(node->getTouchRect().size, c.area.size);
        ASSERT_NE(node->getBadge(), nullptr);
        EXPECT_EQ(node->getBadge()->getParent(), node->getPlazaObject());
        // Setting the count with the flag on also switches the piece to its active animation.
        controller->setPlazaBadgeCount(c.name, 3, true);
        EXPECT_EQ(node->getBadge()->getNumber(), 3);
        EXPECT_EQ(node->getAnm(), "act");
    }
    EXPECT_EQ(controller->getPlazaTouchNode("PRZ"), nullptr) << "no model, no present box";

    // A tap on the post opens the mail box over the town; while it is open
    // the field takes no taps, and once it is closed the post opens it again.
    CslTown::PlazaTouchNode* post = controller->getPlazaTouchNode("POS");
    const engine::Point postPoint(post->getTouchRect().getMidX(), post->getTouchRect().getMidY());
    gLogLines.clear();
    // A frame between two taps, here and below, so that each is handled as a tap of its own.
    pump.step();
    controller->touchEnded(postPoint);
    EXPECT_TRUE(logged("the plaza's POS"));
    CslTown::UIMailBox* mail = CslTown::UIMailBox::mpInstance;
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->getParent(), gui);
    EXPECT_TRUE(mail->isVisible());
    // The controller asks this before it takes a tap on the field. While a window such as the mail
    // box is open, the answer is false and the tap goes no further.
    EXPECT_FALSE(controller->checkCastleTownTopMenu());
    gLogLines.clear();
    pump.step();
    controller->touchEnded(postPoint);
    EXPECT_FALSE(logged("the plaza's POS")) << "the open mail box keeps the field from its taps";
    EXPECT_EQ(CslTown::UIMailBox::mpInstance, mail);
    // Closing takes effect with the next frame, after which the shared pointer is null and the
    // post can open a new box.
    mail->close();
    pump.step();
    EXPECT_EQ(CslTown::UIMailBox::mpInstance, nullptr);
    EXPECT_TRUE(controller->checkCastleTownTopMenu());
    pump.step();
    controller->touchEnded(postPoint);
    EXPECT_NE(CslTown::UIMailBox::mpInstance, nullptr);
    // The report board does not open the mail box.
    CslTown::UIMailBox::mpInstance->close();
    pump.step();
    CslTown::PlazaTouchNode* board = controller->getPlazaTouchNode("INF");
    controller->touchEnded(engine::Point(board->getTouchRect().getMidX(), board->getTouchRect().getMidY()));
    EXPECT_EQ(CslTown::UIMailBox::mpInstance, nullptr);
}

// --- the population's common steps -----------------------------------------------------------------

TEST_F(TownBuildTest, ABaseParamCentresTheNodeOnItsRectangleAndALevelLabelStartsHiddenAbove) {
    CslTown::ObjLocator locator(*controller);
    CslTown::TouchNode* node = CslTown::TouchNode::create();
    const engine::Rect rect(100.f, -300.f, 200.f, 160.f);
    // The middle of the rectangle is (100 + 200 / 2, -300 + 160 / 2) = (200, -220), and the depth
    // follows as 2000 + 220 = 2220. The call also adds the tag to the controller's list of
    // touchable nodes, without which a tap wouldn't find the node.
    locator.setBaseParam(node, rect, 4242);
    EXPECT_EQ(node->getTouchRect().origin, rect.origin);
    EXPECT_EQ(node->getTouchRect().size, rect.size);
    EXPECT_EQ(node->getTag(), 4242);
    EXPECT_EQ(node->getPosition(), engine::Point(200.f, -220.f));
    EXPECT_EQ(node->getLocalZOrder(), ObjNode::calcZOrder(-220.f));
    const std::vector<int>& touchable = controller->getTouchNodeTags();
    EXPECT_NE(std::find(touchable.begin(), touchable.end(), 4242), touchable.end());

    engine::LabelTTF* first = locator.createLabel("", "Helvetica-Bold", 50.f);
    engine::LabelTTF* second = locator.createLabel("", "Helvetica-Bold", 50.f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(first->isVisible());
    // Anchored at the bottom middle, so a label grows upward from the point it is placed at.
    EXPECT_EQ(first->getAnchorPoint(), engine::Point(0.5f, 0.f));
    EXPECT_EQ(first->getLocalZOrder(), CslTown::ObjLocator::kLabelZ);
    EXPECT_GE(first->getTag(), MainController::kFirstChrNodeTag);
    EXPECT_NE(first->getTag(), second->getTag()) << "every label takes a fresh tag";
    // Put over a building it keeps its tag at the gauges' depth.
    const int tag = locator.putLevelLabel(engine::Point(10.f, 20.f));
    auto* put = dynamic_cast<engine::LabelTTF*>(field->getChildByTag(tag));
    ASSERT_NE(put, nullptr);
    EXPECT_EQ(put->getLocalZOrder(), CslTown::ObjLocator::kGaugeZ);
    EXPECT_EQ(put->getPosition(), engine::Point(10.f, 20.f));
}

TEST_F(TownBuildTest, WorkersShowByTheirKindsHiredFlagTheEggKeeperAlwaysAndTheSkitManagerKnowsThem) {
    useWorkerModels();
    CslTown::ObjLocator locator(*controller);
    // Only the trainer's kind is hired. The farmer and the researcher must stay hidden, while the
    // egg keeper shows although its kind's flag isn't set.
    player->mCastleInfo.setWorkerFlag(CslTown::CSLT_WORKER_TRAINING, true);
    const engine::Point base(300.f, -200.f);
    const struct {
        CslTown::ECsltWorkerFlag kind;
        const char* model;
        const char* anm;
        bool faceLeft;
        bool visible;
        const char* playing;
    } cases[] = {
        {CslTown::CSLT_WORKER_FARM, "CST_FRM", "bst_sow", false, false, "std"},  // not hired; no such anm
        {CslTown::CSLT_WORKER_TRAINING, "CST_TRN", "walk", true, true, "walk"},
        {CslTown::CSLT_WORKER_LAB, "CST_EGG", "walk", true, true, "walk"},  // always there
        {CslTown::CSLT_WORKER_LAB, "CST_RES", "walk", false, false, "walk"},
    };
    for (const auto& c : cases) {
        const engine::Point offset(-72.f, 8.f);
        // A hidden worker is still made, registered under its kind and known to the skits, so
        // hiring one later only has to make it visible. The farm case also asks for an animation
        // the model lacks and ends up with "std".
        CslTown::ChrNode* worker = locator.locateWorkerC(c.kind, c.model, c.anm, base, offset, c.faceLeft, true, 1);
        ASSERT_NE(worker, nullptr) << c.model;
        EXPECT_EQ(worker->getParent(), field) << c.model;
        EXPECT_EQ(worker->getPosition(), base + offset) << c.model;
        EXPECT_EQ(worker->isVisible(), c.visible) << c.model;
        EXPECT_EQ(worker->getDir() < 0, c.faceLeft) << c.model;
        ASSERT_NE(worker->getAnmNode(), nullptr);
        EXPECT_EQ(worker->getAnmNode()->getModelName(), c.model);
        EXPECT_TRUE(worker->getAnmNode()->isCurrentAnm(c.playing)) << c.model;
        // The tags are grouped by worker kind, and a kind can have several members: the
        // laboratory's has two here.
        const std::vector<int> tags = controller->getWorkerNodeTags(c.kind);
        EXPECT_NE(std::find(tags.begin(), tags.end(), worker->getTag()), tags.end()) << c.model;
        EXPECT_EQ(controller->getSkitManager().getWorkerTag(c.model), worker->getTag()) << c.model;
        EXPECT_EQ(controller->getSkitManager().getWorkerCrtPos(c.model), base + offset) << c.model;
    }
    EXPECT_EQ(controller->getWorkerNodeTags(CslTown::CSLT_WORKER_LAB).size(), 2u);
    // A model that cannot be made gives no worker and no skit actor.
    EXPECT_EQ(locator.locateWorkerC(CslTown::CSLT_WORKER_FARM, "CST_NONE", "std", base, {}, false, false, 1), nullptr);
    EXPECT_EQ(controller->getSkitManager().getWorkerTag("CST_NONE"), -1);
    EXPECT_EQ(controller->getWorkerNodeTags(CslTown::CSLT_WORKER_FARM).size(), 1u);
}

TEST_F(TownBuildTest, GuardsStandOnTheirPointWithAHiddenModelAboveAndAreTheSkitsActorsThreeAndFour) {
    useWorkerModels();
    CslTown::ObjLocator locator(*controller);
    player->mGuards.initArray(parse(R"({"list": [{"placeFlg": 1}]})"), "list", "placeFlg");
    ASSERT_EQ(player->mGuards.size(), 1u);
    const struct {
        int type;
        bool flag;
        int actor;
    } cases[] = {{CslTown::GuardCtrl::kTypeVault, true, 3}, {CslTown::GuardCtrl::kTypeStorage, false, 4}};
    for (const auto& c : cases) {
        // Gives the two guards different x values, so their positions can't be mixed up.
        const engine::Point point(400.f + 100.f * c.type, -250.f);
        locator.locateGuard(player->mGuards[0], c.type, point, c.flag);
        ASSERT_FALSE(controller->getGuardCtrlNodeTags().empty());
        auto* guard = controller->getNodeByTag<CslTown::GuardCtrl>(controller->getGuardCtrlNodeTags().back());
        ASSERT_NE(guard, nullptr) << c.type;
        EXPECT_EQ(guard->getType(), c.type);
        EXPECT_EQ(guard->getGuardInfo(), player->mGuards[0]);
        EXPECT_EQ(guard->getFlag(), c.flag);
        EXPECT_EQ(guard->getPosition(), point);
        EXPECT_EQ(guard->getLocalZOrder(), ObjNode::calcZOrder(point.y));
        // The child node hangs 500 above the controller, apart from the guard's drawn model, which
        // is a node of the field in its own right and is found by its tag.
        EXPECT_EQ(guard->getChildNode()->getPosition(), engine::Point(0.f, 500.f));
        engine::Node* model = field->getChildByTag(guard->getAnmNodeTag());
        ASSERT_NE(model, nullptr) << c.type;
        EXPECT_FALSE(model->isVisible());
        EXPECT_EQ(model->getPosition(), point + engine::Point(0.f, 54.f));
        EXPECT_EQ(model->getLocalZOrder(), ObjNode::calcZOrder(point.y + 54.f));
        // Skits address guards by number, 3 for the vault's and 4 for the storage's, and start
        // from the model's position, 54 above the controller.
        EXPECT_EQ(controller->getSkitManager().getWorkerTag(c.actor), guard->getAnmNodeTag());
        EXPECT_EQ(controller->getSkitManager().getWorkerCrtPos(c.actor), model->getPosition());
    }
    // Without the guard's model and without a guard record the controller still stands.
    TearDown();
    SetUp();
    CslTown::ObjLocator bare(*controller);
    // No models are loaded after the restart, and no guard record is given. The controller is
    // still made and registered, with 0 in place of a model tag, and the skits have no actor for
    // this place.
    bare.locateGuard(nullptr, CslTown::GuardCtrl::kTypeVault, engine::Point(), true);
    ASSERT_EQ(controller->getGuardCtrlNodeTags().size(), 1u);
    auto* guard = controller->getNodeByTag<CslTown::GuardCtrl>(controller->getGuardCtrlNodeTags()[0]);
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->getAnmNodeTag(), 0);
    EXPECT_EQ(controller->getSkitManager().getWorkerTag(3), -1);
}

TEST_F(TownBuildTest, ControllersIconsAndTouchControllersNeedTheirRecordsAndTheRestNeedNone) {
    CslTown::PlayerInfo& p = *player;
    p.mLabs.initArray(parse(R"({"list": [{"labID": 3, "lv": 2}]})"), "list", "labID");
    p.mTrainings.initArray(parse(R"({"list": [{"position": 1, "lv": 2, "unitID": 10000}]})"), "list", "position");
    p.mFoods.initArray(parse(R"({"list": [{"foodID": 1, "type": 1}]})"), "list", "foodID");
    p.mBoosts.initArray(parse(R"({"list": [{"position": 1}]})"), "list", "position");
    ASSERT_FALSE(p.mLabs.empty());
    ASSERT_FALSE(p.mTrainings.empty());
    ASSERT_FALSE(p.mFoods.empty());
    ASSERT_FALSE(p.mBoosts.empty());
    CslTown::LabInfo* lab = p.mLabs[0];
    CslTown::TrainingInfo* training = p.mTrainings[0];
    CslTown::VaultInfo* vault = &p.mVault;
    MainController& c = *controller;
    using namespace CslTown;
    // Each row makes a controller twice, once with its record and once with null. The null
    // pointers for the icons are cast, because the template takes the record's type from the
    // argument and a bare nullptr has none to offer.
    const struct {
        const char* name;
        engine::Node* withRecord;
        engine::Node* without;
    } cases[] = {
        {"BuguMakeCtrl", BuguMakeCtrl::create(lab, c), BuguMakeCtrl::create(nullptr, c)},
        {"EggHatchCtrl", EggHatchCtrl::create(lab, c), EggHatchCtrl::create(nullptr, c)},
        {"SkillLvUpCtrl", SkillLvUpCtrl::create(lab, c), SkillLvUpCtrl::create(nullptr, c)},
        {"BuguKibiMakeCtrl", BuguKibiMakeCtrl::create(lab, c), BuguKibiMakeCtrl::create(nullptr, c)},
        {"LeaderSkillLvUpCtrl", LeaderSkillLvUpCtrl::create(lab, c), LeaderSkillLvUpCtrl::create(nullptr, c)},
        {"LabLvUpCtrl", LabLvUpCtrl::create(lab, c), LabLvUpCtrl::create(nullptr, c)},
        {"TrainingCtrl", TrainingCtrl::create(training, c), TrainingCtrl::create(nullptr, c)},
        {"TrnLvUpCtrl", TrnLvUpCtrl::create(training, c), TrnLvUpCtrl::create(nullptr, c)},
        {"FoodGrowCtrl", FoodGrowCtrl::create(p.mFoods[0], &p.mFoodStorage, &p.mFarm, c),
         FoodGrowCtrl::create(nullptr, &p.mFoodStorage, &p.mFarm, c)},
        {"FarmLvUpCtrl", FarmLvUpCtrl::create(&p.mFarm, c), FarmLvUpCtrl::create(nullptr, c)},
        {"StorageLvUpCtrl", StorageLvUpCtrl::create(&p.mFoodStorage, c), StorageLvUpCtrl::create(nullptr, c)},
        {"VaultCropCtrl", VaultCropCtrl::create(vault, c), VaultCropCtrl::create(nullptr, c)},
        {"VaultLvUpCtrl", VaultLvUpCtrl::create(vault, c), VaultLvUpCtrl::create(nullptr, c)},
        {"CenterWallLvUpCtrl", CenterWallLvUpCtrl::create(vault, c), CenterWallLvUpCtrl::create(nullptr, c)},
        {"SideWallLvUpCtrl", SideWallLvUpCtrl::create(vault, c), SideWallLvUpCtrl::create(nullptr, c)},
        {"CannonLvUpCtrl", CannonLvUpCtrl::create(vault, c), CannonLvUpCtrl::create(nullptr, c)},
        {"TreasureCtrl", TreasureCtrl::create(vault, c), TreasureCtrl::create(nullptr, c)},
        {"BuguCastleMakeCtrl", BuguCastleMakeCtrl::create(vault, c), BuguCastleMakeCtrl::create(nullptr, c)},
        {"LabCanSomethingIcon", CanSomethingIcon::create<LabCanSomethingIcon>(lab),
         CanSomethingIcon::create<LabCanSomethingIcon>(static_cast<LabInfo*>(nullptr))},
        {"TrainingCanSomethingIcon", CanSomethingIcon::create<TrainingCanSomethingIcon>(training),
         CanSomethingIcon::create<TrainingCanSomethingIcon>(static_cast<TrainingInfo*>(nullptr))},
        {"StorageCanSomethingIcon", CanSomethingIcon::create<StorageCanSomethingIcon>(&p.mFoodStorage),
         CanSomethingIcon::create<StorageCanSomethingIcon>(static_cast<FoodStorageInfo*>(nullptr))},
        {"FarmCanSomethingIcon", CanSomethingIcon::create<FarmCanSomethingIcon>(&p.mFarm),
         CanSomethingIcon::create<FarmCanSomethingIcon>(static_cast<FarmInfo*>(nullptr))},
        {"VaultCanSomethingIcon", CanSomethingIcon::create<VaultCanSomethingIcon>(vault),
         CanSomethingIcon::create<VaultCanSomethingIcon>(static_cast<VaultInfo*>(nullptr))},
        {"LabTouchCtrl", LabTouchCtrl::create(c, lab), LabTouchCtrl::create(c, nullptr)},
        {"TrnTouchCtrl", TrnTouchCtrl::create(c, training), TrnTouchCtrl::create(c, nullptr)},
    };
    // Creation itself refuses a missing record, so the code that places controllers can test the
    // result for null and leave that piece out.
    for (const auto& k : cases) {
        EXPECT_NE(k.withRecord, nullptr) << k.name;
        EXPECT_EQ(k.without, nullptr) << k.name;
    }
    // Those without a record always come.
    for (engine::Node* node :
         std::initializer_list<engine::Node*>{HQCanSomethingIcon::create(), StgPutBoxCtrl::create(c),
                                              GuardCtrl::create(c, nullptr, 1), BoostCtrl::create(c, p.mBoosts[0]),
                                              BoostCtrl::create(c, nullptr), HQTouchCtrl::create(c),
                                              FarmTouchCtrl::create(c), StrgTouchCtrl::create(c),
                                              BarTouchCtrl::create(c), SignTouchCtrl::create(c),
                                              FriendLabTouchCtrl::create(c), VaultTouchCtrl::create(c),
                                              RemainGauge::create(c), TrnUnitGauge::create(c),
                                              SkitStgCrop::create(c)})
        EXPECT_NE(node, nullptr);
    // The level-up controllers know their building.
    const struct {
        BldgLvUpCtrl* ctrl;
        EBuildingType kind;
    } kinds[] = {{LabLvUpCtrl::create(lab, c), BUILDING_TYPE_LAB},
                 {TrnLvUpCtrl::create(training, c), BUILDING_TYPE_TRAINING},
                 {FarmLvUpCtrl::create(&p.mFarm, c), BUILDING_TYPE_FARM},
                 {StorageLvUpCtrl::create(&p.mFoodStorage, c), BUILDING_TYPE_FOOD_STORAGE},
                 {VaultLvUpCtrl::create(vault, c), BUILDING_TYPE_VAULT},
                 {CenterWallLvUpCtrl::create(vault, c), BUILDING_TYPE_CENTER_WALL},
                 {SideWallLvUpCtrl::create(vault, c), BUILDING_TYPE_SIDE_WALL},
                 {CannonLvUpCtrl::create(vault, c), BUILDING_TYPE_CANNON}};
    for (const auto& k : kinds) EXPECT_EQ(k.ctrl->getBuildingType(), k.kind);
}

TEST_F(TownBuildTest, TouchControllersFindTheirLinkedControllersByTagAndLoseThemWhenTheyGo) {
    CslTown::ObjLocator locator(*controller);
    CslTown::VaultInfo* vault = &player->mVault;
    CslTown::VaultTouchCtrl* menu = CslTown::VaultTouchCtrl::create(*controller);
    const engine::Rect rect(0.f, -300.f, 100.f, 100.f);
    // Registers the controller under its kind and building ID and places it on its rectangle; the
    // ID 7 is what the lookup on the next line needs.
    ASSERT_TRUE(locator.putTouchCtrl(menu, rect, CslTown::BUILDING_TYPE_VAULT, 7));
    EXPECT_EQ(controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_VAULT, 7), menu);
    CslTown::VaultLvUpCtrl* lvUp = CslTown::VaultLvUpCtrl::create(vault, *controller);
    CslTown::TreasureCtrl* treasure = CslTown::TreasureCtrl::create(vault, *controller);
    // The growth controllers are placed before they are linked. The touch controller remembers
    // tags, and placing is what gives a controller its tag and its place on the field.
    ASSERT_TRUE(locator.putGrowCtrl(lvUp, rect, 0, nullptr));
    ASSERT_TRUE(locator.putGrowCtrl(treasure, rect, 0, nullptr));
    EXPECT_FALSE(locator.putGrowCtrl(nullptr, rect, 0, nullptr));
    menu->setLvUpCtrl(lvUp);
    menu->setVaultLvUpCtrl(lvUp);
    menu->setTreasureCtrl(treasure);
    menu->addGrowCtrl(treasure);
    EXPECT_EQ(menu->getLvUpCtrl(), lvUp);
    EXPECT_EQ(menu->getVaultLvUpCtrl(), lvUp);
    EXPECT_EQ(menu->getTreasureCtrl(), treasure);
    EXPECT_EQ(menu->getCannonLvUpCtrl(), nullptr) << "never linked";
    ASSERT_EQ(menu->getGrowCtrls().size(), 1u);
    // After this the link finds nothing under the tag and answers null, and the list of growth
    // controllers leaves the entry out. A stored pointer would still hold the address of a removed
    // node.
    treasure->removeFromParent();
    EXPECT_EQ(menu->getTreasureCtrl(), nullptr);
    EXPECT_TRUE(menu->getGrowCtrls().empty());
    // A friend's laboratory is not registered by kind; a tap on the vault opens its menu.
    CslTown::FriendLabTouchCtrl* friendLab = CslTown::FriendLabTouchCtrl::create(*controller);
    friendLab->setFriendID(200001);
    // A kind of -1 keeps the controller out of the register by kind, which is meant for the
    // player's own buildings. It can still be tapped, since the touch list is separate.
    ASSERT_TRUE(locator.putTouchCtrl(friendLab, engine::Rect(500.f, -300.f, 50.f, 50.f), -1, 0));
    EXPECT_EQ(controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_LAB, 0), nullptr);
    gLogLines.clear();
    pump.step();
    // The point lies in the vault's rectangle, which runs from x 0 to 100 and from y -300 to -200,
    // and outside the friend's, which begins at x 500.
    controller->touchEnded(engine::Point(50.f, -250.f));
    EXPECT_TRUE(menu->isMenuOpen());
    menu->closeMenu();
}

TEST_F(TownBuildTest, IconsRefreshByBuildingOrAllAndTheLaboratoryCharactersAreFoundByTag) {
    useWorkerModels();
    CslTown::ObjLocator locator(*controller);
    // Counts the calls instead of drawing something, so the test sees exactly which icons were
    // asked to refresh.
    struct CountingIcon : CslTown::CanSomethingIcon {
        int refreshes = 0;
        void refresh() override { ++refreshes; }
    };
    CountingIcon* icons[2] = {new CountingIcon(), new CountingIcon()};
    for (CountingIcon* icon : icons) {
        ASSERT_TRUE(icon->init());
        // Made with new and not with a create function, so the icon has to be initialised and
        // given to the reference counting by hand.
        icon->autorelease();
    }
    locator.putCanSomethingIcon(icons[0], CslTown::BUILDING_TYPE_LAB, 3, engine::Point(1.f, 2.f));
    locator.putCanSomethingIcon(icons[1], CslTown::BUILDING_TYPE_FARM, 1, engine::Point(3.f, 4.f));
    EXPECT_EQ(icons[0]->getLocalZOrder(), CslTown::ObjLocator::kGaugeZ);
    EXPECT_EQ(controller->getCanSomethingIconTag(CslTown::BUILDING_TYPE_LAB, 3), icons[0]->getTag());
    controller->refreshCanSomethingIcon(CslTown::BUILDING_TYPE_FARM, 1);
    EXPECT_EQ(icons[0]->refreshes, 0);
    EXPECT_EQ(icons[1]->refreshes, 1);
    // The kind for no building stands for all icons, so both counters go up, while the call before
    // it reached the farm's alone.
    controller->refreshCanSomethingIcon(CslTown::BUILDING_TYPE_NONE, 0);
    EXPECT_EQ(icons[0]->refreshes, 1);
    EXPECT_EQ(icons[1]->refreshes, 2);

    CslTown::ChrNode* smith =
        locator.locateWorkerC(CslTown::CSLT_WORKER_LAB, "CST_BSM", "std", engine::Point(), {}, false, false, 1);
    ASSERT_NE(smith, nullptr);
    controller->setLabChrNode(0, 3, smith);
    EXPECT_EQ(controller->getLabChrNode(0, 3), smith);
    EXPECT_EQ(controller->getLabChrNode(1, 3), nullptr);
    // The controller remembers the character by its tag, so once it has left the field the same
    // question is answered with null.
    smith->removeFromParent();
    EXPECT_EQ(controller->getLabChrNode(0, 3), nullptr) << "gone from the field";
}

// The laboratory's characters tell what waits there: the egg keeper's bubble
// while eggs wait to hatch, the other's while a unit's skill can be raised;
// neither while the laboratory is being built.
TEST_F(TownBuildTest, TheLaboratoryCharactersBubblesShowEggsToHatchAndSkillsToRaise) {
    useWorkerModels();
    // Unit 30000's skill 100 is raised from level 1 for money from unit level 1.
    ASSERT_TRUE(master->mMasterSkillArray.initWithJsonText(std::string(
        R"({"ParamArray": [{"nskillID": 101, "nskillLevel": 1, "nskillAction": 1, "nskillLvUpKeen": 500,
                           "nskillUnitLv": 1}, {"nskillID": 102, "nskillLevel": 2, "nskillAction": 1}]})")));
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(
        std::string(R"({"ParamArray": [{"ID": 30000, "nskillAction": 100}]})")));
    CslTown::ObjLocator locator(*controller);
    player->initWithJson(parse(R"({"lab": [{"labID": 3, "lv": 1}]})"));
    CslTown::LabInfo* lab = player->mLabs.findByID(3);
    ASSERT_NE(lab, nullptr);
    CslTown::ChrNode* chars[2] = {};
    // The laboratory's characters are kept by slot: 0 is the smith, whose bubble tells of skills,
    // and 1 the egg keeper.
    for (int slot : {0, 1}) {
        chars[slot] = locator.locateWorkerC(CslTown::CSLT_WORKER_LAB, slot == 0 ? "CST_BSM" : "CST_EGG", "std",
                                            engine::Point(), {}, false, false, 1);
        ASSERT_NE(chars[slot], nullptr);
        ASSERT_NE(chars[slot]->getBubble(), nullptr) << "the worker carries a bubble";
        controller->setLabChrNode(slot, 3, chars[slot]);
    }
    // A unit whose skill is below what the laboratory teaches, and one egg.
    const int unitID = 30000;
    ASSERT_GT(CslTown::GetUnitSkillParameter(unitID, 1)->nskillLvUpKeen, 0);
    const struct {
        bool building, eggs, unit;
        bool keeper, smith;
    } cases[] = {{false, false, false, false, false}, {false, true, false, true, false},
                 {false, false, true, false, true},   {true, true, true, false, false}};
    // In the last case eggs and a unit both wait, yet neither bubble may show, because the
    // laboratory itself is under construction.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.building) + std::to_string(c.eggs) + std::to_string(c.unit));
        lab->mIsBuild = c.building ? 1 : 0;
        lab->mLabState = c.building ? CslTown::LabInfo::STATE_LV_UP : 0;
        player->mDeck.mEggs.releaseArray();
        player->mDeck.mUnits.releaseArray();
        // The text is put together from the parts a case needs, and the comma is set only when
        // both are present. The eggs and units are released before, as a case without them has to
        // start from an empty deck.
        std::string info = "{";
        if (c.eggs) info += R"("unitEgg": [{"unitID": 10010}])";
        if (c.unit) info += std::string(c.eggs ? "," : "") + R"("unit": [{"unitID": )" + std::to_string(unitID) +
                            R"(, "lv": 99, "skillLevel": 1}])";
        player->initWithJson(parse(info + "}"));
        ASSERT_EQ(player->mDeck.mEggs.empty(), !c.eggs);
        // The bubbles don't watch the deck by themselves; this call compares the player's data
        // with them and switches them.
        controller->refreshFieldBadge();
        EXPECT_EQ(chars[1]->isVisibleBubble(), c.keeper) << "the egg keeper";
        EXPECT_EQ(chars[0]->isVisibleBubble(), c.smith) << "the skill";
    }
}

TEST_F(TownBuildTest, AFriendsLaboratorySkitActsOnTheActorOfItsKind) {
    // Each kind's file keeps the egg keeper busy.
    for (const char* file : {"tskit_friend_lab_usual.json", "tskit_friend_lab_unit.json", "tskit_friend_lab_bugu.json",
                             "tskit_friend_lab_skill.json"})
        std::ofstream(root + "/" + file)
            << R"({"ParamArray": [{"id": 1000, "wait": "1", "cmd": "idle", "param1": "CST_EGG", "param2": "100"}]})";
    useWorkerModels();
    CslTown::ChrNode* keeper = controller->createChrNode(engine::Point(5.f, 6.f), "CST_EGG", true, 0);
    ASSERT_NE(keeper, nullptr);
    controller->addNodeToFieldLayer(keeper, -1);
    CslTown::SkitManager& skits = controller->getSkitManager();
    // The command in the files names this actor, so it has to be known to the manager before a
    // skit runs.
    skits.setWorkerTag("CST_EGG", keeper->getTag());
    const struct {
        int kind;
        int egg, smith, researcher;
    } cases[] = {{74, -1, -1, -1}, {76, 7, -1, -1}, {77, -1, 7, -1}, {78, -1, -1, 7}};
    // One ID is passed in, and the kind decides which role gets it: the egg in 76, the smith in 77
    // and the researcher in 78. The others stay at -1, and kind 74 uses none.
    for (const auto& c : cases) {
        CslTown::SkitExe* exe = skits.runSkitByArgsForFriendLab(c.kind, engine::Point(1.f, 2.f), 7);
        ASSERT_NE(exe, nullptr) << c.kind;
        EXPECT_EQ(exe->getParent(), field);
        EXPECT_EQ(skits.getSkitTag(c.kind), exe->getTag());
        EXPECT_EQ(exe->getCenterPos(), engine::Point(1.f, 2.f));
        EXPECT_EQ(exe->getMyUnitID(), 0);
        EXPECT_EQ(exe->getFriendLabEggID(), c.egg) << c.kind;
        EXPECT_EQ(exe->getFriendLabBsmID(), c.smith) << c.kind;
        EXPECT_EQ(exe->getFriendLabResID(), c.researcher) << c.kind;
    }
    // Kind 75 has no file here: nothing starts.
    EXPECT_EQ(skits.runSkitByArgsForFriendLab(75, engine::Point(), -1), nullptr);
    EXPECT_FALSE(skits.getIsRunningSkit(75));
    // Slots outside 0 to 37 are ignored.
    skits.setWorkerTag(40, 5);
    EXPECT_EQ(skits.getWorkerTag(40), -1);
    skits.setStgPutBoxTag(9);
    EXPECT_EQ(skits.getStgPutBoxTag(), 9);
}

// --- the vault, the food storage, the bar, the signboard and the friends' laboratories -------------

namespace {

// A guest of the bar crowd: a town character of the crowd's unit near the bar.
std::vector<CslTown::ChrNode*> crowdOf(const std::vector<CslTown::ChrNode*>& all, const BuildingNode* upperBar) {
    std::vector<CslTown::ChrNode*> out;
    for (CslTown::ChrNode* chr : all) {
        // Guests stand between 779 and 894 above the upper bar's position, so 700 separates them
        // from other figures that share the model "FIT".
        const engine::Point d = chr->getPosition() - upperBar->getPosition();
        if (d.y > 700.f && chr->getAnmNode() && chr->getAnmNode()->getModelName() == "FIT") out.push_back(chr);
    }
    // In the order made: their tags count up.
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->getTag() < b->getTag(); });
    return out;
}

// The text for an ID, or a blank if there is no text manager, so the comparison with a label works
// in both cases.
const char* textOf(const char* id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    return texts ? texts->getText(id) : " ";
}

}  // namespace

TEST_F(TownBuildTest, TheSampleTownRegistersTheVaultFoodStorageBarSignboardAndFriendsLaboratoriesControllers) {
    useSamplePlayer(false);
    setFriends(R"([{"userID": 200001, "name": "ALDER", "unitID": 10000, "lv": 5, "labLv": 1, "labState": 0}])");
    setFriendCount(0);
    ASSERT_LT(player->getFriendCount(), player->getFriendMax()) << "room for friends: the signboard stands";
    controller->setupTown();
    // A copy of the list as it is right after the set-up, used for all the checks below.
    const auto touchable = controller->getTouchNodeTags();
    auto isTouchable = [&](const engine::Node* node) {
        return node && std::find(touchable.begin(), touchable.end(), node->getTag()) != touchable.end();
    };

    // The touch controllers by kind and building ID, each on its building's rectangle.
    const struct {
        CslTown::EBuildingType kind;
        int id;
    } ctrls[] = {{CslTown::BUILDING_TYPE_VAULT, 7}, {CslTown::BUILDING_TYPE_FOOD_STORAGE, 8},
                 {CslTown::BUILDING_TYPE_BAR_UPPER, 1}, {CslTown::BUILDING_TYPE_SIGNBOARD, 1}};
    // The numbers 7 and 8 come from the player's records, while bar and signboard have no record
    // and use 1. Each controller lies exactly on its building's rectangle.
    for (const auto& c : ctrls) {
        SCOPED_TRACE(c.kind);
        const BuildingNode* node = controller->getBldgNode(c.kind, 0);
        ASSERT_NE(node, nullptr);
        CslTown::BldgTouchBase* ctrl = controller->getBldgTouchCtrlPtr(c.kind, c.id);
        ASSERT_NE(ctrl, nullptr);
        EXPECT_EQ(ctrl->getTouchRect(), node->getTouchRect());
        EXPECT_EQ(ctrl->getPosition(), engine::Point(node->getTouchRect().getMidX(), node->getTouchRect().getMidY()));
        EXPECT_EQ(ctrl->getParent(), field);
        EXPECT_TRUE(isTouchable(ctrl));
    }
    EXPECT_NE(dynamic_cast<CslTown::VaultTouchCtrl*>(controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_VAULT, 7)),
              nullptr);
    EXPECT_NE(dynamic_cast<CslTown::StrgTouchCtrl*>(
                  controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_FOOD_STORAGE, 8)),
              nullptr);
    EXPECT_NE(dynamic_cast<CslTown::BarTouchCtrl*>(controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_BAR_UPPER, 1)),
              nullptr);
    EXPECT_NE(dynamic_cast<CslTown::SignTouchCtrl*>(controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_SIGNBOARD, 1)),
              nullptr);

    // The vault's growth controllers, all on its rectangle and touchable; the
    // level-up label shared by the vault's, walls' and cannon's level-ups,
    // one bar for all but the crop and the treasure, which has its own.
    const BuildingNode* vault = controller->getBldgNode(CslTown::BUILDING_TYPE_VAULT, 0);
    const engine::Rect& va = vault->getTouchRect();
    const engine::Point vc(va.getMidX(), va.getMidY());
    // The argument is a null pointer that carries nothing but its type, from which the lambda
    // derives the class to look for. It then checks what the vault's controllers have in common:
    // there is one of each, it lies on the vault, and it can be tapped.
    auto one = [&](auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        const auto all = fieldChildren<T>();
        EXPECT_EQ(all.size(), 1u) << typeid(T).name();
        T* ctrl = all.empty() ? nullptr : all.front();
        if (ctrl) {
            EXPECT_EQ(ctrl->getTouchRect(), va);
            EXPECT_EQ(ctrl->getPosition(), vc);
            EXPECT_TRUE(isTouchable(ctrl));
        }
        return ctrl;
    };
    auto* crop = one(static_cast<CslTown::VaultCropCtrl*>(nullptr));
    auto* lvUp = one(static_cast<CslTown::VaultLvUpCtrl*>(nullptr));
    auto* centreWall = one(static_cast<CslTown::CenterWallLvUpCtrl*>(nullptr));
    auto* sideWall = one(static_cast<CslTown::SideWallLvUpCtrl*>(nullptr));
    auto* cannon = one(static_cast<CslTown::CannonLvUpCtrl*>(nullptr));
    auto* treasure = one(static_cast<CslTown::TreasureCtrl*>(nullptr));
    auto* skins = one(static_cast<CslTown::BuguCastleMakeCtrl*>(nullptr));
    ASSERT_TRUE(crop && lvUp && centreWall && sideWall && cannon && treasure && skins);
    EXPECT_EQ(crop->getRemainGauge(), nullptr);
    EXPECT_EQ(crop->getLebelTag(), 0);
    ASSERT_NE(lvUp->getRemainGauge(), nullptr);
    EXPECT_EQ(lvUp->getRemainGauge()->getPosition(), vc);
    EXPECT_EQ(lvUp->getRemainGauge()->getLocalZOrder(), 5100);
    for (CslTown::GrowCtrlBase* ctrl : {static_cast<CslTown::GrowCtrlBase*>(centreWall), static_cast<CslTown::GrowCtrlBase*>(sideWall),
                                        static_cast<CslTown::GrowCtrlBase*>(cannon), static_cast<CslTown::GrowCtrlBase*>(skins)})
        EXPECT_EQ(ctrl->getRemainGauge(), lvUp->getRemainGauge());
    ASSERT_NE(treasure->getRemainGauge(), nullptr);
    EXPECT_NE(treasure->getRemainGauge(), lvUp->getRemainGauge());
    EXPECT_EQ(treasure->getRemainGauge()->getPosition(), vc);
    auto* label = controller->getNodeByTag<engine::LabelTTF>(lvUp->getLebelTag());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), vc);
    EXPECT_EQ(label->getLocalZOrder(), 5100);
    // The label of the level is shared in the same way. The skins' controller uses the shared bar
    // but no label, so its tag stays 0.
    for (CslTown::GrowCtrlBase* ctrl : {static_cast<CslTown::GrowCtrlBase*>(centreWall), static_cast<CslTown::GrowCtrlBase*>(sideWall),
                                        static_cast<CslTown::GrowCtrlBase*>(cannon)})
        EXPECT_EQ(ctrl->getLebelTag(), lvUp->getLebelTag());
    EXPECT_EQ(skins->getLebelTag(), 0);
    auto* vaultCtrl = dynamic_cast<CslTown::VaultTouchCtrl*>(controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_VAULT, 7));
    ASSERT_NE(vaultCtrl, nullptr);
    // Asks the touch controller for each part by name. A wrong link here would open another part's
    // action from the vault's menu.
    EXPECT_EQ(vaultCtrl->getVaultLvUpCtrl(), lvUp);
    EXPECT_EQ(vaultCtrl->getCenterWallLvUpCtrl(), centreWall);
    EXPECT_EQ(vaultCtrl->getSideWallLvUpCtrl(), sideWall);
    EXPECT_EQ(vaultCtrl->getCannonLvUpCtrl(), cannon);
    EXPECT_EQ(vaultCtrl->getTreasureCtrl(), treasure);
    EXPECT_EQ(vaultCtrl->getBuguCastleMakeCtrl(), skins);
    EXPECT_EQ(vaultCtrl->getLvUpCtrl(), lvUp);
    auto* vaultIcon = controller->getNodeByTag<CslTown::VaultCanSomethingIcon>(
        controller->getCanSomethingIconTag(CslTown::BUILDING_TYPE_VAULT, 7));
    ASSERT_NE(vaultIcon, nullptr);
    EXPECT_EQ(vaultIcon->getPosition(), vc + engine::Point(64.f, 118.f));
    EXPECT_EQ(vaultIcon->getLocalZOrder(), 5100);
    EXPECT_NE(controller->getCannonSprite(), nullptr) << "the cannon stands on the castle";

    // The food storage: its level-up with bar and label, icon, controller link.
    const BuildingNode* storage = controller->getBldgNode(CslTown::BUILDING_TYPE_FOOD_STORAGE, 0);
    const engine::Rect& sa = storage->getTouchRect();
    const engine::Point sc(sa.getMidX(), sa.getMidY());
    const auto storageUps = fieldChildren<CslTown::StorageLvUpCtrl>();
    ASSERT_EQ(storageUps.size(), 1u);
    CslTown::StorageLvUpCtrl* storageUp = storageUps.front();
    EXPECT_EQ(storageUp->getTouchRect(), sa);
    ASSERT_NE(storageUp->getRemainGauge(), nullptr);
    // The bar sits to the upper left of the storage's middle and not on it, unlike the vault's.
    EXPECT_EQ(storageUp->getRemainGauge()->getPosition(), sc + engine::Point(-76.f, 32.f));
    ASSERT_NE(controller->getNodeByTag<engine::LabelTTF>(storageUp->getLebelTag()), nullptr);
    EXPECT_EQ(controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_FOOD_STORAGE, 8)->getLvUpCtrl(), storageUp);
    auto* storageIcon = controller->getNodeByTag<CslTown::StorageCanSomethingIcon>(
        controller->getCanSomethingIconTag(CslTown::BUILDING_TYPE_FOOD_STORAGE, 8));
    ASSERT_NE(storageIcon, nullptr);
    EXPECT_EQ(storageIcon->getPosition(), sc + engine::Point(112.f, 48.f));
    CslTown::SkitManager& skits = controller->getSkitManager();
    EXPECT_NE(controller->getNodeByTag<CslTown::SkitStgCrop>(skits.getStgSkitTag()), nullptr);
    EXPECT_NE(controller->getNodeByTag<CslTown::StgPutBoxCtrl>(skits.getStgPutBoxTag()), nullptr);
    const struct {
        const char* model;
        engine::Point at;
        int kind;
    } workers[] = {{"CST_BRD", sc + engine::Point(-96.f, -216.f), 1},
                   {"CST_STG", sc + engine::Point(96.f, -56.f), 4}};
    // The carrier belongs to kind 1 and the keeper to kind 4, so the two can be hired
    // independently although both stand at the storage.
    for (const auto& w : workers) {
        auto* chr = controller->getNodeByTag<CslTown::ChrNode>(skits.getWorkerTag(w.model));
        ASSERT_NE(chr, nullptr) << w.model;
        EXPECT_EQ(chr->getPosition(), w.at) << w.model;
        const std::vector<int> tags = controller->getWorkerNodeTags(w.kind);
        EXPECT_NE(std::find(tags.begin(), tags.end(), chr->getTag()), tags.end()) << w.model;
    }

    // Two guards: the vault's (type 2, flag set) and the food storage's
    // (type 1, flag clear), each at its building's bottom centre with its
    // hidden model 54 above it, on the player's first guard record.
    const auto guardTags = controller->getGuardCtrlNodeTags();
    ASSERT_EQ(guardTags.size(), 2u);
    const struct {
        int type;
        bool flag;
        engine::Rect area;
    } guards[] = {{2, true, va}, {1, false, sa}};
    // The guards are registered in the order in which the buildings are filled, the vault before
    // the storage, and the table follows that order.
    for (std::size_t i = 0; i < 2; ++i) {
        auto* guard = controller->getNodeByTag<CslTown::GuardCtrl>(guardTags[i]);
        ASSERT_NE(guard, nullptr);
        EXPECT_EQ(guard->getType(), guards[i].type);
        EXPECT_EQ(guard->getFlag(), guards[i].flag);
        EXPECT_EQ(guard->getGuardInfo(), player->mGuards[0]);
        // Bottom middle of the building, so a guard stands in front of it. The model's offset of
        // 54 is added on top of this point.
        const engine::Point at(guards[i].area.getMidX(), guards[i].area.getMinY());
        EXPECT_EQ(guard->getPosition(), at);
        auto* body = controller->getNodeByTag<AEAnm::ChrNode>(guard->getAnmNodeTag());
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getModelName(), "CST_GRD");
        EXPECT_EQ(body->getPosition(), at + engine::Point(0.f, 54.f));
        EXPECT_FALSE(body->isVisible());
    }

    // The bar's bunny; the friend's laboratory's touch controller, not
    // registered by kind.
    const BuildingNode* upper = controller->getBldgNode(CslTown::BUILDING_TYPE_BAR_UPPER, 0);
    // The bar's figure is known to the skits as "CST_EXC" and not by its model's name.
    auto* bunny = controller->getNodeByTag<CslTown::ChrNode>(skits.getWorkerTag("CST_EXC"));
    ASSERT_NE(bunny, nullptr);
    EXPECT_EQ(bunny->getPosition(), engine::Point(upper->getTouchRect().getMidX() + 64.f,
                                                  upper->getTouchRect().getMidY() - 64.f));
    EXPECT_EQ(skits.getWorkerTag("CST_EXC"), bunny->getTag());
    // The crowd list has four entries with one empty, which leaves three guests.
    EXPECT_EQ(crowdOf(fieldChildren<CslTown::ChrNode>(), upper).size(), 3u) << "three listed guests";
    const auto friendLabs = fieldChildren<CslTown::FriendLabTouchCtrl>();
    ASSERT_EQ(friendLabs.size(), 1u);
    EXPECT_EQ(friendLabs[0]->getFriendID(), 200001u);
    const BuildingNode* friendLab = controller->getFriendBldgNode(CslTown::BUILDING_TYPE_LAB, 0);
    ASSERT_NE(friendLab, nullptr);
    EXPECT_EQ(friendLabs[0]->getTouchRect(), friendLab->getTouchRect());
    EXPECT_TRUE(isTouchable(friendLabs[0]));
    // The friend's controller exists and can be tapped, but the register by kind doesn't answer
    // with it.
    EXPECT_NE(controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_LAB, 0), friendLabs[0]);
}

// The vault's eleven workers stand from its centre facing left, under their
// worker kinds and skit names; the cannon crew ("CST_ADV2") wear the
// equipped cannon skin's look, else the cannon level's, at least 1.
TEST_F(TownBuildTest, TheVaultsElevenWorkersStandFacingLeftAndTheCannonCrewWearTheCannonsLook) {
    useSamplePlayer(false);
    // Skin 3 names the look 4 for the crew and skin 6 names none, so both steps of the fallback
    // can be seen.
    ASSERT_TRUE(master->mMasterBuguCastleArray.initWithJsonText(R"({"ParamArray": [
        {"id": 3, "type": 3, "charaEquipID": 4}, {"id": 6, "type": 3, "charaEquipID": 0}]})"));
    BuildingNode* vault = makeBuilding(CslTown::BUILDING_TYPE_VAULT, 1);
    ASSERT_NE(vault, nullptr);
    controller->addBuildingNode(vault);
    const engine::Point centre(vault->getTouchRect().getMidX(), vault->getTouchRect().getMidY());
    const struct {
        const char* skins;
        int bullet;
        int crew;
    } looks[] = {{R"([{"buguID": 3, "equip": 1}])", 2, 4},
                 {R"([{"buguID": 6, "equip": 1}])", 2, 2},
                 {"[]", 0, 1}};
    const struct {
        const char* model;
        const char* anm;
        engine::Point at;
        int kind;
        bool crew;
        const char* skitName;
    } workers[] = {
        {"CST_ADV2", "stdB02", {500.f, 56.f}, 5, true, "CST_RE_ADV2"},
        {"CST_BLD", "std04B", {500.f, 56.f}, 5, false, "CST_RE_BLD2"},
        {"CST_BLD", "std04B", {500.f, 56.f}, 5, false, "CST_RE_BLD"},
        {"CST_ADV", "act", {500.f, 56.f}, 3, false, "CST_ADV_CARRY_TBOX"},
        {"CST_ADV", "act", {600.f, 0.f}, 3, false, "CST_ADV_CARRY_PERIODIC"},
        {"CST_ADV", "act", {500.f, 56.f}, 3, false, nullptr},
        {"CST_ADV2", "act", {500.f, 56.f}, 5, true, nullptr},
        {"CST_BLD", "act04", {500.f, 56.f}, 5, false, "CST_BLD3"},
        {"CST_BLD", "act04", {500.f, 56.f}, 5, false, "CST_BLD2"},
        {"CST_BLD", "act04", {64.f, 56.f}, 5, false, nullptr},
        {"CST_EXP", "std", {500.f, 56.f}, 6, false, "CST_EXP"},
    };
    // The crew's look comes from the equipped skin (4), then from the cannon's level record if the
    // skin gives 0 (2), and with neither it is raised to 1. The other workers keep look 1
    // throughout.
    for (const auto& look : looks) {
        SCOPED_TRACE(look.crew);
        wearSkins(look.skins);
        ASSERT_TRUE(master->mMasterCannonArray.initWithJsonText(
            R"({"ParamArray": [{"lv": 1, "charEquipBullet": )" + std::to_string(look.bullet) + "}]}"));
        const std::vector<CslTown::ChrNode*> before = fieldChildren<CslTown::ChrNode>();
        CslTown::ObjLocator locator(*controller);
        locator.locateVaultCtrl();
        // The workers of earlier rounds are still on the field, so only those added by this call
        // are compared.
        const std::vector<CslTown::ChrNode*> placed = placedSince(before);
        ASSERT_EQ(placed.size(), 11u);
        // The list is in the order of creation, which the table repeats row by row. Several rows
        // are alike in model and place and differ just in their skit name, so the order is what
        // tells them apart.
        for (std::size_t i = 0; i < placed.size(); ++i) {
            const auto& w = workers[i];
            SCOPED_TRACE(i);
            CslTown::ChrNode* chr = placed[i];
            ASSERT_NE(chr->getAnmNode(), nullptr);
            EXPECT_EQ(chr->getAnmNode()->getModelName(), w.model);
            EXPECT_TRUE(chr->getAnmNode()->isCurrentAnm(w.anm));
            const engine::Point at = centre + w.at;
            EXPECT_FLOAT_EQ(chr->getPositionX(), at.x);
            // The periodic carrier walks on the street and takes the fixed height 340; the others
            // stand at the vault's middle plus their offset.
            EXPECT_FLOAT_EQ(chr->getPositionY(), w.skitName && std::string(w.skitName) == "CST_ADV_CARRY_PERIODIC"
                                                     ? 340.f
                                                     : at.y);
            EXPECT_EQ(chr->getDir(), -1) << "facing left";
            EXPECT_EQ(chr->getAnmNode()->getEquipIndexMain(), w.crew ? look.crew : 1);
            EXPECT_TRUE(chr->isVisible()) << "every worker hired";
            const std::vector<int> kindTags = controller->getWorkerNodeTags(w.kind);
            EXPECT_NE(std::find(kindTags.begin(), kindTags.end(), chr->getTag()), kindTags.end());
            // Three workers have no skit name of their own in the table, so for them only kind and
            // appearance are checked.
            if (w.skitName) {
                EXPECT_EQ(controller->getSkitManager().getWorkerTag(w.skitName), chr->getTag());
            }
        }
    }
}

// Workers show by their kind's hired flag: the food storage's carrier is a
// farm worker (flag 1) and its storekeeper a storage worker (flag 4); the
// bar's bunny is the exchange's (flag 7).
TEST_F(TownBuildTest, TheStorageAndBarWorkersShowOnlyWhileTheirKindIsHired) {
    useSamplePlayer(false);
    BuildingNode* storage = makeBuilding(CslTown::BUILDING_TYPE_FOOD_STORAGE, 1);
    BuildingNode* upper = makeBuilding(CslTown::BUILDING_TYPE_BAR_UPPER, 1, 0, 300.f);
    ASSERT_NE(storage, nullptr);
    ASSERT_NE(upper, nullptr);
    controller->addBuildingNode(storage);
    controller->addBuildingNode(upper);
    const struct {
        int flags;
        bool carrier, keeper, bunny;
    } cases[] = {{255, true, true, true}, {255 & ~(1 << 1), false, true, true}, {255 & ~(1 << 4), true, false, true},
                 {255 & ~(1 << 7), true, true, false}, {0, false, false, false}};
    // Clears one bit at a time: 255 & ~2 is 253 and hides the carrier, 239 hides the keeper, 127
    // the bar's figure, and 0 hides all three. The workers are placed anew each round, and the
    // skit names then lead to the latest ones.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        player->mCastleInfo.mWorkerFlag.setBits(static_cast<uint32_t>(c.flags));
        CslTown::ObjLocator locator(*controller);
        locator.locateFoodStorageCtrl();
        locator.locateBar();
        CslTown::SkitManager& skits = controller->getSkitManager();
        auto shown = [&](const char* name) {
            auto* chr = controller->getNodeByTag<CslTown::ChrNode>(skits.getWorkerTag(name));
            // A figure that was never made counts as not shown, the same as one that is hidden.
            return chr && chr->isVisible();
        };
        EXPECT_EQ(shown("CST_BRD"), c.carrier);
        EXPECT_EQ(shown("CST_STG"), c.keeper);
        // The bunny acts in skits as the exchange clerk; its model name is no actor.
        EXPECT_EQ(shown("CST_EXC"), c.bunny);
        EXPECT_EQ(skits.getWorkerTag("CST_BNY"), -1);
    }
}

// The crowd before the bar: the first four entries of the player's crowd
// list that are not empty, then unit 10000's look up to two guests; only two
// in light mode. Guest 0 carries the chat badge (and the second badge while
// master value 646 is set), guest 1 the friend badge.
TEST_F(TownBuildTest, TheBarCrowdTakesTheFirstFourListedGuestsFillsUpToTwoAndShowsTwoInLightMode) {
    useSamplePlayer(false);
    BuildingNode* upper = makeBuilding(CslTown::BUILDING_TYPE_BAR_UPPER, 1, 0, 300.f);
    ASSERT_NE(upper, nullptr);
    controller->addBuildingNode(upper);
    const struct {
        const char* crowd;
        bool light;
        bool ownsUnit;
        int guests;
        int defaultLooks;  // guests in unit 10000's default look (Main 3)
    } cases[] = {
        {"[[11, 12], [], [11], [12]]", false, true, 3, 0},
        {"[[11, 12], [], [11], [12]]", true, true, 2, 0},
        {"[[11], [], [], [], [12]]", false, false, 2, 1},
        {"[]", false, false, 2, 2},
        {"[]", false, true, 2, 0},
        {"[[11], [12], [11], [12], [11]]", false, true, 4, 0},
        {"[[11], [12], [11], [12], [11]]", true, true, 2, 0},
    };
    // Only the first four places of the list are looked at, and empty ones among them are passed
    // over. In [[11], [], [], [], [12]] the fifth entry is therefore out of reach, and one filler
    // joins the single guest.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.crowd) + (c.light ? " light" : ""));
        // Takes away the guests of the round before, as the crowd is always added to what stands
        // there.
        for (CslTown::ChrNode* guest : crowdOf(fieldChildren<CslTown::ChrNode>(), upper)) guest->removeFromParent();
        player->mBarMobChrInfoArr.initWithJson(parse(std::string(R"({"buguInfo": )") + c.crowd + "}"), "buguInfo");
        player->mOptionInfo.graphicRender = c.light ? 1 : 0;
        player->mDeck.mUnits.releaseArray();
        // Whether the player owns unit 10000 decides how fillers look: with the unit they don't
        // wear its default look, without it they do.
        if (c.ownsUnit) player->mDeck.mUnits.initArray(parse(R"({"unit": [{"unitID": 10000, "lv": 3}]})"), "unit", "unitID");
        CslTown::ObjLocator locator(*controller);
        locator.locateBarsMob(upper);
        const auto guests = crowdOf(fieldChildren<CslTown::ChrNode>(), upper);
        ASSERT_EQ(static_cast<int>(guests.size()), c.guests);
        int defaults = 0;
        for (CslTown::ChrNode* g : guests) defaults += g->getAnmNode()->getEquipIndexMain() == 3;
        EXPECT_EQ(defaults, c.defaultLooks);
        const engine::Point spots[] = {{428.f, 779.f}, {598.f, 808.f}, {425.f, 842.f}, {532.f, 894.f}};
        // The spots are given out to the guests actually placed and not to the list's places, so
        // an empty entry leaves no gap. In light mode the first two spots are used.
        for (std::size_t k = 0; k < guests.size(); ++k) {
            EXPECT_EQ(guests[k]->getPosition(), upper->getPosition() + spots[k]) << k;
            EXPECT_EQ(guests[k]->getDir(), -1) << k;
            EXPECT_NE(guests[k]->getBubble(), nullptr);
        }
    }
}

TEST_F(TownBuildTest, TheFirstGuestCarriesTheChatBadgesAndTheSecondTheFriendBadgeWhichTheControllerKeeps) {
    useSamplePlayer(false);
    BuildingNode* upper = makeBuilding(CslTown::BUILDING_TYPE_BAR_UPPER, 1, 0, 300.f);
    ASSERT_NE(upper, nullptr);
    for (int second : {0, 1}) {
        SCOPED_TRACE(second);
        // This value adds a second badge to the first guest; the badges are made along with the
        // guests, so the crowd is built once for each setting.
        setValueByID(646, second);
        for (CslTown::ChrNode* guest : crowdOf(fieldChildren<CslTown::ChrNode>(), upper)) guest->removeFromParent();
        CslTown::ObjLocator locator(*controller);
        locator.locateBarsMob(upper);
        const auto guests = crowdOf(fieldChildren<CslTown::ChrNode>(), upper);
        ASSERT_GE(guests.size(), 2u);
        auto badgesOf = [](CslTown::ChrNode* chr) {
            std::vector<Badge*> out;
            for (engine::Node* child : chr->getChildren())
                if (auto* b = dynamic_cast<Badge*>(child)) out.push_back(b);
            return out;
        };
        const auto chat = badgesOf(guests[0]);
        // The badges hang on the guest itself, so they move and vanish with the figure. The second
        // one mirrors the first on the other side of the head.
        ASSERT_EQ(chat.size(), second ? 2u : 1u);
        EXPECT_EQ(chat[0]->getBadgeType(), 0);
        EXPECT_EQ(chat[0]->getPosition(), engine::Point(30.f, 70.f));
        EXPECT_FLOAT_EQ(chat[0]->getScale(), 1.5f);
        if (second) {
            EXPECT_EQ(chat[1]->getBadgeType(), 1);
            EXPECT_EQ(chat[1]->getPosition(), engine::Point(-30.f, 70.f));
        }
        const auto friends = badgesOf(guests[1]);
        ASSERT_EQ(friends.size(), 1u);
        // The friend badge starts with the player's present number, while the other counts arrive
        // through the controller.
        EXPECT_EQ(friends[0]->getNumber(), player->getFriendBadgeCount());
        for (auto [badge, id] : {std::pair{chat[0], "TCHR_CHAT"}, std::pair{friends[0], "TCHR_FRIEND"}}) {
            ASSERT_EQ(badge->getChildrenOfType<liblabelttfdecoration::LabelTTFDecorationCache>().size(), 1u);
            auto* label = badge->getChildrenOfType<liblabelttfdecoration::LabelTTFDecorationCache>().front();
            EXPECT_STREQ(label->getString(), textOf(id));
            EXPECT_EQ(label->getPosition(), engine::Point(0.f, -20.f));
            EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
            EXPECT_TRUE(label->isVisible());
        }
        // Later changes go through the controller, which has to keep hold of the badges made last.
        // The second round shows that it doesn't stay with those of the guests removed before.
        controller->setChatBadgeCount(4);
        controller->setFriendBadgeCount(6);
        EXPECT_EQ(chat[0]->getNumber(), 4) << "the controller keeps the chat badge";
        EXPECT_EQ(friends[0]->getNumber(), 6) << "and the friend badge";
        if (second) {
            controller->setChatApplyBadgeCount(2);
            EXPECT_EQ(chat[1]->getNumber(), 2);
        }
    }
}

// A friend's laboratory gets its researcher, smith and egg keeper (and by
// its state the doctor or the egg) and its skit, in full graphics only; a
// friend without a training ground gets neither unit nor actors.
TEST_F(TownBuildTest, FriendsLaboratoriesGetTheirActorsAndSkitByStateInFullGraphicsOnly) {
    useSamplePlayer(false);
    // Each skit keeps the friend's researcher busy.
    for (const char* file : {"tskit_friend_lab_usual.json", "tskit_friend_lab_lvup.json", "tskit_friend_lab_unit.json",
                             "tskit_friend_lab_bugu.json", "tskit_friend_lab_skill.json"})
        std::ofstream(root + "/" + file) << R"({"ParamArray": [{"id": 1000, "wait": "1", "cmd": "idle",
                                                 "param1": "CST_RES_FRIEND", "param2": "100"}]})";
    const struct {
        int state;
        bool light;
        int skit;         // 0: none
        const char* actor;  // whose tag the skit gets, null for -1
        bool doctor, egg;
    } cases[] = {{0, false, 74, nullptr, false, false}, {1, false, 75, nullptr, true, false},
                 {2, false, 76, "CST_EGG", false, true},  {3, false, 77, "CST_BSM", false, false},
                 {4, false, 78, "CST_RES", false, false}, {5, false, 0, nullptr, false, false},
                 {2, true, 0, nullptr, false, false}};
    // States 0 to 4 choose the skits 74 to 78. State 5 is unknown and starts none, but the three
    // standing actors still come. Light graphics leaves out the actors and the skit together.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.state) + (c.light ? " light" : ""));
        player->mOptionInfo.graphicRender = c.light ? 1 : 0;
        setFriends(R"([{"userID": 200001, "name": "ALDER", "unitID": 10000, "lv": 5, "labUnitID": 0, "labState": )" +
                   std::to_string(c.state) + "}]");
        CslTown::AssistFriendInfo* f = (*CslTown::AssistFriendInfoArr::mpInstance)[0];
        // Normally the layout fills in these two pointers. They are set by hand here, because the
        // test runs just the step that places the friends' figures.
        f->mpLabNode = makeBuilding(CslTown::BUILDING_TYPE_LAB, 1, 200001, 900.f);
        f->mpTrainingNode = makeBuilding(CslTown::BUILDING_TYPE_TRAINING, 1, 200001, 1400.f);
        ASSERT_NE(f->mpLabNode, nullptr);
        const engine::Rect& lab = f->mpLabNode->getTouchRect();
        const engine::Point at(lab.getMidX(), lab.getMidY() + 80.f);
        CslTown::SkitManager& skits = controller->getSkitManager();
        // Tags from earlier rounds stay in the manager, so a new skit is recognised by a changed
        // tag and not by its presence. The list is indexed by kind - 74.
        std::vector<int> skitsBefore;
        for (int kind = 74; kind <= 78; ++kind) skitsBefore.push_back(skits.getSkitTag(kind));
        const std::vector<CslTown::ChrNode*> before = fieldChildren<CslTown::ChrNode>();
        CslTown::ObjLocator locator(*controller);
        locator.locateFriendCharacter();
        const std::vector<CslTown::ChrNode*> placed = placedSince(before);
        // The friend's own unit comes first, then the actors; its training
        // controller keeps a remaining-time bar under the unit.
        const std::size_t actors = c.light ? 0 : 3 + (c.doctor ? 1 : 0);
        // One friend's unit plus, in full graphics, three actors, and the doctor as a fourth while
        // the laboratory is being raised.
        ASSERT_EQ(placed.size(), 1 + actors);
        const auto trainings = fieldChildren<CslTown::FriendTrainingCtrl>();
        ASSERT_FALSE(trainings.empty());
        // The controllers of earlier rounds are still on the field. Tags count up, so the highest
        // one belongs to the round just placed.
        CslTown::RemainGauge* bar = (*std::max_element(trainings.begin(), trainings.end(), [](auto* a, auto* b) {
                                        return a->getTag() < b->getTag();
                                    }))->getRemainGauge();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->getPosition(), placed[0]->getPosition() + engine::Point(8.f, -60.f));
        EXPECT_EQ(bar->getLocalZOrder(), 5100);
        const char* models[] = {"CST_RES", "CST_BSM", "CST_EGG", "CST_DOC"};
        const int indexes[] = {29, 30, 31, 32};
        for (std::size_t i = 0; i < actors; ++i) {
            CslTown::ChrNode* chr = placed[1 + i];
            EXPECT_EQ(chr->getAnmNode()->getModelName(), models[i]);
            EXPECT_EQ(chr->getPosition(), at);
            // All actors stand on the same point, 80 above the laboratory's middle. The egg keeper
            // gets one depth more, so it is drawn in front of the others.
            EXPECT_EQ(chr->getLocalZOrder(), ObjNode::calcZOrder(at.y) + (i == 2 ? 1 : 0)) << models[i];
            EXPECT_EQ(skits.getWorkerTag(indexes[i]), chr->getTag()) << models[i];
        }
        auto* egg = controller->getNodeByTag<AEAnm::AnmNode>(skits.getWorkerTag(33));
        if (c.egg) {
            ASSERT_NE(egg, nullptr);
            EXPECT_TRUE(egg->isCurrentAnm("std01"));
            EXPECT_EQ(egg->getPosition(), at);
        }
        // The skits of the other kinds must not have been touched, which catches a state that
        // starts the wrong one or two at once.
        for (int kind = 74; kind <= 78; ++kind) {
            if (kind != c.skit) {
                EXPECT_EQ(skits.getSkitTag(kind), skitsBefore[kind - 74]) << kind;
            }
        }
        if (!c.skit) continue;
        auto* skit = controller->getNodeByTag<CslTown::SkitExe>(skits.getSkitTag(c.skit));
        ASSERT_NE(skit, nullptr) << c.skit;
        EXPECT_NE(skit->getTag(), skitsBefore[c.skit - 74]);
        EXPECT_EQ(skit->getKind(), c.skit);
        EXPECT_EQ(skit->getCenterPos(), engine::Point(lab.getMidX(), lab.getMinY()));
        // The actor a skit is given is the friend's own, from the slots 29 to 31, and not the
        // player's figure with the same model name.
        const int actorTag =
            c.actor ? skits.getWorkerTag(c.actor == std::string("CST_RES")   ? 29
                                         : c.actor == std::string("CST_BSM") ? 30
                                                                             : 31)
                    : -1;
        // Reads the role that belongs to the kind; 74 and 75 have none, so both sides of the
        // comparison are -1 there.
        const int given = c.skit == 76 ? skit->getFriendLabEggID()
                          : c.skit == 77 ? skit->getFriendLabBsmID()
                          : c.skit == 78 ? skit->getFriendLabResID()
                                         : -1;
        EXPECT_EQ(given, actorTag);
    }

    // Without its training ground a friend gets neither its unit nor its laboratory's actors.
    player->mOptionInfo.graphicRender = 0;
    setFriends(R"([{"userID": 200002, "name": "BRIAR", "unitID": 10000, "lv": 2, "labState": 0}])");
    (*CslTown::AssistFriendInfoArr::mpInstance)[0]->mpLabNode = makeBuilding(CslTown::BUILDING_TYPE_LAB, 1, 200002);
    const std::size_t before = fieldChildren<CslTown::ChrNode>().size();
    const int skitBefore = controller->getSkitManager().getSkitTag(74);
    CslTown::ObjLocator locator(*controller);
    // The friend has a laboratory but no training ground. Both figures and skit depend on the
    // training ground being there, so nothing at all is added, not even the actors whose building
    // exists.
    locator.locateFriendCharacter();
    EXPECT_EQ(fieldChildren<CslTown::ChrNode>().size(), before);
    EXPECT_EQ(controller->getSkitManager().getSkitTag(74), skitBefore);
}

// --- the population of the castle, laboratory, training ground and farm -----------------------------

// The player's laboratory 3, training ground 1 with unit 10000 (level 3,
// 40 exp) and its boost, farm 5 with two crops (kind 1 and none), and the
// laboratory's and training ground's workers hired (the farmer is not).
const char* const kPopulatedPlayer = R"({
    "castleInfo": {"castleLv": 1, "workerFlag": 5},
    "lab": [{"labID": 3, "lv": 1}],
    "training": [{"position": 1, "lv": 1, "unitID": 10000}],
    "boost": [{"position": 1}],
    "farm": [{"farmID": 5, "lv": 1}],
    "storage": [{"storageID": 6, "lv": 1}],
    "food": [{"foodID": 1, "type": 1}, {"foodID": 2, "type": 0}],
    "unit": [{"unitID": 10000, "lv": 3, "exp": 40}]})";

TEST_F(TownBuildTest, TheSampleTownRegistersTheCastleLaboratoryTrainingGroundAndFarmWithTheirPieces) {
    useUnits();
    useWorkerModels();
    // Food kind 1 is drawn with a model that useWorkerModels provides. Kind 0 has no record, which
    // is the second crop's case.
    ASSERT_TRUE(master->mMasterFoodArray.initWithJsonText(std::string(R"({"ParamArray": [{"id": 1, "mdl": "CROP_A"}]})")));
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("nc_cmn_marks.plist");
    // Replaces the player's data before the town is built. The worker flag 5 has bits 0 and 2 set,
    // so bit 1, the farm's, is clear and the sower has to stay hidden.
    CslTown::UpdateCurrentUserWithJson(parse(kPopulatedPlayer));
    controller->setupTown();
    auto centre = [&](CslTown::EBuildingType kind) {
        const engine::Rect& r = controller->getBldgNode(kind, 0)->getTouchRect();
        return engine::Point(r.getMidX(), r.getMidY());
    };
    auto touchable = [&](int tag) {
        const std::vector<int>& tags = controller->getTouchNodeTags();
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    };
    auto gaugeAt = [&](CslTown::RemainGauge* gauge, const engine::Point& at) {
        return gauge && gauge->getParent() == field && gauge->getPosition() == at &&
               gauge->getLocalZOrder() == CslTown::ObjLocator::kGaugeZ;
    };
    // Every building: its touch controller on its rectangle and its can-do icon.
    const struct {
        CslTown::EBuildingType kind;
        int id;
        engine::Point icon;
    } buildings[] = {{CslTown::BUILDING_TYPE_CASTLE, 1, {64.f, 96.f}},
                     {CslTown::BUILDING_TYPE_LAB, 3, {160.f, 112.f}},
                     {CslTown::BUILDING_TYPE_TRAINING, 1, {168.f, 108.f}},
                     {CslTown::BUILDING_TYPE_FARM, 5, {112.f, 28.f}}};
    // The ID is part of the lookup: the laboratory and the farm are found under the IDs of their
    // records, 3 and 5, the castle under a fixed 1 and the training ground under its position.
    for (const auto& b : buildings) {
        const BuildingNode* node = controller->getBldgNode(b.kind, 0);
        ASSERT_NE(node, nullptr) << b.kind;
        CslTown::BldgTouchBase* touch = controller->getBldgTouchCtrlPtr(b.kind, b.id);
        ASSERT_NE(touch, nullptr) << b.kind;
        EXPECT_EQ(touch->getParent(), field);
        EXPECT_EQ(touch->getTouchRect().origin, node->getTouchRect().origin) << b.kind;
        EXPECT_EQ(touch->getTouchRect().size, node->getTouchRect().size) << b.kind;
        EXPECT_EQ(touch->getPosition(), centre(b.kind)) << b.kind;
        EXPECT_TRUE(touchable(touch->getTag())) << b.kind;
        engine::Node* icon = field->getChildByTag(controller->getCanSomethingIconTag(b.kind, b.id));
        ASSERT_NE(dynamic_cast<CslTown::CanSomethingIcon*>(icon), nullptr) << b.kind;
        EXPECT_EQ(icon->getPosition(), centre(b.kind) + b.icon) << b.kind;
        EXPECT_EQ(icon->getLocalZOrder(), CslTown::ObjLocator::kGaugeZ) << b.kind;
    }

    // The laboratory: six controllers sharing the label and the bar, the
    // touch controller linked to them, its three characters, its board hidden.
    const engine::Point lab = centre(CslTown::BUILDING_TYPE_LAB);
    auto* labTouch = dynamic_cast<CslTown::LabTouchCtrl*>(controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_LAB, 3));
    ASSERT_NE(labTouch, nullptr);
    EXPECT_EQ(labTouch->getLabInfo(), player->mLabs[0]);
    // The level-up is reached through the touch controller, the way the menu does it, and its
    // label and bar are the reference for the five jobs below.
    auto* labLvUp = dynamic_cast<CslTown::LabLvUpCtrl*>(labTouch->getLvUpCtrl());
    ASSERT_NE(labLvUp, nullptr);
    auto* label = dynamic_cast<engine::LabelTTF*>(field->getChildByTag(labLvUp->getLebelTag()));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getPosition(), lab + engine::Point(0.f, 120.f));
    EXPECT_EQ(label->getLocalZOrder(), CslTown::ObjLocator::kGaugeZ);
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(gaugeAt(labLvUp->getRemainGauge(), lab + engine::Point(0.f, 138.f)));
    const std::vector<CslTown::GrowCtrlBase*> jobs = {labTouch->getBuguMakeCtrl(), labTouch->getEggHatchCtrl(),
                                                      labTouch->getSkillLvUpCtrl(), labTouch->getBuguKibiMakeCtrl(),
                                                      labTouch->getLeaderSkillLvUpCtrl()};
    for (CslTown::GrowCtrlBase* job : jobs) ASSERT_NE(job, nullptr);
    // The laboratory does one thing at a time, so its jobs share the level-up's label and bar
    // instead of stacking their own at the same spot.
    for (CslTown::GrowCtrlBase* job : jobs) {
        EXPECT_EQ(job->getLebelTag(), labLvUp->getLebelTag());
        EXPECT_EQ(job->getRemainGauge(), labLvUp->getRemainGauge());
        EXPECT_EQ(job->getTouchRect().size, labTouch->getTouchRect().size);
        EXPECT_EQ(job->getPosition(), lab);
        EXPECT_TRUE(touchable(job->getTag()));
    }
    const struct {
        int slot;
        const char* model;
        engine::Point offset;
        bool left;
    } labWorkers[] = {{2, "CST_RES", {72.f, 56.f}, true}, {0, "CST_BSM", {0.f, 0.f}, false}, {1, "CST_EGG", {-72.f, 56.f}, false}};
    for (const auto& w : labWorkers) {
        CslTown::ChrNode* chr = controller->getLabChrNode(w.slot, 3);
        ASSERT_NE(chr, nullptr) << w.model;
        EXPECT_EQ(chr->getAnmNode()->getModelName(), w.model);
        EXPECT_EQ(chr->getPosition(), lab + w.offset) << w.model;
        EXPECT_EQ(chr->getDir() < 0, w.left) << w.model;
        EXPECT_TRUE(chr->isVisible()) << "the laboratory's workers are hired";
    }
    for (engine::Node* board : controller->getBldgNode(CslTown::BUILDING_TYPE_LAB, 0)->getPiecesByTag(CslTown::kTagNameBoard))
        EXPECT_FALSE(board->isVisible());

    // The training ground: the trainee, its controller with the bars, boost,
    // badge and unit bar, and the trainer.
    const engine::Point ground = centre(CslTown::BUILDING_TYPE_TRAINING);
    // The trainee stands 10 below the ground's middle, and its controller stands on the same point
    // and not in the middle.
    const engine::Point point = ground + engine::Point(0.f, -10.f);
    CslTown::TrainingCtrl* training = controller->getTrainingCtrl(10000);
    ASSERT_NE(training, nullptr);
    EXPECT_EQ(controller->getTrnCtrlNodeTags(), std::vector<int>{training->getTag()});
    EXPECT_TRUE(touchable(training->getTag()));
    EXPECT_EQ(training->getPosition(), point);
    EXPECT_EQ(training->getTouchRect().size, controller->getBldgNode(CslTown::BUILDING_TYPE_TRAINING, 0)->getTouchRect().size);
    auto* trainee = controller->getNodeByTag<CslTown::ChrNode>(training->getAnmNodeTag());
    ASSERT_NE(trainee, nullptr);
    EXPECT_EQ(trainee->getAnmNode()->getModelName(), "FIT");
    // Worker 19 is the trainee's place among the skit actors. Code that dresses the trainee anew
    // looks it up there.
    EXPECT_EQ(controller->getSkitManager().getWorkerTag(19), trainee->getTag());
    EXPECT_EQ(controller->getSkitManager().getWorkerCrtPos(19), point);
    EXPECT_TRUE(gaugeAt(training->getRemainGauge(), ground + engine::Point(-144.f, 112.f)));
    ASSERT_NE(training->getTrnUnitGauge(), nullptr);
    EXPECT_EQ(training->getTrnUnitGauge()->getPosition(), ground + engine::Point(-50.f, -30.f));
    EXPECT_EQ(training->getTrnUnitGauge()->getBldgLevel(), 1);
    EXPECT_EQ(training->getTrnUnitGauge()->getUnitID(), 10000);
    {
        // The bar shows the level the trainee's experience (40) has reached.
        CslTown::TrnUnitGauge* bar = training->getTrnUnitGauge();
        // The bar fills in its texts while it updates, so it needs a frame before the label can be
        // read.
        pump.step(1);
        const auto* matched = master->mMasterUnitLevelArray.getMatchedUnitLevelRecord(10000, 40);
        Util::LabelASFont* level = bar->getLabelAS(bar->getLvLabelIndex());
        ASSERT_NE(level, nullptr);
        // The expected text is derived from the same table the bar uses, with an empty text if no
        // level matches, so the check doesn't depend on the sample's numbers.
        EXPECT_EQ(level->getString(), matched && matched->ultLevel > 0 ? "Lv." + std::to_string(matched->ultLevel)
                                                                       : std::string());
    }
    ASSERT_NE(training->getBoostCtrl(), nullptr);
    EXPECT_EQ(training->getBoostCtrl()->getRecord(), player->getBoostInfoForTraining(1));
    EXPECT_EQ(training->getBoostCtrl()->getPosition(), ground + engine::Point(-120.f, 112.f));
    EXPECT_EQ(training->getBoostCtrl()->getLocalZOrder(), CslTown::ObjLocator::kGaugeZ);
    Badge* badge = controller->getTrainingBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getPosition(), ground + engine::Point(-192.f, 44.f));
    EXPECT_FLOAT_EQ(badge->getScale(), 1.5f);
    auto* trnLvUp = dynamic_cast<CslTown::TrnLvUpCtrl*>(
        controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_TRAINING, 1)->getLvUpCtrl());
    ASSERT_NE(trnLvUp, nullptr);
    // The level-up's bar is on the right of the ground and the training's on the left, so both can
    // be read at once.
    EXPECT_TRUE(gaugeAt(trnLvUp->getRemainGauge(), ground + engine::Point(144.f, 112.f)));
    ASSERT_NE(field->getChildByTag(trnLvUp->getLebelTag()), nullptr);
    EXPECT_EQ(field->getChildByTag(trnLvUp->getLebelTag())->getPosition(), trnLvUp->getPosition());
    const std::vector<int> trainers = controller->getWorkerNodeTags(CslTown::CSLT_WORKER_TRAINING);
    ASSERT_EQ(trainers.size(), 1u);
    EXPECT_EQ(field->getChildByTag(trainers[0])->getPosition(), ground + engine::Point(-96.f, -42.f));

    // The farm: a controller per crop at its place (the named kind's model
    // hidden one step behind), the level-up's bar, the sower without its flag.
    const BuildingNode* farmNode = controller->getBldgNode(CslTown::BUILDING_TYPE_FARM, 0);
    std::vector<CslTown::FoodGrowCtrl*> crops = fieldChildren<CslTown::FoodGrowCtrl>();
    ASSERT_EQ(crops.size(), 2u);
    // The places lie over the farm's ground.
    const engine::Rect& farmGround = farmNode->getTouchRect();
    // The fields' origin is computed from the farm's rectangle, and each crop adds the offset of
    // its number. The check that the point lies inside the rectangle guards against a wrong base.
    const engine::Point farmBase = CslTown::ObjLocator::farmFieldsOrigin(farmGround);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(crops[n]->getFoodInfo(), player->mFoods[n]);
        EXPECT_EQ(crops[n]->getPosition(), farmBase + CslTown::FoodGrowCtrl::getFoodOfs(n));
        EXPECT_TRUE(farmGround.containsPoint(crops[n]->getPosition())) << "over the farm's field";
        EXPECT_TRUE(touchable(crops[n]->getTag()));
    }
    // The crop's model is made hidden. Its depth is that of a point 10 lower than its own
    // position, which raises it by 10.
    engine::Node* crop = field->getChildByTag(crops[0]->getAnmNodeTag());
    ASSERT_NE(crop, nullptr);
    EXPECT_FALSE(crop->isVisible());
    EXPECT_EQ(crop->getLocalZOrder(), ObjNode::calcZOrder(crop->getPositionY() - 10.f));
    EXPECT_EQ(crops[1]->getAnmNodeTag(), 0) << "an entry without a food kind has no crop model";
    const engine::Point farm = centre(CslTown::BUILDING_TYPE_FARM);
    auto* farmLvUp = dynamic_cast<CslTown::FarmLvUpCtrl*>(
        controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_FARM, 5)->getLvUpCtrl());
    ASSERT_NE(farmLvUp, nullptr);
    EXPECT_TRUE(gaugeAt(farmLvUp->getRemainGauge(), farm + engine::Point(76.f, 32.f)));
    // The sower is a farm-kind worker (with the storage's carrier).
    const int sowerTag = controller->getSkitManager().getWorkerTag("CST_FRM");
    const std::vector<int> farmHands = controller->getWorkerNodeTags(CslTown::CSLT_WORKER_FARM);
    // The farm's group also holds the carrier from the storage, so the sower is looked for in it
    // and the group isn't expected to have one member.
    EXPECT_NE(std::find(farmHands.begin(), farmHands.end(), sowerTag), farmHands.end());
    engine::Node* sower = field->getChildByTag(sowerTag);
    ASSERT_NE(sower, nullptr);
    EXPECT_EQ(sower->getPosition(), farm + engine::Point(-72.f, 8.f));
    EXPECT_FALSE(sower->isVisible()) << "no hired farmer";
}

// A trainee re-dressed from a craft is made anew at the ground's centre
// + (0, -40) under its skit worker's tag, and keeps its bubble while
// experience waits to be collected.
TEST_F(TownBuildTest, ARedressedTraineeKeepsItsBubbleWhileExperienceWaits) {
    useUnits(R"({"ID": 10000, "mcode": "FIT", "frmMoveN": 25, "cstScale": 100, "levelTableID": 7})");
    // Level table 7: 2 experience a minute into a gauge of 500.
    ASSERT_TRUE(master->mMasterUnitLevelArray.initWithJsonText(std::string(R"({"ParamArray": [
        {"ultID": 7, "ultLevel": 3, "ultExp": 300, "ultExpGauge": 500, "ultExpAdd": 2},
        {"ultID": 7, "ultLevel": 4, "ultExp": 400, "ultExpGauge": 500, "ultExpAdd": 2}]})")));
    useWorkerModels();
    CslTown::UpdateCurrentUserWithJson(parse(kPopulatedPlayer));
    CslTown::TrainingInfo* record = player->mTrainings[0];
    // The training is made to have begun two hours ago. At 2 experience a minute that comes to
    // 240, below the gauge of 500, so there is something waiting to be collected and the gauge
    // isn't full.
    Util::DateTime start = controller->getVServerTime();
    start.setPastSec(start.mPassedSec - 2 * 3600);
    record->setStartDateTime(start);
    controller->setupTown();
    const CslTown::TrainingCtrl* training = controller->getTrainingCtrl(10000);
    ASSERT_NE(training, nullptr);
    ASSERT_GT(training->calcExpPub(record->mStartTime, controller->getVServerTime(), false), 0);
    const int tag = controller->getSkitManager().getWorkerTag(19);
    auto* before = controller->getNodeByTag<CslTown::ChrNode>(tag);
    ASSERT_NE(before, nullptr);
    // Hidden on purpose: if the new figure shows its bubble, that was decided from the waiting
    // experience and not copied from the old one.
    before->setVisibleBubble(false);
    CslTown::BuguMakeCtrl* bugu = CslTown::BuguMakeCtrl::create(player->mLabs.findByID(3), *controller);
    ASSERT_NE(bugu, nullptr);
    // Dressing the unit anew replaces the figure. The new node takes over the old one's tag, so
    // whoever remembered the tag now finds the new figure.
    bugu->changeTrnUnitAvatar(10000);
    auto* after = controller->getNodeByTag<CslTown::ChrNode>(tag);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->getParent(), field);
    const engine::Rect& ground = controller->getBldgNode(CslTown::BUILDING_TYPE_TRAINING, 0)->getTouchRect();
    EXPECT_EQ(after->getPosition(), engine::Point(ground.getMidX(), ground.getMidY() - 40.f));
    EXPECT_TRUE(after->isVisibleBubble());
}

TEST_F(TownBuildTest, ATrainingGroundWithoutATraineeKeepsItsControllerAndAnEmptyUnitBar) {
    useUnits();
    const struct {
        const char* training;
    } cases[] = {{R"([{"position": 1, "lv": 1, "unitID": 0}])"}, {R"([{"position": 1, "lv": 1, "unitID": 10002}])"}};
    // No trainee at all and a trainee whose unit isn't in the tables are treated alike. The town
    // is restarted for each case, and the unit table is filled again since the restart loads the
    // sample tables.
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        useUnits();
        player->mTrainings.initArray(parse(std::string(R"({"training": )") + c.training + "}"), "training", "position");
        controller->setupTown();
        ASSERT_EQ(controller->getTrnCtrlNodeTags().size(), 1u) << c.training;
        auto* training = controller->getNodeByTag<CslTown::TrainingCtrl>(controller->getTrnCtrlNodeTags()[0]);
        ASSERT_NE(training, nullptr) << c.training;
        // 0 stands for no figure. The controller, the unit bar and the touch controller still
        // come, so the ground can be tapped to choose a trainee, and no skit actor is registered.
        EXPECT_EQ(training->getAnmNodeTag(), 0) << c.training;
        EXPECT_TRUE(fieldChildren<CslTown::ChrNode>().empty() ||
                    std::none_of(fieldChildren<CslTown::ChrNode>().begin(), fieldChildren<CslTown::ChrNode>().end(),
                                 [&](CslTown::ChrNode* chr) { return chr->getPosition() == training->getPosition(); }))
            << c.training;
        ASSERT_NE(training->getTrnUnitGauge(), nullptr);
        EXPECT_EQ(training->getTrnUnitGauge()->getUnitID(), 0) << c.training;
        EXPECT_EQ(controller->getSkitManager().getWorkerTag(19), -1) << c.training;
        EXPECT_NE(controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_TRAINING, 1), nullptr);
    }
}

TEST_F(TownBuildTest, AMissingBuildingNodeSkipsAllOfThatBuildingsPopulation) {
    const struct {
        CslTown::EBuildingType kind;
        void (CslTown::ObjLocator::*locate)();
        int id;
    } cases[] = {{CslTown::BUILDING_TYPE_CASTLE, &CslTown::ObjLocator::locateHQ, 1},
                 {CslTown::BUILDING_TYPE_LAB, &CslTown::ObjLocator::locateLab, 3},
                 {CslTown::BUILDING_TYPE_TRAINING, &CslTown::ObjLocator::locateTraining, 1},
                 {CslTown::BUILDING_TYPE_FARM, &CslTown::ObjLocator::locateFarm, 5}};
    // Places the buildings, takes one away and then runs just that building's own step, chosen
    // through a pointer to the member function.
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        CslTown::UpdateCurrentUserWithJson(parse(kPopulatedPlayer));
        CslTown::ObjLocator locator(*controller);
        locator.locateTown();
        BuildingNode* node = controller->getBldgNode(c.kind, 0);
        ASSERT_NE(node, nullptr) << c.kind;
        controller->removeBuildingNode(node);
        // The number of children is compared rather than single types, so a stray label, bar or
        // icon would be noticed as well.
        const size_t children = field->getChildren().size();
        (locator.*c.locate)();
        EXPECT_EQ(field->getChildren().size(), children) << c.kind;
        EXPECT_EQ(controller->getBldgTouchCtrlPtr(c.kind, c.id), nullptr) << c.kind;
        EXPECT_EQ(controller->getCanSomethingIconTag(c.kind, c.id), 0) << c.kind;
        // No other population step has run in this town, so the list of touchable nodes has to be
        // empty.
        EXPECT_TRUE(controller->getTouchNodeTags().empty()) << c.kind;
    }
}

TEST_F(TownBuildTest, ControllersOrModelsThatCannotBeMadeAreLeftOutAndTheRestGoesOn) {
    // No laboratory record and no worker models: the laboratory has no
    // controllers, icon or characters, yet its label and the other
    // buildings' controllers come.
    CslTown::UpdateCurrentUserWithJson(parse(kPopulatedPlayer));
    // Without the record, controllers, icon and touch controller are refused one by one at their
    // creation. The town has to go on after that, with the label, which needs no record, still in
    // its place.
    player->mLabs.releaseArray();
    ASSERT_TRUE(player->mLabs.empty());
    controller->setupTown();
    EXPECT_EQ(controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_LAB, 0), nullptr);
    EXPECT_EQ(controller->getCanSomethingIconTag(CslTown::BUILDING_TYPE_LAB, 0), 0);
    EXPECT_TRUE(fieldChildren<CslTown::LabLvUpCtrl>().empty());
    EXPECT_TRUE(fieldChildren<CslTown::BuguMakeCtrl>().empty());
    EXPECT_EQ(controller->getLabChrNode(0, 0), nullptr);
    EXPECT_TRUE(controller->getWorkerNodeTags(CslTown::CSLT_WORKER_LAB).empty());
    const engine::Rect& r = controller->getBldgNode(CslTown::BUILDING_TYPE_LAB, 0)->getTouchRect();
    bool labelled = false;
    for (auto* label : fieldChildren<engine::LabelTTF>())
        labelled = labelled || label->getPosition() == engine::Point(r.getMidX(), r.getMidY() + 120.f);
    EXPECT_TRUE(labelled);
    for (CslTown::EBuildingType kind : {CslTown::BUILDING_TYPE_CASTLE, CslTown::BUILDING_TYPE_TRAINING})
        EXPECT_NE(controller->getBldgTouchCtrlPtr(kind, 1), nullptr) << kind;
    EXPECT_NE(controller->getBldgTouchCtrlPtr(CslTown::BUILDING_TYPE_FARM, 5), nullptr);
    EXPECT_EQ(fieldChildren<CslTown::FoodGrowCtrl>().size(), 2u);
    // The controller is found by its unit although no model was loaded for the figure.
    EXPECT_NE(controller->getTrainingCtrl(10000), nullptr) << "the trainee without its model";
}


// The food boxes beside the storage: as many as the food fills the level's
// slots (one while any food is stored), new ones popping up 0.3 s apart,
// and taken away only once no window is open and the keeper is not carrying.
class StorageBoxTest : public TownBuildTest {
protected:
    void SetUp() override {
        TownBuildTest::SetUp();
        useSamplePlayer(false);
        storage = makeBuilding(CslTown::BUILDING_TYPE_FOOD_STORAGE, 1);
        ASSERT_NE(storage, nullptr);
        controller->addBuildingNode(storage);
        // Level 1 with a capacity of 1000 is the base for all the box numbers below: with 12 slots
        // a box stands for a little over 83 units of food.
        player->mFoodStorage.mLv = 1;
        ASSERT_EQ(player->getFoodMax(), 1000);
    }
    CslTown::StgPutBoxCtrl* makeBoxes(int food) {
        // The food is set before the controller is made, because the boxes it starts with are
        // counted from it then.
        player->mFoodCount = food;
        CslTown::StgPutBoxCtrl* boxes = CslTown::StgPutBoxCtrl::create(*controller);
        if (boxes) controller->addNodeToFieldLayer(boxes, -1);
        return boxes;
    }
    std::vector<CslTown::ObjNode*> boxesOf(const CslTown::StgPutBoxCtrl* boxes) const {
        std::vector<CslTown::ObjNode*> out;
        // Tags whose box has left the field are passed over, so the result holds just the boxes
        // that really stand.
        for (int tag : boxes->getBoxTags())
            if (auto* box = controller->getNodeByTag<CslTown::ObjNode>(tag)) out.push_back(box);
        return out;
    }
    BuildingNode* storage = nullptr;
    // Hides the pump of the same name that the outer fixture's helpers use; the tests of this
    // class step this one.
    testkit::FramePump pump;
};

TEST_F(StorageBoxTest, TheFoodFillsTheLevelsSlotsAndAnyFoodShowsOneBox) {
    const struct {
        int food, boxes;
    } cases[] = {{500, 6}, {1, 1}, {0, 0}, {1000, 12}, {5000, 12}};
    // The number is food * 12 / 1000 without the fraction: 500 gives 6, and 5000 gives 60, held at
    // 12. A single unit gives 0 but is raised to one box, so a store that isn't empty never looks
    // empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.food);
        CslTown::StgPutBoxCtrl* boxes = makeBoxes(c.food);
        ASSERT_NE(boxes, nullptr);
        EXPECT_EQ(boxes->getMaxPutBoxNum(), 12);
        EXPECT_EQ(boxes->getPutBoxNum(), c.boxes);
        const auto shown = boxesOf(boxes);
        ASSERT_EQ(shown.size(), static_cast<size_t>(c.boxes));
        for (int i = 0; i < c.boxes; ++i) {
            EXPECT_TRUE(shown[i]->isVisible()) << "boxes of the start show at once";
            EXPECT_EQ(shown[i]->getPosition(), boxes->getPutPosition(i));
            EXPECT_EQ(shown[i]->getLocalZOrder(), boxes->getZOrder(i));
        }
        // The boxes are children of the field and not of their controller, so they are removed one
        // by one before the next case.
        for (auto* box : shown) box->removeFromParent();
        boxes->removeFromParent();
    }
    // The calculation alone, without nodes: a capacity of 0 and a negative amount of food both
    // answer 0.
    EXPECT_EQ(CslTown::StgPutBoxCtrl::wantedBoxes(500, 12, 0), 0) << "no capacity, no division";
    EXPECT_EQ(CslTown::StgPutBoxCtrl::wantedBoxes(-5, 12, 1000), 0);
}

TEST_F(StorageBoxTest, TheBoxesStandAtTheStoragesAnchorsInTableOrder) {
    CslTown::StgPutBoxCtrl* boxes = makeBoxes(1000);
    ASSERT_NE(boxes, nullptr);
    const auto anchors0 = storage->getPiecesByTag(CslTown::StgPutBoxCtrl::kAnchorTag0);
    const auto anchors1 = storage->getPiecesByTag(CslTown::StgPutBoxCtrl::kAnchorTag1);
    ASSERT_EQ(anchors0.size(), 1u);
    ASSERT_EQ(anchors1.size(), 1u);
    const DataBase::MasterTownStgBoxPos* first = boxes->getTable().getRecord(0, false);
    const DataBase::MasterTownStgBoxPos* second = boxes->getTable().getRecord(1, false);
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->area, 0);
    ASSERT_EQ(second->area, 1);
    // A place is the position of the area's anchor in the storage's scene plus the offset from the
    // table, so the boxes follow the building if it stands elsewhere. The depth comes from the
    // anchor alone, which puts the boxes of an area on one level.
    EXPECT_EQ(boxes->getPutPosition(0),
              anchors0.front()->getPosition() + engine::Point(first->getPosX(), first->getPosY()));
    EXPECT_EQ(boxes->getPutPosition(1),
              anchors1.front()->getPosition() + engine::Point(second->getPosX(), second->getPosY()));
    EXPECT_EQ(boxes->getZOrder(0), ObjNode::calcZOrder(anchors0.front()->getPositionY()));
    // Slots run from 0 to 11, so 12 is the first one outside and gets the origin and depth 0.
    EXPECT_EQ(boxes->getPutPosition(12), engine::Point(0.f, 0.f)) << "past the end";
    EXPECT_EQ(boxes->getZOrder(12), 0);
    EXPECT_EQ(boxes->getMaxAreaNum(), 2);
}

TEST_F(StorageBoxTest, AddedFoodShowsTheNextBoxAtOnceAndPopsTheRestUpAThirdOfASecondApart) {
    CslTown::StgPutBoxCtrl* boxes = makeBoxes(500);
    ASSERT_NE(boxes, nullptr);
    ASSERT_EQ(boxes->getPutBoxNum(), 6);
    player->mFoodCount = 750;
    // Food of 750 gives 9 boxes. The number and the nodes are there at once; boxes 7 to 9 just
    // differ in when they become visible.
    boxes->putBoxByAddFood();
    ASSERT_EQ(boxes->getPutBoxNum(), 9);
    const auto all = boxesOf(boxes);
    ASSERT_EQ(all.size(), 9u);
    EXPECT_TRUE(all[6]->isVisible()) << "box 7 at once";
    EXPECT_FALSE(all[7]->isVisible());
    EXPECT_FALSE(all[8]->isVisible());
    // Boxes 8 and 9 show after 0.3 s and 0.6 s, give or take two frames.
    const long start = pump.framesStepped();
    auto seconds = [&] { return static_cast<float>(pump.framesStepped() - start) * testkit::FramePump::kFrameSeconds; };
    ASSERT_TRUE(pump.runUntil([&] { return all[7]->isVisible(); }, 900));
    EXPECT_NEAR(seconds(), 0.3f, 0.07f);
    EXPECT_FALSE(all[8]->isVisible());
    ASSERT_TRUE(pump.runUntil([&] { return all[8]->isVisible(); }, 900));
    EXPECT_NEAR(seconds(), 0.6f, 0.07f);
}

TEST_F(StorageBoxTest, SpentFoodTakesTheLastBoxesAwayOnlyWithoutAWindowOrCarryingAndKeepsOneWhileFoodRemains) {
    CslTown::StgPutBoxCtrl* boxes = makeBoxes(900);
    ASSERT_NE(boxes, nullptr);
    ASSERT_EQ(boxes->getPutBoxNum(), 10);
    const std::vector<int> tags = boxes->getBoxTags();
    CslTown::SkitManager& skits = controller->getSkitManager();
    // Of ten boxes only the first may remain, since boxes are taken from the end.
    player->mFoodCount = 10;  // 10 x 12 / 1000 rounds to 0: one box stays
    boxes->updateBoxByDecrease();
    // The request is kept while the keeper carries something, as the flag shows, and is tried
    // again on later frames. Removing a box in the middle of the carrying would pull it from under
    // the skit.
    skits.setIsStgCropping(true);
    pump.step(3);
    EXPECT_EQ(boxes->getPutBoxNum(), 10) << "the keeper is carrying";
    EXPECT_TRUE(boxes->getFlagStgBoxDecrease());
    skits.setIsStgCropping(false);
    // The second reason to wait: with a town window open the change would happen unseen behind it.
    CslTownBasisWindow* frame = CslTownBasisWindow::create();
    ASSERT_NE(frame, nullptr);
    gui->addChild(frame);
    frame->open(true, true, false);
    pump.step(3);
    EXPECT_EQ(boxes->getPutBoxNum(), 10) << "a town window is open";
    frame->close(true);
    // The window takes some frames to close, so the test waits until the request has been carried
    // out.
    ASSERT_TRUE(pump.runUntil([&] { return !boxes->getFlagStgBoxDecrease(); }, 300));
    EXPECT_EQ(boxes->getPutBoxNum(), 1);
    ASSERT_EQ(boxes->getBoxTags().size(), 1u);
    EXPECT_EQ(boxes->getBoxTags().front(), tags.front());
    for (size_t i = 1; i < tags.size(); ++i) EXPECT_EQ(field->getChildByTag(tags[i]), nullptr) << i;
    EXPECT_NE(field->getChildByTag(tags.front()), nullptr);
    // Nothing left at all: now the last box goes as well, as the minimum of one holds only while
    // there is food.
    player->mFoodCount = 0;
    boxes->updateBoxByDecrease();
    ASSERT_TRUE(pump.runUntil([&] { return !boxes->getFlagStgBoxDecrease(); }, 300));
    EXPECT_EQ(boxes->getPutBoxNum(), 0);
    EXPECT_EQ(field->getChildByTag(tags.front()), nullptr);
}

TEST_F(StorageBoxTest, TheTopLevelsAreaOneBoxesStandAtDepth1469AndRowsThatAreNotNumbersAreSkipped) {
    DataBase::MasterTownStgBoxPosArray table;
    ASSERT_TRUE(table.initWithJsonText(
        "{\"ParamArray\": [{\"id\": 0, \"level\": 10, \"area\": 1, \"posX\": \"4\", \"posY\": \"-2.5\"},"
        "{\"id\": 1, \"level\": 10, \"area\": 0, \"posX\": \"x\", \"posY\": \"1\"},"
        "{\"id\": 2, \"level\": 10, \"area\": 2, \"posX\": \"1\", \"posY\": \"1\"},"
        "{\"id\": 3, \"level\": 9, \"area\": 1, \"posX\": \"1\", \"posY\": \"\"},"
        "{\"id\": 4, \"level\": 9, \"area\": 1, \"posX\": \"1\", \"posY\": \"2\"}]}"));
    CslTown::StgPutBoxCtrl::Anchor area0, area1;
    area0.position = engine::Point(100.f, 700.f);
    area0.found = true;
    area1.position = engine::Point(300.f, 800.f);
    area1.found = true;
    // Row 0 gives (300 + 4, 800 - 2.5) = (304, 797.5). Row 1 has an offset that isn't a number and
    // is counted as skipped; row 2 names an area that doesn't exist and is left out without being
    // counted.
    const auto top = CslTown::StgPutBoxCtrl::placesOfLevel(table, 10, area0, area1);
    ASSERT_EQ(top.positions.size(), 1u) << "a bad offset and a third area are skipped";
    EXPECT_EQ(top.positions[0], engine::Point(304.f, 797.5f));
    EXPECT_EQ(top.depths[0], 1469);
    EXPECT_EQ(top.skipped, 1);
    const auto nine = CslTown::StgPutBoxCtrl::placesOfLevel(table, 9, area0, area1);
    // At level 9 the row with an empty offset is dropped and the other stays. The fixed depth 1469
    // belongs to area 1 of level 10, so here the anchor's height decides: 2000 - 800 = 1200.
    ASSERT_EQ(nine.positions.size(), 1u);
    EXPECT_EQ(nine.depths[0], ObjNode::calcZOrder(800.f));
    // Without the anchor the place is kept, but its depth is taken from height 0, which gives
    // 2000.
    area1.found = false;
    area1.position = engine::Point(0.f, 0.f);
    const auto noAnchor = CslTown::StgPutBoxCtrl::placesOfLevel(table, 10, area0, area1);
    ASSERT_EQ(noAnchor.depths.size(), 1u);
    EXPECT_EQ(noAnchor.depths[0], ObjNode::calcZOrder(0.f)) << "1469 only with the anchor";
    // The slots are the rows of the level, including those that can't be used, so this number can
    // be larger than that of the places.
    EXPECT_EQ(CslTown::StgPutBoxCtrl::slotsOfLevel(table, 10), 3);
}

TEST_F(StorageBoxTest, AMissingOrMalformedTableGivesNoBoxesAndOneLogLine) {
    // An empty file, a text that breaks off, a document of the wrong shape and a row without a
    // usable number. In each case the controller is still made, just without boxes, so the storage
    // works as usual.
    for (const char* text : {"", "{\"ParamArray\": [{\"id\": 0,", "[1, 2]",
                             "{\"ParamArray\": [{\"id\": 0, \"level\": 1, \"posX\": \"three\", \"posY\": \"1\"}]}"}) {
        SCOPED_TRACE(text);
        std::ofstream(root + "/MasterTownStgBoxPos.json") << text;
        gLogLines.clear();
        CslTown::StgPutBoxCtrl* boxes = makeBoxes(900);
        ASSERT_NE(boxes, nullptr);
        EXPECT_EQ(boxes->getPutBoxNum(), 0);
        EXPECT_TRUE(boxesOf(boxes).empty());
        // Exactly one line per controller: the problem is reported when the table is read and not
        // again for each box or frame.
        EXPECT_EQ(std::count_if(gLogLines.begin(), gLogLines.end(),
                                [](const std::string& l) { return l.find("StgPutBoxCtrl") != std::string::npos; }),
                  1);
        boxes->removeFromParent();
    }
}

}  // namespace
}  // namespace apitest
