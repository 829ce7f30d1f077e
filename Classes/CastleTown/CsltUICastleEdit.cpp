/*
 * Runs the level-up screen as a small step machine polled once per frame. init builds the frame,
 * preview and menu, and setUpParameter fills the three part areas from player levels and master
 * records. A released purchase button stores a request in mRequest and opens a confirmation;
 * confirmed then weighs that request against capacity and holdings and either starts the level-up
 * or moves mStep to a shortage dialog. Each shortage step ends back in STEP_MAIN or pays with
 * rubies and closes. The dialogs, preview, menu and content are retained members, so close and the
 * destructor have to give them back.
 */
#include "CastleTown/CsltUICastleEdit.h"

#include <string>

#include "Battle/Simulation/UserRules.h"
#include "CastleTown/CastlePreview.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterCannon.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterWall.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/lab/LabScreenUtil.h"
#include "CastleTown/ui/ResBatch.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "GUI/UITextDialog.h"
#include "Util/Sound/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

using CslTown::CastlePreview;
using CslTown::UIUtil;
using engine::ui::Widget;

namespace {

const engine::Color3B kWhite(255, 255, 255);
constexpr engine::Color3B kPink = CastlePreview::kShortColour;
const engine::Color3B kWarnRed(255, 24, 24);
// Item types as they appear in the priceKind fields and as held() expects them; the choice of
// shortage dialog in confirmed depends on these values.
constexpr int kKeen = 1;
constexpr int kFood = 2;
constexpr int kDragonMedal = 11;

// Names of one part's widgets and texts. The area and title are full paths from the menu's root,
// the value names are looked up inside the area, and the purchase name needs the kMenuName prefix
// before it matches a widget or a released button.
struct PartNames {
    const char* area;
    const char* titlePath;
    const char* titleID;
    const char* valueLabel;
    const char* valueTextID;
    const char* valueNumber;
    const char* purchase;
    const char* maxWarning;
};
// Indexed by EPart, so the rows must stay in the order gate, side walls, cannon. The loops over
// parts pass the same index to requestOf and partLevel.
const PartNames kParts[3] = {
    {"null_left.gate_area", "null_left.gate_area.gate_frame.icon_castleWall.text", "FRI_WALL_C", "durability_text",
     "FRI_WALL_DEF", "NL_durability", "g_purchase_button", "WARN_CENTER_LV_MAX"},
    {"null_left.wall_area", "null_left.wall_area.wall_frame.icon_castleWall.text", "FRI_WALL_S", "durability_text",
     "FRI_WALL_DEF", "NL_durability", "w_purchase_button", "WARN_WALL_LV_MAX"},
    {"null_left.cannon_area", "null_left.cannon_area.cannon_frame.icon_cannon.text", "FRI_CANNON", "power_text",
     "FRI_CANNON_ATK", "NL_power", "c_purchase_button", "WARN_CANNON_LV_MAX"}};

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

// Without a player the level falls back to 1, so the record lookups still have a level to ask for.
// Any part other than 0 and 1 reads the cannon's level.
int partLevel(int part) {
    const CslTown::PlayerInfo* player = CslTown::GetCurrentPlayerInfo();
    if (!player) return 1;
    const CslTown::CastleInfo& castle = player->mCastleInfo;
    return part == 0 ? castle.mCenterWallLv : part == 1 ? castle.mSideWallLv : castle.mCannonLv;
}

int held(int itemType) { return CastlePreview::held(itemType); }

Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

}  // namespace

// The constructor is private, so creation is handed over as a lambda that createTakingOver calls
// to make the new instance.
CsltUICastleEdit* CsltUICastleEdit::create(CslTown::MainController* controller) {
    return createTakingOver<CsltUICastleEdit>([controller] { return new CsltUICastleEdit(controller); });
}

// Also covers a screen that goes away without close(): the dialogs are dropped here too. The
// preview leaves its parent first, then the retained references are given back.
CsltUICastleEdit::~CsltUICastleEdit() {
    CastlePreview::drop(mpConfirm);
    CastlePreview::drop(mpLack);
    CastlePreview::drop(mpRubyNotice);
    CastlePreview::drop(mpMedal);
    if (mpPreview) mpPreview->removeFromParent();
    engine::safeRelease(mpPreview);
    engine::safeRelease(mpMenu);
    engine::safeRelease(mpContent);
}

