#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "platform/RecordArray.h"

namespace {

// Fills each cell with "r,c" so moves are visible.
RecordArray Filled(int rows, int columns) {
    RecordArray a(rows, columns);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 0; c < columns; ++c) a.Set(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    }
    return a;
}

QString Text(const RecordArray& a, int r, int c) { return a.At(r, c).ToString(); }

TEST(RecordArray, ReDimKeepsTheOverlap) {
    struct Case {
        int rows, columns;
    } cases[] = {{5, 4}, {2, 2}, {3, 6}, {0, 3}, {4, 3}};
    for (const auto& c : cases) {
        RecordArray a = Filled(3, 3);
        ASSERT_TRUE(a.ReDim(c.rows, c.columns));
        EXPECT_EQ(a.RowCount(), c.rows);
        EXPECT_EQ(a.ColumnCount(), c.columns);
        for (int r = 1; r <= c.rows; ++r) {
            for (int col = 0; col < c.columns; ++col) {
                if (r <= 3 && col < 3) {
                    EXPECT_EQ(Text(a, r, col), QStringLiteral("%1,%2").arg(r).arg(col));
                } else {
                    EXPECT_TRUE(a.At(r, col).IsEmpty());
                }
            }
        }
    }
    RecordArray a;
    EXPECT_FALSE(a.ReDim(-1, 2));
}

TEST(RecordArray, BadIndexesReportInsteadOfCrashing) {
    RecordArray a = Filled(2, 3);
    const int bad[][2] = {{0, 0}, {3, 0}, {1, -1}, {1, 3}, {-5, 1}};
    for (const auto& rc : bad) {
        bool ok = true;
        EXPECT_TRUE(a.Get(rc[0], rc[1], &ok).IsEmpty());
        EXPECT_FALSE(ok);
        EXPECT_FALSE(a.Set(rc[0], rc[1], Variant(1.0)));
        EXPECT_EQ(a.Cell(rc[0], rc[1]), nullptr);
    }
    EXPECT_FALSE(a.RemoveRow(0));
    EXPECT_FALSE(a.RemoveRow(3));
    EXPECT_FALSE(a.RemoveRows(2, 2));
    EXPECT_FALSE(a.InsertRow(0));
    EXPECT_FALSE(a.InsertRow(4));
    EXPECT_EQ(a.RowCount(), 2);
    bool ok = false;
    EXPECT_EQ(a.Get(2, 2, &ok).ToString(), "2,2");
    EXPECT_TRUE(ok);
}

TEST(RecordArray, InsertRemoveAppendRows) {
    RecordArray a = Filled(3, 2);
    ASSERT_TRUE(a.InsertRow(2));  // new empty row 2
    EXPECT_EQ(a.RowCount(), 4);
    EXPECT_EQ(Text(a, 1, 0), "1,0");
    EXPECT_TRUE(a.At(2, 0).IsEmpty());
    EXPECT_EQ(Text(a, 3, 1), "2,1");
    ASSERT_TRUE(a.InsertRow(5));  // at the end
    EXPECT_EQ(a.RowCount(), 5);
    ASSERT_TRUE(a.RemoveRow(2));
    EXPECT_EQ(Text(a, 2, 0), "2,0");
    EXPECT_EQ(a.AppendRow(), 5);
    a.Set(5, 1, Variant("last"));
    ASSERT_TRUE(a.RemoveRows(1, 2));
    EXPECT_EQ(a.RowCount(), 3);
    EXPECT_EQ(Text(a, 1, 0), "3,0");
    EXPECT_EQ(Text(a, 3, 1), "last");

    // A block of filled rows goes in at once, above the rows that were there.
    ASSERT_TRUE(a.InsertRows(2, {Variant("a"), Variant("b"), Variant("c"), Variant("d")}));
    EXPECT_EQ(a.RowCount(), 5);
    EXPECT_EQ(Text(a, 1, 0), "3,0");
    EXPECT_EQ(Text(a, 2, 1), "b");
    EXPECT_EQ(Text(a, 3, 0), "c");
    EXPECT_EQ(Text(a, 5, 1), "last");
    EXPECT_FALSE(a.InsertRows(7, {Variant("x"), Variant("y")}));  // past the end
    EXPECT_FALSE(a.InsertRows(1, {Variant("x")}));                // not a whole row
    EXPECT_EQ(a.RowCount(), 5);
}

