/*
 * Restores and saves the geometry of the table windows and their grid column widths in the
 * application settings store, under one section per window caption, with every measure in twips.
 * LoadFormSettings first seeds all window sections from VORN.DEF when its own section has no
 * Height. It then applies the stored state, column widths, height and position, or wizard sizing
 * while the wizard runs. SaveFormSettings stores the state, the normal-state rectangle and the
 * widths of visible columns; while HoldSaves is active these are gathered and written by the last
 * WriteHeldSaves. SaveTableDefaults and LoadTableDefaults convert between window rectangles and
 * fractions of the main window's size.
 */
#include "shell/CTableLayout.h"

#include <QHeaderView>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableView>
#include <QToolBar>
#include <algorithm>
#include <utility>

#include "compile/windows/IWizard.h"
#include "document/modFileCauses.h"
#include "document/modSupportFiles.h"
#include "document/modUserFiles.h"
#include "editors/common/ITableForm.h"
#include "editors/common/TableWindowRegistry.h"
#include "model/CNetList.h"
#include "model/CTable.h"
#include "model/Document.h"
#include "platform/FileAccess.h"
#include "platform/Paths.h"
#include "platform/Prompter.h"
#include "platform/SettingsStore.h"
#include "platform/Variant.h"
#include "platform/widgets/IGrid.h"
#include "platform/widgets/MdiHost.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowPlacement.h"
#include "shell/SessionDocument.h"
#include "shell/frmWizard.h"

namespace {

using namespace WindowPlacementKeys;
const QString kDefaultsFile = QStringLiteral("VORN.DEF");
const QString kDefaultsTitle = QStringLiteral("Abort Default Save");
// The defaults file has a line per table kind, in TableIndex order.
constexpr int kDefaultWindows = TableDescription::kCount;
constexpr int kSequenceIndex = int(TableKind::Sequence);
// The narrowest a restored column gets.
constexpr double kMinColumnWidth = 250;

// Keys use the model column index, hidden columns included, so a column keeps its key whatever is
// hidden.
QString ColumnKey(int col) { return QStringLiteral("DBGrid Column%1 Width").arg(col); }

QString Get(const QString& section, const QString& key) {
    return SettingsStore::GetSetting(SettingsStore::kApplication, section, key);
}

// A measure to store; the values put together are written at once (SaveSettings).
void Put(QList<SettingsStore::Setting>& values, const QString& section, const QString& key,
         double value) {
    // Measures are stored as single-precision text, so some precision is lost.
    values.append({section, key, Variant::SingleToText(float(value))});
}

// A stored measure, nullopt when it could describe no window (see PlausibleTwips).
std::optional<double> ReadSingle(const QString& section, const QString& key, bool isSize) {
    return PlausibleTwips(Get(section, key), isSize);
}

int ReadState(const QString& section) {
    const QString text = Get(section, kState);
    // A blank or unparsable state reads as 0, which is the normal window state.
    if (text.trimmed().isEmpty()) return 0;
    VariantError error{};
    const int16_t value = Variant(text).ToInteger(&error);
    return error == VariantError{} ? value : 0;
}

// MAIN's window of a table when it has been built (a window not built yet has no frame to
// measure, and its section is named by its table).
ITableForm* MainForm(int tableIndex) {
    const Document* document = OpenState();
    // Without a document or a main netlist there is no window, and the section falls back to the
    // table's own caption.
    const CTable* table = document && document->MainNetlist()
                              ? document->MainNetlist()->GetTable(int16_t(tableIndex))
                              : nullptr;
    return table ? TableWindowRegistry::Find(table) : nullptr;
}

QString SectionOf(ITableForm* form, int tableIndex) {
    return form ? form->Caption() : CTable::CaptionOf(tableIndex);
}

void DefaultsFailed(const QString& text) {
    MsgBox(text, MsgButtons::OKOnly, MsgIcon::Critical, kDefaultsTitle);
}

// The numbers of VORN.DEF in file order, separated by commas or line breaks. Reading stops at
// the first field that is no number: what came before it is still used.
QList<double> DefaultNumbers(const QByteArray& bytes) {
    QList<double> numbers;
    QByteArray text = bytes;
    // Lone CR and CRLF line ends both become line breaks, and the empty lines this creates are
    // skipped.
    text.replace('\r', '\n');
    for (const QByteArray& line : text.split('\n')) {
        if (line.trimmed().isEmpty()) continue;
        for (const QByteArray& field : line.split(',')) {
            bool ok = false;
            const double value = field.trimmed().toDouble(&ok);
            // For example, "0.1,0.2,x,0.4" yields only 0.1 and 0.2.
            if (!ok) return numbers;
            numbers << value;
        }
    }
    return numbers;
}

}  // namespace

