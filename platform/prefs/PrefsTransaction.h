#pragma once

namespace engine {

/// Makes the PlayerPrefs writes of its scope one commit: they are visible to reads at once and
/// reach the disk together when the outermost transaction ends; a kill before that leaves none of
/// them written. Leaving the scope by an exception drops them instead. Main thread only.
class PrefsTransaction {
public:
    PrefsTransaction();
    ~PrefsTransaction();
    PrefsTransaction(const PrefsTransaction&) = delete;
    PrefsTransaction& operator=(const PrefsTransaction&) = delete;

private:
    int uncaught_;
};

}  // namespace engine
