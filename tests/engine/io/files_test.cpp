/*
 * Covers file access, the choice of data folders and the preferences store, using real files in a
 * temporary folder per test. Writes must either replace the whole file or leave the old one as it
 * was, without leftovers, so many tests compare the folder's full listing as well as the contents.
 * The preferences tests build on this: a store opened on the same path stands for a restarted
 * program, and an unusable file is moved aside at the next write. Folder roots and environment
 * variables are process-wide, so the fixture sets them back after each test.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"
#include "support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// Owns a fresh folder and deletes it with its contents at the end of the scope. Declare it before
// anything that still uses the folder.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "m3io-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs a writable buffer and
        // not a literal.
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        // With an error code remove_all reports failure without throwing its filesystem error,
        // which would end the program if it left a destructor.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::vector<std::string> FileNames(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted to allow comparison with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string file = dir.path() + "/a.bin";
    ASSERT_TRUE(eng::WriteAllText(file, "first"));
    ASSERT_TRUE(eng::WriteAllText(file, "second"));
    EXPECT_EQ(eng::ReadAllText(file), "second");
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"a.bin"});
}

TEST(Files, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string file = dir.path() + "/a.bin";
    ASSERT_TRUE(eng::WriteAllText(file, "good"));
    std::string error;
    {
        // 100 bytes against a limit of 16 makes the write fail partway. The inner scope lifts the
        // limit before the checks below run.
        test::FileSizeLimit full(16);  // the disk fills up during the write
        EXPECT_FALSE(eng::WriteAllText(file, std::string(100, 'n'), &error));
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(eng::ReadAllText(file), "good");
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"a.bin"});

    // The destination cannot be replaced (it is a non-empty folder): the
    // temporary file is cleaned up.
    const std::string folder = dir.path() + "/d";
    fs::create_directories(folder + "/inside");
    // Nothing is wrong with the data here; the failure comes from putting it in place, a later
    // step than in the case above.
    EXPECT_FALSE(eng::WriteAllText(folder, "x", &error));
    EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"a.bin", "d"}));
}

TEST(Files, AWriteNeverGoesThroughAFileOrLinkThatIsAlreadyThere) {
    // Another writer's temporary file in progress, or a planted link, where a
    // fixed temporary name would be.
    for (const bool link : {false, true}) {
        // A new folder for each round, so the plain file and the link can't affect each other.
        TempDir dir;
        const std::string file = dir.path() + "/a.bin";
        const std::string planted = file + ".tmp";
        const std::string victim = dir.path() + "/victim";
        ASSERT_TRUE(eng::WriteAllText(victim, "victim"));
        if (link) {
            fs::create_symlink(victim, planted);
        } else {
            ASSERT_TRUE(eng::WriteAllText(planted, "other writer"));
        }
        ASSERT_TRUE(eng::WriteAllText(file, "mine"));
        EXPECT_EQ(eng::ReadAllText(file), "mine") << link;
        // Had the write gone through the planted link and then been renamed into place, the result
        // would be a link and the victim would hold "mine".
        EXPECT_FALSE(fs::is_symlink(file)) << link;
        EXPECT_EQ(eng::ReadAllText(victim), "victim") << link;
        EXPECT_EQ(fs::is_symlink(planted), link);
        if (!link) {
            EXPECT_EQ(eng::ReadAllText(planted), "other writer");
        }
        // The planted entry must survive, and no other temporary name may remain next to it.
        EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"a.bin", "a.bin.tmp", "victim"})) << link;
    }
}

TEST(Files, ReadFailuresSayWhetherTheContentIsAtFault) {
    TempDir dir;
    const std::string file = dir.path() + "/f";
    ASSERT_TRUE(eng::WriteAllText(file, std::string(100, 'x')));
    fs::create_directory(dir.path() + "/folder");
    struct Case {
        std::string path;
        size_t limit;
        eng::ReadFault fault;
    };
    // The file holds exactly 100 bytes: a limit of 100 accepts it and 99 refuses it, so the limit
    // itself is still allowed.
    const Case cases[] = {
        {file, 100, eng::ReadFault::None},
        {file, 99, eng::ReadFault::TooLarge},
        {dir.path() + "/missing", 100, eng::ReadFault::Missing},
        {dir.path() + "/folder", 100, eng::ReadFault::NotAFile},
        {"/proc/self/mem", 100, eng::ReadFault::Io},  // a file whose first bytes cannot be read (EIO)
    };
    for (const Case& c : cases) {
        // Starts as a fault so that the successful case proves the call sets None itself.
        eng::ReadFault fault = eng::ReadFault::Missing;
        std::string error;
        const auto bytes = eng::ReadAllBytes(c.path, &error, c.limit, &fault);
        EXPECT_EQ(fault, c.fault) << c.path << ": " << error;
        EXPECT_EQ(bytes.has_value(), c.fault == eng::ReadFault::None) << c.path;
    }
}

TEST(Files, MoveAsideKeepsEveryUnusableFile) {
    TempDir dir;
    const std::string file = dir.path() + "/s";
    std::vector<std::string> asides;
    // Both rounds move a file of the same name, so the second has to find a new name and must not
    // overwrite the first copy.
    for (const char* text : {"one", "two"}) {
        ASSERT_TRUE(eng::WriteAllText(file, text));
        auto aside = eng::MoveAside(file);
        ASSERT_TRUE(aside);
        EXPECT_EQ(eng::ReadAllText(*aside), text);
        asides.push_back(*aside);
    }
    EXPECT_NE(asides[0], asides[1]);
    EXPECT_FALSE(fs::exists(file));
    // With nothing left to move the result is empty.
    EXPECT_FALSE(eng::MoveAside(file));
}

TEST(Files, ReadsAreBoundedAndFailuresExplained) {
    TempDir dir;
    const std::string file = dir.path() + "/big";
    ASSERT_TRUE(eng::WriteAllText(file, std::string(100, 'x')));
    std::string error;
    EXPECT_FALSE(eng::ReadAllBytes(file, &error, 99));
    EXPECT_NE(error.find("limit"), std::string::npos);
    EXPECT_EQ(eng::ReadAllBytes(file, &error, 100)->size(), 100u);
    EXPECT_FALSE(eng::ReadAllText(dir.path() + "/missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);
    EXPECT_FALSE(eng::ReadAllText(dir.path(), &error));  // a folder
}

TEST(Files, MoveNeverOverwrites) {
    TempDir dir;
    const std::string a = dir.path() + "/a", b = dir.path() + "/b";
    ASSERT_TRUE(eng::WriteAllText(a, "A"));
    ASSERT_TRUE(eng::WriteAllText(b, "B"));
    // The destination exists, so the move is refused and its contents stay. After b is removed the
    // same call succeeds.
    EXPECT_FALSE(eng::MoveFile(a, b));
    EXPECT_EQ(eng::ReadAllText(b), "B");
    ASSERT_TRUE(eng::RemoveFile(b));
    EXPECT_TRUE(eng::MoveFile(a, b));
    EXPECT_EQ(eng::ReadAllText(b), "A");
    EXPECT_FALSE(eng::FileExists(a));
}

// Gives each test its own folder. TearDown runs before dir_ is destroyed, so the process no longer
// has its roots in that folder when it is deleted.
class DataFolders : public ::testing::Test {
protected:
    void TearDown() override {
        eng::SetPersistentDataRoot("");
        eng::SetApplicationDataRoot("");
        unsetenv(eng::kDataDirEnv);
        unsetenv(eng::kAppDataDirEnv);
    }
    TempDir dir_;
};

TEST_F(DataFolders, FlagBeatsEnvironmentAndFoldersAreCreated) {
    const std::string fromEnv = dir_.path() + "/env";
    setenv(eng::kDataDirEnv, fromEnv.c_str(), 1);
    // Without a flag the environment variable decides, and asking for the path also creates the
    // folder.
    EXPECT_EQ(eng::PersistentDataPath(), fromEnv);
    EXPECT_TRUE(eng::DirectoryExists(fromEnv));
    // Application data goes in "app" below the persistent folder as long as it has no setting of
    // its own.
    EXPECT_EQ(eng::ApplicationDataPath(), fromEnv + "/app");

    const std::string fromFlag = dir_.path() + "/flag/nested/";
    eng::SetPersistentDataRoot(fromFlag);
    EXPECT_EQ(eng::PersistentDataPath(), dir_.path() + "/flag/nested");  // no trailing separator
    EXPECT_TRUE(eng::DirectoryExists(dir_.path() + "/flag/nested"));

    const std::string app = dir_.path() + "/appenv";
    setenv(eng::kAppDataDirEnv, app.c_str(), 1);
    // The folder's own variable now wins over the default below the persistent root, and the flag
    // set next wins over both.
    EXPECT_EQ(eng::ApplicationDataPath(), app);
    eng::SetApplicationDataRoot(dir_.path() + "/appflag");
    EXPECT_EQ(eng::ApplicationDataPath(), dir_.path() + "/appflag");
}

TEST_F(DataFolders, PreferencesSurviveARestartAndFollowTheFolder) {
    eng::SetPersistentDataRoot(dir_.path() + "/one");
    // The second argument is the answer for a missing key; asking doesn't store it.
    EXPECT_EQ(eng::Prefs().GetInt("is_sound", 1), 1);
    eng::Prefs().SetInt("is_sound", 0);
    eng::Prefs().SetInt("rate", 1);
    {
        // Opened with no save call in between, so SetInt must already have reached the disk.
        eng::PrefsStore restarted(dir_.path() + "/one/prefs.json");
        EXPECT_EQ(restarted.GetInt("is_sound", 1), 0);
        EXPECT_EQ(restarted.GetInt("rate"), 1);
        EXPECT_FALSE(restarted.HasKey("is_music"));
        // Deleted through the second store, which the shared one doesn't know about until it reads
        // the file again.
        restarted.DeleteKey("rate");
    }
    eng::SetPersistentDataRoot(dir_.path() + "/two");
    EXPECT_FALSE(eng::Prefs().HasKey("is_sound"));
    // Coming back to the first folder must load its file anew: "rate" was 1 in the earlier shared
    // store and has since been deleted on disk.
    eng::SetPersistentDataRoot(dir_.path() + "/one");
    EXPECT_EQ(eng::Prefs().GetInt("is_sound", 1), 0);
    EXPECT_FALSE(eng::Prefs().HasKey("rate"));
}

TEST_F(DataFolders, CorruptPreferencesGiveDefaultsAndAreKeptAside) {
    const std::string file = dir_.path() + "/prefs.json";
    const auto asideFiles = [&] {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir_.path())) {
            if (e.path().extension() == ".bad") out.push_back(e.path());
        }
        return out;
    };
    // Three kinds of damage: text that isn't JSON, valid JSON that isn't an object, and an object
    // with one value of the wrong type. In the last, the good value is_music is kept.
    for (const char* text : {"{not json", "[1, 2]", "{\"is_sound\": \"yes\", \"is_music\": 0}"}) {
        // Clears the copy kept in the round before, so that exactly one is expected below.
        for (const auto& f : asideFiles()) fs::remove(f);
        ASSERT_TRUE(eng::WriteAllText(file, text));
        eng::LogCapture log;
        eng::PrefsStore prefs(file);
        EXPECT_EQ(prefs.GetInt("is_sound", 1), 1) << text;
        EXPECT_FALSE(log.Lines().empty()) << text;
        EXPECT_EQ(eng::ReadAllText(file), text);  // untouched until a write
        prefs.SetInt("is_sound", 0);              // the next write repairs the file
        eng::PrefsStore again(file);
        EXPECT_EQ(again.GetInt("is_sound", 1), 0);
        // True only for the third text, whose valid entry has to survive the repair.
        EXPECT_EQ(again.HasKey("is_music"), std::string(text).find("is_music") != std::string::npos) << text;
        const auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u) << text;
        EXPECT_EQ(eng::ReadAllText(aside[0].string()), text);
    }
    // A good file is never moved.
    eng::PrefsStore(file).SetInt("is_sound", 1);
    // Still the one copy from the last round; a write over a valid file adds none.
    EXPECT_EQ(asideFiles().size(), 1u);
}

}  // namespace
