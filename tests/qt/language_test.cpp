// The program in every language it ships, and in the test language: every menu, dialog and
// box opened, each text fits its control and no control meets another that it does not meet
// in English, the dialogs fit a 1280 x 1024 screen, and in the test language every text the
// player sees came from the catalogue. The choice of language in the Language menu applies at
// once and is kept.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "modal_script.h"
#include "platform/files/file_registry.h"
#include "platform/files/recording_file.h"
#include "platform/files/registry_path.h"
#include "platform/headless/headless_audio.h"
#include "platform/posix/posix_file_system.h"
#include "platform/qt/dialog_units.h"
#include "platform/qt/key_picture.h"
#include "platform/qt/program.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_resources.h"
#include "platform/qt/unsaved_results.h"
#include "ports/command_ids.h"
#include "replay/recording_format.h"
#include "resources/key_labels.h"
#include "shell/text/languages.h"
#include "shell/replay_run.h"
#include "shell/text/pseudo_language.h"
#include "store/settings.h"
#include "tests/replay/sample_recordings.h"

namespace dravik {
namespace {

using testing::ModalScript;

constexpr QSize kScreen{1280, 1024};

// A control's text and its rectangle in the dialog's coordinates.
struct Shown {
  std::string name;  // the control's place in its template, or its kind
  std::string kind;
  QString text;
  QRect area;
  bool container = false;
};

QString WithoutAccessMarker(QString text) {
  return text.remove(QLatin1Char('&'));
}

std::vector<Shown> ShownControls(QWidget& dialog) {
  std::vector<Shown> shown;
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    if (!child->isVisibleTo(&dialog) || child->parentWidget() == nullptr) {
      continue;
    }
    const QRect area(child->mapTo(&dialog, QPoint(0, 0)), child->size());
    const std::string name = child->objectName().isEmpty()
                                 ? std::string(child->metaObject()->className())
                                 : child->objectName().toStdString();
    if (auto* label = qobject_cast<QLabel*>(child)) {
      shown.push_back({name, "text", label->text(), area});
    } else if (auto* button = qobject_cast<QPushButton*>(child)) {
      shown.push_back({name, "button", WithoutAccessMarker(button->text()), area});
    } else if (auto* group = qobject_cast<QGroupBox*>(child)) {
      shown.push_back({name, "group", group->title(), area, true});
    } else if (qobject_cast<QFrame*>(child) != nullptr && child->parentWidget() == &dialog &&
               qobject_cast<QLineEdit*>(child) == nullptr) {
      shown.push_back({name, "frame", {}, area, true});
    } else if (child->parentWidget() == &dialog ||
               qobject_cast<QGroupBox*>(child->parentWidget()) != nullptr) {
      shown.push_back({name, "other", {}, area});
    }
  }
  return shown;
}

// What does not fit, one line for each fault; empty when everything does.
std::vector<std::string> FitFaults(QWidget& dialog) {
  std::vector<std::string> faults;
  if (dialog.width() > kScreen.width() || dialog.height() > kScreen.height()) {
    faults.push_back("the dialog is larger than the screen");
  }
  const QRect inside(QPoint(0, 0), dialog.size());
  for (const QWidget* child : dialog.findChildren<QWidget*>()) {
    const QFontMetrics metrics = child->fontMetrics();
    const std::string name = child->metaObject()->className();
    const auto fault = [&](const QString& text, const char* what) {
      faults.push_back(name + " \"" + text.toStdString() + "\" " + what);
    };
    if (!child->isVisibleTo(&dialog)) {
      continue;
    }
    const QRect area(child->mapTo(&dialog, QPoint(0, 0)), child->size());
    if (!inside.contains(area)) {
      fault({}, "stands outside the dialog");
    }
    if (const auto* label = qobject_cast<const QLabel*>(child); label && !label->text().isEmpty()) {
      const QSize needed = metrics.size(0, label->text());
      if (label->wordWrap()
              ? label->heightForWidth(label->width()) > label->height()
              : needed.width() > label->width() || needed.height() > label->height()) {
        fault(label->text(),
              ("does not fit: " + std::to_string(needed.width()) + "x" +
               std::to_string(needed.height()) + " in " + std::to_string(label->width()) + "x" +
               std::to_string(label->height()))
                  .c_str());
      }
    } else if (const auto* button = qobject_cast<const QPushButton*>(child)) {
      if (metrics.horizontalAdvance(WithoutAccessMarker(button->text())) > button->width()) {
        fault(button->text(), "does not fit");
      }
    } else if (const auto* group = qobject_cast<const QGroupBox*>(child)) {
      if (metrics.horizontalAdvance(group->title()) > group->width()) {
        fault(group->title(), "does not fit");
      }
    }
  }
  return faults;
}

// Pairs of controls that meet, a container and what it holds aside.
std::set<std::pair<std::string, std::string>> Overlaps(QWidget& dialog) {
  const std::vector<Shown> shown = ShownControls(dialog);
  std::set<std::pair<std::string, std::string>> overlaps;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      const Shown& a = shown[i];
      const Shown& b = shown[j];
      if ((a.container && a.area.contains(b.area)) || (b.container && b.area.contains(a.area))) {
        continue;
      }
      if (a.area.intersects(b.area)) {
        overlaps.emplace(a.name, b.name);
      }
    }
  }
  return overlaps;
}

