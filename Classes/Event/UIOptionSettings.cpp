/*
 * Holds the helpers shared by the option screens and four screens of switches: friend attacks,
 * spectators, notifications and sound. Their init() calls initScreen() first, fills the texts,
 * sets the buttons from the current player's OptionInfo and schedules update(), which polls the
 * name of the last released button each frame. The enabled button of an on/off pair stands for the
 * present state, and releasing it stores the opposite value directly in OptionInfo. The sound
 * screen also listens to its sliders and hands the changes on to the SoundManager.
 */
#include "Event/UIOptionSettings.h"

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/OptionInfo.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/InputManager.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

// May be null. Each caller checks for that, so a setting is still stored when there is no sound
// manager to apply it.
Sound::SoundManager* sound() { return Sound::SoundManager::mpInstance; }

}  // namespace

// --- shared ---------------------------------------------------------------------------------------

UIOptionScreen::UIOptionScreen(const char* name, const char* layout)
    : GUIBase(name, layout, engine::Point(0.f, 0.f), 0, kTouchPriorityWindow, GUI_OPEN_EFFECT_SCALE) {}

// Has to succeed before a screen looks up its widgets, so the callers stop their own init() when
// it returns false. The title belongs to the surrounding window, not to this screen, and is left
// out when that window does not exist.
bool UIOptionScreen::initScreen(int titleIcon, const char* titleID) {
    if (!GUIBase::init()) return false;
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(titleIcon, titleID, nullptr);
    // The result is not needed: the call makes sure that the input manager exists, because
    // releasedName() and clearReleasedName() read the instance pointer without creating one.
    InputManager::getInstance();
    setupTouchEvent();
    setTouchEnabled(true);
    return true;
}

bool UIOptionScreen::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    return GUIBase::ccTouchBegan(touch, event);
}

// Looks at the parent itself first and then at its descendants. A null parent, an unknown name and
// a widget that is no label are all passed over, so callers can hand in the result of find()
// directly and a layout without the label does no harm.
void UIOptionScreen::setText(Widget* parent, const char* name, const char* textID) {
    if (!parent) return;
    Widget* w = parent->getName() == name ? parent : getChildByNameRec(parent, name);
    if (auto* label = dynamic_cast<engine::ui::Label*>(w))
        updateLabelText(label, Util::TextManager::getInstance()->getText(textID), true, engine::Color3B(0, 0, 0), 0.f);
}

// The direct children are hidden one by one as well. A button cloned in this state by
// placeGridButtons() starts with its icons off, and just the label and the icon that were asked
// for are turned on again.
void UIOptionScreen::hideTemplate(Widget* button) {
    if (!button) return;
    button->setVisible(false);
    button->setTouchEnabled(false);
    for (engine::Node* child : button->getChildren()) child->setVisible(false);
}

std::vector<Widget*> UIOptionScreen::placeGridButtons(Widget* button, float width, float height,
                                                      const std::vector<GridButton>& buttons) {
    std::vector<Widget*> placed;
    // The clones become children of the button's own parent, so a button without one cannot be
    // used as a template.
    if (!button || !button->getParent()) return placed;
    const float h = button->getSize().height;
    InputManager* input = InputManager::getInstance();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const GridButton& b = buttons[i];
        Widget* w = button->clone();
        if (!w) continue;
        if (Widget* label = getChildByNameRec(w, "text_name")) label->setVisible(true);
        setText(w, "text_name", b.textID);
        if (Widget* icon = getChildByNameRec(w, b.icon)) icon->setVisible(true);
        w->setVisible(true);
        w->setTouchEnabled(true);
        // Each clone gets its own name before it is registered for touches, because a release is
        // later recognised by name alone.
        w->setName(b.name);
        // Two columns, filled from the top, at a quarter and three quarters of the width. With a
        // width of 600, a height of 400 and h = 80, buttons 0 and 1 stand at x 150 and 450 with y
        // 360, and button 2 starts the next line at x 150 with y 400 - 40 - 84 = 276. i also
        // counts a clone that failed, so its place stays empty.
        w->setPosition(engine::Point(i % 2 == 0 ? 0.25f * width : 0.75f * width,
                                     height - 0.5f * h - static_cast<float>(i / 2) * (h + 4.f)));
        button->getParent()->addChild(w);
        input->setupTouchEvent(w, nullptr);
        placed.push_back(w);
    }
    return placed;
}

