// The option setting, shout and record screens on their packaged layouts and
// texts, shown by the option window in the town's window frame, with the
// fake game server answering their requests and "option/setOptions".

#include <gtest/gtest.h>

#include <algorithm>

#include "../TownMenuKit.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/OptionInfo.h"
#include "Event/UIOptionContact.h"
#include "Event/UIOptionDataChange.h"
#include "Event/UITopix.h"
#include "GUI/InputManager.h"
#include "engine/base/Log.h"
#include "engine/io/UserDefault.h"
#include "libs/TolqSdk/TolqSdkHelper.h"
#include "../../../support/DialogKit.h"
#include "Event/UIOptionCtrl.h"
#include "Event/UIOptionFaq.h"
#include "Event/UIOptionGraphic.h"
#include "Event/UIOptionNameChange.h"
#include "Event/UIOptionRecords.h"
#include "Event/UIOptionSettings.h"
#include "Event/UIOptionShout.h"
#include "GUI/UITextDialog.h"
#include "Util/SaveData.h"
#include "Util/StringUtil.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "java/JavaRegistry.h"
#include "libs/LibPlatformMisc/OpenUrl.h"
#include "libs/LibPlatformMisc/UriEncode.h"
#include "Util/Sound/SoundManager.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"

namespace apitest {
namespace {

using CslTown::OptionInfo;
using CslTown::UIOptionCtrl;
using CslTown::UIOptionPush;
using CslTown::UIOptionShout;
using CslTown::UIOptionSound;
using CslTown::UIOptionTrophyPt;
using engine::ui::Widget;

// Shared base of the option tests. The window is reached through UIOptionCtrl::mpInstance, the
// player's option record through options(), and requests are counted on the fake server. A typical
// test opens a screen with open(type), touches buttons by name with release(), leaves with back()
// and then compares the record, the widgets and the last request sent. TownTransferTest below
// builds on it.
class TownOptionsTest : public TownMenuTest {
protected:
    // The base set-up comes first because gui, which the frame is added to, and player, which
    // options() reads, belong to it. Save record 3 is removed so that values stored by an earlier
    // test, such as a volume or a chat switch, cannot come back in this one.
    void SetUp() override {
        TownMenuTest::SetUp();
        loadDialogTexts();
        Util::SaveData::get(3);
        Util::SaveData::remove(3);
        sound = Sound::SoundManager::create();
        ASSERT_NE(sound, nullptr);
        // This is the fixture's own reference, given back in TearDown. Several tests replace the
        // running scene, and the pointer has to stay usable after that to check which scene the
        // sound node ended up in.
        sound->retain();
        frame = CslTownBasisWindow::create();
        frame->addTo(gui, 10);
        options().clear();
    }
    void TearDown() override {
        // The window goes first, while the frame, the controller and the scene are still there,
        // and gets one frame to finish closing. The base tear-down runs last because the steps
        // before it still use the pump and the sound node.
        if (UIOptionCtrl* w = UIOptionCtrl::mpInstance) w->close();
        pump.step(1);
        // An empty savedPaths means useFaqFile was not called, so the search paths are as they
        // were and must not be overwritten with an empty list.
        if (!savedPaths.empty()) engine::FileUtils::getInstance()->setSearchPaths(savedPaths);
        // msLastErr is static and outlives the test. Without the reset, an error code scripted
        // here would still be set when the next test starts.
        CslTown::ActCmdMgr::msLastErr = 0;
        Util::SaveData::remove(3);
        sound->release();
        TownMenuTest::TearDown();
    }
    OptionInfo& options() { return player->mOptionInfo; }
    void logoutRoad(bool started);
    // The option window at a window type, its screen shown (its request answered).
    UIOptionCtrl* open(int type) {
        // The count is read before the window opens, since the screen may send its request during
        // openOption. Read afterwards, it could already include that request, and the wait below
        // would look for a second one that does not come.
        const size_t before = server.envelopeCount();
        // These four types, the ruby and trophy records and the two shout screens, ask the server
        // for their contents when shown. For the others no request is expected: open(3), for
        // example, must not wait for one, or it would time out and return null.
        const bool asks = type == 6 || type == 14 || type == 15 || type == 17;
        controller->openOption(nullptr, type, false);
        UIOptionCtrl* window = UIOptionCtrl::mpInstance;
        if (!window || !window->getScreen()) return nullptr;
        // Three conditions have to hold together: the screen is visible, no request is running,
        // and an asking screen has had its answer. Idle alone would also be true in the moment
        // before the request goes out. A timeout gives null, which callers catch with ASSERT_NE.
        if (!waitFor([&] {
                return window->getScreen()->isVisible() && idle() && (!asks || server.envelopeCount() > before);
            }))
            return nullptr;
        pump.step(1);
        return window;
    }
    // The cast gives null when no window is open, when it has no screen, and when the screen is of
    // another type. One check against null therefore covers all three, and tests can use it to
    // prove which screen is showing.
    template <class T>
    T* screen() {
        return UIOptionCtrl::mpInstance ? dynamic_cast<T*>(UIOptionCtrl::mpInstance->getScreen()) : nullptr;
    }
    // The frame's back button, then, when leaving sends the options, the answer.
    void back(bool sends = true) {
        // Pass false when leaving sends nothing: a record screen, the list itself, or a step back
        // inside the FAQ or transfer screen. With true the helper waits for a new answer, so on
        // such a screen it would fail by timeout.
        const size_t before = server.envelopeCount();
        frame->pushBack();
        pump.step(1);
        if (sends) {
            // An ASSERT in a helper returns from the helper alone. The calling test is marked as
            // failed but goes on with its next line, so later failures in the same test may just
            // follow from this one.
            ASSERT_TRUE(waitFor([&] { return server.envelopeCount() > before && idle(); }));
        }
        pump.step(1);
    }
    // A button's release, then the answer of the request it sent.
    void releaseAndWait(const std::string& name) {
        // The count is taken before the touch, so an answer arriving in the same frame still
        // counts as new. Use this for buttons that send a request; a button that just changes the
        // screen needs plain release(), or the wait runs out.
        const size_t before = server.envelopeCount();
        release(name);
        ASSERT_TRUE(waitFor([&] { return server.envelopeCount() > before && idle(); }));
        pump.step(1);
    }
    // A hidden button could still take touches, and a visible one could ignore them, so both flags
    // are tested. A missing widget counts as not shown, which lets a failed look-up by name fail
    // the expectation instead of crashing.
    static bool shown(Widget* w) { return w && w->isVisible() && w->isTouchEnabled(); }
    static std::string labelText(Widget* root, const char* name) {
        auto* l = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(root, name));
        return l ? l->getStringValue() : "<none>";
    }
    static std::string text(const char* id) { return Util::TextManager::getInstance()->getText(id); }

    // "MasterFaq.json" read from a folder of its own holding this text.
    void useFaqFile(const std::string& text) {
        // The folder is put at the front of the search paths, so its MasterFaq.json is found
        // before the packaged one. The original paths are saved on the first call alone, and the
        // new list is built from that copy. Calling this several times in a test overwrites the
        // file without stacking the folder or losing the paths TearDown restores.
        auto* files = engine::FileUtils::getInstance();
        if (savedPaths.empty()) savedPaths = files->getSearchPaths();
        const std::string dir = files->getWritablePath() + "faq_sample/";
        files->createDirectory(dir);
        ASSERT_TRUE(files->writeStringToFile(text, dir + "MasterFaq.json"));
        std::vector<std::string> paths = savedPaths;
        paths.insert(paths.begin(), dir);
        files->setSearchPaths(paths);
    }
    static std::vector<std::string> names(const std::vector<Widget*>& widgets) {
        std::vector<std::string> out;
        for (Widget* w : widgets) out.push_back(w->getName());
        return out;
    }
    // A row without a "text_name" label counts as not yellow. The colour compared is full red and
    // green without blue.
    static bool isYellow(Widget* w) {
        auto* l = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(w, "text_name"));
        return l && l->getColor() == engine::Color3B(255, 255, 0);
    }
    // The lead line of the screen shown.
    std::string lead() {
        // GUIBase is the common base of the screens, so this works for both FAQ screens without
        // naming their type. The FAQ tests use it to read the path of titles the player has gone
        // through.
        auto* shown = screen<GUIBase>();
        return labelText(shown ? shown->getRootWidget() : nullptr, "text_lead");
    }

    // Holds one reference from SetUp to TearDown.
    Sound::SoundManager* sound = nullptr;
    // Added to gui in SetUp and not retained here. Tests press its back and close buttons the way
    // a player would, instead of calling the option window directly.
    CslTownBasisWindow* frame = nullptr;
    std::vector<std::string> savedPaths;  // the search paths before useFaqFile
};

// --- the record and what leaving sends

TEST_F(TownOptionsTest, AFreshRecordHasEverySwitchOnFullVolumeAndFullRendering) {
    // Built by the constructor alone, without initWithJson, so these are the values that stand
    // when the server has sent nothing. Note that 0 is full rendering, while for the switches 1
    // means on.
    const OptionInfo fresh;
    for (int v : {fresh.levelup, fresh.wanted, fresh.researchComp, fresh.assaultReport, fresh.fullTrainingPoint,
                  fresh.trainingResult, fresh.treasureHuntComplete, fresh.multiQuest, fresh.chatToLeague,
                  fresh.chatMessage, fresh.chatApplication, fresh.chatAdmission, fresh.music, fresh.soundEffect,
                  fresh.friendVersus, fresh.showShout, fresh.battleAudience, fresh.adminNotification,
                  fresh.displayAdvantage})
        EXPECT_EQ(v, 1);
    EXPECT_EQ(fresh.masterBgmVolume, 100);
    EXPECT_EQ(fresh.masterSeVoiceVolume, 100);
    EXPECT_EQ(fresh.graphicRender, 0);
    // graphicRender holds the choice on the screen and prevGraphicRender the one in force. They
    // start equal, so a fresh record has no rendering change waiting.
    EXPECT_EQ(fresh.prevGraphicRender, 0);
    EXPECT_EQ(fresh.language, 0);
    EXPECT_EQ(fresh.fastFriendTraining, 0);
}

TEST_F(TownOptionsTest, ACopiedRecordHoldsEveryFieldUnderACountOfItsOwn) {
    // The records are created with new because they are reference counted. The count starts at 1
    // and the retain below makes it 2, so a copy that took over the count would show 2 instead of
    // 1.
    auto* original = new OptionInfo();
    // Nearly all values differ from a fresh record's defaults, so a field the copy forgot would
    // keep its default and show up. The two volumes differ from each other, 37 and 58, to reveal a
    // mix-up between them.
    original->initWithJson(parse(R"({"levelup": 0, "wanted": 0, "researchComp": 0, "assaultReport": 0,
        "fullTrainingPoint": 0, "trainingResult": 0, "treasureHuntComplete": 0, "multiQuest": 0,
        "chatToLeague": 0, "chatMessage": 0, "music": 0, "soundEffect": 0, "language": 2, "friendVersus": 0,
        "graphicRender": 1, "showShout": 0, "battleAudience": 0, "adminNotification": 0,
        "fastFriendTraining": 3, "displayAdvantage": 0, "masterBgmVolume": 37, "masterSeVoiceVolume": 58})"));
    // The JSON set both graphicRender and prevGraphicRender to 1. Changing just the first makes
    // them 0 and 1, so a copy that derived one from the other would fail the check on
    // prevGraphicRender.
    original->graphicRender = 0;  // changed on a screen, not yet sent
    original->retain();
    auto* copy = new OptionInfo(*original);
    EXPECT_EQ(copy->getReferenceCount(), 1u);
    EXPECT_EQ(copy->getParamAll(), original->getParamAll());
    EXPECT_EQ(copy->getParamAll().at("masterBgmVolume"), 37);
    // getParamAll is compared as a whole above, but it gives just the fields meant for the server.
    // These four are outside it and are compared one by one through member pointers, with the name
    // as the failure message.
    const std::pair<int OptionInfo::*, const char*> unsent[] = {{&OptionInfo::language, "language"},
                                                                {&OptionInfo::prevGraphicRender, "prevGraphicRender"},
                                                                {&OptionInfo::chatApplication, "chatApplication"},
                                                                {&OptionInfo::chatAdmission, "chatAdmission"}};
    for (const auto& f : unsent) EXPECT_EQ(copy->*f.first, original->*f.first) << f.second;
    EXPECT_EQ(copy->language, 2);
    EXPECT_EQ(copy->prevGraphicRender, 1);
    EXPECT_EQ(copy->isLastSaveFailed(), original->isLastSaveFailed());
    EXPECT_EQ(copy->isReentryRequested(), original->isReentryRequested());
    copy->release();
    // The copy has been released and is gone. Had it shared its count with the original, the
    // original would now stand at 1, and the two releases below would be one too many.
    EXPECT_EQ(original->getReferenceCount(), 2u) << "the copy's count is not the original's";
    EXPECT_EQ(original->fastFriendTraining, 3);
    // Two releases for two references: one from the retain, one from new. The second destroys the
    // record, so nothing may read it afterwards.
    original->release();
    original->release();
}

