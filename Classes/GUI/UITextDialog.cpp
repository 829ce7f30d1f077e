/*
 * Turns a dialog record into a set of visible buttons, texts and amounts, and turns the pressed
 * button's name back into its type. Each opening starts by blanking the number labels and hiding
 * the optional buttons, then shows what the record asks for, so a reused dialog keeps nothing of
 * its earlier use. Amounts and the remaining count are set by the owner after the opening, because
 * openSub creates their labels and clears them. The scroll form keeps the opening's message as a
 * head and lays out lines only when setMsgStr is called.
 */
#include "GUI/UITextDialog.h"

#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ui/UIUtil.h"
#include "Util/LabelASFont.h"
#include "Util/StringUtil.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

// The buttons hidden at the start of each opening. A button that openSub can show has to be listed
// here, or it would stay visible when the dialog is reused with another record.
const char* const kButtons[] = {"CstDlgTxt.dialog_ruby",    "CstDlgTxt.dialog_no",     "CstDlgTxt.dialog_yes",
                                "CstDlgTxt.dialog_ok",      "CstDlgTxt.dialog_cp",     "CstDlgTxt.dialog_friend",
                                "CstDlgTxt.dialog_food",    "CstDlgTxt.dialog_money",  "CstDlgTxt.dialog_mail",
                                "CstDlgTxt.dialog_consent", "CstDlgTxt.dialog_policy", "CstDlgTxt.dialog_left",
                                "CstDlgTxt.dialog_right"};

const engine::Color3B kLacking(255, 115, 163);
const engine::Color3B kLimitColour(255, 170, 0);

engine::Color3B amountColour(bool lacking) { return lacking ? kLacking : engine::Color3B::white(); }

}  // namespace

UITextDialog::UITextDialog(const std::string& name, const std::string& layoutFile, const engine::Point& position,
                           int zOrder, int touchPriority)
    : UIDialogBase(name, layoutFile, position, zOrder, touchPriority) {}

UITextDialog* UITextDialog::create(const engine::Point& position, int zOrder, int touchPriority) {
    return initialised(new UITextDialog(kScreenName, kLayoutFile, position, zOrder, touchPriority));
}

UITextDialog* UITextDialog::createAndOpen(const char* id, engine::Node* layer, engine::Ref* target,
                                          SEL_DialogButton callback) {
    UITextDialog* dialog = create(engine::Point(0.f, 0.f), 0, kTouchPriorityTopDialog);
    if (dialog && layer) {
        // Added before open, which then finds a parent and does not add the dialog a second time.
        // open also replaces the z order of 0 with its own.
        layer->addChild(dialog);
        dialog->open(id ? id : "", layer, target, callback);
    }
    return dialog;
}

bool UITextDialog::init() { return UIDialogBase::init(); }

int UITextDialog::numberLabel(int& index, const char* placeholder, int fontType, const engine::Color3B& colour) {
    // The index is the caller's member, passed by reference, so the new label's index is
    // remembered there. -1 means not made yet; an index whose font no longer exists is made again.
    if (index < 0 || !getNumberFont(index)) index = addLabelAS(placeholder, "", fontType, 0, colour);
    return index;
}

