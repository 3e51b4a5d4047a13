#pragma once

// The six deposit products; the normal ones index BankData's normal arrays directly, the
// special ones after subtracting SpecialA.
enum class AccountType { A = 0, B = 1, C = 2, SpecialA = 3, SpecialS = 4, SpecialSPlus = 5 };
