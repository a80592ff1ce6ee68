/*
 * Fills a caller's fields from a JSON object in two phases: each listed member is first converted
 * to the type its field points at, and the results are written only once all of them have fitted.
 * Any failure returns early with a reason and no field changed. Members of the document that no
 * field names are ignored.
 */
#include "platform/engine/JsonUtility.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <vector>

namespace engine {

namespace {
using Value = std::variant<bool, int, float, std::string>;

// The member's value converted to the field's type, or the reason it does not fit.
std::optional<Value> Convert(const nlohmann::json& v, const JsonField& field, std::string& error) {
    // The pointer type held in the field's target selects the branch, so the record, not the
    // document, decides which JSON type is accepted.
    return std::visit(
        [&](auto* target) -> std::optional<Value> {
            using T = std::remove_pointer_t<decltype(target)>;
            if constexpr (std::is_same_v<T, bool>) {
                if (v.is_boolean())
                    return Value(v.get<bool>());
            } else if constexpr (std::is_same_v<T, int>) {
                if (v.is_number_integer()) {
                    // The parser stores non-negative integers as unsigned, so they are checked in
                    // that form: 3000000000 exceeds INT_MAX and is refused, and a value above the
                    // signed 64-bit range cannot wrap to a negative one. A number written as 1.0
                    // is not an integer here and ends in the type error.
                    if (v.is_number_unsigned()) {
                        auto u = v.get<std::uint64_t>();
                        if (u <= static_cast<std::uint64_t>(INT_MAX))
                            return Value(static_cast<int>(u));
                    } else {
                        auto i = v.get<std::int64_t>();
                        if (i >= INT_MIN && i <= INT_MAX)
                            return Value(static_cast<int>(i));
                    }
                    error = "member '" + std::string(field.name) + "' is out of range";
                    return std::nullopt;
                }
            } else if constexpr (std::is_same_v<T, float>) {
                if (v.is_number()) {
                    // A finite number beyond float's range would be read as infinity.
                    auto d = v.get<double>();
                    if (std::isfinite(d) && std::fabs(d) <= static_cast<double>(FLT_MAX))
                        return Value(static_cast<float>(d));
                    error = "member '" + std::string(field.name) + "' is out of range";
                    return std::nullopt;
                }
            } else {
                if (v.is_string())
                    return Value(v.get<std::string>());
            }
            // Reached only on a type mismatch, null included; range errors have returned above
            // with their own message.
            error = "member '" + std::string(field.name) + "' has the wrong type (" + v.type_name() + ")";
            return std::nullopt;
        },
        field.target);
}
}  // namespace

JsonReadResult JsonUtility::FromJsonOverwrite(std::string_view json, std::span<const JsonField> fields) {
    // The parser takes a NUL for the end of the text and would accept whatever precedes it.
    if (json.find('\0') != std::string_view::npos)
        return {false, "not valid JSON (a NUL byte inside)"};
    nlohmann::json doc = nlohmann::json::parse(json.begin(), json.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded())
        return {false, "not valid JSON"};
    if (!doc.is_object())
        return {false, std::string("not a JSON object (") + doc.type_name() + ")"};

    // Convert everything first so that a bad member leaves the record untouched.
    std::vector<std::pair<const JsonField*, Value>> values;
    for (const auto& field : fields) {
        auto it = doc.find(std::string(field.name));
        // A missing member is no error: its field keeps the value it already had.
        if (it == doc.end())
            continue;
        std::string error;
        auto value = Convert(*it, field, error);
        if (!value)
            return {false, error};
        values.emplace_back(&field, std::move(*value));
    }
    // Each value was built from the same target type it is now read as, so std::get finds the
    // matching alternative.
    for (auto& [field, value] : values) {
        std::visit(
            [&](auto* target) {
                using T = std::remove_pointer_t<decltype(target)>;
                *target = std::get<T>(std::move(value));
            },
            field->target);
    }
    return {true, {}};
}

}  // namespace engine
