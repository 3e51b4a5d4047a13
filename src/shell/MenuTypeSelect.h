#pragma once
#include "platform/Component.h"
#include "shell/MenuType.h"

// Placed on a menu button: which basic menu it opens or closes.
class MenuTypeSelect : public engine::Component {
public:
    MenuType menuType = MenuType::BuyTrain;
};
