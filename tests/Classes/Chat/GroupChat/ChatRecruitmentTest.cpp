// The group chat's menus and recruitment screens: the group menu, the search
// conditions, the search results' rows and pages, the recruitment detail,
// the recruitment settings with their picker, and the application dialog.
// Each screen is rendered to a screenshot.
#include "GroupChatKit.h"

#include <cstdlib>
#include <filesystem>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/ui/UIChatRecruitmentDialog.h"
#include "ChatRooms.h"
#include "DevGameServer.h"
#include "Chat/UIChatGroupMenu.h"
#include "Chat/UIChatRecruitmentDetail.h"
#include "Chat/UIChatRecruitmentSetting.h"
#include "GUI/GUIScrollbar.h"
#include "engine/render/SpriteFrameCache.h"
#include "Chat/UIChatSearchList.h"
#include "GUI/InputManager.h"
#include "GUI/Text/GUIFont.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace chattest {
namespace {

using CslTown::UIChatRecruitmentPickerDialog;
using engine::ui::Widget;
using Picker = UIChatRecruitmentPickerDialog;

class ChatRecruitmentTest : public GroupChatTest {
protected:
    void SetUp() override {
        GroupChatTest::SetUp();
        for (auto [id, value] : {std::pair<int, int>{2, 10}, {27, 99999}, {640, 20}, {641, 30}, {647, 5000},
                                 {648, 1000}, {650, 10}, {651, 10}})
            setValue(id, value);
        setLeagues(R"({"id": 0, "requirement": 0, "value": 0},
                      {"id": 1, "requirement": 2, "value": 0, "emblem": "emblem_1", "textTex": "league_text_1", "frameTex": "rank_frame_1",
                       "groundTex": "rank_ground_1", "buttonTex": "rank_button_1"},
                      {"id": 2, "requirement": 2, "value": 100, "emblem": "emblem_2", "textTex": "league_text_2", "frameTex": "rank_frame_2",
                       "groundTex": "rank_ground_2", "buttonTex": "rank_button_2"},
                      {"id": 3, "requirement": 2, "value": 300, "emblem": "emblem_3", "textTex": "league_text_3", "frameTex": "rank_frame_3",
                       "groundTex": "rank_ground_3", "buttonTex": "rank_button_3"})");
        player->mLeagueClass = 3;
        player->mTsuyoPt = 2500;
        gui = engine::Node::create();
        scene->addChild(gui, 10);
        town->setGUILayer(gui);
        InputManager::getInstance()->reset();
    }
    void setLeagues(const std::string& rows) {
        ASSERT_TRUE(master->mMasterLeagueArray.initWithJsonText("{\"ParamArray\": [" + rows + "]}"));
    }
    static void release(const std::string& name) {
        InputManager::getInstance()->touchEvent(name, InputManager::TOUCH_EVENT_ENDED);
    }
    static const char* released() { return InputManager::getInstance()->getLastReleasedName(false); }
    // A press and the frame that reads it.
    void press(const std::string& name) {
        release(name);
        pump.step(1);
    }
    void shoot(const char* file) {
        pump.step(10);  // the open effects
        const std::string shot = writableFolder() + file;
        ASSERT_TRUE(engine::captureScreenshot(shot));
        EXPECT_GT(std::filesystem::file_size(shot), 0u);
        if (const char* keep = std::getenv("CHAT_SCREENSHOT_DIR"))
            std::filesystem::copy_file(shot, std::string(keep) + "/" + file,
                                       std::filesystem::copy_options::overwrite_existing);
    }
    template <class T>
    T* add(T* screen) {
        EXPECT_NE(screen, nullptr);
        if (screen) scene->addChild(screen);
        return screen;
    }
    static CslTown::ChatRecruitmentInfo recruitment(int i) {
        CslTown::ChatRecruitmentInfo r;
        r.chatRoomID = 5000 + i;
        r.chatRoomName = "Room " + std::to_string(i);
        r.title = "Looking for friends " + std::to_string(i);
        r.body = "Casual play";
        r.styleType = i % 4;
        r.activeTimeType = i % 6;
        r.leagueClassMin = i % 2 ? 1 : 0;
        r.leagueClassMax = i % 2 ? 3 : 0;
        r.tsuyoPtMin = i % 3 ? 1000 : 0;
        r.leagueClassRangeSet = r.leagueClassMin > 0;
        r.tsuyoPtRangeSet = r.tsuyoPtMin > 0;
        return r;
    }
    static CslTown::ChatRecruitmentInfoList results(int n) {
        CslTown::ChatRecruitmentInfoList list;
        for (int i = 0; i < n; ++i) list.push_back(recruitment(i));
        return list;
    }
    static std::string labelText(Widget* parent, const char* name) {
        auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(parent, name));
        return label ? label->getStringValue() : "<none>";
    }
    // The sprite-letter text inside a placeholder.
    static std::string fontText(Widget* placeholder) {
        if (!placeholder) return "<none>";
        for (engine::Node* child : placeholder->getChildren())
            if (auto* font = dynamic_cast<GUIFont*>(child)) return font->getStringValue() ? font->getStringValue() : "";
        if (auto* font = dynamic_cast<GUIFont*>(placeholder)) return font->getStringValue() ? font->getStringValue() : "";
        return "<none>";
    }
    static bool visible(Widget* w) { return w && w->isVisible(); }

