#pragma once

#include <QList>
#include <QWidget>

class QLabel;
namespace Json {
class Value;
}

// The detail popup's model data block: size, file size, SketchUp versions, price and upload time of
// the model, each "---" until a record fills it.
class IntPopupDetailAndDownload_Info : public QWidget {
    Q_OBJECT
public:
    explicit IntPopupDetailAndDownload_Info(QWidget* parent);

    // Fills the values from the model record ("measure", "skpSize", the checked "versions", "price",
    // "createdDate"); a missing member reads as empty text, 0 or false.
    void SetData(const Json::Value& record);
    // Every value back to "---": no model to describe.
    void Clear();

private:
    void InitThisUI();

    QList<QLabel*> m_values; // in the order of the captions
};
