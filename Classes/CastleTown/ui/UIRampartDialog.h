#pragma once
// The two confirmations of the castle screens: a castle part's level-up
// (present and next level, the two costs) and the making of a castle
// equipment piece (its name and costs). They show and report only; the
// opening screen polls getLastButton() (3 for the purchase button, 27 for
// anything else) and pays. A touch on them never reaches the screen below.

#include <string>

#include "GUI/UIDialogBase.h"

namespace DataBase {
class MasterBuguCastle;
}

namespace CslTown {

class UIRampartDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgRampart";
    static constexpr const char* kLayoutFile = "dialog_rampart.ExportJson";
    static constexpr int kTouchPriority = -200;

    struct RAMPART_PARAM {
        int presentLv = 0;  // the wall or cannon record's ID
        int nextLv = 0;     // the dialog uses present + 1
        int kind = 0;       // 0 gate, 1 side walls, 2 cannon
        std::string texture1;
        std::string texture2;
        int price = 0;
        int priceKind = 0;
        int price2 = 0;
        int price2Kind = 0;  // 2 food, else dragon medals
    };
    static const char* dialogIDOf(int kind);

    // Opened on the layer; null when the layout cannot be read.
    static UIRampartDialog* create(engine::Node* layer, const RAMPART_PARAM& param);

    EDialogButton btnNameToType(const std::string& name) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    const RAMPART_PARAM& getParam() const { return mParam; }

protected:
    UIRampartDialog() : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority) {}
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    RAMPART_PARAM mParam;
};

class UIRemodelConfirmDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "CstDlgRemodelConfirm";
    static constexpr const char* kDialogID = "DLT_MSG_confirm_castle_remodel";

    struct PlayerCostData {
        bool enough1 = false;
        bool enough2 = false;
        int castleEquipID = 0;
    };

    static UIRemodelConfirmDialog* create(engine::Node* layer, const PlayerCostData& data);

    EDialogButton btnNameToType(const std::string& name) override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    const PlayerCostData& getData() const { return mData; }

protected:
    UIRemodelConfirmDialog()
        : UIDialogBase(kScreenName, UIRampartDialog::kLayoutFile, engine::Point(0.f, 0.f), 0,
                       UIRampartDialog::kTouchPriority) {}
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    void showMaterial(engine::ui::Widget* root, const DataBase::MasterBuguCastle& record);

    PlayerCostData mData;
};

}  // namespace CslTown
