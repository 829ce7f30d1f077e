/*
 * Offers the castle pieces the player does not own yet and starts making the selected one. init()
 * gathers the recipes by type and builds a row of buttons for each, with the first unlocked recipe
 * selected and priced. update() runs the steps: a purchase press copies the selection to mChosen
 * and opens a confirm dialog, then checkRampart() starts the making, refuses it, or opens the
 * dialog that offers rubies for what is missing. Starting to make a piece closes the screen, while
 * cancelled dialogs lead back to choosing.
 */
#include "CastleTown/UICastleRemodel.h"

#include <algorithm>
#include <cstdio>

#include "CastleTown/CastlePreview.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterBuguCastle.h"
#include "CastleTown/MasterData/MasterData.h"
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
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kBlack(0, 0, 0);
const engine::Color3B kWhite(255, 255, 255);
constexpr engine::Color3B kPink = CastlePreview::kShortColour;
const engine::Color3B kWarnRed(255, 24, 24);
constexpr int kKeen = 1;
constexpr int kFood = 2;
constexpr float kGap = 12.f;

// Names for one row. The row index is the master data type minus one, as
// recCmd_CastleMaterialCallBack() asks for type row + 1, so the order in kRows must follow the
// types.
struct RowNames {
    const char* area;
    const char* templ;
    const char* label;
    const char* textID;
};
const RowNames kRows[UICastleRemodel::kRowCount] = {
    {"null_gate", "CastleRemodel.button_gate", "text_gate", "FRI_WALL_C"},
    {"null_wall", "CastleRemodel.button_wall", "text_wall", "FRI_WALL_S"},
    {"null_cannon", "CastleRemodel.button_cannon", "text_cannon", "FRI_CANNON"}};

Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

void hide(Widget* parent, const char* name) {
    if (Widget* w = child(parent, name)) w->setVisible(false);
}

int held(int itemType) { return CastlePreview::held(itemType); }

// The purchase button has the same layout name in each area. setUpUI() renames it to this one,
// ending in 0, 1 or 2, so that a released name tells which row was bought from.
std::string purchaseName(int row) { return std::string(UICastleRemodel::kMenuName) + ".button_purchase" + std::to_string(row); }

}  // namespace

UICastleRemodel* UICastleRemodel::create() {
    return createTakingOver<UICastleRemodel>([] { return new UICastleRemodel(); });
}

// Drops the dialogs here as well, for a screen that is destroyed without close(). The preview
// leaves its parent before the hold on it is released.
UICastleRemodel::~UICastleRemodel() {
    CastlePreview::drop(mpConfirm);
    CastlePreview::drop(mpLack);
    CastlePreview::drop(mpRubyNotice);
    CastlePreview::drop(mpCouponNotice);
    if (mpPreview) mpPreview->removeFromParent();
    engine::safeRelease(mpPreview);
    engine::safeRelease(mpMenu);
    engine::safeRelease(mpContent);
}

// Dialogs go on the town's GUI layer; without a town controller they fall back to this screen's
// own parent.
engine::Node* UICastleRemodel::dialogLayer() const {
    MainController* town = MainController::mpInstance;
    return town ? town->getGUILayer() : getParent();
}

// False without a vault control, otherwise the vault's own answer.
bool UICastleRemodel::startMaking(int pieceID, bool useRuby) {
    VaultTouchCtrl* vault = VaultTouchCtrl::mpInstance;
    return vault && vault->tryStartBuguCastleMake(pieceID, useRuby);
}

bool UICastleRemodel::init() {
    if (!GUIBase::init()) return false;
    mpContent = CastlePreview::openFrame(this, kTitleIcon, "MTL_CASTLE_REMODEL");
    if (!mpContent) return false;
    setVisible(false);
    setTouchEnabled(true);
    scheduleUpdate();
    // Called directly with an empty value, since the function does not read its argument. It must
    // run before setUpUI(), which builds the rows from mRecipes.
    recCmd_CastleMaterialCallBack(Json::Value());
    // Shows the equipped pieces. Selecting a recipe does not change this preview.
    engine::safeAssign(mpPreview, CastlePreview::create(CastlePreview::equipped(), CastlePreview::VARIANT_EQUIPPED));
    if (mpPreview) {
        mpPreview->setVisible(false);
        mpContent->addChild(mpPreview, 0);
    }
    setUpUI();
    CastlePreview::holdTown();
    engine::log("UICastleRemodel: %zu gates, %zu side walls and %zu cannons to make", mRecipes[0].size(),
                mRecipes[1].size(), mRecipes[2].size());
    return true;
}