    engine::Node* gui = nullptr;
};

// --- the group menu and the search conditions ----------------------------------

TEST_F(ChatRecruitmentTest, TheGroupMenuKeepsItsResultOnceSet) {
    CslTownBasisWindow* frame = CslTownBasisWindow::create();
    ASSERT_NE(frame, nullptr);
    scene->addChild(frame);
    frame->open(true, true, false);
    auto* menu = add(CslTown::UIChatGroupMenu::create(*town));
    ASSERT_NE(menu, nullptr);
    menu->open();
    EXPECT_EQ(menu->getLocalZOrder(), frame->getBGZ() + 1);
    EXPECT_EQ(menu->getResult(), 0);
    press("ChatGroupMenu.frame2_button");
    EXPECT_EQ(menu->getResult(), 2);
    EXPECT_EQ(released(), nullptr);
    pump.step(3);
    EXPECT_EQ(menu->getResult(), 2);
    press("ChatGroupMenu.frame1_button");
    EXPECT_EQ(menu->getResult(), 1);
    EXPECT_FALSE(menu->isBackPushed());
    shoot("chat_group_menu.png");
    // The frame's back flag is read, never cleared, by the screen.
    frame->pushBack();
    EXPECT_TRUE(menu->isBackPushed());
    pump.step(3);
    EXPECT_TRUE(menu->isBackPushed());
    EXPECT_FALSE(menu->isClosePushed());
    frame->close(false);
}

TEST_F(ChatRecruitmentTest, AFreshSearchIsAllFirstOptionsAndAnEmptyName) {
    auto* search = add(CslTown::UIChatResearch::create(*town));
    ASSERT_NE(search, nullptr);
    search->open();
    Widget* root = search->getRootWidget();
    const int counts[] = {4, 6, 3, 3};
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(search->getOptionCount(c), counts[c]);
        for (int k = 0; k < counts[c]; ++k) {
            Widget* marker = GUIBase::getChildByNameRec(root, search->markerName(c, k));
            ASSERT_NE(marker, nullptr) << search->markerName(c, k);
            EXPECT_EQ(marker->isVisible(), k == 0) << search->markerName(c, k);
            EXPECT_TRUE(marker->isEnabled());
        }
    }
    EXPECT_EQ(search->markerName(0, 0), "ChatResearch.btn_style_on1");
    ASSERT_NE(search->getNameBox(), nullptr);
    EXPECT_EQ(search->getNameBox()->getMaxLength(), 12);
    shoot("chat_search_conditions.png");

    press("ChatResearch.chat_ok_button");
    EXPECT_TRUE(search->isSearchPushed());
    search->setSearchName(search->getNameBox()->getText());
    EXPECT_EQ(search->getStyle(), 0);
    EXPECT_EQ(search->getActiveTime(), 0);
    EXPECT_EQ(search->getLeagueClass(), 0);
    EXPECT_EQ(search->getStrength(), 0);
    EXPECT_EQ(search->getSearchName(), "");
    // Nothing after the search: the press stays for others.
    press("ChatResearch.btn_time_on3_tap");
    EXPECT_EQ(search->getActiveTime(), 0);
    EXPECT_NE(released(), nullptr);
}

TEST_F(ChatRecruitmentTest, AnOptionSelectsItselfAndPressingItAgainKeepsIt) {
    auto* search = add(CslTown::UIChatResearch::create(*town));
    ASSERT_NE(search, nullptr);
    Widget* root = search->getRootWidget();
    const struct {
        std::string name;
        int category, option;
    } kCases[] = {{"ChatResearch.btn_style_on3_tap", 0, 2}, {"ChatResearch.btn_time_on6_tap", 1, 5},
                  {"ChatResearch.btn_class_on2", 2, 1},     {"ChatResearch.btn_tsuyop_on3_tap", 3, 2},
                  {"ChatResearch.btn_tsuyop_on3_tap", 3, 2}};
    for (const auto& c : kCases) {
        press(c.name);
        EXPECT_EQ(released(), nullptr) << c.name;
        const int selected[] = {search->getStyle(), search->getActiveTime(), search->getLeagueClass(),
                                search->getStrength()};
        EXPECT_EQ(selected[c.category], c.option) << c.name;
        for (int k = 0; k < search->getOptionCount(c.category); ++k)
            EXPECT_EQ(visible(GUIBase::getChildByNameRec(root, search->markerName(c.category, k))), k == c.option);
    }
}

// --- the search results ----------------------------------------------------------

class SearchListTest : public ChatRecruitmentTest {
protected:
    CslTown::UIChatSearchList* make(int n) {
        list = add(CslTown::UIChatSearchList::create(*town));
        if (!list) return nullptr;
        list->setup(results(n));
        list->open();
        h = list->getRowTemplate()->getSize().height;
        w = list->getPageTemplate()->getSize().width;
        return list;
    }
    float inner() const { return list->getScrollView()->getInnerContainerSize().height; }
    CslTown::UIChatSearchList* list = nullptr;
    float h = 0.f, w = 0.f;
};

