#pragma once
// The town's news window: three tabs of topics (1 information, 2 updates, 3
// campaigns) in the window frame. With master value 588 set the topics are
// the server's ("assets/getTopics", asked only when the server reports a
// newer topics version; otherwise the answer kept in save record 24
// "INFO_DATA"), else the three packaged news files. Each tab remembers when
// it was last looked at (save record 10), its badge counts what was
// released since, and getNew / getNew2 tell the HUD whether anything is
// unread.

#include <json/json.h>

#include <array>
#include <map>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "Event/UITopixBase.h"
#include "Util/Singleton.h"

class GUIBadge;

namespace CslTown {

// "assets/getTopics": the server's topics, an array.
class CslTownActCmdGetTopics : public ActCmdBase {
public:
    static constexpr int kCmdID = 170;
    void toJson(Json::Value& out) const override;
    int getCmdID() const override { return kCmdID; }
};

class UITopix : public UITopixBase, public Singleton<UITopix> {
public:
    static constexpr const char* kScreenName = "ui_topix";
    static constexpr const char* kLayoutFile = "ct_main.ExportJson";
    static constexpr int kSourceValueID = 588;
    static constexpr int kTitleIcon = 94;
    static constexpr int kTimeRecord = 10;
    static constexpr int kTopicsRecord = 24;
    static constexpr const char* kTopicsKey = "INFO_DATA";
    static constexpr const char* kHashKey = "INFO_HASH";

    using TopicLists = std::vector<std::vector<Util::InfoManager::INFO_DATA_ver2>>;
    using FileLists = std::vector<std::vector<Util::InfoManager::INFO_DATA>>;

    // In the window frame with the HUD closed; null when the layout cannot
    // be read. A live window goes first.
    static UITopix* create();
    ~UITopix() override;
    bool init() override;
    void update(float dt) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

    // Unread topics in the packaged files, and in the kept server answer.
    static bool getNew();
    static bool getNew2();

    // The topics of an answer by tab (three lists): topics lacking a title,
    // category, release date or text are skipped; line numbers count from 1
    // over the whole answer. Empty lists for anything but an array.
    static TopicLists topicsOfAnswer(const Json::Value& answer);
    // The packaged files' topics by tab, through the notice managers.
    static FileLists readPackagedFiles();
    // A tab's last-seen key in record 10 ("" outside 1 .. 3), its source file and text.
    static const char* lastSeenKey(int tab);
    static const char* sourceFile(int tab);
    static unsigned readLastSeen(int tab);
    // "ui_topix.tab%d_on" / "ui_topix.tab%d_off".
    static std::string getTabName(int tab, bool on);

    using UITopixBase::setUp;
    void setUp();
    void load();
    void touchTab(int tab);
    void saveFindTime(int tab);
    void recCmd_GetTopicsCallBack(const Json::Value& answer);

    int getCurrentTab() const { return mCurrentTab; }
    const PageList& getTabList(int tab) const;
    unsigned getLastSeen(int tab) const;
    unsigned getUnreadCount(int tab) const;
    GUIBadge* getTabBadge(int tab) const;
    bool isWaitingForTopics() const { return mbWaiting; }

protected:
    UITopix();

private:
    void takeLists(std::vector<PageList> lists);

    std::array<PageList, kTabCount> mTabLists;
    std::map<int, unsigned> mLastSeen;
    std::map<int, unsigned> mUnread;
    std::vector<GUIBadge*> mBadges;  // children of the tab pivots
    int mCurrentTab = 0;
    bool mbWaiting = false;
};

}  // namespace CslTown
