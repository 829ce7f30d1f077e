// The save-record decoder: arbitrary bytes as the stored text of an
// enciphered record (1) and of a plain record (3). Nothing may crash, and
// whatever deciphers must encipher and decipher back to the same text.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../FuzzScratch.h"
#include "Util/SaveData.h"
#include "engine/base/ResetRegistry.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace {

// Made once, removed at exit; kept in a plain array so that it outlives
// every destructor that runs at exit.

void readRecord(int no) {
    Json::Value* record = Util::SaveData::get(no);
    if (record && record->isObject()) {
        for (const auto& name : record->getMemberNames()) {
            Util::SaveData::getInt(no, name.c_str(), 0);
            Util::SaveData::getString(no, name.c_str(), "");
            Util::SaveData::getJson(no, name.c_str());
        }
    }
    Util::SaveData::getInt(no, "AUI", 0);
    Util::SaveData::getString(no, "256", nullptr);
    Util::SaveData::setInt(no, "fuzz", 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::resetAllState();
    // Keep the store away from the user's own folder.
    useFuzzScratchFolder();
    const std::string text(reinterpret_cast<const char*>(data), size);

    Util::SaveData::addEncryptDataType(1);
    engine::UserDefault::getInstance()->setStringForKey(Util::SaveData::storeKey(1), text);
    engine::UserDefault::getInstance()->setStringForKey(Util::SaveData::storeKey(3), text);
    readRecord(1);
    readRecord(3);

    std::string plain = text;
    if (Util::SaveData::decryptJsonStrIfNecessary(plain)) {
        std::string again = Util::SaveData::encryptJsonStr(plain, "256");
        if (!Util::SaveData::decryptJsonStrIfNecessary(again) || again != plain) std::abort();
    }
    engine::resetAllState();
    return 0;
}
