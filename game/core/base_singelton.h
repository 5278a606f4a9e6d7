#pragma once
// The generic singleton base: one lazily created instance of T per process.
#include <memory>

template <class T>
class BaseSingelton {
public:
    static T& Instance() {
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }

    // Drops the instance so that the next Instance() builds a fresh one, as a
    // new process would. Only tests call it: the game never replaces an instance.
    static void DestroyInstance() { instance.reset(); }

protected:
    BaseSingelton() = default;
    static inline std::unique_ptr<T> instance;
};
