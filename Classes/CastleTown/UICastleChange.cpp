/*
 * Lets the player pick one owned castle piece per type and sends the choice when the screen is
 * left. init() reads the equipped IDs into mChosen, builds the preview from them and clones one
 * button per owned piece. update() is a step machine that moves at most one step per frame: a
 * released button changes mChosen, then the preview is torn down and rebuilt behind a black cover.
 * Leaving goes through sendCmd_CastleChange(), which either closes at once or waits for the answer
 * in recCmd_CastleChangeCallBack(). close() ends both paths and decides whether the town is
 * entered again.
 */
#include "CastleTown/UICastleChange.h"

#include <cstdio>

#include "CastleTown/ActCmdCastleDressUp.h"
#include "CastleTown/ActCmdMgr.h"
#include "CastleTown/CastlePreview.h"
#include "CastleTown/CastleTouchCtrls.h"
#include "CastleTown/CastleTownMain.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/CslTownWidget.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterBuguCastle.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/lab/LabScreenUtil.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/ErrorDialog.h"
#include "GUI/InputManager.h"
#include "GUI/WaitingMark.h"
#include "GUI/Widgets/GUIScale9Sprite.h"
#include "Util/SaveData.h"
#include "Util/Sound/SoundManager.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kBlack(0, 0, 0);

// Layout and text names for one type. The position in kTypes is the type number minus one, and the
// same index is used for mPieces, mNewCounts and mChosen, so the order of the entries must not
// change.
struct TypeNames {
    const char* area;
    const char* templ;
    const char* badgeFrame;
    const char* label;
    const char* textID;
};
// Gate, side walls, cannon.
const TypeNames kTypes[UICastleChange::kTypeCount] = {
    {"null_gate", "CastleChange.button_gate", "frame_gate", "text_gate", "FRI_WALL_C"},
    {"null_wall", "CastleChange.button_wall", "frame_wall", "text_wall", "FRI_WALL_S"},
    {"null_cannon", "CastleChange.button_cannon", "frame_cannon", "text_cannon", "FRI_CANNON"}};

// Space before the first button and between neighbours.
constexpr float kGap = 12.f;

// A null parent gives null, so lookups can be nested without a check after each one.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

const DataBase::MasterBuguCastle* pieceRecord(int id) {
    return DataBase::MasterData::sharedMasterData()->mMasterBuguCastleArray.getMasterBuguCastleWithID(id, false);
}

}  // namespace

// The constructor is private; the lambda may call it because it is written inside a member
// function.
UICastleChange* UICastleChange::create() {
    return createTakingOver<UICastleChange>([] { return new UICastleChange(); });
}

// Gives back the holds on preview, menu and content. mpFade is missing here because the screen
// never retains it.
UICastleChange::~UICastleChange() {
    releaseField();
    engine::safeRelease(mpMenu);
    engine::safeRelease(mpContent);
}

// The order matters: the content must exist before cover, preview and menu can be added, and
// mChosen must be filled before setUpField() reads it. The screen stays hidden until STEP_SHOW
// runs in the first update.
bool UICastleChange::init() {
    if (!GUIBase::init()) return false;
    mpContent = CastlePreview::openFrame(this, kTitleIcon, "MTL_CASTLE_DECO");
    if (!mpContent) return false;
    setVisible(false);
    // The fade: a black cover over the whole window, under the menu.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    // Starts fully transparent. Depth 5 lies between the preview at 0 and the menu at 10, so a
    // fade darkens the castle but not the buttons. If the cover can't be created, mpFade stays
    // null and the fade steps pass straight through.
    if (engine::LayerColor* cover = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), win.width, win.height)) {
        mpFade = cover;
        mpContent->addChild(cover, 5);
    }
    setTouchEnabled(true);
    scheduleUpdate();
    for (int type = 1; type <= kTypeCount; ++type)
        if (const PlayerInfo* player = GetCurrentPlayerInfo())
            mChosen[index(type)] = player->mBuguCastles.getEquipBuguCastleID(type);
    setUpField();
    setUpUI();
    CastlePreview::holdTown();
    return true;
}

