/*
 * Draws the FAQ records as lists and answers by cloning hidden layout templates into scroll views,
 * and moves through them on taps. The update of each screen takes the released widget name,
 * compares it with the names given to the clones and rebuilds the pane as a list or as an answer.
 * Going forward pushes onto the page history and the stacks kept beside it (titles and scroll
 * positions, or chosen record ids), and backPage pops them, so these stacks must change together.
 * init has to find the views and store their original inner sizes before the first list is laid
 * out, because later layouts use those sizes as their minimum.
 */
#include "Event/UIOptionFaq.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "CastleTown/CslTownBasisWindow.h"
#include "Event/UIOptionContact.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "Util/Sound/SoundManager.h"
#include "Util/StringUtil.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "libs/LibPlatformMisc/OpenUrl.h"

namespace CslTown {

using DataBase::MasterFaq;
using engine::ui::Widget;

namespace {

constexpr int kTitleIcon = 89;
constexpr const char* kTitleID = "OPTION_ITEM_FAQ";
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kYellow(255, 255, 0);

// No text id (a sort without a record) is no text.
std::string textOf(const std::string& id) {
    if (id.empty()) return "";
    const char* t = Util::TextManager::getInstance()->getText(id.c_str());
    // A null text becomes an empty string here, because constructing a std::string from a null
    // pointer is undefined behaviour.
    return t ? t : "";
}

// Detaches the widgets that still have a parent and then empties the vector, so no pointer to a
// removed clone stays behind. Null entries and widgets that were already detached are skipped.
void removeAll(std::vector<Widget*>& widgets) {
    for (Widget* w : widgets)
        if (w && w->getParent()) w->removeFromParent();
    widgets.clear();
}

void show(Widget* w, bool on) {
    if (!w) return;
    w->setVisible(on);
    // Touch follows visibility, so a hidden template or button does not go on taking taps.
    w->setTouchEnabled(on);
}

void setLabel(Widget* parent, const char* name, const std::string& text, const engine::Color3B* colour = nullptr) {
    if (!parent) return;
    // The parent may itself be the label, as with a cloned answer line, so its own name is
    // compared before its descendants are searched. If no label is found under the name, the call
    // changes nothing.
    Widget* w = parent->getName() == name ? parent : GUIBase::getChildByNameRec(parent, name);
    auto* label = dynamic_cast<engine::ui::Label*>(w);
    if (!label) return;
    GUIBase::updateLabelText(label, text.c_str(), true, kBlack, 0.f);
    // The colour is applied after the text update so that the update cannot replace it. Without a
    // colour, the label keeps what the update leaves.
    if (colour) label->setColor(*colour);
}

// A clone of the template in the template's parent (or `parent`), shown and
// touchable, under `name` and registered for touch without a prefix.
Widget* cloneButton(Widget* templ, const std::string& name, const engine::Point& at, Widget* parent = nullptr) {
    if (!templ) return nullptr;
    Widget* w = templ->clone();
    if (!w) return nullptr;
    w->setName(name);
    show(w, true);
    w->setPosition(at);
    // When neither the argument nor the template supplies a parent widget, the clone is still
    // returned but belongs to no parent.
    if (!parent) parent = dynamic_cast<Widget*>(templ->getParent());
    if (parent) parent->addChild(w);
    InputManager::getInstance()->setupTouchEvent(w, nullptr);
    return w;
}

// The released name, when the widget's name contains it.
bool released(const std::string& name, const std::string& widget) {
    // The released name is the part searched for, and the widget name is the text searched.
    // Released "left_button_name_1" is therefore also found in "left_button_name_10", which is why
    // callers test indices in ascending order and stop at the first match, while released
    // "left_button_name_10" is not found in "left_button_name_1". The empty name is refused first
    // because it would be found in every string.
    return !name.empty() && widget.find(name) != std::string::npos;
}

std::string joinTitles(const std::vector<std::string>& ids) {
    std::string text;
    for (std::size_t k = 0; k < ids.size(); ++k) {
        // The separator goes in before each title except the first, so three titles give "A>B>C"
        // and an empty list gives an empty string.
        if (k) text += ">";
        text += textOf(ids[k]);
    }
    return text;
}

const MasterFaq::ONE_RECORD& recordOf(const std::map<int, MasterFaq::GROUP_RECORD>& groups, int group, int sort) {
    // Failed lookups share this one default record, so callers always get a valid reference and
    // need no null check. Being static, it outlives the call.
    static const MasterFaq::ONE_RECORD none;
    const auto g = groups.find(group);
    if (g == groups.end()) return none;
    const auto r = g->second.find(sort);
    return r == g->second.end() ? none : r->second;
}

// The records of a group are addressed by sort 1 to n: n is the group's largest sort.
int sizeOf(const std::map<int, MasterFaq::GROUP_RECORD>& groups, int group) {
    const auto g = groups.find(group);
    if (g == groups.end() || g->second.empty()) return 0;
    // The map is ordered by sort, so its last key is the largest. Sorts 1, 2 and 5 give 5, and the
    // callers' loops then receive the default record for 3 and 4.
    return std::max(0, g->second.rbegin()->first);
}

// Fills groups only after the JSON file was read; on failure the map is left as it was and init
// gives up.
bool loadFaq(DataBase::MasterFaqArray& faq, std::map<int, MasterFaq::GROUP_RECORD>& groups) {
    if (!faq.initWithJsonFile("MasterFaq.json")) return false;
    groups = faq.getRecord();
    return true;
}

// Reads the instance pointer directly and does nothing while there is no input manager. The update
// below calls it before rebuilding the right side, which can remove the very button that was
// tapped.
void dropTouch() {
    if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastTouched();
}

}  // namespace

// --- two panes --------------------------------------------------------------------------------

UIOptionFaq2* UIOptionFaq2::create() { return made(new UIOptionFaq2()); }

UIOptionFaq2::~UIOptionFaq2() {
    clearRight();
    // The on and off looks are separate children of the left view, so each is detached by itself,
    // and either may be null if its clone failed.
    for (LEFT_BUTTONS& b : mLeftButtons) {
        if (b.on && b.on->getParent()) b.on->removeFromParent();
        if (b.off && b.off->getParent()) b.off->removeFromParent();
    }
    mLeftButtons.clear();
}

bool UIOptionFaq2::init() {
    mbVideoEntry = masterValue(kVideoValueID) == 1;
    if (!initScreen(kTitleIcon, kTitleID)) return false;
    if (!loadFaq(mFaq, mGroups)) return false;
    mpLeftView = dynamic_cast<engine::ui::ScrollView*>(find("ScrollView_list"));
    mpRightView = dynamic_cast<engine::ui::ScrollView*>(find("ScrollView"));
    mpAnswerView = dynamic_cast<engine::ui::ScrollView*>(find("ScrollView_answer"));
    if (!mpLeftView || !mpRightView || !mpAnswerView) return false;
    // These are the sizes from the layout. They have to be read now, because each list or answer
    // sets a new inner size and uses these as the lower limit.
    mLeftSize = mpLeftView->getInnerContainerSize();
    mRightSize = mpRightView->getInnerContainerSize();
    mAnswerSize = mpAnswerView->getInnerContainerSize();
    show(mpRightView, false);
    show(mpAnswerView, false);
    mpLeftOn = button("boutton_list_on");
    mpLeftOff = button("boutton_list_off");
    mpRightTemplate = button("button_template");
    // The templates stay hidden for the whole life of the screen; only their clones are shown.
    for (Widget* t : {mpLeftOn, mpLeftOff, mpRightTemplate}) show(t, false);
    mpAnswerTemplate = getChildByNameRec(mpAnswerView, "text_answer");
    if (mpAnswerTemplate) mpAnswerTemplate->setVisible(false);
    mpBackButton = button("button_back");
    show(mpBackButton, false);
    setText(mpBackButton, "text_back", "OPTION_FAQ_BACK");
    mpPage = find("page");
    if (mpPage) mpPage->setVisible(false);
    if (Widget* line = getChildByNameRec(mpLeftView, "line_list")) {
        line->setVisible(false);
        // The original line stays hidden and its clone becomes the divider, which createLeftList
        // later shows and places below the categories.
        mpLeftLine = line->clone();
        if (mpLeftLine) mpLeftView->addChild(mpLeftLine);
    }
    mpTips = find("text_tips");
    setText(mpTips, "text_tips", "OPTION_FAQ_TIPS");
    resetTop();
    createLeftList();
    scheduleUpdate();
    return true;
}

const MasterFaq::ONE_RECORD& UIOptionFaq2::record(int group, int sort) const { return recordOf(mGroups, group, sort); }

int UIOptionFaq2::groupSize(int group) const { return sizeOf(mGroups, group); }

// Returns the right side to its empty starting state and drops the whole history. Left button
// looks are not touched here, so callers handle those through setButtonMode or by themselves. Each
// tap on a left entry passes through this first, which makes group 1 the page that the following
// step pushes.
void UIOptionFaq2::resetTop() {
    mCurrentGroup = 1;
    mPageHistory.clear();
    mScrollPositions.clear();
    mBreadcrumb.clear();
    // The title path starts with the screen title, and backPage pops only while more than one
    // entry is left, so the path does not run empty.
    mTitlePath.assign(1, kTitleID);
    showFrameTitle();
    if (mpTips) mpTips->setVisible(true);
    setText(mpRootWidget, "text_lead", "OPTION_FAQ_DETAIL");
    show(mpRightView, false);
    show(mpAnswerView, false);
    show(mpBackButton, false);
    if (mpPage) mpPage->setVisible(false);
    clearRight();
}

// Removes what createRightList and createBody added. The contact topics are kept in mRightButtons
// as well, so only the divider line needs its own removal.
void UIOptionFaq2::clearRight() {
    removeAll(mAnswerLines);
    removeAll(mRightButtons);
    if (mpContactLine && mpContactLine->getParent()) mpContactLine->removeFromParent();
    mpContactLine = nullptr;
}

void UIOptionFaq2::showFrameTitle() const {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(kTitleIcon, mTitlePath.empty() ? kTitleID : mTitlePath.back().c_str(), nullptr);
}

void UIOptionFaq2::showBreadcrumb() { setLabel(mpRootWidget, "text_lead", joinTitles(mBreadcrumb)); }

void UIOptionFaq2::createLeftList() {
    if (!mpLeftOn || !mpLeftOff) return;
    const int n = groupSize(1);
    const float h = mpLeftOn->getSize().height;
    const float l = mpLeftLine ? mpLeftLine->getSize().height : 0.f;
    const float width = mLeftSize.width;
    // One row per category, one for contact and one more when the video entry is shown, plus the
    // divider. With 4 categories, the video entry, h = 80 and l = 10 this is 6 * 80 + 10 = 490, or
    // the layout height if that is larger.
    const float height = std::max(mLeftSize.height, static_cast<float>(n + 1 + (mbVideoEntry ? 1 : 0)) * h + l);
    mpLeftView->setInnerContainerSize(engine::Size(width, height));
    mpLeftView->jumpToTop();
    const float x = mpLeftOff->getPositionX();
    auto entry = [&](const std::string& name, const std::string& text, float y) {
        LEFT_BUTTONS pair;
        pair.on = mpLeftOn->clone();
        if (pair.on) {
            // The suffix keeps the selected look from answering as the entry:
            // "left_button_name_3_on" is not contained in "left_button_name_3", so update finds no
            // match for it.
            pair.on->setName(name + "_on");
            pair.on->setPosition(engine::Point(x, y));
            show(pair.on, false);
            setLabel(pair.on, "text_list", text);
            mpLeftView->addChild(pair.on);
        }
        pair.off = cloneButton(mpLeftOff, name, engine::Point(x, y), mpLeftView);
        setLabel(pair.off, "text_list", text);
        // The pair is stored even if a clone failed, because setButtonMode addresses entries by
        // position: categories from 0 to n - 1, then the video entry if present, then contact.
        mLeftButtons.push_back(pair);
    };
    float y = height - 0.5f * h;
    for (int s = 1; s <= n; ++s, y -= h) entry("left_button_name_" + std::to_string(s), textOf(record(1, s).titleID), y);
    if (mpLeftLine) {
        mpLeftLine->setVisible(true);
        mpLeftLine->setPosition(engine::Point(0.5f * width, height - static_cast<float>(n) * h - 0.5f * l));
    }
    // Entries after the divider start lower by its height l. In the 490 example the categories are
    // centred at 450, 370, 290 and 210, the line at 165, the video entry at 120 and contact at 40.
    y = height - static_cast<float>(n) * h - l - 0.5f * h;
    if (mbVideoEntry) {
        entry("OptionFaq2.button_every_play", textOf("OPTION_EVERY_PLAY"), y);
        y -= h;
    }
    entry("OptionFaq2.button_contact", textOf("OPTION_CONTACT_TITLE"), y);
}

// Puts all entries back to their normal look before marking the chosen one, so at most one is
// selected. An index past the end only clears the selection.
void UIOptionFaq2::setButtonMode(std::size_t chosen) {
    for (LEFT_BUTTONS& b : mLeftButtons) {
        show(b.on, false);
        show(b.off, true);
    }
    if (mpSelect && mpSelect->getParent()) mpSelect->removeFromParent();
    mpSelect = nullptr;
    if (chosen >= mLeftButtons.size()) return;
    LEFT_BUTTONS& b = mLeftButtons[chosen];
    show(b.off, false);
    show(b.on, true);
    if (Widget* arrow = b.on ? getChildByNameRec(b.on, "arrow") : nullptr) {
        // The select icon becomes a child of the arrow, so the arrow is made transparent and not
        // set invisible.
        arrow->setOpacity(0);
        mpSelect = GUISelectIcon::create();
        if (mpSelect) {
            mpSelect->setPosition(engine::Point(0.5f * arrow->getSize().width, 0.5f * arrow->getSize().height));
            arrow->addChild(mpSelect);
        }
    }
}

// Must run before the right side is rebuilt and before mCurrentGroup changes, since it stores the
// group being left and its scroll position. The two vectors get one entry each and so keep the
// same length.
void UIOptionFaq2::pushPage() {
    mPageHistory.push_back(mCurrentGroup);
    mScrollPositions.push_back(mpRightView->getInnerContainer()->getPositionY());
}

void UIOptionFaq2::setUpRightList(int sort) {
    // The reference points into mGroups or to the shared default record, not into mCurrentGroup,
    // so it stays valid when the group changes below.
    const MasterFaq::ONE_RECORD& r = record(mCurrentGroup, sort);
    pushPage();
    if (mpTips) mpTips->setVisible(false);
    // A jump opens another group and adds its title to the frame's title path. An answer adds only
    // to the breadcrumb, and backPage depends on this difference when it decides whether to pop a
    // title.
    if (r.jumpGroupID != 0) {
        mCurrentGroup = r.jumpGroupID;
        mTitlePath.push_back(r.titleID);
        mBreadcrumb.push_back(r.titleID);
        showFrameTitle();
        createRightButton();
    } else {
        createBody(r.titleID, r.bodyTextID, false);
        mBreadcrumb.push_back(r.titleID);
    }
    showBreadcrumb();
}

void UIOptionFaq2::createRightButton() {
    std::vector<std::pair<std::string, std::string>> buttons;
    const int n = groupSize(mCurrentGroup);
    // The number in the name is the record's sort, which update hands back to setUpRightList when
    // the button is released.
    for (int i = 1; i <= n; ++i)
        buttons.emplace_back("right_button_name_" + std::to_string(i), record(mCurrentGroup, i).titleID);
    createRightList(buttons);
}

void UIOptionFaq2::createRightList(const std::vector<std::pair<std::string, std::string>>& buttons) {
    show(mpRightView, true);
    show(mpAnswerView, false);
    if (mpPage) mpPage->setVisible(false);
    // Lists have no back button; createBody is what shows it.
    show(mpBackButton, false);
    clearRight();
    if (!mpRightTemplate) return;
    const float h = mpRightTemplate->getSize().height;
    const float width = mpRightView->getSize().width;
    // Buttons stand in two columns, and the row count is floor(count / 2 + 1). Five buttons give
    // floor(3.5) = 3 rows, and four also give 3, which leaves a spare row.
    const float height = std::max(mRightSize.height, std::floor(0.5f * static_cast<float>(buttons.size()) + 1.f) * h);
    mpRightView->setInnerContainerSize(engine::Size(mRightSize.width, height));
    mpRightView->jumpToTop();
    float y = height - 0.5f * h - 8.f;
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        const std::size_t i = k + 1;
        Widget* w = cloneButton(mpRightTemplate, buttons[k].first,
                                engine::Point(i % 2 == 1 ? 0.25f * width : 0.75f * width, y), mpRightView);
        // The row moves down after each second button and before the null check, so a failed clone
        // leaves a gap and does not shift the buttons after it.
        if (i % 2 == 0) y -= h;
        if (!w) continue;
        setLabel(w, "text_name", textOf(buttons[k].second));
        if (Widget* icon = getChildByNameRec(w, "icon_contact")) icon->setVisible(false);
        mRightButtons.push_back(w);
    }
    if (Widget* line = getChildByNameRec(mpRightView, "line_list")) line->setVisible(false);
}

