#include "platform/sdl/midi_renderer.h"

#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fluidsynth.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/piece_notes.h"
#include "platform/sdl/soundfont_subset.h"

namespace dravik {

namespace {

// SDL_mixer's gain at full music volume: FluidSynth's own default is 0.2.
constexpr float kFullVolumeGain = 1.2f;

}  // namespace

struct MidiRenderer::Synthesiser {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;
  std::deque<std::string> fonts;  // the cut-down soundfonts, read from while they load

  ~Synthesiser() {
    if (player != nullptr) {
      fluid_player_stop(player);
      delete_fluid_player(player);
    }
    if (synth != nullptr) {
      delete_fluid_synth(synth);
    }
    if (settings != nullptr) {
      delete_fluid_settings(settings);
    }
  }
};

namespace {

// FluidSynth may load a soundfont's samples on a pool of OpenMP threads, one a core, which
// then stay for the rest of the run, idle, each with its stack and its heap (about 0.4 MB
// together on 15 cores). The piece is rendered once, in the background: its loading keeps
// to the thread that asks for it.
void LoadOnThisThreadAlone() {
  using SetThreads = void (*)(int);
  void* found = dlsym(RTLD_DEFAULT, "omp_set_num_threads");
  if (found != nullptr) {
    SetThreads setThreads = nullptr;
    std::memcpy(&setThreads, &found, sizeof setThreads);
    setThreads(1);
  }
}

// The synthesiser reads soundfonts through these: a file, or one cut down in memory, named
// by kMemoryFont and the address of its bytes.
constexpr const char* kMemoryFont = "dravik memory soundfont %p";

struct FontFile {
  std::FILE* file = nullptr;
  const std::string* bytes = nullptr;
  std::size_t at = 0;
};

void* OpenFont(const char* name) {
  void* address = nullptr;
  if (std::sscanf(name, kMemoryFont, &address) == 1 && address != nullptr) {
    return new FontFile{nullptr, static_cast<const std::string*>(address), 0};
  }
  std::FILE* file = std::fopen(name, "rb");
  return file != nullptr ? new FontFile{file, nullptr, 0} : nullptr;
}

int ReadFont(void* buffer, fluid_long_long_t count, void* handle) {
  auto& font = *static_cast<FontFile*>(handle);
  const auto size = static_cast<std::size_t>(count);
  if (font.file != nullptr) {
    return std::fread(buffer, 1, size, font.file) == size ? FLUID_OK : FLUID_FAILED;
  }
  if (count < 0 || font.bytes->size() - font.at < size) {
    return FLUID_FAILED;
  }
  std::memcpy(buffer, font.bytes->data() + font.at, size);
  font.at += size;
  return FLUID_OK;
}

int SeekFont(void* handle, fluid_long_long_t offset, int origin) {
  auto& font = *static_cast<FontFile*>(handle);
  if (font.file != nullptr) {
    return fseeko(font.file, static_cast<off_t>(offset), origin) == 0 ? FLUID_OK : FLUID_FAILED;
  }
  const auto size = static_cast<fluid_long_long_t>(font.bytes->size());
  const fluid_long_long_t base = origin == SEEK_SET   ? 0
                                 : origin == SEEK_CUR ? static_cast<fluid_long_long_t>(font.at)
                                                      : size;
  if (base + offset < 0 || base + offset > size) {
    return FLUID_FAILED;
  }
  font.at = static_cast<std::size_t>(base + offset);
  return FLUID_OK;
}

fluid_long_long_t TellFont(void* handle) {
  const auto& font = *static_cast<FontFile*>(handle);
  return font.file != nullptr ? static_cast<fluid_long_long_t>(ftello(font.file))
                              : static_cast<fluid_long_long_t>(font.at);
}

int CloseFont(void* handle) {
  auto* font = static_cast<FontFile*>(handle);
  if (font->file != nullptr) {
    std::fclose(font->file);
  }
  delete font;
  return FLUID_OK;
}

// The soundfont as the piece needs it: cut down to what its notes play when it can be, so
// that a large one is not held whole.
struct FontLoading {
  fluid_synth_t* synth = nullptr;
  std::optional<std::vector<PlayedNote>> notes;  // of the piece; none: whole soundfonts
  std::deque<std::string>* fonts = nullptr;
};

std::string FontToLoad(FontLoading& loading, const char* path) {
  if (!loading.notes) {
    return path;
  }
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) {
    return path;
  }
  auto subset = SubsetSoundFont(file, *loading.notes);
  std::fclose(file);
  if (!subset) {
    return path;
  }
  loading.fonts->push_back(std::move(*subset));
  char name[64];
  std::snprintf(name, sizeof name, kMemoryFont, static_cast<const void*>(&loading.fonts->back()));
  return name;
}

// The soundfonts the mixer was given (or SDL_SOUNDFONTS names), in its order; 1 goes on.
int LoadSoundFont(const char* path, void* data) {
  auto& loading = *static_cast<FontLoading*>(data);
  const std::string font = FontToLoad(loading, path);
  return fluid_synth_sfload(loading.synth, font.c_str(), 1) != FLUID_FAILED ? 1 : 0;
}

// The notes of the piece, read before the synthesiser reads it.
std::optional<std::vector<PlayedNote>> NotesOf(const std::filesystem::path& file) {
  constexpr std::uintmax_t kLargestPiece = 16 << 20;
  std::error_code error;
  if (std::filesystem::file_size(file, error) > kLargestPiece || error) {
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  return ReadPlayedNotes(bytes);
}

}  // namespace

std::unique_ptr<MidiRenderer> MidiRenderer::Open(const std::filesystem::path& file, int sampleRate,
                                                 int blockFrames) {
  LoadOnThisThreadAlone();
  auto synthesiser = std::make_unique<Synthesiser>();
  synthesiser->settings = new_fluid_settings();
  if (synthesiser->settings == nullptr) {
    return nullptr;
  }
  fluid_settings_setnum(synthesiser->settings, "synth.sample-rate", sampleRate);
  synthesiser->synth = new_fluid_synth(synthesiser->settings);
  if (synthesiser->synth == nullptr) {
    return nullptr;
  }
  fluid_sfloader_t* loader = new_fluid_defsfloader(synthesiser->settings);
  if (loader == nullptr) {
    return nullptr;
  }
  fluid_sfloader_set_callbacks(loader, &OpenFont, &ReadFont, &SeekFont, &TellFont, &CloseFont);
  fluid_synth_add_sfloader(synthesiser->synth, loader);
  FontLoading loading{synthesiser->synth, NotesOf(file), &synthesiser->fonts};
  if (Mix_EachSoundFont(&LoadSoundFont, &loading) == 0) {
    return nullptr;
  }
  synthesiser->player = new_fluid_player(synthesiser->synth);
  if (synthesiser->player == nullptr ||
      fluid_player_add(synthesiser->player, file.c_str()) != FLUID_OK) {
    return nullptr;
  }
  fluid_synth_set_gain(synthesiser->synth, kFullVolumeGain);
  fluid_player_set_loop(synthesiser->player, 1);  // once through
  if (fluid_player_play(synthesiser->player) != FLUID_OK) {
    return nullptr;
  }
  return std::unique_ptr<MidiRenderer>(new MidiRenderer(std::move(synthesiser), blockFrames));
}

MidiRenderer::MidiRenderer(std::unique_ptr<Synthesiser> synthesiser, int blockFrames)
    : synthesiser_(std::move(synthesiser)), blockFrames_(blockFrames) {}

MidiRenderer::~MidiRenderer() = default;

bool MidiRenderer::RenderBlock(std::int16_t* samples) {
  if (fluid_player_get_status(synthesiser_->player) != FLUID_PLAYER_PLAYING) {
    return false;
  }
  return fluid_synth_write_s16(synthesiser_->synth, blockFrames_, samples, 0, 2, samples, 1, 2) ==
         FLUID_OK;
}

}  // namespace dravik

namespace dravik {

bool MidiRenderer::RenderBlock(float* samples) {
  if (fluid_player_get_status(synthesiser_->player) != FLUID_PLAYER_PLAYING) {
    return false;
  }
  return fluid_synth_write_float(synthesiser_->synth, blockFrames_, samples, 0, 2, samples, 1, 2) ==
         FLUID_OK;
}

}  // namespace dravik
