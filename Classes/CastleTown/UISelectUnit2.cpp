#include "CastleTown/UISelectUnit2.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/PlayerInfo.h"
#include "GUI/BasisIcon.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAnmMarks.h"
#include "GUI/Widgets/UnitIcon.h"
#include "Util/Sound/SoundManager.h"
#include "Util/TextManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"

namespace CslTown {

namespace {
constexpr const char* kViewName = "unit_view";
constexpr const char* kTemplateName = "unit_button";
constexpr const char* kUnitPrefix = "unit_";
// One cell of the grid in the view, and the top margin above the first row.
constexpr float kCellWidth = 100.f;
constexpr float kCellHeight = 105.f;
constexpr float kTopMargin = 52.f;
// The held unit's button, and the others.
const engine::Color3B kHeldColour(255, 220, 120);
const engine::Color3B kPlainColour(255, 255, 255);
// Leader explanation texts are looked for up to this index.
constexpr int kMaxExplainTexts = 16;

const char* textOf(const char* id) {
    const char* text = Util::TextManager::getInstance()->getText(id);
    return text ? text : "";
}

// A layout button's name once the input manager has prefixed it.
std::string buttonName(const char* name) { return std::string(UISelectUnit2::kName) + "." + name; }

std::string unitName(int unitID) {
    if (const PlayerInfo* player = GetCurrentPlayerInfo()) {
        const std::string custom = player->getUnitCustomName(unitID);
        if (!custom.empty()) return custom;
    }
    if (const DataBase::MasterData* master = DataBase::MasterData::sharedMasterData()) {
        const DataBase::MasterUnitParameter* record =
            master->mMasterUnitParameterArray.getMasterUnitParameterWithID(unitID, false);
        if (record && !record->nameE.empty()) return record->nameE;
    }
    return "#" + std::to_string(unitID);
}

const UnitInfo* ownedUnit(int unitID) {
    const PlayerInfo* player = GetCurrentPlayerInfo();
    return player ? player->getDeckInfo().mUnits.getByUnitID(unitID) : nullptr;
}
}  // namespace

UISelectUnit2::UISelectUnit2()
    : GUIBase(kName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityWindow),
      Singleton<UISelectUnit2>(this) {}

UISelectUnit2::~UISelectUnit2() {
    if (mpTemplate) mpTemplate->release();
}

UISelectUnit2* UISelectUnit2::create(MainController*) {
    return createTakingOver<UISelectUnit2>([] { return new UISelectUnit2(); });
}

bool UISelectUnit2::init() {
    if (!GUIBase::init()) return false;
    mpView = dynamic_cast<engine::ui::ScrollView*>(getChildByNameRec(mpRootWidget, kViewName));
    if (engine::ui::Widget* templ = mpView ? getChildByNameRec(mpView, kTemplateName) : nullptr) {
        mpTemplate = templ;
        mpTemplate->retain();
        mpTemplate->removeFromParent();
    }
    // Its buttons answer through the input manager, made if none exists yet.
    InputManager::getInstance();
    setupTouchEvent();
    setVisible(false);
    scheduleUpdate();
    return true;
}

std::string UISelectUnit2::unitButtonName(int unitID) { return kUnitPrefix + std::to_string(unitID); }

void UISelectUnit2::removeUnitButtons() {
    for (engine::ui::Widget* button : mUnitButtons) button->removeFromParent();
    mUnitButtons.clear();
}

engine::ui::Widget* UISelectUnit2::makeUnitButton(const UISelectUnitElement::UnitParam& unit, int index,
                                                 float innerHeight) {
    engine::ui::Widget* button = mpTemplate->clone();
    if (!button) return nullptr;
    button->setName(unitButtonName(unit.mUnitID));
    button->setEnabled(true);
    button->setVisible(true);
    button->setTouchEnabled(true);
    const int column = index % kColumns;
    const int row = index / kColumns;
    button->setPosition(engine::Point(kCellWidth * (static_cast<float>(column) + 0.5f),
                                      innerHeight - kTopMargin - kCellHeight * static_cast<float>(row)));
    const UnitInfo* owned = ownedUnit(unit.mUnitID);
    const std::string name = unitName(unit.mUnitID);
    // The unit's icon shows its name; without one the button's title does.
    if (GUIUnitIcon* icon = GUIUnitIcon::create(unit.mUnitID, name.c_str(), owned ? owned->mLv : 1, 0, true, 0)) {
        icon->setName("guiicon");
        button->addChild(icon);
    } else if (auto* asButton = dynamic_cast<engine::ui::Button*>(button)) {
        asButton->setTitleText(name);
    }
    InputManager::getInstance()->setupTouchEvent(button, kName);
    return button;
}

void UISelectUnit2::setup(const UISelectUnitElement::UnitParamList& units, const Config& config) {
    mUnits = units;
    mConfig = config;
    mTitleTextID = config.mTitleTextID ? config.mTitleTextID : "";
    mCustomExplain.clear();
    // The texts are kept in the copies above.
    mConfig.mTitleTextID = nullptr;
    mHeldUnitID = 0;
    clearResult();

    if (engine::ui::Widget* title = getChildByNameRec(mpRootWidget, "title")) {
        const std::vector<engine::Node*> children = title->getChildren();
        for (engine::Node* child : children)
            if (dynamic_cast<engine::ui::Widget*>(child)) child->removeFromParent();
    }
    setTitleIconAndText("title", static_cast<EBasisIcon>(mConfig.mTitleIcon), mTitleTextID.c_str());
    showExplanation();

    removeUnitButtons();
    if (mpView && mpTemplate) {
        const int rows = (static_cast<int>(mUnits.size()) + kColumns - 1) / kColumns;
        const engine::Size viewSize = mpView->getSize();
        const float innerHeight = std::max(viewSize.height, kCellHeight * static_cast<float>(rows));
        mpView->setInnerContainerSize(engine::Size(viewSize.width, innerHeight));
        int index = 0;
        for (const UISelectUnitElement::UnitParam& unit : mUnits) {
            if (engine::ui::Widget* button = makeUnitButton(unit, index, innerHeight)) {
                mpView->addChild(button);
                mUnitButtons.push_back(button);
            }
            ++index;
        }
        mpView->jumpToTop();
    }
    setEnabledAndVisibility("detail", true, true);
    setEnabledAndVisibility(buttonName("cond_up").c_str(), false, false);
    setEnabledAndVisibility("onhold", false, false);
    if (findUnit(config.mSelectedUnitID)) hold(config.mSelectedUnitID);
    else refreshDetail();
}

void UISelectUnit2::showExplanation() {
    std::string text = mCustomExplain;
    if (text.empty() && mExplainKind == kExplainLeader) {
        Util::TextManager* texts = Util::TextManager::getInstance();
        char id[64];
        for (int i = 0; i < kMaxExplainTexts; ++i) {
            std::snprintf(id, sizeof id, kLeaderExplainFormat, i);
            if (!texts->isExist(id)) break;
            if (!text.empty()) text += "\n";
            text += textOf(id);
        }
    } else if (text.empty() && mExplainKind == kExplainFavorite) {
        text = textOf(kFavoriteExplainTextID);
    }
    setLabelText("explain", text, false);
}

void UISelectUnit2::open() {
    setVisible(true);
    setTouchEnabled(true);
    // Inside the town's window frame its back and close buttons serve.
    const bool framed = CslTownBasisWindow::mpInstance && CslTownBasisWindow::mpInstance->isOpen();
    setEnabledAndVisibility(buttonName("back").c_str(), !framed, !framed);
    setEnabledAndVisibility(buttonName("close").c_str(), !framed, !framed);
}

void UISelectUnit2::close() {
    setVisible(false);
    setTouchEnabled(false);
}

void UISelectUnit2::clearResult() {
    mPushedUnitID = 0;
    mbCondUpperPushed = false;
    mbBackPushed = false;
    mbClosePushed = false;
    mbGoToShop = false;
}

bool UISelectUnit2::isCondUpperBtnPushed(bool clear) {
    const bool pushed = mbCondUpperPushed;
    if (clear) mbCondUpperPushed = false;
    return pushed;
}

const UISelectUnitElement::UnitParam* UISelectUnit2::findUnit(int unitID) const {
    if (unitID <= 0) return nullptr;
    for (const UISelectUnitElement::UnitParam& unit : mUnits)
        if (unit.mUnitID == unitID) return &unit;
    return nullptr;
}

void UISelectUnit2::hold(int unitID) {
    mHeldUnitID = unitID;
    // Registered buttons carry the screen prefix.
    const std::string held = std::string(kName) + "." + unitButtonName(unitID);
    for (engine::ui::Widget* button : mUnitButtons)
        button->setColor(button->getName() == held ? kHeldColour : kPlainColour);
    refreshDetail();
}

void UISelectUnit2::refreshDetail() {
    const UISelectUnitElement::UnitParam* unit = findUnit(mHeldUnitID);
    const UnitInfo* owned = unit ? ownedUnit(unit->mUnitID) : nullptr;
    setLabelText("detail_name", unit ? unitName(unit->mUnitID) : std::string(), false);
    setLabelText("detail_level", owned ? "Lv " + std::to_string(owned->mLv) : std::string(), false);
    setLabelText("detail_leader", unit ? "LS Lv " + std::to_string(unit->mLeaderSkillLevel) : std::string(), false);
    // The building behind the unit, named until the panel draws it.
    static const char* const kPlaces[] = {nullptr, "MTL_BASE", "MTL_LABO", "MTL_TRAINING"};
    const int bg = mExplainKind;
    const char* place = bg >= 1 && bg <= 3 ? kPlaces[bg] : nullptr;
    setLabelText("detail_place", place ? std::string(textOf(place)) + " Lv " + std::to_string(mBgRecordID) : std::string(),
                 false);
}

void UISelectUnit2::push(int unitID) {
    const UISelectUnitElement::UnitParam* unit = findUnit(unitID);
    if (!unit) return;
    if (unit->mOnHoldIndex > 0) {
        setEnabledAndVisibility("onhold", true, true);
        return;
    }
    mPushedUnitID = unitID;
}

void UISelectUnit2::handle(const std::string& button) {
    if (button.compare(0, std::strlen(kUnitPrefix), kUnitPrefix) == 0) {
        const char* digits = button.c_str() + std::strlen(kUnitPrefix);
        char* end = nullptr;
        const long id = std::strtol(digits, &end, 10);
        if (end == digits || *end != '\0' || !findUnit(static_cast<int>(id))) return;
        Sound::SoundManager::playSE4UI_Tap();
        hold(static_cast<int>(id));
    } else if (button == "decide") {
        push(mHeldUnitID);
    } else if (button == "cond_up") {
        mbCondUpperPushed = true;
    } else if (button == "back") {
        mbBackPushed = true;
    } else if (button == "close") {
        mbClosePushed = true;
    } else if (button == "onhold_shop") {
        mbGoToShop = true;
        setEnabledAndVisibility("onhold", false, false);
    } else if (button == "onhold_close") {
        setEnabledAndVisibility("onhold", false, false);
    }
}

void UISelectUnit2::update(float dt) {
    GUIBase::update(dt);
    InputManager* input = Singleton<InputManager>::mpInstance;
    if (!input || !isVisible()) return;
    const char* released = input->getLastReleasedName(false);
    const size_t prefix = std::strlen(kName);
    if (!released || std::strncmp(released, kName, prefix) != 0 || released[prefix] != '.') return;
    const std::string button(released + prefix + 1);
    input->clearLastReleased();
    handle(button);
}

}  // namespace CslTown
