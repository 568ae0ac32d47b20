#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;

// "Processing ...": the small window in which the test compile shows its stages (through
// NewsWindowStages). It has no logic of its own; the command loads it, every stage writes its
// text into lblMsg, and only the writing of the new sequence shows and drives ProgressBar1.
//
// One window at a time: Load makes it (centred on its owner) when none is loaded and answers
// it; Unload closes and deletes it.
class frmNews : public QDialog {
public:
    // Designed size, in twips.
    static constexpr double kWidth = 6435;
    static constexpr double kHeight = 720;

    static frmNews& Load(QWidget* owner = nullptr);
    // The loaded window, or nullptr.
    static frmNews* Loaded();
    static void Unload();

    ~frmNews() override;

    // The stages run outside the event loop: each change below paints at once.
    // lblMsg := text.
    void SetMessage(const QString& text);
    // lblMsg := text, and ProgressBar1 shown at 0 of 0..`maximum`.
    void StartProgress(const QString& text, int maximum);
    void SetProgress(int value);
    QString Message() const;

    QLabel* lblMsg = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

private:
    explicit frmNews(QWidget* owner);
};
