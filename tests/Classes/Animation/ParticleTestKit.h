#pragma once
// A small registered model "PTC" for the particle and effect tests: one
// sheet with frames "p1" and "p2" and compositions "a10" (10 frames, one
// quad), "b3" (3 frames, two quads) and "c31" (31 frames, one quad). Each
// quad is a 4 x 4 square about the origin.

#include <string>

#include "AnimationTestKit.h"
#include "Animation/Creator.h"
#include "Util/Rand.h"

namespace animtest {

inline std::string channel(const std::string& first, int frames) { return first + std::string(frames - 1, ','); }

inline std::string squareLayer(const std::string& frame, int frames) {
    return layerJson(frame, "", {channel("0.5", frames), channel("0.5", frames), channel("0", frames),
                                 channel("0", frames), channel("1", frames), channel("1", frames),
                                 channel("0", frames), channel("255", frames)});
}

class ParticleModelTest : public AnimationTest {
protected:
    void SetUp() override {
        AnimationTest::SetUp();
        writeSheet("ptc", {{"p1", 0, 0, 4, 4}, {"p2", 8, 0, 4, 4}});
        writeText("ptc.json", "{\"layerForm\":[0,1,2,3,4,5,6,7],\"arrComp\":["
                              "{\"name\":\"a10\",\"numFrames\":10,\"arrLayer\":[" + squareLayer("p1", 10) + "]},"
                              "{\"name\":\"b3\",\"numFrames\":3,\"arrLayer\":[" + squareLayer("p1", 3) + "," +
                              squareLayer("p2", 3) + "]},"
                              "{\"name\":\"c31\",\"numFrames\":31,\"arrLayer\":[" + squareLayer("p2", 31) + "]}]}");
        AEAnm::Creator* creator = AEAnm::Creator::sharedCreator();
        creator->init();
        Json::Value root;
        Json::Reader().parse("{\"ModelArray\":[{\"ChrType\":\"PTC\",\"PlistFile\":\"ptc.plist\",\"AnmFile\":"
                             "\"ptc.json\",\"TexFile\":\"ptc.png\",\"DefScale\":1,\"group\":0}]}",
                             root);
        ASSERT_TRUE(creator->appendByJsonValue(root));
        creator->setUpCrMdlModels();
        Util::InitPresentationRand(7);
    }
};

}  // namespace animtest
