/*
 * Tells whether a character's AI components may act as a set. The detection, behaviours and
 * look-at updates ask this before doing their work, so disabling one component halts all three.
 */
#include "platform/kits/JaspenAIInitializer.h"

#include "platform/engine/GameObject.h"
#include "platform/kits/JaspenAIBehaviors.h"
#include "platform/kits/JaspenAIDetection.h"
#include "platform/kits/JaspenAIEventsManager.h"
#include "platform/kits/JaspenAILookAtController.h"
#include "platform/kits/JaspenAISystem.h"

namespace kits {

namespace {

template <class T>
bool On(const engine::GameObject& go) {
    // A missing component counts the same as a disabled one.
    const T* c = go.GetComponent<T>();
    return c && c->isActiveAndEnabled();
}

}  // namespace

bool JaspenAIInitializer::SetRuns(const engine::GameObject& character) {
    return On<JaspenAISystem>(character) && On<JaspenAIDetection>(character) &&
           On<JaspenAIInitializer>(character) && On<JaspenAIBehaviors>(character) &&
           On<JaspenAIEventsManager>(character) && On<JaspenAILookAtController>(character);
}

}  // namespace kits
