/*
 * Keeps target observers and function handlers in one list and calls them in the order they were
 * added. The public add and remove calls only fill in or look up a key, a kind and a name, and the
 * private helpers do the list work. Entries are shared pointers so that a post can go on with its
 * own snapshot while callbacks change the list. The removed flag links the two: whoever takes an
 * entry off the list sets it, and posts read it before each call.
 */
#include "engine/notifications/NotificationCenter.h"

#include <algorithm>

#include "engine/base/ResetRegistry.h"

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    // Never destroyed: objects that die during exit still remove themselves.
    static NotificationCenter* center = [] {
        auto* c = new NotificationCenter();
        registerStateReset("engine.notificationCenter", [c] { c->clear(); });
        return c;
    }();
    return *center;
}

bool NotificationCenter::add(std::shared_ptr<Observer> observer) {
    for (const auto& o : observers_) {
        // Sender and callback are not compared: adding the same target and name again with another
        // sender is refused, and the first entry stays as it was. The kind is compared, so one
        // object can be both a target and a handler owner for a name.
        if (o->key == observer->key && o->isHandler == observer->isHandler && o->name == observer->name) return false;
    }
    observers_.push_back(std::move(observer));
    return true;
}

bool NotificationCenter::remove(const void* key, bool isHandler, const std::string& name) {
    auto it = std::find_if(observers_.begin(), observers_.end(), [&](const std::shared_ptr<Observer>& o) {
        return o->key == key && o->isHandler == isHandler && o->name == name;
    });
    if (it == observers_.end()) return false;
    (*it)->removed = true;
    // The flag has to be set before this, because erasing invalidates the iterator.
    observers_.erase(it);
    return true;
}

int NotificationCenter::removeAll(const void* key, bool isHandler) {
    int count = 0;
    auto end = std::remove_if(observers_.begin(), observers_.end(), [&](const std::shared_ptr<Observer>& o) {
        if (o->key != key || o->isHandler != isHandler) return false;
        // Marked here because remove_if leaves the tail elements unspecified, so they could not be
        // marked afterwards. The predicate runs once per element, which keeps the count exact.
        o->removed = true;
        ++count;
        return true;
    });
    observers_.erase(end, observers_.end());
    return count;
}

bool NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender) {
    if (!target || !selector) return false;
    auto o = std::make_shared<Observer>();
    o->key = target;
    o->target = target;
    o->selector = selector;
    o->name = name;
    o->sender = sender;
    return add(std::move(o));
}

bool NotificationCenter::removeObserver(Ref* target, const std::string& name) { return remove(target, false, name); }

int NotificationCenter::removeAllObservers(Ref* target) { return removeAll(target, false); }

bool NotificationCenter::addHandler(const void* owner, const std::string& name, Handler handler, Ref* sender) {
    if (!owner || !handler) return false;
    auto o = std::make_shared<Observer>();
    o->key = owner;
    o->isHandler = true;
    o->handler = std::move(handler);
    o->name = name;
    o->sender = sender;
    return add(std::move(o));
}

bool NotificationCenter::removeHandler(const void* owner, const std::string& name) {
    return remove(owner, true, name);
}

int NotificationCenter::removeAllHandlers(const void* owner) { return removeAll(owner, true); }

void NotificationCenter::postNotification(const std::string& name) { postNotification(name, nullptr); }

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& o : observers_) {
        // An entry with sender A takes posts with A or null but not with B; an entry without a
        // sender takes all three.
        if (o->name == name && (!o->sender || !object || o->sender == object)) snapshot.push_back(o);
    }
    for (const auto& o : snapshot) {
        // An earlier callback in this loop may have removed this observer, and its target may
        // already be gone.
        if (o->removed) continue;
        if (o->isHandler) {
            o->handler(object);  // the snapshot keeps it alive if it removes itself
        } else {
            (o->target->*(o->selector))(object);
        }
    }
}

std::size_t NotificationCenter::observerCount(const std::string& name) const {
    return static_cast<std::size_t>(std::count_if(observers_.begin(), observers_.end(),
                                                  [&](const std::shared_ptr<Observer>& o) { return o->name == name; }));
}

void NotificationCenter::clear() {
    // Marking before the list is emptied also stops a post under way from calling the rest of its
    // snapshot.
    for (auto& o : observers_) o->removed = true;
    observers_.clear();
}

}  // namespace engine
