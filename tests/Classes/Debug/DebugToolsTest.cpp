// The development tools: the debug menu's tables and geometry and its
// entries, the account selector's slots in record 10001, the overlays, the
// live-object census and the closing of the development battle rooms.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Battle/Protocol/BattleServerInstance.h"
#include "Battle/Scene/BattleClientInfo.h"
#include "Battle/Scene/BattleSceneWaiting.h"
#include "BattleEntry/CslTownBtlCloseBattleRoom.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/PlayerInfo.h"
#include "Debug/AccountSelector.h"
#include "Debug/DebugFunctions.h"
#include "Debug/DebugLayer.h"
#include "Debug/DebugMenu.h"
#include "Debug/DebugOverlays.h"
#include "Debug/DevelopmentServers.h"
#include "Entry.h"
#include "SceneUtil.h"
#include "Tutorial/TutorialManager.h"
#include "Util/MenuMyAdvanced.h"
#include "Util/SaveData.h"
#include "Util/Singleton.h"
#include "Util/Sound/SoundManager.h"
#include "Util/net/JsonRPC.h"
#include "audio/AtomKitStandIn.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "support/ChildProcess.h"
#include "support/EngineTest.h"
#include "support/LoopbackPort.h"

namespace {

// The item of `menu` showing `text`; null when none does.
engine::MenuItemLabel* itemNamed(engine::Menu* menu, const std::string& text) {
    // A null menu gives null, so a test can pass getMenu() straight in and fail on its own check
    // instead of inside this helper.
    if (!menu) return nullptr;
    for (engine::Node* child : menu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItemLabel*>(child);
        // Both casts may fail: a child that is no label item, or an item whose label is no
        // LabelTTF, is passed over. The text must match exactly, leading spaces and star included.
        auto* label = item ? dynamic_cast<engine::LabelTTF*>(item->getLabel()) : nullptr;
        if (label && label->getString() == text) return item;
    }
    return nullptr;
}

// The texts come in child order, so comparing the whole list checks the order of the entries as
// well as their wording. Items without a LabelTTF leave no trace in the result.
std::vector<std::string> itemTexts(engine::Menu* menu) {
    std::vector<std::string> out;
    if (!menu) return out;
    for (engine::Node* child : menu->getChildren()) {
        auto* item = dynamic_cast<engine::MenuItemLabel*>(child);
        auto* label = item ? dynamic_cast<engine::LabelTTF*>(item->getLabel()) : nullptr;
        if (label) out.push_back(label->getString());
    }
    return out;
}

class DebugToolsTest : public testkit::EngineTest {
protected:
    // The base fixture goes first because the rest works on the engine it starts. Records 1 and 12
    // are marked for encryption before a test writes the account's "AUI" to them. `scene` is the
    // node tests hang their own objects on until they open a menu.
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        Util::SaveData::addEncryptDataType(1);
        Util::SaveData::addEncryptDataType(12);
        scene = startScene();
    }
    // The sink set by captureLog() is taken off before the engine is torn down, so neither the
    // shutdown nor the next test logs into the shared list.
    void TearDown() override {
        engine::setLogSink(nullptr);
        EngineTest::TearDown();
    }
    // The debug menu as the running scene, with the system nodes.
    DebugLayer* openMenu() {
        // An EXPECT is used here because the fatal ASSERT macros need a function returning void;
        // callers check the returned layer themselves.
        engine::Scene* menuScene = DebugLayer::scene();
        EXPECT_NE(menuScene, nullptr);
        director()->replaceScene(menuScene);
        AddChildSystemLayer(menuScene);
        // replaceScene() takes effect with the next frame. Without this step layerOf() would still
        // search the old scene. The step also runs the layer's first update, which the count label
        // test has to reckon with.
        pump.step(1);
        return layerOf<DebugLayer>();
    }
    template <class T>
    T* layerOf() {
        // Direct children of the running scene are searched, not deeper ones, and the first match
        // wins. A null result means there is no running scene or no such layer in it.
        engine::Scene* running = director()->getRunningScene();
        if (!running) return nullptr;
        for (engine::Node* child : running->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    // The next frame's running scene holds a `T`.
    template <class T>
    bool runningHolds() {
        // Each call moves the engine on by a frame, so this is not a plain query: a pending scene
        // change happens here, and pointers into the replaced scene should not be used afterwards.
        pump.step(1);
        return layerOf<T>() != nullptr;
    }
    // This reads the raw text in UserDefault and goes round SaveData's copy in memory, so a test
    // can tell what was really stored. A missing key reads as empty text.
    static std::string storedText(int record) {
        return engine::UserDefault::getInstance()->getStringForKey(Util::SaveData::storeKey(record), std::string());
    }
    // The log lines from now on.
    static std::vector<std::string>& captureLog() {
        // The returned reference is to the live list: lines logged after the call show up in it
        // without asking again. Clearing first drops what an earlier test in the same process
        // left.
        logged().clear();
        engine::setLogSink([](const char* line) { logged().emplace_back(line); });
        return logged();
    }
    static std::vector<std::string>& logged() {
        // The list is a function-local static so that the sink, a lambda without captures, can
        // reach it.
        static std::vector<std::string> lines;
        return lines;
    }
    static bool anyContains(const std::vector<std::string>& lines, const std::string& part) {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    engine::Scene* scene = nullptr;
};

// --- The debug menu

TEST_F(DebugToolsTest, TheNotSignedInMenuHasItsTwoColumnsWhereTheRowsPutThem) {
    // The layer takes its signed-in flag from the user ID when it is created, so the ID has to be
    // set before openMenu().
    CslTown::SetCurrentUserID(0);
    DebugLayer* layer = openMenu();
    ASSERT_NE(layer, nullptr);
    EXPECT_FALSE(layer->isSignedIn());
    engine::Menu* menu = layer->getMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getParent(), layer);
    EXPECT_EQ(menu->getLocalZOrder(), DebugLayer::kMenuZ);
    EXPECT_FLOAT_EQ(menu->getPositionX(), kFrameWidth / 6.f);
    EXPECT_FLOAT_EQ(menu->getPositionY(), kFrameHeight * 13.f / 16.f);
    EXPECT_EQ(itemTexts(menu), (std::vector<std::string>{"Pevra Test04 Particle", "セーブデータ削除", "ログイン",
                                                         "アカウント選択", "Chr Viewer", "Trophy Viewer", "Badge Viewer",
                                                         "Sound Test"}));
    engine::MenuItemLabel* particle = itemNamed(menu, "Pevra Test04 Particle");
    engine::MenuItemLabel* remove = itemNamed(menu, "セーブデータ削除");
    engine::MenuItemLabel* login = itemNamed(menu, "ログイン");
    engine::MenuItemLabel* chooser = itemNamed(menu, "アカウント選択");
    ASSERT_TRUE(particle && remove && login && chooser);
    // The height is measured because it depends on the font. A row's y is minus the gaps and
    // heights above it, minus half its own height. With rows 40 high the first entry lies at -20 -
    // 20 = -40 and the second at -20 - 40 - 240 - 20 = -320.
    const float h = particle->getContentSize().height;
    EXPECT_FLOAT_EQ(particle->getPositionX(), 0.f);
    EXPECT_FLOAT_EQ(particle->getPositionY(), -20.f - h / 2.f) << "a first gap of 20";
    EXPECT_FLOAT_EQ(remove->getPositionY(), -20.f - h - 12 * 20.f - remove->getContentSize().height / 2.f)
        << "twelve gaps before the second entry";
    // A column break moves x on by 450 and starts y again at 0, without a leading gap. With rows
    // 40 high the sign-in entry lies at -20 and the chooser, two gaps further, at -40 - 40 - 20 =
    // -100.
    EXPECT_FLOAT_EQ(login->getPositionX(), 450.f);
    EXPECT_FLOAT_EQ(login->getPositionY(), -login->getContentSize().height / 2.f) << "the second column starts at 0";
    EXPECT_FLOAT_EQ(chooser->getPositionY(), -login->getContentSize().height - 2 * 20.f -
                                                 chooser->getContentSize().height / 2.f);
    // The anchor sits at the left edge and half way up, which lines the texts up on the left and
    // is why half a height enters every y above.
    EXPECT_FLOAT_EQ(particle->getAnchorPoint().x, 0.f);
    EXPECT_FLOAT_EQ(particle->getAnchorPoint().y, 0.5f);
}

TEST_F(DebugToolsTest, TheBuilderSkipsALabelWithoutHandlerAndRestoresTheDefaultFont) {
    // A font and size unlike the ones the builder uses, so that the checks at the end can see
    // whether it put them back.
    engine::MenuItemFont::setFontName("Marker Felt");
    engine::MenuItemFont::setFontSize(17.f);
    DebugMenu::SetDebugMenuSeparatorHeight(7.f);
    // One row of the four becomes an item. The null and the empty label each add a gap, while the
    // label without a handler adds neither item nor gap, so the entry starts at 2 * 7 = 14 below
    // the top.
    const DebugMenu::DebugMenuItem rows[] = {
        {"no handler", nullptr, 0},
        {nullptr, nullptr, 0},
        {"", nullptr, 0},
        {"entry", menu_selector(DebugLayer::menuLeakCheck), 5},
    };
    // The last argument comes back as the horizontal anchor of the items: 1 sets their right edge
    // on the column, where the debug menu's own entries have 0.
    engine::Menu* menu = DebugMenu::CreateDebugMenu(rows, 4, scene, 1.f);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(itemTexts(menu), std::vector<std::string>{"entry"}) << "a label without a handler makes nothing";
    engine::MenuItemLabel* entry = itemNamed(menu, "entry");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->getTag(), 5);
    EXPECT_FLOAT_EQ(entry->getAnchorPoint().x, 1.f);
    EXPECT_FLOAT_EQ(entry->getPositionY(), -14.f - entry->getContentSize().height / 2.f) << "two gaps of 7";
    auto* label = dynamic_cast<engine::LabelTTF*>(entry->getLabel());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontName(), "Helvetica-Bold");
    EXPECT_FLOAT_EQ(label->getFontSize(), 40.f);
    EXPECT_EQ(engine::MenuItemFont::fontName(), "Marker Felt");
    EXPECT_FLOAT_EQ(engine::MenuItemFont::fontSize(), 17.f);
}

