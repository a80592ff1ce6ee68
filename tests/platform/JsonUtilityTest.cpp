#include <gtest/gtest.h>

#include <array>

#include "platform/engine/JsonUtility.h"

namespace {

struct Record {
    bool flag = false;
    int count = 1;
    float rate = 0.5f;
    std::string label = "none";
};

engine::JsonReadResult Read(std::string_view json, Record& r) {
    const std::array<engine::JsonField, 4> fields = {{
        {"flag", &r.flag},
        {"count", &r.count},
        {"rate", &r.rate},
        {"label", &r.label},
    }};
    return engine::JsonUtility::FromJsonOverwrite(json, fields);
}

TEST(JsonUtility, FillsNamedMembersAndLeavesTheRestAlone) {
    Record r;
    ASSERT_TRUE(Read(R"({"count": -7, "rate": 2, "label": "x", "other": {"deep": [1]}})", r));
    EXPECT_FALSE(r.flag);
    EXPECT_EQ(r.count, -7);
    EXPECT_FLOAT_EQ(r.rate, 2.0f);
    EXPECT_EQ(r.label, "x");
}

TEST(JsonUtility, BadInputWritesNothingAndSaysWhy) {
    const char* cases[] = {"",
                           "{\"flag\": true,",
                           "null",
                           "\"text\"",
                           R"({"flag": true, "count": "3"})",
                           R"({"flag": true, "count": 2147483648})",
                           R"({"flag": true, "label": 3})"};
    for (const char* json : cases) {
        Record r;
        auto result = Read(json, r);
        EXPECT_FALSE(result) << json;
        EXPECT_FALSE(result.error.empty()) << json;
        EXPECT_FALSE(r.flag) << json;  // not even the members before the bad one
    }
}

}  // namespace
