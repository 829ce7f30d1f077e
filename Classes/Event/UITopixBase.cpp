/*
 * Turns news records into topics and shows them as a scrolling list of title plates or as one
 * topic's page. parseInfoData brings both record shapes to the same form, settingTitle lays out a
 * list of them, and setUp lays out a page from its marked-up lines. A subclass must pass its
 * widgets to setWidgets before it calls settingTitle. Each frame, update handles the frame's close
 * and back buttons, then updateInput maps the last released widget's name to a topic, a link or
 * the way back, with mbPageShown telling which view is open. The player info carries the open
 * page's identifier to the next window.
 */
#include "Event/UITopixBase.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/FriendCtrl.h"
#include "CastleTown/MainController.h"
#include "CastleTown/PlayerInfo.h"
#include "Event/UIOptionCtrl.h"
#include "GUI/GUINode.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/render/DrawNode.h"
#include "engine/render/FontRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "libs/LibPlatformMisc/OpenUrl.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

// One kind of topic: the word that names it in the records, its frame widget in the layout, its
// colour and its label text.
struct Category {
    const char* keyword;
    const char* frame;
    engine::Color3B tint;
    const char* textID;
};
// A topic stores its category as an index into this table, and the packaged files fall back to
// their tab's index: 0 "important", 1 "maintenance", 2 "campaign". Reordering the first three rows
// changes those fallbacks.
const Category kCategories[UITopixBase::kCategoryCount] = {
    {"important", "frame_red", {230, 0, 0}, "TOPIX_IMPORTANT"},
    {"maintenance", "frame_orange", {255, 102, 0}, "TOPIX_MAINTENANCE"},
    {"campaign", "frame_green", {102, 204, 0}, "TOPIX_CAMPAIN"},
    {"event", "frame_emerald", {0, 204, 173}, "TOPIX_EVENT"},
    {"update", "frame_blue", {51, 153, 255}, "TOPIX_UPDATE"},
    {"error", "frame_purple", {161, 92, 230}, "TOPIX_FAILURE"},
    {"other", "frame_glay", {100, 100, 100}, "TOPIX_OTHER"},
};
const engine::Color3B kTabTints[UITopixBase::kTabCount] = {{255, 102, 0}, {51, 153, 255}, {102, 204, 0}};
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kLinkColour(100, 100, 255);

// The page-link words and what they open: a shop kind, a friend screen or
// an option window.
enum EPageAction { OPEN_SHOP, OPEN_FRIEND_ADD, OPEN_OPTION };
// One word of a "page:" link; what value means depends on the action.
struct PageWord {
    const char* word;
    EPageAction action;
    int value;
};
// movePage takes the first row whose word starts the link's word. No word here begins with another
// one; if one is added that does, the longer must stand first.
const PageWord kPageWords[] = {
    {"worker_shop", OPEN_SHOP, 1},     {"egg_shop", OPEN_SHOP, 2},        {"ruby_shop", OPEN_SHOP, 3},
    {"friend_add", OPEN_FRIEND_ADD, 5}, {"present_code", OPEN_OPTION, 1}, {"data_change", OPEN_OPTION, 8},
    {"ruby_detail", OPEN_OPTION, 6},   {"push_config", OPEN_OPTION, 7},   {"name_change", OPEN_OPTION, 5},
    {"sound_config", OPEN_OPTION, 3},  {"faq", OPEN_OPTION, 11},
};

// A text shorter than the prefix compares as different, so no length check is needed.
bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" (more after it is ignored); false for fewer or non-hex digits.
bool readColour(const std::string& tag, engine::Color3B& out) {
    if (tag.size() < 7) return false;
    // All six digits are read before out is written, so a bad tag leaves the colour as it was.
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = hexDigit(tag[static_cast<std::size_t>(i) + 1])) < 0) return false;
    // Two digits make one channel: "#ff6600" gives 15 * 16 + 15 = 255, 6 * 16 + 6 = 102 and 0.
    out = engine::Color3B(static_cast<uint8_t>(v[0] * 16 + v[1]), static_cast<uint8_t>(v[2] * 16 + v[3]),
                          static_cast<uint8_t>(v[4] * 16 + v[5]));
    return true;
}