TEST_F(SearchListTest, NoResultsMakeNoRowsAndOkStillAnswers) {
    ASSERT_NE(make(0), nullptr);
    EXPECT_EQ(list->getRowCount(), 0);
    EXPECT_EQ(list->getPageCount(), 0);
    EXPECT_EQ(list->getCurrentPage(), 0);
    EXPECT_EQ(list->getPageButton(1), nullptr);
    EXPECT_FALSE(list->getRowTemplate()->isVisible());
    press("ChatSearchList.chat_ok_button");
    EXPECT_EQ(list->getResult(), 1);
}

TEST_F(SearchListTest, OneResultSitsAtTheTemplateWithOneGreyPageButton) {
    ASSERT_NE(make(1), nullptr);
    EXPECT_FLOAT_EQ(list->getRow(0)->getPositionY(), list->getTemplateY());
    EXPECT_FLOAT_EQ(inner(), list->getBaseHeight());
    ASSERT_NE(list->getPageButton(1), nullptr);
    EXPECT_TRUE(list->getPageButton(1)->isVisible());
    EXPECT_EQ(list->getPageButton(1)->getColor().r, 128);
    for (int j = 2; j <= 5; ++j) EXPECT_FALSE(list->getPageButton(j)->isVisible()) << j;
    EXPECT_EQ(labelText(list->getRow(0), "text2_name").size(), 0u);  // drawn as decorated text
}

TEST_F(SearchListTest, FiftyResultsMakeFivePagesOfTenFromEightRowsUp) {
    ASSERT_NE(make(60), nullptr);
    EXPECT_EQ(list->getRowCount(), 50);
    EXPECT_EQ(list->getResults().size(), 60u);
    EXPECT_EQ(list->getPageCount(), 5);
    EXPECT_FLOAT_EQ(list->getRow(0)->getPositionY(), list->getTemplateY() + 8.f * h);
    EXPECT_FLOAT_EQ(list->getRow(9)->getPositionY(), list->getTemplateY() - h);
    EXPECT_FLOAT_EQ(inner(), list->getBaseHeight() + 8.f * h);
    EXPECT_TRUE(list->getRow(9)->isVisible());
    EXPECT_FALSE(list->getRow(10)->isVisible());
    EXPECT_TRUE(list->isPageFilled(1));
    EXPECT_FALSE(list->isPageFilled(2));
    // The current page's button only clears the press.
    press("ChatSearchList.button_page1");
    EXPECT_EQ(released(), nullptr);
    EXPECT_EQ(list->getCurrentPage(), 1);
    press("ChatSearchList.button_page3");
    EXPECT_EQ(list->getCurrentPage(), 3);
    EXPECT_TRUE(list->isPageFilled(3));
    EXPECT_FALSE(list->getRow(0)->isVisible());
    EXPECT_TRUE(list->getRow(25)->isVisible());
    EXPECT_EQ(list->getPageButton(3)->getColor().r, 128);
    EXPECT_EQ(list->getPageButton(1)->getColor().r, 255);
    // Row 12's name holds row 1's too: the highest wins.
    press("ChatSearchList.btn_detail12");
    EXPECT_EQ(list->getResult(), 2);
    EXPECT_EQ(list->getSelectedIndex(), 12);
    list->clearResult();
    shoot("chat_search_list.png");
}

TEST_F(SearchListTest, ALoneRowOnPageTwoSitsAtTheTemplateAtTheBaseHeight) {
    ASSERT_NE(make(11), nullptr);
    EXPECT_EQ(list->getPageCount(), 2);
    EXPECT_FLOAT_EQ(list->getRow(10)->getPositionY(), list->getTemplateY());
    press("ChatSearchList.button_page_last");
    EXPECT_EQ(list->getCurrentPage(), 2);
    EXPECT_FLOAT_EQ(inner(), list->getBaseHeight());
    EXPECT_TRUE(list->getRow(10)->isVisible());
    // The first-page button on page 1 changes nothing but takes the press.
    press("ChatSearchList.button_page_top");
    press("ChatSearchList.button_page_top");
    EXPECT_EQ(list->getCurrentPage(), 1);
    EXPECT_EQ(released(), nullptr);
}

TEST_F(SearchListTest, ThreePagesPlaceTheButtonsAroundTheTemplate) {
    ASSERT_NE(make(25), nullptr);
    const float x = list->getPageTemplate()->getPositionX();
    for (int j = 1; j <= 3; ++j) EXPECT_FLOAT_EQ(list->getPageButton(j)->getPositionX(), x + (j - 2) * w) << j;
    EXPECT_FALSE(list->getPageButton(4)->isVisible());
    EXPECT_FALSE(list->getPageButton(5)->isVisible());
    EXPECT_FLOAT_EQ(list->getFirstPageButton()->getPositionX(), x - 2.f * w);
    EXPECT_FLOAT_EQ(list->getLastPageButton()->getPositionX(), x + 2.f * w);
}

