/*
 * Makes dialogs fixed in size, with a title bar that holds only the title, and keeps them wide
 * enough to show that title. TitleBarWidth estimates the frame's width from the bold title-bar
 * font and the bar height. KeepTitleWhole turns that width into a spacer in the layout, or into a
 * minimum width when the layout is neither a grid nor vertical. LayOutFixedDialog builds the body
 * and button row before MakeFixedDialog runs, because the spacer needs a layout to go into.
 */
#include "platform/widgets/FixedDialog.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QVBoxLayout>
#include <algorithm>

void MakeFixedDialog(QDialog* dialog) {
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // SetFixedSize pins the dialog to its layout's size, so the user cannot resize it.
    if (QLayout* layout = dialog->layout()) layout->setSizeConstraint(QLayout::SetFixedSize);
    KeepTitleWhole(dialog);
}

int TitleBarWidth(const QWidget* window) {
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    QStyleOptionTitleBar option;
    option.initFrom(window);
    const int bar =
        std::max(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, window),
                 QFontMetrics(font).height() + 8);
    // The icon at the left, minimize, maximize and close at the right, a margin at each end.
    const int width = QFontMetrics(font).horizontalAdvance(window->windowTitle()) + 5 * bar;
    const QScreen* screen = window->screen();
    return screen ? std::min(width, screen->availableGeometry().width()) : width;
}

void KeepTitleWhole(QDialog* dialog) {
    QLayout* layout = dialog->layout();
    if (!layout) return;
    const QMargins margins = layout->contentsMargins();
    // The layout adds its own left and right margins around the spacer, so they are taken off: 320
    // with margins of 11 and 11 gives a strut of 298.
    const int strut = TitleBarWidth(dialog) - margins.left() - margins.right();
    if (strut <= 0) return;
    auto* item = new QSpacerItem(strut, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        // The strut goes in a new last row that spans every column (at least one), so it widens
        // the grid without sitting beside any control.
        grid->addItem(item, grid->rowCount(), 0, 1, std::max(grid->columnCount(), 1));
    } else if (auto* box = qobject_cast<QBoxLayout*>(layout);
               box && (box->direction() == QBoxLayout::TopToBottom ||
                       box->direction() == QBoxLayout::BottomToTop)) {
        box->addSpacerItem(item);
    } else {
        delete item;
        // A horizontal or other layout never took the spacer, so it is deleted and the full width
        // becomes the dialog's minimum instead.
        dialog->setMinimumWidth(TitleBarWidth(dialog));
    }
}

OkCancelButtons LayOutFixedDialog(QDialog* dialog, QWidget* body, const QString& okCaption,
                                  QWidget* leftButton) {
    OkCancelButtons buttons{new QPushButton(okCaption, dialog),
                            new QPushButton(QStringLiteral("&Cancel"), dialog)};
    buttons.cmdOK->setObjectName(QStringLiteral("cmdOK"));
    buttons.cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    auto* row = new QHBoxLayout;
    if (leftButton) row->addWidget(leftButton);
    row->addStretch();
    row->addWidget(buttons.cmdOK);
    row->addWidget(buttons.cmdCancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(body);
    layout->addLayout(row);
    MakeFixedDialog(dialog);
    return buttons;
}
