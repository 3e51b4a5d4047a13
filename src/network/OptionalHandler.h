#pragma once
#include <string>

// Calls a registered handler of a controller that may not be in the scene: the save of both
// files, the controllers of connections, screen doors and train lengthening, the cloud menu.
// Does nothing when the handler is not registered (a bare scene in tests, a tool).
class OptionalHandler {
public:
    // "Class[i].Method(args)"; true when the handler existed and ran.
    static bool Call(const std::string& expr);
    // Both save files, through the persistence manager.
    static void SaveAll();
};
