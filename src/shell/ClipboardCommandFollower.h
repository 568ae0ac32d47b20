#pragma once

#include <QObject>
#include <functional>

class QMdiArea;

// Has Cut, Copy and Paste follow what decides their enabling: the clipboard's content, the
// window the user works in, the document's state and the selection, which only the user's keys
// and mouse or a command they start change. Each such change asks for one update, run once the
// event that caused it is done (many changes in a row give one update).
class ClipboardCommandFollower final : public QObject {
public:
    ClipboardCommandFollower(QMdiArea& area, std::function<void()> update, QObject* parent);
    ~ClipboardCommandFollower() override;
    ClipboardCommandFollower(const ClipboardCommandFollower&) = delete;
    ClipboardCommandFollower& operator=(const ClipboardCommandFollower&) = delete;

    // Asks for an update after the present event.
    void Follow();
    // While held (a long import), nothing is updated; released, the commands are updated once.
    void SetHeld(bool held);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Run();

    std::function<void()> update_;
    bool pending_ = false;
    bool held_ = false;
};
