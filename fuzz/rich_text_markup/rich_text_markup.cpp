// Display texts (from servers and downloads) through the markup reader and
// into rich-text widgets: any text gives items or nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Util/MirStrParser.h"
#include "Util/MirUIParser.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogSink([](const char*) {});
    {
        engine::AutoreleasePool pool;
        // The reader takes C texts: the bytes up to the first zero.
        const std::string text(reinterpret_cast<const char*>(data), size);
        auto* parser = new MirStrParser();
        parser->parse(text.c_str());
        parser->formatItemList();
        for (MirStrFormatItem* item = parser->first(); item; item = parser->next()) {
            MirGlobalFunction::decodeRichChars(item->getString());
            if (const auto* cmds = item->getCmds()) {
                for (const auto& cmd : *cmds) {
                    MirGlobalFunction::parseColor3B(cmd.second.c_str(), engine::Color3B());
                    MirGlobalFunction::parseColor4B(cmd.second.c_str(), engine::Color4B());
                    item->getCmdIntValue(cmd.first);
                    item->getCmdFloatValueDef(cmd.first, 0.f);
                }
            }
        }
        // What is written back reads again.
        auto* again = new MirStrParser();
        again->parse(parser->getFullString());
        again->release();

        MirRichTextMgr::getInstance()->parseRichText(text.c_str(), 18);
        engine::ui::ListView* list = engine::ui::ListView::create();
        MirUIParser::getInstance()->LabelAddToListView(parser, list, 1);
        MirUIParser::getInstance()->parseFromMirStr(text.c_str(), "label");
        parser->release();
    }
    engine::setLogSink(nullptr);
    return 0;
}
