#pragma once
// The information dialog of a building menu: the town's text dialog with the
// title and message of a dialog record (such as "DLT_INF_labo_info"). Its
// last button stays 27 (none) while it is open; its owner removes it after.

#include "GUI/UITextDialog.h"

namespace CslTown {

class CsltUIInfoCtrl : public UITextDialog {
public:
    // Opened on the layer; null without a layer or when the dialog record
    // has no message.
    static CsltUIInfoCtrl* create(const char* textID, engine::Node* layer);

protected:
    CsltUIInfoCtrl();
};

}  // namespace CslTown
