#include "platform/sdl/midi_renderer.h"

#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fluidsynth.h>

#include <cstring>

namespace dravik {

namespace {

// SDL_mixer's gain at full music volume: FluidSynth's own default is 0.2.
constexpr float kFullVolumeGain = 1.2f;

}  // namespace

struct MidiRenderer::Synthesiser {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_player_t* player = nullptr;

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

// The soundfonts the mixer was given (or SDL_SOUNDFONTS names), in its order; 1 goes on.
int LoadSoundFont(const char* path, void* synth) {
  return fluid_synth_sfload(static_cast<fluid_synth_t*>(synth), path, 1) != FLUID_FAILED ? 1 : 0;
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
  if (synthesiser->synth == nullptr || Mix_EachSoundFont(&LoadSoundFont, synthesiser->synth) == 0) {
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
