#pragma once

#include <QPrintDialog>

// The printer dialog, refusing a file to print to that is no file (a named pipe, a device, a
// folder) before the dialog's own check opens it: a named pipe would hold the program there.
class CheckedPrintDialog final : public QPrintDialog {
public:
    CheckedPrintDialog(QPrinter* printer, QWidget* parent);

    void accept() override;

private:
    // False, after saying why, when the file named to print to is no file.
    bool FileNameAccepted();
};