// Gives "" for a null id, an unknown text or a missing text manager, so callers can build a string
// from the result.
const char* textOf(const char* id) {
    Util::TextManager* texts = Util::TextManager::getInstance();
    const char* t = texts && id ? texts->getText(id) : nullptr;
    return t ? t : "";
}

Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

// Does nothing when the widget is missing or is no label, so layouts may leave parts out.
void setStyledText(Widget* parent, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(child(parent, name)))
        GUIBase::updateLabelText(label, text.c_str(), true, kBlack, 1.f);
}

PlayerInfo* player() { return GetCurrentPlayerInfo(); }

std::string clip(const std::string& line) {
    if (line.size() <= UITopixBase::kMaxLineBytes) return line;
    // Cut at a character boundary.
    std::size_t n = UITopixBase::kMaxLineBytes;
    while (n > 0 && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
    return line.substr(0, n);
}

// Turns the order round inside each list; the lists themselves keep their places, as these stand
// for the tabs.
template <class List>
void reverseAll(std::vector<List>& lists, bool reverse) {
    if (!reverse) return;
    for (List& list : lists) std::reverse(list.begin(), list.end());
}

}  // namespace

// --- markup and records --------------------------------------------------------------------------

UITopixBase::LineMarkup UITopixBase::readLineMarkup(const std::string& line) {
    LineMarkup m;
    // Only leading tags count; "<>", an unclosed tag or a ">" before the
    // "<" ends them and the rest is text. The tags are read whole, however
    // long (a link's address); only the text after them is cut.
    std::size_t at = 0;
    // Example: "<center><#ff6600>Sale" sets the centre alignment and the colour 255, 102, 0 and
    // leaves "Sale" as the text. A tag that matches nothing below is dropped without effect.
    while (at < line.size() && line[at] == '<') {
        const std::size_t close = line.find('>', at);
        // Leaves at on the "<", so an unclosed tag is shown as text.
        if (close == std::string::npos) break;
        const std::string tag = line.substr(at + 1, close - at - 1);
        at = close + 1;
        // at already stands behind the "<>", so the pair itself is not shown. It lets a text begin
        // with "<": "<><b>" shows "<b>".
        if (tag.empty()) break;
        // Tags work in their order, and a link sets its own colour below, so a colour tag counts
        // for a link if it comes after the link's tag.
        if (tag[0] == '#') readColour(tag, m.colour);
        if (tag == "center") m.align = ALIGN_CENTER;
        else if (tag == "left") m.align = ALIGN_LEFT;
        else if (tag == "right") m.align = ALIGN_RIGHT;
        if (startsWith(tag, "http")) {
            m.kind = LINE_WEB_LINK;
            m.target = tag;
            m.colour = kLinkColour;
            m.underline = true;
        } else if (startsWith(tag, "page:")) {
            m.kind = LINE_PAGE_LINK;
            // Keeps the "page:" in front, which movePage cuts off. A picture's target below is
            // stored without its "img:".
            m.target = tag;
            m.colour = kLinkColour;
            m.underline = true;
        } else if (startsWith(tag, "img:")) {
            // The last kind tag decides: a picture after a link is no link.
            m.kind = LINE_PICTURE;
            m.target = tag.substr(4);
            m.underline = false;
        }
    }
    m.text = clip(line.substr(at));
    return m;
}

// Takes what follows the last ">" of a line that starts with "<": "<title>Sale" gives "Sale". A
// line without a leading tag gives "".
std::string UITopixBase::headerValue(const std::string& line) {
    if (line.empty() || line[0] != '<') return std::string();
    const std::size_t last = line.rfind('>');
    if (last == std::string::npos) return std::string();
    return line.substr(last + 1);
}

// Compares the whole keyword, case included; the callers choose what an unknown one becomes.
int UITopixBase::categoryOf(const std::string& keyword, int fallback) {
    for (int i = 0; i < kCategoryCount; ++i)
        if (keyword == kCategories[i].keyword) return i;
    return fallback;
}

