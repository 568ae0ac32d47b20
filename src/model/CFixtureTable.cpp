#include "model/CFixtureTable.h"

#include <QHash>
#include <algorithm>
#include <optional>

#include "model/CAutoGen.h"
#include "model/CNetList.h"
#include "model/Document.h"
#include "model/DocumentAnnouncer.h"
#include "model/modTableRows.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/MessageReport.h"

namespace {

constexpr int kLastBoard = 15;
constexpr int kLastPoint = 127;

// A whole number of digits 0-9 only ("" counts as 0); false when it has more digits than any
// test point could use, so a long run of digits counts as out of range instead of wrapping.
bool ReadDigits(QStringView digits, int* value) {
    if (digits.size() > 9) return false;
    int n = 0;
    for (QChar c : digits) n = n * 10 + (c.unicode() - u'0');
    *value = n;
    return true;
}

// The 2048 canonical texts, made once and shared by every cell that holds one. Their characters
// stay for the whole run and are not counted, so a pin's test point is copied into its cell
// without an atomic operation and a closing document has nothing to give back for it.
const QList<QString>& CanonicalPoints() {
    constexpr int kPoints = (kLastBoard + 1) * (kLastPoint + 1);
    constexpr int kLongest = 6;  // "15-127"
    static char16_t characters[kPoints][kLongest + 1];
    static const QList<QString> canonical = [] {
        QList<QString> texts;
        texts.reserve(kPoints);
        for (int b = 0; b <= kLastBoard; ++b) {
            for (int p = 0; p <= kLastPoint; ++p) {
                const QString text = QStringLiteral("%1-%2").arg(b).arg(p, 3, 10, QLatin1Char('0'));
                char16_t* kept = characters[texts.size()];
                std::copy_n(text.utf16(), text.size() + 1, kept);  // with its ending zero
                texts.append(
                    QString::fromRawData(reinterpret_cast<const QChar*>(kept), text.size()));
            }
        }
        return texts;
    }();
    return canonical;
}

QString FormatPoint(int board, int point) {
    if (board >= 0 && board <= kLastBoard && point >= 0 && point <= kLastPoint) {
        return CanonicalPoints().at(board * (kLastPoint + 1) + point);
    }
    return QStringLiteral("%1-%2").arg(board).arg(point, 3, 10, QLatin1Char('0'));
}

// The canonical text of a typed or stored test point, or nullptr when it is none.
const QString* CanonicalPoint(const QString& TestPoint) {
    if (TestPoint.isEmpty() || TestPoint.size() > 6 || !CFixtureTable::IsDigitsAndDash(TestPoint)) {
        return nullptr;
    }
    const qsizetype dash = TestPoint.indexOf(QLatin1Char('-'));
    int board = 0;
    int point = 0;
    if (dash < 0) {
        // A bare number is a point of board 0. The whole text is the number: "000128" would
        // otherwise address point 128 of board 0, which is the first point of board 1.
        if (!ReadDigits(TestPoint, &point)) return nullptr;
    } else if (!ReadDigits(QStringView(TestPoint).left(dash), &board) ||
               !ReadDigits(QStringView(TestPoint).mid(dash + 1), &point)) {
        return nullptr;
    }
    if (board > kLastBoard || point > kLastPoint) return nullptr;
    return &CanonicalPoints().at(board * (kLastPoint + 1) + point);
}

// A name cell made from a value: its text trimmed, Null and Empty as "". A text with nothing to
// trim moves in as it is.
Variant NameCell(Variant&& value) {
    const QStringView text = value.StringView();
    if (value.IsString() && (text.isEmpty() || (text.front() != u' ' && text.back() != u' '))) {
        return std::move(value);
    }
    return Variant(Trim(NullToString(value)));
}

// The classic 16-bit conversion of a text; false when it fails.
bool ToShort(const QString& text, int* value) {
    VariantError error = VariantError::None;
    const int16_t n = Variant(text).ToInteger(&error);
    if (error != VariantError::None) return false;
    *value = n;
    return true;
}

// Board and point of a "B-PPP" text: the text before the last four characters and the last
// three characters, each read as a 16-bit whole number.
bool SplitPoint(const QString& text, int* board, int* point) {
    if (text.size() < 5) return false;
    return ToShort(text.left(text.size() - 4), board) && ToShort(text.right(3), point);
}

// The classic "=" of two cell values; Null matches nothing.
bool CellsEqual(const Variant& a, const Variant& b) {
    VariantError error = VariantError::None;
    return Variant::Compare(a, b, &error) == 0 && error == VariantError::None;
}

const CFixtureTable* MainFixture(const Document* document) {
    return CTable::LiveTable<CFixtureTable>(document ? document->MainNetlist().get() : nullptr);
}

}  // namespace

CFixtureTable::CFixtureTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(CFieldDef::Text, true, 6),
        NewFieldDef(CFieldDef::Text, true, 12),
        NewFieldDef(CFieldDef::Text, true, 12),
    };
    FieldDefs.Share(kDefinitions);
}