TEST_F(DebugToolsTest, SignedInTheMenuClosesTheBattleSocketFirstAndLogOutSwitchesTables) {
    const testkit::LoopbackPort port(true);
    // The signed-out round shows that creating the layer leaves a running socket alone; the
    // signed-in round shows that the same step stops it.
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        CslTown::SetCurrentUserID(signedIn ? 4242 : 0);
        BattleServerInstance* host = BattleServerInstance::create();
        ASSERT_NE(host, nullptr);
        // The test holds its own reference, so the host outlives removeFromParent() at the end of
        // the round and goes with the matching release().
        host->retain();
        host->preBattleInitForOnline("127.0.0.1", port.port, 0, 0, 4242);
        scene->addChild(host);
        // The socket must be running before the layer is made. Otherwise the signed-in round would
        // find it stopped without the menu having done anything.
        ASSERT_NE(Util::JsonRPC::getStatus(), Util::JsonRPC::kStatusStopped);
        DebugLayer* layer = DebugLayer::create();
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->isSignedIn(), signedIn);
        // Two truth values are compared: signed in, the status must be stopped; signed out, it
        // must be anything else.
        EXPECT_EQ(Util::JsonRPC::getStatus() == Util::JsonRPC::kStatusStopped, signedIn)
            << "only the signed-in menu closes the socket";
        EXPECT_NE(itemNamed(layer->getMenu(), signedIn ? "城下町に戻る" : "ログイン"), nullptr);
        if (signedIn) {
            EXPECT_EQ(itemTexts(layer->getMenu()),
                      (std::vector<std::string>{"城下町に戻る", "アセットリスト取得", "ダウンロード", "ロードテスト",
                                                "ログアウト", "PEVRA OFF-Battle"}));
            // activate() runs the handler as a tap would. The table is built anew, so the menu is
            // asked for again below and no item of the old one is kept.
            itemNamed(layer->getMenu(), "ログアウト")->activate();
            // Logging out clears the flag of this layer and leaves the user ID at 4242, which is
            // why the fresh layer made below counts as signed in again.
            EXPECT_FALSE(layer->isSignedIn());
            EXPECT_NE(itemNamed(layer->getMenu(), "ログイン"), nullptr) << "the not-signed-in table";
            EXPECT_EQ(CslTown::GetCurrentUserID(), 4242u) << "the player's ID stays";
            EXPECT_TRUE(DebugLayer::create()->isSignedIn()) << "a new menu reads the flag again";
        }
        // In the signed-in round the socket is already stopped by now, so this also runs on a
        // connection that the menu has closed.
        host->endOnlineBattle();
        host->removeFromParent();
        host->release();
    }
}