void UIOptionFaq2::createBody(const std::string& titleID, const std::string& bodyID, bool contact) {
    const std::vector<std::string> lines = Util::StringUtil::split(textOf(bodyID), "\n");
    show(mpRightView, false);
    show(mpAnswerView, true);
    if (mpPage) mpPage->setVisible(true);
    // Old lines and topic buttons have to go before new ones are added, because both kinds of page
    // share mAnswerLines and mRightButtons.
    clearRight();
    if (!mpAnswerTemplate) return;
    const float a = mpAnswerTemplate->getSize().height;
    Widget* line = mpPage ? getChildByNameRec(mpPage, "line") : nullptr;
    const float m = line ? line->getSize().height : 0.f;
    const float b = mpRightTemplate ? mpRightTemplate->getSize().height : 0.f;
    const float width = mpAnswerView->getSize().width;
    float height = 8.f + static_cast<float>(lines.size()) * a;
    // Adds room for the divider and the topic buttons. With b = 100 and m = 4 this is 24 + 5 * 50
    // + 4 + 32 = 310 on top of the text.
    if (contact) height += 24.f + 5.f * std::ceil(0.5f * b) + m + 32.f;
    height = std::max(height, mAnswerSize.height);
    mpAnswerView->setInnerContainerSize(engine::Size(mAnswerSize.width, height));
    mpAnswerView->jumpToTop();
    float y = height - 0.5f * a;
    for (const std::string& text : lines) {
        Widget* w = mpAnswerTemplate->clone();
        if (!w) continue;
        w->setVisible(true);
        w->setPositionY(y);
        mpAnswerView->addChild(w);
        mAnswerLines.push_back(w);
        setLabel(w, "text_answer", text, &kBlack);
        y -= a;
    }
    if (contact && line && mpRightTemplate) {
        mpContactLine = line->clone();
        if (mpContactLine) {
            mpContactLine->setVisible(true);
            mpContactLine->setPosition(engine::Point(0.5f * width, y));
            mpAnswerView->addChild(mpContactLine);
        }
        static const char* const kTopicTexts[kContactTopics] = {"OPTION_CONTACT_CASTLE", "OPTION_CONTACT_BATTLE",
                                                                "OPTION_CONTACT_RUBY", "OPTION_CONTACT_DATA_CHANGE",
                                                                "OPTION_CONTACT_OTHER"};
        float by = y - m - 0.5f * b;
        for (int k = 0; k < kContactTopics; ++k) {
            Widget* w = cloneButton(mpRightTemplate, "contact_" + std::to_string(k),
                                    engine::Point(k % 2 == 0 ? 0.25f * width : 0.75f * width, by), mpAnswerView);
            // Topics 0 and 1 share a row, as do 2 and 3, and topic 4 stands alone on the left of
            // the third row.
            if (k == 1 || k == 3) by -= b;
            if (!w) continue;
            setLabel(w, "text_name", textOf(kTopicTexts[k]));
            if (Widget* icon = getChildByNameRec(w, "icon_contact")) icon->setVisible(false);
            mRightButtons.push_back(w);
        }
    }
    setLabel(mpPage, "text_title", textOf(titleID), &kBlack);
    show(mpBackButton, true);
}

