#include "platform/prefs/PrefsTransaction.h"

#include <exception>

#include "platform/prefs/PlayerPrefs.h"

namespace engine {

PrefsTransaction::PrefsTransaction() : uncaught_(std::uncaught_exceptions()) {
    PlayerPrefs::BeginTransaction();
}

PrefsTransaction::~PrefsTransaction() {
    // Unwinding through the scope means the writes inside it are not the whole event.
    PlayerPrefs::EndTransaction(std::uncaught_exceptions() == uncaught_);
}

}  // namespace engine