// The chat room switches are not the server's: they come back from save
// record 3 at the next start instead of switching on again.
TEST_F(TownOptionsTest, TheChatRoomSwitchesAreKeptInSaveRecordThreeAcrossAStart) {
    // Master value 646 brings rows 7 and 8 into the notification list, as the table of the rows
    // test shows. The two chat room buttons released below depend on it.
    setValues(R"({"id": 646, "value": 1})");
    ASSERT_NE(open(7), nullptr);
    release("OptionPush.apply_on");
    release("OptionPush.admission_on");
    EXPECT_EQ(options().chatApplication, 0);
    EXPECT_EQ(options().chatAdmission, 0);
    back();
    EXPECT_EQ(count("option/setOptions"), 1);
    // The record is sent as one object under "options". Had the two chat room switches been
    // included, its size would be 23 instead of 21.
    const Json::Value sent = lastAction("option/setOptions")["options"];
    EXPECT_EQ(sent.size(), 21u) << "the switches are not sent";
    // The default of -1 separates the cases: 0 means the switched-off state was stored, -1 would
    // mean that nothing was written to record 3 at all.
    EXPECT_EQ(Util::SaveData::getInt(3, "CHAT_APPLICATION_ENABLE", -1), 0);
    EXPECT_EQ(Util::SaveData::getInt(3, "CHAT_ADMISSION_ENABLE", -1), 0);

    // A second record stands in for the one built at the next start. Its constructor sets both
    // switches to 1 and the JSON does not mention them, so a 0 afterwards can have come from
    // nowhere but save record 3.
    OptionInfo restarted;
    restarted.initWithJson(parse(R"({"music": 1})"));
    EXPECT_EQ(restarted.chatApplication, 0);
    EXPECT_EQ(restarted.chatAdmission, 0);
}

TEST_F(TownOptionsTest, LeavingASettingScreenSendsTheRecordOnceAndARecordScreenSendsNothing) {
    // Each row pairs a window type with the number of "option/setOptions" requests that leaving it
    // must cause. Seven setting screens send one, even though nothing was changed on them, and the
    // three record screens send none.
    const struct {
        int type;
        int sent;
    } cases[] = {{3, 1}, {4, 1}, {7, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {6, 0}, {16, 0}, {17, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The server counts over the whole test, so each round looks at the difference from here
        // and not at the total.
        const int before = count("option/setOptions");
        UIOptionCtrl* window = open(c.type);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(frame->isOpen());
        back(c.sent != 0);
        EXPECT_EQ(count("option/setOptions") - before, c.sent);
        ASSERT_EQ(UIOptionCtrl::mpInstance, window) << "back to the list";
        EXPECT_NE(dynamic_cast<CslTown::UIOptionList*>(window->getScreen()), nullptr);
        EXPECT_EQ(window->getPage(), 0);
        // On the list the back key closes the whole menu, whereas on a screen back led to the
        // list. The frame given afterwards lets the closing finish before mpInstance is checked.
        window->keyBackClicked();
        pump.step(1);
        EXPECT_EQ(UIOptionCtrl::mpInstance, nullptr);
        EXPECT_FALSE(frame->isOpen());
    }
}

// --- on/off screens

TEST_F(TownOptionsTest, OnlyTheButtonNamingTheStateIsShownAndTouchingItSwitches) {
    // The member pointer lets one loop read three different fields of the record. The on button is
    // the one showing while the field is 1, so releasing it switches the setting off.
    const struct {
        int type;
        const char* on;
        const char* off;
        int OptionInfo::*field;
    } cases[] = {
        {12, "OptionFriendAtk.button_on", "OptionFriendAtk.button_off", &OptionInfo::friendVersus},
        {4, "OptionWatch.button_permit", "OptionWatch.button_ban", &OptionInfo::battleAudience},
        {14, "OptionShout.button_switch_on", "OptionShout.button_switch_off", &OptionInfo::showShout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on);
        ASSERT_NE(open(c.type), nullptr);
        Widget* root = static_cast<GUIBase*>(UIOptionCtrl::mpInstance->getScreen())->getRootWidget();
        Widget* on = GUIBase::getChildByNameRec(root, c.on);
        Widget* off = GUIBase::getChildByNameRec(root, c.off);
        EXPECT_TRUE(shown(on));
        EXPECT_FALSE(off->isVisible());
        EXPECT_FALSE(off->isTouchEnabled());
        // One round trip: 1 to 0 through the on button, then 0 to 1 through the off button. After
        // each touch the two buttons must swap both visibility and touch, or a hidden one could
        // still react.
        release(c.on);
        EXPECT_EQ(options().*c.field, 0);
        EXPECT_TRUE(shown(off));
        EXPECT_FALSE(on->isVisible() || on->isTouchEnabled());
        release(c.off);
        EXPECT_EQ(options().*c.field, 1) << "twice: back to the value before";
        // The setting is back at 1 and is sent all the same, since leaving sends the whole record
        // whether or not something changed. The key in the answer is chosen by type: 14 is
        // showShout, 4 is battleAudience, 12 is friendVersus.
        back();
        EXPECT_EQ(lastAction("option/setOptions")["options"][c.type == 14 ? "showShout" : c.type == 4
                                                                                 ? "battleAudience"
                                                                                 : "friendVersus"]
                      .asInt(),
                  1);
        UIOptionCtrl::mpInstance->close();
        pump.step(1);
    }
}

TEST_F(TownOptionsTest, GraphicsChangedReentersTheTownOnceTheServerConfirmsAndChangedBackDoesNot) {
    // Value 644 makes the "template_guid" part visible. The end of the test clears the values and
    // reopens the screen to show that it is then hidden.
    setValues(R"({"id": 644, "value": 1})");
    ASSERT_NE(open(13), nullptr);
    Widget* root = screen<CslTown::UIOptionGraphic>()->getRootWidget();
    EXPECT_TRUE(GUIBase::getChildByNameRec(root, "template_guid")->isVisible()) << "master value 644";
    EXPECT_TRUE(shown(GUIBase::getChildByNameRec(root, "OptionGraphic.button_heavy")));
    EXPECT_TRUE(shown(GUIBase::getChildByNameRec(root, "OptionGraphic.button_on")));
    // The heavy button stands for the current value 0, so touching it sets 1 and the light button
    // takes its place.
    release("OptionGraphic.button_heavy");
    EXPECT_EQ(options().graphicRender, 1);
    EXPECT_TRUE(shown(GUIBase::getChildByNameRec(root, "OptionGraphic.button_light")));
    release("OptionGraphic.button_on");
    EXPECT_EQ(options().displayAdvantage, 0);
    // Leaving sends the record. Once it is accepted, 1 differs from the 0 in force before, so the
    // town must be entered again, and prevGraphicRender moves up to 1 to become the new value in
    // force.
    back();
    EXPECT_TRUE(options().isReentryRequested());
    EXPECT_EQ(options().prevGraphicRender, 1);

    UIOptionCtrl::mpInstance->close();
    pump.step(1);
    ASSERT_NE(open(13), nullptr);
    // Light takes the choice from 1 to 0 and heavy takes it back to 1. This equals
    // prevGraphicRender, so the record is sent a second time but no new entry into the town is
    // asked for.
    release("OptionGraphic.button_light");
    release("OptionGraphic.button_heavy");
    back();
    EXPECT_EQ(count("option/setOptions"), 2);
    EXPECT_FALSE(options().isReentryRequested()) << "the setting in force again";

    setValues("");
    UIOptionCtrl::mpInstance->close();
    pump.step(1);
    ASSERT_NE(open(13), nullptr);
    EXPECT_FALSE(GUIBase::getChildByNameRec(screen<CslTown::UIOptionGraphic>()->getRootWidget(), "template_guid")
                     ->isVisible());
}

// --- notifications

TEST_F(TownOptionsTest, TheNotificationRowsFollowTheirMasterValuesAndTheListHeightFitsThem) {
    // Nine rows are there without any master value. Value 646 adds rows 7 and 8 in the middle,
    // value 578 adds row 11 at the end, and the two work independently: both together give twelve
    // rows.
    const struct {
        const char* values;
        std::vector<int> rows;
    } cases[] = {
        {"", {0, 1, 2, 3, 4, 5, 6, 9, 10}},
        {R"({"id": 646, "key": "A", "value": 1})", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {R"({"id": 578, "key": "B", "value": 1})", {0, 1, 2, 3, 4, 5, 6, 9, 10, 11}},
        {R"({"id": 646, "key": "A", "value": 1}, {"id": 578, "key": "B", "value": 1})",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        setValues(c.values);
        ASSERT_NE(open(7), nullptr);
        UIOptionPush* push = screen<UIOptionPush>();
        EXPECT_EQ(push->getShownRows(), c.rows);
        Widget* root = push->getRootWidget();
        const float icon = GUIBase::getChildByNameRec(root, "icon_push")->getSize().height;
        const float row = GUIBase::getChildByNameRec(root, "template")->getSize().height;
        // The inner height is the icon, then a row height plus 16 for each listed row, then 32 at
        // the bottom. With no values set that is icon + 9 * (row + 16) + 32, with both set 12 rows
        // instead of 9. A fixed height would leave a gap or cut off the last rows.
        EXPECT_FLOAT_EQ(push->getScrollView()->getInnerContainerSize().height,
                        icon + (row + 16.f) * static_cast<float>(c.rows.size()) + 32.f);
        EXPECT_FALSE(GUIBase::getChildByNameRec(root, "template")->isVisible());
        // Row numbers stay the same whatever is listed: row 9 is still asked for as 9 when 7 and 8
        // are missing. A row left out has no widget, so code using getRowWidget must expect null.
        for (int r = 0; r < UIOptionPush::kRowCount; ++r) {
            const bool listed = std::find(c.rows.begin(), c.rows.end(), r) != c.rows.end();
            EXPECT_EQ(push->getRowWidget(r) != nullptr, listed) << r;
        }
        Widget* lv = push->getRowWidget(0);
        EXPECT_EQ(labelText(lv, "text_title"), text("OPTION_PUSH_TYPE_LV_UP"));
        EXPECT_TRUE(shown(GUIBase::getChildByNameRec(lv, "OptionPush.lv_on")));
        // Off and on again, so that each round leaves levelup at 1. The next round expects the on
        // button to be showing and would fail otherwise.
        release("OptionPush.lv_on");
        EXPECT_EQ(options().levelup, 0);
        EXPECT_TRUE(shown(GUIBase::getChildByNameRec(lv, "OptionPush.lv_off")));
        release("OptionPush.lv_off");
        EXPECT_EQ(options().levelup, 1);
        UIOptionCtrl::mpInstance->close();
        pump.step(1);
    }
}

// --- sound

TEST_F(TownOptionsTest, ASliderAtZeroShowsTheOffLookWithoutTouchingTheMusicSwitch) {
    ASSERT_NE(open(3), nullptr);
    UIOptionSound* s = screen<UIOptionSound>();
    Widget* root = s->getRootWidget();
    engine::ui::Slider* slider = s->getBgmOnSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getPercent(), 100);
    // The test sets the percent and then calls the screen's own slider handler, the step that
    // carries the value on to the record and the sound manager. The record keeps 40 out of 100,
    // the sound manager gets the fraction 0.4.
    slider->setPercent(40);
    s->sliderEventBGM(slider, 0);
    EXPECT_EQ(options().masterBgmVolume, 40);
    EXPECT_FLOAT_EQ(sound->getMasterVolume_BGM(), 0.4f);

    // Volume and switch are separate values. At volume 0 the screen shows the off button, but
    // music stays 1 and the sound manager stays enabled. If the zero also changed the switch,
    // raising the volume again would not bring the music back.
    slider->setPercent(0);
    s->sliderEventBGM(slider, 0);
    EXPECT_EQ(options().masterBgmVolume, 0);
    EXPECT_EQ(options().music, 1) << "the switch stays";
    EXPECT_TRUE(sound->isBGMEnabled());
    EXPECT_TRUE(shown(GUIBase::getChildByNameRec(root, "OptionSound.button_BGM_off")));
    EXPECT_FALSE(GUIBase::getChildByNameRec(root, "OptionSound.button_BGM_on")->isVisible());
    EXPECT_FALSE(slider->isVisible());
    EXPECT_TRUE(slider->isTouchEnabled()) << "a drag can bring the volume back";

    // The off button only plays the OK sound while the volume is 0.
    release("OptionSound.button_BGM_off");
    EXPECT_EQ(options().music, 1);
    // A release that the screen handles is taken out of the input manager, so no name is left
    // waiting. Null here shows the touch was consumed although the switch did not change.
    EXPECT_EQ(InputManager::getInstance()->getLastReleasedName(false), nullptr) << "handled";

    // Sound effects: off at a volume, then on again.
    release("OptionSound.button_SE_on");
    EXPECT_EQ(options().soundEffect, 0);
    EXPECT_FALSE(sound->isSEEnabled());
    release("OptionSound.button_SE_off");
    EXPECT_EQ(options().soundEffect, 1);

    back();
    // The default of -1 shows that 0 was really written to the save record and is not just a
    // missing entry.
    EXPECT_EQ(Util::SaveData::getInt(3, "BGM_VOLUME", -1), 0) << "kept once the server took it";
    EXPECT_EQ(lastAction("option/setOptions")["options"]["masterBgmVolume"].asInt(), 0);
}

TEST_F(TownOptionsTest, TheSlidersTakeTouchesSeventyPointsBeyondTheirEnds) {
    ASSERT_NE(open(3), nullptr);
    engine::ui::Slider* slider = screen<UIOptionSound>()->getBgmOnSlider();
    // The bounding box is in the parent's coordinates, so the parent converts the points to the
    // world coordinates hitTest takes. Points 69 outside either end must hit and points 71 outside
    // must miss, which pins the extra reach at about 70 without testing the exact edge, where
    // rounding could decide.
    const engine::Rect box = slider->getBoundingBox();
    auto world = [&](float x) {
        return slider->getParent()->convertToWorldSpace(engine::Point(x, box.getMidY()));
    };
    EXPECT_TRUE(slider->hitTest(world(box.getMinX() - 69.f)));
    EXPECT_TRUE(slider->hitTest(world(box.getMaxX() + 69.f)));
    EXPECT_FALSE(slider->hitTest(world(box.getMinX() - 71.f)));
    EXPECT_FALSE(slider->hitTest(world(box.getMaxX() + 71.f)));
}

// --- shouts

TEST_F(TownOptionsTest, ShoutSlotsStartFromTheBuiltInTextAndARefusalRestoresTheStoredText) {
    // Master value 464 sets how long a shout may be. The edit box further down must report the
    // same 16 as its limit.
    setValues(R"({"id": 464, "value": 16})");
    // Four kinds of stored text in one answer: empty, a real text, no message at all, and a number
    // in place of a text. Slots 1, 3 and 4 have nothing usable and must fall back to the built-in
    // text, while slot 2 keeps its own.
    server.script("option/getShoutMessage", parse(R"([{"shoutID": 1, "message": ""},
        {"shoutID": 2, "message": "mine"}, {"shoutID": 3}, {"shoutID": 4, "message": 7}])"));
    // The window is opened directly and not with open(), because open() returns after the screen
    // has become visible. The state before the answer, with the screen still hidden, could not be
    // checked then.
    controller->openOption(nullptr, 14, false);
    UIOptionShout* shout = screen<UIOptionShout>();
    ASSERT_NE(shout, nullptr);
    EXPECT_FALSE(shout->isVisible()) << "hidden until the slots arrive";
    ASSERT_TRUE(waitFor([&] { return shout->isVisible() && idle(); }));
    EXPECT_EQ(lastAction("option/getShoutMessage")["kind"].asInt(), 1);
    ASSERT_EQ(shout->getSlots().size(), 4u);
    // With true, getFixedName falls back to the built-in text; with false it gives just what is
    // stored for the slot. For slot 1 that is the built-in text in one case and an empty string in
    // the other.
    EXPECT_EQ(shout->getFixedName(1, true), text("FIXED_SHOUT_01"));
    EXPECT_EQ(shout->getFixedName(1, false), "");
    EXPECT_EQ(shout->getFixedName(2, true), "mine");
    EXPECT_EQ(shout->getFixedName(4, true), text("FIXED_SHOUT_04")) << "a message that is no text";
    Widget* plate = GUIBase::getChildByNameRec(shout->getRootWidget(), "icon_mark_red_1");
    EXPECT_EQ(labelText(plate, "text_shout"), text("FIXED_SHOUT_01"));
    EXPECT_EQ(labelText(plate, "text_title"), text("OPTION_SHOUT_FLICK_1"));

    // Saving the built-in text unchanged makes it the slot's own.
    release("OptionShout.button_change_1");
    // The edit box exists while its slot is being changed. It is null before and again after an
    // accepted text, so it has to be fetched anew and not kept.
    engine::EditBox* box = shout->getEditBox(1);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getText(), text("FIXED_SHOUT_01"));
    EXPECT_EQ(box->getMaxLength(), 16);
    EXPECT_TRUE(GUIBase::getChildByNameRec(shout->getRootWidget(), "OptionShout.button_ok_1")->isVisible());
    releaseAndWait("OptionShout.button_ok_1");
    const Json::Value sent = lastAction("option/setShoutMessage");
    EXPECT_EQ(sent["shoutID"].asUInt(), 1u);
    EXPECT_EQ(sent["message"].asString(), text("FIXED_SHOUT_01"));
    EXPECT_EQ(sent["kind"].asInt(), 1);
    EXPECT_EQ(shout->getEditBox(1), nullptr) << "closed once accepted";
    // Before saving, the same call gave an empty string. The text looks the same to the player,
    // but the slot now holds it as its own.
    EXPECT_EQ(shout->getFixedName(1, false), text("FIXED_SHOUT_01"));

    // A refused text of a slot without its own text empties the box, which stays open.
    const struct {
        int err;
        const char* dialog;
    } refusals[] = {{10500, "DLT_ERR_INPUT_OVER"}, {10501, "DLT_NG_WARD"}, {10502, "DLT_PARAM_ERROR"}};
    release("OptionShout.button_change_3");
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.err);
        // A refusal is scripted anew in each round with its own error code. Slot 3 has no stored
        // text, so going back to the stored text means an empty box. It stays open, which is why
        // the change button is pressed once before the loop and not in it.
        server.script("option/setShoutMessage", Json::Value(Json::objectValue), r.err);
        ASSERT_NE(shout->getEditBox(3), nullptr);
        shout->getEditBox(3)->setText("refused");
        // Dialogs of earlier rounds are still there, so the check is for one more than before and
        // not for exactly one.
        const size_t shown = dialogs().size();
        releaseAndWait("OptionShout.button_ok_3");
        ASSERT_NE(shout->getEditBox(3), nullptr) << "the box stays";
        EXPECT_EQ(shout->getEditBox(3)->getText(), "");
        EXPECT_EQ(shout->getFixedName(3, false), "");
        EXPECT_EQ(dialogs().size(), shown + 1);
    }
    EXPECT_EQ(lastAction("option/setShoutMessage")["message"].asString(), "refused");
}