// The caller has run resetTop, so pushPage stores group 1 and one step back returns to the empty
// top state. The titles pushed here are dropped by that same reset, and the lead text is set
// directly instead of being built from the breadcrumb.
void UIOptionFaq2::openContactPage() {
    pushPage();
    mTitlePath.push_back("OPTION_CONTACT_TITLE");
    mBreadcrumb.push_back("OPTION_CONTACT_TITLE");
    createBody("OPTION_CONTACT_TITLE", "OPTION_CONTACT_BODY", true);
    if (mpTips) mpTips->setVisible(false);
    setText(mpRootWidget, "text_lead", "OPTION_CONTACT_HELP");
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, kTitleID, nullptr);
    mCurrentGroup = static_cast<int>(mGroups.size());
}

void UIOptionFaq2::openVideoPage() {
    // As on the contact page, the stored group is 1, so backPage resets the screen and does not
    // redraw a list.
    pushPage();
    createRightList({{"OptionFaq2.button_every_play_rule", "OPTION_EVERY_PLAY_RULE"},
                     {"OptionFaq2.button_every_play_privacy", "OPTION_EVERY_PLAY_PRIVACY"}});
    if (mpTips) mpTips->setVisible(false);
    setText(mpRootWidget, "text_lead", "OPTION_EVERY_PLAY");
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(kTitleIcon, kTitleID, nullptr);
    mCurrentGroup = static_cast<int>(mGroups.size());
}

