#pragma once

#include <QString>
#include <QStringList>

#include "document/IImportDecisions.h"

// The decisions of a test or benchmark for an import: each gets the one answer given, and what
// the import asked is kept in order: "cut <line> <section> <rows before>", "section <header>",
// "replace <name>". Refusing (the default) stops where a question would have been.
class ScriptedImportDecisions final : public IImportDecisions {
public:
    explicit ScriptedImportDecisions(bool answer = false) : answer_(answer) {}

    const QStringList& Asked() const { return asked_; }

    bool ImportRowsBeforeCut(const PidLineReader::Cut& cut) override {
        return Ask(
            QStringLiteral("cut %1 %2 %3").arg(cut.line).arg(cut.section).arg(cut.rowsBefore));
    }
    bool GoOnPastUnknownSection(const QString& header) override {
        return Ask(QStringLiteral("section ") + header);
    }
    bool ReplaceExistingDocument(const QString& name) override {
        return Ask(QStringLiteral("replace ") + name);
    }

private:
    bool Ask(const QString& question) {
        asked_ << question;
        return answer_;
    }

    bool answer_;
    QStringList asked_;
};
