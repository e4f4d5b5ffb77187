#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The detail popup's tag block: "标签：" and the model's tags, cut to 50 full-width characters.
class IntPopupDetailAndDownload_Remark : public QWidget {
    Q_OBJECT
public:
    explicit IntPopupDetailAndDownload_Remark(QWidget* parent);

    // The "label" text of the record. The tags run on one line as far as the block may grow (its maximum
    // width, and 250 pixels for the tags at most) and wrap only beyond.
    void SetData(const QString& tags);

private:
    void InitThisUI();

    QLabel* m_heading = nullptr;
    QLabel* m_text = nullptr;
};
