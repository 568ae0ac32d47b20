/*
 * Keeps a document's colour list: rows of a number and a name, at most kMaxColors of them. Colours
 * come from a document read (StoreRow, then AddRecord_v1), from a base and stripe pair
 * (AddSpecialRecord), or one at a time (AddNewColor), and a colour past the limit is refused
 * through RowLimitRefusals. RebuildSortedColors builds the sorted, de-duplicated names that the
 * value and combo lists show after "(none)". Typing completes against these names: KeyPress holds
 * back a slash or backspace, and ProcessKeyPress applies it and then completes the text with
 * FindClosest.
 */
#include "model/CColorTable.h"

#include <algorithm>
#include <set>

#include "model/CNetList.h"
#include "model/Document.h"
#include "model/RowLimitRefusals.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/Cp1252.h"

namespace {

// "(none)" stands for no colour: it heads every value and combo list, and AddSpecialRecord never
// adds it as a row.
const QString kNone = QStringLiteral("(none)");

// Texts are ordered by their character codes in the document's code page.
bool CodeLess(const QString& a, const QString& b) { return Cp1252::Encode(a) < Cp1252::Encode(b); }

}  // namespace

CColorTable::CColorTable() : CTable(kKind, kColumns) {
    // One list for every table of the kind.
    static const FieldDefList::Kind kDefinitions{
        NewFieldDef(CFieldDef::Integer, true, 3, Variant(int16_t(1)), Variant(int16_t(999))),
        NewFieldDef(CFieldDef::Text, true, 12, Variant(), Variant(), Variant(int16_t(2))),
    };
    FieldDefs.Share(kDefinitions);
}

QString CColorTable::LimitLine() {
    return QStringLiteral("Maximum number of colors is ") + QString::number(kMaxColors) + u'.';
}

bool CColorTable::AddRecord_v1(int16_t iRowNumber, int16_t ColorID, const QString& Color,
                               int32_t sequenceNum, int16_t netlist,
                               RowLimitRefusals::Gathering* refusals) {
    // The limit is checked before the grid, so a row past kMaxColors is refused and counted even
    // when the grid lacks that row.
    if (iRowNumber > kMaxColors) {
        RowLimitRefusals::Refused(refusals, Refusals(), kKind, iRowNumber, LimitLine());
        return false;
    }
    if (!gridarray.IsValid(iRowNumber, colNetlist)) return false;
    // Only the colour name is trimmed; the number, sequence and netlist are stored as given.
    return gridarray.SetRowCells(iRowNumber, ColorID, Trim(Color), sequenceNum, netlist);
}

void CColorTable::AddSpecialRecord(const QString& sBaseColor, const QString& sStripeColor,
                                   RowLimitRefusals::Gathering* refusals) {
    // The base and stripe colours are handled alike: a trimmed name that is neither empty nor
    // "(none)" gets a new row only when the colour column has no match for it yet.
    for (const QString& color : {sBaseColor, sStripeColor}) {
        const QString name = Trim(color);
        if (name.isEmpty() || name == kNone) continue;
        if (CountMatches(gridarray, name, colColor) > 0) continue;
        AddNewColor(name, refusals);
    }
}

bool CColorTable::AddNewColor(const QString& stColor, RowLimitRefusals::Gathering* refusals) {
    // ColorCount() + 1 is the row the refused colour would have taken; with kMaxColors rows
    // present, the refusal names row kMaxColors + 1.
    if (ColorCount() >= kMaxColors) {
        // A document read counts the colours it could not add (the row each would have taken);
        // one added by hand is told at once, for its caller to show.
        if (refusals) {
            RowLimitRefusals::Refused(refusals, Refusals(), kKind, ColorCount() + 1, LimitLine());
        } else {
            Refusals().Tell(LimitLine());
        }
        return false;
    }
    const int row = gridarray.AppendRow();
    // AppendRow answers a row below 1 when it cannot add one; nothing is written then, and the
    // answer is false.
    if (row < 1) return false;
    // The number is chosen with the new, still empty row in place.
    const int16_t id = GetNextColorID();
    const Document* document = OwningDocument();
    const CNetList* current = document ? document->CurrentNetlist().get() : nullptr;
    gridarray.Set(row, colNumber, Variant(id));
    gridarray.Set(row, colColor, Variant(Trim(stColor)));
    // The sequence copies the new id. The netlist cell takes the current netlist's index, or 0
    // when the table has no owning document or the document has no current netlist.
    gridarray.Set(row, colSequence, Variant(int32_t(id)));
    gridarray.Set(row, colNetlist, Variant(int16_t(current ? current->netlistIndex() : 0)));
    return true;
}

int16_t CColorTable::GetNextColorID() const {
    // Every numeric number cell is collected, then the lowest free id from 1 upward is taken: with
    // 1, 2 and 4 taken, the answer is 3. A cell of 2.5 blocks no id. The search stops at 32767,
    // which is answered even when taken.
    std::set<double> taken;
    for (int row = 1; row <= gridarray.UpperBound(); ++row) {
        const Variant& cell = gridarray.At(row, colNumber);
        if (cell.IsEmpty() || cell.IsNull() || !cell.IsNumeric()) continue;
        bool ok = false;
        const double number = cell.ToDouble(&ok);
        if (ok) taken.insert(number);
    }
    int16_t id = 1;
    while (taken.count(double(id)) && id < 32767) ++id;
    return id;
}

bool CColorTable::IsColorText(const QString& Color) const {
    return Color != kNone && !Color.isEmpty();
}

