#pragma once
// The number and name labels of the unit screens: a label made once on its
// placeholder widget ("NR_number", "NL_lv_number", ...), which the layout
// keeps invisible, and afterwards only given new text.

#include <string>

namespace engine {
namespace ui {
class Label;
class Widget;
}  // namespace ui
}  // namespace engine

namespace CslTown {

// The label on the placeholder of that name below `parent`; null without the placeholder.
engine::ui::Label* unitScreenLetters(engine::ui::Widget* parent, const char* placeholder);
// Its text, empty when none was made.
std::string unitScreenLettersText(engine::ui::Widget* parent, const char* placeholder);

}  // namespace CslTown
