#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

// A fixed dialog: title bar without minimize, maximize or close box, its size that of its
// layout (call once the layout is set).
void MakeFixedDialog(QDialog* dialog);

struct OkCancelButtons {
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
// Lays out a settings dialog: `body` above a row of `leftButton` (when given), then the OK
// button captioned `okCaption` and "&Cancel" at the right; the dialog is made fixed.
OkCancelButtons LayOutFixedDialog(QDialog* dialog, QWidget* body, const QString& okCaption,
                                  QWidget* leftButton = nullptr);
