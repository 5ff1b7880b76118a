// A file written anew through a temporary file beside it: the target holds the old bytes or
// the new ones, never part of either, and no temporary file is left, whatever fails.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/FileReplacement.h"
#include "platform/TempFolder.h"
#include "support/FolderNames.h"
#include "support/UnwritableFolder.h"

namespace {

TEST(FileReplacementTest, WritesAndReplacesWhole) {
    TempFolder dir;
    const std::string path = dir.File("mirror.mem");
    ASSERT_TRUE(ReplaceFileContents(path, std::string("new\0bytes", 9)));
    EXPECT_EQ(dir.Read("mirror.mem"), std::string("new\0bytes", 9));
    dir.Write("mirror.mem", std::string(5000, 'o'));
    {
        TFileReplacement file(path);
        ASSERT_TRUE(file.Good());
        EXPECT_TRUE(file.Write("ab"));
        EXPECT_TRUE(file.Write(std::string(3, 'c')));
        // Until the commit the old file is there as it was.
        EXPECT_EQ(dir.Read("mirror.mem"), std::string(5000, 'o'));
        ASSERT_TRUE(file.Commit());
        EXPECT_FALSE(file.Commit()) << "once only";
    }
    EXPECT_EQ(dir.Read("mirror.mem"), "abccc");
    EXPECT_EQ(Names(dir.Path()), std::vector<std::string>{"mirror.mem"});
    // The permissions of a newly created file, not the temporary file's private ones.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
}

TEST(FileReplacementTest, ALinkIsReplacedNotWrittenThrough) {
    TempFolder dir;
    dir.Write("elsewhere", "keep");
    std::filesystem::create_symlink(dir.File("elsewhere"), dir.File("link"));
    ASSERT_TRUE(ReplaceFileContents(dir.File("link"), "new"));
    EXPECT_EQ(dir.Read("elsewhere"), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.File("link")));
    EXPECT_EQ(dir.Read("link"), "new");
}

// Every way a replacement can fail: false, the old file as it was, no temporary file left.
TEST(FileReplacementTest, FailureKeepsTheOldFile) {
    TempFolder dir;
    const std::string folder = dir.File("data");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/table.ini";
    const std::string old = "[Units]\r\nUnitTemp=1\r\n";
    struct Case {
        const char* what;
        std::function<bool()> write;
        bool locked = false;
        long sizeLimit = 0;
    } cases[] = {
        {"folder not writable", [&] { return ReplaceFileContents(path, "new"); }, true},
        {"disk full halfway",
         [&] { return ReplaceFileContents(path, std::string(64 * 1024, 'n')); }, false, 4096},
        {"the writer reports a failure",
         [&] {
             TFileReplacement file(path);
             file.Write("partly");
             file.Fail();
             return file.Commit();
         }},
        {"dropped without commit",
         [&] {
             TFileReplacement file(path);
             file.Write("never committed");
             return true;
         }},
    };
    for (const Case& c : cases) {
        dir.Write("data/table.ini", old);
        if (c.locked) LockFolder(folder, dir.Path());
        bool result = false;
        if (c.locked) {
            result = RunWithoutRoot(c.write);
        } else if (c.sizeLimit > 0) {
            TFileSizeLimit limit(c.sizeLimit);
            result = c.write();
        } else {
            result = c.write();
        }
        UnlockFolder(folder);
        if (std::string(c.what) != "dropped without commit") {
            EXPECT_FALSE(result) << c.what;
        }
        EXPECT_EQ(dir.Read("data/table.ini"), old) << c.what;
        EXPECT_EQ(Names(folder), std::vector<std::string>{"table.ini"}) << c.what;
    }
    // The same child writes the file once the folder is open to it: the lock was what failed.
    ::chmod(folder.c_str(), 0777);
    ::chmod(dir.Path().c_str(), 0711);
    EXPECT_TRUE(RunWithoutRoot([&] { return ReplaceFileContents(path, "new"); }));
    EXPECT_EQ(dir.Read("data/table.ini"), "new");
    std::filesystem::remove(path);
    UnlockFolder(folder);

    // A missing folder, and a folder in the target's place.
    EXPECT_FALSE(ReplaceFileContents(dir.File("missing/x.ini"), "new"));
    std::filesystem::create_directories(dir.File("taken/inner"));
    EXPECT_FALSE(ReplaceFileContents(dir.File("taken"), "new"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.File("taken/inner")));
    EXPECT_EQ(Names(dir.Path()), (std::vector<std::string>{"data", "taken"}));
}

}  // namespace
