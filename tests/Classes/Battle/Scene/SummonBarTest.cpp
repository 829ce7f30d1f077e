// The player's side of summoning: the summon bar built from the deck, its
// buttons, costs and counts, the extra button; taps on the field turned into
// summon, shot and floor requests (through the field layer, on a host that
// keeps the requests); the range flashes and warnings; the cost ball gauge,
// its seconds counter and the small battle labels.

#include <gtest/gtest.h>
#include <json/json.h>

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <map>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Animation/ChrNode.h"
#include "Animation/Creator.h"
#include "Animation/QuadSet.h"
#include "Battle/Client/BattleFieldGrid.h"
#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/DrawNodeManager.h"
#include "Battle/Client/Facilitator.h"
#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleLabels.h"
#include "Battle/Scene/BattleSceneBase.h"
#include "Battle/Scene/BattleSceneOnline.h"
#include "Battle/Scene/ReadyLayer.h"
#include "Battle/Scene/UITournament.h"
#include "Animation/AnmNode.h"
#include "Animation/Creator.h"
#include "GUI/Shader/MonochromaticSprite.h"
#include "Util/TextManager.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/SpriteFrameCache.h"
#include "Battle/Scene/RestartData.h"
#include "Battle/Scene/UISelectLeader.h"
#include "Battle/Scene/UIReplay.h"
#include "Battle/Scene/UIShuffle.h"
#include "Battle/Scene/UIShout.h"
#include "Battle/Scene/BattleUnitSelectComponent.h"
#include "Util/MenuExclusiveBattle.h"
#include "Battle/Scene/BattleUnitSelectLayer.h"
#include "Battle/Scene/CostBallGauge.h"
#include "Battle/Simulation/BattleRecords.h"
#include "Battle/Simulation/CLDB.h"
#include "Battle/Simulation/UnitInfo.h"
#include "Battle/Simulation/UserInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UISelectUnitElement.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "GUI/Text/LabelTTFDecoration.h"
#include "GUI/Widgets/CharaBadgeIcon.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/UnitIcon.h"
#include "UnitWalkingLayer.h"
#include "Util/LabelASFont.h"
#include "Util/Rand.h"
#include "Util/SaveData.h"
#include "Util/TextManager.h"
#include "Util/Sound/SoundManager.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/render/DrawRecorder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "support/CueLog.h"
#include "support/EngineTest.h"
#include "support/JsonText.h"

namespace {

using BattleUnitSelectComponent::ButtonForm;
using BattleUnitSelectComponent::MenuItemUnitIcon;
using Task = BtlClient::DisplayLayerTask;

// The IDs below are shared by the tables the fixture writes, the deck it builds and the requests
// the cases expect, so a changed number has to hold in all three. The wide unit, the cannon, the
// extra floor and the fillers have no sample record here: writeUnitTable() appends one for each,
// copied from the knight's.
constexpr unsigned kUser = 101;
constexpr int kFit = 10000;        // cost 3, no limit
constexpr int kGoblin = 20010;     // cost 2, three summons
constexpr int kKnight = 20020;     // cost 5, one row behind its cell
constexpr int kWide = 20030;       // two rows behind its cell
constexpr int kCannon = 50000;
constexpr int kExtra = 50030;      // the extra button's floor
// Rows run from 0 to 7. The row cases count back from kDepth - 1, so a new depth moves their last
// row along, but the taps on fixed rows such as 3 and 4 still need a field at least that deep.
constexpr int kDepth = 8;
constexpr int kBadge = 3;          // the goblin's
// Base of three consecutive records, 900 to 902, one for each skill kind from 0 to 2.
constexpr int kSkill = 900;        // the knight's and the wide unit's leader skill
// The fillers take the IDs 30001 to 30006 with the costs 1 to 6. The leader grid cases write these
// IDs as literals, so both constants are tied to the orders listed there.
constexpr int kFirstFiller = 30001;
constexpr int kFillers = 6;

// A battle scene in its battle step: summons are allowed.
class FightingScene : public BattleSceneBase {
public:
    // User and mode are set before init(), and autorelease() gives up the creating reference, so
    // the caller has to add the scene to a parent before the pool is next emptied. init() is
    // checked with EXPECT because gtest's ASSERT macros need a function that returns void.
    static FightingScene* make() {
        auto* scene = new FightingScene();
        scene->setUserID(kUser);
        scene->setBattleMode(Battle::BattleMode::Versus);
        EXPECT_TRUE(scene->init());
        scene->autorelease();
        return scene;
    }
    bool isEnableCreateUnit() const override { return true; }
    // Counts the tries instead of passing them on, so that a case can tell that one tap asked for
    // exactly one summon.
    void increaseTrySummonCount() override { ++tries; }
    int tries = 0;
};

// One request caught on the host's channel. The command name is kept beside the full JSON so that
// requests() can filter on it without parsing again.
struct SentRequest {
    std::string cmd;
    Json::Value json;
};

// Fixture of all cases: one player on team 1 with a six-unit deck set, master tables changed for
// the purpose, and a host that records requests instead of sending them. A case then builds the
// scene it needs with battle(), presentation() or FightingScene::make() and drives it by frames
// and taps.
class SummonTest : public testkit::EngineTest {
protected:
    // The order matters. The resource root comes before writeUnitTable(), which reads the packaged
    // tables; the written tables come before initMasterData(), which has to find them; and the
    // deck comes after the master data, from which appendSetOfDeck() takes its units.
    void SetUp() override {
        testkit::EngineTest::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setDefaultResourceRootPath(std::string(PROJECT_RESOURCES_DIR) + "/");
        writeUnitTable();
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->initMasterData());
        CslTown::SetCurrentUserID(kUser);
        InputManager::getInstance();  // made at start-up in the game
        // The client info is a global that several cases change, so each case begins by clearing
        // it and choosing a one-against-one versus battle.
        gBattleClientInfo.clear(kUser);
        gBattleClientInfo.setMode(Battle::BattleMode::Versus, Battle::SubMode::OneVsOne);
        host = std::make_unique<BattleServerInstance>();
        BattleServerInstance::setInstance(host.get());
        // The channel's lambda holds this fixture's pointer and appends to sent. The host must
        // therefore be taken down before the fixture goes, which TearDown() does.
        host->setCommandChannel([this](const char*, const Json::Value& json, unsigned) {
            sent.push_back({json["cmd"].asString(), json});
        });
        running = startScene();
        auto user = std::make_unique<DataBase::UserInfo>();
        user->userID = kUser;
        user->teamIndex = 1;
        user->cannonLv = 1;
        user->leaderUnitID = kFit;
        // This is deck set 0, the one that battle() and presentation() build their bar from. The
        // cannon stands first here, which lets the cases check where it is moved to.
        user->deck.appendSetOfDeck({kCannon, kFit, kGoblin, kKnight, kWide, kExtra},
                                   DataBase::MasterData::sharedMasterData());
        // Ownership of the record passes to CLDB; the fixture keeps the plain pointer that comes
        // back, so that cases can change leader, badges or sets in place.
        me = CLDB::AppendUser(std::move(user));
        ASSERT_NE(me, nullptr);
    }
    // The player's unit list is global and has to be emptied by hand. The scene's children go
    // while the engine still runs, with one more frame after them, and the host goes last: its
    // global pointer is cleared before the object is destroyed, so nothing can reach a dead host.
    void TearDown() override {
        ownUnits("[]");
        if (running) running->removeAllChildren();
        pump.step();
        testkit::EngineTest::TearDown();
        // Set only by packagedFilesWithout(). Removing the folder removes the links in it and not
        // the files they point to, and the error code overload keeps a failed clean-up from
        // throwing.
        if (!linkedRoot.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(linkedRoot, ec);
        }
        BattleServerInstance::setInstance(nullptr);
        host.reset();
    }

    // The sample units, and a few more the samples lack, searched first.
    void writeUnitTable() {
        // Each table is read, changed in memory, written to a folder of the case's own and then
        // put in front of the packaged one by the search path at the end. Nothing in the resource
        // folder is modified.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        Json::Value table = testkit::parseJson(files->getStringFromFile("MasterUnitParam.json"));
        Json::Value& units = table["ParamArray"];
        Json::Value knight;
        // The knight's record is copied out as a template. A Json::Value copies by value, so the
        // appends further down can grow the array without touching the template.
        for (const Json::Value& u : units) {
            if (u["ID"].asInt() == kKnight) knight = u;
        }
        // The template was already copied, so the skill has to be set twice: here on the knight's
        // own record in the table and below on the copy. Every record made from the copy then
        // carries the skill as well.
        for (Json::Value& u : units) {
            if (u["ID"].asInt() == kKnight) u["leaderSkillID"] = kSkill;
        }
        knight["leaderSkillID"] = kSkill;
        Json::Value wide = knight;
        wide["ID"] = kWide;
        wide["mcode"] = wide["mcodeBtl"] = "WID";  // a kind the samples have no model of
        // The row case shows what this footprint does on eight rows: a tap on row 7 summons at row
        // 5, and a tap on row 0 at row 1.
        wide["szFBNF"] = "0,0,1,2";
        wide["ngSummonBase"] = 2;  // never on a building base
        units.append(wide);
        Json::Value cannon = knight;
        cannon["ID"] = kCannon;
        cannon["mcode"] = "CAN";
        // Beside its ID and model code this value is all that sets the cannon apart from the
        // knight it is copied from; cost and the rest stay the knight's in this record.
        cannon["tapAction"] = 2;
        units.append(cannon);
        Json::Value fox = knight;
        // The ID comes from the layer's own constant, so the record and the fox's button cannot
        // drift apart.
        fox["ID"] = BattleUnitSelectLayer::kFoxUnitID;
        units.append(fox);
        Json::Value extra = knight;
        extra["ID"] = kExtra;
        // The extra unit has its own tap action and costs nothing, so a tap with it leaves the
        // cost ball as it was; the extra button's ready state decides instead.
        extra["tapAction"] = 3;
        extra["cost"] = 0;
        units.append(extra);
        // Fillers for the leader grid, costs 1 to 6.
        for (int i = 0; i < kFillers; ++i) {
            // Index and cost go together: i = 2 gives unit 30003 at cost 3. The ties this makes
            // with the sample units of cost 2, 3 and 5 let the grid case check the second sort
            // key, the ID.
            Json::Value filler = knight;
            filler["ID"] = kFirstFiller + i;
            filler["cost"] = i + 1;
            units.append(filler);
        }
        const std::string dir = writableFolder() + "units/";
        std::filesystem::create_directories(dir);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete before anything reads it.
        std::ofstream(dir + "MasterUnitParam.json") << table.toStyledString();
        // The skill's three kinds; the leader's would lower maximum HP.
        Json::Value skills;
        // Indexed by kind. Only kind 2, the leader's, lowers HP; that is what the case on maximum
        // HP needs in order to prove that the lower value is not taken.
        const int hpUps[] = {0, 0, -50};
        for (int kind = 0; kind < 3; ++kind) {
            // Kind, level and ID rise together, so the records are 900 at level 1, 901 at level 2
            // and 902 at level 3. The three attack values 10, 200 and 3000 are far apart, so a
            // case can tell from the value alone which kind was applied.
            Json::Value record;
            record["leaderSkillID"] = kSkill + kind;
            record["leaderSkillLevel"] = kind + 1;
            record["refType"] = kind;
            record["leaderSkillAtkUp"] = kind == 0 ? 10 : kind == 1 ? 200 : 3000;
            record["leaderSkillHPUp"] = hpUps[kind];
            skills["ParamArray"].append(record);
        }
        std::ofstream(dir + "MasterLeaderSkill.json") << skills.toStyledString();
        // The goblin's badge: one cost less, two summons more, lower HP.
        Json::Value badges = testkit::parseJson(files->getStringFromFile("MasterBadge.json"));
        // Every badge is kept and only the goblin's is changed. On the goblin's cost of 2 and
        // limit of 3 it gives cost 2 - 1 = 1 and 3 + 2 = 5 summons, the numbers the badge cases
        // expect.
        for (Json::Value& badge : badges["ParamArray"]) {
            if (badge["bdgID"].asInt() != kBadge) continue;
            badge["bdgHPUp"] = -100;
            badge["bdgSumLimit"] = 2;
            badge["bdgSumCost"] = 1;
        }
        std::ofstream(dir + "MasterBadge.json") << badges.toStyledString();
        // The chosen leader of a battle kind is remembered.
        Json::Value values = testkit::parseJson(files->getStringFromFile("MasterValue.json"));
        Json::Value remember;
        remember["id"] = 522;
        remember["key"] = "SAVE_SELECT_LEADER";
        remember["value"] = 1;
        values["ParamArray"].append(remember);
        // Free battles draw one high-level unit and allow two large ones.
        int nextID = 90001;
        // The two values differ on purpose: the lead message is expected to say 1 for the
        // high-level rule and 2 for the large-unit rule, so swapped keys would show.
        for (const auto& [key, value] : {std::pair<const char*, int>{"RD_HLV_FREE_1VS1", 1}, {"RD_LSZ_FREE_1VS1", 2}}) {
            Json::Value rule;
            rule["id"] = nextID++;
            rule["key"] = key;
            rule["value"] = value;
            values["ParamArray"].append(rule);
        }
        std::ofstream(dir + "MasterValue.json") << values.toStyledString();
        // Added last, after every packaged table was read above, and in front, so that a later
        // lookup of the same file names finds the written ones.
        files->addSearchPath(dir, true);
    }

    // The scene with a 30-column field of kDepth rows, its own team's summon
    // range 0-5 and cannon range 0-20, and the bar of deck set 0 slid in.
    FightingScene* battle() {
        // The helper returns a value, so its checks are EXPECT and a failed step does not stop it.
        // The columns add up as 9 + 12 + 9 = 30.
        FightingScene* scene = FightingScene::make();
        running->addChild(scene);
        Battle::FieldInfo info;
        info.iLTrr = 9;
        info.iGlac = 12;
        info.iRTrr = 9;
        info.iDepth = kDepth;
        Battle::SetResFileName(info.sLResFile, Battle::FieldInfo::kDefaultResFile);
        Battle::SetResFileName(info.sRResFile, Battle::FieldInfo::kDefaultResFile);
        EXPECT_TRUE(scene->readyBattleField(info));
        BtlClient::Facilitator& executor = scene->getExecutor();
        executor.fieldInfo = info;
        // Index 1 is the player's team, the teamIndex given in SetUp(). Both ranges include their
        // ends: a tap on column 6 is pulled back to 5, while column 7 is refused.
        executor.teamInfo[1].summonRange.min = 0;
        executor.teamInfo[1].summonRange.max = 5;
        executor.teamInfo[1].cannonRange.min = 0;
        executor.teamInfo[1].cannonRange.max = 20;
        executor.summonEnabled = 1;
        executor.fighting = 1;
        // The cost ball starts full at 25, so a summon of cost 3 leaves the 22 that the cases
        // check.
        executor.cost.init(25, BattleCost::kDefaultAddDecimal);
        // The executor is filled before the bar is built and slid in, and one frame is run
        // afterwards so that the first tap meets a scene that has already been updated.
        BattleUnitSelectLayer* bar = scene->initUnitSelectLayer(kUser, 0);
        EXPECT_NE(bar, nullptr);
        if (bar) bar->setMenuInEnabled(true);
        pump.step();
        return scene;
    }

    // Where a cell's centre shows, in view coordinates.
    engine::Point viewPointOfCell(FightingScene* scene, int column, int row) const {
        // The cell goes from field to layer to world coordinates. World y grows upwards and view y
        // downwards, so y is turned over at the end: a point 100 above the bottom edge becomes
        // kFrameHeight - 100. The field node does the conversion, so a moved or scaled field is
        // covered.
        engine::Point layerPoint;
        scene->getFieldCoordInfo().getLayerPos(layerPoint, FXYH(column, row, 0), true);
        const engine::Point world = scene->getFieldLayer()->getFieldNode()->convertToWorldSpace(layerPoint);
        return engine::Point(world.x, kFrameHeight - world.y);
    }
    // Taps through the touch dispatcher as a finger would, then runs one frame. Cases can look at
    // the requests directly after the call.
    void tapCell(FightingScene* scene, int column, int row) {
        const engine::Point p = viewPointOfCell(scene, column, row);
        engine::Director::getInstance()->getTouchDispatcher()->tap(p.x, p.y);
        pump.step();
    }
    // getMenuItemPosition() answers in the bar's own space, hence the conversion before the flip
    // to view coordinates. When the unit has no button the ASSERT leaves only this helper: the
    // failure is recorded and the calling case goes on without a tap.
    void tapButton(BattleUnitSelectLayer* bar, int unitID) {
        engine::Point centre;
        ASSERT_TRUE(bar->getMenuItemPosition(centre, unitID));
        const engine::Point world = bar->convertToWorldSpace(centre);
        engine::Director::getInstance()->getTouchDispatcher()->tap(world.x, kFrameHeight - world.y);
        pump.step();
    }
    // Returns copies in the order of sending. sent keeps growing through a case, so counts are
    // totals since the start unless the case clears it.
    std::vector<Json::Value> requests(const std::string& cmd) const {
        std::vector<Json::Value> out;
        for (const SentRequest& r : sent) {
            if (r.cmd == cmd) out.push_back(r.json);
        }
        return out;
    }
    // The grid's live flashes, by colour.
    static int flashes(FightingScene* scene, const engine::Color3B& colour) {
        int n = 0;
        for (engine::Node* child : scene->getFieldLayer()->getGrid()->getChildren()) {
            auto* quad = dynamic_cast<BattleFieldLayerComponent::FieldQuadPolygon*>(child);
            // The grid has other children too, such as the bold range line, so the cast picks the
            // flashes and the exact colour tells the kind.
            if (quad && quad->getColor() == colour) ++n;
        }
        return n;
    }
    // Flashes of whatever colour, for the checks that none is left or none was made.
    static int allFlashes(FightingScene* scene) {
        int n = 0;
        for (engine::Node* child : scene->getFieldLayer()->getGrid()->getChildren())
            n += dynamic_cast<BattleFieldLayerComponent::FieldQuadPolygon*>(child) != nullptr;
        return n;
    }
    // A warning is found by its tag among the scene's direct children; the tag stays on it until
    // it removes itself.
    static bool warningShown(FightingScene* scene) {
        return scene->getChildByTag(BattleSceneBase::kTagWarningMessage) != nullptr;
    }

    // The player's own unit records, as a JSON list.
    static void ownUnits(const std::string& list) {
        // The list lives in the global player info and outlasts a case, so the old array is
        // released before the new one is read. Each entry needs only the fields a case cares
        // about, for example a unitID and an lv.
        CslTown::GetCurrentPlayerInfo()->mDeck.mUnits.releaseArray();
        CslTown::GetCurrentPlayerInfo()->mDeck.mUnits.initArray(testkit::parseJson("{\"unit\":" + list + "}"),
                                                                "unit", "unitID");
    }