// Fills mRecipes from the master data and the player's level and pieces. Rows are cleared first,
// so another call would not double them, but the widgets and button names that setUpUI() stored in
// the recipes would be lost with them.
void UICastleRemodel::recCmd_CastleMaterialCallBack(const Json::Value&) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    // Without player data the level is 0, so recipes that ask for level 1 or more are locked.
    const int level = player ? player->getCastleLevel() : 0;
    std::vector<const DataBase::MasterBuguCastle*> records;
    for (int row = 0; row < kRowCount; ++row) {
        mRecipes[row].clear();
        DataBase::MasterData::sharedMasterData()->mMasterBuguCastleArray.getMasterBuguCastleWithEType(row + 1, records);
        for (const DataBase::MasterBuguCastle* record : records) {
            // Records switched off for display and pieces already owned are left out, so a row can
            // end up empty.
            if (!record || record->dispOff != 0) continue;
            if (player && player->getBuguCastleInfo(record->id)) continue;
            CastleRemodelMaterialParam recipe;
            recipe.ID = record->id;
            recipe.costType1 = record->unitType;
            recipe.costType2 = record->unitType2;
            recipe.cost1 = record->keen;
            recipe.cost2 = record->keen2;
            recipe.name = record->nameTID;
            recipe.icon = record->iconTex;
            recipe.castleLv = record->cslLv;
            // A recipe for castle level 8 is locked at level 7 and open from level 8 on. Locked
            // ones stay in the row to show the level they need.
            recipe.locked = level < record->cslLv;
            mRecipes[row].push_back(recipe);
        }
    }
}

