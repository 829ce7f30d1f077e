/*
 * Shows the found recruitments as rows spread over pages. setup clones the row and page button
 * templates found by init and fills the first page; later pages get their texts when setupPage
 * first shows them, and mPageFilled remembers which are done. Pages are numbered from 1, rows and
 * results from 0, and row i always belongs to result i. update turns released button names into
 * page changes or a result, and then stands still until mResult is back at RESULT_NONE.
 */
#include "Chat/UIChatSearchList.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "CastleTown/CslTownBasisWindow.h"
#include "GUI/GUIScrollbar.h"
#include "GUI/InputManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::Point;
using engine::Size;
using engine::ui::Widget;

namespace {

const engine::Color3B kGrey(128, 128, 128);
const engine::Color3B kWhite(255, 255, 255);

// A match anywhere in the name counts, and a null name matches nothing. As one button's name can
// be the beginning of another's, callers have to mind overlaps.
bool contains(const char* name, const std::string& key) { return name && std::strstr(name, key.c_str()) != nullptr; }

void setPlain(Widget* parent, const char* name, const std::string& value) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(parent, name))) label->setText(value);
}

}  // namespace

bool UIChatSearchList::init() {
    if (!GUIBase::init()) return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_rank_info.plist");
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance)
        frame->setTitle(kTitleIcon, "GCHAT_SEARCHLIST_TITLE", nullptr);
    Widget* root = getRootWidget();
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(root, "ScrollView"));
    mpRowTemplate = getChildByNameRec(mpScrollView, "group_list");
    mpPageBar = getChildByNameRec(root, "null_page");
    mpPageTemplate = getChildByNameRec(mpPageBar, "button_page");
    mpFirstButton = getChildByNameRec(mpPageBar, "button_page_top");
    mpLastButton = getChildByNameRec(mpPageBar, "button_page_last");
    if (Widget* ok = getChildByNameRec(root, "chat_ok_button")) setPlain(ok, "text", "OK");
    if (Widget* bar = getChildByNameRec(root, "scrol_bar"); bar && mpScrollView) {
        mpScrollbar = GUIScrollbar::create(bar, mpScrollView);
        if (mpScrollbar) bar->addChild(mpScrollbar);
    }
    // A table without rows a page would leave every row on no page.
    mRowsPerPage = std::max(1, masterValue(kMasterValueRowsPerPage));
    scheduleUpdate();
    return true;
}

// Takes a page number from 1 and answers false for any number out of range, so it can be asked
// before setup.
bool UIChatSearchList::isPageFilled(int page) const {
    return page >= 1 && page <= static_cast<int>(mPageFilled.size()) && mPageFilled[page - 1];
}