    // Thirteen units for the leader grid by ID, level and cost, and three it
    // never shows: the cannon, level 0 and a unit without record.
    static void ownGridUnits() {
        // Pairs of ID and level; the costs come from the master table. Sixteen entries less the
        // three that are left out make the thirteen that fill rows of 6, 6 and 1.
        const int units[][2] = {{kFit, 4},  {kGoblin, 2}, {kKnight, 7}, {kWide, 7},  {10010, 4},
                                {10020, 1}, {21070, 9},   {30001, 3},   {30002, 3},  {30003, 3},
                                {30004, 2}, {30005, 2},   {30006, 1},   {kCannon, 3}, {21071, 0},
                                {12345, 5}};
        std::string list;
        for (const auto& u : units)
            list += std::string(list.empty() ? "" : ",") + "{\"unitID\":" + std::to_string(u[0]) +
                    ",\"lv\":" + std::to_string(u[1]) + "}";
        ownUnits("[" + list + "]");
    }
    // The vertical layout's panel, shown.
    BtlClient::UISelectLeader* leaderGrid(int leaderUnitID,
                                          const BtlClient::UISelectLeader::MapUnitID2UnitCondition& conditions = {}) {
        // The fixture layout is put in front of the packaged one. The panel is run for one frame
        // so that positions are settled before a case reads them. The null check is written out
        // because the helper cannot use ASSERT.
        engine::FileUtils::getInstance()->addSearchPath(std::string(TEST_SOURCE_DIR) + "/fixtures/leader/", true);
        BtlClient::UISelectLeader* panel = BtlClient::UISelectLeader::create(leaderUnitID, conditions);
        EXPECT_NE(panel, nullptr);
        if (panel == nullptr) return nullptr;
        running->addChild(panel);
        pump.step();
        return panel;
    }
    // A sound manager whose started cues the log reads.
    void withSound() {
        // Reading the log moves it past the cues so far. The read at the end drops whatever
        // starting up played, so a later read gives only the new cues.
        Sound::SoundManager* s = Sound::SoundManager::create();
        ASSERT_NE(s, nullptr);
        running->addChild(s);
        s->loadSoundData();
        cues.started();
    }
    // All four lists are appended before the models are set up from them. Only the kinds in these
    // lists can be baked or walk, which the model case relies on when it expects the wide unit to
    // have none.
    static void loadModels() {
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
            ASSERT_TRUE(creator->appendByJson(list)) << list;
        creator->setUpCrMdlModels();
    }
    // The buttons come keyed by unit ID, which says nothing about the screen, so the order is
    // recovered from their positions. Rows are told apart by exact y values, so buttons of one row
    // must stand at equal height.
    static std::vector<int> gridOrder(const BtlClient::UISelectLeader& panel) {
        std::vector<std::pair<engine::Point, int>> placed;
        for (const auto& [unitID, button] : panel.getGridButtons()) placed.push_back({button->getPosition(), unitID});
        // Reading order: rows from the top, then left to right.
        std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
            return a.first.y != b.first.y ? a.first.y > b.first.y : a.first.x < b.first.x;
        });
        std::vector<int> ids;
        for (const auto& p : placed) ids.push_back(p.second);
        return ids;
    }
    // A button without the mark counts as unchecked, the same as one whose mark is hidden.
    static bool checked(engine::ui::Widget* button) {
        engine::ui::Widget* mark = GUIBase::getChildByNameRec(button, "unit_check");
        return mark != nullptr && mark->isVisible();
    }
    // Every step down to the label may be missing, and each gives false, so a false here does not
    // tell a missing icon from an icon without the label.
    static bool leaderLabelled(engine::ui::Widget* button) {
        auto* icon = dynamic_cast<GUIUnitIcon*>(GUIBase::getChildByNameRec(button, "guiicon"));
        return icon != nullptr && icon->getIconPtr() != nullptr && icon->getIconPtr()->getLeaderLabel() != nullptr;
    }
    // Like tapButton(), for widgets that already know their world position.
    void tapWidget(engine::ui::Widget* widget) {
        const engine::Point world = widget->getWorldPosition();
        engine::Director::getInstance()->getTouchDispatcher()->tap(world.x, kFrameHeight - world.y);
        pump.step();
    }

    static std::vector<ButtonForm> forms(std::initializer_list<ButtonForm> list) { return list; }
    // A unit form has a summon limit and no shots, a cannon form the reverse. The bar goes by
    // these two numbers, for instance when it picks the first button with summons.
    static ButtonForm unit(int id, int cost, int max) { return ButtonForm{id, 1, cost, max, 0, ""}; }
    static ButtonForm cannon(int cost, int shots) { return ButtonForm{kCannon, 1, cost, 0, shots, ""}; }

    // A resource root of links to every packaged file but `left`, so that a
    // case can miss one packaged file; removed with the case.
    std::string packagedFilesWithout(const std::string& left) {
        namespace fs = std::filesystem;
        // mkdtemp() writes the final name into the array it is given, so this has to be a
        // modifiable array and not a string literal.
        char pattern[] = "/tmp/summon-res-XXXXXX";
        if (!::mkdtemp(pattern)) return {};
        linkedRoot = pattern;
        // Only the top level is walked, and a folder is linked as a whole. A file can therefore be
        // left out only if it lies directly in the resource folder.
        for (const fs::directory_entry& e : fs::directory_iterator(PROJECT_RESOURCES_DIR)) {
            if (e.path().filename() == left) continue;
            std::error_code ec;
            fs::create_symlink(e.path(), linkedRoot / e.path().filename(), ec);
        }
        // The trailing slash is needed because the root is used as a prefix, as in SetUp().
        return linkedRoot.string() + "/";
    }
    // Empty unless the case built a root of links; TearDown() takes a non-empty path as the order
    // to delete that folder.
    std::filesystem::path linkedRoot;

    // The online scene with its ready layer, the bar of set 0 and the shuffle layout.
    BattleSceneOnline* presentation() {
        // The fixture folder goes behind the others, so a packaged layout of the same name still
        // wins. A case that needs other deck sets or another mode has to set them before this
        // call, because the scene and the bar read them while they are built.
        engine::FileUtils::getInstance()->addSearchPath(std::string(TEST_SOURCE_DIR) + "/fixtures/shuffle/", false);
        BattleSceneOnline* scene = BattleSceneOnline::create();
        if (scene == nullptr) return nullptr;
        running->addChild(scene);
        scene->initUnitSelectLayer(kUser, 0);
        return scene;
    }

    // Owned here and also registered as the global instance, so the registration has to be cleared
    // before this is reset.
    std::unique_ptr<BattleServerInstance> host;
    std::vector<SentRequest> sent;
    testkit::CueLog cues;
    // Owned by the engine. Cases hang their nodes below it, and TearDown() empties it.
    engine::Scene* running = nullptr;
    // Points into the record that CLDB owns, so it is not to be used once a case has removed the
    // user.
    DataBase::UserInfo* me = nullptr;
};

// The colours tell what a flash means: yellow is the summon range, red a refused place and cyan
// the cannon's range. flashes() compares them exactly.
const engine::Color3B kYellow(255, 255, 128);
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kCyan(100, 255, 255);

// --- The bar

TEST_F(SummonTest, TheBarStandsItsDeckButtonsApartAndSelectsTheFirstUnitWithSummons) {
    EXPECT_EQ(BattleUnitSelectLayer::createWithUnitIDArray({}, 3, 0, -1), nullptr) << "no forms, no bar";

    // The last argument is the leader's ID; other cases pass -1 for no leader. The four forms
    // cover a cannon without summons, two units at or above the limit of 1000, and one with a real
    // limit of 3.
    BattleUnitSelectLayer* bar = BattleUnitSelectLayer::createWithUnitIDArray(
        forms({cannon(3, 10000), unit(kFit, 3, 10000), unit(kGoblin, 2, 3), unit(kKnight, 5, 1000)}), 3, 3, kFit);
    ASSERT_NE(bar, nullptr);
    running->addChild(bar);
    EXPECT_FLOAT_EQ(bar->getUiScale(), 1.f);
    EXPECT_EQ(bar->getUnitBtnCount(), 4);
    EXPECT_EQ(bar->getSelectedUnitID(), kFit) << "the cannon has no summons";
    EXPECT_FLOAT_EQ(bar->getPositionY(), bar->getUnitMenuPosY(false));
    EXPECT_FALSE(bar->isMenuIn());
    MenuItemUnitIcon* first = bar->getMenuItemUnitIcon(kCannon);
    MenuItemUnitIcon* second = bar->getMenuItemUnitIcon(kFit);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The tag is the unit ID plus a fixed offset, so the cannon's button is 50000 + 1000000 =
    // 1050000.
    EXPECT_EQ(first->getTag(), kCannon + 1000000);
    // Buttons stand 114 apart, the first at 67 and the second therefore at 181. They are 106 wide,
    // so a gap of 8 stays between two of them.
    EXPECT_FLOAT_EQ(second->getPositionX() - first->getPositionX(), 114.f);
    EXPECT_FLOAT_EQ(first->getPositionX(), 67.f);
    EXPECT_EQ(first->getContentSize(), engine::Size(106.f, 146.f));
    EXPECT_EQ(first->getUnitIcon()->getPosition(), engine::Point(53.f, 73.f));
    engine::Point centre;
    ASSERT_TRUE(bar->getMenuItemPosition(centre, kFit));
    // The centre is the button's corner plus half its size: x = 181 + 53 = 234 and y = -51 + 73 =
    // 22.
    EXPECT_EQ(centre, engine::Point(181.f + 53.f, -51.f + 73.f));
    // Leader label on the leader; counts only below the 1000 limit and never on the cannon.
    EXPECT_NE(second->getUnitIcon()->getLeaderLabel(), nullptr);
    // -1 is the icon's way of showing no count. The cannon has it, and so have the units with
    // limits of 10000 and exactly 1000, while the goblin shows its 3.
    EXPECT_EQ(first->getUnitIcon()->getRemainCount(), -1);
    EXPECT_EQ(second->getUnitIcon()->getRemainCount(), -1);
    EXPECT_EQ(bar->getUnitIconPtrWithUnitID(kGoblin)->getRemainCount(), 3);
    EXPECT_EQ(bar->getUnitIconPtrWithUnitID(kKnight)->getRemainCount(), -1);
    // The selected button rises in 0.05 s; the others stay.
    pump.step(3);
    EXPECT_FLOAT_EQ(second->getPositionY(), bar->getUnitBtnPosY(true));
    EXPECT_FLOAT_EQ(first->getPositionY(), bar->getUnitBtnPosY(false));
    bar->setMenuInEnabled(true);
    EXPECT_TRUE(bar->isMenuIn());
}

// Both inputs are set afresh for each row, the goblin's used summons first and then the cost, and
// the update has to follow from these two alone whatever the row before left behind.
TEST_F(SummonTest, ButtonsGreyDarkAndCountByCostAndSummonsLeft) {
    BattleUnitSelectLayer* bar = BattleUnitSelectLayer::createWithUnitIDArray(
        forms({cannon(3, 10000), unit(kFit, 3, 10000), unit(kGoblin, 2, 1)}), 3, 3, -1);
    ASSERT_NE(bar, nullptr);
    running->addChild(bar);
    struct Case {
        int cost;
        int goblinSummons;
        // Grey stands for a button that cannot be used now, dark for one that is used up. The
        // cannon has no summons either, but it has shots, so it never turns dark here.
        bool fitGrey, goblinGrey, goblinDark, cannonGrey, cannonDark;
    };
    const Case cases[] = {
        {10, 0, false, false, false, false, false},
        {1, 0, true, true, false, true, false},
        // Used up without shots: grey and dark whatever the cost.
        {10, 1, false, true, true, false, false},
        {0, 1, true, true, true, true, false},
    };
    for (const Case& c : cases) {
        bar->setUnitSummonCount(kGoblin, c.goblinSummons);
        bar->updateButtonWithSummonCost(c.cost);
        const std::string at = "cost " + std::to_string(c.cost) + " summons " + std::to_string(c.goblinSummons);
        EXPECT_EQ(bar->getMenuItemUnitIcon(kFit)->isGray(), c.fitGrey) << at;
        EXPECT_EQ(bar->getMenuItemUnitIcon(kGoblin)->isGray(), c.goblinGrey) << at;
        // The dark state is only looked at together with grey, because it has no meaning on a
        // button that is not grey.
        EXPECT_EQ(bar->getMenuItemUnitIcon(kGoblin)->isGray() && bar->getMenuItemUnitIcon(kGoblin)->isDark(),
                  c.goblinDark)
            << at;
        EXPECT_EQ(bar->getMenuItemUnitIcon(kCannon)->isGray(), c.cannonGrey) << at;
        EXPECT_EQ(bar->getMenuItemUnitIcon(kCannon)->isGray() && bar->getMenuItemUnitIcon(kCannon)->isDark(),
                  c.cannonDark)
            << at;
        // With a limit of 1 the count is 1 - 0 = 1 or 1 - 1 = 0. It is 0 that is shown on a
        // used-up button, not the -1 of a unit without limit.
        EXPECT_EQ(bar->getMenuItemUnitIcon(kGoblin)->getUnitIcon()->getRemainCount(), 1 - c.goblinSummons) << at;
        EXPECT_EQ(bar->getMenuItemUnitIcon(kFit)->getUnitIcon()->getRemainCount(), -1) << at;
    }
}

// The burst belongs to the change from too dear to payable. Cost 1 first makes the button grey,
// cost 3 then meets the price of 3 exactly, and cost 4 is no change any more.
TEST_F(SummonTest, AButtonThatBecomesPayableBurstsOnce) {
    BattleUnitSelectLayer* bar =
        BattleUnitSelectLayer::createWithUnitIDArray(forms({unit(kFit, 3, 10000)}), 3, 3, -1);
    ASSERT_NE(bar, nullptr);
    running->addChild(bar);
    MenuItemUnitIcon* fit = bar->getMenuItemUnitIcon(kFit);
    // The burst is a particle node hung on the button itself, so counting such children also shows
    // when it has removed itself.
    auto bursts = [&] { return static_cast<int>(fit->getChildrenOfType<engine::ParticleSystem>().size()); };
    bar->updateButtonWithSummonCost(1);
    EXPECT_EQ(bursts(), 0);
    bar->updateButtonWithSummonCost(3);
    EXPECT_EQ(bursts(), 1);
    bar->updateButtonWithSummonCost(4);
    EXPECT_EQ(bursts(), 1) << "already payable";
    pump.runSeconds(2.1f);
    EXPECT_EQ(bursts(), 0) << "gone after 2 s";
}

TEST_F(SummonTest, ReTappingTheSelectedButtonMovesNothingButSetsTheTapEvents) {
    BattleUnitSelectLayer* bar = BattleUnitSelectLayer::createWithUnitIDArray(
        forms({cannon(3, 10000), unit(kFit, 3, 10000), unit(kGoblin, 2, 3)}), 3, 3, -1);
    ASSERT_NE(bar, nullptr);
    running->addChild(bar);
    bar->setMenuInEnabled(true);
    // Three frames are 0.1 s, longer than the 0.05 s rise. Without this wait the first selection's
    // own movement would still be running and would hide whether the tap started another.
    pump.step(3);
    MenuItemUnitIcon* fit = bar->getMenuItemUnitIcon(kFit);
    tapButton(bar, kFit);
    EXPECT_EQ(fit->getNumberOfRunningActions(), 0u) << "no re-selection";
    EXPECT_TRUE(bar->isTappedSummoner());
    EXPECT_FALSE(bar->isTappedShooter());
    // The tap flags stay up until somebody clears them; in a battle the scene does that after it
    // has flashed the range. Here the case has to do it between two taps.
    bar->clearTapEvents();

    tapButton(bar, kCannon);
    EXPECT_EQ(bar->getSelectedUnitID(), kCannon);
    EXPECT_TRUE(bar->isTappedShooter());
    EXPECT_FALSE(bar->isTappedSummoner());
    // The selection is passed on to the shared draw manager as well, which knows no bar and would
    // otherwise keep the former unit.
    EXPECT_EQ(BtlClient::DrawNodeManager::sharedManager()->getSelectedUnitID(), kCannon);
    bar->clearTapEvents();

    // Locked by a replay: only the locked tap is noted; disabled: nothing.
    bar->setReplayLock(true);
    tapButton(bar, kGoblin);
    EXPECT_TRUE(bar->isTappedWhileLocked());
    EXPECT_EQ(bar->getSelectedUnitID(), kCannon);
    bar->setReplayLock(false);
    // The selected button has to stay the cannon's through both refusals. The lock still notes the
    // tap, whereas the disabled bar notes nothing.
    bar->setButtonsEnabled(false);
    tapButton(bar, kGoblin);
    EXPECT_EQ(bar->getSelectedUnitID(), kCannon);
    EXPECT_FALSE(bar->isTappedSummoner());
}

// The bar needs no scene here, as only its counters are used. A recovery with nothing used stays
// at 0 rather than going to -1, which would add a summon to the limit.
TEST_F(SummonTest, CountsNeverGoBelowZeroAndTheBadgeOverwriteNeedsAButton) {
    BattleUnitSelectLayer* bar = BattleUnitSelectLayer::createWithUnitIDArray(forms({unit(kGoblin, 2, 3)}), 3, 3, -1);
    ASSERT_NE(bar, nullptr);
    bar->recoverUnitSummonCount(kGoblin);
    std::map<int, int> counts;
    bar->getUnitSummonCount(counts);
    EXPECT_EQ(counts[kGoblin], 0);
    // Two used of 3 leave 1, and one given back leaves 2 with one still counted as used. That used
    // one carries over into the last check.
    bar->notifySummonUnit(kGoblin);
    bar->notifySummonUnit(kGoblin);
    EXPECT_EQ(bar->getUnitRemainCount(kGoblin), 1);
    bar->backSummonUnit(kGoblin);
    EXPECT_EQ(bar->getUnitRemainCount(kGoblin), 2);
    EXPECT_EQ(bar->getUnitRemainCount(kFit), 0) << "no button";
    EXPECT_FALSE(bar->overwriteSummonCostAndSummonMaxCountForBadge(kFit, 1, 5));
    // The call takes the new cost and the new limit, not differences. The one summon already used
    // stays used, so 5 - 1 = 4 remain. For a unit without a button it answers false.
    EXPECT_TRUE(bar->overwriteSummonCostAndSummonMaxCountForBadge(kGoblin, 1, 5));
    EXPECT_EQ(bar->getButtonParam(kGoblin)->cost, 1);
    EXPECT_EQ(bar->getUnitRemainCount(kGoblin), 4);
}

TEST_F(SummonTest, TheSelectedExtraButtonDropsEveryUnitButton) {
    BattleUnitSelectLayer* bar = BattleUnitSelectLayer::createWithUnitIDArray(
        forms({unit(kFit, 3, 10000), unit(kGoblin, 2, 3)}), 3, 3, -1);
    ASSERT_NE(bar, nullptr);
    running->addChild(bar);
    pump.step(3);
    ASSERT_FLOAT_EQ(bar->getMenuItemUnitIcon(kFit)->getPositionY(), bar->getUnitBtnPosY(true));
    // The button's callback is called directly. It has to cope both with no extra button at all
    // and with one that is not ready.
    bar->menuSummonNeveButton(nullptr);
    EXPECT_FALSE(bar->isTappedExtra()) << "no extra button yet";
    bar->addNKHButton();
    EXPECT_TRUE(bar->isExtraExists());
    EXPECT_EQ(bar->getExtraKind(), BattleUnitSelectLayer::kExtraNKH);
    bar->menuSummonNeveButton(nullptr);
    EXPECT_FALSE(bar->isTappedExtra()) << "not ready";
    // With 0 the button is still charging, and each call moves its animation counter on by one.
    // The reset puts the counter to 1, not 0. An update with 1 makes the button ready.
    bar->updateNKHSummonButton(0);
    bar->updateNKHSummonButton(0);
    EXPECT_EQ(bar->getExtraAnmCounter(), 2);
    bar->resetNKHSummonButton();
    EXPECT_EQ(bar->getExtraAnmCounter(), 1);
    bar->updateNKHSummonButton(1);
    EXPECT_TRUE(bar->isExtraReady());
    bar->menuSummonNeveButton(nullptr);
    EXPECT_TRUE(bar->isTappedExtra());
    EXPECT_TRUE(bar->isSelectedNKH());
    EXPECT_FALSE(bar->isSelectedLantern());
    // The extra button's unit is now the selected one, but it has no place among the unit buttons.
    // The formerly risen button has to come down all the same, so every unit button ends at the
    // low position.
    EXPECT_EQ(bar->getSelectedUnitID(), kExtra);
    pump.step(3);
    for (int id : {kFit, kGoblin})
        EXPECT_FLOAT_EQ(bar->getMenuItemUnitIcon(id)->getPositionY(), bar->getUnitBtnPosY(false)) << id;
}

