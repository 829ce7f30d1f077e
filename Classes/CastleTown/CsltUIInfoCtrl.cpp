/*
 * Builds a text dialog for one dialog record and opens it on a layer, returning null at the first
 * step that fails.
 */
#include "CastleTown/CsltUIInfoCtrl.h"

#include "CastleTown/MasterData/MasterData.h"

namespace CslTown {

CsltUIInfoCtrl::CsltUIInfoCtrl()
    : UITextDialog(kScreenName, UITextDialog::kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityTopDialog) {}

CsltUIInfoCtrl* CsltUIInfoCtrl::create(const char* textID, engine::Node* layer) {
    if (!textID || !layer) return nullptr;
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    if (!master || !master->mMasterDialogArray.getRecord(textID, false)) return nullptr;
    auto* dialog = new CsltUIInfoCtrl();
    if (!dialog->init()) {
        // Not yet autoreleased, so the reference from new is given back by hand.
        dialog->release();
        return nullptr;
    }
    dialog->autorelease();
    if (!dialog->open(textID, layer, nullptr, nullptr)) return nullptr;
    // Added only if open() left it without a parent.
    if (!dialog->getParent()) layer->addChild(dialog);
    return dialog;
}

}  // namespace CslTown