CTableLayout::CTableLayout(QMainWindow& mainWindow, QToolBar& mainToolbar)
    : main_(mainWindow), toolbar_(mainToolbar) {}

QWidget* CTableLayout::FrameOf(ITableForm& form) {
    if (!form.IsLoaded()) return nullptr;
    if (QMdiArea* area = MdiHost::Area()) {
        // This finds the MDI sub-window that holds this form; a form outside the MDI area is its
        // own frame.
        for (QMdiSubWindow* sub : area->subWindowList()) {
            if (TableFormOfChild(sub) == &form) return sub;
        }
    }
    return form.Widget();
}

QTableView* CTableLayout::GridOf(ITableForm& form) {
    IGrid* grid = form.Grid();
    return grid ? grid->View() : nullptr;
}

double CTableLayout::GridTop(QWidget* frame, QTableView* grid) {
    if (!grid) return 0;
    // A window not shown yet has not laid out its content.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(frame); sub && sub->widget()) {
        // Layouts are activated so that mapTo gives the final offset of the grid even before the
        // window is shown.
        if (QLayout* layout = sub->layout()) layout->activate();  // the title bar's room
        if (QLayout* layout = sub->widget()->layout()) layout->activate();
    } else if (QLayout* layout = frame->layout()) {
        layout->activate();
    }
    return PixelsToTwipsY(grid->mapTo(frame, QPoint(0, 0)).y(), frame);
}

double CTableLayout::MainWidth() const {
    return PixelsToTwipsX(main_.frameGeometry().width(), &main_);
}

double CTableLayout::MainHeight() const {
    return PixelsToTwipsY(main_.frameGeometry().height(), &main_);
}

std::optional<QRectF> CTableLayout::StoredRect(const QString& section) {
    const std::optional<double> left = ReadSingle(section, kLeft, false);
    const std::optional<double> top = ReadSingle(section, kTop, false);
    const std::optional<double> width = ReadSingle(section, kWidth, true);
    const std::optional<double> height = ReadSingle(section, kHeight, true);
    // A single missing or implausible value discards the whole rectangle.
    if (!left || !top || !width || !height) return std::nullopt;
    return QRectF(*left, *top, *width, *height);
}

