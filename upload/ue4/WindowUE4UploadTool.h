#pragma once

#include "WindowUE4UploadToolBase.h"

class WindowUE4UploadTool_MatEdit;

// The UE4 model upload tool (page 12, "UE4封包上传工具_模型"): one mesh .uasset with its icon, description,
// materials, combo folder and every package they refer to, for a space.
class WindowUE4UploadTool : public WindowUE4UploadToolBase {
    Q_OBJECT
public:
    explicit WindowUE4UploadTool(QWidget* parent = nullptr);

    // Null until "编辑材质" first opened it.
    WindowUE4UploadTool_MatEdit* GetMatEdit() const { return m_matEdit; }

public slots:
    void slot_click_mat_modify();

protected:
    void AddMaterials(Ue4PackageInput& input) const override;
    void ClearMaterials() override;

private:
    WindowUE4UploadTool_MatEdit* m_matEdit = nullptr;
};
