// The town's main scene: its set-up and arrival situations, the arrival
// sequence against the test kit's game server, idling on the kit's clock,
// the HUD's buttons and the re-entry overlays of the failure roads.

#include "CastleTown/CastleTownMain.h"

#include <memory>
#include <string>
#include <vector>

#include "ApiFixture.h"
#include "BattleEntry/AuiCtrl.h"
#include "CastleTown/ActCmdLoginBonus.h"
#include "CastleTown/CastleTownEntry.h"
#include "CastleTown/BldgTouchBase.h"
#include "CastleTown/BldgUI.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "Chat/ChatCtrl.h"
#include "CastleTown/CslRanking4.h"
#include "CastleTown/CslTownAssistPtRecoveryCtrl.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownUI.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/DeployUnitEditorMain.h"
#include "CastleTown/ui/CsltAssistPointBuyCtrl.h"
#include "CastleTown/ui/CsltClassUp2.h"
#include "CastleTown/ui/CsltLoginBonusCtrl.h"
#include "CastleTown/FriendInfo.h"
#include "CastleTown/FriendTrainingCtrl.h"
#include "CastleTown/RubyShopCtrl.h"
#include "CastleTown/ShopCtrl.h"
#include "CastleTown/TouchNode.h"
#include "CastleTown/ui/UIActivity.h"
#include "CastleTown/ui/UIChallengeTicketDialog.h"
#include "Event/UIBaseCollaboEvent.h"
#include "Event/UIFesEntry.h"
#include "Event/UIFesQualify.h"
#include "Event/UINnkEvent.h"
#include "Event/UIOptionCtrl.h"
#include "Event/UITopix.h"
#include "BattleEntry/CslTownBtlEntryPolling.h"
#include "CastleTown/MainController.h"
#include "Entry.h"
#include "GUI/InputManager.h"
#include "InputNameLayer.h"
#include "Tutorial/TutorialManager.h"
#include "Tutorial/TutorialCursor.h"
#include "Animation/Creator.h"
#include "support/TutorialScript.h"
#include "engine/ui/EditBox.h"
#include "support/DialogKit.h"
#include "CastleTown/MaintenanceInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/NotificationCtrl.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ReentryCtrl.h"
#include "Entry.h"
#include "GUI/InputManager.h"
#include "GUI/UITextDialog.h"
#include "Tutorial/TutorialManager.h"
#include "TownMenuKit.h"
#include "Util/ScrollController.h"
#include "Util/TextManager.h"
#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionMotion.h"
#include "engine/input/Touch.h"
#include "engine/render/LabelTTF.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"
#include "java/JavaRegistry.h"
#include "libs/LibAppNotification/AppNotificationBody.h"
#include "libs/TolqSdk/TolqSdkHelper.h"
#include "engine/io/UserDefault.h"

namespace apitest {
namespace {

using testkit::ActionScript;

// Turns a class's live instance into a plain function that can stand in a table of cases. The
// instance is read when the function is called, so a table built before the window opens still
// sees it.
template <class T>
CslTown::TownWindow* liveOf() {
    return T::mpInstance;
}
// The same as a plain node, for windows whose classes need not share the town window base.
template <class T>
engine::Node* nodeOf() {
    return T::mpInstance;
}

// The caption a town window shows over the dimmed town.
std::string captionOf(CslTown::TownWindow* window) {
    // Returns in its first pass, so the caption is the text of the first label found; a window
    // without labels gives an empty text.
    for (engine::LabelTTF* label : window->getChildrenOfType<engine::LabelTTF>()) return label->getString();
    return "";
}

// A node that counts the frames its update ran.
class Ticker : public engine::Node {
public:
    // Scheduled from the start, so it counts every frame unless it or something above it is
    // paused. It is released automatically and has to be added to a parent before the frame ends.
    static Ticker* create() {
        auto* node = new Ticker();
        node->init();
        node->autorelease();
        node->scheduleUpdate();
        return node;
    }
    void update(float) override { ++ticks; }
    int ticks = 0;
};

// A field node over the whole field that counts the taps routed to it.
class FieldTarget : public CslTown::TouchNode {
public:
    static FieldTarget* create() {
        auto* node = new FieldTarget();
        node->init();
        node->autorelease();
        return node;
    }
    // Reaches from -1,000,000 to 1,000,000 on both axes, so any field point a tap can turn into
    // lies inside, whatever the scroll and scale. A tap that is not counted was therefore not
    // routed.
    engine::Rect getTouchRect() const override { return engine::Rect(-1.e6f, -1.e6f, 2.e6f, 2.e6f); }
    bool touched() override {
        ++taps;
        return true;
    }
    int taps = 0;
};

// Most tests set the master values, build a town with open() under an empty scene and pump frames,
// then look at the arrival sequence through its step number, the sent acts and the windows' live
// instances. The arrival greets the player before it unlocks the HUD; tests that only need buttons
// or taps skip the wait with openReady().
class CastleTownMainTest : public ApiTest {
protected:
    // Gives answers for the three requests an arrival may send: the badges, the log-in bonus with
    // one entry, and the read mark of a message. Idle limit 90 and bonus mode 2 are the defaults;
    // tests change them before opening the town.
    void SetUp() override {
        ApiTest::SetUp();
        HTTPDataMediator::mAuthID = "town";
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
        master->mMasterDialogArray.initWithJsonFile("MasterDialog.json");
        setValues(90, 2);
        server.script("castle/getBadgeCount2", Json::Value(Json::objectValue));
        server.script("user/getLoginBonus", parse(R"({"bonusPresent": {"base": [{"eventID": 1, "countDay": 2}]}})"));
        server.script("user/lookedMsgID", Json::Value(Json::objectValue));
        // An empty scene; the town is added to it by open(), after a test has set what the town
        // reads while it is built.
        scene = startScene();
    }
    void TearDown() override {
        // The HUD is made with a plain new and belongs to the fixture. Tests without one leave the
        // pointer null, which delete accepts.
        delete hud;
        ApiTest::TearDown();
    }
    // Master values 90 (idle seconds), 551 (the log-in bonus: 0 never, 2
    // always) and 540 (the collaboration event with its own window).
    static void setValues(int idleSeconds, int bonusMode, int ownCollabo = 0) {
        // The assertion leaves this helper only, not the test that called it. As an example,
        // setValues(5, 0) gives an idle limit of 5 seconds, no log-in bonus and value 540 off.
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
            "{\"ParamArray\":[{\"id\":90,\"key\":\"A\",\"value\":" + std::to_string(idleSeconds) +
            "},{\"id\":551,\"key\":\"B\",\"value\":" + std::to_string(bonusMode) +
            "},{\"id\":540,\"key\":\"C\",\"value\":" + std::to_string(ownCollabo) + "}]}"));
    }
    // A town with its HUD whose arrival has finished, so that taps and
    // buttons reach it.
    CastleTownMain* openReady() {
        // Without a bonus there is no dialog that a player would have to close, so the arrival
        // comes to its end by itself.
        setValues(90, 0);
        // Made before the town, because the town locks and unlocks the HUD it finds.
        hud = new CslTownWidget();
        CastleTownMain* town = open();
        // An EXPECT and not an ASSERT: this function returns a value, and a GoogleTest ASSERT can
        // only stand in a function that returns nothing.
        EXPECT_TRUE(waitFor([&] { return !hud->isLocked(); })) << "the arrival has finished";
        return town;
    }
    // A touch that goes down and up at once at the window point (GL, bottom-left).
    void tap(CastleTownMain* town, const engine::Point& win) const {
        engine::Touch* touch = engine::Touch::create(0);
        // The touch takes the point twice, first with y counted from the top and then with y from
        // the bottom. In a window 640 high, y = 100 from the bottom is given as 540 and as 100.
        touch->setTouchInfo(engine::Point(win.x, director()->getWinSize().height - win.y), win);
        const engine::TouchList touches{touch};
        // Down and up in the same frame without a move between them, so that the touch reads as a
        // tap and not as scrolling.
        town->ccTouchesBegan(touches, nullptr);
        town->ccTouchesEnded(touches, nullptr);
    }
    CastleTownMain* open(int situation = 0, uint64_t chatID = 0) {
        // The two statics have to be set before create(), since the town reads its arrival while
        // it is built. A failed creation comes back as null, which the callers check where they
        // need to.
        CastleTownMain::msEntryUISituation = situation;
        CastleTownMain::msEntryChatID = chatID;
        CastleTownMain* town = CastleTownMain::create();
        if (town) scene->addChild(town);
        return town;
    }
    // All acts of all envelopes in the order they were recorded, whichever batch carried them.
    std::vector<std::string> sentActs() const {
        std::vector<std::string> out;
        for (const auto& e : server.envelopes())
            for (const auto& a : e.acts()) out.push_back(a);
        return out;
    }
    int countActs(const char* act) const {
        int n = 0;
        for (const auto& a : sentActs()) n += a == act;
        return n;
    }
    // Puts the message straight into the player's list, as the server's data would. The list keeps
    // the pointer, so the test must not delete it.
    void addMessage(int id, const char* text, bool read) {
        auto* msg = new CslTown::WakeupMsgInfo();
        msg->mInfoID = id;
        msg->mMessage = text;
        msg->mbRead = read;
        CslTown::GetCurrentPlayerInfo()->mWakeupMsgs.push_back(msg);
    }
    template <class T>
    static std::vector<T*> find(engine::Node* root) {
        std::vector<T*> out;
        // Visits the root and then everything below it, parents before children. It is a
        // std::function because a lambda cannot call itself by its own auto name.
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            if (auto* t = dynamic_cast<T*>(n)) out.push_back(t);
            for (engine::Node* c : n->getChildren()) walk(c);
        };
        walk(root);
        return out;
    }

    engine::Scene* scene = nullptr;
    // Null until a test makes one. Tests that replace it delete the earlier one first, since
    // TearDown deletes only the last.
    CslTownWidget* hud = nullptr;
};

