#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "support/FileSizeLimit.h"
#include "support/HttpTestServer.h"
#include "support/MinisignSigner.h"
#include "support/NoDevice.h"
#include "support/RecordingReporter.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDir.h"
#include "ui/update/UpdateCommand.h"
#include "ui/window/MainWindow.h"

namespace tessaly {
namespace {

using test::HttpTestServer;

// Notes whether the main window could be reached when each box came up.
class WatchingPrompts : public test::ScriptedPrompts {
public:
    PromptAnswer ShowMessage(const QString& text, const QString& caption, PromptIcon icon,
                             PromptButtons buttons) override
    {
        WindowEnabled.push_back(Window != nullptr && Window->isEnabled());
        return ScriptedPrompts::ShowMessage(text, caption, icon, buttons);
    }
    QWidget* Window = nullptr;
    std::vector<bool> WindowEnabled;
};

class UpdateCommandTest : public ::testing::Test {
protected:
    UpdateCommandTest()
    {
        std::filesystem::create_directories(ProgramFolder());
        Environment.Server = Server.Url().toStdString();
        Environment.PublicKey = Signer.PublicLine();
        Environment.Fetcher = &Fetcher;
        Environment.OpenFile = [this](const QString& path) {
            Opened.push_back(path);
            return DesktopOpens;
        };
        Environment.ProgramFolder = QString::fromStdString(ProgramFolder());
        Environment.DataFolder = QString::fromStdString(Dir.File("data"));
        // The status panel and the window as the server sees them when the list is asked for.
        Server.OnRequest = [this](const QByteArray& path) {
            if (Form && path == "/update/swUpdate.ver") {
                StatusAtRequest = Form->StatusPanel(0).text();
                EnabledAtRequest = Form->isEnabled();
                BusyAtRequest = Form->UpdateBusy;
            }
        };
    }

    MainWindow& Start(bool startupCheck = false)
    {
        MainWindowContext context{Config, Dir.File("Tessaly.cfg"), Messages, Dialogs, Language::English, NoLink.Link()};
        context.Update = &Environment;
        context.StartupUpdateCheck = startupCheck;
        Form = std::make_unique<MainWindow>(context);
        Messages.Window = Form.get();
        Form->StartUp();
        Form->CreateDialogs();
        Form->show();
        return *Form;
    }

    void ServeList(const QByteArray& entry)
    {
        Server.Serve("/update/swUpdate.ver", 200, "Tessaly list\r\n[DB FIRMWARE UPDATE LIST]\r\n" + entry + "\r\n");
    }

    void ServeSigned(const QByteArray& file)
    {
        Server.Serve("/update/tarvo/tessaly-1.5.deb", 200, file);
        Server.Serve("/update/tarvo/tessaly-1.5.deb.minisig", 200,
                     QByteArray::fromStdString(Signer.Sign(file.toStdString())));
    }

    // The box that ends a check from the menu.
    void ExpectOutcomeBox(const QString& text, std::size_t index = 1)
    {
        ASSERT_GT(Messages.History.size(), index);
        EXPECT_EQ(Messages.History[index].Text, text);
        EXPECT_EQ(Messages.History[index].Icon, PromptIcon::Information);
        EXPECT_EQ(Messages.History[index].Buttons, PromptButtons::Ok);
    }

    // Runs the menu command; it returns when the check has ended.
    void Check() { Form->Action(Command::UpdateSearch)->trigger(); }

    void ExpectWindowGivenBack()
    {
        EXPECT_FALSE(Form->UpdateBusy);
        EXPECT_TRUE(Form->isEnabled());
        EXPECT_TRUE(Form->isVisible());
        EXPECT_TRUE(Opened.empty());
    }

    std::string ProgramFolder() const { return Dir.File("program"); }
    QString Status() const { return Form->StatusPanel(0).text(); }

