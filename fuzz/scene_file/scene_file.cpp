// The exported scene reader: arbitrary bytes as a "CST_*.json" file. A tree
// that comes back is walked, and collected and depth-walked as the town's
// buildings take it apart; a refusal always says why.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "CastleTown/BuildingNode.h"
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
        const std::size_t nodes = countNodes(root, 0);
        if (nodes > 2u * engine::SceneReader::kMaxNodes) std::abort();
        std::vector<engine::Node*> collected;
        CslTown::BuildingNode::getChildNodeCount(0, root, collected);
        if (collected.empty() || collected.size() > nodes || collected[0] != root) std::abort();
        int z = 0;
        for (engine::Node* node : collected) z = CslTown::BuildingNode::setArmatureZOrder(node, z);
    } else if (reader->getLastError().empty()) {
        std::abort();
    }
    engine::AutoreleasePool::framePool().clear();
    engine::resetAllState();
    engine::setLogSink(nullptr);
    return 0;
}