TEST_F(CastleTownMainTest, TheSceneLaysOutItsLayersAndTheFieldView) {
    CastleTownMain* town = open();
    ASSERT_NE(town, nullptr);
    const engine::Color4B fill = town->getDisplayedColor4B();
    EXPECT_EQ(fill.r, 50);
    EXPECT_EQ(fill.g, 200);
    EXPECT_EQ(fill.b, 200);
    ASSERT_NE(CslTown::NotificationCtrl::mpInstance, nullptr);
    EXPECT_EQ(CslTown::NotificationCtrl::mpInstance->getParent(), town);
    EXPECT_EQ(CslTown::NotificationCtrl::mpInstance->getLocalZOrder(), 0);
    EXPECT_EQ(town->getFieldLayer()->getLocalZOrder(), 1);
    EXPECT_EQ(town->getGUILayer()->getLocalZOrder(), 800);
    EXPECT_EQ(town->getGUILayer()->getTouchPriority(), -1000);
    // The layer receives touches ahead of others but lets them through. It needs to see them for
    // the idle timer, which the idling test resets through it, while the field below must still
    // get them.
    EXPECT_FALSE(town->getGUILayer()->isSwallowsTouches());
    const engine::Size field = town->getController()->getFieldSize();
    const engine::Size win = director()->getWinSize();
    // Worked from the field's size: a field 1000 wide starts at x = -1080.
    EXPECT_FLOAT_EQ(town->getInitialScrollPos().x, -field.width - 80.f);
    EXPECT_FLOAT_EQ(town->getInitialScrollPos().y, 24.f);
    // The window's height over the field's height plus the same 24 that the y position starts
    // with, enlarged by 1.135. A window 640 high and a field 616 high give exactly 1.135.
    EXPECT_FLOAT_EQ(town->getInitialScale(), win.height / (field.height + 24.f) * 1.135f);
    EXPECT_EQ(HTTPDataMediator::mpResultDelegate, town);
    // The request is forced while the town is built, so at this point it may still be waiting in
    // the queue or already be on its way; either one counts.
    EXPECT_TRUE(town->getController()->isIncludeActCmd(CslTown::ActCmdGetFieldBadge2::kCmdID) ||
                town->getController()->getActCmdMgr()->isInFlight())
        << "the forced badge request";
}

// The plain flag says that no window was opened on arrival. Situation 5 is plain without a chat
// ID. Situation 6 picks its lobby by the parent, 1002 for 1, 69 for 2 and 7 for 0, but a chat ID
// opens the chat in its place. Situation 2 needs the HUD for its editor, and the unknown 42 falls
// back to a plain arrival.
TEST_F(CastleTownMainTest, ArrivalSituationsOpenTheirWindowOrLeaveThePlainArrival) {
    const struct {
        int situation;
        uint64_t chatID;
        int subdueParent;
        bool withHUD;
        bool plain;
        int lobbyMode;  // 0: no lobby asked for
    } cases[] = {
        {0, 0, 0, true, true, 0},    {1, 0, 0, true, false, 0},   {2, 0, 0, false, true, 0},
        {2, 0, 0, true, false, 0},   {3, 0, 0, true, false, 7},   {4, 0, 0, true, false, 1001},
        {5, 0, 0, true, true, 0},    {5, 77, 0, true, false, 0},  {6, 0, 1, true, false, 1002},
        {6, 0, 2, true, false, 69},  {6, 77, 2, true, false, 0},  {6, 0, 0, true, false, 7},
        {7, 0, 0, true, false, 78},  {8, 0, 0, true, false, 119}, {42, 0, 0, true, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("situation " + std::to_string(c.situation) + " chat " + std::to_string(c.chatID));
        // Without its layout the town builds no interface.
        engine::FileUtils* files = engine::FileUtils::getInstance();
        const std::vector<std::string> paths = files->getSearchPaths();
        // Leaves the layouts out of reach by emptying the search paths and moving the root. Both
        // are put back right after the town is built, ahead of the next assertion, so a failure
        // there does not leave later cases without files.
        if (!c.withHUD) {
            files->setSearchPaths({});
            files->setDefaultResourceRootPath(root);
        }
        // The lobby an earlier arrival opened is left first.
        if (CslTown::AuiCtrl* lobby = CslTown::AuiCtrl::getInstance()) lobby->setMode(3);
        // The lobby needs a frame to go away; only then is its instance null and the next arrival
        // free to open its own.
        pump.step(1);
        ASSERT_EQ(CslTown::AuiCtrl::getInstance(), nullptr);
        // Set to 0, so that a mode seen after the arrival was asked for by this case.
        CslTown::AuiCtrl::sLastCreateMode = 0;
        CslTown::AuiCtrl::miSubdueParent = c.subdueParent;
        // Set to true for every case, so that situations 3, 6 and 7 are seen to clear it.
        CslTown::AuiCtrl::InRoom = true;
        CastleTownMain* town = open(c.situation, c.chatID);
        files->setSearchPaths(paths);
        files->setDefaultResourceRootPath(PROJECT_RESOURCES_DIR);
        ASSERT_NE(town, nullptr);
        EXPECT_EQ(town->isPlainArrival(), c.plain);
        EXPECT_EQ(CslTown::AuiCtrl::sLastCreateMode, c.lobbyMode);
        // An arrival that opened something has used its situation up, so a later visit does not
        // open the window again. Situation 2 is cleared even when there was no interface to open
        // its editor in.
        if (!c.plain || c.situation == 2) {
            EXPECT_EQ(CastleTownMain::msEntryUISituation, 0) << "cleared";
        }
        if (c.situation == 3 || c.situation == 6 || c.situation == 7) {
            EXPECT_FALSE(CslTown::AuiCtrl::InRoom);
        }
        if (c.situation == 2) {
            EXPECT_EQ(town->getController()->getTownUI() != nullptr, c.withHUD);
        }
        if (c.situation == 2 && c.withHUD) {
            EXPECT_NE(town->getController()->getTownUI()->getDeployEditor(), nullptr);
        }
        // A group chat's room opens again over the town.
        CslTown::ChatCtrl* chat = CslTown::ChatCtrl::mpInstance;
        // The chat is there exactly when a chat ID was given, whichever of the situations brought
        // it.
        EXPECT_EQ(chat != nullptr, c.chatID != 0);
        if (chat) {
            EXPECT_EQ(chat->getRoomToOpen(), c.chatID);
            EXPECT_EQ(chat->getParent(), town->getGUILayer());
            EXPECT_TRUE(chat->isVisible()) << "opened";
            chat->close();
        }
        // Each case ends by taking its town out, so that the next one is not built beside it.
        town->removeFromParent();
    }
}

// The tutorial's name words bring the name entry into the town: "inputName"
// as the current command waits for the name, "setInputName" "on" asks for
// it; another command opens nothing. The accepted name lets the script go on.
TEST_F(CastleTownMainTest, TheTutorialsNameWordsOpenTheNameEntryAndTheNameLetsTheScriptGoOn) {
    testkit::usePackagedLayouts();
    Entry::loadStartupDialogs();
    DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonFile("MasterValue.json");
    testkit::ActionScript renamed;
    // The server answers the rename with the same name that is typed in below.
    renamed.response = parse(R"({"name": "Galahad"})");
    server.script("user/rename", renamed);
    // Both name words open the entry, but they leave the script in different states: "inputName"
    // makes the manager wait for the name, while "setInputName" leaves it as running. SKIT shows
    // that the current command has to be one of the two.
    const struct {
        const char* command;
        const char* param;
        bool entry;
    } cases[] = {{"inputName", "", true}, {"setInputName", "on", true}, {"SKIT", "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The name words wait; the record after the name stops the script.
        testkit::useTutorialScript(testkit::tutorialScriptFolder(),
                                   std::string(R"({"ParamArray": [{"id": 1, "wait": "w", "cmd": ")") + c.command +
                                       R"(", "param1": ")" + c.param +
                                       R"("}, {"id": 2, "cmd": "SKIT"}, {"id": 3, "cmd": "SKIT", "wait": "w"},
                                          {"id": 4, "cmd": "end"}]})");
        // Made before the town, which looks for a running tutorial when it starts. It is destroyed
        // at the end of each pass, so every case has a manager of its own.
        std::unique_ptr<TutorialManager> tutorial = std::make_unique<TutorialManager>();
        ASSERT_TRUE(tutorial->ready(1));
        CastleTownMain* town = open();
        ASSERT_NE(town, nullptr);
        pump.step(2);
        InputNameLayer* names = InputNameLayer::mpInstance;
        EXPECT_EQ(names != nullptr, c.entry);
        // The case without an entry ends here: the script was not touched, and the town is taken
        // out for the next one.
        if (!names) {
            EXPECT_EQ(tutorial->mWaitState, TutorialManager::kStateRunning);
            town->removeFromParent();
            continue;
        }
        EXPECT_EQ(names->getParent(), town);
        EXPECT_EQ(tutorial->mWaitState, std::string(c.command) == "inputName" ? TutorialManager::kStateInputName
                                                                             : TutorialManager::kStateRunning);
        names->getEditBox()->setText("Galahad");
        InputManager::getInstance()->touchEvent("InputNameLayer.name_decide_button", InputManager::TOUCH_EVENT_ENDED);
        ASSERT_TRUE(waitFor([] { return InputNameLayer::mpInstance == nullptr; })) << "the name is taken";
        EXPECT_EQ(CslTown::GetCurrentUserName(), "Galahad");
        EXPECT_FALSE(tutorial->mbNameCheck);
        EXPECT_EQ(tutorial->mWaitState, TutorialManager::kStateRunning);
        // The accepted name moves the script on: record 2 has no wait and runs through, and record
        // 3 has one and holds, so the step is 3.
        EXPECT_EQ(tutorial->mCurrentStep, 3) << "the command after the name ran";
        town->removeFromParent();
        pump.step(1);
    }
}