    test::TempDir Dir;
    test::MinisignSigner Signer;
    HttpTestServer Server;
    QtHttpFetcher Fetcher{{1.0 / 6, false}}; // 5 s without a byte
    UpdateEnvironment Environment;
    std::vector<QString> Opened;
    bool DesktopOpens = true;
    Settings Config;
    WatchingPrompts Messages;
    test::ScriptedFileDialogs Dialogs;
    test::NoDevice NoLink;
    std::unique_ptr<MainWindow> Form;
    QString StatusAtRequest;
    bool EnabledAtRequest = true;
    bool BusyAtRequest = false;
};

TEST_F(UpdateCommandTest, YesSavesTheFileHandsItToTheDesktopAndCloses)
{
    ServeList("V1.5  tessaly-1.5.deb");
    QByteArray file(2000, '\0');
    for (int i = 0; i < file.size(); ++i) {
        file[i] = static_cast<char>(i * 13);
    }
    ServeSigned(file);
    Start();
    Messages.Answers = {PromptAnswer::Yes};
    Check();

    // The window was disabled and its status painted while the list was fetched.
    EXPECT_EQ(StatusAtRequest, "Connection to a server...");
    EXPECT_FALSE(EnabledAtRequest);
    EXPECT_TRUE(BusyAtRequest);

    ASSERT_EQ(Messages.History.size(), 1U);
    EXPECT_EQ(Messages.History[0].Text, "Updating for the program \"Tessaly V1.4\" is found.\nTo install updating ?");
    EXPECT_EQ(Messages.History[0].Caption, "Software Update");
    EXPECT_EQ(Messages.History[0].Icon, PromptIcon::Question);
    EXPECT_EQ(Messages.History[0].Buttons, PromptButtons::YesNo);
    EXPECT_EQ(Messages.WindowEnabled, std::vector<bool>{true}) << "the question could not be answered";

    const std::string saved = ProgramFolder() + "/software/tessaly-1.5.deb";
    const std::vector<std::uint8_t> bytes = test::ReadBytes(saved);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())), file);
    struct stat info {};
    ASSERT_EQ(::stat(saved.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644U);
    EXPECT_EQ(Opened, std::vector<QString>{QString::fromStdString(saved)});
    EXPECT_EQ(Status(), "The file: \"" + QString::fromStdString(saved) + "\" is saved.");

    EXPECT_FALSE(Form->UpdateBusy);
    EXPECT_TRUE(Form->CloseAccepted());
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(std::filesystem::exists(Dir.File("Tessaly.cfg"))) << "the normal shutdown wrote the settings";
}

TEST_F(UpdateCommandTest, AFileTheDesktopCannotOpenIsNamedAndTheWindowStays)
{
    ServeList("V1.5  tessaly-1.5.deb");
    ServeSigned(QByteArray(2000, 'x'));
    DesktopOpens = false;
    Start();
    Messages.Answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    Check();

    const std::string saved = ProgramFolder() + "/software/tessaly-1.5.deb";
    EXPECT_TRUE(std::filesystem::exists(saved));
    ASSERT_EQ(Messages.History.size(), 2U);
    EXPECT_EQ(Messages.History[1].Text,
              "The file is saved:\n" + QString::fromStdString(saved) + "\nNo program was found to open it.");
    EXPECT_EQ(Messages.History[1].Icon, PromptIcon::Information);
    EXPECT_EQ(Messages.WindowEnabled, (std::vector<bool>{true, true}));
    EXPECT_FALSE(Form->UpdateBusy);
    EXPECT_TRUE(Form->isEnabled());
    EXPECT_TRUE(Form->isVisible());

    // The same box in another language.
    std::filesystem::remove(saved);
    Form->SetInterfaceLanguage(Language::Ukrainian);
    Messages.Answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    Check();
    ASSERT_EQ(Messages.History.size(), 4U);
    EXPECT_EQ(Messages.History[3].Text, QString::fromUtf8("Файл збережено:\n") + QString::fromStdString(saved) +
                                            QString::fromUtf8("\nПрограми, яка його відкриє, не знайдено."));
}

TEST_F(UpdateCommandTest, NoLeavesEverythingAsItWas)
{
    ServeList("V2.0  tessaly-2.0.deb");
    Start();
    Form->SetInterfaceLanguage(Language::Russian);
    Messages.Answers = {PromptAnswer::No};
    Check();
    ASSERT_EQ(Messages.History.size(), 1U);
    EXPECT_EQ(Messages.History[0].Text, "Найдено обновление для программы \"Tessaly V1.4\".\nУстановить обновление ?");
    EXPECT_EQ(Messages.History[0].Caption, "Обновление ПО");
    EXPECT_EQ(Status(), "Обновление прервано.");
    EXPECT_EQ(Server.Requests.size(), 1U);
    EXPECT_FALSE(std::filesystem::exists(ProgramFolder() + "/software"));
    ExpectWindowGivenBack();
}

