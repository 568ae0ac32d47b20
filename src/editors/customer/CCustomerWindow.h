#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class Document;
class QCloseEvent;
class QKeyEvent;

// What the customer edition's data windows share: a fixed-size window without title-bar
// buttons, centred on the main window, one instance at a time, loaded on each show and left
// only through its own Exit (Escape does nothing). Each window adds its controls, its Load and
// what it stores of what it shows. A window edits the lists of the document it was opened on,
// the session's open one, handed by the command that shows it; it closes with that document.
class CCustomerWindow : public QDialog {
    Q_OBJECT
public:
    // Shows the single instance of W without waiting for it (loading a new one when none is
    // open) and answers it.
    template <class W>
    static W* ShowModeless(Document& document) {
        W* window = Instance<W>(document);
        window->Present(false);
        return window;
    }
    // Shows the single instance of W and waits until it is closed.
    template <class W>
    static void ShowModal(Document& document) {
        Instance<W>(document)->Present(true);
    }
    // The open instance of W, or nullptr.
    template <class W>
    static W* Find() {
        for (const QPointer<CCustomerWindow>& open : OpenWindows()) {
            if (auto* w = qobject_cast<W*>(open.data())) return w;
        }
        return nullptr;
    }
    // Closes every open customer window through its unload.
    static void CloseAll();
    // Has every open customer window store what it shows and has not stored yet; false when
    // one holds a text a document cannot store (said in a box, the window kept as it is).
    static bool StoreAll();

protected:
    CCustomerWindow(Document& document, const QString& caption, int widthTwips, int heightTwips,
                    QWidget* owner);
    ~CCustomerWindow() override;

    // Fills the controls from the document's lists, before the window first shows.
    virtual void Load() = 0;
    // Puts into the document's lists what the window shows and has not stored yet; before a
    // save or a question about saving, and as the window closes. False when a text shown
    // cannot be stored: nothing is, and a box said why.
    virtual bool StoreShown() { return true; }
    // Runs once as the window closes, whatever closes it, after StoreShown.
    virtual void Unload() {}

    // The document whose lists the window shows and edits.
    Document& Doc() const { return document_; }

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

public:
    // Accept and reject close a dialog without a close event: they unload it too.
    void done(int result) override;

private:
    template <class W>
    static W* Instance(Document& document) {
        if (W* open = Find<W>()) return open;
        W* window = new W(document, OwnerWindow());
        window->Loaded();
        return window;
    }
    void RunUnload();
    static QList<QPointer<CCustomerWindow>>& OpenWindows();
    static QWidget* OwnerWindow();
    void Loaded();
    void Present(bool modal);

    Document& document_;
    bool unloaded_ = false;
    bool closingAll_ = false;  // closed with its document: no text of it can keep it open
};
