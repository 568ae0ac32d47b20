#include "reports/CheckedPrintDialog.h"

#include <QDialogButtonBox>
#include <QLineEdit>

#include "platform/Prompter.h"
#include "reports/ReportPdfFile.h"

CheckedPrintDialog::CheckedPrintDialog(QPrinter* printer, QWidget* parent)
    : QPrintDialog(printer, parent) {
    // The dialog's Print button runs the dialog's own check of the fields first, which opens the
    // file named to print to: that check is put behind ours. Where this Qt has no such check,
    // accept() is the first to run.
    auto* buttons = findChild<QDialogButtonBox*>();
    if (buttons && disconnect(buttons, SIGNAL(accepted()), this, SLOT(_q_checkFields()))) {
        connect(buttons, &QDialogButtonBox::accepted, this, [this] {
            if (FileNameAccepted()) QMetaObject::invokeMethod(this, "_q_checkFields");
        });
    }
}

void CheckedPrintDialog::accept() {
    if (FileNameAccepted()) QPrintDialog::accept();
}

bool CheckedPrintDialog::FileNameAccepted() {
    // The file name box is enabled only while the dialog prints to a file.
    const auto* name = findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!name || !name->isEnabled() || name->text().isEmpty()) return true;
    // The file the dialog was given.
    const SystemPath file(name->text());
    const QString why = ReportPdfFile::InTheWay(file);
    if (why.isEmpty()) return true;
    MsgBox(QStringLiteral("The report cannot be printed to %1: %2.\nChoose a file of another name.")
               .arg(file.Shown(), why),
           MsgButtons::OKOnly, MsgIcon::Exclamation, QStringLiteral("Print"));
    return false;
}