TEST_F(DebugToolsTest, TheSwitchModeShowsItsBackEntryWhichLeavesIt) {
    DebugLayer* layer = DebugLayer::create();
    ASSERT_NE(layer, nullptr);
    // The handler takes the wanted state from its sender's tag, so a bare item with tag 1 is
    // enough to switch the mode on.
    engine::MenuItem* on = engine::MenuItem::create();
    on->setTag(1);
    layer->menuDebugSwitchOnOff(on);
    EXPECT_TRUE(layer->isSwitchMode());
    EXPECT_EQ(itemTexts(layer->getMenu()), std::vector<std::string>{"        [Back]"});
    // The eight leading spaces belong to the label, and itemNamed() finds nothing without them.
    // The item belongs to the switch table, so it is not used again after its activate() has
    // brought the main table back.
    engine::MenuItemLabel* back = itemNamed(layer->getMenu(), "        [Back]");
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->getPositionX(), 450.f) << "after its <LF> row";
    back->activate();
    EXPECT_FALSE(layer->isSwitchMode());
    EXPECT_NE(itemNamed(layer->getMenu(), "ログイン"), nullptr);
}

TEST_F(DebugToolsTest, TheOfflineBattleWithoutAUserStartsUnder999998WithTheSystemNodes) {
    CslTown::SetCurrentUserID(0);
    Sound::SoundManager* sound = Sound::SoundManager::create();
    ASSERT_NE(sound, nullptr);
    // The sound manager serves as a marker for the system nodes: whichever scene is its parent is
    // the scene they were moved to.
    scene->addChild(sound);
    DebugLayer* layer = openMenu();
    ASSERT_NE(layer, nullptr);
    layer->menuTestBattleSceneOffline(nullptr);
    // The parent is read before any frame runs, while the menu's scene is still the running one.
    // The last check then confirms that this very scene became the running scene.
    engine::Node* moved = sound->getParent();
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, layer->getParent()) << "the system nodes came along";
    const BattleClientInfo& info = gBattleClientInfo;
    EXPECT_EQ(info.myUserID, DebugLayer::kOfflineUserID);
    EXPECT_EQ(info.battleMode, Battle::BattleMode::DevelopOffline);
    EXPECT_EQ(info.myTeam, 1);
    EXPECT_EQ(info.leaderUnitID, 0);
    EXPECT_EQ(info.name, "UserName");
    EXPECT_EQ(info.memberCountA, 1) << "the player and the development computer";
    EXPECT_EQ(info.memberCountB, 1);
    EXPECT_TRUE(BattleSceneWaiting::sbDevelopmentCpuJoin);
    ASSERT_TRUE(runningHolds<BattleSceneWaiting>());
    EXPECT_EQ(moved, director()->getRunningScene());
}