TEST(RecordArray, RowsPermute) {
    RecordArray a = Filled(3, 2);
    ASSERT_TRUE(a.PermuteRows({2, 3, 1}));  // old rows 2,3,1 become rows 1,2,3
    EXPECT_EQ(Text(a, 1, 0), "2,0");
    EXPECT_EQ(Text(a, 2, 1), "3,1");
    EXPECT_EQ(Text(a, 3, 0), "1,0");
    EXPECT_FALSE(a.PermuteRows({1, 1, 2}));
    EXPECT_FALSE(a.PermuteRows({1, 2}));
    EXPECT_EQ(a.Row(3).size(), 2u);
    EXPECT_TRUE(a.Row(4).empty());
    EXPECT_TRUE(a.SetRow(1, {Variant("x")}));
    EXPECT_EQ(Text(a, 1, 0), "x");
    EXPECT_EQ(Text(a, 1, 1), "2,1");
}

TEST(RecordArray, HoldsTheSixteenBitRowLimit) {
    RecordArray a(32767, 10);
    for (int r = 1; r <= 32767; ++r) a.Set(r, 9, Variant(std::int32_t(r)));
    for (int i = 0; i < 20; ++i) a.InsertRow(1);
    for (int i = 0; i < 20; ++i) a.RemoveRow(1);
    EXPECT_EQ(a.RowCount(), 32767);
    EXPECT_EQ(a.At(32767, 9).ToLong(), 32767);
    a.ReDim(32767, 12);
    EXPECT_EQ(a.At(16000, 9).ToLong(), 16000);
}

// Writes down every report as a short line.
class ReportLog : public RecordArrayObserver {
public:
    QStringList lines;
    void RowsAboutToBeInserted(int row, int count) override { Add("+?", row, count); }
    void RowsInserted(int row, int count) override { Add("+", row, count); }
    void RowsAboutToBeRemoved(int row, int count) override { Add("-?", row, count); }
    void RowsRemoved(int row, int count) override { Add("-", row, count); }
    void CellsChanged(int first, int last) override { Add("=", first, last); }
    void AboutToReset() override { lines << "reset?"; }
    void ResetDone() override { lines << "reset"; }
    void ArrayDestroyed() override { lines << "gone"; }

private:
    void Add(const char* what, int a, int b) {
        lines << QStringLiteral("%1%2,%3").arg(QLatin1String(what)).arg(a).arg(b);
    }
};

