// dravik: the game in its window.

#include <QApplication>
#include <memory>

#include "platform/qt/display_check.h"
#include "platform/qt/program.h"
#include "platform/registry/file_registry.h"
#include "platform/registry/registry_path.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_gamepads.h"

int main(int argc, char** argv) {
  using namespace dravik;
  if (const auto problem = FindDisplayProblem(ReadDisplayEnvironment(argc, argv))) {
    ReportDisplayProblem(*problem);
    return 1;
  }
  std::unique_ptr<QApplication> application;
  {
    const PlatformStartGuard guard;
    application = std::make_unique<QApplication>(argc, argv);
  }
  QApplication::setApplicationName(QStringLiteral("dravik"));
  // No display name: Qt would add it to every title, and the titles are the program's own.
  QGuiApplication::setDesktopFileName(QStringLiteral("dravik"));

  SdlAudio audio;
  SdlGamepads gamepads;
  FileRegistry registry(DefaultRegistryPathFromEnvironment());
  Program program(audio, registry);
  program.UseGamepads(gamepads);
  // Boxes and dialogs carry the program's icon as well.
  QApplication::setWindowIcon(program.window().windowIcon());
  if (!program.Start()) {
    return 1;
  }
  return QApplication::exec();
}
