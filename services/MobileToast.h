#pragma once

#include <string_view>

namespace game {

/// The operating system's short and long toasts.
class MobileToast {
public:
    /// Shows `message` as a toast (long duration when `isLong`). A failure is logged and swallowed.
    static void Show(std::string_view message, bool isLong);
};

}  // namespace game
