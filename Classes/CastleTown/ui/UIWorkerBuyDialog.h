#pragma once
// The purchase dialog of a guard, a farm boost or a training boost: the
// item's picture, what it does, and either its ruby price (7) or, when a free
// boost ticket pays it, yes (0) and no (1). It sends nothing; its owner polls
// the last button and removes it.

#include <string>

#include "GUI/UIDialogBase.h"

class UIWorkerBuyDialog : public UIDialogBase {
public:
    static constexpr const char* kScreenName = "dialog_worker_buy";
    static constexpr const char* kLayoutFile = "dialog_worker_buy.ExportJson";
    enum { KIND_GUARD = 3, KIND_FARM_BOOST = 9, KIND_TRAINING_BOOST = 10 };

    struct WORKER_BUY_PARAM {
        int shopItemID = 0;
        int kind = 0;  // the shop record's "itemKind"
        bool freeTicket = false;
        int magnification = 0;  // "effScale", shown for a training boost
    };

    static UIWorkerBuyDialog* create();
    // False (nothing opens) for a kind without a dialog id.
    bool openUI(const WORKER_BUY_PARAM& param, engine::Node* layer);
    static const char* dialogIdOf(int kind);
    // The detail text of a training boost by its shop ID; null for another ID.
    static const char* trainingDetailOf(int shopItemID);

    EDialogButton btnNameToType(const std::string& name) override;
    void closePushed() override {}
    void playOKSE() override;
    virtual bool hasFreeTicket() const { return mbFreeTicket; }

    const WORKER_BUY_PARAM& getParam() const { return mParam; }

protected:
    UIWorkerBuyDialog();
    bool openSub(const std::string& id, const std::string& title, const std::string& message) override;

private:
    void setChar(const std::string& model, const std::string& anim, float scale);

    WORKER_BUY_PARAM mParam;
    bool mbFreeTicket = false;
};
