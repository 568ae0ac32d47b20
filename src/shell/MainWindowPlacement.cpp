#include "shell/MainWindowPlacement.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>

#include "platform/SettingsStore.h"
#include "platform/Variant.h"
#include "platform/widgets/Twips.h"
#include "platform/widgets/WindowPlacement.h"

namespace {

const QString kPlacementSection = QStringLiteral("Default Settings");
const QString kLeftKey = QStringLiteral("Main Form Left");
const QString kTopKey = QStringLiteral("Main Form Top");
const QString kStateKey = QStringLiteral("Main Form Window State");
const QString kWidthKey = QStringLiteral("Main Form Width");
const QString kHeightKey = QStringLiteral("Main Form Height");

QString SingleText(double value) { return Variant::SingleToText(float(value)); }

double ReadTwips(const QString& key, bool isSize, double defaultValue) {
    return PlausibleTwips(
               SettingsStore::GetSetting(SettingsStore::kApplication, kPlacementSection, key),
               isSize)
        .value_or(defaultValue);
}

}  // namespace

void MainWindowPlacement::Restore(QMainWindow& window) {
    const double tx = TwipsPerPixelX(&window);
    const double ty = TwipsPerPixelY(&window);
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const double screenW = available.width() * tx;
    const double screenH = available.height() * ty;
    const double w = ReadTwips(kWidthKey, true, screenW);
    const double h = ReadTwips(kHeightKey, true, screenH);
    // Centred at the size it is about to take, so a first start lies wholly on the screen.
    const double left = ReadTwips(kLeftKey, false, (screenW - w) / 2);
    const double top = ReadTwips(kTopKey, false, (screenH - h) / 2);
    VariantError error{};
    int state = 2;
    const QString stateText =
        SettingsStore::GetSetting(SettingsStore::kApplication, kPlacementSection, kStateKey);
    if (!stateText.isEmpty()) {
        state = Variant(stateText).ToInteger(&error);
        if (error != VariantError{}) state = 2;
    }
    // The frame goes back where it stood (a window's position is its frame's), the inside at
    // the size it had: what Save wrote.
    const QRect placed =
        KeepOnScreen(QRect(TwipsToPixelsX(left, &window), TwipsToPixelsY(top, &window),
                           TwipsToPixelsX(w, &window), TwipsToPixelsY(h, &window)));
    window.move(placed.topLeft());
    window.resize(placed.size());
    if (state == 2) {
        window.setWindowState(Qt::WindowMaximized);
    } else if (state == 1) {
        window.setWindowState(Qt::WindowMinimized);
    } else {
        window.setWindowState(Qt::WindowNoState);
    }
}

QList<SettingsStore::Setting> MainWindowPlacement::Values(const QMainWindow& window) {
    const double tx = TwipsPerPixelX(&window);
    const double ty = TwipsPerPixelY(&window);
    int windowState = 0;
    if (window.isMinimized()) windowState = 1;
    if (window.isMaximized()) windowState = 2;
    // The frame's place and the inside's size: the measures Restore gives back as they were. The
    // frame's own size is the desktop's to choose, and known only once the window shows.
    const QPoint place = window.pos();
    QList<SettingsStore::Setting> values = {
        {kPlacementSection, kLeftKey, SingleText(place.x() * tx)},
        {kPlacementSection, kTopKey, SingleText(place.y() * ty)},
        {kPlacementSection, kStateKey, QString::number(windowState)}};
    if (windowState == 0) {
        values.append({kPlacementSection, kWidthKey, SingleText(window.width() * tx)});
        values.append({kPlacementSection, kHeightKey, SingleText(window.height() * ty)});
    }
    return values;
}
