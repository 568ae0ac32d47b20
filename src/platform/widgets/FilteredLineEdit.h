#pragma once

#include <QLineEdit>
#include <functional>

// A line edit whose every inserted character passes a filter first: typed keys, pasted text
// (keyboard or context menu), input-method text and text set through InsertFiltered alike,
// so the box never holds a character the filter refuses. The filter sees the box as it is
// before each character goes in (text and selection), and may convert the character.
class FilteredLineEdit : public QLineEdit {
    Q_OBJECT
public:
    // Answers false to refuse the character; may change it.
    using Filter = std::function<bool(QChar& ch)>;

    explicit FilteredLineEdit(QWidget* parent = nullptr);
    void SetFilter(Filter filter) { filter_ = std::move(filter); }
    // Inserts `text` at the cursor, replacing the selection, one filtered character at a time.
    void InsertFiltered(const QString& text);

signals:
    // A key press has been handled by the box (after its event filters, which may have handled
    // part of it, and the box itself).
    void KeyTaken();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    Filter filter_;
};