TEST_F(DebugToolsTest, EveryStartUpRoadBringsTheSystemNodes) {
    // As in the offline battle test, the sound manager's parent shows where the system nodes went.
    Sound::SoundManager* sound = Sound::SoundManager::create();
    ASSERT_NE(sound, nullptr);
    scene->addChild(sound);
    DebugLayer* layer = openMenu();
    layer->intoCastle(nullptr);
    engine::Node* moved = sound->getParent();
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, layer->getParent());
    // No frame has run, so the new scene is looked at as it was built, with the Entry as its first
    // child. The count is tested first because indexing an empty child list would be undefined.
    ASSERT_EQ(moved->getChildrenCount() > 0 ? dynamic_cast<Entry*>(moved->getChildren()[0]) != nullptr : false, true);
}

TEST_F(DebugToolsTest, TheOnlineEntriesAndTheRoomClosingAreOffWithoutAnAddress) {
    // Capturing starts before the menu opens, and the reference stays live, so the messages of the
    // calls below can be found in it.
    const std::vector<std::string>& lines = captureLog();
    DebugLayer* layer = openMenu();
    // Comparing this pointer after a frame shows that neither entry queued a scene change, which
    // would show up in that frame.
    engine::Scene* before = director()->getRunningScene();
    layer->menuTestBattleSceneWaiting(nullptr);
    layer->menuTestTournament8EntryParent(nullptr);
    CloseAllBattleRoom(scene, engine::Point());
    pump.step(1);
    EXPECT_EQ(director()->getRunningScene(), before);
    EXPECT_TRUE(anyContains(lines, "the online battle entry is off"));
    EXPECT_TRUE(anyContains(lines, "the room closing is off"));
    EXPECT_FALSE(CslTownBtlCloseBattleRoom::IsRunning());
    // The address of 32 characters is refused whole, not cut to fit: the setting keeps its former
    // content.
    EXPECT_FALSE(DevelopmentServers::SetAddress(std::string(32, 'a'))) << "longer than the setting holds";
    EXPECT_STREQ(g_szDevelIP, "");
}

TEST_F(DebugToolsTest, TheOnlineEntriesFillTheStartParametersForTheDevelopmentServers) {
    // The entries do nothing while no address is set, as the test before this one shows, so it
    // must come before any of them is called.
    ASSERT_TRUE(DevelopmentServers::SetAddress("127.0.0.1"));
    CslTown::SetCurrentUserID(4242);
    CslTown::SetCurrentUserName("YOU");
    // In the tournament rows `leader` is not compared with the unit ID. It tells the parent
    // (10100) from the child (10000), and it labels the round in failure output. `name` counts in
    // the DevelopOnline rows alone.
    struct Case {
        void (DebugLayer::*entry)(engine::Ref*);
        Battle::BattleMode mode;
        int port;
        const char* name;
        bool audience;
        int leader;
    } cases[] = {
        {&DebugLayer::menuTestBattleSceneWaiting, Battle::BattleMode::DevelopOnline, 60900, "UserName", false, 26000},
        {&DebugLayer::menuTestBattleSceneAudience, Battle::BattleMode::DevelopOnline, 60900, "Audience", true, 26000},
        {&DebugLayer::menuTestTournament8EntryParent, Battle::BattleMode::GroupChatTournament, 60000, "", false, 10100},
        {&DebugLayer::menuTestTournament8EntryChild, Battle::BattleMode::GroupChatTournament, 60000, "", false, 10000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leader);
        // The menu is opened again each round, because the round before ended in the waiting scene
        // and its layer went with the old scene.
        DebugLayer* layer = openMenu();
        ASSERT_NE(layer, nullptr);
        (layer->*c.entry)(nullptr);
        const BattleClientInfo& info = gBattleClientInfo;
        EXPECT_EQ(info.myUserID, 4242u);
        EXPECT_EQ(info.battleMode, c.mode);
        EXPECT_STREQ(info.ipAddr, "127.0.0.1");
        EXPECT_EQ(info.port, c.port);
        EXPECT_EQ(info.isAudience(), c.audience);
        if (c.mode == Battle::BattleMode::DevelopOnline) {
            EXPECT_EQ(info.name, c.name);
            EXPECT_EQ(info.leaderUnitID, c.leader);
        } else {
            // The entries carry an 8 in their names, but the sub-mode they start is Tournament4.
            // Parent and child share room 1 and differ in the parent flag, the leader's name and
            // the castle level, 12 against 13.
            EXPECT_EQ(info.subMode, Battle::SubMode::Tournament4);
            EXPECT_EQ(info.roomID, 1);
            EXPECT_EQ(info.tournamentParent, c.leader == 10100);
            EXPECT_EQ(info.leaderUnitName, c.leader == 10100 ? "ごぶごぶ" : "けんけんぱ");
            EXPECT_EQ(info.castleLv, c.leader == 10100 ? 12u : 13u);
        }
        EXPECT_TRUE(runningHolds<BattleSceneWaiting>());
    }
}

