/*
 * Runs two chat menu screens that turn button releases into choices a controller can poll. In
 * init() both set the frame's title, fill the layout with texts and register for touches; update()
 * then compares the input manager's last released name with the widgets' names and records the
 * outcome. The group menu stores a result code, while the search screen keeps one chosen option
 * per category and finally a search flag that freezes them. Widget names are plain until
 * registration and carry the screen's name as a prefix afterwards, so the order of steps inside
 * init() matters.
 */
#include "Chat/UIChatGroupMenu.h"

#include <cstring>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/GUILeagueIcon.h"
#include "GUI/InputManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

// Without a town window the title is left unset and the screen still initialises.
void setTitle(int icon, const char* textId) {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(icon, textId, nullptr);
}

// Matches by substring, so the plain key "btn_time_on3" is found in the registered name
// "ChatResearch.btn_time_on3". A null name matches nothing.
bool released(const char* name, const char* key) { return name && std::strstr(name, key) != nullptr; }

// The categories' markers and counts, in the order a release is tested.
const struct {
    // The widget name without its number. Layout numbers start at 1, so "btn_time_on" with a count
    // of 6 covers btn_time_on1 to btn_time_on6.
    const char* marker;
    // Must stay below 10 while releases are matched by substring: "btn_time_on10" would also match
    // the key of the first option, "btn_time_on1".
    int count;
} kCategories[UIChatResearch::CATEGORY_COUNT] = {
    {"btn_style_on", 4}, {"btn_time_on", 6}, {"btn_class_on", 3}, {"btn_tsuyop_on", 3}};

// Indexed by ECategory, as kCategories is, so both tables must keep the same order.
const char* const kCategoryWidgets[UIChatResearch::CATEGORY_COUNT] = {"style_cate", "time_cate", "class_cate",
                                                                       "tsuyop_cate"};

}  // namespace

// --- the group menu ---------------------------------------------------------

bool UIChatGroupMenu::init() {
    // On false, createScreen() deletes the screen and returns null to its caller.
    if (!GUIBase::init()) return false;
    setTitle(kTitleIcon, "GCHAT_BTN_MENU_GRP");
    Widget* root = getRootWidget();
    if (Widget* lead = getChildByNameRec(root, "lead_text"))
        createRedVortexText(lead, text("GCHAT_GROUPMENU_DETAIL"), 1, true, true, kBlack, 1.f);
    // Looked up by plain name, because setupTouchEvent() has not run yet; update() waits for the
    // prefixed names instead.
    mpMakeButton = getChildByNameRec(root, "frame1_button");
    mpLookButton = getChildByNameRec(root, "frame2_button");
    const struct {
        Widget* button;
        const char* title;
        const char* detail;
    } kButtons[] = {{mpMakeButton, "GCHAT_GROUPMENU_MAKE", "GCHAT_GROUPMENU_MAKE_TEXT"},
                    {mpLookButton, "GCHAT_GROUPMENU_LOOK", "GCHAT_GROUPMENU_LOOK_TEXT"}};
    // A button the layout lacks is skipped, and the other one still gets its texts.
    for (const auto& b : kButtons) {
        if (!b.button) continue;
        b.button->setTouchEnabled(true);
        setDecorated(b.button, "title", b.title);
        setDecorated(b.button, "text1", b.detail);
    }
    setupTouchEvent();
    scheduleUpdate();
    return true;
}

// Translates a release into mResult, which the controller reads through getResult(). The tests go
// on after a result is set, so a later release of the other button replaces it.
void UIChatGroupMenu::update(float dt) {
    GUIBase::update(dt);
    InputManager* input = InputManager::getInstance();
    if (released(input->getLastReleasedName(false), "ChatGroupMenu.frame1_button")) {
        mResult = RESULT_MAKE;
        accept(true);
    }
    if (released(input->getLastReleasedName(false), "ChatGroupMenu.frame2_button")) {
        mResult = RESULT_LOOK;
        accept(true);
    }
}

// --- the search conditions --------------------------------------------------

int UIChatResearch::getOptionCount(int category) const {
    // A category outside the enum has 0 options, so a loop over the count does nothing.
    return category >= 0 && category < CATEGORY_COUNT ? kCategories[category].count : 0;
}

