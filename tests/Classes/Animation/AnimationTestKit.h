#pragma once
// Fixtures of the animation tests: a fresh engine whose packaged files are a
// temporary folder, with helpers that write sprite sheets (a PNG and its
// property list) and composition files into it, and the error log switched
// on so tests can read what the player reports.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Animation/ErrorLog.h"
#include "engine/io/FileUtils.h"
#include "engine/render/PngCodec.h"
#include "support/EngineTest.h"

namespace animtest {

struct SheetFrame {
    std::string name;
    float x, y, w, h;  // texture rect (pixels, top-left origin)
};

class AnimationTest : public testkit::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "anim-test-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        ASSERT_NE(mkdtemp(buffer.data()), nullptr);
        dir_ = buffer.data();
        engine::FileUtils::getInstance()->setDefaultResourceRootPath(dir_ + "/");
        AEAnm::ErrorLog::sharedErrorLog()->setPushLogEnabled(true);
    }
    void TearDown() override {
        EngineTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string file(const std::string& name) const { return dir_ + "/" + name; }
    void writeText(const std::string& name, const std::string& text) const {
        std::ofstream out(file(name), std::ios::binary);
        out << text;
    }
    // A white w x h PNG.
    void writePng(const std::string& name, int w, int h) const {
        std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4, 255);
        std::vector<uint8_t> png;
        std::string error;
        ASSERT_TRUE(engine::encodePng(px.data(), w, h, true, png, error)) << error;
        std::ofstream out(file(name), std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    // A sheet "<base>.plist" over "<base>.png" (64 x 64) with untrimmed frames.
    void writeSheet(const std::string& base, const std::vector<SheetFrame>& frames) const {
        writePng(base + ".png", 64, 64);
        std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
        auto num = [](float v) { return std::to_string(static_cast<int>(v)); };
        for (const SheetFrame& f : frames) {
            const std::string size = "{" + num(f.w) + "," + num(f.h) + "}";
            text += "<key>" + f.name + "</key>\n<dict>\n";
            text += "<key>spriteOffset</key><string>{0,0}</string>\n";
            text += "<key>spriteSize</key><string>" + size + "</string>\n";
            text += "<key>spriteSourceSize</key><string>" + size + "</string>\n";
            text += "<key>textureRect</key><string>{{" + num(f.x) + "," + num(f.y) + "}," + size + "}</string>\n";
            text += "<key>textureRotated</key><false/>\n</dict>\n";
        }
        text += "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>3</integer>\n";
        text += "<key>textureFileName</key><string>" + base + ".png</string>\n</dict>\n</dict>\n</plist>\n";
        writeText(base + ".plist", text);
    }

    AEAnm::ErrorLog* errorLog() const { return AEAnm::ErrorLog::sharedErrorLog(); }
    bool logHas(const std::string& part) const {
        for (int i = 0; i < errorLog()->getLogCount(); ++i) {
            if (errorLog()->getLog(i).find(part) != std::string::npos) return true;
        }
        return false;
    }

private:
    std::string dir_;
};

// One layer object of a composition file.
inline std::string layerJson(const std::string& name, const std::string& parent,
                             const std::vector<std::string>& channels) {
    std::string text = "{\"name\":\"" + name + "\"";
    if (!parent.empty()) text += ",\"parent\":\"" + parent + "\"";
    text += ",\"arrData\":[";
    for (std::size_t i = 0; i < channels.size(); ++i) text += (i ? ",\"" : "\"") + channels[i] + "\"";
    return text + "]}";
}

}  // namespace animtest
