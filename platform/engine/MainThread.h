#pragma once

namespace engine {

/// In builds with thread checks, aborts with a message when the engine is called off the
/// main thread (the thread that last called Runtime::Reset, or the first caller).
void AssertMainThread(const char* what);
/// True on the main thread.
bool IsMainThread();

}  // namespace engine
