#pragma once
// A count-down towards a target time on a screen: each update writes the
// time left into a label under the holder widget (none when no label name is
// given) and tells whether the target still lies ahead of the virtual server
// time. The clock icon named beside the label is swapped for the town's
// animated one once.

#include <string>

#include "Util/DateTime.h"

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

    // Counts towards `target`; empty names leave out the label or the icon.
    void init(const Util::DateTime& target, GUIBase* screen, engine::ui::Widget* holder, const char* timeLabelName,
              const char* iconName, float scale);
    // The label refreshed; true while the target is set and still ahead.
    bool update();

    const Util::DateTime& getTarget() const { return mTarget; }
    engine::ui::Label* getLabel() const { return mpLabel; }
    // "1d 02:03:04" above a day, else "02:03:04"; nothing left reads "00:00:00".
    static std::string remainText(int64_t msec);

private:
    Util::DateTime mTarget;
    engine::ui::Label* mpLabel = nullptr;  // a widget of the screen's tree
};
