// The C++ side of the save peer test.
//   save_peer write DIR   writes DIR/cpp_<case>.save for every case
//   save_peer check DIR FIXTURES
//                         reads DIR/cs_<case>.save (written by .NET) and compares
//                         every member with the case; also requires that .NET,
//                         saving our file again, wrote the very same bytes, that
//                         both sides wrote the same new-player file, and that the
//                         committed FIXTURES/dotnet_<case>.save and .json (which
//                         the unit tests check without mono) are still current
//   save_peer regenerate DIR FIXTURES
//                         rewrites those committed files from DIR and the cases
#include <iostream>
#include <sstream>
#include <string>

#include "engine/io/files.h"
#include "game/core/save_format.h"
#include "game/core/save_json.h"
#include "peer_cases.h"

namespace {

// The first line where the two records' JSON differ, for the failure message.
std::string FirstDifference(const SaveData& want, const SaveData& got) {
    std::istringstream a(SaveDataToJson(want).dump(1)), b(SaveDataToJson(got).dump(1));
    std::string la, lb;
    for (int line = 1; std::getline(a, la); ++line) {
        if (!std::getline(b, lb)) return "line " + std::to_string(line) + ": missing";
        if (la != lb) return "line " + std::to_string(line) + ": expected " + la + ", got " + lb;
    }
    return "records differ";
}

int Write(const std::string& dir) {
    if (!eng::CreateDirectories(dir)) return 1;
    for (const auto& name : PeerCaseNames()) {
        std::string error;
        if (!eng::WriteAllBytes(dir + "/cpp_" + name + ".save", EncodeSaveData(BuildPeerCase(name)), &error)) {
            std::cerr << error << "\n";
            return 1;
        }
        std::cout << "wrote cpp_" << name << ".save\n";
    }
    return 0;
}

std::string CaseJson(const std::string& name) {
    return SaveDataToJson(BuildPeerCase(name)).dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) +
        "\n";
}

int Regenerate(const std::string& dir, const std::string& fixtures) {
    for (const auto& name : PeerCaseNames()) {
        std::string error;
        auto bytes = eng::ReadAllBytes(dir + "/cs_" + name + ".save", &error);
        if (!bytes || !eng::WriteAllBytes(fixtures + "/dotnet_" + name + ".save", *bytes, &error) ||
            !eng::WriteAllText(fixtures + "/dotnet_" + name + ".json", CaseJson(name), &error)) {
            std::cerr << error << "\n";
            return 1;
        }
        std::cout << "regenerated dotnet_" << name << ".save and .json\n";
    }
    return 0;
}

int Check(const std::string& dir, const std::string& fixtures) {
    int failures = 0;
    for (const auto& name : PeerCaseNames()) {
        std::string error;
        auto bytes = eng::ReadAllBytes(dir + "/cs_" + name + ".save", &error);
        if (!bytes) {
            std::cerr << name << ": " << error << "\n";
            ++failures;
            continue;
        }
        SaveDecodeResult decoded = DecodeSaveData(*bytes);
        if (!decoded.data) {
            std::cerr << name << ": cannot read the .NET file: " << decoded.error << "\n";
            ++failures;
            continue;
        }
        for (const auto& w : decoded.warnings) {
            std::cerr << name << ": unexpected warning: " << w << "\n";
            ++failures;
        }
        const SaveData want = BuildPeerCase(name);
        if (!(*decoded.data == want)) {
            std::cerr << name << ": MISMATCH " << FirstDifference(want, *decoded.data) << "\n";
            ++failures;
        }
        auto ours = eng::ReadAllBytes(dir + "/cpp_" + name + ".save");
        auto resaved = eng::ReadAllBytes(dir + "/cs_resaved_" + name + ".save");
        if (!ours || !resaved || *ours != *resaved) {
            std::cerr << name << ": .NET saved our record again with other bytes\n";
            ++failures;
        }
        // Built the same way on both sides, the new-player record is the same file.
        if (name == "new" && (!ours || *ours != *bytes)) {
            std::cerr << name << ": our file differs from the one .NET wrote\n";
            ++failures;
        }
        auto committed = eng::ReadAllBytes(fixtures + "/dotnet_" + name + ".save");
        auto committedJson = eng::ReadAllText(fixtures + "/dotnet_" + name + ".json");
        if (!committed || *committed != *bytes || !committedJson || *committedJson != CaseJson(name)) {
            std::cerr << name << ": the committed dotnet_" << name
                      << ".save or .json is not current; run save_peer regenerate " << dir << " " << fixtures << "\n";
            ++failures;
        }
        std::cout << "checked cs_" << name << ".save\n";
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc >= 3 ? argv[1] : "";
    if (mode == "write" && argc == 3) return Write(argv[2]);
    if (mode == "check" && argc == 4) return Check(argv[2], argv[3]);
    if (mode == "regenerate" && argc == 4) return Regenerate(argv[2], argv[3]);
    std::cerr << "usage: save_peer write DIR | check DIR FIXTURES | regenerate DIR FIXTURES\n";
    return 2;
}
