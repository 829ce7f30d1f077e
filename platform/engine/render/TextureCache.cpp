/*
 * Finds, decodes and keeps textures so that a name is loaded once and shared afterwards. A load
 * tries the map first, then a picture decoded ahead, then downloaded data, then the file on disk.
 * Decoding ahead runs on a worker, which touches just its own Decode object; the maps and the
 * textures are handled by the calling thread and have no lock. Each map entry owns one reference,
 * which the removal methods give back.
 */
#include "engine/render/TextureCache.h"

#include <cctype>
#include <condition_variable>
#include <mutex>

#include "engine/base/Log.h"
#include "engine/base/ResetRegistry.h"
#include "engine/base/Workers.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Configuration.h"
#include "engine/render/Image.h"
#include "engine/render/PngCodec.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
// The comparison ignores case, so "a.PKM" counts as well; a name shorter than four characters
// cannot match.
bool endsWithPkm(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".pkm";
}
}  // namespace

// One picture decoded on a worker: the file's bytes in, premultiplied pixels out.
struct TextureCache::Decode {
    std::string key;  // where addImage would cache it
    std::vector<unsigned char> bytes;
    DecodedPng png;
    bool ok = false;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;

    // Runs on the worker. The results are written without the lock, which works because
    // takeDecoded reads them after it has seen done under the mutex.
    void run() {
        std::string error;
        ok = decodePng(bytes.data(), bytes.size(), png, error);
        if (ok && png.hasAlpha) Texture2D::premultiplyAlpha(png.pixels);
        // Frees the encoded file now, as the Decode may wait a long time before someone collects
        // its pixels.
        bytes = {};
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        finished.notify_all();
    }
};

TextureCache* TextureCache::getInstance() {
    static TextureCache* instance = [] {
        auto* cache = new TextureCache();
        // The cache object itself is never deleted; a state reset just empties it, so pointers to
        // it stay valid.
        registerStateReset("engine.render.textureCache", [cache] { cache->removeAllTextures(); });
        return cache;
    }();
    return instance;
}

std::string TextureCache::resolve(const std::string& key) const {
    if (key.empty()) return {};
    return FileUtils::getInstance()->fullPathForFilename(key);
}

Texture2D* TextureCache::addImage(const std::string& path) { return load(path, endsWithPkm(path)); }

Texture2D* TextureCache::addETCImage(const std::string& path) { return load(path, true); }

Texture2D* TextureCache::load(const std::string& path, bool etc) {
    if (path.empty()) {
        log("TextureCache: empty file name");
        return nullptr;
    }
    // Looks under the given name and the full path, the two keys used below, so the stores further
    // down do not overwrite an entry. A name already cached is returned whichever of the two add
    // methods asks.
    if (Texture2D* cached = textureForKey(path)) return cached;
    // Pictures decoded ahead came through the PNG decoder, so an ETC load passes them by.
    auto ahead = etc ? ahead_.end() : ahead_.find(path);
    if (ahead != ahead_.end()) {
        if (Texture2D* decoded = takeDecoded(ahead)) return decoded;
    }
    // A downloaded file of that name wins over the packaged one.
    if (auto provided = FileUtils::getInstance()->getProvidedData(path)) {
        auto* texture = Texture2D::create();
        Image* image = etc ? nullptr : Image::create();
        const bool ok = etc ? texture->initWithPkmData(provided->data(), provided->size())
                            : image->initWithImageData(provided->data(), provided->size()) &&
                                  texture->initWithImage(image);
        if (ok) {
            texture->retain();
            // Downloaded data is stored under the name as given, while a packaged file is stored
            // under its full path.
            textures_[path] = texture;
            return texture;
        }
        log("TextureCache: the downloaded '%s' is not usable", path.c_str());
    }
    const std::string full = resolve(path);
    if (full.empty()) {
        log("TextureCache: cannot find '%s'", path.c_str());
        return nullptr;
    }
    auto* texture = Texture2D::create();
    bool ok = false;
    if (etc) {
        ok = texture->initWithETCFile(full);
    } else {
        Image* image = Image::create();
        // The image must be decoded before the texture can be built from it; the && keeps that
        // order and skips the second step on failure.
        ok = image->initWithImageFile(full) && texture->initWithImage(image);
    }
    if (!ok) {
        log("TextureCache: cannot load '%s'", path.c_str());
        return nullptr;
    }
    // This reference belongs to the map entry; callers that keep the texture need their own.
    texture->retain();
    textures_[full] = texture;
    return texture;
}

