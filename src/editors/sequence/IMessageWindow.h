#pragma once

// The Messages window as the Sequence window asks it: whether rows were stored since the
// Sequence window last refreshed the message texts it shows.
class IMessageWindow {
public:
    virtual ~IMessageWindow() = default;

    virtual bool MessagesChanged() const = 0;
    // The Sequence window refreshed its texts.
    virtual void ClearMessagesChanged() = 0;
};