// Builds the three rows and leaves each in one of two states: a selected recipe with its price on
// the purchase button, or the limit panel in place of that button.
void UICastleRemodel::setUpUI() {
    engine::safeRelease(mpMenu);
    mpMenu = CastlePreview::createMenu(kMenuName, kLayoutFile);
    if (!mpMenu) return;
    Widget* root = mpMenu->getRootWidget();
    CastlePreview::setLabel(root, "text_rare", UIUtil::textOf("LAB_TXT_RARE_COUPON_HAVE"), kBlack);
    UIUtil::setupLabelASAndIcon(mpMenu, child(root, "NC_doragon_0"), kRareCoupon, held(kRareCoupon), kWhite);
    for (int row = 0; row < kRowCount; ++row) {
        const RowNames& names = kRows[row];
        Widget* area = child(root, names.area);
        mRows[row] = area;
        CastlePreview::setLabel(root, names.label, UIUtil::textOf(names.textID), kBlack);
        if (!area) continue;
        // Must happen before select() below, because setResource() finds the button by its new
        // name.
        if (Widget* purchase = child(area, "CastleRemodel.button_purchase")) purchase->setName(purchaseName(row));
        // Hidden and untouchable to begin with; shown again further down when the row has nothing
        // to select.
        if (Widget* limit = child(area, "CastleRemodel.button_limit")) {
            limit->setVisible(false);
            limit->setTouchEnabled(false);
        }
        Widget* templ = child(area, names.templ);
        auto* scroll = dynamic_cast<engine::ui::ScrollView*>(child(area, "ScrollView"));
        if (!templ || !scroll) continue;
        const float w = templ->getSize().width;
        std::vector<CastleRemodelMaterialParam>& list = mRecipes[row];
        for (size_t j = 0; j < list.size(); ++j) {
            // A reference, because the widgets and the button name are kept in the recipe for
            // select() and updateChoose().
            CastleRemodelMaterialParam& recipe = list[j];
            Widget* button = templ->clone();
            if (!button) continue;
            recipe.button = button;
            recipe.check = child(button, "image_check");
            recipe.lock = child(button, "image_lock");
            if (recipe.check) recipe.check->setVisible(false);
            // With a template 100 wide the buttons sit at x = 100, 212 and 324, and the inner
            // container below becomes 3 * 112 + 100 = 436 wide.
            button->setPosition(engine::Point(static_cast<float>(j) * (w + kGap) + w, templ->getPosition().y));
            char name[96];
            // The position alone is enough as a suffix, since the template names in kRows already
            // differ per row.
            std::snprintf(name, sizeof name, "%s_%d", templ->getName().c_str(), static_cast<int>(j));
            recipe.buttonName = name;
            button->setName(name);
            button->setVisible(true);
            std::string text;
            // A locked recipe shows the required castle level instead of its name and is not set
            // up for touch.
            if (recipe.locked) {
                text = UIUtil::textOf("CASTLE_LV_TITLE") + std::to_string(recipe.castleLv);
                if (recipe.lock) recipe.lock->setVisible(true);
                button->setTouchEnabled(false);
            } else {
                text = UIUtil::textOf(recipe.name.c_str());
                if (recipe.lock) recipe.lock->setVisible(false);
                button->setTouchEnabled(true);
                InputManager::getInstance()->setupTouchEvent(button, nullptr);
            }
            CastlePreview::setLabel(button, "text_material", text, kBlack);
            CastlePreview::setImage(button, "null_material", recipe.icon);
            scroll->addChild(button);
        }
        scroll->setInnerContainerSize(engine::Size(static_cast<float>(list.size()) * (w + kGap) + w,
                                                   scroll->getInnerContainerSize().height));
        scroll->jumpToLeft();
        templ->removeFromParent();
        // Index of the first unlocked recipe, or -1: with locked, open, open it is 1. The loop
        // stops as soon as one is found.
        int open = -1;
        for (size_t j = 0; j < list.size() && open < 0; ++j)
            if (!list[j].locked) open = static_cast<int>(j);
        if (open >= 0) select(row, open);
        if (list.empty())
            if (Widget* dev = child(area, "frame_dev"))
                CastlePreview::setLabel(dev, "text_limit", UIUtil::textOf("CASTLE_REMODEL_MATERIAL_NONE"), kBlack);
        // True for an empty row as well as for one with only locked recipes. An empty row
        // therefore gets both texts, while a fully locked one gets just the limit panel.
        if (open < 0) {
            if (Widget* limit = child(area, "CastleRemodel.button_limit")) {
                limit->setVisible(true);
                limit->setTouchEnabled(true);
                CastlePreview::setLabel(limit, "text_limit", UIUtil::textOf("CASTLE_REMODEL_NONE"), kBlack);
            }
            // Looked up by the new name. With the button hidden and nothing selected, the row
            // can't start a purchase.
            if (Widget* purchase = child(area, purchaseName(row).c_str())) {
                purchase->setVisible(false);
                purchase->setTouchEnabled(false);
            }
        }
    }
    if (mpContent) mpContent->addChild(mpMenu, 10);
}

// Null for a row outside the range or without a selection. The pointer leads into mRecipes and is
// valid only until that row is filled again.
const UICastleRemodel::CastleRemodelMaterialParam* UICastleRemodel::getSelected(int row) const {
    if (row < 0 || row >= kRowCount) return nullptr;
    for (const CastleRemodelMaterialParam& recipe : mRecipes[row])
        if (recipe.selected) return &recipe;
    return nullptr;
}

// Keeps one selection per row and updates its price. The index must lie within the row, as it is
// used unchecked at the end; both callers pass the position of an unlocked recipe.
void UICastleRemodel::select(int row, int index) {
    std::vector<CastleRemodelMaterialParam>& list = mRecipes[row];
    for (size_t j = 0; j < list.size(); ++j) {
        list[j].selected = static_cast<int>(j) == index;
        if (list[j].check) list[j].check->setVisible(list[j].selected);
    }
    setResource(list[static_cast<size_t>(index)], row);
}

