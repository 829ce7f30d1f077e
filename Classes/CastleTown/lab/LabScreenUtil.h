#pragma once
// What the laboratory's screens and controllers share: the unit record
// shown for an ID (the empty record when it has none), the number a button
// name carries after its prefix, the window frame's back and close, and
// the closing of a screen a controller holds.

namespace DataBase {
class MasterUnitParameter;
}  // namespace DataBase

namespace CslTown {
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