// Builds the preview from the current mChosen. Called by init() and again in STEP_REBUILD, after
// releaseField() has taken the old one away.
void UICastleChange::setUpField() {
    CastlePreview::Pieces pieces;
    pieces.centre = mChosen[0];
    pieces.side = mChosen[1];
    pieces.cannon = mChosen[2];
    engine::safeAssign(mpPreview, CastlePreview::create(pieces, CastlePreview::VARIANT_CHOICE));
    if (!mpPreview || !mpContent) return;
    // Hidden during the first build, as STEP_SHOW reveals it later; a rebuild happens in
    // STEP_REBUILD and is visible at once, under the opaque cover.
    mpPreview->setVisible(mStep != STEP_SHOW);
    mpContent->addChild(mpPreview, 0);
}

void UICastleChange::releaseField() {
    if (!mpPreview) return;
    mpPreview->removeFromParent();
    engine::safeRelease(mpPreview);
}

// Sorts the owned pieces by type into mPieces, then clones a button for each. The menu joins the
// content only at the end, when its rows are filled.
void UICastleChange::setUpUI() {
    engine::safeRelease(mpMenu);
    mpMenu = CastlePreview::createMenu(kMenuName, kLayoutFile);
    if (!mpMenu) return;
    Widget* root = mpMenu->getRootWidget();
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (player)
        for (BuguCastleInfo* owned : player->mBuguCastles) {
            const DataBase::MasterBuguCastle* record = owned ? pieceRecord(owned->mBuguID) : nullptr;
            // Pieces without a usable record or with a type outside 1 to 3 get no button. They
            // also skip the block below, so they are not marked as checked.
            if (!record || record->id <= 0 || record->type < 1 || record->type > kTypeCount) continue;
            MaterialParamData piece;
            piece.ID = record->id;
            piece.chosen = owned->mEquip >= 1;
            piece.nameTID = record->nameTID;
            piece.icon = record->iconTex;
            // A piece counts as new once: it is marked checked here, while isNew keeps the fact
            // for this visit's mark and badge.
            if (!owned->mChecked) {
                owned->checked(true);
                piece.isNew = true;
                ++mNewCounts[index(record->type)];
            }
            mPieces[index(record->type)].push_back(piece);
        }
    // One save after the loop covers every checked flag set in it.
    Util::SaveData::save();
    for (int i = 0; i < kTypeCount; ++i) {
        const TypeNames& names = kTypes[i];
        Widget* area = child(root, names.area);
        Widget* templ = child(area, names.templ);
        auto* scroll = dynamic_cast<engine::ui::ScrollView*>(child(area, "ScrollView"));
        CastlePreview::setLabel(root, names.label, UIUtil::textOf(names.textID), kBlack);
        if (!templ || !scroll) continue;
        if (Widget* mark = child(templ, "frame_equip")) mark->setVisible(false);
        const float w = templ->getSize().width;
        std::vector<MaterialParamData>& list = mPieces[i];
        for (size_t k = 0; k < list.size(); ++k) {
            // Taken by reference because mark and buttonName are written back for
            // chooseReleased(). A piece whose button was never made keeps an empty buttonName.
            MaterialParamData& piece = list[k];
            Widget* button = templ->clone();
            if (!button) continue;
            piece.mark = child(button, "frame_equip");
            if (piece.mark) piece.mark->setVisible(piece.chosen);
            // With a template 100 wide, the buttons sit at x = 62, 174 and 286.
            button->setPosition(
                engine::Point(kGap + w / 2.f + static_cast<float>(k) * (w + kGap), templ->getPosition().y));
            CastlePreview::setImage(button, "null_material", piece.icon);
            CastlePreview::setLabel(button, "text_material", UIUtil::textOf(piece.nameTID.c_str()), kBlack);
            if (piece.isNew)
                if (GUINewMarkImg* mark = GUINewMarkImg::create()) {
                    mark->setTouchEnabled(false);
                    mark->setScale(0.5f);
                    mark->setPosition(engine::Point(16.f, -24.f));
                    button->addChild(mark, 10);
                }
            char name[96];
            // The name carries type index and position, so the first side wall ends in "_1_0". The
            // same buffer goes to the piece and to the button, so both agree even if snprintf cuts
            // a long name.
            std::snprintf(name, sizeof name, "%s_%d_%d", templ->getName().c_str(), i, static_cast<int>(k));
            piece.buttonName = name;
            button->setName(name);
            button->setVisible(true);
            InputManager::getInstance()->setupTouchEvent(button, nullptr);
            scroll->addChild(button);
        }
        const float inner = kGap + w / 2.f + static_cast<float>(list.size()) * (w + kGap);
        // The inner container only grows. Three pieces of width 100 need 12 + 50 + 3 * 112 = 398;
        // a wider container from the layout is kept, and so is its height.
        if (inner > scroll->getInnerContainerSize().width)
            scroll->setInnerContainerSize(engine::Size(inner, scroll->getInnerContainerSize().height));
        scroll->jumpToLeft();
        if (mNewCounts[i] > 0)
            if (Widget* frame = child(area, names.badgeFrame))
                if (GUIBadge* badge = createBadge(frame, 0, mNewCounts[i]))
                    badge->setPositionX(8.f + frame->getSize().width / 2.f);
        // The template has served for size, position and name by now, and leaves so that only the
        // clones remain in the row.
        templ->removeFromParent();
    }
    if (mpContent) mpContent->addChild(mpMenu, 10);
}

