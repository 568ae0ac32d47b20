/*
 * Answers the import questions of IImportDecisions by asking the user in message boxes. Each
 * yes/no method returns true only when the user picks the affirmative button (Yes or OK); any
 * other answer means false. Tell simply shows the report it is given.
 */
#include "shell/AskedImportDecisions.h"

#include "platform/MessageReport.h"
#include "platform/Prompter.h"

// Says what was lost and what can still be done; No is the default, and a whole copy of the file
// is the better answer.
bool AskedImportDecisions::ImportRowsBeforeCut(const PidLineReader::Cut& cut) {
    const QString section = CutForBox(cut.section);
    // The noun and verb follow the count. A count of 1 gives "1 complete row of X comes", and a
    // count of 3 gives "3 complete rows of X come".
    const QString rows =
        cut.rowsBefore == 1
            ? QStringLiteral("1 complete row of ") + section + QStringLiteral(" comes")
            : QString::number(cut.rowsBefore) + QStringLiteral(" complete rows of ") + section +
                  QStringLiteral(" come");
    // The section name is shortened by CutForBox for the box, and it appears both in the opening
    // sentence and in the row count.
    const QString text =
        QStringLiteral("The PID file ends inside line %1, in ").arg(cut.line) + section +
        QStringLiteral(
            ": that line has no end and no [end] line comes before it, so the file was cut "
            "short when it was copied or written.\n") +
        rows +
        QStringLiteral(
            " before that line; the cut line cannot be imported. If you have a whole copy of "
            "the file, answer No and import that copy.\n"
            "Import those rows? The tables the file names will be replaced.");
    return MsgBox(text, MsgButtons::YesNo, MsgIcon::Exclamation, QStringLiteral("Import PID File"),
                  2) == MsgResult::Yes;
}

bool AskedImportDecisions::GoOnPastUnknownSection(const QString& header) {
    // Choosing OK continues past the unrecognized header, while Cancel reports false so the import
    // stops there.
    return MsgBox(CutForBox(header) + QStringLiteral(" section header not recognized, continue?"),
                  MsgButtons::OKCancel, MsgIcon::None, QStringLiteral("Warning")) == MsgResult::OK;
}

bool AskedImportDecisions::ReplaceExistingDocument(const QString& name) {
    // The name is shown as given; only OK allows the overwrite.
    return MsgBox(QStringLiteral("File ") + name +
                      QStringLiteral(" already exists.  File will be overwritten, Proceed?"),
                  MsgButtons::OKCancel, MsgIcon::None) == MsgResult::OK;
}

void AskedImportDecisions::Tell(MessageReport& told) { told.Show(); }