bool UITextDialog::openSub(const std::string& id, const std::string& title, const std::string& message) {
    const DataBase::MasterDialog* record =
        DataBase::MasterData::sharedMasterData()->mMasterDialogArray.getRecord(id.c_str(), true);
    numberLabel(mRubyLabel, "NC_ruby", 1, engine::Color3B::white());
    numberLabel(mCpLabel, "NC_cp", 1, engine::Color3B::white());
    numberLabel(mMoneyLabel, "NC_money", 1, engine::Color3B::white());
    // A reopened dialog shows no amount until one is set again.
    for (int index : {mRubyLabel, mCpLabel, mMoneyLabel}) setLabelString(index, "");

    // The close button is not in the list, so its visibility is left as the layout or a subclass
    // set it.
    for (const char* name : kButtons) setEnabledAndVisibility(name, false, true, true);
    setTitleStr(title);
    if (engine::ui::Label* label = getUILabel("dialog_text")) {
        label->setOpacity(255);
        label->setText(message);
        label->setVisible(true);
        label->setTextHorizontalAlignment(engine::TextHAlignment::CENTER);
        label->setTextVerticalAlignment(engine::TextVAlignment::CENTER);
    }

    // A null text id keeps whatever caption the layout gives the button.
    auto show = [this](const char* name, const char* textId) {
        if (textId) setButtonText(name, textId);
        setEnabledAndVisibility(name, true, true, true);
    };
    // b1btn picks the main button or pair, and b2btn is consulted only in cases 11 and 12. A
    // record with 12 and 13 shows consent and policy, while 12 with another b2btn shows consent
    // alone. A value without a case leaves the listed buttons hidden.
    switch (record->b1btn) {
        case 1: show("CstDlgTxt.dialog_ok", "BTN_OK"); break;
        case 2:
            show("CstDlgTxt.dialog_yes", "BTN_YES");
            show("CstDlgTxt.dialog_no", "BTN_NO");
            break;
        case 5: show("CstDlgTxt.dialog_money", nullptr); break;
        case 7:
            show("CstDlgTxt.dialog_ruby", nullptr);
            // The layout's own icon is hidden and the number label shown in its place. The label
            // is still empty until the owner sets an amount.
            setEnabledAndVisibility("icon_ruby", false, false);
            setLabelVisible(mRubyLabel, true);
            break;
        case 9: show("CstDlgTxt.dialog_cp", nullptr); break;
        case 10: show("CstDlgTxt.dialog_friend", nullptr); break;
        case 11: {
            engine::ui::Widget* mail = getChildByNameRec(mpRootWidget, "CstDlgTxt.dialog_mail");
            setLabelTextWithWidget(mail, "text", Util::TextManager::getInstance()->getText("BTN_SEND_MAIL"), true,
                                   false);
            alignLabel(mail, "text", 0.1f);
            setEnabledAndVisibility("CstDlgTxt.dialog_mail", true, true, true);
            // Uses the yes button with the OK caption, so the owner receives DLG_BTN_YES (0) for
            // it and not DLG_BTN_OK (3).
            if (record->b2btn == 1) show("CstDlgTxt.dialog_yes", "BTN_OK");
            break;
        }
        case 12:
            show("CstDlgTxt.dialog_consent", record->b1TID.c_str());
            if (record->b2btn == 13) show("CstDlgTxt.dialog_policy", record->b2TID.c_str());
            break;
        case 14:
            // The record's first text goes to the right button and its second to the left, so the
            // first choice answers 26 and the second 25.
            show("CstDlgTxt.dialog_right", record->b1TID.c_str());
            show("CstDlgTxt.dialog_left", record->b2TID.c_str());
            break;
        default: break;
    }

    numberLabel(mLimitLabel, "NC_limit", 3, kLimitColour);
    // Hidden until setRemainCount gets a positive number, so a count from an earlier opening does
    // not show.
    setEnabledAndVisibility("blowoff_frame", false, true, true);
    return true;
}

UITextDialog::EDialogButton UITextDialog::btnNameToType(const std::string& name) {
    const EDialogButton base = UIDialogBase::btnNameToType(name);
    // The close button is settled by the base, whose name follows the screen name. The table below
    // holds full names with the "CstDlgTxt" prefix and compares them exactly, so a subclass has to
    // keep that screen name for its buttons to be recognised.
    if (base != DLG_BTN_NONE) return base;
    static const struct {
        const char* name;
        EDialogButton button;
    } kMap[] = {{"CstDlgTxt.dialog_ruby", DLG_BTN_RUBY},       {"CstDlgTxt.dialog_no", DLG_BTN_NO},
                {"CstDlgTxt.dialog_yes", DLG_BTN_YES},         {"CstDlgTxt.dialog_ok", DLG_BTN_OK},
                {"CstDlgTxt.dialog_mail", DLG_BTN_MAIL},       {"CstDlgTxt.dialog_cp", DLG_BTN_CP},
                {"CstDlgTxt.dialog_consent", DLG_BTN_CONSENT}, {"CstDlgTxt.dialog_policy", DLG_BTN_POLICY},
                {"CstDlgTxt.dialog_left", DLG_BTN_LEFT},       {"CstDlgTxt.dialog_right", DLG_BTN_RIGHT}};
    // A button without a row reaches the owner as 27, the same value as a close without a button.
    // A new button therefore needs a row here as well as an entry in kButtons.
    for (const auto& entry : kMap) {
        if (name == entry.name) return entry.button;
    }
    return DLG_BTN_NONE;
}

void UITextDialog::setMsgStr(const std::string& text) { setMsgText("dialog_text", text); }