// Draws the price on the row's purchase button and records in the recipe what the player holds.
// The held and affordable values go along into mChosen, where checkRampart() works out the missing
// amounts from them.
void UICastleRemodel::setResource(CastleRemodelMaterialParam& recipe, int row) {
    Widget* button = child(mRows[row], purchaseName(row).c_str());
    // Everything is hidden first, since the recipe shown before may have used the other
    // arrangement.
    for (const char* name : {"money_up", "food_down", "rare_down", "money_mid", "rare_mid", "NC_mid", "NC_up", "NC_down"})
        hide(button, name);
    auto show = [button](const char* name) {
        if (Widget* w = child(button, name)) w->setVisible(true);
    };
    // Shows one amount, white when the player has enough and pink when not.
    auto counter = [this, button](const char* name, int itemType, int amount, bool enough) {
        if (Widget* w = child(button, name)) {
            w->setVisible(true);
            UIUtil::setupLabelASAndIcon(mpMenu, w, itemType, amount, enough ? kWhite : kPink);
        }
    };
    recipe.held1 = held(recipe.costType1);
    recipe.held2 = recipe.costType2 > 0 && recipe.cost2 > 0 ? held(recipe.costType2) : 0;
    recipe.affordable1 = recipe.held1 >= recipe.cost1;
    // A missing second cost counts as affordable, so a recipe with a single cost is not reported
    // as short.
    recipe.affordable2 = recipe.held2 >= recipe.cost2 || recipe.cost2 <= 0 || recipe.costType2 <= 0;
    const bool second = recipe.costType2 > 0 && recipe.cost2 > 0;
    // Two price lines need keen as the first cost and a real second one. 500 keen plus 200 food
    // shows "money_up" over "food_down" with both counters; other recipes show their first cost in
    // the middle.
    if (recipe.costType1 == kKeen && second) {
        show(recipe.costType2 == kRareCoupon ? "rare_down" : "food_down");
        show("money_up");
        counter("NC_up", recipe.costType1, recipe.cost1, recipe.affordable1);
        counter("NC_down", recipe.costType2, recipe.cost2, recipe.affordable2);
    } else {
        show(recipe.costType1 == kRareCoupon ? "rare_mid" : "money_mid");
        counter("NC_mid", recipe.costType1, recipe.cost1, recipe.affordable1);
    }
}

// Price in rubies for what is missing. Rare coupons are left out of the batch in either cost slot,
// so the result never includes them; checkRampart() handles missing coupons before it offers
// rubies.
int UICastleRemodel::rubyPriceOf(const CastleRemodelMaterialParam& recipe) {
    ResBatch batch;
    if (recipe.costType1 != kRareCoupon) batch.setResUnit(recipe.costType1, recipe.cost1);
    if (recipe.costType2 > 0 && recipe.cost2 > 0 && recipe.costType2 != kRareCoupon)
        batch.setResUnit(recipe.costType2, recipe.cost2);
    batch.isShortage(true);
    return batch.calcNeedRuby();
}