bool UIOptionFaq2::backPage() {
    if (mPageHistory.empty()) return false;
    const int previous = mPageHistory.back();
    // Going back to group 1 means closing the right side, since its entries are the left list.
    // resetTop clears all the stacks, so nothing is popped here.
    if (previous == 1) {
        for (LEFT_BUTTONS& b : mLeftButtons) {
            show(b.on, false);
            show(b.off, true);
        }
        if (mpSelect && mpSelect->getParent()) mpSelect->removeFromParent();
        mpSelect = nullptr;
        resetTop();
        return true;
    }
    // A step that opened another group's list took that group's title.
    if (previous != mCurrentGroup && mTitlePath.size() > 1) mTitlePath.pop_back();
    mCurrentGroup = previous;
    mPageHistory.pop_back();
    const float position = mScrollPositions.empty() ? 0.f : mScrollPositions.back();
    if (!mScrollPositions.empty()) mScrollPositions.pop_back();
    createRightButton();
    // createRightButton jumps to the top of the list, so the stored position can be set only after
    // it.
    mpRightView->getInnerContainer()->setPositionY(position);
    if (!mBreadcrumb.empty()) mBreadcrumb.pop_back();
    showFrameTitle();
    showBreadcrumb();
    return true;
}

bool UIOptionFaq2::openMail(int topic) { return UIOptionContact::openMail(topic, true); }