const char* UITopixBase::categoryTextID(int c) { return c >= 0 && c < kCategoryCount ? kCategories[c].textID : ""; }
const char* UITopixBase::categoryFrameName(int c) { return c >= 0 && c < kCategoryCount ? kCategories[c].frame : ""; }
engine::Color3B UITopixBase::categoryTint(int c) { return c >= 0 && c < kCategoryCount ? kCategories[c].tint : kWhite; }
engine::Color3B UITopixBase::tabTint(int tab) { return tab >= 1 && tab <= kTabCount ? kTabTints[tab - 1] : kWhite; }

std::vector<UITopixBase::PageList> UITopixBase::parseInfoData(
    const std::vector<std::vector<Util::InfoManager::INFO_DATA>>& lists, bool reverse) {
    std::vector<PageList> out(lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
        for (const Util::InfoManager::INFO_DATA& info : lists[i]) {
            // The limit works on the order of the source, before the reversal below, so the first
            // kMaxTopics records are kept and the last of them is then shown on top.
            if (out[i].size() >= kMaxTopics) break;
            auto line = [&](std::size_t n) { return n < info.texts.size() ? info.texts[n] : std::string(); };
            PAGE_PARAM p;
            p.title = headerValue(line(0));
            p.identifier = info.tids.empty() ? std::string() : info.tids[0];
            p.category = categoryOf(headerValue(line(1)), static_cast<int>(i));
            p.release.parse(headerValue(line(2)).c_str());
            for (std::size_t n = 3; n < info.texts.size() && p.lines.size() < kMaxPageLines; ++n)
                p.lines.push_back(info.texts[n]);
            p.tab = static_cast<int>(i) + 1;
            out[i].push_back(std::move(p));
        }
    }
    reverseAll(out, reverse);
    return out;
}

// For records that already have separate fields, so every line belongs to the page.
std::vector<UITopixBase::PageList> UITopixBase::parseInfoData(
    const std::vector<std::vector<Util::InfoManager::INFO_DATA_ver2>>& lists, bool reverse) {
    std::vector<PageList> out(lists.size());
    for (std::size_t i = 0; i < lists.size(); ++i) {
        for (const Util::InfoManager::INFO_DATA_ver2& info : lists[i]) {
            if (out[i].size() >= kMaxTopics) break;
            PAGE_PARAM p;
            p.title = info.title;
            p.lines.assign(info.lines.begin(), info.lines.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                         info.lines.size(), kMaxPageLines)));
            // An unknown category becomes 0, "important", whatever the tab; the other overload
            // falls back by tab.
            p.category = categoryOf(info.category, 0);
            p.release.parse(info.releaseDate.c_str());
            p.identifier = info.ids.empty() ? std::string() : info.ids[0];
            p.tab = static_cast<int>(i) + 1;
            out[i].push_back(std::move(p));
        }
    }
    reverseAll(out, reverse);
    return out;
}

// Counts topics released strictly after the given time; one released in that very second counts as
// seen.
unsigned UITopixBase::getNewCount(const PageList& list, unsigned time) {
    const int32_t seen = static_cast<int32_t>(time);
    return static_cast<unsigned>(std::count_if(list.begin(), list.end(),
                                               [seen](const PAGE_PARAM& p) { return p.release.mPassedSec > seen; }));
}

bool UITopixBase::isNewSince(unsigned lastSeen, const Util::DateTime& release) {
    return lastSeen < static_cast<unsigned>(release.mPassedSec);
}

// --- the screen ----------------------------------------------------------------------------------

UITopixBase::UITopixBase(const std::string& screenName, const std::string& layoutFile, const engine::Point& position,
                         int zOrder, int touchPriority, EGUIOpenEffect effect)
    : GUIBase(screenName, layoutFile, position, zOrder, touchPriority, effect), mScreenName(screenName) {}

UITopixBase::~UITopixBase() = default;

bool UITopixBase::init() {
    if (!GUIBase::init()) return false;
    // Moves the page identifier out of the player info into this window, so it is used up by one
    // opening. setUp writes it again once a page is shown.
    if (PlayerInfo* p = player()) {
        p->mbTopixReturn = false;
        mRememberedPage = p->mTopixPageID;
        p->mTopixPageID.clear();
    }
    return true;
}

