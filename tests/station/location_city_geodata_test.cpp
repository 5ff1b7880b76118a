// Locations: the city table reader, decoding the station's location blocks into location
// records, and the location file GeoData.ini.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "main/station/UnitLocation.h"
#include "main/station/Unitdecode.h"
#include "platform/DateTime.h"
#include "platform/LanguageSelect.h"
#include "platform/Locale.h"
#include "platform/NumberText.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that CR bytes and Windows-1252 letters reach the checks as they stand on
// disk. A file that cannot be opened gives an empty string, not an error, so callers that need the
// file must check for that themselves.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces the whole file. Each call opens and closes its own stream, so the bytes are written
// before the next reader opens the path.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives every test its own empty folder, a fixed clock, German texts and a point as decimal
// separator. The two files are only named here, not created: a test that needs a city table calls
// WriteCityTable, and the others see the missing-file case.
class LocationFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep test programs running side by side out of each
        // other's folders.
        folder =
            fs::temp_directory_path() /
            ("zev_location_" + std::to_string(::getpid()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted earlier run with the same process id may have left. A leftover
        // GeoData.ini would change the tests that expect no file at the start.
        fs::remove_all(folder);
        fs::create_directories(folder);
        files.CityTablePath = (folder / "CityCode.dat").string();
        files.GeoDataFile = (folder / "GeoData.ini").string();
        GermanTexts = true;
        SetLocaleDecimalSeparator('.');
        // The clock decides the summer-time state of a decoded location, so a fixed day in July
        // makes homeState predictable: 1 for a northern switching zone, 0 for a southern one.
        SetNowForTests(45853.5);  // 15.07.2025 12:00
    }
    void TearDown() override {
        fs::remove_all(folder);
        // Separator, clock and language are globals that outlive the test. They are put back here
        // so that a comma or the July date does not reach the next test.
        SetLocaleDecimalSeparator(0);
        SetNowForTests(0);
        GermanTexts = true;
    }

    // A table of 133 lines in the shipped format; line 7 "Münster" (Windows-1252), line 123
    // the user-defined location, line 50 short, line 60 with an overlong name and more fields.
    void WriteCityTable() {
        std::string table;
        // Counts from 0 to 132 so that the line index equals the city code, which is how the
        // readers find a city. The special lines replace a line and never remove one, so the lines
        // after them keep their index.
        for (int code = 0; code <= 132; ++code) {
            std::string line = std::to_string(code) + "\tC" + std::to_string(code) +
                               "\t1\tSE\t50\t7\tN\t8\t41\tE\tCity " + std::to_string(code);
            if (code == 7) line = "7\tMUE\t1\tSE\t51\t58\tN\t7\t38\tE\tM\xFCnster";
            // Only three of the eleven fields are there. The code name can be read, while the city
            // name has to come out empty.
            if (code == 50) line = "50\tSHO\t1";
            if (code == 60)
                line = "60\tLNG\t1\tSE\t1\t2\tN\t3\t4\tE\t" + std::string(80, 'x') + "\textra";
            if (code == 123) line = "123\tUSR\t0\tNO\t0\t0\tN\t0\t0\tE\tUser";
            table += line + "\r\n";
        }
        WriteFile(files.CityTablePath, table);
    }

    fs::path folder;
    LocationFiles files;
    LocationTexts texts;
};

