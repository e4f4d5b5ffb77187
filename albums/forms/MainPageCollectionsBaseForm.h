#pragma once

#include "ServiceCallOnWorker.h"

#include <QString>
#include <QWidget>

#include <utility>

class C_WidgetBar;
class MyButtonAlphaBack;
class QGridLayout;
class QHideEvent;

// The popup frame of the album and tag forms: a picture bar above and below, side strips, the subclass's
// content in the middle, and the OK ("确定") and cancel ("取消") buttons over the bottom bar.
class MainPageCollectionsBaseForm : public QWidget {
    Q_OBJECT
public:
    MainPageCollectionsBaseForm(int width, int height, QString picturePrefix, QWidget* parent);

    // Puts the subclass's content into the middle of the frame.
    void SetContentWidget(QWidget* content);

    // The OK and the cancel action.
    virtual void Submit() = 0;
    virtual void Cancel() = 0;

signals:
    // Asks the form's host to show its form 1 or 2 (connected queued by the host).
    void signal_change_page(int page);

public slots:
    void slot_mbtn_ok_clicked();
    void slot_mbtn_close_clicked();

protected:
    // Runs the OK's service call on a worker thread under the loading mask and hands its result to
    // done(result) on the GUI thread, unless the form is gone by then. Until then OK does nothing more, so
    // one press sends one request. GUI thread.
    // 取消, Escape or any close of the form drops the answer of a call still under way, and OK sends again.
    template <typename Call, typename Done> void RunSubmitCall(Call call, Done done) {
        RunSubmitCall(std::move(call), std::move(done), [](const auto&) {});
    }
    // As above, but the answer of a call whose form was closed meanwhile goes to afterClose(result): the
    // request had left, and what the service did with it may still need saying.
    template <typename Call, typename Done, typename AfterClose>
    void RunSubmitCall(Call call, Done done, AfterClose afterClose) {
        submitting = true;
        RunServiceCallOnWorker(this, std::move(call),
                               [this, submit = submitNumber, done = std::move(done),
                                afterClose = std::move(afterClose)](const auto& result) mutable {
                                   if (submit != submitNumber) {
                                       afterClose(result);
                                       return;
                                   }
                                   submitting = false;
                                   done(result);
                               });
    }

    void hideEvent(QHideEvent* event) override;

    QGridLayout* outerLayout = nullptr;
    QGridLayout* innerLayout = nullptr;
    C_WidgetBar* topBar = nullptr;
    C_WidgetBar* bottomBar = nullptr;
    QWidget* leftSide = nullptr;
    QWidget* rightSide = nullptr;
    MyButtonAlphaBack* okButton = nullptr;
    MyButtonAlphaBack* cancelButton = nullptr;
    QWidget* owner = nullptr;
    QString picturePrefix;
    int formWidth = 0;
    int formHeight = 0;

private:
    void InitThisUI();
    // The OK's call under way, if any, is forgotten: its answer is dropped.
    void DropSubmit();

    bool submitting = false; // an OK's call is under way
    int submitNumber = 0;    // the closes so far: an answer asked before the last one is dropped
};