// Decides what a confirmed purchase leads to. The order counts: the storage limit first, then a
// batch without shortage, then missing coupons, and only then the ruby offer.
void UICastleRemodel::checkRampart() {
    const CastleRemodelMaterialParam& r = mChosen;
    ResBatch batch;
    batch.setResUnit(r.costType1, r.cost1);
    if (r.costType2 > 0 && r.cost2 > 0) batch.setResUnit(r.costType2, r.cost2);
    mRubyPrice = rubyPriceOf(r);
    // Set in advance, so that every early return below leaves the player choosing. Only an opened
    // lack dialog changes it.
    mStep = STEP_CHOOSE;
    MainController* town = MainController::mpInstance;
    // Comes before the shortage tests, so a cost over the maximum gets a warning and no ruby
    // offer.
    if (batch.isOverageThanMaxRes(true)) {
        if (town) town->setWarnTextCost(batch.isOverageThanMaxResByItemID(kKeen) ? 1 : 2);
        return;
    }
    // Nothing is missing, so the piece is made from held resources. close() may run here because
    // update() holds the screen during the step.
    if (!batch.isShortage(true)) {
        startMaking(r.ID, false);
        close();
        return;
    }
    // Coupons can be either cost. With 5 needed and 3 held the notice opens and the purchase ends,
    // as the ruby price does not cover coupons. The step remains STEP_CHOOSE, which also drops the
    // notice later.
    const bool couponsShort = (r.costType2 == kRareCoupon && r.held2 < r.cost2) ||
                              (r.costType1 == kRareCoupon && r.held1 < r.cost1);
    if (couponsShort) {
        engine::safeAssign(mpCouponNotice, UITextDialog::createAndOpen("DLT_MSG_shortage_rare_bugu_coupon",
                                                                       dialogLayer(), nullptr, nullptr));
        return;
    }
    // What is held beyond a cost is missing nothing: the surplus is no shortage of its own.
    const int keenMissing = r.costType1 == kKeen ? std::max(0, r.cost1 - r.held1) : 0;
    // Stays 0 without a second cost or when that cost is coupons, so the dialog can still open for
    // keen alone. -1 marks a second cost of another type and keeps the dialog closed.
    int foodMissing = 0;
    if (r.costType2 == kFood) foodMissing = std::max(0, r.cost2 - r.held2);
    else if (r.costType2 > 0 && r.costType2 != kRareCoupon && r.cost2 > 0) foodMissing = -1;  // no dialog covers it
    if (r.costType1 == kKeen && foodMissing >= 0 && (keenMissing > 0 || foodMissing > 0)) {
        engine::safeAssign(mpLack, UILackDialog::create());
        // The step changes only once the dialog has opened. If it fails, the dialog is dropped and
        // the warning below is shown instead.
        if (mpLack && mpLack->customOpen(kTextID, nullptr, keenMissing, foodMissing, 0, mRubyPrice, dialogLayer(),
                                         false, false)) {
            mStep = STEP_LACK;
            return;
        }
        CastlePreview::drop(mpLack);
    }
    // A cost mix no dialog covers: say so and let the player choose again.
    if (town) town->setWarnText(UIUtil::textOf("WARN_LESS_COST").c_str(), 2.f, kWarnRed);
}

// Handles one released button per frame: a purchase button opens the confirm dialog, an unlocked
// recipe becomes the selection. Names that match neither are not cleared.
void UICastleRemodel::updateChoose() {
    InputManager* input = Singleton<InputManager>::mpInstance;
    const char* released = input ? input->getLastReleasedName(false) : nullptr;
    if (!released) return;
    const std::string name = released;
    for (int row = 0; row < kRowCount; ++row) {
        if (name.find(purchaseName(row)) != std::string::npos) {
            input->clearLastReleased();
            const CastleRemodelMaterialParam* recipe = getSelected(row);
            if (!recipe) return;
            // A copy, so the purchase keeps its recipe through the dialogs. The widget pointers
            // are cleared because only the entries in mRecipes drive the buttons.
            mChosen = *recipe;
            mChosen.button = mChosen.check = mChosen.lock = nullptr;
            UIRemodelConfirmDialog::PlayerCostData data;
            data.enough1 = recipe->affordable1;
            data.enough2 = recipe->affordable2;
            data.castleEquipID = recipe->ID;
            engine::safeAssign(mpConfirm, UIRemodelConfirmDialog::create(dialogLayer(), data));
            // If the dialog can't be created, the screen simply goes on choosing.
            mStep = mpConfirm ? STEP_CONFIRM : STEP_CHOOSE;
            return;
        }
        std::vector<CastleRemodelMaterialParam>& list = mRecipes[row];
        for (size_t j = 0; j < list.size(); ++j) {
            // Locked recipes are skipped, so select() never receives one from here.
            if (list[j].locked || name.find(list[j].buttonName) == std::string::npos) continue;
            Sound::SoundManager::playSE4UI_Ok();
            select(row, static_cast<int>(j));
            input->clearLastReleased();
            return;
        }
    }
}

