/*
 * Builds and polls the parts that a unit-first laboratory controller puts together.
 * openDetailPanel() comes first, then openUnitSelection() fills the list and sets that same panel
 * to its selection display, and pollUnitSelection() is called once a frame until it returns a unit
 * or a leave code. The two open functions hand back a retained screen, which the caller gives up
 * through closeScreen(). No state is kept here: the caller holds the last checked unit and passes
 * it in by reference. The other helpers read master records, parse the numbers in button names and
 * build models and tab pages.
 */
#include "CastleTown/lab/LabScreenUtil.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterUnitBugu.h"
#include "CastleTown/ObjLocator.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "CastleTown/MainController.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "CastleTown/UISelectUnit.h"
#include "CastleTown/UIUnitDetail.h"
#include "CastleTown/ui/UIUtil.h"
#include "Util/SaveData.h"
#include "engine/ui/Widget.h"

namespace CslTown {
namespace LabScreenUtil {

// Returns a reference into the master table or to the shared empty record, so callers can read
// fields without a null check; an ID below 1 is not looked up at all.
const DataBase::MasterUnitParameter& unitRecordOrEmpty(int unitID) {
    const DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    const DataBase::MasterUnitParameter* record =
        m && unitID > 0 ? m->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
    return record ? *record : DataBase::MasterUnitParameter::empty();
}

// The first character must be a digit, because strtol by itself would also accept leading blanks
// and a sign. Trailing text is ignored: "10010_a" gives 10010.
int parseID(const char* digits) {
    if (!digits || *digits < '0' || *digits > '9') return 0;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(digits, &end, 10);
    // Where long is 32 bits, too large a number shows only as ERANGE; where it is 64 bits, only
    // the INT_MAX comparison catches it.
    if (errno == ERANGE || value > INT_MAX || end == digits) return 0;
    return static_cast<int>(value);
}

int numberAfter(const char* name, const char* prefix) {
    const char* at = name && prefix ? std::strstr(name, prefix) : nullptr;
    if (!at) return -1;
    // Reading starts after the first occurrence of the prefix: in "CsltEggLst.itm10010" with
    // ".itm" it starts at "10010".
    at += std::strlen(prefix);
    return *at == '\0' ? -1 : parseID(at);
}

bool isFrameBackPushed() { return CslTownBasisWindow::mpInstance && CslTownBasisWindow::mpInstance->isBackPushed(); }
bool isFrameClosePushed() {
    return CslTownBasisWindow::mpInstance && CslTownBasisWindow::mpInstance->isClosePushed();
}

GUIAEAnmForLab* createPieceModel(int unitID, int buguID, int eqPos, bool withAccessory) {
    const DataBase::MasterData* m = DataBase::MasterData::sharedMasterData();
    const DataBase::MasterUnitParameter* record =
        m && unitID > 0 ? m->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false) : nullptr;
    if (!record) return nullptr;
    // Using m unchecked is fine here, since a null m has already led to the return above. IDs of 0
    // or less mean no piece.
    auto piece = [m](int id) { return id > 0 ? m->mMasterUnitBuguArray.getMasterUnitBuguWithBuguID(id, false) : nullptr; };
    AEAnm::CreateInfo info;
    ObjLocator::initMyUnitCreateInfo(info, unitID);
    // A piece without a record, or with an empty first part name, adds nothing, and the unit keeps
    // its own look. The accessory is looked up only through a piece that was found.
    if (const DataBase::MasterUnitBugu* bugu = piece(buguID)) {
        if (!bugu->bguPPos1.empty()) info.addEquipItem(bugu->bguPPos1, bugu->bguPIdx1);
        if (const DataBase::MasterUnitBugu* extra = withAccessory ? piece(bugu->accessory) : nullptr;
            extra && !extra->bguPPos1.empty())
            info.addEquipItem(extra->bguPPos1, extra->bguPIdx1);
    }
    GUIAEAnmForLab* model = GUIAEAnmForLab::create(info, false, 0);
    if (!model) return nullptr;
    // menuScale is a percentage: 80 gives 0.8, and a weapon then gets -0.8 across and 0.8 upwards,
    // which mirrors it without changing its size.
    const float scale = static_cast<float>(record->menuScale) / 100.f;
    model->setScaleX(eqPos == 1 ? -scale : scale);
    model->setScaleY(scale);
    if (AEAnm::AnmNode* node = model->getAnmNode()) node->setRandomFrame();
    return model;
}

engine::ui::Widget* addTabPage(engine::ui::Widget* templ, engine::ui::Widget* tabRoot) {
    engine::ui::Widget* view = templ && tabRoot ? templ->clone() : nullptr;
    if (!view) return nullptr;
    // With 100 of extra width the page moves 50 to the left and becomes 100 wider. The template
    // itself is not changed, so it can serve several tabs.
    const float extra = UIUtil::getCorrectWidthByScreen();
    view->setPositionX(view->getPositionX() - extra / 2.f);
    view->setSize(engine::Size(view->getSize().width + extra, view->getSize().height));
    tabRoot->addChild(view);
    return view;
}

UIUnitDetail* openDetailPanel(MainController& town, int unitID, int bgKind, int bgRecordID) {
    UIUnitDetail* detail = UIUnitDetail::create(&town);
    if (!detail) return nullptr;
    // This reference belongs to the caller and keeps the panel alive apart from its parent layer;
    // closeScreen() releases it.
    detail->retain();
    town.addNodeToGUILayer(detail);
    UIUnitDetail::Config config;
    config.mUnitID = unitID;
    config.mDisplayType = UIUnitDetail::DISPLAY_SELECT;
    config.mbSimple = true;
    config.mBgKind = bgKind;
    config.mBgRecordID = bgRecordID;
    config.condButtonAllowed = false;
    config.arrowsAllowed = true;
    detail->setup(config);
    detail->open();
    detail->setPositionX(detail->getPositionX() - UIUtil::getCorrectWidthByScreen() / 2.f);
    return detail;
}

UISelectUnit* openUnitSelection(MainController& town, int unitID, const char* titleKey,
                                const std::function<int(int)>& iconCount, UIUnitDetail* detail) {
    UISelectUnit* select = UISelectUnit::create(&town);
    if (!select) return nullptr;
    select->retain();
    town.addNodeToGUILayer(select);
    UISelectUnitElement::UnitParamList units;
    // Without a player the list stays empty, but the screen still opens.
    if (const PlayerInfo* player = GetCurrentPlayerInfo())
        for (const UnitInfo* unit : player->getDeckInfo().mUnits) {
            if (!unit) continue;
            UISelectUnitElement::UnitParam entry;
            entry.unitID = unit->mUnitID;
            // An empty iconCount function would throw when called, so it is tested first and the
            // badge gets 0.
            entry.iconCount = iconCount ? iconCount(unit->mUnitID) : 0;
            entry.isChecked = unit->mUnitID == unitID;
            units.push_back(entry);
        }
    UISelectUnit::Config config;
    config.mUnitID = unitID;
    config.mTitleKey = titleKey;
    config.showDetailPanel = false;
    config.showCondition = false;
    select->setup(units, config);
    select->open();
    if (detail) {
        detail->displaySimple();
        detail->changeDisplayType(UIUnitDetail::DISPLAY_SELECT, false);
        detail->animateDecideButtons(unitID);
    }
    return select;
}

// The checks run in order of priority and most of them return, so one call serves one action. Back
// and close come before the checked unit is read, so leaving does not save a new choice.
int pollUnitSelection(UISelectUnit* select, UIUnitDetail* detail, int& lastChecked, const char* saveKey) {
    if (!select) return UNIT_SELECTION_NONE;
    if (select->isBackPushed()) return UNIT_SELECTION_BACK;
    if (select->isClosePushed()) return UNIT_SELECTION_CLOSE;
    const int checked = select->getTemporaryUnitID();
    // Comparing with the caller's lastChecked limits the save and the panel change to the frame
    // where the choice changes: with 5 remembered and 8 checked, 8 is stored once and later frames
    // skip this.
    if (checked > 0 && checked != lastChecked) {
        Util::SaveData::setInt(4, saveKey, checked);
        lastChecked = checked;
        if (detail) detail->changeUnit(checked, false, false, true);
    }
    if (const int pushed = select->getPushedUnitID(); pushed > 0) return pushed;
    // The panel's decide button takes the checked unit; with none checked the press has no effect.
    if (detail && detail->isDecidePushed(true)) return checked > 0 ? checked : UNIT_SELECTION_NONE;
    if (detail && detail->isDetailToggled(true)) {
        detail->toggleMode();
        if (detail->mbSimple) {
            UIUtil::unhideUI(select);
            select->allRenameUnit();
            detail->releaseEditBox();
        } else {
            UIUtil::hideUI(select);
            detail->openNameChange();
        }
    }
    // Both flags are cleared together so that one press moves one step; if both are set, the
    // previous arrow wins. The unit reached is saved on the next call, when it differs from
    // lastChecked.
    if (detail && (detail->mbPrevPushed || detail->mbNextPushed)) {
        const int step = detail->mbPrevPushed ? -1 : 1;
        detail->mbPrevPushed = detail->mbNextPushed = false;
        select->updateNextSelectUnitID(step);
        detail->setSelectUnitID(select->getTemporaryUnitID());
        select->pushArrowScreenChange(false);
    }
    return UNIT_SELECTION_NONE;
}

}  // namespace LabScreenUtil
}  // namespace CslTown
