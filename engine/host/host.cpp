/*
 * Turns the typed call helpers into one `HostCall` record each and passes it to the virtual
 * `Invoke`, so a concrete host has a single place to answer them. It also formats calls for log
 * lines and keeps the process's current host, which is created on first use if none was installed.
 */
#include "engine/host/host.h"

#include "engine/host/no_host.h"

namespace eng {

std::string DescribeHostCall(const HostCall& call) {
    // An instance call leaves the class out even if `className` is set; a static one reads
    // `Shop.open(a, b)`, with object arguments shown as `<object 3>`.
    std::string text = call.target ? "" : (call.className.empty() ? std::string() : call.className + ".");
    text += call.method + "(";
    for (size_t i = 0; i < call.args.size(); ++i) {
        if (i > 0) text += ", ";
        if (const std::string* s = std::get_if<std::string>(&call.args[i])) {
            text += *s;
        } else {
            text += "<object " + std::to_string(std::get<HostObject>(call.args[i]).id) + ">";
        }
    }
    return text + ")";
}

int Host::Make(HostObject target, std::string_view className, std::string_view method, std::vector<HostArg>&& args,
               HostAnswer answer) {
    HostCall call{target, std::string(className), std::string(method), std::move(args), answer};
    const int result = Invoke(call);
    // `Invoke` may return any int for a Bool call, so 5 becomes 1 here; for None its result is
    // discarded.
    switch (answer) {
        case HostAnswer::None: return 0;
        case HostAnswer::Bool: return result != 0 ? 1 : 0;
        case HostAnswer::Int: return result;
    }
    return 0;
}

void Host::Call(HostObject target, std::string_view method, std::vector<HostArg> args) {
    Make(target, {}, method, std::move(args), HostAnswer::None);
}
bool Host::CallBool(HostObject target, std::string_view method, std::vector<HostArg> args) {
    return Make(target, {}, method, std::move(args), HostAnswer::Bool) != 0;
}
int Host::CallInt(HostObject target, std::string_view method, std::vector<HostArg> args) {
    return Make(target, {}, method, std::move(args), HostAnswer::Int);
}
void Host::CallStatic(std::string_view className, std::string_view method, std::vector<HostArg> args) {
    Make({}, className, method, std::move(args), HostAnswer::None);
}
bool Host::CallStaticBool(std::string_view className, std::string_view method, std::vector<HostArg> args) {
    return Make({}, className, method, std::move(args), HostAnswer::Bool) != 0;
}
int Host::CallStaticInt(std::string_view className, std::string_view method, std::vector<HostArg> args) {
    return Make({}, className, method, std::move(args), HostAnswer::Int);
}

namespace {
std::shared_ptr<Host>& SharedHost() {
    static std::shared_ptr<Host> host;
    return host;
}
}  // namespace

Host& TheHost() {
    std::shared_ptr<Host>& h = SharedHost();
    // Also true after `SetHost(nullptr)`: the next caller gets a new `NoHost`, whose message queue
    // is empty and has no delivery callback.
    if (!h) {
        h = std::make_shared<NoHost>();
    }
    return *h;
}

void SetHost(std::shared_ptr<Host> host) {
    // The old host is destroyed here if nothing else shares it, which ends the life of references
    // from an earlier `TheHost()`.
    SharedHost() = std::move(host);
}

}  // namespace eng