void UIChatSearchList::setup(const ChatRecruitmentInfoList& results) {
    mResults = results;
    // Both layout values are taken before anything is resized. Row positions and resizeForRows
    // start from them, so the height does not add up from one page to the next.
    mTemplateY = mpRowTemplate ? mpRowTemplate->getPositionY() : 0.f;
    mBaseHeight = mpScrollView ? mpScrollView->getInnerContainerSize().height : 0.f;
    // With no results the templates are hidden and touch is still set up, so that OK works. There
    // are no pages then, and both page numbers are 0.
    if (mResults.empty() || !mpRowTemplate) {
        if (mpRowTemplate) setEnabledAndVisibility(mpRowTemplate, false, false);
        if (mpPageTemplate) setEnabledAndVisibility(mpPageTemplate, false, false);
        setupTouchEvent();
        mCurrentPage = 0;
        mPageCount = 0;
        return;
    }
    mRowCount = std::min(static_cast<int>(mResults.size()), kMaxRows);
    // Rounds up: with 10 rows a page, 20 results give 19 / 10 + 1 = 2 pages and 21 give 3.
    const int pages = (mRowCount - 1) / mRowsPerPage + 1;
    mPageFilled.assign(static_cast<size_t>(pages), false);
    const float h = mpRowTemplate->getSize().height;
    for (int i = 0; i < mRowCount; ++i) {
        Widget* row = mpRowTemplate->clone();
        mRows[i] = row;
        mpScrollView->addChild(row);
        if (Widget* detail = getChildByNameRec(row, "btn_detail")) {
            // The row number becomes part of the button's name, from which update gets back the
            // index of the result.
            detail->setName("btn_detail" + std::to_string(i));
            detail->setTouchEnabled(true);
            setDecorated(detail, "text", "GCHAT_RECRUITMENT_TEXT_LOOK");
        }
        const int k = i % mRowsPerPage;
        // The number of rows on this row's own page: with 21 rows and 10 a page, row 20 is on a
        // page of 1.
        const int m = std::min(mRowCount - (i / mRowsPerPage) * mRowsPerPage, mRowsPerPage);
        // The base height counts as room for two rows, and further rows raise the container's top.
        // The first row is lifted by as much: with 5 rows of height 100 it sits 300 above the
        // template and the last one 100 below it.
        row->setPosition(Point(mpRowTemplate->getPositionX(),
                               mTemplateY + static_cast<float>(std::max(m - 2, 0)) * h - static_cast<float>(k) * h));
        // Rows of later pages start hidden with their buttons off; setupPage switches both
        // together.
        if (i >= mRowsPerPage) {
            row->setVisible(false);
            if (Widget* detail = getChildByNameRec(row, "btn_detail" + std::to_string(i))) detail->setTouchEnabled(false);
        }
    }
    // Hidden after cloning so that the copies stay visible. The template is kept, because
    // resizeForRows still needs its height.
    setEnabledAndVisibility(mpRowTemplate, false, false);
    setupPageDisp(1);
    if (mRowCount > 1) resizeForRows(std::min(mRowsPerPage, mRowCount));
    if (mpScrollbar) mpScrollbar->updateSize();

    if (mpPageTemplate && mpPageBar) {
        // Centred over the buttons shown: five at most.
        const int shown = std::min(pages, kPageButtons);
        const float w = mpPageTemplate->getSize().width;
        // The offset of the middle button in button widths. Three buttons give 1, so they stand at
        // -1, 0 and 1 widths from the template; two give 0.5.
        const float c = static_cast<float>(shown) * 0.5f - 0.5f;
        const Point at = mpPageTemplate->getPosition();
        for (int j = 0; j < kPageButtons; ++j) {
            Widget* button = mpPageTemplate->clone();
            mpPageBar->addChild(button);
            createGUIFontWithParent(button, "NC_number", nullptr, std::to_string(j + 1).c_str(), 1, 1, kWhite);
            button->setPosition(Point(at.x + static_cast<float>(j) * w - c * w, at.y));
            button->setName("button_page" + std::to_string(j + 1));
            // All page buttons are made, and those beyond the last page are hidden and cannot be
            // touched.
            setEnabledAndVisibility(button, true, j < pages);
            button->setTouchEnabled(j < pages);
            mPageButtons[j] = button;
        }
        mPageCount = pages;
        setColorAll(mPageButtons[0], kGrey);
        setEnabledAndVisibility(mpPageTemplate, false, false);
        // The first and last buttons stand one width outside the row of numbers, at -2 and 2
        // widths when three are shown.
        for (auto [button, side] : {std::pair<Widget*, float>{mpFirstButton, -1.f}, {mpLastButton, 1.f}}) {
            if (!button) continue;
            button->setPosition(Point(at.x + side * (c + 1.f) * w, at.y));
            enableButton(button, true);
        }
    }
    mPageCount = pages;
    // Runs once the clones have their final names. Up to here a detail button is found by its bare
    // name; setupPage looks it up with the screen's prefix.
    setupTouchEvent();
    mCurrentPage = 1;
}

// Five rows of height 100 on a base of 400 give 400 + 3 * 100 = 700, while one or two rows keep
// the base. The jump shows a new page from its first row.
void UIChatSearchList::resizeForRows(int rows) {
    if (!mpScrollView || !mpRowTemplate) return;
    const float h = mpRowTemplate->getSize().height;
    const float height = rows < 2 ? mBaseHeight : mBaseHeight + static_cast<float>(rows - 2) * h;
    mpScrollView->setInnerContainerSize(Size(mpScrollView->getInnerContainerSize().width, height));
    mpScrollView->jumpToTop();
}

