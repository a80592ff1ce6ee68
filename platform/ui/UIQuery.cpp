/*
 * Answers what a player can see and tap, and prints it as text. The queries start from
 * ShownObjects, which walks the active hierarchy from its roots. IsReachable then narrows a
 * control down by its own state, its canvas and groups, and whether a blocking image lies over it.
 * FindButton picks among the buttons that pass, while DescribeActiveUI also lists those that fail
 * and marks them as disabled. Nothing is cached between calls, so each answer reflects the
 * hierarchy at that moment.
 */
#include "platform/ui/UIQuery.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine {

namespace {

// Returning before the children are visited drops the whole subtree of an inactive object or a
// disabled canvas. The parent is added ahead of its children, which gives the hierarchy order that
// IsCovered relies on.
void Collect(GameObject* go, std::vector<GameObject*>& out) {
    if (!go->activeInHierarchy())
        return;
    for (Canvas* c : go->GetComponents<Canvas>()) {
        if (!c->enabled())
            return;  // a disabled canvas hides its whole subtree
    }
    out.push_back(go);
    for (Transform* child : go->transform()->children())
        Collect(child->gameObject(), out);
}

// Shortest text that reads back as the same float: 0.5, 1, 0.1, 0.333333343.
std::string Number(float value) {
    if (value == 0.0f)
        return "0";  // also -0
    char buf[32];
    // Tries one significant digit more each time until the text parses back to the same float. For
    // 0.25, one digit gives 0.2, which differs, and two give 0.25. Nine digits are enough for any
    // finite float; a NaN never compares equal, so it simply keeps the last text.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value)
            break;
    }
    return buf;
}

// Keeps each element on a single line of the description: a line feed becomes a backslash and an
// n, and a carriage return is dropped, so a CR LF pair yields one mark, not two.
std::string OneLine(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        if (ch == '\n') {
            out += "\\n";
        } else if (ch != '\r') {
            out += ch;
        }
    }
    return out;
}

// A shown, tap-catching image stretched over the whole of its parent: it takes the taps meant
// for what is drawn beneath it.
bool IsBlocker(GameObject* go) {
    auto* image = go->GetComponent<Image>();
    if (!image || !image->enabled() || !image->raycastTarget())
        return false;
    auto* rect = go->GetComponent<RectTransform>();
    if (!rect || rect->anchorMin() != Vector2{0, 0} || rect->anchorMax() != Vector2{1, 1})
        return false;
    // An image whose canvas group lets taps through blocks nothing.
    return CanvasGroup::AllowsRaycasts(go);
}

// Drawn over `go`: a higher sorting order, or the same one and later in hierarchy order.
bool IsCovered(const GameObject* go, const std::vector<GameObject*>& shown) {
    const int order = Canvas::SortingOrderOf(go);
    // Turns true once the walk passes `go`, so it means "later in hierarchy order" only while
    // `shown` keeps that order.
    bool after = false;
    for (GameObject* other : shown) {
        if (other == go) {
            after = true;
            continue;
        }
        const int otherOrder = Canvas::SortingOrderOf(other);
        // With `go` at order 0, an image at order 1 is considered wherever it stands in the list,
        // one at order 0 only if it comes after `go`, and one at order -1 not at all.
        if (otherOrder < order || (otherOrder == order && !after))
            continue;
        if (go->transform()->IsChildOf(other->transform()))
            continue;  // a panel does not cover its own controls
        if (IsBlocker(other))
            return true;
    }
    return false;
}

}  // namespace

std::vector<GameObject*> UIQuery::ShownObjects() {
    std::vector<GameObject*> out;
    for (GameObject* go : GameObject::All()) {
        // Only roots start a walk; the others are reached through their parents, so no object is
        // listed twice.
        if (go->transform()->parent() == nullptr)
            Collect(go, out);
    }
    return out;
}

std::vector<Button*> UIQuery::ActiveButtons() {
    std::vector<Button*> out;
    for (GameObject* go : ShownObjects()) {
        for (Button* b : go->GetComponents<Button>()) {
            if (b->enabled())
                out.push_back(b);
        }
    }
    return out;
}

