// An owning table of entries keyed by character ID, walked in ascending ID.
//
// Character IDs are handed out one after another, so the entries live in a
// flat array indexed by ID minus the lowest ID kept: a lookup is one bounds
// check and one load. IDs far from that run (0, IDs past the skipped band, IDs
// set from outside) go to a small ordered side table; walks merge the two.
// Walks are by position, so entries registered during a walk do not
// invalidate it (those with higher IDs are still visited, as in an ordered map).
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

template <class Entry>
class ChrIDTable {
public:
    // One visited entry: `first` the ID, `second` the entry.
    struct Item {
        unsigned first = 0;
        Entry* second = nullptr;
    };

    class iterator {
    public:
        bool operator!=(const iterator&) const { return !atEnd(); }
        bool operator==(const iterator&) const { return atEnd(); }
        const Item& operator*() const {
            settle();
            return item;
        }
        const Item* operator->() const { return &**this; }
        iterator& operator++() {
            settle();
            if (onDense) {
                ++slot;
            } else {
                ++side;
            }
            return *this;
        }

    private:
        friend class ChrIDTable;
        iterator(const ChrIDTable* table, size_t slot, typename std::map<unsigned, std::unique_ptr<Entry>>::const_iterator side)
            : table(table), slot(slot), side(side) {}
        void settle() const {
            const auto& slots = table->slots;
            while (slot < slots.size() && !slots[slot]) ++slot;
            const bool sideLeft = side != table->sideEntries.end();
            onDense = slot < slots.size() && (!sideLeft || table->base + slot < side->first);
            if (onDense) {
                item.first = table->base + static_cast<unsigned>(slot);
                item.second = slots[slot].get();
            } else if (sideLeft) {
                item.first = side->first;
                item.second = side->second.get();
            }
        }
        bool atEnd() const {
            settle();
            return slot >= table->slots.size() && side == table->sideEntries.end();
        }

        const ChrIDTable* table;
        mutable size_t slot;
        mutable typename std::map<unsigned, std::unique_ptr<Entry>>::const_iterator side;
        mutable bool onDense = false;
        mutable Item item;
    };

    iterator begin() const { return iterator(this, 0, sideEntries.begin()); }
    iterator end() const { return iterator(this, slots.size(), sideEntries.end()); }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }

    Entry* find(unsigned id) const {
        const unsigned offset = id - base;
        if (id >= base && offset < slots.size()) {
            if (Entry* entry = slots[offset].get()) return entry;
        }
        if (sideEntries.empty()) return nullptr;
        auto it = sideEntries.find(id);
        return it == sideEntries.end() ? nullptr : it->second.get();
    }

    // Appends every ID, ascending.
    void appendIDs(std::vector<unsigned>& out) const {
        out.reserve(out.size() + count);
        if (sideEntries.empty()) {
            for (size_t i = 0; i < slots.size(); ++i) {
                if (slots[i]) out.push_back(base + static_cast<unsigned>(i));
            }
            return;
        }
        for (const Item& item : *this) out.push_back(item.first);
    }

    // Calls f(id, entry) for every entry, ascending ID; f must neither add
    // nor remove entries.
    template <class F>
    void forEach(F&& f) const {
        if (sideEntries.empty()) {
            for (size_t i = 0; i < slots.size(); ++i) {
                if (Entry* entry = slots[i].get()) f(base + static_cast<unsigned>(i), *entry);
            }
            return;
        }
        for (const Item& item : *this) f(item.first, *item.second);
    }

    // Puts the entry under the ID; hands back the entry it replaces, if any.
    std::unique_ptr<Entry> put(unsigned id, std::unique_ptr<Entry> entry) {
        if (std::unique_ptr<Entry>* held = holder(id)) {
            std::swap(*held, entry);
            return entry;
        }
        ++count;
        if (slots.empty() && id != 0) {
            base = id;
            slots.push_back(std::move(entry));
        } else if (!slots.empty() && id >= base && id - base < slots.size() + kMaxGap) {
            const size_t offset = id - base;
            if (offset >= slots.size()) slots.resize(offset + 1);
            slots[offset] = std::move(entry);
        } else {
            sideEntries.emplace(id, std::move(entry));
        }
        return nullptr;
    }

    // Takes the entry the iterator is on out of the table and moves the
    // iterator on to the next one.
    std::unique_ptr<Entry> take(iterator& it) {
        it.settle();
        std::unique_ptr<Entry> out;
        if (it.onDense) {
            out = std::move(slots[it.slot]);
            ++it.slot;
        } else {
            auto side = sideEntries.find(it.side->first);
            out = std::move(side->second);
            it.side = sideEntries.erase(side);
        }
        --count;
        return out;
    }

    // Gives back the room of entries that left; call outside walks. Entries
    // that outlive the run around them (a castle beside thousands of fallen
    // units and spent bullets) move to the side table, so the run stays
    // about as long as the objects in it and walks cost what is registered.
    void compact() {
        const size_t dense = count - sideEntries.size();
        if (dense == 0) {
            slots.clear();
            base = 0;
            return;
        }
        size_t lead = 0;
        while (lead < slots.size() && !slots[lead]) ++lead;
        size_t cut = (lead >= kMinTrim && lead * 2 >= slots.size()) ? lead : 0;
        if (slots.size() >= kMinTrim && dense * 4 < slots.size()) {
            // Mostly holes: the longest tail that is at least half full stays.
            size_t kept = 0;
            size_t tail = slots.size();
            for (size_t i = slots.size(); i-- > 0;) {
                if (slots[i]) ++kept;
                if (kept * 2 >= slots.size() - i) tail = i;
            }
            for (size_t i = 0; i < tail; ++i) {
                if (slots[i]) sideEntries.emplace(base + static_cast<unsigned>(i), std::move(slots[i]));
            }
            cut = tail;
        }
        if (cut > 0) {
            slots.erase(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(cut));
            base += static_cast<unsigned>(cut);
        }
    }

    // Deletes every entry; the table is empty before the first one goes.
    void clear() {
        ChrIDTable gone;
        swap(gone);
    }

    void swap(ChrIDTable& other) {
        slots.swap(other.slots);
        sideEntries.swap(other.sideEntries);
        std::swap(base, other.base);
        std::swap(count, other.count);
    }

private:
    // Beyond this gap past the run an ID goes to the side table.
    static constexpr size_t kMaxGap = 4096;
    static constexpr size_t kMinTrim = 64;

    std::unique_ptr<Entry>* holder(unsigned id) {
        const unsigned offset = id - base;
        if (id >= base && offset < slots.size() && slots[offset]) return &slots[offset];
        auto it = sideEntries.find(id);
        return it == sideEntries.end() ? nullptr : &it->second;
    }

    std::vector<std::unique_ptr<Entry>> slots;
    std::map<unsigned, std::unique_ptr<Entry>> sideEntries;
    unsigned base = 0;
    size_t count = 0;
};
