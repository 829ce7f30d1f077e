#pragma once
// The reset between inputs of the targets that build a whole town. Loading
// the packaged pictures again took nearly all of an input, and they are
// read-only: the packaged textures an input loaded go back into the cache
// after the full reset, as long as nothing drew into them or changed their
// filter. The memos of parsed files (sprite sheets, layouts), keyed by the
// files' bytes, stay too. Everything else (the town, the stores, the sprite
// frames, what the scratch folder held) starts clean as after
// engine::resetAllState.

#include <string>
#include <utility>
#include <vector>

#include "engine/base/ResetRegistry.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

inline void resetAllStateKeepingPackagedTextures() {
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    const std::string root = std::string(PROJECT_RESOURCES_DIR) + "/";
    std::vector<std::pair<std::string, engine::Texture2D*>> kept;
    for (const std::string& key : cache->getKeys()) {
        engine::Texture2D* texture = cache->textureForKey(key);
        // A file's pixels are set once, by its load.
        if (!texture || key.compare(0, root.size(), root) != 0 || texture->getContentVersion() > 1 ||
            texture->getFilter() != engine::GL_LINEAR)
            continue;
        texture->retain();
        kept.emplace_back(key, texture);
    }
    engine::resetAllStateKeepingMemos();
    for (auto& [key, texture] : kept) {
        cache->addTexture(texture, key);
        texture->release();
    }
}