TEST_F(SearchListTest, RowsAPageOfZeroCountOneAndThreeMakeSeventeenPagesTheLastButtonReaches) {
    setValue(651, 0);
    ASSERT_NE(make(2), nullptr);
    EXPECT_EQ(list->getRowsPerPage(), 1);
    EXPECT_EQ(list->getPageCount(), 2);
    list->removeFromParent();

    setValue(651, 3);
    ASSERT_NE(make(50), nullptr);
    EXPECT_EQ(list->getPageCount(), 17);
    for (int j = 1; j <= 5; ++j) EXPECT_TRUE(list->getPageButton(j)->isVisible()) << j;
    EXPECT_FLOAT_EQ(list->getFirstPageButton()->getPositionX(), list->getPageTemplate()->getPositionX() - 3.f * w);
    press("ChatSearchList.button_page_last");
    EXPECT_EQ(list->getCurrentPage(), 17);
    EXPECT_TRUE(list->isPageFilled(17));
    EXPECT_TRUE(list->getRow(48)->isVisible());
    EXPECT_TRUE(list->getRow(49)->isVisible());
    EXPECT_FALSE(list->getRow(47)->isVisible());
    for (int j = 1; j <= 5; ++j) EXPECT_EQ(list->getPageButton(j)->getColor().r, 255) << j;
}

TEST_F(SearchListTest, ABoundOfZeroShowsADashAndNoIcon) {
    ASSERT_NE(make(2), nullptr);
    Widget* zero = list->getRow(0);  // no bounds
    EXPECT_EQ(labelText(zero, "frame1_class_text"), "-");
    EXPECT_FALSE(visible(GUIBase::getChildByNameRec(zero, "frame1_class_on")));
    EXPECT_TRUE(visible(GUIBase::getChildByNameRec(zero, "frame1_tsuyop_off")));
    EXPECT_EQ(labelText(zero, "frame1_tsuyop_text"), "-");
    Widget* set = list->getRow(1);  // classes 1 to 3, strength from 1000
    EXPECT_TRUE(visible(GUIBase::getChildByNameRec(set, "frame2_class_on")));
    EXPECT_FALSE(visible(GUIBase::getChildByNameRec(set, "frame2_class_text")));
    EXPECT_EQ(fontText(GUIBase::getChildByNameRec(set, "NC_tsuyop1")), "1000");
}

// --- the recruitment detail ------------------------------------------------------

TEST_F(ChatRecruitmentTest, TheBodyGetsASpaceOnEveryEmptyLine) {
    const std::pair<const char*, const char*> kCases[] = {
        {"a\n\nb", "a\n \nb"}, {"a\n\n\n\nb", "a\n \n \n \nb"}, {"\nb", " \nb"}, {"a\nb", "a\nb"}, {"", ""}};
    for (auto [in, out] : kCases) EXPECT_EQ(CslTown::UIChatRecruitmentDetail::spacedBody(in), out) << in;
}

class DetailTest : public ChatRecruitmentTest {
protected:
    CslTown::UIChatRecruitmentDetail* make(int mode, const CslTown::ChatRecruitmentParams& p, int members = 3) {
        detail = add(CslTown::UIChatRecruitmentDetail::create(*town));
        if (!detail) return nullptr;
        page = dynamic_cast<engine::ui::ScrollView*>(GUIBase::getChildByNameRec(detail->getRootWidget(), "ScrollView_page"));
        laid.clear();
        for (const char* n : {"contents_text", "line_02", "frame_select", "title_text"})
            laid[n] = GUIBase::getChildByNameRec(page, n)->getPositionY();
        innerBefore = page->getInnerContainerSize().height;
        memo = GUIBase::getChildByNameRec(page, "memo_text");
        detail->setup(static_cast<CslTown::UIChatRecruitmentDetail::EMode>(mode), p, members);
        detail->open();
        return detail;
    }
    float y(const char* n) const { return GUIBase::getChildByNameRec(page, n)->getPositionY(); }
    CslTown::UIChatRecruitmentDetail* detail = nullptr;
    engine::ui::ScrollView* page = nullptr;
    Widget* memo = nullptr;
    std::map<std::string, float> laid;
    float innerBefore = 0.f;
};

TEST_F(DetailTest, ModesOneAndTwoPullTheBodyDownByTheMemoModeZeroKeepsIt) {
    CslTown::ChatRecruitmentParams p = recruitment(1);
    p.styleType = 2;
    p.activeTimeType = 4;
    ASSERT_NE(make(0, p), nullptr);
    const float bodyShift = y("title_text") - laid["title_text"];  // the body's own growth
    EXPECT_FLOAT_EQ(y("line_02"), laid["line_02"]);
    EXPECT_TRUE(memo->isVisible());
    EXPECT_TRUE(visible(GUIBase::getChildByNameRec(detail->getRootWidget(), "ChatRecruitmentDetail.chat_cancel_button_l")));
    EXPECT_FALSE(visible(GUIBase::getChildByNameRec(detail->getRootWidget(), "ChatRecruitmentDetail.chat_ok_button")));
    EXPECT_EQ(fontText(GUIBase::getChildByNameRec(detail->getRootWidget(), "NC_number")), " 3/10");
    shoot("chat_recruitment_confirm.png");
    detail->removeFromParent();

    for (int mode : {1, 2}) {
        ASSERT_NE(make(mode, p), nullptr);
        const float m = -(memo->getPositionY() + memo->getSize().height * memo->getAnchorPoint().y);
        EXPECT_LT(m, 0.f);
        EXPECT_FALSE(memo->isVisible());
        EXPECT_FLOAT_EQ(y("line_02"), laid["line_02"] + m) << mode;
        EXPECT_FLOAT_EQ(y("frame_select"), laid["frame_select"] + m) << mode;
        EXPECT_FLOAT_EQ(y("title_text"), laid["title_text"] + bodyShift + m) << mode;
        EXPECT_FLOAT_EQ(page->getInnerContainerSize().height, innerBefore + bodyShift + m) << mode;
        EXPECT_TRUE(visible(GUIBase::getChildByNameRec(detail->getRootWidget(), "ChatRecruitmentDetail.chat_ok_button")));
        if (mode == 2) shoot("chat_recruitment_detail.png");
        detail->removeFromParent();
    }
}