// A text of the test language, each part between its brackets; numbers and names aside.
bool FromTheCatalogue(const QString& text) {
  QString rest = text;
  rest.remove(QStringLiteral("DRAVIK"));
  static const QRegularExpression kNoWords(QStringLiteral("^[0-9\\s.,:;'&x-]*$"));
  if (kNoWords.match(rest).hasMatch()) {
    return true;
  }
  for (const QString& part : text.split(QLatin1Char('\t'))) {
    if (!part.startsWith(QLatin1Char('[')) || !part.endsWith(QLatin1Char(']'))) {
      return false;
    }
  }
  return true;
}

// What a screen reader says of a widget and of each one inside it, which a player hears as
// the others read it.
std::vector<std::string> SpokenTextsNotFromTheCatalogue(QWidget& widget) {
  std::vector<std::string> found;
  QList<QWidget*> spoken = widget.findChildren<QWidget*>();
  spoken.prepend(&widget);
  for (const QWidget* each : spoken) {
    for (const QString& text : {each->accessibleName(), each->accessibleDescription()}) {
      if (!text.isEmpty() && !FromTheCatalogue(text)) {
        found.push_back("spoken: " + text.toStdString());
      }
    }
  }
  return found;
}

std::vector<std::string> TextsNotFromTheCatalogue(QWidget& widget) {
  std::vector<std::string> found = SpokenTextsNotFromTheCatalogue(widget);
  const auto check = [&](const QString& text) {
    if (!text.isEmpty() && !FromTheCatalogue(text)) {
      found.push_back(text.toStdString());
    }
  };
  check(widget.windowTitle());
  for (const Shown& shown : ShownControls(widget)) {
    check(shown.text);
  }
  if (auto* box = qobject_cast<QMessageBox*>(&widget)) {
    check(box->text());
    for (QAbstractButton* button : box->buttons()) {
      check(WithoutAccessMarker(button->text()));
    }
  }
  return found;
}

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dataHome.isValid());
    qputenv("XDG_DATA_HOME", dataHome.path().toUtf8());
  }
  void TearDown() override {
    Stop();
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    qunsetenv("XDG_DATA_HOME");
  }

  void Start(std::string systemLanguage = "en") {
    registry.emplace(files, DefaultRegistryPathFromEnvironment());
    program.emplace(audio, *registry);
    program->UseSystemLanguage(std::move(systemLanguage));
    program->window().SetQuitHandler([] {});
    ASSERT_TRUE(program->Start());
    window().StopTimer();
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
  }
  void Stop() {
    if (program && !window().destroyed()) {
      window().DestroyMainWindow();
    }
    program.reset();
    registry.reset();
  }

  QtMainWindow& window() { return program->window(); }
  static void Settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  void Choose(int commandId) {
    window().MenuAction(commandId)->trigger();
    Settle();
  }
  std::vector<QAction*> MenuBarActions() {
    std::vector<QAction*> all;
    std::vector<QMenu*> menus;
    for (QAction* action : window().menuBar()->actions()) {
      all.push_back(action);
      if (action->menu()) {
        menus.push_back(action->menu());
      }
    }
    while (!menus.empty()) {
      QMenu* menu = menus.back();
      menus.pop_back();
      Q_EMIT menu->aboutToShow();  // the Zoom menu makes its items as it opens
      for (QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
          all.push_back(action);
        }
        if (action->menu()) {
          menus.push_back(action->menu());
        }
      }
    }
    return all;
  }
  QAction* LanguageItem(std::string_view code) {
    for (QAction* action : MenuBarActions()) {
      if (action->isCheckable() && action->data().toString().toStdString() == code &&
          action->data().isValid()) {
        return action;
      }
    }
    return nullptr;
  }

  // Opens every dialog and box of the program, and hands each to `look` before closing it.
  void OpenEveryDialogAndBox(const std::function<void(const std::string&, QWidget&)>& look) {
    const auto closeWith = [&](const std::string& name, QMessageBox::StandardButton answer) {
      script.Then([&look, name, answer](QWidget& modal) {
        look(name, modal);
        qobject_cast<QMessageBox*>(&modal)->button(answer)->click();
      });
    };
    const auto closeDialog = [&](const std::string& name) {
      script.Then([&look, name](QWidget& modal) {
        look(name, modal);
        dynamic_cast<QtDialog&>(modal).EndDialog(IDOK);
      });
    };
    for (const auto& [command, name] :
         std::vector<std::pair<int, std::string>>{{IDM_ABOUT, "About"},
                                                  {IDM_HIGHSCORES, "High Scores"},
                                                  {IDM_REPLAYS, "Watch a Game"}}) {
      closeDialog(name);
      Choose(command);
    }
    // How to Play, and the box its picture opens.
    script.Then([&](QWidget& modal) {
      look("How to Play", modal);
      // Pressed from the event loop: the box opens outside this step.
      QPointer<QPushButton> picture =
          static_cast<QPushButton*>(dynamic_cast<QtDialog&>(modal).Item(1001));
      QTimer::singleShot(0, [picture] {
        if (picture) {
          picture->click();
        }
      });
    });
    script.Then([&look](QWidget& modal) {
      look("The Key", modal);
      QPointer<QtDialog> help = dynamic_cast<QtDialog*>(modal.parentWidget());
      qobject_cast<QMessageBox*>(&modal)->button(QMessageBox::Ok)->click();
      QTimer::singleShot(0, [help] {
        if (help) {
          help->EndDialog(IDOK);
        }
      });
    });
    Choose(IDM_HOWTO);
    closeWith("Clear High Scores", QMessageBox::No);
    Choose(IDM_CLEARSCORES);
    closeWith("New game", QMessageBox::No);
    Choose(IDM_NEW);
    // The name box, as a game with a high score opens it.
    closeDialog("High Score!");
    window().RunDialog("ENTERNAME", [](DialogPort& dialog, DialogMessage message, int id) {
      if (message == DialogMessage::Command && id == IDOK) {
        dialog.EndDialog(IDOK);
      }
      return message == DialogMessage::InitDialog;
    });
    Settle();
    EXPECT_TRUE(script.done());
  }

  QTemporaryDir dataHome;
  CallLog calls;
  HeadlessAudio audio{calls};
  PosixFileSystem files;
  std::optional<FileRegistry> registry;
  std::optional<Program> program;
  ModalScript script;
};

