/*
 * Builds the castle picture and serves the screens around it. Piece ids are first resolved to real
 * equipment, then a field is made, its scroll and zoom are fixed, and models and signboards are
 * hung on its object plane. The other helpers open and close the shared window frame, pause and
 * resume the town, poll the lack dialogs and fill widgets of a layout. The frame's content and the
 * menu are handed out retained. Closing the frame releases the preview and the menu through the
 * caller's pointers, so the caller must hold a reference of its own to the preview.
 */
#include "CastleTown/CastlePreview.h"

#include <algorithm>
#include <string>

#include "Battle/Client/BattleFieldLayer.h"
#include "Battle/Client/BattleFieldPlane.h"
#include "CastleTown/BuildingNode.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MasterData/MasterBuguCastle.h"
#include "CastleTown/MasterData/MasterCannon.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/MasterData/MasterWall.h"
#include "CastleTown/ObjNode.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/ui/UILackDialog.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/GUIBase.h"
#include "engine/render/LabelTTF.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widget.h"

namespace CslTown {

namespace {

using DataBase::MasterBuguCastle;

// The first index is the Variant and the second the wall part in the order side, gate, side, so
// the enum's numbers and these rows must change together. VARIANT_EDIT with part 1 gives "act07".
const char* const kWallAnms[3][3] = {{"act05B", "act07B", "act06B"},   // choice
                                     {"act05B", "act07B", "act06B"},   // equipped
                                     {"act05", "act07", "act06"}};     // edit
const char* const kCannonAnms[3] = {"stdB", "stdB", "std"};

// 40 x 0.7 shows the text at a size of 28 in the board's units; addBoardLabel changes the scale
// for low definition and for large widgets.
constexpr float kLabelFontSize = 40.f;
constexpr float kLabelScale = 0.7f;

DataBase::MasterData* master() { return DataBase::MasterData::sharedMasterData(); }

// An id below 1 means no piece and gives null without a lookup; the callers then leave the part
// out.
const MasterBuguCastle* pieceRecord(int id) {
    return id > 0 ? master()->mMasterBuguCastleArray.getMasterBuguCastleWithID(id, false) : nullptr;
}

// The record's sheet, when its name is one a file may have.
void loadSheet(const MasterBuguCastle& record) {
    // Tested before the suffix goes on, since an empty name would otherwise become the file name
    // ".plist".
    if (record.materialStoragePlist.empty()) return;
    const std::string sheet = record.materialStoragePlist + ".plist";
    if (isLoadableAssetName(sheet)) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
}

// The cache is asked first, so a frame that no loaded sheet holds gives null and never reaches the
// sprite factory. The sheet of a frame must therefore be loaded before this call.
engine::Sprite* frameSprite(const std::string& frame) {
    if (frame.empty() || !engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame)) return nullptr;
    return engine::Sprite::createWithSpriteFrameName(frame.c_str());
}

// The part's name on its board, in the board's own coordinates.
void addBoardLabel(engine::Sprite* board, const char* textID, const engine::Point& at) {
    if (!board) return;
    engine::LabelTTF* label = engine::LabelTTF::create(UIUtil::textOf(textID), "Helvetica-Bold", kLabelFontSize);
    if (!label) return;
    label->setColor(engine::Color3B(255, 255, 255));
    float scale = kLabelScale;
    engine::Point place = at;
    // Low definition halves the place, (81, 79) becoming (40.5, 39.5), and sets the scale to 0.3.
    // addSignSprite doubles the board in the same mode and the label, as its child, grows with it,
    // so the two rules must stay in step.
    if (BattleFieldLayerComponent::IsLowDefinition()) {
        scale = 0.3f;
        place = place * 0.5f;
    } else if (getWidgetScaleOnScreen() >= 1.5f) {
        // From a widget scale of 1.5 up the label is drawn at 0.7 x 2 = 1.4.
        scale *= 2.f;
    }
    label->setScale(scale);
    label->setPosition(place);
    board->addChild(label);
}

void addSignSprite(engine::Node* plane, engine::Sprite* sprite, const engine::Point& at) {
    if (!sprite) return;
    sprite->setPosition(at);
    if (BattleFieldLayerComponent::IsLowDefinition()) sprite->setScale(2.f);
    plane->addChild(sprite, CastlePreview::kModelZOrder);
}

// A point's place inside a widget: a container's children sit from its
// bottom-left corner, any other widget's from its anchor point.
engine::Point centreIn(engine::ui::Widget* widget) {
    // For a widget of 100 x 40 a layout gives (50, 20). Another widget gives (0, 0) with its
    // anchor in the middle and (50, 20) with its anchor at the bottom left.
    const engine::Size size = widget->getSize();
    if (dynamic_cast<engine::ui::Layout*>(widget)) return engine::Point(size.width / 2.f, size.height / 2.f);
    const engine::Point anchor = widget->getAnchorPoint();
    return engine::Point((0.5f - anchor.x) * size.width, (0.5f - anchor.y) * size.height);
}

}  // namespace

