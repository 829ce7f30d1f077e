/*
 * Follows the error dialog from its create functions to its removal: the texts and buttons a
 * record gives, the one answer its owner gets, and what is let go when it closes, is dropped or
 * cannot be built. A typical test creates a dialog, steps the pump until it is open, releases a
 * button by name and steps on until the closing is over. The last answer is also kept in the
 * static sLastButton, which createForCurScene sets back to none. The white list tests depend on
 * the HttpManager's domain as well, as it decides which hosts a list may name.
 */
#include "GUI/ErrorDialog.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "DialogTestKit.h"
#include "GUI/GUIFadeNode.h"
#include "GUI/Text/GUIStFont.h"
#include "GUI/InputManager.h"
#include "Tutorial/TutorialManager.h"
#include "Util/net/HttpManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "libs/TolqSdk/TolqSdkHelper.h"

namespace {

using dialogtest::Owner;
using testkit::labelText;

class ErrorDialogTest : public dialogtest::DialogTest {
protected:
    // Hides the base's template of the same name, so the tests here can call shown() without
    // naming the type.
    std::vector<ErrorDialog*> shown() const { return scene->getChildrenOfType<ErrorDialog>(); }
};

TEST_F(ErrorDialogTest, MessageTakesTheCodeIntoItsFirstPlaceholder) {
    // The code 42 goes into the first "%d" and the second stays as it is, so the text must not be
    // run through a full format call with one argument.
    ErrorDialog* withCode = ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", 42, scene, nullptr, nullptr);
    ErrorDialog* without = ErrorDialog::create("DLT_ERR_CONNECT", scene, nullptr, nullptr);
    ErrorDialog* notice = ErrorDialog::createWithErrorCode("DLT_NOTICE", 7, scene, nullptr, nullptr);
    // An ID without a record still gives a dialog. Its text is a single blank, not an empty
    // string.
    ErrorDialog* unknown = ErrorDialog::create("DLT_MISSING", scene, nullptr, nullptr);
    EXPECT_EQ(labelText(withCode, "dialog_text"), "Error 42, try %d");
    EXPECT_EQ(labelText(without, "dialog_text"), "Error %d, try %d");
    EXPECT_EQ(labelText(notice, "dialog_text"), "Plain notice");
    EXPECT_EQ(labelText(unknown, "dialog_text"), " ");
    EXPECT_EQ(shown().size(), 4u);
    EXPECT_EQ(withCode->getLocalZOrder(), UIDialogBase::kOpenZOrder);
    EXPECT_EQ(withCode->getTouchPriority(), -200);
    EXPECT_EQ(withCode->getRootWidget()->getLocalZOrder(), -1000);
}

TEST_F(ErrorDialogTest, WithoutALayerItIsBuiltButNotOpened) {
    // Without a layer nothing adds the dialog to a scene, so it stays closed and has no parent.
    ErrorDialog* dialog = ErrorDialog::create("DLT_NOTICE", nullptr, nullptr, nullptr);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(dialog->getState(), UIDialogBase::STATE_CLOSED);
}

TEST_F(ErrorDialogTest, ButtonsMapToTheirValues) {
    ErrorDialog* dialog = ErrorDialog::create("DLT_NOTICE", nullptr, nullptr, nullptr);
    EXPECT_EQ(dialog->btnNameToType("ErrorDlg.dialog_close"), UIDialogBase::DLG_BTN_CLOSE);
    EXPECT_EQ(dialog->btnNameToType("ErrorDlg.dialog_no"), UIDialogBase::DLG_BTN_NO);
    EXPECT_EQ(dialog->btnNameToType("ErrorDlg.dialog_yes"), UIDialogBase::DLG_BTN_YES);
    EXPECT_EQ(dialog->btnNameToType("ErrorDlg.dialog_ok"), UIDialogBase::DLG_BTN_OK);
    // A button with no answer of its own and an empty name both give DLG_BTN_NONE, the value that
    // also stands for a close without a button.
    EXPECT_EQ(dialog->btnNameToType("ErrorDlg.dialog_ruby"), UIDialogBase::DLG_BTN_NONE);
    EXPECT_EQ(dialog->btnNameToType(""), UIDialogBase::DLG_BTN_NONE);
}

TEST_F(ErrorDialogTest, TheRecordsButtonKindDecidesTheButtonsAndTheirTexts) {
    // The kinds of the fixture's records decide the columns: 1 shows OK, 2 shows yes and no, and 0
    // shows none. An ID without a record behaves like kind 0.
    const struct {
        const char* id;
        bool ok, yes, no;
    } cases[] = {
        {"DLT_ERR_CONNECT", true, false, false},
        {"DLT_NOTICE", false, true, true},
        {"DLT_NONE", false, false, false},
        {"DLT_MISSING", false, false, false},
    };
    for (const auto& c : cases) {
        ErrorDialog* dialog = ErrorDialog::create(c.id, scene, nullptr, nullptr);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(shows(dialog, "ErrorDlg.dialog_ok"), c.ok) << c.id;
        EXPECT_EQ(shows(dialog, "ErrorDlg.dialog_yes"), c.yes) << c.id;
        EXPECT_EQ(shows(dialog, "ErrorDlg.dialog_no"), c.no) << c.id;
        EXPECT_FALSE(shows(dialog, "ErrorDlg.dialog_ruby")) << c.id;
        EXPECT_FALSE(shows(dialog, "whiteListView")) << c.id;
    }
    ErrorDialog* yesNo = ErrorDialog::create("DLT_NOTICE", scene, nullptr, nullptr);
    engine::ui::Widget* yes = GUIBase::getChildByNameRec(yesNo->getRootWidget(), "ErrorDlg.dialog_yes");
    EXPECT_EQ(testkit::labelText(nullptr, "x"), "<none>");
    // The button's words are in a child label named "text", filled from the text table's BTN_YES.
    auto* yesText = dynamic_cast<engine::ui::Label*>(yes->getChildByName("text"));
    ASSERT_NE(yesText, nullptr);
    EXPECT_EQ(yesText->getStringValue(), "Yes!");

    // The title: a row of the record's title text, shown at its own size.
    engine::ui::Widget* title = GUIBase::getChildByNameRec(yesNo->getRootWidget(), "dialog_title_name");
    std::vector<GUIStFont*> rows = title->getChildrenOfType<GUIStFont>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_STREQ(rows[0]->getStringValue(), "Error");
    EXPECT_GT(rows[0]->getSize().width, 0.f);
}

TEST_F(ErrorDialogTest, ClosesWithTheReleasedButtonCallsBackOnceAndRemovesItself) {
    ErrorDialog* dialog = ErrorDialog::createForCurScene("DLT_NOTICE", 5, owner, dialogbutton_selector(Owner::onClose));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(ErrorDialog::sLastButton, UIDialogBase::DLG_BTN_NONE);
    release("ErrorDlg.dialog_yes");
    // A release during the opening is not lost. It stays in the InputManager, and the dialog takes
    // it once it is open.
    pump.step(3);  // still opening: the release waits
    EXPECT_EQ(dialog->getState(), UIDialogBase::STATE_OPENING);
    // The argument false only looks at the name. Taking it here would leave the dialog nothing to
    // react to.
    EXPECT_NE(input->getLastReleasedName(false), nullptr);
    pump.step(5);
    EXPECT_EQ(dialog->getState(), UIDialogBase::STATE_CLOSING);
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);  // taken
    // The owner is told at the end of the closing and not at the release, so the list is still
    // empty while the dialog closes.
    EXPECT_TRUE(owner->buttons.empty());
    pump.step(8);
    EXPECT_EQ(owner->buttons, std::vector<UIDialogBase::EDialogButton>{UIDialogBase::DLG_BTN_YES});
    EXPECT_EQ(ErrorDialog::sLastButton, UIDialogBase::DLG_BTN_YES);
    EXPECT_TRUE(shown().empty());
    // Steps on after the end to show that the answer does not come a second time.
    pump.step(10);
    EXPECT_EQ(owner->buttons.size(), 1u);

