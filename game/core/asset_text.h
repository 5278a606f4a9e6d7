#pragma once
// Text resources by path ("maps/map12", "Levels/LevelConfig") read whole, with an
// explicit extension and a reason when they cannot be read, from the resource
// loader's roots (so an overlay root, such as the editor's saved maps, wins).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct AssetTextResult {
    bool ok = false;
    std::string text;   // the file's bytes when ok
    std::string error;  // why it could not be read otherwise
};

class AssetText {
public:
    // The folder resource paths are relative to: the resource loader's first root.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The file of `resourcePath` + `extension` under the root; none for an empty or
    // absolute path or one with a ".." part, so a path can never leave the root.
    static std::optional<std::filesystem::path> Resolve(std::string_view resourcePath, std::string_view extension);
    // Reads the whole file of a resource.
    static AssetTextResult Read(std::string_view resourcePath, std::string_view extension);
    // Reads a whole file by its own path (tools and the editor name files directly).
    static AssetTextResult ReadFile(const std::filesystem::path& file);
};
