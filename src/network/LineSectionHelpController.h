#pragma once
#include <vector>

#include "platform/Behaviour.h"
#include "platform/GameObject.h"

namespace engine {
class Registry;
}

// The help pages about lines and sections: a menu of topics, four pages on the first lines
// and five on the later line groups.
class LineSectionHelpController : public engine::Behaviour {
public:
    // Publishes its handlers and scene references (index: the line, or -1).
    void Register(engine::Registry& reg, int index = -1);
    engine::GameObject* LinesectionHelp_Menu = nullptr;
    engine::GameObject* Line1_Menu = nullptr;
    engine::GameObject* Line2_Menu = nullptr;
    engine::GameObject* Line3_Menu = nullptr;
    engine::GameObject* Line4_Menu = nullptr;
    std::vector<engine::GameObject*> Line_Menu;  // 5

    // Shows the topic menu (the help button of the network panels).
    void OpenHelp();
    // 0 closes the topic menu; 1-4 open the pages of lines 1-4; 5-9 the later pages.
    void PressKey(int nKey);
    // 1-4 and 5-9 close those pages again.
    void PressKey_Back(int nKey);

private:
    engine::GameObject* Page(int nKey) const;
};