std::vector<std::string> EveryLanguageButEnglish() {
  std::vector<std::string> codes;
  for (const std::string_view code : ChoosableLanguageCodes()) {
    if (code != kEnglish) {
      codes.emplace_back(code);
    }
  }
  return codes;
}

TEST_F(LanguageTest, EveryTextFitsItsControlInEveryLanguage) {
  Start();
  std::map<std::string, std::set<std::pair<std::string, std::string>>> englishOverlaps;
  OpenEveryDialogAndBox(
      [&](const std::string& name, QWidget& modal) { englishOverlaps[name] = Overlaps(modal); });
  for (const std::string& code : EveryLanguageButEnglish()) {
    SCOPED_TRACE(code);
    window().SetLanguage(code);
    OpenEveryDialogAndBox([&](const std::string& name, QWidget& modal) {
      SCOPED_TRACE(name);
      EXPECT_EQ(FitFaults(modal), std::vector<std::string>{});
      std::set<std::pair<std::string, std::string>> added;
      for (const auto& overlap : Overlaps(modal)) {
        if (!englishOverlaps[name].contains(overlap)) {
          added.insert(overlap);
        }
      }
      EXPECT_TRUE(added.empty()) << ::testing::PrintToString(added);
    });
  }
}

TEST_F(LanguageTest, InTheTestLanguageEveryTextComesFromTheCatalogue) {
  Start(std::string(kPseudoLanguage));
  std::vector<std::string> bypassing;
  OpenEveryDialogAndBox([&](const std::string& name, QWidget& modal) {
    for (const std::string& text : TextsNotFromTheCatalogue(modal)) {
      bypassing.push_back(name + ": " + text);
    }
  });
  for (QAction* action : MenuBarActions()) {
    // The languages are named in their own words, in every language.
    const bool languageName = action->data().isValid() && !action->data().toString().isEmpty();
    if (!languageName && !FromTheCatalogue(action->text())) {
      bypassing.push_back("menu: " + action->text().toStdString());
    }
  }
  for (const Pane pane : {Pane::Status, Pane::Score}) {
    if (!FromTheCatalogue(window().PaneLabel(pane)->text())) {
      bypassing.push_back("pane: " + window().PaneLabel(pane)->text().toStdString());
    }
  }
  for (const std::string& text : SpokenTextsNotFromTheCatalogue(window().client())) {
    bypassing.push_back("window: " + text);
  }
  EXPECT_EQ(bypassing, std::vector<std::string>{});
}