TEST_F(SummonTest, TheDeckGivesTheFormsAndTheSceneBuildsItsBarFromThem) {
    std::vector<ButtonForm> built;
    // The forms follow the order of the IDs asked for, and a unit that cannot be found closes the
    // gap: the goblin, fourth in the request, stands at index 2.
    BattleUnitSelectComponent::SetButtonFormByReferenceDataBase(built, {kCannon, kFit, 12345, kGoblin}, kUser, 3);
    ASSERT_EQ(built.size(), 3u) << "the unit the deck lacks is skipped";
    EXPECT_EQ(built[0].unitID, kCannon);
    EXPECT_EQ(built[0].cost, 3);
    EXPECT_EQ(built[0].maxSummonCount, 0);
    EXPECT_GT(built[0].maxShotCount, 0);
    EXPECT_EQ(built[2].unitID, kGoblin);
    EXPECT_EQ(built[2].cost, 2);
    EXPECT_EQ(built[2].maxSummonCount, 3);
    EXPECT_EQ(built[2].maxShotCount, 0);
    // The vector is filled anew on each call. For an unknown user it ends up empty instead of
    // keeping the forms of the call before.
    BattleUnitSelectComponent::SetButtonFormByReferenceDataBase(built, {kFit}, 999, 3);
    EXPECT_TRUE(built.empty()) << "no such user";

    FightingScene* scene = FightingScene::make();
    running->addChild(scene);
    // The bar is built the way a battle does it, by a task in the executor's queue. Each call of
    // doOneDisplayLayerTask() takes one task, so every append here is followed by one call.
    scene->getExecutor().appendDisplayTask(Task::MakeInitUnitSelectLayer(kUser));
    scene->doOneDisplayLayerTask();
    BattleUnitSelectLayer* bar = scene->getUnitSelectLayer();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), scene);
    EXPECT_EQ(bar->getLocalZOrder(), BattleSceneBase::kZOrderUnitSelectLayer);
    EXPECT_EQ(bar->getUnitBtnCount(), 6);
    EXPECT_EQ(scene->tutorialGetUnitButtonCount(), 6);
    EXPECT_EQ(scene->tutorialGetSelectedUnitID(), kFit);
    // The tutorial's pointer finds the leader's button and the gauge's last ball.
    EXPECT_EQ(scene->tutorialGetScreenPos(1),
              bar->getUnitIconPtrWithUnitID(kFit)->convertToWorldSpace(engine::Point()));
    // The pointer has nothing to aim at until updateDrawCost() makes the gauge, and then answers
    // with the origin.
    EXPECT_EQ(scene->tutorialGetScreenPos(0), engine::Point()) << "no gauge yet";
    scene->updateDrawCost(scene->getExecutor().cost, 0);
    auto* gauge = dynamic_cast<BtlClient::CostBallGauge*>(scene->getChildByTag(BattleSceneBase::kTagCostGauge));
    ASSERT_NE(gauge, nullptr);
    // The position is the last ball's corner moved by 3 to the right and 4 down.
    EXPECT_EQ(scene->tutorialGetScreenPos(0),
              gauge->getLastBall()->convertToWorldSpace(engine::Point()) + engine::Point(3.f, -4.f));
    EXPECT_FALSE(bar->isMenuIn());
    scene->getExecutor().appendDisplayTask(Task::MakeDispUnitSelectLayer(1));
    scene->doOneDisplayLayerTask();
    EXPECT_TRUE(bar->isMenuIn());
    // A refused summon is given back.
    bar->notifySummonUnit(kGoblin);
    scene->getExecutor().appendDisplayTask(Task::MakeCannotSummonUnit(kGoblin));
    scene->doOneDisplayLayerTask();
    EXPECT_EQ(bar->getUnitRemainCount(kGoblin), 3);
    // The struggle hides the bar and stops its buttons.
    scene->getExecutor().appendDisplayTask(Task::MakeStruggleUIProc());
    scene->doOneDisplayLayerTask();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(bar->isButtonsEnabled());
}

// --- Deck effects at the bar's build

TEST_F(SummonTest, LeaderSkillsGoByKindOnlyWhereTheBattleGivesThemAndNeverLowerMaximumHP) {
    // Runs the bar's build with the knight as leader and the wide unit as sub-leader and checks
    // which kind of skill each one ended up with. Kind 2 goes to the leader, kind 1 to a
    // sub-leader that takes part, kind 0 to a unit that is neither.
    struct Case {
        const char* name;
        Battle::BattleMode mode;
        bool evenLevel;
        int ownLevel;        // the player's own leader-skill level of every unit
        int subLeaderCount;  // the executor's count of sub-leaders that take part
        // The kinds expected (-1: no skill). The knight leads; the wide unit is
        // the first sub-leader listed.
        int knightKind;
        int wideKind;
    };
    const Case cases[] = {
        {"versus with one sub-leader", Battle::BattleMode::Versus, false, 3, 1, 2, 1},
        {"versus, sub-leaders not counted", Battle::BattleMode::Versus, false, 3, 0, 2, 0},
        {"no own skill level", Battle::BattleMode::Versus, false, 0, 1, -1, -1},
        {"even level", Battle::BattleMode::Versus, true, 3, 1, -1, -1},
        {"stadium", Battle::BattleMode::Stadium, false, 3, 1, -1, -1},
    };
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string level = std::to_string(c.ownLevel);
        // The skill level comes from the player's own unit record and not from the deck, so both
        // units get a record with the level of the row.
        ownUnits("[{\"unitID\":" + std::to_string(kKnight) + ",\"leaderSkillLevel\":" + level + "},{\"unitID\":" +
                 std::to_string(kWide) + ",\"leaderSkillLevel\":" + level + "}]");
        me->leaderUnitID = kKnight;
        // The knight is listed as sub-leader too, though he already leads. With a count of 1 only
        // the first of the list, the wide unit, takes part.
        me->deck.setSubLeaderUnitIDs(std::to_string(kWide) + "," + std::to_string(kKnight));
        DataBase::UnitInfo* knight = me->deck.getUnitInfoWithUnitID(kKnight);
        DataBase::UnitInfo* wide = me->deck.getUnitInfoWithUnitID(kWide);
        ASSERT_TRUE(knight && wide);
        // The user record is shared by all rows, so a skill left from the row before would make
        // the rows without a skill fail. The HP to compare with is read only after this reset.
        knight->setLeaderSkillData(0, nullptr, master);
        wide->setLeaderSkillData(0, nullptr, master);
        const int knightHp = knight->getMaxHp();
        FightingScene* scene = FightingScene::make();
        running->addChild(scene);
        // make() has set the versus mode, so the row's mode replaces it. Mode, even level and
        // count have to stand before the bar is built, because that is where the skills are given
        // out.
        scene->setBattleMode(c.mode);
        scene->getExecutor().evenLevelLeaderSkill = c.evenLevel;
        scene->getExecutor().leaderAbilityCount = c.subLeaderCount;
        ASSERT_NE(scene->initUnitSelectLayer(kUser, 0), nullptr);
        for (auto [unit, kind] : {std::pair{knight, c.knightKind}, std::pair{wide, c.wideKind}}) {
            if (kind < 0) {
                EXPECT_EQ(unit->getLeaderSkillLevel(), 0) << unit->getUnitID();
                continue;
            }
            EXPECT_EQ(unit->getLeaderSkillLevel(), 3) << unit->getUnitID();
            ASSERT_NE(unit->getLeaderSkill(), nullptr) << unit->getUnitID();
            EXPECT_EQ(unit->getLeaderSkill()->leaderSkillAtkUp,
                      master->mMasterLeaderSkillArray.getRecordWithLevel(kind, kSkill, 3)->leaderSkillAtkUp)
                << unit->getUnitID();
        }
        // The leader's record has an HP change of -50, so an unguarded sum would show here as a
        // smaller maximum.
        EXPECT_EQ(knight->getMaxHp(), knightHp) << "the leader's skill lowers HP; the maximum stays";
        scene->removeFromParent();
    }
}

// Restored counts have two ways to the bar. Without one they wait in the scene's map until
// initUnitSelectLayer() takes them; with one they go straight to the buttons and the map stays
// empty.
TEST_F(SummonTest, SummonCountsRestoredBeforeTheBarWaitAndAfterItGoStraightToIt) {
    BattleSceneOnline* scene = BattleSceneOnline::create();
    ASSERT_NE(scene, nullptr);
    running->addChild(scene);
    scene->getExecutor().cost.init(25, BattleCost::kDefaultAddDecimal);
    Battle::PauseParams params;
    Battle::PauseParams::UserParam mine;
    mine.sID = kUser;
    mine.cost.init(40, BattleCost::kDefaultAddDecimal);
    mine.summonCounts = {{kGoblin, 2}};
    Battle::PauseParams::UserParam other;
    other.sID = kUser + 1;
    other.summonCounts = {{kGoblin, 3}, {kKnight, 1}};
    // The other user stands first in the list, so taking the first entry instead of looking for
    // the current user would give three goblins and a knight.
    params.users = {other, mine};
    // A count from before the restore. It must be gone afterwards, as the restored state replaces
    // the map and is not merged into it.
    scene->setSummonCountOfUnit(kKnight, 1);
    scene->setPauseParams(params);
    EXPECT_EQ(scene->getSummonCountMap(), (std::map<int, int>{{kGoblin, 2}})) << "emptied, then only the current user's";
    EXPECT_EQ(scene->getExecutor().cost.max, 40);
    ASSERT_FALSE(scene->getExecutor().getDisplayTasks().empty());
    // The restored cost, with its maximum of 40 instead of 25, also has to reach the display,
    // hence the cost task at the end of the queue.
    EXPECT_EQ(scene->getExecutor().getDisplayTasks().back().task, Task::ChangeCostB);

    BattleUnitSelectLayer* bar = scene->initUnitSelectLayer(kUser, 0);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getUnitRemainCount(kGoblin), 1) << "two of three used before the pause";
    mine.summonCounts = {{kGoblin, 3}};
    params.users = {mine};
    scene->setPauseParams(params);
    // The value is set and not added: 3 used of 3 leave 0, although 2 were already counted before.
    EXPECT_EQ(bar->getUnitRemainCount(kGoblin), 0);
    EXPECT_TRUE(scene->getSummonCountMap().empty()) << "with a bar the counts go to it";
    scene->removeFromParent();
}

// Building the bar has two side effects outside the scene, the static list of walking units and,
// in the offline siege only, the backup of the chosen units for a restart.
TEST_F(SummonTest, TheBarsBuildListsTheWalkersAndKeepsTheOfflineRestartsUnits) {
    for (const Battle::BattleMode mode : {Battle::BattleMode::SiegeOffline, Battle::BattleMode::Versus}) {
        gBattleClientInfo.releaseRestartData();
        FightingScene* scene = FightingScene::make();
        running->addChild(scene);
        scene->setBattleMode(mode);
        ASSERT_NE(scene->initUnitSelectLayer(kUser, 0), nullptr);
        EXPECT_GT(UnitWalkingLayer::msiWalkingUnitsCount, 0);
        // The list is static, so it is emptied here; otherwise the second mode's check could pass
        // on the walkers of the first.
        UnitWalkingLayer::ClearWalkingUnit();
        std::vector<int> kept;
        const bool found = gBattleClientInfo.getBackupedSelectedUnitIDArray(kept, kUser);
        if (mode == Battle::BattleMode::SiegeOffline) {
            ASSERT_TRUE(found);
            // The deck set begins with the cannon, but the backup keeps the five units in their
            // order and puts the cannon behind them.
            EXPECT_EQ(kept, (std::vector<int>{kFit, kGoblin, kKnight, kWide, kExtra, kCannon})) << "the cannon last";
        } else {
            EXPECT_FALSE(found);
            EXPECT_EQ(gBattleClientInfo.getRestartBackup(), nullptr);
        }
        scene->removeFromParent();
    }
    gBattleClientInfo.releaseRestartData();
}

TEST_F(SummonTest, TheFoughtSetsBadgeRaisesItsUnitAndButtonButNeverLowersMaximumHP) {
    BattleSceneOnline* scene = BattleSceneOnline::create();
    ASSERT_NE(scene, nullptr);
    running->addChild(scene);
    BattleUnitSelectLayer* bar = scene->initUnitSelectLayer(kUser, 0);
    ASSERT_NE(bar, nullptr);
    scene->applyBadgeValueEffectToUnitIcon(0);
    EXPECT_EQ(bar->getButtonParam(kGoblin)->cost, 2) << "no badge on the set";

    DataBase::UnitInfo* goblin = me->deck.getUnitInfoWithUnitID(kGoblin);
    ASSERT_NE(goblin, nullptr);
    goblin->badgeID = kBadge;
    // The deck keeps its own count of badges, so it has to be told after a unit's badge was
    // changed and before one is drawn.
    me->deck.setHaveBadgeCount();
    // The set's badge is drawn among its units that take one: a seed whose draw lands on the goblin.
    Util::InitRand(1u);
    me->deck.selectBadge(1, kFit);
    // The draw depends on the seed chosen above. If the random sequence ever changes, the case
    // stops here with a clear cause and not later at the cost or the count.
    ASSERT_EQ(me->deck.getBadgeIDByDeckIndex(0), kBadge);
    const int hp = goblin->getMaxHp();
    // A negative set index means that no set was chosen; the goblin keeps its cost of 2.
    scene->applyBadgeValueEffectToUnitIcon(-1);
    EXPECT_EQ(bar->getButtonParam(kGoblin)->cost, 2) << "no set chosen";
    scene->applyBadgeValueEffectToUnitIcon(0);
    EXPECT_EQ(goblin->getMaxHp(), hp) << "the badge's lower HP is not taken";
    // From here on the badge shows: cost 2 - 1 = 1 and 3 + 2 = 5 summons. Its HP change of -100 is
    // left out, since a badge may not lower the maximum.
    EXPECT_EQ(bar->getButtonParam(kGoblin)->cost, 1);
    EXPECT_EQ(bar->getUnitRemainCount(kGoblin), 5);
    EXPECT_EQ(bar->getUnitIconPtrWithUnitID(kGoblin)->getCostLabel()->getString(), "1");
    scene->removeFromParent();
}

// --- The pre-battle cards

