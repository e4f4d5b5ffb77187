#pragma once

// The two UE4 upload tools, of packages (page 12) and of materials (page 13), as the page manager reaches
// them.
class IF_WindowUE4UploadTool {
public:
    virtual ~IF_WindowUE4UploadTool() = default;

    // Clears the tool's inputs and refreshes its package-format check box before the window shows.
    virtual void RefreshThisUI() = 0;
};
