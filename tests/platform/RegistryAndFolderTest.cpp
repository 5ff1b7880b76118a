/*
 * Tests where the program folder lies and how registry reads are answered from Registry.ini in
 * that folder. The folder is state of the whole process, so both tests end by setting it to the
 * empty string, which brings back the executable's folder.
 */
#include <gtest/gtest.h>

#include "platform/ProgramFolder.h"
#include "platform/Registry.h"
#include "platform/TempFolder.h"

namespace {

TEST(ProgramFolder, DefaultsToTheExecutableFolderAndCanBeSet) {
    SetProgramFolder("");
    const std::string exe = ProgramFolder();
    EXPECT_EQ(exe.back(), '/');
    EXPECT_NE(exe.find("tests"), std::string::npos);
    TempFolder dir;
    const std::string folder = dir.Path().substr(0, dir.Path().size() - 1);  // no trailing '/'
    SetProgramFolder(folder);
    EXPECT_EQ(ProgramFolder(), folder + "/");
    SetProgramFolder("");
    EXPECT_EQ(ProgramFolder(), exe);
    EXPECT_EQ(NativePath("Data\\VeltoOrg.dbf"), "Data/VeltoOrg.dbf");
}

TEST(Registry, ReadsTheStandInFileOnly) {
    TempFolder dir;
    SetProgramFolder(dir.Path());
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\App";
    int n = -1;
    std::string s;
    EXPECT_FALSE(RegistryReadInteger(key, "LanguageID", n));  // no file
    dir.Write("Registry.ini",
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Test\\App]\r\nLanguageID=9\r\n"
              "Path=C:\\Prog\r\nWord=abc\r\n");
    // The value name is matched without regard to case: "languageid" finds LanguageID.
    EXPECT_TRUE(RegistryReadInteger(key, "languageid", n));
    EXPECT_EQ(n, 9);
    EXPECT_TRUE(RegistryReadString(key, "Path", s));
    EXPECT_EQ(s, "C:\\Prog");
    // Reset to a number the file does not hold, to show that a failed read leaves the caller's
    // variable alone.
    n = -1;
    EXPECT_FALSE(RegistryReadInteger(key, "Word", n));
    EXPECT_EQ(n, -1);
    EXPECT_FALSE(RegistryReadString(key, "Missing", s));
    SetProgramFolder("");
}

}  // namespace
