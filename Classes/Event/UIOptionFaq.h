#pragma once
// The help screens over the FAQ tree of "MasterFaq.json": group 1 is the top,
// a record jumping to another group opens that group's list, a record that
// jumps nowhere is a question whose body text is its answer. UIOptionFaq2
// shows the categories on the left and a category's questions, an answer,
// the contact topics or the video-sharing documents on the right;
// UIOptionFaq walks the same tree page by page and ends in the contact
// button that the option window answers with the contact screen.

#include <map>
#include <string>
#include <vector>

#include "CastleTown/MasterData/MasterFaq.h"
#include "Event/UIOptionSettings.h"
#include "engine/base/Geometry.h"

class GUISelectIcon;

namespace CslTown {

class UIOptionFaq2 : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionFaq2";
    static constexpr int kBackGuardFrames = 10;
    static constexpr int kVideoValueID = 521;
    static constexpr int kContactTopics = 5;

    // The selected and the normal look of one left entry.
    struct LEFT_BUTTONS {
        engine::ui::Widget* on = nullptr;
        engine::ui::Widget* off = nullptr;
    };

    // Null when the layout or "MasterFaq.json" cannot be read.
    static UIOptionFaq2* create();
    ~UIOptionFaq2() override;
    bool init() override;
    void update(float dt) override;
    // One step back on the right; false when nothing is open there.
    bool backPage() override;
    // The support mail draft of a topic 0 to 4, with this device's details.
    static bool openMail(int topic);

    const std::vector<LEFT_BUTTONS>& getLeftButtons() const { return mLeftButtons; }
    const std::vector<engine::ui::Widget*>& getRightButtons() const { return mRightButtons; }
    const std::vector<engine::ui::Widget*>& getAnswerLines() const { return mAnswerLines; }
    int getCurrentGroup() const { return mCurrentGroup; }
    bool hasVideoEntry() const { return mbVideoEntry; }

private:
    UIOptionFaq2() : UIOptionScreen(kScreenName, "cho_faq_2.ExportJson") {}
    using GUIBase::init;

    void resetTop();
    void createLeftList();
    void setButtonMode(std::size_t entry);
    void setUpRightList(int sort);
    // Buttons (name, title text id) on the right; createRightButton: the current group's questions.
    void createRightList(const std::vector<std::pair<std::string, std::string>>& buttons);
    void createRightButton();
    void createBody(const std::string& titleID, const std::string& bodyID, bool contact);
    void openContactPage();
    void openVideoPage();
    void clearRight();
    void pushPage();
    void showBreadcrumb();
    void showFrameTitle() const;
    const DataBase::MasterFaq::ONE_RECORD& record(int group, int sort) const;
    int groupSize(int group) const;

    engine::ui::Widget* mpLeftOn = nullptr;
    engine::ui::Widget* mpLeftOff = nullptr;
    std::vector<LEFT_BUTTONS> mLeftButtons;
    engine::ui::Widget* mpAnswerTemplate = nullptr;
    std::vector<engine::ui::Widget*> mAnswerLines;
    engine::ui::Widget* mpContactLine = nullptr;
    engine::ui::Widget* mpRightTemplate = nullptr;
    std::vector<engine::ui::Widget*> mRightButtons;
    engine::ui::Widget* mpLeftLine = nullptr;
    engine::ui::Widget* mpPage = nullptr;
    engine::ui::Widget* mpBackButton = nullptr;
    std::vector<int> mPageHistory;
    std::vector<std::string> mTitlePath;
    std::vector<float> mScrollPositions;
    std::vector<std::string> mBreadcrumb;
    engine::ui::ScrollView* mpLeftView = nullptr;
    engine::ui::ScrollView* mpRightView = nullptr;
    engine::ui::ScrollView* mpAnswerView = nullptr;
    engine::Size mLeftSize;
    engine::Size mRightSize;
    engine::Size mAnswerSize;
    DataBase::MasterFaqArray mFaq;
    std::map<int, DataBase::MasterFaq::GROUP_RECORD> mGroups;
    int mCurrentGroup = 1;
    GUISelectIcon* mpSelect = nullptr;
    engine::ui::Widget* mpTips = nullptr;
    int mBackGuard = 0;
    bool mbVideoEntry = false;
};

class UIOptionFaq : public UIOptionScreen {
public:
    static constexpr const char* kScreenName = "OptionFaq";
    static constexpr const char* kContactButton = "OptionFaq.button_contact";

    // Null when the layout or "MasterFaq.json" cannot be read.
    static UIOptionFaq* create();
    ~UIOptionFaq() override;
    bool init() override;
    void update(float dt) override;
    // One page back; false on the first page.
    bool backPage() override;
    // The contact button was tapped: the option window opens the contact screen.
    bool isContactRequested() const { return mbContactRequest; }

    const std::vector<engine::ui::Widget*>& getButtons() const { return mButtons; }
    const std::vector<engine::ui::Widget*>& getAnswerLines() const { return mAnswerLines; }
    int getCurrentPage() const { return mCurrentPage; }

private:
    UIOptionFaq() : UIOptionScreen(kScreenName, "cho_faq.ExportJson") {}
    using GUIBase::init;

    void createList(int group, bool forward);
    void createBody(const DataBase::MasterFaq::ONE_RECORD& record);
    void clearShown();
    std::string breadcrumb() const;
    const DataBase::MasterFaq::ONE_RECORD& record(int group, int sort) const;
    int groupSize(int group) const;

    engine::ui::ScrollView* mpScrollView = nullptr;
    engine::Size mDefaultSize;
    engine::ui::Widget* mpTemplate = nullptr;
    engine::ui::Widget* mpAnswerTemplate = nullptr;
    engine::ui::Widget* mpPage = nullptr;
    float mPageY = 0.f;
    std::vector<engine::ui::Widget*> mButtons;
    std::vector<engine::ui::Widget*> mAnswerLines;
    engine::ui::Widget* mpLineList = nullptr;
    std::vector<int> mPageHistory;
    std::vector<int> mChosenPath;
    int mCurrentPage = 0;
    DataBase::MasterFaqArray mFaq;
    std::map<int, DataBase::MasterFaq::GROUP_RECORD> mGroups;
    bool mbContactRequest = false;
};

}  // namespace CslTown
