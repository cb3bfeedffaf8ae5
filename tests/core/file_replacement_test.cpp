// A file replaced through a new file beside it: the old file stays whole until the new one
// is complete, and a failed or abandoned replacement leaves nothing behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "figure/file_replacement.h"
#include "file_size_limit.h"

namespace kelvad {
namespace {

namespace fs = std::filesystem;

class FileReplacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "kelvad-replace-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
    static void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    static std::string Get(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Every name in the directory, hidden ones included, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
};

TEST_F(FileReplacementTest, TheOldFileStaysUntilTheNewOneIsCommitted) {
    const std::string target = PathOf("keep.png");
    Put(target, "old picture");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    {
        FileReplacement file(target);
        ASSERT_FALSE(file.Failed());
        const std::string text(100000, 'n');
        ASSERT_TRUE(file.Write(text.data(), text.size()));
        // Written but not committed: the old file as it was, the new one hidden beside it.
        EXPECT_EQ(Get(target), "old picture");
        const std::vector<std::string> names = Names();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0].rfind(".keep.png.", 0), 0u) << names[0];
        ASSERT_TRUE(file.Commit());
        EXPECT_EQ(Get(target), text);
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"keep.png"});
    struct stat st {};
    ASSERT_EQ(stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the replaced file's permissions
}

// A full disk part way through, a replacement abandoned, a folder that does not exist: the
// old file (when there is one) is byte for byte what it was, and no other file is left.
TEST_F(FileReplacementTest, AFailedOrAbandonedReplacementLeavesNothingBehind) {
    const std::string target = PathOf("keep.pdf");
    const std::string text(20000, 'x');
    for (const bool oldFile : {true, false}) {
        SCOPED_TRACE(oldFile);
        if (oldFile) Put(target, "old document");
        const std::vector<std::string> before = Names();
        {
            FileReplacement file(target);
            ASSERT_FALSE(file.Failed());
            test::FileSizeLimit fullDisk(4096);
            EXPECT_FALSE(file.Write(text.data(), text.size()));
            EXPECT_TRUE(file.Failed());
            EXPECT_FALSE(file.Write("y", 1));
            EXPECT_FALSE(file.Commit());
        }
        EXPECT_EQ(Names(), before);
        {
            FileReplacement file(target);
            ASSERT_TRUE(file.Write(text.data(), text.size()));
        }  // never committed
        EXPECT_EQ(Names(), before);
        if (oldFile) {
            EXPECT_EQ(Get(target), "old document");
        }
        fs::remove(target);
    }
    FileReplacement nowhere(PathOf("missing/keep.svg"));
    EXPECT_TRUE(nowhere.Failed());
    EXPECT_FALSE(nowhere.Write("x", 1));
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_TRUE(Names().empty());
}

}  // namespace
}  // namespace kelvad