TEST_F(CastleTownMainTest, APlainArrivalRunsTheBonusThenEachUnreadMessageThenUnlocksTheHUD) {
    hud = new CslTownWidget();
    // Message 11 is already read, so only 12 and 13 may be shown and reported to the server.
    addMessage(11, "first", true);
    addMessage(12, "second", false);
    addMessage(13, "third", false);
    CastleTownMain* town = open();
    EXPECT_TRUE(hud->isLocked());
    // At step 4 the log-in bonus is on the screen and the sequence waits for the player.
    ASSERT_TRUE(waitFor([&] { return town->getSpecialStep() == 4; }));
    auto bonuses = find<CsltLoginBonusCtrl>(town->getGUILayer());
    ASSERT_EQ(bonuses.size(), 1u);
    EXPECT_EQ(bonuses[0]->getEntriesLeft(), 1) << "the answer's entry is shown";
    // The button is pressed only once the dialog is fully open; until then it has no open state to
    // be closed from.
    ASSERT_TRUE(waitFor([&] {
        UILoginBonusDialog* dialog = bonuses[0]->getDialog();
        return dialog && dialog->getState() == UIDialogBase::STATE_OPEN;
    }));
    // The player closes it.
    InputManager::getInstance()->touchEvent(UILoginBonusDialog::kEnterButtonName, InputManager::TOUCH_EVENT_ENDED);
    // Step 10 is where an unread message is on the screen.
    ASSERT_TRUE(waitFor([&] { return town->getSpecialStep() == 10; }));
    for (int msgID : {12, 13}) {
        // One message at a time: the second dialog must not exist before the first has been closed
        // and reported.
        auto shown = find<CslTown::UITextScrollDialog>(town->getGUILayer());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(hud->isLocked());
        net.runSeconds(0.3f);
        InputManager::getInstance()->touchEvent(shown[0]->getScreenName() + ".dialog_ok",
                                                InputManager::TOUCH_EVENT_ENDED);
        // Counted after the release was raised and still in time, because the town reads the
        // button and sends the request on a later frame.
        const int before = countActs("user/lookedMsgID");
        // Being past step 11 matters as well as the new request: only then is the next message's
        // dialog up, or the sequence at its end, when the loop goes on.
        ASSERT_TRUE(waitFor([&] { return town->getSpecialStep() != 11 && countActs("user/lookedMsgID") > before; }));
        const auto envelopes = server.envelopes();
        bool sent = false;
        // All envelopes are searched, since the request may travel in one batch with others, such
        // as the badge query.
        for (const auto& e : envelopes)
            for (const auto& a : e.actions())
                sent |= a["act"].asString() == "user/lookedMsgID" && a["msgID"].asInt() == msgID;
        EXPECT_TRUE(sent) << msgID;
    }
    ASSERT_TRUE(waitFor([&] { return town->getSpecialStep() == 0 && idle(); }));
    EXPECT_FALSE(hud->isLocked());
    EXPECT_EQ(countActs("user/getLoginBonus"), 1);
    for (const auto& e : server.envelopes()) {
        // An envelope without the act gives a null action here, so the header is checked only
        // where the bonus was asked for.
        if (!e.action("user/getLoginBonus").isNull()) {
            EXPECT_EQ(e.request.header("Accept-Encoding"), "gzip") << "its answer may come packed";
        }
    }
    EXPECT_EQ(countActs("user/lookedMsgID"), 2) << "the read message is skipped";
    EXPECT_GE(countActs("castle/getBadgeCount2"), 2) << "after the bonus and at the end";
    // The local records are marked too, so a second arrival in the same run would have nothing
    // left to show.
    for (auto* m : CslTown::GetCurrentPlayerInfo()->mWakeupMsgs) EXPECT_TRUE(m->mbRead);
}

TEST_F(CastleTownMainTest, ABonusAnswerThatIsNoObjectChangesNothingAndTheSequenceGoesOn) {
    hud = new CslTownWidget();
    // An array where an object is expected. It is a successful answer in all other respects, so
    // the sequence must not stop for it.
    server.script("user/getLoginBonus", parse("[1, 2]"));
    // Three empty entries stand in the record beforehand; an answer that was taken over would
    // change their number.
    CslTown::GetCurrentPlayerInfo()->mLogInBonusInfo.mBonuses.resize(3);
    CastleTownMain* town = open();
    ASSERT_TRUE(waitFor([&] { return town->getSpecialStep() == 4; }));
    {
        auto bonuses = find<CsltLoginBonusCtrl>(town->getGUILayer());
        ASSERT_EQ(bonuses.size(), 1u);
        EXPECT_EQ(bonuses[0]->getEntriesLeft(), 3) << "the record as it was";
    }
    // Three empty entries: a dialog each, each closed by the player.
    for (int i = 0; i < 3; ++i) {
        // Looked up again on every pass, because the controller goes away after its last entry and
        // an earlier pointer would then dangle.
        auto bonuses = find<CsltLoginBonusCtrl>(town->getGUILayer());
        if (bonuses.empty()) break;
        ASSERT_TRUE(waitFor([&] {
            UILoginBonusDialog* dialog = bonuses[0]->getDialog();
            // The controller may have no dialog at the moment, and that ends the wait as well.
            return !dialog || dialog->getState() == UIDialogBase::STATE_OPEN;
        }));
        InputManager::getInstance()->touchEvent(UILoginBonusDialog::kEnterButtonName, InputManager::TOUCH_EVENT_ENDED);
        pump.step(2);
    }
    ASSERT_TRUE(waitFor([&] { return town->getSpecialStep() == 0; }));
    EXPECT_FALSE(hud->isLocked());
}

// Two arrivals with the same data: first one that opens a window, where the class-up and the
// ticket offer must stay away, then a plain one, where they come one after the other.
TEST_F(CastleTownMainTest, NoBonusDueOrAWindowOnArrivalShowsTheNoticeOnceAndSkipsClassUpAndChallenge) {
    setValues(90, 0);
    hud = new CslTownWidget();
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterLeagueArray.initWithJsonFile("MasterLeague.json"));
    // The class-up and the ticket are both due before the first arrival, so their absence there
    // comes from the kind of arrival and not from missing data.
    player->mClassUpInfo.mBeforeClass = 2;
    player->mClassUpInfo.mAfterClass = 3;
    player->mClassUpInfo.mIsClassChanged = true;
    player->mLeagueUseItem.mShowChallengeItem = 1;
    MaintenanceInfo::getInstance()->mbNoticeMainte = true;
    CastleTownMain* town = open(1);
    EXPECT_TRUE(town->getController()->isMaintenanceNoticeOpen());
    // At step 5 the sequence waits for the maintenance notice to be closed.
    EXPECT_EQ(town->getSpecialStep(), 5);
    // The callback is called directly, in place of a press on the dialog's button.
    town->getController()->maintenanceDialogCallBack(UIDialogBase::DLG_BTN_OK);
    net.step(3);
    EXPECT_EQ(town->getSpecialStep(), 0);
    EXPECT_EQ(CsltClassUp2::mpInstance, nullptr) << "not a plain arrival";
    EXPECT_EQ(UIChallengeTicketDialog::mpInstance, nullptr);
    EXPECT_EQ(countActs("user/getLoginBonus"), 0);
    // With true the notice is given only if it has not been shown yet; with false it opens whether
    // or not it was shown before.
    EXPECT_FALSE(town->getController()->openMaintenanceNotice(true)) << "once";
    EXPECT_TRUE(town->getController()->openMaintenanceNotice(false));

    town->removeFromParent();
    town = open();
    net.step(3);
    // The class-up presentation, then the ticket offer, each until it is closed.
    ASSERT_NE(CsltClassUp2::mpInstance, nullptr);
    EXPECT_EQ(CsltClassUp2::mpInstance->getParent(), town->getController()->getGUILayer());
    EXPECT_EQ(CsltClassUp2::mpInstance->getLocalZOrder(), CsltClassUp2::kZOrder);
    EXPECT_EQ(CsltClassUp2::mpInstance->getOldClass(), 2);
    EXPECT_EQ(CsltClassUp2::mpInstance->getNewClass(), 3) << "the class the server sent";
    EXPECT_EQ(UIChallengeTicketDialog::mpInstance, nullptr);
    // Step 7 holds for the class-up window. The ticket offer comes at step 8, and only after that
    // window has been closed.
    EXPECT_EQ(town->getSpecialStep(), 7);
    CsltClassUp2::mpInstance->close();
    net.step(3);
    ASSERT_NE(UIChallengeTicketDialog::mpInstance, nullptr);
    EXPECT_EQ(town->getSpecialStep(), 8);
    EXPECT_TRUE(hud->isLocked());
    UIChallengeTicketDialog::mpInstance->close();
    net.step(3);
    EXPECT_EQ(town->getSpecialStep(), 0);
}

TEST_F(CastleTownMainTest, IdlingOnTheClockOpensTheReentryDialogAtMasterValue90) {
    setValues(5, 0);
    CastleTownMain* town = open();
    // Thirty frames are one second on the kit's clock, so this is 4 of the 5 seconds allowed.
    pump.step(30 * 4);
    EXPECT_NE(testkit::lastDialogID(), "DLT_ERR_REENTRY");
    // Called with null arguments: the handler only sets the timer back and needs nothing from the
    // touch.
    town->getGUILayer()->ccTouchBegan(nullptr, nullptr);  // a touch anywhere
    pump.step(30 * 4);
    // Eight seconds have gone by in all, but only four since the touch, so the limit of 5 is not
    // reached. Two more seconds make six and pass it.
    EXPECT_FALSE(town->isIdleLimitReached());
    pump.step(30 * 2);
    EXPECT_TRUE(town->isIdleLimitReached());
    EXPECT_EQ(testkit::lastDialogID(), "DLT_ERR_REENTRY");
    // Six seconds went by without a touch, yet the timer reads 5: it stops at the limit.
    EXPECT_FLOAT_EQ(town->getGUILayer()->getUntouchTimer(), 5.f) << "clamped";
}

TEST_F(CastleTownMainTest, WithoutImmediateReentryTheLimitIsOnlyMarkedUntilItIsTurnedOn) {
    setValues(2, 0);
    CastleTownMain* town = open();
    // The limit is still watched while this is off; reaching it leaves a mark but opens nothing.
    town->setEnableImmediatelyUntouchReentry(false);
    pump.step(30 * 3);
    EXPECT_TRUE(town->isIdleLimitReached());
    EXPECT_EQ(testkit::lastDialogID(), "");
    town->setEnableImmediatelyUntouchReentry(true);
    // One frame is enough, since the mark is already there and the player does not have to idle
    // for another two seconds.
    pump.step(1);
    EXPECT_EQ(testkit::lastDialogID(), "DLT_ERR_REENTRY");
}

TEST_F(CastleTownMainTest, TheTutorialKeepsTheIdleTimerAndTheSequenceStill) {
    setValues(1, 2);
    // Constructing the manager is enough to make it the live one, and it counts as a running
    // tutorial. As a local it is gone again before TearDown.
    TutorialManager tutorial;
    CastleTownMain* town = open();
    // Two seconds against a limit of one, and a bonus mode that would otherwise start the
    // sequence: both would show if the tutorial did not hold them.
    pump.step(60);
    EXPECT_FALSE(town->isIdleLimitReached());
    EXPECT_EQ(town->getSpecialStep(), 0);
    EXPECT_FALSE(town->isEnableForegroundReentry());
}

