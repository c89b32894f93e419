/*
 * Checks the colour builtins rgb and hsl and the table builtins, which read a 1-based grid of
 * optional cells, against expected values or undefined results of a given dimension. Each test
 * passes Row entries to CheckRows, which matches them with a fixed tolerance and names any failing
 * row. The table fixture fills its grid in SetUp, and every expected statistic below follows from
 * those cells.
 */
#include <cmath>
#include <optional>

#include "BuiltinsTestSupport.h"

namespace vortan {
namespace {

using namespace testsupport;

struct Row {
    const char* name;
    TValue result;
    Expected want;
};

void CheckRows(std::initializer_list<Row> rows) {
    for (const Row& row : rows) EXPECT_TRUE(Matches(row.result, row.want, 1e-15L)) << row.name;
}

TEST(BuiltinsColour, RgbAndHsl) {
    BasicEnvironment env;
    auto rgb = [&](Real r, Real g, Real b) { return CallTernary(tok::Rgb, S(r), S(g), S(b), env); };
    auto hsl = [&](Real h, Real s, Real l) { return CallTernary(tok::Hsl, S(h), S(s), S(l), env); };
    // The expectations put red in the low byte, green times 256 and blue times 65536, each channel
    // scaled to 0..255 and clamped, so 0.5 scales to 127.5 and gives 128. Hue wraps modulo 1, so
    // -1/3 acts as 2/3 (blue) and 3.5 as 0.5 (green plus blue), while saturation and lightness are
    // clamped.
    CheckRows({
        {"rgb red", rgb(1, 0, 0), Is(255)},
        {"rgb blue", rgb(0, 0, 1), Is(16711680)},
        {"rgb grey rounds 127.5 to even", rgb(0.5L, 0.5L, 0.5L), Is(128 + 256 * 128 + 65536 * 128)},
        {"rgb clamps", rgb(2, -1, 0), Is(255)},
        {"rgb of a vector", CallTernary(tok::Rgb, V(1, 0, 0), S(0), S(0), env), UndefinedOf(DimNone)},
        {"hsl red", hsl(0, 1, 0.5L), Is(255)},
        {"hsl green", hsl(1.0L / 3, 1, 0.5L), Is(65280)},
        {"hsl blue", hsl(2.0L / 3, 1, 0.5L), Is(16711680)},
        {"hsl negative hue wraps", hsl(-1.0L / 3, 1, 0.5L), Is(16711680)},
        {"hsl hue above one wraps", hsl(3.5L, 1, 0.5L), Is(255 * 256 + 255 * 65536)},
        {"hsl white", hsl(0.3L, 0.7L, 1), Is(16777215)},
        {"hsl clamps lightness", hsl(0.3L, 0.7L, -2), Is(0)},
        {"hsl grey without saturation", hsl(0.7L, -1, 0.5L), Is(128 + 256 * 128 + 65536 * 128)},
    });
}

class BuiltinsTable : public ::testing::Test {
protected:
    void SetUp() override {
        env.ResizeTable(6, 4);
        // Column 1 holds 1..4, column 2 doubles it, column 3 negates it and column 4 holds five
        // unsorted values; nullopt leaves a cell empty, and rows past each list stay empty.
        const std::optional<Real> columns[4][6] = {
            {1, 2, 3, 4, std::nullopt, std::nullopt},
            {2, 4, 6, 8, std::nullopt, std::nullopt},
            {-1, -2, -3, -4, std::nullopt, std::nullopt},
            {5, 3, 1, 2, 4, std::nullopt},
        };
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 6; ++r) env.SetCell(r + 1, c + 1, columns[c][r]);
    }
    TValue Column(int code, Real column) { return CallUnary(code, S(column), env); }
    TValue Binary(int code, Real a, Real b) { return CallBinary(code, S(a), S(b), env); }

