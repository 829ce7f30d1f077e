#pragma once
// A count-down towards an end time on a screen: each update writes the time
// left into a label under the panel (none when no label name is given) and
// tells whether time remains. A timer without an end time always counts;
// once the end is reached the label keeps its last text. A label named
// "SC_time" stands centred with the clock icon named beside it. The clock
// icon is swapped for the town's animated one once.

#include <string>

#include "Util/DateTime.h"
#include "engine/base/Geometry.h"

namespace engine {
namespace ui {
class Label;
class Widget;
}  // namespace ui
}  // namespace engine

class GUIBase;

class CsltTimer {
public:
    CsltTimer() = default;
    CsltTimer(const CsltTimer&) = delete;
    CsltTimer& operator=(const CsltTimer&) = delete;

    // Counts towards `end`; empty names leave out the label or the icon. The
    // label is looked up again.
    void init(const Util::DateTime& end, GUIBase* screen, engine::ui::Widget* panel, const std::string& labelName,
              const std::string& iconName, float scale);
    // The same, but a label found before is kept.
    void init2(const Util::DateTime& end, GUIBase* screen, engine::ui::Widget* panel, const std::string& labelName,
               const std::string& iconName, float scale);
    // The label refreshed; true while time remains or no end time is set,
    // false once less than 1 ms is left (the label then keeps its text).
    bool update();

    const Util::DateTime& getEnd() const { return mEnd; }
    engine::ui::Label* getLabel() const { return mpLabel; }
    // "1d 02:03:04" above a day, else "02:03:04"; nothing left reads "00:00:00".
    static std::string remainText(int64_t msec);

private:
    void setUp(const Util::DateTime& end, GUIBase* screen, engine::ui::Widget* panel, const std::string& labelName,
               const std::string& iconName, float scale, bool keepLabel);
    // The icon left of the label, the pair centred on the origin.
    void placeIcon();

    Util::DateTime mEnd;
    GUIBase* mpScreen = nullptr;
    engine::ui::Widget* mpPanel = nullptr;
    std::string mLabelName;
    std::string mIconName;
    engine::ui::Label* mpLabel = nullptr;  // a widget of the screen's tree
    engine::ui::Label* mpOriginLabel = nullptr;  // the label the origin was taken from
    engine::Point mOrigin;
};