void CTableLayout::LoadFormSettings(ITableForm& form) {
    QWidget* frame = FrameOf(form);
    if (!frame) return;
    const QString section = form.Caption();
    // An empty Height marks a section that has never been stored, so the defaults of every window
    // section are loaded from VORN.DEF.
    if (Get(section, kHeight).isEmpty()) LoadTableDefaults();

    const bool wizard = IWizard::Running();
    if (!wizard) {
        const int windowState = ReadState(section);
        // State 1 means minimized and 2 maximized. Such a window keeps its state and gets no
        // stored geometry or column widths.
        if (windowState == 1 || windowState == 2) {
            frame->setWindowState(windowState == 1 ? Qt::WindowMinimized : Qt::WindowMaximized);
            return;
        }
        frame->setWindowState(Qt::WindowNoState);
    }

    QTableView* grid = GridOf(form);
    double total = 0;
    if (grid) {
        QHeaderView* header = grid->horizontalHeader();
        // The minimum section size is lowered so the header can show columns as narrow as
        // kMinColumnWidth.
        header->setMinimumSectionSize(
            std::min(header->minimumSectionSize(), TwipsToPixelsX(kMinColumnWidth, grid)));
        const QFontMetrics metrics(header->font());
        const int columns = grid->model() ? grid->model()->columnCount() : 0;
        for (int col = 0; col < columns; ++col) {
            if (!grid->isColumnHidden(col)) {
                double width = 0;
                if (wizard) {
                    const QString caption =
                        grid->model()->headerData(col, Qt::Horizontal).toString();
                    // The wizard sizes each column to its caption plus 250 twips and ignores
                    // stored widths.
                    width = PixelsToTwipsX(metrics.horizontalAdvance(caption), grid) + 250;
                } else {
                    // The stored width is used when present, otherwise the current width, but
                    // never less than kMinColumnWidth.
                    width = ReadSingle(section, ColumnKey(col), false)
                                .value_or(PixelsToTwipsX(grid->columnWidth(col), grid));
                    width = std::max(width, kMinColumnWidth);
                }
                grid->setColumnWidth(col, TwipsToPixelsX(width, grid));
                total += width;
            }
            // Every column adds 50 twips, even a hidden one. total is used only for the wizard's
            // window width.
            total += 50;
        }
        if (!grid->verticalHeader()->isHidden()) total += 200;
    }

    const double gridTop = GridTop(frame, grid);
    const std::optional<QRectF> stored = StoredRect(section);
    double height = 0;
    if (form.TableIndex() == kSequenceIndex) {
        const double mainHeight = MainHeight();
        // The Sequence window fills the main height minus 2300 twips when that leaves room. For
        // example, a main height of 12000 with gridTop 900 gives 9700; otherwise the height is
        // gridTop plus 100.
        height = gridTop + 2300 + 100 < mainHeight ? mainHeight - 2300 : gridTop + 100;
    } else {
        height = stored ? stored->height() : kDefaultHeight;
    }
    // The height always leaves at least 100 twips of grid below its top.
    height = std::max(height, gridTop + 100);

    double left = 0;
    double top = 0;
    double width = 0;
    if (wizard) {
        const IWizard* wizardWindow = IWizard::Installed();
        const double wizardRight =
            wizardWindow ? wizardWindow->LeftTwips() + wizardWindow->WidthTwips() : 0;
        // The window is centred in the space right of the wizard. For example, a main width of
        // 15000, a wizard right of 5000 and a width of 4000 give a gap of 5000 and a left of 8000,
        // so the window spans 8000 to 12000.
        const double gap = (MainWidth() - wizardRight) / 2;
        width = total + 200;
        // The window is placed two toolbar heights below the top.
        top = 2 * PixelsToTwipsY(toolbar_.height(), &main_);
        left = wizardRight + gap - width / 2;
    } else if (stored) {
        width = stored->width();
        top = stored->top();
        left = stored->left();
    } else {
        // No layout and no defaults: a window of our size, wholly inside the MDI area.
        const QWidget* area = frame->parentWidget() ? frame->parentWidget() : &main_;
        const double areaWidth = PixelsToTwipsX(area->width(), frame);
        const double areaHeight = PixelsToTwipsY(area->height(), frame);
        width = std::min(kDefaultWidth, areaWidth);
        // The height is clipped to the area, but never below the grid top plus 100 twips.
        height = std::max(std::min(height, areaHeight), gridTop + 100);
        left = 0;
        top = 0;
    }
    frame->setGeometry(TwipsToPixelsX(left, frame), TwipsToPixelsY(top, frame),
                       TwipsToPixelsX(width, frame), TwipsToPixelsY(height, frame));
}

void CTableLayout::FitGridToForm(ITableForm& form, bool resize) {
    // The window's layout keeps the grid fitted to the window below its buttons, which is what
    // the program asks for (FitGridsOnResize is always on): nothing is left to do here.
    (void)form, (void)resize;
}

void CTableLayout::SaveFormSettings(ITableForm& form) {
    // Nothing is saved while the wizard runs, so the wizard's sizing never replaces the user's
    // layout.
    if (IWizard::Running()) return;
    QWidget* frame = FrameOf(form);
    if (!frame) return;
    const QString section = form.Caption();
    // The state codes match ReadState: 1 is minimized, 2 is maximized and 0 is normal.
    const int windowState = frame->isMinimized() ? 1 : frame->isMaximized() ? 2 : 0;
    QList<SettingsStore::Setting> values = {{section, kState, QString::number(windowState)}};
    // The rectangle is stored only in the normal state, so a minimized or maximized window keeps
    // its last normal rectangle in the store.
    if (windowState == 0) {
        const QRect rect = frame->geometry();
        Put(values, section, kLeft, PixelsToTwipsX(rect.x(), frame));
        Put(values, section, kTop, PixelsToTwipsY(rect.y(), frame));
        Put(values, section, kWidth, PixelsToTwipsX(rect.width(), frame));
        Put(values, section, kHeight, PixelsToTwipsY(rect.height(), frame));
    }
    QTableView* grid = GridOf(form);
    const int columns = grid && grid->model() ? grid->model()->columnCount() : 0;
    for (int col = 0; col < columns; ++col) {
        const bool hidden = grid->isColumnHidden(col);
        const double width = hidden ? 0 : PixelsToTwipsX(grid->columnWidth(col), grid);
        // A hidden column's width is 0, which fails both tests, so hidden columns are not written
        // and keep their stored widths.
        if (!hidden || width > 200) Put(values, section, ColumnKey(col), width);
    }
    if (holds_ > 0) {
        // While holds are open, the values wait in held_ instead of being written.
        held_ << values;
        return;
    }
    SettingsStore::SaveSettings(SettingsStore::kApplication, values);
}