TEST_F(DebugToolsTest, TheDeleteEntryForgetsEveryStoredRecordAndTheIdentity) {
    Util::SaveData::setString(1, "AUI", "auth-A");
    Util::SaveData::setString(12, "AUI", "auth-A");
    Util::SaveData::setInt(AccountSelector::kRecord, AccountSelector::kKeyIndex, 2);
    // The three records are saved first, so the deletion has to remove them from the store as well
    // as from memory.
    Util::SaveData::save();
    // A record this run never read.
    engine::UserDefault::getInstance()->setStringForKey(Util::SaveData::storeKey(30), "{\"x\":1}");
    engine::UserDefault::getInstance()->flush();
    HTTPDataMediator::mAuthID = "auth-A";
    HTTPDataMediator::mSessionKey = 77;
    CslTown::SetCurrentUserID(4242);
    // Made with new, so the test owns the reference it releases at the end. It is not handed to
    // the menu; the deletion has to reach it by itself to set the step back to 0.
    auto* tutorial = new TutorialManager();
    tutorial->mCurrentStep = 500;

    openMenu()->menuRemoveSaveData(nullptr);
    for (int record : {1, 12, 30, AccountSelector::kRecord}) EXPECT_EQ(storedText(record), "") << record;
    // storedText() has covered the store; this covers the copy in memory, which could otherwise be
    // written back by a later save.
    EXPECT_EQ(Util::SaveData::get(1), nullptr);
    EXPECT_EQ(HTTPDataMediator::mAuthID, "");
    EXPECT_EQ(HTTPDataMediator::mSessionKey, 0u);
    EXPECT_EQ(CslTown::GetCurrentUserID(), 0u);
    EXPECT_EQ(tutorial->mCurrentStep, 0);
    std::string auth;
    EXPECT_FALSE(Util::SaveData::getAuthID(auth)) << "the next start-up registers a new user";
    tutorial->release();
}

TEST_F(DebugToolsTest, TheCountLabelShowsFromTheEleventhUpdateAndIsMadeOnce) {
    DebugLayer* layer = openMenu();
    ASSERT_NE(layer, nullptr);
    // openMenu ran one update.
    pump.step(9);
    // One update from openMenu() and nine from here make ten, one short of the label's first
    // appearance.
    EXPECT_EQ(layer->getCountLabel(), nullptr);
    pump.step(1);
    engine::LabelTTF* label = layer->getCountLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getParent(), layer);
    // The position found must be 0, so this checks the prefix alone. The number after it depends
    // on what is alive in the engine and is left open.
    EXPECT_EQ(label->getString().find("Live objects = "), 0u);
    EXPECT_FLOAT_EQ(label->getPositionX(), kFrameWidth - 20.f);
    EXPECT_EQ(label->getColor(), engine::Color3B(0, 255, 0));
    // Further updates have to keep the same label object rather than add a new one each time.
    pump.step(3);
    EXPECT_EQ(layer->getCountLabel(), label);
}

// --- The account selector

class AccountSelectorTest : public DebugToolsTest {
protected:
    // Both records hold the same auth ID and a stored name. That name, "stored-A", differs from
    // the current name "YOU", so a test can tell which of the two a slot was given.
    void SetUp() override {
        DebugToolsTest::SetUp();
        for (int record : {1, 12}) {
            Util::SaveData::setString(record, "AUI", "auth-A");
            Util::SaveData::setString(record, "UNM", "stored-A");
        }
        Util::SaveData::save();
        CslTown::SetCurrentUserID(100001);
        CslTown::SetCurrentUserName("YOU");
    }
    AccountSelector* openSelector() {
        engine::Scene* selectorScene = AccountSelector::scene();
        director()->replaceScene(selectorScene);
        AddChildSystemLayer(selectorScene);
        pump.step(1);
        return layerOf<AccountSelector>();
    }
    // The handler is called directly with a made-up item, so tags that no item of the list carries
    // can be tried too.
    void choose(AccountSelector* selector, int tag) {
        engine::MenuItem* item = engine::MenuItem::create();
        item->setTag(tag);
        selector->menuMainMenu(item);
    }
    // `format` must take exactly one int: "DEBUG_AC%02d" with 3 gives the key "DEBUG_AC03". The
    // default "(none)" tells a missing key from one stored with empty text.
    static std::string slot(const char* format, int n) {
        char key[32];
        std::snprintf(key, sizeof key, format, n);
        return Util::SaveData::getString(AccountSelector::kRecord, key, "(none)");
    }
};

TEST_F(AccountSelectorTest, WithoutARecordSlotZeroIsInUseAndTheOthersAreEmpty) {
    AccountSelector* selector = openSelector();
    ASSERT_NE(selector, nullptr);
    // The slot in use has a star and no indent and shows the current user name; the others are
    // indented by two spaces. Slots run from 1 to 9 here, so a single leading zero is enough.
    std::vector<std::string> expected = {"00:YOU ★"};
    for (int n = 1; n < 10; ++n) expected.push_back("  0" + std::to_string(n) + ":empty");
    EXPECT_EQ(selector->getLabels(), expected);
    ASSERT_NE(selector->getListMenu(), nullptr);
    EXPECT_EQ(selector->getListMenu()->getChildrenCount(), 10u);
    engine::MenuItemLabel* top = itemNamed(selector->getListMenu(), "00:YOU ★");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->getTag(), 0);
    // The y axis points up, so the larger y is the higher row.
    EXPECT_GT(top->getPositionY(), itemNamed(selector->getListMenu(), "  09:empty")->getPositionY())
        << "slot 00 at the top";
    ASSERT_NE(selector->getBackMenu(), nullptr);
    EXPECT_EQ(selector->getBackMenu()->getChildrenCount(), 1u) << "the back button's picture is in the sample";
}