TEST(RecordArray, ReportsEveryChangeToItsObservers) {
    struct Case {
        const char* name;
        std::function<void(RecordArray&)> change;
        QStringList expected;
    } cases[] = {
        {"set", [](RecordArray& a) { a.Set(2, 1, Variant(1)); }, {"=2,2"}},
        // The value a cell holds already is no change; the same text of another kind is one.
        {"set the same", [](RecordArray& a) { a.Set(2, 1, Variant("2,1")); }, {}},
        {"set the same, kept", [](RecordArray& a) { a.Set(2, 1, a.At(2, 1)); }, {}},
        {"a number, then its text",
         [](RecordArray& a) {
             a.Set(1, 0, Variant(int16_t(7)));
             a.Set(1, 0, Variant("7"));
         },
         {"=1,1", "=1,1"}},
        {"cell pointer", [](RecordArray& a) { a.Cell(3, 0); }, {"=3,3"}},
        {"bad set", [](RecordArray& a) { a.Set(9, 0, Variant(1)); }, {}},
        {"insert", [](RecordArray& a) { a.InsertRows(2, 2); }, {"+?2,2", "+2,2"}},
        {"insert a block",
         [](RecordArray& a) { a.InsertRows(4, std::vector<Variant>(6)); },
         {"+?4,2", "+4,2"}},
        {"bad block", [](RecordArray& a) { a.InsertRows(1, std::vector<Variant>(4)); }, {}},
        {"append", [](RecordArray& a) { a.AppendRow(); }, {"+?4,1", "+4,1"}},
        {"remove", [](RecordArray& a) { a.RemoveRows(1, 2); }, {"-?1,2", "-1,2"}},
        {"grow rows", [](RecordArray& a) { a.ReDim(5, 3); }, {"+?4,2", "+4,2"}},
        {"shrink rows", [](RecordArray& a) { a.ReDim(1, 3); }, {"-?2,2", "-2,2"}},
        {"new columns", [](RecordArray& a) { a.ReDim(3, 4); }, {"reset?", "reset"}},
        {"permute",
         [](RecordArray& a) {
             a.PermuteRows({3, 1, 2});
         },
         {"reset?", "reset"}},
        {"set row", [](RecordArray& a) { a.SetRow(2, {Variant(1)}); }, {"=2,2"}},
        {"set the same row", [](RecordArray& a) { a.SetRow(3, a.Row(3)); }, {}},
        {"set row cells", [](RecordArray& a) { a.SetRowCells(2, 1, QString("x")); }, {"=2,2"}},
        {"bad row cells", [](RecordArray& a) { a.SetRowCells(4, 1); }, {}},
        {"too many cells", [](RecordArray& a) { a.SetRowCells(1, 1, 2, 3, 4); }, {}},
        {"assign", [](RecordArray& a) { a = Filled(1, 1); }, {"reset?", "reset"}},
        {"move", [](RecordArray& a) { a = RecordArray(); }, {"reset?", "reset"}},
        {"take the rows", [](RecordArray& a) { (void)a.TakeRows(); }, {"reset?", "reset"}},
    };
    for (const auto& c : cases) {
        RecordArray a = Filled(3, 3);
        ReportLog log;
        a.AddObserver(&log);
        c.change(a);
        EXPECT_EQ(log.lines, c.expected) << c.name;
        a.RemoveObserver(&log);
    }
}

TEST(RecordArray, ObserversStayWithTheObjectNotItsCopies) {
    ReportLog log;
    {
        RecordArray a = Filled(2, 2);
        a.AddObserver(&log);
        RecordArray copy = a;
        copy.Set(1, 1, Variant(5));
        RecordArray moved = std::move(copy);
        moved.AppendRow();
        EXPECT_TRUE(log.lines.isEmpty());
        a = moved;  // assigning into the watched array reports a reset
        EXPECT_EQ(a.RowCount(), 3);
    }
    EXPECT_EQ(log.lines, QStringList({"reset?", "reset", "gone"}));
}

// A window and the table's own report watch the same rows: every observer is told, one that
// leaves while it is told is told no more, and one left alone goes on being told.
TEST(RecordArray, TellsEveryOneOfSeveralObservers) {
    // Leaves the array at its first report, taking the one named with it.
    class Leaving : public ReportLog {
    public:
        RecordArray* array = nullptr;
        RecordArrayObserver* alsoGoes = nullptr;
        void CellsChanged(int first, int last) override {
            ReportLog::CellsChanged(first, last);
            array->RemoveObserver(this);
            array->RemoveObserver(alsoGoes);
        }
    };
    RecordArray a = Filled(2, 2);
    ReportLog first;
    ReportLog last;
    Leaving leaving;
    leaving.array = &a;
    leaving.alsoGoes = &last;
    a.AddObserver(&first);
    a.AddObserver(&leaving);
    a.AddObserver(&last);
    a.AddObserver(&first);  // a repeat is no second observer
    a.Set(1, 1, Variant(5));
    EXPECT_EQ(first.lines, QStringList({"=1,1"}));
    EXPECT_EQ(leaving.lines, QStringList({"=1,1"}));
    EXPECT_TRUE(last.lines.isEmpty());  // gone before its turn
    a.AppendRow();
    EXPECT_EQ(first.lines, QStringList({"=1,1", "+?3,1", "+3,1"}));
    EXPECT_EQ(leaving.lines, QStringList({"=1,1"}));
    // Two again, then one of them gone: the other is told, also of the array's end.
    a.AddObserver(&last);
    a.RemoveObserver(&first);
    a.RemoveRow(3);
    EXPECT_EQ(last.lines, QStringList({"-?3,1", "-3,1"}));
    EXPECT_EQ(first.lines.size(), 3);
    {
        RecordArray b = Filled(1, 1);
        b.AddObserver(&first);
        b.AddObserver(&last);
    }
    EXPECT_EQ(first.lines.last(), "gone");
    EXPECT_EQ(last.lines.last(), "gone");
    a.RemoveObserver(&last);
}

