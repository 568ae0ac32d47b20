#pragma once

#include <QPrintDialog>

// The printer dialog, refusing a file to print to that is no file (a named pipe, a device, a
// folder) before the dialog's own check opens it: a named pipe would hold the program there.
class CheckedPrintDialog final : public QPrintDialog {
public:
    CheckedPrintDialog(QPrinter* printer, QWidget* parent) : QPrintDialog(printer, parent) {}

    void accept() override;
};
