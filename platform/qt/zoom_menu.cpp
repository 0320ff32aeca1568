/*
 * Fills a menu whose items read and change the main window's zoom and full-screen state. Refresh
 * runs once at construction and again on each aboutToShow, so checks and enabled states are taken
 * from the window just before the menu is seen. The menu keeps no zoom of its own.
 */
#include "platform/qt/zoom_menu.h"

#include "platform/qt/qt_main_window.h"
#include "ports/marked_text.h"
#include "resources/menu.h"

namespace dravik {
namespace {

constexpr std::string_view kZoomContext = "Zoom menu";

// "&2x": the digit is the access letter, as far as there are digits.
QString ZoomText(int zoom) {
  // Zoom 9 gives "&9x" but 10 gives "10x", as an access key is a single character.
  return zoom <= 9 ? QStringLiteral("&%1x").arg(zoom) : QStringLiteral("%1x").arg(zoom);
}

}  // namespace

ZoomMenu::ZoomMenu(QtMainWindow& window, QWidget* parent)
    : QMenu(window.shown().Show(kOptionsContext, kZoomMenuText), parent),
      window_(window),
      zooms_(new QActionGroup(this)) {
  zooms_->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
  connect(this, &QMenu::aboutToShow, this, [this] { Refresh(); });
  Refresh();
}

void ZoomMenu::Refresh() {
  // Deletes the actions this menu owns, which also takes them out of zooms_, so the group gathers
  // no old items.
  clear();
  const bool windowed = !window_.inFullScreen();
  const int zoom = window_.zoom();
  const int largest = window_.LargestZoom();
  // As with the game's own items, the text after the tab is only a hint: the keys act
  // through the window's key handling.
  const ShownTexts& shown = window_.shown();
  QAction* in =
      addAction(shown.Show(kZoomContext, TEXT_IN_CONTEXT("Zoom menu", "Zoom &In\tCtrl++")));
  in->setEnabled(windowed && zoom < largest);
  connect(in, &QAction::triggered, this, [this] { window_.SetZoom(window_.zoom() + 1); });
  QAction* out =
      addAction(shown.Show(kZoomContext, TEXT_IN_CONTEXT("Zoom menu", "Zoom &Out\tCtrl+-")));
  out->setEnabled(windowed && zoom > 1);
  connect(out, &QAction::triggered, this, [this] { window_.SetZoom(window_.zoom() - 1); });
  addSeparator();
  // A current zoom above the largest that fits still gets its checked item: with largest 2 and
  // zoom 3, the list runs from 1x to 3x.
  for (int z = 1; z <= std::max(largest, zoom); ++z) {
    QAction* item = addAction(ZoomText(z));
    item->setCheckable(true);
    item->setActionGroup(zooms_);
    item->setChecked(z == zoom);
    item->setEnabled(windowed);
    connect(item, &QAction::triggered, this, [this, z] { window_.SetZoom(z); });
  }
  addSeparator();
  QAction* full =
      addAction(shown.Show(kZoomContext, TEXT_IN_CONTEXT("Zoom menu", "&Full Screen\tF11")));
  full->setCheckable(true);
  full->setChecked(!windowed);
  connect(full, &QAction::triggered, this, [this] { window_.ToggleFullScreen(); });
}

}  // namespace dravik