// True only when the choice really changed, which is what starts the fade. Marks are cleared
// within the one type, so the other two types keep their pieces.
bool UICastleChange::chooseReleased(const std::string& released) {
    for (int i = 0; i < kTypeCount; ++i)
        for (MaterialParamData& piece : mPieces[i]) {
            // The empty check is needed because find() with an empty string matches at position 0,
            // which would make a piece without a button answer to every release.
            if (piece.buttonName.empty() || released.find(piece.buttonName) == std::string::npos) continue;
            if (piece.chosen) return false;
            for (MaterialParamData& other : mPieces[i]) {
                other.chosen = false;
                if (other.mark) other.mark->setVisible(false);
            }
            piece.chosen = true;
            if (piece.mark) piece.mark->setVisible(true);
            mChosen[i] = piece.ID;
            Sound::SoundManager::playSE4UI_Ok();
            return true;
        }
    return false;
}

void UICastleChange::update(float dt) {
    GUIBase::update(dt);
    if (mbClosed) return;
    InputManager* input = Singleton<InputManager>::mpInstance;
    switch (mStep) {
        case STEP_SHOW:
            setVisible(true);
            if (mpPreview) mpPreview->setVisible(true);
            if (input) input->clearLastReleased();
            mStep = STEP_CHOOSE;
            break;
        case STEP_CHOOSE: {
            const char* released = input ? input->getLastReleasedName(false) : nullptr;
            if (released && *released) {
                // Copied before clearLastReleased() is called, so the name does not depend on the
                // input manager's buffer.
                const std::string name = released;
                // Only a release that belongs to a piece is cleared. Others stay with the input
                // manager, and the frame buttons are still polled below.
                bool piece = false;
                for (int i = 0; i < kTypeCount && !piece; ++i)
                    for (const MaterialParamData& p : mPieces[i])
                        if (!p.buttonName.empty() && name.find(p.buttonName) != std::string::npos) piece = true;
                if (piece) {
                    input->clearLastReleased();
                    if (chooseReleased(name)) mStep = STEP_FADE_OUT;
                    else return;  // the chosen one again: nothing this frame
                }
            }
            break;
        }
        // 51 is added per frame: 51, 102, 153, 204, 255. The sixth frame would reach 306, so the
        // opacity stays at 255 and the old preview is released under a full cover.
        case STEP_FADE_OUT:
            if (mpFade) {
                const int next = mpFade->getOpacity() + kFadeStep;
                if (next > 255) mStep = STEP_RELEASE;
                else mpFade->setOpacity(static_cast<unsigned char>(next));
            } else {
                mStep = STEP_RELEASE;
            }
            break;
        case STEP_RELEASE:
            releaseField();
            mStep = STEP_REBUILD;
            break;
        case STEP_REBUILD:
            setUpField();
            mStep = STEP_SETTLE;
            break;
        // Leaves one frame between building the new preview and uncovering it.
        case STEP_SETTLE:
            mStep = STEP_FADE_IN;
            break;
        case STEP_FADE_IN: {
            const int next = mpFade ? mpFade->getOpacity() - kFadeStep : 0;
            // Clamped at 0, because a negative value cast to unsigned char would wrap to a nearly
            // opaque one. From 255 the cover is gone after five frames.
            if (mpFade) mpFade->setOpacity(static_cast<unsigned char>(next > 0 ? next : 0));
            if (next <= 0) {
                mStep = STEP_CHOOSE;
                if (input) input->clearLastReleased();
            }
            break;
        }
        default:
            return;  // leaving
    }
    // Polled during the fades too, so the player can leave in the middle of one. Either call may
    // close the screen and drop it, so nothing may use members afterwards.
    if (LabScreenUtil::isFrameClosePushed()) {
        sendCmd_CastleChange();
    } else if (LabScreenUtil::isFrameBackPushed()) {
        // Set before the call, because close() may run inside it and reads the flag.
        mbBack = true;
        sendCmd_CastleChange();
    }
}