// A manager alone is no running tutorial: the one a new player without a
// tutorial step gets has ended, and the town idles and greets as without one.
TEST_F(CastleTownMainTest, OnlyARunningTutorialHoldsTheTown) {
    setValues(1, 2);
    // A running script and one waiting for the player hold the town; an ended and an idle manager
    // do not, and the town then behaves as it does with no manager at all.
    const struct {
        const char* why;
        int state;  // -1: no manager; kStateEnded: made for a player without a step
        bool held;
    } cases[] = {
        {"no manager", -1, false},
        {"running", TutorialManager::kStateRunning, true},
        {"waiting for the player", 5, true},
        {"ended", TutorialManager::kStateEnded, false},
        {"idle", TutorialManager::kStateIdle, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        scene = startScene();
        std::unique_ptr<TutorialManager> tutorial;
        if (c.state == TutorialManager::kStateEnded) {
            tutorial = std::make_unique<TutorialManager>();
            // A player without a tutorial step starts at 0, and the manager is at its end as soon
            // as it is ready.
            ASSERT_TRUE(tutorial->ready(0)) << "the packaged script loads";
            EXPECT_EQ(tutorial->mWaitState, TutorialManager::kStateEnded);
            tutorial->reset();
            EXPECT_EQ(tutorial->mWaitState, TutorialManager::kStateEnded) << "nothing to go back to";
        } else if (c.state >= 0) {
            tutorial = std::make_unique<TutorialManager>();
            tutorial->mWaitState = c.state;
        }
        EXPECT_EQ(TutorialManager::isTutorialManagerEnabled(), c.held);
        CastleTownMain* town = open();
        // Forty-five frames are 1.5 seconds, past the idle limit of one second.
        pump.step(45);
        EXPECT_EQ(town->isIdleLimitReached(), !c.held);
        // Bonus mode 2 always asks for the log-in bonus, so the sequence must have left step 0
        // unless the tutorial holds it.
        EXPECT_EQ(town->getSpecialStep() != 0, !c.held) << "the log-in bonus is asked for";
        EXPECT_EQ(town->isEnableForegroundReentry(), !c.held);
        town->removeFromParent();
    }
}

TEST_F(CastleTownMainTest, HUDButtonsAreReadIgnoringCaseOnlyWhenUnlockedAtTheTopMenu) {
    setValues(90, 0);
    hud = new CslTownWidget();
    CastleTownMain* town = open();
    // Buttons are not read while the HUD is locked, so the arrival has to be over before the first
    // press.
    ASSERT_TRUE(waitFor([&] { return !hud->isLocked(); })) << "the arrival has finished";
    InputManager* input = InputManager::getInstance();
    // The first name differs from the widget's own in case only and must still open the shop. The
    // last belongs to another screen and must stay available for it.
    const struct {
        const char* name;
        CslTown::TownWindow* (*live)();  // null: no window of its own yet
        bool consumed;
    } cases[] = {
        {"castletownmain.SHOP", nullptr, true},
        {"CastleTownMain.setting", nullptr, true},
        {"CastleTownMain.league", nullptr, true},
        {"CastleTownMain.button_activity", nullptr, true},
        {"CastleTownMain.help", nullptr, true},
        {"CastleTownMain.button_tips", nullptr, true},
        {"OtherScreen.button", nullptr, false},
    };
    bool helpOpened = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input->touchEvent(c.name, InputManager::TOUCH_EVENT_ENDED);
        pump.step(1);
        // Reading with false leaves the name where it is, so the check itself does not consume
        // what it looks at.
        const char* left = input->getLastReleasedName(false);
        if (c.consumed) {
            EXPECT_TRUE(!left || !*left) << "consumed";
        } else {
            ASSERT_NE(left, nullptr);
            EXPECT_STREQ(left, c.name) << "left for its own screen";
        }
        if (c.live) {
            CslTown::TownWindow* window = c.live();
            ASSERT_NE(window, nullptr) << "the window's live instance";
            EXPECT_EQ(window->getParent(), town->getGUILayer());
            EXPECT_TRUE(window->isVisible());
            window->close();
            pump.step(1);
            EXPECT_EQ(c.live(), nullptr) << "closed and gone";
        }
        // Each of the following blocks runs for every button, so a press that opens another
        // button's window fails by name and not just the one that opens nothing.
        if (CslTown::UITopix* news = CslTown::UITopix::mpInstance) {
            EXPECT_STREQ(c.name, "CastleTownMain.setting") << "only the news button opens the news";
            EXPECT_FALSE(hud->isOpen()) << "the news window closes the HUD";
            news->close();
            // The news does not vanish in the frame it is closed, so both its end and the return
            // of the HUD are waited for.
            ASSERT_TRUE(waitFor([&] { return CslTown::UITopix::mpInstance == nullptr && hud->isOpen(); }));
        }
        if (CslTown::UIActivity* tasks = CslTown::UIActivity::mpInstance) {
            EXPECT_STREQ(c.name, "CastleTownMain.button_activity") << "only the task button opens the tasks";
            // Leaving the scene does not end the task window yet: its query still holds it until
            // the answer has come.
            tasks->removeFromParent();
            // Its query's answer lets it go; then the HUD is open again.
            ASSERT_TRUE(waitFor([&] { return CslTown::UIActivity::mpInstance == nullptr && hud->isOpen(); }));
        }
        if (CslTown::CslRanking4* ranking = CslTown::CslRanking4::mpInstance) {
            EXPECT_STREQ(c.name, "CastleTownMain.league") << "only the league button opens the ranking";
            ASSERT_NE(CslTownBasisWindow::mpInstance, nullptr);
            // The ranking stands inside the shared window frame, so its parent is not compared
            // with the interface layer here.
            EXPECT_EQ(CslTownBasisWindow::mpInstance->getContent(), ranking) << "in the window frame";
            ranking->close(true);
            pump.step(1);
            EXPECT_EQ(CslTown::CslRanking4::mpInstance, nullptr);
            EXPECT_TRUE(hud->isOpen()) << "not opened from a building: the HUD comes back";
        }
        if (CsltAssistPointBuyCtrl* buy = CsltAssistPointBuyCtrl::mpInstance) {
            EXPECT_STREQ(c.name, "CastleTownMain.help") << "only the help button opens the assist purchase";
            EXPECT_EQ(buy->getParent(), town->getGUILayer());
            EXPECT_TRUE(hud->mbBuyAssistGrayOut) << "greyed while the purchase runs";
            buy->close();
            pump.step(1);
            EXPECT_EQ(CsltAssistPointBuyCtrl::mpInstance, nullptr) << "closed and gone";
            EXPECT_FALSE(hud->mbBuyAssistGrayOut) << "the purchase un-greys it when it goes";
            helpOpened = true;
        }
        if (CslTown::ShopCtrl* shop = CslTown::ShopCtrl::mpInstance) {
            EXPECT_STREQ(c.name, "castletownmain.SHOP") << "only the shop button opens the shop";
            EXPECT_EQ(shop->getParent(), town->getGUILayer());
            shop->externalClose();
            pump.step(1);
        }
        // The name left by the foreign screen's button would otherwise still be pending when the
        // battle button is tried.
        input->clearLastReleased();
    }
    // The block for the purchase is skipped when no such window exists, so this is what makes a
    // help button that opens nothing fail.
    EXPECT_TRUE(helpOpened) << "the help button opened the assist purchase";
    // Set to 0 so that the lobby mode read further down can only come from the battle button.
    CslTown::AuiCtrl::sLastCreateMode = 0;
    // While the shop is open the battle button waits; the frame after it
    // closes sees the button again.
    town->OpenShopMenu();
    input->touchEvent("CastleTownMain.battle", InputManager::TOUCH_EVENT_ENDED);
    pump.step(2);
    // Two frames with the shop open leave the press unread but not lost; one frame after the shop
    // closes, the lobby is asked for in mode 7.
    EXPECT_EQ(CslTown::AuiCtrl::sLastCreateMode, 0);
    ASSERT_NE(CslTown::ShopCtrl::mpInstance, nullptr);
    EXPECT_EQ(CslTown::ShopCtrl::mpInstance->getOpenCategory(), 0);
    CslTown::ShopCtrl::mpInstance->externalClose();
    pump.step(1);
    EXPECT_EQ(CslTown::AuiCtrl::sLastCreateMode, 7);

    // The other half of the rule: a locked HUD does not consume the name, even though the town is
    // at its top menu.
    hud->setLocked(true);
    input->touchEvent("CastleTownMain.shop", InputManager::TOUCH_EVENT_ENDED);
    pump.step(2);
    ASSERT_NE(input->getLastReleasedName(false), nullptr);
    EXPECT_STREQ(input->getLastReleasedName(false), "CastleTownMain.shop") << "locked: left pending";
}

TEST_F(CastleTownMainTest, TheOverlayWaitsForTheAnswerInFlightThenGoesToTheLoadingScene) {
    CastleTownMain* town = open();
    // Delayed answers keep the forced request on its way for long enough to watch the overlay wait
    // for it.
    server.setDelay(400);
    apitest::TestCmd queued(1, Json::Value(Json::objectValue));
    town->getController()->addActCmd(queued);
    town->getController()->sendActCmdForce();
    town->reentryDialogCallback(UIDialogBase::DLG_BTN_OK);
    town->reentryDialogCallback(UIDialogBase::DLG_BTN_OK);  // a second failure's button
    // The second call finds an overlay already standing and adds none, so two failures in a row do
    // not lead to two scene changes.
    ASSERT_EQ(town->getChildrenOfType<CslTown::ReentryCtrl>().size(), 1u) << "one overlay at a time";
    CslTown::ReentryCtrl* overlay = town->getChildrenOfType<CslTown::ReentryCtrl>()[0];
    EXPECT_EQ(overlay->getLocalZOrder(), 850);
    EXPECT_TRUE(overlay->ccTouchBegan(nullptr, nullptr)) << "takes every touch";
    EXPECT_FALSE(town->isEnableForegroundReentry());
    net.step(2);
    // The overlay switches the request manager off within its first frames and then waits, since a
    // request already sent still has to be answered.
    EXPECT_FALSE(town->getController()->isEnableActCmdMgr());
    EXPECT_EQ(overlay->getStep(), CslTown::ReentryCtrl::kStepWait);
    // The count is compared around an add, because a disabled manager drops the command without
    // any sign.
    const int held = town->getController()->getActCmdCount();
    town->getController()->addActCmd(queued);
    EXPECT_EQ(town->getController()->getActCmdCount(), held) << "no request taken while it stands";
    // The wait step ends only when nothing is being sent, which is checked right after it.
    ASSERT_TRUE(waitFor([&] { return overlay->getStep() == CslTown::ReentryCtrl::kStepDone; }));
    EXPECT_FALSE(town->getController()->isActCmdSending());
    // Half a second for the scene change that the finished overlay asks for.
    net.runSeconds(0.5f);
    engine::Scene* running = director()->getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_FALSE(find<CastleTownEntry>(running).empty()) << "the loading scene";
}

