#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>

#include "platform/Expected.h"
#include "platform/Prompter.h"
#include "platform/SystemPath.h"

class CompilerLibraries;

// The host's side of the compiler control (libWVComp.so): creates the control by ProgID through
// the INI registry (falling back to the library in the program folder), loads the library once
// through the libraries it is handed (CompilerLibraries, the session's), calls members by dispatch
// id and turns the control's events into Qt signals. Texts cross as Windows-1252; a QByteArray
// crosses as it is: a file's name or folder as the system's bytes for it (SystemPath::Native),
// which the control's lines that quote it show as the name it is.
//
// The control stays alive for the whole of a call, even when a handler of one of its events
// deletes this object (the compile window closing while the compile runs); events after the
// deletion are dropped.
class CompilerControl : public QObject {
    Q_OBJECT

public:
    // Answers a message box of the control with the button pressed (1 = OK). The control shows
    // nothing itself: without a handler its boxes are answered OK unseen, so whoever runs it
    // hands one that shows them (BoxRequest).
    using MessageBoxHandler =
        std::function<int(const QString& text, const QString& title, quint32 style)>;
    // A box of the control as a message box shows it: the icon its `style` asks for, the
    // program's title when it gives none.
    static MessageBoxRequest BoxRequest(const QString& text, const QString& title, quint32 style);

    // `libraries` load the control's library; they outlive this.
    explicit CompilerControl(CompilerLibraries& libraries, QObject* parent = nullptr);
    ~CompilerControl() override;

    // Creates the control of `progId`; the failure that says why when it cannot be made.
    Expected<void> Create(const QString& progId = QStringLiteral("WVCOMP.WVCompCtrl.1"));
    // Lets go of the control (it ends its diagnostic files).
    void Release();

    // Calls a method by dispatch id (the library's own list, compiler/WVComp.h), arguments in
    // declaration order. `status` receives the
    // dispatch status (0 done); a failed call answers an invalid QVariant.
    QVariant Call(int dispid, const QVariantList& args = {}, qint32* status = nullptr);
    QVariant Property(int dispid, qint32* status = nullptr);
    // A property that holds a file's name or folder: the bytes the control holds.
    QByteArray NameProperty(int dispid, qint32* status = nullptr);
    bool SetProperty(int dispid, const QVariant& value, qint32* status = nullptr);

    void SetMessageBoxHandler(MessageBoxHandler handler) { messageBox_ = std::move(handler); }

    // What the registration file holds for a control: its library and class id.
    struct Registration {
        SystemPath library;  // empty when the control is not registered
        QString clsid;
    };
    // The registration of `progId` (empty when none). A failure that says so when the
    // registration file is there but no file that can be read (a named pipe...).
    static Expected<Registration> Registered(const QString& progId);

signals:
    void StatusMessage(int stype, int level, const QString& msg);
    void CLabelMessage(int number, const QString& message);

private:
    struct Handle;
    QVariant Invoke(int dispid, quint32 flags, const QVariantList& args, qint32* status,
                    bool bytesResult = false);
    int AnswerMessageBox(const QString& text, const QString& title, quint32 style);

    CompilerLibraries& libraries_;
    std::shared_ptr<Handle> handle_;
    MessageBoxHandler messageBox_;
};