// Watches for the update's progress window and, once it is up and `ready` holds, notes what it
// shows and presses Cancel (or Escape) in it; the check's own event loop runs the watch.
class CancelWhenUp {
public:
    CancelWhenUp(QWidget& window, bool escape, std::function<bool()> ready)
        : Window(window), Escape(escape), Ready(std::move(ready))
    {
        QObject::connect(&Poll, &QTimer::timeout, &Poll, [this] { Look(); });
        Poll.start(20);
    }

    bool Pressed = false;
    QString Step;
    QString Title;
    bool WindowEnabled = true;

private:
    void Look()
    {
        auto* progress = Window.findChild<QDialog*>(QStringLiteral("UpdateProgress"));
        if (Pressed || progress == nullptr || !progress->isVisible() || !Ready()) {
            return;
        }
        auto* cancel = progress->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel);
        if (!progress->isEnabled() || !cancel->isEnabled()) {
            return; // the check would hang: the test fails on its time
        }
        Pressed = true;
        Step = progress->findChild<QLabel*>(QStringLiteral("Step"))->text();
        Title = progress->windowTitle() + " / " + cancel->text();
        WindowEnabled = Window.isEnabled();
        if (Escape) {
            QTest::keyClick(progress, Qt::Key_Escape);
        } else {
            QTest::mouseClick(cancel, Qt::LeftButton);
        }
    }

    QWidget& Window;
    bool Escape;
    std::function<bool()> Ready;
    QTimer Poll;
};

