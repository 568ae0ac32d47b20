#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "document/IImportDecisions.h"
#include "platform/MessageReport.h"

// The decisions of a test or benchmark for an import: each gets the one answer given, and what
// the import asked is kept in order: "cut <line> <section> <rows before>", "section <header>",
// "replace <name>". Refusing (the default) stops where a question would have been. What the
// import tells is shown through the current prompter, as the program shows it, or with
// `keepTold` only kept, in order (Told).
class ScriptedImportDecisions final : public IImportDecisions {
public:
    explicit ScriptedImportDecisions(bool answer = false, bool keepTold = false)
        : answer_(answer), keepTold_(keepTold) {}

    const QStringList& Asked() const { return asked_; }
    const std::vector<MessageBoxRequest>& Told() const { return told_; }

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
    void Tell(MessageReport& told) override {
        if (!keepTold_) return told.Show();
        told_.insert(told_.end(), told.Messages().begin(), told.Messages().end());
        told.Clear();
    }

private:
    bool Ask(const QString& question) {
        asked_ << question;
        return answer_;
    }

    bool answer_;
    bool keepTold_;
    QStringList asked_;
    std::vector<MessageBoxRequest> told_;
};
