#pragma once
// What was parsed from a file lately, kept by the file's bytes: a file read
// again is not parsed anew, and a changed (downloaded) file has other bytes,
// so it is. Least recently used first out; bounded in entries and in the
// bytes kept as keys. Main thread only.

#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <utility>

#include "engine/base/ResetRegistry.h"

namespace engine {

template <class Value>
class ContentMemo {
public:
    ContentMemo(std::size_t maxEntries, std::size_t maxBytes) : maxEntries_(maxEntries), maxBytes_(maxBytes) {}

    // A memo for the life of the process, emptied by resetAllState under `name`.
    static ContentMemo& registered(const char* name, std::size_t maxEntries, std::size_t maxBytes) {
        auto* memo = new ContentMemo(maxEntries, maxBytes);
        registerMemoReset(name, [memo] { memo->clear(); });
        return *memo;
    }

    // The kept value for these bytes, or null. Valid until the next keep or clear.
    const Value* find(std::string_view content) {
        const std::size_t hash = std::hash<std::string_view>{}(content);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->hash == hash && it->content == content) {
                entries_.splice(entries_.end(), entries_, it);
                return &entries_.back().value;
            }
        }
        return nullptr;
    }
    // A file larger than a quarter of the bound is not kept.
    void keep(std::string_view content, Value value) {
        if (content.size() > maxBytes_ / 4) return;
        while (!entries_.empty() && (entries_.size() >= maxEntries_ || bytes_ + content.size() > maxBytes_)) {
            bytes_ -= entries_.front().content.size();
            entries_.pop_front();
        }
        entries_.push_back(Entry{std::hash<std::string_view>{}(content), std::string(content), std::move(value)});
        bytes_ += content.size();
    }
    void clear() {
        entries_.clear();
        bytes_ = 0;
    }

private:
    struct Entry {
        std::size_t hash;
        std::string content;
        Value value;
    };
    std::list<Entry> entries_;
    std::size_t bytes_ = 0;
    std::size_t maxEntries_;
    std::size_t maxBytes_;
};

}  // namespace engine
