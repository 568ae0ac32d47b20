#pragma once

#include <QDialog>
#include <cstdint>

class QTableWidget;
struct MemoryStatus;

// "Memory Status": the machine's memory figures, read once when the window opens.
class frmMem final : public QDialog {
    Q_OBJECT

public:
    explicit frmMem(QWidget* parent = nullptr);

    int16_t TableIndex = -1;
    QTableWidget* Grid() const { return grid_; }

    // "##.0%" of a load in percent (45 gives 45.0%) and "#,###" of a byte count (0 gives "").
    static QString FormatLoad(double load);
    static QString FormatBytes(uint64_t bytes);

private:
    void Fill(const MemoryStatus& status);

    QTableWidget* grid_ = nullptr;
};
