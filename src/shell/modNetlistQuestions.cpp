#include "shell/modNetlistQuestions.h"

#include <QStringList>
#include <functional>

#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/CSequenceTable.h"
#include "model/Document.h"
#include "model/modNetlists.h"
#include "model/modText.h"
#include "model/modValidation.h"
#include "platform/Prompter.h"
#include "shell/frmDeleteNetlist.h"
#include "shell/frmRenameNetlist.h"

namespace {

// Asks until the dialog's answer is free to use, or "" when the user gives up.
QString AskFreeName(const std::function<QString()>& ask) {
    for (;;) {
        const QString answer = Trim(ask());
        if (answer.isEmpty()) return QString();
        // Names are keyed upper-cased: the reserved name is refused in any letter case.
        if (answer.toUpper() == kManualNetlistName) {
            MsgBox(QStringLiteral("Netlist Name is Reserved!"), MsgButtons::OKOnly,
                   MsgIcon::Exclamation);
            continue;
        }
        if (GetNetlist(answer)) {
            MsgBox(QStringLiteral("Netlist Exists!"), MsgButtons::OKOnly, MsgIcon::Exclamation);
            continue;
        }
        return answer;
    }
}

}  // namespace

NewNetlistAnswer AskNewNetlistName(QWidget* parent) {
    Document& state = State();
    QString proposal = QStringLiteral("Netlist") + QString::number(state.Netlists().Count());
    if (state.ParamList().ValEquals(QStringLiteral("UpperCase"), 1)) proposal = proposal.toUpper();
    NewNetlistAnswer answer;
    answer.name = AskFreeName([&] {
        bool linkToMain = false;
        const QString name = frmRenameNetlist::AddNetlist(parent, proposal, linkToMain);
        answer.linkToMain = linkToMain;
        return name;
    });
    return answer;
}

QString AskNetlistRename(QWidget* parent, const QString& oldName) {
    return AskFreeName([&] {
        QString answer = Trim(frmRenameNetlist::RenameNetlist(parent, oldName));
        // A name that differs only in case or blanks is no new name.
        if (UTrim(answer) == UTrim(oldName)) answer.clear();
        return answer;
    });
}

QString ConfirmDeleteNetlist(QWidget* parent) {
    Document& state = State();
    QStringList names;
    bool first = true;
    for (const std::shared_ptr<CNetList>& netlist : state.Netlists()) {
        if (first) {  // MAIN
            first = false;
            continue;
        }
        if (netlist) names << netlist->NetlistName();
    }
    const QString answer = frmDeleteNetlist::Choose(parent, names);
    if (answer.isEmpty()) return QString();
    if (answer == kManualNetlistName) {
        MsgBox(QStringLiteral("Manual Netlist must be deselected in File|Properties!"),
               MsgButtons::OKOnly, MsgIcon::Exclamation);
        return QString();
    }
    const CSequenceTable* sequence =
        state.MainNetlist ? state.MainNetlist->SequenceTable.get() : nullptr;
    if (sequence) {
        const QString wanted = UTrim(answer);
        for (int row = 1; row <= sequence->gridarray.UpperBound(); ++row) {
            const QString parameter =
                NullToString(sequence->gridarray.At(row, CSequenceTable::colParameter));
            if (UTrim(parameter) != wanted) continue;
            MsgBox(QStringLiteral("All occurrences of '") + answer +
                   QStringLiteral("' in the Sequence Table must be \r\nremoved before deleting '") +
                   answer + QStringLiteral("'."));
            return QString();
        }
    }
    return answer;
}
