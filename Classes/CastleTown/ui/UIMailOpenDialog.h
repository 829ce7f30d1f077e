#pragma once
// One mail of the mail box ("dialog_mail_open" on "dialog_mail.ExportJson"):
// title with its coloured tag, the body in a scroll view, the date; ok (3)
// and delete (1). The mail box plays the sounds, deletes on 1 and removes the
// dialog.

#include <string>

#include "GUI/UIDialogBase.h"
#include "Util/DateTime.h"

namespace engine::ui {
class ScrollView;
}

class UIMailOpenDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "dialog_mail_open";
    static constexpr const char* kLayoutFile = "dialog_mail.ExportJson";

    struct MAIL_DATA {
        std::string title;
        int tagKind = 0;  // 0 none, 1 blue, 2 red, 3 orange
        std::string body;
        int mailID = 0;
        std::string tagTextID;
        Util::DateTime date;
    };

    static UIMailOpenDialog* create();
    bool init() override;
    void openDialog(const MAIL_DATA& mail, engine::Node* parent);
    EDialogButton btnNameToType(const std::string& name) override;
    void playOKSE() override {}
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void update(float dt) override { UIDialogBase::update(dt); }

    // The body with a space before every line break that follows a line
    // break or starts it, so that empty lines keep their height.
    static std::string keepEmptyLines(const std::string& body);
    // The tag widget a kind shows; null for kind 0.
    static const char* tagWidgetFor(int kind);
    const MAIL_DATA& getMail() const { return mMail; }

protected:
    UIMailOpenDialog();
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    void layoutBody();
    void showTag();

    engine::ui::ScrollView* mpScrollView = nullptr;  // in the layout
    MAIL_DATA mMail;
};