TEST_F(DetailTest, ALongerBodyGrowsTheContainerAndAShorterOneShrinksIt) {
    CslTown::ChatRecruitmentParams p = recruitment(0);
    p.body = "one\ntwo\nthree\nfour\nfive\nsix\nseven";
    ASSERT_NE(make(0, p), nullptr);
    const float longer = page->getInnerContainerSize().height - innerBefore;
    EXPECT_GT(longer, 0.f);
    detail->removeFromParent();
    p.body = "";
    ASSERT_NE(make(0, p), nullptr);
    EXPECT_LT(page->getInnerContainerSize().height - innerBefore, 0.f);
}

TEST_F(DetailTest, WithoutRangesBothBoundsShowADashWhateverTheyHold) {
    CslTown::ChatRecruitmentParams p = recruitment(1);
    p.leagueClassRangeSet = false;
    p.tsuyoPtRangeSet = false;
    p.tsuyoPtMax = 4000;
    ASSERT_NE(make(2, p), nullptr);
    for (const char* n : {"frame1_class_text", "frame2_class_text", "frame1_tsuyop_text", "frame2_tsuyop_text"})
        EXPECT_EQ(labelText(page, n), "-") << n;
    EXPECT_FALSE(visible(GUIBase::getChildByNameRec(page, "frame1_class_on")));
}

TEST_F(DetailTest, TheApplicationDialogAnswersThreeOrFourAndLeaves) {
    ASSERT_NE(make(2, recruitment(3)), nullptr);
    press("ChatRecruitmentDetail.chat_ok_button");
    EXPECT_EQ(detail->getResult(), 1);
    // While a result is pending the screen takes no press.
    release("ChatRecruitmentDetail.chat_ok_button");
    pump.step(1);
    EXPECT_NE(released(), nullptr);
    InputManager::getInstance()->clearLastReleased();

    for (auto [button, result] : {std::pair<const char*, int>{"CsltUIChatRecruitment.dialog_yes", 3},
                                  {"CsltUIChatRecruitment.dialog_no", 4}, {"", 4}}) {
        detail->clearResult();
        detail->setupDialog(recruitment(3));
        CslTown::UIChatRecruitmentDialog* dialog = detail->getDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getParent(), gui);
        pump.step(10);  // open
        if (*button)
            release(button);
        else
            dialog->keyBackClicked();
        ASSERT_TRUE(waitFor([&] { return detail->getResult() != 0; }));
        EXPECT_EQ(detail->getResult(), result) << button;
        EXPECT_EQ(detail->getDialog(), nullptr);
        EXPECT_TRUE(gui->getChildrenOfType<CslTown::UIChatRecruitmentDialog>().empty());
    }
}

// --- the recruitment settings ---------------------------------------------------

class SettingTest : public ChatRecruitmentTest {
protected:
    CslTown::UIChatRecruitmentSetting* make(const CslTown::ChatRecruitmentParams& p) {
        form = add(CslTown::UIChatRecruitmentSetting::create());
        if (!form) return nullptr;
        form->setup(p);
        form->open();
        return form;
    }
    Widget* find(const std::string& name) const { return GUIBase::getChildByNameRec(form->getRootWidget(), name); }
    bool okOn() const {
        Widget* ok = find("ChatRecruitmentSetting.chat_ok_button");
        return ok && ok->isTouchEnabled() && ok->getColor().r == 255;
    }
    static CslTown::ChatRecruitmentParams valid() {
        CslTown::ChatRecruitmentParams p;
        p.chatRoomName = "Castle friends";
        p.title = "Weekend raids";
        p.body = "We play\n\nevery evening";
        return p;
    }
    CslTown::UIChatRecruitmentSetting* form = nullptr;
};

