// ".pkm" bytes through the header reader and the ETC1 decoder, as the ETC probe loads them.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/render/PkmFile.h"
#include "engine/render/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PkmHeader header;
    std::string error;
    engine::parsePkmHeader(data, size, header, error);
    {
        engine::AutoreleasePool pool;
        engine::Texture2D* texture = engine::Texture2D::create();
        if (texture->initWithPkmData(data, size)) texture->sample(0.75f, 0.25f);
    }
    return 0;
}