    // Without an owner there is nobody to call, yet the dialog closes as usual and sLastButton
    // still tells which button it was.
    ErrorDialog::createForCurScene("DLT_NOTICE", -1, nullptr, nullptr);
    EXPECT_EQ(ErrorDialog::sLastButton, UIDialogBase::DLG_BTN_NONE);
    pump.step(8);
    release("ErrorDlg.dialog_no");
    pump.step(8);
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(ErrorDialog::sLastButton, UIDialogBase::DLG_BTN_NO);
}

TEST_F(ErrorDialogTest, ReleasesOfOtherScreensAreLeftAlone) {
    ErrorDialog::createForCurScene("DLT_NOTICE", -1, owner, dialogbutton_selector(Owner::onClose));
    pump.step(10);
    // The name belongs to another screen. An open dialog must leave it in the InputManager, or
    // that screen would never hear of its own button.
    release("Title.tap_button");
    pump.step(10);
    EXPECT_EQ(shown().size(), 1u);
    EXPECT_STREQ(input->getLastReleasedName(false), "Title.tap_button");
    EXPECT_TRUE(owner->buttons.empty());
}

TEST_F(ErrorDialogTest, BackKeyClosesOnlyTheNewestDialog) {
    ErrorDialog* first = ErrorDialog::createForCurScene("DLT_NOTICE", -1, owner, dialogbutton_selector(Owner::onClose));
    ErrorDialog* second = ErrorDialog::createForCurScene("DLT_NOTICE", -1, owner, dialogbutton_selector(Owner::onClose));
    pump.step(10);
    // The first dialog lies under the second, so its back key does nothing. Only the newest one
    // reacts, and it answers with DLG_BTN_CLOSE.
    first->keyBackClicked();
    pump.step(10);
    EXPECT_EQ(first->getState(), UIDialogBase::STATE_OPEN);
    second->keyBackClicked();
    pump.step(10);
    EXPECT_EQ(owner->buttons, std::vector<UIDialogBase::EDialogButton>{UIDialogBase::DLG_BTN_CLOSE});
    EXPECT_EQ(shown(), std::vector<ErrorDialog*>{first});
    first->keyBackClicked();  // now the newest
    pump.step(10);
    EXPECT_EQ(owner->buttons.size(), 2u);
    EXPECT_TRUE(shown().empty());
}

