#pragma once
// Named notifications posted to observers: a Ref target with a selector, or a
// function kept under an owner pointer. Main thread only.
//
// Observers do not retain their targets: an object must remove itself
// (removeAllObservers(this) / removeAllHandlers(this)) before it dies.
// Adding and removing from inside a notification is safe: a post calls the
// observers that were there when it began, skipping any removed meanwhile.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Posted by the host when the application goes to the background and comes back.
inline constexpr const char* kNotificationEnterBackground = "event_come_to_background";
inline constexpr const char* kNotificationEnterForeground = "event_come_to_foreground";

class NotificationCenter {
public:
    static NotificationCenter& getInstance();

    // Calls (target->*selector)(object) for posts of `name`. With a sender,
    // only posts with that object or with none reach it; null takes any.
    // False (and nothing added) when the target already observes `name`.
    bool addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* sender = nullptr);
    // False when the target did not observe `name`.
    bool removeObserver(Ref* target, const std::string& name);
    // Returns how many were removed.
    int removeAllObservers(Ref* target);

    // The same for functions, keyed by an owner pointer that is never dereferenced.
    using Handler = std::function<void(Ref* object)>;
    bool addHandler(const void* owner, const std::string& name, Handler handler, Ref* sender = nullptr);
    bool removeHandler(const void* owner, const std::string& name);
    int removeAllHandlers(const void* owner);

    void postNotification(const std::string& name);
    void postNotification(const std::string& name, Ref* object);

    // Observers and handlers of `name`.
    std::size_t observerCount(const std::string& name) const;

    // Drops every observer (test resets).
    void clear();

private:
    NotificationCenter() = default;

    struct Observer {
        const void* key = nullptr;  // the target or the owner
        bool isHandler = false;
        Ref* target = nullptr;
        SEL_CallFuncO selector = nullptr;
        Handler handler;
        std::string name;
        Ref* sender = nullptr;
        bool removed = false;  // seen by posts that still hold it
    };

    bool add(std::shared_ptr<Observer> observer);
    bool remove(const void* key, bool isHandler, const std::string& name);
    int removeAll(const void* key, bool isHandler);

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
