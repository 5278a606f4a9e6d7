/*
 * Makes a uniquely named directory under the system temp path on construction. Write and MakeDir
 * fill it through paths taken relative to that root, and the destructor deletes it with its
 * contents.
 */
#pragma once
// A throw-away folder of files for one test, removed when the test ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace test {

class TempTree {
public:
    TempTree() {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "tree";
        // Parameterised gtest names contain '/', which would otherwise split the name into nested
        // folders.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // The pid separates test processes running side by side; the counter separates several
        // trees made by one test.
        root_ = std::filesystem::temp_directory_path() /
            ("m3_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TempTree() {
        // The error_code overload reports failure without throwing, since an exception leaving a
        // destructor ends the program.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    std::filesystem::path Write(std::string_view relative, std::string_view bytes) const {
        // Going through char8_t makes path read the bytes as UTF-8, whatever the narrow encoding
        // is.
        const std::filesystem::path file =
            root_ / std::filesystem::path(std::u8string(relative.begin(), relative.end()));
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
        return file;
    }

    void MakeDir(std::string_view relative) const {
        std::filesystem::create_directories(root_ /
                                            std::filesystem::path(std::u8string(relative.begin(), relative.end())));
    }

private:
    std::filesystem::path root_;
};

}  // namespace test