// Builds the name that finds the marker right now. For category 1 and option 2 that is
// "btn_time_on3" during init() and "ChatResearch.btn_time_on3" once mbInitialised is set. Only the
// category is checked; option is expected to be 0 to getOptionCount() - 1.
std::string UIChatResearch::markerName(int category, int option) const {
    if (category < 0 || category >= CATEGORY_COUNT) return std::string();
    std::string name = kCategories[category].marker + std::to_string(option + 1);
    return mbInitialised ? std::string(kScreenName) + "." + name : name;
}

bool UIChatResearch::init() {
    if (!GUIBase::init()) return false;
    setTitle(kTitleIcon, "GCHAT_RESEACH_TEXT_TITLE");
    Widget* root = getRootWidget();
    if (Widget* lead = getChildByNameRec(root, "title_text"))
        createRedVortexText(lead, text("GCHAT_RESEACH_TEXT_DETAIL"), 1, true, true, kBlack, 1.f);

    // Labels are paired with their category because the name "text" occurs in both the class and
    // the strength category and has to be looked up inside the right one. The first style button
    // shows STYLE_4, which agrees with styleTextId(0).
    static const struct {
        int category;
        const char* label;
        const char* textId;
    } kLabels[] = {{CATEGORY_STYLE, "style_text", "GCHAT_RECRUITMENT_STYLE"},
                   {CATEGORY_STYLE, "btn_style_text1", "GCHAT_RECRUITMENT_STYLE_4"},
                   {CATEGORY_STYLE, "btn_style_text2", "GCHAT_RECRUITMENT_STYLE_1"},
                   {CATEGORY_STYLE, "btn_style_text3", "GCHAT_RECRUITMENT_STYLE_2"},
                   {CATEGORY_STYLE, "btn_style_text4", "GCHAT_RECRUITMENT_STYLE_3"},
                   {CATEGORY_TIME, "time_text", "GCHAT_RECRUITMENT_ACTIVITY_TIME"},
                   {CATEGORY_TIME, "btn_time_text1", "GCHAT_RECRUITMENT_TEXT_ALL"},
                   {CATEGORY_TIME, "btn_time_text2", "GCHAT_RECRUITMENT_ACTIVITY_TIME_1"},
                   {CATEGORY_TIME, "btn_time_text3", "GCHAT_RECRUITMENT_ACTIVITY_TIME_2"},
                   {CATEGORY_TIME, "btn_time_text4", "GCHAT_RECRUITMENT_ACTIVITY_TIME_3"},
                   {CATEGORY_TIME, "btn_time_text5", "GCHAT_RECRUITMENT_ACTIVITY_TIME_4"},
                   {CATEGORY_TIME, "btn_time_text6", "GCHAT_RECRUITMENT_ACTIVITY_TIME_5"},
                   {CATEGORY_CLASS, "class_text", "GCHAT_RECRUITMENT_CLASS"},
                   {CATEGORY_CLASS, "btn_class_text1", "GCHAT_RECRUITMENT_TEXT_ALL"},
                   {CATEGORY_CLASS, "btn_class_text2", "GCHAT_RECRUITMENT_TEXT_UNSPECIFIED"},
                   {CATEGORY_CLASS, "btn_class_text3", "GCHAT_RECRUITMENT_TEXT_RANGE"},
                   {CATEGORY_CLASS, "text", "GCHAT_RECRUITMENT_TEXT_YOURS"},
                   {CATEGORY_TSUYOP, "tsuyop_text", "GCHAT_RECRUITMENT_TSUYOP"},
                   {CATEGORY_TSUYOP, "btn_tsuyop_text1", "GCHAT_RECRUITMENT_TEXT_ALL"},
                   {CATEGORY_TSUYOP, "btn_tsuyop_text2", "GCHAT_RECRUITMENT_TEXT_UNSPECIFIED"},
                   {CATEGORY_TSUYOP, "btn_tsuyop_text3", "GCHAT_RECRUITMENT_TEXT_RANGE"},
                   {CATEGORY_TSUYOP, "text", "GCHAT_RECRUITMENT_TEXT_YOURS"}};
    for (const auto& l : kLabels) {
        Widget* cate = getChildByNameRec(root, kCategoryWidgets[l.category]);
        if (Widget* label = getChildByNameHierarchy(cate, l.label)) createGUIStFont2Cache(label, text(l.textId));
    }

    // May be null: the league icon is then left out and the strength is drawn as 0.
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (Widget* cate = getChildByNameRec(root, "class_cate")) {
        if (Widget* pivot = getChildByNameRec(cate, "class_pivot"); pivot && player) {
            if (GUILeagueIcon* icon = GUILeagueIcon::create(1, player->mLeagueClass)) icon->attach(pivot);
        }
    }
    if (Widget* cate = getChildByNameRec(root, "tsuyop_cate"))
        createGUIFontForNumberWithParent(cate, "NC_tsuyop", nullptr, player ? player->mTsuyoPt : 0, 1, 1, kWhite);

    if (Widget* cate = getChildByNameRec(root, "group_name_cate")) {
        setDecorated(cate, "group_name_text", "GCHAT_RECRUITMENT_TEXT_NAME");
        setDecorated(cate, "group_name_text1", "GCHAT_RESEACH_TEXT_MATCH");
        Widget* space = getChildByNameRec(cate, "group_name_text_space");
        Widget* field = getChildByNameRec(space, "TextField");
        // Stays null when the layout has no group_name_cate, so users of getNameBox() must check
        // it.
        mpNameBox = createEditBoxIrregular(this, space, field, text("GCHAT_RESEACH_TEXT_EDIT"), kNameBoxKind);
        if (space) space->setOpacity(255);
        if (mpNameBox) {
            // The screen is the delegate but its callbacks are empty; the typed text stays in the
            // box until the controller copies it with setSearchName().
            mpNameBox->setDelegate(this);
            mpNameBox->setMaxLength(kNameMaxLength);
        }
    }
    if (Widget* ok = getChildByNameRec(root, "chat_ok_button")) setDecorated(ok, "text", "GCHAT_RECRUITMENT_TEXT_RESEACH");

    // Has to come before setupTouchEvent() and the flag below: markerName() still returns plain
    // names here, and those are the names the widgets have at this point.
    showSelections();
    setupTouchEvent();
    scheduleUpdate();
    // Switches markerName() to prefixed names, so it is set only after the widgets have been
    // registered.
    mbInitialised = true;
    return true;
}

