/*
 * Opens the program's outside helpers and its single windows: the label program, the help file,
 * the About window, the debug window and the memory window. The About and help windows are held
 * per session through QPointer holders owned by the session's shell layer. A later request reuses
 * the open window, and a new one is made once the old one has been destroyed. The help file goes
 * to the program's own help window when it is HTML, otherwise to a compiled help viewer or the
 * system's opener, and finally to the built-in manual when nothing can show it.
 */
#include "shell/modToolsCommands.h"

#include <QPointer>
#include <QStandardPaths>

#include "platform/ExternalProgram.h"
#include "platform/NativeFiles.h"
#include "platform/Prompter.h"
#include "platform/SessionServices.h"
#include "platform/SettingsStore.h"
#include "platform/widgets/Launcher.h"
#include "shell/HelpChoice.h"
#include "shell/HelpFolder.h"
#include "shell/frmA.h"
#include "shell/frmAbout.h"
#include "shell/frmHelp.h"
#include "shell/frmMem.h"

namespace {

// The session's one About window.
struct AboutWindow {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Shell;
    // The pointer becomes null once the window is destroyed, which tells ShowAbout to make a new
    // one.
    QPointer<frmAbout> open;
};
QPointer<frmAbout>& About() { return SessionServices::Current().Own<AboutWindow>().open; }

// The session's one help window; it has no owner, so the session's end closes it.
struct HelpWindow {
    static constexpr SessionLayer kSessionLayer = SessionLayer::Shell;
    QPointer<frmHelp> open;
    HelpWindow() = default;
    HelpWindow(const HelpWindow&) = delete;
    HelpWindow& operator=(const HelpWindow&) = delete;
    // Copying is deleted because a copy's destructor would delete the same window a second time.
    ~HelpWindow() { delete open.data(); }
};
QPointer<frmHelp>& Help() { return SessionServices::Current().Own<HelpWindow>().open; }

bool IsHtml(const SystemPath& file) {
    const QString name = file.FileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return false;
    // Only the last suffix counts: "guide.htm" and "Guide.HTML" are HTML, and "help.html.chm" is
    // not.
    const QString suffix = name.mid(dot + 1);
    return suffix.compare(QStringLiteral("html"), Qt::CaseInsensitive) == 0 ||
           suffix.compare(QStringLiteral("htm"), Qt::CaseInsensitive) == 0;
}

// `cause`: what is wrong with the help file and what to do, as HelpFolder::Fault says it.
void HelpFileNotFound(const QString& cause) {
    MsgBox(QStringLiteral("Help File Not Found\n") + cause);
}

}  // namespace

QString LabelApplication() {
    // Falls back to kDefaultLabelApplication when the setting is missing.
    return SettingsStore::GetSetting(
        SettingsStore::kApplication, QStringLiteral("Outside Programs"),
        QStringLiteral("Label Application"), QString::fromLatin1(kDefaultLabelApplication));
}

void StartLabels() {
    MsgBox(QStringLiteral("This application creates labels for Quarvel Printers.\n"
                          "Print labels with the PLABEL Sequence Commands.\n"
                          "\n"
                          "For label stock and printers, contact your Quarvel representative;\n"
                          "for the label software, contact Kwintory support."),
           MsgButtons::OKOnly, MsgIcon::Information, QStringLiteral("Create Labels"));
    const QString program = LabelApplication();
    const SystemPath path(program);
    // A path, taken as it is (a bare name is no program of the folder the program runs in).
    if (program.contains(u'/') && !ExternalProgram::Find(program).isEmpty()) {
        Launcher::Current().StartProgram(program, {QStringLiteral("/LBL")});
        return;
    }
    // The folder named in the box is the parent of the setting's value made absolute.
    MsgBox(QStringLiteral("The application to create labels CANNOT be found.\n"
                          "Kwintory must be installed to %1.\n"
                          "\n"
                          "Please re-install Kwintory to the proper location.\n"
                          "(If Kwintory is currently installed, uninstall first.)")
               .arg(path.Absolute().Parent().Shown()),
           MsgButtons::OKOnly, MsgIcon::Critical, QStringLiteral("Kwintory Software Not Found"));
}

QString CompiledHelpViewer() {
    // The first of these names found on the search path wins. When none is found the result is an
    // empty string.
    for (const char* name : {"xchm", "kchmviewer", "chmsee", "okular"}) {
        const QString found = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!found.isEmpty()) return found;
    }
    return {};
}

void ShowHelpTopics() {
    const SystemPath file = HelpChoice::Current().HelpFile;
    // A missing or empty help file shows HelpFolder's fault for it and stops there.
    if (file.IsEmpty() || !IsFileAt(file)) return HelpFileNotFound(HelpFolder::Fault(file));
    if (IsHtml(file)) return ShowHelpWindow(file, QString());
    // UseWinHelp skips the viewer search, so the file goes to the system's opener. Any file that
    // does not end in .chm goes there too, even when a viewer exists.
    const QString viewer = HelpChoice::Current().UseWinHelp ? QString() : CompiledHelpViewer();
    const bool started =
        !viewer.isEmpty() && file.FileName().endsWith(QStringLiteral(".chm"), Qt::CaseInsensitive)
            ? Launcher::Current().StartProgram(viewer, {file.Text()})
            : Launcher::Current().OpenFile(file);
    if (started) return;
    // Nothing on this desktop shows that file: the manual the program shows itself.
    const SystemPath manual = HelpManualFile();
    const QString fault = HelpFolder::Fault(manual);
    // An empty fault means the manual can be shown. Otherwise the box says both that no program
    // shows the help file and what is wrong with the manual.
    if (fault.isEmpty()) return ShowHelpWindow(manual, QString());
    MsgBox(QStringLiteral("Help File Not Found\nNo program on this computer shows %1, and the "
                          "manual ")
               .arg(file.Shown()) +
           fault);
}

void ShowHelpWindow(const SystemPath& file, const QString& topic) {
    // The file is checked before the window is made, so a faulty file never creates the help
    // window.
    if (const QString fault = HelpFolder::Fault(file); !fault.isEmpty()) {
        return HelpFileNotFound(fault);
    }
    QPointer<frmHelp>& help = Help();
    // The window is made with no parent on first use and is reused for later topics.
    if (!help) help = new frmHelp(nullptr);
    help->ShowTopic(file, topic);
}

void CloseHelpWindow() {
    // Does nothing when the help window was never made or has been destroyed.
    if (frmHelp* help = Help().data()) help->close();
}

void ShowAbout() {
    QPointer<frmAbout>& about = About();
    if (!about) about = new frmAbout(nullptr);
    about->show();
    about->raise();
    about->activateWindow();
}

void CloseAbout() {
    if (frmAbout* about = About().data()) about->close();
}

void ShowDebugWindow(QWidget* owner) {
    frmA* debug = frmA::Instance();
    // A new window is made only when frmA::Instance gives none, and `owner` becomes its parent.
    if (!debug) debug = new frmA(owner);
    debug->show();
    debug->raise();
}

void HideDebugWindow() { delete frmA::Instance(); }

void ShowMemoryStatus(QWidget* owner) {
    auto* memory = new frmMem(owner);  // deletes itself on close
    // exec blocks until the window closes, and application modality keeps input away from the
    // other windows meanwhile.
    memory->setWindowModality(Qt::ApplicationModal);
    memory->exec();
}