TEST_F(UpdateCommandTest, CancelEndsTheCheckAtOnceAndGivesTheWindowBack)
{
    // The server takes each request and never answers; the fetcher would wait its full 30 s.
    QtHttpFetcher patient({1.0, false});
    Environment.Fetcher = &patient;
    ServeList("V1.5  tessaly-1.5.deb");
    Start();
    const struct {
        const char* Name;
        QByteArray SilentPath;
        Language Lang;
        bool Escape;
        QString Step;
        QString Title;
        QString Status;
    } cases[] = {
        {"the list", "/update/swUpdate.ver", Language::English, false, "Connection to a server...",
         "Software Update / Cancel", "Updating is interrupted."},
        {"the download", "/update/tarvo/tessaly-1.5.deb", Language::Russian, false, "Загрузка обновлений...",
         "Обновление ПО / Отмена", "Обновление прервано."},
        {"the signature, by Escape", "/update/tarvo/tessaly-1.5.deb.minisig", Language::English, true,
         "Loading updates...", "Software Update / Cancel", "Updating is interrupted."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ServeList("V1.5  tessaly-1.5.deb");
        ServeSigned(QByteArray(4096, 'c'));
        Server.Serve(c.SilentPath, HttpTestServer::Answer{HttpTestServer::Answer::Silent, ""});
        Form->SetInterfaceLanguage(c.Lang);
        Messages.History.clear();
        Messages.Answers = {PromptAnswer::Yes};
        // Pressed once the server holds the request it never answers.
        const std::size_t asked = Server.Requests.size();
        CancelWhenUp canceller(*Form, c.Escape, [&] {
            return Server.Requests.size() > asked && Server.Requests.back().split(' ').value(1) == c.SilentPath;
        });
        QElapsedTimer clock;
        clock.start();
        Check();
        EXPECT_LT(clock.elapsed(), 3000) << "the check waited for the server";
        ASSERT_TRUE(canceller.Pressed);
        EXPECT_EQ(canceller.Step, c.Step);
        EXPECT_EQ(canceller.Title, c.Title);
        EXPECT_FALSE(canceller.WindowEnabled);
        EXPECT_EQ(Status(), c.Status);
        EXPECT_EQ(Server.Requests.back().split(' ').value(1), c.SilentPath) << "asked again after the cancel";
        // The question, if one came, and no box for the cancel itself.
        EXPECT_EQ(Messages.History.size(), c.SilentPath == "/update/swUpdate.ver" ? 0U : 1U);
        EXPECT_FALSE(Form->findChild<QDialog*>(QStringLiteral("UpdateProgress"))->isVisible());
        ExpectWindowGivenBack();
    }
    EXPECT_FALSE(std::filesystem::exists(ProgramFolder() + "/software"));

    // A check after a cancelled one runs as usual.
    Server.Serve("/update/swUpdate.ver", 200, "x\r\n[DB FIRMWARE UPDATE LIST]\r\nV1.4  a\r\n");
    Messages.History.clear();
    Messages.Answers = {PromptAnswer::Ok};
    Check();
    ExpectOutcomeBox("Update is not found.", 0);
}

TEST_F(UpdateCommandTest, TheStartUpCheckCanBeCancelledToo)
{
    QtHttpFetcher patient({1.0, false});
    Environment.Fetcher = &patient;
    Server.Serve("/update/swUpdate.ver", HttpTestServer::Answer{HttpTestServer::Answer::Silent, ""});
    Start(true);
    CancelWhenUp canceller(*Form, false, [this] { return !Server.Requests.empty(); });
    EXPECT_TRUE(QTest::qWaitFor([this] { return Status() == "Updating is interrupted."; }, 3000));
    EXPECT_TRUE(canceller.Pressed);
    EXPECT_TRUE(Messages.History.empty());
    ExpectWindowGivenBack();
}

TEST_F(UpdateCommandTest, OutcomesWithoutAQuestionShowInTheStatusPanelAndABox)
{
    Start();
    const struct {
        QByteArray List;
        int Status;
        Language Lang;
        QString Text;
    } cases[] = {
        {"", 404, Language::English, "Error in the list of accessible versions."},
        {"", 500, Language::Russian, "Ошибка в списке доступных версий."},
        {"", 200, Language::English, ""},
        {"[DB FIRMWARE UPDATE LIST]\r\nV1.9  a.deb\r\n", 200, Language::English, "Update is not found."},
        {"x\r\n[DB FIRMWARE UPDATE LIST]\r\nV1.4  a.deb\r\n", 200, Language::Russian, "Обновлений не найдено."},
        {"x\r\n[DB FIRMWARE UPDATE LIST]\r\nV1.5\r\n", 200, Language::English,
         "Error in the list of accessible versions."},
        {"x\r\n[DB FIRMWARE UPDATE LIST]\r\nV1.5  ../../bin/sh\r\n", 200, Language::Russian,
         "Ошибка в списке доступных версий."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        Server.Serve("/update/swUpdate.ver", c.Status, c.List);
        Form->SetInterfaceLanguage(c.Lang);
        // The same text as before in the panel: only the box shows that the check ran.
        Form->StatusPanel(0).setText(c.Text);
        Messages.History.clear();
        Messages.WindowEnabled.clear();
        Messages.Answers = {PromptAnswer::Ok};
        Check();
        EXPECT_EQ(Status(), c.Text);
        // An empty list leaves the panel empty; the box still says what is wrong.
        ExpectOutcomeBox(c.Text.isEmpty() ? QStringLiteral("Error in the list of accessible versions.") : c.Text, 0);
        EXPECT_EQ(Messages.History[0].Caption, c.Lang == Language::English ? "Software Update" : "Обновление ПО");
        EXPECT_EQ(Messages.WindowEnabled, std::vector<bool>{true});
        ExpectWindowGivenBack();
    }
}

TEST_F(UpdateCommandTest, AShortDownloadIsNoFile)
{
    ServeList("V1.5  tessaly-1.5.deb");
    ServeSigned(QByteArray(500, 'e'));
    Start();
    Messages.Answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    Check();
    EXPECT_EQ(Status(), "Error: The file is not found.");
    ExpectOutcomeBox("Error: The file is not found.");
    EXPECT_FALSE(std::filesystem::exists(ProgramFolder() + "/software"));
    ExpectWindowGivenBack();
}

TEST_F(UpdateCommandTest, AFileWhoseSignatureDoesNotMatchIsNotSaved)
{
    ServeList("V1.5  tessaly-1.5.deb");
    ServeSigned(QByteArray(4096, 's'));
    // The file changed after it was signed.
    Server.Serve("/update/tarvo/tessaly-1.5.deb", 200, QByteArray(4096, 't'));
    Start();
    Form->SetInterfaceLanguage(Language::Russian);
    Messages.Answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    Check();
    EXPECT_EQ(Status(), "Подпись обновления не совпадает. Файл не сохранён.");
    ExpectOutcomeBox("Подпись обновления не совпадает. Файл не сохранён.");
    EXPECT_FALSE(std::filesystem::exists(ProgramFolder() + "/software"));
    ExpectWindowGivenBack();
}

TEST_F(UpdateCommandTest, TheUsersDataFolderServesWhenTheProgramsCannot)
{
    ServeList("V1.5  tessaly-1.5.deb");
    ServeSigned(QByteArray(4096, 'd'));
    // "software" beside the program is taken by a file.
    test::WriteBytes(ProgramFolder() + "/software", {1});
    Start();
    Messages.Answers = {PromptAnswer::Yes};
    Check();
    const std::string saved = Dir.File("data/software/tessaly-1.5.deb");
    EXPECT_EQ(test::ReadBytes(saved).size(), 4096U);
    EXPECT_EQ(Opened, std::vector<QString>{QString::fromStdString(saved)});
    EXPECT_EQ(Status(), "The file: \"" + QString::fromStdString(saved) + "\" is saved.");
}

TEST_F(UpdateCommandTest, AnInstalledProgramNeverWritesIntoASystemFolder)
{
    ServeList("V1.5  tessaly-1.5.deb");
    ServeSigned(QByteArray(4096, 'd'));
    // Even where the folder could be written (as root), /usr is the system's.
    Environment.ProgramFolder = QStringLiteral("/usr/bin");
    Start();
    Messages.Answers = {PromptAnswer::Yes};
    Check();
    EXPECT_EQ(Opened, std::vector<QString>{QString::fromStdString(Dir.File("data/software/tessaly-1.5.deb"))});
    EXPECT_FALSE(std::filesystem::exists("/usr/bin/software/tessaly-1.5.deb"));
}

TEST_F(UpdateCommandTest, AFolderThatCannotBeMadeIsReported)
{
    ServeList("V1.5  tessaly-1.5.deb");
    ServeSigned(QByteArray(4096, 'd'));
    test::WriteBytes(ProgramFolder() + "/software", {1});
    test::WriteBytes(Dir.File("blocker"), {1});
    Environment.DataFolder = QString::fromStdString(Dir.File("blocker/data"));
    Start();
    Messages.Answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    Check();
    ASSERT_EQ(Messages.History.size(), 2U);
    EXPECT_EQ(Messages.History[1].Text,
              QString::fromStdString("Error creation of a directory:  \"" + Dir.File("blocker/data/software") + "\"."));
    EXPECT_EQ(Messages.History[1].Caption, "Tessaly");
    EXPECT_EQ(Messages.History[1].Icon, PromptIcon::Error);
    EXPECT_EQ(Messages.WindowEnabled, (std::vector<bool>{true, true}));
    ExpectWindowGivenBack();
}

TEST_F(UpdateCommandTest, AWriteErrorIsReportedAndLeavesNoFile)
{
    ServeList("V1.5  tessaly-1.5.deb");
    ServeSigned(QByteArray(300000, 'w'));
    Start();
    Messages.Answers = {PromptAnswer::Yes, PromptAnswer::Ok};
    // A file size limit fails the write half way, as a full disk would.
    {
        const test::FileSizeLimit limit(100000);
        ASSERT_TRUE(limit.Active());
        Check();
    }

    ASSERT_EQ(Messages.History.size(), 2U);
    const std::string path = ProgramFolder() + "/software/tessaly-1.5.deb";
    EXPECT_EQ(Messages.History[1].Text, QString::fromStdString("File write error:\"" + path + "\""));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ProgramFolder() + "/software"), {}), 0);
    ExpectWindowGivenBack();
}

