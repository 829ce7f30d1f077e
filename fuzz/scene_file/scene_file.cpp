// The exported scene reader: arbitrary bytes as a "CST_*.json" file. A tree
// that comes back is walked; a refusal always says why.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/SceneReader.h"

namespace {

std::size_t countNodes(engine::Node* node, int depth) {
    if (depth > engine::SceneReader::kMaxDepth + 2) std::abort();
    std::size_t n = 1;
    for (engine::Node* child : node->getChildren()) n += countNodes(child, depth + 1);
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::SceneReader* reader = engine::SceneReader::getInstance();
    engine::Node* root = reader->createNodeWithSceneString(text, "fuzz");
    if (root) {
        if (!reader->getLastError().empty()) std::abort();
        if (countNodes(root, 0) > 2u * engine::SceneReader::kMaxNodes) std::abort();
    } else if (reader->getLastError().empty()) {
        std::abort();
    }
    engine::AutoreleasePool::framePool().clear();
    engine::resetAllState();
    engine::setLogSink(nullptr);
    return 0;
}
