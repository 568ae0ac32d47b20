#include "model/RowLimitRefusals.h"

#include <algorithm>

#include "platform/Prompter.h"

RowLimitRefusals& RowLimitRefusals::Current() {
    return SessionServices::Current().Own<RowLimitRefusals>();
}

void RowLimitRefusals::Show(int row, const QString& limitLine, const QString& countLine) {
    QString text = QStringLiteral("Record:") + QString::number(row) +
                   QStringLiteral(" not added.\n") + limitLine;
    if (!countLine.isEmpty()) text += u'\n' + countLine;
    MsgBox(text, MsgButtons::OKOnly, MsgIcon::None);
}

void RowLimitRefusals::Refused(TableKind kind, int row, const QString& limitLine) {
    if (depth_ == 0) {
        Show(row, limitLine, QString());
        return;
    }
    const auto known = std::find_if(tallies_.begin(), tallies_.end(),
                                    [kind](const Tally& tally) { return tally.kind == kind; });
    if (known == tallies_.end()) {
        tallies_.push_back({kind, row, 1, limitLine});
    } else {
        ++known->count;
    }
}

RowLimitRefusals::Gathering::Gathering() : refusals_(Current()) { ++refusals_.depth_; }

RowLimitRefusals::Gathering::~Gathering() {
    if (--refusals_.depth_ == 0) refusals_.tallies_.clear();
}

void RowLimitRefusals::Gathering::Say() {
    if (refusals_.depth_ != 1) return;
    // Taken first: a box lets events run, and nothing said stays to be said again.
    const std::vector<Tally> tallies = std::move(refusals_.tallies_);
    refusals_.tallies_.clear();
    for (const Tally& tally : tallies) {
        const QString count =
            tally.count == 1
                ? QStringLiteral("1 record in all was not added; the others were read.")
                : QStringLiteral(
                      "%1 records in all were not added, the first of them record "
                      "%2; the others were read.")
                      .arg(tally.count)
                      .arg(tally.firstRow);
        Show(tally.firstRow, tally.limitLine,
             count + QStringLiteral(" What was not added is not in the document and is not "
                                    "saved with it."));
    }
}
