/*
 * Passes a message to the operating system's toast and turns whatever it throws into a log entry,
 * so callers need no error handling.
 */
#include "services/MobileToast.h"

#include <exception>

#include "platform/os/SystemServices.h"
#include "services/DebugAds.h"

namespace game {

void MobileToast::Show(std::string_view message, bool isLong) {
    try {
        os::SystemServices::Toast(message, isLong);
    } catch (const std::exception& e) {
        DebugAds::LogException(DebugTag::AppCycle, e);
    } catch (...) {
        DebugAds::LogUnknownException(DebugTag::AppCycle);
    }
}

}  // namespace game