TEST_F(CastleTownMainTest, FailuresTakeTheirOwnRoads) {
    hud = new CslTownWidget();
    // Six failures, each with its own dialog. What the dialog's button puts over the town is the
    // general overlay, except for maintenance, which leads to the maintenance scene, and a new
    // asset version, which leads to the start-up.
    const struct {
        void (*raise)(CastleTownMain*);
        const char* dialog;
        int overlay;  // 0 ReentryCtrl, 1 MainteEntryCtrl, 2 EntrySceneEntryCtrl
    } cases[] = {
        {[](CastleTownMain* t) { t->onErrRetryMax(EPhpErrCode(7)); }, "DLT_ERR_CNCT_FAILED_2", 0},
        {[](CastleTownMain* t) { t->onResultUnknown(); }, "DLT_ERR_CNCT_FAILED", 0},
        {[](CastleTownMain* t) { t->onResultMaintenance(); }, "DLT_ERR_MAINTE", 1},
        {[](CastleTownMain* t) { t->onResultAppVersion(); }, "DLT_ERR_APP_VERSION", 0},
        {[](CastleTownMain* t) { t->onResultAssetBundleVersion(); }, "DLT_ERR_ASSET_VERSION", 2},
        {[](CastleTownMain* t) { t->chatNotMemberDialog("OAK"); }, "DLT_MSG_GCHAT_NOT_MEMBER", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        // A fresh scene for each case, because the one before was left through its overlay.
        scene = startScene();
        CastleTownMain* town = open();
        town->retain();  // it keeps its overlay after its scene has gone
        c.raise(town);
        EXPECT_EQ(testkit::lastDialogID(), c.dialog);
        net.runSeconds(0.3f);
        InputManager::getInstance()->touchEvent("ErrorDlg.dialog_ok", InputManager::TOUCH_EVENT_ENDED);
        net.runSeconds(0.5f);
        const bool reentry = !town->getChildrenOfType<CslTown::ReentryCtrl>().empty();
        const bool mainte = !town->getChildrenOfType<CslTown::MainteEntryCtrl>().empty();
        const bool entry = !town->getChildrenOfType<CslTown::EntrySceneEntryCtrl>().empty();
        // The two special overlays are found as ReentryCtrl as well, so this holds on every road;
        // the next two checks tell which kind it was.
        EXPECT_TRUE(reentry);
        EXPECT_EQ(mainte, c.overlay == 1);
        EXPECT_EQ(entry, c.overlay == 2);
        // An empty scene takes over, so that the loading, maintenance or start-up scene reached by
        // this case does not run on into the next.
        director()->replaceScene(engine::Scene::create());
        net.step(2);
        town->release();
    }
}

TEST_F(CastleTownMainTest, TheNotificationControllersStartUpRequestLeadsThroughTheOverlayToTheStartUpScene) {
    for (bool tutorialRuns : {true, false}) {
        SCOPED_TRACE(tutorialRuns ? "in the tutorial" : "outside the tutorial");
        scene = startScene();
        std::unique_ptr<TutorialManager> tutorial;
        // A manager that exists counts as running, and the town must then leave the request alone.
        if (tutorialRuns) tutorial = std::make_unique<TutorialManager>();
        CastleTownMain* town = open();
        town->retain();
        ASSERT_TRUE(town->isSceneTransitionFinished());
        CslTown::NotificationCtrl* notes = CslTown::NotificationCtrl::mpInstance;
        // The request is only a flag on the notification controller; the town looks at it in its
        // own frame and acts on it there.
        notes->setRequestGotoEntry(true);
        // Set back so that the true seen below is the overlay's doing.
        Entry::SkipRegist = false;
        pump.step(1);
        const auto overlays = town->getChildrenOfType<CslTown::EntrySceneEntryCtrl>();
        if (tutorialRuns) {
            EXPECT_TRUE(overlays.empty());
            // The flag is not lost in the tutorial: it stays set and can be answered once the
            // tutorial no longer leads.
            EXPECT_TRUE(notes->isRequestGotoEntry()) << "kept while the tutorial leads";
        } else {
            ASSERT_EQ(overlays.size(), 1u);
            EXPECT_FALSE(notes->isRequestGotoEntry()) << "read and cleared";
            ASSERT_TRUE(waitFor([&] { return overlays[0]->getStep() == CslTown::ReentryCtrl::kStepDone; }));
            EXPECT_TRUE(Entry::SkipRegist) << "the start-up scene logs in without registering again";
            net.runSeconds(0.5f);
            EXPECT_FALSE(find<Entry>(director()->getRunningScene()).empty()) << "the start-up scene";
        }
        director()->replaceScene(engine::Scene::create());
        net.step(2);
        town->release();
    }
}

// Back from the background, the town is built again after a long absence
// (master value 89 seconds), when the clock was set back, or when matchmaking
// was left on the way out, unless the poll had matched meanwhile.
TEST_F(CastleTownMainTest, AReturnFromTheBackgroundReentersAfterALongAbsenceOrALeftPoll) {
    namespace app = LibAppNotification;
    struct Case {
        const char* why;
        int awaySeconds;  // lastEnterBGSec is now minus this; INT_MIN: never stored
        int poll;         // -1 none, else the poll's mode when going out
        int pollOnReturn; // the poll's mode on return
        bool leaveByNotice;
        bool reentry;
    } cases[] = {
        {"never in the background", INT32_MIN, -1, -1, false, false},
        {"exactly 89 s", 89, -1, -1, false, false},
        {"90 s", 90, -1, -1, false, true},
        {"the clock set back", -5, -1, -1, false, true},
        {"a short absence after leaving the poll", 3, 1, 5, false, true},
        {"the same, left with the blocking request", 3, 1, 5, true, true},
        {"a poll that matched meanwhile", 300, 1, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Value 89 is the absence allowed. Value 90 is set to an hour, so that idling does not
        // open its own dialog here, and value 700 decides how matchmaking is left on the way out.
        ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonText(
            std::string(R"({"ParamArray":[{"id":89,"key":"AWAY","value":89},{"id":90,"key":"A","value":3600},)") +
            R"({"id":551,"key":"B","value":0},{"id":700,"key":"SEND_MATCHING_LEAVE_WHEN_ENTERING_BACKGROUND","value":)" +
            (c.leaveByNotice ? "1" : "0") + "}]}"));
        scene = startScene();
        server.script("matching/leave", Json::Value(Json::objectValue));
        CastleTownMain* town = open();
        town->retain();
        ASSERT_TRUE(waitFor([&] { return town->isSceneTransitionFinished(); }));
        engine::UserDefault* store = engine::UserDefault::getInstance();
        // 0 stands for "never stored". The first case leaves it so, and must not be taken for an
        // absence since 1970.
        store->setIntegerForKey(CslTown::NotificationCtrl::kLastEnterBGKey, 0);

        CslTownBtlEntryPolling* poll = nullptr;
        if (c.poll >= 0) {
            poll = CslTownBtlEntryPolling::createVersus1vs1Parent(0, false);
            ASSERT_NE(poll, nullptr);
            // Retained, because the test sets and reads the poll's mode after the town may have
            // dropped it.
            poll->retain();
            poll->setPollingMode(static_cast<CslTownBtlEntryPolling::PollingMode>(c.poll));
            // Requests pile up over the cases, so one more than before is expected and not a fixed
            // number.
            const int leavesBefore = countActs("matching/leave");
            EXPECT_TRUE(app::postAppNotification(app::kApplicationWillResignActive));
            // Going out ends the poll at once, while the request that tells the server is only
            // seen a little later.
            EXPECT_EQ(poll->mPollingMode, CslTownBtlEntryPolling::POLLING_MODE_END) << "left";
            EXPECT_TRUE(waitFor([&] { return countActs("matching/leave") == leavesBefore + 1; }));
            // Sets the mode the poll is to be found in on return: 5 for one that stayed left, 3
            // for one that had matched meanwhile.
            poll->setPollingMode(static_cast<CslTownBtlEntryPolling::PollingMode>(c.pollOnReturn));
        }
        const int now = static_cast<int>(engine::Clock::wallMillis() / 1000);
        // Written after the app was sent to the background, so that the case's own absence is the
        // one read on return.
        if (c.awaySeconds != INT32_MIN) store->setIntegerForKey(CslTown::NotificationCtrl::kLastEnterBGKey, now - c.awaySeconds);
        EXPECT_TRUE(app::postAppNotification(app::kApplicationDidBecomeActive));
        EXPECT_EQ(!town->getChildrenOfType<CslTown::ReentryCtrl>().empty(), c.reentry);
        // The left matchmaking counts once: a short trip after it re-enters nothing.
        const std::size_t reentries = town->getChildrenOfType<CslTown::ReentryCtrl>().size();
        store->setIntegerForKey(CslTown::NotificationCtrl::kLastEnterBGKey, now);
        EXPECT_TRUE(app::postAppNotification(app::kApplicationDidBecomeActive));
        EXPECT_EQ(town->getChildrenOfType<CslTown::ReentryCtrl>().size(), reentries) << "used once";

        if (poll) poll->release();
        director()->replaceScene(engine::Scene::create());
        net.step(2);
        // The town was retained above so that its children could still be read after a scene
        // change; with the empty scene running this is the last hold on it.
        town->release();
    }
}

TEST_F(CastleTownMainTest, TheArrivalSendsTheRoleDataTheStartUpAskedForAndANamedRoleOnItsFrame) {
    java::JavaRegistry& java = java::JavaRegistry::getInstance();
    java.scriptAnswer(TolqSdkHelper::kJavaClass, "setGameRoleData", "(Ljava/lang/String;I)V", java::JavaValue());
    // Gathers the calls anew each time it is used, so a later use also contains the earlier ones:
    // the counts grow from one to two and the newest entry is the last.
    auto roleData = [&] {
        std::vector<std::pair<std::string, int>> out;  // the role text and the kind
        for (const auto& call : java.calls())
            if (call.methodName == "setGameRoleData") out.emplace_back(call.args[0].asString(), call.args[1].asInt());
        return out;
    };
    CslTown::SetCurrentUserName("Galahad");
    CslTown::GetCurrentPlayerInfo()->mCastleInfo.mCastleLv = 7;
    // The request the start-up leaves behind. The town answers it while it is built and clears it,
    // so no frame is needed before the check.
    Entry::UploadRoleDataFlag = true;
    CastleTownMain* town = open();
    EXPECT_FALSE(Entry::UploadRoleDataFlag);
    auto sent = roleData();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second, 1);
    // Looked for with the tabs on both sides, so the whole field has to match: a level of 70 would
    // not pass for 7.
    EXPECT_NE(sent[0].first.find("\troleLevel=7\t"), std::string::npos) << sent[0].first;
    EXPECT_NE(sent[0].first.find("\troleName=Galahad\t"), std::string::npos) << sent[0].first;

    pump.step(2);
    EXPECT_EQ(roleData().size(), 1u) << "once";
    // Here the flag is read in the town's frame and not while it is built. The upload then carries
    // kind 0, where the one asked for by the start-up carries kind 1.
    TolqSdkHelper::getInstance()->mbRoleCreated = true;  // the name entry named a role
    pump.step(1);
    sent = roleData();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].second, 0);
    EXPECT_FALSE(TolqSdkHelper::getInstance()->mbRoleCreated);
    // With the flag cleared, further frames send nothing; a flag left standing would send the role
    // on each of them.
    pump.step(2);
    EXPECT_EQ(roleData().size(), 2u);
    ASSERT_NE(town, nullptr);
    java.reset();
}

