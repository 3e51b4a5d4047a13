/*
 * Counts the play time and shows it as text. The clock lives in the play record held by
 * PlayManager, so that instance has to exist before Start. Start first brings the record into
 * range, then launches a coroutine that calls Tick after each one-second wait.
 */
#include "economy/Playtime.h"

#include <algorithm>
#include <climits>
#include <string>

#include "platform/Engine.h"

#include "economy/PlayManager.h"
#include "platform/Registry.h"
#include "state/StateRepairs.h"

int Playtime::PlayTime_second() const { return PlayManager::instance->playData->playTimeSec; }
// The setters store what they are given; Start and Tick keep the parts in range.
void Playtime::PlayTime_second(int value) { PlayManager::instance->playData->playTimeSec = value; }
int Playtime::PlayTime_minute() const { return PlayManager::instance->playData->playTimeMin; }
void Playtime::PlayTime_minute(int value) { PlayManager::instance->playData->playTimeMin = value; }
int Playtime::PlayTime_hour() const { return PlayManager::instance->playData->playTimeHour; }
void Playtime::PlayTime_hour(int value) { PlayManager::instance->playData->playTimeHour = value; }

void Playtime::Start() {
    // A damaged record (seconds or minutes past 59, negative parts) is brought back within the
    // clock before the first tick counts on it.
    int sec = PlayTime_second(), min = PlayTime_minute(), hour = PlayTime_hour();
    if (sec < 0 || sec > 59 || min < 0 || min > 59 || hour < 0) {
        StateRepairs::Note("play time record out of range (" + std::to_string(hour) + " h " + std::to_string(min) +
                           " min " + std::to_string(sec) + " s); kept within the clock");
        // Each part is clamped by itself with no carry: 75 seconds become 59, and -3 become 0.
        PlayTime_second(std::clamp(sec, 0, 59));
        PlayTime_minute(std::clamp(min, 0, 59));
        PlayTime_hour(std::max(hour, 0));
    }
    StartCoroutine(CountPlayTime());
}

void Playtime::Tick() {
    PlayTime_second(PlayTime_second() + 1);
    if (PlayTime_second() >= 60) {
        PlayTime_minute(PlayTime_minute() + 1);
        PlayTime_second(0);
    }
    // Checked after the seconds have carried, so 0:59:59 turns into 1:00:00 within one tick.
    if (PlayTime_minute() >= 60) {
        // The hours stop at the top of their range rather than wrap.
        if (PlayTime_hour() < INT_MAX) PlayTime_hour(PlayTime_hour() + 1);
        PlayTime_minute(0);
    }
    // Counting is done by now, so the clock runs on without a text.
    if (!Playtime_text) return;
    std::string& t = Playtime_text->text;
    t.assign("플레이 시간: ");
    if (PlayTime_hour() > 0) {
        t += std::to_string(PlayTime_hour());
        t += "시간 ";
    }
    t += std::to_string(PlayTime_minute());
    t += "분 ";
    t += std::to_string(PlayTime_second());
    t += "초";
}

engine::Routine Playtime::CountPlayTime() {
    while (true) {
        // Waiting first keeps the start itself from counting as a second.
        co_await engine::WaitForSeconds{1};
        Tick();
    }
}

void Playtime::Register(engine::Registry& reg, int index) { METRO_FIELD(reg, "Playtime", index, Playtime_text); }