TEST_F(SummonTest, TheDecisionCardsAreEightWithTheCannonLastAndHoldEachSetsUnits) {
    using Card = BtlClient::ReadyLayer::IconInfo;
    // Checks the card list before any drawing is involved. There are always seven places for units
    // and an eighth for the cannon, whatever the set holds; an empty place has the ID 0.
    const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    struct Case {
        const char* name;
        std::vector<int> set;
        bool stadium;
        std::vector<int> ids;    // the cards' first IDs
        // The plain numbers are the card kinds: 1 marks the leader, 3 the cannon, 4 a sub-leader
        // and 5 the second card of a stadium battle; 0 is an ordinary unit or an empty place. In
        // the stadium the knight is no sub-leader, and a leader in second place keeps 1.
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {"five units and the cannon", {kCannon, kFit, kGoblin, kKnight, kWide, kExtra}, false,
         {kFit, kGoblin, kKnight, kWide, kExtra, 0, 0, kCannon}, {1, 0, 4, 0, 0, 0, 0, 3}},
        {"five units", {kFit, kGoblin, kKnight, kWide, kExtra}, false,
         {kFit, kGoblin, kKnight, kWide, kExtra, 0, 0, 0}, {1, 0, 4, 0, 0, 0, 0, 0}},
        {"stadium", {kGoblin, kFit, kKnight}, true, {kGoblin, kFit, kKnight, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0, 0}},
        {"stadium, the second card", {kGoblin, kKnight, kFit}, true, {kGoblin, kKnight, kFit, 0, 0, 0, 0, 0},
         {0, 5, 1, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataBase::UserInfo user;
        user.leaderUnitID = kFit;
        user.deck.appendSetOfDeck(c.set, master);
        user.deck.appendSelectedSubLeader(kKnight);
        std::vector<Card> cards;
        BtlClient::ReadyLayer::makeDecisionUnitCards(user, c.stadium, cards);
        ASSERT_EQ(cards.size(), 8u);
        for (size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(cards[i].getUnitID(0), c.ids[i]) << i;
            EXPECT_EQ(cards[i].kind, c.kinds[i]) << i;
        }
    }

    // Three sets: the later sets' units go on the first cards, the cannon card
    // takes the cannon only from a set that holds it.
    DataBase::UserInfo user;
    // With several sets each card collects, place by place, what every set has there. Card 0 gets
    // the fit unit, the wide one and the knight from the sets 0, 1 and 2; card 2 gets the knight
    // and then two empty places, since the later sets are shorter.
    user.leaderUnitID = kGoblin;
    user.deck.appendSetOfDeck({kCannon, kFit, kGoblin, kKnight}, master);
    user.deck.appendSetOfDeck({kWide, kExtra}, master);
    user.deck.appendSetOfDeck({kCannon, kKnight}, master);
    std::vector<Card> cards;
    BtlClient::ReadyLayer::makeDecisionUnitCards(user, false, cards);
    ASSERT_EQ(cards.size(), 8u);
    EXPECT_EQ(cards[1].kind, Card::kLeader);
    EXPECT_EQ(cards[0].count, 3);
    EXPECT_EQ((std::vector<int>{cards[0].getUnitID(0), cards[0].getUnitID(1), cards[0].getUnitID(2)}),
              (std::vector<int>{kFit, kWide, kKnight}));
    EXPECT_EQ(cards[2].getUnitID(1), 0);
    EXPECT_TRUE(cards[2].isExistHatena());
    EXPECT_FALSE(cards[2].isAllHatena());
    EXPECT_TRUE(cards[3].isAllHatena());
    // The cannon card skips sets without a cannon, so its positions do not follow the set numbers:
    // index 1 is the cannon of set 2.
    EXPECT_EQ(cards[7].count, 2) << "set 1 has no cannon";
    EXPECT_EQ(cards[7].getUnitID(1), kCannon);
    EXPECT_EQ(cards[7].getUnitID(9), kCannon) << "out of range gives the first";
}

// A card has room for eleven IDs. The twelfth is dropped without a word, so index 10 still holds
// 11, and index 11 is out of range and falls back to the first ID, 1.
TEST_F(SummonTest, ACardHoldsElevenIDsAtMost) {
    BtlClient::ReadyLayer::IconInfo card;
    EXPECT_TRUE(card.isNullUnitID());
    EXPECT_TRUE(card.isExistHatena());
    EXPECT_TRUE(card.isAllHatena());
    EXPECT_EQ(card.getUnitID(0), 0);
    for (int i = 1; i <= 12; ++i) card.appendUnitID(i);
    EXPECT_EQ(card.count, 11);
    EXPECT_EQ(card.getUnitID(10), 11);
    EXPECT_EQ(card.getUnitID(11), 1);
    EXPECT_FALSE(card.isNullUnitID());
    BtlClient::ReadyLayer::IconInfo empty(0, 0);
    EXPECT_TRUE(empty.isNullUnitID());
    EXPECT_EQ(empty.getCustomName(0), "");
}

// --- The pre-battle presentation

namespace {

using Ready = BtlClient::ReadyLayer;
using Card = Ready::IconInfo;

// Draws in order from a list, then 0.
Ready::RandomSource scripted(std::vector<int> draws) {
    // The source is a std::function and may be copied. The list is held by a shared pointer so
    // that all copies draw from the same remaining numbers; captured by value, each copy would
    // start again from the beginning.
    auto left = std::make_shared<std::vector<int>>(std::move(draws));
    return [left](int n) {
        // An empty range gives 0 too, which also keeps the remainder below from dividing by zero.
        if (left->empty() || n <= 0) return 0;
        const int d = left->front();
        left->erase(left->begin());
        return d % n;
    };
}

// The engine is shared between copies for the same reason as in scripted(). The standard fixes the
// numbers of mt19937, and the plain remainder avoids the distributions, whose results differ
// between libraries, so a seed means the same faces everywhere.
Ready::RandomSource seeded(unsigned seed) {
    auto engine = std::make_shared<std::mt19937>(seed);
    return [engine](int n) { return n > 0 ? static_cast<int>((*engine)() % static_cast<unsigned>(n)) : 0; };
}

// Wraps bare IDs into candidate records for the random faces.
std::vector<Ready::RndUnitInfo> faces(std::initializer_list<int> ids) {
    std::vector<Ready::RndUnitInfo> out;
    for (int id : ids) out.push_back(Ready::RndUnitInfo{id});
    return out;
}

// Seconds to frames at 30 frames a second, rounded to the nearest: 5.25 s are 157.5 and become 158
// frames.
int frames(float seconds) { return static_cast<int>(seconds * 30.f + 0.5f); }

// Adds the texts to the shared manager. The ASSERT leaves this helper only, so a bad JSON shows as
// a failure while the case goes on.
void addTexts(const std::string& records) {
    ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonText(records.data(), records.data() + records.size()));
}

}  // namespace

TEST_F(SummonTest, TheBattleSceneMakesItsReadyLayerOverTheBarWaitingOutsideDevelopmentBattles) {
    struct Case {
        Battle::BattleMode mode;
        bool waiting;
    };
    const Case cases[] = {{Battle::BattleMode::Versus, true}, {Battle::BattleMode::DevelopOffline, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The mode has to be set before presentation(), because the ready layer decides on its
        // waiting mode while it is made.
        gBattleClientInfo.battleMode = c.mode;
        BattleSceneOnline* scene = presentation();
        ASSERT_NE(scene, nullptr);
        Ready* layer = scene->getReadyLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->getParent(), scene);
        EXPECT_EQ(layer->getLocalZOrder(), 16);
        EXPECT_GT(layer->getLocalZOrder(), scene->getUnitSelectLayer()->getLocalZOrder());
        EXPECT_EQ(layer->isWaitingMode(), c.waiting);
        EXPECT_TRUE(layer->isFinishDecisionUnitEffect()) << "nothing to wait for before the cards";
        scene->removeFromParent();
    }
    gBattleClientInfo.battleMode = Battle::BattleMode::Versus;
}

// A long press on a unit button, dragged and released, shouts that unit.
TEST_F(SummonTest, ALongPressOnAUnitButtonShoutsThatUnitAndADisconnectClosesTheShouts) {
    BattleSceneOnline* scene = presentation();
    ASSERT_NE(scene, nullptr);
    // The ready layer lies above the bar and takes all touches, so it has to go before the buttons
    // can be pressed.
    scene->removeReadyLayer();
    scene->getUnitSelectLayer()->setMenuInEnabled(true);
    pump.runSeconds(1.f);
    scene->setShoutOfLongTouchAndFlickEnabled(true);
    BtlClient::UIShout* panel = scene->getShoutPanel();
    ASSERT_NE(panel, nullptr);
    Util::MenuExclusiveBattle* menu = scene->getUnitSelectLayer()->getUnitMenu();
    ASSERT_NE(menu, nullptr);
    menu->setLongTapEnabled(true);
    // One button of 80 x 80 at (100, 500); the others out of the way. The
    // menu reads a button's position as a view point.
    BattleUnitSelectLayer* bar = scene->getUnitSelectLayer();
    // Bar and menu are stopped and put at the origin without scaling. A slide-in still running
    // would move the buttons away from the fixed touch points used below.
    bar->stopAllActions();
    bar->setPosition(engine::Point(0.f, 0.f));
    bar->setScale(1.f);
    menu->stopAllActions();
    menu->setPosition(engine::Point(0.f, 0.f));
    menu->setScale(1.f);
    menu->setContentSize(engine::Size(kFrameWidth, kFrameHeight));
    menu->setBoundaryRect(engine::Rect(0.f, 0.f, kFrameWidth, kFrameHeight));
    float away = 600.f;
    for (engine::Node* child : menu->getChildren()) {
        auto* item = dynamic_cast<BattleUnitSelectComponent::MenuItemUnitIcon*>(child);
        if (!item) continue;
        item->setScale(1.f);
        item->setContentSize(engine::Size(80.f, 80.f));
        if (item->getUnitID() == kGoblin) {
            item->setPosition(engine::Point(100.f, 500.f));
        } else {
            // The other buttons are lined up 90 apart, more than their width of 80, so that the
            // press can meet the goblin's button alone.
            item->setPosition(engine::Point(away, 100.f));
            away += 90.f;
        }
    }
    engine::TouchDispatcher* touches = engine::Director::getInstance()->getTouchDispatcher();
    engine::ui::Widget* balloon = panel->getCharaShoutFrame(kGoblin);
    ASSERT_NE(balloon, nullptr);
    ASSERT_TRUE(menu->isVisibleThroughAncestors());
    touches->handleTouchBegin(1, 120.f, 100.f);
    ASSERT_EQ(menu->getShoutState(), 1);
    // Asks through the ancestors, because a balloon may be visible itself while the panel around
    // it is hidden.
    const auto shown = [&] { return balloon->isVisibleThroughAncestors(); };
    ASSERT_FALSE(shown());
    // 0.7 s are 21 frames; the limit of 60 leaves room and still ends the case when the balloon
    // never comes.
    ASSERT_TRUE(pump.runUntil(shown, 60)) << "held past 0.7 s";
    EXPECT_FALSE(balloon->isBright());
    EXPECT_FALSE(menu->isLongTapped()) << "the scene took the report";
    // Moving the finger by 60 points turns the balloon bright, the sign that letting go now will
    // send the shout.
    touches->handleTouchMove(1, 120.f, 160.f);
    pump.step();
    EXPECT_TRUE(balloon->isBright());
    // Counted before the release, so that both later checks are about the difference: one more
    // after the drag, none more after a plain release.
    const size_t before = requests("shout").size();
    touches->handleTouchEnd(1, 120.f, 160.f);
    pump.step();
    const std::vector<Json::Value> shouts = requests("shout");
    ASSERT_EQ(shouts.size(), before + 1);
    EXPECT_EQ(shouts.back()["idx"].asInt(), kGoblin);
    EXPECT_FALSE(shown());
    EXPECT_EQ(menu->getShoutState(), 0);

    // A press released without the drag shouts nothing and hides the balloon.
    touches->handleTouchBegin(1, 120.f, 100.f);
    ASSERT_TRUE(pump.runUntil(shown, 60));
    touches->handleTouchEnd(1, 120.f, 100.f);
    pump.step();
    EXPECT_FALSE(shown());
    EXPECT_EQ(requests("shout").size(), before + 1);

    // Leaving the battle takes the shouts away.
    scene->disconnect();
    EXPECT_EQ(scene->getShoutPanel(), nullptr);
    scene->removeFromParent();
}

TEST_F(SummonTest, TheFoxsIconTakesTheFaceOfTheUnitItCopies) {
    // Appended as deck set 1, since set 0 has no fox. The bar further down is therefore built with
    // index 1.
    me->deck.appendSetOfDeck({kCannon, BattleUnitSelectLayer::kFoxUnitID, kFit},
                             DataBase::MasterData::sharedMasterData());
    engine::FileUtils::getInstance()->addSearchPath(std::string(TEST_SOURCE_DIR) + "/fixtures/shuffle/", false);
    BattleSceneOnline* scene = BattleSceneOnline::create();
    ASSERT_NE(scene, nullptr);
    running->addChild(scene);
    scene->updateFoxIcon(nullptr, kFit);  // no bar yet: nothing
    ASSERT_NE(scene->initUnitSelectLayer(kUser, 1), nullptr);
    UnitIcon* icon = scene->getUnitIconPtrWithUnitID(BattleUnitSelectLayer::kFoxUnitID);
    ASSERT_NE(icon, nullptr);
    // Without the copy the face must be absent first; otherwise the check after the update would
    // prove nothing.
    EXPECT_EQ(icon->getChildByTag(FoxUnitIcon::TAG_IMITATED_FACE), nullptr);
    scene->updateFoxIcon(me->deck.getUnitInfoWithUnitID(kFit), kKnight);
    EXPECT_NE(icon->getChildByTag(FoxUnitIcon::TAG_IMITATED_FACE), nullptr);
    scene->removeFromParent();
}

// Runs the whole presentation frame by frame for three decks and checks each stage just before and
// just after its time. All waits are given in seconds and turned into frames, with a margin of a
// few frames on both sides.
TEST_F(SummonTest, EachTimelineRunsUnderTheFramePumpAndTheSceneWaitsForIt) {
    addTexts(R"({"ParamArray":[{"tid":"BTL_CONNECTING_LABEL_1","txtString":"Waiting for the others"}]})");
    ownUnits("[{\"unitID\":" + std::to_string(kGoblin) + "},{\"unitID\":" + std::to_string(kKnight) +
             "},{\"unitID\":" + std::to_string(kWide) + "},{\"unitID\":" + std::to_string(kCannon) + "}]");
    struct Case {
        const char* name;
        std::vector<std::vector<int>> sets;
        int reDraws;
        // Without a re-draw this includes the entry: 0.2 + 1.2 + 3.85 = 5.25 s for one set. After
        // a re-draw the entry is already over and 3.85 s remain.
        float finishAfter;  // seconds from the last draw's start to the end
        int badgeSet;       // the set whose badge raises the goblin; -1 for none
    };
    const Case cases[] = {
        {"one set", {{kCannon, kFit, kGoblin, kKnight, kWide, kExtra}}, 0, 5.25f, -1},
        {"three sets, two re-draws",
         {{kCannon, kFit, kKnight, kWide}, {kCannon, kFit, kWide}, {kCannon, kFit, kGoblin}}, 2, 3.85f, 2},
        {"no spinning card", {{kCannon, kFit}}, 0, 4.2f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        // The sets are written into the deck directly, so the units themselves stay in the deck
        // from SetUp() and only their grouping changes.
        me->deck.setsOfDeck.clear();
        for (const std::vector<int>& set : c.sets) {
            me->deck.setsOfDeck.emplace_back();
            for (int id : set) me->deck.setsOfDeck.back().push_back(id);
        }
        // One entry for each set, -1 for no badge. The list must be as long as the list of sets
        // before an index is written into it.
        me->deck.badgeIDsByDeckIndex.assign(c.sets.size(), -1);
        DataBase::UnitInfo* goblin = me->deck.getUnitInfoWithUnitID(kGoblin);
        ASSERT_NE(goblin, nullptr);
        goblin->badgeID = c.badgeSet >= 0 ? kBadge : 0;
        if (c.badgeSet >= 0) me->deck.badgeIDsByDeckIndex[static_cast<size_t>(c.badgeSet)] = kBadge;
        BattleSceneOnline* scene = presentation();
        ASSERT_NE(scene, nullptr);
        Ready* layer = scene->getReadyLayer();
        ASSERT_NE(layer, nullptr);
        // The executor is marked as ready, so that only the cards can still hold the scene in its
        // pre-battle step.
        scene->getExecutor().readyFinished = 1;
        scene->startDecisionUnitEffect();
        ASSERT_FALSE(layer->isFinishDecisionUnitEffect());
        EXPECT_EQ(layer->getUnitCardCount(), 8);
        EXPECT_EQ(layer->getSetCount(), static_cast<int>(c.sets.size()));
        BtlClient::UIShuffle* panel = layer->getShufflePanel();
        ASSERT_NE(panel, nullptr);
        // Every set but the first is a possible re-draw: one set gives 0, three sets give 2.
        EXPECT_EQ(panel->getRetriesLeft(), c.reDraws);
        for (int draw = 0; draw < c.reDraws; ++draw) {
            SCOPED_TRACE(draw);
            // The first draw flips the cards in before the spin; later draws spin at once.
            const float wait = (draw == 0 ? 0.2f + 1.2f : 0.f) + 2.05f;
            // Stops two frames before the expected moment, where nothing may wait yet, and the
            // next four frames go past it. A spin that is shorter or longer by more than that
            // fails one of the two checks.
            pump.step(frames(wait) - 2);
            EXPECT_FALSE(layer->isWaitingForShuffle());
            pump.step(4);
            ASSERT_TRUE(layer->isWaitingForShuffle());
            EXPECT_TRUE(panel->isActive());
            EXPECT_EQ(scene->getStep(), BattleSceneOnline::kStepPreBattle) << "the scene waits for the cards";
            // The panel shows a different button while more than one re-draw is left, so the first
            // press of the three-set row goes to one button and the second to the other.
            InputManager::getInstance()->touchEvent(
                panel->getRetriesLeft() > 1 ? BtlClient::UIShuffle::kRetrySeveralButton : BtlClient::UIShuffle::kRetryButton,
                InputManager::TOUCH_EVENT_ENDED);
            pump.step();
            pump.step();
            EXPECT_EQ(layer->getSetIndex(), draw + 1);
            ASSERT_NE(scene->getUnitSelectLayer(), nullptr);
            // The re-draw replaces the scene's bar. The layer has to point to the new one, because
            // its cards fly to that bar's buttons.
            EXPECT_EQ(layer->getSummonBar(), scene->getUnitSelectLayer()) << "the next set's bar";
        }
        if (c.reDraws > 0) {
            EXPECT_FALSE(panel->isActive()) << "the last set: no further re-draw";
            EXPECT_NE(scene->getUnitSelectLayer()->getButtonParam(kGoblin), nullptr);
        }
        // The two frames already run after the last press are taken off, and three more as a
        // margin. For one set that is 158 - 3 = 155 frames, after which the cards must still be
        // moving.
        pump.step(frames(c.finishAfter) - 3 - (c.reDraws > 0 ? 2 : 0));
        EXPECT_FALSE(layer->isFinishDecisionUnitEffect());
        EXPECT_EQ(scene->getStep(), BattleSceneOnline::kStepPreBattle);
        pump.step(6);
        EXPECT_TRUE(layer->isFinishDecisionUnitEffect());
        EXPECT_FALSE(layer->isWaitingForShuffle());
        EXPECT_EQ(layer->getSetIndex(), c.reDraws);
        // Each card with a unit in the chosen set sits on its button.
        for (int i = 0; i < layer->getUnitCardCount(); ++i) {
            const Ready::ActionIcon* card = layer->getUnitCard(i);
            ASSERT_NE(card, nullptr);
            // A card without a unit in the chosen set fades where it is and has no button to land
            // on.
            if (card->getIconInfo().getUnitID(c.reDraws) == 0) continue;
            EXPECT_NEAR(card->getPositionX(), layer->getTargets()[static_cast<size_t>(i)].x, 0.5f) << i;
            EXPECT_NEAR(card->getPositionY(), layer->getTargets()[static_cast<size_t>(i)].y, 0.5f) << i;
        }
        pump.step(2);
        EXPECT_GE(scene->getStep(), BattleSceneOnline::kStepWaitStart);
        EXPECT_TRUE(layer->isFadingOut());
        EXPECT_FALSE(layer->isTouchEnabled());
        EXPECT_NE(scene->getConnectingLabel(), nullptr) << "online, the others may still be readying";
        // Keeps -1 if no such request is found, which is what the rows that stay on set 0 expect.
        int deckIndexSent = -1;
        for (const Json::Value& r : requests("sys")) {
            if (r["cmdIdx"].asInt() == 320) deckIndexSent = r["prm0"].asInt();
        }
        EXPECT_EQ(deckIndexSent, c.reDraws > 0 ? c.reDraws : -1) << "set 0 is not sent";
        if (c.badgeSet >= 0) {
            EXPECT_EQ(scene->getUnitSelectLayer()->getButtonParam(kGoblin)->cost, 1) << "the chosen set's badge";
        }
        scene->removeFromParent();
        pump.step();
    }
    me->deck.badgeIDsByDeckIndex.clear();
}

// Which set's badge counts depends on the mode: a live battle takes the set the presentation
// stands on, a replay the index its own task has named. Only set 1 has the goblin's badge, so the
// cost tells which one was used.
TEST_F(SummonTest, TheBadgeEffectTakesThePresentationsSetAndAReplayItsOwnDeckIndex) {
    me->deck.setsOfDeck = {DataBase::UnitIDSetOfDeck{kFit, kKnight}, DataBase::UnitIDSetOfDeck{kFit, kGoblin}};
    me->deck.badgeIDsByDeckIndex = {-1, kBadge};
    me->deck.getUnitInfoWithUnitID(kGoblin)->badgeID = kBadge;
    struct Case {
        Battle::BattleMode mode;
        int goblinCost;
    };
    // Live, the presentation chose set 0 (no badge); the replay shows set 1 (the goblin's badge).
    const Case cases[] = {{Battle::BattleMode::Versus, 2}, {Battle::BattleMode::Replay, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        gBattleClientInfo.battleMode = c.mode;
        BattleSceneOnline* scene = presentation();
        ASSERT_NE(scene, nullptr);
        ASSERT_EQ(scene->getReadyLayer()->getSetIndex(), 0);
        scene->getExecutor().appendDisplayTask(Task::MakeDispDeckForReplay(kUser, 1));
        scene->doOneDisplayLayerTask();
        // In the live row the bar of set 1 is built by hand, so that the goblin has a button,
        // while the presentation still stands on set 0. The cost of 2 shows that the bar's own set
        // is not asked.
        if (c.mode != Battle::BattleMode::Replay) scene->initUnitSelectLayer(kUser, 1);
        scene->applyBadgeValueEffectToUnitIcon();
        ASSERT_NE(scene->getUnitSelectLayer()->getButtonParam(kGoblin), nullptr);
        EXPECT_EQ(scene->getUnitSelectLayer()->getButtonParam(kGoblin)->cost, c.goblinCost);
        scene->removeFromParent();
    }
    gBattleClientInfo.battleMode = Battle::BattleMode::Versus;
    me->deck.badgeIDsByDeckIndex.clear();
}

TEST_F(SummonTest, CardsTagTheirFacesAndDrawRandomFacesWithoutRepetition) {
    // These cards are made without a scene, so nothing has loaded their sprite frames yet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI_BTL.plist");
    // The card's first unit is never a random face; a drawn face is replaced by the last one left.
    Card card(kGoblin, Card::kUnit);
    // Three places for three sets: the goblin, the knight and an empty one. The faces get tags
    // counted down from 101, so the knight has 100; the third place has no face at 99 but the
    // question mark's tag instead.
    card.appendUnitID(kKnight);
    card.appendUnitID(0);
    Ready::ActionIcon* icon =
        Ready::ActionIcon::createWithIconInfo(card, 5, faces({kGoblin, 11, 12, 13, 14, 15, 16}), {}, scripted({0, 0, 0, 0, 0}));
    ASSERT_NE(icon, nullptr);
    running->addChild(icon);
    EXPECT_NE(icon->getFace(Ready::ActionIcon::kTagHatena), nullptr) << "set 2 is empty";
    const auto unitOf = [icon](int tag) {
        auto* face = dynamic_cast<UnitIcon*>(icon->getFace(tag));
        return face ? face->getUnitID() : -1;
    };
    EXPECT_EQ(unitOf(101), kGoblin);
    EXPECT_EQ(unitOf(100), kKnight);
    EXPECT_EQ(icon->getFace(99), nullptr);
    // Every scripted draw is 0. The goblin is left out, so the candidates are 11 to 16: the first
    // draw takes 11 and 16 moves into its place, the next takes 16 and 15 moves there, and so on,
    // which gives 11, 16, 15, 14, 13.
    EXPECT_EQ((std::vector<int>{unitOf(102), unitOf(103), unitOf(104), unitOf(105), unitOf(106)}),
              (std::vector<int>{11, 16, 15, 14, 13}));
    EXPECT_EQ(icon->getFace(107), nullptr);
    // The count covers the faces that can spin, tags 101 to 106: the first unit and five random
    // ones. The knight of set 1 and the question mark are not in it.
    EXPECT_EQ(icon->getFaceCount(), 6);
    EXPECT_EQ(icon->getShownTag(), Ready::ActionIcon::kTagHatena) << "it enters on the question mark";

    // A seeded source: the same seed gives the same faces, never twice the same, never in a row.
    const auto drawnFaces = [&](unsigned seed) {
        // Four random faces here, so they have the tags 102 to 105. Missing faces come back as -1,
        // which one of the checks below looks for.
        Ready::ActionIcon* c = Ready::ActionIcon::createWithIconInfo(Card(kGoblin, Card::kUnit), 4,
                                                                     faces({kGoblin, 11, 12, 13, 14, 15, 16, 17}), {}, seeded(seed));
        std::vector<int> ids;
        for (int tag = 102; tag < 106; ++tag) {
            auto* face = dynamic_cast<UnitIcon*>(c->getFace(tag));
            ids.push_back(face ? face->getUnitID() : -1);
        }
        return std::make_pair(c, ids);
    };
    auto [first, ids] = drawnFaces(7);
    EXPECT_EQ(drawnFaces(7).second, ids);
    std::vector<int> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    // std::unique only finds equal neighbours, so the copy is sorted first; ids itself keeps the
    // order of drawing for the comparison with the second card.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "no face twice";
    EXPECT_EQ(std::count(ids.begin(), ids.end(), kGoblin), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), -1), 0);
    int last = first->getShownTag();
    for (int k = 0; k < 60; ++k) {
        first->dispRandom();
        // Sixty turns over five faces. The same face twice in a row would look like a halt in the
        // spin.
        EXPECT_NE(first->getShownTag(), last) << k;
        EXPECT_GE(first->getShownTag(), 101);
        EXPECT_LE(first->getShownTag(), 105);
        last = first->getShownTag();
    }

    // A leader card has one face and stays on it; with two faces the spin alternates.
    Ready::ActionIcon* leader =
        Ready::ActionIcon::createWithIconInfo(Card(kFit, Card::kLeader), 5, faces({11, 12}), {}, seeded(1));
    EXPECT_EQ(leader->getFaceCount(), 1) << "only spinning kinds get random faces";
    EXPECT_EQ(leader->getFace(Ready::ActionIcon::kTagHatena), nullptr);
    EXPECT_FALSE(leader->isSpinning());
    for (int k = 0; k < 3; ++k) {
        leader->dispRandom();
        EXPECT_EQ(leader->getShownTag(), 101);
    }
    // The goblin is struck from the two candidates, so only 11 is left although five were asked
    // for. With two faces and no repetition the spin can only go back and forth.
    Ready::ActionIcon* pair = Ready::ActionIcon::createWithIconInfo(Card(kGoblin, Card::kUnit), 5,
                                                                    faces({kGoblin, 11}), {}, seeded(1));
    EXPECT_EQ(pair->getFaceCount(), 2) << "fewer candidates than faces: all of them";
    std::vector<int> shown;
    for (int k = 0; k < 4; ++k) {
        pair->dispRandom();
        shown.push_back(pair->getShownTag());
    }
    EXPECT_EQ(shown, (std::vector<int>{102, 101, 102, 101}));

    // A card whose places are all empty turns basic behind a dark question mark.
    Ready::ActionIcon* empty = Ready::ActionIcon::createWithIconInfo(Card(0, Card::kUnit), 5, faces({11, 12}), {}, seeded(1));
    EXPECT_EQ(empty->getKind(), Card::kBasic);
    EXPECT_EQ(empty->getFaceCount(), 0);
    auto* hatena = dynamic_cast<UnitIcon*>(empty->getFace(Ready::ActionIcon::kTagHatena));
    ASSERT_NE(hatena, nullptr);
    EXPECT_TRUE(hatena->isGray() || hatena->getFace() == nullptr || hatena->getFace()->getColor() != engine::Color3B(255, 255, 255));

    // Badge cards: the set's badges, and random badges drawn from the whole list.
    Card badges(kBadge, Card::kUnit);
    badges.appendUnitID(0);
    // For badges the card's own one is not struck out: all three of the list are taken, and 1 + 3
    // = 4 faces result, with badge 3 possibly shown twice.
    Ready::ActionIcon* badgeCard =
        Ready::ActionIcon::createWithBadgeInfo(badges, 5, faces({kBadge, 11, 12}), scripted({2, 0, 0}));
    ASSERT_NE(badgeCard, nullptr);
    EXPECT_NE(dynamic_cast<GUICharaBadgeIcon*>(badgeCard->getFace(101)), nullptr);
    EXPECT_NE(badgeCard->getFace(Ready::ActionIcon::kTagHatena), nullptr);
    EXPECT_EQ(badgeCard->getFaceCount(), 4) << "its own badge may come up too";
}

// Watches one spin from start to end and then a re-draw to a shorter set. Two cards spin, the
// goblin's and the wide unit's; the fit unit's card is basic and the knight's is a sub-leader
// card.
TEST_F(SummonTest, TheSpinMissesFiveTimesThenStopsOnTheAnswerAndLabelsGoByKind) {
    ownUnits("[{\"unitID\":" + std::to_string(kWide) + "},{\"unitID\":" + std::to_string(kKnight) + "}]");
    me->deck.setsOfDeck = {DataBase::UnitIDSetOfDeck{kFit, kGoblin, kKnight, kWide}, DataBase::UnitIDSetOfDeck{kFit}};
    me->deck.appendSelectedSubLeader(kKnight);
    BattleSceneOnline* scene = presentation();
    ASSERT_NE(scene, nullptr);
    Ready* layer = scene->getReadyLayer();
    scene->startDecisionUnitEffect();
    Ready::ActionIcon* goblin = layer->getUnitCard(1);
    Ready::ActionIcon* wide = layer->getUnitCard(3);
    ASSERT_NE(goblin, nullptr);
    ASSERT_EQ(goblin->getKind(), Card::kUnit);
    ASSERT_EQ(layer->getUnitCard(2)->getKind(), Card::kSubLeader);
    ASSERT_EQ(layer->getUnitCard(0)->getKind(), Card::kBasic);
    EXPECT_EQ(layer->getSpinningUnitCount(), 2);
    // The entry: cards flat until 0.2 s, then flipped and labelled.
    pump.step(frames(0.2f) - 1);
    // One frame before the flip the card still has no width; the turn grows out of the x scale.
    EXPECT_EQ(goblin->getScaleX(), 0.f);
    pump.step(frames(1.0f));
    auto* sub = dynamic_cast<UnitIcon*>(layer->getUnitCard(2)->getFace(101));
    ASSERT_NE(sub, nullptr);
    EXPECT_NE(sub->getSubLeaderLabel(), nullptr) << "the sub-leader's label";
    EXPECT_EQ(dynamic_cast<UnitIcon*>(goblin->getFace(101))->getLeaderLabel(), nullptr);
    // The spin: five misses, then the answer.
    std::vector<int> shown{goblin->getShownTag()};
    // Notes each change of the shown face, not each frame, so the list has one entry for every
    // stop of the spin.
    for (int f = 0; f < frames(2.3f); ++f) {
        pump.step();
        if (goblin->getShownTag() != shown.back()) shown.push_back(goblin->getShownTag());
    }
    ASSERT_GE(shown.size(), 6u);
    EXPECT_EQ(shown.back(), 101) << "set 0's unit";
    // At most question mark, five misses and answer, 1 + 5 + 1 = 7. The lower limit of 6 above
    // leaves room for a spin that had already left the question mark when the watching began.
    EXPECT_LE(shown.size(), 7u) << "the question mark, five misses and the answer";
    EXPECT_EQ(layer->getUnitCard(2)->getShownTag(), 101) << "a sub-leader without badges does not spin";
    // The retry: set 1 has no unit for the wide card, which shows a dark question mark and fades.
    ASSERT_TRUE(pump.runUntil([layer] { return layer->isWaitingForShuffle(); }, 30));
    InputManager::getInstance()->touchEvent(BtlClient::UIShuffle::kRetryButton, InputManager::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(pump.runUntil([layer] { return layer->isFinishDecisionUnitEffect(); }, frames(4.f)));
    EXPECT_EQ(layer->getSetIndex(), 1);
    EXPECT_EQ(wide->getShownTag(), Ready::ActionIcon::kTagHatena);
    // The question mark's face is faded, while the card itself stays in the middle row, which the
    // height check afterwards confirms.
    auto* wideHatena = dynamic_cast<UnitIcon*>(wide->getFace(Ready::ActionIcon::kTagHatena));
    ASSERT_NE(wideHatena, nullptr);
    ASSERT_NE(wideHatena->getFace(), nullptr);
    EXPECT_EQ(wideHatena->getFace()->getOpacity(), 0) << "faded instead of moved";
    EXPECT_NEAR(wide->getPositionY(), engine::Director::getInstance()->getWinSize().height / 2.f, 0.5f);
    scene->removeFromParent();
}

TEST_F(SummonTest, TheEntryLabelsEveryFaceByTheCardsKind) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("UI_BTL.plist");
    struct Case {
        int kind;
        bool leader, subLeader;
    };
    const Case cases[] = {
        {Card::kUnit, false, false},     {Card::kBasic, false, false}, {Card::kLeader, true, false},
        {Card::kSubLeader, false, true}, {Card::kStadiumSecond, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Card info(kGoblin, c.kind);
        // A second unit is added because the label belongs to every face: after a re-draw the face
        // of the next set is shown and needs it just the same.
        info.appendUnitID(kKnight);
        Ready::ActionIcon* card = Ready::ActionIcon::createWithIconInfo(info, 5, {}, {}, seeded(2));
        ASSERT_NE(card, nullptr);
        running->addChild(card);
        // The entry starts without delay here; in the layer the cards begin it after 0.2 s.
        card->actionRotEntry(0.f);
        EXPECT_EQ(card->getScaleX(), 0.f) << "flat before it flips";
        pump.runSeconds(0.6f);
        EXPECT_FLOAT_EQ(card->getScaleX(), card->getBaseScale()) << "flipped in";
        for (const int tag : {101, 100}) {
            auto* face = dynamic_cast<UnitIcon*>(card->getFace(tag));
            ASSERT_NE(face, nullptr) << tag;
            EXPECT_EQ(face->getLeaderLabel() != nullptr, c.leader) << tag;
            EXPECT_EQ(face->getSubLeaderLabel() != nullptr, c.subLeader) << tag;
        }
        card->removeFromParent();
    }
}

// Checks where the cards stand before they move, all in terms of the window size and the bar's
// scale, so that another screen size keeps the case valid.
TEST_F(SummonTest, TheCannonCardWaitsBelowTheScreenAndTheRowIsCentred) {
    BattleSceneOnline* scene = presentation();
    ASSERT_NE(scene, nullptr);
    Ready* layer = scene->getReadyLayer();
    scene->startDecisionUnitEffect();
    const float scale = scene->getUnitSelectLayer()->getUiScale();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    Ready::ActionIcon* cannon = layer->getUnitCard(7);
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(cannon->getKind(), Card::kCannon);
    EXPECT_EQ(cannon->getPosition(), engine::Point(Ready::kCardStartX, Ready::kCardStartY));
    // Seven unit cards 110 apart have six gaps, 660 in all, so the first stands 330 to the left of
    // the centre, times the scale.
    EXPECT_FLOAT_EQ(layer->getUnitCard(0)->getPositionX(), win.width / 2.f - 110.f * 6.f * 0.5f * scale);
    EXPECT_FLOAT_EQ(layer->getUnitCard(1)->getPositionX() - layer->getUnitCard(0)->getPositionX(), 110.f * scale);
    EXPECT_FLOAT_EQ(layer->getUnitCard(6)->getPositionY(), win.height / 2.f);
    // Moving, a card keeps its x until late while the cannon heads for its target's x.
    // The cannon moves sixth: five unit cards before it, the two empty ones fade.
    pump.step(frames(0.2f + 1.2f + 2.35f + 5 * 0.12f) + 5);
    const engine::Point target = layer->getTargets()[7];
    EXPECT_NE(cannon->getPosition(), engine::Point(Ready::kCardStartX, Ready::kCardStartY)) << "on its way";
    ASSERT_TRUE(pump.runUntil([layer] { return layer->isFinishDecisionUnitEffect(); }, frames(3.f)));
    EXPECT_NEAR(cannon->getPositionX(), target.x, 0.5f);
    EXPECT_NEAR(cannon->getPositionY(), target.y, 0.5f);
    scene->removeFromParent();
}

// Two kinds of missing record: one unit of the set, which must cost no more than that unit's own
// target, and the whole user, with which no card is made at all.
TEST_F(SummonTest, AMissingRecordOrLayoutSkipsOnlyItsPart) {
    // A unit without a record has no button: only its card misses the bar.
    me->deck.setsOfDeck = {DataBase::UnitIDSetOfDeck{kFit, 12345, kGoblin}};
    BattleSceneOnline* scene = presentation();
    ASSERT_NE(scene, nullptr);
    Ready* layer = scene->getReadyLayer();
    scene->startDecisionUnitEffect();
    BattleUnitSelectLayer* bar = scene->getUnitSelectLayer();
    engine::Point fit, goblin;
    ASSERT_TRUE(bar->getMenuItemPosition(fit, kFit));
    ASSERT_TRUE(bar->getMenuItemPosition(goblin, kGoblin));
    ASSERT_EQ(layer->getTargets().size(), 8u);
    EXPECT_EQ(layer->getTargets()[0], fit);
    // Without a button to aim at, the card gets a place worked out from its neighbour: one button
    // distance of 114 to the right, at a height of -152. The goblin after it still gets its real
    // button.
    EXPECT_EQ(layer->getTargets()[1], engine::Point(fit.x + 114.f, -152.f));
    EXPECT_EQ(layer->getTargets()[2], goblin);
    ASSERT_TRUE(pump.runUntil([layer] { return layer->isFinishDecisionUnitEffect(); }, frames(6.f)));
    EXPECT_NEAR(layer->getUnitCard(2)->getPositionX(), goblin.x, 0.5f);
    scene->removeFromParent();

    // Without the user's record nothing starts and nothing waits.
    BattleSceneOnline* alone = presentation();
    // The record is removed after the scene and the bar were made, so that only the start of the
    // presentation has to find it missing. It must report itself as finished, or the scene would
    // wait for ever.
    CLDB::RemoveUser(kUser);
    alone->startDecisionUnitEffect();
    EXPECT_EQ(alone->getReadyLayer()->getUnitCardCount(), 0);
    EXPECT_TRUE(alone->getReadyLayer()->isFinishDecisionUnitEffect());
    alone->removeFromParent();
}

TEST_F(SummonTest, WithoutTheShuffleLayoutOrTheNextSetsBarTheDrawnSetIsKept) {
    // Two sets, so that a re-draw is due and the panel would be wanted.
    me->deck.setsOfDeck = {DataBase::UnitIDSetOfDeck{kFit, kGoblin}, DataBase::UnitIDSetOfDeck{kFit, kKnight}};
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string packaged = files->getDefaultResourceRootPath();
    const std::string bare = packagedFilesWithout("BTL_shuffle.ExportJson");
    ASSERT_FALSE(bare.empty());
    files->setDefaultResourceRootPath(bare);  // no shuffle layout anywhere
    // Made here and not by presentation(), because that helper adds the fixture folder, where a
    // shuffle layout would be found again.
    BattleSceneOnline* scene = BattleSceneOnline::create();
    ASSERT_NE(scene, nullptr);
    running->addChild(scene);
    scene->initUnitSelectLayer(kUser, 0);
    Ready* layer = scene->getReadyLayer();
    scene->startDecisionUnitEffect();
    EXPECT_EQ(layer->getShufflePanel(), nullptr);
    // With no panel to ask, the cards go on to the bar by themselves. The limit is the sum of the
    // stages, 0.2 + 1.2 + 2.05 + 2.0 = 5.45 s, and a few frames.
    ASSERT_TRUE(pump.runUntil([layer] { return layer->isFinishDecisionUnitEffect(); }, frames(0.2f + 1.2f + 2.05f + 2.f) + 5));
    EXPECT_EQ(layer->getSetIndex(), 0);
    scene->removeFromParent();
    // The second half needs the full set of files again.
    files->setDefaultResourceRootPath(packaged);

    // A re-draw that gives no bar (the user's record gone) keeps the set drawn.
    scene = presentation();
    layer = scene->getReadyLayer();
    scene->startDecisionUnitEffect();
    ASSERT_TRUE(pump.runUntil([layer] { return layer->isWaitingForShuffle(); }, frames(4.f)));
    // Removed while the panel waits, so the press finds a user that no longer exists and the next
    // set's bar cannot be built.
    CLDB::RemoveUser(kUser);
    InputManager::getInstance()->touchEvent(BtlClient::UIShuffle::kRetryButton, InputManager::TOUCH_EVENT_ENDED);
    pump.step();
    ASSERT_TRUE(pump.runUntil([layer] { return layer->isFinishDecisionUnitEffect(); }, frames(5.f)));
    EXPECT_EQ(layer->getSetIndex(), 0);
    scene->removeFromParent();
}

// The same tap on the goblin's button is tried twice, once with the layer waiting and once while
// it fades, and must change the selection only the second time.
TEST_F(SummonTest, TheReadyLayerSwallowsEveryTouchButTheShufflePanelsUntilItFadesOut) {
    me->deck.setsOfDeck = {DataBase::UnitIDSetOfDeck{kFit, kGoblin}, DataBase::UnitIDSetOfDeck{kFit, kKnight}};
    BattleSceneOnline* scene = presentation();
    ASSERT_NE(scene, nullptr);
    Ready* layer = scene->getReadyLayer();
    BattleUnitSelectLayer* bar = scene->getUnitSelectLayer();
    bar->setMenuInEnabled(true);
    pump.step(10);
    const int before = bar->getSelectedUnitID();
    tapButton(bar, kGoblin);
    EXPECT_EQ(bar->getSelectedUnitID(), before) << "the layer took the tap";
    // The shuffle panel's buttons are asked first.
    scene->startDecisionUnitEffect();
    ASSERT_TRUE(pump.runUntil([layer] { return layer->isWaitingForShuffle(); }, frames(4.f)));
    BtlClient::UIShuffle* panel = layer->getShufflePanel();
    engine::ui::Widget* enter = GUIBase::getChildByNameRec(panel->getRootWidget(), BtlClient::UIShuffle::kEnterButton);
    ASSERT_NE(enter, nullptr);
    // The widget's centre is half its size in its own space and is then converted, so the result
    // does not depend on where the button's anchor lies.
    const engine::Point at = enter->convertToWorldSpace(
        engine::Point(enter->getContentSize().width / 2.f, enter->getContentSize().height / 2.f));
    engine::Director::getInstance()->getTouchDispatcher()->tap(at.x, kFrameHeight - at.y);
    pump.step(2);
    EXPECT_TRUE(panel->isDecidePushed() || !layer->isWaitingForShuffle()) << "the enter button decided";
    EXPECT_FALSE(layer->isWaitingForShuffle());
    EXPECT_EQ(layer->getSetIndex(), 0);
    // With false the layer stays in the scene after it has faded, so its panel can be examined
    // below and removeReadyLayer() has something to remove. Another case passes true and sees the
    // layer remove itself.
    layer->startFadeOut(false);
    EXPECT_TRUE(layer->isFadingOut());
    tapButton(bar, kGoblin);
    EXPECT_EQ(bar->getSelectedUnitID(), kGoblin) << "fading, it lets taps through";
    pump.runSeconds(0.5f);
    EXPECT_EQ(layer->getBackgroundPanel()->getOpacity(), 0);
    scene->removeReadyLayer();
    EXPECT_EQ(scene->getReadyLayer(), nullptr);
    scene->removeFromParent();
}

// A unit without a model walks not, rather than a model asked for by an
// empty name: the player's character without a unit record, a parade unit
// (a replay's walkers) whose record names no model.
TEST_F(SummonTest, UnitsWithoutAModelDoNotWalk) {
    for (const int subMode : {1, 7}) {
        SCOPED_TRACE(subMode);
        gBattleClientInfo.subMode = static_cast<Battle::SubMode>(subMode);
        // Replaces the whole unit table by a single record without a model code, which covers both
        // ways of having no model: no record, and a record that names none.
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterUnitParameterArray.initWithJsonText(
            std::string(R"({"ParamArray": [{"ID": 10100, "cost": 1}]})")));
        Ready* layer = Ready::create(nullptr, true, seeded(3));
        ASSERT_NE(layer, nullptr);
        running->addChild(layer);
        EXPECT_TRUE(layer->getWalkerModels().empty());
        pump.step(60);
        EXPECT_TRUE(layer->getWalkers().empty());
        layer->removeFromParent();
    }
}

// Two things the waiting layer shows are checked in turn: the tip of an open event and the
// characters walking along the bottom. The schedule is global, so it is cleared between the rows
// and after use.
TEST_F(SummonTest, TheTipComesFromAnOpenEventAndWalkersComeAtOnce) {
    addTexts(R"({"ParamArray":[{"tid":"TIP_SUMMER","txtString":"Summer festival"}]})");
    CslTown::BattleEventSchedule& schedule = CslTown::GetCurrentPlayerInfo()->mBattleEventSchedule;
    struct Case {
        int kind;
        std::string tid;
        bool shown;
    };
    // The first number is the kind of event under which the schedule lists it. Kinds 3 and 21 give
    // a tip, kind 12 does not.
    const Case cases[] = {{3, "TIP_SUMMER", true}, {21, "TIP_SUMMER", true}, {12, "TIP_SUMMER", false}, {3, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        schedule.clear();
        CslTown::BattleEventSchedule::OpenBattleEventPraram event;
        event.eid = 7;
        event.detailTid = c.tid;
        schedule.mOpenEvents[c.kind].push_back(event);
        Ready* layer = Ready::create(nullptr, true, seeded(3));
        ASSERT_NE(layer, nullptr);
        ASSERT_EQ(layer->getTipsLabel() != nullptr, c.shown);
        if (c.shown) {
            EXPECT_EQ(layer->getTipsLabel()->getString(), "Summer festival");
            EXPECT_EQ(layer->getTipsLabel()->getOpacity(), 0) << "it fades in";
        }
    }
    schedule.clear();
    // The second argument says whether the layer waits for other players; without it there is no
    // tip, though the schedule may have one.
    Ready* quiet = Ready::create(nullptr, false, seeded(3));
    EXPECT_EQ(quiet->getTipsLabel(), nullptr) << "not while gathering: no tip";
    // A group-chat tournament shows its waiting card, naming the match, in the tip's place.
    CslTown::BattleEventSchedule::OpenBattleEventPraram open;
    open.eid = 7;
    open.detailTid = "TIP_SUMMER";
    schedule.mOpenEvents[3].push_back(open);
    // The event is open again, so a tip would be available; the waiting card has to take its
    // place. The numbers 2 and 3 arrive as stage and match.
    Ready* tournament = Ready::createForTournament(nullptr, 2, 3, seeded(3));
    ASSERT_NE(tournament, nullptr);
    EXPECT_EQ(tournament->getTipsLabel(), nullptr);
    const auto cards = tournament->getChildrenOfType<BtlClient::UITournamentWaiting>();
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->getLocalZOrder(), 5);
    EXPECT_EQ(cards[0]->getStage(), 2);
    EXPECT_EQ(cards[0]->getMatch(), 3);
    EXPECT_FALSE(cards[0]->isShowOwnFigure());
    schedule.clear();

    // The walkers: the player's own character, and the parade's six more.
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    for (const char* list : {"AnmSL.json", "AnmETC.json", "AnmM01.json", "AnmM02.json"})
        ASSERT_TRUE(creator->appendByJson(list)) << list;
    creator->setUpCrMdlModels();
    Ready* layer = Ready::create(nullptr, true, seeded(3));
    // Held by the case, because the layer removes itself from its parent at the end and is still
    // asked for its parent after that.
    layer->retain();
    running->addChild(layer);
    EXPECT_EQ(layer->getWalkerModels().size(), 1u);
    pump.step();
    ASSERT_EQ(layer->getWalkers().size(), 1u) << "the first walker comes at once";
    AEAnm::AnmNode* walker = layer->getWalkers().front();
    EXPECT_TRUE(walker->isCurrentAnm("walk"));
    // A fifth of the height, but never more than 200 above the bottom.
    EXPECT_FLOAT_EQ(walker->getPositionY(), std::min(kFrameHeight * 0.2f, 200.f));
    const float x = walker->getPositionX();
    pump.step();
    // The step is 3 points a frame, scaled with the figure, so that its feet do not slide.
    EXPECT_FLOAT_EQ(walker->getPositionX() - x, 3.f * walker->getScale());
    EXPECT_EQ(layer->getWalkers().size(), 1u) << "the next one comes 10 to 49 frames later";
    // Fewer walkers under the reduced graphics option: 30 to 54 frames apart.
    for (const int graphics : {0, 1}) {
        SCOPED_TRACE(graphics);
        CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender = graphics;
        Ready* walking = Ready::create(nullptr, true, seeded(5));
        running->addChild(walking);
        // The first walker comes in frame 1, the second 10 to 49 frames later, so in frames 11 to
        // 50: after 10 there is one, after 10 + 40 there are two. With the reduced option it is 31
        // to 55, checked after 30 and after 30 + 25.
        pump.step(graphics ? 30 : 10);
        EXPECT_EQ(walking->getWalkers().size(), 1u);
        pump.step(graphics ? 25 : 40);
        EXPECT_GE(walking->getWalkers().size(), 2u);
        walking->removeFromParent();
    }
    CslTown::GetCurrentPlayerInfo()->mOptionInfo.graphicRender = 0;
    // With true the layer takes itself away after the fade; the walkers leave at once and do not
    // wait for it.
    layer->startFadeOut(true);
    pump.step();
    EXPECT_TRUE(layer->getWalkers().empty()) << "gathering over, they leave";
    pump.runSeconds(0.6f);
    EXPECT_EQ(layer->getParent(), nullptr) << "it removed itself";
    layer->release();
    // The parade: the six units join the player's character, those with a model.
    gBattleClientInfo.subMode = static_cast<Battle::SubMode>(7);
    // The parade reads the same sub-mode that the case on units without a model uses. Only names
    // are compared, in the order in which the walkers were listed.
    std::vector<std::string> models;
    for (const AEAnm::CreateInfo& m : Ready::create(nullptr, true, seeded(3))->getWalkerModels())
        models.push_back(m.getModelName());
    EXPECT_EQ(models, (std::vector<std::string>{"FIT", "RBT"})) << "only the robot of the six has a record";
    gBattleClientInfo.subMode = Battle::SubMode::OneVsOne;
}

TEST_F(SummonTest, ASharedReplaysRecordButtonMarksTheVideoUntilPlayStarts) {
    struct Case {
        bool share;
        bool press;
        bool recorded;
    };
    const Case cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.share << c.press);
        gBattleClientInfo.battleMode = Battle::BattleMode::Replay;
        gBattleClientInfo.canShareVideo = c.share;
        gBattleClientInfo.videoRecording = false;
        // The last released button is global state. Left uncleared, the press of one row could
        // count for the next.
        InputManager::getInstance()->clearLastReleased();
        Ready* layer = Ready::create(nullptr, true, seeded(1));
        ASSERT_NE(layer, nullptr);
        running->addChild(layer);
        // Without the right to share there is no panel at all, so the press in that row goes to a
        // name nobody listens to and the flag stays false.
        ASSERT_EQ(layer->getRecordPanel() != nullptr, c.share);
        pump.step(2);
        if (c.press) InputManager::getInstance()->touchEvent("ReadyToReplay.button_rec", InputManager::TOUCH_EVENT_ENDED);
        pump.step(2);
        EXPECT_EQ(gBattleClientInfo.videoRecording, c.recorded);
        if (c.share) {
            layer->disableVideoShareRecordButton();
            EXPECT_FALSE(layer->getRecordPanel()->isVisible());
            EXPECT_FALSE(layer->getRecordPanel()->isTouchEnabled());
        }
        layer->removeFromParent();
    }
    gBattleClientInfo.canShareVideo = gBattleClientInfo.videoRecording = false;
    gBattleClientInfo.battleMode = Battle::BattleMode::Versus;
}