const engine::Point CastlePreview::kAnchor(0.03961f, 0.14053f);

// Without a player all three ids stay 0, which resolve and pieceRecord read as no piece.
CastlePreview::Pieces CastlePreview::equipped() {
    Pieces pieces;
    if (const PlayerInfo* player = GetCurrentPlayerInfo()) {
        pieces.centre = player->mBuguCastles.getEquipBuguCastleID(MasterBuguCastle::EType_CenterWall);
        pieces.side = player->mBuguCastles.getEquipBuguCastleID(MasterBuguCastle::EType_SideWall);
        pieces.cannon = player->mBuguCastles.getEquipBuguCastleID(MasterBuguCastle::EType_Cannon);
    }
    return pieces;
}

// Each part takes its default from the record of its own level, so the gate and the side walls may
// come from different wall records. Without a player, or without a record for the level, the id
// stays as given.
CastlePreview::Pieces CastlePreview::resolve(const Pieces& pieces) {
    Pieces out = pieces;
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return out;
    const CastleInfo& castle = player->mCastleInfo;
    // Only an unset id is filled: 0 with a default of 12 becomes 12, 5 stays 5, and a default of 0
    // changes nothing.
    auto orDefault = [](int& id, int fallback) {
        if (id < 1 && fallback >= 1) id = fallback;
    };
    if (const DataBase::MasterWall* wall = master()->mMasterWallArray.getRecord(castle.mCenterWallLv, false))
        orDefault(out.centre, wall->centerBguCslID);
    if (const DataBase::MasterWall* wall = master()->mMasterWallArray.getRecord(castle.mSideWallLv, false))
        orDefault(out.side, wall->sideBguCslID);
    if (const DataBase::MasterCannon* cannon = master()->mMasterCannonArray.getRecord(castle.mCannonLv, false))
        orDefault(out.cannon, cannon->cannonBguCslID);
    return out;
}

float CastlePreview::zoomFor(float widgetScale) { return (1.f + (widgetScale - 1.f) * 0.5f) * kZoomScale; }

DeployUnit::FieldLayer* CastlePreview::create(const Pieces& given, Variant variant) {
    // The ids are resolved before anything is built, so the field's own walls and the signboards
    // show the same pieces.
    const Pieces pieces = resolve(given);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int level = player ? player->getCastleLevel() : 1;
    DeployUnit::FieldLayer* field =
        DeployUnit::createMyCastleWallAndBattleField2(level, pieces.centre, pieces.side, true);
    if (!field) return nullptr;
    // The scroll is worked out from the layer position of cell (0, 0, 0) for the very zoom that is
    // set with it, so the two values belong together. The locks follow once the view is in place.
    if (BattleFieldLayer* view = field->getBattleFieldLayer()) {
        const float zoom = zoomFor(getWidgetScaleOnScreen());
        engine::Point cell;
        field->getCoordInfo().getLayerPos(cell, FXYH(0, 0, 0), false);
        Util::TouchesController& touches = view->getTouchesController();
        const engine::Point scroll = touches.calcScrollPosWithWinAnchorAndScale(kAnchor, cell, zoom);
        field->setScrollPosAndScale(scroll, zoom);
        touches.setLockX(true);
        field->setScrollAndZoomLocked();
    }
    // Side walls, the gate between them, side walls again.
    const int wallPieces[3] = {pieces.side, pieces.centre, pieces.side};
    // The index serves as place, animation column and part kind at once, so the gate must stay in
    // the middle of wallPieces, at index 1.
    for (int i = 0; i < 3; ++i) addWallPart(field, i, wallPieces[i], variant);
    addCannon(field, pieces.cannon, variant);
    field->setTouchScrollEnabled(false);
    return field;
}

