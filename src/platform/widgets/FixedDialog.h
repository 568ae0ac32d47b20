#pragma once

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

// A fixed dialog: title bar without minimize, maximize or close box, its size that of its
// layout, at least as wide as its whole title (call once the layout and the title are set).
void MakeFixedDialog(QDialog* dialog);

// The outer width a window's frame needs to show its whole title: the text in the title bar's
// font, bold as window managers draw it, and room for the frame's icon and buttons; never wider
// than the screen.
int TitleBarWidth(const QWidget* window);
// Keeps `dialog`, laid out by a vertical or grid layout, at least TitleBarWidth wide (a strut
// in its layout: the layout decides the size of a fixed dialog and of a message box). Call
// once the title is set and the layout is final.
void KeepTitleWhole(QDialog* dialog);

struct OkCancelButtons {
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};
// Lays out a settings dialog: `body` above a row of `leftButton` (when given), then the OK
// button captioned `okCaption` and "&Cancel" at the right; the dialog is made fixed.
OkCancelButtons LayOutFixedDialog(QDialog* dialog, QWidget* body, const QString& okCaption,
                                  QWidget* leftButton = nullptr);
