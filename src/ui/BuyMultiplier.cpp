/*
 * Keeps the buy amount chosen for each list (one, ten or all) and paints the switch that sets it.
 * Both chosen and live are indexed by list number; live holds the list's current switch, entered
 * by Register and taken out by the destructor. Choose stores the choice before it repaints and
 * runs the callbacks, so these already read the new amount. SetButtonLabel works on the buy
 * buttons themselves and keeps its memory in a BuyLabel on each.
 */
#include "ui/BuyMultiplier.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Registry.h"
#include "platform/Text.h"
#include "ui/BuyLabel.h"
#include "ui/PurchaseLook.h"

namespace {
const engine::Color kPicked{0.29f, 0.596f, 0.902f, 1};  // the primary button's blue
const engine::Color kInk{0.18f, 0.227f, 0.349f, 1};
}  // namespace

BuyMultiplier::Choice BuyMultiplier::Chosen(int l) {
    return l >= 0 && l < kLists ? chosen[static_cast<size_t>(l)] : One;
}

int BuyMultiplier::Wanted(int l) {
    switch (Chosen(l)) {
        case Ten: return 10;
        case Max: return kAll;
        default: return 1;
    }
}

void BuyMultiplier::Set(int l, Choice choice) {
    if (l >= 0 && l < kLists) chosen[static_cast<size_t>(l)] = choice;
}

BuyMultiplier::~BuyMultiplier() {
    // A newer switch for the same list may have taken the slot, and its entry must stay.
    if (list >= 0 && list < kLists && live[static_cast<size_t>(list)] == this)
        live[static_cast<size_t>(list)] = nullptr;
}

BuyMultiplier* BuyMultiplier::Of(int l) { return l >= 0 && l < kLists ? live[static_cast<size_t>(l)] : nullptr; }

void BuyMultiplier::Start() { Paint(); }

void BuyMultiplier::Choose(int choice) {
    if (choice < One || choice > Max) return;
    Set(list, static_cast<Choice>(choice));
    Paint();
    for (auto& f : onChoose) f();
}

void BuyMultiplier::Paint() {
    // The images repeat in groups of three, so image 4 stands for the same choice as image 1.
    for (size_t i = 0; i < choiceImgs.size(); ++i) {
        engine::Image* img = choiceImgs[i];
        if (!img) continue;
        const bool picked = static_cast<int>(i % 3) == Chosen(list);
        img->color = picked ? kPicked : engine::Color::White();
        if (auto* t = img->gameObject->GetComponent<engine::Text>()) t->color = picked ? engine::Color::White() : kInk;
    }
}

// An empty text brings the layout's own label and font size back.
void BuyMultiplier::SetButtonLabel(engine::Image* button, const std::string& text, int size) {
    if (!button || !button->gameObject) return;
    engine::GameObject& o = *button->gameObject;
    auto* label = o.GetComponent<engine::Text>();
    if (!label) return;
    auto* look = o.GetComponent<PurchaseLook>();
    auto* mine = o.GetComponent<BuyLabel>();
    if (!mine) {
        mine = o.AddComponent<BuyLabel>();
        // Taken once, before the first text is written over it. The idle label is preferred,
        // because the visible text may be a passing message at that moment.
        mine->layoutLabel = look ? look->idleLabel : label->text;
        mine->layoutSize = label->fontSize;
    }
    if (mine->shown == text) return;
    const std::string before = mine->shown.empty() ? mine->layoutLabel : mine->shown;
    const std::string after = text.empty() ? mine->layoutLabel : text;
    mine->shown = text;
    // The colouring loops write their idle label on every pass; "구매 완료" and the like stay.
    if (look) look->idleLabel = after;
    if (label->text == before) label->text = after;
    // The given size can only shrink the font: with a layout size of 30, asking for 24 gives 24
    // and asking for 40 gives 30.
    label->fontSize = text.empty() ? mine->layoutSize : std::min(mine->layoutSize, size);
}

void BuyMultiplier::Register(engine::Registry& reg, int index) {
    // The switch is entered under the list number it has now, so list must be set before this call
    // for Of to find it.
    if (list >= 0 && list < kLists) live[static_cast<size_t>(list)] = this;
    METRO_FIELD_LIST(reg, "BuyMultiplier", index, choiceImgs);
    METRO_METHOD(reg, "BuyMultiplier", index, Choose);
}
