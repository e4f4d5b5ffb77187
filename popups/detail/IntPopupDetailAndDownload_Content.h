#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The detail popup's description block: a heading over the model's description, "暂无内容" when it has none.
class IntPopupDetailAndDownload_Content : public QWidget {
    Q_OBJECT
public:
    explicit IntPopupDetailAndDownload_Content(QWidget* parent);

    // The description, or "暂无内容" when it is empty.
    void SetText(const QString& text);

private:
    void InitThisUI();

    QLabel* m_text = nullptr;
};
