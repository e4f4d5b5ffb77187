/*
 * Drives the settings window against stores that live in a temporary home and checks that window,
 * stored values and disk agree. initTestCase enters that home and registers the recording
 * notifier, the scripted file chooser and the window makers before it creates the common data
 * driver. The tests then write values into the stores, show the window through the page manager,
 * call its slots and read the controls back. The window is shared between tests, so values changed
 * while it is open need LoadSettings before a click. Folder changes use one helper that scripts
 * the dialogs and waits for the move.
 */
#include "AutoStart.h"
#include "CommonDataDriver.h"
#include "IF_UiNotifier.h"
#include "IF_WidgetMaker.h"
#include "LocalStoreDataDriver.h"
#include "ModalBoxAnswerer.h"
#include "My_button.h"
#include "My_button_Style_B.h"
#include "PathGlobals.h"
#include "RecordingFileChooser.h"
#include "RecordingUiNotifier.h"
#include "RegisterPopupMakers.h"
#include "RegisterUploadMakers.h"
#include "TestFiles.h"
#include "TestHome.h"
#include "UiDriverManager.h"
#include "UserSetting_DataDriver.h"
#include "WindowUserSetting.h"
#include "ZB_Stting.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

UserSetting_DataDriver* Settings() {
    return UserSetting_DataDriver::Instance();
}

ZB_Stting* Config() {
    return CommonDataDriver::Registered()->GetSysSetting();
}

// Reads the folder through the local store's driver, while the tests set it through the settings
// driver, so a value that stayed in the latter alone would be noticed.
QString StoredFolder() {
    QString stored;
    LocalStoreDataDriver::Instance()->ModelFileDownloadDirPath(stored, true);
    return stored;
}

// check is the object name of the box; 2 is checked and 1 is not checked.
int StateOf(WindowUserSetting* window, const char* check) {
    return window->findChild<My_button_Style_B*>(QLatin1String(check))->GetState();
}

QString FolderField(WindowUserSetting* window) {
    return window->findChild<QLineEdit*>(QStringLiteral("folderField"))->text();
}

// A download folder with models, a hidden file and an archive unpacked beside itself.
const QMap<QString, QByteArray> kModels = {{"a.skp", "a"},
                                           {"sub/b.skp", "b"},
                                           {".hidden", "hidden"},
                                           {"chair.zip", "archive"},
                                           {"chair/mesh.obj", "mesh"}};

} // namespace

class TestUserSettings : public QObject {
    Q_OBJECT
    TemporaryHome m_home;
    QTemporaryDir m_work;
    RecordingUiNotifier m_notifier;
    RecordingFileChooser m_chooser;
    CommonDataDriver* m_common = nullptr;
    // Counts up for folder names that were not used before. The link and fresh targets below
    // borrow the number, so rows do not meet each other's paths.
    int m_folders = 0;

    // The path ends in a slash, the form in which the window shows and stores folders. The folder
    // is made even when files is empty.
    QString NewFolder(const QMap<QString, QByteArray>& files) {
        const QString folder = m_work.filePath(QStringLiteral("f%1/").arg(++m_folders));
        QDir().mkpath(folder);
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            WriteFile(folder + it.key(), it.value());
        return folder;
    }

    // The window as the page manager shows it from the settings button.
    WindowUserSetting* ShownWindow() {
        UiDriverManager::Instance()->Slot_user_setting_box_show();
        return qobject_cast<WindowUserSetting*>(UiDriverManager::Instance()->GetPageMember(9));
    }

