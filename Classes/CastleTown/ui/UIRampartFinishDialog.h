#pragma once
// The notices that a castle part's level-up or a castle remodel has
// finished ("dialog_rampart_finish" on "dialog_rampart_finish.ExportJson"):
// the part's new level with its picture, name and value, or the new piece,
// and the part's model. Nobody reads their answer: each leaves its parent
// once closed.

#include <string>

#include "GUI/UIDialogBase.h"

class UICastleFinishDialogBase : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "dialog_rampart_finish";
    static constexpr const char* kLayoutFile = "dialog_rampart_finish.ExportJson";
    static constexpr const char* kIconSheet = "ui_rmpt_icon.plist";

    void update(float dt) override;

protected:
    UICastleFinishDialogBase();
    // Title, message and the ok button's text.
    void setTexts(const std::string& title, const std::string& message);
    // The model in "unit", scaled 1.8, the pair moved apart by 40 points.
    void setChar(const char* model, const char* anm, int equipIndex);
};

class UIRampartFinishDialog : public UICastleFinishDialogBase {
public:
    static UIRampartFinishDialog* create();
    // part: 0 centre wall, 1 side walls, 2 cannon.
    void openUI(int partIndex, engine::Node* layer);
    int getPartIndex() const { return mPartIndex; }

protected:
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    UIRampartFinishDialog() = default;
    int mPartIndex = 0;
};

class UIRemodelFinishDialog : public UICastleFinishDialogBase {
public:
    static UIRemodelFinishDialog* create();
    void openUI(int castleEquipID, engine::Node* layer);
    int getCastleEquipID() const { return mCastleEquipID; }
    // The record's "type" - 1: 0 centre wall, 1 side walls, 2 cannon.
    int getPartIndex() const { return mPartIndex; }

protected:
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    UIRemodelFinishDialog() = default;
    int mCastleEquipID = 0;
    int mPartIndex = 0;
};
