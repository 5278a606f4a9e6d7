/*
 * Plays the host from a JSON script, so calls get answers and delayed messages without a Java
 * side. `LoadHostScript` reads the file and `ParseHostScript` checks it and gives up at the first
 * error, so a script is used whole or not at all. `Invoke` then looks the method up by name alone,
 * returns its answer and schedules its reply, if there is one. The clock moves only in `Update`,
 * which posts replies that have come due to the message queue.
 */
#include "engine/host/scripted_host.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "engine/io/json_text.h"

namespace eng {
namespace {

// Limits both a reply's delay and a single clock step, which also keeps the conversion to
// microseconds far inside 64 bits.
constexpr double kMaxDelaySeconds = 24.0 * 3600.0;

// Returns false so that a reader can log and fail in one expression.
bool Bad(std::string_view source, std::string_view key, std::string_view problem) {
    LogError("host script " + std::string(source) + ": \"" + EscapeForLog(key) + "\" " + std::string(problem));
    return false;
}

// A bool or an integer that fits an int.
bool ReadAnswer(const nlohmann::json& value, std::string_view source, const std::string& key, int& out) {
    if (value.is_boolean()) {
        out = value.get<bool>() ? 1 : 0;
        return true;
    }
    // A number written with a fraction, such as 1.0, is not an integer to the JSON library and is
    // refused.
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) {
            out = static_cast<int>(v);
            return true;
        }
    }
    return Bad(source, key, "must be true, false or an integer");
}

bool ReadString(const nlohmann::json& reply, std::string_view source, const std::string& key, const char* name,
                bool required, std::string& out) {
    const auto it = reply.find(name);
    if (it == reply.end()) {
        // A missing optional field succeeds and leaves `out` as it was; a missing required one is
        // logged and fails.
        return !required || Bad(source, key + "." + name, "is missing");
    }
    if (!it->is_string()) {
        return Bad(source, key + "." + name, "must be a string");
    }
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<HostScript> ParseHostScript(const nlohmann::json& document, std::string_view source) {
    if (!document.is_object()) {
        Bad(source, "(root)", "must be an object");
        return std::nullopt;
    }
    HostScript script;
    // Both sections are checked to be objects first, so the loops below can go through their items
    // directly. Either may be absent, and `{}` gives a script in which every call answers 0.
    for (const auto& [key, value] : document.items()) {
        if (key != "answers" && key != "replies") {
            Bad(source, key, "is not a known key (answers, replies)");
            return std::nullopt;
        }
        if (!value.is_object()) {
            Bad(source, key, "must be an object");
            return std::nullopt;
        }
    }
    if (const auto answers = document.find("answers"); answers != document.end()) {
        for (const auto& [method, value] : answers->items()) {
            const std::string key = "answers." + method;
            if (value.is_object()) {
                // A method given an object answers by its first argument: `"getSwitchState":
                // {"ad_1": true}` gives 1 for `ad_1` and 0 for other arguments.
                auto& table = script.answersByArgument[method];
                for (const auto& [argument, answer] : value.items()) {
                    if (!ReadAnswer(answer, source, key + "." + argument, table[argument])) return std::nullopt;
                }
            } else if (!ReadAnswer(value, source, key, script.answers[method])) {
                return std::nullopt;
            }
        }
    }
    if (const auto replies = document.find("replies"); replies != document.end()) {
        for (const auto& [method, value] : replies->items()) {
            const std::string key = "replies." + method;
            if (!value.is_object()) {
                Bad(source, key, "must be an object");
                return std::nullopt;
            }
            HostReply reply;
            if (!ReadString(value, source, key, "object", true, reply.message.object) ||
                !ReadString(value, source, key, "method", true, reply.message.method) ||
                !ReadString(value, source, key, "payload", false, reply.message.payload)) {
                return std::nullopt;
            }
            if (const auto delay = value.find("delay"); delay != value.end()) {
                // The negated comparison also refuses NaN, which a plain `< 0.0` test would let
                // through.
                if (!delay->is_number() || !(delay->get<double>() >= 0.0) || delay->get<double>() > kMaxDelaySeconds) {
                    Bad(source, key + ".delay", "must be a number of seconds from 0 to 86400");
                    return std::nullopt;
                }
                reply.delay = delay->get<double>();
            }
            script.replies[method] = std::move(reply);
        }
    }
    return script;
}

std::optional<HostScript> LoadHostScript(const std::filesystem::path& file) {
    std::error_code ec;
    // Opening a folder as a stream succeeds on some platforms, so it is ruled out first. With `ec`
    // a missing path does not throw; it reaches the open check below.
    if (std::filesystem::is_directory(file, ec)) {
        LogError("host script " + file.string() + ": is a folder, not a script file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogError("host script " + file.string() + ": cannot be opened");
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::string why;
    const std::optional<nlohmann::json> document = ParseJsonText(bytes.str(), kSmallJsonLimits, &why);
    if (!document) {
        LogError("host script " + file.string() + ": bad JSON: " + why);
        return std::nullopt;
    }
    return ParseHostScript(*document, file.string());
}

HostObject ScriptedHost::NewObject(std::string_view className) {
    Log("host (scripted): new " + std::string(className));
    return HostObject{++nextObject_};
}

HostObject ScriptedHost::StaticObjectField(std::string_view className, std::string_view field, std::string_view) {
    Log("host (scripted): read " + std::string(className) + "." + std::string(field));
    // Each read gives a new handle, so two reads of one field do not compare equal.
    return HostObject{++nextObject_};
}

int ScriptedHost::Invoke(const HostCall& call) {
    calls_.push_back(call);
    int answer = 0;
    // A per-argument table hides any plain answer for the same method: with an unlisted, missing
    // or non-text first argument the answer stays 0.
    if (const auto table = script_.answersByArgument.find(call.method); table != script_.answersByArgument.end()) {
        const std::string* first = call.args.empty() ? nullptr : std::get_if<std::string>(&call.args.front());
        if (first) {
            if (const auto it = table->second.find(*first); it != table->second.end()) answer = it->second;
        }
    } else if (const auto it = script_.answers.find(call.method); it != script_.answers.end()) {
        answer = it->second;
    }
    if (const auto reply = script_.replies.find(call.method); reply != script_.replies.end()) {
        // With the clock at 2,000,000 a delay of 1.5 is due at 3,500,000. The counter keeps
        // replies due at the same moment in call order, and a zero delay still waits for the next
        // `Update`.
        const auto delay = static_cast<int64_t>(std::llround(reply->second.delay * 1e6));
        scheduled_.emplace(std::make_pair(nowMicros_ + delay, nextOrder_++), reply->second.message);
    }
    std::string line = "host (scripted): " + DescribeHostCall(call);
    if (call.answer == HostAnswer::Bool) line += answer != 0 ? " -> true" : " -> false";
    if (call.answer == HostAnswer::Int) line += " -> " + std::to_string(answer);
    Log(line);
    return answer;
}

void ScriptedHost::Update(double seconds) {
    // Steps that are zero, negative or not finite leave the clock alone, but replies already due
    // are still posted.
    if (std::isfinite(seconds) && seconds > 0) {
        nowMicros_ += static_cast<int64_t>(std::llround(std::min(seconds, kMaxDelaySeconds) * 1e6));
    }
    while (!scheduled_.empty() && scheduled_.begin()->first.first <= nowMicros_) {
        Messages().Post(std::move(scheduled_.begin()->second));
        scheduled_.erase(scheduled_.begin());
    }
}

}  // namespace eng
