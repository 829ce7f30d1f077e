#pragma once
// The festival qualifying league's window in the town's window frame. Its
// first tab sets the player's entries (single: entered or not; multi: none,
// tag or trio) while the server allows it; the other three show the single,
// tag and trio rankings, each as the list of entrants or the overall list,
// followed by the player's own row or teams. Changed entries are saved
// before another tab shows and before the window closes; an error answer
// shows its dialog and then closes the window. The tab last shown opens
// next time.

#include <map>
#include <string>
#include <vector>

#include "CastleTown/UIFesQualifyElement.h"
#include "GUI/GUIBase.h"
#include "Util/Singleton.h"
#include "engine/base/Geometry.h"

namespace engine {
namespace ui {
class ScrollView;
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

class UIFesQualify : public GUIBase, public Singleton<UIFesQualify> {
public:
    static constexpr const char* kScreenName = "UIFesQlf";
    static constexpr const char* kLayoutFile = "Fes2017_league_01.ExportJson";
    static constexpr int kTitleIcon = 53;
    static constexpr float kPlateSpacing = 16.f;
    static constexpr float kOwnRowsGap = 32.f;
    static constexpr float kDetailInterval = 2.f;

    enum ETab { TAB_ENTRY = 0, TAB_SINGLE = 1, TAB_TAG = 2, TAB_TRIO = 3, TAB_NONE = 4 };
    enum ESeq {
        SEQ_NONE0 = 0,
        SEQ_WAIT = 1,
        SEQ_FETCH_SINGLE = 2,
        SEQ_FETCH_TAG = 3,
        SEQ_FETCH_TRIO = 4,
        SEQ_ENTRY = 5,
        SEQ_SINGLE = 6,
        SEQ_TAG = 7,
        SEQ_TRIO = 8,
        SEQ_CLOSING = 9,
        SEQ_CLOSED = 10,
        SEQ_ERROR = 11,
        SEQ_NONE = 12,
    };

    // The tab shown last, for the next opening.
    static ETab msLastTab;

    // Auto-released, opened on `msLastTab`; null when the layout cannot be
    // read. A live one leaves first.
    static UIFesQualify* create();
    ~UIFesQualify() override;
    virtual bool init(int tab);
    void update(float dt) override;
    void onExit() override;

    // Leaves the frame: the field runs again, the frame closes, the HUD and
    // its gauges show.
    void close();

    static ESeq tabToSeq(int tab);
    // On the entry tab: whether a selector holds another value than the
    // record's entry.
    bool needEntryChangeReq() const;

    void sendCmd_qualifyInfo(bool force);
    void sendCmd_setOption(bool force);
    void sendCmd_rankingSingle(bool force);
    void sendCmd_rankingTag(bool force);
    void sendCmd_rankingTrio(bool force);
    void qualifyInfoCallBack(const Json::Value& response);
    void setOptionCallBack(const Json::Value& response);
    void rankingSingleCallBack(const Json::Value& response);
    void rankingTagCallBack(const Json::Value& response);
    void rankingTrioCallBack(const Json::Value& response);
    bool isAccEnd() const { return mResult != -1; }

    void setSeq(ESeq seq, ESeq next, bool force);
    void changeTab(ETab tab, bool force);
    void changeView(ETab tab, bool entrants);

    ESeq getSeq() const { return mSeq; }
    ESeq getNextSeq() const { return mNextSeq; }
    ETab getTab() const { return mTab; }
    int getResult() const { return mResult; }
    bool isEntrantsView() const { return mbEntrants; }
    const std::vector<engine::ui::Widget*>& getPlates() const { return mPlates; }
    const UIFesQualifyElement::FesQualifyInfo& getQualifyInfo() const { return mQualifyInfo; }
    const UIFesQualifyElement::RankingSingleInfo& getSingleInfo() const { return mSingleInfo; }
    const UIFesQualifyElement::RankingMultiInfo& getMultiInfo() const { return mMultiInfo; }
    const UIFesQualifyElement::EntryButtonCtrl& getSingleSelector() const { return mSingleSelector; }
    const UIFesQualifyElement::EntryButtonCtrl& getMultiSelector() const { return mMultiSelector; }
    const std::vector<std::string>& getDetailTexts() const { return mDetailTexts; }

protected:
    UIFesQualify();

private:
    using GUIBase::init;
    void acc_ready();
    void acc_end();
    void setupTab();
    void setupView();
    void buildQualifyInfo();
    void buildRankingBanner(ETab tab, bool entrants);
    void buildRankingSingle(bool entrants);
    void buildRankingMulti(ETab tab, bool entrants);
    void buildRankingHeader(ETab tab);
    // Plates from `y` down, `y` left at the last one; the height they take.
    float placePlates(const std::vector<engine::ui::Widget*>& plates, float& y);
    engine::ui::Widget* buildRankingPlateSingle(const UIFesQualifyElement::RankingElemSingle& row, bool own);
    engine::ui::Widget* buildRankingPlateMulti(const UIFesQualifyElement::RankingElemMulti& team, bool own,
                                               bool tag);
    void layoutPlates(const std::vector<engine::ui::Widget*>& rows, const std::vector<engine::ui::Widget*>& own,
                      engine::ui::Widget* templ, engine::ui::Widget* ownTempl);
    engine::ui::Widget* clonePlate(engine::ui::Widget* templ);
    void finishRanking(float contentHeight);
    void clearPlates();
    void startDetailText();
    void stopDetailText();
    void nextDetailText(float dt);
    bool updateBasisWindow();
    bool updateTab();
    void updateEntry();
    void updateRanking();
    void dropRequests();

    ESeq mSeq = SEQ_NONE0;
    ESeq mNextSeq = SEQ_NONE0;
    ETab mTab = TAB_NONE;
    ETab mInitialTab = TAB_ENTRY;
    int mResult = -2;
    bool mbEntrants = true;
    engine::Size mBaseSize;
    float mHeaderHeight = 0.f;
    std::vector<engine::ui::Widget*> mPlates;  // children of the ranking page
    std::map<std::string, engine::Point> mDefaultOffsets;
    UIFesQualifyElement::EntryButtonCtrl mSingleSelector;
    UIFesQualifyElement::EntryButtonCtrl mMultiSelector;
    std::vector<std::string> mDetailTexts;
    std::size_t mDetailIndex = 0;
    engine::Point mLinePosition;
    bool mbFirstView = true;
    engine::ui::ScrollView* mpScrollView = nullptr;
    engine::ui::Widget* mpEntryPage = nullptr;
    engine::ui::Widget* mpRankingPage = nullptr;
    std::vector<engine::ui::Widget*> mOnTabs;
    std::vector<engine::ui::Widget*> mOffTabs;
    engine::ui::Widget* mpTypoTop = nullptr;
    engine::ui::Widget* mpTypoYou = nullptr;
    engine::ui::Widget* mpLine = nullptr;
    engine::ui::Widget* mpTemplates[6] = {};
    UIFesQualifyElement::FesQualifyInfo mQualifyInfo;
    UIFesQualifyElement::RankingSingleInfo mSingleInfo;
    UIFesQualifyElement::RankingMultiInfo mMultiInfo;
};

}  // namespace CslTown
