/*
 * Builds a scrolling row of egg buttons from a list the caller passes in and records which one was
 * pressed. setup() rebuilds the row and leaves the screen hidden; open() then shows it together
 * with the shared window frame, and close() hides both. A button's name carries its unit ID, and
 * update() reads that ID back from the name the input manager reports as released. The result
 * stays in mPushedID, where 0 stands for no egg.
 */
#include "CastleTown/lab/UISelectEgg.h"

#include "CastleTown/lab/LabScreenUtil.h"

#include <cstdio>

#include "Animation/AnmNode.h"
#include "Animation/CreateInfo.h"
#include "CastleTown/CslTownBasisWindow.h"
#include "CastleTown/MasterData/MasterData.h"
#include "CastleTown/ObjLocator.h"
#include "CastleTown/ui/UIUtil.h"
#include "GUI/InputManager.h"
#include "GUI/Widgets/GUIAEAnm.h"
#include "Util/Sound/SoundManager.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace CslTown {

using engine::ui::Widget;

namespace {

// A null parent gives null, so a failed lookup can be passed on and tested once at the end.
Widget* child(Widget* parent, const char* name) { return parent ? GUIBase::getChildByNameRec(parent, name) : nullptr; }

using LabScreenUtil::unitRecordOrEmpty;

}  // namespace

UISelectEgg::UISelectEgg()
    : GUIBase(kName, kLayoutFile, engine::Point(0.f, 0.f), 0, kTouchPriority), Singleton<UISelectEgg>(this) {}

UISelectEgg* UISelectEgg::create(MainController&) {
    return createTakingOver<UISelectEgg>([] { return new UISelectEgg(); });
}

bool UISelectEgg::init() {
    if (!GUIBase::init()) return false;
    // Buttons answer through the input manager; egg buttons cloned later register one by one.
    InputManager::getInstance();
    setupTouchEvent();
    // Laid out for 960 units: centred on a wider screen.
    if (mpRootWidget) mpRootWidget->setPositionX(UIUtil::getCorrectWidthByScreen() / 2.f);
    setVisible(false);
    return true;
}

bool UISelectEgg::ccTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Straight to the widgets, whether or not the layer's touch is on.
    return engine::ui::TouchGroup::ccTouchBegan(touch, event);
}

// Unit 7 gives "itm7", and update() searches for ".itm", so the two must change together. The
// longest int, sign included, still fits the buffer.
std::string UISelectEgg::eggButtonName(int unitID) {
    char name[32];
    std::snprintf(name, sizeof name, "itm%d", unitID);
    return name;
}

// Returns null for a kind outside 1 to 3. setup() only asks for the hatching kind.
const char* UISelectEgg::titleOfKind(int kind) {
    switch (kind) {
    case 3: return "UI_TTL_SHOP_RES";
    case 2: return "UI_TTL_HATCH_EGG";
    case 1: return "UI_TTL_SHOP_GUARD";
    default: return nullptr;
    }
}

int UISelectEgg::parseEggID(const char* text) { return LabScreenUtil::parseID(text); }

// Registered under the screen's name like every button of the layout.
Widget* UISelectEgg::getCloneBaseButton() { return child(mpRootWidget, "CsltEggLst.egg_area"); }

