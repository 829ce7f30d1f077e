/*
 * Fills the mail window from one stored mail. openDialog() copies the mail first and then opens
 * the dialog; openSub() writes title, body, buttons, tag and date from that copy and takes only
 * the dialog's heading from its arguments. layoutBody() measures the wrapped text to size the
 * scroll area. The title has to be written before showTag() runs, because the tag is placed by the
 * title's drawn width.
 */
#include "CastleTown/ui/UIMailOpenDialog.h"

#include <algorithm>

#include "Util/TextManager.h"
#include "engine/render/LabelTTF.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kDelete = "dialog_mail_open.delete_button";
constexpr const char* kOk = "dialog_mail_open.ok_button";
const engine::Color3B kBlack(0, 0, 0);
constexpr float kBodySideMargin = 10.f;

const char* textOf(const std::string& id) {
    const char* text = Util::TextManager::getInstance()->getText(id);
    return text ? text : "";
}

}  // namespace

UIMailOpenDialog::UIMailOpenDialog() : UIDialogBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), -50, 5) {}

UIMailOpenDialog* UIMailOpenDialog::create() { return initialised(new UIMailOpenDialog()); }

bool UIMailOpenDialog::init() {
    if (!UIDialogBase::init()) return false;
    // The layout has to be loaded first. If the view is missing or of another type, the pointer
    // stays null and layoutBody() leaves the body alone.
    mpScrollView = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(getRootWidget(), "ScrollView"));
    return true;
}

void UIMailOpenDialog::openDialog(const MAIL_DATA& mail, engine::Node* parent) {
    mMail = mail;
    open("DLT_MSG_mail_open", parent, nullptr, nullptr);
}

UIDialogBase::EDialogButton UIMailOpenDialog::btnNameToType(const std::string& name) {
    if (name == kDelete) return DLG_BTN_NO;
    if (name == kOk) return DLG_BTN_OK;
    return DLG_BTN_NONE;
}

bool UIMailOpenDialog::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The base's answer is dropped: the dialog claims the touch even where no widget was hit.
    engine::ui::TouchGroup::ccTouchBegan(touch, event);
    return true;
}

std::string UIMailOpenDialog::keepEmptyLines(const std::string& body) {
    std::string out;
    out.reserve(body.size() + 8);
    for (size_t i = 0; i < body.size(); ++i) {
        // "a\n\nb" becomes "a\n \nb", and a leading "\n" becomes " \n".
        if (body[i] == '\n' && (i == 0 || body[i - 1] == '\n')) out += ' ';
        out += body[i];
    }
    return out;
}

const char* UIMailOpenDialog::tagWidgetFor(int kind) {
    switch (kind) {
        case 0: return nullptr;
        case 2: return "icon_red";
        case 3: return "icon_orange";
        // Kind 1 and every unknown kind end up blue.
        default: return "icon_blue";
    }
}

bool UIMailOpenDialog::openSub(const std::string&, const std::string& title, const std::string&) {
    setTitleStr(title);
    engine::ui::Widget* root = getRootWidget();
    setLabelTextWithStretch(root, "title_text", mMail.title.c_str(), true, false, true, false, false);
    layoutBody();
    setButtonText(kDelete, "MAILL_DELETE");
    setButtonText(kOk, "GCHAT_BTN_OK");
    showTag();
    // A mail without a readable date shows none, rather than 1900.
    setLabelText(root, "time_text", mMail.date.mPassedSec > 0 ? mMail.date.toString(1) : std::string(), true, kBlack, 0.f);
    return true;
}

void UIMailOpenDialog::layoutBody() {
    engine::ui::ScrollView* view = mpScrollView;
    auto* label = dynamic_cast<engine::ui::Label*>(getChildByNameRec(getRootWidget(), "detail_text"));
    if (!view || !label) return;
    const engine::Size inner = view->getInnerContainerSize();
    const float shown = view->getSize().height;
    const engine::Size size = label->getSize();
    const float anchorY = label->getAnchorPoint().y;
    // The gap above the label in the layout, kept for the new text. With an inner height of 400, a
    // label 20 high, anchor 0.5 and y 370 it is 400 - (10 + 370) = 20. A text 500 high then needs
    // 2 * 20 + 500 = 540, and the label goes to 540 - 250 - 20 = 270, its top edge again 20 below
    // the top.
    const float margin = inner.height - (size.height * (1.f - anchorY) + label->getPositionY());
    // The layout's label sizes itself to its text (its width is 0): the body
    // wraps at the view's width less a margin on each side instead, or it
    // would be drawn 0 wide.
    const float width = size.width > 0.f ? size.width : view->getSize().width - 2.f * kBodySideMargin;
    label->setText(keepEmptyLines(mMail.body));
    float textHeight = size.height;
    if (engine::LabelTTF* renderer = label->getLabelRenderer()) {
        // A high-resolution renderer works at twice the size: a width of 200 asks for 400, and a
        // drawn height of 600 counts as 300.
        const float factor = label->isHighResolution() ? 2.f : 1.f;
        label->setTextAreaSize(engine::Size(width * factor, 0.f));
        textHeight = renderer->getContentSize().height / factor;
        label->ignoreContentAdaptWithSize(false);
        label->setSize(engine::Size(width, textHeight));
    }
    const float height = std::max(2.f * margin + textHeight, shown);
    label->setPositionY(height - textHeight * anchorY - margin);
    view->setInnerContainerSize(engine::Size(inner.width, height));
    view->jumpToTop();
}

void UIMailOpenDialog::showTag() {
    engine::ui::Widget* root = getRootWidget();
    for (const char* name : {"icon_blue", "icon_red", "icon_orange"})
        if (engine::ui::Widget* tag = getChildByNameRec(root, name)) tag->setVisible(false);
    const char* name = tagWidgetFor(mMail.tagKind);
    engine::ui::Widget* tag = name ? getChildByNameRec(root, name) : nullptr;
    if (!tag) return;
    tag->setVisible(true);
    setLabelText(tag, "text", textOf(mMail.tagTextID), true, kBlack, 0.f);
    auto* title = dynamic_cast<engine::ui::Label*>(getChildByNameRec(root, "title_text"));
    if (!title || !title->getLabelRenderer()) return;
    const float width = title->getLabelRenderer()->getContentSize().width * title->getScaleX();
    // Tag and title are centred as a pair. A title 200 wide when drawn in a label of 300 puts the
    // tag at -104 and moves the title 54 to the right. The shift adds to the title's current x, so
    // each run moves it further.
    tag->setPositionX(-(width / 2.f) - 4.f);
    title->setPositionX(title->getPositionX() + (title->getSize().width - width) / 2.f + 4.f);
}
