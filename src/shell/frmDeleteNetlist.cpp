/*
 * Asks the user to pick a netlist name from a list. Choose makes the dialog on the stack, sizes
 * and centres it, runs it modally and returns m_text only when it was accepted. OK copies the
 * combo box's current text into m_text and accepts; Cancel clears it and rejects. Closing it
 * through the window frame rejects it, so Choose also returns an empty string then.
 */
#include "shell/frmDeleteNetlist.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/widgets/CentreOnScreen.h"

frmDeleteNetlist::frmDeleteNetlist(const QStringList& names, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmDeleteNetlist"));
    setWindowTitle(QStringLiteral("Delete Netlist"));
    // Drops the title bar's context-help button, which this dialog has no use for.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Label1_ = new QLabel(QStringLiteral("Select Netlist to Delete:"), this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    cmbNetlists_ = new QComboBox(this);
    cmbNetlists_->setObjectName(QStringLiteral("cmbNetlists"));
    // Not editable, so OK can only return one of the given names (or "" for an empty list).
    cmbNetlists_->setEditable(false);
    cmbNetlists_->addItems(names);
    // An empty list leaves no current item, so currentText is "" and OK makes Choose return "".
    cmbNetlists_->setCurrentIndex(names.isEmpty() ? -1 : 0);
    // Wide enough for about 20 characters, so the combo box does not shrink to its shortest name.
    cmbNetlists_->setMinimumContentsLength(20);

    QFont bold = font();
    bold.setBold(true);
    auto* cmdOK = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setFont(bold);
    cmdOK->setDefault(true);
    auto* cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setFont(bold);
    connect(cmdOK, &QPushButton::clicked, this, [this] {
        m_text = cmbNetlists_->currentText();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        m_text.clear();
        reject();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1_);
    layout->addWidget(cmbNetlists_);
    layout->addLayout(buttons);
    // The dialog is fixed at its layout's size hint; the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString frmDeleteNetlist::Choose(QWidget* parent, const QStringList& names) {
    frmDeleteNetlist dialog(names, parent);
    // Sized before centring, so the centre is worked out from the final size.
    dialog.adjustSize();
    CentreOnScreen(dialog);
    // m_text is read while the stack dialog still exists; a rejected dialog gives "".
    return dialog.exec() == QDialog::Accepted ? dialog.m_text : QString();
}