// Call this while the layout is untouched: the sizes stored here are what clear and clearTitle go
// back to after a long page or list. Null widgets are allowed, and the code using them checks for
// that.
void UITopixBase::setWidgets(engine::ui::ScrollView* listView, Widget* lineTemplate, Widget* plate, Widget* page,
                             engine::ui::ScrollView* pageView, Widget* backButton) {
    mpListView = listView;
    if (mpListView) mInitialListSize = mpListView->getInnerContainerSize();
    mpLineTemplate = lineTemplate;
    if (mpLineTemplate) mpLineTemplate->setVisible(false);
    mpPlateTemplate = plate;
    mpPage = page;
    mpPageView = pageView;
    mpBackButton = backButton;
    if (mpPageView) mPageViewSize = mpPageView->getSize();
}

std::string UITopixBase::getButtonUniqueName() const { return mScreenName + ".button_arrow"; }

// Reads the number that settingTitle and setUp put at the end of a widget's name:
// "button_arrow_12" gives 12, "button_back" gives -1. More than six digits are refused, which
// keeps atoi within the range of int.
int UITopixBase::indexAfterLastUnderscore(const std::string& name) {
    const std::size_t at = name.rfind('_');
    if (at == std::string::npos || at + 1 >= name.size() || name.size() - at > 7) return -1;
    for (std::size_t k = at + 1; k < name.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(name[k]))) return -1;
    return std::atoi(name.c_str() + at + 1);
}

void UITopixBase::removePlates() {
    InputManager* input = InputManager::getInstance();
    for (std::size_t k = 0; k < mPlates.size(); ++k) {
        Widget* plate = mPlates[k];
        char name[96];
        std::snprintf(name, sizeof name, "%s_%d", getButtonUniqueName().c_str(), static_cast<int>(k));
        // settingTitle renamed the arrow with its number, so it is found under that name. Its
        // touch event is taken back before the plate goes, so the input manager is not left with
        // an arrow that is no longer there.
        if (Widget* arrow = child(plate, name)) input->removeTouchEvent(arrow);
        if (plate->getParent()) plate->removeFromParent();
    }
    mPlates.clear();
}

void UITopixBase::settingTitle(const PageList& list, unsigned lastSeen) {
    clearTitle();
    // backPage passes mCurrentList itself, which needs no copy.
    if (&list != &mCurrentList) mCurrentList = list;
    // Set before anything is built, as createTitleImageView reads it to decide on the "new" mark.
    mLastSeen = lastSeen;
    removePlates();
    // A page carried over from an earlier window opens at once, in place of the list. If this list
    // does not hold it, the identifier stays and the next list is searched too.
    if (!mRememberedPage.empty()) {
        for (const PAGE_PARAM& topic : mCurrentList) {
            if (topic.identifier != mRememberedPage) continue;
            mRememberedPage.clear();
            const PAGE_PARAM shown = topic;
            setUp(shown);
            // Tells backPage that no list position was saved for this page. No plates were built
            // either; backPage makes them by calling this method again.
            mbOpenedDirectly = true;
            return;
        }
    }
    if (mpListView && mpPlateTemplate) {
        const float itemHeight = mpPlateTemplate->getSize().height;
        const float total = static_cast<float>(mCurrentList.size()) * itemHeight;
        // Positions count upwards from the bottom. Ten plates of height 100 in a view of 600 give
        // a top of 1000 and a first centre at 950 less the margin. Three plates need 300, so the
        // top is the view's 600 and they hang from its upper edge.
        const float top = total < mInitialListSize.height ? mInitialListSize.height : total;
        float y = top - itemHeight / 2.f - kPlateTopMargin;
        InputManager* input = InputManager::getInstance();
        for (std::size_t k = 0; k < mCurrentList.size(); ++k) {
            Widget* plate = createTitleImageView(mpListView, mCurrentList[k], true, true);
            if (!plate) continue;
            mpListView->addChild(plate);
            plate->setPositionY(y);
            mPlates.push_back(plate);
            if (Widget* arrow = child(plate, getButtonUniqueName().c_str())) {
                char name[96];
                // The number is the topic's index in mCurrentList, and updateInput reads it back
                // from the released name.
                std::snprintf(name, sizeof name, "%s_%d", arrow->getName().c_str(), static_cast<int>(k));
                arrow->setName(name);
                arrow->setTouchEnabled(true);
                input->setupTouchEvent(arrow, nullptr);
            }
            y -= itemHeight;
        }
        // Only a list taller than the view changes the size; for a shorter one clearTitle has
        // already put the first size back.
        if (mInitialListSize.height < total)
            mpListView->setInnerContainerSize(engine::Size(mInitialListSize.width, total));
        mpListView->jumpToTop();
    }
    showListView();
}