// Meant to be called repeatedly: the first call reads the bytes on the calling thread and posts
// the decoding, later ones answer Decoding until the worker is done, and the next one builds the
// texture and answers Cached.
TextureCache::Ahead TextureCache::loadAhead(const std::string& path) {
    if (path.empty() || endsWithPkm(path)) return Ahead::Unavailable;
    if (textureForKey(path)) return Ahead::Cached;
    auto it = ahead_.find(path);
    if (it != ahead_.end()) {
        {
            // The inner block releases the mutex before takeDecoded locks it again; a std::mutex
            // locked twice by one thread would hang.
            std::lock_guard<std::mutex> lock(it->second->mutex);
            if (!it->second->done) return Ahead::Decoding;
        }
        return takeDecoded(it) ? Ahead::Cached : Ahead::Unavailable;
    }
    auto decode = std::make_shared<Decode>();
    // Found and read as load() finds and reads it; only the decoding moves.
    FileUtils* files = FileUtils::getInstance();
    if (auto provided = files->getProvidedData(path)) {
        decode->key = path;
        decode->bytes = std::move(*provided);
    } else {
        decode->key = resolve(path);
        if (decode->key.empty()) return Ahead::Unavailable;
        auto bytes = files->getDataFromFile(decode->key);
        if (!bytes) return Ahead::Unavailable;
        decode->bytes = std::move(*bytes);
    }
    // Filed under the requested name, so that load() finds it without resolving; the key inside
    // the Decode is the one the texture will be cached under.
    ahead_.emplace(path, decode);
    // The lambda shares ownership, so the Decode survives until the worker finishes even if ahead_
    // is cleared meanwhile.
    workers::post([decode] { decode->run(); });
    return Ahead::Decoding;
}

Texture2D* TextureCache::takeDecoded(std::map<std::string, std::shared_ptr<Decode>>::iterator it) {
    // Copies the pointer before the erase, which invalidates the iterator and could drop the last
    // owner.
    const std::shared_ptr<Decode> decode = it->second;
    ahead_.erase(it);
    {
        std::unique_lock<std::mutex> lock(decode->mutex);
        // Blocks the caller if the worker is still busy, as when addImage follows closely on
        // loadAhead.
        decode->finished.wait(lock, [&] { return decode->done; });
    }
    const int maxSize = Configuration::getInstance()->getMaxTextureSize();
    // A failure is left to the usual load, which says why.
    if (!decode->ok || decode->png.width > maxSize || decode->png.height > maxSize) return nullptr;
    // Two requested names can resolve to one full path and be decoded separately; the second one
    // to arrive uses the first one's texture.
    if (Texture2D* cached = textureForKey(decode->key)) return cached;
    auto* texture = Texture2D::create();
    if (!texture->initWithPremultipliedPixels(std::move(decode->png.pixels), decode->png.width, decode->png.height,
                                              decode->png.hasAlpha))
        return nullptr;
    texture->retain();
    textures_[decode->key] = texture;
    return texture;
}

Texture2D* TextureCache::addUIImage(Image* image, const std::string& key) {
    if (!image) return nullptr;
    if (!key.empty()) {
        // Matches the exact key without resolving it. If the key is taken, the existing texture is
        // returned and the given image is ignored.
        auto it = textures_.find(key);
        if (it != textures_.end()) return it->second;
    }
    auto* texture = Texture2D::create();
    if (!texture->initWithImage(image)) return nullptr;
    if (!key.empty()) {
        texture->retain();
        textures_[key] = texture;
    }
    return texture;
}

bool TextureCache::addTexture(Texture2D* texture, const std::string& key) {
    if (!texture || key.empty() || textures_.count(key)) return false;
    texture->retain();
    textures_[key] = texture;
    return true;
}

Texture2D* TextureCache::textureForKey(const std::string& key) const {
    if (key.empty()) return nullptr;
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
    const std::string full = resolve(key);
    if (full.empty()) return nullptr;
    it = textures_.find(full);
    return it == textures_.end() ? nullptr : it->second;
}

std::string TextureCache::getKeyForTexture(const Texture2D* texture) const {
    for (const auto& [key, t] : textures_) {
        if (t == texture) return key;
    }
    return {};
}

// Goes through the whole map, since addTexture can store one texture under several keys and each
// entry holds its own reference.
void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second == texture) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        const std::string full = resolve(key);
        if (!full.empty()) it = textures_.find(full);
    }
    if (it == textures_.end()) return;
    it->second->release();
    textures_.erase(it);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of one means the map entry is the sole holder. A texture stored under two keys
        // has at least two and stays.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    ahead_.clear();
    std::map<std::string, Texture2D*> all;
    // Empties the member map before releasing, so code that runs during a release sees an empty
    // cache and cannot disturb the loop.
    all.swap(textures_);
    for (auto& [key, texture] : all) texture->release();
}

std::vector<std::string> TextureCache::getKeys() const {
    std::vector<std::string> keys;
    for (const auto& entry : textures_) keys.push_back(entry.first);
    return keys;
}

std::string TextureCache::getCachedTextureInfo() const {
    std::string out;
    for (const auto& [key, t] : textures_) {
        // Gives a line such as "a.png" 64x32 rc=1, with the key in quotes.
        out += "\"" + key + "\" " + std::to_string(t->getPixelsWide()) + "x" + std::to_string(t->getPixelsHigh()) +
               " rc=" + std::to_string(t->getReferenceCount()) + "\n";
    }
    out += "TextureCache: " + std::to_string(textures_.size()) + " textures\n";
    return out;
}

}  // namespace engine
