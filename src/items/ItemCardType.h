#pragma once

// The first four colour cards by their index in ItemData::cardAmounts; the fifth has no name here.
enum class ItemCardType : int { Red = 0, Orange = 1, Yellow = 2, Green = 3 };
