#pragma once
// The friend search (friend mode 23): other players by public user ID, by
// name or among recent battle opponents, with friend requests sent (or
// received ones accepted) from the result rows and detail pages opened from
// them. The recommended players of the friend bonus answer are the result
// it opens with. The typed texts and the search kind outlive the screen.

#include <json/json.h>

#include <string>
#include <vector>

#include "CastleTown/UIFriendBase.h"
#include "Chat/FriendActCmdCtrl.h"
#include "Util/Singleton.h"

class UIDialogBase;

namespace engine {
class EditBox;
}

namespace CslTown {

class UIFriendFind : public UIFriendBase, public Singleton<UIFriendFind> {
public:
    static constexpr const char* kScreenName = "UIFriendFind";
    static constexpr const char* kLayoutFile = "cfr_search.ExportJson";
    static constexpr int kTitleIcon = 7;
    static constexpr int kMaxTextLength = 12;
    static constexpr float kTopMargin = 60.f;
    // Search kinds.
    static constexpr int kFindByID = 0;
    static constexpr int kFindByName = 1;
    static constexpr int kFindByBattle = 2;

    static int sbFindType;
    static bool sbClear;
    static std::string sCode;
    static std::string sName;
    static std::string sReport;
    // Another account signs in: its typed texts go.
    static void forgetAccountRecords();

    static UIFriendFind* create();
    ~UIFriendFind() override;
    bool init() override;
    void update(float dt) override;

    void setFriendRecommend(const Json::Value& recommend);
    void setUpButton();
    void setupTab();
    void tempSaveText(int kind);
    void clearClones();
    void setupNearsInfo();
    void setMoverPosition(float) {}

    int getStep() const { return mStep; }
    const std::vector<engine::ui::Widget*>& getRowList() const { return mRowList; }
    engine::EditBox* getEditBox() const { return mpEditBox; }
    engine::ui::Widget* getScrollView() const { return mpScrollView; }

private:
    UIFriendFind();
    void updateInput();
    void openErrorDialog(const char* id, int code);
    // Makes the rows of the shown players that have come within a row of the
    // view (a search may find thousands; only what can show is laid out).
    void makeRowsInView();

    int mStep = 0;
    std::vector<engine::ui::Widget*> mRowList;  // children of the scroll view
    std::vector<size_t> mShownPlayers;  // indices into the found list, in cell order
    float mFirstRowY = 0.f;            // the first cell's y in the scroll view
    engine::Size mInitInnerSize;
    engine::Point mLinePosition;
    NearsInfo mSelected;
    engine::EditBox* mpEditBox = nullptr;  // retained
    UIDialogBase* mpRequestDialog = nullptr;  // retained while open
    UIDialogBase* mpDoneDialog = nullptr;
    engine::ui::Widget* mpScrollView = nullptr;
    engine::ui::Widget* mpDemandTemplate = nullptr;
    engine::ui::Widget* mpReceiptTemplate = nullptr;
};

}  // namespace CslTown