void UIOptionFaq2::update(float dt) {
    GUIBase::update(dt);
    const std::string name = releasedName();
    if (name.empty()) {
        // The guard counts down in updates that handle no tap. After a step back it starts at
        // kBackGuardFrames, so ten such updates must pass before another back tap is accepted.
        if (mBackGuard > 0) --mBackGuard;
        return;
    }
    const int n = groupSize(1);
    for (int s = 1; s <= n; ++s) {
        if (!released(name, "left_button_name_" + std::to_string(s))) continue;
        dropTouch();
        setButtonMode(static_cast<std::size_t>(s - 1));
        // The reset has to come before setUpRightList, which looks up s in the current group and
        // needs that to be group 1.
        resetTop();
        setUpRightList(s);
        Sound::SoundManager::playSE4UI_Ok();
        clearReleasedName();
        return;
    }
    // Tested before the rule and privacy buttons, because this released name is also contained in
    // both of theirs.
    if (mbVideoEntry && released(name, "OptionFaq2.button_every_play")) {
        dropTouch();
        resetTop();
        setButtonMode(static_cast<std::size_t>(n));
        openVideoPage();
        Sound::SoundManager::playSE4UI_Ok();
        clearReleasedName();
        return;
    }
    if (released(name, "OptionFaq2.button_every_play_rule") || released(name, "OptionFaq2.button_every_play_privacy")) {
        libplatformmisc::openUrl(textOf(name.find("rule") != std::string::npos ? "OPTION_EVERY_PLAY_RULE_URL"
                                                                               : "OPTION_EVERY_PLAY_PRIVACY_URL"));
        clearReleasedName();
        return;
    }
    if (released(name, "OptionFaq2.button_contact")) {
        dropTouch();
        resetTop();
        // Contact follows the video entry in mLeftButtons, so its index is n without that entry
        // and n + 1 with it.
        setButtonMode(static_cast<std::size_t>(n + (mbVideoEntry ? 1 : 0)));
        openContactPage();
        Sound::SoundManager::playSE4UI_Ok();
        clearReleasedName();
        return;
    }
    // mRightButtons holds either list buttons, named from 1, or contact topics, named from 0, so
    // both names are tried for each position.
    for (std::size_t i = 1; i <= mRightButtons.size(); ++i) {
        if (released(name, "right_button_name_" + std::to_string(i))) {
            dropTouch();
            setUpRightList(static_cast<int>(i));
            Sound::SoundManager::playSE4UI_Ok();
            clearReleasedName();
            return;
        }
        if (released(name, "contact_" + std::to_string(i - 1))) {
            openMail(static_cast<int>(i - 1));
            Sound::SoundManager::playSE4UI_Ok();
            clearReleasedName();
            return;
        }
    }
    if (released(name, "OptionFaq2.button_back")) {
        if (mBackGuard <= 0) {
            dropTouch();
            backPage();
            mBackGuard = kBackGuardFrames;
            Sound::SoundManager::playSE4UI_Ok();
        }
        // A back tap during the guard is dropped as well, otherwise the same release would still
        // be waiting when the guard runs out.
        clearReleasedName();
        return;
    }
    if (mBackGuard > 0) --mBackGuard;
}

