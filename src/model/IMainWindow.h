#pragma once

#include <QString>
#include <QStringList>

#include "platform/SessionServices.h"

// What the data model must show through the main window (frmMDImain): the status and debug
// lines and the Sequence button. What changed in
// the document is announced instead (DocumentAnnouncer), and the window follows. The shell
// implements it and installs it (IMainWindow::Install); until then nothing is shown and every
// dialog is cancelled (tests install their own).
class IMainWindow : public CurrentService<IMainWindow> {
public:
    virtual ~IMainWindow() = default;

    // Status bar panels, counted from 1.
    virtual int PanelCount() const = 0;
    virtual void SetPanelText(int index, const QString& text) = 0;

    // Adds a line to the debug window's list (frmA.lstA).
    virtual void AddDebugLine(const QString& line) = 0;

    // True: hide MAIN's Sequence window, button in its Show state; false: the reverse.
    virtual void ShowHideButton(bool hide) = 0;
};

template <>
IMainWindow& CurrentService<IMainWindow>::StandIn();