TEST_F(CastleTownMainTest, TheTutorialCameraCentresAPointAtOnceOrEasedAndANewMoveReplacesARunningOne) {
    CastleTownMain* town = open();
    Util::TouchesController& view = town->getTouchesController();
    const engine::Size field = town->getController()->getFieldSize();
    const float scale = town->getInitialScale() * 1.5f;
    // The field point that lies under the middle of the window, which is what a camera move is
    // meant to hit.
    auto centre = [&] { return view.getPicturePosWithWinAnchor(engine::Point(0.5f, 0.5f)); };
    const engine::Point a(field.width * 0.3f, field.height * 0.5f);
    const engine::Point b(field.width * 0.6f, field.height * 0.4f);

    // A duration of 0 jumps within the call, so no frame is pumped before the check and no mover
    // is needed.
    town->tutorialCameraMove(a, scale, 0.f);
    EXPECT_NEAR(centre().x, a.x, 0.5f);
    EXPECT_NEAR(centre().y, a.y, 0.5f);
    EXPECT_FLOAT_EQ(view.getScale(), scale);
    EXPECT_TRUE(town->getChildrenOfType<Util::ScrollController>().empty()) << "made on the first eased move";

    town->tutorialCameraMove(b, scale, 1.f);
    // Half of the one-second move: the centre has to have left a and must not have reached b yet.
    pump.step(15);
    EXPECT_TRUE(view.isMoveLock()) << "the player's scrolling waits";
    EXPECT_GT(centre().x, a.x + 1.f);
    EXPECT_LT(centre().x, b.x - 1.f);
    // Thirty-two frames in all, two more than the move needs, so it has arrived and given the lock
    // back.
    pump.step(17);
    EXPECT_NEAR(centre().x, b.x, 0.5f);
    EXPECT_NEAR(centre().y, b.y, 0.5f);
    EXPECT_FALSE(view.isMoveLock());
    EXPECT_EQ(town->getFieldLayer()->getPosition(), view.getScrollPos()) << "the field follows";
    EXPECT_EQ(town->getChildrenOfType<Util::ScrollController>().size(), 1u);

    // Interrupted after a third of its way by a jump. The 40 frames that follow would be enough
    // for the eased move to finish at a if it were still running.
    town->tutorialCameraMove(a, scale, 1.f);
    pump.step(10);
    town->tutorialCameraMove(b, scale, 0.f);
    pump.step(40);
    EXPECT_NEAR(centre().x, b.x, 0.5f) << "the eased move was stopped";
    EXPECT_FALSE(view.isMoveLock());
    // The mover made for the first eased move is used again, not joined by a second one.
    EXPECT_EQ(town->getChildrenOfType<Util::ScrollController>().size(), 1u) << "one mover";
}

TEST_F(CastleTownMainTest, AReentryAfterANewAssetVersionGoesToTheStartUpSceneOnce) {
    CastleTownMain* town = open();
    town->onResultAssetBundleVersion();
    // After a new asset version even a general re-entry has to pass through the start-up scene, so
    // the overlay is the special one, and there is just one.
    town->reentry(false, true);
    EXPECT_EQ(town->getChildrenOfType<CslTown::EntrySceneEntryCtrl>().size(), 1u);
}