// Hides the page and turns its touches off as well, down to the page's own plate, then gives both
// back to the list. Clearing mbPageShown makes updateInput read arrows again instead of links.
void UITopixBase::showListView() {
    if (mpPage) {
        mpPage->setVisible(false);
        mpPage->setTouchEnabled(false);
        if (Widget* plate = child(mpPage, "list")) plate->setTouchEnabled(false);
    }
    if (mpPageView) {
        mpPageView->setVisible(false);
        mpPageView->setTouchEnabled(false);
    }
    if (mpBackButton) mpBackButton->setTouchEnabled(false);
    if (mpListView) {
        mpListView->setVisible(true);
        mpListView->setTouchEnabled(true);
    }
    mbPageShown = false;
}

// Fills a title plate for the list or for the head of a page. The list gets a clone of the
// template for each topic, while the page has one plate of its own that is filled again each time,
// so every part must be set whatever the last topic left. Returns null when the layout has no
// plate.
Widget* UITopixBase::createTitleImageView(Widget* parent, const PAGE_PARAM& topic, bool arrowOn, bool clone) {
    Widget* plate = parent == mpListView ? mpPlateTemplate : child(parent, "list");
    if (plate && clone) plate = plate->clone();
    if (!plate) return nullptr;
    plate->setVisible(true);
    plate->setTouchEnabled(true);
    titleIconVisible(plate, topic.tab, true);
    titleLabelVisible(plate, topic.category, true);
    setStyledText(plate, "text_title", topic.title);
    if (Widget* title = child(plate, "text_title")) {
        // The page's plate is reused and may still carry the mark of the topic shown before.
        if (Widget* old = child(title, "new_mark")) old->removeFromParent();
        if (isNewSince(mLastSeen, topic.release)) {
            if (GUINewMarkImg* mark = GUINewMarkImg::create()) {
                mark->setName("new_mark");
                mark->setPositionY(mark->getPositionY() + kNewMarkRise);
                title->addChild(mark);
            }
        }
    }
    setStyledText(plate, "text_time", topic.release.toString(2));
    if (Widget* arrow = child(plate, getButtonUniqueName().c_str())) {
        arrow->setVisible(arrowOn);
        arrow->setTouchEnabled(arrowOn);
    }
    return plate;
}

void UITopixBase::titleIconVisible(Widget* plate, int tab, bool) {
    if (Widget* mark = child(plate, "icon_mark_color")) GUIBase::setColorAll(mark, tabTint(tab));
}

void UITopixBase::titleLabelVisible(Widget* plate, int category, bool visible) {
    // Two kinds of layout are served: one with a single frame that is tinted, and one with a
    // separate frame for each category, where the others are hidden first and the matching one is
    // then shown.
    if (Widget* frame = child(plate, "frame_color")) {
        GUIBase::setColorAll(frame, kWhite);
        GUIBase::setColorAll(frame, categoryTint(category));
        setStyledText(plate, "text_frame", textOf(categoryTextID(category)));
        return;
    }
    for (const Category& c : kCategories)
        if (Widget* w = child(plate, c.frame)) w->setVisible(false);
    if (Widget* w = child(plate, categoryFrameName(category))) w->setVisible(visible);
    setStyledText(plate, "text_frame", textOf(categoryTextID(category)));
}

