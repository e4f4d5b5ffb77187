/*
 * Configures the shared upload window for models and adds a material page to it. The page is
 * created when first opened and then kept; the base window collects its materials when an upload
 * starts and has it reset when the inputs are cleared.
 */
#include "WindowUE4UploadTool.h"
#include "Ue4PackageBuilder.h"
#include "WindowUE4UploadTool_MatEdit.h"

#include <QPushButton>

namespace {

Ue4ToolKind ModelTool() {
    Ue4ToolKind kind;
    kind.modelTool = true;
    kind.pageId = 12;
    kind.windowTitle = QStringLiteral("UE4封包上传工具_模型");
    kind.headTitle = QStringLiteral("UE4封包上传工具_模型");
    kind.nameLabel = QStringLiteral("名字");
    kind.thumbnailLabel = QStringLiteral("缩略图");
    kind.mainLabel = QStringLiteral("打包后mesh文件");
    kind.mainMessage = QStringLiteral("mesh文件输入不合适，请检查");
    kind.secondItems << QStringLiteral("选择空间") << QStringLiteral("0") << QStringLiteral("1")
                     << QStringLiteral("2") << QStringLiteral("3") << QStringLiteral("4")
                     << QStringLiteral("5") << QStringLiteral("combo");
    kind.secondMessage = QStringLiteral("请选择空间");
    return kind;
}

} // namespace

WindowUE4UploadTool::WindowUE4UploadTool(QWidget* parent) : WindowUE4UploadToolBase(parent, ModelTool()) {
    setObjectName(QStringLiteral("WindowUE4UploadTool"));
    // The base constructor has already built the form, and it makes this button only because
    // ModelTool sets modelTool.
    connect(GetMatModifyButton(), &QPushButton::clicked, this, &WindowUE4UploadTool::slot_click_mat_modify);
}

void WindowUE4UploadTool::slot_click_mat_modify() {
    if (!m_matEdit) {
        m_matEdit = new WindowUE4UploadTool_MatEdit(this);
        m_matEdit->setGeometry(0, 0, GetWidth(), GetHeight());
        m_matEdit->raise();
    }
    m_matEdit->show();
}

void WindowUE4UploadTool::AddMaterials(Ue4PackageInput& input) const {
    // If the page was never opened, the input keeps its defaults: hasMaterialPage false and no
    // materials.
    if (!m_matEdit)
        return;
    input.hasMaterialPage = true;
    input.layerCountText = m_matEdit->GetLayerCountText();
    input.materials = m_matEdit->GetMaterials();
}

void WindowUE4UploadTool::ClearMaterials() {
    if (m_matEdit)
        m_matEdit->ResetMaterials();
}
