/*
 * Sets the label of a purchase button from its state and, in ApplyWithColour, the button's colour
 * as well. The layout's own label and colour are stored in a PurchaseLook on the button's node at
 * the first call, so the button can later return to them.
 */
#include "ui/PurchaseLook.h"

#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

void PurchaseLook::Apply(engine::Image* img, State state) {
    if (!img || !img->gameObject) return;
    engine::GameObject& o = *img->gameObject;
    auto* label = o.GetComponent<engine::Text>();
    if (!label) return;
    auto* look = o.GetComponent<PurchaseLook>();
    // Stored before the switch below writes to the label; "구입" would otherwise be lost once the
    // button reads "구매 완료".
    if (!look) {
        look = o.AddComponent<PurchaseLook>();
        look->idleLabel = label->text;
        look->idleColour = img->color;
    }
    static const engine::Color kNavy{0.18f, 0.227f, 0.349f, 1};
    static const engine::Color kFaded{0.85f, 0.87f, 0.9f, 1};
    switch (state) {
        case State::Owned:
            label->text = "구매 완료";
            label->color = engine::Color::White();
            label->outline = true;
            break;
        case State::Affordable:
            label->text = look->idleLabel;
            label->color = kNavy;
            label->outline = false;
            break;
        case State::Unaffordable:
            label->text = look->idleLabel;
            label->color = kFaded;
            label->outline = true;
            break;
        case State::Locked:
            label->text = "잠김";
            label->color = kFaded;
            label->outline = true;
            break;
    }
}

void PurchaseLook::ApplyWithColour(engine::Image* img, State state) {
    // Apply comes first because it adds the PurchaseLook read below; a node without a label gets
    // none and keeps its colour.
    Apply(img, state);
    if (!img) return;
    auto* look = img->gameObject->GetComponent<PurchaseLook>();
    if (!look) return;
    // An owned button keeps its layout colour too.
    bool live = state == State::Affordable || state == State::Owned;
    img->color = live ? look->idleColour : engine::Color::Gray();
}
