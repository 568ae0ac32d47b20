#include "reports/CheckedPrintDialog.h"

#include <QDir>
#include <QLineEdit>

#include "platform/Prompter.h"
#include "reports/ReportPdfFile.h"

void CheckedPrintDialog::accept() {
    // The file name box is enabled only while the dialog prints to a file.
    const auto* name = findChild<QLineEdit*>(QStringLiteral("filename"));
    if (name && name->isEnabled() && !name->text().isEmpty()) {
        const QString why = ReportPdfFile::InTheWay(name->text());
        if (!why.isEmpty()) {
            MsgBox(QStringLiteral("The report cannot be printed to %1: %2.\nChoose a file of "
                                  "another name.")
                       .arg(QDir::toNativeSeparators(name->text()), why),
                   MsgButtons::OKOnly, MsgIcon::Exclamation, QStringLiteral("Print"));
            return;
        }
    }
    QPrintDialog::accept();
}
