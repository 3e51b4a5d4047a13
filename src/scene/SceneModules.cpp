#include "scene/SceneModules.h"

#include "bank/BankModule.h"
#include "cloud/CloudModule.h"
#include "company/CompanyModule.h"
#include "company/ConditionModule.h"
#include "drivers/DriversModule.h"
#include "economy/EconomyModule.h"
#include "events/EventsModule.h"
#include "items/ItemsModule.h"
#include "network/NetworkIIModule.h"
#include "network/NetworkModule.h"
#include "rent/RentModule.h"
#include "shell/NavigationModule.h"
#include "shell/SettingsModule.h"
#include "shell/ShellModule.h"
#include "shell/StationSceneModule.h"
#include "state/StateModule.h"
#include "stats/StatsModule.h"

// Adding a subsystem is adding its module here. The order is the start order: the
// start-up manager first, then what others read at their start, then the rest.
const std::vector<SceneModule>& AllSceneModules() {
    static const std::vector<SceneModule> modules = {
        {"state", &CreateStateModule},
        {"messages", &CreateMessageModule},
        {"navigation", &CreateNavigationModule},
        {"economy", &CreateEconomyModule},
        {"company", &CreateCompanyModule},
        {"income", &CreateIncomeModule},
        {"network", &CreateNetworkModule},
        {"drivers", &CreateDriversModule},
        {"items", &CreateItemsModule},
        {"events", &CreateEventsModule},
        {"condition", &CreateConditionModule},
        {"bank", &CreateBankModule},
        {"station scene", &CreateStationSceneModule},
        {"network II", &CreateNetworkIIModule},
        {"rent", &CreateRentModule},
        {"status board", &CreateStatusBoardLinesModule},
        {"cloud", &CreateCloudModule},
        {"stats", &CreateStatsModule},
        {"settings", &CreateSettingsModule},
    };
    return modules;
}