TEST(RecordArray, RemovesARowSetInOnePass) {
    RecordArray a = Filled(6, 2);
    ReportLog log;
    a.AddObserver(&log);
    EXPECT_EQ(a.RemoveRowSet({5, 2, 9, 2, 0, 6}), 3);  // repeats and bad numbers ignored
    ASSERT_EQ(a.RowCount(), 3);
    EXPECT_EQ(Text(a, 1, 0), "1,0");
    EXPECT_EQ(Text(a, 2, 1), "3,1");
    EXPECT_EQ(Text(a, 3, 0), "4,0");
    EXPECT_EQ(log.lines, QStringList({"reset?", "reset"}));
    log.lines.clear();
    EXPECT_EQ(a.RemoveRowSet({2}), 1);  // a single row is a plain removal
    EXPECT_EQ(log.lines, QStringList({"-?2,1", "-2,1"}));
    EXPECT_EQ(a.RemoveRowSet({}), 0);
    a.RemoveObserver(&log);
}

}  // namespace

TEST(RecordArray, SetRowCellsWritesTheLeadingCellsOfARow) {
    RecordArray a = Filled(2, 3);
    EXPECT_TRUE(a.SetRowCells(2, QStringLiteral("x"), int16_t(7)));
    EXPECT_EQ(a.At(2, 0), Variant(QStringLiteral("x")));
    EXPECT_EQ(a.At(2, 1), Variant(int16_t(7)));
    EXPECT_EQ(Text(a, 2, 2), "2,2");  // past the values: as it was
    EXPECT_EQ(Text(a, 1, 0), "1,0");
    // Refused whole: a bad row, or more values than columns.
    EXPECT_FALSE(a.SetRowCells(0, 1));
    EXPECT_FALSE(a.SetRowCells(3, 1));
    EXPECT_FALSE(a.SetRowCells(1, 1, 2, 3, 4));
    EXPECT_EQ(Text(a, 1, 0), "1,0");
    // From a later column on: the cells before it stay; past the last column is refused whole.
    EXPECT_TRUE(a.SetCells(1, 1, QStringLiteral("y"), int16_t(8)));
    EXPECT_EQ(Text(a, 1, 0), "1,0");
    EXPECT_EQ(a.At(1, 1), Variant(QStringLiteral("y")));
    EXPECT_EQ(a.At(1, 2), Variant(int16_t(8)));
    EXPECT_FALSE(a.SetCells(1, 2, 1, 2));
    EXPECT_FALSE(a.SetCells(1, -1, 1));
    EXPECT_EQ(a.At(1, 2), Variant(int16_t(8)));
}

