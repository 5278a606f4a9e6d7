#pragma once
// Runs game code so that an exception it throws is logged and stops only that
// piece of code (one callback, one hook), never the frame or the process.
#include <exception>
#include <string>
#include <string_view>

#include "engine/base/log.h"

namespace eng {

// True when `fn` returned normally.
template <class F>
bool Guarded(std::string_view where, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        LogError("exception in " + std::string(where) + ": " + e.what());
    } catch (...) {
        LogError("exception in " + std::string(where));
    }
    return false;
}

}  // namespace eng
