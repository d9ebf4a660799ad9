#pragma once
// PerStore: one object of a kind for each store, shared by whoever asks for it while anyone
// still holds it, so that every service over a store sees the same in-memory mirror or cache.

#include "core/storage/store.h"

#include <memory>
#include <unordered_map>

namespace penwick {

// Contract: shared(store, make) answers the object of kind T made for store while any holder
// keeps it alive; when there is none, it calls make() for a new one. Objects of stores no
// longer held are forgotten. Not thread-safe: the services run on one thread.
template <class T>
class PerStore {
public:
    template <class Make>
    static std::shared_ptr<T> shared(const Store& store, Make&& make)
    {
        auto& objects = registry();
        for (auto it = objects.begin(); it != objects.end();) {
            if (it->second.expired())
                it = objects.erase(it);
            else
                ++it;
        }
        if (auto it = objects.find(&store); it != objects.end())
            return it->second.lock();
        std::shared_ptr<T> object = make();
        objects[&store] = object;
        return object;
    }

private:
    static std::unordered_map<const Store*, std::weak_ptr<T>>& registry()
    {
        static std::unordered_map<const Store*, std::weak_ptr<T>> objects;
        return objects;
    }
};

} // namespace penwick