TEST_F(TownOptionsTest, TheShoutAnswerFillsAtMostFourSlotsInOrderSkippingElementsWithoutAnID) {
    // The reading rules by example: an ID must be a whole number, so "2" as text and 2.5 are
    // skipped, as are elements that are no objects. The order of the answer is kept, 4 before 1.
    // After four slots the rest is dropped, and an answer that is no array gives no slots.
    const struct {
        const char* answer;
        std::vector<int> ids;
    } cases[] = {
        {R"([{"shoutID": 1}, {"shoutID": 2}, {"shoutID": 3}, {"shoutID": 4}, {"shoutID": 5}])", {1, 2, 3, 4}},
        {R"([{"message": "x"}, {"shoutID": "2"}, {"shoutID": 2.5}, {"shoutID": 3}, 7, null])", {3}},
        {R"([{"shoutID": 4}, {"shoutID": 1}])", {4, 1}},
        {R"({"shoutID": 1})", {}},
        {"null", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        std::vector<int> ids;
        for (const auto& s : UIOptionShout::readSlots(parse(c.answer))) ids.push_back(s.shoutID);
        EXPECT_EQ(ids, c.ids);
    }
    // A fifth element reaches no widget: the screen shows four slots.
    server.script("option/getShoutMessage", parse(cases[0].answer));
    // Type 15 is the same screen class as type 14, but with kind 2 instead of 1. The kind goes out
    // with the request and also selects other built-in texts, as the last check shows.
    ASSERT_NE(open(15), nullptr);
    UIOptionShout* shout = screen<UIOptionShout>();
    EXPECT_EQ(shout->getKind(), 2);
    EXPECT_EQ(lastAction("option/getShoutMessage")["kind"].asInt(), 2);
    EXPECT_EQ(shout->getSlots().size(), 4u);
    EXPECT_EQ(shout->getFixedName(4, true), text("FIXED_WATCH_SHOUT_04"));
}

// --- records

TEST_F(TownOptionsTest, TrophyPointsPastTheLimitLeaveZeroAndRubiesAddUpAsAnswered) {
    // Master value 636 is the limit that remaining() counts down from, 3000 in this test.
    setValues(R"({"id": 636, "value": 3000})");
    server.script("option/getTotalTrophyPoint",
                  parse(R"({"totalTrophyPointList": {"1": 3250, "2": 1180}, "trophyCountD1": 7,
                            "trophyCountD2": "3", "trophyCountD3": 1})"));
    ASSERT_NE(open(17), nullptr);
    // A reference into the open screen, so it must not be used after the window is closed below.
    const UIOptionTrophyPt::Points& p = screen<UIOptionTrophyPt>()->mPoints;
    EXPECT_EQ(p.solo, 3250);
    EXPECT_EQ(p.multi, 1180);
    EXPECT_EQ(p.grade[0], 7);
    EXPECT_EQ(p.grade[1], 0) << "not an int";
    // The rest is the limit minus the points, but not less than zero. 3000 - 3250 would be -250
    // and gives 0, 3000 - 1180 gives 1820. A negative total is not corrected: 3000 + 5 gives 3005.
    EXPECT_EQ(UIOptionTrophyPt::remaining(p.solo), 0);
    EXPECT_EQ(UIOptionTrophyPt::remaining(p.multi), 1820);
    EXPECT_EQ(UIOptionTrophyPt::remaining(-5), 3005);
    // An answer of the wrong shape reads as zero points and raises no error. This holds for the
    // whole answer being an array as well as for the inner list being one.
    const UIOptionTrophyPt::Points none = UIOptionTrophyPt::readPoints(parse(R"([1, 2])"));
    EXPECT_EQ(none.solo + none.multi + none.grade[0] + none.grade[1] + none.grade[2], 0);
    EXPECT_EQ(UIOptionTrophyPt::readPoints(parse(R"({"totalTrophyPointList": [5, 6]})")).solo, 0);
    UIOptionCtrl::mpInstance->close();
    pump.step(1);

    // The player's own count is set to a number that appears nowhere in the answer. If the screen
    // took its total from the player, 999 would show instead of 180 + 120 = 300.
    setPlayer(R"({"rubyCount": 999})");
    server.script("user/getRubyBreakdown", parse(R"({"rubyCount": 180, "freeRubyCount": 120})"));
    ASSERT_NE(open(6), nullptr);
    EXPECT_EQ(screen<CslTown::UIOptionRuby>()->mPaid, 180);
    EXPECT_EQ(screen<CslTown::UIOptionRuby>()->mFree, 120);
    EXPECT_EQ(CslTown::UIOptionRuby::readCounts(parse(R"({"rubyCount": 180, "freeRubyCount": 120})")).total(), 300)
        << "not the player's 999";
    EXPECT_EQ(CslTown::UIOptionRuby::readCounts(parse("\"x\"")).total(), 0);
}

// --- name change, present code, documents and the contact mail

// The device's browser or mail app as the platform was asked to open them.
std::vector<std::string> openedUrls() {
    // The registry records platform calls for as long as it is not cleared, so the list grows
    // through a test. Callers compare with a size taken before the touch, or reset the registry
    // first.
    std::vector<std::string> urls;
    for (const auto& call : java::JavaRegistry::getInstance().calls())
        if (call.methodName == "openUrlC2J" && !call.args.empty()) urls.push_back(call.args[0].asString());
    return urls;
}

TEST_F(TownOptionsTest, OkWithAnEmptyNameBoxOnlyReturnsToShowingTheName) {
    CslTown::SetCurrentUserName("领主");
    ASSERT_NE(open(5), nullptr);
    auto* rename = screen<CslTown::UIOptionNameChange>();
    ASSERT_NE(rename, nullptr);
    EXPECT_FALSE(rename->isEditing());
    EXPECT_EQ(labelText(rename->getRootWidget(), "TextField"), "领主");
    release("OptionNameChange.button_change");
    EXPECT_TRUE(rename->isEditing());
    ASSERT_NE(rename->getEditBox(), nullptr);
    EXPECT_EQ(rename->getEditBox()->getText(), "领主");
    // The box starts with the current name. Emptied, it gives the OK button nothing to send, so it
    // ends the editing without a "user/rename" request, which the count at the end confirms.
    rename->getEditBox()->setText("");
    release("OptionNameChange.button_ok");
    pump.step(2);
    EXPECT_FALSE(rename->isEditing());
    EXPECT_EQ(count("user/rename"), 0);
}

TEST_F(TownOptionsTest, EveryRenameAnswerEndsShowingTheStoredNameAndOnlySuccessKeepsTheNew) {
    // The new name used below is three characters of three bytes each, 9 bytes. The stored names
    // are 6 and 18 bytes long, so one fits under both values and the other under neither.
    setValues(R"({"id": 9401, "key": "USER_NAME_LEN", "value": 9}, {"id": 9001, "key": "EDIT_BOX_USER_NAME_LEN", "value": 12})");
    // Besides the error code, the stored name matters. After a refusal the label shows the stored
    // name again, but with error 10100 the box takes it only if it fits the length limit: 6 bytes
    // come back, 18 bytes leave the box empty.
    const struct {
        const char* stored;
        int err;
        const char* shown;   // the label afterwards
        const char* box;     // the box afterwards
        size_t dialogs;      // error dialogs added
    } cases[] = {
        {"领主", 0, "新城主", "新城主", 0},
        {"领主", 10006, "领主", "领主", 1},
        {"领主", 10100, "领主", "领主", 1},        // 6 bytes, within the limit
        {"很长的领主名", 10100, "很长的领主名", "", 1},  // 18 bytes: the box empties
        {"领主", 10050, "领主", "领主", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        CslTown::SetCurrentUserName(c.stored);
        // A marker value in the save record. After a refusal it must still read "before", which
        // shows that the record is written on success and not when the request goes out.
        Util::SaveData::setString(1, "UNM", "before");
        ASSERT_NE(open(5), nullptr);
        auto* rename = screen<CslTown::UIOptionNameChange>();
        ASSERT_NE(rename, nullptr);
        release("OptionNameChange.button_change");
        ASSERT_NE(rename->getEditBox(), nullptr);
        rename->getEditBox()->setText("新城主");
        server.script("user/rename", Json::Value(Json::objectValue), c.err);
        // Dialogs go on the scene or on the town's GUI layer.
        auto shownDialogs = [&] { return dialogs().size() + gui->getChildrenOfType<ErrorDialog>().size(); };
        const size_t before = shownDialogs();
        releaseAndWait("OptionNameChange.button_ok");
        EXPECT_EQ(lastAction("user/rename")["name"].asString(), "新城主");
        EXPECT_FALSE(rename->isEditing());
        EXPECT_EQ(labelText(rename->getRootWidget(), "TextField"), c.shown);
        EXPECT_EQ(rename->getEditBox()->getText(), c.box);
        EXPECT_EQ(CslTown::GetCurrentUserName(), c.err == 0 ? "新城主" : c.stored);
        EXPECT_EQ(shownDialogs(), before + c.dialogs);
        // Success writes the name, the account ID and the castle level to both records 1 and 12.
        // After a refusal the loop is left at once, and record 1 is checked for the marker
        // instead.
        for (int no : {1, 12}) {
            if (c.err != 0) break;
            EXPECT_EQ(Util::SaveData::getString(no, "UNM", ""), "新城主");
            EXPECT_EQ(Util::SaveData::getString(no, "AUI", ""), HTTPDataMediator::mAuthID);
            EXPECT_EQ(Util::SaveData::getInt(no, "CLV", -1), player->getCastleLevel());
        }
        if (c.err != 0) {
            EXPECT_EQ(Util::SaveData::getString(1, "UNM", ""), "before");
        }
        for (ErrorDialog* d : dialogs()) d->removeFromParent();
        for (ErrorDialog* d : gui->getChildrenOfType<ErrorDialog>()) d->removeFromParent();
        UIOptionCtrl::mpInstance->close();
        pump.step(1);
    }
}

TEST_F(TownOptionsTest, ThePresentCodeSendsOnlyTheCodeAndShowsTheDialogOfItsAnswer) {
    // An empty prefix is left out of the request instead of being sent as an empty text. The
    // second command, with "EV", shows the member does appear when there is something to send.
    const CslTown::ActCmdInputEventCode plain("ABC", "");
    Json::Value out;
    plain.toJson(out);
    EXPECT_EQ(out["act"].asString(), "option/inputEventCode");
    EXPECT_FALSE(out.isMember("prefix"));
    Json::Value prefixed;
    CslTown::ActCmdInputEventCode("ABC", "EV").toJson(prefixed);
    EXPECT_EQ(prefixed["prefix"].asString(), "EV");

    const struct {
        int err;
        const char* dialog;  // none: the screen's own dialog stays shut
    } cases[] = {
        {10900, "DLT_MSG_present_code_digit_error"},      {10901, "DLT_MSG_present_code_event_none_error"},
        {10902, "DLT_MSG_present_code_event_end_error"},  {10903, "DLT_MSG_present_code_get_present_error"},
        {10904, "DLT_MSG_present_code_use_serial_error"}, {10905, "DLT_MSG_present_code_none_serial_error"},
        {10906, nullptr},  // a code of no dialog of its own: the error dialog with the code
        {10001, nullptr},  // a fatal one: the request manager's dialog alone
    };
    ASSERT_NE(open(1), nullptr);
    auto* present = screen<CslTown::UIOptionPresentCode>();
    ASSERT_NE(present, nullptr);
    ASSERT_NE(present->getEditBox(), nullptr);
    // Remembered to show at the end of each round that a refused code keeps the player in the same
    // scene. An accepted one leads to the start-up instead, as a later test checks.
    engine::Scene* town = director()->getRunningScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        present->getEditBox()->setText("SERIAL00001");
        server.script("option/inputEventCode", Json::Value(Json::objectValue), c.err);
        releaseAndWait("OptionPresentCode.button_send");
        const Json::Value sent = lastAction("option/inputEventCode");
        EXPECT_EQ(sent["serialCode"].asString(), "SERIAL00001");
        EXPECT_FALSE(sent.isMember("prefix"));
        // Two sorts of error have no dialog on this screen. A fatal one, like 10001, is shown on
        // the scene by the request manager. Another, like 10906, is shown on the town's GUI layer.
        // Counting both places together catches the case where both would report the same error.
        if (!c.dialog) {
            EXPECT_EQ(present->getDialog(), nullptr);
            const auto onTown = gui->getChildrenOfType<ErrorDialog>();
            const auto onScene = dialogs();
            const bool fatal = HTTPDataMediator::isFatalPhpErrCode(c.err);
            ASSERT_EQ(onTown.size() + onScene.size(), 1u) << "one dialog, whoever shows it";
            EXPECT_EQ(onTown.size(), fatal ? 0u : 1u);
            EXPECT_EQ((fatal ? onScene : onTown).front()->getDialogID(), "DLT_ERR_CONNECT");
            // Cleared from both places because the next round without a dialog of its own counts
            // from zero and expects exactly one.
            for (ErrorDialog* d : onTown) d->removeFromParent();
            for (ErrorDialog* d : onScene) d->removeFromParent();
            continue;
        }
        ASSERT_NE(present->getDialog(), nullptr);
        EXPECT_EQ(present->getDialog()->getDialogID(), c.dialog);
        release(std::string(CslTown::UITextDialog::kScreenName) + ".dialog_ok");
        // Closing the dialog can take several frames, so the test steps until the screen has let
        // go of it. A fixed number of frames would tie the test to the length of the closing.
        ASSERT_TRUE(waitFor([&] {
            pump.step(1);
            return present->getDialog() == nullptr;
        }));
        EXPECT_EQ(UIOptionCtrl::mpInstance->getScreen(), present) << "the screen stays for another try";
        EXPECT_EQ(present->getEditBox()->getText(), "SERIAL00001");
        EXPECT_EQ(director()->getRunningScene(), town);
    }
}

// The help comes from the downloaded text table: it is filled, never used as
// a printf format, and a long one is cut before a character, not inside one.
TEST_F(TownOptionsTest, ThePresentCodeHelpFillsTheCodeLengthIntoTheDownloadedText) {
    setValues(R"({"id": 9402, "key": "SERIAL_CODE_LEN", "value": 11})");
    const std::string length = "11";
    // One byte and 100 characters of three bytes make 301 bytes, more than the 255 allowed. The
    // leading "a" shifts the characters so that the limit does not fall neatly between two of
    // them: 84 characters end at byte 253, and the 85th would end at 256.
    std::string longHelp = "a";
    for (int i = 0; i < 100; ++i) longHelp += "中";
    std::string cutHelp = "a";
    for (int i = 0; i < 84; ++i) cutHelp += "中";  // 253 bytes: the next character would pass 255
    // The cases cover a plain number, an unexpected placeholder, an escaped percent sign with a
    // padded number, and a long text. With "%s" in it the text is shown unchanged, number
    // placeholder included, since there is no text to put in. "%03d" turns 11 into 011.
    const struct {
        std::string help;
        std::string shown;
    } cases[] = {
        {"码为%d位", "码为" + length + "位"},
        {"%s码为%d位", "%s码为%d位"},
        {"100%% %03d", "100% 0" + length},
        {longHelp, cutHelp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.help.substr(0, 16));
        const std::string table =
            R"({"ParamArray": [{"tid": "OPTION_PRESENT_CODE_HELP", "txtString": ")" + c.help + "\"}]}";
        // The new text has to be in the table before the screen opens, because the label is
        // checked right after. Adding the same ID again replaces the text of the round before.
        ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonText(table.data(), table.data() + table.size()));
        ASSERT_NE(open(1), nullptr);
        auto* present = screen<CslTown::UIOptionPresentCode>();
        ASSERT_NE(present, nullptr);
        EXPECT_EQ(labelText(present->getRootWidget(), "text_caution"), c.shown);
        UIOptionCtrl::mpInstance->close();
        pump.step(1);
    }
}

