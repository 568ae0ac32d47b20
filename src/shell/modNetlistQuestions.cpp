/*
 * Asks the netlist dialogs for a name or a choice and turns the document's refusals into message
 * boxes before a netlist command changes anything. AskFreeName repeats a dialog until its trimmed
 * answer is blank or the document has no refusal for it. Each refused name is shown in a box, and
 * then the same dialog is asked again.
 */
#include "shell/modNetlistQuestions.h"

#include <QStringList>
#include <functional>

#include "model/CNetList.h"
#include "model/CParamList.h"
#include "model/Document.h"
#include "model/NetlistRefusal.h"
#include "model/modText.h"
#include "platform/Prompter.h"
#include "shell/frmDeleteNetlist.h"
#include "shell/frmRenameNetlist.h"

namespace {

// Asks until the dialog's answer is free to use, or "" when the user gives up.
QString AskFreeName(const Document& document, const std::function<QString()>& ask) {
    for (;;) {
        // Blanks are trimmed first, so an answer of spaces alone ends the loop as giving up.
        const QString answer = Trim(ask());
        if (answer.isEmpty()) return QString();
        if (!ShowRefusal(document.NetlistNameRefusal(answer))) return answer;
    }
}

}  // namespace

bool ShowRefusal(const NetlistRefusal& refusal) {
    if (!refusal) return false;
    MsgBox(refusal.text, MsgButtons::OKOnly, refusal.icon);
    return true;
}

NewNetlistAnswer AskNewNetlistName(QWidget* parent, Document& document) {
    // The proposal counts every netlist, MAIN included. With three netlists it is "Netlist3", or
    // "NETLIST3" when the UpperCase parameter equals 1.
    QString proposal = QStringLiteral("Netlist") + QString::number(document.Netlists().Count());
    if (document.ParamList().ValEquals(QStringLiteral("UpperCase"), 1)) {
        proposal = proposal.toUpper();
    }
    NewNetlistAnswer answer;
    // Each round overwrites linkToMain, so the answer carries the choice made in the last dialog
    // shown.
    answer.name = AskFreeName(document, [&] {
        bool linkToMain = false;
        const QString name = frmRenameNetlist::AddNetlist(parent, proposal, linkToMain);
        answer.linkToMain = linkToMain;
        return name;
    });
    return answer;
}

QString AskNetlistRename(QWidget* parent, const Document& document, const QString& oldName) {
    return AskFreeName(document, [&] {
        QString answer = Trim(frmRenameNetlist::RenameNetlist(parent, oldName));
        // A name that differs only in case or blanks is no new name.
        if (UTrim(answer) == UTrim(oldName)) answer.clear();
        return answer;
    });
}

QString ConfirmDeleteNetlist(QWidget* parent, const Document& document) {
    QStringList names;
    bool first = true;
    for (const std::shared_ptr<CNetList>& netlist : document.Netlists()) {
        if (first) {  // MAIN
            first = false;
            continue;
        }
        // Null entries are skipped, so the list can hold fewer names than the netlists other than
        // MAIN.
        if (netlist) names << netlist->NetlistName();
    }
    const QString answer = frmDeleteNetlist::Choose(parent, names);
    // A refused choice is shown and dropped without asking again, unlike the naming questions.
    if (answer.isEmpty() || ShowRefusal(document.DeleteRefusal(answer))) return QString();
    return answer;
}
