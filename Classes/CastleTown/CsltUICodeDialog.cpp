#include "CastleTown/CsltUICodeDialog.h"

#include <cstdio>
#include <string>

#include "GUI/GUIBase.h"
#include "Util/TextManager.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"

CsltUICodeDialog* CsltUICodeDialog::make() {
    // An open dialog is owned by its parent: take it down, never delete it.
    if (CsltUICodeDialog* open = mpInstance) {
        mpInstance = nullptr;
        open->removeFromParent();
    }
    auto* dialog = new CsltUICodeDialog();
    if (!dialog->init()) {
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    return dialog;
}

CsltUICodeDialog* CsltUICodeDialog::create() { return make(); }

CsltUICodeDialog* CsltUICodeDialog::createWithCode(const char* textID, int code, engine::Node* parent) {
    CsltUICodeDialog* dialog = make();
    if (!dialog) return nullptr;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%05d", code < 0 ? 0 : code);
    const char* text = textID ? Util::TextManager::getInstance()->getText(textID) : "";
    if (engine::ui::Label* label = engine::ui::Label::create(std::string(text) + "\n" + digits,
                                                             GUIBase::kDefaultFontName, 28.f)) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        label->setPosition(engine::Point(win.width / 2.f, win.height / 2.f));
        dialog->addChild(label);
    }
    if (parent) parent->addChild(dialog);
    return dialog;
}
