/*
 * Cuts a UTF-8 string into whole characters by taking one byte and every continuation byte
 * (10xxxxxx) that follows it.
 */
#include "platform/ui/Text.h"

namespace engine {

std::vector<std::string> Text::Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        // Starting at i + 1 guarantees progress, even on a stray continuation byte.
        std::size_t end = i + 1;
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            ++end;
        characters.push_back(text.substr(i, end - i));
        i = end;
    }
    return characters;
}

}  // namespace engine