TEST_F(AccountSelectorTest, TheSlotInUseOnlyPlaysTheCancelSound) {
    Sound::SoundManager* sound = Sound::SoundManager::create();
    ASSERT_NE(sound, nullptr);
    scene->addChild(sound);
    sound->loadSoundData();
    AccountSelector* selector = openSelector();
    // The list of playbacks may already hold earlier sounds, so the check is for exactly one more
    // than before.
    const size_t before = audio::StandIn::playbacks().size();
    choose(selector, 0);
    const auto& played = audio::StandIn::playbacks();
    ASSERT_EQ(played.size(), before + 1);
    EXPECT_EQ(played.back().cueName.rfind("SE_CANCEL_VOICE", 0), 0u);
    EXPECT_EQ(Util::SaveData::get(AccountSelector::kRecord), nullptr) << "nothing written";
    EXPECT_EQ(storedText(AccountSelector::kRecord), "");
    // A frame is run so that a scene change, had one been queued, would have happened before the
    // check.
    pump.step(1);
    EXPECT_EQ(layerOf<AccountSelector>(), selector);
}

TEST_F(AccountSelectorTest, SwitchingToAnEmptySlotAndBackKeepsEachAccountInItsSlot) {
    choose(openSelector(), 3);
    // The account being left goes into the slot in use, which is 0 without a record. Its auth ID
    // comes from the stored record, its name from the current user name, hence "YOU" and not
    // "stored-A".
    EXPECT_EQ(slot("DEBUG_AC%02d", 0), "auth-A");
    EXPECT_EQ(slot("DEBUG_USERNAME%02d", 0), "YOU");
    // The default "?" shows that the key is still there with empty text, rather than removed.
    EXPECT_EQ(Util::SaveData::getString(1, "AUI", "?"), "");
    EXPECT_EQ(Util::SaveData::getString(12, "AUI", "?"), "");
    EXPECT_EQ(Util::SaveData::getInt(AccountSelector::kRecord, AccountSelector::kKeyIndex, -1), 3);
    EXPECT_EQ(HTTPDataMediator::mAuthID, "");
    EXPECT_EQ(CslTown::GetCurrentUserID(), 0u) << "the player state is cleared";
    EXPECT_FALSE(Entry::SkipRegist) << "an empty slot registers an account";
    ASSERT_TRUE(runningHolds<Entry>());
    // The start-up registered the new account.
    for (int record : {1, 12}) Util::SaveData::setString(record, "AUI", "auth-B");
    CslTown::SetCurrentUserName("NEW");
    // Slot 3 is in use now, so the way back first keeps "auth-B" and "NEW" there and then puts
    // slot 0's "auth-A" into both records.
    choose(openSelector(), 0);
    EXPECT_EQ(slot("DEBUG_AC%02d", 3), "auth-B");
    EXPECT_EQ(slot("DEBUG_USERNAME%02d", 3), "NEW");
    EXPECT_EQ(Util::SaveData::getString(1, "AUI", "?"), "auth-A");
    EXPECT_EQ(Util::SaveData::getString(12, "AUI", "?"), "auth-A");
    EXPECT_EQ(HTTPDataMediator::mAuthID, "auth-A");
    EXPECT_TRUE(Entry::SkipRegist) << "a kept account only signs in";
    EXPECT_EQ(Util::SaveData::getInt(AccountSelector::kRecord, AccountSelector::kKeyIndex, -1), 0);
    for (int record : {1, 12}) EXPECT_EQ(Util::SaveData::getString(record, "UNM", ""), "stored-A") << "names kept";
    // Slot 3 now shows the account kept there.
    CslTown::SetCurrentUserName("YOU");
    // Slot 0 is in use again, so slot 3 has the indent and no star, and its name comes from what
    // was kept there, not from the current user.
    EXPECT_EQ(AccountSelector::MakeLabels()[3], "  03:NEW");
}

TEST_F(AccountSelectorTest, TheSlotsAreStoredEnciphered) {
    choose(openSelector(), 3);
    const std::string stored = storedText(AccountSelector::kRecord);
    // rfind() with position 0 tests the beginning of the text alone. The stored text opens with
    // the enciphered form's key, and the auth ID must not appear in it in the clear.
    EXPECT_EQ(stored.rfind("{\"256\":", 0), 0u) << stored;
    EXPECT_EQ(stored.find("auth-A"), std::string::npos);
    // Read back from the store as the next run would.
    engine::runStateReset("Util::SaveData");
    // With the state reset, the answer has to come from deciphering the stored text; without the
    // reset it could come from memory.
    EXPECT_EQ(AccountSelector::GetSlotAuthID(0), "auth-A");
}

TEST_F(AccountSelectorTest, ARecordOfWrongTypesReadsAsSlotZeroAndEmptySlotsAndStrayTagsAreIgnored) {
    // Each value has a type the reader does not expect: the index as text, the name as a number,
    // the auth ID as an array. None is converted, so the text "3" does not select slot 3.
    Json::Value record(Json::objectValue);
    record["DEBUG_ACINDEX"] = "3";
    record["DEBUG_USERNAME01"] = 5;
    record["DEBUG_AC01"] = Json::Value(Json::arrayValue);
    Util::SaveData::set(AccountSelector::kRecord, record);
    AccountSelector* selector = openSelector();
    ASSERT_NE(selector, nullptr);
    EXPECT_EQ(selector->getLabels()[0], "00:YOU ★");
    EXPECT_EQ(selector->getLabels()[1], "  01:empty");
    // These have the right type but lie outside slots 0 to 9, one above and one below, and both
    // fall back to slot 0.
    for (const Json::Value& value : {Json::Value(42), Json::Value(-1)}) {
        Util::SaveData::setJson(AccountSelector::kRecord, AccountSelector::kKeyIndex, value);
        EXPECT_EQ(AccountSelector::GetSlotInUse(), 0) << value.asInt();
    }
    for (int tag : {-1, 10, 9999}) choose(selector, tag);
    selector->menuMainMenu(nullptr);
    // The fixture filled record 1, so the sender here is a Scene: a valid Ref that is no menu
    // item. The handler has to check the type before it reads a tag.
    selector->menuMainMenu(Util::SaveData::get(1) ? static_cast<engine::Ref*>(engine::Scene::create()) : nullptr);
    EXPECT_EQ(Util::SaveData::getString(1, "AUI", "?"), "auth-A") << "nothing switched";
    pump.step(1);
    EXPECT_EQ(layerOf<AccountSelector>(), selector);
}

