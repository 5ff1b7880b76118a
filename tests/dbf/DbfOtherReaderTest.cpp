// An independent reader (Debian's python3-dbfread) agrees with what the table module wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "DbfTestSupport.h"
#include "support/DecimalText.h"

using namespace dbftest;

namespace {

// Each table value becomes a float's repr, which reads back to the same double. An empty field
// arrives as None and is printed as "-", so no cell is ever empty. Exit code 77 is kept for a
// missing module.
const char* kScript = R"PY(
import sys
try:
    from dbfread import DBF
except ImportError:
    sys.exit(77)
table = DBF(sys.argv[1], load=True)
for f in table.fields:
    print("F", f.name, f.type, f.length, f.decimal_count)
for r in table.records:
    print("R", "\t".join("-" if v is None else repr(float(v)) for v in r.values()))
)PY";

// Returns false only when the pipe cannot be opened. A failing command still gives true, and its
// fate is in status, the raw wait status of pclose. Output is appended to, not cleared.
bool RunCommand(const std::string& command, std::string& output, int& status) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return false;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) output.append(buf, n);
    status = ::pclose(pipe);
    return true;
}

}  // namespace

class OtherReaderTest : public TableTest {};

TEST_F(OtherReaderTest, DbfreadSeesTheSameFieldsAndValues) {
    const std::string script = Path("read.py"), table = Path("h.dbf");
    {
        // The inner block closes the stream, so the script is completely on disk before Python
        // opens it.
        std::ofstream out(script);
        out << kScript;
    }
    SetDbfDecimalSeparator(',');  // the file must not depend on the user's separator
    ASSERT_TRUE(CreateHistoryTable(table));
    const int kRecords = 5;
    // Record k, field i: a value with the field's decimals, or none (every seventh field).
    auto value = [](int k, int i, double& v) {
        // The gap moves from record to record: record 0 leaves out fields 3, 10, 17 and 24, record
        // 1 fields 2, 9, 16 and 23. On false v stays unset.
        if ((k * 29 + i) % 7 == 3) return false;
        const auto& f = HistoryFields[i];
        if (i == fiDATE_TIME)
            v = 45000 + k / 288.0;
        else if (f.Length == 1)
            v = k % 10;
        else if (f.Decimals == 0)
            v = (k * 13 + i) % 100;
        else if (i == fiERR_CODE)
            v = 1.00300008;
        else
            v = (k % 2 ? -1 : 1) * ((k * 37 + i * 11) % 900) / std::pow(10.0, f.Decimals);
        return true;
    };
    ASSERT_EQ(AppendRecords(table, kRecords,
                            [&](TDBF& t, int k) {
                                for (int i = 0; i < HistoryFieldCount; ++i) {
                                    double v;
                                    if (value(k, i, v)) {
                                        EXPECT_TRUE(t.SetFieldValue(i, v)) << k << " " << i;
                                    }
                                }
                            }),
              kRecords);

    std::string output;
    int status = 0;
    ASSERT_TRUE(
        RunCommand("/usr/bin/python3 '" + script + "' '" + table + "' 2>&1", output, status));
    // The raw status holds the exit code in its upper bits, so it must be decoded before comparing
    // with 77. This comes before the check for 0, or a missing module would count as a failure.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "python3-dbfread is missing";
    ASSERT_EQ(status, 0) << output;

    std::istringstream lines(output);
    std::string line;
    int field = 0, record = 0;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string kind;
        in >> kind;
        if (kind == "F") {
            std::string name, type;
            int length = 0, decimals = 0;
            in >> name >> type >> length >> decimals;
            // Must stop the test here, since the next lines index HistoryFields with this count.
            ASSERT_LT(field, HistoryFieldCount);
            EXPECT_EQ(name, HistoryFields[field].Name);
            EXPECT_EQ(type, "N");
            EXPECT_EQ(length, HistoryFields[field].Length);
            EXPECT_EQ(decimals, HistoryFields[field].Decimals);
            ++field;
        } else if (kind == "R") {
            std::vector<std::string> values;
            // Drops "R " and keeps the tabs between the cells.
            std::string rest = line.substr(2), item;
            std::istringstream cells(rest);
            while (std::getline(cells, item, '\t')) values.push_back(item);
            ASSERT_EQ(values.size(), static_cast<size_t>(HistoryFieldCount));
            for (int i = 0; i < HistoryFieldCount; ++i) {
                double expected;
                if (!value(record, i, expected)) {
                    EXPECT_EQ(values[static_cast<size_t>(i)], "-") << record << " " << i;
                } else {
                    ASSERT_NE(values[static_cast<size_t>(i)], "-") << record << " " << i;
                    const double got = DecimalText(values[static_cast<size_t>(i)]);
                    // Half a unit of the last decimal is what rounding may cost: 5e-10 with nine
                    // decimals, 0.05 with one.
                    EXPECT_NEAR(got, expected, 0.5 * std::pow(10.0, -HistoryFields[i].Decimals))
                        << record << " " << i;
                    // Stricter for fields with few decimals: -4.84 for an expected -4.8 passes the
                    // check above but fails here.
                    EXPECT_NEAR(got, expected, 1e-9) << record << " " << i;
                }
            }
            ++record;
        }
    }
    // Lines of neither kind are skipped above, so these totals are what notices missing output.
    EXPECT_EQ(field, HistoryFieldCount);
    EXPECT_EQ(record, kRecords);
}