TEST_F(ErrorDialogTest, TheTutorialsLocksKeepTheBackKeyButNeverItsButtons) {
    auto* tutorial = new TutorialManager();
    // The tutorial waits and lets through a single name that is not one of the dialog's. The back
    // key obeys this lock, while the dialog's own buttons pass, so a dialog that comes up during a
    // locked step can still be answered.
    tutorial->mWaitState = 1;
    tutorial->mAllowedNames = {"CstMenu.next"};
    ErrorDialog* dialog = ErrorDialog::createForCurScene("DLT_NOTICE", -1, owner, dialogbutton_selector(Owner::onClose));
    pump.step(10);
    dialog->keyBackClicked();
    pump.step(10);
    EXPECT_EQ(dialog->getState(), UIDialogBase::STATE_OPEN);
    release("ErrorDlg.dialog_no");
    pump.step(10);
    EXPECT_EQ(owner->buttons, std::vector<UIDialogBase::EDialogButton>{UIDialogBase::DLG_BTN_NO});
    delete tutorial;
}

TEST_F(ErrorDialogTest, CloseWithoutAButtonAnswers27OnceAndASecondCloseIsRefused) {
    ErrorDialog* dialog = ErrorDialog::createForCurScene("DLT_NOTICE", -1, owner, dialogbutton_selector(Owner::onClose));
    // The first close starts the closing and returns true. The second finds it under way and
    // returns false, so there is still just one answer, with DLG_BTN_NONE for want of a button.
    EXPECT_TRUE(dialog->close());
    EXPECT_FALSE(dialog->close());
    pump.step(10);
    EXPECT_EQ(owner->buttons, std::vector<UIDialogBase::EDialogButton>{UIDialogBase::DLG_BTN_NONE});
}