// The text comes from a table and is not handed to printf. Each %d becomes the number, %% becomes
// a single percent sign, and every other sign stays as written, even %s, %n or %5d, so a faulty
// text cannot read arguments that are not there.
TEST_F(SummonTest, TheLeadMessageFillsItsNumbersAndLeavesEveryOtherPercent) {
    struct Case {
        const char* text;
        int n;
        const char* filled;
    };
    const Case cases[] = {
        {"Up to %d large units", 2, "Up to 2 large units"},
        {"%d of %d", 3, "3 of 3"},
        {"100%% sure", 1, "100% sure"},
        {"%s%n%x %", 5, "%s%n%x %"},
        {"%5d %ld %", 7, "%5d %ld %"},
        {"", 1, ""},
        {"%", 1, "%"},
    };
    for (const Case& c : cases) EXPECT_EQ(Ready::fillDecimal(c.text, c.n), c.filled) << c.text;

    addTexts(std::string(
        R"({"ParamArray":[{"tid":"BTLUI_SHUFFLE_LEADMSG_HIGHLEVEL","txtString":"One of %d top units. "},)"
        R"({"tid":"BTLUI_SHUFFLE_LEADMSG_LIMIT_LSIZE","txtString":"At most %d large (%s, 100%%)."},)"
        R"({"tid":"BTLUI_SHUFFLE_LEADMSG_STADIUM","txtString":"Stadium rules"},)"
        R"({"tid":"BTLUI_SHUFFLE_LEADMSG_DEFAULT","txtString":"Good luck"}]})"));
    // The numbers 1 and 2 come from the two rules that writeUnitTable() adds for free
    // one-against-one battles. Both sentences are simply joined, so the space between them has to
    // be part of the first text.
    EXPECT_EQ(Ready::makeShuffleLeadMessage(), "One of 1 top units. At most 2 large (%s, 100%).");
    // The stadium's text replaces the rules instead of joining them.
    gBattleClientInfo.battleMode = Battle::BattleMode::Stadium;
    EXPECT_EQ(Ready::makeShuffleLeadMessage(), "Stadium rules");
    gBattleClientInfo.battleMode = Battle::BattleMode::SiegeOnline;
    EXPECT_EQ(Ready::makeShuffleLeadMessage(), "Good luck") << "no rules: the default text";
    gBattleClientInfo.battleMode = Battle::BattleMode::Versus;
}