// Brings the markers in line with mSelected. It runs once in init() and again after a choice,
// asking markerName() afresh because the names change in between.
void UIChatResearch::showSelections() {
    Widget* root = getRootWidget();
    for (int c = 0; c < CATEGORY_COUNT; ++c) {
        for (int k = 0; k < kCategories[c].count; ++k) {
            Widget* marker = getChildByNameRec(root, markerName(c, k));
            // Unchosen markers are hidden but stay enabled, since update() recognises a choice by
            // a release under these same names.
            if (marker) setEnabledAndVisibility(marker, true, k == mSelected[c]);
        }
    }
}

void UIChatResearch::update(float dt) {
    GUIBase::update(dt);
    // Once the search is pushed the conditions no longer change, so the controller reads a stable
    // set. The flag is not reset in this class; another search needs a new screen.
    if (mbSearchPushed) return;
    InputManager* input = InputManager::getInstance();
    for (int c = 0; c < CATEGORY_COUNT; ++c) {
        for (int k = 0; k < kCategories[c].count; ++k) {
            // For c = 2 and k = 1 this is "btn_class_on2"; a release containing it sets
            // mSelected[2] to 1, the value getLeagueClass() then returns.
            const std::string plain = kCategories[c].marker + std::to_string(k + 1);
            if (!released(input->getLastReleasedName(false), plain.c_str())) continue;
            mSelected[c] = k;
            showSelections();
            accept(false);
        }
    }
    if (released(input->getLastReleasedName(false), "ChatResearch.chat_ok_button")) {
        // Set after the option loop, so a choice recorded in this same pass is still part of the
        // search.
        mbSearchPushed = true;
        accept(true);
    }
}

}  // namespace CslTown
