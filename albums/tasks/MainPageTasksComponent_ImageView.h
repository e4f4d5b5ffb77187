#pragma once

#include <QString>
#include <QWidget>

class QGridLayout;
class QLabel;

// The component page's picture with the caption "本地文件". It keeps the last path it was given, so that a
// picture fetched later can be shown by asking again with an empty path.
class MainPageTasksComponent_ImageView : public QWidget {
    Q_OBJECT
public:
    explicit MainPageTasksComponent_ImageView(QWidget* parent = nullptr);

    // A non-empty path replaces the kept one; the kept path's picture is then shown when it loads.
    void SetImage(const QString& path);
    QString GetImagePath() const { return imagePath; }

private:
    void InitThisUI();

    QGridLayout* layout = nullptr;
    QLabel* pictureLabel = nullptr;
    QLabel* captionLabel = nullptr;
    QString imagePath;
};