bool CFixtureTable::AddRecord_v1(int16_t iRowNumber, QString point, Variant Connector, Variant Pin,
                                 int32_t sequenceNum, int16_t netlist) {
    // A point read from a file mostly is in its canonical form already: its own text is kept.
    const QString* canonical = CanonicalPoint(point);
    QString pointText;
    if (canonical) pointText = *canonical == point ? std::move(point) : *canonical;
    return gridarray.SetRowCells(iRowNumber, std::move(pointText), NameCell(std::move(Connector)),
                                 NameCell(std::move(Pin)), sequenceNum, netlist, QString(),
                                 QString());
}

bool CFixtureTable::AutoGen(MessageReport& report) {
    Document* document = OwningDocument();
    CNetList* current = document ? document->CurrentNetlist().get() : nullptr;
    if (!current || !CAutoGen(*this, *current, *document, report).Run()) return false;
    // MAIN's window is brought up to show the new rows; a variant's stays as it is.
    return gridarray.RowCount() > 0 && current->netlistIndex() == 0;
}

bool CFixtureTable::IsDigitsAndDash(const QString& text) {
    if (text.isEmpty()) return false;
    bool dash = false;
    for (QChar c : text) {
        if (c == QLatin1Char('-')) {
            if (dash) return false;
            dash = true;
        } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
            return false;
        }
    }
    return true;
}

QString CFixtureTable::GetTestPoint(const QString& TestPoint) {
    const QString* canonical = CanonicalPoint(TestPoint);
    return canonical ? *canonical : QString();
}

bool CFixtureTable::CheckTestPoint(const Variant& TestPoint) {
    VariantError error = VariantError::None;
    const QString text = TestPoint.ToString(&error);
    if (error != VariantError::None) return false;
    int board = 0;
    int point = 0;
    if (!SplitPoint(text, &board, &point)) return false;
    return board >= 0 && board <= kLastBoard && point >= 0 && point <= kLastPoint;
}

QString CFixtureTable::GetNextTestPoint(const QString& TestPoint, MessageReport& report) {
    int board = 0;
    int point = 0;
    if (!SplitPoint(TestPoint, &board, &point)) {
        // Not of the form B-PPP (e.g. "5"): go on from its canonical form when it has one.
        const QString canonical = GetTestPoint(TestPoint);
        if (canonical.isEmpty() || !SplitPoint(canonical, &board, &point)) return QString();
    }
    if (point == kLastPoint) {
        ++board;
        point = 0;
    } else {
        ++point;
    }
    if (board > kLastBoard) {
        report.Tell(QStringLiteral("Maximum Test Pin value exceeded"), MsgIcon::Critical);
    }
    return FormatPoint(board, point);
}

bool CFixtureTable::ShowsInBox(int32_t code) const { return code != ValidationCode::NoConnector; }

void CFixtureTable::FieldRules(FieldCheck& check) {
    using namespace ValidationCode;
    const int32_t excluded = EditedRow(check.optData1);
    switch (check.fld) {
        case colTestPoint:
            if (check.code == Valid && !CheckTestPoint(check.optData2)) {
                check.code = ValidationCode::InvalidTestPoint;
            }
            if (check.code == Valid &&
                CountMatches(check.index, gridarray, NullToString(check.optData2), colTestPoint,
                             std::nullopt, 0, std::nullopt, 0, excluded) > 0) {
                check.code = ValidationCode::DuplicateTestPoint;
            }
            break;
        case colConnector:
            if (check.code == Valid && NoConnectorNamed(NullToString(check.fldData), check.index)) {
                check.code = NoConnector;
            }
            break;
        case colPin:
            if (check.code == Valid &&
                CountMatches(check.index, gridarray, NullToString(check.optData2), colConnector,
                             NullToString(check.fldData), colPin, std::nullopt, 0, excluded) > 0) {
                check.code = ValidationCode::DuplicateConnectorPin;
            }
            break;
        default:
            break;
    }
}

int32_t CFixtureTable::CheckRecordColumn(int32_t column, const QString& text, RecordCheck& check) {
    const QString extra = check.Text(column == colPin ? colConnector : colTestPoint);
    return CheckField(column, Variant(text), check.options, check.optData1, Variant(extra),
                      Variant(), Variant(), check.index);
}

const CFixtureTable* CFixtureTable::UsedBy(const CNetList* netlist) {
    const CFixtureTable* own = LiveTable<CFixtureTable>(netlist);
    if (!own || !own->gridMain) return own;
    const Document* document = own->OwningDocument();
    const CFixtureTable* main =
        LiveTable<CFixtureTable>(document ? document->MainNetlist().get() : nullptr);
    return main ? main : own;
}

