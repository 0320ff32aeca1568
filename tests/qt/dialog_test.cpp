/*
 * Opens the dialogs made from the program's templates and works them with key presses, mouse
 * clicks and closing, checking the commands they send, their layout, their texts and what a screen
 * reader is told. A test first queues a step on the modal script and then runs the dialog, which
 * blocks until its procedure calls EndDialog; the step acts on the open dialog in between, so it
 * has to be queued first and has to bring the ending about. Most tests use a procedure that logs
 * its messages, while those about names and replays use the program's own. The name box is also
 * tested alone, without a dialog around it.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "modal_script.h"
#include "platform/qt/fitting_line_edit.h"
#include "platform/qt/picture_button.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_main_window.h"
#include "ports/command_ids.h"
#include "recording_events.h"
#include "shell/dialogs.h"
#include "shell/replay_picker.h"
#include "shell/text/texts.h"
#include "store/entry_names.h"
#include "store/high_scores.h"
#include "tests/shell/named_games.h"
#include "typing.h"

namespace dravik {
namespace {

using testing::ModalScript;

// Runs a template's dialog under a procedure that notes every message and ends the dialog
// on the commands in `ending`, while `script` acts on the open dialog.
class DialogTest : public ::testing::Test {
 protected:
  // The lambda keeps its own copy of the ending ids but only a pointer to the fixture, so a dialog
  // using it must not outlive the test. A command outside the list is logged and answered with
  // false, which leaves the dialog open.
  DialogProcedure Procedure(std::vector<int> ending) {
    return [this, ending](DialogPort& dialog, DialogMessage message, int id) {
      if (message == DialogMessage::InitDialog) {
        log.push_back("init");
        // An empty std::function throws when called, so both hooks are tested first. This one runs
        // before the dialog is shown, which lets a test fill, gray or resize items.
        if (onInit) {
          onInit(dialog);
        }
        return true;
      }
      log.push_back("command " + std::to_string(id));
      if (std::find(ending.begin(), ending.end(), id) != ending.end()) {
        // Has to come before EndDialog: it is the last moment at which a test reads the controls
        // as the procedure of an open dialog would.
        if (beforeEnd) {
          beforeEnd(dialog);
        }
        dialog.EndDialog(id);
        return true;
      }
      return false;
    };
  }

  // Returns the number handed to EndDialog: the id of the command that ended the dialog, or
  // whatever onInit chose if it ended the dialog first. By default OK (1) and Cancel (2) both end
  // it.
  int Run(const char* name, std::vector<int> ending = {IDOK, IDCANCEL}) {
    const DialogTemplate* found = FindDialogTemplate(name);
    EXPECT_NE(found, nullptr);
    QtDialog dialog(*found, Procedure(std::move(ending)), nullptr, origin);
    return dialog.Run();
  }

  // The cast is to a reference, so a modal widget of another type throws std::bad_cast here
  // instead of being used as a dialog.
  static QtDialog& AsDialog(QWidget& modal) { return dynamic_cast<QtDialog&>(modal); }

  ModalScript script;
  std::vector<std::string> log;
  std::function<void(DialogPort&)> onInit;
  std::function<void(DialogPort&)> beforeEnd;
  // Differs from (0, 0) in both coordinates, so a dialog placed without regard to its origin shows
  // up in the test of its place.
  QPoint origin{100, 50};
};

// Escape and the close box do not close the dialog by themselves: each must reach the procedure as
// command 2, exactly once, and the result is what the procedure then gives to EndDialog.
TEST_F(DialogTest, EveryDialogEndsWithOkEscapeAndTheCloseBox) {
  struct Way {
    const char* name;
    std::function<void(QtDialog&)> act;
    int result;
  };
  const Way ways[] = {
      {"OK", [](QtDialog& d) { static_cast<QPushButton*>(d.Item(IDOK))->click(); }, IDOK},
      {"Escape", [](QtDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, IDCANCEL},
      {"close box", [](QtDialog& d) { d.close(); }, IDCANCEL},
  };
  for (const char* name : {"ABOUT", "HELP", "HIGHSCORES", "ENTERNAME", "REPLAYS"}) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(name) + " by " + way.name);
      log.clear();
      // Holding the way by reference is sound because Run returns within the same pass of the
      // loop.
      script.Then([&way](QWidget& modal) { way.act(AsDialog(modal)); });
      EXPECT_EQ(Run(name), way.result);
      EXPECT_EQ(log, (std::vector<std::string>{"init", "command " + std::to_string(way.result)}));
    }
  }
}

TEST_F(DialogTest, EnterPressesTheFocusedButtonOrElseCommandOne) {
  struct Case {
    const char* name;
    int focusedItem;  // 0: leave the focus where the dialog put it
    const char* command;
  };
  const Case cases[] = {
      {"HIGHSCORES", 0, "command 1"},  // the OK button, which has the focus
      {"ENTERNAME", 0, "command 1"},   // from the edit box: the default OK button
      {"HELP", 1001, "command 1001"},  // the picture button has the focus
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    script.Then([&c](QWidget& modal) {
      QtDialog& dialog = AsDialog(modal);
      if (c.focusedItem) {
        dialog.Item(c.focusedItem)->setFocus();
      }
      // The key goes to the widget with the focus, as a real one would. Sent to the dialog itself,
      // it would bypass the button or edit box whose handling is being tested.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      // In HELP the key gives command 1001, which is not among the ending ids, so the dialog is
      // still open and would keep Run from returning. Closing it adds "command 2" after the entry
      // that is checked.
      if (dialog.isVisible()) {
        dialog.close();
      }
    });
    Run(c.name, {IDOK, IDCANCEL});
    ASSERT_GE(log.size(), 2u);
    // Entry 0 is "init", so entry 1 is the first command the key press caused.
    EXPECT_EQ(log[1], c.command);
  }
}

// The list of games: a button grayed by the procedure cannot be pressed, and the focus starts
// on the first one that can.
TEST_F(DialogTest, AGrayedButtonIsPassedOverAndCannotBePressed) {
  onInit = [](DialogPort& dialog) {
    dialog.EnableItem(1101, false);
    dialog.EnableItem(1102, false);
  };
  script.Then([](QWidget& modal) {
    QtDialog& dialog = AsDialog(modal);
    EXPECT_FALSE(dialog.Item(1101)->isEnabled());
    // A disabled widget ignores the click. Had it been taken, "command 1101" would stand in the
    // log between the two expected entries.
    QTest::mouseClick(dialog.Item(1101), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), dialog.Item(1103));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  });
  // Only 1103 ends this dialog, so Run returning at all already shows that the focused button was
  // pressed by Enter.
  Run("REPLAYS", {1103});
  EXPECT_EQ(log, (std::vector<std::string>{"init", "command 1103"}));
}

// Without IDCANCEL among the ending ids, Escape and the close box each send command 2, get false
// back and must leave the dialog visible; the OK button then ends it.
TEST_F(DialogTest, ACommandTheProcedureDoesNotEndOnLeavesTheDialogOpen) {
  script.Then([](QWidget& modal) {
    QtDialog& dialog = AsDialog(modal);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    static_cast<QPushButton*>(dialog.Item(IDOK))->click();
  });
  EXPECT_EQ(Run("ABOUT", {IDOK}), IDOK);
  EXPECT_EQ(log, (std::vector<std::string>{"init", "command 2", "command 2", "command 1"}));
}

// No step is queued, as there is no open dialog for it to act on. The 7 given to EndDialog during
// the init message must still come back from Run.
TEST_F(DialogTest, ADialogEndedDuringItsInitialisationIsNeverShown) {
  onInit = [](DialogPort& dialog) { dialog.EndDialog(7); };
  EXPECT_EQ(Run("ABOUT"), 7);
  EXPECT_EQ(log, std::vector<std::string>{"init"});
}

TEST_F(DialogTest, TitlesAndPlaceFollowTheTemplate) {
  struct Case {
    const char* name;
    const char* title;
  };
  // Capitals do not matter in a template's name: "EnterName" here and "ENTERNAME" in other tests
  // must both be found.
  const Case cases[] = {{"ABOUT", "About DRAVIK"},
                        {"HELP", "How to Play."},
                        {"HIGHSCORES", "High Scores"},
                        {"EnterName", "High Score!"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script.Then([this, &c](QWidget& modal) {
      QtDialog& dialog = AsDialog(modal);
      EXPECT_EQ(dialog.windowTitle(), c.title);
      const DialogTemplate& t = *FindDialogTemplate(c.name);
      // The template's numbers are dialog units, turned into pixels by the font's measure; the
      // origin is in pixels already and is added after the conversion.
      EXPECT_EQ(dialog.pos(), origin + ToPixels(dialog.units(), t.x, t.y));
      const QPoint size = ToPixels(dialog.units(), t.width, t.height);
      // A widget's size() leaves out the window frame, so the template's width and height are
      // those of the area inside it.
      EXPECT_EQ(dialog.size(), QSize(size.x(), size.y()));
      dialog.close();
    });
    Run(c.name);
  }
}

TEST_F(DialogTest, ControlsSitWhereTheTemplateSaysInTheDialogFontsUnits) {
  script.Then([](QWidget& modal) {
    QtDialog& dialog = AsDialog(modal);
    // Worked out afresh from the font the dialog really has, so the expected rectangles follow
    // whatever font the machine provides.
    const DialogUnits units = DialogUnitsFor(dialog.font());
    EXPECT_EQ(dialog.units().baseX, units.baseX);
    for (const DialogControl& c : FindDialogTemplate("HIGHSCORES")->controls) {
      // Controls with this id cannot be told apart by Item, so they have no rectangle to look up.
      if (c.id == kNoControlId) {
        continue;
      }
      SCOPED_TRACE(c.id);
      const QWidget* item = dialog.Item(c.id);
      // An item inside a group box has a position relative to that box. Mapping it to the dialog
      // gives coordinates that can be compared with the template's.
      EXPECT_EQ(QRect(item->mapTo(&dialog, QPoint(0, 0)), item->size()), ToPixels(units, c));
    }
    dialog.close();
  });
  Run("HIGHSCORES");
}

// A screen reader reads the widgets in the order of the dialog's children: the template's,
// with a group box's items inside it. The High Scores table lists its group boxes last.
TEST_F(DialogTest, ControlsAreMadeInTheTemplatesOrderInsideTheirGroupBoxes) {
  script.Then([](QWidget& modal) {
    QtDialog& dialog = AsDialog(modal);
    // The parent of an item outside all groups is the dialog, which is no QGroupBox, so the cast
    // gives null and the answer is "none".
    const auto groupOf = [&dialog](int itemId) {
      auto* group = qobject_cast<QGroupBox*>(dialog.Item(itemId)->parentWidget());
      return group ? group->title().toStdString() : std::string("none");
    };
    EXPECT_EQ(groupOf(101), "Name:");
    EXPECT_EQ(groupOf(502), "Score:");
    EXPECT_EQ(groupOf(303), "Speed:");
    EXPECT_EQ(dialog.Item(IDOK)->parentWidget(), &dialog);
    std::vector<std::string> order;
    // children() holds direct children only, so the fields inside the groups do not appear here.
    // Labels and other objects directly on the dialog are passed over by the two casts.
    for (const QObject* child : dialog.children()) {
      if (const auto* group = qobject_cast<const QGroupBox*>(child)) {
        order.push_back(group->title().toStdString());
      } else if (const auto* button = qobject_cast<const QPushButton*>(child)) {
        order.push_back(button->text().toStdString());
      }
    }
    // "Name:" is expected ahead of "OK" even though the template's table has its group boxes at
    // the end.
    EXPECT_EQ(order, (std::vector<std::string>{"Name:", "OK", "Score:", "Speed:"}));
    const QObjectList names = dialog.Item(101)->parentWidget()->children();
    const auto at = [&names](const QWidget* widget) { return names.indexOf(widget); };
    EXPECT_LT(at(dialog.Item(101)), at(dialog.Item(201)));  // the first row before the second
    dialog.close();
  });
  Run("HIGHSCORES");
}

TEST_F(DialogTest, EveryTextOfTheTemplatesShowsWhole) {
  for (const DialogTemplate& t : DialogTemplates()) {
    SCOPED_TRACE(std::string(t.name));
    script.Then([](QWidget& modal) {
      for (const QLabel* label : modal.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) {
          continue;
        }
        SCOPED_TRACE(label->text().toStdString());
        // A wrapping label keeps its width and needs enough height for the lines that width
        // produces; a label on one line needs the full width of its text instead.
        if (label->wordWrap()) {
          EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        } else {
          EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        }
        // Two bounds are checked: the label mapped to the dialog must lie inside the dialog, and
        // its own geometry inside its parent. For a label directly on the dialog the two are the
        // same.
        const QRect onDialog(label->mapTo(&modal, QPoint(0, 0)), label->size());
        EXPECT_TRUE(modal.rect().contains(onDialog)) << "runs off the dialog";
        EXPECT_TRUE(label->parentWidget()->rect().contains(label->geometry()))
            << "runs out of its group box";
      }
      modal.close();
    });
    // The temporary string lives until the whole expression ends, so the pointer stays valid while
    // the dialog runs.
    Run(std::string(t.name).c_str());
  }
}

// Gives an empty string when the widget has no accessible interface, so a control that a screen
// reader cannot reach fails the same checks as one without a text.
QString Told(QWidget* widget, QAccessible::Text what) {
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
  return accessible ? accessible->text(what) : QString();
}

// What a screen reader is told, read through Qt's accessibility interfaces: every control
// says what it is, and every one that can be pressed, typed into or that shows a picture
// also says what it does or shows.
TEST_F(DialogTest, EveryControlTellsAScreenReaderWhatItIs) {
  for (const DialogTemplate& t : DialogTemplates()) {
    SCOPED_TRACE(std::string(t.name));
    script.Then([](QWidget& modal) {
      for (QWidget* control : modal.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QString name = Told(control, QAccessible::Name);
        const QString description = Told(control, QAccessible::Description);
        SCOPED_TRACE(control->metaObject()->className() + (" " + name.toStdString()));
        // An empty field of the high-score table has no text, but says what it is for.
        EXPECT_FALSE(name.isEmpty() && description.isEmpty());
        const auto* label = qobject_cast<QLabel*>(control);
        const bool showsPicture = label && !label->pixmap().isNull();
        // Being able to take the focus marks a control as one to press or type into. A label is
        // held to the same stricter rule only if it has a picture; a plain text label may do with
        // either a name or a description.
        if (control->focusPolicy() != Qt::NoFocus || showsPicture) {
          EXPECT_FALSE(name.isEmpty());
          EXPECT_FALSE(description.isEmpty());
        }
      }
      modal.close();
    });
    Run(std::string(t.name).c_str());
  }
}

TEST_F(DialogTest, TheNameBoxIsLabelledByItsPromptAndThePictureKeyDescribesThePicture) {
  script.Then([](QWidget& modal) {
    // Ids are unique within a template only: 1001 is the edit box here and the picture button in
    // HELP below.
    QWidget* edit = AsDialog(modal).Item(1001);
    EXPECT_EQ(Told(edit, QAccessible::Name), "Please Enter Your Name:");
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
    ASSERT_NE(accessible, nullptr);
    // The right name alone could be a copied text. The relation shows that the prompt is tied to
    // the box as its label, and that nothing else is.
    const auto labels = accessible->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), "Please Enter Your Name:");
    modal.close();
  });
  Run("ENTERNAME");

  script.Then([](QWidget& modal) {
    QWidget* key = AsDialog(modal).Item(1001);
    EXPECT_EQ(Told(key, QAccessible::Name), "Picture key");
    const QString description = Told(key, QAccessible::Description);
    for (const char* object : {"ship", "rock", "sweeper"}) {
      EXPECT_TRUE(description.contains(object)) << object;
    }
    modal.close();
  });
  Run("HELP");
}

TEST_F(DialogTest, ItemTextsAreShownAndReadBackIn8Bits) {
  onInit = [](DialogPort& dialog) {
    // Item texts pass through the port as single bytes: e9 is e with an acute accent and 80 the
    // euro sign, as in Windows-1252. A hex escape runs on over hex digits, so it matters that the
    // letter after e9 is an l.
    dialog.SetItemText(101, "Ad\xe9le \x80");
    // The largest 32-bit unsigned value; handled as signed it would be shown as -1.
    dialog.SetItemUnsigned(102, 4294967295u);
    dialog.SetItemUnsigned(103, 0);
  };
  script.Then([](QWidget& modal) {
    QtDialog& dialog = AsDialog(modal);
    EXPECT_EQ(static_cast<QLabel*>(dialog.Item(101))->text(),
              QString::fromUtf8("Ad\u00e9le \u20ac"));
    EXPECT_EQ(static_cast<QLabel*>(dialog.Item(102))->text(), "4294967295");
    EXPECT_EQ(dialog.GetItemText(101, 20), "Ad\xe9le \x80");
    // The limit is one more than the number of characters returned: 4 gives three, and 20 leaves
    // room for 19. A limit of 0 and an unknown id both give an empty text.
    EXPECT_EQ(dialog.GetItemText(101, 4), "Ad\xe9");
    EXPECT_EQ(dialog.GetItemText(101, 0), "");
    EXPECT_EQ(dialog.GetItemText(999, 20), "");
    EXPECT_EQ(dialog.GetItemText(103, 20), "0");
    dialog.close();
  });
  Run("HIGHSCORES");
}

TEST_F(DialogTest, ThePictureKeyShowsTheBitmapGrowsAndClicksWithMouseAndSpace) {
  onInit = [](DialogPort& dialog) {
    dialog.SetItemBitmap(1001, Bitmap(200, 150, 0xff336699u));
    dialog.ResizeItem(1001, 200, 150);
  };
  script.Then([](QWidget& modal) {
    QtDialog& dialog = AsDialog(modal);
    auto* key = dynamic_cast<PictureButton*>(dialog.Item(1001));
    ASSERT_NE(key, nullptr);
    // The expected size comes from the dialog's units as well as the picture's 200 by 150, so it
    // follows the font. The button grows from its top left corner, which stays at the template's
    // (8, 43).
    EXPECT_EQ(key->size(), PictureSizeInRoom(dialog.units(), {200, 150}));
    EXPECT_EQ(key->pos(), ToPixels(dialog.units(), 8, 43));
    // (199, 149) is the last pixel of a picture of 200 by 150, so finding the colour there shows
    // that the button holds the picture uncut.
    EXPECT_EQ(key->picture().toImage().pixel(199, 149), 0xff336699u);
    // The click and the space key must give one command each and setting the focus none; the log
    // holds exactly two entries of 1001. That id is not an ending one, so the dialog has to be
    // closed by the script.
    QTest::mouseClick(key, Qt::LeftButton);
    key->setFocus();
    QTest::keyClick(key, Qt::Key_Space);
    EXPECT_TRUE(dialog.isVisible());
    dialog.close();
  });
  Run("HELP");
  EXPECT_EQ(log, (std::vector<std::string>{"init", "command 1001", "command 1001", "command 2"}));
}

TEST_F(DialogTest, TheNameEditHasTheFocusAndTakesWhatItsOwnerReadsOnClosing) {
  std::string read;
  // Read at the moment of ending, before EndDialog, and on Escape just as on OK. The variable is
  // declared outside the script and outlives the dialog.
  beforeEnd = [&read](DialogPort& dialog) { read = dialog.GetItemText(1001, 20); };
  script.Then([](QWidget& modal) {
    QtDialog& dialog = AsDialog(modal);
    EXPECT_EQ(QApplication::focusWidget(), dialog.Item(1001));
    testing::TypeText(QApplication::focusWidget(), QString::fromUtf8("Zo\u00eb \u0436"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  });
  Run("EnterName");
  // The e with a diaeresis has a byte of its own, eb. The Cyrillic letter has none in the code
  // page and comes back as a question mark.
  EXPECT_EQ(read, "Zo\xeb ?");
}

// Names in any script: typed into the name box, taken by the procedure as typed, cut at 19
// characters a player sees, and shown so by the table.
TEST_F(DialogTest, TheNameBoxTakesNamesOfAnyScriptAndTheTableShowsThemAsTyped) {
  const char* const names[] = {"\xc5\x81ukasz", "\xce\x95\xce\xbb\xce\xad\xce\xbd\xce\xb7",
                               "\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x8d",
                               "\xd9\x85\xd8\xad\xd9\x85\xd8\xaf",
                               "\xe0\xa4\xa6\xe0\xa5\x87\xe0\xa4\xb5\xe0\xa5\x80"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    // A fresh table for each name, so that the name lands in the first row, whose name field is
    // item 101.
    HighScores scores;
    script.Then([name](QWidget& modal) {
      testing::TypeText(AsDialog(modal).Item(1001), QString::fromUtf8(name));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // Built directly rather than through Run, because the name has to pass through the program's
    // own procedure instead of the logging one.
    QtDialog(
        *FindDialogTemplate("EnterName"),
        [&scores](DialogPort& dialog, DialogMessage message, int id) {
          return EnterNameDlgProc(scores.newEntry, scores.newExactName, dialog, message, id);
        },
        nullptr, origin)
        .Run();
    // The procedure fills the entry and the exact name together. ShownName has to give back the
    // same UTF-8 bytes from the two, before the table is involved.
    EXPECT_EQ(ShownName(scores.newEntry, scores.newExactName), name);
    // The dialog supplies only a name, so the score is set here before the candidate goes into the
    // table.
    scores.newEntry.score = 5;
    InsertCandidate(scores);

    QString shown;
    script.Then([&shown](QWidget& modal) {
      shown = qobject_cast<QLabel*>(AsDialog(modal).Item(101))->text();
      AsDialog(modal).close();
    });
    QtDialog(
        *FindDialogTemplate("HighScores"),
        [&scores](DialogPort& dialog, DialogMessage message, int id) {
          return HighScoresDlgProc(scores, dialog, message, id);
        },
        nullptr, origin)
        .Run();
    EXPECT_EQ(shown.toStdString(), name);
  }
}

// Watch a Game's first row after a game of each name, in English and in German: a name of any
// script as typed, as a screen reader says it too, and a name of the code page exactly as the
// row always showed it.
TEST_F(DialogTest, WatchAGameShowsTheNameOfEachRowAsTyped) {
  for (const NamedRow& c : FirstRowsOfNamedGames()) {
    SCOPED_TRACE(c.name + " in " + c.language);
    const ReplayChoices choices = ReplayChoicesAfterAGameOf(c.name);
    const ShownTexts shown{Texts(c.language)};
    QString row;
    QString spoken;  // what a screen reader says of it
    script.Then([&](QWidget& modal) {
      // Read while the dialog is open, since the button is gone once Run has returned; the two
      // strings carry the result out.
      auto* button = qobject_cast<QPushButton*>(AsDialog(modal).Item(kFirstReplayChoiceItem));
      row = button->text();
      spoken = QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name);
      AsDialog(modal).close();
    });
    // The dialog is closed without a choice. The procedure needs the variable, but the test does
    // not look at it.
    int chosen = -1;
    QtDialog(
        *FindDialogTemplate("REPLAYS"),
        [&](DialogPort& dialog, DialogMessage message, int id) {
          return ReplaysDlgProc(choices, chosen, dialog, message, id);
        },
        nullptr, origin, shown)
        .Run();
    EXPECT_EQ(row.toStdString(), c.row);
    EXPECT_EQ(spoken.toStdString(), c.row);
  }
}

// The edit box itself, sized as in the name dialog.
class NameEditTest : public ::testing::Test {
 protected:
  // At 163 pixels the width runs out before 19 wide letters do. Tests about the character limit
  // widen the box so that width plays no part.
  void SetUp() override {
    edit.setMaxLength(19);
    edit.resize(163, 24);
  }
  void Type(const QString& text) { QTest::keyClicks(&edit, text); }

  FittingLineEdit edit;
};

TEST_F(NameEditTest, TakesNoMoreThanFitsInsideItsBorder) {
  // Typed letter by letter, so each W that no longer fits is refused by itself and those before it
  // stay.
  Type(QString(40, QLatin1Char('W')));
  EXPECT_LT(edit.text().size(), 19);
  // The two checks pin the limit from both sides: the text that was taken fits, and one more W
  // would not.
  EXPECT_TRUE(edit.Fits(edit.text()));
  EXPECT_FALSE(edit.Fits(edit.text() + QLatin1Char('W')));
  // Narrow letters still fit after wide ones were refused.
  const int before = static_cast<int>(edit.text().size());
  edit.clear();
  Type(QString(before, QLatin1Char('W')) + "i");
  EXPECT_EQ(edit.text().size(), before);
}

TEST_F(NameEditTest, TakesAtMost19Characters) {
  edit.resize(600, 24);
  // Nineteen narrow letters fit easily in 600 pixels, so it is the maximum length that stops the
  // other eleven.
  Type(QString(30, QLatin1Char('i')));
  EXPECT_EQ(edit.text(), QString(19, QLatin1Char('i')));
}

TEST_F(NameEditTest, RejectsAPasteThatWouldNotFitAndKeepsCharactersOfAnyScript) {
  edit.resize(600, 24);
  // The last character lies outside the basic plane and takes two UTF-16 units, which have to stay
  // together.
  edit.insert(QString::fromUtf8("\u0416\u0443\u043a \U0001F600"));
  EXPECT_EQ(edit.text(), QString::fromUtf8("\u0416\u0443\u043a \U0001F600"));
  edit.clear();
  edit.resize(163, 24);
  // Handed over in one piece, unlike typed keys. A piece too wide is refused whole, not shortened
  // to the part that would fit, so the box stays empty.
  edit.insert(QString(19, QLatin1Char('M')));
  EXPECT_EQ(edit.text(), "");
}

TEST_F(NameEditTest, CountsTheCharactersAPlayerSeesNotTheirCodePoints) {
  edit.resize(2000, 24);
  // QLineEdit's own limit counts UTF-16 units. Left at 19 it would cut in at the tenth of these
  // two-unit characters, so it is raised and the limit on visible characters does the work.
  edit.setMaxLength(255);
  edit.SetMaxCharacters(19);
  const QString de = QString::fromUtf8("\u0926\u0947");  // one character of two code points
  for (int i = 0; i < 25; ++i) {
    edit.insert(de);  // as an input method hands it over, whole
  }
  // The last 6 of the 25 insertions are refused: 19 characters stand in the box, made of 38 units.
  EXPECT_EQ(edit.text(), de.repeated(19));
  // A mark joins the last character: there is still room for it.
  testing::TypeText(&edit, QString::fromUtf8("\u0902"));
  EXPECT_EQ(edit.text(), de.repeated(19) + QString::fromUtf8("\u0902"));
}

TEST_F(NameEditTest, AltWithALetterTypesNothingWhileAltGrStillTypes) {
  edit.resize(600, 24);
  QTest::keyClick(&edit, Qt::Key_O, Qt::AltModifier);
  QTest::keyClick(&edit, Qt::Key_W, Qt::AltModifier | Qt::ShiftModifier);
  EXPECT_EQ(edit.text(), "");
  // Ctrl+Alt is AltGr where the system sends it so: the character it makes goes in.
  QKeyEvent altGr(QEvent::KeyPress, Qt::Key_At, Qt::ControlModifier | Qt::AltModifier, "@");
  // sendEvent delivers at once and does not take ownership, so an event on the stack will do. It
  // carries its own text, the "@" that must arrive.
  QApplication::sendEvent(&edit, &altGr);
  // The same two letters without Alt go in, so it was the modifier that kept them out above.
  QTest::keyClicks(&edit, "ow");
  EXPECT_EQ(edit.text(), "@ow");
}

TEST(DialogOwner, ATemplateThatCannotBeFoundReturnsAtOnce) {
  // Declared before the window and so destroyed after it, which keeps the events object alive for
  // as long as the window may refer to it.
  testing::RecordingEvents events;
  QtMainWindow window;
  window.SetEvents(events);
  bool called = false;
  // The procedure must not be called even for the init message. There is no script here to close a
  // dialog, so one that did open would keep the call from returning.
  window.RunDialog("NOSUCHDIALOG", [&called](DialogPort&, DialogMessage, int) {
    called = true;
    return true;
  });
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace dravik
