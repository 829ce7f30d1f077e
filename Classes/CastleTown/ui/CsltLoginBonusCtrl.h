#pragma once
// The day's log-in bonus as a series of dialogs over the town: for each
// bonus entry the dialog of today's presents and, when the entry announces
// more, the dialog of tomorrow's and the special present. The presents were
// granted by the answer the town applied; this only shows them. The town
// polls getState() until it is 3 (done).

#include <string>
#include <vector>

#include "CastleTown/LogInBonusInfo.h"
#include "GUI/UIDialogBase.h"
#include "engine/scene/Layer.h"

class UILoginBonusDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "dialog_login_bonus";
    static constexpr const char* kDefaultLayout = "dialog_login.ExportJson";
    static constexpr const char* kEnterButtonName = "dialog_login_bonus.dialog_enter";
    static constexpr const char* kDialogID = "DLT_MSG_confirm_condition_up_item";

    // The layout named by the record when it is a bare ".ExportJson" name the
    // downloads or the package hold, else the default; null on failure.
    static UILoginBonusDialog* create(const std::string& layout);
    // The layout a record's name gives.
    static std::string layoutFor(const std::string& layout);
    bool init() override;

    void setParamToDay(const CslTown::LogInBonusInfo::BonusDialogParam& entry);
    void setParamNext(const CslTown::LogInBonusInfo::BonusDialogParam& entry);
    void openUI();

    // 0 for the enter button and the close widget, else 27.
    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    void playOKSE() override;

protected:
    explicit UILoginBonusDialog(const std::string& layout);
    bool openSub(const std::string&, const std::string&, const std::string&) override { return true; }

private:
    using UIDialogBase::init;
    void setLoginDayLabel(bool next);
    // The entry's record texts: "tid1" .. "tid5".
    std::string recordText(int index) const;
    void addPresent(engine::ui::Widget* holder, const CslTown::LogInBonusInfo::Present& present, bool getMark);

    CslTown::LogInBonusInfo::BonusDialogParam mEntry;
};

class CsltLoginBonusCtrl : public engine::Layer {
public:
    enum EState { STATE_START = 0, STATE_TODAY = 1, STATE_NEXT = 2, STATE_DONE = 3 };
    static constexpr int kStateClosed = STATE_DONE;

    static CsltLoginBonusCtrl* create();
    ~CsltLoginBonusCtrl() override;
    bool init() override;
    void update(float dt) override;

    void openToday();
    void openNext();

    int getState() const { return mState; }
    int getEntriesLeft() const { return mEntriesLeft; }
    int getEntryIndex() const { return mIndex; }
    UILoginBonusDialog* getDialog() const { return mpDialog; }
    // The record of an entry: the campaign table's for a campaign entry.
    static std::string layoutOf(const CslTown::LogInBonusInfo::BonusDialogParam& entry);

protected:
    CsltLoginBonusCtrl() = default;

private:
    using engine::Layer::init;
    void removeDialog();
    UILoginBonusDialog* makeDialog();

    UILoginBonusDialog* mpDialog = nullptr;  // retained while shown
    int mEntriesLeft = 0;
    int mState = STATE_START;
    int mIndex = 0;
    std::vector<CslTown::LogInBonusInfo::BonusDialogParam> mEntries;
};
