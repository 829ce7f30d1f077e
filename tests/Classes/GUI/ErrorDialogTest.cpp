#include "GUI/ErrorDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "GUI/InputManager.h"
#include "Util/TextManager.h"
#include "engine/base/ResetRegistry.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/scene/Scene.h"
#include "support/EngineTest.h"

namespace {

class Owner : public engine::Ref {
public:
    explicit Owner(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Owner() override {
        if (destroyed_) *destroyed_ = true;
    }
    void onClose(UIDialogBase::EDialogButton button) { buttons.push_back(button); }
    std::vector<UIDialogBase::EDialogButton> buttons;

private:
    bool* destroyed_;
};

class ErrorDialogTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Util::TextManager::getInstance()->initWithJsonText(
            R"({"ParamArray":[{"tid":"DLT_ERR_CONNECT","txtString":"Error %d, try %d"},
                              {"tid":"DLT_NOTICE","txtString":"Plain notice"}]})");
        scene = startScene();
        input = InputManager::getInstance();
        owner = new Owner();
    }
    void TearDown() override {
        EngineTest::TearDown();
        owner->release();
    }
    void release(const char* name) { input->touchEvent(name, InputManager::TOUCH_EVENT_ENDED); }
    std::vector<ErrorDialog*> shown() const { return scene->getChildrenOfType<ErrorDialog>(); }

    engine::Scene* scene = nullptr;
    InputManager* input = nullptr;
    Owner* owner = nullptr;
};

TEST_F(ErrorDialogTest, MessageTakesTheCodeIntoItsFirstPlaceholder) {
    ErrorDialog* withCode = ErrorDialog::createWithErrorCode("DLT_ERR_CONNECT", 42, scene, nullptr, nullptr);
    ErrorDialog* without = ErrorDialog::create("DLT_ERR_CONNECT", scene, nullptr, nullptr);
    ErrorDialog* notice = ErrorDialog::createWithErrorCode("DLT_NOTICE", 7, scene, nullptr, nullptr);
    ErrorDialog* unknown = ErrorDialog::create("DLT_MISSING", scene, nullptr, nullptr);
    EXPECT_EQ(withCode->getMessage(), "Error 42, try %d");
    EXPECT_EQ(without->getMessage(), "Error %d, try %d");
    EXPECT_EQ(notice->getMessage(), "Plain notice");
    EXPECT_EQ(unknown->getMessage(), " ");
    EXPECT_EQ(shown().size(), 4u);
    EXPECT_EQ(withCode->getLocalZOrder(), UIDialogBase::kOpenZOrder);
    EXPECT_EQ(withCode->getTouchPriority(), -200);
}

TEST_F(ErrorDialogTest, WithoutALayerItIsBuiltButNotOpened) {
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
    EXPECT_EQ(dialog->btnNameToType("ErrorDlg.dialog_ruby"), UIDialogBase::DLG_BTN_NONE);
    EXPECT_EQ(dialog->btnNameToType(""), UIDialogBase::DLG_BTN_NONE);
}

TEST_F(ErrorDialogTest, ClosesWithTheReleasedButtonCallsBackOnceAndRemovesItself) {
    ErrorDialog* dialog = ErrorDialog::createForCurScene("DLT_ERR_CONNECT", 5, owner, dialogbutton_selector(Owner::onClose));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(ErrorDialog::sLastButton, UIDialogBase::DLG_BTN_NONE);
    release("ErrorDlg.dialog_yes");
    pump.step(3);  // still opening: the release waits
    EXPECT_EQ(dialog->getState(), UIDialogBase::STATE_OPENING);
    EXPECT_NE(input->getLastReleasedName(false), nullptr);
    pump.step(5);
    EXPECT_EQ(dialog->getState(), UIDialogBase::STATE_CLOSING);
    EXPECT_EQ(input->getLastReleasedName(false), nullptr);  // taken
    EXPECT_TRUE(owner->buttons.empty());
    pump.step(8);
    EXPECT_EQ(owner->buttons, std::vector<UIDialogBase::EDialogButton>{UIDialogBase::DLG_BTN_YES});
    EXPECT_EQ(ErrorDialog::sLastButton, UIDialogBase::DLG_BTN_YES);
    EXPECT_TRUE(shown().empty());
    pump.step(10);
    EXPECT_EQ(owner->buttons.size(), 1u);
}

TEST_F(ErrorDialogTest, ReleasesOfOtherScreensAreLeftAlone) {
    ErrorDialog::createForCurScene("DLT_NOTICE", -1, owner, dialogbutton_selector(Owner::onClose));
    pump.step(10);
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

TEST_F(ErrorDialogTest, CloseWithoutAButtonAnswers27OnceAndASecondCloseIsRefused) {
    ErrorDialog* dialog = ErrorDialog::createForCurScene("DLT_NOTICE", -1, owner, dialogbutton_selector(Owner::onClose));
    EXPECT_TRUE(dialog->close());
    EXPECT_FALSE(dialog->close());
    pump.step(10);
    EXPECT_EQ(owner->buttons, std::vector<UIDialogBase::EDialogButton>{UIDialogBase::DLG_BTN_NONE});
}

TEST_F(ErrorDialogTest, OwnerIsKeptUntilCalledAndLetGoWhenTheDialogGoesFirst) {
    bool calledDestroyed = false;
    auto* called = new Owner(&calledDestroyed);
    ErrorDialog::createForCurScene("DLT_NOTICE", -1, called, dialogbutton_selector(Owner::onClose));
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
    dialog->closeAndRemove(false);
    EXPECT_TRUE(droppedDestroyed);  // never called, never left dangling
}

TEST_F(ErrorDialogTest, SceneEndingWithAnOpenDialogLetsItsOwnerGo) {
    bool destroyed = false;
    auto* owned = new Owner(&destroyed);
    ErrorDialog::createForCurScene("DLT_NOTICE", -1, owned, dialogbutton_selector(Owner::onClose));
    owned->release();
    director()->replaceScene(engine::Scene::create());
    pump.step();
    EXPECT_TRUE(destroyed);
}

TEST(ErrorDialogNoScene, ForCurrentSceneIsNullWithoutARunningScene) {
    engine::resetAllState();
    EXPECT_EQ(ErrorDialog::createForCurScene("DLT_ERR_CONNECT", 3, nullptr, nullptr), nullptr);
    engine::resetAllState();
}

}  // namespace