TEST_F(TownOptionsTest, ARedeemedCodeRestartsAtTheStartUpOnlyOnceItsDialogHasClosed) {
    ASSERT_NE(open(1), nullptr);
    auto* present = screen<CslTown::UIOptionPresentCode>();
    ASSERT_NE(present, nullptr);
    present->getEditBox()->setText("GIFT0000001");
    server.script("option/inputEventCode", Json::Value(Json::objectValue), 0);
    releaseAndWait("OptionPresentCode.button_send");
    ASSERT_NE(present->getDialog(), nullptr);
    EXPECT_EQ(present->getDialog()->getDialogID(), "DLT_MSG_present_code_detail_success");
    engine::Scene* town = director()->getRunningScene();
    // Five frames pass with the dialog open and the scene must not change. Without this wait, a
    // restart that merely came a few frames late would go unnoticed.
    pump.step(5);
    EXPECT_EQ(director()->getRunningScene(), town) << "the dialog is still open";
    // The change of scene takes the option window and its screens away. This reference keeps the
    // screen object alive across the change and is given back at the end.
    present->retain();
    release(std::string(CslTown::UITextDialog::kScreenName) + ".dialog_ok");
    ASSERT_TRUE(waitFor([&] {
        pump.step(1);
        return director()->getRunningScene() != town;
    }));
    // The sound manager is a node that has to outlive the scenes, so the restart moves it from the
    // town to the new scene. Left behind, it would go away with the town.
    EXPECT_EQ(sound->getParent(), director()->getRunningScene()) << "the system nodes move along";
    present->release();
}

TEST_F(TownOptionsTest, TheDocumentButtonsOpenTheirAddressesTexts) {
    ASSERT_NE(open(2), nullptr);
    auto* doc = screen<CslTown::UIOptionDoc>();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->getButtons().size(), 4u);
    // The loop runs over the class's own table, so each button is checked against the text ID in
    // its own record. The opened address must equal the text itself.
    for (const auto& r : CslTown::UIOptionDoc::kRecords) {
        SCOPED_TRACE(r.button);
        const size_t before = openedUrls().size();
        release(r.button);
        ASSERT_EQ(openedUrls().size(), before + 1);
        EXPECT_EQ(openedUrls().back(), text(r.urlID));
    }
}

