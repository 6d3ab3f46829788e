#include "cli/commands.h"

#include <algorithm>
#include <cstring>

namespace {

// Filled by the registrations before main() runs. A function-local list, because the order in which the
// registering files are initialised is not known.
std::vector<TCliCommand>& registeredCommands()
{
    static std::vector<TCliCommand> commands;
    return commands;
}

} // namespace

TCliCommandRegistration::TCliCommandRegistration(const TCliCommand& command)
{
    registeredCommands().push_back(command);
}

std::vector<TCliCommand> cliCommands()
{
    std::vector<TCliCommand> commands = registeredCommands();
    std::sort(commands.begin(), commands.end(),
              [](const TCliCommand& a, const TCliCommand& b) { return std::strcmp(a.name, b.name) < 0; });
    return commands;
}