// The costs come from the record of the present level, not of the next: at level 4 the request has
// nextLv 5 and the prices stored in record 4. When no record is found the price fields keep the
// defaults of RAMPART_PARAM. The cannon has its own table, while gate and side walls share the
// wall table.
CslTown::UIRampartDialog::RAMPART_PARAM CsltUICastleEdit::requestOf(int part) {
    CslTown::UIRampartDialog::RAMPART_PARAM request;
    request.kind = part;
    request.presentLv = partLevel(part);
    request.nextLv = request.presentLv + 1;
    if (part == PART_CANNON) {
        if (const DataBase::MasterCannon* r = master()->mMasterCannonArray.getRecord(request.presentLv, false)) {
            request.price = r->prime;
            request.priceKind = r->unitType;
            request.price2 = r->prime2;
            request.price2Kind = r->unitType2;
        }
    } else if (const DataBase::MasterWall* r = master()->mMasterWallArray.getRecord(request.presentLv, false)) {
        request.price = r->prime;
        request.priceKind = r->unitType;
        request.price2 = r->prime2;
        request.price2Kind = r->unitType2;
    }
    return request;
}

// Returns false when the vault's controller does not exist. Otherwise the controller's own answer
// is passed on, and useRuby tells it whether the player agreed to cover the missing part with
// rubies.
bool CsltUICastleEdit::startPartLvUp(int part, bool useRuby) {
    CslTown::VaultTouchCtrl* vault = CslTown::VaultTouchCtrl::mpInstance;
    if (!vault) return false;
    if (part == PART_GATE) return vault->tryStartCenterWallLvUp(useRuby);
    if (part == PART_SIDE) return vault->tryStartSideWallLvUp(useRuby);
    return vault->tryStartCannonLvUp(useRuby);
}

// Dialogs go on the town's GUI layer; without a controller they land beside this screen, on its
// own parent.
engine::Node* CsltUICastleEdit::dialogLayer() const { return mpController ? mpController->getGUILayer() : getParent(); }

bool CsltUICastleEdit::init() {
    if (!GUIBase::init()) return false;
    // The screen lives inside the town's window frame, so there is nothing to open it in without
    // that window.
    if (!CslTownBasisWindow::mpInstance) return false;
    mpMenu = CastlePreview::createMenu(kMenuName, kLayoutFile);
    if (!mpMenu) return false;
    mpContent = CastlePreview::openFrame(this, kTitleIcon, "MTL_WALL_AND_CANNON_EDIT");
    if (!mpContent) return false;
    // The preview may be missing and the screen still opens; each later use in this class checks
    // for null or passes the pointer on.
    engine::safeAssign(mpPreview, CastlePreview::create(CastlePreview::equipped(), CastlePreview::VARIANT_EDIT));
    setUpParameter();
    if (mpPreview) mpContent->addChild(mpPreview, 0);
    // The menu's order of 10 keeps it drawn above the preview at 0.
    mpContent->addChild(mpMenu, 10);
    // Comes after the last failing return, so an init that gives up has not held the town.
    CastlePreview::holdTown();
    // This layer takes no touches itself; presses on the menu reach it as released widget names,
    // which updateMain polls.
    setTouchEnabled(false);
    scheduleUpdate();
    mStep = STEP_MAIN;
    engine::log("CsltUICastleEdit: the gate at %d, the side walls at %d, the cannon at %d", partLevel(PART_GATE),
                partLevel(PART_SIDE), partLevel(PART_CANNON));
    return true;
}