TEST_F(AccountSelectorTest, TheBackButtonReturnsToTheDebugMenu) {
    AccountSelector* selector = openSelector();
    selector->menuBackButton(nullptr);
    EXPECT_TRUE(runningHolds<DebugLayer>());
}

// --- Overlays and diagnostics

TEST_F(DebugToolsTest, TheInfoLayerKeepsAHundredLinesNewestFirstAndShowsZeros) {
    DebugInfoLayer* info = DebugInfoLayer::create();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(DebugInfoLayer::current, info);
    EXPECT_FALSE(info->isDisplayLog());
    EXPECT_EQ(info->getLogLines().front(), "debug log");
    // The layer starts with the line "debug log", so a hundred more make 101 and that first line
    // drops out.
    for (int i = 1; i <= 100; ++i) info->addLog("line " + std::to_string(i));
    ASSERT_EQ(info->getLogLines().size(), 100u) << "the 101st line pushed out the oldest";
    EXPECT_EQ(info->getLogLines().front(), "line 100");
    EXPECT_EQ(info->getLogLines().back(), "line 1");
    EXPECT_EQ(info->getLogText().rfind("line 100\nline 99\n", 0), 0u);
    info->clearLog();
    EXPECT_TRUE(info->getLogLines().empty());
    EXPECT_EQ(info->getLogText(), "");
    info->menuCallback(nullptr);
    EXPECT_TRUE(info->isDisplayLog());

    scene->addChild(info);
    // The memory text is not filled in on creation but by a later update, so the test waits up to
    // 90 frames for the first caption to change.
    ASSERT_TRUE(pump.runUntil([&] { return info->getInfoLabel()->getString() != "デバッグ情報"; }, 90));
    EXPECT_EQ(info->getInfoLabel()->getString(), "使用 0.00MB\n残り 0.00MB\n最大 0.00MB");
    // The scene holds the last reference, so `info` may be gone after this; the static pointer
    // alone is read from here on.
    info->removeFromParent();
    pump.step(1);
    EXPECT_EQ(DebugInfoLayer::current, nullptr);
}

// How far the finger moves sideways, how many frames it stays down, and whether that should count
// as a tap.
struct TouchCase {
    float moveBy;
    int frames;
    bool tap;
};

TEST_F(DebugToolsTest, TheTouchLayerCallsATapUnderFourPointsAndWithinNineFrames) {
    TestTouchLayer* layer = TestTouchLayer::create();
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    layer->setTouchEnabled(true);
    auto* touches = director()->getTouchDispatcher();
    // Both limits are tried from each side: 3 points in 9 frames is a tap, while 4 points, or a
    // tenth frame, spoils it even when the other value is fine. The last row shows that a failed
    // touch does not hinder the next one.
    const TouchCase cases[] = {{3.f, 9, true}, {4.f, 9, false}, {3.f, 10, false}, {0.f, 10, false}, {0.f, 1, true}};
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.moveBy) + " points, " + std::to_string(c.frames) + " frames");
        // Frame pixels from the top left; the layer's point is (100, 640 - 200).
        touches->handleTouchBegin(0, 100.f, 200.f);
        EXPECT_EQ(layer->getStatusLabel()->getString(), "Begin 100.000 440.000");
        // The four points are the ends of two lines: the first is the foot of the vertical one,
        // the last the right end of the horizontal one.
        ASSERT_EQ(layer->getCrossLinePoints().size(), 4u);
        EXPECT_EQ(layer->getCrossLinePoints()[0], engine::Point(100.f, 0.f));
        EXPECT_EQ(layer->getCrossLinePoints()[3], engine::Point(kFrameWidth, 440.f));
        pump.step(c.frames);
        float x = 100.f + c.moveBy, y = 200.f;
        int id = 0;
        touches->handleTouchesMove(1, &id, &x, &y);
        touches->handleTouchesEnd(1, &id, &x, &y);
        // The label names the point where the touch began: after a move of 3 points it still says
        // 100, not 103.
        EXPECT_EQ(layer->getStatusLabel()->getString(), c.tap ? "Tap 100.000 440.000" : "Ended");
        EXPECT_EQ(layer->isTappedThisFrame(), c.tap);
        // The tap flag holds for the frame of the tap and is cleared by the next update.
        pump.step(1);
        EXPECT_FALSE(layer->isTappedThisFrame());
    }
    // A second finger changes neither the label nor the cross-hairs.
    const std::vector<engine::Point> lines = layer->getCrossLinePoints();
    const std::string shown = layer->getStatusLabel()->getString();
    // The touches above used ID 0; this one has ID 1. The points were copied beforehand, so the
    // comparison is with a snapshot.
    touches->handleTouchBegin(1, 300.f, 300.f);
    EXPECT_EQ(layer->getStatusLabel()->getString(), shown);
    EXPECT_EQ(layer->getCrossLinePoints(), lines);
}

