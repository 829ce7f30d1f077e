#pragma once
// The room-code input dialog, as far as the lobby meets it: its one live
// instance, which the lobby removes from its parent before it shows an
// error. The dialog's own widgets come with the town's dialogs.

#include "Util/Singleton.h"
#include "engine/scene/Node.h"

class CsltUICodeDialog : public engine::Node, public Singleton<CsltUICodeDialog> {
public:
    // Auto-released; it becomes the live dialog.
    static CsltUICodeDialog* create() {
        auto* dialog = new CsltUICodeDialog();
        dialog->init();
        dialog->autorelease();
        return dialog;
    }

protected:
    CsltUICodeDialog() : Singleton<CsltUICodeDialog>(this) {}
};