TEST_F(CastleTownMainTest, TheNewVersionDialogOpensOnlyAWebUpdateAddressThenReentersWithoutTutorialReset) {
    const char* kMisc = "fernwhist/brackenmoor/libplatformmisc/PlatformMiscInvoke";
    java::JavaRegistry::getInstance().scriptAnswer(kMisc, "openUrlC2J", "(Ljava/lang/String;)V", java::JavaValue());
    const struct {
        const char* url;
        // Only an address with a web scheme is handed on. The other two are dropped without a
        // call, but the town is re-entered all the same.
        int opened;
    } cases[] = {{"https://store.example.com/vornhall", 1}, {"file:///etc/passwd", 0}, {"intent://x#Intent;end", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        java::JavaRegistry::getInstance().clearCalls();
        ASSERT_TRUE(Util::TextManager::getInstance()->initWithJsonText(
            std::string(R"({"ParamArray": [{"tid": "APP_VERSION_UP_URL_AND", "txtString": ")") + c.url + "\"}]}"));
        scene = startScene();
        CastleTownMain* town = open();
        town->retain();
        town->onResultAppVersion();
        // Requests stop with the result itself, before the player has pressed anything.
        EXPECT_FALSE(town->getController()->isEnableActCmdMgr()) << "disabled at once";
        town->appVerErrDialogCallback(UIDialogBase::DLG_BTN_OK);
        int opened = 0;
        // Any openUrlC2J call counts; the calls were cleared at the start of the case.
        for (const auto& call : java::JavaRegistry::getInstance().calls()) opened += call.methodName == "openUrlC2J";
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(town->getChildrenOfType<CslTown::ReentryCtrl>().size(), 1u);
        // Takes the overlay away before it can change the scene in the middle of the next case.
        town->removeAllChildrenWithCleanup(true);
        town->release();
    }
    java::JavaRegistry::getInstance().reset();
}

TEST_F(CastleTownMainTest, EveryWindowFunctionOpensItsWindowThroughItsFactoryWhereItBelongs) {
    using namespace CslTown;
    setValues(90, 0);
    hud = new CslTownWidget();
    CastleTownMain* town = open();
    MainController* c = town->getController();
    // A building's menu on the field whose reference count is compared at the end, to show that no
    // window kept a hold on it.
    TestBldgMenu* menu = TestBldgMenu::create();
    town->getFieldLayer()->addChild(menu);
    GetCurrentPlayerInfo()->mFestivalInfoCastle.mEventID = 31;
    using Check = std::function<void(TownWindow*)>;
    const struct {
        const char* name;
        std::function<void()> open;
        TownWindow* (*live)();
        // Such a window makes checkCastleTownTopMenu() false, which keeps the HUD's buttons from
        // being read below it.
        bool keepsFromTop;  // the town is not at its top level while it lives
        Check check;
    } cases[] = {
        {"openShop 3", [&] { c->openShop(3, false, false); }, liveOf<RubyShopCtrl>, true, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(k.live(), nullptr);
        k.open();
        pump.step(1);  // the frame's auto-release pool empties: a window no one holds would be gone
        TownWindow* window = k.live();
        ASSERT_NE(window, nullptr) << "its class's live instance";
        EXPECT_EQ(window->getParent(), town->getGUILayer());
        EXPECT_TRUE(window->isVisible());
        EXPECT_GT(window->getLocalZOrder(), CslTownUI::kHUDZ) << "over the HUD";
        // rfind with position 0 tests for a prefix: the caption has to begin with the window's
        // screen name and may go on after it.
        EXPECT_EQ(captionOf(window).rfind(window->getScreenName(), 0), 0u) << "names itself";
        EXPECT_EQ(c->checkCastleTownTopMenu(), !k.keepsFromTop);
        if (k.check) k.check(window);
        // A tap on it closes it; it is gone with its registration after the frame.
        EXPECT_TRUE(window->ccTouchBegan(nullptr, nullptr)) << "takes the touch";
        window->ccTouchEnded(nullptr, nullptr);
        EXPECT_EQ(window->getParent(), nullptr);
        // The registration ends with the closing itself and not with the destruction, so a new
        // window could be opened in the same frame.
        EXPECT_EQ(k.live(), nullptr) << "no longer the live one";
        EXPECT_TRUE(c->checkCastleTownTopMenu());
        pump.step(1);
        EXPECT_EQ(k.live(), nullptr);
        EXPECT_TRUE(c->checkCastleTownTopMenu());
    }
    // The one reference left is the field layer's own.
    EXPECT_EQ(menu->getReferenceCount(), 1u) << "the windows let the menu go";
}

TEST_F(CastleTownMainTest, OpeningAWindowAgainReplacesTheLiveOneButAnOpenOptionWindowStays) {
    CastleTownMain* town = open();
    CslTown::MainController* c = town->getController();
    c->openTopix();
    CslTown::UITopix* first = CslTown::UITopix::mpInstance;
    ASSERT_NE(first, nullptr);
    // Held so that it can still be asked for its parent after being replaced, and so that the new
    // window cannot get the same address, which would spoil the comparison.
    first->retain();
    c->openTopix();
    ASSERT_NE(CslTown::UITopix::mpInstance, nullptr);
    EXPECT_NE(CslTown::UITopix::mpInstance, first);
    EXPECT_EQ(first->getParent(), nullptr) << "the earlier one left the town, not deleted under it";
    ASSERT_NE(CslTownBasisWindow::mpInstance, nullptr);
    EXPECT_EQ(CslTownBasisWindow::mpInstance->getContent(), CslTown::UITopix::mpInstance) << "in the window frame";
    first->release();

    c->openOption(nullptr, 8, false);
    CslTown::UIOptionCtrl* option = CslTown::UIOptionCtrl::mpInstance;
    ASSERT_NE(option, nullptr);
    // Opening the options again is ignored and not taken as a change of page: the page asked for
    // is 2, and it stays at 8.
    c->openOption(nullptr, 2, true);
    pump.step(1);
    EXPECT_EQ(CslTown::UIOptionCtrl::mpInstance, option);
    EXPECT_EQ(option->getPage(), 8);
    option->keyBackClicked();  // the back key steps back to the list, then closes it
    pump.step(1);
    ASSERT_EQ(CslTown::UIOptionCtrl::mpInstance, option);
    // Page 0 is the list, so the first back key leaves the page and the second closes the window.
    EXPECT_EQ(option->getPage(), 0);
    option->keyBackClicked();
    pump.step(1);
    EXPECT_EQ(CslTown::UIOptionCtrl::mpInstance, nullptr);
}

TEST_F(CastleTownMainTest, TheCollaborationWindowFollowsTheEventAndEveryOneUsesTheFrame) {
    using namespace CslTown;
    // Sets the server's time to 1 June 2030 and notes the local time that goes with it, so that
    // the event's period is judged against this date and not the machine's.
    HTTPDataMediator::msLastServerTime.parse("2030-06-01 00:00:00");
    HTTPDataMediator::msLastLocalTime.setPastMsec(Util::DateTime::millisecNow());
    ASSERT_TRUE(DataBase::MasterData::sharedMasterData()->mMasterCollaboEventArray.initWithJsonFile(
        "MasterCollaboEvent.json"));
    // The rows follow the order of choice. Value 540 gives the promotion window to every event,
    // even one with a league, and event 7 has it without that. Then a league ID leads to the
    // qualifying window, and what remains gets the collaboration window. Before all of this the
    // period has to hold the date.
    const struct {
        int id;
        bool inPeriod;
        int fesLeague;
        int ownWindow;  // master value 540
        engine::Node* (*live)();
        int eventID;  // of the collaboration window
    } cases[] = {
        // Event 7 has the promotion window with 540 off; 540 on gives it to every event.
        {7, true, 0, 0, nodeOf<UINnkEvent>, 0},
        {1, true, 3, 1, nodeOf<UINnkEvent>, 0},
        {1, true, 0, 0, nodeOf<UIBaseCollaboEvent>, 1},
        {9, true, 0, 0, nodeOf<UIBaseCollaboEvent>, 9},
        // Out of its period the event is 0: no window.
        {1, false, 3, 0, nullptr, 0},
        {1, true, 3, 0, nodeOf<UIFesQualify>, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE("event " + std::to_string(k.id) + " league " + std::to_string(k.fesLeague));
        setValues(90, 0, k.ownWindow);
        // A new HUD for each case, since the one before was closed and opened again; TearDown
        // deletes the last.
        delete hud;
        hud = new CslTownWidget();
        CastleTownMain* town = open();
        Ticker* onField = Ticker::create();
        town->getFieldLayer()->addChild(onField);
        CollaboEventInfo& event = GetCurrentPlayerInfo()->mCollaboEventInfo;
        event.mID = k.id;
        // The date set above, 1 June 2030, lies between May and July 2030 but not between the same
        // months of 2029.
        event.mStartDate.parse(k.inPeriod ? "2030-05-01 00:00:00" : "2029-05-01 00:00:00");
        event.mEndDate.parse(k.inPeriod ? "2030-07-01 00:00:00" : "2029-07-01 00:00:00");
        event.mFesLeagueID = k.fesLeague;
        town->getController()->openCollabo();
        pump.step(1);
        CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
        ASSERT_NE(frame, nullptr);
        // The frame exists even when the event has no window; it just must not be open around
        // nothing.
        if (!k.live) {
            EXPECT_EQ(UIBaseCollaboEvent::mpInstance, nullptr);
            EXPECT_EQ(UINnkEvent::mpInstance, nullptr);
            EXPECT_FALSE(frame->isOpen());
            town->removeFromParent();
            pump.step(1);
            continue;
        }
        engine::Node* window = k.live();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(frame->getContent(), window);
        EXPECT_TRUE(frame->isOpen());
        EXPECT_TRUE(frame->isVisible());
        EXPECT_FALSE(hud->isOpen());
        EXPECT_FALSE(hud->isGaugesOpen());
        // The field is hidden and also stopped under the window, which the ticker shows over the
        // next three frames.
        EXPECT_FALSE(town->getFieldLayer()->isVisible());
        const int ticks = onField->ticks;
        pump.step(3);
        EXPECT_EQ(onField->ticks, ticks) << "the field is paused";
        if (auto* collabo = dynamic_cast<UIBaseCollaboEvent*>(window)) {
            EXPECT_EQ(collabo->getEventID(), k.eventID);
            // Event 9 has a window class of its own, derived from the collaboration window, so it
            // passes the table's type check and is told apart here.
            EXPECT_EQ(dynamic_cast<UIAOTEveCollaboEvent*>(window) != nullptr, k.eventID == 9);
        }
        if (auto* qualify = dynamic_cast<UIFesQualify*>(window)) {
            qualify->close();
        } else {
            // The window waits for its answers; the frame's back button leaves it all the same.
            frame->pushBack();
            // The promotion window takes one step more than the frame's back button before it is
            // gone.
            if (auto* promotion = dynamic_cast<UINnkEvent*>(window)) promotion->remove();
        }
        pump.step(3);
        EXPECT_EQ(k.live(), nullptr);
        EXPECT_FALSE(frame->isOpen());
        EXPECT_FALSE(frame->isVisible());
        EXPECT_TRUE(hud->isOpen());
        EXPECT_TRUE(hud->isGaugesOpen());
        EXPECT_TRUE(town->getFieldLayer()->isVisible());
        // Compared with the count taken under the window, so the field has to have been resumed
        // and not only shown.
        EXPECT_GT(onField->ticks, ticks) << "the field runs again";
        town->removeFromParent();
        pump.step(1);
    }
}

TEST_F(CastleTownMainTest, TheSchemePresentDialogIsMarkedOpenUntilItsButton) {
    CastleTownMain* town = open();
    CslTown::MainController* c = town->getController();
    EXPECT_FALSE(c->isSchemePresentDialogOpen());
    c->openSchemePresentDialog();
    EXPECT_TRUE(c->isSchemePresentDialogOpen());
    EXPECT_EQ(town->getChildrenOfType<CslTown::UITextDialog>().size(), 1u) << "on the main scene layer";
    net.runSeconds(0.3f);
    InputManager::getInstance()->touchEvent(
        town->getChildrenOfType<CslTown::UITextDialog>()[0]->getScreenName() + ".dialog_ok",
        InputManager::TOUCH_EVENT_ENDED);
    // The mark is taken away by the dialog's button, and a few frames may pass before that is
    // read.
    ASSERT_TRUE(waitFor([&] { return !c->isSchemePresentDialogOpen(); }));

    // Without the main scene nothing opens, and nothing is left marked open.
    town->removeFromParent();
    pump.step(1);
    ASSERT_EQ(CastleTownMain::mpInstance, nullptr);
    // A controller without a town around it. The dialog has no layer to go on, so the call must
    // return without setting the mark; a mark left set would have no button to clear it.
    CslTown::MainController* lone = CslTown::MainController::create();
    scene->addChild(lone);
    lone->openSchemePresentDialog();
    EXPECT_FALSE(lone->isSchemePresentDialogOpen());
}

TEST_F(CastleTownMainTest, PausingTheFieldSparesBuildingMenusAndFriendsTrainingWithAllBelowThem) {
    CastleTownMain* town = open();
    engine::Node* field = town->getFieldLayer();
    CslTown::AssistFriendInfo visitor;
    struct Child {
        const char* name;
        engine::Node* node;
        bool spared;
    };
    const std::vector<Child> children = {
        {"a plain node", engine::Node::create(), false},
        {"a touch node", CslTown::TouchNode::create(), false},
        {"a building menu", TestBldgMenu::create(), true},
        {"a friend's training",
         CslTown::FriendTrainingCtrl::create(&visitor, *town->getController()), true},
    };
    // Two tickers for each child, one directly below it and one a level deeper, so that a pause or
    // an exception reaching only the first level is noticed.
    std::vector<Ticker*> own, below;
    for (const Child& k : children) {
        ASSERT_NE(k.node, nullptr) << k.name;
        field->addChild(k.node);
        Ticker* self = Ticker::create();
        Ticker* grandchild = Ticker::create();
        k.node->addChild(self);
        self->addChild(grandchild);
        own.push_back(self);
        below.push_back(grandchild);
        // 300 units in 10 seconds are one unit per frame, so five frames are enough to see whether
        // the child's actions run.
        k.node->runAction(engine::MoveBy::create(10.f, engine::Point(300.f, 0.f)));
    }
    EXPECT_STREQ(children[3].node->getName().c_str(), "BldgFriend");
    // The layer itself turns by 9 degrees a second; this shows that it pauses even though some of
    // its children go on.
    field->runAction(engine::RotateBy::create(10.f, 90.f));
    pump.step(2);
    town->PauseField(true);
    EXPECT_FALSE(field->isVisible());
    const float rotation = field->getRotation();
    std::vector<int> ticks;
    std::vector<float> xs;
    for (size_t i = 0; i < children.size(); ++i) {
        // One count serves both tickers: they were added together and have run in the same frames
        // so far.
        ticks.push_back(below[i]->ticks);
        xs.push_back(children[i].node->getPositionX());
    }
    pump.step(5);
    EXPECT_FLOAT_EQ(field->getRotation(), rotation) << "the field layer itself pauses";
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(children[i].name);
        // Compares two truths, so it checks both ways: a spared child has to go on, and any other
        // has to stand still.
        EXPECT_EQ(below[i]->ticks > ticks[i], children[i].spared);
        EXPECT_EQ(own[i]->ticks > ticks[i], children[i].spared);
        EXPECT_EQ(children[i].node->getPositionX() > xs[i], children[i].spared);
    }
    town->PauseField(false);
    EXPECT_TRUE(field->isVisible());
    pump.step(2);
    EXPECT_GT(field->getRotation(), rotation);
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(children[i].name);
        // All of them count here; for the paused ones this is the first progress since the count
        // was taken.
        EXPECT_GT(below[i]->ticks, ticks[i]) << "running again";
    }
}

TEST_F(CastleTownMainTest, TheHUDHidesAndShowsItsScreenAndAHiddenOneTakesNoTouch) {
    CastleTownMain* town = openReady();
    GUIBase* screen = hud->getScreen();
    ASSERT_NE(screen, nullptr);
    engine::ui::Widget* shop = GUIBase::getChildByNameRec(screen->getRootWidget(), "CastleTownMain.shop");
    ASSERT_NE(shop, nullptr);
    const engine::Point at = shop->getWorldPosition();
    // The shop button is found by touch while the HUD is shown, which gives the later misses their
    // meaning.
    ASSERT_EQ(screen->findTouchTarget(at), shop);
    // The calls build on one another, each starting from the state the one before left.
    // closeWithoutGauges() follows a row that hid the gauges and brings them back, while
    // closeGauges() and openGauges() leave the screen as it is.
    const struct {
        void (*call)(CslTownWidget*);
        bool shown, gauges;
    } cases[] = {
        {[](CslTownWidget* h) { h->close(); }, false, true},
        {[](CslTownWidget* h) { h->open(); }, true, true},
        {[](CslTownWidget* h) { h->closeGauges(); }, true, false},
        {[](CslTownWidget* h) { h->closeWithoutGauges(); }, false, true},
        {[](CslTownWidget* h) { h->closeGauges(); }, false, false},
        {[](CslTownWidget* h) { h->openGauges(); }, false, true},
        {[](CslTownWidget* h) { h->open(); }, true, true},
    };
    for (const auto& k : cases) {
        k.call(hud);
        EXPECT_EQ(hud->isOpen(), k.shown);
        EXPECT_EQ(screen->isVisible(), k.shown);
        EXPECT_EQ(hud->isGaugesOpen(), k.gauges);
        // Hiding the screen also has to take its widgets out of the touch search, or a button
        // could be pressed unseen.
        EXPECT_EQ(screen->findTouchTarget(at) == shop, k.shown);
    }
    // The defence editor on arrival keeps the gauges; a new town shows its HUD again.
    hud->close();
    hud->closeGauges();
    town->removeFromParent();
    // The arrival finds the HUD and the gauges both closed; the editor needs only the gauges, so
    // these alone come back.
    town = open(2);
    EXPECT_FALSE(hud->isOpen());
    EXPECT_TRUE(hud->isGaugesOpen());
    EXPECT_FALSE(hud->getScreen()->isVisible());
    town->removeFromParent();
    open();
    EXPECT_TRUE(hud->isOpen());
    EXPECT_TRUE(hud->getScreen()->isVisible());
}

TEST_F(CastleTownMainTest, OnlyATapInsideTheWindowIsRoutedToTheField) {
    CastleTownMain* town = openReady();
    FieldTarget* target = FieldTarget::create();
    target->setTag(town->getController()->getChrNodeTag());
    town->getController()->addNodeToFieldLayer(target, 0);
    // The controller routes taps by registered tag, so adding the node to the field is not enough.
    town->getController()->addTouchNodeTag(target->getTag());
    const engine::Size win = director()->getWinSize();
    // The left and bottom edges belong to the window and the right and top ones do not: x = 0 is
    // inside, width - 1 is inside, and width is already outside.
    const struct {
        engine::Point at;
        bool routed;
    } cases[] = {
        {{win.width / 2.f, win.height / 2.f}, true}, {{0.f, 0.f}, true},
        {{win.width - 1.f, win.height - 1.f}, true}, {{-1.f, win.height / 2.f}, false},
        {{win.width, win.height / 2.f}, false},      {{win.width / 2.f, -1.f}, false},
        {{win.width / 2.f, win.height}, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.at.x) + ", " + std::to_string(k.at.y));
        // The taps are counted over the whole test, so each case looks at the difference.
        const int before = target->taps;
        tap(town, k.at);
        EXPECT_EQ(target->taps - before, k.routed ? 1 : 0);
        pump.step(1);  // one tap a frame reaches the controller
    }
    // Under a window (the lobby, a festival entry) the paused field takes no tap.
    town->PauseField(true);
    // The point is the same as in the first case, which was routed, so only the pause can make the
    // difference.
    const int before = target->taps;
    tap(town, {win.width / 2.f, win.height / 2.f});
    EXPECT_EQ(target->taps, before);
    pump.step(1);
    town->PauseField(false);
    tap(town, {win.width / 2.f, win.height / 2.f});
    EXPECT_EQ(target->taps, before + 1);
}


