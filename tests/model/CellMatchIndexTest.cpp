#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "model/CellMatchIndex.h"
#include "model/modValidation.h"

namespace {

// A table whose cells differ only in blanks, letter case, Null and never written, so every
// look-up has near misses.
RecordArray Table() {
    const std::vector<Variant> texts = {Variant(QStringLiteral("A")),
                                        Variant(QStringLiteral(" A")),
                                        Variant(QStringLiteral("a")),
                                        Variant(QStringLiteral("B ")),
                                        Variant::Null(),
                                        Variant(QStringLiteral("NONE")),
                                        Variant(),
                                        Variant(int16_t(1))};
    RecordArray grid(12, 3);
    for (int r = 1; r <= 12; ++r) {
        for (int c = 0; c < 3; ++c) grid.Set(r, c, texts[(r * (c + 2) + c) % texts.size()]);
    }
    return grid;
}

// Every kind of look-up over every value worth asking for, answered from `index` (none: a walk).
std::vector<int> Answers(const RecordArray& grid, CellMatchIndex* index = nullptr) {
    const QStringList values = {"A", " A", "a", "B", "B ", "", "NONE", "1"};
    std::vector<int> answers;
    for (const QString& v : values) {
        for (int excluded : {-1, 0, 1, 3, grid.UpperBound(), grid.UpperBound() + 1}) {
            answers.push_back(
                CountMatches(index, grid, v, 0, std::nullopt, 0, std::nullopt, 0, excluded));
            answers.push_back(
                CountMatches(index, grid, v, 1, QStringLiteral("A"), 0, std::nullopt, 0, excluded));
            answers.push_back(
                CountMatches(index, grid, v, 2, v, 1, QStringLiteral("A"), 0, excluded));
            answers.push_back(
                CountExactMatches(index, grid, v, 0, std::nullopt, 0, std::nullopt, 0, excluded));
            answers.push_back(
                CountExactMatches(index, grid, v, 0, QStringLiteral("NONE"), 2, v, 1, excluded));
        }
        answers.push_back(FirstRowIs(index, grid, 1, v));
        answers.push_back(FirstRowIs(index, grid, 5, v));  // no such column
        for (const QString& key : {QStringLiteral("a"), QStringLiteral("K")}) {
            for (int16_t flag : {0, 1}) {
                answers.push_back(CountDistinct(index, grid, v, 0, key, 1, flag));
            }
        }
    }
    return answers;
}

// Changes made to the table one after another; `index` is told of the rows it adds.
using Step = std::function<void(RecordArray&, CellMatchIndex*)>;

Step AddRow(int row, const std::vector<Variant>& cells) {
    return [row, cells](RecordArray& grid, CellMatchIndex* index) {
        const std::uint64_t revision = grid.Revision();
        grid.InsertRow(row);
        for (int c = 0; c < int(cells.size()); ++c) grid.Set(row, c, cells[c]);
        if (index) index->RowAdded(grid, row, revision);
    };
}

TEST(CellMatchIndexTest, AnswersAsAWalkOfTheTableWhileRowsAreAdded) {
    const Variant a(QStringLiteral("A"));
    const Variant none(QStringLiteral("NONE"));
    const std::vector<Step> steps = {
        [](RecordArray&, CellMatchIndex*) {},
        AddRow(13, {a, a, none}),  // at the end, repeating a row of the table
        AddRow(2, {Variant(QStringLiteral("A ")), Variant(QStringLiteral("b"))}),
        AddRow(1, {Variant::Null(), a}),
        AddRow(8, {}),  // never written
        // Changes the index is not told of: the next look-up counts again.
        [](RecordArray& grid, CellMatchIndex*) { grid.Set(5, 0, Variant(QStringLiteral("B"))); },
        [](RecordArray& grid, CellMatchIndex*) { grid.RemoveRow(3); },
        [](RecordArray& grid, CellMatchIndex*) { *grid.Cell(4, 1) = Variant(QStringLiteral("a")); },
        AddRow(4, {a, Variant(QStringLiteral("x")), none}),
        // A row added right after a change the index was not told of.
        [a, none](RecordArray& grid, CellMatchIndex* index) {
            grid.Set(1, 2, none);
            AddRow(7, {a, a, none})(grid, index);
        },
    };
    std::vector<std::vector<int>> walked;
    RecordArray plain = Table();
    for (const Step& step : steps) {
        step(plain, nullptr);
        walked.push_back(Answers(plain));
    }

    RecordArray indexed = Table();
    CellMatchIndex index;
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i](indexed, &index);
        EXPECT_EQ(Answers(indexed, &index), walked[i]) << "after step " << i;
    }
}

// Rows whose texts differ only in where one column ends and the next begins are told apart.
TEST(CellMatchIndexTest, TellsApartTextsSplitDifferentlyOverColumns) {
    const QStringList pairs[] = {{"ab", "c"}, {"a", "bc"}, {"abc", ""}, {"", "abc"}, {"ab", "c"}};
    RecordArray grid(int(std::size(pairs)), 2);
    for (int r = 1; r <= grid.UpperBound(); ++r) {
        for (int c = 0; c < 2; ++c) grid.Set(r, c, Variant(pairs[r - 1][c]));
    }
    std::vector<int> walked;
    for (const QStringList& pair : pairs) {
        walked.push_back(CountMatches(grid, pair[0], 0, pair[1], 1));
        walked.push_back(CountExactMatches(grid, pair[0], 0, pair[1], 1));
    }
    EXPECT_EQ(walked, std::vector<int>({2, 2, 1, 1, 1, 1, 1, 1, 2, 2}));
    CellMatchIndex index;
    std::vector<int> indexed;
    for (const QStringList& pair : pairs) {
        indexed.push_back(CountMatches(&index, grid, pair[0], 0, pair[1], 1));
        indexed.push_back(CountExactMatches(&index, grid, pair[0], 0, pair[1], 1));
    }
    EXPECT_EQ(indexed, walked);
}

}  // namespace
