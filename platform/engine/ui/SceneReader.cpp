/*
 * Turns JSON scene text into an autoreleased tree of nodes. A file is read to bytes and handed on
 * as text, so both entry points share one parser and one way to report failure. SceneBuild then
 * walks the JSON depth first: a node is made by its type, given its properties, and only then
 * receives its children, each finished before it is attached. A structural error is recorded once
 * and travels up as null, so a caller gets the whole tree or nothing. The sprite factory is shared
 * by the process, while the node count and error text belong to one read.
 */
#include "engine/ui/SceneReader.h"

#include <json/json.h>

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Armature.h"
#include "engine/ui/JsonDocument.h"

namespace engine {

namespace {

// A function-local static is built on first use, so a factory can be installed even during static
// initialisation.
SceneReader::SpriteFactory& spriteFactory() {
    static SceneReader::SpriteFactory factory;
    return factory;
}

// Returns the fallback for a missing key, a non-number, a boolean or a non-finite value, so no NaN
// reaches a node's transform.
float number(const Json::Value& node, const char* key, float fallback) {
    const Json::Value& v = node.isObject() ? node[key] : Json::Value::nullSingleton();
    if (!v.isNumeric() || v.isBool()) return fallback;
    const double d = v.asDouble();
    return std::isfinite(d) ? static_cast<float>(d) : fallback;
}

int integer(const Json::Value& node, const char* key, int fallback) {
    const Json::Value& v = node[key];
    // isInt() also accepts a real with an integral value: 3.0 gives 3, while 3.5 gives the
    // fallback.
    return v.isInt() ? v.asInt() : fallback;
}

// [x, y] with numbers, else the fallback.
Point pair(const Json::Value& node, const char* key, const Point& fallback) {
    const Json::Value& v = node[key];
    if (!v.isArray() || v.size() != 2) return fallback;
    // Each coordinate falls back on its own: [5, "a"] with fallback (1, 1) gives (5, 1).
    Point p = fallback;
    if (v[0].isNumeric() && !v[0].isBool() && std::isfinite(v[0].asDouble())) p.x = static_cast<float>(v[0].asDouble());
    if (v[1].isNumeric() && !v[1].isBool() && std::isfinite(v[1].asDouble())) p.y = static_cast<float>(v[1].asDouble());
    return p;
}

// State of one read, shared by all levels of the recursion, so the node limit counts the whole
// tree and not one branch.
struct SceneBuild {
    std::string name;
    int nodes = 0;
    std::string error;

    bool fail(const std::string& why) {
        if (error.empty()) error = why;
        return false;
    }

    Sprite* makeSprite(const std::string& frame) const {
        if (frame.empty()) return nullptr;
        // Checked before the factory is called, so a custom factory is not asked for a frame that
        // is not loaded.
        if (!SpriteFrameCache::getInstance()->spriteFrameByName(frame)) return nullptr;
        const SceneReader::SpriteFactory& factory = spriteFactory();
        return factory ? factory(frame) : Sprite::createWithSpriteFrameName(frame);
    }

    Node* build(const Json::Value& json, int depth) {
        // The root is at depth 0, so depth 64 is still accepted and 65 is refused.
        if (depth > SceneReader::kMaxDepth) return fail("nodes nested deeper than 64"), nullptr;
        if (++nodes > SceneReader::kMaxNodes) return fail("more than 10000 nodes"), nullptr;
        if (!json.isObject()) return fail("a node is not an object"), nullptr;
        const std::string type = json["type"].isString() ? json["type"].asString() : "node";
        Node* node = nullptr;
        if (type == "sprite") {
            const std::string frame = json["frame"].isString() ? json["frame"].asString() : "";
            node = makeSprite(frame);
            if (!node) {
                log("SceneReader: %s: sprite frame \"%s\" is not loaded", name.c_str(), frame.c_str());
                node = Node::create();
            }
        } else if (type == "armature") {
            std::vector<SpriteFrame*> frames;
            const Json::Value& list = json["frames"];
            if (list.isArray()) {
                for (const Json::Value& f : list) {
                    // Later entries of a longer list are ignored; the armature is still made.
                    if (frames.size() >= 256) break;
                    if (f.isString()) frames.push_back(SpriteFrameCache::getInstance()->spriteFrameByName(f.asString()));
                }
            }
            node = Armature::create(frames, number(json, "delay", 1.f / 30.f));
        } else if (type == "node") {
            node = Node::create();
        } else {
            // The type comes from the file, so only its first 40 characters go into the log line.
            return fail("unknown node type \"" + type.substr(0, 40) + "\""), nullptr;
        }
        node->setTag(integer(json, "tag", Node::kInvalidTag));
        if (json["name"].isString()) node->setName(json["name"].asString());
        node->setPosition(pair(json, "position", Point(0.f, 0.f)));
        // Set only when present, so a node otherwise keeps the anchor its own class gave it.
        if (json.isMember("anchor")) node->setAnchorPoint(pair(json, "anchor", node->getAnchorPoint()));
        const Point scale = pair(json, "scale", Point(1.f, 1.f));
        node->setScaleX(scale.x);
        node->setScaleY(scale.y);
        node->setRotation(number(json, "rotation", 0.f));
        node->setLocalZOrder(integer(json, "z", 0));
        if (json["visible"].isBool()) node->setVisible(json["visible"].asBool());
        const int opacity = integer(json, "opacity", 255);
        // Clamped before the cast, which would otherwise wrap 300 to 44.
        node->setOpacity(static_cast<uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity));
        const Json::Value& children = json["children"];
        // A missing list reads as null and means no children; the loop below then does nothing.
        if (!children.isNull() && !children.isArray()) return fail("\"children\" is not a list"), nullptr;
        for (const Json::Value& child : children) {
            Node* built = build(child, depth + 1);
            if (!built) return nullptr;  // the autorelease pool takes what was made
            node->addChild(built, built->getLocalZOrder(), built->getTag());
        }
        return node;
    }
};

}  // namespace

SceneReader* SceneReader::getInstance() {
    static SceneReader reader;
    return &reader;
}

void SceneReader::setSpriteFactory(SpriteFactory factory) { spriteFactory() = std::move(factory); }

Node* SceneReader::createNodeWithSceneFile(const std::string& fileName) {
    FileUtils* files = FileUtils::getInstance();
    auto bytes = files->getDataFromFile(files->fullPathForFilename(fileName));
    if (!bytes) {
        // This path never reaches the text reader, so it sets the error and logs by itself.
        lastError_ = "cannot be read";
        log("SceneReader: %s: %s", fileName.c_str(), lastError_.c_str());
        return nullptr;
    }
    return createNodeWithSceneString(std::string(bytes->begin(), bytes->end()), fileName);
}

Node* SceneReader::createNodeWithSceneString(const std::string& text, const std::string& nameForLog) {
    lastError_.clear();
    Json::Value root;
    std::string errors;
    const bool parsed = parseJsonDocument(text, root, errors);
    SceneBuild build{nameForLog, 0, std::string()};
    Node* node = nullptr;
    if (!parsed) {
        build.error = "not JSON";
    } else if (!root.isObject() || !root["root"].isObject()) {
        build.error = "no \"root\" node";
    } else {
        node = build.build(root["root"], 0);
    }
    if (!node) {
        lastError_ = build.error.empty() ? "unreadable" : build.error;
        log("SceneReader: %s: %s", nameForLog.c_str(), lastError_.c_str());
    }
    return node;
}

}  // namespace engine