// Lays the page out from its last line upwards, as the height is not known until every line is
// placed. The widgets first go to a holder node and move to the scroll view once the height is
// settled.
void UITopixBase::setUp(const PAGE_PARAM& topic) {
    if (!mpPageView || !mpLineTemplate) return;
    clear();
    std::vector<std::string> lines(topic.lines.rbegin(), topic.lines.rend());
    if (lines.size() > kMaxPageLines) lines.resize(kMaxPageLines);
    engine::Node* holder = engine::Node::create();
    const float listWidth = mpListView ? mpListView->getSize().width : mPageViewSize.width;
    const float lineHeight = mpLineTemplate->getSize().height;
    // With a line height of 30 and a step of 40, the last line stands at 70 and the one above it
    // at 110. After these two y is 150, and the line height added at the end makes a content
    // height of 180.
    float y = lineHeight + kLineStep;
    int links = 0;
    int pageLinks = 0;
    InputManager* input = InputManager::getInstance();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    std::vector<Widget*> placed;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const LineMarkup m = readLineMarkup(lines[i]);
        if (m.kind == LINE_PICTURE) {
            engine::Sprite* sprite =
                frames->hasSpriteFrame(m.target) ? engine::Sprite::createWithSpriteFrameName(m.target) : nullptr;
            GUINode* picture = sprite ? GUINode::create(sprite) : nullptr;
            if (!picture) continue;  // a missing picture takes no room
            const engine::Size size = sprite->getContentSize();
            // In a list 600 wide, a picture of width 200 has its centre at 100 on the left, at 600
            // - 100 - 8 = 492 on the right and otherwise at 300.
            const float x = m.align == ALIGN_LEFT    ? size.width / 2.f
                            : m.align == ALIGN_RIGHT ? listWidth - size.width / 2.f - 8.f
                                                     : listWidth / 2.f;
            // y is the picture's lower edge here. Half the height gives the centre, the other half
            // the upper edge, and the next line follows one step above.
            y += size.height / 2.f;
            picture->setPosition(engine::Point(x, y));
            y += size.height / 2.f;
            holder->addChild(picture);
            placed.push_back(picture);
            y += kLineStep;
            continue;
        }
        auto* label = dynamic_cast<engine::ui::Label*>(mpLineTemplate->clone());
        if (!label) continue;
        char name[96];
        std::snprintf(name, sizeof name, "%s.text%d", mScreenName.c_str(), static_cast<int>(i));
        label->setName(name);
        label->setVisible(true);
        holder->addChild(label);
        if (m.kind == LINE_WEB_LINK || m.kind == LINE_PAGE_LINK) {
            // Web links and page links are counted apart, each number being the place of the
            // target in mLinks or mPageLinks. As the lines run from the bottom, link_0 is the
            // lowest link on the page.
            std::snprintf(name, sizeof name, "%s%d", m.kind == LINE_WEB_LINK ? "link_" : "page_",
                          m.kind == LINE_WEB_LINK ? links : pageLinks);
            label->setName(name);
            label->setTouchEnabled(true);
            input->_setupTouchEventOne(label, 0, mScreenName.c_str());
            (m.kind == LINE_WEB_LINK ? mLinks : mPageLinks).push_back(m.target);
            ++(m.kind == LINE_WEB_LINK ? links : pageLinks);
        }
        label->setPositionY(y);
        updateLabelText(label, m.text.c_str(), true, kBlack, 1.f);
        label->setTextHorizontalAlignment(m.align == ALIGN_CENTER  ? engine::TextHAlignment::CENTER
                                          : m.align == ALIGN_RIGHT ? engine::TextHAlignment::RIGHT
                                                                   : engine::TextHAlignment::LEFT);
        label->setPositionX(listWidth / 2.f);
        label->setColor(m.colour);
        if (m.underline) {
            const float labelWidth = label->getSize().width;
            const float textWidth = engine::FontRenderer::getInstance()->measureWidth(
                m.text, label->getFontName(), label->getFontSize());
            const float textHeight = engine::FontRenderer::getInstance()->lineHeight(label->getFontName(),
                                                                                   label->getFontSize());
            // Half the underline's length; a text wider than its label is underlined no further
            // than the label.
            const float w = std::min(textWidth, labelWidth) / 2.f;
            if (engine::DrawNode* line = engine::DrawNode::create()) {
                line->drawSegment(engine::Point(-w, -textHeight / 2.f - 3.f), engine::Point(w, -textHeight / 2.f - 3.f),
                                  1.f, engine::Color4F(m.colour.r / 255.f, m.colour.g / 255.f, m.colour.b / 255.f, 1.f));
                // Puts the line under the text rather than under the middle of the label. For a
                // label 400 wide and a text of 100, w is 50 and a left-aligned line moves by 50 -
                // 200 = -150, so it runs from -200 to -100, the label's left quarter.
                const float shift = m.align == ALIGN_LEFT    ? w - labelWidth / 2.f
                                    : m.align == ALIGN_RIGHT ? labelWidth / 2.f - w
                                                             : 0.f;
                // A label's children stand from its anchor, its centre.
                line->setPosition(engine::Point(shift, 0.f));
                label->addChild(line);
            }
        }
        placed.push_back(label);
        y += kLineStep;
    }
    y += lineHeight;
    Widget* titlePlate = mpPage ? createTitleImageView(mpPage, topic, false, false) : nullptr;
    engine::Size size = mpPageView->getInnerContainerSize();
    // A page higher than the view makes the inner container grow to y. A shorter one keeps the
    // view's size, and its lines are raised by half the title plate's height.
    const bool tall = y > mPageViewSize.height;
    if (tall) size.height = y;
    const float raise = !tall && titlePlate ? titlePlate->getSize().height / 2.f : 0.f;
    // The lines were placed from the bottom up, so going backwards adds the top line first.
    for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
        Widget* w = *it;
        // Taking the widget off the holder could drop its last reference, so it is held until the
        // scroll view has it.
        w->retain();
        w->removeFromParent();
        mpPageView->addChild(w);
        w->release();
        w->setPositionY(w->getPositionY() + raise);
        mPageWidgets.push_back(w);
    }
    mpPageView->setInnerContainerSize(tall ? size : mPageViewSize);
    mpPageView->jumpToTop();
    mpPageView->setTouchEnabled(true);
    mbPageShown = true;
    // Remembered so that a window opened later can come back to this page; backPage and the
    // frame's close button forget it.
    if (PlayerInfo* p = player()) p->mTopixPageID = topic.identifier;
    for (Widget* w : {mpPage, static_cast<Widget*>(mpPageView), mpBackButton}) {
        if (!w) continue;
        w->setVisible(true);
        w->setTouchEnabled(true);
    }
    if (mpListView) {
        mpListView->setVisible(false);
        mpListView->setTouchEnabled(false);
    }
}

