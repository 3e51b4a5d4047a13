#include "network/OptionalHandler.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/Registry.h"

bool OptionalHandler::Call(const std::string& expr) {
    auto& reg = engine::Registry::Get();
    std::string cls, member, err;
    int index;
    std::vector<engine::Arg> args;
    bool hasArgs;
    if (!engine::Registry::ParseCall(expr, cls, index, member, args, hasArgs, err)) {
        engine::Debug::Log("call: " + err);
        return false;
    }
    if (!reg.HasHandler(engine::Registry::Key(cls, index, member))) return false;
    err = reg.Invoke(expr);
    if (!err.empty()) {
        engine::Debug::Log("call: " + err);
        return false;
    }
    return true;
}

void OptionalHandler::SaveAll() { Call("DataManager.SaveAll()"); }