// What keeps a recording from being watched, as the box says it: damaged files, one cut
// short, one too long by one byte or by several, a file that is missing and a folder.
std::vector<std::string> RecordingProblems(FileSystemPort& files, const QString& folder) {
  const std::string whole = WriteRecording(SampleRecording(9));
  std::string changed = whole;
  changed.back() ^= 1;
  std::vector<std::string> problems;
  for (const std::string& bytes :
       {changed, whole.substr(0, 50), whole.substr(0, whole.size() - 1), whole + "x",
        whole + "xyz", std::string("not a game"), std::string(whole).replace(8, 1, "\x07")}) {
    const auto read = ReadNamedRecording("game.drr", bytes);
    problems.push_back(std::get<std::string>(read));
  }
  for (const QString& path : {folder + QStringLiteral("/missing.drr"), folder}) {
    const auto loaded = LoadRecordingFile(files, path.toStdString());
    problems.push_back(std::get<std::string>(loaded));
  }
  return problems;
}

TEST_F(LanguageTest, InTheTestLanguageARecordingThatCannotBeWatchedIsSaidFromTheCatalogue) {
  Start(std::string(kPseudoLanguage));
  std::vector<std::string> bypassing;
  for (const std::string& problem : RecordingProblems(files, dataHome.path())) {
    script.Then([&bypassing, problem](QWidget& modal) {
      for (const std::string& text : TextsNotFromTheCatalogue(modal)) {
        bypassing.push_back(problem + " -> " + text);
      }
      qobject_cast<QMessageBox*>(&modal)->button(QMessageBox::Ok)->click();
    });
    ShowRecordingProblem(program->app(), problem);
    Settle();
  }
  EXPECT_TRUE(script.done());
  EXPECT_EQ(bypassing, std::vector<std::string>{});
}

// A recording that cannot be watched, in a folder named in other scripts, is named in its box
// exactly as the system names it, in English as in another language.
TEST_F(LanguageTest, ARecordingThatCannotBeWatchedShowsItsFilesNameInAnyScriptExactly) {
  const std::pair<const char*, QString> cases[] = {
      {"en", QStringLiteral(": not a DRAVIK recording")},
      {"de", QStringLiteral(": keine DRAVIK-Aufnahme")},
  };
  const QString folder = dataHome.path() + QStringLiteral("/\u0141ukasz/\u674e");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString path = folder + QStringLiteral("/game.drr");
  QFile damaged(path);
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write("not a game");
  damaged.close();
  for (const auto& [language, says] : cases) {
    SCOPED_TRACE(language);
    const auto loaded = LoadRecordingFile(files, path.toStdString());
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded));
    Start(language);
    QString seen;
    script.Then([&seen](QWidget& modal) {
      auto* box = qobject_cast<QMessageBox*>(&modal);
      seen = box->text();
      box->button(QMessageBox::Ok)->click();
    });
    ShowRecordingProblem(program->app(), std::get<std::string>(loaded));
    Settle();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(seen.toStdString(), (path + says).toStdString());
    Stop();
  }
}

