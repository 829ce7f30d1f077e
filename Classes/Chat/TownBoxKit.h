#pragma once
// What the mail box and the present box share: finding and writing their
// widgets, their requests to the town's queue, the name of a row's button
// read back into its index, and where their dialogs go.

#include <string>
#include <vector>

#include "CastleTown/ActCmdBase.h"
#include "CastleTown/HTTPDataMediator.h"
#include "CastleTown/MainController.h"
#include "engine/base/Geometry.h"

namespace engine {
class Node;
}
namespace engine::ui {
class Label;
class ScrollView;
class Widget;
}  // namespace engine::ui
class GUIBase;

namespace CslTown::TownBoxKit {

// The object's date member when it is a string naming a time after 1970;
// false (and nothing to show) for a missing, empty or unreadable one.
bool readDate(const Json::Value& object, const char* key, Util::DateTime& out);

// The first widget of that name under `parent`; null without either.
engine::ui::Widget* child(engine::ui::Widget* parent, const char* name);
// The named label's text; nothing when it is not a label.
void setText(engine::ui::Widget* parent, const char* name, const std::string& text);
// The frame's title and the box's two tab captions.
void setHeader(engine::ui::Widget* root, int titleIcon, const char* titleID);
// The box's scroll view and its row template (`rowName`), with the view's
// first inner size; false without either.
bool findList(engine::ui::Widget* root, const char* rowName, engine::ui::ScrollView*& view, engine::ui::Widget*& row,
              engine::Size& innerSize);
// Keeps the row template out of the layout, hidden, to copy rows from.
void detachTemplate(engine::ui::Widget* row);
// A made box opened in the window frame; logged when none was made.
bool openInFrame(GUIBase* box, const char* who, const char* layoutFile, const char* what);

// The town's interface layer, else the window frame.
engine::Node* guiLayer();
// Where a box's dialogs open: its frame's parent, else the interface layer.
engine::Node* dialogParent(engine::Node* box);
// The decimal number right after `prefix` in `name`; -1 without one.
int indexAfter(const std::string& name, const char* prefix);
// A fresh label of `text` standing on the named number place (the place draws
// nothing itself); `previous`, the label of the last layout, goes first.
engine::ui::Label* placeCountLabel(engine::ui::Widget* root, const char* place, const char* labelName,
                                   const std::string& text, engine::ui::Label* previous);

// Queues the request with its answer's receiver (a gzip answer allowed when
// `gzip`); false without a town.
template <typename Cmd>
bool queue(Cmd&& cmd, engine::Ref* target, SEL_ActCmdCallback callback, bool gzip) {
    MainController* town = MainController::mpInstance;
    if (!town) return false;
    if (gzip) {
        HTTPDataMediator::msbAcceptEncodeing = true;
        cmd.setAcceptEncoding(true);
    }
    cmd.setCallback(target, callback);
    town->addActCmd(cmd);
    return true;
}

// A box taken away with a request out: the answer has no one to reach, and
// the busy mark it showed goes.
void dropRequests(engine::Ref* box, bool& waiting);
// Takes each widget out of its parent and empties the list.
void removeAll(std::vector<engine::ui::Widget*>& widgets);

// Sends what is queued at once.
inline void sendNow() {
    if (MainController* town = MainController::mpInstance) town->sendActCmdForce();
}

}  // namespace CslTown::TownBoxKit
