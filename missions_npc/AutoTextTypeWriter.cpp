#include "missions_npc/AutoTextTypeWriter.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

void AutoTextTypeWriter::OnEnable() {
    txt = GetComponent<engine::Text>();
    if (!txt)
        return;
    story = txt->text();
    txt->SetText("");
    typing_ = StartCoroutine(PlayText());
}

void AutoTextTypeWriter::OnDisable() {
    if (!typing_)
        return;
    StopCoroutine(typing_);
    typing_ = {};
    // Cut short: without this the next show would type only the part already shown.
    if (txt)
        txt->SetText(story);
}

engine::Routine AutoTextTypeWriter::PlayText() {
    for (const std::string& character : engine::Text::Characters(story)) {
        if (txt)
            txt->SetText(txt->text() + character);
        co_await engine::WaitForSeconds(speed);
    }
    typing_ = {};
}

}  // namespace game
