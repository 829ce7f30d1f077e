// Bytes as an in-memory zip archive: list it and read every entry, without a
// password and with one.
#include <cstddef>
#include <cstdint>

#include "engine/io/ZipFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto zip = engine::ZipFile::openFromMemory(data, size);
    if (!zip) return 0;
    zip->setMaxEntrySize(8u << 20);  // keeps a single input from eating the memory limit
    for (const auto& name : zip->listEntries()) {
        zip->isEncrypted(name);
        zip->getEntrySize(name);
        auto plain = zip->getFileData(name);
        auto withPassword = zip->getFileData(name, "hunter2");
        // An entry that reads without a password must read the same with one.
        if (plain && !zip->isEncrypted(name) && (!withPassword || *plain != *withPassword)) __builtin_trap();
    }
    zip->getFileData("not in the archive");
    return 0;
}
