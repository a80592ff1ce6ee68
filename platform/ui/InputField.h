#pragma once

#include <string>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

/// A one-line text entry.
class InputField : public Selectable {
public:
    [[nodiscard]] const std::string& text() const { return text_; }
    /// Sets the text (cut to characterLimit); raises onValueChanged when it changes.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    /// Longest text accepted, in characters (UTF-8); 0 = no limit.
    [[nodiscard]] int characterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);

    /// The player types `text` over the field and confirms: when IsInteractable, the text is set
    /// and onValueChanged and then onEndEdit are raised. Returns whether the field took it.
    bool SubmitText(std::string text);

    /// Raised with the new text. The references live as long as the field.
    [[nodiscard]] ValueEvent<std::string>& onValueChanged() { return onValueChanged_; }
    /// Raised with the text when editing ends.
    [[nodiscard]] ValueEvent<std::string>& onEndEdit() { return onEndEdit_; }

private:
    [[nodiscard]] std::string Limit(std::string text) const;

    std::string text_;
    int characterLimit_ = 0;
    ValueEvent<std::string> onValueChanged_;
    ValueEvent<std::string> onEndEdit_;
};

}  // namespace engine
