#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The detail popup's tag block: "标签：" and the model's tags, cut to 50 full-width characters.
class IntPopupDetailAndDownload_Remark : public QWidget {
    Q_OBJECT
public:
    explicit IntPopupDetailAndDownload_Remark(QWidget* parent);

    // The "label" text of the record.
    void SetData(const QString& tags);

private:
    void InitThisUI();

    QLabel* m_text = nullptr;
};