// Splitting must give all eleven fields whatever the line holds: missing ones are empty, adjacent
// tabs keep their empty field, and text after the eleventh field is dropped. The name is also
// converted, from the single byte FC to the ü of this source's encoding.
TEST(LocationCityTable, LineSplitting) {
    const struct {
        const char* what;
        std::string line;
        std::vector<std::string> expected;  // fields 0..10
    } cases[] = {
        {"all fields",
         "7\tMUE\t-5.5\tSE\t51\t58\tN\t7\t38\tE\tM\xFCnster",
         {"7", "MUE", "-5.5", "SE", "51", "58", "N", "7", "38", "E", "Münster"}},
        {"adjacent tabs",
         "1\t\t1\t\t\t\t\t\t\t\tName",
         {"1", "", "1", "", "", "", "", "", "", "", "Name"}},
        {"short line", "3\tABC", {"3", "ABC", "", "", "", "", "", "", "", "", ""}},
        {"empty line", "", {"", "", "", "", "", "", "", "", "", "", ""}},
        {"more than 11 fields",
         "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\tName\tmore\tstill more",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "Name"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CityTableLine fields = SplitCityTableLine(c.line);
        for (int i = 0; i < kCityTableFieldCount; ++i) EXPECT_EQ(fields[i], c.expected[i]) << i;
    }
    // The name field is cut at 64 characters, so 70 letters come back as 64.
    EXPECT_EQ(SplitCityTableLine("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t" + std::string(70, 'y'))[10],
              std::string(64, 'y'));
}

TEST_F(LocationFilesTest, CityTableByLineIndex) {
    WriteCityTable();
    const std::vector<CityTableLine> table = ReadCityTable(files.CityTablePath);
    // ASSERT rather than EXPECT, because the following lines index the vector without a bounds
    // check.
    ASSERT_EQ(table.size(), 133u);
    EXPECT_EQ(table[7][kCityFieldName], "Münster");
    EXPECT_EQ(table[123][kCityFieldCodeName], "USR");
    EXPECT_EQ(table[132][kCityFieldName], "City 132");  // no CR left at a line end

    CityTableLine line;
    ASSERT_TRUE(ReadCityTableLine(files.CityTablePath, 60, line));
    EXPECT_EQ(line[kCityFieldName], std::string(64, 'x'));
    // The valid indexes are 0 to 132, so 133 is the first one beyond the end.
    EXPECT_FALSE(ReadCityTableLine(files.CityTablePath, 133, line));
    EXPECT_FALSE(ReadCityTableLine(files.CityTablePath, -1, line));
    EXPECT_FALSE(ReadCityTableLine((folder / "none.dat").string(), 0, line));
    EXPECT_EQ(line[kCityFieldCodeName], "");
    EXPECT_TRUE(ReadCityTable((folder / "none.dat").string()).empty());
}

// The station's header with two location blocks, decoded by the header decoding's getters.
class LocationDecodeTest : public LocationFilesTest {
  protected:
    void SetUp() override {
        LocationFilesTest::SetUp();
        // Starts from zeros with room for 256 bytes behind kEEpromOffset. A block that a test does
        // not set is thus decoded from zeros.
        buffer.assign(kEEpromOffset + 256, 0);
    }
    // The address counts from kEEpromOffset, not from the start of the buffer. Address plus block
    // length must stay within the 256 bytes made in SetUp, as the writes are not bounds-checked.
    void SetBlock(int address, std::vector<uint8_t> bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            buffer[kEEpromOffset + address + i] = bytes[i];
    }
    // Runs the whole path: both blocks go from the buffer into the range, then from there into the
    // records. Home comes before second because the second decode takes the finished home record
    // and writes GeoData.ini with both when the file is missing. The records are members, so a
    // repeated call works on what the previous one left.
    void Decode() {
        HeaderDecodeTexts headerTexts;
        DecodeLocationIntoRange(buffer.data(), true, headerTexts, range);
        DecodeLocationIntoRange(buffer.data(), false, headerTexts, range);
        DecodeHomeLocation(range, home, homeState, files, texts);
        DecodeSecondLocation(range, home, second, files, texts);
    }
    std::vector<uint8_t> buffer;
    StaticEEpromRange range;
    CityStructure home, second;
    // Neither 0 nor 1, so a decode that does not set the state cannot pass for a valid one.
    int homeState = -1;
};

// Sydney-like home: 33°51' S, 151°12' E, UTC+10, zone "SA", city 123; a second location
// 8°05' N, 5°08' W, UTC-5.5, zone "NO", city 7.
const std::vector<uint8_t> kSouthEastHome = {0x33, 0x15, 0x15, 0x21, 0xC0, 0x11, 0x71, 0xAB};
// Degrees and minutes are stored with the ones in the high nibble and the tens in the low one:
// 0x80 is 8 degrees, 0x50 is 5 minutes, and 0x15 in the home block is 51 minutes. The city code
// takes the high nibble of byte 6 and the low nibble of byte 7: 0x71 and 0xAB give 0x7B, which is
// 123. The high nibble of byte 7 holds the hours of the time zone, A for 10 and 5 for 5.
const std::vector<uint8_t> kNorthWestSecond = {0x80, 0x50, 0x50, 0x80, 0x0B, 0x00, 0x00, 0x57};

// The two blocks differ in hemisphere, sign of the time zone, zone kind and city, so a value taken
// from the wrong block shows up in at least one record.
TEST_F(LocationDecodeTest, BothBlocksIntoLocationRecords) {
    WriteCityTable();
    // Set before decoding because the offset text is made with the separator in force at that
    // moment; it gives "-5,5" for the second location.
    SetLocaleDecimalSeparator(',');
    SetBlock(kHomeLocationBlock, kSouthEastHome);
    SetBlock(kSecondLocationBlock, kNorthWestSecond);
    Decode();

    EXPECT_EQ(home.LatitudeDegrees, 33);
    EXPECT_EQ(home.LatitudeMinutes, 51);
    // Index 1 stands for south here, and index 1 of LongitudeWEIdx for east; 0 means north and
    // west.
    EXPECT_EQ(home.LatitudeNSIdx, 1);
    EXPECT_EQ(home.strLatitude, "33°51' südlicher Breite");
    EXPECT_EQ(home.LongitudeDegrees, 151);
    EXPECT_EQ(home.LongitudeWEIdx, 1);
    EXPECT_EQ(home.strLongitude, "151°12' östlicher Länge");
    EXPECT_EQ(home.strSwitchMode, "SA");
    EXPECT_EQ(home.DstAlways, 0);
    EXPECT_EQ(home.strDstSwitched, "wird umgeschaltet");
    EXPECT_EQ(home.TimeZoneOffset, 10);
    EXPECT_EQ(home.strTimeOffset, "10");
    EXPECT_EQ(home.CityCode, 123);
    EXPECT_EQ(home.strCityCode, "123");
    EXPECT_EQ(home.strCodeName, "USR");
    EXPECT_EQ(home.CityName, "User");
    EXPECT_EQ(homeState, 0);  // July: no summer time in the southern zone

    // Minutes are padded to two digits in the text and degrees are not: 8 and 5 become 8°05'.
    EXPECT_EQ(second.strLatitude, "8°05' nördlicher Breite");
    EXPECT_EQ(second.strLongitude, "5°08' westlicher Länge");
    EXPECT_EQ(second.LongitudeWEIdx, 0);
    // The 5 comes from the high nibble of 0x57, the minus sign and the half hour from byte 4,
    // 0x0B.
    EXPECT_EQ(second.TimeZoneOffset, -5.5);
    EXPECT_EQ(second.strTimeOffset, "-5,5");
    EXPECT_EQ(second.strSwitchMode, "NO");
    EXPECT_EQ(second.strDstSwitched, "niemals aktiv");
    EXPECT_EQ(second.CityCode, 7);
    EXPECT_EQ(second.CityName, "Münster");
}

// Decodes repeatedly into the same home record. The summer-time word and the state must be set
// afresh each time, or the word of the previous zone would stay.
TEST_F(LocationDecodeTest, SummerTimeWordsFollowEachDecode) {
    WriteCityTable();
    // Byte 5 holds the index into the zone codes, 4 for "SE". The last byte 0x10 means UTC+1 and,
    // with byte 6 at zero, city 0.
    SetBlock(kHomeLocationBlock, {0x05, 0x05, 0x80, 0x14, 0x00, 0x04, 0x00, 0x10});  // SE, UTC+1
    Decode();
    EXPECT_EQ(home.strSwitchMode, "SE");
    EXPECT_EQ(home.strDstSwitched, "wird umgeschaltet");
    EXPECT_EQ(homeState, 1);

    buffer[kEEpromOffset + kHomeLocationBlock + 5] = 0x00;  // zone "NO" on the same record
    Decode();
    EXPECT_EQ(home.strDstSwitched, "niemals aktiv");
    EXPECT_EQ(homeState, 0);

    buffer[kEEpromOffset + kHomeLocationBlock + 4] = 0x10;  // the always bit
    Decode();
    EXPECT_EQ(home.DstAlways, 1);
    // The zone byte is still 0x00, that is "NO", so the always bit wins over the zone index.
    EXPECT_EQ(home.strSwitchMode, "ON");
    EXPECT_EQ(home.strDstSwitched, "immer aktiv");

    // English: a zone without summer time is never switched.
    GermanTexts = false;
    texts.msgDstSwitched = "switched";
    texts.msgDstNever = "never";
    // The always bit has to go first, as it would otherwise hide the zone byte that the next
    // checks are about.
    buffer[kEEpromOffset + kHomeLocationBlock + 4] = 0x00;
    Decode();
    EXPECT_EQ(home.strSwitchMode, "NO");
    EXPECT_EQ(home.strDstSwitched, "never");
    buffer[kEEpromOffset + kHomeLocationBlock + 5] = 0x04;  // zone "SE" again
    Decode();
    EXPECT_EQ(home.strDstSwitched, "switched");
}

TEST_F(LocationDecodeTest, MissingOrShortCityTableLeavesNamesEmpty) {
    SetBlock(kHomeLocationBlock, kSouthEastHome);
    // Old texts show that a failed lookup clears the names rather than leaving those of an earlier
    // city.
    home.strCodeName = "old";
    home.CityName = "old";
    Decode();  // no table at all
    EXPECT_EQ(home.strCodeName, "");
    EXPECT_EQ(home.CityName, "");
    EXPECT_EQ(home.LongitudeDegrees, 151);  // the rest is decoded all the same

    WriteFile(files.CityTablePath, "0\tAAA\r\n1\tBBB\r\n");
    Decode();  // code 123 lies beyond the end
    EXPECT_EQ(home.strCodeName, "");

    WriteCityTable();
    // The other two nibbles, 1 and A, are the same as in kSouthEastHome, so only the city code
    // changes: 3 * 16 + 2 = 50.
    buffer[kEEpromOffset + kHomeLocationBlock + 6] = 0x31;  // city code high nibble 3 ...
    buffer[kEEpromOffset + kHomeLocationBlock + 7] = 0xA2;  // ... low nibble 2: 50, the short line
    Decode();
    EXPECT_EQ(home.CityCode, 50);
    EXPECT_EQ(home.strCodeName, "SHO");
    EXPECT_EQ(home.CityName, "");
}

// GeoData.ini is written only once both locations are decoded. The stale second record would end
// up in the file if the home decode already wrote it.
TEST_F(LocationDecodeTest, FirstGeoDataHoldsBothFreshLocations) {
    WriteCityTable();
    second.CityName = "stale";
    second.CityCode = 99;
    SetBlock(kHomeLocationBlock, kSouthEastHome);
    SetBlock(kSecondLocationBlock, kNorthWestSecond);

    // The steps of Decode written out, because the check for the file has to sit between the home
    // and the second location.
    HeaderDecodeTexts headerTexts;
    DecodeLocationIntoRange(buffer.data(), true, headerTexts, range);
    DecodeLocationIntoRange(buffer.data(), false, headerTexts, range);
    DecodeHomeLocation(range, home, homeState, files, texts);
    EXPECT_FALSE(fs::exists(files.GeoDataFile));  // not before the second location is known
    DecodeSecondLocation(range, home, second, files, texts);
    ASSERT_TRUE(fs::exists(files.GeoDataFile));

    // Fresh records, so the values checked can only come from the file.
    CityStructure loadedHome, loadedSecond;
    ASSERT_TRUE(LoadGeoData(files.GeoDataFile, loadedHome, loadedSecond));
    EXPECT_EQ(loadedHome.CityCode, 123);
    EXPECT_EQ(loadedSecond.CityCode, 7);
    EXPECT_EQ(loadedSecond.CityName, "Münster");

    // An existing file is left alone by later decodes.
    const std::string before = ReadFile(files.GeoDataFile);
    // Changes the low nibble of the city code from 7 to 8 and keeps the 5 of the time zone. The
    // record follows the change while the file must not.
    buffer[kEEpromOffset + kSecondLocationBlock + 7] = 0x58;
    Decode();
    EXPECT_EQ(second.CityCode, 8);
    EXPECT_EQ(ReadFile(files.GeoDataFile), before);
}

// A record whose fields mostly differ from the loader's defaults, so that a lost key shows. The
// negative half-hour offset does not fit the city; it is there to test sign and decimal separator.
CityStructure SampleLocation() {
    CityStructure c;
    c.CityCode = 7;
    c.strCityCode = "7";
    c.strCodeName = "MUE";
    c.CityName = "Münster";
    c.strLatitude = "51°58' nördlicher Breite";
    c.LatitudeDegrees = 51;
    c.LatitudeMinutes = 58;
    c.LatitudeNSIdx = 0;
    c.strLongitude = "7°38' östlicher Länge";
    c.LongitudeDegrees = 7;
    c.LongitudeMinutes = 38;
    c.LongitudeWEIdx = 1;
    c.strSwitchMode = "SE";
    c.DstAlways = 1;
    c.strDstSwitched = "wird umgeschaltet";
    c.TimeZoneOffset = -5.5;
    c.strTimeOffset = "-5,5";
    return c;
}

// Compares the fields that GeoData.ini holds. DstAlways is left out because it is not stored. A
// field added to the file needs a line here, or the round trip does not cover it.
void ExpectSameStoredFields(const CityStructure& a, const CityStructure& b) {
    EXPECT_EQ(a.CityCode, b.CityCode);
    EXPECT_EQ(a.strCityCode, b.strCityCode);
    EXPECT_EQ(a.strCodeName, b.strCodeName);
    EXPECT_EQ(a.CityName, b.CityName);
    EXPECT_EQ(a.strLatitude, b.strLatitude);
    EXPECT_EQ(a.LatitudeDegrees, b.LatitudeDegrees);
    EXPECT_EQ(a.LatitudeMinutes, b.LatitudeMinutes);
    EXPECT_EQ(a.LatitudeNSIdx, b.LatitudeNSIdx);
    EXPECT_EQ(a.strLongitude, b.strLongitude);
    EXPECT_EQ(a.LongitudeDegrees, b.LongitudeDegrees);
    EXPECT_EQ(a.LongitudeMinutes, b.LongitudeMinutes);
    EXPECT_EQ(a.LongitudeWEIdx, b.LongitudeWEIdx);
    EXPECT_EQ(a.strSwitchMode, b.strSwitchMode);
    EXPECT_EQ(a.strDstSwitched, b.strDstSwitched);
    EXPECT_EQ(a.TimeZoneOffset, b.TimeZoneOffset);
    EXPECT_EQ(a.strTimeOffset, b.strTimeOffset);
}

TEST_F(LocationFilesTest, GeoDataRoundTripWithCommaDecimals) {
    SetLocaleDecimalSeparator(',');
    const CityStructure home = SampleLocation();
    CityStructure second = SampleLocation();
    second.CityCode = 123;
    second.strCodeName = "USR";
    // The offset text stays at "-5,5" while the number becomes 12.5. Both must come back as they
    // are, so the loader may not derive one from the other.
    second.TimeZoneOffset = 12.5;
    ASSERT_TRUE(SaveGeoData(files.GeoDataFile, home, second));

    const std::string file = ReadFile(files.GeoDataFile);
    EXPECT_NE(file.find("TimeZoneOffset=-5,5"), std::string::npos) << file;
    EXPECT_NE(file.find("CityName=M\xFCnster"), std::string::npos);  // Windows-1252 on disk
    // The first match of a key lies in the home section, so this order is what makes the later
    // searches speak about the home location.
    EXPECT_LT(file.find("[HomeLocation]"), file.find("[2ndLocation]"));
    EXPECT_LT(file.find("CityCode="), file.find("strTimeOffset="));

    CityStructure loadedHome, loadedSecond;
    // The saved home record has DstAlways 1, so a 0 after loading shows that the loader did not
    // touch the field. The 1 in the second record shows that it is not reset either.
    loadedHome.DstAlways = 0;
    loadedSecond.DstAlways = 1;
    ASSERT_TRUE(LoadGeoData(files.GeoDataFile, loadedHome, loadedSecond));
    ExpectSameStoredFields(loadedHome, home);
    ExpectSameStoredFields(loadedSecond, second);
    EXPECT_EQ(loadedHome.DstAlways, 0);  // not stored: kept as it was
    EXPECT_EQ(loadedSecond.DstAlways, 1);

    // The same file read under a point-decimal locale still has its time zones.
    SetLocaleDecimalSeparator('.');
    // An unreadable number loads as 0, so getting -5.5 back means that the comma is understood
    // under either locale.
    ASSERT_TRUE(LoadGeoData(files.GeoDataFile, loadedHome, loadedSecond));
    EXPECT_EQ(loadedHome.TimeZoneOffset, -5.5);

    // A second save rewrites the sections, not appends to them.
    ASSERT_TRUE(SaveGeoData(files.GeoDataFile, second, home));
    const std::string again = ReadFile(files.GeoDataFile);
    // First and last match at the same place means that the section stands in the file once.
    EXPECT_EQ(again.find("[HomeLocation]"), again.rfind("[HomeLocation]"));
    EXPECT_EQ(again.find("CityCode="), again.find("CityCode=123"));
}

TEST_F(LocationFilesTest, GeoDataDefaultsForMissingAndBrokenKeys) {
    WriteFile(files.GeoDataFile,
              "[HomeLocation]\r\nCityCode=abc\r\nTimeZoneOffset=one\r\nCityName=Rom\r\n");
    // Both records start filled, which tells a default put in by the loader from a value simply
    // left alone. The second section is missing altogether and must get defaults as well.
    CityStructure home = SampleLocation(), second = SampleLocation();
    // The result tells that the file was read, not that its keys were good: it is true even with
    // broken numbers.
    ASSERT_TRUE(LoadGeoData(files.GeoDataFile, home, second));
    EXPECT_EQ(home.CityCode, 0);
    EXPECT_EQ(home.TimeZoneOffset, 0);
    EXPECT_EQ(home.CityName, "Rom");
    // A missing text key loads as "0" and not as an empty string; the offset text has its own
    // default "0.0".
    EXPECT_EQ(home.strCodeName, "0");
    EXPECT_EQ(home.strTimeOffset, "0.0");
    EXPECT_EQ(second.strSwitchMode, "0");
    EXPECT_EQ(second.LongitudeDegrees, 0);

    // Numbers outside their field's range are as unreadable as text; the highest values that
    // a real location can have are kept.
    const struct {
        const char* key;
        const char* value;
        double loaded;
    } numbers[] = {
        {"CityCode", "132", 132},
        {"CityCode", "133", 0},
        {"CityCode", "-1", 0},
        {"LatitudeDegrees", "90", 90},
        {"LatitudeDegrees", "-5", 0},
        {"LatitudeDegrees", "91", 0},
        {"LatitudeMinutes", "60", 0},
        {"LatitudeNSIdx", "2", 0},
        {"LongitudeDegrees", "180", 180},
        {"LongitudeDegrees", "65536", 0},
        {"LongitudeMinutes", "59", 59},
        {"LongitudeWEIdx", "1", 1},
        {"TimeZoneOffset", "-12,5", -12.5},
        {"TimeZoneOffset", "14", 14},
        {"TimeZoneOffset", "99", 0},
        {"TimeZoneOffset", "1e400", 0},
        {"TimeZoneOffset", "nan", 0},
    };
    SetLocaleDecimalSeparator(',');
    for (const auto& n : numbers) {
        SCOPED_TRACE(std::string(n.key) + "=" + n.value);
        // Each row gets a new file with one key in the second section, so no row can be influenced
        // by the one before.
        WriteFile(files.GeoDataFile,
                  std::string("[2ndLocation]\r\n") + n.key + "=" + n.value + "\r\n");
        // Starts from the sample, so that CityCode=133 has to turn its 7 into 0 instead of leaving
        // it.
        CityStructure h, c = SampleLocation();
        ASSERT_TRUE(LoadGeoData(files.GeoDataFile, h, c));
        const std::string key = n.key;
        // Picks the member that belongs to the key. A key not named here falls through to
        // TimeZoneOffset, so a row with a new key needs its own branch.
        const double got = key == "CityCode"           ? c.CityCode
                           : key == "LatitudeDegrees"  ? c.LatitudeDegrees
                           : key == "LatitudeMinutes"  ? c.LatitudeMinutes
                           : key == "LatitudeNSIdx"    ? c.LatitudeNSIdx
                           : key == "LongitudeDegrees" ? c.LongitudeDegrees
                           : key == "LongitudeMinutes" ? c.LongitudeMinutes
                           : key == "LongitudeWEIdx"   ? c.LongitudeWEIdx
                                                       : c.TimeZoneOffset;
        EXPECT_EQ(got, n.loaded);
    }

    // No file: nothing is loaded, the records keep their values.
    fs::remove(files.GeoDataFile);
    // Filled again because the load at the top of this test has overwritten the record.
    home = SampleLocation();
    EXPECT_FALSE(LoadGeoData(files.GeoDataFile, home, second));
    EXPECT_EQ(home.CityName, "Münster");
    EXPECT_FALSE(SaveGeoDataWhenMissing("", home, second));
}

}  // namespace

