#pragma once

namespace engine {

/// Whether a message without any receiver is an error (logged) or silently ignored.
enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

}  // namespace engine
