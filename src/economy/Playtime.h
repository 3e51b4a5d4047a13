#pragma once
#include "platform/Behaviour.h"
#include "platform/Text.h"

namespace engine {
class Registry;
}

// Counts the play time by the second and shows it on the main screen.
class Playtime : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::Text* Playtime_text = nullptr;

    int PlayTime_second() const;
    void PlayTime_second(int value);
    int PlayTime_minute() const;
    void PlayTime_minute(int value);
    int PlayTime_hour() const;
    void PlayTime_hour(int value);

    void Start() override;
    // One tick of the clock: a second more, carried into minutes and hours, and the text.
    void Tick();

private:
    engine::Routine CountPlayTime();
};