// --- The leader panel

TEST_F(SummonTest, TheLeaderListSkipsTheCannonAndLevelZeroAndSortsByCostOrLevelThenID) {
    using Param = BtlClient::UISelectLeader::UISelectLeaderUnitParam;
    ownUnits("[{\"unitID\":" + std::to_string(kFit) + ",\"lv\":4},{\"unitID\":" + std::to_string(kGoblin) +
             ",\"lv\":0},{\"unitID\":" + std::to_string(kCannon) + ",\"lv\":3},{\"unitID\":12345,\"lv\":3},"
             "{\"unitID\":" + std::to_string(kKnight) + ",\"lv\":2}]");
    BtlClient::UISelectLeader::MapUnitID2UnitCondition conditions;
    conditions.push(kKnight, 2, 1, true);
    conditions.push(kKnight, 3, 2, false);
    std::vector<Param> list;
    BtlClient::UISelectLeader::getSelectLeaderUnitParamList(*CslTown::GetCurrentPlayerInfo(), conditions, list);
    ASSERT_EQ(list.size(), 2u) << "no cannon, no level 0, no unit without a record";
    EXPECT_EQ(list[0].unitID, kFit);
    EXPECT_EQ(list[0].cost, 3);
    // A unit without an entry in the conditions gets the value 1000 and row 0.
    EXPECT_EQ(list[0].value, 1000);
    EXPECT_EQ(list[0].conditionRow, 0);
    EXPECT_EQ(list[1].unitID, kKnight);
    EXPECT_EQ(list[1].conditionRow, 3) << "the later push overwrites";
    EXPECT_EQ(list[1].conditionColumn, 2);
    EXPECT_FALSE(list[1].onHold);

    const auto param = [](int unitID, int level, int cost) {
        Param p;
        p.unitID = unitID;
        p.level = level;
        p.cost = cost;
        return p;
    };
    struct Case {
        int sortMode;
        std::vector<Param> units;
    };
    // Each row has a tie that the ID must break, and its input is in the reverse of the expected
    // order. Mode 0 puts low costs first; mode 1 puts high levels first, 30 before 10.
    const Case cases[] = {
        {0, {param(20, 1, 5), param(12, 1, 3), param(11, 1, 3)}},
        {1, {param(20, 10, 1), param(12, 30, 1), param(11, 30, 1)}},
    };
    for (const Case& c : cases) {
        std::vector<Param> units = c.units;
        BtlClient::UISelectLeader::sortSelectLeaderUnitParamList(units, c.sortMode);
        EXPECT_EQ((std::vector<int>{units[0].unitID, units[1].unitID, units[2].unitID}), (std::vector<int>{11, 12, 20}))
            << c.sortMode;
    }
    // Rows hold six units and are rounded up: 13 units need 3 rows, 12 exactly 2.
    EXPECT_EQ(BtlClient::UISelectLeader::getGridRowCount(13), 3);
    EXPECT_EQ(BtlClient::UISelectLeader::getGridRowCount(12), 2);
    EXPECT_EQ(BtlClient::UISelectLeader::getGridRowCount(0), 0);
    EXPECT_EQ(BtlClient::UISelectLeader::getSelectUnitSortMode(), 0) << "nothing chosen yet";
    // The sort mode is saved player data, so it is put back to 0 at the end for whoever reads it
    // next.
    CslTown::UISelectUnitElement::saveDefaultSortType(1);
    EXPECT_EQ(BtlClient::UISelectLeader::getSelectUnitSortMode(), 1);
    CslTown::UISelectUnitElement::saveDefaultSortType(0);
}

TEST_F(SummonTest, TheLeaderRowMakesTheTappedUnitTheLeaderAndRemembersOnlyANewChoice) {
    ownUnits("[{\"unitID\":" + std::to_string(kFit) + ",\"lv\":4},{\"unitID\":" + std::to_string(kGoblin) +
             ",\"lv\":2},{\"unitID\":" + std::to_string(kCannon) + ",\"lv\":3}]");
    // The remembered leader is saved data. It is removed before and after the case, so that the 0
    // expected further down really means that nothing was saved.
    Util::SaveData::remove(CslTown::UIUtil::kSelectLeaderRecord);
    // With this folder and not the grid's fixture in front the panel takes its default layout, a
    // row of buttons, which the check on isDefaultUI() makes sure of.
    engine::FileUtils::getInstance()->addSearchPath(std::string(TEST_SOURCE_DIR) + "/fixtures/result/", false);
    BtlClient::UISelectLeader* panel = BtlClient::UISelectLeader::create(kFit, {});
    ASSERT_NE(panel, nullptr);
    running->addChild(panel);
    pump.step();
    ASSERT_TRUE(panel->isDefaultUI());
    BtlClient::UISelectLeader::LeaderSelectLayer* row = panel->getLeaderLayer();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->getUnitBtnCount(), 2) << "no cannon in the row";
    EXPECT_EQ(row->getSelectedUnitID(), kFit);
    EXPECT_FALSE(row->isSelectedButtonMoveUp());
    tapButton(row, kFit);
    pump.step();
    EXPECT_EQ(panel->getSelectedUnitID(), kFit);
    // A tap on the current leader must not write anything; 0 is the answer for a battle kind
    // without a record.
    EXPECT_EQ(CslTown::UIUtil::loadSelectLeader(31), 0) << "the same leader again is silent";
    tapButton(row, kGoblin);
    pump.step();
    EXPECT_EQ(panel->getSelectedUnitID(), kGoblin);
    EXPECT_EQ(CslTown::UIUtil::loadSelectLeader(31), kGoblin);
    // A negative count stands for the end of the time. The panel finishes, but as undecided, so
    // the caller can tell it from a press on the enter button.
    panel->setCountDown(-1);
    EXPECT_EQ(panel->getStep(), BtlClient::UISelectLeader::kStepFinished);
    EXPECT_FALSE(panel->isDecided()) << "a time-out decides nothing";
    Util::SaveData::remove(CslTown::UIUtil::kSelectLeaderRecord);
}

// Builds the grid once for each sort mode and checks order, places, marks and the scroll area
// together. The sort mode is read when the panel is made, so it is saved before leaderGrid() is
// called.
TEST_F(SummonTest, TheLeaderGridListsItsUnitsByCostOrLevelThenIDInRowsOfSix) {
    loadModels();
    ownGridUnits();
    BtlClient::UISelectLeader::MapUnitID2UnitCondition conditions;
    conditions.push(kKnight, 2, 1, false);
    struct Case {
        int sortMode;
        std::vector<int> order;
    };
    // Ties show the second key: in the first order the goblin 20010 stands before the filler
    // 30002, both of cost 2; in the second the knight and the wide unit, both of level 7, follow
    // their IDs.
    const Case cases[] = {
        {0, {30001, kGoblin, 30002, kFit, 10010, 10020, 30003, 30004, kKnight, kWide, 30005, 30006, 21070}},
        {1, {21070, kKnight, kWide, kFit, 10010, 30001, 30002, 30003, kGoblin, 30004, 30005, 10020, 30006}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sortMode);
        CslTown::UISelectUnitElement::saveDefaultSortType(c.sortMode);
        BtlClient::UISelectLeader* panel = leaderGrid(kFit, conditions);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->isVerticalUI());
        EXPECT_EQ(panel->getLeaderLayer(), nullptr);
        engine::ui::ScrollView* view = panel->getGridView();
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        EXPECT_TRUE(view->isEnabled());
        EXPECT_TRUE(GUIBase::getChildByNameRec(panel->getRootWidget(), "unit_frame")->isVisible());
        EXPECT_EQ(GUIBase::getChildByNameRec(panel->getRootWidget(), "ScrollView"), nullptr) << "the row's view goes";
        EXPECT_EQ(GUIBase::getChildByNameRec(view, "SelectLeader.unit_button"), nullptr) << "the template goes";
        EXPECT_EQ(gridOrder(*panel), c.order);
        // Thirteen buttons in rows 6, 6, 1 under a margin of 24: the content
        // outgrows the 360 view, so the first row stays at the template's 300.
        EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, 24.f + 3.f * 120.f);
        for (size_t i = 0; i < c.order.size(); ++i) {
            engine::ui::Widget* button = panel->getGridButtons().at(c.order[i]);
            EXPECT_EQ(button->getName(), "SelectLeader.unt" + std::to_string(c.order[i]));
            EXPECT_TRUE(button->isVisible());
            // The last unit, index 12, has column 12 % 6 = 0 and row 12 / 6 = 2, which puts it at
            // x = 70 and y = 300 - 240 = 60.
            EXPECT_FLOAT_EQ(button->getPositionX(), 70.f + static_cast<float>(i % 6) * 140.f) << i;
            EXPECT_FLOAT_EQ(button->getPositionY(), 300.f - static_cast<float>(i / 6) * 120.f) << i;
            EXPECT_EQ(checked(button), c.order[i] == kFit);
            EXPECT_EQ(leaderLabelled(button), c.order[i] == kFit);
            engine::ui::Widget* slot = GUIBase::getChildByNameRec(button, "unit");
            // Counts the condition marks on the icon's slot; only the knight was given a
            // condition.
            int marks = 0;
            for (engine::Node* child : slot->getChildren())
                marks += dynamic_cast<GUIUnitConditionIcon*>(child) != nullptr;
            EXPECT_EQ(marks, c.order[i] == kKnight ? 1 : 0) << "a mark only with a condition";
        }
        panel->removeFromParent();
    }
    CslTown::UISelectUnitElement::saveDefaultSortType(0);

    // Fewer units than the view holds: the first row drops by the margin only.
    ownUnits("[{\"unitID\":" + std::to_string(kFit) + ",\"lv\":4},{\"unitID\":" + std::to_string(kGoblin) +
             ",\"lv\":2}]");
    BtlClient::UISelectLeader* small = leaderGrid(kGoblin);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(gridOrder(*small), (std::vector<int>{kGoblin, kFit}));
    // Two units fit into the view, so nothing scrolls and the first row stands the margin lower:
    // 300 - 24 = 276.
    EXPECT_FLOAT_EQ(small->getGridButtons().at(kGoblin)->getPositionY(), 276.f);
    EXPECT_FLOAT_EQ(small->getGridView()->getInnerContainer()->getPositionY(), 0.f);
    small->removeFromParent();

    // No unit to show: no buttons, and the grid stays hidden.
    ownUnits("[]");
    BtlClient::UISelectLeader* empty = leaderGrid(kFit);
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getGridButtons().empty());
    EXPECT_FALSE(GUIBase::getChildByNameRec(empty->getRootWidget(), "ScrollView_hrz")->isVisible());
}