// Fills each part's area from its present level. An area or button that the layout lacks is
// skipped, without stopping the other parts.
void CsltUICastleEdit::setUpParameter() {
    Widget* root = mpMenu ? mpMenu->getRootWidget() : nullptr;
    if (!root) return;
    for (int part = 0; part < 3; ++part) {
        const PartNames& names = kParts[part];
        Widget* area = getChildByNameHierarchy(root, names.area);
        if (!area) continue;
        const CslTown::UIRampartDialog::RAMPART_PARAM request = requestOf(part);
        std::string nameTID, icon;
        int value = 0;
        if (part == PART_CANNON) {
            const DataBase::MasterCannon* r = master()->mMasterCannonArray.getRecord(request.presentLv, true);
            nameTID = r->nameTID;
            icon = r->iconTex;
            // The product is cut toward zero: an attack of 15 with a coefficient of 1.5 gives 22.5
            // and shows 22. The wall value below is formed the same way with the defence
            // coefficient.
            value = static_cast<int>(static_cast<float>(r->atk) * GetUnitAtkCoefficient());
        } else {
            const DataBase::MasterWall* r = master()->mMasterWallArray.getRecord(request.presentLv, true);
            nameTID = r->nameTID;
            icon = r->iconTex;
            value = static_cast<int>(static_cast<float>(r->defAtk) * GetUnitDefCoefficient());
        }
        // A first price of 0 marks the highest level, which turns the level text pink and the
        // button to its maximum label. updateMain tests the same value, so the two must agree.
        const bool top = request.price == 0;
        const engine::Color3B white = kWhite;
        if (auto* title = dynamic_cast<engine::ui::Label*>(getChildByNameHierarchy(root, names.titlePath))) {
            title->setText(UIUtil::textOf(names.titleID));
            title->setColor(white);
        }
        if (Widget* frame = child(area, "material_frame"))
            CastlePreview::setLabel(frame, "text", UIUtil::textOf(nameTID.c_str()), engine::Color3B(0, 0, 0));
        for (const char* hidden : {"food_button", "money_button"})
            if (Widget* w = child(area, (std::string(kMenuName) + "." + hidden).c_str())) {
                w->setVisible(false);
                w->setTouchEnabled(false);
            }
        CastlePreview::setLabel(area, "NL_lv", UIUtil::textOf("UI_TXT_LV"), top ? kPink : white);
        CastlePreview::setLabel(area, "NL_number", std::to_string(request.presentLv), top ? kPink : white);
        CastlePreview::setLabel(area, names.valueLabel, UIUtil::textOf(names.valueTextID), white);
        CastlePreview::setLabel(area, names.valueNumber, std::to_string(value), white);
        CastlePreview::setImage(area, "image_material", icon);
        // The registered name carries the menu's prefix, for example
        // "CsltCastleEdit.g_purchase_button" for the gate.
        const std::string buttonName = std::string(kMenuName) + "." + names.purchase;
        Widget* button = child(area, buttonName.c_str());
        if (!button) continue;
        if (top) {
            if (Widget* up = child(button, "money_up")) up->setVisible(false);
            // Dimming changes the look and leaves touch alone, so a press at the highest level
            // still reaches updateMain and gets its warning.
            button->setBright(false);
            CastlePreview::setLabel(button, "text_max", UIUtil::textOf("LEVEL_MAX"), white);
        } else {
            // The price turns pink when less is held than it asks: 90 held against 100 is pink,
            // 100 against 100 stays white.
            UIUtil::setupLabelASAndIcon(mpMenu, child(button, "NC_money"), request.priceKind, request.price,
                                        held(kKeen) < request.price ? kPink : white);
        }
        // A second cost counts when both its amount and its kind are positive; otherwise both of
        // its icons are hidden. confirmed uses the same pair of conditions before adding it to the
        // batch.
        if (request.price2 <= 0 || request.price2Kind <= 0) {
            for (const char* hidden : {"food_down", "dragon_down"})
                if (Widget* w = child(button, hidden)) w->setVisible(false);
            button->setBright(false);
        } else {
            UIUtil::setupLabelASAndIcon(mpMenu, child(button, "NC_food"), request.price2Kind, request.price2,
                                        held(request.price2Kind) < request.price2 ? kPink : white);
            // A medal price replaces the food one, so the food icon is hidden to keep the two from
            // showing together.
            if (request.price2Kind == kDragonMedal)
                if (Widget* w = child(button, "food_down")) {
                    w->setVisible(false);
                    w->setTouchEnabled(false);
                }
            if (!top) CastlePreview::setLabel(button, "SL_LvUP!!", UIUtil::textOf("LEVEL_UP!!"), white);
        }
    }
}

