#pragma once
// The festival qualifying league's answers as the qualifying window holds
// them: the player's entries and the league's dates, the single ranking and
// the tag or trio ranking, and the cycling entry selectors of the entry tab.
// Every record starts cleared and reads only members of the expected JSON
// type, so a missing or mistyped member keeps its cleared value.

#include <json/json.h>

#include <string>
#include <vector>

#include "Util/DateTime.h"

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

namespace CslTown {
namespace UIFesQualifyElement {

// One player as a ranking shows him.
struct RankingUserInfo {
    int mUserID = 0;
    std::string mName;
    int mUnitID = 0;
    std::string mUnitName;

    void clear() { *this = RankingUserInfo(); }
    void initWithJson(const Json::Value& json);
    bool isMine() const;
};

// One row of the single ranking.
struct RankingElemSingle : RankingUserInfo {
    int mRank = 0;
    int mUmap = 0;
    int mCastleLv = 0;
    int mUnitCount = 0;
    int mTsuyoPt = 0;
    int mBattleJoinCount = -1;  // below 0: not shown

    void clear() { *this = RankingElemSingle(); }
    void initWithJson(const Json::Value& json);
};

// One team of the tag or trio ranking.
struct RankingElemMulti {
    int mRank = 0;
    int mTeamID = 0;
    int mTeamPt = 0;
    int mBattleJoinCount = -1;  // below 0: not shown
    std::vector<RankingUserInfo> mMembers;

    void clear() { *this = RankingElemMulti(); }
    void initWithJson(const Json::Value& json);
    bool isIncludeMyData() const;
};

// An ordered list of rows read from a JSON array.
template <class T>
class RankingListTemplate {
public:
    virtual ~RankingListTemplate() = default;

    // One row per element, appended in order; anything but an array adds nothing.
    void initWithJson(const Json::Value& json) {
        if (!json.isArray()) return;
        for (const Json::Value& element : json) {
            T row;
            row.initWithJson(element);
            mList.push_back(std::move(row));
        }
    }
    void clear() { mList.clear(); }
    bool empty() const { return mList.empty(); }
    std::size_t size() const { return mList.size(); }

    // Teams by their points: highest first unless `ascending`. Ties keep
    // their order.
    struct SortByTsuyoPFunctor {
        bool mbAscending = false;
        bool operator()(const T& a, const T& b) const {
            return mbAscending ? a.mTeamPt < b.mTeamPt : a.mTeamPt > b.mTeamPt;
        }
    };

    std::vector<T> mList;
};

class RankingListSingle : public RankingListTemplate<RankingElemSingle> {};
class RankingListMulti : public RankingListTemplate<RankingElemMulti> {};

// The answer of the single ranking.
class RankingSingleInfo {
public:
    virtual ~RankingSingleInfo() = default;
    void clear();
    void initWithJson(const Json::Value& json);

    RankingListSingle mJoinList;
    RankingListSingle mAllList;
    RankingElemSingle mMyData;
    Util::DateTime mBatchTime;
    int mFesJoinSingle = 0;
    int mBattleJoinCount = 0;
    bool mbHasMyData = false;
};

// The answer of the tag or the trio ranking.
class RankingMultiInfo {
public:
    virtual ~RankingMultiInfo() = default;
    void clear();
    // The own teams are held highest points first.
    void initWithJson(const Json::Value& json);

    RankingListMulti mJoinList;
    RankingListMulti mAllList;
    RankingListMulti mMyTeams;
    Util::DateTime mBatchTime;
    int mFesJoinMulti = 0;
    int mBattleJoinCount = 0;
    int mTagFlag = 0;  // 1 for a tag answer, 0 for a trio one (set by the window)
};

// The answer of the qualifying info.
class FesQualifyInfo {
public:
    // The five integers are zeroed first; a missing date keeps what it held.
    void initWithJson(const Json::Value& json);
    void clearEntries();

    Util::DateTime mLeagueStartDate;
    Util::DateTime mLeagueEndDate;
    int mIsSettingTime = 0;
    int mFesJoinSingle = 0;  // 0 not entered, 1 entered
    int mFesJoinMulti = 0;   // 0 none, 1 tag, 2 trio
    int mPassedSingleInfo = 0;
    int mPassedMultiInfo = 0;  // non-zero: the player's team has passed already
};

// One cycling entry selector: a tap on the shown button shows the next.
class EntryButtonCtrl {
public:
    virtual ~EntryButtonCtrl() = default;

    // Only the button at the value is shown and enabled.
    void init(const std::vector<engine::ui::Widget*>& buttons, int value);
    // A release of the shown button's name moves to the next value; true then.
    // A disabled selector shows no button and takes no release.
    bool update();
    // Shows `widget` without touch and hides every button.
    void disable(engine::ui::Widget* widget);
    bool isInitialized() const { return !mButtons.empty(); }
    int getValue() const { return mValue; }
    engine::ui::Widget* getDisabledWidget() const { return mpDisabled; }
    const std::vector<engine::ui::Widget*>& getButtons() const { return mButtons; }

private:
    void showOnly(int value);

    std::vector<engine::ui::Widget*> mButtons;  // the window's widgets
    engine::ui::Widget* mpDisabled = nullptr;
    int mValue = 0;
    bool mbDisabled = false;
};

}  // namespace UIFesQualifyElement
}  // namespace CslTown