// --- one pane ---------------------------------------------------------------------------------

UIOptionFaq* UIOptionFaq::create() { return made(new UIOptionFaq()); }

UIOptionFaq::~UIOptionFaq() { clearShown(); }

bool UIOptionFaq::init() {
    if (!initScreen(kTitleIcon, kTitleID)) return false;
    if (!loadFaq(mFaq, mGroups)) return false;
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(find("ScrollView"));
    if (!mpScrollView) return false;
    mDefaultSize = mpScrollView->getInnerContainerSize();
    mpTemplate = button("button_template");
    show(mpTemplate, false);
    mpAnswerTemplate = find("text_answer");
    if (mpAnswerTemplate) mpAnswerTemplate->setVisible(false);
    mpPage = find("page");
    // createBody may move the page up for a long answer, so the original height is kept and
    // clearShown puts it back.
    if (mpPage) mPageY = mpPage->getPositionY();
    mpLineList = getChildByNameRec(mpScrollView, "line_list");
    if (mpLineList) mpLineList->setVisible(false);
    // Counts as a forward step, so the history starts with group 1 while the chosen path is still
    // empty. Later steps add to both or remove from both, which keeps the history one longer than
    // the path.
    createList(1, true);
    scheduleUpdate();
    return true;
}

const MasterFaq::ONE_RECORD& UIOptionFaq::record(int group, int sort) const { return recordOf(mGroups, group, sort); }

