/*
 * Plays the rename from typed text to stored name. A test opens the layer by one of two roads,
 * scripts the server's answer, types and presses the decide button, then steps frames until the
 * layer's step, a dialog or the running scene shows the outcome. The layer is reached through its
 * static mpInstance, so one lives at a time, and the answer has to be scripted before the press
 * that sends the request. The name is then checked where it is kept: the current user name, save
 * record 12 and the SDK's game role. The last two tests need neither scene nor running server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "CastleTown/ActCmdMgr.h"
#include "DevGameServer.h"
#include "CastleTown/ActCmdQorvRename.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "Entry.h"
#include "Event/UIOptionDataChange.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "InputNameLayer.h"
#include "Util/SaveData.h"
#include "Util/net/HttpManager.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"
#include "java/JavaRegistry.h"
#include "libs/TolqSdk/TolqSdkHelper.h"
#include "support/DialogKit.h"
#include "support/EngineTest.h"
#include "support/FakeGameServer.h"

namespace {

using testkit::ActionScript;
// The limit for one wait in real time, since answers come over a real HTTP connection and not with
// the frame count.
constexpr std::chrono::milliseconds kWait{8000};

// The name entry against the test kit's game server: pushed over a scene
// that stands for the town's loading scene, or added to the town's scene
// when the town controller lives.
class InputNameTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testkit::usePackagedLayouts();
        // Has to come before the first request, so that the rename goes to this fixture's own
        // server.
        Util::HttpManager::getInstance()->setDomain(server.domain());
        mediator = new HTTPDataMediator();
        Entry::loadStartupDialogs();
        DataBase::MasterData::sharedMasterData()->mMasterValueArray.initWithJsonFile("MasterValue.json");
        CslTown::SetCurrentUserName("YOU");
        // Memory and save record start with the same old name, so a refusal test can tell that
        // neither was touched.
        Util::SaveData::setString(12, "UNM", "YOU");
        below = startScene();
    }
    void TearDown() override {
        // The last error is a static member and would outlive the test, so an error answered here
        // could still be seen by the next one.
        CslTown::ActCmdMgr::msLastErr = 0;
        EngineTest::TearDown();
    }

    // The pushed-scene road, as the town's loading scene takes it.
    InputNameLayer* push() {
        engine::Scene* scene = InputNameLayer::scene();
        // No scene is made while another layer lives; the null is passed on for the caller to
        // assert.
        if (!scene) return nullptr;
        director()->pushScene(scene);
        // A pushed scene becomes the running one on the next frame, so the step has to come before
        // a test looks at it.
        pump.step();
        return InputNameLayer::mpInstance;
    }
    // The child road inside the town.
    InputNameLayer* addInTown() {
        // The town controller is created and added before the layer, because its presence decides
        // which road the layer takes. Tests that check the frame or the HUD create those before
        // calling this.
        town = CslTown::MainController::create();
        below->addChild(town);
        InputNameLayer* layer = InputNameLayer::create();
        if (layer) below->addChild(layer, layer->getLocalZOrder());
        pump.step();
        return layer;
    }
    static void press(const char* name) {
        // Hands the ended touch to the input manager by widget name, so no screen position is
        // involved.
        InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
    }
    void decide(const std::string& name) {
        // Reads mpInstance without a check, so the layer has to be open; tests assert that first.
        InputNameLayer::mpInstance->getEditBox()->setText(name);
        press("InputNameLayer.name_decide_button");
    }
    // Sets the err the server gives for a rename; 0 accepts the name. Call it before decide(),
    // which sends the request.
    void answer(int err) {
        ActionScript script;
        script.err = err;
        server.script("user/rename", script);
    }
    bool waitFor(const std::function<bool()>& done) { return pump.runUntilRealTime(done, kWait); }
    std::string lastDialog() const {
        std::string found;
        // A std::function held by name, so that the lambda can call itself. The walk goes depth
        // first and a later match overwrites an earlier one, so with two dialogs in the tree the
        // last in child order is returned, and with none the result is empty.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            if (auto* d = dynamic_cast<ErrorDialog*>(node)) found = d->getDialogID();
            for (engine::Node* c : node->getChildren()) walk(c);
        };
        if (engine::Scene* scene = director()->getRunningScene()) walk(scene);
        return found;
    }
    int renames() const {
        int n = 0;
        // Adds 1 for an envelope that holds a rename and 0 for one that does not. It counts
        // envelopes, so two renames in a single envelope would count as 1. Refused renames count
        // too.
        for (const auto& e : server.envelopes()) n += !e.action("user/rename").isNull();
        return n;
    }

    testkit::FakeGameServer server;
    HTTPDataMediator* mediator = nullptr;
    // The scene under the pushed one. Its return as the running scene is how tests see that the
    // layer has popped itself.
    engine::Scene* below = nullptr;
    // Stays null on the pushed-scene road; addInTown fills it.
    CslTown::MainController* town = nullptr;
};

TEST_F(InputNameTest, TheSceneHoldsOneLayerThatOwnsItAndOnlyOneLives) {
    InputNameLayer* layer = push();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->isOwnScene());
    EXPECT_EQ(layer->getParent(), director()->getRunningScene());
    EXPECT_EQ(layer->getStep(), InputNameLayer::kStepInput);
    ASSERT_NE(layer->getEditBox(), nullptr);
    EXPECT_EQ(layer->getEditBox()->getMaxLength(), 12);
    EXPECT_EQ(testkit::labelText(layer, "lead_text"),
              Util::TextManager::getInstance()->getText("INPUT_NAME_DETAIL"));
    EXPECT_FALSE(GUIBase::getChildByNameRec(layer->getRootWidget(), "transfer_button")->isVisible());

    // The live one is never replaced by a second.
    EXPECT_EQ(InputNameLayer::create(), nullptr);
    // Both factories return null while a layer lives, and the refused attempts must leave
    // mpInstance pointing at the first.
    EXPECT_EQ(InputNameLayer::scene(), nullptr);
    EXPECT_EQ(InputNameLayer::mpInstance, layer);

    InputNameLayer* child = nullptr;
    director()->popScene();
    // The popped scene needs frames to go away, and mpInstance must be null before create() can
    // succeed again.
    pump.step(2);
    EXPECT_EQ(InputNameLayer::mpInstance, nullptr);
    child = InputNameLayer::create();
    ASSERT_NE(child, nullptr);
    // create() alone gives a layer without its own scene; scene() gives one that owns it. The flag
    // decides whether an accepted name pops the scene.
    EXPECT_FALSE(child->isOwnScene());
    EXPECT_EQ(child->getLocalZOrder(), InputNameLayer::kZOrder);
}

TEST_F(InputNameTest, AnEmptyBoxDoesNothing) {
    ASSERT_NE(push(), nullptr);
    decide("");
    // Ten frames give a request, had one been sent, the chance to show up in the envelope count.
    pump.step(10);
    EXPECT_EQ(InputNameLayer::mpInstance->getStep(), InputNameLayer::kStepInput);
    EXPECT_EQ(server.envelopeCount(), 0u);
    EXPECT_EQ(InputNameLayer::mpInstance->getName(), "");
}

TEST_F(InputNameTest, AnAcceptedNameBecomesThePlayersAndThePushedScenePops) {
    ASSERT_NE(push(), nullptr);
    answer(0);
    decide("Galahad");
    // Waits for the scene and not for the layer's step, because the layer is gone once the pop is
    // done.
    ASSERT_TRUE(waitFor([&] { return director()->getRunningScene() == below; }));
    pump.step();
    EXPECT_EQ(InputNameLayer::mpInstance, nullptr);

    ASSERT_EQ(renames(), 1);
    // Index 0 is valid and is the rename because the count was asserted just before and nothing
    // else has been sent.
    const testkit::GameEnvelope sent = server.envelopes()[0];
    EXPECT_EQ(sent.action("user/rename")["name"].asString(), "Galahad");
    EXPECT_EQ(CslTown::GetCurrentUserName(), "Galahad");
    EXPECT_EQ(Util::SaveData::getString(12, "UNM", ""), "Galahad");
    EXPECT_EQ(TolqSdkHelper::getInstance()->getGameRole().mRoleName, "Galahad");
    EXPECT_TRUE(TolqSdkHelper::getInstance()->mbRoleCreated);
}

// A refused name leaves the player's name and record 12 as they were; the
// box empties, and closing the dialog lets the player type again.
TEST_F(InputNameTest, RefusalsOpenTheirDialogAndKeepTheOldName) {
    struct Case {
        int err;
        const char* dialog;
        // Whether the box is cleared. The two name errors clear it; 500 leaves the typed name in
        // place, so it can be sent again.
        bool emptied;
    } cases[] = {
        {InputNameLayer::kErrNgName, "DLT_ENTRY_NG_NAME", true},
        {InputNameLayer::kErrLength, "DLT_ERR_INPUT_MIN_OR_OVER", true},
        {500, "DLT_ERR_CONNECT", false},
    };
    InputNameLayer* layer = push();
    ASSERT_NE(layer, nullptr);
    // One layer goes through all three refusals, so the test also shows that an error leaves no
    // state behind that blocks the next try.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        answer(c.err);
        decide("Mordred");
        ASSERT_TRUE(waitFor([&] { return layer->getStep() == InputNameLayer::kStepError; }));
        EXPECT_EQ(lastDialog(), c.dialog);
        EXPECT_EQ(layer->getEditBox()->getText(), c.emptied ? "" : "Mordred");
        EXPECT_EQ(CslTown::GetCurrentUserName(), "YOU");
        EXPECT_EQ(Util::SaveData::getString(12, "UNM", ""), "YOU");
        EXPECT_FALSE(layer->isNameAccepted());
        // The dialog gets 0.3 seconds of frames between appearing and the press on its button.
        pump.runSeconds(0.3f);
        press("ErrorDlg.dialog_ok");
        ASSERT_TRUE(waitFor([&] { return layer->getStep() == InputNameLayer::kStepInput; }));
    }
    // Then a name the server takes.
    answer(0);
    decide("Percival");
    ASSERT_TRUE(waitFor([&] { return director()->getRunningScene() == below; }));
    EXPECT_EQ(CslTown::GetCurrentUserName(), "Percival");
}

TEST_F(InputNameTest, AnAnswerWithoutResultsOffersTheInputAgain) {
    InputNameLayer* layer = push();
    ASSERT_NE(layer, nullptr);
    // This local hides the fixture's answer(). The reply has player data but no results, and it
    // goes straight into the callback, so no server takes part.
    Json::Value answer(Json::objectValue);
    answer["playerinfo"] = Json::Value(Json::objectValue);
    layer->actCmdRenameCallback(&answer, 1, nullptr, nullptr);
    EXPECT_EQ(layer->getStep(), InputNameLayer::kStepError);
    // The step has already changed when the callback returns, while the dialog is awaited over the
    // following frames.
    ASSERT_TRUE(waitFor([&] { return lastDialog() == "DLT_ERR_CONNECT"; }));
    pump.runSeconds(0.3f);
    press("ErrorDlg.dialog_ok");
    ASSERT_TRUE(waitFor([&] { return layer->getStep() == InputNameLayer::kStepInput; }));
    EXPECT_EQ(CslTown::GetCurrentUserName(), "YOU");
}

TEST_F(InputNameTest, InTheTownTheRenameGoesThroughTheQueueAtOnce) {
    // The HUD is not added to a scene, so the test owns it and deletes it at the end; the frame
    // goes under the scene below.
    auto* hud = new CslTownWidget();
    CslTownBasisWindow* frame = CslTownBasisWindow::create();
    below->addChild(frame);
    InputNameLayer* layer = addInTown();
    ASSERT_NE(layer, nullptr);
    // While the name entry is up, the frame is open but hidden and the HUD is closed. The end of
    // the test checks the reverse.
    EXPECT_TRUE(frame->isOpen());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(hud->isOpen());

    answer(InputNameLayer::kErrNgName);
    decide("Mordred");
    ASSERT_TRUE(waitFor([&] { return layer->getStep() == InputNameLayer::kStepError; }));
    EXPECT_EQ(lastDialog(), "DLT_ENTRY_NG_NAME");
    EXPECT_EQ(CslTown::GetCurrentUserName(), "YOU");
    pump.runSeconds(0.3f);
    press("ErrorDlg.dialog_ok");
    ASSERT_TRUE(waitFor([&] { return layer->getStep() == InputNameLayer::kStepInput; }));

    answer(0);
    decide("Gawain");
    // The scene does not change on this road, so the wait is for the layer's own flag.
    ASSERT_TRUE(waitFor([&] { return layer->isNameAccepted(); }));
    // The refused rename was sent as well, so the accepted one is the second envelope, index 1.
    ASSERT_EQ(renames(), 2);
    // One request, sent at once: the queue's envelope holds only the rename.
    const testkit::GameEnvelope sent = server.envelopes()[1];
    EXPECT_EQ(sent.acts(), std::vector<std::string>{"user/rename"});
    EXPECT_EQ(sent.action("user/rename")["name"].asString(), "Gawain");
    EXPECT_EQ(CslTown::GetCurrentUserName(), "Gawain");
    EXPECT_EQ(Util::SaveData::getString(12, "UNM", ""), "Gawain");
    // The child is not its own scene: the town removes it; the frame closes
    // and the HUD comes back.
    pump.step(3);
    EXPECT_EQ(director()->getRunningScene(), below);
    // Removing the layer is what closes the frame and reopens the HUD; the accepted name alone
    // left the scene as it was.
    layer->removeFromParent();
    pump.step();
    EXPECT_EQ(InputNameLayer::mpInstance, nullptr);
    EXPECT_FALSE(frame->isOpen());
    EXPECT_TRUE(hud->isOpen());
    delete hud;
}

TEST_F(InputNameTest, TheTakeOverPageOpensInTheFrameAndItsBackReturns) {
    CslTownBasisWindow* frame = CslTownBasisWindow::create();
    below->addChild(frame);
    InputNameLayer* layer = addInTown();
    ASSERT_NE(layer, nullptr);
    // Opens the page by a direct call, without a button press.
    layer->createDataChangePage();
    ASSERT_NE(layer->getDataChangePage(), nullptr);
    EXPECT_EQ(layer->getDataChangePage()->getViewMode(), 1);
    EXPECT_EQ(frame->getContent(), layer->getDataChangePage());
    EXPECT_TRUE(frame->isVisible());
    EXPECT_FALSE(layer->getEditBox()->isEnabled());
    // Hides the fixture's decide() for the rest of this test. The pointer is kept to check that
    // the same button is disabled now and enabled again after the return.
    engine::ui::Widget* decide = GUIBase::getChildByNameRec(layer->getRootWidget(), "name_decide_button");
    EXPECT_FALSE(decide->isEnabled());
    // The widget's name in the layout is literally "null"; it is hidden while the page is open.
    EXPECT_FALSE(GUIBase::getChildByNameRec(layer->getRootWidget(), "null")->isVisible());
    EXPECT_EQ(layer->getStep(), InputNameLayer::kStepDataChange);

    // The back push takes effect on the next frame, hence the step. Afterwards the page is gone,
    // the frame is empty and hidden, and the push flag is down, so one push is not handled twice.
    frame->pushBack();
    pump.step();
    EXPECT_EQ(layer->getStep(), InputNameLayer::kStepInput);
    EXPECT_EQ(layer->getDataChangePage(), nullptr);
    EXPECT_EQ(frame->getContent(), nullptr);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_FALSE(frame->isBackPushed());
    EXPECT_TRUE(layer->getEditBox()->isEnabled());
    EXPECT_TRUE(decide->isEnabled());
    EXPECT_TRUE(GUIBase::getChildByNameRec(layer->getRootWidget(), "null")->isVisible());
}

// The development server's rename: listed names and lengths refused, the
// rest taken and answered as the player's name from then on.
TEST_F(InputNameTest, TheDevelopmentServerRefusesListedNamesAndLengthsAndKeepsTheTakenName) {
    devserver::DevGameServer dev;
    std::string error;
    ASSERT_TRUE(dev.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
    devserver::StartupSettings settings;
    settings.refusedNames = {"Mordred"};
    settings.nameMaxLength = 6;
    dev.setStartup(settings);
    // Replaces the fake server's domain from SetUp, so requests now reach the development server
    // and renames() would not count them.
    Util::HttpManager::getInstance()->setDomain(dev.game().domain());

    InputNameLayer* layer = push();
    ASSERT_NE(layer, nullptr);
    struct Case {
        const char* name;
        const char* dialog;
    } cases[] = {{"Mordred", "DLT_ENTRY_NG_NAME"}, {"Lancelot", "DLT_ERR_INPUT_MIN_OR_OVER"}};
    for (const Case& c : cases) {
        decide(c.name);
        ASSERT_TRUE(waitFor([&] { return layer->getStep() == InputNameLayer::kStepError; })) << c.name;
        EXPECT_EQ(lastDialog(), c.dialog);
        pump.runSeconds(0.3f);
        press("ErrorDlg.dialog_ok");
        ASSERT_TRUE(waitFor([&] { return layer->getStep() == InputNameLayer::kStepInput; }));
    }
    // Two refusals must leave no name stored; "Kay", 3 characters and not listed, is the first one
    // kept.
    EXPECT_EQ(dev.renamedName(), "");
    decide("Kay");
    ASSERT_TRUE(waitFor([&] { return director()->getRunningScene() == below; }));
    EXPECT_EQ(dev.renamedName(), "Kay");
    EXPECT_EQ(CslTown::GetCurrentUserName(), "Kay");
}

TEST(DevGameServerRename, CountsCharactersNotBytes) {
    devserver::StartupSettings settings;
    settings.refusedNames = {"Mordred"};
    struct Case {
        const char* name;
        int err;
    } cases[] = {
        {"Mordred", 10006}, {"", 10100}, {"Galahad", 0}, {"abcdefghijkl", 0}, {"abcdefghijklm", 10100},
        {"\u9a91\u58eb\u9a91\u58eb\u9a91\u58eb\u9a91\u58eb\u9a91\u58eb\u9a91\u58eb", 0},
        {"\u9a91\u58eb\u9a91\u58eb\u9a91\u58eb\u9a91\u58eb\u9a91\u58eb\u9a91\u58eb\u9a91", 10100},
    };
    for (const Case& c : cases) EXPECT_EQ(devserver::DevGameServer::renameErr(settings, c.name), c.err) << c.name;
}

TEST(ActCmdQorvRename, WritesItsPathAndName) {
    CslTown::ActCmdQorvRename cmd("Lancelot");
    Json::Value out(Json::objectValue);
    // Fills the object passed in, so the command's JSON is checked without a queue or a
    // connection.
    cmd.toJson(out);
    EXPECT_EQ(cmd.getCmdID(), 16);
    EXPECT_EQ(out["act"].asString(), "user/rename");
    EXPECT_EQ(out["name"].asString(), "Lancelot");
}

}  // namespace
