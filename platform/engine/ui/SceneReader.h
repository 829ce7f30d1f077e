#pragma once
// Reads the exported scene files of the town ("CST_<name>.json", our JSON
// format, described in docs/scene-files.md) into tagged node trees of plain
// nodes, sprites and armatures.
//
// A file that cannot be read, is not JSON, or breaks the structure (no
// "root" object, a node that is not an object, an unknown "type",
// "children" that is not a list, nesting deeper than kMaxDepth, more than
// kMaxNodes nodes) gives null and one log line naming the file. A property
// of the wrong type is left at its default; a sprite whose frame is not
// loaded becomes a plain node with the same tag, so the tree keeps its shape.

#include <functional>
#include <string>

namespace engine {

class Node;
class Sprite;

class SceneReader {
public:
    static constexpr int kMaxDepth = 64;
    static constexpr int kMaxNodes = 10000;

    // Makes the sprite of a frame name; the game installs its tintable sprites.
    using SpriteFactory = std::function<Sprite*(const std::string& frameName)>;

    static SceneReader* getInstance();
    SceneReader(const SceneReader&) = delete;
    SceneReader& operator=(const SceneReader&) = delete;

    // Through FileUtils (search paths). The root node, autoreleased, or null.
    Node* createNodeWithSceneFile(const std::string& fileName);
    // The same from text; `nameForLog` names the text in log lines.
    Node* createNodeWithSceneString(const std::string& text, const std::string& nameForLog = "scene");

    // Why the last read failed ("" after a success).
    const std::string& getLastError() const { return lastError_; }

    // Null restores the engine's own sprites.
    static void setSpriteFactory(SpriteFactory factory);

private:
    SceneReader() = default;
    std::string lastError_;
};

}  // namespace engine