// Without a record or an object plane the whole part is left out. A model or a sprite that cannot
// be made leaves out only itself.
void CastlePreview::addWallPart(DeployUnit::FieldLayer* field, int index, int pieceID, Variant variant) {
    const MasterBuguCastle* record = pieceRecord(pieceID);
    engine::Node* plane = field->getObjectPlane();
    if (!record || !plane) return;
    loadSheet(*record);
    const bool gate = index == 1;
    // The parts step down a diagonal: index 0 stands at (-750, 500), 1 at (-940, 300) and 2 at
    // (-1130, 100).
    const engine::Point at(-750.f - 190.f * static_cast<float>(index), 500.f - 200.f * static_cast<float>(index));
    if (ObjNode* model = ObjNode::createWithEquipIdx("CST_BLD", kWallAnms[variant][index], record->charaEquipID)) {
        model->setPosition(at);
        // The negative scale mirrors the wall models; the cannon's model is not mirrored.
        model->setScaleX(-1.f);
        plane->addChild(model, kModelZOrder);
    }
    const engine::Point sign = at + engine::Point(100.f, 20.f);
    // The three signs share one point and one z order, so the order of the calls is what stacks
    // them: the back panel, the record's board with its label, then the picture of the part's
    // kind.
    addSignSprite(plane, frameSprite("ui_const_img_kanban"), sign);
    engine::Sprite* board = frameSprite(record->materialStorageTex);
    addBoardLabel(board, gate ? "FRI_WALL_C" : "FRI_WALL_S", gate ? engine::Point(81.f, 79.f) : engine::Point(75.f, 81.f));
    addSignSprite(plane, board, sign);
    addSignSprite(plane, frameSprite(gate ? "ui_const_img_gate" : "ui_const_img_wall"), sign);
}

// Works like a wall part, but at fixed places instead of a step per index, and without the back
// panel under the board.
void CastlePreview::addCannon(DeployUnit::FieldLayer* field, int pieceID, Variant variant) {
    const MasterBuguCastle* record = pieceRecord(pieceID);
    engine::Node* plane = field->getObjectPlane();
    if (!record || !plane) return;
    if (ObjNode* model = ObjNode::createWithEquipIdx("CST_ADV2", kCannonAnms[variant], record->charaEquipID)) {
        model->setPosition(engine::Point(-800.f, 150.f));
        plane->addChild(model, kModelZOrder);
    }
    loadSheet(*record);
    const engine::Point sign(-720.f, 170.f);
    engine::Sprite* board = frameSprite(record->materialStorageTex);
    addBoardLabel(board, "FRI_CANNON", engine::Point(46.f, 134.f));
    addSignSprite(plane, board, sign);
    addSignSprite(plane, frameSprite("ui_const_img_can_kanban"), sign);
}

// Without the window frame it returns before anything is touched, so the HUD stays open and the
// screen keeps its z order.
engine::Node* CastlePreview::openFrame(GUIBase* screen, int titleIcon, const char* titleID) {
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (!frame) return nullptr;
    frame->setTitle(titleIcon, titleID, nullptr);
    frame->open(true, true, true);
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->close();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui_rmpt_icon.plist");
    screen->setLocalZOrder(frame->getBGZ() + 1);
    engine::Node* content = engine::Node::create();
    if (!content) return nullptr;
    // This reference is the caller's, besides whatever the frame holds; the caller has to release
    // it, as closeFrame does not take the content.
    content->retain();
    frame->setContent(content);
    return content;
}

GUIBase* CastlePreview::createMenu(const char* name, const char* layoutFile) {
    GUIBase* menu = GUIBase::create(name, layoutFile, engine::Point(0.f, 0.f), kModelZOrder, 6);
    if (!menu) return nullptr;
    // Keeps the menu alive while it has no parent yet; closeFrame gives this reference back.
    menu->retain();
    menu->setupTouchEvent();
    menu->setTouchEnabled(true);
    menu->setLocalZOrder(10);
    return menu;
}

// Types 1, 2 and 11 have counters of their own in the player record, so they must not go through
// the item count. Without a player the amount is 0.
int CastlePreview::held(int itemType) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return 0;
    switch (itemType) {
        case 1: return player->getKeenCount();
        case 2: return player->getFoodCount();
        case 11: return player->getDragonMedal();
        default: return player->getItemCount(itemType);
    }
}