bool UIQuery::IsTappable(const Button* button) {
    return IsReachable(button);
}

bool UIQuery::IsReachable(const Selectable* control) {
    // Null and controls already marked for destruction are turned away before their game object is
    // used.
    if (!control || control->IsPendingDestroy() || !control->IsInteractable())
        return false;
    const GameObject* go = control->gameObject();
    // The cover test comes last because it gathers and scans all shown objects; the cheaper tests
    // spare that work for controls that fail them.
    return Canvas::IsShown(go) && CanvasGroup::AllowsRaycasts(go) && !IsCovered(go, ShownObjects());
}

Button* UIQuery::FindButton(std::string_view nameOrOperation) {
    // Ranks two matches: sorting order 5 beats 0 whatever the serials, and at equal orders the
    // higher serial wins. Because of >=, the later of two buttons on the same object is taken.
    auto better = [](Button* candidate, Button* best) {
        if (!best)
            return true;
        int a = Canvas::SortingOrderOf(candidate->gameObject());
        int b = Canvas::SortingOrderOf(best->gameObject());
        if (a != b)
            return a > b;
        return candidate->gameObject()->refHandle().serial >= best->gameObject()->refHandle().serial;
    };
    Button* byName = nullptr;
    Button* byOperation = nullptr;
    for (Button* b : ActiveButtons()) {
        // Unreachable buttons are dropped before matching, so a covered button never hides a
        // reachable one of the same name.
        if (!IsTappable(b))
            continue;
        if (b->gameObject()->name() == nameOrOperation) {
            if (better(b, byName))
                byName = b;
        } else if (!byName) {
            // Operations matter only until a name has matched, since any name match is returned
            // ahead of them, whatever its sorting order.
            for (const std::string& op : b->onClick().boundOperations()) {
                if (op == nameOrOperation) {
                    if (better(b, byOperation))
                        byOperation = b;
                    // One matching operation is enough; further bindings of this button cannot
                    // change the outcome.
                    break;
                }
            }
        }
    }
    return byName ? byName : byOperation;
}

std::vector<std::string> UIQuery::DescribeActiveUI() {
    std::vector<std::string> lines;
    for (GameObject* go : ShownObjects()) {
        const std::string& name = go->name();
        bool hasControl = false;
        for (Selectable* s : go->GetComponents<Selectable>()) {
            if (!s->enabled())
                continue;
            // Set before the kind is known, so a control of a kind not listed below prints no line
            // but still keeps its image out. A disabled control never gets here, so its image is
            // listed.
            hasControl = true;
            if (auto* b = dynamic_cast<Button*>(s)) {
                std::string line = "button " + name;
                auto ops = b->onClick().boundOperations();
                if (!ops.empty())
                    line += " -> " + ops.front();
                if (!IsTappable(b))
                    line += " (disabled)";
                lines.push_back(std::move(line));
                continue;
            }
            const char* disabled = IsReachable(s) ? "" : " (disabled)";
            if (auto* slider = dynamic_cast<Slider*>(s)) {
                lines.push_back("slider " + name + " value=" + Number(slider->value()) + disabled);
            } else if (auto* toggle = dynamic_cast<Toggle*>(s)) {
                lines.push_back("toggle " + name + (toggle->isOn() ? " on" : " off") + disabled);
            } else if (auto* field = dynamic_cast<InputField*>(s)) {
                // The mark goes before the colon, so it cannot be confused with what was typed
                // into the field.
                lines.push_back("input " + name + disabled + ": " + OneLine(field->text()));
            }
        }
        for (Text* t : go->GetComponents<Text>()) {
            if (t->enabled())
                lines.push_back("text " + name + ": " + OneLine(t->text()));
        }
        if (hasControl)
            continue;  // an image beside a control is that control's background
        for (Image* i : go->GetComponents<Image>()) {
            if (i->enabled())
                lines.push_back("image " + name + " fill=" + Number(i->fillAmount()));
        }
    }
    return lines;
}

}  // namespace engine