TEST_F(ErrorDialogTest, TheBackdropDarkensTo067In14Frames) {
    ErrorDialog* dialog = ErrorDialog::createForCurScene("DLT_NOTICE", -1, nullptr, nullptr);
    GUIFadeNode* backdrop = dialog->getBackdrop();
    ASSERT_NE(backdrop, nullptr);
    // It opens with the screen base's scale-in.
    EXPECT_EQ(dialog->getOpenEffectState(), GUIBase::OPEN_EFFECT_OPENING);
    EXPECT_FLOAT_EQ(dialog->getScaleTween().mValue, GUIBase::kOpenEffectStartScale);
    EXPECT_EQ(backdrop->getParent(), dialog);
    EXPECT_LT(backdrop->getLocalZOrder(), 1);
    // Thirteen steps leave the backdrop short of 0.67 and still moving. The fourteenth reaches it
    // exactly and sets the step to 0, so the end value is met and not run past.
    pump.step(13);
    EXPECT_LT(backdrop->getAlpha(), 0.67f);
    EXPECT_GT(backdrop->getStep(), 0.f);
    pump.step(1);
    EXPECT_FLOAT_EQ(backdrop->getAlpha(), 0.67f);
    EXPECT_EQ(backdrop->getStep(), 0.f);
    EXPECT_EQ(dialog->getOpenEffectState(), GUIBase::OPEN_EFFECT_IDLE);
    EXPECT_FLOAT_EQ(dialog->getRootWidget()->getScaleX(), 1.f);
    backdrop->beClear(0.f);
    pump.step(7);
    EXPECT_FLOAT_EQ(backdrop->getAlpha(), 0.f);
    // Set only after the fade is over, the flag still takes effect on the next step. The dialog
    // goes on giving out the node, which now has no parent.
    backdrop->setRemoveWhenFaded(true);
    pump.step(1);
    EXPECT_EQ(dialog->getBackdrop()->getParent(), nullptr);
}

TEST_F(ErrorDialogTest, OwnerIsKeptUntilCalledAndLetGoWhenTheDialogGoesFirst) {
    bool calledDestroyed = false;
    auto* called = new Owner(&calledDestroyed);
    ErrorDialog::createForCurScene("DLT_NOTICE", -1, called, dialogbutton_selector(Owner::onClose));
    // The test gives up its own reference at once, so from here on only the dialog keeps the owner
    // alive for the answer.
    called->release();
    EXPECT_FALSE(calledDestroyed);
    pump.step(8);
    release("ErrorDlg.dialog_close");
    pump.step(10);
    EXPECT_TRUE(calledDestroyed);  // answered, then released

    bool droppedDestroyed = false;
    auto* dropped = new Owner(&droppedDestroyed);
    ErrorDialog* dialog = ErrorDialog::createForCurScene("DLT_NOTICE", -1, dropped,
                                                         dialogbutton_selector(Owner::onClose));
    dropped->release();
    // The dialog goes before any button was released. The owner is then let go without being
    // called, and as the dialog held the last reference this destroys it.
    dialog->closeAndRemove(false);
    EXPECT_TRUE(droppedDestroyed);  // never called, never left dangling
}