// Room name and title are shown as received, the rest through text ids. A style or time without an
// id keeps the text of the template.
void UIChatSearchList::fillRow(Widget* row, const ChatRecruitmentInfo& r) {
    if (Widget* cate = getChildByNameRec(row, "name_cate")) {
        setDecorated(cate, "text1_name", "GCHAT_RECRUITMENT_TEXT_NAME");
        if (Widget* label = getChildByNameRec(cate, "text2_name")) createGUIStFont2Cache(label, r.chatRoomName.c_str());
    }
    if (Widget* cate = getChildByNameRec(row, "title_cate")) {
        setDecorated(cate, "text1_title", "GCHAT_RECRUITMENT_TEXT_TITLE");
        if (Widget* label = getChildByNameRec(cate, "text2_title")) createGUIStFont2Cache(label, r.title.c_str());
    }
    if (const char* id = styleTextId(r.styleType)) setDecorated(getChildByNameRec(row, "style_cate"), "style_text", id);
    if (const char* id = timeTextId(r.activeTimeType)) setDecorated(getChildByNameRec(row, "time_cate"), "time_text", id);
    showBounds(row, r.leagueClassMin, r.leagueClassMax, r.tsuyoPtMin, r.tsuyoPtMax, false);
}

// Fills a page once; a page already filled or out of range is left alone. With 21 rows and 10 a
// page, page 3 covers row 20 alone, because the end is cut to the row count.
void UIChatSearchList::setupPageDisp(int page) {
    if (page < 1 || page > static_cast<int>(mPageFilled.size()) || mPageFilled[page - 1]) return;
    const int end = std::min(page * mRowsPerPage, mRowCount);
    for (int i = (page - 1) * mRowsPerPage; i < end; ++i) fillRow(mRows[i], mResults[i]);
    mPageFilled[page - 1] = true;
}

void UIChatSearchList::setupPage(int page) {
    if (page < 1) return;
    setupPageDisp(page);
    const int first = (page - 1) * mRowsPerPage;
    const int end = std::min(page * mRowsPerPage, mRowCount);
    for (int i = 0; i < mRowCount; ++i) {
        const bool on = first <= i && i < end;
        mRows[i]->setVisible(on);
        const std::string name = std::string(kScreenName) + ".btn_detail" + std::to_string(i);
        if (Widget* detail = getChildByNameRec(mRows[i], name)) detail->setTouchEnabled(on);
    }
    // The height must fit the rows on this page, since setup placed them for exactly that number.
    // A short last page would otherwise not line up with the top.
    resizeForRows(std::min(std::max(end - first, 0), mRowsPerPage));
    if (mpScrollbar) mpScrollbar->updateSize();
    // Greys the button of the current page. A page numbered beyond the buttons, reached through
    // the last-page button, leaves them all white.
    for (int j = 1; j <= kPageButtons; ++j)
        if (mPageButtons[j - 1]) setColorAll(mPageButtons[j - 1], j == page ? kGrey : kWhite);
    mCurrentPage = page;
}

void UIChatSearchList::update(float dt) {
    // A pending result blocks everything, the base update included, so a second press cannot
    // replace it.
    if (mResult != RESULT_NONE) return;
    GUIBase::update(dt);
    InputManager* input = InputManager::getInstance();
    // Fetched anew for each test and not stored, because handling one button may clear the release
    // before the next test.
    auto name = [input] { return input->getLastReleasedName(false); };
    const std::string prefix = std::string(kScreenName) + ".";
    if (contains(name(), prefix + "chat_ok_button")) {
        mResult = RESULT_OK;
        accept(false);
    }
    // Row 12's name also holds row 1's: the highest match is the row.
    int detail = -1;
    for (int i = 0; i < mRowCount; ++i)
        if (contains(name(), prefix + "btn_detail" + std::to_string(i))) detail = i;
    if (detail >= 0) {
        mResult = RESULT_DETAIL;
        mSelectedIndex = detail;
        accept(false);
    }
    for (int j = 1; j <= kPageButtons; ++j) {
        if (!contains(name(), prefix + "button_page" + std::to_string(j))) continue;
        if (j != mCurrentPage) {
            setupPage(j);
            accept(false);
        } else {
            // The current page's button does nothing, but its release is cleared so that it is not
            // found again on the next frame.
            input->clearLastReleased();
        }
    }
    if (contains(name(), prefix + "button_page_top")) {
        if (mCurrentPage != 1) setupPage(1);
        accept(false);
    }
    if (contains(name(), prefix + "button_page_last")) {
        if (mPageCount != mCurrentPage) setupPage(mPageCount);
        accept(false);
    }
}

}  // namespace CslTown
