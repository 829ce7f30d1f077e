/*
 * Finds a placeholder widget by name and keeps one text label below it, named after the
 * placeholder plus a suffix. That name is the only link between the two functions: the first makes
 * the label on demand, the second looks it up again and never makes one.
 */
#include "CastleTown/UnitScreenLetters.h"

#include "GUI/GUIBase.h"
#include "engine/ui/Label.h"

namespace CslTown {

namespace {
constexpr const char* kSuffix = "_letters";
constexpr float kFontSize = 20.f;
}  // namespace

engine::ui::Label* unitScreenLetters(engine::ui::Widget* parent, const char* placeholder) {
    engine::ui::Widget* holder = parent ? GUIBase::getChildByNameRec(parent, placeholder) : nullptr;
    if (!holder) return nullptr;
    const std::string name = std::string(placeholder) + kSuffix;
    // Later calls get the same label back, so a screen can refresh its text again and again
    // without stacking labels.
    if (auto* made = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(holder, name))) return made;
    engine::ui::Label* label = engine::ui::Label::create("", "Helvetica-Bold", kFontSize);
    if (!label) return nullptr;
    label->setName(name);
    // On the placeholder's centre; drawn though the placeholder is not.
    label->setPosition(engine::Point(holder->getSize().width / 2.f, holder->getSize().height / 2.f));
    label->setCascadeOpacityEnabled(false);
    holder->addChild(label);
    return label;
}

std::string unitScreenLettersText(engine::ui::Widget* parent, const char* placeholder) {
    engine::ui::Widget* holder = parent ? GUIBase::getChildByNameRec(parent, placeholder) : nullptr;
    if (!holder) return std::string();
    auto* label = dynamic_cast<engine::ui::Label*>(GUIBase::getChildByNameRec(holder, std::string(placeholder) + kSuffix));
    return label ? label->getStringValue() : std::string();
}

}  // namespace CslTown