// Each node leaves its parent before its reference is released, since the release may destroy it.
// The town resumes last, after the frame has been told to close. Null pointers are allowed, so a
// half-opened screen can be closed too.
void CastlePreview::closeFrame(DeployUnit::FieldLayer*& preview, GUIBase*& menu) {
    if (preview) preview->removeFromParent();
    engine::safeRelease(preview);
    if (menu) menu->removeFromParent();
    engine::safeRelease(menu);
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
    releaseTown();
}

// Stops three separate things: the field itself, the town's touches and the scrolling. releaseTown
// must undo the same three.
void CastlePreview::holdTown() {
    CastleTownMain* town = CastleTownMain::mpInstance;
    if (!town) return;
    town->PauseField(true);
    town->setTouchEnabled(false);
    town->getTouchesController().setMoveLockOn();
}

void CastlePreview::releaseTown() {
    // The HUD comes before the town check, so it opens again even when the town is gone.
    if (CslTownWidget* hud = CslTownWidget::mpInstance) hud->open();
    CastleTownMain* town = CastleTownMain::mpInstance;
    if (!town) return;
    town->PauseField(false);
    town->setTouchEnabled(true);
    town->getTouchesController().setMoveLockOff();
}

// A null dialog or one without a parent counts as cancelled too; a caller would otherwise wait for
// an answer that cannot come.
bool CastlePreview::isCancelled(const UIDialogBase* dialog) {
    return !dialog || dialog->isClosedByCloseButton() || !dialog->getParent();
}

// Only compares the rubies and takes none, so paying after LACK_PAY is the caller's part. With a
// price of 30 and 12 rubies held, the notice opens for the missing 18. Without a player the count
// is 0.
CastlePreview::ELackPoll CastlePreview::pollLack(UILackDialog*& lack, UILackDialog*& notice, const char* textID,
                                                 int rubyPrice, engine::Node* layer) {
    if (!lack) return LACK_CANCELLED;
    if (isCancelled(lack)) {
        drop(lack);
        return LACK_CANCELLED;
    }
    if (lack->getLastButton() != UIDialogBase::DLG_BTN_RUBY) return LACK_WAIT;
    drop(lack);
    const PlayerInfo* player = GetCurrentPlayerInfo();
    const int rubies = player ? player->getRubyCount() : 0;
    if (rubies >= rubyPrice) return LACK_PAY;
    engine::safeAssign(notice, UILackDialog::create());
    if (!notice) return LACK_CANCELLED;
    notice->shopOpen(textID, nullptr, rubyPrice - rubies, layer, false);
    return LACK_NOTICE;
}

bool CastlePreview::setLabel(engine::ui::Widget* root, const char* name, const std::string& text,
                             const engine::Color3B& colour) {
    engine::ui::Widget* widget = root ? GUIBase::getChildByNameRec(root, name) : nullptr;
    if (!widget) return false;
    auto* label = dynamic_cast<engine::ui::Label*>(widget);
    // A placeholder stays unseen: the text goes on a label of its own inside it.
    if (!label || GUIBase::isPlaceholderName(widget->getName())) {
        // The label is found again by its name, so later calls change its text instead of piling
        // up new labels.
        label = dynamic_cast<engine::ui::Label*>(widget->getChildByName(kPlaceholderLabel));
        if (!label) {
            label = engine::ui::Label::create();
            if (!label) return false;
            label->setName(kPlaceholderLabel);
            label->setFontName("Helvetica-Bold");
            label->setFontSize(20.f);
            label->setPosition(centreIn(widget));
            widget->addChild(label);
        }
    }
    label->setText(text);
    label->setColor(colour);
    return true;
}

void CastlePreview::setImage(engine::ui::Widget* root, const char* name, const std::string& frame) {
    engine::ui::Widget* place = root ? GUIBase::getChildByNameRec(root, name) : nullptr;
    engine::Sprite* picture = place ? frameSprite(frame) : nullptr;
    if (!picture) return;
    const engine::Size own = picture->getContentSize();
    const engine::Size room = place->getSize();
    // The smaller ratio keeps the whole picture inside: a 200 x 100 frame in a 100 x 100 widget is
    // scaled by min(0.5, 1) = 0.5. An empty frame skips the division and keeps its scale.
    if (own.width > 0.f && own.height > 0.f)
        picture->setScale(std::min(room.width / own.width, room.height / own.height));
    picture->setPosition(centreIn(place));
    place->addChild(picture);
}

}  // namespace CslTown
