#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"
#include "engine/io/data_folders.h"
#include "engine/io/files.h"
#include "engine/io/prefs.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "m3io-XXXXXX").string();
        path_ = mkdtemp(tmpl.data());
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

TEST(Files, AtomicWriteReplacesAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string file = dir.path() + "/a.bin";
    ASSERT_TRUE(eng::WriteAllText(file, "first"));
    ASSERT_TRUE(eng::WriteAllText(file, "second"));
    EXPECT_EQ(eng::ReadAllText(file), "second");
    EXPECT_FALSE(fs::exists(eng::TempPathFor(file)));
}

TEST(Files, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const std::string file = dir.path() + "/a.bin";
    ASSERT_TRUE(eng::WriteAllText(file, "good"));
    // Something in the way of the temporary file: the write cannot start.
    fs::create_directory(eng::TempPathFor(file));
    std::string error;
    EXPECT_FALSE(eng::WriteAllText(file, "new", &error));
    EXPECT_NE(error.find(".tmp"), std::string::npos) << error;
    EXPECT_EQ(eng::ReadAllText(file), "good");
    fs::remove(eng::TempPathFor(file));

    // The destination cannot be replaced (it is a non-empty folder): the
    // temporary file is cleaned up.
    const std::string folder = dir.path() + "/d";
    fs::create_directories(folder + "/inside");
    EXPECT_FALSE(eng::WriteAllText(folder, "x", &error));
    EXPECT_FALSE(fs::exists(eng::TempPathFor(folder)));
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
    EXPECT_FALSE(eng::MoveFile(a, b));
    EXPECT_EQ(eng::ReadAllText(b), "B");
    ASSERT_TRUE(eng::RemoveFile(b));
    EXPECT_TRUE(eng::MoveFile(a, b));
    EXPECT_EQ(eng::ReadAllText(b), "A");
    EXPECT_FALSE(eng::FileExists(a));
}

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
    EXPECT_EQ(eng::PersistentDataPath(), fromEnv);
    EXPECT_TRUE(eng::DirectoryExists(fromEnv));
    EXPECT_EQ(eng::ApplicationDataPath(), fromEnv + "/app");

    const std::string fromFlag = dir_.path() + "/flag/nested/";
    eng::SetPersistentDataRoot(fromFlag);
    EXPECT_EQ(eng::PersistentDataPath(), dir_.path() + "/flag/nested");  // no trailing separator
    EXPECT_TRUE(eng::DirectoryExists(dir_.path() + "/flag/nested"));

    const std::string app = dir_.path() + "/appenv";
    setenv(eng::kAppDataDirEnv, app.c_str(), 1);
    EXPECT_EQ(eng::ApplicationDataPath(), app);
    eng::SetApplicationDataRoot(dir_.path() + "/appflag");
    EXPECT_EQ(eng::ApplicationDataPath(), dir_.path() + "/appflag");
}

TEST_F(DataFolders, PreferencesSurviveARestartAndFollowTheFolder) {
    eng::SetPersistentDataRoot(dir_.path() + "/one");
    EXPECT_EQ(eng::Prefs().GetInt("is_sound", 1), 1);
    eng::Prefs().SetInt("is_sound", 0);
    eng::Prefs().SetInt("rate", 1);
    {
        eng::PrefsStore restarted(dir_.path() + "/one/prefs.json");
        EXPECT_EQ(restarted.GetInt("is_sound", 1), 0);
        EXPECT_EQ(restarted.GetInt("rate"), 1);
        EXPECT_FALSE(restarted.HasKey("is_music"));
        restarted.DeleteKey("rate");
    }
    eng::SetPersistentDataRoot(dir_.path() + "/two");
    EXPECT_FALSE(eng::Prefs().HasKey("is_sound"));
    eng::SetPersistentDataRoot(dir_.path() + "/one");
    EXPECT_EQ(eng::Prefs().GetInt("is_sound", 1), 0);
    EXPECT_FALSE(eng::Prefs().HasKey("rate"));
}

TEST_F(DataFolders, CorruptPreferencesGiveDefaults) {
    const std::string file = dir_.path() + "/prefs.json";
    for (const char* text : {"{not json", "[1, 2]", "{\"is_sound\": \"yes\", \"is_music\": 0}"}) {
        ASSERT_TRUE(eng::WriteAllText(file, text));
        eng::LogCapture log;
        eng::PrefsStore prefs(file);
        EXPECT_EQ(prefs.GetInt("is_sound", 1), 1) << text;
        EXPECT_FALSE(log.Lines().empty()) << text;
        prefs.SetInt("is_sound", 0);  // the next write repairs the file
        EXPECT_EQ(eng::PrefsStore(file).GetInt("is_sound", 1), 0);
    }
}

}  // namespace