TEST_F(TownOptionsTest, TheContactScreenShowsTheBodyLinesThenTheSeparatorAndFiveTopics) {
    // The order of the cases matters. The packaged text is tested first, because a text added to
    // the manager stays there and would still be in place for a later case that expects the
    // packaged three lines.
    const struct {
        const char* body;  // null: the packaged text
        size_t lines;
    } cases[] = {{nullptr, 3}, {"只有一行", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        if (c.body) {
            const std::string table =
                std::string(R"({"ParamArray": [{"tid": "OPTION_CONTACT_BODY", "txtString": ")") + c.body + "\"}]}";
            ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonText(table.data(), table.data() + table.size()));
        }
        ASSERT_NE(open(10), nullptr);
        auto* contact = screen<CslTown::UIOptionContact>();
        ASSERT_NE(contact, nullptr);
        ASSERT_EQ(contact->getLines().size(), c.lines);
        ASSERT_NE(contact->getSeparator(), nullptr);
        // The separator sits one line height below the last line (two below a single one).
        Widget* lineTemplate = GUIBase::getChildByNameRec(contact->getRootWidget(), "text_contact");
        ASSERT_NE(lineTemplate, nullptr);
        ASSERT_FALSE(lineTemplate->isVisible()) << "the hidden template, found before its clones";
        const float a = lineTemplate->getSize().height;
        // Measured from the first line down to the separator: 4 line heights with three lines, 2
        // with a single one. The distance follows the number of lines, so a longer body pushes the
        // separator down instead of running into it.
        EXPECT_FLOAT_EQ(contact->getLines()[0]->getPositionY() - contact->getSeparator()->getPositionY(),
                        static_cast<float>(c.lines + 1) * a);
        ASSERT_EQ(contact->getButtons().size(), 5u);
        const size_t before = openedUrls().size();
        release("OPTION_CONTACT_RUBY");
        ASSERT_EQ(openedUrls().size(), before + 1);
        // rfind with position 0 can match at the start alone, so this is a test for the beginning
        // of the address. What follows the subject depends on texts and device details and is
        // checked elsewhere.
        EXPECT_EQ(openedUrls().back().rfind("mailto:ruby%40support%2Evornhall%2Eexample?subject=", 0), 0u)
            << openedUrls().back();
        UIOptionCtrl::mpInstance->close();
        pump.step(1);
    }
}

// Uses plain TEST without the town fixture, because cutUtf8 works on its arguments alone.
TEST(OptionMailTest, CutsNeverSplitAUtf8Character) {
    // The limit counts bytes, not characters. "a中" is 4 bytes, so a limit of 3 leaves "a" and 4
    // leaves all of it. The last text ends with a four-byte character at bytes 3 to 6, so a limit
    // of 5 drops it whole and leaves "ab".
    const struct {
        std::string text;
        size_t max;
        std::string cut;
    } cases[] = {
        {"abc", 3, "abc"}, {"abcd", 3, "abc"}, {"a中", 3, "a"}, {"a中", 4, "a中"}, {"中文", 5, "中"},
        {"中", 0, ""},     {"", 5, ""},        {"ab\xF0\x9F\x98\x80", 5, "ab"},
    };
    for (const auto& c : cases) EXPECT_EQ(CslTown::cutUtf8(c.text, c.max), c.cut) << c.text << " " << c.max;
}

TEST_F(TownOptionsTest, TheMailDraftEncodesEachPieceAndCutsLongTextsBeforeACharacter) {
    auto texts = [](const std::string& records) {
        const std::string table = "{\"ParamArray\": [" + records + "]}";
        ASSERT_TRUE(Util::TextManager::getInstance()->addWithJsonText(table.data(), table.data() + table.size()));
    };
    // Short texts of our own replace the packaged ones, so that the full address can be written
    // out and compared. The space, the line break, the colon and the non-ASCII characters in them
    // are there because each must be encoded.
    texts(R"({"tid": "CONTACT_CASTLE_MAIL", "txtString": "a@b.c"},
             {"tid": "GAME_TITLE", "txtString": "城"},
             {"tid": "OPTION_CONTACT_MAIL_TITLE_CASTLE", "txtString": "问 1"},
             {"tid": "OPTION_CONTACT_MAIL_TEMP_CASTLE", "txtString": "T\n"},
             {"tid": "USER_ID", "txtString": "ID:%s"},
             {"tid": "OPTION_CONTACT_MAIL_ANDROID", "txtString": "A"},
             {"tid": "OPTION_CONTACT_MAIL_BRAND", "txtString": "B:"},
             {"tid": "OPTION_CONTACT_MAIL_DEVICE", "txtString": "M:"},
             {"tid": "OPTION_CONTACT_MAIL_VERSION", "txtString": "V:"})");
    using CslTown::UIOptionContact;
    const std::string device = R"({"BRAND": "g", "MODEL": "P 9", "VERSION.RELEASE": "14"})";
    // The part common to the next checks. The subject is the title in brackets followed by the
    // topic's title, where the space becomes %20. The body is the topic's text, then the user-ID
    // line with F1 in place of %s, each ended by an encoded line break.
    const std::string head = "mailto:a%40b%2Ec?subject=%5B%E5%9F%8E%5D%E9%97%AE%201&body=T%0AID%3AF1%0A";
    // With true as the last argument, brand, model and version are picked out of the device JSON
    // and put on lines of their own after their labels. With false the device text is appended as
    // it came, encoded but not read.
    EXPECT_EQ(UIOptionContact::mailUrl(0, "F1", device, true), head + "A%0AB%3Ag%0AM%3AP%209%0AV%3A14%0A");
    EXPECT_EQ(UIOptionContact::mailUrl(0, "F1", "not json", true), head + "A%0AB%3A%0AM%3A%0AV%3A%0A")
        << "a non-JSON device text reads empty";
    EXPECT_EQ(UIOptionContact::mailUrl(0, "F1", "{\"x\"}", false), head + "%7B%22x%22%7D") << "as it stands";
    // There are five topics, numbered 0 to 4. A number outside that range on either side gives an
    // empty address.
    EXPECT_EQ(UIOptionContact::mailUrl(5, "F1", device, false), "");
    EXPECT_EQ(UIOptionContact::mailUrl(-1, "F1", device, false), "");

    // The subject: "[城]" is 5 bytes, then 84 three-byte characters reach 257 bytes; the cut keeps 83 (254 bytes).
    std::string longSubject;
    for (int i = 0; i < 84; ++i) longSubject += "问";
    texts(R"({"tid": "OPTION_CONTACT_MAIL_TITLE_CASTLE", "txtString": ")" + longSubject + R"("},
             {"tid": "CONTACT_CASTLE_MAIL", "txtString": ""})");
    std::string subject;
    for (int i = 0; i < 83; ++i) subject += "%E9%97%AE";
    // The user-ID line: "ID:" and a 70-byte code, cut at 63.
    const std::string code(70, 'x');
    const std::string url = UIOptionContact::mailUrl(0, code, device, false);
    EXPECT_EQ(url, "mailto:?subject=%5B%E5%9F%8E%5D" + subject + "&body=T%0AID%3A" + std::string(60, 'x') + "%0A" +
                       "%7B%22BRAND%22%3A%20%22g%22%2C%20%22MODEL%22%3A%20%22P%209%22%2C%20%22VERSION%2ERELEASE%22%"
                       "3A%20%2214%22%7D")
        << "an empty recipient gives a draft without one";
    EXPECT_TRUE(libplatformmisc::isMailUrl(url));
}

// --- help and FAQ: the sample tree has the categories town (to group 2),
// battle (to group 3) and one answering directly; the town questions hold two
// answers, a sub-list (group 4) and a record leading back to the top.

using CslTown::UIOptionFaq;
using CslTown::UIOptionFaq2;

