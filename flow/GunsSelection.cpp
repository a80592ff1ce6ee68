/*
 * Turns a gun number into one visible model and a timed animation, which `setAnim`, scheduled by
 * name, ends by setting "anim" to 0.
 */
#include "flow/GunsSelection.h"
#include "platform/engine/GameObject.h"

namespace game {

GunsSelection::GunsSelection() {
    RegisterMethod("setAnim", &GunsSelection::setAnim);
}

void GunsSelection::Awake() {
    Instance = this;
}

void GunsSelection::UpdateWeapons(int GunsNumber) {
    GunsNumberGp = GunsNumber;
    for (auto& gun : Guns) {
        if (gun)
            gun->SetActive(false);
    }
    // Number 1 maps to index 0; zero, negative numbers or numbers past the list leave every gun
    // hidden.
    const int index = GunsNumber - 1;
    if (index >= 0 && index < static_cast<int>(Guns.size()) && Guns[static_cast<std::size_t>(index)])
        Guns[static_cast<std::size_t>(index)]->SetActive(true);
    if (myAnimator)
        myAnimator->SetInteger("anim", GunsNumber == 2 ? 2 : 1);
    Invoke("setAnim", 1.0f);
}

void GunsSelection::setAnim() {
    if (myAnimator)
        myAnimator->SetInteger("anim", 0);
}

}  // namespace game