QString CColorTable::StoredColor(const QString& color) { return StoredColor(QString(color)); }

QString CColorTable::StoredColor(QString&& color) {
    // A saved document holds 0 for no colour, a PID file "---" (or the 0 of an older export).
    return color == QLatin1String("---") || color == QLatin1String("0") ? kNone : std::move(color);
}

QString CColorTable::GetColors(const Variant& ColorID) const {
    VariantError error = VariantError::None;
    // An id that reads as 0 means no colour and answers empty text. Otherwise the id is matched as
    // a double in the number column, and no matching row also gives empty text.
    if (ToLong(ColorID, &error) == 0) return QString();
    bool ok = false;
    const double wanted = ColorID.ToDouble(&ok);
    if (!ok) return QString();
    const int row = FindNumberRow(gridarray, colNumber, wanted);
    return row == 0 ? QString() : Trim(NullToString(gridarray.At(row, colColor)));
}

void CColorTable::RebuildSortedColors() {
    // Every distinct non-empty name up to "zzzzzzzzzzzzz", ascending by character code.
    static const QByteArray kLast(13, 'z');
    std::vector<QString> names;
    names.reserve(std::size_t(gridarray.UpperBound()));
    for (int row = 1; row <= gridarray.UpperBound(); ++row) {
        const QString name = NullToString(gridarray.At(row, colColor));
        if (name.isEmpty() || Cp1252::Encode(name) > kLast) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), CodeLess);
    // Sorting puts equal names side by side, so std::unique drops the repeats as stored; each name
    // is trimmed only as it is copied.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    sortedColors_.clear();
    for (const QString& name : names) sortedColors_.append(Trim(name));
}

void CColorTable::FillValueItems(QList<ValueItem>& vItems) {
    RebuildSortedColors();
    vItems.clear();
    // The first item pairs the number 0 with "(none)"; each colour's value is its name, not its
    // number.
    vItems.append(ValueItem{Variant(int16_t(0)), kNone});
    for (const QString& name : sortedColors_) vItems.append(ValueItem{Variant(name), name});
}

void CColorTable::FillComboItems(QStringList& cboBox) {
    RebuildSortedColors();
    cboBox.clear();
    cboBox.append(kNone);
    cboBox.append(sortedColors_);
}

KeyDecision CColorTable::KeyPress(int16_t key) {
    // Only '/' and backspace (code 8) are held back for ProcessKeyPress; every other key passes
    // through unchanged.
    if (key == '/') {
        slashPending_ = true;
    } else if (key == 8) {
        backspacePending_ = true;
    } else {
        return KeyDecision::Pass(key);
    }
    return KeyDecision::Swallow();
}

void CColorTable::ProcessKeyPress(CellEdit& cell) {
    cell.Beep = false;
    if (!cell.EditActive) return;
    QString text = cell.Text;
    if (backspacePending_) {
        // The character before the caret goes, and with it the completed tail after it.
        if (cell.SelStart >= 1) {
            text = text.left(cell.SelStart - 1);
        } else {
            cell.Beep = true;
        }
        backspacePending_ = false;
    } else if (slashPending_) {
        // A slash is added only after two or more characters and only when none is there yet.
        // Otherwise the text is cut just after its first slash: "RED/GRN" becomes "RED/", and a
        // single character with no slash becomes empty.
        const qsizetype slash = text.indexOf(QLatin1Char('/'));
        if (text.size() > 1 && slash < 0) {
            text += QLatin1Char('/');
        } else {
            text = text.left(slash + 1);
        }
        slashPending_ = false;
    }
    int32_t start = 0;
    // FindClosest sets start to the typed length when a name matches, so the completed tail stays
    // selected: "bl" with "Black" in the list gives "Black" with "ack" selected. With no match,
    // the caret goes to the end of the text.
    if (!text.isEmpty()) FindClosest(text, start);
    cell.Text = text;
    if (start > 0) {
        cell.SelStart = start;
        cell.SelLength = int(text.size()) - start;
    } else {
        cell.SelStart = int(text.size());
        cell.SelLength = 0;
    }
}

// Answers 1 in every case; the result lies in ColorText and SelStart. Only sortedColors_, as last
// rebuilt, is searched, and the first name whose start matches the trimmed, upper-cased text wins.
int16_t CColorTable::FindClosest(QString& ColorText, int32_t& SelStart) const {
    SelStart = 0;
    const qsizetype typed = ColorText.size();
    const QString wanted = Trim(ColorText).toUpper();
    for (const QString& name : sortedColors_) {
        if (name.left(typed).toUpper() == wanted) {
            SelStart = int32_t(typed);
            ColorText = name;
            break;
        }
    }
    return 1;
}

void CColorTable::Destroy() {
    // The sorted names are cleared before the base table's Destroy runs.
    sortedColors_.clear();
    CTable::Destroy();
}

void CColorTable::FieldRules(FieldCheck& check) {
    // Both the number and the name must be unique within the table; this method adds no rule for
    // any other column.
    if (check.fld == colNumber || check.fld == colColor) UniqueRule(check, check.fld);
}

bool CColorTable::StoreRow(int16_t row, const RowCells& cells,
                           RowLimitRefusals::Gathering* refusals) {
    // The refusals gathering is passed on, so a read row past kMaxColors is counted by
    // AddRecord_v1 and not told at once.
    return AddRecord_v1(row, cells.Integer(colNumber), cells.Text(colColor),
                        cells.Long(colSequence), cells.Integer(colNetlist), refusals);
}