// The entry depends on the value being exactly 1. The case with 2 is there so that a test for "not
// zero" would fail.
TEST_F(TownOptionsTest, FaqTheLeftListHasTheVideoEntryOnlyWhenMasterValue521IsOne) {
    const struct {
        const char* values;
        std::vector<std::string> left;
    } cases[] = {
        {R"({"id": 521, "value": 1})",
         {"left_button_name_1", "left_button_name_2", "left_button_name_3", "OptionFaq2.button_every_play",
          "OptionFaq2.button_contact"}},
        {R"({"id": 521, "value": 2})",
         {"left_button_name_1", "left_button_name_2", "left_button_name_3", "OptionFaq2.button_contact"}},
        {"", {"left_button_name_1", "left_button_name_2", "left_button_name_3", "OptionFaq2.button_contact"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        setValues(c.values);
        ASSERT_NE(open(11), nullptr);
        auto* faq = screen<UIOptionFaq2>();
        ASSERT_NE(faq, nullptr);
        std::vector<std::string> left;
        // Each left entry is a pair of widgets, one for the normal and one for the selected look.
        // At the top nothing is chosen, so the normal look shows throughout.
        for (const auto& b : faq->getLeftButtons()) {
            ASSERT_NE(b.off, nullptr);
            EXPECT_TRUE(shown(b.off));
            EXPECT_FALSE(b.on->isVisible());
            left.push_back(b.off->getName());
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(labelText(faq->getLeftButtons()[0].off, "text_list"), text("FAQ_CAT_TOWN"));
        // The rows: N entries, the separator, then the video row (when there) and the contact row.
        const float h = faq->getLeftButtons()[0].off->getSize().height;
        Widget* line = nullptr;
        // The separator has no getter, so it is looked up among the siblings of the first button.
        // The visibility test matters, because a hidden widget of the same name would give the
        // wrong line.
        for (engine::Node* n : faq->getLeftButtons()[0].off->getParent()->getChildren())
            if (auto* w = dynamic_cast<Widget*>(n); w && w->getName() == "line_list" && w->isVisible()) line = w;
        ASSERT_NE(line, nullptr);
        const float l = line->getSize().height;
        // A button's position is its centre, so half a height is added to get the upper edge of
        // the list.
        const float top = faq->getLeftButtons()[0].off->getPositionY() + 0.5f * h;
        // From the upper edge to the centre of the last row. With four entries this is 3.5 row
        // heights plus the separator, with five it is 4.5 plus the separator. If the missing video
        // row left a gap, the first case would measure 4.5 too.
        EXPECT_FLOAT_EQ(top - faq->getLeftButtons().back().off->getPositionY(),
                        (static_cast<float>(c.left.size()) - 0.5f) * h + l)
            << "the contact row closes up";
        EXPECT_FALSE(labelText(faq->getRootWidget(), "text_tips").empty());
        EXPECT_EQ(lead(), text("OPTION_FAQ_DETAIL"));
        UIOptionCtrl::mpInstance->close();
        pump.step(1);
    }
}

// --- the option menu: list, back and close

TEST_F(TownOptionsTest, TheListShowsTheItemsItsValuesAllowTwoToARowFromTheTop) {
    // The numbers are window types in the order they appear on the list. Ten are there without any
    // master value. Value 472 puts 4 into the middle, which moves what follows by one place, while
    // 14 and 15 are added at the end. The fullest case has 13 items.
    const struct {
        const char* values;
        std::vector<int> items;
    } cases[] = {
        {"", {12, 2, 3, 10, 5, 6, 11, 9, 8, 7}},
        {R"({"id": 472, "key": "A", "value": 1})", {12, 2, 3, 4, 10, 5, 6, 11, 9, 8, 7}},
        {R"({"id": 591, "key": "A", "value": 1}, {"id": 645, "key": "B", "value": 2})",
         {12, 2, 3, 10, 5, 6, 11, 9, 8, 7, 14, 15}},
        {R"({"id": 472, "key": "A", "value": 1}, {"id": 591, "key": "B", "value": 1},
            {"id": 645, "key": "C", "value": 1})",
         {12, 2, 3, 4, 10, 5, 6, 11, 9, 8, 7, 14, 15}},
    };
    CslTown::SetCurrentFriendCode("F00042");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        setValues(c.values);
        ASSERT_NE(open(0), nullptr);
        auto* list = screen<CslTown::UIOptionList>();
        ASSERT_NE(list, nullptr);
        std::vector<int> values;
        for (const auto& item : list->getItems()) values.push_back(item.value);
        EXPECT_EQ(values, c.items);
        ASSERT_EQ(list->getButtons().size(), c.items.size());
        Widget* root = list->getRootWidget();
        auto* view = dynamic_cast<engine::ui::ScrollView*>(GUIBase::getChildByNameRec(root, "ScrollView"));
        const float h = GUIBase::getChildByNameRec(root, "OptionList.button_template")->getSize().height;
        const float width = view->getInnerContainerSize().width;
        // Two items share a row, and the division rounds up: 13 items need (13 + 1) / 2 = 7 rows,
        // 10 items need 5. When the rows are lower than the view, the view's own height is used,
        // so the list still starts at the top.
        const float height =
            std::max(view->getSize().height, static_cast<float>((c.items.size() + 1) / 2) * (h + 4.f));
        EXPECT_FLOAT_EQ(view->getInnerContainerSize().height, height) << "the rows, or the view when they fit";
        for (size_t i = 0; i < c.items.size(); ++i) {
            Widget* b = list->getButtons()[i];
            EXPECT_EQ(b->getName(), list->getItems()[i].buttonName);
            EXPECT_TRUE(shown(b));
            EXPECT_TRUE(GUIBase::getChildByNameRec(b, list->getItems()[i].iconName)->isVisible());
            // Even positions go to the left column at a quarter of the width, odd ones to the
            // right at three quarters. Heights count down from the top: item 5 is in row 2 on the
            // right, 2 * (h + 4) below the centre of the first row.
            EXPECT_FLOAT_EQ(b->getPosition().x, (i % 2 ? 0.75f : 0.25f) * width);
            EXPECT_FLOAT_EQ(b->getPosition().y, height - 0.5f * h - static_cast<float>(i / 2) * (h + 4.f));
        }
        EXPECT_EQ(labelText(list->getButtons()[1], "text_name"), text("OPTION_ITEM_TRANSFER_DATA"));
        EXPECT_NE(labelText(root, "text_userID").find("F00042"), std::string::npos);
        EXPECT_EQ(frame->getTitleText(), text("OPTION_TITLE"));
        UIOptionCtrl::mpInstance->close();
        pump.step(1);
    }
}

TEST_F(TownOptionsTest, FaqACategoryAnsweringDirectlyShowsItsAnswerAndTheBackButtonReturnsToTheTop) {
    ASSERT_NE(open(11), nullptr);
    auto* faq = screen<UIOptionFaq2>();
    ASSERT_NE(faq, nullptr);
    // The third category has no question list; it leads straight to an answer. So answer lines
    // appear while the right-hand list stays empty.
    release("left_button_name_3");
    ASSERT_EQ(faq->getAnswerLines().size(), 3u) << "the body's three lines";
    EXPECT_EQ(labelText(faq->getAnswerLines()[1], "text_answer"), Util::StringUtil::split(text("FAQ_A_MAINTENANCE"), "\n")[1]);
    EXPECT_EQ(faq->getRightButtons().size(), 0u);
    EXPECT_TRUE(shown(GUIBase::getChildByNameRec(faq->getRootWidget(), "OptionFaq2.button_back")));
    EXPECT_TRUE(faq->getLeftButtons()[2].on->isVisible()) << "the chosen category shows its selected look";
    EXPECT_FALSE(faq->getLeftButtons()[2].off->isVisible());
    EXPECT_EQ(lead(), text("FAQ_CAT_MAINTENANCE"));
    release("OptionFaq2.button_back");
    EXPECT_EQ(faq->getAnswerLines().size(), 0u);
    EXPECT_EQ(lead(), text("OPTION_FAQ_DETAIL"));
    EXPECT_FALSE(faq->getLeftButtons()[2].on->isVisible());
    // backPage tells the window whether the screen could step back by itself. False means it is at
    // its top, and the frame's back button then returns to the option list, as the next check
    // shows.
    EXPECT_FALSE(faq->backPage()) << "at the top";
    back(false);
    EXPECT_EQ(UIOptionCtrl::mpInstance->getPage(), 0) << "the frame's back at the top leaves the FAQ";
}

TEST_F(TownOptionsTest, FaqTwoBackTapsWithinTenFramesStepBackOnceAndAListShowsWhereItWasLeft) {
    ASSERT_NE(open(11), nullptr);
    auto* faq = screen<UIOptionFaq2>();
    ASSERT_NE(faq, nullptr);
    release("left_button_name_1");
    EXPECT_EQ(faq->getCurrentGroup(), 2);
    ASSERT_EQ(names(faq->getRightButtons()),
              (std::vector<std::string>{"right_button_name_1", "right_button_name_2", "right_button_name_3",
                                        "right_button_name_4"}));
    auto* inner = dynamic_cast<Widget*>(faq->getRightButtons()[0]->getParent());
    ASSERT_NE(inner, nullptr);
    // An odd position that no layout would give by chance. Finding it again later shows that the
    // scroll position was remembered and not computed anew.
    inner->setPositionY(-37.f);  // the player scrolled the town questions
    // The third town question opens another list, group 4, instead of an answer. The lead line
    // grows by one title at each step, joined with ">".
    release("right_button_name_3");
    EXPECT_EQ(faq->getCurrentGroup(), 4);
    EXPECT_EQ(lead(), text("FAQ_CAT_TOWN") + ">" + text("FAQ_Q_TOWN_MORE"));
    release("right_button_name_1");
    ASSERT_EQ(faq->getAnswerLines().size(), 1u);
    EXPECT_EQ(lead(), text("FAQ_CAT_TOWN") + ">" + text("FAQ_Q_TOWN_MORE") + ">" + text("FAQ_Q_STORAGE"));

    // Two releases without a frame in between. The first goes from the answer to the list of group
    // 4; the second falls within the guard time and is ignored. Without the guard it would have
    // gone on to group 2.
    release("OptionFaq2.button_back");
    release("OptionFaq2.button_back");  // within the guard
    EXPECT_EQ(faq->getAnswerLines().size(), 0u);
    EXPECT_EQ(faq->getCurrentGroup(), 4) << "one step only";
    EXPECT_EQ(faq->getRightButtons().size(), 2u);
    // Once the guard frames have passed, the same button works again and steps from group 4 to
    // group 2.
    pump.step(UIOptionFaq2::kBackGuardFrames);
    release("OptionFaq2.button_back");
    EXPECT_EQ(faq->getCurrentGroup(), 2);
    ASSERT_EQ(faq->getRightButtons().size(), 4u);
    EXPECT_FLOAT_EQ(dynamic_cast<Widget*>(faq->getRightButtons()[0]->getParent())->getPositionY(), -37.f)
        << "the town questions where they were left";
    EXPECT_EQ(lead(), text("FAQ_CAT_TOWN"));
    // The frame's back button first offers the step to the screen. It goes from the town questions
    // to the top, so the window still reports page 11.
    back(false);  // the frame's back steps inside the screen too
    EXPECT_EQ(UIOptionCtrl::mpInstance->getPage(), 11);
    EXPECT_EQ(faq->getRightButtons().size(), 0u);
    EXPECT_EQ(lead(), text("OPTION_FAQ_DETAIL"));
}

TEST_F(TownOptionsTest, FaqTheContactAndVideoPagesOpenTheMailDraftsAndTheDocuments) {
    setValues(R"({"id": 521, "value": 1})");
    ASSERT_NE(open(11), nullptr);
    auto* faq = screen<UIOptionFaq2>();
    ASSERT_NE(faq, nullptr);
    // On this screen the contact topics are a page of the FAQ itself, with the body text on the
    // answer side and the five topics as buttons. The buttons are numbered from 0, so contact_2 is
    // the third topic.
    release("OptionFaq2.button_contact");
    EXPECT_EQ(names(faq->getRightButtons()),
              (std::vector<std::string>{"contact_0", "contact_1", "contact_2", "contact_3", "contact_4"}));
    EXPECT_EQ(faq->getAnswerLines().size(), Util::StringUtil::split(text("OPTION_CONTACT_BODY"), "\n").size());
    EXPECT_EQ(lead(), text("OPTION_CONTACT_HELP"));
    EXPECT_EQ(labelText(faq->getRightButtons()[2], "text_name"), text("OPTION_CONTACT_RUBY"));
    size_t before = openedUrls().size();
    release("contact_2");
    ASSERT_EQ(openedUrls().size(), before + 1);
    EXPECT_EQ(openedUrls().back().rfind("mailto:ruby%40support%2Evornhall%2Eexample?subject=", 0), 0u);
    EXPECT_NE(openedUrls().back().find(libplatformmisc::uriEncode(text("OPTION_CONTACT_MAIL_BRAND"))),
              std::string::npos)
        << "with the device's details";

    release("OptionFaq2.button_every_play");
    ASSERT_EQ(names(faq->getRightButtons()), (std::vector<std::string>{"OptionFaq2.button_every_play_rule",
                                                                      "OptionFaq2.button_every_play_privacy"}));
    before = openedUrls().size();
    release("OptionFaq2.button_every_play_privacy");
    ASSERT_EQ(openedUrls().size(), before + 1);
    EXPECT_EQ(openedUrls().back(), text("OPTION_EVERY_PLAY_PRIVACY_URL"));
    // Two pages were opened from the left list, yet one step back reaches the top. Choosing on the
    // left replaces the page shown and does not add to the path back.
    EXPECT_TRUE(faq->backPage());
    EXPECT_FALSE(faq->backPage());
}

TEST_F(TownOptionsTest, FaqTheSinglePaneLeavesOutRecordsJumpingToTheTopAndShowsTheLastChosenInYellow) {
    ASSERT_NE(open(9), nullptr);
    auto* faq = screen<UIOptionFaq>();
    ASSERT_NE(faq, nullptr);
    EXPECT_EQ(names(faq->getButtons()), (std::vector<std::string>{"OptionFaq_faq_1", "OptionFaq_faq_2",
                                                                  "OptionFaq_faq_3", UIOptionFaq::kContactButton}));
    EXPECT_FALSE(faq->backPage()) << "page 1";
    release("OptionFaq_faq_1");
    EXPECT_EQ(faq->getCurrentPage(), 2);
    // The same town group gives four buttons on the two-pane screen but three here. That fourth
    // record leads back to the top, and this screen does not list it.
    EXPECT_EQ(names(faq->getButtons()),
              (std::vector<std::string>{"OptionFaq_faq_1", "OptionFaq_faq_2", "OptionFaq_faq_3"}))
        << "the record leading back to the top is left out";
    EXPECT_EQ(lead(), text("FAQ_CAT_TOWN"));
    release("OptionFaq_faq_2");
    ASSERT_EQ(faq->getAnswerLines().size(), 2u);
    EXPECT_EQ(faq->getButtons().size(), 0u);
    EXPECT_EQ(lead(), text("FAQ_CAT_TOWN") + ">" + text("FAQ_Q_BUILD"));
    back(false);
    EXPECT_EQ(UIOptionCtrl::mpInstance->getPage(), 9);
    EXPECT_EQ(faq->getAnswerLines().size(), 0u);
    ASSERT_EQ(faq->getButtons().size(), 3u);
    // The second question was the one opened, so it alone is yellow after the step back. The mark
    // is kept per level: one step further up, the first category is yellow instead.
    EXPECT_FALSE(isYellow(faq->getButtons()[0]));
    EXPECT_TRUE(isYellow(faq->getButtons()[1])) << "the question just read";
    EXPECT_TRUE(faq->backPage());
    ASSERT_EQ(faq->getButtons().size(), 4u);
    EXPECT_TRUE(isYellow(faq->getButtons()[0])) << "the category just left";
    EXPECT_FALSE(isYellow(faq->getButtons()[1]));
    EXPECT_EQ(lead(), text("OPTION_FAQ_DETAIL"));
    back(false);
    EXPECT_EQ(UIOptionCtrl::mpInstance->getPage(), 0) << "back on page 1 leaves";
}

TEST_F(TownOptionsTest, FaqTheSinglePanesContactButtonOpensTheContactScreen) {
    ASSERT_NE(open(9), nullptr);
    // Here the contact button leaves the FAQ and opens the contact screen, page 10. On the
    // two-pane screen the same topic stays inside page 11.
    release(UIOptionFaq::kContactButton);
    pump.step(1);
    ASSERT_EQ(UIOptionCtrl::mpInstance->getPage(), 10);
    EXPECT_NE(screen<CslTown::UIOptionContact>(), nullptr);
}

TEST_F(TownOptionsTest, FaqASortWithoutARecordGivesAnEmptyTitleAndAnUnreadableTableNoScreen) {
    // Clears the master values so that the video entry is not there and the counts below consist
    // of the categories and the contact entry.
    setValues("");
    // Two records with the sorts 1 and 3 and none with 2. The lists go by sort and not by the
    // number of records, so three entries appear, the middle one with an empty title, and the
    // contact entry makes it four.
    useFaqFile(R"({"ParamArray": [{"id": 1, "groupID": 1, "sort": 1, "titleID": "FAQ_CAT_TOWN"},
                                  {"id": 2, "groupID": 1, "sort": 3, "titleID": "FAQ_CAT_BATTLE"}]})");
    for (int type : {11, 9}) {
        SCOPED_TRACE(type);
        ASSERT_NE(open(type), nullptr);
        if (type == 11) {
            auto* faq = screen<UIOptionFaq2>();
            ASSERT_NE(faq, nullptr);
            ASSERT_EQ(faq->getLeftButtons().size(), 4u);
            EXPECT_EQ(labelText(faq->getLeftButtons()[1].off, "text_list"), "");
            EXPECT_EQ(labelText(faq->getLeftButtons()[2].off, "text_list"), text("FAQ_CAT_BATTLE"));
        } else {
            auto* faq = screen<UIOptionFaq>();
            ASSERT_NE(faq, nullptr);
            ASSERT_EQ(faq->getButtons().size(), 4u);
            EXPECT_EQ(labelText(faq->getButtons()[1], "text_name"), "");
        }
        UIOptionCtrl::mpInstance->close();
        pump.step(1);
    }
    // Three ways for the table to be unreadable: JSON broken off in the middle, an empty file, and
    // valid JSON that is an array where an object is needed. Each call overwrites the file of the
    // round before.
    for (const char* broken : {"{\"ParamArray\": [{\"id\": 1,", "", "[1, 2]"}) {
        SCOPED_TRACE(broken);
        useFaqFile(broken);
        EXPECT_EQ(UIOptionFaq2::create(), nullptr);
        EXPECT_EQ(UIOptionFaq::create(), nullptr);
        // Opened directly, since open() returns null when there is no screen and would hide the
        // point of this check: the window itself exists and can still be closed.
        controller->openOption(nullptr, 11, false);
        ASSERT_NE(UIOptionCtrl::mpInstance, nullptr);
        EXPECT_EQ(UIOptionCtrl::mpInstance->getScreen(), nullptr) << "no screen, the window still answers";
        UIOptionCtrl::mpInstance->close();
        pump.step(1);
    }
}