TEST(RecordArray, ARowFilledAgainGivesBackTextsWrittenAnyWay) {
    // A fill makes cells not written since they were made without reading them, so every way a
    // text gets into a cell must count: filling that cell's row again gives the text back.
    QString text;  // a text of its own for each case
    const auto other = [&] {
        RecordArray b(4, 2);
        b.Set(3, 1, Variant(text));
        return b;
    };
    const std::vector<std::pair<const char*, std::function<void(RecordArray&)>>> writes{
        {"set", [&](RecordArray& a) { a.Set(3, 1, Variant(text)); }},
        {"set a copy", [&](RecordArray& a) { a.Set(3, 1, static_cast<const Variant&>(text)); }},
        {"cell pointer", [&](RecordArray& a) { *a.Cell(3, 1) = Variant(text); }},
        {"set row",
         [&](RecordArray& a) {
             a.SetRow(3, {Variant(), Variant(text)});
         }},
        {"row cells", [&](RecordArray& a) { a.SetRowCells(3, 0, text); }},
        {"cells from a column", [&](RecordArray& a) { a.SetCells(3, 1, text); }},
        {"permute",
         [&](RecordArray& a) {
             a.Set(1, 1, Variant(text)), a.PermuteRows({2, 3, 1, 4});
         }},
        {"rows inserted above",
         [&](RecordArray& a) { a.Set(1, 1, Variant(text)), a.InsertRows(1, 2); }},
        {"row removed above", [&](RecordArray& a) { a.Set(4, 1, Variant(text)), a.RemoveRow(1); }},
        {"rows of cells",
         [&](RecordArray& a) {
             a.RemoveRow(3), a.InsertRows(3, {Variant(), Variant(text)});
         }},
        {"new columns", [&](RecordArray& a) { a.Set(3, 1, Variant(text)), a.ReDim(4, 3); }},
        {"assigned", [&](RecordArray& a) { a = other(); }},
        {"copied",
         [&](RecordArray& a) {
             const RecordArray b = other();
             a = b;
         }},
        {"made from a copy",
         [&](RecordArray& a) {
             const RecordArray b = other();
             a = RecordArray(b);
         }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        text = QLatin1String(name);
        {
            RecordArray a(4, 2);
            write(a);
            ASSERT_FALSE(text.isDetached());
            a.SetRowCells(3, 1, 2);
            EXPECT_TRUE(text.isDetached());
        }
        EXPECT_TRUE(text.isDetached());
    }
}

TEST(RecordArray, RevisionChangesWithEveryChange) {
    RecordArray a(3, 2);
    RecordArray b(3, 2);
    EXPECT_NE(a.Revision(), b.Revision());  // stamps are unique across arrays
    const auto stamp = [&a] { return a.Revision(); };
    auto last = stamp();
    const std::vector<std::function<void()>> changes{
        [&] { a.Set(1, 0, Variant(int16_t(1))); },
        [&] { a.Set(2, 1, Variant(QStringLiteral("x"))); },
        [&] { a.Cell(3, 0); },
        [&] { a.InsertRow(1); },
        [&] { a.AppendRow(); },
        [&] { a.RemoveRow(1); },
        [&] {
            a.PermuteRows({2, 1, 3, 4});
        },
        [&] { a.SetRow(1, {Variant(int16_t(2))}); },
        [&] { a.SetRowCells(2, int16_t(3)); },
        [&] { a.ReDim(5, 2); },
    };
    for (const auto& change : changes) {
        change();
        EXPECT_NE(stamp(), last);
        last = stamp();
    }
    // Reading, refused changes and writes of the values held leave the stamp alone.
    a.Get(1, 0);
    a.At(1, 0);
    a.Set(99, 0, Variant(int16_t(1)));
    a.Set(1, 0, Variant(int16_t(2)));
    a.SetRow(1, a.Row(1));
    EXPECT_EQ(stamp(), last);
}

TEST(RecordArray, CellsGoingAwayGiveBackTheirTexts) {
    // One text in many cells and texts of a cell each (more than are given back together),
    // dropped by a shrink, an assignment and the array's end: afterwards each outside copy is
    // the only holder of its text again, and the cells kept still show theirs.
    const int rows = 300;
    const QString shared = QString::number(4711);
    std::vector<QString> own;
    for (int r = 1; r <= rows; ++r) own.push_back(QString::number(100000 + r));
    const auto fill = [&](RecordArray& a) {
        for (int r = 1; r <= rows; ++r) {
            a.Set(r, 0, Variant(shared));
            a.Set(r, 1, Variant(own[r - 1]));
            a.Set(r, 2, Variant(shared));
        }
    };
    const auto alone = [&] {
        bool all = shared.isDetached();
        for (const QString& text : own) all = all && text.isDetached();
        return all;
    };
    {
        RecordArray a(rows, 3);
        fill(a);
        EXPECT_FALSE(shared.isDetached());
        a.ReDim(100, 3);
        EXPECT_TRUE(own[150].isDetached());
        EXPECT_FALSE(own[50].isDetached());
        EXPECT_EQ(Text(a, 100, 1), own[99]);
        EXPECT_EQ(Text(a, 100, 2), shared);
        a = RecordArray(1, 3);
        EXPECT_TRUE(alone());
        a.ReDim(rows, 3);
        fill(a);
    }
    EXPECT_TRUE(alone());
}

TEST(RecordArray, TextsGivenBackTogetherAreGivenBackOnce) {
    // Arrays that share a text go while a deferred release lives (with one made inside it, which
    // changes nothing); the arrays still there keep showing their texts, and once the release
    // ends and they are gone, each outside copy is the only holder of its text again.
    const QString shared = QStringLiteral("J1").repeated(2);
    std::vector<QString> own;
    for (int i = 0; i < 3; ++i) own.push_back(QString::number(1001 + i));
    const auto fill = [&](RecordArray& a, const QString& text) {
        for (int r = 1; r <= a.RowCount(); ++r) a.SetRowCells(r, shared, text);
    };
    {
        RecordArray kept(50, 2);
        fill(kept, own[2]);
        {
            const Variant::DeferredRelease batch;
            for (int i = 0; i < 2; ++i) {
                RecordArray a(50, 2);
                fill(a, own[i]);
                const Variant::DeferredRelease inner;
            }
            EXPECT_EQ(Text(kept, 50, 0), shared);
            EXPECT_EQ(Text(kept, 50, 1), own[2]);
        }
        EXPECT_TRUE(own[0].isDetached());
        EXPECT_TRUE(own[1].isDetached());
        EXPECT_FALSE(shared.isDetached());
    }
    EXPECT_TRUE(shared.isDetached());
    EXPECT_TRUE(own[2].isDetached());

    // More texts than the deferred release holds at its largest, in tables that share some:
    // each still goes back exactly once.
    std::vector<QString> many;
    for (int i = 0; i < 40000; ++i) many.push_back(QString::number(100000 + i));
    {
        const Variant::DeferredRelease batch;
        for (int t = 0; t < 4; ++t) {
            RecordArray a(10000, 2);
            for (int r = 1; r <= a.RowCount(); ++r) {
                a.SetRowCells(r, many[std::size_t(r - 1)], many[std::size_t(t * 10000 + r - 1)]);
            }
        }
    }
    for (const QString& text : many) ASSERT_TRUE(text.isDetached()) << text.toStdString();
}

// Rows taken out leave the array empty with its columns, and come back whole when assigned
// back: what an operation that may fail keeps aside.
TEST(RecordArray, RowsTakenOutComeBackWhole) {
    RecordArray a = Filled(3, 2);
    a.Set(2, 1, Variant(QStringLiteral("kept")));
    const std::uint64_t revision = a.Revision();
    RecordArray rows = a.TakeRows();
    EXPECT_EQ(a.RowCount(), 0);
    EXPECT_EQ(a.ColumnCount(), 2);
    EXPECT_NE(a.Revision(), revision);
    a.ReDim(5, 2);
    a.Set(1, 0, Variant(9));
    a = std::move(rows);
    EXPECT_EQ(a.RowCount(), 3);
    EXPECT_EQ(a.At(2, 1).ToString(), "kept");
    EXPECT_EQ(a.Revision(), revision);
}
