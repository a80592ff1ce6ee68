#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// One field of a record for JsonUtility::FromJsonOverwrite: the JSON member name and the field
/// its value goes to. The pointer must stay valid for the call.
struct JsonField {
    std::string_view name;
    std::variant<bool*, int*, float*, std::string*> target;
};

/// Outcome of a JSON read; `error` says why it failed.
struct JsonReadResult {
    bool ok = false;
    std::string error;
    explicit operator bool() const { return ok; }
};

/// The platform JSON reader that fills a record's fields.
class JsonUtility {
public:
    /// Reads the JSON object in `json` into `fields`: a member named like a field overwrites it,
    /// absent members leave their field as it is, unknown members are ignored. Nothing is written
    /// when the text is not a JSON object or a member does not fit its field (wrong type, integer
    /// out of range for the field, non-integral number for an int). The whole text must be the object:
    /// trailing content or a NUL byte makes it malformed. Never throws.
    [[nodiscard]] static JsonReadResult FromJsonOverwrite(std::string_view json,
                                                          std::span<const JsonField> fields);
};

}  // namespace engine
