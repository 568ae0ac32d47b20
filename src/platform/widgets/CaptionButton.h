#pragma once

#include <QPushButton>

// A push button as wide as its caption needs and no wider: the style's minimum width for
// text buttons (80 pixels and more) is left out, so that a row of short captions ("Add",
// "Ins", "Del") fits a narrow window. The height is the style's.
class CaptionButton final : public QPushButton {
    Q_OBJECT
public:
    explicit CaptionButton(const QString& caption, QWidget* parent = nullptr)
        : QPushButton(caption, parent) {}

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
};
