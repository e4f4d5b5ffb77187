#pragma once

// Kept for compatibility: compiled into the client, created by nothing.

#include "Ui_BarWidgetFrame.h"

#include <QString>

class QGridLayout;
class QLabel;
class QMovie;
class WebView;

// A frame that shows a picture page of a model in a web view, with a waiting animation while the page
// loads. A cover lies over the page and takes the mouse. Only http and https pages are loaded.
class Ui_DetailImageBrowser : public Ui_BarWidgetFrame {
    Q_OBJECT

public:
    Ui_DetailImageBrowser(int width, int height, QString title, QString barPictureDir, QWidget* parent);

    void ShowImage(QString url, QString title);
    void OnOk() override;
    WebView* GetWebView() const { return webView; }

public slots:
    void slot_clicked_this_close();
    void Slot_loadStarted();
    void Slot_loadFinished(bool ok);

private:
    void InitThisUI();

    QGridLayout* contentGrid = nullptr;
    QWidget* content = nullptr;
    WebView* webView = nullptr;
    QWidget* cover = nullptr;
    QLabel* waitingLabel = nullptr;
    QMovie* waitingMovie = nullptr;
};
