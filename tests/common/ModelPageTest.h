/*
 * Puts a real model page in front of the local test service so that tests can load models and
 * inspect the tiles. SetUpClient comes first, since it starts the service and readies the UI
 * manager that the later steps use. NewPage then builds the page, LoadPage fills it, the row
 * helpers read the live table, and DropPage takes everything down before the next NewPage.
 */
#pragma once

#include "CommonDataDriver.h"
#include "DispatcherTestSupport.h"
#include "Login2_DataDriver.h"
#include "ModelPageService.h"
#include "PageManagerFakes.h"
#include "PathGlobals.h"
#include "RegisterBrowseMakers.h"
#include "RegisterTransferRoles.h"
#include "ServiceTest.h"
#include "UiDriverManager.h"
#include "list/BrowseModeSmall.h"
#include "list/BrowseModeSmall_ViewTable.h"
#include "list/IF_BrowseModeSmall_ViewTable.h"
#include "rows/BrowseModeSmall_RowItem.h"
#include "generic/MainPageModelBrowse.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPointer>
#include <QTest>

// A Generic model page (301) on a shown container, signed in as far as the page needs: titles, filters and
// the test service's model page.
class ModelPageTest : public ServiceTest {
protected:
    static constexpr int kPage = 301;

    ModelPageService m_models{service};
    QPointer<QWidget> m_container;
    MainPageModelBrowse* m_page = nullptr;
    fake::MainWindow* m_mainWindow = nullptr;

    static UiDriverManager* Manager() { return UiDriverManager::Instance(); }

    void SetUpClient() {
        // Has to come first: it enters the temporary HOME and points the endpoints at the service,
        // and the steps below run against both.
        QVERIFY(EnterHomeAndService());
        PathGlobals::InitAppDirPath();
        RegisterTransferRoles();
        RegisterBrowseMakers();
        Manager()->Init();
        auto* common = new CommonDataDriver;
        QCOMPARE(common->InitLanIdentity(), 0);
        Login2_DataDriver::Instance()->SetLoginMode(3);
        Manager()->BuildPageTitles();
        Manager()->SetLoginSource(3);
        Manager()->SetEditionReady(true);
        m_mainWindow = new fake::MainWindow;
        Manager()->SetMainWidget(m_mainWindow);
    }

    void NewPage() {
        // Clears every route of the service, so the model service is installed after it, not
        // before.
        ForgetLastTest();
        m_models.Reset();
        m_models.Install();
        m_container = new QWidget;
        m_container->resize(1000, 700);
        m_page = new MainPageModelBrowse(kPage, m_container);
        auto* layout = new QGridLayout(m_container);
        layout->addWidget(m_page, 0, 0);
        m_container->show();
    }

    void DropPage() {
        Manager()->ClearPages();
        // Loads may still run; the table waits for them when its parent goes.
        delete m_container.data();
        // The page died with its container as a child widget; unlike the QPointer, this raw
        // pointer does not clear itself.
        m_page = nullptr;
        DispatcherTest::Drain();
        // Objects given to deleteLater during the teardown go now, not in the middle of a later
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    IF_BrowseModeSmall_ViewTable* Table() const {
        return dynamic_cast<BrowseModeSmall*>(m_page->GetBrowseView())->GetViewTable();
    }

    // Widgets of another type are skipped, so the list can be shorter than the table's own.
    QList<BrowseModeSmall_RowItem*> Rows() const {
        QList<BrowseModeSmall_RowItem*> rows;
        for (QWidget* widget : Table()->Rows())
            if (auto* row = qobject_cast<BrowseModeSmall_RowItem*>(widget))
                rows << row;
        return rows;
    }

    BrowseModeSmall_RowItem* RowOf(int modelId) const {
        for (BrowseModeSmall_RowItem* row : Rows())
            if (row->GetItem().GetId() == modelId)
                return row;
        return nullptr;
    }

    // The page's first page of models, loaded as a tab switch loads it; waits for the first tiles.
    void LoadPage(int count) {
        m_models.SetModelCount(count);
        Manager()->ReloadPageItems(kPage);
        if (count == 0) {
            QTRY_VERIFY(!m_page->findChild<QWidget*>(QStringLiteral("noResultLabel"))->isHidden());
            return;
        }
        const int first = qMin(count, IF_BrowseModeSmall_ViewTable::kRowStep);
        // The count is compared first, so first() is not reached while the table is still empty.
        QTRY_VERIFY(Table()->GetRowCount() == first &&
                    Rows().first()->GetItem().GetId() == ModelPageService::kFirstId);
    }
};
