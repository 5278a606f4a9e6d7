#pragma once
// The desktop default: there is no host. Every object is empty, every bool
// call answers false, every int call 0, and no message ever comes, which
// keeps every video offer hidden.
#include "engine/host/host.h"

namespace eng {

class NoHost final : public Host {
public:
    HostObject NewObject(std::string_view) override { return {}; }
    HostObject StaticObjectField(std::string_view, std::string_view, std::string_view) override { return {}; }
    int Invoke(const HostCall&) override { return 0; }
};

}  // namespace eng
