#pragma once
// The room-code dialog: the one live instance shows a room's code under a
// text of the text tables. The lobby removes a live one from its parent
// before it shows an error or changes screens; a new dialog takes the place
// of an open one.

#include "Util/Singleton.h"
#include "engine/scene/Node.h"

class CsltUICodeDialog : public engine::Node, public Singleton<CsltUICodeDialog> {
public:
    // Auto-released; it becomes the live dialog (an earlier one leaves its
    // parent first).
    static CsltUICodeDialog* create();
    // The same, showing the text of `textID` and the code as five digits,
    // added to `parent` when one is given.
    static CsltUICodeDialog* createWithCode(const char* textID, int code, engine::Node* parent);

protected:
    CsltUICodeDialog() : Singleton<CsltUICodeDialog>(this) {}

private:
    static CsltUICodeDialog* make();
};