// Compares with what the player wears now, so choosing another piece and then going back to the
// first one counts as no change. A type with nothing worn is ignored, as in applyChoice().
bool UICastleChange::isChange() const {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return false;
    for (int type = 1; type <= kTypeCount; ++type) {
        const int worn = player->mBuguCastles.getEquipBuguCastleID(type);
        const int chosen = mChosen[index(type)];
        if (worn > 0 && worn != chosen && player->getBuguCastleInfo(chosen)) return true;
    }
    return false;
}

void UICastleChange::sendCmd_CastleChange() {
    // Clears the press that led here so it is not read again.
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->clearPushed();
    // mbReentry serves twice: here it decides whether a command is needed, and in close() whether
    // the town is entered again. It must therefore be reset when nothing is sent.
    mbReentry = isChange();
    // In this step update() returns before polling the frame buttons, so a second press can't send
    // the command twice.
    mStep = STEP_LEAVING;
    MainController* town = MainController::mpInstance;
    if (!mbReentry || !town) {
        mbReentry = false;
        close();
        return;
    }
    WaitingMark::waitOn();
    // Carries the choice for the three types, including those that did not change.
    ActCmdCastleDressUp cmd(mChosen[0], mChosen[1], mChosen[2]);
    cmd.setCallback(this, actcmd_selector(UICastleChange::recCmd_CastleChangeCallBack));
    town->addActCmd(cmd);
    town->sendActCmdForce();
}

// Moves the equip flags in the local player data after the command succeeded. It has to run before
// close(), which may enter the town again.
void UICastleChange::applyChoice() {
    PlayerInfo* player = GetCurrentPlayerInfo();
    if (!player) return;
    for (int type = 1; type <= kTypeCount; ++type) {
        BuguCastleInfo* worn = player->mBuguCastles.getEquipBuguCastleInfo(type);
        BuguCastleInfo* chosen = player->getBuguCastleInfo(mChosen[index(type)]);
        if (!worn || !chosen || worn == chosen) continue;
        worn->mEquip = 0;
        chosen->mEquip = 1;
    }
}

void UICastleChange::recCmd_CastleChangeCallBack(const Json::Value&) {
    // Comes before the mbClosed check, so the waiting mark turned on by the send goes away even if
    // the screen closed meanwhile.
    WaitingMark::waitOff();
    if (mbClosed) return;
    const int err = ActCmdMgr::msLastErr;
    if (err != 0) {
        // Every refusal is told: the castle keeps its pieces.
        ErrorDialog::createForCurScene("DLT_ERR_CONNECT", err, nullptr, nullptr);
        mStep = STEP_CHOOSE;
        mbReentry = false;
    } else {
        applyChoice();
    }
    close();
}

// Runs once; mbClosed is set first so that a nested or later call returns at once.
void UICastleChange::close() {
    if (mbClosed) return;
    mbClosed = true;
    retain();  // leaving the parent may drop the last hold
    if (mpFade) mpFade->removeFromParent();
    mpFade = nullptr;
    CastlePreview::closeFrame(mpPreview, mpMenu);
    // Entering the town again takes precedence over going back: after an accepted change the back
    // button does not reopen the castle's menu, while without a change it does.
    if (mbReentry) {
        if (CastleTownMain* town = CastleTownMain::mpInstance) town->reentry(false, false);
    } else if (mbBack) {
        if (HQTouchCtrl* hq = HQTouchCtrl::mpInstance) hq->openUI();
    }
    // Cleared only if it still points here, so that another instance registered meanwhile is not
    // lost.
    if (Singleton<UICastleChange>::mpInstance == this) Singleton<UICastleChange>::mpInstance = nullptr;
    removeFromParent();
    release();
}

}  // namespace CslTown