int UIOptionFaq::groupSize(int group) const { return sizeOf(mGroups, group); }

void UIOptionFaq::clearShown() {
    removeAll(mAnswerLines);
    removeAll(mButtons);
    if (mpPage) mpPage->setPositionY(mPageY);
}

std::string UIOptionFaq::breadcrumb() const {
    std::vector<std::string> titles;
    // The path stores record ids, so titles are looked up each time, and an id without a record is
    // left out of the text.
    for (int id : mChosenPath)
        if (const MasterFaq* r = mFaq.getRecord(id, false)) titles.push_back(r->titleID);
    return joinTitles(titles);
}

void UIOptionFaq::createList(int group, bool forward) {
    clearShown();
    mpScrollView->setInnerContainerSize(mDefaultSize);
    if (!mpTemplate) return;
    const int n = groupSize(group);
    const float h = mpTemplate->getSize().height;
    const float width = mDefaultSize.width;
    float height = std::floor(static_cast<float>(n) / 2.f) * h;
    // Group 1 needs an extra row for the contact button. With h = 100, five records give 200 + 200
    // = 400 in group 1 and 300 elsewhere; four give 300 and 200.
    if (group == 1) height += n % 2 ? 2.f * h : h;
    else if (n % 2) height += h;
    height = std::max(height, mDefaultSize.height);
    mpScrollView->setInnerContainerSize(engine::Size(width, height));
    mpScrollView->jumpToTop();
    // Read before the path is popped further down. On a step back the last id is still the entry
    // that was chosen in this list, and that entry is drawn in yellow.
    const int lastChosen = mChosenPath.empty() ? 0 : mChosenPath.back();
    float y = height - 0.5f * h;
    int g = 0;
    for (int i = 1; i <= n; ++i) {
        const MasterFaq::ONE_RECORD& r = record(group, i);
        // Records that jump to the top group get no button. The column comes from g, which counts
        // shown buttons only, while the name keeps i so that a tap still finds the right record.
        if (r.jumpGroupID == 1) continue;
        ++g;
        char name[64];
        std::snprintf(name, sizeof name, "%s_faq_%d", kScreenName, i);
        Widget* w = cloneButton(mpTemplate, name, engine::Point(g % 2 ? 0.25f * width : 0.75f * width, y),
                                mpScrollView);
        if (g % 2 == 0) y -= h;
        if (!w) continue;
        setLabel(w, "text_name", textOf(r.titleID), r.id != 0 && r.id == lastChosen ? &kYellow : nullptr);
        if (Widget* icon = getChildByNameRec(w, "icon_contact")) icon->setVisible(false);
        mButtons.push_back(w);
    }
    if (n % 2) y -= h;
    if (mpPage) mpPage->setVisible(false);
    mCurrentPage = group;
    if (forward) {
        // update has already added the chosen id to mChosenPath before a forward call, so only the
        // history grows here. A step back has to shorten both.
        mPageHistory.push_back(group);
    } else {
        if (!mPageHistory.empty()) mPageHistory.pop_back();
        if (!mChosenPath.empty()) mChosenPath.pop_back();
    }
    if (mChosenPath.empty()) {
        setText(mpRootWidget, "text_lead", "OPTION_FAQ_DETAIL");
        const float l = mpLineList ? mpLineList->getSize().height : 0.f;
        if (mpLineList) {
            mpLineList->setVisible(true);
            // y is now the centre of the row after the list, so y + h / 2 is its upper edge, where
            // the divider goes. The contact button is placed l below that row's centre.
            mpLineList->setPosition(engine::Point(mpLineList->getPositionX(), y + 0.5f * h));
        }
        if (Widget* w = cloneButton(mpTemplate, kContactButton, engine::Point(0.5f * width, y - l), mpScrollView)) {
            if (Widget* icon = getChildByNameRec(w, "icon_question")) icon->setVisible(false);
            if (Widget* icon = getChildByNameRec(w, "icon_contact")) icon->setVisible(true);
            setLabel(w, "text_name", textOf("OPTION_CONTACT_TITLE"));
            mButtons.push_back(w);
        }
    } else {
        if (mpLineList) mpLineList->setVisible(false);
        setLabel(mpRootWidget, "text_lead", breadcrumb());
    }
}

