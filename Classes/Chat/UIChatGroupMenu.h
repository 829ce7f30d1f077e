#pragma once
// The group chat's two small menus: the group menu (make a room or look for
// recruiting rooms) and the search conditions (play style, active time,
// league class, strength and part of a room name). Neither sends anything:
// the chat controller polls them and sends the search itself.

#include <string>

#include "Chat/UIChatMenuBase.h"
#include "engine/ui/EditBox.h"

namespace CslTown {

class UIChatGroupMenu : public UIChatMenuBase {
public:
    static constexpr const char* kScreenName = "ChatGroupMenu";
    static constexpr const char* kLayoutFile = "CBT_Chat_menu.ExportJson";
    static constexpr int kTitleIcon = 54;
    enum EResult { RESULT_NONE = 0, RESULT_MAKE = 1, RESULT_LOOK = 2 };

    static UIChatGroupMenu* create(MainController& town) { return createScreen<UIChatGroupMenu>(town); }
    virtual void setup() {}
    bool init() override;
    void update(float dt) override;

    // Kept once set: the screen never puts it back.
    int getResult() const { return mResult; }

private:
    friend class UIChatMenuBase;
    explicit UIChatGroupMenu(MainController& town) : UIChatMenuBase(town, kScreenName, kLayoutFile) {}

    engine::ui::Widget* mpMakeButton = nullptr;
    engine::ui::Widget* mpLookButton = nullptr;
    int mResult = RESULT_NONE;
};

class UIChatResearch : public UIChatMenuBase, public engine::EditBoxDelegate {
public:
    static constexpr const char* kScreenName = "ChatResearch";
    static constexpr const char* kLayoutFile = "CBT_Chat_search.ExportJson";
    static constexpr int kTitleIcon = 63;
    static constexpr int kNameMaxLength = 12;
    static constexpr int kNameBoxKind = 8;
    enum ECategory { CATEGORY_STYLE = 0, CATEGORY_TIME = 1, CATEGORY_CLASS = 2, CATEGORY_TSUYOP = 3, CATEGORY_COUNT = 4 };

    static UIChatResearch* create(MainController& town) { return createScreen<UIChatResearch>(town); }
    virtual void setup() {}
    bool init() override;
    void update(float dt) override;

    void editBoxEditingDidBegin(engine::EditBox*) override {}
    void editBoxEditingDidEnd(engine::EditBox*) override {}
    void editBoxTextChanged(engine::EditBox*, const std::string&) override {}
    void editBoxReturn(engine::EditBox*) override {}

    bool isSearchPushed() const { return mbSearchPushed; }
    int getStyle() const { return mSelected[CATEGORY_STYLE]; }
    int getActiveTime() const { return mSelected[CATEGORY_TIME]; }
    int getLeagueClass() const { return mSelected[CATEGORY_CLASS]; }
    int getStrength() const { return mSelected[CATEGORY_TSUYOP]; }
    int getOptionCount(int category) const;
    engine::EditBox* getNameBox() const { return mpNameBox; }
    // The controller copies the name box's text here when it sends.
    void setSearchName(const std::string& name) { mSearchName = name; }
    const std::string& getSearchName() const { return mSearchName; }
    // The option marker's name as it stands now: plain before registration,
    // with the screen's prefix after.
    std::string markerName(int category, int option) const;

private:
    friend class UIChatMenuBase;
    explicit UIChatResearch(MainController& town) : UIChatMenuBase(town, kScreenName, kLayoutFile) {}
    void showSelections();

    engine::EditBox* mpNameBox = nullptr;
    bool mbInitialised = false;
    bool mbSearchPushed = false;
    int mSelected[CATEGORY_COUNT] = {0, 0, 0, 0};
    std::string mSearchName;
};

}  // namespace CslTown
