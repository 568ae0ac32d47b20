#include "platform/widgets/FixedDialog.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

void MakeFixedDialog(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    if (QLayout* layout = dialog->layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
}

OkCancelButtons LayOutFixedDialog(QDialog* dialog, QWidget* body, const QString& okCaption,
                                  QWidget* leftButton) {
    OkCancelButtons buttons{new QPushButton(okCaption, dialog),
                            new QPushButton(QStringLiteral("&Cancel"), dialog)};
    buttons.cmdOK->setObjectName(QStringLiteral("cmdOK"));
    buttons.cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* row = new QHBoxLayout;
    if (leftButton) row->addWidget(leftButton);
    row->addStretch();
    row->addWidget(buttons.cmdOK);
    row->addWidget(buttons.cmdCancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(body);
    layout->addLayout(row);
    MakeFixedDialog(dialog);
    return buttons;
}
