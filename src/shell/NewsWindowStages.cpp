#include "shell/NewsWindowStages.h"

#include "platform/MessageReport.h"
#include "shell/frmNews.h"

// Modeless: the stages show while the command runs on.
NewsWindowStages::NewsWindowStages(QWidget* owner) { frmNews::Load(owner).show(); }

NewsWindowStages::~NewsWindowStages() { frmNews::Unload(); }

void NewsWindowStages::Show(const QString& text) { frmNews::Load().SetMessage(text); }

void NewsWindowStages::StartProgress(const QString& text, int maximum) {
    if (frmNews* window = frmNews::Loaded()) window->StartProgress(text, maximum);
}

void NewsWindowStages::SetProgress(int value) {
    if (frmNews* window = frmNews::Loaded()) window->SetProgress(value);
}

// Over the window, which keeps the ending stage's text meanwhile.
void NewsWindowStages::Tell(MessageReport& told) { told.Show(); }
