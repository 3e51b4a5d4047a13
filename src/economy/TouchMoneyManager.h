#pragma once
#include <cstdint>
#include <string>

#include "platform/Behaviour.h"
#include "platform/ClassStatics.h"

namespace engine {
class Registry;
}

// Passengers and the passenger limit change only through these operations; the statics
// hold the per-touch chain (touch base, randomised base, money per touch) that the company
// reputation recomputes from the passengers. The statics are not saved and outlive a reload.
class TouchMoneyManager : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    METRO_CLASS_VALUE(TouchMoneyManager, std::uint64_t, PassengersBaseLow, 0);
    METRO_CLASS_VALUE(TouchMoneyManager, std::uint64_t, passengersRandomLow, 0);
    METRO_CLASS_VALUE(TouchMoneyManager, std::uint64_t, PassengersBaseHigh, 0);
    METRO_CLASS_VALUE(TouchMoneyManager, std::uint64_t, passengersRandomHigh, 0);
    METRO_CLASS_VALUE(TouchMoneyManager, std::uint64_t, touchMoneyLow, 0);
    METRO_CLASS_VALUE(TouchMoneyManager, std::uint64_t, touchMoneyHigh, 0);
    static constexpr std::uint64_t standardMaximum = 10'000'000'000'000'000ULL;

    // Writing the randomised base refreshes the passenger text; the money per touch its own.
    static std::uint64_t PassengersRandomLow() { return passengersRandomLow; }
    static void PassengersRandomLow(std::uint64_t value);
    static std::uint64_t PassengersRandomHigh() { return passengersRandomHigh; }
    static void PassengersRandomHigh(std::uint64_t value);
    static std::uint64_t TouchMoneyLow() { return touchMoneyLow; }
    static void TouchMoneyLow(std::uint64_t value);
    static std::uint64_t TouchMoneyHigh() { return touchMoneyHigh; }
    static void TouchMoneyHigh(std::uint64_t value);

    // Adds to or subtracts from the passengers, straight into the record (no guard, no
    // refresh); a refused subtraction changes nothing and is not reported.
    static void ArithmeticOperation(std::uint64_t firstunit, std::uint64_t secondunit, bool plus);
    static void AddPassengerLimit(std::uint64_t lowUnit, std::uint64_t highUnit);
    // Whether passengers plus the addition stay within the limit (equal is allowed).
    static bool CheckLimitValid(std::uint64_t passengerToAddLow, std::uint64_t passengerToAddHigh);
    // The pair becomes `percentage` per cent of (fu, su).
    static void PercentCalculation(std::uint64_t percentage, std::uint64_t fu, std::uint64_t su, std::uint64_t& lowUnit,
                                   std::uint64_t& highUnit);
    // The randomised base times `mag`, part by part, then normalised.
    static void Multiply(int mag, std::uint64_t& lowUnit, std::uint64_t& highUnit);

    // Normalises the stored passengers.
    void Start() override;
};
