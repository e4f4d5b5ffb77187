/*
 * Describes the material tool and hands that description to the shared base window, which builds
 * the form from it and runs the checks and the upload.
 */
#include "WindowUE4UploadMatTool.h"

namespace {

Ue4ToolKind MaterialTool() {
    Ue4ToolKind kind;
    kind.pageId = 13;
    kind.windowTitle = QStringLiteral("UE4材质封包上传工具");
    kind.headTitle = QStringLiteral("UE4封包上传工具_材质");
    kind.nameLabel = QStringLiteral("材质名称");
    kind.thumbnailLabel = QStringLiteral("材质缩略图");
    kind.mainLabel = QStringLiteral("打包后material文件");
    kind.mainMessage = QStringLiteral("material文件输入不合适，请检查");
    kind.secondItems << QStringLiteral("选择分类");
    // The prompt above takes index 0, so category 7 sits at index 8.
    for (int category = 0; category < 50; ++category)
        kind.secondItems << QString::number(category);
    kind.secondMessage = QStringLiteral("请选择分类");
    return kind;
}

} // namespace

WindowUE4UploadMatTool::WindowUE4UploadMatTool(QWidget* parent)
    : WindowUE4UploadToolBase(parent, MaterialTool()) {
    setObjectName(QStringLiteral("WindowUE4UploadMatTool"));
}