    BasicEnvironment env;
};

TEST_F(BuiltinsTable, ColumnStatistics) {
    // StdvC divides by the count: column 1 has mean 2.5 and squared deviations 2.25 + 0.25 + 0.25
    // + 2.25 = 5, and 5/4 = 1.25. Column 4.4 rounds to column 4, which has five values. Column 0
    // acts as an empty column, while columns 5 and -1 are undefined.
    CheckRows({
        {"CountC", Column(tok::CountC, 1), Is(4)},
        {"SumC", Column(tok::SumC, 1), Is(10)},
        {"AverageC", Column(tok::AverageC, 1), Is(2.5L)},
        {"StdvC is the population deviation", Column(tok::StdvC, 1), Is(std::sqrt(1.25L))},
        {"MaxC", Column(tok::MaxC, 4), Is(5)},
        {"MinC", Column(tok::MinC, 3), Is(-4)},
        {"column rounded", Column(tok::CountC, 4.4L), Is(5)},
        {"empty column counts 0", Column(tok::CountC, 0), Is(0)},
        {"empty column sums 0", Column(tok::SumC, 0), Is(0)},
        {"empty column has no average", Column(tok::AverageC, 0), UndefinedOf(DimScalar)},
        {"empty column has no deviation", Column(tok::StdvC, 0), UndefinedOf(DimScalar)},
        {"empty column has no maximum", Column(tok::MaxC, 0), UndefinedOf(DimScalar)},
        {"column beyond the table", Column(tok::CountC, 5), UndefinedOf(DimScalar)},
        {"negative column", Column(tok::CountC, -1), UndefinedOf(DimScalar)},
    });
}

TEST_F(BuiltinsTable, QuartilesAndCorrelation) {
    // QrtlC takes k from 0 (minimum) to 4 (maximum). For column 4 sorted as 1..5, the lower
    // quartile 1.5 is the median of {1,2} and the upper 4.5 that of {4,5}, so the middle value
    // joins neither half. Columns 2 and 3 are column 1 times 2 and -1, giving correlations 1 and
    // -1.
    CheckRows({
        {"median of 1..4", Binary(tok::QrtlC, 1, 2), Is(2.5L)},
        {"lower quartile of 1..4", Binary(tok::QrtlC, 1, 1), Is(1.5L)},
        {"upper quartile of 1..4", Binary(tok::QrtlC, 1, 3), Is(3.5L)},
        {"minimum", Binary(tok::QrtlC, 1, 0), Is(1)},
        {"maximum", Binary(tok::QrtlC, 1, 4), Is(4)},
        {"median of five unsorted", Binary(tok::QrtlC, 4, 2), Is(3)},
        {"lower quartile of five", Binary(tok::QrtlC, 4, 1), Is(1.5L)},
        {"upper quartile of five", Binary(tok::QrtlC, 4, 3), Is(4.5L)},
        {"k out of range", Binary(tok::QrtlC, 1, 5), UndefinedOf(DimScalar)},
        {"empty column", Binary(tok::QrtlC, 0, 2), UndefinedOf(DimScalar)},
        {"perfect correlation", Binary(tok::CorrelC, 1, 2), Is(1)},
        {"perfect anticorrelation", Binary(tok::CorrelC, 1, 3), Is(-1)},
        {"correlation with an empty column", Binary(tok::CorrelC, 1, 0), UndefinedOf(DimScalar)},
    });
}

TEST_F(BuiltinsTable, Cells) {
    // Cells takes (row, column), both rounded. CellsP reads one row across three consecutive
    // columns: row 2 of columns 1..3 is (2, 4, -2); starting at column 3 would need a fifth
    // column, and row 5 of column 2 is empty, so both give undefined vectors.
    CheckRows({
        {"Cells(2,1)", Binary(tok::Cells, 2, 1), Is(2)},
        {"Cells rounds", Binary(tok::Cells, 2.4L, 1.4L), Is(2)},
        {"empty cell", Binary(tok::Cells, 5, 1), UndefinedOf(DimScalar)},
        {"row outside", Binary(tok::Cells, 9, 1), UndefinedOf(DimScalar)},
        {"negative row", Binary(tok::Cells, -1, 1), UndefinedOf(DimScalar)},
        {"huge row", Binary(tok::Cells, 1e12L, 1), UndefinedOf(DimScalar)},
        {"CellsP", Binary(tok::CellsP, 2, 1), Is(2, 4, -2)},
        {"CellsP needs three columns", Binary(tok::CellsP, 2, 3), UndefinedOf(DimVector)},
        {"CellsP with an empty cell", Binary(tok::CellsP, 5, 2), UndefinedOf(DimVector)},
        {"Cells of a vector", CallBinary(tok::Cells, V(1, 0, 0), S(1), env), UndefinedOf(DimNone)},
    });
}

}  // namespace
}  // namespace vortan
