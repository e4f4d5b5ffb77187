#pragma once

// The user-setting window (page 9) as the page manager reaches it; made without parent on first use.
class IF_WindowUserSetting {
public:
    virtual ~IF_WindowUserSetting() = default;

    // Fills the window from the user's settings.
    virtual void LoadSettings() = 0;
};
