#include "platform/ui/InputField.h"

#include "platform/engine/MainThread.h"

namespace engine {

std::string InputField::Limit(std::string text) const {
    if (characterLimit_ <= 0)
        return text;
    // Count characters, not bytes, so a cut never splits a UTF-8 sequence.
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool continuation = (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
        if (continuation)
            continue;
        if (characters == characterLimit_) {
            text.resize(i);
            break;
        }
        ++characters;
    }
    return text;
}

void InputField::SetText(std::string text) {
    AssertMainThread("InputField.text");
    text = Limit(std::move(text));
    if (text == text_)
        return;
    text_ = std::move(text);
    onValueChanged_.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = Limit(std::move(text));
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    text_ = Limit(std::move(text_));
}

bool InputField::SubmitText(std::string text) {
    AssertMainThread("InputField.SubmitText");
    if (!IsInteractable())
        return false;
    text_ = Limit(std::move(text));
    // Typing changes the field keystroke by keystroke, so the change is reported even when the
    // typed text ends up equal to the old one.
    onValueChanged_.Invoke(text_);
    onEndEdit_.Invoke(text_);
    return true;
}

}  // namespace engine