void UIOptionFaq::createBody(const MasterFaq::ONE_RECORD& r) {
    clearShown();
    const std::vector<std::string> lines = Util::StringUtil::split(textOf(r.bodyTextID), "\n");
    auto* label = dynamic_cast<engine::ui::Label*>(mpAnswerTemplate);
    const float f = label ? label->getFontSize() : 0.f;
    const float y0 = mpAnswerTemplate ? mpAnswerTemplate->getPositionY() : 0.f;
    // Lines are spaced by the font size plus 8, and y0 is the template's own position. With f =
    // 24, y0 = 40 and 20 lines this is 32 * 20 + 40 = 680.
    const float height = std::max((f + 8.f) * static_cast<float>(lines.size()) + y0, mDefaultSize.height);
    mpScrollView->setInnerContainerSize(engine::Size(mDefaultSize.width, height));
    mpScrollView->jumpToTop();
    if (mpLineList) mpLineList->setVisible(false);
    setLabel(mpRootWidget, "text_lead", breadcrumb());
    if (mpPage) {
        mpPage->setVisible(true);
        setLabel(mpPage, "text_title", textOf(r.titleID));
        float y = y0;
        for (const std::string& text : lines) {
            Widget* w = mpAnswerTemplate ? mpAnswerTemplate->clone() : nullptr;
            if (!w) continue;
            w->setVisible(true);
            w->setPositionY(y);
            mpPage->addChild(w);
            mAnswerLines.push_back(w);
            setLabel(w, "text_answer", text, &kBlack);
            y -= f + 8.f;
        }
        // A text taller than the view moves the page up with the grown content.
        mpPage->setPositionY(height > mDefaultSize.height ? mPageY + height - mDefaultSize.height : mPageY);
    }
    // Answers have no page below them: a jump group under 1 is page 0.
    mCurrentPage = std::max(0, r.jumpGroupID);
    // The answer needs its own history entry, because backPage takes the entry before the last one
    // as its target.
    mPageHistory.push_back(mCurrentPage);
}

bool UIOptionFaq::backPage() {
    if (mCurrentPage == 1 || mCurrentPage < 0 || mPageHistory.size() < 2) return false;
    // With the history 1, 4, 0 an answer reached from group 4 is open. The entry before the last
    // is 4, and createList then pops the 0, leaving 1, 4.
    createList(mPageHistory[mPageHistory.size() - 2], false);
    return true;
}

void UIOptionFaq::update(float dt) {
    GUIBase::update(dt);
    const std::string name = releasedName();
    if (name.empty()) return;
    const int n = groupSize(mCurrentPage);
    for (int i = 1; i <= n; ++i) {
        char entry[64];
        std::snprintf(entry, sizeof entry, "%s_faq_%d", kScreenName, i);
        if (!released(name, entry)) continue;
        const MasterFaq::ONE_RECORD& r = record(mCurrentPage, i);
        // The id must be on the path before the page is built, since both createBody and
        // createList make the breadcrumb from it.
        mChosenPath.push_back(r.id);
        if (r.jumpGroupID < 1) createBody(r);
        else createList(r.jumpGroupID, true);
        Sound::SoundManager::playSE4UI_Ok();
        clearReleasedName();
        return;
    }
    if (name.find(kContactButton) != std::string::npos) {
        // Only a flag is raised; the owner reads it through isContactRequested, and nothing in
        // this class lowers it again.
        mbContactRequest = true;
        Sound::SoundManager::playSE4UI_Ok();
        clearReleasedName();
    }
}

}  // namespace CslTown
