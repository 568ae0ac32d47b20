/*
 * Shows the machine's memory figures in a read-only grid of 8 rows and 3 columns. The constructor
 * builds the grid, fills it once from MemoryStatus::Read through Fill, widens the two text columns
 * to their contents and then sizes the window to fit the grid. FormatLoad and FormatBytes turn the
 * raw figures into the cell texts that Fill writes. The window deletes itself when it is closed.
 */
#include "shell/frmMem.h"

#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>
#include <QVBoxLayout>

#include "platform/MemoryStatus.h"
#include "platform/widgets/Twips.h"

frmMem::frmMem(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmMem"));
    setWindowTitle(QStringLiteral("Memory Status"));
    setAttribute(Qt::WA_DeleteOnClose);
    grid_ = new QTableWidget(8, 3, this);
    grid_->setObjectName(QStringLiteral("grdMem"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    // Designed column widths in twips, converted for this window. The first column stays a narrow
    // empty margin.
    const int widths[] = {250, 2500, 1500};
    for (int c = 0; c < 3; ++c) grid_->setColumnWidth(c, TwipsToPixelsX(widths[c], this));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    // Fill must come before the columns are sized to their contents below, or they would fit empty
    // cells.
    Fill(MemoryStatus::Read());
    // Byte counts of today's machines run past the set width: the column grows to show them.
    grid_->setWordWrap(false);
    for (int c = 1; c < 3; ++c) {
        grid_->resizeColumnToContents(c);
        // Each text column keeps at least its designed width, with 8 pixels of room past its
        // widest text.
        grid_->setColumnWidth(c,
                              std::max(grid_->columnWidth(c) + 8, TwipsToPixelsX(widths[c], this)));
    }
    grid_->setCurrentCell(0, 0);
    // The window is the columns' and rows' sum plus 4 pixels for the frame; the hidden headers add
    // nothing.
    int w = 4, h = 4;
    for (int c = 0; c < 3; ++c) w += grid_->columnWidth(c);
    for (int r = 0; r < 8; ++r) h += grid_->rowHeight(r);
    resize(w, h);
}

QString frmMem::FormatLoad(double load) {
    QString text = QString::number(load, 'f', 1);
    // "##" shows no leading zero.
    if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
    return text + QLatin1Char('%');
}

QString frmMem::FormatBytes(uint64_t bytes) {
    // A zero figure leaves its cell empty rather than showing "0".
    if (bytes == 0) return QString();
    // A fixed US English locale groups with commas on every system, so 17179869184 gives
    // "17,179,869,184".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qulonglong(bytes));
}

void frmMem::Fill(const MemoryStatus& s) {
    const QString captions[] = {QStringLiteral("Description"),
                                QStringLiteral("Percentage of memory used"),
                                QStringLiteral("Total physical memory"),
                                QStringLiteral("Available physical memory"),
                                QStringLiteral("Total memory in page file"),
                                QStringLiteral("Available memory in page file"),
                                QStringLiteral("Total virtual memory"),
                                QStringLiteral("Available virtual memory")};
    const QString values[] = {QStringLiteral("Bytes"),      FormatLoad(s.memoryLoad),
                              FormatBytes(s.totalPhys),     FormatBytes(s.availPhys),
                              FormatBytes(s.totalPageFile), FormatBytes(s.availPageFile),
                              FormatBytes(s.totalVirtual),  FormatBytes(s.availVirtual)};
    for (int r = 0; r < 8; ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem);
        auto* caption = new QTableWidgetItem(captions[r]);
        auto* value = new QTableWidgetItem(values[r]);
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Row 0 is the heading row ("Description", "Bytes"), and both of its cells are centred.
        if (r == 0) {
            caption->setTextAlignment(Qt::AlignCenter);
            value->setTextAlignment(Qt::AlignCenter);
        }
        grid_->setItem(r, 1, caption);
        grid_->setItem(r, 2, value);
    }
}
