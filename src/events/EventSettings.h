#pragma once
#include <string>
#include <vector>

// The designer values of the events and rewards (data/events.json); a missing or unusable
// entry keeps its built-in value and is named in the log.
struct EventSettings {
    int coolTime = 600;             // seconds an advertisement button rests
    bool testMode = false;          // the services' test advertisements
    float adLoadSeconds = 1.0f;     // the stand-in services' load time
    int adSeconds = 5;              // length of the in-house advertisement
    float adCloseAfter = 2.0f;      // a finished advertisement closes itself after this
    int clearTime = 60;             // the peddler's reward in seconds of average touching
    int peddlerAnswerSeconds = 60;  // an unanswered peddler leaves after this (0: never)

    static EventSettings Load(const std::string& file, std::vector<std::string>* errors = nullptr);
};
