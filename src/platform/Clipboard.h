#pragma once

#include <QString>
#include <optional>

// The system clipboard's plain text. The program installs the one over QClipboard; until one
// is installed (headless code, tests) an in-memory clipboard answers.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    // The clipboard's text ("" when it holds none); nullopt when it cannot be read.
    virtual std::optional<QString> Text() = 0;
    virtual void SetText(const QString& text) = 0;

    // The current clipboard. Never null.
    static Clipboard* Current();
    // Installs `clipboard` (not owned; nullptr restores the in-memory one). Answers the
    // previous one.
    static Clipboard* SetCurrent(Clipboard* clipboard);
};
