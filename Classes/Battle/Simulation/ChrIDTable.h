// An owning table of entries keyed by character ID, walked in ascending ID.
//
// Character IDs are handed out one after another, so the entries live in a
// flat array indexed by ID minus the lowest ID kept: a lookup is one bounds
// check and one load. A bit per slot marks the filled ones, so walks step
// over the holes fallen units and spent bullets leave a word at a time. IDs
// far from that run (0, IDs past the skipped band, IDs set from outside) go
// to a small sorted side list; walks merge the two.
// Walks are by position, as in an ordered map: entries registered during a
// walk with higher IDs than the walk's place in the run are still visited; a
// side entry registered ahead of the walk's next side entry is not.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

template <class Entry>
class ChrIDTable {
    struct SideEntry {
        unsigned id = 0;
        std::unique_ptr<Entry> entry;
    };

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
            } else if (side < table->sideEntries.size()) {
                ++side;
                sideNext = side < table->sideEntries.size() ? table->sideEntries[side].id : kSideEnd;
            }
            settledAt = kUnsettled;
            return *this;
        }

    private:
        friend class ChrIDTable;
        // Past every ID: the side walk is over.
        static constexpr uint64_t kSideEnd = ~uint64_t{0};
        static constexpr uint64_t kUnsettled = ~uint64_t{0};

        iterator(const ChrIDTable* table, size_t slot)
            : table(table),
              slot(slot),
              sideNext(table->sideEntries.empty() ? kSideEnd : table->sideEntries.front().id) {}

        // Finds the entry the walk is on; again only after the table changed.
        void settle() const {
            if (settledAt == table->stamp) return;
            settledAt = table->stamp;
            slot = table->nextFilled(slot);
            const auto& sides = table->sideEntries;
            side = sideNext == kSideEnd ? sides.size() : table->sideLowerBound(static_cast<unsigned>(sideNext));
            const bool sideLeft = side < sides.size();
            onDense = slot < table->slots.size() && (!sideLeft || table->base + slot < sides[side].id);
            if (onDense) {
                item.first = table->base + static_cast<unsigned>(slot);
                item.second = table->slots[slot].get();
            } else if (sideLeft) {
                item.first = sides[side].id;
                item.second = sides[side].entry.get();
            }
        }
        bool atEnd() const {
            settle();
            return slot >= table->slots.size() && side >= table->sideEntries.size();
        }

        const ChrIDTable* table;
        mutable size_t slot;
        // The ID of the next side entry to visit, as a map iterator would
        // hold on to it; its place is found again after changes.
        uint64_t sideNext;
        mutable size_t side = 0;
        mutable uint64_t settledAt = kUnsettled;
        mutable bool onDense = false;
        mutable Item item;
    };

    iterator begin() const { return iterator(this, 0); }
    iterator end() const { return iterator(this, slots.size()); }
    // A walk that starts at the first entry whose ID is not below `id`.
    iterator lowerBound(unsigned id) const {
        iterator it(this, id >= base ? id - base : 0);
        const size_t at = sideLowerBound(id);
        it.sideNext = at < sideEntries.size() ? sideEntries[at].id : iterator::kSideEnd;
        return it;
    }

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    // Moves whenever an entry leaves or is replaced: while it stands still,
    // an entry found earlier is still the one its ID finds.
    uint64_t removals() const { return removed; }

    Entry* find(unsigned id) const {
        const unsigned offset = id - base;
        if (id >= base && offset < slots.size()) {
            if (Entry* entry = slots[offset].get()) return entry;
        }
        if (sideEntries.empty()) return nullptr;
        const size_t at = sideLowerBound(id);
        return at < sideEntries.size() && sideEntries[at].id == id ? sideEntries[at].entry.get() : nullptr;
    }

    // Appends every ID, ascending.
    void appendIDs(std::vector<unsigned>& out) const {
        out.reserve(out.size() + count);
        forEach([&out](unsigned id, const Entry&) { out.push_back(id); });
    }

    // Calls f(id, entry) for every entry, ascending ID; f must neither add
    // nor remove entries.
    template <class F>
    void forEach(F&& f) const {
        size_t s = 0;
        for (size_t w = 0; w < filled.size(); ++w) {
            for (uint64_t bits = filled[w]; bits != 0; bits &= bits - 1) {
                const size_t i = w * kBitsPerWord + static_cast<size_t>(__builtin_ctzll(bits));
                const unsigned id = base + static_cast<unsigned>(i);
                for (; s < sideEntries.size() && sideEntries[s].id < id; ++s) {
                    f(sideEntries[s].id, *sideEntries[s].entry);
                }
                f(id, *slots[i]);
            }
        }
        for (; s < sideEntries.size(); ++s) f(sideEntries[s].id, *sideEntries[s].entry);
    }

    // Puts the entry under the ID; hands back the entry it replaces, if any.
    std::unique_ptr<Entry> put(unsigned id, std::unique_ptr<Entry> entry) {
        ++stamp;
        if (std::unique_ptr<Entry>* held = holder(id)) {
            ++removed;
            std::swap(*held, entry);
            return entry;
        }
        ++count;
        if (slots.empty() && id != 0) {
            base = id;
            putDense(0, std::move(entry));
        } else if (!slots.empty() && id >= base && id - base < slots.size() + kMaxGap) {
            putDense(id - base, std::move(entry));
        } else {
            putSide(id, std::move(entry));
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
            setFilled(it.slot, false);
            ++it.slot;
        } else {
            out = std::move(sideEntries[it.side].entry);
            sideEntries.erase(sideEntries.begin() + static_cast<std::ptrdiff_t>(it.side));
            it.sideNext = it.side < sideEntries.size() ? sideEntries[it.side].id : iterator::kSideEnd;
        }
        --count;
        ++stamp;
        ++removed;
        it.settledAt = iterator::kUnsettled;
        return out;
    }

    // Gives back the room of entries that left; call outside walks. Entries
    // that outlive the run around them (a castle beside thousands of fallen
    // units and spent bullets) move to the side list, so the run stays
    // about as long as the objects in it and walks cost what is registered.
    void compact() {
        const size_t dense = count - sideEntries.size();
        if (dense == 0) {
            if (!slots.empty()) ++stamp;
            slots.clear();
            filled.clear();
            base = 0;
            return;
        }
        const size_t lead = nextFilled(0);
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
                if (slots[i]) putSide(base + static_cast<unsigned>(i), std::move(slots[i]));
            }
            cut = tail;
        }
        if (cut > 0) {
            ++stamp;
            slots.erase(slots.begin(), slots.begin() + static_cast<std::ptrdiff_t>(cut));
            base += static_cast<unsigned>(cut);
            filled.assign((slots.size() + kBitsPerWord - 1) / kBitsPerWord, 0);
            for (size_t i = 0; i < slots.size(); ++i) {
                if (slots[i]) setFilled(i, true);
            }
        }
    }

    // Deletes every entry; the table is empty before the first one goes.
    void clear() {
        ChrIDTable gone;
        swap(gone);
    }

    void swap(ChrIDTable& other) {
        slots.swap(other.slots);
        filled.swap(other.filled);
        sideEntries.swap(other.sideEntries);
        std::swap(base, other.base);
        std::swap(count, other.count);
        ++stamp;
        ++other.stamp;
        ++removed;
        ++other.removed;
    }

