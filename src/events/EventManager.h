#pragma once
#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "state/EventData.h"

namespace engine {
class Registry;
}
class MessageManager;
class ItemManager;
class LineManager;

// The event menu: card points once for each of three favours done outside the game (the
// community page, the general survey, the update survey), the problem report form, and the
// prompt for the update survey ten minutes after a start.
class EventManager : public engine::Behaviour {
public:
    // The four links, given at build time (the project's own pages).
    struct Links {
        std::string social, survey, updateSurvey, report;
    };

    engine::GameObject* Event_Menu = nullptr;
    engine::GameObject* reportMenu = nullptr;
    MessageManager* messageManager = nullptr;
    ItemManager* itemManager = nullptr;
    LineManager* lineManager = nullptr;
    std::shared_ptr<EventData> eventData = std::make_shared<EventData>();
    Links links;
    float promptDelay = 600;

    void Register(engine::Registry& reg, int index = -1);

    void PressKey(int nKey);
    void SetReportMenu(int code);

    void Start() override;

private:
    bool IsRecommended() const { return eventData->isRecommended; }
    void IsRecommended(bool v) { eventData->isRecommended = v; }
    bool IsSurveyed() const { return eventData->isSurveyed; }
    void IsSurveyed(bool v) { eventData->isSurveyed = v; }
    bool IsUpdateSurveyed() const { return eventData->isUpdateSurveyed; }
    void IsUpdateSurveyed(bool v) { eventData->isUpdateSurveyed = v; }
    void AddPoints(int points);
    void Toast(const std::string& text);
    engine::Routine WaitOpenEventMenu(float delay);
};
