/*
 * Checks that JSON text is measured for size and nesting before it reaches the parser, and that
 * each refusal carries an exact message.
 */
#include "engine/io/json_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    std::string text;
    const char* fault;  // nullptr: parses
};

TEST(JsonText, SizeAndNestingAreCheckedBeforeParsing) {
    // 64 bytes and 4 levels. Objects count like arrays, so [{"a":[[1]]}] is exactly four deep,
    // while the oversized case is 65 spaces plus one digit, 66 bytes.
    const eng::JsonLimits limits{64, 4};
    const Case cases[] = {
        {"four levels parse", "[{\"a\":[[1]]}]", nullptr},
        {"five levels do not", "[[[[[1]]]]]", "nested deeper than 4 levels"},
        {"brackets inside strings do not count", "[\"[[[[[[\",\"\\\"[[[[[\"]", nullptr},
        {"a byte-order mark is skipped", "\xEF\xBB\xBF{}", nullptr},
        {"too large", std::string(65, ' ') + "1", "larger than 64 bytes"},
        {"unbalanced text is the parser's fault", "]]]]]]{", "malformed JSON near byte 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::optional<nlohmann::json> json = eng::ParseJsonText(c.text, limits, &error);
        if (c.fault) {
            EXPECT_FALSE(json);
            EXPECT_EQ(error, c.fault);
        } else {
            EXPECT_TRUE(json) << error;
        }
    }
}

TEST(JsonText, DeepNestingFarBeyondTheStackIsRefusedNotParsed) {
    // 200000 bytes is below the size limit of 1048576, so only the nesting check can refuse it.
    const std::string deep(200000, '[');
    std::string error;
    EXPECT_FALSE(eng::ParseJsonText(deep, {1u << 20, 64}, &error));
    EXPECT_EQ(error, "nested deeper than 64 levels");
}

}  // namespace
