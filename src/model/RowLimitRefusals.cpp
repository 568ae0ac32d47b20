/*
 * Words the row-limit refusals and tells them. A refusal outside a read becomes its own message at
 * once. Inside a read it only adds to one tally per table kind, and Say later turns each tally
 * into a single message with the count and the first row.
 */
#include "model/RowLimitRefusals.h"

#include <algorithm>

#include "platform/MessageReport.h"

void RowLimitRefusals::Tell(MessageReport& report, int row, const QString& limitLine,
                            const QString& countLine) {
    // Row 12 gives "Record:12 not added." with the limit line on the next line.
    QString text = QStringLiteral("Record:") + QString::number(row) +
                   QStringLiteral(" not added.\n") + limitLine;
    if (!countLine.isEmpty()) text += u'\n' + countLine;
    report.Tell(text);
}

void RowLimitRefusals::Refused(Gathering* gathering, MessageReport& atOnce, TableKind kind, int row,
                               const QString& limitLine) {
    if (!gathering) {
        Tell(atOnce, row, limitLine, QString());
        return;
    }
    std::vector<Gathering::Tally>& tallies = gathering->tallies_;
    const auto known = std::find_if(tallies.begin(), tallies.end(),
                                    [kind](const auto& tally) { return tally.kind == kind; });
    if (known == tallies.end()) {
        // Only the first refusal of a kind sets the row and the limit line; later ones only raise
        // the count.
        tallies.push_back({kind, row, 1, limitLine});
    } else {
        ++known->count;
    }
}

void RowLimitRefusals::Gathering::Say(MessageReport& report) {
    // The tallies are moved out before anything is told, so the gathering is empty afterwards.
    const std::vector<Tally> tallies = std::move(tallies_);
    tallies_.clear();
    for (const Tally& tally : tallies) {
        const QString count =
            tally.count == 1
                ? QStringLiteral("1 record in all was not added; the others were read.")
                : QStringLiteral(
                      "%1 records in all were not added, the first of them record "
                      "%2; the others were read.")
                      .arg(tally.count)
                      .arg(tally.firstRow);
        Tell(report, tally.firstRow, tally.limitLine,
             count + QStringLiteral(" What was not added is not in the document and is not "
                                    "saved with it."));
    }
}