// Empties the page and the link targets together, because the numbers in the link names point into
// those vectors. The list's plates are not touched, and calling it twice does no harm.
void UITopixBase::clear() {
    for (Widget* w : mPageWidgets)
        if (w->getParent()) w->removeFromParent();
    if (mpPageView) mpPageView->setInnerContainerSize(mPageViewSize);
    mPageWidgets.clear();
    mLinks.clear();
    mPageLinks.clear();
}

// Switches off the plates without removing them; settingTitle does that through removePlates when
// it builds the next list.
void UITopixBase::clearTitle() {
    for (Widget* plate : mPlates) plate->setTouchEnabled(false);
    if (mpListView) mpListView->setInnerContainerSize(mInitialListSize);
}

void UITopixBase::backPage() {
    clear();
    if (PlayerInfo* p = player()) p->mTopixPageID.clear();
    // Builds the list anew and jumps to its top, so the saved scroll position has to be set after
    // it.
    settingTitle(mCurrentList, mLastSeen);
    if (mbOpenedDirectly) {
        mbOpenedDirectly = false;
    } else if (mpListView) {
        mpListView->getInnerContainer()->setPositionY(mSavedListY);
    }
}

// Opens what a "page:" link names and closes this window. A word that is not in the table opens
// nothing, but the window still closes.
void UITopixBase::movePage(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= mPageLinks.size()) return;
    const std::string target = mPageLinks[static_cast<std::size_t>(index)];
    // Cuts off the five characters of "page:": "page:egg_shop" becomes "egg_shop", which opens
    // shop kind 2.
    const std::string word = target.size() > 5 ? target.substr(5) : std::string();
    MainController* town = MainController::mpInstance;
    for (const PageWord& w : kPageWords) {
        if (!startsWith(word, w.word)) continue;
        if (town) {
            switch (w.action) {
                case OPEN_SHOP: town->openShop(w.value, true, false); break;
                case OPEN_FRIEND_ADD:
                    if (FriendCtrl* friends = FriendCtrl::create(w.value, true, true)) town->addNodeToGUILayer(friends);
                    break;
                case OPEN_OPTION: town->openOption(nullptr, w.value, false); break;
            }
        }
        // An option window without a screen stands over the town without the
        // frame: the town HUD comes back as this window goes. The shops, the
        // friend screens and the option screens take the frame over.
        const UIOptionCtrl* option = UIOptionCtrl::mpInstance;
        // Read after the switch above, since openOption must have had its chance to create the
        // option window.
        if (w.action != OPEN_OPTION || (option && option->getScreen())) mbRestoreTownHUD = false;
        break;
    }
    // close leaves the page identifier in the player info, so together with this flag the way back
    // to the page stays open.
    if (PlayerInfo* p = player()) p->mbTopixReturn = true;
    close();
}