// The box of results that could not be kept says why in the language, a reason inside a
// reason; the files' names are shown as the system gives them.
TEST(UnsavedResults, TheBoxSaysWhyInTheLanguage) {
  const std::string prefix = "the scores and settings of this run could not be saved: ";
  struct Case {
    const char* language;
    std::string message;
    QString shown;
  };
  const Case cases[] = {
      {"en", prefix + "/home/łukasz/settings.ini cannot be opened (Permission denied)",
       QStringLiteral("The scores and settings of this run could not be saved: "
                      "/home/łukasz/settings.ini cannot be opened (Permission denied).")},
      {"de", prefix + "/home/łukasz/settings.ini cannot be opened (Permission denied)",
       QStringLiteral("Die Punkte und Einstellungen dieser Sitzung konnten nicht gespeichert "
                      "werden: /home/łukasz/settings.ini kann nicht geöffnet werden "
                      "(Keine Berechtigung).")},
      // A reason of the system that the program has no words for keeps the system's.
      {"de", prefix + "/home/łukasz/settings.ini cannot be opened (Bad address)",
       QStringLiteral("Die Punkte und Einstellungen dieser Sitzung konnten nicht gespeichert "
                      "werden: /home/łukasz/settings.ini kann nicht geöffnet werden "
                      "(Bad address).")},
      {"de", prefix + "neither XDG_DATA_HOME nor HOME names a folder to keep them in",
       QStringLiteral("Die Punkte und Einstellungen dieser Sitzung konnten nicht gespeichert "
                      "werden: weder XDG_DATA_HOME noch HOME nennt einen Ordner, in dem sie "
                      "bleiben können.")},
      // A settings file that is a link says what is wrong with the file it leads to, the
      // system's reason too.
      {"en", prefix + "/home/łukasz/settings.ini is a link to /srv/李/real.ini, which belongs to another user",
       QStringLiteral("The scores and settings of this run could not be saved: "
                      "/home/łukasz/settings.ini is a link to /srv/李/real.ini, which belongs to "
                      "another user.")},
      {"de", prefix + "/home/łukasz/settings.ini is a link to /srv/李/real.ini, which belongs to another user",
       QStringLiteral("Die Punkte und Einstellungen dieser Sitzung konnten nicht gespeichert "
                      "werden: /home/łukasz/settings.ini ist eine Verknüpfung auf /srv/李/real.ini: "
                      "/srv/李/real.ini gehört einem anderen Benutzer.")},
      {"ja", prefix + "/s/settings.ini is a link to /s/real.ini, which cannot be opened (Permission denied)",
       QStringLiteral("今回のスコアと設定を保存できませんでした：/s/settings.ini は /s/real.ini "
                      "へのリンクですが、/s/real.ini を開けません (許可がありません)。")},
      {"de", prefix + "/s/settings.ini is a link to /s/real.ini, which cannot be opened (Permission denied)",
       QStringLiteral("Die Punkte und Einstellungen dieser Sitzung konnten nicht gespeichert "
                      "werden: /s/settings.ini ist eine Verknüpfung auf /s/real.ini: /s/real.ini "
                      "kann nicht geöffnet werden (Keine Berechtigung).")},
      // A reason the program does not know is shown as it stands, in a translated sentence.
      {"de", prefix + "something else",
       QStringLiteral("Die Punkte und Einstellungen dieser Sitzung konnten nicht gespeichert "
                      "werden: something else.")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnsavedResultsText(c.message, Texts(c.language)), c.shown) << c.message;
  }
  const std::pair<std::string, qsizetype> reasons[] = {
      {"/s/settings.ini: cannot make the folder /s: Permission denied", 3},
      {"/s/settings.ini: cannot write the new file: No space left on device", 3},
      {"/s/settings.ini would be larger than the game can read again", 2},
      {"/s/settings.ini is a folder, not a file", 2},
      {"/s/settings.ini is larger than 1 MiB, far too large for settings", 2},
      {"/s/settings.ini is a link to /s/real.ini, which is a folder, not a file", 3}};
  for (const auto& [reason, brackets] : reasons) {
    const QString shown = UnsavedResultsText(prefix + reason, Texts(kPseudoLanguage));
    // The reason's own brackets stand inside the sentence's, and the system's inside those.
    EXPECT_TRUE(FromTheCatalogue(shown) && shown.count(QLatin1Char('[')) == brackets)
        << shown.toStdString();
  }
}