TEST_F(DebugToolsTest, TheCensusCountsThreeLabelsAndASceneByNameInByteOrder) {
    std::vector<engine::Ref*> objects;
    for (int i = 0; i < 3; ++i) objects.push_back(engine::LabelTTF::create("x", "Helvetica-Bold", 10.f));
    // The scene goes between the labels, so a count of neighbouring objects would split them into
    // 1 and 2. Counting by name gives 3, and "L" sorts before "S".
    objects.insert(objects.begin() + 1, engine::Scene::create());
    EXPECT_EQ(LeakCheckLines(objects), (std::vector<std::string>{"engine::LabelTTF = 3", "engine::Scene = 1"}));
    // A null entry is counted under a name of its own instead of being followed.
    EXPECT_EQ(LeakCheckLines({nullptr}), std::vector<std::string>{"[NULL] = 1"});

    testing::internal::CaptureStdout();
    LeakCheck();
    LogObjectClass(objects[0]);
    LogObjectClass(nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string dashes(35, '-');
    EXPECT_EQ(out.rfind(dashes + "\n", 0), 0u);
    // The number is left open, since the census takes in whatever labels are alive, not just the
    // three made here.
    EXPECT_NE(out.find("engine::LabelTTF = "), std::string::npos);
    EXPECT_NE(out.find("\n" + dashes + "\nLogObjectClass : 'engine::LabelTTF'\nLogObjectClass : NULL\n"),
              std::string::npos);
}

TEST_F(DebugToolsTest, TheRoomClosingVisitsEveryDevelopmentServer) {
    CslTown::SetCurrentUserID(4242);
    testkit::ChildProcess first(BATTLE_SERVER_PROGRAM), second(BATTLE_SERVER_PROGRAM);
    // Port 0 lets the system choose a free port, which the server reports in its first line: "port
    // 51234" gives 51234. Any failure gives 0, which the checks below catch.
    auto start = [](testkit::ChildProcess& server) {
        if (!server.start({"--port", "0"})) return 0;
        const std::string banner = server.readLine();
        return banner.rfind("port ", 0) == 0 ? std::stoi(banner.substr(5)) : 0;
    };
    const int p1 = start(first), p2 = start(second);
    ASSERT_GT(p1, 0);
    ASSERT_GT(p2, 0);
    ASSERT_TRUE(DevelopmentServers::SetAddress("127.0.0.1"));
    g_iDevelPort = p1;
    g_iCountOfServerPort = 2;
    // The ports visited are the first one plus multiples of this step, so two servers on unrelated
    // ports fit. It may be negative: 50010 and 50004 give -6.
    g_iStepOfServerPort = p2 - p1;
    BattleServerInstance* host = BattleServerInstance::create();
    ASSERT_NE(host, nullptr);
    host->retain();
    CloseAllBattleRoom(nullptr, engine::Point());
    EXPECT_FALSE(CslTownBtlCloseBattleRoom::IsRunning()) << "no parent, nothing";
    CloseAllBattleRoom(scene, engine::Point(40.f, 600.f));
#ifdef NDEBUG
    EXPECT_FALSE(CslTownBtlCloseBattleRoom::IsRunning()) << "refused as the closing job refuses in release builds";
    // GTEST_SKIP() leaves the test at once, so the host has to be released before it.
    host->release();
    GTEST_SKIP() << "the closing job is a development build's";
#endif
    CslTownBtlCloseBattleRoom* job = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<CslTownBtlCloseBattleRoom*>(child)) job = found;
    ASSERT_NE(job, nullptr);
    EXPECT_EQ(job->getPosition(), engine::Point(40.f, 600.f));
    CloseAllBattleRoom(scene, engine::Point());
    EXPECT_EQ(scene->getChildrenCount(), 1u) << "one job at a time";
    // The job removes itself from the scene when it is done; this reference keeps it valid while
    // its parent is being polled.
    job->retain();
    // The servers are separate processes, so the wait goes by the clock and not by a number of
    // frames.
    ASSERT_TRUE(pump.runUntilRealTime([&] { return job->getParent() == nullptr; }, std::chrono::seconds(60)));
    // The exit code shows that each server ended by itself once its room was closed, which the
    // job's own disappearance would not prove.
    EXPECT_EQ(first.waitExit(10000), 0) << "the first server closed its room";
    EXPECT_EQ(second.waitExit(10000), 0) << "and the second";
    job->release();
    host->endOnlineBattle();
    host->release();
}

TEST_F(DebugToolsTest, TheDummyGameShowsItsCaption) {
    engine::Scene* dummy = DummyGame::scene();
    ASSERT_NE(dummy, nullptr);
    ASSERT_EQ(dummy->getChildrenCount(), 1u);
    engine::Node* layer = dummy->getChildren()[0];
    ASSERT_EQ(layer->getChildrenCount(), 1u);
    auto* caption = dynamic_cast<engine::LabelTTF*>(layer->getChildren()[0]);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "ゲーム画面（仮）");
    EXPECT_EQ(caption->getPosition(), engine::Point(kFrameWidth / 2.f, kFrameHeight / 2.f + 60.f));
}

}  // namespace