private:
    // Beyond this gap past the run an ID goes to the side list.
    static constexpr size_t kMaxGap = 4096;
    static constexpr size_t kMinTrim = 64;
    static constexpr size_t kBitsPerWord = 64;

    // The first filled slot at or after `i`, or the slot count.
    size_t nextFilled(size_t i) const {
        if (i < slots.size() && slots[i]) return i;
        size_t w = i / kBitsPerWord;
        if (w >= filled.size()) return slots.size();
        uint64_t bits = filled[w] & (~uint64_t{0} << (i % kBitsPerWord));
        while (bits == 0) {
            if (++w == filled.size()) return slots.size();
            bits = filled[w];
        }
        return w * kBitsPerWord + static_cast<size_t>(__builtin_ctzll(bits));
    }

    void setFilled(size_t i, bool on) {
        const uint64_t bit = uint64_t{1} << (i % kBitsPerWord);
        if (on) {
            filled[i / kBitsPerWord] |= bit;
        } else {
            filled[i / kBitsPerWord] &= ~bit;
        }
    }

    void putDense(size_t offset, std::unique_ptr<Entry> entry) {
        if (offset >= slots.size()) {
            slots.resize(offset + 1);
            filled.resize((slots.size() + kBitsPerWord - 1) / kBitsPerWord, 0);
        }
        slots[offset] = std::move(entry);
        setFilled(offset, slots[offset] != nullptr);
    }

    size_t sideLowerBound(unsigned id) const {
        auto at = std::lower_bound(sideEntries.begin(), sideEntries.end(), id,
                                   [](const SideEntry& e, unsigned key) { return e.id < key; });
        return static_cast<size_t>(at - sideEntries.begin());
    }

    void putSide(unsigned id, std::unique_ptr<Entry> entry) {
        const size_t at = sideLowerBound(id);
        SideEntry added;
        added.id = id;
        added.entry = std::move(entry);
        sideEntries.insert(sideEntries.begin() + static_cast<std::ptrdiff_t>(at), std::move(added));
    }

    std::unique_ptr<Entry>* holder(unsigned id) {
        const unsigned offset = id - base;
        if (id >= base && offset < slots.size() && slots[offset]) return &slots[offset];
        const size_t at = sideLowerBound(id);
        return at < sideEntries.size() && sideEntries[at].id == id ? &sideEntries[at].entry : nullptr;
    }

    std::vector<std::unique_ptr<Entry>> slots;
    // One bit per slot, set where the slot holds an entry.
    std::vector<uint64_t> filled;
    std::vector<SideEntry> sideEntries;
    unsigned base = 0;
    size_t count = 0;
    // Moves on every change, so a walk settles again only after one.
    uint64_t stamp = 0;
    uint64_t removed = 0;
};