// The frame's back and close buttons are checked before the current step, so they work even while
// a dialog is waiting.
void CsltUICastleEdit::update(float dt) {
    GUIBase::update(dt);
    if (mbClosed) return;
    const bool back = CslTown::LabScreenUtil::isFrameBackPushed();
    if (back || CslTown::LabScreenUtil::isFrameClosePushed()) {
        // close() reads this flag to decide whether the vault is touched, so it has to be set
        // first.
        mbBack = back;
        // Both the frame's push and the released name are cleared, so this press is not read again
        // by whoever polls next.
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->clearPushed();
        if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
        close();
        return;
    }
    retain();  // a step may close the screen
    switch (mStep) {
        case STEP_MAIN: updateMain(); break;
        case STEP_LACK_COST: updateLackCost(); break;
        case STEP_LACK_RUBY: updateLackRuby(); break;
        case STEP_LACK_MEDAL: updateLackMedal(); break;
        default: break;
    }
    release();
}

// Decides what follows an accepted confirmation, using the prices stored in mRequest when the
// button was pressed. Capacity is checked before holdings, because a cost above the maximum cannot
// be met by buying the missing part.
void CsltUICastleEdit::confirmed() {
    const CslTown::UIRampartDialog::RAMPART_PARAM& r = mRequest;
    CslTown::ResBatch batch;
    batch.setResUnit(r.priceKind, r.price);
    if (r.price2 > 0 && r.price2Kind > 0) batch.setResUnit(r.price2Kind, r.price2);
    if (batch.isOverageThanMaxRes(true)) {
        const bool keenOver = batch.isOverageThanMaxResByItemID(kKeen);
        // Code 1 names keen as the cost over its maximum, code 2 is used for the second resource.
        if (mpController) mpController->setWarnTextCost(keenOver ? 1 : 2);
        return;
    }
    if (!batch.isShortage(true)) {
        startPartLvUp(r.kind, false);
        close();
        return;
    }
    mRubyPrice = batch.calcNeedRuby();
    const char* textID = CslTown::UIRampartDialog::dialogIDOf(r.kind);
    // With a price of 500 and 320 held this is 180; a covered price gives zero or less, which the
    // keen branch below tests for.
    const int keenMissing = r.price - held(kKeen);
    if (r.price2Kind == kFood) {
        engine::safeAssign(mpLack, UILackDialog::create());
        if (mpLack && mpLack->customOpen(textID, nullptr, keenMissing, r.price2 - held(kFood), 0, mRubyPrice,
                                         dialogLayer(), false, false)) {
            mStep = STEP_LACK_COST;
            return;
        }
    } else if (keenMissing > 0 && r.price2 - held(kDragonMedal) < 1) {
        engine::safeAssign(mpLack, UILackDialog::create());
        if (mpLack && mpLack->keenOpen(textID, nullptr, keenMissing, mRubyPrice, dialogLayer())) {
            mStep = STEP_LACK_COST;
            return;
        }
    } else if (r.price2Kind == kDragonMedal && r.price2 - held(kDragonMedal) > 0) {
        engine::safeAssign(mpMedal, UIUtil::createShortageDMedalDlg(r.price2 - held(kDragonMedal), "", nullptr));
        if (mpMedal) {
            mStep = STEP_LACK_MEDAL;
            return;
        }
    }
    // A cost mix no dialog covers: say so and let the player choose again.
    CastlePreview::drop(mpLack);
    // Also reached when a shortage dialog could not be created or opened, which is why mpLack is
    // dropped just before.
    if (mpController) mpController->setWarnText(UIUtil::textOf("WARN_LESS_COST").c_str(), 2.f, kWarnRed);
    mStep = STEP_MAIN;
}

