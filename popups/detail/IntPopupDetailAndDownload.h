#pragma once

#include "detail/IF_PopupDetailAndDownload.h"
#include "ShowItemDataModel.h"

#include <QList>
#include <QString>

#include <json/value.h>

class BridgingDragWidget;
class IntPopupDetailAndDownload_Content;
class IntPopupDetailAndDownload_Info;
class IntPopupDetailAndDownload_MorePic;
class IntPopupDetailAndDownload_PictureView;
class IntPopupDetailAndDownload_RecommendModel;
class IntPopupDetailAndDownload_Remark;
class IntUiDownloadItem;
class MyButtonAlphaBack;
class My_button;
class My_button_Style_B;
class QGridLayout;
class QLabel;
class QMovie;

// The model detail and download popup of both editions (page 398, key "PopupDetailAndDownload" of the popup
// container): the big picture with further pictures, title, uploader, buy link and look-good link, the
// description, the model data, similar models, tags and the SketchUp file's download item. Downloads
// it starts carry the page code 318; their end reloads the model while the popup shows it.
//
// Only LoadModel calls the data drivers, on the service-call pool: the record shows when it comes, unless a
// later load has started meanwhile. GUI thread only.
class IntPopupDetailAndDownload : public IF_PopupDetailAndDownload {
    Q_OBJECT
public:
    // Made by the popup container, which places it in its grid.
    explicit IntPopupDetailAndDownload(QWidget* container);

    void InitThisUI() override;
    void SetTitle(QString title) override;
    // Loads the model's record and shows it when it comes (at once when the item cache holds it and the
    // edition asks the service nothing more); a model whose record cannot be had shows that it could not be
    // loaded, with nothing to download, buy or open.
    void LoadModel(int modelId) override;
    // Shows the popup with the model it showed last; the arguments are not used.
    void ShowDetailImage(QString bigPictureUrl, QString name) override;
    void ShowItem(ShowItemDataModel item) override;
    void OnItemFinishedLoading(int modelId, int fileType) override;

    // The model on show (0 before the first record and after a record that could not be had) and the
    // picture last put into the picture view.
    int GetCurrentId() const { return m_currentId; }
    QString GetLastPicture() const { return m_lastPicture; }
    IntUiDownloadItem* GetDownloadItem() const { return m_downloadItem; }
    // While the record is on its way: the turning picture, and none of the build's placeholder texts or of
    // the model shown before.
    void ShowLoading();

public slots:
    void slot_clicked_this_close() override;
    void Slot_loadStarted() override;
    void Slot_loadFinished(bool ok) override;
    void slot_mbtn_close_clicked() override;
    void slot_item_download_clicked(int modelId, int fileType, QString file);
    void Slot_recommend_model_clicked(int modelId);
    void Slot_MorePic_clicked(QString url);
    void Slot_LookGood_clicked();
    void Slot_buy_url_clicked();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void BuildLeftColumn();
    void BuildRightColumn();
    void BuildTitleRow();
    void BuildUploaderRow();
    // What a load came to: the model's record with the item cache's entry of the model, or the popup's
    // failure without one. waited: the loading state shows.
    void ShowRecord(int modelId, bool waited, bool had, Json::Value record, const ShowItemDataModel& item);
    // The popup without a model: the failure in the title, every block empty, no download item.
    void ShowUnavailable();
    // Empties what the popup shows of a model; the text blocks show or hide as asked.
    void ClearShown(bool blocksShown);
    // The blocks of texts under the uploader, which say "none" when empty.
    QList<QWidget*> TextBlocks() const;
    // Puts the picture into the picture view, unless it is the one shown; the static host sees the
    // configured "Referer". Only http and https addresses are fetched.
    void LoadPicture(const QString& url);

    QGridLayout* m_mainGrid = nullptr;
    QGridLayout* m_leftGrid = nullptr;
    QGridLayout* m_rightGrid = nullptr;
    QGridLayout* m_titleGrid = nullptr;
    QGridLayout* m_uploaderGrid = nullptr;
    IntPopupDetailAndDownload_PictureView* m_pictureView = nullptr;
    BridgingDragWidget* m_pictureFrame = nullptr;
    QLabel* m_waitingLabel = nullptr;
    QMovie* m_waitingMovie = nullptr;
    QLabel* m_titleLabel = nullptr;
    My_button* m_lookGoodButton = nullptr;
    My_button_Style_B* m_buyButton = nullptr;
    QWidget* m_avatar = nullptr;
    QLabel* m_uploaderLabel = nullptr;
    IntPopupDetailAndDownload_Content* m_contentBlock = nullptr;
    IntPopupDetailAndDownload_Info* m_infoBlock = nullptr;
    IntPopupDetailAndDownload_MorePic* m_morePictures = nullptr;
    IntPopupDetailAndDownload_RecommendModel* m_recommendations = nullptr;
    IntPopupDetailAndDownload_Remark* m_remarkBlock = nullptr;
    IntUiDownloadItem* m_downloadItem = nullptr;
    My_button* m_closeIcon = nullptr;
    MyButtonAlphaBack* m_closeButton = nullptr;
    ShowItemDataModel m_shownItem;
    QString m_lastPicture;
    int m_currentId = 0;
    QString m_buyLink;
    // Numbers the loads: only the newest one's record shows.
    int m_loadNumber = 0;
};
