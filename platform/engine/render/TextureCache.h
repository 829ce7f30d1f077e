#pragma once
// Textures by key. Files are keyed by their full path (what FileUtils finds
// for the name); pictures handed in directly use the key they come with. The
// cache holds one reference on each texture.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Image;
class Texture2D;

class TextureCache {
public:
    static TextureCache* getInstance();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Loads once, then returns the cached texture. Names ending ".pkm" load as
    // ETC textures, everything else as PNG. Null with a log line when the file
    // is missing or unreadable.
    Texture2D* addImage(const std::string& path);
    Texture2D* addETCImage(const std::string& path);
    // Reading ahead: a PNG file's picture decoded on a worker thread, cached
    // as addImage would cache it once a later call (or addImage) finds it
    // decoded. Unavailable when it cannot be read ahead (not found, not a
    // readable PNG, an ETC file): addImage then loads it, or says why not.
    enum class Ahead { Cached, Decoding, Unavailable };
    Ahead loadAhead(const std::string& path);

    // A texture made from `image`, cached under `key` (an empty key does not cache).
    Texture2D* addUIImage(Image* image, const std::string& key);
    // Caches a texture made elsewhere (render textures, tests); false when the key is taken.
    bool addTexture(Texture2D* texture, const std::string& key);

    // By the key as given or, for file names, by their full path. Null when absent.
    Texture2D* textureForKey(const std::string& key) const;
    // "" when the texture is not cached.
    std::string getKeyForTexture(const Texture2D* texture) const;

    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    // Drops every texture that only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();

    std::size_t getTextureCount() const { return textures_.size(); }
    std::vector<std::string> getKeys() const;
    // One line per texture: key, size, reference count.
    std::string getCachedTextureInfo() const;

private:
    TextureCache() = default;
    std::string resolve(const std::string& key) const;
    Texture2D* load(const std::string& path, bool etc);
    struct Decode;
    // The texture of a decode started ahead, once done (or after waiting for
    // it); null when there is none or it failed.
    Texture2D* takeDecoded(std::map<std::string, std::shared_ptr<Decode>>::iterator it);

    std::map<std::string, Texture2D*> textures_;
    // Decodes under way, by the name loadAhead was given; none outlives a reset.
    std::map<std::string, std::shared_ptr<Decode>> ahead_;
};

}  // namespace engine
