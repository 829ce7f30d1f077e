#pragma once
// A recorded frame drawn by SDL's renderer as textured triangles, so the
// window's picture comes from the GPU (or the renderer's own driver) instead
// of the CPU rasteriser. Only what the renderer draws as GL would is taken:
// textured or coloured geometry with GL's blend factors and scissors. A frame
// holding anything else (a stencil test, a custom fragment stage, blending
// that reads the destination's alpha) is not drawn here at all, and the
// caller rasterises it, so the picture is never wrong.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "app/WindowGeometry.h"

namespace engine {
class CommandList;
class Texture2D;
}

namespace host {

class SdlFrameDrawer {
public:
    explicit SdlFrameDrawer(SDL_Renderer* renderer);
    ~SdlFrameDrawer();
    SdlFrameDrawer(const SdlFrameDrawer&) = delete;
    SdlFrameDrawer& operator=(const SdlFrameDrawer&) = delete;

    // Whether the renderer blends with any GL factors (custom blend modes);
    // without that (SDL's software renderer) no frame is drawn here.
    bool usable() const { return usable_; }
    // Whether every command of `frame` can be drawn here.
    bool canDraw(const engine::CommandList& frame) const;
    // Draws `frame` (width x height pixels) into `area` of the renderer's
    // output, over what is there. False when the renderer refused a call
    // (the output then holds part of the frame).
    bool draw(const engine::CommandList& frame, int width, int height, const PixelRect& area);
    // Textures held for the frames' engine textures.
    std::size_t texturesHeld() const { return textures_.size(); }

private:
    struct Held {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        uint64_t version = 0;
        bool uploaded = false;
        SDL_ScaleMode scale = SDL_ScaleModeLinear;
        SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
        unsigned long lastFrame = 0;
    };

    SDL_Texture* textureFor(const engine::Texture2D& texture);
    // Lets go of textures no frame has used for a while (their engine
    // texture is likely gone): what is held stays bounded.
    void forgetUnused();

    SDL_Renderer* renderer_;
    bool usable_ = false;
    unsigned long frame_ = 0;
    std::unordered_map<unsigned, Held> textures_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace host