// Runs one step, then looks at the frame buttons. From retain() to release() the function must not
// return early, or the extra hold would never be given back.
void UICastleRemodel::update(float dt) {
    GUIBase::update(dt);
    if (mbClosed) return;
    retain();  // a step may close the screen
    switch (mStep) {
        case STEP_SHOW:
            if (CslTownWidget* hud = CslTownWidget::mpInstance) {
                // The town display makes way here; close() turns its ruby button on again.
                hud->closeWithoutGauges();
                // Rubies are bought through this screen's own offers while it shows.
                hud->setRubyButtonEnabled(false);
            }
            setVisible(true);
            if (mpPreview) mpPreview->setVisible(true);
            if (InputManager* input = Singleton<InputManager>::mpInstance) input->clearLastReleased();
            mStep = STEP_CHOOSE;
            break;
        case STEP_CHOOSE:
            // The coupon notice has no step of its own: it is cleaned up here while the choosing
            // goes on.
            if (mpCouponNotice && (CastlePreview::isCancelled(mpCouponNotice) ||
                                   mpCouponNotice->getState() == UIDialogBase::STATE_CLOSED))
                CastlePreview::drop(mpCouponNotice);
            updateChoose();
            break;
        case STEP_CONFIRM:
            // Only the purchase buys; the close button and every other answer cancel.
            if (CastlePreview::isCancelled(mpConfirm)) {
                CastlePreview::drop(mpConfirm);
                mStep = STEP_CHOOSE;
            } else if (mpConfirm->getLastButton() == UIDialogBase::DLG_BTN_OK) {
                // The confirm dialog goes first, as checkRampart() may open another one. It needs
                // nothing from the dialog because mChosen already holds the recipe.
                CastlePreview::drop(mpConfirm);
                checkRampart();
            } else if (mpConfirm->getLastButton() != UIDialogBase::DLG_BTN_NONE ||
                       mpConfirm->getState() == UIDialogBase::STATE_CLOSED) {
                CastlePreview::drop(mpConfirm);
                mStep = STEP_CHOOSE;
            }
            break;
        case STEP_LACK:
            // The result of the poll picks the next step; other results leave the dialog open and
            // the step unchanged.
            switch (CastlePreview::pollLack(mpLack, mpRubyNotice, kTextID, mRubyPrice, dialogLayer())) {
                case CastlePreview::LACK_CANCELLED: mStep = STEP_CHOOSE; break;
                case CastlePreview::LACK_NOTICE: mStep = STEP_RUBY_NOTICE; break;
                case CastlePreview::LACK_PAY:
                    mStep = STEP_CHOOSE;
                    // The same start as in checkRampart(), but with rubies paying for what is
                    // missing.
                    startMaking(mChosen.ID, true);
                    close();
                    break;
                default: break;
            }
            break;
        case STEP_RUBY_NOTICE:
            if (CastlePreview::isCancelled(mpRubyNotice) || mpRubyNotice->getState() == UIDialogBase::STATE_CLOSED) {
                CastlePreview::drop(mpRubyNotice);
                mStep = STEP_CHOOSE;
            }
            break;
        default: break;
    }
    // Checked in each step, so the frame buttons also work while a dialog is open. The mbClosed
    // test is needed because a step above may already have closed the screen. Close and back do
    // the same here.
    if (!mbClosed && (LabScreenUtil::isFrameClosePushed() || LabScreenUtil::isFrameBackPushed())) {
        if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->clearPushed();
        close();
    }
    release();
}

// Runs once. It drops whatever dialogs are still open, so leaving in the middle of a purchase ends
// that purchase too.
void UICastleRemodel::close() {
    if (mbClosed) return;
    mbClosed = true;
    // A hold of its own, so the members stay usable up to release() even when the caller has not
    // retained the screen.
    retain();
    CastlePreview::drop(mpConfirm);
    CastlePreview::drop(mpLack);
    CastlePreview::drop(mpRubyNotice);
    CastlePreview::drop(mpCouponNotice);
    CastlePreview::closeFrame(mpPreview, mpMenu);
    // Undoes the lock from STEP_SHOW; without it the town would keep a disabled ruby button.
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->setRubyButtonEnabled(true);
    if (Singleton<UICastleRemodel>::mpInstance == this) Singleton<UICastleRemodel>::mpInstance = nullptr;
    removeFromParent();
    release();
}

}  // namespace CslTown