void UITopixBase::OpenUrl(const std::string& url) {
    // The scheme check of the platform library keeps a server's link from
    // starting anything but a web page or a partner app.
    libplatformmisc::openUrl(url);
}

// Takes the window off the frame and its parent, either of which may hold the last reference. The
// retain is balanced by autorelease, so the object lives until the pool is emptied and the calling
// methods can still finish.
void UITopixBase::leave() {
    retain();
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance; frame && frame->getContent() == this)
        frame->setContent(nullptr);
    if (getParent()) removeFromParent();
    autorelease();
}

void UITopixBase::close() {
    clear();
    clearTitle();
    leave();
}

// The frame's close button ends the window from either view. The back button goes from a page to
// the list and from the list out of the window. After leave no input is read, hence the early
// returns.
void UITopixBase::update(float dt) {
    GUIBase::update(dt);
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance; frame && getParent()) {
        if (frame->isClosePushed()) {
            if (PlayerInfo* p = player()) p->mTopixPageID.clear();
            leave();
            return;
        }
        if (frame->isBackPushed()) {
            if (mbPageShown) {
                backPage();
                frame->open(true, true, true);
            } else {
                if (PlayerInfo* p = player()) p->mTopixPageID.clear();
                leave();
                return;
            }
        }
    }
    updateInput();
}

void UITopixBase::updateInput() {
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released || !*released) return;
    const std::string name = released;
    // With the list open only arrows count. Other names are left uncleared, so that a subclass can
    // look at them after this update.
    if (!mbPageShown) {
        if (name.find(getButtonUniqueName()) == std::string::npos) return;
        const int k = indexAfterLastUnderscore(name);
        if (k < 0 || static_cast<std::size_t>(k) >= mCurrentList.size()) return;
        Sound::SoundManager::playSE4UI_Ok();
        // Saved before clearTitle, which resets the container's size; backPage puts the position
        // back.
        if (mpListView) mSavedListY = mpListView->getInnerContainer()->getPositionY();
        clearTitle();
        const PAGE_PARAM topic = mCurrentList[static_cast<std::size_t>(k)];
        input->clearLastReleased();
        setUp(topic);
        return;
    }
    const std::string prefix = mScreenName + ".";
    if (startsWith(name, prefix.c_str())) {
        const std::string local = name.substr(prefix.size());
        // "ui_topix.link_0" becomes "link_0" and then 0. The number is checked against the list of
        // its own kind before it is used.
        const int n = indexAfterLastUnderscore(local);
        if (startsWith(local, "link_") && n >= 0 && static_cast<std::size_t>(n) < mLinks.size()) {
            input->clearLastReleased();
            OpenUrl(mLinks[static_cast<std::size_t>(n)]);
            return;
        }
        if (startsWith(local, "page_") && n >= 0 && static_cast<std::size_t>(n) < mPageLinks.size()) {
            Sound::SoundManager::playSE4UI_Ok();
            input->clearLastReleased();
            movePage(n);
            return;
        }
    }
    // The page's own button does the same as the frame's back button, but does not call the
    // frame's open.
    if (name == mScreenName + ".button_back") {
        Sound::SoundManager::playSE4UI_Ok();
        input->clearLastReleased();
        backPage();
    }
}

}  // namespace CslTown
