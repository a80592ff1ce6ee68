#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Fwd.h"
#include "platform/engine/GameObject.h"

namespace engine {

class Button;
class Selectable;

/// What a player sees and can tap, for the runner and for scenario tests. An element counts
/// when its component is enabled, its object is active in the hierarchy and no canvas above it
/// is disabled. Hierarchy order = root objects in creation order, each walked depth-first in
/// sibling order. Returned pointers are valid for this frame only.
class UIQuery {
public:
    /// Objects that can show UI (active, under no disabled canvas), in hierarchy order.
    [[nodiscard]] static std::vector<GameObject*> ShownObjects();
    /// Every counted button, tappable or not, in hierarchy order.
    [[nodiscard]] static std::vector<Button*> ActiveButtons();
    /// Counted, interactable, no enclosing canvas group lets taps pass through, and not covered:
    /// a shown image that catches taps, stretched over its whole parent (anchors 0,0 to 1,1), takes
    /// the taps of everything drawn beneath it (a lower sorting order, or the same and earlier in
    /// hierarchy order) except its own children.
    [[nodiscard]] static bool IsTappable(const Button* button);
    /// The same test for any control (an input field a finger would focus, a slider it would drag).
    [[nodiscard]] static bool IsReachable(const Selectable* control);
    /// The tappable button whose object is named `nameOrOperation`, else the one whose click is
    /// bound to an operation of that name; among several, the highest canvas sorting order wins,
    /// then the most recently created. nullptr when none.
    [[nodiscard]] static Button* FindButton(std::string_view nameOrOperation);
    /// The first counted element of type T (enabled) whose object has that name, in hierarchy order.
    template <class T>
    [[nodiscard]] static T* Find(std::string_view name);

    /// One line per counted element, in hierarchy order:
    ///   button NAME[ -> OPERATION][ (disabled)]   (first bound operation; disabled = out of reach:
    ///                                              not interactable or covered, as IsReachable)
    ///   slider NAME value=V[ (disabled)]
    ///   toggle NAME on|off[ (disabled)]
    ///   input NAME[ (disabled)]: TEXT
    ///   text NAME: CONTENT                        (line breaks written as \n)
    ///   image NAME fill=F                         (not for the background image of a control)
    /// Numbers are printed in their shortest form (0.5, 1, 0.25).
    [[nodiscard]] static std::vector<std::string> DescribeActiveUI();
};

template <class T>
T* UIQuery::Find(std::string_view name) {
    for (GameObject* go : ShownObjects()) {
        if (go->name() != name)
            continue;
        for (T* c : go->GetComponents<T>()) {
            if (c->enabledFlag())
                return c;
        }
    }
    return nullptr;
}

}  // namespace engine