// A save that fails on a full disk or for want of permission: the box says the system's
// reason in the player's language, and in English as the C library says it.
TEST(UnsavedResults, AFailedSaveSaysTheSystemsReasonInTheLanguage) {
  const QTemporaryDir folder;
  const std::string file = folder.path().toStdString() + "/registry.reg";
  struct Case {
    int error;
    const char* language;
    QString shown;
  };
  const QString place = QString::fromStdString(file);
  const Case cases[] = {
      {ENOSPC, "en",
       QStringLiteral("The scores and settings of this run could not be saved: ") + place +
           QStringLiteral(": cannot put the new file in place: No space left on device.")},
      {EACCES, "en",
       QStringLiteral("The scores and settings of this run could not be saved: ") + place +
           QStringLiteral(": cannot put the new file in place: Permission denied.")},
      {ENOSPC, "de",
       QStringLiteral("Die Punkte und Einstellungen dieser Sitzung konnten nicht gespeichert "
                      "werden: ") +
           place +
           QStringLiteral(": die neue Datei kann nicht an ihren Platz gestellt werden: Kein "
                          "Speicherplatz mehr auf dem Gerät.")},
      {EACCES, "de",
       QStringLiteral("Die Punkte und Einstellungen dieser Sitzung konnten nicht gespeichert "
                      "werden: ") +
           place +
           QStringLiteral(": die neue Datei kann nicht an ihren Platz gestellt werden: Keine "
                          "Berechtigung.")},
      {ENOSPC, "ja",
       QStringLiteral("今回のスコアと設定を保存できませんでした：") + place +
           QStringLiteral(": 新しいファイルを所定の場所に置けません: "
                          "デバイスに空き領域がありません。")},
      {EACCES, "ja",
       QStringLiteral("今回のスコアと設定を保存できませんでした：") + place +
           QStringLiteral(": 新しいファイルを所定の場所に置けません: 許可がありません。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + ": " + std::to_string(c.error));
    PosixFileSystem files(SaveSteps{.rename = [&c](const std::filesystem::path&,
                                                   const std::filesystem::path&) {
      errno = c.error;
      return false;
    }});
    std::vector<std::string> failures;
    {
      FileRegistry registry(files, file, [](const std::string&) {},
                            [&failures](const std::string& message) {
                              failures.push_back(message);
                            });
      SaveZoom(2, registry);
    }
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(UnsavedResultsText(failures[0], Texts(c.language)), c.shown);
  }
}

// In Arabic and Hebrew the window and its dialogs read from the right; the playfield does not.
TEST_F(LanguageTest, ALanguageWrittenFromRightToLeftMirrorsAllButThePlayfield) {
  Start();
  const auto playfield = [this] {
    Settle();
    return window().client().grab(QRect(0, 0, 320, 320)).toImage();
  };
  QRect okInEnglish;
  script.Then([&](QWidget& modal) {
    okInEnglish = dynamic_cast<QtDialog&>(modal).Item(IDOK)->geometry();
    dynamic_cast<QtDialog&>(modal).EndDialog(IDOK);
  });
  Choose(IDM_ABOUT);
  // Taken as the others are, after a dialog has stood over the playfield. On X the pictures go
  // to the server straight (see direct_view.h) and a grab does not see them: there the
  // playfield's place in the window shows it unmirrored.
  const bool grabShowsPlayfield = QGuiApplication::platformName() == QStringLiteral("offscreen");
  const QImage english = playfield();
  const QRect englishPlace(window().client().mapTo(&window(), QPoint(0, 0)),
                           window().client().size());
  for (const char* code : {"ar", "he"}) {
    SCOPED_TRACE(code);
    if (!Texts(code).IsRightToLeft()) {
      GTEST_SKIP() << code << " is not shipped";
    }
    window().SetLanguage(code);
    EXPECT_TRUE(window().menuBar()->isRightToLeft());
    EXPECT_EQ(window().client().layoutDirection(), Qt::LeftToRight);
    // Only the menu bar's height may change, with the script's font.
    const QRect place(window().client().mapTo(&window(), QPoint(0, 0)), window().client().size());
    EXPECT_EQ(place.x(), englishPlace.x());
    EXPECT_EQ(place.size(), englishPlace.size());
    if (grabShowsPlayfield) {
      EXPECT_EQ(playfield(), english);
    }
    script.Then([&](QWidget& modal) {
      auto& dialog = dynamic_cast<QtDialog&>(modal);
      const QRect ok = dialog.Item(IDOK)->geometry();
      // The OK button stands as far from the right edge as it stood from the left.
      EXPECT_NEAR(dialog.width() - ok.right() - 1, okInEnglish.left(), okInEnglish.left() / 2 + 2);
      dialog.EndDialog(IDOK);
    });
    Choose(IDM_ABOUT);
  }
  window().SetLanguage("en");
  EXPECT_FALSE(window().menuBar()->isRightToLeft());
}

// The How to Play picture keeps its own letters in English; in another language its labels
// are written in the platform's font, each within the room the art's letters have, and the
// sprites stay as they are.
TEST(KeyPicture, ItsLabelsAreShownInTheLanguageAndFitTheirRoom) {
  QtResources resources;
  const ShownTexts inEnglish;
  resources.FollowLanguageOf(inEnglish);
  const QImage own = LoadPicture("KEY").convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(own.isNull());
  EXPECT_EQ(ImageView(*resources.LoadBitmap("KEY")), own);
  const QRect sprites(0, 0, KeyPictureLabels().front().x - 2, own.height());
  for (const std::string& code : EveryLanguageButEnglish()) {
    SCOPED_TRACE(code);
    const ShownTexts shown{Texts(code)};
    resources.FollowLanguageOf(shown);
    const QImage labelled = ImageView(*resources.LoadBitmap("KEY")).copy();
    EXPECT_EQ(labelled.size(), own.size());
    EXPECT_EQ(labelled.copy(sprites), own.copy(sprites));
    EXPECT_NE(labelled, own);
    for (const KeyLabel& label : KeyPictureLabels()) {
      for (const std::string_view english : {label.title, label.line}) {
        const QString text = shown.Show(kKeyLabelContext, english);
        const int room = own.width() - label.x - 3;
        EXPECT_LE(QFontMetrics(KeyLabelFont(text, room)).horizontalAdvance(text), room)
            << text.toStdString();
      }
    }
  }
}

// How to Play under dialog fonts from 6 to 14 points, at each zoom, in English, the test
// language and two long ones: its picture meets no text. In English, where the dialog keeps
// its template's size, the picture stays within it and within the room the template gives it,
// in whole blocks of its pixels as large as that room allows (shrunk only where the room is
// smaller than the picture); in the others every text fits as the layout grows.
TEST_F(LanguageTest, HowToPlaysPictureKeepsItsRoomAmongTheTextsUnderEveryFont) {
  Start();
  const QFont original = QApplication::font();
  // The picture's room in the template: 200 x 150 pixels of the templates' own font.
  const double roomAcross = 200.0 * 4 / kTemplateUnits.baseX;
  const double roomDown = 150.0 * 8 / kTemplateUnits.baseY;
  for (const int points : {6, 7, 8, 9, 11, 14}) {
    QFont font = original;
    font.setPointSize(points);
    QApplication::setFont(font);
    for (int zoom = 1; zoom <= std::min(window().LargestZoom(), 3); ++zoom) {
      window().SetZoom(zoom);
      for (const std::string_view language :
           {kEnglish, kPseudoLanguage, std::string_view("de"), std::string_view("ru")}) {
        const std::string where = std::to_string(points) + " points, zoom " +
                                  std::to_string(zoom) + ", " + std::string(language);
        SCOPED_TRACE(where);
        window().SetLanguage(language);
        script.Then([&](QWidget& modal) {
          auto& help = dynamic_cast<QtDialog&>(modal);
          QWidget* key = help.Item(1001);
          const QRect picture(key->mapTo(&help, QPoint(0, 0)), key->size());
          for (const Shown& shown : ShownControls(help)) {
            const bool itself = shown.name == key->objectName().toStdString();
            if (!itself && !shown.container && shown.area.intersects(picture)) {
              ADD_FAILURE() << "the picture meets \"" << shown.text.toStdString() << "\"";
            }
          }
          // In English the dialog keeps its template's size, and the picture stays within it.
          if (language != kEnglish) {
            EXPECT_EQ(FitFaults(help), std::vector<std::string>{});
          } else {
            EXPECT_TRUE(QRect(QPoint(0, 0), help.size()).contains(picture));
            const double across = key->width() * 4.0 / help.units().baseX;
            const double down = key->height() * 8.0 / help.units().baseY;
            EXPECT_TRUE(across < roomAcross + 1 && down < roomDown + 1)
                << across << " x " << down << " dialog units";
            const int blocks = key->width() / 200;
            if (blocks >= 1 && key->size() == QSize(200, 150) * blocks) {
              const double nextAcross = (blocks + 1) * 200 * 4.0 / help.units().baseX;
              const double nextDown = (blocks + 1) * 150 * 8.0 / help.units().baseY;
              EXPECT_TRUE(nextAcross > roomAcross + 1 || nextDown > roomDown + 1)
                  << "a larger block would have fitted";
            } else {
              EXPECT_TRUE(std::abs(across - roomAcross) < 1 || std::abs(down - roomDown) < 1)
                  << "a picture not in whole blocks must fill its room: " << across << " x "
                  << down;
              EXPECT_LT(key->width(), 200);
            }
          }
          help.EndDialog(IDOK);
        });
        Choose(IDM_HOWTO);
        EXPECT_TRUE(script.done());
      }
    }
  }
  QApplication::setFont(original);
  window().SetLanguage(kEnglish);
}

TEST_F(LanguageTest, TheLanguageMenuAppliesAChoiceAtOnceAndKeepsIt) {
  Start();
  ASSERT_EQ(window().PaneLabel(Pane::Status)->text(), "Status");
  ASSERT_NE(LanguageItem("de"), nullptr);
  EXPECT_TRUE(LanguageItem("")->isChecked());
  LanguageItem("de")->trigger();
  Settle();
  EXPECT_EQ(window().PaneLabel(Pane::Status)->text(), "Status");  // the same word in German
  EXPECT_EQ(window().MenuAction(IDM_NEW)->text(), QString::fromUtf8("&Neu\tN oder F2"));
  // What a screen reader says changes with it.
  EXPECT_EQ(window().client().accessibleName(), "Spielfeld");
  EXPECT_EQ(window().PaneLabel(Pane::Status)->accessibleDescription(), "Statusanzeige");
  EXPECT_TRUE(LanguageItem("de")->isChecked());
  Stop();
  std::ifstream file(DefaultRegistryPathFromEnvironment()->string());
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_NE(text.str().find("\"Language\"=hex:64,65"), std::string::npos) << text.str();

  Start();  // the system asks for English; the choice stands
  EXPECT_EQ(window().MenuAction(IDM_NEW)->text(), QString::fromUtf8("&Neu\tN oder F2"));
  LanguageItem("")->trigger();
  Settle();
  EXPECT_EQ(window().MenuAction(IDM_NEW)->text(), "&New\tN or F2");
  EXPECT_EQ(window().client().accessibleName(), "Playfield");
}

// Qt's own texts, such as those of the name box's menu, follow the language where Qt has
// them translated.
TEST_F(LanguageTest, QtsOwnTextsFollowTheLanguage) {
  if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                         QStringLiteral("/qtbase_de.qm"))) {
    GTEST_SKIP() << "Qt's translations are not installed";
  }
  Start();
  QLineEdit nameBox;
  const auto firstItem = [&nameBox] {
    const std::unique_ptr<QMenu> menu(nameBox.createStandardContextMenu());
    return menu->actions().front()->text();
  };
  const QString english = firstItem();
  window().SetLanguage("de");
  EXPECT_NE(firstItem(), english);
  window().SetLanguage("qps");  // Qt has no texts of its own for the test language
  EXPECT_EQ(firstItem(), english);
  window().SetLanguage("de");
  window().SetLanguage("en");
  EXPECT_EQ(firstItem(), english);
  EXPECT_EQ(window().PaneLabel(Pane::Status)->accessibleDescription(), "Status pane");
}

TEST_F(LanguageTest, APlainStartStoresNoLanguageAndTheSystemsLanguageIsShown) {
  Start("de");
  EXPECT_EQ(window().MenuAction(IDM_PAUSE)->text(), "&Pause\tP");
  EXPECT_EQ(window().MenuAction(IDM_HIGHSCORES)->text(), "&Rangliste");
  Stop();
  std::ifstream file(DefaultRegistryPathFromEnvironment()->string());
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str().find("Language"), std::string::npos) << text.str();
}

}  // namespace
}  // namespace dravik
