/*
 * Builds one hidden button per shout by cloning a template from the layout, then opens, highlights
 * and hides those buttons around a point the caller supplies. init() fills the slot-to-button map
 * and the display methods look buttons up there, so a slot without a shout is simply passed over.
 * A round runs from shoutDispOn() through any number of shoutSelect() calls to either
 * shoutDispOff() or shoutDecideAndDispOff(). The character balloon is separate: three frames under
 * one holder, placed by setPosCharaShoutButton() and hidden by charaShoutDispOff().
 */
#include "Battle/Scene/UIShout.h"

#include <string>

#include "CastleTown/ui/UIUtil.h"
#include "CastleTown/UnitQuery.h"
#include "Util/Sound/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/Widget.h"

namespace BtlClient {

namespace {

void playSE(const char* cue) {
    if (Sound::SoundManager* s = Singleton<Sound::SoundManager>::mpInstance) s->playSE(cue, 1.f, 0.f);
}

// Where each slot's button opens toward.
engine::Point slotDirection(int slot) {
    switch (slot) {
    case 1: return engine::Point(0.f, 1.f);
    case 2: return engine::Point(1.f, 0.f);
    case 3: return engine::Point(0.f, -1.f);
    case 4: return engine::Point(-1.f, 0.f);
    default: return engine::Point(0.f, 0.f);
    }
}

}  // namespace

UIShout* UIShout::create(const std::vector<ShoutParam>& params) {
    auto* panel = new UIShout();
    // A panel whose init() failed has not been given to autorelease() yet, so it has to be deleted
    // directly here.
    if (!panel->init(params)) {
        delete panel;
        return nullptr;
    }
    panel->autorelease();
    return panel;
}

std::string UIShout::shortenText(const std::string& text) {
    if (CslTown::UIUtil::stringLength(text) <= kShortTextCharacters) return text;
    return CslTown::UIUtil::splitString(text, kShortTextCharacters + 1) + getConstText("THREE_POINT_LEADER");
}

engine::ui::Widget* UIShout::panelWidget(const char* suffix) const {
    return findWidget((std::string(kName) + suffix).c_str());
}

bool UIShout::init(const std::vector<ShoutParam>& params) {
    if (!GUIBase::init()) return false;
    winSize = engine::Director::getInstance()->getWinSize();
    setupTouchEvent();
    engine::ui::Widget* templ = panelWidget(".frame_shout");
    if (templ == nullptr || templ->getParent() == nullptr) return false;
    buttons.clear();
    shoutDisp = false;
    auto* container = dynamic_cast<engine::ui::Widget*>(templ->getParent());
    for (const ShoutParam& param : params) {
        engine::ui::Widget* button = templ->clone();
        if (button == nullptr) continue;
        // The clones do not take touches themselves; the choice reaches the panel as a slot number
        // through shoutSelect() and shoutDecideAndDispOff().
        button->setVisible(false);
        button->setTouchEnabled(false);
        button->setPosition(engine::Point(0.f, 0.f));
        engine::ui::Widget* label = getChildByNameRec(button, "text_shout");
        if (dynamic_cast<engine::ui::Label*>(label) != nullptr)
            createGUIStFont2Cache(label, shortenText(param.text).c_str());
        if (container != nullptr) container->addChild(button);
        // The last entry for a slot wins. The earlier button must leave the container before its
        // map entry is overwritten, or it would stay there out of reach of the display methods. A
        // slot outside 1 to 4 is stored but stays hidden, because shoutDispOn() only walks 1 to 4.
        auto it = buttons.find(param.slot);
        if (it != buttons.end()) it->second->removeFromParent();
        buttons[param.slot] = button;
    }
    if (container != nullptr) container->setVisible(true);
    templ->setVisible(false);
    templ->setTouchEnabled(false);
    if (engine::ui::Widget* chara = findWidget("null_chara_shout")) {
        engine::Node* parent = chara->getParent();
        engine::Node* grand = parent ? parent->getParent() : nullptr;
        // Cancels the scale of the two nodes above the holder, so that its own scale times
        // getWidgetScaleOnScreen() is what remains. With own scale 1, screen scale 2 and ancestors
        // 0.5 and 1, the holder gets 1 * 2 / 0.5 = 4, which the ancestors bring back to 2. A zero
        // product would divide by zero and leaves the scale alone.
        const float product = (parent ? parent->getScale() : 1.f) * (grand ? grand->getScale() : 1.f);
        if (product != 0.f) chara->setScale(chara->getScale() * getWidgetScaleOnScreen() / product);
    }
    initUICharaShout();
    return true;
}

void UIShout::shoutDispOn(const engine::Point& point, const engine::Point& spread) {
    engine::Node* container = nullptr;
    for (int slot = 1; slot <= 4; ++slot) {
        auto it = buttons.find(slot);
        if (it == buttons.end()) continue;
        engine::ui::Widget* button = it->second;
        container = button->getParent();
        const engine::Point d = slotDirection(slot);
        // A button decided a moment ago may still have its delayed Hide pending; without this stop
        // it would vanish again just after reopening.
        button->stopAllActions();
        button->setVisible(true);
        button->setPosition(engine::Point(0.f, 0.f));
        button->setScale(0.f);
        button->setBright(false);
        // The button grows from nothing while it slides out. With a spread of (120, 80), slot 2
        // ends at (120, 0) and slot 3 at (0, -80).
        button->runAction(engine::Spawn::create(
            engine::MoveTo::create(kOpenSeconds, engine::Point(d.x * spread.x, d.y * spread.y)),
            engine::ScaleTo::create(kOpenSeconds, 1.f), nullptr));
    }
    if (container != nullptr) {
        engine::Node* parent = container->getParent();
        // The container's position is multiplied by its parent's scale on the way to the screen,
        // so the point is divided by it first: (200, 100) under scale 2 becomes (100, 50). A
        // missing parent or a zero scale counts as 1.
        const float scale = parent && parent->getScale() != 0.f ? parent->getScale() : 1.f;
        container->setPosition(engine::Point(point.x / scale, point.y / scale));
    }
    shoutDisp = true;
    playSE("SE_OPEN_VOICE1");
}

void UIShout::shoutSelect(int slot) {
    // Passing a slot that has no button darkens all of them, which clears the highlight.
    for (auto& entry : buttons) entry.second->setBright(entry.first == slot);
}

void UIShout::shoutDispOff() {
    for (int slot = 1; slot <= 4; ++slot) {
        auto it = buttons.find(slot);
        if (it != buttons.end()) it->second->setVisible(false);
    }
    shoutDisp = false;
}

void UIShout::shoutDecideAndDispOff(int slot) {
    for (int s = 1; s <= 4; ++s) {
        auto it = buttons.find(s);
        if (it == buttons.end()) continue;
        engine::ui::Widget* button = it->second;
        if (s == slot) {
            button->setBright(true);
            // The chosen button stays lit for kDecideHideSeconds while the others go at once.
            // isShoutDisp() already turns false during that time.
            button->runAction(engine::Sequence::create(engine::DelayTime::create(kDecideHideSeconds),
                                                       engine::Hide::create(), nullptr));
        } else {
            button->setVisible(false);
        }
    }
    shoutDisp = false;
    playSE("SE_TAP_VOICE1");
}

// --- the character shout

engine::ui::Widget* UIShout::getCharaShoutFrame(int unitID) const {
    if (unitID == kLeaderUnit) return panelWidget(".frame_chara_shout_l");
    if (unitID == kCannonUnit) return panelWidget(".frame_chara_shout_r");
    return panelWidget(".frame_chara_shout_c");
}

void UIShout::initUICharaShout() {
    if (engine::ui::Widget* chara = findWidget("null_chara_shout")) {
        chara->setVisible(false);
        chara->setTouchEnabled(false);
    }
    // 0 is neither marker value, so it selects the centre frame that ordinary units share.
    for (int unit : {kLeaderUnit, 0, kCannonUnit}) {
        if (engine::ui::Widget* frame = getCharaShoutFrame(unit)) frame->setTouchEnabled(false);
    }
}

void UIShout::setPosCharaShoutButton(int unitID, int, const engine::Point& point) {
    engine::ui::Widget* frame = getCharaShoutFrame(unitID);
    engine::ui::Widget* chara = findWidget("null_chara_shout");
    if (frame == nullptr || chara == nullptr) return;
    std::string text;
    if (unitID == kLeaderUnit) text = getConstText("BTL_CHARA_SHOUT_FIT");
    else if (unitID == kCannonUnit) text = getConstText("BTL_CHARA_SHOUT_CAN");
    else CslTown::UIUtil::replaceString(getConstText("BTL_CHARA_SHOUT_ETC"), "%s", CslTown::GetUnitName(unitID, false), text);
    text = shortenText(text);
    chara->setVisible(true);
    frame->setVisible(true);
    frame->setBright(false);
    setLabelTextWithWidget(frame, "text_shout", text.c_str(), engine::Color3B(0, 0, 0), 1.f);
    if (engine::ui::Widget* label = getChildByNameRec(frame, "text_shout")) label->setVisible(true);
    if (engine::ui::Widget* parts = getChildByNameRec(frame, "img_shout_parts")) parts->setVisible(true);
    const float s = getWidgetScaleOnScreen();
    frame->setAnchorPoint(engine::Point(0.5f, 0.5f));
    // Turns a screen point into an offset from the screen centre in the holder's units. On a 960 x
    // 640 window with scale 2, the point (580, 220) becomes (50, -50).
    frame->setPosition(engine::Point((point.x - winSize.width / 2.f) / s, (point.y - winSize.height / 2.f) / s));
}

void UIShout::setSelectedStateCharaShoutButton(int unitID) {
    if (engine::ui::Widget* frame = getCharaShoutFrame(unitID)) frame->setBright(true);
}

void UIShout::charaShoutDispOff() {
    for (int unit : {kLeaderUnit, 0, kCannonUnit}) {
        if (engine::ui::Widget* frame = getCharaShoutFrame(unit)) frame->setVisible(false);
    }
    if (engine::ui::Widget* chara = findWidget("null_chara_shout")) chara->setVisible(false);
}

}  // namespace BtlClient