// The same grid with the packaged layout instead of the fixture's, so it depends on the names in
// the real file. A renamed widget there shows up as (none) or as a missing button.
TEST_F(SummonTest, TheGamesLeaderLayoutIsTheGrid) {
    loadModels();
    ownGridUnits();
    const std::string texts = "{\"ParamArray\":[{\"tid\":\"BTLUI_SELLEADER_RIBBON_TITLE\",\"txtString\":\"Leader\"},"
                              "{\"tid\":\"BTLUI_SELLEADER_RIBBON_SUBTITLE\",\"txtString\":\"Pick one\"},"
                              "{\"tid\":\"BTLUI_SELLEADER_TIMER_TITLE\",\"txtString\":\"Time\"}]}";
    ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonText(texts.data(), texts.data() + texts.size()));
    BtlClient::UISelectLeader* panel = BtlClient::UISelectLeader::create(kKnight, {});
    ASSERT_NE(panel, nullptr);
    running->addChild(panel);
    pump.step();
    EXPECT_TRUE(panel->isVerticalUI());
    // A missing label gives a readable text instead of a crash, and the comparison then names what
    // was not found.
    const auto text = [panel](const char* name) {
        auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(panel->getRootWidget(), name));
        return label != nullptr ? label->getStringValue() : std::string("(none)");
    };
    EXPECT_EQ(text("lead_text"), "Pick one");
    EXPECT_EQ(text("text_count"), "Time");
    EXPECT_FALSE(GUIBase::getChildByNameRec(panel->getRootWidget(), "center_title")->getChildren().empty())
        << "the title's text";
    ASSERT_EQ(panel->getGridButtons().size(), 13u);
    for (const auto& [unitID, button] : panel->getGridButtons()) EXPECT_EQ(checked(button), unitID == kKnight);
    tapWidget(panel->getGridButtons().at(kGoblin));
    EXPECT_EQ(panel->getSelectedUnitID(), kGoblin);
    Util::SaveData::remove(CslTown::UIUtil::kSelectLeaderRecord);
}

// The panel wants its current leader in the middle of the view, at 180, and holds the result
// between the two ends of the scroll range. The rows below go through both limits and the middle.
TEST_F(SummonTest, TheLeaderGridOpensWithTheLeaderInSightAndNeverPastItsFirstRow) {
    ownGridUnits();
    CslTown::UISelectUnitElement::saveDefaultSortType(0);
    struct Case {
        int leader;
        float innerY;
    };
    // Inner height 384 in a view of 360: the container runs from -24 (top) to 0.
    const Case cases[] = {
        {21070, 0.f},     // last row, y 60: 180 - 60 = 120, held at 0
        {kKnight, 0.f},   // middle row, y 180: 180 - 180 = 0
        {30001, -24.f},   // first row, y 300: 180 - 300 = -120, held at the top
        {99999, -24.f},   // no such button: it stays at the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leader);
        BtlClient::UISelectLeader* panel = leaderGrid(c.leader);
        ASSERT_NE(panel, nullptr);
        EXPECT_FLOAT_EQ(panel->getGridView()->getInnerContainer()->getPositionY(), c.innerY);
        EXPECT_FLOAT_EQ(panel->getGridView()->getInnerContainer()->getPositionX(), 0.f);
        panel->removeFromParent();
    }
}

// Follows the choice over the panel's whole life: the same leader, a new one, one by an event with
// another spelling, the decision and then taps that come too late. Sound and saved record are
// checked each time, as both may change only with a new choice.
TEST_F(SummonTest, ATapOnTheGridMakesANewLeaderAndDecidingStopsTheGrid) {
    ownGridUnits();
    withSound();
    Util::SaveData::remove(CslTown::UIUtil::kSelectLeaderRecord);
    BtlClient::UISelectLeader* panel = leaderGrid(kFit);
    ASSERT_NE(panel, nullptr);
    const auto& buttons = panel->getGridButtons();
    cues.started();

    tapWidget(buttons.at(kFit));
    EXPECT_EQ(panel->getSelectedUnitID(), kFit);
    EXPECT_TRUE(cues.started().empty()) << "the current leader again is silent";
    EXPECT_EQ(CslTown::UIUtil::loadSelectLeader(31), 0);

    tapWidget(buttons.at(kGoblin));
    EXPECT_EQ(panel->getSelectedUnitID(), kGoblin);
    EXPECT_EQ(cues.started().size(), 1u) << "the tap sound";
    EXPECT_EQ(CslTown::UIUtil::loadSelectLeader(31), kGoblin);
    EXPECT_TRUE(checked(buttons.at(kGoblin)));
    EXPECT_FALSE(checked(buttons.at(kFit)));
    EXPECT_TRUE(leaderLabelled(buttons.at(kGoblin)));
    EXPECT_FALSE(leaderLabelled(buttons.at(kFit)));
    // The panel has consumed the release, so no other reader of the input manager can react to the
    // same tap.
    EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr) << "the tap is taken";

    // Names compare without case.
    InputManager::getInstance()->touchEvent("selectleader.UNT" + std::to_string(kKnight),
                                            InputManager::TOUCH_EVENT_ENDED);
    pump.step();
    EXPECT_EQ(panel->getSelectedUnitID(), kKnight);

    InputManager::getInstance()->touchEvent("SelectLeader.button_enter", InputManager::TOUCH_EVENT_ENDED);
    pump.step();
    EXPECT_TRUE(panel->isDecided());
    EXPECT_EQ(panel->getStep(), BtlClient::UISelectLeader::kStepFinished);
    EXPECT_FALSE(panel->getGridView()->isTouchEnabled()) << "the grid stops scrolling";
    for (const auto& entry : buttons) EXPECT_FALSE(entry.second->isTouchEnabled()) << entry.first;
    cues.started();
    tapWidget(buttons.at(kGoblin));
    // The name is sent directly as well, because a button that is disabled for touches stops a
    // finger but not an event that is already on its way. The panel itself has to refuse it.
    InputManager::getInstance()->touchEvent("SelectLeader.unt" + std::to_string(kGoblin),
                                            InputManager::TOUCH_EVENT_ENDED);
    pump.step();
    EXPECT_EQ(panel->getSelectedUnitID(), kKnight) << "a decided grid takes no tap";
    EXPECT_TRUE(cues.started().empty());
    EXPECT_EQ(CslTown::UIUtil::loadSelectLeader(31), kKnight);
    Util::SaveData::remove(CslTown::UIUtil::kSelectLeaderRecord);
}

TEST_F(SummonTest, TheLeaderCountDownTicksAndBelowZeroEndsSilentlyAtZero) {
    ownGridUnits();
    withSound();
    struct Case {
        int value;
        int ticks;
        int step;
    };
    // Zero is still a running second with its tick; only a negative value ends the panel, and it
    // ends without a sound.
    const Case cases[] = {
        {3, 1, BtlClient::UISelectLeader::kStepRunning},
        {0, 1, BtlClient::UISelectLeader::kStepRunning},
        {-1, 0, BtlClient::UISelectLeader::kStepFinished},
        {-7, 0, BtlClient::UISelectLeader::kStepFinished},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        BtlClient::UISelectLeader* panel = leaderGrid(kFit);
        ASSERT_NE(panel, nullptr);
        cues.started();
        panel->setCountDown(c.value);
        const std::vector<std::string> played = cues.started();
        EXPECT_EQ(std::count(played.begin(), played.end(), "SE_COUNT"), c.ticks);
        // Compared beside the count of ticks, so that no other cue can hide behind the expected
        // one.
        EXPECT_EQ(played.size(), static_cast<size_t>(c.ticks));
        EXPECT_EQ(panel->getStep(), c.step);
        EXPECT_FALSE(panel->isDecided());
        Util::LabelASFont* label = panel->getLabelAS(0);
        ASSERT_NE(label, nullptr);
        // The label is held at zero: -7 shows as 0.
        EXPECT_EQ(label->getString(), std::to_string(std::max(0, c.value)));
        panel->removeFromParent();
    }
}

// Compares the number of baked sets in the shared cache before and after each request. Whether a
// figure also appears depends on the parent node alone; the set is baked and kept in both cases.
TEST_F(SummonTest, AUnitsModelIsLockedInTheCacheAndStandsOnlyWithAParent) {
    loadModels();
    FightingScene* scene = battle();
    struct Case {
        unsigned userID;
        int unitID;
        bool withParent;
        bool made;
    };
    const Case cases[] = {
        {kUser, kFit, false, true},
        {kUser, kGoblin, true, true},
        {kUser, kKnight, false, true},
        {kUser, kWide, false, false},    // the samples have no model of its kind
        {kUser, 10010, false, false},    // not in the deck
        {999, kFit, true, false},        // no such user
    };
    // The cache is shared and keeps what earlier rows baked, so each row measures its own
    // difference. The rows that succeed use three different units, since a repeated one would add
    // nothing.
    AEAnm::QuadSetCache* cache = AEAnm::QuadSetCache::sharedCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unitID);
        engine::Node* parent = engine::Node::create();
        parent->setContentSize(engine::Size(200.f, 100.f));
        running->addChild(parent);
        const int before = cache->getQuadSetCount();
        EXPECT_EQ(scene->readyUnitModel(c.userID, c.unitID, c.withParent ? parent : nullptr), c.made);
        pump.step();
        EXPECT_EQ(cache->getQuadSetCount(), before + (c.made ? 1 : 0)) << "the baked set stays";
        auto* model = parent->getChildren().empty() ? nullptr : dynamic_cast<AEAnm::ChrNode*>(parent->getChildren()[0]);
        EXPECT_EQ(model != nullptr, c.made && c.withParent);
        if (model != nullptr) {
            // The figure stands at half the parent's width and a quarter of its height: 100 and 25
            // in a node of 200 x 100.
            EXPECT_EQ(model->getPosition(), engine::Point(100.f, 25.f));
            EXPECT_TRUE(model->isCurrentAnm("std"));
        }
        parent->removeFromParent();
    }
    // The ready-unit task bakes the model, but not in a development battle;
    // the other team's look is a set of its own.
    auto opponent = std::make_unique<DataBase::UserInfo>();
    // The fit unit was already baked for the player's team. The opponent is on team 2, so the same
    // unit must add one more set and is not taken from the first.
    opponent->userID = 202;
    opponent->teamIndex = 2;
    opponent->deck.appendSetOfDeck({kFit}, DataBase::MasterData::sharedMasterData());
    ASSERT_NE(CLDB::AppendUser(std::move(opponent)), nullptr);
    const struct {
        Battle::BattleMode mode;
        int added;
    } modes[] = {{Battle::BattleMode::DevelopOffline, 0}, {Battle::BattleMode::Versus, 1}};
    for (const auto& m : modes) {
        scene->setBattleMode(m.mode);
        const int before = cache->getQuadSetCount();
        scene->getExecutor().appendDisplayTask(BtlClient::DisplayLayerTask::MakeReadyUnit(202, kFit));
        scene->doOneDisplayLayerTask();
        // One frame between the task and the count, as in the rows above, so that what is still
        // there afterwards is really held by the cache.
        pump.step();
        EXPECT_EQ(cache->getQuadSetCount(), before + m.added) << static_cast<int>(m.mode);
    }
    CLDB::RemoveUser(202);
}

// --- The shuffle panel

TEST_F(SummonTest, TheShufflePanelsButtonsFollowTheRetriesLeft) {
    engine::FileUtils::getInstance()->addSearchPath(std::string(TEST_SOURCE_DIR) + "/fixtures/shuffle/", false);
    struct Case {
        int retries;
        bool enter, retry, several, countDown;
    };
    const Case cases[] = {
        {0, false, false, false, false},
        {1, true, true, false, true},
        {2, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retries);
        BtlClient::UIShuffle* panel = BtlClient::UIShuffle::create(c.retries, "rules");
        ASSERT_NE(panel, nullptr);
        running->addChild(panel);
        // A widget that the layout lacks counts as not shown, the same as a hidden one.
        const auto shown = [panel](const char* name) {
            engine::ui::Widget* w = GUIBase::getChildByNameRec(panel->getRootWidget(), name);
            return w != nullptr && w->isVisible();
        };
        EXPECT_EQ(shown(BtlClient::UIShuffle::kEnterButton), c.enter);
        EXPECT_EQ(shown(BtlClient::UIShuffle::kRetryButton), c.retry);
        EXPECT_EQ(shown(BtlClient::UIShuffle::kRetrySeveralButton), c.several);
        EXPECT_EQ(shown("time_limit"), c.countDown);
        EXPECT_TRUE(shown("frame_lead"));
        EXPECT_FALSE(shown("opponent_leader"));
        EXPECT_EQ(panel->getCountDown(), 10);
        panel->removeFromParent();
    }
}

// The count starts at 10 and runs on through a press on the retry button; after 245 frames it
// stands at 3. The later 105 frames must bring it to 0, which would fail if the retry had set it
// back.
TEST_F(SummonTest, ARetryKeepsTheCountDownRunningAndReachingZeroDecides) {
    engine::FileUtils::getInstance()->addSearchPath(std::string(TEST_SOURCE_DIR) + "/fixtures/shuffle/", false);
    BtlClient::UIShuffle* panel = BtlClient::UIShuffle::create(2, "");
    ASSERT_NE(panel, nullptr);
    running->addChild(panel);
    // The panel starts inactive: it has to be activated before the count runs, and its buttons
    // need to be enabled as well.
    panel->setActive(true);
    panel->setButtonPushEnabled(true);
    pump.step(35 * 7);
    EXPECT_EQ(panel->getCountDown(), 3);
    InputManager::getInstance()->touchEvent("deckshuffle.BUTTON_RETRY_SEVERAL", InputManager::TOUCH_EVENT_ENDED);
    pump.step();
    EXPECT_TRUE(panel->isRetryPushed()) << "names compare without case";
    EXPECT_EQ(panel->getRetriesLeft(), 1);
    panel->clearButtonPushed();
    EXPECT_FALSE(panel->isRetryPushed());
    pump.step(35 * 3);
    EXPECT_EQ(panel->getCountDown(), 0) << "the count ran on through the retry";
    EXPECT_TRUE(panel->isDecidePushed()) << "the time-out keeps the deck";
    EXPECT_FALSE(panel->isActive());
    panel->clearButtonPushed();
    // Clearing takes back a retry, but not the decision of a count that has run out. Otherwise the
    // caller could clear the flag and then wait for a press that can no longer come.
    EXPECT_TRUE(panel->isDecidePushed()) << "kept once the count is out";
    panel->removeFromParent();
}

TEST_F(SummonTest, OneToThreeOpponentsShowTheirLeadersAndTrophyBattlesHideThem) {
    struct Case {
        int opponents;
        Battle::BattleMode mode;
        std::vector<int> expected;
    };
    // One to three opponents are listed in their order; with none or with four the list stays
    // empty. In the trophy row both leaders come out as 2 instead of their real IDs, and only
    // their number can be told.
    const Case cases[] = {
        {0, Battle::BattleMode::Versus, {}},
        {1, Battle::BattleMode::Versus, {kGoblin}},
        {3, Battle::BattleMode::Versus, {kGoblin, kGoblin + 1, kGoblin + 2}},
        {4, Battle::BattleMode::Versus, {}},
        {2, Battle::BattleMode::TrophyOnline, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opponents);
        gBattleClientInfo.battleMode = c.mode;
        for (int i = 0; i < c.opponents; ++i) {
            auto user = std::make_unique<DataBase::UserInfo>();
            user->userID = 500 + static_cast<unsigned>(i);
            user->teamIndex = 2;
            user->leaderUnitID = kGoblin + i;
            CLDB::AppendUser(std::move(user));
        }
        std::vector<int> leaders;
        BtlClient::UIShuffle::getEnemyLeaderUnitIDs(leaders);
        EXPECT_EQ(leaders, c.expected);
        // The opponents are removed at once, because the next row would count them too.
        for (int i = 0; i < c.opponents; ++i) CLDB::RemoveUser(500 + static_cast<unsigned>(i));
    }
    gBattleClientInfo.battleMode = Battle::BattleMode::Versus;
}

// --- Field taps

TEST_F(SummonTest, ATapOneColumnBeforeTheRangeSummonsAtItsFrontAndPaysAtOnce) {
    FightingScene* scene = battle();
    BattleUnitSelectLayer* bar = scene->getUnitSelectLayer();
    ASSERT_EQ(bar->getSelectedUnitID(), kFit);
    tapCell(scene, 6, 3);
    std::vector<Json::Value> summons = requests("smnU");
    ASSERT_EQ(summons.size(), 1u);
    EXPECT_EQ(summons[0]["id"].asInt(), kFit);
    // The summon range ends at column 5, so column 6 is one past it and is pulled back. The row is
    // left as tapped.
    EXPECT_EQ(summons[0]["x"].asInt(), 5) << "pulled into the range";
    EXPECT_EQ(summons[0]["y"].asInt(), 3);
    // Paid when the request goes out, without waiting for an answer: 25 - 3 = 22. A refused summon
    // comes back by a task of its own.
    EXPECT_EQ(scene->getExecutor().cost.getHaveCost(), 22);
    EXPECT_EQ(scene->tries, 1);
    EXPECT_EQ(bar->getButtonParam(kFit)->summonedCount, 1);
    EXPECT_EQ(BtlClient::DrawNodeManager::sharedManager()->getAnnouncedRings().size(), 1u);
    EXPECT_FALSE(warningShown(scene));

    // Inside the range the cell stands.
    tapCell(scene, 2, 4);
    summons = requests("smnU");
    ASSERT_EQ(summons.size(), 2u);
    EXPECT_EQ(summons[1]["x"].asInt(), 2);
    EXPECT_EQ(summons[1]["y"].asInt(), 4);
}

TEST_F(SummonTest, TwoColumnsBeforeTheRangeIsOutOfRangeWithFlashesAWarningAndTheAlert) {
    FightingScene* scene = battle();
    // Taken before the tap, so that the check below can say that exactly two nodes were added, the
    // warning and the alert mark.
    const int before = static_cast<int>(scene->getChildren().size());
    // Column 7 is two past the end of the range and no longer pulled in. The answer is a yellow
    // flash for the allowed range and a red one for the refused place.
    tapCell(scene, 7, 3);
    EXPECT_TRUE(requests("smnU").empty());
    EXPECT_EQ(flashes(scene, kYellow), 1);
    EXPECT_EQ(flashes(scene, kRed), 1);
    ASSERT_TRUE(warningShown(scene));
    EXPECT_EQ(scene->getChildByTag(BattleSceneBase::kTagWarningMessage)->getLocalZOrder(), 10);
    EXPECT_EQ(scene->getChildByTag(BattleSceneBase::kTagWarningMessage)->getPosition(),
              engine::Point(0.5f * kFrameWidth, 0.7f * kFrameHeight));
    // The warning and the alert mark are new children; a second warning replaces the first.
    EXPECT_EQ(static_cast<int>(scene->getChildren().size()), before + 2);
    // The alert mark shows where the finger was.
    const engine::Node* alert = nullptr;
    // The alert mark has no tag to look for, so it is recognised by its z order and its being a
    // sprite.
    for (engine::Node* child : scene->getChildren()) {
        if (child->getLocalZOrder() == BattleSceneBase::kZOrderAlertMark && dynamic_cast<engine::Sprite*>(child))
            alert = child;
    }
    ASSERT_NE(alert, nullptr);
    const engine::Point tapped = viewPointOfCell(scene, 7, 3);
    EXPECT_NEAR(alert->getPositionX(), tapped.x, 1.f);
    // The tapped point is in view coordinates and the mark in the scene's, so y has to be turned
    // back before the two are compared.
    EXPECT_NEAR(alert->getPositionY(), kFrameHeight - tapped.y, 1.f);
    EXPECT_NE(scene->getFieldLayer()->getGrid()->getBoldLine(), nullptr) << "the range line";
    tapCell(scene, 9, 3);
    // The second refused tap replaces the warning. Two nodes with the same tag would also make the
    // tag lookup ambiguous.
    int warnings = 0;
    for (engine::Node* child : scene->getChildren()) warnings += child->getTag() == BattleSceneBase::kTagWarningMessage;
    EXPECT_EQ(warnings, 1);
    // Flashes and marks go away by themselves.
    pump.runSeconds(3.f);
    EXPECT_EQ(allFlashes(scene), 0);
    EXPECT_FALSE(warningShown(scene));
}

