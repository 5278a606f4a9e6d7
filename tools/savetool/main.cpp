// savetool: the save-file inspector for support staff and tests.
//   savetool dump FILE         print the record as JSON (exit 1 if the file is not a save record)
//   savetool write JSON FILE   write a save file from such JSON
//   savetool new FILE          write the new-player record
#include <cstdio>
#include <iostream>
#include <string>

#include "engine/base/clock.h"
#include "engine/io/files.h"
#include "engine/io/json_text.h"
#include "game/core/save_format.h"
#include "game/core/save_json.h"

namespace {

// A save's JSON nests eight levels deep; a big one (many rooms of long step
// names) may be tens of megabytes, more than a level file ever is.
constexpr eng::JsonLimits kSaveJsonLimits{64u * 1024u * 1024u, 64};

int Usage() {
    std::cerr << "usage: savetool dump FILE\n"
                 "       savetool write JSON FILE\n"
                 "       savetool new FILE\n";
    return 2;
}

int Fail(const std::string& message) {
    std::cerr << "savetool: " << message << "\n";
    return 1;
}

int Write(const SaveData& data, const std::string& file) {
    std::string error;
    if (!eng::WriteAllBytes(file, EncodeSaveData(data), &error)) return Fail(error);
    return 0;
}

int Dump(const std::string& file) {
    std::string error;
    auto bytes = eng::ReadAllBytes(file, &error);
    if (!bytes) return Fail(error);
    SaveDecodeResult decoded = DecodeSaveData(*bytes);
    if (!decoded.data) return Fail(file + ": " + decoded.error);
    for (const auto& w : decoded.warnings) std::cerr << "savetool: warning: " << w << "\n";
    std::cout << SaveDataToJson(*decoded.data).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
    return 0;
}

int WriteFromJson(const std::string& jsonFile, const std::string& file) {
    std::string error;
    auto text = eng::ReadAllText(jsonFile, &error);
    if (!text) return Fail(error);
    const auto json = eng::ParseJsonText<nlohmann::ordered_json>(*text, kSaveJsonLimits, &error);
    if (!json) return Fail(jsonFile + ": " + error);
    SaveData data;
    if (!SaveDataFromJson(*json, data, error)) return Fail(jsonFile + ": " + error);
    return Write(data, file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    try {
        if (command == "dump" && argc == 3) return Dump(argv[2]);
        if (command == "write" && argc == 4) return WriteFromJson(argv[2], argv[3]);
        if (command == "new" && argc == 3) return Write(NewPlayerSaveData(eng::Clock().TimeStamp()), argv[2]);
    } catch (const std::exception& e) {
        return Fail(e.what());  // out of memory, or a record the format cannot hold
    }
    return Usage();
}
