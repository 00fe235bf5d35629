#pragma once

namespace CLI {
class App;
}

namespace game {

class AppContext;

// Subcommands of the program: each source file in src/app/ that adds subcommands defines one
// registration function, declared here and called from main.cpp.
void registerAutoplayCommands(CLI::App& app, AppContext& context);  // AutoplayCommands.cpp
void registerPlayCommands(CLI::App& app, AppContext& context);      // PlayCommands.cpp
void registerSaveCommands(CLI::App& app, AppContext& context);      // SaveCommands.cpp
void registerBackendSampleCommands(CLI::App& app, AppContext& context);  // BackendSampleCommand.cpp
void registerNotificationsCommands(CLI::App& app, AppContext& context);  // NotificationsCommand.cpp

}  // namespace game
