/*
 * Shared helpers for windows built from layout files: they find widgets by name, fill in texts,
 * prepare a list's row template, open a box in the town's frame and clean up on closing. Lookups
 * go through child(), which passes null along, so a missing parent or widget usually ends as a
 * skipped step or a null result.
 */
#include "Chat/TownBoxKit.h"

#include "CastleTown/CslTownBasisWindow.h"
#include "GUI/GUIBase.h"
#include "GUI/WaitingMark.h"
#include "CastleTown/ui/UIUtil.h"
#include "engine/base/Log.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "Util/JsonValue.h"

namespace CslTown::TownBoxKit {

// A non-string member leaves out untouched, but an unreadable string has already overwritten it
// when false comes back. Use out only after true.
bool readDate(const Json::Value& object, const char* key, Util::DateTime& out) {
    const Json::Value& date = Util::JsonValue::member(object, key);
    if (!date.isString()) return false;
    out.parse(date.asCString());
    // Unreadable fields give 1900, which has no seconds since 1970.
    return out.mPassedSec > 0;
}


using engine::ui::Widget;

Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

void setText(Widget* parent, const char* name, const std::string& text) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(child(parent, name))) label->setText(text);
}

void setHeader(Widget* root, int titleIcon, const char* titleID) {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->setTitle(titleIcon, titleID, nullptr);
    setText(root, "defense_text", UIUtil::textOf("NEWS_LEFT"));
    setText(root, "training_text", UIUtil::textOf("NEWS_RIGHT"));
}

// On false, view and row may still have been changed, one of them possibly found; innerSize is
// written only on success.
bool findList(Widget* root, const char* rowName, engine::ui::ScrollView*& view, Widget*& row, engine::Size& innerSize) {
    view = dynamic_cast<engine::ui::ScrollView*>(child(root, "ScrollView"));
    row = child(root, rowName);
    if (!view || !row) return false;
    innerSize = view->getInnerContainerSize();
    return true;
}

void detachTemplate(Widget* row) {
    // Retained before leaving the parent, whose reference may be the only one. The caller takes
    // over this extra reference and must release it when the template is no longer needed.
    row->retain();
    row->removeFromParent();
    row->setVisible(false);
}

bool openInFrame(GUIBase* box, const char* who, const char* layoutFile, const char* what) {
    if (!box) {
        engine::log("%s: %s lacks its list; no %s", who, layoutFile, what);
        return false;
    }
    CslTownBasisWindow::openWithContent(box);
    return true;
}

engine::Node* guiLayer() {
    if (MainController* town = MainController::mpInstance) return town->getGUILayer();
    return CslTownBasisWindow::mpInstance;
}

engine::Node* dialogParent(engine::Node* box) {
    engine::Node* parent = box ? box->getParent() : nullptr;
    // Picks the box's grandparent, making the dialog a sibling of the box's parent; with no
    // grandparent it falls back to the GUI layer, which can itself be null.
    return parent && parent->getParent() ? parent->getParent() : guiLayer();
}

// With prefix "row", "row12" gives 12, while "row", "row1x" and names without the prefix give -1.
int indexAfter(const std::string& name, const char* prefix) {
    const size_t at = name.find(prefix);
    if (at == std::string::npos) return -1;
    size_t i = at + std::char_traits<char>::length(prefix);
    if (i >= name.size()) return -1;
    long n = 0;
    for (; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return -1;
        n = n * 10 + (name[i] - '0');
        // Checked after every digit, so n never exceeds 10000009 and cannot overflow even a 32-bit
        // long. 1000000 itself is accepted.
        if (n > 1000000) return -1;
    }
    return static_cast<int>(n);
}

engine::ui::Label* placeCountLabel(Widget* root, const char* place, const char* labelName, const std::string& text,
                                   engine::ui::Label* previous) {
    if (previous && previous->getParent()) previous->removeFromParent();
    Widget* at = child(root, place);
    if (!at) return nullptr;
    engine::ui::Label* label = engine::ui::Label::create(text, "Helvetica-Bold", 22.f);
    if (!label) return nullptr;
    label->setName(labelName);
    label->setPosition(at->getPosition());
    Widget* parent = dynamic_cast<Widget*>(at->getParent());
    if (!parent) return nullptr;
    // Added to the placeholder's own parent, because the copied position is relative to that
    // parent.
    parent->addChild(label);
    return label;
}

void dropRequests(engine::Ref* box, bool& waiting) {
    // Queued commands aimed at the box are removed so that no answer is delivered to it after it
    // has gone.
    if (MainController* town = MainController::mpInstance) town->removeActCmdByTarget(box);
    if (waiting) WaitingMark::waitOff();
    // Clearing the flag keeps a second call from lowering the waiting mark again.
    waiting = false;
}

void removeAll(std::vector<Widget*>& widgets) {
    for (Widget* w : widgets)
        if (w->getParent()) w->removeFromParent();
    widgets.clear();
}

}  // namespace CslTown::TownBoxKit
