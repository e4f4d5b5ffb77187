#pragma once

#include <QString>
#include <QWidget>

class MyHttpPicQlabel;
class QLabel;
namespace Json {
class Value;
}

// One similar model under the detail popup's pictures: its picture and its name. It stays hidden until its
// picture is on disk; a click on the picture names the model.
class IntPopupDetailAndDownload_RecommendModel_Item : public QWidget {
    Q_OBJECT
public:
    explicit IntPopupDetailAndDownload_RecommendModel_Item(QWidget* parent);

    // One "recommendList" element: "id", "thumb", "name".
    void SetData(const Json::Value& element);
    int GetModelId() const { return m_modelId; }

signals:
    void Signal_pic_clicked(int modelId);

public slots:
    // The picture arrived: the item shows itself.
    void Slot_http_pic_loaded(QString path);

private:
    void InitThisUI();

    MyHttpPicQlabel* m_picture = nullptr;
    QLabel* m_name = nullptr;
    int m_modelId = 0;
};