TEST_F(SettingTest, StyleAndTimeZeroOpenAsOneAndOkWaitsForTitleAndBody) {
    CslTown::ChatRecruitmentParams p;
    p.chatRoomName = "Castle friends";
    ASSERT_NE(make(p), nullptr);
    EXPECT_EQ(form->getState(), 1);
    EXPECT_EQ(form->getParams().styleType, 1);
    EXPECT_EQ(form->getParams().activeTimeType, 1);
    EXPECT_TRUE(visible(find("ChatRecruitmentSetting.btn_style_on1")));
    EXPECT_FALSE(visible(find("ChatRecruitmentSetting.btn_style_off1")));
    EXPECT_TRUE(visible(find("ChatRecruitmentSetting.btn_style_off2")));
    EXPECT_EQ(form->getErrors(), 1 | 2);
    EXPECT_FALSE(okOn());
    EXPECT_EQ(form->getTitleBox()->getInputMode(), 6);
    EXPECT_EQ(form->getTitleBox()->getReturnType(), 1);
    EXPECT_EQ(form->getTitleBox()->getMaxLength(), 20);
    EXPECT_EQ(form->getTextBox()->getMaxLine(), 10);
    EXPECT_EQ(form->getTextBox()->getPlaceHolder(), "请输入内容（30字以内）");

    // Typing counts at once; validity waits for the end.
    EditBoxMultiline* title = form->getTitleBox();
    ASSERT_TRUE(title->beginEditing());
    title->typeText("Weekend raids");
    EXPECT_EQ(form->getErrors() & 1, 1);
    title->endEditing();
    EditBoxMultiline* text = form->getTextBox();
    ASSERT_TRUE(text->beginEditing());
    text->typeText("Come along");
    EXPECT_EQ(dynamic_cast<engine::ui::Label*>(form->getCountLabel())->getStringValue(), "10/30");
    EXPECT_FALSE(okOn());
    text->endEditing();
    EXPECT_EQ(form->getErrors(), 0);
    EXPECT_TRUE(okOn());
    EXPECT_EQ(form->getParams().body, "Come along");
    press("ChatRecruitmentSetting.chat_ok_button");
    EXPECT_EQ(form->getResult(), 1);
    shoot("chat_recruitment_setting.png");
    // The choices below the boxes.
    dynamic_cast<engine::ui::ScrollView*>(find("ScrollView_page"))->jumpToBottom();
    shoot("chat_recruitment_setting_choices.png");
}

TEST_F(SettingTest, TheBodysBarFollowsItsLinesAfterSetupTypingAndEditing) {
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("gui_widgets.plist");
    CslTown::ChatRecruitmentParams p = valid();
    p.body = "short";
    ASSERT_NE(make(p), nullptr);
    GUIScrollbarForScrollView* bar = form->getTextScrollbar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getParent(), find("scrol_bar"));
    EXPECT_FALSE(bar->isKnobShown()) << "a short body fits";
    // A stored body of more lines than the box shows (a stored text is not cut).
    std::string lines;
    for (int i = 1; i <= 30; ++i) lines += std::to_string(i) + "\n";
    p.body = lines;
    form->setup(p);
    ASSERT_TRUE(bar->isKnobShown());
    EXPECT_LT(bar->getKnobLength(), bar->getTrackLength());
    // Typing a short one over it: the knob goes at once, and stays gone.
    EditBoxMultiline* text = form->getTextBox();
    ASSERT_TRUE(text->beginEditing());
    text->typeText("one line");
    EXPECT_FALSE(bar->isKnobShown());
    text->endEditing();
    EXPECT_FALSE(bar->isKnobShown());
    EXPECT_TRUE(find("scrol_bar")->isVisible());
}

TEST_F(SettingTest, OnlyBlanksAreNoText) {
    const std::pair<const char*, bool> kCases[] = {{"", false},
                                                   {"   ", false},
                                                   {"\xE3\x80\x80 \t\r\n\xC2\xA0\xE2\x80\xA8", false},
                                                   {"\xE3\x80\x80" "a", true},
                                                   {"  x  ", true},
                                                   {"\xE6\x8B\x9B", true},
                                                   {"\xE3\x80", true}};  // a cut sequence is a character
    for (auto [text, ok] : kCases) EXPECT_EQ(CslTown::UIChatRecruitmentSetting::isValidText(text), ok) << text;
    CslTown::ChatRecruitmentParams p = valid();
    p.title = "\xE3\x80\x80\xE3\x80\x80  ";
    ASSERT_NE(make(p), nullptr);
    EXPECT_EQ(form->getErrors(), 1);
    EXPECT_FALSE(okOn());
}

TEST_F(SettingTest, ABodyOneOverTheLimitTurnsTheCountRedAndOkGrey) {
    CslTown::ChatRecruitmentParams p = valid();
    p.body = std::string(31, 'x');
    ASSERT_NE(make(p), nullptr);
    auto* count = dynamic_cast<engine::ui::Label*>(form->getCountLabel());
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getStringValue(), "31/30");
    EXPECT_EQ(count->getColor().g, 0);
    EXPECT_EQ(form->getErrors(), 2);
    EXPECT_FALSE(okOn());
    // Typing stops at the limit.
    ASSERT_TRUE(form->getTextBox()->beginEditing());
    form->getTextBox()->typeText(std::string(40, 'y'));
    EXPECT_EQ(count->getStringValue(), "30/30");
    EXPECT_EQ(count->getColor().g, 255);
    form->getTextBox()->endEditing();
    EXPECT_TRUE(okOn());
}

