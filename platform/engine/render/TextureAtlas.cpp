/*
 * Keeps an array of quads for one texture and hands a run of them to the DrawRecorder. Slots below
 * the count in use are drawn; slots from there up to the capacity are spare and may hold stale
 * quads. Inserting and removing keep the used quads contiguous, so the indices behind the changed
 * place shift. Updates, inserts and ranged removals raise the dirty flag, and a draw that records
 * something lowers it.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

TextureAtlas* TextureAtlas::create(const std::string& file, unsigned int capacity) {
    auto* atlas = new TextureAtlas();
    if (atlas->initWithFile(file, capacity)) {
        atlas->autorelease();
        return atlas;
    }
    atlas->release();
    return nullptr;
}

TextureAtlas* TextureAtlas::createWithTexture(Texture2D* texture, unsigned int capacity) {
    auto* atlas = new TextureAtlas();
    if (atlas->initWithTexture(texture, capacity)) {
        atlas->autorelease();
        return atlas;
    }
    atlas->release();
    return nullptr;
}

TextureAtlas::~TextureAtlas() { safeRelease(texture_); }

bool TextureAtlas::initWithFile(const std::string& file, unsigned int capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        log("TextureAtlas: cannot load '%s'", file.c_str());
        return false;
    }
    return initWithTexture(texture, capacity);
}

bool TextureAtlas::initWithTexture(Texture2D* texture, unsigned int capacity) {
    setTexture(texture);
    quads_.assign(capacity, V3F_C4B_T2F_Quad());
    totalQuads_ = 0;
    dirty_ = true;
    return true;
}

void TextureAtlas::setTexture(Texture2D* texture) { safeAssign(texture_, texture); }

void TextureAtlas::updateQuad(const V3F_C4B_T2F_Quad* quad, unsigned int index) {
    if (!quad || index >= quads_.size()) {
        log("TextureAtlas::updateQuad: index %u out of the capacity %zu", index, quads_.size());
        return;
    }
    totalQuads_ = std::max(index + 1, totalQuads_);
    quads_[index] = *quad;
    dirty_ = true;
}

void TextureAtlas::insertQuad(const V3F_C4B_T2F_Quad* quad, unsigned int index) {
    if (!quad || index > totalQuads_) {
        log("TextureAtlas::insertQuad: index %u beyond the %u quads in use", index, totalQuads_);
        return;
    }
    // The extra one lets even an empty buffer grow: capacity 0 becomes 1, 3 becomes 5, 12 becomes
    // 17.
    if (totalQuads_ == quads_.size()) resizeCapacity(static_cast<unsigned int>(quads_.size() * 4 / 3 + 1));
    // Works from the back because source and target overlap: inserting at 1 with three in use
    // moves quad 2 to 3, then 1 to 2. A forward move would overwrite quad 2 first.
    std::move_backward(quads_.begin() + index, quads_.begin() + totalQuads_, quads_.begin() + totalQuads_ + 1);
    quads_[index] = *quad;
    ++totalQuads_;
    dirty_ = true;
}

void TextureAtlas::removeQuadAtIndex(unsigned int index) { removeQuadsAtIndex(index, 1); }

void TextureAtlas::removeQuadsAtIndex(unsigned int index, unsigned int amount) {
    if (index >= totalQuads_ || amount == 0) return;
    // The index is below the count here, so the subtraction cannot wrap. With five in use,
    // removing ten from index 3 removes two.
    amount = std::min(amount, totalQuads_ - index);
    std::move(quads_.begin() + index + amount, quads_.begin() + totalQuads_, quads_.begin() + index);
    totalQuads_ -= amount;
    dirty_ = true;
}

bool TextureAtlas::resizeCapacity(unsigned int capacity) {
    if (capacity < totalQuads_) return false;
    quads_.resize(capacity);
    dirty_ = true;
    return true;
}

void TextureAtlas::setTotalQuads(unsigned int count) {
    count = std::min(count, static_cast<unsigned int>(quads_.size()));
    // Slots past the old count may still hold removed quads, which would otherwise be drawn again.
    for (unsigned int i = totalQuads_; i < count; ++i) quads_[i] = V3F_C4B_T2F_Quad();
    totalQuads_ = count;
    dirty_ = true;
}

void TextureAtlas::drawQuads(const DrawState& state) { drawNumberOfQuads(state, totalQuads_, 0); }

void TextureAtlas::drawNumberOfQuads(const DrawState& state, unsigned int n, unsigned int start) {
    if (start >= totalQuads_ || n == 0) return;
    n = std::min(n, totalQuads_ - start);
    DrawRecorder::getInstance().drawQuads(state, texture_, quads_.data() + start, n);
    dirty_ = false;
}

}  // namespace engine
