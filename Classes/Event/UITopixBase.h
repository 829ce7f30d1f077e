#pragma once
// The topic screen of the news window: a list view of topic plates and a
// page view of one topic, whose lines carry a small leading markup
// ("<#rrggbb>" colour, "<center>", "<left>", "<right>", "<http...>" web
// links, "<page:WORD>" links into the game's own screens, "<img:FRAME>"
// pictures). It turns topic records into the displayed form, counts what
// was released after a time and moves between list, page, other screens
// and back. The subclass supplies the lists and the widgets of its layout.
//
// Page text comes from the server: tags are read only at the start of a
// line, an empty or unclosed tag ends them, and pages, lines and topics are
// bounded so a hostile answer cannot grow the screen without end.

#include <string>
#include <vector>

#include "GUI/GUIBase.h"
#include "Util/DateTime.h"
#include "Util/InfoManager.h"
#include "engine/base/Color.h"

namespace engine {
class Node;
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

class UITopixBase : public GUIBase {
public:
    // One topic as displayed.
    struct PAGE_PARAM {
        std::string title;
        std::vector<std::string> lines;  // reading order, markup still in
        int tab = 0;                     // 1-based
        int category = 0;                // 0 .. 6
        Util::DateTime release;
        std::string identifier;
    };
    using PageList = std::vector<PAGE_PARAM>;

    static constexpr int kCategoryCount = 7;
    static constexpr int kTabCount = 3;
    // Bounds on what one answer or file may make.
    static constexpr std::size_t kMaxTopics = 1000;
    static constexpr std::size_t kMaxPageLines = 400;
    static constexpr std::size_t kMaxLineBytes = 2048;
    static constexpr float kLineStep = 32.f;
    static constexpr float kPlateTopMargin = 11.f;
    static constexpr float kNewMarkRise = 42.f;

    // What the leading tags of one page line say.
    enum ELineKind { LINE_TEXT = 0, LINE_WEB_LINK = 1, LINE_PAGE_LINK = 2, LINE_PICTURE = 3 };
    enum EAlign { ALIGN_LEFT = 0, ALIGN_CENTER = 1, ALIGN_RIGHT = 2 };
    struct LineMarkup {
        engine::Color3B colour{255, 255, 255};
        EAlign align = ALIGN_LEFT;
        ELineKind kind = LINE_TEXT;
        bool underline = false;
        std::string target;  // a link's whole tag, a picture's frame name
        std::string text;    // what follows the tags
    };
    static LineMarkup readLineMarkup(const std::string& line);
    // A header line's value: what follows its last ">" when it begins with a
    // tag; empty otherwise.
    static std::string headerValue(const std::string& line);
    // The code of a category keyword; `fallback` for an unlisted one.
    static int categoryOf(const std::string& keyword, int fallback);
    static const char* categoryTextID(int category);
    static const char* categoryFrameName(int category);
    static engine::Color3B categoryTint(int category);
    static engine::Color3B tabTint(int tab);

    // List i of the result is tab i + 1; with `reverse` each list is
    // reversed (the last record first).
    static std::vector<PageList> parseInfoData(const std::vector<std::vector<Util::InfoManager::INFO_DATA>>& lists,
                                               bool reverse);
    static std::vector<PageList> parseInfoData(
        const std::vector<std::vector<Util::InfoManager::INFO_DATA_ver2>>& lists, bool reverse);
    // Topics released after `time` (seconds, compared signed).
    static unsigned getNewCount(const PageList& list, unsigned time);
    // Whether the plate of a topic released at `release` gets the "new"
    // mark for that last-seen time (compared unsigned).
    static bool isNewSince(unsigned lastSeen, const Util::DateTime& release);

    ~UITopixBase() override;
    bool init() override;
    void update(float dt) override;
    virtual void clear();
    virtual void setUp(const PAGE_PARAM& topic);
    virtual std::string getButtonUniqueName() const;

    void settingTitle(const PageList& list, unsigned lastSeen);
    engine::ui::Widget* createTitleImageView(engine::ui::Widget* parent, const PAGE_PARAM& topic, bool arrowOn,
                                             bool clone);
    static void titleIconVisible(engine::ui::Widget* plate, int tab, bool visible);
    static void titleLabelVisible(engine::ui::Widget* plate, int category, bool visible);
    void backPage();
    void movePage(int index);
    void OpenUrl(const std::string& url);
    void clearTitle();
    void close();

    // --- what the screen shows (for its owner and its checks) ---------------
    bool isPageShown() const { return mbPageShown; }
    const PageList& getCurrentList() const { return mCurrentList; }
    const std::vector<engine::ui::Widget*>& getPlates() const { return mPlates; }
    const std::vector<engine::ui::Widget*>& getPageWidgets() const { return mPageWidgets; }
    const std::vector<std::string>& getLinkTargets() const { return mLinks; }
    const std::vector<std::string>& getPageLinkTargets() const { return mPageLinks; }
    engine::ui::ScrollView* getListView() const { return mpListView; }
    engine::ui::ScrollView* getPageView() const { return mpPageView; }
    engine::ui::Widget* getPageWidget() const { return mpPage; }
    bool isOpenedDirectly() const { return mbOpenedDirectly; }
    bool isRestoreTownHUD() const { return mbRestoreTownHUD; }

protected:
    UITopixBase(const std::string& screenName, const std::string& layoutFile, const engine::Point& position,
                int zOrder, int touchPriority, EGUIOpenEffect effect);

    // The subclass's widgets: the list view, the line template, the plate
    // template, the page frame, the page view and its back button.
    void setWidgets(engine::ui::ScrollView* listView, engine::ui::Widget* lineTemplate, engine::ui::Widget* plate,
                    engine::ui::Widget* page, engine::ui::ScrollView* pageView, engine::ui::Widget* backButton);
    // Leaves the window frame (whose content it may be) and the parent.
    void leave();

    bool mbRestoreTownHUD = true;

private:
    void removePlates();
    void showListView();
    void updateInput();
    static int indexAfterLastUnderscore(const std::string& name);

    engine::ui::ScrollView* mpListView = nullptr;
    engine::Size mInitialListSize;
    engine::ui::Widget* mpLineTemplate = nullptr;
    std::vector<engine::ui::Widget*> mPageWidgets;  // children of the page view
    std::vector<std::string> mLinks;
    std::vector<std::string> mPageLinks;
    engine::ui::Widget* mpPlateTemplate = nullptr;
    std::vector<engine::ui::Widget*> mPlates;  // children of the list view
    PageList mCurrentList;
    bool mbPageShown = false;
    std::string mScreenName;
    float mSavedListY = 0.f;
    unsigned mLastSeen = 0;
    std::string mRememberedPage;
    bool mbOpenedDirectly = false;
    engine::ui::Widget* mpPage = nullptr;
    engine::ui::ScrollView* mpPageView = nullptr;
    engine::ui::Widget* mpBackButton = nullptr;
    engine::Size mPageViewSize;
};

}  // namespace CslTown
