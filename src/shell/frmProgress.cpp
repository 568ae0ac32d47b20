#include "shell/frmProgress.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/widgets/CentreOnScreen.h"
#include "platform/widgets/Twips.h"

frmProgress::frmProgress(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Loading Data Tables..."));
    // A title bar without system menu, close, minimise or maximise buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);

    progressBar_ = new QProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setRange(0, 100);
    progressBar_->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(progressBar_);
    setFixedSize(TwipsToPixelsX(4500, this), sizeHint().height());
}

void frmProgress::ShowWith(const QString& caption, int maximum) {
    setWindowTitle(caption);
    progressBar_->setRange(0, std::max(0, maximum));
    progressBar_->setValue(0);
    CentreOnScreen(*this);
    show();
    CentreOnScreen(*this);  // again, now that the frame is known
}

void frmProgress::closeEvent(QCloseEvent* event) {
    // Only the program unloads it, when the operation ends.
    event->ignore();
}

void frmProgress::keyPressEvent(QKeyEvent* event) {
    // Esc would reject a dialog; the window stays until its caller closes it.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
