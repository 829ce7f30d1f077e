#pragma once
// What the present box received ("dialog_preset" on "dialog_preset.ExportJson"):
// one present with its icon, count and message lines, or the counts of a
// receive-all. Nobody reads its answer: it leaves its parent once closed.

#include <string>

#include "GUI/UIDialogBase.h"

class UIPresentGetDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "dialog_preset";
    static constexpr const char* kLayoutFile = "dialog_preset.ExportJson";
    enum EType { TYPE_ONE = 0, TYPE_ALL = 1, TYPE_REMUNERATION = 2 };

    struct PRESENT_GET_DIALOG_DATA {
        int itemID = 0;
        int count = 0;
        int itemKind = 0;
        std::string title;
        std::string message;  // lines separated by "\n"
        std::string dateText;
    };

    static UIPresentGetDialog* create();
    void openDialog(int type, const PRESENT_GET_DIALOG_DATA& data, engine::Node* parent);
    void openAllGetDialog(int receivedCount, int unreceivedCount, engine::Node* parent);
    void update(float dt) override;
    void playOKSE() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;

    // A present's count and the icon of its kind (an equipment set, an
    // exchange item, else the item type) in the widget, in white.
    static void setupCountWithIcon(GUIBase* screen, engine::ui::Widget* widget, int itemID, int kind, int count);
    // The receive-all text of the two counts.
    static std::string allGetText(int receivedCount, int unreceivedCount);
    int getType() const { return mType; }

protected:
    UIPresentGetDialog();
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    void hidePictures();
    void layoutLines();
    void showCount();

    int mType = TYPE_ONE;
    int mReceivedCount = 0;
    int mUnreceivedCount = 0;
    PRESENT_GET_DIALOG_DATA mData;
};
