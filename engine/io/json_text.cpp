/*
 * Checks size and bracket nesting in one pass, without recursion or building values, so hostile
 * depth costs no stack here. Grammar is left to the parser.
 */
#include "engine/io/json_text.h"

namespace eng {

std::optional<std::string> JsonShapeFault(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes) {
        return "larger than " + std::to_string(limits.maxBytes) + " bytes";
    }
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // In "a\"[" the quote after the backslash is skipped, so the bracket still counts
                // as text.
                ++i;  // the escaped character never ends the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // With maxDepth 2, "[[1]]" passes and "[[[" fails at its third bracket.
                if (++depth > limits.maxDepth) {
                    return "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
                }
                break;
            case ']':
            case '}':
                // Stopping at 0 keeps stray closers from earning extra depth later.
                if (depth > 0) --depth;  // unbalanced text is the parser's to report
                break;
            default: break;
        }
    }
    return std::nullopt;
}

}  // namespace eng
