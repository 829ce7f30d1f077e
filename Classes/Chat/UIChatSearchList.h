#pragma once
// The rooms a recruitment search found, a page at a time (master value 651
// rows a page, at most 50 rows), each row with a button that opens the
// recruitment's detail. The chat controller hands it the results once with
// setup, then polls the result and the selected index.

#include <string>
#include <vector>

#include "Chat/ChatRecords.h"
#include "Chat/UIChatMenuBase.h"

namespace engine {
namespace ui {
class ScrollView;
}
}  // namespace engine

class GUIScrollbar;

namespace CslTown {

class UIChatSearchList : public UIChatMenuBase {
public:
    static constexpr const char* kScreenName = "ChatSearchList";
    static constexpr const char* kLayoutFile = "CBT_Chat_searchList.ExportJson";
    static constexpr int kTitleIcon = 63;
    static constexpr int kMaxRows = 50;
    static constexpr int kPageButtons = 5;
    static constexpr int kMasterValueRowsPerPage = 651;
    enum EResult { RESULT_NONE = 0, RESULT_OK = 1, RESULT_DETAIL = 2 };

    static UIChatSearchList* create(MainController& town) { return createScreen<UIChatSearchList>(town); }
    virtual void setup(const ChatRecruitmentInfoList& results);
    bool init() override;
    void update(float dt) override;

    void setupPage(int page);
    void setupPageDisp(int page);

    int getResult() const { return mResult; }
    int getSelectedIndex() const { return mSelectedIndex; }
    void clearResult() {
        mResult = RESULT_NONE;
        mSelectedIndex = 0;
    }
    int getRowCount() const { return mRowCount; }
    int getRowsPerPage() const { return mRowsPerPage; }
    int getPageCount() const { return mPageCount; }
    int getCurrentPage() const { return mCurrentPage; }
    const ChatRecruitmentInfoList& getResults() const { return mResults; }
    engine::ui::Widget* getRow(int i) const { return i >= 0 && i < mRowCount ? mRows[i] : nullptr; }
    // Page buttons 1 to 5; pages after the fifth are reached by the
    // last-page button and marked by none.
    engine::ui::Widget* getPageButton(int number) const {
        return number >= 1 && number <= kPageButtons ? mPageButtons[number - 1] : nullptr;
    }
    engine::ui::Widget* getFirstPageButton() const { return mpFirstButton; }
    engine::ui::Widget* getLastPageButton() const { return mpLastButton; }
    engine::ui::Widget* getRowTemplate() const { return mpRowTemplate; }
    engine::ui::Widget* getPageTemplate() const { return mpPageTemplate; }
    engine::ui::ScrollView* getScrollView() const { return mpScrollView; }
    float getTemplateY() const { return mTemplateY; }
    float getBaseHeight() const { return mBaseHeight; }
    bool isPageFilled(int page) const;

private:
    friend class UIChatMenuBase;
    explicit UIChatSearchList(MainController& town) : UIChatMenuBase(town, kScreenName, kLayoutFile) {}
    void fillRow(engine::ui::Widget* row, const ChatRecruitmentInfo& r);
    void resizeForRows(int rows);

    engine::ui::ScrollView* mpScrollView = nullptr;
    engine::ui::Widget* mpRowTemplate = nullptr;
    engine::ui::Widget* mpPageBar = nullptr;
    engine::ui::Widget* mpPageTemplate = nullptr;
    engine::ui::Widget* mpFirstButton = nullptr;
    engine::ui::Widget* mpLastButton = nullptr;
    engine::ui::Widget* mRows[kMaxRows] = {};
    engine::ui::Widget* mPageButtons[kPageButtons] = {};
    std::vector<bool> mPageFilled;  // one flag a page
    ChatRecruitmentInfoList mResults;
    int mRowsPerPage = 1;
    int mResult = RESULT_NONE;
    int mRowCount = 0;
    int mSelectedIndex = 0;
    int mCurrentPage = 0;
    int mPageCount = 0;
    float mTemplateY = 0.f;
    float mBaseHeight = 0.f;
    GUIScrollbar* mpScrollbar = nullptr;
};

}  // namespace CslTown