namespace {

// The table shipped with the program: the readers rely on line i being city code i, on 11
// fields per line and on line 123 being the user-defined location.
TEST(LocationCityTable, ShippedTableIsComplete) {
    const std::string path = std::string(ZEV_SOURCE_DIR) + "/resources/CityCode.dat";
    const std::string bytes = ReadFile(path);
    // ReadFile gives an empty string for a missing file, so a wrong path stops here instead of
    // failing in every later check.
    ASSERT_FALSE(bytes.empty());
    std::size_t lineEnds = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++lineEnds;
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "line end without CR at byte " << i;
        }
    }
    // As many line ends as lines means that the last line is terminated too.
    EXPECT_EQ(lineEnds, 133u);

    const std::vector<CityTableLine> table = ReadCityTable(path);
    ASSERT_EQ(table.size(), 133u);
    std::set<std::string> codeNames;
    for (int code = 0; code < 133; ++code) {
        const CityTableLine& line = table[code];
        SCOPED_TRACE(code);
        EXPECT_EQ(line[kCityFieldCode], std::to_string(code));
        EXPECT_EQ(line[kCityFieldCodeName].size(), 3u);
        // Lies outside the range allowed below, so a parse that leaves tz untouched fails there as
        // well.
        double tz = 99;
        // The point is passed explicitly because the table is written with points whatever the
        // user's locale.
        EXPECT_TRUE(TryTextToFloat(line[kCityFieldTimeZone], tz, '.'));
        // Only whole and half hours pass: 5.5 doubled is 11, while 5.75 doubled is 11.5 and fails.
        EXPECT_EQ(tz * 2, std::trunc(tz * 2));
        EXPECT_GE(tz, -12);
        EXPECT_LE(tz, 13);
        EXPECT_TRUE(IsDstZoneCode(line[kCityFieldDstZone])) << line[kCityFieldDstZone];
        // std::stoi throws when a field does not start with a number, which ends the test as
        // failed at this line.
        EXPECT_LE(std::stoi(line[kCityFieldLatitudeDegrees]), 90);
        EXPECT_LE(std::stoi(line[kCityFieldLatitudeMinutes]), 59);
        EXPECT_TRUE(line[kCityFieldNorthSouth] == "N" || line[kCityFieldNorthSouth] == "S");
        EXPECT_LE(std::stoi(line[kCityFieldLongitudeDegrees]), 180);
        EXPECT_LE(std::stoi(line[kCityFieldLongitudeMinutes]), 59);
        EXPECT_TRUE(line[kCityFieldWestEast] == "W" || line[kCityFieldWestEast] == "E");
        EXPECT_FALSE(line[kCityFieldName].empty());

        // Plausibility of the real places: the time zone lies near the sun's time of the
        // longitude, and a zone whose summer spans the turn of the year lies in the south.
        const double longitudeEast = (std::stoi(line[kCityFieldLongitudeDegrees]) +
                                      std::stoi(line[kCityFieldLongitudeMinutes]) / 60.0) *
                                     (line[kCityFieldWestEast] == "E" ? 1 : -1);
        // The sun moves 15 degrees per hour. A place at 151°12' E has sun time 151.2 / 15 = 10.08
        // hours, so UTC+10 is 0.08 off. The 2.5 hours leave room for zones that follow borders
        // rather than longitude.
        EXPECT_LE(std::fabs(tz - longitudeEast / 15), 2.5) << line[kCityFieldName];
        // Checked in one direction only: a place in the south may well have no summer time.
        if (IsSouthernDstZone(line[kCityFieldDstZone])) {
            EXPECT_EQ(line[kCityFieldNorthSouth], "S") << line[kCityFieldName];
        }
        // The set swallows duplicates, so a code name used twice makes it smaller than the table.
        codeNames.insert(line[kCityFieldCodeName]);
    }
    EXPECT_EQ(codeNames.size(), 133u);  // every code name once
    EXPECT_EQ(table[kUserCityCode][kCityFieldCodeName], "USR");
}

}  // namespace
