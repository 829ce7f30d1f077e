// The host's input script parser must refuse any text cleanly.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    host::InputScript script;
    std::string error;
    if (host::parseInputScript(text, script, error)) {
        long last = -1;
        for (const auto& e : script.events) {
            if (e.frame < last) __builtin_trap();  // events must come sorted
            last = e.frame;
        }
    } else if (error.empty() || !script.events.empty()) {
        __builtin_trap();
    }
    return 0;
}