TEST_F(UpdateCommandTest, TheStartTimerRunsTheCheckOnceAfterStartUpWhenTheSettingsAskForIt)
{
    Server.Serve("/update/swUpdate.ver", 200, "x\r\n[DB FIRMWARE UPDATE LIST]\r\nV1.4  a\r\n");
    Start(true);
    auto* timer = Form->findChild<QTimer*>("StartupUpdateTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(QTest::qWaitFor([this] { return Status() == "Update is not found."; }, 5000));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(Server.Requests.size(), 1U);
    EXPECT_TRUE(Messages.History.empty()) << "the start-up check keeps to the status bar";
    ExpectWindowGivenBack();
    // The menu's check after it does show its box.
    Messages.Answers = {PromptAnswer::Ok};
    Check();
    ExpectOutcomeBox("Update is not found.", 0);
}

TEST_F(UpdateCommandTest, TheStartTimerStaysOffWhenTheSettingsSayNo)
{
    Settings stored;
    stored.SetUpdateFlag(0);
    test::RecordingReporter reporter;
    ASSERT_TRUE(SaveSettings(stored, Dir.File("Tessaly.cfg"), reporter));
    Start(true);
    EXPECT_FALSE(Form->findChild<QTimer*>("StartupUpdateTimer")->isActive());
}

} // namespace
} // namespace tessaly
