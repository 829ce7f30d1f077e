/*
 * Supplies what the chat menu screens have in common: the window frame's back and close flags,
 * opening above that frame, text and master value lookups, and the drawing of class and strength
 * ranges. It keeps no state of its own beyond the controller reference and reads the frame, the
 * text manager and the master data at the moment of each call. The frame and the master data may
 * be absent, and the functions then fall back to false, 0 or a dash.
 */
#include "Chat/UIChatMenuBase.h"

#include <cstdio>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterData.h"
#include "Util/TextManager.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

const engine::Color3B kWhite(255, 255, 255);

// Accepts null, so the result of a widget lookup can be passed on unchecked.
void show(Widget* w, bool on) {
    if (w) w->setVisible(on);
}

// The cast gives null both for a null widget and for one that is not a label; either way nothing
// happens.
void setPlainLabel(Widget* w, const char* value) {
    if (auto* label = dynamic_cast<engine::ui::Label*>(w)) label->setText(value);
}

// PLIST means the name refers to a sprite frame, so its sheet must be loaded beforehand. An empty
// name keeps the present picture.
void loadFrame(Widget* w, const std::string& frame) {
    auto* image = dynamic_cast<engine::ui::ImageView*>(w);
    if (image && !frame.empty()) image->loadTexture(frame, engine::ui::TextureResType::PLIST);
}

}  // namespace

// Without a frame nothing can have been pushed, so the answer is false.
bool UIChatMenuBase::isBackPushed() const {
    const CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    return frame && frame->isBackPushed();
}

bool UIChatMenuBase::isClosePushed() const {
    const CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    return frame && frame->isClosePushed();
}

void UIChatMenuBase::open() { openAboveFrame(this); }

void UIChatMenuBase::openAboveFrame(GUIBase* screen) {
    const CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    // With a layout order of 2 and a frame back layer at 10 the screen gets 13; without a frame it
    // gets 3.
    screen->setLocalZOrder(screen->getLayoutZOrder() + (frame ? frame->getBGZ() : 0) + 1);
    screen->guiOpen();
    screen->setVisible(true);
}

const char* UIChatMenuBase::text(const char* id) { return Util::TextManager::getInstance()->getText(id); }

int UIChatMenuBase::masterValue(int id) {
    DataBase::MasterData* m = DataBase::MasterData::existingMasterData();
    return m ? m->mMasterValueArray.getRecordValueByID(id, true) : 0;
}

// Tries the name as a path below the parent first and then searches the whole subtree for it. The
// result is also false when the label exists but no decorated text could be created.
bool UIChatMenuBase::setDecorated(Widget* parent, const char* path, const char* textId) {
    Widget* label = getChildByNameHierarchy(parent, path);
    if (!label) label = getChildByNameRec(parent, path);
    if (!label) return false;
    return createGUIStFont2Cache(label, text(textId)) != nullptr;
}

// Type 0 maps to STYLE_4 and types 1 to 3 to the id with their own number. Callers must handle
// null before passing the result to text().
const char* UIChatMenuBase::styleTextId(int styleType) {
    static const char* const kIds[] = {"GCHAT_RECRUITMENT_STYLE_4", "GCHAT_RECRUITMENT_STYLE_1",
                                       "GCHAT_RECRUITMENT_STYLE_2", "GCHAT_RECRUITMENT_STYLE_3"};
    return styleType >= 0 && styleType < 4 ? kIds[styleType] : nullptr;
}

// Type 0 stands for all times. The limit of 6 in the return has to follow the table's length.
const char* UIChatMenuBase::timeTextId(int activeTimeType) {
    static const char* const kIds[] = {"GCHAT_RECRUITMENT_TEXT_ALL",        "GCHAT_RECRUITMENT_ACTIVITY_TIME_1",
                                       "GCHAT_RECRUITMENT_ACTIVITY_TIME_2", "GCHAT_RECRUITMENT_ACTIVITY_TIME_3",
                                       "GCHAT_RECRUITMENT_ACTIVITY_TIME_4", "GCHAT_RECRUITMENT_ACTIVITY_TIME_5"};
    return activeTimeType >= 0 && activeTimeType < 6 ? kIds[activeTimeType] : nullptr;
}

// Fills two numbered frames per category, lower bound first. With classLo 3 and classHi 0, frame 1
// shows the pictures of league record 3 and frame 2 shows "-". A category the layout lacks is
// skipped.
void UIChatMenuBase::showBounds(Widget* root, int classLo, int classHi, int tsuyoLo, int tsuyoHi, bool groundTexture) {
    DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    char name[48];
    if (Widget* cate = getChildByNameRec(root, "class_cate")) {
        const int bounds[2] = {classLo, classHi};
        for (int n = 1; n <= 2; ++n) {
            const int v = bounds[n - 1];
            // Writes the numbered name into the shared buffer and looks it up at once, for example
            // "frame2_class_on" for n = 2. The buffer is overwritten by the next call, so only the
            // widget is kept.
            auto find = [&](const char* format) {
                std::snprintf(name, sizeof name, format, n);
                return getChildByNameRec(cate, name);
            };
            Widget* off = find("frame%d_class_off");
            Widget* on = find("frame%d_class_on");
            Widget* label = find("frame%d_class_text");
            Widget* pivot = find("frame%d_class_pivot");
            // An id from 1 up without a record ends like an unset bound: both leave league null
            // and show the dash.
            const DataBase::MasterLeague* league =
                v >= 1 && master ? master->mMasterLeagueArray.getRecord(v, false) : nullptr;
            if (!league) {
                show(off, true);
                show(on, false);
                show(pivot, false);
                setPlainLabel(label, "-");
                show(label, true);
                continue;
            }
            loadFrame(on, groundTexture ? league->groundTex : league->frameTex);
            loadFrame(pivot, league->textTex);
            // Both branches set the visibility of the same four widgets, so a class frame can be
            // refilled after showing the other state.
            show(off, false);
            show(label, false);
            show(on, true);
            show(pivot, true);
        }
        createGUIFontWithParent(cate, "NC_text", nullptr, "-", 1, 1, kWhite);
    }
    if (Widget* cate = getChildByNameRec(root, "tsuyop_cate")) {
        const int bounds[2] = {tsuyoLo, tsuyoHi};
        for (int n = 1; n <= 2; ++n) {
            const int v = bounds[n - 1];
            auto find = [&](const char* format) {
                std::snprintf(name, sizeof name, format, n);
                return getChildByNameRec(cate, name);
            };
            Widget* off = find("frame%d_tsuyop_off");
            Widget* on = find("frame%d_tsuyop_on");
            Widget* label = find("frame%d_tsuyop_text");
            // Unlike a class, a strength needs no master record: values from 1 up are drawn as
            // they are.
            if (v < 1) {
                show(off, true);
                show(on, false);
                setPlainLabel(label, "-");
                show(label, true);
                continue;
            }
            // Reusing the buffer is fine here because the lookups above are finished.
            std::snprintf(name, sizeof name, "NC_tsuyop%d", n);
            createGUIFontForNumberWithParent(cate, name, nullptr, v, 1, 1, kWhite);
            show(off, false);
            show(label, false);
            show(on, true);
        }
        // Drawn once per category, outside the loop and whatever the bounds are.
        createGUIFontWithParent(cate, "NC_text", nullptr, "-", 1, 1, kWhite);
    }
}

}  // namespace CslTown
