#pragma once

#include "editors/common/TableEditorWindow.h"
#include "editors/sequence/IMessageWindow.h"

// The Messages window: MAIN's numbered operator messages, whichever netlist is current. Message
// texts are free text (blanks and "~" go in as typed). Every stored row raises
// m_messagesChanged, which the Sequence window reads to refresh the message texts it shows.
class frmMessageTable final : public TableEditorWindow, public IMessageWindow {
    Q_OBJECT
public:
    frmMessageTable();
    static TableEditorDescription Describe();

    // Set by every stored row; the Sequence window clears it once it has refreshed.
    bool m_messagesChanged = false;
    bool MessagesChanged() const override { return m_messagesChanged; }
    void ClearMessagesChanged() override { m_messagesChanged = false; }

    void CopyLines() override;

protected:
    KeyDecision KeyPress(int16_t key) override;
    void AfterUpdate() override;
};
