#include "events/EventManager.h"

#include "items/ItemManager.h"
#include "network/LineCollection.h"
#include "network/LineManager.h"
#include "platform/Engine.h"
#include "platform/Registry.h"
#include "ui/MessageManager.h"
#include "ui/PopupGate.h"

void EventManager::Register(engine::Registry& reg, int index) {
    METRO_FIELD(reg, "EventManager", index, Event_Menu);
    METRO_FIELD(reg, "EventManager", index, reportMenu);
    METRO_METHOD(reg, "EventManager", index, PressKey);
    METRO_METHOD(reg, "EventManager", index, SetReportMenu);
}

void EventManager::Toast(const std::string& text) {
    if (messageManager) messageManager->ShowMessage(text, 2);
}

void EventManager::AddPoints(int points) {
    if (itemManager) itemManager->AddCardPoint(points);
}

void EventManager::PressKey(int nKey) {
    const std::string thanks = "카드 포인트 600P가 지급되었습니다.\n소중한 의견 정말 감사드립니다!";
    switch (nKey) {
        case 0:
            if (Event_Menu) Event_Menu->SetActive(true);
            break;
        case 1:
            if (Event_Menu) Event_Menu->SetActive(false);
            break;
        case 2:
            engine::Application::OpenURL(links.social);
            if (IsRecommended()) return Toast("이미 1회 지급이 된 상태 이므로 카드팩은 지급되지않았습니다.");
            AddPoints(350);
            Toast("카드 포인트 350P가 지급되었습니다. 페이스북 좋아요 해주셔서 감사합니다!");
            IsRecommended(true);
            break;
        case 3:
            engine::Application::OpenURL(links.survey);
            if (IsSurveyed()) return Toast("소중한 의견 정말 감사드립니다!");
            AddPoints(600);
            Toast(thanks);
            IsSurveyed(true);
            break;
        case 4:
            engine::Application::OpenURL(links.updateSurvey);
            if (IsUpdateSurveyed()) return Toast("소중한 의견 정말 감사드립니다!");
            AddPoints(600);
            Toast(thanks);
            IsUpdateSurveyed(true);
            break;
        default: break;
    }
}

void EventManager::SetReportMenu(int code) {
    switch (code) {
        case 0:
            if (reportMenu) reportMenu->SetActive(true);
            break;
        case 1:
            if (reportMenu) reportMenu->SetActive(false);
            break;
        case 2:
            engine::Application::OpenURL(links.report);
            Toast("소중한 의견 감사드립니다!");
            break;
        default: break;
    }
}

void EventManager::Start() {
    if (IsUpdateSurveyed()) return;
    const LineManager* lines = lineManager ? lineManager : LineManager::instance;
    if (!lines || lines->lineCollections.empty() || !lines->lineCollections[0]) return;
    const auto& first = lines->lineCollections[0]->lineData;
    if (first && first->numOfTrain >= 1) StartCoroutine(WaitOpenEventMenu(promptDelay));
}

engine::Routine EventManager::WaitOpenEventMenu(float delay) {
    co_await engine::WaitForSeconds{delay};
    while (PopupGate::Busy()) co_await engine::WaitForSeconds{1};
    if (Event_Menu) Event_Menu->SetActive(true);
    Toast("업데이트가 어땠는지 설문조사 해주시고, 보상으로 카드 포인트를 받아보세요!");
}
