// The layout reader: arbitrary bytes as an ".ExportJson" file. A widget that
// comes back is walked, looked up in and cloned, so the tree it built holds up.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

namespace {

constexpr unsigned kRunsBetweenResets = 1024;
// Labels are drawn at an eighth of their size: the reader is what is under
// test, and text drawn pixel by pixel through the coverage hooks would take
// most of each run (the label target covers the drawing itself).
constexpr float kContentScale = 0.125f;

std::size_t countWidgets(engine::ui::Widget* w) {
    std::size_t n = 1;
    for (engine::ui::Widget* child : w->getWidgetChildren()) n += countWidgets(child);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    engine::Director::getInstance()->setContentScaleFactor(kContentScale);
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
    // The engine's set-up (shaders, caches) is dear next to one file, so it
    // is kept from run to run and reset now and then to keep it bounded.
    static unsigned runs = 0;
    if (++runs % kRunsBetweenResets == 0) engine::resetAllState();
    engine::setLogSink(nullptr);
    return 0;
}