void UISelectEgg::setup(const std::vector<EggParam>& eggs) {
    // The old buttons must leave the scroll view before the list is cleared, since the list is
    // what finds them again.
    for (Widget* button : mButtons) button->removeFromParent();
    mButtons.clear();
    mPushedID = 0;
    CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance;
    if (frame) frame->setTitle(kTitleIcon, titleOfKind(kListKindHatch), nullptr);
    if (eggs.empty()) setLabelText(mpRootWidget, "text_egg_nodata", UIUtil::textOf("LAB_NO_EGG"), false,
                                   engine::Color3B(0, 0, 0), 0.f);
    // The layout serves several list kinds: none of its areas shows as it stands.
    for (const char* area : {"ruby_area", "worker_area"}) setEnabledAndVisibility(mpRootWidget, area, false, false);
    Widget* templ = getCloneBaseButton();
    if (templ) setEnabledAndVisibility(templ, false, false);

    // If the template or a scroll view of that name is not found, no button is made, but the rest
    // of the setup still runs.
    auto* view = dynamic_cast<engine::ui::ScrollView*>(child(mpRootWidget, "ScrollView"));
    if (templ && view && !eggs.empty()) {
        float x = 0.f;
        for (const EggParam& egg : eggs) {
            Widget* button = templ->clone();
            if (!button) continue;
            // The template was switched off with everything inside it.
            setEnabledAndVisibility(button, true, true);
            view->addChild(button);
            setupCloneButton(button, engine::Point(templ->getPosition().x + x, templ->getPosition().y), egg);
            // x is the total width so far: with buttons 200 wide, the second sits 200 right of the
            // template and two make the content 400 plus the padding. A failed clone is skipped
            // before this and leaves no gap.
            x += button->getSize().width;
            mButtons.push_back(button);
        }
        view->setInnerContainerSize(engine::Size(x + kInnerPadding, view->getInnerContainerSize().height));
    }
    scheduleUpdate();
    if (frame) setLocalZOrder(frame->getBGZ() + 1);
    setVisible(false);
}

void UISelectEgg::setupCloneButton(Widget* button, const engine::Point& place, const EggParam& egg) {
    button->setName(eggButtonName(egg.unitID));
    button->setPosition(place);
    button->setTouchEnabled(true);
    InputManager::getInstance()->setupTouchEvent(button, kName);
    const DataBase::MasterUnitParameter& record = unitRecordOrEmpty(egg.unitID);
    UIUtil::setupTimeLabel(this, child(button, "image_time"), UIUtil::GetTimeIconName(), record.eggTime, nullptr);
    setLabelTextWithStretch(button, "title", UIUtil::textOf(egg.nameKey.c_str()).c_str(), true, false, false, false,
                            true);
    if (Widget* cp = child(button, "image_cp_buy")) cp->setVisible(false);
    if (Widget* ruby = child(button, "image_ruby_buy")) ruby->removeFromParent();
    if (Widget* pivot = child(button, "unit")) {
        // With cascading off, the zero opacity hides only the pivot's own picture; the egg model
        // added below it stays visible.
        pivot->setCascadeOpacityEnabled(false);
        pivot->setOpacity(0);
        AEAnm::CreateInfo info;
        ObjLocator::initEggCreateInfo(info, egg.unitID);
        if (GUIAEAnm* model = GUIAEAnm::create(info, "std01", 0, false)) {
            // A random start frame keeps neighbouring eggs from moving in step.
            if (AEAnm::AnmNode* node = model->getAnmNode()) node->setRandomFrame();
            pivot->addChild(model);
        }
    }
}

void UISelectEgg::open() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->open(true, true, true);
    setVisible(true);
    setTouchEnabled(true);
    // Drops a press left from an earlier showing, so it is not reported again.
    mPushedID = 0;
}

void UISelectEgg::close() {
    if (CslTownBasisWindow* frame = CslTownBasisWindow::mpInstance) frame->close(true);
    setVisible(false);
    setTouchEnabled(false);
}

bool UISelectEgg::isBackPushed() { return LabScreenUtil::isFrameBackPushed(); }
bool UISelectEgg::isClosePushed() { return LabScreenUtil::isFrameClosePushed(); }

void UISelectEgg::update(float dt) {
    GUIBase::update(dt);
    InputManager* input = Singleton<InputManager>::mpInstance;
    // While the screen is hidden no name is read, so releases are ignored even though update()
    // keeps running.
    const char* released = input && isVisible() ? input->getLastReleasedName(false) : nullptr;
    const int id = LabScreenUtil::numberAfter(released, ".itm");
    // A negative number means the release was not an egg button. Leaving here skips the second
    // read, made with true, which is kept for names this screen handles. A null name must also end
    // here, because input is used unchecked below.
    if (id < 0) return;
    input->getLastReleasedName(true);
    mPushedID = id;
    // An ID of 0 is stored but plays no sound, as it counts as no choice.
    if (mPushedID > 0) Sound::SoundManager::playSE4UI_Ok();
}

}  // namespace CslTown