    // "更改目录" with the folder chosen and the boxes answered in order.
    QStringList ChangeFolder(WindowUserSetting* window, const QString& chosen, const QStringList& answers) {
        m_chooser.answers = {chosen};
        // The answerer must stand ready before the slot is called, since the first box can come up
        // inside that call.
        ModalBoxAnswerer answerer(answers);
        window->slot_btn_change_dir();
        // The move can go on after the slot has returned, so the helper waits until the window
        // reports the end. A timeout adds a text to the box list, which makes the caller's
        // comparison fail instead of passing on a half-finished move.
        const bool done = QTest::qWaitFor([window] { return !window->IsMoving(); }, StateWaitMs());
        return answerer.boxes + (done ? QStringList() : QStringList{QStringLiteral("(still moving)")});
    }

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        QVERIFY(m_work.isValid());
        m_home.Enter();
        // XDG_CONFIG_HOME takes precedence over .config in the home, so a value from the session
        // would lead the autostart entry into the real configuration.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
        PathGlobals::InitAppDirPath();
        IF_UiNotifier::Register(&m_notifier);
        IF_FileChooser::Register(&m_chooser);
        RegisterUploadMakers();
        RegisterPopupMakers();
        m_common = new CommonDataDriver;
        QCOMPARE(m_common->InitLanIdentity(), 0);
    }

    void cleanupTestCase() {
        // Both objects are members of this test and go away with it, so the registered pointers
        // are taken back first.
        IF_FileChooser::Register(nullptr);
        IF_UiNotifier::Register(nullptr);
    }

    void init() {
        m_notifier.Clear();
        // The recorder is reset in place; its address, which was registered, stays the same.
        m_chooser = RecordingFileChooser();
    }

    // Every showing reloads the folder and the checks from what is stored; the window is made once.
    void showingLoadsTheStoredSettings_data() {
        QTest::addColumn<bool>("remember");
        QTest::addColumn<bool>("autoStart");
        QTest::addColumn<int>("desktop");
        QTest::addColumn<int>("desktopShown");
        // The desktop switch is stored as 0 for never set, 1 for off and 2 for on; never set is
        // shown as on.
        QTest::newRow("remember, desktop never stored") << true << false << 0 << 2;
        QTest::newRow("start with the session, desktop off") << false << true << 1 << 1;
        QTest::newRow("desktop on") << false << false << 2 << 2;
    }
    void showingLoadsTheStoredSettings() {
        QFETCH(bool, remember);
        QFETCH(bool, autoStart);
        QFETCH(int, desktop);
        QFETCH(int, desktopShown);
        const QString folder = NewFolder({});
        Settings()->SetModelDownloadDir(folder);
        Config()->SetAutoLogin(remember);
        Config()->SetAutoStart(autoStart);
        Settings()->SetDesktopSwitch(desktop);
        WindowUserSetting* window = ShownWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(FolderField(window), folder);
        QCOMPARE(StateOf(window, "rememberCheck"), remember ? 2 : 1);
        QCOMPARE(StateOf(window, "autoStartCheck"), autoStart ? 2 : 1);
        QCOMPARE(StateOf(window, "desktopCheck"), desktopShown);
        window->slot_btn_window_close_clicked();
        QVERIFY(window->isHidden());
        // Closing hides the window and does not destroy it, so the second showing must return the
        // same pointer.
        QCOMPARE(ShownWindow(), window);
    }

    // The head's minimise and close buttons each show one whole picture of their two-picture strips, inside
    // their 31 x 24 places at the head's right end.
    void headButtonsShowWholePictures() {
        WindowUserSetting* window = ShownWindow();
        const struct {
            const char* name;
            const char* strip;
            QRect place;
        } buttons[] = {{"headMinimize", ":/images/kiv/common/btn_mini_window_2.png", QRect(501, 1, 31, 24)},
                       {"headClose", ":/images/kiv/common/btn_close_window_2.png", QRect(534, 1, 31, 24)}};
        for (const auto& b : buttons) {
            auto* button = window->findChild<My_button*>(QLatin1String(b.name));
            QVERIFY2(button, b.name);
            const QPixmap strip(QString::fromLatin1(b.strip));
            QVERIFY(!strip.isNull());
            // The two pictures lie side by side, so a button is half the strip wide and as high as
            // the strip.
            QCOMPARE(button->size(), QSize(strip.width() / 2, strip.height()));
            QVERIFY2(b.place.contains(button->geometry()), b.name);
        }
        window->slot_btn_window_close_clicked();
    }

    // The close glyph at rest stands out of the head's light ground as clearly as a glyph must (3:1 or
    // more), and the same picture out of the dark title bars of the other windows that show it.
    void headCloseGlyphContrastsWithItsGround() {
        WindowUserSetting* window = ShownWindow();
        QWidget* head = window->findChild<QWidget*>(QStringLiteral("windowHead"));
        auto* close = window->findChild<My_button*>(QStringLiteral("headClose"));
        QVERIFY(head && close);
        const QRect at(close->mapTo(head, QPoint()), close->size());
        // The same rectangle is grabbed with the button and without it; where the two differ, the
        // button has painted. The button is shown again afterwards because later tests use this
        // window.
        const QImage shown = head->grab(at).toImage();
        close->hide();
        const QImage ground = head->grab(at).toImage();
        close->show();
        window->slot_btn_window_close_clicked();
        // Relative luminance as WCAG defines it: each sRGB channel is scaled to 0..1, made linear
        // and weighted, which gives 0 for black and 1 for white.
        const auto luminance = [](const QColor& c) {
            const auto channel = [](double v) {
                v /= 255.0;
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
        };
        // The lighter colour goes on top, so the order of the arguments does not matter. Equal
        // colours give 1, black on white gives 1.05 / 0.05 = 21.
        const auto contrast = [&](const QColor& a, const QColor& b) {
            const double x = luminance(a), y = luminance(b);
            return (qMax(x, y) + 0.05) / (qMin(x, y) + 0.05);
        };
        // The glyph's own pixels: those the button changes on its ground.
        double strongest = 0;
        int glyph = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != ground.pixel(x, y)) {
                    ++glyph;
                    // The best pixel counts here, because pixels at a soft edge blend into the
                    // ground and have less contrast.
                    strongest = qMax(strongest, contrast(shown.pixelColor(x, y), ground.pixelColor(x, y)));
                }
        QVERIFY(glyph > 20);
        QVERIFY2(strongest >= 3.0, qPrintable(QString::number(strongest)));

        // On the dark bars (the sign-in window's, the news window's) the picture's opaque pixels stand out too.
        const QImage strip = QImage(QStringLiteral(":/images/kiv/common/btn_close_window_2.png"))
                                 .convertToFormat(QImage::Format_ARGB32);
        for (const QColor& bar : {QColor(37, 63, 96), QColor(27, 55, 90)}) {
            // The start value lies above 21, the highest possible ratio. Despite its name the
            // variable holds the lowest contrast found, so here each opaque pixel must reach 3,
            // not just the best one.
            double darkest = 100;
            for (int y = 0; y < strip.height(); ++y)
                for (int x = 0; x < strip.width() / 2; ++x)
                    if (strip.pixelColor(x, y).alpha() == 255)
                        darkest = qMin(darkest, contrast(strip.pixelColor(x, y), bar));
            QVERIFY2(darkest >= 3.0, qPrintable(QString::number(darkest)));
        }
    }

    void downloadFolderOfTheChoice_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("folder");
        // The root gets a folder of its own, so the models are not placed straight in /. The other
        // choices are kept and end in exactly one slash.
        QTest::newRow("the root") << "/"
                                  << "/KIV_Store/";
        QTest::newRow("a folder") << "/data/models"
                                  << "/data/models/";
        QTest::newRow("a folder with its slash") << "/data/models/"
                                                 << "/data/models/";
        QTest::newRow("four characters") << "/a/b"
                                         << "/a/b/";
        QTest::newRow("backslashes") << "/data\\models"
                                     << "/data/models/";
    }
    void downloadFolderOfTheChoice() {
        QFETCH(QString, chosen);
        QFETCH(QString, folder);
        QCOMPARE(WindowUserSetting::DownloadFolderOf(chosen), folder);
    }

    // The models move with their tree, hidden files included; the new folder is stored and shown.
    void changingTheFolderMovesTheModels() {
        const QString oldFolder = NewFolder(kModels);
        Settings()->SetModelDownloadDir(oldFolder);
        WindowUserSetting* window = ShownWindow();
        const QString newFolder = m_work.filePath(QStringLiteral("moved"));
        // The target does not exist yet, so the move has to create it. One Ok answers the single
        // question asked.
        QCOMPARE(ChangeFolder(window, newFolder, {QStringLiteral("Ok")}),
                 QStringList{"提示|旧目录下的模型文件将被迁移到新目录下，该操作不可逆，是否继续？"});
        QCOMPARE(m_chooser.calls, QStringList{"folder|选择默认下载目录|" + oldFolder + "|"});
        QCOMPARE(m_chooser.askers, QList<QObject*>{window}); // the dialog opens over the settings window
        QCOMPARE(FileTree(newFolder), kModels);
        QVERIFY(FileTree(oldFolder).isEmpty());
        QCOMPARE(StoredFolder(), newFolder + "/");
        QCOMPARE(FolderField(window), newFolder + "/");
        QVERIFY(m_notifier.Calls().contains(
            QStringLiteral("collection:当前默认模型下载存放目录:%1/ ,可以在系统设置中修改").arg(newFolder)));
    }

    // Refusals and failures leave the models where they were and the stored folder as it was.
    void folderChangesThatMoveNothing_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("boxes");
        const QString nested = QStringLiteral("提示|新目录与旧目录不能互相包含，请重新选择");
        const QString confirm =
            QStringLiteral("提示|旧目录下的模型文件将被迁移到新目录下，该操作不可逆，是否继续？");
        QTest::newRow("a folder inside the old one") << "inside" << QStringList() << QStringList{nested};
        QTest::newRow("the old folder itself") << "same" << QStringList() << QStringList{nested};
        // The link's own path lies outside the old folder, so comparing the texts would miss it;
        // the link has to be resolved first.
        QTest::newRow("a link into the old folder") << "link" << QStringList() << QStringList{nested};
        QTest::newRow("a folder that holds the old one") << "parent" << QStringList() << QStringList{nested};
        QTest::newRow("the move declined") << "fresh" << QStringList{"Cancel"} << QStringList{confirm};
        QTest::newRow("a model already in the new folder")
            << "occupied" << QStringList{"Ok"}
            << QStringList{confirm, "错误|变更默认下载目录失败！文件复制失败！"};
        QTest::newRow("the dialog cancelled") << "" << QStringList() << QStringList();
    }
    void folderChangesThatMoveNothing() {
        QFETCH(QString, target);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, boxes);
        const QString oldFolder = NewFolder(kModels);
        Settings()->SetModelDownloadDir(oldFolder);
        WindowUserSetting* window = ShownWindow();
        QString chosen;
        if (target == QLatin1String("inside")) {
            chosen = oldFolder + QStringLiteral("sub");
        } else if (target == QLatin1String("same")) {
            chosen = oldFolder;
        } else if (target == QLatin1String("link")) {
            chosen = m_work.filePath(QStringLiteral("link%1").arg(m_folders));
            QVERIFY(QFile::link(oldFolder + QStringLiteral("sub"), chosen));
        } else if (target == QLatin1String("parent")) {
            chosen = m_work.path();
        } else if (target == QLatin1String("fresh")) {
            chosen = m_work.filePath(QStringLiteral("fresh%1").arg(m_folders));
        } else if (target == QLatin1String("occupied")) {
            // sub/b.skp collides with one of the five models. The other four must not stay in the
            // new folder either, which the last comparison checks.
            chosen = NewFolder({{"sub/b.skp", "the new folder's own"}});
        }
        QCOMPARE(ChangeFolder(window, chosen, answers), boxes);
        QCOMPARE(FileTree(oldFolder), kModels);
        QCOMPARE(StoredFolder(), oldFolder);
        QCOMPARE(FolderField(window), oldFolder);
        if (target == QLatin1String("occupied"))
            QCOMPARE(FileTree(chosen), (QMap<QString, QByteArray>{{"sub/b.skp", "the new folder's own"}}));
    }

    // The check and the stored flag follow the autostart entry the session really has.
    void startWithTheSession() {
        const QString entry = AutoStart::EntryPath(QStringLiteral("KIV"));
        WindowUserSetting* window = ShownWindow();
        // The stored flag is cleared behind the open window, so LoadSettings has to bring the
        // check to off first; otherwise the click might switch it off instead of on.
        Config()->SetAutoStart(false);
        window->LoadSettings();
        window->slot_click_auto_start();
        QVERIFY(QFileInfo(entry).isFile());
        QVERIFY(ReadAll(entry).contains("/autoStart"));
        QCOMPARE(StateOf(window, "autoStartCheck"), 2);
        QVERIFY(Config()->IsAutoStart());
        window->slot_click_auto_start();
        QVERIFY(!QFileInfo::exists(entry));
        QCOMPARE(StateOf(window, "autoStartCheck"), 1);
        QVERIFY(!Config()->IsAutoStart());
    }

    void startWithTheSessionRefused() {
        // The autostart folder cannot be made: a file stands where it would go.
        const QString config = m_work.filePath(QStringLiteral("blocked-config"));
        QVERIFY(WriteFile(config + QStringLiteral("/autostart"), "a file"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        WindowUserSetting* window = ShownWindow();
        Config()->SetAutoStart(false);
        window->LoadSettings();
        // No answers are scripted; the object is there to record the error box and has to exist
        // before the click.
        ModalBoxAnswerer answerer;
        window->slot_click_auto_start();
        // The variable is put back before the comparisons, since a failing one leaves the function
        // and the later tests would go on using the blocked folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
        QCOMPARE(answerer.boxes, QStringList{"错误|无法设置开机启动，请检查用户配置目录的写入权限"});
        // After the failure neither the check nor the stored flag may claim an entry that was not
        // written.
        QCOMPARE(StateOf(window, "autoStartCheck"), 1);
        QVERIFY(!Config()->IsAutoStart());
    }

    void rememberPassword() {
        WindowUserSetting* window = ShownWindow();
        Config()->SetAutoLogin(false);
        window->LoadSettings();
        // The slot toggles: from 1 the first click gives 2 and stores true, the second goes back
        // to 1 and false.
        window->slot_click_remember_password();
        QCOMPARE(StateOf(window, "rememberCheck"), 2);
        QVERIFY(Config()->IsAutoLogin());
        window->slot_click_remember_password();
        QCOMPARE(StateOf(window, "rememberCheck"), 1);
        QVERIFY(!Config()->IsAutoLogin());
    }
};

QTEST_MAIN(TestUserSettings)
#include "tst_user_settings.moc"
