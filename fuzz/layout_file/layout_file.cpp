// The layout reader: arbitrary bytes as an ".ExportJson" file. A widget that
// comes back is walked, looked up in and cloned, so the tree it built holds up.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace {

std::size_t countWidgets(engine::ui::Widget* w) {
    std::size_t n = 1;
    for (engine::ui::Widget* child : w->getWidgetChildren()) n += countWidgets(child);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ui::Widget* root = engine::ui::LayoutReader::getInstance()->widgetFromJsonString(text, "", "fuzz");
    if (root) {
        if (!engine::ui::LayoutReader::getInstance()->getLastError().empty()) std::abort();
        const std::size_t count = countWidgets(root);
        engine::ui::Widget* copy = root->clone();
        if (!copy || countWidgets(copy) != count) std::abort();
        if (engine::ui::seekWidgetByName(root, root->getName()) != root) std::abort();
        engine::ui::seekWidgetByPath(root, "a.b");
        root->hitTest(engine::Point(1, 1));
    } else if (engine::ui::LayoutReader::getInstance()->getLastError().empty()) {
        std::abort();
    }
    engine::AutoreleasePool::framePool().clear();
    engine::resetAllState();
    engine::setLogSink(nullptr);
    return 0;
}
