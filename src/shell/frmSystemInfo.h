#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QTableWidget;

// "System Information": what a support call asks first about this computer, on one page: the
// system and its kernel, the processor, the memory, the Qt version, the program folder, and the
// serial ports found with whether this user may open them (the download's port among them).
class frmSystemInfo final : public QDialog {
    Q_OBJECT

public:
    struct Row {
        QString item;
        QString value;
    };

    explicit frmSystemInfo(QWidget* parent = nullptr);

    QTableWidget* Grid() const { return grid_; }

    // The page's rows, read now.
    static std::vector<Row> Rows();
    // Whether this user may open the device for reading and writing, in plain words (with what
    // to do when not).
    static QString PortAccess(const QString& device);

private:
    QTableWidget* grid_ = nullptr;
};
