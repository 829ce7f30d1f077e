#pragma once
// What the laboratory's screens and controllers share: the unit record
// shown for an ID (the empty record when it has none), the number a button
// name carries after its prefix, the window frame's back and close, and
// the closing of a screen a controller holds.

#include <functional>

namespace engine {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

namespace DataBase {
class MasterUnitParameter;
}  // namespace DataBase

class GUIAEAnmForLab;

namespace CslTown {

class MainController;
class UISelectUnit;
class UIUnitDetail;

namespace LabScreenUtil {

const DataBase::MasterUnitParameter& unitRecordOrEmpty(int unitID);
// The number after `prefix` in a released name ("CsltEggLst.itm10010" and
// ".itm"): -1 when the prefix is not there or nothing follows it, 0 when what
// follows is not a number or does not fit an int.
int numberAfter(const char* name, const char* prefix);
// The digits alone ("10010"); 0 when they are none or do not fit an int.
int parseID(const char* digits);
bool isFrameBackPushed();
bool isFrameClosePushed();

// One tab's page of the tabbed screens: a clone of the layout's page
// `templ`, moved left by half the screen's extra width and widened by it,
// added to `tabRoot`; null when it cannot be made.
engine::ui::Widget* addTabPage(engine::ui::Widget* templ, engine::ui::Widget* tabRoot);

// The unit's own look wearing the piece (and, when asked, the piece's
// accessory), at the unit master's menu scale, mirrored for weapons
// (`eqPos` 1), started at a random frame; null without a master record.
GUIAEAnmForLab* createPieceModel(int unitID, int buguID, int eqPos, bool withAccessory);

// The unit detail panel the unit-first controllers keep beside their
// screens: the unit, simple, in the selection display, on the background of
// that kind and level, added to the town's interface layer and opened.
UIUnitDetail* openDetailPanel(MainController& town, int unitID, int bgKind, int bgRecordID);
// The unit selection of those controllers: every owned unit, `unitID`
// checked, each with `iconCount` of it on its badge; the panel shows the
// unit's decide buttons.
UISelectUnit* openUnitSelection(MainController& town, int unitID, const char* titleKey,
                                const std::function<int(int)>& iconCount, UIUnitDetail* detail);
// One frame of their unit selection step: the decided unit (above 0), or
// one of the codes below. A newly checked unit is remembered in save record
// 4 under `saveKey` and shown in the panel; the panel's view toggle and
// arrows are served.
enum { UNIT_SELECTION_NONE = 0, UNIT_SELECTION_BACK = -1, UNIT_SELECTION_CLOSE = -2 };
int pollUnitSelection(UISelectUnit* select, UIUnitDetail* detail, int& lastChecked, const char* saveKey);

// Closes a held screen, takes it off its parent and lets it go.
template <class Screen>
void closeScreen(Screen*& screen) {
    if (!screen) return;
    screen->close();
    if (screen->getParent()) screen->removeFromParent();
    screen->release();
    screen = nullptr;
}

}  // namespace LabScreenUtil
}  // namespace CslTown
