/*
 * Checks how JsonUtility::FromJsonOverwrite fills a plain struct from JSON text. Read binds the
 * four members of a Record to their JSON names, and the tests pass it good and bad text, then
 * inspect both the result and the record. The rule behind most of them is all or nothing: a
 * refused text leaves the record at its defaults and gives an error message, while unknown members
 * are skipped.
 */
#include <gtest/gtest.h>

#include <array>

#include "platform/engine/JsonUtility.h"

namespace {

// The defaults for count, rate and label differ from zero and empty, so a reader that cleared a
// member can be told from one that left it alone.
struct Record {
    bool flag = false;
    int count = 1;
    float rate = 0.5f;
    std::string label = "none";
};

// The field table holds pointers into `r`, so a successful read writes straight into the caller's
// record. One member of each supported type used here is bound: bool, int, float and string.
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
    // A whole number is accepted for the float member, and the unknown "other" is skipped along
    // with what is nested in it.
    ASSERT_TRUE(Read(R"({"count": -7, "rate": 2, "label": "x", "other": {"deep": [1]}})", r));
    EXPECT_FALSE(r.flag);
    EXPECT_EQ(r.count, -7);
    EXPECT_FLOAT_EQ(r.rate, 2.0f);
    EXPECT_EQ(r.label, "x");
}

TEST(JsonUtility, BadInputWritesNothingAndSaysWhy) {
    // Three kinds of bad input: text that does not parse, valid JSON whose top level is not an
    // object, and an object with one unusable member. In the last kind a good "flag" comes first,
    // so writing members as they are parsed would leave it true. 2147483648 is one above the
    // largest 32-bit int.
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

// Every kind of malformed text, around a member of every field type: nothing is read.
TEST(JsonUtility, TrailingContentNulBytesAndDeepNestingAreRefusedForEveryFieldType) {
    const std::string members[] = {R"("flag": true)", R"("count": 3)", R"("rate": 0.25)", R"("label": "x")"};
    const std::string deep(5000, '[');
    const std::string deepEnd(5000, ']');
    struct Malformed {
        const char* name;
        std::string before;
        std::string after;
    };
    // The strings with a NUL are built with an explicit length. From a bare literal, std::string
    // would stop at the NUL and the row would test an empty suffix or prefix.
    const Malformed shapes[] = {
        {"trailing garbage", "", " garbage"},
        {"a second object", "", R"({"flag": true})"},
        {"a NUL then garbage", "", std::string("\0garbage", 8)},
        {"a NUL then nothing", "", std::string("\0", 1)},
        {"a NUL before the object", std::string("\0", 1), ""},
        {"deep nesting around the object", deep, deepEnd},
    };
    for (const auto& member : members) {
        std::string object = "{" + member + "}";
        Record valid;
        // The control: the plain object has to read, so a refusal below is down to the text put
        // around it.
        ASSERT_TRUE(Read(object, valid)) << object;
        for (const auto& shape : shapes) {
            Record r;
            auto result = Read(shape.before + object + shape.after, r);
            EXPECT_FALSE(result) << shape.name << ": " << member;
            EXPECT_FALSE(result.error.empty()) << shape.name << ": " << member;
            EXPECT_FALSE(r.flag);
            EXPECT_EQ(r.count, 1);
            EXPECT_EQ(r.rate, 0.5f);
            EXPECT_EQ(r.label, "none");
        }
        // Nested deeply inside the field's own member, the value has the wrong type.
        std::string name = member.substr(0, member.find(':'));
        Record r;
        // The name was cut before the colon and keeps its quotes, so the text is an object whose
        // member holds the number 1 inside 5000 arrays.
        EXPECT_FALSE(Read("{" + name + ": " + deep + "1" + deepEnd + "}", r)) << name;
    }
    // An unknown member may nest as deep as it likes.
    Record r;
    EXPECT_TRUE(Read(R"({"flag": true, "other": )" + deep + deepEnd + "}", r));
    EXPECT_TRUE(r.flag);
}

TEST(JsonUtility, NumbersThatDoNotFitTheirFieldAreRefusedAndTheEdgesAreRead) {
    struct Case {
        const char* json;
        bool ok;
        int count;
        float rate;
    };
    // The smallest int is written as -2147483647 - 1 because 2147483648 is not an int literal. The
    // refused numbers overflow at different widths: 1e39 fits a double but not a float, 1e400 fits
    // neither, and 18446744073709551616 is 2 to the 64th, one too many for 64 unsigned bits. Too
    // small is not an error: 1e-50 reads as 0.
    const Case cases[] = {
        {R"({"count": 2147483647})", true, 2147483647, 0.5f},
        {R"({"count": -2147483648})", true, -2147483647 - 1, 0.5f},
        {R"({"count": 2147483648})", false, 1, 0.5f},
        {R"({"count": -2147483649})", false, 1, 0.5f},
        {R"({"count": 18446744073709551616})", false, 1, 0.5f},
        {R"({"count": 3.5})", false, 1, 0.5f},
        {R"({"rate": 3.4028234663852886e38})", true, 1, 3.4028234663852886e38f},
        {R"({"rate": -3.4028234663852886e38})", true, 1, -3.4028234663852886e38f},
        {R"({"rate": 1e39})", false, 1, 0.5f},
        {R"({"rate": -1e39})", false, 1, 0.5f},
        {R"({"rate": 1e400})", false, 1, 0.5f},
        {R"({"rate": 1e-50})", true, 1, 0.0f},
        {R"({"rate": 18446744073709551615})", true, 1, 18446744073709551615.0f},
    };
    for (const auto& c : cases) {
        Record r;
        auto result = Read(c.json, r);
        EXPECT_EQ(static_cast<bool>(result), c.ok) << c.json << ": " << result.error;
        // Rows that are refused carry the Record defaults, 1 and 0.5, so these same two checks
        // also prove that nothing was written.
        EXPECT_EQ(r.count, c.count) << c.json;
        EXPECT_EQ(r.rate, c.rate) << c.json;
    }
}

}  // namespace