TEST_F(SummonTest, WithTheTutorialRectangleAnOutOfRangeTapIsSilent) {
    FightingScene* scene = battle();
    // The rectangle covers the columns 0 to 5 and all rows, the same as the summon range, so what
    // changes here is only the silence.
    scene->tutorialRectOfSummonUnit(IXYH(0, 0, 0), IXYH(5, kDepth - 1, 0));
    tapCell(scene, 8, 3);
    EXPECT_TRUE(requests("smnU").empty());
    EXPECT_EQ(allFlashes(scene), 0);
    EXPECT_FALSE(warningShown(scene));
    // Inside the rectangle the summon goes out; outside it, nothing.
    tapCell(scene, 3, 3);
    EXPECT_EQ(requests("smnU").size(), 1u);
    // Now only rows 0 to 2 are allowed. The tap on row 3 is inside the summon range and is still
    // dropped, so the rectangle holds on top of the range.
    scene->tutorialRectOfSummonUnit(IXYH(0, 0, 0), IXYH(5, 2, 0));
    tapCell(scene, 3, 3);
    EXPECT_EQ(requests("smnU").size(), 1u);
    EXPECT_FALSE(warningShown(scene));
}

TEST_F(SummonTest, TheRowMovesSoThatTheUnitFits) {
    FightingScene* scene = battle();
    BattleUnitSelectLayer* bar = scene->getUnitSelectLayer();
    struct Case {
        int unit;
        int row;
        int expected;
    };
    // The wide unit takes one row before and two behind its cell; the knight one behind.
    const Case cases[] = {{kWide, kDepth - 1, kDepth - 3}, {kWide, 0, 1}, {kKnight, kDepth - 1, kDepth - 2},
                          {kKnight, 0, 0}, {kFit, kDepth - 1, kDepth - 1}};
    for (const Case& c : cases) {
        bar->selectedUnitButtonItem(c.unit);
        sent.clear();
        // Every summon of the loop is paid for, and the wide unit and the knight are dear, so the
        // cost is filled up for each row. The requests are cleared too, which makes the single one
        // found the row's own.
        scene->getExecutor().cost.setHaveCost(25);
        tapCell(scene, 3, c.row);
        const std::vector<Json::Value> summons = requests("smnU");
        ASSERT_EQ(summons.size(), 1u) << c.unit << " row " << c.row;
        // The whole body has to stay on the rows 0 to 7. The wide unit on row 7 would reach 7 + 2
        // = 9 and moves to 5; on row 0 it would begin at -1 and moves to 1.
        EXPECT_EQ(summons[0]["y"].asInt(), c.expected) << c.unit << " row " << c.row;
    }
}

TEST_F(SummonTest, ABuildingBaseUnderTheBodyRefusesTheSummonInRed) {
    FightingScene* scene = battle();
    // The base lies on row 4. The wide unit at row 3 covers the rows 2 to 5, so its own cell is
    // free and only its body touches the base.
    scene->getExecutor().baseCells = {IXYH(3, 4, 0)};
    BattleUnitSelectLayer* bar = scene->getUnitSelectLayer();
    bar->selectedUnitButtonItem(kWide);
    tapCell(scene, 3, 3);
    EXPECT_TRUE(requests("smnU").empty());
    EXPECT_EQ(flashes(scene, kRed), 1);
    EXPECT_TRUE(warningShown(scene));
    // A refusal must leave no trace: neither a used summon nor a paid cost.
    EXPECT_EQ(bar->getButtonParam(kWide)->summonedCount, 0);
    EXPECT_EQ(scene->getExecutor().cost.getHaveCost(), 25);
    // Units that may stand on bases go.
    bar->selectedUnitButtonItem(kFit);
    tapCell(scene, 3, 3);
    EXPECT_EQ(requests("smnU").size(), 1u);
}

TEST_F(SummonTest, ShortCostAndUsedUpSummonsWarnWithoutARequest) {
    FightingScene* scene = battle();
    BattleUnitSelectLayer* bar = scene->getUnitSelectLayer();
    struct Case {
        int unit;
        int cost;
        int summoned;
    };
    // One short of the knight's cost of 5, a goblin with cost to spare but all 3 summons used, and
    // a cannon one short of its shot's cost of 3.
    const Case cases[] = {{kKnight, 4, 0}, {kGoblin, 25, 3}, {kCannon, 2, 0}};
    for (const Case& c : cases) {
        bar->selectedUnitButtonItem(c.unit);
        bar->setUnitSummonCount(c.unit, c.summoned);
        scene->getExecutor().cost.setHaveCost(c.cost);
        // The warning of the row before may still be there; it is taken away so that a warning
        // found after the tap belongs to this row.
        if (engine::Node* old = scene->getChildByTag(BattleSceneBase::kTagWarningMessage)) old->removeFromParent();
        tapCell(scene, 3, 3);
        EXPECT_TRUE(sent.empty()) << c.unit;
        EXPECT_TRUE(warningShown(scene)) << c.unit;
        EXPECT_EQ(scene->getExecutor().cost.getHaveCost(), c.cost) << c.unit;
    }
}

// The cannon has its own range, columns 0 to 20. Column 15 lies far outside the summon range and
// is still accepted, while column 25 gets the cannon's flash and no request.
TEST_F(SummonTest, TheCannonShootsInsideItsRangeAndFlashesItOutside) {
    FightingScene* scene = battle();
    BattleUnitSelectLayer* bar = scene->getUnitSelectLayer();
    bar->selectedUnitButtonItem(kCannon);
    tapCell(scene, 15, 2);
    std::vector<Json::Value> shots = requests("shotCan");
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]["x"].asInt(), 15);
    EXPECT_EQ(scene->getExecutor().cost.getHaveCost(), 22);
    tapCell(scene, 25, 2);
    EXPECT_EQ(requests("shotCan").size(), 1u);
    EXPECT_EQ(flashes(scene, kCyan), 1);
    EXPECT_TRUE(warningShown(scene));
    // Without the cannon record of the castle nothing happens at all.
    scene->getChildByTag(BattleSceneBase::kTagWarningMessage)->removeFromParent();
    // There is no castle cannon of this level, so there is no record to shoot with. Unlike a place
    // out of range this gives no warning either.
    me->cannonLv = 99;
    tapCell(scene, 15, 2);
    EXPECT_EQ(requests("shotCan").size(), 1u);
    EXPECT_FALSE(warningShown(scene));
}

TEST_F(SummonTest, TheExtraFloorNeedsTheReadyButtonInsteadOfCost) {
    FightingScene* scene = battle();
    BattleUnitSelectLayer* bar = scene->getUnitSelectLayer();
    bar->addNKHButton();
    bar->selectedUnitButtonItem(kExtra);
    // Nothing left to pay with: if the floor asked for cost, the second tap would fail as well.
    scene->getExecutor().cost.setHaveCost(0);
    tapCell(scene, 3, 3);
    EXPECT_TRUE(requests("smnDF").empty());
    EXPECT_TRUE(warningShown(scene));
    bar->setExtraReady(true);
    // The floor keeps to the same range as a summon, so column 6 is pulled back to 5.
    tapCell(scene, 6, 3);
    std::vector<Json::Value> floors = requests("smnDF");
    ASSERT_EQ(floors.size(), 1u) << "no cost needed";
    EXPECT_EQ(floors[0]["id"].asInt(), kExtra);
    EXPECT_EQ(floors[0]["x"].asInt(), 5);
    EXPECT_FALSE(bar->isExtraReady());
    // Using the button resets it, and the counter goes back to 1 as after resetNKHSummonButton(),
    // so it has to charge again from the start.
    EXPECT_EQ(bar->getExtraAnmCounter(), 1);
}

// Goes through the conditions that stop a tap before it is judged at all. They must be silent,
// which is why the missing warning is checked as well as the missing request.
TEST_F(SummonTest, TapsDoNothingInReplaysOrWithoutTheBattleOrTheUnit) {
    FightingScene* scene = battle();
    scene->tutorialSummonUnitEnabled(false);
    tapCell(scene, 3, 3);
    scene->tutorialSummonUnitEnabled(true);
    scene->setBattleMode(Battle::BattleMode::Replay);
    tapCell(scene, 3, 3);
    scene->setBattleMode(Battle::BattleMode::Versus);
    // A selection the deck does not hold.
    scene->getUnitSelectLayer()->selectedUnitButtonItem(12345);
    tapCell(scene, 3, 3);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(warningShown(scene));
    // A tap off the field sends nothing either.
    scene->getUnitSelectLayer()->selectedUnitButtonItem(kFit);
    // View coordinates begin at the top left, so this is the upper right corner of the screen,
    // beside the field.
    engine::Director::getInstance()->getTouchDispatcher()->tap(kFrameWidth - 2.f, 2.f);
    pump.step();
    EXPECT_TRUE(requests("smnU").empty());
}

// The button only notes that it was tapped; the scene picks the note up in its update, flashes the
// range and clears the note. The flash thus comes by frames and not from the tap itself.
TEST_F(SummonTest, ATappedButtonFlashesItsRangeOnTheNextFrame) {
    FightingScene* scene = battle();
    BattleUnitSelectLayer* bar = scene->getUnitSelectLayer();
    tapButton(bar, kFit);
    pump.step(3);
    EXPECT_EQ(flashes(scene, kYellow), 1);
    EXPECT_FALSE(bar->isTappedSummoner()) << "cleared";
    // Drawn over the range's columns, half transparent.
    const BattleFieldLayerComponent::FieldQuadPolygon* flash = nullptr;
    for (engine::Node* child : scene->getFieldLayer()->getGrid()->getChildren()) {
        if (auto* quad = dynamic_cast<BattleFieldLayerComponent::FieldQuadPolygon*>(child)) flash = quad;
    }
    ASSERT_NE(flash, nullptr);
    // Reads what was really drawn in the last frame, to check the colours that reach the vertices
    // and not only the node's properties.
    const engine::CommandList& frame = engine::DrawRecorder::getInstance().getLastFrame();
    const std::vector<const engine::DrawCommand*> drawn = frame.commandsFor(flash);
    ASSERT_FALSE(drawn.empty());
    const engine::V3F_C4B_T2F* vertex = frame.verticesOf(*drawn[0]);
    EXPECT_EQ(vertex->colors.r, 255);
    EXPECT_EQ(vertex->colors.b, 128);
    EXPECT_EQ(vertex->colors.a, 128);
    tapButton(bar, kCannon);
    // The yellow flash of the first button may still be running, so the cyan one is counted by its
    // own colour.
    pump.step();
    EXPECT_EQ(flashes(scene, kCyan), 1);
    EXPECT_TRUE(requests("smnU").empty()) << "a button tap is no field tap";

    // A changed range pulses: with the range line shown its flash waits 0.3 s.
    pump.runSeconds(2.f);
    ASSERT_EQ(allFlashes(scene), 0);
    scene->getExecutor().appendDisplayTask(Task::MakeChangeSummonRange(1));
    scene->doOneDisplayLayerTask();
    ASSERT_EQ(flashes(scene, kYellow), 1);
    const engine::Node* pulse = nullptr;
    for (engine::Node* child : scene->getFieldLayer()->getGrid()->getChildren()) {
        if (dynamic_cast<BattleFieldLayerComponent::FieldQuadPolygon*>(child)) pulse = child;
    }
    ASSERT_NE(pulse, nullptr);
    // Six frames are 0.2 s, still inside the wait of 0.3 s; after six more, at 0.4 s, the pulse
    // has begun to show.
    pump.step(6);
    EXPECT_EQ(pulse->getOpacity(), 0);
    pump.step(6);
    EXPECT_GT(pulse->getOpacity(), 0);
}

// --- The cost gauge

TEST_F(SummonTest, TheBallsShowTheCostByGroupsOfTen) {
    struct Case {
        int max;
        int cost;
        const char* groups;   // per group ball from 1000: F filled, E empty
        const char* singles;  // per single ball: F, E, or - hidden
    };
    // The single balls hold 1 to 10 and never go to zero while a group is left: 20 is one group
    // and ten singles, 21 is two groups and one. In numbers, (20 - 1) / 10 = 1 and (21 - 1) / 10 =
    // 2. With a maximum of 25 the last stretch has only five singles, and the other five are
    // hidden.
    const Case cases[] = {
        {30, 30, "FF", "FFFFFFFFFF"}, {30, 21, "FF", "FEEEEEEEEE"}, {30, 20, "FE", "FFFFFFFFFF"},
        {30, 0, "EE", "EEEEEEEEEE"},  {25, 25, "FF", "FFFFF-----"}, {25, 12, "FE", "FFEEEEEEEE"},
        {10, 10, "", "FFFFFFFFFF"},   {10, 3, "", "FFFEEEEEEE"},
    };
    // Each ball is a pair of nodes, one filled and one empty, of which at most one may show. A
    // missing node gives ? and both at once give !, so such states fail the comparison with a mark
    // of their own.
    auto state = [](engine::Node* gauge, int filledTag, int emptyTag) {
        engine::Node* filled = gauge->getChildByTag(filledTag);
        engine::Node* empty = gauge->getChildByTag(emptyTag);
        if (filled == nullptr || empty == nullptr) return '?';
        if (filled->isVisible() && !empty->isVisible()) return 'F';
        if (!filled->isVisible() && empty->isVisible()) return 'E';
        if (!filled->isVisible() && !empty->isVisible()) return '-';
        return '!';
    };
    for (const Case& c : cases) {
        BtlClient::CostBallGauge* gauge = BtlClient::CostBallGauge::createWithCost(c.cost, c.max, true, true);
        ASSERT_NE(gauge, nullptr);
        std::string groups, singles;
        for (int i = 0; i < gauge->getGroupCount(); ++i) groups += state(gauge, 1000 + i, 1100 + i);
        for (int j = 0; j < 10; ++j) singles += state(gauge, 1200 + j, 1300 + j);
        EXPECT_EQ(groups, c.groups) << c.max << "/" << c.cost;
        EXPECT_EQ(singles, c.singles) << c.max << "/" << c.cost;
        // No group ball beyond the last: a maximum of 30 has two groups, one of 10 none, so its
        // first group tag must already be free.
        EXPECT_EQ(gauge->getChildByTag(1000 + gauge->getGroupCount()), nullptr);
    }
}

TEST_F(SummonTest, TheGaugesEffectsNeedABallAndTheCounterShowsSeconds) {
    BtlClient::CostBallGauge* gauge = BtlClient::CostBallGauge::createWithCost(0, 30, true, true);
    ASSERT_NE(gauge, nullptr);
    running->addChild(gauge);
    EXPECT_TRUE(gauge->isEmptySecLabel());
    const size_t children = gauge->getChildren().size();
    // The third argument asks for the refill effect. With a cost of 0 there is no filled ball to
    // play it on, so no node may be added.
    gauge->updateCurrentCost(0, -1, 1);
    EXPECT_EQ(gauge->getChildren().size(), children) << "no filled ball, no refill effect";
    gauge->updateCurrentCost(3, 5, 0);
    EXPECT_FALSE(gauge->isEmptySecLabel());
    EXPECT_EQ(gauge->getSecLabelNumber(), 5);
    // A negative number of seconds empties the counter, where 0 would be a number to show.
    gauge->updateCurrentCost(3, -1, 0);
    EXPECT_TRUE(gauge->isEmptySecLabel());
    // Made without a counter, the gauge answers false to the question whether the counter is
    // empty, since there is none to be empty. Callers cannot take that false to mean that a number
    // is showing.
    BtlClient::CostBallGauge* plain = BtlClient::CostBallGauge::createWithCost(0, 30, false, false);
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->isEmptySecLabel()) << "no counter at all";
    EXPECT_EQ(plain->getSecLabelNumber(), 0);
}

TEST_F(SummonTest, AFullGaugesCounterClearsAtTheEleventhRefresh) {
    FightingScene* scene = battle();
    BattleCost& cost = scene->getExecutor().cost;
    // The fields are set directly instead of letting time pass. Half of the 6 s for a point is
    // over, so 3 s remain and the counter shows one more, 4.
    cost.max = 25;
    cost.have = 20;
    cost.dec = 0.5f;
    cost.oneSec = 6.f;
    scene->updateDrawCost(cost, 0);
    auto* gauge = dynamic_cast<BtlClient::CostBallGauge*>(scene->getChildByTag(BattleSceneBase::kTagCostGauge));
    ASSERT_NE(gauge, nullptr);
    EXPECT_EQ(gauge->getLocalZOrder(), 5);
    EXPECT_EQ(gauge->getSecLabelNumber(), 4);  // (1 - 0.5) x 6 + 1
    // A point just paid: the whole period, not one second more.
    cost.dec = 0.f;
    scene->updateDrawCost(cost, 0);
    EXPECT_EQ(gauge->getSecLabelNumber(), 0);
    cost.have = 25;
    // At the maximum no further point comes, but the number stays for ten refreshes before it is
    // cleared, so the count of calls matters here and not the time.
    for (int n = 1; n <= 10; ++n) {
        scene->updateDrawCost(cost, 0);
        EXPECT_FALSE(gauge->isEmptySecLabel()) << "refresh " << n;
    }
    scene->updateDrawCost(cost, 0);
    EXPECT_TRUE(gauge->isEmptySecLabel()) << "the eleventh";
    // Another maximum makes a new gauge; a hidden cost ball shows none.
    cost.max = 30;
    scene->updateDrawCost(cost, 0);
    // A gauge is built for one maximum, so the scene replaces it when the maximum changes from 25
    // to 30.
    EXPECT_NE(scene->getChildByTag(BattleSceneBase::kTagCostGauge), gauge);
    scene->getExecutor().appendDisplayTask(Task::MakeStruggleDispOffCostBall());
    scene->doOneDisplayLayerTask();
    EXPECT_FALSE(scene->getChildByTag(BattleSceneBase::kTagCostGauge)->isVisible());
    // Hiding has to outlast the regular updates, which would otherwise bring the gauge back with
    // the next change of cost.
    scene->updateDrawCost(cost, 0);
    EXPECT_FALSE(scene->getChildByTag(BattleSceneBase::kTagCostGauge)->isVisible());
}

// --- Labels

TEST_F(SummonTest, LabelsOfNoTextAreNoneAndTheConnectingDotBlinks) {
    // No text gives no node, so a caller has to check the result before it adds it to a scene.
    EXPECT_EQ(BtlClient::CreateWarningMessage("", 0.2f, 1.f), nullptr);
    EXPECT_EQ(BtlClient::CreateDecorationLabel("", 20.f, engine::Color3B(255, 255, 255), 1.f, 1.f), nullptr);
    auto* warning = BtlClient::CreateWarningMessage("Too far", 0.2f, 0.5f);
    ASSERT_NE(warning, nullptr);
    // Held by the case, as the warning removes itself when its time is over and is still asked for
    // its parent afterwards.
    warning->retain();
    running->addChild(warning);
    // The warning opens from a flat line: the width has its final scale of 0.75 from the start,
    // and the height grows from 0 to 1.
    EXPECT_FLOAT_EQ(warning->getScaleX(), 0.75f);
    EXPECT_FLOAT_EQ(warning->getScaleY(), 0.f);
    pump.runSeconds(0.3f);
    EXPECT_FLOAT_EQ(warning->getScaleY(), 1.f);
    pump.runSeconds(0.6f);
    EXPECT_EQ(warning->getParent(), nullptr) << "removed itself";
    warning->release();

    BtlClient::ConnectingLabel* label = BtlClient::ConnectingLabel::create("Wait", engine::Point(100.f, 50.f));
    ASSERT_NE(label, nullptr);
    running->addChild(label);
    label->setDot(3);
    EXPECT_EQ(label->getString(), "Wait...");
    EXPECT_EQ(label->getBlinkFrame(), 10);
    pump.step(5);
    label->setDot(3);
    // The scene may call setDot() again with the same count; if that set the blink back to 10, the
    // dot would never reach its dark part. Five frames later the counter therefore has to stand at
    // 15.
    EXPECT_EQ(label->getBlinkFrame(), 15) << "the same count keeps the blink";
    int on = 0;
    for (int i = 0; i < 30; ++i) {
        pump.step();
        on += label->isBlinkDotOn();
    }
    // Over 30 frames the dot is dark for five, whatever point of the blink the counting starts at.
    EXPECT_EQ(on, 25);
}

}  // namespace