TEST_F(SettingTest, BoundsPullEachOtherAndNoRangeKeepsThem) {
    ASSERT_NE(make(valid()), nullptr);
    using S = CslTown::UIChatRecruitmentSetting;
    struct Step {
        int kind, value;
        bool flag;
        int lo, hi;
    };
    const Step kSteps[] = {{S::PICKER_CLASS_HIGH, 2, true, 0, 2}, {S::PICKER_CLASS_LOW, 3, true, 3, 3},
                           {S::PICKER_CLASS_HIGH, 1, true, 1, 1}, {S::PICKER_CLASS_LOW, 0, true, 0, 1},
                           {S::PICKER_CLASS_HIGH, 0, false, 0, 0}, {S::PICKER_TSUYO_LOW, 2000, true, 2000, 0},
                           {S::PICKER_TSUYO_HIGH, 1000, true, 1000, 1000}};
    for (const Step& s : kSteps) {
        form->applyPicked(s.kind, s.value);
        const auto& p = form->getParams();
        const bool cls = s.kind <= S::PICKER_CLASS_HIGH;
        EXPECT_EQ(cls ? p.leagueClassRangeSet : p.tsuyoPtRangeSet, s.flag) << s.kind << " " << s.value;
        EXPECT_EQ(cls ? p.leagueClassMin : p.tsuyoPtMin, s.lo) << s.kind << " " << s.value;
        EXPECT_EQ(cls ? p.leagueClassMax : p.tsuyoPtMax, s.hi) << s.kind << " " << s.value;
    }
    EXPECT_TRUE(visible(find("ChatRecruitmentSetting.btn_tsuyop_on2")));
    // No range: the bounds stay; an unspecified lower bound then sets it again.
    press("ChatRecruitmentSetting.btn_tsuyop_off1");
    EXPECT_FALSE(form->getParams().tsuyoPtRangeSet);
    EXPECT_EQ(form->getParams().tsuyoPtMin, 1000);
    EXPECT_TRUE(visible(find("ChatRecruitmentSetting.btn_tsuyop_off2")));
    form->applyPicked(S::PICKER_TSUYO_LOW, 0);
    EXPECT_TRUE(form->getParams().tsuyoPtRangeSet);
}

TEST_F(SettingTest, APickerTakesTheBoundAndPressesWaitMeanwhile) {
    ASSERT_NE(make(valid()), nullptr);
    // The style already chosen: the press goes, nothing changes.
    press("ChatRecruitmentSetting.btn_style_on1");
    EXPECT_EQ(released(), nullptr);
    press("ChatRecruitmentSetting.btn_style_off3");
    EXPECT_EQ(form->getParams().styleType, 3);

    press("ChatRecruitmentSetting.btn_class_off3");
    ASSERT_EQ(form->getState(), 2);
    Picker* picker = form->getPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(form->getTitleBox()->isTouchEnabled());
    pump.step(10);
    shoot("chat_recruitment_picker.png");
    release("ChatRecruitmentSetting.btn_tsuyop_off2");
    pump.step(1);
    EXPECT_NE(released(), nullptr);
    EXPECT_EQ(form->getPickerKind(), 1);
    InputManager::getInstance()->clearLastReleased();
    ASSERT_EQ(picker->getRows().size(), 4u);  // unspecified and classes 1 to 3
    release("CsltUIChatRecruitmentPicker.button_item2");
    ASSERT_TRUE(waitFor([&] { return form->getState() == 1; }));
    EXPECT_EQ(form->getParams().leagueClassMax, 2);
    EXPECT_TRUE(form->getParams().leagueClassRangeSet);
    EXPECT_EQ(form->getPicker(), nullptr);
    EXPECT_TRUE(form->getTitleBox()->isTouchEnabled());
    EXPECT_TRUE(visible(find("btn_class_img3")));
}

// --- the recruitment dialogs ------------------------------------------------------

TEST_F(ChatRecruitmentTest, YesAnswersTwoAndTheDialogStaysUntilRemoved) {
    auto* dialog = CslTown::UIChatRecruitmentDialog::create();
    ASSERT_NE(dialog, nullptr);
    CslTown::ChatRecruitmentParams p = recruitment(5);
    p.leagueClassRangeSet = true;
    p.leagueClassMin = 3;
    p.leagueClassMax = 0;
    dialog->setup(p);
    dialog->open(gui);
    pump.step(10);
    shoot("chat_recruitment_dialog.png");
    press("CsltUIChatRecruitment.dialog_yes");
    EXPECT_EQ(dialog->getAnswer(), 2);
    pump.step(10);
    EXPECT_EQ(dialog->getState(), UIDialogBase::STATE_OPEN);
    EXPECT_TRUE(dialog->isVisible());
    // A range 3 to 0: the first frame on, the second off.
    Widget* root = dialog->getRootWidget();
    EXPECT_TRUE(visible(GUIBase::getChildByNameRec(root, "frame1_class_on")));
    EXPECT_TRUE(visible(GUIBase::getChildByNameRec(root, "frame2_class_off")));
    EXPECT_EQ(labelText(root, "frame2_class_text"), "-");
    dialog->retain();
    dialog->closeAndRemove(false);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

TEST_F(ChatRecruitmentTest, StrengthRowsStepUpToTheMasterMostAndThePlayer) {
    setValue(647, 3000);
    setValue(648, 1000);
    auto rows = Picker::tsuyoRows(2500);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].type, Picker::ROW_UNSPECIFIED);
    EXPECT_EQ(rows[1].value, 1000);
    EXPECT_EQ(rows[2].value, 2000);
    setValue(648, 0);
    EXPECT_EQ(Picker::tsuyoRows(2500).size(), 1u);
}

