/*
 * Turns one "|"-separated string into subtitles typed out over time. SetTextAndPlay starts
 * PlayLines, which splits and trims the text and awaits TypeLine for each piece, and Show writes
 * every step to the label. The handle in lines_ lets a new call stop the old run first, so two
 * runs never write to the label together.
 */
#include "missions_npc/DialogueSubtitle.h"

#include <vector>

#include "platform/ui/Text.h"

namespace game {

namespace {

/// Pieces of `text` between every `separator`; empty pieces count.
std::vector<std::string> Split(const std::string& text, char separator) {
    // The text after the last separator is a piece too, so "a||b" gives "a", "" and "b", and an
    // empty text gives one empty piece.
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(from));
            return pieces;
        }
        pieces.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

void DialogueSubtitle::Start() {
    Show("");
}

void DialogueSubtitle::Show(const std::string& text) {
    if (dialogueText)
        dialogueText->SetText(text);
}

void DialogueSubtitle::SetTextAndPlay(const std::string& multiLineText) {
    if (lines_)
        StopCoroutine(lines_);
    lines_ = StartCoroutine(PlayLines(multiLineText));
}

// The text is taken by value because the routine goes on after the caller's string may be gone.
engine::Routine DialogueSubtitle::PlayLines(std::string multiLineText) {
    Show("");
    for (const std::string& piece : Split(multiLineText, '|')) {
        co_await TypeLine(Trim(piece));
        co_await engine::WaitForSeconds(nextLineDelay);
        Show("");
    }
    lines_ = {};
}

engine::Routine DialogueSubtitle::TypeLine(std::string line) {
    Show("");
    std::string shown;
    if (!wordByWord) {
        for (const std::string& character : engine::Text::Characters(line)) {
            shown += character;
            Show(shown);
            co_await engine::WaitForSeconds(delay);
        }
        co_return;
    }
    // With "a  b" the middle word is empty, so the label goes "a", "a ", "a  b", with a delay
    // after each.
    for (const std::string& word : Split(line, ' ')) {
        // A blank before every word but the first, so doubled blanks stay doubled.
        if (!shown.empty())
            shown += ' ';
        shown += word;
        Show(shown);
        co_await engine::WaitForSeconds(delay);
    }
}

}  // namespace game