TEST_F(ErrorDialogTest, SceneEndingWithAnOpenDialogLetsItsOwnerGo) {
    bool destroyed = false;
    auto* owned = new Owner(&destroyed);
    ErrorDialog::createForCurScene("DLT_NOTICE", -1, owned, dialogbutton_selector(Owner::onClose));
    owned->release();
    // The old scene goes in the next step and takes the dialog along without a close. The owner
    // must be released on this way too.
    director()->replaceScene(engine::Scene::create());
    pump.step();
    EXPECT_TRUE(destroyed);
}

TEST_F(ErrorDialogTest, ErrorTextOpensItsOwnRecordOrTheConnectionErrorWithTheCode) {
    // The code becomes part of the record's ID, so 1234 looks for DLT_PHPERR_1234. As that record
    // exists, its text is shown with "%d" left unfilled.
    ErrorDialog* own = ErrorDialog::createWithErrorText(1234, scene, nullptr, nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->getDialogID(), "DLT_PHPERR_1234");
    EXPECT_EQ(labelText(own, "dialog_text"), "Server says %d");
    // The same code once its own record is gone.
    testkit::useDialogRecords(R"({"dlgTID":"DLT_ERR_CONNECT","b1btn":1})");
    // Now only the connection error has a record. The dialog falls back to it, and the code goes
    // into the text so that it is not lost.
    ErrorDialog* fallback = ErrorDialog::createWithErrorText(1234, scene, nullptr, nullptr);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getDialogID(), "DLT_ERR_CONNECT");
    EXPECT_EQ(labelText(fallback, "dialog_text"), "Error 1234, try %d");
    EXPECT_TRUE(shows(fallback, "ErrorDlg.dialog_ok"));
}

TEST_F(ErrorDialogTest, AnAnnouncementFillsTheScrollViewAndEmptyMarkupLeavesItEmpty) {
    // The markup takes the place of the record's text: the plain label is hidden and one rich text
    // is put into the scroll view.
    ErrorDialog* dialog = ErrorDialog::createWithAnnounce("DLT_NOTICE", -1, scene, nullptr, nullptr,
                                                          "<News/c=red> of the day");
    ASSERT_NE(dialog, nullptr);
    auto* view = dynamic_cast<engine::ui::ScrollView*>(
        GUIBase::getChildByNameRec(dialog->getRootWidget(), "richScrollView"));
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(dialog->getUILabel("dialog_text")->isVisible());
    EXPECT_EQ(view->getInnerContainer()->getChildrenOfType<engine::ui::RichText>().size(), 1u);

    for (const char* markup : {""}) {
        // Empty markup is no failure. The dialog is built all the same and its scroll view stays
        // without a rich text.
        ErrorDialog* empty = ErrorDialog::createWithAnnounce("DLT_NOTICE", -1, scene, nullptr, nullptr, markup);
        ASSERT_NE(empty, nullptr) << markup;
        auto* emptyView = dynamic_cast<engine::ui::ScrollView*>(
            GUIBase::getChildByNameRec(empty->getRootWidget(), "richScrollView"));
        EXPECT_TRUE(emptyView->getInnerContainer()->getChildrenOfType<engine::ui::RichText>().empty()) << markup;
    }
}