// Points into the current player's own record, so writing through it changes the setting at once.
// The methods here fetch it anew on each call instead of keeping it, since it is tied to that
// player.
OptionInfo* UIOptionScreen::options() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? &player->mOptionInfo : nullptr;
}

// Without master data the value is 0, so what depends on a non-zero master value counts as not
// offered.
int UIOptionScreen::masterValue(int id) {
    DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    return master ? master->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

std::string UIOptionScreen::releasedName() {
    // The instance pointer is read directly, so polling does not create an input manager. A null
    // name becomes "", as a std::string must not be built from null.
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* name = input ? input->getLastReleasedName(false) : nullptr;
    return name ? name : "";
}

void UIOptionScreen::clearReleasedName() {
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
}

// Buttons carry the screen's name as a prefix: on "OptionNameChange", "button_ok" is looked up as
// "OptionNameChange.button_ok". Released buttons are compared under the same full name.
Widget* UIOptionScreen::button(const char* name) const {
    return find((getScreenName() + "." + name).c_str());
}

// Takes the pointer by reference and clears it, so a second call does nothing. While the holder is
// attached, it is removed together with the box, which would otherwise leave an empty node behind;
// a holder that is already detached only loses the box.
void UIOptionScreen::dropEditBox(engine::EditBox*& box) {
    if (!box) return;
    // The box sits in its own node on the screen.
    engine::Node* holder = box->getParent();
    if (holder && holder->getParent()) holder->removeFromParent();
    else if (box->getParent()) box->removeFromParent();
    box = nullptr;
}

// --- friend attacks -------------------------------------------------------------------------------

UIOptionFriendAtk* UIOptionFriendAtk::create() { return made(new UIOptionFriendAtk()); }

bool UIOptionFriendAtk::init() {
    if (!initScreen(1, "OPTION_ITEM_FRIEND_ATK")) return false;
    setText(mpRootWidget, "text_lead", "OPTION_FRIEND_ATK");
    setText(find("icon_push"), "text_title", "OPTION_FRIEND_ATK_SETTING");
    setText(find("template"), "text_title", "OPTION_FRIEND_ATK_SETTING_TARGET");
    setText(find("template"), "text_lead", "OPTION_FRIEND_ATK_DETAIL");
    changeButton();
    scheduleUpdate();
    return true;
}

void UIOptionFriendAtk::changeButton() {
    const OptionInfo* o = options();
    // Without a player the setting is shown as off.
    const bool on = o && o->friendVersus != 0;
    enableButton(button("button_on"), on);
    enableButton(button("button_off"), !on);
}

void UIOptionFriendAtk::update(float dt) {
    GUIBase::update(dt);
    OptionInfo* o = options();
    const std::string name = releasedName();
    if (!o || name.empty()) return;
    // "button_on" is the enabled one while friendVersus is not 0, so its release means switching
    // off.
    if (name == "OptionFriendAtk.button_on") o->friendVersus = 0;
    else if (name == "OptionFriendAtk.button_off") o->friendVersus = 1;
    else return;
    // Reached only when a setting was stored; changeButton() then reads it back, so the buttons
    // cannot differ from the record.
    accept(false);
    changeButton();
}

// --- spectators -----------------------------------------------------------------------------------

UIOptionWatch* UIOptionWatch::create() { return made(new UIOptionWatch()); }

bool UIOptionWatch::init() {
    if (!initScreen(91, "OPTION_ITEM_WATCH_BATTLE")) return false;
    setUp();
    setButton();
    scheduleUpdate();
    return true;
}

void UIOptionWatch::setUp() {
    setText(find("icon_watch"), "text_title", "OPTION_WATCH_BATTLE_SETTING");
    setText(find("icon_mark"), "text_lead", "OPTION_WATCH_BATTLE_HELP_TEXT");
    setText(find("template"), "text_lead", "OPTION_WATCH_BATTLE_DETAIL");
    setText(find("template"), "text_title", "OPTION_WATCH_BATTLE_DETAIL_TITLE");
}

void UIOptionWatch::setButton() {
    const OptionInfo* o = options();
    const bool permitted = o && o->battleAudience != 0;
    enableButton(button("button_permit"), permitted);
    enableButton(button("button_ban"), !permitted);
}

void UIOptionWatch::update(float dt) {
    GUIBase::update(dt);
    OptionInfo* o = options();
    const std::string name = releasedName();
    if (!o || name.empty()) return;
    // The released button names the state that is being left: "button_permit" is enabled while
    // spectators are permitted, and its release stores 0.
    if (name == "OptionWatch.button_ban") o->battleAudience = 1;
    else if (name == "OptionWatch.button_permit") o->battleAudience = 0;
    else return;
    accept(false);
    setButton();
}

// --- notifications --------------------------------------------------------------------------------

const UIOptionPush::Row UIOptionPush::kRows[kRowCount] = {
    {"OPTION_PUSH_TYPE_LV_UP", "OPTION_PUSH_TYPE_LV_UP_DETAIL", "lvup", "OptionPush.lv_on", "OptionPush.lv_off"},
    {"OPTION_PUSH_TYPE_HELP_CANNON", "OPTION_PUSH_TYPE_HELP_CANNON_DETAIL", "cannon", "OptionPush.cannon_on",
     "OptionPush.cannon_off"},
    {"OPTION_PUSH_TYPE_LABO_COMP", "OPTION_PUSH_TYPE_LABO_COMP_DETAIL", "labo", "OptionPush.labo_on",
     "OptionPush.labo_off"},
    {"OPTION_PUSH_TYPE_GUARD", "OPTION_PUSH_TYPE_GUARD_DETAIL", "guard", "OptionPush.guard_on",
     "OptionPush.guard_off"},
    {"OPTION_PUSH_TYPE_FULL_RESOUCE", "OPTION_PUSH_TYPE_FULL_RESOUCE_DETAIL", "full", "OptionPush.full_on",
     "OptionPush.full_off"},
    {"OPTION_PUSH_TYPE_FRIEND_TRAINING", "OPTION_PUSH_TYPE_FRIEND_TRAINING_DETAIL", "friend", "OptionPush.friend_on",
     "OptionPush.friend_off"},
    {"OPTION_PUSH_TYPE_CHAT", "OPTION_PUSH_TYPE_CHAT_DETAIL", "chat", "OptionPush.chat_on", "OptionPush.chat_off"},
    {"OPTION_PUSH_TYPE_CHAT_APPLICATION", "OPTION_PUSH_TYPE_CHAT_APPLICATION_DETAIL", "apply", "OptionPush.apply_on",
     "OptionPush.apply_off"},
    {"OPTION_PUSH_TYPE_CHAT_ADMISSION", "OPTION_PUSH_TYPE_CHAT_ADMISSION_DETAIL", "admission",
     "OptionPush.admission_on", "OptionPush.admission_off"},
    {"OPTION_PUSH_TYPE_CHAT_TO_LEAGUE", "OPTION_PUSH_TYPE_CHAT_TO_LEAGUE_DETAIL", "to_league",
     "OptionPush.to_league_on", "OptionPush.to_league_off"},
    {"OPTION_PUSH_TYPE_TREASURE", "OPTION_PUSH_TYPE_TREASUREP_DETAIL", "treasure", "OptionPush.treasure_on",
     "OptionPush.treasure_off"},
    {"OPTION_PUSH_TYPE_ADMIN_NOTIFICATION", "OPTION_PUSH_TYPE_ADMIN_NOTIFICATION_DETAIL", "admin",
     "OptionPush.admin_on", "OptionPush.admin_off"},
};

// Returns indices into kRows, not positions on the screen. With rows 7 and 8 left out, row 9
// stands at position 7. Code that uses the result must keep the two apart: the row number selects
// the texts and the setting, the position selects the place in the list.
std::vector<int> UIOptionPush::shownRows() {
    const bool chatRooms = masterValue(646) != 0;
    const bool admin = masterValue(578) != 0;
    std::vector<int> rows;
    for (int row = 0; row < kRowCount; ++row) {
        // These numbers refer to the order of kRows: 7 and 8 are the "apply" and "admission" rows,
        // and 11 is "admin". Moving a row in that table means changing them here too.
        if ((row == 7 || row == 8) && !chatRooms) continue;
        if (row == 11 && !admin) continue;
        rows.push_back(row);
    }
    return rows;
}

int* UIOptionPush::rowField(int row) {
    OptionInfo* o = options();
    if (!o) return nullptr;
    // Tied to kRows by order alone, as the names do not match: row 1, for example, is "cannon"
    // there and wanted here. A new row needs its field at the same index. The addresses are only
    // collected here, and the range is checked before one is picked.
    int* const fields[kRowCount] = {&o->levelup,       &o->wanted,          &o->researchComp,  &o->assaultReport,
                                    &o->fullTrainingPoint, &o->trainingResult, &o->chatMessage, &o->chatApplication,
                                    &o->chatAdmission, &o->chatToLeague,    &o->treasureHuntComplete,
                                    &o->adminNotification};
    return row >= 0 && row < kRowCount ? fields[row] : nullptr;
}

UIOptionPush* UIOptionPush::create() { return made(new UIOptionPush()); }

bool UIOptionPush::init() {
    if (!initScreen(86, "OPTION_ITEM_NOTICE")) return false;
    // Fixed here for the life of the screen and needed by setUp(), which sizes the list by it.
    // update() goes through the same rows, so a hidden row cannot be switched.
    mShownRows = shownRows();
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(find("ScrollView"));
    mpTemplate = find("template");
    setUp();
    scheduleUpdate();
    return true;
}

void UIOptionPush::setUp() {
    InputManager* input = InputManager::getInstance();
    Widget* icon = find("icon_push");
    if (mpScrollView && mpTemplate) {
        const float iconHeight = icon ? icon->getSize().height : 0.f;
        const float rowHeight = mpTemplate->getSize().height;
        const float n = static_cast<float>(mShownRows.size());
        // The space for the icon, one step for each shown row and 32 at the end. With an icon
        // height of 60, a step of 100 and 12 rows this gives 60 + 1200 + 32 = 1292.
        const float height = iconHeight + (rowHeight + kRowGap) * n + 32.f;
        mpScrollView->setInnerContainerSize(engine::Size(mpScrollView->getInnerContainerSize().width, height));
        mpScrollView->setTouchEnabled(true);
        // Comes after the new inner size, because where the top lies depends on it.
        mpScrollView->jumpToTop();
        if (icon) icon->setPositionY(height - iconHeight);
        for (std::size_t k = 0; k < mShownRows.size(); ++k) {
            const Row& row = kRows[mShownRows[k]];
            Widget* w = mpTemplate->clone();
            if (!w) continue;
            w->setName(row.widget);
            // Rows go down from the top edge by their position k, so a row that is left out makes
            // no gap. With a height of 1292, an icon height of 60 and a step of 100, the first row
            // stands at 1112 and the second at 1012.
            w->setPositionY(height - 3.f * iconHeight - static_cast<float>(k) * (rowHeight + kRowGap));
            w->setTouchEnabled(true);
            mpTemplate->getParent()->addChild(w);
            mRowWidgets.push_back(w);
            setText(w, "text_title", row.titleID);
            setText(w, "text_lead", row.detailID);
            // The template's buttons take the row's own names (the screen's prefix added again).
            const char* names[2] = {row.onButton, row.offButton};
            const char* templateNames[2] = {"OptionPush.button_on", "OptionPush.button_off"};
            for (int b = 0; b < 2; ++b) {
                Widget* button = getChildByNameRec(w, templateNames[b]);
                if (!button) continue;
                // kRows holds the full names, so the screen name and its dot are cut off before
                // _setupTouchEvent() gets the prefix separately. "OptionPush.lv_on" loses its
                // first 11 characters and becomes "lv_on".
                button->setName(std::string(names[b]).substr(std::string(kScreenName).size() + 1));
                input->_setupTouchEvent(button, 0, kScreenName);
            }
            const int* field = rowField(mShownRows[k]);
            // Needs the row's widget in mRowWidgets and its buttons renamed, because
            // setButtonMode() finds them that way. It also writes the setting back, which turns
            // any non-zero value into 1.
            setButtonMode(mShownRows[k], field && *field != 0);
        }
    }
    setText(mpRootWidget, "text_lead", "OPTION_PUSH");
    setText(mpRootWidget, "text_title", "OPTION_PUSH_SETTING");
    if (mpTemplate) {
        // Must come after the loop. The clones are not made visible one by one, so they depend on
        // the template still being visible while it is copied.
        mpTemplate->setVisible(false);
        mpTemplate->setTouchEnabled(false);
        enableButton(getChildByNameRec(mpTemplate, "OptionPush.button_on"), false);
        enableButton(getChildByNameRec(mpTemplate, "OptionPush.button_off"), false);
    }
}

// Null for a row that is not shown. Both sizes limit the search because setUp() already calls this
// through setButtonMode() while the widget list is still growing.
Widget* UIOptionPush::getRowWidget(int row) const {
    for (std::size_t k = 0; k < mShownRows.size() && k < mRowWidgets.size(); ++k)
        if (mShownRows[k] == row) return mRowWidgets[k];
    return nullptr;
}

// Changes the buttons and the stored setting together. Without a player only the buttons change,
// and a row number outside the table is ignored.
void UIOptionPush::setButtonMode(int row, bool on) {
    if (row < 0 || row >= kRowCount) return;
    if (Widget* w = getRowWidget(row)) {
        enableButton(getChildByNameRec(w, kRows[row].onButton), on);
        enableButton(getChildByNameRec(w, kRows[row].offButton), !on);
    }
    if (int* field = rowField(row)) *field = on ? 1 : 0;
}

void UIOptionPush::update(float dt) {
    GUIBase::update(dt);
    const std::string name = releasedName();
    if (name.empty()) return;
    for (int row : mShownRows) {
        bool on;
        // on is the new state, so releasing a row's on button gives false. The first row that
        // matches ends the search.
        if (name.find(kRows[row].onButton) != std::string::npos) on = false;
        else if (name.find(kRows[row].offButton) != std::string::npos) on = true;
        else continue;
        accept(false);
        setButtonMode(row, on);
        return;
    }
}

// --- sound ----------------------------------------------------------------------------------------

UIOptionSound* UIOptionSound::create() { return made(new UIOptionSound()); }

bool UIOptionSound::init() {
    if (!initScreen(81, "OPTION_ITEM_SOUND")) return false;
    setUp();
    scheduleUpdate();
    return true;
}

void UIOptionSound::setUp() {
    if (Widget* w = find("sound_button")) w->setVisible(false);
    Widget* bar = find("sound_slidebar");
    if (bar) bar->setVisible(true);
    setText(mpRootWidget, "text_title", "OPTION_SOUND_SETTING");
    setText(mpRootWidget, "text_lead", "OPTION_SOUND_HELP_TEXT");
    setText(bar, "text_BGM", "OPTION_SOUND_BGM_VOL");
    setText(bar, "text_SE", "OPTION_SOUND_SE_VOL");
    Widget* lines[2] = {getChildByNameHierarchy(mpRootWidget, "null.sound_slidebar.line_BGM"),
                        getChildByNameHierarchy(mpRootWidget, "null.sound_slidebar.line_SE")};
    for (Widget* line : lines) {
        setText(line, "text_small", "SOUND_VOLUME_SMALL");
        setText(line, "text_large", "SOUND_VOLUME_LARGE");
    }
    // setBgmEnable(), setSeEnable() and showLine() work on these pointers, so all of them are
    // filled before the first of those calls below. A widget that the layout lacks stays null and
    // is passed over there.
    mpBgmOn = button("button_BGM_on");
    mpBgmOff = button("button_BGM_off");
    mpSeOn = button("button_SE_on");
    mpSeOff = button("button_SE_off");
    auto slider = [this](const char* path) {
        return dynamic_cast<engine::ui::Slider*>(getChildByNameHierarchy(mpRootWidget, path));
    };
    mpBgmOnSlider = slider("null.sound_slidebar.line_BGM.Slider_BGM_on");
    mpBgmOffSlider = slider("null.sound_slidebar.line_BGM.Slider_BGM_off");
    mpSeOnSlider = slider("null.sound_slidebar.line_SE.Slider_SE_on");
    mpSeOffSlider = slider("null.sound_slidebar.line_SE.Slider_SE_off");

    const OptionInfo* o = options();
    const int bgmVolume = o ? o->masterBgmVolume : 100;
    const int seVolume = o ? o->masterSeVoiceVolume : 100;
    // More than a display step: it also applies the setting to the sound manager, so opening the
    // screen asks for the town's music or stops it. Without a player both settings are treated as
    // off.
    setBgmEnable(o && o->music != 0);
    setSeEnable(o && o->soundEffect != 0);
    // The off sliders just show the stored volume and are not meant to be dragged.
    if (mpBgmOffSlider) mpBgmOffSlider->setTouchEnabled(false);
    if (mpSeOffSlider) mpSeOffSlider->setTouchEnabled(false);
    // With music on and a volume of 0, the call above has just shown the on slider. This makes the
    // line look switched off, while the stored music flag stays 1.
    if (bgmVolume < 1) showLine(true, 0);
    if (seVolume < 1) showLine(false, 0);

    if (mpBgmOnSlider) {
        mpBgmOnSlider->setTouchMargins(kSliderMargin, kSliderMargin);
        // The listeners hold a plain this pointer without retaining the screen, so the sliders
        // must not outlive it.
        mpBgmOnSlider->addEventListenerSlider([this](engine::Ref* sender, engine::ui::SliderEventType type) {
            sliderEventBGM(sender, static_cast<int>(type));
        });
    }
    if (mpSeOnSlider) {
        mpSeOnSlider->setTouchMargins(kSliderMargin, kSliderMargin);
        mpSeOnSlider->addEventListenerSlider([this](engine::Ref* sender, engine::ui::SliderEventType type) {
            sliderEventSE(sender, static_cast<int>(type));
        });
        mpSeOnSlider->addTouchEventListener([this](engine::Ref* sender, engine::ui::TouchEventType type) {
            sliderTouchEventSE(sender, static_cast<int>(type));
        });
    }
}

// Picks the look of one line from the percentage alone and leaves the stored on/off flag as it is.
// When a drag goes from 30 to 0, the off button and the off slider take over; if it goes on to 12,
// the on pair comes back.
void UIOptionSound::showLine(bool bgm, int percent) {
    const OptionInfo* o = options();
    const int volume = o ? (bgm ? o->masterBgmVolume : o->masterSeVoiceVolume) : 0;
    Widget* on = bgm ? mpBgmOn : mpSeOn;
    Widget* off = bgm ? mpBgmOff : mpSeOff;
    engine::ui::Slider* onSlider = bgm ? mpBgmOnSlider : mpSeOnSlider;
    engine::ui::Slider* offSlider = bgm ? mpBgmOffSlider : mpSeOffSlider;
    enableButton(on, percent > 0);
    enableButton(off, percent <= 0);
    // The on slider keeps its touch so that a drag can bring the volume back.
    if (onSlider) onSlider->setVisible(percent > 0);
    if (offSlider) {
        if (percent <= 0) offSlider->setPercent(volume);
        offSlider->setVisible(percent <= 0);
    }
}

// Brings the stored flag, the sound manager and the widgets into the same state. The volume is
// left alone, so music at 70 that is switched off shows 70 on the off slider and returns at 70.
void UIOptionSound::setBgmEnable(bool on) {
    OptionInfo* o = options();
    if (o) o->music = on ? 1 : 0;
    const int volume = o ? o->masterBgmVolume : 100;
    if (Sound::SoundManager* s = sound()) {
        // Set before the music is asked for, so that playTownBGM() runs with music already
        // enabled.
        s->setBGMEnabled(on);
        if (on) s->playTownBGM();
        else s->stopBGM();
    }
    enableButton(mpBgmOn, on);
    enableButton(mpBgmOff, !on);
    if (mpBgmOnSlider) {
        if (on) mpBgmOnSlider->setPercent(volume);
        mpBgmOnSlider->setVisible(on);
        // Here the on slider loses its touch along with its visibility, unlike in showLine().
        // After switching off with the button, a drag therefore cannot bring the music back.
        mpBgmOnSlider->setTouchEnabled(on);
    }
    if (mpBgmOffSlider) {
        if (!on) mpBgmOffSlider->setPercent(volume);
        mpBgmOffSlider->setVisible(!on);
    }
}

// The counterpart of setBgmEnable() for effects; there is no running track to start or stop, so
// the sound manager just gets the flag.
void UIOptionSound::setSeEnable(bool on) {
    OptionInfo* o = options();
    const int volume = o ? o->masterSeVoiceVolume : 100;
    enableButton(mpSeOn, on);
    enableButton(mpSeOff, !on);
    if (mpSeOnSlider) {
        if (on) mpSeOnSlider->setPercent(volume);
        mpSeOnSlider->setVisible(on);
        mpSeOnSlider->setTouchEnabled(on);
    }
    if (mpSeOffSlider) {
        if (!on) mpSeOffSlider->setPercent(volume);
        mpSeOffSlider->setVisible(!on);
    }
    if (o) o->soundEffect = on ? 1 : 0;
    if (Sound::SoundManager* s = sound()) s->setSEEnabled(on);
}

void UIOptionSound::sliderEventBGM(engine::Ref* sender, int event) {
    auto* slider = dynamic_cast<engine::ui::Slider*>(sender);
    if (!slider) return;
    const int percent = slider->getPercent();
    // Only a real change of the value is stored and applied; other slider events just refresh the
    // line.
    if (event == static_cast<int>(engine::ui::SliderEventType::PERCENTCHANGED)) {
        if (OptionInfo* o = options()) o->masterBgmVolume = percent;
        if (Sound::SoundManager* s = sound()) {
            // changeVolume_BGM() takes no value, so the new master volume has to be set before it.
            s->setMasterVolume_BGM(percent);
            s->changeVolume_BGM();
        }
    }
    showLine(true, percent);
}

void UIOptionSound::sliderEventSE(engine::Ref* sender, int event) {
    auto* slider = dynamic_cast<engine::ui::Slider*>(sender);
    if (!slider) return;
    const int percent = slider->getPercent();
    if (event == static_cast<int>(engine::ui::SliderEventType::PERCENTCHANGED)) {
        if (OptionInfo* o = options()) o->masterSeVoiceVolume = percent;
        // One slider covers effects and voices, which share the stored volume.
        if (Sound::SoundManager* s = sound()) s->setMasterVolume_SE_and_Voice(percent);
    }
    showLine(false, percent);
}

// Plays a sample at the new volume when the finger lifts, not during the drag. The music slider
// needs none, as a change there is heard in the music itself.
void UIOptionSound::sliderTouchEventSE(engine::Ref*, int touchEvent) {
    if (touchEvent != static_cast<int>(engine::ui::TouchEventType::ENDED)) return;
    if (Sound::SoundManager* s = sound()) s->playSE("SE_TAP_VOICE1", 1.f, 0.f);
}

void UIOptionSound::update(float dt) {
    GUIBase::update(dt);
    const std::string name = releasedName();
    if (name.empty()) return;
    const OptionInfo* o = options();
    // Without a player the volumes count as 0 here, not 100 as in setUp(), so the off buttons then
    // cannot switch anything on.
    const int bgmVolume = o ? o->masterBgmVolume : 0;
    const int seVolume = o ? o->masterSeVoiceVolume : 0;
    if (name == "OptionSound.button_BGM_on") {
        setBgmEnable(false);
    } else if (name == "OptionSound.button_BGM_off") {
        if (bgmVolume > 0) setBgmEnable(true);
    } else if (name == "OptionSound.button_SE_on") {
        setSeEnable(false);
    } else if (name == "OptionSound.button_SE_off") {
        if (seVolume > 0) setSeEnable(true);
    } else {
        return;
    }
    // The OK sound even when a zero volume keeps the switch off.
    accept(false);
}

}  // namespace CslTown