void CTableLayout::WriteHeldSaves(const QList<SettingsStore::Setting>& more) {
    held_ << more;
    // Only the call that brings holds_ to 0, or a call with no hold open, writes anything. After
    // two HoldSaves, the first WriteHeldSaves only drops holds_ to 1, and the second one writes.
    if (holds_ > 0 && --holds_ > 0) return;
    // The exchange empties held_ so that the next hold starts fresh.
    SettingsStore::SaveSettings(SettingsStore::kApplication, std::exchange(held_, {}));
}

void CTableLayout::LoadTableDefaults() {
    // Read as the other support files are: a named pipe there is not waited on.
    QByteArray bytes;
    QList<double> numbers;
    const Expected<SupportFileRead> read =
        ReadSupportFile(Paths::ProgramFile(kDefaultsFile), bytes);
    // Only an actual read supplies numbers; any other outcome leaves the list empty, and the loop
    // fails at the first window.
    if (read && *read == SupportFileRead::Read) {
        numbers = DefaultNumbers(bytes);
    }
    const double mainWidth = MainWidth();
    const double mainHeight = MainHeight();
    QList<SettingsStore::Setting> values;
    for (int n = 1; n <= kDefaultWindows; ++n) {
        // Window n needs 4n numbers. With 10 numbers, windows 1 and 2 are written and the error
        // appears at window 3.
        if (numbers.size() < 4 * n) {
            // The windows read before the fault keep their defaults.
            SettingsStore::SaveSettings(SettingsStore::kApplication, values);
            DefaultsFailed(QStringLiteral("Error reading Table Default File VORN.DEF"));
            return;
        }
        const QString section = SectionOf(MainForm(n), n);
        const int at = 4 * (n - 1);
        // The left, top, width and height fractions are scaled by the main window's outer width
        // and height.
        Put(values, section, kLeft, mainWidth * numbers.at(at));
        Put(values, section, kTop, mainHeight * numbers.at(at + 1));
        Put(values, section, kWidth, mainWidth * numbers.at(at + 2));
        Put(values, section, kHeight, mainHeight * numbers.at(at + 3));
    }
    SettingsStore::SaveSettings(SettingsStore::kApplication, values);
}

QRectF CTableLayout::PresentRect(ITableForm* form, int tableIndex) {
    // Only a loaded frame in the normal state reports its own geometry; any other case uses the
    // stored rectangle or the default size.
    if (QWidget* frame = form ? FrameOf(*form) : nullptr;
        frame && !frame->isMinimized() && !frame->isMaximized()) {
        const QRect rect = frame->geometry();
        return QRectF(PixelsToTwipsX(rect.x(), frame), PixelsToTwipsY(rect.y(), frame),
                      PixelsToTwipsX(rect.width(), frame), PixelsToTwipsY(rect.height(), frame));
    }
    return StoredRect(SectionOf(form, tableIndex))
        .value_or(QRectF(0, 0, kDefaultWidth, kDefaultHeight));
}

void CTableLayout::SaveTableDefaults() {
    const double mainWidth = MainWidth();
    const double mainHeight = MainHeight();
    QByteArray text;
    for (int n = 1; n <= kDefaultWindows; ++n) {
        const QRectF rect = PresentRect(MainForm(n), n);
        // Each edge is divided by the main size, the inverse of LoadTableDefaults. For example, a
        // left of 1500 in a width of 15000 is stored as 0.1.
        const QStringList fields = {Variant::SingleToText(float(rect.left() / mainWidth)),
                                    Variant::SingleToText(float(rect.top() / mainHeight)),
                                    Variant::SingleToText(float(rect.width() / mainWidth)),
                                    Variant::SingleToText(float(rect.height() / mainHeight))};
        // Each window gets one CRLF-ended line of four comma-separated fractions, the format
        // DefaultNumbers reads.
        text += fields.join(QLatin1Char(',')).toLatin1() + "\r\n";
    }
    const SystemPath path = Paths::ProgramFile(kDefaultsFile);
    const FileAccess& access = FileAccess::Current();
    // If the write is refused, the message adds the cause that WriteFailureCause gives for this
    // path.
    if (const UserFileRefusal refusal = WriteUserFile(access, path, text); refusal.Refused()) {
        DefaultsFailed(QStringLiteral("Error writing Table Default File VORN.DEF") + u'\n' +
                       WriteFailureCause(access, path, refusal));
    }
}
