#pragma once
// A count-down towards an end time on a screen: each update writes the time
// left, in the remaining-time texts, into a sprite-letter label the timer
// adds under the panel's widget of the label name (none when no label name
// is given) and tells whether time remains. A timer without an end time
// always counts; once the end is reached the label keeps its last text. A
// label named "SC_time" stands centred with the clock icon named beside it.
// The clock icon is swapped for the town's animated one once.

#include <string>

#include "Util/DateTime.h"
#include "engine/base/Geometry.h"

namespace engine {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

class GUIBase;
class GUIFont;

class CsltTimer {
public:
    CsltTimer() = default;
    CsltTimer(const CsltTimer&) = delete;
    CsltTimer& operator=(const CsltTimer&) = delete;

    // Counts towards `end`; empty names leave out the label or the icon. The
    // label is made again, unless the end is now.
    void init(const Util::DateTime& end, GUIBase* screen, engine::ui::Widget* panel, const std::string& labelName,
              const std::string& iconName, float scale);
    // The same, but a label made before is kept.
    void init2(const Util::DateTime& end, GUIBase* screen, engine::ui::Widget* panel, const std::string& labelName,
               const std::string& iconName, float scale);
    // The label refreshed; true while time remains or no end time is set,
    // false once less than 1 ms is left (the label then keeps its text).
    bool update();

    const Util::DateTime& getEnd() const { return mEnd; }

private:
    void setUp(const Util::DateTime& end, GUIBase* screen, engine::ui::Widget* panel, const std::string& labelName,
               const std::string& iconName, bool keepLabel);
    // The sprite-letter label at the stored index of the screen's list.
    GUIFont* font() const;
    // The icon left of the label, the pair centred on the origin.
    void placeIcon(GUIFont* letters);

    Util::DateTime mEnd;
    GUIBase* mpScreen = nullptr;
    engine::ui::Widget* mpPanel = nullptr;
    std::string mLabelName;
    std::string mIconName;
    Util::DateTime mLastRefresh;
    int mLabelIndex = -1;
    engine::ui::Widget* mpOriginLabel = nullptr;  // the layout label the origin was taken from
    engine::Point mOrigin;
};