TEST_F(TownOptionsTest, EveryListItemOpensItsScreenAndBackReturnsToTheListThenCloses) {
    // These three values bring the optional items 4, 14 and 15 onto the list. Without them the
    // watch and shout buttons would not be there to touch.
    setValues(R"({"id": 472, "key": "A", "value": 1}, {"id": 591, "key": "B", "value": 1},
                 {"id": 645, "key": "C", "value": 1})");
    const struct {
        const char* button;
        int type;
    } cases[] = {{"OptionList.shout", 14}, {"OptionList.sound", 3},   {"OptionList.watch", 4},
                 {"OptionList.attack", 12}, {"OptionList.push", 7},   {"OptionList.name", 5},
                 {"OptionList.graphic", 13}, {"OptionList.faq", 11},  {"OptionList.doc", 2},
                 {"OptionList.ruby", 6},    {"OptionList.medal", 16}, {"OptionList.tropt", 17}};
    UIOptionCtrl* window = open(0);
    ASSERT_NE(window, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        release(c.button);
        pump.step(1);
        ASSERT_EQ(UIOptionCtrl::mpInstance, window);
        EXPECT_EQ(window->getPage(), c.type);
        EXPECT_TRUE(frame->isOpen());
        ASSERT_TRUE(waitFor([&] { return idle(); }));
        // The class's own rule decides whether to wait for a request. The same window object is
        // used for the whole round trip, so each screen has to be replaced cleanly by the list
        // before the next item is touched.
        back(UIOptionCtrl::sendsOptions(c.type));
        ASSERT_EQ(UIOptionCtrl::mpInstance, window) << "back on a screen: the list";
        EXPECT_EQ(window->getPage(), 0);
        EXPECT_NE(screen<CslTown::UIOptionList>(), nullptr);
    }
    back(false);
    EXPECT_EQ(UIOptionCtrl::mpInstance, nullptr) << "back on the list closes the menu";
    EXPECT_FALSE(frame->isOpen());
}

TEST_F(TownOptionsTest, BackOnTheTransferScreenInModeOneOrTwoReturnsToItsChoice) {
    const struct {
        const char* device;
        int mode;
    } cases[] = {{"OptionDataChange.button_data_new", 1}, {"OptionDataChange.button_data_old", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        UIOptionCtrl* window = open(8);
        ASSERT_NE(window, nullptr);
        auto* transfer = screen<CslTown::UIOptionDataChange>();
        ASSERT_NE(transfer, nullptr);
        EXPECT_EQ(transfer->getViewMode(), 0);
        release(c.device);
        EXPECT_EQ(transfer->getViewMode(), c.mode);
        // Each mode has two boxes of its own: code and password in mode 1, the new password and
        // its repetition in mode 2. The rest of the loop works on whichever pair belongs to the
        // case.
        engine::EditBox* first = c.mode == 1 ? transfer->getCodeBox() : transfer->getNewPasswordBox();
        engine::EditBox* second = c.mode == 1 ? transfer->getCodePasswordBox() : transfer->getRePasswordBox();
        EXPECT_TRUE(first->isVisible() && first->isEnabled());
        first->setText("ABCD1234");
        // The first back leads from the mode to the choice within the same screen. Both boxes of
        // the mode must then be hidden and disabled.
        back(false);
        ASSERT_EQ(UIOptionCtrl::mpInstance, window);
        EXPECT_EQ(window->getScreen(), transfer) << "the screen stays";
        EXPECT_EQ(transfer->getViewMode(), 0);
        EXPECT_FALSE(first->isVisible() || first->isEnabled());
        EXPECT_FALSE(second->isVisible() || second->isEnabled());
        EXPECT_TRUE(shown(GUIBase::getChildByNameRec(transfer->getRootWidget(), "OptionDataChange.button_data_old")));
        // Text typed in mode 2 must not survive leaving it. The mode is entered a second time to
        // look, and one more back is needed afterwards so that the screen is at mode 0 again for
        // the last step.
        if (c.mode == 2) {
            release(c.device);
            EXPECT_EQ(first->getText(), "") << "the passwords are empty whenever mode 2 is entered";
            back(false);
        }
        back(false);
        EXPECT_EQ(window->getPage(), 0) << "back in mode 0: the list";
        UIOptionCtrl::mpInstance->close();
        pump.step(1);
    }
}

TEST_F(TownOptionsTest, AMenuANewsLinkOpenedClosesOnTheFirstBackAndReopensTheNews) {
    // These two player fields carry the way back to the news while the option window is open. With
    // the first one set, back on a screen skips the list and closes the window straight away.
    player->mbTopixReturn = true;
    player->miTopixTab = 2;
    ASSERT_NE(open(6), nullptr);
    back(false);
    EXPECT_EQ(UIOptionCtrl::mpInstance, nullptr);
    EXPECT_NE(CslTown::UITopix::mpInstance, nullptr) << "the news window again";
    if (CslTown::UITopix* news = CslTown::UITopix::mpInstance) news->close();
    pump.step(1);
}

TEST_F(TownOptionsTest, TheCloseButtonForgetsTheNewsPageAndClosesTheBuildingMenu) {
    TestLabMenu* lab = putLab();
    player->mbTopixReturn = true;
    player->miTopixTab = 2;
    player->mTopixPageID = "p7";
    controller->openOption(lab, 0, true);
    UIOptionCtrl* window = UIOptionCtrl::mpInstance;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getOpenerMenu(), lab);
    EXPECT_TRUE(window->getOpenerFlag());
    pump.step(1);
    // The close button means leaving for good, unlike back in the test before. So the return flag,
    // the tab and the page ID are reset. If they stayed, a later visit to the options would end in
    // the news window.
    frame->pushClose();
    pump.step(2);
    EXPECT_EQ(UIOptionCtrl::mpInstance, nullptr);
    EXPECT_FALSE(player->mbTopixReturn);
    EXPECT_EQ(player->miTopixTab, 0);
    EXPECT_EQ(player->mTopixPageID, "");
    EXPECT_EQ(CslTown::UITopix::mpInstance, nullptr) << "the news window does not reopen";
    EXPECT_FALSE(frame->isOpen());
}

// --- the list's logout

// The start-up scene replaced the town.
bool loggedOut(engine::Scene* town) {
    // No running scene counts as not yet logged out. Both a different scene and its name are
    // required, so neither the town itself nor some scene in between ends the wait.
    engine::Scene* now = engine::Director::getInstance()->getRunningScene();
    return now && now != town && now->getName() == "Entry";
}

// The list's data item: the list stays while the logout runs, the SDK is
// asked once (when it started), and the start-up scene replaces the town
// with no record and no account left.
void TownOptionsTest::logoutRoad(bool started) {
    TolqSdkHelper* sdk = TolqSdkHelper::getInstance();
    sdk->mbInitialized = started;
    java::JavaRegistry& java = java::JavaRegistry::getInstance();
    // The Java method takes nothing and returns nothing, and the answer scripted for it is empty.
    // Clearing the calls afterwards makes the count below start from zero.
    java.scriptAnswer(TolqSdkHelper::kJavaClass, "logout", "()V", java::JavaValue());
    java.clearCalls();
    // The account ID is kept in two places, the save record and the static in HTTPDataMediator.
    // Both are filled here, so that both can be seen to be emptied.
    Util::SaveData::setString(1, "AUI", "town");
    Util::SaveData::save();
    HTTPDataMediator::mAuthID = "town";
    controller->openOption(nullptr, 0, false);
    pump.step(1);
    UIOptionCtrl* window = UIOptionCtrl::mpInstance;
    ASSERT_NE(window, nullptr);
    engine::Scene* town = director()->getRunningScene();
    // The window may be closed during the logout while the wait still reads it. The reference
    // keeps it valid until the last check on it and is given back right after.
    window->retain();
    release("OptionList.data");
    ASSERT_TRUE(waitFor([&] {
        pump.step(1);
        return window->isLogoutPending();
    }));
    EXPECT_NE(dynamic_cast<CslTown::UIOptionList*>(window->getScreen()), nullptr) << "the list stays";
    window->release();
    ASSERT_TRUE(waitFor([&] {
        pump.step(1);
        return loggedOut(town);
    }));
    int logouts = 0;
    // The comparison adds 1 or 0. The frames stepped above would have produced many calls if the
    // pending logout asked the SDK again in each of them.
    for (const auto& call : java.calls()) logouts += call.methodName == "logout";
    EXPECT_EQ(logouts, started ? 1 : 0) << "asked of the SDK once, not every frame";
    EXPECT_TRUE(HTTPDataMediator::mAuthID.empty());
    EXPECT_EQ(Util::SaveData::getString(1, "AUI", ""), "");
    EXPECT_FALSE(sdk->isLogoutEndPending());
    engine::Scene* entry = director()->getRunningScene();
    // Forty more frames in the new scene. A second end of the logout would replace the scene
    // again, and the pointer would differ.
    pump.step(40);
    EXPECT_EQ(director()->getRunningScene(), entry) << "one end only";
    java.reset();
}

TEST_F(TownOptionsTest, TheDataItemSignsOutOfAStartedSdkOnceAndEndsAtTheStartUp) { logoutRoad(true); }

TEST_F(TownOptionsTest, TheDataItemEndsTheLogoutItselfWhenTheSdkHasNotStarted) { logoutRoad(false); }

// --- the account data transfer

// The transfer screen in both transports: in the town (the queued requests)
// or alone, as the name entry shows it (one request each, no town controller).
class TownTransferTest : public TownOptionsTest {
protected:
    // The controller is put back before the base tear-down runs, since the tests without it left
    // mpInstance null. The lone screen was added to the scene by the test, so it is removed here
    // and its reference released. The log sink is static and must not stay set for later tests.
    void TearDown() override {
        if (mpSavedTown) CslTown::MainController::mpInstance = mpSavedTown;
        if (mpAlone) {
            mpAlone->removeFromParent();
            mpAlone->release();
        }
        engine::setLogSink(nullptr);
        TownOptionsTest::TearDown();
    }
    // With alone false the screen comes from the option window. With true the controller pointer
    // is taken away first, which makes the screen send its requests itself. It stays away until
    // TearDown, so tests run the town case first.
    CslTown::UIOptionDataChange* show(bool alone) {
        if (!alone) {
            if (!open(8)) return nullptr;
            return screen<CslTown::UIOptionDataChange>();
        }
        mpSavedTown = CslTown::MainController::mpInstance;
        CslTown::MainController::mpInstance = nullptr;
        mpAlone = CslTown::UIOptionDataChange::create(false);
        if (!mpAlone) return nullptr;
        // The fixture's own reference, released in TearDown. A test that sees the scene replaced
        // must release it itself and set the pointer to null.
        mpAlone->retain();
        scene->addChild(mpAlone, 5);
        mpAlone->viewMode(1);
        pump.step(2);
        return mpAlone;
    }
    // The code look-up for "AB12CD34" and "secret99", answered.
    void lookUp(CslTown::UIOptionDataChange* t) {
        // The lone screen is already in mode 1, and after a failed look-up the screen is too. The
        // button is pressed just when the mode still has to be chosen.
        if (t->getViewMode() != 1) release("OptionDataChange.button_data_new");
        t->getCodeBox()->setText("AB12CD34");
        t->getCodePasswordBox()->setText("secret99");
        releaseAndWait("OptionDataChange.button_change");
    }
    // Yes in the confirmation dialog, and the transfer's answer.
    void confirm(CslTown::UIOptionDataChange* t) {
        const size_t before = server.envelopeCount();
        // The touch is repeated in each round until an answer has arrived, so the test does not
        // depend on the frame in which the dialog begins to accept it.
        ASSERT_TRUE(waitFor([&] {
            InputManager::getInstance()->touchEvent("CstDlgFriend.dialog_yes", InputManager::TOUCH_EVENT_ENDED);
            pump.step(1);
            return server.envelopeCount() > before && idle();
        }));
        pump.step(1);
        (void)t;
    }
    // A static list, because the log sink is a lambda without captures and cannot reach the
    // fixture. It outlives a test, so the test that uses it clears it first.
    static std::vector<std::string>& logged() {
        static std::vector<std::string> lines;
        return lines;
    }
    CslTown::MainController* mpSavedTown = nullptr;
    CslTown::UIOptionDataChange* mpAlone = nullptr;
};