TEST_F(ErrorDialogTest, TheWhiteListKeepsTheServersThisVersionMeetsAndAButtonSwitchesToOne) {
    // Hosts are measured against this domain, so it has to be set before the list is read.
    Util::HttpManager::getInstance()->setDomain("gs.vornhall.example");
    // The list is cut at commas and its first piece is a heading. Each other piece gives a zone
    // ID, a host and the version it needs. The middle server asks for 3100000 and is left out,
    // while 3000000 and 3080000 are met.
    const char* list = "head,10:a.gs.vornhall.example:3000000,11:b.gs.vornhall.example:3100000,"
                       "12:c.gs.vornhall.example:3080000";
    ErrorDialog* dialog = ErrorDialog::createWithWhiteList("DLT_NONE", -1, list, scene, owner,
                                                           dialogbutton_selector(Owner::onClose));
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isWhiteListMode());
    EXPECT_EQ(dialog->getServerDomains(),
              (std::vector<std::string>{"a.gs.vornhall.example", "c.gs.vornhall.example"}));
    EXPECT_EQ(dialog->getZoneIds(), (std::vector<std::string>{"10", "12"}));
    auto* view = dynamic_cast<engine::ui::ListView*>(GUIBase::getChildByNameRec(dialog->getRootWidget(), "whiteListView"));
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->getItems().size(), 2u);
    // Buttons are numbered by their place among the servers that were kept, so zone 12 is number 1
    // although it stood third in the list.
    EXPECT_EQ(view->getItems()[1]->getName(), "ErrorDlg.dialog_whitelist_1");
    EXPECT_FALSE(shows(dialog, "ErrorDlg.dialog_close"));
    EXPECT_FALSE(shows(dialog, "ErrorDlg.dialog_ok"));
    EXPECT_FALSE(shows(dialog, "ErrorDlg.dialog_whitelist"));

    pump.step(8);
    // The number at the end of the name picks the server. Its zone ID goes to the game role as a
    // number and its host becomes the new domain.
    release("ErrorDlg.dialog_whitelist_1");
    pump.step(10);
    EXPECT_EQ(TolqSdkHelper::getInstance()->getGameRole().getZoneId(), 12);
    EXPECT_EQ(TolqSdkHelper::getInstance()->getGameRole().getZoneName(), "Vornhall");
    EXPECT_EQ(Util::HttpManager::getInstance()->getDomain(), "c.gs.vornhall.example");
    // A server button has no answer value of its own, so the owner is told DLG_BTN_NONE.
    EXPECT_EQ(owner->buttons, std::vector<UIDialogBase::EDialogButton>{UIDialogBase::DLG_BTN_NONE});
    EXPECT_TRUE(shown().empty());
}

TEST_F(ErrorDialogTest, AWhiteListButtonWithoutAListedIndexSwitchesNothing) {
    Util::HttpManager::getInstance()->setDomain("gs.vornhall.example");
    ErrorDialog::createWithWhiteList("DLT_NONE", -1, "h,1:gs.vornhall.example:1", scene, nullptr, nullptr);
    pump.step(8);
    // The list holds one server, number 0. The index 7 points past it, so the domain and the zone
    // ID must stay as they were.
    release("ErrorDlg.dialog_whitelist_7");
    pump.step(10);
    EXPECT_EQ(Util::HttpManager::getInstance()->getDomain(), "gs.vornhall.example");
    EXPECT_EQ(TolqSdkHelper::getInstance()->getGameRole().getZoneId(), 0);
}

