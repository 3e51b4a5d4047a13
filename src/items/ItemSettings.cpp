#include "items/ItemSettings.h"

#include <nlohmann/json.hpp>

#include "platform/DesignerValues.h"
#include "platform/FileSystem.h"

using nlohmann::json;

namespace {

CardAbility Card(const char* name, int duration, std::vector<int> ability, int probability, const char* sprite) {
    return CardAbility{name, duration, std::move(ability), probability, sprite};
}

bool IntIn(const json& v, int lo, int hi) {
    return v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= hi;
}

// A family's cards: `count` cards, each with `abilities` ability entries within [1, maxAbility].
bool ReadCards(const json* v, size_t count, size_t abilities, int maxAbility, std::vector<CardAbility>& out,
               std::string& why) {
    if (!v->is_array() || v->size() != count) {
        why = "must list " + std::to_string(count) + " cards";
        return false;
    }
    std::vector<CardAbility> read;
    for (const json& c : *v) {
        CardAbility a;
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string() || c["name"].get<std::string>().empty())
            return why = "has a card without a name", false;
        a.name = c["name"].get<std::string>();
        if (!c.contains("duration") || !IntIn(c["duration"], 1, 3600))
            return why = a.name + ": duration must be 1 to 3600 seconds", false;
        a.duration = c["duration"].get<int>();
        if (!c.contains("probability") || !IntIn(c["probability"], 0, 100))
            return why = a.name + ": probability must be 0 to 100", false;
        a.probability = c["probability"].get<int>();
        if (!c.contains("ability") || !c["ability"].is_array() || c["ability"].size() != abilities)
            return why = a.name + ": ability must hold " + std::to_string(abilities) + " numbers", false;
        for (const json& e : c["ability"]) {
            if (!IntIn(e, 1, maxAbility))
                return why = a.name + ": ability entries must be 1 to " + std::to_string(maxAbility), false;
            a.ability.push_back(e.get<int>());
        }
        if (!c.contains("cardSprite") || !c["cardSprite"].is_string())
            return why = a.name + ": cardSprite must name a picture", false;
        a.cardSprite = c["cardSprite"].get<std::string>();
        read.push_back(std::move(a));
    }
    out = std::move(read);
    return true;
}

bool ReadInts(const json* v, size_t count, int lo, int hi, std::vector<int>& out) {
    if (!v->is_array() || v->size() != count) return false;
    std::vector<int> read;
    for (const json& e : *v) {
        if (!IntIn(e, lo, hi)) return false;
        read.push_back(e.get<int>());
    }
    out = std::move(read);
    return true;
}

}  // namespace

ItemSettings::ItemSettings()
    : colorCardAbilities{Card("빨강 카드", 60, {3, 1}, 30, "cards/card_color_red.svg"),
                         Card("주황 카드", 60, {1, 3}, 30, "cards/card_color_orange.svg"),
                         Card("노랑 카드", 90, {2, 2}, 20, "cards/card_color_yellow.svg"),
                         Card("초록 카드", 120, {5, 1}, 13, "cards/card_color_green.svg"),
                         Card("파랑 카드", 120, {1, 5}, 7, "cards/card_color_blue.svg")},
      rareCardAbilities{Card("보라 카드", 30, {3}, 35, "cards/card_rare_1_violet.svg"),
                        Card("자홍 카드", 60, {3}, 25, "cards/card_rare_2_magenta.svg"),
                        Card("청록 카드", 60, {5}, 18, "cards/card_rare_3_teal.svg"),
                        Card("남색 카드", 120, {5}, 12, "cards/card_rare_4_indigo.svg"),
                        Card("황금 카드", 180, {8}, 7, "cards/card_rare_5_gold.svg"),
                        Card("무지개 카드", 300, {10}, 3, "cards/card_rare_6_rainbow.svg")} {}

ItemSettings ItemSettings::Load(const std::string& file, std::vector<std::string>* errors) {
    ItemSettings s;
    std::vector<std::string> local;
    std::vector<std::string>& errs = errors ? *errors : local;
    auto bytes = engine::FileSystem::ReadAll(file);
    if (!bytes) {
        errs.push_back("items.json cannot be read; using the built-in cards");
        return s;
    }
    json root = json::parse(*bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errs.push_back("items.json is not a JSON object; using the built-in cards");
        return s;
    }
    auto bad = [&](const char* key, const std::string& what) {
        errs.push_back(std::string("items.json: ") + key + " " + what + "; the built-in value stays");
    };
    std::string why;
    // Automatic touches above 20 a second would outrun the macro detector's per-second limits.
    if (const json* v = engine::DesignerValue(root, "colorCardAbilities");
        v && !ReadCards(v, 5, 2, 100, s.colorCardAbilities, why))
        bad("colorCardAbilities", why);
    if (const json* v = engine::DesignerValue(root, "rareCardAbilities");
        v && !ReadCards(v, 6, 1, 20, s.rareCardAbilities, why))
        bad("rareCardAbilities", why);
    std::vector<int> amounts = s.purchaseAmounts, colour = s.colorPackPrices, rare = s.rarePackPrices;
    if (const json* v = engine::DesignerValue(root, "purchaseAmounts"); v && !ReadInts(v, 3, 1, 1000, amounts))
        bad("purchaseAmounts", "must hold 3 pack counts of 1 to 1000");
    if (const json* v = engine::DesignerValue(root, "colorPackPrices"); v && !ReadInts(v, 3, 0, 1000000, colour))
        bad("colorPackPrices", "must hold 3 prices of 0 to 1000000 points");
    if (const json* v = engine::DesignerValue(root, "rarePackPrices"); v && !ReadInts(v, 3, 0, 1000000, rare))
        bad("rarePackPrices", "must hold 3 prices of 0 to 1000000 points");
    s.purchaseAmounts = amounts;
    s.colorPackPrices = colour;
    s.rarePackPrices = rare;
    return s;
}