TEST_F(TownTransferTest, TheRequestsCarryTheBoxesTextsInBothTransportsAndNoLogLineHoldsThem) {
    logged().clear();
    engine::setLogSink([](const char* line) { logged().push_back(line); });
    for (bool alone : {false, true}) {
        SCOPED_TRACE(alone);
        auto* t = show(alone);
        ASSERT_NE(t, nullptr);
        // A refusal is enough here, since the test is about what goes out and not what comes back.
        // It also keeps the confirmation dialog from opening between the rounds.
        server.script("user/getReplacementUserInfo2", Json::Value(Json::objectValue), 10110);
        lookUp(t);
        EXPECT_EQ(t->isSentAlone(), alone);
        const Json::Value sent = lastAction("user/getReplacementUserInfo2");
        EXPECT_EQ(sent["code"].asString(), "AB12CD34");
        EXPECT_EQ(sent["password"].asString(), "secret99");
        EXPECT_EQ(t->getCodeBox()->getMaxLength(), 8);
        EXPECT_EQ(t->getCodePasswordBox()->getMaxLength(), 14);
        EXPECT_EQ(t->getCodePasswordBox()->getInputFlag(), engine::EditBoxInputFlag::PASSWORD);
        EXPECT_EQ(t->getRePasswordBox()->getInputFlag(), engine::EditBoxInputFlag::PASSWORD);
        // The lone screen has no option window to close; TearDown removes it.
        if (alone) break;
        UIOptionCtrl::mpInstance->close();
        pump.step(1);
    }
    // Both secrets are looked for in each line logged by either transport, whoever wrote it. A log
    // statement that prints a request's contents would make this fail.
    for (const std::string& line : logged()) {
        EXPECT_EQ(line.find("secret99"), std::string::npos) << line;
        EXPECT_EQ(line.find("AB12CD34"), std::string::npos) << line;
    }
}

TEST_F(TownTransferTest, ACodeOfNoAccountOrOfThisAccountShowsItsDialogInBothTransports) {
    const struct {
        int err;
        const char* dialog;
    } cases[] = {{10110, "DLT_MSG_move_data_error"}, {10111, "DLT_MSG_same_user_error"}};
    for (bool alone : {false, true}) {
        auto* t = show(alone);
        ASSERT_NE(t, nullptr);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(alone) + " " + c.dialog);
            server.script("user/getReplacementUserInfo2", Json::Value(Json::objectValue), c.err);
            lookUp(t);
            EXPECT_EQ(testkit::lastDialogID(), c.dialog);
            EXPECT_EQ(t->getConfirmDialog(), nullptr);
            EXPECT_TRUE(t->getCodeBox()->isEnabled()) << "the code can be typed again";
            // A failed look-up must stop before the second step. The request that moves the
            // account may go out after a confirmation and not by itself.
            EXPECT_EQ(count("user/dataReplacement2"), 0);
        }
        if (alone) break;
        UIOptionCtrl::mpInstance->close();
        pump.step(1);
    }
}

TEST_F(TownTransferTest, ATransferStoresTheAccountRemovesRecord18KeepsTheRestAndRestarts) {
    for (bool alone : {false, true}) {
        SCOPED_TRACE(alone);
        if (alone) {
            startScene();
            scene = director()->getRunningScene();
        }
        // Four entries are set up to tell three effects apart. Records 1 and 12 must take over the
        // new account, record 18 must be removed, and record 5 must keep its contents.
        Util::SaveData::setString(1, "AUI", "old-device");
        Util::SaveData::setString(12, "AUI", "old-device");
        Util::SaveData::setInt(18, "leader", 20001);
        Util::SaveData::setInt(5, "kept", 7);
        ASSERT_TRUE(Util::SaveData::save());
        auto* t = show(alone);
        ASSERT_NE(t, nullptr);
        server.script("user/getReplacementUserInfo2", parse(R"({"name": "旧主", "accessTime": "2026-12-01 10:00:00"})"));
        lookUp(t);
        ASSERT_NE(t->getConfirmDialog(), nullptr);
        EXPECT_EQ(t->getFoundAccount().mName, "旧主");
        // The answer had a name and a time but no leader, level or class. These are the values
        // that stand in for the missing ones.
        EXPECT_EQ(t->getFoundAccount().mLeaderUnitID, 10000);
        EXPECT_EQ(t->getFoundAccount().mCastleLv, 1);
        EXPECT_EQ(t->getFoundAccount().mLeagueClass, 0);
        EXPECT_FALSE(t->getCodeBox()->isEnabled()) << "under the dialog";
        engine::Scene* before = director()->getRunningScene();
        server.script("user/dataReplacement2", parse(R"({"authID": "moved-account", "castleLv": 6})"));
        // The transfer ends in a new scene, which removes the screen. The reference keeps the
        // object alive while the restart is still running and is released once the scene has
        // changed.
        t->retain();
        confirm(t);
        EXPECT_EQ(lastAction("user/dataReplacement2")["code"].asString(), "AB12CD34");
        EXPECT_EQ(lastAction("user/dataReplacement2")["password"].asString(), "secret99");
        ASSERT_TRUE(waitFor([&] {
            pump.step(1);
            return director()->getRunningScene() != before;
        }));
        t->release();
        // Releases the fixture's own reference and sets the pointer to null in one step. TearDown
        // then skips the lone screen, which it would otherwise remove and release a second time.
        if (alone) mpAlone = (mpAlone->release(), nullptr);
        EXPECT_EQ(director()->getRunningScene()->getName(), "Entry");
        EXPECT_EQ(sound->getParent(), director()->getRunningScene()) << "the system nodes move along";
        EXPECT_EQ(HTTPDataMediator::mAuthID, "moved-account");
        for (int no : {1, 12}) {
            EXPECT_EQ(Util::SaveData::getString(no, "AUI", ""), "moved-account");
            EXPECT_EQ(Util::SaveData::getString(no, "UNM", ""), "UNKNOWN") << "no name in the answer";
            EXPECT_EQ(Util::SaveData::getInt(no, "CLV", 0), 6);
        }
        // Reads the store directly and not through SaveData, to show that the record is gone from
        // the device and not just from memory.
        EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey(Util::SaveData::storeKey(18)), "");
        EXPECT_EQ(Util::SaveData::getInt(18, "leader", 0), 0);
        EXPECT_EQ(Util::SaveData::getInt(5, "kept", 0), 7) << "the other records keep their contents";
        if (!alone) {
            // Back to a town for the other transport.
            startScene();
            scene = director()->getRunningScene();
        }
    }
}

TEST_F(TownTransferTest, ATransferAnsweredWithoutAnAuthIDOrRefusedReplacesNothing) {
    // The first two are answers without an error but also without a usable account ID, one missing
    // and one empty. They are treated as a failed connection, because accepting them would replace
    // the stored ID with nothing. The other two are plain refusals with their own dialogs.
    const struct {
        const char* answer;
        int err;
        const char* dialog;
    } cases[] = {{R"({"name": "X"})", 0, "DLT_ERR_CONNECT"},
                 {R"({"authID": ""})", 0, "DLT_ERR_CONNECT"},
                 {"{}", 10110, "DLT_MSG_move_data_error"},
                 {"{}", 10111, "DLT_MSG_same_user_error"}};
    for (bool alone : {false, true}) {
        auto* t = show(alone);
        ASSERT_NE(t, nullptr);
        Util::SaveData::setString(1, "AUI", "this-device");
        Util::SaveData::setInt(18, "leader", 20001);
        ASSERT_TRUE(Util::SaveData::save());
        HTTPDataMediator::mAuthID = "this-device";
        engine::Scene* before = director()->getRunningScene();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(alone) + " " + c.answer + " " + std::to_string(c.err));
            // Each case starts with a new look-up, since a failed transfer goes back to the code
            // entry and a new confirmation is needed.
            server.script("user/getReplacementUserInfo2", parse(R"({"name": "A"})"));
            lookUp(t);
            ASSERT_NE(t->getConfirmDialog(), nullptr);
            server.script("user/dataReplacement2", parse(c.answer), c.err);
            confirm(t);
            pump.step(2);
            EXPECT_EQ(director()->getRunningScene(), before);
            EXPECT_EQ(HTTPDataMediator::mAuthID, "this-device");
            EXPECT_EQ(Util::SaveData::getString(1, "AUI", ""), "this-device");
            EXPECT_EQ(Util::SaveData::getInt(18, "leader", 0), 20001);
            EXPECT_EQ(testkit::lastDialogID(), c.dialog);
            EXPECT_TRUE(t->getCodeBox()->isEnabled()) << "the code entry again";
        }
        if (alone) break;
        UIOptionCtrl::mpInstance->close();
        pump.step(1);
    }
}

TEST_F(TownTransferTest, AnIssuedCodeShowsInItsDialogAndItsMailDraft) {
    auto* t = show(false);
    ASSERT_NE(t, nullptr);
    release("OptionDataChange.button_data_old");
    ASSERT_EQ(t->getViewMode(), 2);
    t->getNewPasswordBox()->setText("pass1234");
    t->getRePasswordBox()->setText("pass1234");
    server.script("user/getDataReplacementPassword2", parse(R"({"code": "QX7Y2K9M", "password": "pass1234"})"));
    releaseAndWait("OptionDataChange.button_password");
    const Json::Value sent = lastAction("user/getDataReplacementPassword2");
    EXPECT_EQ(sent["password"].asString(), "pass1234");
    EXPECT_EQ(sent["rePassword"].asString(), "pass1234");
    EXPECT_EQ(t->getIssuedCode(), "QX7Y2K9M");
    // After a code has been issued the screen returns to its choice and empties the password
    // boxes. The code is then in the dialog and in getIssuedCode().
    EXPECT_EQ(t->getViewMode(), 0);
    EXPECT_EQ(t->getNewPasswordBox()->getText(), "");
    EXPECT_FALSE(t->getNewPasswordBox()->isEnabled());
    ASSERT_NE(t->getIssueDialog(), nullptr);
    EXPECT_EQ(t->getIssueDialog()->getDialogID(), "DLT_MSG_change_data2");
    const std::string message = testkit::labelText(t->getIssueDialog(), "dialog_text");
    EXPECT_NE(message.find("QX7Y2K9M"), std::string::npos);
    // The server's answer did contain the password, so this checks that the dialog takes just the
    // code from it.
    EXPECT_EQ(message.find("pass1234"), std::string::npos) << "the password is not repeated";
    // Empties the recorded calls, so that exactly one address is expected after the mail button.
    java::JavaRegistry::getInstance().reset();
    ASSERT_TRUE(waitFor([&] {
        InputManager::getInstance()->touchEvent("CstDlgTxt.dialog_mail", InputManager::TOUCH_EVENT_ENDED);
        pump.step(1);
        return t->getIssueDialog() == nullptr;
    }));
    const std::vector<std::string> urls = openedUrls();
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0], CslTown::UIOptionDataChange::mailerUrl("QX7Y2K9M"));
    EXPECT_EQ(urls[0].rfind("mailto:?subject=", 0), 0u);
    EXPECT_NE(urls[0].find("&body="), std::string::npos);
    EXPECT_NE(urls[0].find("QX7Y2K9M"), std::string::npos);

    // A second code replaces the first.
    release("OptionDataChange.button_data_old");
    // Entering mode 2 emptied the password boxes, and the request still goes out. Judging the
    // passwords is left to the server, which is scripted to refuse.
    server.script("user/getDataReplacementPassword2", Json::Value(Json::objectValue), 10113);
    releaseAndWait("OptionDataChange.button_password");
    EXPECT_EQ(t->getIssuedCode(), "") << "forgotten once the next request went out";
    EXPECT_EQ(t->getIssueDialog(), nullptr);

    // The password errors say what is wrong; a success without a code issued nothing.
    const struct {
        const char* answer;
        int err;
        const char* dialog;
    } refused[] = {
        {"{}", 10113, "DLT_PHPERR_10113"},
        {"{}", 10112, "DLT_PHPERR_10112"},
        {R"({"password": "pass1234"})", 0, "DLT_ERR_CONNECT"},
        {R"({"code": 7})", 0, "DLT_ERR_CONNECT"},
    };
    // The button can be pressed again in each round without choosing the mode anew, since a
    // refused request leaves the screen in mode 2. The last two cases carry no error code, but the
    // code is missing or is a number, so nothing is shown as issued.
    for (const auto& c : refused) {
        SCOPED_TRACE(c.answer + std::string(" ") + std::to_string(c.err));
        server.script("user/getDataReplacementPassword2", parse(c.answer), c.err);
        releaseAndWait("OptionDataChange.button_password");
        EXPECT_EQ(testkit::lastDialogID(), c.dialog);
        EXPECT_EQ(t->getIssueDialog(), nullptr);
        EXPECT_EQ(t->getIssuedCode(), "");
    }
}

}  // namespace
}  // namespace apitest
