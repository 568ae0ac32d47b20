/*
 * Builds a read-only, two-column dialog of facts about this computer. The static Rows collects
 * item and value pairs when it is called, from Qt's system queries, /proc/cpuinfo, the memory
 * status, the program folder and the serial-link layer. The constructor copies those pairs into a
 * table once and never refreshes them. The download port's row comes from the port stored in the
 * session's communication settings, and each port the serial layer finds adds a row of its own.
 * PortAccess turns stat and access results for a device path into a sentence, naming the device's
 * group when the user may not open it.
 */
#include "shell/frmSystemInfo.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QSysInfo>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include "model/CommSettings.h"
#include "platform/MemoryStatus.h"
#include "platform/Paths.h"
#include "platform/SerialLink.h"
#include "platform/SystemPath.h"
#include "shell/SessionObjects.h"

namespace {

// The processor's model as the kernel names it; empty when it does not.
QString ProcessorModel() {
    QFile cpuinfo(QStringLiteral("/proc/cpuinfo"));
    if (!cpuinfo.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    // Each line is tested against every key, so the first matching line in the file decides, not
    // the order of this list.
    const QByteArrayList keys = {"model name", "Hardware", "Processor", "cpu model"};
    for (const QByteArray& line : cpuinfo.readAll().split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0) continue;
        // The key is trimmed, so "model name\t: X" matches. Lines without a colon are skipped
        // above, including the empty piece after the final newline.
        if (keys.contains(line.left(colon).trimmed())) {
            return QString::fromUtf8(line.mid(colon + 1).trimmed());
        }
    }
    return QString();
}

// The C locale makes sizes read the same in every user locale; with Qt's default IEC format,
// 2147483648 bytes gives "2.00 GiB".
QString Bytes(uint64_t bytes) { return QLocale::c().formattedDataSize(qint64(bytes)); }

}  // namespace

frmSystemInfo::frmSystemInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSystemInfo"));
    setWindowTitle(QStringLiteral("System Information"));
    // The dialog deletes itself when closed, together with grid_ and its items.
    setAttribute(Qt::WA_DeleteOnClose);

    // The rows are read once, here; the table shows that moment's values for as long as the dialog
    // is open.
    const std::vector<Row> rows = Rows();
    // The row count is fixed up front so setItem can fill every cell by index.
    grid_ = new QTableWidget(int(rows.size()), 2, this);
    grid_->setObjectName(QStringLiteral("grdSystemInfo"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Value")});
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setWordWrap(true);
    for (int r = 0; r < int(rows.size()); ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(rows[std::size_t(r)].item));
        grid_->setItem(r, 1, new QTableWidgetItem(rows[std::size_t(r)].value));
    }
    // The item column is sized to its longest label and the value column takes the rest; row
    // heights are set last so wrapped values get their full height.
    grid_->resizeColumnToContents(0);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->resizeRowsToContents();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("cmdClose"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(buttons);
    resize(720, 420);
}

std::vector<frmSystemInfo::Row> frmSystemInfo::Rows() {
    std::vector<Row> rows;
    auto add = [&rows](const char* item, const QString& value) {
        rows.push_back(Row{QString::fromLatin1(item), value});
    };
    add("System", QSysInfo::prettyProductName());
    add("Kernel", QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion());
    const QString model = ProcessorModel();
    // The model and its comma are dropped together when cpuinfo gave nothing, for example "8
    // logical processors, x86_64" rather than one with a leading ", ".
    add("Processor", QStringLiteral("%1%2 logical processors, %3")
                         .arg(model.isEmpty() ? QString() : model + QStringLiteral(", "))
                         .arg(QThread::idealThreadCount())
                         .arg(QSysInfo::currentCpuArchitecture()));
    // Both figures come from one reading, so they belong to the same moment.
    const MemoryStatus memory = MemoryStatus::Read();
    add("Memory", QStringLiteral("%1 in all, %2 available")
                      .arg(Bytes(memory.totalPhys), Bytes(memory.availPhys)));
    add("Qt version", QString::fromLatin1(qVersion()));
    add("Program folder", Paths::ProgramDir().Text());

    const QString stored = SessionObjects::Current().comm.Value(CommSettings::CommPort).ToString();
    // A stored value that names no port gives 0 here, and the row then shows NotAPort's wording
    // instead of a device.
    const int port = SerialLink::PortNumber(stored);
    const QString device = SerialLink::DevicePath(port);
    add("Download port",
        port ? QStringLiteral("COM%1, %2: %3").arg(port).arg(device, PortAccess(device))
             : SerialLink::NotAPort(stored));
    const QList<SerialLink::FoundPort> ports = SerialLink::FoundPorts();
    // An empty search still gets a row, so the page shows that ports were looked for.
    if (ports.isEmpty()) add("Serial ports", QStringLiteral("none found"));
    for (const SerialLink::FoundPort& found : ports) {
        QString what = found.device;
        QStringList about;
        if (!found.description.isEmpty()) about << found.description;
        if (!found.manufacturer.isEmpty()) about << found.manufacturer;
        // Only a non-empty description or manufacturer goes in the parentheses; with neither, the
        // device path stands alone.
        if (!about.isEmpty())
            what += QStringLiteral(" (") + about.join(QStringLiteral(", ")) + u')';
        add("Serial port", what + QStringLiteral(": ") + PortAccess(found.device));
    }
    return rows;
}

QString frmSystemInfo::PortAccess(const QString& device) {
    const SystemPath path(device);
    struct stat info {};
    // Any stat failure is reported as "not present", whatever its cause.
    if (::stat(path.c_str(), &info) != 0) return QStringLiteral("not present");
    // The check needs both read and write, against the process's real user and group IDs.
    if (::access(path.c_str(), R_OK | W_OK) == 0) return QStringLiteral("you may open it");
    // The device's group is named so the advice can be acted on; when the group database has no
    // entry, the numeric ID is shown instead.
    const group* owner = ::getgrgid(info.st_gid);
    const QString group =
        owner ? QString::fromLocal8Bit(owner->gr_name) : QString::number(info.st_gid);
    return QStringLiteral(
               "your user may not open it; ask the administrator to add it to the "
               "group \"%1\", then log in again")
        .arg(group);
}
