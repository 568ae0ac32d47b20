/*
 * Builds, recognises, splits and compares the "~"-joined clipboard fields of copied table rows.
 * Make lays down the tag, table and count ahead of the caller's values and ends with two empty
 * fields. Split undoes Join in one walk over the separators: it checks the header as soon as its
 * three fields are read, then reads only as many values as were announced and leaves the rest of
 * the text in one last field. SameRows compares only the header and the announced values.
 */
#include "editors/common/CopyDataText.h"

#include <algorithm>
#include <limits>

#include "model/modTableRows.h"

namespace {

const QString kTag = QStringLiteral("$CopyData");

// A field of decimal digits (a sign allowed) within 16 bits.
std::optional<int> Short(QStringView field) {
    bool ok = false;
    const int value = field.toInt(&ok);
    // toInt accepts a number such as "40000", but it lies outside -32768..32767, so no value is
    // returned.
    if (!ok || value < std::numeric_limits<int16_t>::min() ||
        value > std::numeric_limits<int16_t>::max()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

QStringList CopyDataText::Make(int tableIndex, qsizetype count,
                               const std::function<void(QStringList&)>& addValues) {
    QStringList fields;
    // Room for the three header fields, the values and the two trailing empty fields.
    fields.reserve(count + kFirstValue + 2);
    fields << kTag << QString::number(tableIndex) << QString::number(count);
    addValues(fields);
    // addValues must append exactly `count` values: with a count of 4, there are 7 fields here
    // before the two empty ones.
    Q_ASSERT(fields.size() == count + kFirstValue);
    fields << QString() << QString();
    return fields;
}

bool CopyDataText::IsCopyData(const QString& text) {
    // The tag must end the text or be followed by the separator, so "$CopyDataX" is refused.
    return text.startsWith(kTag) &&
           (text.size() == kTag.size() || text.at(kTag.size()) == kSeparator);
}

QString CopyDataText::Join(const QStringList& buffer) { return buffer.join(kSeparator); }

std::optional<QStringList> CopyDataText::Split(const QString& text, int valuesPerRow) {
    if (!IsCopyData(text) || valuesPerRow < 1) return std::nullopt;
    // One pass: the three header fields, then as many values as announced, then the rest.
    QStringList fields;
    qsizetype start = 0;
    // Until the count is parsed, only the three header fields are read; the limit then grows to
    // count + 3.
    qsizetype limit = kFirstValue;  // fields before the count is known
    while (fields.size() < limit) {
        const qsizetype end = text.indexOf(kSeparator, start);
        if (end < 0) break;
        fields << text.sliced(start, end - start);
        start = end + 1;
        if (fields.size() == kFirstValue) {
            const std::optional<int> table = Short(fields.at(1));
            bool ok = false;
            const qlonglong count = fields.at(2).toLongLong(&ok);
            // For example, a count of 6 with 4 values a row is refused because it is not a whole
            // number of rows.
            if (!table || !ok || count < 0 || count % valuesPerRow != 0 ||
                count / valuesPerRow > kMaxTableRows) {
                return std::nullopt;
            }
            limit = qsizetype(count) + kFirstValue;
            fields.reserve(limit + 1);
        }
    }
    if (fields.size() < kFirstValue) return std::nullopt;
    // The last field takes the rest of the text.
    fields << text.sliced(start);
    // A text that holds fewer values than announced lands here. For "$CopyData~7~4~A~B" the fields
    // are tag, 7, 4, "A" and "B", which is 5 fields, short of 7.
    if (fields.size() < limit) return std::nullopt;
    return fields;
}

bool CopyDataText::SameRows(const QStringList& a, const QStringList& b) {
    if (a.size() < kFirstValue || b.size() < kFirstValue) return false;
    // The count is taken from `a` alone. If `b` announces a different count, its count field
    // differs and std::equal fails.
    const qsizetype end = kFirstValue + qsizetype(CountOf(a));
    if (a.size() < end || b.size() < end) return false;
    return std::equal(a.cbegin(), a.cbegin() + end, b.cbegin());
}
