#pragma once
// The present box behind the plaza's present chest: the gifts the server
// holds for the player, one page at a time in two columns, each received on
// its own or the whole page at once, with page buttons below. What was
// received shows in the present-received dialog and is kept in the player's
// local counts. Lives in the town's window frame; driven by a step from
// update().

#include <json/json.h>

#include <string>
#include <vector>

#include "GUI/GUIBase.h"
#include "Util/DateTime.h"
#include "Util/Singleton.h"

namespace engine::ui {
class Label;
class ScrollView;
class Widget;
}  // namespace engine::ui

namespace CslTown {

class PlayerInfo;

class UIPresentPageVer : public GUIBase, public Singleton<UIPresentPageVer> {
public:
    static constexpr const char* kScreenName = "Present";
    static constexpr const char* kLayoutFile = "cos_present.ExportJson";
    static constexpr int kTouchPriority = 10;
    static constexpr int kTitleIcon = 142;
    static constexpr int kSaveRecord = 7;
    static constexpr const char* kSaveKey = "PRESENT_LIST_TIME";
    static constexpr const char* kGetButton = "Present.get_button";
    static constexpr const char* kAllGetButton = "Present.all_get_button";
    static constexpr const char* kTopButton = "top_button_push";
    static constexpr const char* kLastButton = "last_button_push";
    static constexpr const char* kPageButtonPrefix = "page_button_push_";
    static constexpr const char* kCountLabel = "present_count_label";
    // Master value: non-zero shows the time left instead of the time passed.
    static constexpr int kLimitTimeValueID = 600;
    static constexpr int kTitleLimit = 11;  // whole characters within 32 bytes
    static constexpr int kOptionCount = 3;
    // A page answer beyond this is cut: rows are widgets.
    static constexpr size_t kMaxPresents = 500;
    // Receive errors: the box is full, the present has expired, some of the
    // page stayed (receive all).
    static constexpr int kErrGetMax = 10602;
    static constexpr int kErrExpired = 10604;
    static constexpr int kErrPartial = 10605;

    enum EStep : int {
        STEP_START = 0,
        STEP_WAIT = 1,
        STEP_LIST = 2,
        STEP_LIST_FAILED = 3,
        STEP_CLOSING = 4,
        STEP_CLOSED = 6,
    };
    enum ELastAction : int { ACTION_PAGE = 0, ACTION_GET_ONE = 1, ACTION_GET_ALL = 2 };

    struct OPTION {
        int type = 0;
        std::string value;
        bool isSet = false;
    };

    struct PRESENT_DATA {
        Util::DateTime createDate;
        int itemID = 0;
        int kind = 0;
        std::string message;
        int messageTid = 0;
        int presentID = 0;
        std::string title;
        int value = 0;
        OPTION options[kOptionCount];
        std::string timeText;
        std::string dispTitle;
        std::string dispMessage;
        std::string createText;
        Util::DateTime limitDate;
        std::string limitText;
    };

    // The page counts an answer gives; each stays as it was when absent.
    struct PAGE_INFO {
        int nowPage = 1;
        int totalPage = 1;
        int totalNum = 0;
    };

    // In the window frame with the HUD closed; null when the layout lacks its
    // list. A live box goes first.
    static UIPresentPageVer* create();
    ~UIPresentPageVer() override;
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;
    // Leaves as the frame's back and close do: the HUD back, the tutorial told.
    void close();

    void sendCmd_presentList();
    void sendCmd_presentGetOne(int index);
    void sendCmd_presentGetMax();
    void recCmd_presentListCallBack(const Json::Value& answer);
    void recCmd_presentGetOneCallBack(const Json::Value& answer);
    void recCmd_presentGetMaxCallBack(const Json::Value& answer);
    void refreshScreen();
    static std::string getPageButtonName(int page);

    // --- pure pieces
    // The page answer's presents against the server time, and its counts;
    // false (nothing read) when "itemList" is not an array.
    static bool presentDataParse(const Json::Value& response, const Util::DateTime& server,
                                 std::vector<PRESENT_DATA>& out, PAGE_INFO& page);
    // The row's title: whole characters within 32 bytes, the ellipsis only
    // when something was cut.
    static std::string titleText(const std::string& title, const std::string& ellipsis);
    // Each set option fills the next "%s" of the message in turn: its text
    // id's text for a non-zero type, else its value as written. A filled text
    // is not searched again.
    static std::string fillOptions(const std::string& message, const OPTION (&options)[kOptionCount]);
    // The title shown whole and the final message, from the present or, with
    // an empty title, from the master dialog of "messageTid"; the options
    // filled in. Answers the row's title.
    static std::string resolveTexts(PRESENT_DATA& present, const std::string& ellipsis);
    // The page buttons in order: top, p - 2 .. p + 2 within 1 .. total, last.
    static std::vector<std::string> pageButtonNames(int nowPage, int totalPage);
    // What a received present adds locally to an item count that was
    // `before` when it was sent and is `now` after the answer's player info
    // was merged: only the part the merge did not carry.
    static int countStillToAdd(int before, int now, int value);
    // Adds to the player's count of an item type (types with counters of
    // their own, 12 and above in the item map; others are not counted).
    static void addItemCount(PlayerInfo& player, int itemID, int n);

    int getStep() const { return mStep; }
    int getNowPage() const { return mNowPage; }
    int getTotalPage() const { return mTotalPage; }
    int getTotalNum() const { return mTotalNum; }
    const std::vector<PRESENT_DATA>& getPresentList() const { return mPresentList; }
    const std::vector<engine::ui::Widget*>& getRowList() const { return mRowList; }
    const std::vector<engine::ui::Widget*>& getPageButtonList() const { return mPageButtonList; }
    engine::ui::ScrollView* getScrollView() const { return mpScrollView; }

protected:
    UIPresentPageVer();

private:
    using GUIBase::init;
    void setUpParam();
    void layoutRows(float h);
    void layoutPageButtons();
    void handleList();
    void requestPage(int page);
    void playFoodSoundIfGrown();
    void allGetButtonEnable(bool on);
    // The error code of the answer in hand, the busy mark hidden on failure.
    int answerCode();

    int mStep = STEP_START;
    int mNextStep = STEP_LIST;
    std::vector<PRESENT_DATA> mPresentList;
    std::vector<engine::ui::Widget*> mRowList;
    std::vector<engine::ui::Widget*> mPageButtonList;
    int mGetIndex = -1;
    int mFoodBefore = -1;
    // The received present's item count when it was sent.
    int mItemBefore = 0;
    int mNowPage = 1;
    int mTotalPage = 1;
    int mTotalNum = 0;
    int mLastAction = ACTION_PAGE;
    float mScrollY = 0.f;
    engine::Size mInitInnerSize;
    engine::ui::ScrollView* mpScrollView = nullptr;
    engine::ui::Widget* mpTemplate = nullptr;      // retained
    engine::ui::Widget* mpPageTemplate = nullptr;  // retained, with the two below
    engine::ui::Widget* mpTopTemplate = nullptr;
    engine::ui::Widget* mpLastTemplate = nullptr;
    engine::ui::Label* mpCountLabel = nullptr;
    bool mbWaiting = false;
};

}  // namespace CslTown