QString CFixtureTable::GetMuxPoint(const QString& ConnectorName, const QString& PinName) const {
    const auto hashOf = [](QStringView connector, QStringView pin) {
        const std::uint32_t first =
            HashSlots::Hash(connector.data(), std::size_t(connector.size()) * sizeof(QChar));
        return HashSlots::Hash(pin.data(), std::size_t(pin.size()) * sizeof(QChar), first);
    };
    const auto isEntry = [&](std::uint32_t n, QStringView connector, QStringView pin) {
        const MuxEntry& entry = mux_->entries[n - 1];
        // A document's reader shares one text among the cells that repeat it.
        const auto same = [](const QString& kept, QStringView text) {
            return kept.size() == text.size() && (kept.constData() == text.data() || kept == text);
        };
        return same(entry.connector, connector) && same(entry.pin, pin);
    };
    const auto find = [&](QStringView connector, QStringView pin, std::uint32_t hash) {
        return mux_->lookup.Find(hash, [&](std::uint32_t n) { return isEntry(n, connector, pin); });
    };
    if (!mux_ || mux_->revision != gridarray.Revision()) {
        if (mux_) {
            mux_->entries.clear();
            mux_->lookup.Clear();
        } else {
            mux_ = std::make_unique<MuxIndex>();
        }
        mux_->lookup.Reserve(std::size_t(gridarray.UpperBound()));
        for (int row = 1; row <= gridarray.UpperBound(); ++row) {
            const QString connector = Trim(NullToString(gridarray.At(row, colConnector)));
            const QString pin = Trim(NullToString(gridarray.At(row, colPin)));
            const std::uint32_t hash = hashOf(connector, pin);
            // The first row of a connector pin answers, as a walk from the top would.
            if (find(connector, pin, hash) != 0) continue;
            // A canonical point is answered as the shared text of the same characters.
            QString point = NullToString(gridarray.At(row, colTestPoint));
            if (const QString* canonical = CanonicalPoint(point);
                canonical && *canonical == point) {
                point = *canonical;
            }
            mux_->entries.push_back({connector, pin, std::move(point)});
            mux_->lookup.Insert(hash, std::uint32_t(mux_->entries.size()));
        }
        mux_->revision = gridarray.Revision();
        mux_->last = 0;
    }
    const QStringView connector = TrimView(ConnectorName);
    const QStringView pin = TrimView(PinName);
    // Pins mostly come in the fixture's order: the entry after the one found last is tried
    // first, which needs no hash and reads the entries in order.
    const std::uint32_t next = mux_->last + 1;
    const std::uint32_t number = next <= mux_->entries.size() && isEntry(next, connector, pin)
                                     ? next
                                     : find(connector, pin, hashOf(connector, pin));
    mux_->last = number;
    return number == 0 ? QStringLiteral("NONE") : mux_->entries[number - 1].point;
}

void CFixtureTable::UpdateTableSplits() {
    // MAIN's rows by test point, the last row of a point winning, so that the table is walked
    // once instead of once per row.
    QHash<QString, int> mainRowOf;
    Document* document = OwningDocument();
    const CFixtureTable* main = MainFixture(document);
    if (main) {
        const RecordArray& rows = main->gridarray;
        mainRowOf.reserve(rows.RowCount());
        for (int j = 1; j <= rows.UpperBound(); ++j) {
            const Variant& point = rows.At(j, colTestPoint);
            if (!point.IsNull()) mainRowOf.insert(point.ToString(), j);
        }
    }
    // MAIN's connector and pin are shown beside each test point and never stored: writing them
    // is no edit of the document.
    std::optional<DocumentAnnouncer::NotAnEdit> shown;
    if (document) shown.emplace(document->Announcer());
    const Variant none{QString()};
    for (int i = 1; i <= gridarray.UpperBound(); ++i) {
        const Variant* connector = &none;
        const Variant* pin = &none;
        const Variant& point = gridarray.At(i, colTestPoint);
        if (main && !point.IsNull()) {
            const auto found = mainRowOf.constFind(point.ToString());
            if (found != mainRowOf.constEnd() &&
                CellsEqual(main->gridarray.At(found.value(), colTestPoint), point)) {
                connector = &main->gridarray.At(found.value(), colConnector);
                pin = &main->gridarray.At(found.value(), colPin);
            }
        }
        gridarray.Set(i, colMainConnector, *connector);
        gridarray.Set(i, colMainPin, *pin);
    }
}

CFixtureTable::MainSplit CFixtureTable::MainSplitOf(const QString& point) const {
    MainSplit split;
    Document* document = OwningDocument();
    const CFixtureTable* main = MainFixture(document);
    if (!main) return split;
    for (int j = 1; j <= main->gridarray.UpperBound(); ++j) {
        if (CellsEqual(main->gridarray.At(j, colTestPoint), Variant(point))) {
            split.connector = NullToString(main->gridarray.At(j, colConnector));
            split.pin = NullToString(main->gridarray.At(j, colPin));
        }
    }
    return split;
}

bool CFixtureTable::StoreRow(int16_t row, const RowCells& cells,
                             RowLimitRefusals::Gathering* refusals) {
    (void)refusals;  // the table has no row limit
    return AddRecord_v1(row, cells.Text(colTestPoint), cells[colConnector], cells[colPin],
                        cells.Long(colSequence), cells.Integer(colNetlist));
}
