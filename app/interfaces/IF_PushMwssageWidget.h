#pragma once

// The pushed-message window (page 5) as the page manager reaches it; made without parent on first use.
class IF_PushMwssageWidget {
public:
    virtual ~IF_PushMwssageWidget() = default;

    // Shows the pushed messages whose pictures have been downloaded.
    virtual void LoadMessage() = 0;
};
