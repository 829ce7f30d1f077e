/*
 * Shows a tip panel with the figure of its teller and closes it when a button with the close
 * prefix is released. The kind given at creation decides the figure in init(); the text and the
 * tips character are set afterwards by separate calls. update() polls the input manager's last
 * released name, and on a match lets the character walk on before the panel removes itself.
 */
#include "CastleTown/UITips.h"

#include <cstring>

#include "Animation/CreateInfo.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/TipsUnit.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Util/Singleton.h"
#include "Util/TextManager.h"
#include "engine/ui/Label.h"
#include "engine/ui/TouchGroup.h"

namespace CslTown {

UITips::UITips(int kind)
    : GUIBase(kScreenName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriorityTips), mKind(kind) {}

// Gives back the reference that setTipsUnit() took.
UITips::~UITips() { engine::safeRelease(mpTipsUnit); }

UITips* UITips::create(int kind) {
    auto* panel = new UITips(kind);
    if (!panel->init()) {
        panel->release();
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

bool UITips::checkBtn(const char* name, const char* prefix) {
    return name && prefix && std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

bool UITips::init() {
    if (!GUIBase::init()) return false;
    AEAnm::CreateInfo request;
    int recordID = TipsUnit::kGuideUnitID;
    // The guide has a fixed model and its own record id; for another kind the kind itself is the
    // unit id, used for both the look and the scale.
    if (mKind == kGuideKind) {
        request.setModelName(TipsUnit::kGuideModel);
        request.addEquipItem("Main", 1);
    } else {
        ObjLocator::initMyUnitCreateInfo(request, mKind);
        recordID = mKind;
    }
    const DataBase::MasterData* master = DataBase::MasterData::existingMasterData();
    const DataBase::MasterUnitParameter* record =
        master ? master->mMasterUnitParameterArray.getMasterUnitParameterWithID(recordID, false) : nullptr;
    engine::ui::Widget* holder = getChildByNameRec(mpRootWidget, "unit");
    GUIAEAnm* figure = GUIAEAnm::create(request, "std", 0, false);
    if (figure && holder) {
        // A unit kind without a record shows its figure at its own size.
        figure->setScale(record ? static_cast<float>(record->menuScale) / 100.f : 1.f);
        holder->addChild(figure);
        holder->setOpacity(0);
        mpFigure = figure;
    }
    setupTouchEvent();
    scheduleUpdate();
    return true;
}

void UITips::setText(const char* textId) {
    auto* label = dynamic_cast<engine::ui::Label*>(getChildByNameRec(mpRootWidget, "text_tips"));
    if (!label || !textId) return;
    const char* text = Util::TextManager::getInstance()->getText(textId);
    label->setText(text ? text : "");
}

void UITips::setTipsUnit(TipsUnit* unit) { engine::safeAssign(mpTipsUnit, unit); }

bool UITips::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    return engine::ui::TouchGroup::ccTouchBegan(touch, event);
}

void UITips::update(float dt) {
    GUIBase::update(dt);
    InputManager* input = Singleton<InputManager>::mpInstance;
    // A release with another name is left uncleared, so whoever it belongs to can still read it.
    if (!input || !checkBtn(input->getLastReleasedName(false), kClosePrefix)) return;
    // Null when the panel was opened without a character; then there is nothing to resume.
    if (mpTipsUnit) {
        mpTipsUnit->actRestartWalk();
        mpTipsUnit->checkReadTipsBonus();
    }
    input->clearLastReleased();
    // Closed from its own update: not deleted under it.
    retain();
    autorelease();
    removeFromParent();
}

}  // namespace CslTown
