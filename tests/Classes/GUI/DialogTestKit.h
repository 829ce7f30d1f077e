/*
 * Gives each dialog test a fixed set of records and texts, so the buttons and words a test expects
 * follow from what SetUp loads. A test creates a dialog on the scene, names a button with
 * release() and steps the pump. The dialog picks the name up from the InputManager on one of those
 * steps, and its answer ends up in the owner's list.
 */
#pragma once
// The dialog tests' fixture: a running scene, the packaged layouts, a text
// table and dialog records of every button kind, an owner that records its
// answers, and releases of buttons by name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/InputManager.h"
#include "GUI/UIDialogBase.h"
#include "Util/TextManager.h"
#include "engine/scene/Scene.h"
#include "support/DialogKit.h"
#include "support/EngineTest.h"

namespace dialogtest {

class Owner : public engine::Ref {
public:
    // The flag is written in the destructor, so it has to outlive the owner. Null means that
    // nobody asks.
    explicit Owner(bool* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Owner() override {
        if (destroyed_) *destroyed_ = true;
    }
    void onClose(UIDialogBase::EDialogButton button) { buttons.push_back(button); }
    std::vector<UIDialogBase::EDialogButton> buttons;

private:
    bool* destroyed_;
};

class DialogTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testkit::usePackagedLayouts();
        // The master data owns the text table: it comes first.
        testkit::useDialogRecords(
            R"({"dlgTID":"DLT_ERR_CONNECT","ttlTID":"DLG_TTL_ERROR","b1btn":1},
               {"dlgTID":"DLT_NOTICE","ttlTID":"DLG_TTL_ERROR","b1btn":2},
               {"dlgTID":"DLT_PHPERR_1234","b1btn":1},
               {"dlgTID":"DLT_NONE","b1btn":0},
               {"dlgTID":"DLT_TXT_OK","b1btn":1},{"dlgTID":"DLT_TXT_YESNO","b1btn":2},
               {"dlgTID":"DLT_TXT_CONSENT","b1btn":12,"b1TID":"BTN_CONSENT"},
               {"dlgTID":"DLT_TXT_TERMS","b1btn":12,"b2btn":13,"b1TID":"BTN_CONSENT","b2TID":"BTN_POLICY"},
               {"dlgTID":"DLT_MSG_Agreement_update","b1btn":12,"b2btn":13,"b1TID":"BTN_CONSENT",
                "b2TID":"BTN_POLICY"})");
        // The first text has two placeholders, so a test can see that a code fills only the first.
        Util::TextManager::getInstance()->initWithJsonText(
            R"({"ParamArray":[{"tid":"DLT_ERR_CONNECT","txtString":"Error %d, try %d"},
                              {"tid":"DLT_NOTICE","txtString":"Plain notice"},
                              {"tid":"DLT_PHPERR_1234","txtString":"Server says %d"},
                              {"tid":"DLG_TTL_ERROR","txtString":"Error"},
                              {"tid":"BTN_OK","txtString":"OK!"},{"tid":"BTN_YES","txtString":"Yes!"},
                              {"tid":"BTN_NO","txtString":"No!"},{"tid":"BTN_CONSENT","txtString":"Agree"},
                              {"tid":"BTN_POLICY","txtString":"Terms"},
                              {"tid":"DLT_TXT","txtString":"Text body"}]})");
        scene = startScene();
        input = InputManager::getInstance();
        // The fixture holds this one reference, and dialogs add their own.
        owner = new Owner();
    }
    void TearDown() override {
        // The engine goes first, so a dialog still open at the end finds its owner alive.
        EngineTest::TearDown();
        owner->release();
    }
    // Only notes the release. Nothing reacts until the pump steps.
    void release(const char* name) { input->touchEvent(name, InputManager::TOUCH_EVENT_ENDED); }
    // Visible and enabled: shown and drawn.
    static bool shows(GUIBase* screen, const char* name) {
        engine::ui::Widget* w = GUIBase::getChildByNameRec(screen->getRootWidget(), name);
        return w && w->isVisible() && w->isEnabled();
    }
    template <class D>
    std::vector<D*> shown() const {
        return scene->getChildrenOfType<D>();
    }

    engine::Scene* scene = nullptr;
    InputManager* input = nullptr;
    Owner* owner = nullptr;
};

}  // namespace dialogtest
