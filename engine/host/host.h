#pragma once
// The bridge to the Android host. The game creates host-side objects by
// class name, calls their methods by name with string arguments (answering
// nothing, a bool or an int), calls static methods, reads static object
// fields, and receives messages back through `Messages()`.
//
// Calls are made on the main thread and answer at once. Messages may be
// posted from any thread (Java's UI or ad threads) and are handed out on the
// main thread when the app drains the queue each frame.
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/host/host_message_queue.h"

namespace eng {

// A host-side object: an instance we created, or one read from a static
// field (the current activity, passed on to the share call). Empty when
// there is no host. Handles stay valid for the life of the process.
struct HostObject {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const HostObject&, const HostObject&) = default;
};

// One argument of a call: text (a Java string) or a host object.
using HostArg = std::variant<std::string, HostObject>;

enum class HostAnswer { None, Bool, Int };

// One call as the host sees it: a method of `target`, or, when `target` is
// empty, a static method of `className`.
struct HostCall {
    HostObject target;
    std::string className;
    std::string method;
    std::vector<HostArg> args;
    HostAnswer answer = HostAnswer::None;
};

// The text form of a call for logs: "getSwitchState(incentive_ad_2)".
std::string DescribeHostCall(const HostCall& call);

class Host {
public:
    virtual ~Host() = default;

    // `new className()` on the host side.
    virtual HostObject NewObject(std::string_view className) = 0;
    // A static object field, `fieldClass` being its type ("android.app.Activity").
    virtual HostObject StaticObjectField(std::string_view className, std::string_view field,
                                         std::string_view fieldClass) = 0;
    // Makes one call. Bool answers are 0 or 1; a call answering nothing gives 0.
    virtual int Invoke(const HostCall& call) = 0;
    // Moves the host's own clock on (a scripted host answers after delays).
    // The app calls it once a frame with unscaled seconds.
    virtual void Update(double /*seconds*/) {}

    void Call(HostObject target, std::string_view method, std::vector<HostArg> args = {});
    bool CallBool(HostObject target, std::string_view method, std::vector<HostArg> args = {});
    int CallInt(HostObject target, std::string_view method, std::vector<HostArg> args = {});
    void CallStatic(std::string_view className, std::string_view method, std::vector<HostArg> args = {});
    bool CallStaticBool(std::string_view className, std::string_view method, std::vector<HostArg> args = {});
    int CallStaticInt(std::string_view className, std::string_view method, std::vector<HostArg> args = {});

    HostMessageQueue& Messages() { return messages_; }

private:
    int Make(HostObject target, std::string_view className, std::string_view method, std::vector<HostArg>&& args,
             HostAnswer answer);

    HostMessageQueue messages_;
};

// The host the game talks to; "no host" until SetHost installs another.
// Set it once at start-up, before the first frame.
Host& TheHost();
void SetHost(std::shared_ptr<Host> host);  // nullptr restores "no host"

}  // namespace eng
