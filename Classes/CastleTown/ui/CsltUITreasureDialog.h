#pragma once
// The treasure hunt's field dialog: the picked field's picture, the hunter,
// the field's texts and the hunt's price in keen (item 1) or treasure
// tickets (item 47), with whether the player can pay, the shortage and, for
// keen, its ruby price. Either payment button answers 5 (money); the
// selection screen reads the figures then and removes the dialog.

#include <json/json.h>

#include <string>

#include "GUI/UIDialogBase.h"

class CsltUITreasureDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgTreasure";
    static constexpr const char* kLayoutFile = "dialog_treasure.ExportJson";
    static constexpr const char* kDialogID = "DLT_MSG_teasure";
    static constexpr int kKeenItem = 1;
    static constexpr int kTicketItem = 47;

    // One hunt field of the selection screen's list answer; members of the
    // wrong type read as 0.
    struct TreasureParam {
        TreasureParam() = default;
        explicit TreasureParam(const Json::Value& record);
        int fieldID = 0;
        int costItem = 0;
        int cost = 0;
        int waitMinutes = 0;
        int reserved = 0;
        int mapID = 0;
        int castleLevel = 0;
    };

    // Opened on the town's GUI layer; null when it cannot be made.
    static CsltUITreasureDialog* create(const TreasureParam& param);
    virtual bool init(const TreasureParam& param);
    using UIDialogBase::init;
    EDialogButton btnNameToType(const std::string& name) override;

    // The hunter of the field's record as a layout node; null without one.
    static engine::ui::Widget* loadChar(int fieldID);
    // The field's picture as a layout node (an empty one without its frame).
    static engine::ui::Widget* loadField(int fieldID);

    const TreasureParam& getParam() const { return mParam; }
    bool isEnough() const { return mbEnough; }
    int getShortage() const { return mShortage; }
    int getRubies() const { return mRubies; }

protected:
    CsltUITreasureDialog() : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), -50, 5) {}
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    void fillPrice();

    TreasureParam mParam;
    bool mbEnough = false;
    int mShortage = 0;
    int mRubies = 0;
};