// While a confirmation is open no button is read. Otherwise the last released name is matched
// against the three purchase buttons.
void CsltUICastleEdit::updateMain() {
    if (mpConfirm) {
        if (CastlePreview::isCancelled(mpConfirm)) {
            CastlePreview::drop(mpConfirm);
        } else if (mpConfirm->getLastButton() == UIDialogBase::DLG_BTN_OK) {
            // The confirmation goes before confirmed() runs, since that call may open another
            // dialog or close the whole screen.
            CastlePreview::drop(mpConfirm);
            confirmed();
        } else if (mpConfirm->getState() == UIDialogBase::STATE_CLOSED) {
            CastlePreview::drop(mpConfirm);
        }
        return;
    }
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released) return;
    const std::string name = released;
    for (int part = 0; part < 3; ++part) {
        const std::string button = std::string(kMenuName) + "." + kParts[part].purchase;
        // Compares the beginning of the name, so a release whose name continues after the button's
        // name counts as well.
        if (name.compare(0, button.size(), button) != 0) continue;
        input->clearLastReleased();
        // Read afresh at the press, so the confirmation and the later purchase work from the same
        // level and prices.
        mRequest = requestOf(part);
        if (mRequest.price != 0) {
            engine::safeAssign(mpConfirm, CslTown::UIRampartDialog::create(dialogLayer(), mRequest));
        } else {
            Sound::SoundManager::playSE4UI_Ok();
            if (mpController) mpController->setWarnText(UIUtil::textOf(kParts[part].maxWarning).c_str(), 2.f, kWarnRed);
        }
        return;
    }
}

// pollLack watches the ruby offer. A cancel returns to the buttons, a notice moves on to the step
// that waits for mpRubyNotice, and an agreement to pay starts the level-up with rubies and closes
// the screen.
void CsltUICastleEdit::updateLackCost() {
    switch (CastlePreview::pollLack(mpLack, mpRubyNotice, CslTown::UIRampartDialog::dialogIDOf(mRequest.kind),
                                    mRubyPrice, dialogLayer())) {
        case CastlePreview::LACK_CANCELLED: mStep = STEP_MAIN; break;
        case CastlePreview::LACK_NOTICE: mStep = STEP_LACK_RUBY; break;
        case CastlePreview::LACK_PAY:
            startPartLvUp(mRequest.kind, true);
            close();
            break;
        default: break;
    }
}

// Waits for the ruby notice to be cancelled or closed, then returns to the buttons with nothing
// bought.
void CsltUICastleEdit::updateLackRuby() {
    if (!CastlePreview::isCancelled(mpRubyNotice) && mpRubyNotice->getState() != UIDialogBase::STATE_CLOSED) return;
    CastlePreview::drop(mpRubyNotice);
    mStep = STEP_MAIN;
}

// Cancel, ok and a finished close all end the medal notice alike; the player has to press a
// purchase button again.
void CsltUICastleEdit::updateLackMedal() {
    if (!CastlePreview::isCancelled(mpMedal) && mpMedal->getLastButton() != UIDialogBase::DLG_BTN_OK &&
        mpMedal->getState() != UIDialogBase::STATE_CLOSED)
        return;
    CastlePreview::drop(mpMedal);
    mStep = STEP_MAIN;
}

// May be called repeatedly; mbClosed lets the first call through and also stops later updates.
void CsltUICastleEdit::close() {
    if (mbClosed) return;
    mbClosed = true;
    // Leaving the parent can drop the last outside reference, so the screen holds itself until the
    // end of this method.
    retain();
    CastlePreview::drop(mpConfirm);
    CastlePreview::drop(mpLack);
    CastlePreview::drop(mpRubyNotice);
    CastlePreview::drop(mpMedal);
    CastlePreview::closeFrame(mpPreview, mpMenu);
    if (mbBack)
        if (CslTown::VaultTouchCtrl* vault = CslTown::VaultTouchCtrl::mpInstance) vault->touched();
    // Clears the registration when it still points here, so an instance that has taken over keeps
    // its place.
    if (Singleton<CsltUICastleEdit>::mpInstance == this) Singleton<CsltUICastleEdit>::mpInstance = nullptr;
    removeFromParent();
    release();
}
