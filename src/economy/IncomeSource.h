#pragma once

// Where the money comes from, in the order the statistics panel stacks them. The time income
// is the connections' and the rent's (nothing else adds to the base income), raised by the
// colour card's factor, which is the cards' share.
enum class IncomeSource { Touch, Connections, Rent, Bank, Cards };
inline constexpr int kIncomeSources = 5;
