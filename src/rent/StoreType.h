#pragma once

// The shop kinds that apply as tenants, in the index order of RentData::numOfRented.
enum class StoreType { Lazer = 0, Fox = 1, Cat = 2, box = 3, Cs25 = 4, Icu = 5, Minitop = 6 };