// A layout that does not load gives no dialog, and the half-built one (its
// backdrop, whatever widgets were made) goes with everything it held.
TEST_F(ErrorDialogTest, ALayoutThatDoesNotLoadGivesNoDialogAndLeavesNothingAlive) {
    // mkdtemp writes the final name over the X's, so this must be an array that can be changed and
    // not a pointer to a literal.
    char pattern[] = "/tmp/errordialog-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    {
        // What every dialog shares (the shader programs, the sheets) is made once and kept.
        engine::AutoreleasePool pool;
        // Made once before anything is counted. Otherwise the shared objects made along the way
        // would look like leftovers of the first failed dialog.
        ASSERT_NE(ErrorDialog::create("DLT_NOTICE", nullptr, nullptr, nullptr), nullptr);
    }
    const std::vector<std::string> paths = files->getSearchPaths();
    // The flag puts the folder in front of the other search paths, so the file written below is
    // found before the packaged layout of the same name.
    files->addSearchPath(folder, true);
    // Four ways for a layout to fail: text that breaks off, an array in place of an object, an
    // empty file and a root that is no object.
    for (const char* text : {"{\"root\": {\"type\": \"Panel\", \"children\": [", "[1, 2]", "", "{\"root\": 7}"}) {
        SCOPED_TRACE(text);
        std::ofstream(folder + "/" + ErrorDialog::kLayoutFile) << text;
        // Objects that wait in the frame's pool still count as alive. Emptying it before both
        // counts keeps them out of the comparison.
        engine::AutoreleasePool::framePool().clear();
        const std::size_t before = engine::Ref::liveObjectCount();
        {
            // The inner pool ends before the second count, so whatever the failed creates left in
            // it is gone by then.
            engine::AutoreleasePool pool;
            EXPECT_EQ(ErrorDialog::create("DLT_NOTICE", scene, nullptr, nullptr), nullptr);
            EXPECT_EQ(ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", 3, nullptr, nullptr, nullptr), nullptr);
        }
        engine::AutoreleasePool::framePool().clear();
        EXPECT_EQ(engine::Ref::liveObjectCount(), before);
        EXPECT_TRUE(shown().empty());
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    // The folder no longer exists, so the old paths have to be back before the packaged layout can
    // load again.
    files->setSearchPaths(paths);
    // The packaged layout builds it again.
    EXPECT_NE(ErrorDialog::create("DLT_NOTICE", scene, nullptr, nullptr), nullptr);
}

TEST(ErrorDialogWhiteList, OnlyCompleteEntriesOfAllowedHostsThisVersionMeets) {
    // These tests have no fixture to clean up around them, so they reset the shared state before
    // and after themselves.
    engine::resetAllState();
    Util::HttpManager::getInstance()->setDomain("gs.vornhall.example");
    // A server is kept if its version is at most 3080000, since 3080001 is already refused. Its
    // host must be the domain itself or end with a dot and the domain: "EU.gs.vornhall.example"
    // passes and "xgs.vornhall.example" does not. Fields after the third are ignored.
    const struct {
        const char* list;
        std::vector<std::string> domains;
    } cases[] = {
        {"", {}},
        {"1:gs.vornhall.example:1", {}},  // the first piece is a heading
        {"h,1:gs.vornhall.example:3080000", {"gs.vornhall.example"}},
        {"h,1:gs.vornhall.example:3080001", {}},
        {"h,1:gs.vornhall.example,2::,3", {}},  // fewer than three fields, an empty domain
        {"h,1:gs.vornhall.example:abc", {}},    // no version to meet
        {"h,1:evil.example:1,2:gs.vornhall.example.evil.example:1,3:xgs.vornhall.example:1", {}},
        {"h,1:https//gs.vornhall.example:1,2:gs.vornhall.example/api:1,3:a b:1", {}},
        {"h,1:localhost:1,2:127.0.0.1:1", {}},  // loopback only against a development server
        {"h,1:EU.gs.vornhall.example:1:extra", {"EU.gs.vornhall.example"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> domains;
        for (const auto& e : ErrorDialog::parseWhiteList(c.list, ErrorDialog::kAppVersion)) domains.push_back(e.domain);
        EXPECT_EQ(domains, c.domains) << c.list;
    }
    // With a loopback address as the current domain, the two loopback hosts refused above are both
    // kept.
    Util::HttpManager::getInstance()->setDomain("127.0.0.1:8080");
    EXPECT_EQ(ErrorDialog::parseWhiteList("h,1:localhost:1,2:127.0.0.1:1", ErrorDialog::kAppVersion).size(), 2u);
    engine::resetAllState();
}

TEST(ErrorDialogNoScene, ForCurrentSceneIsNullWithoutARunningScene) {
    engine::resetAllState();
    // Unlike create() with a null layer, which still builds a dialog, this call gives null when no
    // scene is running.
    EXPECT_EQ(ErrorDialog::createForCurScene("DLT_ERR_CONNECT", 3, nullptr, nullptr), nullptr);
    engine::resetAllState();
}

}  // namespace