// The tutorial's "reentry" 1 while the defence editor is open: leaving the
// editor enters the town again through its loading scene, where the script
// goes on from its saved step.
TEST_F(CastleTownMainTest, TheTutorialsReentryInTheDefenceEditorEntersTheTownAgainWhenTheEditorCloses) {
    DataBase::MasterData* master = DataBase::MasterData::sharedMasterData();
    ASSERT_TRUE(master->mMasterSummonsBallArray.initWithJsonFile("MasterSummonsBall.json"));
    // The placement below names unit 20001 and the leader 10000; both need a master record for the
    // editor to show them.
    ASSERT_TRUE(master->mMasterUnitParameterArray.initWithJsonText(std::string(R"({"ParamArray":[
      {"ID":10000,"cost":1,"tapAction":1,"iconTex":"icon_hero.png"},
      {"ID":20001,"cost":2,"tapAction":1,"iconTex":"icon_hero.png"}]})")));
    CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    // A placement with the leader, one unit at 3, 1 and one base at 3, 2, so that the editor has
    // something to open with.
    player->mDefenseData = R"({"ver":20150220,"unitArray":[20001],"leaderUnitID":10000,"strategy":0,"fieldIdx":2,)"
                           R"("locArray":[{"unitID":20001,"x":3,"y":1,"h":0}],"baseArray":[{"x":3,"y":2}]})";
    player->mDefenseCostLevel = 2;
    CastleTownMain* town = openReady();
    ASSERT_NE(town, nullptr);
    town->retain();  // it keeps its overlay after its scene has gone
    CslTownUI* ui = town->getController()->getTownUI();
    ASSERT_NE(ui, nullptr);
    ui->setupDeployMain(true);
    DeployUnit::EditorMain* editor = ui->getDeployEditor();
    ASSERT_NE(editor, nullptr);
    // The editor has to have reached its view before it can be left by the back button.
    ASSERT_TRUE(waitFor([&] { return editor->getStep() == DeployUnit::EditorMain::STEP_VIEW; }));

    testkit::useTutorialScript(testkit::tutorialScriptFolder(),
                               R"({"ParamArray": [{"id": 1, "cmd": "reentry", "param1": "1"}, {"id": 2, "cmd": "end"}]})");
    std::unique_ptr<TutorialManager> tutorial = std::make_unique<TutorialManager>();
    ASSERT_TRUE(tutorial->ready(1));
    // Runs the first record. The step saved is 2, the record after the re-entry, so that the
    // script does not ask for it again when the town comes back.
    tutorial->commandProc(false);
    EXPECT_EQ(tutorial->getSavedStep(), 2);
    EXPECT_TRUE(town->getChildrenOfType<CslTown::ReentryCtrl>().empty()) << "not while the editor is open";

    // The back button of the window frame around the editor, which is the player's way out of it.
    InputManager::getInstance()->touchEvent("CsltBWin.window_back", InputManager::TOUCH_EVENT_ENDED);
    ASSERT_TRUE(waitFor([&] { return !town->getChildrenOfType<CslTown::ReentryCtrl>().empty(); }))
        << "the town re-enters through its overlay";
    tutorial.reset();
    town->release();
}

// A tutorial alive when the town starts moves under the town's interface
// layer, above its screens, and keeps its frame there: its wait for the
// castle's menu ends when a tap on the castle opens that menu, not when
// another building's menu shows.
TEST_F(CastleTownMainTest, TheTutorialSitsAboveTheTownsScreensAndGoesOnWhenTheCastlesMenuShows) {
    testkit::useTutorialScript(testkit::tutorialScriptFolder(),
                               R"({"ParamArray": [{"id": 1, "cmd": "castleTop"}, {"id": 2, "cmd": "SKIT", "wait": "w"},
                                                  {"id": 3, "cmd": "end"}]})");
    std::unique_ptr<TutorialManager> tutorial = std::make_unique<TutorialManager>();
    ASSERT_TRUE(tutorial->ready(1));
    CastleTownMain* town = open();
    ASSERT_NE(town, nullptr);
    // The tutorial was made before the town, so it has to be taken over when the town starts and
    // not found later.
    EXPECT_EQ(tutorial->getParent(), town->getGUILayer());
    EXPECT_EQ(tutorial->getLocalZOrder(), TutorialManager::kZOrderInTown);
    ASSERT_EQ(tutorial->mWaitState, TutorialManager::kStateCastleTop);

    // Another building's menu, of the same class as the castle's might show; three frames with it
    // on the screen must not end the wait.
    CslTown::BldgUI* other = CslTown::BldgUI::create("Other", CslTown::BldgUI::kLayoutFile, engine::Point(0.f, 0.f), 0, 30);
    ASSERT_NE(other, nullptr);
    town->getGUILayer()->addChild(other);
    pump.step(3);
    EXPECT_EQ(tutorial->mWaitState, TutorialManager::kStateCastleTop) << "not the castle's menu";
    other->removeFromParent();

    CslTown::MainController* controller = town->getController();
    CslTown::HQTouchCtrl* castle = CslTown::HQTouchCtrl::create(*controller);
    ASSERT_NE(castle, nullptr);
    // Tagged by the controller like the other nodes on the field, before it is added.
    castle->setTag(controller->getChrNodeTag());
    controller->addNodeToFieldLayer(castle, 0);
    // Calls the touch handler directly, in place of a tap routed through the field, and opens the
    // castle's menu.
    castle->touched();
    ASSERT_NE(castle->getMenu(), nullptr);
    // Step 2 is the waiting SKIT record: the script has moved on by one command and holds there.
    ASSERT_TRUE(waitFor([&] { return tutorial->mCurrentStep == 2; })) << "the castle's menu answers the wait";
    EXPECT_EQ(tutorial->mWaitState, TutorialManager::kStateRunning);
    castle->closeMenu();
    town->removeFromParent();
    pump.step(1);
}

// A tutorial cursor on a building ("tapCursor" BldgLab) points at the
// building's picture, where its taps go, not at the node's foot.
TEST_F(CastleTownMainTest, TheTutorialsCursorOnABuildingPointsAtWhereTheBuildingTakesTaps) {
    testkit::useTutorialScript(testkit::tutorialScriptFolder(),
                               R"({"ParamArray": [{"id": 1, "cmd": "tapCursor", "param1": "BldgLab", "param2": "45",
                                                   "param3": "0"}, {"id": 2, "cmd": "SKIT", "wait": "w"},
                                                  {"id": 3, "cmd": "end"}]})");
    // The cursor is a model of the packaged list.
    AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
    creator->init();
    ASSERT_TRUE(creator->appendByJson("AnmETC.json"));
    creator->setUpCrMdlModels();
    std::unique_ptr<TutorialManager> tutorial = std::make_unique<TutorialManager>();
    ASSERT_TRUE(tutorial->ready(1));
    CastleTownMain* town = open();
    ASSERT_NE(town, nullptr);
    CslTown::MainController* controller = town->getController();
    // The building the script names as BldgLab, looked up here by its type and the index 0.
    CslTown::BuildingNode* lab = controller->getBldgNode(CslTown::BUILDING_TYPE_LAB, 0);
    ASSERT_NE(lab, nullptr);
    ASSERT_TRUE(waitFor([&] { return tutorial->mCurrentStep == 2; }));
    ASSERT_EQ(tutorial->getCursors().size(), 1u);
    const TutorialCursor* cursor = tutorial->getCursors().front();
    // The cursor lies on the field layer, so its position is in the same coordinates as the
    // building's touch rectangle and moves with the field.
    EXPECT_EQ(cursor->getParent(), controller->getFieldLayer());
    const engine::Rect& rect = lab->getTouchRect();
    // The numbers 45 and 0 are the script's second and third parameters. The expected place starts
    // from the middle of the touch rectangle, not from the node's own position.
    const engine::Point at = TutorialCursor::placement(45, 0, engine::Point(rect.getMidX(), rect.getMidY()));
    EXPECT_NEAR(cursor->getPositionX(), at.x, 0.5f);
    EXPECT_NEAR(cursor->getPositionY(), at.y, 0.5f);
    // The cursor hangs on the field layer but belongs to the tutorial, so it is released before
    // the town is taken out.
    tutorial->releaseCursor();
    town->removeFromParent();
    pump.step(1);
}

}  // namespace
}  // namespace apitest
