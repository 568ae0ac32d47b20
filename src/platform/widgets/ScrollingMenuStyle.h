#pragma once

#include <QProxyStyle>

class QMenu;

// The application's style, except that a menu taller than the screen scrolls (arrows at its
// ends, the wheel, the arrow keys) instead of growing columns past the screen's edge: every item
// stays within reach, and an item the keys make active scrolls into view.
class ScrollingMenuStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // Gives `menu` a style of its own that scrolls; the menu owns it.
    static void Apply(QMenu& menu);

    int styleHint(StyleHint hint, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;

private:
    explicit ScrollingMenuStyle(QStyle* base);
};