void UITextDialog::setRubyCount(int amount, bool lacking, int remain) {
    setLabelVisible(mRubyLabel, true);
    setLabelColor(mRubyLabel, amountColour(lacking));
    setLabelValue(mRubyLabel, amount);
    setRemainCount(remain);
}

void UITextDialog::setRubyCountPlusIcon(int amount, bool lacking, int remain) {
    setLabelVisible(mRubyLabel, true);
    // Passes the placeholder widget, not the label index, so the helper can set the number and its
    // icon together. setRubyCount is the form that writes the number alone.
    UIUtil::setupLabelASAndIcon(this, getChildByNameRec(mpRootWidget, "NC_ruby"), 6, amount, amountColour(lacking));
    setRemainCount(remain);
}

void UITextDialog::setCpCountPlusIcon(int amount, bool lacking) {
    setLabelVisible(mCpLabel, true);
    UIUtil::setupLabelASAndIcon(this, getChildByNameRec(mpRootWidget, "NC_cp"), 7, amount, amountColour(lacking));
}

void UITextDialog::setKeenCountPlusIcon(int amount, bool lacking) {
    setLabelVisible(mMoneyLabel, true);
    UIUtil::setupLabelASAndIcon(this, getChildByNameRec(mpRootWidget, "NC_money"), 1, amount,
                                amountColour(lacking));
}

void UITextDialog::setRemainCount(int n) {
    setEnabledAndVisibility("blowoff_frame", n > 0, true, true);
    // The label index is -1 before the first opening, in which case only the frame is switched.
    if (n > 0 && mLimitLabel >= 0) setLabelValue(mLimitLabel, n);
}

// --- the scroll form ------------------------------------------------------------------

UITextScrollDialog::UITextScrollDialog(const std::string& name, const std::string& layoutFile,
                                       const engine::Point& position, int zOrder, int touchPriority)
    : UITextDialog(name, layoutFile, position, zOrder, touchPriority) {}

UITextScrollDialog* UITextScrollDialog::create(const engine::Point& position, int zOrder, int touchPriority) {
    return initialised(new UITextScrollDialog(kScreenName, kLayoutFile, position, zOrder, touchPriority));
}

bool UITextScrollDialog::init() {
    if (!UITextDialog::init()) return false;
    // A plain pointer, not retained, so it holds only as long as the layout keeps the widget.
    mpLineTemplate = getChildByNameRec(mpRootWidget, "dialog_text");
    return true;
}

bool UITextScrollDialog::openSub(const std::string& id, const std::string& title, const std::string& message) {
    // The base gets an empty message because its single label is not used for display here; it is
    // hidden below and serves as the pattern for the lines.
    UITextDialog::openSub(id, title, std::string());
    if (engine::ui::Label* label = getUILabel("dialog_text")) {
        label->setOpacity(255);
        label->setText("");
        label->setVisible(false);
    }
    mMessageHead = message;
    return true;
}

void UITextScrollDialog::setMsgStr(const std::string& text) {
    auto* view = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(mpRootWidget, "ScrollView"));
    auto* line = dynamic_cast<engine::ui::Label*>(mpLineTemplate);
    if (!view || !line) return;
    // Head and text are joined without a separator before the split. A head "A\nB" with the text
    // "C" gives the lines "A" and "BC", so a head meant to stand apart has to end in a line break.
    const std::vector<std::string> lines = Util::StringUtil::split(mMessageHead + text, "\n");
    // The lines of an earlier message go: a new message replaces them.
    while (view->getInnerContainer()->getChildByTag(kLineTag)) view->getInnerContainer()->removeChildByTag(kLineTag);
    const float height = line->getSize().height;
    const float total = static_cast<float>(lines.size()) * height;
    engine::Size inner = view->getInnerContainerSize();
    if (total > inner.height) inner.height = total;
    view->setInnerContainerSize(inner);
    view->jumpToTop();
    // Positions count up from the bottom and mark a line's middle. Five lines of height 30 make a
    // total of 150, so the first sits at 135 and the last at 15.
    float y = total - height / 2.f;
    for (const std::string& piece : lines) {
        auto* clone = dynamic_cast<engine::ui::Label*>(line->clone());
        if (!clone) continue;
        updateLabelText(clone, piece.c_str(), false, engine::Color3B::white(), 0.f);
        clone->setPosition(engine::Point(line->getPositionX(), y));
        view->addChild(clone, 0, kLineTag);
        // The pattern label was hidden by openSub, so the copy is shown explicitly.
        clone->setVisible(true);
        y -= height;
    }
}

}  // namespace CslTown
