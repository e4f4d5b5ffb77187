#pragma once

#include "ShowItemDataModel.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QWidget>

class IF_DetailAndDownloadForm;
class QGridLayout;
class QMouseEvent;
class QResizeEvent;
class QSpacerItem;

// The translucent layer over an edition's pages (page 99998) that shows one popup form at a time in its
// centre. Forms are known by key name: the edition's constructor enters its keys, a form is made on the first
// request for its key (CreateFormByKey) and kept for the container's life. Every request is broadcast to
// every made form through Signal_FreshWidgetsUI; each form acts on its own key only.
//
// A popup form is a QWidget with the slot Slot_ReloadThisUI(QString key, QString args) and the signal
// signal_close_clicked(); both are reached by name, since the forms live in libraries above this one. The
// model detail form (key "PopupDetailAndDownload") is made at once, gets no broadcast, and is reached through
// IF_DetailAndDownloadForm.
//
// The page manager's Signal_ShowFormOnFrontLevelByKeyName reaches Slot_ShowFormOnFrontLevelByKeyName through
// a queued connection, so requests are carried out in order once control is back in the event loop.
//
// A concrete container calls InitThisUI() at the end of its constructor and then enters its keys.
class IF_FrontLevelWidgetsContainer : public QWidget {
    Q_OBJECT
public:
    // Registers the container with the page manager as page 99998.
    explicit IF_FrontLevelWidgetsContainer(QWidget* parent = nullptr);

    // Builds the overlay and the detail form, connects the page manager's request signal and hides itself.
    void InitThisUI();
    // Makes the key's form when needed, broadcasts the request, shows that form and hides the others. False
    // when the request has no form to show (an unknown key, or a factory that made nothing).
    bool ShowFormByKeyName(QString key, QString args);
    // Makes, places and connects the key's form; the entry stays null when the factory makes nothing.
    void CreateFormByKeyName(QString key);
    // Hides the layer and every form, and lets go of the forms made on request (the web popups hold the
    // account's pages): the next request makes its form anew. The detail form stays, hidden.
    void CloseForms();
    // Escape: the shown form closes as its own close button closes it; the container closes when it shows
    // no form.
    void CloseShownForm();

    // The key's form; null for an unknown key or a form not made yet.
    QWidget* GetForm(const QString& key) const { return m_forms.value(key); }
    QWidget* GetDetailForm() const { return m_detailForm; }
    QStringList GetKeys() const { return m_forms.keys(); }

signals:
    void Signal_FreshWidgetsUI(QString key, QString args);

public slots:
    // ShowFormByKeyName, then shows the container when the request had a form to show.
    virtual void Slot_ShowFormOnFrontLevelByKeyName(QString key, QString argument);
    // Shows the container with the detail form and hands the values on; nothing without a detail form.
    virtual void Slot_LoadDetailImage(QString pictureUrl, QString name);
    virtual void Slot_LoadDetailImageAndDownload(ShowItemDataModel& item);
    // Both hide the container; the forms keep their own visibility.
    virtual void Slot_close_detail_and_download();
    virtual void Slot_CloseFrontLevelWidgetsContainer();

protected:
    // The key's form of this edition with the container as parent; null for any other key.
    virtual QWidget* CreateFormByKey(QString key) = 0;
    // Makes the model detail form, keeps it as the detail form and returns it.
    virtual QWidget* CreateDetailAndDownloadForm() = 0;

    // A press and drag on the dark area around the form moves the frameless main window.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Enters a key whose form is made on its first request.
    void AddKey(const QString& key) { m_forms.insert(key, nullptr); }

    QGridLayout* m_grid = nullptr;
    QWidget* m_detailForm = nullptr;
    QWidget* m_parentWindow = nullptr;
    // Key to form, null until made; visited in ascending key order.
    QMap<QString, QWidget*> m_forms;

private:
    // Shows the container with only the detail form; the form's interface, or null without a detail form.
    IF_DetailAndDownloadForm* ShowDetailForm();
    // Shrinks the margins where the container is smaller than the shown form and its margins, so that the
    // form stays whole, and gives them back where there is room.
    void FitMargins();

    QSpacerItem* m_topLeftMargin = nullptr;
    QSpacerItem* m_bottomRightMargin = nullptr;
};
