/*
 * Adds save show and save write, which print a save record as JSON or write one from JSON. Both
 * resolve their path through saveFileOf and turn exceptions into an error line and an exit code.
 * Writing parses the whole record before it touches the file, so bad JSON leaves the old save as
 * it was.
 */
#include <CLI/CLI.hpp>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "app/AppCommands.h"
#include "app/AppContext.h"
#include "data/DataController.h"
#include "data/GameData.h"

namespace game {

namespace {

struct SaveOptions {
    std::string json;
    std::string file;
};

// A given path is used as it stands; an empty one means the save in the data folder.
std::string saveFileOf(const AppContext& context, const std::string& file) {
    if (!file.empty()) return file;
    return (std::filesystem::path(context.dataDir()) / DataController::kFileName).string();
}

int showSave(const AppContext& context, const SaveOptions& options) {
    // Resolved outside the try so the error line can name it.
    std::string path = saveFileOf(context, options.file);
    try {
        std::cout << DataController::ReadSaveFile(path).toJson() << "\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "hotel: error: cannot read " << path << ": " << e.what() << "\n";
        return AppContext::kFailure;
    }
}

int writeSave(AppContext& context, const SaveOptions& options) {
    // The data folder's own save is written only while no game runs on the folder.
    if (options.file.empty() && !context.lockDataFolder()) return AppContext::kFailure;
    GameData record;
    try {
        record = GameData::fromJson(options.json);
    } catch (const std::exception& e) {
        std::cerr << "hotel: error: " << e.what() << "\n";
        // The text came from the command line, so a bad record counts as a usage error, unlike a
        // failed write.
        return AppContext::kUsageError;
    }
    std::string path = saveFileOf(context, options.file);
    try {
        DataController::WriteSaveFile(path, record);
    } catch (const std::exception& e) {
        std::cerr << "hotel: error: " << e.what() << "\n";
        return AppContext::kFailure;
    }
    std::cout << "wrote " << path << "\n";
    return 0;
}

}  // namespace

void registerSaveCommands(CLI::App& app, AppContext& context) {
    auto* save = app.add_subcommand("save", "Read or write the save file");
    // save alone is an error: exactly one of show and write must follow.
    save->require_subcommand(1);

    // Each command has its own options, shared with a callback that runs after this function
    // returns.
    auto showOptions = std::make_shared<SaveOptions>();
    auto* show = save->add_subcommand("show", "Print the save record as JSON");
    show->add_option("FILE", showOptions->file, "Save file (default: data.dat in the data folder)");
    show->callback([&context, showOptions] {
        context.run([showOptions](AppContext& ctx) { return showSave(ctx, *showOptions); });
    });

    auto writeOptions = std::make_shared<SaveOptions>();
    auto* write = save->add_subcommand("write", "Write a save record given as JSON text");
    write->add_option("JSON", writeOptions->json, "The record as JSON text")->required();
    write->add_option("FILE", writeOptions->file, "Save file (default: data.dat in the data folder)");
    write->callback([&context, writeOptions] {
        context.run([writeOptions](AppContext& ctx) { return writeSave(ctx, *writeOptions); });
    });
}

}  // namespace game