TEST_F(ChatRecruitmentTest, ClassRowsRunUpToThePlayersClassWithPointRanges) {
    auto rows = Picker::classRows(2);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].value, 1);
    EXPECT_EQ(rows[1].lower, 0);
    EXPECT_EQ(rows[1].upper, 99);
    EXPECT_EQ(rows[2].lower, 100);
    EXPECT_EQ(rows[2].upper, 299);
    rows = Picker::classRows(3);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[3].upper, 99999);
    // The record after the first class missing: the unspecified row only.
    setLeagues(R"({"id": 0, "requirement": 0, "value": 0}, {"id": 1, "requirement": 2, "value": 0},
                  {"id": 3, "requirement": 2, "value": 300})");
    EXPECT_EQ(Picker::classRows(3).size(), 1u);
}

TEST_F(ChatRecruitmentTest, ThePickersRowsAndAnUnspecifiedPress) {
    const std::string umap = R"({"ParamArray": [{"tid": "GCHAT_RECRUITMENT_CLASS_UMAP", "txtString": "%d~%d%n"}]})";
    Util::TextManager::getInstance()->addWithJsonText(umap.data(), umap.data() + umap.size());
    auto* picker = Picker::create();
    ASSERT_NE(picker, nullptr);
    picker->openClass(gui, 3);
    pump.step(10);
    Widget* row = GUIBase::getChildByNameRec(picker->getRootWidget(), "CsltUIChatRecruitmentPicker.button_item2");
    ASSERT_NE(row, nullptr);
    // Only the numbers go in: the rest of the format stays as written.
    EXPECT_EQ(fontText(GUIBase::getChildByNameRec(row, "NC_class_umap")), "100~299%n");
    EXPECT_EQ(picker->getLastButton(), UIDialogBase::DLG_BTN_NONE);
    release("CsltUIChatRecruitmentPicker.button_item0");
    ASSERT_TRUE(waitFor([&] { return picker->getLastButton() != UIDialogBase::DLG_BTN_NONE; }));
    EXPECT_EQ(picker->getLastButton(), UIDialogBase::DLG_BTN_OK);
    EXPECT_EQ(picker->getSelectedValue(), 0);
    picker->closeAndRemove(true);
    const std::pair<const char*, int> kNames[] = {{"x.button_item2000", 2000}, {"x.button_item", 0},
                                                  {"x.button_item12a", 0}, {"x.button_item9999999999", 0},
                                                  {"x.dialog_close", 0}};
    for (auto [name, value] : kNames) EXPECT_EQ(Picker::itemValue(name), value) << name;
}

// --- against the development server ------------------------------------------------

class DevRecruitTest : public SearchListTest {
protected:
    void SetUp() override {
        SearchListTest::SetUp();
        std::string error;
        ASSERT_TRUE(dev.start(GAME_SERVER_SAMPLES_DIR, 1, error)) << error;
        Util::HttpManager::getInstance()->setDomain(dev.game().domain());
        std::lock_guard<std::mutex> lock(dev.chatRooms().mutex);
        dev.chatRooms().follow("returning", kMe);
    }
    // The search's rows once the answer is in.
    CslTown::ChatRecruitmentInfoList search(int style, int time, int classType, int pointType, const std::string& name) {
        const size_t before = owner.calls.size();
        connect->getRoomRecruitList(style, time, classType, pointType, name);
        EXPECT_TRUE(waitFor([&] { return owner.calls.size() > before && idle(); }));
        CslTown::ChatRecruitmentInfoList rows;
        rows.initWithJson(owner.recruits);
        return rows;
    }
    devserver::DevGameServer dev;
};

TEST_F(DevRecruitTest, TheSearchFiltersTheRecruitingRoomsAndAStartedOneJoinsThem) {
    EXPECT_EQ(search(0, 0, 0, 0, "").size(), 4u);
    auto serious = search(2, 0, 0, 0, "");
    ASSERT_EQ(serious.size(), 2u);
    EXPECT_EQ(search(0, 0, 1, 0, "").size(), 2u);  // no class bounds
    EXPECT_EQ(search(0, 0, 0, 0, "Morning").size(), 1u);

    CslTown::ChatRecruitmentParams p;
    p.chatRoomID = 1001;
    p.title = "Weekend raids";
    p.body = "Join us";
    p.styleType = 2;
    p.activeTimeType = 5;
    const size_t before = owner.calls.size();
    connect->createRecruitment(p);
    ASSERT_TRUE(waitFor([&] { return owner.calls.size() > before && idle(); }));
    auto found = search(2, 5, 0, 0, "");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[1].chatRoomID, 1001u);
    EXPECT_EQ(found[1].title, "Weekend raids");

    list = add(CslTown::UIChatSearchList::create(*town));
    ASSERT_NE(list, nullptr);
    list->setup(search(0, 0, 0, 0, ""));
    list->open();
    EXPECT_EQ(list->getRowCount(), 5);
    shoot("chat_search_list_server.png");
}

}  // namespace
}  // namespace chattest
