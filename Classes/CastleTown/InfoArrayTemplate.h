#pragma once
// Owning lists of JSON records keyed by an ID. initArray merges a JSON array
// into the list by ID: unknown IDs are appended, known ones re-read in place,
// nothing is ever removed (an owner that wants a replacement releases first).
// A record's ID is what its getID() answers.

#include <json/json.h>

#include <cstdint>
#include <vector>

#include "CastleTown/JsonInfoBase.h"
#include "Util/JsonValue.h"

namespace CslTown {

template <class P, class Key>
class FindByIDFunctor {
public:
    FindByIDFunctor() = default;
    explicit FindByIDFunctor(Key id) : mID(id) {}
    virtual ~FindByIDFunctor() = default;

    virtual void setID(Key id) { mID = id; }
    virtual bool operator()(P record) const { return record && static_cast<Key>(record->getID()) == mID; }

protected:
    Key mID{};
};

template <class T, class Key>
class InfoArrayTemplate : public std::vector<T*> {
public:
    InfoArrayTemplate() = default;
    InfoArrayTemplate(const InfoArrayTemplate&) = delete;
    InfoArrayTemplate& operator=(const InfoArrayTemplate&) = delete;
    virtual ~InfoArrayTemplate() { releaseArray(); }

    // The ID of one element; every element reads as 0 here.
    virtual Key getID(const Json::Value& element, const char* idKey) {
        (void)element;
        (void)idKey;
        return Key{};
    }

    // Whether an element takes part in the merge; by default any holding the key.
    virtual bool hasID(const Json::Value& element, const char* idKey) const {
        return Util::JsonValue::has(element, idKey);
    }

    // Merges json[arrayKey] by idKey; the array's size (skipped elements
    // counted), or 0 when nothing was there to read.
    int initArray(const Json::Value& json, const char* arrayKey, const char* idKey) {
        if (!json.isObject() || !Util::JsonValue::has(json, arrayKey)) return 0;
        const Json::Value array = Util::JsonValue::member(json, arrayKey);
        if (!array.isArray()) return 0;
        for (const Json::Value& element : array) {
            if (!element.isObject() || !hasID(element, idKey)) continue;
            Key id = getID(element, idKey);
            T* record = findByID(id);
            if (record) {
                record->initWithJson(element);
            } else {
                record = new T();
                record->initWithJson(element);
                this->push_back(record);
            }
        }
        return static_cast<int>(array.size());
    }

    void releaseArray() {
        // The owned-unit list may hold empty slots; destroying it must not fault.
        for (T* record : *this) {
            if (!record) continue;
            record->release();
            delete record;
        }
        this->clear();
    }

    T* findByID(Key id) const {
        FindByIDFunctor<const T*, Key> match(id);
        for (T* record : *this) {
            if (match(record)) return record;
        }
        return nullptr;
    }
};

template <class T>
class InfoArrayBase : public InfoArrayTemplate<T, int> {
public:
    int getID(const Json::Value& element, const char* idKey) override {
        return Util::JsonValue::getInt(element, idKey);
    }
};

template <class T>
class InfoArrayBaseU32 : public InfoArrayTemplate<T, unsigned int> {
public:
    unsigned int getID(const Json::Value& element, const char* idKey) override {
        return Util::JsonValue::getUInt(element, idKey);
    }
};

template <class T>
class InfoArrayBaseU64 : public InfoArrayTemplate<T, unsigned long long> {
public:
    unsigned long long getID(const Json::Value& element, const char* idKey) override {
        return Util::JsonValue::getUInt64(element, idKey);
    }
};

}  // namespace CslTown
