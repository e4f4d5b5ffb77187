#pragma once

#include "WindowUE4UploadToolBase.h"

// The UE4 material upload tool (page 13, "UE4材质封包上传工具"): one material .uasset with its icon, its
// description and every package it refers to, in a category.
class WindowUE4UploadMatTool : public WindowUE4UploadToolBase {
    Q_OBJECT
public:
    explicit WindowUE4UploadMatTool(QWidget* parent = nullptr);
};
