/*
 * Creates the grid's cell editors and routes their keys to the grid, leaving the reading and
 * writing of cell values to TableGrid. createEditor limits the editor to the column's maxLength,
 * adds a drop-down arrow where the column has value items, and hands the new editor to the grid.
 * setEditorData fills the editor through SetEditorTextQuietly. setModelData does nothing, so Qt's
 * commit path never writes the model.
 */
#include "platform/widgets/GridDelegate.h"

#include <QAction>
#include <QKeyEvent>
#include <QStyle>

#include "platform/widgets/FilteredLineEdit.h"
#include "platform/widgets/TableGrid.h"

GridDelegate::GridDelegate(TableGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    (void)option;
    auto* editor = new FilteredLineEdit(parent);
    editor->setFrame(false);
    const auto& columns = grid_->Model().Columns();
    // A column index outside the model's column list keeps QLineEdit's default length limit.
    if (index.column() >= 0 && index.column() < columns.size()) {
        editor->setMaxLength(columns[index.column()].maxLength);
    }
    if (grid_->HasValueItems(index.column())) {
        // The drop-down button of a value-list cell.
        QAction* arrow = editor->addAction(grid_->style()->standardIcon(QStyle::SP_ArrowDown),
                                           QLineEdit::TrailingPosition);
        arrow->setObjectName(QStringLiteral("ValueListButton"));
        // The grid pointer is captured rather than this, and the grid is the connection's context,
        // so the slot goes away with the grid.
        TableGrid* grid = grid_;
        connect(arrow, &QAction::triggered, grid, [grid] { grid->ShowValueList(); });
    }
    grid_->EditorCreated(editor);
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* box = qobject_cast<FilteredLineEdit*>(editor);
    // An editor that is not a FilteredLineEdit gets no text.
    if (!box) return;
    grid_->SetEditorTextQuietly(box, index.data(Qt::EditRole).toString());
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    (void)editor, (void)model, (void)index;
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<FilteredLineEdit*>(object);
    if (!editor) return QStyledItemDelegate::eventFilter(object, event);
    switch (event->type()) {
        case QEvent::KeyPress:
            // Every key press in the editor goes to EditorKeyPress first, and its answer decides
            // whether the editor still sees the key.
            return grid_->EditorKeyPress(static_cast<QKeyEvent*>(event));
        case QEvent::ShortcutOverride: {
            // Keys the grid handles must reach it before any shortcut of the main window.
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab ||
                key->key() == Qt::Key_Backtab) {
                // Accepting the ShortcutOverride makes Qt deliver these keys to the editor as
                // ordinary key presses instead of firing a shortcut.
                event->accept();
                return true;
            }
            return false;
        }
        case QEvent::FocusOut:
            // Leaving the cell is the grid's business (it watches the focus as a whole).
            return false;
        default:
            return false;
    }
}
