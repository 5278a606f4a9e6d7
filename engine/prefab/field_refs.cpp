/*
 * Turns the JSON of one reference or bound call into a RefRequest, without looking anything up,
 * since the tree does not exist yet. The RefTraits specialisations pass in a proto that says what
 * is wanted, and the request is appended to out only when the whole object has been read and
 * accepted.
 */
#include "engine/prefab/field_refs.h"

namespace eng {
namespace {

bool Fail(ValueError& error, std::string message) {
    error.message = std::move(message);
    return false;
}

}  // namespace

bool ReadRefRequest(const PrefabJson& json, const RefRequest& proto, std::vector<RefRequest>& out, ValueError& error) {
    const bool isCall = proto.want == RefRequest::Want::Call;
    RefRequest request = proto;
    // Null still adds a request, because Build reads refs[0] and a list builds one element per
    // request.
    if (json.is_null()) {
        request.isNull = true;
        out.push_back(std::move(request));
        return true;
    }
    const char* shape =
        isCall ? "expected a call {\"ref\": path, \"method\": name}" : "expected a reference {\"ref\": path}";
    if (!json.is_object()) return Fail(error, std::string(shape) + ", not " + DescribeJson(json));
    for (const auto& [key, value] : json.items()) {
        if (key == "ref") {
            if (!value.is_string()) return Fail(error, "\"ref\": expected a path string, not " + DescribeJson(value));
            request.path = value.get<std::string>();
        } else if (key == "component" && proto.want != RefRequest::Want::Node) {
            if (!value.is_string())
                return Fail(error, "\"component\": expected a class name, not " + DescribeJson(value));
            request.component = value.get<std::string>();
        } else if (key == "method" && isCall) {
            if (!value.is_string())
                return Fail(error, "\"method\": expected a method name, not " + DescribeJson(value));
            request.method = value.get<std::string>();
        } else if (key == "arg" && isCall) {
            request.arg = value;
            request.hasArg = true;
        } else if (key == "component") {
            // Only a node reference gets here, as the earlier "component" branch took the key for
            // the other kinds.
            return Fail(error, "a node reference takes no \"component\" (the field holds a node)");
        } else {
            return Fail(error, "unknown key \"" + key + "\" in a " + (isCall ? "call" : "reference"));
        }
    }
    // Asks for the key, not for a non-empty path, because {"ref": ""} names the root.
    if (!json.contains("ref")) return Fail(error, std::string(shape) + ": \"ref\" is missing");
    if (isCall && request.method.empty()) return Fail(error, std::string(shape) + ": \"method\" is missing");
    out.push_back(std::move(request));
    return true;
}

}  // namespace eng
